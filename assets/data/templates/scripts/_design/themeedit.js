/* Page side of the theme preview: the program changes the look of the page shown without
   reloading it. SSSet(selector, property, value) sets a property of the style rule for that
   selector, SSDel(selector, property) removes it again. The rules live in a style sheet of
   their own, added last so that they win over the theme's sheet; SSDel also removes the
   property from the theme's own rules of that selector. */
(function (w, d) {
  "use strict";
  var sheet = null;

  function ownSheet() {
    if (sheet && sheet.ownerNode && sheet.ownerNode.parentNode) return sheet;
    var s = d.getElementById("zv-themeedit");
    if (!s) {
      s = d.createElement("style");
      s.id = "zv-themeedit";
      (d.body || d.head || d.documentElement).appendChild(s);
    }
    sheet = s.sheet;
    return sheet;
  }
  function same(a, b) {
    return String(a).replace(/\s+/g, " ").replace(/\s*([>,+~])\s*/g, "$1").trim().toLowerCase() ===
           String(b).replace(/\s+/g, " ").replace(/\s*([>,+~])\s*/g, "$1").trim().toLowerCase();
  }
  function rulesOf(s) {
    try { return s.cssRules || s.rules || []; } catch (e) { return []; }
  }
  function find(s, selector) {
    var list = rulesOf(s);
    for (var i = 0; i < list.length; i++)
      if (list[i].selectorText !== undefined && same(list[i].selectorText, selector)) return list[i];
    return null;
  }
  function split(value) {
    var v = String(value), imp = /\s*!important\s*$/i.test(v);
    return { v: v.replace(/\s*!important\s*$/i, ""), p: imp ? "important" : "" };
  }
  w.SSSet = function (selector, property, value) {
    var s = ownSheet();
    if (!s) return false;
    var r = find(s, selector);
    if (!r) {
      try { s.insertRule(selector + "{}", rulesOf(s).length); } catch (e) { return false; }
      r = find(s, selector) || rulesOf(s)[rulesOf(s).length - 1];
    }
    var x = split(value);
    r.style.setProperty(String(property).trim(), x.v, x.p);
    return true;
  };
  w.SSDel = function (selector, property) {
    var prop = String(property).trim(), n = 0;
    for (var i = 0; i < d.styleSheets.length; i++) {
      var list = rulesOf(d.styleSheets[i]);
      for (var j = 0; j < list.length; j++) {
        if (list[j].selectorText !== undefined && same(list[j].selectorText, selector) && list[j].style.getPropertyValue(prop) !== "") {
          list[j].style.removeProperty(prop);
          n++;
        }
      }
    }
    return n > 0;
  };
})(window, document);
