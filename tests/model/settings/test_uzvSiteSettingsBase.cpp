#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <functional>
#include <optional>

#include "sDVCypher.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteSettingsBase {

using zvtest::SiteTest;

namespace {

// A main window stand-in that counts what the site asks of it.
class TRecordingHost : public TZvPlainSiteHost {
public:
  void ResetSkipActivates() override { ++FResets; }
  bool Publishing() const override { return FPublishing; }
  int FResets = 0;
  // Set by a test to make the site believe that publishing is under way.
  bool FPublishing = false;
};

// A theme that records its calls.
class TRecordingTheme : public TZvPlainSiteTheme {
public:
  // The theme keeps a reference to the list, not a copy, so the list has to outlive the site that
  // owns the theme.
  explicit TRecordingTheme(QStringList& calls) : FCalls(calls) {}
  void Open(TZvSite&) override { FCalls << "open"; }
  bool Save(const QString& destination) override {
    FCalls << "save:" + destination;
    // Recorded first, then handed to the plain theme, so the site sees the result of an ordinary
    // save.
    return TZvPlainSiteTheme::Save(destination);
  }
  // The site saves its theme into the theme folder ("save:" with no destination).
  void SaveToThemeFolder() override {
    FCalls << "save:";
    TZvPlainSiteTheme::SaveToThemeFolder();
  }
  QStringList& FCalls;
};

class SettingsBaseTest : public SiteTest {
protected:
  // The host comes first so that the site is created with it in place. Creating the site and
  // clearing its mark may already notify, so the counters are zeroed last and each test starts
  // from nothing.
  void SetUp() override {
    SiteTest::SetUp();
    SetSiteHost(&FHost);
    FSite = NewSite();
    FSite->FOnSiteModified = [this](TZvSite* sender) {
      ++FNotified;
      FSender = sender;
      FHandlerThread = QThread::currentThread();
    };
    FSite->SetModified(false);
    FNotified = 0;
    FHost.FResets = 0;
  }
  void TearDown() override {
    // The site goes before its host is taken away; the host is a member of this fixture and must
    // not stay registered after the test.
    FSite.reset();
    SetSiteHost(nullptr);
    SetSiteThemeFactory({});
    SiteTest::TearDown();
  }
  TRecordingHost FHost;
  std::unique_ptr<TZvSite> FSite;
  int FNotified = 0;
  TZvSite* FSender = nullptr;
  QThread* FHandlerThread = nullptr;
};

// No call is swallowed because the state is already the same: marking twice notifies twice, and
// clearing notifies as well. Only marking resets the host's frames.
TEST_F(SettingsBaseTest, SetModifiedNotifiesEveryTime) {
  FSite->SetModified(true);
  FSite->SetModified(true);
  EXPECT_EQ(FNotified, 2);
  EXPECT_EQ(FSender, FSite.get());
  EXPECT_EQ(FHost.FResets, 2);
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  EXPECT_EQ(FNotified, 3);
  EXPECT_EQ(FHost.FResets, 2); // clearing does not reset the frames
  EXPECT_FALSE(FSite->GetModified());
}

// GetModified combines the site's own FModified with the marks of what it owns. Each row sets one
// owned mark only, so FModified has to stay false while GetModified turns true.
TEST_F(SettingsBaseTest, ModifiedCoversTheOwnedDocuments) {
  struct Case {
    const char* what;
    std::function<void(TZvSite&)> set;
  } cases[] = {
      {"theme", [](TZvSite& s) { s.NewTheme()->SetModified(true); }},
      {"media library", [](TZvSite& s) { s.MediaLib()->SetModified(true); }},
      {"contacts", [](TZvSite& s) { s.FContactsModified = true; }},
      {"site fields", [](TZvSite& s) { s.FSiteFieldModified = true; }},
      {"users", [](TZvSite& s) { s.FUsersModified = true; }},
  };
  for (const auto& c : cases) {
    c.set(*FSite);
    EXPECT_TRUE(FSite->GetModified()) << c.what;
    EXPECT_FALSE(FSite->FModified) << c.what;
    // Clears the owned marks as well as the site's own; without that, a row would pass on the mark
    // left by the row before.
    FSite->SetModified(false);
    EXPECT_FALSE(FSite->GetModified()) << c.what;
  }
}

// The mark is set on a worker thread, but the handler has to run on the main one. The loop
// therefore processes events while the worker runs; a bare wait() would block the main thread and
// process none. Nothing processes events after the loop, so the notification must have arrived by
// its end.
TEST_F(SettingsBaseTest, TheHandlerRunsOnTheMainThread) {
  QThread* worker = QThread::create([this] { FSite->SetModified(true); });
  worker->start();
  while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker->wait();
  delete worker;
  EXPECT_EQ(FNotified, 1);
  EXPECT_EQ(FHandlerThread, QCoreApplication::instance()->thread());
}

// Marks and Cart write and mark even when the value equals the current one, their IfChanged forms
// do nothing in that case, and NoMark writes without marking. The two Cart kinds also remove the
// shop scripts, but only when they write.
TEST_F(SettingsBaseTest, SetterKinds) {
  struct Case {
    TZvSetterKind kind;
    bool valueEqualsCurrent;
    bool written;
    bool modified;
    bool cartCleared;
  } cases[] = {
      {TZvSetterKind::Marks, true, true, true, false},
      {TZvSetterKind::MarksIfChanged, true, false, false, false},
      {TZvSetterKind::MarksIfChanged, false, true, true, false},
      {TZvSetterKind::Cart, true, true, true, true},
      {TZvSetterKind::CartIfChanged, true, false, false, false},
      {TZvSetterKind::CartIfChanged, false, true, true, true},
      {TZvSetterKind::NoMark, true, true, false, false},
  };
  // One level further down than _zvsc itself, so clearing has to reach into sub-folders.
  const QString cartFile = FSite->DirOutput() + "_zvsc/sub/cart.php";
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // A fresh key in each round keeps the setting missing, so its current value is the default 5.
    const QString key = QString("setting%1").arg(n++);
    // An earlier row may have removed the script, so it is made anew for each one.
    QDir().mkpath(QFileInfo(cartFile).absolutePath());
    QFile f(cartFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    FSite->SetModified(false);
    // The default of the setting is 5; the value stored is 5 too, or 6.
    const int value = c.valueEqualsCurrent ? 5 : 6;
    // The last argument is the value to compare with. The key is missing, so it reads as 5:
    // storing 5 counts as unchanged and storing 6 as changed.
    FSite->StoreIntSetting("site.general", key, value, c.kind,
                           FSite->ReadIntSetting("site.general", key, 5));
    // An unchanged default leaves no element behind, so the setting stays missing in the file.
    EXPECT_EQ(FSite->XMLData()->FindTag("site.general." + key) != nullptr, c.written);
    EXPECT_EQ(FSite->GetModified(), c.modified);
    EXPECT_EQ(!QFileInfo::exists(cartFile), c.cartCleared);
    EXPECT_TRUE(QFileInfo(FSite->DirOutput() + "_zvsc").isDir());
  }
}

// A stored text that makes no sense does not bring the default back: "abc" reads as false and 0,
// although the defaults are true and 42. Only "1" reads as true; "yes" and "true" do not.
TEST_F(SettingsBaseTest, TypedReadsUseTheDefaultOnlyForMissingElements) {
  TXMLTag* general = FSite->SettingsArea("site.general");
  struct Case {
    const char* stored; // nullptr: missing
    bool boolRead;
    int intRead;
  } cases[] = {{"1", true, 1}, {"yes", false, 0}, {"true", false, 0}, {"", false, 0}, {"abc", false, 0},
               {nullptr, true, 42}};
  for (const auto& c : cases) {
    // Removes what the row before stored; the last row relies on the element being missing.
    general->DeleteTag("x");
    if (c.stored) general->WriteString("x", c.stored);
    EXPECT_EQ(FSite->ReadBoolSetting("site.general", "x", true), c.boolRead) << (c.stored ? c.stored : "-");
    EXPECT_EQ(FSite->ReadIntSetting("site.general", "x", 42), c.intRead) << (c.stored ? c.stored : "-");
  }
  // Reading below a missing area adds the area but not the key.
  EXPECT_EQ(FSite->ReadStrSetting("site.tracking", "code", "none"), "none");
  EXPECT_TRUE(FSite->XMLData()->FindTag("site.tracking"));
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.tracking.code"));
}

// Both "\r\n" and "\n" are stored as {CRLF} and read back as "\r\n", while a lone "\r" is dropped.
// So "a\r\nb\nc\rd" does not come back as typed but as three lines, the last being "cd".
TEST_F(SettingsBaseTest, TextsKeepTheirLineBreaks) {
  FSite->StoreStrSetting("site.general", "note", "a\r\nb\nc\rd", TZvSetterKind::Marks);
  EXPECT_EQ(FSite->XMLData()->FindTag("site.general.note")->AsString(), "a{CRLF}b{CRLF}cd");
  EXPECT_EQ(FSite->ReadStrSetting("site.general", "note", ""), "a\r\nb\r\ncd");
}

// The main language writes the plain key "intro", a further language the key with its code added,
// "intro-de".
TEST_F(SettingsBaseTest, LocalisedSettingsWriteTheLanguageBeingEdited) {
  FSite->XMLData()->WriteBool("site.multilingual.enabled", true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  FSite->StoreLocSetting("site.shopcart.order", "intro", "Hello", TZvSetterKind::CartIfChanged,
                         FSite->ReadLocSetting("site.shopcart.order", "intro", ""));
  FSite->SetFMLVars("de", true);
  // German has no text of its own yet, so the main language's text is read.
  EXPECT_EQ(FSite->ReadLocSetting("site.shopcart.order", "intro", ""), "Hello");
  FSite->SetModified(false);
  // The value to compare with is the borrowed "Hello". "Hallo" differs from it, so it is written
  // and marks the site.
  FSite->StoreLocSetting("site.shopcart.order", "intro", "Hallo", TZvSetterKind::CartIfChanged,
                         FSite->ReadLocSetting("site.shopcart.order", "intro", ""));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.intro-de"), "Hallo");
  // Editing the German text must leave the main language's text alone.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.intro"), "Hello");
}

TEST_F(SettingsBaseTest, PdfExportForcesWebPOff) {
  FSite->XMLData()->WriteString("site.general.usewebp", "1");
  EXPECT_TRUE(FSite->GetUseWebP());
  // The switch only hides the stored setting, which shows again once it is off. It is not a member
  // of the fixture and TearDown does not reset it, so the test has to do so itself.
  PdfExportActive = true;
  EXPECT_FALSE(FSite->GetUseWebP());
  PdfExportActive = false;
  EXPECT_TRUE(FSite->GetUseWebP());
  // Switching WebP off also writes "0" to fullwebp, so the further setting cannot stay on alone.
  FSite->SetUseWebP(false);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.usewebp"), "0");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.fullwebp"), "0");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(SettingsBaseTest, SwitchingWebPOnConvertsAndRemovesTheMarker) {
  QFile marker(FSite->DirRoot() + "webp-in-process.txt");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  FSite->SetUseWebP(true);
  EXPECT_TRUE(FSite->GetUseWebP());
  EXPECT_TRUE(FSite->GetModified());
  // The marker stood there before the call, so its absence shows that switching on has cleared it
  // by the time the setter returns.
  EXPECT_FALSE(marker.exists());
}

// While the host reports publishing, CartFilesDirty leaves the scripts in place; the same call
// afterwards deletes them.
TEST_F(SettingsBaseTest, ShopScriptsStayWhilePublishing) {
  const QString cartFile = FSite->DirOutput() + "_zvsc/cart.php";
  QDir().mkpath(QFileInfo(cartFile).absolutePath());
  QFile f(cartFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  FHost.FPublishing = true;
  FSite->CartFilesDirty();
  EXPECT_TRUE(QFileInfo::exists(cartFile));
  FHost.FPublishing = false;
  FSite->CartFilesDirty();
  EXPECT_FALSE(QFileInfo::exists(cartFile));
}

TEST_F(SettingsBaseTest, ARegisteredThemeIsOpenedAndSaved) {
  QStringList calls;
  // The factory is asked when a site is created, so it has to be set before NewSite. The fixture's
  // own site already exists and adds nothing to the list.
  SetSiteThemeFactory([&calls](TZvSite&) { return std::make_unique<TRecordingTheme>(calls); });
  auto site = NewSite("themed");
  EXPECT_EQ(calls, QStringList{"open"});
  // Marks only the theme, which is enough for the site's Save to save it, once, and to leave the
  // site unmodified.
  site->NewTheme()->SetModified(true);
  ASSERT_TRUE(site->Save());
  EXPECT_EQ(calls, (QStringList{"open", "save:"}));
  EXPECT_FALSE(site->GetModified());
}

TEST_F(SettingsBaseTest, UsersAndContactsAreKeptAsTheyWere) {
  const QString dir = PathOf("sites/people");
  QDir().mkpath(dir + "/Data");
  QFile users(dir + "/Data/useraccounts.ini");
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  // The accounts are encoded with the key taken from the settings, so that the site can decode
  // them on opening.
  const quint16 key = CypherSettings().FieldPasswordKey;
  users.write(("anna=" + EncodeFieldText("1234", key) + "\r\nbob=" + EncodeFieldText("5678", key) + "\r\n").toUtf8());
  users.close();
  QFile contacts(dir + "/Data/contacts.xml");
  ASSERT_TRUE(contacts.open(QIODevice::WriteOnly));
  contacts.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<contacts>\r\n\t<contact>a@b.c</contact>\r\n</contacts>\r\n");
  contacts.close();
  // The data files are in place before the site is opened, as the users and contacts are read at
  // that point.
  WriteBlankSiteFile(dir + "/site14.xml");
  TZvSite opened(dir + "/site14.xml", true);
  // In memory the user lines hold the decoded text; only the file holds the encoded one.
  EXPECT_EQ(opened.FUsers, (QStringList{"anna=1234", "bob=5678"}));
  ASSERT_TRUE(opened.FxmlContacts);
  EXPECT_EQ(opened.FxmlContacts->ReadString("contacts.contact"), "a@b.c");
  opened.FUsers.clear();
  // Changing the list directly sets no mark, so the flag is raised by hand. With an empty list the
  // save removes the accounts file instead of writing an empty one.
  opened.FUsersModified = true;
  ASSERT_TRUE(opened.Save());
  EXPECT_FALSE(QFileInfo::exists(dir + "/Data/useraccounts.ini")); // no user left
  // The contacts were not changed, so their file must survive the save that dropped the users.
  EXPECT_TRUE(QFileInfo::exists(dir + "/Data/contacts.xml"));
}

// Which topics changed between two change numbers, and when the record cannot tell.
TEST(ToldChangesTest, TopicsBetweenTwoChangeNumbers) {
  // Stand-in topics: the record keeps their addresses only.
  const auto* a = reinterpret_cast<const TZvTopic*>(0x10);
  const auto* b = reinterpret_cast<const TZvTopic*>(0x20);
  using TTopics = QSet<const TZvTopic*>;
  // Tell collects topics until the next Marked(n, true), which files them as the change from n to
  // n + 1. Between(from, to) joins the changes from "from" up to, but not including, "to": with a
  // told for 10 and b for 11, asking for 11 to 12 gives b alone. A single mark without topics
  // inside the span makes the answer unknown.
  const struct {
    const char* name;
    std::function<void(TZvToldChanges&)> record;
    quint64 from, to;
    // An empty set and no value differ: the first says that nothing changed, the second that the
    // record does not know.
    std::optional<TTopics> expected; // none: the reader must read every topic
  } cases[] = {
      {"one change told", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true); }, 10, 11, TTopics{a}},
      {"two changes", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true), r.Tell(b), r.Marked(11, true); }, 10, 12,
       TTopics{a, b}},
      {"only the later one", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true), r.Tell(b), r.Marked(11, true); },
       11, 12, TTopics{b}},
      {"a change told by two topics", [&](TZvToldChanges& r) { r.Tell(a), r.Tell(b), r.Marked(10, true); }, 10, 11,
       TTopics{a, b}},
      {"nothing since", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true); }, 11, 11, TTopics{}},
      {"a mark no topic told of", [&](TZvToldChanges& r) { r.Marked(10, true); }, 10, 11, std::nullopt},
      {"an untold mark after a told one",
       [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true), r.Marked(11, true), r.Tell(b), r.Marked(12, true); }, 10,
       13, std::nullopt},
      {"the told one before the untold mark",
       [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true), r.Marked(11, true); }, 10, 11, TTopics{a}},
      {"the site saved", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, false); }, 10, 11, std::nullopt},
      {"a tell before a save is not the next mark's",
       [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, false), r.Marked(11, true); }, 11, 12, std::nullopt},
      {"numbers the wrong way", [&](TZvToldChanges& r) { r.Tell(a), r.Marked(10, true); }, 11, 10, std::nullopt},
      {"further behind than kept",
       [&](TZvToldChanges& r) {
         // The record keeps a limited number of changes, and 5000 exceed it. A span starting at 0
         // reaches past the oldest one kept, so it has to be refused rather than answered in part.
         for (quint64 n = 0; n < 5000; ++n) r.Tell(n % 2 ? a : b), r.Marked(n, true);
       },
       0, 5000, std::nullopt},
      {"the last changes of a long run",
       [&](TZvToldChanges& r) {
         // The same long run, but the span covers only changes 4990 to 4999. These are still kept,
         // and as even numbers tell b and odd ones a, both are expected.
         for (quint64 n = 0; n < 5000; ++n) r.Tell(n % 2 ? a : b), r.Marked(n, true);
       },
       4990, 5000, TTopics{a, b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each row, so that no topics or numbers carry over.
    TZvToldChanges record;
    c.record(record);
    TTopics topics;
    const bool told = record.Between(c.from, c.to, topics);
    EXPECT_EQ(told, c.expected.has_value());
    // The topics are compared only when the record gave an answer; after a refusal the set has no
    // meaning for the reader.
    if (told && c.expected) {
      EXPECT_TRUE(topics == *c.expected);
    }
  }
}

} // namespace

} // namespace test_uzvSiteSettingsBase
