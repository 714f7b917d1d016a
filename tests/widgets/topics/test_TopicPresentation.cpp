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

namespace test_TopicPresentation {

namespace {

const QChar kExpanded(0x25BE);
const QChar kCollapsed(0x25B8);

class TopicPresentation : public zvtest::TopicsSiteTest {
protected:
  // A site with a topic of every type; the frame activated without a browser.
  TZvMainFrameTopics& Frame() {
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
    FSite = OpenSiteWithTopics(topics, QString(), "presentation" + QString::number(++FSiteCount));
    AppServices().SetCurrentSite(FSite.get());
    FFrame = std::make_unique<TZvMainFrameTopics>();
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
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // Selects the topic as the topic list does, and starts counting reloads from there.
  void Select(const char* uid) {
    FFrame->SelectTopic(Topic(uid));
    FSite->SetModified(false);
    FReloads = 0;
  }
  // The user picks an entry of a list.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  QString Read(const char* uid, const char* path) const {
    return Topic(uid)->XMLData()->ReadString(QString::fromLatin1(path));
  }
  QStringList ShownSectionNames() const {
    QStringList names;
    for (const QWidget* w : FFrame->Options().ShownSections()) names << w->objectName();
    return names;
  }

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
    EXPECT_EQ(ShownSectionNames().join(u' '), c.sections);
    EXPECT_EQ(f.Options().dvlTopSettings->text(), kExpanded + QString(" ") + c.title);
    EXPECT_EQ(f.Options().edtTF->isEnabled(), c.fileName);
    EXPECT_EQ(f.Options().chkNoFrame->isEnabled(), c.fileName);
    EXPECT_EQ(f.Options().chkNoFooter->isEnabled(), c.fileName);
    EXPECT_FALSE(f.Options().btnTFValidate->isEnabled());
    EXPECT_EQ(f.ItemCommands().sbtWatermarkPics->isEnabled(), c.watermark);
    EXPECT_EQ(!f.Options().chkToc->isHidden(), c.pageRows);
    EXPECT_TRUE(zvtest::Ctl<QScrollArea>(f, "sbxTopic")->isVisibleTo(&f));
    EXPECT_FALSE(f.Updating());
  }
  // The external topic's frame and footer switches are cleared, not only disabled, and
  // nothing of that reaches the topic.
  Select("out");
  EXPECT_FALSE(f.Options().chkNoFrame->isChecked());
  EXPECT_FALSE(f.Options().chkNoFooter->isChecked());
  EXPECT_EQ(Read("out", "general.noframe"), "1");

  // Without the blog service no topic shows the comments section.
  FSite->SetUseISBlog(false);
  Select("home");
  EXPECT_FALSE(ShownSectionNames().contains("pnlISBlog"));
  EXPECT_FALSE(f.Options().chkISBlog->isEnabled());
}

TEST_F(TopicPresentation, PseudoPageAndNoTopic) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  // The terms entry: every option disabled, no current topic, the options page shown.
  zvtest::Ctl<QComboBox>(f, "cbxTopicList")->setCurrentIndex(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1);
  f.lbxTopicListClick();
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.Options().edtTF, f.Options().chkShare, f.Presentation().cbxGroupLayout,
                                       f.Presentation().chkPrice, f.Options().dvlTopSettings})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Entry 0: no topic, the options keep their values, the new-topic page opens.
  Select("news");
  f.Presentation().chkShowGroupDates->setChecked(true);
  zvtest::Ctl<QComboBox>(f, "cbxTopicList")->setCurrentIndex(0);
  f.lbxTopicListClick();
  EXPECT_EQ(f.CurrentTopic(), nullptr);
  EXPECT_TRUE(f.ShownPage() == TZvTopicsPage::NewTopic);
  EXPECT_TRUE(f.Presentation().chkShowGroupDates->isChecked());
  EXPECT_TRUE(f.Presentation().cbxGroupLayout->isEnabled());
  // Selecting again while a selection runs does nothing.
  Select("home");
  {
    const auto filling = f.HoldUpdating();
    f.SelectTopic(Topic("shop"));
    EXPECT_EQ(f.CurrentTopic(), Topic("home"));
  }
}

