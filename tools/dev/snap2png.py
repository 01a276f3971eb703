#!/usr/bin/python3
"""Renders snapshots of the script console (VLM_SCREEN files) as PNG pictures,
in the PC's sixteen colours, so a screen's colours can be looked at.

usage: snap2png.py SNAPFILE OUTPREFIX [N ...]   (default: every snapshot)
"""
import sys
from PIL import Image, ImageDraw, ImageFont

PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"


def snapshots(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("--- snap "):
            yield lines[i], lines[i + 1:i + 26], lines[i + 26:i + 51]
            i += 51
        else:
            i += 1


def render(text, attrs, out):
    font = ImageFont.truetype(FONT, 16)
    cw, ch = 10, 20
    img = Image.new("RGB", (80 * cw, 25 * ch))
    d = ImageDraw.Draw(img)
    for r in range(25):
        for c in range(80):
            a = int(attrs[r][2 * c:2 * c + 2], 16)
            bg, fg = PALETTE[(a >> 4) & 7], PALETTE[a & 15]
            x, y = c * cw, r * ch
            d.rectangle([x, y, x + cw - 1, y + ch - 1], fill=bg)
            glyph = text[r][c] if c < len(text[r]) else " "
            if glyph != " ":
                d.text((x, y + 1), glyph, font=font, fill=fg)
    img.save(out)


def main():
    path, prefix = sys.argv[1], sys.argv[2]
    wanted = {int(n) for n in sys.argv[3:]}
    for k, (head, text, attrs) in enumerate(snapshots(path), 1):
        if wanted and k not in wanted:
            continue
        out = "%s-%d.png" % (prefix, k)
        render(text, attrs, out)
        print(out, head)


if __name__ == "__main__":
    main()
