// The icon picker offscreen: how each kind of description opens it, the results of OK,
// "No icon" and the file window, the remembered settings and the picture preview.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogBrowseIcon.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvIconMarkers.h"

namespace test_fzvDialogBrowseIcon {

namespace {

// The settings section of the dialog; the tests use it both to prepare remembered values and to
// read back what was saved.
const QString kSection = QStringLiteral("DlgBrowseIcon");

// Puts the interface data and the icon fonts into the test's own directories before a dialog is
// built. The dialogs are driven through their public controls and are not shown.
class BrowseIconTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("ui"), UIDir());
    zvtest::InstallDataTree(QStringLiteral("templates/scripts/bootstrap/fonts"),
                            TemplatesDir() + QStringLiteral("scripts/bootstrap/fonts/"));
  }

  static QString Selected(const QListWidget* list) {
    const auto items = list->selectedItems();
    // With no selection the result is a null string, which compares equal to the empty text in the
    // case tables.
    return items.isEmpty() ? QString() : items.first()->text();
  }
  // The glyph list's entry of a name (as stored, with its alias suffix).
  static QListWidgetItem* GlyphItem(const TZvDialogBrowseIcon& d, const QString& name) {
    // The position in the glyph table is also the row in the list. An unknown name gives a null
    // pointer, which the callers do not test, so they must use names from the table.
    const int at = FindIconFontGlyph(BareGlyphName(name));
    return at < 0 ? nullptr : d.lvwFA->item(at);
  }
  static QString SelectedGlyph(const TZvDialogBrowseIcon& d) {
    const auto items = d.lvwFA->selectedItems();
    if (items.isEmpty()) return {};
    // The item stores its table position counted from 1, hence the subtraction.
    return IconFontGlyphs()[items.first()->data(Qt::UserRole).toInt() - 1].Name;
  }
};

// Opens the dialog on one description after another and compares the whole state of its controls:
// which list is shown, what is selected, and which buttons can be used.
TEST_F(BrowseIconTest, OpensOnWhatTheMarkersHold) {
  // Remembered values that differ from the first entries, so a case shows whether the dialog took
  // the size or colour from the description or from the settings.
  SettingsIni().WriteInteger(kSection, "LastSize", 2);
  // Colours keep red in the lowest byte: 0x0000FF is the red that is written as #FF0000.
  SettingsIni().WriteInteger(kSection, "LastColor", 0x0000FF);
  const struct {
    const char* spec;
    bool insideLink;
    bool symbols;   // the symbol list is shown
    const char* selected;
    // Index into the size box: 0 is normal, 1 is fa-lg, and 2 to 5 match the digit, so fa-5x gives
    // 5. A font icon without a size class gives 0, while a symbol without a digit takes the
    // remembered 2.
    int size;
    // Index into the position box: 0 for none, 1 for pull-left, 2 for pull-right.
    int pos;
    bool ownPicture; // the own-picture box is ticked (else hidden)
    const char* ok;
    bool okEnabled;
    bool noIcon;
    TColorValue color;
  } cases[] = {
      {"", false, false, "", 2, 0, false, "Insert icon", false, false, 0x0000FF},
      {"<ZVTI-SYMBOL>★3</ZVTI-SYMBOL>", false, true, "★", 3, 0, false, "Update icon", true, true, 0x0000FF},
      {"<ZVTI-SYMBOL>★</ZVTI-SYMBOL><ZVTI-STYLE>color:#00ff00</ZVTI-STYLE>", false, true, "★", 2, 0, false, "Update icon",
       true, true, 0x00FF00},
      {"<ZVTI-ICOFONT>fa fa-star fa-5x pull-right</ZVTI-ICOFONT>", false, false, "star", 5, 2, false, "Update icon", true, true,
       0x0000FF},
      // An alias written by its bare name selects its entry again.
      {"<ZVTI-ICOFONT>fa fa-automobile fa-lg</ZVTI-ICOFONT>", false, false, "automobile (alias)", 1, 0, false,
       "Update icon", true, true, 0x0000FF},
      // A glyph the table does not know: nothing selected, no "No icon".
      {"<ZVTI-ICOFONT>icon-star</ZVTI-ICOFONT>", false, false, "", 0, 0, false, "Insert icon", false, false, 0x0000FF},
      {"<ZVTI-ICOFILE>MEDIA_UID_x</ZVTI-ICOFILE><ZVTI-ICOCLASS>pull-left</ZVTI-ICOCLASS>", false, false, "", 2, 1, true,
       "Update icon", true, true, 0x0000FF},
      // Inside a link the colour of the description is not shown.
      {"<ZVTI-ICOFONT>fa fa-home</ZVTI-ICOFONT><ZVTI-STYLE>color:#ff0000</ZVTI-STYLE>", true, false, "home", 0, 0, false,
       "Update icon", true, true, kAutomaticColor},
  };
  for (const auto& c : cases) {
    TZvDialogBrowseIcon d(nullptr, QString::fromUtf8(c.spec), c.insideLink);
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(d.rbtSymbol->isChecked(), c.symbols);
    // isHidden reports what was set on the control itself, so it also works while the dialog is
    // not on screen; isVisible would be false throughout.
    EXPECT_EQ(d.lvwSymbols->isHidden(), !c.symbols);
    EXPECT_EQ(d.lvwFA->isHidden(), c.symbols);
    EXPECT_EQ(c.symbols ? Selected(d.lvwSymbols) : SelectedGlyph(d), QString::fromUtf8(c.selected));
    EXPECT_EQ(d.cbxFAIconSize->currentIndex(), c.size);
    EXPECT_EQ(d.cbxIconPos->currentIndex(), c.pos);
    EXPECT_EQ(d.chkUseIconFile->isChecked(), c.ownPicture);
    EXPECT_EQ(d.chkUseIconFile->isHidden(), !c.ownPicture);
    EXPECT_EQ(d.sbtBrowseIcon->text(), c.ownPicture ? "Browse..." : "Use your own icon/image file...");
    EXPECT_EQ(d.btnOK->text(), c.ok);
    EXPECT_EQ(d.btnOK->isEnabled(), c.okEnabled);
    EXPECT_EQ(d.btnNoIcon->isHidden(), !c.noIcon);
    EXPECT_EQ(d.dvlColor->Selected(), c.color);
    EXPECT_EQ(d.dvlColor->isHidden(), c.insideLink);
    // Inside a link the alignment box takes the place of the position box, so exactly one of the
    // two is available.
    EXPECT_EQ(d.cbxIconAlign->isHidden(), !c.insideLink);
    EXPECT_EQ(d.cbxIconPos->isHidden(), c.insideLink);
    // One row for each entry of the glyph table; the number has to follow when the table changes.
    EXPECT_EQ(d.lvwFA->count(), 593);
    EXPECT_EQ(d.lvwFA->font().family(), "FontAwesome");
  }
}

