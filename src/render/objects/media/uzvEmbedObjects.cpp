#include "uzvEmbedObjects.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvInternalRefs.h"
#include "uzvObjectOptions.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Looks the key up in the "Embeds" section; def is what applies when the settings file has no such
// key.
QString Setting(const char* key, const QString& def) {
  return SettingsIni().ReadString(QStringLiteral("Embeds"), QLatin1String(key), def);
}

// The stored values of these objects come from the site file, an imported package or a
// template: each one stays inside the attribute, text or address it is written to.
QString Attr(const char* name, const QString& value) {
  // The trailing space is part of the contract: callers join several results, and text after them,
  // without a separator of their own.
  return QLatin1String(name) + QStringLiteral("=\"") + HtmlEscapeAttr(value) + QStringLiteral("\" ");
}

// Cuts at the first carriage return or line feed, whichever comes first, so both Windows and Unix
// line ends work.
QString FirstLine(const QString& text) {
  const qsizetype cr = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return cr >= 0 ? text.left(cr) : text;
}

// A CSS size: a bare number gets "px".
QString CssSize(QString value) {
  // "450" becomes "450px", while "450px" and "56.25%" stay as they are.
  if (!value.contains(QLatin1String("px")) && !value.contains(u'%')) value += QStringLiteral("px");
  return value;
}

// The message of the tweets placeholder with the widget id and the account name put in.
QString TwitterMessage(const QString& widgetId, const QString& account) {
  QString msg = ZvTr("Here goes your Twitter widget (%s) %s<br>To run and see this widget, press F12");
  // The order of the list matters: each pass fills the first "%s" still present, so the widget id
  // goes into the parentheses and the account after them. The test on the position covers a
  // translation with fewer placeholders.
  for (const QString& value : {HtmlEscapeText(widgetId), HtmlEscapeText(account)}) {
    const qsizetype at = msg.indexOf(QStringLiteral("%s"));
    if (at >= 0) msg.replace(at, 2, value);
  }
  // An empty widget id leaves a bare "()" behind, which is taken out here.
  const qsizetype empty = msg.indexOf(QStringLiteral("()"));
  if (empty >= 0) msg.remove(empty, 2);
  return msg;
}

// The four appearance switches of a tweets object, passed together so that the placeholder and the
// rewritten embed code follow the same options.
struct TTweetLook {
  bool dark, transparent, noHeader, noFooter;
};

