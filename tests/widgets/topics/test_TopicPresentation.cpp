// The topic options panel offscreen, without the browser: which sections and controls each
// topic type shows, what the group, album and catalogue options write, that selecting a
// topic writes nothing, the foldable section titles, and the caption=value lists.
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvSite.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopic.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicPresentation {

namespace {

// Down-pointing triangle for an unfolded section and right-pointing triangle for a folded one. A
// title button's text is the glyph, a space and the caption, and the tests compare that whole
// string, so the glyph is how they read the fold state.
const QChar kExpanded(0x25BE);
const QChar kCollapsed(0x25B8);

// Drives the real frame and its options panel against a site built from XML. A test calls Frame()
// first, because Select(), Read() and ShownSectionNames() work on the site and frame it creates.
// Controls are found by object name, changed as a user would change them, and the outcome is read
// back from the topic's XML, the site's modified flag and the count of preview reloads.
class TopicPresentation : public zvtest::TopicsSiteTest {
protected:
  // A site with a topic of every type; the frame activated without a browser.
  TZvMainFrameTopics& Frame() {
    // Several tests rely on these stored values: "shop" has prices and cart on, so the cart box
    // starts ticked, and "out" has noframe and nofooter set, so a cleared box can be told from a
    // cleared value. "plain" has an empty type and is expected to look like a page.
    const QString topics =
        TopicXml("home", "page", "<index>0</index><name>Home</name>") +
        TopicXml("pics", "album", "<index>1</index><name>Pictures</name>") +
        TopicXml("shop", "catalogue", "<index>2</index><name>Shop</name><useprice>1</useprice><usecart>1</usecart>") +
        TopicXml("news", "group", "<index>3</index><name>News</name>") +
        TopicXml("dates", "calendar", "<index>4</index><name>Dates</name>") +
        TopicXml("out", "external", "<index>5</index><name>Out</name><nofooter>1</nofooter><noframe>1</noframe>") +
        TopicXml("mega", "megamenu", "<index>6</index><name>Mega</name>") +
        TopicXml("book", "booking", "<index>7</index><name>Book</name>") +
        TopicXml("plain", "", "<index>8</index><name>Plain</name>");
    // The counter puts a new number in the name on each call, so two calls never ask for the same
    // site name.
    FSite = OpenSiteWithTopics(topics, QString(), "presentation" + QString::number(++FSiteCount));
    AppServices().SetCurrentSite(FSite.get());
    FFrame = std::make_unique<TZvMainFrameTopics>();
    // The seams are set before OnActivate(), so activation already runs without a browser, preview
    // loads go nowhere and a reload request only raises the counter.
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    FFrame->Seams().OnReloadPreview = [this] {
      ++FReloads;
    };
    FFrame->OnActivate(true, 0);
    return *FFrame;
  }
  void TearDown() override {
    // The frame goes before the base class tears down, so it cannot outlive the site it shows.
    // Resetting is harmless when a test has already destroyed the frame or never made one.
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // Selects the topic as the topic list does, and starts counting reloads from there.
  void Select(const char* uid) {
    // The flag and the counter are cleared after the selection, which also wipes any trace of a
    // write made by the selection itself. Tests that check that selecting writes nothing therefore
    // call SelectTopic() on the frame directly.
    FFrame->SelectTopic(Topic(uid));
    FSite->SetModified(false);
    FReloads = 0;
  }
  // The user picks an entry of a list.
  static void Pick(QComboBox* box, int index) {
    // Setting the index in code does not emit activated(), which Qt keeps for the user's choice,
    // so it is emitted by hand. It is sent even when the index was already the current one, as
    // happens with a real pick.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  // Reads the element's text at a dotted path such as "general.columns". Attributes need another
  // way, see attr in GroupOptionsWriteTheirKeys.
  QString Read(const char* uid, const char* path) const {
    return Topic(uid)->XMLData()->ReadString(QString::fromLatin1(path));
  }
  QStringList ShownSectionNames() const {
    QStringList names;
    for (const QWidget* w : FFrame->Options().ShownSections()) names << w->objectName();
    return names;
  }

  // Empty until Frame() is called.
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  int FReloads = 0;
};

TEST_F(TopicPresentation, SectionsAndControlsPerType) {
  TZvMainFrameTopics& f = Frame();
  struct Case {
    const char* uid;
    const char* sections;  // shown, from the top
    const char* title;     // caption of the first section, without its glyph
    bool fileName;         // edtTF, chkNoFrame, chkNoFooter enabled
    bool watermark;
    bool pageRows;         // the table of contents and folding rows
  } cases[] = {
      {"home", "pnlDisplay pnlForceRefresh pnlISBlog pnlShare pnlTopicSec pnlTopicSEO", "Topic settings", true, true, true},
      {"plain", "pnlDisplay pnlForceRefresh pnlISBlog pnlShare pnlTopicSec pnlTopicSEO", "Topic settings", true, true, true},
      {"pics", "pnlDisplay pnlISBlog pnlShare pnlTopicSec pnlTopicSEO pnlAlbumOptions", "Album settings", true, true, false},
      {"shop", "pnlDisplay pnlCatalogLayout pnlISBlog pnlShare pnlTopicSec pnlTopicSEO", "Catalog settings", true, true, false},
      {"news", "pnlDisplay pnlGroupLayout pnlTopicSec pnlTopicSEO", "Group settings", true, false, false},
      {"dates", "pnlDisplay pnlTopicSec pnlTopicSEO", "Topic settings", true, false, false},
      {"book", "pnlDisplay pnlTopicSec pnlTopicSEO", "Topic settings", true, false, false},
      {"out", "pnlDisplay", "Topic settings", false, true, false},
      {"mega", "pnlDisplay", "Topic settings", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    Select(c.uid);
    EXPECT_EQ(f.CurrentTopic(), Topic(c.uid));
    // Joining the names checks the set and the order from the top in one comparison: for "pics",
    // pnlAlbumOptions has to come last, after pnlTopicSEO.
    EXPECT_EQ(ShownSectionNames().join(u' '), c.sections);
    EXPECT_EQ(zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->text(), kExpanded + QString(" ") + c.title);
    EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->isEnabled(), c.fileName);
    EXPECT_EQ(zvtest::OptionCtl<QCheckBox>(f, "chkNoFrame")->isEnabled(), c.fileName);
    EXPECT_EQ(zvtest::OptionCtl<QCheckBox>(f, "chkNoFooter")->isEnabled(), c.fileName);
    EXPECT_FALSE(zvtest::OptionCtl<QToolButton>(f, "btnTFValidate")->isEnabled());
    EXPECT_EQ(zvtest::Ctl<QToolButton>(f, "sbtWatermarkPics")->isEnabled(), c.watermark);
    // The frame is never shown here, so isVisible() would be false for any control. isHidden()
    // tells whether the row itself was hidden, and isVisibleTo() below tells whether the box would
    // show if the frame did.
    EXPECT_EQ(!zvtest::OptionCtl<QCheckBox>(f, "chkToc")->isHidden(), c.pageRows);
    EXPECT_TRUE(zvtest::Ctl<QScrollArea>(f, "sbxTopic")->isVisibleTo(&f));
    // The updating guard has to be released once the selection ends; while it is held,
    // SelectTopic() does nothing, as PseudoPageAndNoTopic checks.
    EXPECT_FALSE(f.Updating());
  }
  // The external topic's frame and footer switches are cleared, not only disabled, and
  // nothing of that reaches the topic.
  Select("out");
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkNoFrame")->isChecked());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkNoFooter")->isChecked());
  // The stored value is still 1 although the box on screen is clear, so clearing the box must not
  // run through the handler that writes it.
  EXPECT_EQ(Read("out", "general.noframe"), "1");

  // Without the blog service no topic shows the comments section.
  FSite->SetUseISBlog(false);
  // "home" showed pnlISBlog in the table above. It is selected again so that the panel is loaded
  // with the service off.
  Select("home");
  EXPECT_FALSE(ShownSectionNames().contains("pnlISBlog"));
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkISBlog")->isEnabled());
}

TEST_F(TopicPresentation, PseudoPageAndNoTopic) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  // The terms entry: every option disabled, no current topic, the options page shown.
  zvtest::Ctl<QComboBox>(f, "cbxTopicList")->setCurrentIndex(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1);
  f.lbxTopicListClick();
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
  for (QWidget* w : std::initializer_list<QWidget*>{
           zvtest::OptionCtl<QLineEdit>(f, "edtTF"), zvtest::OptionCtl<QCheckBox>(f, "chkShare"),
           zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout"), zvtest::OptionCtl<QCheckBox>(f, "chkPrice"),
           zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Entry 0: no topic, the options keep their values, the new-topic page opens.
  Select("news");
  // This tick is the marker for the next step: it has to survive the choice of entry 0, which
  // drops the current topic without resetting the options.
  zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupDates")->setChecked(true);
  zvtest::Ctl<QComboBox>(f, "cbxTopicList")->setCurrentIndex(0);
  f.lbxTopicListClick();
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_TRUE(f.ShownPage() == TZvTopicsPage::NewTopic);
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupDates")->isChecked());
  EXPECT_TRUE(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->isEnabled());
  // Selecting again while a selection runs does nothing.
  Select("home");
  {
    // The guard has to be a named object, so that it lives to the closing brace. A temporary would
    // be gone before SelectTopic() runs, and "shop" would be selected.
    const auto filling = f.HoldUpdating();
    f.SelectTopic(Topic("shop"));
    EXPECT_EQ(f.CurrentTopic(), Topic("home"));
  }
}

TEST_F(TopicPresentation, UnderConstructionWhileAnotherTopicIsOnline) {
  TZvMainFrameTopics& f = Frame();
  // The list holds each topic except "home", which leaves "home" as the only one online. Its box
  // is then disabled, so the last online topic cannot be taken off.
  const char* others[] = {"pics", "shop", "news", "dates", "out", "mega", "book", "plain"};
  for (const char* uid : others) Topic(uid)->SetUnderConstruction(true);
  Select("home");
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkUnderConstruction")->isEnabled());
  // A topic under construction can always stay so.
  Select("plain");
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkUnderConstruction")->isEnabled());
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkUnderConstruction")->isChecked());
  // With "book" online there are two online topics, so "home" may go under construction again. The
  // box is enabled but stays unticked, since only the permission changed.
  Topic("book")->SetUnderConstruction(false);
  Select("home");
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkUnderConstruction")->isEnabled());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkUnderConstruction")->isChecked());
}

TEST_F(TopicPresentation, GroupOptionsWriteTheirKeys) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  struct Case {
    std::function<void()> change;
    const char* key;       // "@attr" names an attribute of the element before it
    const char* value;
  };
  // Reads the "used" attribute, which Read() cannot see. The tag found is used without a null
  // check, so call this only after the clicks that write the attribute.
  const auto attr = [&](const char* path) { return Topic("news")->XMLData()->FindTag(path)->GetAttr("used"); };
  // The rows run in order on the same topic and build on each other. chkGroupFadeText has to come
  // before chkGroupTextBlack, because the second box is enabled by the first and click() does
  // nothing on a disabled button. A value of "0" means the box starts ticked, so that one click
  // unticks it; the unticked state is stored as 0.
  const Case cases[] = {
      {[&] {
         // The entry is looked up by its text, so the row does not depend on where "3" stands in
         // the list.
         Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupColumns"),
              zvtest::OptionCtl<QComboBox>(f, "cbxGroupColumns")->findText("3"));
       },
       "general.columns", "3"},
      {[&] { Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupPicSize"), 2); }, "general.grouplink.imgsize",
       "gpic-medium"},
      {[&] { zvtest::OptionCtl<QComboBox>(f, "cbxGroupImgMaxHeight")->setCurrentText("240px"); },
       "general.grouplink.imgmaxheight", "240px"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupKeywords")->click(); }, "general.meta.tags.filter", "1"},
      {[&] { Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupKeywordColor"), 3); }, "general.keyword.style",
       "label-success"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupReadingTime")->click(); }, "general.reading_time.show", "1"},
      {[&] { Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle"), 0); }, "general.grouplink.style", ""},
      {[&] { Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle"), 8); }, "general.grouplink.style",
       "btn disabled"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkGroupFadeText")->click(); }, "general.grouplink.fade", "1"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkGroupTextBlack")->click(); }, "general.grouplink.blacktext", "0"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkGroupCentered")->click(); }, "general.grouplink.centered", "0"},
      {[&] { zvtest::OptionCtl<QCheckBox>(f, "chkShowPerPage")->click(); }, "general.showperpage.used", "1"},
      {[&] {
         Pick(zvtest::OptionCtl<QComboBox>(f, "cbxShowPerPage"),
              zvtest::OptionCtl<QComboBox>(f, "cbxShowPerPage")->findText("24"));
       },
       "general.showperpage.count", "24"},
      {[&] { Pick(zvtest::OptionCtl<QComboBox>(f, "cbxShowMoreStyle"), 3); }, "general.showperpage.style",
       "btn btn-info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Cleared for each row, so that every change has to cause exactly one reload and set the
    // modified flag by itself. A handler that runs twice for one change fails here.
    FReloads = 0;
    FSite->SetModified(false);
    // Most rows click a box or pick from a list. The one for cbxGroupImgMaxHeight only sets the
    // text, without activated(), so that control has to write when its text changes.
    c.change();
    EXPECT_EQ(Read("news", c.key), c.value);
    EXPECT_EQ(FReloads, 1);
    EXPECT_TRUE(FSite->GetModified());
  }
  // Date, author and the "more" link are attributes; a group without them shows them ticked.
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupDates")->isChecked());
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkGroupBtnMore")->isChecked());
  // These three boxes start ticked, so one click each unticks them and stores "no" in the
  // attribute. Unticking chkGroupBtnMore is also why gbxGroupLink is disabled in the check after
  // reselecting.
  zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupDates")->click();
  zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupAuthors")->click();
  zvtest::OptionCtl<QCheckBox>(f, "chkGroupBtnMore")->click();
  EXPECT_EQ(attr("general.meta.datetime"), "no");
  EXPECT_EQ(attr("general.meta.author"), "no");
  EXPECT_EQ(attr("general.grouplink"), "no");
  // A list without selection writes nothing.
  FReloads = 0;
  // activated(-1) is sent by hand to reach the handler with no entry chosen. The count of 24
  // written above must stay, rather than be replaced by an empty text.
  zvtest::OptionCtl<QComboBox>(f, "cbxShowPerPage")->setCurrentIndex(-1);
  Q_EMIT zvtest::OptionCtl<QComboBox>(f, "cbxShowPerPage")->activated(-1);
  EXPECT_EQ(Read("news", "general.showperpage.count"), "24");
  EXPECT_EQ(FReloads, 0);
  // Reselected, every control shows what was written.
  Select("home");
  Select("news");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupColumns")->currentText(), "3");
  EXPECT_EQ(GetListValue(zvtest::OptionCtl<QComboBox>(f, "cbxGroupPicSize")), "gpic-medium");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupImgMaxHeight")->currentText(), "240px");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupKeywordColor")->currentIndex(), 3);
  EXPECT_EQ(GetListValue(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle")), "btn disabled");
  EXPECT_EQ(GetListValue(zvtest::OptionCtl<QComboBox>(f, "cbxShowMoreStyle")), "btn btn-info");
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupDates")->isChecked());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkGroupBtnMore")->isChecked());
  EXPECT_FALSE(zvtest::OptionCtl<QGroupBox>(f, "gbxGroupLink")->isEnabled());
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxShowPerPage")->currentText(), "24");
}

TEST_F(TopicPresentation, GroupStoredValuesAsShown) {
  TZvMainFrameTopics& f = Frame();
  // Each row gives what is stored and what must be shown for it. Five columns have no entry of
  // their own and show as 4, while 7 shows nothing. An unknown keyword style falls back to entry
  // 0. A stored layout is shown as it is, as with 7 in the third row; without one the group type
  // decides, 0 for "blog" and 5 for "portal" or no type.
  struct Case {
    const char* columns;    // stored, nullptr: absent
    const char* keyword;
    const char* layout;
    const char* groupType;
    const char* shownColumns;
    int keywordColor;       // entry shown
    int shownLayout;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "2", 0, 5},  // a group is a portal unless told otherwise
      {"5", "label-warning", nullptr, "blog", "4", 4, 0},
      {"6", "nonsense", "7", nullptr, "6", 0, 7},
      {"7", nullptr, nullptr, "portal", "", 0, 5},
  };
  TXMLTag* x = Topic("news")->XMLData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownColumns);
    const struct {
      const char* key;
      const char* value;
    } stored[] = {{"general.columns", c.columns}, {"general.keyword.style", c.keyword},
                  {"general.compactlayout", c.layout}, {"general.grouptype", c.groupType}};
    for (const auto& k : stored) {
      // The rows share one topic, so a key is deleted even when the row has no value for it.
      // Otherwise layout 7 from the third row would still be there in the fourth, which expects
      // the portal's 5.
      x->DeleteTag(k.key);
      if (k.value) x->WriteString(k.key, k.value);
    }
    // Cleared after the writes above and before the selection. Select() would clear it again
    // afterwards and hide a write, so the topics are selected through the frame, with "home" first
    // so that "news" is loaded afresh.
    FSite->SetModified(false);
    f.SelectTopic(Topic("home"));
    f.SelectTopic(Topic("news"));
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupColumns")->currentText(), c.shownColumns);
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupKeywordColor")->currentIndex(), c.keywordColor);
    EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->currentIndex(), c.shownLayout);
    // The spin box holds the index of the list's entry, not a value of its own.
    EXPECT_EQ(zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->value(), c.shownLayout);
    // Showing them wrote nothing.
    EXPECT_FALSE(FSite->GetModified());
  }
}

