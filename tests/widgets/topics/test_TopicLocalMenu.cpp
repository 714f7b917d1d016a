// The local menu dialog of a page, offscreen on the fixture site: the rows it shows for the
// paragraphs, the keys OK writes (and removes), the background colour texts, and in-place
// editing of a link text.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogTopicMenu.h"
#include "zvFrameControls.h"
#include "sDVColorBox.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicMenuModel.h"
#include "zvTopicsSiteFixture.h"

namespace test_TopicLocalMenu {

namespace {

using zvtest::Ctl;

class TopicLocalMenu : public zvtest::TopicsSiteTest {
protected:
  void SetUp() override {
    TopicsSiteTest::SetUp();
    OpenFixtureSite(false);
    FHome = Topic("home");
    // A local menu is for a page without frame and navigation menu.
    FHome->SetNoFrame(true);
    FHome->SetNoNavStruct(true);
    FHome->SetUseLocalMenu(true);
  }
  // Gives the home page paragraphs with these titles and menu names (nullptr: none stored).
  QList<TXMLTag*> Paragraphs(const QList<std::pair<const char*, const char*>>& texts) {
    const TXMLTags items = FHome->Item_GetEnabledItems();
    TXMLTag* item = items.isEmpty() ? FHome->Item_Add(true, QString(), QString(), QString()) : items.first();
    for (TXMLTag* old : FHome->Item_GetBrickVals(item, ZvBrickPosAll)) FHome->BrickVal_Delete(old);
    QList<TXMLTag*> out;
    for (const auto& [title, menu] : texts) {
      TXMLTag* bv = FHome->Item_AddBrickVal(item);
      FHome->BrickVal_GetUId(bv); // a paragraph always has its uid
      FSite->WriteLocString(bv, "title", QString::fromUtf8(title));
      if (menu) FSite->WriteLocString(bv, "sitemenu.name", QString::fromUtf8(menu));
      out << bv;
    }
    return out;
  }
  QString Key(const char* path) const {
    const TXMLTag* tag = FHome->XMLData()->FindTag(QString::fromLatin1(path));
    return tag ? tag->AsString() : QStringLiteral("<absent>");
  }

  static void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }

  TZvTopic* FHome = nullptr;
};

TEST_F(TopicLocalMenu, RowsFollowTheParagraphsFromTheSecondOn) {
  const QList<TXMLTag*> bv = Paragraphs({{"Intro", nullptr},
                                         {"<b>Our team</b>", nullptr},               // short title: the title
                                         {"A title that is far too long", nullptr},  // the page's own short form
                                         {"", nullptr},                               // nothing: name and position
                                         {"Prices", "Rates"},                         // stored name kept
                                         {"Hours", "A link text much too long"}});    // long: name and position
  bv[4]->WriteBool("inlocalmenu", false);
  bv[1]->WriteString("anchor", "team");
  TZvLocalMenu m = ReadLocalMenu(*FHome);
  struct Row {
    const char* caption;
    const char* title;
    bool checked;
  };
  const Row expected[] = {{"Our team", "Our team", true},
                          {"Home.0", "A title that is far too long", true},
                          {"Home.4", "", true},
                          {"Rates", "Prices", false},
                          {"Home.6", "Hours", true}};
  ASSERT_EQ(m.Rows.size(), std::size(expected));
  for (int i = 0; i < m.Rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.Rows[i].Brick, bv[i + 1]);
    EXPECT_EQ(m.Rows[i].Caption, expected[i].caption);
    EXPECT_EQ(m.Rows[i].Title, expected[i].title);
    EXPECT_EQ(m.Rows[i].Checked, expected[i].checked);
  }
  EXPECT_EQ(m.Rows[0].Bookmark, "team");
  EXPECT_EQ(m.Rows[1].Bookmark, FHome->BrickVal_GetUId(bv[2])); // no anchor: the uid

