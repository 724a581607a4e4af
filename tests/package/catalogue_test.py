#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The translations' data of a program lie together in a read-only section of their own
# (kc_catalogue), which nothing in the program points at through a relocation: loading the
# program writes none of its pages and a start in Russian, which never reads them, keeps
# them out of memory. Checked with readelf on the built programs:
#   catalogue_test.py PROGRAM [QM_FILE...]
# every QM_FILE (a compiled translation of the windows) lies whole in PROGRAM's section.
# Exit code 77 (skipped) when readelf or objcopy is missing.
import os
import shutil
import subprocess
import sys
import tempfile


def fail(what):
    print("FAIL: " + what)
    sys.exit(1)


def main():
    for tool in ("readelf", "objcopy"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed" % tool)
            sys.exit(77)
    program, qm_files = sys.argv[1], sys.argv[2:]
    sections = subprocess.run(["readelf", "-SW", program], capture_output=True, text=True, check=True).stdout
    found = None
    for line in sections.splitlines():
        fields = line.replace("[ ", "[").split()
        if len(fields) >= 8 and fields[1] == "kc_catalogue":
            found = fields
    if not found:
        fail(program + ": no kc_catalogue section")
    start, size, flags = int(found[3], 16), int(found[5], 16), found[7]
    if "W" in flags:
        fail("%s: kc_catalogue is writable (flags %s): something in it needs relocating" % (program, flags))
    relocs = subprocess.run(["readelf", "-rW", program], capture_output=True, text=True, check=True).stdout
    for line in relocs.splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[2].endswith("_RELATIVE"):
            target = int(fields[3], 16)
            if start <= target < start + size:
                fail("%s: a relocation points into kc_catalogue: %s" % (program, line.strip()))
    with tempfile.TemporaryDirectory() as work:
        data_file = os.path.join(work, "catalogue")
        subprocess.run(["objcopy", "-O", "binary", "--only-section=kc_catalogue", program, data_file], check=True)
        with open(data_file, "rb") as f:
            data = f.read()
    for qm in qm_files:
        with open(qm, "rb") as f:
            if f.read() not in data:
                fail("%s: the translation %s is not in kc_catalogue" % (program, qm))
    print("PASS: %s keeps its translations (%d bytes) in kc_catalogue, unrelocated" % (program, size))


main()
