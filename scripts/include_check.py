#!/usr/bin/python3
"""Fails when a file of src/ includes a header of a folder that comes later in
the dependency order of the folders:

    platform -> db -> app -> output -> settings -> repair, projects, documents,
    equipment

The last four are siblings: none includes another, except that equipment may
include repair's order numbering (repair/order_numbering.h) and nothing else of
repair. client/ and main.cpp sit on top and may include everything.
settings/ holds settings windows only: no folder but settings/ and client/
includes it (what others share of it lives in app/).

Within one folder, its sub-folders (and the files directly in it) may include
each other, but not in a cycle: repair/closing/ and repair/charges/ each
including the other fails.

Usage: include_check.py [SRC_DIR]   (default: the src/ beside this script)
"""

import os
import re
import sys

ORDER = [["platform"], ["db"], ["app"], ["output"], ["settings"],
         ["repair", "projects", "documents", "equipment"]]
# Headers a folder may include of a later sibling: equipment numbers its
# orders as repair does, and takes nothing else of repair.
ALSO_ALLOWED = {("equipment", "repair"): {"repair/order_numbering.h"}}
TOP = "client"  # may include every folder; only main.cpp includes it
CLOSED = {"settings"}  # only the folder itself and client/ include these

RANK = {folder: n for n, group in enumerate(ORDER) for folder in group}
RANK[TOP] = len(ORDER)
ORDER_TEXT = " -> ".join(", ".join(group) for group in ORDER)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The first folder of a path relative to src/, or None for src/ itself."""
    parts = path.replace(os.sep, "/").split("/")
    return parts[0] if len(parts) > 1 else None


def included_folder(src, file_rel, kind, name):
    """The src/ folder an include names, or None for a system or local one."""
    if kind == '"' and name.startswith("."):
        target = os.path.normpath(
            os.path.join(os.path.dirname(file_rel), name))
        if target.startswith(".."):
            return None
        return folder_of(target)
    head = name.split("/")[0]
    if "/" in name and (head in RANK or
                        (kind == '"' and os.path.isdir(os.path.join(src, head)))):
        return head
    return None


def included_path(file_rel, kind, name):
    """The path relative to src/ that an include names."""
    if kind == '"' and name.startswith("."):
        return os.path.normpath(
            os.path.join(os.path.dirname(file_rel), name)).replace(os.sep, "/")
    return name


def allowed(own, other, path):
    if own == other or path in ALSO_ALLOWED.get((own, other), ()):
        return True
    if other in CLOSED:
        return False
    return RANK[other] < RANK[own]


def part_of(path):
    """The sub-folder of a path relative to src/ ("repair/closing"), or the
    folder itself for a file directly in it ("repair")."""
    parts = path.replace(os.sep, "/").split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def included_part(rel, kind, name):
    """The sub-folder an include of `rel` names inside rel's own folder, or None."""
    own = folder_of(rel)
    if kind == '"' and name.startswith("."):
        target = os.path.normpath(os.path.join(os.path.dirname(rel), name))
        target = target.replace(os.sep, "/")
    elif kind == '"' and "/" in name:
        target = name
    else:
        return None
    if folder_of(target) != own:
        return None
    return part_of(target)


def cycles(edges):
    """Every cycle of sub-folders as a list of names, the smallest name first,
    found by walking the graph (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def check(src):
    """Returns (files checked, list of problems as text)."""
    problems = []
    files = 0
    edges = {}  # sub-folder -> {sub-folder: first include that makes the edge}
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for filename in sorted(filenames):
            if not filename.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(dirpath, filename)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = folder_of(rel)
            if own is None or own == TOP:
                continue  # main.cpp and client/ may include everything
            shown = os.path.join(os.path.basename(os.path.normpath(src)), rel)
            if own not in RANK:
                problems.append(
                    "%s: folder %s/ is not in the include order (%s); add it "
                    "to scripts/include_check.py" % (shown, own, ORDER_TEXT))
                continue
            files += 1
            with open(path, encoding="utf-8", errors="replace") as fh:
                for line_no, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    part = included_part(rel, m.group(1), m.group(2))
                    if part is not None and part != part_of(rel):
                        edges.setdefault(part_of(rel), {}).setdefault(
                            part, "%s:%d" % (shown, line_no))
                    other = included_folder(src, rel, m.group(1), m.group(2))
                    if other is None or other not in RANK:
                        continue
                    if not allowed(own, other, included_path(
                            rel, m.group(1), m.group(2))):
                        problems.append(
                            "%s:%d: includes %s%s%s: %s/ may not include %s/ "
                            "(order: %s; equipment may also include "
                            "repair/order_numbering.h; only "
                            "settings/ and client/ include settings/; client and "
                            "main.cpp may include all)"
                            % (shown, line_no, m.group(1), m.group(2),
                               ">" if m.group(1) == "<" else '"', own, other,
                               ORDER_TEXT))
    for group in cycles(edges):
        ring = group + [group[0]]
        steps = ["%s/ -> %s/ (%s)" % (a, b, edges[a][b])
                 for a, b in zip(ring, ring[1:]) if b in edges.get(a, {})]
        if len(steps) < len(group):  # not a simple ring: name every edge inside
            steps = ["%s/ -> %s/ (%s)" % (a, b, where)
                     for a in group for b, where in sorted(edges.get(a, {}).items())
                     if b in group]
        problems.append("include cycle between %s: %s" %
                        (", ".join(p + "/" for p in group), "; ".join(steps)))
    return files, problems


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = argv[1] if len(argv) == 2 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src")
    if not os.path.isdir(src):
        print("include_check: no such folder: %s" % src, file=sys.stderr)
        return 2
    files, problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print("include_check: %d files checked, %d wrong include(s)" %
              (files, len(problems)))
        return 1
    print("include_check: %d files follow the folder order" % files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
