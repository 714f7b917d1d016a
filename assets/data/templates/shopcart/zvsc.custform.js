/* Shop of the generated site: the customer form of the checkout, drawn from the field rows
   the program writes: name, label, caption, type, standard, mandatory, confirm, validator,
   message, size, default, hint, hidden. The values stay in the browser's session storage
   until the order is sent. */
var CIF_TYPE_LOGIN = "login", CIF_TYPE_EDIT = "edit", CIF_TYPE_MEMO = "memo", CIF_TYPE_RADIOBTN = "radio",
    CIF_TYPE_CHECKBOX = "checkbox", CIF_TYPE_COMBOBOX = "combo", CIF_TYPE_LISTBOX = "list", CIF_TYPE_ONOFF = "onoff",
    CIF_TYPE_LABEL = "label", CIF_TYPE_COUNTRY = "country", CIF_TYPE_COUNTRY_STATE = "state", CIF_RADIOBTN_INLINE = -1;
var zvsc_cf = {
  useMarker: %CI_USE_MANDATORY_FIELD_MARKER%,
  markerTitle: "%CI_MANDATORY_FIELD_MARKER_TITLE%",
  datepickerOk: "%CI_DATEPICKER_OK%",
  datepickerCancel: "%CI_DATEPICKER_CANCEL%",
  emailBlockOn: %CI_EM_BLACKLIST_ENABLED%,
  emailBlockList: "%CI_EM_BLACKLIST%",
  emailBlocked: "%CI_EM_BLACKLIST_ERR%",
  ipBlockOn: %CI_IP_BLACKLIST_ENABLED%,
  ipBlockList: "%CI_IP_BLACKLIST%",
  ipBlocked: "%CI_IP_BLACKLIST_ERR%",
  useCountry: %CI_USE_COUNTRY%,
  usePhone: %CI_USE_PHONE%,
  useEmail: %CI_USE_EMAIL%,
  shipToLabel: "%CBI_CHECKBOX_LBL%",
  billingTitle: "%CIF_BILLING_TITLE%",
  shippingTitle: "%CIF_SHIPPING_TITLE%",
  moreInfoTitle: "%CIF_MOREINFO_TITLE%",
  required: "%CIF_REQUIRED_FIELD%",
  minSize: "%CIF_MIN_SIZE_MSG%",
  maxSize: "%CIF_MAX_SIZE_MSG%",
  defaultSize: %CIF_DEFAULT_FIELD_SIZE%,
  shipToUsed: %CBI_FORM_USED%,
  shipToOpened: %CBI_FORM_OPENED%,
  stateChange: %CBI_ENABLE_STATE_CHANGE%,
  termsUsed: %CIF_SALETERMS_USED%,
  termsCheckbox: %CIF_SALETERMS_CHECKBOX%,
  termsMissing: "%CIF_SALETERMS_MSG%",
  confirmLabel: "%CIF_CONFIRM_LBL%",
  confirmMissing: "%CIF_CONFIRM_MSG%",
  dateLang: "%CIF_DATELANG%",
  rtl: %RTL_LANG%,
  termsLabel: "%CIF_SALETERMS_LBL%"
};
var zvsc_cif_fields;
try {
  zvsc_cif_fields = [
%CI_FIELDS%
  ];
} catch (e) {
  zvsc_cif_fields = [];
  if (window.console) window.console.log("customer form fields: " + e.message);
}

