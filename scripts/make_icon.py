#!/usr/bin/env python3
"""Draws the converters' program icon (a radio mast sending waves on a blue
disc) and writes it as a Windows .ico with 16x16 and 32x32 images in 32-bit
colour with alpha. Usage: make_icon.py OUTPUT.ico"""
import math
import struct
import sys

BLUE = (0x1E, 0x5A, 0xA8)
RIM = (0x0C, 0x2E, 0x60)
MAST = (0xF2, 0xC1, 0x2E)
WAVE = (0xFF, 0xFF, 0xFF)


def pixel(x, y, size):
    """Colour of the pixel centred at (x, y) in a size x size image whose y
    axis points down, None outside the disc (transparent); coordinates are
    scaled to a 32-unit square."""
    u, v = x * 32.0 / size, y * 32.0 / size
    dx, dy = u - 16.0, v - 16.0
    r = math.hypot(dx, dy)
    if r > 15.5:
        return None
    # Mast: a narrow triangle from the base (y 27) to the tip (y 9).
    if 9.0 <= v <= 27.0:
        half = 0.6 + (v - 9.0) * 0.22
        if abs(dx) <= half:
            return MAST
    # Waves: two arcs on each side of the mast tip.
    wx, wy = u - 16.0, v - 9.0
    wr = math.hypot(wx, wy)
    angle = abs(math.degrees(math.atan2(wy, abs(wx) + 1e-9)))
    if angle <= 40.0 and (4.0 <= wr <= 5.6 or 8.0 <= wr <= 9.6):
        return WAVE
    if r > 14.0:
        return RIM
    return BLUE


def image(size):
    rows = []
    mask_rows = []
    mask_row = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        mask = bytearray(mask_row)
        for x in range(size):
            c = pixel(x + 0.5, y + 0.5, size)
            if c is None:
                row += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((c[2], c[1], c[0], 0xFF))
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    xor = b"".join(rows)
    # The alpha channel and, for drawing without it, the AND mask: set bits
    # are transparent.
    and_mask = b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask),
                         0, 0, 0, 0)
    return header + xor + and_mask


def main():
    sizes = (32, 16)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
