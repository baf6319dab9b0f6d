// The domino checker's page: the memo, Calc, the three grids and the score, the path laid by
// hand on the Jump grid, Undo and Redo over every change, the two solvers in a worker, and the
// link that holds the text.
//
// For other scripts of the page (the puzzle of the day): setText(text) puts a text in the memo
// as one step that Undo takes back, and the whole page follows it; history.undo() and
// history.redo() step through the changes.
"use strict";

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

const undoButton = document.getElementById("Undo");
const redoButton = document.getElementById("Redo");
const pathNote = document.getElementById("PathNote");
const cursorSaid = document.getElementById("CursorSaid");
const jumpGrid = grids[1];

let korvel = null;
let size = null;  // the board's rows and columns and the solvers' seconds, from the module
let path = null;  // the path the memo lays: its cells, the next ones, what a click drops
let cursor = {row: 1, column: 1};  // the Jump grid's keyboard cursor

// The memo's texts, one a step: every change is one, and a run of typing is one.
class TextHistory {
  constructor() {
    this.texts = [];
    this.at = -1;
    this.typing = false;  // whether the last step is a run of typing still going on
  }

  reset(text) {
    this.texts = [text];
    this.at = 0;
    this.typing = false;
    this.show();
  }

  // A new step holding text; typing joins the run of typing before it.
  record(text, typing = false) {
    if (text === this.texts[this.at]) return;
    if (typing && this.typing) {
      this.texts[this.at] = text;
    } else {
      this.texts.splice(this.at + 1, Infinity, text);
      this.at = this.texts.length - 1;
    }
    this.typing = typing;
    this.show();
  }

  undo() { this.step(-1); }

  redo() { this.step(1); }

  step(by) {
    const to = this.at + by;
    if (to < 0 || to >= this.texts.length) return;
    this.at = to;
    this.typing = false;
    showText(this.texts[to]);
    this.show();
  }

  show() {
    undoButton.disabled = this.at <= 0;
    redoButton.disabled = this.at >= this.texts.length - 1;
  }
}
const history = new TextHistory();

// Column and row headers (1..7, 1..6) around the board's empty cells.
function buildGrid(table) {
  const head = table.createTHead().insertRow();
  head.appendChild(document.createElement("th"));
  for (let column = 1; column <= size.columns; ++column) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = column;
    head.appendChild(th);
  }
  const body = table.createTBody();
  for (let row = 1; row <= size.rows; ++row) {
    const tr = body.insertRow();
    const th = document.createElement("th");
    th.scope = "row";
    th.textContent = row;
    tr.appendChild(th);
    for (let column = 1; column <= size.columns; ++column) {
      const td = tr.insertCell();
      td.id = `${table.id}-${row}-${column}`;
    }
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
  showPath();
}

function jumpCell(row, column) {
  return document.getElementById(`${jumpGrid.id}-${row}-${column}`);
}

// The cells that may come next carry "next"; the keyboard's cursor carries "cursor" and is the
// one cell of the grid that Tab reaches; a click's drop of typed numbers is said beforehand.
function showPath() {
  path = callJson(korvel, "korvel_path", ["string"], [memo.value]);
  for (const td of jumpGrid.querySelectorAll("td")) {
    td.classList.remove("next", "cursor");
    if (!td.classList.contains("fault")) td.tabIndex = -1;
  }
  for (const [row, column] of path.next) jumpCell(row, column).classList.add("next");
  const at = jumpCell(cursor.row, cursor.column);
  at.classList.add("cursor");
  at.tabIndex = 0;
  const laid = path.cells.length;
  pathNote.textContent = path.dropped > 0 ?
      formatText(
          tr("The typed path goes by knight's moves to %1$d: a click drops its %2$d " +
             "other numbers (Undo brings them back)."),
          laid, path.dropped) :
      "";
  describeCursor();
}

// What a screen reader says of the cursor's cell: where it is, what it holds, how many moves
// are open.
function describeCursor() {
  const td = jumpCell(cursor.row, cursor.column);
  const number = td.textContent ? formatText(tr("number %s"), td.textContent) : tr("empty");
  const next = td.classList.contains("next") ? tr(", may come next") : "";
  const moves =
      formatText(trN("%d move open", "%d moves open", path.next.length), path.next.length);
  const fault = td.title ? `. ${td.title}` : "";
  td.setAttribute(
      "aria-label",
      formatText(
          tr("Row %1$d, column %2$d, %3$s%4$s; %5$s"), cursor.row, cursor.column, number, next,
          moves) +
          fault);
  cursorSaid.textContent = td.getAttribute("aria-label");
}

