// The TikTok editor through its interface: the pasted embed code is cleaned down to its markup
// and shown as the video's account, the page loaded again; a clipboard without a code, or with a
// cut one, is refused and said so; the help button asks for the help page.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvPanelHost.h"

namespace test_TikTokEditor {

namespace {

class TikTokEditor : public zvtest::ObjectEditorTest {
 protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    zvtest::ObjectEditorTest::TearDown();
  }
};

} // namespace

TEST_F(TikTokEditor, PasteIsCleanedOrRefused) {
  const struct {
    const char* what;
    const char* clipboard;
    const char* stored; // "(absent)" when refused
    const char* shown;
    const char* told; // part of the message, "" none
  } cases[] = {
      {"no code", "no code", "(absent)", "", "You need to copy the code"},
      {"cut code", "<blockquote class=\"tiktok-embed\"><section>cut", "(absent)", "", "incomplete or invalid"},
      {"cleaned",
       "<blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@me/video/1\" onload=\"x()\"><section>v"
       "</section></blockquote><script src=\"https://www.tiktok.com/embed.js\"></script>",
       "<blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@me/video/1\"><section>v</section>"
       "</blockquote>",
       "@me/video/1", ""},
  };
  for (const auto& c : cases) {
    Open(TZvParaObject::TikTok, QString());
    QStringList reloads;
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, FPanel.get(), [&] { reloads << "page"; });
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    Control<QToolButton>("PngSpeedButton25")->click();
    EXPECT_EQ(Key(QStringLiteral("tiktok.code")), QString::fromLatin1(c.stored)) << c.what;
    EXPECT_EQ(Control<QLineEdit>("edtTikTokCode")->text(), QString::fromLatin1(c.shown)) << c.what;
    const bool refused = *c.told != 0;
    EXPECT_EQ(HeadlessAppServices().Messages().join(u'|').contains(QLatin1String(c.told)), true) << c.what;
    EXPECT_EQ(HeadlessAppServices().Messages().isEmpty(), !refused) << c.what;
    EXPECT_EQ(reloads.size(), refused ? 0 : 1) << c.what;
    EXPECT_EQ(FSite->GetModified(), !refused) << c.what;
  }
}

TEST_F(TikTokEditor, LoadShowsTheAccountAndHelpOpensItsPage) {
  Open(TZvParaObject::TikTok,
       QStringLiteral("<code>&lt;blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@zarvo/video/7\"&gt;"
                      "&lt;/blockquote&gt;</code>"));
  EXPECT_EQ(Control<QLineEdit>("edtTikTokCode")->text(), QStringLiteral("@zarvo/video/7"));
  QStringList opened;
  zvtest::PanelHost(*FPanel).Url = [&](const QString& url) {
    opened << url;
    return true;
  };
  Control<QToolButton>("Image1")->click();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first().startsWith(QLatin1String("http"))) << opened.first().toStdString();
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_TikTokEditor
