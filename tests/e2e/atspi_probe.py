#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of a running program, through the accessibility bus (AT-SPI):
#   atspi_probe.py tree APP SECONDS   waits up to SECONDS for the application named APP and
#                                     prints its tree, one object a line:
#                                     depth, role, name, description, states (tab-separated)
#   atspi_probe.py listen FILE SECONDS  writes "ready" to FILE once listening, then one line
#                                     per event (type, detail1, role, name of the source);
#                                     a popup menu that appears is written whole after its
#                                     event, a line per object: "popup", then as for tree
#                                     (a popup is no child of the application in the tree);
#                                     ends when FILE.stop appears or after SECONDS
# The bus is the one of $DBUS_SESSION_BUS_ADDRESS.
import os
import sys
import time

import pyatspi
from gi.repository import GLib

# The events a screen reader such as Orca listens to for focus, names and appearing objects.
EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:checked",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:active-descendant-changed",
    "object:announcement",
    "object:state-changed:selected",
    "window:activate",
]


def text(value):
    return (value or "").replace("\t", " ").replace("\n", "\\n")


def states(obj):
    return ",".join(sorted(pyatspi.stateToString(s) for s in obj.getState().getStates()))


def find_app(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def walk(obj, depth, out):
    out.append("%d\t%s\t%s\t%s\t%s" % (depth, obj.getRoleName(), text(obj.name), text(obj.description), states(obj)))
    for child in obj:
        if child is not None:
            walk(child, depth + 1, out)


def tree(name, seconds):
    end = time.monotonic() + seconds
    last = "not found"
    while True:
        try:
            app = find_app(name)
            if app is not None and app.childCount > 0:
                out = []
                walk(app, 0, out)
                print("\n".join(out))
                return 0
        except Exception as e:  # the program may still be starting: ask again
            last = e
        if time.monotonic() > end:
            print("no application named %s on the accessibility bus (%s)" % (name, last), file=sys.stderr)
            return 1
        time.sleep(0.2)


def listen(path, seconds):
    out = open(path, "a", buffering=1, encoding="utf-8")

    def on_event(event):
        try:
            source = event.source
            role, name = source.getRoleName(), source.name
        except Exception:
            role, name = "?", "?"
        out.write("%s\t%d\t%s\t%s\n" % (event.type, event.detail1, role, text(name)))
        if role == "popup menu" and event.type == "object:state-changed:showing" and event.detail1 == 1:
            rows = []
            try:
                walk(source, 0, rows)
            except Exception as e:
                rows.append("?\t%s" % text(str(e)))
            out.write("".join("popup\t%s\n" % r for r in rows))

    pyatspi.Registry.registerEventListener(on_event, *EVENTS)
    end = time.monotonic() + seconds

    def poll():
        if os.path.exists(path + ".stop") or time.monotonic() > end:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, poll)
    out.write("ready\n")
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "tree":
        sys.exit(tree(sys.argv[2], float(sys.argv[3])))
    if len(sys.argv) == 4 and sys.argv[1] == "listen":
        sys.exit(listen(sys.argv[2], float(sys.argv[3])))
    print("usage: atspi_probe.py tree APP SECONDS | listen FILE SECONDS", file=sys.stderr)
    sys.exit(2)
