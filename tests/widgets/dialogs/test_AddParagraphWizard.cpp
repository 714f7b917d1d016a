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

class AddParagraphWizard : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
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
    AppServices().SetCurrentSite(FSite.get());
    FSite->SetFMLVars("en", false);
    FPage = TopicByUid(*FSite, "Page0001");
    FCatalogue = TopicByUid(*FSite, "Cata0001");
    EditorDialogs() = {};
  }
  void TearDown() override {
    EditorDialogs() = {};
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  std::unique_ptr<TZvDialogAddParagraph> Wizard(TZvTopic* topic = nullptr, int addWhat = 0) {
    return std::make_unique<TZvDialogAddParagraph>(nullptr, topic ? topic : FPage, addWhat, false);
  }

  struct TOutcome {
    bool Accepted = false;
    QStringList Messages;
  };
  // Shows the wizard modally; a timer prepares it and clicks OK. A wizard still open after OK
  // is cancelled.
  static TOutcome RunOk(TZvDialogAddParagraph& d, const TSetUp& prepare = {}) {
    const qsizetype before = HeadlessAppServices().Messages().size();
    bool stayedOpen = false;
    QTimer::singleShot(0, &d, [&] {
      if (prepare) prepare(d);
      d.btnOK->click();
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
  static void Choose(TZvDialogAddParagraph& d, const QString& picture) {
    d.rbtObject->setChecked(true);
    d.WireFrameChosen(picture);
  }

  std::unique_ptr<TZvSite> FSite;
  TZvTopic* FPage = nullptr;
  TZvTopic* FCatalogue = nullptr;
};

const QString kNoContent =
    "In order to new paragraph please enter a title or text or use a link or a default object.";

} // namespace

TEST_F(AddParagraphWizard, OkChecksGiveTheirExactMessages) {
  const struct {
    const char* name;
    TSetUp prepare;
    bool accepted;
    QString message;
  } cases[] = {
      {"empty text", [](auto&) {}, false, kNoContent},
      {"link alone", [](auto& d) { d.chkUseLink->setChecked(true); }, true, {}},
      {"no object chosen", [](auto& d) { d.rbtObject->setChecked(true); }, false, kNoContent},
      {"lottie over http",
       [](auto& d) {
         Choose(d, "parag-Lottie.png");
         d.edtLottieJsonURL->setText("http://example.com/a.json");
       },
       false, kNoContent},
      {"lottie in capitals",
       [](auto& d) {
         Choose(d, "parag-Lottie.png");
         d.edtLottieJsonURL->setText("https://example.com/a.JSON");
       },
       false, kNoContent},
      {"dotlottie",
       [](auto& d) {
         Choose(d, "parag-Lottie.png");
         d.edtLottieJsonURL->setText("https://example.com/a.lottie");
       },
       true, {}},
      {"bad latitude and longitude",
       [](auto& d) {
         Choose(d, "parag-Google Map.png");
         d.edtMapLatitude->setText("91");
         d.edtMapLongitude->setText("500");
       },
       false, "<b>Latitude is not valid</b><br>The number must be between -90 and 90."},
      {"bad longitude",
       [](auto& d) {
         Choose(d, "parag-Google Map.png");
         d.edtMapLatitude->setText("-90");
         d.edtMapLongitude->setText("180.5");
       },
       false, "<b>Longitude is not valid</b><br>The number must be between -180 and 180."},
      {"empty slider",
       [](auto& d) {
         Choose(d, "parag-Slider.png");
         d.lbxNewPics->clear();
       },
       false, kNoContent},
      {"no plan ticked",
       [](auto& d) {
         Choose(d, "parag-Plan&Price.png");
         for (QCheckBox* c : d.chkPlanPrice) c->setChecked(false);
       },
       false, kNoContent},
      {"one plan ticked",
       [](auto& d) {
         Choose(d, "parag-Plan&Price.png");
         d.chkPlanPrice[0]->setChecked(false);
         d.chkPlanPrice[2]->setChecked(false);
       },
       true, {}},
      {"form without field",
       [](auto& d) {
         Choose(d, "parag-Form.png");
         for (QCheckBox* c : {d.chkFormFirstname, d.chkFormLastname, d.chkFormEmail, d.chkFormMsg}) c->setChecked(false);
       },
       false, kNoContent},
      {"sitemap without topics",
       [](auto& d) {
         Choose(d, "parag-Sitemap.png");
         d.chkTopicsMenu->setChecked(false);
         d.chkTopicsHidden->setChecked(false);
       },
       false, kNoContent},
      {"picture of no kind", [](auto& d) { Choose(d, "parag-Something.png"); }, false, {}},
      {"package not chosen", [](auto& d) { d.rbtImport->setChecked(true); }, false, "Please select a .zvp file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsIni().DeleteKey("General", "AddParagPos");
    auto d = Wizard();
    const TOutcome out = RunOk(*d, c.prepare);
    EXPECT_EQ(out.Accepted, c.accepted);
    EXPECT_EQ(out.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    // A refused OK writes no setting.
    EXPECT_EQ(SettingsIni().ValueExists("General", "AddParagPos"), c.accepted);
  }
}

TEST_F(AddParagraphWizard, ObjectResultsForTheEditor) {
  {
    // The Lottie address is trimmed; the object title is the picture's display name.
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  Choose(d, "parag-Lottie.png");
                  d.edtLottieJsonURL->setText("https://example.com/a.json  ");
                }).Accepted);
    EXPECT_EQ(d->FAddress, "https://example.com/a.json");
    EXPECT_EQ(d->FParagTitle, "Lottie");
    EXPECT_TRUE(d->FParagText.isEmpty());
  }
  {
    // A pasted pair keeps its half in each box; the map results join them.
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  Choose(d, "parag-Google Map.png");
                  d.edtMapLatitude->setText("48.8,2.29");
                  d.edtMapLongitude->setText("48.8,2.29");
                  d.edtMapTitle->setText("Office");
                  d.mmoAddress->setPlainText("1 Main St");
                }).Accepted);
    EXPECT_EQ(d->FMapLatLong, "48.8,2.29");
    EXPECT_EQ(d->FMapTitle, "Office");
    EXPECT_EQ(d->FAddress, "1 Main St");
  }
  {
    // A photo keeps only its picture in the list.
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [](auto& d) {
                  Choose(d, "parag-Photo.png");
                  d.lbxNewPics->addItem("other.png");
                }).Accepted);
    EXPECT_EQ(d->NewPics(), QStringList{d->FPicture});
    EXPECT_EQ(d->NewParagraphSpec().Page, TZvNewParagraphPage::Object);
  }
  // The YouTube picture becomes Vimeo only for a Vimeo address not at the start.
  const struct {
    const char* address;
    const char* chosen;
  } videos[] = {
      {"https://vimeo.com/76979871", "Vimeo"},
      {"vimeo.com/76979871", "parag-YouTube.png"},
      {"https://www.youtube.com/watch?v=x", "parag-YouTube.png"},
  };
  for (const auto& v : videos) {
    SCOPED_TRACE(v.address);
    auto d = Wizard();
    ASSERT_TRUE(RunOk(*d, [&](auto& d) {
                  Choose(d, "parag-YouTube.png");
                  d.edtObjYT->setText(v.address);
                }).Accepted);
    EXPECT_EQ(d->FSelectedWireFrame, v.chosen);
  }
  {
    // More columns than the table dialog edits are cut down, with a message.
    auto d = Wizard();
    const TOutcome out = RunOk(*d, [](auto& d) {
      Choose(d, "parag-Table.png");
      d.edtTableCols->setValue(60);
    });
    EXPECT_TRUE(out.Accepted);
    EXPECT_EQ(out.Messages, QStringList{"A table has at most 20 columns."});
    EXPECT_EQ(d->edtTableCols->value(), 20);
  }
}

