#!/usr/bin/env python3
"""Repeats the error of each failed shared test fixture, and each failed test's failures, after
CTest's summary.

A fixture setup test (FIXTURES_SETUP, such as the sample world's import) that fails leaves every
test that needs it "Not Run", and its own output is thousands of lines above the summary. This
names each failed fixture, how many tests it kept from running, and the end of its output. For
any other failed test it repeats the failures its test framework reported (GoogleTest's
"file:line: Failure" blocks), bounded, since a long test's output (the whole-UI walk's summary)
pushes them far above the summary that a reader of the end of the log sees.

    fixture_failures.py BUILD_DIR [--tests-json FILE]

FILE is the output of `ctest --show-only=json-v1` (asked of CTest when not given). Exit status 0
(it only reports).
"""

import argparse
import json
import os
import re
import subprocess
import sys

SHOWN_LINES = 30
FAILURE_LINES = 80
FAILURE_LINE_CHARS = 400


def fixture_tests(tests_json):
    """The setup tests by name, each with its fixtures; and per fixture the tests requiring it."""
    setups, required = {}, {}
    for test in tests_json.get("tests", []):
        for prop in test.get("properties", []):
            if prop.get("name") == "FIXTURES_SETUP":
                setups[test["name"]] = list(prop.get("value", []))
            if prop.get("name") == "FIXTURES_REQUIRED":
                for fixture in prop.get("value", []):
                    required.setdefault(fixture, []).append(test["name"])
    return setups, required


def failed_tests(build_dir):
    path = os.path.join(build_dir, "Testing", "Temporary", "LastTestsFailed.log")
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return [line.strip().split(":", 1)[1] for line in log if ":" in line]
    except OSError:
        return []


def test_output(build_dir, name):
    """The output CTest kept of one test in its last run (LastTest.log)."""
    path = os.path.join(build_dir, "Testing", "Temporary", "LastTest.log")
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            text = log.read()
    except OSError:
        return ""
    match = re.search(r"^\d+/\d+ Test: " + re.escape(name) + r"\n.*?^Output:\n-+\n(.*?)<end of output>",
                      text, re.S | re.M)
    return match.group(1) if match else ""


def failure_blocks(output):
    """The lines of each "file:line: Failure" block GoogleTest printed, up to the next status line
    ("[ ... ]"), bounded in lines and in each line's length."""
    shown, inside = [], False
    for line in output.split("\n"):
        if re.match(r"^\S.*:\d+: Failure$", line) or line.startswith("unknown file: Failure"):
            inside = True
        elif line.startswith("["):
            inside = False
        if inside:
            shown.append(line if len(line) <= FAILURE_LINE_CHARS else line[:FAILURE_LINE_CHARS] + " ...")
    if len(shown) > FAILURE_LINES:
        shown = shown[:FAILURE_LINES] + [f"... ({len(shown) - FAILURE_LINES} more lines above the summary)"]
    return shown


def report(failed, tests_json, out):
    """failed: the failed tests' outputs by name (read before CTest is asked anything, since every
    CTest call starts a new LastTest.log)."""
    setups, required = fixture_tests(tests_json)
    for name, output in failed.items():
        if name not in setups:
            blocks = failure_blocks(output)
            if blocks:
                out.write(f"test: {name} failed:\n")
                for line in blocks:
                    out.write(f"  {line}\n")
            continue
        kept = sorted({test for fixture in setups[name] for test in required.get(fixture, [])})
        lines = output.rstrip("\n").split("\n")
        out.write(f"test: the shared fixture {name} failed, so the {len(kept)} tests that need it "
                  f"({', '.join(setups[name])}) did not run. The end of its output:\n")
        for line in lines[-SHOWN_LINES:]:
            out.write(f"  {line}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--tests-json")
    args = parser.parse_args()
    failed = {name: test_output(args.build_dir, name) for name in failed_tests(args.build_dir)}
    if args.tests_json:
        with open(args.tests_json, encoding="utf-8") as source:
            tests_json = json.load(source)
    else:
        shown = subprocess.run(["ctest", "--test-dir", args.build_dir, "--show-only=json-v1"],
                               capture_output=True, text=True, check=False)
        try:
            tests_json = json.loads(shown.stdout)
        except ValueError:
            return 0
    report(failed, tests_json, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
