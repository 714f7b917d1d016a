/* Shop of the generated site: the cart (settings and texts filled by the program, the pricing
   of the cart for display, the cart table with its coupon field). Totals shown here are a
   display: the order service prices the order again and the last step shows its total. */
var zvsc_cfg = {
  puidLen: %PUID_LEN%,
  lang: "%SC_LANG%",
  dateFormat: "%SC_VENDOR_DATE_FORMAT%",
  shopCountry: "%SC_SHOP_COUNTRY%",
  useCountries: %SC_USE_COUNTRIES%,
  currDec: %SC_LOCAL_CURRDEC%,
  utcOffset: %SC_SHOP_UTC_OFFSET%,
  shopPage: "javascript:history.go(-1)",
  currFormat: "%SC_LOCAL_CURRFORMAT%",
  weightDec: %SC_LOCAL_WEIGHTDEC%,
  weightFormat: "%SC_LOCAL_WEIGHTFORMAT%",
  decimalSep: "%SC_LOCAL_DECIMALSEP%",
  showWeightInDm: %SC_SHOW_WPRODS_IN_DM%,
  pricesWithTax: %SC_TTCMODE_ENABLED%,
  hideTaxFoot: %SC_TTCMODE_HIDETAXFOOT%,
  delModes: %SC_DELMODE_ENABLED%,
  payModes: %SC_PAYMODE_ENABLED%,
  spinDelete: %SC_ALLOW_SPIN_PDELETE%,
  shipCostByLine: %SC_SHOW_PSHIPCST_BYLINE%,
  maxQty: %SC_MAXQTE%,
  minAmount: parseFloat("%SC_MINAMOUNT%") || 0,
  maxAmount: parseFloat("%SC_MAXAMOUNT%") || 0,
  minWeight: parseFloat("%SC_MINWEIGHT%") || 0,
  maxWeight: parseFloat("%SC_MAXWEIGHT%") || 0,
  showRefs: %SC_DISPLAY_REFERENCES%,
  rebates: %SC_REBATES_ENABLED%,
  globalRebates: %SC_REB_GLOBAL_ENABLED%,
  coupons: %SC_REB_COUPONS_ENABLED%,
  couponMaxLen: %SC_CPN_MAXL%,
  uid: "%SC_STORAGE_UID%",
  orderNumber: %SC_SC1_UON%,
  sendMails: %SC_SEND_MAILS%,
  localPreview: %SC_LOCAL_PREVIEW%,
  showStock: %SC_DISPLAYSTOCKAVAIL%,
  centerPrice: %SC_CENTERPRICEINFO%,
  singleProduct: %SC_SINGLE_PRODUCT_MODE%,
  addNotify: %SC_ADDITEM_NOTIFY%,
  addDisplay: %SC_ADDITEM_DISPLAY%,
  alertTimeout: %SC_ALERT_TIMEOUT%,
  couponCase: %SC_REB_COUPONS_SENS%,
  couponLabel: "%STR_REB_CPNLBL%",
  couponSalt: "%SC_REB_COUPONS_SALT%",
  productLinks: %SC_SHOW_PRODUCT_LINKS%,
  stockLimited: %SC_RTSTOCK_LIMITED%
};
var zvsc_str = {
  empty: "%STR_SC_EMPTY%",
  colRef: "%STR_PREF_COL%",
  colName: "%STR_PLBL_COL%",
  colPrice: "%STR_PPRICEHT_COL%",
  colPriceTax: "%STR_PPRICETTC_COL%",
  colQty: "%STR_PQTE_COL%",
  colTotal: "%STR_PPRICEHTTOT_COL%",
  colTotalTax: "%STR_PPRICETTCTOT_COL%",
  colStock: "%STR_PSTOCK_COL%",
  stockOk: "%STR_PSTOCK_OK%",
  imgStockOk: "%IMG_PSTOCK_OK%",
  imgStockKo: "%IMG_PSTOCK_KO%",
  stockKo: "%STR_PSTOCK_KO%",
  cartTotal: "%STR_SCTOTAL%",
  totalTax: "%STR_TOTALTTC%",
  total: "%STR_TOTALHT%",
  subtotal: "%STR_SUBTOTAL%",
  exShipping: "%STR_EX_DM%",
  exTaxShipping: "%STR_EX_TAXDM%",
  taxIncPrefix: "%STR_TAXINC_PREFIX%",
  lineTaxInc: "%STR_BLTAXINC_PREFIX%",
  lineTaxEx: "%STR_BLTAXEX_PREFIX%",
  payment: "%STR_PREF_PM%",
  shipping: "%STR_PREF_DM%",
  rebateColor: "%STR_REB_COLOR%",
  alertColor: "%STR_ALERT_COLOR%",
  lineRebate: "%STR_REB_BYLINELBL%",
  country: "%STR_DM_COUNTRY%",
  state: "%STR_DM_STATE%",
  dmMode: "%STR_DM_MODE%",
  dmAddress: "%STR_DM_ADDR%",
  pmMode: "%STR_PM_MODE%",
  dmOne: "%STR_DM_1PROD%",
  dmMany: "%STR_DM_NPRODS%",
  dmFree: "%STR_DM_OFFERED%",
  dmNone: "%STR_DM_ERROR%",
  couponEnter: "%STR_CP_ENTER%",
  extraShipping: "%STR_PSHIPSUP_LBL%",
  notDelivered: "%STR_PCNTEX_KO%",
  confirmDelete: "%STR_PCONFIRMDEL%",
  added: "%STR_PCONFIRMADD%",
  addedCheckout: "%STR_PCONFIRMADDEX%",
  errMaxQty: "%STR_ERR_MAXQTE%",
  errItemMaxQty: "%STR_ERR_ITEMMAXQTE%",
  errItemAboveMaxQty: "%STR_ERR_ITEMABOVEMAXQTE%",
  errMinAmount: "%STR_ERR_MINAMOUNT%",
  errMaxAmount: "%STR_ERR_MAXAMOUNT%",
  errMinWeight: "%STR_ERR_MINWEIGHT%",
  errMaxWeight: "%STR_ERR_MAXWEIGHT%",
  errNoDelivery: "%STR_ERR_NODM%",
  errNoPayment: "%STR_ERR_NOPM%",
  errStock: "%STR_ERR_STOCK%",
  errWeightMax: "%STR_ERR_WMAX%",
  errAmountMax: "%STR_ERR_AMAX%",
  errQtyMax: "%STR_ERR_QMAX%",
  errWeightMin: "%STR_ERR_WMIN%",
  errAmountMin: "%STR_ERR_AMIN%",
  errQtyMin: "%STR_ERR_QMIN%",
  errInCart: "%STR_ERR_INSC%"
};