TEST_F(TopicPresentation, GroupLayoutStartsWithTheDefaultPictureSize) {
  TZvMainFrameTopics& f = Frame();
  Topic("news")->SetGroupImgSize("gpic-large");
  Select("news");
  EXPECT_EQ(GetListValue(zvtest::OptionCtl<QComboBox>(f, "cbxGroupPicSize")), "gpic-large");
  // Choosing a layout drops the picture size: the list goes back to entry 0 and the element is
  // removed, not stored empty. Both changes belong to one user action and so share a single
  // reload.
  Pick(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout"), 3);
  EXPECT_EQ(Read("news", "general.compactlayout"), "3");
  EXPECT_EQ(zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->value(), 3);
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupPicSize")->currentIndex(), 0);
  EXPECT_EQ(Topic("news")->XMLData()->FindTag("general.grouplink.imgsize"), nullptr);
  EXPECT_EQ(FReloads, 1);

  // The spin steps the list, and resets the size too.
  Topic("news")->SetGroupImgSize("gpic-small");
  zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->stepUp();
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->currentIndex(), 4);
  EXPECT_EQ(Read("news", "general.compactlayout"), "4");
  EXPECT_EQ(Topic("news")->XMLData()->FindTag("general.grouplink.imgsize"), nullptr);
  // At either end it stays; without a selection it starts from the first entry.
  zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->setCurrentIndex(7);
  zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->stepUp();
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->currentIndex(), 7);
  zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->setCurrentIndex(-1);
  zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->stepDown();
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout")->currentIndex(), 0);
  EXPECT_EQ(Read("news", "general.compactlayout"), "0");
  zvtest::OptionCtl<QSpinBox>(f, "spinGroupLayout")->stepUp();
  EXPECT_EQ(Read("news", "general.compactlayout"), "1");
}

