#!/usr/bin/env node
// Parses style sheets with css-tree and reports every syntax error: "file: line:column message".
// Exit status 1 when any file has an error, 2 when a file cannot be read.
// usage: check-css.js FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const csstree = require(path.join(__dirname, '..', 'assets', 'node_modules', 'css-tree'));

let bad = 0;
for (const file of process.argv.slice(2)) {
  let text;
  try {
    text = fs.readFileSync(file, 'latin1');
  } catch (e) {
    console.log(`${file}: ${e.message}`);
    process.exit(2);
  }
  csstree.parse(text, {
    positions: true,
    onParseError: (e) => {
      bad = 1;
      console.log(`${file}: ${e.line}:${e.column} ${e.message} near "${text.substr(Math.max(0, e.offset - 30), 60)}"`);
    },
  });
}
process.exit(bad);
