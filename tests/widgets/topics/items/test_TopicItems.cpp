// The item commands of albums and catalogues in the topics frame: pictures added as items at a
// position, the topic actions menus, duplicating, deleting and moving items.
#include <QtGui/QImage>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "uzvAppMsg.h"
#include "fzvDialogDuplicateItem.h"
#include "sDVXML.h"
#include "uzvTopicItemRules.h"
#include "topics/zvPageCommandsFixture.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicItemCommands.h"
#include "zvFrameControls.h"

namespace test_TopicItems {

using zvtest::PageCommandsTest;

namespace {

class TopicItems : public PageCommandsTest {
protected:
  // Picture files of these names in a folder of the test.
  QStringList Pictures(const QStringList& names) {
    QStringList files;
    QDir().mkpath(PathOf("pics"));
    for (const QString& n : names) {
      const QString file = PathOf("pics/" + n);
      QImage img(4, 3, QImage::Format_RGB32);
      img.fill(Qt::red);
      EXPECT_TRUE(img.save(file));
      files << file;
    }
    return files;
  }
  // Items of the topic, each given by the title of its first paragraph.
  QStringList Titles(TZvTopic* t) {
    QStringList out;
    for (TXMLTag* item : t->Item_GetAllItems()) out << t->Item_GetFirstBrickVal(item)->ReadString("title");
    return out;
  }
  // A topic holding items of these titles (and nothing else).
  TZvTopic* WithItems(const QString& uid, const QStringList& titles) {
    TZvTopic* t = Topic(uid);
    for (TXMLTag* item : t->Item_GetAllItems()) t->Item_Delete(item);
    for (const QString& title : titles) t->Item_Add(false, title, "", "10");
    return t;
  }
  TXMLTag* Item(TZvTopic* t, int i) { return t->Item_GetAllItems().at(i); }
  TXMLTag* FirstOf(TZvTopic* t, int i) { return t->Item_GetFirstBrickVal(Item(t, i)); }
  QAction* Entry(QMenu* menu, const char* name) { return menu->findChild<QAction*>(name); }
};

// Counts the steps and presses cancel before the given picture.
class FakeProgress : public IZvPictureItemsProgress {
public:
  explicit FakeProgress(int cancelAt) : FCancelAt(cancelAt) {}
  void Step(int k, int) override { FStep = k; }
  bool CancelPressed() override { return FCancel || FStep == FCancelAt; }
  void ClearCancel() override { FCancel = false, FCancelAt = -1; }
  int FStep = 0;
  int FCancelAt;
  bool FCancel = false;
};

TEST_F(TopicItems, PicturesGoWhereTheEntrySaysInTheirOrder) {
  TZvMainFrameTopics& f = Frame();
  const QStringList files = Pictures({"a.png", "b.png", "c.png"});
  f.ItemCommands().BrowsePictures() = [&files](const QString&, bool multi) {
    return multi ? files : QStringList();
  };
  struct Case {
    const char* entry;
    bool context; // a picture of the index page was right-clicked
    QStringList expected;
  } cases[] = {
      {"mnuTopicItemsAddPicStart", false, {"a.png", "b.png", "c.png", "x", "y", "z"}},
      {"mnuTopicItemsAddPicEnd", false, {"x", "y", "z", "a.png", "b.png", "c.png"}},
      // After the context picture, also when a disabled picture stands before it.
      {"mnuTopicItemsAddPicAfter", true, {"x", "y", "a.png", "b.png", "c.png", "z"}},
      // Without a context picture: at the end.
      {"mnuTopicItemsAddPicAfter", false, {"x", "y", "z", "a.png", "b.png", "c.png"}},
      {"mnuAddPicsStart", false, {"a.png", "b.png", "c.png", "x", "y", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TZvTopic* album = WithItems("pics", {"x", "y", "z"});
    Item(album, 0)->SetAttr("enabled", "no");
    Current("pics");
    f.SetContextBrick(c.context ? FirstOf(album, 1) : nullptr);
    f.PreviewMenus().MenuAction(c.entry)->trigger();
    EXPECT_EQ(Titles(album), c.expected);
    for (TXMLTag* item : album->Item_GetAllItems()) {
      TXMLTag* bv = album->Item_GetFirstBrickVal(item);
      if (!bv->ReadString("title").endsWith(".png")) continue;
      EXPECT_EQ(bv->FindTag("picture")->GetAttr("used"), "yes");
      EXPECT_EQ(bv->FindTag("picture.piclist")->Count(), 1);
      // An album's pictures have no text.
      EXPECT_EQ(bv->FindTag("text"), nullptr);
    }
  }
  // A catalogue started from pictures keeps the texts of its items.
  TZvTopic* shop = WithItems("shop", {});
  Current("shop");
  f.SetContextBrick(nullptr);
  f.PreviewMenus().MenuAction("mnuAddPicsEnd")->trigger();
  ASSERT_EQ(Titles(shop), QStringList({"a.png", "b.png", "c.png"}));
  EXPECT_NE(FirstOf(shop, 0)->FindTag("text"), nullptr);
  EXPECT_EQ(Item(shop, 0)->ReadString("shopinfo.price"), "100.00");
}

TEST_F(TopicItems, StoppingKeepsThePicturesAddedSoFar) {
  Frame();
  const QStringList files = Pictures({"a.png", "b.png", "c.png", "d.png"});
  TZvTopic* album = WithItems("pics", {"x"});
  // Cancel pressed at the second picture: No goes on with every picture.
  FakeProgress progress(2);
  HeadlessAppServices().QueueButton(mbNo);
  EXPECT_EQ(AddPicturesAsItemsTo(*album, files, 0, false, &progress), 4);
  EXPECT_EQ(Titles(album), QStringList({"a.png", "b.png", "c.png", "d.png", "x"}));
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Do you want to stop adding images?"});
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());

  // Yes stops before the next picture; those added stay, at their place.
  album = WithItems("pics", {"x"});
  FakeProgress again(2);
  HeadlessAppServices().QueueButton(mbYes);
  EXPECT_EQ(AddPicturesAsItemsTo(*album, files, 0, false, &again), 2);
  EXPECT_EQ(Titles(album), QStringList({"a.png", "b.png", "x"}));
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Do you want to stop adding images?"});
  // A missing file and an empty uid are skipped.
  album = WithItems("pics", {});
  EXPECT_EQ(AddPicturesAsItemsTo(*album, {PathOf("pics/none.png"), files[0]}, -1, false, nullptr), 1);
  EXPECT_EQ(AddPicturesAsItemsTo(*album, {"", "uid1"}, -1, true, nullptr), 1);
  EXPECT_EQ(Titles(album), QStringList({"a.png", "uid1"}));
}

TEST_F(TopicItems, MediaLibraryWithoutPicturesSaysSo) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* album = WithItems("pics", {"x"});
  Current("pics");
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  f.PreviewMenus().MenuAction("mnuAddPicsEnd")->trigger();
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"No picture"});
  EXPECT_EQ(Titles(album), QStringList{"x"});
}

