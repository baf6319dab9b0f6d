// The triangle puzzle's module under node against the native command: each sequence played
// with ">>" (pelvane_play) and click by click with ">" (pelvane_step) must give the board,
// the counted cells and the score of `pelvane play --json --steps`, every click the same move;
// the solver must prove the optimum of `pelvane solve`, with and without a beginning.
// Usage: node pelvane-node-test.js NATIVE-PELVANE NODE-MODULE SITE-FOLDER
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const {nativeJson, checks} = require("./node-check.js");

const [native, modulePath, site] = process.argv.slice(2);
const {callJson} = require(path.resolve(site, "wasm-call.js"));

const START = "RGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBY";
// Sequences with pushes (all but the empty one), blanks inside and at the ends, lower case,
// characters without a colour, too few and too many letters.
const SEQUENCES = [
  START,
  "RYGRGBBYRBGGYRBYGYRBBGRRYGYBBGYRGRYB",
  "  rr  gg x bb yy  ",
  "r-y-g-b ryg brygbrygb",
  START + START,
  "",
];


const runNative = (args) => nativeJson(native, args);
// A sequence and the engine state the page holds: cells, position, falling cell and colour.
const STATE_TYPES = ["string", "string", "number", "number", "number"];

require(path.resolve(modulePath))().then((pelvane) => {
  const {check, done} = checks();

  check("the layout: start sequence, colours and the cells' triangles", () => {
    const layout = callJson(pelvane, "pelvane_layout", [], []);
    assert.equal(layout.start, START);
    assert.equal(layout.background, "#606080");
    assert.deepEqual(layout.palette, ["#ffffff", "#ff0000", "#ffff00", "#008000", "#00ffff"]);
    assert.equal(layout.cells.length, 36);
    const cross = ([ox, oy], [ax, ay], [bx, by]) => (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
    let area = 0;
    // Row r holds 2r - 1 cells, up and down in turn, beginning and ending with an up cell, all
    // between row lines r - 1 and r; each holds its fill point.
    for (let row = 1; row <= 6; ++row) {
      const cells = layout.cells.filter((c) => c.row === row);
      assert.equal(cells.length, 2 * row - 1);
      const [top, bottom] = [12 + 74.5 * (row - 1), 12 + 74.5 * row];
      cells.forEach((cell, i) => {
        const ys = cell.corners.map(([, y]) => y).sort((a, b) => a - b);
        assert.deepEqual(
            ys, i % 2 === 0 ? [top, bottom, bottom] : [top, top, bottom], `row ${row}`);
        const [a, b, c] = cell.corners;
        const p = [cell.x, cell.y];
        const sides = [cross(a, b, p), cross(b, c, p), cross(c, a, p)];
        assert.ok(
            sides.every((d) => d > 0) || sides.every((d) => d < 0), `fill point of row ${row}`);
        area += Math.abs(cross(a, b, c)) / 2;
      });
    }
    // Together they tile the large triangle, six rows high.
    assert.ok(Math.abs(area - (6 * 77.3 * 6 * 74.5) / 2) < 1e-6 * area);
  });

  for (const sequence of SEQUENCES) {
    check(`sequence ${JSON.stringify(sequence)}`, () => {
      // ">>" and ">" from the empty board, as in a window just opened.
      const expected = runNative(["play", "--json", "--steps", "--", sequence]);
      const played = callJson(pelvane, "pelvane_play", STATE_TYPES, [sequence, "", 1, 0, 0]);
      assert.equal(played.board, expected.board);
      assert.deepEqual(played.counted, expected.counted);
      assert.equal(played.score, expected.score);
      // ">" click by click, the state held as the page holds it.
      let state = {cells: "", seq_pos: 1, falling_cell: 0, falling_colour: 0};
      const clicks = [];
      for (;;) {
        const step = callJson(
            pelvane, "pelvane_step", STATE_TYPES,
            [sequence, state.cells, state.seq_pos, state.falling_cell, state.falling_colour]);
        clicks.push(step);
        state = step.state;
        if (step.finished || clicks.length > 1000) break;
      }
      assert.equal(clicks.length, expected.steps.length);
      clicks.forEach((click, i) => {
        const want = expected.steps[i];
        assert.equal(click.move.rested, want.move === "rest", `click ${i + 1}`);
        if (["enter", "fall", "slide"].includes(want.move)) {
          assert.deepEqual(
              [click.move.from, click.move.to], [want.from, want.to], `click ${i + 1}`);
        }
      });
      const last = clicks[clicks.length - 1];
      assert.equal(last.state.cells, expected.board);
      assert.deepEqual(last.counted, expected.counted);
      assert.equal(last.score, expected.score);
    });
  }

  check('">>" plays onto the board as it stands', () => {
    const yellow = "Y".repeat(36);
    const first = callJson(pelvane, "pelvane_play", STATE_TYPES, ["RGBR", "", 1, 0, 0]).state;
    const onto = callJson(
        pelvane, "pelvane_play", STATE_TYPES,
        [yellow, first.cells, first.seq_pos, first.falling_cell, first.falling_colour]);
    const alone = callJson(pelvane, "pelvane_play", STATE_TYPES, [yellow, "", 1, 0, 0]);
    assert.notEqual(onto.board, alone.board);
    assert.notEqual(onto.board, first.cells);
  });

  check("a sequence with pushes is among the cases", () => {
    const expected = runNative(["play", "--json", "--steps", "--", SEQUENCES[2]]);
    assert.ok(expected.steps.some((s) => s.move === "push"));
  });

  for (const prefix of ["", "rr"]) {
    check(`the best sequence beginning with ${JSON.stringify(prefix)}`, () => {
      const expected =
          runNative(prefix ? ["solve", "--prefix", prefix, "--json"] : ["solve", "--json"]);
      const solved = callJson(pelvane, "pelvane_solve", ["string"], [prefix]);
      assert.equal(solved.outcome, "proven");
      assert.equal(solved.best, expected.best);
      if (!prefix) assert.equal(solved.best, 21);
      assert.ok(solved.sequence.startsWith(prefix));
      assert.equal(runNative(["play", "--json", "--", solved.sequence]).score, solved.best);
    });
  }

  done();
});
