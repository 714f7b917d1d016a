/*
 * Builds the HTML5 video and audio elements from a brick value's settings. Both renderers share
 * the helpers for play flags, preloading and source lists, which take the object name, "video" or
 * "audio", as the prefix of the children they read. Players that show controls are also marked for
 * a page script that removes the download entry.
 */
#include "uzvVideoObjects.h"

#include "sDVHTMLUtils.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

// The web path of a medium relative to the page.
QString MediaPath(const TZvTopic& topic, const QString& uid) {
  const TZvSite& site = *topic.ParentSite();
  // A site without a media library gives an empty path, and Sources then leaves that format out.
  return site.MediaLib() ? site.MediaLib()->GetMediaRelPath(uid, 1600, false) : QString();
}

// A format's file: its address child, else the path of its uid child.
QString SourceOf(const TZvTopic& topic, const TXMLTag* bv, const QString& object, const char* ext) {
  // An address wins over a media uid when both are stored.
  const QString src = bv->ReadString(object + QStringLiteral(".src_") + QLatin1String(ext));
  if (!src.isEmpty()) return src;
  const QString uid = bv->ReadString(object + QStringLiteral(".muid_") + QLatin1String(ext));
  return uid.isEmpty() ? QString() : MediaPath(topic, uid);
}

// The order of the formats matters: a browser takes the first source it can play. A format without
// a file adds nothing.
QString Sources(const TZvTopic& topic, const TXMLTag* bv, const QString& object,
                std::initializer_list<std::pair<const char*, const char*>> formats) {
  QString out;
  for (const auto& [ext, type] : formats) {
    const QString path = SourceOf(topic, bv, object, ext);
    if (!path.isEmpty())
      out += QStringLiteral("<source src=\"") + HtmlEscapeUrl(path) + QStringLiteral("\" type=\"") +
             QLatin1String(type) + QStringLiteral("\">");
  }
  return out;
}

QString PlayFlags(const TXMLTag* bv, const QString& object) {
  QString out;
  if (bv->ReadBool(object + QStringLiteral(".autoplay"), false)) out += QStringLiteral(" autoplay");
  if (bv->ReadBool(object + QStringLiteral(".loop"), false)) out += QStringLiteral(" loop");
  return out;
}

// Preloading is on unless the child is stored as false.
QString Preload(const TXMLTag* bv, const QString& object) {
  return QStringLiteral(" preload=\"") +
         (bv->ReadBool(object + QStringLiteral(".preload"), true) ? QStringLiteral("auto") : QStringLiteral("none")) +
         u'"';
}

// Players without a download entry in their menu: the browsers' own attribute for it is no
// part of HTML, so the page sets it on the players marked for it once loaded.
void NoDownloadScript(TZvTopic& topic) {
  TZvSite* site = topic.ParentSite();
  if (!site) return;
  const QString script = QStringLiteral(
      "document.querySelectorAll(\"video[data-nodownload],audio[data-nodownload]\").forEach(function(m){"
      "m.setAttribute(\"controlslist\",\"nodownload\");});");
  // The text is the same for every player, so the search keeps it to one copy however many players
  // add it. The selector relies on the data-nodownload attribute that both renderers write.
  if (!site->FGP_DocReadyJs().contains(script)) site->FGP_DocReadyJs() += script;
}

} // namespace

// The wrapper gets its height from its bottom padding, and CSS measures a percentage there against
// the width of the containing block: the default 56.25% is 9/16, so 640 pixels of width give 360
// of height. The video then fills the wrapper.
QString BrickVal_GenerateVideoH5(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW) {
  if (!ABrickVal) return QString();
  const QString v = QStringLiteral("video");
  objW = ABrickVal->ReadString(QStringLiteral("video.width"), QStringLiteral("100%"));
  QString html = QStringLiteral("<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom: ") +
                 HtmlEscapeAttr(ABrickVal->ReadString(QStringLiteral("video.height"), QStringLiteral("56.25%"))) +
                 QStringLiteral("\"><video class=\"element-to-stretch\"");
  // Without controls there is no menu to change, so the mark and the script are left out.
  if (ABrickVal->ReadBool(QStringLiteral("video.controls"), true)) {
    html += QStringLiteral(" controls data-nodownload");
    NoDownloadScript(topic);
  }
  html += PlayFlags(ABrickVal, v);
  const QString poster = ABrickVal->ReadString(QStringLiteral("video.muid_poster"));
  if (!poster.isEmpty()) html += QStringLiteral(" poster=\"") + HtmlEscapeUrl(MediaPath(topic, poster)) + u'"';
  html += Preload(ABrickVal, v) + QStringLiteral(" style=\"width:100%;height:100%\">");
  html += Sources(topic, ABrickVal, v, {{"mp4", "video/mp4"}, {"webm", "video/webm"}, {"ogv", "video/ogg"}});
  return html + QStringLiteral("</video></div>");
}

// Audio always shows its controls, unlike video, so the download script is requested for each
// player.
QString BrickVal_GenerateAudioH5(TZvTopic& topic, TXMLTag* ABrickVal) {
  if (!ABrickVal) return QString();
  const QString a = QStringLiteral("audio");
  NoDownloadScript(topic);
  return QStringLiteral("<audio controls data-nodownload") + PlayFlags(ABrickVal, a) + Preload(ABrickVal, a) +
         QStringLiteral(" style=\"max-width:100%\">") +
         Sources(topic, ABrickVal, a, {{"mp3", "audio/mpeg"}, {"ogg", "audio/ogg"}}) + QStringLiteral("</audio>");
}
