// What the page tests share: the site served on 127.0.0.1 from this process, and a real
// browser, headless Chromium or Firefox ESR (both Debian's), driven by puppeteer-core: over the
// DevTools protocol for Chromium, over WebDriver BiDi for Firefox. The tests act as a user
// does (click, type, press keys) and read what the page shows.
//
// A page test file: node NAME-page-test.js SITE-FOLDER chromium|firefox
// It calls pageSuite(page, body), whose tests use the session body is given.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const {spawnSync} = require("node:child_process");
const path = require("node:path");
const {after, afterEach, before, describe} = require("node:test");
const puppeteer = require("puppeteer-core");

const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// Serves the folder site on a free port of 127.0.0.1; resolves to the server, whose
// `requested` lists each request's [path, status].
function startServer(site) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const file = path.join(root, decodeURIComponent(new URL(request.url, "http://x").pathname));
    let status = 200;
    let body = null;
    try {
      if (!file.startsWith(root + path.sep)) throw new Error("outside the site");
      body = fs.readFileSync(file);
    } catch {
      status = 404;
    }
    server.requested.push([request.url, status]);
    response.writeHead(status, {
      "Content-Type": CONTENT_TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(body || "not found");
  });
  server.requested = [];
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const ENGINES = {
  chromium: () => ({
    browser: "chrome",
    executablePath: "/usr/bin/chromium",
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-dev-shm-usage",
      "--hide-scrollbars",
      // Chromium refuses to start as root with its sandbox.
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
  }),
  firefox: () => ({
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    protocol: "webDriverBiDi",
    // Beside the test profile's own settings, which point every service at no server.
    extraPrefsFirefox: {
      "network.captive-portal-service.enabled": false,
      "network.connectivity-service.enabled": false,
      "browser.safebrowsing.update.enabled": false,
      "extensions.update.enabled": false,
    },
  }),
};

// A headless browser of the engine with a fresh profile (puppeteer removes it on close).
function launchBrowser(engine) {
  const options = ENGINES[engine];
  if (!options) throw new Error(`no engine "${engine}": chromium or firefox`);
  // A browser that stops answering fails the test within a minute rather than holding it.
  return puppeteer.launch({headless: true, protocolTimeout: 60000, ...options()});
}

// One browser tab on the site at a time, with what the page wrote to its console as an error
// and what it threw kept in `errors`.
class PageSession {
  constructor(file, engine) {
    Object.assign(this, {file, engine, errors: [], allowed: [], page: null, context: null});
    this.viewport = {width: 1024, height: 800};
  }

  // Serves site and opens a browser.
  async start(site) {
    this.server = await startServer(site);
    this.base = `http://127.0.0.1:${this.server.address().port}/`;
    this.browser = await launchBrowser(this.engine);
  }

  async stop() {
    await this.browser?.close();
    this.server?.close();
  }

  // A new tab in place of the last, so that nothing the last one did while it was left (a
  // load cut short) reaches the next test. A fresh tab has a browser context of its own: a
  // first visit, with nothing stored or kept offline.
  async newTab(fresh = false) {
    const [lastPage, lastContext] = [this.page, this.context];
    this.context = fresh ? await this.browser.createBrowserContext() : null;
    this.page = await (this.context || this.browser).newPage();
    await lastPage?.close();
    await lastContext?.close();
    this.page.on("console", (message) => {
      if (message.type() === "error") {
        const url = message.location()?.url;
        this.errors.push(message.text() + (url ? ` (${url})` : ""));
      }
    });
    this.page.on("pageerror", (error) => this.errors.push(String(error)));
    await this.page.setViewport(this.viewport);
  }

  // A fresh document of the suite's page (or file) with fragment in a new tab, once it has
  // loaded its module and answers input (body data-ready). script runs before the page's own.
  async open(fragment = "", {file = this.file, fresh = false, script = null} = {}) {
    await this.newTab(fresh);
    if (script) await this.page.evaluateOnNewDocument(script);
    await this.page.goto(this.base + file + fragment);
    await this.waitReady();
  }

