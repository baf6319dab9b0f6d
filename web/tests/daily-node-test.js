// The puzzle of the day in both modules under node against the native commands: for 30
// consecutive days the day's dominoes are `korvel daily --date D`'s and its budget
// `pelvane daily --date D`'s; the best the pages prove for a day is the one the native solvers
// prove; a link that names no day opens today's with a note, whatever it holds; and a store
// that cannot be read or written leaves the history empty without throwing.
// Usage: node daily-node-test.js NATIVE-KORVEL NATIVE-PELVANE KORVEL-MODULE PELVANE-MODULE
// SITE-FOLDER
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const {checks, nativeText: native} = require("./node-check.js");

const [korvelNative, pelvaneNative, korvelModule, pelvaneModule, site] = process.argv.slice(2);
const {callJson} = require(path.resolve(site, "wasm-call.js"));
const {DayHistory} = require(path.resolve(site, "daily.js"));
const DAY_TYPES = ["string", "number", "number", "number"];
const TODAY = [2027, 1, 5];

(async () => {
  const korvel = await require(path.resolve(korvelModule))();
  const pelvane = await require(path.resolve(pelvaneModule))();
  const {check, done} = checks();

  check("30 days of dominoes and budgets are the native commands'", () => {
    let date = "2026-12-07";
    for (let day = 0; day < 30; ++day) {
      const k = callJson(korvel, "korvel_daily", DAY_TYPES, [date, ...TODAY]);
      const p = callJson(pelvane, "pelvane_daily", DAY_TYPES, [date, ...TODAY]);
      assert.equal(k.date, date);
      assert.equal(k.note, "");
      const dominoes = native(korvelNative, ["daily", "--date", date]).trimEnd().split("\n");
      assert.deepEqual(k.lines.slice(0, k.first_order_line - 1), dominoes, date);
      assert.deepEqual(k.lines.slice(k.first_order_line - 1), Array(6).fill("0,0,0,0,0,0,0"), date);
      assert.equal(p.letters, native(pelvaneNative, ["daily", "--date", date]).trim(), date);
      assert.deepEqual(p.budget, p.letters.split(",").map(Number));
      assert.equal(p.colour_letters, "RYGB");
      assert.equal(k.next === null, date === "2027-01-05");
      date = k.next || "2027-01-05";
    }
  });

  check("the best a page proves for a day is the native solvers' proven best", () => {
    for (const date of ["2027-01-04", "2027-01-05"]) {
      const k = callJson(korvel, "korvel_daily", DAY_TYPES, [date, ...TODAY]);
      const answer =
          callJson(korvel, "korvel_best_path", ["string", "number"], [k.lines.join("\n"), 60]);
      const solved = native(
          korvelNative, ["solve", "--path"], native(korvelNative, ["daily", "--date", date]));
      assert.ok(answer.proven, date);
      assert.match(
          solved, new RegExp(`score ${answer.score}, upper bound ${answer.score}, proven optimal`),
          date);
      const p = callJson(pelvane, "pelvane_daily", DAY_TYPES, [date, ...TODAY]);
      const best = callJson(pelvane, "pelvane_solve_budget", Array(4).fill("number"), p.budget);
      const json = JSON.parse(native(pelvaneNative, ["solve", "--json", "--letters", p.letters]));
      assert.equal(best.outcome, "proven", date);
      assert.equal(best.best, json.best, date);
      const played = callJson(
          pelvane, "pelvane_play", ["string", "string", "number", "number", "number"],
          [best.sequence, "", 1, 0, 0]);
      assert.equal(played.score, best.best, date);
      const left = callJson(
          pelvane, "pelvane_budget_left", ["string", ...Array(4).fill("number")],
          [best.sequence, ...p.budget]);
      assert.deepEqual(left, {left: [0, 0, 0, 0], within: true}, date);
    }
  });

  check("a link that names no day opens today's puzzle with a note", () => {
    const today = callJson(korvel, "korvel_daily", DAY_TYPES, [null, ...TODAY]);
    assert.equal(today.date, "2027-01-05");
    assert.equal(today.note, "");
    assert.equal(today.previous, "2027-01-04");
    assert.equal(today.next, null);
    for (const asked
             of ["2027-02-30", "yesterday", "", " ", "2027-01-04x", "x".repeat(10000),
                 "<img src=x onerror=alert(1)>", "2027-02-29", "\"},\"date\":\"1999-01-01"]) {
      for (const [module, name] of [[korvel, "korvel_daily"], [pelvane, "pelvane_daily"]]) {
        const day = callJson(module, name, DAY_TYPES, [asked, ...TODAY]);
        assert.equal(day.date, "2027-01-05", `${name} ${asked.slice(0, 40)}`);
        assert.match(day.note, /here is today's puzzle/);
      }
    }
    // A machine whose clock gives no date still opens a day.
    assert.equal(
        callJson(korvel, "korvel_daily", DAY_TYPES, [null, 2027, 2, 30]).date, "0001-01-01");
    // A later day than today opens, but offers no later one.
    assert.equal(
        callJson(pelvane, "pelvane_daily", DAY_TYPES, ["2030-06-01", ...TODAY]).next, null);
  });

  check("a store that is missing, full or garbage leaves the history empty", () => {
    const stores = {
      missing: undefined,
      throwing:
          {getItem() { throw new Error("denied"); }, setItem() { throw new Error("denied"); }},
      full: {getItem: () => null, setItem() { throw new Error("QuotaExceededError"); }},
      garbage: {getItem: () => "{not json", setItem() {}},
      wrong: {getItem: () => "[1,2,3]", setItem() {}},
      mixed: {
        getItem: () =>
            JSON.stringify({"2027-01-04": 3712, "<b>": 1, "2027-01-03": "x", "2027-01-02": -4}),
        setItem() {}
      },
    };
    for (const [name, store] of Object.entries(stores)) {
      global.localStorage = store;
      const history = new DayHistory("korvel");
      assert.equal(history.best("2027-01-05"), null, name);
      history.keep("2027-01-05", 10);
      assert.deepEqual(
          history.days().filter(([date]) => date !== "2027-01-04" && date !== "2027-01-05"), [],
          name);
    }
    assert.deepEqual(new DayHistory("korvel").days(), [["2027-01-04", 3712]]);
    const kept = {};
    global.localStorage = {
      getItem: (key) => kept[key] || null,
      setItem: (key, value) => (kept[key] = value)
    };
    const history = new DayHistory("pelvane");
    history.keep("2027-01-04", 17);
    history.keep("2027-01-04", 12);
    history.keep("2027-01-05", 19);
    assert.deepEqual(history.days(), [["2027-01-05", 19], ["2027-01-04", 17]]);
    assert.equal(new DayHistory("korvel").best("2027-01-04"), null);
  });

  done();
})();