TEST_F(TopicPresentation, SwitchesEnableTheirBoxes) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  struct Case {
    QCheckBox* box;
    QWidget* follower;
  } cases[] = {
      {zvtest::OptionCtl<QCheckBox>(f, "chkGroupBtnMore"), zvtest::OptionCtl<QGroupBox>(f, "gbxGroupLink")},
      {zvtest::OptionCtl<QCheckBox>(f, "chkShowPerPage"), zvtest::OptionCtl<QGroupBox>(f, "gbxShowPerPage")},
      {zvtest::OptionCtl<QCheckBox>(f, "chkShowGroupKeywords"),
       zvtest::OptionCtl<QComboBox>(f, "cbxGroupKeywordColor")},
      {zvtest::OptionCtl<QCheckBox>(f, "chkGroupFadeText"), zvtest::OptionCtl<QCheckBox>(f, "chkGroupTextBlack")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    // Compared with the box's own state, not with a fixed value, because some of these switches
    // start ticked and others do not. The two clicks cover both states and leave the switch as it
    // was found.
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
    c.box->click();
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
    c.box->click();
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
  }
  Select("pics");
  EXPECT_TRUE(zvtest::OptionCtl<QWidget>(f, "pnlPortfolioGrid")->isEnabled());
  // The grid is on by default, so one click turns it off, and that has to be stored as 0: a
  // missing key would mean on.
  zvtest::OptionCtl<QCheckBox>(f, "chkPortfolioGrid")->click();
  EXPECT_FALSE(zvtest::OptionCtl<QWidget>(f, "pnlPortfolioGrid")->isEnabled());
  EXPECT_EQ(Read("pics", "general.portfolio.used"), "0");
}

