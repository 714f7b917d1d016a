/*
 * Generates two objects: a tilted note with optional pin, title and author, and a row of key
 * figures drawn as open rings or with icons. Both read their settings from the brick value, fill
 * in defaults and build inline styles from them. They share the width parser and the helper for
 * multi-line text. The key figures take all their measures from the one stored width, so they
 * scale together.
 */
#include "uzvPostItKeyFigures.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvObjectOptions.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// A width "130px" or "130" as pixels; def when it is no whole number.
int PixelWidth(const QString& stored, int def) {
  // "130px", "130PX" and "130" all give 130; "50%" and "12.5px" are no whole numbers and give def.
  QString w = stored.toLower().trimmed();
  const qsizetype px = w.indexOf(QLatin1String("px"));
  if (px >= 0) w.remove(px, 2);
  bool ok = false;
  const int n = w.toInt(&ok);
  return ok ? n : def;
}

QString Lines(const QString& text) { return HtmlEscapeLines(text, QStringLiteral("<br>")); }

} // namespace

QString BrickVal_GeneratePostIt(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* note = brickVal->FindTag(QStringLiteral("postit"), true);

  // 1, 2. The note's style.
  const int w = PixelWidth(note->ReadString(QStringLiteral("width"), QStringLiteral("300px")), 300);
  // A maximum rather than a fixed width lets the note shrink in a narrower column.
  QString style = QStringLiteral("max-width:") + QString::number(w) + QStringLiteral("px;");
  // Stored values stay inside the style and class attributes they are written to.
  const QString background = HtmlEscapeAttr(note->ReadString(QStringLiteral("bkgcolor"), QStringLiteral("#ffffa5")));
  // A value equal to the default leaves no inline declaration, so the page's style sheet decides;
  // the same holds for the font size below.
  if (background != QLatin1String("#ffffa5")) style += QStringLiteral("background:") + background + u';';
  const QString fontsize = HtmlEscapeAttr(note->ReadString(QStringLiteral("fontsize"), QStringLiteral("100%")));
  if (fontsize != QLatin1String("100%")) style += QStringLiteral("font-size:") + fontsize + u';';
  QString angle = HtmlEscapeAttr(note->ReadString(QStringLiteral("rotate"), QStringLiteral("-3")));
  // Without the sign "+5" and "5" give the same text, and "+0" is recognised as no rotation by the
  // next test.
  const qsizetype plus = angle.indexOf(u'+');
  if (plus >= 0) angle.remove(plus, 1);
  if (angle != QLatin1String("0")) style += QStringLiteral("transform:rotate(") + angle + QStringLiteral("deg);");
  style += QStringLiteral("color:") +
           (zvoptions::kPostItDarkText.ReadIn(note) ? QStringLiteral("#000") : QStringLiteral("#fff")) + u';';

  // 3. The pin.
  QString pin;
  if (zvoptions::kPostItPin.ReadIn(note)) {
    const QString colour = HtmlEscapeAttr(note->ReadString(QStringLiteral("pin.color"), QStringLiteral("#a9a9a9")));
    // The colour ends up in a class name, not in a style: "#ff0000" gives "pinff0000". A colour
    // without "#" is taken whole, because the failed search returns -1 and the cut then starts at
    // 0.
    const QString suffix = colour == QLatin1String("#a9a9a9") ? QStringLiteral(" pindefault")
                                                                : QStringLiteral(" pin") + colour.mid(colour.indexOf(u'#') + 1);
    pin = QStringLiteral("<i class=\"zv-pin") + suffix + QStringLiteral("\"></i>");
  }

  // 4, 5.
  const QString title = Lines(site.ReadLocString(note, QStringLiteral("title"), QString()));
  const QString text = Lines(site.ReadLocString(note, QStringLiteral("text"), QString()));
  const QString author = Lines(site.ReadLocString(note, QStringLiteral("author"), QString()));
  // An empty title or author drops its surrounding markup too, so no blank line or empty box
  // remains.
  return QStringLiteral("<div class=\"zv-postit\">") + pin + QStringLiteral("<div class=\"zv-note\" style=\"") + style +
         QStringLiteral("\">") + (title.isEmpty() ? QString() : QStringLiteral("<b>") + title + QStringLiteral("</b><br>")) +
         text + (author.isEmpty() ? QString() : QStringLiteral("<div class=\"zv-author\">") + author + QStringLiteral("</div>")) +
         QStringLiteral("</div></div>");
}

