/*
 * Checks the audits that name topics with missing or unsuitable data, and the advice on an
 * overfull menu. The tests write topics as XML, open them as a site and compare the answer. Topic
 * audits return the failing uids in site order, separated by CR LF, with languages or a count in
 * brackets where needed. The menu tests look at the counted buttons and the long-text flag first,
 * then at the advice worded from them. Most cases sit right on both sides of a limit, so a changed
 * comparison shows up at once.
 */
#include "uzvTopicAudits.h"

#include "sDVIniFile.h"
#include "uzvMenuAdvice.h"
#include "uzvReportsRegister.h"
#include "uzvSiteAuditHooks.h"
#include "zvReportsTestSupport.h"

namespace test_uzvTopicAudits {

using namespace zvtest;

namespace {

// A main page with a title of 17 characters, a description and a file name, so it passes those
// audits and stays out of the expected lists.
const QString kHome = TopicXml("home0001", "page",
                               "<name>Home</name><htmlfilename>index</htmlfilename>" +
                                   Meta("<title>A good home title</title><description>Home.</description>"));

// The uid doubles as the name, and nothing else is filled in: without a meta element in general,
// the page fails both the title and the description audit.
QString Page(const QString& uid, const QString& general, const QString& items = QString()) {
  return TopicXml(uid, "page", "<name>" + uid + "</name>" + general, items);
}
// Varies the title length alone; the one-character description is long enough to pass its own
// audit.
QString Title(int n) { return Meta("<title>" + QString(n, 'x') + "</title><description>d</description>"); }
// The counterpart of Title: a fixed title of 17 characters passes, so only the description can
// fail.
QString Descr(int n) { return Meta("<title>A fine title here</title><description>" + QString(n, 'y') + "</description>"); }

class TopicAuditsTest : public ReportTest {};

TEST_F(TopicAuditsTest, MetaTitleLengthsAndMissingMeta) {
  TZvSite& site = Open(kHome + Page("t9", Title(9)) + Page("t10", Title(10)) + Page("t70", Title(70)) +
                       Page("t71", Title(71)) + Page("nometa", "<htmlfilename>n</htmlfilename>"));
  // Lengths 10 and 70 pass while 9 and 71 fail, so both limits belong to the allowed range. The
  // list has no CR LF after its last uid.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "t9\r\nt71\r\nnometa");
  // The missing meta element fails the description too; the others have one.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaDescr(site), "nometa");
}

TEST_F(TopicAuditsTest, MetaDescriptionLengths) {
  TZvSite& site = Open(kHome + Page("d0", Descr(0)) + Page("d1", Descr(1)) + Page("d267", Descr(267)) +
                       Page("d268", Descr(268)));
  // One character is enough and 267 still pass; an empty description and one of 268 are reported.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaDescr(site), "d0\r\nd268");
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "");
}

TEST_F(TopicAuditsTest, MultilingualLinesNameTheFailingLanguagesInListOrder) {
  const QString good = QString(12, 'g');
  // The home page is cut at its closing title tag, which is 8 characters long, to slip in the
  // French and German titles. Without them it would be listed for fr and de as well.
  TZvSite& site = Open(
      kHome.left(kHome.indexOf("</title>")) + "</title><title-fr>" + good + "</title-fr><title-de>" + good +
          "</title-de>" + kHome.mid(kHome.indexOf("</title>") + 8) +
          // Bad in en (too short) and de (missing, no fall-back to the main title).
          Page("uid", Meta("<title>short</title><title-fr>" + good + "</title-fr>")) +
          Page("nometa", "<htmlfilename>n</htmlfilename><htmlfilename-fr>n</htmlfilename-fr>"),
      {"fr", "de"});
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "uid(en,de)\r\nnometa(en,fr,de)");
  // The page nometa has a file name for the main language and for fr, so only de is named: a file
  // name in the main language doesn't stand in for a missing one.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutFilename(site), "uid(en,fr,de)\r\nnometa(de)");
}

