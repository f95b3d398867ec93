"""The 44 part images of the default skin.

Parts that are drawn side by side (the title bar's ends and middle, the frame's
edges and corners, a tab's ends and middle, a scroll thumb's caps, grip and
filler) are cut from one model drawn whole, so that they join without a seam
however far the middle strips are spread. The horizontal scroll bar is the
vertical one turned on its diagonal.
"""
import math

from . import palette as P
from .canvas import (Canvas, Rect, RoundRect, Circle, Stroke, Bitmap, mix, vertical,
                     crop, transpose, paste)

# The parts by number, as the skin names them.
PART_NAMES = [
    "_tl.gif", "_tc.gif", "_tr.gif", "_ls.gif", "_rs.gif", "_bl.gif", "_bc.gif", "_br.gif", "_mini.gif",
    "_wclose.gif", "_wfull.gif", "_wmin.gif", "_wclose2.gif", "_wfull2.gif", "_wmin2.gif", "_tick.gif",
    "_tabl.gif", "_tabc.gif", "_tabr.gif", "_tclose.gif", "_tclose2.gif", "_scrvt.gif", "_scrvc.gif",
    "_scrvb.gif", "_scrvbt.gif", "_scrvbc.gif", "_scrvbl.gif", "_scrvbb.gif", "_scrhl.gif", "_scrhc.gif",
    "_scrhr.gif", "_scrhbl.gif", "_scrhbc.gif", "_scrhbf.gif", "_scrhbr.gif", "_tabsl.gif", "_tabsc.gif",
    "_tabsr.gif", "_tabler.gif", "_tablers.gif", "_tabnew.gif", "_cdown.gif", "_radu.gif", "_rads.gif",
]

TITLE_HEIGHT = 30
BUTTON_SIZE = 21
BUTTON_TOP = (TITLE_HEIGHT - BUTTON_SIZE) // 2  # where the skin puts the buttons


class Art:
    """Finished pixels (rows of (r, g, b) or None for transparent) and the
    colour given to the transparent entry: what the part expects behind it, so
    that a scaled draw, which averages colours, fades towards that."""

    def __init__(self, rows, matte=None):
        self.rows = [list(r) for r in rows]
        self.matte = tuple(int(round(v)) for v in (matte or P.WINDOW))
        self.width = len(self.rows[0])
        self.height = len(self.rows)


def opaque(rows):
    assert all(c is not None for row in rows for c in row)
    return rows


# --- Window frame ------------------------------------------------------------

def title_paint(x, y):
    """The title strip's colour at a point of the window model (above the line
    round the client area) and the frame's below it."""
    if y < 1:
        return P.EDGE
    if y < 2:
        return P.TITLE_SHINE
    if y < TITLE_HEIGHT - 1:
        return vertical(P.TITLE_TOP, P.TITLE_BOTTOM, 2, TITLE_HEIGHT - 1)(x, y)
    return P.FRAME


# The window's outer corners, drawn pixel by pixel because the desktop behind
# them is unknown: a smoothed edge would leave a halo. Each row lists, from the
# corner, pixels outside ('.') and pixels of the outer line ('#'); the rest of
# the row is inside. The top corners are rounder than the bottom ones.
TOP_CORNER = ["....##", "..##", ".#", ".#"]
BOTTOM_CORNER = [".#"]


def round_corners(rows, top, bottom):
    """Cuts the four corners of a finished window picture with the masks
    (top for the upper two, bottom for the lower two, mirrored to fit)."""
    width, height = len(rows[0]), len(rows)
    for mask, upper in ((top, True), (bottom, False)):
        for j, pattern in enumerate(mask):
            y = j if upper else height - 1 - j
            for i, mark in enumerate(pattern):
                colour = None if mark == "." else P.EDGE
                rows[y][i] = colour
                rows[y][width - 1 - i] = colour
    return rows