TEST_F(AddParagraphWizard, TextResults) {
  auto d = Wizard();
  ASSERT_TRUE(RunOk(*d, [](auto& d) {
                d.edtParagTitle->setText("My <i>title</i>");
                d.mmoParagText->setPlainText("Line 1\nLine <b>2</b>");
                d.chkUseLink->setChecked(true);
                d.cbxLinkStyle->setCurrentIndex(1);
                d.rbtParagPos1->setChecked(true);
              }).Accepted);
  EXPECT_EQ(d->FParagTitle, "My title");
  EXPECT_TRUE(d->FParagText.startsWith("<p>Line 1<br>Line 2<br><br><a class=\"btn btn-primary\" href=\""))
      << d->FParagText.toStdString();
  EXPECT_TRUE(d->FParagText.contains("/?topic-p"));
  EXPECT_TRUE(d->FParagText.endsWith("\" target=\"_blank\">More...</a></p>")) << d->FParagText.toStdString();
  EXPECT_EQ(SettingsIni().ReadInteger("General", "AddParagPos", -1), 1);
}

TEST_F(AddParagraphWizard, LinkAloneAndBookmark) {
  auto d = Wizard();
  ASSERT_TRUE(RunOk(*d, [](auto& d) { d.chkUseLink->setChecked(true); }).Accepted);
  EXPECT_TRUE(d->FParagText.startsWith("<p><a class=\"btn\" href=\"")) << d->FParagText.toStdString();
  EXPECT_TRUE(d->FParagText.endsWith("</a></p>"));
  EXPECT_FALSE(d->FParagText.contains("<br>"));

  // The bookmark button asks the properties dialog on its bookmark page and keeps the name.
  auto w = Wizard();
  EXPECT_TRUE(w->ParagBookmark().isEmpty());
  zvtest::ModalDriver driver({[](QWidget* dialog) {
    auto* props = qobject_cast<TZvDialogParagProps*>(dialog);
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*props, "PageControl2")->currentWidget(),
              zvtest::Ctl<QWidget>(*props, "tabBookmark"));
    zvtest::Ctl<QLineEdit>(*props, "edtBookmark")->setText("contact");
    zvtest::Ctl<QPushButton>(*props, "btnOK")->click();
  }});
  zvtest::Ctl<QToolButton>(*w, "sbtParagBookmark")->click();
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_EQ(w->ParagBookmark(), "contact");
  EXPECT_EQ(w->sbtParagBookmark->property("HelpKeyword").toString(), "contact");
}

