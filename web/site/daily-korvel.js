// korvel's puzzle of the day: the day's dominoes with the path not begun, the score of the
// path laid on them beside the best path's score, which a worker proves when the day opens,
// and "Show the best path". It works on korvel-page.js's memo and module; the page calls
// openKorvelDaily once its module has loaded and korvelDailyChanged after every change of the
// text.
"use strict";

// How long the day's proof may take before the page says it gave up; the day's layouts are
// proven in about a second.
const DAY_PROOF_SECONDS = 60;

const korvelDailyPanel = new DailyPanel("korvel", dailyElements());
const korvelDayProof = new DayProof("korvel-worker.js");
const korvelDailyReveal = document.getElementById("DailyReveal");
let korvelDay = null;      // the day open, as the module describes it, or null
let korvelDayBest = null;  // the proven best path's lines
let korvelRevealed = "";   // the path "Show the best path" laid, which is not the user's own

// Lines 7 to 12 of the memo: the path the user lays, which the shared link holds.
function korvelAttempt() {
  const first = korvelDay.first_order_line - 1;
  return memo.value.split("\n").slice(first, korvelDay.lines.length).join("/");
}

// The day's score of the memo's path: the path on the day's own dominoes, whatever lines 1 to
// 6 now say, so the score is always for the day's puzzle.
function korvelDailyScore() {
  const first = korvelDay.first_order_line - 1;
  const path = memo.value.split("\n").slice(first);
  const text = korvelDay.lines.slice(0, first).concat(path).join("\n");
  return callJson(korvel, "korvel_check", ["string"], [text]).score;
}

function korvelDailyChanged() {
  if (!korvelDay || !korvel) return;
  const attempt = korvelAttempt();
  korvelDailyPanel.scored(korvelDailyScore(), attempt, attempt !== korvelRevealed);
}

function loadKorvelText(lines) { setText(lines.join("\n")); }

function openKorvelDay(asked, attempt) {
  korvelDay = callJson(
      korvel, "korvel_daily", ["string", "number", "number", "number"], [asked, ...localToday()]);
  korvelDayBest = null;
  korvelRevealed = "";
  korvelDailyReveal.disabled = true;
  korvelDailyPanel.open(korvelDay);
  // The attempt gives the path's lines only; the dominoes are always the day's.
  const first = korvelDay.first_order_line - 1;
  const lines = korvelDay.lines.slice();
  const path = attempt ? attempt.split("/").slice(0, lines.length - first) : [];
  path.forEach((line, i) => (lines[first + i] = line));
  loadKorvelText(lines);
  korvelDayProof.start(
      {kind: "path", text: korvelDay.lines.join("\n"), seconds: DAY_PROOF_SECONDS}, (answer) => {
        if (answer.error || !answer.proven)
          return korvelDailyPanel.failed(answer.error || tr("not proven in time"));
        korvelDayBest = answer.lines;
        korvelDailyReveal.disabled = false;
        korvelDailyPanel.proven(answer.score);
      }, (message) => korvelDailyPanel.failed(message));
}

// Called once the module has loaded: the link to today's puzzle, and the day the link opens.
function openKorvelDaily() {
  const today = callJson(
      korvel, "korvel_daily", ["string", "number", "number", "number"], [null, ...localToday()]);
  document.getElementById("DailyOpen").href = dailyLink(today.date);
  const fragment = dailyFragment();
  if (fragment !== null) openKorvelDay(fragment.asked, fragment.attempt);
}

followDailyLinks(() => korvel !== null, openKorvelDaily, () => {
  if (!korvelDay) return;
  korvelDay = null;
  korvelDayProof.stop();
  korvelDailyPanel.close();
});
korvelDailyReveal.addEventListener("click", () => {
  const first = korvelDay.first_order_line - 1;
  korvelRevealed = korvelDayBest.slice(first).join("/");
  loadKorvelText(korvelDayBest);
});
