"""Takes the README's pictures of the pages in headless Chromium: korvel after Calc on its
example with one jump changed (a red cell), and pelvane after ">>" on its start sequence, each
at desktop width and at a phone's.

Usage: python3 web/screenshots.py SITE-FOLDER OUT-DIR (Debian's python3, with its Selenium).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
from browser_session import start_browser, start_server, wait_ready  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def korvel(browser, base, picture):
    browser.get(base + "korvel.html")
    wait_ready(browser)
    memo = browser.find_element(By.ID, "Memo1")
    browser.execute_script("arguments[0].value = arguments[0].value.replace('13,16', '16,13')", memo)
    browser.find_element(By.ID, "Button1").click()
    browser.execute_script("window.scrollTo(0, 0)")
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
        for width, height, suffix in ((1000, 900, ""), (390, 1500, "-phone")):
            browser = start_browser(width, height)
            try:
                korvel(browser, base, os.path.join(out_dir, "web-korvel%s.png" % suffix))
                pelvane(browser, base, os.path.join(out_dir, "web-pelvane%s.png" % suffix))
            finally:
                browser.quit()
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