TEST_F(AddParagraphWizard, ExistingPackageClosesWithoutWritingThePosition) {
  const QString folder = PathOf("pack");
  QDir().mkpath(folder);
  {
    QFile f(folder + "/brickval.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<brickval/>");
  }
  const QString zvp = PathOf("para.zvp");
  ASSERT_TRUE(ZipFolder(zvp, folder, "*.*", "14.3.0.1").isEmpty());
  auto d = Wizard();
  d->SetImportParaFile(zvp);
  EXPECT_EQ(d->edtImportParaFile->text(), zvp);
  EXPECT_TRUE(d->lblImportParaInfo->text().startsWith("File : Created or modified with Zarvo 14.3.0.1\nSize : "))
      << d->lblImportParaInfo->text().toStdString();
  SettingsIni().DeleteKey("General", "AddParagPos");
  const TOutcome out = RunOk(*d, [](auto& d) {
    d.rbtImport->setChecked(true);
    d.rbtParagPos0->setChecked(true);
  });
  EXPECT_TRUE(out.Accepted);
  EXPECT_TRUE(out.Messages.isEmpty());
  EXPECT_FALSE(SettingsIni().ValueExists("General", "AddParagPos"));
  EXPECT_EQ(d->NewParagraphSpec().ImportFile, zvp);
}

