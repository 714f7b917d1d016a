// Background rules of paragraphs: a table of stored settings and passes against the rules.
#include "zvParagraphTestSupport.h"

#include "uzvParagraphBackground.h"

namespace test_uzvParagraphBackground {

using zvtest::ParagraphTest;

namespace {

// Checks the CSS that BrickVal_GetCssBkgStyles writes for the settings stored under design.bkg of
// one paragraph. The expected text is put together from shared fragments, and each case compares
// the whole string, so the order of declarations counts as much as their values. The pass mode,
// the WebP switch and the stored settings are set anew for each case on the same paragraph. A
// second test changes the site settings behind the small-screen rule.
class ParagraphBackgroundTest : public ParagraphTest {};

// Left open on purpose: a case adds its own declarations, if it has some, and then the closing
// brace. The same goes for kBefore.
const QString kClass = QStringLiteral(".zv-bkgimg-Bkg00001{z-index:0;position:relative;overflow-y:hidden;overflow-x:hidden;");
const QString kBefore = QStringLiteral(
    ".zv-bkgimg-Bkg00001::before{content:\"\";position:absolute;z-index:-1;top:0;bottom:0;left:0;right:0;");
const QString kPic = QStringLiteral("background:url(\"_media/img/xlarge/sky.jpg\");");
const QString kLayout = QStringLiteral("background-size:cover;background-repeat:no-repeat;background-position:center;");
// The feature is "max-device-width:" in publish passes and "max-width:" in preview. 1024px is the
// width the site gives while no test sets another.
QString SmallScreens(const char* feature) {
  return QStringLiteral("@media only screen and (") + feature +
         QStringLiteral("1024px){.zv-bkgimg-Bkg00001::before{background-attachment:scroll;}}");
}

} // namespace

TEST_F(ParagraphBackgroundTest, RulesByStoredSettingsAndPass) {
  const struct {
    const char* name;
    const char* mode;
    bool webp;
    // An empty list stands for a paragraph with no background stored. Cases without fixed=0 expect
    // the scroll rule for small screens when published or previewed, even for a plain colour.
    QStringList settings;  // key=value below design.bkg
    QString expected;
  } cases[] = {
      {"nothing", "publish", false, {}, ""},
      {"no colour", "design", false, {"color=#000001", "color2=#123456"}, ""},
      {"published colour", "publish", false, {"color=#336699"},
       kClass + "}" + kBefore + "background-color:#369;}" + SmallScreens("max-device-width:")},
      {"published gradient", "publish", false, {"color=#336699", "color2=#102030", "fixed=0"},
       kClass + "}" + kBefore + "background-image:linear-gradient(to bottom,#369,#102030);" + kLayout + "}"},
      {"published picture", "publish", false, {"muid=sky.jpg", "fixed=0"}, kClass + "}" + kBefore + kPic + kLayout + "}"},
      {"picture with colour, blurred, fixed", "publish", false, {"muid=sky.jpg", "color=#FFCC00", "blur=3"},
       kClass + "background-color:#FC0;}" + kBefore + kPic + kLayout +
           "filter:blur(5px);background-attachment:fixed;}" + SmallScreens("max-device-width:")},
      {"WebP with opacity", "publish", true, {"muid=sky.jpg", "fixed=0", "opacity=7"},
       kClass + "}" + kBefore + kPic + "background:-webkit-image-set(url(\"_media/img/xlarge/sky.webp\") 1x);" + kLayout +
           "opacity:0.7;}@media not all and (min-resolution:.001dpcm){@supports (-webkit-appearance:none){"
           ".zv-bkgimg-Bkg00001{background:url(\"_media/img/xlarge/sky.jpg\");" +
           kLayout + "opacity:0.7;}}}"},
      {"preview fixed picture", "preview", false, {"muid=sky.jpg"},
       kClass + "}" + kBefore + kPic + kLayout + "background-attachment:fixed;}" + SmallScreens("max-width:")},
      {"design colour", "design", false, {"color=#336699", "fixed=0"},
       kClass + "}" + kBefore + "background-image:linear-gradient(to bottom,#369,#369);opacity:1;}"},
      {"design picture with colour", "design", true, {"muid=sky.jpg", "color=#336699", "fixed=0"},
       kClass + "background-image:url(\"dummy.jpg\");}" + kBefore + kPic + kLayout +
           "filter:blur(0px);background-attachment:scroll;opacity:1;}"},
  };
  TXMLTag* bv = Para("BvPar010");
  // A fatal check, since the pointer is used on the next line.
  ASSERT_NE(bv, nullptr);
  // The uid becomes part of the class name, so it has to match the one written in kClass, kBefore
  // and SmallScreens.
  bv->SetAttr("uid", "Bkg00001");
  for (const auto& c : cases) {
    EditPass(c.mode, false);
    FSite->SetUseWebP(c.webp);
    // Removes what the previous case stored; otherwise a picture or blur would carry over into the
    // next expected string.
    bv->DeleteTag("design.bkg");
    // Splits at the first equals sign only: "color=#336699" is stored as design.bkg.color with the
    // value #336699.
    for (const QString& s : c.settings) bv->WriteString("design.bkg." + s.section('=', 0, 0), s.section('=', 1));
    EXPECT_EQ(BrickVal_GetCssBkgStyles(*Topic("Parags01"), bv), c.expected) << c.name;
  }
}

TEST_F(ParagraphBackgroundTest, SmallScreenRuleFollowsTheSiteSettings) {
  EditPass("publish", false);
  TXMLTag* bv = Para("BvPar010");
  bv->SetAttr("uid", "Bkg00001");
  bv->WriteString("design.bkg.muid", "sky.jpg");
  FSite->SetMinWidthParallax("800");
  // The stored width takes the place of 1024 in the media query.
  EXPECT_TRUE(BrickVal_GetCssBkgStyles(*Topic("Parags01"), bv).endsWith("(max-device-width:800px){.zv-bkgimg-Bkg00001::before{background-attachment:scroll;}}"));
  FSite->SetNoMobileParallax(false);
  // The picture is still stored without fixed=0, so only the site switch can have removed the
  // media query.
  EXPECT_FALSE(BrickVal_GetCssBkgStyles(*Topic("Parags01"), bv).contains("@media"));
}

} // namespace test_uzvParagraphBackground
