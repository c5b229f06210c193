#!/usr/bin/env python3
"""Plays an exported web page in headless Chromium, driven over the DevTools protocol by clicks,
taps, a drag and keys, as a player would: a wrong square is not right, the picture is solved, and
the progress outlives a reload.

play_in_browser.py HINTLOOM_CLI
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

# Two colours, so that the palette is played; exactly one picture, as the page requires.
PICTURE = ["r = #E63946 red", "b = #1D3557 navy", "title = Flag", "rr.b", ".bb.", "r..b"]
ROWS = PICTURE[3:]


def fail(message):
    sys.exit("play_in_browser: " + message)


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    fail("no chromium to play the page in; scripts/bootstrap installs Debian's chromium")


class Browser:
    def __init__(self, profile):
        self.process = subprocess.Popen(
            [chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--remote-debugging-port=0", "--remote-allow-origins=*",
             "--user-data-dir=" + profile, "--window-size=800,800", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.process.poll() is not None:
                fail("chromium did not open its DevTools port")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    fail("%s: %s" % (method, reply["error"]))
                return reply["result"]

    def value(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            fail("%s threw %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)
        deadline = time.time() + 30
        while self.value("document.readyState") != "complete" or \
                self.value("!!document.querySelector('.square')") is not True:
            if time.time() > deadline:
                fail("the page did not load")
            time.sleep(0.05)

    def centre(self, selector):
        box = self.value("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                         " return [r.x + r.width / 2, r.y + r.height / 2]; })()"
                         % json.dumps(selector))
        if box is None:
            fail("nothing on the page is " + selector)
        return box

    def mouse(self, kind, at, button="left"):
        buttons = {"left": 1, "right": 2}[button] if kind != "mouseReleased" else 0
        self.call("Input.dispatchMouseEvent", type=kind, x=at[0], y=at[1], button=button,
                  buttons=buttons, clickCount=1)

    def click(self, selector, button="left"):
        at = self.centre(selector)
        self.mouse("mousePressed", at, button)
        self.mouse("mouseReleased", at, button)

    def drag(self, start, end):
        self.mouse("mousePressed", self.centre(start))
        self.mouse("mouseMoved", self.centre(end))
        self.mouse("mouseReleased", self.centre(end))

    def tap(self, selector):
        x, y = self.centre(selector)
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, key):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=key)

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait(timeout=30)


def square(row, column):
    return '.square[data-row="%d"][data-column="%d"]' % (row, column)


def swatch(colour):
    return '.swatch[data-colour="%d"]' % colour


def expect(what, actual, expected):
    if actual != expected:
        fail("%s: %r, expected %r" % (what, actual, expected))


def verdict(browser):
    return browser.value("document.getElementById('verdict').dataset.verdict")


def solved(browser):
    return browser.value("document.body.classList.contains('solved')")


def play(browser, page):
    browser.open("file://" + page)
    expect("squares with their row and column",
           browser.value("[...document.querySelectorAll('[data-row][data-column]')]"
                         ".map(s => s.dataset.row + ',' + s.dataset.column).join(' ')"),
           " ".join("%d,%d" % (r, c) for r in range(1, 4) for c in range(1, 5)))
    expect("things fetched from elsewhere",
           browser.value("document.querySelectorAll('[src], link').length"), 0)

    # One wrong square is not right; undo takes it back.
    browser.click(square(2, 1))
    browser.click("#check")
    expect("the check after a wrong square", verdict(browser), "wrong")
    browser.click("#undo")
    expect("the wrong square after undo",
           browser.value("document.querySelector('%s').style.backgroundColor" % square(2, 1)), "")

    # On a phone: a second tap on a square clears what the first filled.
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True)
    browser.tap(square(1, 3))
    browser.tap(square(1, 3))
    browser.tap(square(1, 1))
    browser.click(square(1, 2))
    browser.click(square(3, 1))
    browser.click(square(2, 4), button="right")
    browser.click(swatch(2))
    browser.drag(square(2, 2), square(2, 3))
    browser.click(square(1, 4))
    expect("solved before the last square", solved(browser), False)
    browser.click(square(3, 4))
    expect("solved after the last square", solved(browser), True)
    expect("the verdict when solved", verdict(browser), "right")
    expect("the square marked empty",
           browser.value("document.querySelector('%s').classList.contains('marked')"
                         % square(2, 4)), True)

    # Cleared by a key the picture is no longer right; undone by one it is again.
    browser.call("Runtime.evaluate", expression="document.getElementById('grid').focus()")
    browser.key("Delete")
    expect("solved after the first square is cleared", solved(browser), False)
    browser.key("u")
    expect("solved after undo", solved(browser), True)
    browser.click("#check")
    expect("the check when solved", verdict(browser), "right")

    browser.open("file://" + page)
    expect("solved after a reload", solved(browser), True)


def main():
    cli = sys.argv[1]
    # Chromium's helpers may still be writing to its profile as it ends.
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as scratch:
        grid = os.path.join(scratch, "flag.grid")
        with open(grid, "w") as f:
            f.write("\n".join(PICTURE) + "\n")
        description = os.path.join(scratch, "flag.txt")
        page = os.path.join(scratch, "flag.html")
        subprocess.run([cli, "import", "--from", "char-grid", grid, "-o", description], check=True)
        subprocess.run([cli, "export", description, "--to", "html", "-o", page], check=True)
        browser = Browser(os.path.join(scratch, "profile"))
        try:
            play(browser, page)
        finally:
            browser.close()
    print("play_in_browser: played %s to its solution" % "/".join(ROWS))


if __name__ == "__main__":
    main()
