#!/usr/bin/env python3
"""Fails when two folders of the wallet include each other, directly or round a longer loop."""
import os, re, subprocess, sys

ROOTS = ["src", "ui/src"]
# Each view model builds its connector and each connector checks the view model it serves: the
# two folders are one navigation piece split for reading, so this pair alone may meet both ways.
ALLOWED_PAIRS = {frozenset({"ui/src/viewmodel", "ui/src/wireframe/connectors"})}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

def tracked(prefixes):
    out = subprocess.run(["git", "ls-files", "--"] + prefixes, capture_output=True, text=True, check=True).stdout
    return [f for f in out.splitlines() if f.endswith((".h", ".cpp"))]

def resolve(source, name):
    for base in [os.path.dirname(source)] + ROOTS:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None

def main():
    edges = {}
    for source in tracked(ROOTS):
        with open(source, encoding="utf-8") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(source, m.group(1))
                if target is None:
                    continue
                a, b = os.path.dirname(source), os.path.dirname(target)
                if a != b and frozenset({a, b}) not in ALLOWED_PAIRS:
                    edges.setdefault(a, {}).setdefault(b, []).append((source, m.group(1)))
    # Tarjan's strongly connected components over the folder graph.
    index, low, stack, onstack, sccs, counter = {}, {}, [], set(), [], [0]
    def visit(v):
        index[v] = low[v] = counter[0]; counter[0] += 1
        stack.append(v); onstack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in onstack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop(); onstack.discard(w); comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                sccs.append(sorted(comp))
    sys.setrecursionlimit(10000)
    for v in list(edges):
        if v not in index:
            visit(v)
    for comp in sccs:
        print("include cycle between folders: " + ", ".join(comp))
        for a in comp:
            for b, uses in sorted(edges.get(a, {}).items()):
                if b in comp:
                    for source, name in uses:
                        print(f"  {source} includes \"{name}\" ({b})")
    return 1 if sccs else 0

if __name__ == "__main__":
    sys.exit(main())
