// The add-paragraph wizard driven through its widgets, offscreen and without its browser: the
// checks of OK with their exact messages while the wizard runs modally, the results it leaves
// for the paragraph editor, the first values of the object pages, the position choice, the
// background boxes, the product copy, the package choice and the typed AI answer.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <functional>
#include <string>

#include "fzvDialogAddParagraph.h"
#include "fzvDialogParagProps.h"
#include "sDVColorBox.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "content/zvKeyInput.h"
#include "zvFrameControls.h"
#include "zvModalDriver.h"
#include "zvTopicTestSupport.h"

namespace test_AddParagraphWizard {

namespace {

using TSetUp = std::function<void(TZvDialogAddParagraph&)>;

// Each test gets a freshly opened site with one page and one catalogue, makes wizards on it
// through Wizard() and, where OK matters, presses it through RunOk(). Settings are not reset here,
// so a test that reads AddParagPos deletes or writes the key itself before it builds the wizard.
class AddParagraphWizard : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    // The catalogue's data is picked for ProductCopy: stored order (Zebra, Apple) differs from
    // title order, pr2 is disabled and must not be listed, pr1 has both a price and a struck
    // price, and its title and text carry markup. Changing a title, uid or price here changes the
    // strings expected there.
    FSite = OpenSiteWithTopics(
        R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name><title>Home</title></general>)"
        R"(<data><items><item uid="it1"><brickvals><brickval uid="b1"><title>Hello</title></brickval></brickvals></item></items></data></topic>)"
        R"(<topic type="catalogue" uid="Cata0001"><general><index>1</index><name>shop</name><title>Shop</title><useprice>1</useprice></general>)"
        R"(<data><items>)"
        R"(<item uid="pr1"><shopinfo><price>12.5</price><strikedprice>15</strikedprice></shopinfo><brickvals><brickval uid="c1"><title>Zebra &lt;b&gt;lamp&lt;/b&gt;</title>)"
        R"(<text>Bright&lt;br&gt;and warm&lt;/p&gt;</text><picture><piclist><pic><muid>M1</muid></pic></piclist><badge_muid>B1</badge_muid></picture></brickval></brickvals></item>)"
        R"(<item uid="pr2" enabled="no"><brickvals><brickval uid="c2"><title>Hidden</title></brickval></brickvals></item>)"
        R"(<item uid="pr3"><brickvals><brickval uid="c3"><title>Apple</title></brickval></brickvals></item>)"
        R"(</items></data></topic>)");
    // The application services get a bare pointer, while the fixture keeps the ownership. TearDown
    // therefore has to withdraw it before the site is destroyed.
    AppServices().SetCurrentSite(FSite.get());
    FSite->SetFMLVars("en", false);
    FPage = TopicByUid(*FSite, "Page0001");
    FCatalogue = TopicByUid(*FSite, "Cata0001");
    // The editor's dialog hooks are global. Emptying them here and again in TearDown keeps one
    // test's hook out of the next, which matters because TypedAIAnswer installs a lambda that
    // refers to its own local variables.
    EditorDialogs() = {};
  }
  // The order counts: first the hooks, then the current site pointer, then the site itself, and
  // the base class last. Destroying the site earlier would leave the services pointing at a dead
  // object.
  void TearDown() override {
    EditorDialogs() = {};
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  // A null topic stands for the page, so most tests just call Wizard(). The wizard is built but
  // not shown; option pages and boxes can be examined in that state, and RunOk() shows it when OK
  // has to be pressed.
  std::unique_ptr<TZvDialogAddParagraph> Wizard(TZvTopic* topic = nullptr, int addWhat = 0) {
    return std::make_unique<TZvDialogAddParagraph>(nullptr, topic ? topic : FPage, addWhat, false);
  }

  struct TOutcome {
    bool Accepted = false;
    // Just the messages added during this run, in the order they were given.
    QStringList Messages;
  };
  // Shows the wizard modally; a timer prepares it and clicks OK. A wizard still open after OK
  // is cancelled.
  static TOutcome RunOk(TZvDialogAddParagraph& d, const TSetUp& prepare = {}) {
    // The headless services keep collecting messages over several runs, as in the loop of
    // OkChecksGiveTheirExactMessages. Remembering the count lets the result leave out those of
    // earlier cases.
    const qsizetype before = HeadlessAppServices().Messages().size();
    bool stayedOpen = false;
    // The timer has to be queued before exec(), which does not return until the dialog closes.
    // With 0 ms it fires as soon as the dialog's own event loop runs, so the preparation acts on a
    // shown wizard. The locals captured by reference live on because this function is still
    // waiting in exec().
    QTimer::singleShot(0, &d, [&] {
      if (prepare) prepare(d);
      zvtest::Ctl<QPushButton>(d, "btnOK")->click();
      // Looking again one event later gives the click's handler time to finish. A wizard closed by
      // OK is no longer visible and is left alone; one that refused OK is still visible and must
      // be closed here, or exec() would never return and the test would hang.
      QTimer::singleShot(0, &d, [&] {
        if (d.isVisible()) {
          stayedOpen = true;
          d.reject();
        }
      });
    });
    const int result = d.exec();
    return {result == QDialog::Accepted && !stayedOpen, HeadlessAppServices().Messages().mid(before)};
  }
  // Calls the wizard's slot for a chosen picture directly, which takes the place of the click in
  // its browser. The radio button alone is not enough: the case "no object chosen" ticks it and is
  // still refused.
  static void Choose(TZvDialogAddParagraph& d, const QString& picture) {
    zvtest::Ctl<QRadioButton>(d, "rbtObject")->setChecked(true);
    d.WireFrameChosen(picture);
  }

  std::unique_ptr<TZvSite> FSite;
  // Both topics belong to FSite and are looked up by uid in SetUp; they must not be used after the
  // site is released.
  TZvTopic* FPage = nullptr;
  TZvTopic* FCatalogue = nullptr;
};

