/* Date checks of form fields with a date picker. The pickers write dates in moment.js's "L"
   form of the page language (page_lang, or English).
   validDate(value, lang) and validDateRange(value, lang) give "" for a valid date (a range is
   two dates joined by " - ") and otherwise the expected form written with DD, MM and YY.
   convertDateToUserFormat(value, lang, format) and converDateRangeToUserFormat(value, lang,
   format) rewrite the value in the site's date format (dd, mm, yyyy, yy, d, m, mmm, mmmm,
   ddd, dddd); a value that is no date is left as it is. */
(function (w) {
  "use strict";
  function locale(lang) {
    var l = String(lang || w.page_lang || "en").toLowerCase();
    if (!w.moment) return l;
    if (w.moment.locales && w.moment.locales().indexOf(l) < 0) l = l.split("-")[0];
    return l;
  }
  function longForm(lang) {
    if (!w.moment) return "MM/DD/YYYY";
    return w.moment.localeData(locale(lang)).longDateFormat("L") || "MM/DD/YYYY";
  }
  function parse(value, lang) {
    if (!w.moment) return null;
    var m = w.moment(String(value).trim(), longForm(lang), locale(lang), true);
    return m.isValid() ? m : null;
  }
  function expected(lang) { return longForm(lang).replace("YYYY", "YY"); }
  function momentFormat(f) {
    return String(f || "").replace(/y+|m+|d+|[^ymd]+/gi, function (t) {
      var c = t.charAt(0).toLowerCase(), n = t.length;
      if (c === "y") return n >= 3 ? "YYYY" : "YY";
      if (c === "m") return n >= 4 ? "MMMM" : n === 3 ? "MMM" : n === 2 ? "MM" : "M";
      if (c === "d") return n >= 4 ? "dddd" : n === 3 ? "ddd" : n === 2 ? "DD" : "D";
      return "[" + t.replace(/[\[\]]/g, "") + "]";
    });
  }
  function splitRange(value) { return String(value).split(/\s+-\s+/); }

  w.validDate = function (value, lang) {
    return parse(value, lang) ? "" : expected(lang);
  };
  w.validDateRange = function (value, lang) {
    var p = splitRange(value);
    if (p.length !== 2) return expected(lang) + " - " + expected(lang);
    var a = parse(p[0], lang), b = parse(p[1], lang);
    return a && b && !b.isBefore(a) ? "" : expected(lang) + " - " + expected(lang);
  };
  w.convertDateToUserFormat = function (value, lang, format) {
    var m = parse(value, lang);
    return m ? m.format(momentFormat(format)) : value;
  };
  w.converDateRangeToUserFormat = function (value, lang, format) {
    var p = splitRange(value);
    if (p.length !== 2) return value;
    return w.convertDateToUserFormat(p[0], lang, format) + " - " + w.convertDateToUserFormat(p[1], lang, format);
  };
  if (w.jQuery) w.jQuery(function () { if (w.moment && w.page_lang) w.moment.locale(locale(w.page_lang)); });
})(window);
