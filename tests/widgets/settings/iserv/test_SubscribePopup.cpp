// The subscription pop-up page: the fill that writes nothing, the pop-up switch that brings
// the mailing-list service with it, the widths and numbers as stored, the frequency and
// trigger choices, and the picture buttons.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include "fzvSettingsServicesPage.h"
#include "fzvSettingsSubscribePage.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "../zvSettingsFrameFixture.h"

namespace test_SubscribePopup {

using zvtest::SettingsFrameTest;

namespace {

// Drives the subscription page in a settings frame and reads the results back from the site,
// through its getters or, with Stored, straight from its XML. Values the page should show are set
// before Filled, which clears the modified flag and activates a frame. Number edits are filled
// through real key events, while other controls are set or clicked directly. The services page in
// the same frame serves to check what the pop-up switch does to the mailing-list row.
class SubscribePopup : public SettingsFrameTest {
protected:
  TZvSettingsSubscribePage& Filled() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabSubscribe;
  }
  // Types text over the whole content of the number edit, key by key.
  static void Type(QSpinBox* edit, const QString& text) {
    // With everything selected, the first key replaces the old number. Otherwise the digits would
    // be added to it.
    edit->selectAll();
    for (const QChar c : text) {
      // Works for digits only: Qt's digit keys follow one another, so "7" gives Key_0 + 7. Any
      // other character has the digit value -1.
      const int key = Qt::Key_0 + c.digitValue();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      // sendEvent delivers at once and needs no keyboard focus. The edit handles each key before
      // the next is sent, so typing "15" passes through 1.
      QApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &release);
    }
  }
  // The default tells a value that was never stored from one stored as empty.
  QString Stored(const QString& path) const { return FSite->XMLData()->ReadString("site.iserv.mailinglist." + path, "<none>"); }
};

TEST_F(SubscribePopup, FillShowsTheSiteAndWritesNothing) {
  FSite->SetUseSubscribePopup(true);
  FSite->SetSubscribeTriggerMode("delay");
  FSite->SetSubscribeTriggerSeconds("12");
  FSite->SetSubscribeFrequencyMode("days");
  FSite->SetSubscribeFrequencyDays("30");
  FSite->SetSubscribePopupWidth("620px");
  FSite->SetSubscribeImgWidth("333px");
  FSite->SetSubscribePopupDarkMode(true);
  FSite->SetSubscribePopupImagePos(2);
  // Taken after the setters above, so it holds the values the fill has to show and leave alone.
  const std::string before = SiteValues();
  TZvSettingsSubscribePage& p = Filled();
  EXPECT_TRUE(p.chkSubscribePopup->isChecked());
  EXPECT_TRUE(p.rbtSubscribeTriggerDelay->isChecked());
  EXPECT_EQ(p.edtSubscribeTriggerDelay->value(), 12);
  // The number edit is usable because its own trigger choice is the one selected.
  EXPECT_TRUE(p.edtSubscribeTriggerDelay->isEnabled());
  EXPECT_TRUE(p.rbtSubscribeFreqDays->isChecked());
  EXPECT_EQ(p.edtSubscribeFreqDays->value(), 30);
  EXPECT_EQ(p.cbxSubscribeMaxWidth->currentText(), "620px");
  EXPECT_EQ(p.cbxSubscribeImgWidth->currentText(), "333px");
  EXPECT_TRUE(p.chkSubscribeDarkmode->isChecked());
  EXPECT_EQ(p.chkSubscribeDarkmode->text(), "Background dark");
  EXPECT_EQ(p.cbxSubscribeImgPos->currentIndex(), 2);
  // No end date was switched on for this site, so the date waits although the pop-up is in use.
  EXPECT_FALSE(p.dtpSubscribeEndDate->isEnabled());
  // No picture: add and reuse, no delete, no preview.
  EXPECT_FALSE(p.btnAddSubscribeImg->isHidden());
  EXPECT_TRUE(p.btnDeleteSubscribeImg->isHidden());
  EXPECT_TRUE(p.imgSubscribeImage->isHidden());
  EXPECT_EQ(SiteValues(), before);
  EXPECT_FALSE(FSite->GetModified());
  // Off: the options wait.
  FSite->SetUseSubscribePopup(false);
  // Lets the same frame fill again; with the flag set, the activation could be skipped and the old
  // state read.
  FFrame->FSkipOnActivate = false;
  FFrame->OnActivate(true, 0);
  EXPECT_FALSE(p.edtSubscribeTitle->isEnabled());
  EXPECT_FALSE(p.cbxSubscribeMaxWidth->isEnabled());
  EXPECT_FALSE(p.btnSubscribeConfig->isEnabled());
}

TEST_F(SubscribePopup, TickingThePopupTurnsTheMailingListServiceOn) {
  FSite->SetUseISMailingList(false);
  TZvSettingsSubscribePage& p = Filled();
  // Taken after Filled, which makes the frame that owns this row. The pointer stays good for the
  // rest of the test, as no new frame is made.
  QCheckBox* row = FFrame->tabiServ->FchkIServices.at(TZvSettingsServicesPage::rowMailingList).Check;
  EXPECT_FALSE(row->isChecked());
  p.chkSubscribePopup->click();
  EXPECT_TRUE(FSite->GetUseSubscribePopup());
  // The stored value and the other page's check box are tested separately, since each could be
  // right without the other.
  EXPECT_EQ(Stored("enabled"), "1");
  EXPECT_TRUE(row->isChecked());
  EXPECT_TRUE(FFrame->tabiServ->FchkIServices.at(TZvSettingsServicesPage::rowMailingList).Configure->isEnabled());
  // The service page's own switch did not run: no activation message.
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(p.edtSubscribeTitle->isEnabled());
  // Unticking leaves the service on.
  p.chkSubscribePopup->click();
  EXPECT_FALSE(FSite->GetUseSubscribePopup());
  // The link between the two works one way: the pop-up needs the service, but the service can be
  // used without the pop-up.
  EXPECT_EQ(Stored("enabled"), "1");
}