// The control of row n (0 to 2) of an option page's three rows, named with the row's number.
template <class T>
T* Row(const QObject& wizard, const char* name, int n) {
  // Rows count from 0 but the control names from 1: Row(d, "chkPercent", 2) looks for
  // "chkPercent3". The digit is a single character, so this works for n up to 8. The temporary
  // string lives until the lookup has returned, so its c_str() stays valid for the call.
  return zvtest::Ctl<T>(wizard, (std::string(name) + char('1' + n)).c_str());
}

// Compared word for word with what the wizard reports, so the text here and the wizard's own
// message can only be changed together.
const QString kNoContent =
    "In order to new paragraph please enter a title or text or use a link or a default object.";

} // namespace

// Every case gets a new wizard, is prepared inside the modal loop and then confirmed. Three things
// are compared: whether the wizard closed as accepted, the complete list of messages, and whether
// the position setting was written.
TEST_F(AddParagraphWizard, OkChecksGiveTheirExactMessages) {
  const struct {
    const char* name;
    TSetUp prepare;
    bool accepted;
    // Empty means that no message may appear. That is not the same as success: the case "picture
    // of no kind" is refused without a word.
    QString message;
  } cases[] = {
      {"empty text", [](auto&) {}, false, kNoContent},
      {"link alone", [](auto& d) { zvtest::Ctl<QCheckBox>(d, "chkUseLink")->setChecked(true); }, true, {}},
      {"no object chosen", [](auto& d) { zvtest::Ctl<QRadioButton>(d, "rbtObject")->setChecked(true); }, false,
       kNoContent},
      {"lottie over http",
       [](auto& d) {
         // Otherwise the address is like an accepted one, so the refusal comes from the http
         // scheme alone.
         Choose(d, "parag-Lottie.png");
         zvtest::Ctl<QLineEdit>(d, "edtLottieJsonURL")->setText("http://example.com/a.json");
       },
       false, kNoContent},
      {"lottie in capitals",
       [](auto& d) {
         // The ending is compared with its case: ".JSON" is refused although
         // ObjectResultsForTheEditor has ".json" accepted.
         Choose(d, "parag-Lottie.png");
         zvtest::Ctl<QLineEdit>(d, "edtLottieJsonURL")->setText("https://example.com/a.JSON");
       },
       false, kNoContent},
      {"dotlottie",
       [](auto& d) {
         Choose(d, "parag-Lottie.png");
         zvtest::Ctl<QLineEdit>(d, "edtLottieJsonURL")->setText("https://example.com/a.lottie");
       },
       true,
       {}},
      {"bad latitude and longitude",
       [](auto& d) {
         // Both numbers are out of range (91 is above 90, 500 above 180), yet one message is
         // expected. Latitude is checked first and its failure ends the checks.
         Choose(d, "parag-Google Map.png");
         zvtest::Ctl<QLineEdit>(d, "edtMapLatitude")->setText("91");
         zvtest::Ctl<QLineEdit>(d, "edtMapLongitude")->setText("500");
       },
       false, "<b>Latitude is not valid</b><br>The number must be between -90 and 90."},
      {"bad longitude",
       [](auto& d) {
         // The latitude of -90 lies exactly on the limit and must pass, otherwise the longitude
         // would never be reached. 180.5 exceeds the limit by a fraction, so a check on whole
         // numbers would miss it.
         Choose(d, "parag-Google Map.png");
         zvtest::Ctl<QLineEdit>(d, "edtMapLatitude")->setText("-90");
         zvtest::Ctl<QLineEdit>(d, "edtMapLongitude")->setText("180.5");
       },
       false, "<b>Longitude is not valid</b><br>The number must be between -180 and 180."},
      {"empty slider",
       [](auto& d) {
         // Choosing the slider fills the list with two sample pictures, so the list has to be
         // cleared after the choice, not before it.
         Choose(d, "parag-Slider.png");
         zvtest::Ctl<QListWidget>(d, "lbxNewPics")->clear();
       },
       false, kNoContent},
      {"no plan ticked",
       [](auto& d) {
         // The three plans start ticked, which is why the refusal needs them all cleared. The next
         // case leaves just the second one ticked and is accepted: one plan is enough, and it need
         // not be the first.
         Choose(d, "parag-Plan&Price.png");
         for (const char* name : {"chkPlanPrice1", "chkPlanPrice2", "chkPlanPrice3"})
           zvtest::Ctl<QCheckBox>(d, name)->setChecked(false);
       },
       false, kNoContent},
      {"one plan ticked",
       [](auto& d) {
         Choose(d, "parag-Plan&Price.png");
         zvtest::Ctl<QCheckBox>(d, "chkPlanPrice1")->setChecked(false);
         zvtest::Ctl<QCheckBox>(d, "chkPlanPrice3")->setChecked(false);
       },
       true,
       {}},
      {"form without field",
       [](auto& d) {
         // These four are the fields that start ticked; the date and URL fields start unticked.
         // Clearing the four therefore leaves a form with no field at all.
         Choose(d, "parag-Form.png");
         for (QCheckBox* c :
              {zvtest::Ctl<QCheckBox>(d, "chkFormFirstname"), zvtest::Ctl<QCheckBox>(d, "chkFormLastname"),
               zvtest::Ctl<QCheckBox>(d, "chkFormEmail"), zvtest::Ctl<QCheckBox>(d, "chkFormMsg")})
           c->setChecked(false);
       },
       false, kNoContent},
      {"sitemap without topics",
       [](auto& d) {
         // Both boxes start ticked, and with neither there is no topic the sitemap could list.
         Choose(d, "parag-Sitemap.png");
         zvtest::Ctl<QCheckBox>(d, "chkTopicsMenu")->setChecked(false);
         zvtest::Ctl<QCheckBox>(d, "chkTopicsHidden")->setChecked(false);
       },
       false, kNoContent},
      {"picture of no kind", [](auto& d) { Choose(d, "parag-Something.png"); }, false, {}},
      {"package not chosen", [](auto& d) { zvtest::Ctl<QRadioButton>(d, "rbtImport")->setChecked(true); }, false,
       "Please select a .zvp file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting outlives the wizard. Without this, the value stored by an accepted case such as
    // "link alone" would still be there when the next refused case checks that nothing was
    // written.
    SettingsIni().DeleteKey("General", "AddParagPos");
    auto d = Wizard();
    const TOutcome out = RunOk(*d, c.prepare);
    EXPECT_EQ(out.Accepted, c.accepted);
    // The whole list is compared, so an additional message fails the case just as a missing or
    // different one does.
    EXPECT_EQ(out.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    // A refused OK writes no setting.
    EXPECT_EQ(SettingsIni().ValueExists("General", "AddParagPos"), c.accepted);
  }
}

// The results are read after exec() has returned, from a wizard that still exists, which is how
// the values can be fetched once the dialog is closed.
TEST_F(AddParagraphWizard, ObjectResultsForTheEditor) {
  {
    // The Lottie address is trimmed; the object title is the picture's display name.
    auto d = Wizard();
    // The two trailing blanks also show that the address is trimmed before its ending is checked;
    // untrimmed, it would not end in ".json" and OK would be refused.
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  Choose(d, "parag-Lottie.png");
                  zvtest::Ctl<QLineEdit>(d, "edtLottieJsonURL")->setText("https://example.com/a.json  ");
                }).Accepted);
    EXPECT_EQ(d->NewParagraphSpec().Address, "https://example.com/a.json");
    EXPECT_EQ(d->ParagTitle(), "Lottie");
    // An object brings no paragraph text of its own; the title comes from the option page.
    EXPECT_TRUE(d->ParagText().isEmpty());
  }
  {
    // A pasted pair keeps its half in each box; the map results join them.
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  Choose(d, "parag-Google Map.png");
                  zvtest::Ctl<QLineEdit>(d, "edtMapLatitude")->setText("48.8,2.29");
                  zvtest::Ctl<QLineEdit>(d, "edtMapLongitude")->setText("48.8,2.29");
                  zvtest::Ctl<QLineEdit>(d, "edtMapTitle")->setText("Office");
                  zvtest::Ctl<QPlainTextEdit>(d, "mmoAddress")->setPlainText("1 Main St");
                }).Accepted);
    // The boxes shorten the pasted text at once, to 48.8 and 2.29, so the range checks see two
    // plain numbers. Joined with a comma they give the pasted pair again.
    EXPECT_EQ(d->NewParagraphSpec().MapLatLong, "48.8,2.29");
    EXPECT_EQ(d->NewParagraphSpec().MapTitle, "Office");
    EXPECT_EQ(d->NewParagraphSpec().Address, "1 Main St");
  }
  {
    // A photo keeps only its picture in the list.
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  // The second entry is added after the choice so that the list really holds more
                  // than the photo; the result must drop it.
                  Choose(d, "parag-Photo.png");
                  zvtest::Ctl<QListWidget>(d, "lbxNewPics")->addItem("other.png");
                }).Accepted);
    EXPECT_EQ(d->NewPics(), QStringList{d->Picture()});
    EXPECT_EQ(d->NewParagraphSpec().Page, TZvNewParagraphPage::Object);
  }
  // The YouTube picture becomes Vimeo only for a Vimeo address not at the start.
  const struct {
    const char* address;
    // The object name the editor receives: the picture's file name as it was chosen, or the bare
    // word "Vimeo" once the address has changed the kind.
    const char* chosen;
  } videos[] = {
      {"https://vimeo.com/76979871", "Vimeo"},
      {"vimeo.com/76979871", "parag-YouTube.png"},
      {"https://www.youtube.com/watch?v=x", "parag-YouTube.png"},
  };
  // OK is accepted for the three addresses; they differ only in the object name. In the second one
  // "vimeo.com" stands at position 0, which does not count as a match, so the YouTube name stays.
  for (const auto& v : videos) {
    SCOPED_TRACE(v.address);
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [&](auto& d) {
                  Choose(d, "parag-YouTube.png");
                  zvtest::Ctl<QLineEdit>(d, "edtObjYT")->setText(v.address);
                }).Accepted);
    EXPECT_EQ(d->NewParagraphSpec().ObjectName, v.chosen);
  }
  {
    // More columns than the table dialog edits are cut down, with a message.
    auto d = Wizard();
    const TOutcome out = RunOk(*d, [](auto& d) {
      // The box itself takes 60, so the limit is applied by OK and not by the control. Choosing
      // the table comes first.
      Choose(d, "parag-Table.png");
      zvtest::Ctl<QSpinBox>(d, "edtTableCols")->setValue(60);
    });
    // Too many columns are corrected, not refused: the message appears, the wizard still closes,
    // and the lowered number is written back into the box.
    EXPECT_TRUE(out.Accepted);
    EXPECT_EQ(out.Messages, QStringList{"A table has at most 20 columns."});
    EXPECT_EQ(zvtest::Ctl<QSpinBox>(*d, "edtTableCols")->value(), 20);
  }
}

