// Booking widget of a booking page: the visitor picks a day, one of the free times of the
// service's schedule on that day, fills in name and e-mail and books; the booking service
// ("api.php") stores the booking and mails the confirmation with its cancellation link.
//
// Configuration (JSON of the page): id, name, description, duration_minutes, days_ahead,
// schedule ({"mon": ["09:00-12:00", ...], ... "sun": []}), price, currency_symbol, language,
// site_url, organization {name, address, contact}. Per-language texts (varLANG) override
// members of the configuration (name, description, ...). Texts of the widget come from
// BOOKING_STRINGS (booking_widget_strings_<language>.js).
(function (global) {
  "use strict";

  const DAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];

  function isObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v);
  }
  // The configuration with the members of the texts laid over it (objects member by member).
  function overlay(base, over) {
    const out = isObject(base) ? Object.assign({}, base) : {};
    if (!isObject(over)) return out;
    Object.keys(over).forEach(function (k) {
      out[k] = isObject(out[k]) && isObject(over[k]) ? overlay(out[k], over[k]) : over[k];
    });
    return out;
  }
  function pad(n) {
    return (n < 10 ? "0" : "") + n;
  }
  function isoDate(d) {
    return d.getFullYear() + "-" + pad(d.getMonth() + 1) + "-" + pad(d.getDate());
  }
  function minutes(hhmm) {
    const m = /^(\d{1,2}):(\d{2})$/.exec(String(hhmm).trim());
    return m ? parseInt(m[1], 10) * 60 + parseInt(m[2], 10) : -1;
  }
  function strings() {
    return typeof BOOKING_STRINGS === "object" && BOOKING_STRINGS ? BOOKING_STRINGS : {};
  }
  function t(key, fallback) {
    const s = strings();
    return typeof s[key] === "string" ? s[key] : fallback;
  }
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    if (attrs) Object.keys(attrs).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }

  class BookingWidget {
    constructor(containerId, config, options) {
      this.container = document.getElementById(containerId);
      if (!this.container) throw new Error("No element #" + containerId);
      options = options || {};
      this.designMode = !!options.designMode;
      this.apiUrl = options.apiUrl || "";
      let texts = options.varLANG;
      if (!isObject(texts) && typeof varLangData !== "undefined" && isObject(varLangData)) texts = varLangData;
      this.config = overlay(config || {}, texts);
      this.selectedDate = "";
      this.selectedTime = "";
      this.booked = [];
      this.render();
    }

    destroy() {
      if (this.container) this.container.innerHTML = "";
      this.container = null;
    }

    // The days the visitor may choose: today and the next days_ahead days.
    dayRange() {
      const ahead = Math.max(1, Math.min(366, parseInt(this.config.days_ahead, 10) || 30));
      const first = new Date();
      const last = new Date();
      last.setDate(last.getDate() + ahead);
      return { min: isoDate(first), max: isoDate(last) };
    }

    // The start times of the service's schedule on a day ("YYYY-MM-DD").
    slotsOf(date) {
      const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date || "");
      if (!parts) return [];
      const day = new Date(parseInt(parts[1], 10), parseInt(parts[2], 10) - 1, parseInt(parts[3], 10));
      const schedule = isObject(this.config.schedule) ? this.config.schedule : {};
      const ranges = Array.isArray(schedule[DAY_KEYS[day.getDay()]]) ? schedule[DAY_KEYS[day.getDay()]] : [];
      const duration = Math.max(5, Math.min(1440, parseInt(this.config.duration_minutes, 10) || 60));
      const now = new Date();
      const out = [];
      ranges.forEach(function (range) {
        const bounds = String(range).split("-");
        const from = minutes(bounds[0]);
        const to = minutes(bounds[1] || "");
        if (from < 0 || to < 0) return;
        for (let m = from; m + duration <= to; m += duration) {
          const start = new Date(day.getTime());
          start.setHours(Math.floor(m / 60), m % 60, 0, 0);
          if (start > now) out.push(pad(Math.floor(m / 60)) + ":" + pad(m % 60));
        }
      });
      return out;
    }

    render() {
      const c = this.container;
      c.innerHTML = "";
      const box = el("div", { class: "bk-widget" });
      box.appendChild(el("h3", { class: "bk-title" }, this.config.name || t("title", "Book an appointment")));
      if (this.config.description) box.appendChild(el("p", { class: "bk-description" }, this.config.description));
      const facts = el("p", { class: "bk-facts" });
      facts.textContent = t("duration", "Duration") + ": " + (parseInt(this.config.duration_minutes, 10) || 60) + " " + t("minutes", "min");
      if (this.config.price !== undefined && this.config.price !== "" && this.config.price !== null)
        facts.textContent += " \u2013 " + t("price", "Price") + ": " + this.config.price + " " + (this.config.currency_symbol || "");
      box.appendChild(facts);

      const range = this.dayRange();
      const dateLabel = el("label", { class: "bk-label" }, t("chooseDate", "Choose a date"));
      const date = el("input", { type: "date", class: "bk-date", min: range.min, max: range.max });
      date.value = this.selectedDate;
      dateLabel.appendChild(date);
      box.appendChild(dateLabel);
      this.slotBox = el("div", { class: "bk-slots" });
      box.appendChild(this.slotBox);

      const form = el("form", { class: "bk-form", novalidate: "novalidate" });
      const field = function (name, type, label, required) {
        const l = el("label", { class: "bk-label" }, label);
        const input = el(type === "textarea" ? "textarea" : "input", { name: name, class: "bk-input" });
        if (type !== "textarea") input.setAttribute("type", type);
        if (required) input.setAttribute("required", "required");
        l.appendChild(input);
        form.appendChild(l);
        return input;
      };
      field("name", "text", t("name", "Your name"), true);
      field("email", "email", t("email", "E-mail"), true);
      field("phone", "tel", t("phone", "Phone"), false);
      field("note", "textarea", t("note", "Message"), false);
      const send = el("button", { type: "submit", class: "bk-submit" }, t("book", "Book"));
      form.appendChild(send);
      box.appendChild(form);
      this.messageBox = el("div", { class: "bk-message", role: "status" });
      box.appendChild(this.messageBox);
      c.appendChild(box);
      this.form = form;

      const self = this;
      date.addEventListener("change", function () {
        self.selectedDate = date.value;
        self.selectedTime = "";
        self.loadDay();
      });
      form.addEventListener("submit", function (e) {
        e.preventDefault();
        self.submit();
      });
      if (this.selectedDate) this.loadDay();
      else this.showSlots();
    }

    // The times of the chosen day, without those booked already.
    loadDay() {
      const self = this;
      this.booked = [];
      this.showSlots();
      this.fetchBooked(this.selectedDate).then(function (list) {
        self.booked = Array.isArray(list) ? list : [];
        self.showSlots();
      });
    }

    showSlots() {
      const box = this.slotBox;
      if (!box) return;
      box.innerHTML = "";
      if (!this.selectedDate) return;
      const booked = this.booked;
      const slots = this.slotsOf(this.selectedDate).filter(function (s) { return booked.indexOf(s) < 0; });
      if (!slots.length) {
        box.appendChild(el("p", { class: "bk-none" }, t("noSlot", "No free time on this day.")));
        return;
      }
      const self = this;
      slots.forEach(function (s) {
        const b = el("button", { type: "button", class: "bk-slot" + (s === self.selectedTime ? " bk-selected" : ""), "data-time": s }, s);
        b.addEventListener("click", function () {
          self.selectedTime = s;
          self.showSlots();
        });
        box.appendChild(b);
      });
    }

    say(text, kind) {
      if (!this.messageBox) return;
      this.messageBox.className = "bk-message bk-" + (kind || "info");
      this.messageBox.textContent = text;
    }

    submit() {
      const data = new FormData(this.form);
      const name = String(data.get("name") || "").trim();
      const email = String(data.get("email") || "").trim();
      if (!this.selectedDate || !this.selectedTime) return this.say(t("pickSlot", "Please choose a day and a time."), "error");
      if (!name || !/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) return this.say(t("fillIn", "Please give your name and a valid e-mail address."), "error");
      const fields = {
        action: "book",
        service: String(this.config.id || "booking"),
        service_name: String(this.config.name || ""),
        date: this.selectedDate,
        time: this.selectedTime,
        duration: String(parseInt(this.config.duration_minutes, 10) || 60),
        name: name,
        email: email,
        phone: String(data.get("phone") || "").trim(),
        note: String(data.get("note") || "").trim(),
        lang: String(this.config.language || "en")
      };
      const self = this;
      this.send(fields).then(function (answer) {
        if (answer && answer.ok) {
          self.say(t("booked", "Your booking is confirmed. You will receive an e-mail with a link to cancel it."), "success");
          self.selectedTime = "";
          self.form.reset();
          self.loadDay();
        } else if (answer && answer.preview) {
          self.say(t("previewOnly", "Bookings can be made on the published site only."), "info");
        } else {
          self.say(t("failed", "The booking could not be made.") + (answer && answer.error ? " (" + answer.error + ")" : ""), "error");
        }
      });
    }

    // The server's answer to a booking; pages that are not published answer without it.
    send(fields) {
      REMOVE_PUBLISH=true;
      if (this.apiUrl && this.apiUrl !== "design" && this.apiUrl !== "preview") {
        const body = new URLSearchParams();
        Object.keys(fields).forEach(function (k) { body.append(k, fields[k]); });
        return fetch(this.apiUrl, { method: "POST", body: body, credentials: "same-origin" })
          .then(function (r) { return r.json(); })
          .catch(function () { return { ok: false }; });
      }
      REMOVE_PUBLISH=false;
      return Promise.resolve({ ok: false, preview: true });
    }

    // The times already booked on a day.
    fetchBooked(date) {
      REMOVE_PUBLISH=true;
      if (this.apiUrl && this.apiUrl !== "design" && this.apiUrl !== "preview" && date) {
        const url = this.apiUrl + "?action=slots&service=" + encodeURIComponent(String(this.config.id || "booking")) +
          "&date=" + encodeURIComponent(date);
        return fetch(url, { credentials: "same-origin" })
          .then(function (r) { return r.json(); })
          .then(function (a) { return a && a.ok ? a.booked : []; })
          .catch(function () { return []; });
      }
      REMOVE_PUBLISH=false;
      return Promise.resolve([]);
    }
  }

  BookingWidget.overlay = overlay;
  global.BookingWidget = BookingWidget;
})(typeof window !== "undefined" ? window : globalThis);
