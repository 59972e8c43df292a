#!/usr/bin/python3
"""What the end-to-end test under a Wayland compositor checks in its screenshots and logs.

  wayland_checks.py painted SCREENSHOT
      The frame has painted: its status bar (a long run of the 3D face's light grey), the
      white MDI area and the toolbar's black outline, each a run of 600 pixels in a row.
  wayland_checks.py owned PROTOCOL_LOG FRAME_TITLE TITLE...
      In a client's WAYLAND_DEBUG log, each toplevel titled TITLE was made a child of the
      toplevel titled FRAME_TITLE (xdg_toplevel.set_parent) before its surface's first
      commit, and was given one size as both its least and its largest.
"""
import re
import sys


def longest_runs(image, colour):
    width, height = image.size
    pixels = image.load()
    best = 0
    for y in range(height):
        run = 0
        for x in range(width):
            run = run + 1 if pixels[x, y][:3] == colour else 0
            best = max(best, run)
    return best


def painted(path):
    from PIL import Image
    image = Image.open(path).convert("RGB")
    wanted = {"status bar grey": (192, 192, 192), "white": (255, 255, 255), "black": (0, 0, 0)}
    missing = [name for name, colour in wanted.items() if longest_runs(image, colour) < 600]
    if missing:
        print("not painted yet: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


REQUEST = re.compile(r"->\s+(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")


def owned(log_path, frame_title, titles):
    toplevel_surface = {}   # xdg_toplevel id -> wl_surface id, for the toplevel alive now
    xdg_surface_of = {}     # xdg_surface id -> wl_surface id
    record = {}             # toplevel id -> facts of its current life
    lives = []
    for line in open(log_path, encoding="utf-8", errors="replace"):
        m = REQUEST.search(line)
        if not m:
            continue
        interface, ident, request, args = m.group(1), m.group(2), m.group(3), m.group(4)
        if interface == "xdg_wm_base" and request == "get_xdg_surface":
            ids = re.findall(r"@(\d+)", args)
            xdg_surface_of[ids[0]] = ids[1]
        elif interface == "xdg_surface" and request == "get_toplevel":
            top = re.findall(r"@(\d+)", args)[0]
            toplevel_surface[top] = xdg_surface_of.get(ident)
            record[top] = {"title": None, "parent": None, "parent_before_commit": False,
                           "committed": False, "min": None, "max": None}
            lives.append(record[top])
        elif interface == "xdg_toplevel" and ident in record:
            facts = record[ident]
            if request == "set_title":
                facts["title"] = args.strip('"')
            elif request == "set_parent":
                parent = re.findall(r"@(\d+)", args)
                facts["parent"] = record.get(parent[0], {}).get("title") if parent else None
                facts["parent_before_commit"] = not facts["committed"]
            elif request == "set_min_size":
                facts["min"] = args
            elif request == "set_max_size":
                facts["max"] = args
        elif interface == "wl_surface" and request == "commit":
            for top, surface in toplevel_surface.items():
                if surface == ident and top in record:
                    record[top]["committed"] = True
    problems = []
    for title in titles:
        found = [life for life in lives if life["title"] == title]
        if not found:
            problems.append(f"no toplevel titled {title!r}")
            continue
        for life in found:
            if life["parent"] != frame_title:
                problems.append(f"{title!r} is a child of {life['parent']!r}, not {frame_title!r}")
            elif not life["parent_before_commit"]:
                problems.append(f"{title!r} became a child only after its surface was committed")
            if life["min"] is None or life["min"] != life["max"]:
                problems.append(f"{title!r} has least size {life['min']} and largest {life['max']}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "painted":
        sys.exit(painted(sys.argv[2]))
    if len(sys.argv) >= 5 and sys.argv[1] == "owned":
        sys.exit(owned(sys.argv[2], sys.argv[3], sys.argv[4:]))
    sys.exit(__doc__)


if __name__ == "__main__":
    main()
