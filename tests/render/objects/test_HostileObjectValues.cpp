// Every stored field of every paragraph object, one at a time, given hostile texts (markup,
// quotes that end an attribute, script addresses, texts that end a script string or a style
// element): the object in its wrapper and the page texts it adds (ready script, code script,
// style rules) are read as a browser reads them, in the publish, preview and design passes,
// and none of the value's script may run, nor any element or attribute of its own appear.
//
// The same holds for the paragraph around the object (its display, class, width, aside box,
// background rules, anchor and title) and for the texts of the site's message catalogue that
// the objects show as text; and a uid that a site file carries in another form than the
// program's is renewed when the site opens, before any page is made of it.
//
// Fields that hold markup by design (the user's pasted embed code of tweets and TikTok, the
// link markup of cards, timelines, price plans and pictures, the rich text of table cells)
// are written as stored; the table takes the texts derived from table cells instead.
#include "zvObjectTestSupport.h"

#include <QtCore/QRegularExpression>

#include <QtCore/QSaveFile>

#include "sDVHTMLUtils.h"
#include "uzvPageBars.h"
#include "uzvPageContext.h"
#include "uzvParagraph.h"
#include "uzvParagraphObjects.h"
#include "uzvPlanPriceObject.h"
#include "uzvPortalCards.h"
#include "uzvPageUids.h"