TEST_F(AddParagraphWizard, TextResults) {
  auto d = Wizard();
  ASSERT_TRUE(RunOk(*d, [](auto& d) {
                zvtest::Ctl<QLineEdit>(d, "edtParagTitle")->setText("My <i>title</i>");
                zvtest::Ctl<QPlainTextEdit>(d, "mmoParagText")->setPlainText("Line 1\nLine <b>2</b>");
                zvtest::Ctl<QCheckBox>(d, "chkUseLink")->setChecked(true);
                // The second style gives the class "btn btn-primary". LinkAloneAndBookmark leaves
                // the list as it starts and gets plain "btn".
                zvtest::Ctl<QComboBox>(d, "cbxLinkStyle")->setCurrentIndex(1);
                zvtest::Ctl<QRadioButton>(d, "rbtParagPos1")->setChecked(true);
              }).Accepted);
  EXPECT_EQ(d->ParagTitle(), "My title");
  EXPECT_TRUE(d->ParagText().startsWith("<p>Line 1<br>Line 2<br><br><a class=\"btn btn-primary\" href=\""))
      << d->ParagText().toStdString();
  EXPECT_TRUE(d->ParagText().contains("/?topic-p"));
  EXPECT_TRUE(d->ParagText().endsWith("\" target=\"_blank\">More...</a></p>")) << d->ParagText().toStdString();
  // The default of -1 is no position, so a key that was not written cannot pass for the expected
  // 1.
  EXPECT_EQ(SettingsIni().ReadInteger("General", "AddParagPos", -1), 1);
}