TEST_F(TopicAuditsTest, FileNameAuditLeavesOutTheMainPage) {
  // The home page is written out here without a file name, because kHome has one and would pass
  // the audit even if the main page were not left out.
  TZvSite& site = Open(TopicXml("home0001", "page", "<name>Home</name>" + Title(20)) +
                       Page("named", "<htmlfilename>named</htmlfilename>" + Title(20)) + Page("unnamed", Title(20)));
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutFilename(site), "unnamed");
  // The main page is still audited for its title and description.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "");
}

TEST_F(TopicAuditsTest, SkippedTopics) {
  TZvSite& site = Open(kHome + Page("building", "<underconstruction>1</underconstruction>") +
                       Page("robots", Meta("<disablerobots>1</disablerobots>")) +
                       TopicXml("extern01", "external", "<name>x</name><title>https://example.org/</title>") +
                       TopicXml("mega0001", "megamenu", "<name>m</name>") +
                       TopicXml("article1", "group", "<name>a</name><grouptype>article</grouptype>") +
                       TopicXml("group001", "group", "<name>g</name><grouptype>portal</grouptype>"));
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "group001");
  // With both options off, the page under construction and the one closed to robots are audited
  // again. The external link, the mega menu and the article group stay out whatever the options
  // say.
  site.SetOptimTopicsNotPublished(false);
  site.SetOptimTopicsNotSEO(false);
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "building\r\nrobots\r\ngroup001");
}

// An empty status leaves the gdpr_status element out altogether. The consent field is one of type
// confirm, and extra goes beside the form in the same brickval, where the generatedmode element
// belongs.
QString Form(const QString& status, bool consentField, const QString& extra = QString()) {
  QString f = "<form used = \"yes\">";
  if (!status.isEmpty()) f += "<gdpr_status>" + status + "</gdpr_status>";
  f += "<formfields><formfield><type>text</type></formfield>";
  if (consentField) f += "<formfield><type>confirm</type></formfield>";
  return f + "</formfields></form>" + extra;
}

TEST_F(TopicAuditsTest, FormsCountPerStatus) {
  // The replace that switches a form off has to match the attribute exactly as Form writes it,
  // spaces around the equals sign included; otherwise the form stays on and is counted.
  TZvSite& site = Open(
      kHome +
      // auto without consent field: counts; ok: never; auto with consent: no; other status
      // with consent: counts.
      Page("one", "", Item(Bv(Form("", false)) + Bv(Form("ok", false)) + Bv(Form("auto", true)))) +
      Page("three", "", Item(Bv(Form("auto", false)) + Bv(Form("manual", true))) + Item(Bv(Form("no", false)))) +
      // Not generated in this language, or switched off: ignored.
      Page("ignored", "",
           Item(Bv(Form("", false, "<generatedmode>notgenerated</generatedmode>")) +
                Bv(Form("", false).replace("used = \"yes\"", "used = \"no\"")))));
  // Page one has a single counted form and shows no number. Page three adds up over its two items:
  // auto without consent, manual and no give 3.
  EXPECT_EQ(TZvTopicAudits::GetTopicsNotComplyingToGDPR(site), "one\r\nthree(3)");
}

TEST_F(TopicAuditsTest, MailingListCountsWhenItAsksNoConsent) {
  TZvSite& site = Open(kHome + Page("ml", "", Item(Bv("<mailinglist used = \"yes\"/>"))));
  EXPECT_EQ(TZvTopicAudits::GetTopicsNotComplyingToGDPR(site), "");
  // Before this write the list is not reported, so a site that doesn't set the switch is taken to
  // ask for consent.
  site.XMLData()->WriteBool("site.iserv.mailinglist.config.privacyused", false);
  EXPECT_EQ(TZvTopicAudits::GetTopicsNotComplyingToGDPR(site), "ml");
}

QString Pictures(const QStringList& muids, const QString& extra = QString()) {
  QString p = "<picture used = \"yes\"><piclist>";
  for (const QString& m : muids) p += "<pic><muid>" + m + "</muid></pic>";
  return p + "</piclist></picture>" + extra;
}

