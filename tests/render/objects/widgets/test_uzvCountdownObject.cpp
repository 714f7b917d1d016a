// The countdown object: its element with every data attribute per pass, sizes, labels
// escaped twice, hidden units, the redirect and the design-page start script.
#include "../zvObjectTestSupport.h"

#include "sDVFiles.h"
#include "uzvCountdownObject.h"

namespace test_uzvCountdownObject {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// CountdownPara stores a fixed date, Countdown renders it, and WriteStyle puts a style sheet where
// the design pass picks it up. Settings are written to the paragraph between these steps, and the
// same paragraph can be rendered again in another pass.
class CountdownTest : public ObjectTest {
protected:
  TXMLTag* CountdownPara() {
    TXMLTag* bv = NewPara();
    bv->FindTag("countdown", true)->SetAttr("used", "yes");
    // A fixed date keeps the rendered data-date, and so the golden files, independent of the
    // clock.
    bv->FindTag("countdown", true)->WriteDateTime("date", QDateTime(QDate(2027, 3, 4), QTime(5, 6, 7)));
    return bv;
  }
  QString Countdown(TXMLTag* bv, QString* objW = nullptr) {
    QString w;
    const QString html = BrickVal_GenerateCountdown(*Topic("Parags01"), bv, w);
    if (objW) *objW = w;
    return html;
  }
  void WriteStyle(const QString& text) {
    QDir().mkpath(ScriptsDir() + "countdown");
    // ASSERT works only in a function returning void, and it leaves just this helper: the calling
    // test goes on after a failure.
    ASSERT_TRUE(SaveTextFileUTF8(ScriptsDir() + "countdown/countdown.css", text, false));
  }
};

} // namespace

TEST_F(CountdownTest, GoldenCountdownsPerPass) {
  // Design pages carry the style inside a script string, so the sample has line breaks, a tab,
  // quotes, a backslash and a closing style tag, all of which need care there.
  WriteStyle(".time_circles {\r\n\tposition: relative;\r\n}\r\n.x:before{content:\"\\\"</style>\"}\r\n");
  for (const char* pass : {"publish", "design"})
    for (bool settings : {false, true}) {
      EditPass(pass, false);
      FCount = 0;
      TXMLTag* bv = CountdownPara();
      if (settings) {
        BrickVal_SetCountdownLabel(*Topic("Parags01"), bv, true, "Soon:\r\n\"Tom & Jerry\"");
        BrickVal_SetCountdownLabel(*Topic("Parags01"), bv, false, "Done <now>");
        bv->WriteBool("countdown.hours.show", false);
        bv->WriteString("countdown.days.color", "#123456");
        bv->WriteBool("countdown.nocircles", true);
        bv->WriteBool("countdown.count_past_zero", true);
        bv->WriteString("countdown.redirect", "https://example.com/\"x\"");
        // A zero width and an empty height go in together, so the golden files record what is
        // rendered for sizes that cannot be used as they are.
        bv->WriteString("countdown.width", "0");
        bv->WriteString("countdown.height", "");
        bv->WriteString("countdown.circle_bkcolor", "#000");
      }
      QString objW;
      const QString actual = Countdown(bv, &objW) + "\n-- objW " + objW + "\n";
      const QString name = QString("widgets/countdown-%1%2.html").arg(pass, settings ? "-settings" : "");
      EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
    }
}

TEST_F(CountdownTest, LabelsSizesUnitsAndRedirect) {
  EditPass("publish", false);
  TXMLTag* bv = CountdownPara();
  // The flag picks the label: true is the start text. The getter returns it as written, line break
  // included, and the other label stays empty.
  BrickVal_SetCountdownLabel(*Topic("Parags01"), bv, true, "Two\r\nlines & more");
  EXPECT_EQ(BrickVal_GetCountdownLabel(*Topic("Parags01"), bv, true), "Two\r\nlines & more");
  EXPECT_EQ(BrickVal_GetCountdownLabel(*Topic("Parags01"), bv, false), "");
  bv->WriteString("countdown.width", "500");
  bv->WriteBool("countdown.seconds.show", false);
  bv->WriteString("countdown.redirect", "https://example.com/\"next\"");
  QString objW;
  const QString html = Countdown(bv, &objW);
  EXPECT_EQ(objW, "500px");
  // First the line break becomes a br tag and & becomes &amp;amp; the result is then escaped again
  // for the attribute, which gives &lt;br&gt; and &amp;amp;.
  EXPECT_TRUE(html.contains("data-start-text=\"Two&lt;br&gt;lines &amp;amp; more\" ")) << html.toStdString();
  EXPECT_TRUE(html.contains("data-seconds-show=\"0\" "));
  // A hidden unit keeps its show attribute, set to 0, but loses its colour.
  EXPECT_FALSE(html.contains("data-seconds-color"));
  // Double quotes are dropped from the address, not escaped.
  EXPECT_TRUE(html.contains("data-redirect=\"https://example.com/next\" "));
  // The circles take the wrapper's width, at most the stored one, in the stored proportions.
  EXPECT_TRUE(html.contains("style=\"max-width:500px;overflow:hidden;text-align:center;\"")) << html.toStdString();
  // Only the width is stored here, so the 180 is the default height and the ratio is 500 to 180.
  EXPECT_TRUE(html.contains("style=\"width:100%;aspect-ratio:500 / 180;\" data-date=\"2027-03-04 05:06:07\" "));
  // Design pages never redirect.
  EditPass("design", false);
  // The paragraph still holds the redirect; the pass alone suppresses it.
  EXPECT_FALSE(Countdown(bv).contains("data-redirect"));
}

TEST_F(CountdownTest, MissingDateCountsToNowAndMissingStyleGivesNone) {
  EditPass("design", false);
  // Makes sure no style sheet is there, whatever was written to the folder before.
  QFile::remove(ScriptsDir() + "countdown/countdown.css");
  TXMLTag* bv = NewPara();
  // One second of slack, because the rendered date has whole seconds only.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  const QString html = Countdown(bv);
  const QRegularExpressionMatch m = QRegularExpression("data-date=\"([^\"]+)\"").match(html);
  ASSERT_TRUE(m.hasMatch());
  const QDateTime date = QDateTime::fromString(m.captured(1), "yyyy-MM-dd HH:mm:ss");
  // Cuts the limit to a whole second as well. Rendered at 10:00:05.700, before is 10:00:04.700 and
  // the limit 10:00:04.000, while the page says 10:00:05.
  EXPECT_GE(date, before.addMSecs(-before.time().msec()));
  EXPECT_LE(date, QDateTime::currentDateTime());
  EXPECT_TRUE(html.contains("$(\"#dynamic-countdown\").text(\"\");")) << html.toStdString();
  // A style written later is read then.
  WriteStyle("a{b:c}\r\n");
  // The sheet is read anew at each rendering, and its final line break does not reach the string.
  EXPECT_TRUE(Countdown(bv).contains("$(\"#dynamic-countdown\").text(\"a{b:c}\");"));
}

} // namespace test_uzvCountdownObject