def window_model(width=48, height=44):
    """A whole small window: outer line, title strip, frame and the line round
    the client area, which runs along the title's last row."""
    canvas = Canvas(width, height)
    canvas.fill(Rect(0, 0, width, height), P.EDGE)
    canvas.fill(Rect(1, 1, width - 1, height - 1), title_paint)
    canvas.fill(Rect(3, TITLE_HEIGHT - 1, width - 3, height - 3), P.INNER)
    canvas.fill(Rect(4, TITLE_HEIGHT, width - 4, height - 4), P.WINDOW)
    return round_corners(canvas.finish(), TOP_CORNER, BOTTOM_CORNER)


def window_parts():
    model = window_model()
    w, h = len(model[0]), len(model)
    mid = w // 2
    side = (TITLE_HEIGHT + h) // 2
    return {
        "_tl.gif": Art(crop(model, 0, 0, 6, TITLE_HEIGHT)),
        "_tc.gif": Art(opaque(crop(model, mid, 0, mid + 1, TITLE_HEIGHT))),
        "_tr.gif": Art(crop(model, w - 6, 0, w, TITLE_HEIGHT)),
        "_ls.gif": Art(opaque(crop(model, 0, side, 4, side + 1))),
        "_rs.gif": Art(opaque(crop(model, w - 4, side, w, side + 1))),
        "_bl.gif": Art(crop(model, 0, h - 4, 4, h)),
        "_bc.gif": Art(opaque(crop(model, mid, h - 4, mid + 1, h))),
        "_br.gif": Art(crop(model, w - 4, h - 4, w, h)),
    }


