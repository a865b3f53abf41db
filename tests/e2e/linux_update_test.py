#!/usr/bin/env python3
"""The Linux client updating itself against an update server on 127.0.0.1.

Runs inside one private X display with a session bus (see linux_update.sh). Each test packs
the sample distribution twice into the real client, as version 1.0 (the program a player has)
and as version 2.0 (the update, signed with a key made for the run), puts 1.0 into a program
folder of its own and starts it. The update server is a small HTTP server in this process
that logs every request and can serve a bad signature or stop halfway through the program.
The client's update results come from its log domain "gameclient-update" on stderr.
"""
import argparse
import hashlib
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

import desktop
from desktop import Display, wait_for
from sample_site import SampleSite, pack_for_site

ARGS = None
VERSION_URL = "/update/version.txt"
PROGRAM_URL = "/update/client.exe"
RESULT = re.compile(r"update check result (\d+)")
MAX_PROGRAM_BYTES = 64 * 1024 * 1024


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class UpdateServer:
    """Offers `version` with its program and signature; logs the paths asked for."""

    def __init__(self):
        self.version = "2.0"
        self.program = b""
        self.signature = b""
        # How the program is sent: "whole"; "halfway" (announce it all, send half, close);
        # "too big" (announce one byte more than any program may have, send nothing);
        # "endless" (no length, bytes until the client stops reading).
        self.sending = "whole"
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.requests.append(self.path)
                bodies = {VERSION_URL: (server.version + "\r\n").encode(), PROGRAM_URL: server.program,
                          PROGRAM_URL + ".sig": server.signature}
                body = bodies.get(self.path)
                if body is None:
                    self.send_error(404)
                    return
                sending = server.sending if self.path == PROGRAM_URL else "whole"
                self.send_response(200)
                if sending != "endless":
                    size = MAX_PROGRAM_BYTES + 1 if sending == "too big" else len(body)
                    self.send_header("Content-Length", str(size))
                self.end_headers()
                self.close_connection = True
                try:
                    if sending == "whole":
                        self.wfile.write(body)
                    elif sending == "halfway":
                        self.wfile.write(body[:len(body) // 2])
                    elif sending == "endless":
                        piece = bytes(1 << 16)
                        while True:
                            self.wfile.write(piece)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the client stopped reading, as it should

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.http.server_address[1]
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.http.shutdown()
        self.http.server_close()

    def program_fetches(self):
        return self.requests.count(PROGRAM_URL)


def pack(site, update_port, update_key, version, work):
    """The sample distribution as `version`, updating from the server on `update_port`."""
    os.makedirs(work)
    program = pack_for_site(ARGS.cgpack, ARGS.client, ARGS.sample, site.port, "", work)
    config = os.path.join(work, "config", "cg.txt")
    with open(config, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"(?m)^port=.*$", f"port={update_port}", text)
    text = re.sub(r"(?m)^version=.*$", f"version={version}\nupdateKey={update_key}", text)
    with open(config, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run([ARGS.cgpack, "build", "--program", ARGS.client, "--config", os.path.dirname(config), "--out",
                    program, "--replace"], check=True, capture_output=True)
    os.chmod(program, 0o755)
    return program


class Run:
    """One start of the program at `path`, with the home `home`, in the folder `cwd`."""

    def __init__(self, path, home, cwd):
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   NO_AT_BRIDGE="1", WEBKIT_DISABLE_DMABUF_RENDERER="1", G_MESSAGES_DEBUG="gameclient-update")
        self.output_path = os.path.join(cwd, f"output-{len(os.listdir(cwd))}.txt")
        self.output = open(self.output_path, "w")
        self.process = subprocess.Popen([path], cwd=cwd, env=env, stdout=self.output, stderr=subprocess.STDOUT)

    def text(self):
        with open(self.output_path, errors="replace") as f:
            return f.read()

    def result(self):
        """The update check's result message, once it has come."""
        found = RESULT.search(self.text())
        return int(found.group(1)) if found else None

    def stop(self):
        desktop.end_process(self.process)
        self.output.close()


def processes_of(path):
    """Ids of the processes whose program file is `path` (our own children's children)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{pid}/exe") == path:
                found.append(int(pid))
        except OSError:
            pass
    return found


class UpdateCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.work = tempfile.mkdtemp(prefix="update-", dir=ARGS.work)
        cls.site = SampleSite(ARGS.python)
        cls.addClassCleanup(cls.site.stop)
        keys = os.path.join(cls.work, "keys")
        subprocess.run([ARGS.cgpack, "keygen", "--out", keys], check=True, capture_output=True)
        with open(os.path.join(keys, "update_public.txt")) as f:
            key = f.read().strip()
        cls.server = UpdateServer()
        cls.addClassCleanup(cls.server.stop)
        cls.old = pack(cls.site, cls.server.port, key, "1.0", os.path.join(cls.work, "old"))
        cls.new = pack(cls.site, cls.server.port, key, "2.0", os.path.join(cls.work, "new"))
        subprocess.run([ARGS.cgpack, "sign", "--key", os.path.join(keys, "update_private.pem"), "--version-line", "2.0",
                        "--file", cls.new, "--out", cls.new + ".sig"], check=True, capture_output=True)
        with open(cls.new, "rb") as f:
            cls.server.program = f.read()
        with open(cls.new + ".sig", "rb") as f:
            cls.good_signature = f.read()

    def setUp(self):
        self.runs = []
        self.fresh()

    def fresh(self):
        """A new home and program folder holding version 1.0; the server offers 2.0 again."""
        self.finish()
        self.server.requests.clear()
        self.server.sending = "whole"
        self.server.signature = self.good_signature
        self.case = tempfile.mkdtemp(prefix=self.id().rsplit(".", 1)[-1] + "-", dir=self.work)
        self.home = os.path.join(self.case, "home")
        self.folder = os.path.join(self.case, "program")
        os.makedirs(self.home)
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "gameclient")
        shutil.copy2(self.old, self.program)

    def finish(self):
        """Ends every program this test started, and waits for their windows to go."""
        desktop.WATCHED.clear()
        for run in self.runs:
            run.stop()
        self.runs = []
        if hasattr(self, "program"):
            for pid in processes_of(self.program):
                os.kill(pid, 15)
            wait_for(lambda: not processes_of(self.program), "the updated program to end")
        wait_for(lambda: not [w for w in self.display.visible() if w.role], "the client's windows to close")

    def tearDown(self):
        result = self._outcome.result
        if any(test is self for test, _ in result.failures + result.errors):
            for run in self.runs:
                sys.stderr.write(f"--- client output ---\n{run.text()[-3000:]}\n")
            sys.stderr.write(f"--- update server requests: {self.server.requests}\n")
        self.finish()

    def start(self, path=None):
        run = Run(path or self.program, self.home, self.case)
        self.runs.append(run)
        return run

    def downloads(self):
        """The files in the update's download folder (WebKit keeps its cache folder there too)."""
        folder = os.path.join(self.home, ".cache", "gameclient")
        if not os.path.isdir(folder):
            return []
        return sorted(n for n in os.listdir(folder) if not os.path.isdir(os.path.join(folder, n)))

    def test_a_signed_newer_version_replaces_the_program_and_starts(self):
        run = self.start()
        wait_for(lambda: run.process.poll() is not None, "the old program to end after the swap")
        self.assertEqual(run.process.returncode, 0)
        self.assertEqual(sha256(self.program), hashlib.sha256(self.server.program).hexdigest())
        self.assertEqual(os.stat(self.program).st_mode & 0o777, 0o755)
        # The new program runs from the program's path; its launcher appears and the backup
        # the swap left has gone with its start.
        wait_for(lambda: processes_of(self.program), "the new program to run")
        self.display.wait_window("launcher")
        self.assertEqual(os.listdir(self.folder), ["gameclient"])
        # Its own check finds nothing newer: one more version file, no second program.
        wait_for(lambda: self.server.requests.count(VERSION_URL) == 2, "the new program's update check")
        self.assertEqual(self.server.program_fetches(), 1)
        wait_for(lambda: self.downloads() == [], "the downloads folder to be empty")

    def test_a_failed_update_leaves_the_old_program_running_and_nothing_behind(self):
        cases = [
            ("bad signature", lambda: setattr(self.server, "signature", bytes(64)), 10012),
            ("a signature one byte too long", lambda: setattr(self.server, "signature", self.good_signature + b"\0"),
             10012),
            ("server stops halfway", lambda: setattr(self.server, "sending", "halfway"), 10011),
            ("a program announced larger than the bound", lambda: setattr(self.server, "sending", "too big"), 10011),
            ("an endless program", lambda: setattr(self.server, "sending", "endless"), 10011),
        ]
        for what, arrange, message in cases:
            with self.subTest(what):
                self.fresh()
                arrange()
                before = sha256(self.program)
                run = self.start()
                desktop.WATCHED[:] = [run.process]
                wait_for(lambda: run.result() is not None, "the update check's result")
                self.assertEqual(run.result(), message)
                self.display.wait_window("launcher")
                self.assertIsNone(run.process.poll())
                self.assertEqual(sha256(self.program), before)
                self.assertEqual(os.listdir(self.folder), ["gameclient"])
                self.assertEqual(self.downloads(), [])

    def test_a_folder_the_player_cannot_write_keeps_the_old_program_and_is_not_tried_again(self):
        before = sha256(self.program)
        mount = os.path.join(self.case, "read-only")
        os.makedirs(mount)
        subprocess.run(["mount", "--bind", self.folder, mount], check=True)
        self.addCleanup(subprocess.run, ["umount", mount], check=True)
        subprocess.run(["mount", "-o", "remount,bind,ro", mount], check=True)
        program = os.path.join(mount, "gameclient")

        for start, message in enumerate([10013, 0]):
            run = self.start(program)
            desktop.WATCHED[:] = [run.process]
            wait_for(lambda: run.result() is not None, f"the update check's result at start {start + 1}")
            self.assertEqual(run.result(), message)
            self.display.wait_window("launcher")
            self.assertIsNone(run.process.poll())
            self.assertEqual(sha256(program), before)
            self.assertEqual(os.listdir(self.folder), ["gameclient"])
            # Only the mark of the version that could not be installed stays.
            self.assertEqual(self.downloads(), ["gameclient.held-update"])
            # The program was fetched once, at the first start only.
            self.assertEqual(self.server.program_fetches(), 1)
            self.assertEqual(self.server.requests.count(VERSION_URL), start + 1)
            self.finish()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True, help="the plain Linux client program")
    parser.add_argument("--cgpack", required=True)
    parser.add_argument("--sample", required=True, help="the sample configuration folder")
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.python = sys.executable
    os.makedirs(ARGS.work, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
