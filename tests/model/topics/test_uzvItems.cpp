/*
 * Checks how a topic's items and the brick values inside them are listed, added, copied, moved,
 * deleted and given their first content. Small string helpers build topic XML, a site is opened
 * from it, and topics are fetched by uid. The methods under test then run on that live tree, and
 * the results are read back as uid lists in document order or as stored tags. Tests that check the
 * modified flag clear it just before the call, so that building the site doesn't count. Later
 * steps of a test often rely on the order that earlier steps left behind.
 */
#include "zvTopicTestSupport.h"

namespace test_uzvItems {

using zvtest::TopicTest;

// The default body text has to match character for character, since new paragraphs are compared
// with the whole string. The first paragraph of a product is expected to end at "commodo
// consequat.</p>", without the link paragraph that closes this text.
const char* kBodyText =
    "<p>Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et dolore "
    "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
    "consequat.</p><p style=\"text-align:right;\"><a href=\"#\" class=\"btn btn-danger\">Link</a></p>";

// A brick value: "b" in the page body, "p" in the side panel, with an optional uid.
QString Bv(const QString& uid, bool panel = false, const QString& inner = QString()) {
  // The three values go in with a single arg call, so a percent sign inside uid or inner isn't
  // taken for a placeholder.
  return QString(R"(<brickval uid = "%1">%2%3</brickval>)")
      .arg(uid, panel ? "<design><position>panel</position></design>" : "", inner);
}

// attrs is placed straight after the closing quote of the uid and must bring its own leading
// space, as in R"( enabled = "yes")". extra becomes a sibling of brickvals, which is where
// shopinfo belongs.
QString Item(const QString& uid, const QString& brickvals, const QString& attrs = QString(),
             const QString& extra = QString()) {
  return QString(R"(<item uid = "%1"%2><brickvals>%3</brickvals>%4</item>)").arg(uid, attrs, brickvals, extra);
}

// The parameters start with uid but the template starts with type, so the arg call swaps the two.
// Both are strings, and a mix-up would compile.
QString TopicXml(const QString& uid, const QString& type, const QString& items, const QString& general = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data></topic>)")
      .arg(type, uid, general, items);
}

// Repeats one digit 32 times, the length that a duplicated item's new uid is also expected to
// have. n must stay within 0 to 9, because '0' + 10 is already a colon.
QString ItemUid(int n) { return QString(32, QChar('0' + n)); }

// Keeps the order of the list, so one comparison of the result checks membership, count and order
// together.
QStringList Uids(const TXMLTags& tags) {
  QStringList out;
  for (const TXMLTag* t : tags) out << t->GetAttr("uid");
  return out;
}

// --- items ---

