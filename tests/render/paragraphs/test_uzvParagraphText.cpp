// Paragraph titles and texts: headings of catalogue items, date banners, accordion titles and
// the anchor-link button.
#include "zvParagraphTestSupport.h"

#include "uzvParagraphText.h"

namespace test_uzvParagraphText {

using zvtest::ParagraphTest;

namespace {

// Compares the markup of paragraph titles and texts with what is stored in the topic, the site
// settings and the current pass. BrickTitle2Html chooses the heading level, the date attributes,
// the accordion class and the anchor-link button; BrickText2Html wraps the text and resolves media
// references. Each test starts with a pass and then changes stored values step by step, so later
// checks build on earlier changes.
class ParagraphTextTest : public ParagraphTest {
protected:
  QString Title(const QString& uid, const QString& topic = QStringLiteral("Parags01")) {
    return BrickTitle2Html(*Topic(topic), Para(topic, uid));
  }
  // Needs both settings: whether the button is shown at all, and whether a click opens the link or
  // copies it.
  void ShowLinkButtons(const QString& action) {
    FSite->SetShowParagLinkBtn(true);
    FSite->SetParagLinkButtonAction(action);
  }
};

} // namespace

TEST_F(ParagraphTextTest, AnchorLinkButtonOpensOrCopiesTheAddress) {
  EditPass("publish", false);
  // The plain heading before the option is switched on, as a base for the checks that follow.
  EXPECT_EQ(Title("BvPar011"), "<h2>Layout 0</h2>");
  ShowLinkButtons("open");
  const QString open = Title("BvPar011");
  EXPECT_TRUE(open.startsWith("<h2>Layout 0<a aria-hidden=\"true\" class=\"anchor\" href=\"#BvPar011\"><svg class=\"anchor-icon\" "
                              "viewBox=\"0 0 16 16\" version=\"1.1\" width=\".8em\" height=\".8em\" aria-hidden=\"true\"><path "))
      << open.toStdString();
  EXPECT_TRUE(open.endsWith("</path></svg></a></h2>"));

  ShowLinkButtons("copy");
  FSite->XMLData()->WriteString("site.host.remote_site", "www.example.com/shop");
  // The anchor goes into a script string inside an attribute.
  Para("BvPar001")->WriteString("anchor", "it's");
  // The apostrophe is escaped twice in onclick, with a backslash for the script string and as an
  // entity for the attribute. In href it stays as it is, because the attribute is in double
  // quotes.
  EXPECT_TRUE(Title("BvPar001").contains(
      "<a aria-hidden=\"true\" class=\"anchor\" href=\"#it's\" onclick=\"return copyLnk2Clpbrd("
      "'http://www.example.com/shop/paragraphs.html#it\\&apos;s');\"><svg"))
      << Title("BvPar001").toStdString();
  EXPECT_TRUE(Title("BvPar001").contains("aria-hidden=\"true\"><title>Copy link to clipboard</title><path"));
  EditPass("design", false);
  // Design pages have no published address to copy, so only the fragment is passed.
  EXPECT_TRUE(Title("BvPar011").contains("onclick=\"return copyLnk2Clpbrd('#BvPar011');\""));

  // Not on empty titles, not in sidebar panels, not where the page or paragraph turns it off.
  EditPass("publish", false);
  EXPECT_EQ(Title("BvPar022"), "");
  Para("BvPar011")->WriteString("design.position", "panel");
  EXPECT_FALSE(Title("BvPar011").contains("anchor"));
  // Shows that the next paragraph still has its button, so the panel position affected only
  // BvPar011 and the switch below has something to turn off.
  EXPECT_TRUE(Title("BvPar012").contains("class=\"anchor\""));
  Para("BvPar012")->WriteBool("showparaglinkbtn", false);
  EXPECT_FALSE(Title("BvPar012").contains("class=\"anchor\""));
  Topic("Parags01")->XMLData()->WriteBool("general.showparaglinkbtn", false);
  // Uses a third paragraph, because the first two have already lost their button for reasons of
  // their own.
  EXPECT_FALSE(Title("BvPar013").contains("class=\"anchor\""));
}

TEST_F(ParagraphTextTest, StoredAnchorButtonsAreDroppedAndAccordionTitlesMarked) {
  EditPass("publish", false);
  // Two stored buttons, one with an svg inside and one empty, to show that each is removed up to
  // its own end tag and the words between them are kept.
  Para("BvPar011")->WriteString("title", "Old<a aria-hidden=\"true\" class=\"anchor\" href=\"#x\"><svg></svg></a> title"
                                         "<a aria-hidden=\"true\" class=\"anchor\" href=\"#y\"></a>");
  EXPECT_EQ(Title("BvPar011"), "<h2>Old title</h2>");
  Topic("Parags01")->XMLData()->WriteBool("general.toggleparags", true);
  EXPECT_EQ(Title("BvPar012"), "<h2 class=\"zvtt\">Layout 1</h2>");
  // A date banner takes the place of the accordion class.
  EXPECT_TRUE(Title("BvPar021").startsWith("<h2 class=\"hdate\" "));
}

TEST_F(ParagraphTextTest, DateBannerInThePageLanguage) {
  EditPass("publish", false);
  FSite->SetUserDateFormat("dd/mm/yyyy");
  // The two-digit year and the padded values come from the stored date of 5 March 2024, 09:07;
  // only data-hday stays unpadded.
  EXPECT_EQ(Title("BvPar021"), "<h2 class=\"hdate\" data-hday=\"5\" data-hmonth=\"Mar\" data-hndate=\"05/03/2024\" "
                               "data-hsdate=\"05/03/24\" data-htime=\"09:07\">Dated</h2>");
  Para("BvPar021")->WriteInteger("date.month", 2);
  EditPass("publish", false, false, "de");
  // Only the month was changed, so the day and year stay. The German page uses dots even though
  // the user date format set above has slashes.
  EXPECT_TRUE(Title("BvPar021").contains("data-hmonth=\"Feb\" data-hndate=\"05.02.2024\" data-hsdate=\"05.02.24\""));
  // French short month names lose their abbreviation dot.
  FSite->SetSiteLCID(1036);
  EditPass("publish", false, false, "fr");
  EXPECT_TRUE(Title("BvPar021").contains("data-hmonth=\"févr\" data-hndate=\"05/02/2024\""));
}

TEST_F(ParagraphTextTest, CatalogueItemHeadings) {
  EditPass("publish", false);
  // The first paragraph of the shop item shows the item name as the main heading; the second keeps
  // its own title as a normal h2.
  EXPECT_EQ(Title("BvShp001", "Shop0002"), "<h1 style=\"text-align:left; margin-bottom:0; padding-top:0\">Red mug</h1>");
  EXPECT_EQ(Title("BvShp002", "Shop0002"), "<h2>Details</h2>");
  // Without the cart the item name stands for the first title.
  Topic("Shop0002")->XMLData()->WriteBool("general.usecart", false);
  EXPECT_EQ(Title("BvShp001", "Shop0002"), "");
  EditPass("design", true);
  // Design mode makes no exception: the title is left out there too.
  EXPECT_EQ(Title("BvShp001", "Shop0002"), "");
}

TEST_F(ParagraphTextTest, TextsResolveStoredReferencesOutsideDesign) {
  TZvTopic* topic = Topic("Parags01");
  TXMLTag* bv = Para("BvPar011");
  bv->WriteString("text", "<p><img src=\"MEDIA_UID_a.png\"> %ZV-PAGELANG%</p>");
  EditPass("publish", false);
  // The media reference becomes a path, while the language placeholder passes through this step
  // untouched.
  EXPECT_EQ(BrickText2Html(*topic, bv), "<div class=\"ptext\"><p><img src=\"_media/img/xlarge/a.png\"> %ZV-PAGELANG%</p></div>");
  // Only references in img sources are replaced. The link to b.pdf between the two images keeps
  // its reference.
  EXPECT_EQ(ReplaceMediaUIDs(*topic, "<img src=\"MEDIA_UID_a.png\"><a href=\"MEDIA_UID_b.pdf\"><img src=\"MEDIA_UID_c.png\">"),
            "<img src=\"_media/img/xlarge/a.png\"><a href=\"MEDIA_UID_b.pdf\"><img src=\"_media/img/xlarge/c.png\">");
  EditPass("design", true);
  // The design page keeps the text exactly as stored, together with the reference that ties the
  // block to its stored tag.
  EXPECT_EQ(BrickText2Html(*topic, bv),
            "<div class=\"ptext\" contenteditable=\"false\" data-xmltagref=\"" + BrickRef(*FSite, bv) +
                "\" data-xmltagname=\"text\"><p><img src=\"MEDIA_UID_a.png\"> %ZV-PAGELANG%</p></div>");
  EditPass("publish", false);
  bv->WriteString("text", "");
  // An empty published text gives no wrapper either.
  EXPECT_EQ(BrickText2Html(*topic, bv), "");
}

} // namespace test_uzvParagraphText
