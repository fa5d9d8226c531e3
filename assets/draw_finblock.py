#!/usr/bin/env python3
"""Draws finblock1.bmp, the fin-block picture under the boxes of the result form.

A plate-fin block in a simple oblique view: tube length to the right, height down, depth (the
air direction) up and to the right. Air comes in at the back (top right) and leaves at the
front (bottom left), the refrigerant enters on the left and leaves on the right, condensate
drips off the front face. The places are chosen for the boxes of the form: duty top left, air
inlet top right, refrigerant on the left, the three dimensions on the block, air outlet and
condensate bottom left, pressure losses bottom right.

Plain Python, no packages: the picture is drawn into a list of pixels and written as a 24-bit
BMP by hand.  Usage: draw_finblock.py [OUTPUT]  (default: finblock1.bmp beside this script)
"""

import math
import os
import struct
import sys

WIDTH, HEIGHT = 437, 299

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
INK = (40, 40, 60)
FRONT = (214, 224, 234)   # front face, the fin edges seen end on
TOP = (236, 242, 248)
SIDE = (190, 202, 216)    # tube-sheet side with the return bends
FIN = (150, 162, 178)
COPPER = (196, 110, 50)
COPPER_DARK = (130, 66, 26)
AIR_IN = (235, 170, 40)   # warm, humid air coming in
AIR_OUT = (70, 150, 230)  # cooled air leaving
WATER = (40, 110, 220)
PANEL = (246, 246, 236)
PANEL_EDGE = (200, 200, 180)
DIM = (90, 90, 90)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, width=1, dash=0):
        """A straight line, optionally dashed (dash = length of a dash and of a gap)."""
        length = max(abs(x1 - x0), abs(y1 - y0), 1)
        half = (width - 1) / 2.0
        for i in range(int(length) + 1):
            if dash and (i // dash) % 2:
                continue
            t = i / length
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dy in range(-int(half), int(math.ceil(half)) + 1):
                for dx in range(-int(half), int(math.ceil(half)) + 1):
                    if dx * dx + dy * dy <= (half + 0.5) ** 2:
                        self.put(int(round(x + dx)), int(round(y + dy)), colour)

    def polygon(self, points, colour):
        """Filled polygon by scan lines (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.put(x, y, colour)

    def outline(self, points, colour, width=1):
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            self.line(xa, ya, xb, yb, colour, width)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(x - cx, y - cy)
                if r - 1.0 <= d <= r + 0.2:
                    self.put(x, y, colour)

    def arrow(self, x0, y0, x1, y1, colour, shaft=5, head=13):
        """A broad arrow from (x0, y0) pointing at (x1, y1), outlined in ink."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        nx, ny = -uy, ux
        bx, by = x1 - ux * head, y1 - uy * head
        s, h = shaft / 2.0, head * 0.6
        points = [
            (x0 + nx * s, y0 + ny * s),
            (bx + nx * s, by + ny * s),
            (bx + nx * h, by + ny * h),
            (x1, y1),
            (bx - nx * h, by - ny * h),
            (bx - nx * s, by - ny * s),
            (x0 - nx * s, y0 - ny * s),
        ]
        self.polygon(points, colour)
        self.outline(points, INK)

    def dimension(self, x0, y0, x1, y1, colour=DIM):
        """A dimension line with an arrowhead at each end."""
        self.line(x0, y0, x1, y1, colour)
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        nx, ny = -uy, ux
        for (px, py, sx) in ((x0, y0, 1), (x1, y1, -1)):
            tip = (px, py)
            a = (px + sx * ux * 7 + nx * 3, py + sx * uy * 7 + ny * 3)
            b = (px + sx * ux * 7 - nx * 3, py + sx * uy * 7 - ny * 3)
            self.polygon([tip, a, b], colour)

    def save_bmp(self, path):
        row_bytes = self.width * 3
        padding = (4 - row_bytes % 4) % 4
        image_size = (row_bytes + padding) * self.height
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + image_size, 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, image_size,
                           2835, 2835, 0, 0)
        with open(path, "wb") as out:
            out.write(header)
            out.write(info)
            for row in reversed(self.pixels):  # BMP rows run bottom up
                data = bytearray()
                for (r, g, b) in row:
                    data += bytes((b, g, r))
                out.write(bytes(data) + b"\0" * padding)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def draw(canvas):
    c = canvas

    # A panel behind the pressure losses (bottom right). The duty boxes stand at the form's top
    # edge on the plain background: a panel behind them would be cut by that edge. Every mark
    # stays inside the client area that the form's frame leaves of its outer size.
    c.rect(190, 199, 424, 256, PANEL)
    c.outline([(190, 199), (424, 199), (424, 256), (190, 256)], PANEL_EDGE)

    # The block: front face (air outlet), top, and the right-hand tube sheet.
    fx0, fx1, fy0, fy1 = 128, 284, 98, 162  # front face
    ox, oy = 34, -24                        # depth offset towards the back (air inlet)
    front = [(fx0, fy0), (fx1, fy0), (fx1, fy1), (fx0, fy1)]
    top = [(fx0, fy0), (fx0 + ox, fy0 + oy), (fx1 + ox, fy0 + oy), (fx1, fy0)]
    side = [(fx1, fy0), (fx1 + ox, fy0 + oy), (fx1 + ox, fy1 + oy), (fx1, fy1)]

    # A soft shadow on the floor.
    c.polygon([(fx0 + 6, fy1 + 2), (fx1 + 6, fy1 + 2), (fx1 + ox + 10, fy1 + oy + 2),
               (fx0 + ox + 10, fy1 + oy + 2)], (232, 232, 232))

    c.polygon(front, FRONT)
    c.polygon(top, TOP)
    c.polygon(side, SIDE)

    # Plate fins: one line per fin across the front face and over the top.
    x = fx0 + 4
    while x < fx1 - 1:
        c.line(x, fy0, x, fy1, FIN)
        c.line(x, fy0, x + ox, fy0 + oy, FIN)
        x += 5

    # Tube rows on the tube sheet: three rows in the air direction, four tubes high, staggered,
    # with the return bends of the refrigerant circuit.
    rows, stages = 3, 4
    centres = []
    for r in range(rows):
        t = (r + 0.5) / rows
        for s in range(stages):
            u = (s + 0.5 + (0.25 if r % 2 else -0.25)) / stages
            x = fx1 + ox * t
            y = fy0 + oy * t + (fy1 - fy0) * u
            centres.append((r, s, x, y))
    for r in range(rows):
        column = [(x, y) for (rr, s, x, y) in centres if rr == r]
        for k in range(0, stages - 1, 2):
            (xa, ya), (xb, yb) = column[k], column[k + 1]
            c.line(xa + 2.5, ya, xb + 2.5, yb, COPPER, width=3)
    for (r, s, x, y) in centres:
        c.disc(x, y, 3.6, COPPER)
        c.ring(x, y, 3.6, COPPER_DARK)

    for poly in (front, top, side):
        c.outline(poly, INK)

    # Refrigerant in on the left: distributor pipe into the near end of the block.
    c.line(8, 86, 110, 86, COPPER, width=4)
    c.line(110, 86, 136, 104, COPPER, width=4)
    c.arrow(20, 86, 66, 86, (0, 200, 200), shaft=5, head=12)
    # Refrigerant out on the right: suction header off the tube sheet.
    c.line(fx1 + ox - 8, 84, 322, 84, COPPER, width=5)
    c.arrow(318, 84, 334, 84, (0, 200, 200), shaft=5, head=10)

    # Air in from behind (top right), air out of the front face (bottom left).
    for (x0, y0) in ((250, 70), (300, 70)):
        c.arrow(x0 + 50, y0 - 30, x0 + 8, y0 - 6, AIR_IN, shaft=7, head=14)
    for (x0, y0, x1, y1) in ((168, 116, 116, 148), (166, 140, 124, 166)):
        c.arrow(x0, y0, x1, y1, AIR_OUT, shaft=7, head=14)

    # Condensate dripping off the bottom of the front face.
    for (x, y) in ((150, 176), (164, 188), (142, 192)):
        c.polygon([(x, y - 6), (x + 3, y), (x - 3, y)], WATER)
        c.disc(x, y + 1, 3, WATER)
    c.line(20, 230, 84, 230, WATER, width=2)
    for (x, y) in ((30, 222), (50, 218), (70, 222)):
        c.polygon([(x, y - 5), (x + 2.5, y), (x - 2.5, y)], WATER)
        c.disc(x, y + 1, 2.5, WATER)

    # Dimensions: height on the back edge of the tube sheet, depth along its lower edge, tube
    # length under the front face.
    hx = fx1 + ox + 10
    c.line(fx1 + ox + 2, fy0 + oy, hx + 6, fy0 + oy, DIM)
    c.line(fx1 + ox + 2, fy1 + oy, hx + 6, fy1 + oy, DIM)
    c.dimension(hx, fy0 + oy, hx, fy1 + oy)
    c.line(fx1 + 3, fy1 + 3, fx1 + 12, fy1 + 10, DIM)
    c.line(fx1 + ox + 3, fy1 + oy + 3, fx1 + ox + 12, fy1 + oy + 10, DIM)
    c.dimension(fx1 + 9, fy1 + 8, fx1 + ox + 9, fy1 + oy + 8)
    ty = fy1 + 12
    c.line(fx0, fy1 + 2, fx0, ty + 5, DIM)
    c.line(fx1, fy1 + 2, fx1, ty + 5, DIM)
    c.dimension(fx0, ty, fx1, ty)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "finblock1.bmp")
    canvas = Canvas(WIDTH, HEIGHT, WHITE)
    draw(canvas)
    canvas.save_bmp(path)


if __name__ == "__main__":
    main()
