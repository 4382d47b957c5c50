#!/usr/bin/env python3
"""Writes the reference tables shipped next to the program:
data/program/Tables<Language>/*.htm and their titles in FullNames/Names.INI.

The facts (meridians, measuring points, the five elements, the organ clock,
the command points) are kept once, here; each language gives its words.
Rerun after changing a fact or a text:  tools/make-reference-tables.py
"""
import html
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "program")

# The twelve meridians in the order of the measurement: code, element,
# yin (1) or yang (0), hand (1) or foot (0), partner, hours of the maximum,
# Ryodoraku point, acupuncture point, the program's factor.
MERIDIANS = [
    ("LU", "Metal", 1, 1, "LI", (3, 5), "H1", "LU9", "Taiyuan", "0.86"),
    ("PC", "Fire", 1, 1, "TH", (19, 21), "H2", "PC7", "Daling", "0.94"),
    ("HT", "Fire", 1, 1, "SI", (11, 13), "H3", "HT7", "Shenmen", "1.12"),
    ("SI", "Fire", 0, 1, "HT", (13, 15), "H4", "SI5", "Yanggu", "1.00"),
    ("TH", "Fire", 0, 1, "PC", (21, 23), "H5", "TH4", "Yangchi", "1.28"),
    ("LI", "Metal", 0, 1, "LU", (5, 7), "H6", "LI5", "Yangxi", "1.00"),
    ("SP", "Earth", 1, 0, "ST", (9, 11), "F1", "SP3", "Taibai", "0.82"),
    ("LV", "Wood", 1, 0, "GB", (1, 3), "F2", "LV3", "Taichong", "0.94"),
    ("KI", "Water", 1, 0, "BL", (17, 19), "F3", "KI4", "Dazhong", "0.92"),
    ("BL", "Water", 0, 0, "KI", (15, 17), "F4", "BL65", "Shugu", "1.15"),
    ("GB", "Wood", 0, 0, "LV", (23, 1), "F5", "GB40", "Qiuxu", "1.27"),
    ("ST", "Earth", 0, 0, "SP", (7, 9), "F6", "ST42", "Chongyang", "1.09"),
]

# Per meridian: source, tonification, sedation, horary, connecting, cleft point.
COMMAND_POINTS = {
    "LU": ("LU9", "LU9", "LU5", "LU8", "LU7", "LU6"),
    "LI": ("LI4", "LI11", "LI2", "LI1", "LI6", "LI7"),
    "ST": ("ST42", "ST41", "ST45", "ST36", "ST40", "ST34"),
    "SP": ("SP3", "SP2", "SP5", "SP3", "SP4", "SP8"),
    "HT": ("HT7", "HT9", "HT7", "HT8", "HT5", "HT6"),
    "SI": ("SI4", "SI3", "SI8", "SI5", "SI7", "SI6"),
    "BL": ("BL64", "BL67", "BL65", "BL66", "BL58", "BL63"),
    "KI": ("KI3", "KI7", "KI1", "KI10", "KI4", "KI5"),
    "PC": ("PC7", "PC9", "PC7", "PC8", "PC6", "PC4"),
    "TH": ("TH4", "TH3", "TH10", "TH6", "TH5", "TH7"),
    "GB": ("GB40", "GB43", "GB38", "GB41", "GB37", "GB36"),
    "LV": ("LV3", "LV8", "LV2", "LV1", "LV5", "LV6"),
}

# The organ clock from 3 o'clock on: the meridian at its maximum.
CLOCK = ["LU", "LI", "ST", "SP", "HT", "SI", "BL", "KI", "PC", "TH", "GB", "LV"]

ELEMENTS = ["Wood", "Fire", "Earth", "Metal", "Water"]
ELEMENT_ORGANS = {
    "Wood": (["LV"], ["GB"]),
    "Fire": (["HT", "PC"], ["SI", "TH"]),
    "Earth": (["SP"], ["ST"]),
    "Metal": (["LU"], ["LI"]),
    "Water": (["KI"], ["BL"]),
}

