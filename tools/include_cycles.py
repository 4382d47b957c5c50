#!/usr/bin/env python3
"""Lists include circles that cross folders.

A unit is a header with its source file (X.h and X.cpp in one folder). A circle is a
set of units that reach one another through their includes; the ones spanning more
than one folder are printed, largest first, with the folder-to-folder include counts.
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

SKIP = ("tests/", "bench/", "tools/", "fuzz/", "build", "data/")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    files = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"],
                           capture_output=True, text=True, check=True).stdout.split()
    files = [f for f in files if not f.startswith(SKIP)]
    headers = defaultdict(list)
    for f in files:
        if f.endswith(".h"):
            headers[os.path.basename(f)].append(f)

    def unit(path):
        return os.path.splitext(path)[0]

    edges = defaultdict(set)
    pattern = re.compile(r'#include\s+"([^"]+)"')
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as handle:
            for name in pattern.findall(handle.read()):
                targets = headers.get(os.path.basename(name), [])
                if len(targets) > 1:
                    same = [t for t in targets if os.path.dirname(t) == os.path.dirname(f)]
                    targets = same or targets[:1]
                for t in targets:
                    if unit(t) != unit(f):
                        edges[unit(f)].add(unit(t))

    nodes = sorted({unit(f) for f in files})
    index, low, stack, on_stack, circles = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(100000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            circle = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                circle.append(w)
                if w == v:
                    break
            circles.append(circle)

    for v in nodes:
        if v not in index:
            visit(v)

    crossing = [c for c in circles if len({n.split("/")[0] for n in c}) > 1]
    crossing.sort(key=len, reverse=True)
    for c in crossing:
        folders = sorted({n.split("/")[0] for n in c})
        print(f"circle of {len(c)} units across {', '.join(folders)}")
        members = set(c)
        counts = defaultdict(int)
        for v in c:
            for w in edges[v]:
                if w in members and v.split("/")[0] != w.split("/")[0]:
                    counts[(v.split("/")[0], w.split("/")[0])] += 1
        for (a, b), n in sorted(counts.items()):
            print(f"  {a} -> {b}: {n}")
        if "-v" in sys.argv:
            for n in sorted(c):
                print("   ", n)
    if not crossing:
        print("no include circle across folders")
    return 1 if crossing else 0


if __name__ == "__main__":
    sys.exit(main())
