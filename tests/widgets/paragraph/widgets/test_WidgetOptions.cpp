// The widget options of the paragraph editor: every option control of the rating,
// plan pages writes its key and refreshes the object (or reloads the
// page); what the loads show; the rating list through the card dialog and the
// media library; the plan templates read from the shipped style sheets; the
// link list's commands and button style.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <functional>

#include "fzvBrickWidgetOptions.h"
#include "fzvDialogAddLinkList.h"
#include "fzvDialogEditCard.h"
#include "sDVColorBox.h"
#include "uzvFolders.h"
#include "uzvSiteLanguages.h"
#include "uzvWidgetOptionRules.h"
#include "../zvPictureParagraphTest.h"
#include "fzvBrickValueLists.h"

namespace test_WidgetOptions {

namespace {

using Act = std::function<void(TZvFrameBrick&)>;

// The user's choice of entry i (the list's activation, as a click on the entry).
void Pick(QComboBox* box, int i) {
  box->setCurrentIndex(i);
  Q_EMIT box->activated(i);
}
void Pick(QComboBox* box, const QString& text) { Pick(box, box->findText(text)); }

enum class Effect { Refresh, Reload, Nothing };

class WidgetOptionTest : public zvtest::PictureParagraphTest {
protected:
  void SetUp() override {
    PictureParagraphTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("templates/scripts/css"), ScriptsDir() + QStringLiteral("css/"));
  }
  // A paragraph "a" holding the object (its inner XML given) and, with design, these design
  // keys; bound, the site unmodified, no script run yet.
  TZvFrameBrick& Open(const QString& object, const QString& inner, const QString& design = QString()) {
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    OpenPage({QStringLiteral(R"(<brickval uid="a">%3<%1 used="yes">%2</%1></brickval>)").arg(object, inner, design)},
             &FView);
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    ResetAnswers();
    return *FPanel;
  }
  TXMLTag* A() const { return Para(QStringLiteral("a")); }
  // The value of a key, "(absent)" when the paragraph has no such key.
  QString Key(const QString& key) const {
    return A()->FindTag(key) ? A()->ReadString(key) : QStringLiteral("(absent)");
  }
  QList<TXMLTag*> Entries(TZvValueList list) const {
    const TXMLTag* c = A()->FindTag(QString::fromLatin1(ValueListDef(list).Container));
    if (!c) return {};
    const TXMLTags tags = c->FindTags(QString::fromLatin1(ValueListDef(list).Entry));
    return QList<TXMLTag*>(tags.begin(), tags.end());
  }
  QString Names(TZvValueList list, const char* key = "name") const {
    QStringList out;
    for (const TXMLTag* e : Entries(list)) out << e->ReadString(QString::fromLatin1(key));
    return out.join(u',');
  }
  int MediaCount() const {
    const TXMLTag* lib = Library().XMLData()->FindTag(QStringLiteral("medialib"));
    return lib ? int(lib->FindTags(QStringLiteral("media")).size()) : 0;
  }

  struct Case {
    const char* name;
    const char* object;
    const char* inner;
    Act act;
    const char* key;
    const char* expected;  // "(absent)" when the key goes
    Effect effect;
  };
  void Run(const Case& c) {
    TZvFrameBrick& p = Open(QString::fromLatin1(c.object), QString::fromUtf8(c.inner));
    int reloads = 0;
    QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, &p, [&reloads] { ++reloads; });
    c.act(p);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(FSite->GetModified(), c.effect != Effect::Nothing) << c.name;
    EXPECT_EQ(!FView.Scripts.isEmpty(), c.effect == Effect::Refresh) << c.name;
    EXPECT_EQ(reloads, c.effect == Effect::Reload ? 1 : 0) << c.name;
  }
};

using RatingOptions = WidgetOptionTest;
using WidgetOptions = WidgetOptionTest;

} // namespace

// ---- ratings ----

