#!/usr/bin/env python3
"""Draws the artwork of the sample distribution into sample/config/.

Writes:
  main1.png        launcher picture (640 x 400, soft alpha border, see-through
                   bottom-left corner)
  style.png        sprite sheet of the game window and the GS window
  logo.png         logo shown in the game window's title band
  N_n.png, N_d.png normal and pressed faces of launcher link buttons 1 to 4

Only the standard library is used, and the output is the same bytes on every
run. After drawing, the script checks config/cg.txt against the sprite layout
below (sprite numbers, rectangles, button rows, field widths) and exits with
status 1 when something does not fit.

    python3 sample/draw_artwork.py
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "config")

# The launcher's control window uses this colour as its colour key: a button
# pixel of exactly this colour would be see-through, so faces never use it.
COLOR_KEY = (0, 255, 0)


# --------------------------------------------------------------------------
# PNG writer
# --------------------------------------------------------------------------

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, rgba):
    """8-bit RGBA, no interlace, filter 0 on every row, no time stamp."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# Canvas
# --------------------------------------------------------------------------

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    """Colour a moved towards colour b by t (0..1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(color, t):
    """t > 0 lightens towards white, t < 0 darkens towards black."""
    return mix(color, (255, 255, 255), t) if t >= 0 else mix(color, (0, 0, 0), -t)


def round_box_distance(px, py, x, y, w, h, radii):
    """Signed distance from (px, py) to a box with rounded corners.

    radii = (top-left, top-right, bottom-right, bottom-left). Negative inside.
    """
    cx, cy = x + w / 2.0, y + h / 2.0
    dx, dy = px - cx, py - cy
    if dx < 0:
        r = radii[0] if dy < 0 else radii[3]
    else:
        r = radii[1] if dy < 0 else radii[2]
    qx = abs(dx) - (w / 2.0 - r)
    qy = abs(dy) - (h / 2.0 - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - r


def segment_distance(px, py, x0, y0, x1, y1):
    vx, vy = x1 - x0, y1 - y0
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else clamp01(((px - x0) * vx + (py - y0) * vy) / length2)
    return math.hypot(px - (x0 + t * vx), py - (y0 + t * vy))


class Canvas:
    """An RGBA picture with straight (not premultiplied) alpha."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(fill) * (width * height))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])

    def put(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(color if len(color) == 4 else (*color, 255))

    def blend(self, x, y, color, cover):
        """Lays an opaque colour over the pixel with the given coverage."""
        if cover <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        if cover >= 1.0:
            self.put(x, y, color)
            return
        r, g, b, a = self.get(x, y)
        da = a / 255.0
        out_a = cover + da * (1.0 - cover)
        rgb = [(color[i] * cover + (r, g, b)[i] * da * (1.0 - cover)) / out_a for i in range(3)]
        self.put(x, y, (*(int(round(c)) for c in rgb), int(round(out_a * 255))))

    def fill_rect(self, x, y, w, h, color):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, color)

    def gradient_rect(self, x, y, w, h, top, bottom):
        for yy in range(y, y + h):
            row = mix(top, bottom, (yy - y) / max(h - 1, 1))
            for xx in range(x, x + w):
                self.put(xx, yy, row)

    def frame_rect(self, x, y, w, h, color, thickness=1):
        self.fill_rect(x, y, w, thickness, color)
        self.fill_rect(x, y + h - thickness, w, thickness, color)
        self.fill_rect(x, y, thickness, h, color)
        self.fill_rect(x + w - thickness, y, thickness, h, color)

    def round_rect(self, x, y, w, h, radius, top, bottom=None):
        """Anti-aliased box with rounded corners, vertical gradient top..bottom."""
        bottom = bottom or top
        radii = radius if isinstance(radius, tuple) else (radius,) * 4
        for yy in range(int(y) - 1, int(math.ceil(y + h)) + 1):
            color = mix(top, bottom, clamp01((yy + 0.5 - y) / max(h, 1)))
            for xx in range(int(x) - 1, int(math.ceil(x + w)) + 1):
                d = round_box_distance(xx + 0.5, yy + 0.5, x, y, w, h, radii)
                self.blend(xx, yy, color, clamp01(0.5 - d))

    def circle(self, cx, cy, radius, color):
        self.round_rect(cx - radius, cy - radius, 2 * radius, 2 * radius, radius, color)

    def line(self, x0, y0, x1, y1, width, color):
        """Anti-aliased thick segment with round ends."""
        half = width / 2.0
        for yy in range(int(min(y0, y1) - half) - 1, int(max(y0, y1) + half) + 2):
            for xx in range(int(min(x0, x1) - half) - 1, int(max(x0, x1) + half) + 2):
                d = segment_distance(xx + 0.5, yy + 0.5, x0, y0, x1, y1) - half
                self.blend(xx, yy, color, clamp01(0.5 - d))

    def text(self, x, y, s, color, scale=1, shadow=None):
        """Blocky 5 x 7 capitals; one glyph cell is 6 x 7 blocks."""
        if shadow:
            self.text(x + scale, y + scale, s, shadow, scale)
        for n, ch in enumerate(s):
            rows = FONT[ch]
            for gy, row in enumerate(rows):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.fill_rect(x + (n * 6 + gx) * scale, y + gy * scale, scale, scale, color)

    def set_alpha(self, alpha_at):
        """Replaces the alpha of every pixel by alpha_at(x, y) in 0..255."""
        for y in range(self.height):
            for x in range(self.width):
                self.pixels[(y * self.width + x) * 4 + 3] = alpha_at(x, y)

    def save(self, name):
        path = os.path.join(OUT_DIR, name)
        with open(path, "wb") as f:
            f.write(encode_png(self.width, self.height, self.pixels))
        return path


