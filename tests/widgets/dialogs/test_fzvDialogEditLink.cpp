// The link editor offscreen, driven by its controls: how each description opens it, what OK
// writes, the refusals, the kept parameters, the icon and file buttons and the topic search.
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "../model/zvTopicTestSupport.h"
#include "fzvDialogBrowseIcon.h"
#include "fzvDialogEditLink.h"
#include "fzvDialogSearchSelectTopic.h"
#include "uzvLinkMarkers.h"
#include "uzvMediaLib.h"
#include "uzvSiteSettingsCookies.h"
#include "zvFrameControls.h"

namespace test_fzvDialogEditLink {

namespace {

using zvtest::Ctl;

// Builds the XML of one topic. The five values go in with a single arg call, so a % inside one of
// them is not taken for a place marker. Nothing is escaped: markup meant as part of a title has to
// come in as entities, as the "Intro &lt;b&gt;" paragraph of the fixture does. Without items the
// data element is left out altogether.
QString Topic(const QString& uid, const QString& type, const QString& name, const QString& title,
              const QString& items = QString()) {
  return QStringLiteral(R"(<topic type="%1" uid="%2"><general><name>%3</name><title>%4</title></general>%5</topic>)")
      .arg(type, uid, name, title, items.isEmpty() ? QString() : QStringLiteral("<data><items>") + items + QStringLiteral("</items></data>"));
}

// One enabled item with paragraphs (uid, title).
QString Item(const QString& uid, const QList<std::pair<QString, QString>>& paragraphs) {
  // Titles go in verbatim, like those of Topic, and an empty one is allowed: "p2" of the home page
  // uses that to test the label given to an untitled paragraph.
  QString bvs;
  for (const auto& [id, title] : paragraphs)
    bvs += QStringLiteral(R"(<brickval uid="%1"><title>%2</title></brickval>)").arg(id, title);
  return QStringLiteral(R"(<item uid="%1"><brickvals>%2</brickvals></item>)").arg(uid, bvs);
}

// A site with a topic of each kind; the cookie banner's page is "priv".
class LinkSiteTest : public zvtest::TopicTest {
protected:
  // Neither dialog is handed a site. The topic search gets only a search text, so its list has to
  // come from the current site set at the end, once the topics have been loaded and changed.
  void SetUp() override {
    TopicTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("ui"), UIDir());
    RegisterMediaLib();
    // The order of the topics counts: the expected lists of the tests below follow it. The names
    // and titles are chosen too: "About"/"about" differ only in case, and "Our pictures" has a
    // word the name "Gallery" lacks.
    FSite = OpenSiteWithTopics(
        Topic("home", "page", "Home", "Welcome",
              Item("ih", {{"p1", "Intro &lt;b&gt;bold&lt;/b&gt;"}, {"p2", ""}})) +
        Topic("about", "page", "About", "about") + Topic("alb", "album", "Gallery", "Our pictures",
                                                        Item("it1", {{"a1", "Sunset"}}) + Item("it2", {{"a2", "Dawn"}})) +
        Topic("cat", "catalogue", "Shop", "", Item("pr1", {{"c1", "Mug"}})) + Topic("grp", "group", "News", "") +
        Topic("ext", "external", "Elsewhere", "") + Topic("mega", "megamenu", "Big menu", "") +
        Topic("priv", "page", "Privacy", "") + Topic("cal", "calendar", "Events", "") +
        Topic("book", "booking", "Rooms", "Book a room"));
    // A fatal check, because the next lines dereference the site; when it fails in SetUp, the test
    // body is not run either.
    ASSERT_TRUE(FSite);
    // This makes "about" a topic whose links open with rel "nofollow"; "priv" gets the same
    // through the cookie setting on the next line.
    FSite->GetTopicFromUID(QStringLiteral("about"))->SetMETADisableRobots(true);
    FSite->SetCookieConsentMoreTopic(FSite->GetTopicFromUID(QStringLiteral("priv")));
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    // The services were given a bare pointer, so it is withdrawn before the site behind it is
    // destroyed.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }

  // The result points into the site and is valid only while FSite lives. Changes made through it,
  // such as the price flags in PicturesByKind, are seen by dialogs opened afterwards.
  TZvTopic* T(const char* uid) const { return FSite->GetTopicFromUID(QString::fromLatin1(uid)); }
  // The current topic decides what counts as a link within the page; a null name opens the editor
  // without one. With text false the link is one on a picture and the text field is hidden. With
  // allowImg false the target box is hidden and an empty text is accepted.
  std::unique_ptr<TZvDialogEditLink> Open(const QString& spec, const char* current = "home", bool text = true,
                                          bool allowImg = true) const {
    return std::make_unique<TZvDialogEditLink>(nullptr, current ? T(current) : nullptr, spec, text, allowImg);
  }
  // Picks an entry by its data as a user would. Qt emits activated only for user actions, so
  // setCurrentIndex alone would not reach a handler connected to that signal; it is emitted by
  // hand. A value that is not in the box fails the test but returns only from this helper, and the
  // caller carries on.
  static void Choose(QComboBox* box, const QString& value) {
    const int at = box->findData(value);
    ASSERT_GE(at, 0) << value.toStdString();
    box->setCurrentIndex(at);
    Q_EMIT box->activated(at);
  }
  static QString Id() { return QStringLiteral("12345678"); }

