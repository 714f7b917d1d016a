// The outside addresses the design preview knows by name: the web-font service and the
// maker's font proxy, the video sites whose players want a referrer, the map tile server,
// and the sites whose embedded widgets may load inside a design page. Each is a value of the
// settings file's section [Preview] with the usual address as default, so that tests can
// point them at loopback servers. The font proxy is not used unless switched on.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct TZvPreviewHosts {
  // "FontsApi": the style-sheet address of the web-font service ("host/css?family").
  QString FontsApi;
  // "FontProxy" (default off) and "FontProxyHost": the maker's font proxy.
  bool FontProxy = false;
  QString FontProxyHost;
  // "VideoDomains": the video site, its privacy-enhanced variant and its delivery servers.
  QStringList VideoDomains;
  // "TileServer": the map tile server.
  QString TileServer;
  // "VideoHost" and "VideoShortHost": the video site's www host and its short-link domain.
  QString VideoHost;
  QString VideoShortHost;
  // "TweetButton", "PlusOneButton", "SocialPlugins": widget addresses; "ShortVideoDomain",
  // "VideoDomain2": the domains of two other video sites.
  QString TweetButton;
  QString PlusOneButton;
  QString SocialPlugins;
  QString ShortVideoDomain;
  QString VideoDomain2;

  // The values of the settings file.
  static TZvPreviewHosts FromSettings();
};
