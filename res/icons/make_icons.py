#!/usr/bin/env python3
"""Draws Pelnaro's icon: a bench instrument whose dark screen shows a sine wave over a dB graticule,
with a keypad below it.

Writes, next to this script:
  pelnaro.ico          the program's icon IDR_MAINFRAME: 32 x 32 and 16 x 16, 16 colours (4 bits per
                       pixel) with a 1-bit mask, uncompressed, in the classic 16-colour palette
  pelnaro-16.png       the same two images for the desktop's icon theme
  pelnaro-32.png
  pelnaro-48.png ...   redrawn from the same geometry at full colour, anti-aliased, for the larger
  pelnaro-256.png      sizes a desktop menu shows

The two small images are drawn pixel by pixel (the layout is tuned for each size so that every line
lands on whole pixels); the large ones are sampled from the geometry at 4 x 4 points per pixel.
Only the standard library is used. Run it again after changing the drawing and commit its output:
  python3 res/icons/make_icons.py
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The classic 16-colour palette, in its usual order, as (r, g, b).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # transparent: mask bit set


# --------------------------------------------------------------------------------------------------
# The small images, pixel by pixel.

class Grid:
    def __init__(self, size):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def set(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def bevel(self, x0, y0, x1, y1, light, dark):
        """A one-pixel frame: `light` on the top and left edges, `dark` on the bottom and right."""
        for x in range(x0, x1 + 1):
            self.set(x, y0, light)
            self.set(x, y1, dark)
        for y in range(y0, y1 + 1):
            self.set(x0, y, light)
            self.set(x1, y, dark)


def wave_rows(x0, x1, centre, amplitude, period, phase=0.0):
    """The sine wave's row for each column, x0..x1: its centre line at `centre`, rising first."""
    return {x: int(round(centre - amplitude * math.sin(2 * math.pi * ((x - x0) + phase) / period)))
            for x in range(x0, x1 + 1)}


def draw_wave(g, rows, colour):
    """Joins the wave's samples column by column, so that a steep flank stays unbroken."""
    xs = sorted(rows)
    for i, x in enumerate(xs):
        y = rows[x]
        g.set(x, y, colour)
        if i > 0:
            prev = rows[xs[i - 1]]
            # Fill the vertical run between the two samples in this column, half of it in each.
            step = 1 if y > prev else -1
            for yy in range(prev + step, y, step):
                g.set(x if abs(yy - y) <= abs(yy - prev) else xs[i - 1], yy, colour)


def draw_32():
    g = Grid(32)
    # The case: a slab with rounded corners, a black outline and a raised silver face lit from the
    # top left.
    g.rect(2, 0, 29, 31, BLACK)
    for (x, y) in ((2, 0), (3, 0), (2, 1), (28, 0), (29, 0), (29, 1),
                   (2, 30), (2, 31), (3, 31), (29, 30), (29, 31), (28, 31)):
        g.set(x, y, CLEAR)
    g.rect(4, 2, 27, 29, SILVER)
    for x in range(4, 28):
        g.set(x, 1, WHITE)
        g.set(x, 30, GRAY)
    for y in range(2, 30):
        g.set(3, y, WHITE)
        g.set(28, y, GRAY)

    # The screen, sunk into the face.
    g.bevel(5, 3, 26, 17, GRAY, WHITE)
    g.rect(6, 4, 25, 16, BLACK)
    # The dB graticule: dotted lines every 3 rows, a scale of ticks down the left edge.
    for y in (6, 9, 12, 15):
        for x in range(9, 25, 2):
            g.set(x, y, TEAL)
        g.set(6, y, YELLOW)
        g.set(7, y, YELLOW)
    for y in range(4, 17):
        g.set(8, y, GREEN)
    # The wave: one and a half periods across the screen, peaking near the top line.
    draw_wave(g, wave_rows(9, 25, 10, 4.4, 11.0), LIME)

    # The keypad: three keys in two rows, the last one red ("=").
    for row, y in enumerate((20, 25)):
        for col, x in enumerate((6, 13, 20)):
            red = row == 1 and col == 2
            g.rect(x, y, x + 5, y + 3, RED if red else WHITE)
            for xx in range(x, x + 6):
                g.set(xx, y + 3, MAROON if red else GRAY)
            for yy in range(y, y + 4):
                g.set(x + 5, yy, MAROON if red else GRAY)
    return g


def draw_16():
    g = Grid(16)
    # The case.
    g.rect(1, 0, 14, 15, SILVER)
    for x in range(2, 14):
        g.set(x, 0, BLACK)
        g.set(x, 15, BLACK)
    for y in range(1, 15):
        g.set(1, y, BLACK)
        g.set(14, y, BLACK)
    for x in range(2, 14):
        g.set(x, 1, WHITE)
    for y in range(2, 14):
        g.set(2, y, WHITE)
    for x in range(3, 14):
        g.set(x, 14, GRAY)
    for y in range(2, 15):
        g.set(13, y, GRAY)
    g.set(1, 0, CLEAR)
    g.set(14, 0, CLEAR)
    g.set(1, 15, CLEAR)
    g.set(14, 15, CLEAR)
    # The screen.
    g.rect(3, 2, 12, 9, BLACK)
    # At this size the graticule is only its scale of ticks: dotted lines would blur the wave.
    for y in (3, 6, 9):
        g.set(3, y, YELLOW)
    draw_wave(g, wave_rows(4, 12, 5.5, 2.3, 6.0, 0.25), LIME)
    # The keypad: two white keys and a wide red one ("="), each with its shadow below.
    for x0, x1, face, shade in ((3, 4, WHITE, GRAY), (6, 7, WHITE, GRAY), (9, 12, RED, MAROON)):
        g.rect(x0, 11, x1, 11, face)
        g.rect(x0, 12, x1, 12, shade)
    return g


