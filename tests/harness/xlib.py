"""The few X requests the harness needs that xdotool does not make, through ctypes."""
import ctypes
import ctypes.util
from ctypes import POINTER, Structure, Union, c_char_p, c_int, c_long, c_short, c_ulong, c_ushort, c_void_p

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")

_x11.XOpenDisplay.restype = c_void_p
_x11.XOpenDisplay.argtypes = [c_char_p]
_x11.XCloseDisplay.argtypes = [c_void_p]
_x11.XInternAtom.restype = c_ulong
_x11.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
_x11.XDefaultRootWindow.restype = c_ulong
_x11.XDefaultRootWindow.argtypes = [c_void_p]
_x11.XSync.argtypes = [c_void_p, c_int]
_x11.XSetInputFocus.argtypes = [c_void_p, c_ulong, c_int, c_ulong]
_x11.XFree.argtypes = [c_void_p]
_x11.XDestroyWindow.argtypes = [c_void_p, c_ulong]


class _XClientMessageEvent(Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class _XEvent(Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", c_long * 24)]


class _XFixesCursorImage(Structure):
    _fields_ = [("x", c_short), ("y", c_short), ("width", c_ushort), ("height", c_ushort),
                ("xhot", c_ushort), ("yhot", c_ushort), ("cursor_serial", c_ulong),
                ("pixels", POINTER(c_ulong)), ("atom", c_ulong), ("name", c_char_p)]


_x11.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, POINTER(_XEvent)]
_xfixes.XFixesGetCursorImage.restype = POINTER(_XFixesCursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [c_void_p]
_xfixes.XFixesQueryVersion.argtypes = [c_void_p, POINTER(c_int), POINTER(c_int)]

_CLIENT_MESSAGE = 33
_REVERT_TO_POINTER_ROOT = 1
_CURRENT_TIME = 0


class Display:
    def __init__(self, name):
        self._dpy = _x11.XOpenDisplay(name.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open display {name}")
        major, minor = c_int(5), c_int(0)
        _xfixes.XFixesQueryVersion(self._dpy, ctypes.byref(major), ctypes.byref(minor))

    def close(self):
        if self._dpy:
            _x11.XCloseDisplay(self._dpy)
            self._dpy = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send_delete(self, window):
        """What a window manager's close button sends: WM_PROTOCOLS / WM_DELETE_WINDOW."""
        ev = _XEvent()
        ev.xclient.type = _CLIENT_MESSAGE
        ev.xclient.window = window
        ev.xclient.message_type = _x11.XInternAtom(self._dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = _x11.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = _CURRENT_TIME
        _x11.XSendEvent(self._dpy, window, 0, 0, ctypes.byref(ev))
        _x11.XSync(self._dpy, 0)

    def destroy(self, window):
        """Destroys a window from outside, as another client may."""
        _x11.XDestroyWindow(self._dpy, window)
        _x11.XSync(self._dpy, 0)

    def focus_root(self):
        """Takes the keyboard focus away from every client window."""
        _x11.XSetInputFocus(self._dpy, _x11.XDefaultRootWindow(self._dpy),
                            _REVERT_TO_POINTER_ROOT, _CURRENT_TIME)
        _x11.XSync(self._dpy, 0)

    def cursor(self):
        """The pointer's current cursor: (name or '', width, height, pixel tuple)."""
        img = _xfixes.XFixesGetCursorImage(self._dpy)
        if not img:
            return None
        c = img.contents
        n = c.width * c.height
        pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(n))
        name = c.name.decode() if c.name else ""
        result = (name, c.width, c.height, pixels)
        _x11.XFree(img)
        return result
