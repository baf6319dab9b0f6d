// The domino checker's solvers, off the page's thread: one request, one answer. The page
// ends the worker to cancel a search.
importScripts("korvel.js", "wasm-call.js");

const ready = create_korvel();

onmessage = async (event) => {
  const request = event.data;
  const korvel = await ready;
  let answer;
  if (request.kind === "path") {
    answer =
        callJson(korvel, "korvel_best_path", ["string", "number"], [request.text, request.seconds]);
  } else {
    answer = callJson(korvel, "korvel_best_solution", ["number"], [request.seconds]);
  }
  postMessage(answer);
};
