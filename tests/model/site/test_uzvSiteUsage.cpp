/*
 * Checks what a site answers about its own use: prices, carts, catalogues, logins, protected
 * topics, housekeeping dates, the main address and the public IP. Most tests build topics straight
 * in the site's XML document, mark the site as modified and then compare the answers. That mark
 * matters, because the answers about topics are kept between questions and a silent write to the
 * XML may go unnoticed. The IP tests extend the same fixture with a local PHP server and steer the
 * lookup through the program's settings.
 */
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sDVCypher.h"
#include "uzvTopic.h"
#include "zvAccessorCases.h"
#include "zvCpuClock.h"

namespace test_uzvSiteUsage {

using zvtest::SiteAccessorCase;
using zvtest::SiteTest;

namespace {

// Builds topics directly in the document and remembers which TZvTopic belongs to which element.
// Tests can therefore write raw XML through the element and still pass the object to calls that
// want one.
class UsageTest : public zvtest::OpenSiteTest {
protected:
  // Defaults describe a plain page, so AddTopic({}) is enough where the kind of topic does not
  // matter. The fields are filled by position, so reordering them changes the meaning of calls
  // such as AddTopic({"catalogue", false, true}).
  struct Topic {
    const char* type = "page";
    bool price = false;
    bool cart = false;
    bool underConstruction = false;
  };
  // A topic of the site's topic list; its element is returned.
  TXMLTag* AddTopic(const Topic& t) {
    TXMLTag* element = FSite->XMLData()->FindTag("site.topics", true)->AddChild("topic");
    element->SetAttr("type", t.type);
    // The counter is raised first and padded to seven digits, so the first topic gets T0000001 and
    // uids stay distinct within a test.
    element->SetAttr("uid", QStringLiteral("T%1").arg(++FTopics, 7, 10, QLatin1Char('0')));
    auto* object = new TZvTopic(FSite.get(), element);
    FSite->TopicList()->Add(object);
    FObjects[element] = object;
    TXMLTag* topic = object->XMLData();
    // Flags are written only when set, so a false flag leaves its tag out and the site's own
    // default is tested.
    if (t.price) topic->WriteBool("general.useprice", true);
    if (t.cart) topic->WriteBool("general.usecart", true);
    if (t.underConstruction) topic->WriteString("general.underconstruction", "1");
    // The writes above go past the topic's setters. The mark makes the next question take the new
    // topic into account.
    FSite->SetModified(true);
    return topic;
  }
  // A topic open only to a list of users (or to all).
  TXMLTag* AddUserTopic(const QString& users) {
    TXMLTag* topic = AddTopic({});
    topic->WriteBool("general.privacy.protected", true);
    topic->WriteString("general.privacy.mode", "users");
    topic->WriteString("general.privacy.users", users);
    return topic;
  }
  // The key is the element given to the TZvTopic constructor, while tests pass the pointer that
  // AddTopic returned from XMLData(), so both must be the same element. An unknown element gives a
  // null pointer.
  TZvTopic* ObjectOf(TXMLTag* element) const { return FObjects.value(element); }
  int FTopics = 0;
  QHash<TXMLTag*, TZvTopic*> FObjects;
};

TEST_F(UsageTest, PlainAccessorsKeepPathDefaultAndSetterKind) {
  // Each row holds the accessor, its path in the document, the value expected when nothing is
  // stored, a different value to set, and whether the setter always marks the site or only on a
  // change.
  const SiteAccessorCase<bool> bools[] = {
      ZV_CASE(bool, UseProtectedImage, "site.general.protectedimageuse", true, false, Marks),
      ZV_CASE(bool, UseInvoices, "site.general.invoices.used", true, false, MarksIfChanged),
      ZV_CASE(bool, UseAccounts, "site.general.accounts.used", false, true, MarksIfChanged),
      ZV_CASE(bool, NewAccountDisabled, "site.general.accounts.new_account_disabled", false, true, MarksIfChanged),
      ZV_CASE(bool, UseAccountOrdersNotification, "site.general.accounts.notify_account_orders", true, false,
              MarksIfChanged),
  };
  for (const auto& c : bools) zvtest::CheckAccessor(*FSite, c);
  const SiteAccessorCase<QString> texts[] = {
      ZV_CASE(QString, AccountsIcon, "site.general.accounts.icon", "fa-user", "fa-lock", MarksIfChanged),
      ZV_CASE(QString, AccountMinPwdLength, "site.general.accounts.min_pwd_len", "6", "10", MarksIfChanged),
  };
  for (const auto& c : texts) zvtest::CheckAccessor(*FSite, c);
}

TEST_F(UsageTest, AccountCouponsFollowTheRebatesSwitchUntilSet) {
  // With nothing stored, the answer copies the rebates switch: false here, true once rebates are
  // enabled.
  EXPECT_FALSE(FSite->GetUseAccountCoupons());
  FSite->SetSC_RebatesEnabled(true);
  EXPECT_TRUE(FSite->GetUseAccountCoupons());
  // Clears the mark left by earlier calls, so that the check below sees only the effect of
  // SetUseAccountCoupons.
  FSite->SetModified(false);
  FSite->SetUseAccountCoupons(true); // what it shows already
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.accounts.use_coupons"));
  EXPECT_FALSE(FSite->GetModified());
  // False differs from the true shown at this moment, so it is stored. Switching rebates off and
  // on again then no longer changes the answer.
  FSite->SetUseAccountCoupons(false);
  FSite->SetSC_RebatesEnabled(false);
  FSite->SetSC_RebatesEnabled(true);
  EXPECT_FALSE(FSite->GetUseAccountCoupons());
}

TEST_F(UsageTest, PriceCartAndCatalogueQuestions) {
  EXPECT_FALSE(FSite->IsPriceUsed());
  EXPECT_FALSE(FSite->IsCartUsed());
  EXPECT_EQ(FSite->GetCatalogsCount(false, false), 0);
  AddTopic({"page"});
  AddTopic({"catalogue"});
  AddTopic({"catalogue", false, false, true});
  AddTopic({"catalogue"});
  AddTopic({"Catalogue"}); // the type compares exactly
  // Of the three exact "catalogue" topics one is under construction. With the second argument
  // false the two finished ones count, with true only the unfinished one.
  EXPECT_EQ(FSite->GetCatalogsCount(false, false), 2);
  EXPECT_EQ(FSite->GetCatalogsCount(false, true), 1);
  // The first argument limits the count to catalogues with prices, and none has them yet.
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 0);
  EXPECT_FALSE(FSite->IsPriceUsed());

