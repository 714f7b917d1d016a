/*
 * Turns the cards stored under a paragraph's "vcard" tag into HTML and, in marquee mode, wraps
 * them in a list that the style sheet scrolls. BrickVal_GenerateVCard reads the common settings,
 * builds the cards in a loop and then completes a TStrip, from which StripCss and StripScript make
 * the text appended to the site's style and script buffers. Markup, rules and script meet through
 * class names that share the suffix made from the paragraph's uid. Design pages keep the strip's
 * CSS variables and set them by script, while other pages get the values written straight into the
 * rules.
 */
#include "uzvCardObject.h"

#include <QtCore/QFileInfo>

#include "sDVCSS.h"
#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvInternalRefs.h"
#include "uzvObjectOptions.h"
#include "uzvObjectText.h"
#include "uzvParagraphBackground.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Replaces, after the first occurrence of marker, the value up to the next ";".
void SetMarkerValue(QString& css, const QString& marker, const QString& value) {
  // The marker includes its colon, so "--marquee-xx-elements:" does not hit the longer
  // "--marquee-xx-elements-displayed:". The text stays as it is when the marker or a ";" after it
  // is absent.
  const qsizetype pos = css.indexOf(marker);
  if (pos < 0) return;
  const qsizetype start = pos + marker.size();
  const qsizetype end = css.indexOf(u';', start);
  if (end < 0) return;
  css.replace(start, end - start, value);
}

// The strip's settings, as the style and the script need them.
struct TStrip {
  QString Suffix;       // "-" + uid
  QString Uid;
  QString Width, Height;
  int Count = 0;        // n
  int Displayed = 0;    // D
  // A calc() expression that refers to the displayed-count variable, not a plain length.
  QString ElementWidth;
  QString BkgColor;
  QString Duration;     // T, "…s"
};

// The strip's style: "css/marquee.css" of the scripts folder filled in for the strip.
QString StripCss(bool design, const TStrip& s) {
  const QString file = ScriptsDir() + QStringLiteral("css/marquee.css");
  // Without the file the strip's markup and script are still written, just with no rules added.
  if (!QFileInfo::exists(file)) return {};
  QString css = LoadTextFile(file, TDVEncoding::UTF8);
  // With the line breaks gone, a ":root" whose brace stood on the next line also matches the
  // ":root{" searched for below.
  css.remove(u'\r').remove(u'\n');
  const QString count = QString::number(s.Count);
  // Design pages change the declarations and keep the var() references, so that the script can
  // still set the properties. Other pages replace the references themselves. The displayed count
  // is not among those, because ElementWidth goes on referring to it.
  if (design) {
    SetMarkerValue(css, QStringLiteral("--marquee-xx-width:"), s.Width);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-height:"), s.Height);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-elements:"), count);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-element-width:"), s.ElementWidth);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-animation-bkgcolor:"), s.BkgColor);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-animation-duration:"), s.Duration);
    SetMarkerValue(css, QStringLiteral("--marquee-xx-elements-displayed:"), QString::number(s.Displayed));
  } else {
    css.replace(QStringLiteral("var(--marquee-xx-width)"), s.Width);
    css.replace(QStringLiteral("var(--marquee-xx-height)"), s.Height);
    css.replace(QStringLiteral("var(--marquee-xx-elements)"), count);
    css.replace(QStringLiteral("var(--marquee-xx-element-width)"), s.ElementWidth);
    css.replace(QStringLiteral("var(--marquee-xx-animation-bkgcolor)"), s.BkgColor);
    css.replace(QStringLiteral("var(--marquee-xx-animation-duration)"), s.Duration);
  }
  // Comes after the values are filled in, since the names searched for above still contain
  // "marquee-xx". The suffix brings its own hyphen: with uid 12, "marquee-xx-item" becomes
  // "marquee-12-item".
  css.replace(QStringLiteral("marquee-xx"), QStringLiteral("marquee") + s.Suffix);
  // The other variables have been replaced by their values, so the body of ":root" is cut down to
  // the one still referenced, the displayed count.
  if (!design) {
    static const QString kRoot = QStringLiteral(":root{");
    const qsizetype root = css.indexOf(kRoot);
    if (root >= 0) {
      const qsizetype start = root + kRoot.size();
      const qsizetype end = css.indexOf(u'}', start);
      if (end >= 0)
        css.replace(start, end - start,
                    QStringLiteral("--marquee") + s.Suffix + QStringLiteral("-elements-displayed:") +
                        QString::number(s.Displayed) + u';');
    }
  }
  return css;
}

