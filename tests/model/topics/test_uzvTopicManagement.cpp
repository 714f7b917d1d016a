/*
 * Exercises what a site does with its topics and its folders: adding, duplicating, removing and
 * grouping topics, finding the home and main page, choosing names, and deleting the site from
 * disk. Tests build a small site document with SiteXml and Topic, open it through the fixture,
 * call the site, and then check the list order through Uids and ByUid and the stored values
 * through the XML. Questions and warnings go to the headless application services, so an answer
 * has to be queued before the call that asks, and Reset is called where earlier messages would
 * spoil a count.
 */
#include <QtCore/QStandardPaths>

#include "sDVCypher.h"
#include "uzvTopic.h"
#include "uzvTopicsMemo.h"
#include "zvSiteSaveTestSupport.h"

namespace test_uzvTopicManagement {

using zvtest::SaveSiteTest;

// The general argument lands beside the version element inside site.general, so a test can add
// site-wide settings such as the intro page. Both arguments are raw XML and are not escaped.
QString SiteXml(const QString& topics, const QString& general = QString()) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site><general><zvversion>14.3.0.1</zvversion>" + general +
         "</general><topics>" + topics + "</topics></site>";
}

// The uid is also used as the name, because %2 stands twice in the template; tests of names and
// file names rely on that. The two-argument arg calls fill their places in one pass, so a per cent
// sign followed by a digit in general is not taken for the place of items. The index goes in
// between, when %3 is the lowest place left.
QString Topic(const QString& uid, const QString& type, int index, const QString& general = QString(),
              const QString& items = QString()) {
  return QStringLiteral("<topic type=\"%1\" uid=\"%2\"><general><index>%3</index><name>%2</name>%4</general>%5</topic>")
      .arg(type, uid)
      .arg(index)
      .arg(general, items);
}

// Gives the order of the topic list, which comes from the stored indexes and may differ from the
// order of the elements in the document.
QStringList Uids(const TZvSite& site) {
  QStringList r;
  for (const TZvTopic* t : *site.TopicList()) r << t->GetTopicUID();
  return r;
}

// Walks the list itself instead of using the site's lookups, so it can serve as the expected value
// when those are tested. It also returns topics under construction; the first match wins, and an
// unknown uid gives null, which most callers here dereference without a check.
TZvTopic* ByUid(const TZvSite& site, const QString& uid) {
  for (TZvTopic* t : *site.TopicList())
    if (t->GetTopicUID() == uid) return t;
  return nullptr;
}

// Returns an empty string for a topic without a group, which the tests below compare with "".
QString Group(const TZvTopic* t) { return t->XMLData()->ReadString("general.groupname"); }

TEST_F(SaveSiteTest, AddingAlbumsOffersToGroupThem) {
  // The page takes index 0, so the first album is expected at index 1. Resetting after the site is
  // open leaves only messages raised by AddTopic to be counted.
  auto site = OpenXml("albums", SiteXml(Topic("home", "page", 0)));
  HeadlessAppServices().Reset();
  TZvTopic* a1 = site->AddTopic("album", "Summer", "Summer 2025", false, true);
  ASSERT_TRUE(a1);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  // A new album starts with these layout values; a catalogue gets 1, 4 and 2 for the same three
  // settings, as the next test shows.
  EXPECT_EQ(a1->XMLData()->ReadInteger("general.columns"), 2);
  EXPECT_EQ(a1->XMLData()->ReadInteger("general.cellperpage"), 6);
  EXPECT_EQ(a1->XMLData()->ReadInteger("general.compactlayout"), 1);
  EXPECT_EQ(a1->TopicIndex(), 1);
  EXPECT_EQ(a1->GetTopicUID().size(), 8);

  // The second album is the one that raises the question, since only now are there two to group.
  // The answer is queued first because AddTopic asks before it returns. Yes changes the earlier
  // album as well as the new one.
  HeadlessAppServices().QueueButton(mbYes);
  TZvTopic* a2 = site->AddTopic("album", "Winter", "Winter", false, true);
  ASSERT_TRUE(a2);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("group your albums under a \"Photos\" submenu"));
  EXPECT_EQ(Group(a1), "Photos");
  EXPECT_EQ(Group(a2), "Photos");

  // A group already exists: joined without a question.
  HeadlessAppServices().Reset();
  TZvTopic* a3 = site->AddTopic("album", "Spring", "Spring", false, true);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(Group(a3), "Photos");
  EXPECT_EQ(site->TopicList()->Count(), 4);
}

