/*
 * Renders price plans as boxes and prepares the style rules that go with them. The templates are
 * style sheets whose file names carry a style name and a colour code. BrickVal_GeneratePlanPrice
 * finds a template by style name and writes its file name and a colour class into each box;
 * GetPlanPriceTemplateCss takes a template and a colour and renames the sheet's selectors to that
 * class. Both therefore have to form the class name in the same way. Template texts are kept in a
 * cache shared between threads and guarded by one lock.
 */
#include <mutex>

#include "uzvPlanPriceObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include "sDVCSS.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvInternalRefs.h"
#include "uzvObjectText.h"
#include "uzvPageGen.h"
#include "uzvRenderState.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

QString CssFolder() { return ScriptsDir() + QStringLiteral("css/"); }

// The price-box templates of the css folder, in name order.
QStringList TemplateFiles() {
  // The folder is listed anew on each call, so added and removed templates are noticed without
  // clearing the cache.
  return QDir(CssFolder()).entryList({QStringLiteral("pbx-*.css")}, QDir::Files, QDir::Name);
}

// The style name of a template file: between "pbx-" and the first "_" (or ".css").
QString StyleNameOf(const QString& file) {
  // Skips the four characters of "pbx-". Both "pbx-Basic_0a7cd5(w).css" and "pbx-Basic.css" give
  // "Basic".
  QString rest = file.mid(4);
  const qsizetype us = rest.indexOf(u'_');
  if (us >= 0) return rest.left(us);
  if (rest.endsWith(QLatin1String(".css"), Qt::CaseInsensitive)) rest.chop(4);
  return rest;
}

// The text after the first "_", with the first ".css" removed.
QString ColourCodeOf(const QString& file) {
  // "pbx-Basic_0a7cd5(w).css" gives "0a7cd5(w)"; a name without "_" has no colour code.
  const qsizetype us = file.indexOf(u'_');
  if (us < 0) return {};
  QString code = file.mid(us + 1);
  ReplaceFirst(code, QStringLiteral(".css"), QString());
  return code;
}

// The template's own colour: the colour code cut before a "(".
QString GetPlanPriceTemplateColour(const QString& file) {
  // Turns "0a7cd5(w)" into "0a7cd5", the form in which the colour can stand in rules and class
  // names.
  QString code = ColourCodeOf(file);
  const qsizetype paren = code.indexOf(u'(');
  if (paren >= 0) code.truncate(paren);
  return code;
}

// The existing template of a plain file name "pbx-….css" of the css folder (its name as
// listed, letter case aside); empty for any other name.
QString ExistingTemplateFile(const QString& name) {
  // Separators and null characters are refused, so the name cannot point outside the folder. The
  // spelling returned is the listed one, which matters where the file system distinguishes letter
  // case.
  if (!name.startsWith(QLatin1String("pbx-"), Qt::CaseInsensitive) ||
      !name.endsWith(QLatin1String(".css"), Qt::CaseInsensitive) || name.contains(u'/') || name.contains(u'\\') ||
      name.contains(QChar(0)))
    return {};
  for (const QString& file : TemplateFiles())
    if (file.compare(name, Qt::CaseInsensitive) == 0) return file;
  return {};
}

// Template texts read in this pass, by path; a changed file is read again.
struct TCachedTemplate {
  QDateTime Modified;
  qint64 Size = -1;
  QString Text;
};
QHash<QString, TCachedTemplate>& TemplateCache() {
  static QHash<QString, TCachedTemplate> cache;
  return cache;
}

// Held while the cache is read or filled (pages may be made on several threads).
std::mutex& TemplateCacheLock() {
  static std::mutex lock;
  return lock;
}

// A template's text: UTF-8 when the bytes are well-formed UTF-8, else by its byte-order
// mark or as Windows-1252.
QString TemplateText(const QString& path) {
  const QFileInfo fi(path);
  auto& cache = TemplateCache();
  {
    // The lock covers only the lookup and is released before the file is read. Two threads may
    // thus read the same file at once, and the later insert simply replaces the earlier entry.
    const std::lock_guard hold(TemplateCacheLock());
    const auto it = cache.constFind(path);
    if (it != cache.constEnd() && it->Modified == fi.lastModified() && it->Size == fi.size()) return it->Text;
  }
  bool utf8 = false;
  QString text;
  try {
    const QByteArray bytes = LoadFileBytes(path, &utf8);
    // A UTF-16 byte-order mark takes precedence over the UTF-8 flag, leaving the choice of
    // encoding to the decoder.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    text = DecodeTextFile(bytes, utf8 && !utf16 ? TDVEncoding::UTF8 : TDVEncoding::None);
  } catch (const std::exception&) {
    // A failed read is not cached, so the next call tries again.
    return {};
  }
  const std::lock_guard hold(TemplateCacheLock());
  cache.insert(path, {fi.lastModified(), fi.size(), text});
  return text;
}