TEST_F(RatingOptions, EachControlWritesItsKey) {
  const Case cases[] = {
      {"slider", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingDisplay, 1); },
       "ratings.display", "slide", Effect::Refresh},
      {"list when absent writes nothing", "ratings", "",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingDisplay, 0); }, "ratings.display", "(absent)",
       Effect::Nothing},
      {"interval 18", "ratings", "<display>slide</display>",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingSliderSpeed, "18"); }, "ratings.slider.speed", "18",
       Effect::Refresh},
      {"indicators", "ratings", "<display>slide</display>",
       [](TZvFrameBrick& p) { p.WidgetOptions().chkRatingSliderIndicators->setChecked(false); },
       "ratings.slider.indicators", "0", Effect::Refresh},
      {"font", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsFontSize, "160%"); },
       "ratings.fontsize", "160%", Effect::Refresh},
      {"typed width", "ratings", "", [](TZvFrameBrick& p) { p.WidgetOptions().cbxRatingsWidth->setEditText("550px"); },
       "ratings.width", "550px", Effect::Refresh},
      {"star size 1 is empty", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsSize, 0); },
       "ratings.size", "", Effect::Refresh},
      {"star size 5", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsSize, 4); },
       "ratings.size", "fa-5x", Effect::Refresh},
      {"no maximum", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsMax, 0); },
       "ratings.maxrate", "0", Effect::Refresh},
      {"quote", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsQuote, 3); }, "ratings.quote",
       "3", Effect::Refresh},
      {"style", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsStyle, 1); }, "ratings.style",
       "1", Effect::Refresh},
      {"frame", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsImgFrame, "rounded"); },
       "ratings.img.frame", "rounded", Effect::Refresh},
      {"center", "ratings", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsAlign, 1); }, "ratings.align",
       "center", Effect::Refresh},
      {"left removes", "ratings", "<align>right</align>",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingsAlign, 0); }, "ratings.align", "(absent)",
       Effect::Refresh},
      {"picture width in a slider", "ratings", "<display>slide</display>",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingImgWidth, "480px"); }, "ratings.img.width", "480px",
       Effect::Refresh},
      {"no picture width in a list", "ratings", "",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxRatingImgWidth, "480px"); }, "ratings.img.width", "(absent)",
       Effect::Nothing},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(RatingOptions, DisplayDecidesThePictureWidthShown) {
  TZvFrameBrick& p = Open("ratings", "<slider><speed>1</speed></slider><img><width>500px</width></img>");
  EXPECT_EQ(p.WidgetOptions().cbxRatingDisplay->currentIndex(), 0);
  EXPECT_TRUE(p.WidgetOptions().cbxRatingSliderSpeed->isHidden());
  EXPECT_TRUE(p.WidgetOptions().lblRatingSliderSpeed->isHidden());
  EXPECT_FALSE(p.WidgetOptions().cbxRatingImgWidth->isEnabled());
  EXPECT_EQ(p.WidgetOptions().cbxRatingImgWidth->currentText(), "75px");
  EXPECT_EQ(p.WidgetOptions().cbxRatingSliderSpeed->currentText(), "2");
  EXPECT_EQ(p.WidgetOptions().cbxRatingsSize->currentText(), "2");
  EXPECT_EQ(p.WidgetOptions().cbxRatingsMax->currentIndex(), 2);
  EXPECT_EQ(p.WidgetOptions().cbxRatingsQuote->currentIndex(), 1);
  // Centred pictures of a list are wider; a slider shows the stored width.
  Pick(p.WidgetOptions().cbxRatingsAlign, 1);
  EXPECT_EQ(p.WidgetOptions().cbxRatingImgWidth->currentText(), "160px");
  Pick(p.WidgetOptions().cbxRatingDisplay, 1);
  EXPECT_FALSE(p.WidgetOptions().cbxRatingSliderSpeed->isHidden());
  EXPECT_TRUE(p.WidgetOptions().cbxRatingImgWidth->isEnabled());
  EXPECT_EQ(p.WidgetOptions().cbxRatingImgWidth->currentText(), "500px");
  Open("ratings", "<display>slide</display><size></size>");
  EXPECT_EQ(FPanel->WidgetOptions().cbxRatingImgWidth->currentText(), "300px");
  EXPECT_EQ(FPanel->WidgetOptions().cbxRatingsSize->currentText(), "1");
  EXPECT_EQ(FPanel->WidgetOptions().cbxRatingsAlign->currentIndex(), 0);
}

