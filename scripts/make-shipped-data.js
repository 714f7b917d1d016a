#!/usr/bin/env node
// Builds the shipped data that is made from the pinned front-end packages and our own sources:
//   - the four grid style sheets of Bootstrap 2.3.2 (plain, right-to-left, flat, flat
//     right-to-left) with the glyph pictures they name;
//   - the share-button sets and cart icons of the widgets folder, the default custom-link
//     picture and the rotate-screen notice (icon paths from Material Design Icons);
//   - the shop's shipment icons "templates/shopcart/icon.dm.*.png" (Material Design Icons);
//   - the share-bar pictures of design pages with their captions in the interface languages
//     (brand marks from Simple Icons);
//   - the language flags (flag-icons) under the language codes of assets/flags/languages.tsv;
//   - the custom web-font packages (fonts from @fontsource);
//   - the default site archive "themes/defaultV14.zva" from assets/theme/defaultV14;
//   - the template gallery "gallery/" from assets/gallery (index page, list files,
//     demonstrations, the templates' site archives on the default theme and their themes
//     alone as theme packages);
//   - the login button's icons "ui/icons/account_fa-*.png" from the Font Awesome font;
//   - the glyph table of the icon picker "ui/fa-glyphs.txt" from the Font Awesome style sheet;
//   - the bubble icons of timeline events "ui/fa-bubble-icons.txt" from the Font Awesome sources.
// PNG pictures are drawn by rsvg-convert, the GIF and JPEG pictures by ffmpeg, archives by zip.
//
// usage: make-shipped-data.js ASSETS_DIR DATA_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const { execFileSync } = require('child_process');

const assets = path.resolve(process.argv[2]);
const out = path.resolve(process.argv[3]);
const nm = path.join(assets, 'node_modules');
const need = (p) => require(path.join(nm, p));
const tpl = path.join(out, 'templates');
const scripts = path.join(tpl, 'scripts');
const widgets = path.join(tpl, 'widgets');

// ---------------------------------------------------------------- helpers
function mkdirp(d) { fs.mkdirSync(d, { recursive: true }); }
function write(file, data) {
  mkdirp(path.dirname(file));
  const tmp = file + '.tmp';
  fs.writeFileSync(tmp, data);
  fs.renameSync(tmp, file);
}
function newest(p) {
  const st = fs.statSync(p);
  if (!st.isDirectory()) return st.mtimeMs;
  let t = st.mtimeMs;
  for (const e of fs.readdirSync(p)) t = Math.max(t, newest(path.join(p, e)));
  return t;
}
// A step runs again only when one of its inputs (or this script) is newer than its stamp.
// Files inside packages carry the registry's fixed times, so the installed set is judged by
// npm's own record of it, rewritten by every install.
function stale(name, inputs) {
  const stamp = path.join(out, '.staged', 'shipped-' + name);
  let t = Math.max(newest(__filename), newest(path.join(nm, '.package-lock.json')));
  for (const i of inputs) t = Math.max(t, newest(i));
  return !(fs.existsSync(stamp) && fs.statSync(stamp).mtimeMs >= t);
}
function stamp(name) {
  const s = path.join(out, '.staged', 'shipped-' + name);
  mkdirp(path.dirname(s));
  fs.writeFileSync(s, '');
}
function run(cmd, args, opts) { execFileSync(cmd, args, { stdio: ['ignore', 'ignore', 'inherit'], ...opts }); }
function svgToPng(svgFile, pngFile, w, h) {
  mkdirp(path.dirname(pngFile));
  run('rsvg-convert', ['-w', String(w), '-h', String(h || w), '-o', pngFile, svgFile]);
}
function zipFolder(dir, zipFile) {
  if (fs.existsSync(zipFile)) fs.unlinkSync(zipFile);
  mkdirp(path.dirname(zipFile));
  // -X: no extra attributes; -D: no folder entries; names relative to the folder
  run('zip', ['-q', '-r', '-X', '-D', zipFile, '.'], { cwd: dir });
}