TEST_F(AddParagraphWizard, LinkAloneAndBookmark) {
  auto d = Wizard();
  ASSERT_TRUE(RunOk(*d, [](auto& d) { zvtest::Ctl<QCheckBox>(d, "chkUseLink")->setChecked(true); }).Accepted);
  EXPECT_TRUE(d->ParagText().startsWith("<p><a class=\"btn\" href=\"")) << d->ParagText().toStdString();
  EXPECT_TRUE(d->ParagText().endsWith("</a></p>"));
  // With no text before it, the link must not be preceded by the two line breaks that separate it
  // from a text.
  EXPECT_FALSE(d->ParagText().contains("<br>"));

  // The bookmark button asks the properties dialog on its bookmark page and keeps the name.
  auto w = Wizard();
  EXPECT_TRUE(w->ParagBookmark().isEmpty());
  // The step has to be registered before the button is clicked, because the click opens a modal
  // dialog and returns only when that is closed. A failed ASSERT leaves just this step, not the
  // test, so the driver's own state is checked afterwards.
  zvtest::ModalDriver driver({[](QWidget* dialog) {
    auto* props = qobject_cast<TZvDialogParagProps*>(dialog);
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*props, "PageControl2")->currentWidget(),
              zvtest::Ctl<QWidget>(*props, "tabBookmark"));
    zvtest::Ctl<QLineEdit>(*props, "edtBookmark")->setText("contact");
    // Closes the properties dialog and so lets the click on the bookmark button return.
    zvtest::Ctl<QPushButton>(*props, "btnOK")->click();
  }});
  zvtest::Ctl<QToolButton>(*w, "sbtParagBookmark")->click();
  // Without these two checks a dialog that never opened, or one that had to be ended by the time
  // limit, would show up only as a missing bookmark.
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_EQ(w->ParagBookmark(), "contact");
  // The button carries the bookmark too, in its HelpKeyword property, and both places must agree.
  EXPECT_EQ(zvtest::Ctl<QToolButton>(*w, "sbtParagBookmark")->property("HelpKeyword").toString(), "contact");
}

TEST_F(AddParagraphWizard, ExistingPackageClosesWithoutWritingThePosition) {
  const QString folder = PathOf("pack");
  QDir().mkpath(folder);
  {
    // The inner block closes the file, and so writes its content out, before the folder is packed.
    QFile f(folder + "/brickval.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<brickval/>");
  }
  const QString zvp = PathOf("para.zvp");
  // An empty result means success. The version given here is the one the information label must
  // show once the package has been chosen.
  ASSERT_TRUE(ZipFolder(zvp, folder, "*.*", "14.3.0.1").isEmpty());
  auto d = Wizard();
  d->SetImportParaFile(zvp);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtImportParaFile")->text(), zvp);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*d, "lblImportParaInfo")
                  ->text()
                  .startsWith("File : Created or modified with Zarvo 14.3.0.1\nSize : "))
      << zvtest::Ctl<QLabel>(*d, "lblImportParaInfo")->text().toStdString();
  // The key must be absent beforehand for its absence afterwards to mean anything. A position
  // button is also chosen explicitly, so there would be a value to store.
  SettingsIni().DeleteKey("General", "AddParagPos");
  const TOutcome out = RunOk(*d, [](auto& d) {
    zvtest::Ctl<QRadioButton>(d, "rbtImport")->setChecked(true);
    zvtest::Ctl<QRadioButton>(d, "rbtParagPos0")->setChecked(true);
  });
  EXPECT_TRUE(out.Accepted);
  EXPECT_TRUE(out.Messages.isEmpty());
  // This is the exception to the rule seen in the other tests, where an accepted OK stores the
  // position.
  EXPECT_FALSE(SettingsIni().ValueExists("General", "AddParagPos"));
  EXPECT_EQ(d->NewParagraphSpec().ImportFile, zvp);
}

