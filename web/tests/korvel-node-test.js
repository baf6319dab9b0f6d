// The domino checker's module under node against the native command: each case's text goes
// through `korvel check --json` and korvel_check, and both must give the same score, verdicts,
// grids and faults with their explanations; the best path of the example's dominoes must
// reach the same proven optimum as `korvel solve --path`, the best complete solution that of
// `korvel solve`.
// Usage: node korvel-node-test.js NATIVE-KORVEL NODE-MODULE SITE-FOLDER
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const {nativeJson, checks} = require("./node-check.js");
const {EXAMPLE} = require("./korvel-texts.js");

const [native, modulePath, site] = process.argv.slice(2);
const {callJson} = require(path.resolve(site, "wasm-call.js"));

// The example with line `line` (1-based) changed by `edit`.
function edited(line, edit) {
  return EXAMPLE.map((text, i) => (i + 1 === line ? edit(text) : text));
}

// Each case: its text and the score and fault kinds expected of both builds.
const CASES = [
  {name: "the example", lines: EXAMPLE, score: 800, kinds: []},
  {
    name: "a token without a pip",
    lines: edited(1, (t) => t.replace(/^1u/, "xu")),
    score: 0,
    kinds: ["pip-missing"]
  },
  {
    name: "a pip without a letter",
    lines: edited(1, (t) => t.replace(/^1u/, "1x")),
    score: 0,
    kinds: ["letter-missing"]
  },
  {
    name: "an unpaired H",
    lines: edited(1, (t) => t.replace(/^1u 1u/, "1h 1u")),
    score: 0,
    kinds: ["across-unpaired", "pair-repeated", "down-unpaired"]
  },
  {
    name: "an unpaired U",
    lines: edited(2, (t) => t.replace(/^1u/, "1h")),
    score: 0,
    kinds: ["down-unpaired", "across-unpaired"]
  },
  {
    name: "a repeated pair",
    lines: edited(6, (t) => t.replace(/6u 6u$/, "1u 1u")),
    score: 0,
    kinds: ["pair-repeated"]
  },
  {
    name: "a three-digit number",
    lines: edited(7, (t) => t.replace(/21$/, "210")),
    score: 0,
    kinds: ["number-malformed"]
  },
  {
    name: "a jump that is no knight's move",
    lines: edited(7, (t) => t.replace("13,16", "16,13")),
    score: 0,
    kinds: ["not-knights-move"]
  },
  // The page is the window: an empty memo is an empty board with no fault. The command line
  // reads an empty file as one empty line, a fault, so this case is not held against it.
  {name: "an empty text", lines: [], score: 0, kinds: [], memoOnly: true},
  {name: "an empty line", lines: [""], score: 0, kinds: ["pip-missing"]},
  {
    name: "lines with blanks, lower case and text after line 12",
    lines: [...EXAMPLE.map((t) => " " + t.toLowerCase() + " "), "anything"],
    score: 800,
    kinds: []
  },
];


const uniqueKinds = (faults) => [...new Set(faults.map((f) => f.kind))];

const runNative = (args, text) => nativeJson(native, args, text, [0, 1]);

require(path.resolve(modulePath))().then((korvel) => {
  const {check, done} = checks();

  assert.deepEqual(callJson(korvel, "korvel_example", [], []), EXAMPLE);
  for (const testCase of CASES) {
    check(testCase.name, () => {
      const text = testCase.lines.map((l) => l + "\n").join("");
      const actual = callJson(korvel, "korvel_check", ["string"], [text]);
      assert.equal(actual.score, testCase.score);
      assert.deepEqual(uniqueKinds(actual.faults), testCase.kinds);
      if (!testCase.memoOnly) {
        const expected = runNative(["check", "--json", "-"], text);
        for (const key
                 of ["score", "layout_ok", "path_ok", "dominoes", "jump", "value_order",
                     "domino_numbers", "faults"]) {
          assert.deepEqual(actual[key], expected[key], key);
        }
      }
      // Every red cell of either grid explains itself with its fault's words, and no other does.
      for (let r = 0; r < 6; ++r) {
        for (let c = 0; c < 7; ++c) {
          const red = actual.layout_fault[r][c] === 1 || actual.path_fault[r][c] === 1;
          const fault = actual.faults.find((f) => f.row === r + 1 && f.column === c + 1);
          assert.equal(
              actual.explanations[r][c], red ? fault.explanation : "", `cell ${r + 1},${c + 1}`);
        }
      }
    });
  }

  check("a whole layout of dominoes draws each domino's outline open toward its partner", () => {
    const actual = callJson(korvel, "korvel_check", ["string"], [EXAMPLE.join("\n")]);
    // Every domino of the example stands upright: open below in rows 1, 3, 5, above in 2, 4, 6.
    actual.sides.forEach(
        (row, r) => row.forEach((sides) => assert.equal(sides, r % 2 === 0 ? "rla" : "rlb")));
    assert.equal(
        korvel.ccall("korvel_best_path_ready", "number", ["string"], [EXAMPLE.join("\n")]), 1);
    assert.equal(
        korvel.ccall(
            "korvel_best_path_ready", "number", ["string"], [EXAMPLE.slice(0, 5).join("\n")]),
        0);
  });

  check("the best path of the example's dominoes reaches the native optimum", () => {
    const text = EXAMPLE.join("\n") + "\n";
    const expected = runNative(["solve", "--path", "--json", "-"], text);
    const actual = callJson(korvel, "korvel_best_path", ["string", "number"], [text, 3600]);
    assert.ok(expected.proven && actual.proven && actual.checked);
    assert.equal(actual.score, expected.score);
    assert.equal(actual.upper_bound, expected.upper_bound);
    assert.deepEqual(actual.lines.slice(0, 6), EXAMPLE.slice(0, 6));
    // The native check gives the module's answer the score the module claims.
    assert.equal(
        runNative(["check", "--json", "-"], actual.lines.join("\n") + "\n").score, actual.score);
  });

  check("the best complete solution reaches the native optimum", () => {
    const expected = runNative(["solve", "--json"], "");
    const actual = callJson(korvel, "korvel_best_solution", ["number"], [3600]);
    assert.ok(expected.proven && actual.proven && actual.checked);
    assert.equal(actual.score, expected.score);
    assert.equal(
        runNative(["check", "--json", "-"], actual.lines.join("\n") + "\n").score, actual.score);
  });

  check("a text whose dominoes do not lay a whole board has no best path", () => {
    const actual = callJson(
        korvel, "korvel_best_path", ["string", "number"], [EXAMPLE.slice(0, 5).join("\n"), 1]);
    assert.ok(actual.error);
  });

  done();
});