QString TweetsPlaceholder(const TTweetLook& look, const QString& storedWidth, const QString& storedHeight,
                          const QString& message, const QString& account) {
  const bool dark = look.dark;
  // Both sizes must be plain numbers without a unit, because "px" is appended wherever they are
  // written.
  const QString width = HtmlEscapeAttr(storedWidth), height = HtmlEscapeAttr(storedHeight);
  const QString background =
      look.transparent ? QString() : QStringLiteral("background-color:") + (dark ? "#444" : "#fff") + u';';
  const QString textColour = dark ? QStringLiteral("#cfcfcf") : QStringLiteral("#000");
  // The scrolling area gets what the fixed parts leave over. A height of 180 gives 152 without
  // header and footer, 115 with the header alone and 74 with both. Changing the size of the header
  // or footer means changing these numbers too.
  int inner = height.toInt() - 16 - 12;
  if (!look.noHeader) inner -= 37;
  if (!look.noFooter) inner -= 41;

  QString header;
  if (!look.noHeader) {
    header = QStringLiteral("<div style=\"") + background + QStringLiteral("border:1px solid ") +
             (dark ? "#555" : "#e8e8e8") +
             (look.transparent ? QStringLiteral(";border-left:0;border-top:0;border-right:0;")
                               : QStringLiteral(";border-width:1px;border-top-left-radius:5px;border-top-right-radius:5px;")) +
             QStringLiteral("max-height:41px;padding:10px;\"><span style=\"color:") + textColour +
             QStringLiteral(";cursor:default;padding:0;margin:0;text-decoration:none;line-height:14px;font-size:14px;"
                            "font-weight:bold\">") +
             ZvTr("Twitter Widget") + QStringLiteral("</span></div>");
  }
  QString body = QStringLiteral("<div style=\"border-radius:5px;") + background +
                 QStringLiteral("text-overflow:hidden;padding:0;margin:0 auto;min-width:180px;max-width:") + width +
                 QStringLiteral("px;height:") + height + QStringLiteral("px;max-height:") + height +
                 QStringLiteral("px;font:normal normal normal 12px/16px 'Helvetica Neue',Roboto,'Segoe UI',Calibri,"
                                "sans-serif\">") +
                 header + QStringLiteral("<div style=\"");
  if (!look.transparent) body += QStringLiteral("border:1px solid ") + (dark ? "#333" : "#e8e8e8") + u';';
  // The middle part draws a border only where no header or footer adjoins it, so that lines do not
  // double up. With both absent it has all four sides and rounded corners.
  if (look.noHeader && look.noFooter) {
    body += QStringLiteral("border-width:1px 1px 1px 1px;border-radius:5px;");
  } else {
    body += look.noHeader
                ? QStringLiteral("border-width:1px 1px 0 1px;border-top-left-radius:5px;border-top-right-radius:5px;")
                : QStringLiteral("border-width:0 1px;");
    // Reached with a header but no footer, since the case without both was handled above. The "0
    // 1px" written just before is overridden, as the later of two equal CSS declarations wins, and
    // the bottom edge appears.
    if (look.noFooter)
      body += QStringLiteral("border-width:0 1px 1px 1px;border-bottom-left-radius:5px;border-bottom-right-radius:5px;");
  }
  // The message goes in as markup because it contains a line break tag; the caller must have
  // escaped the values inside it, as TwitterMessage does.
  body += QStringLiteral("overflow-y:scroll;min-height:") + QString::number(inner) + QStringLiteral("px;max-height:") +
          QString::number(inner) + QStringLiteral("px;padding:12px;\"><table style=\"height:100%\"><tr><td><span style=\"color:") +
          textColour + QStringLiteral(";cursor:default\">") + message + QStringLiteral("</span></tr></td></table></div>");

  QString footer;
  if (!look.noFooter) {
    footer = QStringLiteral("<div style=\"background-color:") + (dark ? "rgba(0,0,0,0.2)" : "rgba(0,0,0,0.1)") +
             (look.transparent ? QStringLiteral(";border:1px solid rgba(0,0,0,0.1)")
                               : QStringLiteral(";border:1px solid ") + (dark ? "#444" : "#e8e8e8") +
                                     QStringLiteral(";border-width:1px;border-bottom-left-radius:5px;"
                                                    "border-bottom-right-radius:5px;")) +
             QStringLiteral(";width:calc(100%-20px);max-height:41px;padding:0 2px 0 2px;\"><div style=\"color:") +
             (dark ? "#a0a0a0" : "#66757f") + QStringLiteral(";background-color:") +
             (dark ? "rgba(0,0,0,0.64);border:solid 1px rgba(0,0,0,0.64)" : "#fff;border:solid 1px #bbb") +
             QStringLiteral(
                 ";line-height:18px;overflow-x:hidden;overflow-y:hidden;max-height:20px;margin:6px;"
                 "padding:4px 6px;border-radius:5px;cursor:default;\">Tweet ") +
             HtmlEscapeText(account) + QStringLiteral("</div></div>");
  }
  return body + footer + QStringLiteral("</div>");
}

