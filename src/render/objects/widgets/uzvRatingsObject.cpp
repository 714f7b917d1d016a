/*
 * Renders a paragraph's ratings as a plain list or as a carousel. The stored options are read and
 * escaped first, then the layout values are derived, and then each rating's picture, name, text
 * and stars are joined into a list block or a slide. The carousel also needs start-up script,
 * which is appended to the site's document-ready text and finds its elements through the same page
 * id as the markup, so markup and script must be changed together.
 */
#include "uzvRatingsObject.h"

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvObjectOptions.h"
#include "uzvObjectText.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Replaces the first occurrence of from in text.
void ReplaceOnce(QString& text, const QString& from, const QString& to) {
  // Without a match the text stays as it is and nothing reports it, so a search string that no
  // longer fits the markup has no effect.
  const qsizetype pos = text.indexOf(from);
  if (pos >= 0) text.replace(pos, from.size(), to);
}

// The stars of a score: full stars, a half star for a value ending in ".5", empty stars up to
// the maximum (0: as many as the score needs).
QString Stars(const QString& value, int maxRate, const QString& size) {
  // Only leading ASCII digits count: "4.5" gives 4, an empty value 0. The check against 1000 ends
  // the loop long before v could overflow; it is at most 10009.
  int v = 0;
  for (QChar c : value) {
    if (!c.isDigit() || c.unicode() > 127) break;
    v = v * 10 + c.digitValue();
    if (v > 1000) break;
  }
  const bool half = value.endsWith(QLatin1String(".5"));
  // With a maximum of 5, "3.5" gives three full stars, a half one and one empty one, and "7" is
  // cut to five full ones. With maximum 0, "4.5" makes m 5, so no empty star follows.
  int m = maxRate;
  if (m == 0) m = v + (half ? 1 : 0);
  QString r;
  for (int k = 0; k < std::min(v, m); ++k) r += QStringLiteral("<i class=\"fa fa-star") + size + QStringLiteral("\"></i>");
  if (v < m && half) {
    r += QStringLiteral("<i class=\"fa fa-star-half-full") + size + QStringLiteral("\"></i>");
    ++v;
  }
  for (int k = v; k < m; ++k) r += QStringLiteral("<i class=\"fa fa-star-o") + size + QStringLiteral("\"></i>");
  return r;
}

} // namespace

