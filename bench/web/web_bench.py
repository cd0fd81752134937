#!/usr/bin/python3
"""The web page's figures, in one run of headless Chromium, each against a bare page that puts
one 640x480 image on a canvas (bench/web/bare_canvas.html), served alike:

  - navigation to deskquote's first picture, over the bare page's to its picture (median of
    ROUNDS loads each, the browser's cache off): on a first visit, each load in a new tab, whose
    renderer compiles the module afresh (goal at most 1.5); and again in the same tab, whose
    renderer keeps the code it compiled for the load before. Beside each, the same over a page
    that compiles and instantiates the programs' module and then puts its image, running none of
    its code (bench/web/module_floor.html): what is the program's own, past what any page that
    runs this module pays;
  - the page's files gzipped (level 9), in all; goal under 300 KB;
  - an idle page's script time over 10 s (the DevTools metric TaskDuration), deskquote's and
    the bare page's.

Usage: web_bench.py PAGE_FOLDER [ROUNDS]   (the web build's bin folder; 9 rounds by default)
"""

import asyncio
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser import Browser, PageServer  # noqa: E402

PAGE_FILES = ["index.html", "taglines-page.js", "taglines-page.css", "taglines.js",
              "taglines.wasm", "tagtool.js", "tagtool.wasm", "tags.dat"]
IDLE_SECONDS = 10


async def first_picture_ms(browser, url):
    await browser.navigate(url)
    return await browser.wait_for(
        "performance.getEntriesByName('first-picture').length > 0 && "
        "performance.getEntriesByName('first-picture')[0].startTime")


async def task_seconds(browser):
    metrics = await browser.send("Performance.getMetrics")
    return {m["name"]: m["value"] for m in metrics["metrics"]}["TaskDuration"]


async def idle_task_seconds(browser, url):
    await first_picture_ms(browser, url)
    await asyncio.sleep(3)  # the load's own tasks done (the module's code optimised)
    before = await task_seconds(browser)
    await asyncio.sleep(IDLE_SECONDS)
    return await task_seconds(browser) - before


async def without_cache(browser):
    await browser.send("Network.enable")
    await browser.send("Network.setCacheDisabled", cacheDisabled=True)


async def first_visit_ms(browser, url):
    async with browser.new_tab():
        await without_cache(browser)
        return await first_picture_ms(browser, url)


async def medians(load, browser, urls, rounds):
    """The median of `rounds` loads of each of `urls`, taken in turn."""
    times = {url: [] for url in urls}
    for _ in range(rounds):
        for url in urls:
            times[url].append(await load(browser, url))
    return [statistics.median(times[url]) for url in urls]


def report(what, page_ms, bare_ms, floor_ms, goal=""):
    print(f"navigation to the first picture, {what}: deskquote {page_ms:.1f} ms, bare canvas "
          f"{bare_ms:.1f} ms, ratio {page_ms / bare_ms:.2f}{goal}; the module made and not run "
          f"{floor_ms:.1f} ms ({floor_ms / bare_ms:.2f} of the bare page), deskquote "
          f"{page_ms / floor_ms:.2f} of it")


async def measure(site, rounds):
    with PageServer(site) as server:
        page, bare = server.url + "index.html", server.url + "bare_canvas.html"
        pages = (page, bare, server.url + "module_floor.html")
        async with Browser() as browser:
            await without_cache(browser)
            await first_picture_ms(browser, page)  # Chromium's own first start of a page
            report("a first visit (a new tab each)",
                   *await medians(first_visit_ms, browser, pages, rounds), " (goal at most 1.5)")
            report("again in the same tab",
                   *await medians(first_picture_ms, browser, pages, rounds))
        # In a browser of its own: after some 80 loads, the bare page's idle window in the same
        # browser held 50 ms and more of work left over from them.
        async with Browser() as browser:
            await browser.send("Performance.enable")
            page_idle = await idle_task_seconds(browser, page)
            bare_idle = await idle_task_seconds(browser, bare)
            print(f"idle for {IDLE_SECONDS} s, TaskDuration: deskquote {page_idle * 1000:.1f} ms, "
                  f"bare canvas {bare_idle * 1000:.1f} ms")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 9
    total = 0
    for name in PAGE_FILES:
        with open(os.path.join(folder, name), "rb") as source:
            size = len(gzip.compress(source.read(), 9))
        total += size
        print(f"  {name}: {size / 1024:.1f} KB gzipped")
    print(f"the page's files gzipped: {total / 1024:.1f} KB (goal under 300 KB)")
    site = tempfile.mkdtemp(prefix="taglines-web-bench-")
    try:
        for name in PAGE_FILES:
            os.symlink(os.path.abspath(os.path.join(folder, name)), os.path.join(site, name))
        for yardstick in ("bare_canvas.html", "module_floor.html"):
            shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), yardstick), site)
        asyncio.run(measure(site, rounds))
    finally:
        shutil.rmtree(site)


if __name__ == "__main__":
    main()
