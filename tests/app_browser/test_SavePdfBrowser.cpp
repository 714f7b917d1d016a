// A topic saved as PDF through the real main window: the topics frame as the program makes
// it, the print pages of the preview, the printable page and the off-screen printer. The
// PDF is checked with qpdf, pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include "fzvDialogPrintSaveAsPdf.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicItemCommands.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteBuildHooks.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsFrameRegistration.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"
#include "zvFrameControls.h"

namespace test_SavePdfBrowser {

namespace {

using zvtest::Ctl;

class SavePdfBrowser : public zvtest::MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    for (const char* tool : {"qpdf", "pdfinfo", "pdftotext"}) zvtest::NeedPeer(tool);
    // The site opens with its theme, and pages render, as in the program.
    RegisterMediaLib();
    RegisterSiteTheme();
    RegisterRenderHooks();
    RegisterBuilderHooks();
  }
  void TearDown() override {
    FFrame.reset();
    MainFormHarness::TearDown();
    SetSiteThemeFactory({});
    SetSiteMediaLibFactory({});
    ResetEditorFlags();
  }
  // The topics frame made as the main window makes it.
  TZvMainFrameTopics& Frame() {
    TZvMainForm& w = Form();
    RegisterTopicsFrame();
    auto* frame = dynamic_cast<TZvMainFrameTopics*>(FindWorkFrameClass("TZvMainFrameTopics")(&w));
    EXPECT_NE(frame, nullptr);
    FFrame.reset(frame);
    frame->Seams().CreateBrowser = false;
    return *frame;
  }
  // A page topic of the open site whose first paragraph holds text.
  TZvTopic* AddPage(const QString& name, const QString& text) {
    TZvSite& site = *Form().CurrentSite();
    TZvTopic* topic = site.AddTopic("page", name, name, false, false);
    EXPECT_NE(topic, nullptr);
    TXMLTag* brick = topic->Item_GetFirstBrickVal(topic->Item_GetAllItems().first());
    EXPECT_NE(brick, nullptr);
    site.WriteLocString(brick, "text", text);
    return topic;
  }
  // Saves the topic through the frame: the file and options answered, the end of the print
  // awaited and its box answered with Cancel; the box's text.
  QString Save(TZvTopic* topic, const QString& pdf, bool landscape, const QString& front) {
    TZvMainFrameTopics& f = *FFrame;
    f.SelectTopic(topic);
    f.Seams().SaveFileName = [pdf](const QString&, const QString&, const QString&) {
      return pdf;
    };
    f.Seams().ExecDialog = [&](QDialog& d) {
      auto& dlg = dynamic_cast<TZvDialogPrintSaveAsPdf&>(d);
      Ctl<QRadioButton>(dlg, "rbtLandscape")->setChecked(landscape);
      Ctl<QRadioButton>(dlg, "rbtPortrait")->setChecked(!landscape);
      Ctl<QCheckBox>(dlg, "chxPageBreak")->setChecked(false);
      Ctl<QComboBox>(dlg, "cbxPdfFrontpage")
          ->setCurrentIndex(front.isEmpty() ? 0 : Ctl<QComboBox>(dlg, "cbxPdfFrontpage")->findText(front));
      Ctl<QPushButton>(dlg, "btnOK")->click();
      return int(QDialog::Accepted);
    };
    QString text;
    bool answered = false;
    // The box comes after the pass and the print: more than the driver's usual 10 s on a busy machine.
    std::vector<zvtest::ModalDriver::Step> steps{zvtest::ReadAndCancelBox(text, answered)};
    // An existing file: OK to the replacement question first.
    if (QFileInfo::exists(pdf))
      steps.insert(steps.begin(), [](QWidget* box) {
        if (auto* b = box->findChild<QAbstractButton*>("btnOK2")) b->click();
      });
    zvtest::ModalDriver driver(steps, 120000);
    f.ItemCommands().WMSavePdf("0");
    EXPECT_FALSE(PdfExportActive);
    EXPECT_TRUE(zvtest::WaitFor([&] { return answered; }, 60000));
    return text;
  }
  static QString Tool(const QString& tool, const QStringList& args, int* code = nullptr) {
    QString out;
    const int rc = zvtest::RunTool(tool, args, &out);
    if (code) *code = rc;
    return out;
  }
  static bool Landscape(const QString& pdf) {
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(Tool("pdfinfo", {pdf}));
    EXPECT_TRUE(m.hasMatch());
    return m.captured(1).toDouble() > m.captured(2).toDouble();
  }
  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

TEST_F(SavePdfBrowser, TopicWithFrontPageInTheChosenOrientation) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* topic = AddPage("Résumé", "<p>Café crème à Noël — Ωμέγα Привет мир</p>");
  AddPage("Cover", "<p>Cover sheet text</p>");
  f.ResetTopicList();
  QDir().mkpath(PathOf("out"));

  // Landscape, with the front page: its text first, on a page of its own.
  const QString pdf = PathOf("out/topic.pdf");
  const QString box = Save(topic, pdf, true, "Cover");
  ASSERT_TRUE(QFileInfo::exists(pdf)) << box.toStdString();
  EXPECT_TRUE(box.contains("topic.pdf")) << box.toStdString();
  int rc = -1;
  const QString check = Tool("qpdf", {"--check", pdf}, &rc);
  EXPECT_EQ(rc, 0) << check.toStdString();
  EXPECT_TRUE(Landscape(pdf));
  const QString all = Tool("pdftotext", {pdf, "-"});
  EXPECT_TRUE(all.contains("Café crème à Noël")) << all.toStdString();
  EXPECT_TRUE(all.contains("Ωμέγα Привет мир")) << all.toStdString();
  const QString first = Tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
  EXPECT_TRUE(first.contains("Cover sheet text")) << first.toStdString();
  EXPECT_FALSE(first.contains("Café crème")) << first.toStdString();
  EXPECT_LT(all.indexOf("Cover sheet text"), all.indexOf("Café crème"));

  // Portrait, without front page, over the earlier file.
  Save(topic, pdf, false, QString());
  EXPECT_FALSE(Landscape(pdf));
  const QString again = Tool("pdftotext", {pdf, "-"});
  EXPECT_TRUE(again.contains("Ωμέγα")) << again.toStdString();
  EXPECT_FALSE(again.contains("Cover sheet text"));
  EXPECT_EQ(Tool("qpdf", {"--check", pdf}, &rc).isEmpty(), false);
  EXPECT_EQ(rc, 0);
}

} // namespace

} // namespace test_SavePdfBrowser
