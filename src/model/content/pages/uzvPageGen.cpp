/*
 * Builds and reshapes the text that page generation needs: print copies of a page, dates, compact
 * style text, sample charts and ready-made scripts. The functions work on the strings passed in
 * and keep no changing state between calls; the snow script address comes from the program
 * settings and the language from QLocale. ConvertFormDateText cuts its input with GetDelimitedPart
 * and writes the result with FormatDate, while both chart functions draw on the same labels and
 * number rows. The script functions return fixed JavaScript that expects jQuery and certain class,
 * id and attribute names in the page.
 */
#include "uzvPageGen.h"

#include "sDVIniFile.h"
#include "sDVUtils.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

namespace {

// The two-letter code of the interface language.
QString UILangCode() { return QLocale().name().left(2).toLower(); }

// Removes the first span from open to the next close (both included).
void RemoveFirstSpan(QString& text, const QString& open, const QString& close) {
  const qsizetype a = text.indexOf(open);
  if (a < 0) return;
  // The search for the end starts behind the opening text, so a close that stands earlier in the
  // page is ignored. An opening without a close leaves the text unchanged rather than cutting to
  // its end.
  const qsizetype b = text.indexOf(close, a + open.size());
  if (b < 0) return;
  text.remove(a, b + close.size() - a);
}

// A date written with a day-month-year format: d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy
// (letter case ignored); every other character is copied as it stands.
QString FormatDate(const QDate& date, const QString& format) {
  // Day and month names come from the default locale, so the same format can give different words
  // on different machines.
  const QLocale locale;
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    // A run of one repeated letter is taken as a single field, which is why "dd" and "d" differ.
    // With 5 March 2024, "dd.mm.yy" gives the runs dd, ".", mm, "." and yy, and so "05.03.24".
    qsizetype n = 1;
    while (i + n < format.size() && format[i + n].toLower() == c) ++n;
    if (c == u'd') {
      if (n == 1) out += QString::number(date.day());
      else if (n == 2) out += QString::number(date.day()).rightJustified(2, u'0');
      else if (n == 3) out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
      else out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    } else if (c == u'm') {
      if (n == 1) out += QString::number(date.month());
      else if (n == 2) out += QString::number(date.month()).rightJustified(2, u'0');
      else if (n == 3) out += locale.monthName(date.month(), QLocale::ShortFormat);
      else out += locale.monthName(date.month(), QLocale::LongFormat);
    } else if (c == u'y') {
      // One or two letters give the last two digits, zero-padded (2005 gives "05"); three or more
      // give the year with at least four digits.
      if (n <= 2) out += QString::number(date.year() % 100).rightJustified(2, u'0');
      else out += QString::number(date.year()).rightJustified(4, u'0');
    } else {
      // Copied from the format itself, not from the lower-cased c, so that other text keeps its
      // capitals.
      out += format.mid(i, n);
    }
    i += n;
  }
  return out;
}

// True for a non-empty run of ASCII digits. QChar::isDigit would also accept digits of other
// scripts, which are no numbers in JavaScript.
bool IsDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The lowest byte is red and the third is blue, the reverse of an HTML hex colour: 0xC08040 gives
// "64,128,192".
QString RgbBytes(int colour) {
  return QStringLiteral("%1,%2,%3")
      .arg(colour & 0xFF)
      .arg((colour >> 8) & 0xFF)
      .arg((colour >> 16) & 0xFF);
}

struct TChartSample {
  QStringList Labels;
  QString Set1, Set2;
};