TEST_F(TopicTest, ItemListsAndLookups) {
  auto site = OpenSiteWithTopics(
      TopicXml("cat00001", "catalogue",
               Item(ItemUid(1), Bv("a")) + Item(ItemUid(2), Bv("b"), R"( enabled = "yes")") +
                   Item(ItemUid(3), Bv("c"), R"( enabled = "no")") +
                   Item(ItemUid(4), Bv("d"), QString(),
                        R"(<shopinfo><subitems_defs><subitem_def id = "co"/></subitems_defs></shopinfo>)")) +
      TopicXml("page0001", "page", Item(ItemUid(5), Bv("e"))));
  TZvTopic* cat = TopicByUid(*site, "cat00001");
  TZvTopic* page = TopicByUid(*site, "page0001");
  EXPECT_EQ(Uids(cat->Item_GetAllItems()), QStringList({ItemUid(1), ItemUid(2), ItemUid(3), ItemUid(4)}));
  // The first and fourth items carry no enabled attribute and still count: a missing attribute
  // means enabled, and "no" takes an item out. That leaves three of the four.
  EXPECT_EQ(Uids(cat->Item_GetEnabledItems()), QStringList({ItemUid(1), ItemUid(2), ItemUid(4)}));
  EXPECT_EQ(cat->Item_CountEnabledItems(), 3);
  EXPECT_EQ(page->Item_CountEnabledItems(), 1);

  TXMLTag* pageItem = page->Item_GetAllItems()[0];
  // The lookup is static and is given the site, so it has to find the owning topic from the item
  // tag alone. A null item gives null.
  EXPECT_EQ(TZvTopic::Item_GetParentTopic(site.get(), pageItem), page);
  EXPECT_EQ(TZvTopic::Item_GetParentTopic(site.get(), cat->Item_GetAllItems()[2]), cat);
  EXPECT_EQ(TZvTopic::Item_GetParentTopic(site.get(), nullptr), nullptr);
  EXPECT_TRUE(page->ItemExists(pageItem));
  EXPECT_FALSE(cat->ItemExists(pageItem));
  EXPECT_FALSE(cat->ItemExists(nullptr));

  TXMLTag* bv = page->Item_GetFirstBrickVal(pageItem);
  EXPECT_EQ(page->Item_FromBrickVal(bv), pageItem);
  EXPECT_FALSE(cat->Item_UseCTT(cat->Item_GetAllItems()[0]));
  // The fourth item is the one whose shopinfo holds a subitem_def; the first has no shopinfo at
  // all.
  EXPECT_TRUE(cat->Item_UseCTT(cat->Item_GetAllItems()[3]));

  // Swaps the two ends and leaves the middle alone: 1,2,3,4 becomes 4,2,3,1. The deletion below
  // counts on this order.
  EXPECT_TRUE(cat->Item_Exchange(cat->Item_GetAllItems()[0], cat->Item_GetAllItems()[3]));
  EXPECT_EQ(Uids(cat->Item_GetAllItems()), QStringList({ItemUid(4), ItemUid(2), ItemUid(3), ItemUid(1)}));
  EXPECT_FALSE(cat->Item_Exchange(nullptr, pageItem));

  // The item list is read afresh, so index 1 is item 2 in the swapped order and 4,3,1 remains.
  EXPECT_TRUE(cat->Item_Delete(cat->Item_GetAllItems()[1]));
  EXPECT_EQ(Uids(cat->Item_GetAllItems()), QStringList({ItemUid(4), ItemUid(3), ItemUid(1)}));
  EXPECT_FALSE(cat->Item_Delete(nullptr));
}

