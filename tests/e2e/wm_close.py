#!/usr/bin/python3
"""Asks a top-level X window to close, as a window manager's close button does.

Without a window manager, nothing turns Alt+F4 into a close request; this sends the
WM_DELETE_WINDOW message that a window manager would.
Usage: wm_close.py WINDOW_ID (decimal or 0x hex), with DISPLAY set.
"""
import sys

from xclient import NO_EVENT_MASK, Display


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: wm_close.py WINDOW_ID")
    window = int(sys.argv[1], 0)
    try:
        display = Display()
    except OSError as error:
        sys.exit(f"wm_close.py: {error}")
    current_time = 0
    if not display.send(window, NO_EVENT_MASK, window, "WM_PROTOCOLS",
                        [display.atom("WM_DELETE_WINDOW"), current_time]):
        sys.exit("wm_close.py: the event was not sent")
    display.close()


if __name__ == "__main__":
    main()