QString BrickVal_GenerateRatings(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("ratings"), true);
  // The rating tags sit in a second ratings tag inside the object's own one; the options are read
  // from the outer tag.
  const QList<TXMLTag*> ratings = obj->FindTag(QStringLiteral("ratings"), true)->FindTags(QStringLiteral("rating"));

  // Stored values stay inside the attributes they are written to (styles and classes).
  QString width = obj->ReadString(QStringLiteral("width"), QStringLiteral("100%"));
  // The empty case comes first because back() needs at least one character. A bare number is taken
  // as pixels: "300" becomes "300px", while "50%" stays.
  if (width.isEmpty()) width = QStringLiteral("100%");
  else if (width.back().isDigit()) width += QStringLiteral("px");
  width = HtmlEscapeAttr(width);
  const QString fontsize = HtmlEscapeAttr(obj->ReadString(QStringLiteral("fontsize"), QStringLiteral("100%")));
  const QString align = HtmlEscapeAttr(obj->ReadString(QStringLiteral("align"), QStringLiteral("left")));
  const QString color1 = HtmlEscapeAttr(obj->ReadString(QStringLiteral("color1"), QStringLiteral("#ff9800")));
  const QString color2 = HtmlEscapeAttr(obj->ReadString(QStringLiteral("color2")));
  // style places the text: 0 before the stars, 1 after them. quote picks the marks: 0 none, 1
  // guillemets, 2 curly quotes, 3 straight quotes.
  const int style = obj->ReadInteger(QStringLiteral("style"), 0);
  const int quote = obj->ReadInteger(QStringLiteral("quote"), 1);
  const QString frame = HtmlEscapeAttr(obj->ReadString(QStringLiteral("img.frame")));
  const bool slider = obj->ReadString(QStringLiteral("display"), QStringLiteral("list")) == QLatin1String("slide");
  const bool indicators = zvoptions::kRatingsIndicators.ReadIn(obj);
  const QString size = HtmlEscapeAttr(obj->ReadString(QStringLiteral("size"), QStringLiteral("fa-lg")));
  const int maxRate = obj->ReadInteger(QStringLiteral("maxrate"), 5);

  // Derived values.
  const bool sideBySide = slider && align != QLatin1String("center");
  // In the list the picture width depends on the alignment alone; a carousel replaces it with its
  // own img.width, so "120px" gives 120.
  int pictureWidth = align == QLatin1String("center") ? 160 : 75;
  if (slider) {
    // A width that is no whole number of pixels takes the default.
    QString w = obj->ReadString(QStringLiteral("img.width"), QStringLiteral("300px"));
    const qsizetype px = w.indexOf(QLatin1String("px"));
    if (px >= 0) w.remove(px, 2);
    bool ok = false;
    pictureWidth = w.toInt(&ok);
    if (!ok) pictureWidth = 300;
  }
  // Beside a picture of 120 pixels or more the text stands in the column next to it; with a
  // smaller one it goes below the row.
  const bool large = sideBySide && pictureWidth >= 120;
  const QString starSize = size.isEmpty() ? QString() : u' ' + size;
  // The digit before a closing x enlarges the name along with the stars: "fa-2x" gives
  // font-size:120%, "fa-lg" gives no font size.
  const QString nameFont = size.endsWith(u'x') && size.size() >= 2
                               ? QStringLiteral("font-size:1") + size.at(size.size() - 2) + QStringLiteral("0%")
                               : QString();
  const QString separator =
      !slider && quote != 0 && ratings.size() != 1
          ? QStringLiteral("<hr style=\"margin:8px 0 0 0;") +
                (color2.isEmpty() ? QString()
                                  : QStringLiteral("opacity:.3;border-top:0;border-bottom: 1px solid ") + color2 + u';') +
                QStringLiteral("\">")
          : QString();
  const bool editing = site.FGP_Design && !EditorFlags().ThemeEditingActive;
  const QString sid = PageUid(topic.BrickVal_GetUId(brickVal));
  const bool frameStyle = !frame.isEmpty() && frame != QLatin1String("rounded");

  QString r;
  if (slider) {
    r = QStringLiteral("<div id=\"") + sid + QStringLiteral("-carousel\" class=\"carousel slide\" style=\"max-width:100%;width:") +
        width + u';' + (indicators ? QStringLiteral("margin-top:8px;") : QString()) + QStringLiteral("\">");
    if (indicators) {
      // Shifts the dots left by half their width at 12px each, so 18px for three ratings. The
      // extra first dot is not counted, as it is removed before the dots are shown.
      r += QStringLiteral("<ol class=\"carousel-indicators\" style=\"left:calc( 50% - 12px * ") +
           QString::number(ratings.size()) + QStringLiteral(" / 2 );top:-10px;display:none\">");
      for (int i = 0; i < ratings.size(); ++i) {
        const QString entry = QStringLiteral("data-target=\"#") + sid + QStringLiteral("-carousel\" data-slide-to=\"") +
                              QString::number(i) + QStringLiteral("\" class=\"active small\"><!----></li>");
        // The first slide is output twice, so it gets two dots; the one with the -idctr id goes
        // together with the faded slide.
        if (i == 0) r += QStringLiteral("<li id=\"") + sid + QStringLiteral("-idctr\" ") + entry;
        r += QStringLiteral("<li ") + entry;
      }
      r += QStringLiteral("</ol>");
    }
    r += QStringLiteral("<div class=\"carousel-inner\">");
    // The speed is stored in seconds and the zeros after it make milliseconds: 3 becomes 3000.
    // This has to stand ahead of the "next" call appended in the loop, so that the carousel starts
    // with its interval.
    site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + sid + QStringLiteral("-carousel\").carousel({interval:") +
                           QString::number(obj->ReadInteger(QStringLiteral("slider.speed"), 3)) +
                           QStringLiteral("000});");
  }

  for (int i = 0; i < ratings.size(); ++i) {
    TXMLTag* rating = ratings[i];
    // 1. Picture.
    QString picture;
    const QString muid = rating->ReadString(QStringLiteral("img.muid"));
    if (!muid.isEmpty()) {
      QString script;
      picture = PictureMedia().ImgHtml(site, muid, script, pictureWidth, 0, false, false, false);
      if (frameStyle) {
        ReplaceOnce(picture, QStringLiteral("<img "),
                    QStringLiteral("<img class=\"frm-") + frame + QStringLiteral("\" "));
      } else if (frame == QLatin1String("rounded")) {
        const qsizetype st = picture.indexOf(QLatin1String(" style=\""));
        // The 8 is the length of the searched text, so the rules land just inside the quotes.
        // Browsers ignore a second style attribute on a tag, so a new one is added only when there
        // is none.
        if (st >= 0) picture.insert(st + 8, QStringLiteral("border-radius:50%;overflow:hidden;"));
        else
          ReplaceOnce(picture, QStringLiteral("<img "),
                      QStringLiteral("<img style=\"border-radius:50%;overflow:hidden;\" "));
      }
      picture = QStringLiteral("<div class=\"imgcarousel-") + align +
                (frameStyle ? QStringLiteral(" imgc-") + align + QStringLiteral("5px") : QString()) + QStringLiteral("\">") +
                picture + QStringLiteral("</div>");
    }

    // 2. Name, text and quotation marks.
    const QString rawName =
        EscapeObjectText(site.ReadLocString(rating, QStringLiteral("name"), QString())).replace(u' ', QStringLiteral("&nbsp;"));
    const QString rawText = EscapeObjectText(site.ReadLocString(rating, QStringLiteral("text"), QString()));
    // The raw strings are kept because the spans and marks make name and text non-empty even when
    // nothing is stored; the later tests for emptiness need the raw ones.
    QString name = rawName, text = rawText, paraStyle;
    const QString c2 = color2.isEmpty() ? QString() : QStringLiteral(";color:") + color2;
    auto colourText = [&] {
      if (!color2.isEmpty()) text = QStringLiteral("<span style=\"color:") + color2 + QStringLiteral("\">") + text + QStringLiteral("</span>");
    };
    if (quote == 0) {
      colourText();
    } else if (quote == 1 || quote == 2) {
      // Here color2 goes to the marks and the name, not to the text. In the list the closing mark
      // is placed absolutely at the bottom of the paragraph, which needs the position:relative in
      // paraStyle.
      const QString em = quote == 1 ? QStringLiteral("1.4em") : QStringLiteral("1.3em");
      const QString open = quote == 1 ? QStringLiteral("\u00ab") : QStringLiteral("\u201c");
      const QString close = quote == 1 ? QStringLiteral("\u00bb") : QStringLiteral("\u201d");
      paraStyle = QStringLiteral("line-height:") + em + QStringLiteral(";position:relative;");
      text = QStringLiteral("<span style=\"font-size:") + em + c2 + QStringLiteral("\">") + open + QStringLiteral("</span>") +
             text + QStringLiteral("<span style=\"") + (slider ? QString() : QStringLiteral("position:absolute;bottom:.1em;")) +
             QStringLiteral("font-size:") + em + c2 + QStringLiteral("\">") + close + QStringLiteral("</span>");
      name = QStringLiteral("<span style=\"") + (color2.isEmpty() ? QString() : QStringLiteral("color:") + color2 + u';') +
             nameFont + QStringLiteral("\">") + name + QStringLiteral("</span>");
    } else if (quote == 3) {
      colourText();
      // Added after the colouring, so these marks stay outside the coloured span.
      text = u'"' + text + u'"';
      if (!nameFont.isEmpty())
        name = QStringLiteral("<span style=\"font-style:italic;") + nameFont + QStringLiteral("\">") + name + QStringLiteral("</span>");
    }

    // 3. Stars.
    const QString stars = Stars(rating->ReadString(QStringLiteral("value"), QStringLiteral("5")), maxRate, starSize);

    // 4. Text paragraph.
    QString textPara;
    // No stored text means no paragraph, so no lone quotation marks appear.
    if (!rawText.isEmpty()) {
      QString pStyle = paraStyle;
      // paraStyle is empty or ends in a semicolon, so the font size can follow it directly.
      if (fontsize != QLatin1String("100%")) pStyle += QStringLiteral("font-size:") + fontsize;
      textPara = QStringLiteral("<p") + (pStyle.isEmpty() ? QString() : QStringLiteral(" style=\"") + pStyle + u'"') + u'>' +
                 text + QStringLiteral("</p>");
    }

    QString item;
    // When editing, the inserted piece closes the style attribute and opens a class attribute,
    // which the next quote closes. Its position:relative is also what the absolutely placed edit
    // button is positioned against.
    if (!slider) {
      // 5. List item.
      item = QStringLiteral("<div style=\"width:") + width + QStringLiteral(";margin:0 1em 1em 0;") +
             (align != QLatin1String("center") ? QStringLiteral("text-align:") + align + u';' : QString()) +
             QStringLiteral("overflow:hidden;") + (editing ? QStringLiteral("position:relative;\" class=\"lve-editable") : QString()) +
             QStringLiteral("\">") + picture + (style == 0 ? textPara : QString()) + QStringLiteral("<span style=\"color:") +
             color1 + QStringLiteral("\">") + stars + QStringLiteral("</span>") +
             (rawName.isEmpty() ? QString() : u' ' + name) + (style == 1 ? textPara : QString());
      if (editing)
        item += ObjectEditButton(site, brickVal, i, QStringLiteral("edit_rating"),
                                 QStringLiteral("color:black;z-index:2;position:absolute;right:calc(50% - 10px);top:0;"),
                                 ZvTr("Modify") + u' ' + ZvTr("Rating").toLower(), true);
      item += separator + QStringLiteral("</div>");
      r += item;
      continue;
    }

    // 6. Slide item.
    const QString starsAndName = QStringLiteral("<span style=\"color:") + color1 + QStringLiteral(";line-height:1.2") +
                                 (sideBySide ? QStringLiteral(";margin-bottom:8px") : QString()) + QStringLiteral("\">") +
                                 stars + QStringLiteral("</span><span") +
                                 (style == 1 ? QStringLiteral(" style=\"margin-bottom:0.8em\"") : QString()) + u'>' + name +
                                 QStringLiteral("</span>");
    // The first slide starts active and faded. The copy made below searches for exactly this class
    // and opacity text, so both places must be changed together.
    item = QStringLiteral("<div id=\"") + sid + QStringLiteral("-initcitem\" ") +
           (i == 0 ? QStringLiteral("class=\"active item\" style=\"opacity:0.3;\"") : QStringLiteral("class=\"item\" ")) +
           QStringLiteral("><div style=\"justify-content:center;display:flex;flex-wrap:wrap;align-items:center;"
                          "flex-direction:column;text-align:center\">");
    if (!sideBySide) {
      item += picture + (style == 0 ? textPara + starsAndName : starsAndName + textPara);
    } else {
      // The column holds stars and name, and the text too when the picture is large; style 1 puts
      // the stars above it, style 0 below.
      const QString column =
          QStringLiteral("<div style=\"display:flex;flex-direction:column;justify-content:center;text-align:center;"
                         "max-width:70%\">") +
          (style == 1 ? starsAndName : QString()) + (large ? textPara : QString()) +
          (style == 0 ? starsAndName : QString()) + QStringLiteral("</div>");
      item += QStringLiteral("<div style=\"display:flex;flex-direction:row\">") +
              (align == QLatin1String("right") ? column + picture : picture + column) + QStringLiteral("</div>") +
              (large ? QString() : textPara);
    }
    item += QStringLiteral("</div></div>");
    r += item;

    // 7. The first slide twice: a faded copy keeps the height while the page loads.
    if (i == 0) {
      // The copy becomes an ordinary slide, neither active nor faded. The first match of each
      // search lies in the slide's own opening tag, ahead of the stored text, so that text is not
      // touched.
      QString copy = item;
      ReplaceOnce(copy, QStringLiteral("class=\"active item\""), QStringLiteral("class=\"item\""));
      ReplaceOnce(copy, editing ? QStringLiteral("opacity:0.3;") : QStringLiteral("style=\"opacity:0.3;\""), QString());
      ReplaceOnce(copy, QStringLiteral(" id=\"") + sid + QStringLiteral("-initcitem\""), QString());
      r += copy;
      // Moves from the faded slide to its copy, and after 700 ms removes the faded one and its dot
      // and shows the rest. Three ratings thus start as four slides and end as three.
      site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + sid + QStringLiteral("-carousel\").carousel(\"next\");setTimeout(()=>{$(\"#") +
                             sid + QStringLiteral("-initcitem\").remove();") +
                             (indicators ? QStringLiteral("$(\"#") + sid + QStringLiteral("-idctr\").remove();$(\"#") + sid +
                                               QStringLiteral("-carousel\").find(\".carousel-indicators\").show();")
                                         : QString()) +
                             QStringLiteral("},700);");
    }
  }
  if (slider) {
    r += QStringLiteral("</div></div>");
    objW = width + QStringLiteral(";margin-bottom:0");
  }
  // The conversion works in place on the finished markup and is left out on design pages. The
  // start-up script does not pass through it.
  if (!site.FGP_Design) Html2PPHtml(site, r);
  return r;
}
