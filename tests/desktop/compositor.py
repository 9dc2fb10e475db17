#!/usr/bin/python3
# compositor.py -- the D-Bus side of the test desktops: keys through mutter's
# remote-desktop interface (the path of a real keyboard), and the composited
# screen of GNOME Shell or KWin as a PNG.
#   compositor.py keys HOLD_MS GAP_MS KEYSYM...     (GNOME; KEYSYM in hex)
# A KEYSYM taps its key; +KEYSYM presses it and keeps it down, -KEYSYM lets it
# go, so that "+ffe9 ff09 -ffe9" is Alt+Tab.
#   compositor.py shot gnome|kde FILE.png
import os
import subprocess
import sys
import time

import dbus

SHIFT = 0xFFE1
SESSION_SETTLE = 0.3  # seconds a new remote-desktop session needs before its first key
KEYBOARD_SETTLE = 1.0  # seconds its virtual keyboard needs to come up, on a busy machine
SHOT_TIMEOUT = 60  # seconds; software rendering makes a composited shot slow


def send_keys(hold_ms, gap_ms, keysyms):
    bus = dbus.SessionBus()
    desk = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                          "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", desk.CreateSession()),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    time.sleep(SESSION_SETTLE)

    def notify(sym, down, seconds):
        session.NotifyKeyboardKeysym(dbus.UInt32(sym), down)
        time.sleep(seconds)

    # A session's first key sets up its virtual keyboard and is lost: spend it on Shift.
    notify(SHIFT, True, 0.05)
    notify(SHIFT, False, KEYBOARD_SETTLE)
    for key in keysyms:
        sym = int(key.lstrip("+-"), 16)
        if not key.startswith("-"):
            notify(sym, True, hold_ms / 1000.0)
        if not key.startswith("+"):
            notify(sym, False, gap_ms / 1000.0)
    session.Stop()


def shot_gnome(out):
    bus = dbus.SessionBus()
    # GNOME Shell serves its screenshot call only to the screenshot tool's name.
    bus.request_name("org.gnome.Screenshot")
    shell = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                           "org.gnome.Shell.Screenshot")
    raw = out + ".raw.png"
    ok, _ = shell.Screenshot(False, False, raw, timeout=SHOT_TIMEOUT)
    if not ok:
        sys.exit("compositor.py: GNOME Shell took no screenshot")
    # The X windows' pixels come with a transparent alpha channel.
    subprocess.run(["/usr/bin/convert", raw, "-alpha", "off", out], check=True)
    os.remove(raw)


def shot_kde(out):
    shot = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                          "org.kde.KWin.ScreenShot2")
    r, w = os.pipe()
    info = shot.CaptureWorkspace({"include-cursor": dbus.Boolean(False)}, dbus.types.UnixFd(w),
                                 timeout=SHOT_TIMEOUT)
    os.close(w)
    with os.fdopen(r, "rb") as pipe:
        data = pipe.read()
    width, height, stride = int(info["width"]), int(info["height"]), int(info["stride"])
    rows = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))  # BGRA rows
    subprocess.run(["/usr/bin/convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-",
                    "-alpha", "off", out], input=rows, check=True)


if len(sys.argv) >= 4 and sys.argv[1] == "keys":
    send_keys(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:])
elif len(sys.argv) == 4 and sys.argv[1] == "shot" and sys.argv[2] in ("gnome", "kde"):
    (shot_gnome if sys.argv[2] == "gnome" else shot_kde)(os.path.abspath(sys.argv[3]))
else:
    sys.exit("usage: compositor.py keys HOLD_MS GAP_MS KEYSYM... | shot gnome|kde FILE.png")
