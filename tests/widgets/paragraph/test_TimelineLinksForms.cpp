// Timeline events, link lists and the form panel of the paragraph editor: the bubble icon
// table made from the icon font's sources and the font itself, the event dialog's format
// memory, defaults and OK (the timeline editor's own table is test_TimelineEditor); the typed lines
// and the two link dialogs, the links written from them; the form fields' type texts and the
// recipient check (the form editor's own table is test_FormEditor).
#include <QtCore/QProcess>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>
#include <gmock/gmock.h>

#include "fzvDialogAddLinkList.h"
#include "fzvDialogEditLinkList.h"
#include "fzvDialogEditTimeline.h"
#include "uzvLinkFormRules.h"
#include "uzvFolders.h"
#include "uzvTimelineIcons.h"
#include "zvParagraphPageTest.h"
#include "zvThemeTestSupport.h"
#include "zvFrameControls.h"
#include "fzvBrickValueLists.h"

namespace test_TimelineLinksForms {

namespace {

// Tests three parts of the paragraph editor, either by calling plain functions with strings or by
// working dialogs through child widgets looked up by object name. The three test groups are
// aliases of this one fixture. For tests that go through the panel, Open builds a page with
// paragraph "a" and maps the panel to it. Dialogs the panel starts then end up in FDialogs, where
// a lambda of the test plays the user. That lambda must be set after Open, which clears it, and
// the outcome is read back from the XML with Entries.
class ListObjectTest : public zvtest::ParagraphPageTest {
protected:
  // The bubble icon table and the icon font, from the build's program data.
  void SetUp() override {
    ParagraphPageTest::SetUp();
    // The directory is made first because QFile::copy creates none.
    QDir().mkpath(UIDir());
    QFile::copy(zvtest::DataDir() + "/ui/fa-bubble-icons.txt", UIDir() + "fa-bubble-icons.txt");
    zvtest::InstallDataTree("templates/scripts/bootstrap/fonts", TemplatesDir() + "scripts/bootstrap/fonts/");
  }
  // A paragraph "a" with the object element (its inner XML given) and, with more, other pages.
  TZvFrameBrick& Open(const QString& object, const QString& inner, const QStringList& moreTopics = {}) {
    // Both values go in with a single arg() call, so a "%" followed by a digit inside the inner
    // XML is not taken for a placeholder. "multilinks" and "<links/>" give a used multilinks
    // element around an empty links element.
    const QString paragraph = QStringLiteral(R"(<brickval uid="a"><%1 used="yes">%2</%1></brickval>)").arg(object, inner);
    OpenPage({paragraph}, &FView);
    if (!moreTopics.isEmpty()) {
      // Reopened with the further pages beside the first one.
      FPanel.reset();
      // The panel is released before the site, since it is bound to a topic that the site owns.
      FSite.reset();
      FSite = OpenSiteWithTopics(
          QStringLiteral(R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name></general>)"
                         R"(<data><items><item uid="it1"><brickvals>%1</brickvals></item></items></data></topic>)")
                  .arg(paragraph) +
              moreTopics.join(QString()),
          {}, QStringLiteral("site2"));
      FSite->SetMode(QStringLiteral("design"));
      FSite->SetFMLVars(QStringLiteral("en"), false);
      // The paragraph's page has index 0, so it stays the first topic whatever pages are added;
      // the added ones therefore count from 1.
      FTopic = FSite->TopicList()->Topic(0);
      FPanel = std::make_unique<TZvFrameBrick>();
      FPanel->Binding().SetTopic(FTopic);
    }
    FPanel->SetObjectDialogs(&FDialogs);
    // With both lambdas empty, each dialog the panel runs counts as cancelled until the test sets
    // its own.
    FDialogs.Answer = nullptr;
    FDialogs.Edit = nullptr;
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    // The modified flag and the scripts are cleared after the mapping, so a test sees only the
    // effects of its own actions.
    FSite->SetModified(false);
    FView.Scripts.clear();
    HeadlessAppServices().Reset();
    // The site is made current after Reset(), so nothing the reset clears can take it away again.
    AppServices().SetCurrentSite(FSite.get());
    return *FPanel;
  }
  // Looks up the list's container and entry element names in its definition and returns the
  // entries in document order, or an empty list when the container is missing. The pointers lead
  // into the site's XML, so the tests fetch them again after an edit.
  QList<TXMLTag*> Entries(TZvValueList list) const {
    const TXMLTag* c = Para(QStringLiteral("a"))->FindTag(QString::fromLatin1(ValueListDef(list).Container));
    if (!c) return {};
    const TXMLTags tags = c->FindTags(QString::fromLatin1(ValueListDef(list).Entry));
    return QList<TXMLTag*>(tags.begin(), tags.end());
  }
  const TZvValueListModel& Model(TZvValueList list) const { return *FPanel->ValueLists().ValueList(list).Model; }

