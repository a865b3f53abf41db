#!/usr/bin/env python3
"""The operator's release steps with the pack tool and the system's signing tools: update
keys and signatures made by cgpack, and an Authenticode signature added after packing,
with a throwaway certificate made here."""

import argparse
import io
import os
import shutil
import stat
import subprocess
import sys
import unittest
import zipfile

from stuffed_signature import stuff_certificate_table

ARGS = None


def run(*command, check=True):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True, check=check)


class ReleaseSigning(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(ARGS.work, ignore_errors=True)
        os.makedirs(ARGS.work)
        cls.cert = os.path.join(ARGS.work, "cert.pem")
        cls.key = os.path.join(ARGS.work, "key.pem")
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", cls.key, "-out", cls.cert,
            "-days", "2", "-subj", "/CN=Throwaway test signer", "-addext", "extendedKeyUsage=codeSigning")

    def path(self, name):
        return os.path.join(ARGS.work, name)

    def authenticode(self, program, name):
        signed = self.path(name)
        run("osslsigncode", "sign", "-certs", self.cert, "-key", self.key, "-in", program, "-out", signed)
        return signed

    def test_pack_then_sign_gives_a_program_that_reads_and_verifies(self):
        packed = self.path("packed.exe")
        run(ARGS.cgpack, "build", "--program", ARGS.i686, "--config", ARGS.sample, "--out", packed)
        signed = self.authenticode(packed, "signed.exe")
        self.assertIn("Succeeded", run("osslsigncode", "verify", "-CAfile", self.cert, "-in", signed).stdout)
        self.assertEqual(run(ARGS.cgpack, "show", signed).stdout, run(ARGS.cgpack, "show", packed).stdout)
        self.assertIn("0 errors", run(ARGS.cgpack, "check", signed).stdout)

    def test_an_archive_stuffed_into_the_certificate_table_is_never_read(self):
        packed = self.path("operator.exe")
        run(ARGS.cgpack, "build", "--program", ARGS.i686, "--config", ARGS.sample, "--out", packed)
        signed = self.authenticode(packed, "operator-signed.exe")

        # The attacker's settings point the updates at their server and their key.
        archive = io.BytesIO()
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
            for name in sorted(os.listdir(ARGS.sample)):
                with open(os.path.join(ARGS.sample, name), "rb") as f:
                    data = f.read()
                if name == "cg.txt":
                    data = data.replace(b"server=127.0.0.1", b"server=attacker.example").replace(
                        b"[global]\n", b"[global]\nupdateKey=BAAA\n", 1)
                z.writestr("config/" + name, data)
        theirs = archive.getvalue()
        stuffed = self.path("stuffed.exe")
        with open(signed, "rb") as f, open(stuffed, "wb") as out:
            out.write(stuff_certificate_table(f.read(), theirs))
        # Their archive is one the client would read, were it where an archive belongs.
        unsigned_theirs = self.path("theirs.exe")
        with open(ARGS.i686, "rb") as f, open(unsigned_theirs, "wb") as out:
            out.write(f.read() + theirs)
        self.assertIn('"server": "attacker.example"', run(ARGS.cgpack, "show", unsigned_theirs).stdout)

        verified = run("osslsigncode", "verify", "-CAfile", self.cert, "-in", stuffed, check=False)
        self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
        self.assertIn("Succeeded", verified.stdout)
        shown = run(ARGS.cgpack, "show", stuffed).stdout
        self.assertEqual(shown, run(ARGS.cgpack, "show", packed).stdout)
        self.assertIn('"server": "127.0.0.1"', shown)
        self.assertNotIn("attacker.example", shown)
        check = run(ARGS.cgpack, "check", stuffed, check=False)
        self.assertIn(stuffed + ": warning: %d bytes in or behind the certificate table belong to no certificate"
                      % (len(theirs) + -len(theirs) % 8), check.stdout)
        self.assertNotIn("certificate table", run(ARGS.cgpack, "check", signed).stdout)

    def test_packing_a_signed_program_says_to_pack_first(self):
        signed = self.authenticode(ARGS.i686, "signed-plain.exe")
        for extra in ([], ["--replace"]):
            result = run(ARGS.cgpack, "build", "--program", signed, "--config", ARGS.sample,
                         "--out", self.path("never.exe"), *extra, check=False)
            self.assertEqual(result.returncode, 1, extra)
            self.assertIn("pack the unsigned program, then sign the result", result.stderr)
            self.assertFalse(os.path.exists(self.path("never.exe")))

    def test_keygen_sign_and_the_distributions_key(self):
        keys = self.path("keys")
        out = run(ARGS.cgpack, "keygen", "--out", keys).stdout
        private = os.path.join(keys, "update_private.pem")
        self.assertEqual(stat.S_IMODE(os.stat(private).st_mode), 0o600)
        update_key = open(os.path.join(keys, "update_public.txt")).read().strip()
        self.assertIn("updateKey=" + update_key, out)
        # A second keygen never replaces the key.
        again = run(ARGS.cgpack, "keygen", "--out", keys, check=False)
        self.assertEqual(again.returncode, 1)

        program = self.path("program.exe")
        shutil.copy(ARGS.i686, program)
        run(ARGS.cgpack, "sign", "--key", private, "--version-line", "1.30", "--file", program)
        self.assertEqual(os.path.getsize(program + ".sig"), 64)
        bad = run(ARGS.cgpack, "sign", "--key", private, "--version-line", "1.3\r", "--file", program, check=False)
        self.assertEqual(bad.returncode, 1)

        # The check: versionUrl without updateKey is a warning, a key that is no key an error.
        config = self.path("config")
        shutil.copytree(ARGS.sample, config)
        text = open(os.path.join(config, "cg.txt"), encoding="utf-8").read()
        self.assertIn("versionUrl is set but updateKey is not", run(ARGS.cgpack, "check", config).stdout)
        for key, finding in ((update_key, None), ("not-a-key", "updateKey is not a base64 P-256 public key")):
            with open(os.path.join(config, "cg.txt"), "w", encoding="utf-8") as f:
                f.write(text.replace("[global]\n", "[global]\nupdateKey=" + key + "\n", 1))
            report = run(ARGS.cgpack, "check", config, check=False).stdout
            self.assertNotIn("versionUrl is set but updateKey is not", report)
            if finding:
                self.assertIn(finding, report)
            else:
                self.assertNotIn("updateKey", report)
        packed = self.path("keyed.exe")
        run(ARGS.cgpack, "build", "--program", ARGS.i686, "--config", config, "--out", packed)
        self.assertIn('"updateKey": "not-a-key"', run(ARGS.cgpack, "show", packed).stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for name in ("cgpack", "i686", "sample", "work"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