  // A cart without prices is no cart.
  AddTopic({"catalogue", false, true});
  EXPECT_FALSE(FSite->IsCartUsed());
  TXMLTag* shop = AddTopic({"catalogue", true});
  EXPECT_TRUE(FSite->IsPriceUsed());
  // One topic now has a cart without prices and another has prices without a cart. Both must be on
  // the same topic, so there is still no cart.
  EXPECT_FALSE(FSite->IsCartUsed());
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 1);
  // The two finished catalogues from above, the one with only a cart, and the shop make four. The
  // one under construction stays out.
  EXPECT_EQ(FSite->GetCatalogsCount(false, false), 4);

  FSite->SetUseAccounts(true);
  EXPECT_FALSE(FSite->IsLoginUsed()); // accounts without a cart
  // Gives the shop both prices and a cart. This is a raw write, so the mark on the next line is
  // needed for the change to be seen.
  shop->WriteBool("general.usecart", true);
  FSite->SetModified(true);
  EXPECT_TRUE(FSite->IsCartUsed());
  EXPECT_TRUE(FSite->IsLoginUsed());
  // Login needs both accounts and a cart, so switching accounts off ends it although the cart
  // remains.
  FSite->SetUseAccounts(false);
  EXPECT_FALSE(FSite->IsLoginUsed());
}

