// The form consent dialog: its acronym caption, the checked choice in bold, the help opened
// by the label and icons without changing the choice, the keyboard order; and the status
// texts and preselections of the consent rules.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <gmock/gmock.h>

#include "fzvDialogFormGDPR.h"
#include "sDVLabel.h"
#include "uzvChartTableFormRules.h"
#include "zvFrameControls.h"

namespace test_ConsentDialog {

namespace {

TEST(ConsentDialog, CaptionChoicesAndHelp) {
  TZvDialogFormGDPR d(nullptr);
  QStringList opened;
  // The opener is replaced by one that notes the address, so that help requests can be counted and
  // no browser starts.
  d.SetUrlOpener([&](const QString& url) { opened << url; });
  EXPECT_EQ(d.windowTitle(), "Users personal data consent");
  EXPECT_EQ(zvtest::Ctl<TDVLabel>(d, "DVLabel35")->text(), "GDPR (General Data Protection Regulation)");
  EXPECT_EQ(d.Choice(), TZvConsentChoice::None);
  // Setting the choice from code must update the bold type as a click does.
  d.SetChoice(TZvConsentChoice::NotCompliant);
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtKO")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(d, "rbtOK")->font().bold());
  // rbtUPD is the choice AddField; the bold type moves to it from rbtKO.
  zvtest::Ctl<QRadioButton>(d, "rbtUPD")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtUPD")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(d, "rbtKO")->font().bold());
  for (const char* icon : {"VirtualImage1", "VirtualImage2", "VirtualImage3", "btnImgHelp"})
    zvtest::Ctl<QToolButton>(d, icon)->click();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(zvtest::Ctl<TDVLabel>(d, "DVLabel35"), &space);
  // Four icon buttons and the label, one opening each.
  EXPECT_EQ(opened.size(), 5);
  // Asking for help must leave the radio buttons alone.
  EXPECT_EQ(d.Choice(), TZvConsentChoice::AddField);
  // None has no button of its own: the checked one has to be unchecked, which a click cannot do in
  // a group of exclusive radio buttons, and its bold type must go too.
  d.SetChoice(TZvConsentChoice::None);
  EXPECT_EQ(d.Choice(), TZvConsentChoice::None);
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(d, "rbtUPD")->font().bold());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(d, "btnOK")->isDefault());
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(d, "rbtOK")->nextInFocusChain(), zvtest::Ctl<QRadioButton>(d, "rbtKO"));
}

TEST(ConsentDialog, StatusTextsAndPreselection) {
  const QString more =
      "Nevertheless, if you want to, you may select an action below to change the status of this form.";
  struct Case {
    bool field;
    const char* status;
    const char* text;  // its beginning
    TZvConsentChoice choice;
  };
  // "field" says whether the form has a consent field. A saved "ok" or "ko" decides the
  // preselection, even against the detection; with "auto" the detection decides. The comparison is
  // case-sensitive, so "OK" counts as unknown, like the empty status, and nothing is preselected.
  const Case cases[] = {
      {true, "auto", "Zarvo has detected your form as compliant", TZvConsentChoice::Complies},
      {true, "ok", "Zarvo has detected your form as compliant", TZvConsentChoice::Complies},
      {true, "ko", "This form was saved as not compliant to the GDPR.\r\nNevertheless", TZvConsentChoice::NotCompliant},
      {false, "auto", "Zarvo has not detected", TZvConsentChoice::NotCompliant},
      {false, "ko", "Zarvo has not detected", TZvConsentChoice::NotCompliant},
      {false, "ok", "This form was saved as compliant to the GDPR but not detected like it by Zarvo.\r\nNevertheless",
       TZvConsentChoice::Complies},
      {true, "", "Nevertheless", TZvConsentChoice::None},
      {false, "OK", "Nevertheless", TZvConsentChoice::None},
  };
  for (const Case& c : cases) {
    const TZvConsentView v = ConsentDialogView(c.field, c.status);
    EXPECT_TRUE(v.StatusText.startsWith(c.text)) << c.status << " " << c.field << " " << v.StatusText.toStdString();
    EXPECT_EQ(v.Preselected, c.choice) << c.status << " " << c.field;
  }
  // For an unknown status the text is the general hint alone, compared here in full, where the
  // table checks the beginnings.
  EXPECT_EQ(ConsentDialogView(true, "x").StatusText, more);
}

} // namespace

} // namespace test_ConsentDialog
