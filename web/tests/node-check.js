// What the module tests under node share: a native command run to its JSON answer, and named
// checks that report each result and fail the run at the end if any failed.
"use strict";
const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");

// Runs Program with Args (and Input on standard input) and returns what it wrote. Exit
// statuses in Allowed count as answers (a check that finds faults exits 1).
function nativeText(program, args, input = "", allowed = [0]) {
  const run = spawnSync(program, args, {input, encoding: "utf8"});
  assert.ok(allowed.includes(run.status), `${program} ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

// The same run's one JSON answer.
function nativeJson(program, args, input = "", allowed = [0]) {
  return JSON.parse(nativeText(program, args, input, allowed));
}

// check(name, body) runs body and prints "ok" or "not ok" with the reason; done() sets the
// exit status.
function checks() {
  let failures = 0;
  return {
    check(name, body) {
      try {
        body();
        console.log(`ok - ${name}`);
      } catch (error) {
        failures += 1;
        console.log(`not ok - ${name}\n${error.message}`);
      }
    },
    done() { process.exitCode = failures === 0 ? 0 : 1; },
  };
}

module.exports = {
  nativeText,
  nativeJson,
  checks
};
