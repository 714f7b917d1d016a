// The related-products page offscreen, docked in the shop frame and as a dialog, on a site with
// two catalogues with a cart (one title holding "=", a disabled item) and a stored relation of
// products that are gone: the tick rule with and without the mirror, the lists, the search
// boxes, the heading and picture size choices read back with xmllint. Then the relation text
// without a widget.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include "fzvDialogRelatedProducts.h"
#include "uzvRelatedProducts.h"
#include "uzvTopic.h"
#include "../zvShopFrameFixture.h"

namespace test_RelatedProducts {

using zvtest::ShopFrameTest;

namespace {

class RelatedProducts : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("catexport")) + QStringLiteral("site14.xml"), true));
  }

  TZvDialogRelatedProducts& Docked() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 13);
    return *qobject_cast<TZvDialogRelatedProducts*>(FFrame->DockedPage(QStringLiteral("tabRelproducts")));
  }

  // The product id of the n-th item (0-based, all items) of a topic.
  QString Id(const char* topicUid, int n) const {
    TZvTopic* t = FSite->GetTopicFromUID(QString::fromLatin1(topicUid));
    return t->ShopItem_GetPUID(t->Item_GetAllItems().at(n));
  }
  QString Mug() const { return Id("Shop0001", 0); }
  QString AB() const { return Id("Shop0001", 1); }
  QString Offer() const { return Id("Shop0001", 3); }
  QString Book() const { return Id("Book0001", 0); }

  static int Row(QListWidget* list, const QString& id) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == id) return i;
    return -1;
  }
  static void Select(TZvDialogRelatedProducts& page, const QString& id) {
    page.lbxProducts->setCurrentRow(Row(page.lbxProducts, id));
  }
  static void Tick(TZvDialogRelatedProducts& page, const QString& id, bool on) {
    QListWidgetItem* item = page.lbxRelProducts->item(Row(page.lbxRelProducts, id));
    ASSERT_NE(item, nullptr) << id.toStdString();
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  static QStringList Ticked(const TZvDialogRelatedProducts& page) {
    QStringList ids;
    for (int i = 0; i < page.lbxRelProducts->count(); ++i)
      if (page.lbxRelProducts->item(i)->checkState() == Qt::Checked)
        ids << page.lbxRelProducts->item(i)->data(Qt::UserRole).toString();
    return ids;
  }
  QString StoredRaw() const { return XPath(QStringLiteral("string(/site/shopcart/relproducts/relations)")); }
  // The stored relations after the fixture's line of two products that are gone.
  QString Stored() const {
    QString text = StoredRaw();
    EXPECT_TRUE(text.startsWith(kGone)) << text.toStdString();
    return text.mid(QString(kGone).size());
  }
  static constexpr const char* kGone = "ZZZZZZ=/YYYYYY/{CRLF}";
  static QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("{CRLF}")) + QStringLiteral("{CRLF}"); }
};

} // namespace

TEST_F(RelatedProducts, ListsTheProductsOfTheCatalogsWithACart) {
  TZvDialogRelatedProducts& page = Docked();
  ASSERT_NE(&page, nullptr);
  EXPECT_FALSE(page.btnOK->isVisible());
  // Sorted by title and id; the disabled item and the catalogue without prices are left out;
  // "=" shows as "~" and two equal titles are told apart by their ids.
  QStringList titles;
  for (int i = 0; i < page.lbxProducts->count(); ++i) titles << page.lbxProducts->item(i)->text();
  ASSERT_EQ(titles.size(), 4);
  EXPECT_EQ(titles.mid(0, 2), QStringList({"A;B", "Offer 1~2"}));
  EXPECT_EQ(titles.at(2), "Offer 1~2");
  EXPECT_EQ(titles.at(3), "Tom & Jerry mug");
  const QStringList ids = {page.lbxProducts->item(1)->data(Qt::UserRole).toString(),
                           page.lbxProducts->item(2)->data(Qt::UserRole).toString()};
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()), QSet<QString>({Offer(), Book()}));
  EXPECT_EQ(page.lbxRelProducts->count(), 4);
  // The first product is selected; nothing is ticked.
  EXPECT_EQ(page.lbxProducts->currentRow(), 0);
  EXPECT_TRUE(Ticked(page).isEmpty());
  EXPECT_EQ(page.cbxRelProdTitleStyle->currentData().toString(), "h2");
  EXPECT_EQ(page.cbxRelProdImgSize->currentIndex(), 0);
  EXPECT_TRUE(page.chkMirror->isChecked());
  EXPECT_EQ(page.lblRelProdImgSize->text(), "Image size");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(RelatedProducts, MirrorTicksBothWays) {
  TZvDialogRelatedProducts& page = Docked();
  Select(page, Mug());
  Tick(page, AB(), true);
  EXPECT_EQ(Stored(), Lines({Mug() + "=/" + AB() + "/", AB() + "=/" + Mug() + "/"}));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(page.lbxProducts->item(Row(page.lbxProducts, Mug()))->font().bold());
  EXPECT_TRUE(page.lbxProducts->item(Row(page.lbxProducts, AB()))->font().bold());
  // B's suggestions show A.
  Select(page, AB());
  EXPECT_EQ(Ticked(page), QStringList{Mug()});
  // Unticking removes both lines.
  Tick(page, Mug(), false);
  EXPECT_EQ(Stored(), "");
  EXPECT_FALSE(page.lbxProducts->item(Row(page.lbxProducts, Mug()))->font().bold());
  EXPECT_EQ(SettingsIni().ReadString("DlgRelProducts", "Mirror", ""), "1");
}

