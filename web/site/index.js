// The list of the tools, in the browser's language; the page says it is ready once its texts
// are in place.
"use strict";

pageTexts(Promise.resolve(null)).then(() => (document.body.dataset.ready = "true"));
