// The puzzle of the day on both pages, in a real browser, against the native commands: the day's
// dominoes and letters, the proven best, the held budget, the links to share, links that name no
// day, and a local store that is missing, full or garbage.
// Usage: node daily-page-test.js SITE-FOLDER chromium|firefox (PUZZLE_NATIVE_BUILD set)
"use strict";
const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");
const {test} = require("node:test");
const {pageSuite, native} = require("./page-session.js");

const DAY = "2027-01-04";
// Links that name no day, each opening today's puzzle with a note.
const BAD_DAYS = [
  "2027-02-30",
  "yesterday",
  "",
  "9".repeat(10000),
  encodeURIComponent("<img src=x onerror=document.title='owned'>"),
  "%E0%A4%A",
  "%00",
];

// Replaces the page's local store before any script runs: one that throws on every use, one
// that is full, or one that holds garbage.
const STORES = {
  missing: "Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('no', " +
      "'SecurityError'); }});",
  full: "Storage.prototype.setItem = function () { throw new DOMException('full', " +
      "'QuotaExceededError'); };",
  garbage: "localStorage.setItem('puzzle-tools-daily-korvel', '{\"2027-01-04\": [}');" +
      "localStorage.setItem('puzzle-tools-daily-pelvane', 'null');",
};

// Path lines 7 to 12 of lines with the numbers above upto taken off: a shorter path.
const partialPath = (lines, upto) => lines.slice(6, 12).map(
    (line) => line.split(",").map((n) => (Number(n) <= upto ? n : "0")).join(","));

const today = () => spawnSync("date", ["+%F"], {encoding: "utf8"}).stdout.trim();
const numbers = (text) => (text.match(/\d+/g) || []).map(Number);

