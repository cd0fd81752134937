#!/usr/bin/python3
"""The web page in headless Chromium: each program's picture against the sim host's, the mouse,
keys and touch, the visitor's own collection, and what reaches the page as text.

Usage: web_tests.py PAGE_FOLDER SIM_REFERENCE [CASE...]
  PAGE_FOLDER    the web build's bin folder (index.html and the modules)
  SIM_REFERENCE  tests/web/sim_reference.cpp's program, from a native build, whose tagtool
                 beside it is what the page's import is compared with
Prints one line a case and exits 1 when any fails.
"""

import asyncio
import base64
import os
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

# The time of day the page's clock stands still at, and the sim host's with it: the seed.
CLOCK = "12:00:00"


class Context:
    def __init__(self, folder, reference, browser, server):
        self.folder, self.reference = folder, reference
        self.browser, self.server = browser, server
        self.scratch = tempfile.mkdtemp(prefix="taglines-web-tests-")
        self.collection = os.path.join(folder, "tags.dat")

    def file(self, name, data):
        path = os.path.join(self.scratch, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def sim(self, program, collection=None, code_page="437"):
        """The sim host's picture (raw RGB) or text for `program` on `collection` at CLOCK."""
        output = os.path.join(self.scratch, f"{program}.rgb")
        run = subprocess.run([self.reference, program, collection or self.collection, CLOCK,
                              output], capture_output=True, text=True, check=True,
                             env={**os.environ, "TAGLINES_CODEPAGE": code_page})
        if program == "linequote":
            return run.stdout.rstrip("\n")
        with open(output, "rb") as picture:
            return picture.read(), run.stdout.split()

    async def open(self, query="", fresh_storage=True):
        """The page with `query`, once its program runs and has shown its first picture."""
        b = self.browser
        if fresh_storage:
            await b.navigate(self.server.url + "index.html")
            await b.evaluate("localStorage.clear()")
        await b.navigate(self.server.url + "index.html" + query)
        await b.wait_for("document.body.dataset.state === 'running' || "
                         "document.body.dataset.state === 'ended'")
        await b.wait_for("document.getElementById('saying').textContent !== '' || "
                         "document.body.dataset.state === 'ended'")

    async def canvas_rgb(self, selector="#screen"):
        """The canvas's pixels as raw RGB."""
        data = await self.browser.evaluate(f"""(() => {{
            const canvas = document.querySelector('{selector}');
            const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = new Uint8Array(rgba.length / 4 * 3);
            for (let i = 0, j = 0; i < rgba.length; i += 4) {{
              rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
            }}
            let text = '';
            for (let i = 0; i < rgb.length; i += 0x8000)
              text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
            return btoa(text);
          }})()""")
        return base64.b64decode(data)

    async def screen_point(self, x, y, selector="#screen", width=640, height=480):
        """The page point of the screen pixel (x, y) of `selector`'s element."""
        box = await self.browser.evaluate(
            f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        return box[0] + (x + 0.5) * box[2] / width, box[1] + (y + 0.5) * box[3] / height

    async def saying(self):
        return await self.browser.evaluate("document.getElementById('saying').textContent")

    async def state(self):
        return await self.browser.evaluate("document.body.dataset.state")

    def native_import(self, path, code_page):
        """The collection that the native tagtool imports from the text file `path`."""
        output = f"{path}.{code_page}.dat"
        subprocess.run([os.path.join(os.path.dirname(self.reference), "tagtool"), "import",
                        "--from", "text", "--codepage", code_page, path, "-o", output],
                       capture_output=True, check=True)
        with open(output, "rb") as collection:
            return collection.read()

    async def kept_collection(self):
        """The bytes of the collection the page keeps in its storage."""
        kept = await self.browser.evaluate(
            "JSON.parse(localStorage.getItem('taglines-collection')).bytes")
        return base64.b64decode(kept)

    async def drop_file(self, name, text):
        """Drops a file `name` holding `text` (in UTF-8) on the page, as a visitor does."""
        await self.browser.evaluate(f"""(() => {{
            const transfer = new DataTransfer();
            transfer.items.add(new File([{text!r}], {name!r}, {{type: 'text/plain'}}));
            document.getElementById('drop-zone').dispatchEvent(
              new DragEvent('drop', {{dataTransfer: transfer, bubbles: true, cancelable: true}}));
          }})()""")

    async def give_file(self, path):
        """Chooses `path` in the page's file input, as a visitor does."""
        b = self.browser
        document = await b.send("DOM.getDocument")
        node = await b.send("DOM.querySelector", nodeId=document["root"]["nodeId"],
                            selector="#collection-file")
        await b.send("DOM.setFileInputFiles", nodeId=node["nodeId"], files=[path])


def first_difference(expected, actual, width):
    for i in range(0, min(len(expected), len(actual)), 3):
        if expected[i:i + 3] != actual[i:i + 3]:
            pixel = i // 3
            return (f"first at ({pixel % width}, {pixel // width}): expected "
                    f"{expected[i:i + 3].hex()}, got {actual[i:i + 3].hex()}")
    return f"sizes {len(expected)} and {len(actual)}"


# ---- The cases.

async def deskquote_picture_is_the_sim_hosts(c):
    await c.open(f"?clock={CLOCK}")
    expected, _ = c.sim("deskquote")
    actual = await c.canvas_rgb()
    assert actual == expected, "deskquote's picture differs: " + first_difference(expected, actual, 640)


async def deskquote_starts_when_its_code_and_collection_come_late(c):
    """The page's script runs before the code and the collection are there: deskquote starts
    once both have come, with the picture it has when they come first."""
    b = c.browser
    paused = []

    def on_paused(message):
        if message.get("method") == "Fetch.requestPaused":
            paused.append(message["params"]["requestId"])

    b.listeners.append(on_paused)
    await b.send("Fetch.enable", patterns=[{"urlPattern": "*/taglines.wasm"},
                                           {"urlPattern": "*/tags.dat"}])
    try:
        await b.send("Page.navigate", url=c.server.url + f"index.html?clock={CLOCK}")
        await b.wait_for("document.body.dataset.state === 'starting'")
        deadline = time.monotonic() + 10
        while len(paused) < 2 and time.monotonic() < deadline:
            await asyncio.sleep(0.05)
        assert len(paused) == 2, f"{len(paused)} of the two requests were held"
        await asyncio.sleep(0.2)
        assert await c.state() == "starting", "deskquote started without its code or collection"
        for request in paused:
            await b.send("Fetch.continueRequest", requestId=request)
    finally:
        await b.send("Fetch.disable")
        b.listeners.remove(on_paused)
    await b.wait_for("document.body.dataset.state === 'running'")
    await b.wait_for("document.getElementById('saying').textContent !== ''")
    expected, _ = c.sim("deskquote")
    actual = await c.canvas_rgb()
    assert actual == expected, "deskquote's picture differs: " + first_difference(expected, actual, 640)


async def deskquote_says_why_when_its_collection_cannot_come(c):
    b = c.browser

    def on_paused(message):
        if message.get("method") == "Fetch.requestPaused":
            asyncio.ensure_future(b.send("Fetch.fulfillRequest", responseCode=404,
                                         requestId=message["params"]["requestId"]))

    b.listeners.append(on_paused)
    await b.send("Fetch.enable", patterns=[{"urlPattern": "*/tags.dat"}])
    try:
        await b.navigate(c.server.url + "index.html")
        status = await b.wait_for("document.getElementById('status').textContent")
    finally:
        await b.send("Fetch.disable")
        b.listeners.remove(on_paused)
    assert status == "deskquote could not start: tags.dat could not be fetched (404)", status


async def saylet_dialog_is_the_sim_hosts(c):
    await c.open(f"?program=saylet&seconds=30&clock={CLOCK}")
    await c.browser.wait_for("document.querySelector('#desktop canvas:not([hidden])') !== null")
    expected, frame = c.sim("saylet")
    actual = await c.canvas_rgb("#desktop canvas")
    assert actual == expected, ("saylet's dialog differs: " +
                                first_difference(expected, actual, int(frame[2])))
    place = await c.browser.evaluate(
        "(() => { const s = document.querySelector('#desktop canvas').style;"
        " return [s.left, s.top]; })()")
    left, top = (f"{int(frame[0]) * 100 / 640:g}%", f"{int(frame[1]) * 100 / 480:g}%")
    assert place == [left, top], f"the dialog is at {place}, not {[left, top]}"


async def linequote_text_is_the_sim_hosts(c):
    await c.open(f"?program=linequote&clock={CLOCK}")
    await c.browser.wait_for("document.body.dataset.state === 'ended'")
    shown = await c.browser.evaluate("document.getElementById('terminal').textContent")
    assert shown == c.sim("linequote"), f"linequote shows {shown!r}"
    style = await c.browser.evaluate(
        "(() => { const s = getComputedStyle(document.getElementById('terminal'));"
        " return [s.color, s.backgroundColor]; })()")
    assert style == ["rgb(255, 255, 255)", "rgb(0, 0, 0)"], f"the text block is {style}"
    # A line of text has no screen to put in full screen.
    hint = await c.browser.evaluate("document.getElementById('hint').textContent")
    assert hint == "", f"the page offers linequote {hint!r}"


async def pictures_in_another_code_page_are_the_sim_hosts(c):
    # A Russian saying in code page 866, shown by deskquote in 866 and by saylet in 1251.
    saying = "\u0423\u0442\u0440\u043e \u0432\u0435\u0447\u0435\u0440\u0430 \u043c\u0443\u0434\u0440\u0435\u043d\u0435\u0435."
    collection = c.file("tags.dat", saying.encode("cp866") + b"\r\n")
    await c.open()
    await c.give_file(collection)
    await c.browser.wait_for("document.getElementById('collection-status').textContent"
                             ".includes('Your collection')")
    await c.open(f"?codepage=866&clock={CLOCK}", fresh_storage=False)
    expected, _ = c.sim("deskquote", collection, "866")
    actual = await c.canvas_rgb()
    assert actual == expected, "deskquote in 866 differs: " + first_difference(expected, actual, 640)
    assert await c.saying() == saying, f"the live region says {await c.saying()!r}"
    await c.open(f"?program=linequote&codepage=866&clock={CLOCK}", fresh_storage=False)
    await c.browser.wait_for("document.body.dataset.state === 'ended'")
    shown = await c.browser.evaluate("document.getElementById('terminal').textContent")
    assert shown == c.sim("linequote", collection, "866") == saying, f"linequote shows {shown!r}"


async def live_region_says_the_saying_shown(c):
    # linequote and deskquote pick the same saying for the same seed.
    expected = c.sim("linequote")
    for query in (f"?clock={CLOCK}", f"?program=saylet&seconds=30&clock={CLOCK}"):
        await c.open(query)
        said = await c.saying()
        assert said == expected, f"{query}: the live region says {said!r}, not {expected!r}"
    live = await c.browser.evaluate("document.getElementById('saying').getAttribute('aria-live')")
    assert live == "polite"


async def right_click_shows_another_saying(c):
    await c.open()
    first = await c.saying()
    x, y = await c.screen_point(320, 240)
    for _ in range(6):
        await c.browser.click(x, y, "right")
        await asyncio.sleep(0.15)
        if await c.saying() != first:
            break
    assert await c.saying() != first, f"still {first!r} after six right clicks"
    assert await c.state() == "running"


async def long_press_shows_another_saying(c):
    await c.open()
    first = await c.saying()
    x, y = await c.screen_point(320, 240)
    b = c.browser
    for _ in range(4):
        await b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await asyncio.sleep(0.7)
        await b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        await asyncio.sleep(0.15)
        if await c.saying() != first:
            break
    assert await c.saying() != first, "a long press showed no other saying"
    assert await c.state() == "running", "a long press ended deskquote"


async def keys_work_as_on_the_desktop_without_a_mouse(c):
    # Without a mouse driver Enter stands for the right button over the saying, where the
    # arrow starts; a cursor key moves the arrow, which the picture shows.
    await c.open("?mouse=0")
    await c.browser.evaluate("document.getElementById('screen').focus()")
    first = await c.saying()
    for _ in range(6):
        await c.browser.key("Enter", "Enter", 13)
        await asyncio.sleep(0.15)
        if await c.saying() != first:
            break
    assert await c.saying() != first, "Enter showed no other saying"
    before = await c.canvas_rgb()
    await c.browser.key("ArrowLeft", "ArrowLeft", 37)
    await c.browser.wait_for("document.getElementById('screen').dataset.frames > 1")
    await asyncio.sleep(0.1)
    assert await c.canvas_rgb() != before, "the arrow did not move"


async def alt_enter_shows_the_screen_in_full_screen(c):
    await c.open()
    await c.browser.evaluate("document.getElementById('screen').focus()")
    await c.browser.key("Enter", "Enter", 13, modifiers=1)  # Alt
    await c.browser.wait_for("document.fullscreenElement === document.getElementById('stage')")
    # The page says so once the browser tells it (fullscreenchange).
    await c.browser.wait_for("document.getElementById('hint').textContent.includes('Esc')")
    assert await c.state() == "running", "Alt+Enter reached deskquote as Enter"
    await c.browser.evaluate("document.exitFullscreen()")


async def escape_ends_deskquote_and_it_starts_again(c):
    await c.open()
    await c.browser.evaluate("document.getElementById('screen').focus()")
    await c.browser.key("Escape", "Escape", 27)
    await c.browser.wait_for("document.body.dataset.state === 'ended'", timeout=5)
    status = await c.browser.evaluate("document.getElementById('status').textContent")
    assert "deskquote has ended" in status and "exit code 0" in status, status
    again = await c.browser.evaluate(
        "(() => { const a = document.getElementById('again');"
        " return a.hidden ? null : a.textContent; })()")
    assert again == "Start deskquote again", f"the page offers {again!r}"
    await c.browser.evaluate("document.getElementById('again').click()")
    await c.browser.wait_for("document.body.dataset.state === 'running'")
    await c.browser.wait_for("document.getElementById('saying').textContent !== ''")


async def saylet_closes_after_its_seconds(c):
    started = time.monotonic()
    await c.open("?program=saylet&seconds=2")
    await c.browser.wait_for("document.body.dataset.state === 'ended'", timeout=10)
    took = time.monotonic() - started
    assert 1.8 <= took <= 5, f"saylet closed after {took:.1f} s"
    assert await c.browser.evaluate("document.querySelectorAll('#desktop canvas').length") == 0


async def own_collection_shows_at_once_and_after_a_reload(c):
    await c.open()
    saying = "Only this saying is in the collection."
    await c.give_file(c.file("tags.dat", saying.encode() + b"\r\n"))
    await c.browser.wait_for(f"document.getElementById('saying').textContent === {saying!r}")
    status = await c.browser.evaluate("document.getElementById('collection-status').textContent")
    assert 'Your collection "tags.dat" is in use.' == status, status
    await c.browser.navigate(c.server.url + "index.html?program=linequote")
    await c.browser.wait_for("document.body.dataset.state === 'ended'")
    shown = await c.browser.evaluate("document.getElementById('terminal').textContent")
    assert shown == saying, f"after a reload linequote shows {shown!r}"
    await c.browser.evaluate("document.getElementById('collection-remove').click()")
    await c.browser.wait_for("document.body.dataset.state === 'ended'")
    assert await c.browser.evaluate("localStorage.length") == 0


async def refused_storage_keeps_the_collection_for_the_visit(c):
    b = c.browser
    script = await b.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "Storage.prototype.setItem = function () {"
        " throw new DOMException('refused', 'QuotaExceededError'); };"))
    try:
        await c.open()
        saying = "A saying for this visit only."
        await c.give_file(c.file("tags.dat", saying.encode() + b"\r\n"))
        await b.wait_for(f"document.getElementById('saying').textContent === {saying!r}")
        status = await b.evaluate("document.getElementById('collection-status').textContent")
        assert "will not keep it" in status, status
    finally:
        await b.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])