TEST_F(TopicAuditsTest, PicturesWithoutAlternativeText) {
  // Alts is static and shared by all the library objects, so it can be filled before a site is
  // open; the fixture's SetUp clears it for the next test.
  AltMediaLib::Alts["m1"] = "A described picture";
  const QString topics = kHome + Page("ABCD1234", "", Item(Bv(Pictures({"m1", "m2"})) + Bv(Pictures({"m3"})))) +
                         Page("hidden", "", Item(Bv(Pictures({"m4"}, "<generatedmode>notgenerated</generatedmode>")))) +
                         Page("alldone", "", Item(Bv(Pictures({"m1"}))));
  // Pictures m2 and m3 have no text and give 2, summed over two brickvals. The page hidden drops
  // out since its brickval is not generated, and alldone has nothing missing.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutAltOnImages(Open(topics)), "ABCD1234(2)");
  // The fake library gives the same answer for every language, so the three share one group,
  // en,fr,de=2. The first number stays 2 and is not multiplied to 6.
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutAltOnImages(Open(topics, {"fr", "de"})), "ABCD1234(2)(en,fr,de=2)");
}

TEST_F(TopicAuditsTest, ASiteWithoutTopicsFindsNothing) {
  TZvSite& site = Open(QString());
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutMetaTitle(site), "");
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutFilename(site), "");
  EXPECT_EQ(TZvTopicAudits::GetTopicsNotComplyingToGDPR(site), "");
  EXPECT_EQ(TZvTopicAudits::GetTopicsWithoutAltOnImages(site), "");
}

TEST_F(TopicAuditsTest, RegisteredAsTheSiteModelsAudits) {
  // The hooks are shared by the whole program, so a copy is kept and put back at the end. The
  // checks between use EXPECT and not ASSERT, so a failed one doesn't skip the restoring.
  const TZvSiteAuditHooks saved = SiteAuditHooks();
  RegisterPublishReports();
  TZvSite& site = Open(kHome + Page("t9", Title(9)));
  // These are the site model's free functions, not the audit class's methods, so they reach the
  // audits only through the registered hooks. Page t9 has a title one character too short and no
  // file name, hence it is in both lists.
  EXPECT_EQ(GetTopicsWithoutMetaTitle(site), "t9");
  EXPECT_EQ(GetTopicsWithoutFilename(site), "t9");
  EXPECT_EQ(GetMenuOptimizations(site), "");
  SiteAuditHooks() = saved;
}

// ---------------------------------------------------------------- menu advice

class MenuAdviceTest : public ReportTest {
protected:
  // Names are the prefix plus a running number, such as "Page 0"; a long prefix is the way to get
  // long button texts.
  static QString Pages(int n, const QString& prefix = "Page ") {
    QString xml;
    for (int i = 0; i < n; ++i) xml += TopicXml(QString("p%1").arg(i), "page", "<name>" + prefix + QString::number(i) + "</name>");
    return xml;
  }
};

TEST_F(MenuAdviceTest, ButtonCounts) {
  struct Case {
    const char* what;
    QString topics;
    int buttons;
  };
  const QString inMenu = "<inmainmenu>1</inmainmenu>";
  // Each sum starts from the single page of Pages(1). The five albums share one group name and add
  // 1, giving 2; the page with menu paragraphs adds itself and its two marked ones, giving 4,
  // while its unmarked ones add nothing.
  const Case cases[] = {
      {"eight pages", Pages(8), 8},
      {"nine pages", Pages(9), 9},
      {"five topics of one submenu count once",
       Pages(1) + [] {
         QString x;
         for (int i = 0; i < 5; ++i) x += TopicXml(QString("s%1").arg(i), "album", "<name>A</name><groupname>Albums</groupname>");
         return x;
       }(),
       2},
      {"a topic inside a group does not count",
       Pages(1) + TopicXml("grp00001", "group", "<name>G</name>") +
           TopicXml("inside01", "page", "<name>In</name><parenttopicuid>grp00001</parenttopicuid>"),
       2},
      {"hidden and unpublished topics do not count",
       Pages(1) + TopicXml("hide0001", "page", "<name>H</name><hidemenubutton>1</hidemenubutton>") +
           TopicXml("wip00001", "page", "<name>W</name><underconstruction>1</underconstruction>"),
       1},
      {"two menu paragraphs count with their page",
       Pages(1) + TopicXml("parags01", "page", "<name>P</name>", Item(Bv() + Bv(inMenu) + Bv(inMenu) + Bv())), 4},
  };
  for (const Case& c : cases) {
    // Open destroys the site of the previous pass, so the reference must be fetched anew each time
    // and not kept beyond the loop body.
    TZvSite& site = Open(c.topics);
    EXPECT_EQ(TZvMenuAdvice::CountMenuButtons(site).Buttons, c.buttons) << c.what;
  }
}

