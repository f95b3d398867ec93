"""Preview pictures of the skin, for a person to judge: the parts laid out the
way the default skin draws them (title bar ends and spread middle, frame edges,
buttons plain and lit, tabs, scroll bars with thumbs, tick boxes, radios, a
drop-down arrow, table row headers, progress blocks, busy stripes), next to
the framework's own raised and sunken boxes, and a sheet of every icon.

The drawing follows the framework's rules closely enough to judge the look:
pictures composite through their transparency, a spread strip gives each band
the average of its share of the strip's pixels, scaled pictures average the
colours under each target pixel. The PNG writer uses zlib.
"""
import os
import struct
import zlib

from . import palette as P
from .gif import read_gif
from .parts import PART_NAMES

# --- Surface and primitives ----------------------------------------------------


class Surface:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.px = [[tuple(colour)] * width for _ in range(height)]
        self.clips = [(0, 0, width, height)]

    @property
    def clip(self):
        return self.clips[-1]

    def push_clip(self, lx, ty, rx, by):
        c = self.clip
        self.clips.append((max(c[0], lx), max(c[1], ty), min(c[2], rx), min(c[3], by)))

    def pop_clip(self):
        self.clips.pop()

    def rect(self, lx, ty, rx, by, colour):
        c = self.clip
        for y in range(max(ty, c[1]), min(by, c[3])):
            row = self.px[y]
            for x in range(max(lx, c[0]), min(rx, c[2])):
                row[x] = colour

    def pixel(self, x, y, colour, alpha=255):
        c = self.clip
        if c[0] <= x < c[2] and c[1] <= y < c[3] and alpha:
            if alpha < 255:
                d = self.px[y][x]
                colour = tuple((colour[i] * alpha + d[i] * (255 - alpha)) >> 8 for i in range(3))
            self.px[y][x] = colour

    def raised_box(self, lx, ty, rx, by, pressed=False):
        w, k, s, f = P.WHITE, P.BLACK, P.SHADOW, P.WINDOW
        if pressed:
            steps = [((lx, ty, rx - 1, ty + 1), k), ((lx + 1, ty + 1, rx - 2, ty + 2), s), ((lx, ty + 1, lx + 1, by - 1), k),
                     ((lx + 1, ty + 2, lx + 2, by - 2), s), ((rx - 1, ty + 1, rx, by - 1), w), ((lx, by - 1, rx, by), w),
                     ((lx + 2, ty + 2, rx - 1, by - 1), f)]
        else:
            steps = [((lx, ty, rx - 1, ty + 1), w), ((lx, ty + 1, lx + 1, by - 1), w), ((rx - 2, ty + 1, rx - 1, by - 1), s),
                     ((lx + 1, by - 2, rx - 1, by - 1), s), ((rx - 1, ty + 1, rx, by - 1), k), ((lx, by - 1, rx, by), k),
                     ((lx + 1, ty + 1, rx - 2, by - 2), f)]
        for r, c in steps:
            self.rect(*r, c)

    def sunken_box(self, lx, ty, rx, by, fill=P.WHITE):
        w, k, s, f = P.WHITE, P.BLACK, P.SHADOW, P.WINDOW
        for r, c in [((lx, ty, rx - 1, ty + 1), s), ((lx + 1, ty + 1, rx - 2, ty + 2), k), ((lx, ty + 1, lx + 1, by - 1), s),
                     ((lx + 1, ty + 2, lx + 2, by - 2), k), ((rx - 2, ty + 1, rx - 1, by - 1), f),
                     ((lx + 1, by - 2, rx - 1, by - 1), f), ((rx - 1, ty + 1, rx, by - 1), w), ((lx, by - 1, rx, by), w),
                     ((lx + 2, ty + 2, rx - 2, by - 2), fill)]:
            self.rect(*r, c)

    def dot_rect(self, lx, ty, rx, by, c1, c2):
        for y in range(ty, by):
            for x in range(lx, rx):
                self.pixel(x, y, c2 if (x + y) & 2 else c1)

    def focus_rect(self, lx, ty, rx, by):
        dark = (0x40, 0x40, 0x40)
        for r in ((lx, ty, rx, ty + 1), (lx, by - 1, rx, by), (lx, ty, lx + 1, by), (rx - 1, ty, rx, by)):
            self.dot_rect(*r, dark, P.WHITE)