  // The object editors' dialogs: the link dialog through Edit, any other through Answer.
  struct TDialogs : IZvObjectDialogs {
    std::function<bool(QDialog&)> Answer;
    std::function<bool(TZvDialogEditLinkList&)> Edit;
    // The result stands for OK or Cancel. The link dialog is tested for first and never reaches
    // Answer, and a missing lambda means Cancel.
    bool Run(QDialog& dialog) override {
      if (auto* d = qobject_cast<TZvDialogEditLinkList*>(&dialog)) return Edit && Edit(*d);
      return Answer && Answer(dialog);
    }
  } FDialogs;
  zvtest::RecordingView FView;
};

// ---- timeline events ----

using TimelineEvents = ListObjectTest;

TEST_F(TimelineEvents, BubbleTableComesFromTheIconFont) {
  const QList<TIcon>& t = BubbleIconTable();
  // An assertion that ends the test, because the samples below index the table up to 592.
  ASSERT_EQ(t.size(), 593);
  int aliases = 0;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i].Name.endsWith(" (alias)")) ++aliases;
    // Strictly rising names also rule out duplicates.
    if (i > 0) {
      EXPECT_LT(t[i - 1].Name, t[i].Name) << i;  // by code unit
    }
    // Both limits lie in Unicode's private use area, where icon fonts put their glyphs.
    EXPECT_GE(t[i].ch.unicode(), 0xF000);
    EXPECT_LE(t[i].ch.unicode(), 0xF23A);
  }
  EXPECT_EQ(aliases, 74);
  const struct {
    int index;
    const char* name;
    char16_t code;
  } samples[] = {{0, "adjust", 0xF042},   {1, "adn", 0xF170},           {2, "align-center", 0xF037},
                 {39, "automobile (alias)", 0xF1B9}, {100, "certificate", 0xF0A3}, {300, "legal (alias)", 0xF0E3},
                 {588, "yelp", 0xF1E9},   {589, "yen (alias)", 0xF157}, {592, "youtube-square", 0xF166}};
  for (const auto& s : samples) {
    EXPECT_EQ(t[s.index].Name, s.name);
    EXPECT_EQ(t[s.index].ch.unicode(), s.code) << s.name;
  }
  EXPECT_EQ(GetBubbleIconIndexFromName("yen (alias)"), 589);
  EXPECT_EQ(GetBubbleIconIndexFromName("yen"), 0);  // exact names only
  // An unknown name gives 0, which is also the index of "adjust", so a caller cannot tell the two
  // apart by the result.
  EXPECT_EQ(GetBubbleIconIndexFromName("no-such-icon"), 0);
  ASSERT_EQ(DateIconTable().size(), 15);
  EXPECT_EQ(GetDateIconIndexFromName("smile-o"), 14);
  EXPECT_EQ(DateIconTable()[14].ch.unicode(), 0xF118);
  // Case counts: "smile-o" is entry 14, while "Smile-o" is unknown and falls back to 0.
  EXPECT_EQ(GetDateIconIndexFromName("Smile-o"), 0);
}

