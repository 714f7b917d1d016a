// The languages page of the settings frame offscreen, on a site with French and German as
// additional languages: the main language that cannot be a sub-language, keeping one
// language, removing and moving languages, the enabling of the row buttons and the flags.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

#include "fzvDialogTranslateMode.h"
#include "fzvSettingsLanguagesPage.h"
#include "sDVXML.h"
#include "uzvSiteTranslationRun.h"
#include "sDVLocale.h"
#include "zvSettingsFrameFixture.h"

namespace test_LanguagesPage {

using zvtest::SettingsFrameTest;

namespace {

// Runs the page on a copy of the "langs" site, loaded anew in SetUp() and made the current site in
// place of the base fixture's. Page() clears the modified flag, then builds a frame and activates
// it at index 4, so a later GetModified() reflects what the page did. Tests act through the
// widgets and read back the rows and captions, the site object and its XML. Answers to questions
// are queued before the click that asks, and messages pile up in the headless services, so checks
// count them or look at the newest.
class LanguagesPage : public SettingsFrameTest {
protected:
  void SetUp() override {
    SettingsFrameTest::SetUp();
    // Assigning FSite destroys the site made by the base SetUp(), so the services must let go of
    // it first; otherwise they would hold a dangling pointer until the next line but one.
    AppServices().SetCurrentSite(nullptr);
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("langs")) + QStringLiteral("site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
  }
  TZvSettingsLanguagesPage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame(Host());
    f.OnActivate(true, 4);
    return *f.tabML;
  }
  TZvSettingsFrameHost Host() {
    TZvSettingsFrameHost host;
    // Counts the requests only; no list is filled here.
    host.FillLangList = [this] { ++FLangListFills; };
    return host;
  }
  static void PickLocale(TZvSettingsLanguagesPage& p, LCID lcid) {
    // The locale is looked up by its number, wrapped as quint32, the type ShownLocale() reads
    // back.
    const int index = p.cbxLocales->findData(QVariant::fromValue(quint32(lcid)));
    // A fatal assertion leaves only this helper, not the calling test, which then goes on with the
    // old selection.
    ASSERT_GE(index, 0);
    p.cbxLocales->setCurrentIndex(index);
    Q_EMIT p.cbxLocales->activated(index);
  }
  static LCID ShownLocale(const TZvSettingsLanguagesPage& p) { return p.cbxLocales->currentData().value<quint32>(); }
  static QStringList Rows(const TZvSettingsLanguagesPage& p) {
    QStringList rows;
    for (int i = 0; i < p.lbxML->count(); ++i) rows << p.lbxML->item(i)->text();
    return rows;
  }
  QString Xml() const { return QString::fromUtf8(SiteXml()); }
  static QStringList Messages() { return HeadlessAppServices().Messages(); }
  int FLangListFills = 0;
};

TEST_F(LanguagesPage, FillShowsTheSiteWithoutWriting) {
  // Taken before the page exists, to compare the site's values after the fill.
  const std::string before = SiteValues();
  TZvSettingsLanguagesPage& p = Page();
  // 1033 is 0x0409, English (United States).
  EXPECT_EQ(ShownLocale(p), 1033u);
  EXPECT_TRUE(p.chkSiteIsMultilingual->isChecked());
  EXPECT_EQ(p.CardPanelLang->currentWidget(), p.cpnlMultiLang);
  // Row 0 is a placeholder for the main language, so the sub-languages start at row 1. The other
  // tests count on this order: row 1 is fr, row 2 is de.
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "fr", "de"}));
  EXPECT_EQ(p.lbxML->currentRow(), 0);
  EXPECT_GT(FLangListFills, 0);
  // Row 0: no removal, no machine translation; the main language can be kept alone.
  EXPECT_FALSE(p.dvlRemoveLanguage->isEnabled());
  EXPECT_FALSE(p.btnLanguageEditUserLC->isEnabled());
  EXPECT_TRUE(p.btnToMonoLang->isEnabled());
  EXPECT_TRUE(p.dvlAddLanguage->isEnabled());
  EXPECT_TRUE(p.btnToMonoLang->text().contains(GetNativeLanguageName(1033))) << p.btnToMonoLang->text().toStdString();
  // Flags: none stored gives a rectangle of 16 pixels, all options off but kept.
  EXPECT_FALSE(p.chkMLFlagsIcons->isChecked());
  EXPECT_FALSE(p.cbxMLFlagsIconsShapes->isEnabled());
  EXPECT_EQ(p.cbxMLFlagsIconsShapes->currentText(), "Rectangle");
  EXPECT_EQ(p.cbxMLFlagsIconsSizes->currentText(), "16");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(SiteValues(), before);
  // A sub-language row enables its own commands and names them.
  p.lbxML->setCurrentRow(1);
  EXPECT_TRUE(p.dvlRemoveLanguage->isEnabled());
  EXPECT_TRUE(p.btnLanguageEditUserLC->isEnabled());
  EXPECT_TRUE(p.btnLanguageEditUserLC->text().contains(LanguageNameFromCode("fr")))
      << p.btnLanguageEditUserLC->text().toStdString();
}

