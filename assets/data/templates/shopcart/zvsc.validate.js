/* Shop of the generated site: the confirmation step of the checkout. It shows the order's
   summary, sends the order to the order service and shows the service's answer: the order
   number and the total the server computed (the browser's totals are only a display), then
   starts the payment of the chosen mode. */
var zvsc_vo = {
  merchantLang: "%VO_MERCHANT_LANG%",
  method: %VO_VALIDATE_METHOD%,
  showErrors: %VO_SHOW_ERRORS%,
  customTitle: "%VO_CUSTFIELDS_TITLE%",
  customShown: %VO_CUSTFIELDS_SHOWN%,
  merchantSubject: "%VO_STR_MAIL_VENDOR_SUBJECT%",
  orderNumber: "%VO_STR_UON%",
  date: "%VO_STR_DATE%",
  email: "%VO_STR_EMAIL%",
  phone: "%VO_STR_PHONE%",
  printOrder: "%VO_STR_PRINTORDER%",
  printInstructions: "%VO_STR_PRINTINST%",
  thanks: "%VO_STR_THANKS%",
  customerSubject: "%VO_STR_MAIL_THK_SUBJECT%",
  orderLink: "%VO_STR_MAIL_ORDER_ANCHOR%",
  backToShop: "%VO_STR_BACKTOSHOP%",
  payNow: "%VO_PAYNOW_PMINST%",
  error: "%VO_ERR_MSG%",
  dir: '%DIR_RTL%',
  left: "%TA_LEFT%",
  right: "%TA_RIGHT%",
  fbEvents: %FBPIXEL_EVENT_ACTIVATED%,
  gaEvents: %GA_EVENT_ACTIVATED%,
  printTitle: "%VO_PRINT_TITLE%",
  printHeader: "%VO_PRINT_HEADER%",
  printFooter: "%VO_PRINT_FOOTER%",
  logo: "%VO_ORDER_LOGO%",
  intro: "%VO_ORDER_INTRO%",
  introAlign: "%VO_ORDER_INTRO_ALIGN%",
  service: "%URL_O2MSCRIPT%",
  merchantEmail: "%MERCHANT_EMAIL%",
  ctr: "%VO_CTR%"
};
// Printing the page (design pages open a window instead).
function zvsc_print() { window.print(); }
function zvsc_shop_home() { window.location.href='./'; }

