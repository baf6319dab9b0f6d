// The puzzle of the day on either page: which day the link asks for, the day's panel (its date,
// the proven best beside the user's score, the way to today and to earlier days, the line and
// the link to share), and the best reached on each day, kept in this browser only. The day's
// puzzle itself and every rule come from the program's module.
"use strict";

// What the link says after "#daily=" (and the attempt after "&try="), or null when it does not
// open a day. Never throws: a fragment that is no date, or not even percent-encoding, is
// passed on as it stands, and the module says whether it names a day.
function dailyFragment() {
  const fragment = location.hash.slice(1);
  if (!fragment.startsWith("daily")) return null;
  // The module reads a C string, which a NUL would end early.
  const decode = (text) => {
    try {
      return decodeURIComponent(text).replace(/\0/g, "\uFFFD");
    } catch {
      return text;
    }
  };
  const parts = fragment.split("&");
  const [key, ...value] = parts[0].split("=");
  if (key !== "daily") return null;
  const attempt = parts.slice(1).find((part) => part.startsWith("try="));
  return {asked: decode(value.join("=")), attempt: attempt ? decode(attempt.slice(4)) : ""};
}

function dailyLink(date, attempt) {
  return "#daily=" + date + (attempt ? "&try=" + encodeURIComponent(attempt) : "");
}

// Today on this machine, as the module takes it: year, month and day of the local date.
function localToday() {
  const now = new Date();
  return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
}

// The best score reached on each day, in local storage under one key per program. A store
// that is missing, refused, full or holds anything else than such a table leaves the page
// without history: nothing is kept, and nothing throws.
class DayHistory {
  constructor(program) { this.key = "puzzle-tools-daily-" + program; }

  read() {
    try {
      const table = JSON.parse(localStorage.getItem(this.key) || "{}");
      if (table === null || typeof table !== "object" || Array.isArray(table)) return {};
      const kept = {};
      for (const [date, best] of Object.entries(table)) {
        if (/^\d{4}-\d{2}-\d{2}$/.test(date) && Number.isInteger(best) && best >= 0)
          kept[date] = best;
      }
      return kept;
    } catch {
      return {};
    }
  }

  best(date) {
    const best = this.read()[date];
    return best === undefined ? null : best;
  }

  // Keeps score for date if it is the day's best so far; false when the store refused it.
  keep(date, score) {
    const table = this.read();
    if (table[date] !== undefined && table[date] >= score) return true;
    table[date] = score;
    try {
      localStorage.setItem(this.key, JSON.stringify(table));
      return true;
    } catch {
      return false;
    }
  }

  // The days kept, the latest first.
  days() { return Object.entries(this.read()).sort(([a], [b]) => (a < b ? 1 : -1)); }
}

// The day's panel. elements: the panel's parts by role (see the pages' markup); program: the
// name that heads the shared line. The page calls open(day) with the module's answer for the
// day, proven(best) once the worker has proven the day's best, and scored(score, attempt)
// after every play or change of the attempt. The panel's Copy button copies the shared line.
class DailyPanel {
  constructor(program, elements) {
    Object.assign(this, {program, elements});
    elements.copy.addEventListener("click", () => copyResult(elements.result, elements.copy));
    this.history = new DayHistory(program);
    this.day = null;
    this.best = null;
    this.score = null;
    this.attempt = "";
  }

  open(day) {
    const e = this.elements;
    this.day = day;
    this.best = null;
    this.score = null;
    this.attempt = "";
    e.panel.hidden = false;
    document.body.classList.add("daily-mode");
    e.date.textContent = day.date;
    e.note.textContent = day.note;
    e.note.hidden = day.note === "";
    e.best.textContent = "";
    e.best.setAttribute("aria-busy", "true");
    e.proving.textContent = tr("Proving the day's best…");
    e.proving.classList.add("working");
    e.previous.href = dailyLink(day.previous || day.date);
    e.previous.hidden = day.previous === null;
    e.previous.textContent = "← " + (day.previous || "");
    e.next.href = dailyLink(day.next || day.today);
    e.next.hidden = day.next === null;
    e.next.textContent = (day.next || "") + " →";
    e.today.href = dailyLink(day.today);
    e.today.hidden = day.date === day.today;
    this.show();
  }