// Covers text that is parsed before it is stored: bare numbers gain their unit, useless text
// leaves the old value, and line ends are converted.
TEST_F(SubscribePopup, WidthsAndNumbersAreStoredAsWholeNumbers) {
  FSite->SetUseSubscribePopup(true);
  TZvSettingsSubscribePage& p = Filled();
  // The order of the cases matters, as each starts from the value the last one left. "640" gains
  // the unit, "700px" keeps it, and "wide" and the empty text hold no number, so 700px stays.
  const struct {
    const char* typed;
    const char* stored;
  } widths[] = {{"640", "640px"}, {"700px", "700px"}, {"wide", "700px"}, {"", "700px"}};
  for (const auto& c : widths) {
    SCOPED_TRACE(c.typed);
    p.cbxSubscribeMaxWidth->setEditText(c.typed);
    EXPECT_EQ(FSite->GetSubscribePopupWidth(), c.stored);
    p.cbxSubscribeImgWidth->setEditText(c.typed);
    EXPECT_EQ(FSite->GetSubscribeImgWidth(), c.stored);
  }
  // A width picked from the list.
  p.cbxSubscribeMaxWidth->setCurrentIndex(0);
  EXPECT_EQ(FSite->GetSubscribePopupWidth(), "500px");

  p.rbtSubscribeTriggerDelay->click();
  EXPECT_EQ(FSite->GetSubscribeTriggerMode(), "delay");
  Type(p.edtSubscribeTriggerDelay, "07");
  // The number is stored, not the keys: "07" gives 7, and the leading zero is lost.
  EXPECT_EQ(FSite->GetSubscribeTriggerSeconds(), "7");
  p.rbtSubscribeFreqDays->click();
  EXPECT_EQ(FSite->GetSubscribeFrequencyMode(), "days");
  Type(p.edtSubscribeFreqDays, "15");
  EXPECT_EQ(FSite->GetSubscribeFrequencyDays(), "15");
  // Every visit: the days wait, their number kept.
  p.rbtSubscribeFreqVisit->click();
  // An empty mode is how every visit is stored, so it must not be taken for a missing choice.
  EXPECT_EQ(FSite->GetSubscribeFrequencyMode(), "");
  EXPECT_FALSE(p.edtSubscribeFreqDays->isEnabled());
  EXPECT_EQ(p.edtSubscribeFreqDays->value(), 15);
  // The number survives the change of mode in the site as well as in the disabled edit, so going
  // back to days finds 15 again.
  EXPECT_EQ(FSite->GetSubscribeFrequencyDays(), "15");

  p.chkSubscribeEndDate->click();
  EXPECT_TRUE(FSite->GetSubscribeUseEndDate());
  EXPECT_TRUE(p.dtpSubscribeEndDate->isEnabled());
  const QDateTime end(QDate(2030, 5, 17), QTime(0, 0));
  p.dtpSubscribeEndDate->setDateTime(end);
  // Only the date is compared; the time of day is not part of what this test promises.
  EXPECT_EQ(FSite->GetSubscribeEndDate().date(), end.date());
  p.edtSubscribeTitle->setText("Join us");
  EXPECT_EQ(FSite->GetSubscribePopupTitle(), "Join us");
  p.mmoSubscribeMsg->setPlainText("Line 1\nLine 2");
  // The editor separates lines with a line feed alone, while the site returns carriage return and
  // line feed.
  EXPECT_EQ(FSite->GetSubscribePopupMessage(), "Line 1\r\nLine 2");
  p.cbxSubscribeImgPos->setCurrentIndex(3);
  // Qt sends activated only when a user picks an item, not for setCurrentIndex, so the test sends
  // it itself.
  Q_EMIT p.cbxSubscribeImgPos->activated(3);
  EXPECT_EQ(FSite->GetSubscribePopupImagePos(), 3);
}

TEST_F(SubscribePopup, APictureThatIsNoPictureIsRefusedAndDeleteClears) {
  FSite->SetUseSubscribePopup(true);
  TZvSettingsSubscribePage& p = Filled();
  const QString notPicture = PathOf("notes.png");
  // The name ends in .png but the content is text, so the refusal has to come from reading the
  // file.
  zvtest::WriteBytes(notPicture, "plain text");
  // Stands in for the file dialog and returns the path as if the user had chosen it.
  p.FOpenPictureFile = [&] { return notPicture; };
  p.btnAddSubscribeImg->click();
  EXPECT_TRUE(FSite->GetSubscribePopupImage().isEmpty());
  // Ends the test if there is no message, because last() must not be called on an empty list.
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Your picture file is not recognized");

  // No picture has this id. The buttons depend only on whether a value is stored.
  FSite->SetSubscribePopupImage("some-uid");
  // The site was changed behind the page's back, so the page is told to read the picture again.
  p.RefreshSubscribeImage();
  EXPECT_TRUE(p.btnAddSubscribeImg->isHidden());
  EXPECT_FALSE(p.btnDeleteSubscribeImg->isHidden());
  p.btnDeleteSubscribeImg->click();
  EXPECT_TRUE(FSite->GetSubscribePopupImage().isEmpty());
  EXPECT_FALSE(p.btnAddSubscribeImg->isHidden());
}

} // namespace

} // namespace test_SubscribePopup
