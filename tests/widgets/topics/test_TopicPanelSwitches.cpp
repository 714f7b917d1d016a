// The switches of the topic options panel and the topic toolbar, offscreen and without the
// browser: what each switch writes into the current topic, what a cancelled dialog leaves,
// and which toolbar buttons a topic shows.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogTopicMenu.h"
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "uzvEditorDialogs.h"
#include "uzvTopic.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicPanelSwitches {

namespace {

// Activation tags of the fixture's topics: home (page), pics (album), shop (catalogue).
constexpr int kHome = 60, kPics = 61, kShop = 62;

class TopicPanelSwitches : public zvtest::TopicsSiteTest {
protected:
  TZvMainFrameTopics& Frame(int tag) {
    OpenFixtureSite();
    FFrame = std::make_unique<TZvMainFrameTopics>();
    FFrame->Seams().CreateBrowser = false;
    FFrame->OnActivate(true, tag);
    return *FFrame;
  }
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    TopicsSiteTest::TearDown();
  }
  QString Read(const char* path) const {
    return FFrame->CurrentTopic()->XMLData()->ReadString(QString::fromLatin1(path));
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

TEST_F(TopicPanelSwitches, EachSwitchWritesItsKey) {
  TZvMainFrameTopics& f = Frame(kHome);
  ASSERT_EQ(f.CurrentTopic(), Topic("home"));
  struct Case {
    QCheckBox* box;
    const char* key;
  };
  const Case cases[] = {{zvtest::OptionCtl<QCheckBox>(f, "chkToc"), "general.toc"},
                        {zvtest::OptionCtl<QCheckBox>(f, "chkIndexImgLarge"), "general.largeindexpics"},
                        {zvtest::OptionCtl<QCheckBox>(f, "chkISBlog"), "iserv.blog.enabled"},
                        {zvtest::OptionCtl<QCheckBox>(f, "chkToogleParags"), "general.toggleparags"},
                        {zvtest::OptionCtl<QCheckBox>(f, "chkCart"), "general.usecart"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.box->click();
    EXPECT_EQ(Read(c.key), "1");
    c.box->click();
    EXPECT_EQ(Read(c.key), "0");
  }
  // While the frame fills its controls nothing is written.
  {
    const auto filling = f.HoldUpdating();
    zvtest::OptionCtl<QCheckBox>(f, "chkToc")->click();
  }
  EXPECT_EQ(Read("general.toc"), "0");
  // The cart keeps the terms entry in the topic list.
  zvtest::OptionCtl<QCheckBox>(f, "chkCart")->click();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")
                ->itemData(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1, Qt::UserRole + 2)
                .toInt(),
            5);
}

TEST_F(TopicPanelSwitches, CommentsPerParagraphOnlyOnPages) {
  for (int tag : {kHome, kPics}) {
    TZvMainFrameTopics& f = Frame(tag);
    SCOPED_TRACE(tag);
    zvtest::OptionCtl<QCheckBox>(f, "chkISBlog")->click();
    EXPECT_EQ(Read("iserv.blog.enabled"), "1");
    EXPECT_EQ(Read("iserv.blog.mode"), "allitems");
    EXPECT_EQ(zvtest::OptionCtl<QRadioButton>(f, "rbtISBlogAllPara")->isEnabled(), tag == kHome);
    EXPECT_TRUE(zvtest::OptionCtl<QRadioButton>(f, "rbtISBlogTopic")->isEnabled());
    if (tag == kHome) {
      zvtest::OptionCtl<QRadioButton>(f, "rbtISBlogAllPara")->click();
      EXPECT_EQ(Read("iserv.blog.mode"), "allparas");
    }
    zvtest::OptionCtl<QCheckBox>(f, "chkISBlog")->click();
    EXPECT_FALSE(zvtest::OptionCtl<QRadioButton>(f, "rbtISBlogTopic")->isEnabled());
  }
}

TEST_F(TopicPanelSwitches, ColumnsAndCellsPerPage) {
  TZvMainFrameTopics& f = Frame(kShop);
  zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")
      ->setCurrentIndex(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")->findText("3"));
  Q_EMIT zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")
      ->activated(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")->currentIndex());
  EXPECT_EQ(Read("general.columns"), "3");
  // The list counts in whole rows of the new column count.
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->itemText(2), "6");
  struct Case {
    int entry;
    const char* stored;
  };
  for (const Case& c : {Case{2, "6"}, Case{0, "0"}, Case{10, "30"}}) {
    zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->setCurrentIndex(c.entry);
    Q_EMIT zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->activated(c.entry);
    EXPECT_EQ(Read("general.cellperpage"), c.stored) << c.entry;
  }
  // Shown again for the topic.
  f.Options().LoadSwitches();
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")->currentText(), "3");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->currentIndex(), 10);
}

TEST_F(TopicPanelSwitches, ProductsPerPageShownWithoutWriting) {
  TZvMainFrameTopics& f = Frame(kShop);
  struct Case {
    const char* columns;  // stored, nullptr: absent
    const char* cells;
    const char* shownColumns;
    int index;            // entry selected in the products-per-page list
    const char* shown;
  } cases[] = {
      {"3", "20", "3", 6, "18"},     {"0", "5", "1", 5, "5"},      {"1", "500", "1", 10, "10"},
      {nullptr, nullptr, "1", 0, nullptr}, {"2", "-4", "2", 10, "20"}, {"4", "8", "4", 2, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells ? c.cells : "absent");
    TXMLTag* x = Topic("shop")->XMLData();
    x->DeleteTag("general.columns");
    x->DeleteTag("general.cellperpage");
    if (c.columns) x->WriteString("general.columns", c.columns);
    if (c.cells) x->WriteString("general.cellperpage", c.cells);
    FSite->SetModified(false);
    f.SelectTopic(Topic("shop"));
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")->currentText(), c.shownColumns);
    ASSERT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->count(), 11);
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->itemText(0), "No limit");
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->itemText(10),
              QString::number(10 * QString(c.shownColumns).toInt()));
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->currentIndex(), c.index);
    if (c.shown) {
      EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogCellPerPage")->currentText(), c.shown);
    }
    // Selecting alone never writes: the stored values and the modified state stay.
    EXPECT_EQ(Read("general.columns"), c.columns ? c.columns : "");
    EXPECT_EQ(Read("general.cellperpage"), c.cells ? c.cells : "");
    EXPECT_FALSE(FSite->GetModified());
  }
}