TEST_F(TopicItems, TopicActionsMenuByTopicKind) {
  TZvMainFrameTopics& f = Frame();
  struct Case {
    const char* topic;
    bool price;
    const char* menu;
    QStringList needItem;
  } cases[] = {
      {"pics", true, "popAlbumItems", {"mnuChangeAlbumPicture", "mnuDeletePicture", "mnuDuplicatePicture"}},
      {"shop", true, "popCatalogItems", {"mnuDeleteProduct", "mnuDuplicateProduct", "mnuDuplicateProdInfo"}},
      {"shop", false, "popCollectionItems", {"mnuDeleteItem", "mnuDuplicateItem"}},
      {"home", true, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    Topic("shop")->XMLData()->WriteBool("general.useprice", c.price);
    Current(c.topic);
    FRec.clear();
    f.Button(TZvTopicsButton::TopicActions)->click();
    EXPECT_EQ(FRec, *c.menu ? QStringList{QString("menu:") + c.menu} : QStringList());
    if (!*c.menu) continue;
    // The index page is shown: the entries of the current item are disabled.
    QMenu* menu = f.findChild<QMenu*>(c.menu);
    for (const QString& n : c.needItem) EXPECT_FALSE(Entry(menu, n.toLatin1().constData())->isEnabled()) << n.toStdString();
  }
  // The album menu shows its choice of places, not the plain entry.
  EXPECT_TRUE(zvtest::Ctl<QMenu>(f, "popAlbumItems")->findChild<QMenu*>()->menuAction()->isVisible());
  EXPECT_FALSE(Entry(zvtest::Ctl<QMenu>(f, "popAlbumItems"), "mnuAddPictures")->isVisible());
  // With a paragraph in the editor, the editor's button pops up the topic's menu as well.
  Current("shop");
  f.SelectBrick(FirstBrick("shop"));
  FRec.clear();
  zvtest::Ctl<QToolButton>(*f.FrameBrick(), "sbtTopicItemsProps")->click();
  EXPECT_EQ(FRec, QStringList{"menu:popCatalogItems"});
}

TEST_F(TopicItems, RelayedCommandsGoThroughThePage) {
  TZvMainFrameTopics& f = Frame();
  Current("shop");
  const QString ref = Ref(Topic("shop")->XMLData());
  Entry(zvtest::Ctl<QMenu>(f, "popCatalogItems"), "mnuAddProduct")->trigger();
  Entry(zvtest::Ctl<QMenu>(f, "popCatalogItems"), "mnuExportProducts")->trigger();
  EXPECT_EQ(FScripts, QStringList({"appmsg(\"items_add:" + ref + "\");", "appmsg(\"items_export:" + ref + "\");"}));
  // The page's "load_complete" enables the reload button again.
  EXPECT_FALSE(f.Button(TZvTopicsButton::Reload)->isEnabled());
  Run("load_complete");
  EXPECT_TRUE(f.Button(TZvTopicsButton::Reload)->isEnabled());
}

TEST_F(TopicItems, DuplicateCopiesAndTellsOnce) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* shop = WithItems("shop", {"p1", "p2"});
  Current("shop");
  struct Case {
    QString copies;
    int expected;
  } cases[] = {{"3", 3}, {"abc", 1}, {"0", 1}, {"500", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies.toStdString());
    shop = WithItems("shop", {"p1", "p2"});
    f.SetContextBrick(FirstOf(shop, 1));
    f.Seams().ExecDialog = [&c](QDialog& d) {
      auto& dup = dynamic_cast<TZvDialogDuplicateItem&>(d);
      // The dialog starts at the end.
      EXPECT_TRUE(zvtest::Ctl<QRadioButton>(dup, "rbtParagPos2")->isChecked());
      zvtest::Ctl<QRadioButton>(dup, "rbtParagPos0")->setChecked(true);
      zvtest::Ctl<QLineEdit>(dup, "edtCopies")->setText(c.copies);
      return int(QDialog::Accepted);
    };
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    f.PreviewMenus().MenuAction("mnuTopicItemsDuplicate")->trigger();
    QStringList expected(c.expected, "p2");
    expected << "p1" << "p2";
    EXPECT_EQ(Titles(shop), expected);
    EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"The item has been duplicated to the beginning of this catalog"});
  }
  // An album picture copied into its own album: no message.
  TZvTopic* album = WithItems("pics", {"x"});
  Current("pics");
  f.SetContextBrick(FirstOf(album, 0));
  f.Seams().ExecDialog = [](QDialog&) {
    return int(QDialog::Accepted);
  };
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  f.PreviewMenus().MenuAction("mnuTopicItemsDuplicate")->trigger();
  EXPECT_EQ(Titles(album), QStringList({"x", "x"}));
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList());
  EXPECT_EQ(ItemDuplicatedMessage(true, false, "top", "Other"), "Export successfully completed.");
  EXPECT_EQ(ItemDuplicatedMessage(false, false, "insert", "Other"), "The item has been duplicated to the end of catalog \"Other\"");
}

