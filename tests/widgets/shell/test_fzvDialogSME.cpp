/*
 * Opens the message boxes and the input box for real and answers them through a ModalDriver, whose
 * steps run while the call that opened the box is still waiting. What a step sees is copied into
 * locals of the test, because the box is gone once the call returns; those locals are declared
 * before the driver that writes to them. The checks then compare the returned result, the copied
 * state and the remembered answers in the settings file. Where a test calls a box without a step
 * left for it, the answer has to come without a window.
 */
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "zvModalDriver.h"

namespace test_fzvDialogSME {

using zvtest::Child;
using zvtest::ModalDriver;

// The language is set to English at both ends, since some tests switch to French or German and
// captions are compared as text.
class DialogTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    BindZvTextDomain(zvtest::DataDir() + "/locale");
    UseUILanguage("en");
  }
  void TearDown() override {
    UseUILanguage("en");
    SiteTest::TearDown();
  }
};

// The visible buttons of the message box, in its order.
QStringList VisibleButtons(QWidget* dlg) {
  // isVisible is true only while the dialog itself is on the screen, so this has to be called from
  // a driver step. The names come out in the order of this list, not by position.
  QStringList names;
  for (const char* n : {"btnHelp", "btnYes", "btnNo", "btnOK2", "btnOK", "btnCancel"})
    if (Child<QPushButton>(dlg, n)->isVisible()) names << n;
  return names;
}

TEST_F(DialogTest, MessageBoxButtonsFollowTheFlags) {
  // A lone OK is btnOK, while an OK that belongs to a pair is btnOK2. The flags decide this, not
  // what is finally shown: smeOkHelp without a help address hides btnHelp and still uses btnOK2.
  const struct {
    int flags;
    const char* help;
    QStringList buttons;
    const char* click;
    int result;
  } cases[] = {
      {0, "", {"btnOK"}, "btnOK", mrOk},
      {smeYesNoCancel, "", {"btnYes", "btnNo", "btnCancel"}, "btnNo", mrNo},
      {smeYesNo, "", {"btnYes", "btnNo"}, "btnNo", mrNo},
      {smeOkHelp, "", {"btnOK2"}, "btnOK2", mrOk},
      {smeOkHelp, "https://example.org/help", {"btnHelp", "btnOK2"}, "btnOK2", mrOk},
      {smeOkCancel, "", {"btnOK2", "btnCancel"}, "btnCancel", mrCancel},
      {smeSilent, "", {"btnOK"}, "btnOK", mrOk},
  };
  for (const auto& c : cases) {
    QStringList seen;
    bool onceVisible = true;
    // The driver has to exist before the message call, which does not return until a button is
    // clicked.
    ModalDriver driver({[&](QWidget* w) {
      seen = VisibleButtons(w);
      onceVisible = Child<QCheckBox>(w, "chkOnce")->isVisible();
      Child<QPushButton>(w, c.click)->click();
    }});
    EXPECT_EQ(SMEMessageDlg(mtWarning, "Hello", c.flags, QString(), c.help), c.result) << c.flags;
    EXPECT_EQ(seen, c.buttons) << c.flags;
    // None of these flags asks for a remembered answer, so the check box stays hidden.
    EXPECT_FALSE(onceVisible);
    EXPECT_FALSE(driver.TimedOut());
  }
}

