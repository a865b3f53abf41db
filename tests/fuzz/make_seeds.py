#!/usr/bin/env python3
"""Writes seed inputs for the fuzz targets that read whole program files.

  make_seeds.py packed-config INI OUT   cg.txt alone, and a minimal PE program with a ZIP
                                        holding it appended (deflated and stored); run.sh
                                        makes these from the sample's cg.txt at each run
  make_seeds.py program-locate OUT      programs of each shape the locator knows: PE 32- and
                                        64-bit, packed, packed and signed, with an archive
                                        stuffed into the certificate table, with offsets
                                        counted from the file's start; ELF of each class and
                                        byte order (checked in under seeds/program_locate)
"""
import io
import struct
import sys
import zipfile


def minimal_pe(pe64=False):
    pe = bytearray(0x200)
    pe[0:2] = b"MZ"
    struct.pack_into("<I", pe, 0x3C, 0x40)
    pe[0x40:0x44] = b"PE\0\0"
    optional_size = 240 if pe64 else 224
    struct.pack_into("<HH", pe, 0x44, 0x8664 if pe64 else 0x14C, 1)  # machine, one section
    struct.pack_into("<H", pe, 0x54, optional_size)
    optional = 0x40 + 24
    struct.pack_into("<H", pe, optional, 0x20B if pe64 else 0x10B)
    struct.pack_into("<I", pe, optional + (108 if pe64 else 92), 16)  # data directories
    table = optional + optional_size
    struct.pack_into("<II", pe, table + 16, 0x10, 0x1F0)  # raw size, raw pointer: ends at 0x200
    return bytes(pe)


def zip_of(entries, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        for name, data in entries:
            archive.writestr(name, data)
    return buffer.getvalue()


def sign(program):
    """Pads to 8 bytes and appends a certificate table of one PKCS#7 entry whose DER is a
    stand-in, as Authenticode signers lay it out."""
    program = bytearray(program + bytes(-len(program) % 8))
    der = b"\x30\x82" + struct.pack(">H", 60) + b"\x06\x09" + bytes(58)
    entry = struct.pack("<IHH", 8 + len(der) + (-len(der) % 8), 0x200, 2) + der + bytes(-len(der) % 8)
    offset = len(program)
    directory = certificate_directory(program)
    struct.pack_into("<II", program, directory, offset, len(entry))
    return bytes(program) + entry


def certificate_directory(program):
    optional = struct.unpack_from("<I", program, 0x3C)[0] + 24
    magic = struct.unpack_from("<H", program, optional)[0]
    return optional + (96 if magic == 0x10B else 112) + 32


def stuff(signed, extra):
    program = bytearray(signed)
    directory = certificate_directory(program)
    offset, size = struct.unpack_from("<II", program, directory)
    extra = extra + bytes(-len(extra) % 8)
    struct.pack_into("<I", program, offset, struct.unpack_from("<I", program, offset)[0] + len(extra))
    struct.pack_into("<I", program, directory + 4, size + len(extra))
    return bytes(program) + extra


def from_file_start(archive, by):
    """The archive with its offsets counted from a file that holds `by` bytes before it."""
    archive = bytearray(archive)
    record = len(archive) - 22
    count = struct.unpack_from("<H", archive, record + 10)[0]
    directory = struct.unpack_from("<I", archive, record + 16)[0]
    entry = directory
    for _ in range(count):
        struct.pack_into("<I", archive, entry + 42, struct.unpack_from("<I", archive, entry + 42)[0] + by)
        name, extra, comment = struct.unpack_from("<HHH", archive, entry + 28)
        entry += 46 + name + extra + comment
    struct.pack_into("<I", archive, record + 16, directory + by)
    return bytes(archive)


def elf(is64, big_endian, appended):
    order = ">" if big_endian else "<"
    word = "Q" if is64 else "I"
    header = bytearray(64 if is64 else 52)
    header[0:6] = b"\x7fELF" + bytes([2 if is64 else 1, 2 if big_endian else 1])
    body = bytearray(0x100)
    shoff = len(header) + len(body)
    struct.pack_into(order + word, header, 0x28 if is64 else 0x20, shoff)
    struct.pack_into(order + "HH", header, 0x3A if is64 else 0x2E, 64 if is64 else 40, 1)
    section = bytearray(64 if is64 else 40)
    struct.pack_into(order + "I", section, 4, 1)
    struct.pack_into(order + word + word, section, 0x18 if is64 else 0x10, len(header), len(body))
    return bytes(header + body + section) + appended


def packed_config_seeds(ini):
    def packed(method):
        return minimal_pe() + zip_of([("config/", b""), ("config/cg.txt", ini),
                                      ("config/main1.png", b"\x89PNG\r\n\x1a\n")], method)
    return {"ini": ini, "deflated": packed(zipfile.ZIP_DEFLATED), "stored": packed(zipfile.ZIP_STORED)}


def program_locate_seeds():
    ours = zip_of([("config/cg.txt", b"[global]\nlinkCount=1\nserver=ours\n")])
    theirs = zip_of([("config/cg.txt", b"[global]\nlinkCount=1\nserver=theirs\n")], zipfile.ZIP_STORED)
    pe, pe64 = minimal_pe(), minimal_pe(pe64=True)
    return {
        "pe-packed": pe + ours,
        "pe64-packed": pe64 + ours,
        "pe-signed": sign(pe + ours),
        "pe64-signed": sign(pe64 + ours),
        "pe-signed-stuffed": stuff(sign(pe + ours), theirs),
        "pe-signed-unpacked": sign(pe),
        "pe-file-offsets": pe + from_file_start(ours, len(pe)),
        "pe-signed-file-offsets": sign(pe + from_file_start(ours, len(pe))),
        "elf64-le": elf(True, False, ours),
        "elf32-be": elf(False, True, ours),
    }


def write(seeds, out):
    for name, data in seeds.items():
        with open(f"{out}/seed-{name}", "wb") as f:
            f.write(data)


if __name__ == "__main__":
    if sys.argv[1:2] == ["packed-config"] and len(sys.argv) == 4:
        with open(sys.argv[2], "rb") as f:
            write(packed_config_seeds(f.read()), sys.argv[3])
    elif sys.argv[1:2] == ["program-locate"] and len(sys.argv) == 3:
        write(program_locate_seeds(), sys.argv[2])
    else:
        sys.exit(__doc__)
