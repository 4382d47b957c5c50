#!/usr/bin/env python3
"""tools/check-layers.py on a small tree of three folders built into archives.

Usage: test_check_layers.py CXX AR NM

lower/ links nothing, shell/ links lower/, upper/ links shell/ and lower/.
Each case plants one file (or changes the links) in a clean copy, builds the
archives with the system's compiler and runs the checker.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check-layers.py")
CXX, AR, NM = (sys.argv[1:4] if len(sys.argv) >= 4 else ["c++", "ar", "nm"])

CLEAN = {
    "lower/Lower.h": "int LowerValue();\n",
    "lower/Lower.cpp": '#include "Lower.h"\nint LowerValue() { return 1; }\n',
    "shell/MainUnit.h": "struct TForm1 { int Value(); };\nextern TForm1* Form1;\n",
    "shell/MainUnit.cpp": '#include "MainUnit.h"\n#include "Lower.h"\n'
                          "TForm1* Form1 = nullptr;\nint TForm1::Value() { return LowerValue(); }\n",
    "upper/Upper.h": "int UpperValue();\n",
    # Form1 in a comment and in a text is no use of it.
    "upper/Upper.cpp": '#include "Upper.h"\n#include "Lower.h"\n'
                       "// Form1 is the shell's; this reaches the window through the shell.\n"
                       'const char* WindowName = "Form1";\n'
                       "int UpperValue() { return LowerValue() + 1; }\n",
}
LINKS = {"lower": [], "shell": ["lower"], "upper": ["shell", "lower"]}
# A stand-in for Qt's lookup of a child widget by its object name.
FIND_CHILD = "struct Widget { template <class T> T findChild(const char*) const { return nullptr; } };\n"


def build(root, files, links):
    src, build_dir = os.path.join(root, "src"), os.path.join(root, "build")
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
        with open(os.path.join(src, path), "w", encoding="utf-8") as handle:
            handle.write(text)
    os.makedirs(build_dir)
    includes = [f"-I{os.path.join(src, f)}" for f in LINKS]
    entries = []
    for folder in LINKS:
        objects = []
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if name.endswith(".cpp"):
                obj = os.path.join(build_dir, f"{folder}-{name}.o")
                subprocess.run([CXX, "-std=c++20", "-c", *includes, os.path.join(src, folder, name), "-o", obj],
                               check=True)
                objects.append(obj)
        archive = os.path.join(build_dir, f"libtavik_{folder}.a")
        subprocess.run([AR, "rcs", archive, *objects], check=True)
        entries.append({"library": f"tavik_{folder}", "source": os.path.join(src, folder), "archive": archive,
                        "links": [f"tavik_{d}" for d in links[folder]]})
    with open(os.path.join(build_dir, "folder-graph.json"), "w", encoding="utf-8") as handle:
        json.dump({"nm": NM, "folders": entries}, handle)
    return src, build_dir


def check(files, links=LINKS):
    with tempfile.TemporaryDirectory() as root:
        src, build_dir = build(root, files, links)
        run = subprocess.run([sys.executable, CHECKER, src, build_dir], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class CheckLayers(unittest.TestCase):
    def test_clean_tree_holds(self):
        status, out = check(CLEAN)
        self.assertEqual(status, 0, out)
        self.assertEqual(out.strip(), "layers hold")

    def test_plants_are_refused(self):
        cases = [
            ("upward call", {"lower/Plant.cpp": "int UpperValue();\nint LowerTakesUpper() { return UpperValue(); }\n"},
             LINKS, ["lower/ uses UpperValue() (lower-Plant.cpp.o), defined in upper/"]),
            ("call to a folder beside, not linked",
             {"upper/Plant.cpp": "int Beside() { return 2; }\n",
              "shell/Plant.cpp": "int Beside();\nint ShellTakesBeside() { return Beside(); }\n"},
             LINKS, ["shell/ uses Beside()", "defined in upper/"]),
            ("Form1 named outside the shell",
             {"upper/Plant.cpp": '#include "MainUnit.h"\nint Window() { return Form1->Value(); }\n'},
             LINKS, ["upper/Plant.cpp:1: includes MainUnit.h", "upper/Plant.cpp:2: names Form1 (line 2)"]),
            ("Form1 declared by hand outside the shell",
             {"upper/Plant.cpp": "struct TForm1;\nextern TForm1* Form1;\nbool Shown() { return Form1; }\n"},
             LINKS, ["upper/Plant.cpp:2: names Form1 (lines 2, 3)"]),
            ("an include that leaves its folder",
             {"shell/Plant.cpp": '#include "../upper/Upper.h"\nint Up() { return UpperValue(); }\n'},
             LINKS, ['shell/Plant.cpp:1: includes "../upper/Upper.h"', "shell/ uses UpperValue()"]),
            ("an include that leaves a loaded library's folder",
             {"devices/Probe.h": '#include "../lower/Lower.h"\n'},
             LINKS, ['devices/Probe.h:1: includes "../lower/Lower.h"']),
            ("a widget of another folder looked up by its name",
             {"lower/Photo.cpp": 'const char* PhotoName() { return "LowerPhoto"; }\n',
              "upper/Plant.cpp": FIND_CHILD + 'int* Photo(const Widget& w) { return w.findChild<int*>("LowerPhoto"); }\n'},
             LINKS, ['upper/Plant.cpp:2: looks up the widget "LowerPhoto" by name, which lower/ makes']),
            ("folders linked in a circle", {}, {**LINKS, "lower": ["upper"]},
             ["folders link in a circle: lower -> upper"]),
        ]
        for name, plant, links, expected in cases:
            with self.subTest(name):
                status, out = check({**CLEAN, **plant}, links)
                self.assertEqual(status, 1, out)
                for text in expected:
                    self.assertIn(text, out)
                self.assertIn("layers broken", out)

    def test_a_folder_may_look_up_its_own_widgets_by_name(self):
        # Made in its own folder as well as in another, and a name no folder gives (Qt's own).
        status, out = check({**CLEAN,
                             "lower/Photo.cpp": 'const char* PhotoName() { return "Photo"; }\n',
                             "upper/Photo.cpp": 'const char* UpperPhotoName() { return "Photo"; }\n',
                             "upper/Plant.cpp": FIND_CHILD + 'int* Photo(const Widget& w) {\n'
                             '    return w.findChild<int*>("Photo") ? w.findChild<int*>("Photo")\n'
                             '                                      : w.findChild<int*>("qt_msgbox_label");\n}\n'})
        self.assertEqual(status, 0, out)

    def test_shell_and_app_may_name_the_window(self):
        status, out = check({**CLEAN, "shell/Plant.cpp": '#include "MainUnit.h"\nint W() { return Form1->Value(); }\n'})
        self.assertEqual(status, 0, out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