TEST_F(TimelineEvents, EveryIconIsInTheShippedFont) {
  const QString font = TimelineIconFontFile();
  ASSERT_TRUE(QFileInfo(font).isFile()) << font.toStdString();
  EXPECT_FALSE(TimelineIconFontFamily().isEmpty());
  // Asked for only here, so the checks above do not depend on an outside program.
  zvtest::NeedPeer("fc-query");
  QProcess p;
  // Prints the font's characters as hexadecimal ranges separated by spaces, in the form "20-7e a9
  // f000-f00e".
  p.start("fc-query", {"--format=%{charset}", font});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString charset = QString::fromUtf8(p.readAllStandardOutput());
  QList<std::pair<uint, uint>> ranges;
  for (const QString& r : charset.split(' ', Qt::SkipEmptyParts)) {
    const QStringList ends = r.split('-');
    // A single character has no second end and is used for both: "a9" becomes the range 0xa9 to
    // 0xa9, while "20-7e" becomes 0x20 to 0x7e.
    ranges.append({ends[0].toUInt(nullptr, 16), ends.value(1, ends[0]).toUInt(nullptr, 16)});
  }
  // Without this, empty output would show up as one failure for each icon instead of a single
  // clear one.
  ASSERT_FALSE(ranges.isEmpty());
  QList<TIcon> all = BubbleIconTable();
  all += DateIconTable();
  for (const TIcon& icon : all) {
    const uint c = icon.ch.unicode();
    // Both ends belong to the range.
    EXPECT_TRUE(std::any_of(ranges.begin(), ranges.end(), [c](auto r) { return c >= r.first && c <= r.second; }))
        << icon.Name.toStdString();
  }
}

TEST_F(TimelineEvents, EachKindOfEventRemembersItsFormat) {
  TZvDialogEditTimeline d(nullptr, nullptr, true, QString());
  QComboBox* display = zvtest::Ctl<QComboBox>(d, "cbxDateDisplay");
  QRadioButton* panel = zvtest::Ctl<QRadioButton>(d, "rbtTypePanel");
  QRadioButton* milestone = zvtest::Ctl<QRadioButton>(d, "rbtTypeMilestone");
  QWidget* panelBox = zvtest::Ctl<QWidget>(d, "pnlPanel");
  QLineEdit* dateText = zvtest::Ctl<QLineEdit>(d, "edtDateText");
  // Finds the entry by its format number, not by its position. Qt emits activated() only for a
  // choice made by the user, so the signal is sent by hand after the index is set from code.
  const auto pick = [&](int number) {
    display->setCurrentIndex(display->findData(number));
    Q_EMIT display->activated(display->currentIndex());
  };
  // Each kind starts with its own format, 1 for a panel and 6 for a milestone. After 7 is picked
  // for the milestone, going to the panel brings back 1 and returning to the milestone brings back
  // 7, shown as "Year".
  panel->setChecked(true);
  EXPECT_EQ(d.Result().Display, 1);
  milestone->setChecked(true);
  EXPECT_EQ(d.Result().Display, 6);
  EXPECT_TRUE(panelBox->isHidden());
  pick(7);
  EXPECT_EQ(display->currentText(), "Year");
  panel->setChecked(true);
  EXPECT_EQ(display->currentText(), "Date (dd/mm/yyyy)");
  EXPECT_FALSE(panelBox->isHidden());
  milestone->setChecked(true);
  EXPECT_EQ(display->currentText(), "Year");
  // Only the custom text format shows its text field; an unknown number selects it.
  EXPECT_TRUE(dateText->isHidden());
  pick(0);
  EXPECT_FALSE(dateText->isHidden());
  TZvTimelineEvent unknown;
  unknown.Display = 42;
  d.Load(unknown);
  // 42 is not in the list, so the first entry is selected and Result() gives 0; the unknown number
  // is not kept.
  EXPECT_EQ(display->currentIndex(), 0);
  EXPECT_EQ(d.Result().Display, 0);
}

TEST_F(TimelineEvents, NewEventStartsWithTheUsualChoices) {
  TZvDialogEditTimeline d(nullptr, nullptr, true, QString());
  EXPECT_EQ(d.windowTitle(), "Add event");
  // Read without Load() or OK, so these are the values the dialog sets up by itself.
  const TZvTimelineEvent r = d.Result();
  EXPECT_EQ(r.Display, 1);
  EXPECT_TRUE(r.BubbleUsed);
  EXPECT_FALSE(r.BubbleIsIcon);
  EXPECT_TRUE(r.DateIconUsed);
  EXPECT_EQ(r.DateIcon, "calendar");
  // The first icon of the table is preset although the bubble does not start as an icon.
  EXPECT_EQ(r.BubbleIcon, "adjust");
  // Unchecking the bubble disables its choices; checking enables them again.
  QCheckBox* bubble = zvtest::Ctl<QCheckBox>(d, "chkBubble");
  bubble->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(d, "cbxBubbleIcon")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(d, "edtBubbleText")->isEnabled());
  bubble->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtBubbleIcon")->isEnabled());
}

