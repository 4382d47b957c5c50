#!/usr/bin/env python3
"""Writes DesDots.INI and DesDotsNames.INI: where the catalogue's acupuncture
points lie on the three body pictures (b back, f front, s side).

Places are given on the figures the program draws (openpoints/BodyPictures:
front 279 x 554, back 282 x 551, side 229 x 553, centre line x = 140.5 on
the front and back) and scaled here to the pictures' reference sizes
(front 281 x 556, back 285 x 556, side 232 x 556). A bilateral point has its
second mark on the other side of the body; a point on the midline has both
marks on one spot.

Run from the repository root: tools/make-point-locations.py
"""
import os

CENTRE = 140.5
FIGURE = {"f": (279, 554), "b": (282, 551), "s": (229, 553)}
REFERENCE = {"f": (281, 556), "b": (285, 556), "s": (232, 556)}

# Colour per meridian as a Windows colour value 0x00BBGGRR: the yin and yang
# meridians of one element share a hue.
def rgb(r, g, b):
    return (b << 16) | (g << 8) | r

COLOUR = {
    "Lu": rgb(96, 96, 96), "Li": rgb(96, 96, 96),
    "St": rgb(190, 130, 0), "Sp": rgb(190, 130, 0),
    "Ht": rgb(200, 0, 0), "Si": rgb(200, 0, 0),
    "Pc": rgb(220, 80, 0), "Th": rgb(220, 80, 0),
    "Bl": rgb(0, 60, 200), "Ki": rgb(0, 60, 200),
    "Gb": rgb(0, 130, 40), "Lv": rgb(0, 130, 40),
    "GV": rgb(120, 0, 140), "CV": rgb(120, 0, 140),
}

# name, picture, x, y on the figure's right half as drawn (front: viewer's
# left; back: viewer's right is the figure's right, we give the viewer's
# left and mirror); None for x on the midline.
POINTS = [
    # Lung
    ("Lu1", "f", 110, 112), ("Lu5", "f", 60, 202), ("Lu7", "f", 36, 260), ("Lu9", "f", 38, 268),
    # Large intestine
    ("Li4", "f", 28, 279), ("Li6", "b", 38, 251), ("Li11", "f", 52, 202), ("Li20", "f", 133, 51),
    # Stomach
    ("St25", "f", 125, 228), ("St36", "f", 111, 424), ("St40", "f", 106, 457),
    ("St42", "f", 114, 517), ("St44", "f", 108, 535),
    # Spleen
    ("Sp3", "f", 122, 531), ("Sp4", "f", 123, 523), ("Sp6", "f", 128, 487),
    ("Sp9", "f", 128, 414), ("Sp10", "f", 129, 384),
    # Heart
    ("Ht5", "f", 52, 265), ("Ht7", "f", 52, 271),
    # Small intestine
    ("Si3", "b", 48, 293), ("Si4", "b", 52, 279), ("Si7", "b", 65, 236), ("Si11", "b", 113, 140),
    ("Si19", "s", 121, 50),
    # Bladder: the back-shu points 1.5 cun beside the spine
    ("Bl13", "b", 130, 125), ("Bl14", "b", 130, 133), ("Bl15", "b", 130, 141), ("Bl17", "b", 130, 156),
    ("Bl18", "b", 130, 170), ("Bl19", "b", 130, 178), ("Bl20", "b", 130, 186), ("Bl21", "b", 130, 194),
    ("Bl22", "b", 130, 203), ("Bl23", "b", 130, 212), ("Bl25", "b", 130, 229), ("Bl27", "b", 131, 246),
    ("Bl28", "b", 131, 256), ("Bl40", "b", 115, 400), ("Bl57", "b", 116, 447), ("Bl58", "b", 110, 462),
    ("Bl60", "b", 105, 504), ("Bl62", "b", 105, 514), ("Bl64", "s", 100, 540),
    # Kidney
    ("Ki1", "s", 105, 545), ("Ki3", "f", 126, 506), ("Ki4", "f", 126, 512), ("Ki27", "f", 131, 104),
    # Pericardium
    ("Pc6", "f", 46, 259), ("Pc7", "f", 43, 269),
    # Triple heater
    ("Th4", "b", 42, 270), ("Th5", "b", 48, 257), ("Th17", "s", 104, 58),
    # Gall bladder
    ("Gb20", "b", 134.5, 80), ("Gb21", "b", 113, 101), ("Gb30", "b", 112, 282),
    ("Gb34", "s", 96, 421), ("Gb37", "s", 91, 479), ("Gb39", "s", 89, 492),
    ("Gb40", "s", 90, 521), ("Gb41", "s", 110, 533),
    # Liver
    ("Lv3", "f", 113, 529), ("Lv5", "f", 125, 470), ("Lv13", "f", 108, 215), ("Lv14", "f", 118, 168),
    # Governor and conception vessels, on the midline
    ("GV4", "b", None, 212), ("GV14", "b", None, 100), ("GV20", "b", None, 12),
    ("CV4", "f", None, 262), ("CV6", "f", None, 246), ("CV12", "f", None, 190), ("CV17", "f", None, 140),
    # Points added later go last: a stored disease names its points by their
    # section number in DesDots.INI.
    ("Si8", "b", 79, 195),
]


def scaled(picture, x, y):
    fw, fh = FIGURE[picture]
    rw, rh = REFERENCE[picture]
    return round(x * rw / fw), round(y * rh / fh)


def marks(picture, x, y):
    if x is None:
        first = second = (CENTRE, y)
    elif picture == "s":
        first = second = (x, y)
    else:
        first, second = (x, y), (2 * CENTRE - x, y)
    return scaled(picture, *first), scaled(picture, *second)


def section(name, picture, x, y):
    (l1, t1), (l2, t2) = marks(picture, x, y)
    colour = COLOUR[name[:2]]
    return [f"image={picture}", f"left1={l1}", f"top1={t1}", f"left2={l2}", f"top2={t2}", f"Color={colour}"]


def main():
    header = ("; Where the acupuncture points lie on the body pictures (b back 285 x 556,\n"
              "; f front 281 x 556, s side 232 x 556): two marks in the pictures' pixels and\n"
              "; the colour of the point's meridian (0x00BBGGRR). Made by\n"
              "; tools/make-point-locations.py; edit the script, not this file.\n")
    names = [header]
    dots = [header, "[Count]", f"value={len(POINTS)}", ""]
    for index, (name, picture, x, y) in enumerate(POINTS):
        body = section(name, picture, x, y)
        names += [f"[{name}]"] + body + [""]
        dots += [f"[{index}]", f"name={name}"] + body + [""]
    out = os.path.join("data", "program")
    with open(os.path.join(out, "DesDotsNames.INI"), "w", newline="\r\n") as f:
        f.write("\n".join(names))
    with open(os.path.join(out, "DesDots.INI"), "w", newline="\r\n") as f:
        f.write("\n".join(dots))


if __name__ == "__main__":
    main()
