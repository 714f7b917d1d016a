/* Shop of the generated site: the payment of a sent order: the order number and the chosen
   mode's instructions, then the mode's own script (its callback) starts the payment. */
var zvsc_pw = { lang: "%PW_LANGUAGECODE%", orderLabel: "%PW_ORDERLABEL%" };

(function (z, P) {
  "use strict";
  // mode: a payment mode of zvsc.paymentMode; order: { id, total } as the server answered.
  z.payWith = function (divid, mode, order) {
    var box = z.byId(divid);
    if (!box || !mode) return;
    z.append(box, z.el("p", { "class": "zvsc-pw-order" }, [z.el("span", { text: P.orderLabel + " " }), z.el("b", { text: order.id })]));
    if (mode.instructions) z.append(box, z.el("div", { "class": "zvsc-pw-instructions" }, z.safeLinks ? z.safeLinks(mode.instructions) : mode.instructions));
    var area = z.el("div", { id: divid + "-mode", "class": "zvsc-pw-mode" });
    z.append(box, area);
    // The shop owner's own payment form of a script mode is markup the owner wrote.
    if (mode.userScript) area.innerHTML = mode.userScript;
    var fn = mode.callback && /^[A-Za-z_$][\w$]*$/.test(mode.callback) ? window[mode.callback] : null;
    if (typeof fn === "function") {
      try { fn(area.id, { id: order.id, total: order.total, lang: P.lang }); } catch (e) { if (window.console) window.console.log(e); }
    }
  };
})(zvsc, zvsc_pw);