// Picks month names and two dataset names by interface language; a language without a branch gets
// the English set. The texts go unescaped into a script and into XML, so a new one must hold no
// quote, backslash, "<" or "&".
TChartSample ChartSample() {
  const QString lang = UILangCode();
  if (lang == u"fr")
    return {{"Janvier", QStringLiteral("F\u00e9vrier"), "Mars", "Avril", "Mai", "Juin", "Juillet"},
            "Tomates", "Bananes"};
  if (lang == u"es")
    return {{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio"}, "Tomates",
            QStringLiteral("Pl\u00e1tanos")};
  if (lang == u"it")
    return {{"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno"}, "Pomodori", "Banane"};
  if (lang == u"de")
    return {{"Januar", "Februar", QStringLiteral("M\u00e4rz"), "April", "Mai", "Juni"}, "Tomaten",
            "Bananen"};
  if (lang == u"pt")
    return {{"Janeiro", "Fevereiro", QStringLiteral("Mar\u00e7o"), "Abril", "Maio", "Junho"},
            "Tomates", "Bananas"};
  return {{"January", "February", "March", "April", "May", "June"}, "Tomatoes", "Bananas"};
}

// Kept as text because it is pasted into the output. The script form uses it with its blanks, the
// XML form without them.
const char* const cChartData1 = "65, 59, 80, 81, 56, 55, 40";
const char* const cChartData2 = "28, 48, 40, 19, 86, 27, 90";

} // namespace

// [Services] SnowScript in the program settings.
QString SnowScriptAddress() {
  static const QString def = QStringLiteral("https://www.zarvo.com/goodies/snow/snow.js");
  const QString address = SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("SnowScript"), def).trimmed();
  // A setting that is present but blank also falls back to the default. PrepareHtmlForPrint
  // depends on this: with an empty address its search text would match the first script element
  // with a src, whatever it loads.
  return address.isEmpty() ? def : address;
}

QString PrepareHtmlForPrint(const QString& html, bool pageBreaks) {
  QString text = html;
  // Only the bare tags match; a header or footer element written with attributes stays in the
  // copy.
  RemoveFirstSpan(text, QStringLiteral("<header>"), QStringLiteral("</header>"));
  RemoveFirstSpan(text, QStringLiteral("<footer>"), QStringLiteral("</footer>"));
  // The opening text ends with the address and leaves out the closing quote, so the element is
  // also found when something follows the address inside src.
  RemoveFirstSpan(text, QStringLiteral("<script src=\"") + SnowScriptAddress(),
                  QStringLiteral("</script>"));
  if (pageBreaks) {
    const QString tag = QStringLiteral("<div id=\"page\">");
    const qsizetype at = text.indexOf(tag);
    if (at >= 0)
      text.replace(at, tag.size(),
                   QStringLiteral("<div id=\"page\" style=\"page-break-after: always;\">"));
  }
  return text;
}

// Searching on from the end of each hit keeps the hits from overlapping: "aa" in "aaaaa" is found
// at 0 and 2, so the result is 3, where lastIndexOf would lead to 4. Without a hit, last stays -1
// and the result is 0.
int LastTextPos(const QString& sub, const QString& text) {
  if (sub.isEmpty() || text.isEmpty()) return 0;
  qsizetype last = -1;
  for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
    last = at;
  return int(last + 1);
}

QString GetDelimitedPart(const QString& text, int n, QChar separator) {
  const QStringList parts = text.split(separator);
  if (n >= 1 && n <= parts.size()) return parts[n - 1];
  // split returns at least one part, even for an empty text, so last() has something to return. An
  // n of zero or less ends here too.
  return parts.last();
}

// Brings the separators into line first, then reads the parts and writes them anew. With the
// format "dd.mm.yyyy", "3/4/24" becomes "3.4.24" and then "03.04.2024"; for "dateus" the first
// part is the month, which gives "04.03.2024".
QString ConvertFormDateText(const QString& dateText, const QString& fieldType,
                            const QString& format) {
  QChar sep;
  // The last character of the format is not examined, so a separator has to stand before it. A
  // format without one returns the text untouched.
  for (qsizetype i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != u'd' && format[i] != u'm' && format[i] != u'y') {
      sep = format[i];
      break;
    }
  }
  if (sep.isNull()) return dateText;

  QString result = dateText;
  for (QChar& c : result)
    if (c == u'.' || c == u'-' || c == u'/') c = sep;

  // Three parts are needed. With fewer, GetDelimitedPart would repeat the last part and a day
  // could be read as the year.
  if (result.count(sep) < 2) return result;
  const bool us = fieldType == u"dateus";
  const QString sd = GetDelimitedPart(result, us ? 2 : 1, sep).trimmed();
  const QString sm = GetDelimitedPart(result, us ? 1 : 2, sep).trimmed();
  const QString sy = GetDelimitedPart(result, 3, sep).trimmed();
  bool okD = false, okM = false, okY = false;
  const int day = sd.toInt(&okD), month = sm.toInt(&okM);
  int year = sy.toInt(&okY);
  // The year is tested before the century is added, since 0 would otherwise turn into 2000. The
  // month needs no test here: isValid below rejects it, together with days such as 31 February.
  if (!okD || !okM || !okY || day <= 0 || year <= 0) return result;
  if (year < 100) year += 2000;
  const QDate date(year, month, day);
  if (!date.isValid()) return result;
  return FormatDate(date, format);
}