def title_colours():
    """The title strip's colour in each row, as the middle part has it."""
    model = window_model()
    return [row[len(row) // 2] for row in model[:TITLE_HEIGHT]]


def minimised_part():
    """A window folded to its title: the strip with the outer line all round."""
    width, height = 160, 31
    canvas = Canvas(width, height)
    canvas.fill(Rect(0, 0, width, height), P.EDGE)
    canvas.fill(Rect(1, 1, width - 1, height - 1),
                lambda x, y: title_paint(x, 2 + (y - 2) * (TITLE_HEIGHT - 3) / (height - 3)))
    return {"_mini.gif": Art(round_corners(canvas.finish(), TOP_CORNER, TOP_CORNER[:2]))}


# --- Title bar buttons -------------------------------------------------------

def close_glyph():
    return Stroke([(6.6, 6.6), (14.4, 14.4)], 2.1) | Stroke([(14.4, 6.6), (6.6, 14.4)], 2.1)


def full_glyph():
    return Rect(6, 6, 15, 15) - Rect(7, 8, 14, 14)


def minimise_glyph():
    return Rect(6, 13, 15, 15)


def title_button(glyph, lit, red):
    strip = title_colours()
    behind = lambda x, y: strip[min(TITLE_HEIGHT - 1, BUTTON_TOP + int(y))]
    size = BUTTON_SIZE
    plate = RoundRect(0, 0, size, size, 4)
    face = RoundRect(1, 1, size - 1, size - 1, 3)
    canvas = Canvas(size, size)
    if red:
        top, bottom = (P.CLOSE_LIT_TOP, P.CLOSE_LIT_BOTTOM) if lit else (P.CLOSE_TOP, P.CLOSE_BOTTOM)
        canvas.fill(plate, P.CLOSE_RIM)
        canvas.fill(face, vertical(top, bottom, 1, size - 1))
    else:
        rim, fill = (P.PLATE_RIM_LIT, P.PLATE_LIT) if lit else (P.PLATE_RIM, P.PLATE)
        canvas.fill(plate, lambda x, y: mix(behind(x, y), P.WHITE, rim))
        canvas.fill(face, lambda x, y: mix(behind(x, y), P.WHITE, fill))
    canvas.fill(glyph, P.GLYPH)
    return Art(canvas.finish(matte=behind), strip[BUTTON_TOP + size // 2])


def button_parts():
    return {
        "_wclose.gif": title_button(close_glyph(), False, True),
        "_wfull.gif": title_button(full_glyph(), False, False),
        "_wmin.gif": title_button(minimise_glyph(), False, False),
        "_wclose2.gif": title_button(close_glyph(), True, True),
        "_wfull2.gif": title_button(full_glyph(), True, False),
        "_wmin2.gif": title_button(minimise_glyph(), True, False),
    }


# --- Tabs --------------------------------------------------------------------

TAB_HEIGHT = 18


def tab_fill(y):
    return vertical(P.TAB_TOP, P.TAB_BOTTOM, 1, 12)(0, y)


def tab_shape(width, inset=0):
    """A tab's outline: rounded at the top, open at the bottom."""
    return RoundRect(inset, inset, width - inset, TAB_HEIGHT + 8, 3 - inset, ("tl", "tr"))


def tab_parts():
    width = 24
    tab = Canvas(width, TAB_HEIGHT)
    tab.fill(tab_shape(width), P.TAB_RIM)
    # The fill settles to one colour from row 12 down: the current tab is drawn
    # twice, 3 pixels apart, and the copies must meet without a seam.
    tab.fill(tab_shape(width, 1), lambda x, y: tab_fill(y))
    tab = tab.finish(matte=P.WINDOW)
    lit = Canvas(width, 3)
    lit.fill(tab_shape(width), P.ACCENT_DARK)
    lit.fill(tab_shape(width, 1), lambda x, y: P.ACCENT if y < 2 else P.ACCENT_LIGHT)
    lit = lit.finish(matte=P.WINDOW)
    mid = width // 2
    return {
        "_tabl.gif": Art(crop(tab, 0, 0, 3, TAB_HEIGHT)),
        "_tabc.gif": Art(opaque(crop(tab, mid, 0, mid + 1, TAB_HEIGHT))),
        "_tabr.gif": Art(crop(tab, width - 3, 0, width, TAB_HEIGHT)),
        "_tabsl.gif": Art(crop(lit, 0, 0, 3, 3)),
        "_tabsc.gif": Art(opaque(crop(lit, mid, 0, mid + 1, 3))),
        "_tabsr.gif": Art(crop(lit, width - 3, 0, width, 3)),
        # The close marks sit 2 rows below the tab's top on other tabs and 5
        # rows below it on the current one, which is 3 pixels taller.
        "_tclose.gif": tab_close(True, 5),
        "_tclose2.gif": tab_close(False, 2),
    }


def tab_close(current, row):
    canvas = Canvas(14, 14)
    cross = Stroke([(4.6, 4.6), (9.4, 9.4)], 1.6) | Stroke([(9.4, 4.6), (4.6, 9.4)], 1.6)
    if current:
        canvas.fill(Circle(7, 7, 6), P.CLOSE_MARK_BACK)
        canvas.fill(cross, P.CLOSE_MARK)
    else:
        canvas.fill(cross, mix(P.CLOSE_MARK, P.TAB_BOTTOM, 0.25))
    behind = lambda x, y: tab_fill(row + int(y))
    return Art(canvas.finish(matte=behind), tab_fill(row + 7))


# --- Scroll bars ---------------------------------------------------------------

BAR = 17


def track_colour(x):
    """Column x of a vertical scroll bar's track: a line on the side that faces
    the content, then the track."""
    return P.TRACK_LINE if x < 1 else P.TRACK


def track_canvas(height):
    canvas = Canvas(BAR, height)
    canvas.fill(Rect(0, 0, BAR, height), lambda x, y: track_colour(int(x)))
    return canvas


# An arrow pointing up, 7 pixels wide at its base; its weight sits at the
# button's centre row.
UP_ARROW = ["...#...", "..###..", ".#####.", "#######"]


def arrow_button():
    canvas = track_canvas(BAR)
    canvas.fill(RoundRect(2, 2, 15, 15, 2), P.BUTTON_RIM)
    canvas.fill(RoundRect(3, 3, 14, 14, 1), P.BUTTON)
    canvas.fill(Bitmap(UP_ARROW, 5, 6), P.ARROW)
    return opaque(canvas.finish())


def thumb_model():
    """A thumb of the shortest length with one filler row on each side of the
    grip: caps rows 0-2, filler 3, grip 4-12, filler 13, caps 14-16."""
    length = 17
    canvas = Canvas(BAR, length)
    canvas.fill(RoundRect(2, 0, 15, length, 3), P.THUMB_RIM)
    canvas.fill(RoundRect(3, 1, 14, length - 1, 2), P.THUMB)
    for y in (6, 8, 10):
        canvas.fill(Rect(6, y, 11, y + 1), P.THUMB_GRIP)
    behind = lambda x, y: track_colour(int(x))
    return canvas.finish(matte=behind)


def scroll_parts():
    up = arrow_button()
    track = [[track_colour(x) for x in range(BAR)]]
    thumb = thumb_model()
    filler = paste(track, crop(thumb, 0, 3, BAR, 4))
    parts = {
        "_scrvt.gif": Art(up),
        "_scrvc.gif": Art(opaque(track)),
        "_scrvb.gif": Art(up[::-1]),
        "_scrvbt.gif": Art(crop(thumb, 0, 0, BAR, 3), P.TRACK),
        "_scrvbc.gif": Art(crop(thumb, 0, 4, BAR, 13), P.TRACK),
        "_scrvbl.gif": Art(opaque(filler)),
        "_scrvbb.gif": Art(crop(thumb, 0, 14, BAR, 17), P.TRACK),
    }
    turned = {"_scrhl.gif": "_scrvt.gif", "_scrhc.gif": "_scrvc.gif", "_scrhr.gif": "_scrvb.gif",
              "_scrhbl.gif": "_scrvbt.gif", "_scrhbc.gif": "_scrvbc.gif", "_scrhbf.gif": "_scrvbl.gif",
              "_scrhbr.gif": "_scrvbb.gif"}
    for name, source in turned.items():
        parts[name] = Art(transpose(parts[source].rows), parts[source].matte)
    return parts


# --- Small controls ------------------------------------------------------------

TICK = [
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
]

ROW_MARKER = ["#.....", "##....", "###...", "####..", "#####.", "######",
              "#####.", "####..", "###...", "##....", "#....."]

NEW_ROW = ["...###...", "...###...", "...###...", "#########", "#########", "#########",
           "...###...", "...###...", "...###..."]


def bitmap_art(rows, colour, matte):
    canvas = Canvas(len(rows[0]), len(rows))
    canvas.fill(Bitmap(rows), colour)
    return Art(canvas.finish(matte=matte), matte)


def radio(selected):
    size = 13
    c = size / 2.0
    reach = c * math.sqrt(2.0)

    def rim(x, y):  # dark towards the top left, light towards the bottom right, like a sunken box
        return mix(P.RADIO_RIM_DARK, P.RADIO_RIM_LIGHT, max(0.0, min(1.0, 0.5 + ((x - c) + (y - c)) / (2 * reach))))

    canvas = Canvas(size, size)
    canvas.fill(Circle(c, c, c), rim)
    canvas.fill(Circle(c, c, c - 1.1), P.WHITE)
    if selected:
        canvas.fill(Circle(c, c, 2.9), P.INK)
    return Art(canvas.finish(matte=P.WINDOW), P.WINDOW)


def combo_arrow():
    canvas = Canvas(15, 12)
    canvas.fill(RoundRect(0, 0, 15, 12, 2.5), P.BUTTON_RIM)
    canvas.fill(RoundRect(1, 1, 14, 11, 1.5), P.BUTTON)
    canvas.fill(Bitmap(UP_ARROW[::-1], 4, 4), P.ARROW)
    matte = mix(P.WINDOW, P.WHITE, 0.5)
    return Art(canvas.finish(matte=matte), matte)


def control_parts():
    return {
        "_tick.gif": bitmap_art(TICK, P.INK, P.WHITE),
        "_tabler.gif": bitmap_art(ROW_MARKER, P.INK, P.WINDOW),
        "_tablers.gif": bitmap_art(ROW_MARKER, P.WHITE, P.BLACK),
        "_tabnew.gif": bitmap_art(NEW_ROW, P.POSITIVE, P.WINDOW),
        "_cdown.gif": combo_arrow(),
        "_radu.gif": radio(False),
        "_rads.gif": radio(True),
    }


def all_parts():
    parts = {}
    for group in (window_parts, minimised_part, button_parts, tab_parts, scroll_parts, control_parts):
        parts.update(group())
    assert sorted(parts) == sorted(PART_NAMES)
    return parts