  // Hides the panel and gives the page back its plain layout.
  close() {
    this.elements.panel.hidden = true;
    document.body.classList.remove("daily-mode");
  }

  proven(best) {
    const e = this.elements;
    this.best = best;
    e.best.textContent = String(best);
    e.best.removeAttribute("aria-busy");
    e.proving.textContent = "";
    e.proving.classList.remove("working");
    this.show();
  }

  failed(message) {
    this.elements.proving.textContent =
        formatText(tr("The day's best could not be proven: %s"), message);
    this.elements.proving.classList.remove("working");
  }

  // keep: whether the score is the user's own, to be kept as the day's best so far (a best
  // that was revealed is not).
  scored(score, attempt, keep = true) {
    this.score = score;
    this.attempt = attempt;
    if (keep && score !== null && score > 0) this.history.keep(this.day.date, score);
    this.show();
  }

  // The line to share: "korvel 2027-01-04: 3712 of 3761", in the page's language.
  resultLine() {
    const best = this.best === null ? "?" : String(this.best);
    return formatText(
        tr("%1$s %2$s: %3$s of %4$s"), this.program, this.day.date,
        this.score === null ? 0 : this.score, best);
  }

  show() {
    const e = this.elements;
    if (!this.day) return;
    const score = this.score === null ? 0 : this.score;
    e.score.textContent = String(score);
    const kept = this.history.best(this.day.date);
    e.kept.textContent = kept === null ? "" : formatText(tr("(your best on this day: %s)"), kept);
    e.result.value = this.resultLine();
    e.share.href = dailyLink(this.day.date, this.attempt);
    e.solved.hidden = this.best === null || score < this.best;
    e.days.replaceChildren(...this.history.days().slice(0, 7).map(([date, best]) => {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = dailyLink(date);
      link.textContent = date;
      item.append(link, `: ${best}`);
      return item;
    }));
  }
}

// The panel's parts, found by the ids both pages give them.
function dailyElements() {
  const ids = {
    panel: "Daily",
    date: "DailyDate",
    note: "DailyNote",
    best: "DailyBest",
    proving: "DailyProving",
    score: "DailyScore",
    kept: "DailyKept",
    previous: "DailyPrevious",
    next: "DailyNext",
    today: "DailyToday",
    result: "DailyResult",
    copy: "DailyCopy",
    share: "DailyShare",
    solved: "DailySolved",
    days: "DailyDays",
  };
  return Object.fromEntries(
      Object.entries(ids).map(([role, id]) => [role, document.getElementById(id)]));
}

// A link to another day opens it (open), any other link leaves the day's puzzle (leave); both
// wait for the page's module (ready).
function followDailyLinks(ready, open, leave) {
  window.addEventListener("hashchange", () => {
    if (!ready()) return;
    if (dailyFragment() !== null)
      open();
    else
      leave();
  });
}

// One proof of the day's best at a time, in a worker of its own, so that the page's solvers
// stay free; opening another day ends the proof of the one before.
class DayProof {
  constructor(script) {
    this.script = script;
    this.worker = null;
  }

  start(request, done, failed) {
    this.stop();
    const worker = new Worker(this.script);
    this.worker = worker;
    worker.onmessage = (event) => {
      if (this.worker !== worker) return;
      this.stop();
      done(event.data);
    };
    worker.onerror = (event) => {
      if (this.worker !== worker) return;
      this.stop();
      failed(event.message || tr("the worker stopped"));
    };
    worker.postMessage(request);
  }

  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
  }
}

// The text of the panel's shared line, copied where the browser allows; the line stays
// selectable either way.
function copyResult(output, button) {
  const text = output.value;
  const done = () => (button.textContent = tr("Copied"));
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(done, () => selectOutput(output));
  } else {
    selectOutput(output);
  }
}

function selectOutput(output) {
  const range = document.createRange();
  range.selectNodeContents(output);
  const selection = getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

if (typeof module !== "undefined") module.exports = {DayHistory, dailyLink};
