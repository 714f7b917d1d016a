// The share bar: the buttons a site enables, their order and margins by alignment and writing
// direction, pictures on design pages against the services' widgets, the shared address and
// title by share mode, the services' locales, the query encoder, the captions and the
// pictures a pass copies.
#include "zvShareTestSupport.h"

#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "uzvParagraphObjects.h"

namespace test_uzvShareButtons {

using zvtest::ShareTest;

namespace {

// The fixture gives the site a web address, a small set of button pictures and a caption file. The
// helpers default to one paragraph of About001, so that most tests change a setting and simply ask
// for the bar again.
class ShareButtonsTest : public ShareTest {
protected:
  void SetUp() override {
    ShareTest::SetUp();
    FSite->XMLData()->WriteString("site.host.remote_site", "www.example.com");
    // The gaps are on purpose for the language tests: French has its own Facebook like picture but
    // no share picture, and there is none for Italian.
    PutPictures({"fblike-en.png", "fbshare-en.png", "linkedin-en.png", "fblike-fr.png", "tweet-x.png", "whatsapp.png",
                 "pinterest.png"});
    // Save has no German line and there is no English one at all, which gives the caption test its
    // fallback cases.
    PutCaptions("[Share]\r\nFR=Partager\r\nDE=Teilen\r\n[Save]\r\nFR=Enregistrer\r\n");
  }
  QString Bar(const QString& topic = "About001", const QString& brick = "BvAbou01") {
    return GenerateShareButtonBar(*Topic(topic), Brick(topic, brick));
  }
  // The address depends on the current pass, so tests call this after Pass and compare it with
  // what the bar of the same pass contains.
  QString Address(const QString& topic = "About001", const QString& brick = "BvAbou01") {
    return Topic(topic)->BrickVal_GetAbsoluteURL(Brick(topic, brick), true);
  }
  void Share(const QString& topic, const QString& key, const QString& value) {
    Topic(topic)->XMLData()->WriteString("general.share." + key, value);
  }
};

// The buttons of a bar in their order, each by its letter (W WhatsApp, F Facebook share,
// f Facebook like, T Twitter, L LinkedIn, P Pinterest) with "+" for the margin class; works
// on design pages, where each button shows its own picture or class.
QString Signature(const QString& bar) {
  // The class must end, or go on with -margin, wa-btn or pi-btn, right after "zvsharebtn". The
  // bar's own element, whose class starts with "zvsharebtnbar-", is therefore not counted as a
  // button.
  static const QRegularExpression kOpen("<div class=\"zvsharebtn(-margin)?( wa-btn| pi-btn)?\">");
  QStringList parts;
  qsizetype at = bar.indexOf(kOpen);
  while (at >= 0) {
    // Searching from at + 1 steps past the current match. Each button's text runs up to the next
    // opening element; for the last one there is none, and the length -1 takes the rest of the
    // bar.
    const qsizetype next = bar.indexOf(kOpen, at + 1);
    const QString button = bar.mid(at, next < 0 ? -1 : next - at);
    // The letters come from class names and picture names. A Facebook, Twitter or LinkedIn widget
    // has no such picture and would give "?", so the bar has to be made in a pass that shows
    // pictures.
    QString letter = button.contains("wa-btn")            ? "W"
                     : button.contains("pi-btn")          ? "P"
                     : button.contains("fblike-")         ? "f"
                     : button.contains("fbshare-")        ? "F"
                     : button.contains("tweet-x")         ? "T"
                     : button.contains("linkedin-")       ? "L"
                                                          : "?";
    if (button.startsWith("<div class=\"zvsharebtn-margin")) letter += "+";
    parts << letter;
    at = next;
  }
  return parts.join(",");
}

QString BarClass(const QString& bar) {
  // The match is tied to the start of the bar. An empty bar or another first element gives an
  // empty string, which fails the comparison in the tests.
  static const QRegularExpression re("^<div class=\"(zvsharebtnbar-[a-z]*)\">");
  return re.match(bar).captured(1);
}

} // namespace

TEST(ShareParamTest, EncodesUtf8BytesAndKeepsTheUnreservedMarks) {
  const struct {
    const char* in;
    // A blank becomes "+", and other characters outside the kept set become one %XX for each UTF-8
    // byte: two for "é", three for "€". The percent sign is encoded as well, so "%20+" turns into
    // "%2520%2B". Encoding a value that is already encoded therefore changes it again, which the
    // address test below relies on.
    const char* out;
  } cases[] = {
      {"a b&c", "a+b%26c"},
      {"AZaz09!'()*-._~", "AZaz09!'()*-._~"},
      {"http://x.org/p.html#a", "http%3A%2F%2Fx.org%2Fp.html%23a"},
      {"é€", "%C3%A9%E2%82%AC"},
      {"%20+", "%2520%2B"},
      {"\"<>\n", "%22%3C%3E%0A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeShareParam(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(ShareButtonsTest, DefaultBarOfASiteWithoutSettings) {
  Pass("publish");
  // The test needs a site on which no switch was ever stored. Without the element, Facebook like
  // and Twitter are the two buttons that appear.
  ASSERT_EQ(FSite->XMLData()->FindTag("site.generalsharebuttons"), nullptr);
  const QString a = Address();
  ASSERT_TRUE(a.startsWith("http://www.example.com/") && a.endsWith("#BvAbou01")) << a.toStdString();
  EXPECT_EQ(Bar(), "<div class=\"zvsharebtnbar-center\">"
                   "<div class=\"zvsharebtn-margin\"><div id=\"fb-root\"></div><script async defer crossorigin=\"anonymous\" "
                   "src=\"https://connect.facebook.net/en_US/sdk.js#xfbml=1&version=v12.0\"></script>"
                   "<div class=\"fb-like\" data-href=\"" + a + "\" data-width=\"100\" data-layout=\"button\" "
                   "data-action=\"like\" data-size=\"small\" data-share=\"false\">Facebook</div></div>"
                   "<div class=\"zvsharebtn-margin\"><a href=\"https://twitter.com/share\" class=\"twitter-share-button\" "
                   "data-url=\"" + a + "\" data-lang=\"en\">Tweet</a></div></div>");
  // The switches' element is made on the way.
  EXPECT_NE(FSite->XMLData()->FindTag("site.generalsharebuttons"), nullptr);
}

TEST_F(ShareButtonsTest, NoButtonNoBar) {
  // The switches are, in order, Facebook like, Facebook share, Twitter and LinkedIn, with WhatsApp
  // and Pinterest as the last two.
  Buttons(false, false, false, false, false, false);
  for (const char* mode : {"design", "preview", "publish"}) {
    Pass(mode);
    EXPECT_EQ(Bar(), "") << mode;
  }
  // Only a stored "1" turns a button on.
  FSite->XMLData()->WriteString("site.generalsharebuttons.twitter", "yes");
  Pass("publish");
  EXPECT_EQ(Bar(), "");
}

TEST_F(ShareButtonsTest, OrderAndMarginsByAlignmentAndDirection) {
  Buttons(true, true, true, true, true, true);
  const struct {
    bool rtl;
    const char* align;  // stored alignment, "" for none
    const char* barClass;
    // In left-to-right pages a stored "right" reverses the order and every button has its margin.
    // In right-to-left pages a stored "left" keeps the normal order but puts the bar on the right,
    // and a stored "right" does the opposite. In both of these Pinterest goes without a margin,
    // whether it comes last or first; a centred bar keeps all margins.
    const char* buttons;
  } cases[] = {
      // Left to right: the reserved first letter gives every button its margin.
      {false, "", "zvsharebtnbar-center", "W+,F+,f+,T+,L+,P+"},
      {false, "center", "zvsharebtnbar-center", "W+,F+,f+,T+,L+,P+"},
      {false, "left", "zvsharebtnbar-left", "W+,F+,f+,T+,L+,P+"},
      {false, "right", "zvsharebtnbar-right", "P+,L+,T+,f+,F+,W+"},
      // Right to left: the side is mirrored after the order was chosen on the stored value.
      {true, "left", "zvsharebtnbar-right", "W+,F+,f+,T+,L+,P"},
      {true, "right", "zvsharebtnbar-left", "P,L+,T+,f+,F+,W+"},
      {true, "center", "zvsharebtnbar-center", "W+,F+,f+,T+,L+,P+"},
  };
  for (const auto& c : cases) {
    Pass("design");
    FSite->FML_IsRTL = c.rtl;
    // An empty entry deletes the tag, so the first case tests a topic with no stored alignment and
    // not one with an empty value.
    if (*c.align) Share("About001", "align", c.align);
    else Topic("About001")->XMLData()->DeleteTag("general.share.align");
    const QString bar = Bar();
    EXPECT_EQ(BarClass(bar), c.barClass) << c.rtl << c.align;
    EXPECT_EQ(Signature(bar), c.buttons) << c.rtl << c.align;
  }
  // The reversal works on the letters left after the switches.
  Buttons(false, false, true, true, false, false);
  // The last case of the table left the site right-to-left, so the direction is set back before
  // the two remaining orders are checked.
  FSite->FML_IsRTL = false;
  Share("About001", "align", "right");
  EXPECT_EQ(Signature(Bar()), "L+,T+");
  Share("About001", "align", "left");
  EXPECT_EQ(Signature(Bar()), "T+,L+");
}

TEST_F(ShareButtonsTest, PicturesOnDesignAndSnapshotPagesWidgetsElsewhere) {
  Buttons(true, true, true, true, true, true);
  // The pictures are expected by their file address in the scripts folder. Checking this prefix
  // with the picture's name also shows that they are not taken from the output folder.
  const QString img = "<img src=\"file://" + ScriptsDir() + "_design/img/";
  const struct {
    const char* mode;
    bool snapshot;
    // A snapshot turns the widgets into pictures even in the preview and publish passes, so
    // neither the pass nor the flag decides alone.
    bool pictures;
  } cases[] = {{"design", false, true}, {"preview", false, false}, {"publish", false, false}, {"publish", true, true},
               {"preview", true, true}};
  for (const auto& c : cases) {
    Pass(c.mode);
    FSite->FGP_4Snapshot = c.snapshot;
    const QString bar = Bar();
    SCOPED_TRACE(std::string(c.mode) + (c.snapshot ? " snapshot" : ""));
    EXPECT_EQ(bar.contains(img + "fblike-en.png\" style=\"border:0;vertical-align:top\"/></a></div>"), c.pictures);
    EXPECT_EQ(bar.contains(img + "fbshare-en.png\""), c.pictures);
    EXPECT_EQ(bar.contains(img + "tweet-x.png\""), c.pictures);
    EXPECT_EQ(bar.contains(img + "linkedin-en.png\""), c.pictures);
    // Picture and widget must exclude each other. Testing both sides with the same flag catches a
    // bar that shows the two together as well as one that shows neither.
    EXPECT_EQ(bar.contains("class=\"fb-like\""), !c.pictures);
    EXPECT_EQ(bar.contains("class=\"fb-share-button\""), !c.pictures);
    EXPECT_EQ(bar.contains("class=\"twitter-share-button\""), !c.pictures);
    EXPECT_EQ(bar.contains("<script type=\"IN/Share\" data-counter=\"right\"></script>"), !c.pictures);
    EXPECT_EQ(bar.contains("<a href=\"whatsapp://send?text="), !c.pictures);
    EXPECT_EQ(bar.contains("data-pin-do=\"buttonPin\""), !c.pictures);
    // WhatsApp and Pinterest keep their classes in every pass.
    EXPECT_TRUE(bar.contains(" wa-btn\">") && bar.contains(" pi-btn\">"));
  }
  // A language with its own picture shows it; one without shows the English picture.
  Pass("design");
  // Each picture falls back by itself: French finds its own like picture, while the share picture
  // next to it in the same bar is the English one.
  FSite->FML_LangISO639 = "fr";
  EXPECT_TRUE(Bar().contains(img + "fblike-fr.png\""));
  EXPECT_TRUE(Bar().contains(img + "fbshare-en.png\""));
  FSite->FML_LangISO639 = "it";
  EXPECT_TRUE(Bar().contains(img + "fblike-en.png\""));
  EXPECT_TRUE(Bar().contains(img + "linkedin-en.png\""));
  // The design forms of WhatsApp and Pinterest: plain links with the captions.
  FSite->FML_LangISO639 = "fr";
  // The address is taken again here because the pass is now design, and the links of these two
  // buttons contain it unencoded.
  const QString a = Address();
  EXPECT_TRUE(Bar().contains("<div class=\"zvsharebtn-margin wa-btn\"><a href=\"" + a +
                             "\" target=\"_blank\" style=\"border:0;vertical-align:top\"><span>Partager</span></a></div>"));
  EXPECT_TRUE(Bar().contains("<div class=\"zvsharebtn-margin pi-btn\"><a href=\"" + a +
                             "\" target=\"_blank\" style=\"border:0;vertical-align:top\"><span>Enregistrer</span></a></div>"));
}

TEST_F(ShareButtonsTest, LocalesOfTheServices) {
  Buttons(true, false, true, true, false, false);
  // The two services name languages differently. Portuguese is pt_PT for Facebook but pt_BR for
  // LinkedIn, and LinkedIn takes Chinese and Thai with a hyphen. For fr, nb and he the LinkedIn
  // value repeats the language as the country, as in nb_NB, where Facebook has nb_NO. Twitter gets
  // the bare language code, which the last check of the loop covers.
  const struct {
    const char* lang;
    const char* facebook;
    const char* linkedin;
  } cases[] = {{"en", "en_US", "en_US"}, {"pt", "pt_PT", "pt_BR"}, {"zh", "zh_CN", "zh-CN"}, {"th", "th_TH", "th-TH"},
               {"fr", "fr_FR", "fr_FR"}, {"nb", "nb_NO", "nb_NB"}, {"he", "he_IL", "he_HE"}};
  for (const auto& c : cases) {
    Pass("preview");
    FSite->FML_LangISO639 = c.lang;
    const QString bar = Bar();
    EXPECT_TRUE(bar.contains(QString("https://connect.facebook.net/") + c.facebook + "/sdk.js#xfbml=1&version=v12.0\""))
        << c.lang;
    EXPECT_TRUE(bar.contains(QString("<script src=\"https://platform.linkedin.com/in.js\" type=\"text/javascript\"> lang: ") +
                             c.linkedin + "</script>"))
        << c.lang;
    EXPECT_TRUE(bar.contains(QString("data-lang=\"") + c.lang + "\">Tweet</a>")) << c.lang;
  }
}

TEST_F(ShareButtonsTest, SharedAddressAndTitleByShareMode) {
  Buttons(false, true, false, false, true, true);
  Topic("About001")->XMLData()->WriteString("general.share.title", "Our team & us");
  const struct {
    const char* mode;
    bool itemMode;
  } cases[] = {{"allitems", true}, {"allparas", true}, {"page", false}, {"custom", false}};
  for (const auto& c : cases) {
    Pass("publish");
    // The paragraph's address in the publish pass: its page as the build names it.
    const QString a = Address();
    // The address is pinned to a literal because the expectations below are derived from it; an
    // empty or wrong one could otherwise satisfy both sides.
    ASSERT_EQ(a, QStringLiteral("http://www.example.com/about-us.html#BvAbou01"));
    const QString page = a.left(a.indexOf('#'));
    Share("About001", "mode", c.mode);
    const QString bar = Bar();
    const QString shared = c.itemMode ? a : page;
    SCOPED_TRACE(c.mode);
    // The widget's attribute holds the address as it is, while the query strings of the links hold
    // it encoded. For the page address, "://" becomes "%3A%2F%2F" there.
    EXPECT_TRUE(bar.contains("data-href=\"" + shared + "\" data-layout=\"button\"")) << bar.toStdString();
    EXPECT_TRUE(bar.contains("https://www.facebook.com/sharer/sharer.php?u=" + EncodeShareParam(shared) +
                             "&amp;src=sdkpreparse\" class=\"fb-xfbml-parse-ignore\">Facebook</a>"));
    // Sharing a paragraph or item also sends the topic's title, so "Our team & us" appears as
    // "Our+team+%26+us". WhatsApp separates it from the address with an encoded blank and line
    // feed.
    if (c.itemMode) {
      EXPECT_TRUE(bar.contains("<a href=\"whatsapp://send?text=Our+team+%26+us%20%0A" + EncodeShareParam(shared) +
                               "\" class=\"wa_btn\"><span>Share</span></a>"));
      EXPECT_TRUE(bar.contains("href=\"https://www.pinterest.com/pin/create/button/?url=" + EncodeShareParam(shared) +
                               "&description=Our+team+%26+us\">Pinterest</a>"));
    } else {
      // When the page or a custom address is shared, the title is left out although the topic has
      // one stored.
      EXPECT_TRUE(bar.contains("<a href=\"whatsapp://send?text=" + EncodeShareParam(shared) + "\" class=\"wa_btn\">"));
      EXPECT_TRUE(bar.contains("?url=" + EncodeShareParam(shared) + "\">Pinterest</a>"));
      EXPECT_FALSE(bar.contains("description="));
    }
  }
}

TEST_F(ShareButtonsTest, AnAddressWithAnAnchorIsEncodedWhateverTheOrder) {
  Buttons(false, true, false, true, true, true);
  // The LinkedIn button percent-encodes the blank for the buttons after it.
  Brick("About001", "BvAbou01")->WriteString("anchor", "team members");
  Topic("About001")->XMLData()->WriteString("general.share.title", "Team");
  Pass("publish");
  const QString a = Address();
  ASSERT_TRUE(a.endsWith("#team members")) << a.toStdString();
  const QString encoded = EncodeShareParam(a);
  // With "left" the order is W F L P, so Pinterest follows LinkedIn. With "right" it is P L F W,
  // so Facebook share and WhatsApp do. Between them the two alignments put each of the three query
  // links on both sides of LinkedIn.
  for (const char* align : {"left", "right"}) {
    Share("About001", "align", align);
    const QString bar = Bar();
    SCOPED_TRACE(align);
    // The query values are the encoded address as the bar made it, before or after LinkedIn.
    EXPECT_TRUE(bar.contains("pin/create/button/?url=" + encoded + "&description=")) << bar.toStdString();
    EXPECT_TRUE(bar.contains("sharer.php?u=" + encoded + "&amp;src=sdkpreparse"));
    EXPECT_TRUE(bar.contains("whatsapp://send?text=") && bar.contains("%20%0A" + encoded + "\" class=\"wa_btn\""));
    // These are the traces of a second encoding: "%2523" would come from an anchor sign already
    // encoded, "%2520" from a blank already turned into "%20".
    EXPECT_FALSE(bar.contains("%2523") || bar.contains("%2520"));
  }
  // The widgets' own attributes take the address as LinkedIn left it for those after it.
  Share("About001", "align", "right");  // P L T f F W: the share button comes after LinkedIn
  EXPECT_TRUE(Bar().contains("data-href=\"" + UrlEncodeUnsafe(a, true) + "\""));
  Share("About001", "align", "left");   // W F f T L P: before LinkedIn
  EXPECT_TRUE(Bar().contains("data-href=\"" + a + "\""));
}

TEST_F(ShareButtonsTest, SiteWithoutAddressSharesTheDownloadPageOutsidePublishing) {
  Buttons(false, false, true, false, false, false);
  FSite->XMLData()->WriteString("site.host.remote_site", "");
  // The address is emptied in the settings as well as in the site, so that neither place can
  // supply one.
  SettingsIni().WriteString("WebHost", "RemoteSite", "");
  Pass("preview");
  // With no web address and no download page the button is still made, with an empty address.
  EXPECT_TRUE(Bar().contains("data-url=\"\""));
  SettingsIni().WriteString("Services", "DownloadPage", "https://maker.example/download");
  for (const char* mode : {"design", "preview"}) {
    Pass(mode);
    const QString bar = Bar();
    EXPECT_TRUE(bar.contains("\"https://maker.example/download\"")) << mode << bar.toStdString();
  }
  // Page-level sharing does not cut the download page.
  Share("About001", "mode", "page");
  // The anchor "#now" shows the difference: page-level sharing cuts a paragraph's address at "#",
  // but the download page is passed on whole.
  SettingsIni().WriteString("Services", "DownloadPage", "https://maker.example/download#now");
  Pass("preview");
  EXPECT_TRUE(Bar().contains("data-url=\"https://maker.example/download#now\""));
  // A published page must not share the download page in place of its own address, so the address
  // stays empty although the setting is filled.
  Pass("publish");
  EXPECT_TRUE(Bar().contains("data-url=\"\" data-lang=\"en\">Tweet</a>"));
}

TEST_F(ShareButtonsTest, FacebookLoaderWaitsForConsentWhenTheSiteAsksIt) {
  Buttons(true, false, false, false, false, false);
  Pass("publish");
  EXPECT_TRUE(Bar().contains("<script async defer crossorigin=\"anonymous\" src="));
  // The guarded loader needs this whole group of settings, with the Clausia consent switched off.
  // The assertion after them makes sure that this last one took effect before the bar is compared.
  FSite->SetComplyToGDPR(true);
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseCustomCookieFacebook(true);
  FSite->XMLData()->WriteBool("site.general.cookieconsent.useclausia", false);
  ASSERT_FALSE(FSite->GetUseClausiaCookieConsent());
  // The two placeholders stand for the console messages: the first inside the ready function, the
  // second as the else branch taken without consent. Both are empty unless the site logs to the
  // console.
  const QString loader =
      "<script>if(getCookieConsent(\"fb\")){window.fbsdk=(function(d,s,id){var js,fjs=d.getElementsByTagName(s)[0],"
      "t=window.fbsdk||{};if(d.getElementById(id))return t;js=d.createElement(s);js.id=id;"
      "js.src=\"https://connect.facebook.net/en_US/sdk.js#xfbml=1&version=v12.0\";js.crossorigin=\"anonymous\";"
      "fjs.parentNode.insertBefore(js,fjs);t._e=[];t.ready=function(f){t._e.push(f);%1};return t;"
      "}(document,\"script\",\"facebook-jssdk\"));}%2</script>";
  // The loader has to stand between the fb-root element and the button, just where the plain
  // script element stands without consent.
  EXPECT_TRUE(Bar().contains("<div id=\"fb-root\"></div>" + loader.arg("", "") + "<div class=\"fb-like\""))
      << Bar().toStdString();
  FSite->FGP_ConsoleLog = true;
  EXPECT_TRUE(Bar().contains(loader.arg("console.log(\"facebook sdk on\");", "else{console.log(\"facebook sdk off\")}")));
  // Taking Facebook out of the custom cookie choice is enough to bring back the unguarded script,
  // even with the other consent settings still on.
  FSite->SetUseCustomCookieFacebook(false);
  EXPECT_TRUE(Bar().contains("<script async defer crossorigin=\"anonymous\" src="));
}

TEST_F(ShareButtonsTest, CaptionsComeFromTheLanguageFileReadOncePerPass) {
  // There is no English line in the file, so the name asked for is itself the caption. The missing
  // key, section and file below end in the same fallback.
  EXPECT_EQ(GetShareButtonLabel("en", "Share"), "Share");
  EXPECT_EQ(GetShareButtonLabel("fr", "Share"), "Partager");
  // The section is found without regard to case: "share" finds the lines under [Share].
  EXPECT_EQ(GetShareButtonLabel("de", "share"), "Teilen");
  EXPECT_EQ(GetShareButtonLabel("de", "Save"), "Save");      // no such key
  EXPECT_EQ(GetShareButtonLabel("fr", "Print"), "Print");    // no such section
  // Rewriting the file has no effect until ResetShareButtonsPass, because the captions read first
  // are kept for the pass. A change to the file must be followed by that call to be seen.
  PutCaptions("[Share]\r\nFR=Diffuser\r\n");
  EXPECT_EQ(GetShareButtonLabel("fr", "Share"), "Partager");  // the same pass
  ResetShareButtonsPass();
  EXPECT_EQ(GetShareButtonLabel("fr", "Share"), "Diffuser");
  QFile::remove(ScriptsDir() + "_design/btn-lang.ini");
  ResetShareButtonsPass();
  EXPECT_EQ(GetShareButtonLabel("fr", "Share"), "Share");
}

TEST_F(ShareButtonsTest, ShippedCaptionsOfTheInterfaceLanguages) {
  PutCaptions("");
  // QFile::copy does not overwrite, so the fixture's caption file has to be gone before the
  // shipped one can take its place.
  ASSERT_TRUE(QFile::remove(ScriptsDir() + "_design/btn-lang.ini"));
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/_design/btn-lang.ini", ScriptsDir() + "_design/btn-lang.ini"));
  ResetShareButtonsPass();
  for (const char* lang : {"es", "fr", "pt", "it", "de"}) {
    // A missing caption falls back to the name asked for, so a result equal to "Share" would mean
    // that the shipped file lacks that language.
    EXPECT_NE(GetShareButtonLabel(lang, "Share"), "Share") << lang;
    EXPECT_NE(GetShareButtonLabel(lang, "Save"), "Save") << lang;
  }
  EXPECT_EQ(GetShareButtonLabel("fr", "Share"), "Partager");
  EXPECT_EQ(GetShareButtonLabel("de", "Save"), QString::fromUtf8("Merken"));
}

TEST_F(ShareButtonsTest, PicturesAreCopiedOncePerPassAndAFailureKeepsTheButton) {
  Buttons(false, false, false, false, true, true);
  Pass("publish");
  const QString frame = FSite->FDirOutput + "_frame/";
  // The bar's text is not needed here. The call is made for its side effect of copying the
  // pictures into the output folder.
  Bar();
  EXPECT_TRUE(QFileInfo::exists(frame + "whatsapp.png"));
  EXPECT_TRUE(QFileInfo::exists(frame + "pinterest.png"));
  // Later bars of the pass copy nothing.
  QFile::remove(frame + "whatsapp.png");
  Bar();
  EXPECT_FALSE(QFileInfo::exists(frame + "whatsapp.png"));
  // A new pass copies again; a picture that cannot be copied is logged and its button kept.
  ResetShareButtonsPass();
  // The source is removed after the reset, so the new pass tries to copy it and fails. The
  // WhatsApp picture next to it must still arrive, which shows that one failure does not stop the
  // other copy.
  QFile::remove(ScriptsDir() + "_design/img/pinterest.png");
  // The services are reset just before the bar and the current site is named again, so that the
  // log line checked below comes from this bar's failed copy.
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(FSite.get());
  const QString bar = Bar();
  EXPECT_TRUE(QFileInfo::exists(frame + "whatsapp.png"));
  EXPECT_TRUE(bar.contains(" pi-btn\">") && bar.contains(" wa-btn\">"));
  EXPECT_TRUE(HeadlessAppServices().LogLines().join("\n").contains("pinterest.png")) << HeadlessAppServices().LogLines().join("\n").toStdString();
  // Another output folder gets its own copy in the same pass.
  FSite->FDirOutput = PathOf("other") + "/";
  Bar();
  EXPECT_TRUE(QFileInfo::exists(FSite->FDirOutput + "_frame/whatsapp.png"));
}

TEST_F(ShareButtonsTest, ItemBarAndTheParagraphHook) {
  Pass("publish");
  // The item's bar must equal the bar of the topic's paragraph in the same pass, so both ways of
  // asking give the same buttons and address. A null item gives an empty bar.
  EXPECT_EQ(Item_GenerateShareButtons(*Topic("About001"), Item("About001", "10000000000000000000000000000003")), Bar());
  EXPECT_EQ(Item_GenerateShareButtons(*Topic("About001"), nullptr), "");
  // The render hooks register the bar for the paragraphs.
  EXPECT_EQ(BrickVal_GenerateShareButtons(*Topic("About001"), Brick("About001", "BvAbou01")), Bar());
}

} // namespace test_uzvShareButtons
