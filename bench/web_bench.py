"""The web benchmark: the programs' pages in headless Chromium against the site served on
127.0.0.1, and pelvane's module under node beside the native command. A line per case with
its goal, as the native benchmark prints them:
  - the gzip size of each module with its loader, and what a first visit to each page
    downloads (every file the server sent until the page answered input);
  - cold load: a fresh browser profile (nothing cached, no service worker) opening each page,
    from the start of the navigation until the page answers input (its body's data-ready);
  - Calc and ">>" in the page, and a click on korvel's Jump grid that lays or takes back the
    path's last number: the click's handler and the style and layout it leaves;
  - the proven best sequence (21): the native `pelvane solve` (the command, and the search in
    the native benchmark's own process), the single-file module under node, the solve in a
    loaded worker, and "Best sequence" clicked to its answer as the page runs it;
  - the puzzle of the day: each of 30 consecutive days' best proven in a fresh worker, as the
    page does when a day opens (the worker's start included), for both programs.
Fixed repeat counts; medians for the load and clicks, bests for the solve (other work on
the machine only ever adds time).

Usage: python3 bench/web_bench.py WEB-BUILD NATIVE-BUILD (Debian's python3, with its
Selenium); scripts/bench --web builds both and runs it.
"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser_session import start_browser, start_server, wait_ready  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

LOADS = 5  # fresh browsers per page
CLICKS = 40
SOLVES = 20
KB = 1000.0

# Notes when the page first says that it answers input, on the navigation's clock.
READY_PROBE = """
new MutationObserver((_, observer) => {
  if (document.body && document.body.dataset.ready === "true") {
    window.benchReadyAt = performance.now();
    observer.disconnect();
  }
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready"] });
"""

# Clicks arguments[0] arguments[1] times, one click a task, each first preceded by a click of
# arguments[2] if given (untimed); each time is the handler's work and the style and layout
# it leaves, in milliseconds.
TIMED_CLICKS = """
const [button, rounds, before, done] = arguments;
const times = [];
(async () => {
  for (let i = 0; i < rounds; ++i) {
    if (before) before.click();
    await new Promise((resolve) => setTimeout(resolve, 0));
    const start = performance.now();
    button.click();
    document.body.getBoundingClientRect();
    times.push(performance.now() - start);
  }
  done(times);
})();
"""

# A worker of the page's own script asked for the best sequence arguments[0] times in turn:
# the first answer includes starting the worker and loading its module.
WORKER_SOLVES = """
const [rounds, done] = arguments;
const worker = new Worker("pelvane-worker.js");
const answers = [];
let start = performance.now();
worker.onmessage = (event) => {
  answers.push([performance.now() - start, event.data.best, event.data.outcome]);
  if (answers.length === rounds) {
    worker.terminate();
    done(answers);
    return;
  }
  start = performance.now();
  worker.postMessage({ prefix: "" });
};
worker.postMessage({ prefix: "" });
"""

# "Best sequence" clicked, until the busy line gives the answer.
BEST_SEQUENCE_CLICK = """
const done = arguments[0];
const busy = document.getElementById("Busy");
const observer = new MutationObserver(() => {
  if (busy.classList.contains("working")) return;
  observer.disconnect();
  done([performance.now() - start, busy.textContent]);
});
observer.observe(busy, { attributes: true, childList: true, characterData: true, subtree: true });
const start = performance.now();
document.getElementById("BestSequence").click();
"""

# The single-file module under node: the first solve after loading, then the best of the rest.
NODE_SOLVES = """
const [modulePath, callPath, rounds] = process.argv.slice(1);
const { callJson } = require(callPath);
require(modulePath)().then((pelvane) => {
  const times = [];
  let best = 0;
  for (let i = 0; i < Number(rounds); ++i) {
    const start = performance.now();
    best = callJson(pelvane, "pelvane_solve", ["string"], [""]).best;
    times.push(performance.now() - start);
  }
  console.log(JSON.stringify({ times, best }));
});
"""


def line(case, value, unit, note=""):
    print("%-52s %10.3f %-2s  %s" % (case, value, unit, note))


def below(value, limit, text):
    return "(goal < %s)%s" % (text, "" if value < limit else "  MISSED")


def gzip_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), 6))


def sizes(site):
    for program in ("korvel", "pelvane"):
        files = [os.path.join(site, program + ending) for ending in (".js", ".wasm")]
        raw = sum(os.path.getsize(f) for f in files) / KB
        packed = sum(gzip_size(f) for f in files) / KB
        line("size: %s module + loader, gzip" % program, packed, "KB",
             "%s; %.1f KB as built" % (below(packed, 300, "300 KB"), raw))


def served_files(site, requested):
    """The site's files that the server sent whole (answer 200), once for each time."""
    files = []
    for path, code in requested:
        name = path.split("?")[0].split("#")[0].lstrip("/") or "index.html"
        if code == 200 and os.path.isfile(os.path.join(site, name)):
            files.append(name)
    return files


def cold_loads(site, base, requested, page):
    """Median time to ready over fresh browsers, and the files the first visit fetched."""
    times = []
    first_visit = None
    for _ in range(LOADS):
        browser = start_browser()
        try:
            browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_PROBE})
            del requested[:]
            browser.get(base + page)
            wait_ready(browser)
            times.append(browser.execute_script("return window.benchReadyAt"))
            time.sleep(0.5)  # what the service worker's start fetches comes in too
            if first_visit is None:
                first_visit = served_files(site, requested)
        finally:
            browser.quit()
    return statistics.median(times), max(times), first_visit


