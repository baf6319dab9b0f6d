// The domino checker's texts that the module tests and the page tests share.
"use strict";

// The example the window and the page open with: 800 points.
const EXAMPLE = [
  "1u 1u 1u 1u 1u 1u 2u",
  "1u 2u 3u 4u 5u 6u 2u",
  "2u 2u 2u 2u 3u 3u 3u",
  "3u 4u 5u 6u 3u 4u 5u",
  "3u 4u 4u 4u 5u 5u 6u",
  "6u 4u 5u 6u 5u 6u 6u",
  "0,6,0,0,13,16,21",
  "0,0,0,5,20,11,14",
  "0,0,7,12,15,4,17",
  "0,0,0,19,8,1,10",
  "0,0,0,0,3,18,0",
  "0,0,0,0,0,9,2",
];

module.exports = {EXAMPLE};
