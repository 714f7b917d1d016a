/* Month calendar of calendar pages.
   The page defines isRtl, dayNames, dayNamesShort (Sunday first, as the date-picker locales
   give them), showMonthAfterYear, shortDateFormat (date-picker form such as "dd/mm/yy"),
   monthNames and events, an array of {start, end ("yyyy-mm-dd"), days (seven "0"/"1", Monday
   first), summary, description, textlink, linkurl, color}, and holds the elements #calendar,
   two .cal-nav bars and the #modalEv box. showCal() draws the month of the first event that
   has not ended yet (or the current month) with previous and next buttons; a click on an
   event shows its text in the box. */
(function (w, $) {
  "use strict";
  var shown = null;

  function g(name, def) { return typeof w[name] !== "undefined" ? w[name] : def; }
  function pad(n) { return (n < 10 ? "0" : "") + n; }
  function ymd(dt) { return dt.getFullYear() + "-" + pad(dt.getMonth() + 1) + "-" + pad(dt.getDate()); }
  function parse(s) {
    var m = /^(\d{4})-(\d{1,2})-(\d{1,2})/.exec(String(s || ""));
    return m ? new Date(+m[1], +m[2] - 1, +m[3]) : null;
  }
  function esc(s) {
    return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
  }
  /* Day and month names in the page's short date format, as the date picker writes them. */
  function formatDate(dt) {
    var f = String(g("shortDateFormat", "yy-mm-dd")), out = "", i = 0;
    var months = g("monthNames", []), days = g("dayNames", []);
    function count(c) { var n = 0; while (f.charAt(i + n) === c) n++; return n; }
    while (i < f.length) {
      var c = f.charAt(i), n;
      if (c === "d") { n = count("d"); out += n >= 3 ? (n >= 4 ? days[dt.getDay()] : String(days[dt.getDay()] || "").substr(0, 3)) : (n === 2 ? pad(dt.getDate()) : dt.getDate()); i += n; }
      else if (c === "m") { n = count("m"); out += n >= 3 ? months[dt.getMonth()] : (n === 2 ? pad(dt.getMonth() + 1) : dt.getMonth() + 1); i += n; }
      else if (c === "y") { n = count("y"); out += n >= 2 ? dt.getFullYear() : pad(dt.getFullYear() % 100); i += n; }
      else if (c === "'") { var j = f.indexOf("'", i + 1); if (j < 0) j = f.length; out += f.substring(i + 1, j); i = j + 1; }
      else { out += c; i++; }
    }
    return out;
  }
  /* The events on one day: within start..end and on a weekday marked in days. */
  function eventsOn(dt) {
    var list = g("events", []), res = [], key = ymd(dt);
    var wd = (dt.getDay() + 6) % 7;
    for (var i = 0; i < list.length; i++) {
      var e = list[i], s = parse(e.start), t = parse(e.end) || s;
      if (!s || key < ymd(s) || key > ymd(t)) continue;
      var days = String(e.days || "1111111");
      if (ymd(s) !== ymd(t) && days.length === 7 && days.charAt(wd) !== "1") continue;
      res.push(i);
    }
    return res;
  }
  function title(y, m) {
    var name = g("monthNames", [])[m] || (m + 1);
    return g("showMonthAfterYear", false) ? y + " " + name : name + " " + y;
  }
  function firstMonth() {
    var list = g("events", []), today = ymd(new Date()), best = null;
    for (var i = 0; i < list.length; i++) {
      var t = parse(list[i].end) || parse(list[i].start);
      if (!t || ymd(t) < today) continue;
      var s = parse(list[i].start) || t;
      var from = ymd(s) < today ? new Date() : s;
      if (!best || from < best) best = from;
    }
    best = best || new Date();
    return { y: best.getFullYear(), m: best.getMonth() };
  }
  function openEvent(i) {
    var e = g("events", [])[i];
    if (!e) return;
    var box = $("#modalEv"), s = parse(e.start), t = parse(e.end) || s;
    var when = s ? formatDate(s) + (t && ymd(t) !== ymd(s) ? " - " + formatDate(t) : "") : "";
    box.find(".modal-header h2,.modal-header h3").html(e.summary || "");
    var body = (when ? "<p><b>" + esc(when) + "</b></p>" : "") + "<p>" + (e.description || "") + "</p>";
    if (e.textlink && e.linkurl) body += "<p><a class=\"btn\" href=\"" + esc(e.linkurl) + "\">" + e.textlink + "</a></p>";
    box.find(".modal-body").html(body);
    if (typeof box.modal === "function") box.modal("show");
    else box.removeClass("hide").show();
  }
  function draw(y, m) {
    shown = { y: y, m: m };
    var rtl = !!g("isRtl", false), short = g("dayNamesShort", []), h = [];
    h.push("<table class=\"table table-bordered cal-month\"" + (rtl ? " dir=\"rtl\"" : "") + "><thead><tr>");
    for (var c = 0; c < 7; c++) h.push("<th>" + esc(short[(c + 1) % 7] || "") + "</th>");
    h.push("</tr></thead><tbody>");
    var first = new Date(y, m, 1), lead = (first.getDay() + 6) % 7;
    var count = new Date(y, m + 1, 0).getDate(), today = ymd(new Date());
    var cells = Math.ceil((lead + count) / 7) * 7;
    for (var k = 0; k < cells; k++) {
      if (k % 7 === 0) h.push("<tr>");
      var day = k - lead + 1;
      if (day < 1 || day > count) h.push("<td class=\"cal-empty\"></td>");
      else {
        var dt = new Date(y, m, day), evs = eventsOn(dt), key = ymd(dt);
        h.push("<td class=\"cal-day" + (key === today ? " cal-today" : "") + (evs.length ? " cal-busy" : "") +
          "\" data-date=\"" + key + "\"><div class=\"cal-num\">" + day + "</div>");
        for (var j = 0; j < evs.length; j++) {
          var e = g("events", [])[evs[j]], col = String(e.color || "");
          var cls = "label cal-ev" + (/^[a-z-]+$/.test(col) && col !== "default" ? " label-" + col : "");
          var style = /^(#|rgb|hsl)/i.test(col) ? " style=\"background-color:" + esc(col) + "\"" : "";
          h.push("<a href=\"#\" class=\"" + cls + "\"" + style + " data-ev=\"" + evs[j] + "\">" + (e.summary || "&nbsp;") + "</a>");
        }
        h.push("</td>");
      }
      if (k % 7 === 6) h.push("</tr>");
    }
    h.push("</tbody></table>");
    $("#calendar").html(h.join(""));
    $(".cal-nav").html("<button type=\"button\" class=\"btn cal-prev\">" + (rtl ? "&rsaquo;" : "&lsaquo;") +
      "</button> <span class=\"cal-title\">" + esc(title(y, m)) + "</span> <button type=\"button\" class=\"btn cal-next\">" +
      (rtl ? "&lsaquo;" : "&rsaquo;") + "</button>");
  }
  function move(n) {
    if (!shown) return;
    var dt = new Date(shown.y, shown.m + n, 1);
    draw(dt.getFullYear(), dt.getMonth());
  }
  w.showCal = function (y, m) {
    if (typeof y === "number" && typeof m === "number") draw(y, m);
    else { var f = firstMonth(); draw(f.y, f.m); }
    if (!w.showCal.bound) {
      w.showCal.bound = true;
      $(document).on("click", ".cal-nav .cal-prev", function () { move(-1); });
      $(document).on("click", ".cal-nav .cal-next", function () { move(1); });
      $(document).on("click", "#calendar .cal-ev", function (ev) { ev.preventDefault(); openEvent(+$(this).data("ev")); });
      var cal = $("#calendar");
      if (typeof cal.swipeleft === "function") {
        cal.swipeleft(function () { move(g("isRtl", false) ? -1 : 1); });
        cal.swiperight(function () { move(g("isRtl", false) ? 1 : -1); });
      }
    }
    return shown;
  };
})(window, jQuery);
