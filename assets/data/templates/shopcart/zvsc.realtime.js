/* Shop of the generated site: keeps the stock states of a page current. The order service
   keeps its page copy of the stock ("_iserv/zvsc/data/realtime.stock.js", zvsc_rtstock);
   zvsc.refreshStock() reads it again and redraws the product blocks of the page. */
(function (z) {
  "use strict";
  z.refreshStock = function (done) {
    if (typeof document === "undefined") return false;
    var s = document.createElement("script");
    s.src = "_iserv/zvsc/data/realtime.stock.js?" + Date.now();
    s.onload = function () {
      if (s.parentNode) s.parentNode.removeChild(s);
      if (z.refreshProducts) z.refreshProducts();
      if (typeof done === "function") done();
    };
    s.onerror = function () { if (s.parentNode) s.parentNode.removeChild(s); };
    document.head.appendChild(s);
    return true;
  };
})(zvsc);