TEST_F(TopicPresentation, AlbumOptionsWriteTheirKeys) {
  TZvMainFrameTopics& f = Frame();
  Select("pics");
  // An album opens full-size pictures and shows the portfolio grid unless told otherwise.
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkOpenFullSizeImages")->isChecked());
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkPortfolioGrid")->isChecked());
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxPortfolioMaxCols")->currentText(), "4");
  // The box chooses between two modes: unticked stores "photoswipe", ticked stores
  // "photoswipe_direct".
  zvtest::OptionCtl<QCheckBox>(f, "chkOpenFullSizeImages")->click();
  EXPECT_EQ(Read("pics", "general.albummode"), "photoswipe");
  zvtest::OptionCtl<QCheckBox>(f, "chkOpenFullSizeImages")->click();
  EXPECT_EQ(Read("pics", "general.albummode"), "photoswipe_direct");
  zvtest::OptionCtl<QCheckBox>(f, "chkHideImgTitleText")->click();
  EXPECT_TRUE(Topic("pics")->GetHideImageTextTitle());
  Pick(zvtest::OptionCtl<QComboBox>(f, "cbxPortfolioMaxCols"),
       zvtest::OptionCtl<QComboBox>(f, "cbxPortfolioMaxCols")->findText("6"));
  EXPECT_EQ(Read("pics", "general.portfolio.maxcols"), "6");
  // One reload for each change: two clicks on the full-size box, one on the title box and one pick
  // of the columns.
  EXPECT_EQ(FReloads, 4);
}