// ---------------------------------------------------------------- grid style sheets
function gridSheets() {
  const bs = path.join(nm, 'bootstrap2');
  if (!stale('grid', [path.join(bs, 'package.json'), path.join(nm, 'rtlcss', 'package.json')])) return;
  const postcss = need('postcss');
  const rtlcss = need('rtlcss');
  const CleanCSS = need('clean-css');
  const source = fs.readFileSync(path.join(bs, 'docs/assets/css/bootstrap.css'), 'utf8') + '\n' +
    fs.readFileSync(path.join(bs, 'docs/assets/css/bootstrap-responsive.css'), 'utf8');
  // Without the hacks for Internet Explorer 6 to 8 ("*zoom", "filter:alpha(...)", "progid:"
  // filters, "\9" values), which no browser that shows the pages reads and no parser accepts.
  const noOldIE = (root) => {
    root.walkDecls((d) => {
      const v = d.value.toLowerCase();
      if (/^[*_]/.test(d.prop) || d.raws.before.trim().startsWith('*') ||
          (d.prop === 'filter' && (v.includes('alpha(') || v.includes('progid:'))) ||
          d.prop === '-ms-filter' || /\\9\s*$/.test(d.value)) {
        d.remove();
      }
    });
  };
  const css = postcss([noOldIE]).process(source, { from: undefined }).css;
  // Flat look: no gradients, no old filters, no shadows; the colours stay.
  const flatten = (root) => {
    root.walkDecls((d) => {
      const v = d.value.toLowerCase();
      if ((d.prop === 'background-image' && v.includes('gradient')) ||
          (d.prop === 'background' && v.includes('gradient')) ||
          (d.prop === 'filter' && v.includes('progid:dximagetransform.microsoft.gradient')) ||
          /^(-webkit-|-moz-)?box-shadow$/.test(d.prop) || d.prop === 'text-shadow') {
        d.remove();
      }
    });
  };
  const flat = postcss([flatten]).process(css, { from: undefined }).css;
  const rtl = (text) => rtlcss.process(text);
  // Level 1 only: rules are neither merged nor moved, so the breakpoint rules stay as written.
  const min = (text) => {
    const r = new CleanCSS({ level: 1, compatibility: 'ie8' }).minify(text);
    if (r.errors.length) throw new Error(r.errors.join('\n'));
    return r.styles;
  };
  const dir = path.join(scripts, 'bootstrap', 'css');
  write(path.join(dir, 'bootstrap.min.css'), min(css));
  write(path.join(dir, 'bootstrap-rtl.min.css'), min(rtl(css)));
  write(path.join(dir, 'bootstrap.flat.min.css'), min(flat));
  write(path.join(dir, 'bootstrap-rtl.flat.min.css'), min(rtl(flat)));
  mkdirp(path.join(scripts, 'bootstrap', 'img'));
  for (const f of ['glyphicons-halflings.png', 'glyphicons-halflings-white.png'])
    fs.copyFileSync(path.join(bs, 'img', f), path.join(scripts, 'bootstrap', 'img', f));
  stamp('grid');
}

