// What both pages share: the text kept in the URL fragment, and a solver run in a worker with
// its busy line, its Cancel button and the solver buttons it disables meanwhile.
"use strict";

// The value kept in the fragment as "#KEY=" and the value percent-encoded, or null.
function fragmentValue(key) {
  const fragment = location.hash.slice(1);
  if (!fragment.startsWith(key + "=")) return null;
  try {
    return decodeURIComponent(fragment.slice(key.length + 1));
  } catch {
    return null;
  }
}

function fragmentLink(key, value) { return "#" + key + "=" + encodeURIComponent(value); }

// Calls restore(value) when the fragment changes to a value other than current().
function followFragment(key, current, restore) {
  window.addEventListener("hashchange", () => {
    const value = fragmentValue(key);
    if (value !== null && value !== current()) restore(value);
  });
}

// One search at a time in a worker running script; Cancel ends the worker. onEnd runs after
// every end: an answer, a failure or Cancel. Each search has a worker of its own, started
// ahead (prepare) so that its module has loaded by the time a search is asked for; a worker
// that has searched is ended, with the memory its search took.
class SolverRun {
  constructor(script, {busy, cancel, buttons, onEnd}) {
    Object.assign(this, {script, busy, cancelButton: cancel, buttons, onEnd});
    this.worker = null;
    this.spare = null;
    cancel.addEventListener("click", () => {
      this.stop();
      this.show(false, tr("Search cancelled."));
      this.onEnd();
    });
  }

  get running() { return this.worker !== null; }

  // Starts the worker for the next search, if there is none yet. One that fails to load is
  // dropped, and the search that comes takes a fresh one.
  prepare() {
    if (this.spare) return;
    const spare = new Worker(this.script);
    spare.onerror = () => {
      spare.terminate();
      if (this.spare === spare) this.spare = null;
    };
    this.spare = spare;
  }

  // Posts request; answered(answer) acts on the answer and returns the line to show.
  start(request, label, answered) {
    const worker = this.spare || new Worker(this.script);
    this.worker = worker;
    this.spare = null;
    // A worker ended by Cancel may still report what it was doing when it ended (a script
    // load cut short): only the running worker's events count.
    worker.onmessage = (event) => {
      if (this.worker !== worker) return;
      this.stop();
      this.show(false, answered(event.data));
      this.onEnd();
    };
    worker.onerror = (event) => {
      if (this.worker !== worker) return;
      this.stop();
      this.show(false, formatText(tr("%1$s failed: %2$s"), label, event.message));
      this.onEnd();
    };
    worker.postMessage(request);
    this.show(true, formatText(tr("%s: searching…"), label));
  }

  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.prepare();
  }

  show(working, message) {
    this.busy.textContent = message;
    this.busy.classList.toggle("working", working);
    this.cancelButton.hidden = !working;
    for (const button of this.buttons) button.disabled = working;
    if (working) this.cancelButton.focus();
  }
}

// The page in the browser's language: the catalogue table of the first of navigator.languages
// that the site has (texts-LANG.json, made from the programs' catalogues; texts.json lists
// them), English when none comes before English.
// tr and trN translate the pages' own texts; a module that pageTexts is given translates its
// texts (the fault explanations) from the same table. Set once, before the page is ready.
let pageTable = null;

function tr(text) {
  const found = pageTable && pageTable.messages[text];
  return typeof found === "string" ? found : text;
}

// The table's form of a plural text for count; a rule that names a form the catalogue lacks
// takes its last.
function pluralForm(forms, count) {
  return forms[Math.min(pageTable.pluralIndex(count), forms.length - 1)];
}

function trN(singular, plural, count) {
  const forms = pageTable && pageTable.messages[singular];
  if (Array.isArray(forms)) return pluralForm(forms, count);
  return count === 1 ? singular : plural;
}

// Fills %s, %d (in order) and %N$s, %N$d (the N-th) with values, as the programs do.
function formatText(pattern, ...values) {
  let next = 0;
  return pattern.replace(/%(?:(\d+)\$)?([sd%])/g, (place, number, kind) => {
    if (kind === "%") return number ? place : "%";
    const index = number ? Number(number) - 1 : next++;
    return index < values.length ? String(values[index]) : place;
  });
}

async function fetchTable(lang) {
  const response = await fetch(`texts-${lang}.json`);
  if (!response.ok) return null;
  const table = await response.json();
  // The catalogue's plural rule, an expression in n built from C's operators only.
  table.pluralIndex = new Function("n", `return Number(${table.plural});`);
  return table;
}

// An element marked data-tr-spans is a sentence around its child elements (the day's date, a
// score): its text is translated as one pattern with %1$s, %2$s... in the children's places,
// and the children, which keep their ids and contents, are put where the translation has them.
function translateAround(element) {
  const children = [...element.children];
  let place = 0;
  const pattern =
      [...element.childNodes]
          .map((node) => (node.nodeType === Node.ELEMENT_NODE ? `%${++place}$s` : node.textContent))
          .join("")
          .split(/\s+/)
          .filter(Boolean)
          .join(" ");
  const translated = tr(pattern);
  if (translated === pattern) return;
  const nodes = [];
  for (const part of translated.split(/(%\d+\$s)/)) {
    const child = /^%(\d+)\$s$/.test(part) ? children[Number(part.slice(1, -2)) - 1] : null;
    if (child)
      nodes.push(child);
    else if (part)
      nodes.push(part);
  }
  element.replaceChildren(...nodes);
}

// Loads the table, translates the document's marked texts (data-tr: the element's text;
// data-tr-spans: a sentence around its child elements; data-tr-attrs: the attributes named),
// and installs the lookup in module; resolves to module.
async function pageTexts(modulePromise) {
  // texts.json lists the languages the site has tables for, so that no missing table is asked.
  let available = null;
  for (const wanted of navigator.languages || [navigator.language || "en"]) {
    const lang = wanted.toLowerCase().split("-")[0];
    if (lang === "en") break;
    try {
      if (!available) available = (await (await fetch("texts.json")).json()).languages;
      if (available.includes(lang)) pageTable = await fetchTable(lang);
    } catch {
      pageTable = null;
    }
    if (pageTable) {
      document.documentElement.lang = lang;
      break;
    }
  }
  for (const element of document.querySelectorAll("[data-tr]")) {
    element.textContent = tr(element.textContent.split(/\s+/).filter(Boolean).join(" "));
  }
  for (const element of document.querySelectorAll("[data-tr-spans]")) translateAround(element);
  for (const element of document.querySelectorAll("[data-tr-attrs]")) {
    for (const name of element.dataset.trAttrs.split(/\s+/).filter(Boolean)) {
      if (element.hasAttribute(name)) element.setAttribute(name, tr(element.getAttribute(name)));
    }
  }
  const module = await modulePromise;
  if (module && pageTable) {
    module.translate = (text, plural, count) => {
      const found = pageTable.messages[text];
      if (Array.isArray(found)) return pluralForm(found, count);
      return typeof found === "string" ? found : null;
    };
  }
  return module;
}

// Every page keeps the site for offline use (sw.js); where the browser cannot, it just works
// online.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(
      (error) => console.warn("No offline use:", error));
}