TEST_F(SaveSiteTest, TheGroupingQuestionTakesAFreeNameAndCanBeCancelled) {
  // A page already bears the name "Photos", so the question has to propose the next free name,
  // "Albums". The existing album makes the very first AddTopic call ask.
  auto site = OpenXml("albums2", SiteXml(Topic("Photos", "page", 0) + Topic("alb1", "album", 1)));
  HeadlessAppServices().Reset();
  HeadlessAppServices().QueueButton(mbCancel);
  EXPECT_EQ(site->AddTopic("album", "New", "New", false, true), nullptr);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("\"Albums\""));
  // Cancel has to leave no trace in either place: the list of topics and the elements of the
  // document both still count two.
  EXPECT_EQ(site->TopicList()->Count(), 2);
  EXPECT_EQ(site->XMLData()->FindTag("site.topics")->Count(), 2);
  // No: added without a group.
  HeadlessAppServices().QueueButton(mbNo);
  TZvTopic* t = site->AddTopic("album", "New", "New", false, true);
  ASSERT_TRUE(t);
  EXPECT_EQ(Group(t), "");
  EXPECT_EQ(Group(ByUid(*site, "alb1")), "");
  // Catalogues are grouped only when they sell through the cart.
  HeadlessAppServices().Reset();
  TZvTopic* c = site->AddTopic("catalogue", "Shop", "Shop", false, true);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(c->XMLData()->ReadInteger("general.columns"), 1);
  EXPECT_EQ(c->XMLData()->ReadInteger("general.cellperpage"), 4);
  EXPECT_EQ(c->XMLData()->ReadInteger("general.compactlayout"), 2);
}

TEST_F(SaveSiteTest, DuplicatingGivesNewIdentities) {
  // An item uid has 32 characters and a brickval uid has 8. The nested data is there to show that
  // new identities are given at both levels, not just to the topic.
  const QString items =
      "<data><items><item uid=\"0123456789abcdef0123456789abcdef\"><brickvals><brickval uid=\"abcdefgh\"><title>T</title>"
      "</brickval></brickvals></item></items></data>";
  auto site = OpenXml("dup", SiteXml(Topic("grp", "group", 0) +
                                     Topic("src", "page", 1,
                                           "<parenttopicuid>grp</parenttopicuid><groupname>G</groupname>"
                                           "<htmlfilename>src.html</htmlfilename><htmlfilename-de>src-de.html</htmlfilename-de>",
                                           items)));
  TZvTopic* src = ByUid(*site, "src");
  TZvTopic* copy = site->DuplicateTopic(src, "Copy", "Copy title");
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->GetTopicUID(), "src");
  EXPECT_EQ(copy->GetTopicUID().size(), 8);
  const TXMLTag* g = copy->XMLData()->FindTag("general");
  // The copy takes the given name and title and goes to the end: with grp at 0 and src at 1 it
  // gets index 2. It leaves the group by losing both parenttopicuid and groupname, and it does not
  // take over the main language's file name, which two topics would otherwise share.
  EXPECT_EQ(g->ReadString("name"), "Copy");
  EXPECT_EQ(g->ReadString("title"), "Copy title");
  EXPECT_EQ(g->ReadInteger("index"), 2);
  EXPECT_FALSE(g->FindTag("parenttopicuid"));
  EXPECT_FALSE(g->FindTag("groupname"));
  EXPECT_FALSE(g->FindTag("htmlfilename"));
  EXPECT_EQ(g->ReadString("htmlfilename-de"), "src-de.html");
  const TXMLTag* item = copy->XMLData()->FindTag("data.items.item");
  ASSERT_TRUE(item);
  EXPECT_NE(item->GetAttr("uid"), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(item->GetAttr("uid").size(), 32);
  const TXMLTag* bv = item->FindTag("brickvals.brickval");
  EXPECT_NE(bv->GetAttr("uid"), "abcdefgh");
  EXPECT_EQ(bv->GetAttr("uid").size(), 8);
  EXPECT_EQ(bv->ReadString("title"), "T");
  // The source is untouched.
  EXPECT_EQ(src->XMLData()->ReadString("data.items.item.brickvals.brickval.title"), "T");
  // Were the items shared with the copy or renamed in place, the source would lose its uid here.
  EXPECT_EQ(src->XMLData()->FindTag("data.items.item")->GetAttr("uid"), "0123456789abcdef0123456789abcdef");
}

TEST_F(SaveSiteTest, RemovingAGroupOrTheIntroPage) {
  auto site = OpenXml("remove", SiteXml(Topic("intro", "page", 0) + Topic("grp", "group", 1) +
                                            Topic("art1", "page", 2, "<parenttopicuid>grp</parenttopicuid>") +
                                            Topic("art2", "page", 3, "<parenttopicuid>grp</parenttopicuid>"),
                                        "<siteintropage>intro</siteintropage>"));
  // Replaces the function that names a topic's page, so the design files are recognised by the
  // part of the name that holds the uid. The files created below end in 1.html and 2.html instead
  // of en=x.html, so removal cannot depend on the exact name returned here.
  SetTopicPageFNFunc([&](TZvTopic* t) -> QString { return "_design=topic=" + t->GetTopicUID() + "=en=x.html"; });
  const QString design = site->DirOutputDesign();
  for (const char* f : {"_design=topic=grp=1.html", "_design=topic=grp=2.html", "_design=topic=art1=1.html"})
    QFile(design + f).open(QIODevice::WriteOnly);
  // The articles outlive their group: their parent is cleared and the list is renumbered, which
  // moves art2 from index 3 to 2. Only design files with the group's uid go; the file of art1
  // stays.
  site->RemoveTopic(ByUid(*site, "grp"));
  EXPECT_EQ(Uids(*site), (QStringList{"intro", "art1", "art2"}));
  EXPECT_EQ(ByUid(*site, "art1")->XMLData()->ReadString("general.parenttopicuid"), "");
  EXPECT_EQ(ByUid(*site, "art2")->TopicIndex(), 2);
  EXPECT_FALSE(QFileInfo::exists(design + "_design=topic=grp=1.html"));
  EXPECT_FALSE(QFileInfo::exists(design + "_design=topic=grp=2.html"));
  EXPECT_TRUE(QFileInfo::exists(design + "_design=topic=art1=1.html"));
  EXPECT_EQ(site->GetSiteIntroPageUID(), "intro");
  // Removing the intro page also clears the site's setting that points to it, so no uid of a
  // missing topic is left behind.
  site->RemoveTopic(ByUid(*site, "intro"));
  EXPECT_EQ(site->XMLData()->ReadString("site.general.siteintropage"), "");
  // The hook is set outside the site object, so it is cleared here to keep later tests in the same
  // process from using it.
  SetTopicPageFNFunc({});
}

