/*
 * Writes one block per stored percentage: a label paragraph, a grey track and, inside it, a
 * coloured bar whose width is the percentage. Font, text colour and corner style are read once and
 * shared by all bars, while value, label and colour belong to each bar. On editing design pages
 * each block is wrapped in an editable container with its own button.
 */
#include "uzvPercentBars.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvObjectOptions.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString BrickVal_GeneratePercentage(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("percentbars"), true);
  TXMLTag* bars = obj->FindTag(QStringLiteral("percentages"), true);
  // Only reported to the caller; the markup below does not set this width itself.
  objW = obj->ReadString(QStringLiteral("width"), QStringLiteral("460px"));
  // Stored values stay inside the style attributes and texts they are written to.
  const QString fontsize = HtmlEscapeAttr(obj->ReadString(QStringLiteral("fontsize"), QStringLiteral("80%")));
  const QString align = HtmlEscapeAttr(obj->ReadString(QStringLiteral("align"), QStringLiteral("left")));
  const QString textColour =
      zvoptions::kPercentBarsDarkText.ReadIn(obj) ? QStringLiteral("#000") : QStringLiteral("#fff");
  const QString radius = zvoptions::kPercentBarsRounded.ReadIn(obj) ? QStringLiteral("border-radius:16px;") : QString();
  // An empty font size drops the declaration here and also hides the percentage text in the bar.
  const QString font = fontsize.isEmpty() ? QString() : QStringLiteral("font-size:") + fontsize + u';';
  const QString colour = HtmlEscapeAttr(obj->ReadString(QStringLiteral("color"), QStringLiteral("#336699")));
  const bool editing = site.FGP_Design && !EditorFlags().ThemeEditingActive;

  QString r;
  // Position of the bar among its siblings, handed to the edit button; it must advance for each
  // bar, or a button would refer to another one.
  int i = 0;
  for (TXMLTag* bar : bars->FindTags(QStringLiteral("percentage"))) {
    const QString p = HtmlEscapeAttr(bar->ReadString(QStringLiteral("value"), QStringLiteral("100"))) + u'%';
    // The container opened here is closed after the bar under the same condition; the two tests
    // must stay alike.
    if (editing)
      r += QStringLiteral("<div class=\"lve-editable\" style=\"position:relative\">") +
           ObjectEditButton(site, brickVal, i, QStringLiteral("edit_pct"), QStringLiteral("position:absolute;top:0;right:0;"),
                            ZvTr("Modify") + u' ' + ZvTr("Key figure").toLower());
    r += QStringLiteral("<p style=\"text-align:") + align + QStringLiteral("\">") +
         HtmlEscapeLines(site.ReadLocString(bar, QStringLiteral("label"), QString()), QStringLiteral("<br>")) +
         QStringLiteral("</p>");
    r += QStringLiteral("<div style=\"background-color:#f1f1f1;box-shadow:1px 1px 1px grey inset;") + radius + font +
         QStringLiteral("margin-bottom:1em;\">");
    // A value of 75 gives both the width and the text "75%". When the text is hidden, a
    // non-breaking space takes its place so that the bar keeps the height of a line.
    r += QStringLiteral("<div style=\"background-color:") +
         HtmlEscapeAttr(bar->ReadString(QStringLiteral("color"), colour)) +
         QStringLiteral(";box-shadow:1px 1px 1px grey inset;text-align:center;padding:0.01em;color:") + textColour +
         u';' + radius + QStringLiteral("width:") + p + QStringLiteral("\">") +
         (fontsize.isEmpty() ? QStringLiteral("&nbsp;") : p) + QStringLiteral("</div></div>");
    if (editing) r += QStringLiteral("</div>");
    ++i;
  }
  return QStringLiteral("<div>") + r + QStringLiteral("</div>");
}