// The user's embed code with its size, limit and theme attributes replaced.
QString TweetsFromCode(QString code, bool preview, const TTweetLook& look, const QString& limit,
                       const QString& width, const QString& height) {
  // An address starting with "//" takes the scheme of the page it stands on. The preview gets an
  // explicit one instead, and this applies even to code that is returned early below.
  if (preview) code.replace(QStringLiteral(" src=\"//"), QStringLiteral(" src=\"http://"));
  static const QString kClass = QStringLiteral("class=\"twitter-");
  qsizetype at = code.indexOf(kClass);
  // Code without a complete class starting with "twitter-" has no place for the attributes, so it
  // is returned before anything is removed from it.
  if (at < 0 || code.indexOf(u'"', at + kClass.size()) < 0) return code;
  static const QRegularExpression sized(QStringLiteral(" data-(?:height|width|tweet-limit|theme)=\"[^\"]*\""));
  code.remove(sized);
  // The position has to be searched again: attributes removed in front of the class have shifted
  // it, and the old index would put the insertion in the wrong place.
  at = code.indexOf(kClass);
  const qsizetype quote = code.indexOf(u'"', at + kClass.size());
  if (at < 0 || quote < 0) return code;
  QString attrs = QStringLiteral(" ");
  if (!limit.isEmpty()) attrs += Attr("data-tweet-limit", limit);
  if (!width.isEmpty()) attrs += Attr("data-width", width);
  if (!height.isEmpty()) attrs += Attr("data-height", height);
  if (look.dark) attrs += Attr("data-theme", QStringLiteral("dark"));
  // data-chrome is not among the attributes removed above. If the code has one later in the same
  // tag, the inserted one wins, because HTML keeps the first of two equal attributes; with no
  // option chosen, the user's own stays in force.
  QStringList chrome;
  if (look.noHeader) chrome << QStringLiteral("noheader");
  if (look.noFooter) chrome << QStringLiteral("nofooter");
  if (look.transparent) chrome << QStringLiteral("transparent noborder");
  if (!chrome.isEmpty()) attrs += QStringLiteral("data-chrome=\"") + chrome.join(u' ') + u'"';
  // Inserting just behind the closing quote of the class keeps the new attributes inside the tag.
  // With a width of 520, class="twitter-timeline" is followed by data-width="520" and then by the
  // rest of the user's tag.
  code.insert(quote + 1, attrs);
  return code;
}

QString LottieSample() {
  return Setting("LottieSample", QStringLiteral("https://assets5.lottiefiles.com/packages/lf20_zezidsfk.json"));
}

// The object name is the prefix of the stored value, "youtube.videos" or "vimeo.videos". The value
// may hold several lines, of which only the first is used; the sample video is the default.
QString VideoAddress(TZvTopic& topic, TXMLTag* bv, const QString& object, bool vimeo) {
  TZvSite& site = *topic.ParentSite();
  return FirstLine(site.ReadLocString(bv, object + QStringLiteral(".videos"), SampleVideoAddress(vimeo)));
}

QString VimeoPlaceholder(const QString& address, const QString& width) {
  const QString id = address.mid(address.lastIndexOf(u'/') + 1);
  // A width that is not in pixels, such as "100%", counts as 1400 and so asks for the large
  // picture. "480px" gives 480, which is not above 640, and data-xlarge becomes 0;
  // VimeoThumbnailScript reads that flag.
  int size = 1400;
  if (width.contains(QLatin1String("px"))) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(width);
    size = m.hasMatch() ? m.captured(1).toInt() : 0;
  }
  const QString message = ZvTr("Here goes your Twitter widget (%s) %s<br>To run and see this widget, press F12");
  // The tooltip reuses the tweets message, cut after its line break tag, which leaves "To run and
  // see this widget, press F12". This keeps the "%s" parts out of the tooltip; a translation
  // without the tag is used whole.
  const qsizetype gt = message.indexOf(u'>');
  const QString title = HtmlEscape(gt >= 0 ? message.mid(gt + 1) : message);
  return QStringLiteral("<div style=\"position:relative;padding:0 18px;\"><img src=\"\" class=\"zv-vimeo\" data-vimeo=\"") +
         HtmlEscape(id) + QStringLiteral("\" data-xlarge=\"") + (size > 640 ? u'1' : u'0') + QStringLiteral("\">") +
         QStringLiteral("<div style=\"position: absolute;bottom: 12px;left: 27px;width: calc(100% - 54px);display: flex;"
                        "vertical-align: middle;\">"
                        "<div style=\"width: 80px;height: 40px;text-align: center;vertical-align: middle;"
                        "background: #000000c7;color: white;border-radius: 6px;vertical-align: middle;font: 18px Arial; "
                        "cursor: pointer;\" onMouseOver=\"this.style.backgroundColor='#03a9f4f0'\" "
                        "onMouseOut=\"this.style.backgroundColor='#000000c7'\"  title=\"") +
         title +
         QStringLiteral("\"><i class=\"fa fa-play fa-lg\" style=\"padding-top: 10px\"></i></div>"
                        "<div style=\"width: 100%;margin-left: 10px;\">"
                        "<div style=\"margin-top: 5px;text-align: right;display: flex;\">"
                        "<div style=\"width: 100%;background: #000000c7;\">"
                        "<div style=\"border: solid #888 2px;height: 10px;margin: 8px;\"></div></div>"
                        // The font name is quoted with apostrophes inside the double-quoted attribute.
                        "<div style=\"width: 120px;background: #000000c7;color: #fff;padding-right: 8px;"
                        "font: 18px 'Comic Sans MS';font-weight: 700;\">"
                        "<i class=\"fa fa-signal fa-lg\" style=\"color: #03a9f4;padding-right: 10px;\"></i>"
                        "<span style=\"padding-top: 3px;cursor: pointer;\" onMouseOver=\"this.style.color='#03a9f4'\" "
                        "onMouseOut=\"this.style.color='#ffffff'\">vimeo</span>"
                        "</div></div></div></div></div>");
}

