#!/usr/bin/env python3
# levels.py -- the game's modules stand in levels: each includes only modules
# below it. A module is a .cpp and .h of one name with its platform files
# (name_posix.cpp, name_web.cpp ...). Fails, naming the circle, when modules
# include each other in a circle, or when a module below the main loop and
# the start-up includes them; --levels prints the levels, bottom first.
import os
import re
import sys

PLATFORMS = ("posix", "web", "win", "x11", "linux")
TOP = ("loop", "main")  # the main loop and the start-up: only they may include them
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def module_of(file_name):
    stem = os.path.splitext(os.path.basename(file_name))[0]
    base, _, suffix = stem.rpartition("_")
    return base if base and suffix in PLATFORMS else stem


def read_links(src_dir):
    """Each module's set of the other modules it includes."""
    if not os.path.isdir(src_dir):
        return {}
    files = [f for f in sorted(os.listdir(src_dir)) if f.endswith((".cpp", ".h"))]
    modules = {module_of(f) for f in files}
    links = {m: set() for m in modules}
    for f in files:
        with open(os.path.join(src_dir, f), encoding="utf-8") as source:
            for name in INCLUDE.findall(source.read()):
                target = module_of(name)
                if target in modules and target != module_of(f):
                    links[module_of(f)].add(target)
    return links


def tangles(links):
    """The strongly connected components (Tarjan), each a set of modules."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(links[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == node:
                    break
            found.append(component)

    sys.setrecursionlimit(10000)
    for node in sorted(links):
        if node not in index:
            visit(node)
    return found


def circle_in(links, component):
    """One circle through the component's modules, as a list ending where it began."""
    start = min(component)
    path, seen = [start], {start}
    while True:
        following = sorted(t for t in links[path[-1]] if t in component)
        if start in following and len(path) > 1:
            return path + [start]
        fresh = [t for t in following if t not in seen]
        node = fresh[0] if fresh else following[0]
        if node in seen:
            return path[path.index(node):] + [node]
        path.append(node)
        seen.add(node)


def levels_of(links):
    level = {}

    def height(node):
        if node not in level:
            level[node] = 0
            level[node] = 1 + max((height(t) for t in links[node]), default=-1)
        return level[node]

    for node in links:
        height(node)
    rows = {}
    for node, number in level.items():
        rows.setdefault(number, []).append(node)
    return [sorted(rows[number]) for number in sorted(rows)]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src_dir = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    links = read_links(src_dir)
    if not links:
        print(f"no modules in {src_dir}", file=sys.stderr)
        return 2
    total = sum(len(t) for t in links.values())
    component_of = {}
    for component in tangles(links):
        for member in component:
            component_of[member] = frozenset(component)
    circled = sum(1 for m in links for t in links[m] if component_of[m] == component_of[t])
    print(f"{circled} of {total} include links between {len(links)} modules lie on a circle")
    circles = [c for c in set(component_of.values()) if len(c) > 1]
    for component in sorted(circles, key=min):
        print(f"modules in a circle: {' '.join(sorted(component))}")
        print("  for one: " + " -> ".join(circle_in(links, component)))
    reaching_up = sorted(f"{m} -> {t}" for m in links for t in links[m] if t in TOP and m not in TOP)
    for link in reaching_up:
        print(f"includes the top: {link}")
    if circles or reaching_up:
        return 1
    if "--levels" in sys.argv:
        for number, row in enumerate(levels_of(links)):
            print(f"{number}: {' '.join(row)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