TEST_F(TopicPresentation, UnderConstructionWhileAnotherTopicIsOnline) {
  TZvMainFrameTopics& f = Frame();
  const char* others[] = {"pics", "shop", "news", "dates", "out", "mega", "book", "plain"};
  for (const char* uid : others) Topic(uid)->SetUnderConstruction(true);
  Select("home");
  EXPECT_FALSE(f.Options().chkUnderConstruction->isEnabled());
  // A topic under construction can always stay so.
  Select("plain");
  EXPECT_TRUE(f.Options().chkUnderConstruction->isEnabled());
  EXPECT_TRUE(f.Options().chkUnderConstruction->isChecked());
  Topic("book")->SetUnderConstruction(false);
  Select("home");
  EXPECT_TRUE(f.Options().chkUnderConstruction->isEnabled());
  EXPECT_FALSE(f.Options().chkUnderConstruction->isChecked());
}

TEST_F(TopicPresentation, GroupOptionsWriteTheirKeys) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  struct Case {
    std::function<void()> change;
    const char* key;       // "@attr" names an attribute of the element before it
    const char* value;
  };
  const auto attr = [&](const char* path) { return Topic("news")->XMLData()->FindTag(path)->GetAttr("used"); };
  const Case cases[] = {
      {[&] { Pick(f.Presentation().cbxGroupColumns, f.Presentation().cbxGroupColumns->findText("3")); },
       "general.columns", "3"},
      {[&] { Pick(f.Presentation().cbxGroupPicSize, 2); }, "general.grouplink.imgsize", "gpic-medium"},
      {[&] { f.Presentation().cbxGroupImgMaxHeight->setCurrentText("240px"); }, "general.grouplink.imgmaxheight",
       "240px"},
      {[&] { f.Presentation().chkShowGroupKeywords->click(); }, "general.meta.tags.filter", "1"},
      {[&] { Pick(f.Presentation().cbxGroupKeywordColor, 3); }, "general.keyword.style", "label-success"},
      {[&] { f.Presentation().chkShowGroupReadingTime->click(); }, "general.reading_time.show", "1"},
      {[&] { Pick(f.Presentation().cbxGroupLinkStyle, 0); }, "general.grouplink.style", ""},
      {[&] { Pick(f.Presentation().cbxGroupLinkStyle, 8); }, "general.grouplink.style", "btn disabled"},
      {[&] { f.Presentation().chkGroupFadeText->click(); }, "general.grouplink.fade", "1"},
      {[&] { f.Presentation().chkGroupTextBlack->click(); }, "general.grouplink.blacktext", "0"},
      {[&] { f.Presentation().chkGroupCentered->click(); }, "general.grouplink.centered", "0"},
      {[&] { f.Presentation().chkShowPerPage->click(); }, "general.showperpage.used", "1"},
      {[&] { Pick(f.Presentation().cbxShowPerPage, f.Presentation().cbxShowPerPage->findText("24")); },
       "general.showperpage.count", "24"},
      {[&] { Pick(f.Presentation().cbxShowMoreStyle, 3); }, "general.showperpage.style", "btn btn-info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FReloads = 0;
    FSite->SetModified(false);
    c.change();
    EXPECT_EQ(Read("news", c.key), c.value);
    EXPECT_EQ(FReloads, 1);
    EXPECT_TRUE(FSite->GetModified());
  }
  // Date, author and the "more" link are attributes; a group without them shows them ticked.
  EXPECT_TRUE(f.Presentation().chkShowGroupDates->isChecked());
  EXPECT_TRUE(f.Presentation().chkGroupBtnMore->isChecked());
  f.Presentation().chkShowGroupDates->click();
  f.Presentation().chkShowGroupAuthors->click();
  f.Presentation().chkGroupBtnMore->click();
  EXPECT_EQ(attr("general.meta.datetime"), "no");
  EXPECT_EQ(attr("general.meta.author"), "no");
  EXPECT_EQ(attr("general.grouplink"), "no");
  // A list without selection writes nothing.
  FReloads = 0;
  f.Presentation().cbxShowPerPage->setCurrentIndex(-1);
  Q_EMIT f.Presentation().cbxShowPerPage->activated(-1);
  EXPECT_EQ(Read("news", "general.showperpage.count"), "24");
  EXPECT_EQ(FReloads, 0);
  // Reselected, every control shows what was written.
  Select("home");
  Select("news");
  EXPECT_EQ(f.Presentation().cbxGroupColumns->currentText(), "3");
  EXPECT_EQ(GetListValue(f.Presentation().cbxGroupPicSize), "gpic-medium");
  EXPECT_EQ(f.Presentation().cbxGroupImgMaxHeight->currentText(), "240px");
  EXPECT_EQ(f.Presentation().cbxGroupKeywordColor->currentIndex(), 3);
  EXPECT_EQ(GetListValue(f.Presentation().cbxGroupLinkStyle), "btn disabled");
  EXPECT_EQ(GetListValue(f.Presentation().cbxShowMoreStyle), "btn btn-info");
  EXPECT_FALSE(f.Presentation().chkShowGroupDates->isChecked());
  EXPECT_FALSE(f.Presentation().chkGroupBtnMore->isChecked());
  EXPECT_FALSE(f.Presentation().gbxGroupLink->isEnabled());
  EXPECT_EQ(f.Presentation().cbxShowPerPage->currentText(), "24");
}