TEST_F(SaveSiteTest, DeletingOneOfTwoArticlesDissolvesTheGroup) {
  const QString two = Topic("home", "page", 0) + Topic("grp", "group", 1) +
                      Topic("a1", "page", 2, "<parenttopicuid>grp</parenttopicuid>") +
                      Topic("a2", "page", 3, "<parenttopicuid>grp</parenttopicuid>");
  auto site = OpenXml("group2", SiteXml(two));
  EXPECT_EQ(site->GetTopicGroupCount("grp"), 2);
  // With two articles, deleting one leaves a group of one, so the group goes too and a2 becomes an
  // ordinary topic. The result lists the removed uids, separated by CRLF, with the article before
  // the group.
  const QString removed = site->DeleteGroup(ByUid(*site, "a1"), false, false);
  EXPECT_EQ(removed.split("\r\n"), (QStringList{"a1", "grp"}));
  EXPECT_EQ(Uids(*site), (QStringList{"home", "a2"}));
  EXPECT_EQ(ByUid(*site, "a2")->XMLData()->ReadString("general.parenttopicuid"), "");

  // With three articles, two remain after the deletion, so the group survives and only a2 is
  // reported.
  auto site3 = OpenXml("group3", SiteXml(two + Topic("a3", "page", 4, "<parenttopicuid>grp</parenttopicuid>")));
  EXPECT_EQ(site3->GetTopicGroupCount("grp"), 3);
  EXPECT_EQ(site3->DeleteGroup(ByUid(*site3, "a2"), false, false), "a2");
  EXPECT_EQ(Uids(*site3), (QStringList{"home", "grp", "a1", "a3"}));
  EXPECT_EQ(site3->GetTopicGroupCount("grp"), 2);
  // The whole group with its articles.
  EXPECT_EQ(site3->DeleteGroup(ByUid(*site3, "a1"), false, true).split("\r\n"), (QStringList{"grp", "a1", "a3"}));
  EXPECT_EQ(Uids(*site3), (QStringList{"home"}));
  // Not a group and no group parent: nothing.
  EXPECT_EQ(site3->DeleteGroup(ByUid(*site3, "home"), false, false), "");
  EXPECT_EQ(site3->DeleteGroup(nullptr, true, false), "");
}

TEST_F(SaveSiteTest, RemovingTheGroupKeepsItsArticles) {
  // The external link stands between the two articles, so a2 has grp as its parent but lies
  // outside the run that follows the group.
  auto site = OpenXml("groupremove", SiteXml(Topic("grp", "group", 0) + Topic("a1", "page", 1, "<parenttopicuid>grp</parenttopicuid>") +
                                             Topic("ext", "external", 2) + Topic("a2", "page", 3, "<parenttopicuid>grp</parenttopicuid>")));
  // The run of articles ends at the external link.
  EXPECT_EQ(site->GetTopicGroupCount("grp"), 1);
  EXPECT_EQ(site->GetTopicGroupCount("nothing"), 0);
  // Passing the group itself with the second argument set removes only that topic. The parent is
  // cleared on a2 as well, so the clean-up reaches further than the count of 1 above.
  EXPECT_EQ(site->DeleteGroup(ByUid(*site, "grp"), true, false), "grp");
  EXPECT_EQ(Uids(*site), (QStringList{"a1", "ext", "a2"}));
  EXPECT_EQ(ByUid(*site, "a2")->XMLData()->ReadString("general.parenttopicuid"), "");
}

