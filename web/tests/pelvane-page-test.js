// The triangle puzzle's page in a real browser, as a user meets it: type, click, read.
// Usage: node pelvane-page-test.js SITE-FOLDER chromium|firefox
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {pageSuite} = require("./page-session.js");

const START = "RGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBY";
// What `pelvane play --json` gives for START (the node tests hold the module to it).
const START_BOARD = "YRBGYGBYRYGRBGBRYGYGBYRBRYGYGRBGBRBR";
const EMPTY_BOARD = ".".repeat(36);

pageSuite("pelvane.html", (page) => {
  const board = () => page.evaluate(() => [Image1.dataset.cells, Image1.dataset.counted]);

  test("the start sequence is selected and plays to its score", async () => {
    await page.open();
    assert.equal(await page.value("Edit1"), START);
    assert.equal(await page.focused(), "Edit1");
    assert.deepEqual(
        await page.evaluate(() => [Edit1.selectionStart, Edit1.selectionEnd]), [0, 36]);
    assert.deepEqual(await board(), [EMPTY_BOARD, ""]);
    await page.click("Button1");
    assert.equal(await page.value("Edit2"), "5");
    assert.deepEqual(await board(), [START_BOARD, "3,6,8,20,22"]);
    // Each cell's triangle shows its colour in the program's palette, the counted cells carry
    // their dots; the text alternative gives rows and score.
    const palette = {
      "rgb(255, 255, 255)": ".",
      "rgb(255, 0, 0)": "R",
      "rgb(255, 255, 0)": "Y",
      "rgb(0, 128, 0)": "G",
      "rgb(0, 255, 255)": "B",
    };
    const fills = await page.evaluate(
        () => Array.from(
            document.querySelectorAll("#Image1 polygon"), (t) => getComputedStyle(t).fill));
    assert.equal(fills.map((fill) => palette[fill]).join(""), START_BOARD);
    const shown = await page.evaluate(
        () => Array.from(document.querySelectorAll("#Image1 g.dot"), (dot, i) => [dot, i + 1])
                  .filter(([dot]) => getComputedStyle(dot).display !== "none")
                  .map(([, cell]) => cell));
    assert.deepEqual(shown, [3, 6, 8, 20, 22]);
    const alternative = await page.evaluate(() => BoardText.textContent);
    assert.ok(alternative.includes("Row 2: red, blue, green."), alternative);
    assert.ok(alternative.includes("5 cells count: row 2 cell 2,"), alternative);
    assert.match(alternative, /Score 5/);
    assert.ok((await page.attribute("Image1", "aria-labelledby")).split(" ").includes("BoardText"));
    // Clear empties the board and the score.
    await page.click("Button3");
    assert.deepEqual(await board(), [EMPTY_BOARD, ""]);
    assert.equal(await page.value("Edit2"), "0");
  });

  test("step moves one piece and typing empties the board", async () => {
    // Every click of a whole sequence is held against the native command under node; here the
    // page shows the moves.
    await page.open();
    await page.click("Button2");
    assert.deepEqual(await board(), [
      "R" +
          ".".repeat(35),
      ""
    ]);  // the first letter enters at 1
    await page.click("Button2");
    const [cells] = await board();
    assert.equal(cells[0], ".");  // and falls on
    assert.equal(cells.split("R").length - 1, 1);
    assert.equal(await page.value("Edit2"), "0");
    await (await page.element("Edit1")).focus();
    await page.page.keyboard.press("End");
    await page.page.keyboard.type("R");
    assert.deepEqual(await board(), [EMPTY_BOARD, ""]);
  });

  test("Best sequence gives 21 from a worker while the page answers clicks", async () => {
    await page.open();
    // The click of ">" comes in the same task of the page as the start of the search, so it is
    // answered while the worker's answer is still outstanding, however fast the search (a few
    // milliseconds). Answering during a long search: the korvel page's test.
    const [busyThen, cellsThen] = await page.evaluate(() => {
      BestSequence.click();
      Button2.click();
      return [Busy.className, Image1.dataset.cells];
    });
    assert.match(busyThen, /working/);
    assert.equal(
        cellsThen,
        "R" +
            ".".repeat(35));
    await page.until(() => !Busy.classList.contains("working"));
    assert.match(await page.text("Busy"), /Best sequence: 21, proven/);
    // The answer replaced the sequence, which empties the board as typing does.
    assert.notEqual(await page.value("Edit1"), START);
    assert.deepEqual(await board(), [EMPTY_BOARD, ""]);
    await page.click("Button1");
    assert.equal(await page.value("Edit2"), "21");
  });

  test("a shared link restores its sequence", async () => {
    await page.open();
    await page.retype("Edit1", "rr gg bb");
    const link = await page.evaluate(() => Share.href);
    await page.open(link.slice(link.indexOf("#")));
    assert.equal(await page.value("Edit1"), "rr gg bb");
  });

  test("the page loads without a console error", async () => {
    page.takeErrors();
    await page.open();
    assert.deepEqual(page.takeErrors(), []);
  });
});