// Fetches each placeholder's picture and title from the Vimeo API as plain JSON (never as a
// script); a failed request leaves the picture empty.
QString VimeoThumbnailScript() {
  const QString api = Setting("VimeoApi", QStringLiteral("https://vimeo.com"));
  // The script finds its targets by the class, data-vimeo and data-xlarge that VimeoPlaceholder
  // writes, so the names must change together. For a large placeholder, a picture address with
  // "_640.jpg" is turned into its "_1400.webp" form; an empty answer leaves the placeholder
  // untouched.
  return QStringLiteral("$(\".zv-vimeo\").each(function(){var vimeoImg = $(this);$.ajax({url:\"") +
         EscapeJSString(api, QString()) +
         QStringLiteral("/api/v2/video/\"+encodeURIComponent(vimeoImg.data(\"vimeo\"))+\".json\",dataType:\"json\","
                        "jsonp:false,data:{ format: \"json\" },success:function (data) {"
                        "if(!data||!data[0])return;"
                        "var featuredImg = data[0].thumbnail_large;if( vimeoImg.data(\"xlarge\") == \"1\" )"
                        "featuredImg = featuredImg.replace(\"_640.jpg\", \"_1400.webp\");"
                        "vimeoImg.attr(\"src\", featuredImg);"
                        "vimeoImg.attr(\"title\", data[0].title + \" - \" + data[0].user_name);}});});");
}

} // namespace

QString DefaultLottieURL() { return LottieSample(); }

QString SampleVideoAddress(bool vimeo) {
  // The language is that of the program's interface, not that of the page.
  const bool fr = GetUILangCode() == QLatin1String("fr");
  if (vimeo)
    return fr ? Setting("VimeoSampleFr", QStringLiteral("https://player.vimeo.com/video/1084537"))
              : Setting("VimeoSample", QStringLiteral("https://player.vimeo.com/video/76979871"));
  return fr ? Setting("YouTubeSampleFr", QStringLiteral("https://www.youtube.com/watch?v=eRsGyueVLvQ"))
            : Setting("YouTubeSample", QStringLiteral("https://www.youtube.com/watch?v=aqz-KE-bpKQ"));
}

QString TwitterAccountName(const QString& url) {
  const QString host = Setting("TwitterHost", QStringLiteral("twitter.com")) + u'/';
  const qsizetype at = url.indexOf(host, 0, Qt::CaseInsensitive);
  if (at < 0) return QString();
  QString part = url.mid(at + host.size());
  if (part.startsWith(QLatin1String("hashtag/"))) return part.replace(0, 8, u'#');
  const qsizetype slash = part.indexOf(u'/');
  if (slash >= 0) part.truncate(slash);
  return u'@' + part;
}