// Splits a stored text into lines (CR LF, LF or CR), without an empty line after a last break.
QStringList SplitLines(const QString& text) {
  // CR LF stands first in the pattern so that the pair counts as one break, not two.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(breaks);
  // Removes one empty line at most: "a" followed by two breaks still gives "a" and an empty line.
  if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

QString SpanLine(const QString& line) {
  // The non-breaking space keeps a blank line from collapsing; the feature list below also
  // recognises its blank state by it.
  return QStringLiteral("<span>") + (line.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : line) +
         QStringLiteral("</span>");
}

} // namespace

// Walks the line once, putting symbols in "<i>", leading digits in no tag and everything after the
// first space in "<u>". "$19.99 / mo" becomes "<i>$</i>19<i>.99</i><u> / mo</u>".
QString FormatPlanPrice(const QString& line) {
  QString r;
  bool inI = false, inU = false, digitSeen = false;
  for (const QChar c : line) {
    if (inU) {
      r += c;
    } else if (c == u' ') {
      if (inI) r += QStringLiteral("</i>");
      inI = false;
      r += QStringLiteral("<u>");
      inU = true;
    } else if (c.isDigit() && c.unicode() < 128) {
      // Only the first digit ends an open "<i>". Later digits stay inside it, which keeps the
      // ".99" of the example together.
      if (inI && !digitSeen) {
        r += QStringLiteral("</i>");
        inI = false;
      }
      digitSeen = true;
      r += c;
    } else {
      if (!inI) r += QStringLiteral("<i>");
      inI = true;
      r += c;
    }
  }
  if (inI) r += QStringLiteral("</i>");
  if (inU) r += QStringLiteral("</u>");
  // Puts back the space that opened the "<u>" part, as the loop did not copy it.
  if (r.contains(QLatin1String("<u>")) && !r.contains(QLatin1String("<u> "))) ReplaceFirst(r, QStringLiteral("<u>"), QStringLiteral("<u> "));
  return r;
}

QString FormatPlanPriceText(const QString& text, TZvPlanPriceText kind) {
  if (text.isEmpty()) return {};
  QString t = text;
  // HTML collapses runs of spaces, so the second of each pair becomes a non-breaking one.
  t.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
  // Must precede the line handling, which adds real tags. "&" is left alone, so the references
  // just inserted survive.
  t.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
  const QStringList lines = SplitLines(t);
  QString r;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    switch (kind) {
    case TZvPlanPriceText::Head:
    case TZvPlanPriceText::Price:
      // The first line stands bare for the template to style as the main text; the following ones
      // become spans.
      if (i == 0) r += kind == TZvPlanPriceText::Price ? FormatPlanPrice(line) : line;
      else r += SpanLine(line);
      break;
    case TZvPlanPriceText::List: r += SpanLine(line); break;
    case TZvPlanPriceText::Message:
      if (i > 0) r += QStringLiteral("<br>");
      // Only a line of exactly one space is replaced. A message consisting of that alone makes the
      // caller drop the footer.
      r += line == QLatin1String(" ") ? QStringLiteral("&nbsp;") : line;
      break;
    }
  }
  return r;
}

// When several files share a style name, the first in name order wins. The colour is returned with
// any part in brackets, and is empty when nothing is found.
QString FindPlanPriceTemplateFile(const QString& styleName, QString& colour) {
  colour.clear();
  for (const QString& file : TemplateFiles()) {
    if (StyleNameOf(file).compare(styleName, Qt::CaseInsensitive) != 0) continue;
    colour = ColourCodeOf(file);
    return file;
  }
  return {};
}

