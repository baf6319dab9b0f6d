// The domino checker's page in a browser set to German or French: the page's own texts and a
// red cell's explanation in that language, the form's own texts ("Calc", the title) as they
// are; in an English browser everything as written. The puzzle of the day on both pages and the
// list of the tools in German: the sentences around the day's figures, and the figures kept.
// Usage: node translated-page-test.js SITE-FOLDER chromium|firefox
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const {test} = require("node:test");
const {pageSuite} = require("./page-session.js");

// A puzzle whose cell at row 5, column 3 of the jump grid is no knight's move from 11.
const CAROL = fs.readFileSync(path.join(__dirname, "../../examples/carol.txt"), "utf8").trimEnd();

const LANGUAGES = [
  {
    languages: ["de-DE", "de"],
    bestPath: "Bester Pfad für diese Dominosteine",
    link: "Link zu diesem Text",
    undo: "Rückgängig",
    explanation:
        "Zeile 5, Spalte 3: 12 liegt keinen Rösselsprung von 11 in Zeile 2, Spalte 6 entfernt",
  },
  {
    languages: ["fr-FR", "fr", "en"],
    bestPath: "Meilleur chemin pour ces dominos",
    link: "Lien vers ce texte",
    undo: "Défaire",
    explanation:
        "ligne 5, colonne 3 : 12 n’est pas à un saut de cavalier de 11 en ligne 2, colonne 6",
  },
  {
    // A language the site has no catalogue for falls back to English.
    languages: ["it-IT", "it"],
    bestPath: "Best path for these dominoes",
    link: "Link to this text",
    undo: "Undo",
    explanation: "row 5, column 3: 12 is not a knight's move from 11 at row 2, column 6",
  },
];

pageSuite("korvel.html", (page) => {
  for (const language of LANGUAGES) {
    test(`a browser set to ${language.languages[0]} reads the page in its language`, async () => {
      // The browser's preferred languages, as its settings give them, before the page runs.
      const script = `Object.defineProperty(navigator, "languages", {get: () => ${
          JSON.stringify(language.languages)}});`;
      await page.open("#text=" + encodeURIComponent(CAROL), {script});
      assert.equal(await page.text("BestPath"), language.bestPath);
      assert.equal(await page.text("Share"), language.link);
      assert.equal(await page.text("Undo"), language.undo);
      assert.equal(await page.text("Button1"), "Calc");
      assert.equal(await page.text("header h1"), "7. Stravo  v1.0");
      assert.equal(await page.text("Label1"), "Jump");
      await page.click("Button1");
      assert.equal(await page.value("Edit1"), "0");
      const red = await page.element("#StringGrid2 tbody tr:nth-child(5) td:nth-of-type(3)");
      assert.equal(await red.evaluate((td) => td.title), language.explanation);
    });
  }
});

const GERMAN = `Object.defineProperty(navigator, "languages", {get: () => ["de-DE", "de"]});`;
const DAY = "2027-01-04";

pageSuite("korvel.html", (page) => {
  const dayShown = async (file) => {
    await page.open("#daily=" + DAY, {file, script: GERMAN});
    await page.until(() => DailyBest.textContent !== "", 60000);
    return Number(await page.text("DailyBest"));
  };

  test("a solver's answer says in German that the text has changed since", async () => {
    await page.open("", {script: GERMAN});
    await page.click("BestSolution");
    await page.until(() => !Busy.classList.contains("working"), 60000);
    await page.click("#StringGrid2 tbody tr:nth-child(1) td:nth-of-type(1)");
    assert.equal(
        await page.style("Busy", "content", "::after"), '" Der Text wurde seitdem geändert."');
  });

  test("the puzzle of the day in a German browser", async () => {
    const best = await dayShown("korvel.html");
    assert.equal(
        await page.text("DailyTitle"), `Rätsel des Tages ${DAY}: Legen Sie den besten Pfad`);
    // The figures are the page's own elements still, in the places the sentence gives them.
    assert.equal(await page.text("DailyDate"), DAY);
    assert.match(
        await page.text(".daily-score"),
        new RegExp(`^Punktzahl \\d+ bei einem Bestwert von ${best}\\b`));
    const score = Number(await page.text("DailyScore"));
    assert.equal(await page.value("DailyResult"), `korvel ${DAY}: ${score} von ${best}`);
    assert.equal(await page.text("DailyReveal"), "Den besten Pfad zeigen");
    assert.equal(await page.text("#Daily summary"), "Andere Tage");
  });

  test("pelvane's puzzle of the day in a German browser", async () => {
    const best = await dayShown("pelvane.html");
    assert.equal(await page.text("DailyTitle"), `Rätsel des Tages ${DAY}`);
    assert.equal(await page.text("#Daily summary"), "Andere Tage");
    assert.match(
        await page.text(".daily-letters"),
        /^Die Buchstaben des Tages: R \d+, .*\. Übrig: R \d+, .*\./);
    assert.equal(await page.value("DailyResult"), `pelvane ${DAY}: 0 von ${best}`);
    // Typing more reds than the day holds: the last one is refused, in German.
    const reds = Number((await page.text("DailyBudget")).match(/^R (\d+)/)[1]);
    await (await page.element("Edit1")).focus();
    await page.type("r".repeat(reds + 1));
    assert.equal(
        await page.text("DailyRefused"), "Unter den Buchstaben des Tages ist kein R mehr übrig.");
  });

  test("the list of the tools in a German browser", async () => {
    await page.open("", {file: "index.html", script: GERMAN});
    assert.equal(await page.evaluate(() => document.title), "Rätselwerkzeuge");
    assert.equal(await page.text("main h1"), "Rätselwerkzeuge");
    assert.equal(
        await page.text("li:first-child"),
        "korvel: die Lösung eines Domino-Rätsels prüfen und bewerten");
    assert.equal(await page.text("li:first-child a"), "korvel");
  });
});