QString YouTubeEmbedAddress(const QString& address, const QString& scheme) {
  QString url = FirstLine(address);
  const qsizetype watch = url.indexOf(QStringLiteral("watch?v="));
  if (watch >= 0) url.replace(watch, 8, QStringLiteral("embed/"));
  // Anything that does not start with "http" is taken as a bare video id. The scheme is put
  // directly in front of the host, so it has to bring its own separator.
  if (!url.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
    url = scheme + Setting("YouTubeHost", QStringLiteral("www.youtube.com")) + QStringLiteral("/embed/") + url;
  return url;
}

// Three results are possible, tried in this order: the placeholder in design mode, the user's own
// embed code with its attributes replaced, and a link or quote built from the stored address. The
// user's code therefore wins over the address, and in that case objW is left as the caller passed
// it.
QString BrickVal_GenerateTweets(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW) {
  if (!ABrickVal) return QString();
  const TZvSite& site = *topic.ParentSite();
  auto read = [&](const char* child, const QString& def = QString()) {
    return ABrickVal->ReadString(QStringLiteral("tweets.") + QLatin1String(child), def);
  };
  const TTweetLook look{zvoptions::kTweetsDarkTheme.Read(ABrickVal), zvoptions::kTweetsTransparent.Read(ABrickVal),
                        zvoptions::kTweetsNoHeader.Read(ABrickVal), zvoptions::kTweetsNoFooter.Read(ABrickVal)};
  const QString url = read("url"), widgetId = read("widget_id"), code = read("htmlcode");
  const QString theme = look.dark ? QStringLiteral("dark") : QStringLiteral("light");
  QString limit = read("tweetlimit", QStringLiteral("0"));
  // A limit of "0" means no limit: emptied here, it adds no attribute in either of the published
  // forms.
  if (limit == QLatin1String("0")) limit.clear();
  QStringList chromeWords;
  if (look.transparent) chromeWords << QStringLiteral("transparent");
  if (look.noHeader) chromeWords << QStringLiteral("noheader");
  if (look.noFooter) chromeWords << QStringLiteral("nofooter");
  const QString chrome = chromeWords.join(u' ');
  const QString linkColour = look.transparent && !look.dark ? QStringLiteral("#000000") : QString();
  QString width = read("width", QStringLiteral("520")), height = read("height", QStringLiteral("180"));
  const QString account = TwitterAccountName(url);

  if (site.FGP_Design) {
    // In design mode objW is set only when the stored width is empty; otherwise the placeholder
    // limits its own width.
    if (width.isEmpty()) {
      width = QStringLiteral("520");
      objW = QStringLiteral("520px");
    }
    if (height.isEmpty()) height = QStringLiteral("180");
    return TweetsPlaceholder(look, width, height, TwitterMessage(widgetId, account), account);
  }
  if (!code.isEmpty()) return TweetsFromCode(code, site.FGP_Preview, look, limit, width, height);

  // The built widget is at most 520 wide and at least 180 high. A height that is empty or not a
  // number converts to 0 and so becomes 180 as well, while an empty width stays empty and its
  // attribute is left out.
  if (width.toInt() > 520) width = QStringLiteral("520");
  if (!width.isEmpty()) objW = width + QStringLiteral("px");
  if (height.toInt() < 180) height = QStringLiteral("180");
  QString optional;
  if (!linkColour.isEmpty()) optional += Attr("data-link-color", linkColour);
  const QString limitAttr = limit.isEmpty() ? QString() : Attr("data-tweet-limit", limit);
  // The widget script reads its size from data attributes (width and height are none of a link's).
  const QString size = (width.isEmpty() ? QString() : Attr("data-width", width)) + Attr("data-height", height);

  const QString href = HtmlEscapeUrl(url), name = HtmlEscapeText(account);
  // An address with "/status/" points to a single tweet and needs the blockquote form; any other
  // address becomes a timeline link. The class, "twitter-timeline" or "twitter-tweet", is how the
  // widget script tells them apart.
  if (!url.contains(QLatin1String("/status/")))
    return QStringLiteral("<a class=\"twitter-timeline\" href=\"") + href + QStringLiteral("\" ") +
           Attr("data-theme", theme) + optional + Attr("data-chrome", chrome) + limitAttr +
           QStringLiteral("data-dnt=\"true\" ") + size + QStringLiteral("data-widget-id=\"") +
           HtmlEscapeAttr(widgetId) + QStringLiteral("\">Tweets ") + name + QStringLiteral("</a>");
  return QStringLiteral("<blockquote class=\"twitter-tweet\" ") + Attr("data-theme", theme) + optional +
         Attr("data-chrome", chrome) + limitAttr + size + QStringLiteral("data-dnt=\"true\"><a href=\"") + href +
         QStringLiteral("\">Tweet ") + name + QStringLiteral("</a></blockquote>");
}

QString BrickVal_GenerateYouTube(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW) {
  if (!ABrickVal) return QString();
  const TZvSite& site = *topic.ParentSite();
  objW = CssSize(ABrickVal->ReadString(QStringLiteral("youtube.width"), QStringLiteral("450px")));
  const QString height = CssSize(ABrickVal->ReadString(QStringLiteral("youtube.height"), QStringLiteral("56.25%")));
  const bool fullScreen = zvoptions::kYouTubeFullScreen.Read(ABrickVal);
  QString url = YouTubeEmbedAddress(VideoAddress(topic, ABrickVal, QStringLiteral("youtube"), false), site.FGP_HTTP_S);
  // The options are appended with "&" whatever comes before them, and the separator is put right
  // once at the end.
  if (fullScreen) url += QStringLiteral("&fs=1");
  if (ABrickVal->ReadBool(QStringLiteral("youtube.autostart"), false)) url += QStringLiteral("&autoplay=1");
  if (!zvoptions::kYouTubeShowRelated.Read(ABrickVal)) url += QStringLiteral("&rel=0");
  // The first "&" becomes the "?" that starts the query. "embed/ID&fs=1&rel=0" turns into
  // "embed/ID?fs=1&rel=0", and an address copied with its own parameter, "embed/ID&t=10&fs=1",
  // comes out as "embed/ID?t=10&fs=1".
  const qsizetype amp = url.indexOf(u'&');
  if (amp >= 0) url[amp] = u'?';
  // The height is written as bottom padding, because a percentage there is measured against the
  // width: 56.25% is 9/16 and keeps a 16:9 frame at any width.
  return QStringLiteral("<div id=\"vid_") + PageUid(ABrickVal->GetAttr(QStringLiteral("uid"))) +
         QStringLiteral("\" class=\"wrapper-with-intrinsic-ratio\" style=\"padding-top:30px; padding-bottom:") +
         HtmlEscapeAttr(height) +
         QStringLiteral(
             "\"><iframe class=\"element-to-stretch\" style=\"width:100%;height:100%\" title=\"YouTube\" src=\"") +
         HtmlEscapeUrl(url) + u'"' + (fullScreen ? QStringLiteral(" frameborder=\"0\" allowfullscreen") : QString()) +
         QStringLiteral("></iframe></div>");
}

QString BrickVal_GenerateVimeo(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW) {
  if (!ABrickVal) return QString();
  TZvSite& site = *topic.ParentSite();
  objW = CssSize(ABrickVal->ReadString(QStringLiteral("vimeo.width"), QStringLiteral("480px")));
  const QString height = CssSize(ABrickVal->ReadString(QStringLiteral("vimeo.height"), QStringLiteral("56.25%")));
  QString url = VideoAddress(topic, ABrickVal, QStringLiteral("vimeo"), true);
  if (site.FGP_Design) {
    // The script handles the page's placeholders in one pass, so it is added only once however
    // many videos there are. The test looks for the script's own opening text and has to follow
    // any change to it.
    if (!site.FGP_DocReadyJs().contains(QLatin1String("$(\".zv-vimeo\")"))) site.FGP_DocReadyJs() += VimeoThumbnailScript();
    return VimeoPlaceholder(url, objW);
  }
  QString options;
  if (zvoptions::kVimeoAutoStart.Read(ABrickVal)) options += QStringLiteral("&autoplay=1");
  if (zvoptions::kVimeoLoop.Read(ABrickVal)) options += QStringLiteral("&loop=1");
  // Each option starts with "&"; dropping the first one and putting "?" in its place gives
  // "?autoplay=1&loop=1" with both set and "?loop=1" with one.
  if (!options.isEmpty()) url += u'?' + options.mid(1);
  return QStringLiteral("<div id=\"vid_") + PageUid(ABrickVal->GetAttr(QStringLiteral("uid"))) +
         QStringLiteral("\" class=\"wrapper-with-intrinsic-ratio\" style=\"padding-top:30px; padding-bottom:") +
         HtmlEscapeAttr(height) +
         QStringLiteral(
             "\"><iframe class=\"element-to-stretch\" style=\"width:100%;height:100%\" title=\"Vimeo\" src=\"") +
         HtmlEscapeUrl(url) + QStringLiteral("\" frameborder=\"0\"") +
         (zvoptions::kVimeoFullScreen.Read(ABrickVal) ? QStringLiteral(" allowfullscreen") : QString()) +
         QStringLiteral("></iframe></div>");
}

QString BrickVal_GenerateLottie(TZvTopic& topic, TXMLTag* ABrickVal, QString&) {
  if (!ABrickVal) return QString();
  TZvSite& site = *topic.ParentSite();
  TXMLTag* lottie = ABrickVal->FindTag(QStringLiteral("lottie"), true);
  // One size serves as both width and height, so the animation's box is square. "300" ends in a
  // digit and becomes "300px", while "50%" and "20em" are kept.
  QString size = lottie->ReadString(QStringLiteral("width"), QStringLiteral("300px")).trimmed();
  if (size.isEmpty()) size = QStringLiteral("300px");
  else if (size.back().isDigit()) size += QStringLiteral("px");
  const QString url = lottie->ReadString(QStringLiteral("url"), LottieSample());
  // The player's attribute takes a plain number, so the "x" is taken off: "1x" gives "1". The
  // second trim is for a value such as "2 x", which still ends in a space after that.
  QString speed = lottie->ReadString(QStringLiteral("speed"), QStringLiteral("1x")).trimmed();
  while (speed.endsWith(u'x')) speed.chop(1);
  speed = speed.trimmed();
  // The two file formats need different player elements. The extension decides, letter case aside,
  // and an address that does not end in ".lottie" goes to lottie-player.
  const QString element = url.endsWith(QLatin1String(".lottie"), Qt::CaseInsensitive) ? QStringLiteral("dotlottie-player")
                                                                                       : QStringLiteral("lottie-player");
  // The stored values come from the site file, an imported package or a template: each one
  // stays inside its attribute, and a script address is no animation's address.
  const QString box = HtmlEscape(size);
  QString html = u'<' + element + QStringLiteral(" src=\"") + (IsScriptUrl(url) ? QString() : HtmlEscape(url)) +
                 QStringLiteral("\" background=\"transparent\" speed=\"") + HtmlEscape(speed) +
                 QStringLiteral("\" style=\"width:") + box + QStringLiteral("; height:") + box +
                 QStringLiteral("\" loop autoplay></") + element + u'>';
  if (!site.FGP_Design) Html2PPHtml(site, html);
  return html;
}

QString BrickVal_GenerateTikTok(TZvTopic& topic, TXMLTag* ABrickVal, QString&) {
  if (!ABrickVal) return QString();
  TZvSite& site = *topic.ParentSite();
  // The stored code is markup already and is not escaped, since that would show it as text.
  // Html2PPHtml is left out in design mode and for an empty code.
  QString html = ABrickVal->FindTag(QStringLiteral("tiktok"), true)->ReadString(QStringLiteral("code"));
  if (!site.FGP_Design && !html.isEmpty()) Html2PPHtml(site, html);
  return html;
}

QString BrickVal_GeneratePdfViewer(TZvTopic&, TXMLTag*, QString& objW) {
  objW = QStringLiteral("100%");
  const QString file = QStringLiteral("../../../../Downloads/Zarvo.pdf#view=fith");
  const QString title = QStringLiteral("My Pdf Name");
  // The link inside the object element is its fallback: a browser shows it only when it cannot
  // display the PDF itself.
  return QStringLiteral("<object data=\"") + file + QStringLiteral("\" type=\"application/pdf\" title=\"") + title +
         QStringLiteral("\" style=\"width:100%;min-height:50vh\"><a class=\"btn\" href=\"") + file +
         QStringLiteral("\">") + title + QStringLiteral("</a></object>");
}
