/*
 * Makes the HTML of a share bar for one brick value. GenerateShareButtonBar reads the site's
 * switches and the topic's mode and alignment, fills a TBar with the address and title, and then
 * appends one button per letter of an order string. Each button function picks a static picture or
 * link for design and snapshot passes, or the service's live markup otherwise. Captions, picture
 * lookups and the record of copied files live in one process-wide state under a lock, which
 * ResetShareButtonsPass empties.
 */
#include <mutex>

#include "uzvShareButtons.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvParagraphObjects.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The services' addresses; their paths and query keys are what the widgets expect.
const QString kFacebookSdk = QStringLiteral("https://connect.facebook.net/");
const QString kFacebookSharer = QStringLiteral("https://www.facebook.com/sharer/sharer.php");
const QString kTwitterShare = QStringLiteral("https://twitter.com/share");
const QString kLinkedInScript = QStringLiteral("https://platform.linkedin.com/in.js");
const QString kPinterestCreate = QStringLiteral("https://www.pinterest.com/pin/create/button/");

// What the bars of one pass share.
struct TPassState {
  // Compared on each access; a different folder makes the rest of the state stale.
  QString ScriptsFolder;  // the scripts folder the state was made for
  // Set before the file is read, so a missing or empty caption file is not tried again in the same
  // pass.
  bool CaptionsRead = false;
  QHash<QString, QHash<QString, QString>> Captions;  // section (lower case) -> key (upper case) -> caption
  QHash<QString, bool> PictureExists;                // picture name -> present in "_design/img/"
  QSet<QString> Copied;                              // pictures copied (or tried) this pass, by target path
};

// Held while the pass state is read or changed (pages may be made on several threads).
std::recursive_mutex& PassStateLock() {
  // Recursive, so a thread that already holds the lock can take it again without blocking itself.
  static std::recursive_mutex lock;
  return lock;
}

// Call this only with PassStateLock held, as it may replace the whole state. When the scripts
// folder changes, captions, picture lookups and the copied set are all dropped together.
TPassState& PassState() {
  static TPassState state;
  const QString scripts = ScriptsDir();
  if (state.ScriptsFolder != scripts) {
    state = TPassState();
    state.ScriptsFolder = scripts;
  }
  return state;
}

// The name is joined on directly, so ScriptsDir() has to end with a slash; the other paths built
// from it here rely on the same.
QString DesignImgDir() { return ScriptsDir() + QStringLiteral("_design/img/"); }

const QHash<QString, QString>& CaptionSection(const QString& caption) {
  const std::lock_guard hold(PassStateLock());
  TPassState& state = PassState();
  if (!state.CaptionsRead) {
    state.CaptionsRead = true;
    const TDVIniFile ini(ScriptsDir() + QStringLiteral("_design/btn-lang.ini"));
    // Names are folded in case on the way in, so lookups need not match the file's spelling.
    // Sections that differ only in case share one table.
    for (const QString& section : ini.ReadSections()) {
      QHash<QString, QString>& values = state.Captions[section.toLower()];
      for (const QString& key : ini.ReadSection(section)) {
        const QString upper = key.toUpper();
        // The first of several keys that differ only in case wins: with "de" before "DE", the
        // value of "de" is kept.
        if (!values.contains(upper)) values.insert(upper, ini.ReadString(section, key, QString()));
      }
    }
  }
  // The function returns a reference, so an unknown section needs an empty table that outlives the
  // call. constFind keeps the lookup from adding an entry.
  static const QHash<QString, QString> kNone;
  const auto it = state.Captions.constFind(caption.toLower());
  return it == state.Captions.constEnd() ? kNone : it.value();
}

// prefix + language + ".png" when the scripts folder has it, else the English picture.
QString LanguagePicture(const QString& prefix, const QString& lang) {
  // For the prefix "fblike-" and the language "de" this looks for "fblike-de.png" and falls back
  // to "fblike-en.png". The English file itself is not checked.
  const QString name = prefix + lang + QStringLiteral(".png");
  const std::lock_guard hold(PassStateLock());
  TPassState& state = PassState();
  auto it = state.PictureExists.find(name);
  // Absence is remembered as well as presence, so the disk is asked once per name in a pass.
  if (it == state.PictureExists.end())
    it = state.PictureExists.insert(name, QFileInfo(DesignImgDir() + name).isFile());
  return it.value() ? name : prefix + QStringLiteral("en.png");
}

