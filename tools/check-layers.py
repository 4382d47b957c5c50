#!/usr/bin/env python3
"""Checks that each folder library stands on the folders it links; exits 1 when one does not.

Usage: tools/check-layers.py SOURCE_ROOT BUILD_DIR

The folder libraries are static archives: nothing links them alone, and the
whole program links all of them, so a call from a folder to a folder above it
(or beside it) builds and runs until someone links the folder without the
other. This reads BUILD_DIR/folder-graph.json (written by CMake,
tavik_export_folder_graph) and reports:
- a symbol a folder's archive leaves undefined that no archive of its own
  links (the folders it names and theirs, down to the bottom) defines, but
  another folder's archive does: the symbol, the object that uses it, and the
  folder that defines it. Symbols no folder defines (Qt, the C++ library,
  Firebird ...) are the system's and not looked at;
- a circle among the folders' declared links;
- a file of a program folder other than shell/ and app/ that includes
  MainUnit.h or names Form1 (the main window is reached through TShell);
- an include that leaves its folder through "..", in any program folder, the
  device libraries and the 3D viewer included;
- a lookup of a widget by its object name (findChild<...>("Name")) whose name
  no file of its own folder gives but another folder's does: a folder reaches
  another's widgets through what that folder offers, never by name.
"""
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

# The folders that may know the main window's class: the one that defines it
# and the one that puts the program together.
WINDOW_FOLDERS = {"shell", "app"}
# The libraries the program loads at run time rather than links: not in the
# folders' graph, but their sources keep the same rules.
LOADED_FOLDERS = ("devices", "anatomy")

