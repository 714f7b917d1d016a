/*
 * Moves payment modes and shop icons between template files, the user's overlay folder and the
 * site. Templates are listed from the shop folder, leaving out online ones whose callback is
 * already in the text UsedOnlineCallbacks builds. An added picture is converted to PNG in memory,
 * named after its content, stored in the overlay and then copied into the site's data. Modes reach
 * the site by a recursive element copy, either as a full rebuild of the list or in place for one
 * mode. The full rebuild also stores whether checkout has a payment step.
 */
#include "uzvPaymentModes.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvPaymentScripts.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "uzvUpgradeServices.h"

namespace {

const QString kPayments = QStringLiteral("site.shopcart.payments");
const QString kIconMask = QStringLiteral("icon.pm.*.png");

// Gives target the attributes, text and children of source, as they are.
void CopyElementContent(const TXMLTag& source, TXMLTag& target) {
  // Nothing is removed from target first and children are appended, so target has to be new, as in
  // WritePaymentModes, or cleared, as in ReplacePaymentMode. Otherwise old children would stay
  // beside the copies.
  for (const THashElement& a : source.Attributes().Arr()) target.SetAttr(a.Key, a.Value);
  target.SetAsString(source.AsString());
  for (const TXMLTag* child : source.Children()) CopyElementContent(*child, *target.AddChild(child->Name()));
}

// Null when the mode's document has no "payment" element; both callers test for it before copying.
const TXMLTag* PaymentElement(const TZvPayment& mode) { return mode.FindTag(QStringLiteral("payment")); }

} // namespace

// The callbacks "a" and "b" give " a b ". The blanks on both sides of each name let
// ListPaymentTemplates search for whole names.
QString UsedOnlineCallbacks(const QList<const TZvPayment*>& modes) {
  QString used;
  for (const TZvPayment* mode : modes)
    if (mode->GetType() == QLatin1String("online")) used += u' ' + mode->GetJSCallbackFunction();
  return used.isEmpty() ? used : used + u' ';
}

QList<TZvPaymentTemplate> ListPaymentTemplates(const QString& langCode, const QString& usedCallbacks) {
  QStringList names;
  ListFiles(ShopcartDir() + QStringLiteral("pm.*-") + langCode + QStringLiteral(".xml"), &names,
            faAnyFile & ~faDirectory, true, false, false);
  QList<TZvPaymentTemplate> templates;
  for (const QString& name : names) {
    const TZvPayment mode(ShopcartDir() + name);
    const QString type = mode.GetType();
    // Searching with the blanks included keeps a callback "card" from being taken as used when the
    // text only holds " cardplus ".
    if (type == QLatin1String("online") && !usedCallbacks.isEmpty() &&
        usedCallbacks.contains(u' ' + mode.GetJSCallbackFunction() + u' '))
      continue;
    QString title = mode.GetTitle();
    if (title.isEmpty()) title = QStringLiteral("???");
    // The values are matched to the fields of TZvPaymentTemplate by position, so their order has
    // to follow the struct's declaration.
    templates.append({name, type, title, mode.GetIconFilename(), mode.GetPresentation()});
  }
  return templates;
}

QStringList PaymentIconNames() { return ShopIconNames(kIconMask); }

