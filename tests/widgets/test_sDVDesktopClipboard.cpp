/*
 * Checks what GetClipboardHtml returns for different clipboard contents: HTML, plain text,
 * nothing, and the Windows format whose header gives byte offsets. Each test fills the clipboard
 * through Put and then reads it back.
 */
#include "sDVDesktop.h"

#include "zvTestSupport.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace test_sDVDesktopClipboard {

namespace {

class ClipboardTest : public zvtest::TempDirTest {
protected:
  void Put(const std::function<void(QMimeData*)>& fill) {
    auto* md = new QMimeData;
    fill(md);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(md);
  }
};

TEST_F(ClipboardTest, HtmlElsePlainText) {
  Put([](QMimeData* md) {
    md->setHtml("<b>bold</b>");
    md->setText("bold");
  });
  EXPECT_EQ(GetClipboardHtml(false), "<b>bold</b>");
  EXPECT_EQ(GetClipboardHtml(true), "bold");

  Put([](QMimeData* md) { md->setText("only text"); });
  EXPECT_EQ(GetClipboardHtml(false), "only text");

  Put([](QMimeData* md) {});
  EXPECT_EQ(GetClipboardHtml(false), "");
}

TEST_F(ClipboardTest, WindowsHtmlFormatIsCutToItsFragmentAndDumped) {
  // Offsets are bytes: the accented letters before the fragment count twice.
  const QByteArray head = "Version:0.9\r\nStartHTML:0000000065\r\nEndHTML:0000000077\r\n";
  // The header takes 55 bytes, <html> 6 and the two accented letters 4, which puts <b> at 65; the
  // bold part takes 12 more and ends at 77.
  const QByteArray fixed = head + "<html>\xC3\xA9\xC3\xA8<b>\xC3\xA9t\xC3\xA9</b></html>";
  ASSERT_EQ(fixed.indexOf("<b>"), 65);
  ASSERT_EQ(fixed.indexOf("</html>"), 77);
  Put([&](QMimeData* md) {
    // The closing zero byte belongs to the clipboard data only: the dump below is compared without
    // it.
    md->setData("application/x-qt-windows-mime;value=\"HTML Format\"", fixed + QByteArray(1, '\0'));
    md->setText("plain");
  });
  const QString dump = PathOf("clipboard.log");
  EXPECT_EQ(GetClipboardHtml(false, dump), QStringLiteral("<b>\u00e9t\u00e9</b>"));
  EXPECT_EQ(ReadFile("clipboard.log"),
            "************\r\n* RAW HTML *\r\n************\r\n" + fixed +
                "\r\n\r\n******************\r\n* PROCESSED HTML *\r\n******************\r\n\r\n"
                "<b>\xC3\xA9t\xC3\xA9</b>");

  // A broken header gives no fragment: the plain text steps in.
  QByteArray broken = fixed;
  // Dropping the eight zeros also moves the markup eight bytes forward, so 65 no longer points at
  // <b>.
  broken.replace("StartHTML:0000000065", "StartHTML:65");
  Put([&](QMimeData* md) {
    md->setData("application/x-qt-windows-mime;value=\"HTML Format\"", broken);
    md->setText("plain");
  });
  EXPECT_EQ(GetClipboardHtml(false), "plain");
}

} // namespace

} // namespace test_sDVDesktopClipboard
