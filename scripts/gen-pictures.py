#!/usr/bin/env python3
"""Draws the start-up pictures (English and Chinese, 450 x 303 colour JPEG), the program
icon and the small tool bar and menu pictures into resources/, with ImageMagick's convert.
Run from the repository root; the results are committed, so this runs only when they change."""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "pictures")
LATIN = "DejaVu-Sans-Bold"
LATIN_REGULAR = "DejaVu-Sans"
CJK = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"

# The hand-held radio on the left of the start-up picture, with its radio waves.
RADIO = [
    "-fill", "#1d1f24", "-draw", "roundrectangle 92,40 104,96 3,3",            # antenna
    "-fill", "#2a2d33", "-draw", "roundrectangle 62,84 80,100 3,3",            # knob
    "-fill", "#30343b", "-draw", "roundrectangle 50,92 140,272 14,14",         # body
    "-fill", "#454a53", "-draw", "roundrectangle 56,98 134,266 10,10",
    "-fill", "#9fd39a", "-draw", "roundrectangle 64,112 126,140 3,3",          # display
    "-fill", "#1e3a1c", "-font", LATIN, "-pointsize", "11", "-draw", "text 69,131 '460.125'",
    "-fill", "#2a2d33", "-draw", "roundrectangle 64,152 126,196 4,4",          # speaker
    "-stroke", "#5a606a", "-strokewidth", "2",
    "-draw", "line 70,160 120,160", "-draw", "line 70,168 120,168", "-draw", "line 70,176 120,176",
    "-draw", "line 70,184 120,184", "-stroke", "none",
    "-fill", "#c8ccd2",
    "-draw", "roundrectangle 66,206 82,218 2,2", "-draw", "roundrectangle 87,206 103,218 2,2",
    "-draw", "roundrectangle 108,206 124,218 2,2", "-draw", "roundrectangle 66,224 82,236 2,2",
    "-draw", "roundrectangle 87,224 103,236 2,2", "-draw", "roundrectangle 108,224 124,236 2,2",
    "-draw", "roundrectangle 66,242 82,254 2,2", "-draw", "roundrectangle 87,242 103,254 2,2",
    "-draw", "roundrectangle 108,242 124,254 2,2",
    "-fill", "#c0392b", "-draw", "roundrectangle 42,130 50,180 2,2",            # PTT key
    "-fill", "#bcd7f5", "-stroke", "none",  # radio waves as ring segments
    "-draw", "path 'M 110,28 A 17,17 0 0,1 110,52 L 108,50 A 14,14 0 0,0 108,30 Z'",
    "-draw", "path 'M 117,21 A 27,27 0 0,1 117,59 L 115,57 A 24,24 0 0,0 115,23 Z'",
    "-draw", "path 'M 124,14 A 37,37 0 0,1 124,66 L 122,64 A 34,34 0 0,0 122,16 Z'",
]


def text(font, size, colour, x, y, words):
    return ["-font", font, "-pointsize", str(size), "-fill", colour, "-draw", f"text {x},{y} '{words}'"]


def startup(name, lines):
    args = ["convert", "-size", "450x303", "gradient:#0b2a5b-#3a78c2",
            "-fill", "#ffffff22", "-draw", "polygon 0,303 450,200 450,303",
            "-fill", "#f0b429", "-draw", "rectangle 0,286 450,291"] + RADIO
    for line in lines:
        args += text(*line)
    args += ["-quality", "92", "-sampling-factor", "1x1", "-strip", os.path.join(OUT, name)]
    subprocess.run(args, check=True)


def icon():
    # 32 x 32 in 16 colours: the radio in front of a blue disc.
    png = os.path.join(OUT, "Quendrilax.png")
    subprocess.run(["convert", "-size", "32x32", "xc:none",
                    "-fill", "#1f5fa8", "-draw", "circle 16,16 16,1",
                    "-fill", "#111111", "-draw", "rectangle 18,2 20,10",
                    "-fill", "#333333", "-draw", "roundrectangle 10,9 22,30 2,2",
                    "-fill", "#7fd37a", "-draw", "rectangle 12,12 20,16",
                    "-fill", "#c0c0c0", "-draw", "rectangle 12,19 20,27",
                    "-fill", "#ffcc00", "-draw", "rectangle 7,15 9,20",
                    "-colors", "16", "-strip", png], check=True)
    subprocess.run(["convert", png, "-colors", "16", os.path.join(OUT, "Quendrilax.ico")], check=True)


