#!/usr/bin/env node
// Parses style sheets with css-tree and reports every syntax error: "file: line:column message".
// With --values, every declaration's value is also matched against the property's grammar by
// css-tree's lexer (values built with var() cannot be matched and pass); inside an at-rule
// that has descriptors (@font-face), against the descriptor's grammar. A UTF-8 byte-order
// mark at the start of a file is skipped.
// With --legacy-filters, the parse errors inside Internet Explorer's old "filter" declarations
// (progid:DXImageTransform..., alpha(opacity=...)), which browsers skip, are not counted: the
// front-end libraries the sites copy as published carry them.
// Exit status 1 when any file has an error, 2 when a file cannot be read.
// usage: check-css.js [--values] [--legacy-filters] FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const csstree = require(path.join(__dirname, '..', 'assets', 'node_modules', 'css-tree'));

let bad = 0;
const args = process.argv.slice(2);
const values = args.includes('--values');
const legacyFilters = args.includes('--legacy-filters');
// The declaration around an offset: from the "{" or ";" before it to the ";" or "}" after it.
function declarationAt(text, offset) {
  const start = Math.max(text.lastIndexOf('{', offset), text.lastIndexOf(';', offset)) + 1;
  const ends = [text.indexOf(';', offset), text.indexOf('}', offset)].filter((i) => i >= 0);
  return text.substring(start, ends.length ? Math.min(...ends) : text.length).trim();
}
function isLegacyFilter(declaration) {
  return /^(-ms-)?filter\s*:\s*(progid:|alpha\()/i.test(declaration);
}
for (const file of args.filter((a) => !a.startsWith('--'))) {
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
      if (legacyFilters && isLegacyFilter(declarationAt(text, e.offset))) return;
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
