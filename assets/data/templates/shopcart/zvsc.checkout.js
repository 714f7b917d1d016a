/* Shop of the generated site: the checkout steps (cart, customer, delivery, payment,
   confirmation) shown by dosc("co", step) on the checkout page; the step is the part of the
   address after "#". */
var CO_STEPID_SHOPCART = 1, CO_STEPID_CUSTINFO = 2, CO_STEPID_DELMODE = 3, CO_STEPID_PAYMODE = 4, CO_STEPID_VALIDATE = 5;
var zvsc_co = {
  inactiveColor: "%CO_STEPPER_COLOR_INACTIVE%",
  color: "%CO_STEPPER_COLOR%",
  useAccounts: %CO_USE_ACCOUNTS%,
  accountPage: "%CO_ACCOUNT_PAGE%",
  log: %CO_USE_LOG%,
  login: "%CO_STR_ACCOUNT_LOGIN%",
  createAccount: "%CO_STR_CREATE_ACCOUNT%",
  rebateLoginHint: "%CO_STR_REBATE_LOGIN_HINT%",
  loginHint: "%CO_STR_LOGIN_HINT%",
  steps: [
%CO_STEPS%
  ],
  next: "%CO_STR_NEXT%",
  previous: "%CO_STR_RETURN%",
  validate: "%CO_STR_VALIDATE%",
  backToShop: "%CO_STR_BACKTOSHOP%",
  url: "%CO_URL_CHECKOUT%",
  shopPage: "javascript:history.go(-1)"
};

(function (z, C) {
  "use strict";
  // The steps' code: { draw(box), check() } by step id, added by the step scripts.
  z.steps = z.steps || {};
  z.log = function () { if (C.log && window.console) window.console.log.apply(window.console, arguments); };

  function enabled(id) {
    var cfg = z.cfg || {};
    if (id === CO_STEPID_DELMODE) return cfg.delModes !== false;
    if (id === CO_STEPID_PAYMODE) return cfg.payModes !== false;
    return true;
  }
  function stepList() {
    var out = [];
    for (var i = 0; i < C.steps.length; i++) if (enabled(C.steps[i][0])) out.push(C.steps[i]);
    return out;
  }
  function plain(html) {
    var d = document.createElement("div");
    d.innerHTML = String(html || "").replace(/<br\s*\/?>/gi, "\n").replace(/<[^>]*>/g, "");
    return d.textContent;
  }
  z.goStep = function (id) {
    if (String(window.location.hash).replace("#", "") === String(id)) z.checkout(id);
    else window.location.hash = String(id);
  };
  z.shopReturn = function () {
    var m = /location\.href='([^']*)'/.exec(C.shopPage);
    if (m) window.location.href = m[1]; else window.history.go(-1);
  };
  // Whether every step before the given one is complete; the first one that is not, else 0.
  function firstIncomplete(before) {
    var list = stepList();
    for (var i = 0; i < list.length && list[i][0] < before; i++) {
      var s = z.steps[list[i][0]];
      if (s && s.ready && !s.ready()) return list[i][0];
    }
    return 0;
  }

  z.checkout = function (step) {
    var box = z.byId("div_co");
    if (!box) return false;
    var list = stepList(), id = parseInt(step, 10) || CO_STEPID_SHOPCART, at = 0;
    for (var i = 0; i < list.length; i++) if (list[i][0] === id) at = i;
    id = list[at][0];
    var missing = firstIncomplete(id);
    if (missing) { z.goStep(missing); return false; }
    var row = list[at];
    z.clear(box);
    // The stepper.
    var bar = z.el("ol", { "class": "zvsc-stepper", style: { listStyle: "none", display: "flex", flexWrap: "wrap", padding: "0", margin: "0 0 12px" } });
    list.forEach(function (s, i) {
      z.append(bar, z.el("li", { "class": "zvsc-step" + (i === at ? " active" : i < at ? " done" : ""), "data-step": String(s[0]),
        style: { flex: "1", textAlign: "center", padding: "6px", borderBottom: "4px solid " + (i <= at ? C.color : C.inactiveColor) } },
        [z.el("b", { text: (i + 1) + ". " }), z.lines(s[1])]));
    });
    z.append(box, bar);
    var intro = row.length > 4 ? row[4] : row[3];
    if (intro) z.append(box, z.el("div", { "class": "zvsc-formintro", style: { textAlign: "center", marginBottom: "8px" } }, plain(intro)));
    if (row[2]) z.append(box, z.el("p", { "class": "zvsc-stepintro" }, z.lines(row[2])));
    if (id === CO_STEPID_CUSTINFO && C.useAccounts) {
      var acc = z.el("p", { "class": "zvsc-login" }, z.lines(C.loginHint));
      z.append(acc, [" ", z.el("a", { href: C.accountPage, text: C.login }), " / ", z.el("a", { href: C.accountPage, text: C.createAccount })]);
      z.append(box, acc);
    }
    var content = z.el("div", { id: "zvsc-step", "class": "zvsc-step-" + id });
    z.append(box, content);
    var errors = z.el("div", { id: "zvsc-errors", "class": "alert alert-error", style: { display: "none" } });
    z.append(box, errors);
    var code = z.steps[id];
    if (code) code.draw(content);
    var last = at === list.length - 1;
    var prev = z.el("button", { type: "button", "class": "btn zvsc-prev", id: "zvsc-prev", text: at ? C.previous : C.backToShop,
      onclick: function () { if (at) z.goStep(list[at - 1][0]); else z.shopReturn(); } });
    var buttons = z.el("div", { "class": "zvsc-buttons", style: { marginTop: "12px", display: "flex", justifyContent: "space-between" } }, prev);
    if (!last) {
      z.append(buttons, z.el("button", { type: "button", "class": "btn btn-primary zvsc-next", id: "zvsc-next", text: C.next, onclick: function () {
        var problems = code && code.check ? code.check() : [];
        z.showErrors(problems);
        if (!problems.length) z.goStep(list[at + 1][0]);
      } }));
    } else if (code && code.submit) {
      z.append(buttons, z.el("button", { type: "button", "class": "btn btn-primary zvsc-validate", id: "zvsc-validate", text: C.validate, onclick: function (ev) {
        var problems = code.check ? code.check() : [];
        z.showErrors(problems);
        if (!problems.length) code.submit(ev.target);
      } }));
    }
    z.append(box, buttons);
    if (window.scrollTo) window.scrollTo(0, 0);
    return true;
  };
  z.showErrors = function (problems) {
    var e = z.byId("zvsc-errors");
    if (!e) return;
    z.clear(e);
    problems = problems || [];
    for (var i = 0; i < problems.length; i++) z.append(e, z.el("div", null, z.lines(problems[i])));
    e.style.display = problems.length ? "" : "none";
  };

  // The cart step.
  z.steps[CO_STEPID_SHOPCART] = {
    draw: function (box) { z.drawCart(box, true); },
    ready: function () { return z.getCart().length > 0; },
    check: function () {
      var lines = z.getCart();
      if (!lines.length) return [z.str.empty];
      var r = z.priceOrder({ lines: lines }), out = r.errors.filter(function (x) { return x !== z.str.notDelivered; });
      for (var i = 0; i < lines.length; i++) if (z.canOrder && !z.canOrder(lines[i].pid, lines[i].sub)) { out.push(z.str.errStock); break; }
      return out;
    }
  };
})(zvsc, zvsc_co);