(function (z, F) {
  "use strict";
  // The fields a shipping address asks for again.
  var SHIP_FIELDS = ["company", "title", "firstname", "lastname", "address1", "address2", "city", "zip", "country", "state", "phone"];
  // Validators that lost their backslashes in the script string.
  var KNOWN = { "/^[+-]?d+(.d+)?(e[-+]?d+)?$/": /^[+-]?\d+(\.\d+)?(e[-+]?\d+)?$/ };

  function fields() {
    return zvsc_cif_fields.map(function (r) {
      return { name: String(r[0] || ""), label: String(r[1] || ""), caption: String(r[2] || r[0] || ""), type: r[3], standard: !!r[4], mandatory: !!r[5],
               confirm: !!r[6], validator: String(r[7] === undefined || r[7] === null ? "" : r[7]), message: String(r[8] || ""), size: r[9],
               def: String(r[10] || ""), hint: String(r[11] || ""), hidden: !!r[12] };
    });
  }
  function label(f) { return String(f.label || f.caption).replace(/:\s*$/, ""); }
  function say(text, f, n) { return String(text).replace("{S}", label(f)).replace("{N}", n === undefined ? "" : String(n)); }
  function lengths(f) {
    if (typeof f.size !== "string") return null;
    var p = f.size.split(";");
    return { size: parseInt(p[0], 10) || 47, min: parseInt(p[1], 10) || 0, max: parseInt(p[2], 10) || 0, rows: parseInt(p[3], 10) || 0 };
  }
  // A program-made label with links: only its text and its plain links are kept.
  z.safeLinks = function (html) {
    var t = document.createElement("template");
    t.innerHTML = String(html || "");
    var out = [];
    (function walk(node, into) {
      for (var c = node.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3) into.push(c.textContent);
        else if (c.nodeType === 1 && c.tagName === "A") {
          var href = c.getAttribute("href") || "";
          if (/^\s*javascript:/i.test(href)) href = "#";
          into.push(z.el("a", { href: href, target: c.getAttribute("target") === "_blank" ? "_blank" : null, rel: "nofollow", "class": /cboxElement/.test(c.className) ? "tos" : null, text: c.textContent }));
        } else if (c.nodeType === 1 && c.tagName === "BR") into.push(z.el("br"));
        else if (c.nodeType === 1) walk(c, into);
      }
    })(t.content, out);
    return out;
  };

  z.customer = function () { return z.loadJson("customer", {}); };

  function countryOptions(select, value) {
    var rows = typeof zvsc_countries !== "undefined" ? zvsc_countries : [];
    z.append(select, z.el("option", { value: "", text: "" }));
    for (var i = 0; i < rows.length; i++) z.append(select, z.el("option", { value: String(rows[i][1]), text: String(rows[i][0]), selected: String(rows[i][1]) === value }));
  }
  function statesOf(country) {
    var rows = typeof zvsc_countries !== "undefined" ? zvsc_countries : [];
    for (var i = 0; i < rows.length; i++) if (String(rows[i][1]) === country && rows[i].length > 3) return { heading: String(rows[i][2]), states: rows[i][3] };
    return null;
  }

  function control(f, name, value, form) {
    var lens = lengths(f), size = lens ? lens.size : (parseInt(f.size, 10) || F.defaultSize);
    var attrs = { name: name, id: "zvsc-cf-" + name, "data-field": f.name };
    switch (f.type) {
      case CIF_TYPE_MEMO:
        var ta = z.el("textarea", Object.assign(attrs, { rows: String(lens && lens.rows ? lens.rows : 4), maxlength: lens && lens.max ? String(lens.max) : null }));
        ta.value = value;
        return ta;
      case CIF_TYPE_COMBOBOX:
      case CIF_TYPE_LISTBOX:
        var sel = z.el("select", attrs);
        if (!f.mandatory) z.append(sel, z.el("option", { value: "", text: "" }));
        f.message.split("|").forEach(function (c) { if (c !== "") z.append(sel, z.el("option", { value: c, text: c, selected: c === value })); });
        return sel;
      case CIF_TYPE_RADIOBTN:
      case CIF_TYPE_CHECKBOX:
        var box = z.el("span", { "class": "zvsc-choices", id: attrs.id, "data-field": f.name }), chosen = String(value).split("|");
        f.message.split("|").forEach(function (c) {
          if (c === "") return;
          z.append(box, z.el("label", { "class": (f.type === CIF_TYPE_RADIOBTN ? "radio" : "checkbox") + (f.size === CIF_RADIOBTN_INLINE ? " inline" : "") },
            [z.el("input", { type: f.type === CIF_TYPE_RADIOBTN ? "radio" : "checkbox", name: name, value: c, checked: chosen.indexOf(c) >= 0 }), " " + c]));
        });
        return box;
      case CIF_TYPE_ONOFF:
        return z.el("label", { "class": "checkbox" }, [z.el("input", Object.assign(attrs, { type: "checkbox", value: "1", checked: value === "1" })), " ", z.lines(f.message)]);
      case CIF_TYPE_COUNTRY:
        var cs = z.el("select", attrs);
        countryOptions(cs, value);
        cs.addEventListener("change", function () { drawState(form, name.replace(/country$/, "state"), cs.value, ""); });
        return cs;
      case CIF_TYPE_COUNTRY_STATE:
        return z.el("span", { "class": "zvsc-state", id: "zvsc-cf-box-" + name, "data-field": f.name });
      default:
        return z.el("input", Object.assign(attrs, { type: f.type === CIF_TYPE_LOGIN ? "email" : "text", value: value, size: String(size),
          maxlength: lens && lens.max ? String(lens.max) : null, autocomplete: f.type === CIF_TYPE_LOGIN ? "email" : null }));
    }
  }
  function drawState(form, name, country, value) {
    var box = form.querySelector("#zvsc-cf-box-" + name);
    if (!box) return;
    z.clear(box);
    var st = statesOf(country);
    if (!st) return;
    var sel = z.el("select", { name: name, id: "zvsc-cf-" + name, "data-field": "state" });
    z.append(sel, z.el("option", { value: "", text: "" }));
    st.states.forEach(function (s) { z.append(sel, z.el("option", { value: String(s[1]), text: String(s[0]), selected: String(s[1]) === value })); });
    z.append(box, [z.el("span", { text: st.heading + " " }), sel]);
  }

  function row(f, name, value, form) {
    if (f.type === CIF_TYPE_LABEL) return z.el("div", { "class": "zvsc-cf-label" }, z.lines(f.label));
    var mark = f.mandatory && F.useMarker ? z.el("span", { "class": "zvsc-required", title: F.markerTitle, text: " *" }) : null;
    var items = [z.el("label", { "for": "zvsc-cf-" + name, "class": "zvsc-cf-caption" }, [z.lines(f.label), mark]), control(f, name, value, form)];
    if (f.hint) items.push(z.el("div", { "class": "zvsc-cf-hint" }, z.el("small", null, z.lines(f.hint))));
    if (f.confirm) {
      var c = z.loadJson("customer", {})[name + "_confirm"] || value;
      items.push(z.el("label", { "for": "zvsc-cf-" + name + "_confirm", "class": "zvsc-cf-caption" }, z.lines(String(F.confirmLabel).replace("{S}", label(f)))),
                 z.el("input", { type: "email", name: name + "_confirm", id: "zvsc-cf-" + name + "_confirm", value: c }));
    }
    return z.el("div", { "class": "zvsc-cf-row", style: f.hidden ? { display: "none" } : null }, items);
  }

  function valueOf(form, name) {
    var els = form.querySelectorAll("[name='" + name + "']");
    if (!els.length) return null;
    if (els[0].type === "radio" || els[0].type === "checkbox") {
      var v = [];
      for (var i = 0; i < els.length; i++) if (els[i].checked) v.push(els[i].value);
      return els[0].type === "checkbox" && els.length === 1 ? (v.length ? "1" : "0") : v.join("|");
    }
    return String(els[0].value).trim();
  }

  function checkValue(f, v, out) {
    if (f.type === CIF_TYPE_LABEL) return;
    var empty = v === null || v === "" || (f.type === CIF_TYPE_ONOFF && v !== "1");
    if (empty) { if (f.mandatory) out.push(f.type === CIF_TYPE_ONOFF ? (f.validator.replace(/^'|'$/g, "") || say(F.required, f)) : say(F.required, f)); return; }
    var lens = lengths(f);
    if (lens && lens.min && v.length < lens.min) out.push(say(F.minSize, f, lens.min));
    if (lens && lens.max && v.length > lens.max) out.push(say(F.maxSize, f, lens.max));
    var val = f.validator;
    var re = null;
    if (val === "email" || f.type === CIF_TYPE_LOGIN) re = /^[^\s@<>"',;]+@[^\s@<>"',;]+\.[^\s@<>"',;]+$/;
    else if (val === "url") re = /^(https?:\/\/)?[^\s.]+\.[^\s]+$/i;
    else if (KNOWN[val]) re = KNOWN[val];
    else if (/^\/.*\/[gimsuy]*$/.test(val)) {
      try { var at = val.lastIndexOf("/"); re = new RegExp(val.substring(1, at), val.substring(at + 1)); } catch (e) { re = null; }
    } else if (val === "date" || val === "daterange") re = /\d/;
    if (re && !re.test(v)) out.push(f.message && f.message !== val ? f.message : say(F.required, f));
  }

  var current = null;
  // Draws the form into the box with the values kept so far.
  z.drawCustomerForm = function (box) {
    var saved = z.customer(), form = z.el("form", { id: "zvsc-custform", "class": "zvsc-custform", autocomplete: "on", onsubmit: function (e) { e.preventDefault(); } });
    var list = fields(), billing = z.el("fieldset", { "class": "zvsc-billing" }, F.billingTitle ? z.el("legend", null, z.lines(F.billingTitle)) : null);
    list.forEach(function (f) {
      var v = saved[f.name] !== undefined ? saved[f.name] : f.def;
      if (f.name === "notes" && F.moreInfoTitle) z.append(billing, z.el("h4", null, z.lines(F.moreInfoTitle)));
      z.append(billing, row(f, f.name || "label", v, form));
    });
    z.append(form, billing);
    if (F.shipToUsed) {
      var open = saved.shipto === undefined ? F.shipToOpened : saved.shipto === "1";
      var ship = z.el("fieldset", { "class": "zvsc-shipping", style: { display: open ? "" : "none" } }, F.shippingTitle ? z.el("legend", null, z.lines(F.shippingTitle)) : null);
      var toggle = z.el("input", { type: "checkbox", name: "shipto", id: "zvsc-cf-shipto", value: "1", checked: open,
        onchange: function () { ship.style.display = toggle.checked ? "" : "none"; } });
      list.forEach(function (f) {
        if (SHIP_FIELDS.indexOf(f.name) < 0) return;
        var g = Object.assign({}, f, { confirm: false, hidden: false });
        z.append(ship, row(g, "ship_" + f.name, saved["ship_" + f.name] !== undefined ? saved["ship_" + f.name] : "", form));
      });
      z.append(form, [z.el("label", { "class": "checkbox zvsc-shipto" }, [toggle, " ", z.lines(F.shipToLabel)]), ship]);
    }
    if (F.termsUsed) {
      var terms = [];
      if (F.termsCheckbox) terms.push(z.el("input", { type: "checkbox", name: "terms", id: "zvsc-cf-terms", value: "1", checked: saved.terms === "1" }), " ");
      terms.push(z.safeLinks(F.termsLabel));
      z.append(form, z.el("label", { "class": "checkbox zvsc-terms" }, terms));
    }
    z.append(box, form);
    form.querySelectorAll("select[data-field='country']").forEach(function (s) {
      drawState(form, s.name.replace(/country$/, "state"), s.value, saved[s.name.replace(/country$/, "state")] || "");
    });
    if (typeof $ !== "undefined" && $.fn && $.fn.daterangepicker) {
      list.forEach(function (f) {
        if (f.validator !== "date" && f.validator !== "daterange") return;
        try { $(form.querySelector("#zvsc-cf-" + f.name)).daterangepicker({ singleDatePicker: f.validator === "date", autoUpdateInput: true, locale: { applyLabel: F.datepickerOk, cancelLabel: F.datepickerCancel } }); } catch (e) { }
      });
    }
    current = form;
  };

  // Reads, checks and keeps the form's values; the problems found (empty when none).
  z.checkCustomerForm = function () {
    var form = current || z.byId("zvsc-custform"), out = [], values = {};
    if (!form) return out;
    var list = fields();
    list.forEach(function (f) {
      if (!f.name || f.type === CIF_TYPE_LABEL) return;
      var v = valueOf(form, f.name);
      values[f.name] = v === null ? "" : v;
      if (f.type === CIF_TYPE_COUNTRY_STATE && !statesOf(valueOf(form, f.name.replace(/state$/, "country")) || "")) return;
      checkValue(f, v, out);
      if (f.confirm) {
        var c = valueOf(form, f.name + "_confirm");
        values[f.name + "_confirm"] = c || "";
        if (String(c).toLowerCase() !== String(v).toLowerCase()) out.push(say(F.confirmMissing, f));
      }
      if (f.type === CIF_TYPE_LOGIN && F.emailBlockOn && v) {
        var e = String(v).toLowerCase(), list2 = String(F.emailBlockList);
        if (list2.indexOf("|" + e + "|") >= 0 || list2.indexOf("|" + e.substring(e.indexOf("@") + 1) + "|") >= 0 || list2.indexOf("|@" + e.substring(e.indexOf("@") + 1) + "|") >= 0) out.push(F.emailBlocked);
      }
    });
    if (F.shipToUsed) {
      var on = form.querySelector("#zvsc-cf-shipto");
      values.shipto = on && on.checked ? "1" : "0";
      if (values.shipto === "1") {
        list.forEach(function (f) {
          if (SHIP_FIELDS.indexOf(f.name) < 0) return;
          var v = valueOf(form, "ship_" + f.name);
          values["ship_" + f.name] = v === null ? "" : v;
          if (f.type === CIF_TYPE_COUNTRY_STATE && !statesOf(valueOf(form, "ship_country") || "")) return;
          checkValue(Object.assign({}, f, { confirm: false }), v, out);
        });
      }
    }
    if (F.termsUsed && F.termsCheckbox) {
      var t = form.querySelector("#zvsc-cf-terms");
      values.terms = t && t.checked ? "1" : "0";
      if (values.terms !== "1") out.push(F.termsMissing);
    }
    z.saveJson("customer", values);
    var o = z.loadJson("order", {});
    o.country = values.shipto === "1" && values.ship_country ? values.ship_country : (values.country || "");
    o.state = values.shipto === "1" && values.ship_country ? (values.ship_state || "") : (values.state || "");
    z.saveJson("order", o);
    return out;
  };
  // Whether the kept values pass the checks (the later steps need them).
  z.customerReady = function () {
    var saved = z.customer(), ok = true;
    fields().forEach(function (f) {
      if (!f.name || f.type === CIF_TYPE_LABEL || !f.mandatory) return;
      if (f.type === CIF_TYPE_COUNTRY_STATE && !statesOf(saved[f.name.replace(/state$/, "country")] || "")) return;
      var v = saved[f.name];
      if (v === undefined || v === "" || (f.type === CIF_TYPE_ONOFF && v !== "1")) ok = false;
    });
    if (F.termsUsed && F.termsCheckbox && saved.terms !== "1") ok = false;
    return ok && Object.keys(saved).length > 0;
  };

  z.steps = z.steps || {};
  z.steps[typeof CO_STEPID_CUSTINFO !== "undefined" ? CO_STEPID_CUSTINFO : 2] = {
    draw: function (box) { z.drawCustomerForm(box); },
    ready: function () { return z.customerReady(); },
    check: function () { return z.checkCustomerForm(); }
  };
})(zvsc, zvsc_cf);
