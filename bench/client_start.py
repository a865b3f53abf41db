#!/usr/bin/env python3
"""How the Linux client's start compares with the smallest WebKitGTK program.

Both start on the sample site's game page: the packed client (its distribution has a
one-character firstUrl, so it takes the game address from its command line and opens the
game window at once) and bench/webview_baseline.c. A run lasts from process start to the
moment the page's load event reaches the site's server; the page itself reports it, so
both are measured the same way. Peak memory is the largest sum of the proportional set
sizes (PSS) of the process and all its descendants (WebKit's web and network processes
among them), sampled until one second after the load. Prints the medians and the ratios.

Idle CPU: each program is started again on the game page and left alone; from two seconds
after the page's load event, the CPU time (user and system) of its whole process tree is
taken over IDLE_SECONDS. Prints the medians and the ratio client / baseline.

Run it inside an X display with a session bus (./dev bench does).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "e2e"))
from desktop import end_process  # noqa: E402
from sample_site import SampleSite, pack_for_site  # noqa: E402

SAMPLE_EVERY = 0.05
AFTER_LOAD = 1.0
IDLE_SETTLE = 2.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def descendants(root):
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(ppid, []).append(int(name))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_ticks(pid):
    """User plus system CPU time of one process so far, in clock ticks; None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime and stime, fields 14 and 15
    except (OSError, IndexError, ValueError):
        return None


def tree_cpu(root):
    """CPU ticks per process of the tree under `root`."""
    ticks = {}
    for pid in descendants(root):
        value = cpu_ticks(pid)
        if value is not None:
            ticks[pid] = value
    return ticks


def end_tree(process):
    tree = descendants(process.pid)
    end_process(process)
    deadline = time.monotonic() + 10
    for pid in tree[1:]:
        while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
            time.sleep(0.05)
        if os.path.exists(f"/proc/{pid}"):
            try:
                os.kill(pid, 9)
            except OSError:
                pass


def run_once(command, site, scratch):
    """One start: seconds to the page's load report, peak PSS of the process tree in KiB."""
    home = tempfile.mkdtemp(dir=scratch)
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CONFIG_HOME=os.path.join(home, ".config"),
               NO_AT_BRIDGE="1")
    since = site.mark()
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=home, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak, loaded, deadline = 0, None, start + 60
    try:
        while time.monotonic() < deadline:
            peak = max(peak, sum(pss_kib(pid) for pid in descendants(process.pid)))
            if loaded is None:
                found = site.find(since, kind="load", page="game")
                if found:
                    loaded = found[0]["clock"] - start
                    deadline = time.monotonic() + AFTER_LOAD
            if process.poll() is not None:
                break
            time.sleep(SAMPLE_EVERY)
    finally:
        end_tree(process)
        shutil.rmtree(home, ignore_errors=True)
    if loaded is None:
        raise RuntimeError(f"{command[0]} never loaded the game page")
    return loaded, peak


def idle_once(command, site, scratch, seconds):
    """Seconds of CPU time the process tree takes over `seconds` while the game page sits idle."""
    home = tempfile.mkdtemp(dir=scratch)
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CONFIG_HOME=os.path.join(home, ".config"),
               NO_AT_BRIDGE="1")
    since = site.mark()
    process = subprocess.Popen(command, cwd=home, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while not site.find(since, kind="load", page="game"):
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"{command[0]} never loaded the game page")
            time.sleep(SAMPLE_EVERY)
        time.sleep(IDLE_SETTLE)
        before = tree_cpu(process.pid)
        time.sleep(seconds)
        after = tree_cpu(process.pid)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended while idle")
    finally:
        end_tree(process)
        shutil.rmtree(home, ignore_errors=True)
    # Processes started during the interval count from zero; those that ended are lost
    # (WebKit's processes live as long as the view).
    ticks = sum(value - before.get(pid, 0) for pid, value in after.items())
    return ticks / CLOCK_TICKS


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", required=True, help="the plain Linux client program")
    parser.add_argument("--cgpack", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--sample", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=20.0)
    args = parser.parse_args()
    for name in ("client", "cgpack", "baseline", "sample"):
        setattr(args, name, os.path.abspath(getattr(args, name)))

    scratch = tempfile.mkdtemp(prefix="client-start-")
    site = SampleSite(sys.executable)
    try:
        program = pack_for_site(args.cgpack, args.client, args.sample, site.port, "1", scratch)
        game = site.url("game.html")
        commands = {"baseline": [args.baseline, game], "client": [program, game]}
        results = {name: [] for name in commands}
        for name, command in commands.items():  # warm the disk cache; not counted
            run_once(command, site, scratch)
        for _ in range(args.runs):
            for name, command in commands.items():
                results[name].append(run_once(command, site, scratch))
        idle = {name: [] for name in commands}
        for _ in range(args.idle_runs):
            for name, command in commands.items():
                idle[name].append(idle_once(command, site, scratch, args.idle_seconds))
    finally:
        site.stop()
        shutil.rmtree(scratch, ignore_errors=True)

    print(f"Linux client start: process start to the game page's load event, {args.runs} runs each (medians)")
    medians = {}
    for name, runs in results.items():
        seconds = statistics.median(r[0] for r in runs)
        peak = statistics.median(r[1] for r in runs)
        medians[name] = (seconds, peak)
        spread = ", ".join(f"{r[0]:.2f}" for r in runs)
        print(f"  {name:9} {seconds:6.3f} s  (runs: {spread})   peak memory {peak / 1024:7.1f} MiB PSS")
    (bt, bm), (ct, cm) = medians["baseline"], medians["client"]
    print(f"  ratio client/baseline: time {ct / bt:.2f}, peak memory {cm / bm:.2f}")

    print(f"Linux client idle CPU: CPU time of the process tree over {args.idle_seconds:.0f} s on the game page, "
          f"{args.idle_runs} runs each (medians)")
    idle_medians = {}
    for name, runs in idle.items():
        idle_medians[name] = statistics.median(runs)
        spread = ", ".join(f"{r:.2f}" for r in runs)
        print(f"  {name:9} {idle_medians[name]:6.2f} s CPU  (runs: {spread})")
    if idle_medians["baseline"] > 0:
        print(f"  ratio client/baseline: idle CPU {idle_medians['client'] / idle_medians['baseline']:.2f}")
    else:
        print("  ratio client/baseline: idle CPU not defined (the baseline took no measurable CPU time)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