// Asks three questions for each of 3000 pages over 3000 topics. Walking the topics for every
// question would mean 27 million topic reads, which the time limit is there to catch.
TEST_F(UsageTest, RepeatedQuestionsDuringABuildWalkTheTopicsOnce) {
  // Every page of a build asks; a large site must not make that quadratic.
  TXMLTag* topics = FSite->XMLData()->FindTag("site.topics", true);
  for (int i = 0; i < 3000; ++i) {
    TXMLTag* topic = topics->AddChild("topic");
    // Every third topic, beginning with 0, is a catalogue, which gives the 1000 expected below.
    topic->SetAttr("type", i % 3 ? "page" : "catalogue");
    topic->SetAttr("uid", QStringLiteral("U%1").arg(i, 7, 10, QLatin1Char('0')));
    topic->WriteString("general.index", QString::number(i));
    topic->WriteString("general.title", "Page");
    FSite->TopicList()->Add(new TZvTopic(FSite.get(), topic));
  }
  // One mark after the loop covers all the topics added. None is set during the timed part, so the
  // first answers may be reused.
  FSite->SetModified(true);
  zvtest::TCpuClock timer;
  int catalogues = 0;
  for (int page = 0; page < 3000; ++page) {
    EXPECT_FALSE(FSite->IsPriceUsed());
    EXPECT_FALSE(FSite->IsCartUsed());
    catalogues = FSite->GetCatalogsCount(false, false);
  }
  EXPECT_EQ(catalogues, 1000);
  EXPECT_LT(timer.elapsed(), 3000);
  // A change that marks the site is seen at the next question.
  FSite->TopicList()->Topic(2999)->XMLData()->WriteBool("general.useprice", true);
  // The new flag was written past the topic's setter, so without this mark the earlier "no prices"
  // answer could be repeated.
  FSite->SetModified(true);
  EXPECT_TRUE(FSite->IsPriceUsed());
}

// After an edit, the answers are those of a reading of every topic, whether the edit was
// told by its topic (read again alone) or only marked the site (every topic read again).
TEST_F(UsageTest, AnswersAfterEachEditAreThoseOfAFreshReading) {
  // Even positions are pages and odd ones catalogues, so list[2] is a page, list[3] a catalogue,
  // and the starting count of catalogues is three.
  for (int i = 0; i < 6; ++i) AddTopic({i % 2 ? "catalogue" : "page"});
  TZvTopicList& list = *FSite->TopicList();
  TZvTopic* page = list[2];
  TZvTopic* catalogue = list[3];
  // Filled in by the edit that adds the shop page. The lambdas capture it by reference, so later
  // edits see the pointer although it is null when the table is built.
  TZvTopic* shop = nullptr;
  struct Facts {
    bool price, cart, login;
    int catalogs, priced;
    bool operator==(const Facts&) const = default;
  };
  const auto read = [&] {
    return Facts{FSite->IsPriceUsed(), FSite->IsCartUsed(), FSite->IsLoginUsed(), FSite->GetCatalogsCount(false, false),
                 FSite->GetCatalogsCount(true, false)};
  };
  // The rows form one sequence: each edit starts from the state left by the previous one, so a row
  // cannot be moved or removed without recalculating those after it. Page and catalogue are not
  // used again after the rows that remove them.
  const struct {
    const char* name;
    std::function<void()> edit;
    Facts expected;
  } edits[] = {
      {"a paragraph's text changed", [&] { page->SetTopicName("Renamed"); }, {false, false, false, 3, 0}},
      {"prices on a page", [&] { page->SetUsePrice(true); }, {true, false, false, 3, 0}},
      {"its cart switched on", [&] { page->SetUseCart(true); }, {true, true, false, 3, 0}},
      {"customer accounts on", [&] { FSite->SetUseAccounts(true); }, {true, true, true, 3, 0}},
      {"a catalogue with prices", [&] { catalogue->SetUsePrice(true); }, {true, true, true, 3, 1}},
      {"the catalogue under construction", [&] { catalogue->SetUnderConstruction(true); }, {true, true, true, 2, 0}},
      {"undone", [&] { catalogue->SetUnderConstruction(false); }, {true, true, true, 3, 1}},
      {"the cart's page moved first", [&] { list.Exchange(0, 2); }, {true, true, true, 3, 1}},
      {"the cart's page deleted", [&] { FSite->RemoveTopic(page); }, {true, false, false, 3, 1}},
      {"a new shop page",
       [&] {
         shop = FSite->AddTopic("page", "Shop", "Shop", false, false);
         shop->SetUsePrice(true);
         shop->SetUseCart(true);
       },
       {true, true, true, 3, 1}},
      {"written without its topic telling",
       [&] {
         // Bypasses SetUseCart on purpose, so only the mark on the site can reveal that the cart
         // is gone.
         shop->XMLData()->WriteBool("general.usecart", false);
         FSite->SetModified(true);
       },
       {true, false, false, 3, 1}},
      {"the shop's cart on again", [&] { shop->SetUseCart(true); }, {true, true, true, 3, 1}},
      {"the site saved", [&] { FSite->SetModified(false); }, {true, true, true, 3, 1}},
      {"the shop's prices off", [&] { shop->SetUsePrice(false); }, {true, false, false, 3, 1}},
      {"a catalogue deleted and a page added",
       [&] {
         // The shop's prices are already off and the priced page is gone, so this catalogue is the
         // last topic with prices. Removing it turns the price answer false and lowers the counts
         // from 3 and 1 to 2 and 0; the added page changes nothing.
         FSite->RemoveTopic(catalogue);
         FSite->AddTopic("page", "Another", "Another", false, false);
       },
       {false, false, false, 2, 0}},
  };
  // Without this first reading the first edit would meet no earlier answers, and the test would
  // not show that they are brought up to date.
  read(); // the facts read once, as the first page does
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    e.edit();
    // Read before the site is marked below, so these answers depend on what the edit itself
    // reported.
    const Facts told = read();
    EXPECT_TRUE(told == e.expected);
    // A change of the site that no topic tells of: every topic is read again.
    FSite->SetModified(true);
    // After the mark all topics are read afresh. A difference here means that the answers updated
    // from a single topic had drifted from the document.
    EXPECT_TRUE(read() == told);
  }
}

