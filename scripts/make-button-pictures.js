#!/usr/bin/env node
// Draws the pictures of the eight link button styles from the staged grid style sheets:
// OUT_DIR/btn-<n>.png from bootstrap.min.css (raised buttons) and btn-<n>f.png from
// bootstrap.flat.min.css (flat buttons), n = 1 standard, 2 primary, 3 info, 4 success,
// 5 warning, 6 danger, 7 inverse, 8 disabled. Each button takes the background colour or
// top-to-bottom gradient, the border colours, the corner radius and the opacity that the
// sheet's own rules give it (".btn", then ".btn-<style>" or ".btn.disabled", in sheet order),
// written as SVG and rendered with rsvg-convert. Redrawn when a sheet or this script is newer
// than the pictures.
// usage: make-button-pictures.js CSS_DIR OUT_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [cssDir, outDir] = process.argv.slice(2);
if (!cssDir || !outDir) {
  console.error('usage: make-button-pictures.js CSS_DIR OUT_DIR');
  process.exit(2);
}
const postcss = require(path.join(__dirname, '..', 'assets', 'node_modules', 'postcss'));

const styles = [
  ['.btn'], ['.btn', '.btn-primary'], ['.btn', '.btn-info'], ['.btn', '.btn-success'], ['.btn', '.btn-warning'],
  ['.btn', '.btn-danger'], ['.btn', '.btn-inverse'], ['.btn', '.btn.disabled'],
];
const sheets = [['bootstrap.min.css', ''], ['bootstrap.flat.min.css', 'f']];

function newest(files) {
  return Math.max(...files.map((f) => fs.statSync(f).mtimeMs));
}

const inputs = sheets.map(([name]) => path.join(cssDir, name)).concat([__filename]);
const outputs = [];
for (const [, suffix] of sheets) for (let n = 1; n <= styles.length; ++n) outputs.push(path.join(outDir, `btn-${n}${suffix}.png`));
for (const f of inputs) {
  if (!fs.existsSync(f)) {
    console.error(`make-button-pictures: ${f} is missing`);
    process.exit(1);
  }
}
if (outputs.every((f) => fs.existsSync(f)) && Math.min(...outputs.map((f) => fs.statSync(f).mtimeMs)) >= newest(inputs)) {
  process.exit(0);
}

// The declarations of the top-level rules whose selector list holds selector, in sheet order;
// later ones win. Browser hacks ("*zoom", "filter") and vendor forms are left out.
function declarations(root, selector) {
  const out = {};
  root.each((node) => {
    if (node.type !== 'rule') return;
    if (!node.selectors.map((s) => s.trim()).includes(selector)) return;
    node.walkDecls((d) => {
      const prop = d.prop.toLowerCase();
      const value = d.value.trim();
      if (!/^[a-z-]+$/.test(prop) || prop.startsWith('-')) return;
      if (prop === 'background-image' && value !== 'none' && !value.startsWith('linear-gradient(')) return;
      out[prop] = value;
    });
  });
  return out;
}

// A CSS colour as an SVG colour and opacity; null for what this reader does not know.
function color(text) {
  const t = text.trim().toLowerCase();
  if (t === 'transparent') return { hex: '#000000', opacity: 0 };
  if (t === 'white') return { hex: '#ffffff', opacity: 1 };
  if (t === 'black') return { hex: '#000000', opacity: 1 };
  let m = /^#([0-9a-f]{3})$/.exec(t);
  if (m) return { hex: '#' + [...m[1]].map((c) => c + c).join(''), opacity: 1 };
  m = /^#([0-9a-f]{6})$/.exec(t);
  if (m) return { hex: t, opacity: 1 };
  m = /^rgba?\(([^)]*)\)$/.exec(t);
  if (m) {
    const parts = m[1].split(',').map((s) => parseFloat(s));
    const hex = '#' + parts.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
    return { hex, opacity: parts.length > 3 ? parts[3] : 1 };
  }
  return null;
}

