// The triangle puzzle's solver, off the page's thread: one request, one answer. The page ends
// the worker to cancel a search.
importScripts("pelvane.js", "wasm-call.js");

const ready = create_pelvane();

onmessage = async (event) => {
  const pelvane = await ready;
  postMessage(callJson(pelvane, "pelvane_solve", ["string"], [event.data.prefix]));
};