TEST_F(DialogTest, RemembersShowOnceAndNotAgainPerMessage) {
  // Flag 1: shown the first time only.
  {
    ModalDriver driver({[](QWidget* w) { Child<QPushButton>(w, "btnOK")->click(); }});
    EXPECT_EQ(SMEMessageDlg(mtInformation, "Welcome", smeShowOnce, "welcome"), mrOk);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_TRUE(SettingsIni().ReadBool("SME_welcome", "ShowOnce", false));
  // No driver is waiting now, so a box that opened would have nobody to close it. The answer
  // depends on the buttons asked for, not on the button clicked earlier: mrOk for a plain box,
  // mrYes for one with Yes, No and Cancel.
  EXPECT_EQ(SMEMessageDlg(mtInformation, "Welcome", smeShowOnce, "welcome"), mrOk);
  EXPECT_EQ(SMEMessageDlg(mtInformation, "Welcome", smeShowOnce | smeYesNoCancel, "welcome"), mrYes);

  // Flag 2: the box ticked and closed with Cancel still stores NotAgain.
  {
    bool visible = false;
    ModalDriver driver({[&](QWidget* w) {
      auto* once = Child<QCheckBox>(w, "chkOnce");
      visible = once->isVisible();
      once->setChecked(true);
      Child<QPushButton>(w, "btnCancel")->click();
    }});
    EXPECT_EQ(SMEMessageDlg(mtConfirmation, "Sure?", smeNotAgain | smeYesNoCancel, "nag"), mrCancel);
    EXPECT_TRUE(visible);
  }
  EXPECT_TRUE(SettingsIni().ReadBool("SME_nag", "NotAgain", false));
  EXPECT_FALSE(SettingsIni().ValueExists("SME_nag", "ShowOnce"));
  // The box was closed with Cancel, yet the silent answer is mrYes: only the wish not to be asked
  // is stored, not the choice.
  EXPECT_EQ(SMEMessageDlg(mtConfirmation, "Sure?", smeNotAgain | smeYesNoCancel, "nag"), mrYes);
  EXPECT_EQ(SMEMessageDlg(mtConfirmation, "Sure?", smeNotAgain, "nag"), mrOk);

  // Not ticked: nothing stored, shown again.
  {
    ModalDriver driver({[](QWidget* w) { Child<QPushButton>(w, "btnOK")->click(); }});
    EXPECT_EQ(SMEMessageDlg(mtWarning, "Again", smeNotAgain, "again"), mrOk);
  }
  EXPECT_FALSE(SettingsIni().SectionExists("SME_again"));

  // Remembering without an id shows nothing at all.
  EXPECT_EQ(SMEMessageDlg(mtWarning, "x", smeShowOnce, "  "), mrOk);
  // An empty id is treated like one of spaces only. Nothing may be stored for it either, or all
  // messages without an id would share the section "SME_".
  EXPECT_EQ(SMEMessageDlg(mtWarning, "x", smeNotAgain | smeYesNoCancel, ""), mrYes);
  EXPECT_FALSE(SettingsIni().SectionExists("SME_"));

  // The reset goes by section names that begin with "SME_" in capitals. A section in lower case
  // and a key of that name in another section are decoys that have to survive.
  SettingsIni().WriteString("sme_lower", "k", "1");
  SettingsIni().WriteString("Other", "SME_", "1");
  ResetRememberedAnswers();
  EXPECT_EQ(SettingsIni().ReadSections().filter("SME_", Qt::CaseSensitive), QStringList());
  EXPECT_TRUE(SettingsIni().SectionExists("sme_lower"));
  EXPECT_TRUE(SettingsIni().SectionExists("Other"));
}

TEST_F(DialogTest, MessageBoxCaptionTextHeightAndEscape) {
  UseUILanguage("fr");
  QString title, markup;
  int shortHeight = 0, longHeight = 0, minimum = 0;
  ModalDriver driver({[&](QWidget* w) {
                        title = w->windowTitle();
                        markup = Child<TDVHtmlLabel>(w, "htmlLabel")->Markup();
                        shortHeight = w->height();
                        // The least height is 200 pixels at 96 dpi, scaled to the screen: at 120
                        // dpi it is 200 * 120 / 96 = 250.
                        minimum = 200 * qRound(w->screen()->logicalDotsPerInch()) / 96;
                        // Escape answers mrCancel even though this box was opened without asking
                        // for a Cancel button.
                        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(w, &esc);
                      },
                      [&](QWidget* w) {
                        longHeight = w->height();
                        Child<QPushButton>(w, "btnOK")->click();
                      }});
  EXPECT_EQ(SMEMessageDlg(mtConfirmation, R"(Go <a href="https://example.org/">there</a>)"), mrCancel);
  EXPECT_EQ(title, "Confirmer");
  // An HTML link in the message is rewritten into the label's own <a:...> form.
  EXPECT_EQ(markup, "Go <a:https://example.org/>there</a>");
  EXPECT_EQ(shortHeight, minimum);
  QString longText;
  for (int i = 0; i < 40; ++i) longText += "A line of the message<br>";
  EXPECT_EQ(SMEMessageDlg(mtError, longText), mrOk);
  EXPECT_GT(longHeight, minimum);
}

TEST_F(DialogTest, StandardMessageBoxTranslatesCaptionAndButtons) {
  UseUILanguage("de");
  QString title;
  QStringList captions;
  ModalDriver driver({[&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(box);
    title = box->windowTitle();
    for (QAbstractButton* b : box->buttons()) captions << b->text();
    box->button(QMessageBox::No)->click();
  }});
  EXPECT_EQ(zvMessageDlg("Really?", mtConfirmation, mbYes | mbNo | mbCancel), mrNo);
  EXPECT_EQ(title, "Bestätigen");
  // The order of the buttons in a QMessageBox depends on the platform, so the captions are sorted
  // before they are compared.
  captions.sort();
  EXPECT_EQ(captions, QStringList({"Abbrechen", "Ja", "Nein"}));
  EXPECT_EQ(ButtonOfModalResult(mrNo), mbNo);
  EXPECT_EQ(ModalResultOfButton(mbYesToAll), mrYesToAll);
}

// The standard box sizes itself to its text; a text taller than the screen scrolls inside
// the box, which stays on the screen with its buttons in view.
TEST_F(DialogTest, StandardMessageBoxWithALongTextScrollsAndKeepsItsButtonsInView) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Seen {
    bool scrolls = false;
    QString text, shown;
    QRect box;
    QList<QRect> buttons;
    int scrollRange = 0;
  };
  // Makes a driver step that fills the given record and then clicks No. The step keeps only a
  // reference, so the record has to outlive the driver; hence the inner blocks around the drivers
  // below.
  const auto look = [](Seen& seen) {
    return [&seen](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box);
      seen.text = box->text();
      seen.box = box->frameGeometry();
      // Each button is mapped into the coordinates of the box and cut to its area. One pushed
      // below the edge is left with no height and fails the check at the end.
      for (QAbstractButton* b : box->buttons())
        seen.buttons << QRect(b->mapTo(box, QPoint(0, 0)), b->size()).intersected(box->rect());
      // The scroll area exists only for a text that does not fit, so finding it by name tells the
      // two kinds of box apart.
      if (auto* scroll = box->findChild<QScrollArea*>("zvFitScroll")) {
        seen.scrolls = true;
        seen.shown = qobject_cast<QLabel*>(scroll->widget())->text();
        seen.scrollRange = scroll->verticalScrollBar()->maximum();
      }
      box->button(QMessageBox::No)->click();
    };
  };
  Seen brief;
  {
    ModalDriver driver({look(brief)});
    EXPECT_EQ(zvMessageDlg("Remove the picture?", mtConfirmation, mbYes | mbNo), mrNo);
  }
  EXPECT_FALSE(brief.scrolls) << "a short text is shown as the platform shows it";
  EXPECT_EQ(brief.text, "Remove the picture?");

  // A text that grows line by line, as a list of files does.
  QString list = "These files will be removed:\r\n";
  // With the heading and the question this makes 152 lines, meant to be taller than the screen.
  for (int i = 1; i <= 150; ++i) list += QString("photo-%1.jpg in the folder of the site\r\n").arg(i);
  list += "Do you want to continue?";
  Seen grown;
  {
    ModalDriver driver({look(grown)});
    EXPECT_EQ(zvMessageDlg(list, mtConfirmation, mbYes | mbNo), mrNo);
  }
  EXPECT_TRUE(grown.scrolls);
  EXPECT_EQ(grown.shown, list);
  EXPECT_EQ(grown.text, list) << "the box still answers its whole text";
  // A maximum above zero means that the text is taller than the part in view and can really be
  // scrolled.
  EXPECT_GT(grown.scrollRange, 0);
  EXPECT_TRUE(screen.contains(grown.box)) << grown.box.y() << "+" << grown.box.height() << " on " << screen.height();
  ASSERT_EQ(grown.buttons.size(), 2);
  for (const QRect& b : grown.buttons) EXPECT_GT(b.height(), 10) << "a button out of view";
}

TEST_F(DialogTest, InputBoxLimitsTheTextAndAsksTheValidator) {
  // The validator accepts any text that is not empty. It is asked at the start and again after
  // each change, so OK goes off, on and off again with the contents.
  TZvInputQueryForm form("Name", "<b>Your name</b>", "", [](const QString& s) { return !s.isEmpty(); });
  EXPECT_EQ(form.windowTitle(), "Name");
  EXPECT_EQ(form.htmlPrompt->Markup(), "<b>Your name</b>");
  EXPECT_FALSE(form.btnOK->isEnabled());
  form.edtValue->insert("a");
  EXPECT_TRUE(form.btnOK->isEnabled());
  // One character and 300 more would make 301; the edit cuts the text at 255.
  form.edtValue->insert(QString(300, 'x'));
  EXPECT_EQ(form.edtValue->text().size(), 255);
  form.edtValue->clear();
  EXPECT_FALSE(form.btnOK->isEnabled());

  // Modal: OK hands the text back, Cancel keeps the value.
  QString value = "start";
  QString selected;
  // One step for each of the three calls below, in their order.
  ModalDriver driver({[&](QWidget* w) {
                        auto* edit = Child<QLineEdit>(w, "edtValue");
                        selected = edit->selectedText();
                        edit->setText("typed");
                        Child<QPushButton>(w, "btnOK")->click();
                      },
                      [](QWidget* w) { Child<QPushButton>(w, "btnCancel")->click(); },
                      [](QWidget* w) { Child<QPushButton>(w, "btnCancel")->click(); }});
  EXPECT_TRUE(zvInputQuery("Caption", "Prompt", value));
  // The old value is selected when the box opens, so typing replaces it.
  EXPECT_EQ(selected, "start");
  EXPECT_EQ(value, "typed");
  EXPECT_FALSE(zvInputQuery("Caption", "Prompt", value));
  EXPECT_EQ(value, "typed");
  // On Cancel zvInputBox returns the default text, where zvInputQuery returns false and leaves its
  // argument alone.
  EXPECT_EQ(zvInputBox("Caption", "Prompt", "default"), "default");
  EXPECT_FALSE(driver.TimedOut());
}

} // namespace test_fzvDialogSME
