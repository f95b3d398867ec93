"""The icons that ride along with the skin: navigation, the busy spinner, the
file browser's pictures, locks, play and pause, reload, and the title gradient
laid on its side."""
import math

from . import palette as P
from .canvas import (Canvas, Rect, RoundRect, Circle, Polygon, Stroke, Arc, mix, vertical,
                     transpose)
from .parts import Art, title_colours

MATTE = P.WINDOW


def finished(canvas, matte=MATTE):
    return Art(canvas.finish(matte=matte), matte)


def disc(canvas, cx, cy, r, lit=False):
    """A round blue button with a darker rim, lit from above."""
    top, bottom = (P.ACCENT_LIGHT, P.ACCENT) if lit else (P.ACCENT, P.ACCENT_DARK)
    canvas.fill(Circle(cx, cy, r), P.ACCENT_DARK if not lit else P.ACCENT)
    canvas.fill(Circle(cx, cy, r - 1), vertical(top, bottom, int(cy - r), int(cy + r)))


def navigation(forward):
    canvas = Canvas(24, 24)
    disc(canvas, 12, 12, 11.5)
    head = [(12.2, 6.8), (6.8, 12), (12.2, 17.2)]
    shaft = [(7.5, 12), (17.5, 12)]
    if forward:
        head = [(24 - x, y) for x, y in head]
        shaft = [(24 - x, y) for x, y in shaft]
    canvas.fill(Stroke(head, 2.6) | Stroke(shaft, 2.6), P.WHITE)
    return finished(canvas)


BUSY_FRAMES = 12
BUSY_DELAY = 8  # hundredths of a second per frame


def busy_frames():
    """Twelve dots round a circle; the darkest leads clockwise and the others
    fade behind it."""
    frames = []
    for frame in range(BUSY_FRAMES):
        canvas = Canvas(32, 32)
        for dot in range(BUSY_FRAMES):
            age = (frame - dot) % BUSY_FRAMES
            angle = math.radians(dot * 30 - 90)
            x, y = 16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle)
            canvas.fill(Circle(x, y, 2.9 - 0.08 * age), mix(P.BUSY_LEAD, P.BUSY_TAIL, age / (BUSY_FRAMES - 1)))
        frames.append(canvas.finish(matte=MATTE, levels=8))
    return frames


def drive():
    canvas = Canvas(16, 11)
    canvas.fill(RoundRect(0, 1, 16, 11, 2), P.METAL_RIM)
    canvas.fill(RoundRect(1, 2, 15, 10, 1), vertical(P.METAL_TOP, P.METAL_BOTTOM, 2, 10))
    canvas.fill(Rect(3, 7, 10, 8), P.METAL_RIM)
    canvas.fill(Rect(12, 6, 14, 8), P.POSITIVE)
    return finished(canvas)


def page(canvas, x0, y0, x1, y1, fold):
    outline = Polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inside = Polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
                      (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)])
    canvas.fill(outline, P.PAPER_RIM)
    canvas.fill(inside, P.PAPER)
    canvas.fill(Polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), P.PAPER_RIM)
    canvas.fill(Polygon([(x1 - fold + 1, y0 + 1.6), (x1 - fold + 1, y0 + fold - 1), (x1 - 1.6, y0 + fold - 1)]),
                P.PAPER_FOLD)


def file_icon():
    canvas = Canvas(12, 16)
    page(canvas, 0, 0, 12, 16, 4)
    for y in (6, 8, 10, 12):
        canvas.fill(Rect(3, y, 9 if y != 12 else 7, y + 1), P.PAPER_TEXT)
    return finished(canvas)


def folder(canvas, x0, y0, x1, y1):
    """A folder in the box: the back with its tab, and the front flap."""
    canvas.fill(RoundRect(x0, y0, x0 + 7, y0 + 4, 1, ("tl", "tr")), P.FOLDER_RIM)
    canvas.fill(RoundRect(x0 + 1, y0 + 1, x0 + 6, y0 + 4, 0.5, ("tl", "tr")), P.FOLDER_BACK)
    canvas.fill(RoundRect(x0, y0 + 2, x1, y1, 1), P.FOLDER_RIM)
    canvas.fill(Rect(x0 + 1, y0 + 3, x1 - 1, y1 - 1), P.FOLDER_BACK)
    canvas.fill(Rect(x0 + 1, y0 + 5, x1 - 1, y1 - 1), vertical(P.FOLDER, mix(P.FOLDER, P.FOLDER_BACK, 0.5),
                                                                  y0 + 5, y1 - 1))
    canvas.fill(Rect(x0 + 1, y0 + 4, x1 - 1, y0 + 5), P.FOLDER_RIM)


