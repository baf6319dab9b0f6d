// The domino checker's page in a real browser, as a user meets it: type, click, read.
// Usage: node korvel-page-test.js SITE-FOLDER chromium|firefox
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {pageSuite, native} = require("./page-session.js");
const {EXAMPLE} = require("./korvel-texts.js");

// Six rows of dominoes on which the best path search works for most of a second.
const HARD_LAYOUT = [
  "1h 4h 6h 4h 2u 1h 5h",
  "2u 6u 2u 5u 3u 4u 3u",
  "5u 3u 1u 5u 4u 4u 1u",
  "5h 6h 4h 5h 3u 1u 4u",
  "6h 6h 3u 2u 1u 6u 2u",
  "3h 3h 5u 2u 1u 2h 6h",
];

// The td of board row and column (1-based) of a grid.
function cell(grid, row, column) {
  return `#${grid} tbody tr:nth-child(${row}) td:nth-of-type(${column})`;
}

pageSuite("korvel.html", (page) => {
  const memoLines = async () => (await page.value("Memo1")).split("\n");
  const busyWorking = () => page.evaluate(() => Busy.classList.contains("working"));
  const waitSearchDone = () => page.until(() => !Busy.classList.contains("working"));

  test("the example scores 800 with its grids and outlines", async () => {
    await page.open();
    assert.deepEqual(await memoLines(), EXAMPLE);
    assert.equal(await page.value("Edit1"), "0");
    await page.click("Button1");
    assert.equal(await page.value("Edit1"), "800");
    assert.equal(await page.text(cell("StringGrid1", 2, 3)), "3");
    assert.equal(await page.text(cell("StringGrid2", 1, 7)), "21");
    assert.equal(await page.text(cell("StringGrid2", 1, 1)), "");
    assert.equal(await page.text(cell("StringGrid3", 1, 1)), "4");
    // Upright dominoes: the top cell open below, the bottom one open above.
    const [top, bottom] = [cell("StringGrid1", 1, 1), cell("StringGrid1", 2, 1)];
    assert.equal(await page.style(top, "borderBottomColor"), "rgba(0, 0, 0, 0)");
    assert.equal(await page.style(top, "borderTopColor"), "rgb(0, 0, 0)");
    assert.equal(await page.style(bottom, "borderTopColor"), "rgba(0, 0, 0, 0)");
    assert.equal(await page.evaluate(() => document.querySelectorAll("td.fault").length), 0);
    // Headers name the rows and columns.
    const headers = await page.evaluate(
        () =>
            [document.querySelectorAll("#StringGrid3 th[scope=col]").length,
             document.querySelectorAll("#StringGrid3 th[scope=row]").length,
    ]);
    assert.deepEqual(headers, [7, 6]);
  });

  test("a fault shows a red cell explained on hover and focus", async () => {
    await page.open();
    const lines = [...EXAMPLE];
    lines[6] = lines[6].replace("13,16", "16,13");
    await page.retype("Memo1", lines.join("\n"));
    await page.click("Button1");
    assert.equal(await page.value("Edit1"), "0");
    const faults = await page.evaluate(
        () => Array.from(
            document.querySelectorAll("#StringGrid2 td.fault"),
            (td) => [td.parentElement.rowIndex, td.cellIndex]));
    assert.deepEqual(faults, [[1, 6]]);  // the header row and column come first
    const red = cell("StringGrid2", 1, 6);
    const explanation = "row 1, column 6: 13 is not a knight's move from 12 at row 3, column 4";
    assert.equal(await page.attribute(red, "title"), explanation);
    assert.equal(await page.style(red, "backgroundColor"), "rgb(255, 0, 0)");
    // Reached with the keyboard (Tab from the page's header links comes to the Dominoes grid's
    // cursor, then the Jump grid's; the arrows move it), the cell shows its explanation.
    await (await page.element("header nav a:last-of-type")).focus();
    await page.press("Tab");
    assert.equal(await page.focused(), "StringGrid1-1-1");
    await page.press("Tab");
    assert.equal(await page.focused(), "StringGrid2-1-1");
    for (let i = 0; i < 5; ++i) await page.press("ArrowRight");
    assert.equal(await page.focused(), "StringGrid2-1-6");
    assert.match(await page.attribute(red, "aria-label"), /13 is not a knight's move/);
    // Chromium gives the content as the text it shows, Firefox as the attribute it shows.
    assert.ok(
        [`"${explanation}"`, "attr(title)"].includes(await page.style(red, "content", "::after")));
    // A corrected text clears the mark.
    await page.retype("Memo1", EXAMPLE.join("\n"));
    await page.click("Button1");
    assert.equal(await page.evaluate(() => document.querySelectorAll("td.fault").length), 0);
    assert.equal(await page.attribute(red, "title"), null);
  });

  test(
      "a path laid by clicks, with its text, next cells, take-back, cut, Undo and Redo",
      async () => {
        const empty = [...EXAMPLE.slice(0, 6), ...Array(6).fill("0,0,0,0,0,0,0")];
        await page.open("#text=" + encodeURIComponent(empty.join("\n")));
        const nextCells = () => page.evaluate(
            () => Array.from(document.querySelectorAll("#StringGrid2 td.next"), (td) => td.id));
        const pathLines = async () => (await memoLines()).slice(6, 12);
        assert.equal((await nextCells()).length, 42);  // an empty path starts anywhere
        await page.click(cell("StringGrid2", 3, 4));
        assert.deepEqual(await pathLines(), [
          "0,0,0,0,0,0,0",
          "0,0,0,0,0,0,0",
          "0,0,0,1,0,0,0",
          "0,0,0,0,0,0,0",
          "0,0,0,0,0,0,0",
          "0,0,0,0,0,0,0",
        ]);
        assert.deepEqual(await nextCells(), [
          "StringGrid2-1-3",
          "StringGrid2-1-5",
          "StringGrid2-2-2",
          "StringGrid2-2-6",
          "StringGrid2-4-2",
          "StringGrid2-4-6",
          "StringGrid2-5-3",
          "StringGrid2-5-5",
        ]);
        // A next cell looks it.
        assert.notEqual(
            await page.style(cell("StringGrid2", 1, 3), "backgroundColor"),
            await page.style(cell("StringGrid2", 1, 4), "backgroundColor"));
        await page.click(cell("StringGrid2", 1, 5));
        const before = await memoLines();
        await page.click(cell("StringGrid2", 2, 2));  // no knight's move from 2: nothing
        assert.deepEqual(await memoLines(), before);
        await page.click(cell("StringGrid2", 3, 6));
        assert.equal((await pathLines())[2], "0,0,0,1,0,3,0");
        assert.equal((await pathLines())[0], "0,0,0,0,2,0,0");
        // The grids and the score follow at once, as Calc and the command line give them.
        const text = (await memoLines()).join("\n");
        assert.equal(
            `score ${await page.value("Edit1")}\n`, native("korvel", ["check"], text + "\n"));
        assert.equal(await page.text(cell("StringGrid2", 3, 6)), "3");
        assert.equal(await page.text(cell("StringGrid3", 1, 3)), "3");
        await page.click("Button1");
        assert.equal(
            `score ${await page.value("Edit1")}\n`, native("korvel", ["check"], text + "\n"));
        // The highest number is taken back; an earlier cell cuts the path after it.
        await page.click(cell("StringGrid2", 3, 6));
        assert.equal((await pathLines())[2], "0,0,0,1,0,0,0");
        await page.click(cell("StringGrid2", 3, 4));
        assert.equal((await pathLines()).join("/").replace(/[0,/]/g, ""), "1");
        // Undo and Redo, by button and by key, step through every click.
        await page.click("Undo");
        assert.equal((await pathLines())[0], "0,0,0,0,2,0,0");
        await page.press("Escape");
        await page.page.keyboard.down("Control");
        await page.press("z");
        await page.page.keyboard.up("Control");
        assert.equal((await pathLines())[2], "0,0,0,1,0,3,0");
        assert.equal(await page.text(cell("StringGrid2", 3, 6)), "3");
        await page.click("Redo");
        assert.equal((await pathLines())[2], "0,0,0,1,0,0,0");
        await page.page.keyboard.down("Control");
        await page.page.keyboard.down("Shift");
        await page.press("Z");
        await page.page.keyboard.up("Shift");
        await page.page.keyboard.up("Control");
        assert.equal((await pathLines()).join("/").replace(/[0,/]/g, ""), "1");
      });

  test("the keyboard lays the path and says where the cursor is", async () => {
    const empty = [...EXAMPLE.slice(0, 6), ...Array(6).fill("0,0,0,0,0,0,0")];
    await page.open("#text=" + encodeURIComponent(empty.join("\n")));
    await (await page.element("header nav a:last-of-type")).focus();
    await page.press("Tab");
    await page.press("Tab");
    assert.equal(await page.focused(), "StringGrid2-1-1");
    await page.press("Enter");  // 1 at row 1, column 1
    await page.press("ArrowDown");
    await page.press("ArrowDown");
    await page.press("ArrowRight");
    assert.equal(await page.focused(), "StringGrid2-3-2");
    assert.match(
        await page.attribute("StringGrid2-3-2", "aria-label"),
        /^Row 3, column 2, empty, may come next; 2 moves open/);
    await page.press(" ");
    assert.equal(await page.text(cell("StringGrid2", 3, 2)), "2");
    assert.match(await page.attribute("StringGrid2-3-2", "aria-label"), /number 2; \d+ moves open/);
  });

  test(
      "a click on a typed path with faults says first what it drops, and Undo brings it back",
      async () => {
        const lines = [...EXAMPLE];
        lines[6] = lines[6].replace("13,16", "16,13");  // 13 is no knight's move from 12
        await page.open("#text=" + encodeURIComponent(lines.join("\n")));
        assert.match(await page.text("PathNote"), /moves to 12: a click drops its 9 other numbers/);
        await page.click(cell("StringGrid2", 3, 4));  // 12, the highest of the path: taken back
        assert.equal((await memoLines())[6], "0,6,0,0,0,0,0");
        assert.equal(await page.text("PathNote"), "");
        await page.click("Undo");
        assert.deepEqual(await memoLines(), lines);
      });

  test(
      "a domino laid by hand: chosen, its pips picked, turned, removed, Undo and Redo",
      async () => {
        await page.open();
        const picked = () => page.evaluate(
            () => Array.from(document.querySelectorAll("#StringGrid1 td.chosen"), (td) => td.id));
        const pairButton = (pips) => `#PickerPairs button:nth-child(${pips})`;
        assert.equal(await page.visible("DominoPicker"), false);
        // A click on a domino chooses it whole; the picker marks the 21 pairs on the board and
        // presses the domino's own.
        await page.click(cell("StringGrid1", 2, 1));
        assert.deepEqual(await picked(), ["StringGrid1-1-1", "StringGrid1-2-1"]);
        assert.equal(await page.visible("DominoPicker"), true);
        assert.match(await page.text("PickerTitle"), /^Domino 1-1 at row 1, column 1 and row 2/);
        const marks = await page.evaluate(
            () => Array.from(
                document.querySelectorAll("#PickerPairs button"),
                (b) =>
                    [b.textContent, b.classList.contains("on-board"),
                     b.getAttribute("aria-pressed")]));
        assert.equal(marks.length, 21);
        assert.deepEqual(marks[0], ["1-1", true, "true"]);
        assert.deepEqual(marks[20], ["6-6", true, "false"]);
        assert.equal(
            await page.attribute(pairButton(2), "aria-label"), "Pips 1 and 2, on the board");
        assert.equal(await page.evaluate(() => DominoTurn.disabled), true);  // 1-1 reads the same
        // Removed: lines 1 and 2 show the open cells, and Calc stops at the first of them.
        await page.click("DominoRemove");
        assert.deepEqual(
            (await memoLines()).slice(0, 2), ["-u 1u 1u 1u 1u 1u 2u", "-u 2u 3u 4u 5u 6u 2u"]);
        assert.equal(await page.visible("DominoPicker"), false);
        assert.equal(await page.text(cell("StringGrid1", 1, 1)), "");
        assert.match(
            await page.attribute(cell("StringGrid1", 1, 1), "title"),
            /row 1, column 1: `-u` is not a pip 1 to 6 with H or U/);
        assert.equal(await page.value("Edit1"), "0");
        // Two open neighbours, then a new pair; across (1,1) and (1,2) the 1-2 leaves the board.
        await page.click(cell("StringGrid1", 1, 1));
        assert.deepEqual(await picked(), ["StringGrid1-1-1"]);
        assert.equal(await page.visible("DominoPicker"), false);
        await page.click(cell("StringGrid1", 1, 1));  // and let go
        assert.deepEqual(await picked(), []);
        await page.click(cell("StringGrid1", 2, 1));
        await page.click(cell("StringGrid1", 2, 2));  // a half of the 1-2
        assert.deepEqual(await picked(), ["StringGrid1-2-1", "StringGrid1-2-2"]);
        assert.match(await page.text("PickerTitle"), /^New domino at row 2, column 1/);
        await page.click(pairButton(2));  // 1-2: the left half 1
        assert.deepEqual(
            (await memoLines()).slice(0, 2), ["-u -u 1u 1u 1u 1u 2u", "1h 2h 3u 4u 5u 6u 2u"]);
        assert.equal(await page.text(cell("StringGrid1", 2, 2)), "");  // read after (1,1) stops
        await page.click("DominoTurn");
        assert.equal((await memoLines())[1], "2h 1h 3u 4u 5u 6u 2u");
        assert.equal(await page.attribute(pairButton(2), "aria-pressed"), "true");
        // The whole board again: the 1-1 and 1-2 upright in rows 1 and 2.
        await page.click(cell("StringGrid1", 1, 1));
        await page.click(cell("StringGrid1", 2, 1));
        await page.click(pairButton(1));
        await page.click(cell("StringGrid1", 1, 2));
        await page.click(cell("StringGrid1", 2, 2));
        await page.click(pairButton(2));
        assert.deepEqual(await memoLines(), EXAMPLE);
        await page.click("Button1");
        assert.equal(await page.value("Edit1"), "800");
        assert.equal(await page.text(cell("StringGrid1", 2, 2)), "2");
        // Each pick, turn and removal is one step.
        await page.click("Undo");
        await page.click("Undo");
        assert.deepEqual(
            (await memoLines()).slice(0, 2), ["-u -u 1u 1u 1u 1u 2u", "2h 1h 3u 4u 5u 6u 2u"]);
        assert.equal(await page.value("Edit1"), "0");
        await page.click("Undo");
        assert.equal((await memoLines())[1], "1h 2h 3u 4u 5u 6u 2u");
        await page.click("Redo");
        assert.equal((await memoLines())[1], "2h 1h 3u 4u 5u 6u 2u");
        await page.click("DominoDone");
        assert.equal(await page.visible("DominoPicker"), false);
        // A whole board turned by hand scores as the command line scores it.
        await page.click("Redo");
        await page.click("Redo");
        await page.click(cell("StringGrid1", 3, 2));  // the 2-4 of column 2
        await page.click("DominoTurn");
        assert.deepEqual(
            (await memoLines()).slice(2, 4), ["2u 4u 2u 2u 3u 3u 3u", "3u 2u 5u 6u 3u 4u 5u"]);
        const text = (await memoLines()).join("\n");
        assert.equal(
            `score ${await page.value("Edit1")}\n`, native("korvel", ["check"], text + "\n"));
      });

  test("the keyboard chooses a domino and the picker is labelled", async () => {
    await page.open();
    await (await page.element("header nav a:last-of-type")).focus();
    await page.press("Tab");
    assert.equal(await page.focused(), "StringGrid1-1-1");
    await page.press("ArrowRight");
    await page.press("Enter");
    assert.equal(await page.focused(), "StringGrid1-1-2");
    assert.equal(await page.visible("DominoPicker"), true);
    assert.equal(
        await page.attribute("StringGrid1-1-2", "aria-label"),
        "Row 1, column 2, domino 1-2, chosen");
    assert.match(await page.text("DominoSaid"), /^Domino 1-2 at row 1, column 2 and row 2/);
    await page.press("Tab");  // into the picker
    assert.equal(
        await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
        "Pips 1 and 1, on the board");
    await page.press("Escape");
    assert.equal(await page.visible("DominoPicker"), false);
    assert.equal(await page.focused(), "StringGrid1-1-2");
  });

  test("typing is undone a run at a time, and the page follows the text at once", async () => {
    await page.open();
    const memo = await page.element("Memo1");
    await memo.focus();
    // The caret at the end of line 7, whose last number is the path's last, 21.
    await page.evaluate(() => {
      const end = Memo1.value.split("\n").slice(0, 7).join("\n").length;
      Memo1.setSelectionRange(end, end);
    });
    await page.press("Backspace");
    await page.press("Backspace");
    await page.type("0");  // a run of typing, one step: the path ends at 20
    assert.equal((await memoLines())[6], "0,6,0,0,13,16,0");
    assert.equal(await page.text(cell("StringGrid2", 1, 6)), "16");  // the grids follow
    assert.equal(await page.text(cell("StringGrid2", 1, 7)), "");
    await page.click(cell("StringGrid2", 1, 7));  // 21 comes again, by click
    assert.equal((await memoLines())[6], "0,6,0,0,13,16,21");
    // The text box's own undo, after a value the page set, takes back that change too.
    await (await page.element("Memo1")).focus();
    await page.page.keyboard.down("Control");
    await page.press("z");
    await page.page.keyboard.up("Control");
    assert.equal((await memoLines())[6], "0,6,0,0,13,16,0");
    await page.click("Undo");  // the whole run of typing
    assert.deepEqual(await memoLines(), EXAMPLE);
    assert.equal(await page.evaluate(() => Undo.disabled), true);
    await page.click("Redo");
    assert.equal((await memoLines())[6], "0,6,0,0,13,16,0");
  });

  test("on a phone the two board grids and the score fit one screen, a finger wide", async () => {
    await page.setViewport(390, 844);
    try {
      await page.open();
      const boxes = await page.evaluate(
          () => ["StringGrid1", "StringGrid2", "Edit1", "Button1", "Undo", "Redo"].map((id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return {id, top: r.top, bottom: r.bottom, right: r.right, height: r.height};
          }));
      for (const box of boxes) {
        assert.ok(box.top >= 0 && box.bottom <= 844 && box.right <= 390, JSON.stringify(box));
      }
      for (const box of boxes.slice(3)) assert.ok(box.height >= 40, JSON.stringify(box));
      const cellSize = await page.evaluate(() => {
        const r = document.getElementById("StringGrid2-3-3").getBoundingClientRect();
        return Math.min(r.width, r.height);
      });
      assert.ok(cellSize >= 40, String(cellSize));
      // The pips' picker opens over the foot of the screen, the Dominoes grid still in view.
      await page.click(cell("StringGrid1", 1, 1));
      const [grid, sheet, smallest] = await page.evaluate(
          () =>
              [StringGrid1.getBoundingClientRect().toJSON(),
               DominoPicker.getBoundingClientRect().toJSON(),
               Math.min(...Array.from(
                   DominoPicker.querySelectorAll("button"),
                   (b) => Math.min(
                       b.getBoundingClientRect().width, b.getBoundingClientRect().height))),
      ]);
      assert.ok(grid.top >= 0 && grid.bottom <= sheet.top, JSON.stringify([grid, sheet]));
      // Firefox places the foot of a fixed box a fraction past the screen's.
      assert.ok(sheet.bottom <= 844.5 && sheet.right <= 390, JSON.stringify(sheet));
      assert.ok(smallest >= 40, String(smallest));
      // Nothing reaches past the screen's width (Firefox takes a scroll bar's width off it).
      const [scrolled, seen] = await page.evaluate(
          () => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.equal(scrolled, seen);
    } finally {
      await page.setViewport(1024, 800);
    }
  });

  test(
      "nothing moves when a solver's line appears, and it says when the text changed", async () => {
        await page.open();
        const where = () =>
            page.evaluate(() => ["StringGrid3", "Button1", "Edit1", "Share"].map((id) => {
              const r = document.getElementById(id).getBoundingClientRect();
              return [id, r.left, r.top];
            }));
        const before = await where();
        await page.click("BestSolution");
        await waitSearchDone();
        assert.deepEqual(await where(), before);
        assert.match(await page.text("Busy"), /score 4018/);
        assert.equal(await page.value("Edit1"), "4018");  // the answer is on the page at once
        assert.doesNotMatch(await page.text("Busy"), /changed/);
        await page.click(cell("StringGrid2", 1, 1));  // a cut, or a take-back: the text changes
        assert.match(await page.text("Busy"), /score 4018/);
        assert.equal(
            await page.style("Busy", "content", "::after"), '" The text has changed since."');
        await page.click("Undo");  // the answer again
        assert.equal(await page.style("Busy", "content", "::after"), "none");
      });

  test("a shared link restores its text", async () => {
    const lines = ["1h 1h", "", "hello, world"];
    await page.open();
    await page.retype("Memo1", lines.join("\n"));
    const link = await page.evaluate(() => Share.href);
    assert.equal(decodeURIComponent(link.split("#text=")[1]), lines.join("\n"));
    await page.open(link.slice(link.indexOf("#")));
    assert.equal(await page.value("Memo1"), lines.join("\n"));
    assert.equal(await page.evaluate(() => BestPath.disabled), true);
  });

  test("the page loads without a console error", async () => {
    page.takeErrors();
    await page.open();
    assert.deepEqual(page.takeErrors(), []);
  });

  test("the page answers Calc while Best path searches a hard layout", async () => {
    // Dominoes whose best path takes the solver most of a second natively (3740, proven by
    // `korvel solve --path`), with a path of one cell: the 1 on a 6 scores 6.
    const lines = [...HARD_LAYOUT, "0,0,1,0,0,0,0", ...Array(5).fill("0,0,0,0,0,0,0")];
    await page.open("#text=" + encodeURIComponent(lines.join("\n")));
    await page.click("BestPath");
    assert.equal(await busyWorking(), true);
    await page.click("Button1");
    assert.equal(await page.value("Edit1"), "6");
    assert.equal(await page.text(cell("StringGrid2", 1, 3)), "1");
    // Calc answered while the search still ran: the busy line goes only with its answer.
    assert.equal(await busyWorking(), true);
    assert.equal(await page.visible("Cancel"), true);
    await waitSearchDone();
    const said = await page.text("Busy");
    assert.match(said, /score/);
    assert.deepEqual((await memoLines()).slice(0, 6), HARD_LAYOUT);
    await page.click("Button1");
    const claimed = Number(said.split("score ")[1].split(",")[0]);
    assert.equal(Number(await page.value("Edit1")), claimed);
    // Within the page's three seconds a loaded machine may stop short of the proof.
    if (said.includes("proven optimal")) {
      assert.equal(claimed, 3740);
    } else {
      assert.match(said, /not proven/);
      assert.ok(claimed > 6);
    }
  });

  test("Cancel ends the search and keeps the text", async () => {
    await page.open();
    // Both clicks in one task of the page, so the worker cannot answer in between (the best
    // complete solution takes it a fraction of a second).
    await page.evaluate(() => {
      BestSolution.click();
      Cancel.click();
    });
    await new Promise((resolve) => setTimeout(resolve, 2000));  // an unstopped answer's time
    assert.equal(await busyWorking(), false);
    assert.equal(await page.text("Busy"), "Search cancelled.");
    assert.equal(await page.visible("Cancel"), false);
    assert.deepEqual(await memoLines(), EXAMPLE);
    assert.equal(await page.evaluate(() => BestSolution.disabled), false);
  });

  test("a page visited once works offline and the site is installable", async () => {
    await page.open();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The first load ran before the worker took over: load once more through it.
    await page.open();
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
    const manifest = await page.evaluate(
        () => fetch(document.querySelector("link[rel=manifest]").href).then((r) => r.json()));
    assert.equal(manifest.start_url, "index.html");
    assert.ok(manifest.icons.every((icon) => icon.src.endsWith(".svg")));
    await new Promise((resolve) => {
      page.server.close(resolve);
      page.server.closeAllConnections();
    });
    // Chromium fetches the page's icon past the service worker, so offline it fails: that one
    // load may fail, nothing else.
    page.allowErrors(/Failed to load resource.*korvel\.svg/);
    await page.open();
    await page.click("Button1");
    assert.equal(await page.value("Edit1"), "800");
    // The solver's worker loads offline too.
    await page.click("BestSolution");
    await waitSearchDone();
    assert.match(await page.text("Busy"), /score 4018/);
  });
});
