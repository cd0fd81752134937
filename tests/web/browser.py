"""Headless Chromium driven through its DevTools protocol, and the page served from a folder.

The browser tests and the benchmarks use it. Chromium runs as root in CI, where
its sandbox cannot start: --no-sandbox is given here, in the driver, and nowhere else.
"""

import asyncio
import contextlib
import functools
import http.server
import json
import re
import shutil
import subprocess
import tempfile
import threading

import websockets

CHROMIUM = shutil.which("chromium")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the folder, with the module's types, and logs nothing."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class PageServer:
    """The folder served on localhost at a free port, in a thread, for a `with` block."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with one page, for an `async with` block."""

    def __init__(self, width=1000, height=800):
        self.width, self.height = width, height
        self.profile = tempfile.mkdtemp(prefix="taglines-chromium-")
        self.next_id = 0
        self.pending = {}
        self.listeners = []

    async def __aenter__(self):
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu",
             "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
             f"--window-size={self.width},{self.height}", "--no-first-run",
             "--disable-background-networking", "--disable-component-update",
             "--disable-default-apps", "--disable-sync", "--metrics-recording-only",
             "--autoplay-policy=no-user-gesture-required", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        for line in self.process.stderr:
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
                break
        if address is None:
            raise RuntimeError("chromium did not start its DevTools server")
        # Chromium goes on writing to its standard error; nobody must leave that pipe full.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.browser_socket = await websockets.connect(address, max_size=None)
        self.reader = asyncio.create_task(self._read(self.browser_socket))
        target = await self._call(self.browser_socket, "Target.createTarget", url="about:blank")
        session = await self._call(self.browser_socket, "Target.attachToTarget",
                                   targetId=target["targetId"], flatten=True)
        self.session = session["sessionId"]
        await self.send("Page.enable")
        await self.send("Runtime.enable")
        return self

    async def __aexit__(self, *exc):
        self.reader.cancel()
        await self.browser_socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    async def _read(self, socket):
        async for text in socket:
            message = json.loads(text)
            if "id" in message and message["id"] in self.pending:
                self.pending.pop(message["id"]).set_result(message)
            else:
                for listener in list(self.listeners):
                    listener(message)

    async def _call(self, socket, method, session=None, **params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = future
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        await socket.send(json.dumps(message))
        answer = await asyncio.wait_for(future, 60)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error']}")
        return answer["result"]

    @contextlib.asynccontextmanager
    async def new_tab(self):
        """For the block, the commands go to a tab of their own, closed at its end. Its page runs
        in a renderer of its own, as on a visit from a new tab: nothing of the pages before it
        is kept there, such as the code their modules compiled."""
        target = await self._call(self.browser_socket, "Target.createTarget", url="about:blank")
        session = await self._call(self.browser_socket, "Target.attachToTarget",
                                   targetId=target["targetId"], flatten=True)
        first_session, self.session = self.session, session["sessionId"]
        try:
            await self.send("Page.enable")
            await self.send("Runtime.enable")
            yield self
        finally:
            self.session = first_session
            await self._call(self.browser_socket, "Target.closeTarget",
                             targetId=target["targetId"])

    async def send(self, method, **params):
        """The result of the DevTools command `method` on the page."""
        return await self._call(self.browser_socket, method, self.session, **params)

    async def evaluate(self, expression):
        """The value of the JavaScript `expression` on the page, promises awaited."""
        result = await self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                                 returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def navigate(self, url):
        """Opens `url` and waits for its load event."""
        loaded = asyncio.get_running_loop().create_future()

        def on_event(message):
            if message.get("method") == "Page.loadEventFired" and not loaded.done():
                loaded.set_result(None)

        self.listeners.append(on_event)
        try:
            await self.send("Page.navigate", url=url)
            await asyncio.wait_for(loaded, 30)
        finally:
            self.listeners.remove(on_event)

    async def wait_for(self, expression, timeout=15):
        """Waits until the JavaScript `expression` is true on the page; its value."""
        deadline = asyncio.get_running_loop().time() + timeout
        while True:
            value = await self.evaluate(expression)
            if value:
                return value
            if asyncio.get_running_loop().time() > deadline:
                raise TimeoutError(f"still false after {timeout} s: {expression}")
            await asyncio.sleep(0.05)

    async def mouse(self, kind, x, y, button="none", buttons=0, click_count=0):
        """A mouse event at the page point (x, y)."""
        await self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                        buttons=buttons, clickCount=click_count)

    async def click(self, x, y, button="left"):
        mask = {"left": 1, "right": 2, "middle": 4}[button]
        await self.mouse("mouseMoved", x, y)
        await self.mouse("mousePressed", x, y, button, mask, 1)
        await self.mouse("mouseReleased", x, y, button, 0, 1)

    async def key(self, key, code, key_code, modifiers=0):
        """A key press and release, as the keyboard gives them."""
        for kind in ("keyDown", "keyUp"):
            await self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                            windowsVirtualKeyCode=key_code, modifiers=modifiers)

