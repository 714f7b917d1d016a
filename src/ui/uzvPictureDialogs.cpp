/*
 * Sets up the open dialog for pictures and fills the countries combo box. The dialog's constructor
 * passes the current picture's folder through PictureDialogFolder, which may swap it for the
 * user's pictures or home folder. FillCountryCombo reads a text file of "code;name" lines chosen
 * by the interface language.
 */
#include "uzvPictureDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>

#include "sDVGettext.h"
#include "sDVLocale.h"
#include "uzvFolders.h"
#include "uzvSiteLanguages.h"

TZvSysDialogBrowsePicture::TZvSysDialogBrowsePicture(QWidget* owner, const QString& currentPicture)
    : QFileDialog(owner) {
  QString word = ZvTr("pictures");
  // An empty translation has no first character to change.
  if (!word.isEmpty()) word[0] = word[0].toUpper();
  setNameFilter(word + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.gif *.svg)"));
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  setOption(QFileDialog::ReadOnly, false);
  // Qt leaves absolutePath undefined for an empty file name, so an empty folder is passed on
  // instead.
  setDirectory(PictureDialogFolder(currentPicture.isEmpty() ? QString() : QFileInfo(currentPicture).absolutePath()));
  setSizeGripEnabled(true);
}

QString PictureDialogFolder(const QString& folder) {
  const auto inside = [&folder](const QString& dir) {
    // Every text starts with an empty one, so without the first test an unset folder would seem to
    // contain them all.
    return !dir.isEmpty() && QDir::cleanPath(folder + u'/').startsWith(QDir::cleanPath(dir), Qt::CaseInsensitive);
  };
  // The program's own folders hold its pictures, not the user's.
  if (!folder.isEmpty() && QFileInfo(folder).isDir() && !inside(AppDir()) && !inside(ProgramDataDir()) &&
      !inside(DataDir()))
    return folder;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
  return QDir::homePath();
}

bool TZvSysDialogBrowsePicture::MultiSel() const { return fileMode() == QFileDialog::ExistingFiles; }

void TZvSysDialogBrowsePicture::SetMultiSel(bool value) {
  setFileMode(value ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

bool FillCountryCombo(QComboBox* combo) {
  QString country = GetUserCountryCode();
  if (country.isEmpty())
    country = GetUILangCode().compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ? QStringLiteral("US")
                                                                                     : QStringLiteral("FR");
  combo->clear();
  QFile file(GetCountriesFile(LCIDFromLanguageCode(GetUILangCode())));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  // The line break that ends the file would otherwise add an item without a country.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  int selected = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    const qsizetype semi = line.indexOf(u';');
    const QString code = semi < 0 ? QString() : line.left(semi);
    // "FR;France" gives the item "France=FR" with the data "FR". A line without ";" still adds an
    // item, which keeps combo rows equal to line numbers, as the selection below needs.
    combo->addItem(semi < 0 ? QStringLiteral("=") : line.mid(semi + 1) + u'=' + code, code);
    // The ";" makes the whole code match, not just its beginning.
    if (line.startsWith(country + u';')) selected = i;
  }
  if (combo->count() > 0) combo->setCurrentIndex(selected);
  return true;
}