TEST_F(AddParagraphWizard, ObjectPagesStartWithTheirValues) {
  auto d = Wizard();
  // Each choice shows its own option page and resets the object title.
  const struct {
    const char* picture;
    // The object name of the option page expected in the stack. Pages can be shared: Slider and
    // Card both use tabPhotos and differ in their pictures and in the scroll box.
    const char* page;
    // The display name is not always the file name without its prefix: "HTML5_Audio" becomes
    // "Audio" and "Plan&Price" becomes "Plan & Price".
    const char* title;
  } pages[] = {
      {"parag-Photo.png", "tabPhoto", "Photo"},         {"parag-Slider.png", "tabPhotos", "Slider"},
      {"parag-Google Map.png", "tabMap", "Google Map"}, {"parag-Form.png", "tabForm", "Form"},
      {"parag-HTML5_Audio.png", "tabAudio", "Audio"},   {"parag-HTML5_Video.png", "tabVideo", "Video"},
      {"parag-Table.png", "tabTable", "Table"},         {"parag-Sitemap.png", "tabSitemap", "Sitemap"},
      {"parag-Chart.png", "tabChart", "Chart"},         {"parag-Poll.png", "tabPoll", "Poll"},
      {"parag-Time counter.png", "tabTimeCounter", "Time counter"},
      {"parag-YouTube.png", "tabYouTube", "YouTube"},   {"parag-Percentage.png", "tabPercentbar", "Percentage"},
      {"parag-Key figure.png", "tabKeyFigure", "Key figure"},
      {"parag-Note.png", "tabPostIt", "Note"},          {"parag-Plan&Price.png", "tabPlanPrice", "Plan & Price"},
      {"parag-Timeline.png", "tabTimeline", "Timeline"}, {"parag-Rating.png", "tabRating", "Rating"},
      {"parag-Lottie.png", "tabLottie", "Lottie"},      {"parag-Card.png", "tabPhotos", "Card"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.picture);
    // A typed title is put in before each choice; if the choice did not replace it, the comparison
    // with the display name would fail.
    zvtest::Ctl<QLineEdit>(*d, "edtObjTitle")->setText("typed");
    d->WireFrameChosen(p.picture);
    // The wizard is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the control itself was hidden, which is what the wizard decides.
    ASSERT_FALSE(zvtest::Ctl<QStackedWidget>(*d, "pgcObjOptions")->isHidden());
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcObjOptions")->currentWidget()->objectName(), p.page);
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtObjTitle")->text(), p.title);
  }
  d->WireFrameChosen("parag-Something.png");
  EXPECT_TRUE(zvtest::Ctl<QStackedWidget>(*d, "pgcObjOptions")->isHidden());

  EXPECT_EQ(d->Picture(), ImagesDir() + "picture1.png");
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkPhotoHoverTxt")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkVCardScrollUsed")->isChecked());
  const std::pair<QCheckBox*, bool> form[] = {
      {zvtest::Ctl<QCheckBox>(*d, "chkFormFirstname"), true}, {zvtest::Ctl<QCheckBox>(*d, "chkFormLastname"), true},
      {zvtest::Ctl<QCheckBox>(*d, "chkFormEmail"), true},     {zvtest::Ctl<QCheckBox>(*d, "chkFormDate"), false},
      {zvtest::Ctl<QCheckBox>(*d, "chkFormURL"), false},      {zvtest::Ctl<QCheckBox>(*d, "chkFormMsg"), true}};
  for (const auto& [box, on] : form) EXPECT_EQ(box->isChecked(), on) << box->objectName().toStdString();
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtObjMP3")->text().isEmpty() &&
              zvtest::Ctl<QLineEdit>(*d, "edtObjOgg")->text().isEmpty());
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtObjMP4")->text().isEmpty() &&
              zvtest::Ctl<QLineEdit>(*d, "edtObjOgv")->text().isEmpty() &&
              zvtest::Ctl<QLineEdit>(*d, "edtObjWebM")->text().isEmpty());
  EXPECT_EQ(zvtest::Ctl<QSpinBox>(*d, "edtTableCols")->value(), 4);
  EXPECT_EQ(zvtest::Ctl<QSpinBox>(*d, "edtTableRows")->value(), 4);
  EXPECT_EQ(zvtest::Ctl<QSpinBox>(*d, "edtTableRows")->maximum(), 1000);
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtTableCaption")->text().isEmpty());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkTopicsMenu")->isChecked() &&
              zvtest::Ctl<QCheckBox>(*d, "chkTopicsHidden")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtChartName1")->text(), "Name 1");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtChartName2")->text(), "Name 2");
  EXPECT_EQ(zvtest::Ctl<TDVColorBox>(*d, "clrChart1")->Selected(), HexToColor("#DCDCDC"));
  EXPECT_EQ(zvtest::Ctl<TDVColorBox>(*d, "clrChart2")->Selected(), HexToColor("#97BBCD"));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtObjPollTitle")->text(), "Frequency of your visit?");
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(*d, "mmoObjPollChoices")->toPlainText(), "Daily\nWeekly\nMonthly\nYearly");
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtObjEventLabel")->text().isEmpty());
  const QDateTime event(zvtest::Ctl<QDateEdit>(*d, "dtpObjEventDate")->date(),
                        zvtest::Ctl<QTimeEdit>(*d, "dtpObjEventTime")->time());
  // The first event lies two hours ahead, 7200 seconds, give or take 120 for the running time and
  // for seconds the boxes do not keep. Date and time are joined first because the event may fall
  // on the next day: at 23:00 it is 01:00 tomorrow.
  EXPECT_NEAR(QDateTime::currentDateTime().secsTo(event), 120 * 60, 120);
  const char* percentNames[] = {"Quality", "Price", "Style"};
  const int percentValues[] = {100, 60, 40};
  const char* keyNames[] = {"Projects", "Employees", "Skills"};
  const char* keyValues[] = {"15", "124", "49"};
  // The three option pages have rows of the same shape, so one loop checks them all; n is both the
  // index into the arrays and the row number for Row().
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(Row<QCheckBox>(*d, "chkPercent", n)->isChecked() &&
                Row<QCheckBox>(*d, "chkKeyFigure", n)->isChecked() &&
                Row<QCheckBox>(*d, "chkPlanPrice", n)->isChecked());
    EXPECT_EQ(Row<QLineEdit>(*d, "edtPercentName", n)->text(), percentNames[n]);
    EXPECT_EQ(Row<QSpinBox>(*d, "edtPercentVal", n)->value(), percentValues[n]);
    EXPECT_EQ(Row<QLineEdit>(*d, "edtKeyFigureName", n)->text(), keyNames[n]);
    EXPECT_EQ(Row<QLineEdit>(*d, "edtKeyFigureVal", n)->text(), keyValues[n]);
    EXPECT_FALSE(Row<QLineEdit>(*d, "edtPlanPriceName", n)->text().isEmpty());
    // A carriage return left at the end of a name would be hard to notice in the box but would go
    // into the paragraph.
    EXPECT_FALSE(Row<QLineEdit>(*d, "edtPlanPriceName", n)->text().contains('\r'));
  }
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxKeyfigureDesign")->currentText(), "Icon");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtNoteTitle")->text(), "Zarvo V14");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtNoteAuthor")->text(), "Dovran Software");
  EXPECT_FALSE(zvtest::Ctl<QPlainTextEdit>(*d, "mmoNoteMsg")->toPlainText().isEmpty());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkObjTimelineDateFirst")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxObjTimelineSort")->currentText(), "Descending");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxObjTimelinePanels")->currentText(), "3");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkObjTimeLineMilestone")->isChecked() &&
              zvtest::Ctl<QCheckBox>(*d, "chkObjTimeLineBubble")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*d, "mmoRatingText")->toPlainText().isEmpty() &&
              zvtest::Ctl<QLineEdit>(*d, "edtRatingName")->text().isEmpty());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxRating")->currentData().toString(), "5=5");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtLottieJsonURL")->text(), DefaultLottieURL());
  // Map: the sample place of the interface language, its title from the address.
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*d, "edtMapLatitude")->text().isEmpty());
  // The sample place depends on the interface language, so the boxes are only checked for holding
  // something.
  EXPECT_FALSE(zvtest::Ctl<QPlainTextEdit>(*d, "mmoAddress")->toPlainText().isEmpty());

  // Cards get the four sample cards and the scroll box; a slider the two sample pictures.
  d->WireFrameChosen("parag-Card.png");
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*d, "lbxNewPics")->count(), 4);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkVCardScrollUsed")->isHidden());
  d->WireFrameChosen("parag-Slider.png");
  // The four cards of the previous choice must be gone: a choice replaces the content of the list
  // and does not add to it.
  EXPECT_EQ(d->NewPics(), (QStringList{ImagesDir() + "picture1.png", ImagesDir() + "item1.png"}));
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkVCardScrollUsed")->isHidden());
}

