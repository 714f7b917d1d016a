/* Shop of the generated site: stock states. The quantities come from the order service's page
   copy of the stock (zvsc_rtstock: product id, or product id + ":" + sub-product, to quantity;
   a missing key is not managed by the server), else from the store's data. */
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