// The word "default" as name or description asks for the standard text, while an empty description
// is kept as an empty text. With createOnly the item gets an empty brickvals element and no
// paragraph, yet its price is still stored.
TEST_F(TopicTest, ItemAddFillsItsFirstParagraph) {
  struct Case {
    const char* type;
    // Writes useprice into the topic's general section. In the cases without it the price passed
    // in must leave no shopinfo.price behind.
    bool prices;
    bool createOnly;
    const char* name;
    const char* desc;
    const char* price;
    // expectations; null: no such element
    const char* title;
    const char* text;
    // Null and "" differ here: null expects no price element, "" expects an element that is
    // present but empty.
    const char* storedPrice;
  } cases[] = {
      {"page", false, false, "default", "default", "1", "Paragraph title", kBodyText, nullptr},
      {"page", false, false, "Hat", "Nice", "1", "Hat", "<p>Nice</p>", nullptr},
      {"page", false, false, "Hat", "", "1", "Hat", "", nullptr},
      {"catalogue", true, false, "Hat", "default", "9.90", "Hat", kBodyText, "9.90"},
      {"catalogue", true, false, "default", "Nice", "", "Paragraph title", "<p>Nice</p>", ""},
      {"catalogue", true, true, "Hat", "Nice", "3", nullptr, nullptr, "3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // n goes up while the site name is built, so each case opens a site of its own name, s0, s1
    // and so on. Messages further down print the raised value: a failure in the first case shows
    // 1.
    auto site = OpenSiteWithTopics(
        TopicXml("t", c.type, Item(ItemUid(1), Bv("x")), c.prices ? "<useprice>1</useprice>" : ""), QString(),
        QString("s%1").arg(n++));
    TZvTopic* t = TopicByUid(*site, "t");
    site->SetModified(false);
    TXMLTag* item = t->Item_Add(c.createOnly, c.name, c.desc, c.price);
    ASSERT_TRUE(item);
    EXPECT_EQ(t->Item_GetAllItems().last(), item);
    // The new item has no attributes yet, not even a uid, and adding it leaves the site
    // unmodified. BrickVal_Add differs in this: it does set the modified flag.
    EXPECT_TRUE(item->Attributes().Empty());
    EXPECT_FALSE(site->GetModified()) << n;
    const TXMLTag* price = item->FindTag("shopinfo.price");
    // Presence is compared before the value, and the value is read when both sides have one, so a
    // missing element is reported as a failure instead of being dereferenced.
    EXPECT_EQ(price != nullptr, c.storedPrice != nullptr) << n;
    if (price && c.storedPrice) {
      EXPECT_EQ(price->AsString(), c.storedPrice) << n;
    }
    const TXMLTags bvs = t->Item_GetBrickVals(item, ZvBrickPosAll);
    ASSERT_TRUE(item->FindTag("brickvals"));
    // A createOnly item has no paragraph, so the case must end here, before bvs[0] is read.
    if (!c.title) {
      EXPECT_TRUE(bvs.isEmpty()) << n;
      continue;
    }
    ASSERT_EQ(bvs.size(), 1);
    EXPECT_EQ(bvs[0]->ReadString("title"), c.title) << n;
    EXPECT_EQ(bvs[0]->ReadString("text"), c.text) << n;
    EXPECT_EQ(bvs[0]->GetAttr("uid").size(), 8);
  }
}

// The source is the middle one of three items. "insert" puts the copy right behind it, at index 2,
// while "end" and an empty position both append at index 3. The other topic starts with one item,
// so "insert" there lands at index 1, its end, and "top" at 0.
TEST_F(TopicTest, ItemDuplicatePlacesTheCopyAndRenewsItsIdentities) {
  const QString items = Item(ItemUid(1), Bv("a1") + Bv("a2", true)) + Item(ItemUid(2), Bv("b1")) + Item(ItemUid(3), Bv("c1"));
  struct Case {
    const char* pos;
    bool otherTopic;
    int copyAt; // place of the copy in the destination
  } cases[] = {
      {"top", false, 0}, {"insert", false, 2}, {"end", false, 3}, {"", false, 3}, {"insert", true, 1}, {"top", true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto site = OpenSiteWithTopics(TopicXml("src", "album", items) + TopicXml("dst", "album", Item(ItemUid(9), Bv("z1"))),
                                   QString(), QString("s%1").arg(n++));
    TZvTopic* src = TopicByUid(*site, "src");
    // A null destination means that the copy stays in the source's topic; target is whichever
    // topic must receive it.
    TZvTopic* dst = c.otherTopic ? TopicByUid(*site, "dst") : nullptr;
    TZvTopic* target = dst ? dst : src;
    const QStringList before = Uids(target->Item_GetAllItems());
    site->SetModified(false);
    // One second of slack: a date stored without its milliseconds would otherwise fall before
    // start within the same second.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    TXMLTag* copy = src->Item_Duplicate(src->Item_GetAllItems()[1], c.pos, dst);
    ASSERT_TRUE(copy);
    const TXMLTags after = target->Item_GetAllItems();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.indexOf(copy), c.copyAt) << c.pos << c.otherTopic;
    // With the copy taken out, the uids must equal the earlier list, which proves that no existing
    // item moved or changed its uid.
    QStringList others = Uids(after);
    others.removeAt(c.copyAt);
    EXPECT_EQ(others, before);
    EXPECT_EQ(copy->GetAttr("uid").size(), 32);
    EXPECT_FALSE(before.contains(copy->GetAttr("uid")));
    const TXMLTags bvs = target->Item_GetBrickVals(copy, ZvBrickPosAll);
    ASSERT_EQ(bvs.size(), 1);
    // The copy must not share the paragraph uid b1 with its source, and its date is renewed as
    // well, so it can't be older than the start of the call.
    EXPECT_NE(bvs[0]->GetAttr("uid"), "b1");
    EXPECT_EQ(bvs[0]->GetAttr("uid").size(), 8);
    EXPECT_GE(bvs[0]->ReadDateTime("date"), start);
    EXPECT_TRUE(site->GetModified());
    // The mark is looked for in the topic that received the copy, which in the last two cases
    // isn't the one the call was made on.
    EXPECT_EQ(target->XMLData()->ReadInteger("general.modified_tag"), -1);
  }
}

// The first item mixes positions on purpose: body b1, panel p1, body b2. Reading by position
// filters this list without changing its order, and stepping from one paragraph to the next stays
// within one position.
TEST_F(TopicTest, BrickValuesByPosition) {
  auto site = OpenSiteWithTopics(
      TopicXml("t", "page", Item(ItemUid(1), Bv("b1") + Bv("p1", true) + Bv("b2")) + Item(ItemUid(2), Bv("p2", true))));
  TZvTopic* t = TopicByUid(*site, "t");
  TXMLTag* item = t->Item_GetAllItems()[0];
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosBody)), QStringList({"b1", "b2"}));
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosPanel)), QStringList({"p1"}));
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosAll)), QStringList({"b1", "p1", "b2"}));
  EXPECT_EQ(t->Item_GetLastBrickVal(item)->GetAttr("uid"), "b2");
  // The second item holds a single panel paragraph, so null shows that the last brick value is
  // sought among body paragraphs.
  EXPECT_EQ(t->Item_GetLastBrickVal(t->Item_GetAllItems()[1]), nullptr);
  EXPECT_EQ(t->Item_GetLastBrickVal(nullptr), nullptr);

  // This list holds pointers taken before the swap. all[0] therefore goes on meaning b1 and all[1]
  // p1, wherever they stand later.
  const TXMLTags all = t->Item_GetBrickVals(item, ZvBrickPosAll);
  // The step from b1 goes to b2, past the panel paragraph between them. In the same way p1 has no
  // next one, although b2 follows it in the XML.
  EXPECT_EQ(t->BrickVal_GetNext(all[0]), all[2]);
  EXPECT_EQ(t->BrickVal_GetPrevious(all[2]), all[0]);
  EXPECT_EQ(t->BrickVal_GetPrevious(all[0]), nullptr);
  EXPECT_EQ(t->BrickVal_GetNext(all[1]), nullptr);
  EXPECT_EQ(t->BrickVal_GetNext(nullptr), nullptr);

  // The two body paragraphs change places around p1, which keeps the middle: b1,p1,b2 becomes
  // b2,p1,b1.
  EXPECT_TRUE(t->BrickVal_Exchange(all[0], all[2]));
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosAll)), QStringList({"b2", "p1", "b1"}));
  EXPECT_FALSE(t->BrickVal_Exchange(all[0], t->Item_GetFirstBrickVal(t->Item_GetAllItems()[1])));
  EXPECT_TRUE(t->BrickVal_Delete(all[1]));
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosAll)), QStringList({"b2", "b1"}));
  EXPECT_FALSE(t->BrickVal_Delete(nullptr));

  site->SetModified(false);
  TXMLTag* panel = t->BrickVal_Add(item, ZvBrickPosPanel);
  EXPECT_EQ(panel->ReadString("design.position"), "panel");
  EXPECT_EQ(panel->ReadString("title"), "Panel title");
  EXPECT_TRUE(site->GetModified());
  TXMLTag* body = t->BrickVal_Add(item, ZvBrickPosBody);
  // No position is written for a body paragraph: a missing design.position is what marks it as
  // body, as in the values made by Bv.
  EXPECT_FALSE(body->FindTag("design.position"));
  EXPECT_EQ(body->ReadString("text"), kBodyText);
  // Skips b2 and b1, the two left over. Both new paragraphs are appended in the order of the
  // calls, with no grouping by position.
  EXPECT_EQ(Uids(t->Item_GetBrickVals(item, ZvBrickPosAll)).mid(2), QStringList({panel->GetAttr("uid"), body->GetAttr("uid")}));
}