// The colours of a value list, split at blanks and commas outside parentheses.
function colorList(text) {
  const parts = [];
  let depth = 0;
  let cur = '';
  for (const c of text) {
    if (c === '(') depth++;
    if (c === ')') depth--;
    if ((c === ' ' || c === ',') && depth === 0) {
      if (cur) parts.push(cur);
      cur = '';
    } else cur += c;
  }
  if (cur) parts.push(cur);
  return parts.map(color).filter(Boolean);
}

function buttonStyle(root, chain) {
  const s = {};
  for (const selector of chain) Object.assign(s, declarations(root, selector));
  const fill = color(s['background-color'] || '#e6e6e6') || { hex: '#e6e6e6', opacity: 1 };
  let gradient = null;
  const image = s['background-image'] || 'none';
  if (image.startsWith('linear-gradient(')) {
    const stops = colorList(image.slice('linear-gradient('.length, -1).replace(/^to bottom\s*,?/, ''));
    if (stops.length >= 2) gradient = [stops[0], stops[stops.length - 1]];
  }
  let borders = [];
  if (s.border) borders = colorList(s.border);
  if (s['border-color']) borders = colorList(s['border-color']);
  const top = borders[0] || { hex: '#cccccc', opacity: 1 };
  const bottom = (s['border-bottom-color'] && color(s['border-bottom-color'])) || borders[2] || top;
  const radius = parseFloat((s['border-radius'] || '4px').split(/\s+/)[0]) || 0;
  const opacity = s.opacity !== undefined ? parseFloat(s.opacity) : 1;
  return { fill, gradient, top, bottom, radius, opacity };
}

function paint(c) {
  return `"${c.hex}"` + (c.opacity < 1 ? ` fill-opacity="${c.opacity}"` : '');
}

function svg(b) {
  const w = 80, h = 22, x = 8, y = 3;
  const defs = b.gradient
    ? `<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">` +
      `<stop offset="0" stop-color="${b.gradient[0].hex}" stop-opacity="${b.gradient[0].opacity}"/>` +
      `<stop offset="1" stop-color="${b.gradient[1].hex}" stop-opacity="${b.gradient[1].opacity}"/></linearGradient></defs>`
    : '';
  const body = b.gradient ? '"url(#g)"' : paint(b.fill);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="96" height="28" viewBox="0 0 96 28">${defs}` +
    `<g opacity="${b.opacity}">` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${b.radius}" fill=${paint(b.fill)}/>` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${b.radius}" fill=${body}/>` +
    `<rect x="${x + 0.5}" y="${y + 0.5}" width="${w - 1}" height="${h - 1}" rx="${b.radius}" fill="none" ` +
    `stroke="${b.top.hex}" stroke-opacity="${b.top.opacity}"/>` +
    `<line x1="${x + b.radius}" y1="${y + h - 0.5}" x2="${x + w - b.radius}" y2="${y + h - 0.5}" ` +
    `stroke="${b.bottom.hex}" stroke-opacity="${b.bottom.opacity}"/></g></svg>\n`;
}

try {
  execFileSync('rsvg-convert', ['--version'], { stdio: 'ignore' });
} catch (e) {
  console.error('make-button-pictures: rsvg-convert is missing (librsvg2-bin); the style lists show no pictures');
  process.exit(0);
}
fs.mkdirSync(outDir, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-buttons-'));
try {
  for (const [name, suffix] of sheets) {
    const root = postcss.parse(fs.readFileSync(path.join(cssDir, name), 'utf8'));
    styles.forEach((chain, i) => {
      const file = path.join(work, `btn-${i + 1}${suffix}.svg`);
      fs.writeFileSync(file, svg(buttonStyle(root, chain)));
      execFileSync('rsvg-convert', ['-o', path.join(outDir, `btn-${i + 1}${suffix}.png`), file]);
    });
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