ENGLISH = {
    "lang": "en",
    "meridian": {
        "LU": "Lung", "PC": "Pericardium", "HT": "Heart", "SI": "Small intestine",
        "TH": "Triple heater", "LI": "Large intestine", "SP": "Spleen and pancreas", "LV": "Liver",
        "KI": "Kidney", "BL": "Bladder", "GB": "Gall bladder", "ST": "Stomach",
    },
    "element": {"Wood": "Wood", "Fire": "Fire", "Earth": "Earth", "Metal": "Metal", "Water": "Water"},
    "yin": "Yin", "yang": "Yang", "hand": "Hand", "foot": "Foot",
    # The double hours of the organ clock from 3 o'clock on, as the open-points panel names them.
    "branches": ["Yin", "Mao", "Chen", "Si", "Wu", "Wei", "Shen", "You", "Xu", "Hai", "Zi", "Chou"],
    # Point names as the language writes them; pinyin where none is given.
    "points": {},
    "footer": "Tavik reference tables. They support the practitioner's judgement and do not replace it.",
    "tables": {
        "Meridians": {
            "title": "The twelve meridians",
            "intro": "The twelve principal meridians in the order of the Ryodoraku measurement: six of the hand, "
                     "then six of the foot.",
            "head": ["Code", "Meridian", "Yin / yang", "Limb", "Element", "Partner", "Maximum", "Measuring point"],
        },
        "MeasuringPoints": {
            "title": "Ryodoraku measuring points and normal range",
            "intro": "Each meridian is measured at one representative point on both sides of the body: H1 to H6 on "
                     "the wrists, F1 to F6 on the ankles and feet. The program multiplies each value by the "
                     "meridian's factor before it stores the test.",
            "head": ["Point", "Meridian", "Acupuncture point", "Location", "Factor"],
            "where": {
                "H1": "Wrist crease, radial side, in the hollow beside the radial artery.",
                "H2": "Middle of the wrist crease, between the two flexor tendons (palmaris longus and flexor "
                      "carpi radialis).",
                "H3": "Wrist crease, ulnar side, on the radial side of the flexor carpi ulnaris tendon.",
                "H4": "Ulnar end of the back of the wrist, in the hollow between the ulnar styloid process and "
                      "the triquetral bone.",
                "H5": "Back of the wrist crease, in the hollow on the ulnar side of the extensor digitorum "
                      "tendon.",
                "H6": "Radial end of the back of the wrist, in the hollow between the two thumb extensor "
                      "tendons (anatomical snuffbox).",
                "F1": "Inner edge of the foot, behind and below the head of the first metatarsal bone, where "
                      "the skin changes colour.",
                "F2": "Top of the foot, in the hollow where the first and second metatarsal bones meet.",
                "F3": "Inner ankle, behind and below the medial malleolus, at the front edge of the Achilles "
                      "tendon's attachment.",
                "F4": "Outer edge of the foot, behind the head of the fifth metatarsal bone, where the skin "
                      "changes colour.",
                "F5": "In front of and below the lateral malleolus, in the hollow beside the long toe extensor "
                      "tendon.",
                "F6": "Highest point of the top of the foot, where the dorsal artery of the foot beats.",
            },
            "range_title": "Normal range",
            "range": [
                "A value is normal when it lies within the normal band around the mean of the test's 24 values: "
                "the mean plus or minus the percentage of the mean set on the settings page (normal band).",
                "Above the band the meridian is high (excess); below the band it is low (deficiency).",
                "A large difference between the left and the right point of one meridian shows an imbalance "
                "of that meridian, even when both values lie within the band.",
                "Measure with the same pressure and a moist electrode, after the client has rested for a few "
                "minutes; repeat a point whose value looks implausible.",
            ],
        },
        "FiveElements": {
            "title": "The five elements and their correspondences",
            "intro": "Each element with its organs and the correspondences used in assessment.",
            "rows": [
                ("Yin organs", None), ("Yang organs", None),
                ("Season", ["Spring", "Summer", "Late summer", "Autumn", "Winter"]),
                ("Climate", ["Wind", "Heat", "Dampness", "Dryness", "Cold"]),
                ("Colour", ["Green", "Red", "Yellow", "White", "Black"]),
                ("Taste", ["Sour", "Bitter", "Sweet", "Pungent", "Salty"]),
                ("Sense organ", ["Eyes", "Tongue", "Mouth", "Nose", "Ears"]),
                ("Tissue", ["Tendons", "Blood vessels", "Muscles", "Skin", "Bones"]),
                ("Emotion", ["Anger", "Joy", "Pensiveness", "Grief", "Fear"]),
                ("Sound", ["Shouting", "Laughing", "Singing", "Weeping", "Groaning"]),
                ("Direction", ["East", "South", "Centre", "West", "North"]),
            ],
            "cycles_title": "Cycles",
            "cycles": [
                ("Generating cycle", "Wood feeds Fire, Fire makes Earth, Earth bears Metal, Metal carries Water, "
                                     "Water nourishes Wood."),
                ("Controlling cycle", "Wood controls Earth, Earth controls Water, Water controls Fire, Fire "
                                      "controls Metal, Metal controls Wood."),
            ],
        },
        "OrganClock": {
            "title": "The organ clock",
            "intro": "Each meridian is at its maximum for two hours of the day and at its minimum twelve hours "
                     "later.",
            "head": ["Hours", "Double hour", "Maximum", "Minimum"],
        },
        "CommandPoints": {
            "title": "Source, tonification and sedation points",
            "intro": "The command points of each meridian. Tonification points strengthen a low (deficient) "
                     "meridian; sedation points calm a high (excess) one.",
            "head": ["Meridian", "Element", "Source", "Tonification", "Sedation", "Horary", "Connecting",
                     "Cleft"],
        },
    },
}

