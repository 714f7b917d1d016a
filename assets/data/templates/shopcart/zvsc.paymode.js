/* Shop of the generated site: the payment step of the checkout. A mode's entry: code,
   description, zones ("FR,BE:2/*:4": where it is offered and at which extra charge), "",
   callback, "", icon, instructions, user script. After the order is sent the mode's callback
   starts the payment (zvsc.paywith). */
(function (z) {
  "use strict";
  function rows() { return typeof zvsc_paymodes !== "undefined" ? zvsc_paymodes : []; }
  var ENTITIES = { amp: "&", lt: "<", gt: ">", quot: "\"", apos: "'", nbsp: "\u00a0" };
  function plain(html) {
    return String(html || "").replace(/<br\s*\/?>/gi, "\n").replace(/<[^>]*>/g, "").replace(/&(#\d+|[a-z]+);/gi, function (m, e) {
      if (e.charAt(0) === "#") return String.fromCharCode(parseInt(e.substring(1), 10));
      return ENTITIES[e.toLowerCase()] !== undefined ? ENTITIES[e.toLowerCase()] : m;
    });
  }
  // The mode of a code for a country: { id, title, extra, percent, callback, icon, instructions,
  // userScript }, or null when it is not offered there.
  z.paymentMode = function (id, country) {
    var all = rows();
    for (var i = 0; i < all.length; i++) {
      var r = all[i];
      if (String(r[0]) !== String(id)) continue;
      var zones = String(r[2] || "").trim(), extra = 0, percent = false;
      if (zones) {
        var hit = null, star = null, entries = zones.split("/");
        for (var e = 0; e < entries.length; e++) {
          var at = entries[e].lastIndexOf(":"), codes = (at < 0 ? entries[e] : entries[e].substring(0, at)).toUpperCase().split(","), charge = at < 0 ? "0" : entries[e].substring(at + 1);
          for (var c = 0; c < codes.length; c++) {
            if (codes[c].trim() === "*") star = charge;
            else if (codes[c].trim() === String(country || "").toUpperCase()) hit = charge;
          }
        }
        if (hit === null) hit = star;
        if (hit === null) return null;
        percent = /%\s*$/.test(hit);
        extra = z.num0(String(hit).replace("%", ""));
      }
      return { id: String(r[0]), title: plain(r[1]), description: String(r[1] || ""), extra: extra, percent: percent, callback: String(r[4] || ""),
               icon: String(r[6] || ""), instructions: String(r[7] || ""), userScript: String(r[8] || "") };
    }
    return null;
  };
  z.offeredPaymentModes = function () {
    var o = z.loadJson("order", {}), country = o.country || String(z.cfg.shopCountry).substring(0, 2), out = [];
    rows().forEach(function (r) { var m = z.paymentMode(r[0], country); if (m) out.push(m); });
    return out;
  };

  z.drawPayment = function (box) {
    var modes = z.offeredPaymentModes(), o = z.loadJson("order", {});
    if (!modes.length) { z.append(box, z.el("p", { "class": "zvsc-nopm" }, z.lines(z.str.errNoPayment))); return; }
    if (!modes.some(function (m) { return m.id === o.payment; })) { o.payment = modes[0].id; z.saveJson("order", o); }
    var list = z.el("div", { "class": "zvsc-pmodes" });
    modes.forEach(function (m) {
      var item = [z.el("input", { type: "radio", name: "zvsc-pm", value: m.id, id: "zvsc-pm-" + m.id, checked: m.id === o.payment, onchange: function () {
        var v = z.loadJson("order", {});
        v.payment = m.id;
        z.saveJson("order", v);
      } }), " "];
      if (m.icon) item.push(z.el("img", { src: "_zvsc/" + m.icon, alt: "", style: { height: "2em", verticalAlign: "middle" } }), " ");
      item.push(z.el("span", { "class": "zvsc-pm-desc" }, z.safeLinks ? z.safeLinks(m.description) : m.title));
      if (m.extra) item.push(" ", z.el("span", { "class": "zvsc-pm-extra", text: "+" + (m.percent ? m.extra + "%" : z.price(m.extra)) }));
      z.append(list, z.el("div", { "class": "zvsc-pm" }, z.el("label", { "class": "radio", "for": "zvsc-pm-" + m.id }, item)));
    });
    z.append(box, list);
  };
  z.checkPayment = function () {
    var o = z.loadJson("order", {});
    return z.offeredPaymentModes().some(function (m) { return m.id === o.payment; }) ? [] : [z.str.errNoPayment];
  };

  z.steps = z.steps || {};
  z.steps[typeof CO_STEPID_PAYMODE !== "undefined" ? CO_STEPID_PAYMODE : 4] = {
    draw: function (box) { z.drawPayment(box); },
    ready: function () { return !z.cfg.payModes || z.checkPayment().length === 0; },
    check: function () { return z.checkPayment(); }
  };
})(zvsc);