// Copies a button picture into the "_frame/" folder of the pass's output, once per pass and
// folder. A failed copy is logged; the button stays (its picture is then missing).
void CopyButtonPicture(const TZvSite& site, const QString& name) {
  if (site.FDirOutput.isEmpty()) return;  // no pass under way: nowhere to copy to
  const QString target = FolderWithSlash(site.FDirOutput) + QStringLiteral("_frame/") + name;
  const std::lock_guard hold(PassStateLock());
  TPassState& state = PassState();
  if (state.Copied.contains(target)) return;
  // Marked before the attempt, so a failing copy is tried and logged once per target in a pass and
  // not again for every bar.
  state.Copied.insert(target);
  const QString source = DesignImgDir() + name;
  CopyFileIfNewer(source, target, false, true);
  const QFileInfo src(source), dst(target);
  // Success is judged from the files themselves: both must exist, and the target must not be older
  // than the source. An outdated picture left in place is therefore logged too.
  if (!src.isFile() || !dst.isFile() || src.lastModified() > dst.lastModified())
    AppServices().Log(QStringLiteral("Share buttons: could not copy \"%1\" to \"%2\"").arg(source, target));
}

QString FacebookLocale(const QString& lang) {
  // Holds the languages whose country code is not simply the language code in upper case. The rest
  // follow the rule below: "fr" gives "fr_FR", while "da" needs its entry to become "da_DK".
  static const QHash<QString, QString> kTable = {
      {"en", "en_US"}, {"af", "af_ZA"}, {"gn", "gn_PY"}, {"ay", "ay_BO"}, {"ms", "ms_MY"}, {"jv", "jv_ID"},
      {"bs", "bs_BA"}, {"cs", "cs_CZ"}, {"da", "da_DK"}, {"se", "se_NO"}, {"et", "et_EE"}, {"ko", "ko_KR"},
      {"ka", "ka_GE"}, {"ja", "ja_JP"}, {"nb", "nb_NO"}, {"nn", "nn_NO"}, {"sv", "sv_SE"}, {"vi", "vi_VN"},
      {"zh", "zh_CN"}, {"el", "el_GR"}, {"sr", "sr_RS"}, {"uk", "uk_UA"}, {"he", "he_IL"}, {"fa", "fa_IR"},
      {"hi", "hi_IN"}};
  return kTable.value(lang, lang + u'_' + lang.toUpper());
}

// Kept apart from the Facebook table because the two services differ: "pt" is "pt_BR" here, but
// falls to "pt_PT" there.
QString LinkedInLocale(const QString& lang) {
  static const QHash<QString, QString> kTable = {
      {"en", "en_US"}, {"cs", "cs_CZ"}, {"ar", "ar_AE"}, {"da", "da_DK"}, {"in", "in_ID"},
      {"ja", "ja_JP"}, {"ko", "ko_KR"}, {"ms", "ms_MY"}, {"pt", "pt_BR"}, {"sv", "sv_SE"},
      {"tl", "tl_PH"}, {"th", "th-TH"}, {"zh", "zh-CN"}};
  return kTable.value(lang, lang + u'_' + lang.toUpper());
}

// The working values of one bar.
struct TBar {
  // A reference: the bar is a short-lived working value and must not outlive the site.
  TZvSite& Site;
  QString Lang;
  bool Static;        // design or snapshot pass: pictures and plain links
  QString Address;    // the page address as the buttons write it (LinkedIn encodes it in place)
  QString Original;   // the page address as the bar made it, for the encoded query values
  QString Title;      // the share title, empty outside the paragraph and item modes
};

// Opens the div only; the caller writes the closing tag. extra is joined straight to the class
// name, so a second class must bring its own leading space: margin with " wa-btn" gives
// "zvsharebtn-margin wa-btn".
QString Div(bool margin, const QString& extra = QString()) {
  return QStringLiteral("<div class=\"zvsharebtn") + (margin ? QStringLiteral("-margin") : QString()) + extra +
         QStringLiteral("\">");
}

QString PictureButton(const TBar& bar, bool margin, const QString& picture) {
  QString folder = ScriptsDir();
  folder.replace(u'\\', u'/');
  return Div(margin) + QStringLiteral("<a href=\"") + HtmlEscape(bar.Address) +
         QStringLiteral("\" target=\"_blank\"><img src=\"") + HtmlEscape(QStringLiteral("file://") + folder +
                                                                          QStringLiteral("_design/img/") + picture) +
         QStringLiteral("\" style=\"border:0;vertical-align:top\"/></a></div>");
}