// A text put in the memo by the page: a step of its own, and the page follows it.
function setText(text) {
  showText(text);
  history.record(text);
}

// The memo shows text, and the grids, score, path and link follow.
function showText(text) {
  memo.value = text;
  textChanged();
  runCalc();
}

function clickPath(row, column) {
  const answer = callJson(
      korvel, "korvel_click_path", ["string", "number", "number"], [memo.value, row, column]);
  if (answer.changed) setText(answer.lines.join("\n"));
}

function moveCursor(row, column) {
  cursor = {row, column};
  showPath();
  jumpCell(row, column).focus();
}

function textChanged() {
  share.href = fragmentLink("text", memo.value);
  markStale();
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
  solver.start({...request, seconds: size.solve_seconds}, label, (answer) => {
    if (answer.error) return label + ": " + answer.error;
    setText(answer.lines.join("\n"));
    solvedText = memo.value;
    const known = answer.proven ? tr("proven optimal") : tr("not proven");
    return formatText(
        tr("%1$s: score %2$d, upper bound %3$d, %4$s."), label, answer.score, answer.upper_bound,
        known);
  });
}

// The solver's answer, while the text is still that answer; its line says when it no longer is.
let solvedText = null;
function markStale() {
  busy.classList.toggle("stale", solvedText !== null && memo.value !== solvedText);
}

calc.addEventListener("click", runCalc);
memo.addEventListener("input", () => {
  textChanged();
  runCalc();
  history.record(memo.value, true);
});
// A caret moved, or a key other than typing, ends a run of typing.
memo.addEventListener("blur", () => (history.typing = false));
memo.addEventListener("beforeinput", (event) => {
  // The box's own undo (its menu, the system's keys) is the page's: it covers every change.
  if (event.inputType === "historyUndo" || event.inputType === "historyRedo") {
    event.preventDefault();
    event.inputType === "historyUndo" ? history.undo() : history.redo();
  }
});
document.addEventListener("keydown", (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.key.toLowerCase() !== "z") return;
  event.preventDefault();
  event.shiftKey ? history.redo() : history.undo();
});
undoButton.addEventListener("click", () => history.undo());
redoButton.addEventListener("click", () => history.redo());
jumpGrid.addEventListener("click", (event) => {
  const td = event.target.closest("td");
  if (!td || !korvel) return;
  const [, row, column] = td.id.split("-").map(Number);
  cursor = {row, column};
  clickPath(row, column);
  jumpCell(row, column).focus();
});
const ARROWS = {
  ArrowUp: [-1, 0],
  ArrowDown: [1, 0],
  ArrowLeft: [0, -1],
  ArrowRight: [0, 1]
};
jumpGrid.addEventListener("keydown", (event) => {
  if (!korvel || event.ctrlKey || event.altKey || event.metaKey) return;
  if (ARROWS[event.key]) {
    const [down, right] = ARROWS[event.key];
    const row = Math.min(size.rows, Math.max(1, cursor.row + down));
    const column = Math.min(size.columns, Math.max(1, cursor.column + right));
    moveCursor(row, column);
  } else if (event.key === "Enter" || event.key === " ") {
    clickPath(cursor.row, cursor.column);
    jumpCell(cursor.row, cursor.column).focus();
  } else {
    return;
  }
  event.preventDefault();
});
jumpGrid.addEventListener("focusin", (event) => {
  const td = event.target.closest("td");
  if (!td) return;
  const [, row, column] = td.id.split("-").map(Number);
  if (row !== cursor.row || column !== cursor.column) moveCursor(row, column);
});
bestPath.addEventListener(
    "click", () => solve({kind: "path", text: memo.value}, tr("Best path for these dominoes")));
bestSolution.addEventListener(
    "click", () => solve({kind: "solution"}, tr("Best complete solution")));
followFragment("text", () => memo.value, (text) => setText(text));

pageTexts(create_korvel()).then((module) => {
  korvel = module;
  size = callJson(korvel, "korvel_board_size", [], []);
  grids.forEach(buildGrid);
  const shared = fragmentValue("text");
  memo.value = shared !== null ? shared : callJson(korvel, "korvel_example", [], []).join("\n");
  textChanged();
  showPath();
  history.reset(memo.value);
  openKorvelDaily();
  calc.disabled = false;
  document.body.dataset.ready = "true";
  solver.prepare();
});