QStringList ShopIconNames(const QString& mask) {
  QStringList names, overlay;
  ListFiles(ShopcartDir() + mask, &names, faAnyFile & ~faDirectory, true, false, false);
  ListFiles(ZvSiteShopPicturesOverlayDir() + mask, &overlay, faAnyFile & ~faDirectory, true, false, false);
  // The templates folder was listed first, so when both folders hold a name, differing at most in
  // letter case, its spelling there is the one kept.
  for (const QString& name : overlay)
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

QPixmap PaymentIconPixmap(const QString& name, const QSize& box) {
  return name.isEmpty() ? QPixmap() : ShopIconPixmap(PaymentIconFile(name), box);
}

QPixmap ShopIconPixmap(const QString& file, const QSize& box) {
  QImage picture;
  if (file.isEmpty() || !picture.load(file)) return QPixmap();
  // The proportions are kept: a 200 x 100 picture in a 50 x 50 box becomes 50 x 25.
  if (picture.width() > box.width() || picture.height() > box.height())
    picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(picture);
}

QString AddPaymentIcon(const QString& pictureFile, const TZvSite& site) {
  return AddShopIcon(pictureFile, site, QStringLiteral("icon.pm._"));
}

QString AddShopIcon(const QString& pictureFile, const TZvSite& site, const QString& prefix) {
  const QFileInfo source(pictureFile);
  // Characters that Windows file names refuse are left out, so the site can move there.
  const QString base = CleanFileName(source.completeBaseName(), QString(), QStringLiteral(" "));
  if (!source.isFile() || base.trimmed().isEmpty()) return QString();
  QByteArray png;
  // The picture is encoded completely in memory before any file is touched, so an unreadable
  // picture leaves nothing behind, and the digest can be taken from the very bytes that are
  // stored.
  try {
    QImage picture;
    LoadPictureFile(picture, pictureFile);
    if (picture.isNull()) return QString();
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return QString();
  } catch (const EZvPictureError&) {
    return QString();
  }
  // The overlay folder is shared by every site of the user: the name carries a digest of the
  // picture, so that another site's picture of the same file name never takes its place.
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex().left(8));
  const QString name = prefix + base + u'-' + digest + QStringLiteral(".png");
  const QString icon = ZvSiteShopPicturesOverlayDir() + name;
  // The digest in the name ties the file to its content, so an existing file is taken to be the
  // same picture and is not written again.
  if (!QFileInfo(icon).isFile()) {
    QDir().mkpath(ZvSiteShopPicturesOverlayDir());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a full disk or an
    // early return leaves no half-written icon under the final name.
    QSaveFile out(icon);
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size() || !out.commit()) return QString();
  }
  // The copy that travels with the site; opening the site brings it back into the overlay.
  const QString imgcart = site.DirData() + QStringLiteral("_imgcart/");
  // An empty text from the copy counts as success here. If this step fails the overlay copy
  // remains, and another try with the same picture picks it up again.
  if (!QDir().mkpath(imgcart) || !CopyFileReplacing(icon, imgcart + name).isEmpty()) return QString();
  return name;
}

bool PaymentStepEnabled(const QList<const TZvPayment*>& modes, bool payStep) {
  // An empty list gives false, whatever payStep says.
  return payStep && std::any_of(modes.cbegin(), modes.cend(), [](const TZvPayment* m) { return m->GetEnabled(); });
}

void WritePaymentModes(TZvSite& site, const QList<const TZvPayment*>& modes, bool payStep) {
  // The old elements go before the modes are read, so the modes have to hold their own data and
  // not rely on those elements.
  site.DeleteXmlPayments();
  if (!modes.isEmpty())
    if (TXMLTag* container = site.SettingsArea(kPayments))
      for (const TZvPayment* mode : modes)
        if (const TXMLTag* element = PaymentElement(*mode))
          CopyElementContent(*element, *container->AddChild(QStringLiteral("payment")));
  site.SetShopcartPayModeEnabled(PaymentStepEnabled(modes, payStep));
}

bool ReplacePaymentMode(TZvSite& site, int index, const TZvPayment& mode) {
  // Every check comes before the first change, which is what lets a false result promise an
  // untouched site.
  const TXMLTags elements = site.GetXmlPayments();
  const TXMLTag* source = PaymentElement(mode);
  if (index < 0 || index >= elements.size() || !source) return false;
  TXMLTag* target = elements.at(index);
  // Clearing first is required because the copy appends children; without it the old fields would
  // remain next to the new ones. Working on the existing element keeps the mode's place in the
  // checkout order.
  target->Clear();
  CopyElementContent(*source, *target);
  return true;
}