TEST_F(TopicPresentation, CatalogueOptions) {
  TZvMainFrameTopics& f = Frame();
  Select("shop");
  // The catalogue's default layout 2 is the sixth entry of its list.
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogLayout")->currentText(), "2");
  EXPECT_EQ(zvtest::OptionCtl<QSpinBox>(f, "spinCatalogLayout")->value(), 5);
  // The step goes by entry, not by layout number: entry 5 is layout 2 and entry 6 is layout 3,
  // while entry 0 is layout 8. What is stored is the layout number, unlike the group's list, where
  // the index itself is stored.
  zvtest::OptionCtl<QSpinBox>(f, "spinCatalogLayout")->stepUp();
  EXPECT_EQ(Read("shop", "general.compactlayout"), "3");
  Pick(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogLayout"), 0);
  EXPECT_EQ(Read("shop", "general.compactlayout"), "8");

  // Unticking prices takes the cart along, without the cart's own handler (one reload).
  ASSERT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkCart")->isChecked());
  FReloads = 0;
  zvtest::OptionCtl<QCheckBox>(f, "chkPrice")->click();
  EXPECT_EQ(Read("shop", "general.useprice"), "0");
  EXPECT_EQ(Read("shop", "general.usecart"), "0");
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkCart")->isChecked());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkCart")->isEnabled());
  EXPECT_EQ(FReloads, 1);
  // Ticking prices again only makes the cart available. The earlier cart choice is not restored,
  // so the user has to tick it anew.
  zvtest::OptionCtl<QCheckBox>(f, "chkPrice")->click();
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkCart")->isEnabled());
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkCart")->isChecked());

  zvtest::OptionCtl<QCheckBox>(f, "chkCatalogNoNavbar")->click();
  EXPECT_EQ(Read("shop", "general.noitemnavbar"), "1");
  // The index-only switch is the site's: every catalogue follows it.
  zvtest::OptionCtl<QCheckBox>(f, "chkThumbOnlyCatalogs")->click();
  EXPECT_TRUE(FSite->GetThumbOnlyCatalogs());

  // Without a topic nothing is written.
  f.SelectTopic(nullptr);
  // The 1 read next was stored by the earlier click on this box. A click that still reached "shop"
  // would show up as a changed value.
  zvtest::OptionCtl<QCheckBox>(f, "chkCatalogNoNavbar")->click();
  EXPECT_EQ(Read("shop", "general.noitemnavbar"), "1");
}

