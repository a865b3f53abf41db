#!/usr/bin/env python3
"""Packs the client program with a small distribution that lacks its launcher picture, then
signs the result with osslsigncode and a throwaway certificate made here: the packed
program as an operator ships it, pack first, sign second."""

import argparse
import io
import os
import subprocess
import zipfile

parser = argparse.ArgumentParser()
parser.add_argument("--client", required=True)
parser.add_argument("--out", required=True)
args = parser.parse_args()

work = args.out + ".work"
os.makedirs(work, exist_ok=True)
archive = io.BytesIO()
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("config/cg.txt", "[global]\nlinkCount=1\nBoLihk=0\n")
packed = os.path.join(work, "packed.exe")
with open(args.client, "rb") as f, open(packed, "wb") as out:
    out.write(f.read() + archive.getvalue())

cert, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                "-days", "2", "-subj", "/CN=Throwaway test signer"], check=True, capture_output=True)
if os.path.exists(args.out):
    os.remove(args.out)
subprocess.run(["osslsigncode", "sign", "-certs", cert, "-key", key, "-in", packed, "-out", args.out],
               check=True, capture_output=True)
subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", args.out], check=True, capture_output=True)
