"""Walks the program's accessible tree on the AT-SPI bus as a screen reader would, and fails on
any focusable object without a name, any canvas without its text, and canvas texts that stay put
while what they show changes."""
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# An action that opens a modal dialog answers only when the dialog closes: wait briefly, go on.
Atspi.set_timeout(1500, 15000)

program, exercise = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
# A run stopped from outside still takes its display, bus and program with it.
signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
failures = []


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def wait_for(what, find, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    shown = [w.getRoleName() + " '" + w.name + "'" for w in children(application())]
    raise SystemExit("timed out waiting for " + what + "; the program shows " + ", ".join(shown))


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, path=""):
    if node is None:
        return
    try:
        states = node.getState()
        role = node.getRoleName()
        name = node.name
    except Exception:
        return
    here = path + "/" + role + (" '" + name + "'" if name else "")
    showing = states.contains(pyatspi.STATE_SHOWING)
    if showing and states.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
        failures.append("focusable object without a name: " + here)
    if showing and node.getRole() == pyatspi.ROLE_CANVAS and not node.description.strip():
        failures.append("canvas without its text: " + here)
    windows = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT,
               pyatspi.ROLE_FILE_CHOOSER)
    for child in children(node):
        # A screen reader announces a top-level window by its role: frames, dialogs, alerts.
        if node.getRole() == pyatspi.ROLE_APPLICATION and child is not None and child.getRole() not in windows:
            failures.append("a top-level window that is no frame, dialog or alert: " + here + "/" + child.getRoleName())
        walk(child, here)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "orve-spectra":
            return app
    return None


def find(node, predicate):
    if node is None:
        return None
    try:
        if predicate(node):
            return node
    except Exception:
        return None
    for child in children(node):
        hit = find(child, predicate)
        if hit is not None:
            return hit
    return None


def named(role, name):
    return lambda n: n.getRole() == role and n.name == name


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press", "toggle", "SetFocus") or i == action.nActions - 1:
            try:
                action.doAction(i)
            except GLib.GError as error:
                if "reply" not in str(error):
                    raise
            return
    raise SystemExit("no action on " + node.name)


def answer(window, button):
    """Presses a button of a dialog or message box, by its name without the mnemonic's case."""
    press(find(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.lower() == button))


def answer_alert(app, what, button):
    """Waits for a message box, checks that it is announced as an alert and walks it, then answers."""
    alert = wait_for(what, lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_ALERT))
    walk(alert)
    answer(alert, button)


def press_button(app, caption, seconds=20):
    """Presses the button once it is enabled, as a user waits for it."""
    press(wait_for(caption + " enabled", lambda: find(app, lambda n: named(pyatspi.ROLE_PUSH_BUTTON, caption)(n)
                                                       and n.getState().contains(pyatspi.STATE_ENABLED)), seconds))


def walk_file_dialog(app, item):
    """The file dialog a menu item opens, walked and cancelled."""
    press_menu(app, item)
    dialog = wait_for("the file dialog of " + item, lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG))
    walk(dialog)
    answer(dialog, "cancel")
    time.sleep(1)


def press_menu(app, name):
    press(wait_for("menu item " + name, lambda: find(app, named(pyatspi.ROLE_MENU_ITEM, name))))


