// The pages a topic asks the page generator for during a build, and the progress steps
// before them.
#include "zvBodyTestSupport.h"

#include "uzvAppServices.h"
#include "uzvTopicPages.h"

namespace test_uzvTopicPages {

using zvtest::BodyTest;

namespace {

// A progress bar that records each page call after the steps before it.
class StepCounter : public IZvProgress {
public:
  explicit StepCounter(QStringList& calls) : FCalls(calls) {}
  void SetText(const QString&) override {}
  void SetRange(int) override {}
  void SetPosition(int) override {}
  void StepIt() override { FCalls << "step"; }
  bool Cancelled() const override { return false; }

private:
  QStringList& FCalls;
};

class TopicPagesTest : public BodyTest {
protected:
  void SetUp() override {
    BodyTest::SetUp();
    BodyHooks().GeneratePage = [this](TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item) {
      EXPECT_EQ(&site, FSite.get());
      QString call = topic.topic ? topic.topic->GetTopicUID() : "?";
      if (item.IsIndexPage()) call += " index " + QString::number(item.page);
      else if (item.IsItem()) call += " item " + item.item->GetAttr("uid").right(2);
      FCalls << call;
      return QString();
    };
  }
  QStringList Generate(const char* uid, bool withProgress = true) {
    FCalls.clear();
    StepCounter progress(FCalls);
    GenerateTopic(*Topic(uid), withProgress ? &progress : nullptr);
    return FCalls;
  }
  // The catalogue Catal001 with n enabled items ("i00" ...) and disabled ones between them.
  void Catalogue(int n, int cellsPerPage) {
    TZvTopic* shop = Topic("Catal001");
    ClearItems(shop);
    for (int k = 0; k < n; ++k) {
      AddItem(shop, QString("310000000000000000000000000000%1").arg(k, 2, 10, QChar('0')), "Product");
      if (k % 10 == 0) AddItem(shop, QString("390000000000000000000000000000%1").arg(k, 2, 10, QChar('0')), "Off", false);
    }
    shop->XMLData()->WriteInteger("general.cellperpage", cellsPerPage);
  }
  QStringList FCalls;
};

TEST_F(TopicPagesTest, PagesAndStepsByTopicType) {
  EXPECT_EQ(Generate("About001"), (QStringList{"step", "About001"}));
  // A group shows its members on its one page, without a step.
  EXPECT_EQ(Generate("Group001"), (QStringList{"Group001"}));
  for (const char* type : {"calendar", "booking"}) {
    Topic("About002")->XMLData()->SetAttr("type", type);
    EXPECT_EQ(Generate("About002"), (QStringList{"step", "About002"})) << type;
  }
  // External links, mega menus and unknown types have no page.
  EXPECT_EQ(Generate("Extern01"), QStringList());
  for (const char* type : {"megamenu", "external", "something"}) {
    Topic("About003")->XMLData()->SetAttr("type", type);
    EXPECT_EQ(Generate("About003"), QStringList()) << type;
  }
  // Without a progress bar the same pages.
  EXPECT_EQ(Generate("About001", false), (QStringList{"About001"}));
}

TEST_F(TopicPagesTest, IndexPagesThenItemPages) {
  Catalogue(25, 12);
  QStringList expected{"Catal001 index 1", "Catal001 index 2", "Catal001 index 3"};
  for (int k = 0; k < 25; ++k) expected << "step" << "Catal001 item " + QString("%1").arg(k, 2, 10, QChar('0'));
  EXPECT_EQ(Generate("Catal001"), expected);

  // All cells on one page: one index page, however many items.
  for (int cells : {0, -3}) {
    Catalogue(3, cells);
    EXPECT_EQ(Generate("Catal001", false),
              (QStringList{"Catal001 index 1", "Catal001 item 00", "Catal001 item 01", "Catal001 item 02"}))
        << cells;
  }
  // Exactly full pages: no extra index page.
  Catalogue(24, 12);
  EXPECT_EQ(Generate("Catal001", false).filter(" index ").size(), 2);

  // No enabled item: no page at all.
  Catalogue(0, 12);
  AddItem(Topic("Catal001"), "39999999999999999999999999999999", "Off", false);
  EXPECT_EQ(Generate("Catal001"), QStringList());
  TZvTopic* album = Topic("Album001");
  ClearItems(album);
  EXPECT_EQ(Generate("Album001"), QStringList());
}

TEST_F(TopicPagesTest, ErrorsOfThePageGeneratorReachTheCaller) {
  Catalogue(3, 1);
  BodyHooks().GeneratePage = [this](TZvSite&, const TZvTopicRef&, const TZvItemRef& item) -> QString {
    FCalls << QString::number(item.page);
    if (item.page == 2) throw std::runtime_error("disk full");
    return QString();
  };
  FCalls.clear();
  EXPECT_THROW(GenerateTopic(*Topic("Catal001"), nullptr), std::runtime_error);
  EXPECT_EQ(FCalls, (QStringList{"1", "2"}));
}

} // namespace

} // namespace test_uzvTopicPages
