// The machine translation of a site's texts into a sub-language, over a translator that
// fails or mangles on demand: what is taken, what is written, and what a failed, stopped or
// orphaned run leaves for the next one.
#include "zvSiteTestSupport.h"

#include "sDVTranslator.h"
#include "sDVXML.h"
#include "uzvSiteLanguageSet.h"
#include "uzvSiteTranslationRun.h"

namespace test_uzvSiteTranslationRun {

using zvtest::SiteTest;

namespace {

// Answers "DE:" and the text in capitals (braces included, as a careless service would
// spell them); the call numbered FailAt (from 1) answers the failure mark.
class FakeTranslator : public IDVTranslator {
public:
  TDVTranslatorService Service() const override { return Kind; }
  QString FailureMarker() const override { return QStringLiteral("²^²MM²^²"); }
  QString Translate(const QString& text, const QString& source, const QString& target) override {
    Calls.append(text);
    Pairs.append(source + u'>' + target);
    if (Calls.size() == FailAt) return FailureMarker() + QStringLiteral("quota");
    if (Calls.size() == EmptyAt) return QString();
    return QStringLiteral("DE:") + (Upper ? text.toUpper() : text);
  }
  int FailAt = 0, EmptyAt = 0;
  TDVTranslatorService Kind = TDVTranslatorService::MyMemory;
  bool Upper = true;
  QStringList Calls, Pairs;
};

class SiteTranslationRun : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = std::make_unique<TZvSite>(CopySite("langs") + "site14.xml", true);
    FSite->SetModified(false);
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }
  // The first five texts not yet in "de".
  QList<TZvSiteText> FiveTexts() {
    QList<TZvSiteText> texts = CollectSiteTexts(*FSite, "de", true);
    EXPECT_GE(texts.size(), 5);
    texts = texts.mid(0, 5);
    return texts;
  }
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(SiteTranslationRun, CollectTakesNonEmptyTextsAndUntranslatedOnly) {
  const QList<TZvSiteText> all = CollectSiteTexts(*FSite, "de", false);
  const QList<TZvSiteText> open = CollectSiteTexts(*FSite, "de", true);
  QStringList allSources, openSources;
  for (const TZvSiteText& t : all) {
    EXPECT_FALSE(t.Source.isEmpty()) << t.Key.toStdString();
    EXPECT_FALSE(t.Key.startsWith(u'#'));
    allSources << t.Source;
  }
  for (const TZvSiteText& t : open) openSources << t.Source;
  // "Terms" and "VAT" have German values; the blank terms text is never taken.
  EXPECT_TRUE(allSources.contains("Terms"));
  EXPECT_TRUE(allSources.contains("VAT"));
  EXPECT_FALSE(openSources.contains("Terms"));
  EXPECT_FALSE(openSources.contains("VAT"));
  EXPECT_TRUE(openSources.contains("Europe")); // translated into French only
  EXPECT_FALSE(allSources.contains("   "));
  // A multi-line text comes unpacked.
  EXPECT_TRUE(allSources.contains("1 Main Street\r\nSpringfield") || allSources.contains("1 Main Street\nSpringfield"))
      << allSources.join(" | ").toStdString();
}

TEST_F(SiteTranslationRun, FailureAtThirdTextWritesOnlyTheFirstTwo) {
  QList<TZvSiteText> texts = FiveTexts();
  ASSERT_EQ(texts.size(), 5);
  // A placeholder in the first text must come back in its own spelling.
  texts[0].Source = QStringLiteral("Order {OrderID} for {ClientName}");
  FSite->SetModified(false);
  QStringList before;
  for (const TZvSiteText& t : texts) before << ReadSiteTextTranslation(t, "de");

  FakeTranslator fake;
  fake.FailAt = 3;
  const TZvSiteTranslationResult r = RunSiteTranslation(*FSite, fake, texts, "de");
  EXPECT_EQ(r.End, TZvSiteTranslationEnd::Failed);
  EXPECT_EQ(r.Failure, QStringLiteral("²^²MM²^²quota"));
  EXPECT_EQ(r.Written, 2);
  EXPECT_EQ(fake.Calls.size(), 3);
  EXPECT_EQ(fake.Pairs.first(), "en>de");
  // The service saw shielded placeholders, and they came back unchanged.
  EXPECT_FALSE(fake.Calls.first().contains(u'{')) << fake.Calls.first().toStdString();
  EXPECT_EQ(ReadSiteTextTranslation(texts[0], "de"), "DE:ORDER {OrderID} FOR {ClientName}");
  EXPECT_EQ(ReadSiteTextTranslation(texts[1], "de"), "DE:" + texts[1].Source.toUpper());
  for (int i = 2; i < 5; ++i) EXPECT_EQ(ReadSiteTextTranslation(texts[i], "de"), before[i]) << i;
  EXPECT_TRUE(FSite->GetModified());
  // The next run over untranslated texts takes the three left.
  int left = 0;
  for (const TZvSiteText& t : CollectSiteTexts(*FSite, "de", true))
    for (int i = 0; i < 5; ++i)
      if (t.Node == texts[i].Node && t.Key == texts[i].Key) {
        EXPECT_GE(i, 2);
        ++left;
      }
  EXPECT_EQ(left, 3);
}

TEST_F(SiteTranslationRun, StopEmptyAnswerAndClosedSite) {
  const QList<TZvSiteText> texts = FiveTexts();
  ASSERT_EQ(texts.size(), 5);
  {
    // Stop before the fourth text; the empty answer of the second writes nothing.
    FakeTranslator fake;
    fake.EmptyAt = 2;
    TZvSiteTranslationCallbacks hooks;
    QList<int> seen;
    hooks.BeforeText = [&seen](int i, int total) {
      EXPECT_EQ(total, 5);
      seen << i;
      return i < 3;
    };
    const TZvSiteTranslationResult r = RunSiteTranslation(*FSite, fake, texts, "de", hooks);
    EXPECT_EQ(r.End, TZvSiteTranslationEnd::Stopped);
    EXPECT_EQ(r.Written, 2);
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(ReadSiteTextTranslation(texts[1], "de").isEmpty());
    EXPECT_FALSE(ReadSiteTextTranslation(texts[2], "de").isEmpty());
    EXPECT_TRUE(ReadSiteTextTranslation(texts[3], "de").isEmpty());
  }
  {
    // The site was closed while the service answered: the answer is dropped.
    FakeTranslator fake;
    TZvSiteTranslationCallbacks hooks;
    hooks.SiteStillOpen = [] { return false; };
    const TZvSiteTranslationResult r = RunSiteTranslation(*FSite, fake, texts.mid(3), "de", hooks);
    EXPECT_EQ(r.End, TZvSiteTranslationEnd::SiteClosed);
    EXPECT_EQ(r.Written, 0);
    EXPECT_TRUE(ReadSiteTextTranslation(texts[3], "de").isEmpty());
  }
}

TEST_F(SiteTranslationRun, WritesEachKeyFormBack) {
  // Attribute, packed multi-line and plain element texts each go back in their own form.
  TXMLTag* root = FSite->XMLData()->FindTag("site.general", true);
  const QList<TZvSiteText> texts = {{root, "*label", "A"}, {root, "=notes", "one\r\ntwo"}, {root, "slogan", "S"}};
  FakeTranslator fake;
  EXPECT_EQ(RunSiteTranslation(*FSite, fake, texts, "de").Written, 3);
  EXPECT_EQ(root->GetAttr("label-de"), "DE:A");
  // The Microsoft service's entities for markup characters are turned back.
  FakeTranslator bing;
  bing.Kind = TDVTranslatorService::Bing;
  bing.Upper = false;
  EXPECT_EQ(RunSiteTranslation(*FSite, bing, {{root, "*tip", "&lt;b&gt;x"}}, "de").Written, 1);
  EXPECT_EQ(root->GetAttr("tip-de"), "DE:<b>x");
  EXPECT_NE(root->ReadString("notes-de"), "DE:ONE\r\nTWO");
  EXPECT_EQ(ReadSiteTextTranslation(texts[1], "de"), "DE:ONE\r\nTWO");
  EXPECT_EQ(root->ReadString("slogan-de"), "DE:S");
}

} // namespace

} // namespace test_uzvSiteTranslationRun