RUSSIAN = {
    "lang": "ru",
    "meridian": {
        "LU": "Лёгкие", "PC": "Перикард", "HT": "Сердце", "SI": "Тонкая кишка",
        "TH": "Тройной обогреватель", "LI": "Толстая кишка", "SP": "Селезёнка",
        "LV": "Печень", "KI": "Почки", "BL": "Мочевой пузырь", "GB": "Желчный пузырь", "ST": "Желудок",
    },
    "element": {"Wood": "Дерево", "Fire": "Огонь", "Earth": "Земля", "Metal": "Металл", "Water": "Вода"},
    "yin": "Инь", "yang": "Ян", "hand": "Рука", "foot": "Нога",
    "branches": ["Инь", "Мао", "Чэнь", "Сы", "У", "Вэй", "Шэнь", "Ю", "Сюй", "Хай", "Цзы", "Чоу"],
    # Russian texts write point names in Russian transliteration, as the disease catalogue does.
    "points": {
        "Taiyuan": "Тай-юань", "Daling": "Да-лин", "Shenmen": "Шэнь-мэнь", "Yanggu": "Ян-гу",
        "Yangchi": "Ян-чи", "Yangxi": "Ян-си", "Taibai": "Тай-бай", "Taichong": "Тай-чун",
        "Dazhong": "Да-чжун", "Shugu": "Шу-гу", "Qiuxu": "Цю-сюй", "Chongyang": "Чун-ян",
    },
    "footer": "Справочные таблицы Tavik. Они помогают суждению практика, но не заменяют его.",
    "tables": {
        "Meridians": {
            "title": "Двенадцать меридианов",
            "intro": "Двенадцать основных меридианов в порядке измерения по Рёдораку: шесть меридианов руки, "
                     "затем шесть меридианов ноги.",
            "head": ["Код", "Меридиан", "Инь / ян", "Конечность", "Стихия", "Пара", "Максимум",
                     "Точка измерения"],
        },
        "MeasuringPoints": {
            "title": "Точки измерения Рёдораку и норма",
            "intro": "Каждый меридиан измеряют в одной представительной точке на обеих сторонах тела: H1–H6 на "
                     "запястьях, F1–F6 на лодыжках и стопах. Перед сохранением теста программа умножает каждое "
                     "значение на коэффициент меридиана.",
            "head": ["Точка", "Меридиан", "Точка акупунктуры", "Расположение", "Коэффициент"],
            "where": {
                "H1": "Лучезапястная складка, лучевая сторона, в ямке рядом с лучевой артерией.",
                "H2": "Середина лучезапястной складки, между двумя сухожилиями сгибателей (длинной ладонной "
                      "мышцы и лучевого сгибателя запястья).",
                "H3": "Лучезапястная складка, локтевая сторона, с лучевой стороны сухожилия локтевого "
                      "сгибателя запястья.",
                "H4": "Локтевой край тыльной стороны запястья, в ямке между шиловидным отростком локтевой "
                      "кости и трёхгранной костью.",
                "H5": "Тыльная складка запястья, в ямке с локтевой стороны сухожилия разгибателя пальцев.",
                "H6": "Лучевой край тыльной стороны запястья, в ямке между сухожилиями разгибателей большого "
                      "пальца («анатомическая табакерка»).",
                "F1": "Внутренний край стопы, позади и ниже головки первой плюсневой кости, на границе "
                      "цвета кожи.",
                "F2": "Тыльная сторона стопы, в ямке в месте схождения первой и второй плюсневых костей.",
                "F3": "Внутренняя лодыжка, позади и ниже медиальной лодыжки, у переднего края прикрепления "
                      "ахиллова сухожилия.",
                "F4": "Наружный край стопы, позади головки пятой плюсневой кости, на границе цвета кожи.",
                "F5": "Спереди и ниже латеральной лодыжки, в ямке сбоку от сухожилия длинного разгибателя "
                      "пальцев.",
                "F6": "Самая высокая точка тыла стопы, где прощупывается пульс тыльной артерии стопы.",
            },
            "range_title": "Норма",
            "range": [
                "Значение в норме, если оно лежит в коридоре нормы вокруг среднего 24 значений теста: среднее "
                "плюс-минус процент от среднего, заданный на странице настроек (коридор нормы).",
                "Выше коридора меридиан повышен (избыток); ниже коридора понижен (недостаток).",
                "Большая разница между левой и правой точкой одного меридиана указывает на его дисбаланс, "
                "даже если оба значения лежат в коридоре.",
                "Измеряйте с одинаковым нажимом и влажным электродом, после того как клиент несколько минут "
                "отдохнул; точку с неправдоподобным значением измерьте ещё раз.",
            ],
        },
        "FiveElements": {
            "title": "Пять стихий и их соответствия",
            "intro": "Каждая стихия с её органами и соответствиями, которые используются при оценке.",
            "rows": [
                ("Органы инь", None), ("Органы ян", None),
                ("Сезон", ["Весна", "Лето", "Позднее лето", "Осень", "Зима"]),
                ("Климат", ["Ветер", "Жара", "Сырость", "Сухость", "Холод"]),
                ("Цвет", ["Зелёный", "Красный", "Жёлтый", "Белый", "Чёрный"]),
                ("Вкус", ["Кислый", "Горький", "Сладкий", "Острый", "Солёный"]),
                ("Орган чувств", ["Глаза", "Язык", "Рот", "Нос", "Уши"]),
                ("Ткань", ["Сухожилия", "Сосуды", "Мышцы", "Кожа", "Кости"]),
                ("Эмоция", ["Гнев", "Радость", "Задумчивость", "Печаль", "Страх"]),
                ("Звук", ["Крик", "Смех", "Пение", "Плач", "Стон"]),
                ("Направление", ["Восток", "Юг", "Центр", "Запад", "Север"]),
            ],
            "cycles_title": "Циклы",
            "cycles": [
                ("Цикл порождения", "Дерево питает Огонь, Огонь создаёт Землю, Земля рождает Металл, Металл "
                                    "несёт Воду, Вода питает Дерево."),
                ("Цикл подавления", "Дерево подавляет Землю, Земля подавляет Воду, Вода подавляет Огонь, "
                                    "Огонь подавляет Металл, Металл подавляет Дерево."),
            ],
        },
        "OrganClock": {
            "title": "Органные часы",
            "intro": "Каждый меридиан достигает максимума в течение двух часов суток и минимума через "
                     "двенадцать часов.",
            "head": ["Часы", "Двойной час", "Максимум", "Минимум"],
        },
        "CommandPoints": {
            "title": "Точки юань, точки тонизации и седации",
            "intro": "Командные точки каждого меридиана. Точки тонизации укрепляют пониженный "
                     "(недостаточный) меридиан; точки седации успокаивают повышенный (избыточный).",
            "head": ["Меридиан", "Стихия", "Точка юань", "Тонизация", "Седация", "Точка-хозяин", "Точка ло",
                     "Точка си"],
        },
    },
}

