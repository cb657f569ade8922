#!/usr/bin/python3
"""A careless player for the headless game.

It taps what is on screen and at random points, drags, pinches, presses the back key, types into fields, turns
the screen among the five shapes of the screenshots and takes the focus away, in every look and several
languages, with the game's server up, slow, failing or absent. Every session's commands come from its seed
alone; a way-out check that follows what is on screen is added between them. A run fails on a crash, a
sanitizer report, a hang, a frame over a second of wall-clock time, or a screen it cannot leave; it then
prints the seed and the session as a script that `replay` runs again.

    chaos_player.py --game BIN --server BIN [--seconds N] [--seed S] [--out DIR] run
    chaos_player.py --game BIN --server BIN replay SCRIPT...
    chaos_player.py commands SEED            (the command list of one seed)
"""

import argparse
import http.client
import http.server
import json
import os
import queue
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

# The screens a session may start on, by look: the main menu, the chapter list, the game, and those a careless
# player seldom reaches (the remastered level list opens only from a cleared board, the weekly screens need
# a tournament played).
LOOKS = {
    "classic": ["ClassicMahjongMainScene", "ClassicChaptersScene", "ClassicMahjongGameScene",
                "ClassicWeeklyLevelsScene", "ClassicTournamentResultsScene"],
    "barnyard": ["BarnyardMahjongMainScene", "BarnyardChaptersScene", "BarnyardMahjongGameScene",
                 "BarnyardWeeklyLevelsScene", "BarnyardTournamentResultsScene"],
    "remastered": ["RemasteredMahjongMainScene", "RemasteredChaptersScene", "RemasteredMahjongGameScene",
                   "RemasteredLevelSelectScene"],
    "ar": ["JadewellAR"],
}
LANGUAGES = ["en", "de", "ar", "jp", "th"]
SERVER_MODES = ["up", "slow", "failing", "absent", "offline"]
SHAPES = [(1920, 1080), (2400, 1080), (1080, 1920), (2048, 1536), (1280, 800)]
# What a careless thumb types: an account that may work, scripts of every direction, nonsense and too much.
TEXTS = ["chaos@example.com", "Chaos-Pass-123", "chaos", "a", "Grüße", "مرحبا بالعالم", "สวัสดีครับ", "日本語の名前",
         "😀🀄", "x" * 300, "'; DROP TABLE players; --", "%s%n{0}\\", "@", "9999999999"]
# The account the tool opens on the server, so that the player's login can succeed.
ACCOUNT = ("chaos@example.com", "Chaos-Pass-123")
KEYS = ["Return", "Backspace", "Tab", "Left", "Delete"]

HANG_SECONDS = 30  # no answer from the game for this long is a hang
SLOW_FRAME_LOG = "A frame took"
SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer"]
PROBE_EVERY = 100  # random commands between two way-out checks
PROBE_STEPS = 80  # presses a way-out check tries before it calls the screen a dead end
PROBE_MARK = "# way-out check"
PROBE_DONE_MARK = "# way-out check done"
RESTART_NOTE = "# the game ended itself here; the player starts it again on the same data folder"


class Session:
    """One game process's worth of play: where it starts, and its commands."""

    def __init__(self, seed, look, lang, server, size, start, commands, login=False):
        self.seed, self.look, self.lang, self.server = seed, look, lang, server
        self.size, self.start, self.commands, self.login = size, start, commands, login

    def header(self):
        return (f"# chaos session seed={self.seed} look={self.look} lang={self.lang} server={self.server} "
                f"size={self.size[0]}x{self.size[1]} start={self.start} login={int(self.login)}")

    def script(self, commands=None):
        return "\n".join([self.header()] + (self.commands if commands is None else commands)) + "\n"

    @staticmethod
    def parse(text):
        lines = text.splitlines()
        if not lines or not lines[0].startswith("# chaos session "):
            raise ValueError("not a chaos script: its first line is not a '# chaos session' header")
        fields = dict(item.split("=", 1) for item in lines[0][len("# chaos session "):].split())
        width, height = (int(v) for v in fields["size"].split("x"))
        return Session(fields["seed"], fields["look"], fields["lang"], fields["server"], (width, height),
                       fields["start"], lines[1:], fields.get("login") == "1")


