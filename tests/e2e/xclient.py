"""Sends X client messages, as a window manager or a taskbar does (Xlib through ctypes)."""
import ctypes
import ctypes.util

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
# What the root window listens with for requests to the window manager.
ROOT_REQUEST_MASK = (1 << 20) | (1 << 19)  # SubstructureRedirect | SubstructureNotify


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
    # Xlib's XEvent is 24 longs whatever the kind of event.
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Display:
    """The display named by DISPLAY, with its atoms and its root window."""

    def __init__(self):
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
        self.xlib = xlib
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            raise OSError("cannot open the display")

    def atom(self, name):
        return self.xlib.XInternAtom(self.display, name.encode(), 0)

    def root(self):
        return self.xlib.XDefaultRootWindow(self.display)

    def send(self, destination, mask, window, message_type, data):
        """Sends a 32-bit client message about window to destination; false if it failed."""
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom(message_type)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        sent = self.xlib.XSendEvent(self.display, destination, 0, mask, ctypes.byref(event))
        self.xlib.XFlush(self.display)
        return bool(sent)

    def close(self):
        self.xlib.XCloseDisplay(self.display)
