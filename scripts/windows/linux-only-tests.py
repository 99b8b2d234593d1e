#!/usr/bin/env python3
"""Lists the test functions that stand on what only Linux gives the tests: a file-size limit for the
process, Unix permissions on files and folders, a small disk mounted for the test, shell scripts
standing in for programs. Each line: <test program> <function> <reason>.
Usage: linux-only-tests.py <tests folder>"""
import pathlib
import re
import sys

FIXTURES = [
    (re.compile(r"\bFileSizeLimit\b"), "needs a file-size limit for the process, which Windows does not have"),
    (re.compile(r"\bFilePermissionsEnforced\b|\bsetPermissions\("), "needs Unix permissions on files and folders"),
    (re.compile(r"\bSmallDisk\b"), "needs a small disk mounted for the test"),
    (re.compile(r"#!/bin/sh|\"/bin/|/usr/bin/"), "runs a Unix shell script or program"),
    (re.compile(r"\"/proc/"), "reads what Linux tells of a process in /proc"),
    (re.compile(r"\bPdfText::|\bLibreOffice::"), "reads the result back with poppler or LibreOffice, Linux programs here"),
    (re.compile(r"CUPS fixture|CORVALLA_CUPS"), "prints on the private CUPS queue"),
]
FUNCTION = re.compile(r"^    void (\w+)\(\)\s*$")


def main():
    for path in sorted(pathlib.Path(sys.argv[1]).glob("*/tst_*.cpp")):
        current = None
        seen = set()
        for line in path.read_text(encoding="utf-8").splitlines():
            m = FUNCTION.match(line)
            if m:
                current = m.group(1)
                if current.endswith("_data"):  # the rows of a test function: skipped with it
                    current = current[: -len("_data")]
                continue
            if current is None or current in seen:
                continue
            for pattern, reason in FIXTURES:
                if pattern.search(line):
                    print(f"{path.stem} {current} {reason}")
                    seen.add(current)
                    break


if __name__ == "__main__":
    main()
