#!/usr/bin/env python3
"""Draws the pictures of the shipped splash scripts into data/splash/.

dunes.png      400 x 240  a tracked vehicle on a dune ridge at sunset (dunes.dtb)
blueprint.png  400 x 240  a turret drawn as a blueprint on a grid (blueprint.dtb)
radar.png      8 frames of 400 x 240 side by side: a radar sweep, an eighth of a turn a frame
               (radar.dtb plays them as an animation)
!default.bmp   400 x 200  the picture of the fallback script !default.dtb, which names no
               picture and so loads "!default.bmp"

The top 60 pixels of every picture stay calm: every display draws the title lines there.
Only the standard library is used. Run it again after changing a picture:
    python3 tools/make_splash.py
"""

import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "splash")


class Picture:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.w, self.h = width, height
        self.px = [[list(colour) for _ in range(width)] for _ in range(height)]

    def blend(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            p = self.px[y][x]
            a = min(alpha, 1.0)
            for i in range(3):
                p[i] = p[i] + (colour[i] - p[i]) * a

    def disc(self, cx, cy, r, colour, alpha=1.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, alpha * max(0.0, min(1.0, r - d + 0.5)))

    def ring(self, cx, cy, r, width, colour, alpha=1.0):
        for y in range(int(cy - r - width - 1), int(cy + r + width + 2)):
            for x in range(int(cx - r - width - 1), int(cx + r + width + 2)):
                d = abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r)
                self.blend(x, y, colour, alpha * max(0.0, min(1.0, width / 2 - d + 0.5)))

    def line(self, x0, y0, x1, y1, colour, alpha=1.0, width=1.0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-1, 2):
                for dx in range(-1, 2):
                    px, py = int(x) + dx, int(y) + dy
                    d = math.hypot(px + 0.5 - x, py + 0.5 - y)
                    self.blend(px, py, colour, alpha * max(0.0, min(1.0, width / 2 - d + 0.5)))

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, colour, alpha)

    def frame(self, x0, y0, x1, y1, colour, alpha=1.0):
        self.line(x0, y0, x1, y0, colour, alpha)
        self.line(x1, y0, x1, y1, colour, alpha)
        self.line(x1, y1, x0, y1, colour, alpha)
        self.line(x0, y1, x0, y0, colour, alpha)

    def rows(self):
        for row in self.px:
            yield bytes(max(0, min(255, int(round(v)))) for p in row for v in p)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def write_png(path, picture):
    raw = bytearray()
    for row in picture.rows():
        raw.append(0)
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", picture.w, picture.h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_bmp(path, picture):
    stride = (picture.w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(list(picture.rows())):
        line = bytearray()
        for x in range(picture.w):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, picture.w, picture.h, 1, 24, 0, len(pixels), 2835, 2835,
                       0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def dunes():
    p = Picture(400, 240)
    rng = random.Random(7)
    for y in range(240):
        t = y / 150
        sky = mix((18, 22, 64), (120, 60, 110), t) if t < 0.6 else mix((120, 60, 110), (250, 150, 70), (t - 0.6) / 0.4)
        for x in range(400):
            p.px[y][x] = list(sky)
    for _ in range(60):
        x, y = rng.randrange(400), rng.randrange(70)
        p.blend(x, y, (255, 255, 230), 0.3 + 0.6 * rng.random() * (1 - y / 70))
    for r in range(60, 20, -4):
        p.disc(300, 150, r, (255, 190, 90), 0.06)
    p.disc(300, 150, 22, (255, 226, 150))

    def ridge(x, base, amp, freq, phase):
        return base - amp * math.sin(x * freq + phase) - amp * 0.4 * math.sin(x * freq * 2.3 + phase * 1.7)

    layers = [(172, 10, 0.018, 0.4, (150, 70, 60)), (192, 14, 0.013, 2.1, (110, 48, 40)),
              (214, 12, 0.021, 4.0, (64, 28, 30))]
    for base, amp, freq, phase, colour in layers:
        for x in range(400):
            top = ridge(x, base, amp, freq, phase)
            for y in range(int(top), 240):
                cover = 1.0 if y >= top + 1 else (y + 1 - top)
                shade = mix(colour, (20, 10, 14), (y - top) / 90)
                p.blend(x, y, shade, cover)
    # A tracked vehicle on the front ridge, facing the sun.
    base, amp, freq, phase = layers[2][:4]
    vx = 120
    ground = ridge(vx, base, amp, freq, phase)
    dark = (16, 8, 12)
    p.rect(vx - 26, int(ground) - 12, vx + 26, int(ground) - 2, dark)
    for wx in range(vx - 22, vx + 24, 8):
        p.disc(wx, ground - 5, 4, dark)
    p.rect(vx - 20, int(ground) - 20, vx + 14, int(ground) - 11, dark)
    p.rect(vx - 10, int(ground) - 27, vx + 8, int(ground) - 19, dark)
    p.line(vx + 8, ground - 24, vx + 46, ground - 30, dark, width=3)
    p.line(vx - 6, ground - 27, vx - 10, ground - 40, dark, width=1.2)
    return p


def blueprint():
    p = Picture(400, 240, (18, 44, 96))
    ink = (200, 225, 255)
    for x in range(0, 400, 10):
        p.line(x, 0, x, 239, (60, 96, 150), 0.35 if x % 50 else 0.7)
    for y in range(0, 240, 10):
        p.line(0, y, 399, y, (60, 96, 150), 0.35 if y % 50 else 0.7)
    cx, cy = 200, 156
    # Hull seen from above, the turret ring, the turret and its twin barrels.
    p.frame(110, 116, 290, 200, ink, 0.9)
    p.frame(104, 110, 296, 206, ink, 0.4)
    p.ring(cx, cy, 40, 1.4, ink, 0.9)
    p.ring(cx, cy, 30, 1.0, ink, 0.7)
    p.disc(cx, cy, 4, ink, 0.9)
    for dy in (-6, 6):
        p.frame(cx + 30, cy + dy - 3, cx + 150, cy + dy + 3, ink, 0.9)
    p.frame(cx + 150, cy - 12, cx + 162, cy + 12, ink, 0.9)
    for i in range(12):
        a = i * math.pi / 6
        p.line(cx + 34 * math.cos(a), cy + 34 * math.sin(a), cx + 40 * math.cos(a), cy + 40 * math.sin(a), ink, 0.8)
    # Dimension lines with their end marks.
    p.line(110, 222, 290, 222, ink, 0.7)
    for x in (110, 290):
        p.line(x, 216, x, 228, ink, 0.7)
    p.line(312, 116, 312, 200, ink, 0.7)
    for y in (116, 200):
        p.line(306, y, 318, y, ink, 0.7)
    p.line(cx, cy, cx - 60, cy - 60, ink, 0.5)
    p.ring(cx - 66, cy - 66, 8, 1.0, ink, 0.7)
    return p


def radar_frame(p, ox, angle, blips):
    cx, cy, radius = ox + 200, 146, 84
    for y in range(240):
        for x in range(ox, ox + 400):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            base = (6, 26, 14) if d < radius else (10, 14, 12)
            p.px[y][x] = list(base)
    for y in range(240):
        for x in range(ox, ox + 400):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            if d >= radius:
                continue
            behind = (angle - math.atan2(dy, dx)) % (2 * math.pi)
            if behind < 1.6:
                p.blend(x, y, (60, 255, 120), 0.55 * (1 - behind / 1.6) ** 2)
    for r in (28, 56, 84):
        p.ring(cx, cy, r, 1.2, (70, 200, 110), 0.8)
    p.line(cx - radius, cy, cx + radius, cy, (70, 200, 110), 0.5)
    p.line(cx, cy - radius, cx, cy + radius, (70, 200, 110), 0.5)
    p.line(cx, cy, cx + radius * math.cos(angle), cy + radius * math.sin(angle), (190, 255, 200), 1.0, 2)
    for bx, by in blips:
        behind = (angle - math.atan2(by, bx)) % (2 * math.pi)
        glow = max(0.15, 1 - behind / 4)
        p.disc(cx + bx, cy + by, 3, (200, 255, 160), glow)


def radar():
    frames = 8
    p = Picture(400 * frames, 240)
    blips = [(40, -30), (-52, 18), (20, 58), (-18, -64), (66, 22)]
    for i in range(frames):
        radar_frame(p, 400 * i, -math.pi / 2 + i * math.pi / 4, blips)
    return p


def default_picture():
    p = Picture(400, 200)
    for y in range(200):
        for x in range(400):
            stripe = 0.08 if (x + y) // 12 % 2 else 0.0
            p.px[y][x] = list(mix((20, 60, 70), (8, 24, 30), y / 200 + stripe))
    # A cog in the lower left corner, clear of the text the script writes at the lower right.
    cx, cy = 70, 140
    for i in range(10):
        a = i * math.pi / 5
        p.disc(cx + 34 * math.cos(a), cy + 34 * math.sin(a), 8, (90, 150, 150))
    p.disc(cx, cy, 32, (90, 150, 150))
    p.disc(cx, cy, 12, (14, 40, 48))
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "dunes.png"), dunes())
    write_png(os.path.join(OUT, "blueprint.png"), blueprint())
    write_png(os.path.join(OUT, "radar.png"), radar())
    write_bmp(os.path.join(OUT, "!default.bmp"), default_picture())


if __name__ == "__main__":
    main()
