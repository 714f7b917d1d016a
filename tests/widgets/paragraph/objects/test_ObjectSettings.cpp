// The object settings of the paragraph editor: every control writes its key in the stored
// form and brings the preview up to date at once, 500 ms later or through a script of its
// own; the object list put back.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "sDVColorBox.h"
#include "sDVXML.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"
#include "fzvBrickDesignPage.h"
#include "fzvBrickValueLists.h"

namespace test_ObjectSettings {

using zvtest::Pick;
using zvtest::Preview;

namespace {

using Act = std::function<void(TZvFrameBrick&)>;

class ObjectSettings : public zvtest::ObjectSettingsTest {
protected:
  struct Case {
    const char* name;
    const char* object;
    const char* inner;
    Act act;
    const char* key;
    const char* expected; // "(absent)" when the key goes
    Preview preview;
  };
  void Run(const Case& c) {
    TZvFrameBrick& p = Open(QString::fromLatin1(c.object), QString::fromUtf8(c.inner));
    const int n = OneRefresh();
    ASSERT_GT(n, 0) << c.name;
    c.act(p);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)).toLower(), QString::fromUtf8(c.expected).toLower()) << c.name;
    EXPECT_EQ(FSite->GetModified(), c.preview != Preview::None) << c.name;
    ExpectPreview(c.preview, n, c.name);
  }
};

const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

} // namespace

TEST_F(ObjectSettings, EachControlWritesItsKeyAndRefreshes) {
  const Case cases[] = {
      {"link button text", "multilinks", "<design>button</design>",
       [](TZvFrameBrick& p) { p.ValueLists().edtParaLinkListButtonText->setText(QStringLiteral("Go")); },
       "multilinks.button-text", "Go", Preview::Refresh},
      {"link design", "multilinks", "", [](TZvFrameBrick& p) { Pick(p.ValueLists().cbxMultiLinkDesign, 2); },
       "multilinks.design", "number", Preview::Refresh},
      {"note title", "postit", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().edtPostItTitle->setText(QStringLiteral("Hi ")); }, "postit.title",
       "Hi ", Preview::Refresh},
      {"note author", "postit", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().edtPostItAuthor->setText(QStringLiteral("Me")); }, "postit.author",
       "Me", Preview::Refresh},
      {"note colour", "postit", "", [](TZvFrameBrick& p) { p.dvcPostItColor->SetSelected(kTeal); }, "postit.bkgcolor",
       "#123456", Preview::Refresh},
      {"key figure icons", "keyfigurebars", "",
       [](TZvFrameBrick& p) { Pick(p.ObjectSettings().cbxKeyfigureDesign, 1); }, "keyfigurebars.design", "icon",
       Preview::Refresh},
      {"key figure horseshoe", "keyfigurebars", "<design>icon</design>",
       [](TZvFrameBrick& p) { Pick(p.ObjectSettings().cbxKeyfigureDesign, 0); }, "keyfigurebars.design", "horseshoe",
       Preview::Refresh},
      {"key figure font", "keyfigurebars", "",
       [](TZvFrameBrick& p) { Pick(p.ObjectSettings().cbxKeyFigureFontSize, 4); }, "keyfigurebars.fontsize", "90%",
       Preview::Refresh},
      {"key figure width typed", "keyfigurebars", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxKeyFigureWidth->setCurrentText(QStringLiteral("155px")); },
       "keyfigurebars.width", "155px", Preview::Refresh},
      {"key figure colour", "keyfigurebars", "", [](TZvFrameBrick& p) { p.dvcKeyFigureColor->SetSelected(kTeal); },
       "keyfigurebars.color", "#123456", Preview::Refresh},
      {"key figure background on Auto stays, empty", "keyfigurebars", "<bkgcolor>#ff0000</bkgcolor>",
       [](TZvFrameBrick& p) { p.dvlKeyFigureBkColor->SetSelected(kAutomaticColor); }, "keyfigurebars.bkgcolor", "",
       Preview::Refresh},
      {"key figure background as hsl", "keyfigurebars", "",
       [](TZvFrameBrick& p) { p.dvlKeyFigureBkColor->SetSelected(RgbToColor(255, 0, 0)); }, "keyfigurebars.bkgcolor",
       "hsl(0,100%,50%)", Preview::Refresh},
      {"key figure lower case", "keyfigurebars", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().chkKeyFigureUppercase->setChecked(false); }, "keyfigurebars.uppercase",
       "0", Preview::Refresh},
      {"percentage colour", "percentbars", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().dvcPercentColor->SetSelected(kTeal); }, "percentbars.color", "#123456",
       Preview::Refresh},
      {"plan colour hands the page its classes", "planprice", "",
       [](TZvFrameBrick& p) { p.dvcPlanPriceColor->SetSelected(kTeal); }, "planprice.color", "#123456",
       Preview::Script},
      {"first star colour", "ratings", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().dvcRatingsColor1->SetSelected(kTeal); }, "ratings.color1", "#123456",
       Preview::Refresh},
      {"second star colour on Auto", "ratings", "<color2>#00ff00</color2>",
       [](TZvFrameBrick& p) { p.ObjectSettings().dvcRatingsColor2->SetSelected(kAutomaticColor); }, "ratings.color2",
       "", Preview::Refresh},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(ObjectSettings, LoadingFillsTheControlsAndWritesNothing) {
  TZvFrameBrick& p = Open(QStringLiteral("keyfigurebars"), QStringLiteral("<design>icon</design><width>170px</width>"));
  EXPECT_EQ(p.ObjectSettings().cbxKeyfigureDesign->currentIndex(), 1);
  EXPECT_EQ(p.ObjectSettings().cbxKeyFigureWidth->currentText(), QStringLiteral("170px"));
  EXPECT_EQ(p.ObjectSettings().cbxKeyFigureFontSize->currentText(), QStringLiteral("80%"));
  EXPECT_TRUE(p.ObjectSettings().chkKeyFigureUppercase->isChecked());
  EXPECT_EQ(p.dvlKeyFigureBkColor->Selected(), kAutomaticColor);
  p.Load();
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
}

// ---- the object list ----

TEST_F(ObjectSettings, TheObjectListGoesBackToTheKindShown) {
  TZvFrameBrick& p = Open(QStringLiteral("table"), QString());
  ASSERT_EQ(p.FCurrentAdditionalObject, 2);
  p.cbxParaObj->setCurrentIndex(8);
  p.DesignPage().cbxBrickLayout->hide();
  p.UpdateParaObjControls();
  EXPECT_EQ(p.cbxParaObj->currentIndex(), 2);
  EXPECT_FALSE(p.DesignPage().cbxBrickLayout->isHidden());
  EXPECT_FALSE(p.Binding().Updating());
  EXPECT_EQ(Key(QStringLiteral("poll")), QStringLiteral("(absent)")) << "nothing applied";
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_ObjectSettings
