#include "uzvFooters.h"
#include "uzvPageFrame.h"
#include "zvRenderTestSupport.h"

namespace test_uzvFooters {

using zvtest::RenderTest;

namespace {

class FootersTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    FSite->SetUseISWithdrawal(false);
  }
  TXMLTag* Doc() { return FSite->XMLData()->FindTag("site", true); }
  // Fat-footer sections of the given widths and texts.
  void Fat(const QList<std::pair<int, QString>>& sections) {
    TXMLTag* s = Doc()->FindTag("themedata.footer_fat.sections", true);
    s->WriteInteger("count", int(sections.size()));
    for (int i = 0; i < sections.size(); ++i) {
      s->WriteInteger(QStringLiteral("section%1.width").arg(i + 1), sections[i].first);
      s->WriteString(QStringLiteral("section%1.text").arg(i + 1), sections[i].second);
    }
  }
  void SmallCount(int n) { Doc()->WriteInteger("themedata.footer_small.sections.count", n); }
  void SmallText(int i, const QString& text) {
    Doc()->WriteString(QStringLiteral("themedata.footer_small.sections.section%1.text").arg(i), text);
  }
  void OldTexts() {
    Doc()->WriteString("general.footer.texts.left", "L");
    Doc()->WriteString("general.footer.texts.center", "C");
    Doc()->WriteString("general.footer.texts.right", "R");
  }
  QString Cell(int i, int w, const QString& text) {
    return QStringLiteral("<div  id=\"footerfat_s%1\" class=\"span%2 zv-para\">%3</div>").arg(i).arg(w).arg(text);
  }
  // Shop with a cart and the withdrawal service.
  void Withdrawal() {
    FSite->SetUseISWithdrawal(true);
    Topic("Catal001")->SetUsePrice(true);
    Topic("Catal001")->SetUseCart(true);
    ASSERT_TRUE(FSite->IsCartUsed());
  }
  int Links(const QString& html) { return int(html.count("withdrawal.php")); }
};

TEST_F(FootersTest, FatFooterRows) {
  Pass("publish");
  const QString row = "<div class=\"row-fluid\">", next = "</div><div class=\"row-fluid\">";
  const struct {
    const char* what;
    QList<std::pair<int, QString>> sections;
    QString html;
  } cases[] = {
      {"four of width 4: three in a row, the fourth in a second row",
       {{4, "a"}, {4, "b"}, {4, "c"}, {4, "d"}},
       row + Cell(1, 4, "a") + Cell(2, 4, "b") + Cell(3, 4, "c") + next + Cell(4, 4, "d") + "</div>"},
      {"a first section wider than 12 opens with an empty row",
       {{13, "w"}, {4, "b"}},
       row + next + Cell(1, 13, "w") + next + Cell(2, 4, "b") + "</div>"},
      {"an empty section takes no place",
       {{6, "a"}, {6, ""}, {6, "c"}},
       row + Cell(1, 6, "a") + Cell(3, 6, "c") + "</div>"},
      {"no sections", {}, row + "</div>"},
  };
  for (const auto& c : cases) {
    Fat(c.sections);
    EXPECT_EQ(GetFatFooterHtml(*FSite), c.html) << c.what;
  }
  // Design pages show an empty section as an empty block; editable ones with a toolbar.
  Fat({{6, "a"}, {6, ""}});
  Pass("design");
  EXPECT_EQ(GetFatFooterHtml(*FSite), row + Cell(1, 6, "a") + Cell(2, 6, "<!---->") + "</div>");
  TopicEditingActive = true;
  const QString editable = GetFatFooterHtml(*FSite);
  EXPECT_TRUE(editable.startsWith(row + "<div class=\"lve-editable span6\"><div  contenteditable=")) << editable.toStdString();
  EXPECT_TRUE(editable.contains("id=\"footerfat_s2\" class=\"zv-para\"><!----></div><div class=\"lve-toolbar\">"));
}

TEST_F(FootersTest, SmallFooterSectionsAndDefaults) {
  OldTexts();
  Pass("publish");
  SmallCount(0);
  EXPECT_EQ(GetSmallFooterHtml(*FSite), QString());
  // Three sections of "span4 " (with its blank) take the left, centre and right texts of
  // older sites; a stored text wins, and an empty one still gives its element.
  SmallCount(3);
  EXPECT_EQ(GetSmallFooterHtml(*FSite), "<div id=\"foot-sec1\" class=\"span4 \">L</div>"
                                        "<div id=\"foot-sec2\" class=\"span4 \">C</div>"
                                        "<div id=\"foot-sec3\" class=\"span4 \">R</div>");
  SmallText(2, "Mine");
  SmallText(3, "");
  SmallCount(2);
  EXPECT_EQ(GetSmallFooterHtml(*FSite), "<div id=\"foot-sec1\" class=\"span6 \">L</div>"
                                        "<div id=\"foot-sec2\" class=\"span6 \">Mine</div>");
  SmallCount(3);
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).endsWith("<div id=\"foot-sec3\" class=\"span4 \"></div>"));
  Pass("design");
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).endsWith("<div id=\"foot-sec3\" class=\"span4 \"><!----></div>"));
}

