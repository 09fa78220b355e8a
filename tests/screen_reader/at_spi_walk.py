#!/usr/bin/python3
"""Vendriks as a screen reader meets it.

Starts the built program on a virtual X display with a session bus of its
own and the accessibility bus and registry, with Qt's accessibility bridge
on, and walks the windows over AT-SPI with pyatspi, the client library that
screen readers use: the login window, the new-password setup, the main
window with a bill of each status, the Pay dialog, the payment history,
spending and bill information windows (a month's sum read from each chart's
table), the help window, the about and support boxes. It
fails on a control that takes the focus without a name, a control of the
wrong role, a bill row whose status is not heard, and a main window that the
window manager would not take for the application's window.
window with a bill of each status, the Pay dialog, the payment history and
bill information windows, the Restore Backup dialog, the help window, the
about and support boxes. It fails on a control that takes the focus without
a name, a control of the wrong role, a bill row whose status is not heard,
and a main window that the window manager would not take for the
application's window.

    at_spi_walk.py PROGRAM

Everything it starts ends with it; every wait is bounded.
"""

import calendar
import datetime
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Bounds of the whole run and of each wait inside it.
WALK_SECONDS = 180
WINDOW_SECONDS = 20
PROGRAM_END_SECONDS = 20
SETTLE_SECONDS = 0.3
POLL_SECONDS = 0.1

MAIN_TITLE = "Vendrik    Version 1.08"
HELP_TITLE = "Vendriks Help"
PERSON = "ANNA"
PASSWORD = "secret"

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"]

# What a screen reader says for each bill status (the row icon).
PAID = "paid this month"
NOT_PAID = "not paid this month"
NOTHING_PAID = "nothing paid this month"

# Roles a control may have when it takes the focus; a pane, a filler or a
# label that takes the focus is no control a person can use.
CONTROL_ROLES = {
    "push button", "text", "password text", "entry", "combo box", "list", "list item", "tree", "tree table",
    "table", "table cell", "check box", "radio button", "link", "menu item", "check menu item", "menu",
    "document frame", "document text", "document web", "page tab", "spin button", "scroll bar",
}


class WalkFailed(Exception):
    """A step the walk cannot go past."""


# --------------------------------------------------------------------------
# The environment: a display, a session bus, the accessibility bus.

def start_display(work):
    """Starts Xvfb on a free display number; returns (process, display). The
    numbers are drawn from a high range, away from the displays that other
    programs on the machine take first. The server must not reset when its
    last client leaves: the probe that finds it ready is such a client."""
    log = open(os.path.join(work, "xvfb.log"), "w")
    for number in random.sample(range(200, 900), 8):
        if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        display = ":%d" % number
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=log, start_new_session=True)
        deadline = time.monotonic() + WINDOW_SECONDS
        while time.monotonic() < deadline and xvfb.poll() is None:
            if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=10).returncode == 0:
                time.sleep(SETTLE_SECONDS)
                if xvfb.poll() is None:  # the server that answered is this one
                    return xvfb, display
            time.sleep(POLL_SECONDS)
        stop(xvfb)
    raise WalkFailed("Xvfb did not start (see xvfb.log)")