TEST_F(TopicPresentation, GroupStoredValuesAsShown) {
  TZvMainFrameTopics& f = Frame();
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
      x->DeleteTag(k.key);
      if (k.value) x->WriteString(k.key, k.value);
    }
    FSite->SetModified(false);
    f.SelectTopic(Topic("home"));
    f.SelectTopic(Topic("news"));
    EXPECT_EQ(f.Presentation().cbxGroupColumns->currentText(), c.shownColumns);
    EXPECT_EQ(f.Presentation().cbxGroupKeywordColor->currentIndex(), c.keywordColor);
    EXPECT_EQ(f.Presentation().cbxGroupLayout->currentIndex(), c.shownLayout);
    EXPECT_EQ(f.Presentation().spinGroupLayout->value(), c.shownLayout);
    // Showing them wrote nothing.
    EXPECT_FALSE(FSite->GetModified());
  }
}

TEST_F(TopicPresentation, GroupLayoutStartsWithTheDefaultPictureSize) {
  TZvMainFrameTopics& f = Frame();
  Topic("news")->SetGroupImgSize("gpic-large");
  Select("news");
  EXPECT_EQ(GetListValue(f.Presentation().cbxGroupPicSize), "gpic-large");
  Pick(f.Presentation().cbxGroupLayout, 3);
  EXPECT_EQ(Read("news", "general.compactlayout"), "3");
  EXPECT_EQ(f.Presentation().spinGroupLayout->value(), 3);
  EXPECT_EQ(f.Presentation().cbxGroupPicSize->currentIndex(), 0);
  EXPECT_EQ(Topic("news")->XMLData()->FindTag("general.grouplink.imgsize"), nullptr);
  EXPECT_EQ(FReloads, 1);

  // The spin steps the list, and resets the size too.
  Topic("news")->SetGroupImgSize("gpic-small");
  f.Presentation().spinGroupLayout->stepUp();
  EXPECT_EQ(f.Presentation().cbxGroupLayout->currentIndex(), 4);
  EXPECT_EQ(Read("news", "general.compactlayout"), "4");
  EXPECT_EQ(Topic("news")->XMLData()->FindTag("general.grouplink.imgsize"), nullptr);
  // At either end it stays; without a selection it starts from the first entry.
  f.Presentation().cbxGroupLayout->setCurrentIndex(7);
  f.Presentation().spinGroupLayout->stepUp();
  EXPECT_EQ(f.Presentation().cbxGroupLayout->currentIndex(), 7);
  f.Presentation().cbxGroupLayout->setCurrentIndex(-1);
  f.Presentation().spinGroupLayout->stepDown();
  EXPECT_EQ(f.Presentation().cbxGroupLayout->currentIndex(), 0);
  EXPECT_EQ(Read("news", "general.compactlayout"), "0");
  f.Presentation().spinGroupLayout->stepUp();
  EXPECT_EQ(Read("news", "general.compactlayout"), "1");
}