QString RelativeDateToMomentJS(const QString& spec, const QString& quote) {
  // The shortest usable text has four characters, such as "+1-5".
  if (spec.size() <= 3 || !(spec.startsWith(u'+') || spec.startsWith(u'-'))) return QString();
  qsizetype second = 1;
  while (second < spec.size() && spec[second] != u'+' && spec[second] != u'-') ++second;
  // The second sign splits the two counts. A third sign would land in the days part and fail the
  // digit check.
  if (second >= spec.size()) return QString();
  const QString years = spec.mid(1, second - 1);
  const QString days = spec.mid(second + 1);
  // Only digits may enter the script.
  if (!IsDigits(years) || !IsDigits(days)) return QString();

  QString calls;
  const auto call = [&](QChar sign, const QString& count, const char* unit) {
    calls += (sign == u'+' ? QStringLiteral(".add(") : QStringLiteral(".subtract(")) + count +
             u',' + quote + QLatin1String(unit) + quote + u')';
  };
  // A count that begins with 0 adds no call, so "+0-15" with an apostrophe as quote gives
  // moment().subtract(15,'days').format('L').
  if (!years.startsWith(u'0')) call(spec[0], years, "years");
  if (!days.startsWith(u'0')) call(spec[second], days, "days");
  return QStringLiteral("moment()") + calls + QStringLiteral(".format(") + quote + u'L' + quote +
         u')';
}

// Comments go first, while the line breaks inside them are still in place; the spacing rules then
// work on the joined lines. A lone LF is kept, since only CR LF pairs are removed.
QString CompactCssText(const QString& text, bool keepComments) {
  QString out = text;
  if (!keepComments) {
    // After a removal the following text has moved up to a, so the search resumes there and not
    // behind it.
    for (qsizetype a = out.indexOf(QStringLiteral("/*")); a >= 0;
         a = out.indexOf(QStringLiteral("/*"), a)) {
      const qsizetype b = out.indexOf(QStringLiteral("*/"), a + 2);
      if (b < 0) break;
      out.remove(a, b + 2 - a);
    }
  }
  out.remove(u'\t');
  out.remove(QStringLiteral("\r\n"));
  out.replace(QStringLiteral(" > "), QStringLiteral(">"));
  out.replace(QStringLiteral(", ."), QStringLiteral(",."));
  return out;
}

bool IsSampleText(const QString& text) {
  static const char* const openings[] = {
      "Nunc sapien mauris,", "Lorem ipsum dolor",      "Pellentesque lacinia mauris",
      "Sed nunc sapien,",    "Mauris velit leo,",      "Cras malesuada mi a mi",
      "Donec sed orci ut ipsum"};
  // Only the beginning counts, in any letter case; a leading blank is enough to make the answer
  // false.
  for (const char* o : openings)
    if (text.startsWith(QLatin1String(o), Qt::CaseInsensitive)) return true;
  return false;
}

