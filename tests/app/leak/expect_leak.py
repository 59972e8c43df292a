#!/usr/bin/env python3
"""Runs PROGRAM (planted_leak.cpp) and passes only when LeakSanitizer reports its planted
leak, and nothing else: one direct leak of 777 bytes whose stack names the handler and its
source file, and a summary of exactly that. A leak the suppressions hide, or a leak of the
toolkit's they let through, fails.

Usage: expect_leak.py PROGRAM"""
import re
import subprocess
import sys

if len(sys.argv) != 2:
    sys.exit(__doc__)
run = subprocess.run([sys.argv[1]], capture_output=True, text=True, timeout=120)
report = run.stderr
problems = []
if "ERROR: LeakSanitizer: detected memory leaks" not in report:
    problems.append("LeakSanitizer reported no leak")
leaks = re.findall(r"^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\) allocated from:\n"
                   r"((?:    #.*\n?)+)", report, re.MULTILINE)
planted = [stack for kind, size, count, stack in leaks
           if kind == "Direct" and size == "777" and count == "1"]
if not planted:
    problems.append("no report of the planted 777-byte leak")
elif not re.search(r"WMPlant.*planted_leak\.cpp:\d+", planted[0]):
    problems.append("the planted leak's stack does not name its handler and source file")
if len(leaks) != 1:
    problems.append(f"{len(leaks)} leaks reported where one was planted")
if "SUMMARY: AddressSanitizer: 777 byte(s) leaked in 1 allocation(s)." not in report:
    problems.append("the summary is not that of the planted leak alone")
if run.returncode == 0:
    problems.append("the program ended with status 0 despite its leak")
if problems:
    sys.stderr.write(report)
    sys.exit("\n".join(problems))
print("LeakSanitizer reported the planted leak, and only it")