STYLE = """
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #2f3b45;
       background: #ffffff; margin: 16px 20px; }
h1 { font-size: 15pt; color: #2b7a78; border-bottom: 2px solid #2b7a78; padding-bottom: 4px; margin: 0 0 8px 0; }
h2 { font-size: 12pt; color: #2b7a78; margin: 18px 0 6px 0; }
p { margin: 4px 0 10px 0; line-height: 1.35; }
table { border-collapse: collapse; width: 100%; margin: 6px 0 12px 0; }
th { background: #2b7a78; color: #ffffff; text-align: left; font-weight: bold; padding: 5px 8px; }
td { border-bottom: 1px solid #d9dee3; padding: 4px 8px; vertical-align: top; }
tr:nth-child(even) td { background: #f4f7f9; }
/* Words break only between words, never inside one, and nothing is hyphenated. */
th, td { overflow-wrap: normal; word-break: normal; hyphens: none; }
td.code, td.name { font-weight: bold; }
td.code, td.keep, span.keep { white-space: nowrap; }
/* A table wider than the window scrolls on its own; the page and the text around it keep the window's width. */
.table { overflow-x: auto; }
ul { margin: 4px 0 10px 18px; padding: 0; }
li { margin: 3px 0; line-height: 1.35; }
.footer { margin-top: 20px; font-size: 8pt; color: #7b8893; }
/* A narrow window: smaller text and cells, so the columns fit without breaking a word. */
@media screen and (max-width: 720px) {
  body { font-size: 8.5pt; margin: 10px 12px; }
  th, td { padding: 3px 4px; }
}
@media print {
  body { margin: 0; font-size: 9pt; }
  th { background: #ffffff; color: #000000; border-bottom: 2px solid #000000; }
  tr:nth-child(even) td { background: #ffffff; }
  h1, h2 { color: #000000; border-color: #000000; }
  tr { page-break-inside: avoid; }
}
"""


