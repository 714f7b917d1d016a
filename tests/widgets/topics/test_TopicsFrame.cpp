// The topics work frame offscreen, without its browser: activation by tag, the topic list
// kept by object, the side panel, the language list and the lists filled when it is made.
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "uzvTopicListBox.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeFontPage.h"
#include "fzvThemeTabs.h"
#include "fzvTopicPresentation.h"
#include "uzvEditorDialogs.h"
#include "uzvThemeWidgetPackages.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicListItems.h"
#include "uzvTopicList.h"
#include "uzvTopicsFrameLists.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicsFrame {

using zvtest::TopicsSiteTest;

namespace {

// The hidden option lists of the theme pages that the frame keeps on the expert theme tab
// itself (the theme pages have their own lists of those names).
QComboBox* ThemeOptionList(const TZvMainFrameTopics& f, const char* name) {
  const QWidget* tab = zvtest::Ctl<QWidget>(f, "tabEditTheme");
  return tab ? tab->findChild<QComboBox*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

class TopicsFrame : public TopicsSiteTest {
protected:
  TZvMainFrameTopics& Frame(TZvTopicsFrameHost host = {}) {
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    FFrame->Seams().CreateBrowser = false;
    return *FFrame;
  }
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  TZvTopic* Selected() const {
    return TopicOfItem(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
                           ->model()
                           ->index(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->currentIndex(), 0));
  }
  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

TEST_F(TopicsFrame, ActivationByTag) {
  TZvSite& site = OpenFixtureSite();
  site.SetSiteIntroPageUID("contact");
  TZvMainFrameTopics& f = Frame();
  // The first content activation selects the first topic; the list ends with the terms entry.
  f.OnActivate(true, 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 1);
  EXPECT_EQ(f.CurrentTopic(), Topic("home"));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count(), 1 + 6 + 1);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")
                ->itemData(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1, kPseudoPageItemRole)
                .toInt(),
            5);
  EXPECT_TRUE(f.IsEditorActive());
  EXPECT_TRUE(f.ShownPage() == TZvTopicsPage::Editing);
  EXPECT_TRUE(EditorFlags().ContentPanelShown);
  EXPECT_EQ(f.OnContextHelp(), 37);

  struct Case {
    int tag;
    int index;         // selected entry, -2: not checked
    TZvTopicsPage page; // the page shown
  } cases[] = {
      {60, 1, TZvTopicsPage::Editing},  {61, 2, TZvTopicsPage::Editing},  {59 + 4, 4, TZvTopicsPage::Editing},
      {0, 4, TZvTopicsPage::Editing},  // the topic selected before
      {53, 6, TZvTopicsPage::Editing}, // the introduction page (the contact page, entry 6)
      {8, -2, TZvTopicsPage::NewTopic}, {2, -2, TZvTopicsPage::NewTopic}, {59, -2, TZvTopicsPage::NewTopic},
  };
  for (const Case& c : cases) {
    f.OnActivate(true, c.tag);
    if (c.index != -2) {
      EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), c.index) << c.tag;
    }
    EXPECT_TRUE(f.ShownPage() == c.page) << c.tag;
    EXPECT_EQ(f.OnContextHelp(), 37) << c.tag;
  }
  // Leaving the frame forgets the topic but keeps the list.
  f.OnActivate(false, 0);
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count(), 8);
}

