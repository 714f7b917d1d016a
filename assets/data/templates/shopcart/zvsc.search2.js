/* Shop of the generated site: the catalogue search page (dosc("se")): the search form with its
   price, catalogue and sort filters in "div_se2form", the products found in "div_se2". Search
   row: product id, summary, catalogue name, text, cart flag (1 cart, 0 prices only, -1 none). */
var zvsc_se = {
  queryMsg: "%STR_SEARCH_QUERY_MSG%",
  newSearch: "%STR_NEW_SEARCH%",
  product: "%LBL_PRODUCT%",
  minPrice: "%LBL_MINPRICE%",
  maxPrice: "%LBL_MAXPRICE%",
  priceOrder: "%LBL_PRICEORDER%",
  sortUp: "%LBL_SORT_PRICE_UP%",
  sortDown: "%LBL_SORT_PRICE_DOWN%",
  sortNone: "%LBL_SORT_NONE%",
  searchIn: "%LBL_SEARCHIN%",
  allCatalogues: "%LBL_ALLCATALOGUES%",
  picture: "%LBL_PICTURE%",
  noResult: "%STR_NO_RESULT%",
  button: "%STR_SEARCH_BUTTON%",
  found: "%LBL_QUERY_RESULT%",
  reference: "%LBL_ITREFERENCE%",
  price: "%LBL_ITPRICE%",
  priceError: "%LBL_PRICEERROR%",
  currency: "%LBL_CURRENCY%",
  minWordLen: parseInt("%MIN_WORD_LEN%", 10) || 1,
  boldLinks: %BOLD_LINKS%,
  allWordsOnly: %ALLWORDSONLY%,
  showReferences: %SHOWREFERENCES%,
  useMinPrice: %MIN_PRICE%,
  useMaxPrice: %MAX_PRICE%,
  useCatalogFilter: %SE_SEARCHCAT%,
  catalogAll: %SE_SEARCHCAT_ALL%,
  sortNoneId: %SE_SORT_NONE%,
  sortDownId: %SE_SORT_PRICE_DOWN%,
  sortUpId: %SE_SORT_PRICE_UP%,
  useSort: %SE_SORT%,
  catalogDisplay: %SE_CATALOG_DISPLAY_STYLE%,
  useCart: %SE_USE_CART%,
  maxResults: %SE_MAX_RESULT%,
  bigPictures: %SE_IMG_SIZE%,
  fbEvents: %FBPIXEL_EVENT_ACTIVATED%,
  gaEvents: %GA_EVENT_ACTIVATED%,
  defaultSort: %SE_SORTCOMPARE%,
  catalogues: [%SE_CATALOGS%],
  rows: [%SE_PRODUCTS%
  ]
};