TEST_F(RelatedProducts, WithoutMirrorOnlyTheSelectedProductChanges) {
  TZvDialogRelatedProducts& page = Docked();
  page.chkMirror->setChecked(false);
  EXPECT_EQ(SettingsIni().ReadString("DlgRelProducts", "Mirror", ""), "0");
  Select(page, Mug());
  Tick(page, AB(), true);
  Tick(page, Offer(), true);
  EXPECT_EQ(Stored(), Lines({Mug() + "=/" + AB() + "/" + Offer() + "/"}));
  // A=/B/C/ minus B gives A=/C/; minus C removes the line.
  Tick(page, AB(), false);
  EXPECT_EQ(Stored(), Lines({Mug() + "=/" + Offer() + "/"}));
  Tick(page, Offer(), false);
  EXPECT_EQ(Stored(), "");
  // A product ticked for itself stores nothing and loses its tick.
  Tick(page, Mug(), true);
  EXPECT_EQ(Stored(), "");
  EXPECT_TRUE(Ticked(page).isEmpty());
}

TEST_F(RelatedProducts, SearchBoxesSelectTheFirstMatch) {
  TZvDialogRelatedProducts& page = Docked();
  page.edtFilter->setText("jerry");
  EXPECT_EQ(page.lbxProducts->currentItem()->text(), "Tom & Jerry mug");
  // The id is part of the searched text.
  page.edtFilterRel->setText(Book().toLower());
  EXPECT_EQ(page.lbxRelProducts->currentItem()->data(Qt::UserRole).toString(), Book());
  // No match, and an empty box, select nothing.
  page.edtFilterRel->setText("no such product");
  EXPECT_EQ(page.lbxRelProducts->currentRow(), -1);
  page.edtFilter->clear();
  EXPECT_EQ(page.lbxProducts->currentRow(), -1);
  // Nothing selected: a tick changes nothing.
  Tick(page, AB(), true);
  EXPECT_EQ(Stored(), "");
}

TEST_F(RelatedProducts, HeadingAndPictureSize) {
  TZvDialogRelatedProducts& page = Docked();
  EXPECT_EQ(XPath("count(/site/shopcart/relproducts/titlestyle)"), "0");
  page.cbxRelProdTitleStyle->setCurrentIndex(1);
  Q_EMIT page.cbxRelProdTitleStyle->activated(1);
  EXPECT_EQ(XPath("string(/site/shopcart/relproducts/titlestyle)"), "h3");
  page.cbxRelProdTitleStyle->setCurrentIndex(0);
  Q_EMIT page.cbxRelProdTitleStyle->activated(0);
  EXPECT_EQ(XPath("string(/site/shopcart/relproducts/titlestyle)"), "h2");
  page.cbxRelProdImgSize->setCurrentIndex(1);
  Q_EMIT page.cbxRelProdImgSize->activated(1);
  EXPECT_EQ(XPath("string(/site/shopcart/relproducts/usesmallimage)"), "0");
  // The shop scripts do not hold the relations: they stay.
  PutScript();
  Select(page, Mug());
  Tick(page, AB(), true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ScriptExists());
  // Shown again: the stored choices come back.
  page.LoadContent();
  EXPECT_EQ(page.cbxRelProdTitleStyle->currentData().toString(), "h2");
  EXPECT_EQ(page.cbxRelProdImgSize->currentIndex(), 1);
}