def loads(site, base, requested):
    for page in ("korvel.html", "pelvane.html"):
        median, worst, files = cold_loads(site, base, requested, page)
        line("cold load: %s until it answers input, median" % page, median, "ms",
             "%s; worst of %d %.1f ms" % (below(median, 1000, "1 s"), LOADS, worst))
        raw = sum(os.path.getsize(os.path.join(site, f)) for f in files) / KB
        packed = sum(gzip_size(os.path.join(site, f)) for f in files) / KB
        line("first visit: %s downloads, gzip" % page, packed, "KB",
             "%d files, %.1f KB as served here: %s" % (len(files), raw, " ".join(files)))
        again = sorted({f for f in files if files.count(f) > 1})
        if again:
            print("%-52s %s" % ("", "sent more than once: " + " ".join(again)))


def timed_clicks(browser, button, before=None):
    return browser.execute_async_script(
        TIMED_CLICKS, browser.find_element(By.ID, button), CLICKS,
        browser.find_element(By.ID, before) if before else None)


def clicks(base):
    browser = start_browser()
    try:
        browser.get(base + "korvel.html")
        wait_ready(browser)
        calc = timed_clicks(browser, "Button1")
        score = browser.find_element(By.ID, "Edit1").get_attribute("value")
        # The example's last number, 21, taken back and laid again by turns: each click writes
        # the path's lines and the whole page follows (grids, faults, score, next cells).
        path_clicks = timed_clicks(browser, "StringGrid2-1-7")
        path_score = browser.find_element(By.ID, "Edit1").get_attribute("value")
        browser.get(base + "pelvane.html")
        wait_ready(browser)
        play_all = timed_clicks(browser, "Button1", before="Button3")
        pelvane_score = browser.find_element(By.ID, "Edit2").get_attribute("value")
    finally:
        browser.quit()
    for case, times, shown in (("korvel Calc on the example", calc, score),
                               ('pelvane ">>" on the start sequence', play_all, pelvane_score)):
        median = statistics.median(times)
        line(case + " in the page, median", median, "ms",
             "%s; worst of %d %.2f ms; score %s" % (below(median, 5, "5 ms"), CLICKS, max(times), shown))
    median = statistics.median(path_clicks)
    line("korvel click on a Jump grid cell, median", median, "ms",
         "%s; worst of %d %.2f ms %s; score %s" % (below(median, 5, "5 ms"), CLICKS, max(path_clicks),
                                                   below(max(path_clicks), 16, "16 ms"), path_score))


def best_time(command):
    best = None
    for _ in range(SOLVES):
        start = time.perf_counter()
        run = subprocess.run(command, stdout=subprocess.PIPE, check=True)
        elapsed = (time.perf_counter() - start) * 1e3
        best = elapsed if best is None else min(best, elapsed)
    return best, json.loads(run.stdout)


def within_twice(value, native, of):
    ratio = value / native
    return "%.2f x %s%s (goal <= 2 x)" % (ratio, of, "" if ratio <= 2 else "  MISSED")


def native_search(native_build):
    """The native benchmark's own time for the same question, in its process (best of its
    runs), or None when its program or its line is not there."""
    program = os.path.join(native_build, "bench", "bench_solve")
    if not os.access(program, os.X_OK):
        return None
    run = subprocess.run([program], stdout=subprocess.PIPE, text=True, check=False)
    for text in run.stdout.splitlines():
        if text.startswith("free optimum with proof"):
            words = text[len("free optimum with proof"):].split()
            if len(words) > 1 and words[1] == "ms":
                return float(words[0])
    return None