  // A single paragraph, or a topic that is not a page, gives no rows.
  const TZvLocalMenu pics = ReadLocalMenu(*Topic("pics"));
  EXPECT_TRUE(pics.Rows.isEmpty());
  FHome = Topic("contact");
  Paragraphs({{"Only one", nullptr}});
  EXPECT_TRUE(ReadLocalMenu(*FHome).Rows.isEmpty());
}

TEST_F(TopicLocalMenu, OkWritesTheStyleKeysAndRemovesUnsetOnes) {
  struct Case {
    bool black, shadow, fixed;
    TZvLocalMenu::TAlign align;
    const char* bkg; // the background text chosen
    const char* stored[5]; // blacktext, shadow.used, fixed, align, bkgcolor
  };
  const Case cases[] = {
      {true,
       true,
       true,
       TZvLocalMenu::AlignLeft,
       "hsla(120,50%,50%,0.3)",
       {"1", "1", "1", "left", "hsla(120,50%,50%,0.3)"}},
      {false, false, false, TZvLocalMenu::AlignCenter, "", {"<absent>", "<absent>", "<absent>", "<absent>", ""}},
      {false,
       true,
       false,
       TZvLocalMenu::AlignRight,
       "rgb(255,0,0)",
       {"<absent>", "1", "<absent>", "right", "hsl(0,100%,50%)"}},
  };
  const char* keys[] = {"general.localmenu.blacktext", "general.localmenu.shadow.used", "general.localmenu.fixed",
                        "general.localmenu.align", "general.localmenu.bkgcolor"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bkg);
    TZvLocalMenu m = ReadLocalMenu(*FHome);
    m.BlackText = c.black;
    m.Shadow = c.shadow;
    m.Fixed = c.fixed;
    m.Align = c.align;
    m.Background = ParseMenuBackground(c.bkg);
    SaveLocalMenu(*FHome, m);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Key(keys[k]), c.stored[k]) << keys[k];
    // What was written reads back as it was chosen.
    TZvLocalMenu again = ReadLocalMenu(*FHome);
    EXPECT_EQ(again.Align, c.align);
    EXPECT_EQ(again.Background, m.Background);
    EXPECT_EQ(again.Shadow, c.shadow);
  }
  // With the local menu off, only that is written.
  FHome->XMLData()->WriteString("general.localmenu.bkgcolor", "hsl(1,2%,3%)");
  TZvLocalMenu off = ReadLocalMenu(*FHome);
  off.UseLocalMenu = false;
  off.BlackText = true;
  off.Background = {};
  SaveLocalMenu(*FHome, off);
  EXPECT_FALSE(FHome->GetUseLocalMenu());
  EXPECT_EQ(Key("general.localmenu.blacktext"), "<absent>");
  EXPECT_EQ(Key("general.localmenu.bkgcolor"), "hsl(1,2%,3%)");
}

TEST_F(TopicLocalMenu, BackgroundTextsReadAndWritten) {
  struct Case {
    const char* stored;
    bool automatic;
    const char* written;
  };
  const Case cases[] = {
      {"hsla(120,50%,50%,0.3)", false, "hsla(120,50%,50%,0.3)"},
      {"hsla(0,0%,0%,0.5)", false, "hsla(0,0%,0%,0.5)"},
      {"rgba(255,0,0,0.5)", false, "hsla(0,100%,50%,0.5)"},
      {" hsl(240,100%,50%) ", false, "hsl(240,100%,50%)"},
      {"", true, ""},
      {"transparent", true, ""}, // not a colour function: the automatic entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const TZvMenuBackground b = ParseMenuBackground(c.stored);
    EXPECT_EQ(b.Automatic, c.automatic);
    EXPECT_EQ(FormatMenuBackground(b), c.written);
  }
  // A page that never had a background shows black at 60 %; a stored empty text the
  // automatic entry.
  EXPECT_EQ(FormatMenuBackground(ReadLocalMenu(*FHome).Background), "hsla(0,0%,0%,0.6)");
  FHome->XMLData()->WriteString("general.localmenu.bkgcolor", "");
  EXPECT_TRUE(ReadLocalMenu(*FHome).Background.Automatic);
}