(function (z, cfg, S) {
  "use strict";
  z.uid = cfg.uid;
  z.cfg = cfg;
  z.str = S;

  z.price = function (v) {
    var n = z.fmtNumber(v, cfg.currDec, cfg.decimalSep);
    return cfg.currFormat ? cfg.currFormat.replace("{P}", n) : n;
  };
  z.weight = function (v) {
    return cfg.weightFormat.replace("{W}", z.fmtNumber(v, cfg.weightDec, cfg.decimalSep));
  };
  // The shop's page for the links back to the shop (empty: the browser's history).
  z.shopPage = function () {
    var m = /location\.href='([^']*)'/.exec(cfg.shopPage);
    return m ? m[1] : "";
  };
  z.backToShop = function () {
    var page = z.shopPage();
    if (page) window.location.href = page; else window.history.go(-1);
  };

  // --- the store's data ---
  var productIndex = null, subIndex = null;
  z.product = function (pid) {
    if (!productIndex) {
      productIndex = {};
      var rows = typeof zvsc_products !== "undefined" ? zvsc_products : [];
      for (var i = 0; i < rows.length; i++) productIndex[rows[i][0]] = rows[i];
    }
    return productIndex[pid] || null;
  };
  z.variants = function (pid) {
    if (!subIndex) {
      subIndex = {};
      var rows = typeof zvsc_subproducts !== "undefined" ? zvsc_subproducts : [];
      for (var i = 0; i < rows.length; i++) subIndex[rows[i][0]] = { attrs: rows[i][1] || [], subs: rows[i][2] || [] };
    }
    return subIndex[pid] || null;
  };
  // The chosen values of a sub-product key (value ids joined in attribute order).
  z.subValues = function (pid, sub) {
    var v = z.variants(pid), out = [], rest = String(sub || "");
    if (!v) return out;
    for (var a = 0; a < v.attrs.length; a++) {
      var values = v.attrs[a][1] || [], found = null;
      for (var i = 0; i < values.length; i++) {
        var id = String(values[i][0]);
        if (id && rest.substring(0, id.length) === id && (!found || id.length > String(found[0]).length)) found = values[i];
      }
      if (!found) return out;
      out.push({ attr: v.attrs[a][0], value: found });
      rest = rest.substring(String(found[0]).length);
    }
    return out;
  };
  z.subRow = function (pid, sub) {
    var v = z.variants(pid);
    if (!v || !sub) return null;
    for (var i = 0; i < v.subs.length; i++) if (String(v.subs[i][0]) === String(sub)) return v.subs[i];
    return null;
  };
  z.lineName = function (pid, sub) {
    var p = z.product(pid), name = p ? String(p[2]) : String(pid), vals = z.subValues(pid, sub), parts = [];
    for (var i = 0; i < vals.length; i++) parts.push(vals[i].attr + ": " + vals[i].value[1]);
    var row = z.subRow(pid, sub);
    if (row && row[2]) parts.push(String(row[2]));
    return parts.length ? name + " (" + parts.join(", ") + ")" : name;
  };
  z.lineRef = function (pid, sub) {
    var row = z.subRow(pid, sub);
    if (row && row[1]) return String(row[1]);
    var p = z.product(pid);
    return p ? String(p[1]) : "";
  };
  // The unit price of a quantity of a product or sub-product, from the price list.
  z.unitPrice = function (pid, sub, qty) {
    var p = z.product(pid);
    if (!p) return NaN;
    var price = z.num(p[4]);
    if (isNaN(price) || price < 0) return NaN;
    var q = p[18] || [], best = -1;
    for (var i = 0; i < q.length; i++) {
      if (qty >= z.num0(q[i][0]) && z.num0(q[i][0]) > best) { best = z.num0(q[i][0]); price = z.num0(q[i][1]); }
    }
    var row = z.subRow(pid, sub);
    if (row && z.num(row[3]) >= 0) return z.num(row[3]);
    var vals = z.subValues(pid, sub);
    for (var j = 0; j < vals.length; j++) price += z.num0(vals[j].value[2]);
    return price;
  };
  z.unitWeight = function (pid, sub) {
    var p = z.product(pid);
    if (!p) return 0;
    var row = z.subRow(pid, sub);
    if (row && z.num(row[4]) >= 0) return z.num(row[4]);
    var w = z.num0(p[7]), vals = z.subValues(pid, sub);
    for (var j = 0; j < vals.length; j++) w += z.num0(vals[j].value[3]);
    return w;
  };

  // --- taxes ---
  z.taxRate = function (uid, country, state) {
    var rows = typeof zvsc_taxes !== "undefined" ? zvsc_taxes : [];
    for (var i = 0; i < rows.length; i++) {
      if (String(rows[i][0]) !== String(uid)) continue;
      var groups = String(rows[i][1] || "").split("/"), plain = null, exact = null;
      for (var g = 0; g < groups.length; g++) {
        var at = groups[g].lastIndexOf(":");
        if (at < 0) continue;
        var codes = groups[g].substring(0, at).split(","), rate = z.num0(groups[g].substring(at + 1));
        for (var c = 0; c < codes.length; c++) {
          var code = codes[c].trim().toUpperCase();
          if (state && code === (country + state).toUpperCase()) exact = rate;
          else if (code === String(country).toUpperCase()) plain = rate;
        }
      }
      var r = exact !== null ? exact : plain;
      return r === null ? null : { uid: rows[i][0], name: String(rows[i][2]).replace("{RATE}", String(r)), fixed: rows[i][3] === "fixed", rate: r, byLine: !!rows[i][4] };
    }
    return null;
  };
  // Tax of an amount (a quantity for fixed taxes): included in it or added to it.
  function taxOf(tax, amount, qty) {
    if (tax.fixed) return tax.rate * qty;
    return cfg.pricesWithTax ? amount - amount / (1 + tax.rate / 100) : amount * tax.rate / 100;
  }

  // --- coupons ---
  z.couponHash = function (code) {
    var text = cfg.couponCase ? String(code) : String(code).toUpperCase();
    return typeof window.hex_md5 === "function" ? window.hex_md5(cfg.couponSalt + text) : "";
  };
  function today() {
    var d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  }
  function couponOpen(row) {
    var t = today();
    if (row[6] && parseInt(row[6], 10) > t) return false;
    if (row[7] && parseInt(row[7], 10) < t) return false;
    return true;
  }
  // The coupon row for a code (or the automatic ones without code).
  z.findCoupon = function (code) {
    var rows = typeof zvsc_coupons !== "undefined" ? zvsc_coupons : [];
    if (!cfg.rebates || !code || !cfg.coupons) return null;
    var hash = z.couponHash(String(code).trim());
    for (var i = 0; i < rows.length; i++) if (rows[i][0] && rows[i][0] === hash) return rows[i];
    return null;
  };
  // A coupon's scope: product references ("*" stands for any text); none: the whole order.
  function scopeOf(row) { return String(row[2] || "").split(/[,;\s]+/).filter(function (x) { return x; }); }
  function inScope(scope, line) {
    if (!scope.length) return true;
    for (var i = 0; i < scope.length; i++) {
      var re = new RegExp("^" + scope[i].replace(/[.+?^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*") + "$", "i");
      if (re.test(line.ref) || scope[i] === line.pid) return true;
    }
    return false;
  }
  function amountOf(value, base) { return value <= 1 ? base * value : Math.min(value, base); }

  // --- the order as the browser sees it ---
  // o: { lines, country, state, coupon, delivery, payment }; every amount rounded to the
  // currency's decimals. errors: the texts of what keeps the order from going on.
  z.priceOrder = function (o) {
    o = o || {};
    var country = o.country || String(cfg.shopCountry).substring(0, 2), state = o.country ? (o.state || "") : String(cfg.shopCountry).substring(2);
    var r = { lines: [], subtotal: 0, discount: 0, shipping: 0, payExtra: 0, tax: 0, taxes: {}, total: 0, weight: 0, qty: 0, coupon: null, delivery: null, payment: null, errors: [] };
    var dec = cfg.currDec;
    function addTax(tax, amount) {
      if (!r.taxes[tax.uid]) r.taxes[tax.uid] = { uid: tax.uid, name: tax.name, rate: tax.rate, amount: 0 };
      r.taxes[tax.uid].amount += amount;
    }
    var lines = o.lines || [], lineTaxes = [];
    for (var i = 0; i < lines.length; i++) {
      var l = lines[i], p = z.product(l.pid);
      if (!p) continue;
      var unit = isNaN(z.num(l.price)) ? z.unitPrice(l.pid, l.sub, l.qty) : z.num(l.price);
      var line = { pid: l.pid, sub: l.sub || "", msg: l.msg || "", qty: l.qty, unit: z.round(unit, dec), name: z.lineName(l.pid, l.sub), ref: z.lineRef(l.pid, l.sub), taxes: [], extraShipping: 0, excluded: false };
      line.total = z.round(line.unit * line.qty, dec);
      var uids = String(p[6] || "").split(",");
      for (var t = 0; t < uids.length; t++) {
        if (!uids[t]) continue;
        var tax = z.taxRate(uids[t], country, state);
        if (tax) { line.taxes.push(tax); lineTaxes.push([tax, taxOf(tax, line.total, line.qty), tax.fixed]); }
      }
      if (p[8] !== "/" && z.num0(p[8]) > 0) line.extraShipping = z.num0(p[8]) * line.qty;
      var ex = String(p[9] || "").toUpperCase().split(",");
      if (country && ex.indexOf(String(country).toUpperCase()) >= 0) { line.excluded = true; r.errors.push(S.notDelivered); }
      if (p[7] !== undefined) r.weight += z.unitWeight(l.pid, l.sub) * line.qty;
      r.subtotal += line.total;
      r.qty += line.qty;
      r.lines.push(line);
    }
    r.subtotal = z.round(r.subtotal, dec);

    // Coupon: the one entered, else an automatic one.
    var coupon = z.findCoupon(o.coupon), rows = typeof zvsc_coupons !== "undefined" ? zvsc_coupons : [];
    if (!coupon && cfg.rebates && cfg.globalRebates) {
      for (var c = 0; c < rows.length; c++) if (!rows[c][0] && couponOpen(rows[c])) { coupon = rows[c]; break; }
    }
    var shippingCoupon = null;
    if (coupon && couponOpen(coupon)) {
      var base = 0, qty = 0, units = [], scope = scopeOf(coupon);
      for (var k = 0; k < r.lines.length; k++) {
        if (!inScope(scope, r.lines[k])) continue;
        base += r.lines[k].total;
        qty += r.lines[k].qty;
        for (var u1 = 0; u1 < r.lines[k].qty && u1 < 1000; u1++) units.push(r.lines[k].unit);
      }
      var type = String(coupon[3]), value = z.num0(coupon[4]), min = z.num0(coupon[5]);
      // The minimum: the order amount, or with a scope the number of items it holds.
      var ok = scope.length ? qty > 0 && qty >= min : r.subtotal >= min;
      if (ok) {
        if (type === "percent") r.discount = base * Math.min(Math.max(value, 0), 1);
        else if (type === "qte") {
          units.sort(function (a, b) { return a - b; });
          r.discount = units.slice(0, Math.max(0, Math.floor(value))).reduce(function (a, b) { return a + b; }, 0);
        } else if (type === "shipping") shippingCoupon = value;
        else r.discount = Math.min(Math.max(value, 0), base);
        r.discount = Math.min(r.discount, r.subtotal);
        r.coupon = { code: o.coupon || "", label: String(coupon[1]), type: type, value: value };
      }
    }
    r.discount = z.round(r.discount, dec);
    // The goods' taxes on the amount after the discount.
    var share = r.subtotal > 0 ? (r.subtotal - r.discount) / r.subtotal : 1;
    for (var lt = 0; lt < lineTaxes.length; lt++) addTax(lineTaxes[lt][0], lineTaxes[lt][2] ? lineTaxes[lt][1] : lineTaxes[lt][1] * share);

    // Delivery: the chosen mode's price in the customer's zone.
    if (o.delivery !== undefined && o.delivery !== null) {
      var modes = z.deliveryModes({ country: country, state: state, amount: r.subtotal, weight: r.weight, qty: r.qty });
      for (var m = 0; m < modes.length; m++) {
        if (modes[m].id !== o.delivery) continue;
        var price = modes[m].price;
        for (var e = 0; e < r.lines.length; e++) price += r.lines[e].extraShipping;
        if (shippingCoupon !== null && !modes[m].noRebate) price -= amountOf(shippingCoupon, price);
        r.shipping = z.round(Math.max(0, price), dec);
        r.delivery = { id: modes[m].id, name: modes[m].name, amount: r.shipping };
        for (var st = 0; st < modes[m].taxes.length; st++) {
          var stax = z.taxRate(modes[m].taxes[st], country, state);
          if (stax) addTax(stax, taxOf(stax, r.shipping, 1));
        }
      }
    }
    if (o.payment) {
      var pm = z.paymentMode ? z.paymentMode(o.payment, country) : null;
      if (pm) { r.payment = { id: pm.id, name: pm.title }; r.payExtra = z.round(pm.percent ? (r.subtotal - r.discount + r.shipping) * pm.extra / 100 : pm.extra, dec); }
    }
    for (var u in r.taxes) { r.taxes[u].amount = z.round(r.taxes[u].amount, dec); r.tax += r.taxes[u].amount; }
    r.tax = z.round(r.tax, dec);
    r.total = z.round(r.subtotal - r.discount + r.shipping + r.payExtra + (cfg.pricesWithTax ? 0 : r.tax), dec);
    if (cfg.minAmount > 0 && r.subtotal < cfg.minAmount) r.errors.push(S.errMinAmount);
    if (cfg.maxAmount > 0 && r.subtotal > cfg.maxAmount) r.errors.push(S.errMaxAmount);
    if (cfg.minWeight > 0 && r.weight < cfg.minWeight) r.errors.push(S.errMinWeight);
    if (cfg.maxWeight > 0 && r.weight > cfg.maxWeight) r.errors.push(S.errMaxWeight);
    if (cfg.maxQty > 0 && r.qty > cfg.maxQty) r.errors.push(S.errMaxQty);
    return r;
  };

  // The delivery modes offered for a place and an order (amount, weight, quantity), each with
  // its price.
  z.deliveryModes = function (o) {
    var rows = typeof zvsc_delmodes !== "undefined" ? zvsc_delmodes : [], out = [];
    var country = String(o.country || "").toUpperCase(), state = String(o.state || "").toUpperCase();
    for (var i = 0; i < rows.length; i++) {
      var zones = rows[i][3] || [];
      for (var j = 0; j < zones.length; j++) {
        var zrow = zones[j], codes = String(zrow[0] || "").toUpperCase().split(","), hit = false;
        for (var c = 0; c < codes.length; c++) {
          var code = codes[c].trim();
          if (code && (code === "*" || code === country || (state && code === country + state))) hit = true;
        }
        if (!hit) continue;
        var prices = [], used = 0, cols = [[zrow[1], o.amount], [zrow[2], o.weight], [zrow[3], o.qty]];
        for (var k = 0; k < cols.length; k++) {
          if (!String(cols[k][0] || "").trim()) continue;
          used++;
          var p = z.ratePrice(cols[k][0], cols[k][1]);
          if (p !== null) prices.push(p);
        }
        if (used && !prices.length) break;
        out.push({ id: String(rows[i][0]), name: String(rows[i][1]), mode: String(rows[i][2]), price: used ? Math.min.apply(null, prices) : 0,
                   taxes: String(zrow[4] || "").split(",").filter(function (x) { return x; }), description: String(zrow[5] || ""),
                   icon: String(zrow[6] || ""), noRebate: !!rows[i][4], widget: String(rows[i][6] || "") });
        break;
      }
    }
    return out;
  };

  // --- the cart ---
  z.addToCart = function (pid, sub, qty, msg) {
    var p = z.product(pid);
    if (!p) return false;
    qty = Math.max(1, parseInt(qty, 10) || 1);
    var lines = z.getCart(), line = null, total = 0, had = 0;
    for (var i = 0; i < lines.length; i++) {
      total += lines[i].qty;
      if (lines[i].pid === pid) had += lines[i].qty;
      if (lines[i].pid === pid && lines[i].sub === (sub || "") && lines[i].msg === (msg || "")) line = lines[i];
    }
    if (cfg.maxQty > 0 && total + qty > cfg.maxQty) { z.notify(S.errMaxQty); return false; }
    var max = parseInt(p[11], 10);
    if (max === 0) return false;
    if (max > 0 && had + qty > max) { z.notify(S.errItemMaxQty); return false; }
    var stock = z.stockLeft ? z.stockLeft(pid, sub) : -1;
    if (cfg.stockLimited && stock >= 0 && qty > stock) { z.notify(S.errStock); return false; }
    if (cfg.singleProduct) lines = [];
    if (line && !cfg.singleProduct) line.qty += qty;
    else lines.push({ pid: pid, sub: sub || "", price: 0, msg: msg || "", qty: qty });
    for (var j = 0; j < lines.length; j++) lines[j].price = z.round(z.unitPrice(lines[j].pid, lines[j].sub, lines[j].qty), cfg.currDec);
    z.setCart(lines);
    return true;
  };
  z.setLineQty = function (index, qty) {
    var lines = z.getCart();
    if (!lines[index]) return;
    lines[index].qty = Math.max(0, parseInt(qty, 10) || 0);
    if (lines[index].qty) lines[index].price = z.round(z.unitPrice(lines[index].pid, lines[index].sub, lines[index].qty), cfg.currDec);
    z.setCart(lines);
  };
  z.notify = function (text) {
    if (!text) return;
    var bar = z.byId("snackbar");
    if (bar) {
      bar.textContent = String(text).replace(/<br\s*\/?>/gi, " ");
      bar.className = "show";
      setTimeout(function () { bar.className = bar.className.replace("show", ""); }, cfg.alertTimeout || 3000);
    } else window.alert(String(text).replace(/<br\s*\/?>/gi, "\n"));
  };

  // The cart preview of the cart button, kept as markup built from escaped text.
  function esc(s) {
    return String(s).replace(/[&<>"']/g, function (c) { return { "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;", "'": "&#39;" }[c]; });
  }
  z.onCartChanged = function (lines) {
    if (!lines.length) { z.save("popover", null); return; }
    var r = z.priceOrder({ lines: lines }), html = "<table class=\"table table-condensed\">";
    for (var i = 0; i < r.lines.length; i++)
      html += "<tr><td>" + r.lines[i].qty + "&times;</td><td>" + esc(r.lines[i].name) + "</td><td style=\"text-align:right\">" + esc(z.price(r.lines[i].total)) + "</td></tr>";
    html += "<tr><td></td><td><b>" + esc(S.cartTotal) + "</b></td><td style=\"text-align:right\"><b>" + esc(z.price(r.subtotal)) + "</b></td></tr></table>";
    z.save("popover", html);
  };

  // The cart table: lines, quantities (editable in the cart step), totals and the coupon field.
  z.drawCart = function (box, editable, order) {
    z.clear(box);
    var lines = z.getCart();
    if (!lines.length) { z.append(box, z.el("p", { "class": "zvsc-empty" }, z.lines(S.empty))); return null; }
    var state = z.loadJson("order", {});
    var r = order || z.priceOrder({ lines: lines, coupon: state.coupon, country: state.country, state: state.state, delivery: state.delivery, payment: state.payment });
    var head = [];
    if (cfg.showRefs) head.push(z.el("th", { text: S.colRef }));
    head.push(z.el("th", { text: S.colName }), z.el("th", { text: cfg.pricesWithTax ? S.colPriceTax : S.colPrice, style: { textAlign: "right" } }),
              z.el("th", { text: S.colQty, style: { textAlign: "center" } }), z.el("th", { text: cfg.pricesWithTax ? S.colTotalTax : S.colTotal, style: { textAlign: "right" } }));
    var body = [];
    r.lines.forEach(function (l, i) {
      var cells = [];
      if (cfg.showRefs) cells.push(z.el("td", { text: l.ref }));
      var name = [l.name];
      if (l.msg) name.push(z.el("br"), z.el("small", { text: l.msg }));
      if (l.excluded) name.push(z.el("br"), z.el("small", { style: { color: S.alertColor } }, z.lines(S.notDelivered)));
      cells.push(z.el("td", { "class": "zvsc-name" }, name));
      cells.push(z.el("td", { "class": "zvsc-unit", text: z.price(l.unit), style: { textAlign: "right" } }));
      var qty;
      if (editable) {
        qty = z.el("input", { type: "number", min: "0", value: String(l.qty), "class": "zvsc-qty input-mini", "data-line": String(i), style: { width: "4em" },
          onchange: function (ev) {
            var v = parseInt(ev.target.value, 10) || 0;
            if (!v && S.confirmDelete && !window.confirm(String(S.confirmDelete).replace(/<br\s*\/?>/gi, "\n"))) { ev.target.value = String(l.qty); return; }
            z.setLineQty(i, v);
            z.drawCart(box, editable);
          } });
      } else qty = String(l.qty);
      cells.push(z.el("td", { style: { textAlign: "center" } }, qty));
      cells.push(z.el("td", { "class": "zvsc-total", text: z.price(l.total), style: { textAlign: "right" } }));
      body.push(z.el("tr", { "class": "zvsc-line" }, cells));
    });
    var span = head.length - 1, foot = [];
    function row(label, value, cls, color) {
      foot.push(z.el("tr", { "class": cls }, [z.el("td", { colspan: String(span), style: { textAlign: "right" } }, z.lines(label)),
        z.el("td", { "class": cls + "-value", text: value, style: { textAlign: "right", color: color || null } })]));
    }
    row(S.subtotal, z.price(r.subtotal), "zvsc-subtotal");
    if (r.coupon && r.discount) row((cfg.couponLabel && r.coupon.label) ? r.coupon.label : S.lineRebate, "-" + z.price(r.discount), "zvsc-discount", S.rebateColor);
    if (r.delivery) row(S.shipping + (r.delivery.name ? " (" + r.delivery.name + ")" : ""), r.shipping ? z.price(r.shipping) : S.dmFree, "zvsc-shipping");
    if (r.payExtra) row(S.payment, z.price(r.payExtra), "zvsc-payextra");
    for (var u in r.taxes) row((cfg.pricesWithTax ? S.taxIncPrefix + " " : "") + r.taxes[u].name, z.price(r.taxes[u].amount), "zvsc-tax");
    row(cfg.pricesWithTax || r.tax ? S.totalTax : S.total, z.price(r.total), "zvsc-grandtotal");
    if (!r.delivery) foot.push(z.el("tr", null, z.el("td", { colspan: String(span + 1), style: { textAlign: "right" } }, z.el("small", null, z.lines(S.exShipping)))));
    z.append(box, z.el("table", { "class": "table table-striped zvsc-cart" }, [z.el("thead", null, z.el("tr", null, head)), z.el("tbody", null, body), z.el("tfoot", null, foot)]));

    if (editable && cfg.rebates && cfg.coupons) {
      var input = z.el("input", { type: "text", id: "zvsc-coupon", maxlength: String(cfg.couponMaxLen), value: state.coupon || "", placeholder: S.couponEnter });
      var msg = z.el("span", { id: "zvsc-coupon-msg", style: { marginLeft: "8px" } });
      if (state.coupon && !r.coupon) msg.textContent = "\u2716";
      else if (r.coupon) msg.textContent = "\u2714";
      z.append(box, z.el("div", { "class": "zvsc-coupon form-inline" }, [z.el("label", { "for": "zvsc-coupon" }, z.lines(S.couponEnter)), " ", input, " ",
        z.el("button", { type: "button", id: "zvsc-coupon-apply", "class": "btn", text: "OK", onclick: function () {
          var o = z.loadJson("order", {});
          o.coupon = input.value.trim().substring(0, cfg.couponMaxLen);
          z.saveJson("order", o);
          z.drawCart(box, editable);
        } }), msg]));
    }
    return r;
  };
})(zvsc, zvsc_cfg, zvsc_str);

/* Stock states. The quantities come from the order service's page copy of the stock
   (zvsc_rtstock: product id, or product id + ":" + sub-product, to quantity; a missing key is
   not managed by the server), else from the store's data. */
(function (z) {
  "use strict";
  function rt(key) {
    var s = typeof zvsc_rtstock !== "undefined" && zvsc_rtstock ? zvsc_rtstock : null;
    if (s && Object.prototype.hasOwnProperty.call(s, key)) {
      var n = parseInt(s[key], 10);
      return isNaN(n) ? null : n;
    }
    return null;
  }
  // The quantity in stock; -1 when the stock is not managed.
  z.stockQty = function (pid, sub) {
    var q = sub ? rt(pid + ":" + sub) : null;
    if (q === null) q = rt(pid);
    if (q !== null) return q;
    var row = sub && z.subRow ? z.subRow(pid, sub) : null;
    if (row && parseInt(row[5], 10) >= 0) return parseInt(row[5], 10);
    var p = z.product ? z.product(pid) : null;
    if (!p) return -1;
    var n = parseInt(p[13], 10);
    return isNaN(n) ? -1 : n;
  };
  // What is left to add: the stock less what the cart holds; -1 when not managed.
  z.stockLeft = function (pid, sub) {
    var q = z.stockQty(pid, sub);
    if (q < 0) return -1;
    var lines = z.getCart();
    for (var i = 0; i < lines.length; i++) if (lines[i].pid === pid && lines[i].sub === (sub || "")) q -= lines[i].qty;
    return Math.max(0, q);
  };
  // The stock state row [ state, icon, label, orderable ] of a product.
  z.stockState = function (pid, sub) {
    var rows = typeof zvsc_stockstates !== "undefined" ? zvsc_stockstates : [];
    var p = z.product ? z.product(pid) : null, state = p ? p[14] : undefined, q = z.stockQty(pid, sub);
    var limited = !z.cfg || z.cfg.stockLimited;
    if (q === 0) state = limited || state === STS_OK || state === STS_LTD ? (limited ? STS_OUT_DEF : STS_OUT_4) : state;
    else if (q > 0) state = q <= (typeof zvsc_ltdmin !== "undefined" ? zvsc_ltdmin : 0) ? STS_LTD : STS_OK;
    for (var i = 0; i < rows.length; i++) if (rows[i][0] === state) return rows[i];
    return null;
  };
  z.canOrder = function (pid, sub) {
    var p = z.product ? z.product(pid) : null;
    if (!p || parseInt(p[11], 10) === 0 || z.num(p[4]) < 0) return false;
    var q = z.stockQty(pid, sub);
    if (q > 0) return true;
    if (q === 0 && (!z.cfg || z.cfg.stockLimited)) return false;
    return p[14] !== STS_OUT_DEF || q === 0;
  };
})(zvsc);
