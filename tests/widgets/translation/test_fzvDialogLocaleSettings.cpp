// The editor of the generated site's interface texts, offscreen, on a French site with the
// German sub-language (tests/fixtures/sites/new), with and without a shopping cart.
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteMessageKeys.h"
#include "uzvTopic.h"
#include "zvModalDriver.h"

namespace test_fzvDialogLocaleSettings {

// Puts texts into the dialog through its table items and button handlers, then reads the outcome
// back from the file on disk, from the site's _LC and from a second dialog. The fixture writes
// small default files before it opens the site, so a text can come from the site's own file, from
// the defaults or, failing both, be the key itself. Catalogue indexes tie the parts together:
// Key() finds one, Edit() turns it into a page and row, and the saved file is checked in the same
// order.
constexpr LCID kFrench = 0x040C, kGerman = 0x0407;

// Index of a key in the catalogue.
int Key(const char* key) { return int(SiteMessageKeys().indexOf(QString::fromUtf8(key))); }

// The site must be open and current while a dialog lives, so tests build their dialogs after SetUp
// and let them go before TearDown.
class LocaleMessagesDialog : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FDir = CopySite("new");
    // The two files give "Shopping Cart" different texts, so "Panier" in a dialog proves the
    // French file was read. "Enter password title" is in the French file alone, and keys such as
    // "Collapsed menu button label" are in neither.
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-en.default.txt",
                       "\xEF\xBB\xBF[General]\r\nClose a zoomed image window prompt=Close\r\nShopping Cart=Cart\r\n");
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-fr.default.txt",
                       "\xEF\xBB\xBF[General]\r\nClose a zoomed image window prompt=Fermer\r\n"
                       "Enter password title=Page protégée\r\nShopping Cart=Panier\r\n");
    OpenSite();
  }
  void TearDown() override {
    // The current site is cleared before FSite is destroyed, otherwise the services would keep a
    // pointer to a dead site.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }
  void OpenSite() {
    HeadlessAppServices().SetCurrentSite(nullptr);
    // Destroys the old site first: make_unique alone would build the second one on the same
    // site14.xml while the first was still alive.
    FSite.reset();
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void UseCart() {
    TZvTopic* shop = FSite->AddTopic("catalogue", "Shop", "Shop", true, false);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(shop);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    ASSERT_TRUE(FSite->IsCartUsed());
  }
  QString FrenchFile() const { return FDir + "Data/_locales/LCSiteMessages-fr.txt"; }
  // Sets the text of a key index as the user would, through the list's item.
  static void Edit(TZvDialogLocaleSettings& dlg, int keyIndex, const QString& text) {
    // Page number and group index are the same, and a group covers the keys from First up to but
    // not including First + Count. With First 10 and Count 5, key 12 is row 2 and key 15 belongs
    // to another page.
    for (int page = 0; page < TZvDialogLocaleSettings::kPageCount; ++page) {
      const TZvSiteMessageGroup& g = SiteMessageGroups()[size_t(page)];
      if (keyIndex >= g.First && keyIndex < g.First + g.Count) {
        dlg.PageList(page)->item(keyIndex - g.First, 1)->setText(text);
        return;
      }
    }
    // Reached when no group holds the index, for instance the -1 that Key() returns for a misspelt
    // key.
    FAIL() << keyIndex;
  }
  // The "[General]" section as Python's configparser reads it: one "key\ttext" line per key.
  static QStringList ConfigParserEntries(const QString& file) {
    // An independent reader with strict rules: a duplicate key raises an error and so a non-zero
    // exit code. Only "=" separates, which keeps the colon of "Poll: Vote button text" inside the
    // key, optionxform=str keeps the case of keys, and utf-8-sig drops the byte order mark.
    const QString script = QStringLiteral(
        "import configparser,sys\n"
        "c=configparser.RawConfigParser(delimiters=('=',),strict=True,interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='utf-8-sig')\n"
        "for k,v in c.items('General'): print(k+'\\t'+v)\n");
    QString out;
    EXPECT_EQ(zvtest::RunTool("/usr/bin/python3", {"-c", script, file}, &out), 0) << out.toStdString();
    QStringList lines = out.split(u'\n');
    // The newline after the last print leaves one empty piece at the end. A key with an empty text
    // is no such piece, as its line still holds the key and a tab.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // Ends with a slash, as file names are appended to it directly.
  QString FDir;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(LocaleMessagesDialog, OkWritesEveryTextInCatalogueOrder) {
  const int close = Key("Close a zoomed image window prompt"), cart = Key("Shopping Cart"),
            search = Key("Search engine new search text"), menu = Key("Collapsed menu button label");
  // For a text that no file holds, _LC gives an empty string, while the dialog shows the key.
  EXPECT_EQ(FSite->_LC("Search engine new search text"), "");
  {
    // The block destroys this dialog before the file is examined.
    TZvDialogLocaleSettings dlg(nullptr, kFrench, -1);
    // Without a cart the shop page is hidden, its texts are still there.
    EXPECT_FALSE(dlg.tabSections->isTabVisible(1));
    EXPECT_EQ(dlg.MessageText(cart), "Panier");
    // Default texts, and the key itself where no file holds one.
    EXPECT_EQ(dlg.MessageText(close), "Fermer");
    EXPECT_EQ(dlg.MessageText(search), "Search engine new search text");
    // Three awkward values: an empty text, one holding the separator, and one with a line break,
    // which must become a single space because the file has one line per key.
    Edit(dlg, close, "");
    Edit(dlg, search, "a=b");
    Edit(dlg, menu, "deux\r\nlignes");
    EXPECT_EQ(dlg.MessageText(menu), "deux lignes");
    dlg.btnOKClick();
    EXPECT_EQ(dlg.result(), int(mrOk));
  }
  const QByteArray bytes = zvtest::ReadBytes(FrenchFile());
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[General]\r\n"));
  const QStringList entries = ConfigParserEntries(FrenchFile());
  // An ASSERT, because the at() calls below would run past the end of a shorter list.
  ASSERT_EQ(entries.size(), kSiteMessageKeyCount);
  for (int k = 0; k < kSiteMessageKeyCount; ++k)
    EXPECT_EQ(entries.at(k).section(u'\t', 0, 0), SiteMessageKeys().at(k)) << k;
  EXPECT_EQ(entries.at(close), SiteMessageKeys().at(close) + "\t");
  EXPECT_EQ(entries.at(search), SiteMessageKeys().at(search) + "\ta=b");
  EXPECT_EQ(entries.at(menu), SiteMessageKeys().at(menu) + "\tdeux lignes");
  // Never edited, yet written: OK stores the default texts too, so the saved file is complete by
  // itself.
  EXPECT_EQ(entries.at(cart), SiteMessageKeys().at(cart) + "\tPanier");
  // Looks at the raw bytes because configparser strips blanks around a value and would not notice
  // "key= ". The leading line break ties the key to the start of a line.
  EXPECT_TRUE(bytes.contains(QByteArray("\r\n" + SiteMessageKeys().at(close).toUtf8() + "=\r\n")));

  // The generator reads the new texts at once; the emptied one does not fall back.
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->_LC("Search engine new search text"), "a=b");
  EXPECT_EQ(FSite->_LC("Close a zoomed image window prompt"), "");
  // Reads the saved file afresh. The empty text wins over the default "Fermer" and is not marked,
  // since the mark compares with the stored text and not with the default.
  TZvDialogLocaleSettings again(nullptr, kFrench, -1);
  EXPECT_EQ(again.MessageText(close), "");
  EXPECT_EQ(again.MessageText(search), "a=b");
  EXPECT_FALSE(again.IsMarkedChanged(close));
}

TEST_F(LocaleMessagesDialog, CancelWritesNothing) {
  {
    TZvDialogLocaleSettings dlg(nullptr, kFrench, -1);
    // Gives Cancel a real change to discard.
    Edit(dlg, 0, "changed");
    dlg.btnCancel->click();
    EXPECT_EQ(dlg.result(), int(mrCancel));
  }
  EXPECT_FALSE(QFileInfo::exists(FrenchFile()));
}

TEST_F(LocaleMessagesDialog, AFailedWriteIsReportedAndTheDialogStays) {
  // A file where the site's message folder should be.
  ASSERT_TRUE(QDir(FDir + "Data/_locales").removeRecursively());
  // A plain file in place of the folder makes the write fail whatever rights the test runs with,
  // which a read-only folder would not do for root.
  zvtest::WriteBytes(FDir + "Data/_locales", "not a folder");
  // Starts from a clear flag, so the last check shows that a failed save does not set it.
  FSite->SetModified(false);
  TZvDialogLocaleSettings dlg(nullptr, kFrench, -1);
  QString shown;
  // Set up before btnOKClick, because the message box blocks that call until the driver has
  // answered it.
  zvtest::ModalDriver driver({[&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(box);
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  }});
  dlg.btnOKClick();
  EXPECT_TRUE(shown.startsWith("The texts could not be saved to this file:")) << shown.toStdString();
  EXPECT_NE(dlg.result(), int(mrOk));
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(LocaleMessagesDialog, PageShownAndRemembered) {
  // Makes page 1 visible, which the case with tabIndex 1 needs.
  UseCart();
  // A tabIndex from 0 to 5 wins over the remembered page (2 and 4 show 4). Outside that range, as
  // with -1 or 9, the remembered page counts, clamped to the existing ones: 9 shows 5 and -3 shows
  // 0.
  struct TCase {
    int remembered;
    int tabIndex;
    int shown;
  } cases[] = {
      {2, -1, 2}, {2, 9, 2}, {2, 4, 4}, {9, -1, 5}, {-3, -1, 0}, {0, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remembered << " " << c.tabIndex);
    SettingsIni().WriteInteger("DlgLocalize", "ActivePage", c.remembered);
    {
      TZvDialogLocaleSettings dlg(nullptr, kFrench, c.tabIndex);
      EXPECT_TRUE(dlg.tabSections->isTabVisible(1));
      EXPECT_EQ(dlg.tabSections->currentIndex(), c.shown);
      dlg.vleErrors->setColumnWidth(0, 123);
    }
    // Read once the dialog is gone. The page shown is what gets remembered, even when the argument
    // chose it: 4 replaces 2.
    EXPECT_EQ(SettingsIni().ReadInteger("DlgLocalize", "ActivePage", -1), c.shown);
    EXPECT_EQ(SettingsIni().ReadInteger("DlgLocalize", "ErrorsColWidth", -1), 123);
  }
}

TEST_F(LocaleMessagesDialog, ListsAndLabels) {
  TZvDialogLocaleSettings dlg(nullptr, kFrench, 0);
  EXPECT_EQ(dlg.lblTitle->text(), "'Français' messages translation");
  EXPECT_EQ(dlg.tabSections->count(), 6);
  int rows = 0;
  for (int page = 0; page < TZvDialogLocaleSettings::kPageCount; ++page) {
    QTableWidget* list = dlg.PageList(page);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Message description");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Message translation");
    for (int row = 0; row < list->rowCount(); ++row) {
      EXPECT_FALSE(list->item(row, 0)->flags() & Qt::ItemIsEditable);
      EXPECT_TRUE(list->item(row, 1)->flags() & Qt::ItemIsEditable);
    }
    rows += list->rowCount();
  }
  // The pages together have exactly as many rows as the catalogue has keys.
  EXPECT_EQ(rows, kSiteMessageKeyCount);
  // The General rows use Key() directly, which works only while that group starts at index 0.
  // Labels may differ from their keys: "Before label" reads "Before".
  struct {
    QTableWidget* list;
    int row;
    const char* label;
  } labels[] = {
      {dlg.vleGeneral, 0, "Close a zoomed image window prompt"},
      {dlg.vleGeneral, Key("Before label"), "Before"},
      {dlg.vleGeneral, Key("After label"), "After"},
      {dlg.vleErrors, 0, "Error"},
      {dlg.vleErrors, 5, "Error 404"},
      {dlg.vleErrors, 24, "Error 505"},
      {dlg.vleCustomerAccounts, 52, "Total"},
  };
  for (const auto& l : labels) EXPECT_EQ(l.list->item(l.row, 0)->text(), l.label);
  EXPECT_TRUE(dlg.btnOK->isDefault());
}

TEST_F(LocaleMessagesDialog, RowsAreLabelledInEveryInterfaceLanguage) {
  const struct {
    const char* lang;
    const char* password; // the label of "Enter password title"
    const char* poll;     // the label of "Poll: Vote button text"
  } cases[] = {
      {"es", "Título de la introducción de contraseña", "Encuesta: texto del botón Votar"},
      {"fr", "Titre de la saisie du mot de passe", "Sondage : texte du bouton Voter"},
      {"pt", "Título da introdução da palavra-passe", "Sondagem: texto do botão Votar"},
      {"it", "Titolo dell'inserimento della password", "Sondaggio: testo del pulsante Vota"},
      {"de", "Titel der Passworteingabe", "Umfrage: Text der Schaltfläche Abstimmen"},
  };
  // The program's catalogues.
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  const int password = Key("Enter password title"), poll = Key("Poll: Vote button text");
  const TZvSiteMessageGroup& iserv = SiteMessageGroups()[size_t(TZvSiteMessageGroupId::IServices)];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    // Switched before the dialog is built, so each language gets a dialog of its own.
    UseUILanguage(QString::fromLatin1(c.lang));
    TZvDialogLocaleSettings dlg(nullptr, kFrench, 0);
    EXPECT_EQ(dlg.vleGeneral->item(password, 0)->text(), QString::fromUtf8(c.password));
    // This page does not start at key 0, so its First is taken off to get the row.
    EXPECT_EQ(dlg.vleIServ->item(poll - iserv.First, 0)->text(), QString::fromUtf8(c.poll));
    // Nearly every row is labelled in the language (a few words are written alike, such as
    // "Coupons" in French; the error rows are "Error" and a code, which Spanish writes alike).
    QStringList english;
    for (int page = 0; page < TZvDialogLocaleSettings::kPageCount; ++page) {
      if (page == int(TZvSiteMessageGroupId::Errors)) continue;
      QTableWidget* list = dlg.PageList(page);
      const TZvSiteMessageGroup& g = SiteMessageGroups()[size_t(page)];
      // A label equal to its English key counts as untranslated; the limit below leaves room for
      // words spelt alike.
      for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0)->text() == SiteMessageKeys().at(g.First + row)) english << list->item(row, 0)->text();
    }
    EXPECT_LE(english.size(), 4) << english.join(", ").toStdString();
  }
  // The interface language outlives the dialogs, so it is set back for the tests that follow.
  UseUILanguage(QStringLiteral("en"));
}

