// The triangle puzzle's solver, off the page's thread: one request (a prefix, or a letter
// budget), one answer. The page ends the worker to cancel a search.
importScripts("pelvane.js", "wasm-call.js");

const ready = create_pelvane();

onmessage = async (event) => {
  const pelvane = await ready;
  const {letters, prefix} = event.data;
  if (letters) {
    postMessage(callJson(
        pelvane, "pelvane_solve_budget", ["number", "number", "number", "number"], letters));
  } else {
    postMessage(callJson(pelvane, "pelvane_solve", ["string"], [prefix]));
  }
};