// ---------------------------------------------------------------- icons
const MDI_NOTE = '<!-- Icon path: Material Design Icons (@mdi/svg), Apache License 2.0 -->';
function mdiPath(name) {
  const svg = fs.readFileSync(path.join(nm, '@mdi/svg/svg', name + '.svg'), 'utf8');
  const m = /<path d="([^"]+)"/.exec(svg);
  if (!m) throw new Error('no path in ' + name);
  return m[1];
}
// The eight networks of the share box and the icon that stands for each.
const NETWORKS = [
  ['facebook', 'facebook', '#1877F2'], ['twitter', 'twitter', '#1DA1F2'], ['linkedin', 'linkedin', '#0A66C2'],
  ['pinterest', 'pinterest', '#E60023'], ['youtube', 'youtube', '#FF0000'], ['instagram', 'instagram', '#C13584'],
  ['mail', 'email', '#5F6B7A'], ['rss', 'rss', '#F26522'],
];
// Share-button sets: the shape behind the icon, and the icon's colour.
const SHARE_SETS = {
  Round: (c) => ({ back: `<circle cx="32" cy="32" r="32" fill="${c}"/>`, fill: '#FFFFFF', scale: 1.6 }),
  Square: (c) => ({ back: `<rect width="64" height="64" rx="12" fill="${c}"/>`, fill: '#FFFFFF', scale: 1.6 }),
  Mono: () => ({ back: '<circle cx="32" cy="32" r="32" fill="#4A5560"/>', fill: '#FFFFFF', scale: 1.6 }),
  Outline: (c) => ({ back: `<circle cx="32" cy="32" r="30" fill="none" stroke="${c}" stroke-width="3"/>`, fill: c, scale: 1.5 }),
};
function iconSvg(d, { back, fill, scale }) {
  // the 24-pixel icon, scaled and centred in a 64-pixel square
  const off = 32 - 12 * scale;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">${MDI_NOTE}` +
    `${back}<path transform="translate(${off} ${off}) scale(${scale})" fill="${fill}" d="${d}"/></svg>\n`;
}
// Writes NAME.svg, NAME.png (size px) and, with retina, NAME@2x.png into dir.
function putIcon(dir, name, svg, size, retina) {
  const f = path.join(dir, name + '.svg');
  write(f, svg);
  svgToPng(f, path.join(dir, name + '.png'), size);
  if (retina) svgToPng(f, path.join(dir, name + '@2x.png'), size * 2);
}
// The share icons of one set into a folder (the widget package or the default theme).
function shareSet(set, dir) {
  for (const [net, icon, colour] of NETWORKS)
    putIcon(dir, 'zv-share-' + net, iconSvg(mdiPath(icon), SHARE_SETS[set](colour)), 32, true);
}
// Cart icons: PNG and SVG pairs of one base name.
const CART_ICONS = ['cart', 'cart-outline', 'cart-variant', 'basket', 'basket-outline', 'shopping', 'shopping-outline', 'bag-checked'];
const CART_COLOURS = { '': '#333333', '-white': '#FFFFFF', '-blue': '#1F4E79' };
function cartIconSvg(name, colour) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 24 24">${MDI_NOTE}` +
    `<path fill="${colour}" d="${mdiPath(name)}"/></svg>\n`;
}
function icons() {
  if (!stale('icons', [path.join(nm, '@mdi/svg/package.json')])) return;
  for (const set of Object.keys(SHARE_SETS)) shareSet(set, path.join(widgets, 'sharebtn-' + set));
  const carts = path.join(widgets, 'shopcart-icons');
  for (const name of CART_ICONS)
    for (const [suffix, colour] of Object.entries(CART_COLOURS))
      putIcon(carts, name + suffix, cartIconSvg(name, colour), 64, false);
  // default picture of custom share links
  const images = path.join(tpl, 'images');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-icons-'));
  const sn = path.join(tmp, 'socialnetwork.svg');
  write(sn, iconSvg(mdiPath('share-variant'), SHARE_SETS.Round('#5F6B7A')));
  svgToPng(sn, path.join(images, 'socialnetwork.png'), 64);
  // rotate-screen notice: a phone turning from upright to landscape, 320 pixels square
  const phone = mdiPath('cellphone');
  const frames = [0, 0, 0, 15, 30, 45, 60, 75, 90, 90, 90, 90];
  frames.forEach((deg, i) => {
    const f = path.join(tmp, `rot${String(i).padStart(2, '0')}.svg`);
    write(f, `<svg xmlns="http://www.w3.org/2000/svg" width="320" height="320" viewBox="0 0 320 320">` +
      `<rect width="320" height="320" fill="#000000"/>` +
      `<g transform="rotate(${deg} 160 160)"><path transform="translate(70 70) scale(7.5)" fill="#FFFFFF" d="${phone}"/></g>` +
      `<path transform="translate(236 236) scale(2.6) rotate(${deg} 12 12)" fill="${deg === 90 ? '#7CD67C' : '#888888'}" ` +
      `d="M12,4V1L8,5L12,9V6A6,6 0 0,1 18,12A6,6 0 0,1 12,18A6,6 0 0,1 6,12H4A8,8 0 0,0 12,20A8,8 0 0,0 20,12A8,8 0 0,0 12,4Z"/></svg>`);
    svgToPng(f, f.replace(/\.svg$/, '.png'), 320);
  });
  mkdirp(images);
  const gif = path.join(images, 'rotate_screen.gif');
  run('ffmpeg', ['-v', 'error', '-y', '-framerate', '4', '-i', path.join(tmp, 'rot%02d.png'),
    '-filter_complex', '[0:v]split[a][b];[a]palettegen=max_colors=32[p];[b][p]paletteuse', '-loop', '0', gif]);
  fs.rmSync(tmp, { recursive: true, force: true });
  stamp('icons');
}

