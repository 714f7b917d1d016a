/*
 * Translates between the entries of the theme tabs and what is stored for them. Most functions are
 * pure conversions or single reads and writes of the site document, where a missing key stands for
 * the default entry. Writers and readers come in pairs that must agree on keys and defaults.
 * ApplyShareButtonSet is the one that changes the theme itself: it combines the size conversions
 * with settings, file removal and a widget import.
 */
#include "uzvThemeTabValues.h"

#include <QtCore/QDir>
#include <QtCore/QMap>

#include "sDVCSS.h"
#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeWidgetPackages.h"

namespace {

const QString kThumbSize = QStringLiteral("site.themedata.gallery.thumbnails.size");
const QString kMaxHeight = QStringLiteral("site.themedata.gallery.picture.maxheight");
const QString kFatSections = QStringLiteral("site.themedata.footer_fat.sections");

TXMLTag* FatSections(const TZvSite& site) {
  return site.XMLData()->FindTag(kFatSections, true);
}

} // namespace

QStringList WidgetPackageNames(const QString& prefix) {
  QMap<QString, QString> names; // by lower-case name
  // The user's folder comes first, so its spelling wins: "Round" there hides "round" from the
  // program's folder. The lower-case keys of the map also give the sort order.
  for (const QString& root : {UserWidgetsDir(), ProgramWidgetsDir()})
    for (const QString& folder : QDir(root).entryList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString name = folder.mid(prefix.size());
      if (!name.isEmpty() && !names.contains(name.toLower())) names.insert(name.toLower(), name);
    }
  return names.values();
}

QString ThemeAnimationValue(const QString& effect, const QString& duration, const QString& function,
                            const QString& delay, const QString& fillMode) {
  if (effect.isEmpty() || duration.trimmed().isEmpty() || function.isEmpty()) return QString();
  const QString zero = QStringLiteral("0s");
  return QStringList{effect, CssDurationValue(duration, zero, false), function, CssDurationValue(delay, zero, false),
                     fillMode}
      .join(u' ');
}

QString OpacityKeyText(QChar typed, QChar decimalSeparator) {
  if (typed.isDigit() || typed == u'.') return QString(typed);
  if (typed == decimalSeparator) return QStringLiteral(".");
  return QString();
}

// Entries 0, 1 and 2 become 3, 2 and 1. ShareButtonSizeIndex is the inverse and must change along
// with it.
int ShareButtonSizeValue(int sizeIndex) { return 3 - sizeIndex; }

int ShareButtonSizeIndex(int storedSize) {
  switch (storedSize) {
  case 3: return 0;
  case 1: return 2;
  default: return 1;
  }
}

int ShareButtonPictureSize(int sizeIndex) {
  switch (sizeIndex) {
  case 1: return 24;
  case 2: return 16;
  default: return 0;
  }
}

bool ApplyShareButtonSet(TZvTheme& theme, const QString& setName, int sizeIndex) {
  // Tested before anything is written, so a closed theme or a refused name leaves settings and
  // files as they were.
  if (!theme.IsOpen() || !IsPlainWidgetName(QStringLiteral("sharebtn-") + setName)) return false;
  theme.SetHtmlPropValue(QStringLiteral("Sharebox"), QStringLiteral("buttons"), setName);
  theme.SetHtmlPropValue(QStringLiteral("Sharebox"), QStringLiteral("buttons-size"),
                         QString::number(ShareButtonSizeValue(sizeIndex)));
  // No icon of the former set may stay behind.
  for (const QString& dir : {theme.WorkDir(), theme.GetDirOutput()})
    if (!dir.isEmpty() && QDir(dir).exists()) DeleteFiles(dir + QStringLiteral("zv-share-*.svg"), false);
  // The import must follow the deletion, or pictures it has just brought in could be deleted
  // again.
  return theme.ImportWidget(QStringLiteral("sharebox"), QStringLiteral("sharebtn-") + setName,
                            ShareButtonPictureSize(sizeIndex));
}

void WriteThumbnailSize(TZvSite& site, int sizeIndex) {
  TXMLTag* doc = site.XMLData();
  if (sizeIndex == 0) doc->WriteString(kThumbSize, QStringLiteral("small"));
  else if (sizeIndex == 1) doc->WriteString(kThumbSize, QStringLiteral("medium"));
  else doc->DeleteTag(kThumbSize);
  site.SetModified(true);
}

int ReadThumbnailSizeIndex(const TZvSite& site) {
  const QString size = site.XMLData()->ReadString(kThumbSize, QStringLiteral("large"));
  if (size == QLatin1String("small")) return 0;
  if (size == QLatin1String("medium")) return 1;
  return 2;
}

void WriteMaxPictureHeight(TZvSite& site, const QString& entry) {
  TXMLTag* doc = site.XMLData();
  bool ok = false;
  // "300px" and "300 px" both give 300. Text that is no whole number, such as "auto", removes the
  // key just as a blank entry does.
  const int px = QString(entry).replace(QStringLiteral("px"), QString()).trimmed().toInt(&ok);
  if (entry.trimmed().isEmpty() || !ok) doc->DeleteTag(kMaxHeight);
  else doc->WriteInteger(kMaxHeight, px);
  site.SetModified(true);
}

void WriteFatFooterSections(TZvSite& site, int count, const std::array<int, 6>& widths) {
  TXMLTag* sections = FatSections(site);
  sections->WriteInteger(QStringLiteral("count"), count);
  for (int i = 0; i < 6; ++i)
    sections->WriteInteger(QStringLiteral("section%1.width").arg(i + 1), widths[size_t(i)]);
  site.SetModified(true);
}

int ReadFatFooterCount(const TZvSite& site) { return FatSections(site)->ReadInteger(QStringLiteral("count"), 3); }

int ReadFatFooterWidth(const TZvSite& site, int section) {
  return FatSections(site)->ReadInteger(QStringLiteral("section%1.width").arg(section), 4);
}

QString LoginIconName(const QString& fileName) {
  const qsizetype underscore = fileName.indexOf(u'_');
  if (underscore < 0) return QString();
  const qsizetype png = fileName.indexOf(QLatin1String(".png"), underscore + 1, Qt::CaseInsensitive);
  // For "account_abc.png" the underscore is at 7 and ".png" at 11, so 3 characters from position 8
  // give "abc". ".PNG" matches too.
  return png < 0 ? QString() : fileName.mid(underscore + 1, png - underscore - 1);
}

QStringList LoginIconFiles() {
  return QDir(UIDir() + QStringLiteral("icons/"))
      .entryList({QStringLiteral("account_*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
