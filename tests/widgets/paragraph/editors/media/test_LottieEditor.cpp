// The Lottie editor through its interface: an address is stored only when it is one (trimmed)
// and joins the recent animations once, first; the width and speed are written and shown again
// by a load; the paste button follows the clipboard while the page is in sight; the picker's
// choice (the editor's edit) becomes the address; the help link asks for the help page.
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "fzvLottieEditor.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_LottieEditor {

namespace {

class LottieEditor : public zvtest::ObjectEditorTest {
 protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    zvtest::ObjectEditorTest::TearDown();
  }
};

} // namespace

TEST_F(LottieEditor, AddressIsStoredOnlyWhenItIsOneAndJoinsTheRecentList) {
  Open(TZvParaObject::Lottie, QString());
  auto* address = Control<QLineEdit>("edtLottieJsonURL");
  // A paragraph without an address shows the sample.
  EXPECT_EQ(address->text(), DefaultLottieURL());
  const QString ini = LottieRecentFile();
  QDir().mkpath(QFileInfo(ini).absolutePath());
  const QString url = QStringLiteral("https://lottie.host/Anim.JSON");
  const struct {
    QString typed;
    const char* stored; // "(absent)": nothing written
    bool refreshLater;
  } cases[] = {
      {QStringLiteral("ftp://x.example/a.json"), "(absent)", false},
      {QStringLiteral("  ") + url, "https://lottie.host/Anim.JSON", true},
      {url + QStringLiteral(" "), "https://lottie.host/Anim.JSON", true},
  };
  for (const auto& c : cases) {
    zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->stop();
    address->setText(c.typed);
    EXPECT_EQ(Key(QStringLiteral("lottie.url")), QString::fromLatin1(c.stored)) << c.typed.toStdString();
    // The animation is shown again once the typing pauses.
    EXPECT_EQ(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->isActive(), c.refreshLater) << c.typed.toStdString();
    if (!c.refreshLater) {
      EXPECT_FALSE(QFileInfo::exists(ini)) << c.typed.toStdString();
    }
  }
  EXPECT_EQ(Written(), 2);
  // The missing file stood for the sample; the address is listed once, first.
  EXPECT_EQ(QString::fromUtf8(zvtest::ReadBytes(ini)), url + QStringLiteral("\r\n") + DefaultLottieURL());
}

TEST_F(LottieEditor, WidthAndSpeedAreWrittenAndLoaded) {
  Open(TZvParaObject::Lottie, QStringLiteral("<width>150px</width>"));
  auto* width = Control<QComboBox>("cbxLottieWidth");
  auto* speed = Control<QComboBox>("cbxLottieSpeed");
  EXPECT_EQ(width->currentText(), QStringLiteral("150px"));
  EXPECT_EQ(speed->currentText(), QStringLiteral("1x"));
  EXPECT_FALSE(FSite->GetModified());
  Pick(speed, 4);
  EXPECT_EQ(Key(QStringLiteral("lottie.speed")), QStringLiteral("2x"));
  // A typed width is stored as typed; the object is generated again at once.
  FView.Scripts.clear();
  width->lineEdit()->setText(QStringLiteral("420px"));
  Q_EMIT width->lineEdit()->textEdited(QStringLiteral("420px"));
  EXPECT_EQ(Key(QStringLiteral("lottie.width")), QStringLiteral("420px"));
  EXPECT_FALSE(FView.Scripts.isEmpty());
  EXPECT_EQ(Written(), 2);
  EXPECT_TRUE(FSite->GetModified());
  FPanel->MapToBrickVal(A());
  EXPECT_EQ(width->currentText(), QStringLiteral("420px"));
  EXPECT_EQ(speed->currentText(), QStringLiteral("2x"));
}

TEST_F(LottieEditor, PasteButtonFollowsTheClipboardWhileInSight) {
  Open(TZvParaObject::Lottie, QString());
  FPanel->show();
  auto* paste = Control<QToolButton>("sbtPasteLottieURL");
  const std::pair<const char*, bool> clips[] = {{"https://lottie.host/a.json", true},
                                                {"https://example.com/a.json", false},
                                                {"https://lottie.host/a.LOTTIE", true}};
  for (const auto& [text, enabled] : clips) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    EXPECT_TRUE(zvtest::WaitFor([&] { return paste->isEnabled() == enabled; })) << text;
  }
  // The button pastes the clipboard's address into the edit, which stores it.
  paste->click();
  EXPECT_EQ(Key(QStringLiteral("lottie.url")), QStringLiteral("https://lottie.host/a.LOTTIE"));
  // A load finds the clipboard as it is.
  FPanel->hide();
  QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
  FPanel->MapToBrickVal(A());
  EXPECT_FALSE(paste->isEnabled());
}

TEST_F(LottieEditor, PickerChoiceBecomesTheAddress) {
  TZvObjectEditor& editor = Open(TZvParaObject::Lottie, QString());
  auto& lottie = dynamic_cast<TZvLottieEditor&>(editor);
  QString picked;
  lottie.SetAnimationPicker([&picked] { return picked; });
  // Cancelled: nothing changes.
  EXPECT_FALSE(editor.EditEntry(-1));
  EXPECT_EQ(Key(QStringLiteral("lottie.url")), QStringLiteral("(absent)"));
  picked = QStringLiteral("https://lottie.host/picked.lottie");
  Control<QToolButton>("sbtBrowseLottieAnimations")->click();
  EXPECT_EQ(Key(QStringLiteral("lottie.url")), QStringLiteral("https://lottie.host/picked.lottie"));
  EXPECT_EQ(editor.Kind(), TZvParaObject::Lottie);
}

TEST_F(LottieEditor, HelpLinkOpensTheHelpPage) {
  Open(TZvParaObject::Lottie, QString());
  auto* info = Control<TDVHtmlLabel>("htmlLottieInfo");
  EXPECT_TRUE(info->Markup().contains(QStringLiteral("<a:https://lottiefiles.com>")));
  QStringList opened;
  zvtest::PanelHost(*FPanel).Url = [&](const QString& url) {
    opened << url;
    return true;
  };
  Q_EMIT info->linkActivated(QStringLiteral("nop"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first().startsWith(QLatin1String("http"))) << opened.first().toStdString();
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_LottieEditor
