#!/usr/bin/env python3
"""Stuffs a second, complete distribution into the certificate table of the packed and signed
client (make_signed_client.py), raising the table's lengths as an attacker would, and checks
that osslsigncode still verifies the result. Writes the stuffed archive beside it too, so a
test can show that the archive itself is one the client would read."""

import argparse
import io
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from stuffed_signature import stuff_certificate_table  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--signed", required=True)
parser.add_argument("--picture", required=True)
parser.add_argument("--out", required=True)
parser.add_argument("--archive-out", required=True)
args = parser.parse_args()

archive = io.BytesIO()
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("config/cg.txt", "[global]\nlinkCount=1\nBoLihk=0\nserver=attacker.example\n")
    with open(args.picture, "rb") as f:
        z.writestr("config/main1.png", f.read())
with open(args.archive_out, "wb") as out:
    out.write(archive.getvalue())
with open(args.signed, "rb") as f, open(args.out, "wb") as out:
    out.write(stuff_certificate_table(f.read(), archive.getvalue()))

cert = os.path.join(args.signed + ".work", "cert.pem")
verified = subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", args.out], capture_output=True, text=True)
if verified.returncode != 0 or "Succeeded" not in verified.stdout:
    os.remove(args.out)
    sys.exit("the stuffed program does not verify:\n" + verified.stdout + verified.stderr)