xvfb, display = start_display()
env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
app_process = None
try:
    time.sleep(1)
    os.environ.update(env)
    app_process = subprocess.Popen([program, "--exercise", exercise], cwd=exercise, env=env)
    app = wait_for("the program on the bus", application)
    walk(app)

    # The login dialog, the names typed into it, and the message box that follows as an alert.
    press_menu(app, "Log In...")
    field = wait_for("the login dialog", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT
                                                            and n.getState().contains(pyatspi.STATE_EDITABLE)
                                                            and n.getState().contains(pyatspi.STATE_SHOWING)))
    dialog = wait_for("the dialog", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG))
    walk(dialog)
    field.queryEditableText().setTextContents("Ada Screenreader")
    answer(dialog, "ok")
    answer_alert(app, "the login message", "yes")

    # The observatory: every canvas with its text, and the sky's text following the dome.
    time.sleep(1)
    press_menu(app, "Take Spectra")
    sky = wait_for("the sky view", lambda: find(app, named(pyatspi.ROLE_CANVAS, "Sky view")))
    time.sleep(6)
    walk(app)
    before = sky.description
    press_button(app, "Dome")
    # The dome takes 101 ticks of the system clock to open.
    wait_for("the dome open", lambda: find(app, lambda n: named(pyatspi.ROLE_PUSH_BUTTON, "Tracking")(n)
                                                   and n.getState().contains(pyatspi.STATE_ENABLED)))
    time.sleep(0.5)
    after = sky.description
    if after == before:
        failures.append("the sky view's text did not change when the dome opened: " + before)
    elif "open" not in after.lower() and "view" not in after.lower():
        failures.append("the sky view's text does not say the dome is open: " + after)
    panel = find(app, named(pyatspi.ROLE_CANVAS, "Telescope control"))
    if panel is None or "Dome open" not in panel.description:
        failures.append("the telescope panel's text does not say the dome is open: "
                        + (panel.description if panel is not None else "no panel"))
    walk(app)

    # A telescope move: typed coordinates, and the slew to them.
    press_button(app, "Tracking")
    time.sleep(1)
    before = sky.description
    press_button(app, "Set Coordinates")
    dialog = wait_for("the coordinates dialog", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG))
    walk(dialog)
    hours = find(dialog, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.getState().contains(pyatspi.STATE_EDITABLE))
    hours.queryEditableText().setTextContents("4")
    answer(dialog, "ok")
    answer_alert(app, "the coordinates' question", "yes")
    time.sleep(6)
    if sky.description == before or "4h" not in sky.description:
        failures.append("the sky view's text did not follow the telescope: " + before + " / " + sky.description)

    # A reading: its canvas's text follows the count.
    press_button(app, "Monitor")
    time.sleep(1)
    press_button(app, "Take Reading")
    plot = wait_for("the spectrometer", lambda: find(app, named(pyatspi.ROLE_CANVAS, "Reticon Spectrometer Reading")))
    walk(app)
    press_menu(app, "Start/Resume Count")
    time.sleep(1)
    counting = plot.description
    time.sleep(1.5)
    press_menu(app, "Stop Count")
    time.sleep(0.5)
    if plot.description == counting or "Photon Count" not in plot.description:
        failures.append("the spectrometer's text did not follow the count: " + counting + " / " + plot.description)
    walk(app)
    walk_file_dialog(app, "Export...")
    press_menu(app, "Return")
    answer_alert(app, "the unsaved reading's question", "no")
    time.sleep(1)

    # Classification: an unknown, an atlas, the line table; the plots' text follows the standards.
    press_menu(app, "Classify Spectra")
    plots = wait_for("the classification window", lambda: find(app, named(pyatspi.ROLE_CANVAS, "Classify Spectra")))
    for item in ("Program List", "Atlas of Standard Spectra"):
        press_menu(app, item)
        dialog = wait_for("the list dialog", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG))
        walk(dialog)
        answer(dialog, "ok")
        time.sleep(1.5)
    press_menu(app, "Spectral Line Table")
    time.sleep(1.5)
    walk(app)
    before = plots.description
    if "Unknown:" not in before or "Standard above" not in before:
        failures.append("the plots' text does not name the unknown and the standards: " + before)
    press_button(app, "Down")
    time.sleep(1.5)
    if plots.description == before:
        failures.append("the plots' text did not change with a new standard: " + before)
    walk(app)
    walk_file_dialog(app, "Export...")
    walk_file_dialog(app, "Own Spectrum (FITS, Text)...")
finally:
    if app_process is not None:
        app_process.kill()
        app_process.wait()
    bus.terminate()
    xvfb.terminate()

for f in sorted(set(failures)):
    print("FAIL:", f)
if failures:
    sys.exit(1)
print("accessible tree checked")
