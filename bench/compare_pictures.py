#!/usr/bin/env python3
"""Pixel difference of two same-sized PNG pictures: mean absolute difference per channel
(0-255), the share of pixels that differ by more than a threshold, and the largest
difference. Usage: compare_pictures.py A.png B.png [--threshold N]"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "levels"))
import pngio  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--threshold", type=int, default=48)
    args = parser.parse_args()
    wa, ha, ra = pngio.read_rgba(args.a)
    wb, hb, rb = pngio.read_rgba(args.b)
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        return 1
    total = 0
    differing = 0
    largest = 0
    for row_a, row_b in zip(ra, rb):
        for i in range(0, len(row_a), 4):
            d = max(abs(row_a[i + c] - row_b[i + c]) for c in range(3))
            total += sum(abs(row_a[i + c] - row_b[i + c]) for c in range(3))
            largest = max(largest, d)
            if d > args.threshold:
                differing += 1
    pixels = wa * ha
    print(f"mean {total / (pixels * 3):.2f}  over-{args.threshold} {100.0 * differing / pixels:.2f}%  max {largest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
