/* Shop of the generated site: the helpers every shop script uses (page elements made as text,
   numbers, prices, the cart kept in the browser's session storage, the delivery rate tables).
   The cart text is "(" + product id + "|" + sub-product + "|" + unit price + "|" + message +
   "=" + quantity + ")" per line, so the page's cart counter can add up the quantities. */
var zvsc = window.zvsc || {};
window.zvsc = zvsc;

(function (z) {
  "use strict";

  // An element with attributes and children; strings become text nodes, never markup.
  z.el = function (tag, attrs, children) {
    var e = document.createElement(tag);
    if (attrs) {
      for (var k in attrs) {
        if (!Object.prototype.hasOwnProperty.call(attrs, k)) continue;
        var v = attrs[k];
        if (v === null || v === undefined || v === false) continue;
        if (k === "text") e.textContent = String(v);
        else if (k.substring(0, 2) === "on" && typeof v === "function") e.addEventListener(k.substring(2), v);
        else if (k === "style" && typeof v === "object") { for (var s in v) e.style[s] = v[s]; }
        else e.setAttribute(k, v === true ? "" : String(v));
      }
    }
    z.append(e, children);
    return e;
  };
  z.append = function (e, children) {
    if (children === null || children === undefined) return e;
    if (!Array.isArray(children)) children = [children];
    for (var i = 0; i < children.length; i++) {
      var c = children[i];
      if (c === null || c === undefined || c === false) continue;
      if (Array.isArray(c)) z.append(e, c);
      else e.appendChild(typeof c === "object" ? c : document.createTextNode(String(c)));
    }
    return e;
  };
  // A text of the shop's catalogue that may carry simple line breaks ("<br>"): shown as text
  // with real line breaks.
  z.lines = function (text) {
    var parts = String(text === undefined || text === null ? "" : text).split(/<br\s*\/?>/i), out = [];
    for (var i = 0; i < parts.length; i++) {
      if (i) out.push(z.el("br"));
      out.push(parts[i]);
    }
    return out;
  };
  z.byId = function (id) { return typeof document !== "undefined" ? document.getElementById(id) : null; };
  z.clear = function (e) { while (e && e.firstChild) e.removeChild(e.firstChild); return e; };

  // A number written with "." or "," as decimal mark; NaN when it is none.
  z.num = function (v) {
    if (typeof v === "number") return v;
    var s = String(v === undefined || v === null ? "" : v).trim().replace(",", ".");
    if (!/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(s)) return NaN;
    return parseFloat(s);
  };
  z.num0 = function (v) { var n = z.num(v); return isNaN(n) ? 0 : n; };
  z.round = function (v, decimals) {
    var f = Math.pow(10, decimals || 0);
    return Math.round((v + (v >= 0 ? 1e-9 : -1e-9)) * f) / f;
  };
  // The amount in the shop's currency form ("{P}" marks the amount).
  z.fmtNumber = function (v, decimals, sep) {
    var s = z.round(v, decimals).toFixed(decimals);
    return sep && sep !== "." ? s.replace(".", sep) : s;
  };

  // Session storage under the shop's identifier.
  z.key = function (name) { return (z.uid || "") + "-" + name; };
  z.load = function (name) {
    try { return window.sessionStorage.getItem(z.key(name)); } catch (e) { return null; }
  };
  z.save = function (name, value) {
    try {
      if (value === null || value === undefined) window.sessionStorage.removeItem(z.key(name));
      else window.sessionStorage.setItem(z.key(name), String(value));
    } catch (e) { /* storage off: the shop works for this page only */ }
  };
  z.loadJson = function (name, fallback) {
    try { var v = JSON.parse(z.load(name)); return v === null ? fallback : v; } catch (e) { return fallback; }
  };
  z.saveJson = function (name, value) { z.save(name, JSON.stringify(value)); };

  function enc(s) {
    return encodeURIComponent(String(s)).replace(/[!'()*]/g, function (c) {
      return "%" + c.charCodeAt(0).toString(16).toUpperCase();
    });
  }
  function dec(s) { try { return decodeURIComponent(s); } catch (e) { return ""; } }

  // The cart: lines { pid, sub, price, msg, qty }.
  z.cartText = function (lines) {
    var s = "";
    for (var i = 0; i < lines.length; i++) {
      var l = lines[i];
      s += "(" + enc(l.pid) + "|" + enc(l.sub || "") + "|" + enc(l.price) + "|" + enc(l.msg || "") + "=" +
           Math.max(0, parseInt(l.qty, 10) || 0) + ")";
    }
    return s;
  };
  z.parseCart = function (text) {
    var lines = [], re = /\(([^|()]*)\|([^|()]*)\|([^|()]*)\|([^|()=]*)=(\d+)\)/g, m;
    while ((m = re.exec(String(text || ""))) !== null) {
      var qty = parseInt(m[5], 10);
      if (!qty) continue;
      lines.push({ pid: dec(m[1]), sub: dec(m[2]), price: z.num0(dec(m[3])), msg: dec(m[4]), qty: qty });
    }
    return lines;
  };
  z.getCart = function () { return z.parseCart(z.load("cart")); };
  z.setCart = function (lines) {
    var kept = [];
    for (var i = 0; i < lines.length; i++) if (lines[i].qty > 0) kept.push(lines[i]);
    if (kept.length) z.save("cart", z.cartText(kept));
    else z.save("cart", null);
    if (typeof window.ucc === "function") { try { window.ucc(); } catch (e) { } }
    if (typeof z.onCartChanged === "function") z.onCartChanged(kept);
  };
  z.cartCount = function (lines) {
    var n = 0;
    lines = lines || z.getCart();
    for (var i = 0; i < lines.length; i++) n += lines[i].qty;
    return n;
  };

  // A delivery rate column "(max:beyond?min)values", values "limit:price/limit:price" from the
  // highest limit down: the price for the measure, or null when the mode is not offered.
  z.parseRate = function (column) {
    var s = String(column || "").trim(), r = { max: NaN, beyond: NaN, min: NaN, steps: [] };
    var m = /^\(([^:?)]*)(?::([^?)]*))?(?:\?([^)]*))?\)/.exec(s);
    if (m) {
      r.max = z.num(m[1]);
      if (m[2] !== undefined) r.beyond = z.num(m[2]);
      if (m[3] !== undefined) r.min = z.num(m[3]);
      s = s.substring(m[0].length);
    }
    var parts = s.split("/");
    for (var i = 0; i < parts.length; i++) {
      var p = parts[i].split(":");
      if (p.length === 1 && p[0].trim() !== "") p = ["0", p[0]];
      if (p.length !== 2) continue;
      var limit = z.num(p[0]), price = z.num(p[1]);
      if (!isNaN(limit) && !isNaN(price)) r.steps.push([limit, price]);
    }
    r.steps.sort(function (a, b) { return b[0] - a[0]; });
    return r;
  };
  z.ratePrice = function (column, measure) {
    var r = z.parseRate(column);
    if (!r.steps.length) return null;
    if (!isNaN(r.min) && measure < r.min) return null;
    var over = 0, base = measure;
    if (!isNaN(r.max) && measure > r.max) {
      if (isNaN(r.beyond)) return null;
      over = Math.ceil(measure - r.max - 1e-9) * r.beyond;
      base = r.max;
    }
    for (var i = 0; i < r.steps.length; i++) {
      if (base > r.steps[i][0] || (i === r.steps.length - 1 && base >= r.steps[i][0])) return r.steps[i][1] + over;
    }
    return null;
  };
})(zvsc);