TEST_F(UsageTest, UnderConstructionIsReadForTheLanguageBeingEdited) {
  FSite->SetSiteLCID(1033);
  FSite->SetSiteIsMultilingual(true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  FSite->SetFMLVars("en", true);
  AddTopic({"page"});
  TXMLTag* catalogue = AddTopic({"catalogue", true});
  // The suffix ties the flag to German. The catalogue counts while English is edited and drops out
  // once German is.
  catalogue->WriteString("general.underconstruction-de", "1");
  FSite->SetModified(true);
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 1);
  FSite->SetFMLVars("de", true);
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 0);
  // Not while a PDF is exported, and never for the intro page.
  PdfExportActive = true;
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 1);
  // Put back before the next check, so that the count of 1 there comes from the intro page rule
  // alone.
  PdfExportActive = false;
  // The intro page is named by its uid. From here the German flag no longer removes this catalogue
  // from the count.
  FSite->XMLData()->WriteString("site.general.siteintropage", catalogue->GetAttr("uid"));
  EXPECT_EQ(FSite->GetCatalogsCount(true, false), 1);
}

TEST_F(UsageTest, CartIsUnknownUntilTheTopicsAreRead) {
  AddTopic({"catalogue", true, true});
  ASSERT_TRUE(FSite->Save());
  const QString fileName = FSite->SiteFileName();
  // The first site is released before the file is opened again, so the answers below come from
  // what was saved.
  FSite.reset();
  // With false as second argument the topics are not read. Prices are still found from the
  // document, but the cart question answers false even though the saved topic has one.
  TZvSite documentOnly(fileName, false);
  EXPECT_TRUE(documentOnly.IsPriceUsed());
  EXPECT_FALSE(documentOnly.IsCartUsed());
  TZvSite whole(fileName, true);
  EXPECT_TRUE(whole.IsCartUsed());
}