  async waitReady(timeout = 10000) {
    await this.page.waitForFunction(() => document.body?.dataset.ready === "true", {timeout});
  }

  // The size of this tab's viewport and the next tabs'.
  async setViewport(width, height) {
    this.viewport = {width, height};
    await this.page?.setViewport(this.viewport);
  }

  // The element of a selector (an id alone if it has no CSS punctuation).
  async element(selector) {
    const found = await this.page.$(/^[\w-]+$/.test(selector) ? "#" + selector : selector);
    assert.ok(found, `no element ${selector}`);
    return found;
  }

  // A real click at the element's centre, scrolled into view first.
  async click(selector) { await (await this.element(selector)).click(); }

  async press(key) { await this.page.keyboard.press(key); }

  async type(text) { await this.page.keyboard.type(text); }

  // Replaces a text box's content as a user does: select all of it, then type.
  async retype(selector, text) {
    const box = await this.element(selector);
    await box.focus();
    await box.evaluate((e) => e.select());
    await this.press("Backspace");
    if (text) await this.type(text);
  }

  async value(selector) { return (await this.element(selector)).evaluate((e) => e.value); }

  // What the user reads: the element's rendered text.
  async text(selector) { return (await this.element(selector)).evaluate((e) => e.innerText); }

  async attribute(selector, name) {
    return (await this.element(selector)).evaluate((e, name) => e.getAttribute(name), name);
  }

  async style(selector, property, pseudo = null) {
    return (await this.element(selector))
        .evaluate((e, property, pseudo) => getComputedStyle(e, pseudo)[property], property, pseudo);
  }

  async visible(selector) {
    return (await this.element(selector)).evaluate((e) => e.checkVisibility());
  }

  // Whether the element is seen, at least 40 px high, and a click at its centre (scrolled into
  // view) lands on it and on nothing laid over it.
  async hit(selector) {
    return (await this.element(selector)).evaluate((e) => {
      if (e.getClientRects().length === 0) return false;
      e.scrollIntoView({block: "center"});
      const r = e.getBoundingClientRect();
      const at = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
      return r.width > 0 && r.height >= 40 && (at === e || e.contains(at));
    });
  }

  // The id of the focused element.
  async focused() { return this.page.evaluate(() => document.activeElement?.id ?? null); }

  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }

  // Waits until fn (run in the page with args) returns something true, and returns it.
  async until(fn, timeout = 30000, ...args) {
    return (await this.page.waitForFunction(fn, {timeout}, ...args)).jsonValue();
  }

  // Console errors matching pattern are no fault until the end of the test.
  allowErrors(pattern) { this.allowed.push(pattern); }

  // The console errors since the last call, but those allowed.
  takeErrors() {
    return this.errors.splice(0).filter((error) => !this.allowed.some((p) => p.test(error)));
  }
}

// describe(file) around body(session) in one browser of the engine named on the command line,
// with a server of the site; each test must leave no console error behind.
function pageSuite(file, body) {
  const [site, engine] = process.argv.slice(2);
  const session = new PageSession(file, engine);
  describe(`${file} in ${engine}`, () => {
    before(() => session.start(site));
    after(() => session.stop());
    afterEach(() => {
      const errors = session.takeErrors();
      session.allowed = [];
      assert.deepEqual(errors, [], "console errors");
    });
    body(session);
  });
}

// The stdout of a native command of the build the tests run against (PUZZLE_NATIVE_BUILD),
// program being korvel or pelvane; fails on a failed run.
function native(program, args, input = "") {
  const build = process.env.PUZZLE_NATIVE_BUILD;
  assert.ok(build, "PUZZLE_NATIVE_BUILD names no native build");
  const run = spawnSync(path.join(build, program, program), args, {input, encoding: "utf8"});
  assert.equal(run.status, 0, `${program} ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

module.exports = {
  pageSuite,
  startServer,
  launchBrowser,
  native
};