// Reads the settings common to all figures first, then writes one inline block per figure, so that
// the figures flow next to each other and wrap with the line.
QString BrickVal_GenerateKeyFigure(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* bar = brickVal->FindTag(QStringLiteral("keyfigurebars"), true);
  TXMLTag* figures = bar->FindTag(QStringLiteral("keyfigures"), true);

  // 1. Sizes.
  const int W = PixelWidth(bar->ReadString(QStringLiteral("width"), QStringLiteral("130px")), 160);
  // All measures follow from W by integer division. For 130 the ring has a margin of 26, a border
  // of 13 and a radius of 120, and the number a font size of 32.
  const QString n = QString::number(W);
  const QString design = bar->ReadString(QStringLiteral("design"), QStringLiteral("horseshoe"));
  // Stored values stay inside the attributes and texts they are written to.
  const QString fontsize = HtmlEscapeAttr(bar->ReadString(QStringLiteral("fontsize"), QStringLiteral("80%")));
  const bool uppercase = zvoptions::kKeyFigureBarsUppercase.ReadIn(bar);
  // "transparent" also serves as the mark for "no background set" when the icon design picks the
  // label's colour.
  QString background = HtmlEscapeAttr(bar->ReadString(QStringLiteral("bkgcolor")));
  if (background.isEmpty()) background = QStringLiteral("transparent");
  // Kept as text and compared with "0", which means that the value is not counted up.
  const QString duration = HtmlEscapeAttr(bar->ReadString(QStringLiteral("duration"), QStringLiteral("0")));
  // Left unescaped because it is only the default for each figure's own colour; whichever of the
  // two applies is escaped there, once.
  const QString barColour = bar->ReadString(QStringLiteral("color"), QStringLiteral("#99ccff"));
  const QString upper = uppercase ? QStringLiteral("text-transform:uppercase;") : QString();

  // 3, 4. Editing markup.
  const QString editable =
      site.FGP_Design && ContentEditingActive() ? QStringLiteral("class=\"lve-editable\" ") : QString();
  // The button and the editable class hang on different conditions, so a figure can have one
  // without the other.
  const bool button = site.FGP_Design && !EditorFlags().ThemeEditingActive;
  const QString title = ZvTr("Modify") + u' ' + ZvTr("Key figure").toLower();

  QString r;
  // Passed to the edit button to tell which figure it belongs to, so it has to advance once per
  // figure in either design.
  int index = 0;
  for (TXMLTag* figure : figures->FindTags(QStringLiteral("keyfigure"))) {
    // 2. The figure's values.
    const QString colour = HtmlEscapeAttr(figure->ReadString(QStringLiteral("color"), barColour));
    const QString label = Lines(site.ReadLocString(figure, QStringLiteral("label"), QString()));
    // The value is the same for all languages, while the label is read per language.
    const QString value = Lines(figure->ReadString(QStringLiteral("value"), QStringLiteral("1")));
    const QString unit = HtmlEscapeAttr(figure->ReadString(QStringLiteral("unit")));
    const QString edit =
        button ? ObjectEditButton(site, brickVal, index, QStringLiteral("edit_kfg"),
                                  QStringLiteral("position:absolute;right:-10px;top:-10px"), title, true)
               : QString();

    // Any design other than "icon" is drawn as a horseshoe: a round box whose bottom border takes
    // the background colour, which opens the ring below. The border-box sizing keeps the border
    // inside the stored width. The box is positioned so that number, label and button can be
    // placed relative to it.
    if (design != QLatin1String("icon")) {
      // 5. Horseshoe.
      r += QStringLiteral("<div ") + editable + QStringLiteral("style=\"position:relative;display:inline-block;width:") + n +
           QStringLiteral("px;height:") + n + QStringLiteral("px;margin:") + QString::number(W / 5) +
           QStringLiteral("px;border:") + QString::number(W / 10) + QStringLiteral("px solid ") + colour +
           QStringLiteral(";border-radius:") + QString::number(W - 10) +
           QStringLiteral("px;text-align:center;box-shadow:inset 0 1px 0 rgba(255,255,255,.8), inset 0 3px 5px "
                          "rgba(0,0,0,.25);box-sizing:border-box;border-bottom-color:") +
           background + QStringLiteral(";\">");
      r += QStringLiteral("<p ");
      // The unit is not written as text in this design, only as data-unit, so a figure with a unit
      // needs the counter class even when its duration is 0.
      if (duration != QLatin1String("0") || !unit.isEmpty())
        r += QStringLiteral("class=\"kfcounter\" ") +
             (duration != QLatin1String("0") ? QStringLiteral("data-duration=\"") + duration + QStringLiteral("\" ")
                                              : QString()) +
             QStringLiteral("data-unit=\"") + unit + QStringLiteral("\" ");
      // Centres the number in the ring. For 130 the space inside the border is 104 high; a margin
      // of 13 and a line height of 130 - 2 * 26 = 78 put the middle of the line at 13 + 39 = 52,
      // half of it.
      r += QStringLiteral("style=\"position:absolute;top:0;width:100%;margin:") + QString::number(W / 10) +
           QStringLiteral("px 0;font-size:") + QString::number(W / 4) + QStringLiteral("px;line-height:") +
           QString::number(W - 2 * (W / 5)) + QStringLiteral("px;font-weight:bold;\">") + value + QStringLiteral("</p>");
      // The negative bottom offset moves the label down across the open part of the ring.
      r += QStringLiteral("<span style=\"position:absolute;left:0;bottom:-20px;width:100%;font-size:") + fontsize +
           u';' + upper + QStringLiteral("opacity:.75;font-weight:bold;\">") + label + QStringLiteral("</span>") +
           edit + QStringLiteral("</div>");
    } else {
      // 6. Icon.
      const QString icon = figure->ReadString(QStringLiteral("icon"));
      // A text starting with "fa fa-" is used as Font Awesome classes, any other text as a
      // picture. With no icon this stays empty.
      QString iconHtml;
      if (icon.startsWith(QLatin1String("fa fa-"))) {
        iconHtml = QStringLiteral("<p style=\"line-height:1em;color:") + colour + QStringLiteral(";font-size:") +
                   QString::number(W / 4) + QStringLiteral("px;\"><i class=\"") + HtmlEscapeAttr(icon) +
                   QStringLiteral("\"></i></p>");
      } else if (!icon.isEmpty()) {
        QString script;
        iconHtml = PictureMedia().ImgHtml(site, icon, script, 0, 0, false, false, false);
      }
      // The figure's colour normally marks the icon; when there is no icon markup the number takes
      // it instead. The unit is plain text in its own span here, outside the counter element, so
      // counting does not touch it.
      r += QStringLiteral("<div ") + editable + QStringLiteral("style=\"display:inline-block;width:") + n +
           QStringLiteral("px;margin:") + QString::number(W / 6) + QStringLiteral("px;text-align:center;\">") + iconHtml +
           QStringLiteral("<p style=\"margin:0;") +
           (iconHtml.isEmpty() ? QStringLiteral("color:") + colour + u';' : QString()) + QStringLiteral("\"><span ") +
           (duration != QLatin1String("0") ? QStringLiteral("class=\"kfcounter\" data-duration=\"") + duration +
                                                 QStringLiteral("\" ")
                                           : QString()) +
           QStringLiteral("style=\"line-height:1em;font-size:") + QString::number(W / 4) +
           QStringLiteral("px;font-weight:bold;\">") + value + QStringLiteral("</span><span>") + unit +
           QStringLiteral("</span></p>");
      // The label is read as text: in the page's text colour (the figure's colour, often a light
      // one, marks the icon), or in the bar's background colour when one is set.
      r += QStringLiteral("<span style=\"font-size:") + fontsize + u';' + upper +
           (background != QLatin1String("transparent") ? QStringLiteral("color:") + background + u';' : QString()) +
           QStringLiteral("font-weight:bold;\">") + label + QStringLiteral("</span>") + edit + QStringLiteral("</div>");
    }
    ++index;
  }
  // No figures give an empty text, as there is no element around the row.
  return r;
}