  // Owned here, while the headless services only hold a pointer to it. TearDown depends on that
  // order.
  std::unique_ptr<TZvSite> FSite;
};

class EditLinkTest : public LinkSiteTest {};
class SelectTopicTest : public LinkSiteTest {
protected:
  // Reads the uids in the order shown, so comparisons check the sorting as well as the filter.
  // Each list entry carries its topic as a void pointer under Qt::UserRole.
  static QStringList Listed(const TZvDialogSearchSelectTopic& d) {
    QStringList uids;
    const QListWidget* list = Ctl<QListWidget>(d, "lbxTopics");
    for (int i = 0; i < list->count(); ++i)
      uids << static_cast<TZvTopic*>(list->item(i)->data(Qt::UserRole).value<void*>())->GetTopicUID();
    return uids;
  }
  // Sends the key press straight to the widget and returns when it has been handled, so neither
  // focus, a visible window nor a running event loop is needed.
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(EditLinkTest, OpensOnWhatTheDescriptionHolds) {
  const QString placeholder = PlaceholderLinkAddress();
  // Each row opens a new editor on one description and lists what its controls must then show.
  // Nothing is clicked, so the table covers only the reading side; OkWritesTheMarkup covers the
  // writing.
  const struct {
    const char* spec;
    bool text;
    TZvLinkEditKind kind;
    const char* page;
    // Kinds other than Topic still expect the current page here, so that switching such a link to
    // a topic starts from "home".
    const char* topic;    // data of the selected topic entry
    const char* bookmark; // data of the selected bookmark
    // The visibility part does not belong to the style: "btn btn-primary design{hidden-phone}"
    // must select just "btn btn-primary".
    const char* style;
    const char* rel;
    // This is the box's own value, which can differ from the stored one: "_parent" on a topic
    // opens as "_blank", and "_top" together with the class "design{tos cboxElement}" opens as
    // "_over".
    const char* target;
    // True only where the link leads to the current page: an empty description, "#p2?zvscroll" and
    // "TOPIC_UID_home#p1". A link to another topic or of another kind has nothing to scroll to
    // here.
    bool scrollShown;
    // What follows the "?" of the address, for example "x=1". The "zvscroll" mark is not shown as
    // a parameter since the check box stands for it, and neither is the query of an sms address,
    // which has its own fields.
    const char* params;
  } cases[] = {
      {"", true, TZvLinkEditKind::Topic, "tabTopic", "home", "", "", "", "", true, ""},
      {"<ZVLK-HREF>TOPIC_UID_alb#it2</ZVLK-HREF><ZVLK-BTN>btn btn-primary design{hidden-phone}</ZVLK-BTN>", true,
       TZvLinkEditKind::Topic, "tabTopic", "alb", "it2", "btn btn-primary", "", "", false, ""},
      {"<ZVLK-HREF>https://example.com/a</ZVLK-HREF><ZVLK-TARGET>_blank</ZVLK-TARGET><ZVLK-REL>sponsored</ZVLK-REL>", true,
       TZvLinkEditKind::Url, "tabUrl", "home", "", "", "sponsored", "_blank", false, ""},
      // Topics that search engines must not follow.
      {"<ZVLK-HREF>TOPIC_UID_about</ZVLK-HREF>", true, TZvLinkEditKind::Topic, "tabTopic", "about", "", "", "nofollow", "",
       false, ""},
      {"<ZVLK-HREF>TOPIC_UID_PFN_TOPIC_TOS</ZVLK-HREF>", true, TZvLinkEditKind::Topic, "tabTopic", "PFN_TOPIC_TOS", "", "",
       "nofollow", "", false, ""},
      {"<ZVLK-HREF>TOPIC_UID_priv?x=1</ZVLK-HREF><ZVLK-BTN>design{tos cboxElement}</ZVLK-BTN><ZVLK-TARGET>_top</ZVLK-TARGET>",
       true, TZvLinkEditKind::Topic, "tabTopic", "priv", "", "", "nofollow", "_over", false, "x=1"},
      // A topic that no longer exists opens on the terms entry, which search engines do not follow.
      {"<ZVLK-HREF>TOPIC_UID_gone#p1</ZVLK-HREF>", true, TZvLinkEditKind::Topic, "tabTopic", "PFN_TOPIC_TOS", "", "", "nofollow", "",
       false, ""},
      {"<ZVLK-HREF>#p2?zvscroll</ZVLK-HREF>", true, TZvLinkEditKind::Topic, "tabTopic", "home", "p2", "", "", "", true, ""},
      {"<ZVLK-HREF>TOPIC_UID_home#p1</ZVLK-HREF><ZVLK-TARGET>_parent</ZVLK-TARGET>", true, TZvLinkEditKind::Topic, "tabTopic",
       "home", "p1", "", "", "_blank", true, ""},
      {"<ZVLK-HREF>mailto:a@example.com</ZVLK-HREF><ZVLK-TARGET>_blank</ZVLK-TARGET>", true, TZvLinkEditKind::Email,
       "tabEmail", "home", "", "", "", "_blank", false, ""},
      {"<ZVLK-HREF>MEDIA_UID_abc</ZVLK-HREF>", true, TZvLinkEditKind::File, "tabFile", "home", "", "", "", "", false, ""},
      {"<ZVLK-HREF>tel:123</ZVLK-HREF>", true, TZvLinkEditKind::Phone, "tabTel", "home", "", "", "", "", false, ""},
      {"<ZVLK-HREF>sms:0600?&body=See%20you</ZVLK-HREF>", true, TZvLinkEditKind::Sms, "tabSMS", "home", "", "", "", "", false,
       ""},
      {"<ZVLK-HREF>javascript:go()</ZVLK-HREF>", true, TZvLinkEditKind::Script, "tabScript", "home", "", "", "", "", false,
       ""},
      // A rel value of the link's own is kept as it is.
      {"<ZVLK-HREF>https://example.com/</ZVLK-HREF><ZVLK-REL>noopener</ZVLK-REL>", true, TZvLinkEditKind::Url, "tabUrl",
       "home", "", "", "noopener", "", false, ""},
      {"<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>", false, TZvLinkEditKind::Url, "tabUrl", "home",
       "", "", "", "_blank", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    auto d = Open(QString::fromUtf8(c.spec), "home", c.text);
    EXPECT_EQ(d->Kind(), c.kind);
    EXPECT_EQ(Ctl<QStackedWidget>(*d, "pgcLinkType")->currentWidget()->objectName(), c.page);
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxTopics")->currentData().toString(), c.topic);
    // The bookmark box matters only for topic links, so its state is left unchecked for other
    // kinds.
    if (c.kind == TZvLinkEditKind::Topic) {
      EXPECT_EQ(Ctl<QComboBox>(*d, "cbxBookmarks")->currentData().toString(), c.bookmark);
    }
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxLinkStyle")->currentData().toString(), c.style);
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxLinkRel")->currentText(), c.rel);
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxLinkTarget")->currentData().toString(), c.target);
    // The dialog is never shown, and isVisible would be false for all its controls. isHidden tells
    // whether a control was hidden on purpose, which is what these tests are after.
    EXPECT_EQ(!Ctl<QCheckBox>(*d, "chkVScroll")->isHidden(), c.scrollShown);
    if (c.scrollShown) {
      // Whenever the box is offered it starts ticked, even for "TOPIC_UID_home#p1", whose address
      // has no "zvscroll".
      EXPECT_TRUE(Ctl<QCheckBox>(*d, "chkVScroll")->isChecked());
    }
    EXPECT_EQ(Ctl<QLineEdit>(*d, "edtLinkParams")->text(), c.params);
    EXPECT_EQ(Ctl<QLineEdit>(*d, "edtText")->isHidden(), !c.text);
    // The box has 15 entries. A rel it does not know is added as a sixteenth, so "noopener"
    // survives an edit, while a known one such as "sponsored" adds nothing.
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxLinkRel")->count(), QString::fromUtf8(c.rel) == "noopener" ? 16 : 15);
  }
  // The fields of each page.
  auto sms = Open("<ZVLK-HREF>sms:0600?&body=See%20you</ZVLK-HREF>");
  // The number ends at the "?", and the body is percent-decoded for editing: "See%20you" becomes
  // "See you".
  EXPECT_EQ(Ctl<QLineEdit>(*sms, "edtSMSNum")->text(), "0600");
  EXPECT_EQ(Ctl<QLineEdit>(*sms, "edtSMSBody")->text(), "See you");
  auto file = Open("<ZVLK-HREF>MEDIA_UID_abc</ZVLK-HREF>");
  // The field holds the bare library uid; the "MEDIA_UID_" prefix is taken off here and put back
  // by OK.
  EXPECT_EQ(Ctl<QLineEdit>(*file, "edtFile")->text(), "abc");
  auto placeholderLink = Open("<ZVLK-HREF>" + placeholder + "?topic-p3</ZVLK-HREF>");
  // The address and its parameters are split over two fields, and only together do they give the
  // stored address again.
  EXPECT_EQ(Ctl<QLineEdit>(*placeholderLink, "edtURL")->text(), placeholder);
  EXPECT_EQ(Ctl<QLineEdit>(*placeholderLink, "edtLinkParams")->text(), "topic-p3");
}

TEST_F(EditLinkTest, TopicAndBookmarkEntries) {
  auto d = Open(QString());
  QStringList topics;
  // Ten topics are in the site. "ext" and "mega" are left out and the terms entry is added, which
  // gives nine. "About" stands alone because its title differs from the name only in case.
  for (int i = 0; i < Ctl<QComboBox>(*d, "cbxTopics")->count(); ++i)
    topics << Ctl<QComboBox>(*d, "cbxTopics")->itemText(i);
  // No external links or mega-menus; a title unlike the name is shown beside it; the terms last.
  EXPECT_EQ(topics, (QStringList{"Home (Welcome)", "About", "Gallery (Our pictures)", "Shop", "News", "Privacy", "Events",
                                 "Rooms (Book a room)", FSite->GetSiteTermsLabel()}));
  // A page offers its paragraphs, their titles without markup.
  QStringList bookmarks;
  for (int i = 0; i < Ctl<QComboBox>(*d, "cbxBookmarks")->count(); ++i)
    bookmarks << Ctl<QComboBox>(*d, "cbxBookmarks")->itemText(i);
  // The first entry stands for no bookmark and has empty data. "p2" has no title and so gets a
  // numbered label.
  EXPECT_EQ(bookmarks, (QStringList{"<top of the page>", "Intro bold", "Paragraph 1"}));
  EXPECT_EQ(Ctl<QLabel>(*d, "lblBookmarks")->text(), "Paragraph");
  const struct {
    const char* uid;
    bool panel;
    const char* label;
    // Includes the entry for the top of the page: the album has two photos and so 3 entries, the
    // catalogue one product and so 2. A group or calendar keeps just the one.
    int count;
  } cases[] = {{"alb", true, "Photo", 3}, {"cat", true, "Product", 2}, {"grp", false, nullptr, 1}, {"cal", false, nullptr, 1}};
  // All rows use the same editor, so going from "cat" to "grp" also checks that the entries of the
  // topic before are cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uid);
    Choose(Ctl<QComboBox>(*d, "cbxTopics"), QString::fromLatin1(c.uid));
    EXPECT_EQ(!Ctl<QWidget>(*d, "pnlBookmark")->isHidden(), c.panel);
    if (c.label) {
      EXPECT_EQ(Ctl<QLabel>(*d, "lblBookmarks")->text(), c.label);
    }
    EXPECT_EQ(Ctl<QComboBox>(*d, "cbxBookmarks")->count(), c.count);
    EXPECT_TRUE(Ctl<QCheckBox>(*d, "chkVScroll")->isHidden());
  }
  Choose(Ctl<QComboBox>(*d, "cbxTopics"), "alb");
  // For an album the bookmark is the uid of the item, "it1", not that of its paragraph, "a1",
  // though the text shown is the paragraph's title. On a page the paragraph's own uid is used, as
  // with "p2".
  EXPECT_EQ(Ctl<QComboBox>(*d, "cbxBookmarks")->itemData(1).toString(), "it1");
  EXPECT_EQ(Ctl<QComboBox>(*d, "cbxBookmarks")->itemText(2), "Dawn");
  Choose(Ctl<QComboBox>(*d, "cbxTopics"), "PFN_TOPIC_TOS");
  EXPECT_TRUE(Ctl<QWidget>(*d, "pnlBookmark")->isHidden());
}

TEST_F(EditLinkTest, OkWritesTheMarkup) {
  // Two rows use this address with "?topic-p3" behind it. Left alone, the whole is written back.
  // When a blank is added to the address field, the parameters are dropped and the blank is
  // trimmed, leaving the bare address.
  const QString placeholder = PlaceholderLinkAddress();
  struct Case {
    const char* name;
    QString spec;
    const char* current;
    // Runs between opening and OK. It may be empty, and then the row checks that a description
    // passes through the editor without any change by the user.
    std::function<void(TZvDialogEditLink&)> act;
    QString href, classList, target, rel;
    bool scroll;
  };
  // Returns an action that picks a target. The inner lambda copies the pointer, because it runs
  // long after this call has returned; the string literals it points to last for the whole
  // program.
  auto target = [](const char* value) {
    return [=](TZvDialogEditLink& d) {
      Choose(Ctl<QComboBox>(d, "cbxLinkTarget"), value);
    };
  };
  // The box's target is not always written as such. "_over" gives no target but the class
  // "design{tos cboxElement}" and "zvtheme=no", joined by "?" or, after "x=1", by "&". "_blank" is
  // written as "_parent" for a topic and as "_blank" for an address. A link within the page
  // shrinks to "#p2?zvscroll", but only with scrolling on and no new page; otherwise it keeps its
  // full "TOPIC_UID_home#p2".
  const Case cases[] = {
      {"overlay on a topic", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb</ZVLK-HREF>", "home", target("_over"),
       "TOPIC_UID_alb?zvtheme=no", "  design{tos cboxElement}", "", "", false},
      {"overlay after kept parameters", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb?x=1</ZVLK-HREF>", "home",
       target("_over"), "TOPIC_UID_alb?x=1&zvtheme=no", "  design{tos cboxElement}", "", "", false},
      {"topic in a new page", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb#it1</ZVLK-HREF>", "home",
       target("_blank"), "TOPIC_UID_alb#it1", "", "_parent", "", false},
      {"address in a new page", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>https://example.com/</ZVLK-HREF>", "home",
       target("_blank"), "https://example.com/", "", "_blank", "", false},
      {"paragraph of this page, scrolling", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_home#p2</ZVLK-HREF>", "home",
       nullptr, "#p2?zvscroll", "", "", "", true},
      {"paragraph of this page, no scrolling", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_home#p2</ZVLK-HREF>",
       "home", [](TZvDialogEditLink& d) { Ctl<QCheckBox>(d, "chkVScroll")->setChecked(false); }, "TOPIC_UID_home#p2",
       "", "", "", false},
      // The same topic in a new page is no link within the page.
      {"this page in a new page", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>#p2?zvscroll</ZVLK-HREF>", "home",
       target("_blank"), "TOPIC_UID_home#p2", "", "_parent", "", false},
      {"top of this page", "<ZVLK-TEXT>Up</ZVLK-TEXT>", "home", nullptr, "#?zvscroll", "", "", "", true},
      {"the terms page", "<ZVLK-TEXT>Terms</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_PFN_TOPIC_TOS</ZVLK-HREF>", "home", nullptr,
       "TOPIC_UID_PFN_TOPIC_TOS", "", "", "nofollow", false},
      {"cookie information page", "<ZVLK-TEXT>More</ZVLK-TEXT>", "home",
       [](TZvDialogEditLink& d) { Choose(Ctl<QComboBox>(d, "cbxTopics"), "priv"); }, "TOPIC_UID_priv", "", "",
       "nofollow", false},
      {"a rel of its own",
       "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>https://example.com/</ZVLK-HREF><ZVLK-REL>noopener</ZVLK-REL>", "home",
       nullptr, "https://example.com/", "", "", "noopener", false},
      {"placeholder kept", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>" + placeholder + "?topic-p3</ZVLK-HREF>", "home",
       nullptr, placeholder + "?topic-p3", "", "", "", false},
      {"placeholder edited", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>" + placeholder + "?topic-p3</ZVLK-HREF>", "home",
       [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtURL")->setText(Ctl<QLineEdit>(d, "edtURL")->text() + " "); },
       placeholder, "", "", "", false},
      {"topic changed drops parameters", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb?x=1</ZVLK-HREF>", "home",
       [](TZvDialogEditLink& d) { Choose(Ctl<QComboBox>(d, "cbxTopics"), "cat"); }, "TOPIC_UID_cat", "", "", "", false},
      {"kind changed drops parameters", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb?x=1</ZVLK-HREF>", "home",
       [](TZvDialogEditLink& d) {
         // The entries of the type box stand in the order of the enum, so its value serves as the
         // index. The handler is called by hand because setCurrentIndex does not emit activated.
         Ctl<QComboBox>(d, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::Url));
         d.cbxLinkTypeChange();
         // Back to the first kind: the topic box still holds "alb", so only the parameter "x=1" is
         // lost on the way.
         Ctl<QComboBox>(d, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::Topic));
         d.cbxLinkTypeChange();
       },
       "TOPIC_UID_alb", "", "", "", false},
      {"e-mail with capitals and plus",
       "<ZVLK-TEXT>Mail</ZVLK-TEXT><ZVLK-HREF>mailto:First+Shop@Example.com</ZVLK-HREF>", "home", nullptr,
       "mailto:First+Shop@Example.com", "", "", "", false},
      {"script", "<ZVLK-TEXT>Run</ZVLK-TEXT>", "home",
       [](TZvDialogEditLink& d) {
         Ctl<QComboBox>(d, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::Script));
         d.cbxLinkTypeChange();
         // The address is written between single quotes, so the quotes of the script must not
         // appear in it: a double quote becomes ²¨² and a single one ²^². The blanks and the line
         // break around the script are trimmed.
         Ctl<QPlainTextEdit>(d, "edtJScode")->setPlainText("  alert(\"It's done\")\n");
       },
       "javascript:alert(²¨²It²^²s done²¨²)", "", "", "", false},
      {"style and visibility", "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>https://example.com/</ZVLK-HREF>", "home",
       [](TZvDialogEditLink& d) {
         Choose(Ctl<QComboBox>(d, "cbxLinkStyle"), "btn btn-success");
         // The third entry is the one written as "design{hidden-phone}"; it follows the style
         // after one blank.
         Ctl<QComboBox>(d, "cbxLinkVisi")->setCurrentIndex(2);
       },
       "https://example.com/", "btn btn-success design{hidden-phone}", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Open(c.spec, c.current);
    if (c.act) c.act(*d);
    // The slot is called directly, without exec, so the outcome can be read from result() at once.
    d->btnOKClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Link().Href, c.href);
    EXPECT_EQ(d->Link().ClassList, c.classList);
    EXPECT_EQ(d->Link().Target, c.target);
    EXPECT_EQ(d->Link().Rel, c.rel);
    EXPECT_EQ(d->Link().Href.endsWith("?zvscroll"), c.scroll);
    // The address goes into the anchor exactly as in Href, so the "&" before "zvtheme=no" is not
    // turned into an entity either.
    EXPECT_TRUE(d->Link().Html.startsWith("<a href='" + c.href + "'")) << d->Link().Html.toStdString();
    // With no target the attribute is missing altogether, not written empty.
    EXPECT_EQ(d->Link().Html.contains(" target="), !c.target.isEmpty());
    EXPECT_TRUE(d->Link().Html.contains(" ondblclick='javascript:return doEditLink(this.id);'"));
  }
  // The headless services collect messages instead of showing them. One check after the loop is
  // enough, as no row may cause any.
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << HeadlessAppServices().Messages().join('\n').toStdString();
}

TEST_F(EditLinkTest, PictureLinksAndTheirParts) {
  // A stored anchor comes back as it was.
  auto d = Open("<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>", "home", false);
  d->btnOKClick();
  EXPECT_EQ(d->Link().Html, "<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>");
  // The parts a dialog keeping its own anchor reads.
  auto parts = Open("<ZVLK-TEXT>More...</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_cat</ZVLK-HREF><ZVLK-BTN>btn</ZVLK-BTN>"
                    "<ZVLK-TITLE>It’s ours</ZVLK-TITLE><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>",
                    "home", true, false);
  EXPECT_TRUE(Ctl<QComboBox>(*parts, "cbxLinkTarget")->isHidden());
  parts->btnOKClick();
  EXPECT_EQ(parts->Link().ClassList, "btn");
  EXPECT_EQ(parts->Link().Href, "TOPIC_UID_cat");
  EXPECT_EQ(parts->Link().Title, "It’s ours");
  // An icon left of the text carries its margin on the right. The zero-width space gives the
  // element a content of its own.
  EXPECT_EQ(parts->Link().Content, "<i class='fa fa-star' style='margin-right:8px'>&#8203;</i>More...");
}

TEST_F(EditLinkTest, RefusalsKeepTheWindowOpen) {
  struct Case {
    const char* name;
    const char* spec;
    // An empty text is refused only when both are true; the two rows with no text that are
    // accepted switch off one each.
    bool text, allowImg;
    std::function<void(TZvDialogEditLink&)> act;
    QString message; // empty: refused without a message
    // Needed beside the message, because an empty message stands both for a silent refusal and for
    // a link that is accepted.
    bool refused;
  };
  // Switches the kind first and fills the fields afterwards, so that the handler for the change
  // cannot undo what was filled in. A null fill leaves the new page as it opens.
  auto kind = [](TZvLinkEditKind k, std::function<void(TZvDialogEditLink&)> fill) {
    return [=](TZvDialogEditLink& d) {
      Ctl<QComboBox>(d, "cbxLinkType")->setCurrentIndex(int(k));
      d.cbxLinkTypeChange();
      if (fill) fill(d);
    };
  };
  const QString phone = "Error in phone number : \nPlease enter a valid phone number";
  const Case cases[] = {
      {"address without a known start", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Url,
            [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtURL")->setText("www.example.com"); }),
       "URL has to start with either a \"http://\" or a \"https://\" prefix.", true},
      {"address with a capital prefix", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Url,
            [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtURL")->setText("HTTP://example.com"); }),
       "URL has to start with either a \"http://\" or a \"https://\" prefix.", true},
      {"e-mail without a domain", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Email, [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtEmail")->setText("a@b"); }),
       "Error in email address : a@b\nPlease enter a valid email address", true},
      {"no topic", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       [](TZvDialogEditLink& d) { Ctl<QComboBox>(d, "cbxTopics")->setCurrentIndex(-1); },
       "Please select an existing topic", true},
      {"no file", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true, kind(TZvLinkEditKind::File, nullptr),
       "Please click on the \"Browse\" button to select a file", true},
      {"no file, browsing disabled", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::File,
            [](TZvDialogEditLink& d) { Ctl<QPushButton>(d, "btnBrowseFile")->setEnabled(false); }),
       "", true},
      {"no phone number", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true, kind(TZvLinkEditKind::Phone, nullptr), phone, true},
      {"SMS without number and message", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Sms, [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtSMSBody")->setText("   "); }), phone,
       true},
      {"blank script", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Script,
            [](TZvDialogEditLink& d) { Ctl<QPlainTextEdit>(d, "edtJScode")->setPlainText(" \n "); }),
       "", true},
      {"no text", "", true, true, nullptr, "Please enter the text of your link", true},
      {"only a zero-width space", "<ZVLK-TEXT>\u200B</ZVLK-TEXT>", true, true, nullptr,
       "Please enter the text of your link", true},
      // The kind's own check comes first.
      {"no text and a bad address", "", true, true,
       kind(TZvLinkEditKind::Url, [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtURL")->setText("example"); }),
       "URL has to start with either a \"http://\" or a \"https://\" prefix.", true},
      {"no text without pictures", "", true, false, nullptr, "", false},
      {"no text on a picture", "", false, true, nullptr, "", false},
      {"SMS with only a message", "<ZVLK-TEXT>Go</ZVLK-TEXT>", true, true,
       kind(TZvLinkEditKind::Sms, [](TZvDialogEditLink& d) { Ctl<QLineEdit>(d, "edtSMSBody")->setText("Hi"); }), "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages of the row before must not count, since exactly one is expected below. The site is
    // set again so that the editor has one whatever Reset clears.
    HeadlessAppServices().Reset();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    auto d = Open(QString::fromUtf8(c.spec), "home", c.text, c.allowImg);
    if (c.act) c.act(*d);
    d->btnOKClick();
    EXPECT_EQ(d->result() != QDialog::Accepted, c.refused);
    // A refusal must also leave the link empty, so that a caller cannot pick up a half-built
    // anchor.
    EXPECT_EQ(d->Link().Html.isEmpty(), c.refused);
    const QStringList messages = HeadlessAppServices().Messages();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    } else {
      // Exactly one: the checks stop at the first failure. "No text and a bad address" would
      // otherwise give two messages. The check is fatal because first() needs an entry.
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages.first().contains(c.message)) << messages.first().toStdString();
    }
  }
}

TEST_F(EditLinkTest, IconButtons) {
  auto d = Open("<ZVLK-TEXT>Sale</ZVLK-TEXT><ZVLK-HREF>https://example.com/</ZVLK-HREF>");
  EXPECT_TRUE(Ctl<QPushButton>(*d, "btnIconOn")->isHidden());
  EXPECT_FALSE(Ctl<QPushButton>(*d, "btnIconOff")->isHidden());
  QString seen;
  struct Step {
    const char* name;
    // Takes the place of the picker's modal window: it sets the picker's fields and returns true
    // for accepted or false for cancelled.
    std::function<bool(TZvDialogBrowseIcon&)> picker;
    // A symbol is stored with its size index behind it, so "★" with index 3 becomes "★3" and is
    // written with a font size of 3em. A glyph is stored as its class names.
    QString icon;
    bool left;
    const char* content;
  } steps[] = {
      {"a symbol, right of the text",
       [&](TZvDialogBrowseIcon& p) {
         seen = p.objectName();
         p.FSelSymbol = QStringLiteral("★");
         p.cbxFAIconSize->setCurrentIndex(3);
         p.cbxIconAlign->setCurrentIndex(1);
         return true;
       },
       QStringLiteral("★3"), false, "Sale<span style='font-size:3em'>★</span>"},
      {"cancelled", [](TZvDialogBrowseIcon&) { return false; }, QStringLiteral("★3"), false,
       "Sale<span style='font-size:3em'>★</span>"},
      {"a glyph",
       [](TZvDialogBrowseIcon& p) {
         // The picker opens aligned as the link has its icon.
         EXPECT_EQ(p.cbxIconAlign->currentIndex(), 1);
         // The symbol is emptied first, so that the glyph is the only choice left to take over.
         p.FSelSymbol.clear();
         p.FSelIcon = QStringLiteral("fa fa-home");
         p.cbxIconAlign->setCurrentIndex(0);
         return true;
       },
       QStringLiteral("fa fa-home"), true, "<i class='fa fa-home' style='margin-right:8px'>&#8203;</i>Sale"},
      {"no icon",
       [](TZvDialogBrowseIcon& p) {
         // This button closes the picker by itself with Accepted, so the result is passed on
         // instead of a fixed true.
         p.btnNoIconClick();
         return p.result() == QDialog::Accepted;
       },
       QString(), true, "Sale"},
  };
  // The steps share one editor and build on each other: the cancelled one must keep "★3", and the
  // glyph step expects the alignment left by the first.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    d->SetIconPickerRunner(s.picker);
    d->btnLinkIconClick();
    EXPECT_EQ(d->Icon(), s.icon);
    EXPECT_EQ(d->IconLeftAlign(), s.left);
    EXPECT_EQ(Ctl<QPushButton>(*d, "btnIconOn")->isHidden(), s.icon.isEmpty());
    EXPECT_EQ(Ctl<QPushButton>(*d, "btnIconOff")->isHidden(), !s.icon.isEmpty());
    d->btnOKClick();
    EXPECT_EQ(d->Link().Content, QString::fromUtf8(s.content));
    // OK left the dialog accepted; this puts the result back before the next step uses the same
    // dialog.
    d->setResult(0);
  }
  // Proves that the click really reached the runner with a picker, and not just that the icon
  // changed.
  EXPECT_EQ(seen, "TZvDialogBrowseIcon");
}

TEST_F(EditLinkTest, BrowsedFileGoesIntoTheLibrary) {
  const QString source = PathOf("downloads/price list.pdf");
  // Opening a file for writing does not create its folder. The blank in the file name is
  // deliberate and is carried through to the copy.
  QDir().mkpath(QFileInfo(source).absolutePath());
  {
    // The inner block closes the file before the editor copies it, so the content is on disk by
    // then.
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  auto d = Open("<ZVLK-TEXT>Prices</ZVLK-TEXT>");
  Ctl<QComboBox>(*d, "cbxLinkType")->setCurrentIndex(int(TZvLinkEditKind::File));
  d->cbxLinkTypeChange();
  // A cancelled window changes nothing.
  d->SetFileChooser([](const QString&, const QString&, const QString&) { return QString(); });
  d->btnBrowseFileClick();
  EXPECT_TRUE(Ctl<QLineEdit>(*d, "edtFile")->text().isEmpty());
  // A file gone in the meantime: nothing copied, nothing chosen.
  d->SetFileChooser([&](const QString&, const QString&, const QString&) -> QString { return source + ".gone"; });
  d->btnBrowseFileClick();
  EXPECT_TRUE(Ctl<QLineEdit>(*d, "edtFile")->text().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(TempDir() + "price list.pdf.gone"));
  QString folderAsked;
  // The second argument is the folder the window would start in; it is kept to check that the last
  // one is remembered.
  d->SetFileChooser([&](const QString&, const QString& folder, const QString&) {
    folderAsked = folder;
    return source;
  });
  d->btnBrowseFileClick();
  // The field shows the uid given by the library, not the path of the chosen file.
  const QString uid = Ctl<QLineEdit>(*d, "edtFile")->text();
  ASSERT_FALSE(uid.isEmpty());
  // The library takes a copy made in the temporary folder.
  EXPECT_TRUE(QFileInfo::exists(TempDir() + "price list.pdf"));
  EXPECT_TRUE(QFileInfo::exists(source)) << "the user's file stays where it was";
  ASSERT_TRUE(SiteMediaLib(*FSite));
  EXPECT_TRUE(QFileInfo::exists(SiteMediaLib(*FSite)->GetMediaFullPath(uid, 0, false, false)));
  EXPECT_EQ(SettingsIni().ReadString("DlgBrowseFile", "LastOpenDir", QString()), QFileInfo(source).absolutePath());
  // The same file is chosen a second time. The address checked at the end still uses the uid of
  // the first time, so choosing a file again must lead to the same uid.
  d->btnBrowseFileClick();
  EXPECT_EQ(folderAsked, QFileInfo(source).absolutePath());
  d->btnOKClick();
  EXPECT_EQ(d->Link().Href, "MEDIA_UID_" + uid);
}

TEST_F(EditLinkTest, SearchSelectsTheChosenTopic) {
  auto d = Open("<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_alb?x=1</ZVLK-HREF>");
  // Works the real search dialog without its modal loop: "sho" leaves only "Shop", and its OK must
  // accept before the choice is passed on.
  d->SetTopicPickerRunner([](TZvDialogSearchSelectTopic& p) {
    Ctl<QLineEdit>(p, "edtFilter")->setText("sho");
    Ctl<QListWidget>(p, "lbxTopics")->setCurrentRow(0);
    p.btnOKClick();
    return p.result() == QDialog::Accepted;
  });
  d->btnSearchTopicClick();
  // A topic found by searching has the same effects as one picked in the box: the bookmarks switch
  // to products and the parameter "x=1" is dropped.
  EXPECT_EQ(Ctl<QComboBox>(*d, "cbxTopics")->currentData().toString(), "cat");
  EXPECT_EQ(Ctl<QLabel>(*d, "lblBookmarks")->text(), "Product");
  EXPECT_TRUE(Ctl<QLineEdit>(*d, "edtLinkParams")->text().isEmpty());
  // Cancelled: nothing changes.
  d->SetTopicPickerRunner([](TZvDialogSearchSelectTopic&) { return false; });
  d->btnSearchTopicClick();
  EXPECT_EQ(Ctl<QComboBox>(*d, "cbxTopics")->currentData().toString(), "cat");
}

TEST_F(SelectTopicTest, KindBoxesNarrowTheList) {
  // The page box covers calendars as well. The booking topic is listed only with all four boxes
  // ticked; clearing just the group box removes it together with "grp". External links and
  // mega-menus are in no row.
  const struct {
    bool page, album, catalog, group;
    QStringList listed;
  } cases[] = {
      // With every box ticked, topics of other kinds (bookings) are listed too.
      {true, true, true, true, {"home", "about", "alb", "cat", "grp", "priv", "cal", "book"}},
      {true, false, false, false, {"home", "about", "priv", "cal"}},
      {false, true, false, false, {"alb"}},
      {false, false, true, false, {"cat"}},
      {false, false, false, true, {"grp"}},
      {true, true, true, false, {"home", "about", "alb", "cat", "priv", "cal"}},
      {false, false, false, false, {}},
  };
  TZvDialogSearchSelectTopic d(nullptr, QString());
  EXPECT_EQ(Ctl<QCheckBox>(d, "chkGroup")->text(), "Group/Article");
  // One dialog serves all rows, so the list has to follow each box as it is changed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed.join(',').toStdString());
    Ctl<QCheckBox>(d, "chkPage")->setChecked(c.page);
    Ctl<QCheckBox>(d, "chkAlbum")->setChecked(c.album);
    Ctl<QCheckBox>(d, "chkCatalog")->setChecked(c.catalog);
    Ctl<QCheckBox>(d, "chkGroup")->setChecked(c.group);
    EXPECT_EQ(Listed(d), c.listed);
    // No entry is selected after the list is filled again, so there is nothing OK could return.
    EXPECT_FALSE(Ctl<QPushButton>(d, "btnOK")->isEnabled());
  }
}

TEST_F(SelectTopicTest, SearchTextMatchesNamesAndTitles) {
  const struct {
    // The case of letters is ignored and both name and title are searched: "o" finds the album
    // only through "Our pictures". Text made up of blanks counts as no search, but blanks before
    // other text are kept.
    const char* search;
    QStringList listed;
    bool clearShown;
  } cases[] = {
      {"", {"home", "about", "alb", "cat", "grp", "priv", "cal", "book"}, false},
      {"   ", {"home", "about", "alb", "cat", "grp", "priv", "cal", "book"}, false},
      {"GAL", {"alb"}, true},
      {"our pic", {"alb"}, true},
      // Leading blanks count: only " pic" inside a name or title matches.
      {" pic", {"alb"}, true},
      {" gal", {}, true},
      {"o", {"home", "about", "alb", "cat", "book"}, true},
      {"zzz", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    // The text given to the constructor must filter the list at once, before anything is typed.
    TZvDialogSearchSelectTopic d(nullptr, QString::fromUtf8(c.search));
    EXPECT_EQ(Listed(d), c.listed);
    EXPECT_EQ(!Ctl<QToolButton>(d, "sbtClearFilter")->isHidden(), c.clearShown);
  }
  TZvDialogSearchSelectTopic d(nullptr, QStringLiteral("gal"));
  EXPECT_EQ(Ctl<QListWidget>(d, "lbxTopics")->item(0)->text(), "Gallery [ Our pictures ]");
  Ctl<QToolButton>(d, "sbtClearFilter")->click();
  EXPECT_TRUE(Ctl<QLineEdit>(d, "edtFilter")->text().isEmpty());
  EXPECT_TRUE(Ctl<QToolButton>(d, "sbtClearFilter")->isHidden());
  // All ten topics of the site except the external link and the mega-menu.
  EXPECT_EQ(Listed(d).size(), 8);
}

TEST_F(SelectTopicTest, EnterAndOk) {
  TZvDialogSearchSelectTopic d(nullptr, QString());
  auto* filter = Ctl<QLineEdit>(d, "edtFilter");
  auto* list = Ctl<QListWidget>(d, "lbxTopics");
  auto* ok = Ctl<QPushButton>(d, "btnOK");
  // Enter without a search text picks nothing.
  Key(filter, Qt::Key_Return);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_FALSE(ok->isEnabled());
  // Calling the slot gets past the disabled button, so OK itself must refuse when nothing is
  // selected.
  d.btnOKClick();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.ChosenTopic(), nullptr);
  // With a search text it picks the first match and leaves the window open.
  filter->setText("o");
  // Key_Enter is the key of the number pad and Key_Return the main one; the test uses both, and
  // both must work.
  Key(filter, Qt::Key_Enter);
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().first()), 0);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_NE(d.result(), QDialog::Accepted);
  // A search that matches nothing: Enter does nothing.
  filter->setText("zzz");
  Key(filter, Qt::Key_Return);
  // The new search also drops the earlier selection, so OK is disabled again after having been
  // enabled by "o".
  EXPECT_FALSE(ok->isEnabled());
  filter->setText("rooms");
  list->setCurrentRow(0);
  EXPECT_TRUE(ok->isEnabled());
  d.btnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.ChosenTopic(), T("book"));
}

