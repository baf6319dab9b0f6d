// The triangle puzzle's page: the sequence box, ">", ">>" and "Clear", the board drawn from the
// program's own cell geometry and palette, the score, the solver in a worker, and the link that
// holds the sequence; the puzzle of the day, held to the day's letters.
"use strict";

const SVG = "http://www.w3.org/2000/svg";
const STATE_TYPES = ["string", "string", "number", "number", "number"];

const sequence = document.getElementById("Edit1");
const step = document.getElementById("Button2");
const playAll = document.getElementById("Button1");
const clear = document.getElementById("Button3");
const score = document.getElementById("Edit2");
const image = document.getElementById("Image1");
const boardText = document.getElementById("BoardText");
const bestSequence = document.getElementById("BestSequence");
const bestCompletion = document.getElementById("BestCompletion");
const cancel = document.getElementById("Cancel");
const busy = document.getElementById("Busy");
const share = document.getElementById("Share");

let pelvane = null;
let layout = null;
// The engine state and the board's words as the binding last gave them; the empty board's come
// with the layout.
let state = null;
let description = "";
let counted = [];

// The board as the window draws it: the cells' triangles in the program's palette, cut apart
// by black lines, on the picture's background; a counted cell's dot is a black dot on a white
// box with the cell's fill point as its top-left corner.

function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

function buildBoard() {
  image.setAttribute("viewBox", `0 0 ${layout.width} ${layout.height}`);
  // The picture's own size gives the box its height (the style scales it to the column), so
  // what follows the board is laid out below it, not under it.
  image.setAttribute("width", layout.width);
  image.setAttribute("height", layout.height);
  image.appendChild(
      svgElement("rect", {width: layout.width, height: layout.height, fill: layout.background}));
  for (const [i, cell] of layout.cells.entries()) {
    const triangle = svgElement("polygon", {
      points: cell.corners.map(([x, y]) => `${x},${y}`).join(" "),
      stroke: "#000",
      "stroke-width": layout.line_width,
      "stroke-linejoin": "round",
    });
    triangle.dataset.cell = i + 1;
    image.appendChild(triangle);
  }
  // The dots above every line, as the window draws them after the fills.
  for (const cell of layout.cells) {
    const dot = svgElement("g", {class: "dot"});
    const box = layout.dot;
    dot.appendChild(svgElement(
        "rect", {x: cell.x, y: cell.y, width: box.width, height: box.height, fill: "#fff"}));
    dot.appendChild(svgElement("circle", {
      cx: cell.x + box.width / 2,
      cy: cell.y + box.height / 2,
      r: box.diameter / 2,
      fill: "#000",
    }));
    image.appendChild(dot);
  }
}

// A colour letter's code: its place in the program's colour letters, from 1; 0 for an empty cell.
function colourCode(letter) { return layout.letters.indexOf(letter) + 1; }

function showBoard() {
  const letters = state.cells.padEnd(layout.cells.length, layout.empty_letter);
  const triangles = image.querySelectorAll("polygon[data-cell]");
  const dots = image.querySelectorAll("g.dot");
  triangles.forEach(
      (triangle, i) => triangle.setAttribute("fill", layout.palette[colourCode(letters[i])]));
  dots.forEach((dot, i) => (dot.style.display = counted.includes(i + 1) ? "" : "none"));
  image.dataset.cells = letters;
  image.dataset.counted = counted.join(",");
  boardText.textContent = formatText(tr("%1$s Score %2$s."), description, score.value);
}

// What an answer of the binding says of the board: its state, its words and, once counted,
// the counted cells and the score.
function takeBoard(answer) {
  state = answer.state;
  description = answer.description;
  if (answer.counted !== undefined) {
    counted = answer.counted;
    score.value = String(answer.score);
    dailyScored(answer.score);
  }
  showBoard();
}

function resetBoard() {
  state = layout.empty.state;
  description = layout.empty.description;
  counted = [];
  score.value = "0";
  showBoard();
}

function stateArgs(text) {
  return [text, state.cells, state.seq_pos, state.falling_cell, state.falling_colour];
}

// Any change of the sequence empties the board, as in the window.
function sequenceChanged() {
  share.href = fragmentLink("seq", sequence.value);
  resetBoard();
  dailyScored(null);
}

const solver = new SolverRun("pelvane-worker.js", {
  busy,
  cancel,
  buttons: [bestSequence, bestCompletion],
  onEnd: () => sequence.focus(),
});

// The answer goes into the sequence box if it is proven and the box still holds the text it
// was asked for, as in the window.
function solve(prefix, label) {
  const asked = sequence.value;
  solver.start({prefix}, label, (answer) => {
    if (answer.outcome !== "proven")
      return formatText(tr("%1$s: no proven answer (%2$s)."), label, answer.outcome);
    if (sequence.value !== asked)
      return formatText(tr("%s: the sequence changed meanwhile; the answer was dropped."), label);
    sequence.value = answer.sequence;
    sequenceChanged();
    return formatText(tr("%1$s: %2$d, proven. Press >> to play it."), label, answer.best);
  });
}

