// Calls one of a module's binding functions, which answer JSON in a fresh buffer, and frees
// the buffer. Shared by the pages and their workers (and the tests under node).
function callJson(module, name, types, args) {
  const pointer = module.ccall(name, "number", types, args);
  try {
    return JSON.parse(module.UTF8ToString(pointer));
  } finally {
    module._free(pointer);
  }
}
if (typeof module !== "undefined") module.exports = {callJson};