// BrickVal_CanDelete returns the reason for a refusal, and an empty string means that deletion is
// allowed. Two rules overlap: a lone paragraph can't go, and the first one of a catalogue item
// needs a key combination.
TEST_F(TopicTest, TheDeleteRulesOfParagraphs) {
  auto site = OpenSiteWithTopics(
      TopicXml("cat", "catalogue", Item(ItemUid(1), Bv("c1") + Bv("cp", true) + Bv("c2")) + Item(ItemUid(2), Bv("only"))) +
      TopicXml("page", "page", Item(ItemUid(3), Bv("g1") + Bv("g2"))));
  TZvTopic* cat = TopicByUid(*site, "cat");
  TZvTopic* page = TopicByUid(*site, "page");
  const TXMLTags c = cat->Item_GetBrickVals(cat->Item_GetAllItems()[0], ZvBrickPosAll);
  TXMLTag* only = cat->Item_GetFirstBrickVal(cat->Item_GetAllItems()[1]);
  const TXMLTags g = page->Item_GetBrickVals(page->Item_GetAllItems()[0], ZvBrickPosAll);
  const QString last = "The last paragraph can't be deleted";
  const QString first = "The first paragraph of a catalog cannot be moved or deleted.";
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
  // The first paragraph of a catalogue item is released by Ctrl and Shift together; either alone
  // isn't enough, and Alt on top does no harm. The rule for the last paragraph comes first and no
  // keys lift it, so "only" is refused even with both. On a page the first paragraph is free while
  // another remains.
  struct Case {
    TZvTopic* topic;
    TXMLTag* bv;
    Qt::KeyboardModifiers keys;
    QString expected;
  } cases[] = {
      {cat, c[0], none, first},
      {cat, c[0], Qt::ControlModifier, first},
      {cat, c[0], Qt::ShiftModifier, first},
      {cat, c[0], both, ""},
      {cat, c[0], both | Qt::AltModifier, ""},
      {cat, c[2], none, ""},
      {cat, c[1], none, ""},
      {cat, only, none, last},
      {cat, only, both, last},
      {page, g[0], none, ""},
      {page, g[1], none, ""},
  };
  for (const Case& k : cases) {
    // BrickVal_CanDelete has no parameter for the keys; it takes them from the application
    // services, so they must be set before each call.
    HeadlessAppServices().SetModifiers(k.keys);
    EXPECT_EQ(k.topic->BrickVal_CanDelete(k.bv), k.expected) << k.bv->GetAttr("uid").toStdString() << " " << int(k.keys);
  }
  // The last case leaves its modifiers set, so they are put back before the check below and
  // whatever runs afterwards.
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  TZvTopic* lone = AddTopic(*site, TopicXml("lone", "page", Item(ItemUid(4), Bv("l1"))));
  EXPECT_EQ(lone->BrickVal_CanDelete(lone->Item_GetFirstBrickVal(lone->Item_GetAllItems()[0])), last);
}