TEST_F(TopicsFrame, ThemeElementTagOpensTheExpertPageOnce) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 0);
  f.OnActivate(true, -13);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  EXPECT_EQ(f.ThemeSelector(), "pagecontent");
  EXPECT_TRUE(f.IsThemePageShown());
  EXPECT_FALSE(f.IsEditorActive());
  EXPECT_TRUE(EditorFlags().ThemePanelShown);
  EXPECT_FALSE(EditorFlags().ContentPanelShown);
  for (QToolButton* b :
       {f.Button(TZvTopicsButton::EditMenu), f.Button(TZvTopicsButton::NewTopic), f.Button(TZvTopicsButton::TopicProps),
        f.Button(TZvTopicsButton::Duplicate), f.Button(TZvTopicsButton::Delete)})
    EXPECT_TRUE(b->isHidden() && !b->isEnabled()) << b->objectName().toStdString();
  // The slide topics: a blank first entry, then the topics.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxSliderTopics")->itemText(0), "");
  EXPECT_GT(zvtest::Ctl<QComboBox>(f, "cbxSliderTopics")->count(), 1);

  // A second activation with the page shown and the frame filled changes nothing more: the
  // list is not refilled and the content flag stays as a test left it.
  zvtest::Ctl<QComboBox>(f, "cbxSliderTopics")->clear();
  EditorFlags().ContentPanelShown = true;
  f.OnActivate(true, -13);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxSliderTopics")->count(), 0);
  EXPECT_TRUE(EditorFlags().ContentPanelShown);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  // The theme page is still the page shown.
  EXPECT_TRUE(EditorFlags().ThemePanelShown);

  // Back to the content page: the five topic buttons return.
  f.OnActivate(true, 0);
  for (QToolButton* b :
       {f.Button(TZvTopicsButton::EditMenu), f.Button(TZvTopicsButton::NewTopic), f.Button(TZvTopicsButton::TopicProps),
        f.Button(TZvTopicsButton::Duplicate), f.Button(TZvTopicsButton::Delete)})
    EXPECT_TRUE(!b->isHidden() && b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(TopicsFrame, SelectionFollowsTheTopicAfterReorder) {
  TZvSite& site = OpenFixtureSite();
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 63); // entry 4: the group "news"
  ASSERT_EQ(Selected(), Topic("news"));
  site.TopicList()->Exchange(0, 3);
  f.FSkipOnActivate = false;
  f.OnActivate(true, 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 1);
  EXPECT_EQ(Selected(), Topic("news"));
  EXPECT_EQ(f.CurrentTopic(), Topic("news"));
  // A topic that left the list: the first topic is selected.
  site.TopicList()->Delete(0);
  f.FSkipOnActivate = false;
  f.OnActivate(true, 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 1);
  EXPECT_EQ(Selected(), Topic("pics"));
}

// Each entry of the list carries its topic, whichever way it is read or written; the list
// follows a rename once refilled.
TEST_F(TopicsFrame, EveryEntryCarriesItsTopic) {
  TZvSite& site = OpenFixtureSite();
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 0);
  QComboBox* box = zvtest::Ctl<QComboBox>(f, "cbxTopicList");
  const auto check = [&] {
    QList<QPair<QString, TZvTopic*>> expected;
    site.TopicList()->FillListCtrl(expected);
    ASSERT_EQ(box->count(), expected.size() + 1);
    for (int i = 1; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const QModelIndex index = box->model()->index(i, 0);
      EXPECT_EQ(box->itemText(i), expected[i].first);
      EXPECT_EQ(TopicOfItem(index), expected[i].second);
      EXPECT_EQ(ItemObject(box, i), quintptr(expected[i].second));
      QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(kTopicItemRole)};
      box->model()->multiData(index, roles);
      EXPECT_EQ(roles[0].data().toString(), expected[i].first);
      EXPECT_EQ(roles[1].data().value<quintptr>(), quintptr(expected[i].second));
    }
    EXPECT_EQ(ItemObject(box, box->count() - 1), quintptr(kTermsPseudoPage));
  };
  check();
  TZvTopic* first = (*site.TopicList())[0];
  first->SetTopicName(QStringLiteral("A much longer name than the topic had before"));
  f.ResetTopicList();
  check();

  // An entry given another topic, and a copy of it.
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  ASSERT_NE(model, nullptr);
  TZvTopic* second = TopicOfItem(model->index(2, 0));
  box->setItemData(1, QVariant::fromValue(quintptr(second)), kTopicItemRole);
  EXPECT_EQ(TopicOfItem(model->index(1, 0)), second);
  const std::unique_ptr<QStandardItem> copy(model->item(1)->clone());
  EXPECT_EQ(copy->data(kTopicItemRole).value<quintptr>(), quintptr(second));
  EXPECT_EQ(copy->text(), model->item(1)->text());
  EXPECT_EQ(FindItemObject(box, quintptr(second), 0), 1);
}

