// The item tools of the paragraph editor: the search-engine labels of an item page, the
// validation of its file name, the more-prices exchange of a shop item, related products,
// the download buttons and the help icons.
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "uzvEditorDialogs.h"
#include "zvParagraphPageTest.h"
#include "zvTestSupport.h"
#include "zvThemeTestSupport.h"
#include "fzvBrickDesignPage.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ItemSEO {

namespace {

class ItemSEO : public zvtest::ParagraphPageTest {
protected:
  void TearDown() override {
    EditorDialogs() = {};
    HeadlessAppServices().Reset();
    ParagraphPageTest::TearDown();
  }
  // A main page with one paragraph and a catalogue whose one item is a product.
  void OpenShop() {
    FSite = OpenSiteWithTopics(
        QStringLiteral(
            R"(<topic type="page" uid="home"><general><index>0</index><name>Home</name></general>)"
            R"(<data><items><item uid="it1"><brickvals><brickval uid="b1"><title>Hello</title></brickval>)"
            R"(</brickvals></item></items></data></topic>)"
            R"(<topic type="catalogue" uid="shop"><general><index>1</index><name>Shop</name><useprice>1</useprice>)"
            R"(</general><data><items><item uid="it2"><shopinfo><price>012.50</price><strikedprice>007</strikedprice>)"
            R"(<prices_qty>5:10;10:9</prices_qty></shopinfo><brickvals><brickval uid="b2"><title>Tea</title>)"
            R"(</brickval></brickvals></item></items></data></topic>)"),
        QString(), QStringLiteral("itemseo"));
    AppServices().SetCurrentSite(FSite.get());
    auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
    ASSERT_NE(theme, nullptr);
    theme->BindView(&FView);
    FSite->SetMode(QStringLiteral("design"));
    FSite->SetFMLVars(QStringLiteral("en"), false);
  }
  TZvFrameBrick& Edit(const QString& topicUid) {
    FTopic = topicUid == "home" ? FSite->TopicList()->Topic(0) : FSite->TopicList()->Topic(1);
    FItem = FTopic->Item_GetAllItems().first();
    FPanel = std::make_unique<TZvFrameBrick>();
    FPanel->Binding().SetTopic(FTopic);
    zvtest::PanelHost(*FPanel).Url = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    zvtest::PanelHost(*FPanel).Frame = [this](int id, int tag) {
      FFrames << QStringLiteral("%1,%2").arg(id).arg(tag);
    };
    FPanel->MapToBrickVal(FTopic->Item_GetFirstBrickVal(FItem));
    return *FPanel;
  }
  static bool IsRed(const QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }
  QString Shop(const char* key) const { return FItem->ReadString(QStringLiteral("shopinfo.") + key); }

  zvtest::RecordingView FView;
  TXMLTag* FItem = nullptr;
  QStringList FOpened;
  QStringList FFrames;
};

using ItemSEOTools = ItemSEO;

TEST_F(ItemSEO, LabelsFollowTheTitleTheDescriptionAndTheFileName) {
  OpenShop();
  TZvFrameBrick& p = Edit("shop");
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaItemSEO")->isHidden());
  struct Case {
    int length;
    bool red;
  } titles[] = {{9, true}, {10, false}, {69, false}, {70, true}};
  for (const Case& c : titles) {
    zvtest::Ctl<QLineEdit>(p, "edtMETATitle")->setText(QString(c.length, u't'));
    EXPECT_EQ(IsRed(zvtest::Ctl<QLabel>(p, "lblMETATitle")), c.red) << c.length;
  }
  const Case descriptions[] = {{267, false}, {268, true}};
  for (const Case& c : descriptions) {
    // A line break counts as one character.
    zvtest::Ctl<QPlainTextEdit>(p, "mmoMETADescription")->setPlainText(QString(c.length - 2, u'd') + "\nd");
    EXPECT_EQ(IsRed(zvtest::Ctl<QLabel>(p, "lblMETADescription")), c.red) << c.length;
  }
  // An item of another topic than the main page needs its own file name.
  EXPECT_TRUE(IsRed(zvtest::Ctl<QLabel>(p, "lblTF")));
  FTopic->Item_SetMeta(FItem, "filename", "tea.html");
  // The labels are checked again as the user types.
  zvtest::Ctl<QLineEdit>(p, "edtMETATitle")->setText("Green tea leaves");
  EXPECT_FALSE(IsRed(zvtest::Ctl<QLabel>(p, "lblTF")));

  // An item of the main page never does.
  TZvFrameBrick& home = Edit("home");
  zvtest::Ctl<QLineEdit>(home, "edtMETATitle")->setText("Welcome home");
  EXPECT_FALSE(IsRed(zvtest::Ctl<QLabel>(home, "lblTF")));
}

TEST_F(ItemSEO, FileNamesAreTrimmedCheckedAndStored) {
  OpenShop();
  struct Case {
    const char* typed;
    const char* stored;   // the item's file name afterwards
    bool refused;
    const char* message;  // part of the warning shown
  } cases[] = {
      {"index.html", "old.html", true, "reserved"},
      {"b.txt", "old.html", true, ".html or .php"},
      {" a.html ", "a.html", false, ""},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TZvFrameBrick& p = Edit("shop");
    const int before = int(HeadlessAppServices().Messages().size());
    FTopic->Item_SetMeta(FItem, "filename", "old.html");
    FSite->SetModified(false);
    {
      const auto filling = p.Binding().Update();
      zvtest::Ctl<QLineEdit>(p, "edtTF")->setText(QString::fromUtf8(c.typed));
    }
    zvtest::Ctl<QToolButton>(p, "btnTFValidate")->setEnabled(true);
    zvtest::Ctl<QToolButton>(p, "btnTFValidate")->click();
    EXPECT_EQ(FTopic->Item_GetMeta(FItem, "filename", QString()), QString::fromUtf8(c.stored));
    EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnTFValidate")->isEnabled(), c.refused);
    EXPECT_EQ(FSite->GetModified(), !c.refused);
    if (c.refused) {
      ASSERT_EQ(HeadlessAppServices().Messages().size(), before + 1);
      EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(QString::fromUtf8(c.message)))
          << HeadlessAppServices().Messages().last().toStdString();
    } else {
      EXPECT_EQ(HeadlessAppServices().Messages().size(), before);
      EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtTF")->text(), QString::fromUtf8(c.stored));
      EXPECT_EQ(IsRed(zvtest::Ctl<QLabel>(p, "lblTF")), QString::fromUtf8(c.stored).isEmpty());
    }
  }
}

