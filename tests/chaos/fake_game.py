#!/usr/bin/python3
"""A stand-in for the headless game that speaks the driver's script on standard input and misbehaves as
FAKE_GAME_FAULT says, after FAKE_GAME_AFTER commands: crash, hang, slow-frame, sanitizer, dead-end, quit, or
none. Its screen has one button, which leads to a second screen, unless the fault is a dead end."""

import json
import os
import signal
import sys
import time

fault = os.environ.get("FAKE_GAME_FAULT", "none")
after = int(os.environ.get("FAKE_GAME_AFTER", "5"))
screen, frame, commands, log = "FirstScreen", 0, 0, []
button = {"path": "Canvas/OnlyButton", "name": "OnlyButton", "rect": [0, 0, 10, 10], "interactable": True}

for line in sys.stdin:
    command = line.strip()
    if command == "quit":
        break
    if command == "dump":
        objects = [] if fault == "dead-end" else [button]
        print(json.dumps({"screen": screen, "frame": frame, "fade": {"active": False}, "objects": objects,
                          "log": log}), flush=True)
        log = []
        continue
    commands += 1
    frame += 1
    if command.startswith("tap-nth") and fault != "dead-end":
        screen = "SecondScreen" if screen == "FirstScreen" else "FirstScreen"
    if commands < after:
        continue
    if fault == "crash":
        os.kill(os.getpid(), signal.SIGSEGV)
    elif fault == "hang":
        time.sleep(3600)
    elif fault == "slow-frame":
        log.append("A frame took 1.50 s of wall-clock time: frame 3 on FirstScreen")
    elif fault == "sanitizer":
        sys.stderr.write("==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x6\n")
        sys.exit(1)
    elif fault == "quit" and commands == after:
        sys.exit(0)
