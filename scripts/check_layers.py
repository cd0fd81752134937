#!/usr/bin/env python3
"""Checks that no include runs back up the layers, and that the machine and the programs stay
free of host libraries.

The build already refuses most wrong includes, since a library sees only the headers of what
it links (cmake/TaglinesLibrary.cmake). What it cannot see is checked here:

  - an include written relative to the including file ("graphics_state.h", "../host/x.h"):
    the compiler finds it next to the file, past every include path. Project headers are
    always written from the source root, so that the staged include folders decide;
  - a library that links more than its layer may use: then the build would let it through;
  - system headers of SDL, X11, fontconfig, FreeType, libpng, Win32 and emscripten, which sit
    on the compiler's default paths, in a file of the machine, a program or a tool;
  - a header of a host's platform (SDL, X11, Win32's windows.h, emscripten) in an app, which
    reaches a host only through the host's entry.

Usage: check_layers.py [--root DIR]. Prints one line "file:line: what" for each fault and
exits 1 when there is any.
"""

import argparse
import os
import re
import sys

# Layers from the bottom up, by the folder a file is in (longest match first). Each may
# include the layers listed for it, and nothing above.
LAYER_OF_FOLDER = [
    ("platform/host/", "host"),
    ("platform/machine/", "machine core"),
    ("platform/power_on/", "power-on"),
    ("platform/", "machine service"),
    ("programs/", "program"),
    ("apps/", "app"),
    ("tools/", "tool"),
    ("tests/", "test"),
    ("bench/", "benchmark"),
    ("fuzz/", "fuzzer"),
]
BELOW_TESTS = {"machine core", "machine service", "power-on", "host", "program", "app", "tool"}
MAY_INCLUDE = {
    "machine core": {"machine core"},
    "machine service": {"machine core", "machine service"},
    "power-on": {"machine core", "machine service", "power-on"},
    "host": {"machine core", "machine service", "power-on", "host"},
    "program": {"machine service", "program"},
    "app": {"program", "host"},
    # Tools sit beside the programs and share their code, the machine's tables included.
    "tool": {"machine core", "machine service", "program", "tool"},
    # Tests, benchmarks and fuzzers look at everything below them; nothing below includes
    # theirs. Benchmarks and fuzzers may share the tests' helpers (the private X server, say),
    # but a benchmark's or a fuzzer's own headers stay in its folder.
    "test": BELOW_TESTS | {"test"},
    "benchmark": BELOW_TESTS | {"test", "benchmark"},
    "fuzzer": BELOW_TESTS | {"test", "fuzzer"},
}
# Layers that must run without any host library.
HOSTLESS = {"machine core", "machine service", "power-on", "program", "tool"}
# Single headers a layer may include across the rule, each for its reason. Neither brings a
# host library with it.
ALLOWANCES = {
    # The control bytes of the PC's text are one header, for the programs as for everyone.
    ("program", "platform/machine/control_bytes.h"),
    # tagtool finds the collection where the programs find it.
    ("tool", "platform/host/live/programs_folder.h"),
    # tagtool transliterates in the same locale as the terminal host does.
    ("tool", "platform/host/live/neutral_locale.h"),
    # tagtool's show and list write sayings through the terminal host's glyph table, as
    # linequote does, so that no byte of a collection reaches a terminal as a control.
    ("tool", "platform/host/tty/terminal_glyphs.h"),
    # The desktop's PNG icons are written by the one PNG library the hosts have.
    ("tool", "platform/host/png/png_image.h"),
    # A tool's file of Windows' own takes paths and messages between UTF-8 and Win32's UTF-16
    # as the live hosts do.
    ("tool", "platform/host/live/windows_text.h"),
}
# Win32's windows.h too: the Windows build's hosts stand on it, and the machine and the programs
# must build without it, as they do without SDL; a tool's file of Windows' own (`*_windows.cpp`)
# is a tool's system calls there, as a POSIX file's are <unistd.h>. And emscripten's (its HTML5
# API, EM_JS), the web host's platform: a machine, program or tool that named it would run in
# the browser alone.
HOST_LIBRARY_HEADER = re.compile(
    r"^(SDL[^/]*\.h|SDL2/|X11/|fontconfig/|ft2build\.h|freetype|png\.h|(?i:windows\.h)$|"
    r"emscripten\.h$|emscripten/)")

# A tree of deliberate faults, for the check's own test.
NOT_CHECKED = {"tests/layering_fixture"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(path):
    for folder, layer in LAYER_OF_FOLDER:
        if path.startswith(folder):
            return layer
    return None


def source_files(root):
    tops = sorted({folder.split("/")[0] for folder, _ in LAYER_OF_FOLDER})
    for top in (os.path.join(root, name) for name in tops):
        if not os.path.isdir(top):
            continue
        for directory, subdirectories, files in os.walk(top):
            subdirectories[:] = sorted(
                name for name in subdirectories
                if os.path.relpath(os.path.join(directory, name), root) not in NOT_CHECKED)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


# Headers of the platforms the hosts run on, which an app must leave to its host's entry: it
# names a program and a host, and the entry keeps the platform's types to itself. A bare
# "windows.h" is Win32's; the Windows subset's own is written from the source root.
HOST_PLATFORM_HEADER = re.compile(
    r"^(SDL[^/]*\.h$|SDL2/|X11/|(?i:windows\.h)$|emscripten\.h$|emscripten/)")


def host_platform_fault(layer, bracket, header):
    """What is wrong with an app's include of a host platform's header; None when it is not one."""
    if layer != "app" or not HOST_PLATFORM_HEADER.match(header):
        return None
    written = f"<{header}>" if bracket == "<" else f'"{header}"'
    return f"an app includes the host platform header {written}, which only a host may see"


def faults_in(root, path):
    layer = layer_of(path)
    allowed = MAY_INCLUDE[layer]
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            bracket, header = found.groups()
            where = f"{path}:{number}:"
            platform_fault = host_platform_fault(layer, bracket, header)
            if platform_fault:
                yield f"{where} {platform_fault}"
                continue
            if bracket == "<":
                windows_calls = (layer == "tool" and path.endswith("_windows.cpp")
                                 and header.lower() == "windows.h")
                if layer in HOSTLESS and HOST_LIBRARY_HEADER.match(header) and not windows_calls:
                    yield f"{where} a {layer} includes the host library header <{header}>"
                continue
            target_layer = layer_of(header)
            if target_layer is None or not os.path.exists(os.path.join(root, header)):
                if os.path.exists(os.path.join(root, os.path.dirname(path), header)):
                    yield (f'{where} "{header}" is written relative to the file; write it from '
                           f"the source root, so that only linked libraries can reach it")
                continue  # a header the build generates, or one the compiler will report
            if target_layer not in allowed and (layer, header) not in ALLOWANCES:
                yield f'{where} a {layer} includes "{header}", which is in the {target_layer} layer'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    root = os.path.abspath(parser.parse_args().root)
    faults = [fault for path in source_files(root) for fault in faults_in(root, path)]
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