def start_session_bus(work, env):
    """Starts a private session bus; returns (process, address)."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                           stdout=subprocess.PIPE, stderr=open(os.path.join(work, "dbus.log"), "w"),
                           start_new_session=True)
    address = read_line(bus.stdout, WINDOW_SECONDS)
    if not address:
        stop(bus)
        raise WalkFailed("the session bus did not start (see dbus.log)")
    return bus, address


def read_line(stream, seconds):
    os.set_blocking(stream.fileno(), False)
    deadline = time.monotonic() + seconds
    data = b""
    while time.monotonic() < deadline and b"\n" not in data:
        chunk = stream.read()
        if chunk:
            data += chunk
        else:
            time.sleep(POLL_SECONDS)
    return data.decode().split("\n")[0].strip()


def find_bus_launcher():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/x86_64-linux-gnu/at-spi2-core"):
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.access(path, os.X_OK):
            return path
    raise WalkFailed("at-spi-bus-launcher not found: install at-spi2-core (scripts/packages.sh)")


def stop(process):
    """Ends a process started here, with everything it started."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(timeout=5)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    tools = ("Xvfb", "dbus-daemon", "xprop", "xwininfo", "xdpyinfo", "xdotool")
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("missing tools: %s; install them with scripts/packages.sh" % " ".join(missing), file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="vendriks-at-spi-")
    started = []
    result = 1
    try:
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "DBUS_", "AT_SPI", "XDG_", "WAYLAND", "DISPLAY"))}
        env["HOME"] = os.path.join(work, "home")
        env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        env["XDG_CONFIG_HOME"] = os.path.join(env["HOME"], ".config")
        env["XDG_DATA_HOME"] = os.path.join(env["HOME"], ".local", "share")
        for folder in (env["HOME"], env["XDG_RUNTIME_DIR"]):
            os.makedirs(folder, mode=0o700)
        xvfb, display = start_display(work)
        started.append(xvfb)
        env["DISPLAY"] = display
        bus, address = start_session_bus(work, env)
        started.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = subprocess.Popen([find_bus_launcher(), "--launch-immediately"], env=env,
                                    stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(work, "at-spi.log"), "w"), start_new_session=True)
        started.append(launcher)
        env["VENDRIKS_WALK_WORK"] = work
        walker = subprocess.Popen([sys.executable, os.path.abspath(__file__), program, "--walk"], env=env,
                                  start_new_session=True)
        started.append(walker)
        try:
            result = walker.wait(timeout=WALK_SECONDS)
        except subprocess.TimeoutExpired:
            print("FAIL: the walk did not end within %d seconds" % WALK_SECONDS, file=sys.stderr)
            result = 1
        return result
    except WalkFailed as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    finally:
        for process in reversed(started):
            stop(process)
        # What the display, the buses and the program said, when it failed.
        for log in ("xvfb.log", "dbus.log", "at-spi.log", "program.log"):
            path = os.path.join(work, log)
            if result != 0 and os.path.exists(path) and os.path.getsize(path) > 0:
                print("---- %s\n%s" % (log, open(path, errors="replace").read()), file=sys.stderr)
        shutil.rmtree(work, ignore_errors=True)


# --------------------------------------------------------------------------
# The walk, run with the environment above.

