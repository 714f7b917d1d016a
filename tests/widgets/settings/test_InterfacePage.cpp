// The program interface page of the settings frame: the interface language stored for the
// next start, the colour mode, the design toolbar, the check boxes kept in the program
// settings, and the site's date format.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include "fzvSettingsInterfacePage.h"
#include "zvSettingsFrameFixture.h"

namespace test_InterfacePage {

using zvtest::SettingsFrameTest;

namespace {

// Drives the page through its widgets and reads the outcome from the settings ini, the host
// callbacks and the site object. A test gets its page from Page(), which builds a frame around the
// given host and activates it at index 11, so values the page is to show must be stored before
// that call. Pick() and Ini() are the two ends of many checks: one changes a list as a user would,
// the other reads the raw stored text. Several pages may be made within one test, and the ini
// carries values from one to the next.
class InterfacePage : public SettingsFrameTest {
protected:
  // The host is moved on into the frame, so its callbacks have to be set before this call.
  TZvSettingsInterfacePage& Page(TZvSettingsFrameHost host = {}) {
    TZvMainFrameSettings& f = MakeFrame(std::move(host));
    f.OnActivate(true, 11);
    return *f.tabZarvoSettings;
  }
  // The user picks an entry of a list.
  static void Pick(QComboBox* list, int index) {
    // setCurrentIndex() does not emit activated, which Qt reserves for a choice by the user, so
    // the signal is sent by hand after the index is in place.
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  // The fallback text tells a key that was never written apart from one stored as "0" or as an
  // empty text.
  static QString Ini(const char* key) { return SettingsIni().ReadString("General", key, "<none>"); }
};

TEST_F(InterfacePage, LanguageStoredForNextStart) {
  QStringList stored;
  TZvSettingsFrameHost host;
  // Stands in for the program: the list shows how often the page called, and the write is what the
  // later Ini("Language") check reads back.
  host.SetLanguage = [&](const QString& code) {
    stored << code;
    SettingsIni().WriteString("General", "Language", code);
  };
  TZvSettingsInterfacePage& p = Page(std::move(host));
  // Sorted by name, the language in use selected.
  QStringList names;
  for (int i = 0; i < p.cbxUILang->count(); ++i) names << p.cbxUILang->itemText(i);
  EXPECT_EQ(names, QStringList({"Deutsch", "English", "Español", "Français", "Italiano", "Português"}));
  // An entry's data is a name=code pair, and only the code part reaches SetLanguage: picking
  // Deutsch passes "de".
  EXPECT_EQ(p.cbxUILang->currentData().toString(), "English=en");
  // isHidden() reads the label's own state, whereas isVisible() would also be false under a parent
  // that is not shown.
  EXPECT_TRUE(p.lblUILangHint->isHidden());

  Pick(p.cbxUILang, p.cbxUILang->findText("Deutsch"));
  EXPECT_EQ(stored, QStringList{"de"});
  EXPECT_EQ(Ini("Language"), "de");
  EXPECT_FALSE(p.lblUILangHint->isHidden());
  EXPECT_TRUE(p.lblUILangHint->font().bold());
  // The running interface keeps its language.
  EXPECT_EQ(GetUILangCode(), "en");

  // Back to the language in use: the hint goes, nothing more is stored.
  Pick(p.cbxUILang, p.cbxUILang->findText("English"));
  EXPECT_TRUE(p.lblUILangHint->isHidden());
  EXPECT_EQ(stored, QStringList{"de"});
}

TEST_F(InterfacePage, ColourModeStoredAndAppliedWhenSchemeChanges) {
  // A restyle is due only if the effective scheme changes, not whenever the stored word does. From
  // "auto" on a dark desktop, picking Dark gives 0; from "dark" on a light desktop, picking Auto
  // gives 1.
  struct Case {
    const char* stored;
    bool desktopDark;
    const char* picked;
    int restyles;
  } cases[] = {
      {"auto", true, "rbtColorModeDark", 0},   // already dark
      {"auto", true, "rbtColorModeLight", 1},
      {"auto", false, "rbtColorModeDark", 1},
      {"dark", false, "rbtColorModeAuto", 1},  // the desktop is light
      {"light", true, "rbtColorModeAuto", 1},
      {"light", false, "rbtColorModeAuto", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " -> " + c.picked);
    const bool dark = c.desktopDark;
    // Probe and scheme are set before the page is built, so each case starts from its own
    // effective scheme. The probe holds a copy of the flag and does not depend on the loop
    // variable.
    SetSystemDarkModeProbe([dark] { return dark; });
    SetAppColorScheme(c.stored);
    int restyles = 0;
    TZvSettingsFrameHost host;
    host.UpdateDarkColorMode = [&] {
      ++restyles;
    };
    TZvSettingsInterfacePage& p = Page(std::move(host));
    auto* button = p.findChild<QRadioButton*>(c.picked);
    ASSERT_NE(button, nullptr);
    button->click();
    // The button carries its stored word in the HelpKeyword property, so the expected text comes
    // from the button itself.
    EXPECT_EQ(Ini("AppColorScheme"), button->property("HelpKeyword").toString());
    EXPECT_EQ(restyles, c.restyles);
  }
}

TEST_F(InterfacePage, FillShowsStoredPreferences) {
  // Unknown words fall back to Light, and the comparison is case-sensitive: "Dark" is not "dark".
  // A size outside the list, here 5 or -1, leaves no entry selected.
  struct Case {
    const char* scheme;
    const char* checked;
    const char* size; // DesignToolbarSize as stored
    int sizeIndex;
  } cases[] = {
      {"auto", "rbtColorModeAuto", "0", 0},  {"dark", "rbtColorModeDark", "2", 2},
      {"light", "rbtColorModeLight", "1", 1}, {"sepia", "rbtColorModeLight", "5", -1},
      {"Dark", "rbtColorModeLight", "-1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    SettingsIni().WriteString("General", "AppColorScheme", c.scheme);
    SettingsIni().WriteString("General", "DesignToolbarSize", c.size);
    // Taken after the case's values are written and before the page exists, so a difference can
    // only come from opening the page.
    const QByteArray ini = IniBytes();
    TZvSettingsInterfacePage& p = Page();
    EXPECT_TRUE(p.findChild<QRadioButton*>(c.checked)->isChecked());
    EXPECT_EQ(p.cbxDesignToolbarSize->currentIndex(), c.sizeIndex);
    // The frame's last tab is not a value of this page. With that key removed the bytes must equal
    // the snapshot, which shows that filling writes no default or corrected value back.
    SettingsIni().DeleteKey("General", "LastSettingsTab");
    EXPECT_EQ(IniBytes(), ini);
  }
}

TEST_F(InterfacePage, ProgramPreferences) {
  TZvSettingsInterfacePage& p = Page();
  // Defaults of an empty settings file.
  EXPECT_EQ(p.cbxDesignToolbarAlign->currentIndex(), 1);
  EXPECT_EQ(p.cbxDesignToolbarSize->currentIndex(), 0);
  EXPECT_TRUE(p.chkOldBackupWarning->isChecked());
  EXPECT_TRUE(p.chkSpellChecking->isChecked());
  EXPECT_FALSE(p.chkHideSidebar->isChecked());
  EXPECT_TRUE(p.rbtColorModeAuto->isChecked());

  // The key asks whether the toolbar is on the left, so the stored number runs opposite to the
  // index: entry 0 stores "1", entry 1 stores "0".
  Pick(p.cbxDesignToolbarAlign, 0);
  EXPECT_EQ(Ini("DesignToolbarOnLeft"), "1");
  Pick(p.cbxDesignToolbarAlign, 1);
  EXPECT_EQ(Ini("DesignToolbarOnLeft"), "0");
  Pick(p.cbxDesignToolbarSize, 2);
  EXPECT_EQ(Ini("DesignToolbarSize"), "2");
  p.chkOldBackupWarning->click();
  EXPECT_EQ(Ini("CheckOldBackup"), "0");
  p.chkSpellChecking->click();
  EXPECT_EQ(Ini("SpellChecking"), "0");
  p.chkHideSidebar->click();
  EXPECT_EQ(Ini("HideSidebar"), "1");
  p.chkHtaccessWarning->click();
  // This click leaves no such key in the General section, hence the fallback text.
  EXPECT_EQ(Ini("HtaccessWarning"), "<none>");
  // None of them is a site setting.
  EXPECT_FALSE(FSite->GetModified());

  // A new frame shows what was stored.
  TZvSettingsInterfacePage& again = Page();
  EXPECT_EQ(again.cbxDesignToolbarAlign->currentIndex(), 1);
  EXPECT_EQ(again.cbxDesignToolbarSize->currentIndex(), 2);
  EXPECT_FALSE(again.chkOldBackupWarning->isChecked());
  EXPECT_FALSE(again.chkSpellChecking->isChecked());
  EXPECT_TRUE(again.chkHideSidebar->isChecked());
}

TEST_F(InterfacePage, DateFormatOfSite) {
  // Without a stored format the interface language decides: English gives entry 1, German and
  // French entry 0. A stored text wins over the language, and the unlisted "yyyy-mm-dd" shows
  // entry 1 even under German.
  struct Case {
    const char* lang;
    const char* stored; // nullptr: none
    int index;
  } cases[] = {
      {"en", nullptr, 1}, {"de", nullptr, 0}, {"fr", nullptr, 0},
      {"en", "dd/mm/yyyy", 0}, {"de", "mm/dd/yyyy", 1}, {"de", "yyyy-mm-dd", 1},
  };
  for (const Case& c : cases) {
    // The null pointer is replaced first, because appending it to a std::string is undefined.
    SCOPED_TRACE(std::string(c.lang) + (c.stored ? c.stored : "-"));
    UseUILanguage(c.lang);
    FSite->XMLData()->FindTag("site.general", true)->WriteString("userdateformat", c.stored ? c.stored : "");
    // Cleared after the preparation, so the check below speaks for the filling alone.
    FSite->SetModified(false);
    TZvSettingsInterfacePage& p = Page();
    EXPECT_EQ(p.cbxUserDateFormat->currentIndex(), c.index);
    EXPECT_FALSE(FSite->GetModified());
  }
  // The last case left German active.
  UseUILanguage("en");
  TZvSettingsInterfacePage& p = Page();
  Pick(p.cbxUserDateFormat, 0);
  EXPECT_EQ(FSite->GetUserDateFormat(), "dd/mm/yyyy");
  EXPECT_TRUE(FSite->GetModified());
  Pick(p.cbxUserDateFormat, 1);
  EXPECT_EQ(FSite->GetUserDateFormat(), "mm/dd/yyyy");
}

} // namespace

} // namespace test_InterfacePage
