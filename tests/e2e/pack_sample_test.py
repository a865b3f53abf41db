#!/usr/bin/env python3
"""Packs the sample distribution into real client programs and reads it back.

Runs the pack tool as an operator would: build, show and check, on the native Linux
client and on the i686 Windows client from the cross build.
"""
import argparse
import json
import os
import subprocess
import sys
import unittest

ARGS = None


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True)
    if check and result.returncode != 0:
        raise AssertionError(f"{command} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return result


class PackSample(unittest.TestCase):
    def pack(self, program, name, *extra):
        out = os.path.join(ARGS.work, name)
        run(ARGS.cgpack, "build", "--program", program, "--config", ARGS.sample, "--out", out, *extra)
        return out

    def show(self, packed):
        return json.loads(run(ARGS.cgpack, "show", packed).stdout)

    def test_show_reads_the_sample_as_the_schema_gives(self):
        report = self.show(self.pack(ARGS.client, "client"))
        settings = report["settings"]
        self.assertEqual(report["gameheader"], "client://loadgame|")
        self.assertEqual(settings["title"], "示例游戏客户端")
        self.assertEqual(settings["firstUrl"], "")
        self.assertIs(settings["BoLihk"], True)
        self.assertEqual(settings["port"], 8000)
        self.assertEqual(settings["version"], "1.0")
        self.assertEqual(settings["gsurl"], "http://127.0.0.1:8000/gs.html?n=%d")
        self.assertEqual(settings["ipEchoUrl"], "http://127.0.0.1:8000/ip")
        self.assertEqual(settings["updateKey"], "")
        self.assertEqual(len(settings), 42)
        self.assertEqual(settings["browserMode"], 11001)
        self.assertEqual([link["type"] for link in report["links"]], [1, 1, 2, 3, 4])
        self.assertEqual(report["links"][2]["url"], "_blank")
        self.assertEqual([menu["type"] for menu in report["menus"]], [1, 2, 3, 4, 5])
        self.assertEqual([b["type"] for b in report["gameButtons"]], [5, 6, 10, 7, 8, 11, 1, 1, 12, 13])
        self.assertEqual(report["edgeImages"], list(range(10, 18)))
        self.assertEqual(report["gamePics"][3], {"x": 84, "y": 35, "width": 28, "height": 26, "interval": 3, "count": 3})
        self.assertIn("config/cg.txt", report["items"])
        self.assertIn("config/4_d.png", report["items"])

    def test_native_and_windows_programs_carry_the_same_distribution(self):
        self.assertTrue(os.path.exists(ARGS.i686), "the i686 program was not built")
        header = open(ARGS.i686, "rb").read(0x200)
        pe = int.from_bytes(header[0x3C:0x40], "little")
        self.assertEqual(header[pe:pe + 6], b"PE\0\0\x4c\x01", "not an i686 program")
        native = self.show(self.pack(ARGS.client, "client"))
        windows = self.show(self.pack(ARGS.i686, "client.exe"))
        self.assertEqual(native, windows)

    def test_repacking_needs_replace(self):
        packed = self.pack(ARGS.client, "client-once")
        refused = run(ARGS.cgpack, "build", "--program", packed, "--config", ARGS.sample,
                      "--out", os.path.join(ARGS.work, "client-twice"), check=False)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("--replace", refused.stderr.decode())
        twice = self.pack(packed, "client-twice", "--replace")
        self.assertEqual(os.path.getsize(twice), os.path.getsize(packed))

    def test_show_fails_with_the_clients_message(self):
        result = run(ARGS.cgpack, "show", ARGS.client, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode().strip(), "没有附加配置文件,请打包配置文件")

    def test_check_passes_on_the_sample(self):
        run(ARGS.cgpack, "check", ARGS.sample)
        run(ARGS.cgpack, "check", self.pack(ARGS.i686, "checked.exe"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for name in ("cgpack", "client", "i686", "sample", "work"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.work, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest)