TEST_F(SaveSiteTest, UniqueNamesAndFolders) {
  auto site = OpenXml("names", SiteXml(Topic("News", "page", 0) + Topic("news 2", "page", 1) + Topic("Shop", "page", 2) +
                                       Topic("Catalogs", "page", 3) + Topic("Products", "page", 4)));
  struct Case {
    const char* Name;
    int Start;
    const char* Expected;
  };
  // Names are compared without case: "News 2" is taken by "news 2", so "News" becomes "News 3". A
  // start of 0 tries the bare name first, whereas 4 gives "Blog 4" although "Blog" is free. Outer
  // spaces are ignored when looking for a clash but stay in the result: " news " clashes with
  // "News" and gets " 2" appended, hence the double space.
  const Case names[] = {{"News", 0, "News 3"}, {"news", 0, "news 3"}, {"Blog", 0, "Blog"}, {"Blog", 4, "Blog 4"},
                        {"News", 2, "News 3"}, {" news ", 0, " news  2"}};
  for (const Case& c : names) EXPECT_EQ(site->GetUniqueTopicName(c.Name, c.Start), c.Expected) << c.Name;
  // The candidates are tried from left to right and the first free one is taken, as "Store" is
  // below. When all are taken, the last one gets a number.
  EXPECT_EQ(site->GetUniqueTopicNameFromList("Shop;Catalogs;Products"), "Products 2");
  EXPECT_EQ(site->GetUniqueTopicNameFromList("Shop;Store;Products"), "Store");

  // These folders exist beforehand to force clashes: "blog" and "blog1" are both taken, and so is
  // the 16-letter form of the long name tested below.
  QDir().mkpath(site->DirData() + "blog");
  QDir().mkpath(site->DirData() + "blog1");
  QDir().mkpath(site->DirData() + "abcdefghijklmnop");
  struct DirCase {
    QString Name;
    const char* Expected;
  };
  // Folder names are lower case and keep digits, "_" and "-"; spaces and punctuation drop out.
  // Here é, à and ñ become plain letters, while É, Ç and ú are dropped. A result of no or one
  // character is replaced by "topic". The length limit of 16 includes the number:
  // "abcdefghijklmnop" is taken, so it is cut to 15 letters before the 1 is added.
  const DirCase dirs[] = {{QStringLiteral(u"  Été à Paris!  "), "teaparis"},
                          {"!", "topic"},
                          {"A", "topic"},
                          {"Blog", "blog2"},
                          {QStringLiteral(u"Ça ñandú"), "anand"},
                          {"ABCDEFGHIJKLMNOPQRS", "abcdefghijklmno1"},
                          {"my_page-2", "my_page-2"}};
  for (const DirCase& c : dirs) EXPECT_EQ(site->GetUniqueTopicDir(c.Name), c.Expected) << c.Name.toStdString();
}

TEST_F(SaveSiteTest, DeleteSiteRemovesOnlyAFolderOfItsOwn) {
  // Points the sites folder into the test's own directory, so the deletions below cannot touch
  // real sites. It has to happen before SitesDir() is used to build a path.
  TZvFolders f = ZvFolders();
  f.SitesDir = PathOf("Zarvo Sites") + "/";
  SetZvFolders(f);
  QDir().mkpath(SitesDir());
  QFile(SitesDir() + "other.txt").open(QIODevice::WriteOnly);
  {
    // A site file directly in the sites folder must not take that folder with it.
    WriteBlankSiteFile(SitesDir() + "site14.xml");
    TZvSite loose(SitesDir() + "site14.xml", true);
    EXPECT_FALSE(loose.DeleteSite());
    EXPECT_TRUE(QFileInfo::exists(SitesDir() + "other.txt"));
  }
  // This site has a folder of its own under the sites folder, so the whole of "Mine" may go, while
  // the file beside it must remain.
  WriteBlankSiteFile(SitesDir() + "Mine/site14.xml");
  auto site = std::make_unique<TZvSite>(SitesDir() + "Mine/site14.xml", true);
  ASSERT_TRUE(site->Save());
  EXPECT_TRUE(site->DeleteSite());
  site.reset();
  EXPECT_FALSE(QFileInfo::exists(SitesDir() + "Mine"));
  EXPECT_TRUE(QFileInfo::exists(SitesDir() + "other.txt"));
}

TEST_F(SaveSiteTest, DeleteSiteKeepsWhatElseTheFolderHolds) {
  // A site saved into a folder that also holds the user's thesis.
  const QString dir = PathOf("Documents/work") + "/";
  WriteBlankSiteFile(dir + "site14.xml");
  // A mix of what belongs to a site and what does not: medialib.xml, site13.xml and the Publish
  // folder are expected to go with the site, whereas thesis.odt and the notes folder are not.
  for (const char* name : {"thesis.odt", "notes/plan.txt", "medialib.xml", "Publish/index.html", "site13.xml"})
    WriteFile(QStringLiteral("Documents/work/") + name, "x");
  auto site = std::make_unique<TZvSite>(dir + "site14.xml", true);
  ASSERT_TRUE(site->Save());
  HeadlessAppServices().Reset();
  // Success does not mean that the folder is gone: the call returns true, keeps the foreign files
  // and shows one message that names what was left.
  EXPECT_TRUE(site->DeleteSite());
  site.reset();
  // Hidden entries are listed too, so a leftover hidden file of the site would make the comparison
  // fail. Sorting by name fixes the order that is compared.
  QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(left, (QStringList{"notes", "thesis.odt"}));
  EXPECT_TRUE(QFileInfo::exists(dir + "notes/plan.txt"));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("thesis.odt"));
}

