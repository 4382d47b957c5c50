#!/usr/bin/env python3
"""Runs every generator of the shipped data files on a copy of the program's
data and fails when what it writes differs from the files in the tree: a
generated file is changed through its generator, never by hand, so the next
run of the generator keeps the change.

Run from anywhere:  tools/check-generated.py
"""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join("data", "program")

# Each generator with its arguments, run from the copy's root.
GENERATORS = [
    ["tools/make-reference-tables.py"],
    ["tools/make-point-locations.py"],
    ["tools/make-open-point-tables.py"],
    ["tools/make-inquirer-icons.py", "data/program/icons"],
]


def differences(kept, made, path=""):
    """The files below `path` that differ between the two trees or stand in one only."""
    found = []
    here = filecmp.dircmp(os.path.join(kept, path), os.path.join(made, path))
    for name in here.left_only + here.right_only + here.funny_files:
        found.append(os.path.join(path, name))
    for name in here.common_files:
        if not filecmp.cmp(os.path.join(kept, path, name), os.path.join(made, path, name), shallow=False):
            found.append(os.path.join(path, name))
    for name in here.common_dirs:
        found += differences(kept, made, os.path.join(path, name))
    return found


def shown(kept, made, name):
    try:
        with open(os.path.join(kept, name), encoding="utf-8") as a, open(os.path.join(made, name),
                                                                          encoding="utf-8") as b:
            lines = difflib.unified_diff(a.readlines(), b.readlines(), "in the tree", "as generated", n=1)
            return "".join(list(lines)[:40])
    except (OSError, UnicodeDecodeError):
        return "(binary or missing)\n"


def main():
    with tempfile.TemporaryDirectory() as copy:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(copy, "tools"))
        shutil.copytree(os.path.join(ROOT, DATA), os.path.join(copy, DATA))
        for generator in GENERATORS:
            subprocess.run([sys.executable] + generator, cwd=copy, check=True)
        kept = os.path.join(ROOT, DATA)
        made = os.path.join(copy, DATA)
        changed = differences(kept, made)
        for name in changed:
            print(f"{os.path.join(DATA, name)} differs from what its generator writes:\n{shown(kept, made, name)}")
        if changed:
            print("Change the generator in tools/ and run it, rather than editing its files.")
            return 1
    print("Every generated data file is as its generator writes it.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
