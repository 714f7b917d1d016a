/* Shop of the generated site: the product blocks of the catalogue pages and the entry point
   dosc(command, ...) of the pages ("dp" draws a product's block, "up" updates it, "ec" empties
   the cart, "co" shows a checkout step, "se" the catalogue search, "cd" takes a product's data
   changed in the editor). */
var zvsc_shop = {
  rtl: %RTL_LANG%,
  qtyField: %TC_ADDQTYFIELD%,
  fieldSep: "%TC_LBL_FIELDSEP%",
  more: "%TC_LBL_MORE%",
  price: "%TC_LBL_PRICE%",
  reference: "%TC_LBL_REFERENCE%",
  quantity: "%TC_LBL_QUANTITY%",
  invalidQty: "%TC_ERR_INVALIDQTY%",
  availability: "%TC_LBL_AVAILABILITY%",
  addToCart: "%TC_LBL_ADDTOCART%",
  priceVolume: %TC_DISPLAY_PRICEVOL%,
  priceVolume1: "%TC_LBL_PRICEVOL1%",
  priceVolume2: "%TC_LBL_PRICEVOL2%",
  buyNow: "%TC_LBL_BUYNOW%",
  showCart: "%TC_LBL_SHOWCART%",
  checkout: "%URL_CHECKOUT%",
  showStock: %TC_SHOWSTOCK%,
  radioSubProducts: %TC_RADIO_SUBPRODUCTS%,
  fbEvents: %FBPIXEL_EVENT_ACTIVATED%,
  gaEvents: %GA_EVENT_ACTIVATED%
};