// Each case opens the dialog on a description, acts on it as a user would, and compares the result
// fields. Those stay empty when the window is not accepted.
TEST_F(BrowseIconTest, ResultsOfTheButtons) {
  const QString picture = PathOf(QStringLiteral("pics/mine.png"));
  QDir().mkpath(QFileInfo(picture).absolutePath());
  QImage(4, 4, QImage::Format_RGB32).save(picture);
  struct Case {
    const char* name;
    const char* spec;
    bool insideLink;
    // Works on the open dialog and ends with the click or call that is meant to close it.
    std::function<void(TZvDialogBrowseIcon&)> act;
    bool accepted;
    QString icon, symbol, symbolSize, pos, color;
  };
  // Builds the action for a glyph: select, set size, position and colour, then OK. The returned
  // lambda copies its arguments, since it runs after this call has ended. In the "pulled left"
  // case the normal size leaves its place in the class list empty, hence the two spaces before
  // pull-left.
  auto glyph = [](const char* name, int size, int pos, TColorValue color = kAutomaticColor) {
    return [=](TZvDialogBrowseIcon& d) {
      GlyphItem(d, QString::fromLatin1(name))->setSelected(true);
      d.cbxFAIconSize->setCurrentIndex(size);
      d.cbxIconPos->setCurrentIndex(pos);
      d.dvlColor->SetSelected(color);
      d.btnOK->click();
    };
  };
  auto symbol = [](QChar c, int size) {
    return [=](TZvDialogBrowseIcon& d) {
      // Switches to the symbol list first; the dialog may have opened on the glyphs.
      d.rbtSymbol->click();
      for (int i = 0; i < d.lvwSymbols->count(); ++i)
        if (d.lvwSymbols->item(i)->text() == c) d.lvwSymbols->item(i)->setSelected(true);
      // Size index 3 becomes "3em".
      d.cbxFAIconSize->setCurrentIndex(size);
      // With red in the low byte, 0x3366CC comes out as "#CC6633".
      d.dvlColor->SetSelected(0x3366CC);
      d.btnOK->click();
    };
  };
  const Case cases[] = {
      {"confirmed class list", "<ZVTI-ICOFONT>fa fa-star fa-5x pull-right</ZVTI-ICOFONT>", false,
       [](TZvDialogBrowseIcon& d) { d.btnOK->click(); }, true, "fa fa-star fa-5x pull-right", "", "", "", ""},
      {"glyph at the cursor", "", false, glyph("star", 0, 0), true, "fa fa-star", "", "", "", ""},
      {"glyph pulled left", "", false, glyph("anchor", 0, 1, 0x0000FF), true, "fa fa-anchor  pull-left", "", "", "",
       "#FF0000"},
      {"alias written bare", "", false, glyph("automobile (alias)", 2, 0), true, "fa fa-automobile fa-2x", "", "", "", ""},
      {"inside a link no colour", "", true, glyph("home", 1, 0, 0x00FF00), true, "fa fa-home fa-lg", "", "", "", ""},
      {"symbol with size", "", false, symbol(u'★', 3), true, "", "★", "3em", "", "#CC6633"},
      // A symbol at the normal size leaves the size as the description set it (empty).
      {"symbol normal size", "<ZVTI-SYMBOL>☆2</ZVTI-SYMBOL>", false, symbol(u'☆', 0), true, "", "☆", "", "", "#CC6633"},
      {"own picture kept", "<ZVTI-ICOFILE>MEDIA_UID_x</ZVTI-ICOFILE><ZVTI-ICOCLASS>pull-left</ZVTI-ICOCLASS>", false,
       [](TZvDialogBrowseIcon& d) { d.btnOK->click(); }, true, "MEDIA_UID_x", "", "", "pull-left", ""},
      {"no icon", "<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT><ZVTI-STYLE>color:#123456</ZVTI-STYLE>", false,
       [](TZvDialogBrowseIcon& d) { d.btnNoIcon->click(); }, true, "", "", "", "", ""},
      {"file chosen instead of a symbol", "<ZVTI-SYMBOL>★</ZVTI-SYMBOL>", false,
       [&](TZvDialogBrowseIcon& d) {
         d.cbxIconPos->setCurrentIndex(2);
         // Replaces the file window, which would block the test, by a function that answers at
         // once.
         d.FOpenFile = [&](const QString&, const QString&, const QString&) { return picture; };
         // Choosing a file accepts the dialog by itself, without a click on OK.
         d.sbtBrowseIcon->click();
       },
       true, QFileInfo(picture).absoluteFilePath(), "", "", "pull-right", ""},
      {"file window cancelled", "", false,
       [](TZvDialogBrowseIcon& d) {
         // An empty path stands for a cancelled window; the dialog then stays open with nothing
         // chosen.
         d.FOpenFile = [](const QString&, const QString&, const QString&) { return QString(); };
         d.sbtBrowseIcon->click();
       },
       false, "", "", "", "", ""},
      // Nothing chosen: OK leaves the window open.
      {"nothing chosen", "", false, [](TZvDialogBrowseIcon& d) { d.btnOKClick(); }, false, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZvDialogBrowseIcon d(nullptr, QString::fromUtf8(c.spec), c.insideLink);
    // The "nothing chosen" case calls the handler directly, because OK is disabled there and a
    // click on a disabled button does nothing.
    c.act(d);
    EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(d.FSelIcon, c.icon);
    EXPECT_EQ(d.FSelSymbol, c.symbol);
    EXPECT_EQ(d.FSymbolSize, c.symbolSize);
    EXPECT_EQ(d.FSelPos, c.pos);
    EXPECT_EQ(d.FSelColor, c.color);
  }
}

// The own picture and the list selection exclude each other: choosing one drops the other, and the
// browse button follows the tick.
TEST_F(BrowseIconTest, ChoosingFromAListUnticksTheOwnPicture) {
  TZvDialogBrowseIcon d(nullptr, QStringLiteral("<ZVTI-ICOFILE>MEDIA_UID_x</ZVTI-ICOFILE>"), false);
  ASSERT_TRUE(d.chkUseIconFile->isChecked());
  EXPECT_TRUE(d.sbtBrowseIcon->isEnabled());
  // Selecting in code sends the same selection signal as a mouse click, and that is what unticks
  // the box.
  GlyphItem(d, QStringLiteral("star"))->setSelected(true);
  EXPECT_FALSE(d.chkUseIconFile->isChecked());
  EXPECT_FALSE(d.sbtBrowseIcon->isEnabled());
  EXPECT_TRUE(d.btnOK->isEnabled());
  // Ticking it again drops the list's selection.
  d.chkUseIconFile->setChecked(true);
  EXPECT_TRUE(d.lvwFA->selectedItems().isEmpty());
}

// Each block destroys its dialog before the next is built, so what the next one shows can only
// have come through the settings.
TEST_F(BrowseIconTest, RemembersSizePositionColourAndFolder) {
  {
    TZvDialogBrowseIcon d(nullptr, QString(), false);
    GlyphItem(d, QStringLiteral("star"))->setSelected(true);
    d.cbxFAIconSize->setCurrentIndex(4);
    d.cbxIconPos->setCurrentIndex(2);
    d.dvlColor->SetSelected(0x112233);
    d.btnOK->click();
  }
  // The default of -1 cannot be mistaken for a saved value, so a key that was not written fails
  // here.
  EXPECT_EQ(SettingsIni().ReadInteger(kSection, "LastSize", -1), 4);
  EXPECT_EQ(SettingsIni().ReadInteger(kSection, "LastPos", -1), 2);
  EXPECT_EQ(SettingsIni().ReadInteger(kSection, "LastColor", -1), 0x112233);
  {
    TZvDialogBrowseIcon d(nullptr, QString(), false);
    EXPECT_EQ(d.cbxFAIconSize->currentIndex(), 4);
    EXPECT_EQ(d.dvlColor->Selected(), TColorValue(0x112233));
    // A symbol without its digit takes the last size too.
  }
  {
    TZvDialogBrowseIcon d(nullptr, QStringLiteral("<ZVTI-SYMBOL>★</ZVTI-SYMBOL>"), false);
    EXPECT_EQ(d.cbxFAIconSize->currentIndex(), 4);
  }
  // Inside a link nothing is remembered.
  {
    TZvDialogBrowseIcon d(nullptr, QString(), true);
    GlyphItem(d, QStringLiteral("home"))->setSelected(true);
    // Differs from the remembered 4 on purpose: the value read after this block must still be 4.
    d.cbxFAIconSize->setCurrentIndex(1);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(SettingsIni().ReadInteger(kSection, "LastSize", -1), 4);
  // The file window starts in the folder of the last file chosen.
  const QString picture = PathOf(QStringLiteral("icons/a.ico"));
  zvtest::WriteBytes(picture, "ico");
  QString asked;
  // The first round saves the folder of the chosen file and the second is offered it. The variable
  // is overwritten each time, so the check below concerns the second round.
  for (int round = 0; round < 2; ++round) {
    TZvDialogBrowseIcon d(nullptr, QString(), false);
    d.FOpenFile = [&](const QString&, const QString& folder, const QString&) {
      asked = folder;
      return picture;
    };
    d.sbtBrowseIcon->click();
  }
  EXPECT_EQ(asked, QFileInfo(picture).absolutePath());
}

// The media library that finds one picture.
class TOnePictureLib : public TZvPlainSiteMediaLib {
public:
  QString File;
  QString GetMediaFullPath(const QString& uid, int szMin, bool, bool) const override {
    // Answers only for pic1 with a minimum size of 1600, so the preview must ask for just that.
    // Another uid gets an empty path, as for a medium that cannot be found.
    return uid == QLatin1String("pic1") && szMin == 1600 ? File : QString();
  }
};

TEST_F(BrowseIconTest, PreviewShowsTheMediumScaledIntoTheBox) {
  auto site = NewSite();
  auto lib = std::make_unique<TOnePictureLib>();
  lib->File = PathOf(QStringLiteral("media/pic1.png"));
  QDir().mkpath(QFileInfo(lib->File).absolutePath());
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(QColor(0xFF, 0, 0));
  ASSERT_TRUE(wide.save(lib->File));
  // The site owns the library from here on and lib is null, so the path was set and used before
  // this line.
  site->FMediaLib = std::move(lib);
  AppServices().SetCurrentSite(site.get());
  for (const char* uid : {"pic1", "gone"}) {
    TZvDialogBrowseIcon d(nullptr, QStringLiteral("<ZVTI-ICOFILE>MEDIA_UID_%1</ZVTI-ICOFILE>").arg(uid), false);
    // The pixmap must exist in both cases; for the uid that is not found it holds plain
    // background.
    const QImage shown = d.pbxPicture->pixmap().toImage();
    ASSERT_FALSE(shown.isNull()) << uid;
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // Two pixels below the top edge. A picture four times as wide as high would cover only the
    // middle quarter of a square box, so this point lies above it.
    const QColor top = shown.pixelColor(shown.width() / 2, 2);
    if (QString::fromLatin1(uid) == QLatin1String("pic1")) {
      // A 4:1 picture fills the width, centred: red in the middle, the background above.
      EXPECT_EQ(centre, QColor(0xFF, 0, 0));
      EXPECT_NE(top, QColor(0xFF, 0, 0));
    } else {
      // The centre having the colour of the edge means that no picture was drawn.
      EXPECT_EQ(centre, top) << "an empty preview";
    }
  }
  // The site is a local variable and ends with the test, so the services must let go of it first.
  AppServices().SetCurrentSite(nullptr);
}

} // namespace

} // namespace test_fzvDialogBrowseIcon
