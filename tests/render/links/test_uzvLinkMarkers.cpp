// Link descriptions read in text-link and picture-link mode, links written as text-link and
// picture-link markup, and the two read after each other.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include "../zvRenderTestSupport.h"
#include "uzvLinkMarkers.h"

namespace test_uzvLinkMarkers {

namespace {

constexpr auto T = TZvLinkMode::Text;
constexpr auto P = TZvLinkMode::Picture;

class LinkMarkersTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("ui"), UIDir());
    // The maker's home page names the placeholder address.
    SettingsIni().WriteString("General", "MakerHomePage", "https://maker.example/");
  }
  static TZvLinkWriteContext Context() {
    TZvLinkWriteContext c;
    c.CurrentTopicUID = QStringLiteral("cur00001");
    c.NewId = [] { return QStringLiteral("5e0c3a71ffffffffffffffffffffffff"); };
    return c;
  }
};

// The values that differ from a new link, one "name=value" each, in a fixed order.
QString Describe(const TZvLinkValues& v) {
  static const char* kinds[] = {"topic", "web", "email", "file", "phone", "sms", "script"};
  static const char* visibility[] = {"", "phone-only", "hidden-on-phone"};
  QStringList parts{QStringLiteral("kind=") + kinds[int(v.Kind)]};
  auto add = [&](const char* name, const QString& value) {
    if (!value.isEmpty()) parts << QString::fromLatin1(name) + u'=' + value;
  };
  add("address", v.Address);
  add("message", v.SmsMessage);
  add("topic", v.TopicUID);
  add("bookmark", v.Bookmark);
  add("params", v.Params);
  if (v.CurrentPage) parts << QStringLiteral("current-page");
  if (v.ScrollFlag) parts << QStringLiteral("scroll");
  add("media", v.MediaID);
  add("style", v.ButtonStyle);
  add("other", v.OtherClasses);
  add("visibility", QString::fromLatin1(visibility[int(v.Visibility)]));
  if (v.Overlay) parts << QStringLiteral("overlay");
  add("target", v.Target);
  add("text", v.Text);
  add("title", v.Title);
  add("rel", v.Rel);
  add("icon", v.Icon);
  if (!v.Icon.isEmpty()) parts << (v.IconLeftAlign ? QStringLiteral("before") : QStringLiteral("after"));
  return parts.join(u' ');
}

QString Href(const QString& address) {
  return QStringLiteral("<ZVLK-HREF>") + address + QStringLiteral("</ZVLK-HREF>");
}

// The description the page editor sends for a text link it holds as the written markup.
QString SpecOf(const TZvLinkValues& v, const TZvLinkMarkup& m) {
  QString text = QString(v.Text).replace(u'"', QStringLiteral("&quot;"));
  QString spec;
  if (v.Icon.size() <= 2 && !v.Icon.isEmpty())
    text = v.IconLeftAlign ? v.Icon.left(1) + text : text + v.Icon.left(1);
  else if (!v.Icon.isEmpty())
    spec += (v.Icon.startsWith(QLatin1String("fa ")) ? QStringLiteral("<ZVTI-ICOFONT>%1</ZVTI-ICOFONT>")
                                                      : QStringLiteral("<ZVTI-ICOFILE>%1</ZVTI-ICOFILE>"))
                .arg(v.Icon) +
            QStringLiteral("<ZVLK-ICOSTYLE>margin-%1:8px</ZVLK-ICOSTYLE>").arg(v.IconLeftAlign ? "right" : "left");
  return QStringLiteral("<ZVLK-TEXT>") + text + QStringLiteral("</ZVLK-TEXT>") + Href(m.Href) +
         QStringLiteral("<ZVLK-BTN>") + m.ClassList + QStringLiteral("</ZVLK-BTN><ZVLK-TITLE>") + m.Title +
         QStringLiteral("</ZVLK-TITLE><ZVLK-REL>") + m.Rel + QStringLiteral("</ZVLK-REL><ZVLK-TARGET>") + m.Target +
         QStringLiteral("</ZVLK-TARGET>") + spec;
}

