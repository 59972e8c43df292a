#!/usr/bin/env python3
"""Reads the dynamic section of every ELF file under each ROOT (readelf -d) and fails on a
library search path entry (RUNPATH or RPATH) that is empty, which the loader takes for the
current directory; relative, which it finds from the current directory; or not named from the
file's own place ($ORIGIN), such as a folder of the build tree; or one that leads out of ROOT.

Usage: run_paths.py BUILD_DIR ROOT..."""
import os
import re
import subprocess
import sys

ENTRY_LIST = re.compile(r"\((RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]")
ORIGIN = re.compile(r"^(\$ORIGIN|\$\{ORIGIN\})(?=/|$)")


def elf_files(root):
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield path


def problems(path, root, build):
    dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True,
                             check=True).stdout
    for kind, entries in ENTRY_LIST.findall(dynamic):
        for entry in entries.split(":"):
            origin = ORIGIN.match(entry)
            if not entry:
                yield f"{kind} [{entries}] has an empty entry (the current directory)"
            elif origin:
                folder = os.path.normpath(os.path.dirname(path) + entry[origin.end():])
                if os.path.commonpath([folder, root]) != root:
                    yield f"{kind} entry {entry} leads out of {root}, to {folder}"
            elif os.path.isabs(entry):
                where = "the build tree" if entry.startswith(build) else "a fixed folder"
                yield f"{kind} entry {entry} names {where}, not a folder beside the file"
            else:
                yield f"{kind} entry {entry} is relative to the current directory"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build = os.path.realpath(sys.argv[1])
    failed = False
    for root in (os.path.realpath(r) for r in sys.argv[2:]):
        files = list(elf_files(root))
        if not any(os.path.basename(f) == "pelmora" for f in files):
            sys.exit(f"{root} holds no program to look at")
        for path in files:
            found = list(problems(path, root, build))
            for problem in found:
                print(f"{path}: {problem}", file=sys.stderr)
            failed = failed or bool(found)
        print(f"{root}: {len(files)} ELF files")
    sys.exit(1 if failed else 0)


main()