TEST_F(TopicItems, DeleteAsksTheRightQuestion) {
  TZvMainFrameTopics& f = Frame();
  // One of several downloadable products: the warning first, then the question.
  TZvTopic* shop = WithItems("shop", {"p1", "p2"});
  Item(shop, 1)->WriteString("shopinfo.ptype", "file");
  Current("shop");
  f.SetContextBrick(FirstOf(shop, 1));
  HeadlessAppServices().QueueButton(mbYes);
  f.PreviewMenus().MenuAction("mnuTopicItemsDelete")->trigger();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].startsWith("Important: this item is a file to download"));
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].endsWith("\n\nDelete the item \"p2\"  of your catalog?"));
  EXPECT_EQ(Titles(shop), QStringList{"p1"});
  EXPECT_EQ(f.ContextBrick(), nullptr);

  // A No keeps the item.
  TZvTopic* album = WithItems("pics", {"x", ""});
  Current("pics");
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  f.SetServedItem(Item(album, 1), f.BrickToSelectOnLoad());
  HeadlessAppServices().QueueButton(mbNo);
  Entry(zvtest::Ctl<QMenu>(f, "popAlbumItems"), "mnuDeletePicture")->trigger();
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Delete the picture  of your album?"});
  EXPECT_EQ(album->Item_GetAllItems().size(), 2);

  // The last picture of an album: the album question, then the topic's own.
  album = WithItems("pics", {"x"});
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  f.SetServedItem(Item(album, 0), f.BrickToSelectOnLoad());
  HeadlessAppServices().QueueButton(mbYes);
  HeadlessAppServices().QueueButton(mbNo);
  Entry(zvtest::Ctl<QMenu>(f, "popAlbumItems"), "mnuDeletePicture")->trigger();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 2);
  EXPECT_EQ(HeadlessAppServices().Messages()[0],
            "Deleting the last photo of your album will also delete the topic.\n\nDelete your album \"Pictures\"?");
  EXPECT_EQ(HeadlessAppServices().Messages()[1], "Delete the topic \"Pictures\"?");
  EXPECT_NE(Topic("pics"), nullptr);

  // The last product of a catalogue with downloads.
  shop = WithItems("shop", {"p1"});
  Item(shop, 0)->WriteString("shopinfo.ptype", "file");
  EXPECT_EQ(ItemDeletionQuestion(*shop, Item(shop, 0)).Question,
            "Deleting the last item of your catalog will also delete the topic.\nFurthermore, this item is a file to "
            "download, deleting it means that your customers will no longer be able to download it from your website "
            "thereafter.\n\nDelete your catalog \"Shop\"?");
}

