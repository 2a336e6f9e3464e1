#!/usr/bin/env python3
"""Checks the build-time cascade converter: it converts the trained cascade
and refuses files of another shape or with other values.

usage: gen_cascade_test.py GENERATOR CASCADE.xml"""
import os
import re
import subprocess
import sys
import tempfile

generator, cascade = sys.argv[1], sys.argv[2]
failures = []


def convert(xml_text):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "cascade.xml")
        output = os.path.join(folder, "table.cpp")
        with open(source, "w") as out:
            out.write(xml_text)
        run = subprocess.run([sys.executable, generator, source, output], capture_output=True, text=True)
        table = open(output).read() if run.returncode == 0 else ""
        return run.returncode, run.stderr, table


def expect(condition, what):
    if not condition:
        failures.append(what)


original = open(cascade).read()

status, _, table = convert(original)
values = [int(v) for v in re.findall(r"-?\d+", table.split("= {", 1)[1].split("};", 1)[0])] if status == 0 else []
expect(status == 0, "the trained cascade converts")
expect(len(values) == 35642, "the table holds 35642 values")
if len(values) == 35642:
    expect(values[:3] == [20, 2094, 20], "header: window 20, 2094 nodes, 20 stages")
    expect(values[3:7] == [2, 7, 16, 4], "node 0 rectangle 0")
    expect(values[29319] == 283 and values[29319 + 4] == -60, "node thresholds, truncated toward zero")
    expect(values[31413:31415] == [2515, 65536], "node 0 values")
    expect(values[35601] == 22982 and values[35621] == 3 and values[-2] == 1047, "stage rows")
    expect(values[-1] == -1, "end marker")

# One threshold changed: the known rows no longer match.
first = re.search(r"0 1 0 (4\.3272329494357109e-03)", original)
status, message, _ = convert(original[: first.start(1)] + "5.0e-03" + original[first.end(1):])
expect(status != 0 and "node 0" in message, "a changed known row is refused")

# One stage dropped: the shape no longer matches.
stages = original.split("<stages>", 1)
body = stages[1]
second_stage = body.index("\n    <_>", body.index("<_>") + 1)
status, message, _ = convert(stages[0] + "<stages>" + body[second_stage:])
expect(status != 0 and "expected 20 stages" in message, "a cascade of another shape is refused")

status, message, _ = convert("<opencv_storage></opencv_storage>")
expect(status != 0 and "not a Haar cascade" in message, "another file is refused")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