step.addEventListener("click", () => {
  takeBoard(callJson(pelvane, "pelvane_step", STATE_TYPES, stateArgs(sequence.value)));
});
playAll.addEventListener("click", () => {
  takeBoard(callJson(pelvane, "pelvane_play", STATE_TYPES, stateArgs(sequence.value)));
});
clear.addEventListener("click", resetBoard);
sequence.addEventListener("input", () => {
  if (heldToBudget()) sequenceChanged();
});
bestSequence.addEventListener("click", () => solve("", tr("Best sequence")));
bestCompletion.addEventListener("click", () => solve(sequence.value, tr("Best completion")));
followFragment("seq", () => sequence.value, (text) => {
  leaveDaily();
  sequence.value = text;
  sequenceChanged();
});

pageTexts(create_pelvane()).then((module) => {
  pelvane = module;
  layout = callJson(pelvane, "pelvane_layout", [], []);
  buildBoard();
  const shared = fragmentValue("seq");
  sequence.value = shared !== null ? shared : layout.start;
  sequenceChanged();
  openDailyFromLink();
  // The window opens with the start text selected, ready to be typed over.
  sequence.focus();
  sequence.select();
  document.body.dataset.ready = "true";
  solver.prepare();
});

// The puzzle of the day: the day's letter budget, the sequence box held to it, the score beside
// the day's best, which a worker of its own proves when the day opens.
const dailyPanel = new DailyPanel("pelvane", dailyElements());
const dayProof = new DayProof("pelvane-worker.js");
const dailyBudget = document.getElementById("DailyBudget");
const dailyLeft = document.getElementById("DailyLeft");
const dailyRefused = document.getElementById("DailyRefused");
const dailyReveal = document.getElementById("DailyReveal");
const dailyOpen = document.getElementById("DailyOpen");
let daily = null;  // the day open, as the module describes it, or null in free play
let dailyBestSequence = "";
let acceptedSequence = "";
let revealed = false;

function budgetLeft(text) {
  return callJson(
      pelvane, "pelvane_budget_left", ["string", "number", "number", "number", "number"],
      [text, ...daily.budget]);
}

function letterCounts(counts) {
  return [...daily.colour_letters].map((letter, i) => `${letter} ${counts[i]}`).join(", ");
}

// In the day's puzzle, an edit that would hold more of a letter than the day allows is undone,
// with a short note; true when the edit stands (and always in free play).
function heldToBudget() {
  if (!daily) return true;
  const left = budgetLeft(sequence.value);
  if (!left.within) {
    const caret =
        Math.max(0, sequence.selectionStart - (sequence.value.length - acceptedSequence.length));
    sequence.value = acceptedSequence;
    sequence.setSelectionRange(caret, caret);
    const over = [...daily.colour_letters].filter((_, i) => left.left[i] < 0).join(", ");
    dailyRefused.textContent = formatText(tr("No %s left among the day's letters."), over);
    return false;
  }
  acceptedSequence = sequence.value;
  dailyRefused.textContent = "";
  dailyLeft.textContent = letterCounts(left.left);
  revealed = false;
  return true;
}

// The score after a play, or null when the board was emptied; a revealed best is not the
// user's own and is not kept.
function dailyScored(value) {
  if (!daily) return;
  dailyPanel.scored(value, sequence.value, !revealed);
}

function openDaily(asked, attempt) {
  daily = callJson(
      pelvane, "pelvane_daily", ["string", "number", "number", "number"], [asked, ...localToday()]);
  dailyPanel.open(daily);
  dailyBudget.textContent = letterCounts(daily.budget);
  dailyReveal.disabled = true;
  dailyBestSequence = "";
  revealed = false;
  acceptedSequence = "";
  sequence.value = budgetLeft(attempt).within ? attempt : "";
  heldToBudget();
  sequenceChanged();
  dayProof.start({letters: daily.budget}, (answer) => {
    if (answer.outcome !== "proven") return dailyPanel.failed(answer.outcome);
    dailyBestSequence = answer.sequence;
    dailyReveal.disabled = false;
    dailyPanel.proven(answer.best);
  }, (message) => dailyPanel.failed(message));
}

function leaveDaily() {
  if (!daily) return;
  daily = null;
  dayProof.stop();
  dailyPanel.close();
}

function openDailyFromLink() {
  const today = callJson(
      pelvane, "pelvane_daily", ["string", "number", "number", "number"], [null, ...localToday()]);
  dailyOpen.href = dailyLink(today.date);
  const fragment = dailyFragment();
  if (fragment !== null) openDaily(fragment.asked, fragment.attempt);
}

followDailyLinks(() => pelvane !== null, openDailyFromLink, leaveDaily);
dailyReveal.addEventListener("click", () => {
  sequence.value = dailyBestSequence;
  heldToBudget();
  sequenceChanged();
  revealed = true;
  playAll.click();
});