// Accepts either a template's file name or a bare style name. An unknown template gives an empty
// text.
QString GetPlanPriceTemplateCss(const QString& templateName, const QString& colour) {
  QString file;
  if (templateName.endsWith(QLatin1String(".css"), Qt::CaseInsensitive)) {
    file = ExistingTemplateFile(templateName);
  } else {
    QString code;
    file = FindPlanPriceTemplateFile(templateName, code);
  }
  if (file.isEmpty()) return {};
  const QString fileColour = GetPlanPriceTemplateColour(file);
  // Brings the stored colour to the form used in class names: "#FF8800" becomes "ff8800". An empty
  // one falls back to the template's own.
  QString c = colour.toLower();
  ReplaceFirst(c, QStringLiteral("#"), QString());
  if (c.isEmpty()) c = fileColour;
  // The colour names the rules and fills their colour values: it stays inside them.
  c = CssEscapeValue(c);

  QString css = TemplateText(CssFolder() + file);
  const QString cls = QStringLiteral(".pbx-") + c;
  // Each selector form is replaced separately, so that classes such as ".pbx-head" keep their
  // names. With ff8800, ".pbx-selected" becomes ".pbx-ff8800-selected".
  css.replace(QStringLiteral(".pbx{"), cls + u'{');
  css.replace(QStringLiteral(".pbx "), cls + u' ');
  css.replace(QStringLiteral(".pbx:"), cls + u':');
  // The child selector is turned into a descendant selector here.
  css.replace(QStringLiteral(".pbx>"), cls + u' ');
  css.replace(QStringLiteral(".pbx-selected"), cls + QStringLiteral("-selected"));
  css.replace(QStringLiteral(".pbx-white"), cls + QStringLiteral("-white"));
  css.replace(QStringLiteral(".pbx-black"), cls + QStringLiteral("-black"));
  // A plain text replacement over the whole sheet, matching letter case, which recolours every
  // place where the template's own colour is written.
  if (!fileColour.isEmpty()) css.replace(fileColour, c);
  return CompactCssText(css, false);
}

// Takes the same lock as the readers, so it may run while pages are being made.
void ClearPlanPriceTemplateCache() {
  const std::lock_guard hold(TemplateCacheLock());
  TemplateCache().clear();
}