TEST_F(UsageTest, ProtectedTopicUserLists) {
  FSite->FUsers = QStringList{"anna=x", "ben=x", "carl=x"};
  EXPECT_FALSE(FSite->IsProtectionUsed());
  TXMLTag* open = AddUserTopic("all");
  TXMLTag* password = AddTopic({});
  password->WriteBool("general.privacy.protected", true);
  password->WriteString("general.privacy.password", EncodeFieldText("secret", 63081));
  EXPECT_TRUE(FSite->IsProtectionUsed());
  // A null pointer excludes no topic, so this asks whether any topic at all is limited to named
  // users.
  EXPECT_FALSE(FSite->HasAnotherUserProtectedTopicThan(nullptr)); // "all" and a password topic

  TXMLTag* a = AddUserTopic("anna;ben;");
  TXMLTag* b = AddUserTopic("anna;");
  // Has a user list but no protection switched on, so the update below must leave its list alone.
  TXMLTag* unprotected = AddTopic({});
  unprotected->WriteString("general.privacy.users", "anna;");
  EXPECT_TRUE(FSite->HasAnotherUserProtectedTopicThan(ObjectOf(a)));
  EXPECT_TRUE(FSite->HasAnotherUserProtectedTopicThan(ObjectOf(b)));

  FSite->SetModified(false);
  // The first argument lists users to add, one per line, the second the user to remove. For topic
  // a, "anna;ben;" gains only carl because ben is already there, then loses anna, which leaves
  // "ben;carl;".
  FSite->UpdateUsersToAllTopicTopics("ben\r\ncarl", "anna");
  EXPECT_EQ(a->ReadString("general.privacy.users"), "ben;carl;");
  EXPECT_EQ(b->ReadString("general.privacy.users"), "ben;carl;");
  EXPECT_EQ(open->ReadString("general.privacy.users"), "all");
  EXPECT_EQ(unprotected->ReadString("general.privacy.users"), "anna;");
  // The changed topic is marked as well as the site.
  EXPECT_EQ(a->ReadInteger("general.modified_tag"), -1);
  EXPECT_TRUE(FSite->GetModified());

  // Names match only between separators; the first occurrence goes.
  a->WriteString("general.privacy.users", "anna;");
  b->WriteString("general.privacy.users", "anna;ann;anna;");
  // Topic a goes from "anna;" to "anna;ann;" and then "ann;". A plain substring search would find
  // ann inside anna and not add it. Topic b already has ann, so only its first anna is dropped.
  FSite->UpdateUsersToAllTopicTopics("ann", "anna");
  EXPECT_EQ(a->ReadString("general.privacy.users"), "ann;");
  EXPECT_EQ(b->ReadString("general.privacy.users"), "ann;anna;");

  // Deleting the only user stores the empty list; the topic is no longer protected.
  FSite->UpdateUsersToAllTopicTopics("", "ann");
  EXPECT_EQ(a->ReadString("general.privacy.users"), "");
  // The tag stays with an empty value instead of being deleted.
  EXPECT_TRUE(a->FindTag("general.privacy.users"));
  EXPECT_EQ(b->ReadString("general.privacy.users"), "anna;");
  // Topic b is excluded from the question and topic a has an empty list, so no other topic is
  // limited to users.
  EXPECT_FALSE(FSite->HasAnotherUserProtectedTopicThan(ObjectOf(b)));

  // Nothing to do changes nothing.
  FSite->SetModified(false);
  FSite->UpdateUsersToAllTopicTopics("", "");
  FSite->UpdateUsersToAllTopicTopics("carl", "carl"); // added, then removed again
  EXPECT_EQ(b->ReadString("general.privacy.users"), "anna;");
  EXPECT_EQ(a->ReadString("general.privacy.users"), "");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(UsageTest, InvoicesSwitchMarksOnlyWhenItChanges) {
  FSite->SetModified(false);
  // The switch counts as on while nothing is stored, so this first false is a real change and is
  // written as "0". Repeating it below must leave the site unmarked.
  FSite->SetUseInvoices(false);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.invoices.used"), "0");
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  FSite->SetUseInvoices(false);
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(UsageTest, LastArchiveNameReachesTheDiskWithoutMarkingTheSite) {
  ASSERT_TRUE(FSite->Save());
  FSite->SetModified(false);
  FSite->SetLastArchiveName("backup-1.zva");
  // With nothing else pending, the name goes to the file at once, and the user is not left with a
  // site that seems to need saving.
  EXPECT_FALSE(FSite->GetModified());
  // ReadFile takes a path relative to the test folder, so the folder and its separator are cut off
  // the full name.
  EXPECT_TRUE(QString::fromUtf8(ReadFile(FSite->SiteFileName().mid(Path().size() + 1))).contains("backup-1.zva"));

  // With changes pending the name waits for the next save.
  FSite->SetUseSmileys(true);
  // The smileys setting above leaves the site with unsaved changes. The name is now held in memory
  // only, where the getter finds it.
  FSite->SetLastArchiveName("backup-2.zva");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_FALSE(QString::fromUtf8(ReadFile(FSite->SiteFileName().mid(Path().size() + 1))).contains("backup-2.zva"));
  EXPECT_EQ(FSite->GetLastArchiveName(), "backup-2.zva");
}

TEST_F(UsageTest, HousekeepingDates) {
  EXPECT_EQ(FSite->GetLastImgOptimDate(), TXMLTag::NullDateTime());
  const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
  FSite->SetModified(false);
  FSite->SetLastImgOptimDate(when);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->GetLastImgOptimDate(), when);
  // The date is stored in separate parts below its path, the year being one of them.
  EXPECT_EQ(FSite->XMLData()->ReadInteger("site.general.lastimgoptimdate.year"), 2024);

  EXPECT_EQ(FSite->GetOptLastVerification(), "Last verification : Not verified yet");
  FSite->XMLData()->WriteDateTime("site.general.optimizer.deadlink.lastcheckdate", when);
  // The site has no date format of its own yet, so month comes before day. The seconds are left
  // out, and a missing result flag reads as a failed test.
  EXPECT_EQ(FSite->GetOptLastVerification(), "Last verification : <b>03/05/2024 14:07</b> (test failed)");
  FSite->XMLData()->WriteBool("site.general.optimizer.deadlink.lastcheckpassed", true);
  FSite->XMLData()->WriteString("site.general.userdateformat", "dd.mm.yyyy");
  // The site's own format takes precedence over the one that goes with the program's language.
  EXPECT_EQ(FSite->GetOptLastVerification(), "Last verification : <b>05.03.2024 14:07</b> (test passed)");
  SettingsIni().WriteString("General", "Language", "fr");
  // Emptying the site's format lets the language decide again, and French puts the day first.
  FSite->XMLData()->WriteString("site.general.userdateformat", "");
  EXPECT_EQ(FSite->GetOptLastVerification(), "Last verification : <b>05/03/2024 14:07</b> (test passed)");
}

TEST_F(UsageTest, MainAddressPromptDropsTheScheme) {
  FSite->XMLData()->WriteString("site.host.remote_site", "www.example.com");
  auto& app = HeadlessAppServices();
  // Outer spaces and the scheme go, whatever the scheme's letter case. The host keeps its capitals
  // and the path stays.
  app.QueueInput("  HTTPS://www.Example.com/shop ");
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "www.Example.com/shop");
  app.QueueInput("http://a.example.org");
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "a.example.org");
  // Only the web schemes are dropped; any other stays part of the answer.
  app.QueueInput("ftp://a.example.org");
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "ftp://a.example.org");
  // Cancelling gives an empty string. The next call, with no input queued, returns the proposal,
  // which is still the stored address: the answers typed earlier were not saved by the dialog.
  app.QueueInputCancel();
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "");
  // The proposal: the site's address, else the program's default host address.
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "www.example.com");
  // Without a site address the proposal comes from the settings, and its scheme is dropped as
  // well.
  FSite->XMLData()->DeleteTag("site.host.remote_site");
  SettingsIni().WriteString("WebHost", "RemoteSite", "https://default.example.net");
  EXPECT_EQ(FSite->DlgChangeSiteURL(), "default.example.net");
  EXPECT_TRUE(app.Messages().contains("Enter the main URL of your website"));
}

