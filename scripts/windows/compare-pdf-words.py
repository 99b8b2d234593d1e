#!/usr/bin/env python3
"""Compares where the words of two PDF pages lie, as `pdftotext -bbox` writes them: the same words
in the same order, each corner within a tolerance in millimetres.
Usage: compare-pdf-words.py <expected.html> <actual.html> <tolerance mm>"""
import re
import sys

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
MM_PER_POINT = 25.4 / 72


def words(path):
    with open(path, encoding="utf-8") as f:
        return [(m.group(5), [float(m.group(i)) * MM_PER_POINT for i in range(1, 5)]) for m in WORD.finditer(f.read())]


def main():
    expected, actual, tolerance = words(sys.argv[1]), words(sys.argv[2]), float(sys.argv[3])
    if not expected:
        print("no words in", sys.argv[1])
        return 1
    if [w for w, _ in expected] != [w for w, _ in actual]:
        print("the words differ:", [w for w, _ in expected][:20], [w for w, _ in actual][:20])
        return 1
    worst = 0.0
    bad = []
    for (word, a), (_, b) in zip(expected, actual):
        off = max(abs(x - y) for x, y in zip(a, b))
        worst = max(worst, off)
        if off > tolerance:
            bad.append((word, round(off, 3)))
    print(f"{len(expected)} words, largest difference {worst:.3f} mm")
    if bad:
        print("beyond", tolerance, "mm:", bad[:20])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