TEST_F(TopicPanelSwitches, CancelledDialogsLeaveTheStoredValues) {
  TZvMainFrameTopics& f = Frame(kHome);
  // A local menu is for a page without frame and navigation menu only.
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->isEnabled());
  Topic("home")->SetNoFrame(true);
  Topic("home")->SetNoNavStruct(true);
  Topic("home")->SetUseLocalMenu(false);
  f.SelectTopic(Topic("home"));
  ASSERT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->isEnabled());
  QStringList asked;
  bool accept = false;
  EditorDialogs().Content = [&](QWidget*, TZvTopic*, const QString& request) {
    asked << request;
    return accept;
  };
  // The local menu dialog, answered as the user would; it says whether it showed its box.
  f.Seams().ExecDialog = [&](QDialog& d) {
    auto& menu = static_cast<TZvDialogTopicMenu&>(d);
    asked << (zvtest::Ctl<QCheckBox>(menu, "chkTopicLocalMenu")->isHidden() ? "localmenu" : "localmenu:checkbox");
    (accept ? zvtest::Ctl<QPushButton>(menu, "btnOK") : zvtest::Ctl<QPushButton>(menu, "btnCancel"))->click();
    return menu.result();
  };
  // Local menu: cancelled, it stays off and the box says so; confirmed, it is on.
  zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->click();
  EXPECT_FALSE(f.CurrentTopic()->GetUseLocalMenu());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->isChecked());
  accept = true;
  zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->click();
  EXPECT_EQ(Read("general.localmenu.used"), "1");
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkTopicLocalMenu")->isChecked());
  EXPECT_EQ(asked, (QStringList{"localmenu:checkbox", "localmenu:checkbox"}));

  // Share buttons from the link: cancelled on an unchecked box, nothing changes.
  accept = false;
  const QString before = Read("general.share.enabled");
  Q_EMIT zvtest::OptionCtl<QLabel>(f, "htmShareLinks")->linkActivated("dummy");
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShare")->isChecked());
  EXPECT_EQ(Read("general.share.enabled"), before);
  accept = true;
  Q_EMIT zvtest::OptionCtl<QLabel>(f, "htmShareLinks")->linkActivated("dummy");
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkShare")->isChecked());
  EXPECT_EQ(Read("general.share.enabled"), "1");
  EXPECT_EQ(asked.last(), "sharebuttons");
}

TEST_F(TopicPanelSwitches, TopicToolbarFollowsTheTopic) {
  struct Case {
    int tag;
    bool items; // the topic-actions button shows
    bool cart;  // the catalogue uses a cart
  };
  for (const Case& c : {Case{kHome, false, false}, Case{kPics, true, false}, Case{kShop, true, false}, Case{kShop, true, true}}) {
    TZvMainFrameTopics& f = Frame(c.tag);
    SCOPED_TRACE(c.tag);
    if (c.cart) f.CurrentTopic()->SetUseCart(true);
    f.UpdateMainTopicButtons();
    EXPECT_EQ(f.Button(TZvTopicsButton::TopicActions)->isVisibleTo(&f), c.items);
    // Without a page shown the e-commerce button stays hidden.
    EXPECT_FALSE(f.Button(TZvTopicsButton::BizSettings)->isVisibleTo(&f));
    EXPECT_TRUE(f.Button(TZvTopicsButton::Delete)->isEnabled());
    EXPECT_EQ(zvtest::Ctl<QLabel>(f, "lblTopicName")->text(), f.CurrentTopic()->GetTopicName());
  }
  FFrame->SelectNoTopic();
  FFrame->UpdateMainTopicButtons();
  EXPECT_FALSE(FFrame->Button(TZvTopicsButton::Delete)->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*FFrame, "lblTopicName")->isVisibleTo(FFrame.get()));
}

} // namespace

} // namespace test_TopicPanelSwitches