(function (z, V) {
  "use strict";
  // A text with "<br>" and "<hr>" marks shown as text.
  function block(text) {
    var parts = String(text || "").split(/<hr\s*\/?>/i), out = [];
    for (var i = 0; i < parts.length; i++) { if (i) out.push(z.el("hr")); out.push(z.lines(parts[i])); }
    return out;
  }
  function current() {
    var o = z.loadJson("order", {});
    return z.priceOrder({ lines: z.getCart(), country: o.country, state: o.state, coupon: o.coupon, delivery: z.cfg.delModes ? o.delivery : null, payment: z.cfg.payModes ? o.payment : null });
  }
  function address(c, prefix) {
    var g = function (n) { return String(c[prefix + n] || ""); }, lines = [];
    lines.push([g("title"), g("firstname"), g("lastname")].join(" ").trim());
    lines.push(g("company"), g("address1"), g("address2"), [g("zip"), g("city")].join(" ").trim(), [g("state"), g("country")].join(" ").trim());
    return lines.filter(function (x) { return x; });
  }

  z.drawSummary = function (box) {
    if (V.dir.indexOf("rtl") >= 0) box.setAttribute("dir", "rtl");
    var c = z.customer(), o = z.loadJson("order", {}), sheet = z.el("div", { "class": "zvsc-summary", id: "zvsc-summary" });
    if (V.logo) z.append(sheet, z.el("img", { src: "_zvsc/" + V.logo, alt: "", "class": "zvsc-logo", style: { maxHeight: "80px" } }));
    if (V.printTitle) z.append(sheet, z.el("h3", null, block(V.printTitle)));
    if (V.printHeader) z.append(sheet, z.el("div", { "class": "zvsc-print-header" }, block(V.printHeader)));
    if (V.intro) z.append(sheet, z.el("div", { "class": "zvsc-order-intro", style: { textAlign: V.introAlign || null } }, block(V.intro)));
    var r = current();
    z.drawCart(z.append(sheet, z.el("div", { "class": "zvsc-summary-cart" })).lastChild, false, r);
    var who = z.el("div", { "class": "zvsc-summary-customer" });
    address(c, "").forEach(function (l) { z.append(who, z.el("div", { text: l })); });
    if (c.email) z.append(who, z.el("div", { text: V.email + " " + c.email }));
    if (c.phone) z.append(who, z.el("div", { text: V.phone + " " + c.phone }));
    z.append(sheet, who);
    if (c.shipto === "1") {
      var ship = z.el("div", { "class": "zvsc-summary-shipto" }, z.el("b", null, z.lines(z.str.dmAddress)));
      address(c, "ship_").forEach(function (l) { z.append(ship, z.el("div", { text: l })); });
      z.append(sheet, ship);
    }
    if (o.relay) z.append(sheet, z.el("div", { "class": "zvsc-summary-relay" }, z.lines(z.str.dmAddress + " " + o.relay.name)));
    if (r.payment) z.append(sheet, z.el("div", { "class": "zvsc-summary-payment" }, [z.el("b", null, z.lines(z.str.pmMode)), " ", r.payment.name]));
    if (V.customShown && c.notes) z.append(sheet, z.el("div", { "class": "zvsc-summary-notes" }, [z.el("b", null, z.lines(V.customTitle)), z.el("div", { text: c.notes })]));
    if (V.printFooter) z.append(sheet, z.el("div", { "class": "zvsc-print-footer" }, block(V.printFooter)));
    z.append(box, sheet);
    z.append(box, z.el("button", { type: "button", "class": "btn zvsc-print", text: V.printOrder, onclick: function () { zvsc_print(); } }));
  };

  // The order as the order service receives it: the customer form's fields by their names,
  // the lines, the coupon code, the delivery and payment modes, and the check value.
  z.orderFields = function () {
    var c = z.customer(), o = z.loadJson("order", {}), f = {}, r = current();
    for (var k in c) if (Object.prototype.hasOwnProperty.call(c, k) && k.indexOf("_confirm") < 0) f[k] = c[k];
    f.items = JSON.stringify(z.getCart().map(function (l) { return { pid: l.pid, sub: l.sub, qty: l.qty, price: l.price, msg: l.msg }; }));
    f.coupon = r.coupon && r.coupon.code ? r.coupon.code : "";
    f.delivery = z.cfg.delModes ? (o.delivery || "") : "";
    f.relay = o.relay ? JSON.stringify(o.relay) : "";
    f.payment = z.cfg.payModes ? (o.payment || "") : "";
    f.total = String(r.total);
    f.lang = z.cfg.lang;
    f.mlang = V.merchantLang;
    f.ctr = V.ctr;
    // The same order as one JSON document with the check value beside it.
    f.vo_ctr = V.ctr;
    f.order = JSON.stringify(z.orderDocument(c, o, r));
    return f;
  };
  var STANDARD = ["email", "firstname", "lastname", "company", "address1", "address2", "zip", "city", "state", "country", "phone"];
  function person(c, prefix, withFields) {
    var g = function (n) { return String(c[prefix + n] || ""); };
    var p = { firstname: g("firstname"), lastname: g("lastname"), company: g("company"),
              address: [g("address1"), g("address2")].filter(function (x) { return x; }).join("\n"),
              zip: g("zip"), city: g("city"), state: g("state"), country: g("country"), phone: g("phone") };
    if (withFields) {
      p.email = g("email");
      p.fields = {};
      for (var k in c) {
        if (!Object.prototype.hasOwnProperty.call(c, k) || STANDARD.indexOf(k) >= 0 || k === "notes" || k === "terms" || k === "shipto") continue;
        if (k.indexOf("ship_") === 0 || k.indexOf("_confirm") >= 0 || c[k] === "") continue;
        p.fields[k] = String(c[k]);
      }
    }
    return p;
  }
  // { lang, customer, shipto, lines, coupon, delivery, payment, message }: what the order is,
  // never what it costs (the order service prices it).
  z.orderDocument = function (c, o, r) {
    c = c || z.customer();
    o = o || z.loadJson("order", {});
    r = r || current();
    return {
      lang: z.cfg.lang,
      customer: person(c, "", true),
      shipto: c.shipto === "1" ? person(c, "ship_", false) : null,
      lines: z.getCart().map(function (l) { return { pid: l.pid, sub: l.sub, qty: l.qty, message: l.msg }; }),
      // Only a code the cart accepted (the order service refuses an order with a wrong one).
      coupon: r.coupon && r.coupon.code ? r.coupon.code : "",
      delivery: z.cfg.delModes ? (o.delivery || "") : "",
      relay: o.relay || null,
      payment: r.payment ? { id: r.payment.id, name: r.payment.name } : null,
      message: String(c.notes || "")
    };
  };
  // The service's answer: { id, total } from its JSON answer.
  z.readAnswer = function (text) {
    var a = null;
    try { a = JSON.parse(text); } catch (e) { a = null; }
    if (!a || typeof a !== "object") return null;
    if (a.order && typeof a.order === "object") a = Object.assign({}, a.order, a);
    var id = a.id || a.oid || a.order_id || (typeof a.order === "string" ? a.order : "");
    var total = a.total !== undefined ? a.total : a.amount;
    if (a.ok === false || a.error || !id) return { error: String(a.message || a.error || "") };
    return { id: String(id), total: z.num(total), currency: a.currency ? String(a.currency) : "" };
  };

  function done(box, answer, payment) {
    z.clear(box);
    var total = isNaN(answer.total) ? "" : z.price(answer.total);
    var view = z.el("div", { "class": "zvsc-thanks", id: "zvsc-thanks" }, [z.el("p", null, z.lines(V.thanks)),
      z.el("p", null, [z.el("span", { text: V.orderNumber + " " }), z.el("b", { "class": "zvsc-order-id", text: answer.id })]),
      total ? z.el("p", null, [z.el("span", null, z.lines(z.str.totalTax)), " ", z.el("b", { "class": "zvsc-server-total", id: "zvsc-server-total", text: total })]) : null]);
    z.append(box, view);
    var pay = z.el("div", { id: "zvsc-paywith", "class": "zvsc-paywith" });
    z.append(box, pay);
    if (payment && z.payWith) z.payWith("zvsc-paywith", payment, { id: answer.id, total: answer.total });
    z.append(box, z.el("p", null, z.el("a", { href: "#", "class": "btn zvsc-backtoshop", text: V.backToShop, onclick: function (e) { e.preventDefault(); zvsc_shop_home(); } })));
    if (V.fbEvents && typeof window.fbq === "function") window.fbq("track", "Purchase", { value: answer.total });
    if (V.gaEvents && typeof window.gtag === "function") window.gtag("event", "purchase", { transaction_id: answer.id, value: answer.total });
    z.setCart([]);
    z.save("order", null);
  }
  function failed(text) {
    z.showErrors([V.error + (V.showErrors && text ? " " + text : "")]);
  }

  z.submitOrder = function (button) {
    var fields = z.orderFields(), box = z.byId("div_co") || document.body, o = z.loadJson("order", {});
    var payment = z.cfg.payModes && z.paymentMode ? z.paymentMode(o.payment, o.country || String(z.cfg.shopCountry).substring(0, 2)) : null;
    if (button) button.disabled = true;
    if (V.method === 1) {
      // The merchant's own order script receives the order as a form.
      var form = z.el("form", { method: "post", action: V.service });
      for (var k in fields) z.append(form, z.el("input", { type: "hidden", name: k, value: fields[k] }));
      document.body.appendChild(form);
      form.submit();
      return;
    }
    #PREVIEW_ALERT_START#
    var body = new URLSearchParams();
    for (var n in fields) body.append(n, fields[n]);
    window.fetch(V.service, { method: "POST", body: body, credentials: "same-origin" }).then(function (resp) {
      return resp.text().then(function (t) { return { ok: resp.ok, text: t }; });
    }).then(function (res) {
      var answer = z.readAnswer(res.text);
      if (!res.ok || !answer || answer.error !== undefined) {
        failed(answer && answer.error ? answer.error : "");
        if (button) button.disabled = false;
        return;
      }
      done(box, answer, payment);
    }).catch(function () { failed(""); if (button) button.disabled = false; });
    return;
    #PREVIEW_ALERT_END#
    if (button) button.disabled = false;
  };

  z.steps = z.steps || {};
  z.steps[typeof CO_STEPID_VALIDATE !== "undefined" ? CO_STEPID_VALIDATE : 5] = {
    draw: function (box) { z.drawSummary(box); },
    check: function () {
      var r = current(), out = r.errors.slice();
      if (!r.lines.length) out.push(z.str.empty);
      return out;
    },
    submit: function (button) { z.submitOrder(button); }
  };
})(zvsc, zvsc_vo);
