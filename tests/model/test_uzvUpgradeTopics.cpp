/*
 * Writes one small site file per program version, opens it and checks which conversions opening
 * has applied to its single topic. The topic markup is the same each time, so the version text
 * alone decides the outcome. A table states for each version which of the three conversions must
 * have run.
 */
#include "sDVFiles.h"
#include "uzvTopic.h"
#include "zvSiteTestSupport.h"

using zvtest::SiteTest;

namespace {

class UpgradeTopicsTest : public SiteTest {
protected:
  std::unique_ptr<TZvSite> OpenSite(const QString& name, const QString& version) const {
    const QString dir = PathOf("sites/" + name) + "/";
    QDir().mkpath(dir);
    SaveTextFileUTF8(
        dir + "site14.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + version +
            "</zvversion></general><topics><topic type=\"standard\" uid=\"top00001\"><general><index>0</index>"
            "<title>A&lt;div&gt;B&lt;/div&gt;</title></general><iserv><poll><brickuid>x</brickuid></poll></iserv>"
            "<data><items><item uid=\"0123456789abcdef0123456789abcdef\"><brickvals>"
            "<brickval uid=\"bv000001\"><title>C&lt;div&gt;D&lt;/div&gt;</title><design><bkg><scale>2</scale></bkg></design>"
            "</brickval></brickvals></item></items></data></topic></topics></site>",
        true);
    return std::make_unique<TZvSite>(dir + "site14.xml", true);
  }
};

TEST_F(UpgradeTopicsTest, TopicContentByVersion) {
  struct Case {
    const char* version;
    bool parallax, noScale, brTitles;
  };
  // True means converted. The flags drop out one by one: 6.2 gets all three, 7.0 and 10.9 lose the
  // parallax step, 11.0 and 12.5 convert titles only, and 13.0 keeps the stored markup as it is.
  const Case cases[] = {
      {"6.2.0.1", true, true, true},
      {"7.0.0.1", false, true, true},
      {"10.9.0.1", false, true, true},
      {"11.0.0.1", false, false, true},
      {"12.5.0.1", false, false, true},
      {"13.0.0.1", false, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // A folder per case, t1 to t6, so no case opens a file written by another.
    auto site = OpenSite("t" + QString::number(++n), c.version);
    ASSERT_EQ(site->TopicList()->Count(), 1);
    TZvTopic* topic = site->TopicList()->Topic(0);
    TXMLTag* bv = topic->XMLData()->FindTag("data.items.item.brickvals.brickval");
    // Fatal on failure, because bv is dereferenced below.
    ASSERT_TRUE(bv);
    EXPECT_EQ(!topic->XMLData()->FindTag("iserv.poll.brickuid"), c.parallax);
    if (c.parallax) {
      EXPECT_EQ(topic->BrickVal_GetCSSParaStyle(bv), "zv-parallax");
    }
    EXPECT_EQ(!bv->FindTag("design.bkg.scale"), c.noScale);
    EXPECT_EQ(topic->XMLData()->ReadString("general.title"), c.brTitles ? "A<br>B" : "A<div>B</div>");
    EXPECT_EQ(bv->ReadString("title"), c.brTitles ? "C<br>D" : "C<div>D</div>");
  }
}

} // namespace
