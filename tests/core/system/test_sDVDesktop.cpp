/*
 * Checks the desktop helpers by comparing their results with worked values, in several tests from
 * a table of cases. The clipboard test builds its main input with a helper that computes the byte
 * offsets for the header. The time and theme tests steer the code through process environment
 * variables, which keep their last value afterwards, while the waiting test installs its own
 * services object for the length of the wait.
 */
#include "sDVDesktop.h"

#include "uzvAppServices.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace test_sDVDesktop {

namespace {

// A clipboard block in the Windows HTML format around the given fragment; prefix text comes
// before the fragment inside the HTML.
QByteArray HtmlFormatBlock(const QByteArray& prefix, const QByteArray& fragment) {
  const QByteArray head = "Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\n";
  // Both numbers are padded to ten digits, so a header filled with zeros is as long as the final
  // one and the offsets can be computed before they are written into it.
  const qsizetype headSize = QString::fromLatin1(head).arg(0, 10, 10, QChar('0')).arg(0, 10, 10, QChar('0')).size();
  const qsizetype start = headSize + prefix.size();
  const qsizetype end = start + fragment.size();
  return QString::fromLatin1(head).arg(start, 10, 10, QChar('0')).arg(end, 10, 10, QChar('0')).toLatin1() +
         prefix + fragment + "<!--EndFragment--></body></html>";
}

TEST(ClipboardFragment, CutsByByteOffsets) {
  // Accented letters before the fragment take two bytes each.
  const QByteArray fragment = "<b>Gr\xC3\xBC\xC3\x9F" "e</b>";
  // The header takes 55 bytes and the prefix 36, so the 14-byte fragment spans offsets 91 to 105.
  // Applied to decoded text, these offsets would cut two characters late.
  const QByteArray block = HtmlFormatBlock("<html><body>\xC3\xA9\xC3\xA8<!--StartFragment-->", fragment);
  EXPECT_EQ(ExtractClipboardHtmlFragment(block), QStringLiteral("<b>Gr\u00fc\u00dfe</b>"));

  // The "-000000001" case is ten characters wide as well, so a check of the width alone would let
  // it through.
  struct Case {
    QByteArray block;
    const char* why;
  } empties[] = {
      {"Version:0.9\r\nEndHTML:0000000020\r\n<p>x</p>", "no StartHTML"},
      {"Version:0.9\r\nStartHTML:0000000010\r\n<p>x</p>", "no EndHTML"},
      {"StartHTML:105\r\nEndHTML:0000000200\r\n", "fewer than ten digits"},
      {"StartHTML:0000000050\r\nEndHTML:0000000050\r\n", "start not below end"},
      {"StartHTML:-000000001\r\nEndHTML:0000000050\r\n", "negative start"},
      {"", "empty"},
  };
  // In the check after this loop the two header lines take 22 and 20 bytes, so offset 42 is the
  // "a" of "abc".
  for (const auto& c : empties) EXPECT_EQ(ExtractClipboardHtmlFragment(c.block), "") << c.why;
  // An end beyond the block gives what is there.
  EXPECT_EQ(ExtractClipboardHtmlFragment("StartHTML:0000000042\r\nEndHTML:0000009999\r\nabc"), "abc");
}

TEST(DesktopTime, IsoUtcStamp) {
  // Paris is two hours ahead of UTC in July but one in January, which moves the second stamp to
  // the previous day.
  const QDateTime paris(QDate(2024, 7, 1), QTime(14, 0), QTimeZone("Europe/Paris"));
  EXPECT_EQ(DateTimeToIsoUtc(paris), "2024-07-01T12:00:00Z");
  const QDateTime winter(QDate(2024, 1, 15), QTime(0, 30, 5), QTimeZone("Europe/Paris"));
  EXPECT_EQ(DateTimeToIsoUtc(winter), "2024-01-14T23:30:05Z");

  // Local time of the process under a summer UTC+2 zone.
  qputenv("TZ", "Europe/Paris");
  // Makes the C library read TZ again; the next QDateTime names no zone and so counts as local
  // time.
  tzset();
  EXPECT_EQ(DateTimeToIsoUtc(QDateTime(QDate(2024, 7, 1), QTime(14, 0))), "2024-07-01T12:00:00Z");
  // Nothing given: now.
  const QDateTime now = QDateTime::fromString(DateTimeToIsoUtc(), Qt::ISODate);
  EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST(DesktopGeometry, FitRectKeepRatio) {
  struct Case {
    QRect r;
    // The ratio is a:b, and one that is not positive returns the rectangle unchanged. The cases
    // place the result left, centred or right for h of 1, 2 or 3; v matters only when height is
    // left over, as in 200 - 178 = 22 for v of 3. The unknown value 7 keeps the top left corner.
    int a, b, h, v;
    QRect expected;
  } cases[] = {
      {QRect(0, 0, 200, 100), 1, 1, 2, 2, QRect(50, 0, 100, 100)},
      {QRect(0, 0, 200, 100), 0, 1, 2, 2, QRect(0, 0, 200, 100)},
      {QRect(0, 0, 200, 100), 1, -1, 2, 2, QRect(0, 0, 200, 100)},
      {QRect(10, 20, 200, 100), 1, 1, 3, 1, QRect(110, 20, 100, 100)},
      {QRect(10, 20, 200, 100), 1, 1, 1, 3, QRect(10, 20, 100, 100)},
      {QRect(0, 0, 100, 200), 16, 9, 2, 2, QRect(0, 72, 100, 56)},   // 56.25 rounds to 56
      {QRect(0, 0, 100, 200), 9, 16, 1, 3, QRect(0, 22, 100, 178)},  // width-bound
      {QRect(0, 0, 300, 100), 1, 2, 2, 2, QRect(125, 0, 50, 100)},
      {QRect(0, 0, 5, 10), 2, 1, 7, 7, QRect(0, 0, 5, 2)},           // 2.5 rounds to even 2
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitRectKeepRatio(c.r, c.a, c.b, c.h, c.v), c.expected)
        << c.a << ":" << c.b << " in " << c.r.width() << "x" << c.r.height();
}

// Tags match in either case, and an unfinished tag passes through as it is. A closing paragraph
// tag depends on its opening one: it becomes </C> after a centred paragraph and vanishes
// otherwise.
TEST(LabelMarkup, ConvertsSimpleHtml) {
  struct Case {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<p>Go to <a href=\"page.html\">Go</a></p>", "Go to <a:page.html>Go</a>"},
      {"<a href = \"x.html\">X</ a> and <a href=\"y\">Y</a>", "<a:x.html>X</a> and <a:y>Y</a>"},
      {"<a href=\"open>no end", "<a href=\"open>no end"},
      {"<P ALIGN=\"CENTER\">mid</P><p class=\"x\">b</p>", "<C>mid</C>b"},
      {"a > b < c > d", "a &gt; b &lt; c > d"},
      {"<ul><li>x</li></UL>", "<br><ul><li>x</li></UL>"},
      {"Save && close", "Save & close"},
      {"<font color=\"#ff0000\">red</FONT>", "<fc:#ff0000>red</fc>"},
      {"<p unclosed", "<p unclosed"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToLabelMarkup(c.html), c.expected) << c.html;
}

TEST(DesktopMisc, WaitsWhileProcessingEvents) {
  struct Counter : TZvHeadlessAppServices {
    int calls = 0;
    void ProcessMessages() override { ++calls; }
  } counter;
  SetAppServices(&counter);
  QElapsedTimer t;
  t.start();
  WaitWithMessages(50);
  // The counter lives on this test's stack, so it must be unregistered before the test returns.
  SetAppServices(nullptr);
  EXPECT_GE(t.elapsed(), 50);
  EXPECT_GT(counter.calls, 0);
}

TEST(DesktopMisc, DarkThemeFromTheGtkTheme) {
  qputenv("GTK_THEME", "Adwaita:dark");
  EXPECT_TRUE(IsSystemDarkTheme());
  // The second answer must follow the changed variable; a result remembered from the first call
  // would fail here.
  qputenv("GTK_THEME", "Adwaita");
  EXPECT_FALSE(IsSystemDarkTheme());
}

} // namespace

} // namespace test_sDVDesktop
