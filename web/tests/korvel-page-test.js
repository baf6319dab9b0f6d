// The domino checker's page in a real browser, as a user meets it: type, click, read.
// Usage: node korvel-page-test.js SITE-FOLDER chromium|firefox
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {pageSuite} = require("./page-session.js");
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
    // Reached with the keyboard (the grids come right after the page's header links), the
    // cell shows its explanation.
    await (await page.element("header nav a:last-of-type")).focus();
    await page.page.keyboard.press("Tab");
    assert.equal(
        await page.evaluate(
            (selector) => document.activeElement === document.querySelector(selector), red),
        true);
    // Chromium gives the content as the text it shows, Firefox as the attribute it shows.
    assert.ok(
        [`"${explanation}"`, "attr(title)"].includes(await page.style(red, "content", "::after")));
    // A corrected text clears the mark.
    await page.retype("Memo1", EXAMPLE.join("\n"));
    await page.click("Button1");
    assert.equal(await page.evaluate(() => document.querySelectorAll("td.fault").length), 0);
    assert.equal(await page.attribute(red, "title"), null);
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