// What both pages' days are tested for. play() plays the user's own and returns the score it
// must show.
function dailyChecks(page, play) {
  const bestShown = async () => {
    await page.until(() => DailyBest.textContent !== "");
    return Number(await page.text("DailyBest"));
  };

  test("a link that names no day opens today with a note", async () => {
    for (const bad of BAD_DAYS) {
      const name = bad.slice(0, 40);
      await page.open("#daily=" + bad);
      assert.equal(await page.text("DailyDate"), today(), name);
      assert.equal(await page.visible("DailyNote"), true, name);
      assert.match(await page.text("DailyNote"), /here is today's puzzle/, name);
      assert.equal(await page.evaluate(() => document.querySelectorAll("#Daily img").length), 0);
      assert.notEqual(await page.evaluate(() => document.title), "owned");
      assert.deepEqual(page.takeErrors(), [], name);
    }
  });

  // The page works with each broken store: its day opens, is proven and scores the user's play;
  // only a store that can be written keeps it.
  test("a missing, full or garbage store leaves the page working", async () => {
    for (const [name, script] of Object.entries(STORES)) {
      await page.open("#daily=" + DAY, {fresh: true, script});
      await bestShown();
      const expected = await play();
      assert.equal(await page.text("DailyScore"), String(expected), name);
      const kept = name === "garbage" ? `(your best on this day: ${expected})` : "";
      assert.equal(await page.text("DailyKept"), kept, name);
      assert.deepEqual(page.takeErrors(), [], name);
    }
  });

  // Where the browser refuses the clipboard, the line is selected for the user to copy.
  test("Copy copies the shared line or selects it", async () => {
    await page.open("#daily=" + DAY);
    await bestShown();
    await page.click("DailyCopy");
    await page.until(
        () => DailyCopy.textContent === "Copied" ||
            (DailyResult.value !== "" && getSelection().toString() === DailyResult.value),
        5000);
  });

  return {bestShown};
}

// Each link at desktop and phone size can be seen and clicked: [fragment, ids] pairs.
async function checkLinksAtBothSizes(page, links) {
  for (const [width, height] of [[1280, 1000], [390, 844]]) {
    await page.setViewport(width, height);
    for (const [fragment, ids] of links) {
      await page.open(fragment);
      for (const id of ids) assert.ok(await page.hit(id), `${fragment}${id} at ${width}x${height}`);
    }
  }
  await page.setViewport(1024, 800);
}

pageSuite("korvel.html", (page) => {
  const memoLines = async () => (await page.value("Memo1")).split("\n");
  const {bestShown} = dailyChecks(page, async () => {
    const dominoes = native("korvel", ["daily", "--date", DAY]);
    const solved = native("korvel", ["solve", "--path"], dominoes).trimEnd().split("\n");
    const text = [...solved.slice(0, 6), ...partialPath(solved, 12)].join("\n");
    await page.retype("Memo1", text);
    return Number(native("korvel", ["check"], text + "\n").split(" ")[1]);
  });

  test("the day is the native command's and its best is proven", async () => {
    await page.open("#daily=" + DAY);
    const lines = await memoLines();
    const dominoes = native("korvel", ["daily", "--date", DAY]);
    assert.deepEqual(lines.slice(0, 6), dominoes.trimEnd().split("\n"));
    assert.deepEqual(lines.slice(6), Array(6).fill("0,0,0,0,0,0,0"));
    const solved = native("korvel", ["solve", "--path"], dominoes).trimEnd().split("\n");
    const best = Number(/^score (\d+), upper bound \1, proven optimal/.exec(solved.at(-1))[1]);
    assert.equal(await bestShown(), best);
    assert.equal(await page.text("DailyResult"), `korvel ${DAY}: 0 of ${best}`);
    assert.equal(await page.visible("DailySolved"), false);
    // A path typed into lines 7 to 12 is scored on the day's dominoes and kept as the day's
    // best.
    const typed = [...lines.slice(0, 6), ...partialPath(solved, 10)].join("\n");
    await page.retype("Memo1", typed);
    const partial = Number(await page.text("DailyScore"));
    assert.equal(native("korvel", ["check"], typed + "\n"), `score ${partial}\n`);
    assert.ok(partial > 0);
    assert.equal(await page.text("DailyResult"), `korvel ${DAY}: ${partial} of ${best}`);
    assert.equal(await page.text("DailyKept"), `(your best on this day: ${partial})`);
    // "Show the best path" reveals one (of maybe several): the score reaches the best, and the
    // command line's check agrees.
    await page.click("DailyReveal");
    const shown = await memoLines();
    assert.deepEqual(shown.slice(0, 6), lines.slice(0, 6));
    assert.equal(native("korvel", ["check"], shown.join("\n") + "\n"), `score ${best}\n`);
    assert.equal(Number(await page.text("DailyScore")), best);
    assert.equal(await page.visible("DailySolved"), true);
    assert.equal(
        await page.text("DailyKept"), `(your best on this day: ${partial})`);  // not theirs
    const link = await page.attribute("DailyShare", "href");
    await page.open(link.slice(link.indexOf("#")));
    assert.deepEqual(await memoLines(), shown);
    assert.equal(Number(await page.text("DailyScore")), best);
    // The best reached is listed among the days.
    await page.click("#Daily summary");
    assert.ok((await page.text("DailyDays")).includes(`${DAY}: `));
  });

  test("other days are a click away", async () => {
    await page.open("#daily=" + DAY);
    await page.click("#Daily summary");
    await page.click("DailyPrevious");
    await page.until(() => DailyDate.innerText === "2027-01-03", 5000);
    assert.deepEqual(
        (await memoLines()).slice(0, 6),
        native("korvel", ["daily", "--date", "2027-01-03"]).trimEnd().split("\n"));
    await page.click("DailyToday");
    await page.until((day) => DailyDate.innerText === day, 5000, today());
    assert.equal(await page.visible("DailyNext"), false);
    assert.equal(await page.visible("DailyToday"), false);
  });

  test("both share links can be seen and clicked on a desktop and a phone", async () => {
    await checkLinksAtBothSizes(
        page, [["", ["Share"]], ["#daily=" + DAY, ["Share", "DailyShare"]]]);
  });

  test("a link to a text leaves the day's puzzle", async () => {
    await page.open("#daily=" + DAY);
    await bestShown();
    const text = "1,2,3\n4,5,6";
    await page.evaluate((t) => (location.hash = "#text=" + encodeURIComponent(t)), text);
    await page.until(() => !Daily.checkVisibility(), 5000);
    assert.equal(await page.value("Memo1"), text);
    assert.equal(await page.evaluate(() => document.body.classList.contains("daily-mode")), false);
  });
});

pageSuite("pelvane.html", (page) => {
  const sequence = "RYGB".repeat(4);
  const playScore = () =>
      Number(native("pelvane", ["play", sequence]).trimEnd().split(/\s/).at(-1));
  const {bestShown} = dailyChecks(page, async () => {
    await (await page.element("Edit1")).focus();
    await page.type(sequence);
    await page.click("Button1");
    return playScore();
  });

  test("the day is the native command's and the box keeps to its letters", async () => {
    await page.open("#daily=" + DAY);
    const letters = native("pelvane", ["daily", "--date", DAY]).trim();
    const budget = letters.split(",").map(Number);
    assert.deepEqual(numbers(await page.text("DailyBudget")), budget);
    const solved = JSON.parse(native("pelvane", ["solve", "--json", "--letters", letters]));
    assert.equal(await bestShown(), solved.best);
    assert.equal(await page.text("DailyResult"), `pelvane ${DAY}: 0 of ${solved.best}`);
    // Typing more reds than the day holds: the last one is refused, with a note.
    assert.equal(await page.value("Edit1"), "");
    await (await page.element("Edit1")).focus();
    await page.type("r".repeat(budget[0] + 1));
    assert.equal(await page.value("Edit1"), "r".repeat(budget[0]));
    assert.match(await page.text("DailyRefused"), /No R left/);
    assert.equal(
        await page.text("DailyLeft"), `R 0, Y ${budget[1]}, G ${budget[2]}, B ${budget[3]}`);
    await page.type("y");
    assert.equal(await page.text("DailyRefused"), "");
    // The day's best sequence, played: the score reaches the best, which is not kept as the
    // user's own.
    await page.click("DailyReveal");
    assert.equal(await page.value("Edit2"), String(solved.best));
    assert.equal(await page.text("DailyScore"), String(solved.best));
    assert.equal(await page.visible("DailySolved"), true);
    assert.equal(await page.text("DailyKept"), "");
    // A sequence of the user's own, played with ">>", is scored, kept and shared.
    await page.retype("Edit1", sequence);
    await page.click("Button1");
    const own = playScore();
    assert.equal(await page.text("DailyResult"), `pelvane ${DAY}: ${own} of ${solved.best}`);
    assert.equal(await page.text("DailyKept"), `(your best on this day: ${own})`);
    const link = await page.attribute("DailyShare", "href");
    await page.open(link.slice(link.indexOf("#")));
    assert.equal(await page.value("Edit1"), sequence);
    assert.equal(await page.text("DailyDate"), DAY);
  });

  test("both share links can be seen and clicked on a desktop and a phone", async () => {
    await checkLinksAtBothSizes(page, [["", ["Share"]], ["#daily=" + DAY, ["DailyShare"]]]);
    // Clicked, the link to the sequence opens it.
    await page.open();
    await page.retype("Edit1", "RRGGBBYY");
    await page.click("Share");
    await page.until(() => location.hash.startsWith("#seq="), 5000);
    const url = page.page.url();
    assert.equal(decodeURIComponent(url.split("#seq=")[1]), "RRGGBBYY");
  });

  // A day's puzzle needs no server once the site has been visited: its generator is in the
  // module. (Last: it ends the server.)
  test("a day opens and is proven offline", async () => {
    await page.open();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.open("#daily=" + DAY);  // through the service worker, which keeps what it serves
    await bestShown();
    await new Promise((resolve) => {
      page.server.close(resolve);
      page.server.closeAllConnections();
    });
    // Chromium fetches the page's icon past the service worker, so offline it fails.
    page.allowErrors(/Failed to load resource.*pelvane\.svg/);
    await page.open("#daily=2027-01-03");
    assert.equal(await page.text("DailyDate"), "2027-01-03");
    const budget =
        native("pelvane", ["daily", "--date", "2027-01-03"]).trim().split(",").map(Number);
    assert.deepEqual(numbers(await page.text("DailyBudget")), budget);
    assert.ok((await bestShown()) > 0);
    // A link to a sequence leaves the day's puzzle for free play.
    await page.evaluate(() => (location.hash = "#seq=RYGB"));
    await page.until(() => !Daily.checkVisibility(), 5000);
    assert.equal(await page.visible("BestSequence"), true);
  });
});