TEST_F(LanguagesPage, SubLanguageCannotBecomeMainLanguage) {
  TZvSettingsLanguagesPage& p = Page();
  // The list already stands on French when the signal arrives. Refusing therefore takes two
  // things: leaving the site alone and putting the selection back to 1033.
  PickLocale(p, 0x040C); // French (France)
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages().first().contains("already in your additional language list")) << Messages().first().toStdString();
  EXPECT_EQ(ShownLocale(p), 1033u);
  EXPECT_EQ(FSite->GetSiteLCID(), 1033u);
  EXPECT_FALSE(FSite->GetModified());
  // Another language becomes the main one.
  PickLocale(p, 0x0410); // Italian (Italy)
  // Still the one message from the refused choice, so this change went through silently.
  EXPECT_EQ(Messages().size(), 1);
  EXPECT_EQ(FSite->GetSiteLCID(), 0x0410u);
  EXPECT_TRUE(p.btnLocaleSettings->text().contains(GetNativeLanguageName(0x0410)));
}

TEST_F(LanguagesPage, KeepOnlyTheMainLanguage) {
  TZvSettingsLanguagesPage& p = Page();
  // Makes sure there is a French value to lose; without it the later checks for missing tags would
  // pass on any site.
  ASSERT_TRUE(Xml().contains("<title-fr>"));
  // No: nothing changes.
  HeadlessAppServices().QueueButton(mbNo);
  p.btnToMonoLang->click();
  EXPECT_EQ(Rows(p).size(), 3);
  EXPECT_TRUE(FSite->GetSiteIsMultilingual());
  // Yes on row 0: every sub-language goes with its values, the main values stay.
  HeadlessAppServices().QueueButton(mbYes);
  p.btnToMonoLang->click();
  const QString xml = Xml();
  // A language shows in the XML in two forms, as a suffix on a value's tag, such as title-fr, and
  // as a tag named by the code itself. Both have to go.
  EXPECT_FALSE(xml.contains("-fr>")) << xml.toStdString();
  EXPECT_FALSE(xml.contains("-de>"));
  EXPECT_FALSE(xml.contains("<fr>"));
  EXPECT_EQ(FSite->XMLData()->ReadString("site.multilingual.enabled"), "0");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.title"), "Welcome");
  EXPECT_EQ(FSite->GetSiteLCID(), 1033u);
  EXPECT_EQ(Rows(p), QStringList{"<mainlang>"});
  EXPECT_FALSE(p.chkSiteIsMultilingual->isChecked());
  EXPECT_EQ(p.CardPanelLang->currentWidget(), p.cpnlSingleLang);
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(LanguagesPage, KeepOnlyASubLanguage) {
  TZvSettingsLanguagesPage& p = Page();
  // The selected row decides which language the button keeps, and its caption follows the
  // selection.
  p.lbxML->setCurrentRow(1); // fr
  EXPECT_TRUE(p.btnToMonoLang->text().contains(LanguageNameFromCode("fr")));
  HeadlessAppServices().QueueButton(mbYes);
  p.btnToMonoLang->click();
  // The French values became the main ones, French is the site's locale.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.title"), "Bienvenue");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.themedata.logo.slogan"), "Bienvenue chez nous");
  // A text without a French value keeps its main value.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.tos.title"), "Terms");
  // The sub-language is known by its bare code, which names no country, so the expected locale
  // comes from the conversion and not from a fixed number.
  EXPECT_EQ(FSite->GetSiteLCID(), LCIDFromLanguageCode("fr"));
  EXPECT_EQ(ShownLocale(p), LCIDFromLanguageCode("fr"));
  EXPECT_FALSE(FSite->GetSiteIsMultilingual());
  EXPECT_FALSE(Xml().contains("-fr>"));
  EXPECT_FALSE(Xml().contains("-de>"));
  EXPECT_EQ(Rows(p), QStringList{"<mainlang>"});
}

TEST_F(LanguagesPage, RemoveAndMoveLanguages) {
  TZvSettingsLanguagesPage& p = Page();
  // The first sub-language does not move up, the last not down.
  p.lbxML->setCurrentRow(1);
  // Moving up from row 1 would put fr above the main language, which has to stay in row 0.
  p.sbtMoveLangUp->click();
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "fr", "de"}));
  p.sbtMoveLangDown->click();
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "de", "fr"}));
  // The selection travels with the moved language: fr went from row 1 to row 2. The next click on
  // the down button thus acts on the last row and must change nothing.
  EXPECT_EQ(p.lbxML->currentRow(), 2);
  QStringList stored;
  FSite->FillLanguageList(stored);
  // The site's own list leaves out the main language, so it has one entry fewer than the rows
  // shown.
  EXPECT_EQ(stored, (QStringList{"de", "fr"}));
  p.sbtMoveLangDown->click();
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "de", "fr"}));
  // Removing the last row asks, then selects the row now last.
  HeadlessAppServices().QueueButton(mbYes);
  // Row 2, fr, is still selected and is the one removed. Its index no longer exists afterwards, so
  // the selection drops to row 1.
  p.dvlRemoveLanguage->click();
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "de"}));
  EXPECT_EQ(p.lbxML->currentRow(), 1);
  EXPECT_FALSE(Xml().contains("-fr>"));
  EXPECT_TRUE(Xml().contains("<title-de>"));
  // Cancel keeps the language.
  HeadlessAppServices().QueueButton(mbCancel);
  p.dvlRemoveLanguage->click();
  EXPECT_EQ(Rows(p), (QStringList{"<mainlang>", "de"}));
}

