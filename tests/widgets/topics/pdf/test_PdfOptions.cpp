// The save-as-PDF options dialog offscreen: the file asked first (cancel, the replacement
// question, the ".pdf" added, the folder remembered), the front-page list, the help address
// per interface language, and keyboard use.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogPrintSaveAsPdf.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvFolders.h"
#include "zvModalDriver.h"
#include "../zvPageCommandsFixture.h"
#include "zvFrameControls.h"

namespace test_PdfOptions {

namespace {

using zvtest::Ctl;

class PdfOptions : public zvtest::PageCommandsTest {
protected:
  void SetUp() override {
    PageCommandsTest::SetUp();
    OpenFixtureSite(false);
    BindZvTextDomain(zvtest::DataDir() + "/locale");
    UseUILanguage("en");
  }
  void TearDown() override {
    UseUILanguage("en");
    PageCommandsTest::TearDown();
  }
  // The dialog for the topic; the file dialog answers file (empty: cancelled) and records the
  // folder it was opened in.
  std::unique_ptr<TZvDialogPrintSaveAsPdf> Make(const QString& uid, const QString& file) {
    return std::make_unique<TZvDialogPrintSaveAsPdf>(nullptr, Topic(uid), [this, file](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
      FAsked << caption + "|" + folder + "|" + filter;
      return file;
    });
  }
  QString LastPdfDir() { return SettingsIni().ReadString("DlgBrowseFile", "LastPdfDir", ""); }
  QStringList FAsked;
};

TEST_F(PdfOptions, TheFileIsAskedFirst) {
  SettingsIni().WriteString("DlgBrowseFile", "LastOpenDir", PathOf("docs"));
  // Cancelled: no file, nothing remembered.
  auto dlg = Make("home", "");
  EXPECT_FALSE(dlg->FileChosen());
  EXPECT_EQ(FAsked, QStringList({"Save as PDF|" + PathOf("docs") + "|PDF file (*.pdf)"}));
  EXPECT_EQ(LastPdfDir(), "");
  // A new name without extension: ".pdf" added, its folder remembered and proposed next.
  QDir().mkpath(PathOf("out"));
  dlg = Make("home", PathOf("out/topic"));
  EXPECT_TRUE(dlg->FileChosen());
  EXPECT_EQ(Ctl<QLineEdit>(*dlg, "edtPdfFilename")->text(), PathOf("out/topic.pdf"));
  EXPECT_EQ(LastPdfDir(), PathOf("out"));
  FAsked.clear();
  // An existing file: declined, no file and the folder stays; accepted, taken.
  zvtest::WriteBytes(PathOf("other/old.pdf"), "old");
  for (const char* button : {"btnCancel", "btnOK2"}) {
    QString question;
    zvtest::ModalDriver driver({[&](QWidget* box) {
      if (auto* label = box->findChild<QWidget*>("htmlLabel")) question = label->property("text").toString();
      if (auto* b = box->findChild<QAbstractButton*>(button)) b->click();
    }});
    dlg = Make("home", PathOf("other/old.pdf"));
    const bool taken = QLatin1String(button) == QLatin1String("btnOK2");
    EXPECT_EQ(dlg->FileChosen(), taken) << button;
    EXPECT_EQ(LastPdfDir(), taken ? PathOf("other") : PathOf("out")) << button;
    EXPECT_EQ(Ctl<QLineEdit>(*dlg, "edtPdfFilename")->text(), taken ? PathOf("other/old.pdf") : QString()) << button;
    EXPECT_TRUE(question.contains("old.pdf")) << question.toStdString();
  }
  EXPECT_EQ(FAsked.first(), "Save as PDF|" + PathOf("out") + "|PDF file (*.pdf)");
  // A later browse that is cancelled keeps the file shown.
  QStringList answers{PathOf("out/a.pdf"), QString()};
  TZvDialogPrintSaveAsPdf later(nullptr, Topic("home"), [&](QWidget*, const QString&, const QString&, const QString&) {
    return answers.isEmpty() ? QString() : answers.takeFirst();
  });
  Ctl<QToolButton>(later, "sbtBrowsePDF")->click();
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_EQ(Ctl<QLineEdit>(later, "edtPdfFilename")->text(), PathOf("out/a.pdf"));
}

TEST_F(PdfOptions, FrontPagesAreTopLevelPagesOnly) {
  // A page with a title of its own shows it; a sub-page, a group, an album and a catalogue do not
  // show, nor does the topic saved.
  Topic("contact")->SetTopicTitle("<b>Write</b> to us");
  for (const char* saved : {"home", "contact", "art"}) {
    auto dlg = Make(saved, PathOf("x.pdf"));
    QStringList entries;
    for (int i = 0; i < Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")->count(); ++i)
      entries << Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")->itemText(i);
    QStringList expected{"<None>"};
    if (QLatin1String(saved) != QLatin1String("home")) expected << "Home";
    if (QLatin1String(saved) != QLatin1String("contact")) expected << "Contact (Write to us)";
    EXPECT_EQ(entries, expected) << saved;
    EXPECT_EQ(Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")->currentIndex(), 0);
    Ctl<QPushButton>(*dlg, "btnOK")->click();
    EXPECT_EQ(dlg->FrontPage(), nullptr);
    Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")->setCurrentIndex(1);
    Ctl<QPushButton>(*dlg, "btnOK")->click();
    EXPECT_EQ(dlg->FrontPage(), Topic(QLatin1String(saved) == QLatin1String("home") ? "contact" : "home")) << saved;
  }
}

TEST_F(PdfOptions, HelpAddressInEnglishUnlessFrenchOrEnglish) {
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nSavePdfHelp=https://www.zarvo.com/help/save-pdf.html\r\n");
  struct Case {
    const char* lang;
    const char* url;
  } cases[] = {
      {"de", "https://www.zarvo.com/en/help/save-pdf.html"},
      {"it", "https://www.zarvo.com/en/help/save-pdf.html"},
      {"fr", "https://www.zarvo.com/fr/help/save-pdf.html"},
      {"en", "https://www.zarvo.com/en/help/save-pdf.html"},
  };
  for (const Case& c : cases) {
    UseUILanguage(c.lang);
    auto dlg = Make("home", PathOf("x.pdf"));
    QStringList opened;
    dlg->SetUrlOpener([&](const QString& url) {
      opened << url;
      return true;
    });
    Ctl<QPushButton>(*dlg, "btnHelp")->click();
    EXPECT_EQ(opened, QStringList({c.url})) << c.lang;
  }
}

TEST_F(PdfOptions, CaptionsAndKeyboard) {
  auto dlg = Make("home", PathOf("x.pdf"));
  EXPECT_EQ(dlg->windowTitle(), "Save as PDF");
  EXPECT_EQ(Ctl<QRadioButton>(*dlg, "rbtPortrait")->text(), "Portrait");
  EXPECT_EQ(Ctl<QRadioButton>(*dlg, "rbtLandscape")->text(), "Landscape");
  EXPECT_TRUE(Ctl<QRadioButton>(*dlg, "rbtPortrait")->isChecked());
  EXPECT_TRUE(Ctl<QPushButton>(*dlg, "btnOK")->isDefault());
  EXPECT_TRUE(Ctl<QLineEdit>(*dlg, "edtPdfFilename")->isReadOnly());
  const QSize size = dlg->sizeHint();
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 700);
  // Escape cancels.
  dlg->show();
  ASSERT_TRUE(dlg->isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dlg.get(), &escape);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
}

} // namespace

} // namespace test_PdfOptions
