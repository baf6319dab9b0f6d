"""The pages in headless Chromium, driven through Selenium as a user would: type, click, read.

Usage: python3 test_pages.py SITE-FOLDER. The site is served on 127.0.0.1 from this process.
"""

import sys
import time
import unittest
import urllib.parse

from browser_session import start_browser, start_server, wait_ready
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = "site"  # the folder served; the command line names it

EXAMPLE = [
    "1u 1u 1u 1u 1u 1u 2u", "1u 2u 3u 4u 5u 6u 2u", "2u 2u 2u 2u 3u 3u 3u",
    "3u 4u 5u 6u 3u 4u 5u", "3u 4u 4u 4u 5u 5u 6u", "6u 4u 5u 6u 5u 6u 6u",
    "0,6,0,0,13,16,21", "0,0,0,5,20,11,14", "0,0,7,12,15,4,17",
    "0,0,0,19,8,1,10", "0,0,0,0,3,18,0", "0,0,0,0,0,9,2",
]

# Six rows of dominoes on which the best path search works for most of a second.
HARD_LAYOUT = [
    "1h 4h 6h 4h 2u 1h 5h", "2u 6u 2u 5u 3u 4u 3u", "5u 3u 1u 5u 4u 4u 1u",
    "5h 6h 4h 5h 3u 1u 4u", "6h 6h 3u 2u 1u 6u 2u", "3h 3h 5u 2u 1u 2h 6h",
]


class PageTest(unittest.TestCase):
    """One server and one browser for a page's tests."""

    PAGE = ""

    @classmethod
    def setUpClass(cls):
        cls.server = start_server(SITE)
        cls.base = "http://127.0.0.1:%d/" % cls.server.server_address[1]
        cls.browser = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()

    def open(self, fragment=""):
        # A fresh document each time, even when only the fragment differs.
        self.browser.get("about:blank")
        self.browser.get(self.base + self.PAGE + fragment)
        self.wait_ready()

    def wait_ready(self):
        wait_ready(self.browser)

    def element(self, id):
        return self.browser.find_element(By.ID, id)

    def assert_no_console_error(self):
        self.browser.get_log("browser")  # what earlier tests left
        self.open()
        errors = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])