TEST_F(LanguagesPage, MachineTranslationNeedsAServiceAndTheUsersOwnKey) {
  // No service in the maker's options, an unknown one, and the Microsoft service without the
  // user's application id: a message, no translation window, nothing written.
  const struct {
    const char* options;
    const char* message;
  } cases[] = {{"", "are not currently available"},
               {"[Translator]\r\nService=deepl\r\n", "are not currently available"},
               {"[Translator]\r\nService=bing\r\n", "needs an application id"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    // The options file is replaced before the page of this round is built and used.
    zvtest::WriteBytes(DataDir() + "dovran14.ini", c.options);
    TZvSettingsLanguagesPage& p = Page();
    // Messages of earlier rounds stay in the list, so the check is for one more than before.
    const qsizetype shown = Messages().size();
    const std::string before = SiteValues();
    p.lbxML->setCurrentRow(2); // de
    // The button stays enabled without a usable service; the refusal comes only at the click.
    ASSERT_TRUE(p.btnLanguageEditUserLC->isEnabled());
    p.btnLanguageEditUserLC->click();
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_TRUE(Messages().last().contains(c.message)) << Messages().last().toStdString();
    EXPECT_EQ(SiteValues(), before);
    // Giving up early must not leave the window disabled.
    EXPECT_TRUE(p.window()->isEnabled());
  }
}

// Answers "DE:" and the text; the call numbered FailAt (from 1) answers the failure mark.
class PageFakeTranslator : public IDVTranslator {
public:
  // The count starts at 1: with 3, the first two calls translate and the third fails.
  explicit PageFakeTranslator(int failAt) : FFailAt(failAt) {}
  TDVTranslatorService Service() const override { return TDVTranslatorService::MyMemory; }
  // A failure comes back as ordinary text that begins with this mark, followed by the service's
  // reason.
  QString FailureMarker() const override { return QStringLiteral("²^²MM²^²"); }
  QString Translate(const QString& text, const QString&, const QString&) override {
    // Only the one call fails and later ones would translate again, so a run that ends there was
    // stopped by the caller.
    return ++FCalls == FFailAt ? FailureMarker() + QStringLiteral("quota exceeded") : QStringLiteral("DE:") + text;
  }

private:
  int FFailAt, FCalls = 0;
};

TEST_F(LanguagesPage, MachineTranslationStopsAtTheServicesFailure) {
  zvtest::WriteBytes(DataDir() + "dovran14.ini", "[Translator]\r\nService=mymemory\r\n");
  TZvSettingsLanguagesPage& p = Page();
  // Puts the fake in place of a real translator, so no service is contacted, and checks that the
  // page asks for the configured service and passes on the placeholders to be protected.
  p.FCreateTranslator = [](TDVTranslatorService service, const TDVTranslatorCall& call) {
    EXPECT_EQ(service, TDVTranslatorService::MyMemory);
    EXPECT_EQ(call.Protected, ProtectedPlaceholders());
    return std::make_unique<PageFakeTranslator>(3);
  };
  // Collected before the run: the texts still without a German value, in the order the checks
  // below rely on. At least three are needed, since the fake fails at the third.
  const QList<TZvSiteText> open = CollectSiteTexts(*FSite, "de", true);
  ASSERT_GE(open.size(), 3);
  p.lbxML->setCurrentRow(2); // de
  // The mode window takes the untranslated texts only.
  bool asked = false;
  // The click further down does not return while the mode window is open, so nothing after it
  // could answer. The timer fires inside the window's own event loop and presses OK from there.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The cast gives null while no modal window, or a different one, is active; the next tick then
    // looks again.
    if (auto* mode = qobject_cast<TZvDialogTranslateMode*>(QApplication::activeModalWidget())) {
      asked = true;
      EXPECT_TRUE(mode->rbtEmptyTextOnly->isChecked());
      EXPECT_TRUE(mode->mmoUText->isHidden());
      mode->btnOK->click();
    }
  });
  poll.start(10);
  const qsizetype shown = Messages().size();
  p.btnLanguageEditUserLC->click();
  poll.stop();
  EXPECT_TRUE(asked);
  ASSERT_EQ(Messages().size(), shown + 1);
  // The mark is cut off and only the reason after it is shown.
  EXPECT_EQ(Messages().last(), "The MyMemory Translator has returned this error : quota exceeded");
  EXPECT_EQ(ReadSiteTextTranslation(open[0], "de"), "DE:" + open[0].Source);
  EXPECT_EQ(ReadSiteTextTranslation(open[1], "de"), "DE:" + open[1].Source);
  // The two texts finished before the failure keep their translation, while the third stays empty
  // and does not receive the failure text.
  EXPECT_EQ(ReadSiteTextTranslation(open[2], "de"), "");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(p.window()->isEnabled());
  // Two of the open texts were filled, so the same collection is now shorter by two.
  EXPECT_EQ(CollectSiteTexts(*FSite, "de", true).size(), open.size() - 2);
}