TEST_F(RatingOptions, RatingsAreEditedThroughTheCardDialog) {
  TZvFrameBrick& p = Open("ratings", "<ratings/>");
  p.WidgetOptions().FRunCardDialog = [](TZvDialogEditCard& d) {
    EXPECT_EQ(d.RatingValue(), "5");
    return true;
  };
  p.WidgetOptions().btnRatingsAddValClick();
  ASSERT_EQ(Entries(TZvValueList::Rating).size(), 1);
  const TXMLTag* e = Entries(TZvValueList::Rating)[0];
  EXPECT_EQ(e->ReadString("name"), "");
  EXPECT_EQ(e->ReadString("text"), "");
  EXPECT_EQ(e->ReadString("value"), "5");
  EXPECT_EQ(e->FindTag("img"), nullptr);
  EXPECT_EQ(p.ValueLists().ValueList(TZvValueList::Rating).Model->Cell(0, 0), "<no label>");
  EXPECT_EQ(MediaCount(), 0);

  p.WidgetOptions().FRunCardDialog = [](TZvDialogEditCard& d) {
    d.cbxRating->setCurrentIndex(d.cbxRating->findText(QStringLiteral("4 ½")));
    d.edtName->setText("Zoe");
    return true;
  };
  p.WidgetOptions().btnRatingsEditValClick();
  EXPECT_EQ(e->ReadString("value"), "4.5");
  EXPECT_EQ(e->ReadString("name"), "Zoe");

  // Cancelled: nothing changes.
  FSite->SetModified(false);
  p.WidgetOptions().FRunCardDialog = [](TZvDialogEditCard& d) {
    d.edtName->setText("No");
    return false;
  };
  p.WidgetOptions().btnRatingsAddValClick();
  p.WidgetOptions().SelectRatingsVal(0);
  EXPECT_EQ(Names(TZvValueList::Rating), "Zoe");
  EXPECT_FALSE(FSite->GetModified());

  // Deleting asks "Remove the field?"; the last rating takes the object along.
  HeadlessAppServices().QueueButton(mbYes);
  p.WidgetOptions().btnRatingsDelValClick();
  EXPECT_TRUE(HeadlessAppServices().Messages().contains("Remove the field?"));
  EXPECT_TRUE(Entries(TZvValueList::Rating).isEmpty());
  EXPECT_EQ(p.cbxParaObj->currentIndex(), 0);
}

// ---- plans ----

