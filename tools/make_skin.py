#!/usr/bin/env python3
"""Draws the default skin's artwork and writes it as GIF files.

    python3 tools/make_skin.py                 writes resources/skin/
    python3 tools/make_skin.py --out DIR       writes DIR instead
    python3 tools/make_skin.py --check         fails unless resources/skin/ holds exactly what
                                               this tool draws, byte for byte
    python3 tools/make_skin.py --preview DIR   also writes DIR/skin-preview.png (a framed window
                                               with every control, at 1x and 2x) and
                                               DIR/skin-icons.png (every icon at 1x and 4x)

The colours live in tools/skinart/palette.py, the shapes in tools/skinart/canvas.py,
the parts in parts.py and the icons in icons.py. Standard library only; the
output depends on nothing but these files, so a rerun gives the same bytes.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinart import gif, icons, parts  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "resources", "skin")


def colour_table(frames, matte):
    """One table for all frames: the transparent entry first (in the colour the
    part expects behind it) when any pixel is transparent, then the colours in
    the order they first appear. Returns (colours, transparent index or None,
    index of each colour)."""
    seen = {}
    transparent = False
    for frame in frames:
        for row in frame:
            for c in row:
                if c is None:
                    transparent = True
                elif c not in seen:
                    seen[c] = len(seen)
    assert len(seen) + transparent <= 256, "%d colours do not fit one GIF table" % len(seen)
    colours = ([matte] if transparent else []) + list(seen)
    index = {c: i + transparent for c, i in seen.items()}
    return colours, (0 if transparent else None), index


def encode(frames, matte, delays=None):
    width, height = len(frames[0][0]), len(frames[0])
    colours, transparent, index = colour_table(frames, matte)
    indexed = [[[transparent if c is None else index[c] for c in row] for row in frame] for frame in frames]
    animated = len(frames) > 1
    data = gif.write_gif(width, height, colours, indexed, transparent=transparent, delays=delays,
                         disposal=2 if animated else 0, loop=animated)
    verify(data, frames, matte, delays)
    return data


def verify(data, frames, matte, delays):
    """Reads the file back as the framework reads GIFs and compares every pixel
    with what was drawn."""
    width, height, decoded, got_delays = gif.read_gif(data)
    assert (width, height) == (len(frames[0][0]), len(frames[0])) and len(decoded) == len(frames)
    for number, (want, got) in enumerate(zip(frames, decoded)):
        for y in range(height):
            for x in range(width):
                c = want[y][x]
                if c is None:
                    expect = tuple(matte) + (0,) if number == 0 else (0, 0, 0, 0)
                else:
                    expect = tuple(c) + (255,)
                assert got[y][x] == expect, (number, x, y, got[y][x], expect)
    if delays:
        assert got_delays == [d * 10 for d in delays], got_delays


def draw_all():
    """Every file of the skin folder: name -> bytes."""
    files = {}
    for name, art in sorted(list(parts.all_parts().items()) + list(icons.all_icons().items())):
        files[name] = encode([art.rows], art.matte)
    busy = icons.busy_frames()
    files["_busy.gif"] = encode(busy, icons.MATTE, [icons.BUSY_DELAY] * len(busy))
    return files


def check(files, folder):
    problems = []
    present = set(n for n in os.listdir(folder) if n.lower().endswith(".gif")) if os.path.isdir(folder) else set()
    for name, data in sorted(files.items()):
        path = os.path.join(folder, name)
        if name not in present:
            problems.append("missing: " + path)
        else:
            with open(path, "rb") as f:
                if f.read() != data:
                    problems.append("differs from what tools/make_skin.py draws: " + path)
    for name in sorted(present - set(files)):
        problems.append("not drawn by tools/make_skin.py: " + os.path.join(folder, name))
    return problems


def main():
    parser = argparse.ArgumentParser(description="Draws the default skin's artwork as GIF files.")
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write (default resources/skin)")
    parser.add_argument("--check", action="store_true", help="compare the folder with the drawing, write nothing")
    parser.add_argument("--preview", metavar="DIR", help="also write preview pictures into DIR")
    args = parser.parse_args()

    files = draw_all()
    if args.check:
        problems = check(files, args.out)
        for p in problems:
            print(p)
        if problems:
            print("make_skin: run python3 tools/make_skin.py and commit the result")
            return 1
        print("make_skin: %d files match" % len(files))
    else:
        os.makedirs(args.out, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(args.out, name), "wb") as f:
                f.write(data)
        print("make_skin: wrote %d files to %s" % (len(files), args.out))
    if args.preview:
        from skinart import preview
        os.makedirs(args.preview, exist_ok=True)
        for path in preview.write_previews(files, args.preview):
            print("make_skin: preview " + path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
