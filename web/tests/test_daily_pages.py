"""The puzzle of the day on both pages, in headless Chromium, against the native commands: the
day's dominoes and letters, the proven best, the held budget, the links to share, links that
name no day, and a local store that is missing, full or garbage.

Usage: python3 test_daily_pages.py SITE-FOLDER NATIVE-KORVEL NATIVE-PELVANE.
"""

import json
import re
import subprocess
import sys
import unittest
import urllib.parse

import test_pages
from browser_session import start_browser, start_server, wait_ready
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

KORVEL = "korvel"
PELVANE = "pelvane"
DAY = "2027-01-04"
# Links that name no day, each opening today's puzzle with a note.
BAD_DAYS = ["2027-02-30", "yesterday", "", "9" * 10000,
            urllib.parse.quote("<img src=x onerror=document.title='owned'>"), "%E0%A4%A", "%00"]

# Replaces the page's local store before any script runs: one that throws on every use, one
# that is full, or one that holds garbage.
STORES = {
    "missing": "Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('no', 'SecurityError'); }});",
    "full": "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };",
    "garbage": "localStorage.setItem('puzzle-tools-daily-korvel', '{\"2027-01-04\": [}');"
               "localStorage.setItem('puzzle-tools-daily-pelvane', 'null');",
}


def native(program, *args, input=None):
    return subprocess.run([program, *args], input=input, capture_output=True, text=True, check=True).stdout


def partial_path(lines, upto):
    """Path lines 7 to 12 of lines with the numbers above upto taken off: a shorter path."""
    return [",".join(n if int(n) <= upto else "0" for n in line.split(",")) for line in lines[6:12]]


def today():
    return subprocess.run(["date", "+%F"], capture_output=True, text=True, check=True).stdout.strip()


class DailyPage(test_pages.PageTest):
    """A page's day, opened by its link."""

    def open_day(self, fragment):
        self.browser.get("about:blank")
        self.browser.get(self.base + self.PAGE + fragment)
        self.wait_ready()

    def text(self, id):
        return self.element(id).text

    def wait_best(self):
        WebDriverWait(self.browser, 30).until(lambda b: self.text("DailyBest") != "")
        return int(self.text("DailyBest"))

    def severe_console_errors(self):
        return [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]

    def hit(self, id):
        """Whether the element is seen, and a click at its centre lands on it."""
        return self.browser.execute_script(
            "const e = document.getElementById(arguments[0]);"
            "if (!e || e.getClientRects().length === 0) return false;"
            "e.scrollIntoView({block: 'center'});"
            "const r = e.getBoundingClientRect();"
            "const at = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);"
            "return r.width > 0 && r.height >= 40 && (at === e || e.contains(at));", id)

    def check_bad_days(self):
        self.browser.get_log("browser")
        for bad in BAD_DAYS:
            self.open_day("#daily=" + bad)
            self.assertEqual(self.text("DailyDate"), today(), bad[:40])
            self.assertTrue(self.element("DailyNote").is_displayed(), bad[:40])
            self.assertIn("here is today's puzzle", self.text("DailyNote"))
            self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "#Daily img"), [])
            self.assertNotEqual(self.browser.title, "owned")
            self.assertEqual(self.severe_console_errors(), [], bad[:40])

    def check_links_at_both_sizes(self, links):
        for width, height in [(1280, 1000), (390, 844)]:
            self.browser.set_window_size(width, height)
            for fragment, ids in links:
                self.open_day(fragment)
                for id in ids:
                    self.assertTrue(self.hit(id), "%s%s at %dx%d" % (fragment, id, width, height))
        self.browser.set_window_size(1024, 800)

    def check_broken_stores(self, play):
        """The page works with each broken store: its day opens, is proven and scores the user's
        play (play(browser) returns the score it must show); only a store that can be written
        keeps it."""
        for name, script in STORES.items():
            browser = start_browser()
            try:
                browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                browser.get(self.base + self.PAGE + "#daily=" + DAY)
                wait_ready(browser)
                WebDriverWait(browser, 30).until(lambda b: b.find_element(By.ID, "DailyBest").text != "")
                expected = play(browser)
                self.assertEqual(browser.find_element(By.ID, "DailyScore").text, str(expected), name)
                kept = browser.find_element(By.ID, "DailyKept").text
                self.assertEqual(kept, "(your best on this day: %d)" % expected if name == "garbage" else "", name)
                errors = [e for e in browser.get_log("browser") if e["level"] == "SEVERE"]
                self.assertEqual(errors, [], name)
            finally:
                browser.quit()