TEST_F(TopicPresentation, FoldingSections) {
  TZvMainFrameTopics& f = Frame();
  Select("shop");
  // Folding hides the child named "body" and not the section, so the title button stays there to
  // unfold it.
  QWidget* secBody = zvtest::OptionCtl<QWidget>(f, "pnlTopicSec")->findChild<QWidget*>("body");
  EXPECT_EQ(zvtest::OptionCtl<QToolButton>(f, "DVLabel3")->text(), kExpanded + QString(" Security"));
  zvtest::OptionCtl<QToolButton>(f, "DVLabel3")->click();
  EXPECT_EQ(zvtest::OptionCtl<QToolButton>(f, "DVLabel3")->text(), kCollapsed + QString(" Security"));
  EXPECT_TRUE(secBody->isHidden());
  zvtest::OptionCtl<QToolButton>(f, "DVLabel3")->click();
  EXPECT_FALSE(secBody->isHidden());

  // Folding the first title hides the type's sections; unfolding brings back those of the
  // type, in their order.
  zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->click();
  // Folding this title takes away pnlCatalogLayout, pnlISBlog and pnlShare, but leaves pnlDisplay,
  // which heads the list, and the security and search engine sections, which have titles of their
  // own.
  EXPECT_TRUE(zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->text().startsWith(kCollapsed));
  EXPECT_EQ(ShownSectionNames().join(u' '), "pnlDisplay pnlTopicSec pnlTopicSEO");
  zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->click();
  EXPECT_EQ(ShownSectionNames().join(u' '), "pnlDisplay pnlCatalogLayout pnlISBlog pnlShare pnlTopicSec pnlTopicSEO");
  // Unfolding must not simply show everything: the table of contents row belongs to pages and
  // stays hidden for a catalogue.
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkToc")->isHidden());
  // The caption follows the type and keeps its glyph.
  zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->click();
  Select("pics");
  EXPECT_EQ(zvtest::OptionCtl<QToolButton>(f, "dvlTopSettings")->text(), kExpanded + QString(" Album settings"));
  f.Options().SetSectionCaption(zvtest::OptionCtl<QToolButton>(f, "DVLabel14"), true, -1);
  EXPECT_EQ(zvtest::OptionCtl<QToolButton>(f, "DVLabel14")->text(),
            kCollapsed + QString(" Search engine optimization"));
}