// The strip's start-up: sets the strip's properties (design pages) and repeats the first D
// cards at the end so that the animation wraps.
QString StripScript(bool design, const TStrip& s) {
  // Copies go to the end of the list, so indexes 0 to D-1 keep pointing at the original cards
  // while the loop runs. D is never above the number of cards, and for zero or less the loop does
  // nothing.
  const QString loop = QStringLiteral("for(let i=0; i<") + QString::number(s.Displayed) + QStringLiteral("; i++)");
  if (!design) {
    const QString var = QStringLiteral("marquee_") + s.Uid;
    return QStringLiteral("const ") + var + QStringLiteral(" = document.querySelector(\"ul.marquee-") + s.Uid +
           QStringLiteral("-content\");") + loop + var + QStringLiteral(".appendChild(") + var +
           QStringLiteral(".children[i].cloneNode(true));");
  }
  // The script uses "var" here, which may be declared again without an error; the name "root" is
  // the same in each strip's script.
  const QString var = QStringLiteral("marquee_") + QString::number(ZvRandom().bounded(120000));
  // An unfinished call: each use below adds the rest of the property name, the value and the
  // closing bracket.
  const QString prop = QStringLiteral("root.style.setProperty(\"--marquee") + s.Suffix;
  auto js = [](const QString& value) {
    // These values come from stored settings and land inside double-quoted script strings. The
    // duration and the count are built from numbers and go in directly.
    return EscapeJSString(value, QString());
  };
  return QStringLiteral("var root = document.documentElement;") + QStringLiteral("var ") + var +
         QStringLiteral(" = document.querySelector(\"ul.marquee") + s.Suffix + QStringLiteral("-content\");") + prop +
         QStringLiteral("-width\", \"") + js(s.Width) + QStringLiteral("\");") + prop +
         QStringLiteral("-height\", \"") + js(s.Height) + QStringLiteral("\");") + prop +
         QStringLiteral("-elements\", ") + QString::number(s.Count) + QStringLiteral(");") + prop +
         QStringLiteral("-element-width\", \"") + js(s.ElementWidth) + QStringLiteral("\");") + prop +
         QStringLiteral("-animation-bkgcolor\", \"") + js(s.BkgColor) + QStringLiteral("\");") + prop +
         QStringLiteral("-animation-duration\", \"") + s.Duration + QStringLiteral("\");") + loop + var +
         QStringLiteral(".appendChild(") + var + QStringLiteral(".children[i].cloneNode(true));");
}

} // namespace