def solves(web_build, native_build, base):
    pelvane = os.path.join(native_build, "pelvane", "pelvane")
    command, answer = best_time([pelvane, "solve", "--json"])
    if answer["best"] != 21 or not answer["proven"]:
        sys.exit("web_bench: pelvane solve did not prove 21: %s" % answer)
    # The program links the window's libraries, so most of a run is its start; the same
    # command with every letter given has nothing to search.
    start_up, _ = best_time([pelvane, "solve", "--json", "--prefix", answer["sequence"]])
    line("pelvane solve 21: native command, best", command, "ms")
    line("same, all 36 letters given: the command's start", start_up, "ms")
    native = native_search(native_build)
    if native is None:
        native = command
        line("pelvane solve 21: native search in its process", 0, "ms",
             "not measured (no bench/bench_solve): the ratios below are to the command")
    else:
        line("pelvane solve 21: native search in its process", native, "ms",
             "bench_solve's free optimum with proof")

    node = subprocess.run(
        ["node", "-e", NODE_SOLVES, os.path.join(web_build, "node", "pelvane.js"),
         os.path.join(web_build, "site", "wasm-call.js"), str(SOLVES + 1)],
        stdout=subprocess.PIPE, check=True, text=True)
    node_times = json.loads(node.stdout)["times"]
    node_best = min(node_times[1:])
    line("pelvane solve 21: module under node, best", node_best, "ms",
         "%s; the first after loading %.1f ms"
         % (within_twice(node_best, native, "the native search"), node_times[0]))

    browser = start_browser()
    try:
        browser.get(base + "pelvane.html")
        wait_ready(browser)
        in_worker = browser.execute_async_script(WORKER_SOLVES, SOLVES + 1)
        clicked = []
        for _ in range(SOLVES):
            time.sleep(0.2)  # as a user would wait: the page has its next worker loaded by then
            clicked.append(browser.execute_async_script(BEST_SEQUENCE_CLICK))
    finally:
        browser.quit()
    if any(best != 21 or outcome != "proven" for _, best, outcome in in_worker) or \
            any("21, proven" not in text for _, text in clicked):
        sys.exit("web_bench: the worker did not prove 21: %s %s" % (in_worker, clicked))
    warm = min(t for t, _, _ in in_worker[1:])
    line("pelvane solve 21: in a loaded worker, best", warm, "ms",
         "%s; the first, with the worker's start, %.1f ms"
         % (within_twice(warm, native, "the native search"), in_worker[0][0]))
    click = min(t for t, _ in clicked)
    line('pelvane "Best sequence" click to its answer, best', click, "ms",
         "%s; as the page runs it, in the worker it started ahead; median %.1f ms"
         % (within_twice(click, command, "the native command"),
            statistics.median(t for t, _ in clicked)))


# The days the daily proofs are measured on: fixed, so that runs compare.
DAILY_FIRST = "2027-01-01"
DAILY_DAYS = 30

# Each of arguments[1] days from arguments[0] on: the day's puzzle from the page's module, and
# its best proven in a fresh worker of the page's own script, as the page opens a day; each
# answer with the time from the worker's start to its answer.
DAILY_PROOFS = """
const [first, days, done] = arguments;
const korvelPage = typeof korvel !== "undefined";
const module = korvelPage ? korvel : pelvane;
const today = [9999, 12, 31];
const results = [];
let date = first;
(async () => {
  for (let day = 0; day < days; ++day) {
    const puzzle = callJson(module, korvelPage ? "korvel_daily" : "pelvane_daily",
                            ["string", "number", "number", "number"], [date, ...today]);
    const request = korvelPage ? { kind: "path", text: puzzle.lines.join("\\n"), seconds: 60 }
                               : { letters: puzzle.budget };
    const start = performance.now();
    const answer = await new Promise((resolve) => {
      const worker = new Worker(korvelPage ? "korvel-worker.js" : "pelvane-worker.js");
      worker.onmessage = (event) => {
        worker.terminate();
        resolve(event.data);
      };
      worker.postMessage(request);
    });
    const proven = korvelPage ? answer.proven : answer.outcome === "proven";
    results.push([date, performance.now() - start, proven, korvelPage ? answer.score : answer.best]);
    date = puzzle.next;
  }
  done(results);
})();
"""


def daily_proofs(base):
    browser = start_browser()
    try:
        for program in ("korvel", "pelvane"):
            browser.get(base + program + ".html")
            wait_ready(browser)
            browser.set_script_timeout(DAILY_DAYS * 60)
            results = browser.execute_async_script(DAILY_PROOFS, DAILY_FIRST, DAILY_DAYS)
            unproven = [date for date, _, proven, _ in results if not proven]
            if unproven:
                sys.exit("web_bench: %s's day not proven: %s" % (program, unproven))
            times = [t for _, t, _, _ in results]
            worst_date = max(results, key=lambda r: r[1])[0]
            median = statistics.median(times)
            line("%s day's best in a worker, %d days, median" % (program, DAILY_DAYS), median, "ms",
                 below(median, 1000, "1 s") + "; from %s, the worker's start included" % DAILY_FIRST)
            line("%s day's best in a worker, worst" % program, max(times), "ms",
                 below(max(times), 3000, "3 s") + "; " + worst_date)
    finally:
        browser.quit()


def main():
    web_build, native_build = (os.path.abspath(folder) for folder in sys.argv[1:3])
    site = os.path.join(web_build, "site")
    requested = []
    server = start_server(site, requested)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        print("%-52s %13s" % ("case", "figure"))
        sizes(site)
        loads(site, base, requested)
        clicks(base)
        solves(web_build, native_build, base)
        daily_proofs(base)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