class KorvelPage(PageTest):
    PAGE = "korvel.html"

    def type_text(self, lines):
        memo = self.element("Memo1")
        memo.clear()
        memo.send_keys("\n".join(lines))

    def cell(self, grid, row, column):
        """The td of board row and column (1-based) of a grid."""
        return self.browser.find_element(
            By.CSS_SELECTOR, "#%s tbody tr:nth-child(%d) td:nth-of-type(%d)" % (grid, row, column))

    def test_the_example_scores_800_with_its_grids_and_outlines(self):
        self.open()
        self.assertEqual(self.element("Memo1").get_attribute("value").split("\n"), EXAMPLE)
        self.assertEqual(self.element("Edit1").get_attribute("value"), "0")
        self.element("Button1").click()
        self.assertEqual(self.element("Edit1").get_attribute("value"), "800")
        self.assertEqual(self.cell("StringGrid1", 2, 3).text, "3")
        self.assertEqual(self.cell("StringGrid2", 1, 7).text, "21")
        self.assertEqual(self.cell("StringGrid2", 1, 1).text, "")
        self.assertEqual(self.cell("StringGrid3", 1, 1).text, "4")
        # Upright dominoes: the top cell open below, the bottom one open above.
        top, bottom = self.cell("StringGrid1", 1, 1), self.cell("StringGrid1", 2, 1)
        self.assertEqual(top.value_of_css_property("border-bottom-color"), "rgba(0, 0, 0, 0)")
        self.assertEqual(top.value_of_css_property("border-top-color"), "rgba(0, 0, 0, 1)")
        self.assertEqual(bottom.value_of_css_property("border-top-color"), "rgba(0, 0, 0, 0)")
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "td.fault"), [])
        # Headers name the rows and columns.
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#StringGrid3 th[scope=col]")), 7)
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#StringGrid3 th[scope=row]")), 6)

    def test_a_fault_shows_a_red_cell_explained_on_hover_and_focus(self):
        self.open()
        lines = list(EXAMPLE)
        lines[6] = lines[6].replace("13,16", "16,13")
        self.type_text(lines)
        self.element("Button1").click()
        self.assertEqual(self.element("Edit1").get_attribute("value"), "0")
        faults = self.browser.find_elements(By.CSS_SELECTOR, "#StringGrid2 td.fault")
        self.assertEqual(len(faults), 1)
        self.assertEqual(faults[0], self.cell("StringGrid2", 1, 6))
        explanation = "row 1, column 6: 13 is not a knight's move from 12 at row 3, column 4"
        self.assertEqual(faults[0].get_attribute("title"), explanation)
        self.assertEqual(faults[0].value_of_css_property("background-color"), "rgba(255, 0, 0, 1)")
        # Reached with the keyboard (the grids come right after the page's header links), the
        # cell shows its explanation.
        link = self.browser.find_element(By.CSS_SELECTOR, "header nav a:last-of-type")
        self.browser.execute_script("arguments[0].focus()", link)
        link.send_keys(Keys.TAB)
        self.assertEqual(self.browser.switch_to.active_element, faults[0])
        shown = self.browser.execute_script(
            "return getComputedStyle(arguments[0], '::after').content", faults[0])
        self.assertEqual(shown, '"%s"' % explanation)
        # A corrected text clears the mark.
        self.type_text(EXAMPLE)
        self.element("Button1").click()
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "td.fault"), [])
        self.assertEqual(self.cell("StringGrid2", 1, 6).get_attribute("title"), "")

    def test_a_shared_link_restores_its_text(self):
        lines = ["1h 1h", "", "hello, world"]
        self.open()
        self.type_text(lines)
        link = self.element("Share").get_attribute("href")
        self.assertEqual(urllib.parse.unquote(link.split("#text=", 1)[1]), "\n".join(lines))
        self.browser.get("about:blank")
        self.browser.get(link)
        self.wait_ready()
        self.assertEqual(self.element("Memo1").get_attribute("value"), "\n".join(lines))
        self.assertEqual(self.element("BestPath").get_attribute("disabled"), "true")

    def test_the_page_loads_without_a_console_error(self):
        self.assert_no_console_error()

    def test_the_page_answers_calc_while_best_path_searches_a_hard_layout(self):
        # Dominoes whose best path takes the solver most of a second natively (3740, proven
        # by `korvel solve --path`), with a path of one cell: the 1 on a 6 scores 6.
        lines = HARD_LAYOUT + ["0,0,1,0,0,0,0"] + ["0,0,0,0,0,0,0"] * 5
        self.open("#text=" + urllib.parse.quote("\n".join(lines)))
        self.element("BestPath").click()
        busy = self.element("Busy")
        self.assertIn("working", busy.get_attribute("class"))
        self.element("Button1").click()
        self.assertEqual(self.element("Edit1").get_attribute("value"), "6")
        self.assertEqual(self.cell("StringGrid2", 1, 3).text, "1")
        # Calc answered while the search still ran: the busy line goes only with its answer.
        self.assertIn("working", busy.get_attribute("class"))
        self.assertTrue(self.element("Cancel").is_displayed())
        WebDriverWait(self.browser, 30).until(lambda b: "working" not in busy.get_attribute("class"))
        self.assertIn("score", busy.text)
        answer = self.element("Memo1").get_attribute("value").split("\n")
        self.assertEqual(answer[:6], HARD_LAYOUT)
        self.element("Button1").click()
        claimed = int(busy.text.split("score ")[1].split(",")[0])
        self.assertEqual(int(self.element("Edit1").get_attribute("value")), claimed)
        # Within the page's three seconds a loaded machine may stop short of the proof.
        if "proven optimal" in busy.text:
            self.assertEqual(claimed, 3740)
        else:
            self.assertIn("not proven", busy.text)
            self.assertGreater(claimed, 6)

    def test_cancel_ends_the_search_and_keeps_the_text(self):
        self.open()
        # Both clicks in one task of the page, so the worker cannot answer in between (the
        # best complete solution takes it a fraction of a second).
        self.browser.execute_script(
            "document.getElementById('BestSolution').click();"
            "document.getElementById('Cancel').click();")
        time.sleep(2)  # long enough for an answer that was not stopped to arrive
        busy = self.element("Busy")
        self.assertNotIn("working", busy.get_attribute("class"))
        self.assertEqual(busy.text, "Search cancelled.")
        self.assertFalse(self.element("Cancel").is_displayed())
        self.assertEqual(self.element("Memo1").get_attribute("value").split("\n"), EXAMPLE)
        self.assertIsNone(self.element("BestSolution").get_attribute("disabled"))