TEST_F(TimelineEvents, TimeIsMergedIntoTheDateOnOK) {
  TZvDialogEditTimeline d(nullptr, nullptr, false, QString());
  // The two fields get different times on purpose. Only the day is taken from this one: 09:05 is
  // replaced by 14:30, not added to it.
  zvtest::Ctl<QDateTimeEdit>(d, "dtpDate")->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(9, 5)));
  zvtest::Ctl<QTimeEdit>(d, "dtpTime")->setTime(QTime(14, 30));
  zvtest::Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_EQ(d.Result().Date, QDateTime(QDate(2024, 3, 1), QTime(14, 30)));
}

TEST_F(TimelineEvents, LinkOnPictureOnlyWithLinkAndPicture) {
  const QString picture = PathOf("event.png");
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  TZvDialogEditTimeline d(nullptr, nullptr, false, picture);
  QCheckBox* onImage = zvtest::Ctl<QCheckBox>(d, "chkLinkOnImage");
  TZvTimelineEvent event;
  event.LinkOnImage = true;
  // The event asks for the link on the picture but has no link yet, so the box is hidden and the
  // result says false in spite of the loaded value.
  d.Load(event);
  EXPECT_TRUE(onImage->isHidden());
  EXPECT_FALSE(d.Result().LinkOnImage);
  event.Link = R"(<a href="https://ab.cd" class="ta-center">Go</a>)";
  d.Load(event);
  EXPECT_FALSE(onImage->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden());
  EXPECT_TRUE(d.Result().LinkOnImage);
  // The event itself names no picture; this path is the one handed to the constructor.
  EXPECT_EQ(d.Result().Picture, picture);
  // Removing the picture takes away the second condition, so the choice goes although the link is
  // still there.
  zvtest::Ctl<QPushButton>(d, "btnDeleteImg")->click();
  EXPECT_TRUE(onImage->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(d, "btnDeleteImg")->isEnabled());
  EXPECT_FALSE(d.Result().LinkOnImage);
  EXPECT_EQ(d.Result().Picture, "");
}