// ---------------------------------------------------------------- blog comment icons
// The pictures the blog comments dialog offers ("blog*.png"); their ".svg" variants, which
// the generated site uses, are staged beside them by stage-data.sh.
const BLOG_ICONS = { blog01: 'comment-text-multiple-outline', blog02: 'comment-multiple-outline',
  blog43: 'comment-plus-outline', blog44: 'message-plus-outline' };
function blogIcons() {
  if (!stale('blogicons', [path.join(nm, '@mdi/svg/package.json')])) return;
  for (const [name, icon] of Object.entries(BLOG_ICONS))
    svgToPng(path.join(nm, '@mdi/svg/svg', icon + '.svg'), path.join(tpl, 'icons', name + '.png'), 32);
  stamp('blogicons');
}

// ---------------------------------------------------------------- delivery-mode icons
// The shipment icons "templates/shopcart/icon.dm.*.png" the shipments page offers; the
// generated site uses their ".svg" variants, staged beside them by stage-data.sh.
const DELIVERY_ICONS = { truck: 'truck', mail: 'email-outline', box: 'package-variant-closed', fedex: 'truck-fast',
  shop: 'store-outline', pickup: 'walk', bike: 'bike' };
function deliveryIcons() {
  if (!stale('deliveryicons', [path.join(nm, '@mdi/svg/package.json')])) return;
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-delivery-'));
  for (const [name, icon] of Object.entries(DELIVERY_ICONS)) {
    const f = path.join(tmp, name + '.svg');
    write(f, cartIconSvg(icon, '#1F4E79'));
    svgToPng(f, path.join(tpl, 'shopcart', 'icon.dm.' + name + '.png'), 64);
  }
  fs.rmSync(tmp, { recursive: true, force: true });
  stamp('deliveryicons');
}

// ---------------------------------------------------------------- flags
// flag-icons' 4:3 pictures named by language code, in the two folders that read them.
function flags() {
  const table = path.join(assets, 'flags', 'languages.tsv');
  if (!stale('flags', [table, path.join(nm, 'flag-icons/package.json')])) return;
  const src = path.join(nm, 'flag-icons/flags/4x3');
  const dirs = [path.join(tpl, 'flags'), path.join(tpl, 'images', 'flags')];
  for (const line of fs.readFileSync(table, 'utf8').split(/\r?\n/)) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [lang, country] = line.split('\t').map((s) => s.trim());
    const flag = path.join(src, country + '.svg');
    if (!fs.existsSync(flag)) throw new Error(`no flag ${country} for ${lang}`);
    for (const d of dirs) { mkdirp(d); fs.copyFileSync(flag, path.join(d, lang + '.svg')); }
  }
  for (const d of dirs) fs.copyFileSync(path.join(nm, 'flag-icons/LICENSE'), path.join(d, 'LICENSE.flag-icons.txt'));
  stamp('flags');
}

