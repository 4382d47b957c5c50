#!/usr/bin/env python3
"""Draws the questionnaire's three pictures in the skin's colours: the check
mark of an answered question and the closed and open signs of its answers.
16 x 16, 24-bit BMP on the white of the panel. Run from the repository root:
    tools/make-inquirer-icons.py data/program/icons
"""
import struct
import sys
from pathlib import Path

SIZE = 16
WHITE = (255, 255, 255)
ACCENT = (0x2B, 0x7A, 0x78)  # the skin's one accent colour
EDGE = (0xD9, 0xDE, 0xE3)    # the quiet edge of the panels


def blank():
    return [[WHITE for _ in range(SIZE)] for _ in range(SIZE)]


def dot(img, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def thick_line(img, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0)) * 4
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        for dx in (0, 1):
            for dy in (0, 1):
                dot(img, int(round(x)) + dx, int(round(y)) + dy, colour)


def rounded_box(img, colour):
    for i in range(1, SIZE - 1):
        for x, y in ((i, 0), (i, SIZE - 1), (0, i), (SIZE - 1, i)):
            dot(img, x, y, colour)


def check_mark():
    img = blank()
    thick_line(img, 2, 8, 6, 12, ACCENT)
    thick_line(img, 6, 12, 13, 3, ACCENT)
    return img


def closed_sign():
    # A box with a plus: the answers can be opened.
    img = blank()
    rounded_box(img, EDGE)
    thick_line(img, 4, 7, 11, 7, ACCENT)
    thick_line(img, 7, 4, 7, 11, ACCENT)
    return img


def open_sign():
    # A box with a minus: the answers are shown and can be closed.
    img = blank()
    rounded_box(img, EDGE)
    thick_line(img, 4, 7, 11, 7, ACCENT)
    return img


def write_bmp(path, img):
    row_size = (SIZE * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(img):  # BMP rows go from the bottom up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "data/program/icons")
    folder.mkdir(parents=True, exist_ok=True)
    write_bmp(folder / "galka.bmp", check_mark())
    write_bmp(folder / "close1.bmp", closed_sign())
    write_bmp(folder / "open.bmp", open_sign())


if __name__ == "__main__":
    main()