TEST_F(SaveSiteTest, CartSwitchAndLockTest) {
  auto site = OpenXml("cartoff", SiteXml(Topic("c1", "catalogue", 0, "<useprice>1</useprice><usecart>1</usecart>") +
                                         Topic("c2", "catalogue", 1, "<useprice>1</useprice><usecart>0</usecart>")));
  // Only c1 has both a price and the cart, so it is the shop. Once DisableShopcart has cleared its
  // usecart no catalogue qualifies and the uid is empty.
  EXPECT_EQ(site->GetMerchantEShopUID(), "c1");
  site->SetModified(false);
  site->DisableShopcart();
  EXPECT_FALSE(ByUid(*site, "c1")->XMLData()->ReadBool("general.usecart"));
  EXPECT_TRUE(site->GetModified());
  EXPECT_EQ(site->GetMerchantEShopUID(), "");
  ASSERT_TRUE(site->Save());
  // The site counts as locked as soon as its output folder is missing, so the first check needs
  // the folder that is there after the save.
  EXPECT_FALSE(site->IsLocked());
  QDir(site->DirOutput()).removeRecursively();
  EXPECT_TRUE(site->IsLocked());
}

TEST_F(SaveSiteTest, DeliveryEmailTexts) {
  const QString loc = LocaleDir();
  QDir().mkpath(loc);
  // ASSERT_TRUE returns from the function it stands in, so the lambda must return void, and a
  // failed open ends only this write, not the test. The file is flushed and closed when f goes out
  // of scope.
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(loc + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("DeliveryEmails-Title-en.txt", "Your order \"{ORDER}\"");
  write("DeliveryEmails-Msg-en.txt", "Hello,\r\nshipped.");
  write("DeliveryEmails-Title-fr.txt", QStringLiteral(u"Votre commande").toUtf8());
  auto site = OpenXml("delivery", SiteXml(QString()));
  // There is no German text file, so the English one answers, while French has its own title. With
  // the second argument true, quotes and line breaks come back as backslash sequences, ready to
  // stand inside a quoted string.
  EXPECT_EQ(site->GetDeliveryEmailTitle("de", false), "Your order \"{ORDER}\"");
  EXPECT_EQ(site->GetDeliveryEmailTitle("fr", false), "Votre commande");
  EXPECT_EQ(site->GetDeliveryEmailTitle("de", true), "Your order \\\"{ORDER}\\\"");
  EXPECT_EQ(site->GetDeliveryEmailMsg("de", true), "Hello,\\r\\nshipped.");
  EXPECT_EQ(site->GetDeliveryEmailMsg("de", false), "Hello,\r\nshipped.");
  site->SetModified(false);
  // Text set on the site takes precedence over the files of the locale folder. It is stored with
  // its real line breaks; escaping is applied only when the text is read.
  site->SetDeliveryEmailMsg("Dear customer,\r\nit is on its way.");
  EXPECT_TRUE(site->FModified);
  EXPECT_EQ(site->GetDeliveryEmailMsg("", false), "Dear customer,\r\nit is on its way.");
  EXPECT_EQ(site->GetDeliveryEmailMsg("", true), "Dear customer,\\r\\nit is on its way.");
  // Another language without its own text falls back to the main language's.
  EXPECT_EQ(site->GetDeliveryEmailMsg("de", false), "Dear customer,\r\nit is on its way.");
}

// --- lookups ---

TEST_F(SaveSiteTest, TopicLookups) {
  // One topic of each kind that the lookups treat differently. The order matters: the external
  // link, the mega menu and the intro page stand ahead of the first ordinary page, so a lookup
  // that failed to skip them would return the wrong topic.
  auto site = OpenXml("lookups", SiteXml(Topic("ext", "external", 0) + Topic("mega", "megamenu", 1) + Topic("intro", "page", 2) +
                                             Topic("uc", "page", 3, "<underconstruction>1</underconstruction>") +
                                             Topic("main", "page", 4) + Topic("cat", "catalogue", 5),
                                         "<siteintropage>intro</siteintropage>"));
  int code = -1;
  // The code is written on each call: 0 for a real topic or an unknown uid, and a pseudo-page
  // number when the uid is one of the reserved names. Null alone therefore does not mean that
  // nothing was found. Both kinds of name are case-sensitive.
  EXPECT_EQ(site->GetTopicFromUID("main", &code), ByUid(*site, "main"));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(site->GetTopicFromUID("PFN_TOPIC_TOS", &code), nullptr);
  EXPECT_EQ(code, ZvPseudoPageTOS);
  EXPECT_EQ(site->GetTopicFromUID("PFN_TOPIC_ACCOUNTS", &code), nullptr);
  EXPECT_EQ(code, ZvPseudoPageAccounts);
  EXPECT_EQ(site->GetTopicFromUID("pfn_topic_tos", &code), nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(site->GetTopicFromUID("MAIN"), nullptr);

  // The index counts neither the external link nor the mega menu: intro, third in the list, gets
  // 0, uc gets 1 and main gets 2.
  EXPECT_EQ(site->GetTopicIndexFromUID("intro"), 0);
  EXPECT_EQ(site->GetTopicIndexFromUID("main"), 2);
  EXPECT_EQ(site->GetTopicIndexFromUID("nothing"), -1);
  // The home page and the main topic differ here: a page under construction can be the home page,
  // but the main topic is the first ordinary page that is not under construction.
  EXPECT_EQ(site->GetHomePage(), ByUid(*site, "uc"));
  EXPECT_TRUE(site->IsHomePageValid(true));
  EXPECT_EQ(site->GetMainTopic(), ByUid(*site, "main"));
  // The language has to match the one being generated as well as the topic; an empty string is the
  // main language here, so "de" fails. An item can be passed too, and the first enabled one still
  // counts as the main page.
  EXPECT_TRUE(site->IsMainTopic(ByUid(*site, "main"), nullptr, ""));
  EXPECT_FALSE(site->IsMainTopic(ByUid(*site, "main"), nullptr, "de"));
  EXPECT_FALSE(site->IsMainTopic(ByUid(*site, "cat"), nullptr, ""));
  const TXMLTags items = ByUid(*site, "main")->Item_GetEnabledItems();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_TRUE(site->IsMainTopic(ByUid(*site, "main"), items.first(), ""));
  EXPECT_FALSE(site->HasAlbum());

  EXPECT_TRUE(site->CanBeUnderConstruction(ByUid(*site, "uc")));
  EXPECT_TRUE(site->CanBeUnderConstruction(ByUid(*site, "main")));
  EXPECT_FALSE(site->CanBeUnderConstruction(ByUid(*site, "intro")));
  EXPECT_FALSE(site->CanBeUnderConstruction(ByUid(*site, "ext")));
  EXPECT_FALSE(site->CanBeUnderConstruction(nullptr));

  // A removed intro page disappears from the file on reading.
  site->TopicList()->Delete(site->TopicList()->GetTopicIndex(ByUid(*site, "intro")));
  // The getter itself removes the stale setting, so the element can be checked only after this
  // call.
  EXPECT_EQ(site->GetSiteIntroPageUID(), "");
  EXPECT_FALSE(site->XMLData()->FindTag("site.general.siteintropage"));
}

// The main page follows each topic's own under-construction switch: never on for the only
// page of a site, and read for the language being generated.
TEST_F(SaveSiteTest, MainTopicFollowsTheTopicsUnderConstructionSwitch) {
  // The switch is stored as on, yet the only page is still the main topic; otherwise the site
  // would have none.
  auto single = OpenXml("single", SiteXml(Topic("only", "page", 0, "<underconstruction>1</underconstruction>")));
  EXPECT_EQ(single->GetMainTopic(), ByUid(*single, "only"));
  EXPECT_TRUE(single->IsMainTopic(ByUid(*single, "only"), nullptr, ""));
  single.reset();

  // The main topic should move from a to c when the language changes: a is switched on only for
  // German, b only for the main language, and c not at all.
  auto site = OpenXml("ml", SiteXml(Topic("a", "page", 0, "<underconstruction-de>1</underconstruction-de>") +
                                        Topic("b", "page", 1, "<underconstruction>1</underconstruction>") +
                                        Topic("c", "page", 2)));
  site->SetSiteLCID(1033);
  site->SetSiteIsMultilingual(true);
  site->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  // Selects the language in which the topics' switches are read. The stored XML is not changed
  // between the two halves of the test, only this choice is.
  site->SetFMLVars("en", true);
  EXPECT_EQ(site->GetMainTopic(), ByUid(*site, "a"));
  EXPECT_TRUE(site->IsMainTopic(ByUid(*site, "a"), nullptr, ""));
  site->SetFMLVars("de", true);
  // In German a has its own switch on, and b falls back to the main language's.
  EXPECT_EQ(site->GetMainTopic(), ByUid(*site, "c"));
  EXPECT_TRUE(site->IsMainTopic(ByUid(*site, "c"), nullptr, ""));
  EXPECT_FALSE(site->IsMainTopic(ByUid(*site, "a"), nullptr, ""));
  EXPECT_TRUE(site->CanBeUnderConstruction(ByUid(*site, "a")));
}

TEST_F(SaveSiteTest, TopicsWithoutPageFileNames) {
  auto site = OpenXml("unset", SiteXml(Topic("home", "page", 0) +
                                           Topic("named", "page", 1, "<htmlfilename>own.html</htmlfilename>") +
                                           Topic("grp", "group", 2, "<title>News &amp; Events</title>") +
                                           Topic("ext", "external", 3)));
  site->SetModified(false);
  // The string starts with old text to show that it is replaced and not appended to. Each uid is
  // followed by CRLF, the last one included.
  QString names = "left over";
  EXPECT_EQ(site->GetUnsetFilenames(names, false), 3);
  EXPECT_EQ(names, "home\r\ngrp\r\next\r\n");
  // The flag leaves out the home page, so the count drops from 3 to 2.
  EXPECT_EQ(site->GetUnsetFilenames(names, true), 2);
  EXPECT_EQ(names, "grp\r\next\r\n");

  // Stores the name that GetTopicHTMLFilename gives for each topic without one, apart from the
  // home page, and leaves an existing name such as own.html alone. The site is not marked as
  // modified by this. The call with false further down fills in the home page too.
  site->SetUnsetFilenames(true);
  EXPECT_EQ(site->GetUnsetFilenames(names, true), 0);
  EXPECT_EQ(names, "");
  EXPECT_EQ(ByUid(*site, "grp")->XMLData()->ReadString("general.htmlfilename"),
            ByUid(*site, "grp")->GetTopicHTMLFilename());
  EXPECT_TRUE(ByUid(*site, "grp")->XMLData()->ReadString("general.htmlfilename").endsWith(".html"));
  EXPECT_EQ(ByUid(*site, "named")->XMLData()->ReadString("general.htmlfilename"), "own.html");
  EXPECT_FALSE(ByUid(*site, "home")->XMLData()->FindTag("general.htmlfilename"));
  EXPECT_FALSE(site->GetModified());
  site->SetUnsetFilenames(false);
  EXPECT_EQ(site->GetUnsetFilenames(names, false), 0);
}

TEST_F(SaveSiteTest, BlogUseAndAdministratorCredential) {
  const QString blog = "<iserv><blog><enabled>1</enabled></blog></iserv>";
  auto site = OpenXml("blog", SiteXml(Topic("a", "page", 0) + Topic("b", "page", 1, QString(), blog)));
  EXPECT_TRUE(site->IsISBlogUsed());
  // The blog counts as used only when the site's switch and at least one topic's switch are both
  // on. The site's switch goes back on before the topic's is cleared, so the last check can fail
  // only through the topic.
  site->SetUseISBlog(false);
  EXPECT_FALSE(site->IsISBlogUsed());
  site->SetUseISBlog(true);
  ByUid(*site, "b")->XMLData()->WriteBool("iserv.blog.enabled", false);
  EXPECT_FALSE(site->IsISBlogUsed());

  // A large site is looked at on several threads: the one topic that uses the blog, or is a
  // booking, is found wherever it stands; a build's memo of the topics answers the same (also
  // when the site's blog is off).
  const struct {
    // Positions of the one blog topic and the one booking topic among the 1200; -1 means none. 0
    // and 1199 are the first and last topics, where an error in dividing the range would show.
    int blog, booking;
  } cases[] = {{0, 1199}, {777, 422}, {1199, 0}, {-1, 5}, {9, -1}, {-1, -1}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "blog " << c.blog << ", booking " << c.booking);
    QString topics;
    for (int i = 0; i < 1200; ++i)
      topics += Topic(QStringLiteral("t%1").arg(i), i == c.booking ? "booking" : "page", i, QString(),
                      i == c.blog ? blog : QString());
    auto large = OpenXml(QStringLiteral("blog%1").arg(++n), SiteXml(topics));
    EXPECT_EQ(large->IsISBlogUsed(), c.blog >= 0);
    EXPECT_EQ(large->HasBooking(), c.booking >= 0);
    {
      // The memo answers with what it read when it began, so it lives in a block of its own and is
      // gone before the site's blog is switched off. A second one is then made to read the new
      // state.
      const TZvTopicsMemo memo(*large);
      EXPECT_EQ(large->IsISBlogUsed(), c.blog >= 0);
      EXPECT_EQ(large->HasBooking(), c.booking >= 0);
    }
    large->SetUseISBlog(false);
    const TZvTopicsMemo memo(*large);
    EXPECT_FALSE(large->IsISBlogUsed());
  }

  site->SetISAdminLogin("boss");
  site->SetISAdminPassword("s3cret");
  // The hash is rebuilt here from its parts, with the salt before, between and after login and
  // password, so any change of the order or the salt breaks the test. The result is 32 lower-case
  // hexadecimal digits.
  const QString salt = site->GetCtrSalt();
  const QString expected = MD5Hex(salt + "boss" + salt + "s3cret" + salt);
  EXPECT_EQ(site->GetISAdminCredentialHash(), expected);
  EXPECT_EQ(expected.size(), 32);
  EXPECT_EQ(expected, expected.toLower());
  // The password is stored encoded; the hash is of the clear text.
  EXPECT_NE(site->XMLData()->ReadString("site.iserv.admin.passwd"), "s3cret");
  site->SetISAdminPassword("other");
  EXPECT_NE(site->GetISAdminCredentialHash(), expected);
}

TEST_F(SaveSiteTest, HomePageChecks) {
  auto site = OpenXml("home", SiteXml(Topic("mega", "megamenu", 0) + Topic("p", "page", 1)));
  // Without a site in the main window the first topic is the home page.
  AppServices().SetCurrentSite(nullptr);
  // The answer depends on the application's current site as well as on the topics: with none set
  // the mega menu is returned and rejected with a message, and once this site is current the mega
  // menu is skipped in favour of p.
  EXPECT_EQ(site->GetHomePage(), ByUid(*site, "mega"));
  HeadlessAppServices().Reset();
  EXPECT_FALSE(site->IsHomePageValid(true));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("cannot be an \"Mega-Menu\" topic"));
  AppServices().SetCurrentSite(site.get());
  EXPECT_EQ(site->GetHomePage(), ByUid(*site, "p"));

  // The last published topic cannot go under construction.
  auto uc = OpenXml("uc", SiteXml(Topic("a", "page", 0, "<underconstruction>1</underconstruction>") + Topic("b", "page", 1)));
  // Topic a is already under construction, so switching b as well would leave no published page.
  // Topic a may be, since b stays published.
  EXPECT_FALSE(uc->CanBeUnderConstruction(ByUid(*uc, "b")));
  EXPECT_TRUE(uc->CanBeUnderConstruction(ByUid(*uc, "a")));
}