// ---------------------------------------------------------------- web-font packages
// A package is NAME.zip holding the font files and NAME.css with their @font-face rules; the
// family name is NAME, and the files are found next to the unpacked style sheet's folder.
const FONTS = [
  ['Lato', '@fontsource/lato', 'lato', 'Lato'],
  ['Open Sans', '@fontsource/open-sans', 'open-sans', 'Open Sans'],
  ['Merriweather', '@fontsource/merriweather', 'merriweather', 'Merriweather'],
];
function fonts() {
  const pkgs = FONTS.map((f) => path.join(nm, f[1], 'package.json'));
  if (!stale('fonts', pkgs)) return;
  const dir = path.join(tpl, 'fonts');
  for (const [family, pkg, stem, localName] of FONTS) {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-font-'));
    let css = `/* ${family}: SIL Open Font License 1.1, see LICENSE-${stem}.txt */\n`;
    for (const weight of [400, 700]) {
      for (const style of ['normal', 'italic']) {
        const base = `${stem}-latin-${weight}-${style}`;
        for (const ext of ['woff2', 'woff'])
          fs.copyFileSync(path.join(nm, pkg, 'files', `${base}.${ext}`), path.join(tmp, `${base}.${ext}`));
        const local = `${localName}${weight === 700 ? ' Bold' : ''}${style === 'italic' ? ' Italic' : ''}`;
        css += `@font-face{font-family:'${family}';font-style:${style};font-weight:${weight};` +
          `src:local('${local}'),url(../_fonts/${base}.woff2) format('woff2'),url(../_fonts/${base}.woff) format('woff');}\n`;
      }
    }
    fs.writeFileSync(path.join(tmp, `${family}.css`), css);
    fs.copyFileSync(path.join(nm, pkg, 'LICENSE'), path.join(tmp, `LICENSE-${stem}.txt`));
    zipFolder(tmp, path.join(dir, `${family}.zip`));
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  stamp('fonts');
}

// ---------------------------------------------------------------- share-bar pictures
// The pictures that stand for the share buttons on design pages, where the services' own
// widgets are not loaded: a small button in the brand's colour with its mark and, for the
// Facebook and LinkedIn buttons, a caption per interface language; the WhatsApp and Pinterest
// marks that the published pages' buttons show. The brand marks come from Simple Icons.
const SHARE_LANGS = ['en', 'es', 'fr', 'pt', 'it', 'de'];
const SHARE_CAPTIONS = {
  like: { en: 'Like', es: 'Me gusta', fr: 'J’aime', pt: 'Gosto', it: 'Mi piace', de: 'Gefällt mir' },
  share: { en: 'Share', es: 'Compartir', fr: 'Partager', pt: 'Partilhar', it: 'Condividi', de: 'Teilen' },
};
const SHARE_BRANDS = {
  facebook: { icon: 'facebook', name: 'Facebook' }, x: { icon: 'x', name: 'X' },
  linkedin: { icon: 'linkedin', name: 'LinkedIn' }, whatsapp: { icon: 'whatsapp', name: 'WhatsApp' },
  pinterest: { icon: 'pinterest', name: 'Pinterest' },
};
function brandMark(slug) {
  const svg = fs.readFileSync(path.join(nm, 'simple-icons/icons', slug + '.svg'), 'utf8');
  const m = /<path d="([^"]+)"/.exec(svg);
  if (!m) throw new Error('no path in simple-icons ' + slug);
  const data = need('simple-icons/_data/simple-icons.json');
  const info = (data.icons || data).find((i) => i.title === SHARE_BRANDS[slug].name);
  return { d: m[1], hex: '#' + info.hex, guidelines: info.guidelines || info.source };
}
const escXml = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// A button 20 pixels high: the mark at its left and the caption beside it.
function shareButtonSvg(mark, caption) {
  const text = caption ? Math.ceil([...caption].length * 6.6) + 8 : 0;
  const w = 22 + text;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="20" viewBox="0 0 ${w} 20">` +
    `<rect width="${w}" height="20" rx="3" fill="${mark.hex}"/>` +
    `<path transform="translate(5 4) scale(0.5)" fill="#FFFFFF" d="${mark.d}"/>` +
    (caption ? `<text x="22" y="14" fill="#FFFFFF" font-family="DejaVu Sans, sans-serif" font-size="11" ` +
      `font-weight="bold">${escXml(caption)}</text>` : '') + '</svg>\n';
}
function sharePictures() {
  const si = path.join(nm, 'simple-icons', 'package.json');
  if (!stale('share-pictures', [si])) return;
  const dir = path.join(scripts, '_design', 'img');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-share-'));
  const put = (name, svg, w, h) => {
    const f = path.join(tmp, name + '.svg');
    write(f, svg);
    svgToPng(f, path.join(dir, name + '.png'), w, h);
  };
  const marks = {};
  for (const slug of Object.keys(SHARE_BRANDS)) marks[slug] = brandMark(slug);
  const widthOf = (svg) => Number(/width="(\d+)"/.exec(svg)[1]);
  for (const lang of SHARE_LANGS) {
    for (const [name, mark, caption] of [['fblike-', marks.facebook, SHARE_CAPTIONS.like[lang]],
      ['fbshare-', marks.facebook, SHARE_CAPTIONS.share[lang]],
      ['linkedin-', marks.linkedin, SHARE_CAPTIONS.share[lang]]]) {
      const svg = shareButtonSvg(mark, caption);
      put(name + lang, svg, widthOf(svg), 20);
    }
  }
  put('tweet-x', shareButtonSvg(marks.x, ''), 22, 20);
  for (const slug of ['whatsapp', 'pinterest']) {
    const m = marks[slug];
    put(slug, `<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">` +
      `<path fill="${m.hex}" d="${m.d}"/></svg>\n`, 20, 20);
  }
  const version = need('simple-icons/package.json').version;
  write(path.join(dir, 'TRADEMARKS.txt'),
    'The share-button pictures fblike-*, fbshare-*, linkedin-*, tweet-x, whatsapp and pinterest show\n' +
    `brand marks taken from Simple Icons ${version} (CC0-1.0, https://simpleicons.org).\n` +
    'Facebook and WhatsApp are trademarks of Meta Platforms, Inc.; X is a trademark of X Corp.;\n' +
    'LinkedIn is a trademark of LinkedIn Corporation; Pinterest is a trademark of Pinterest, Inc.\n' +
    'The marks are used only to show visitors which service a share button leads to; their use\n' +
    'is subject to the owners\' brand guidelines:\n' +
    Object.keys(SHARE_BRANDS).map((s) => `  ${SHARE_BRANDS[s].name}: ${marks[s].guidelines}\n`).join('') +
    'Simple Icons does not claim that the icons themselves are free of trademark rights; see its\n' +
    'DISCLAIMER.md.\n');
  fs.rmSync(tmp, { recursive: true, force: true });
  stamp('share-pictures');
}

