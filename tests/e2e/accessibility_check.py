#!/usr/bin/python3
# Reads the running program's windows through the accessibility bus (AT-SPI), as a screen reader
# does: the status line's text must be readable, and the field right of the label "P2S 3 :" must
# be announced as "P2S 3".
# Usage: accessibility_check.py STATUS_TEXT [SECONDS]
# Exit 0 when both hold, 1 when not (with what was found).
import sys
import time

try:
    import pyatspi
except ImportError as error:
    print(f"accessibility: pyatspi cannot be loaded ({error}); scripts/setup installs python3-pyatspi")
    sys.exit(1)

expected_status = sys.argv[1]
deadline = time.time() + (float(sys.argv[2]) if len(sys.argv) > 2 else 60)


def walk(node, depth=0):
    """Every accessible below node, depth first."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def main_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Observation":
                return window
    return None


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def check():
    window = main_window()
    if window is None:
        return False, "the main window is not on the accessibility bus"
    nodes = list(walk(window))
    field_roles = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)
    texts = [n for n in nodes if n.getRole() in field_roles]
    # Labels are "label" or "static" depending on the toolkit's version: anything but a field.
    labels = [n for n in nodes if n.getRole() not in field_roles]

    status = [n for n in labels if n.name == expected_status]
    if not status:
        names = sorted({n.name for n in labels if n.name})
        return False, f"no label named {expected_status!r}; names: {names[:80]}"

    caption = [n for n in labels if n.name == "P2S 3 :"]
    if not caption:
        return False, "no label \"P2S 3 :\""
    lx, ly, lw, lh = extents(caption[0])
    # The field right of the label: in the label's row, the nearest one after its left edge.
    row = [t for t in texts if abs((extents(t)[1] + extents(t)[3] / 2) - (ly + lh / 2)) < 12 and extents(t)[0] > lx]
    if not row:
        return False, "no field right of \"P2S 3 :\""
    field = min(row, key=lambda t: extents(t)[0])
    if field.name != "P2S 3":
        return False, f"the field right of \"P2S 3 :\" is announced as {field.name!r}"
    # The label names the field through its relation too, as screen readers read it.
    relations = [r for r in caption[0].getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
    if not relations:
        return False, "the label \"P2S 3 :\" labels no field"
    return True, f"status line {expected_status!r}; the field right of \"P2S 3 :\" is \"P2S 3\""


result = (False, "not checked")
while time.time() < deadline:
    try:
        result = check()
    except Exception as error:  # the tree changes while it is read: read it again
        result = (False, f"reading the tree failed: {error}")
    if result[0]:
        break
    time.sleep(1)
print("accessibility:", result[1])
sys.exit(0 if result[0] else 1)
