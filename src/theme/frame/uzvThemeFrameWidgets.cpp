// src/theme/frame (no header of its own; declared in src/theme): the theme's parts of the page
// frame: the slider (slide records, options, carousel markup), the share box, the logo, the search
// box, the cart button and the footers.
//
// Widgets of the page frame whose content is a site setting: the logo, the search box, the
// cart button and the two footers. The settings are stored by the caller; the theme keeps the
// logo picture and the cart icon, and shows the texts in the bound preview.
#include "uzvTheme.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVCSS.h"
#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "uzvPictureFiles.h"
#include "uzvPreviewBridge.h"
#include "uzvThemeWidgetPackages.h"

namespace {

const QString kLogo = QStringLiteral("#logo");

// Copies source over dest; a missing source leaves dest as it was.
void CopyOver(const QString& source, const QString& dest) {
  if (!QFileInfo(source).isFile()) return;
  QFile::remove(dest);
  QFile::copy(source, dest);
}

} // namespace

QString TZvTheme::GetLogoHtml(const QString& LT, const QString& RT, const QString& Slogan, bool bHideLogoOnPhones,
                              bool bHideSloganOnPhones, const QString& hrefHome, bool bRTL) {
  const QString hidden = QStringLiteral(" class=\"hidden-phone\"");
  const QString c = bHideLogoOnPhones ? hidden : QString();
  const QString s = bHideSloganOnPhones ? hidden : QString();
  const QString left = QStringLiteral("<span id=\"logo-lt\"") + c + u'>' + LT + QStringLiteral("</span>");
  const QString right = QStringLiteral("<span id=\"logo-rt\"") + c + u'>' + RT + QStringLiteral("</span>");
  // The link is named by the logo's own words; only a logo without words (a picture) needs a name.
  const bool words = !StripHtmlTags(LT + RT + Slogan, false).trimmed().isEmpty();
  return QStringLiteral("<a id=\"logo\" href=\"") + hrefHome +
         (words ? QStringLiteral("\">") : QStringLiteral("\" aria-label=\"logo\">")) +
         (bRTL ? right + left : left + right) + QStringLiteral("<br><span id=\"logo-sl\"") + s + u'>' + Slogan +
         QStringLiteral("</span></a>");
}

void TZvTheme::SetLogo(const QString& prop, const QString& value) {
  if (!FWP) return;
  QString selector;
  if (prop == QLatin1String("LT")) selector = QStringLiteral("#logo-lt");
  else if (prop == QLatin1String("RT")) selector = QStringLiteral("#logo-rt");
  else if (prop == QLatin1String("Slogan")) selector = QStringLiteral("#logo-sl");
  else return;
  FWP->SetSelText(selector, value, false);
}

void TZvTheme::SetPicLogo(const QString& filename) {
  if (!FWP || !IsOpen()) return;
  DelPicLogo(true);
  const QString name = AddImage(filename, -1, -1);
  if (name.isEmpty()) return;
  SetStyle(kLogo, QStringLiteral("background-color"), QString(), false);
  SetStyle(kLogo, QStringLiteral("background-image"), QString(), false);
  SetStyle(kLogo, QStringLiteral("background"),
           QStringLiteral("transparent ") + CssUrlValue(name) + QStringLiteral(" no-repeat left top"), false);
  const int width = int(GetPictureSize(filename) & 0xFFFFFFFF);
  SetStyle(kLogo, QStringLiteral("padding-left"), QString::number(width + 16) + QStringLiteral("px"), false);
}

void TZvTheme::DelPicLogo(bool bDelImgOnly) {
  if (!IsOpen()) return;
  TCssColor col = 0;
  QString img, rep, att, posx, posy;
  if (ExtractCSSBackground(kLogo, QStringLiteral("background"), col, img, rep, att, posx, posy) && !img.isEmpty() &&
      QFileInfo(img).fileName() == img && QFileInfo::exists(FThemeWkDir + img)) {
    DeleteFileIfExists(FThemeWkDir + img);
    DeleteFileIfExists(GetDirOutput() + img);
  }
  if (FWP && !bDelImgOnly)
    for (const char* prop : {"background-color", "background-image", "background", "background-size", "padding-left"})
      SetStyle(kLogo, QString::fromLatin1(prop), QString(), false);
}

void TZvTheme::SetSearchBoxPlaceholder(const QString& /*mode*/, const QString& PH) {
  if (FWP) FWP->SetSelAttr(QStringLiteral("#searchbox > input"), QStringLiteral("placeholder"), PH);
}

void TZvTheme::SetShopcart(const QString& prop, const QString& value) {
  if (prop != QLatin1String("COIcon")) return;
  SetModified(true);
  if (!FWP || !IsOpen()) return;
  // The icon is a name of the collection, never a path.
  if (value.isEmpty() || value.contains(u'/') || value.contains(u'\\') || value.startsWith(u'.')) return;
  const QString png = FindWidgetFile(QStringLiteral("shopcart-icons/") + value);
  const qsizetype dot = value.lastIndexOf(u'.');
  const QString svg = FindWidgetFile(QStringLiteral("shopcart-icons/") + (dot >= 0 ? value.left(dot) : value) +
                                     QStringLiteral(".svg"));
  const QString out = GetDirOutput();
  for (const QString& folder : {FThemeWkDir, out}) {
    CopyOver(png, folder + QStringLiteral("cart-icon.png"));
    CopyOver(svg, folder + QStringLiteral("cart-icon.svg"));
  }
  FWP->RunJS(QStringLiteral("$(\"#button-cart\").css(\"background-image\",\"url(\\\"_frame/cart-icon.svg?") +
             RandomAlphaNum(5) + QStringLiteral("\\\")\");"));
}

void TZvTheme::UpdateSmallFooter(const QString& sfHtml) {
  if (FWP) FWP->SetSelText(QStringLiteral("#footersmall"), sfHtml, true);
}

void TZvTheme::UpdateFatFooter(const QString& ffHtml) {
  if (FWP) FWP->SetSelText(QStringLiteral("#footerfat"), ffHtml, true);
}
