#!/usr/bin/python3
"""Reads a running program through the desktop's accessibility bus (AT-SPI), as a screen
reader does, and prints what it finds, one answer a line.

Usage: atspi_probe.py APP COMMAND [ARGUMENT...]
  wait SECONDS              wait until APP shows a frame on the bus; print "ROLE: NAME"
  tree                      the whole tree, one object a line: indent, [role] name, description
  names                     "role: name" of every named object but labels and cells
  labelled-by ROLE NAME     the names of the labels that name the object
  description ROLE NAME     the object's description
  text ROLE NAME            the text an edit box holds
  set-text ROLE NAME TEXT   replaces the text of an editable box
  press NAME                the push button's Press action, as a screen reader user does it
  table NAME                the table's cell names row by row, "." for an empty cell
  faults NAME               "row R column C: CELL | DESCRIPTION" for each cell with a description
  press-and-hear NAME EVENT SECONDS
                            presses the button while listening for EVENT (an AT-SPI event
                            name) from APP; prints "ROLE NAME: DESCRIPTION" of the first
                            object it came from, or nothing within SECONDS
Exit status 1 with a message on standard error when the program or the object is missing.
"""
import sys
import time

import pyatspi


def fail(message):
    print(f"atspi_probe: {message}", file=sys.stderr)
    sys.exit(1)


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def walk(acc, depth=0):
    yield acc, depth
    for index in range(acc.childCount):
        child = acc.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, role, name):
    for acc, _ in walk(app):
        if acc.getRoleName() == role and acc.name == name:
            return acc
    fail(f"no {role} named {name!r} in {app.name}")


def press(button):
    action = button.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return
    fail(f"push button {button.name!r} has no Press action")


def cell_rows(table):
    cells = table.queryTable()
    for row in range(cells.nRows):
        yield row, [cells.getAccessibleAt(row, column) for column in range(cells.nColumns)]


def press_and_hear(app, button, event_name, seconds):
    heard = []

    def on_event(event):
        source = event.source
        if not heard and source is not None and source.getApplication().name == app.name:
            heard.append(f"{source.getRoleName()} {source.name}: {source.description}")
            pyatspi.Registry.stop()

    from gi.repository import GLib

    pyatspi.Registry.registerEventListener(on_event, event_name)

    # The program learns of the new listener over the bus, from the registry; press once it
    # has had ample time to.
    def press_soon():
        press(button)
        return False

    GLib.timeout_add(1500, press_soon)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, event_name)
    return heard


def main(argv):
    if len(argv) < 3:
        fail("usage: atspi_probe.py APP COMMAND [ARGUMENT...]")
    app_name, command, args = argv[1], argv[2], argv[3:]
    if command == "wait":
        deadline = time.monotonic() + float(args[0])
        while True:
            app = find_app(app_name)
            frames = [acc for acc, depth in walk(app) if depth == 1] if app else []
            if frames:
                print(f"{frames[0].getRoleName()}: {frames[0].name}")
                return
            if time.monotonic() > deadline:
                fail(f"{app_name} showed no window on the accessibility bus within {args[0]} s")
            time.sleep(0.2)
    app = find_app(app_name)
    if app is None:
        fail(f"{app_name} is not on the accessibility bus")
    if command == "tree":
        for acc, depth in walk(app):
            line = f"{'  ' * depth}[{acc.getRoleName()}] {acc.name!r}"
            print(line + (f" ({acc.description})" if acc.description else ""))
    elif command == "names":
        for acc, _ in walk(app):
            if acc.name and acc.getRoleName() not in ("label", "table cell", "application"):
                print(f"{acc.getRoleName()}: {acc.name}")
    elif command == "labelled-by":
        acc = find(app, args[0], args[1])
        for relation in acc.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for index in range(relation.getNTargets()):
                    print(relation.getTarget(index).name)
    elif command == "description":
        print(find(app, args[0], args[1]).description)
    elif command == "text":
        print(find(app, args[0], args[1]).queryText().getText(0, -1))
    elif command == "set-text":
        find(app, args[0], args[1]).queryEditableText().setTextContents(args[2])
    elif command == "press":
        press(find(app, "push button", args[0]))
    elif command == "table":
        for _, cells in cell_rows(find(app, "table", args[0])):
            print(" ".join(cell.name or "." for cell in cells))
    elif command == "faults":
        for row, cells in cell_rows(find(app, "table", args[0])):
            for column, cell in enumerate(cells):
                if cell.description:
                    print(f"row {row + 1} column {column + 1}: {cell.name} | {cell.description}")
    elif command == "press-and-hear":
        button = find(app, "push button", args[0])
        for line in press_and_hear(app, button, args[1], float(args[2])):
            print(line)
    else:
        fail(f"unknown command {command!r}")


if __name__ == "__main__":
    main(sys.argv)
