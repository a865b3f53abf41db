"""The sample site's server, started for a test on a free pair of ports, and its report log."""
import json
import os
import re
import shutil
import subprocess
import urllib.request

from desktop import DEFAULT_TIMEOUT, wait_for

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, "sample", "site", "serve.py")


class SampleSite:
    def __init__(self, python):
        self.process = subprocess.Popen([python, SERVE, "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().split()
        if len(first) != 2 or first[0] != "serving":
            self.process.kill()
            raise RuntimeError(f"the sample site did not start: {first}")
        self.base = first[1]  # http://127.0.0.1:PORT/
        self.port = int(self.base.rstrip("/").rsplit(":", 1)[1])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=DEFAULT_TIMEOUT)
        self.process.stdout.close()

    def url(self, path):
        return self.base + path

    def _request(self, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.url(path), data=data, headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=DEFAULT_TIMEOUT) as reply:
            return reply.read()

    def entries(self, since=0):
        return json.loads(self._request(f"log?since={since}"))["entries"]

    def mark(self):
        """A position in the log: later reads can start here."""
        return len(self.entries())

    def find(self, since=0, **fields):
        return [e for e in self.entries(since) if all(e.get(k) == v for k, v in fields.items())]

    def wait(self, what, since=0, timeout=DEFAULT_TIMEOUT, where=None, **fields):
        """The first report from `since` on with these fields (and satisfying `where`)."""
        def found():
            for entry in self.find(since, **fields):
                if where is None or where(entry):
                    return entry
            return None
        return wait_for(found, what, timeout)

    def set_ip_echo(self, text):
        """What the IP-echo page puts between its brackets; None: the caller's address."""
        self._request("control", {"ipEcho": text})


def pack_for_site(cgpack, client, sample, port, first_url, work, launcher_query=""):
    """The sample distribution pointed at a sample site on `port`, packed into the client;
    `launcher_query` is added to its launcher page's address."""
    config = os.path.join(work, "config")
    shutil.copytree(sample, config)
    path = os.path.join(config, "cg.txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("127.0.0.1:8000", f"127.0.0.1:{port}").replace("localhost:8000", f"localhost:{port}")
    text = re.sub(r"(?m)^port=8000$", f"port={port}", text)
    text = re.sub(r"(?m)^firstUrl=.*$", f"firstUrl={first_url}", text)
    text = re.sub(r"(?m)^(url=http://127\.0\.0\.1:\d+/launcher\.html)$", lambda m: m.group(1) + launcher_query, text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    program = os.path.join(work, "gameclient")
    subprocess.run([cgpack, "build", "--program", client, "--config", config, "--out", program],
                   check=True, capture_output=True)
    os.chmod(program, 0o755)
    return program