def esc(text):
    return html.escape(text, quote=True)


class Markup(str):
    """A cell's text that is HTML already."""


def page(words, title, body):
    return (
        "<!DOCTYPE html>\n"
        f'<html lang="{words["lang"]}">\n<head>\n<meta charset="utf-8">\n<title>{esc(title)}</title>\n'
        f"<style>{STYLE}</style>\n</head>\n<body>\n<h1>{esc(title)}</h1>\n{body}"
        f'<p class="footer">{esc(words["footer"])}</p>\n</body>\n</html>\n'
    )


# How a column's cells are set: "code" a short code in bold kept on one
# line, "name" bold, "keep" kept on one line (a point, the hours), "" plain.
def table(head, rows, kinds):
    out = ['<div class="table"><table>', "<tr>" + "".join(f"<th>{esc(h)}</th>" for h in head) + "</tr>"]
    for row in rows:
        cells = []
        for kind, cell in zip(kinds, row):
            cls = f' class="{kind}"' if kind else ""
            text = cell if isinstance(cell, Markup) else esc(cell)
            cells.append(f"<td{cls}>{text}</td>")
        out.append("<tr>" + "".join(cells) + "</tr>")
    out.append("</table></div>\n")
    return "\n".join(out)


def hours(span):
    return f"{span[0]:02d}–{span[1]:02d}"


def meridian_name(words, code):
    return f"{code} {words['meridian'][code]}"


# A point's name is kept on one line: "Тай-юань" never breaks at its hyphen.
def point_name(words, name):
    return f'<span class="keep">{esc(words["points"].get(name, name))}</span>'



