"""A small vector canvas for the skin artwork: shapes are point tests, painted
with coverage measured on a grid of samples inside each pixel, so that edges on
whole pixel boundaries stay crisp and curves and diagonals are smoothed.

Pixels are kept as premultiplied (r, g, b, a) floats while drawing. A finished
canvas becomes opaque colours and fully transparent pixels: a pixel that a
shape covers only partly is either mixed with the colour that will be behind
it (the matte) or, where nothing is known of what lies behind, kept or dropped
at half coverage.
"""
import math

SAMPLES = 8  # samples per pixel along each axis


# --- Shapes: inside(x, y) at a sample point, and a bounding box ---------------

class Shape:
    def bbox(self):
        raise NotImplementedError

    def inside(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Minus(self, other)

    def __and__(self, other):
        return Intersect(self, other)


class Rect(Shape):
    """The pixels from (x0, y0) up to but not including (x1, y1)."""

    def __init__(self, x0, y0, x1, y1):
        self.box = (x0, y0, x1, y1)

    def bbox(self):
        return self.box

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x < x1 and y0 <= y < y1


class RoundRect(Shape):
    """A rectangle with corners of radius r; corners lists which are rounded
    ("tl", "tr", "bl", "br")."""

    def __init__(self, x0, y0, x1, y1, r, corners=("tl", "tr", "bl", "br")):
        self.box = (x0, y0, x1, y1)
        self.r = r
        self.corners = corners

    def bbox(self):
        return self.box

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        r = self.r
        for name, cx, cy in (("tl", x0 + r, y0 + r), ("tr", x1 - r, y0 + r),
                             ("bl", x0 + r, y1 - r), ("br", x1 - r, y1 - r)):
            if name not in self.corners:
                continue
            if (x < cx if name[1] == "l" else x > cx) and (y < cy if name[0] == "t" else y > cy):
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return True


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.c = (cx, cy)
        self.r = r

    def bbox(self):
        cx, cy = self.c
        return (cx - self.r, cy - self.r, cx + self.r, cy + self.r)

    def inside(self, x, y):
        return (x - self.c[0]) ** 2 + (y - self.c[1]) ** 2 <= self.r * self.r


class Polygon(Shape):
    """A polygon of (x, y) corners, filled by the even-odd rule."""

    def __init__(self, points):
        self.points = list(points)

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        hit = False
        points = self.points
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit


class Stroke(Shape):
    """A line through points, width wide, with round joins and round ends."""

    def __init__(self, points, width):
        self.points = list(points)
        self.half = width / 2.0

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        h = self.half
        return (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h)

    def inside(self, x, y):
        limit = self.half * self.half
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= limit:
                return True
        return False


class Arc(Shape):
    """A ring between radii r0 and r1 around (cx, cy), from angle a0 to a1 in
    degrees, counted clockwise from the right on the screen (y grows down)."""

    def __init__(self, cx, cy, r0, r1, a0, a1):
        self.c = (cx, cy)
        self.r = (r0, r1)
        self.a = (a0 % 360.0, a1 % 360.0)

    def bbox(self):
        cx, cy = self.c
        r1 = self.r[1]
        return (cx - r1, cy - r1, cx + r1, cy + r1)

    def inside(self, x, y):
        dx, dy = x - self.c[0], y - self.c[1]
        d2 = dx * dx + dy * dy
        if not (self.r[0] ** 2 <= d2 <= self.r[1] ** 2):
            return False
        angle = math.degrees(math.atan2(dy, dx)) % 360.0
        a0, a1 = self.a
        return a0 <= angle <= a1 if a0 <= a1 else angle >= a0 or angle <= a1


class Bitmap(Shape):
    """Whole pixels marked by a character other than '.' in rows of text,
    placed with its top-left at (x, y)."""

    def __init__(self, rows, x=0, y=0, mark=None):
        self.rows = rows
        self.at = (x, y)
        self.mark = mark

    def bbox(self):
        return (self.at[0], self.at[1], self.at[0] + max(len(r) for r in self.rows), self.at[1] + len(self.rows))

    def inside(self, x, y):
        col, row = int(math.floor(x - self.at[0])), int(math.floor(y - self.at[1]))
        if 0 <= row < len(self.rows) and 0 <= col < len(self.rows[row]):
            c = self.rows[row][col]
            return c != "." and (self.mark is None or c == self.mark)
        return False


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))

    def inside(self, x, y):
        return any(s.inside(x, y) for s in self.shapes)


