// The domino checker's page in a browser set to German or French: the page's own texts and a
// red cell's explanation in that language, the form's own texts ("Calc", the title) as they
// are; in an English browser everything as written.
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
    explanation:
        "Zeile 5, Spalte 3: 12 liegt keinen Rösselsprung von 11 in Zeile 2, Spalte 6 entfernt",
  },
  {
    languages: ["fr-FR", "fr", "en"],
    bestPath: "Meilleur chemin pour ces dominos",
    link: "Lien vers ce texte",
    explanation:
        "ligne 5, colonne 3 : 12 n’est pas à un saut de cavalier de 11 en ligne 2, colonne 6",
  },
  {
    // A language the site has no catalogue for falls back to English.
    languages: ["it-IT", "it"],
    bestPath: "Best path for these dominoes",
    link: "Link to this text",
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