TEST_F(SaveSiteTest, PageExtensionsAndMainFileNames) {
  auto site = OpenXml("ext", SiteXml(Topic("a", "page", 0, "<htmlfilename>about.php</htmlfilename><htmlfilename-de>ueber.htm</htmlfilename-de>") +
                                     Topic("b", "page", 1)));
  // The extension comes from the topic's own stored file name; a topic without one, or null, gives
  // ".html". The main file name is "index" with that extension.
  EXPECT_EQ(site->GetHTMLDefExt(ByUid(*site, "a")), ".php");
  EXPECT_EQ(site->GetHTMLDefExt(ByUid(*site, "b")), ".html");
  EXPECT_EQ(site->GetHTMLDefExt(nullptr), ".html");
  EXPECT_EQ(site->GetHTMLMainFilename(ByUid(*site, "a")), "index.php");
  EXPECT_EQ(site->Get_ML_HTMLMainFilename(ByUid(*site, "b")), "index.html");
  // These two fields stand for a secondary language being generated. The suffix goes between
  // "index" and the extension, and the extension of a is now read from its German file name, .htm
  // instead of .php.
  site->FML_IsSubLang = true;
  site->FML_LangISO639Ext = "-de";
  EXPECT_EQ(site->Get_ML_HTMLMainFilename(ByUid(*site, "b")), "index-de.html");
  EXPECT_EQ(site->GetHTMLDefExt(ByUid(*site, "a")), ".htm");
  site->FML_IsSubLang = false;
  site->FML_LangISO639Ext.clear();
}