class Walker:
    def __init__(self, program, work):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        import pyatspi
        self.Atspi = Atspi
        self.pyatspi = pyatspi
        self.program = program
        self.work = work
        self.data = os.path.join(work, "data")
        os.makedirs(self.data, mode=0o700)
        self.process = None
        self.failures = []

    # ---- verdicts
    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
            print("  FAIL: " + what, flush=True)
        return ok

    def step(self, text):
        print("== " + text, flush=True)

    # ---- the program
    def start_program(self):
        env = dict(os.environ)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        env.pop("VENDRIKS_WALK_WORK", None)
        self.process = subprocess.Popen([self.program], cwd=self.data, env=env, start_new_session=True,
                                        stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.work, "program.log"), "a"))

    def wait_program_end(self):
        try:
            self.process.wait(timeout=PROGRAM_END_SECONDS)
        except subprocess.TimeoutExpired:
            stop(self.process)
            raise WalkFailed("the program did not end after its main window was left")
        self.check(self.process.returncode == 0, "the program ended with status %d" % self.process.returncode)

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    # ---- waiting
    def wait_for(self, what, find, seconds=WINDOW_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                log = open(os.path.join(self.work, "program.log"), errors="replace").read().strip()
                raise WalkFailed("the program ended while waiting for %s: %s" % (what, log or "no output"))
            try:
                found = find()
            except Exception:
                found = None
            if found:
                time.sleep(SETTLE_SECONDS)
                return found
            time.sleep(POLL_SECONDS)
        raise WalkFailed("%s did not appear within %d seconds" % (what, seconds))

    def window(self, title, roles=("dialog", "frame", "window", "alert")):
        def find():
            app = self.application()
            if app is None:
                return None
            app.clear_cache()
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and self.showing(w):
                    return w
            return None
        w = self.wait_for('the window "%s"' % title, find)
        self.check(w.getRoleName() in roles, 'window "%s" has role %s' % (title, w.getRoleName()))
        return w

    def window_gone(self, title):
        def gone():
            app = self.application()
            if app is None:
                return True
            app.clear_cache()
            return not any(app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).name == title
                           and self.showing(app.getChildAtIndex(i)) for i in range(app.childCount))
        self.wait_for('the end of the window "%s"' % title, gone)

    def alert(self, title):
        """The showing message box of the title, as an alert: a screen reader
        reads an alert out whole as it opens."""
        def find():
            app = self.application()
            if app is None:
                return None
            app.clear_cache()
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and w.getRoleName() == "alert" and self.showing(w):
                    return w
            return None
        return self.wait_for('the message box "%s"' % title, find)

    def alert_gone(self, title):
        def gone():
            app = self.application()
            if app is None:
                return True
            app.clear_cache()
            return not any(w is not None and w.name == title and w.getRoleName() == "alert" and self.showing(w)
                           for w in (app.getChildAtIndex(i) for i in range(app.childCount)))
        self.wait_for('the end of the message box "%s"' % title, gone)

    # ---- reading the tree
    def showing(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_SHOWING)

    def nodes(self, acc):
        """Every node under acc (acc included), depth first."""
        out = [acc]
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                out.extend(self.nodes(child))
        return out

    def find(self, root, role, name=None, showing=True):
        """The first node of the role and name; names are compared without
        surrounding blanks, which walk_focusable finds fault with."""
        def attempt():
            root.clear_cache()
            for node in self.nodes(root):
                if node.getRoleName() == role and (name is None or node.name.strip() == name):
                    if not showing or self.showing(node):
                        return node
            return None
        return self.retrying("looking for a %s in %s" % (role, root.name), attempt)

    def need(self, root, role, name):
        node = self.find(root, role, name)
        if node is not None and node.name != name:
            node = None
        if not self.check(node is not None, '"%s": no %s named "%s"' % (root.name, role, name)):
            print("    the window reads: " + self.describe(root), flush=True)
        return node

    def describe(self, root):
        parts = []
        for node in self.nodes(root):
            if self.showing(node) and (node.name or node.getState().contains(self.pyatspi.STATE_FOCUSABLE)):
                parts.append("%s '%s'" % (node.getRoleName(), node.name))
        return "; ".join(parts)

    def walk_focusable(self, window):
        """Every control that takes the focus has a name and a control's role."""
        def attempt():
            window.clear_cache()
            found = []
            for node in self.nodes(window):
                states = node.getState()
                if states.contains(self.pyatspi.STATE_FOCUSABLE) and states.contains(self.pyatspi.STATE_SHOWING):
                    found.append((node.getRoleName(), node.name))
            return found
        for role, name in self.retrying("walking " + window.name, attempt):
            if role in ("table cell", "list item", "menu item", "check menu item", "menu"):
                continue  # items inside a named control
            self.check(name.strip() != "", '"%s": a focusable %s has no name' % (window.name, role))
            self.check(name == name.strip(),
                       '"%s": the name "%s" of a %s has blanks around it' % (window.name, name, role))
            self.check(role in CONTROL_ROLES,
                       '"%s": a focusable control "%s" has the role %s' % (window.name, name, role))

    def focused(self, window):
        def attempt():
            window.clear_cache()
            for node in self.nodes(window):
                if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                    return node
            return None
        return self.retrying("finding the focus in " + window.name, attempt)

    # ---- acting
    def retrying(self, what, attempt):
        """attempt() until it works: an object the program has just made may
        not offer its interfaces to the client at once."""
        deadline = time.monotonic() + WINDOW_SECONDS
        while True:
            try:
                return attempt()
            except WalkFailed:
                raise
            except Exception as error:  # GLib errors, NotImplementedError for a missing interface
                if time.monotonic() > deadline:
                    raise WalkFailed("%s failed: %r" % (what, error))
                time.sleep(POLL_SECONDS)

    def press(self, acc, what):
        if acc is None:
            raise WalkFailed("cannot press %s: not found" % what)

        def attempt():
            acc.clear_cache()
            action = acc.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("press", "Press", "click", "activate"):
                    action.doAction(i)
                    return
            raise WalkFailed("%s offers no press action" % what)
        self.retrying("pressing " + what, attempt)

    def type_text(self, acc, text, what):
        if acc is None:
            raise WalkFailed("cannot type into %s: not found" % what)

        def attempt():
            acc.clear_cache()
            acc.queryEditableText().setTextContents(text)
        self.retrying("typing into " + what, attempt)

    def key(self, keysym):
        self.Atspi.generate_keyboard_event(keysym, None, self.Atspi.KeySynthType.SYM)
        time.sleep(SETTLE_SECONDS)

    def alt_key(self, letter):
        alt = 64  # Alt_L on the server's default keyboard map
        self.Atspi.generate_keyboard_event(alt, None, self.Atspi.KeySynthType.PRESS)
        self.Atspi.generate_keyboard_event(ord(letter), None, self.Atspi.KeySynthType.SYM)
        self.Atspi.generate_keyboard_event(alt, None, self.Atspi.KeySynthType.RELEASE)
        time.sleep(SETTLE_SECONDS)

    def focus_window(self, title):
        """Gives the window the keyboard, as a window manager does when the
        dialog over it closes (the virtual display runs none)."""
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.x_window(title))], timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)

    # ---- the window manager's view
    def x_window(self, title):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, timeout=10).stdout
        for line in tree.splitlines():
            match = re.match(r'\s*(0x[0-9a-f]+) "(.*)":', line)
            if match and match.group(2) == title:
                info = subprocess.run(["xwininfo", "-id", match.group(1)], capture_output=True, text=True,
                                      timeout=10).stdout
                if "IsViewable" in info:
                    return int(match.group(1), 16)
        raise WalkFailed('no viewable X window "%s"' % title)

    def x_property(self, window, name):
        out = subprocess.run(["xprop", "-len", "64", "-id", hex(window), name], capture_output=True, text=True,
                             timeout=10).stdout.strip()
        if "not found" in out or "no such atom" in out:
            return None
        return out.split("=", 1)[1].strip() if "=" in out else out.split(":", 1)[-1].strip()

    # ----------------------------------------------------------------------
    def walk(self):
        self.first_run()
        key = self.prepare_bills()
        self.second_run(key)
        if self.failures:
            print("%d failure(s):" % len(self.failures))
            for failure in self.failures:
                print("  - " + failure)
            return 1
        print("the walk found nothing amiss")
        return 0

    def first_run(self):
        self.step("first start: a new person logs in")
        self.start_program()
        login = self.window("Vendrik Login")
        self.walk_focusable(login)
        combo = self.need(login, "combo box", "Enter a new login name or select an existing one from the list")
        self.need(login, "push button", "Log In")
        self.need(login, "push button", "Exit")
        self.type_text(self.find(combo, "text"), PERSON, "the login name")
        self.press(self.find(login, "push button", "Log In"), "Log In")

        setup = self.window("New Password Setup")
        self.walk_focusable(setup)
        password = self.need(setup, "password text", "Password")
        retype = self.need(setup, "password text", "Retype Password")
        self.need(setup, "label", "Login id: " + PERSON)
        self.type_text(password, PASSWORD, "the password")
        self.type_text(retype, PASSWORD, "the retyped password")
        self.press(self.find(setup, "push button", "OK"), "OK")

        main = self.window(MAIN_TITLE, roles=("frame", "window"))
        self.walk_focusable(main)
        self.need(main, "label", "Bill Count: 0")
        self.press(self.find(main, "push button", "Exit"), "Exit")
        self.wait_program_end()

    def prepare_bills(self):
        """One bill of each status against today's date, in the person's bill file."""
        files = [name for name in os.listdir(self.data) if re.fullmatch(r"usr\d+\.dat", name)]
        if len(files) != 1:
            raise WalkFailed("the first run left %s, not one bill file" % (files or "no file"))
        today = datetime.date.today()
        lines = ["108",
                 "ELECTRIC", "61", "20", str(today.month), str(today.day), str(today.year), "-61", "20",
                 "WATER", "30", "00", "1", "15", str(today.year - 1), "0", "00",
                 "PHONE", "0", "00", str(today.month), "1", str(today.year), "0", "00"]
        with open(os.path.join(self.data, files[0]), "wb") as out:
            out.write(("\r\n".join(lines) + "\r\n").encode())
        self.today = today
        return files[0]

    def expected_rows(self):
        t = self.today
        return [
            "ELECTRIC, %s, %s %02d, %d, $61.20, $-61.20" % (PAID, MONTHS[t.month - 1], t.day, t.year),
            "WATER, %s, January 15, %d, $30.00, $0.00" % (NOT_PAID, t.year - 1),
            "PHONE, %s, %s 01, %d, $0.00, $0.00" % (NOTHING_PAID, MONTHS[t.month - 1], t.year),
        ]

    def rows(self, table_acc):
        """Each row as a screen reader speaks it: its cells in order."""
        def attempt():
            table_acc.clear_cache()
            table = table_acc.queryTable()
            out = []
            for row in range(table.nRows):
                cells = [table.getAccessibleAt(row, column) for column in range(table.nColumns)]
                out.append(", ".join(cell.name if cell is not None else "(no cell)" for cell in cells))
            return out
        return self.retrying("reading the bill rows", attempt)

    def second_run(self, bill_file):
        self.step("second start: the person logs in with a password to three bills")
        self.start_program()
        login = self.window("Vendrik Login")
        combo = self.find(login, "combo box")
        self.type_text(self.find(combo, "text"), PERSON, "the login name")
        self.press(self.find(login, "push button", "Log In"), "Log In")
        password = self.window("Password")
        self.walk_focusable(password)
        self.need(password, "check box", "Save Password")
        self.need(password, "label", "Login id: " + PERSON)
        self.type_text(self.need(password, "password text", "Password"), PASSWORD, "the password")
        self.press(self.find(password, "push button", "OK"), "OK")

        main = self.window(MAIN_TITLE, roles=("frame", "window"))
        self.walk_main_window(main)
        self.check_window_manager_view()
        self.walk_pay(main)
        self.walk_schedule(main)
        self.walk_history_and_info(main)
        self.walk_restore_backup(main)
        self.walk_help(main)
        self.walk_about(main)
        self.step("leaving with Exit")
        self.press(self.find(main, "push button", "Exit"), "Exit")
        self.wait_program_end()

    def walk_main_window(self, main):
        self.step("the main window")
        self.walk_focusable(main)
        bills = self.find(main, "tree", "Bills") or self.find(main, "tree table", "Bills")
        self.check(bills is not None, "no tree or tree table named Bills in the main window")
        for name in ("Pay", "Balance", "Info", "Add", "Delete", "Exit"):
            self.need(main, "push button", name)
        for name in ("File", "Edit", "Options", "Advance", "Details", "Help"):
            self.need(main, "menu item", name)
        self.need(main, "label", "Bill Count: 3")
        self.need(main, "label", "Balance Total: $-61.20")
        self.need(main, "label", "Total Payments: $91.20")
        self.need(main, "label", "Total Payments this month: $61.20")
        if bills is None:
            raise WalkFailed("no bill list")
        self.bills = bills
        heard = self.rows(bills)
        self.check(heard == self.expected_rows(), "the bill rows read %s, not %s" % (heard, self.expected_rows()))
        pay = self.find(main, "push button", "Pay")
        self.check(not pay.getState().contains(self.pyatspi.STATE_ENABLED), "Pay is offered with no bill selected")
        undo = self.find(main, "menu item", "Undo", showing=False)
        if self.check(undo is not None, "no menu item named Undo in the Edit menu"):
            self.check(not undo.getState().contains(self.pyatspi.STATE_ENABLED), "Undo is offered with nothing to undo")

        self.step("the keyboard in the bill list")
        self.focus_window(MAIN_TITLE)
        self.retrying("focusing the bill list", lambda: bills.queryComponent().grabFocus())
        time.sleep(SETTLE_SECONDS)
        self.key(0xff52)  # Up, at the top edge: the focus row itself is selected
        selected = self.selected_rows(bills)
        self.check(selected == [0], "Up at the top of the list selected %s" % selected)
        self.key(0xff54)  # Down
        selected = self.selected_rows(bills)
        self.check(selected == [1], "Down selected %s" % selected)
        pay.clear_cache()
        self.check(pay.getState().contains(self.pyatspi.STATE_ENABLED), "Pay stays grayed with a bill selected")

    def selected_rows(self, bills):
        def attempt():
            bills.clear_cache()
            table = bills.queryTable()
            return [row for row in range(table.nRows) if table.isRowSelected(row)]
        return self.retrying("reading the selected rows", attempt)

    def check_window_manager_view(self):
        self.step("the main window as the window manager sees it")
        main = self.x_window(MAIN_TITLE)
        kind = self.x_property(main, "_NET_WM_WINDOW_TYPE")
        self.check(kind is not None and kind.startswith("_NET_WM_WINDOW_TYPE_NORMAL"),
                   "the main window's type is %s" % kind)
        self.check(self.x_property(main, "WM_TRANSIENT_FOR") is None,
                   "the main window is transient for %s" % self.x_property(main, "WM_TRANSIENT_FOR"))
        state = self.x_property(main, "_NET_WM_STATE") or ""
        self.check("_NET_WM_STATE_MODAL" not in state, "the main window is marked modal")
        self.check(self.x_property(main, "_NET_WM_ICON") is not None, "the main window has no icon")
        self.check(self.x_property(main, "_NET_WM_NAME") == '"%s"' % MAIN_TITLE,
                   "the main window's title is %s" % self.x_property(main, "_NET_WM_NAME"))
        hints = self.x_property(main, "_MOTIF_WM_HINTS")
        if hints is not None:
            flags, functions, decorations = (int(v.strip(), 0) for v in hints.split(",")[:3])
            minimize_function, minimize_decoration, all_ = 0x8, 0x20, 0x1
            self.check(not flags & 1 or functions & all_ or functions & minimize_function,
                       "the main window cannot be minimized (%s)" % hints)
            self.check(not flags & 2 or decorations & all_ or decorations & minimize_decoration,
                       "the main window has no minimize button (%s)" % hints)
        self.main_x = main

    def check_fixed_size(self, title):
        """A fixed-size dialog tells the window manager so, and offers no
        maximize button or function."""
        window = self.x_window(title)
        hints = subprocess.run(["xprop", "-id", hex(window), "WM_NORMAL_HINTS"], capture_output=True, text=True,
                               timeout=10).stdout
        smallest = re.search(r"minimum size: (\d+) by (\d+)", hints)
        largest = re.search(r"maximum size: (\d+) by (\d+)", hints)
        self.check(smallest is not None and largest is not None and smallest.groups() == largest.groups(),
                   '"%s" is not of a fixed size: %s' % (title, " ".join(hints.split())))
        motif = self.x_property(window, "_MOTIF_WM_HINTS")
        if motif is not None:
            flags, functions, decorations = (int(v.strip(), 0) for v in motif.split(",")[:3])
            maximize_function, maximize_decoration, all_ = 0x10, 0x40, 0x1
            self.check(not flags & 1 or not (functions & all_ or functions & maximize_function),
                       '"%s" can be maximized (%s)' % (title, motif))
            self.check(not flags & 2 or not (decorations & all_ or decorations & maximize_decoration),
                       '"%s" has a maximize button (%s)' % (title, motif))

    def walk_refusal(self, pay, amount):
        """A refused amount: the message box is an alert that reads its text,
        has the focus on OK and goes with Return; a fresh Pay dialog follows,
        which it returns with its amount field."""
        self.type_text(amount, "0", "the amount")
        self.press(self.find(pay, "push button", "OK"), "OK")
        box = self.alert("Pay")
        self.walk_focusable(box)
        self.need(box, "label", "You can't pay $0")
        focus = self.focused(box)
        self.check(focus is not None and focus.name == "OK", "the message box opens with the focus on %s" %
                   (focus.name if focus is not None else "nothing"))
        self.key(0xff0d)  # Return
        self.alert_gone("Pay")

        def fresh():
            app = self.application()
            app.clear_cache()
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is None or w.name != "Pay" or w.getRoleName() != "dialog" or not self.showing(w):
                    continue
                field = self.find(w, "text", "How Much do you want to pay?")
                if field is not None and field.queryText().getText(0, -1) == "0.00":
                    return w, field
            return None
        return self.wait_for("a fresh Pay dialog", fresh)

    def walk_pay(self, main):
        self.step("the Pay dialog")
        self.press(self.find(main, "push button", "Pay"), "Pay")
        pay = self.window("Pay")
        self.walk_focusable(pay)
        self.need(pay, "text", "BILL NAME")
        amount = self.need(pay, "text", "How Much do you want to pay?")
        self.need(pay, "push button", "OK")
        self.need(pay, "push button", "Cancel")
        transient = self.x_property(self.x_window("Pay"), "WM_TRANSIENT_FOR")
        self.check(transient is not None and int(transient.split("#")[-1].strip(), 16) == self.main_x,
                   "the Pay dialog is transient for %s, not the main window" % transient)
        self.check_fixed_size("Pay")
        pay, amount = self.walk_refusal(pay, amount)
        self.type_text(amount, "30", "the amount")
        self.press(self.find(pay, "push button", "OK"), "OK")
        self.window_gone("Pay")
        expected = self.expected_rows()
        expected[1] = "WATER, %s, %s %02d, %d, $30.00, $-30.00" % (PAID, MONTHS[self.today.month - 1],
                                                                  self.today.day, self.today.year)
        heard = self.rows(self.bills)
        self.check(heard == expected, "after paying WATER the rows read %s, not %s" % (heard, expected))
        undo = self.find(main, "menu item", "Undo Pay WATER", showing=False)
        if self.check(undo is not None, "no menu item named Undo Pay WATER after the payment: %s"
                      % [n.name for n in self.nodes(main) if n.getRoleName() == "menu item"]):
            self.check(undo.getState().contains(self.pyatspi.STATE_ENABLED), "Undo Pay WATER is grayed")

    def walk_schedule(self, main):
        """WATER, paid today, gets a schedule due today; the Upcoming Bills
        window then reads it as paid until the day before its next due date."""
        self.step("the Schedule dialog")
        # By its mnemonics: the dialog is modal, so pressing the menu item
        # over AT-SPI would wait for it to end.
        self.check(self.find(main, "menu item", "Schedule...", showing=False) is not None,
                   "no menu item named Schedule... in the Details menu")
        self.focus_window(MAIN_TITLE)
        self.alt_key("d")
        self.key(ord("s"))
        dialog = self.window("Schedule")
        self.walk_focusable(dialog)
        day = self.need(dialog, "text", "Due day")
        self.need(dialog, "combo box", "Every")
        amount = self.need(dialog, "text", "Expected amount")
        self.need(dialog, "text", "Remind")
        for name in ("OK", "Cancel", "Remove Schedule"):
            self.need(dialog, "push button", name)
        self.type_text(day, str(self.today.day), "the due day")
        self.type_text(amount, "30", "the expected amount")
        self.press(self.find(dialog, "push button", "OK"), "OK")
        self.window_gone("Schedule")

        self.step("the Upcoming Bills window")
        self.focus_window(MAIN_TITLE)
        self.press(self.find(main, "menu item", "Upcoming Bills", showing=False), "Details, Upcoming Bills")
        window = self.window("Upcoming Bills")
        self.walk_focusable(window)
        listed = self.find(window, "tree", "Upcoming Bills") or self.find(window, "tree table", "Upcoming Bills")
        self.need(window, "push button", "Pay")
        if self.check(listed is not None, "no tree named Upcoming Bills in its window"):
            t = self.today
            year, month = (t.year + 1, 1) if t.month == 12 else (t.year, t.month + 1)
            due = datetime.date(year, month, min(t.day, calendar.monthrange(year, month)[1]))
            until = due - datetime.timedelta(days=1)
            expected = ["WATER, paid, %s %02d, %d, $30.00, paid until %s %02d, %d" % (
                MONTHS[due.month - 1], due.day, due.year, MONTHS[until.month - 1], until.day, until.year)]
            heard = self.rows(listed)
            self.check(heard == expected, "the upcoming bills read %s, not %s" % (heard, expected))
        self.press(self.find(window, "push button", "Close"), "Close")
        self.window_gone("Upcoming Bills")
        self.focus_window(MAIN_TITLE)

    def walk_history_and_info(self, main):
        self.step("the payment history window")
        menu = self.find(main, "menu item", "Payment History", showing=False)
        self.press(menu, "Details, Payment History")
        history = self.window("Payment History")
        self.walk_focusable(history)
        self.need(history, "list", "Payment History")
        self.need(history, "push button", "Close")
        self.read_month(history, "Payments by Month", ["$30.00"])
        self.press(self.find(history, "push button", "Close"), "Close")
        self.window_gone("Payment History")

        self.step("the spending window")
        self.press(self.find(main, "menu item", "Spending", showing=False), "Details, Spending")
        spending = self.window("Spending")
        self.walk_focusable(spending)
        self.need(spending, "combo box", "Year")
        self.read_month(spending, "Spending by Month", ["$30.00", "$30.00"])
        self.press(self.find(spending, "push button", "Close"), "Close")
        self.window_gone("Spending")

        self.step("the bill information window")
        self.press(self.find(main, "push button", "Info"), "Info")
        info = self.window("Bill Info")
        self.walk_focusable(info)
        self.need(info, "combo box", "Payment History")
        self.need(info, "text", "Account Number")
        self.need(info, "text", "Contact Number(s)")
        self.need(info, "text", "Additional information")
        self.need(info, "text", "Balance")
        self.press(self.find(info, "push button", "Cancel"), "Cancel")
        self.window_gone("Bill Info")

    def read_month(self, window, name, sums):
        """The chart's table reads this month's row: its name and sums."""
        table = self.need(window, "table", name)
        if table is None:
            return
        month = "%s %d" % (MONTHS[self.today.month - 1], self.today.year)
        expected = ", ".join([month] + sums)
        heard = [row for row in self.rows(table) if row.startswith(month + ",")]
        self.check(heard == [expected], '"%s": the table "%s" reads %s for this month, not "%s"'
                   % (window.name, name, heard, expected))
    def walk_restore_backup(self, main):
        self.step("the Restore Backup dialog")
        # By its mnemonics: the dialog is modal, so pressing the menu item
        # over AT-SPI would wait for it to end.
        self.check(self.find(main, "menu item", "Restore Backup...", showing=False) is not None,
                   "no menu item named Restore Backup... in the File menu")
        self.focus_window(MAIN_TITLE)
        self.alt_key("f")
        self.key(ord("b"))
        restore = self.window("Restore Backup")
        self.walk_focusable(restore)
        copies = self.find(restore, "tree", "Backups") or self.find(restore, "tree table", "Backups")
        self.check(copies is not None, "no tree or tree table named Backups in the Restore Backup dialog")
        self.need(restore, "push button", "Restore")
        self.press(self.find(restore, "push button", "Cancel"), "Cancel")
        self.window_gone("Restore Backup")

    def walk_help(self, main):
        self.step("the help window")
        self.focus_window(MAIN_TITLE)
        self.alt_key("h")
        self.key(ord("c"))
        help_window = self.window(HELP_TITLE, roles=("frame", "window"))
        self.walk_focusable(help_window)
        document = self.find(help_window, "document frame") or self.find(help_window, "document text")
        self.check(document is not None and document.name != "",
                   "the help text is no named document (%s)" % self.describe(help_window))
        self.press(self.find(help_window, "push button", "Close"), "Close")
        self.window_gone(help_window.name)

    def walk_about(self, main):
        self.step("the about box")
        self.focus_window(MAIN_TITLE)
        self.alt_key("h")
        self.key(ord("a"))
        about = self.window("About Vendriks")
        self.walk_focusable(about)
        ok = self.need(about, "push button", "OK")
        focus = self.focused(about)
        self.check(focus is not None and focus.name == "OK", "the about box opens with the focus on %s" %
                   (focus.name if focus is not None else "nothing"))
        self.key(0xff09)  # Tab
        focus = self.focused(about)
        self.check(focus is not None and focus.getRoleName() == "link",
                   "Tab after OK reaches %s, not the mail link" % (self.describe(focus) if focus else "nothing"))
        self.press(ok, "OK")
        self.window_gone("About Vendriks")

        self.step("the support box")
        self.focus_window(MAIN_TITLE)
        self.alt_key("h")
        self.key(ord("s"))
        support = self.window("Support Info")
        self.walk_focusable(support)
        ok = self.need(support, "push button", "OK")
        heard = []
        for _ in range(3):
            focus = self.focused(support)
            heard.append("%s '%s'" % (focus.getRoleName(), focus.name) if focus is not None else "nothing")
            self.key(0xff09)  # Tab
        expected = ["push button 'OK'", "link 'www.vendriks.example'", "link 'support@vendriks.example'"]
        self.check(heard == expected, "Tab in the support box goes %s, not %s" % (heard, expected))
        self.press(ok, "OK")
        self.window_gone("Support Info")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[2] == "--walk":
        walker = Walker(sys.argv[1], os.environ["VENDRIKS_WALK_WORK"])
        try:
            code = walker.walk()
        except Exception as failure:
            if not isinstance(failure, WalkFailed):
                import traceback
                traceback.print_exc()
            print("FAIL: %s" % failure, flush=True)
            for earlier in walker.failures:
                print("  - " + earlier)
            code = 1
        finally:
            if walker.process is not None:
                stop(walker.process)
        sys.exit(code)
    sys.exit(main())
