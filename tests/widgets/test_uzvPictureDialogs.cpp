/*
 * Checks the country list and the start folder of the picture dialog. The country combo box is
 * filled from a text file chosen by the program's language, while the selected entry follows the
 * user's locale. The picture dialog opens beside the current picture if that is a file of the
 * user's, and otherwise in the pictures folder. The tests write the files they need into the
 * fixture's folders first, since both helpers look at what exists on disk.
 */
#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>

#include "../model/zvSiteTestSupport.h"
#include "sDVIniFile.h"
#include "uzvPictureDialogs.h"

namespace test_uzvPictureDialogs {

namespace {

class CountryComboTest : public zvtest::SiteTest {};

TEST_F(CountryComboTest, ListsNameAndCodeAndSelectsTheUsersCountry) {
  // Each line is "code;name". The last one has no semicolon and still takes a place in the list,
  // as the entry "=".
  WriteFile("program/locale/countries-fr.txt", "DE;Allemagne\r\nUS;États-Unis\r\nFR;France\r\nbroken\r\n");
  WriteFile("program/locale/countries-en.txt", "DE;Germany\r\nUS;United States\r\n");
  SettingsIni().WriteString("General", "Language", "fr");
  struct Case {
    // The region part decides: "US" finds the second line even though the names are French. "CH"
    // is not in the list, so the first entry is selected.
    const char* userLocale;
    int selected;
  } cases[] = {{"fr-FR", 2}, {"en-US", 1}, {"de-DE", 0}, {"it-CH", 0}};
  for (const Case& c : cases) {
    SetUserLocaleName(c.userLocale);
    QComboBox combo;
    ASSERT_TRUE(FillCountryCombo(&combo));
    ASSERT_EQ(combo.count(), 4);
    // The French name proves that the file was chosen by the program's language and not by the
    // user's locale, which changes in every round.
    EXPECT_EQ(combo.itemText(1), QString::fromUtf8("États-Unis=US"));
    EXPECT_EQ(combo.itemData(2).toString(), "FR");
    EXPECT_EQ(combo.itemText(3), "=");
    EXPECT_EQ(combo.currentIndex(), c.selected) << c.userLocale;
  }
  // No list at all: nothing to choose from.
  QFile::remove(LocaleDir() + "countries-fr.txt");
  // The English list has to go as well, so that no other language's list is left to fill the box
  // from.
  QFile::remove(LocaleDir() + "countries-en.txt");
  QComboBox combo;
  combo.addItem("stale");
  EXPECT_FALSE(FillCountryCombo(&combo));
  // The box is emptied even when the call fails, so no old choice can be taken for a country.
  EXPECT_EQ(combo.count(), 0);
}

TEST_F(CountryComboTest, PictureDialogStartsBesideTheCurrentPicture) {
  const QString pic = WriteFile("pics/a.png", "x");
  SettingsIni().WriteString("General", "Language", "en");
  TZvSysDialogBrowsePicture dialog(nullptr, pic);
  EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QFileInfo(pic).absolutePath());
  EXPECT_EQ(dialog.nameFilters(),
            QStringList{"Pictures (*.jpg *.jpeg *.png *.webp *.gif *.svg)"});
  EXPECT_FALSE(dialog.MultiSel());
  dialog.SetMultiSel(true);
  EXPECT_TRUE(dialog.MultiSel());
  // Multiple selection is passed on to the file dialog's own mode, which is what lets the user
  // mark several files.
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
}

// Without a current picture of the user's, the dialog starts in the user's pictures, never
// in a folder of the program's own.
TEST_F(CountryComboTest, PictureDialogStartsInTheUsersPicturesOtherwise) {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // The pictures folder may not exist on the test machine; then the home folder is expected.
  const QString usersPictures = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
  const QString own = WriteFile("program/templates/images/logo.png", "x");
  // Files in the per-user data folder, like thumbnails, count as the program's own just as its
  // templates do.
  const QString perUser = WriteFile("user/temp/thumb.jpg", "x");
  const QString mine = WriteFile("holidays/beach.jpg", "x");
  const struct {
    QString current;
    QString folder;
  } cases[] = {
      {QString(), usersPictures},
      {own, usersPictures},
      {perUser, usersPictures},
      {PathOf("gone/away.jpg"), usersPictures},
      {mine, QFileInfo(mine).absolutePath()},
  };
  for (const auto& c : cases) {
    TZvSysDialogBrowsePicture dialog(nullptr, c.current);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(c.folder).absolutePath()) << c.current.toStdString();
  }
}

} // namespace

} // namespace test_uzvPictureDialogs
