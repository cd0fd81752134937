#!/usr/bin/env python3
"""Serves the web page's folder on localhost with Python's http.server, at the first free port
from PORT on (8000 unless given), and prints the page's address.

Usage: serve-web.py FOLDER [PORT]. Ctrl+C ends it.
"""

import errno
import functools
import http.server
import sys

TRIES = 100


class Handler(http.server.SimpleHTTPRequestHandler):
    # The module and its code go out as what they are, whatever the system's MIME table says:
    # a browser runs a module script only as JavaScript and compiles WebAssembly as it streams
    # in only as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm"}


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    handler = functools.partial(Handler, directory=folder)
    for port in range(first, first + TRIES):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
    else:
        sys.exit(f"serve-web.py: no free port from {first} to {first + TRIES - 1}")
    print(f"Taglines is at http://localhost:{port}/ (Ctrl+C ends the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