# --- Pictures ------------------------------------------------------------------


class Picture:
    def __init__(self, data):
        self.width, self.height, self.frames, self.delays = read_gif(data)

    def draw(self, surface, x, y, frame=0, scale=(1.0, 1.0)):
        src = self.frames[frame]
        if scale == (1.0, 1.0):
            for j, row in enumerate(src):
                for i, (r, g, b, a) in enumerate(row):
                    surface.pixel(x + i, y + j, (r, g, b), a)
            return
        sx, sy = 1.0 / scale[0], 1.0 / scale[1]
        for j in range(int(self.height / sy)):
            for i in range(int(self.width / sx)):
                colour = self.average(frame, i * sx, j * sy, sx, sy)
                alpha = src[int(j * sy)][int(i * sx)][3]
                surface.pixel(x + i, y + j, colour, alpha)

    def average(self, frame, x0, y0, w, h):
        """The colour averaged over a box of source pixels, weighted by area."""
        src = self.frames[frame]
        total = [0.0, 0.0, 0.0]
        y = y0
        while y < y0 + h - 1e-4:
            row_h = min(int(y) + 1, y0 + h) - y
            x = x0
            while x < x0 + w - 1e-3:
                col_w = min(int(x) + 1, x0 + w) - x
                p = src[min(int(y), self.height - 1)][min(int(x), self.width - 1)]
                for k in range(3):
                    total[k] += p[k] * col_w * row_h
                x += col_w
            y += row_h
        return tuple(int(t / (w * h)) for t in total)

    def spread(self, surface, lx, ty, rx, by, rows):
        """The strip's pixels, in storage order, shared out over the rows (or
        columns) of the rectangle, each band painted in its share's average."""
        seq = [p for row in self.frames[0] for p in row]
        bands = (by - ty) if rows else (rx - lx)
        if bands <= 0:
            return
        per = len(seq) / bands
        for band in range(bands):
            start, end = band * per, (band + 1) * per
            total, s = [0.0, 0.0, 0.0], start
            while s < end - 1e-9:
                step = min(int(s) + 1, end) - s
                p = seq[min(int(s), len(seq) - 1)]
                for k in range(3):
                    total[k] += p[k] * step
                s += step
            colour = tuple(int(t / per) for t in total)
            if rows:
                surface.rect(lx, ty + band, rx, ty + band + 1, colour)
            else:
                surface.rect(lx + band, ty, lx + band + 1, by, colour)


# --- The skin's drawing, as the default skin places its parts ----------------------