def folder_icon():
    canvas = Canvas(16, 14)
    folder(canvas, 0, 0, 16, 14)
    return finished(canvas)


def new_folder_icon():
    canvas = Canvas(17, 16)
    folder(canvas, 0, 2, 16, 16)
    plus = Rect(12, 0, 15, 7) | Rect(10, 2, 17, 5)
    canvas.fill(plus, P.WHITE)
    canvas.fill(Rect(13, 1, 14, 6) | Rect(11, 3, 16, 4), P.POSITIVE)
    return finished(canvas)


def up_folder_icon():
    canvas = Canvas(14, 16)
    folder(canvas, 0, 4, 14, 16)
    arrow = [(7, 0), (12, 5), (9, 5), (9, 11), (5, 11), (5, 5), (2, 5)]
    canvas.fill(Polygon([(7, -1.4), (13.4, 5), (10, 6), (10, 12), (4, 12), (4, 6), (0.6, 5)]), P.WHITE)
    canvas.fill(Polygon(arrow), P.ACCENT)
    return finished(canvas)


def arc_points(cx, cy, r, a0, a1, steps=12):
    """Points along a circle from angle a0 to a1 (degrees, clockwise on screen)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


def lock(closed):
    canvas = Canvas(22, 21)
    # The shackle, a metal tube; unlocked it rises and its right leg comes free.
    top = 7.5 if closed else 4.5
    right_end = 11 if closed else 6.5
    path = [(6.5, 11), (6.5, top)] + arc_points(11, top, 4.5, 180, 360) + [(15.5, top), (15.5, right_end)]
    canvas.fill(Stroke(path, 3.2), P.METAL_RIM)
    canvas.fill(Stroke(path, 1.3), vertical(P.METAL_TOP, P.METAL_BOTTOM, 0, 11))
    canvas.fill(RoundRect(3, 9, 19, 21, 2), P.LOCK_RIM)
    canvas.fill(RoundRect(4, 10, 18, 20, 1), vertical(P.LOCK_TOP, P.LOCK_BOTTOM, 10, 20))
    canvas.fill(Rect(4, 10, 18, 11), mix(P.LOCK_TOP, P.WHITE, 0.4))
    canvas.fill(Circle(11, 13.6, 1.7) | Polygon([(10.3, 14), (11.7, 14), (12.2, 17.6), (9.8, 17.6)]), P.LOCK_RIM)
    return finished(canvas)


def play(pausing):
    canvas = Canvas(17, 17)
    disc(canvas, 8.5, 8.5, 8.5)
    if pausing:
        canvas.fill(Rect(5, 5, 7.5, 12) | Rect(9.5, 5, 12, 12), P.WHITE)
    else:
        canvas.fill(Polygon([(6.5, 4.5), (12.5, 8.5), (6.5, 12.5)]), P.WHITE)
    return finished(canvas)


def reload_icon(lit):
    """A circular arrow, clockwise, its head at the top; lit on a pale disc."""
    canvas = Canvas(25, 24)
    colour = P.ACCENT_DARK
    if lit:
        canvas.fill(Circle(12.5, 12, 12), mix(P.ACCENT_LIGHT, P.WHITE, 0.55))
        colour = P.ACCENT
    cx, cy, r = 12.5, 12.5, 7.0
    canvas.fill(Arc(cx, cy, r - 1.4, r + 1.4, 330, 268), colour)
    canvas.fill(Polygon([(cx - 0.5, cy - r - 4.2), (cx + 4.6, cy - r), (cx - 0.5, cy - r + 4.2)]), colour)
    return finished(canvas)


def gradient_on_side():
    return Art(transpose([[c] for c in title_colours()]))


def all_icons():
    """Still icons by name; the busy spinner comes from busy_frames()."""
    return {
        "_back.gif": navigation(False),
        "_forward.gif": navigation(True),
        "_drive.gif": drive(),
        "_file.gif": file_icon(),
        "_folder.gif": folder_icon(),
        "_newfolder.gif": new_folder_icon(),
        "_upfolder.gif": up_folder_icon(),
        "_locked.gif": lock(True),
        "_unlocked.gif": lock(False),
        "_play.gif": play(False),
        "_pause.gif": play(True),
        "_reload.gif": reload_icon(False),
        "_reload2.gif": reload_icon(True),
        "_tc2.gif": gradient_on_side(),
    }