// Starts from the sample labels and two default colours, then replaces them in a fixed chain. An
// empty label1 therefore leaves label2 and both colours without effect, and an empty label2 does
// the same for the colours.
QString GetSampleChartData(const QString& label1, const QString& label2, int color1, int color2) {
  const TChartSample sample = ChartSample();
  QString set1 = sample.Set1, set2 = sample.Set2;
  QString rgb1 = QStringLiteral("220,220,220"), rgb2 = QStringLiteral("151,187,205");
  // Each replacement applies only when the one before it did.
  if (!label1.isEmpty()) {
    // The labels come from the caller and land between double quotes in the script, so they are
    // escaped first.
    set1 = EscapeJSString(label1, QString());
    if (!label2.isEmpty()) {
      set2 = EscapeJSString(label2, QString());
      if (color1 != 1) {
        rgb1 = RgbBytes(color1);
        if (color2 != 1) rgb2 = RgbBytes(color2);
      }
    }
  }
  QStringList labels;
  for (const QString& l : sample.Labels) labels << u'"' + l + u'"';
  return QStringLiteral("{labels: [") + labels.join(QStringLiteral(", ")) +
         QStringLiteral("],datasets: [{label: \"") + set1 + QStringLiteral("\",color: \"rgb(") +
         rgb1 + QStringLiteral(")\",data: [") + QLatin1String(cChartData1) +
         QStringLiteral("]}, {label: \"") + set2 + QStringLiteral("\",color: \"rgb(") + rgb2 +
         QStringLiteral(")\",data: [") + QLatin1String(cChartData2) + QStringLiteral("]}]}");
}

// Takes only the month names from the sample. There is no default here: an empty label stays
// empty, and a colour of 1 is written as rgb(1,0,0).
QString GetSampleChartXML(const QString& label1, const QString& label2, int color1, int color2) {
  const TChartSample sample = ChartSample();
  QString labels;
  // The marker is written literally, also after the last label.
  for (const QString& l : sample.Labels) labels += l + QStringLiteral("{CRLF}");
  const auto dataset = [](const QString& label, int colour, const char* data) -> QString {
    QString d = QString::fromLatin1(data);
    d.remove(u' ');
    return QStringLiteral("<data><label>") + label.toHtmlEscaped() +
           QStringLiteral("</label><color>rgb(") + RgbBytes(colour) +
           QStringLiteral(")</color><data>") + d + QStringLiteral("</data></data>");
  };
  return QStringLiteral("<chart><labels>") + labels + QStringLiteral("</labels><dataset>") +
         dataset(label1, color1, cChartData1) + dataset(label2, color2, cChartData2) +
         QStringLiteral("</dataset></chart>");
}

// Copying works on a selection, so the script puts the text into a tiny fixed textarea, which
// needs no scrolling to be focused, and selects it. The timer variable lives outside the function:
// a second click within 2.6 seconds cancels the first timer, and the message stays for its full
// time again.
QString GetCopyLinkScript() {
  return QStringLiteral(R"JS(var slnka;
function copyLnk2Clpbrd(text) {
  var sb = $("#snackbar");
  sb.addClass("show").show();
  clearTimeout(slnka);
  slnka = setTimeout(function () {
    sb.fadeOut(800, function () { sb.removeClass("show"); });
  }, 2600);
  var ta = document.createElement("textarea");
  ta.style.position = "fixed";
  ta.style.top = "0";
  ta.style.left = "0";
  ta.style.width = "1px";
  ta.style.height = "1px";
  ta.style.padding = "0";
  ta.style.border = "none";
  ta.value = text;
  document.body.appendChild(ta);
  ta.focus();
  ta.select();
  try {
    if (document.execCommand("copy")) document.body.removeChild(ta);
  } catch (e) {}
  var ev = window.event;
  if (ev && ev.stopPropagation) ev.stopPropagation();
  return false;
}
)JS");
}

// Tests the box two levels above the field, because showHideFormfields hides that box, or the one
// around it, and not the field itself. A missing field answers false.
QString GetIsFieldVisibleScript() {
  return QStringLiteral(R"JS(function isFieldVisible(x) {
  var g = $(x).parent().parent();
  return g.length > 0 && g.is(":visible");
}
)JS");
}

// A field follows "on" when data-checked is "show" or missing, and does the opposite when it is
// "hide"; another value keeps it hidden. The required attribute is taken off hidden fields, since
// a browser would refuse to submit the form over a field the visitor can't see, and data-required
// remembers it for the next show. The same is applied to a twin field: "#12" also handles
// "#f2mcf12".
QString GetShowHideFormFieldsScript() {
  return QStringLiteral(R"JS(function showHideFormfields(x, on, s) {
  function apply(f) {
    if (!f.length) return;
    var c = f.attr("data-checked");
    var show = ((c === "show" || c === undefined) && on) || (c === "hide" && !on);
    var box = f.parent().parent();
    if (f.is("input[type=range]") || f.hasClass("max-filebtn-width")) box = box.parent();
    var req = f.attr("data-required") === "1";
    if (show) {
      if (req) f.attr("required", "required");
      box.show(s);
    } else {
      if (req) f.removeAttr("required");
      box.hide(s);
    }
  }
  var sel = (typeof x === "string") ? x : "#" + $(x).attr("id");
  apply($(sel));
  apply($(sel.replace("#", "#f2mcf")));
}
)JS");
}