class Skin:
    def __init__(self, files):
        self.p = {name: Picture(data) for name, data in files.items()}

    def W(self, name):
        return self.p[name].width

    def H(self, name):
        return self.p[name].height

    def button_positions(self, buttons, r):
        y = r[1] + (self.H("_tc.gif") - self.H("_wclose.gif")) // 2
        x = r[2] - self.W("_tr.gif")
        out = {}
        for bit, name in ((1, "_wclose.gif"), (4, "_wfull.gif"), (2, "_wmin.gif")):
            if buttons & bit:
                x -= self.W(name) + 3
                out[bit] = (x, y)
        return out

    def window(self, s, r, title, buttons=7, over=0):
        lx, ty, rx, by = r
        p = self.p
        p["_tl.gif"].draw(s, lx, ty)
        p["_tc.gif"].spread(s, lx + self.W("_tl.gif"), ty, rx - self.W("_tr.gif"), ty + self.H("_tl.gif"), True)
        p["_tr.gif"].draw(s, rx - self.W("_tr.gif"), ty)
        names = {1: ("_wclose.gif", "_wclose2.gif"), 4: ("_wfull.gif", "_wfull2.gif"), 2: ("_wmin.gif", "_wmin2.gif")}
        for bit, (x, y) in self.button_positions(buttons, r).items():
            p[names[bit][over == bit]].draw(s, x, y)
        top = ty + self.H("_tl.gif")
        p["_ls.gif"].spread(s, lx, top, lx + self.W("_ls.gif"), by - self.H("_bl.gif"), False)
        p["_rs.gif"].spread(s, rx - self.W("_rs.gif"), top, rx, by - self.H("_br.gif"), False)
        p["_bl.gif"].draw(s, lx, by - self.H("_bl.gif"))
        p["_br.gif"].draw(s, rx - self.W("_br.gif"), by - self.H("_br.gif"))
        p["_bc.gif"].spread(s, lx + self.W("_bl.gif"), by - self.H("_bc.gif"), rx - self.W("_br.gif"), by, True)
        s.rect(lx + self.W("_ls.gif"), top, rx - self.W("_rs.gif"), by - self.H("_bc.gif"), P.WINDOW)
        s.push_clip(lx + self.W("_tl.gif"), ty, rx - self.W("_tr.gif") - 3, top)
        text(s, lx + self.W("_tl.gif") + 2, ty + (self.H("_tl.gif") - 7) // 2, title, P.WHITE)
        s.pop_clip()

    def progress(self, s, r):
        x = r[0]
        while x < r[2]:
            self.p["_tc.gif"].spread(s, x, r[1], min(x + 10, r[2]), r[3], True)
            x += 12

    def busy(self, s, r, offset):
        s.push_clip(*r)
        a = offset % 22
        for y in range(r[1], r[3]):
            x = r[0] - a
            while x < r[2]:
                self.p["_tc.gif"].spread(s, x, y, x + 20, y + 1, True)
                x += 22
            a += 1
        s.pop_clip()

    def tab(self, s, x, y, width, current, over, close):
        p = self.p
        e = 3 if current else 0
        wl = self.W("_tabl.gif")
        if current:
            p["_tabl.gif"].draw(s, x - 3, y)
            p["_tabc.gif"].spread(s, x + wl - 3, y, x + width + 3, y + self.H("_tabc.gif"), True)
            p["_tabr.gif"].draw(s, x + width + 3, y)
        p["_tabl.gif"].draw(s, x - e, y - e)
        p["_tabc.gif"].spread(s, x - e + wl, y - e, x + width + e, y - e + self.H("_tabc.gif"), True)
        p["_tabr.gif"].draw(s, x + width + e, y - e)
        if current or over:
            p["_tabsl.gif"].draw(s, x - e, y - e)
            p["_tabsc.gif"].spread(s, x - e + self.W("_tabsl.gif"), y - e, x + width + e, y - e + self.H("_tabsc.gif"), True)
            p["_tabsr.gif"].draw(s, x + width + e, y - e)
        if close:
            p["_tclose.gif" if current else "_tclose2.gif"].draw(s, x + wl + width - 16, y + 2)

    def scrollbar(self, s, vertical, bar, thumb, arrows=True):
        p = self.p
        if vertical:
            first, track, last, cap1, grip, fill, cap2 = ("_scrvt.gif", "_scrvc.gif", "_scrvb.gif", "_scrvbt.gif",
                                                          "_scrvbc.gif", "_scrvbl.gif", "_scrvbb.gif")
            st = ee = 0
            if arrows:
                p[first].draw(s, bar[0], bar[1])
                st = self.H(first)
                p[last].draw(s, bar[0], bar[3] - self.H(last))
                ee = self.H(last)
            p[track].spread(s, bar[0], bar[1] + st, bar[0] + self.W(track), bar[3] - ee, False)
            y = thumb[1]
            spare = (thumb[3] - thumb[1]) - (self.H(cap1) + self.H(grip) + self.H(cap2))
            one = int(spare / 2)
            two = spare - one
            p[cap1].draw(s, thumb[0], y)
            y += self.H(cap1)
            if one:
                p[fill].spread(s, thumb[0], y, thumb[2], y + one, False)
                y += one
            p[grip].draw(s, thumb[0], y)
            y += self.H(grip)
            if two:
                p[fill].spread(s, thumb[0], y, thumb[2], y + two, False)
                y += two
            p[cap2].draw(s, thumb[0], y)
        else:
            first, track, last, cap1, grip, fill, cap2 = ("_scrhl.gif", "_scrhc.gif", "_scrhr.gif", "_scrhbl.gif",
                                                          "_scrhbc.gif", "_scrhbf.gif", "_scrhbr.gif")
            st = ee = 0
            if arrows:
                p[first].draw(s, bar[0], bar[1])
                st = self.W(first)
                p[last].draw(s, bar[2] - self.W(last), bar[1])
                ee = self.W(last)
            p[track].spread(s, bar[0] + st, bar[1], bar[2] - ee, bar[1] + self.H(track), True)
            x = thumb[0]
            spare = (thumb[2] - thumb[0]) - (self.W(cap1) + self.W(grip) + self.W(cap2))
            one = int(spare / 2)
            two = spare - one
            p[cap1].draw(s, x, thumb[1])
            x += self.W(cap1)
            if one:
                p[fill].spread(s, x, thumb[1], x + one, thumb[3], True)
                x += one
            p[grip].draw(s, x, thumb[1])
            x += self.W(grip)
            if two:
                p[fill].spread(s, x, thumb[1], x + two, thumb[3], True)
                x += two
            p[cap2].draw(s, x, thumb[1])

    def arrow_bar(self, s, r):
        self.p["_scrhl.gif"].draw(s, r[0], r[1])
        self.p["_scrhr.gif"].draw(s, r[2] - self.W("_scrhr.gif"), r[1])
        self.p["_scrhc.gif"].spread(s, r[0] + self.W("_scrhl.gif"), r[1], r[2] - self.W("_scrhr.gif"),
                                    r[1] + self.H("_scrhc.gif"), True)

    def row_header(self, s, r, selected, current, new):
        if new:
            s.raised_box(r[0], r[1], r[0] + 25, r[3])
            self.p["_tabnew.gif"].draw(s, r[0] + 4, r[1] + 3)
            return
        if selected:
            s.sunken_box(r[0], r[1], r[0] + 25, r[3], P.BLACK)
        else:
            s.raised_box(r[0], r[1], r[0] + 25, r[3])
        if current:
            self.p["_tablers.gif" if selected else "_tabler.gif"].draw(s, r[0] + 4, r[1] + 3)

    def row_marker(self, s, r):
        k = (r[3] - r[1] - 6) / self.H("_tabler.gif")
        self.p["_tabler.gif"].draw(s, r[0] + 4, r[1] + 3, scale=(k, k))

    def header_cell(self, s, r):
        self.p["_tc.gif"].spread(s, r[0], r[1], r[0] + 25, r[3], False)

    def tick_box(self, s, r, scaled, ticked, focus):
        if scaled:
            s.sunken_box(*r)
            if ticked:
                scale = ((r[2] - r[0] - 6) / self.W("_tick.gif"), (r[3] - r[1] - 6) / self.H("_tick.gif"))
                self.p["_tick.gif"].draw(s, r[0] + 3, r[1] + 3, scale=scale)
        else:
            s.sunken_box(r[0], r[1], r[0] + 13, r[1] + 13)
            if ticked:
                self.p["_tick.gif"].draw(s, r[0] + 3, r[1] + 3)
        if focus:
            s.focus_rect(r[0] + 2, r[1] + 2, r[2] - 2, r[3] - 2)

    def radio(self, s, r, scaled, selected, focus):
        name = "_rads.gif" if selected else "_radu.gif"
        scale = ((r[2] - r[0]) / self.W(name), (r[3] - r[1]) / self.H(name)) if scaled else (1.0, 1.0)
        self.p[name].draw(s, r[0], r[1], scale=scale)
        if focus:
            s.focus_rect(r[0], r[1], r[2] - 1, r[3] - 1)

    def combo_arrow(self, s, x, y):
        self.p["_cdown.gif"].draw(s, x - 3, y + 3)


# --- A 5 x 7 capital font, enough to label the preview ----------------------------

FONT = {
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11110100011000110001100011000111110",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "J": "00111000100001000010000101001001100",
    "K": "10001100101010011000101001001010001", "L": "10000100001000010000100001000011111",
    "M": "10001110111010110101100011000110001", "N": "10001100011100110101100111000110001",
    "O": "01110100011000110001100011000101110", "P": "11110100011000111110100001000010000",
    "Q": "01110100011000110001101011001001101", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "X": "10001100010101000100010101000110001",
    "Y": "10001100010101000100001000010000100", "Z": "11111000010001000100010001000011111",
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "-": "00000000000000011111000000000000000", ".": "00000000000000000000000000110001100",
    ":": "00000011000110000000011000110000000", "%": "11000110010001000100010001001100011",
}


def text(surface, x, y, words, colour):
    for ch in words.upper():
        glyph = FONT.get(ch)
        if glyph:
            for j in range(7):
                for i in range(5):
                    if glyph[j * 5 + i] == "1":
                        surface.pixel(x + i, y + j, colour)
        x += 6


# --- The compositions ------------------------------------------------------------


def desktop(width, height):
    s = Surface(width, height, (0, 0, 0))
    for y in range(height):
        t = y / max(1, height - 1)
        c = (int(70 + 30 * t), int(104 + 24 * t), int(122 + 20 * t))
        s.rect(0, y, width, y + 1, c)
    return s


def main_window(skin, s, ox, oy):
    r = (ox, oy, ox + 440, oy + 330)
    skin.window(s, r, "Quor skin preview")
    cl, ct, cr, cb = r[0] + 4, r[1] + 30, r[2] - 4, r[3] - 4
    # Scroll bars along the right and the bottom of the client area.
    skin.scrollbar(s, True, (cr - 17, ct, cr, cb - 17), (cr - 17, ct + 40, cr, ct + 40 + 48))
    skin.scrollbar(s, False, (cl, cb - 17, cr - 17, cb), (cl + 90, cb - 17, cl + 90 + 15, cb))
    s.rect(cr - 17, cb - 17, cr, cb, P.TRACK)
    # Tabs over a pane: the current one, one under the pointer with its close
    # mark, a plain one.
    tx, ty = cl + 14, ct + 14
    pane = (cl + 8, ty + 18, cr - 28, ty + 128)
    s.rect(pane[0], pane[1], pane[2], pane[3], P.TAB_RIM)
    s.rect(pane[0] + 1, pane[1] + 1, pane[2] - 1, pane[3] - 1, P.TAB_BOTTOM)
    for x, width, current, over, close, label in ((tx + 88, 56, False, True, True, "FILES"),
                                                  (tx + 164, 56, False, False, False, "VIEW"),
                                                  (tx, 70, True, False, True, "GENERAL")):
        skin.tab(s, x, ty, width, current, over, close)
        text(s, x + 4, ty + 6 - (3 if current else 0), label, (40, 40, 40))
    s.rect(tx - 3 + 1, pane[1], tx + 70 + 3 + 3 - 1, pane[1] + 1, P.TAB_BOTTOM)
    px, py = pane[0] + 12, pane[1] + 12
    # Tick boxes: plain, ticked, ticked with focus, scaled up.
    for i, (ticked, focus) in enumerate(((False, False), (True, False), (True, True))):
        skin.tick_box(s, (px, py + i * 20, px + 13, py + i * 20 + 13), False, ticked, focus)
        text(s, px + 18, py + i * 20 + 3, ("OFF", "ON", "FOCUS")[i], (40, 40, 40))
    skin.tick_box(s, (px + 70, py, px + 70 + 27, py + 27), True, True, False)
    # Radios: plain, selected, selected with focus, scaled up.
    rx0 = px + 120
    for i, (sel, focus) in enumerate(((False, False), (True, False), (True, True))):
        skin.radio(s, (rx0, py + i * 20, rx0 + 13, py + i * 20 + 13), False, sel, focus)
        text(s, rx0 + 18, py + i * 20 + 3, ("ONE", "TWO", "THREE")[i], (40, 40, 40))
    skin.radio(s, (rx0 + 70, py, rx0 + 70 + 26, py + 26), True, True, False)
    # A drop-down: a white sunken box with the arrow at its right end.
    dx, dy = px + 250, py
    s.sunken_box(dx, dy, dx + 96, dy + 19)
    text(s, dx + 5, dy + 6, "AUTO", (20, 20, 20))
    skin.combo_arrow(s, dx + 96 - 16, dy)
    # An arrow bar without a thumb.
    skin.arrow_bar(s, (dx, dy + 30, dx + 96, dy + 47))
    # Progress blocks and busy stripes in sunken troughs.
    gy = py + 66
    s.sunken_box(px, gy, px + 180, gy + 18, P.WHITE)
    skin.progress(s, (px + 3, gy + 3, px + 3 + 110, gy + 15))
    s.sunken_box(px + 196, gy, px + 376, gy + 18, P.WHITE)
    skin.busy(s, (px + 198, gy + 2, px + 374, gy + 16), 7)
    # A table: header cells along the top, row headers down the side.
    tx0, ty0 = cl + 10, pane[3] + 12
    s.rect(tx0, ty0, tx0 + 290, ty0 + 18 * 5 + 16, (255, 255, 255))
    skin.header_cell(s, (tx0, ty0, tx0 + 25, ty0 + 16))
    for c in range(3):
        s.raised_box(tx0 + 25 + c * 88, ty0, tx0 + 25 + (c + 1) * 88, ty0 + 16)
        text(s, tx0 + 31 + c * 88, ty0 + 5, ("NAME", "SIZE", "DATE")[c], (30, 30, 30))
    rows = ((False, False, False), (False, True, False), (True, True, False), (True, False, False), (False, False, True))
    for i, (selected, current, new) in enumerate(rows):
        y = ty0 + 16 + i * 18
        skin.row_header(s, (tx0, y, tx0 + 25, y + 18), selected, current, new)
        fill = (49, 106, 197) if selected else (255, 255, 255)
        s.rect(tx0 + 25, y, tx0 + 289, y + 17, fill)
        s.rect(tx0 + 25, y + 17, tx0 + 289, y + 18, (226, 224, 214))
        if not new:
            text(s, tx0 + 31, y + 6, "ROW %d" % (i + 1), P.WHITE if selected else (30, 30, 30))
    skin.row_marker(s, (tx0 + 300, ty0 + 16, tx0 + 325, ty0 + 16 + 40))
    return r


def compose_window(skin):
    s = desktop(720, 372)
    main_window(skin, s, 12, 12)
    # Small windows with each button lit, and one with only a close button.
    for i, (over, buttons, title) in enumerate(((1, 7, "Close lit"), (4, 7, "Full size lit"), (2, 7, "Minimise lit"),
                                                (0, 1, "Close only"))):
        skin.window(s, (466, 12 + i * 78, 466 + 240, 12 + i * 78 + 66), title, buttons, over)
    # The minimised-window picture with a title over it.
    skin.p["_mini.gif"].draw(s, 466, 330)
    text(s, 474, 342, "MINIMISED", P.WHITE)
    return s


def compose_icons(files):
    """Every icon at 1x on the window colour and on white, the spinner's frames,
    then every icon at 4x."""
    pics = [(n, Picture(files[n])) for n in sorted(files) if n not in PART_NAMES and n != "_busy.gif"]
    busy = Picture(files["_busy.gif"])
    width = max(8 + sum(max(p.width, 16) + 10 for _, p in pics), 16 + 38 * len(busy.frames))
    rows, x = [[]], 8
    for name, pic in pics:
        if x + pic.width * 4 > width - 8:
            rows.append([])
            x = 8
        rows[-1].append(pic)
        x += pic.width * 4 + 12
    height = 116 + sum(max(p.height for p in row) * 4 + 12 for row in rows)
    s = Surface(width, height, P.WINDOW)
    x = 8
    for name, pic in pics:
        pic.draw(s, x, 8)
        s.rect(x - 3, 38, x + pic.width + 3, 38 + pic.height + 6, P.WHITE)
        pic.draw(s, x, 41)
        x += max(pic.width, 16) + 10
    for f in range(len(busy.frames)):
        busy.draw(s, 8 + f * 38, 74, frame=f)
    y = 116
    for row in rows:
        x = 8
        for pic in row:
            enlarge(pic, s, x, y, 4)
            x += pic.width * 4 + 12
        y += max(p.height for p in row) * 4 + 12
    return s


def enlarge(pic, s, x, y, k, frame=0):
    for j, row in enumerate(pic.frames[frame]):
        for i, (r, g, b, a) in enumerate(row):
            if a:
                s.rect(x + i * k, y + j * k, x + (i + 1) * k, y + (j + 1) * k, (r, g, b))


def doubled(s, k):
    out = Surface(s.width * k, s.height * k, (0, 0, 0))
    for y in range(out.height):
        src = s.px[y // k]
        out.px[y] = [src[x // k] for x in range(out.width)]
    return out


def stacked(*surfaces):
    width = max(s.width for s in surfaces)
    out = Surface(width, sum(s.height for s in surfaces) + 8 * (len(surfaces) - 1), (40, 40, 40))
    y = 0
    for s in surfaces:
        for j in range(s.height):
            out.px[y + j][:s.width] = s.px[j]
        y += s.height + 8
    return out


def write_png(surface, path):
    raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in surface.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", surface.width, surface.height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_previews(files, folder):
    skin = Skin(files)
    window = compose_window(skin)
    paths = []
    for name, surface in (("skin-preview.png", stacked(window, doubled(window, 2))),
                          ("skin-preview-1x.png", window),
                          ("skin-icons.png", compose_icons(files))):
        path = os.path.join(folder, name)
        write_png(surface, path)
        paths.append(path)
    return paths
