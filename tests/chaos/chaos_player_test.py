"""Checks of the careless player itself: its seeds, its scripts, its proxy, and that it sees each kind of fault
(against a stand-in game that misbehaves on cue)."""

import argparse
import http.client
import http.server
import os
import tempfile
import threading
import unittest
from unittest import mock

import chaos_player as chaos

FAKE_GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_game.py")


class SeedTest(unittest.TestCase):
    def test_a_seed_gives_one_command_list_and_another_seed_another(self):
        first = chaos.make_commands("7.1", 300, (1920, 1080))
        self.assertEqual(first, chaos.make_commands("7.1", 300, (1920, 1080)))
        self.assertNotEqual(first, chaos.make_commands("7.2", 300, (1920, 1080)))
        self.assertEqual(chaos.make_session(7, 3, 50).script(), chaos.make_session(7, 3, 50).script())

    def test_every_command_is_one_the_driver_takes_and_every_point_lies_on_the_screen_of_its_time(self):
        verbs = {"tap-nth", "tap", "down", "move", "up", "key", "type", "resize", "focus", "wait", "frames"}
        size = (1280, 800)
        for command in chaos.make_commands("11", 2000, size):
            verb, _, rest = command.partition(" ")
            self.assertIn(verb, verbs, command)
            if verb == "resize":
                size = tuple(int(v) for v in rest.split("x"))
                self.assertIn(size, chaos.SHAPES)
            if verb in ("tap", "down", "move"):
                x, y = (int(v) for v in rest.split()[0].split(","))
                self.assertTrue(0 <= x < size[0] and 0 <= y < size[1], command)
            if verb == "focus":
                self.assertIn(rest, ("lost", "gained"))

    def test_a_run_turns_through_every_look_and_every_server_mode(self):
        sessions = [chaos.make_session(5, i, 10) for i in range(20)]
        self.assertEqual({s.look for s in sessions}, set(chaos.LOOKS))
        self.assertEqual({s.server for s in sessions}, set(chaos.SERVER_MODES))
        self.assertTrue(all(s.start in chaos.LOOKS[s.look] for s in sessions))

    def test_a_script_reads_back_as_the_session_it_was_written_from(self):
        session = chaos.make_session(3, 2, 40)
        read = chaos.Session.parse(session.script())
        for field in ("seed", "look", "lang", "server", "size", "start", "commands", "login"):
            self.assertEqual(getattr(read, field), getattr(session, field), field)
        with self.assertRaises(ValueError):
            chaos.Session.parse("tap 1,1\n")


class FingerTest(unittest.TestCase):
    def test_the_fingers_a_gesture_left_down_are_known(self):
        cases = [
            (["down 1,1", "move 2,2 0"], {"0"}),
            (["down 1,1", "up"], set()),
            (["down 1,1 1", "down 5,5 2", "up 1"], {"2"}),
            (["down 1,1 1", "down 5,5 2", "up 1", "up 2", "down 3,3"], {"0"}),
        ]
        for sent, down in cases:
            player = chaos.Player.__new__(chaos.Player)
            player.sent = sent
            self.assertEqual(player.fingers_down(), down, sent)


class EndTest(unittest.TestCase):
    def test_how_the_game_ended_says_what_failed(self):
        cases = [
            (0, "Loaded screen X\n", None),
            (0, "==1==ERROR: LeakSanitizer: detected memory leaks\n", "sanitizer report"),
            (1, "x.cpp:3:5: runtime error: signed integer overflow\n", "sanitizer report"),
            (-11, "", "crash"),
            (134, "", "crash"),
            (2, "script line 4: bad point\n", "refused command"),
        ]
        for status, stderr, kind in cases:
            if kind is None:
                chaos.check_ended(status, stderr)
                continue
            with self.assertRaises(chaos.Failure, msg=stderr) as raised:
                chaos.check_ended(status, stderr)
            self.assertEqual(raised.exception.kind, kind)


class Upstream(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class ProxyTest(unittest.TestCase):
    def setUp(self):
        self.upstream = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Upstream)
        threading.Thread(target=self.upstream.serve_forever, daemon=True).start()
        self.proxy = chaos.FlakyProxy(self.upstream.server_address[1])

    def tearDown(self):
        self.proxy.close()
        self.upstream.shutdown()
        self.upstream.server_close()

    def ask(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.proxy.port, timeout=10)
        try:
            connection.request("POST", "/v1/login", body=b'{"a": 1}', headers={"Content-Type": "application/json"})
            answer = connection.getresponse()
            return answer.status, answer.read()
        except (ConnectionError, http.client.HTTPException):
            return "dropped", b""
        finally:
            connection.close()

    def test_passing_answers_as_the_server_does(self):
        self.proxy.set_mode("pass", "p")
        self.assertEqual(self.ask(), (200, b'{"a": 1}'))

    def test_failing_drops_some_connections_says_500_to_some_and_passes_the_rest(self):
        self.proxy.set_mode("failing", "f")
        outcomes = [self.ask()[0] for _ in range(40)]
        self.assertEqual(set(outcomes), {"dropped", 500, 200})
        self.assertEqual(self.proxy.requests, 40)


class FaultTest(unittest.TestCase):
    """The player against the stand-in game: each fault is seen as what it is, and a clean run passes."""

    def play(self, fault, after=5):
        options = argparse.Namespace(game=FAKE_GAME, server=None, pack_dir=None, keep=False, probe=True)
        session = chaos.Session("1.0", "classic", "en", "offline", (1280, 800), "FirstScreen",
                                ["tap 1,1"] * 30)
        backend = chaos.Backend(None, tempfile.mkdtemp())
        environment = dict(os.environ, FAKE_GAME_FAULT=fault, FAKE_GAME_AFTER=str(after))
        with mock.patch.dict(os.environ, environment), mock.patch.object(chaos, "HANG_SECONDS", 2), \
                mock.patch.object(chaos, "PROBE_STEPS", 4), mock.patch.object(chaos, "PROBE_EVERY", 1000), \
                mock.patch.object(chaos.Game, "backtrace", lambda self: ""):
            return chaos.play_session(options, session, backend)

    def test_each_fault_is_named_and_its_script_replays_the_commands_up_to_it(self):
        for fault, kind in [("crash", "crash"), ("hang", "hang"), ("slow-frame", "slow frame"),
                            ("sanitizer", "sanitizer report"), ("dead-end", "dead end")]:
            with self.subTest(fault):
                result = self.play(fault)
                self.assertIsNotNone(result)
                failure, script = result
                self.assertEqual(failure.kind, kind)
                replayed = chaos.Session.parse(script)
                self.assertEqual(replayed.seed, "1.0")
                self.assertGreaterEqual(replayed.commands.count("tap 1,1"), 5 if fault != "dead-end" else 30)

    def test_a_game_that_behaves_passes_and_one_that_quits_is_started_again(self):
        self.assertIsNone(self.play("none"))
        self.assertIsNone(self.play("quit", after=3))


if __name__ == "__main__":
    unittest.main()