TEST_F(RelatedProducts, GoneProductsAreDroppedWhenShown) {
  // The stored line of a product that no longer exists stays until that product is shown.
  TZvRelations rels(QStringLiteral("ZZZZZZ=/YYYYYY/\r\n"));
  rels.SetValue(Mug(), "/YYYYYY/");
  FSite->XMLData()->WriteString("site.shopcart.relproducts.relations", rels.Text());
  TZvDialogRelatedProducts& page = Docked();
  Select(page, AB());
  Select(page, Mug());
  EXPECT_TRUE(Ticked(page).isEmpty());
  Tick(page, Offer(), true);
  EXPECT_EQ(StoredRaw(), Lines({"ZZZZZZ=/YYYYYY/", Mug() + "=/" + Offer() + "/", Offer() + "=/" + Mug() + "/"}));
}

TEST_F(RelatedProducts, ModalDialogWritesOnOkOnly) {
  {
    TZvDialogRelatedProducts dlg(nullptr, false);
    EXPECT_FALSE(dlg.btnOK->isHidden());
    Select(dlg, Mug());
    Tick(dlg, AB(), true);
    EXPECT_EQ(StoredRaw(), kGone);
    dlg.btnCancel->click();
  }
  EXPECT_FALSE(FSite->GetModified());
  TZvDialogRelatedProducts dlg(nullptr, false);
  Select(dlg, Mug());
  Tick(dlg, AB(), true);
  dlg.btnOK->click();
  EXPECT_EQ(StoredRaw(), Lines({"ZZZZZZ=/YYYYYY/", Mug() + "=/" + AB() + "/", AB() + "=/" + Mug() + "/"}));
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(RelatedProducts, ASiteWithoutCatalogsStillStoresItsChoices) {
  UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
  TZvDialogRelatedProducts& page = Docked();
  EXPECT_EQ(page.lbxProducts->count(), 0);
  EXPECT_EQ(page.lbxRelProducts->count(), 0);
  EXPECT_EQ(page.lbxProducts->currentRow(), -1);
  page.cbxRelProdImgSize->setCurrentIndex(1);
  Q_EMIT page.cbxRelProdImgSize->activated(1);
  EXPECT_EQ(XPath("count(/site/shopcart/relproducts/relations)"), "1");
  EXPECT_EQ(XPath("string(/site/shopcart/relproducts/usesmallimage)"), "0");
  EXPECT_EQ(SettingsIni().ReadString("DlgRelProducts", "Mirror", ""), "1");
  EXPECT_TRUE(FSite->GetModified());
}

TEST(RelatedProductsRules, RelationText) {
  struct Case {
    const char* start;
    const char* a;
    const char* b;
    bool related;
    bool mirror;
    const char* result;
  } cases[] = {
      {"", "A", "B", true, true, "A=/B/\r\nB=/A/\r\n"},
      {"A=/B/\r\nB=/A/\r\n", "A", "B", false, true, ""},
      {"", "A", "B", true, false, "A=/B/\r\n"},
      {"B=/C/\r\n", "A", "B", true, false, "B=/C/\r\nA=/B/\r\n"},
      {"A=/B/C/\r\n", "A", "B", false, false, "A=/C/\r\n"},
      {"A=/C/\r\n", "A", "C", false, false, ""},
      {"A=/B/\r\n", "A", "B", true, true, "A=/B/\r\n"},
      {"", "A", "A", true, true, ""},
      // Ids are found without regard to case; the line keeps its first spelling.
      {"a=/B/\r\n", "A", "C", true, false, "a=/B/C/\r\n"},
      {"A=/B/B/C/\r\n", "A", "B", false, false, "A=/C/\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.a + (c.related ? "+" : "-") + c.b);
    TZvRelations rels{QString::fromLatin1(c.start)};
    rels.SetRelation(c.a, c.b, c.related, c.mirror);
    EXPECT_EQ(rels.Text(), c.result);
  }
  EXPECT_EQ(TZvRelations("A=/B/C/\nD=/E/").Related("a"), QStringList({"B", "C"}));
}

} // namespace test_RelatedProducts