class Minus(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def bbox(self):
        return self.a.bbox()

    def inside(self, x, y):
        return self.a.inside(x, y) and not self.b.inside(x, y)


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def bbox(self):
        a, b = self.a.bbox(), self.b.bbox()
        return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))

    def inside(self, x, y):
        return self.a.inside(x, y) and self.b.inside(x, y)


class Moved(Shape):
    """Another shape moved by (dx, dy)."""

    def __init__(self, shape, dx=0.0, dy=0.0):
        self.shape, self.d = shape, (dx, dy)

    def bbox(self):
        b = self.shape.bbox()
        return (b[0] + self.d[0], b[1] + self.d[1], b[2] + self.d[0], b[3] + self.d[1])

    def inside(self, x, y):
        return self.shape.inside(x - self.d[0], y - self.d[1])


# --- Colours -----------------------------------------------------------------

def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top, bottom, y0, y1):
    """A paint running from top at the centre of row y0 to bottom at row y1 - 1."""
    span = max(1.0, (y1 - 1) - y0)
    return lambda x, y: mix(top, bottom, min(1.0, max(0.0, (y - 0.5 - y0) / span)))


# --- Canvas ------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def coverage(self, shape, x, y):
        hits = 0
        step = 1.0 / SAMPLES
        for j in range(SAMPLES):
            sy = y + (j + 0.5) * step
            for i in range(SAMPLES):
                if shape.inside(x + (i + 0.5) * step, sy):
                    hits += 1
        return hits / (SAMPLES * SAMPLES)

    def fill(self, shape, paint, opacity=1.0):
        """Paints a shape with a colour or with paint(x, y) -> colour, the
        latter asked at each pixel's centre."""
        x0, y0, x1, y1 = shape.bbox()
        for y in range(max(0, int(math.floor(y0))), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(math.floor(x0))), min(self.width, int(math.ceil(x1)))):
                c = self.coverage(shape, x, y) * opacity
                if c <= 0.0:
                    continue
                colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                r, g, b, a = self.px[y][x]
                k = 1.0 - c
                self.px[y][x] = (colour[0] * c + r * k, colour[1] * c + g * k, colour[2] * c + b * k, c + a * k)

    def clear(self, shape):
        """Makes what the shape covers transparent again."""
        x0, y0, x1, y1 = shape.bbox()
        for y in range(max(0, int(math.floor(y0))), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(math.floor(x0))), min(self.width, int(math.ceil(x1)))):
                k = 1.0 - self.coverage(shape, x, y)
                self.px[y][x] = tuple(v * k for v in self.px[y][x])

    def finish(self, matte=None, keep=0.2, levels=16):
        """The finished pixels, rows of (r, g, b) or None for transparent.

        matte: the colour that will lie behind the part, or matte(x, y); a pixel
        covered at least keep is then mixed with it. Without a matte a pixel
        is kept, in its own colour, when it is covered at least half.
        Coverage is rounded to levels steps, which bounds the colour count."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r, g, b, a = self.px[y][x]
                a = round(a * levels) / levels if a < 1.0 else 1.0
                if a <= 0.0 or (matte is None and a < 0.5) or (matte is not None and a < keep):
                    row.append(None)
                    continue
                raw = self.px[y][x][3]
                own = (r / raw, g / raw, b / raw)
                if matte is not None and a < 1.0:
                    back = matte(x + 0.5, y + 0.5) if callable(matte) else matte
                    own = mix(back, own, a)
                row.append(tuple(int(round(min(255.0, max(0.0, v)))) for v in own))
            rows.append(row)
        return rows


# --- Finished pixel grids ------------------------------------------------------

def crop(rows, x0, y0, x1, y1):
    return [row[x0:x1] for row in rows[y0:y1]]


def transpose(rows):
    return [list(col) for col in zip(*rows)]


def mirror(rows):
    return [row[::-1] for row in rows]


def flip(rows):
    return rows[::-1]


def paste(under, over, x=0, y=0):
    """over laid on under at (x, y); transparent pixels of over leave under."""
    out = [list(row) for row in under]
    for j, row in enumerate(over):
        for i, c in enumerate(row):
            if c is not None and 0 <= y + j < len(out) and 0 <= x + i < len(out[0]):
                out[y + j][x + i] = c
    return out