TEST_F(TopicsFrame, SiteWithoutTopicsShowsTheTermsEntry) {
  FSite = OpenSiteWithTopics("", "", "empty");
  AppServices().SetCurrentSite(FSite.get());
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 0);
  ASSERT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count(), 2);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 1);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->itemText(1), FSite->GetSiteTermsLabel());
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_EQ(f.PreviewTopic(), nullptr);
  f.TopicList().AddTermsPseudoTopic();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count(), 2);
}

TEST_F(TopicsFrame, SidePanelSwitch) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 0);
  ASSERT_TRUE(f.IsSidePanelVisible());
  f.ShowSidePanel(true);
  EXPECT_FALSE(f.IsSidePanelVisible());
  EXPECT_FALSE(EditorFlags().ContentPanelShown);
  f.ShowSidePanel(true);
  EXPECT_TRUE(f.IsSidePanelVisible());
  EXPECT_TRUE(EditorFlags().ContentPanelShown);
  // The button itself does the same.
  f.Button(TZvTopicsButton::FullScreen)->click();
  EXPECT_FALSE(f.IsSidePanelVisible());
  // Every activation brings the design layout back.
  f.OnActivate(true, 0);
  EXPECT_TRUE(f.IsSidePanelVisible());
  // The hidden debug box sets the inline-editing flag both ways.
  zvtest::Ctl<QCheckBox>(f, "chkCKEditMode")->setChecked(true);
  EXPECT_TRUE(EditorFlags().InlineEditDebug);
  zvtest::Ctl<QCheckBox>(f, "chkCKEditMode")->setChecked(false);
  EXPECT_FALSE(EditorFlags().InlineEditDebug);
}

TEST_F(TopicsFrame, LanguageList) {
  TZvSite& site = OpenFixtureSite();
  QList<int> changes;
  int mainIndex = 0;
  TZvTopicsFrameHost host;
  host.LanguageIndex = [&] { return mainIndex; };
  host.LanguageCode = [&] { return mainIndex == 1 ? QString("de") : QString("en"); };
  host.ChangeLanguage = [&](int index) { changes << index; };
  TZvMainFrameTopics& f = Frame(host);
  f.OnActivate(true, 0);
  ASSERT_EQ(zvtest::Ctl<QComboBox>(f, "cbxLangs")->count(), 2);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxLangs")->currentIndex(), 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxLangs")->itemData(1).toString(), "de");
  // The choice goes to the main window, and stays selected when the list is refilled.
  zvtest::Ctl<QComboBox>(f, "cbxLangs")->setCurrentIndex(1);
  f.cbxLangsChange();
  EXPECT_EQ(changes, QList<int>{1});
  f.FillLangList();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxLangs")->currentIndex(), 1);
  // A single-language site lists one language and ignores a change.
  site.SetSiteIsMultilingual(false);
  f.FillLangList();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxLangs")->count(), 1);
  f.cbxLangsChange();
  EXPECT_EQ(changes, QList<int>{1});
}