// ---------------------------------------------------------------- default site archive
// The default theme laid out in a new temporary folder: the default site with its frame
// pictures (share set, cart icon, thumbnail).
function stageDefaultSite() {
  const src = path.join(assets, 'theme', 'defaultV14');
  const thumb = path.join(assets, 'theme', 'thumb.svg');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-site-'));
  fs.cpSync(src, tmp, { recursive: true });
  const frame = path.join(tmp, 'Data', '_frame');
  shareSet('Round', frame);
  // the cart icon of the theme's cart button
  const cart = path.join(widgets, 'shopcart-icons');
  fs.copyFileSync(path.join(cart, 'cart-white.svg'), path.join(frame, 'cart-icon.svg'));
  fs.copyFileSync(path.join(cart, 'cart-white.png'), path.join(frame, 'cart-icon.png'));
  // the theme's thumbnail picture
  const png = path.join(os.tmpdir(), `zv-thumb-${process.pid}.png`);
  svgToPng(thumb, png, 300, 225);
  run('ffmpeg', ['-v', 'error', '-y', '-i', png, '-q:v', '3', path.join(frame, 'thumb.jpg')]);
  fs.unlinkSync(png);
  return tmp;
}

function defaultSite() {
  const src = path.join(assets, 'theme', 'defaultV14');
  const thumb = path.join(assets, 'theme', 'thumb.svg');
  if (!stale('default-site', [src, thumb, path.join(nm, '@mdi/svg/package.json')])) return;
  const tmp = stageDefaultSite();
  zipFolder(tmp, path.join(tpl, 'themes', 'defaultV14.zva'));
  fs.rmSync(tmp, { recursive: true, force: true });
  stamp('default-site');
}

// ---------------------------------------------------------------- template gallery
// The theme's style store (Data/_frame/css.ini) with a template's own values over it: the
// template's "theme.ini" holds the sections and keys it changes; an empty value removes the key.
// Sections and keys keep their order, new ones come last.
function mergeStyleStore(cssIni, overrides) {
  const parse = (text) => {
    const sections = new Map();
    let current = null;
    for (const raw of text.replace(/^\uFEFF/, '').split(/\r?\n/)) {
      const line = raw.trim();
      if (!line) continue;
      const head = /^\[(.*)\]$/.exec(line);
      if (head) {
        current = head[1];
        if (!sections.has(current)) sections.set(current, new Map());
      } else if (current !== null && line.includes('=')) {
        const i = line.indexOf('=');
        sections.get(current).set(line.slice(0, i), line.slice(i + 1));
      }
    }
    return sections;
  };
  const base = parse(fs.readFileSync(cssIni, 'utf8'));
  for (const [name, keys] of parse(fs.readFileSync(overrides, 'utf8'))) {
    if (!base.has(name)) base.set(name, new Map());
    const target = base.get(name);
    for (const [key, value] of keys) {
      if (value === '') target.delete(key);
      else target.set(key, value);
    }
  }
  const out = [];
  for (const [name, keys] of base) {
    out.push(`[${name}]`);
    for (const [key, value] of keys) out.push(`${key}=${value}`);
    out.push('');
  }
  write(cssIni, out.join('\n'));
}

