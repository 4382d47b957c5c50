#!/usr/bin/env python3
"""Lists the circles that cross folders; exits 1 when there is one.

A unit is a header with its source file (X.h and X.cpp in one folder). Two kinds
of circle are reported:
- units that reach one another through their includes, spanning more than one
  folder, largest first, with the folder-to-folder include counts;
- folders that reach one another through the includes of their units (a folder
  that includes another must not be included by it, nor by anything it reaches),
  with the includes that make each step.
CI runs it on every change; the build's folder libraries refuse an include that
runs upward, and this names the circle when a library is linked the wrong way.
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

SKIP = ("tests/", "bench/", "tools/", "fuzz/", "build", "data/")


def source_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"],
                                capture_output=True, text=True, check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        listed = [os.path.relpath(os.path.join(d, f), root)
                  for d, _, names in os.walk(root) for f in names if f.endswith((".h", ".cpp"))]
    return sorted(f for f in listed if not f.startswith(SKIP))


def unit_edges(root, files):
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
    return sorted({unit(f) for f in files}), edges


def strongly_connected(nodes, edges):
    """The sets of nodes that reach one another (Tarjan), each with more than one node."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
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
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in nodes:
        if v not in index:
            visit(v)
    return groups


def folder(u):
    return u.split("/")[0]


def main():
    root = next((a for a in sys.argv[1:] if not a.startswith("-")), ".")
    nodes, edges = unit_edges(root, source_files(root))
    found = False

    crossing = [c for c in strongly_connected(nodes, edges) if len({folder(n) for n in c}) > 1]
    crossing.sort(key=len, reverse=True)
    for c in crossing:
        found = True
        print(f"circle of {len(c)} units across {', '.join(sorted({folder(n) for n in c}))}")
        members = set(c)
        counts = defaultdict(int)
        for v in c:
            for w in edges[v]:
                if w in members and folder(v) != folder(w):
                    counts[(folder(v), folder(w))] += 1
        for (a, b), n in sorted(counts.items()):
            print(f"  {a} -> {b}: {n}")
        if "-v" in sys.argv:
            for n in sorted(c):
                print("   ", n)

    steps = defaultdict(list)
    for v in nodes:
        for w in edges[v]:
            if folder(v) != folder(w):
                steps[(folder(v), folder(w))].append(f"{v} -> {w}")
    folders = sorted({folder(n) for n in nodes})
    folder_edges = defaultdict(set)
    for a, b in steps:
        folder_edges[a].add(b)
    for group in strongly_connected(folders, folder_edges):
        found = True
        members = set(group)
        print(f"circle of folders: {', '.join(sorted(group))}")
        for (a, b), includes in sorted(steps.items()):
            if a in members and b in members:
                print(f"  {a} -> {b}: {', '.join(includes[:3])}{' ...' if len(includes) > 3 else ''}")

    if not found:
        print("no include circle across folders")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