def text_width(s, scale):
    return (len(s) * 6 - 1) * scale


FONT = {
    " ": ["     "] * 7,
    ".": ["     "] * 6 + ["  #  "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
}


# --------------------------------------------------------------------------
# Palette
# --------------------------------------------------------------------------

GOLD = (226, 184, 96)
GOLD_DARK = (150, 112, 52)
CREAM = (240, 226, 196)
INK = (24, 18, 14)

# Title band colour; button faces sit on it, so their corners use it too.
BAND = (48, 34, 26)

# Each frame piece has its own solid colour, so a screenshot tells which
# piece was drawn where.
EDGE_COLORS = {
    "top-left": (150, 84, 40),
    "top": BAND,
    "top-right": (40, 84, 150),
    "left": (70, 120, 60),
    "right": (120, 60, 110),
    "bottom-left": (190, 160, 50),
    "bottom": (40, 130, 140),
    "bottom-right": (170, 50, 45),
}

# Page placeholder colour of the launcher; the page panel is painted in it.
PAGE_PLACEHOLDER = (38, 31, 25)


# --------------------------------------------------------------------------
# Sprite sheet layout (style.png). Numbers are the gamePic section numbers.
# --------------------------------------------------------------------------

SHEET_W, SHEET_H = 192, 200

SMALL_W, SMALL_H = 28, 26      # window buttons, three rows each
WIDE_H = 22                    # captioned buttons, three rows each
ROW_GAP = 3                    # the sprite's `interval`
ROWS = 3                       # normal, pressed, hover - from top to bottom

# number: (x, y, width, height, interval, count, what)
SPRITES = {
    1: (0, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "minimise button"),
    2: (28, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "maximise button"),
    3: (56, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "restore button"),
    4: (84, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "close button (game window and GS window)"),
    5: (112, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "boss-key button"),
    6: (140, 35, SMALL_W, SMALL_H, ROW_GAP, ROWS, "settings button"),
    7: (0, 125, 64, WIDE_H, ROW_GAP, ROWS, "link button face"),
    8: (68, 125, 64, WIDE_H, ROW_GAP, ROWS, "highlighted link button face"),
    9: (136, 125, 48, WIDE_H, ROW_GAP, ROWS, "GS button face"),
    10: (0, 0, 6, 27, 0, 1, "frame: top-left corner"),
    11: (8, 0, 4, 27, 0, 1, "frame: title band"),
    12: (14, 0, 6, 27, 0, 1, "frame: top-right corner"),
    13: (22, 0, 3, 2, 0, 1, "frame: left edge"),
    14: (27, 0, 3, 2, 0, 1, "frame: right edge"),
    15: (32, 0, 4, 5, 0, 1, "frame: bottom-left corner"),
    16: (38, 0, 2, 3, 0, 1, "frame: bottom edge"),
    17: (42, 0, 4, 5, 0, 1, "frame: bottom-right corner"),
}

# edgeImage1..8 in frame-piece order: top-left, top, top-right, left, right,
# bottom-left, bottom, bottom-right.
EDGE_PIECES = ["top-left", "top", "top-right", "left", "right",
               "bottom-left", "bottom", "bottom-right"]
EDGE_IMAGES = [10, 11, 12, 13, 14, 15, 16, 17]

# The GS window cuts its close button from fixed places of the sheet:
# normal, pressed, hover, each 28 x 26. Sprite 4 has exactly these rows.
GS_CLOSE_FACES = [(84, 35), (84, 64), (84, 93)]

SMALL_BUTTON_COLORS = {
    1: (70, 86, 120),    # minimise
    2: (52, 110, 112),   # maximise
    3: (104, 110, 52),   # restore
    4: (150, 44, 40),    # close
    5: (100, 62, 128),   # boss key
    6: (84, 92, 100),    # settings
}
WIDE_BUTTON_COLORS = {
    7: (66, 90, 134),
    8: (176, 124, 40),
    9: (44, 118, 86),
}

# Launcher layout, in picture coordinates; cg.txt's link sections use it.
LAUNCHER_W, LAUNCHER_H = 640, 400
LAUNCHER_BUTTONS = {      # link number: (x, y, width, height)
    1: (472, 92, 132, 40),
    2: (472, 142, 132, 40),
    3: (566, 14, 26, 26),
    4: (598, 14, 26, 26),
}
LAUNCHER_PAGE = (40, 70, 400, 290)   # link 5, the page area
LAUNCHER_RADII = (14, 14, 14, 90)    # the bottom-left corner is cut away
LAUNCHER_FEATHER = 8.0               # alpha ramps over this many pixels

LOGO_SIZE = 24


# --------------------------------------------------------------------------
# Button glyphs (drawn in a 28 x 26 cell, origin at the cell's top-left)
# --------------------------------------------------------------------------

def glyph_minimise(c, x, y, color, face):
    c.line(x + 9, y + 17, x + 19, y + 17, 2.4, color)


def glyph_maximise(c, x, y, color, face):
    c.frame_rect(x + 9, y + 8, 10, 10, color, 2)


def glyph_restore(c, x, y, color, face):
    c.frame_rect(x + 12, y + 7, 8, 8, color, 1)
    c.fill_rect(x + 8, y + 11, 8, 8, face)      # the front window hides the back one
    c.frame_rect(x + 8, y + 11, 8, 8, color, 2)


def glyph_close(c, x, y, color, face):
    c.line(x + 9.5, y + 8.5, x + 18.5, y + 17.5, 2.4, color)
    c.line(x + 18.5, y + 8.5, x + 9.5, y + 17.5, 2.4, color)


def glyph_boss_key(c, x, y, color, face):
    # an arrow going down into the tray
    c.line(x + 14, y + 6, x + 14, y + 15, 2.2, color)
    c.line(x + 10, y + 11.5, x + 14, y + 15.5, 2.2, color)
    c.line(x + 18, y + 11.5, x + 14, y + 15.5, 2.2, color)
    c.line(x + 8, y + 19, x + 20, y + 19, 2.0, color)


def glyph_settings(c, x, y, color, face):
    # a small gear
    cx, cy = x + 14, y + 13
    for k in range(8):
        a = k * math.pi / 4
        c.line(cx + 3 * math.cos(a), cy + 3 * math.sin(a),
               cx + 7 * math.cos(a), cy + 7 * math.sin(a), 2.6, color)
    c.circle(cx, cy, 5.2, color)
    c.circle(cx, cy, 2.2, face)


GLYPHS = {1: glyph_minimise, 2: glyph_maximise, 3: glyph_restore,
          4: glyph_close, 5: glyph_boss_key, 6: glyph_settings}

# Row 0 normal, row 1 pressed (darker, content moved by one pixel),
# row 2 hover (lighter).
ROW_SHADES = [0.0, -0.35, 0.25]
ROW_OFFSETS = [0, 1, 0]


# --------------------------------------------------------------------------
# Pictures
# --------------------------------------------------------------------------

def draw_style():
    sheet = Canvas(SHEET_W, SHEET_H)

    for piece, number in zip(EDGE_PIECES, EDGE_IMAGES):
        x, y, w, h = SPRITES[number][:4]
        sheet.fill_rect(x, y, w, h, EDGE_COLORS[piece])

    for number, base in SMALL_BUTTON_COLORS.items():
        x, y, w, h, gap = SPRITES[number][:5]
        for row in range(ROWS):
            top = y + row * (h + gap)
            face = shade(base, ROW_SHADES[row])
            off = ROW_OFFSETS[row]
            sheet.fill_rect(x, top, w, h, BAND)
            sheet.round_rect(x + 2, top + 2, w - 4, h - 4, 4, shade(face, 0.15), shade(face, -0.15))
            glyph_color = CREAM if row != 2 else (255, 248, 232)
            GLYPHS[number](sheet, x + off, top + off, glyph_color, face)

    for number, base in WIDE_BUTTON_COLORS.items():
        x, y, w, h, gap = SPRITES[number][:5]
        for row in range(ROWS):
            top = y + row * (h + gap)
            face = shade(base, ROW_SHADES[row])
            sheet.fill_rect(x, top, w, h, BAND)
            sheet.round_rect(x, top, w, h, 6, shade(face, -0.45))            # rim
            sheet.round_rect(x + 1, top + 1, w - 2, h - 2, 5, shade(face, 0.2), shade(face, -0.2))
            if row != 1:
                sheet.line(x + 6, top + 2.5, x + w - 6, top + 2.5, 1.0, shade(face, 0.45))

    # The GS window relies on these exact places for its close button.
    for (fx, fy), row in zip(GS_CLOSE_FACES, range(ROWS)):
        x, y, w, h, gap = SPRITES[4][:5]
        assert (fx, fy) == (x, y + row * (h + gap)) and (w, h) == (28, 26)

    sheet.save("style.png")


def draw_logo():
    logo = Canvas(LOGO_SIZE, LOGO_SIZE, (*BAND, 255))
    c = LOGO_SIZE / 2.0
    logo.circle(c, c, 11.5, GOLD_DARK)
    logo.circle(c, c, 10.0, GOLD)
    for (x0, y0, x1, y1) in [(c, 4, 20, c), (20, c, c, 20), (c, 20, 4, c), (4, c, c, 4)]:
        logo.line(x0, y0, x1, y1, 2.0, INK)
    logo.circle(c, c, 3.0, (170, 50, 45))
    logo.save("logo.png")


def draw_main():
    pic = Canvas(LAUNCHER_W, LAUNCHER_H)
    pic.gradient_rect(0, 0, LAUNCHER_W, LAUNCHER_H, (44, 36, 58), (20, 16, 22))

    # header with the name plate
    pic.gradient_rect(0, 0, LAUNCHER_W, 56, (70, 52, 74), (40, 30, 46))
    pic.fill_rect(10, 56, LAUNCHER_W - 20, 2, GOLD_DARK)
    pic.text(40, 20, "SAMPLE CLIENT", GOLD, 3, shadow=INK)

    # a few fixed "stars" in the header and the body
    seed = 12345
    for _ in range(60):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        sx = 20 + seed % 600
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        sy = 8 + seed % 380
        if not (LAUNCHER_PAGE[0] - 8 <= sx < LAUNCHER_PAGE[0] + LAUNCHER_PAGE[2] + 8 and
                LAUNCHER_PAGE[1] - 8 <= sy < LAUNCHER_PAGE[1] + LAUNCHER_PAGE[3] + 8):
            pic.circle(sx, sy, 1.0 + (seed >> 8) % 2 * 0.5, shade(GOLD, 0.4))

    # recessed panel behind the page area; the page control covers its inside
    px, py, pw, ph = LAUNCHER_PAGE
    pic.round_rect(px - 5, py - 5, pw + 10, ph + 10, 4, GOLD_DARK)
    pic.fill_rect(px - 2, py - 2, pw + 4, ph + 4, INK)
    pic.fill_rect(px, py, pw, ph, PAGE_PLACEHOLDER)

    # right column behind the link buttons, with an emblem below them
    pic.round_rect(460, 76, 156, 284, 8, (58, 46, 62), (34, 27, 36))
    pic.circle(538, 270, 58, GOLD_DARK)
    pic.circle(538, 270, 54, (52, 40, 50))
    pic.circle(538, 270, 40, GOLD_DARK)
    pic.circle(538, 270, 37, (70, 54, 66))
    for a in range(4):
        t = a * math.pi / 2
        pic.line(538 + 32 * math.cos(t), 270 + 32 * math.sin(t),
                 538 + 32 * math.cos(t + math.pi / 2), 270 + 32 * math.sin(t + math.pi / 2), 3, GOLD)
    pic.circle(538, 270, 8, (170, 50, 45))
    pic.text(538 - text_width("V1.0", 2) // 2, 340, "V1.0", GOLD_DARK, 2)

    # slots under the title-bar style buttons at the top right
    for n in (3, 4):
        x, y, w, h = LAUNCHER_BUTTONS[n]
        pic.fill_rect(x - 1, y - 1, w + 2, h + 2, INK)

    # gold line just inside the soft border
    inset = LAUNCHER_FEATHER + 2
    radii = tuple(max(r - inset, 2) for r in LAUNCHER_RADII)
    for y in range(LAUNCHER_H):
        for x in range(LAUNCHER_W):
            d = round_box_distance(x + 0.5, y + 0.5, inset, inset,
                                   LAUNCHER_W - 2 * inset, LAUNCHER_H - 2 * inset, radii)
            if abs(d) < 1.5:
                pic.blend(x, y, GOLD_DARK, clamp01(1.5 - abs(d)))

    # Alpha: 0 outside the outline, ramping up over the feather width,
    # 255 in the body. The bottom-left corner is cut with a large radius, so
    # that corner is fully transparent.
    def alpha_at(x, y):
        d = round_box_distance(x + 0.5, y + 0.5, 0, 0, LAUNCHER_W, LAUNCHER_H, LAUNCHER_RADII)
        return int(round(255 * clamp01(-d / LAUNCHER_FEATHER)))
    pic.set_alpha(alpha_at)
    pic.save("main1.png")


def draw_link_button(number, label, base):
    x, y, w, h = LAUNCHER_BUTTONS[number]
    for suffix, pressed in (("n", False), ("d", True)):
        face = shade(base, -0.3) if pressed else base
        off = 1 if pressed else 0
        img = Canvas(w, h, (*INK, 255))
        img.gradient_rect(1, 1, w - 2, h - 2, shade(face, 0.25), shade(face, -0.25))
        img.frame_rect(0, 0, w, h, shade(face, -0.6))
        img.frame_rect(1, 1, w - 2, h - 2, shade(face, 0.4 if not pressed else -0.1))
        if isinstance(label, str):
            tw = text_width(label, 2)
            img.text((w - tw) // 2 + off, (h - 14) // 2 + off, label, CREAM, 2, shadow=INK)
        else:
            label(img, off)
        check_no_color_key(img, "%d_%s.png" % (number, suffix))
        img.save("%d_%s.png" % (number, suffix))


def launcher_minimise_glyph(img, off):
    img.line(7 + off, 18 + off, 19 + off, 18 + off, 2.6, CREAM)


def launcher_close_glyph(img, off):
    img.line(8 + off, 8 + off, 18 + off, 18 + off, 2.6, CREAM)
    img.line(18 + off, 8 + off, 8 + off, 18 + off, 2.6, CREAM)


def check_no_color_key(img, name):
    for y in range(img.height):
        for x in range(img.width):
            assert img.get(x, y)[:3] != COLOR_KEY, "%s uses the colour key at %d,%d" % (name, x, y)


# --------------------------------------------------------------------------
# Consistency check of cg.txt against the artwork
# --------------------------------------------------------------------------

# Capacities of the text fields (bytes, including the terminator).
GLOBAL_WIDTHS = {
    "gameheader": 64, "title": 128, "from": 64, "initname": 64, "firstUrl": 128,
    "notityTitle": 64, "notifyCloseTitle": 64, "clearFlashTitle": 64,
    "clearFlashMsg": 128, "versionUrl": 128, "exeUrl": 128, "server": 64,
    "version": 64, "closeMsg": 128, "gsurl": 128, "ipEchoUrl": 256,
}
SECTION_WIDTHS = {
    "link": {"url": 256},
    "menu": {"title": 64},
    "gamebutton": {"title": 64, "url": 256, "tips": 64},
}


def read_ini(path):
    """Sections and keys in lower case; last value wins; ';'/'#' comments."""
    sections = {}
    current = sections.setdefault("", {})
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            text = line.strip()
            if not text or text[0] in ";#":
                continue
            if text.startswith("["):
                name = text[1:text.find("]")].strip().lower()
                current = sections.setdefault(name, {})
            elif "=" in text:
                key, value = text.split("=", 1)
                current[key.strip().lower()] = value.strip()
    return sections


def check_config():
    path = os.path.join(OUT_DIR, "cg.txt")
    if not os.path.exists(path):
        return ["cg.txt not found"]
    ini = read_ini(path)
    problems = []
    glob = ini.get("global", {})

    def num(section, key, default=0):
        try:
            return int(ini.get(section, {}).get(key.lower(), default))
        except ValueError:
            return 0

    for key, width in GLOBAL_WIDTHS.items():
        if len(glob.get(key.lower(), "").encode("utf-8")) > width - 1:
            problems.append("[global] %s is longer than %d bytes" % (key, width - 1))
    for family, widths in SECTION_WIDTHS.items():
        for name, keys in ini.items():
            if name.startswith(family) and name[len(family):].isdigit():
                for key, width in widths.items():
                    if len(keys.get(key, "").encode("utf-8")) > width - 1:
                        problems.append("[%s] %s is longer than %d bytes" % (name, key, width - 1))

    pic_count = num("global", "picCount")
    for n in range(1, pic_count + 1):
        section = "gamepic%d" % n
        got = tuple(num(section, k) for k in ("x", "y", "width", "height", "interval", "count"))
        if n not in SPRITES:
            problems.append("[gamePic%d] is not drawn" % n)
        elif got != SPRITES[n][:6]:
            problems.append("[gamePic%d] is %s, the sheet has %s" % (n, got, SPRITES[n][:6]))
    for n in SPRITES:
        if n > pic_count:
            problems.append("sprite %d is drawn but picCount is %d" % (n, pic_count))

    for i in range(1, 9):
        k = num("global", "edgeImage%d" % i, 9)
        if not 1 <= k <= pic_count:
            problems.append("edgeImage%d names no gamePic record" % i)
        elif k != EDGE_IMAGES[i - 1]:
            problems.append("edgeImage%d is %d, the %s piece is sprite %d"
                            % (i, k, EDGE_PIECES[i - 1], EDGE_IMAGES[i - 1]))

    for n in range(1, num("global", "gameButtonCount") + 1):
        k = num("gamebutton%d" % n, "image")
        if not 1 <= k <= pic_count or k not in SPRITES:
            problems.append("[gamebutton%d] image %d names no gamePic record" % (n, k))
            continue
        x, y, w, h, gap = SPRITES[k][:5]
        if x + w > SHEET_W or y + ROWS * h + (ROWS - 1) * gap > SHEET_H:
            problems.append("[gamebutton%d] rows leave the sheet" % n)

    for n in range(1, num("global", "linkCount") + 1):
        section = "link%d" % n
        kind = num(section, "type")
        if kind in (1, 2, 3):
            for suffix in ("n", "d"):
                if not os.path.exists(os.path.join(OUT_DIR, "%d_%s.png" % (n, suffix))):
                    problems.append("%d_%s.png missing for [%s]" % (n, suffix, section))
            want = LAUNCHER_BUTTONS.get(n)
            got = tuple(num(section, k) for k in ("x", "y", "width", "height"))
            if want != got:
                problems.append("[%s] is at %s, the picture leaves room at %s" % (section, got, want))
        elif kind == 4:
            got = tuple(num(section, k) for k in ("x", "y", "width", "height"))
            if got != LAUNCHER_PAGE:
                problems.append("[%s] page area %s, the picture's panel is %s" % (section, got, LAUNCHER_PAGE))
    return problems


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    draw_style()
    draw_logo()
    draw_main()
    draw_link_button(1, "NEWS", (70, 96, 140))
    draw_link_button(2, "FORUM", (150, 104, 40))
    draw_link_button(3, launcher_minimise_glyph, (84, 70, 96))
    draw_link_button(4, launcher_close_glyph, (150, 44, 40))
    problems = check_config()
    for p in problems:
        print("cg.txt: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
