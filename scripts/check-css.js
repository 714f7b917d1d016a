#!/usr/bin/env node
// Parses style sheets with css-tree and reports every syntax error: "file: line:column message".
// With --values, every declaration's value is also matched against the property's grammar by
// css-tree's lexer (values built with var() cannot be matched and pass); inside an at-rule
// that has descriptors (@font-face), against the descriptor's grammar. A UTF-8 byte-order
// mark at the start of a file is skipped.
// Exit status 1 when any file has an error, 2 when a file cannot be read.
// usage: check-css.js [--values] FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const csstree = require(path.join(__dirname, '..', 'assets', 'node_modules', 'css-tree'));

let bad = 0;
const args = process.argv.slice(2);
const values = args[0] === '--values';
for (const file of values ? args.slice(1) : args) {
  let text;
  try {
    text = fs.readFileSync(file, 'latin1');
    if (text.startsWith('\xef\xbb\xbf')) text = text.slice(3);
  } catch (e) {
    console.log(`${file}: ${e.message}`);
    process.exit(2);
  }
  const ast = csstree.parse(text, {
    positions: true,
    onParseError: (e) => {
      bad = 1;
      console.log(`${file}: ${e.line}:${e.column} ${e.message} near "${text.substr(Math.max(0, e.offset - 30), 60)}"`);
    },
  });
  if (!values) continue;
  csstree.walk(ast, {
    visit: 'Declaration',
    enter(node) {
      if (node.property.startsWith('--')) return;
      const atrule = this.atrule && csstree.lexer.getAtrule(this.atrule.name);
      const error = atrule && atrule.descriptors
        ? csstree.lexer.matchAtruleDescriptor(this.atrule.name, node.property, node.value).error
        : csstree.lexer.matchDeclaration(node).error;
      if (!error || /var\(\) is not supported/.test(error.message)) return;
      bad = 1;
      const at = node.loc ? `${node.loc.start.line}:${node.loc.start.column}` : '?';
      console.log(`${file}: ${at} ${node.property}: ${error.message.split('\n')[0]}`);
    },
  });
}
process.exit(bad);