TEST_F(TopicTest, BrickValueDuplicate) {
  const QString poll = R"(<poll used = "yes"><q>Why</q></poll><anchor>here</anchor><mailinglist used = "yes"/>)";
  // The third topic is written out by hand because TopicXml has no slot for the iserv element. Its
  // brickuid names paragraph m as the subscription form, which decides the final check.
  auto site = OpenSiteWithTopics(TopicXml("src", "page", Item(ItemUid(1), Bv("a") + Bv("b", false, poll) + Bv("c"))) +
                                 TopicXml("dst", "page", Item(ItemUid(2), Bv("x") + Bv("y")) + Item(ItemUid(3), Bv("z"))) +
                                 R"(<topic type = "page" uid = "list"><iserv><mailinglist><brickuid>m</brickuid></mailinglist></iserv>)"
                                 R"(<data><items>)" + Item(ItemUid(4), Bv("m")) + "</items></data></topic>");
  TZvTopic* src = TopicByUid(*site, "src");
  TXMLTag* item = src->Item_GetAllItems()[0];
  TXMLTag* b = src->Item_GetBrickVals(item, ZvBrickPosAll)[1];
  // Reads the tree again at each call, so the order seen is the one after the latest duplication.
  auto order = [&](TZvTopic* t, int i) { return Uids(t->Item_GetBrickVals(t->Item_GetAllItems()[i], ZvBrickPosAll)); };

  TXMLTag* copy = src->BrickVal_Duplicate(b, "insert", nullptr);
  ASSERT_TRUE(copy);
  const QString uid = copy->GetAttr("uid");
  EXPECT_EQ(order(src, 0), QStringList({"a", "b", uid, "c"}));
  EXPECT_NE(uid, "b");
  EXPECT_EQ(uid.size(), 8);
  // The copied poll keeps its question but is switched off, and the anchor is dropped from the
  // copy. The source must keep both as they were.
  EXPECT_EQ(copy->FindTag("poll")->GetAttr("used"), "no");
  EXPECT_EQ(copy->ReadString("poll.q"), "Why");
  EXPECT_EQ(b->FindTag("poll")->GetAttr("used"), "yes");
  EXPECT_FALSE(copy->FindTag("anchor"));
  EXPECT_EQ(b->ReadString("anchor"), "here");
  // The destination holds no subscription form: the copy keeps its own.
  EXPECT_EQ(copy->FindTag("mailinglist")->GetAttr("used"), "yes");
  EXPECT_TRUE(copy->FindTag("date"));

  // After "top" and the empty position, the item reads top, a, b, copy, c, end.
  TXMLTag* top = src->BrickVal_Duplicate(b, "top", nullptr);
  EXPECT_EQ(order(src, 0).first(), top->GetAttr("uid"));
  TXMLTag* end = src->BrickVal_Duplicate(b, "", nullptr);
  EXPECT_EQ(order(src, 0).last(), end->GetAttr("uid"));

  // Into another topic: its first item; "insert" keeps the source's place plus one.
  TZvTopic* dst = TopicByUid(*site, "dst");
  // The source now stands third in its item.
  ASSERT_EQ(src->Item_GetBrickVals(item, ZvBrickPosAll)[2], b);
  // The source stands at index 2, so its place plus one is 3. The destination item has two
  // paragraphs, and the copy goes to its end.
  TXMLTag* other = src->BrickVal_Duplicate(b, "insert", dst);
  EXPECT_EQ(order(dst, 0), QStringList({"x", "y", other->GetAttr("uid")}));
  EXPECT_EQ(order(dst, 1), QStringList({"z"}));
  TZvTopic* list = TopicByUid(*site, "list");
  TXMLTag* intoList = src->BrickVal_Duplicate(b, "", list);
  ASSERT_TRUE(intoList->FindTag("mailinglist"));
  // This topic already names a subscription form, so the one in the copy is kept but switched off.
  EXPECT_EQ(intoList->FindTag("mailinglist")->GetAttr("used"), "no");
}