// The gallery of assets/gallery as the program's data folder "gallery/": its index page, and
// for each template its demonstration pages (html/, the first page also as "index-en.html"),
// its site archive "<name>/<name>.zva": the default theme with the template's site files
// over it and its "theme.ini" merged into the theme's style store, and that theme alone as
// the package "<name>/<name>.thm". The list files name the catalogue's languages and
// categories. The theme chooser browses the same catalogue.
function gallery() {
  const src = path.join(assets, 'gallery');
  const theme = path.join(assets, 'theme');
  if (!fs.existsSync(src)) return;
  if (!stale('gallery', [src, theme, path.join(nm, '@mdi/svg/package.json')])) return;
  const dst = path.join(out, 'gallery');
  fs.rmSync(dst, { recursive: true, force: true });
  mkdirp(dst);
  for (const f of ['index-v14.html', 'db_langs.txt', 'db_cats.txt'])
    fs.copyFileSync(path.join(src, f), path.join(dst, f));
  for (const name of fs.readdirSync(src).sort()) {
    const dir = path.join(src, name);
    if (!fs.statSync(dir).isDirectory() || !fs.existsSync(path.join(dir, 'site', 'site14.xml'))) continue;
    const html = path.join(dst, name, 'html');
    fs.cpSync(path.join(dir, 'html'), html, { recursive: true });
    fs.copyFileSync(path.join(html, 'index.html'), path.join(html, 'index-en.html'));
    const tmp = stageDefaultSite();
    fs.cpSync(path.join(dir, 'site'), tmp, { recursive: true });
    const ownStyles = path.join(dir, 'theme.ini');
    if (fs.existsSync(ownStyles)) mergeStyleStore(path.join(tmp, 'Data', '_frame', 'css.ini'), ownStyles);
    zipFolder(tmp, path.join(dst, name, name + '.zva'));
    // The template's theme alone, as the theme chooser loads it: "<name>/<name>.thm".
    zipFolder(path.join(tmp, 'Data', '_frame'), path.join(dst, name, name + '.thm'));
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  stamp('gallery');
}

// ---------------------------------------------------------------- icon-font glyph table
// One line per icon name of the Font Awesome style sheet: name, tab, code point in hexadecimal.
// A rule that names several classes gives one glyph several names: the style sheet lists the
// second names first and the glyph's own name last, so every name but the last is written
// with the suffix " (alias)". Lines are sorted by name.
function glyphTable() {
  const fa = path.join(nm, 'font-awesome');
  if (!stale('glyphs', [path.join(fa, 'package.json')])) return;
  const css = fs.readFileSync(path.join(fa, 'css', 'font-awesome.css'), 'utf8');
  const rule = /((?:\.fa-[a-z0-9-]+:before\s*,?\s*)+)\{\s*content:\s*"\\([0-9a-f]+)";?\s*\}/g;
  const rows = [];
  let m;
  while ((m = rule.exec(css))) {
    const names = [...m[1].matchAll(/\.fa-([a-z0-9-]+):before/g)].map((x) => x[1]);
    names.forEach((n, i) => rows.push({ name: n, alias: i < names.length - 1, code: m[2] }));
  }
  if (!rows.length) throw new Error('no glyphs in font-awesome.css');
  rows.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  write(path.join(out, 'ui', 'fa-glyphs.txt'),
    rows.map((r) => `${r.name}${r.alias ? ' (alias)' : ''}\t${r.code}\n`).join(''));
  stamp('glyphs');
}

// ---------------------------------------------------------------- timeline bubble icons
// Every icon name of the Font Awesome sources with its code point: name, tab, code point in
// hexadecimal. A rule of icons.less names its glyph through the variable of the glyph's own
// name; every other name of the rule is a second name, written with " (alias)". Lines are
// sorted by the names' character codes.
function bubbleIconTable() {
  const less = path.join(nm, 'font-awesome', 'less');
  if (!stale('bubble-icons', [path.join(nm, 'font-awesome', 'package.json')])) return;
  const codes = {};
  for (const m of fs.readFileSync(path.join(less, 'variables.less'), 'utf8')
    .matchAll(/@fa-var-([a-z0-9-]+):\s*"\\([0-9a-f]+)"/g)) codes[m[1]] = m[2];
  const rows = [];
  const rule = /((?:\.@\{fa-css-prefix\}-[a-z0-9-]+:before\s*,?\s*)+)\{\s*content:\s*@fa-var-([a-z0-9-]+);\s*\}/g;
  for (const m of fs.readFileSync(path.join(less, 'icons.less'), 'utf8').matchAll(rule)) {
    if (!codes[m[2]]) throw new Error('icons.less names an unknown variable: ' + m[2]);
    for (const n of [...m[1].matchAll(/-([a-z0-9-]+):before/g)].map((x) => x[1]))
      rows.push({ name: n === m[2] ? n : n + ' (alias)', code: codes[m[2]] });
  }
  if (!rows.length) throw new Error('no icons in icons.less');
  rows.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  write(path.join(out, 'ui', 'fa-bubble-icons.txt'), rows.map((r) => `${r.name}\t${r.code}\n`).join(''));
  stamp('bubble-icons');
}

// ---------------------------------------------------------------- login icons
// The pictures of the login button's icon list, "ui/icons/account_fa-<name>.png": glyphs of
// the Font Awesome font (its SVG form), dark grey on transparent, centred in 32 pixels.
const LOGIN_ICONS = ['user', 'users', 'user-plus', 'user-secret', 'user-md', 'male', 'female', 'child', 'smile-o',
  'sign-in', 'lock', 'unlock-alt', 'key', 'shield', 'cog', 'home'];
function loginIcons() {
  const fa = path.join(nm, 'font-awesome');
  if (!stale('login-icons', [path.join(fa, 'package.json')])) return;
  const css = fs.readFileSync(path.join(fa, 'css', 'font-awesome.css'), 'utf8');
  const font = fs.readFileSync(path.join(fa, 'fonts', 'fontawesome-webfont.svg'), 'utf8');
  const em = Number(/units-per-em="(\d+)"/.exec(font)[1]);
  const ascent = Number(/ascent="(\d+)"/.exec(font)[1]);
  const defAdv = Number(/<font [^>]*horiz-adv-x="(\d+)"/.exec(font)[1]);
  const dir = path.join(out, 'ui', 'icons');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-login-'));
  for (const name of LOGIN_ICONS) {
    const code = new RegExp(`\\.fa-${name}:before[^{]*\\{\\s*content:\\s*"\\\\([0-9a-f]+)"`).exec(css);
    if (!code) throw new Error('no glyph fa-' + name + ' in font-awesome.css');
    const glyph = new RegExp(`<glyph unicode="&#x${code[1]};"([^>]*)>`).exec(font);
    if (!glyph) throw new Error('no glyph &#x' + code[1] + ' in the Font Awesome font');
    const d = /\sd="([^"]+)"/.exec(glyph[1]);
    const adv = /horiz-adv-x="(\d+)"/.exec(glyph[1]);
    const w = adv ? Number(adv[1]) : defAdv;
    const f = path.join(tmp, name + '.svg');
    write(f, `<svg xmlns="http://www.w3.org/2000/svg" width="${em}" height="${em}" viewBox="0 0 ${em} ${em}">` +
      `<path transform="translate(${(em - w) / 2} ${ascent}) scale(1 -1)" fill="#333333" d="${d[1]}"/></svg>\n`);
    svgToPng(f, path.join(dir, 'account_fa-' + name + '.png'), 32);
  }
  write(path.join(dir, 'NOTICE.txt'),
    'The pictures account_fa-*.png show glyphs of Font Awesome ' + need('font-awesome/package.json').version +
    ' by Dave Gandy (https://fontawesome.io), font licensed under the SIL Open Font License 1.1.\n');
  fs.rmSync(tmp, { recursive: true, force: true });
  stamp('login-icons');
}

gridSheets();
icons();
loginIcons();
blogIcons();
deliveryIcons();
sharePictures();
flags();
fonts();
defaultSite();
gallery();
glyphTable();
bubbleIconTable();