class PelvanePage(PageTest):
    PAGE = "pelvane.html"
    START = "RGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBY"
    # What `pelvane play --json` gives for START (the node tests hold the module to it).
    START_BOARD = "YRBGYGBYRYGRBGBRYGYGBYRBRYGYGRBGBRBR"

    def board(self):
        image = self.element("Image1")
        return image.get_attribute("data-cells"), image.get_attribute("data-counted")

    def test_the_start_sequence_is_selected_and_plays_to_its_score(self):
        self.open()
        box = self.element("Edit1")
        self.assertEqual(box.get_attribute("value"), self.START)
        self.assertEqual(self.browser.switch_to.active_element, box)
        self.assertEqual(self.browser.execute_script(
            "return [arguments[0].selectionStart, arguments[0].selectionEnd]", box), [0, 36])
        self.assertEqual(self.board(), ("." * 36, ""))
        self.element("Button1").click()
        self.assertEqual(self.element("Edit2").get_attribute("value"), "5")
        self.assertEqual(self.board(), (self.START_BOARD, "3,6,8,20,22"))
        # Each cell's triangle shows its colour in the program's palette, the counted cells
        # carry their dots; the text alternative gives rows and score.
        palette = {"rgb(255, 255, 255)": ".", "rgb(255, 0, 0)": "R", "rgb(255, 255, 0)": "Y",
                   "rgb(0, 128, 0)": "G", "rgb(0, 255, 255)": "B"}
        triangles = self.browser.find_elements(By.CSS_SELECTOR, "#Image1 polygon")
        self.assertEqual("".join(palette[t.value_of_css_property("fill")] for t in triangles),
                         self.START_BOARD)
        dots = self.browser.find_elements(By.CSS_SELECTOR, "#Image1 g.dot")
        shown = [i + 1 for i, dot in enumerate(dots) if dot.value_of_css_property("display") != "none"]
        self.assertEqual(shown, [3, 6, 8, 20, 22])
        alternative = self.element("BoardText").get_attribute("textContent")
        self.assertIn("Row 2: red, blue, green.", alternative)
        self.assertIn("5 cells count: row 2 cell 2,", alternative)
        self.assertIn("Score 5", alternative)
        self.assertIn(self.element("BoardText").get_attribute("id"),
                      self.element("Image1").get_attribute("aria-labelledby"))
        # Clear empties the board and the score.
        self.element("Button3").click()
        self.assertEqual(self.board(), ("." * 36, ""))
        self.assertEqual(self.element("Edit2").get_attribute("value"), "0")

    def test_step_moves_one_piece_and_typing_empties_the_board(self):
        # Every click of a whole sequence is held against the native command under node; here
        # the page shows the moves.
        self.open()
        self.element("Button2").click()
        self.assertEqual(self.board(), ("R" + "." * 35, ""))  # the first letter enters at cell 1
        self.element("Button2").click()
        cells, _ = self.board()
        self.assertEqual(cells[0], ".")  # and falls on
        self.assertEqual(cells.count("R"), 1)
        self.assertEqual(self.element("Edit2").get_attribute("value"), "0")
        self.element("Edit1").send_keys("R")
        self.assertEqual(self.board(), ("." * 36, ""))

    def test_best_sequence_gives_21_from_a_worker_while_the_page_answers_clicks(self):
        self.open()
        # The click of ">" comes in the same task of the page as the start of the search, so it
        # is answered while the worker's answer is still outstanding, however fast the search
        # (a few milliseconds). Answering during a long search: the korvel page's test.
        busy_then, cells_then = self.browser.execute_script(
            "document.getElementById('BestSequence').click();"
            "document.getElementById('Button2').click();"
            "return [document.getElementById('Busy').className,"
            "        document.getElementById('Image1').dataset.cells];")
        self.assertIn("working", busy_then)
        self.assertEqual(cells_then, "R" + "." * 35)
        busy = self.element("Busy")
        WebDriverWait(self.browser, 30).until(lambda b: "working" not in busy.get_attribute("class"))
        self.assertIn("Best sequence: 21, proven", busy.text)
        # The answer replaced the sequence, which empties the board as typing does.
        self.assertNotEqual(self.element("Edit1").get_attribute("value"), self.START)
        self.assertEqual(self.board(), ("." * 36, ""))
        self.element("Button1").click()
        self.assertEqual(self.element("Edit2").get_attribute("value"), "21")

    def test_a_shared_link_restores_its_sequence(self):
        self.open()
        box = self.element("Edit1")
        box.clear()
        box.send_keys("rr gg bb")
        link = self.element("Share").get_attribute("href")
        self.browser.get("about:blank")
        self.browser.get(link)
        self.wait_ready()
        self.assertEqual(self.element("Edit1").get_attribute("value"), "rr gg bb")

    def test_the_page_loads_without_a_console_error(self):
        self.assert_no_console_error()


class OfflineSite(PageTest):
    """After a first visit, the site answers with its server gone."""

    def test_a_page_visited_once_works_offline_and_the_site_is_installable(self):
        self.PAGE = "korvel.html"
        self.open()
        self.browser.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0](true))")
        # The first load ran before the worker took over: load once more through it.
        self.open()
        self.assertTrue(self.browser.execute_script("return !!navigator.serviceWorker.controller"))
        manifest = self.browser.execute_async_script(
            "fetch(document.querySelector('link[rel=manifest]').href)"
            ".then(r => r.json()).then(arguments[0])")
        self.assertEqual(manifest["start_url"], "index.html")
        self.assertTrue(all(icon["src"].endswith(".svg") for icon in manifest["icons"]))
        self.server.shutdown()
        self.server.server_close()
        self.browser.refresh()
        self.wait_ready()
        self.element("Button1").click()
        self.assertEqual(self.element("Edit1").get_attribute("value"), "800")
        # The solver's worker loads offline too.
        self.element("BestSolution").click()
        busy = self.element("Busy")
        WebDriverWait(self.browser, 30).until(lambda b: "working" not in busy.get_attribute("class"))
        self.assertIn("score 4018", busy.text)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()  # the test has shut the server down


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SITE = sys.argv.pop(1)
    unittest.main()
