// The domino checker's page: the memo, Calc, the three grids and the score, the path laid by
// hand on the Jump grid, the dominoes laid by hand on the Dominoes grid, Undo and Redo over every
// change, the two solvers in a worker, and the link that holds the text.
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
const dominoGrid = grids[0];
const picker = document.getElementById("DominoPicker");
const pickerTitle = document.getElementById("PickerTitle");
const pickerPairs = document.getElementById("PickerPairs");
const turnButton = document.getElementById("DominoTurn");
const removeButton = document.getElementById("DominoRemove");
const dominoSaid = document.getElementById("DominoSaid");

let korvel = null;
let size = null;  // the board's rows and columns and the solvers' seconds, from the module
let path = null;  // the path the memo lays: its cells, the next ones, what a click drops
let cursor = {row: 1, column: 1};  // the Jump grid's keyboard cursor
let laid = null;  // the dominoes the memo lays, its open cells, the set's pairs, the chosen cells
let chosen = [];  // the Dominoes grid's chosen cells, [row, column] each
let dominoCursor = {row: 1, column: 1};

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

// A grid cell's row and column, from the id buildGrid gives it.
function placeOf(td) {
  const [, row, column] = td.id.split("-").map(Number);
  return {row, column};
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
  showDominoes();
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

function dominoCell(row, column) {
  return document.getElementById(`${dominoGrid.id}-${row}-${column}`);
}

function cellPlace([row, column]) { return formatText(tr("row %1$d, column %2$d"), row, column); }

// The dominoes the memo lays, with the cells chosen after a click on row, column (none: 0).
function readDominoes(row = 0, column = 0) {
  const [first = [0, 0], second = [0, 0]] = chosen;
  laid = callJson(
      korvel, "korvel_dominoes", ["string", ...Array(7).fill("number")],
      [memo.value, chosen.length, ...first, ...second, row, column]);
  chosen = laid.chosen;
}

// The chosen cells carry "chosen", open cells "open", the keyboard's cursor "cursor"; with two
// cells chosen the picker offers the set's pairs, those on the board marked.
function showDominoes(row = 0, column = 0) {
  readDominoes(row, column);
  for (const td of dominoGrid.querySelectorAll("td")) {
    td.classList.remove("chosen", "open", "cursor");
    td.removeAttribute("aria-selected");
    if (!td.classList.contains("fault")) td.tabIndex = -1;
  }
  for (const [r, c] of laid.open) dominoCell(r, c).classList.add("open");
  for (const [r, c] of chosen) {
    dominoCell(r, c).classList.add("chosen");
    dominoCell(r, c).setAttribute("aria-selected", "true");
  }
  const at = dominoCell(dominoCursor.row, dominoCursor.column);
  at.classList.add("cursor");
  at.tabIndex = 0;
  showPicker();
  describeDominoCursor();
}

// The domino on the two chosen cells, if one lies there.
function chosenDomino() {
  if (chosen.length !== 2) return null;
  const same = (a, b) => a[0] === b[0] && a[1] === b[1];
  return laid.dominoes.find((d) => same(d.cells[0], chosen[0]) && same(d.cells[1], chosen[1])) ||
      null;
}

function showPicker() {
  picker.hidden = chosen.length !== 2;
  if (picker.hidden) return;
  const domino = chosenDomino();
  pickerTitle.textContent = formatText(
      domino ? tr("Domino %1$d-%2$d at %3$s and %4$s: its pips") :
               tr("New domino at %3$s and %4$s: pick its pips"),
      ...(domino ? domino.pips : [0, 0]), cellPlace(chosen[0]), cellPlace(chosen[1]));
  // The left or upper half's pip comes first.
  pickerPairs.replaceChildren(...laid.pairs.map(({pips: [low, high], on_board}) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = `${low}-${high}`;
    const current =
        domino !== null && Math.min(...domino.pips) === low && Math.max(...domino.pips) === high;
    button.classList.toggle("on-board", on_board > 0);
    button.setAttribute("aria-pressed", String(current));
    button.setAttribute(
        "aria-label",
        formatText(tr("Pips %1$d and %2$d"), low, high) +
            (on_board > 0 ? tr(", on the board") : ""));
    // A pair of the domino itself keeps the way it lies.
    const pips = current ? domino.pips : [low, high];
    button.addEventListener("click", () => layDomino(0, pips));
    return button;
  }));
  turnButton.disabled = !domino || domino.pips[0] === domino.pips[1];
  removeButton.disabled = !domino;
  const around = picker.parentElement.getBoundingClientRect();
  picker.style.setProperty(
      "--picker-top", `${dominoGrid.getBoundingClientRect().bottom - around.top}px`);
}