def random_point(rng, size):
    return rng.randrange(size[0]), rng.randrange(size[1])


def make_commands(seed, count, start_size):
    """The random commands of a session: a function of the seed alone."""
    rng = random.Random(f"commands/{seed}")
    size = start_size
    commands = []

    def drag(finger, start, end, steps):
        moves = [f"move {start[0] + (end[0] - start[0]) * i // steps},"
                 f"{start[1] + (end[1] - start[1]) * i // steps} {finger}" for i in range(1, steps + 1)]
        return moves

    kinds = ["tap-nth", "tap-point", "double-tap", "drag", "pinch", "back", "type", "key", "resize", "focus", "wait",
             "frames"]
    weights = [30, 12, 3, 8, 4, 8, 6, 3, 3, 3, 13, 8]
    while len(commands) < count:
        kind = rng.choices(kinds, weights)[0]
        if kind == "tap-nth":
            commands.append(f"tap-nth {rng.randrange(1000)}")
        elif kind == "tap-point":
            x, y = random_point(rng, size)
            commands.append(f"tap {x},{y}")
        elif kind == "double-tap":
            x, y = random_point(rng, size)
            commands += [f"tap {x},{y}", f"tap {x},{y}"]
        elif kind == "drag":
            start, end = random_point(rng, size), random_point(rng, size)
            commands += [f"down {start[0]},{start[1]}"] + drag(0, start, end, rng.randint(2, 6)) + ["up"]
        elif kind == "pinch":
            cx, cy = random_point(rng, size)
            spread = rng.randint(20, max(21, min(size) // 3))
            grow = rng.choice([-1, 1])
            def on_screen(x):
                return min(max(x, 0), size[0] - 1)

            a0, b0 = (on_screen(cx - spread), cy), (on_screen(cx + spread), cy)
            a1 = (on_screen(cx - spread - grow * spread // 2), cy)
            b1 = (on_screen(cx + spread + grow * spread // 2), cy)
            commands += [f"down {a0[0]},{a0[1]} 1", f"down {b0[0]},{b0[1]} 2"]
            for step in range(1, 4):
                commands += [f"move {a0[0] + (a1[0] - a0[0]) * step // 3},{a0[1]} 1",
                             f"move {b0[0] + (b1[0] - b0[0]) * step // 3},{b0[1]} 2"]
            commands += ["up 1", "up 2"]
        elif kind == "back":
            commands.append("key Escape")
        elif kind == "type":
            commands.append(f"type {rng.choice(TEXTS)}")
        elif kind == "key":
            commands.append(f"key {rng.choice(KEYS)}")
        elif kind == "resize":
            size = rng.choice(SHAPES)
            commands.append(f"resize {size[0]}x{size[1]}")
        elif kind == "focus":
            # Mostly the focus comes back a little later; now and then it stays away a long while.
            commands.append("focus lost")
            commands.append(f"wait {rng.choice([0.1, 0.5, 2])}")
            commands.append("focus gained")
        elif kind == "wait":
            commands.append(f"wait {rng.choice([0.1, 0.3, 0.5, 1, 1.5, 3])}")
        else:
            commands.append(f"frames {rng.randint(1, 30)}")
    return commands


def make_session(run_seed, index, count):
    """Session `index` of a run: the looks and server modes take turns, so a short run sees each of them.

    With a server there, half the sessions begin by logging in from the chapter list, so that the answers
    of a logged-in player arrive while the careless play goes on.
    """
    rng = random.Random(f"session/{run_seed}/{index}")
    look = list(LOOKS)[(run_seed + index) % len(LOOKS)]
    server = SERVER_MODES[(run_seed // len(LOOKS) + index) % len(SERVER_MODES)]
    size = rng.choice(SHAPES)
    lang = rng.choice(LANGUAGES)
    start = rng.choice(LOOKS[look])
    login = server in ("up", "slow", "failing") and look != "ar" and rng.random() < 0.5
    if login:
        start = LOOKS[look][1]
    seed = f"{run_seed}.{index}"
    return Session(seed, look, lang, server, size, start, make_commands(seed, count, size), login)


class FlakyProxy:
    """A loopback HTTP proxy in front of the real server: answers late, or drops the connection, or says 500."""

    def __init__(self, upstream_port):
        self.mode = "pass"
        self.requests = 0
        self.rng = random.Random(0)
        self.lock = threading.Lock()
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def forward(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else None
                with proxy.lock:
                    mode, roll, delay = proxy.mode, proxy.rng.random(), proxy.rng.uniform(0, 3)
                    proxy.requests += 1
                if mode == "slow":
                    time.sleep(delay)
                if mode == "failing" and roll < 0.3:
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)
                    return
                if mode == "failing" and roll < 0.6:
                    self.reply(500, [("Content-Type", "text/plain")], b"chaos: the server failed")
                    return
                upstream = http.client.HTTPConnection("127.0.0.1", upstream_port, timeout=20)
                try:
                    headers = {k: v for k, v in self.headers.items() if k.lower() not in ("connection", "host")}
                    upstream.request(self.command, self.path, body=body, headers=headers)
                    answer = upstream.getresponse()
                    data = answer.read()
                    kept = [(k, v) for k, v in answer.getheaders()
                            if k.lower() not in ("connection", "transfer-encoding", "content-length",
                                                 "keep-alive")]
                    self.reply(answer.status, kept, data)
                except OSError:
                    self.close_connection = True
                finally:
                    upstream.close()

            def reply(self, status, headers, data):
                self.send_response(status)
                for key, value in headers:
                    self.send_header(key, value)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_POST = do_PUT = do_DELETE = do_OPTIONS = forward

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def set_mode(self, mode, seed):
        with self.lock:
            self.mode = mode
            self.requests = 0
            self.rng = random.Random(f"proxy/{seed}")

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Backend:
    """The game's server on a free loopback port, with the proxy in front of it."""

    def __init__(self, server_binary, folder):
        self.process = None
        self.proxy = None
        if not server_binary:
            return
        data = os.path.join(folder, "server")
        self.process = subprocess.Popen(
            [server_binary, "--port", "0", "--data", data, "--access-log", "/dev/null"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()  # "listening on http://127.0.0.1:PORT"
        if "http://" not in line:
            raise RuntimeError(f"the server did not start: {line!r}")
        self.address = line[line.index("http://"):].strip()
        port = int(self.address.rsplit(":", 1)[1])
        self.proxy = FlakyProxy(port)
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
        connection.request("POST", "/v1/register", body=json.dumps({"email": ACCOUNT[0], "password": ACCOUNT[1]}),
                           headers={"Content-Type": "application/json", "X-Title-Id": "jadewell"})
        answer = connection.getresponse()
        answer.read()
        connection.close()
        if answer.status != 200:
            raise RuntimeError(f"the server did not open the player's account: HTTP {answer.status}")
        # This week's tournament levels, so that the weekly screens have a tournament to show.
        subprocess.run([server_binary, "admin", "--data", data, "tournament-levels", "--seed", "3"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    def address_for(self, mode, seed):
        if mode == "offline":
            return None
        if mode == "absent" or not self.process:
            # A loopback port that was free a moment ago: nothing answers there.
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                return f"http://127.0.0.1:{probe.getsockname()[1]}"
        self.proxy.set_mode("pass" if mode == "up" else mode, seed)
        return f"http://127.0.0.1:{self.proxy.port}"

    def close(self):
        if self.proxy:
            self.proxy.close()
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=30)


class Failure(Exception):
    def __init__(self, kind, detail):
        super().__init__(f"{kind}: {detail}")
        self.kind, self.detail = kind, detail


class Game:
    """One headless game process fed a command at a time, each followed by a dump it must answer in time."""

    def __init__(self, options, session, data_dir, server_address):
        self.stderr_path = os.path.join(data_dir, "stderr.txt")
        arguments = [options.game, "--headless", "--script", "-", "--data-dir", data_dir, "--lang", session.lang,
                     "--size", f"{session.size[0]}x{session.size[1]}", "--seed", str(random.Random(f"game/{session.seed}").randrange(2**31)),
                     "--screen", session.start]
        if server_address:
            arguments += ["--server", server_address]
        for folder in options.pack_dir or []:
            arguments += ["--pack-dir", folder]
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        environment.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        environment.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        with open(self.stderr_path, "ab") as stderr:
            self.process = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            stderr=stderr, env=environment, text=True, encoding="utf-8",
                                            errors="replace", start_new_session=True)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def send(self, command):
        """Runs one command and returns the dump after it; None when the game has ended."""
        try:
            self.process.stdin.write(command + "\ndump\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        deadline = time.monotonic() + HANG_SECONDS
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure("hang", f"no answer for {HANG_SECONDS} s after '{command}'\n{self.backtrace()}")
            if line is None:
                return None
            if line.startswith("{"):
                return json.loads(line)

    def backtrace(self):
        if not shutil.which("gdb"):
            return ""
        result = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt 30"],
                                capture_output=True, text=True, timeout=60)
        return result.stdout[-6000:]

    def finish(self, quit_it):
        """Ends the process; returns its exit status and what it wrote on standard error."""
        if quit_it:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.close()
            except (BrokenPipeError, OSError):
                pass
        try:
            status = self.process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            status = self.process.wait()
            raise Failure("hang", "the game did not end after quit")
        with open(self.stderr_path, encoding="utf-8", errors="replace") as stderr:
            return status, stderr.read()

    def kill(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.reader.join(timeout=10)
        for pipe in (self.process.stdin, self.process.stdout):
            try:
                pipe.close()
            except OSError:
                pass


def check_ended(status, stderr):
    reports = [mark for mark in SANITIZER_MARKS if mark in stderr]
    if reports:
        start = min(stderr.index(mark) for mark in reports)
        raise Failure("sanitizer report", stderr[max(0, start - 200):start + 8000])
    if status < 0:
        raise Failure("crash", f"the game died of signal {-status}\n{stderr[-4000:]}")
    if status != 0:
        raise Failure("crash" if status != 2 else "refused command", f"exit status {status}\n{stderr[-4000:]}")


class Player:
    """Plays one session, records every command it sent, and raises Failure on what it finds."""

    def __init__(self, options, session, backend, folder):
        self.options, self.session, self.backend = options, session, backend
        self.data_dir = os.path.join(folder, "data")
        os.makedirs(self.data_dir, exist_ok=True)
        self.sent = []
        self.screens = set()
        self.game = None
        self.dump = None

    def start(self):
        if self.game:
            self.game.kill()
        address = self.backend.address_for(self.session.server, self.session.seed)
        self.game = Game(self.options, self.session, self.data_dir, address)

    def run_command(self, command):
        """Sends a command; False when the game ended by itself (the player may have pressed its quit button)."""
        self.sent.append(command)
        if command.startswith("#"):
            return True
        dump = self.game.send(command)
        if dump is None:
            status, stderr = self.game.finish(quit_it=False)
            check_ended(status, stderr)
            return False
        self.dump = dump
        self.screens.add(dump["screen"])
        for line in dump.get("log", []):
            if line.startswith(SLOW_FRAME_LOG):
                raise Failure("slow frame", f"{line} (after '{command}')")
            if line.startswith("tap-nth "):
                self.sent.append(f"# {line}")
        return True

    def play(self, commands):
        self.start()
        if self.session.login and self.options.probe:
            self.log_in()
        lines = iter(commands)
        for number, command in enumerate(lines, 1):
            if command == PROBE_MARK:
                # A replay checks the way out again where the run did, rather than repeat its presses.
                for line in lines:
                    if line.startswith(PROBE_DONE_MARK):
                        break
                self.check_way_out()
                continue
            if command == RESTART_NOTE or command.startswith("# tap-nth "):
                continue  # notes the run wrote; this one writes its own
            if not self.run_command(command):
                self.sent.append(RESTART_NOTE)
                self.start()
                continue
            if self.options.probe and number % PROBE_EVERY == 0:
                self.check_way_out()
        if self.options.probe:
            self.check_way_out()
        status, stderr = self.game.finish(quit_it=True)
        check_ended(status, stderr)

    def tap_named(self, name):
        """Taps the object of that name among those to press, once it shows; False when it does not."""
        for _ in range(6):
            paths = self.interactable() if self.dump else []
            found = [i for i, path in enumerate(paths) if path.rsplit("/", 1)[-1] == name]
            if found:
                return self.run_command(f"tap-nth {found[0]}")
            if not self.run_command("wait 0.5"):
                return False
        self.sent.append(f"# login: no {name} on {self.dump['screen']}; the player plays on logged out")
        return False

    def log_in(self):
        """Logs in from the chapter list's leaderboard button; the answer is left on its way."""
        self.sent.append("# login")
        steps = [("LeaderboardButton", None), ("ShowLoginButton", None), ("LoginEmailInput", ACCOUNT[0]),
                 ("LoginPasswordInput", ACCOUNT[1]), ("LoginButton", None)]
        self.run_command("wait 1.5")
        for name, text in steps:
            if not self.tap_named(name):
                return
            if text and not self.run_command(f"type {text}"):
                return
        self.sent.append("# login done")

    def size(self):
        """The screen's size now: the last screen turn sent, or the session's first shape."""
        for command in reversed(self.sent):
            if command.startswith("resize "):
                return tuple(int(v) for v in command.split()[1].split("x"))
        return self.session.size

    def fingers_down(self):
        down = set()
        for command in self.sent:
            verb, *arguments = command.split()
            if verb in ("down", "up"):
                finger = arguments[-1] if len(arguments) == (2 if verb == "down" else 1) else "0"
                (down.add if verb == "down" else down.discard)(finger)
        return down

    def interactable(self):
        return [entry["path"] for entry in self.dump["objects"] if "interactable" in entry]

    def check_way_out(self):
        """From the screen it is on, the player reaches another one by the back key and the buttons in view.

        The steps are marked in the script, so a replay takes them again and does not check them twice.
        """
        self.sent.append(PROBE_MARK)
        # A player who wants out first lifts the fingers a gesture left on the screen.
        for finger in sorted(self.fingers_down()):
            self.run_command(f"up {finger}")
        screen = self.dump["screen"] if self.dump else None
        tried = {}
        for step in range(PROBE_STEPS):
            paths = self.interactable()
            if step % 10 == 0:
                # The back key, then a double tap on the middle of the screen (the augmented-reality board
                # pauses so).
                width, height = self.size()
                commands = ["key Escape", f"tap {width // 2},{height // 2}", f"tap {width // 2},{height // 2}"]
            elif not paths:
                # Nothing to press: a panel that a tap anywhere closes, or one that only back closes. The back
                # key alone, since a tap in the middle may open the same panel again from the button there.
                commands = ["key Escape"]
            else:
                # The button in view pressed the fewest times so far: each once, then round again.
                index = min(range(len(paths)), key=lambda i: tried.get(paths[i], 0))
                tried[paths[index]] = tried.get(paths[index], 0) + 1
                commands = [f"tap-nth {index}"]
            for command in commands:
                if not self.run_command(command):
                    self.sent += [RESTART_NOTE, PROBE_DONE_MARK + ": the game ended"]
                    self.start()
                    return  # quitting is a way out too
            # The fade, a delayed dialog, or an answer on its way on the real clock.
            self.run_command("wait 1.5")
            time.sleep(0.1)
            if self.dump["screen"] != screen or self.dump["fade"]["active"]:
                self.sent.append(f"{PROBE_DONE_MARK}: left {screen}")
                return
        raise Failure("dead end", f"no way out of {screen} after {PROBE_STEPS} presses of the back key and "
                                  f"the buttons in view")


def play_session(options, session, backend, replaying=False):
    """Plays a session; returns None, or the failure with the script that replays it."""
    folder = tempfile.mkdtemp(prefix="jadewell-chaos-")
    player = Player(options, session, backend, folder)
    if replaying:
        options.probe = False  # the checks of the failed run are in its script
    try:
        player.play(session.commands)
        requests = backend.proxy.requests if backend.proxy and session.server not in ("absent", "offline") else 0
        print(f"chaos: session {session.seed} saw {', '.join(sorted(player.screens))}; "
              f"{requests} requests to the server", flush=True)
        return None
    except Failure as failure:
        return failure, session.script(player.sent)
    finally:
        if player.game:
            player.game.kill()
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)


def report(failure, script, seed, out_dir, replaying=False):
    name = os.path.join(out_dir, f"chaos-{seed}{'-replayed' if replaying else ''}.script")
    with open(name, "w", encoding="utf-8") as file:
        file.write(script)
    print(f"chaos: FAILED with seed {seed}: {failure.kind}\n{failure.detail}\n", flush=True)
    print(f"chaos: the session that failed, as a script ({name}); "
          f"replay it with: {sys.argv[0]} --game G --server S replay {name}\n", flush=True)
    print(script, flush=True)


def run(options):
    run_seed = options.seed
    if run_seed is None:
        pinned = os.environ.get("JADEWELL_CHAOS_SEED")
        run_seed = int(pinned) if pinned else int(time.time() * 1000) % 10**9
    print(f"chaos: seed {run_seed}, {options.seconds} s", flush=True)
    folder = tempfile.mkdtemp(prefix="jadewell-chaos-server-")
    backend = Backend(options.server, folder)
    end = time.monotonic() + options.seconds
    failures = 0
    index = 0
    try:
        while time.monotonic() < end:
            session = make_session(run_seed, index, options.commands)
            began = time.monotonic()
            result = play_session(options, session, backend)
            print(f"chaos: session {session.seed} look={session.look} lang={session.lang} "
                  f"server={session.server} start={session.start}: "
                  f"{'FAILED' if result else 'ok'} in {time.monotonic() - began:.1f} s", flush=True)
            if result:
                failures += 1
                report(*result, session.seed, options.out)
                if not options.keep_going:
                    break
            index += 1
    finally:
        backend.close()
        shutil.rmtree(folder, ignore_errors=True)
    print(f"chaos: {index + (1 if failures and not options.keep_going else 0)} sessions, "
          f"{failures} failed, seed {run_seed}", flush=True)
    return 1 if failures else 0


def replay(options):
    folder = tempfile.mkdtemp(prefix="jadewell-chaos-server-")
    backend = Backend(options.server, folder)
    failed = 0
    try:
        for name in options.scripts:
            with open(name, encoding="utf-8") as file:
                session = Session.parse(file.read())
            result = play_session(options, session, backend, replaying=True)
            print(f"chaos: replay of {name}: {'FAILED' if result else 'ok'}", flush=True)
            if result:
                failed += 1
                report(*result, session.seed, options.out, replaying=True)
    finally:
        backend.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", help="the jadewell binary")
    parser.add_argument("--server", help="the jadewell-server binary (without it every server mode is absent)")
    parser.add_argument("--pack-dir", action="append", help="a folder laid over the packed data (assets)")
    parser.add_argument("--seconds", type=float, default=120, help="how long a run plays (a session it began ends)")
    parser.add_argument("--commands", type=int, default=250, help="random commands a session")
    parser.add_argument("--seed", type=int,
                        help="the run's seed (default: JADEWELL_CHAOS_SEED, else from the clock)")
    parser.add_argument("--out", default=".", help="where the script of a failed session is written")
    parser.add_argument("--keep", action="store_true", help="keep the sessions' data folders")
    parser.add_argument("--keep-going", action="store_true", help="go on after a failed session")
    parser.add_argument("what", choices=["run", "replay", "commands"])
    parser.add_argument("scripts", nargs="*", help="replay: the scripts; commands: the seed")
    options = parser.parse_args()
    options.probe = True
    for folder in list(options.pack_dir or []):
        if not os.path.isdir(folder):
            print(f"chaos: no folder {folder}; the game plays without it", flush=True)
            options.pack_dir.remove(folder)
    if options.what == "commands":
        print("\n".join(make_commands(options.scripts[0], options.commands, SHAPES[0])))
        return 0
    if not options.game:
        parser.error("--game is needed")
    os.makedirs(options.out, exist_ok=True)
    return run(options) if options.what == "run" else replay(options)


if __name__ == "__main__":
    sys.exit(main())
