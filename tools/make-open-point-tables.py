#!/usr/bin/env python3
"""Writes the open-point tables of the three methods into data/program/Z6/Data.

Days are numbered in the sexagenary cycle, day 1 being jia-zi; the reference
date 23.03.2006 is day 48 (xin-hai). Columns are the twelve double hours from
zi (23-01) to hai (21-23). Stems and branches are counted from 0 (jia, zi).

  Table1.dat   10 day rows (the day stem): the soaring eightfold method, the
               point of the hour stem.
  Table2.dat   60 day rows: the sacred tortoise eightfold method, the sum of
               the day and hour stem and branch numbers divided by 9 on yang
               days and 6 on yin days.
  Table30.dat  5 day rows (stem pairs jia/ji, yi/geng, bing/xin, ding/ren,
  Table31.dat  wu/gui): the midday-midnight stem method (na jia) for the first
               and the second day of each pair, so a day also lists the points
               of its paired day (combined days in mutual use).
  Table32.dat  the midday-midnight branch method (na zi): the sedation point of
  Table33.dat  the meridian in its own double hour, the tonification point of
               the meridian of the hour before.
Every file holds one six-character cell per line with CR LF line ends.
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "program", "Z6", "Data")

# Codes spelt otherwise than by the general rule below. The program lists a
# code with its common name (Sj 1 as Si 1); with each stream point of the stem
# method it also lists the source points that open with it, so those are not
# written here.
CODE = {
    "Bl 62": "Bl 62 ", "Si 3": "Sl 3  ", "Gb 41": "Gb 41 ", "Th 5": "Tb 5  ",
    "Pc 6": "Per 6 ", "Sp 4": "Sp 4  ", "Ki 6": "Ki 6  ", "Lu 7": "Lu 7  ",
    "Li 1": "Lj 1  ", "Li 3": "Lj 3  ", "Si 1": "Sj 1  ",
}
PREFIX = {"Lv": "Liv", "Pc": "Per", "Li": "Ll", "Th": "Tb", "Si": "Sl"}


def code(point):
    if point in CODE:
        return CODE[point]
    meridian, number = point.split()
    return (PREFIX.get(meridian, meridian) + " " + number).ljust(6)


def hour_stem(day_stem, branch):
    return (2 * (day_stem % 5) + branch) % 10


# Soaring eightfold: the point of each hour stem.
SOARING = ["Sp 4", "Bl 62", "Pc 6", "Ki 6", "Gb 41", "Lu 7", "Th 5", "Si 3", "Sp 4", "Bl 62"]

# Sacred tortoise: numbers of the day stem and branch, of the hour stem and
# branch, and the point of each remainder.
DAY_STEM = [10, 9, 7, 8, 7, 10, 9, 7, 8, 7]
DAY_BRANCH = [7, 10, 8, 8, 10, 7, 7, 10, 9, 9, 10, 7]
HOUR_STEM = [9, 8, 7, 6, 5, 9, 8, 7, 6, 5]
HOUR_BRANCH = [9, 8, 7, 6, 5, 4, 9, 8, 7, 6, 5, 4]
TORTOISE = {1: "Bl 62", 2: "Ki 6", 3: "Th 5", 4: "Gb 41", 5: "Ki 6", 6: "Sp 4", 7: "Si 3", 8: "Pc 6", 9: "Lu 7"}


def tortoise(day):
    stem, branch = (day - 1) % 10, (day - 1) % 12
    row = []
    for h in range(12):
        total = DAY_STEM[stem] + DAY_BRANCH[branch] + HOUR_STEM[hour_stem(stem, h)] + HOUR_BRANCH[h]
        divisor = 9 if stem % 2 == 0 else 6
        row.append(TORTOISE[total % divisor or divisor])
    return row


# The meridian of each stem and its well, spring, stream, river and sea points.
STEM_MERIDIAN = ["Gb", "Lv", "Si", "Ht", "St", "Sp", "Li", "Lu", "Bl", "Ki"]
SHU = {
    "Gb": [44, 43, 41, 38, 34], "Lv": [1, 2, 3, 4, 8], "Si": [1, 2, 3, 5, 8], "Ht": [9, 8, 7, 4, 3],
    "St": [45, 44, 43, 41, 36], "Sp": [1, 2, 3, 5, 9], "Li": [1, 2, 3, 5, 11], "Lu": [11, 10, 9, 8, 5],
    "Bl": [67, 66, 65, 60, 40], "Ki": [1, 2, 3, 7, 10], "Th": [1, 2, 3, 6, 10], "Pc": [9, 8, 7, 5, 3],
}
# Elements: wood, fire, earth, metal, water. Yang channels' points run metal,
# water, wood, fire, earth; yin channels' wood, fire, earth, metal, water.
STEM_ELEMENT = [0, 0, 1, 1, 2, 2, 3, 3, 4, 4]
YANG_ORDER = [3, 4, 0, 1, 2]
YIN_ORDER = [0, 1, 2, 3, 4]


def point_of_element(meridian, element, yang):
    order = YANG_ORDER if yang else YIN_ORDER
    return "%s %d" % (meridian, SHU[meridian][order.index(element)])


def na_jia():
    """Open points by (date stem, branch): each day opens the well point of its
    meridian in the last double hour of its own stem, then every second hour
    the next transport point of the meridian of that hour's stem, and in the
    sixth hour the point of the triple burner (yang days: the element that
    engenders the day's) or of the pericardium (yin days: the element the
    day's engenders)."""
    cells = {}
    for stem in range(10):
        start = max(h for h in range(12) if hour_stem(stem, h) == stem)
        for step in range(6):
            hour = start + 2 * step
            date_stem, branch = (stem + hour // 12) % 10, hour % 12
            if step < 5:
                meridian = STEM_MERIDIAN[(stem + 2 * step) % 10]
                point = "%s %d" % (meridian, SHU[meridian][step])
            elif stem % 2 == 0:
                point = point_of_element("Th", (STEM_ELEMENT[stem] + 4) % 5, True)
            else:
                point = point_of_element("Pc", (STEM_ELEMENT[stem] + 1) % 5, False)
            cells[(date_stem, branch)] = point
    return cells


# The meridian of each double hour from zi, and its sedation and tonification points.
HOUR_MERIDIAN = ["Gb", "Lv", "Lu", "Li", "St", "Sp", "Ht", "Si", "Bl", "Ki", "Pc", "Th"]
SEDATION = {"Gb": "Gb 38", "Lv": "Lv 2", "Lu": "Lu 5", "Li": "Li 2", "St": "St 45", "Sp": "Sp 5",
            "Ht": "Ht 7", "Si": "Si 8", "Bl": "Bl 65", "Ki": "Ki 1", "Pc": "Pc 7", "Th": "Th 10"}
TONIFICATION = {"Gb": "Gb 43", "Lv": "Lv 8", "Lu": "Lu 9", "Li": "Li 11", "St": "St 41", "Sp": "Sp 2",
                "Ht": "Ht 9", "Si": "Si 3", "Bl": "Bl 67", "Ki": "Ki 7", "Pc": "Pc 9", "Th": "Th 3"}


def write(name, rows):
    with open(os.path.join(OUT, name), "wb") as f:
        for row in rows:
            assert len(row) == 12
            for cell in row:
                text = "nonono" if cell is None else code(cell)
                assert len(text) == 6, text
                f.write(text.encode("ascii") + b"\r\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Table1.dat", [[SOARING[hour_stem(stem, h)] for h in range(12)] for stem in range(10)])
    write("Table2.dat", [tortoise(day) for day in range(1, 61)])
    jia = na_jia()
    write("Table30.dat", [[jia.get((pair, h)) for h in range(12)] for pair in range(5)])
    write("Table31.dat", [[jia.get((pair + 5, h)) for h in range(12)] for pair in range(5)])
    write("Table32.dat", [[SEDATION[HOUR_MERIDIAN[h]] for h in range(12)]] * 5)
    write("Table33.dat", [[TONIFICATION[HOUR_MERIDIAN[h - 1]] for h in range(12)]] * 5)
    hours = ["%02d:00-%02d:00" % ((23 + 2 * h) % 24, (1 + 2 * h) % 24) for h in range(12)]
    with open(os.path.join(OUT, "TimeInt.dat"), "wb") as f:
        for text in hours:
            f.write(text.encode("ascii") + b"\r\n")
    with open(os.path.join(OUT, "LastDay.dat"), "wb") as f:
        f.write(b"23.03.2006\r\n48\r\n")


if __name__ == "__main__":
    sys.exit(main())