TEST_F(TopicItems, MoveUpAndDown) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* shop = WithItems("shop", {"a", "b", "c"});
  Current("shop");
  f.SetContextBrick(FirstOf(shop, 1));
  f.PreviewMenus().MenuAction("mnuTopicItemsMoveup")->trigger();
  EXPECT_EQ(Titles(shop), QStringList({"b", "a", "c"}));
  f.PreviewMenus().MenuAction("mnuTopicItemsMovedown")->trigger();
  f.PreviewMenus().MenuAction("mnuTopicItemsMovedown")->trigger();
  EXPECT_EQ(Titles(shop), QStringList({"a", "c", "b"}));
  // The last one stays the last.
  f.PreviewMenus().MenuAction("mnuTopicItemsMovedown")->trigger();
  EXPECT_EQ(Titles(shop), QStringList({"a", "c", "b"}));
}

TEST_F(TopicItems, SeamsOfOtherDialogs) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* shop = WithItems("shop", {"a"});
  Current("shop");
  f.SetContextBrick(FirstOf(shop, 0));
  FRec.clear();
  Entry(zvtest::Ctl<QMenu>(f, "popCatalogItems"), "mnuProductsWatermark")->trigger();
  f.PreviewMenus().MenuAction("mnuTopicItemDuplicateInfo")->trigger();
  EXPECT_EQ(FRec, QStringList({"Theme:watermark:1", "Shop:copyproductinfo:" + shop->ShopItem_GetPUID(Item(shop, 0))}));
  // "Save as PDF" hands the page's own PDF command back to it.
  FScripts.clear();
  f.PreviewMenus().MenuAction("mnuSaveItemAsPDF")->trigger();
  EXPECT_EQ(FScripts, QStringList({"appmsg(\"print_pdf\")"}));
}

TEST_F(TopicItems, GridviewShowsTheShopProducts) {
  OpenFixtureSite(false);
  QList<QPair<int, int>> frames;
  TZvTopicsFrameHost host;
  host.GotoFrame = [&frames](int id, int tag) { frames << qMakePair(id, tag); };
  TZvMainFrameTopics f(nullptr, host);
  f.Seams().CreateBrowser = false;
  f.Seams().LoadPreview = [](const QUrl&) {
  };
  f.SelectTopic(Topic("shop"));
  f.PageCommands().PreviewCommand(ParseAppMsg("items_gridview:" + Ref(Topic("shop")->XMLData())));
  EXPECT_EQ(frames, (QList<QPair<int, int>>{{30, 3}}));
}

} // namespace

} // namespace test_TopicItems