// Settings shared by all cards are read before the loop. The strip's suffix must be known by then
// too, because each list item carries it, while the remaining strip values follow after the loop.
// A null paragraph gives an empty text.
QString BrickVal_GenerateVCard(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("vcard"), true);
  const QList<TXMLTag*> cards = obj->FindTag(QStringLiteral("vcards"), true)->FindTags(QStringLiteral("vcard"));

  // Serves both as the card's width in the style and as the width asked for when the picture is
  // fetched.
  const int cardWidth = ObjectPixelWidth(zvoptions::kCardWidth.ReadIn(obj), 220);
  // Stored values stay inside the attributes, style rules and scripts they are written to.
  const QString fontsize = HtmlEscapeAttr(zvoptions::kCardFontSize.ReadIn(obj));
  // Needs no escaping because it is only compared with known names and not written out; an unknown
  // shape is drawn like "square".
  const QString shape = obj->ReadString(QStringLiteral("style"), QStringLiteral("square"));
  const bool shadow = zvoptions::kCardShadow.ReadIn(obj);
  // Carries its own ";" and so can be followed directly by the next declaration.
  const QString align = HtmlEscapeAttr(obj->ReadString(QStringLiteral("align"), QStringLiteral("center"))) + u';';
  const QString colour =
      QStringLiteral("color:") +
      (zvoptions::kCardDarkText.ReadIn(obj) ? QStringLiteral("#000000") : QStringLiteral("#ffffff")) + u';';
  const QString bkgColor = HtmlEscapeAttr(obj->ReadString(QStringLiteral("bkgcolor"), QStringLiteral("#ffffff")));
  // An empty colour leaves the declaration out altogether, so nothing is painted behind the card.
  const QString background = bkgColor.isEmpty() ? QString() : QStringLiteral("background:") + bkgColor + u';';
  const bool overlay = obj->ReadBool(QStringLiteral("hovertxt"), false);
  const QString hoverFx = HtmlEscapeAttr(obj->ReadString(QStringLiteral("hoverfx")));
  const QString shadowDecl =
      shadow ? QStringLiteral("box-shadow:0 4px 10px 0 rgba(0,0,0,.2),0 4px 20px 0 rgba(0,0,0,.19);") : QString();
  // The length of the size stands in for its magnitude: "120%" gives a bold name and text at 100%,
  // "90%" a bold name and text at 80%. Exactly "100%" gives a name that is not bold, with text at
  // 100%.
  const bool fourChars = fontsize.size() == 4;
  const QString titleStyle =
      QStringLiteral("font-size:") + fontsize + u';' +
      (fourChars && fontsize == QLatin1String("100%") ? QString() : QStringLiteral("font-weight:bold;"));
  const QString textStyle = fourChars ? QStringLiteral("font-size:100%;") : QStringLiteral("font-size:80%;");
  // Two independent traits are derived from the shape: round corners for circle and oval, half
  // height for letterbox and oval.
  const bool round = shape == QLatin1String("circle") || shape == QLatin1String("oval");
  const bool rounded = shape == QLatin1String("rounded");
  const bool wide = shape == QLatin1String("letterbox") || shape == QLatin1String("oval");
  const bool editing = site.FGP_Design && !EditorFlags().ThemeEditingActive;
  // A paragraph that has background styles of its own shows the cards side by side even when the
  // strip is switched on.
  const bool marquee =
      obj->ReadBool(QStringLiteral("marquee.used"), false) && BrickVal_GetCssBkgStyles(topic, brickVal).isEmpty();

  TStrip strip;
  if (marquee) {
    strip.Uid = PageUid(topic.BrickVal_GetUId(brickVal));
    strip.Suffix = u'-' + strip.Uid;
  }

  QString cardsHtml;
  for (int i = 0; i < cards.size(); ++i) {
    TXMLTag* card = cards[i];
    // 1. Picture, link, name and text.
    const QString muid = card->ReadString(QStringLiteral("img.muid"));
    QString picture;
    if (!muid.isEmpty()) {
      picture = PictureMedia().RelPath(site, muid, cardWidth, false);
      // A space would end an unquoted url() value. The quotes are single because the value sits in
      // a double-quoted style attribute.
      if (picture.contains(u' ')) picture = u'\'' + picture + u'\'';
    }
    const QString link = site.ReadLocString(card, QStringLiteral("link"), QString());
    // The anchor's start tag; a stored link without one (no ">", or nothing before it) is
    // treated as no link rather than written as a stray ">" and "</a>".
    QString linkStart;
    const qsizetype gt = link.indexOf(u'>');
    // The stored link is a start tag followed by other text, which is cut off here; the closing
    // tag is added further down. With an overlay, a tag ending in href="a.htm" gets the text
    // colour as a style attribute before its ">".
    if (gt > 0)
      linkStart = link.left(gt) +
                  (overlay ? QStringLiteral(" style=\"") + colour + u'"' : QString()) + u'>';
    // Without an overlay the picture and the name each get an anchor of their own, as the
    // picture's is closed before the body begins. With an overlay a single anchor covers the body,
    // so the name gets none.
    const bool linked = !linkStart.isEmpty();
    const QString name = site.ReadLocString(card, QStringLiteral("name"), QString());
    const QString text = site.ReadLocString(card, QStringLiteral("text"), QString());

    // 2. and 3. Name part and text part.
    const QString namePart =
        name.isEmpty() ? QString()
                       : QStringLiteral("<p style=\"margin:0;") + titleStyle + QStringLiteral("\">") +
                             (overlay ? QString() : linkStart) + EscapeObjectText(name) +
                             (!overlay && linked ? QStringLiteral("</a>") : QString()) + QStringLiteral("</p>");
    // The short text has no anchor of its own in either layout.
    const QString textPart = text.isEmpty() ? QString()
                                            : QStringLiteral("<span style=\"width:100%;") + textStyle +
                                                  QStringLiteral("\">") + EscapeObjectText(text) +
                                                  QStringLiteral("</span>");

    // 4. Strip item.
    if (marquee) cardsHtml += QStringLiteral("<li><p class=\"marquee") + strip.Suffix + QStringLiteral("-item\">");

    // 5. The card.
    QString c = QStringLiteral("<div ") + (overlay ? QStringLiteral("class=\"sobj\" ") : QString()) +
                QStringLiteral("style=\"width:") + QString::number(cardWidth) + QStringLiteral("px;margin:10px;");
    // The style attribute stays open from here on, and each condition may add declarations to it.
    if (rounded) c += QStringLiteral("border-radius:5px;");
    if (overlay) {
      // Round cards take no shadow here, because it would follow the card's box; their picture
      // area gets it instead.
      c += round ? QStringLiteral("border-radius:50%;") : shadowDecl;
    } else {
      // Only the upper corners are rounded, since the name and text stand below the picture.
      c += round ? QStringLiteral("border-radius:50% 50% 0 0;") : shadowDecl;
      c += background;
    }
    // Ends the style attribute and starts a class attribute, whose closing quote is the one
    // appended next. When not editing, that same quote closes the style. The picture area repeats
    // this pattern.
    if (editing) c += QStringLiteral("position:relative;\" class=\"lve-editable");
    c += QStringLiteral("\">");
    if (!overlay) c += linkStart;
    // The picture area.
    c += QStringLiteral("<div style=\"");
    if (!picture.isEmpty())
      c += QStringLiteral("background:url(") + picture + QStringLiteral(") no-repeat center;background-size:cover;");
    else
      c += QStringLiteral("background-") + colour;
    // Percentage padding is measured against the width and gives the empty element its height: a
    // card 220 pixels wide gets a picture area 220 high, or 110 for the wide shapes.
    c += QStringLiteral("width:100%;") + (wide ? QStringLiteral("padding-top:50%;") : QStringLiteral("padding-top:100%;"));
    if (round) c += QStringLiteral("border-radius:50%;") + shadowDecl;
    if (rounded) c += overlay ? QStringLiteral("border-radius:5px;") : QStringLiteral("border-radius:5px 5px 0 0;");
    if (editing) c += QStringLiteral("\" class=\"lve-editable");
    c += QStringLiteral("\"></div>");
    if (overlay) c += linkStart;
    else if (linked) c += QStringLiteral("</a>");
    // The body.
    if (!namePart.isEmpty() || !textPart.isEmpty()) {
      // The body is left out when name and text are both empty. With an overlay it also repeats
      // the corner shape, so that it covers the same outline as the picture.
      if (overlay)
        c += QStringLiteral("<div class=\"soverlay") + (hoverFx.isEmpty() ? QString() : u' ' + hoverFx) +
             QStringLiteral("\" style=\"text-align:") + align + colour + background +
             (round ? QStringLiteral("border-radius:50%;") + shadowDecl : QString()) +
             (rounded ? QStringLiteral("border-radius:5px;") : QString()) +
             QStringLiteral("\"><div class=\"soverlay-text\">") + namePart + textPart + QStringLiteral("</div></div>");
      else
        c += QStringLiteral("<div style=\"padding:8px;text-align:") + align + colour + QStringLiteral("\">") + namePart +
             textPart + QStringLiteral("</div>");
    }
    // The index tells the edit command which card of the paragraph is meant.
    if (editing)
      c += ObjectEditButton(site, brickVal, i, QStringLiteral("edit_vcard"),
                            QStringLiteral("z-index:2;position:absolute;right:calc(50% - 10px);top:0;"),
                            ZvTr("Modify") + u' ' + ZvTr("Card").toLower());
    c += QStringLiteral("</div>");
    if (overlay && linked) c += QStringLiteral("</a>");
    cardsHtml += c;

    // 6. End of the strip item.
    if (marquee) cardsHtml += QStringLiteral("</p></li>");
  }

  QString r;
  if (!marquee) {
    r = cardsHtml;
  } else {
    const int n = int(cards.size());
    strip.Count = n;
    strip.Width = CssEscapeValue(obj->ReadString(QStringLiteral("marquee.width"), QStringLiteral("100%")));
    strip.Height = CssEscapeValue(obj->ReadString(QStringLiteral("marquee.height"), QStringLiteral("300px")));
    int displayed = n - 1;
    // Read only for two or more cards. With 5 cards a stored 3 stays 3; with 2 cards the default 3
    // is too many and becomes 1. A count equal to the number of cards is kept.
    if (displayed > 0) displayed = obj->ReadInteger(QStringLiteral("marquee.displayed_cards"), 3);
    if (displayed > n) displayed = n - 1;
    strip.Displayed = displayed;
    const double perCard = obj->ReadFloat(QStringLiteral("marquee.duration"), 3);
    // Seconds per card times one less than the number of cards, plus one, rounded to whole
    // seconds: 3 seconds and 5 cards give 3 * 4 + 1, so "13s".
    strip.Duration = QString::number(qRound64(perCard * (n - 1) + 1)) + u's';
    // With uid 12 and full width this reads "calc( 100% / var(--marquee-12-elements-displayed) )",
    // which is why that variable must stay defined on every kind of page.
    strip.ElementWidth = QStringLiteral("calc( ") + strip.Width + QStringLiteral(" / var(--marquee") + strip.Suffix +
                         QStringLiteral("-elements-displayed) )");
    strip.BkgColor = CssEscapeValue(obj->ReadString(QStringLiteral("marquee.bkgcolor")));
    // Tested after escaping, so a value of which nothing is left also falls back to white.
    if (strip.BkgColor.isEmpty()) strip.BkgColor = QStringLiteral("#fff");

    r = QStringLiteral("<div class=\"marquee") + strip.Suffix + QStringLiteral("\" style=\"max-width:100%;align:") +
        align + QStringLiteral("\"><ul class=\"marquee") + strip.Suffix + QStringLiteral("-content\">") + cardsHtml +
        QStringLiteral("</ul></div>");
    // Appended, not assigned, because the buffers may already hold the text of other objects on
    // the page.
    site.FGP_DocCss() += StripCss(site.FGP_Design, strip);
    site.FGP_DocCodeJs() += StripScript(site.FGP_Design, strip);
  }
  // Runs once the markup is complete, including the strip's wrapper; design pages return it as
  // built.
  if (!site.FGP_Design) Html2PPHtml(site, r);
  return r;
}