TEST_F(TopicLocalMenu, DialogEditsTheRowsAndWritesOnOkOnly) {
  const QList<TXMLTag*> bv = Paragraphs({{"Intro", nullptr}, {"Team", "Crew"}, {"Prices", nullptr}});
  FHome->XMLData()->WriteString("general.localmenu.bkgcolor", "hsla(120,50%,50%,0.3)");
  {
    TZvDialogTopicMenu d(nullptr, FHome, false);
    QTreeWidget* list = Ctl<QTreeWidget>(d, "lvwBookmarks");
    EXPECT_TRUE(Ctl<QCheckBox>(d, "chkTopicLocalMenu")->isHidden());
    EXPECT_FALSE(Ctl<QLabel>(d, "lblIntro")->isHidden());
    EXPECT_TRUE(Ctl<QLabel>(d, "lblIntro")->text().endsWith("of \"Home\""));
    EXPECT_EQ(d.windowTitle(), "Edit menu : \"Home\"");
    EXPECT_EQ(Ctl<TDVColorBox>(d, "clrBkg")->SelectedHSL(), "hsla(120,50%,50%,0.3)");
    EXPECT_EQ(Ctl<QComboBox>(d, "cbxAlign")->currentIndex(), 1);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    d.show();
    // In place: blanks give the title back, quotation marks and backslashes go.
    struct Edit {
      int row;
      const char* typed;
      const char* caption;
    };
    for (const Edit& e : {Edit{0, "   ", "Team"}, Edit{1, "Our \"best\\ rates", "Our best rates"}}) {
      QTreeWidgetItem* item = list->topLevelItem(e.row);
      list->setCurrentItem(item);
      Key(list, Qt::Key_F2);
      QLineEdit* editor = nullptr; // the open one; closed editors are hidden until deleted
      for (QLineEdit* e : list->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
      ASSERT_NE(editor, nullptr);
      editor->setText(QString::fromUtf8(e.typed));
      Key(editor, Qt::Key_Return);
      QApplication::processEvents(); // the view commits the edit once back in its loop
      EXPECT_EQ(item->text(TZvDialogTopicMenu::ColText), e.caption);
    }
    list->topLevelItem(1)->setCheckState(TZvDialogTopicMenu::ColText, Qt::Unchecked);
    Ctl<QComboBox>(d, "cbxAlign")->setCurrentIndex(2);
    Ctl<TDVColorBox>(d, "clrBkg")->SetSelected(kAutomaticColor);
    Ctl<QPushButton>(d, "btnCancel")->click();
    // Cancel writes nothing.
    EXPECT_EQ(FHome->BrickVal_GetMenuName(bv[1]), "Crew");
    EXPECT_EQ(Key("general.localmenu.align"), "<absent>");
  }
  TZvDialogTopicMenu d(nullptr, FHome, true);
  QTreeWidget* list = Ctl<QTreeWidget>(d, "lvwBookmarks");
  EXPECT_TRUE(Ctl<QLabel>(d, "lblIntro")->isHidden());
  EXPECT_TRUE(Ctl<QCheckBox>(d, "chkTopicLocalMenu")->isChecked());
  list->topLevelItem(1)->setCheckState(TZvDialogTopicMenu::ColText, Qt::Unchecked);
  Ctl<QComboBox>(d, "cbxAlign")->setCurrentIndex(2);
  Ctl<TDVColorBox>(d, "clrBkg")->SetSelected(kAutomaticColor);
  Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(FHome->BrickVal_IsInMenu(bv[1], true));
  EXPECT_FALSE(FHome->BrickVal_IsInMenu(bv[2], true));
  EXPECT_EQ(FSite->ReadLocString(bv[1], "sitemenu.name", "<none>"), "Crew");
  EXPECT_EQ(FSite->ReadLocString(bv[2], "sitemenu.name", "<none>"), "Prices"); // stored also when the default
  EXPECT_EQ(Key("general.localmenu.align"), "right");
  EXPECT_EQ(Key("general.localmenu.bkgcolor"), "");
}

} // namespace

} // namespace test_TopicLocalMenu