TEST_F(FootersTest, SymbolsOfBuiltPages) {
  // The generated copyright line and stored texts of both footers, in built pages; design
  // pages keep the stored text for the editor but show its symbols.
  Fat({{12, "Shop ((r)) &lt;&lt;new&gt;&gt;"}});
  SmallCount(1);
  for (const char* mode : {"publish", "preview"}) {
    Pass(mode);
    const QString small = GetSmallFooterHtml(*FSite);
    EXPECT_TRUE(small.contains("Copyright &copy; ")) << mode << ": " << small.toStdString();
    EXPECT_FALSE(small.contains("((c))")) << mode;
    EXPECT_TRUE(GetFatFooterHtml(*FSite).contains(">Shop &reg; &laquo;new&raquo;</div>")) << mode;
  }
  Pass("design");
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).contains("Copyright &copy; "));
  EXPECT_FALSE(GetSmallFooterHtml(*FSite).contains("((c))"));
  EXPECT_TRUE(GetFatFooterHtml(*FSite).contains("Shop &reg; &laquo;new&raquo;"));
}

TEST_F(FootersTest, GeneratedTermsLinkOnlyToATermsPageWithText) {
  // Two sections of a site that never stored its footer texts: the second is the link to
  // the terms page.
  SmallCount(2);
  const struct {
    const char* mode;
    QString terms;
    bool linked;
  } cases[] = {
      {"publish", "", false},
      {"preview", "<p><br></p>", false}, // what an emptied editor leaves
      {"publish", "<p>Our terms.</p>", true},
      {"design", "", false}, // as the built pages will show it
      {"design", "<p>Our terms.</p>", true},
  };
  for (const auto& c : cases) {
    FSite->SettingsArea("site.tos")->WriteString("text", c.terms);
    Pass(c.mode);
    const QString html = GetSmallFooterHtml(*FSite);
    EXPECT_EQ(html.contains("id=\"lnkfootertos\""), c.linked) << c.mode << " " << c.terms.toStdString() << ": "
                                                               << html.toStdString();
    EXPECT_TRUE(html.contains("id=\"foot-sec2\"")) << "the section itself stays";
  }
  // A text the user wrote stays as it is.
  FSite->SettingsArea("site.tos")->WriteString("text", "");
  Doc()->WriteString("general.footer.texts.right", "<a id=\"lnkfootertos\" href=\"x.html\">Mine</a> and more");
  Pass("publish");
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).contains("Mine</a> and more"));
}

TEST_F(FootersTest, WithdrawalPlaceholderOnce) {
  Withdrawal();
  Fat({{4, "a"}, {4, "b"}});
  Pass("publish");
  // The small footer's first section carries the link, the fat footer none.
  SmallCount(2);
  EXPECT_EQ(Links(GetSmallFooterHtml(*FSite)), 1);
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).startsWith("<div id=\"foot-sec1\""));
  EXPECT_EQ(Links(GetFatFooterHtml(*FSite)), 0);
  // Not added again when a section already holds the placeholder.
  SmallText(2, "x %ZV-WITHDRAWAL-LINK%");
  EXPECT_EQ(Links(GetSmallFooterHtml(*FSite)), 1);
  EXPECT_TRUE(GetSmallFooterHtml(*FSite).indexOf("foot-sec2") < GetSmallFooterHtml(*FSite).indexOf("withdrawal.php"));
  // Without a small footer the fat footer's first section carries it, once.
  SmallCount(0);
  EXPECT_EQ(Links(GetFatFooterHtml(*FSite)), 1);
  Fat({{4, "a"}, {4, "%ZV-WITHDRAWAL-LINK%"}});
  EXPECT_EQ(Links(GetFatFooterHtml(*FSite)), 1);
  // Never on design pages, nor without a cart.
  Fat({{4, "a"}});
  Pass("design");
  EXPECT_FALSE(GetFatFooterHtml(*FSite).contains("WITHDRAWAL"));
  SmallCount(1);
  EXPECT_FALSE(GetSmallFooterHtml(*FSite).contains("WITHDRAWAL"));
  Pass("publish");
  FSite->SetUseISWithdrawal(false);
  EXPECT_EQ(Links(GetSmallFooterHtml(*FSite)) + Links(GetFatFooterHtml(*FSite)), 0);
}

TEST_F(FootersTest, FrameHooksAreRegistered) {
  Fat({{12, "only"}});
  Pass("publish");
  EXPECT_EQ(FrameHooks().GetFatFooterHtml(*FSite, TZvTopicRef::Home()), GetFatFooterHtml(*FSite));
  EXPECT_EQ(FrameHooks().GetSmallFooterHtml(*FSite, "publish"), GetSmallFooterHtml(*FSite));
}

} // namespace

} // namespace test_uzvFooters