class KorvelDaily(DailyPage):
    PAGE = "korvel.html"

    def test_the_day_is_the_native_commands_and_its_best_is_proven(self):
        self.open_day("#daily=" + DAY)
        lines = self.element("Memo1").get_attribute("value").split("\n")
        dominoes = native(KORVEL, "daily", "--date", DAY)
        self.assertEqual(lines[:6], dominoes.splitlines())
        self.assertEqual(lines[6:], ["0,0,0,0,0,0,0"] * 6)
        solved = native(KORVEL, "solve", "--path", input=dominoes).splitlines()
        best = int(re.match(r"score (\d+), upper bound \1, proven optimal", solved[-1]).group(1))
        self.assertEqual(self.wait_best(), best)
        self.assertEqual(self.element("DailyResult").text, "korvel %s: 0 of %d" % (DAY, best))
        self.assertFalse(self.element("DailySolved").is_displayed())
        # A path typed into lines 7 to 12 is scored on the day's dominoes and kept as the day's best.
        memo = self.element("Memo1")
        memo.clear()
        memo.send_keys("\n".join(lines[:6] + partial_path(solved, 10)))
        partial = int(self.text("DailyScore"))
        self.assertEqual("score %d\n" % partial,
                         native(KORVEL, "check", input="\n".join(lines[:6] + partial_path(solved, 10)) + "\n"))
        self.assertGreater(partial, 0)
        self.assertEqual(self.element("DailyResult").text, "korvel %s: %d of %d" % (DAY, partial, best))
        self.assertEqual(self.text("DailyKept"), "(your best on this day: %d)" % partial)
        # "Show the best path" reveals one (of maybe several): the score reaches the best, and
        # the command line's check agrees.
        self.element("DailyReveal").click()
        shown = self.element("Memo1").get_attribute("value").split("\n")
        self.assertEqual(shown[:6], lines[:6])
        self.assertEqual(native(KORVEL, "check", input="\n".join(shown) + "\n"), "score %d\n" % best)
        self.assertEqual(int(self.text("DailyScore")), best)
        self.assertTrue(self.element("DailySolved").is_displayed())
        self.assertEqual(self.text("DailyKept"), "(your best on this day: %d)" % partial)  # not the user's
        link = self.element("DailyShare").get_attribute("href")
        self.open_day(link[link.index("#"):])
        self.assertEqual(self.element("Memo1").get_attribute("value").split("\n"), shown)
        self.assertEqual(int(self.text("DailyScore")), best)
        # The best reached is listed among the days.
        self.element("Daily").find_element(By.TAG_NAME, "summary").click()
        self.assertIn("%s: " % DAY, self.text("DailyDays"))

    def test_other_days_are_a_click_away(self):
        self.open_day("#daily=" + DAY)
        self.element("Daily").find_element(By.TAG_NAME, "summary").click()
        self.element("DailyPrevious").click()
        WebDriverWait(self.browser, 5).until(lambda b: self.text("DailyDate") == "2027-01-03")
        self.assertEqual(self.element("Memo1").get_attribute("value").split("\n")[:6],
                         native(KORVEL, "daily", "--date", "2027-01-03").splitlines())
        self.element("DailyToday").click()
        WebDriverWait(self.browser, 5).until(lambda b: self.text("DailyDate") == today())
        self.assertFalse(self.element("DailyNext").is_displayed())
        self.assertFalse(self.element("DailyToday").is_displayed())

    def test_a_link_that_names_no_day_opens_today_with_a_note(self):
        self.check_bad_days()

    def test_both_share_links_can_be_seen_and_clicked_on_a_desktop_and_a_phone(self):
        self.check_links_at_both_sizes([("", ["Share"]), ("#daily=" + DAY, ["Share", "DailyShare"])])

    def test_a_missing_full_or_garbage_store_leaves_the_page_working(self):
        dominoes = native(KORVEL, "daily", "--date", DAY)
        solved = native(KORVEL, "solve", "--path", input=dominoes).splitlines()
        text = "\n".join(solved[:6] + partial_path(solved, 12))
        score = int(native(KORVEL, "check", input=text + "\n").split()[1])

        def play(browser):
            memo = browser.find_element(By.ID, "Memo1")
            memo.clear()
            memo.send_keys(text)
            return score
        self.check_broken_stores(play)