// The last argument of both calls widens them from one paragraph to the paragraphs at the same
// place in the other items of the catalogue.
TEST_F(TopicTest, ObjectsSwitchOnAndOffInOneOrEveryItem) {
  auto site = OpenSiteWithTopics(
      TopicXml("cat", "catalogue",
               Item(ItemUid(1), Bv("a1") + Bv("a2")) + Item(ItemUid(2), Bv("b1") + Bv("b2", false, R"(<picture used = "yes"><w>3</w></picture>)")) +
                   Item(ItemUid(3), Bv("c1"))) +
      TopicXml("page", "page", Item(ItemUid(4), Bv("p1") + Bv("p2"))));
  TZvTopic* cat = TopicByUid(*site, "cat");
  // Nothing checks the indexes: the item and the place must both exist. The third catalogue item
  // has a single paragraph, so place 1 isn't valid there.
  auto bv = [](TZvTopic* t, int item, int i) { return t->Item_GetBrickVals(t->Item_GetAllItems()[item], ZvBrickPosAll)[i]; };
  EXPECT_FALSE(cat->BrickVal_GetFieldUsed(bv(cat, 0, 1), "picture", false));
  // a2 has no picture of its own. The answer turns true because b2, second in the next item, has
  // one in use.
  EXPECT_TRUE(cat->BrickVal_GetFieldUsed(bv(cat, 0, 1), "picture", true));
  EXPECT_TRUE(cat->BrickVal_GetFieldUsed(bv(cat, 1, 1), "picture", false));

  // Started from a2, the switch writes used = "no" to a2, creating its picture tag, and to b2,
  // whose width survives. The third item has no second paragraph and is passed over, and the first
  // paragraphs get no tag.
  cat->BrickVal_SetFieldUsed(bv(cat, 0, 1), "picture", false, true);
  EXPECT_EQ(bv(cat, 0, 1)->FindTag("picture")->GetAttr("used"), "no");
  EXPECT_EQ(bv(cat, 1, 1)->FindTag("picture")->GetAttr("used"), "no");
  EXPECT_EQ(bv(cat, 1, 1)->ReadString("picture.w"), "3");
  EXPECT_FALSE(bv(cat, 0, 0)->FindTag("picture"));
  EXPECT_FALSE(bv(cat, 1, 0)->FindTag("picture"));
  EXPECT_FALSE(bv(cat, 2, 0)->FindTag("picture"));
  // The call starts from the third item this time and still reaches the two before it. The dotted
  // name creates the nested tags where they are missing.
  cat->BrickVal_SetFieldUsed(bv(cat, 2, 0), "form.fields", true, true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bv(cat, i, 0)->FindTag("form.fields")->GetAttr("used"), "yes") << i;

  TZvTopic* page = TopicByUid(*site, "page");
  page->BrickVal_SetFieldUsed(bv(page, 0, 0), "picture", true, true);
  EXPECT_TRUE(page->BrickVal_GetFieldUsed(bv(page, 0, 0), "picture", false));
  // p2 stands in the same item as p1, at another place, so it stays untouched even with the wide
  // setting.
  EXPECT_FALSE(bv(page, 0, 1)->FindTag("picture"));
}