// mpv_filterthumbs takes 1-based picture numbers, while eq() in mpv_showpic counts from 0, hence
// list[0] - 1. An empty list shows all thumbnails and leaves the current picture alone; in a grid
// it is filled with every number so that the column classes are worked out again. Since k counts
// shown items only, "grid-1-2" with "repeat" makes the 1st, 4th and 7th shown picture wide,
// however many are hidden between them.
QString GetMultiPictureViewerScript() {
  // Scroll positions are clamped between 0 and the start of the last picture, so a delta of -999
  // simply means back to the first. With five pictures of 400 pixels the limit is 2000 - 400 =
  // 1600, and the paginator shows 1600 / 400 + 1, "5 / 5". Outside a grid mpv_showpic leaves one
  // picture visible, so both functions return early.
  return QStringLiteral(R"JS(function mpv_visiblePics(pid) {
  return $("#" + pid + " ul.mpv_pics > li").filter(function () { return $(this).width() > 0; });
}
function mpv_showpic(pid, pic) {
  var root = $("#" + pid);
  var pics = root.find("ul.mpv_pics > li");
  if (!root.find(".mpv").hasClass("mpv-as-grid")) pics.hide();
  var item = pics.eq(pic);
  item.show();
  var img = item.find("img");
  if (img.hasClass("evzh_inner") && img.elevateZoom) img.elevateZoom({zoomType: "inner", cursor: "crosshair"});
}
function mpv_filterthumbs(pid, indexes) {
  var root = $("#" + pid);
  var mpv = root.find(".mpv");
  var grid = mpv.hasClass("mpv-as-grid");
  var items = grid ? root.find("ul.mpv_pics > li") : root.find("ul.mpv_thb > li");
  var list = (indexes || []).slice();
  if (list.length === 0) {
    if (!grid) {
      items.show();
      root.find(".mpv_thb").show();
      return;
    }
    for (var n = 1; n <= items.length; n++) list.push(n);
  }
  var k = 0;
  items.each(function (i) {
    var item = $(this);
    if (list.indexOf(i + 1) < 0) {
      item.hide();
      return;
    }
    item.show();
    if (grid) {
      var wide = false;
      if (mpv.hasClass("grid-1-2")) wide = (k === 0) || (mpv.hasClass("repeat") && k % 3 === 0);
      else if (mpv.hasClass("grid-1-3")) wide = (k === 0) || (mpv.hasClass("repeat") && k % 4 === 0);
      item.toggleClass("col", !wide);
    }
    k++;
  });
  mpv_showpic(pid, list[0] - 1);
  if (typeof mpv_scrollToItem === "function") mpv_scrollToItem(pid, -999);
  if (list.length === 1) root.find(".mpv_thb").hide(); else root.find(".mpv_thb").show();
}
function mpv_updatePaginator(pid) {
  var root = $("#" + pid);
  var pag = root.find(".mpv_paginator");
  if (!pag.length) return;
  var vis = mpv_visiblePics(pid);
  if (vis.length < 2) return;
  var ul = root.find("ul.mpv_pics");
  var el = ul[0];
  var w = ul.width();
  var pos = Math.max(0, Math.min(el.scrollLeft, el.scrollWidth - vis.first().outerWidth()));
  pag.find("span").text((Math.round(w > 0 ? pos / w : 0) + 1) + " / " + vis.length);
}
function mpv_scrollToItem(pid, delta) {
  var vis = mpv_visiblePics(pid);
  if (vis.length < 2) return;
  var ul = $("#" + pid + " ul.mpv_pics");
  var el = ul[0];
  var pos = el.scrollLeft + delta * ul.width();
  el.scrollLeft = Math.max(0, Math.min(pos, el.scrollWidth - vis.first().outerWidth()));
  mpv_updatePaginator(pid);
}
)JS");
}
