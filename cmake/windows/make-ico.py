#!/usr/bin/env python3
"""Packs square PNG pictures into one Windows icon file (.ico), each kept as PNG.
Usage: make-ico.py <output.ico> <picture.png>..."""
import struct
import sys


def main():
    out, pictures = sys.argv[1], sys.argv[2:]
    blobs = [open(p, "rb").read() for p in pictures]
    entries, offset = [], 6 + 16 * len(blobs)
    for blob in blobs:
        width, height = struct.unpack(">II", blob[16:24])  # the PNG header's size
        entries.append(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offset))
        offset += len(blob)
    with open(out, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(blobs)))
        f.write(b"".join(entries))
        f.write(b"".join(blobs))


if __name__ == "__main__":
    main()