def meridians(words):
    t = words["tables"]["Meridians"]
    rows = []
    for code, element, yin, hand, partner, span, rp, point, name, _ in MERIDIANS:
        rows.append([code, words["meridian"][code], words["yin"] if yin else words["yang"],
                     words["hand"] if hand else words["foot"], words["element"][element],
                     meridian_name(words, partner), hours(span),
                     Markup(f"{rp} {point} {point_name(words, name)}")])
    kinds = ["code", "", "", "", "", "", "keep", ""]
    return page(words, t["title"], f"<p>{esc(t['intro'])}</p>\n" + table(t["head"], rows, kinds))


def measuring_points(words):
    t = words["tables"]["MeasuringPoints"]
    rows = []
    for code, _, _, _, _, _, rp, point, name, factor in MERIDIANS:
        rows.append([rp, meridian_name(words, code), Markup(f"{point} {point_name(words, name)}"), t["where"][rp],
                     factor])
    body = f"<p>{esc(t['intro'])}</p>\n" + table(t["head"], rows, ["code", "", "", "", "keep"])
    body += f"<h2>{esc(t['range_title'])}</h2>\n<ul>\n"
    body += "".join(f"<li>{esc(line)}</li>\n" for line in t["range"]) + "</ul>\n"
    return page(words, t["title"], body)


def five_elements(words):
    t = words["tables"]["FiveElements"]
    head = [""] + [words["element"][e] for e in ELEMENTS]
    rows = []
    for i, (label, values) in enumerate(t["rows"]):
        if values is None:
            values = [", ".join(meridian_name(words, c) for c in ELEMENT_ORGANS[e][i]) for e in ELEMENTS]
        rows.append([label] + values)
    body = f"<p>{esc(t['intro'])}</p>\n" + table(head, rows, ["name"] + [""] * len(ELEMENTS))
    body += f"<h2>{esc(t['cycles_title'])}</h2>\n<ul>\n"
    body += "".join(f"<li><b>{esc(name)}:</b> {esc(text)}</li>\n" for name, text in t["cycles"]) + "</ul>\n"
    return page(words, t["title"], body)


def organ_clock(words):
    t = words["tables"]["OrganClock"]
    rows = []
    for i, code in enumerate(CLOCK):
        start = (3 + 2 * i) % 24
        rows.append([hours((start, (start + 2) % 24)), words["branches"][i], meridian_name(words, code),
                     meridian_name(words, CLOCK[(i + 6) % 12])])
    kinds = ["code", "", "", ""]
    return page(words, t["title"], f"<p>{esc(t['intro'])}</p>\n" + table(t["head"], rows, kinds))


def command_points(words):
    t = words["tables"]["CommandPoints"]
    element_of = {m[0]: m[1] for m in MERIDIANS}
    rows = [[meridian_name(words, code), words["element"][element_of[code]]] + list(COMMAND_POINTS[code])
            for code in CLOCK]
    kinds = ["name", ""] + ["keep"] * len(COMMAND_POINTS["LU"])
    return page(words, t["title"], f"<p>{esc(t['intro'])}</p>\n" + table(t["head"], rows, kinds))


PAGES = [("Meridians", meridians), ("MeasuringPoints", measuring_points), ("FiveElements", five_elements),
         ("OrganClock", organ_clock), ("CommandPoints", command_points)]


def write_language(folder_name, words):
    folder = os.path.join(ROOT, folder_name)
    os.makedirs(os.path.join(folder, "FullNames"), exist_ok=True)
    titles = ["[Names]"]
    for name, make in PAGES:
        with open(os.path.join(folder, name + ".htm"), "w", encoding="utf-8", newline="\n") as f:
            f.write(make(words))
        titles.append(f"{name}={words['tables'][name]['title']}")
    with open(os.path.join(folder, "FullNames", "Names.INI"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(titles) + "\n")


def main():
    write_language("TablesEnglish", ENGLISH)
    write_language("TablesRussian", RUSSIAN)
    return 0


if __name__ == "__main__":
    sys.exit(main())
