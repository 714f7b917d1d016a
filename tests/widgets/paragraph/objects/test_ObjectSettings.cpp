// The object settings of the paragraph editor: the object list put back.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "uzvObjectEditorRegistry.h"
#include "fzvBrickObjectSettings.h"
#include "sDVColorBox.h"
#include "sDVXML.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"
#include "fzvBrickDesignPage.h"
#include "fzvBrickValueLists.h"
#include "zvFrameControls.h"

namespace test_ObjectSettings {

namespace {

using ObjectSettings = zvtest::ObjectSettingsTest;

} // namespace

// ---- the object list ----

TEST_F(ObjectSettings, TheObjectListGoesBackToTheKindShown) {
  TZvFrameBrick& p = Open(QStringLiteral("table"), QString());
  ASSERT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Table));
  // setCurrentIndex() moves the list without the activated signal that a user's choice sends, so
  // the list and the paragraph now disagree and no change of kind is applied.
  zvtest::Ctl<QComboBox>(p, "cbxParaObj")->setCurrentIndex(ObjectListEntry(TZvParaObject::Poll));
  // Hiding the layout list by hand gives the update something visible to restore besides the
  // entry.
  zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->hide();
  p.UpdateParaObjControls();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Table));
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->isHidden());
  // The updating mark must be cleared again at the end, or handlers that look at it would go on
  // taking the user's changes for part of a load.
  EXPECT_FALSE(p.Binding().Updating());
  EXPECT_EQ(Key(QStringLiteral("poll")), QStringLiteral("(absent)")) << "nothing applied";
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_ObjectSettings