# --------------------------------------------------------------------------------------------------
# The large images, sampled from the geometry in a 32-unit square.

def rounded_rect_inside(px, py, x0, y0, x1, y1, r):
    cx = min(max(px, x0 + r), x1 - r)
    cy = min(max(py, y0 + r), y1 - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r and x0 <= px <= x1 and y0 <= py <= y1


def inside(px, py, x0, y0, x1, y1):
    return x0 <= px <= x1 and y0 <= py <= y1


def wave_y(px):
    return 10.5 - 4.6 * math.sin(2 * math.pi * (px - 9.0) / 11.0)


def near_wave(px, py, half_width):
    """Distance to the curve, measured across it rather than vertically."""
    slope = -4.6 * 2 * math.pi / 11.0 * math.cos(2 * math.pi * (px - 9.0) / 11.0)
    return abs(py - wave_y(px)) / math.sqrt(1 + slope * slope) <= half_width


def sample(px, py):
    """The colour of the geometry at a point, or None outside the icon."""
    if not rounded_rect_inside(px, py, 2.0, 0.0, 30.0, 32.0, 2.6):
        return None
    if not rounded_rect_inside(px, py, 2.9, 0.9, 29.1, 31.1, 1.8):
        return PALETTE[BLACK]
    if not rounded_rect_inside(px, py, 3.0, 1.0, 28.0, 30.0, 1.6):
        return PALETTE[GRAY]  # the shaded lower and right edges
    if not rounded_rect_inside(px, py, 4.0, 2.0, 29.0, 31.0, 1.6):
        return PALETTE[WHITE]  # the lit upper and left edges
    # The screen and its sunken frame.
    if inside(px, py, 5.0, 3.0, 27.0, 18.0) and not inside(px, py, 6.0, 4.0, 26.0, 17.0):
        return PALETTE[GRAY] if (px < 6.0 or py < 4.0) and px < 26.0 + (py - 4.0) else PALETTE[WHITE]
    if inside(px, py, 6.0, 4.0, 26.0, 17.0):
        if 9.0 <= px <= 25.6 and near_wave(px, py, 0.55):
            return PALETTE[LIME]
        for gy in (6.5, 9.5, 12.5, 15.5):
            if abs(py - (gy)) <= 0.18:
                if px < 8.0:
                    return PALETTE[YELLOW]
                if px > 8.8 and (px % 1.0) < 0.5:
                    return PALETTE[TEAL]
        if 8.0 <= px <= 8.6:
            return PALETTE[GREEN]
        return PALETTE[BLACK]
    # The keys.
    for row, ky in enumerate((20.0, 25.0)):
        for col, kx in enumerate((6.0, 13.0, 20.0)):
            if rounded_rect_inside(px, py, kx, ky, kx + 6.0, ky + 4.0, 0.6):
                red = row == 1 and col == 2
                shade = px > kx + 5.0 or py > ky + 3.0
                if red:
                    return PALETTE[MAROON] if shade else PALETTE[RED]
                return PALETTE[GRAY] if shade else PALETTE[WHITE]
    return PALETTE[SILVER]


def draw_large(size, samples=4):
    """An RGBA image of `size` pixels a side, each pixel the mean of samples x samples points."""
    scale = 32.0 / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = sample((x + (sx + 0.5) / samples) * scale, (y + (sy + 0.5) / samples) * scale)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            n = samples * samples
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((r // a, g // a, b // a, (255 * a) // n))
        rows.append(row)
    return rows


# --------------------------------------------------------------------------------------------------
# File formats.

def ico_image(grid):
    """One image of the icon file: BITMAPINFOHEADER, palette, 4-bit colours, 1-bit mask, bottom up."""
    n = grid.size
    xor_stride = ((n * 4 + 31) // 32) * 4
    and_stride = ((n + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0,
                         (xor_stride + and_stride) * n, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(n)):
        row = grid.px[y]
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, colour in enumerate(row):
            index = 0 if colour is CLEAR else colour
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if colour is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    return header + palette + bytes(xor) + bytes(mask)


def ico_file(grids):
    images = [ico_image(g) for g in grids]
    out = bytearray(struct.pack('<HHH', 0, 1, len(grids)))
    offset = 6 + 16 * len(grids)
    for g, image in zip(grids, images):
        out += struct.pack('<BBBBHHII', g.size % 256, g.size % 256, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def png_file(rows):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    size = len(rows)
    raw = b''.join(b'\x00' + bytes(v for px in row for v in px) for row in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def grid_rgba(grid):
    return [[(0, 0, 0, 0) if c is CLEAR else PALETTE[c] + (255,) for c in row] for row in grid.px]


def main():
    small = [draw_32(), draw_16()]
    outputs = {'pelnaro.ico': ico_file(small)}
    for g in small:
        outputs['pelnaro-%d.png' % g.size] = png_file(grid_rgba(g))
    for size in (48, 64, 128, 256):
        outputs['pelnaro-%d.png' % size] = png_file(draw_large(size))
    for name, data in outputs.items():
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)
    if '--show' in sys.argv:
        letters = 'KMGONPTSDRLYBFAW'
        for g in small:
            for row in g.px:
                print(''.join('.' if c is CLEAR else letters[c] for c in row))
            print()


if __name__ == '__main__':
    main()
