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

function fragmentLink(key, value) {
  return "#" + key + "=" + encodeURIComponent(value);
}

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
  constructor(script, { busy, cancel, buttons, onEnd }) {
    Object.assign(this, { script, busy, cancelButton: cancel, buttons, onEnd });
    this.worker = null;
    this.spare = null;
    cancel.addEventListener("click", () => {
      this.stop();
      this.show(false, "Search cancelled.");
      this.onEnd();
    });
  }

  get running() {
    return this.worker !== null;
  }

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
    this.worker = this.spare || new Worker(this.script);
    this.spare = null;
    this.worker.onmessage = (event) => {
      this.stop();
      this.show(false, answered(event.data));
      this.onEnd();
    };
    this.worker.onerror = (event) => {
      this.stop();
      this.show(false, `${label} failed: ${event.message}`);
      this.onEnd();
    };
    this.worker.postMessage(request);
    this.show(true, label + ": searching…");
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

// Every page keeps the site for offline use (sw.js); where the browser cannot, it just works
// online.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((error) => console.warn("No offline use:", error));
}