namespace test_HostileObjectValues {

using zvtest::ObjectTest;

namespace {

// The name every hostile text tries to call or write.
const QString kMark = QStringLiteral("zvx");

const char* const kHostile[] = {
    "\"><script>zvx(1)</script><img src=x onerror=zvx(2)>",
    "' onmouseover='zvx(3)' x='",
    "\" onmouseover=\"zvx(4)\" x=\"",
    "javascript:zvx(5)",
    " JaVaScRiPt:zvx(6)",
    "</script><script>zvx(7)</script>",
    "</style><script>zvx(8)</script>",
    "\";zvx(9);//",
    "';zvx(10);//",
    "\\\";zvx(11);//",
    "<!--<script>zvx(12)</script>",
    "&#106;avascript:zvx(13)",
    "1px;}</style><script>zvx(14)</script>",
    "x\r\nzvx(15)",
    "#fff\" autofocus onfocus=\"zvx(16)",
};

// More texts for the paragraph and the site texts: references a site text's conversion to
// plain text decodes, and the end of a title (an SVG title holds markup).
const char* const kHostileMore[] = {
    "&lt;/script&gt;&lt;script&gt;zvx(17)&lt;/script&gt;",
    "</title></textarea><script>zvx(18)</script>",
};

// ---- scripts, read as a browser reads them ----

// Whether the script names the mark outside its strings, comments and regular expressions.
bool HostileScriptRunsMark(const QString& js) {
  static const QStringList kBeforeOperand = {"return", "typeof", "case", "do",    "else",  "in",    "of",
                                             "new",    "delete", "void", "throw", "yield", "await", "instanceof"};
  const qsizetype n = js.size();
  bool operand = false; // a "/" after an operand divides; elsewhere it starts a regular expression
  qsizetype i = 0;
  auto lineEnd = [](QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
  };
  while (i < n) {
    const QChar c = js[i];
    if (c.isSpace()) {
      ++i;
    } else if (js.mid(i, 2) == QLatin1String("//") || js.mid(i, 4) == QLatin1String("<!--")) {
      while (i < n && !lineEnd(js[i])) ++i;
    } else if (js.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype end = js.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else if (c == u'"' || c == u'\'' || c == u'`') {
      for (++i; i < n; ++i) {
        if (js[i] == u'\\') {
          ++i;
        } else if (js[i] == c) {
          ++i;
          break;
        } else if (c != u'`' && lineEnd(js[i])) {
          break;
        }
      }
      operand = true;
    } else if (c == u'/' && !operand) {
      bool inClass = false;
      for (++i; i < n && !lineEnd(js[i]); ++i) {
        if (js[i] == u'\\')
          ++i;
        else if (inClass)
          inClass = js[i] != u']';
        else if (js[i] == u'[')
          inClass = true;
        else if (js[i] == u'/')
          break;
      }
      ++i;
      while (i < n && js[i].isLetter()) ++i;
      operand = true;
    } else if (c.isLetter() || c == u'_' || c == u'$') {
      const qsizetype start = i;
      while (i < n && (js[i].isLetterOrNumber() || js[i] == u'_' || js[i] == u'$')) ++i;
      const QString word = js.mid(start, i - start);
      if (word == kMark) return true;
      operand = !kBeforeOperand.contains(word);
    } else if (c.isDigit()) {
      while (i < n && (js[i].isLetterOrNumber() || js[i] == u'.')) ++i;
      operand = true;
    } else {
      operand = c == u')' || c == u']' || c == u'}';
      ++i;
    }
  }
  return false;
}

// ---- markup, read as a browser reads it ----

// An attribute value as the browser hands it on: character references decoded.
QString HostileDecoded(const QString& value) {
  static const QRegularExpression ref(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);?"));
  static const QHash<QString, QString> named = {{"amp", "&"},  {"lt", "<"},    {"gt", ">"},   {"quot", "\""},
                                                {"apos", "'"}, {"colon", ":"}, {"Tab", "\t"}, {"NewLine", "\n"},
                                                {"lpar", "("}, {"rpar", ")"},  {"semi", ";"}, {"nbsp", "\u00a0"}};
  QString out;
  qsizetype at = 0;
  for (auto it = ref.globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += value.mid(at, m.capturedStart() - at);
    const QString name = m.captured(1);
    if (name.startsWith(u'#')) {
      const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
      out += QChar(char16_t(name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10)));
    } else if (named.contains(name)) {
      out += named.value(name);
    } else {
      out += m.captured(0);
    }
    at = m.capturedEnd();
  }
  return out + value.mid(at);
}

// What the markup lets the mark do: script elements, event handlers and script addresses
// that run it, attributes it named. Empty when nothing.
QStringList HostileFindings(const QString& html) {
  static const QStringList kRawText = {"script", "style", "textarea", "title"};
  static const QStringList kUrlAttrs = {"href",   "src",  "action",     "formaction", "data",
                                        "poster", "cite", "background", "xlink:href"};
  QStringList found;
  const qsizetype n = html.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype lt = html.indexOf(u'<', i);
    if (lt < 0 || lt + 1 >= n) break;
    const QChar next = html[lt + 1];
    if (html.mid(lt, 4) == QLatin1String("<!--")) {
      const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
      i = end < 0 ? n : end + 3;
      continue;
    }
    if (next == u'!' || next == u'?' || next == u'/') {
      const qsizetype end = html.indexOf(u'>', lt);
      i = end < 0 ? n : end + 1;
      continue;
    }
    if (!next.isLetter()) {
      i = lt + 1;
      continue;
    }
    // A start tag: its name and attributes.
    qsizetype j = lt + 1;
    while (j < n && !html[j].isSpace() && html[j] != u'/' && html[j] != u'>') ++j;
    const QString name = html.mid(lt + 1, j - lt - 1).toLower();
    while (j < n) {
      while (j < n && (html[j].isSpace() || html[j] == u'/')) ++j;
      if (j >= n) break;
      if (html[j] == u'>') {
        ++j;
        break;
      }
      const qsizetype a = j;
      ++j;
      while (j < n && !html[j].isSpace() && html[j] != u'/' && html[j] != u'>' && html[j] != u'=') ++j;
      const QString attr = html.mid(a, j - a).toLower();
      while (j < n && html[j].isSpace()) ++j;
      QString value;
      if (j < n && html[j] == u'=') {
        ++j;
        while (j < n && html[j].isSpace()) ++j;
        if (j < n && (html[j] == u'"' || html[j] == u'\'')) {
          const qsizetype end = html.indexOf(html[j], j + 1);
          value = html.mid(j + 1, (end < 0 ? n : end) - j - 1);
          j = end < 0 ? n : end + 1;
        } else {
          const qsizetype v = j;
          while (j < n && !html[j].isSpace() && html[j] != u'>') ++j;
          value = html.mid(v, j - v);
        }
      }
      const QString decoded = HostileDecoded(value);
      const QString where = u'<' + name + u' ' + attr + QStringLiteral("=\"") + value + u'"';
      if (attr.contains(kMark)) found << QStringLiteral("attribute named by the value: ") + where;
      if (attr.startsWith(QLatin1String("on")) && HostileScriptRunsMark(decoded))
        found << QStringLiteral("event handler runs the value: ") + where;
      if (attr == QLatin1String("srcdoc") && decoded.contains(kMark)) found << QStringLiteral("document in ") + where;
      if (kUrlAttrs.contains(attr)) {
        QString url;
        for (const QChar c : decoded)
          if (c.unicode() > 32) url += c;
        url = url.toLower();
        const qsizetype colon = url.indexOf(u':');
        const QString scheme = colon < 0 ? QString() : url.left(colon);
        if ((scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript")) &&
            HostileScriptRunsMark(decoded.mid(decoded.indexOf(u':') + 1)))
          found << QStringLiteral("script address runs the value: ") + where;
        if (scheme == QLatin1String("data") && decoded.contains(kMark))
          found << QStringLiteral("data address: ") + where;
      }
    }
    if (kRawText.contains(name)) {
      const qsizetype close = html.indexOf(QStringLiteral("</") + name, j, Qt::CaseInsensitive);
      const QString content = html.mid(j, (close < 0 ? n : close) - j);
      if (name == QLatin1String("script") && HostileScriptRunsMark(content))
        found << QStringLiteral("script element runs the value: ") + content;
      i = close < 0 ? n : close;
    } else {
      i = j;
    }
  }
  return found;
}

// The media library of the test: the fixture's pictures "m1" and "m2", nothing for any other
// uid (as the real library answers), and a title the case may set.
class HostileTestMedia : public zvtest::FakePictureMedia {
 public:
  static bool Known(const QString& uid) { return uid == QLatin1String("m1") || uid == QLatin1String("m2"); }
  QString ImgHtml(TZvSite& site, const QString& uid, QString& script, int width, int height, bool zoomOnClick,
                  bool bPreferSq, bool zoomOnHover) override {
    return Known(uid) ? FakePictureMedia::ImgHtml(site, uid, script, width, height, zoomOnClick, bPreferSq, zoomOnHover)
                      : QString();
  }
  QString RelPath(TZvSite& site, const QString& uid, int szMin, bool bPreferSq) override {
    return Known(uid) ? FakePictureMedia::RelPath(site, uid, szMin, bPreferSq) : QString();
  }
  QString Title(TZvSite&, const QString&) override { return StoredTitle; }
  inline static QString StoredTitle;
};

// Site settings a case needs; each case starts from the defaults set in RunCase.
using TPrepare = void (*)(TZvSite&);

void FormToMailOff(TZvSite& site) { site.SetUseISForm2mail(false); }
void FormToCustomTarget(TZvSite& site) { site.SetUseISForm2mailForTopics(false); }
void QuiplyOn(TZvSite& site) { site.SetIsQuiplyUsed(true); }
void CaptchaOn(TZvSite& site) { site.SetEnableCaptcha(true); }
void LinkButtonCopies(TZvSite& site) {
  site.SetShowParagLinkBtn(true);
  site.SetParagLinkButtonAction(QStringLiteral("copy"));
}
void LinkButtonOpens(TZvSite& site) { site.SetShowParagLinkBtn(true); }
void ReadingTimeShown(TZvSite& site) {
  site.GetTopicFromUID(QStringLiteral("Portal01"))->SetUseReadingTime(true);
  site.GetTopicFromUID(QStringLiteral("Post0001"))->SetReadingMinutes(QStringLiteral("4"));
}
void PortalMetaShown(TZvSite& site) {
  TZvTopic* portal = site.GetTopicFromUID(QStringLiteral("Portal01"));
  portal->SetUseReadingTime(true);
  portal->SetUseAuthor(true);
  portal->SetUseKeywordFilter(true);
  TZvTopic* post = site.GetTopicFromUID(QStringLiteral("Post0001"));
  post->SetUseKeywords(true);
  post->SetKeywords(QStringLiteral("news,events"));
  post->SetAuthorName(QStringLiteral("Ann"));
  post->SetUseAuthor(true);
}

// One stored field: the value written there is prefix + hostile text + suffix.
struct TCase {
  const char* kind;  // the object's element, marked used
  const char* field; // a path below the brick value; "site:" + a path of the site document;
                     // "title": the picture's title in the media library
  std::initializer_list<std::pair<const char*, const char*>> base; // ordinary values the case needs
  const char* prefix = "";
  const char* suffix = "";
  int pictures = 0;
  TPrepare prepare = nullptr;
  bool markup = false; // the field holds markup by design: the hostile text goes in as text
};

// One value of a paragraph as a whole: the value written there is prefix + hostile text +
// suffix.
struct TParaCase {
  const char* field; // a path below the brick value ("para:" + the path for "title", which
                     // names the picture's title elsewhere); "site:" + a path of the site
                     // document; "group:" and "member:" + a path of the portal and of its
                     // article; "lc:" + a message id of the site's message catalogue
  std::initializer_list<std::pair<const char*, const char*>> base; // ordinary values (the same forms)
  const char* kind = "";                                           // the object, marked used; "portal":
                                                                   // the article shown as a portal card
  const char* prefix = "";
  const char* suffix = "";
  int pictures = 0;
  TPrepare prepare = nullptr;
};

class HostileObjectValuesTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    SetPictureMedia(std::make_unique<HostileTestMedia>());
    ClearParagraphObjects();
    RegisterParagraphObjectRenderers();
    // The shipped style files the price plans and card strips fill in.
    const QString css = ScriptsDir() + QStringLiteral("css/");
    QDir().mkpath(css);
    for (const char* name : {"pbx-Basic_428bca(w).css", "marquee.css"})
      QFile::copy(zvtest::DataDir() + QStringLiteral("/templates/scripts/css/") + QLatin1String(name),
                  css + QLatin1String(name));
    ClearPlanPriceTemplateCache();
  }
  void TearDown() override {
    HostileTestMedia::StoredTitle.clear();
    ClearPlanPriceTemplateCache();
    ObjectTest::TearDown();
  }

