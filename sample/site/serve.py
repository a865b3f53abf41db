#!/usr/bin/env python3
"""Serves the sample site: the pages the sample distribution points at, on 127.0.0.1.

Besides the static pages it answers:
  /ip                  the IP-echo page: the caller's address between square brackets
  /update/version.txt  the sample's own version, so a client never finds an update
  /update/client.exe   404: no new program is offered
  /log                 POST: a page reports what it saw (JSON); GET ?since=N reads the reports back
  /control             POST {"ipEcho": text|null}: replace the IP-echo reply (for tests)
  /attachment          a small text file marked as an attachment (browsers offer to save it)

A second listener on the next port serves the same pages from another origin, one the
client does not trust; the game page embeds its frame page from there.

Usage: serve.py [--port 8000] [--quiet]. With --port 0 a free pair of ports is chosen;
the first line written is always "serving http://127.0.0.1:PORT/".
"""
import argparse
import http.server
import json
import os
import random
import signal
import sys
import threading
import time
from urllib.parse import parse_qs, urlsplit

SITE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_CONFIG = os.path.join(SITE, "..", "config", "cg.txt")
MAX_REPORT = 64 * 1024


def sample_version():
    """The version the sample distribution carries, so the update check finds nothing newer."""
    with open(SAMPLE_CONFIG, encoding="utf-8-sig") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key.strip().lower() == "version":
                return value.strip()
    return "1.0"


class Site:
    """What both listeners share: the report log and the IP-echo override."""

    def __init__(self, version, quiet):
        self.version = version
        self.quiet = quiet
        self.lock = threading.Lock()
        self.entries = []
        self.ip_echo = None
        self.started = time.monotonic()

    def record(self, entry):
        with self.lock:
            entry["seq"] = len(self.entries)
            now = time.monotonic()
            entry["time"] = round(now - self.started, 4)  # seconds since the server started
            entry["clock"] = now  # the system's monotonic clock, shared with the processes of a test
            self.entries.append(entry)
        line = None if self.quiet else describe(entry)
        if line:
            print(line, flush=True)

    def since(self, first):
        with self.lock:
            return self.entries[first:]


def describe(entry):
    """One readable line per report worth reading, so `./dev run` shows the page and client talking."""
    kind = entry.get("kind")
    page = entry.get("page", "?")
    if kind == "request":
        return None if entry["path"].endswith((".css", ".js")) else f"  GET {entry['path']}"
    if kind == "call":
        return f"  {page}: ClientCallJs({json.dumps(entry.get('args', []), ensure_ascii=False)[1:-1]})"
    if kind == "load":
        has = "with" if entry.get("bridge") == "function" else "without"
        return f"  {page}: loaded {entry.get('href')} ({has} window.external)"
    if kind == "command":
        return f"  {page}: {entry.get('text')}"
    return None if kind in ("layout", "pointer", "key", "resize") else f"  {page}: {kind}"


class Handler(http.server.SimpleHTTPRequestHandler):
    site: Site  # set on the per-listener subclass
    listener = "site"

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=SITE, **kwargs)

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass  # requests are recorded in the report log instead

    def handle(self):
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client hung up first: a page that went away, a download it does not save

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def reply(self, status, body, content_type="text/plain; charset=utf-8"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/log":
            since = parse_qs(url.query).get("since", ["0"])[0]
            if not since.isdigit():
                self.reply(400, "since: expected a report number\n")
                return
            self.reply(200, json.dumps({"entries": self.site.since(int(since))}), "application/json")
            return
        self.site.record({"kind": "request", "listener": self.listener, "path": self.path})
        if url.path == "/ip":
            text = self.site.ip_echo if self.site.ip_echo is not None else self.client_address[0]
            self.reply(200, f"<!doctype html>\n<title>IP</title>\n<p>Your address: [{text}]</p>\n",
                       "text/html; charset=utf-8")
        elif url.path == "/update/version.txt":
            self.reply(200, self.site.version + "\n")
        elif url.path == "/attachment":
            data = b"saved by a page\n"
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Disposition", 'attachment; filename="attachment.txt"')
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        elif url.path.startswith("/update/"):
            self.reply(404, "no update is offered here\n")
        elif url.path.endswith(".py"):
            self.reply(404, "not found\n")
        else:
            super().do_GET()

    def read_json(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length <= 0 or length > MAX_REPORT:
            return None
        try:
            value = json.loads(self.rfile.read(length).decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            return None
        return value if isinstance(value, dict) else None

    def do_POST(self):
        path = urlsplit(self.path).path
        body = self.read_json()
        if body is None:
            self.reply(400, "expected a JSON object\n")
        elif path == "/log":
            body["listener"] = self.listener
            self.site.record(body)
            self.reply(204, "")
        elif path == "/control" and "ipEcho" in body:
            echo = body["ipEcho"]
            self.site.ip_echo = echo if isinstance(echo, str) else None
            self.reply(204, "")
        else:
            self.reply(404, "not found\n")


def listen(site, port, listener):
    handler = type(f"{listener.title()}Handler", (Handler,), {"site": site, "listener": listener})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    return server


def listen_pair(site, port):
    """The site on port, the untrusted frame origin on port + 1."""
    if port:
        return listen(site, port, "site"), listen(site, port + 1, "frame")
    for _ in range(50):
        candidate = random.randint(20000, 60000)
        try:
            first = listen(site, candidate, "site")
        except OSError:
            continue
        try:
            return first, listen(site, candidate + 1, "frame")
        except OSError:
            first.server_close()
    raise OSError("no free pair of ports found")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8000, help="0 picks a free pair of ports")
    parser.add_argument("--quiet", action="store_true", help="do not print the pages' reports")
    args = parser.parse_args()

    site = Site(sample_version(), args.quiet)
    try:
        servers = listen_pair(site, args.port)
    except OSError as error:
        print(f"serve.py: cannot listen on 127.0.0.1:{args.port} and the port after it: {error.strerror or error}"
              " (is another sample server running?)", file=sys.stderr)
        return 1
    port = servers[0].server_address[1]
    print(f"serving http://127.0.0.1:{port}/", flush=True)
    if not args.quiet:
        print(f"  untrusted frame origin http://127.0.0.1:{port + 1}/, update version {site.version}", flush=True)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.2}) for s in servers]
    for t in threads:
        t.start()
    stop.wait()
    for s in servers:
        s.shutdown()
        s.server_close()
    for t in threads:
        t.join()
    return 0


if __name__ == "__main__":
    sys.exit(main())