struct ReadCase {
  const char* spec;
  TZvLinkMode mode;
  const char* read;
};

// Every address form in its test order, the worked examples and the edge cases.
const ReadCase kReadCases[] = {
    // No pair at all: a topic link on the current topic, scrolling.
    {"", T, "kind=topic scroll"},
    {"<ZVLK-TEXT>Our offers</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_k3m9q2ab#p7x2c8vd</ZVLK-HREF><ZVLK-BTN>btn btn-primary "
     "design{hidden-phone}</ZVLK-BTN><ZVLK-TITLE>See what we sell</ZVLK-TITLE><ZVLK-REL></ZVLK-REL><ZVLK-TARGET>"
     "</ZVLK-TARGET><ZVLK-ICOSTYLE>margin-right:8px</ZVLK-ICOSTYLE><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>",
     T,
     "kind=topic topic=k3m9q2ab bookmark=p7x2c8vd style=btn btn-primary visibility=hidden-on-phone text=Our offers "
     "title=See what we sell icon=fa fa-star before"},
    // 1 to 4
    {"<ZVLK-HREF>mailto:info@example.org</ZVLK-HREF>", T, "kind=email address=info@example.org"},
    {"<ZVLK-HREF>tel:+33 600</ZVLK-HREF>", T, "kind=phone address=+33 600"},
    {"<ZVLK-HREF>sms:0600000000?&body=See%20you</ZVLK-HREF>", T, "kind=sms address=0600000000 message=See you"},
    {"<ZVLK-HREF>sms:0600000000</ZVLK-HREF>", T, "kind=sms address=0600000000"},
    {"<ZVLK-HREF>sms:?&body=Hi%C3%A9</ZVLK-HREF>", T, "kind=sms message=Hié"},
    {"<ZVLK-HREF>javascript:alert(²¨²It²^²s °²°done²¨²)</ZVLK-HREF>", T, "kind=script address=alert(\"It's \\done\")"},
    // 5: the web prefixes, case-sensitive; apostrophes come back
    {"<ZVLK-HREF>https://example.org/l%27eau</ZVLK-HREF>", T, "kind=web address=https://example.org/l'eau"},
    {"<ZVLK-HREF>ftp://example.org/</ZVLK-HREF>", T, "kind=web address=ftp://example.org/"},
    {"<ZVLK-HREF>ftps://example.org/</ZVLK-HREF>", T, "kind=web address=ftps://example.org/"},
    {"<ZVLK-HREF>../up.html</ZVLK-HREF>", T, "kind=web address=../up.html"},
    {"<ZVLK-HREF>HTTP://example.org</ZVLK-HREF>", T, "kind=topic"},
    // 5a: placeholder links keep their parameters; other parameters stay in the address
    {"<ZVLK-HREF>https://maker.example/?topic-p123</ZVLK-HREF>", T,
     "kind=web address=https://maker.example/ params=topic-p123"},
    {"<ZVLK-HREF>https://maker.example/?footerfat_s2x</ZVLK-HREF>", T,
     "kind=web address=https://maker.example/ params=footerfat_s2x"},
    {"<ZVLK-HREF>https://maker.example/?foot-sec3</ZVLK-HREF>", T, "kind=web address=https://maker.example/ params=foot-sec3"},
    {"<ZVLK-HREF>https://maker.example/?page=2</ZVLK-HREF>", T, "kind=web address=https://maker.example/?page=2"},
    // 6
    {"<ZVLK-HREF>#?zvscroll</ZVLK-HREF>", T, "kind=topic current-page scroll"},
    {"<ZVLK-HREF>#p1?zvscroll</ZVLK-HREF>", T, "kind=topic bookmark=p1 current-page scroll"},
    // 7: parameters without the overlay parameter; the overlay comes from the class list only
    {"<ZVLK-HREF>TOPIC_UID_k3m9q2ab?x=1&zvtheme=no</ZVLK-HREF>", T, "kind=topic topic=k3m9q2ab params=x=1"},
    {"<ZVLK-HREF>TOPIC_UID_k3m9q2ab?zvtheme=no&x=1</ZVLK-HREF><ZVLK-BTN>design{tos cboxElement}</ZVLK-BTN>", T,
     "kind=topic topic=k3m9q2ab params=x=1 overlay"},
    {"<ZVLK-HREF>TOPIC_UID_k3m9q2ab#b1?zvtheme=no</ZVLK-HREF><ZVLK-BTN>tos cboxElement</ZVLK-BTN>"
     "<ZVLK-TARGET>_top</ZVLK-TARGET>",
     T, "kind=topic topic=k3m9q2ab bookmark=b1 overlay"},
    {"<ZVLK-HREF>TOPIC_UID_PFN_TOPIC_TOS</ZVLK-HREF><ZVLK-TARGET>_parent</ZVLK-TARGET>", T,
     "kind=topic topic=PFN_TOPIC_TOS target=_blank"},
    // 8, 9
    {"<ZVLK-HREF>MEDIA_UID_m42</ZVLK-HREF>", T, "kind=file media=m42"},
    {"<ZVLK-HREF>about.html</ZVLK-HREF>", T, "kind=topic"},
    // Symbols: a one-character text stays text; the first or the last character is the icon.
    {"<ZVLK-TEXT>★</ZVLK-TEXT>", T, "kind=topic scroll text=★"},
    {"<ZVLK-TEXT>★Sale☆</ZVLK-TEXT><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>", T, "kind=topic scroll text=Sale☆ icon=★ before"},
    {"<ZVLK-TEXT>Sale☆</ZVLK-TEXT>", T, "kind=topic scroll text=Sale icon=☆ after"},
    // Both Omegas of the table (U+03A9 and U+2126) are symbols.
    {"<ZVLK-TEXT>Ohm\u2126</ZVLK-TEXT>", T, "kind=topic scroll text=Ohm icon=\u2126 after"},
    {"<ZVLK-TEXT>\u03A9hm</ZVLK-TEXT>", T, "kind=topic scroll text=hm icon=\u03A9 before"},
    // Icons: the last path component of a file, the side from the icon style.
    {"<ZVTI-ICOFILE>images/logo.png</ZVTI-ICOFILE>", T, "kind=topic scroll icon=logo.png before"},
    {"<ZVTI-ICOFILE>C:\\pics\\a.png</ZVTI-ICOFILE><ZVTI-ICOFONT>fa fa-home</ZVTI-ICOFONT>"
     "<ZVLK-ICOSTYLE>margin-left:8px</ZVLK-ICOSTYLE>",
     T, "kind=topic scroll icon=a.png after"},
    // Texts and titles: their quote conventions.
    {"<ZVLK-TEXT>Say &quot;hi&quot;</ZVLK-TEXT><ZVLK-TITLE>It\u2019s &quot;ours&quot; &amp; yours</ZVLK-TITLE>", T,
     "kind=topic scroll text=Say \"hi\" title=It's \"ours\" & yours"},
    // Class words no control knows are kept; a blank before the marker is trimmed.
    {"<ZVLK-BTN> design{hidden-phone}</ZVLK-BTN>", T, "kind=topic scroll visibility=hidden-on-phone"},
    {"<ZVLK-BTN>btn btn-info big design{visible-phone}</ZVLK-BTN>", T,
     "kind=topic scroll style=btn btn-info other=big visibility=phone-only"},
    {"<ZVLK-BTN>fancy btn</ZVLK-BTN>", T, "kind=topic scroll other=fancy btn"},
    // Rel values, known or not, from the pair or an attribute.
    {"<ZVLK-REL>sponsored</ZVLK-REL>", T, "kind=topic scroll rel=sponsored"},
    {"<a href='x' rel='me'>", T, "kind=topic scroll rel=me"},
    // An opening marker without its closing marker reads as empty.
    {"<ZVLK-HREF>mailto:a@b.c", T, "kind=topic scroll"},
    // Picture-link mode: the stored anchor.
    {"<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>", P,
     "kind=web address=./plan.html target=_blank title=Floor plan"},
    {"<a href='TOPIC_UID_t1' class=\"design{visible-phone}\" target=\"_top\"></a>", P,
     "kind=topic topic=t1 visibility=phone-only target=_top"},
    {"<a href=\"TOPIC_UID_t1\" target=\"_parent\"></a>", P, "kind=topic topic=t1 target=_blank"},
    {"<a href=\"MEDIA_UID_m1\" class=\"zoom design{hidden-phone}\"></a>", P,
     "kind=file media=m1 other=zoom visibility=hidden-on-phone"},
    // The button pair is not read in picture-link mode.
    {"<ZVLK-BTN>btn</ZVLK-BTN><ZVLK-HREF>tel:1</ZVLK-HREF>", P, "kind=phone address=1"},
};