// --- public IP lookup against a loopback server ---

using zvtest::Accepts;
using zvtest::FreePort;

// Points the lookup at a local server whose answer each test chooses, and counts the requests so
// that a cached answer can be told from a fetched one.
class UserIPTest : public UsageTest {
protected:
  void SetUp() override {
    UsageTest::SetUp();
    zvtest::NeedPeer("php");
    FRoot = PathOf("www");
    QDir().mkpath(FRoot);
    // Answers with the text of answer.txt and counts the requests.
    WriteFile("www/router.php",
              "<?php file_put_contents(__DIR__.'/hits.txt', 'x', FILE_APPEND);"
              "header('Content-Type: text/plain'); readfile(__DIR__.'/answer.txt');");
    ASSERT_TRUE(FServer.Start(FRoot, {}, FRoot + "/router.php"));
    SettingsIni().WriteString("Thirdparty", "GetIPurl", FServer.Url("ip"));
  }
  void TearDown() override {
    FServer.Stop();
    UsageTest::TearDown();
  }
  void Answer(const QByteArray& text) { WriteFile("www/answer.txt", text); }
  // The router appends one byte for each request, so the file's size is the count. Before the
  // first request there is no file, and the tests rely on ReadFile then giving an empty result.
  int Hits() const { return ReadFile("www/hits.txt").size(); }
  // Removes both the address and its time stamp, so the next lookup has to ask the server.
  void ForgetAddress() {
    SettingsIni().DeleteKey("Thirdparty", "GetIPLastIP");
    SettingsIni().DeleteKey("Thirdparty", "GetIPDTStamp");
  }
  zvtest::TPhpServer FServer;
  QString FRoot;
};