TEST_F(TopicTest, LayoutTypesAndBookmarkNames) {
  auto site = OpenSiteWithTopics(
      TopicXml("page", "page",
               Item(ItemUid(1), Bv("a", false, R"(<picture used = "yes"/><text>x</text>)") +
                                    Bv("b", false, R"(<picture used = "yes"/>)") + Bv("c", false, R"(<picture used = "no"/><text>x</text>)") +
                                    Bv("d") + Bv("e", false, "<title>Named</title>"))) +
          TopicXml("album", "album", Item(ItemUid(2), Bv("f", false, R"(<picture used = "yes"/>)"))) +
          TopicXml("cat", "catalogue",
                   Item(ItemUid(3), Bv("g")) + Item(ItemUid(4), Bv("h"), QString(), "<shopinfo><reference>R-9</reference></shopinfo>"),
                   "<index>4</index>") +
          TopicXml("grp", "group", Item(ItemUid(5), Bv("i"))));
  // Returns all paragraphs of one item, the topic's first unless told otherwise.
  auto first = [&](const char* uid, int item = 0) {
    TZvTopic* t = TopicByUid(*site, uid);
    return t->Item_GetBrickVals(t->Item_GetAllItems()[item], ZvBrickPosAll);
  };
  TZvTopic* page = TopicByUid(*site, "page");
  const TXMLTags p = first("page");
  // On a page a used picture gives 2 with text and 4 without. A picture switched off gives 0, the
  // same as no picture at all.
  EXPECT_EQ(page->BrickVal_GetLayoutType(p[0]), 2);
  EXPECT_EQ(page->BrickVal_GetLayoutType(p[1]), 4);
  EXPECT_EQ(page->BrickVal_GetLayoutType(p[2]), 0);
  EXPECT_EQ(page->BrickVal_GetLayoutType(p[3]), 0);
  EXPECT_EQ(TopicByUid(*site, "album")->BrickVal_GetLayoutType(first("album")[0]), 3);
  // The catalogue paragraph has neither picture nor text and still gives 3, so the topic type
  // decides here.
  EXPECT_EQ(TopicByUid(*site, "cat")->BrickVal_GetLayoutType(first("cat")[0]), 3);

  EXPECT_EQ(page->BrickVal_GetBookmarkName(p[3], 2), "Paragraph 2");
  // A title of its own replaces the numbered name, and the number passed in is then ignored.
  EXPECT_EQ(page->BrickVal_GetBookmarkName(p[4], 2), "Named");
  EXPECT_EQ(TopicByUid(*site, "album")->BrickVal_GetBookmarkName(first("album")[0], 7), "Photo 7");
  // The default reference: the topic's stored index plus one, the product's place.
  EXPECT_EQ(TopicByUid(*site, "cat")->BrickVal_GetBookmarkName(first("cat")[0], 1), "Product 5-001");
  // A stored reference takes the place of the derived one.
  EXPECT_EQ(TopicByUid(*site, "cat")->BrickVal_GetBookmarkName(first("cat", 1)[0], 1), "Product R-9");
  // A group topic offers no bookmark name, and the result is an empty string.
  EXPECT_EQ(TopicByUid(*site, "grp")->BrickVal_GetBookmarkName(first("grp")[0], 1), "");
}

