// The domino checker's page: the memo, Calc, the three grids and the score, the two solvers in
// a worker, and the link that holds the text.
"use strict";

// How long a solver may think, as in the window: it then gives the best it found.
const SOLVE_SECONDS = 3;
const ROWS = 6;
const COLUMNS = 7;
const SIDE_CLASSES = {
  r: "side-r",
  l: "side-l",
  b: "side-b",
  a: "side-a"
};

const memo = document.getElementById("Memo1");
const calc = document.getElementById("Button1");
const score = document.getElementById("Edit1");
const bestPath = document.getElementById("BestPath");
const bestSolution = document.getElementById("BestSolution");
const cancel = document.getElementById("Cancel");
const busy = document.getElementById("Busy");
const share = document.getElementById("Share");
const grids =
    ["StringGrid1", "StringGrid2", "StringGrid3"].map((id) => document.getElementById(id));

let korvel = null;

// Column headers 1..7 and row headers 1..6 around 42 empty cells.
function buildGrid(table) {
  const head = table.createTHead().insertRow();
  head.appendChild(document.createElement("th"));
  for (let column = 1; column <= COLUMNS; ++column) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = column;
    head.appendChild(th);
  }
  const body = table.createTBody();
  for (let row = 1; row <= ROWS; ++row) {
    const tr = body.insertRow();
    const th = document.createElement("th");
    th.scope = "row";
    th.textContent = row;
    tr.appendChild(th);
    for (let column = 1; column <= COLUMNS; ++column) tr.insertCell();
  }
}

function cellsOf(table) {
  return Array.from(
      table.tBodies[0].rows, (tr) => Array.from(tr.cells).filter((c) => c.tagName === "TD"));
}

// A grid cell shows the value's digits, nothing for 0; an outlined grid also draws the domino
// outline and marks the faults, with their explanations.
function showGrid(table, values, check, faults) {
  cellsOf(table).forEach((cells, r) => cells.forEach((td, c) => {
    td.textContent = values[r][c] > 0 ? String(values[r][c]) : "";
    if (!faults) return;
    td.className = [...check.sides[r][c]].map((side) => SIDE_CLASSES[side]).join(" ");
    if (faults[r][c] === 1) {
      td.classList.add("fault");
      td.title = check.explanations[r][c];
      td.tabIndex = 0;
    } else {
      td.removeAttribute("title");
      td.removeAttribute("tabindex");
    }
  }));
}

function runCalc() {
  const check = callJson(korvel, "korvel_check", ["string"], [memo.value]);
  showGrid(grids[0], check.dominoes, check, check.layout_fault);
  showGrid(grids[1], check.jump, check, check.path_fault);
  showGrid(grids[2], check.value_order, check, null);
  score.value = String(check.score);
}

function textChanged() {
  share.href = fragmentLink("text", memo.value);
  if (korvel && !solver.running)
    bestPath.disabled = !korvel.ccall("korvel_best_path_ready", "number", ["string"], [memo.value]);
  korvelDailyChanged();
}

const solver = new SolverRun("korvel-worker.js", {
  busy,
  cancel,
  buttons: [bestPath, bestSolution],
  onEnd: () => {
    textChanged();
    memo.focus();
  },
});

function solve(request, label) {
  solver.start({...request, seconds: SOLVE_SECONDS}, label, (answer) => {
    if (answer.error) return label + ": " + answer.error;
    memo.value = answer.lines.join("\n");
    const known = answer.proven ? "proven optimal" : "not proven";
    return `${label}: score ${answer.score}, upper bound ${answer.upper_bound}, ${
        known}. Press Calc to check it.`;
  });
}

calc.addEventListener("click", runCalc);
memo.addEventListener("input", textChanged);
bestPath.addEventListener(
    "click", () => solve({kind: "path", text: memo.value}, "Best path for these dominoes"));
bestSolution.addEventListener("click", () => solve({kind: "solution"}, "Best complete solution"));
followFragment("text", () => memo.value, (text) => {
  memo.value = text;
  textChanged();
});

grids.forEach(buildGrid);
pageTexts(create_korvel()).then((module) => {
  korvel = module;
  const shared = fragmentValue("text");
  memo.value = shared !== null ? shared : callJson(korvel, "korvel_example", [], []).join("\n");
  textChanged();
  openKorvelDaily();
  calc.disabled = false;
  document.body.dataset.ready = "true";
  solver.prepare();
});
