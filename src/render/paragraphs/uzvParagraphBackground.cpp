/*
 * Builds the CSS for a paragraph's background and converts the stored colour of an aside box. The
 * declarations are collected in separate parts, for colour, picture, layout and opacity, and then
 * joined into a rule for the paragraph's class and one for its ::before layer. Extra rules for
 * WebP pictures and small screens follow. Design pages also get neutral values that other pages
 * leave out.
 */
#include "uzvParagraphBackground.h"

#include "sDVCSS.h"
#include "sDVHTMLUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Stands for no colour, both as the default and in comparisons, so a paragraph cannot have this
// exact value as its colour.
const QString kNoColour = QStringLiteral("#000001");

// The path with its extension replaced by ".webp".
QString WebPTwin(const QString& path) {
  // A dot counts only behind the last slash: img/a.jpg gives img/a.webp, while v1.2/a keeps its
  // folder name and gives v1.2/a.webp.
  const qsizetype slash = path.lastIndexOf(u'/');
  const qsizetype dot = path.lastIndexOf(u'.');
  return (dot > slash ? path.left(dot) : path) + QStringLiteral(".webp");
}

} // namespace

QString BrickVal_GetCssBkgStyles(TZvTopic& topic, TXMLTag* bv) {
  if (!bv) return QString();
  const TZvSite& site = *topic.ParentSite();
  const bool design = site.FGP_Design;
  const QString muid = bv->ReadString(QStringLiteral("design.bkg.muid"));
  const bool fixed = bv->ReadBool(QStringLiteral("design.bkg.fixed"), true);
  const int opacity = bv->ReadInteger(QStringLiteral("design.bkg.opacity"), 10);
  const QString color = bv->ReadString(QStringLiteral("design.bkg.color"), kNoColour);
  QString color2 = bv->ReadString(QStringLiteral("design.bkg.color2"), kNoColour);
  // The stored values go into the page's style element: each stays one value of its declaration.
  const QString size = CssEscapeValue(bv->ReadString(QStringLiteral("design.bkg.size"), QStringLiteral("cover")));
  const QString repeat =
      CssEscapeValue(bv->ReadString(QStringLiteral("design.bkg.repeat"), QStringLiteral("no-repeat")));
  const QString position =
      CssEscapeValue(bv->ReadString(QStringLiteral("design.bkg.position"), QStringLiteral("center")));
  const bool blurred = bv->ReadInteger(QStringLiteral("design.bkg.blur"), 0) > 0;
  const bool hasPicture = !muid.isEmpty();
  const bool hasColour = color != kNoColour;

  QString classDecl, colourDecl;
  bool twoColour = false;
  if (hasColour) {
    // Makes the gradient valid with a single colour: it runs from the colour to itself, and
    // twoColour stays false.
    if (design && color2 == kNoColour) color2 = color;
    const QString c1 = CssEscapeValue(ShortenHexColor(color, true));
    const QString c2 = CssEscapeValue(ShortenHexColor(color2, true));
    const QString gradient = QStringLiteral("background-image:linear-gradient(to bottom,") + c1 + u',' + c2 +
                             QStringLiteral(");");
    const QString plain = QStringLiteral("background-color:") + c1 + u';';
    // Without a picture the colour goes to the ::before layer. With one, pages outside design put
    // it on the class itself, where it lies behind the picture.
    if (design) {
      if (!hasPicture) colourDecl = gradient;
    } else {
      const QString decl = color2 == kNoColour ? plain : gradient;
      if (hasPicture) classDecl = decl;
      else colourDecl = decl;
    }
    twoColour = color2 != kNoColour && color2 != color;
  }
  if (!hasPicture && !hasColour) return QString();
  if (design && hasPicture && hasColour) classDecl = QStringLiteral("background-image:url(\"dummy.jpg\");");

  QString pictureDecl, path;
  bool webp = false;
  if (hasPicture) {
    // The path stands in a quoted string of the rule.
    path = CssEscapeValue(site.MediaLib() ? site.MediaLib()->GetMediaRelPath(muid, 1600, false) : QString());
    pictureDecl = QStringLiteral("background:url(\"") + path + QStringLiteral("\");");
    // The order matters: a browser that does not know image-set ignores the second declaration and
    // keeps the first.
    if (!design && site.GetUseWebP()) {
      webp = true;
      pictureDecl += QStringLiteral("background:-webkit-image-set(url(\"") + WebPTwin(path) + QStringLiteral("\") 1x);");
    }
  }

  QString layoutDecl;
  // Must follow the picture in the rule, because the background shorthand resets size, repeat,
  // position and attachment. A single colour needs none of this.
  if (hasPicture || twoColour) {
    layoutDecl = QStringLiteral("background-size:") + size + QStringLiteral(";background-repeat:") + repeat +
                 QStringLiteral(";background-position:") + position + u';';
    if (blurred) layoutDecl += QStringLiteral("filter:blur(5px);");
    else if (design) layoutDecl += QStringLiteral("filter:blur(0px);");
    if (fixed) layoutDecl += QStringLiteral("background-attachment:fixed;");
    else if (design) layoutDecl += QStringLiteral("background-attachment:scroll;");
  }

  QString opacityDecl;
  // Stored in tenths: 7 becomes opacity:0.7, and 10 means fully opaque.
  if (opacity != 10) opacityDecl = QStringLiteral("opacity:0.") + QString::number(opacity) + u';';
  else if (design) opacityDecl = QStringLiteral("opacity:1;");

  const QString n = topic.BrickVal_GetCssBkgName(bv);
  // The z-index of 0 gives the class its own stacking context, so the layer at -1 lies above the
  // class's background but below its content.
  QString r = u'.' + n + QStringLiteral("{z-index:0;position:relative;overflow-y:hidden;overflow-x:hidden;") +
              classDecl + QStringLiteral("}.") + n +
              QStringLiteral("::before{content:\"\";position:absolute;z-index:-1;top:0;bottom:0;left:0;right:0;") +
              colourDecl + pictureDecl + layoutDecl + opacityDecl + u'}';

  // Names the original picture again for browsers that meet both conditions. The three braces at
  // the end close the class rule, the supports block and the media block.
  if (webp) {
    r += QStringLiteral("@media not all and (min-resolution:.001dpcm){@supports (-webkit-appearance:none){.") + n +
         QStringLiteral("{background:url(\"") + path + QStringLiteral("\");background-size:") + size +
         QStringLiteral(";background-repeat:") + repeat + QStringLiteral(";background-position:") + position + u';';
    if (blurred) r += QStringLiteral("filter:blur(5px);");
    if (fixed) r += QStringLiteral("background-attachment:fixed;");
    if (opacity != 10) r += QStringLiteral("opacity:0.") + QString::number(opacity) + u';';
    r += QStringLiteral("}}}");
  }
  // Comes after the main rule because both have the same specificity and the later one wins.
  // Published pages test the width of the device, others that of the window.
  if (fixed && site.GetNoMobileParallax())
    r += QStringLiteral("@media only screen and (") +
         (site.FGP_Publish ? QStringLiteral("max-device-width:") : QStringLiteral("max-width:")) +
         CssEscapeValue(site.GetMinWidthParallax()) + QStringLiteral("px){.") + n +
         QStringLiteral("::before{background-attachment:scroll;}}");
  return r;
}

// Accepts a hex colour with # or a decimal number from 0 to 0xFFFFFF. Empty, unreadable or
// out-of-range text gives the default: 255 is accepted, 16777216 is not.
int AsideColorFromStored(const QString& stored, int defaultColor) {
  const QString text = stored.trimmed();
  if (text.isEmpty()) return defaultColor;
  if (text.startsWith(u'#')) {
    const TColorValue c = HexToColor(text);
    return c == kNoColor ? defaultColor : int(c);
  }
  bool ok = false;
  // Read as 64 bits, so a number too large for an int still arrives intact at the range check.
  const qlonglong value = text.toLongLong(&ok);
  return ok && value >= 0 && value <= 0xFFFFFF ? int(value) : defaultColor;
}

// Writes the decimal form that AsideColorFromStored reads back, keeping the lower 24 bits:
// 0x01FFFFFF is stored as 16777215.
QString AsideColorToStored(int color) { return QString::number(color & 0xFFFFFF); }