TEST_F(WidgetOptions, EachControlWritesItsKey) {
  const Case cases[] = {
      {"plan width", "planprice", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxPlanPriceWidth, "360px"); },
       "planprice.width", "360px", Effect::Refresh},
      {"plan font", "planprice", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxPlanPriceFontSize, "70%"); },
       "planprice.fontsize", "70%", Effect::Refresh},
      {"plan left", "planprice", "", [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxPlanPriceAlign, 0); },
       "planprice.align", "left", Effect::Refresh},
      {"plan center removes", "planprice", "<align>right</align>",
       [](TZvFrameBrick& p) { Pick(p.WidgetOptions().cbxPlanPriceAlign, 1); }, "planprice.align", "(absent)",
       Effect::Refresh},
      {"plan template", "planprice", "", [](TZvFrameBrick& p) { Pick(p.cbxPlanPriceTemplate, "Light"); },
       "planprice.template", "Light", Effect::Refresh},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(WidgetOptions, LoadShowsTheStoredOrDefaultValues) {
  Open("planprice", "<fontsize>90%</fontsize><align>right</align>");
  EXPECT_EQ(FPanel->WidgetOptions().cbxPlanPriceAlign->currentIndex(), 2);
  EXPECT_EQ(FPanel->WidgetOptions().cbxPlanPriceWidth->currentText(), "220px");
  EXPECT_EQ(FPanel->cbxPlanPriceTemplate->currentText(), "Basic");
  EXPECT_FALSE(FPanel->WidgetOptions().chkPlanPriceDarkText->isChecked());
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(WidgetOptions, PlanTemplateNamesColourAndTextColour) {
  const struct {
    const char* file;
    const char* name;
    const char* colour;
    bool dark;
  } cases[] = {
      {"pbx-Basic_428bca(w).css", "Basic", "428bca", false},
      {"pbx-Light_5cb85c.css", "Light", "5cb85c", true},
      {"pbx-Odd.css", "", "", true},
  };
  for (const auto& c : cases) {
    const TZvPlanTemplate t = PlanTemplateFromFile(c.file);
    EXPECT_EQ(t.Name, c.name) << c.file;
    EXPECT_EQ(t.Colour, c.colour) << c.file;
    EXPECT_EQ(t.DarkText, c.dark) << c.file;
  }
  // Chosen in the panel: "(w)" clears "Text in black" and the template's colour is taken.
  TZvFrameBrick& p = Open("planprice", "<template>Light</template><darktext>1</darktext>");
  EXPECT_TRUE(p.WidgetOptions().chkPlanPriceDarkText->isChecked());
  Pick(p.cbxPlanPriceTemplate, "Basic");
  EXPECT_EQ(p.cbxPlanPriceTemplate->currentData().toString(), "pbx-Basic_428bca(w).css");
  EXPECT_FALSE(p.WidgetOptions().chkPlanPriceDarkText->isChecked());
  EXPECT_EQ(p.dvcPlanPriceColor->SelectedHTML().toLower(), "#428bca");
  EXPECT_EQ(Key("planprice.template"), "Basic");
  EXPECT_EQ(Key("planprice.color"), "#428bca");
  EXPECT_EQ(Key("planprice.darktext"), "0");
  // The template's style sheet goes into the page before the object is made again.
  ASSERT_GE(FView.Scripts.size(), 2);
  EXPECT_TRUE(FView.Scripts.first().contains("document.head.appendChild(style)"));
  EXPECT_TRUE(FView.Scripts.first().contains("pbx"));
}

// ---- link lists ----

namespace {

QString Links(int n) {
  QString links;
  for (int i = 1; i <= n; ++i) links += QStringLiteral("<link><name>%1</name><url>https://%1.ab</url></link>").arg(i);
  return "<links>" + links + "</links>";
}

} // namespace

TEST_F(WidgetOptions, AddedLinksGoAfterTheSelectedRow) {
  TZvFrameBrick& p = Open("multilinks", Links(5));
  p.ValueLists().FillLinkList(Entries(TZvValueList::Link)[1]);
  p.ValueLists().FRunAddLinkListDialog = [](TZvDialogAddLinkList& d) {
    d.slLinks = QStringList{"first=https://f.ab", "last=https://l.ab"};
    return true;
  };
  p.ValueLists().sbtParaLinkListAddClick();
  EXPECT_EQ(Names(TZvValueList::Link), "1,2,last,3,4,5,first");
  EXPECT_EQ(p.ValueLists().ValueListRow(TZvValueList::Link), 2);
  EXPECT_EQ(Entries(TZvValueList::Link)[2]->ReadString("url"), "https://l.ab");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(WidgetOptions, LinkCommandsWithoutSelectionAndAtTheEnds) {
  TZvFrameBrick& p = Open("multilinks", Links(2));
  p.ValueLists().lvsLinklist->selectionModel()->clear();
  p.ValueLists().sbtParaLinkListEditClick();
  p.ValueLists().sbtParaLinkListDeleteClick();
  const QStringList shown = HeadlessAppServices().Messages();
  EXPECT_TRUE(shown.contains("Please select a field in the list before editing it"));
  EXPECT_TRUE(shown.contains("Please select a field in the list before removing it"));
  EXPECT_FALSE(FSite->GetModified());
  p.ValueLists().FillLinkList(Entries(TZvValueList::Link)[0]);
  p.ValueLists().sbtParaLinkListMoveUpClick();
  EXPECT_EQ(Names(TZvValueList::Link), "1,2");
  p.ValueLists().sbtParaLinkListMoveDownClick();
  EXPECT_EQ(Names(TZvValueList::Link), "2,1");
  EXPECT_EQ(p.ValueLists().ValueListRow(TZvValueList::Link), 1);
  p.ValueLists().sbtParaLinkListMoveDownClick();
  EXPECT_EQ(Names(TZvValueList::Link), "2,1");
  // Deleting asks for each link; the last one takes the object along.
  for (const char* name : {"1", "2"}) {
    HeadlessAppServices().QueueButton(mbYes);
    p.ValueLists().sbtParaLinkListDeleteClick();
    EXPECT_TRUE(HeadlessAppServices().Messages().contains(QStringLiteral("Remove the field \"%1\"?").arg(name)));
  }
  EXPECT_TRUE(Entries(TZvValueList::Link).isEmpty());
  EXPECT_FALSE(TZvTopic::BrickVal_GetFieldUsed(A(), "multilinks", false));
}

TEST_F(WidgetOptions, ButtonStyleIsKeptPerLanguage) {
  TZvFrameBrick& p = Open("multilinks", "<design>button</design><links/>");
  EXPECT_EQ(p.ValueLists().cbxParaLinkListButtonType->currentText(), "Primary Button");
  Pick(p.ValueLists().cbxParaLinkListButtonType, "Danger Button");
  EXPECT_EQ(Key("multilinks.button-type"), "btn btn-danger");
  EXPECT_FALSE(FView.Scripts.isEmpty());
  // A second language starts from the main one's style and keeps a style of its own.
  FSite->FML_LangISO639Ext = "-de";
  p.Load();
  EXPECT_EQ(p.ValueLists().cbxParaLinkListButtonType->currentText(), "Danger Button");
  Pick(p.ValueLists().cbxParaLinkListButtonType, "Info Button");
  EXPECT_EQ(Key("multilinks.button-type-de"), "btn btn-info");
  EXPECT_EQ(Key("multilinks.button-type"), "btn btn-danger");
  p.Load();
  EXPECT_EQ(p.ValueLists().cbxParaLinkListButtonType->currentText(), "Info Button");
  FSite->FML_LangISO639Ext.clear();
  p.Load();
  EXPECT_EQ(p.ValueLists().cbxParaLinkListButtonType->currentText(), "Danger Button");
}

} // namespace test_WidgetOptions