# The tool bar images (16 x 16, in ImageList1 order) and the menu item pictures.
GLYPHS = {
    "new": ["-fill", "#ffffff", "-stroke", "#404040", "-draw", "polygon 3,1 10,1 13,4 13,15 3,15",
            "-fill", "#d0d0d0", "-draw", "polygon 10,1 10,4 13,4"],
    "save": ["-fill", "#2c4f9e", "-stroke", "#1a2f5e", "-draw", "rectangle 1,1 14,14",
             "-fill", "#ffffff", "-stroke", "none", "-draw", "rectangle 4,2 11,7",
             "-fill", "#909090", "-draw", "rectangle 4,10 11,14"],
    "open": ["-fill", "#e8b838", "-stroke", "#8a6410", "-draw", "polygon 1,4 6,4 7,6 14,6 14,14 1,14",
             "-fill", "#f6d36b", "-draw", "polygon 3,8 15,8 13,14 1,14"],
    "read": ["-fill", "#333333", "-draw", "roundrectangle 1,3 7,15 1,1", "-fill", "#111111",
             "-draw", "rectangle 5,0 6,3", "-fill", "#1e8c2e", "-draw", "polygon 9,7 12,7 12,4 15,9 12,14 12,11 9,11"],
    "write": ["-fill", "#333333", "-draw", "roundrectangle 9,3 15,15 1,1", "-fill", "#111111",
              "-draw", "rectangle 13,0 14,3", "-fill", "#c0392b", "-draw", "polygon 1,7 4,7 4,4 8,9 4,14 4,11 1,11"],
    "exit": ["-fill", "#8a8a8a", "-stroke", "#404040", "-draw", "rectangle 2,1 9,15",
             "-fill", "#c0392b", "-stroke", "none", "-draw", "polygon 7,7 11,7 11,4 15,8 11,12 11,9 7,9"],
    "test": ["-fill", "#ffffff", "-stroke", "#404040", "-draw", "rectangle 1,1 14,14", "-stroke", "#1e8c2e",
             "-strokewidth", "2", "-fill", "none", "-draw", "polyline 3,8 6,11 12,4"],
}
TOOLBAR = ["new", "save", "open", "read", "write", "exit", "test"]
# Menu item pictures: size and colours (0: true colour).
MENU = {"new": (21, 20, 16), "open": (16, 15, 256), "save": (20, 20, 16), "exit": (16, 15, 16),
        "read": (100, 100, 0), "write": (100, 100, 0)}


def glyph(name, size, target, colours=0):
    # The PNG encoder would pick its own colour type (a palette for a true colour picture of
    # few colours, a broken grey palette for some): each picture says its own.
    # A palette picture is the 16 x 16 drawing enlarged pixel by pixel; a true colour one is
    # drawn at its own size, smooth.
    w, h = size
    if colours:
        depth = "4" if colours <= 16 else "8"
        args = ["-size", "16x16", "xc:none"] + GLYPHS[name] + ["-filter", "point", "-resize", f"{w}x{h}!",
                                                               "-colors", str(colours), "-define", f"png:bit-depth={depth}"]
        target = "PNG8:" + target
    else:
        args = ["-size", f"{w}x{h}", "xc:none", "-affine", f"{w / 16},0,0,{h / 16},0,0"] + GLYPHS[name]
        target = "PNG32:" + target
    subprocess.run(["convert"] + args + ["-strip", target], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    startup("StartEnglish.jpg", [
        (LATIN, 54, "#ffffff", 170, 104, "ZEMRO"),
        (LATIN, 12, "#e8f1fb", 173, 134, "RADIO PROGRAMMING SOFTWARE"),
        (LATIN_REGULAR, 13, "#cfe0f4", 172, 168, "FOR RQ-7391S / 8391S / 8397S"),
        (LATIN_REGULAR, 13, "#cfe0f4", 172, 190, "UHF HAND-HELD RADIOS"),
        (LATIN, 14, "#f0b429", 172, 226, "VERSION 1.2"),
        (LATIN_REGULAR, 10, "#dbe7f5", 172, 272, "Copyright (C) 2003 Morvane. All rights reserved."),
    ])
    startup("StartChinese.jpg", [
        (LATIN, 54, "#ffffff", 170, 104, "ZEMRO"),
        (CJK, 22, "#e8f1fb", 172, 138, "通信机编程软件"),
        (CJK, 14, "#cfe0f4", 172, 172, "适用于RQ-7391S/8391S/8397S"),
        (CJK, 14, "#cfe0f4", 172, 194, "系列UHF手持对讲机"),
        (CJK, 15, "#f0b429", 172, 228, "版本 1.2"),
        (CJK, 11, "#dbe7f5", 172, 272, "版权所有 (C) 2003 Morvane 公司"),
    ])
    icon()
    # The image list's strip: the seven tool bar images of 16 x 16 side by side.
    singles = []
    for name in TOOLBAR:
        single = os.path.join(OUT, f"tool-{name}.png")
        glyph(name, (16, 16), single)
        singles.append(single)
    subprocess.run(["convert"] + singles + ["+append", "+repage", "-strip", os.path.join(OUT, "toolbar-strip.png")], check=True)
    for single in singles:
        os.remove(single)
    for name, (w, h, colours) in MENU.items():
        glyph(name, (w, h), os.path.join(OUT, f"menu-{name}.png"), colours)
    return 0


if __name__ == "__main__":
    sys.exit(main())