async def checked_collection_shows_its_findings(c):
    await c.open()
    await c.give_file(c.file("tags.dat", b"x" * 90 + b"\r\nfine\r\n"))
    await c.browser.wait_for(
        "document.getElementById('collection-report').textContent.includes('tags.dat:1:')")


async def dropped_utf8_file_is_imported(c):
    await c.open()
    text = "Caf\u00e9 au lait is still coffee."
    await c.drop_file("mine.txt", text + "\n" + "A saying too long for a slot. " * 3 + "\n")
    await c.browser.wait_for(f"document.getElementById('saying').textContent === {text!r}")
    report = await c.browser.evaluate("document.getElementById('collection-report').textContent")
    assert "wrote 1" in report and "left out 1 longer" in report, f"the summary says {report!r}"
    # The page has no command line: the summary offers none of tagtool's options.
    assert "--" not in report, f"the summary says {report!r}"


async def dropped_file_is_transliterated_as_the_native_tagtool_does(c):
    # Characters the code page lacks take their likeness (quotes, dashes, a ligature, a
    # letter of another script), in both code pages; one without any is written as '?'.
    text = ("\u201cTypographic quotes\u201d \u2014 and \u2018single\u2019 ones\u2026\n"
            "An \ufb01ne \u0141\u00f3d\u017a, \u20ac5 and a \u2603.\n")
    path = c.file("typographic.txt", text.encode())
    for code_page in ("437", "866"):
        await c.open(f"?codepage={code_page}")
        await c.drop_file("typographic.txt", text)
        await c.browser.wait_for("document.getElementById('collection-status').textContent"
                                 ".includes('Your collection')")
        expected = c.native_import(path, code_page)
        actual = await c.kept_collection()
        assert actual == expected, f"code page {code_page}: {actual!r}, natively {expected!r}"