TEST_F(TopicPresentation, SelectingWritesNothing) {
  TZvMainFrameTopics& f = Frame();
  // Values that loading repairs or bounds on screen stay as stored.
  Topic("shop")->XMLData()->WriteString("general.columns", "0");
  Topic("shop")->XMLData()->WriteString("general.cellperpage", "500");
  Topic("news")->XMLData()->WriteString("general.columns", "5");
  // Read after the values above were set in memory, so the comparison at the end shows that
  // selecting topics does not save the site.
  const QByteArray before = zvtest::ReadBytes(FSite->SiteFileName());
  FSite->SetModified(false);
  // Selected through the frame, since Select() would reset the counter and the flag. The counter
  // has not been cleared since activation either, so activation must not ask for a reload.
  for (const char* uid : {"home", "pics", "shop", "news", "dates", "out", "mega", "book", "plain"}) {
    f.SelectTopic(Topic(uid));
    EXPECT_EQ(FReloads, 0) << uid;
  }
  // "plain" is selected last, yet the lists still have to show what "shop" and "news" left there:
  // a stored 0 appears as 1 and a stored 5 as 4. The topics keep 0 and 5.
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxCatalogColumns")->currentText(), "1");
  EXPECT_EQ(zvtest::OptionCtl<QComboBox>(f, "cbxGroupColumns")->currentText(), "4");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Read("shop", "general.columns"), "0");
  EXPECT_EQ(Read("shop", "general.cellperpage"), "500");
  EXPECT_EQ(Read("news", "general.columns"), "5");
  EXPECT_EQ(zvtest::ReadBytes(FSite->SiteFileName()), before);
}

