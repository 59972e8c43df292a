#!/usr/bin/python3
"""Asks the window manager to do to a window what its title bar and menus let a user do.

Usage, with DISPLAY set (WINDOW decimal or 0x hex):
  ewmh.py minimize WINDOW     iconify it (WM_CHANGE_STATE, as a minimise box does)
  ewmh.py maximize WINDOW     maximise it both ways (_NET_WM_STATE)
  ewmh.py restore WINDOW      undo that
  ewmh.py fullscreen WINDOW   make it full screen (_NET_WM_STATE)
  ewmh.py resize WINDOW W H   ask for another size (_NET_MOVERESIZE_WINDOW)
  ewmh.py activate WINDOW     activate it as a taskbar does (_NET_ACTIVE_WINDOW)
Requests go to the root window, where an EWMH window manager listens for them.
"""
import sys

from xclient import ROOT_REQUEST_MASK, Display

ICONIC_STATE = 3
NET_WM_STATE_REMOVE = 0
NET_WM_STATE_ADD = 1
SOURCE_PAGER = 2  # a request on the user's behalf, from a taskbar or pager


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    request, window = sys.argv[1], int(sys.argv[2], 0)
    try:
        display = Display()
    except OSError as error:
        sys.exit(f"ewmh.py: {error}")
    atom = display.atom

    if request == "minimize":
        message, data = "WM_CHANGE_STATE", [ICONIC_STATE]
    elif request in ("maximize", "restore"):
        message = "_NET_WM_STATE"
        data = [NET_WM_STATE_ADD if request == "maximize" else NET_WM_STATE_REMOVE,
                atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                SOURCE_PAGER]
    elif request == "fullscreen":
        message = "_NET_WM_STATE"
        data = [NET_WM_STATE_ADD, atom("_NET_WM_STATE_FULLSCREEN"), 0, SOURCE_PAGER]
    elif request == "resize" and len(sys.argv) == 5:
        # Gravity 0 (the window's own), width and height given, from a pager.
        flags = (1 << 10) | (1 << 11) | (SOURCE_PAGER << 12)
        message, data = "_NET_MOVERESIZE_WINDOW", [flags, 0, 0, int(sys.argv[3]), int(sys.argv[4])]
    elif request == "activate":
        message, data = "_NET_ACTIVE_WINDOW", [SOURCE_PAGER, 0, 0]
    else:
        sys.exit(__doc__)

    if not display.send(display.root(), ROOT_REQUEST_MASK, window, message, data):
        sys.exit("ewmh.py: the request was not sent")
    display.close()


if __name__ == "__main__":
    main()