TEST_F(MenuAdviceTest, CountAdviceFromTheLimitOn) {
  EXPECT_EQ(TZvMenuAdvice::GetMenuBtnMaxCount(), 9);
  EXPECT_EQ(TZvMenuAdvice::GetMenuOptimizations(Open(Pages(8))), "");
  // The limit itself already triggers the advice: 8 buttons are fine, 9 are not. The names are
  // short, which keeps the long-text advice out.
  const QString advice = TZvMenuAdvice::GetMenuOptimizations(Open(Pages(9)));
  EXPECT_TRUE(advice.contains("The menu of your website contains 9 buttons.")) << advice.toStdString();
  EXPECT_FALSE(advice.contains("long text"));
  // The limit is a program setting.
  SettingsIni().WriteInteger("General", "MenuBtnMaxCount", 10);
  EXPECT_EQ(TZvMenuAdvice::GetMenuOptimizations(Open(Pages(9))), "");
}

TEST_F(MenuAdviceTest, LongTexts) {
  struct Case {
    QString topics;
    bool longText;
  };
  const QString inMenu = "<inmainmenu>1</inmainmenu>";
  // The flag is raised from 22 characters on for a button and from 33 for a submenu label. The
  // albums are named just "a", so their result comes from the group name alone.
  const Case cases[] = {
      {TopicXml("p1", "page", "<name>" + QString(21, 'n') + "</name>"), false},
      {TopicXml("p1", "page", "<name>" + QString(22, 'n') + "</name>"), true},
      {TopicXml("p1", "album", "<name>a</name><groupname>" + QString(32, 'l') + "</groupname>"), false},
      {TopicXml("p1", "album", "<name>a</name><groupname>" + QString(33, 'l') + "</groupname>"), true},
      // A menu paragraph's name counts like a button's.
      {TopicXml("p1", "page", "<name>P</name>",
                Item(Bv() + Bv(inMenu + "<sitemenu><name>" + QString(22, 'm') + "</name></sitemenu>"))),
       true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TZvMenuAdvice::CountMenuButtons(Open(c.topics)).LongText, c.longText) << c.topics.toStdString();
  // The limit is a program setting; the submenu label's limit follows it (1.5 times, halves up).
  SettingsIni().WriteInteger("General", "MenuBtnTextMaxLen", 21);
  EXPECT_TRUE(TZvMenuAdvice::CountMenuButtons(Open(cases[0].topics)).LongText);
  // With the limit at 21, 1.5 times gives 31.5, rounded up to 32, so the label of 32 characters
  // that passed above is now long.
  EXPECT_TRUE(TZvMenuAdvice::CountMenuButtons(
                  Open(TopicXml("p1", "album", "<name>a</name><groupname>" + QString(32, 'l') + "</groupname>")))
                  .LongText);
}

TEST_F(MenuAdviceTest, BothAdvicesLongTextFirst) {
  SettingsIni().WriteString("General", "Language", "en");
  // The number makes each name 23 characters long, over the text limit, and nine pages reach the
  // button limit, so both advices are due.
  const QString advice = TZvMenuAdvice::GetMenuOptimizations(Open(Pages(9, QString(22, 'n'))));
  const qsizetype longAt = advice.indexOf("one or several buttons with a long text.");
  const qsizetype countAt = advice.indexOf("contains 9 buttons.");
  // Must stop the test here: if the phrase were missing, longAt would be -1 and the order check
  // below could pass without it.
  ASSERT_GE(longAt, 0) << advice.toStdString();
  EXPECT_GT(countAt, longAt);
  EXPECT_EQ(advice.count("Action to take"), 2);
  // The links are in the label's markup, not HTML anchors.
  EXPECT_FALSE(advice.contains("<a href="));
  EXPECT_EQ(advice.count("<a:"), 2) << advice.toStdString();
}

} // namespace

} // namespace test_uzvTopicAudits
