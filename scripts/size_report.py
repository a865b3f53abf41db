#!/usr/bin/env python3
"""Where the bytes of a linked Windows program come from, read from its GNU ld link map.

Every input section that ends up in a loaded section of the image (code, data, read-only
data, unwind tables, imports, resources, relocations) is counted for the archive or object
file it came from; debugging sections and uninitialised data, which take no room in the
file, are left out. Prints the largest contributors, biggest first.

    size_report.py MAP [--program EXE] [--top N] [--members N]

--members also lists the biggest object files inside each shown contributor, which is
where to look next when the program has to shrink.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

# Output sections whose bytes are not in the file.
NOT_IN_FILE = {".bss"}
UNLOADED = re.compile(r"^\.(z?debug|stab)")
NUMBER = r"0x[0-9a-fA-F]+"
INPUT_LINE = re.compile(rf"^ (\S+)?\s+({NUMBER})\s+({NUMBER})\s+(.*)$")
OUTPUT_LINE = re.compile(rf"^(\.\S+)(?:\s+({NUMBER})\s+({NUMBER}))?")

# Friendly names of the files the program is made of; anything else is named by its file.
NAMES = [
    (re.compile(r"libcg_win32\.a$|/gameclient\.dir/"), "our Windows code (src/win32)"),
    (re.compile(r"libcg_core\.a$"), "our portable core (src/core)"),
    (re.compile(r"libcg_minizip\.a$"), "minizip"),
    (re.compile(r"libz\.a$"), "zlib"),
    (re.compile(r"\.res$"), "resources (icon, dialog templates)"),
    (re.compile(r"libstdc\+\+\.a$"), "libstdc++"),
    (re.compile(r"libsupc\+\+\.a$"), "libstdc++"),
    (re.compile(r"libmingwex\.a$"), "mingwex (C library additions)"),
    (re.compile(r"libmsvcrt\.a$"), "msvcrt glue"),
    (re.compile(r"lib(win)?pthread\.a$"), "winpthreads"),
    (re.compile(r"libgcc(_eh)?\.a$"), "libgcc (unwinder, helpers)"),
    (re.compile(r"libmingw32\.a$|/crt\w*\.o$"), "C runtime start-up"),
    (re.compile(r"^dll stuff$"), "base relocations"),
    (re.compile(r"^linker stubs$"), "linker stubs"),
]
IMPORT_LIBRARY = re.compile(r"/lib(\w+)\.a$")


def split_file(origin):
    """('/path/libfoo.a', 'member.o') for an archive member, (path, None) otherwise."""
    match = re.match(r"^(.*\.a)\((.*)\)$", origin)
    if match:
        return match.group(1), match.group(2)
    return origin, None


def contributor(path):
    for pattern, name in NAMES:
        if pattern.search(path):
            return name
    if IMPORT_LIBRARY.search(path):
        return "import tables (system DLLs)"
    return os.path.basename(path)


def read_map(lines):
    """Bytes per (contributor, member) over the loaded sections of the image."""
    sizes = defaultdict(int)
    started = False
    current = None  # the output section being listed, None when it does not count
    pending = None  # an input section whose name filled its own line
    for line in lines:
        line = line.rstrip("\n")
        if not started:
            started = line.startswith("Linker script and memory map")
            continue
        if line.startswith("."):
            match = OUTPUT_LINE.match(line)
            name = match.group(1) if match else line.split()[0]
            current = None if (name in NOT_IN_FILE or UNLOADED.match(name)) else name
            pending = None
            continue
        if current is None:
            continue
        if line.startswith(" *fill*"):
            parts = line.split()
            if len(parts) >= 3:
                sizes[("alignment padding", None)] += int(parts[2], 16)
            continue
        stripped = line.strip()
        if line.startswith(" ") and not line.startswith("  ") and " " not in stripped and not stripped.startswith("*"):
            pending = stripped  # a long input-section name; its numbers follow on the next line
            continue
        match = INPUT_LINE.match(line)
        if not match or (match.group(1) is None and pending is None):
            pending = None
            continue
        pending = None
        size = int(match.group(3), 16)
        origin = match.group(4).strip()
        if size == 0 or not origin or re.match(r"^(BYTE|SHORT|LONG|QUAD)\b", origin):
            continue
        path, member = split_file(origin)
        name = contributor(path)
        if name == "import tables (system DLLs)":
            member = None  # one entry per import library, not one per imported function
        sizes[(name, member or os.path.basename(path))] += size
    return sizes


def kb(size):
    return f"{size / 1024:7.1f} KB"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("map", help="the link map (ld -Map)")
    parser.add_argument("--program", help="the linked program, for its size on disk")
    parser.add_argument("--top", type=int, default=5, help="how many contributors to list (default 5)")
    parser.add_argument("--members", type=int, default=0, help="list this many biggest objects of each")
    args = parser.parse_args()

    try:
        with open(args.map, encoding="utf-8", errors="replace") as f:
            sizes = read_map(f)
    except OSError as error:
        print(f"size_report: cannot read the link map: {error}", file=sys.stderr)
        return 1
    if not sizes:
        print(f"size_report: {args.map} lists no loaded sections (not a GNU ld link map?)", file=sys.stderr)
        return 1

    totals = defaultdict(int)
    members = defaultdict(lambda: defaultdict(int))
    for (name, member), size in sizes.items():
        totals[name] += size
        members[name][member] += size
    counted = sum(totals.values())
    if args.program:
        program = os.path.getsize(args.program)
        print(f"biggest contributors of {program} bytes (sections: {counted} bytes; the rest is headers and file alignment):")
    else:
        print(f"biggest contributors of {counted} bytes of sections:")
    for name, size in sorted(totals.items(), key=lambda item: -item[1])[: args.top]:
        print(f"  {kb(size)}  {100 * size / counted:4.1f} %  {name}")
        if args.members:
            for member, msize in sorted(members[name].items(), key=lambda item: -item[1])[: args.members]:
                if member is not None:
                    print(f"      {kb(msize)}  {member}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
