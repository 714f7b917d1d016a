/* Shop of the generated site: the delivery step of the checkout. The modes offered for the
   customer's place are those with a zone holding it; a zone's price comes from its rate
   tables by amount, weight and number of items (the cheapest applies). A mode with the
   parcel-shop picker asks for a pick-up point. */
var zvsc_dm = {
  noMode: "%STR_NODELIVERYMODE%",
  ok: "%BTN_OK%",
  relayLabel: "%STR_MR_LABEL_PR%",
  noRelay: "%STR_MR_NO_PR%"
};

(function (z, D) {
  "use strict";
  function order() { return z.loadJson("order", {}); }
  function place() {
    var o = order();
    return { country: o.country || String(z.cfg.shopCountry).substring(0, 2), state: o.country ? (o.state || "") : String(z.cfg.shopCountry).substring(2) };
  }
  // The modes offered for the cart and the customer's place.
  z.offeredDeliveryModes = function () {
    var p = place(), r = z.priceOrder({ lines: z.getCart(), country: p.country, state: p.state, coupon: order().coupon });
    return z.deliveryModes({ country: p.country, state: p.state, amount: r.subtotal, weight: r.weight, qty: r.qty });
  };

  // True on design pages only (the program keeps the guarded block there and drops it elsewhere).
  function designPage() {
    if(false==true){return true;return false;}
    return false;
  }
  function relayBox(mode, box) {
    var o = order(), shown = z.el("div", { "class": "zvsc-relay-chosen" }, z.lines(o.relay ? D.relayLabel + " " + o.relay.name : D.noRelay));
    var area = z.el("div", { id: "zvsc-relay-" + mode.id, "class": "zvsc-relay" });
    z.append(box, [shown, area]);
    if (designPage() || typeof $ === "undefined" || !$.fn || !$.fn.MR_ParcelShopPicker) return;
    var code = mode.widget.split(":")[1] || "";
    $(area).MR_ParcelShopPicker({
      Target: "#zvsc-relay-value-" + mode.id, Brand: code.trim(), Country: place().country, PostCode: (z.customer().zip || ""), NbResults: "7",
      OnParcelShopSelected: function (d) {
        var v = order();
        v.relay = { id: String(d.ID || ""), name: [d.Nom, d.Adresse1, d.CP, d.Ville].filter(function (x) { return x; }).join(", ") };
        z.saveJson("order", v);
        z.clear(shown);
        z.append(shown, z.lines(D.relayLabel + " " + v.relay.name));
      }
    });
    z.append(box, z.el("input", { type: "hidden", id: "zvsc-relay-value-" + mode.id }));
  }

  z.drawDelivery = function (box) {
    var modes = z.offeredDeliveryModes(), o = order();
    if (!modes.length) { z.append(box, z.el("p", { "class": "zvsc-nodm" }, z.lines(D.noMode))); return false; }
    var chosen = o.delivery;
    if (!modes.some(function (m) { return m.id === chosen; })) chosen = modes[0].id;
    var list = z.el("div", { "class": "zvsc-dmodes" });
    modes.forEach(function (m) {
      var extra = z.el("div", { "class": "zvsc-dm-extra" });
      var radio = z.el("input", { type: "radio", name: "zvsc-dm", value: m.id, id: "zvsc-dm-" + m.id, checked: m.id === chosen, onchange: function () {
        var v = order();
        v.delivery = m.id;
        if (!m.widget) delete v.relay;
        z.saveJson("order", v);
        z.drawDelivery(z.clear(box));
      } });
      var item = [radio, " "];
      if (m.icon) item.push(z.el("img", { src: "_zvsc/" + m.icon, alt: "", style: { height: "1.5em", verticalAlign: "middle" } }), " ");
      item.push(z.el("b", { text: m.name }), " ", z.el("span", { "class": "zvsc-dm-price", text: m.price > 0 ? z.price(m.price) : z.str.dmFree }));
      if (m.description) item.push(z.el("div", { "class": "zvsc-dm-desc" }, z.el("small", null, z.lines(m.description))));
      z.append(list, z.el("div", { "class": "zvsc-dm" }, [z.el("label", { "class": "radio", "for": "zvsc-dm-" + m.id }, item), extra]));
      if (m.id === chosen && m.widget.indexOf("WID_MONDIALRELAY") === 0) relayBox(m, extra);
    });
    z.append(box, list);
    if (o.delivery !== chosen) { o.delivery = chosen; z.saveJson("order", o); }
    var r = z.priceOrder({ lines: z.getCart(), country: place().country, state: place().state, coupon: o.coupon, delivery: chosen });
    if (z.cfg.showWeightInDm && r.weight) z.append(box, z.el("p", { "class": "zvsc-dm-weight", text: z.weight(r.weight) }));
    return true;
  };
  z.checkDelivery = function () {
    var o = order(), modes = z.offeredDeliveryModes();
    for (var i = 0; i < modes.length; i++) {
      if (modes[i].id !== o.delivery) continue;
      if (modes[i].widget.indexOf("WID_MONDIALRELAY") === 0 && !o.relay) return [D.noRelay];
      return [];
    }
    return [z.str.errNoDelivery || D.noMode];
  };

  z.steps = z.steps || {};
  z.steps[typeof CO_STEPID_DELMODE !== "undefined" ? CO_STEPID_DELMODE : 3] = {
    draw: function (box) { z.drawDelivery(box); },
    ready: function () { return !z.cfg.delModes || z.checkDelivery().length === 0; },
    check: function () { return z.checkDelivery(); }
  };
})(zvsc, zvsc_dm);
