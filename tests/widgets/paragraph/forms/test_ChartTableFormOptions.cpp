// The form options of the paragraph editor: the width menu that sizes only the fields that take
// a width.
#include <QtGui/QAction>
#include <QtWidgets/QToolButton>
#include <gmock/gmock.h>

#include "fzvBrickFormOptions.h"
#include "zvFormsPanelTest.h"

namespace test_ChartTableFormOptions {

namespace {

using ChartTableFormOptions = zvtest::FormsPanelTest;

TEST_F(ChartTableFormOptions, WidthMenuSizesOnlyFieldsThatTakeAWidth) {
  // The first six take a width and the last three do not. The empty string makes a field without a
  // type, which is treated like one that takes a width.
  const QStringList types = {"<type>input</type>", "<type>color</type>", "<type>file</type>",  "<type>range</type>",
                             "<type>popuplist</type>", "",            "<type>label</type>", "<type>choicelist</type>",
                             "<type>confirm</type>"};
  QString fields;
  for (const QString& t : types) fields += "<formfield>" + t + "<width><mode>normal</mode></width></formfield>";
  TZvFrameBrick& panel = Open("form", "<formfields>" + fields + "</formfields>");
  // For an action, isVisible is its own setting and does not depend on the menu being open.
  EXPECT_FALSE(panel.FormOptions().mnuWidthMini->isVisible());
  EXPECT_FALSE(panel.FormOptions().mnuWidthSmall->isVisible());
  // One choice in the menu goes to the whole field list at once; no row is selected here.
  panel.FormOptions().mnuWidthXLarge->trigger();
  QStringList modes;
  for (const TXMLTag* f : A()->FindTag("form.formfields")->Children()) modes << f->ReadString("width.mode");
  // The label, choice list and confirmation fields keep "normal", in their place at the end of the
  // list.
  EXPECT_EQ(modes.join(','), "xlarge,xlarge,xlarge,xlarge,xlarge,xlarge,normal,normal,normal");
  EXPECT_TRUE(FSite->GetModified());
  panel.FormOptions().mnuWidthXXLarge->trigger();
  // A second choice replaces the width set by the first.
  EXPECT_EQ(A()->ReadString("form.formfields.formfield.width.mode"), "xxlarge");
}

} // namespace

} // namespace test_ChartTableFormOptions
