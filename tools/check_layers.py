#!/usr/bin/env python3
"""Checks that the framework's folders form layers: a file under quor/ or hosts/
includes headers of its own folder and of the folders below it only.

    tools/check_layers.py [ROOT]

Reads the #include "..." lines of every source and header under quor/ and
hosts/, finds the folder of each header it names (headers are included by their
bare names, and every name is unique), and prints file:line for every include of
a header from a higher folder, or from another host. Exits 1 when there is any,
and 2 when two headers share a name or a folder under quor/ is not in LAYERS.
"""
import os
import re
import sys

# The folders of quor/, from the bottom layer up, in the order
# docs/architecture.md draws them. Every folder of hosts/ sits above them all.
LAYERS = ["foundation", "platform", "core", "data", "image", "locale", "text", "skin", "gui",
          "controls", "runtime"]

# quor.h declares the Quor class, whose members every layer calls for its
# assertions and traces; each member is defined in the folder it belongs to.
ANYWHERE = {"quor.h"}

# The ties that stay, each with its reason: (including file, header).
EXCEPTIONS = {
    ("quor/skin/quorskin_draw.cpp", "quorobj_window.h"):
        "the skin's DrawWindow takes the window object and draws its title",
    ("hosts/sdl/tests/quorsdl_gallery_print_test.cpp", "test_scheduler.h"):
        "the gallery's Print button is tested against the printing tests' own CUPS scheduler",
    ("hosts/sdl/tests/quorsdl_gallery_print_test.cpp", "pdf_pages.h"):
        "and reads the printed page back as those tests do",
}

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp", ".c")


def folder_of(path):
    """The layer a file belongs to: ("quor", n) or ("host", name); None for the umbrella."""
    parts = path.split("/")
    if parts[0] == "quor":
        if len(parts) == 2:
            return None  # quor/quorframework.h: the umbrella, included only by applications
        if parts[1] not in LAYERS:
            print(f"check_layers: quor/{parts[1]}/ is not in LAYERS; give it its place", file=sys.stderr)
            sys.exit(2)
        return ("quor", LAYERS.index(parts[1]))
    return ("host", parts[1])


def name_of(folder):
    return LAYERS[folder[1]] if folder[0] == "quor" else "hosts/" + folder[1]


def allowed(including, included):
    if included is None:
        return including is None or including[0] == "host"
    if including is None or including == included:
        return True
    if including[0] == "host":
        return included[0] == "quor"
    return included[0] == "quor" and included[1] < including[1]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    os.chdir(root)
    files = []
    for top in ("quor", "hosts"):
        for directory, _, names in os.walk(top):
            files += [os.path.join(directory, n) for n in names if n.endswith(SOURCE_SUFFIXES)]
    files.sort()

    headers = {}
    for path in files:
        name = os.path.basename(path)
        if name.endswith(".h"):
            if name in headers:
                print(f"check_layers: two headers named {name}: {headers[name]} and {path}", file=sys.stderr)
                sys.exit(2)
            headers[name] = path

    faults = 0
    for path in files:
        including = folder_of(path)
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = os.path.basename(match.group(1))
                if header not in headers or header in ANYWHERE or (path, header) in EXCEPTIONS:
                    continue
                included = folder_of(headers[header])
                if not allowed(including, included):
                    where = "the umbrella header" if included is None else name_of(included)
                    print(f"{path}:{number}: includes {header} of {where}, above {name_of(including)}")
                    faults += 1
    if faults:
        print(f"check_layers: {faults} include(s) reach a higher layer; turn the call around "
              "(a virtual hook, a callback) or pass the value down", file=sys.stderr)
        return 1
    print(f"check_layers: {len(files)} files, every include within its layer or below "
          f"({len(EXCEPTIONS)} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