TEST_F(LocaleMessagesDialog, ReloadedDefaultsShowChangedRowsInRedUntilOk) {
  // One key for each case: "Close a zoomed image window prompt" differs from its default, "Enter
  // password title" equals it, and "Collapsed menu button label" is in neither file.
  zvtest::WriteBytes(FrenchFile(), "\xEF\xBB\xBF[General]\r\nClose a zoomed image window prompt=Fermer la vue\r\n"
                                   "Enter password title=Page protégée\r\n");
  const int close = Key("Close a zoomed image window prompt"), title = Key("Enter password title"),
            menu = Key("Collapsed menu button label");
  {
    TZvDialogLocaleSettings dlg(nullptr, kFrench, -1);
    // isHidden() and not isVisible(): the dialog is never shown here, so isVisible() would be
    // false for every child.
    EXPECT_FALSE(dlg.dvlResetDefaults->isHidden());
    EXPECT_TRUE(dlg.dvlSendUsYourTranslation->isHidden());
    EXPECT_EQ(dlg.MessageText(close), "Fermer la vue");
    EXPECT_FALSE(dlg.IsMarkedChanged(close));
    zvtest::ModalDriver driver({[](QWidget* w) {
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
    }});
    dlg.dvlResetDefaultsClick();
    EXPECT_EQ(dlg.MessageText(close), "Fermer");
    // "Fermer" replaced the stored "Fermer la vue", so the row is marked; the next one got back
    // the text it already had.
    EXPECT_TRUE(dlg.IsMarkedChanged(close));
    EXPECT_FALSE(dlg.IsMarkedChanged(title));
    // A key the default file lacks reads as the key, which differs from the stored text.
    EXPECT_EQ(dlg.MessageText(menu), "Collapsed menu button label");
    // Typing the stored text back clears the mark.
    Edit(dlg, close, "Fermer la vue");
    // The mark follows the comparison with the stored text, not the fact that the cell was edited.
    EXPECT_FALSE(dlg.IsMarkedChanged(close));
    Edit(dlg, close, "Fermer");
    EXPECT_TRUE(dlg.IsMarkedChanged(close));
    dlg.btnOKClick();
  }
  TZvDialogLocaleSettings after(nullptr, kFrench, -1);
  EXPECT_EQ(after.MessageText(close), "Fermer");
  // After OK "Fermer" is itself the stored text, so nothing differs any more.
  EXPECT_FALSE(after.IsMarkedChanged(close));
}

