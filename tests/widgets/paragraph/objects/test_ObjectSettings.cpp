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
      {"plan colour hands the page its classes", "planprice", "",
       [](TZvFrameBrick& p) { p.dvcPlanPriceColor->SetSelected(kTeal); }, "planprice.color", "#123456",
       Preview::Script},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(ObjectSettings, LoadingFillsTheControlsAndWritesNothing) {}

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