TEST_F(UserIPTest, AnAddressIsFetchedOnceInFiveMinutes) {
  Answer("203.0.113.7");
  EXPECT_EQ(FSite->GetUserIP(), "203.0.113.7");
  EXPECT_EQ(FSite->GetUserIP(), "203.0.113.7");
  // The second call was answered from the settings without reaching the server.
  EXPECT_EQ(Hits(), 1);
  EXPECT_EQ(SettingsIni().ReadString("Thirdparty", "GetIPLastIP", ""), "203.0.113.7");
  // An old stamp sends a new request.
  SettingsIni().WriteDateTime("Thirdparty", "GetIPDTStamp", QDateTime::currentDateTime().addSecs(-301));
  // The stamp is 301 seconds old, just past the 300 allowed. The line break at the end of the
  // answer is trimmed before the address is checked and stored.
  Answer("2001:db8::1\n");
  EXPECT_EQ(FSite->GetUserIP(), "2001:db8::1");
  EXPECT_EQ(Hits(), 2);
}

TEST_F(UserIPTest, OnlyAnAddressIsAccepted) {
  const char* refused[] = {"1.2.3", "<html><body>Error</body></html>", "", "999.1.1.1",
                           "1.2.3.4; rm -rf", "2001:db8::1:2:3:4:5:6:7:8:9:10:11:12"};
  for (const char* answer : refused) {
    SCOPED_TRACE(answer);
    // Keeps a cached address from standing in for the server's answer, and lets the check below
    // prove that nothing refused was stored.
    ForgetAddress();
    Answer(answer);
    EXPECT_EQ(FSite->GetUserIP(), "");
    EXPECT_EQ(SettingsIni().ReadString("Thirdparty", "GetIPLastIP", ""), "");
  }
  // A refused answer leaves the last good address in the cache.
  ForgetAddress();
  Answer("198.51.100.20");
  EXPECT_EQ(FSite->GetUserIP(), "198.51.100.20");
  SettingsIni().WriteDateTime("Thirdparty", "GetIPDTStamp", QDateTime::currentDateTime().addSecs(-600));
  Answer("not an address");
  // An expired address is not returned in place of a refused answer, even though it stays in the
  // settings.
  EXPECT_EQ(FSite->GetUserIP(), "");
  EXPECT_EQ(SettingsIni().ReadString("Thirdparty", "GetIPLastIP", ""), "198.51.100.20");
}

TEST_F(UserIPTest, LookupSwitchedOffOrUnreachable) {
  Answer("203.0.113.7");
  SettingsIni().WriteString("Thirdparty", "GetIPurl", "KO");
  EXPECT_EQ(FSite->GetUserIP(), "");
  SettingsIni().WriteString("Thirdparty", "GetIPurl", "");
  EXPECT_EQ(FSite->GetUserIP(), "");
  // Both "KO" and an empty setting stop the lookup before any request is sent.
  EXPECT_EQ(Hits(), 0);
  // A free port has no listener, so the connection fails and the result is empty instead of an
  // error.
  SettingsIni().WriteString("Thirdparty", "GetIPurl", QStringLiteral("http://127.0.0.1:%1/ip").arg(FreePort()));
  EXPECT_EQ(FSite->GetUserIP(), "");
}

TEST(UserIPAddressTest, AddressForms) {
  for (const char* ok : {"127.0.0.1", "203.0.113.7", "::1", "2001:db8::1", "fe80::1:2:3:4"})
    EXPECT_TRUE(IsIPAddress(ok)) << ok;
  // The whole text must be an address: a trailing space or line break is refused here, so
  // GetUserIP has to trim the server's answer first.
  for (const char* bad : {"", "1.2.3", "256.1.1.1", "1.2.3.4 ", "example.com", "2001:db8:::1", "1.2.3.4\n"})
    EXPECT_FALSE(IsIPAddress(bad)) << bad;
}

} // namespace

} // namespace test_uzvSiteUsage