TEST_F(LinkMarkersTest, ReadsEveryAddressFormAndConvention) {
  for (const ReadCase& c : kReadCases)
    EXPECT_EQ(Describe(ReadLinkMarkers(QString::fromUtf8(c.spec), c.mode)), QString::fromUtf8(c.read)) << c.spec;
}

// The scroll flag of a link that is not within the current page has no effect.
QString Effective(TZvLinkValues v) {
  if (!v.CurrentPage) v.ScrollFlag = false;
  return Describe(v);
}

// Reading the written link gives the same values again, and writing those the same markup.
TEST_F(LinkMarkersTest, WrittenLinksReadBackTheSame) {
  for (const ReadCase& c : kReadCases) {
    const TZvLinkValues first = ReadLinkMarkers(QString::fromUtf8(c.spec), c.mode);
    const TZvLinkMarkup written = WriteLink(first, c.mode, Context());
    const QString spec = c.mode == T ? SpecOf(first, written) : written.Html;
    const TZvLinkValues again = ReadLinkMarkers(spec, c.mode);
    EXPECT_EQ(Effective(again), Effective(first)) << c.spec << "\n" << spec.toStdString();
    EXPECT_EQ(WriteLink(again, c.mode, Context()).Html, written.Html) << c.spec;
  }
}