// What a screen reader says of the Dominoes grid's cursor cell: where it is, the domino on it
// (its pips in reading order) or that it is open, whether it is chosen.
function describeDominoCursor() {
  const {row, column} = dominoCursor;
  const td = dominoCell(row, column);
  const domino = laid.dominoes.find((d) => d.cells.some(([r, c]) => r === row && c === column));
  const what = domino               ? formatText(tr("domino %1$d-%2$d"), ...domino.pips) :
      td.classList.contains("open") ? tr("open") :
                                      tr("a half without its partner");
  const isChosen = td.classList.contains("chosen") ? tr(", chosen") : "";
  const fault = td.title ? `. ${td.title}` : "";
  td.setAttribute(
      "aria-label",
      formatText(tr("Row %1$d, column %2$d, %3$s%4$s"), row, column, what, isChosen) + fault);
}

// Action 0 lays the chosen cells' domino with pips, 1 turns it, 2 takes it off the board.
function layDomino(action, [pip1, pip2] = [0, 0]) {
  if (chosen.length !== 2) return;
  const answer = callJson(
      korvel, "korvel_lay_domino", ["string", ...Array(7).fill("number")],
      [memo.value, action, ...chosen[0], ...chosen[1], pip1, pip2]);
  if (!answer.changed) return;
  chosen = answer.board.chosen;
  setText(answer.lines.join("\n"));
  dominoSaid.textContent = action === 2 ? tr("Domino removed.") : pickerTitle.textContent;
}

function clickDomino(row, column) {
  dominoCursor = {row, column};
  showDominoes(row, column);
  dominoSaid.textContent = chosen.length === 2 ?
      pickerTitle.textContent :
      chosen.length === 1 ?
      formatText(tr("%s chosen: now a neighbouring cell"), cellPlace(chosen[0])) :
      tr("Nothing chosen.");
}

function closePicker() {
  chosen = [];
  showDominoes();
  dominoCell(dominoCursor.row, dominoCursor.column).focus();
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
  // A string for the line's ::after, in the page's language (a custom property, since not
  // every engine reads attr() back as the text it shows).
  busy.style.setProperty("--stale-note", JSON.stringify(" " + tr("The text has changed since.")));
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
  const {row, column} = placeOf(td);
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
// Where an arrow key moves a grid's cursor from at: one cell on, never off the board.
function arrowStep(at, key) {
  const [down, right] = ARROWS[key];
  return {
    row: Math.min(size.rows, Math.max(1, at.row + down)),
    column: Math.min(size.columns, Math.max(1, at.column + right)),
  };
}
dominoGrid.addEventListener("click", (event) => {
  const td = event.target.closest("td");
  if (!td || !korvel) return;
  const {row, column} = placeOf(td);
  clickDomino(row, column);
  dominoCell(row, column).focus();
});
dominoGrid.addEventListener("keydown", (event) => {
  if (!korvel || event.ctrlKey || event.altKey || event.metaKey) return;
  if (ARROWS[event.key]) {
    dominoCursor = arrowStep(dominoCursor, event.key);
    showDominoes();
  } else if (event.key === "Enter" || event.key === " ") {
    clickDomino(dominoCursor.row, dominoCursor.column);
  } else if (event.key === "Escape" && chosen.length > 0) {
    closePicker();
  } else {
    return;
  }
  dominoCell(dominoCursor.row, dominoCursor.column).focus();
  event.preventDefault();
});
dominoGrid.addEventListener("focusin", (event) => {
  const td = event.target.closest("td");
  if (!td || !laid) return;
  const {row, column} = placeOf(td);
  if (row === dominoCursor.row && column === dominoCursor.column) return;
  dominoCursor = {row, column};
  showDominoes();
  td.focus();
});
picker.addEventListener("keydown", (event) => {
  if (event.key !== "Escape") return;
  event.preventDefault();
  closePicker();
});
turnButton.addEventListener("click", () => layDomino(1));
removeButton.addEventListener("click", () => {
  layDomino(2);
  dominoCell(dominoCursor.row, dominoCursor.column).focus();
});
document.getElementById("DominoDone").addEventListener("click", closePicker);
jumpGrid.addEventListener("keydown", (event) => {
  if (!korvel || event.ctrlKey || event.altKey || event.metaKey) return;
  if (ARROWS[event.key]) {
    const {row, column} = arrowStep(cursor, event.key);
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
  const {row, column} = placeOf(td);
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
  showDominoes();
  history.reset(memo.value);
  openKorvelDaily();
  calc.disabled = false;
  document.body.dataset.ready = "true";
  solver.prepare();
});