TEST_F(TimelineEvents, EventLinkGoesToTheLinkEditorAndBack) {
  // No link: a new "More..." button.
  EXPECT_EQ(TimelineLinkSpec(""), "<ZVLK-TEXT>More...</ZVLK-TEXT><ZVLK-BTN>btn</ZVLK-BTN>");
  const QString anchor = R"(<a href="https://ab.cd" class="btn btn-info ta-center" title="T" rel="nofollow" target="_blank">)"
                         R"(<i class="fa fa-star" style="margin-right:8px">&#8203;</i>Go</a>)";
  // The anchor is split into marks. "ta-center" is dropped from the class, the icon's class and
  // style get marks of their own, and the zero-width space inside the icon does not become part of
  // the text "Go".
  EXPECT_EQ(TimelineLinkSpec(anchor),
            "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>https://ab.cd</ZVLK-HREF><ZVLK-BTN>btn btn-info</ZVLK-BTN>"
            "<ZVLK-TITLE>T</ZVLK-TITLE><ZVLK-REL>nofollow</ZVLK-REL><ZVLK-ICOSTYLE>margin-right:8px</ZVLK-ICOSTYLE>"
            "<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT><ZVLK-TARGET>_blank</ZVLK-TARGET>");
  // The editor's single-quoted spacing is not taken for the event's own mark.
  EXPECT_THAT(TimelineLinkSpec(R"(<a href="x"><i class='fa fa-star' style='margin-right:8px'>&#8203;</i>Go</a>)")
                  .toStdString(),
              ::testing::HasSubstr("<ZVLK-ICOSTYLE></ZVLK-ICOSTYLE><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>"));
  // The arguments run address, class, rel, title, target, text, while the anchor writes title
  // before rel. "ta-center" is added to the class again, and empty arguments leave no attribute
  // behind, as the next call shows.
  EXPECT_EQ(TimelineLinkAnchor("https://ab.cd", "btn", "nofollow", "T", "_blank", "Go"),
            R"(<a href="https://ab.cd" class="btn ta-center" title="T" rel="nofollow" target="_blank">Go</a>)");
  // Rebuilt also without content; a disabled button goes nowhere.
  EXPECT_EQ(TimelineLinkAnchor("https://ab.cd", "btn disabled", "", "", "", ""),
            R"(<a href="javascript:;" class="btn disabled ta-center"></a>)");
}

// ---- link lists ----

using LinkLists = ListObjectTest;

TEST_F(LinkLists, TypedLinesAreChecked) {
  // Spaces around the line and around "=" are removed and blank lines are skipped, so "  Doc =
  // ../doc.html  " becomes "Doc=../doc.html". Both sides of "=" must be filled and the address
  // must have an accepted form. With several lines, the row with a, b and c expects the message to
  // name b, the first bad one.
  const struct {
    const char* typed;
    QStringList links;
    const char* error;  // a part of the error text; none when accepted
  } cases[] = {
      {"Text=https://ab.cd", {"Text=https://ab.cd"}, nullptr},
      {"  Doc = ../doc.html  \n\n", {"Doc=../doc.html"}, nullptr},
      {"=x", {}, "the content of line \"<b>=x</b>\" is not using the right format"},
      {"x=", {}, "\"<b>x=</b>\""},
      {"x", {}, "\"<b>x</b>\""},
      {"x=example.com", {}, "</b>: URL <b>example.com</b> is not valid"},
      {"a=https://ab.cd\nb\nc=nothing", {"a=https://ab.cd"}, "\"<b>b</b>\""},
      {"a=#top", {}, "URL <b>#top</b> is not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The first argument holds the links chosen so far; accepted lines are added behind them.
    const TZvLinkListLines r = CheckLinkListLines({"Home=TOPIC_UID_1"}, c.typed);
    if (c.error) {
      EXPECT_THAT(r.Error.toStdString(), ::testing::HasSubstr(c.error));
      EXPECT_TRUE(r.Error.startsWith("<b>Error</b>: "));
    } else {
      EXPECT_EQ(r.Error, "");
      EXPECT_EQ(r.Links, QStringList{"Home=TOPIC_UID_1"} + c.links);
    }
  }
  // The expected format closes the message, so the user reads it last.
  EXPECT_THAT(CheckLinkListLines({}, "x").Error.toStdString(), ::testing::EndsWith("<br><br>Text of the link=URL"));
}

// Makes a page without paragraphs. The index sets its place in the site's topic list, and the
// title stays empty unless one is given.
QString PageTopic(const char* uid, int index, const char* name, const char* title = "") {
  return QStringLiteral(R"(<topic type="page" uid="%1"><general><index>%2</index><name>%3</name><title>%4</title>)"
                        R"(</general></topic>)")
      .arg(uid)
      .arg(index)
      .arg(name, title);
}

TEST_F(LinkLists, CheckedTopicsComeFirstInListOrder) {
  // The pages are given out of alphabetical order so that sorting by caption shows. The title
  // "MID" differs from its name only in case and is left out of the caption, while "Start" appears
  // in brackets.
  Open("multilinks", "<links/>", {PageTopic("Zeta0001", 1, "zeta"), PageTopic("Alfa0001", 2, "alfa", "Start"),
                                  PageTopic("Mid00001", 3, "mid", "MID")});
  // Checks the fourth and the first topic, types the lines and confirms.
  const auto choose = [](TZvDialogAddLinkList& d, const QString& typed) {
    QTreeWidget* topics = zvtest::Ctl<QTreeWidget>(d, "lvwTopics");
    // The last row is checked before the first, so the expected order can only come from the list
    // and not from the order of checking.
    topics->topLevelItem(3)->setCheckState(0, Qt::Checked);
    topics->topLevelItem(0)->setCheckState(0, Qt::Checked);
    zvtest::Ctl<QPlainTextEdit>(d, "mmoLinks")->setPlainText(typed);
    zvtest::Ctl<QPushButton>(d, "btnOK")->click();
  };
  // The dialog is given no site; it lists the topics of the current one, which Open has set.
  TZvDialogAddLinkList d(nullptr);
  QTreeWidget* topics = zvtest::Ctl<QTreeWidget>(d, "lvwTopics");
  QPlainTextEdit* typed = zvtest::Ctl<QPlainTextEdit>(d, "mmoLinks");
  QPushButton* ok = zvtest::Ctl<QPushButton>(d, "btnOK");
  QStringList captions;
  for (int i = 0; i < topics->topLevelItemCount(); ++i) captions << topics->topLevelItem(i)->text(0);
  EXPECT_EQ(captions, (QStringList{"alfa (Start)", "mid", "p", "zeta"}));
  QStringList shown;
  // Refusals are collected here instead of opening a message box that would wait for a user.
  d.SetMessageShower([&](int, const QString& text) { shown << text; });
  ok->click();
  EXPECT_EQ(shown.value(0), "You need to select at least one topic or enter at least one link");
  EXPECT_NE(d.result(), QDialog::Accepted);
  choose(d, "Web=https://ab.cd\nbad");
  EXPECT_THAT(shown.value(1).toStdString(), ::testing::HasSubstr("<b>bad</b>"));
  // The refused text stays in the field so that it can be corrected.
  EXPECT_EQ(typed->toPlainText(), "Web=https://ab.cd\nbad");
  // Only the text is replaced. The two topics checked by choose() are still checked and appear in
  // the links below.
  typed->setPlainText("Web=https://ab.cd");
  ok->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Links(),
            (QStringList{"alfa (Start)=TOPIC_UID_Alfa0001", "zeta=TOPIC_UID_Zeta0001", "Web=https://ab.cd"}));

  // The editor appends them after the selected link, in that order.
  FDialogs.Answer = [&](QDialog& dialog) {
    auto* add = qobject_cast<TZvDialogAddLinkList*>(&dialog);
    if (!add) return false;
    // This run is expected to go through at once, so any message is a failure.
    add->SetMessageShower([](int, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    choose(*add, "Web=https://ab.cd");
    return add->result() == QDialog::Accepted;
  };
  // The click returns only after the lambda has played the dialog, so the entries can be read
  // straight away.
  FPanel->ValueLists().ValueList(TZvValueList::Link).Add->click();
  const QList<TXMLTag*> links = Entries(TZvValueList::Link);
  // Ends the test when the count is wrong, before the entries are indexed.
  ASSERT_EQ(links.size(), 3);
  EXPECT_EQ(links[0]->ReadString("url"), "TOPIC_UID_Alfa0001");
  EXPECT_EQ(links[2]->ReadString("name"), "Web");
  // Topic(2) is Alfa0001 because of its index 2, not because of its place in the sorted dialog.
  // The table shows the page's file name where the XML keeps the topic's uid.
  EXPECT_EQ(Model(TZvValueList::Link).Cell(0, 1), FSite->TopicList()->Topic(2)->GetTopicHTMLFilename());
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(LinkLists, LinkDialogInTopicAndWebMode) {
  Open("multilinks", "<links><link><name>Gone</name><url>TOPIC_UID_Gone0001</url></link>"
                     "<link><name>Home</name><url>TOPIC_UID_Page0001</url></link></links>");
  // A link to a topic that is gone opens in web mode with the error mark; OK waits for an address.
  bool topicMode = true, errorShown = false, accepted = true;
  FDialogs.Edit = [&](TZvDialogEditLinkList& d) {
    QLineEdit* address = zvtest::Ctl<QLineEdit>(d, "edtLinkURL");
    QLabel* error = zvtest::Ctl<QLabel>(d, "imgError");
    QPushButton* ok = zvtest::Ctl<QPushButton>(d, "btnOK");
    topicMode = d.TopicMode();
    errorShown = !error->isHidden();
    EXPECT_EQ(address->text(), "TOPIC_UID_Gone0001");
    // The address of a missing topic is not accepted, so the dialog is still open for the second
    // try.
    ok->click();
    accepted = d.result() == QDialog::Accepted;
    address->setText("  https://ab.cd/x  ");
    // The mark goes as soon as the text changes, before OK is pressed; the surrounding spaces are
    // removed only by OK.
    EXPECT_TRUE(error->isHidden());
    EXPECT_FALSE(zvtest::Ctl<QToolButton>(d, "sbtPicLink")->isHidden());
    ok->click();
    EXPECT_EQ(address->text(), "https://ab.cd/x");
    return d.result() == QDialog::Accepted;
  };
  // EditEntry(-1) edits the entry that was last passed to FillValueList: the first link here, the
  // second one further down.
  FPanel->ValueLists().FillValueList(TZvValueList::Link, Entries(TZvValueList::Link).at(0));
  FPanel->Editor(TZvParaObject::MultiLinks)->EditEntry(-1);
  // The three flags start with the opposite values, so these checks also fail if the dialog was
  // never run.
  EXPECT_FALSE(topicMode);
  EXPECT_TRUE(errorShown);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(Entries(TZvValueList::Link).at(0)->ReadString("url"), "https://ab.cd/x");

  // A topic link edits its topic.
  FDialogs.Edit = [&](TZvDialogEditLinkList& d) {
    EXPECT_TRUE(d.TopicMode());
    EXPECT_TRUE(zvtest::Ctl<QLineEdit>(d, "edtLinkURL")->isHidden());
    EXPECT_EQ(d.SelectedTopic(), FTopic);
    zvtest::Ctl<QLineEdit>(d, "edtLinkName")->setText("Start");
    // Returning true is enough to accept; OK is not clicked, and the editor reads the new name
    // from the dialog's field afterwards.
    return true;
  };
  FPanel->ValueLists().FillValueList(TZvValueList::Link, Entries(TZvValueList::Link).at(1));
  FPanel->Editor(TZvParaObject::MultiLinks)->EditEntry(-1);
  EXPECT_EQ(Entries(TZvValueList::Link).at(1)->ReadString("name"), "Start");
  // Renaming a topic link keeps the uid as its address.
  EXPECT_EQ(Entries(TZvValueList::Link).at(1)->ReadString("url"), "TOPIC_UID_Page0001");
}

TEST_F(LinkLists, OnlyWebAddressesAreOpened) {
  TZvDialogEditLinkList d(nullptr, nullptr);
  QStringList opened;
  // Records the address instead of starting a browser.
  d.SetAddressOpener([&](const QString& a) {
    opened << a;
    return true;
  });
  QLineEdit* address = zvtest::Ctl<QLineEdit>(d, "edtLinkURL");
  QToolButton* open = zvtest::Ctl<QToolButton>(d, "sbtPicLink");
  // An address can be valid and still not be opened: anchors and relative paths pass without the
  // error mark, but only http and https enable the button. "#top" is valid in this dialog, while
  // CheckLinkListLines refuses it.
  const struct {
    const char* address;
    bool valid, opens;
  } cases[] = {{"https://ab.cd", true, true}, {"http://ab.cd/p", true, true}, {"#top", true, false},
               {"../doc.html", true, false},  {"./a.html", true, false},      {"example.com", false, false},
               {"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    address->setText(c.address);
    EXPECT_EQ(zvtest::Ctl<QLabel>(d, "imgError")->isHidden(), c.valid);
    EXPECT_EQ(open->isEnabled(), c.opens);
    opened.clear();
    // Qt ignores click() on a disabled button, so nothing is recorded for the addresses that do
    // not open.
    open->click();
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
  }
}

// ---- form fields ----

using FormFieldList = ListObjectTest;

TEST_F(FormFieldList, TypeTextsAndIcons) {
  // For text fields the password flag wins over the height, and without it height 5 gives a long
  // message and height 1 a short text. A hidden field gets "(Hidden)" added, except for a label.
  // An unknown type gives an empty text with icon 0, the same icon as a short text.
  const struct {
    const char* field;
    const char* text;
    int icon;
  } cases[] = {
      {"<validator><type>text</type></validator><height>5</height>", "Long message", 1},
      {"<validator><type>text</type></validator><height>5</height><password>1</password>", "Password", 12},
      {"<height>1</height>", "Short text", 0},
      {"<validator><type>numeric</type></validator><hidden>1</hidden>", "Numeric (Hidden)", 6},
      {"<validator><type>daterangefr</type></validator>", "Date range", 16},
      {"<type>choicelist</type><radiolist>1</radiolist>", "Single selection list", 2},
      {"<type>file</type><hidden>1</hidden>", "Attached files (Hidden)", 13},
      {"<type>label</type><hidden>1</hidden>", "Label", 10},
      {"<type>mystery</type>", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TXMLTag field;
    field.ParseXML(QStringLiteral("<formfield>%1</formfield>").arg(c.field));
    // Starts at -1 so that a call which leaves the icon unset is not mistaken for icon 0.
    int icon = -1;
    EXPECT_EQ(FormFieldTypeText(&field, &icon), c.text);
    EXPECT_EQ(icon, c.icon);
  }
}

TEST_F(FormFieldList, RecipientAddresses) {
  const struct {
    const char* address;
    bool ok;
  } cases[] = {{"John.Doe@Example.com", true}, {"a+b@x.io", true},   {"me@mail.example.org", true},
               {"x@y", false},                 {"a b@x.io", false},  {"@x.io", false},
               {"a@x.c", false},               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFormRecipientEmail(c.address), c.ok) << c.address;
}

} // namespace

} // namespace test_TimelineLinksForms
