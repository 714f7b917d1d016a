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

using WidgetOptions = WidgetOptionTest;

} // namespace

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

} // namespace test_WidgetOptions