// Serves both Facebook buttons: like chooses the picture or the widget, while the loading of the
// SDK is the same for both.
QString FacebookButton(const TBar& bar, bool margin, bool like) {
  if (bar.Static)
    return PictureButton(bar, margin, LanguagePicture(like ? QStringLiteral("fblike-") : QStringLiteral("fbshare-"), bar.Lang));
  const TZvSite& site = bar.Site;
  const QString sdk = kFacebookSdk + FacebookLocale(bar.Lang) + QStringLiteral("/sdk.js#xfbml=1&version=v12.0");
  // The SDK waits for the visitor's consent only when all five conditions hold; if one fails, it
  // is loaded by a plain script tag.
  const bool gated = site.GetComplyToGDPR() && site.GetShowCookieConsent() && site.GetUseCustomCookieConsent() &&
                     site.GetUseCustomCookieFacebook() && !site.IsClausiaCookieConsentInUse();
  QString loader;
  if (!gated) {
    loader = QStringLiteral("<script async defer crossorigin=\"anonymous\" src=\"") + sdk + QStringLiteral("\"></script>");
  } else {
    // Consent is tested in the visitor's browser, not while the page is made. The element id
    // guards against repeats: when several buttons carry this loader, the later ones find the
    // script already there and add no other.
    loader = QStringLiteral("<script>if(getCookieConsent(\"fb\")){window.fbsdk=(function(d,s,id){var js,fjs=d.getElementsByTagName(s)[0],"
                            "t=window.fbsdk||{};if(d.getElementById(id))return t;js=d.createElement(s);js.id=id;js.src=\"") +
             sdk + QStringLiteral("\";js.crossorigin=\"anonymous\";fjs.parentNode.insertBefore(js,fjs);t._e=[];t.ready=function(f){t._e.push(f);") +
             (site.FGP_ConsoleLog ? QStringLiteral("console.log(\"facebook sdk on\");") : QString()) +
             QStringLiteral("};return t;}(document,\"script\",\"facebook-jssdk\"));}") +
             (site.FGP_ConsoleLog ? QStringLiteral("else{console.log(\"facebook sdk off\")}") : QString()) +
             QStringLiteral("</script>");
  }
  // The address appears in two encodings: HTML-escaped in the data-href attribute, and
  // percent-encoded from Original in the sharer's query value.
  const QString href = HtmlEscape(bar.Address);
  const QString button =
      like ? QString(QStringLiteral("<div class=\"fb-like\" data-href=\"") + href +
                 QStringLiteral("\" data-width=\"100\" data-layout=\"button\" data-action=\"like\" data-size=\"small\" "
                                "data-share=\"false\">Facebook</div>"))
           : QString(QStringLiteral("<div class=\"fb-share-button\" data-href=\"") + href +
                 QStringLiteral("\" data-layout=\"button\" data-size=\"small\"><a target=\"_blank\" href=\"") + kFacebookSharer +
                 QStringLiteral("?u=") + EncodeShareParam(bar.Original) +
                 QStringLiteral("&amp;src=sdkpreparse\" class=\"fb-xfbml-parse-ignore\">Facebook</a></div>"));
  return Div(margin) + QStringLiteral("<div id=\"fb-root\"></div>") + loader + button + QStringLiteral("</div>");
}

QString TwitterButton(const TBar& bar, bool margin) {
  // One picture serves all languages here, so there is no language lookup.
  if (bar.Static) return PictureButton(bar, margin, QStringLiteral("tweet-x.png"));
  return Div(margin) + QStringLiteral("<a href=\"") + kTwitterShare + QStringLiteral("\" class=\"twitter-share-button\" data-url=\"") +
         HtmlEscape(bar.Address) + QStringLiteral("\" data-lang=\"") + HtmlEscape(bar.Lang) +
         QStringLiteral("\">Tweet</a></div>");
}

// Takes the bar by non-const reference because the live form rewrites Address, and buttons built
// later in the row see the result. Query values are made from Original and so are not encoded
// twice. The static form returns before the change.
QString LinkedInButton(TBar& bar, bool margin) {
  if (bar.Static) return PictureButton(bar, margin, LanguagePicture(QStringLiteral("linkedin-"), bar.Lang));
  bar.Address = UrlEncodeUnsafe(bar.Address, true);
  return Div(margin) + QStringLiteral("<script src=\"") + kLinkedInScript +
         QStringLiteral("\" type=\"text/javascript\"> lang: ") + LinkedInLocale(bar.Lang) +
         QStringLiteral("</script><script type=\"IN/Share\" data-counter=\"right\"></script></div>");
}