TEST_F(LocaleMessagesDialog, ALanguageWithoutDefaultsOffersToSendTheTranslation) {
  // The link needs a support address in the options, with or without "mailto:" in front.
  struct TCase {
    const char* options;
    bool link;
  } cases[] = {
      {"[General]\r\nMailSupport=mailto:support@example.com\r\n", true},
      {"[General]\r\nMailSupport=support@example.com\r\n", true},
      {"[General]\r\nlocal=1\r\n", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.options);
    // Written before the dialog is built, which takes the address from these options.
    WriteFile("user/dovran14.ini", c.options);
    TZvDialogLocaleSettings dlg(nullptr, kGerman, -1);
    // SetUp writes default files for English and French only, so German has nothing to reset to.
    EXPECT_TRUE(dlg.dvlResetDefaults->isHidden());
    EXPECT_EQ(!dlg.dvlSendUsYourTranslation->isHidden(), c.link);
    EXPECT_TRUE(dlg.dvlSendUsYourTranslation->text().contains("no default translations for 'Deutsch'"))
        << dlg.dvlSendUsYourTranslation->text().toStdString();
    // A further language shows the main language's texts where it has none of its own.
    EXPECT_EQ(dlg.MessageText(Key("Enter password title")), "Page protégée");
  }
}

} // namespace test_fzvDialogLocaleSettings
