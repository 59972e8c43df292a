#!/usr/bin/python3
"""Prints the accessibility tree of the running Pelmora, one "role: name" a line, indented by
depth, as a screen reader sees it through AT-SPI; a checked item has a tab and "checked" after. Waits (bounded) until the program's
application object shows up on the accessibility bus.
Usage: a11y_tree.py TIMEOUT_SECONDS
"""
import sys
import time

import pyatspi


def walk(node, depth, out):
    try:
        role, name = node.getRoleName(), node.name
        checked = node.getState().contains(pyatspi.STATE_CHECKED)
    except Exception:  # a node that went away while we read it
        return
    out.append("  " * depth + f"{role}: {name}" + ("\tchecked" if checked else ""))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        apps = [a for a in apps if a is not None and a.name == "pelmora"]
        if apps:
            break
        if time.monotonic() > deadline:
            sys.exit("a11y_tree.py: pelmora is not on the accessibility bus")
        time.sleep(0.2)
    out = []
    for app in apps:
        walk(app, 0, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