TEST_F(TopicTest, InitialContentOfNewParagraphsByTopicType) {
  // Every topic in the first site shares these feed settings, so differences in rss.publish below
  // come from the topic type and the paragraph's role.
  const QString rss = "<rss><publishmode>manual</publishmode><autoaddnewitems>1</autoaddnewitems></rss>";
  auto site = OpenSiteWithTopics(
      TopicXml("page", "page", Item(ItemUid(1), Bv("a")), rss) + TopicXml("album", "album", Item(ItemUid(2), Bv("b")), rss) +
          TopicXml("cat", "catalogue", Item(ItemUid(3), Bv("c", false, "<title>Source</title>")), rss + "<useprice>1</useprice>") +
          TopicXml("item", "catalogue", Item(ItemUid(4), Bv("d")), rss) + TopicXml("cal", "calendar", Item(ItemUid(5), Bv("e")), rss),
      "<rss><enabled>1</enabled></rss><ribbon><colors>#111111;#FF9900</colors></ribbon>");
  // The clean-up at opening keeps only the ribbon colours still used: set the list again.
  site->XMLData()->WriteString("site.general.ribbon.colors", "#111111;#FF9900");
  // Adding and initialising are separate calls here, because BrickVal_Init takes the paragraph to
  // copy from and the flag for a first paragraph.
  auto add = [&](const char* uid, TXMLTag* from, bool bFirst) {
    TZvTopic* t = TopicByUid(*site, uid);
    TXMLTag* bv = t->Item_AddBrickVal(t->Item_GetAllItems()[0]);
    t->BrickVal_Init(bv, from, bFirst);
    return bv;
  };
  TXMLTag* page = add("page", nullptr, false);
  EXPECT_EQ(page->GetAttr("uid").size(), 8);
  EXPECT_EQ(page->ReadString("title"), "Paragraph title");
  // Of the two colours in the site's list the last one is taken.
  EXPECT_EQ(page->ReadString("picture.ribbon_color"), "#FF9900");
  // The picture tag exists to carry the colour but has no used attribute, so the picture isn't
  // switched on. An album paragraph gets used = "yes" instead.
  EXPECT_FALSE(page->FindTag("picture")->Attributes().Count());
  EXPECT_TRUE(page->ReadBool("rss.publish"));
  EXPECT_TRUE(page->FindTag("date"));

  TXMLTag* album = add("album", nullptr, false);
  EXPECT_EQ(album->FindTag("picture")->GetAttr("used"), "yes");
  EXPECT_TRUE(album->ReadBool("rss.publish"));

  TXMLTag* product = add("cat", nullptr, true);
  EXPECT_EQ(product->ReadString("title"), "Product Title");
  EXPECT_TRUE(product->ReadString("text").endsWith("commodo consequat.</p>"));
  EXPECT_TRUE(product->ReadBool("rss.publish"));
  TXMLTag* source = TopicByUid(*site, "cat")->Item_GetFirstBrickVal(TopicByUid(*site, "cat")->Item_GetAllItems()[0]);
  // A further paragraph of a product takes its title from the source and isn't marked for the
  // feed. The page paragraph above was also added with a false flag and was marked, so the flag
  // matters in the catalogue.
  TXMLTag* more = add("cat", source, false);
  EXPECT_EQ(more->ReadString("title"), "Source");
  EXPECT_FALSE(more->FindTag("rss.publish"));
  // This topic is a catalogue too, but without useprice, and so its first title speaks of an item
  // and not of a product.
  EXPECT_EQ(add("item", nullptr, true)->ReadString("title"), "Item Title");

  TXMLTag* cal = add("cal", nullptr, false);
  EXPECT_FALSE(cal->FindTag("picture"));
  EXPECT_FALSE(cal->FindTag("rss.publish"));

  // Without the site's feed nothing is published automatically; the default ribbon colour
  // of a site without colours is the program's.
  auto plain = OpenSiteWithTopics(TopicXml("page", "page", Item(ItemUid(1), Bv("a")), rss), QString(), "plain");
  TZvTopic* t = TopicByUid(*plain, "page");
  TXMLTag* bv = t->BrickVal_Add(t->Item_GetAllItems()[0], ZvBrickPosBody);
  EXPECT_FALSE(bv->FindTag("rss.publish"));
  EXPECT_EQ(bv->ReadString("picture.ribbon_color"), "#AFEE5B");
}

} // namespace test_uzvItems