async def file_over_a_megabyte_is_refused(c):
    await c.open()
    before = await c.saying()
    await c.give_file(c.file("big.txt", b"A saying.\n" * (2 * 1024 * 1024 // 10)))
    await c.browser.wait_for(
        "document.getElementById('collection-status').textContent.includes('cannot be used')")
    assert await c.browser.evaluate("localStorage.length") == 0
    assert await c.saying() == before


async def every_byte_value_has_no_control_effect(c):
    data = bytes(range(256))
    lines = [data[i:i + 40].replace(b"\r", b"?").replace(b"\n", b"?") for i in range(0, 256, 40)]
    path = c.file("tags.dat", b"\r\n".join(lines) + b"\r\n")
    await c.open()
    await c.give_file(path)
    await c.browser.wait_for("document.getElementById('collection-status').textContent"
                             ".includes('Your collection')")
    probe = """(() => ({
        title: document.title,
        elements: document.getElementsByTagName('*').length,
        text: document.getElementById('terminal').textContent +
              document.getElementById('saying').textContent,
        state: document.body.dataset.state}))()"""
    await c.browser.navigate(c.server.url + "index.html?program=linequote")
    await c.browser.wait_for("document.body.dataset.state === 'ended'")
    for _ in range(3):
        seen = await c.browser.evaluate(probe)
        assert seen["title"] == "Taglines", seen["title"]
        controls = [hex(ord(ch)) for ch in seen["text"]
                    if (ord(ch) < 0x20 and ch != "\n") or 0x7F <= ord(ch) <= 0x9F]
        assert not controls, f"control characters reached the page: {controls}"
        await c.browser.evaluate("document.querySelector('[data-program=linequote]').click()")
        await c.browser.wait_for("document.body.dataset.state === 'ended'")
    # saylet's saying ends at a zero byte, and may be empty.
    for program, shown in (("deskquote", "#screen"), ("saylet", "#desktop")):
        await c.browser.evaluate(f"document.querySelector('[data-program={program}]').click()")
        await c.browser.wait_for("document.body.dataset.state === 'running'")
        await c.browser.wait_for(f"document.querySelector('{shown}').dataset.frames > 0")
        seen = await c.browser.evaluate(probe)
        assert seen["title"] == "Taglines"
        assert not [ch for ch in seen["text"] if ord(ch) < 0x20 and ch != "\n"], seen["text"]


async def page_asks_for_its_own_files_only(c):
    requested = []
    c.browser.listeners.append(
        lambda m: requested.append(m["params"]["request"]["url"])
        if m.get("method") == "Network.requestWillBeSent" else None)
    await c.browser.send("Network.enable")
    await c.open("?program=saylet&seconds=30")
    await c.give_file(c.file("mine.txt", b"A saying of mine.\n"))
    await c.browser.wait_for("document.getElementById('saying').textContent === 'A saying of mine.'")
    await c.browser.send("Network.disable")
    foreign = [url for url in requested
               if not url.startswith(c.server.url) and not url.startswith("data:")]
    assert not foreign, f"the page asked for {foreign}"


CASES = [deskquote_picture_is_the_sim_hosts,
         deskquote_starts_when_its_code_and_collection_come_late,
         deskquote_says_why_when_its_collection_cannot_come, saylet_dialog_is_the_sim_hosts,
         linequote_text_is_the_sim_hosts, pictures_in_another_code_page_are_the_sim_hosts,
         live_region_says_the_saying_shown,
         right_click_shows_another_saying, long_press_shows_another_saying,
         keys_work_as_on_the_desktop_without_a_mouse, alt_enter_shows_the_screen_in_full_screen,
         escape_ends_deskquote_and_it_starts_again, saylet_closes_after_its_seconds,
         own_collection_shows_at_once_and_after_a_reload,
         refused_storage_keeps_the_collection_for_the_visit, checked_collection_shows_its_findings,
         dropped_utf8_file_is_imported, dropped_file_is_transliterated_as_the_native_tagtool_does,
         file_over_a_megabyte_is_refused,
         every_byte_value_has_no_control_effect, page_asks_for_its_own_files_only]


async def main(folder, reference, names):
    cases = [case for case in CASES if not names or case.__name__ in names]
    failed = 0
    with PageServer(folder) as server:
        async with Browser() as browser:
            await browser.send("Emulation.setTouchEmulationEnabled", enabled=True)
            context = Context(folder, reference, browser, server)
            for case in cases:
                started = time.monotonic()
                try:
                    await asyncio.wait_for(case(context), 60)
                    print(f"PASS {case.__name__} ({time.monotonic() - started:.1f} s)")
                except Exception:  # noqa: BLE001 (each case reports its own failure)
                    failed += 1
                    print(f"FAIL {case.__name__}")
                    traceback.print_exc(limit=3)
    print(f"{len(cases) - failed} of {len(cases)} browser cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(asyncio.run(main(sys.argv[1], sys.argv[2], set(sys.argv[3:]))))