(function (z, T) {
  "use strict";
  var cfg = function () { return z.cfg || {}; };

  function track(name, data) {
    try {
      if (T.fbEvents && typeof window.fbq === "function") window.fbq("track", name, data);
      if (T.gaEvents && typeof window.gtag === "function") window.gtag("event", name === "AddToCart" ? "add_to_cart" : name, data);
    } catch (e) { }
  }

  // The chosen sub-product of a product block: the value ids in attribute order.
  function chosenSub(box, pid) {
    var v = z.variants(pid), sub = "";
    if (!v) return "";
    for (var a = 0; a < v.attrs.length; a++) {
      var name = "zvsc-" + pid + "-v" + a, sel = box.querySelector("select[name='" + name + "']");
      if (sel) sub += sel.value;
      else {
        var r = box.querySelector("input[name='" + name + "']:checked");
        if (r) sub += r.value;
      }
    }
    return sub;
  }

  function stockBlock(pid, sub) {
    var st = z.stockState ? z.stockState(pid, sub) : null;
    if (!st || !cfg().showStock) return null;
    var q = z.stockQty(pid, sub), text = String(st[2]);
    if (T.showStock && q > 0) text += " (" + q + ")";
    return z.el("span", { "class": "zvsc-stock" }, [z.el("img", { src: "_zvsc/" + st[1], alt: "", style: { height: "1em", verticalAlign: "middle" } }), " ", z.lines(text)]);
  }

  function refresh(box, pid) {
    var sub = chosenSub(box, pid), p = z.product(pid);
    var price = box.querySelector(".zvsc-price-value");
    if (price) price.textContent = z.price(z.unitPrice(pid, sub, 1));
    var ref = box.querySelector(".zvsc-ref-value");
    if (ref) ref.textContent = z.lineRef(pid, sub);
    var stock = box.querySelector(".zvsc-stock-box");
    if (stock) { z.clear(stock); z.append(stock, stockBlock(pid, sub)); }
    var btn = box.querySelector(".zvsc-add");
    if (btn) btn.disabled = !(box.getAttribute("data-order") === "1" && z.canOrder(pid, sub));
    return p;
  }

  // The block of one product: price, reference, variants, quantity, availability, message
  // and the add-to-cart button.
  function productBlock(pid, hideRef, canOrder, showButton, compact) {
    var p = z.product(pid);
    if (!p) return z.el("span");
    var box = z.el("div", { "class": "zvsc-product" + (compact ? " zvsc-compact" : ""), "data-pid": pid, "data-order": canOrder ? "1" : "0",
                            style: { textAlign: cfg().centerPrice ? "center" : null } });
    if (z.num(p[4]) >= 0) {
      var price = [z.el("span", { "class": "zvsc-label", text: T.price + T.fieldSep + " " }), z.el("b", { "class": "zvsc-price-value" })];
      if (p[5] !== "" && !isNaN(z.num(p[5]))) price.push(" ", z.el("s", { "class": "zvsc-striked", text: z.price(z.num(p[5])) }));
      z.append(box, z.el("div", { "class": "zvsc-price" }, price));
      var qp = p[18] || [];
      if (T.priceVolume && qp.length) {
        var list = z.el("div", { "class": "zvsc-qprices" }, z.el("small", { text: T.priceVolume1 }));
        for (var q = 0; q < qp.length; q++) z.append(list, z.el("div", null, z.el("small", { text: String(T.priceVolume2).replace("{N}", qp[q][0]).replace("{Q}", qp[q][0]) + " " + qp[q][0] + ": " + z.price(z.num0(qp[q][1])) })));
        z.append(box, list);
      }
    }
    if (!hideRef && p[1]) z.append(box, z.el("div", { "class": "zvsc-ref" }, [T.reference + T.fieldSep + " ", z.el("span", { "class": "zvsc-ref-value" })]));
    var v = z.variants(pid);
    if (v && String(p[17] || "") === "") {
      v.attrs.forEach(function (attr, a) {
        var name = "zvsc-" + pid + "-v" + a, values = attr[1] || [], field;
        if (T.radioSubProducts) {
          field = z.el("span", { "class": "zvsc-radios" });
          values.forEach(function (val, i) {
            z.append(field, z.el("label", { "class": "radio inline" }, [z.el("input", { type: "radio", name: name, value: String(val[0]), checked: i === 0,
              onchange: function () { refresh(box, pid); } }), " " + val[1]]));
          });
        } else {
          field = z.el("select", { name: name, onchange: function () { refresh(box, pid); } });
          values.forEach(function (val) { z.append(field, z.el("option", { value: String(val[0]), text: String(val[1]) })); });
        }
        z.append(box, z.el("div", { "class": "zvsc-variant" }, [z.el("span", { text: attr[0] + T.fieldSep + " " }), field]));
      });
    }
    if (cfg().showStock) z.append(box, z.el("div", { "class": "zvsc-stock-box" }));
    var msg = String(p[16] || ""), msgField = null;
    if (msg && canOrder) {
      var at = msg.indexOf("^");
      msgField = z.el("textarea", { "class": "zvsc-msg", rows: "2", placeholder: at >= 0 ? msg.substring(0, at) : msg });
      msgField.value = at >= 0 ? msg.substring(at + 1) : "";
      z.append(box, z.el("div", null, [z.el("div", null, z.el("small", { text: at >= 0 ? msg.substring(0, at) : msg })), msgField]));
    }
    if (canOrder && showButton) {
      var qty = null;
      if (T.qtyField) qty = z.el("input", { type: "number", min: "1", value: "1", "class": "zvsc-addqty input-mini", style: { width: "4em" }, title: T.quantity, "aria-label": T.quantity });
      var add = z.el("button", { type: "button", "class": "btn btn-primary zvsc-add", id: "zvsc-add-" + pid, text: T.addToCart, onclick: function () {
        var sub = chosenSub(box, pid), n = qty ? parseInt(qty.value, 10) : 1;
        if (!(n > 0)) { z.notify(T.invalidQty); return; }
        var had = z.getCart().some(function (l) { return l.pid === pid; });
        if (z.addToCart(pid, sub, n, msgField ? msgField.value.trim() : "")) {
          track("AddToCart", { content_ids: [pid], value: z.unitPrice(pid, sub, n) * n });
          z.refreshProducts();
          added(pid, had);
        }
      } });
      z.append(box, z.el("div", { "class": "zvsc-buy" }, [qty, qty ? " " : null, add]));
    }
    refresh(box, pid);
    return box;
  }

  // What the visitor sees after adding (none, a message, a message with the way to the
  // checkout, the picture flying to the cart button).
  function added(pid, had) {
    var c = cfg(), S = z.str || {};
    if (c.singleProduct) { window.location.href = T.checkout; return; }
    if (c.addNotify === 1 && had) return;
    if (c.addNotify === 1 || c.addNotify === 2) {
      if (S.addedCheckout) {
        if (window.confirm(String(S.addedCheckout).replace(/<br\s*\/?>/gi, "\n"))) window.location.href = T.checkout;
      } else if (S.added) z.notify(S.added);
    }
  }

  z.refreshProducts = function () {
    var boxes = document.querySelectorAll(".zvsc-product");
    for (var i = 0; i < boxes.length; i++) refresh(boxes[i], boxes[i].getAttribute("data-pid"));
  };

  // The editor's preview changes a product's data in place ("cd"): price, struck-out price,
  // reference, then "-1" for a download file, else the stock quantity and a stock code from 2
  // (7 days) to 6 (out of stock).
  function changeData(pid, price, striked, ref, qty, code) {
    var p = z.product(pid);
    if (!p) return false;
    p[4] = price; p[5] = striked; p[1] = ref;
    if (qty !== "-1") {
      p[13] = qty;
      var codes = typeof STS_OUT_1 !== "undefined" ? [STS_OUT_1, STS_OUT_2, STS_OUT_3, STS_OUT_4, STS_OUT_DEF] : [];
      if (code >= 2 && code <= 6 && codes.length) p[14] = codes[code - 2];
    }
    z.refreshProducts();
    return true;
  }

  window.dosc = function (cmd) {
    var a = arguments;
    switch (cmd) {
      case "dp": return productBlock(a[1], !!a[2], a[3] !== false, a[4] !== false, !!a[5]);
      case "up": z.refreshProducts(); return true;
      case "ec": z.setCart([]); z.save("order", null); z.save("customer", null); return true;
      case "co": return z.checkout ? z.checkout(a[1]) : false;
      case "se": return z.search ? z.search() : false;
      case "ac": return z.addToCart(a[1], a[2], a[3], a[4]);
      case "cd": return changeData(a[1], a[2], a[3], a[4], a[5], a[6]);
      default: return false;
    }
  };
  if (typeof window.ucc === "function") { try { window.ucc(); } catch (e) { } }
})(zvsc, zvsc_shop);