TEST_F(SelectTopicTest, PicturesByKind) {
  // The price flag and the group type decide the picture within a kind, so they are set before the
  // table is read and changed again after it.
  T("cat")->SetUsePrice(true);
  T("grp")->SetTopicGroupType("article");
  const struct {
    const char* uid;
    int picture;
  } cases[] = {{"home", 0}, {"alb", 1}, {"cat", 4}, {"grp", 11}, {"priv", 6}, {"cal", 7}, {"book", 0},
               {"ext", 5},  {"mega", 3}};
  for (const auto& c : cases) EXPECT_EQ(TopicPickerPicture(*T(c.uid), QString()), c.picture) << c.uid;
  T("alb")->SetUsePrice(true);
  T("cat")->SetUsePrice(false);
  T("grp")->SetTopicGroupType("portal");
  EXPECT_EQ(TopicPickerPicture(*T("alb"), QString()), 12);
  EXPECT_EQ(TopicPickerPicture(*T("cat"), QString()), 12);
  EXPECT_EQ(TopicPickerPicture(*T("grp"), QString()), 3);
  // The second argument is a topic uid: the topic it names gets picture 9 instead of its usual
  // one. The cookie information page keeps its 6 even then.
  EXPECT_EQ(TopicPickerPicture(*T("home"), "home"), 9);
  EXPECT_EQ(TopicPickerPicture(*T("priv"), "priv"), 6);
  // The highest picture number in this test is 12, which is the last index in a list of 13.
  EXPECT_EQ(TopicPickerIconNames().size(), 13);
  TZvDialogSearchSelectTopic d(nullptr, "shop");
  // The list keeps the picture number one role above the topic pointer. "Shop" gives 12 because
  // its price flag was cleared before this dialog was opened.
  EXPECT_EQ(Ctl<QListWidget>(d, "lbxTopics")->item(0)->data(Qt::UserRole + 1).toInt(), 12);
}

} // namespace

} // namespace test_fzvDialogEditLink