UNDEFINED = {"U"}
# Definitions another archive can link to: code, data, read-only data, common
# and small data, and their weak forms (inline functions, vtables, templates).
DEFINED = set("TDBRGSCVWiu")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)([">])', re.MULTILINE)
FORM1 = re.compile(r"\bForm1\b")
# findChild<T>("Name"), findChildren<T>(QStringLiteral("Name")) ...: the name looked up.
LOOKUP = re.compile(r'\bfindChild(?:ren)?\s*<[^;]*?>\s*\(\s*(?:Q\w+(?:::\w+)?\s*\(\s*)?"([^"\\\n]+)"')
LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')
CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


def load_graph(build_dir):
    path = os.path.join(build_dir, "folder-graph.json")
    try:
        with open(path, encoding="utf-8") as handle:
            graph = json.load(handle)
    except (OSError, ValueError) as error:
        sys.exit(f"check-layers: cannot read the folder graph {path}: {error} (configure the build first)")
    return graph


def folder_name(entry):
    return os.path.basename(os.path.normpath(entry["source"]))


def archive_symbols(nm, archive):
    """The archive's members' undefined symbols (symbol -> members) and its defined symbols."""
    try:
        listing = subprocess.run([nm, "-A", "-P", archive], capture_output=True, text=True, check=True).stdout
    except FileNotFoundError:
        sys.exit(f"check-layers: no archive {archive} (build the program first)")
    except subprocess.CalledProcessError as error:
        sys.exit(f"check-layers: {nm} failed on {archive}: {error.stderr.strip()}")
    undefined, defined = defaultdict(set), set()
    for line in listing.splitlines():
        # "lib.a[member.o]: symbol type [value size]"
        where, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        symbol, kind = fields[0], fields[1]
        member = where[where.rfind("[") + 1:-1] if where.endswith("]") else os.path.basename(where)
        if kind in UNDEFINED:
            undefined[symbol].add(member)
        elif kind in DEFINED:
            defined.add(symbol)
    return undefined, defined


def demangled(symbols):
    symbols = list(symbols)
    if not symbols:
        return {}
    try:
        out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True,
                             check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return {s: s for s in symbols}
    return dict(zip(symbols, out)) if len(out) == len(symbols) else {s: s for s in symbols}


def circles(links):
    """Each library that reaches itself through its declared links, with the path back."""
    found = []
    for start in sorted(links):
        stack, seen = [(start, [start])], set()
        while stack:
            node, path = stack.pop()
            for nxt in sorted(links.get(node, ())):
                if nxt == start:
                    found.append(path + [start])
                    stack = []
                    break
                if nxt not in seen:
                    seen.add(nxt)
                    stack.append((nxt, path + [nxt]))
    return found


def closure(library, links):
    reached, todo = {library}, [library]
    while todo:
        for nxt in links.get(todo.pop(), ()):
            if nxt not in reached:
                reached.add(nxt)
                todo.append(nxt)
    return reached


def link_findings(graph):
    entries = graph["folders"]
    nm = graph.get("nm") or "nm"
    links = {e["library"]: set(e["links"]) for e in entries}
    names = {e["library"]: folder_name(e) for e in entries}
    findings = []
    for circle in circles(links):
        if circle[0] == min(circle[:-1]):
            findings.append("folders link in a circle: " + " -> ".join(names[c] for c in circle))

    undefined, defined = {}, {}
    for e in entries:
        undefined[e["library"]], defined[e["library"]] = archive_symbols(nm, e["archive"])
    definers = defaultdict(list)
    for library, symbols in defined.items():
        for symbol in symbols:
            definers[symbol].append(library)

    upward = []
    for e in entries:
        library = e["library"]
        own = closure(library, links)
        for symbol, members in undefined[library].items():
            if any(d in own for d in definers.get(symbol, ())):
                continue
            others = sorted(names[d] for d in definers.get(symbol, ()))
            if others:
                upward.append((names[library], symbol, sorted(members), others))
    text = demangled({u[1] for u in upward})
    for folder, symbol, members, others in sorted(upward, key=lambda u: (u[0], u[3], text[u[1]])):
        findings.append(f"{folder}/ uses {text[symbol]} ({', '.join(members)}), defined in "
                        f"{', '.join(o + '/' for o in others)}, which {folder}/ does not link")
    return findings


def sources(graph, root):
    """(folder, shown path, text) of every header and source of the program's folders."""
    folders = [(folder_name(e), e["source"]) for e in graph["folders"]]
    folders += [(f, os.path.join(root, f)) for f in LOADED_FOLDERS if os.path.isdir(os.path.join(root, f))]
    for folder, source in sorted(folders):
        for directory, _, files in os.walk(source):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as handle:
                    yield folder, os.path.relpath(path, root), handle.read()


def lookup_findings(files):
    """Lookups by name of widgets that only other folders name."""
    given = defaultdict(lambda: defaultdict(int))  # name -> folder -> literals of it
    lookups = []
    for folder, shown, text in files:
        for match in LITERAL.finditer(text):
            given[match.group(1)][folder] += 1
        for match in LOOKUP.finditer(text):
            lookups.append((folder, shown, text.count("\n", 0, match.start()) + 1, match.group(1)))
    looked_up = defaultdict(int)
    for folder, _, _, name in lookups:
        looked_up[(folder, name)] += 1
    findings = []
    for folder, shown, line, name in lookups:
        if given[name][folder] > looked_up[(folder, name)]:
            continue
        others = sorted(f for f in given[name] if f != folder)
        if others:
            findings.append(f'{shown}:{line}: looks up the widget "{name}" by name, which '
                            f"{', '.join(o + '/' for o in others)} makes; {folder}/ reaches another "
                            f"folder's widgets through what that folder offers")
    return findings


def source_findings(graph, root):
    findings = []
    files = list(sources(graph, root))
    for folder, shown, text in files:
        for match in INCLUDE.finditer(text):
            included = match.group(2)
            line = text.count("\n", 0, match.start()) + 1
            if ".." in included.replace("\\", "/").split("/"):
                findings.append(f"{shown}:{line}: includes {match.group(1)}{included}{match.group(3)}, leaving its folder; "
                                f"a folder reaches another's headers by linking it")
            if folder not in WINDOW_FOLDERS and os.path.basename(included) == "MainUnit.h":
                findings.append(f"{shown}:{line}: includes MainUnit.h; {folder}/ reaches the main window "
                                f"through TShell")
        if folder in WINDOW_FOLDERS:
            continue
        code = CODE_NOISE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
        lines = sorted({code.count("\n", 0, m.start()) + 1 for m in FORM1.finditer(code)})
        if lines:
            findings.append(f"{shown}:{lines[0]}: names Form1 (line{'s' if len(lines) > 1 else ''} "
                            f"{', '.join(map(str, lines))}); {folder}/ reaches the main window through "
                            f"Shell() or the TShell* it is given")
    return findings + lookup_findings(files)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    root, build_dir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    graph = load_graph(build_dir)
    findings = link_findings(graph) + source_findings(graph, root)
    for finding in findings:
        print(finding)
    if findings:
        print(f"layers broken: {len(findings)} finding{'s' if len(findings) != 1 else ''}")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
