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
import ctypes
import ctypes.util
import sys

CLIENT_MESSAGE = 33
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
ICONIC_STATE = 3
NET_WM_STATE_REMOVE = 0
NET_WM_STATE_ADD = 1
SOURCE_PAGER = 2  # a request on the user's behalf, from a taskbar or pager


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    request, window = sys.argv[1], int(sys.argv[2], 0)
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("ewmh.py: cannot open the display")

    def atom(name):
        return xlib.XInternAtom(display, name.encode(), 0)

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

    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = atom(message)
    event.xclient.format = 32
    for i, value in enumerate(data):
        event.xclient.data[i] = value
    mask = SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK
    if not xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), 0, mask,
                           ctypes.byref(event)):
        sys.exit("ewmh.py: the request was not sent")
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    main()