(function (z, E) {
  "use strict";
  function norm(s) {
    s = String(s || "").toLowerCase();
    return s.normalize ? s.normalize("NFD").replace(/[\u0300-\u036f]/g, "") : s;
  }
  function words(q) {
    return norm(q).split(/[^\p{L}\p{N}]+/u).filter(function (w) { return w.length >= E.minWordLen; });
  }
  function params() {
    var p = new URLSearchParams(window.location.search);
    return { req: p.get("req") || "", min: p.get("min") || "", max: p.get("max") || "", cat: p.get("cat") || "", sort: parseInt(p.get("sort"), 10) || E.defaultSort };
  }

  // The products found for a query and filters: { pid, row, score } in display order.
  z.searchProducts = function (q) {
    var ws = words(q.req), out = [], min = z.num(q.min), max = z.num(q.max);
    for (var i = 0; i < E.rows.length; i++) {
      var r = E.rows[i];
      if (r[1] === null) continue;
      var p = z.product(r[0]);
      if (!p) continue;
      if (E.useCatalogFilter && q.cat && String(r[2]) !== q.cat) continue;
      var price = z.num(p[4]);
      if (!isNaN(min) && (isNaN(price) || price < min)) continue;
      if (!isNaN(max) && (isNaN(price) || price > max)) continue;
      var text = norm([p[2], r[1], r[3], E.showReferences ? p[1] : ""].join(" ")), score = 0, all = true;
      for (var w = 0; w < ws.length; w++) { if (text.indexOf(ws[w]) >= 0) score++; else all = false; }
      if (ws.length && (!score || (E.allWordsOnly && !all))) continue;
      out.push({ pid: r[0], row: r, product: p, score: score, order: i, price: price });
    }
    var sort = q.sort;
    out.sort(function (a, b) {
      if (sort === E.sortDownId) return (b.price || 0) - (a.price || 0) || a.order - b.order;
      if (sort === E.sortUpId) return (a.price || 0) - (b.price || 0) || a.order - b.order;
      return (b.score - a.score) || a.order - b.order;
    });
    return E.maxResults > 0 ? out.slice(0, E.maxResults) : out;
  };

  function form(q) {
    var f = z.el("form", { id: "zvsc-se2-form", "class": "zvsc-se2-form", method: "get" });
    z.append(f, z.el("div", null, [z.el("input", { type: "text", name: "req", id: "zvsc-se2-req", value: q.req, placeholder: E.product }),
      " ", z.el("button", { type: "submit", "class": "btn btn-primary", text: E.button })]));
    if (E.useMinPrice) z.append(f, z.el("label", null, [E.minPrice + " ", z.el("input", { type: "number", step: "any", name: "min", value: q.min, "class": "input-small" })]));
    if (E.useMaxPrice) z.append(f, z.el("label", null, [E.maxPrice + " ", z.el("input", { type: "number", step: "any", name: "max", value: q.max, "class": "input-small" })]));
    if (E.useCatalogFilter && E.catalogues.length) {
      var sel = z.el("select", { name: "cat" }, z.el("option", { value: "", text: E.allCatalogues }));
      E.catalogues.forEach(function (c) { z.append(sel, z.el("option", { value: c, text: c, selected: c === q.cat })); });
      z.append(f, z.el("label", null, [E.searchIn + " ", sel]));
    }
    if (E.useSort) {
      var s = z.el("select", { name: "sort" });
      [[E.sortNoneId, E.sortNone], [E.sortUpId, E.sortUp], [E.sortDownId, E.sortDown]].forEach(function (o) {
        z.append(s, z.el("option", { value: String(o[0]), text: o[1], selected: o[0] === q.sort }));
      });
      z.append(f, z.el("label", null, [E.priceOrder + " ", s]));
    }
    return f;
  }

  function result(item) {
    var p = item.product, page = String(p[3] || ""), name = String(p[2]);
    var title = page ? z.el("a", { href: page, text: name }) : z.el("span", { text: name });
    if (E.boldLinks) title = z.el("b", null, title);
    var cells = [];
    if (p[15]) cells.push(z.el("div", { "class": "zvsc-se2-pic" }, z.el("img", { src: String(p[15]), alt: name, style: { maxWidth: E.bigPictures ? "150px" : "75px" } })));
    var info = z.el("div", { "class": "zvsc-se2-info" }, z.el("div", { "class": "zvsc-se2-name" }, title));
    if (item.row[1]) z.append(info, z.el("div", { "class": "zvsc-se2-summary" }, z.el("small", { text: item.row[1] })));
    if (E.showReferences && p[1]) z.append(info, z.el("div", { text: E.reference + " " + p[1] }));
    if (E.useCart && item.row[4] === 1) z.append(info, window.dosc("dp", item.pid, !z.cfg.showRefs, true, true, true));
    else if (item.row[4] >= 0) z.append(info, z.el("div", { "class": "zvsc-se2-price", text: E.price + " " + (isNaN(item.price) ? E.priceError : z.price(item.price)) }));
    cells.push(info);
    return z.el("div", { "class": "zvsc-se2-item" + (E.catalogDisplay ? " span4" : ""), style: { display: "flex", gap: "12px", marginBottom: "12px" } }, cells);
  }

  z.search = function () {
    var q = params(), res = z.byId("div_se2"), fbox = z.byId("div_se2form");
    if (fbox) z.append(z.clear(fbox), form(q));
    if (!res) return false;
    z.clear(res);
    if (q.req) z.append(res, z.el("p", { "class": "zvsc-se2-query" }, [E.queryMsg + " ", z.el("b", { text: q.req })]));
    var found = z.searchProducts(q);
    if (!found.length) {
      z.append(res, z.el("p", { "class": "zvsc-se2-none" }, z.lines(E.noResult)));
    } else {
      z.append(res, z.el("p", { "class": "zvsc-se2-count", text: String(E.found).replace(/&nbsp;/g, "\u00a0") + found.length }));
      var list = z.el("div", { "class": "zvsc-se2-results" + (E.catalogDisplay ? " row-fluid" : "") });
      found.forEach(function (it) { z.append(list, result(it)); });
      z.append(res, list);
    }
    if (q.req) z.append(res, z.el("p", null, z.el("a", { href: "?", text: E.newSearch })));
    try {
      if (E.fbEvents && typeof window.fbq === "function") window.fbq("track", "Search", { search_string: q.req });
      if (E.gaEvents && typeof window.gtag === "function") window.gtag("event", "search", { search_term: q.req });
    } catch (e) { }
    return true;
  };
})(zvsc, zvsc_se);