const char kEditAttrs[] = " id='lnk5e0c3a71' data-linkurl='%1' onclick='javascript:return doOpenLink(this.id);' "
                          "ondblclick='javascript:return doEditLink(this.id);'";

// A text link of the address with the editing attributes.
QString TextAnchor(const char* head, const char* address, const char* content) {
  return QString::fromUtf8(head) + QString::fromLatin1(kEditAttrs).arg(QString::fromUtf8(address)) + u'>' +
         QString::fromUtf8(content) + QStringLiteral("</a>");
}

TEST_F(LinkMarkersTest, WritesTheMarkupOfEachKindAndOption) {
  struct Case {
    const char* spec;
    TZvLinkMode mode;
    std::function<void(TZvLinkValues&, TZvLinkWriteContext&)> change;
    QString html;
  };
  const auto none = [](TZvLinkValues&, TZvLinkWriteContext&) {};
  const Case cases[] = {
      {"<ZVLK-TEXT>Our offers</ZVLK-TEXT><ZVLK-HREF>TOPIC_UID_k3m9q2ab#p7x2c8vd</ZVLK-HREF><ZVLK-BTN>btn btn-primary "
       "design{hidden-phone}</ZVLK-BTN><ZVLK-TITLE>See what we sell</ZVLK-TITLE><ZVLK-REL></ZVLK-REL><ZVLK-TARGET>"
       "</ZVLK-TARGET><ZVLK-ICOSTYLE>margin-right:8px</ZVLK-ICOSTYLE><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>",
       T, none,
       TextAnchor("<a href='TOPIC_UID_k3m9q2ab#p7x2c8vd' class='btn btn-primary design{hidden-phone}' "
                  "title='See what we sell'",
                  "TOPIC_UID_k3m9q2ab#p7x2c8vd", "<i class='fa fa-star' style='margin-right:8px'>&#8203;</i>Our offers")},
      {"<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>", P, none,
       "<a href=\"./plan.html\" target=\"_blank\" title='Floor plan'></a>"},
      {"", T,
       [](TZvLinkValues& v, TZvLinkWriteContext&) {
         v.Kind = TZvLinkKind::Script;
         v.Address = QStringLiteral(" alert(\"It's done\") ");
       },
       TextAnchor("<a href='javascript:alert(²¨²It²^²s done²¨²)'", "javascript:alert(²¨²It²^²s done²¨²)", "")},
      {"<ZVLK-HREF>sms:0600000000?&body=See%20you</ZVLK-HREF>", T, none,
       TextAnchor("<a href='sms:0600000000?&body=See%20you'", "sms:0600000000?&body=See%20you", "")},
      // The message without its double quotes, "+" as "%20"; a blank message adds nothing.
      {"", T,
       [](TZvLinkValues& v, TZvLinkWriteContext&) {
         v.Kind = TZvLinkKind::Sms;
         v.Address = QStringLiteral("06");
         v.SmsMessage = QStringLiteral("\"1+1\" it's é");
       },
       TextAnchor("<a href='sms:06?&body=1%2B1%20it%27s%20%C3%A9'", "sms:06?&body=1%2B1%20it%27s%20%C3%A9", "")},
      {"<ZVLK-HREF>sms:06?&body=%20</ZVLK-HREF>", T, none, TextAnchor("<a href='sms:06'", "sms:06", "")},
      // Web addresses trimmed, apostrophes and double quotes encoded.
      {"", T,
       [](TZvLinkValues& v, TZvLinkWriteContext&) {
         v.Kind = TZvLinkKind::Web;
         v.Address = QStringLiteral(" https://example.org/l'eau?q=\"x\" ");
         v.Target = QStringLiteral("_blank");
         v.Rel = QStringLiteral("nofollow");
       },
       TextAnchor("<a href='https://example.org/l%27eau?q=%22x%22' target='_blank' rel='nofollow'",
                  "https://example.org/l%27eau?q=%22x%22", "")},
      {"<ZVLK-HREF>https://maker.example/?topic-p12</ZVLK-HREF>", P, none, "<a href=\"https://maker.example/?topic-p12\"></a>"},
      // A topic in a new page is stored with "_parent".
      {"<ZVLK-HREF>TOPIC_UID_t1</ZVLK-HREF><ZVLK-TARGET>_blank</ZVLK-TARGET>", T, none,
       TextAnchor("<a href='TOPIC_UID_t1' target='_parent'", "TOPIC_UID_t1", "")},
      // The overlay: a marker and the theme-less parameter, no target.
      {"<ZVLK-HREF>TOPIC_UID_t1</ZVLK-HREF><ZVLK-BTN>btn design{tos cboxElement}</ZVLK-BTN>", T, none,
       TextAnchor("<a href='TOPIC_UID_t1?zvtheme=no' class='btn  design{tos cboxElement}'", "TOPIC_UID_t1?zvtheme=no", "")},
      {"<ZVLK-HREF>TOPIC_UID_t1?x=1&zvtheme=no</ZVLK-HREF><ZVLK-BTN>design{tos cboxElement}</ZVLK-BTN>", T, none,
       TextAnchor("<a href='TOPIC_UID_t1?x=1&zvtheme=no' class='  design{tos cboxElement}'", "TOPIC_UID_t1?x=1&zvtheme=no", "")},
      // Plain style hidden on phones: a blank before the marker.
      {"<ZVLK-HREF>tel:1</ZVLK-HREF><ZVLK-BTN>design{hidden-phone}</ZVLK-BTN>", T, none,
       TextAnchor("<a href='tel:1' class=' design{hidden-phone}'", "tel:1", "")},
      {"<a href=\"tel:1\" class=\"design{visible-phone}\"></a>", P, none,
       "<a href=\"tel:1\" class=\"design{visible-phone}\"></a>"},
      // Within the current page: "#", the bookmark and the scroll request.
      {"<ZVLK-HREF>#?zvscroll</ZVLK-HREF>", T, none, TextAnchor("<a href='#?zvscroll'", "#?zvscroll", "")},
      {"<ZVLK-HREF>#b2?zvscroll</ZVLK-HREF>", T,
       [](TZvLinkValues& v, TZvLinkWriteContext&) { v.ScrollFlag = false; },
       TextAnchor("<a href='TOPIC_UID_cur00001#b2'", "TOPIC_UID_cur00001#b2", "")},
      // Symbols: the last size digit; sizes as spans; "0" or no picture icons: the symbol alone.
      {"<ZVLK-TEXT>★Sale</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF>", T,
       [](TZvLinkValues&, TZvLinkWriteContext& c) { c.LastSymbolSize = 1; },
       TextAnchor("<a href='tel:1'", "tel:1", "<span style='font-size:1.33em'>★</span>Sale")},
      {"<ZVLK-TEXT>Sale★</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF>", T,
       [](TZvLinkValues& v, TZvLinkWriteContext&) { v.Icon += u'4'; },
       TextAnchor("<a href='tel:1'", "tel:1", "Sale<span style='font-size:4em'>★</span>")},
      {"<ZVLK-TEXT>★Sale</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF>", T,
       [](TZvLinkValues&, TZvLinkWriteContext& c) {
         c.LastSymbolSize = 3;
         c.AllowPictureIcons = false;
       },
       TextAnchor("<a href='tel:1'", "tel:1", "★Sale")},
      // Pictures: a bare id gets its prefix; the margin side follows the writing direction.
      {"<ZVLK-TEXT>Logo</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF><ZVTI-ICOFILE>images/logo.png</ZVTI-ICOFILE>", T, none,
       TextAnchor("<a href='tel:1'", "tel:1", "<img align='absmiddle' style='margin-right:8px' src='MEDIA_UID_logo.png' alt=''>Logo")},
      {"<ZVLK-TEXT>Logo</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF><ZVTI-ICOFILE>MEDIA_UID_m9</ZVTI-ICOFILE>", T,
       [](TZvLinkValues&, TZvLinkWriteContext& c) { c.RightToLeft = true; },
       TextAnchor("<a href='tel:1'", "tel:1", "<img align='absmiddle' style='margin-left:8px' src='MEDIA_UID_m9' alt=''>Logo")},
      {"<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>tel:1</ZVLK-HREF><ZVTI-ICOFONT>fa fa-home fa-2x</ZVTI-ICOFONT>"
       "<ZVLK-ICOSTYLE>margin-left:8px</ZVLK-ICOSTYLE>",
       T, none, TextAnchor("<a href='tel:1'", "tel:1", "Go<i class='fa fa-home fa-2x' style='margin-left:8px'>&#8203;</i>")},
      // Texts: zero-width spaces removed, double quotes as entities; titles with their apostrophe.
      {"<ZVLK-TEXT>A\u200B&quot;B&quot;</ZVLK-TEXT><ZVLK-TITLE>It's</ZVLK-TITLE><ZVLK-HREF>tel:1</ZVLK-HREF>", T, none,
       TextAnchor("<a href='tel:1' title='It\u2019s'", "tel:1", "A&quot;B&quot;")},
      // Class words and rel values no control knows are carried through.
      {"<a href=\"MEDIA_UID_m1\" class=\"zoom design{hidden-phone}\" rel='me'></a>", P, none,
       "<a href=\"MEDIA_UID_m1\" class=\"zoom design{hidden-phone}\" rel='me'></a>"},
  };
  for (const Case& c : cases) {
    TZvLinkValues v = ReadLinkMarkers(QString::fromUtf8(c.spec), c.mode);
    TZvLinkWriteContext context = Context();
    c.change(v, context);
    EXPECT_EQ(WriteLink(v, c.mode, context).Html, c.html) << c.spec;
  }
}