TEST_F(TopicPresentation, PictureListsShowTheirPictures) {
  // The pictures the build draws into the program's data folder.
  TZvFolders folders = ZvFolders();
  folders.ProgramDataDir = zvtest::DataDir();
  SetZvFolders(folders);
  TZvMainFrameTopics& f = Frame();
  Select("news");
  for (QComboBox* box :
       {zvtest::OptionCtl<QComboBox>(f, "cbxGroupLayout"), zvtest::OptionCtl<QComboBox>(f, "cbxCatalogLayout")})
    for (int i = 0; i < box->count(); ++i)
      EXPECT_FALSE(box->itemIcon(i).isNull()) << box->objectName().toStdString() << " " << i;
  for (QComboBox* box :
       {zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle"), zvtest::OptionCtl<QComboBox>(f, "cbxShowMoreStyle")}) {
    // Entry 0 is the text link and entries 1 to 8 are button styles. The count has to stop the
    // test when it is wrong, because entries 7 and 8 are used by number below.
    ASSERT_EQ(box->count(), 9);
    // The text link has no picture; each button style has one.
    EXPECT_TRUE(box->itemIcon(0).isNull());
    for (int i = 1; i < box->count(); ++i) EXPECT_FALSE(box->itemIcon(i).isNull()) << i;
  }
  // The last style has its name written over its picture.
  QImage plain(UIDir() + "layout/btn-8.png");
  ASSERT_FALSE(plain.isNull());
  // The file is painted on white and both sides are brought to RGB32, so that transparency or
  // pixel format cannot make equal pictures differ. The temporary painter ends with its statement,
  // so the drawing is finished before the image is compared.
  QImage onWhite(plain.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter(&onWhite).drawImage(0, 0, plain);
  const QImage shown = zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle")
                           ->itemIcon(8)
                           .pixmap(plain.size())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(shown, onWhite);
  // Entry 7 is the control: after the same steps it has to equal its file, so the difference found
  // for entry 8 comes from the name drawn on it and not from the conversion. The picture is
  // requested at the size of btn-8.png, so a larger btn-7.png would come back scaled down and
  // fail.
  const QImage seventh = zvtest::OptionCtl<QComboBox>(f, "cbxGroupLinkStyle")
                             ->itemIcon(7)
                             .pixmap(plain.size())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
  QImage seventhPlain(UIDir() + "layout/btn-7.png");
  QImage seventhOnWhite(seventhPlain.size(), QImage::Format_RGB32);
  seventhOnWhite.fill(Qt::white);
  QPainter(&seventhOnWhite).drawImage(0, 0, seventhPlain);
  EXPECT_EQ(seventh, seventhOnWhite);
}

TEST(ListValues, EntriesGiveTheirValue) {
  // With several "=" signs the value is what follows the last one and the caption what precedes
  // the first, so "A=b=c" gives "c" and "A". An entry without "=" is both its own value and
  // caption.
  const struct {
    const char* entry;
    const char* value;
    const char* caption;
  } entries[] = {{"A=b=c", "c", "A"}, {"Default=", "", "Default"}, {"plain", "plain", "plain"}, {"=x", "x", ""}};
  for (const auto& e : entries) {
    EXPECT_EQ(ListEntryValue(e.entry), e.value) << e.entry;
    EXPECT_EQ(ListEntryCaption(e.entry), e.caption) << e.entry;
  }
  const QStringList list = {"Link=", "Standard Button=btn", "Primary Button=btn btn-primary", "btn", "A=b=c"};
  // With pairs set the value part is returned, otherwise the whole entry: index 4 gives "c" or
  // "A=b=c". An index outside the list, -1 or 5 here, gives an empty text, just as the entry
  // "Link=" does.
  const struct {
    int index;
    bool pairs;
    const char* value;
  } selected[] = {{1, true, "btn"}, {4, true, "c"}, {4, false, "A=b=c"}, {0, true, ""}, {-1, true, ""}, {5, true, ""}};
  for (const auto& s : selected) EXPECT_EQ(ListSelectedValue(list, s.index, s.pairs), s.value) << s.index;
  // With pairs set, "btn" finds entry 1, the first whose value matches; without it only the
  // identical entry 3 counts. "b=c" also finds entry 4, although ListSelectedValue() gives "c" for
  // that entry, so the two functions are not exact opposites. No match gives -1.
  const struct {
    const char* value;
    bool pairs;
    int index;
  } found[] = {{"btn", true, 1},  {"btn", false, 3}, {"", true, 0},        {"b=c", true, 4},
               {"A=b=c", false, 4}, {"none", true, -1}, {"btn btn-primary", true, 2}};
  for (const auto& f : found) EXPECT_EQ(FindListEntry(list, f.value, f.pairs), f.index) << f.value;
}

} // namespace

namespace {

// The text of the "show more" button of a group's list is stored by its OK button or Enter,
// not while it is typed, and is still there once the site is saved and opened again.
TEST_F(TopicPresentation, ShowMoreTextIsStoredAndKeptAfterSaving) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  // This switch governs gbxShowPerPage. It is ticked before the text is entered, and the reload
  // counter is cleared afterwards so that the tick is not counted.
  zvtest::OptionCtl<QCheckBox>(f, "chkShowPerPage")->setChecked(true);
  const QString before = Topic("news")->GetShowMoreText();
  FReloads = 0;
  zvtest::OptionCtl<QLineEdit>(f, "edtShowMoreText")->setText("More");
  EXPECT_EQ(Topic("news")->GetShowMoreText(), before);
  zvtest::OptionCtl<QToolButton>(f, "SpeedButton1")->click();
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "More");
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FSite->GetModified());
  // A longer text replaces it, from the keyboard.
  zvtest::OptionCtl<QLineEdit>(f, "edtShowMoreText")->setText("See all the other posts of this group");
  // No key event is sent; the signal that Enter causes is emitted directly. setText() alone does
  // not emit it, which is why the typed text stays out of the topic until this point.
  Q_EMIT zvtest::OptionCtl<QLineEdit>(f, "edtShowMoreText")->returnPressed();
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "See all the other posts of this group");
  EXPECT_EQ(FReloads, 2);
  // The same text again changes nothing.
  FSite->SetModified(false);
  zvtest::OptionCtl<QToolButton>(f, "SpeedButton1")->click();
  EXPECT_FALSE(FSite->GetModified());

  // Stops the test if saving fails, since reopening would then read an older file.
  ASSERT_TRUE(FSite->Save(true));
  // Copied now, because the site that knows its file name is destroyed before the file is opened
  // again.
  const QString file = FSite->SiteFileName();
  // The order matters: the frame goes first, then the services let go of the site, and only then
  // is the site destroyed, so nothing is left pointing at it. The new site is read from the file,
  // so the text found at the end can only have come from the save.
  FFrame.reset();
  AppServices().SetCurrentSite(nullptr);
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  AppServices().SetCurrentSite(FSite.get());
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "See all the other posts of this group");
}

} // namespace

} // namespace test_TopicPresentation
