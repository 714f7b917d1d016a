#include "zvTopicTestSupport.h"

#include "uzvTopicsMemo.h"

namespace test_uzvTopicList {

using zvtest::TopicTest;

QString Topic(const QString& uid, const QString& type, const QString& general) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general></topic>)").arg(type, uid, general);
}

QString Indexed(const QString& uid, int index) {
  return Topic(uid, "group", index < 0 ? QString() : QString("<index>%1</index>").arg(index));
}

QList<int> StoredIndexes(const TZvSite& site) {
  QList<int> out;
  for (TZvTopic* t : *site.TopicList()) out << t->TopicIndex();
  return out;
}

TEST_F(TopicTest, TheStoredIndexOrdersTheList) {
  struct Case {
    QList<int> stored; // -1: no index element
    QStringList order;
  } cases[] = {
      {{2, 0, 1}, {"t1", "t2", "t0"}},
      // A missing index counts 0; equal indexes keep their order in the document.
      {{1, -1, 0, 3}, {"t1", "t2", "t0", "t3"}},
      {{5, 5, 5}, {"t0", "t1", "t2"}},
      {{10, 9, 100000, 1000000}, {"t1", "t0", "t2", "t3"}},
      {{}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QStringList uids{"t0", "t1", "t2", "t3"};
    QString xml;
    for (int i = 0; i < c.stored.size(); ++i) xml += Indexed(uids[i], c.stored[i]);
    auto site = OpenSiteWithTopics(xml, QString(), QString("s%1").arg(n++));
    // The sorted order is named by the position each topic had in the document.
    QStringList order;
    for (const QString& uid : TopicUids(*site)) order << uid;
    EXPECT_EQ(order, c.order) << n;
    // The elements themselves stay where they were.
    const TXMLTags elements = site->XMLData()->FindTag("site.topics")->Children();
    for (int i = 0; i < elements.size(); ++i) EXPECT_EQ(elements[i]->GetAttr("uid"), uids[i]);
  }
}

TEST_F(TopicTest, ExchangeRenumbersTheTopics) {
  auto site = OpenSiteWithTopics(Indexed("a", 0) + Indexed("b", 1) + Indexed("c", 2));
  site->TopicList()->Exchange(0, 2);
  EXPECT_EQ(TopicUids(*site), QStringList({"c", "b", "a"}));
  EXPECT_EQ(StoredIndexes(*site), QList<int>({0, 1, 2}));
  EXPECT_EQ(site->TopicList()->GetTopicIndex(TopicByUid(*site, "a")), 2);
  EXPECT_EQ(site->TopicList()->GetTopicIndex(nullptr), -1);
}

TEST_F(TopicTest, RebuildIndexKeepsOneTopicReachable) {
  auto site = OpenSiteWithTopics(Topic("a", "page", "<index>4</index><underconstruction>1</underconstruction>") +
                                 Topic("b", "page", "<index>7</index><underconstruction>1</underconstruction>"));
  site->SetModified(false);
  site->TopicList()->RebuildIndex();
  EXPECT_EQ(StoredIndexes(*site), QList<int>({0, 1}));
  EXPECT_EQ(TopicByUid(*site, "a")->XMLData()->ReadString("general.underconstruction"), "0");
  EXPECT_EQ(TopicByUid(*site, "b")->XMLData()->ReadString("general.underconstruction"), "1");
  EXPECT_TRUE(site->GetModified());

  // With one topic under construction and one not, nothing is switched.
  site->TopicList()->RebuildIndex();
  EXPECT_EQ(TopicByUid(*site, "b")->XMLData()->ReadString("general.underconstruction"), "1");

  auto empty = OpenSiteWithTopics(QString(), QString(), "empty");
  empty->TopicList()->RebuildIndex();
  EXPECT_EQ(empty->TopicList()->Count(), 0);
}

TEST_F(TopicTest, LookupsByUidSkipTopicsUnderConstructionOutsideThePreview) {
  auto site = OpenSiteWithTopics(Topic("home0001", "page", "") +
                                 Topic("wip00001", "page", "<underconstruction>1</underconstruction><name>Soon</name>") +
                                 Topic("intro001", "page", "<underconstruction>1</underconstruction>"),
                                 "<siteintropage>intro001</siteintropage>");
  TZvTopicList& list = *site->TopicList();
  EXPECT_EQ(list.GetTopicByUID("home0001"), TopicByUid(*site, "home0001"));
  EXPECT_EQ(list.GetTopicByUID("wip00001"), nullptr);
  EXPECT_EQ(list.GetTopicByName("soon"), nullptr);
  // The intro page is never under construction.
  EXPECT_EQ(list.GetTopicByUID("intro001"), TopicByUid(*site, "intro001"));
  EXPECT_EQ(list.GetTopicByUID("HOME0001"), nullptr);
  EXPECT_EQ(list.GetTopicByUID("nothere"), nullptr);
  site->SetMode("preview");
  EXPECT_EQ(list.GetTopicByUID("wip00001"), TopicByUid(*site, "wip00001"));
  EXPECT_EQ(list.GetTopicByName("SOON"), TopicByUid(*site, "wip00001"));
  // While a PDF is made nothing is under construction.
  site->SetMode("design");
  PdfExportActive = true;
  EXPECT_EQ(list.GetTopicByUID("wip00001"), TopicByUid(*site, "wip00001"));
}

// Without a build's memo, the lists answer from their index of uids, which follows every
// change of the list: a topic added, deleted or moved, the list emptied; the first topic of a
// uid in the list's order wins, and the walk's answer is the index's after every change.
TEST_F(TopicTest, LookupsByUidFollowTheListsChanges) {
  auto site = OpenSiteWithTopics(Topic("home0001", "page", "") + Topic("twice001", "page", "<name>First</name>") +
                                     Topic("other001", "page", "") + Topic("twice001", "page", "<name>Second</name>"),
                                 QString());
  TZvTopicList& list = *site->TopicList();
  site->SetMode("preview");
  // What a walk of the list finds, topic by topic.
  const auto walked = [&](const QString& uid) -> TZvTopic* {
    for (TZvTopic* t : list)
      if (t->GetTopicUID() == uid) return t;
    return nullptr;
  };
  const auto agree = [&](const char* step) {
    SCOPED_TRACE(step);
    for (TZvTopic* t : list) {
      const QString uid = t->GetTopicUID();
      EXPECT_EQ(site->GetTopicFromUID(uid), walked(uid)) << uid.toStdString();
      EXPECT_EQ(list.GetTopicByUID(uid), walked(uid)) << uid.toStdString();
    }
    EXPECT_EQ(site->GetTopicFromUID("nothere"), nullptr);
  };
  TZvTopic* first = list[1];
  TZvTopic* second = list[3];
  agree("opened");
  EXPECT_EQ(site->GetTopicFromUID("twice001"), first);
  list.Exchange(1, 3); // moved: the other one comes first now
  agree("exchanged");
  EXPECT_EQ(site->GetTopicFromUID("twice001"), second);
  EXPECT_TRUE(list.Reorder({list[0], first, list[2], second}));
  agree("reordered");
  EXPECT_EQ(site->GetTopicFromUID("twice001"), first);
  TZvTopic* added = site->AddTopic("page", "New page", "New page", false, false);
  ASSERT_NE(added, nullptr);
  agree("added");
  EXPECT_EQ(site->GetTopicFromUID(added->GetTopicUID()), added);
  const QString addedUid = added->GetTopicUID();
  site->RemoveTopic(added);
  agree("deleted");
  EXPECT_EQ(site->GetTopicFromUID(addedUid), nullptr);
  site->RemoveTopic(first);
  agree("deleted the first of two");
  EXPECT_EQ(site->GetTopicFromUID("twice001"), second);
  // Outside the preview the first reachable topic of a uid is the answer.
  auto wip = OpenSiteWithTopics(Topic("home0001", "page", "") +
                                    Topic("twice001", "page", "<underconstruction>1</underconstruction>") +
                                    Topic("twice001", "page", "<name>Ready</name>"),
                                QString(), "wip");
  TZvSite* was = AppServices().CurrentSite();
  AppServices().SetCurrentSite(wip.get());
  wip->SetMode("publish");
  EXPECT_EQ(wip->TopicList()->GetTopicByUID("twice001"), wip->TopicList()->Topic(2));
  EXPECT_EQ(wip->GetTopicFromUID("twice001"), wip->TopicList()->Topic(1));
  AppServices().SetCurrentSite(was);
  list.Clear();
  EXPECT_EQ(site->GetTopicFromUID("home0001"), nullptr);
  EXPECT_EQ(list.GetTopicByUID("home0001"), nullptr);
}

// A build's memo finds topics by uid as the lists do: the first topic of a uid, under
// construction or not, the pseudo-pages' codes, a uid of several topics.
TEST_F(TopicTest, TheTopicsMemoFindsTopicsByUidAsTheListsDo) {
  auto site = OpenSiteWithTopics(Topic("home0001", "page", "") +
                                 Topic("wip00001", "page", "<underconstruction>1</underconstruction>") +
                                 Topic("twice001", "page", "<name>First</name>") + Topic("twice001", "page", "<name>Second</name>"),
                                 QString());
  site->SetCookieConsentMoreTopic(TopicByUid(*site, "wip00001"));
  const TZvTopicList& list = *site->TopicList();
  const auto lookups = [&] {
    int code = 0;
    QList<const void*> found{site->GetTopicFromUID("wip00001"), site->GetTopicFromUID("nothere"),
                             site->GetTopicFromUID("PFN_TOPIC_TOS", &code), site->GetTopicFromUID("twice001"),
                             list.GetTopicByUID("wip00001"), list.GetTopicByUID("home0001"), list.GetTopicByUID("twice001"),
                             site->GetCookieConsentMoreTopic()};
    EXPECT_EQ(code, ZvPseudoPageTOS);
    return found;
  };
  for (const char* mode : {"publish", "preview"}) {
    site->SetMode(QLatin1String(mode));
    const QList<const void*> read = lookups();
    EXPECT_EQ(read[0], TopicByUid(*site, "wip00001"));
    EXPECT_EQ(read[3], list.Topics().at(2));
    TZvTopicsMemo memo(*site);
    EXPECT_EQ(lookups(), read) << mode;
    // It answers with what it read (nothing changes a build's topics).
    TZvTopic* home = list.Topics().at(0);
    home->XMLData()->SetAttr("uid", "moved001");
    EXPECT_EQ(site->GetTopicFromUID("home0001"), home);
    home->XMLData()->SetAttr("uid", "home0001");
  }
  site->SetMode("design");
}

// A build's memo gives the topics of a parent in the list's order; without one, the caller looks.
TEST_F(TopicTest, TheTopicsMemoGivesTheTopicsOfAParent) {
  auto site = OpenSiteWithTopics(Topic("group001", "group", "") + Topic("a0000001", "page", "<parenttopicuid>group001</parenttopicuid>") +
                                 Topic("top00001", "page", "") + Topic("b0000001", "page", "<parenttopicuid>group001</parenttopicuid>"),
                                 QString());
  QList<TZvTopic*> children;
  EXPECT_FALSE(TZvTopicsMemo::ChildrenOf(site.get(), "group001", children));
  TZvTopicsMemo memo(*site);
  ASSERT_TRUE(TZvTopicsMemo::ChildrenOf(site.get(), "group001", children));
  EXPECT_EQ(children, (QList<TZvTopic*>{TopicByUid(*site, "a0000001"), TopicByUid(*site, "b0000001")}));
  ASSERT_TRUE(TZvTopicsMemo::ChildrenOf(site.get(), "nothere", children));
  EXPECT_TRUE(children.isEmpty());
  EXPECT_FALSE(TZvTopicsMemo::ChildrenOf(nullptr, "group001", children));
}

// A build's memo gives what the main menu reads of each topic, in the list's order, for the
// language it read them in, and which topics keep robots off (the cookie notice's page never,
// every other one when the site keeps them off).
TEST_F(TopicTest, TheTopicsMemoGivesTheMenusAndRobotsFacts) {
  auto site = OpenSiteWithTopics(Topic("group001", "group", "<hidemenubutton>1</hidemenubutton>") +
                                 Topic("a0000001", "page", "<parenttopicuid>group001</parenttopicuid>") +
                                 Topic("wip00001", "page", "<underconstruction>1</underconstruction>") +
                                 Topic("closed01", "page", "<meta><disablerobots>1</disablerobots></meta>") +
                                 Topic("cookie01", "page", "<meta><disablerobots>1</disablerobots></meta>"),
                                 QString());
  site->SetCookieConsentMoreTopic(TopicByUid(*site, "cookie01"));
  EXPECT_EQ(TZvTopicsMemo::MenuFacts(site.get()), nullptr);
  EXPECT_EQ(TZvTopicsMemo::RobotsOff(site.get()), nullptr);
  for (const bool siteOff : {false, true}) {
    site->SetDisableRobots(siteOff);
    const TZvTopicsMemo robots(*site);
    const std::vector<char>* off = TZvTopicsMemo::RobotsOff(site.get());
    ASSERT_NE(off, nullptr);
    for (qsizetype i = 0; i < site->TopicList()->Count(); ++i)
      EXPECT_EQ((*off)[size_t(i)] != 0, site->TopicList()->Topics().at(i)->GetMETADisableRobots()) << i << " " << siteOff;
    EXPECT_EQ(*off, (std::vector<char>{siteOff, siteOff, siteOff, 1, 0}));
  }
  site->SetDisableRobots(false);
  TZvTopicsMemo memo(*site);
  const std::vector<TZvTopicsMemo::TMenuFacts>* facts = TZvTopicsMemo::MenuFacts(site.get());
  ASSERT_NE(facts, nullptr);
  ASSERT_EQ(facts->size(), size_t(5));
  const TZvTopicList& list = *site->TopicList();
  for (size_t i = 0; i < facts->size(); ++i) {
    const TZvTopic* t = list.Topics().at(qsizetype(i));
    EXPECT_EQ((*facts)[i].UnderConstruction, t->GetUnderConstruction()) << i;
    EXPECT_EQ((*facts)[i].HideMenuButton, t->GetHideMenuButton()) << i;
    EXPECT_EQ((*facts)[i].ParentUid, t->GetParentTopicUID()) << i;
  }
  EXPECT_TRUE((*facts)[0].HideMenuButton);
  EXPECT_EQ((*facts)[1].ParentUid, "group001");
  EXPECT_TRUE((*facts)[2].UnderConstruction);
  // Another language: the caller reads them itself.
  const QString lang = site->FML_LangISO639Ext;
  site->FML_LangISO639Ext = QStringLiteral("-de");
  EXPECT_EQ(TZvTopicsMemo::MenuFacts(site.get()), nullptr);
  site->FML_LangISO639Ext = lang;
}

// A build's memo answers with the flags read when it began (the intro page included), until a
// flag is set through its setter or the memo goes.
TEST_F(TopicTest, TheTopicsMemoAnswersWithTheFlagsItRead) {
  auto site = OpenSiteWithTopics(Topic("home0001", "page", "") +
                                 Topic("wip00001", "page", "<underconstruction>1</underconstruction>") +
                                 Topic("intro001", "page", "<underconstruction>1</underconstruction>"),
                                 "<siteintropage>intro001</siteintropage>");
  TZvTopic* home = TopicByUid(*site, "home0001");
  TZvTopic* wip = TopicByUid(*site, "wip00001");
  TZvTopic* intro = TopicByUid(*site, "intro001");
  const auto flags = [&] {
    return QList<bool>{home->GetUnderConstruction(), wip->GetUnderConstruction(), intro->GetUnderConstruction()};
  };
  const QList<bool> read{false, true, false};
  {
    TZvTopicsMemo memo(*site);
    EXPECT_EQ(flags(), read);
    // Written behind the setters' back: the memo still answers, also after a refresh in the
    // same language.
    home->XMLData()->WriteString("general.underconstruction", "1");
    EXPECT_EQ(flags(), read);
    memo.Refresh();
    EXPECT_EQ(flags(), read);
    // A setter drops the memo: every flag is read from its topic again.
    wip->SetUnderConstruction(false);
    EXPECT_EQ(flags(), (QList<bool>{true, false, false}));
    home->XMLData()->WriteString("general.underconstruction", "0");
    EXPECT_EQ(flags(), (QList<bool>{false, false, false}));
    // A refresh reads them all again.
    memo.Refresh();
    home->XMLData()->WriteString("general.underconstruction", "1");
    EXPECT_EQ(flags(), (QList<bool>{false, false, false}));
  }
  EXPECT_EQ(flags(), (QList<bool>{true, false, false}));
}

TEST_F(TopicTest, LookupsByNameCompareThePlainTextWithoutCase) {
  auto site = OpenSiteWithTopics(Topic("p1", "page", "<name>Other</name>") +
                                 Topic("p2", "page", "<name>my &lt;b&gt;page&lt;/b&gt;</name>") +
                                 Topic("p3", "page", "<name>My page</name>") + Topic("p4", "page", ""));
  TZvTopicList& list = *site->TopicList();
  EXPECT_EQ(list.GetTopicByName("My page"), TopicByUid(*site, "p2"));
  EXPECT_EQ(list.GetTopicByName("OTHER"), TopicByUid(*site, "p1"));
  // A topic without a name is called "topic".
  EXPECT_EQ(list.GetTopicByName("Topic"), TopicByUid(*site, "p4"));
  EXPECT_EQ(list.GetTopicByName("page"), nullptr);
}

TEST_F(TopicTest, TypesVisibleTopicsAndTheTopicChooser) {
  auto site = OpenSiteWithTopics(Topic("p1", "page", "<name>Home</name>") +
                                 Topic("e1", "external", "<name>Elsewhere</name><visible>0</visible>") +
                                 Topic("m1", "megamenu", "<name>Mega</name>") +
                                 Topic("g1", "group", "<name>Group</name><visible>1</visible>"));
  const TZvTopicList& list = *site->TopicList();
  EXPECT_TRUE(list.HasTT("megamenu"));
  EXPECT_FALSE(list.HasTT("Page"));
  EXPECT_FALSE(list.HasTT("album"));

  QList<TZvTopic*> visible{nullptr};
  list.GetVisibleTopics(visible);
  EXPECT_EQ(visible, QList<TZvTopic*>({TopicByUid(*site, "p1"), TopicByUid(*site, "m1"), TopicByUid(*site, "g1")}));

  QList<QPair<QString, TZvTopic*>> chooser{{"stale", nullptr}};
  list.FillListCtrl(chooser);
  ASSERT_EQ(chooser.size(), 3);
  EXPECT_EQ(chooser[0], qMakePair(QString("Add a new topic"), static_cast<TZvTopic*>(nullptr)));
  EXPECT_EQ(chooser[1], qMakePair(QString("Home"), TopicByUid(*site, "p1")));
  EXPECT_EQ(chooser[2], qMakePair(QString("Group"), TopicByUid(*site, "g1")));
}

TEST_F(TopicTest, TheSiteDocumentKeepsItsTopicsUntilTheSiteIsFreed) {
  auto site = OpenSiteWithTopics(Indexed("a", 1) + Indexed("b", 0));
  ASSERT_TRUE(site->Save());
  const QString file = site->SiteFileName();
  site.reset();
  TZvSite again(file, true);
  EXPECT_EQ(TopicUids(again), QStringList({"b", "a"}));
}

} // namespace test_uzvTopicList