// Each text link gets a new identifier: the first 8 digits of a new random one.
TEST_F(LinkMarkersTest, TextLinksGetANewIdentifierEachTime) {
  TZvLinkWriteContext context;
  const QRegularExpression id(QStringLiteral(" id='lnk([0-9a-f]{8})' "));
  const auto first = id.match(WriteLink({}, T, context).Html);
  const auto second = id.match(WriteLink({}, T, context).Html);
  ASSERT_TRUE(first.hasMatch());
  ASSERT_TRUE(second.hasMatch());
  EXPECT_NE(first.captured(1), second.captured(1));
  EXPECT_FALSE(WriteLink({}, P, context).Html.contains(QLatin1String(" id=")));
}

// Every anchor, parsed by a real HTML parser, has exactly the attributes meant, whatever
// quotes and ampersands the user typed.
TEST_F(LinkMarkersTest, AnchorsParseToTheIntendedAttributes) {
  struct Case {
    TZvLinkMode mode;
    TZvLinkValues link;
    QJsonObject attributes;
    QString text;
  };
  auto web = [](const char* address, const char* text, const char* title) {
    TZvLinkValues v;
    v.Kind = TZvLinkKind::Web;
    v.Address = QString::fromUtf8(address);
    v.Text = QString::fromUtf8(text);
    v.Title = QString::fromUtf8(title);
    v.Rel = QStringLiteral("noreferrer");
    v.Target = QStringLiteral("_blank");
    return v;
  };
  TZvLinkValues script;
  script.Kind = TZvLinkKind::Script;
  script.Address = QStringLiteral("say('a \"b\" \\ c')");
  script.Text = QStringLiteral("Tom & Jerry's \"show\"");
  const QJsonObject editing{{"id", "lnk5e0c3a71"},
                            {"onclick", "javascript:return doOpenLink(this.id);"},
                            {"ondblclick", "javascript:return doEditLink(this.id);"}};
  auto with = [](QJsonObject o, const QJsonObject& more) {
    for (auto it = more.begin(); it != more.end(); ++it) o.insert(it.key(), it.value());
    return o;
  };
  const Case cases[] = {
      {T, web("https://example.org/?a='1'&b=\"2\"", "Tom & Jerry's \"show\"", "It's \"ours\" & <yours>"),
       with(editing, {{"href", "https://example.org/?a=%271%27&b=%222%22"},
                      {"data-linkurl", "https://example.org/?a=%271%27&b=%222%22"},
                      {"title", "It\u2019s \"ours\" & <yours>"},
                      {"target", "_blank"},
                      {"rel", "noreferrer"}}),
       "Tom & Jerry's \"show\""},
      {P, web("./a'b\".html", "", "R&D \"lab\""),
       {{"href", "./a%27b%22.html"}, {"title", "R&D \"lab\""}, {"target", "_blank"}, {"rel", "noreferrer"}}, ""},
      {T, script,
       with(editing, {{"href", "javascript:say(²^²a ²¨²b²¨² °²° c²^²)"},
                      {"data-linkurl", "javascript:say(²^²a ²¨²b²¨² °²° c²^²)"}}),
       "Tom & Jerry's \"show\""},
  };
  QJsonArray anchors;
  for (const Case& c : cases) anchors.append(WriteLink(c.link, c.mode, Context()).Html);
  const QString script_ = QStringLiteral(R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.attrs, self.text, self.tags = None, '', []
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag == 'a': self.attrs = dict(attrs)
    def handle_data(self, data): self.text += data
out = []
for a in json.load(sys.stdin):
    p = P(); p.feed(a); p.close()
    out.append({'tags': p.tags, 'attrs': p.attrs, 'text': p.text, 'count': len(p.attrs or {})})
print(json.dumps(out))
)");
  zvtest::NeedPeer(QStringLiteral("python3"));
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script_});
  ASSERT_TRUE(python.waitForStarted(60000));
  python.write(QJsonDocument(anchors).toJson());
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(120000));
  const QJsonArray parsed = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
  ASSERT_EQ(parsed.size(), anchors.size()) << python.readAllStandardError().toStdString();
  for (qsizetype i = 0; i < anchors.size(); ++i) {
    const QJsonObject p = parsed[i].toObject();
    EXPECT_EQ(p["tags"].toArray(), QJsonArray{"a"}) << anchors[i].toString().toStdString();
    EXPECT_EQ(p["attrs"].toObject(), cases[i].attributes) << anchors[i].toString().toStdString();
    EXPECT_EQ(p["text"].toString(), cases[i].text) << anchors[i].toString().toStdString();
  }
}

} // namespace

} // namespace test_uzvLinkMarkers