TEST_F(TopicsFrame, ListsFilledAtConstruction) {
  WriteFile("program/templates/fonts/fonts.txt", "Arial\r\nRoboto\r\n");
  WriteFile("program/templates/gradients.txt", "linear-gradient(red, blue)\n");
  WriteFile("program/templates/scripts/css/reset.css",
            "a{}\n@keyframes fadeIn {from{opacity:0}}\n@keyframes  bounce{0%{}}\n.x{}");
  // Button styles: the program's, one of them overridden by the user's overlay, one without
  // its settings file.
  WriteFile("program/templates/widgets/btn-round/btn.ini", "[x]");
  WriteFile("program/templates/widgets/btn-flat/btn.ini", "[x]");
  WriteFile("program/templates/widgets/btn-empty/readme.txt", "");
  WriteFile("user/widgets/btn-flat/btn.ini", "[x]");
  WriteFile("user/widgets/btn-3d-shadow/btn.ini", "[x]");
  TZvMainFrameTopics& f = Frame();
  const auto items = [](const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  };
  EXPECT_EQ(items(zvtest::Ctl<QComboBox>(*f.ThemeExpert(), "cbxFontF")), (QStringList{"Arial", "Roboto"}));
  EXPECT_EQ(items(ThemeOptionList(f, "cbxGradientPreset")).mid(1), QStringList{"linear-gradient(red, blue)"});
  EXPECT_EQ(items(zvtest::Ctl<QComboBox>(f, "cbxAnimEffect")), (QStringList{"", "fadeIn", "bounce"}));
  EXPECT_EQ(ThemeOptionList(f, "cbxGrayscale")->itemData(2).toString(), "grayscale(100%)");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupPicSize")->itemData(2).toString(), "gpic-medium");
  EXPECT_EQ(zvtest::Ctl<QMenu>(f, "popDevices")->actions().size(), 4);

  QStringList styles, files;
  for (int i = 0; i < zvtest::Ctl<QListWidget>(f, "lbxBtnStyles")->count(); ++i) {
    styles << zvtest::Ctl<QListWidget>(f, "lbxBtnStyles")->item(i)->text();
    files << zvtest::Ctl<QListWidget>(f, "lbxBtnStyles")->item(i)->data(Qt::UserRole).toString();
  }
  EXPECT_EQ(styles, (QStringList{"Basic", "3d-shadow", "flat", "round"}));
  EXPECT_EQ(files[2], UserWidgetsDir() + "btn-flat/btn.ini");
  EXPECT_EQ(files[3], ProgramWidgetsDir() + "btn-round/btn.ini");
}

TEST_F(TopicsFrame, ListsWithoutTheirFiles) {
  TZvMainFrameTopics& f = Frame();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*f.ThemeExpert(), "cbxFontF")->count(), 0);
  EXPECT_EQ(ThemeOptionList(f, "cbxGradientPreset")->count(), 1);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxAnimEffect")->count(), 1);
  EXPECT_EQ(zvtest::Ctl<QListWidget>(f, "lbxBtnStyles")->count(), 1);
  // No site open: activation does nothing.
  f.OnActivate(true, 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count(), 0);
}

TEST_F(TopicsFrame, SpellCheckingNeedsInstalledDictionaries) {
  WriteFile("dicts/en-US.bdic", "x");
  WriteFile("more/de-DE.bdic", "x");
  const QStringList dirs{PathOf("dicts"), PathOf("more")};
  EXPECT_EQ(InstalledSpellLanguages("en-US,en-GB,de-DE,en-US", dirs), (QStringList{"en-US", "de-DE"}));
  EXPECT_TRUE(InstalledSpellLanguages("fr-FR", dirs).isEmpty());
  EXPECT_TRUE(InstalledSpellLanguages("", dirs).isEmpty());
}

TEST_F(TopicsFrame, EditorDialogsAnswerCancelledUntilSet) {
  EditorDialogs() = {};
  EXPECT_FALSE(TZvEditorDialogs::Run(EditorDialogs().Content, nullptr, nullptr));
  EXPECT_FALSE(TZvEditorDialogs::Run(EditorDialogs().AI, nullptr, nullptr, "x"));
  QString asked;
  EditorDialogs().Shop = [&](QWidget*, TZvTopic*, const QString& request) {
    asked = request;
    return true;
  };
  EXPECT_TRUE(TZvEditorDialogs::Run(EditorDialogs().Shop, nullptr, nullptr, "currency"));
  EXPECT_EQ(asked, "currency");
  EditorDialogs() = {};
}

} // namespace

} // namespace test_TopicsFrame