// Follows the controls that enable, hide or untick one another. The steps build on each other on
// one wizard, so moving one changes the state the later ones start from.
TEST_F(AddParagraphWizard, TextPageControls) {
  auto d = Wizard();
  EXPECT_EQ(d->windowTitle(), "New Paragraph");
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcContent")->currentIndex(), 0);
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtText")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(*d, "rbtText")->text(), "Text / Background");
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtContentHeight")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxParagAlertColor")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxLinkStyle")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtOneParag")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxNbParag")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxNbParag")->currentText(), "2");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkUseParallax")->isHidden());
  // Fits a 1366 x 768 screen with its window frame.
  EXPECT_LE(d->sizeHint().width(), 1300);
  EXPECT_LE(d->sizeHint().height(), 700);

  // Alert unticks the other backgrounds, enables its colours and disables the heights.
  zvtest::Ctl<QCheckBox>(*d, "chkUseBkgImage")->click();
  zvtest::Ctl<QCheckBox>(*d, "chkUseBkgAlert")->click();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkUseBkgImage")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*d, "cbxParagAlertColor")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(*d, "rbtContentHeight")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(*d, "rbtFullHeight")->isEnabled());
  // Choosing a colour takes the alert away again, and with it the lock on the height buttons and
  // the enabled alert colours.
  zvtest::Ctl<QCheckBox>(*d, "chkUseBkgColor")->click();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkUseBkgAlert")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtFullHeight")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxParagAlertColor")->isEnabled());

  // Several paragraphs: the panel is enabled and its picture follows the number and margin.
  zvtest::Ctl<QRadioButton>(*d, "rbtMultipleParags")->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*d, "cbxNbParag")->isEnabled());
  // The list starts at "2"; index 1 brings up imgParag3. Ticking the box without margins then
  // exchanges it for imgParag3b, so just one of the two is shown.
  zvtest::Ctl<QComboBox>(*d, "cbxNbParag")->setCurrentIndex(1);
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*d, "imgParag3")->isHidden());
  zvtest::Ctl<QCheckBox>(*d, "chkNoParagMargin")->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*d, "imgParag3")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*d, "imgParag3b")->isHidden());

  // The page buttons show their page; the delete button empties the text.
  zvtest::Ctl<QRadioButton>(*d, "rbtProduct")->setChecked(true);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcContent")->currentIndex(), 2);
  zvtest::Ctl<QRadioButton>(*d, "rbtText")->setChecked(true);
  zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->setPlainText("x");
  zvtest::Ctl<QToolButton>(*d, "sbtDelBrick")->click();
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->toPlainText().isEmpty());

  // The AI button's icon cycles every 450 ms.
  EXPECT_EQ(zvtest::Ctl<QTimer>(*d, "Timer")->interval(), 450);
  EXPECT_TRUE(zvtest::Ctl<QTimer>(*d, "Timer")->isActive());
  QStringList icons;
  // The handler is called directly, which saves waiting 450 ms for each step. The first call gives
  // "auto-fix", and three calls show the three icons in order.
  for (int i = 0; i < 3; ++i) {
    d->TimerTimer();
    icons << zvtest::Ctl<QToolButton>(*d, "sbtAI")->property("zvIcon").toString();
  }
  EXPECT_EQ(icons, (QStringList{"auto-fix", "ai-agent-line", "ai-agent-fill"}));
}

