#!/usr/bin/env python3
"""Writes seed inputs for the packed-configuration fuzzer: cg.txt alone, and a minimal
PE program with a ZIP holding it appended (deflated and stored)."""
import io
import struct
import sys
import zipfile

ini_path, out = sys.argv[1], sys.argv[2]
ini = open(ini_path, "rb").read()


def minimal_pe():
    pe = bytearray(0x200)
    pe[0:2] = b"MZ"
    struct.pack_into("<I", pe, 0x3C, 0x40)
    pe[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HH", pe, 0x44, 0x14C, 1)       # machine, one section
    struct.pack_into("<H", pe, 0x54, 224)             # optional header size
    table = 0x40 + 24 + 224
    struct.pack_into("<II", pe, table + 16, 0x10, 0x1F0)  # raw size, raw pointer: ends at 0x200
    return bytes(pe)


def packed(method):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        archive.writestr("config/", b"")
        archive.writestr("config/cg.txt", ini)
        archive.writestr("config/main1.png", b"\x89PNG\r\n\x1a\n")
    return minimal_pe() + buffer.getvalue()


seeds = {"ini": ini, "deflated": packed(zipfile.ZIP_DEFLATED), "stored": packed(zipfile.ZIP_STORED)}
for name, data in seeds.items():
    with open(f"{out}/seed-{name}", "wb") as f:
        f.write(data)
