/*
 * Fills a TZvPreviewHosts from the settings, with a built-in address for each key that is absent.
 * Text values are trimmed, and nothing is cached here, so each call reads the settings again.
 */
#include "uzvPreviewHosts.h"

#include <QtCore/QUrl>

#include "sDVIniFile.h"
#include "uzvServiceLinks.h"

TZvPreviewHosts TZvPreviewHosts::FromSettings() {
  const TDVIniFile& ini = SettingsIni();
  const QString s = QStringLiteral("Preview");
  auto read = [&](const char* key, const char* def) {
    return ini.ReadString(s, QString::fromLatin1(key), QString::fromLatin1(def)).trimmed();
  };
  TZvPreviewHosts h;
  h.FontsApi = read("FontsApi", "fonts.googleapis.com");
  h.FontProxy = ini.ReadBool(s, QStringLiteral("FontProxy"), false);
  // Without a setting, the proxy host is taken from the host part of the maker's home page
  // address.
  h.FontProxyHost = ini.ReadString(s, QStringLiteral("FontProxyHost"), QUrl(MakerHomePage()).host()).trimmed();
  // Blanks around commas and empty items are dropped: "a.com, ,b.com" gives two domains.
  for (const QString& d : read("VideoDomains", "youtube.com,youtube-nocookie.com,googlevideo.com").split(u','))
    if (!d.trimmed().isEmpty()) h.VideoDomains << d.trimmed();
  h.TileServer = read("TileServer", "tile.openstreetmap.org");
  h.VideoHost = read("VideoHost", "www.youtube.com");
  h.VideoShortHost = read("VideoShortHost", "youtu.be");
  h.TweetButton = read("TweetButton", "platform.twitter.com/widgets/tweet_button");
  h.PlusOneButton = read("PlusOneButton", "plusone.google.com/_/+1/");
  h.SocialPlugins = read("SocialPlugins", "www.facebook.com/plugins/");
  h.ShortVideoDomain = read("ShortVideoDomain", "tiktok.com");
  h.VideoDomain2 = read("VideoDomain2", "vimeo.com");
  return h;
}