TEST_F(TopicPresentation, SwitchesEnableTheirBoxes) {
  TZvMainFrameTopics& f = Frame();
  Select("news");
  struct Case {
    QCheckBox* box;
    QWidget* follower;
  } cases[] = {{f.Presentation().chkGroupBtnMore, f.Presentation().gbxGroupLink},
               {f.Presentation().chkShowPerPage, f.Presentation().gbxShowPerPage},
               {f.Presentation().chkShowGroupKeywords, f.Presentation().cbxGroupKeywordColor},
               {f.Presentation().chkGroupFadeText, f.Presentation().chkGroupTextBlack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
    c.box->click();
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
    c.box->click();
    EXPECT_EQ(c.follower->isEnabled(), c.box->isChecked());
  }
  Select("pics");
  EXPECT_TRUE(f.Presentation().pnlPortfolioGrid->isEnabled());
  f.Presentation().chkPortfolioGrid->click();
  EXPECT_FALSE(f.Presentation().pnlPortfolioGrid->isEnabled());
  EXPECT_EQ(Read("pics", "general.portfolio.used"), "0");
}

TEST_F(TopicPresentation, AlbumOptionsWriteTheirKeys) {
  TZvMainFrameTopics& f = Frame();
  Select("pics");
  // An album opens full-size pictures and shows the portfolio grid unless told otherwise.
  EXPECT_TRUE(f.Presentation().chkOpenFullSizeImages->isChecked());
  EXPECT_TRUE(f.Presentation().chkPortfolioGrid->isChecked());
  EXPECT_EQ(f.Presentation().cbxPortfolioMaxCols->currentText(), "4");
  f.Presentation().chkOpenFullSizeImages->click();
  EXPECT_EQ(Read("pics", "general.albummode"), "photoswipe");
  f.Presentation().chkOpenFullSizeImages->click();
  EXPECT_EQ(Read("pics", "general.albummode"), "photoswipe_direct");
  f.Presentation().chkHideImgTitleText->click();
  EXPECT_TRUE(Topic("pics")->GetHideImageTextTitle());
  Pick(f.Presentation().cbxPortfolioMaxCols, f.Presentation().cbxPortfolioMaxCols->findText("6"));
  EXPECT_EQ(Read("pics", "general.portfolio.maxcols"), "6");
  EXPECT_EQ(FReloads, 4);
}

TEST_F(TopicPresentation, CatalogueOptions) {
  TZvMainFrameTopics& f = Frame();
  Select("shop");
  // The catalogue's default layout 2 is the sixth entry of its list.
  EXPECT_EQ(f.Presentation().cbxCatalogLayout->currentText(), "2");
  EXPECT_EQ(f.Presentation().spinCatalogLayout->value(), 5);
  f.Presentation().spinCatalogLayout->stepUp();
  EXPECT_EQ(Read("shop", "general.compactlayout"), "3");
  Pick(f.Presentation().cbxCatalogLayout, 0);
  EXPECT_EQ(Read("shop", "general.compactlayout"), "8");

  // Unticking prices takes the cart along, without the cart's own handler (one reload).
  ASSERT_TRUE(f.Presentation().chkCart->isChecked());
  FReloads = 0;
  f.Presentation().chkPrice->click();
  EXPECT_EQ(Read("shop", "general.useprice"), "0");
  EXPECT_EQ(Read("shop", "general.usecart"), "0");
  EXPECT_FALSE(f.Presentation().chkCart->isChecked());
  EXPECT_FALSE(f.Presentation().chkCart->isEnabled());
  EXPECT_EQ(FReloads, 1);
  f.Presentation().chkPrice->click();
  EXPECT_TRUE(f.Presentation().chkCart->isEnabled());
  EXPECT_FALSE(f.Presentation().chkCart->isChecked());

  f.Presentation().chkCatalogNoNavbar->click();
  EXPECT_EQ(Read("shop", "general.noitemnavbar"), "1");
  // The index-only switch is the site's: every catalogue follows it.
  f.Presentation().chkThumbOnlyCatalogs->click();
  EXPECT_TRUE(FSite->GetThumbOnlyCatalogs());

  // Without a topic nothing is written.
  f.SelectTopic(nullptr);
  f.Presentation().chkCatalogNoNavbar->click();
  EXPECT_EQ(Read("shop", "general.noitemnavbar"), "1");
}

TEST_F(TopicPresentation, FoldingSections) {
  TZvMainFrameTopics& f = Frame();
  Select("shop");
  QWidget* secBody = f.Options().pnlTopicSec->findChild<QWidget*>("body");
  EXPECT_EQ(f.Options().DVLabel3->text(), kExpanded + QString(" Security"));
  f.Options().DVLabel3->click();
  EXPECT_EQ(f.Options().DVLabel3->text(), kCollapsed + QString(" Security"));
  EXPECT_TRUE(secBody->isHidden());
  f.Options().DVLabel3->click();
  EXPECT_FALSE(secBody->isHidden());

  // Folding the first title hides the type's sections; unfolding brings back those of the
  // type, in their order.
  f.Options().dvlTopSettings->click();
  EXPECT_TRUE(f.Options().dvlTopSettings->text().startsWith(kCollapsed));
  EXPECT_EQ(ShownSectionNames().join(u' '), "pnlDisplay pnlTopicSec pnlTopicSEO");
  f.Options().dvlTopSettings->click();
  EXPECT_EQ(ShownSectionNames().join(u' '), "pnlDisplay pnlCatalogLayout pnlISBlog pnlShare pnlTopicSec pnlTopicSEO");
  EXPECT_TRUE(f.Options().chkToc->isHidden());
  // The caption follows the type and keeps its glyph.
  f.Options().dvlTopSettings->click();
  Select("pics");
  EXPECT_EQ(f.Options().dvlTopSettings->text(), kExpanded + QString(" Album settings"));
  f.Options().SetSectionCaption(f.Options().DVLabel14, true, -1);
  EXPECT_EQ(f.Options().DVLabel14->text(), kCollapsed + QString(" Search engine optimization"));
}

TEST_F(TopicPresentation, SelectingWritesNothing) {
  TZvMainFrameTopics& f = Frame();
  // Values that loading repairs or bounds on screen stay as stored.
  Topic("shop")->XMLData()->WriteString("general.columns", "0");
  Topic("shop")->XMLData()->WriteString("general.cellperpage", "500");
  Topic("news")->XMLData()->WriteString("general.columns", "5");
  const QByteArray before = zvtest::ReadBytes(FSite->SiteFileName());
  FSite->SetModified(false);
  for (const char* uid : {"home", "pics", "shop", "news", "dates", "out", "mega", "book", "plain"}) {
    f.SelectTopic(Topic(uid));
    EXPECT_EQ(FReloads, 0) << uid;
  }
  EXPECT_EQ(f.Presentation().cbxCatalogColumns->currentText(), "1");
  EXPECT_EQ(f.Presentation().cbxGroupColumns->currentText(), "4");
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
  for (QComboBox* box : {f.Presentation().cbxGroupLayout, f.Presentation().cbxCatalogLayout})
    for (int i = 0; i < box->count(); ++i)
      EXPECT_FALSE(box->itemIcon(i).isNull()) << box->objectName().toStdString() << " " << i;
  for (QComboBox* box : {f.Presentation().cbxGroupLinkStyle, f.Presentation().cbxShowMoreStyle}) {
    ASSERT_EQ(box->count(), 9);
    // The text link has no picture; each button style has one.
    EXPECT_TRUE(box->itemIcon(0).isNull());
    for (int i = 1; i < box->count(); ++i) EXPECT_FALSE(box->itemIcon(i).isNull()) << i;
  }
  // The last style has its name written over its picture.
  QImage plain(UIDir() + "layout/btn-8.png");
  ASSERT_FALSE(plain.isNull());
  QImage onWhite(plain.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter(&onWhite).drawImage(0, 0, plain);
  const QImage shown = f.Presentation()
                           .cbxGroupLinkStyle->itemIcon(8)
                           .pixmap(plain.size())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(shown, onWhite);
  const QImage seventh = f.Presentation()
                             .cbxGroupLinkStyle->itemIcon(7)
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
  const struct {
    int index;
    bool pairs;
    const char* value;
  } selected[] = {{1, true, "btn"}, {4, true, "c"}, {4, false, "A=b=c"}, {0, true, ""}, {-1, true, ""}, {5, true, ""}};
  for (const auto& s : selected) EXPECT_EQ(ListSelectedValue(list, s.index, s.pairs), s.value) << s.index;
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
  f.Presentation().chkShowPerPage->setChecked(true);
  const QString before = Topic("news")->GetShowMoreText();
  FReloads = 0;
  f.Presentation().edtShowMoreText->setText("More");
  EXPECT_EQ(Topic("news")->GetShowMoreText(), before);
  f.Presentation().SpeedButton1->click();
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "More");
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FSite->GetModified());
  // A longer text replaces it, from the keyboard.
  f.Presentation().edtShowMoreText->setText("See all the other posts of this group");
  Q_EMIT f.Presentation().edtShowMoreText->returnPressed();
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "See all the other posts of this group");
  EXPECT_EQ(FReloads, 2);
  // The same text again changes nothing.
  FSite->SetModified(false);
  f.Presentation().SpeedButton1->click();
  EXPECT_FALSE(FSite->GetModified());

  ASSERT_TRUE(FSite->Save(true));
  const QString file = FSite->SiteFileName();
  FFrame.reset();
  AppServices().SetCurrentSite(nullptr);
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  AppServices().SetCurrentSite(FSite.get());
  EXPECT_EQ(Topic("news")->GetShowMoreText(), "See all the other posts of this group");
}

} // namespace

} // namespace test_TopicPresentation