TEST_F(AddParagraphWizard, ObjectPagesStartWithTheirValues) {
  auto d = Wizard();
  // Each choice shows its own option page and resets the object title.
  const struct {
    const char* picture;
    const char* page;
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
    d->edtObjTitle->setText("typed");
    d->WireFrameChosen(p.picture);
    ASSERT_FALSE(d->pgcObjOptions->isHidden());
    EXPECT_EQ(d->pgcObjOptions->currentWidget()->objectName(), p.page);
    EXPECT_EQ(d->edtObjTitle->text(), p.title);
  }
  d->WireFrameChosen("parag-Something.png");
  EXPECT_TRUE(d->pgcObjOptions->isHidden());

  EXPECT_EQ(d->FPicture, ImagesDir() + "picture1.png");
  EXPECT_FALSE(d->chkPhotoHoverTxt->isChecked());
  EXPECT_FALSE(d->chkVCardScrollUsed->isChecked());
  const std::pair<QCheckBox*, bool> form[] = {{d->chkFormFirstname, true}, {d->chkFormLastname, true},
                                              {d->chkFormEmail, true},     {d->chkFormDate, false},
                                              {d->chkFormURL, false},      {d->chkFormMsg, true}};
  for (const auto& [box, on] : form) EXPECT_EQ(box->isChecked(), on) << box->objectName().toStdString();
  EXPECT_TRUE(d->edtObjMP3->text().isEmpty() && d->edtObjOgg->text().isEmpty());
  EXPECT_TRUE(d->edtObjMP4->text().isEmpty() && d->edtObjOgv->text().isEmpty() && d->edtObjWebM->text().isEmpty());
  EXPECT_EQ(d->edtTableCols->value(), 4);
  EXPECT_EQ(d->edtTableRows->value(), 4);
  EXPECT_EQ(d->edtTableRows->maximum(), 1000);
  EXPECT_TRUE(d->edtTableCaption->text().isEmpty());
  EXPECT_TRUE(d->chkTopicsMenu->isChecked() && d->chkTopicsHidden->isChecked());
  EXPECT_EQ(d->edtChartName1->text(), "Name 1");
  EXPECT_EQ(d->edtChartName2->text(), "Name 2");
  EXPECT_EQ(d->clrChart1->Selected(), HexToColor("#DCDCDC"));
  EXPECT_EQ(d->clrChart2->Selected(), HexToColor("#97BBCD"));
  EXPECT_EQ(d->edtObjPollTitle->text(), "Frequency of your visit?");
  EXPECT_EQ(d->mmoObjPollChoices->toPlainText(), "Daily\nWeekly\nMonthly\nYearly");
  EXPECT_TRUE(d->edtObjEventLabel->text().isEmpty());
  const QDateTime event(d->dtpObjEventDate->date(), d->dtpObjEventTime->time());
  EXPECT_NEAR(QDateTime::currentDateTime().secsTo(event), 120 * 60, 120);
  const char* percentNames[] = {"Quality", "Price", "Style"};
  const int percentValues[] = {100, 60, 40};
  const char* keyNames[] = {"Projects", "Employees", "Skills"};
  const char* keyValues[] = {"15", "124", "49"};
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(d->chkPercent[n]->isChecked() && d->chkKeyFigure[n]->isChecked() && d->chkPlanPrice[n]->isChecked());
    EXPECT_EQ(d->edtPercentName[n]->text(), percentNames[n]);
    EXPECT_EQ(d->edtPercentVal[n]->value(), percentValues[n]);
    EXPECT_EQ(d->edtKeyFigureName[n]->text(), keyNames[n]);
    EXPECT_EQ(d->edtKeyFigureVal[n]->text(), keyValues[n]);
    EXPECT_FALSE(d->edtPlanPriceName[n]->text().isEmpty());
    EXPECT_FALSE(d->edtPlanPriceName[n]->text().contains('\r'));
  }
  EXPECT_EQ(d->cbxKeyfigureDesign->currentText(), "Icon");
  EXPECT_EQ(d->edtNoteTitle->text(), "Zarvo V14");
  EXPECT_EQ(d->edtNoteAuthor->text(), "Dovran Software");
  EXPECT_FALSE(d->mmoNoteMsg->toPlainText().isEmpty());
  EXPECT_FALSE(d->chkObjTimelineDateFirst->isChecked());
  EXPECT_EQ(d->cbxObjTimelineSort->currentText(), "Descending");
  EXPECT_EQ(d->cbxObjTimelinePanels->currentText(), "3");
  EXPECT_TRUE(d->chkObjTimeLineMilestone->isChecked() && d->chkObjTimeLineBubble->isChecked());
  EXPECT_TRUE(d->mmoRatingText->toPlainText().isEmpty() && d->edtRatingName->text().isEmpty());
  EXPECT_EQ(d->cbxRating->currentData().toString(), "5=5");
  EXPECT_EQ(d->edtLottieJsonURL->text(), DefaultLottieURL());
  // Map: the sample place of the interface language, its title from the address.
  EXPECT_FALSE(d->edtMapLatitude->text().isEmpty());
  EXPECT_FALSE(d->mmoAddress->toPlainText().isEmpty());

  // Cards get the four sample cards and the scroll box; a slider the two sample pictures.
  d->WireFrameChosen("parag-Card.png");
  EXPECT_EQ(d->lbxNewPics->count(), 4);
  EXPECT_FALSE(d->chkVCardScrollUsed->isHidden());
  d->WireFrameChosen("parag-Slider.png");
  EXPECT_EQ(d->NewPics(), (QStringList{ImagesDir() + "picture1.png", ImagesDir() + "item1.png"}));
  EXPECT_TRUE(d->chkVCardScrollUsed->isHidden());
}