// The WhatsApp (wa) and Pinterest (pi) buttons' design form: a link with the caption.
QString CaptionButton(const TBar& bar, bool margin, const QString& kind, const QString& caption) {
  return Div(margin, u' ' + kind + QStringLiteral("-btn")) + QStringLiteral("<a href=\"") + HtmlEscape(bar.Address) +
         QStringLiteral("\" target=\"_blank\" style=\"border:0;vertical-align:top\"><span>") + HtmlEscape(caption) +
         QStringLiteral("</span></a></div>");
}

QString WhatsAppButton(const TBar& bar, bool margin) {
  // Done before the Static test, so the picture is in "_frame/" for both forms of the button.
  CopyButtonPicture(bar.Site, QStringLiteral("whatsapp.png"));
  const QString caption = GetShareButtonLabel(bar.Lang, QStringLiteral("Share"));
  if (bar.Static) return CaptionButton(bar, margin, QStringLiteral("wa"), caption);
  QString text;
  // The title and the address are encoded separately and joined by an encoded space and line feed:
  // the title "News" and the address "a/b" give "News%20%0Aa%2Fb". Without a title only the
  // address is sent.
  if (!bar.Title.isEmpty()) text = EncodeShareParam(bar.Title) + QStringLiteral("%20%0A");
  text += EncodeShareParam(bar.Original);
  return Div(margin, QStringLiteral(" wa-btn")) + QStringLiteral("<a href=\"whatsapp://send?text=") + text +
         QStringLiteral("\" class=\"wa_btn\"><span>") + HtmlEscape(caption) + QStringLiteral("</span></a></div>");
}

QString PinterestButton(const TBar& bar, bool margin) {
  CopyButtonPicture(bar.Site, QStringLiteral("pinterest.png"));
  if (bar.Static)
    return CaptionButton(bar, margin, QStringLiteral("pi"), GetShareButtonLabel(bar.Lang, QStringLiteral("Save")));
  QString href = kPinterestCreate + QStringLiteral("?url=") + EncodeShareParam(bar.Original);
  // The description is left out altogether when there is no title, as in the page modes.
  if (!bar.Title.isEmpty()) href += QStringLiteral("&description=") + EncodeShareParam(bar.Title);
  return Div(margin, QStringLiteral(" pi-btn")) +
         QStringLiteral("<a data-pin-do=\"buttonPin\" data-pin-count=\"not shown\" data-pin-lang=\"") + HtmlEscape(bar.Lang) +
         QStringLiteral("\" href=\"") + href + QStringLiteral("\">Pinterest</a></div>");
}

// In these modes the bar shares a single paragraph or item, so it keeps the address's anchor and
// carries a title. Any other mode shares the page as a whole.
bool IsItemMode(const QString& mode) {
  return mode == QLatin1String("allparas") || mode == QLatin1String("allitems");
}

} // namespace

QString EncodeShareParam(const QString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  // Three characters per byte is the worst case, so the text never has to grow.
  out.reserve(utf8.size() * 3);
  for (const char ch : utf8) {
    // char may be signed; without the cast, bytes from 0x80 up could be negative and give a wrong
    // index into kHex.
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '!' || b == '\'' ||
        b == '(' || b == ')' || b == '*' || b == '-' || b == '.' || b == '_' || b == '~') {
      out += QLatin1Char(char(b));
    } else if (b == ' ') {
      out += u'+';
    } else {
      // Works byte by byte on the UTF-8 form, so one character may give several groups: "é" is C3
      // A9 and becomes "%C3%A9".
      out += u'%';
      out += QLatin1Char(kHex[b >> 4]);
      out += QLatin1Char(kHex[b & 15]);
    }
  }
  return out;
}

QString GetShareButtonLabel(const QString& langCode, const QString& caption) {
  // English returns before the caption file is touched, since the caption passed in is already the
  // English text.
  if (langCode == QLatin1String("en")) return caption;
  return CaptionSection(caption).value(langCode.toUpper(), caption);
}

QString ShareDownloadPageAddress() {
  return SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("DownloadPage"), QString()).trimmed();
}

void ResetShareButtonsPass() {
  const std::lock_guard hold(PassStateLock());
  // This also clears ScriptsFolder, so the next access finds a mismatch and sets the folder again
  // on an empty state.
  PassState() = TPassState();
}

// After this call, code that goes through the registered generator reaches GenerateShareButtonBar
// without depending on this unit.
void RegisterShareButtons() { SetShareButtonsGenerator(GenerateShareButtonBar); }