TEST_F(SaveSiteTest, MainCatalogueOfTheShop) {
  auto site = OpenXml("eshop", SiteXml(Topic("p", "page", 0) + Topic("c1", "catalogue", 1, "<useprice>1</useprice>") +
                                       Topic("c2", "catalogue", 2, "<useprice>1</useprice><usecart>1</usecart>") +
                                       Topic("c3", "catalogue", 3, "<useprice>1</useprice><usecart>1</usecart>")));
  // The first catalogue with both a price and the cart is chosen: c1 has only a price, so it is
  // passed over for c2.
  EXPECT_EQ(site->GetMerchantEShopUID(), "c2");
  const QString cart = site->DirOutput() + "_zvsc/cart.php";
  QDir().mkpath(site->DirOutput() + "_zvsc");
  QFile(cart).open(QIODevice::WriteOnly);
  site->SetModified(false);
  // An unknown uid and the uid already in use both change nothing: the site stays unmodified and
  // the cart page stays in place. Only a real change, to c3, marks the site and deletes the
  // generated cart.php.
  site->SetMerchantEShopUID("nothing");
  site->SetMerchantEShopUID("c2");
  EXPECT_FALSE(site->GetModified());
  EXPECT_TRUE(QFileInfo::exists(cart));
  site->SetMerchantEShopUID("c3");
  EXPECT_EQ(site->GetMerchantEShopUID(), "c3");
  EXPECT_TRUE(site->GetModified());
  EXPECT_FALSE(QFileInfo::exists(cart));
}

