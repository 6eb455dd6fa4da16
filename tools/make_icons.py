#!/usr/bin/env python3
"""Draws the program's pictures and writes them as PNG files into src/app/icons/.

components.png  10 x 12 component icons of 16 x 14 pixels (icon i at x = (i % 10) * 17 + 1,
                y = (i // 10) * 15 + 1), on a magenta key colour that the program makes
                transparent (pixel (1, 1) of the strip).
status.png      5 status icons of 16 x 16 (icon i at x = (i % 3) * 17 + 1, y = (i // 3) * 17 + 1):
                success, question, information, warning, error.
logo.png        the program logo, 64 x 64.

Only the standard library is used. Run it again after changing a picture:
    python3 tools/make_icons.py
"""

import os
import struct
import zlib

KEY = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y][x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.px = [[background for _ in range(width)] for _ in range(height)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = rgba(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if r * r - r <= d <= r * r + r:
                    self.set(x, y, c)

    def pattern(self, x0, y0, rows, palette):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in palette:
                    self.set(x0 + dx, y0 + dy, palette[ch])

    def blit(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                self.px[y0 + y][x0 + x] = other.px[y][x]


def rgba(c):
    return c if len(c) == 4 else (c[0], c[1], c[2], 255)


# Colours
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (48, 52, 56)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
STEEL = (150, 160, 170)
OLIVE = (96, 112, 56)
GREEN = (40, 150, 60)
DGREEN = (24, 96, 40)
RED = (210, 40, 30)
DRED = (128, 20, 16)
ORANGE = (240, 140, 20)
YELLOW = (250, 210, 40)
BLUE = (40, 90, 210)
LBLUE = (110, 170, 240)
CYAN = (40, 190, 200)
PURPLE = (140, 60, 180)
BROWN = (130, 80, 40)
SAND = (200, 170, 110)

# A 3 x 5 digit font for the small numbers on some icons.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}


def digits(c, x, y, text, colour):
    for i, ch in enumerate(text):
        c.pattern(x + i * 4, y, DIGITS[ch], {"#": colour})


def icon():
    return Canvas(16, 14, KEY)


# --- Component pictures -------------------------------------------------------------------

def tank_hull(c, size):
    """A chassis seen from the side; size 0 light ... 3 super heavy."""
    length = [8, 10, 12, 14][size]
    height = [3, 4, 4, 5][size]
    x0 = (16 - length) // 2
    y1 = 11
    c.rect(x0, y1 - height + 1, x0 + length - 1, y1, OLIVE)
    c.line(x0, y1 - height + 1, x0 + length - 1, y1 - height + 1, (140, 160, 90))
    c.rect(x0 + 1, y1 + 1, x0 + length - 2, y1 + 2, DARK)
    for x in range(x0 + 1, x0 + length - 1, 3):
        c.set(x, y1 + 1, GREY)


def person(c, x, colour):
    c.pattern(x, 2, [".#.", "###", "###", ".#.", "#.#", "#.#"], {"#": colour})


def robot(c, body, big=False, badge=None):
    if big:
        c.rect(4, 1, 11, 4, body)
        c.set(6, 2, RED)
        c.set(9, 2, RED)
        c.rect(3, 5, 12, 9, body)
        c.rect(4, 10, 6, 13, DARK)
        c.rect(9, 10, 11, 13, DARK)
    else:
        c.rect(6, 1, 9, 3, body)
        c.set(7, 2, RED)
        c.rect(5, 4, 10, 8, body)
        c.rect(3, 5, 4, 7, DARK)
        c.rect(11, 5, 12, 7, DARK)
        c.rect(5, 9, 6, 13, DARK)
        c.rect(9, 9, 10, 13, DARK)
    if badge == "wrench":
        c.rect(12, 1, 14, 2, YELLOW)
        c.line(13, 3, 13, 6, YELLOW)
    elif badge == "cross":
        c.rect(11, 2, 15, 4, WHITE)
        c.rect(12, 1, 14, 5, WHITE)
        c.line(11, 3, 15, 3, RED)
        c.line(13, 1, 13, 5, RED)


def small_tank(c, colour=OLIVE):
    c.rect(2, 7, 13, 10, colour)
    c.rect(5, 4, 10, 6, colour)
    c.line(10, 5, 15, 5, DARK)
    c.rect(2, 11, 13, 12, DARK)


def building(c, x0, y0, x1, y1, colour, roof=None):
    c.rect(x0, y0, x1, y1, colour)
    c.frame(x0, y0, x1, y1, DARK)
    if roof:
        c.line(x0, y0, x1, y0, roof)


def structure_icon(c, kind):
    ground = (110, 100, 80)
    c.line(0, 13, 15, 13, ground)
    if kind == 0:  # door
        c.rect(1, 3, 14, 12, GREY)
        c.rect(5, 5, 10, 12, BROWN)
        c.set(9, 9, YELLOW)
    elif kind == 1:  # wall
        for row, y in enumerate(range(4, 13, 3)):
            c.rect(0, y, 15, y + 2, LIGHT)
            for x in range(row % 2 * 3, 16, 6):
                c.line(x, y, x, y + 2, GREY)
            c.line(0, y + 2, 15, y + 2, GREY)
    elif kind == 2:  # corner wall
        c.rect(1, 2, 6, 12, LIGHT)
        c.rect(1, 8, 14, 12, LIGHT)
        c.frame(1, 2, 6, 12, GREY)
        c.frame(1, 8, 14, 12, GREY)
    elif kind == 3:  # defence tower
        c.rect(4, 6, 11, 12, STEEL)
        c.rect(5, 3, 10, 6, GREY)
        c.line(10, 4, 15, 2, DARK)
        c.frame(4, 6, 11, 12, DARK)
    elif kind == 4:  # missile silo
        c.rect(2, 10, 13, 12, GREY)
        c.rect(6, 2, 9, 10, WHITE)
        c.set(7, 1, RED)
        c.set(8, 1, RED)
        c.line(5, 9, 10, 9, RED)
    elif kind == 5:  # oil derrick
        c.line(4, 12, 8, 1, DARK)
        c.line(12, 12, 8, 1, DARK)
        c.line(5, 8, 11, 8, DARK)
        c.line(6, 5, 10, 5, DARK)
        c.rect(2, 12, 14, 12, BLACK)
    elif kind == 6:  # power generator
        building(c, 2, 5, 13, 12, STEEL)
        c.pattern(6, 6, ["..#", ".#.", "###", ".#.", "#.."], {"#": YELLOW})
    elif kind == 7:  # power module
        building(c, 3, 7, 12, 12, STEEL)
        c.rect(5, 3, 10, 6, YELLOW)
        c.frame(5, 3, 10, 6, DARK)
    elif kind == 8:  # HQ
        building(c, 1, 5, 14, 12, (170, 150, 110))
        c.line(7, 1, 7, 5, DARK)
        c.rect(8, 1, 11, 2, RED)
        c.rect(3, 8, 5, 10, LBLUE)
        c.rect(10, 8, 12, 10, LBLUE)
    elif kind == 9:  # command relay
        c.rect(6, 9, 9, 12, STEEL)
        c.line(7, 2, 7, 9, DARK)
        c.line(8, 2, 8, 9, DARK)
        c.ring(7.5, 3, 3, RED)
    elif kind == 10:  # satellite uplink
        building(c, 3, 9, 12, 12, STEEL)
        c.ring(8, 5, 4, LIGHT)
        c.line(8, 5, 12, 1, DARK)
        c.disc(8, 5, 1, DARK)
    elif kind == 11:  # research lab
        building(c, 1, 6, 14, 12, WHITE)
        c.pattern(6, 1, [".##.", ".##.", "#..#", "####"], {"#": GREEN})
    elif kind == 12:  # research facility
        building(c, 1, 5, 14, 12, WHITE)
        c.disc(7.5, 4, 3, LBLUE)
        c.rect(4, 8, 11, 10, GREEN)
    elif kind == 13:  # research module
        building(c, 3, 7, 12, 12, WHITE)
        c.rect(5, 3, 10, 6, GREEN)
        c.frame(5, 3, 10, 6, DARK)
    elif kind == 14:  # factory
        c.pattern(1, 3, ["#....#....", "##...##...", "###..###..", "####.####."], {"#": GREY})
        building(c, 1, 7, 14, 12, (160, 140, 100))
        c.rect(11, 1, 13, 7, DARK)
        c.rect(5, 9, 9, 12, DARK)
    elif kind == 15:  # factory module
        building(c, 3, 7, 12, 12, (160, 140, 100))
        c.rect(4, 3, 11, 6, ORANGE)
        c.frame(4, 3, 11, 6, DARK)
    elif kind == 16:  # cyborg factory
        building(c, 1, 6, 14, 12, (150, 120, 150))
        c.pattern(6, 1, [".##.", "####", ".##.", "#..#"], {"#": DARK})
    elif kind == 17:  # VTOL factory
        building(c, 1, 7, 14, 12, (120, 140, 170))
        c.pattern(3, 1, ["....##....", "##########", "....##....", "...####..."], {"#": DARK})
    elif kind == 18:  # rearming pad
        c.rect(1, 9, 14, 12, GREY)
        c.ring(7.5, 10.5, 4, YELLOW)
        c.pattern(5, 1, ["..##..", "######", "..##.."], {"#": DARK})
    elif kind == 19:  # repair facility
        building(c, 2, 5, 13, 12, LIGHT)
        c.rect(6, 6, 9, 11, RED)
        c.rect(4, 7, 11, 10, RED)


def function_icon(c, kind):
    """Functions by type 1-20: a rolled sheet with the type number."""
    hue = [BLUE, GREEN, ORANGE, PURPLE, RED, CYAN, BROWN, DGREEN, DRED, LBLUE][kind % 10]
    c.rect(1, 1, 14, 12, (250, 245, 220))
    c.frame(1, 1, 14, 12, DARK)
    c.rect(1, 1, 14, 3, hue)
    digits(c, 4 if kind >= 10 else 6, 5, str(kind), hue)


def propulsion_icon(c, kind):
    if kind == 0:  # legs
        c.rect(5, 1, 10, 5, STEEL)
        c.line(6, 6, 4, 12, DARK)
        c.line(9, 6, 11, 12, DARK)
        c.line(3, 12, 5, 12, DARK)
        c.line(10, 12, 12, 12, DARK)
    elif kind == 1:  # wheels
        c.rect(1, 5, 14, 8, OLIVE)
        for x in (3.5, 7.5, 11.5):
            c.disc(x, 10, 2, DARK)
            c.set(int(x), 10, GREY)
    elif kind == 2:  # half-tracks
        c.rect(1, 4, 14, 7, OLIVE)
        c.disc(3, 10, 2, DARK)
        c.rect(7, 8, 14, 12, DARK)
        c.line(8, 10, 13, 10, GREY)
    elif kind == 3:  # tracks
        c.rect(1, 4, 14, 6, OLIVE)
        c.rect(1, 7, 14, 12, DARK)
        c.frame(1, 7, 14, 12, BLACK)
        for x in range(3, 14, 3):
            c.disc(x, 9.5, 1, GREY)
    elif kind == 4:  # ski
        c.rect(3, 3, 12, 7, OLIVE)
        c.line(4, 8, 4, 10, DARK)
        c.line(11, 8, 11, 10, DARK)
        c.line(1, 11, 14, 11, STEEL)
        c.set(0, 10, STEEL)
        c.set(15, 10, STEEL)
    elif kind == 5:  # hover
        c.rect(2, 4, 13, 8, OLIVE)
        c.rect(1, 9, 14, 10, DARK)
        for x in range(1, 15, 3):
            c.set(x, 12, LBLUE)
            c.set(x + 1, 13, LBLUE)
    elif kind == 6:  # jump
        c.rect(5, 1, 10, 6, STEEL)
        c.rect(4, 7, 5, 9, DARK)
        c.rect(10, 7, 11, 9, DARK)
        c.pattern(3, 10, ["#.....#", "##...##", ".#...#."], {"#": ORANGE})
    elif kind == 7:  # propellor
        c.rect(2, 7, 13, 11, (120, 140, 170))
        c.line(7, 3, 7, 7, DARK)
        c.line(1, 3, 14, 3, DARK)
        c.line(2, 2, 13, 2, GREY)
    elif kind == 8:  # VTOL
        c.pattern(0, 3, ["......##........", ".....####.......", "################",
                         ".....####.......", "......##........", ".....#..#......."],
                  {"#": (110, 130, 160)})
        c.rect(6, 11, 9, 12, ORANGE)


def sensor_icon(c, kind):
    if kind == 0:  # internal
        c.rect(2, 3, 13, 11, STEEL)
        c.frame(2, 3, 13, 11, DARK)
        c.ring(7.5, 7, 2.5, GREEN)
    else:
        c.rect(6, 9, 9, 12, GREY)
        c.line(7, 6, 7, 9, DARK)
        colour = {1: GREEN, 2: ORANGE, 3: LBLUE, 4: PURPLE, 5: RED}[kind]
        c.ring(7.5, 4, 4, colour)
        c.disc(7.5, 4, 1, colour)
        if kind in (3, 4):  # VTOL sensors: a small aircraft mark
            c.pattern(11, 0, [".#.", "###", ".#."], {"#": DARK})
        if kind == 5:
            c.ring(7.5, 4, 6, colour)


def ecm_icon(c, turret):
    if turret:
        c.rect(6, 9, 9, 12, GREY)
        c.line(7, 5, 7, 9, DARK)
    else:
        c.rect(2, 6, 13, 12, STEEL)
        c.frame(2, 6, 13, 12, DARK)
    c.pattern(3, 1, ["#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#."], {"#": PURPLE})


def hourglass(c):
    c.line(3, 0, 12, 0, DARK)
    c.line(3, 13, 12, 13, DARK)
    c.pattern(4, 1, ["########", ".######.", "..####..", "...##...", "...##...", "..#..#..",
                     ".#....#.", "#......#", "#..##..#", "#.####.#", "########", "########"],
              {"#": BROWN})
    c.pattern(5, 2, ["######", ".####.", "..##.."], {"#": SAND})
    c.pattern(5, 9, ["..##..", ".####.", "######"], {"#": SAND})


def feature_icon(c, kind):
    ground = (110, 100, 80)
    if kind == 0:  # artifact
        c.pattern(4, 2, ["...##...", "..####..", ".######.", "########", ".######.",
                         "..####..", "...##..."], {"#": CYAN})
        c.set(7, 4, WHITE)
    elif kind == 1:  # oil drum
        c.rect(5, 2, 10, 12, (60, 80, 160))
        c.line(5, 5, 10, 5, LIGHT)
        c.line(5, 9, 10, 9, LIGHT)
    elif kind == 2:  # oil resource
        c.line(0, 12, 15, 12, ground)
        c.disc(7.5, 8, 3, BLACK)
        c.pattern(6, 1, [".#.", ".#.", "###", "###"], {"#": BLACK})
    elif kind == 3:  # tree
        c.disc(7.5, 5, 4, DGREEN)
        c.disc(6, 4, 2, GREEN)
        c.rect(7, 9, 8, 12, BROWN)
    elif kind == 4:  # boulder
        c.disc(7.5, 8, 5, GREY)
        c.disc(6, 7, 2, LIGHT)
        c.line(0, 13, 15, 13, ground)
    elif kind == 5:  # tank wreck
        small_tank(c, (70, 60, 50))
        c.set(4, 3, GREY)
        c.set(6, 2, GREY)
        c.set(5, 1, LIGHT)
    elif kind == 6:  # vehicle
        c.rect(2, 5, 13, 10, (180, 40, 40))
        c.rect(8, 3, 12, 5, (180, 40, 40))
        c.rect(9, 4, 11, 5, LBLUE)
        c.disc(4.5, 11, 1.5, DARK)
        c.disc(11, 11, 1.5, DARK)
    elif kind == 7:  # building
        building(c, 2, 3, 13, 12, SAND)
        for y in (5, 8):
            for x in (4, 7, 10):
                c.rect(x, y, x + 1, y + 1, LBLUE)
    elif kind == 8:  # skyscraper
        building(c, 4, 0, 11, 13, (150, 160, 180))
        for y in range(2, 12, 2):
            for x in (6, 9):
                c.set(x, y, YELLOW)


def ignored_mark(c):
    c.ring(7.5, 6.5, 6, RED)
    c.ring(7.5, 6.5, 5.4, RED)
    c.line(3, 2, 12, 11, RED)
    c.line(4, 2, 13, 11, RED)


def repair_icon(c, turret):
    if turret:
        c.rect(6, 10, 9, 12, GREY)
        c.line(7, 6, 7, 10, DARK)
        c.rect(4, 1, 11, 6, WHITE)
    else:
        c.rect(2, 2, 13, 11, WHITE)
        c.frame(2, 2, 13, 11, DARK)
    y0 = 1 if turret else 3
    c.rect(6, y0, 9, y0 + 5, RED)
    c.rect(4, y0 + 1, 11, y0 + 4, RED)


def construct_icon(c):
    c.rect(1, 9, 9, 12, YELLOW)
    c.rect(1, 13, 9, 13, DARK)
    c.line(5, 8, 12, 2, DARK)
    c.line(12, 2, 14, 6, DARK)
    c.rect(13, 6, 15, 8, GREY)


def research_icon(c, level):
    c.pattern(4, 0, ["..####..", "...##...", "...##...", "...##...", "..#..#..", ".#....#.",
                     "#......#", "#......#", "#......#", ".######."], {"#": DARK})
    c.rect(5, 7, 10, 9, GREEN)
    c.rect(4, 7, 4, 8, GREEN)
    c.rect(11, 7, 11, 8, GREEN)
    for i in range(level):
        c.rect(1 + i * 5, 12, 3 + i * 5, 13, ORANGE)


def warhead_icon(c):
    c.pattern(1, 3, ["....######....", "..##########..", "##############", "##############",
                     "..##########..", "....######...."], {"#": (180, 150, 60)})
    c.rect(11, 4, 15, 7, (120, 100, 40))
    c.rect(0, 5, 1, 6, RED)
    c.line(1, 11, 14, 11, DARK)
    c.line(1, 12, 14, 12, DARK)


def terrain_icon(c):
    c.rect(0, 11, 15, 13, DGREEN)
    c.pattern(0, 3, ["..........#.....", ".........###....", "...#....#####...",
                     "..###..#######..", ".#####.########.", "################",
                     "################", "################"], {"#": BROWN})
    c.set(10, 3, WHITE)
    c.set(3, 5, WHITE)


def commander_icon(c):
    c.pattern(1, 0, ["......##......", "......##......", ".....####.....", "##############",
                     ".############.", "...########...", "...###..###...", "..##......##..",
                     ".##........##."], {"#": YELLOW})
    c.rect(5, 10, 10, 13, GREY)


def functions_editor_icon(c):
    c.ring(7.5, 7, 5, GREY)
    c.disc(7.5, 7, 3, GREY)
    for (x, y) in ((7, 0), (8, 0), (7, 13), (8, 13), (1, 6), (1, 7), (14, 6), (14, 7),
                   (3, 2), (12, 2), (3, 11), (12, 11)):
        c.set(x, y, GREY)
    c.disc(7.5, 7, 1.2, BLUE)


def spare_icon(c):
    c.frame(2, 1, 13, 12, LIGHT)
    c.frame(3, 2, 12, 11, GREY)


def message_icon(c):
    c.rect(1, 3, 14, 12, (250, 245, 220))
    c.frame(1, 3, 14, 12, DARK)
    c.line(1, 3, 7, 8, DARK)
    c.line(14, 3, 8, 8, DARK)
    c.set(12, 1, RED)
    c.rect(11, 0, 13, 2, RED)


def weapon_icon(c, kind):
    mount = lambda: (c.rect(1, 9, 8, 12, GREY), c.frame(1, 9, 8, 12, DARK))
    if kind == 0:  # cannon
        mount()
        c.rect(2, 6, 7, 9, STEEL)
        c.rect(7, 7, 15, 8, DARK)
    elif kind == 1:  # mortar
        mount()
        c.line(4, 9, 11, 2, DARK)
        c.line(5, 9, 12, 2, DARK)
        c.line(5, 10, 12, 3, DARK)
    elif kind == 2:  # missile
        c.pattern(0, 5, ["..##.......", ".##########", "###########", ".##########", "..##......."],
                  {"#": WHITE})
        c.frame(1, 6, 10, 8, GREY)
        c.pattern(11, 5, ["##...", "####.", "#####", "####.", "##..."], {"#": RED})
    elif kind == 3:  # rocket
        c.rect(1, 6, 11, 8, (190, 190, 160))
        c.pattern(12, 6, ["##.", "###", "##."], {"#": RED})
        c.pattern(0, 9, ["####"], {"#": ORANGE})
        c.pattern(0, 4, ["##"], {"#": DARK})
        c.pattern(0, 10, ["##"], {"#": DARK})
    elif kind == 4:  # laser
        mount()
        c.rect(2, 6, 6, 9, STEEL)
        c.line(7, 7, 15, 7, RED)
        c.line(7, 8, 15, 8, (255, 120, 100))
    elif kind == 5:  # gauss
        mount()
        c.rect(3, 5, 15, 5, DARK)
        c.rect(3, 9, 15, 9, DARK)
        for x in range(5, 15, 3):
            c.line(x, 6, x, 8, CYAN)
    elif kind == 6:  # flame
        mount()
        c.rect(2, 7, 8, 8, DARK)
        c.pattern(9, 3, ["..#....", ".##.#..", "######.", "#######", "######.", ".###..."],
                  {"#": ORANGE})
        c.pattern(10, 6, ["###", ".#."], {"#": YELLOW})
    elif kind == 7:  # howitzer
        c.rect(1, 10, 10, 12, GREY)
        c.frame(1, 10, 10, 12, DARK)
        c.line(3, 10, 13, 1, DARK)
        c.line(4, 10, 14, 1, DARK)
        c.line(4, 11, 14, 2, DARK)
        c.line(5, 11, 15, 2, DARK)
    elif kind == 8:  # machine gun
        mount()
        c.rect(2, 6, 6, 9, DARK)
        c.line(6, 7, 15, 7, DARK)
        c.line(6, 8, 13, 8, GREY)
        for x in (3, 5):
            c.set(x, 11, YELLOW)
    elif kind == 9:  # electronic
        c.rect(5, 9, 10, 12, GREY)
        c.line(7, 4, 7, 9, DARK)
        c.pattern(1, 0, ["..#........#..", ".#..#....#..#.", "#..#..##..#..#",
                         ".#..#....#..#.", "..#........#.."], {"#": PURPLE})
    elif kind == 10:  # AA gun
        mount()
        c.line(4, 8, 12, 0, DARK)
        c.line(6, 9, 14, 1, DARK)
        c.pattern(13, 6, ["#.#", ".#.", "#.#"], {"#": LBLUE})
    elif kind == 11:  # slow missile
        c.pattern(0, 4, ["...##......", ".##########", "###########", ".##########", "...##......"],
                  {"#": (210, 210, 170)})
        c.pattern(11, 4, ["##...", "####.", "#####", "####.", "##..."], {"#": DGREEN})
        c.line(2, 12, 13, 12, DARK)
        c.line(3, 10, 3, 12, DARK)
        c.line(12, 10, 12, 12, DARK)
    elif kind == 12:  # slow rocket
        c.rect(1, 4, 11, 6, (190, 170, 130))
        c.rect(1, 8, 11, 10, (190, 170, 130))
        c.pattern(12, 4, ["##.", "###", "##."], {"#": DGREEN})
        c.pattern(12, 8, ["##.", "###", "##."], {"#": DGREEN})
    elif kind == 13:  # orbital strike
        c.pattern(9, 0, ["#.###.#", "#######", "#.###.#"], {"#": STEEL})
        c.line(11, 3, 5, 11, RED)
        c.line(12, 3, 6, 11, YELLOW)
        c.disc(5, 11, 2, ORANGE)
    elif kind == 14:  # bomb
        c.disc(7, 7.5, 4, DARK)
        c.rect(11, 6, 14, 9, DARK)
        c.line(14, 5, 14, 10, DARK)
        c.set(5, 5, GREY)
    elif kind == 15:  # command
        c.rect(5, 9, 10, 12, GREY)
        c.line(7, 3, 7, 9, DARK)
        c.pattern(3, 0, ["...##...", "########", ".######.", "..#..#.."], {"#": YELLOW})
    elif kind == 16:  # EMP
        c.ring(7.5, 6.5, 6, LBLUE)
        c.ring(7.5, 6.5, 3.5, LBLUE)
        c.pattern(6, 3, ["..#", ".#.", "###", ".#.", "#.."], {"#": YELLOW})


def component_icon(i):
    c = icon()
    if i == 0:
        spare_icon(c)
        c.disc(7.5, 6.5, 2, GREY)
    elif 1 <= i <= 4:
        tank_hull(c, i - 1)
    elif i == 5:
        person(c, 2, (90, 110, 60))
        person(c, 7, (90, 110, 60))
        person(c, 11, (90, 110, 60))
    elif i == 6:
        small_tank(c)
    elif i == 7:
        robot(c, STEEL)
    elif i == 8:
        robot(c, STEEL, badge="wrench")
    elif i == 9:
        robot(c, STEEL, badge="cross")
    elif i == 10:
        robot(c, (110, 120, 150), big=True)
    elif i == 11:
        c.pattern(0, 2, ["################", ".......##.......", "..###########...",
                         ".#############..", "################", ".##############.",
                         "..#.........#..."], {"#": (100, 110, 130)})
        c.rect(3, 5, 5, 6, LBLUE)
    elif 12 <= i <= 31:
        structure_icon(c, i - 12)
    elif 32 <= i <= 51:
        function_icon(c, i - 31)
    elif 52 <= i <= 60:
        propulsion_icon(c, i - 52)
    elif 61 <= i <= 66:
        sensor_icon(c, i - 61)
    elif 67 <= i <= 68:
        ecm_icon(c, i == 68)
    elif i == 69:
        hourglass(c)
    elif 70 <= i <= 78:
        feature_icon(c, i - 70)
    elif i == 79:
        ignored_mark(c)
    elif 80 <= i <= 81:
        repair_icon(c, i == 81)
    elif i == 82:
        construct_icon(c)
    elif 84 <= i <= 86:
        research_icon(c, i - 83)
    elif i == 87:
        warhead_icon(c)
    elif i == 88:
        terrain_icon(c)
    elif i == 89:
        commander_icon(c)
    elif i == 90:
        functions_editor_icon(c)
    elif i == 102:
        message_icon(c)
    elif 103 <= i <= 119:
        weapon_icon(c, i - 103)
    else:
        spare_icon(c)
    return c


# --- Status icons ---------------------------------------------------------------------------

def status_icon(code):
    c = Canvas(16, 16, CLEAR)
    if code == 1:  # success
        c.disc(7.5, 7.5, 7, GREEN)
        c.pattern(3, 4, [".........#", "........##", "#......##.", "##....##..", ".##..##...",
                         "..####....", "...##....."], {"#": WHITE})
    elif code == 2:  # question
        c.disc(7.5, 7.5, 7, BLUE)
        c.pattern(5, 3, [".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......",
                         "..##..", "..##.."], {"#": WHITE})
    elif code == 3:  # information
        c.disc(7.5, 7.5, 7, BLUE)
        c.pattern(6, 3, [".##.", ".##.", "....", "###.", ".##.", ".##.", ".##.", ".##.",
                         "####"], {"#": WHITE})
    elif code == 4:  # warning
        for y in range(1, 15):
            half = (y - 1) * 7 // 13
            c.rect(7 - half, y, 8 + half, y, YELLOW)
        c.line(7, 15, 7, 15, YELLOW)
        c.rect(7, 5, 8, 10, BLACK)
        c.rect(7, 12, 8, 13, BLACK)
    elif code == 5:  # error
        c.disc(7.5, 7.5, 7, RED)
        for d in range(-3, 4):
            c.rect(7 + d, 7 + d, 8 + d, 8 + d, WHITE)
            c.rect(7 + d, 7 - d, 8 + d, 8 - d, WHITE)
    return c


def logo():
    c = Canvas(64, 64, CLEAR)
    c.disc(31.5, 31.5, 30, (40, 60, 90))
    c.ring(31.5, 31.5, 30, (20, 30, 50))
    # gear teeth
    for angle in range(0, 360, 45):
        import math
        a = math.radians(angle)
        x, y = 31.5 + 21 * math.cos(a), 31.5 + 21 * math.sin(a)
        c.disc(x, y, 4, (200, 170, 80))
    c.disc(31.5, 31.5, 19, (200, 170, 80))
    c.disc(31.5, 31.5, 13, (40, 60, 90))
    # a spanner across the gear
    for t in range(0, 40):
        x, y = 14 + t, 50 - t
        c.disc(x, y, 2.5, (220, 225, 230))
    c.disc(52, 12, 6, (220, 225, 230))
    c.disc(55, 9, 3, (40, 60, 90))
    # "TB" in the middle
    c.pattern(23, 26, ["#####.####.", "..#...#...#", "..#...####.", "..#...#...#", "..#...####."],
              {"#": WHITE})
    c.pattern(23, 27, ["#####.####."], {"#": WHITE})
    return c


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "app", "icons")
    os.makedirs(out, exist_ok=True)

    strip = Canvas(10 * 17 + 1, 12 * 15 + 1, KEY)
    for i in range(120):
        strip.blit(component_icon(i), (i % 10) * 17 + 1, (i // 10) * 15 + 1)
    write_png(os.path.join(out, "components.png"), strip.w, strip.h, strip.px)

    status = Canvas(3 * 17 + 1, 2 * 17 + 1, CLEAR)
    for i in range(5):
        status.blit(status_icon(i + 1), (i % 3) * 17 + 1, (i // 3) * 17 + 1)
    write_png(os.path.join(out, "status.png"), status.w, status.h, status.px)

    picture = logo()
    write_png(os.path.join(out, "logo.png"), picture.w, picture.h, picture.px)


if __name__ == "__main__":
    main()
