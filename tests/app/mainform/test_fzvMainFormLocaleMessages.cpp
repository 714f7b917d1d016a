// The main window's offer to customise a predefined text opens the editor of the site's
// interface texts on the page asked for.
#include <gtest/gtest.h>

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include "fzvDialogLocaleSettings.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"

namespace test_fzvMainFormLocaleMessages {

namespace {

using LocaleMessagesDialogFromMainWindow = zvtest::MainFormHarness;

TEST_F(LocaleMessagesDialogFromMainWindow, AskForCustomizedTextOpensTheEditor) {
  TZvMainForm& w = Form();
  ASSERT_TRUE(w.CurrentSite());
  // The three ways through the two windows: No ends at the question, Yes followed by Cancel still
  // returns false, and Yes followed by OK returns true.
  struct TCase {
    QMessageBox::StandardButton answer;
    bool okInEditor;
    bool result;
  } cases[] = {
      {QMessageBox::No, false, false},
      {QMessageBox::Yes, false, false},
      {QMessageBox::Yes, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answer << " " << c.okInEditor);
    QString question;
    int page = -1;
    bool editorShown = false;
    // Both windows open inside AskForCustomizedText, so the steps are handed over beforehand, in
    // the order of the windows: the question first, then the editor. After No the second step is
    // never run and editorShown stays false.
    zvtest::ModalDriver driver({[&](QWidget* box) {
                                  auto* b = qobject_cast<QMessageBox*>(box);
                                  ASSERT_TRUE(b);
                                  question = b->text();
                                  b->button(c.answer)->click();
                                },
                                [&](QWidget* dlg) {
                                  auto* d = qobject_cast<TZvDialogLocaleSettings*>(dlg);
                                  ASSERT_TRUE(d);
                                  editorShown = true;
                                  page = d->tabSections->currentIndex();
                                  (c.okInEditor ? d->btnOK : d->btnCancel)->click();
                                }});
    // The last argument is the index of the editor's page, which is compared with the current tab
    // below.
    EXPECT_EQ(w.AskForCustomizedText(&w, "\"Error 404\"", 4), c.result);
    EXPECT_TRUE(question.startsWith("\"Error 404\" is one of the predefined texts")) << question.toStdString();
    EXPECT_EQ(editorShown, c.answer == QMessageBox::Yes);
    if (editorShown) {
      EXPECT_EQ(page, 4);
    }
    // This holds for the No case as well: the editor step left over there must not count as a
    // time-out.
    EXPECT_FALSE(driver.TimedOut());
  }
}

} // namespace

} // namespace test_fzvMainFormLocaleMessages