TEST_F(ItemSEOTools, MorePricesExchangeStoresWhatChanged) {
  OpenShop();
  TZvFrameBrick& p = Edit("shop");
  int reloads = 0;
  QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, [&reloads] { ++reloads; });

  // Without the dialog the user is told so.
  zvtest::Ctl<QToolButton>(p, "btnMorePrices")->click();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("not available"));
  EXPECT_EQ(Shop("strikedprice"), "007");

  struct Case {
    bool ok;
    QString striked;          // the dialog's strike-out price
    QStringList lines;        // the dialog's price lines
    const char* storedStriked;
    const char* storedRules;
    int reloads;
    const char* script;       // part of the script run on the preview, "" for none
    bool german = false;      // typed under a German locale (decimal comma)
  } cases[] = {
      {false, "5", {"1:12.50"}, "007", "5:10;10:9", 0, ""},
      {true, "0099", {"1:12.50", "5:10", "10:9"}, "99", "5:10;10:9", 0, ".replaceWith("},
      {true, "x1", {"1:12.50", "5:10", "10:9"}, "", "5:10;10:9", 0, ".html(\"\")"},
      // The struck-out price is read as the price box reads a price: the user's decimal
      // comma is a decimal mark, a negative price is none.
      {true, "12,50", {"1:12.50", "5:10", "10:9"}, "12.50", "5:10;10:9", 0, ".replaceWith(", true},
      {true, "1.234,5", {"1:12.50", "5:10", "10:9"}, "1234.5", "5:10;10:9", 0, ".replaceWith(", true},
      {true, "-3", {"1:12.50", "5:10", "10:9"}, "", "5:10;10:9", 0, ".html(\"\")"},
      {true, "", {"1:12.50", "3:11"}, "", "3:11", 1, ""},
  };
  QStringList offered;
  const QLocale systemLocale;
  const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(systemLocale); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.striked.toStdString());
    QLocale::setDefault(c.german ? QLocale(QLocale::German, QLocale::Germany) : systemLocale);
    EditorDialogs().MorePrices = [&](QWidget*, QString& striked, QStringList& lines) {
      offered = QStringList{striked} + lines;
      striked = c.striked;
      lines = c.lines;
      return c.ok;
    };
    FSite->SetModified(false);
    FView.Scripts.clear();
    reloads = 0;
    zvtest::Ctl<QToolButton>(p, "btnMorePrices")->click();
    EXPECT_EQ(Shop("strikedprice"), c.storedStriked);
    EXPECT_EQ(Shop("prices_qty"), c.storedRules);
    EXPECT_EQ(reloads, c.reloads);
    EXPECT_EQ(FSite->GetModified(), c.ok);
    if (*c.script) {
      ASSERT_EQ(FView.Scripts.size(), 1);
      EXPECT_TRUE(FView.Scripts.first().contains(QString::fromUtf8(c.script))) << FView.Scripts.first().toStdString();
    } else {
      EXPECT_TRUE(FView.Scripts.isEmpty());
    }
  }
  // The dialog is offered the prices without their leading zeros, the base price first.
  EXPECT_EQ(offered, (QStringList{"", "1:12.50", "5:10", "10:9"}));
}

TEST_F(ItemSEOTools, DownloadsRelatedProductsAndHelpIcons) {
  OpenShop();
  TZvFrameBrick& p = Edit("home");
  int downloads = 0;
  zvtest::PanelHost(p).Backup = [&] {
    return ++downloads > 0;
  };
  zvtest::Ctl<QToolButton>(p, "btnIServBlogBackupData")->click();
  zvtest::Ctl<QToolButton>(p, "btnIServMLBackupData")->click();
  EXPECT_EQ(downloads, 2);

  zvtest::Ctl<QToolButton>(p, "btnRelProds")->click();
  EXPECT_EQ(FFrames, QStringList{"30,13"});
  zvtest::Ctl<QToolButton>(p, "btnParagDisplayHelp")->click();
  zvtest::Ctl<QToolButton>(p, "btnParallaxHelp")->click();
  ASSERT_EQ(FOpened.size(), 2);
  for (const QString& url : FOpened) EXPECT_TRUE(url.startsWith("http")) << url.toStdString();
}

} // namespace

} // namespace test_ItemSEO