class PelvaneDaily(DailyPage):
    PAGE = "pelvane.html"

    def test_the_day_is_the_native_commands_and_the_box_keeps_to_its_letters(self):
        self.open_day("#daily=" + DAY)
        letters = native(PELVANE, "daily", "--date", DAY).strip()
        budget = [int(n) for n in letters.split(",")]
        self.assertEqual([int(n) for n in re.findall(r"\d+", self.text("DailyBudget"))], budget)
        solved = json.loads(native(PELVANE, "solve", "--json", "--letters", letters))
        self.assertEqual(self.wait_best(), solved["best"])
        self.assertEqual(self.element("DailyResult").text, "pelvane %s: 0 of %d" % (DAY, solved["best"]))
        # Typing more reds than the day holds: the last one is refused, with a note.
        box = self.element("Edit1")
        self.assertEqual(box.get_attribute("value"), "")
        box.send_keys("r" * (budget[0] + 1))
        self.assertEqual(box.get_attribute("value"), "r" * budget[0])
        self.assertIn("No R left", self.text("DailyRefused"))
        self.assertEqual(self.text("DailyLeft"), "R 0, Y %d, G %d, B %d" % tuple(budget[1:]))
        box.send_keys("y")
        self.assertEqual(self.text("DailyRefused"), "")
        # The day's best sequence, played: the score reaches the best, which is not kept as the
        # user's own.
        self.element("DailyReveal").click()
        self.assertEqual(self.element("Edit2").get_attribute("value"), str(solved["best"]))
        self.assertEqual(self.text("DailyScore"), str(solved["best"]))
        self.assertTrue(self.element("DailySolved").is_displayed())
        self.assertEqual(self.text("DailyKept"), "")
        # A sequence of the user's own, played with ">>", is scored and shared.
        box.clear()
        sequence = "RYGB" * 4
        box.send_keys(sequence)
        self.element("Button1").click()
        own = int(native(PELVANE, "play", sequence).splitlines()[-1].split()[-1])
        self.assertEqual(self.element("DailyResult").text, "pelvane %s: %d of %d" % (DAY, own, solved["best"]))
        self.assertEqual(self.text("DailyKept"), "(your best on this day: %d)" % own)
        link = self.element("DailyShare").get_attribute("href")
        self.open_day(link[link.index("#"):])
        self.assertEqual(self.element("Edit1").get_attribute("value"), sequence)
        self.assertEqual(self.text("DailyDate"), DAY)

    def test_a_link_that_names_no_day_opens_today_with_a_note(self):
        self.check_bad_days()

    def test_both_share_links_can_be_seen_and_clicked_on_a_desktop_and_a_phone(self):
        self.check_links_at_both_sizes([("", ["Share"]), ("#daily=" + DAY, ["DailyShare"])])
        # Clicked, the link to the sequence opens it.
        self.open_day("")
        self.element("Edit1").clear()
        self.element("Edit1").send_keys("RRGGBBYY")
        self.element("Share").click()
        self.assertEqual(urllib.parse.unquote(self.browser.current_url.split("#seq=")[1]), "RRGGBBYY")

    def test_a_missing_full_or_garbage_store_leaves_the_page_working(self):
        sequence = "RYGB" * 4
        score = int(native(PELVANE, "play", sequence).splitlines()[-1].split()[-1])

        def play(browser):
            browser.find_element(By.ID, "Edit1").send_keys(sequence)
            browser.find_element(By.ID, "Button1").click()
            return score
        self.check_broken_stores(play)


class OfflineDay(DailyPage):
    """A day's puzzle needs no server once the site has been visited: its generator is in the
    module."""

    PAGE = "pelvane.html"

    def test_a_day_opens_and_is_proven_offline(self):
        self.open_day("")
        self.browser.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0](true))")
        self.open_day("#daily=" + DAY)  # through the service worker, which keeps what it serves
        self.wait_best()
        self.server.shutdown()
        self.server.server_close()
        self.open_day("#daily=2027-01-03")
        self.assertEqual(self.text("DailyDate"), "2027-01-03")
        budget = [int(n) for n in native(PELVANE, "daily", "--date", "2027-01-03").strip().split(",")]
        self.assertEqual([int(n) for n in re.findall(r"\d+", self.text("DailyBudget"))], budget)
        self.assertGreater(self.wait_best(), 0)
        # A link to a sequence leaves the day's puzzle for free play.
        self.browser.execute_script("location.hash = '#seq=RYGB'")
        WebDriverWait(self.browser, 5).until(lambda b: not self.element("Daily").is_displayed())
        self.assertTrue(self.element("BestSequence").is_displayed())

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()  # the test has shut the server down


if __name__ == "__main__":
    test_pages.SITE, KORVEL, PELVANE = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