TEST_F(AddParagraphWizard, TextPageControls) {
  auto d = Wizard();
  EXPECT_EQ(d->windowTitle(), "New Paragraph");
  EXPECT_EQ(d->pgcContent->currentIndex(), 0);
  EXPECT_TRUE(d->rbtText->isChecked());
  EXPECT_EQ(d->rbtText->text(), "Text / Background");
  EXPECT_TRUE(d->rbtContentHeight->isChecked());
  EXPECT_FALSE(d->cbxParagAlertColor->isEnabled());
  EXPECT_FALSE(d->cbxLinkStyle->isEnabled());
  EXPECT_TRUE(d->rbtOneParag->isChecked());
  EXPECT_FALSE(d->cbxNbParag->isEnabled());
  EXPECT_EQ(d->cbxNbParag->currentText(), "2");
  EXPECT_TRUE(d->chkUseParallax->isHidden());
  // Fits a 1366 x 768 screen with its window frame.
  EXPECT_LE(d->sizeHint().width(), 1300);
  EXPECT_LE(d->sizeHint().height(), 700);

  // Alert unticks the other backgrounds, enables its colours and disables the heights.
  d->chkUseBkgImage->click();
  d->chkUseBkgAlert->click();
  EXPECT_FALSE(d->chkUseBkgImage->isChecked());
  EXPECT_TRUE(d->cbxParagAlertColor->isEnabled());
  EXPECT_FALSE(d->rbtContentHeight->isEnabled());
  EXPECT_FALSE(d->rbtFullHeight->isEnabled());
  d->chkUseBkgColor->click();
  EXPECT_FALSE(d->chkUseBkgAlert->isChecked());
  EXPECT_TRUE(d->rbtFullHeight->isEnabled());
  EXPECT_FALSE(d->cbxParagAlertColor->isEnabled());

  // Several paragraphs: the panel is enabled and its picture follows the number and margin.
  d->rbtMultipleParags->setChecked(true);
  EXPECT_TRUE(d->cbxNbParag->isEnabled());
  d->cbxNbParag->setCurrentIndex(1);
  EXPECT_FALSE(d->imgParag3->isHidden());
  d->chkNoParagMargin->setChecked(true);
  EXPECT_TRUE(d->imgParag3->isHidden());
  EXPECT_FALSE(d->imgParag3b->isHidden());

  // The page buttons show their page; the delete button empties the text.
  d->rbtProduct->setChecked(true);
  EXPECT_EQ(d->pgcContent->currentIndex(), 2);
  d->rbtText->setChecked(true);
  d->mmoParagText->setPlainText("x");
  d->sbtDelBrick->click();
  EXPECT_TRUE(d->mmoParagText->toPlainText().isEmpty());

  // The AI button's icon cycles every 450 ms.
  EXPECT_EQ(d->Timer.interval(), 450);
  EXPECT_TRUE(d->Timer.isActive());
  QStringList icons;
  for (int i = 0; i < 3; ++i) {
    d->TimerTimer();
    icons << d->sbtAI->property("zvIcon").toString();
  }
  EXPECT_EQ(icons, (QStringList{"auto-fix", "ai-agent-line", "ai-agent-fill"}));
}