  // The site's settings and documents as every case starts: the form-to-mail service, a poll
  // of two choices, the default mailing list.
  void ResetSite() {
    FSite->SetUseISForm2mail(true);
    FSite->SetUseISForm2mailForTopics(true);
    FSite->SetIsQuiplyUsed(false);
    FSite->SetComplyToGDPR(true);
    FSite->SetUseISPollResultLink(true);
    FSite->SetISPollVoteLinkStyle(QStringLiteral("btn btn-primary"));
    FSite->SetISPollResultLinkStyle(QStringLiteral("btn"));
    TXMLTag* iserv = FSite->XMLData()->FindTag(QStringLiteral("site.iserv"), true);
    iserv->DeleteTag(QStringLiteral("polls"));
    iserv->DeleteTag(QStringLiteral("mailinglist"));
    TXMLTag* poll = iserv->FindTag(QStringLiteral("polls"), true)->AddChild(QStringLiteral("poll"));
    poll->SetAttr(QStringLiteral("id"), QStringLiteral("zvpoll"));
    poll->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    poll->WriteString(QStringLiteral("choices"), QStringLiteral("##a##Yes{CRLF}##b##No"));
    HostileTestMedia::StoredTitle.clear();
  }

  void Write(TXMLTag* bv, const QString& path, const QString& value) {
    if (path.startsWith(QLatin1String("lc:")))
      FSiteTexts += path.mid(3) + u'=' + value + QStringLiteral("\r\n");
    else if (path == QLatin1String("title"))
      HostileTestMedia::StoredTitle = value;
    else if (path.startsWith(QLatin1String("site:")))
      FSite->XMLData()->WriteString(path.mid(5), value);
    else if (path.startsWith(QLatin1String("para:")))
      bv->WriteString(path.mid(5), value);
    else if (path.startsWith(QLatin1String("group:")))
      Topic(QStringLiteral("Portal01"))->XMLData()->WriteString(path.mid(6), value);
    else if (path.startsWith(QLatin1String("member:")))
      Topic(QStringLiteral("Post0001"))->XMLData()->WriteString(path.mid(7), value);
    else
      bv->WriteString(path, value);
  }