TEST_F(LanguagesPage, FlagOptionsFollowTheShapeTable) {
  // Two flags make four shapes, with both set meaning Circle. The rows stand in the order of the
  // shape list, because the loop further down uses the list index to look up the expected flags.
  const struct {
    bool square, rounded;
    const char* shape;
  } cases[] = {{false, false, "Rectangle"}, {true, true, "Circle"}, {true, false, "Square"}, {false, true, "Rounded"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    FSite->SetMLIconSquare(c.square);
    FSite->SetMLIconRounded(c.rounded);
    FSite->SetMLIconSize(22);
    TZvSettingsLanguagesPage& p = Page();
    EXPECT_EQ(p.cbxMLFlagsIconsShapes->currentText(), c.shape);
    EXPECT_EQ(p.cbxMLFlagsIconsSizes->currentIndex(), -1); // 22 is not offered
  }
  TZvSettingsLanguagesPage& p = Page();
  p.chkMLFlagsIcons->click();
  EXPECT_TRUE(FSite->GetUseMLIcon());
  EXPECT_TRUE(p.cbxMLFlagsIconsShapes->isEnabled());
  for (int i = 0; i < 4; ++i) {
    p.cbxMLFlagsIconsShapes->setCurrentIndex(i);
    Q_EMIT p.cbxMLFlagsIconsShapes->activated(i);
    EXPECT_EQ(FSite->GetMLIconSquare(), cases[i].square) << i;
    EXPECT_EQ(FSite->GetMLIconRounded(), cases[i].rounded) << i;
  }
  // Entry 5 of the size list stands for 32 pixels.
  p.cbxMLFlagsIconsSizes->setCurrentIndex(5);
  Q_EMIT p.cbxMLFlagsIconsSizes->activated(5);
  EXPECT_EQ(FSite->GetMLIconSize(), 32);
  p.chkMLFlagsIconsBorder->click();
  // Compared with the box and not with a fixed value, so the check holds whichever state the box
  // started in.
  EXPECT_EQ(FSite->GetMLIconBorder(), p.chkMLFlagsIconsBorder->isChecked());
  p.chkMLFlagsIconsText->click();
  EXPECT_EQ(FSite->GetMLIconLabel(), p.chkMLFlagsIconsText->isChecked());
}

} // namespace

} // namespace test_LanguagesPage