QString BrickVal_GeneratePlanPrice(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("planprice"), true);
  const QList<TXMLTag*> boxes =
      obj->FindTag(QStringLiteral("planprices"), true)->FindTags(QStringLiteral("planprice"));

  // 1. The template file.
  QString code;
  const QString file = FindPlanPriceTemplateFile(obj->ReadString(QStringLiteral("template"), QStringLiteral("Basic")), code);
  // There is no substitute template: an unknown style name makes the whole object disappear.
  if (file.isEmpty()) return {};

  QString colour = obj->ReadString(QStringLiteral("color"), GetPlanPriceTemplateColour(file));
  ReplaceFirst(colour, QStringLiteral("#"), QString());
  // Stored values stay inside the class and style attributes they are written to; the colour
  // class also names the template's style rules (the merge step reads it back from the page).
  colour = HtmlEscapeAttr(colour.toLower());
  const QString colourClass = QStringLiteral("pbx-") + colour;
  const int width = ObjectPixelWidth(obj->ReadString(QStringLiteral("width"), QStringLiteral("220px")), 220);
  const QString fontsize = HtmlEscapeAttr(obj->ReadString(QStringLiteral("fontsize"), QStringLiteral("100%")));
  const QString align = HtmlEscapeAttr(obj->ReadString(QStringLiteral("align"), QStringLiteral("center")));
  // Centred is the default and gives the list no class, while the box gets "ta-center". "left"
  // marks only the list, and "right" marks both.
  const QString alignment = align == QLatin1String("center") ? QString() : align;
  // A bracketed part in the colour code switches the default to light text; a stored setting
  // overrides it.
  const bool darkText = obj->ReadBool(QStringLiteral("darktext"), !code.contains(u'('));
  const QString boxStyle = QStringLiteral(" style=\"max-width:") + QString::number(width) + QStringLiteral("px;") +
                           (fontsize == QLatin1String("100%") ? QString()
                                                               : QStringLiteral("font-size:") + fontsize + u';') +
                           u'"';
  const bool editing = site.FGP_Design && !EditorFlags().ThemeEditingActive;

  QString r;
  for (int i = 0; i < boxes.size(); ++i) {
    TXMLTag* box = boxes[i];
    auto value = [&](const char* key) {
      const QString k = QString::fromLatin1(key);
      // A field that is not stored shows the sample text, taken from the first sample whatever the
      // box's position.
      return site.ReadLocString(box, k, GetSamplePlanPriceField(k, 0));
    };
    // 1. and 2. Plan name and price.
    const QString plan = FormatPlanPriceText(value("label"), TZvPlanPriceText::Head);
    const QString price = FormatPlanPriceText(value("value"), TZvPlanPriceText::Price);

    // 3. Features.
    QString items = FormatPlanPriceText(value("details"), TZvPlanPriceText::List);
    // Stored angle brackets are already escaped, so the spans found here are the generated ones,
    // one for each feature line.
    items.replace(QStringLiteral("<span>"), QStringLiteral("<li>")).replace(QStringLiteral("</span>"), QStringLiteral("</li>"));
    QString list = QStringLiteral("<ul") +
                   (alignment.isEmpty() ? QString() : QStringLiteral(" class=\"ta-") + alignment + u'"') + u'>' + items +
                   QStringLiteral("</ul>");
    {
      const qsizetype gt = list.indexOf(u'>');
      const qsizetype end = list.indexOf(QLatin1String("</ul>"), gt + 1);
      // A list made of a single blank line is dropped, so no empty bullet appears.
      if (list.mid(gt + 1, end - gt - 1) == QLatin1String("<li>&nbsp;</li>")) list.clear();
    }

    // 4. Button, with the edit button beside it on editing design pages.
    QString button = value("link");
    {
      const qsizetype gt = button.indexOf(u'>');
      const qsizetype end = gt < 0 ? -1 : button.indexOf(QLatin1String("</a>"), gt + 1);
      // The caption is what stands between the first ">" and "</a>", or the rest of the text if
      // the closing tag is absent. A button without a caption is left out.
      const QString caption = gt < 0 ? QString() : (end < 0 ? button.mid(gt + 1) : button.mid(gt + 1, end - gt - 1));
      if (caption.isEmpty()) button.clear();
    }
    if (editing) {
      const QString command = QStringLiteral("appmsg('edit_pbx:") + BrickRef(site, brickVal) + u',' + QString::number(i) +
                              QStringLiteral("');");
      // The inserted text ends without a quote on purpose: the quote that closed the address now
      // closes the onclick attribute.
      ReplaceFirst(button, QStringLiteral("javascript:;"), QStringLiteral("javascript:;\" onclick=\"") + command);
      // The wrapper is built even when the button is empty, so the box can still be edited.
      button = QStringLiteral("<div style=\"position:relative\">") + button +
               ObjectEditButton(site, brickVal, i, QStringLiteral("edit_pbx"), QStringLiteral("position:absolute;top:0"),
                                ZvTr("Modify") + u' ' + (ZvTr("Plan") + QStringLiteral(" & ") + ZvTr("Price")).toLower()) +
               QStringLiteral("</div>");
    }

    // 5. Footer.
    const QString message = FormatPlanPriceText(value("msg"), TZvPlanPriceText::Message);
    // A blank message removes the footer together with the button it would have held.
    const QString footer = message == QLatin1String("&nbsp;")
                               ? QString()
                               : QStringLiteral("<div class=\"pbx-footer\"><p>") + message + QStringLiteral("</p>") +
                                     button + QStringLiteral("</div>");

    // 6. Classes.
    QString classes = colourClass + u' ' + colourClass + (darkText ? QStringLiteral("-black") : QStringLiteral("-white"));
    // Added to the colour classes, not in place of them, so the rules for a selected box refine
    // the normal ones.
    if (box->ReadBool(QStringLiteral("selected"), false)) classes += u' ' + colourClass + QStringLiteral("-selected");
    if (alignment != QLatin1String("left"))
      classes += QStringLiteral(" ta-") + (alignment.isEmpty() ? QStringLiteral("center") : alignment);

    // 7. The box.
    r += QStringLiteral("<div name=\"") + file + QStringLiteral("\" class=\"") + classes + u'"' + boxStyle +
         QStringLiteral("><div class=\"pbx-head\"><div class=\"pbx-plan\">") + plan +
         QStringLiteral("</div><div class=\"pbx-price\">") + price + QStringLiteral("</div></div>") + list + footer +
         QStringLiteral("</div>");
  }
  if (!site.FGP_Design) Html2PPHtml(site, r);
  return r;
}