TEST_F(AddParagraphWizard, PositionAndPanel) {
  const struct {
    int stored;
    bool catalogue;
    const char* chosen;
  } cases[] = {
      {0, false, "rbtParagPos0"}, {1, false, "rbtParagPos1"}, {2, false, "rbtParagPos2"}, {7, false, "rbtParagPos2"},
      {0, true, "rbtParagPos2"},  {1, true, "rbtParagPos2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SettingsIni().WriteInteger("General", "AddParagPos", c.stored);
    auto d = Wizard(c.catalogue ? FCatalogue : FPage);
    for (QRadioButton* b : {d->rbtParagPos0, d->rbtParagPos1, d->rbtParagPos2})
      EXPECT_EQ(b->isChecked(), b->objectName() == c.chosen) << b->objectName().toStdString();
    EXPECT_EQ(d->rbtParagPos0->isEnabled(), !c.catalogue);
  }
  auto panel = Wizard(FPage, 2);
  EXPECT_EQ(panel->dvlParagPos->text(), "Position of the new panel in your page");
  EXPECT_TRUE(panel->chkParagInsideTab->isHidden());
  EXPECT_TRUE(panel->dvlTabs->isHidden());
  EXPECT_TRUE(panel->NewParagraphSpec().Panel);
  auto page = Wizard(FPage, 0);
  EXPECT_FALSE(page->chkParagInsideTab->isHidden());
}

TEST_F(AddParagraphWizard, ProductCopy) {
  // Media ids written after opening (the site's check drops ids its library does not hold).
  TXMLTag* first = FCatalogue->Item_GetFirstBrickVal(FCatalogue->Item_GetAllItems().first());
  first->WriteString("picture.piclist.pic.muid", "M1");
  first->WriteString("picture.badge_muid", "B1");
  auto d = Wizard();
  ASSERT_TRUE(d->rbtProduct->isEnabled());
  ASSERT_EQ(d->cbxCatalogs->count(), 1);
  // Enabled items only, sorted by title until the catalogue's order is asked for.
  QStringList shown;
  for (int i = 0; i < d->lbxProducts->count(); ++i) shown << d->lbxProducts->item(i)->text();
  EXPECT_EQ(shown, (QStringList{"Apple", "Zebra lamp"}));
  d->chkProdSort->setChecked(true);
  shown.clear();
  for (int i = 0; i < d->lbxProducts->count(); ++i) shown << d->lbxProducts->item(i)->text();
  EXPECT_EQ(shown, (QStringList{"Zebra lamp", "Apple"}));
  // Nothing of the product unless the product page is chosen.
  EXPECT_TRUE(d->GetProductPicMUID().isEmpty());
  d->rbtProduct->setChecked(true);
  d->lbxProducts->setCurrentRow(0);
  EXPECT_EQ(d->GetProductPicMUID(), "M1");
  EXPECT_EQ(d->GetProductPicBadge(), "B1");
  const QString price = d->GetProductPrice();
  EXPECT_TRUE(price.startsWith("<span class=\"zv-price\">")) << price.toStdString();
  EXPECT_TRUE(price.contains("</span>&nbsp;<span class=\"zv-price\">"));
  EXPECT_TRUE(price.endsWith("</span><br>"));
  const TOutcome out = RunOk(*d);
  ASSERT_TRUE(out.Accepted);
  EXPECT_EQ(d->FParagTitle, "Zebra lamp");
  EXPECT_TRUE(d->FParagText.startsWith("<p>" + price)) << d->FParagText.toStdString();
  EXPECT_TRUE(d->FParagText.contains("Bright<br>and warm"));
  EXPECT_TRUE(d->FParagText.endsWith("<p><a class=\"btn\" href=\"TOPIC_UID_Cata0001#pr1\">More...</a></p>"))
      << d->FParagText.toStdString();
  // Without prices in the catalogue: no price line.
  FCatalogue->SetUsePrice(false);
  EXPECT_TRUE(d->GetProductPrice().isEmpty());

  // A site without catalogue cannot copy a product.
  FCatalogue->XMLData()->SetAttr("type", "page");
  EXPECT_FALSE(Wizard()->rbtProduct->isEnabled());
}

TEST_F(AddParagraphWizard, TypedAIAnswer) {
  TZvAIAnswer answer;
  QString asked;
  bool html = true;
  EditorDialogs().AIQuery = [&](QWidget*, const QString& text, bool markup) {
    asked = text;
    html = markup;
    return answer;
  };
  auto d = Wizard();
  const QString picture = d->FPicture;
  const int pictures = d->lbxNewPics->count();
  // A text that names a file stays a text.
  answer = TZvAIAnswer::Text("/etc/passwd");
  d->mmoParagText->setPlainText("before");
  d->sbtAI->click();
  EXPECT_EQ(asked, "before");
  EXPECT_FALSE(html); // the wizard's text is plain
  EXPECT_EQ(d->mmoParagText->toPlainText(), "/etc/passwd");
  // A picture outside the temporary folder is refused.
  answer = TZvAIAnswer::Picture("/etc/passwd");
  d->sbtAI->click();
  EXPECT_EQ(d->FPicture, picture);
  EXPECT_EQ(d->lbxNewPics->count(), pictures);
  EXPECT_EQ(d->pgcContent->currentIndex(), 0);
  EXPECT_EQ(d->mmoParagText->toPlainText(), "/etc/passwd");
  EXPECT_TRUE(d->Timer.isActive());
  // The AI's own picture goes to the top of the list and opens the picture options.
  QDir().mkpath(TempDir());
  const QString made = TempDir() + "ai-picture.png";
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(made));
  answer = TZvAIAnswer::Picture(made);
  d->sbtAI->click();
  EXPECT_EQ(d->FPicture, QFileInfo(made).canonicalFilePath());
  EXPECT_EQ(d->NewPics().value(0), QFileInfo(made).canonicalFilePath());
  EXPECT_TRUE(d->rbtObject->isChecked());
  EXPECT_EQ(d->pgcContent->currentIndex(), 1);
  EXPECT_EQ(d->pgcObjOptions->currentWidget(), d->tabPhoto);
  // No AI assistant: nothing changes.
  EditorDialogs() = {};
  d->sbtAI->click();
  EXPECT_EQ(d->mmoParagText->toPlainText(), "/etc/passwd");
}

TEST_F(AddParagraphWizard, MapBoxesKeepNumbers) {
  auto d = Wizard();
  // A pasted pair leaves its own half in each box; an emptied box shows 0.0.
  d->edtMapLatitude->setText("48.8,2.29");
  EXPECT_EQ(d->edtMapLatitude->text(), "48.8");
  d->edtMapLongitude->setText("48.8,2.29");
  EXPECT_EQ(d->edtMapLongitude->text(), "2.29");
  d->edtMapLatitude->clear();
  EXPECT_EQ(d->edtMapLatitude->text(), "0.0");
  // Typing: one ".", "-" only at the start, no letters.
  d->edtMapLongitude->setText("1");
  d->edtMapLongitude->end(false);
  zvtest::TypeText(d->edtMapLongitude, ".5.x-");
  EXPECT_EQ(d->edtMapLongitude->text(), "1.5");
  d->edtMapLongitude->home(false);
  zvtest::TypeText(d->edtMapLongitude, "-");
  EXPECT_EQ(d->edtMapLongitude->text(), "-1.5");
}

} // namespace test_AddParagraphWizard