QString GenerateShareButtonBar(TZvTopic& topic, TXMLTag* brickVal) {
  TZvSite* sitePtr = topic.ParentSite();
  if (!sitePtr || !brickVal) return QString();
  TZvSite& site = *sitePtr;

  // The buttons, in the order of the letters: S reserved (no button), W WhatsApp,
  // F Facebook share, f Facebook like, T Twitter, L LinkedIn, P Pinterest.
  QString order = QStringLiteral("SWFfTLP");
  // The switches' element is added when missing, except where readers leave the document as
  // it is (ReadsAddAreas).
  const TXMLTag* buttons = site.XMLData()->FindTag(QStringLiteral("site.generalsharebuttons"), ReadsAddAreas());
  // The defaults apply switch by switch when a value is missing, and all together when the element
  // is. With nothing stored, like and Twitter stay and the order becomes "SfT".
  const struct {
    const char* key;
    bool def;
    QChar letter;
  } kSwitches[] = {{"facebook", true, u'f'},  {"facebook-share", false, u'F'}, {"twitter", true, u'T'},
                   {"linkedin", false, u'L'}, {"whatsapp", false, u'W'},       {"pinterest", false, u'P'}};
  // The removal must respect case, because f and F are two different buttons.
  for (const auto& s : kSwitches)
    if (!(buttons ? buttons->ReadBool(QString::fromLatin1(s.key), s.def) : s.def)) order.remove(s.letter, Qt::CaseSensitive);

  TXMLTag* topicData = topic.XMLData();
  const QString mode =
      topicData ? topicData->ReadString(QStringLiteral("general.share.mode"), QStringLiteral("allitems")) : QStringLiteral("allitems");

  TBar bar{site, site.FML_LangISO639, site.FGP_Design || site.FGP_4Snapshot, QString(), QString(), QString()};
  bar.Address = topic.BrickVal_GetAbsoluteURL(brickVal, true);
  // Only passes that do not publish get the substitute address; a publish pass keeps an empty one.
  // In the page modes the part from "#" on is cut, so that the page is shared and not a place in
  // it.
  if (!site.FGP_Publish && bar.Address.isEmpty())
    bar.Address = ShareDownloadPageAddress();
  else if (!IsItemMode(mode) && bar.Address.contains(u'#'))
    bar.Address = TextBeforeChar(u'#', bar.Address);
  // Taken after the address is final and before any button runs, as LinkedIn changes Address
  // later.
  bar.Original = bar.Address;
  if (IsItemMode(mode)) bar.Title = topic.GetShareButtonTitle();

  QString align = topicData ? topicData->ReadString(QStringLiteral("general.share.align"), QStringLiteral("center"))
                            : QStringLiteral("center");
  // The order follows the stored alignment and so is settled before the right-to-left swap below.
  // On such a site "right" reverses the letters and then gives the class ending in "left".
  if (align == QLatin1String("right")) std::reverse(order.begin(), order.end());
  if (site.FML_IsRTL && align != QLatin1String("center"))
    align = align == QLatin1String("right") ? QStringLiteral("left") : QStringLiteral("right");
  const bool right = align == QLatin1String("right");

  QString html;
  const int n = int(order.size());
  for (int i = 1; i <= n; ++i) {
    // The reserved S counts as a position though it writes nothing. For "SfT" aligned left, f is
    // at 2 and T at 3, so both get a margin. Aligned right on a left-to-right site the order is
    // "TfS", and T at 1 and f at 2 are both below 3.
    const bool margin = right ? i < n : i > 1;
    switch (order.at(i - 1).unicode()) {
    case u'f': html += FacebookButton(bar, margin, true); break;
    case u'F': html += FacebookButton(bar, margin, false); break;
    case u'T': html += TwitterButton(bar, margin); break;
    case u'L': html += LinkedInButton(bar, margin); break;
    case u'W': html += WhatsAppButton(bar, margin); break;
    case u'P': html += PinterestButton(bar, margin); break;
    default: break;
    }
  }
  // With every switch off only S is left and nothing was written, so no empty wrapper is returned.
  if (html.isEmpty()) return QString();
  return QStringLiteral("<div class=\"zvsharebtnbar-") + HtmlEscape(align) + QStringLiteral("\">") + html +
         QStringLiteral("</div>");
}

QString Item_GenerateShareButtons(TZvTopic& topic, TXMLTag* item) {
  // A null item and an item without brick values both end in an empty bar.
  TXMLTag* first = item ? topic.Item_GetFirstBrickVal(item) : nullptr;
  return first ? GenerateShareButtonBar(topic, first) : QString();
}
