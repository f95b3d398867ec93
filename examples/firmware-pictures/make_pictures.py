#!/usr/bin/python3
"""Draws the example's pictures into pictures/ (Pillow, Debian's python3-pil).

Each has pixels that show_pictures.c checks after the build converted it:

  logo.png         24 x 16, RGBA: red, green, blue and white quarters, the
                   bottom-right pixel fully transparent
  arrow.gif        12 x 20, a yellow arrow on a transparent ground
  photo.jpg        64 x 48, grey on the left, orange on the right (converted
                   at half size, as "splash")
  status-icon.ico  16 x 16, a green disc on a transparent ground
  tiles.bmp        8 x 8, 24-bit, black and white tiles of 2 x 2 pixels
                   (converted at twice the size)
"""
import os

from PIL import Image, ImageDraw

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
os.makedirs(here, exist_ok=True)

logo = Image.new("RGBA", (24, 16))
for y in range(16):
    for x in range(24):
        top, left = y < 8, x < 12
        colour = (255, 0, 0) if top and left else (0, 255, 0) if top else (0, 0, 255) if left else (255, 255, 255)
        logo.putpixel((x, y), colour + (255,))
logo.putpixel((23, 15), (255, 255, 255, 0))
logo.save(os.path.join(here, "logo.png"))

arrow = Image.new("P", (12, 20), 0)
arrow.putpalette([0, 0, 0, 255, 255, 0] + [0, 0, 0] * 254)
draw = ImageDraw.Draw(arrow)
draw.polygon([(6, 1), (11, 7), (8, 7), (8, 18), (4, 18), (4, 7), (1, 7)], fill=1)
arrow.save(os.path.join(here, "arrow.gif"), transparency=0)

photo = Image.new("RGB", (64, 48), (128, 128, 128))
ImageDraw.Draw(photo).rectangle([32, 0, 63, 47], fill=(255, 140, 0))
photo.save(os.path.join(here, "photo.jpg"), quality=90)

icon = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
ImageDraw.Draw(icon).ellipse([2, 2, 13, 13], fill=(0, 200, 0, 255))
icon.save(os.path.join(here, "status-icon.ico"), sizes=[(16, 16)])

tiles = Image.new("RGB", (8, 8))
for y in range(8):
    for x in range(8):
        tiles.putpixel((x, y), (255, 255, 255) if (x // 2 + y // 2) % 2 else (0, 0, 0))
tiles.save(os.path.join(here, "tiles.bmp"))