TEST_F(AddParagraphWizard, PositionAndPanel) {
  const struct {
    // The stored value 7 belongs to no button and falls back to the last one, as 2 does.
    int stored;
    // In a catalogue the stored position is ignored: 0 and 1 both lead to the last button, and the
    // first one is disabled.
    bool catalogue;
    const char* chosen;
  } cases[] = {
      {0, false, "rbtParagPos0"}, {1, false, "rbtParagPos1"}, {2, false, "rbtParagPos2"}, {7, false, "rbtParagPos2"},
      {0, true, "rbtParagPos2"},  {1, true, "rbtParagPos2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Has to be written before the wizard is built, since the buttons are already set when
    // Wizard() returns.
    SettingsIni().WriteInteger("General", "AddParagPos", c.stored);
    auto d = Wizard(c.catalogue ? FCatalogue : FPage);
    for (QRadioButton* b :
         {zvtest::Ctl<QRadioButton>(*d, "rbtParagPos0"), zvtest::Ctl<QRadioButton>(*d, "rbtParagPos1"),
          zvtest::Ctl<QRadioButton>(*d, "rbtParagPos2")})
      EXPECT_EQ(b->isChecked(), b->objectName() == c.chosen) << b->objectName().toStdString();
    EXPECT_EQ(zvtest::Ctl<QRadioButton>(*d, "rbtParagPos0")->isEnabled(), !c.catalogue);
  }
  // The value 2 makes the wizard add a panel: the position caption changes, the controls for tabs
  // are hidden, and the result is marked as a panel. The wizard made with 0 afterwards is the
  // counterpart.
  auto panel = Wizard(FPage, 2);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*panel, "dvlParagPos")->text(), "Position of the new panel in your page");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*panel, "chkParagInsideTab")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*panel, "dvlTabs")->isHidden());
  EXPECT_TRUE(panel->NewParagraphSpec().Panel);
  auto page = Wizard(FPage, 0);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*page, "chkParagInsideTab")->isHidden());
}

TEST_F(AddParagraphWizard, ProductCopy) {
  // Media ids written after opening (the site's check drops ids its library does not hold).
  TXMLTag* first = FCatalogue->Item_GetFirstBrickVal(FCatalogue->Item_GetAllItems().first());
  // Written before the wizard exists; the ids are the ones expected from GetProductPicMUID() and
  // GetProductPicBadge() below.
  first->WriteString("picture.piclist.pic.muid", "M1");
  first->WriteString("picture.badge_muid", "B1");
  auto d = Wizard();
  ASSERT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtProduct")->isEnabled());
  ASSERT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxCatalogs")->count(), 1);
  // Enabled items only, sorted by title until the catalogue's order is asked for.
  QStringList shown;
  for (int i = 0; i < zvtest::Ctl<QListWidget>(*d, "lbxProducts")->count(); ++i)
    shown << zvtest::Ctl<QListWidget>(*d, "lbxProducts")->item(i)->text();
  // "Hidden" is missing because its item is disabled, and the bold tags have been removed from
  // "Zebra lamp".
  EXPECT_EQ(shown, (QStringList{"Apple", "Zebra lamp"}));
  zvtest::Ctl<QCheckBox>(*d, "chkProdSort")->setChecked(true);
  shown.clear();
  for (int i = 0; i < zvtest::Ctl<QListWidget>(*d, "lbxProducts")->count(); ++i)
    shown << zvtest::Ctl<QListWidget>(*d, "lbxProducts")->item(i)->text();
  EXPECT_EQ(shown, (QStringList{"Zebra lamp", "Apple"}));
  // Nothing of the product unless the product page is chosen.
  EXPECT_TRUE(d->GetProductPicMUID().isEmpty());
  zvtest::Ctl<QRadioButton>(*d, "rbtProduct")->setChecked(true);
  // Row 0 is "Zebra lamp" only because the catalogue's order was switched on above; sorted by
  // title it would be "Apple", which has neither picture nor price.
  zvtest::Ctl<QListWidget>(*d, "lbxProducts")->setCurrentRow(0);
  EXPECT_EQ(d->GetProductPicMUID(), "M1");
  EXPECT_EQ(d->GetProductPicBadge(), "B1");
  const QString price = d->GetProductPrice();
  EXPECT_TRUE(price.startsWith("<span class=\"zv-price\">")) << price.toStdString();
  // Two spans joined by a fixed blank, one for each of the item's two prices. The numbers are not
  // compared, just the markup around them.
  EXPECT_TRUE(price.contains("</span>&nbsp;<span class=\"zv-price\">"));
  EXPECT_TRUE(price.endsWith("</span><br>"));
  const TOutcome out = RunOk(*d);
  ASSERT_TRUE(out.Accepted);
  EXPECT_EQ(d->ParagTitle(), "Zebra lamp");
  EXPECT_TRUE(d->ParagText().startsWith("<p>" + price)) << d->ParagText().toStdString();
  EXPECT_TRUE(d->ParagText().contains("Bright<br>and warm"));
  // The link names the topic and the item by uid, "TOPIC_UID_" with Cata0001, then "#" and pr1,
  // and stands in a paragraph of its own after the text.
  EXPECT_TRUE(d->ParagText().endsWith("<p><a class=\"btn\" href=\"TOPIC_UID_Cata0001#pr1\">More...</a></p>"))
      << d->ParagText().toStdString();
  // Without prices in the catalogue: no price line.
  FCatalogue->SetUsePrice(false);
  // The same wizard now gives an empty price, so the catalogue's setting is read on each call and
  // not kept from the start.
  EXPECT_TRUE(d->GetProductPrice().isEmpty());

  // A site without catalogue cannot copy a product.
  FCatalogue->XMLData()->SetAttr("type", "page");
  // The first wizard set up its product button when it was built, so a new one is needed to see
  // the changed type. The temporary wizard lives until the end of this statement.
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(*Wizard(), "rbtProduct")->isEnabled());
}

