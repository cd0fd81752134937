#!/usr/bin/env python3
"""The layering check finds each fault of a small tree, once, with its file and line."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "scripts", "check_layers.py")


def check(root):
    run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_every_fault_of_the_fixture_is_reported_with_its_line(self):
        code, lines = check(os.path.join(HERE, "layering_fixture"))
        self.assertEqual(code, 1)
        self.assertEqual(sorted(lines), sorted([
            'apps/includes_emscripten.cpp:1: an app includes the host platform header '
            '<emscripten/html5.h>, which only a host may see',
            'apps/includes_sdl.cpp:1: an app includes the host platform header <SDL2/SDL.h>, '
            'which only a host may see',
            'apps/includes_win32.cpp:2: an app includes the host platform header "windows.h", '
            'which only a host may see',
            'apps/includes_x11.cpp:1: an app includes the host platform header <X11/Xlib.h>, '
            'which only a host may see',
            'bench/includes_a_fuzzer.cpp:1: a benchmark includes "fuzz/fuzz_support.h", which is '
            'in the fuzzer layer',
            'platform/dos/includes_fontconfig.cpp:1: a machine service includes the host library '
            'header <fontconfig/fontconfig.h>',
            'platform/dos/includes_emscripten.cpp:1: a machine service includes the host library '
            'header <emscripten/html5.h>',
            'platform/dos/includes_win32.cpp:1: a machine service includes the host library '
            'header <windows.h>',
            'platform/machine/includes_a_service.cpp:1: a machine core includes '
            '"platform/dos/dos.h", which is in the machine service layer',
            'programs/deskquote/includes_a_host.cpp:2: a program includes '
            '"platform/host/sdl/sdl_host.h", which is in the host layer',
            'programs/deskquote/includes_around_the_build.cpp:1: '
            '"../../platform/windows/window_state.h" is written relative to the file; write it '
            'from the source root, so that only linked libraries can reach it',
            'programs/deskquote/includes_sdl.cpp:1: a program includes the host library header '
            '<SDL.h>',
            'tests/includes_a_benchmark.cpp:1: a test includes "bench/timing.h", which is in the '
            'benchmark layer',
            'tools/tagmaker/includes_a_host.cpp:1: a tool includes "platform/host/sdl/sdl_host.h", '
            'which is in the host layer',
            'tools/tagmaker/includes_a_test.cpp:1: a tool includes "tests/test_support.h", which '
            'is in the test layer',
            'tools/tagmaker/includes_x11.cpp:1: a tool includes the host library header '
            '<X11/Xlib.h>',
        ]))


if __name__ == "__main__":
    unittest.main()
