"""Takes the README's pictures of the pages in headless Chromium, each at desktop size
(1280x1000) and at a phone's (390x844): korvel with a path laid by hand on its Jump grid (the
cells that may come next marked), korvel's puzzle of the day with a path begun and the day's
proven best beside its score, and pelvane after ">>" on its start sequence.

Usage: python3 web/screenshots.py SITE-FOLDER OUT-DIR (Debian's python3, with its Selenium).
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
from browser_session import start_browser, start_server, wait_ready  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

DAY = "2027-01-04"
# The example's dominoes with no path yet.
EMPTY_PATH = ["1u 1u 1u 1u 1u 1u 2u", "1u 2u 3u 4u 5u 6u 2u", "2u 2u 2u 2u 3u 3u 3u",
              "3u 4u 5u 6u 3u 4u 5u", "3u 4u 4u 4u 5u 5u 6u", "6u 4u 5u 6u 5u 6u 6u"] + \
             ["0,0,0,0,0,0,0"] * 6
# Cells clicked in turn: each a knight's move from the one before.
CLICKS = [(3, 4), (1, 5), (2, 7), (4, 6), (6, 7), (5, 5)]


def lay_path(browser, cells):
    for row, column in cells:
        browser.find_element(By.ID, "StringGrid2-%d-%d" % (row, column)).click()


def korvel(browser, base, picture):
    browser.get(base + "korvel.html#text=" + urllib.parse.quote("\n".join(EMPTY_PATH)))
    wait_ready(browser)
    lay_path(browser, CLICKS)
    browser.execute_script("window.scrollTo(0, 0); document.activeElement.blur()")
    browser.save_screenshot(picture)


def korvel_daily(browser, base, picture):
    browser.get(base + "korvel.html#daily=" + DAY)
    wait_ready(browser)
    WebDriverWait(browser, 60).until(lambda b: b.find_element(By.ID, "DailyBest").text != "")
    lay_path(browser, [(1, 1), (3, 2), (5, 1), (6, 3)])
    browser.execute_script("window.scrollTo(0, 0); document.activeElement.blur()")
    browser.save_screenshot(picture)


def pelvane(browser, base, picture):
    browser.get(base + "pelvane.html")
    wait_ready(browser)
    browser.find_element(By.ID, "Button1").click()
    browser.execute_script("window.scrollTo(0, 0)")
    browser.save_screenshot(picture)


def main():
    site, out_dir = sys.argv[1], sys.argv[2]
    server = start_server(site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        for width, height, suffix in ((1280, 1000, ""), (390, 844, "-phone")):
            browser = start_browser(width, height)
            try:
                # The viewport exactly the screen's size (a headless window has a minimum width).
                browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
                korvel(browser, base, os.path.join(out_dir, "web-korvel%s.png" % suffix))
                korvel_daily(browser, base, os.path.join(out_dir, "web-korvel-daily%s.png" % suffix))
                pelvane(browser, base, os.path.join(out_dir, "web-pelvane%s.png" % suffix))
            finally:
                browser.quit()
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