TEST_F(SaveSiteTest, ArchiveList) {
  auto site = NewSite("archives");
  QList<TZvArchiveEntry> list;
  site->FillArchivesList(list);
  EXPECT_TRUE(list.isEmpty());
  const QString folder = PathOf("backups/");
  QDir().mkpath(folder);
  // Written out of order and with a foreign file among them, so the result shows both the sorting
  // by name and the restriction to .zva. Each holds 1500 bytes, the size expected in the text
  // below.
  for (const char* name : {"b-site.zva", "a-site.zva", "notes.txt"}) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1500, 'z'));
  }
  site->SetZvaBackupFolder(folder);
  site->FillArchivesList(list);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].Caption, "a-site");
  EXPECT_EQ(list[0].FullPath, folder + "a-site.zva");
  EXPECT_EQ(list[0].SizeText, FormatByteSize(1500, "bytes", "KB", "MB", "GB"));
  EXPECT_TRUE(list[0].Date.isValid());
  EXPECT_FALSE(list[0].DateText.isEmpty());
  EXPECT_EQ(list[1].Caption, "b-site");
  // Every wait cursor shown while the folder was read has to be taken back, including in the first
  // call, which found no archives.
  EXPECT_EQ(HeadlessAppServices().WaitCursorDepth(), 0);
}

} // namespace test_uzvTopicManagement
