"""The X display a test drives: its top-level windows, pointer and keys, screenshots.

Windows are found by their X window role (WM_WINDOW_ROLE), read through libX11 directly so
that nothing beyond the X libraries GTK needs anyway is required. Input goes through the X
server with xdotool, as a player's would.
"""
import ctypes
import ctypes.util
import os
import subprocess
import time

from PIL import ImageGrab

DEFAULT_TIMEOUT = 30.0
POLL = 0.05

# Processes that must keep running while a test waits: a wait ends at once when one ends.
WATCHED = []


def end_process(process, grace=10):
    """Asks a process to end, and kills it when it has not ended after `grace` seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for(predicate, what, timeout=DEFAULT_TIMEOUT):
    """Polls predicate until it answers something true, and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        for process in WATCHED:
            if process.poll() is not None:
                raise AssertionError(f"{process.args[0]} ended (status {process.returncode}) while waiting for {what}")
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


class _Attributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


_IS_VIEWABLE = 2


class Window:
    def __init__(self, wid, role, x, y, width, height, viewable, override_redirect):
        self.wid, self.role = wid, role
        self.x, self.y, self.width, self.height = x, y, width, height
        self.viewable, self.override_redirect = viewable, override_redirect

    @property
    def rect(self):
        return (self.x, self.y, self.width, self.height)

    def __repr__(self):
        return f"<window 0x{self.wid:x} role={self.role!r} rect={self.rect} viewable={self.viewable}>"


class Display:
    def __init__(self):
        self.name = os.environ["DISPLAY"]
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window may vanish between listing and reading it; ignore the X error that follows.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(ctypes.cast(self._ignore, ctypes.c_void_p))
        self.dpy = self.x.XOpenDisplay(self.name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {self.name}")
        self.root = self.x.XDefaultRootWindow(self.dpy)
        self.role_atom = self.x.XInternAtom(self.dpy, b"WM_WINDOW_ROLE", 0)

    def _property(self, wid, atom):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.x.XGetWindowProperty(self.dpy, wid, atom, 0, 1024, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                                           ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            return ctypes.string_at(data.value, count.value).decode("utf-8", "replace") if fmt.value == 8 else None
        finally:
            self.x.XFree(data)

    def windows(self):
        """The top-level windows, bottom to top."""
        self.x.XSync(self.dpy, 0)
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        found = []
        for wid in ids:
            a = _Attributes()
            if not self.x.XGetWindowAttributes(self.dpy, wid, ctypes.byref(a)):
                continue
            found.append(Window(wid, self._property(wid, self.role_atom), a.x, a.y, a.width, a.height,
                                a.map_state == _IS_VIEWABLE, bool(a.override_redirect)))
        return found

    def visible(self, role=None):
        return [w for w in self.windows() if w.viewable and (role is None or w.role == role)]

    def wait_window(self, role, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: next(iter(self.visible(role)), None), f"a visible window with role {role!r}", timeout)

    def wait_gone(self, role, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: not self.visible(role), f"no visible window with role {role!r}", timeout)

    def window(self, role):
        """The visible window with this role, as it is now."""
        matches = self.visible(role)
        if len(matches) != 1:
            raise AssertionError(f"expected one visible window with role {role!r}, found {matches}")
        return matches[0]

    # Input, through the X server.
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=DEFAULT_TIMEOUT)

    def move(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y, "click", button)

    def key(self, *names):
        self.xdotool("key", *names)

    # Pixels.
    def screenshot(self):
        return ImageGrab.grab(xdisplay=self.name).convert("RGB")
