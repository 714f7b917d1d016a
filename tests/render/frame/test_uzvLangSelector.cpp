// The language selector: names, flags or both, the pages of every language, and the flag
// files copied into the output folder.
#include "zvFrameTestSupport.h"

#include "sDVFiles.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPageNames.h"

namespace test_uzvLangSelector {

using zvtest::FrameTest;

namespace {

class LangSelectorTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    Pass("publish");
    // The program's flags.
    QDir().mkpath(TemplatesDir() + "flags");
    for (const char* code : {"en", "de", "no", "fr"})
      ASSERT_TRUE(SaveTextFileUTF8(TemplatesDir() + "flags/" + code + ".svg", QString("<svg>%1</svg>").arg(code), false));
  }
  QString Selector(const TZvTopicRef& ref) {
    auto ctx = Context(ref);
    return BuildLangSelector(*ctx, "en");
  }
  QString Page(const char* lang, const TZvTopicRef& ref) {
    return GetPageFN(*FSite, FSite->FGP_mode, lang, ref, TZvItemRef::None());
  }
};

TEST_F(LangSelectorTest, NamesFlagsOrBoth) {
  const TZvTopicRef about = TZvTopicRef::Of(Topic("About001"));
  const QString en = GetNativeLanguageName(FSite->GetSiteLCID());
  const QString de = GetNativeLanguageName(LCIDFromLanguageCode("de"));
  FSite->SetFMLVars("de", false);
  const QString enFlag = "<img src=\"_frame/en.svg\" class=\"langflg\" alt=\"" + en + "\">";
  const QString deFlag = "<img src=\"_frame/de.svg\" class=\"langflg\" alt=\"" + de + "\">";
  const QString subLink = "\" class=\"active\" onclick=\"onChangeSiteLang(this.href);return(false)\"";

  // Names only (flags off: names whatever the label setting says).
  FSite->SetUseMLIcon(false);
  FSite->SetMLIconLabel(false);
  EXPECT_EQ(Selector(about),
            "<div id=\"langselect\" class=\"dropdown\"><a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\">" + de +
                "&nbsp;<small>&#9660;</small></a><ul class=\"dropdown-menu\"><li><a href=\"" + Page("en", about) +
                "\" class=\"active\">" + en + "</a></li><li class=\"divider\"><!----></li><li><a href=\"" + Page("de", about) +
                subLink + ">" + de + "</a></li></ul></div>");

  // Flags only: titles, the langmnu class.
  FSite->SetUseMLIcon(true);
  EXPECT_EQ(Selector(about),
            "<div id=\"langselect\" class=\"dropdown\"><a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\" "
            "style=\"margin-right:8px\" title=\"" + de + "\">" + deFlag + "</a><ul class=\"dropdown-menu langmnu\"><li><a href=\"" +
                Page("en", about) + "\" class=\"active\" title=\"" + en + "\">" + enFlag +
                "</a></li><li class=\"divider\"><!----></li><li><a href=\"" + Page("de", about) + subLink + " title=\"" + de +
                "\">" + deFlag + "</a></li></ul></div>");

  // Both.
  FSite->SetMLIconLabel(true);
  EXPECT_EQ(Selector(about),
            "<div id=\"langselect\" class=\"dropdown\"><a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\" "
            "style=\"margin-right:8px\">" + deFlag + de + "&nbsp;</a><ul class=\"dropdown-menu\"><li><a href=\"" +
                Page("en", about) + "\" class=\"active\">" + enFlag + en +
                "</a></li><li class=\"divider\"><!----></li><li><a href=\"" + Page("de", about) + subLink + ">" + deFlag + de +
                "</a></li></ul></div>");
}

TEST_F(LangSelectorTest, EveryStoredSubLanguageInOrder) {
  FSite->XMLData()->WriteString("site.multilingual.languages.fr.disabled", "1");
  FSite->SetUseMLIcon(false);
  const QString s = Selector(TZvTopicRef::Pseudo(ZvPfnSearch));
  const qsizetype de = s.indexOf(">" + GetNativeLanguageName(LCIDFromLanguageCode("de")) + "</a>");
  const qsizetype nb = s.indexOf(">" + GetNativeLanguageName(LCIDFromLanguageCode("fr")) + "</a>");
  EXPECT_GT(de, 0);
  EXPECT_GT(nb, de) << s.toStdString();
  EXPECT_EQ(s.count("onChangeSiteLang"), 2);
}

TEST_F(LangSelectorTest, FlagCodesNamesAndCopies) {
  FSite->SetUseMLIcon(true);
  FSite->SetMLIconLabel(true);
  // Norwegian Bokmål uses the Norwegian flag; a bracketed part of the name goes.
  EXPECT_EQ(BuildLangFlag(*FSite, "nb", "Norsk (bokmål)"), "<img src=\"_frame/no.svg\" class=\"langflg\" alt=\"Norsk \">Norsk ");
  const QString out = FSite->FDirOutput + "_frame/";
  EXPECT_EQ(QString::fromUtf8(zvtest::ReadBytes(out + "no.svg")), "<svg>no</svg>");
  // An existing flag is not replaced.
  ASSERT_TRUE(SaveTextFileUTF8(out + "fr.svg", "mine", false));
  BuildLangFlag(*FSite, "fr", "Français");
  EXPECT_EQ(QString::fromUtf8(zvtest::ReadBytes(out + "fr.svg")), "mine");
  // The design pass copies nothing.
  Pass("design");
  BuildLangFlag(*FSite, "en", "English");
  EXPECT_FALSE(QFileInfo::exists(out + "en.svg"));
  // A flag the program does not have leaves the picture's address.
  Pass("preview");
  EXPECT_EQ(BuildLangFlag(*FSite, "xx", "X"), "<img src=\"_frame/xx.svg\" class=\"langflg\" alt=\"X\">X");
}

TEST_F(LangSelectorTest, FailedCopyIsLoggedOnceAndThePageGoesOn) {
  FSite->SetUseMLIcon(true);
  FSite->SetMLIconLabel(false);
  // The output's "_frame" is a file: no flag can be copied there.
  ASSERT_TRUE(SaveTextFileUTF8(FSite->FDirOutput + "_frame", "not a folder", false));
  HeadlessAppServices().Reset();
  for (int page = 0; page < 3; ++page) EXPECT_EQ(BuildLangFlag(*FSite, "de", "Deutsch"), "<img src=\"_frame/de.svg\" class=\"langflg\" alt=\"Deutsch\">");
  const QStringList log = HeadlessAppServices().LogLines().filter("de.svg");
  EXPECT_EQ(log.size(), 1) << HeadlessAppServices().LogLines().join("\n").toStdString();
  // A new pass tries again.
  ResetLangFlagsPass();
  BuildLangFlag(*FSite, "de", "Deutsch");
  EXPECT_EQ(HeadlessAppServices().LogLines().filter("de.svg").size(), 2);
}

} // namespace

} // namespace test_uzvLangSelector
