// Configuration editor of the booking widget on design pages. It edits the configuration in
// the page's editor frame (#editor-modal, #editor-container) and hands the result to the
// program through saveWidgetConfigInZarvo(texts, common configuration, colours).
(function (global) {
  "use strict";
  const DAYS = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"];

  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    if (attrs) Object.keys(attrs).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }
  function modal() {
    return document.getElementById("editor-modal");
  }
  function container() {
    return document.getElementById("editor-container");
  }
  function primaryColour() {
    const v = getComputedStyle(document.documentElement).getPropertyValue("--bk-primary").trim();
    return /^#[0-9a-fA-F]{6}$/.test(v) ? v : "#2c6fbb";
  }

  class BookingEditor {
    constructor(config) {
      this.config = config ? JSON.parse(JSON.stringify(config)) : null;
    }

    show() {
      const m = modal();
      if (m) m.classList.add("open");
    }

    // The starting templates of the interface language, one button each.
    showTemplates() {
      const box = container();
      if (!box) return;
      box.innerHTML = "";
      box.appendChild(el("h3", { class: "bk-ed-heading" }, editorText("chooseTemplate")));
      const list = el("div", { class: "bk-ed-templates" });
      const self = this;
      // The templates object: one member per template, keyed by its identifier.
      const templates = typeof BOOKING_TEMPLATES !== "undefined" && BOOKING_TEMPLATES ? BOOKING_TEMPLATES : {};
      Object.keys(templates).forEach(function (key) {
        const tpl = templates[key];
        if (!tpl || typeof tpl !== "object" || !tpl.config) return;
        const caption = (tpl.emoji ? tpl.emoji + " " : "") + (tpl.name || key);
        const b = el("button", { type: "button", class: "bk-ed-template", "data-key": key }, caption);
        b.addEventListener("click", function () {
          self.config = JSON.parse(JSON.stringify(tpl.config));
          self.showForm();
        });
        list.appendChild(b);
      });
      box.appendChild(list);
      this.show();
    }

    showForm() {
      const box = container();
      if (!box) return;
      const c = this.config || {};
      box.innerHTML = "";
      const form = el("form", { class: "bk-ed-form" });
      const row = function (label, input) {
        const l = el("label", { class: "bk-ed-row" }, label);
        l.appendChild(input);
        form.appendChild(l);
        return input;
      };
      const input = function (name, type, value) {
        const i = el("input", { name: name, type: type });
        i.value = value === undefined || value === null ? "" : String(value);
        return i;
      };
      row(editorText("name"), input("name", "text", c.name));
      const desc = el("textarea", { name: "description", rows: "3" });
      desc.value = c.description || "";
      row(editorText("description"), desc);
      row(editorText("duration"), input("duration_minutes", "number", c.duration_minutes || 60));
      row(editorText("daysAhead"), input("days_ahead", "number", c.days_ahead || 30));
      row(editorText("price"), input("price", "text", c.price));
      form.appendChild(el("h4", null, editorText("schedule")));
      form.appendChild(el("p", { class: "bk-ed-hint" }, editorText("scheduleHint")));
      const names = editorText("days");
      const schedule = c.schedule && typeof c.schedule === "object" ? c.schedule : {};
      DAYS.forEach(function (d, i) {
        row(names[i], input("day_" + d, "text", Array.isArray(schedule[d]) ? schedule[d].join(", ") : ""));
      });
      row(editorText("colour"), input("colour", "color", primaryColour()));
      const actions = el("div", { class: "bk-ed-actions" });
      const save = el("button", { type: "submit", class: "wb-btn wb-btn-primary bk-ed-save" }, editorText("save"));
      const cancel = el("button", { type: "button", class: "wb-btn bk-ed-cancel" }, editorText("cancel"));
      actions.appendChild(save);
      actions.appendChild(cancel);
      form.appendChild(actions);
      box.appendChild(form);
      const self = this;
      cancel.addEventListener("click", function () { closeEditor(); });
      form.addEventListener("submit", function (e) {
        e.preventDefault();
        self.save(form);
      });
      this.show();
    }

    // The configuration of the form's values.
    read(form) {
      const c = this.config ? JSON.parse(JSON.stringify(this.config)) : { id: "booking", type: "slots" };
      const v = function (n) { return form.elements[n] ? String(form.elements[n].value).trim() : ""; };
      c.name = v("name");
      c.description = v("description");
      c.duration_minutes = Math.max(5, Math.min(1440, parseInt(v("duration_minutes"), 10) || 60));
      c.days_ahead = Math.max(1, Math.min(366, parseInt(v("days_ahead"), 10) || 30));
      c.price = v("price");
      c.schedule = {};
      DAYS.forEach(function (d) {
        c.schedule[d] = v("day_" + d).split(",").map(function (s) { return s.trim(); })
          .filter(function (s) { return /^\d{1,2}:\d{2}-\d{1,2}:\d{2}$/.test(s); });
      });
      return c;
    }

    save(form) {
      const config = this.read(form);
      const parts = splitBookingConfig(config);
      const colour = form.elements.colour ? form.elements.colour.value : "";
      const colours = /^#[0-9a-fA-F]{6}$/.test(colour) ? { "--bk-primary": colour } : {};
      const created = !!isConfigEmpty;
      this.config = config;
      saveWidgetConfigInZarvo(JSON.stringify(parts.i18n), JSON.stringify(parts.common), JSON.stringify(colours));
      currentConfig = config;
      isConfigEmpty = false;
      forceTemplateChoice = false;
      closeEditor();
      initializeWidget();
      if (typeof bookingConfigSaved === "function") bookingConfigSaved(created);
    }
  }

  global.BookingEditor = BookingEditor;

  // Opens the editor on the current configuration, or on the templates when there is none.
  global.openEditor = function () {
    editorInstance = new BookingEditor(currentConfig);
    if (!currentConfig || forceTemplateChoice) editorInstance.showTemplates();
    else editorInstance.showForm();
  };
  global.closeEditor = function () {
    const m = modal();
    if (m) m.classList.remove("open");
  };
})(typeof window !== "undefined" ? window : globalThis);