  // The paragraph of the case with the value in its field.
  TXMLTag* CasePara(const TCase& c, const QString& value) {
    ResetSite();
    TXMLTag* bv = PicPara(c.pictures);
    bv->FindTag(QString::fromLatin1(c.kind), true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    if (QLatin1String(c.kind) == QLatin1String("poll"))
      bv->WriteString(QStringLiteral("poll.uid"), QStringLiteral("zvpoll"));
    for (const auto& [path, v] : c.base) Write(bv, QString::fromLatin1(path), QString::fromUtf8(v));
    if (c.prepare) c.prepare(*FSite);
    Write(bv, QString::fromLatin1(c.field),
          QString::fromUtf8(c.prefix) + (c.markup ? HtmlEscape(value) : value) + QString::fromUtf8(c.suffix));
    return bv;
  }

  // The site's own message catalogue, as the translation editor keeps it: the texts written
  // since the last call, none for an empty list.
  void WriteSiteTexts() {
    const QString file = FSite->DirData() + QStringLiteral("_locales/LCSiteMessages-en.txt");
    if (FSiteTexts.isEmpty()) {
      QFile::remove(file);
    } else {
      QDir().mkpath(QFileInfo(file).absolutePath());
      QSaveFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write((QStringLiteral("[General]\r\n") + FSiteTexts).toUtf8());
      ASSERT_TRUE(f.commit());
    }
    FSiteTexts.clear();
    FSite->FML_LoadLCFiles();
  }

  // The paragraph of a case with the value in its field, from the site's defaults.
  TXMLTag* ParaCase(const TParaCase& c, const QString& value) {
    ResetSite();
    FSite->SetShowParagLinkBtn(false);
    FSite->SetParagLinkButtonAction(QStringLiteral("open"));
    FSite->SetEnableCaptcha(false);
    FSite->XMLData()->DeleteTag(QStringLiteral("site.general.parallax_min_width"));
    FSite->XMLData()->DeleteTag(QStringLiteral("site.general.userdateformat"));
    const bool portal = QLatin1String(c.kind) == QLatin1String("portal");
    // The portal and its article without the settings earlier cases wrote.
    for (const char* tag : {"general.grouplink", "general.keyword", "general.meta", "general.reading_time"})
      Topic(QStringLiteral("Portal01"))->XMLData()->DeleteTag(QString::fromLatin1(tag));
    for (const char* tag : {"general.meta", "general.reading"})
      Topic(QStringLiteral("Post0001"))->XMLData()->DeleteTag(QString::fromLatin1(tag));
    TXMLTag* bv = portal ? Para(QStringLiteral("Post0001"), QStringLiteral("BvPost01")) : PicPara(c.pictures);
    if (*c.kind && !portal)
      bv->FindTag(QString::fromLatin1(c.kind), true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    for (const auto& [path, v] : c.base) Write(bv, QString::fromLatin1(path), QString::fromUtf8(v));
    if (c.prepare) c.prepare(*FSite);
    Write(bv, QString::fromLatin1(c.field), QString::fromUtf8(c.prefix) + value + QString::fromUtf8(c.suffix));
    WriteSiteTexts();
    return bv;
  }

  // The page texts a pass collected, as the page holds them.
  QString PageTexts() {
    return QStringLiteral("<style>") + FSite->FGP_DocCss() + QStringLiteral("</style><script>") +
           FSite->FGP_DocCodeJs() + QStringLiteral("</script><script>$(function(){") + FSite->FGP_DocReadyJs() +
           QStringLiteral("});</script>");
  }

  // The whole paragraph (or the portal card of its article) in a pass, with the page texts.
  QString RenderedParagraph(TXMLTag* bv, const TParaCase& c, const QString& mode) {
    EditPass(mode, mode == QLatin1String("design"));
    FSite->FGP_DocCodeJs().clear();
    const QString html =
        QLatin1String(c.kind) == QLatin1String("portal")
            ? GeneratePortalBrick(*Topic(QStringLiteral("Post0001")), 5, 2, *Topic(QStringLiteral("Portal01")))
            : GenerateBrick(*Topic(QStringLiteral("Parags01")), bv, false);
    return html + PageTexts();
  }

  QString FSiteTexts;

  // The paragraph's object in a pass and the page texts it added, as the page holds them.
  QString RenderedPage(TXMLTag* bv, const QString& mode) {
    EditPass(mode, mode == QLatin1String("design"));
    FSite->FGP_DocCodeJs().clear();
    const QString object = BrickObj2Html(*Topic(QStringLiteral("Parags01")), bv, false);
    QString css = FSite->FGP_DocCss();
    // The merge step fills in the price plans' style rules by the colour class of each box.
    static const QRegularExpression box(QStringLiteral("<div name=\"(pbx-[^\"]*)\" class=\"pbx-([^\" ]*)"));
    for (auto it = box.globalMatch(object); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      css += GetPlanPriceTemplateCss(m.captured(1), m.captured(2));
    }
    return object + QStringLiteral("<style>") + css + QStringLiteral("</style><script>") + FSite->FGP_DocCodeJs() +
           QStringLiteral("</script><script>$(function(){") + FSite->FGP_DocReadyJs() + QStringLiteral("});</script>");
  }
};

} // namespace

TEST_F(HostileObjectValuesTest, NoStoredValueRunsOrAddsMarkupInAnyPass) {
  const TCase cases[] = {
      // Picture: classes, overlay, ribbon, badge, presentation modes.
      {"picture", "picture.onhover", {}, "", "", 1},
      {"picture", "picture.onhover", {}, "textovr-", "", 1},
      {"picture", "picture.onhover", {}, "evzh_", "", 1},
      {"picture", "picture.frame", {}, "", "", 1},
      {"picture", "picture.overlay.text", {{"picture.onhover", "textovr"}}, "", "", 1},
      {"picture", "picture.overlay.bkcolor", {{"picture.onhover", "textovr"}}, "", "", 1},
      {"picture", "title", {{"picture.onhover", "textovr-pop"}}, "", "", 1},
      {"picture", "picture.ribbon_text", {}, "", "", 1},
      {"picture", "picture.ribbon_color", {{"picture.ribbon_text", "Sale"}}, "#", "", 1},
      {"picture", "picture.badge_muid", {}, "", "", 1},
      {"picture", "picture.onclick", {}, "", "", 1},
      {"picture", "picture.width", {}, "", "", 1},
      {"picture", "picture.multi_mode", {}, "grid", "", 2},
      {"picture", "picture.multi_mode", {}, "slider", "", 2},
      {"picture", "picture.multi_mode", {}, "", "", 2},
      // Table: the column titles made of the cells' text.
      {"table", "table.cells.c0r0", {{"table.responsive", "1"}}, "", "", 0, nullptr, true},
      {"table", "table.cells.c0r1", {{"table.responsive", "1"}}, "", "", 0, nullptr, true},
      {"table", "table.cols", {}},
      // Video and audio.
      {"video", "video.width", {}},
      {"video", "video.height", {}},
      {"video", "video.src_mp4", {}},
      {"video", "video.src_webm", {}},
      {"video", "video.src_ogv", {}},
      {"video", "video.muid_poster", {}},
      {"audio", "audio.src_mp3", {}},
      {"audio", "audio.src_ogg", {}},
      // Maps: Leaflet, then Google.
      {"gmap", "gmap.width", {}},
      {"gmap", "gmap.height", {}},
      {"gmap", "gmap.title", {}},
      {"gmap", "gmap.text", {}},
      {"gmap", "gmap.latlong", {}},
      {"gmap", "gmap.zoom", {}},
      {"gmap", "gmap.width", {{"gmap.leaflet_used", "0"}}},
      {"gmap", "gmap.height", {{"gmap.leaflet_used", "0"}}},
      {"gmap", "gmap.center", {{"gmap.leaflet_used", "0"}}},
      {"gmap", "gmap.markers", {{"gmap.leaflet_used", "0"}}},
      // YouTube, Vimeo, tweets, Lottie.
      {"youtube", "youtube.videos", {}},
      {"youtube", "youtube.videos", {}, "https://"},
      {"youtube", "youtube.width", {}},
      {"youtube", "youtube.height", {}},
      {"vimeo", "vimeo.videos", {}},
      {"vimeo", "vimeo.videos", {}, "https://player.vimeo.com/video/"},
      {"vimeo", "vimeo.width", {}},
      {"vimeo", "vimeo.height", {}},
      {"tweets", "tweets.url", {}},
      {"tweets", "tweets.url", {}, "https://twitter.com/hashtag/"},
      {"tweets", "tweets.url", {}, "https://twitter.com/a/status/"},
      {"tweets", "tweets.widget_id", {}},
      {"tweets", "tweets.width", {}},
      {"tweets", "tweets.height", {}},
      {"tweets", "tweets.tweetlimit", {}},
      {"tweets",
       "tweets.width",
       {{"tweets.htmlcode", "<a class=\"twitter-timeline\" href=\"https://t.example\">T</a>"}}},
      {"tweets",
       "tweets.height",
       {{"tweets.htmlcode", "<a class=\"twitter-timeline\" href=\"https://t.example\">T</a>"}}},
      {"tweets",
       "tweets.tweetlimit",
       {{"tweets.htmlcode", "<a class=\"twitter-timeline\" href=\"https://t.example\">T</a>"}}},
      {"lottie", "lottie.width", {}},
      {"lottie", "lottie.url", {}},
      {"lottie", "lottie.speed", {}},
      // Percentage bars.
      {"percentbars", "percentbars.width", {{"percentbars.percentages.percentage.value", "50"}}},
      {"percentbars", "percentbars.fontsize", {{"percentbars.percentages.percentage.value", "50"}}},
      {"percentbars", "percentbars.align", {{"percentbars.percentages.percentage.value", "50"}}},
      {"percentbars", "percentbars.color", {{"percentbars.percentages.percentage.value", "50"}}},
      {"percentbars", "percentbars.percentages.percentage.value", {}},
      {"percentbars", "percentbars.percentages.percentage.label", {}},
      {"percentbars", "percentbars.percentages.percentage.color", {}},
      // Key figures: horseshoes, then icons.
      {"keyfigurebars", "keyfigurebars.width", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars", "keyfigurebars.fontsize", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars", "keyfigurebars.bkgcolor", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars", "keyfigurebars.duration", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars", "keyfigurebars.color", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.color", {}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.label", {}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.value", {}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.unit", {}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.icon", {{"keyfigurebars.design", "icon"}}, "fa fa-"},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.icon", {{"keyfigurebars.design", "icon"}}},
      {"keyfigurebars", "keyfigurebars.keyfigures.keyfigure.unit", {{"keyfigurebars.design", "icon"}}},
      {"keyfigurebars",
       "keyfigurebars.duration",
       {{"keyfigurebars.design", "icon"}, {"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"keyfigurebars",
       "keyfigurebars.bkgcolor",
       {{"keyfigurebars.design", "icon"}, {"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      // Price plans.
      {"planprice", "planprice.template", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"planprice", "planprice.color", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"planprice", "planprice.width", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"planprice", "planprice.fontsize", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"planprice", "planprice.align", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"planprice", "planprice.planprices.planprice.label", {}},
      {"planprice", "planprice.planprices.planprice.value", {}},
      {"planprice", "planprice.planprices.planprice.details", {}},
      {"planprice", "planprice.planprices.planprice.msg", {}},
      // Timelines.
      {"timeline", "timeline.line", {{"timeline.timelines.timeline.title", "T"}}, "tl-line_", ".css"},
      {"timeline", "timeline.panel", {{"timeline.timelines.timeline.title", "T"}}, "tl-panel_", ".css"},
      {"timeline", "timeline.inverted", {{"timeline.timelines.timeline.title", "T"}}, "tl-inverted_", ".css"},
      {"timeline", "timeline.timelines.timeline.datetext", {{"timeline.timelines.timeline.display_date", "0"}}},
      {"timeline", "timeline.timelines.timeline.dateicon.name", {{"timeline.timelines.timeline.dateicon.used", "1"}}},
      {"timeline",
       "timeline.timelines.timeline.bubble.icon_name",
       {{"timeline.timelines.timeline.bubble.type", "icon"}}},
      {"timeline", "timeline.timelines.timeline.bubble.icon_text", {}},
      {"timeline", "timeline.timelines.timeline.title", {}},
      {"timeline", "timeline.timelines.timeline.text", {}},
      {"timeline", "timeline.timelines.timeline.type", {}},
      // Ratings: a list, then a slider.
      {"ratings", "ratings.width", {{"ratings.ratings.rating.name", "Ann"}}},
      {"ratings", "ratings.fontsize", {{"ratings.ratings.rating.text", "Good"}}},
      {"ratings", "ratings.align", {{"ratings.ratings.rating.name", "Ann"}}},
      {"ratings", "ratings.color1", {{"ratings.ratings.rating.name", "Ann"}}},
      {"ratings", "ratings.color2", {{"ratings.ratings.rating.text", "Good"}}},
      {"ratings", "ratings.img.frame", {{"ratings.ratings.rating.img.muid", "m1"}}},
      {"ratings", "ratings.size", {{"ratings.ratings.rating.name", "Ann"}}},
      {"ratings", "ratings.ratings.rating.name", {}},
      {"ratings", "ratings.ratings.rating.text", {}},
      {"ratings", "ratings.ratings.rating.value", {}},
      {"ratings", "ratings.width", {{"ratings.display", "slide"}, {"ratings.ratings.rating.name", "Ann"}}},
      {"ratings", "ratings.align", {{"ratings.display", "slide"}, {"ratings.ratings.rating.img.muid", "m1"}}},
      {"ratings", "ratings.ratings.rating.name", {{"ratings.display", "slide"}}},
      {"ratings", "ratings.ratings.rating.text", {{"ratings.display", "slide"}}},
      // Link lists.
      {"multilinks", "multilinks.links.link.url", {}},
      {"multilinks", "multilinks.links.link.name", {}},
      {"multilinks", "multilinks.design", {{"multilinks.links.link.name", "Home"}}},
      {"multilinks", "multilinks.links.link.url", {{"multilinks.design", "basic"}}},
      {"multilinks", "multilinks.button-text", {{"multilinks.design", "button"}}},
      {"multilinks", "multilinks.button-type", {{"multilinks.design", "button"}}},
      {"multilinks", "multilinks.links.link.url", {{"multilinks.design", "button"}}},
      // Cards: plain, with a text overlay, in a moving strip.
      {"vcard", "vcard.width", {{"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.fontsize", {{"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.style", {{"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.align", {{"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.bkgcolor", {{"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.vcards.vcard.name", {}},
      {"vcard", "vcard.vcards.vcard.text", {}},
      {"vcard", "vcard.hoverfx", {{"vcard.hovertxt", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.bkgcolor", {{"vcard.hovertxt", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.marquee.width", {{"vcard.marquee.used", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.marquee.height", {{"vcard.marquee.used", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.marquee.bkgcolor", {{"vcard.marquee.used", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"vcard", "vcard.align", {{"vcard.marquee.used", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      // Post-it notes.
      {"postit", "postit.width", {}},
      {"postit", "postit.bkgcolor", {}},
      {"postit", "postit.fontsize", {}},
      {"postit", "postit.rotate", {}},
      {"postit", "postit.pin.color", {}},
      {"postit", "postit.title", {}},
      {"postit", "postit.text", {}},
      {"postit", "postit.author", {}},
      // Forms: the form's own settings, then each kind of field.
      {"form", "form.submitbtntitle", {{"form.formfields.formfield.label", "Name"}}},
      {"form", "form.resetbtntitle", {{"form.showresetbutton", "1"}}},
      {"form", "form.submit.subject", {}},
      {"form", "form.submit.emailaddress", {}},
      {"form", "form.submit.subject", {}, "", "", 0, FormToMailOff},
      {"form", "form.submit.emailaddress", {}, "", "", 0, FormToMailOff},
      {"form", "form.submit.userscript.url", {{"form.submit.action", "custom"}}, "", "", 0, FormToCustomTarget},
      {"form", "form.labels.position", {}},
      {"form", "form.hint.position", {}},
      {"form", "form.formfields.formfield.label", {}},
      {"form", "form.formfields.formfield.hint", {}},
      {"form",
       "form.formfields.formfield.label",
       {{"form.formfields.formfield.required", "1"}, {"form.mandatory_marker", "1"}}},
      {"form", "form.formfields.formfield.defaultvalue", {}},
      {"form", "form.formfields.formfield.defaultvalue", {{"form.formfields.formfield.height", "4"}}},
      {"form", "form.formfields.formfield.defaultvalue", {{"form.formfields.formfield.hidden", "1"}}},
      {"form", "form.formfields.formfield.width.mode", {}},
      {"form", "form.formfields.formfield.width.value", {{"form.formfields.formfield.width.mode", "custom"}}},
      {"form", "form.formfields.formfield.validator.type", {}},
      {"form",
       "form.formfields.formfield.validator.regexp",
       {{"form.formfields.formfield.validator.type", "custom"},
        {"form.formfields.formfield.validator.regexp_errmsg", "Bad"}}},
      {"form",
       "form.formfields.formfield.validator.regexp_errmsg",
       {{"form.formfields.formfield.validator.type", "custom"}}},
      {"form", "form.formfields.formfield.daterange.mindate", {{"form.formfields.formfield.validator.type", "datefr"}}},
      {"form",
       "form.formfields.formfield.daterange.maxdate",
       {{"form.formfields.formfield.validator.type", "daterangeus"}}},
      {"form", "form.formfields.formfield.label", {{"form.formfields.formfield.confirmed", "1"}}},
      {"form", "form.formfields.formfield.list", {{"form.formfields.formfield.type", "popuplist"}}},
      {"form",
       "form.formfields.formfield.defaultvalue",
       {{"form.formfields.formfield.type", "popuplist"}, {"form.formfields.formfield.list", "A{CRLF}B"}}},
      {"form", "form.formfields.formfield.list", {{"form.formfields.formfield.type", "choicelist"}}},
      {"form",
       "form.formfields.formfield.list",
       {{"form.formfields.formfield.type", "choicelist"}, {"form.formfields.formfield.radiolist", "1"}}},
      {"form", "form.formfields.formfield.label", {{"form.formfields.formfield.type", "label"}}},
      {"form", "form.formfields.formfield.hint", {{"form.formfields.formfield.type", "label"}}},
      {"form", "form.formfields.formfield.acceptedfiles", {{"form.formfields.formfield.type", "file"}}},
      {"form",
       "form.formfields.formfield.label",
       {{"form.formfields.formfield.type", "file"}, {"form.formfields.formfield.maxuploadfiles", "3"}}},
      {"form", "form.formfields.formfield.min", {{"form.formfields.formfield.type", "range"}}},
      {"form", "form.formfields.formfield.max", {{"form.formfields.formfield.type", "range"}}},
      {"form", "form.formfields.formfield.step", {{"form.formfields.formfield.type", "range"}}},
      {"form", "form.formfields.formfield.defval", {{"form.formfields.formfield.type", "range"}}},
      {"form", "form.formfields.formfield.defcolor", {{"form.formfields.formfield.type", "color"}}},
      {"form", "form.formfields.formfield.confirm_msg", {{"form.formfields.formfield.type", "confirm"}}},
      {"form", "form.formfields.formfield.onoff_msg", {{"form.formfields.formfield.type", "onoff"}}},
      {"form", "form.formfields.formfield.subfields", {{"form.formfields.formfield.type", "onoff"}}},
      // Polls and the mailing list: their values live in the site document.
      {"poll", "site:site.iserv.polls.poll.name", {{"site:site.iserv.polls.poll.showpollname", "1"}}},
      {"poll", "site:site.iserv.polls.poll.intro", {}},
      {"poll", "site:site.iserv.polls.poll.choices", {}, "##a##", "{CRLF}##b##No"},
      {"poll", "site:site.iserv.polls.poll.choices", {}, "##", "##Yes{CRLF}##b##No"},
      {"poll", "site:site.iserv.poll.votelinkstyle", {}},
      {"poll", "site:site.iserv.poll.resultlinkstyle", {}},
      {"mailinglist", "site:site.iserv.mailinglist.config.mailprompt", {}},
      {"mailinglist",
       "site:site.iserv.mailinglist.config.mailtext",
       {{"site:site.iserv.mailinglist.config.mailplaceholder", "1"}}},
      {"mailinglist", "site:site.iserv.mailinglist.config.subbtnstyle", {}},
      {"mailinglist", "site:site.iserv.mailinglist.config.subbtntext", {}},
      {"mailinglist", "site:site.iserv.mailinglist.config.fieldsize", {}},
      {"mailinglist",
       "site:site.iserv.mailinglist.config.fieldwidth",
       {{"site:site.iserv.mailinglist.config.fieldsize", "custom"}}},
      {"mailinglist", "site:site.iserv.mailinglist.config.mailmsg", {}},
      {"mailinglist", "site:site.iserv.mailinglist.config.layout", {}},
      {"mailinglist", "site:site.iserv.mailinglist.config.quiply.url", {}, "", "", 0, QuiplyOn},
      // Countdown and chart.
      {"countdown", "countdown.width", {}},
      {"countdown", "countdown.height", {}},
      {"countdown", "countdown.label_start", {}},
      {"countdown", "countdown.label_end", {}},
      {"countdown", "countdown.days.color", {}},
      {"countdown", "countdown.redirect", {}},
      {"countdown", "countdown.circle_bkcolor", {}},
      {"countdown", "countdown.date", {}},
      {"chart", "chart.width", {}},
      {"chart", "chart.height", {}},
      {"chart", "chart.type", {}},
      {"chart", "chart.labels", {}},
      {"chart", "chart.dataset.data.label", {}},
      {"chart", "chart.dataset.data.color", {}},
      {"chart", "chart.dataset.data.data", {}},
  };
  // Every object kind is attacked, save TikTok (its only field is the pasted embed code) and
  // the PDF viewer (it has no field).
  QSet<QString> kinds;
  for (const TCase& c : cases) kinds << QString::fromLatin1(c.kind);
  for (int i = 0; i < ZvParaObjectCount; ++i) {
    const QString name = ParagraphObjectName(TZvParaObject(i));
    if (name == QLatin1String("tiktok") || name == QLatin1String("pdfviewer")) continue;
    EXPECT_TRUE(kinds.contains(name)) << "no case for " << name.toStdString();
  }

  int rendered = 0;
  for (const TCase& c : cases) {
    for (const char* hostile : kHostile) {
      for (const QString& mode : {QStringLiteral("publish"), QStringLiteral("preview"), QStringLiteral("design")}) {
        TXMLTag* bv = CasePara(c, QString::fromUtf8(hostile));
        const QString page = RenderedPage(bv, mode);
        rendered += page.contains(QLatin1String("<div class=\"pobj")) ? 1 : 0;
        // The text "<script>zvx" itself may stand in a script string or an attribute value,
        // where it is no element: the page is read as a browser reads it.
        const QStringList found = HostileFindings(page);
        EXPECT_TRUE(found.isEmpty()) << c.kind << " " << c.field << " = " << c.prefix << hostile << c.suffix << " ("
                                     << mode.toStdString() << "):\n"
                                     << found.join(u'\n').toStdString() << "\n"
                                     << page.toStdString();
      }
    }
  }
  // The cases reach their objects: nearly every one renders a wrapped object.
  EXPECT_GT(rendered, int(std::size(cases) * std::size(kHostile) * 3 * 9 / 10));
}

TEST_F(HostileObjectValuesTest, NoParagraphValueNorSiteTextRunsOrAddsMarkupInAnyPass) {
  // A background of its own: the class, the aside box and the rules of the paragraph.
  const std::pair<const char*, const char*> bkg = {"design.cssparastyle", "zv-parallax"};
  const std::pair<const char*, const char*> colour = {"design.bkg.color", "#336699"};
  const std::pair<const char*, const char*> picture = {"design.bkg.muid", "m1"};
  const std::pair<const char*, const char*> aside = {"design.bkg.aside.position", "left"};
  const TParaCase cases[] = {
      // The container: display mode, classes, width, anchor.
      {"generatedmode", {}, "", "fade-"},
      {"generatedmode", {bkg, colour, aside}, "", "fade-"},
      {"design.cssparastyle", {}},
      {"design.alert.style", {{"design.cssparastyle", "alert"}}},
      {"design.width", {{"design.nomargin", "1"}}},
      {"anchor", {}},
      // The aside box over a background, and the centred box.
      {"design.bkg.aside.space_unit", {bkg, colour, aside}},
      {"design.bkg.aside.width", {bkg, colour, aside}},
      {"design.bkg.aside.width", {bkg, colour, aside, {"design.fullheight", "1"}}},
      {"design.bkg.effect", {bkg, colour, aside}},
      {"design.bkg.center.width", {bkg, colour, {"design.bkg.center.blendmode", "1"}, {"text", "<p>Text</p>"}}},
      {"design.bkg.center.width",
       {bkg, colour, {"design.bkg.center.blendmode", "2"}, {"text", "<p>Text</p>"}},
       "",
       "",
       "-content"},
      // The background video and the background rules.
      {"design.bkg.muid_mp4", {}},
      {"design.bkg.muid", {bkg}},
      {"design.bkg.muid", {bkg, colour, {"design.bkg.blur", "1"}}},
      {"design.bkg.color", {bkg}},
      {"design.bkg.color2", {bkg, colour}},
      {"design.bkg.size", {bkg, picture}},
      {"design.bkg.repeat", {bkg, picture}},
      {"design.bkg.position", {bkg, picture}},
      {"site:site.general.parallax_min_width", {bkg, picture}},
      // The title: alignment, date banner, the button to the paragraph's anchor.
      {"titlealign", {{"para:title", "Title"}}},
      {"date.day", {{"para:title", "Title"}, {"showhdate", "1"}}},
      {"site:site.general.userdateformat", {{"para:title", "Title"}, {"showhdate", "1"}}, "", "dd/mm/yyyy "},
      {"anchor", {{"para:title", "Title"}}, "", "", "", 0, LinkButtonOpens},
      // Site texts shown as text: the title's copy button, the picture comparison, the
      // portal card's reading time, the form's field, captcha and consent texts.
      {"lc:Copy link to clipboard", {{"para:title", "Title"}}, "", "", "", 0, LinkButtonCopies},
      {"lc:After label", {{"picture.multi_mode", "comparison"}}, "picture", "", "", 2},
      {"lc:Before label", {{"picture.multi_mode", "comparison"}}, "picture", "", "", 2},
      {"lc:Reading time", {}, "portal", "", " %d", 0, ReadingTimeShown},
      // The portal card: the article's meta line and picture, the portal's link and classes.
      {"member:general.reading.minutes", {}, "portal", "", "", 0, ReadingTimeShown},
      {"member:general.meta.author.name", {}, "portal", "", "", 0, PortalMetaShown},
      {"member:general.meta.tags.keywords", {}, "portal", "a,", "", 0, PortalMetaShown},
      {"group:general.keyword.style", {}, "portal", "", "", 0, PortalMetaShown},
      {"group:general.grouplink.text", {}, "portal"},
      {"group:general.grouplink.style", {}, "portal"},
      {"group:general.grouplink.align", {}, "portal"},
      {"group:general.grouplink.imgsize", {{"member:general.meta.og.img", "m1"}}, "portal"},
      {"group:general.grouplink.imgmaxheight", {{"member:general.meta.og.img", "m1"}}, "portal"},
      {"lc:Item unavailable", {{"form.formfields.formfield.type", "file"}}, "form"},
      {"lc:Captcha protection: enter code prompt",
       {{"form.formfields.formfield.label", "Name"}},
       "form",
       "",
       "",
       0,
       CaptchaOn},
      {"lc:Form field required alert",
       {{"form.formfields.formfield.type", "confirm"}, {"form.formfields.formfield.required", "1"}},
       "form"},
      // ... and the alerts of the form's script.
      {"lc:Form field maximum size alert", {{"form.formfields.formfield.label", "Name"}}, "form"},
      {"lc:Form field required alert",
       {{"form.formfields.formfield.label", "Name"}, {"form.formfields.formfield.required", "1"}},
       "form",
       "{S} "},
      {"lc:Privacy policy (%ZV-PRIVACY%)",
       {{"form.formfields.formfield.label", "Name"},
        {"form.formfields.formfield.required", "1"},
        {"lc:Form field required alert", "{S} %ZV-PRIVACY%"}},
       "form"},
  };
  std::vector<const char*> hostiles(std::begin(kHostile), std::end(kHostile));
  hostiles.insert(hostiles.end(), std::begin(kHostileMore), std::end(kHostileMore));
  for (const TParaCase& c : cases) {
    // The case reaches its place: the mark shows in some pass.
    bool reached = false;
    for (const char* hostile : hostiles) {
      for (const QString& mode : {QStringLiteral("publish"), QStringLiteral("preview"), QStringLiteral("design")}) {
        TXMLTag* bv = ParaCase(c, QString::fromUtf8(hostile));
        const QString page = RenderedParagraph(bv, c, mode);
        reached = reached || page.contains(kMark);
        const QStringList found = HostileFindings(page);
        EXPECT_TRUE(found.isEmpty()) << c.field << " = " << c.prefix << hostile << c.suffix << " ("
                                     << mode.toStdString() << "):\n"
                                     << found.join(u'\n').toStdString() << "\n"
                                     << page.toStdString();
      }
    }
    EXPECT_TRUE(reached) << c.field << " never reaches the page";
  }
  FSiteTexts.clear();
  WriteSiteTexts();
}

TEST_F(HostileObjectValuesTest, UidsOfASiteFileInAnotherFormAreKeptAndWrittenInTheirPageForm) {
  // Uids stand in ids, class names and scripts of every object kind and of the paragraph
  // (its background rules, blog bar and title) and of the item's blog bar. A site file (or a
  // package) may hold any text there: one paragraph of every kind and an item of their own
  // carry hostile uids, the site is saved, opened again and rendered. The uids are kept as
  // stored (a product's id comes from its item's); pages write them in their page form.
  FSite->SetUseISBlog(true);
  TZvTopic* topic = Topic(QStringLiteral("Parags01"));
  topic->XMLData()->WriteBool(QStringLiteral("iserv.blog.enabled"), true);
  topic->XMLData()->WriteString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allparas"));
  const QHash<QString, QList<std::pair<const char*, const char*>>> bases = {
      {"youtube", {{"youtube.videos", "https://www.youtube.com/watch?v=abcdefghijk"}}},
      {"vimeo", {{"vimeo.videos", "https://vimeo.com/12345"}}},
      {"picture", {{"picture.multi_mode", "slider"}}},
      {"table", {{"table.responsive", "1"}, {"table.cells.c0r0", "A"}}},
      {"keyfigurebars", {{"keyfigurebars.keyfigures.keyfigure.value", "12"}}},
      {"percentbars", {{"percentbars.percentages.percentage.value", "50"}}},
      {"ratings", {{"ratings.ratings.rating.name", "Ann"}}},
      {"vcard", {{"vcard.marquee.used", "1"}, {"vcard.vcards.vcard.name", "Ann"}}},
      {"timeline", {{"timeline.timelines.timeline.title", "T"}}},
      {"planprice", {{"planprice.planprices.planprice.label", "Pro"}}},
      {"form", {{"form.formfields.formfield.label", "Name"}}},
      {"multilinks", {{"multilinks.links.link.name", "Home"}}},
      {"postit", {{"postit.text", "Note"}}},
  };
  ResetSite();
  std::vector<const char*> hostiles(std::begin(kHostile), std::end(kHostile));
  hostiles.insert(hostiles.end(), std::begin(kHostileMore), std::end(kHostileMore));
  int n = 0;
  for (int i = 0; i < ZvParaObjectCount; ++i) {
    const QString kind = ParagraphObjectName(TZvParaObject(i));
    TXMLTag* bv = PicPara(2);
    bv->FindTag(kind, true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    if (kind == QLatin1String("poll")) bv->WriteString(QStringLiteral("poll.uid"), QStringLiteral("zvpoll"));
    for (const auto& [path, v] : bases.value(kind)) bv->WriteString(QString::fromLatin1(path), QString::fromUtf8(v));
    if (i % 2 == 0) {
      bv->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
      bv->WriteString(QStringLiteral("design.bkg.color"), QStringLiteral("#336699"));
    }
    bv->WriteString(QStringLiteral("title"), QStringLiteral("Title"));
    bv->SetAttr(QStringLiteral("uid"), QString::fromUtf8(hostiles[n++ % hostiles.size()]) + kind);
  }
  // An item of its own with a paragraph, both with hostile uids.
  TXMLTag* item = topic->XMLData()->FindTag(QStringLiteral("data.items"))->AddChild(QStringLiteral("item"));
  item->SetAttr(QStringLiteral("uid"), QStringLiteral("\"><script>zvx(20)</script>"));
  item->FindTag(QStringLiteral("brickvals"), true)
      ->AddChild(QStringLiteral("brickval"))
      ->SetAttr(QStringLiteral("uid"), QStringLiteral("');zvx(21);//"));
  ASSERT_TRUE(FSite->Save());
  const QString file = FSite->SiteFileName();
  HeadlessAppServices().SetCurrentSite(nullptr);
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  HeadlessAppServices().SetCurrentSite(FSite.get());
  FSite->FML_LoadLCFiles();
  topic = Topic(QStringLiteral("Parags01"));

  // The fixture's own uids read as before, and so do the others.
  for (const char* uid : {"BvPar001", "BvPar002", "BvPar022"}) EXPECT_TRUE(Para(QString::fromLatin1(uid))) << uid;
  EXPECT_EQ(topic->Item_GetAllItems().last()->GetAttr(QStringLiteral("uid")),
            QStringLiteral("\"><script>zvx(20)</script>"));
  int paragraphs = 0, kept = 0;
  for (TXMLTag* it : topic->Item_GetAllItems()) {
    for (TXMLTag* bv : topic->Item_GetBrickVals(it, ZvBrickPosAll)) {
      const QString uid = bv->GetAttr(QStringLiteral("uid"));
      if (!TZvTopic::IsWellFormedUid(uid)) ++kept;
      EXPECT_TRUE(TZvTopic::IsWellFormedUid(PageUid(uid))) << uid.toStdString();
      for (const QString& mode : {QStringLiteral("publish"), QStringLiteral("preview"), QStringLiteral("design")}) {
        EditPass(mode, mode == QLatin1String("design"));
        FSite->FGP_DocCodeJs().clear();
        const QString page = GenerateBrick(*topic, bv, false) + PageTexts();
        const QStringList found = HostileFindings(page);
        EXPECT_TRUE(found.isEmpty()) << mode.toStdString() << ":\n"
                                     << found.join(u'\n').toStdString() << "\n"
                                     << page.toStdString();
        ++paragraphs;
      }
    }
  }
  EXPECT_GT(paragraphs, 3 * ZvParaObjectCount);
  EXPECT_GT(kept, ZvParaObjectCount);

  // The items' blog bars.
  topic->XMLData()->WriteString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems"));
  EditPass(QStringLiteral("publish"), false);
  for (TXMLTag* it : topic->Item_GetAllItems()) {
    TZvPageContext context(*FSite, TZvTopicRef::Of(topic));
    const QString bar = BuildBlogBar(context, it) + PageTexts();
    EXPECT_TRUE(bar.contains(QLatin1String("zv-blogbar"))) << bar.toStdString();
    const QStringList found = HostileFindings(bar);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString() << "\n" << bar.toStdString();
  }
}

TEST_F(HostileObjectValuesTest, TheReaderFindsWhatABrowserWouldRun) {
  // The checks above are only as good as this reading of markup and script.
  const struct {
    const char* html;
    bool runs;
  } cases[] = {
      {"<p>zvx(1)</p>", false},
      {"<script>zvx(1)</script>", true},
      {"<script>var a=\"zvx(1)\";b='zvx';c=/zvx/g;// zvx\n/* zvx */</script>", false},
      {"<script>var a=\"x\";zvx(1)</script>", true},
      {"<script>var a=\"x\nzvx(1)\"</script>", true},
      {"<script>return /a\\/zvx/.test(x)</script>", false},
      {"<SCRIPT>var a=1/2;zvx()</SCRIPT>", true},
      {"<a title=\"x\" onmouseover=\"zvx(1)\">", true},
      {"<a title=\"&quot; onmouseover=&quot;zvx(1)\">", false},
      {"<a onclick=\"alert('zvx')\">", false},
      {"<a onclick=\"alert(&#39;&#39;);zvx()\">", true},
      {"<img src=x onerror=zvx(2)>", true},
      {"<a href=\"javascript:zvx(5)\">", true},
      {"<a href=\" JaVa&#x09;Script&colon;zvx(5)\">", true},
      {"<a href=\"&amp;#106;avascript:zvx(13)\">", false},
      {"<a href=\"javascript:;\">zvx</a>", false},
      {"<iframe src=\"data:text/html,zvx\">", true},
      {"<div zvx=1>", true},
      {"<style>a{}</style><script>zvx()</script>", true},
      {"<textarea></textarea><script>zvx()</script>", true},
      {"<!-- <script>zvx()</script> -->", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!HostileFindings(QString::fromUtf8(c.html)).isEmpty(), c.runs) << c.html;
  }
}

} // namespace test_HostileObjectValues
