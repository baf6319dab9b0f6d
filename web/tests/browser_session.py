"""What the README's pictures and the web benchmark share: the site served on 127.0.0.1 from a
thread of the calling process, and headless Chromium driven by Selenium. (The page tests drive
both engines with page-session.js.)
"""

import functools
import http.server
import os
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    requested = None  # a list to note every request's path and answer code in, if given

    def log_message(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        if self.requested is not None:
            self.requested.append((self.path, int(code)))


def start_server(site, requested=None):
    """Serves the folder site on a free port of 127.0.0.1, from a thread of this process;
    each request's (path, answer code) is appended to the list requested, if given."""
    handler = functools.partial(type("Handler", (QuietHandler,), {"requested": requested}),
                                directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(width=1024, height=800):
    """Headless Chromium with a fresh profile (removed when the browser object goes), no
    background traffic, and its console log kept; without the sandbox only as root, where
    Chromium refuses to start with it."""
    profile = tempfile.TemporaryDirectory(prefix="puzzle-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    arguments = ["--headless=new", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-dev-shm-usage", "--hide-scrollbars",
                 "--user-data-dir=" + profile.name, "--window-size=%d,%d" % (width, height)]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    browser.puzzle_profile = profile
    return browser


def wait_ready(browser, timeout=10):
    """Waits until the page has loaded its module and answers input (body data-ready)."""
    WebDriverWait(browser, timeout).until(
        lambda b: b.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")
