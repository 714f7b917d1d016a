#include <QtCore/QRegularExpression>

#include "zvTopicTestSupport.h"

#include "sDVHTMLUtils.h"

namespace test_uzvTopic {

using zvtest::TopicTest;

namespace {

bool IsRandomTopicUid(const QString& uid) {
  static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z]{8}$"));
  return re.match(uid).hasMatch();
}

bool IsItemUid(const QString& uid) {
  static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
  return re.match(uid).hasMatch();
}

void WriteCatalogue(const QString& text) {
  QFile f(LocaleDir() + "LCSiteMessages-en.default.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

// --- the product layout of older versions ---

TEST_F(TopicTest, OldProductLayoutConvertsAsTheFixtureShows) {
  WriteCatalogue("Product colors label=Colors\r\nProduct sizes label=Sizes\r\n");
  HeadlessAppServices().QueueButton(mbYes);
  const QString dir = CopySite("old-products");
  TZvSite site(dir + "site14.xml", true);

  TXMLParser expected(zvtest::SitesFixturesDir() + "old-products/expected-topics.xml", false);
  const TXMLTag* topics = expected.FindTag("topics");
  ASSERT_TRUE(topics);
  ASSERT_EQ(site.TopicList()->Count(), topics->Count());
  for (const TXMLTag* want : topics->Children()) {
    const TZvTopic* topic = TopicByUid(site, want->GetAttr("uid"));
    ASSERT_TRUE(topic) << want->GetAttr("uid").toStdString();
    EXPECT_EQ(XmlOf(topic->XMLData()).toStdString(), XmlOf(want).toStdString());
  }
  // The index orders the list, not the document.
  EXPECT_EQ(TopicUids(site), QStringList({"news", "cat00001"}));
  // One shipping price, one question.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("Zarvo V14"));
}

TEST_F(TopicTest, TheShippingQuestionIsAskedOncePerOpeningAndItsAnswerHolds) {
  const QString item = R"(<item uid = "%1"><price>10.5</price><shippingprice>%2</shippingprice><brickval uid = "b%1"/></item>)";
  const QString topic = "<topic type = \"catalogue\" uid = \"cat0000%1\"><data><items>" + item.arg("1", "2") +
                        item.arg("2", "0.5") + item.arg("3", "x") + item.arg("4", "0") + "</items></data></topic>";
  struct Case {
    int answer;
    const char* prices[4];
  } cases[] = {
      {mbYes, {"12.5", "11", "10.5", "10.5"}},
      {mbNo, {"10.5", "10.5", "10.5", "10.5"}},
      {mbCancel, {"10.5", "10.5", "10.5", "10.5"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    HeadlessAppServices().Reset();
    HeadlessAppServices().QueueButton(c.answer);
    auto site = OpenSiteWithTopics(topic.arg(1) + topic.arg(2), QString(), QString("s%1").arg(n++));
    EXPECT_EQ(HeadlessAppServices().Messages().size(), 1) << c.answer;
    for (const QString uid : {"cat00001", "cat00002"}) {
      const TXMLTags items = TopicByUid(*site, uid)->Item_GetAllItems();
      ASSERT_EQ(items.size(), 4);
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items[i]->ReadString("shopinfo.price"), c.prices[i]) << c.answer << " " << i;
    }
  }
}

TEST_F(TopicTest, OldElementNamesAndFolderUidsAreUpgraded) {
  auto site = OpenSiteWithTopics(
      R"(<topic type = "group" dir = "tos"><general><parenttopicdir>grp\</parenttopicdir></general><share>0</share></topic>)"
      R"(<topic type = "group" dir = "Search/" uid = "keepme01"><general><parenttopicuid>x</parenttopicuid></general></topic>)"
      // The parents exist: the check at opening gives dangling parents a group of their own.
      R"(<topic type = "group" uid = "grp"/><topic type = "group" uid = "x"/>)");
  const TZvTopic* tos = site->TopicList()->Topic(0);
  EXPECT_TRUE(IsRandomTopicUid(tos->GetTopicUID())) << tos->GetTopicUID().toStdString();
  EXPECT_NE(tos->GetTopicUID(), "tos");
  EXPECT_EQ(tos->XMLData()->ReadString("general.parenttopicuid"), "grp");
  EXPECT_FALSE(tos->XMLData()->FindTag("general.parenttopicdir"));
  EXPECT_EQ(tos->XMLData()->ReadString("share.enabled"), "0");
  // Only the reserved words in their exact case are replaced.
  EXPECT_EQ(site->TopicList()->Topic(1)->GetTopicUID(), "Search");
  EXPECT_EQ(site->TopicList()->Topic(1)->XMLData()->ReadString("general.parenttopicuid"), "x");

  // The folder attribute stays; the uid drawn for a reserved folder name must not change at
  // every opening, or links to the topic would break.
  const QString uid = tos->GetTopicUID();
  ASSERT_TRUE(site->Save());
  const QString file = site->SiteFileName();
  site.reset();
  TZvSite again(file, true);
  EXPECT_EQ(again.TopicList()->Topic(0)->GetTopicUID(), uid);
  EXPECT_EQ(again.TopicList()->Topic(0)->XMLData()->GetAttr("dir"), "tos");
}

TEST_F(TopicTest, CreateNewTopicUIDAvoidsReservedPageNames) {
  for (const char* reserved : {"checkout", "search", "search2", "message", "tos"}) {
    const QString uid = TZvTopic::CreateNewTopicUID(reserved);
    EXPECT_TRUE(IsRandomTopicUid(uid)) << reserved;
    EXPECT_NE(uid, reserved);
  }
  EXPECT_EQ(TZvTopic::CreateNewTopicUID("Search"), "Search");
  EXPECT_EQ(TZvTopic::CreateNewTopicUID("news"), "news");
  EXPECT_TRUE(IsRandomTopicUid(TZvTopic::CreateNewTopicUID("")));
  EXPECT_NE(TZvTopic::CreateNewTopicUID(""), TZvTopic::CreateNewTopicUID(""));
}

// --- the check ---

TEST_F(TopicTest, CheckRepairsTheTypeAndGivesContentTopicsADefaultItem) {
  struct Case {
    const char* type; // empty: no attribute
    const char* repaired;
    int items;
  } cases[] = {
      {"Page", "page", 1},        {"", "page", 1},           {"whatever", "page", 1}, {"album", "album", 1},
      {"catalogue", "catalogue", 1}, {"group", "group", 0},   {"external", "external", 0},
      {"calendar", "calendar", 0}, {"megamenu", "megamenu", 0}, {"booking", "booking", 0},
  };
  QString xml;
  for (const Case& c : cases)
    xml += QString("<topic%1><general><name>%2</name></general></topic>")
               .arg(*c.type ? QString(" type = \"%1\"").arg(c.type) : QString(), c.type);
  auto site = OpenSiteWithTopics(xml);
  ASSERT_EQ(site->TopicList()->Count(), int(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    TZvTopic* t = site->TopicList()->Topic(i);
    EXPECT_EQ(t->GetType(), cases[i].repaired) << cases[i].type;
    EXPECT_TRUE(IsRandomTopicUid(t->GetTopicUID()));
    const TXMLTags items = t->Item_GetAllItems();
    ASSERT_EQ(items.size(), cases[i].items) << cases[i].type;
    if (items.isEmpty()) continue;
    const TXMLTags bvs = t->Item_GetBrickVals(items[0], ZvBrickPosAll);
    ASSERT_EQ(bvs.size(), 1);
    EXPECT_EQ(bvs[0]->ReadString("title"), "Paragraph title");
    EXPECT_TRUE(IsRandomTopicUid(bvs[0]->GetAttr("uid")));
  }
}

TEST_F(TopicTest, AnExternalTopicIsCheckedAsAPageFirst) {
  auto site = NewSite();
  TZvTopic* t = AddTopic(*site, QString(), true);
  EXPECT_EQ(t->GetType(), "external");
  EXPECT_EQ(t->Item_GetAllItems().size(), 1);
  EXPECT_TRUE(IsRandomTopicUid(t->GetTopicUID()));
}

TEST_F(TopicTest, ItemUidsAreUniqueAcrossTheSite) {
  const QString a(32, 'a'), b(32, 'b');
  auto site = OpenSiteWithTopics(QString(R"(<topic type = "page" uid = "first001"><data><items>
        <item uid = "%1"><brickvals><brickval uid = "x1"/></brickvals></item>
        <item uid = "%1"><brickvals><brickval uid = "x2"/></brickvals></item>
        <item><brickvals><brickval uid = "x3"/></brickvals></item>
      </items></data></topic>
      <topic type = "page" uid = "second01"><data><items>
        <item uid = "%1"><brickvals><brickval uid = "x1"/></brickvals></item>
        <item uid = "%2"><brickvals><brickval uid = "x2"/></brickvals></item>
      </items></data></topic>)")
                                     .arg(a, b));
  const TXMLTags first = TopicByUid(*site, "first001")->Item_GetAllItems();
  const TXMLTags second = TopicByUid(*site, "second01")->Item_GetAllItems();
  EXPECT_EQ(first[0]->GetAttr("uid"), a);
  EXPECT_TRUE(IsItemUid(first[1]->GetAttr("uid")));
  EXPECT_NE(first[1]->GetAttr("uid"), a);
  // An item without uid gets one only when first asked.
  EXPECT_EQ(first[2]->GetAttr("uid"), "");
  // The topic created later renews the uid met before; its other item keeps its own.
  EXPECT_NE(second[0]->GetAttr("uid"), a);
  EXPECT_TRUE(IsItemUid(second[0]->GetAttr("uid")));
  EXPECT_EQ(second[1]->GetAttr("uid"), b);
  // The same brick value uid in two topics is fine.
  EXPECT_EQ(TopicByUid(*site, "second01")->Item_GetBrickVals(second[0], ZvBrickPosAll)[0]->GetAttr("uid"), "x1");

  // A topic added later is checked against every item of the site.
  TZvTopic* added = AddTopic(*site, QString(R"(<topic type = "page"><data><items><item uid = "%1"/></items></data></topic>)").arg(b));
  EXPECT_NE(added->Item_GetAllItems()[0]->GetAttr("uid"), b);
}

// A large site's topics load on several threads; the uids met across the site are still
// renewed in the topics' order, and a topic that needs the site to load (a default item to add
// here) makes the whole list load one topic after the other, as the same.
TEST_F(TopicTest, ItemUidsAreUniqueAcrossALargeSiteLoadedInParts) {
  const QString a(32, 'a'), b(32, 'b');
  for (const bool withEmptyPage : {false, true}) {
    QString topics;
    for (int i = 0; i < 1000; ++i) {
      const QString uid = i == 10 || i == 900 ? a : i == 500 || i == 600 ? b : QStringLiteral("%1").arg(i, 32, 10, QChar(u'0'));
      if (withEmptyPage && i == 300) {
        topics += QStringLiteral("<topic type=\"page\" uid=\"t%1\"><general><index>%1</index></general></topic>").arg(i);
        continue;
      }
      topics += QStringLiteral("<topic type=\"%1\" uid=\"t%2\"><general><index>%2</index></general><data><items>"
                               "<item uid=\"%3\"><brickvals><brickval uid=\"x\"/><brickval uid=\"X\"/></brickvals></item>"
                               "</items></data></topic>")
                    .arg(i == 20 ? "group" : "page").arg(i).arg(uid);
    }
    auto site = OpenSiteWithTopics(topics);
    ASSERT_EQ(site->TopicList()->Count(), 1000);
    const auto itemUid = [&](int i) { return site->TopicList()->Topic(i)->Item_GetAllItems().value(0)->GetAttr("uid"); };
    EXPECT_EQ(itemUid(10), a) << withEmptyPage;
    EXPECT_TRUE(IsItemUid(itemUid(900)));
    EXPECT_NE(itemUid(900), a);
    EXPECT_EQ(itemUid(500), b);
    EXPECT_NE(itemUid(600), b);
    EXPECT_EQ(itemUid(999), QStringLiteral("%1").arg(999, 32, 10, QChar(u'0')));
    // Within each topic the brick value uids are made unique as always.
    TZvTopic* t = site->TopicList()->Topic(700);
    const TXMLTags bvs = t->Item_GetBrickVals(t->Item_GetAllItems()[0], ZvBrickPosAll);
    ASSERT_EQ(bvs.size(), 2);
    EXPECT_EQ(bvs[0]->GetAttr("uid"), "x");
    EXPECT_NE(bvs[1]->GetAttr("uid").toLower(), "x");
    if (withEmptyPage) {
      EXPECT_EQ(site->TopicList()->Topic(300)->Item_GetAllItems().size(), 1);
    }
  }
}

TEST_F(TopicTest, BrickValueUidsAreUniqueWithinATopicWithoutRegardToCase) {
  auto site = OpenSiteWithTopics(R"(<topic type = "album" uid = "album001"><data><items>
        <item><brickvals><brickval uid = "Abc12345"/><brickval/><brickval uid = "zz"/></brickvals></item>
        <item><brickvals><brickval uid = "abc12345"/><brickval uid = "ZZ" /><brickval uid = "Abc12345"/></brickvals></item>
      </items></data></topic>)");
  TZvTopic* t = TopicByUid(*site, "album001");
  QStringList uids;
  for (TXMLTag* item : t->Item_GetAllItems())
    for (TXMLTag* bv : t->Item_GetBrickVals(item, ZvBrickPosAll)) uids << bv->GetAttr("uid");
  ASSERT_EQ(uids.size(), 6);
  EXPECT_EQ(uids[0], "Abc12345");
  EXPECT_TRUE(IsRandomTopicUid(uids[1]));
  EXPECT_EQ(uids[2], "zz");
  for (int i : {3, 4, 5}) {
    EXPECT_TRUE(IsRandomTopicUid(uids[i])) << i;
    EXPECT_NE(uids[i].toLower(), "abc12345");
  }
  QSet<QString> lower;
  for (const QString& u : uids) lower.insert(u.toLower());
  EXPECT_EQ(lower.size(), 6);
}

TEST_F(TopicTest, UidsAreKeptAsStoredWhenATopicLoads) {
  // A site file or a package may carry uids of any form (other tools, older versions): they
  // are kept, since a product's id, and the orders and stock that name it, come from its
  // item's uid. Only an empty or repeated uid is renewed.
  const char* const uids[] = {"Abc12345",
                              "0123456789abcdef0123456789abcdef",
                              "Pic_0001",
                              "x",
                              "\"><script>zvx(1)</script>",
                              "a');zvx(2);//",
                              "a b",
                              "a-b",
                              "a.b",
                              "caf\u00e9",
                              "{8D5A-11E2}"};
  QString items;
  for (const char* uid : uids)
    items += QStringLiteral("<item uid=\"%1\"><brickvals><brickval uid=\"%1\"/></brickvals></item>")
                 .arg(HtmlEscape(QString::fromUtf8(uid)));
  // A topic package: the same text comes into an open site as a new topic.
  const QString topic = QStringLiteral("<topic type=\"catalogue\" uid=\"%1\"><data><items>") + items +
                        QStringLiteral("</items></data></topic>");
  auto site = OpenSiteWithTopics(topic.arg("opened01"));
  TZvTopic* opened = TopicByUid(*site, "opened01");
  QStringList products;
  for (TXMLTag* item : opened->Item_GetAllItems()) products << opened->ShopItem_GetPUID(item);
  AddTopic(*site, topic.arg("added001"));
  for (const char* topicUid : {"opened01", "added001"}) {
    SCOPED_TRACE(topicUid);
    TZvTopic* t = TopicByUid(*site, topicUid);
    const TXMLTags all = t->Item_GetAllItems();
    ASSERT_EQ(all.size(), qsizetype(std::size(uids)));
    for (qsizetype i = 0; i < all.size(); ++i) {
      const QString uid = QString::fromUtf8(uids[i]);
      SCOPED_TRACE(uids[i]);
      const QString item = all[i]->GetAttr("uid");
      // Kept in the opened site; the added topic's items take new uids as duplicates.
      if (QLatin1String(topicUid) == QLatin1String("opened01")) {
        EXPECT_EQ(item, uid);
      } else {
        EXPECT_TRUE(IsItemUid(item)) << item.toStdString();
      }
      EXPECT_EQ(t->Item_GetBrickVals(all[i], ZvBrickPosAll).value(0)->GetAttr("uid"), uid);
    }
  }
  // Saved and opened again: the same uids, the same product ids.
  ASSERT_TRUE(site->Save());
  const QString file = site->SiteFileName();
  site.reset();
  TZvSite again(file, true);
  TZvTopic* reopened = TopicByUid(again, "opened01");
  QStringList productsAgain;
  for (TXMLTag* item : reopened->Item_GetAllItems()) productsAgain << reopened->ShopItem_GetPUID(item);
  EXPECT_EQ(productsAgain, products);
  EXPECT_EQ(reopened->Item_GetAllItems()[4]->GetAttr("uid"), QString::fromUtf8(uids[4]));
}

TEST_F(TopicTest, DestroyingATopicRemovesItsElement) {
  auto site = OpenSiteWithTopics(R"(<topic type = "page" uid = "one00001"/><topic type = "page" uid = "two00002"/>)");
  TXMLTag* topics = site->XMLData()->FindTag("site.topics");
  ASSERT_EQ(topics->Count(), 2);
  site->TopicList()->Delete(0);
  ASSERT_EQ(topics->Count(), 1);
  EXPECT_EQ(topics->Child(0)->GetAttr("uid"), "two00002");
  site->TopicList()->Clear();
  EXPECT_EQ(topics->Count(), 0);
}

TEST_F(TopicTest, ParentTopicAndGroupArticles) {
  auto site = OpenSiteWithTopics(R"(
      <topic type = "group" uid = "grp00001"><general><grouptype>article</grouptype></general></topic>
      <topic type = "group" uid = "grp00002"/>
      <topic type = "page" uid = "child001"><general><parenttopicuid>grp00001</parenttopicuid></general></topic>
      <topic type = "page" uid = "orphan01"/>)");
  // (Written after opening: the check at opening gives a dangling parent a group.)
  TopicByUid(*site, "orphan01")->SetParentTopicUID("nothere");
  EXPECT_TRUE(TopicByUid(*site, "grp00001")->IsGroupArticle());
  EXPECT_FALSE(TopicByUid(*site, "grp00002")->IsGroupArticle());
  EXPECT_EQ(TopicByUid(*site, "child001")->GetParentTopic(), TopicByUid(*site, "grp00001"));
  EXPECT_EQ(TopicByUid(*site, "orphan01")->GetParentTopic(), nullptr);
  EXPECT_EQ(TopicByUid(*site, "grp00001")->GetParentTopic(), nullptr);
}

} // namespace

} // namespace test_uzvTopic