// The answer's declared kind decides what happens, never its content: the same path is taken over
// as text but refused as a picture.
TEST_F(AddParagraphWizard, TypedAIAnswer) {
  TZvAIAnswer answer;
  QString asked;
  bool html = true;
  // The hook refers to the local variables, so assigning another value to answer changes what the
  // next click receives. The variable html starts as true so that the later check proves it was
  // really set.
  EditorDialogs().AIQuery = [&](QWidget*, const QString& text, bool markup) {
    asked = text;
    html = markup;
    return answer;
  };
  auto d = Wizard();
  const QString picture = d->Picture();
  const int pictures = zvtest::Ctl<QListWidget>(*d, "lbxNewPics")->count();
  // A text that names a file stays a text.
  answer = TZvAIAnswer::Text("/etc/passwd");
  zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->setPlainText("before");
  zvtest::Ctl<QToolButton>(*d, "sbtAI")->click();
  EXPECT_EQ(asked, "before");
  EXPECT_FALSE(html); // the wizard's text is plain
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->toPlainText(), "/etc/passwd");
  // A picture outside the temporary folder is refused.
  answer = TZvAIAnswer::Picture("/etc/passwd");
  zvtest::Ctl<QToolButton>(*d, "sbtAI")->click();
  // A refused picture must leave no trace: chosen picture, list, page and text stay as they were,
  // and the icon timer runs again.
  EXPECT_EQ(d->Picture(), picture);
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*d, "lbxNewPics")->count(), pictures);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcContent")->currentIndex(), 0);
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->toPlainText(), "/etc/passwd");
  EXPECT_TRUE(zvtest::Ctl<QTimer>(*d, "Timer")->isActive());
  // The AI's own picture goes to the top of the list and opens the picture options.
  QDir().mkpath(TempDir());
  const QString made = TempDir() + "ai-picture.png";
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  // A real image has to exist at this path, because canonicalFilePath() returns an empty string
  // for a missing file.
  ASSERT_TRUE(image.save(made));
  answer = TZvAIAnswer::Picture(made);
  zvtest::Ctl<QToolButton>(*d, "sbtAI")->click();
  // The wizard keeps the resolved path, which can differ from the plain one when the temporary
  // folder is reached through a link.
  EXPECT_EQ(d->Picture(), QFileInfo(made).canonicalFilePath());
  // value(0) gives an empty string for an empty list, so a missing entry fails the comparison and
  // does not stop the program.
  EXPECT_EQ(d->NewPics().value(0), QFileInfo(made).canonicalFilePath());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*d, "rbtObject")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcContent")->currentIndex(), 1);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*d, "pgcObjOptions")->currentWidget(), zvtest::Ctl<QWidget>(*d, "tabPhoto"));
  // No AI assistant: nothing changes.
  EditorDialogs() = {};
  zvtest::Ctl<QToolButton>(*d, "sbtAI")->click();
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(*d, "mmoParagText")->toPlainText(), "/etc/passwd");
}

TEST_F(AddParagraphWizard, MapBoxesKeepNumbers) {
  auto d = Wizard();
  // A pasted pair leaves its own half in each box; an emptied box shows 0.0.
  zvtest::Ctl<QLineEdit>(*d, "edtMapLatitude")->setText("48.8,2.29");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtMapLatitude")->text(), "48.8");
  zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->setText("48.8,2.29");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->text(), "2.29");
  zvtest::Ctl<QLineEdit>(*d, "edtMapLatitude")->clear();
  // Emptying the box puts a number back at once, so it never stays empty.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtMapLatitude")->text(), "0.0");
  // Typing: one ".", "-" only at the start, no letters.
  zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->setText("1");
  // Places the cursor behind the "1" without selecting it; typing over a selection would replace
  // the digit.
  zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->end(false);
  // Traced key by key: "." gives "1.", "5" gives "1.5", the second "." and the "x" are dropped,
  // and so is the "-" because the cursor is not at the start.
  zvtest::TypeText(zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude"), ".5.x-");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->text(), "1.5");
  // With the cursor at the start the same "-" is accepted and turns 1.5 into -1.5.
  zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->home(false);
  zvtest::TypeText(zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude"), "-");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtMapLongitude")->text(), "-1.5");
}

} // namespace test_AddParagraphWizard
