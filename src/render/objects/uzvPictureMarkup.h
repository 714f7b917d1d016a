// src/render/objects: the objects of a paragraph: pictures and picture markup (this header),
// tables, the purchase block, item and portal cards; media/ the map, video and audio players,
// tweets, YouTube, Vimeo, Lottie, TikTok and the PDF viewer; samples/ the sample content of new
// objects; widgets/ the countdown, chart, post-it, key figures, percentage bars, ratings and link
// lists; cards/ the cards with their scrolling strip, timelines and price plans with their
// price-box templates; booking/ the booking widget block of booking pages with the booking
// service's files it writes.
//
// The pictures of a paragraph: one picture with its decorations (frame, hover effect, text
// overlay, badge, ribbon, link, download) and the picture object that shows the whole list
// as one picture, a viewer with thumbnails, a paged grid, a carousel or a before/after
// comparison.
#pragma once

#include <QtCore/QString>

#include <memory>

class TZvSite;
class TZvTopic;
class TXMLTag;

// What the picture renderers ask of the site's media library. The default answers through
// the site's TZvMediaLib (nothing for a site without one); tests put a stand-in in place.
class IZvPictureMedia {
public:
  virtual ~IZvPictureMedia() = default;
  virtual QString ImgHtml(TZvSite& site, const QString& uid, QString& script, int width, int height,
                          bool zoomOnClick, bool bPreferSq, bool zoomOnHover);
  virtual QString RelPath(TZvSite& site, const QString& uid, int szMin, bool bPreferSq);
  virtual QString Title(TZvSite& site, const QString& uid);
  virtual QString MaxDir(TZvSite& site, const QString& uid);
  virtual int MaxWidth(TZvSite& site, const QString& uid);
  virtual int MaxHeight(TZvSite& site, const QString& uid);
};
IZvPictureMedia& PictureMedia();
// Replaces the media access (none: back to the site's media library).
void SetPictureMedia(std::unique_ptr<IZvPictureMedia> media);

// One picture of the paragraph's list. width < 1, an empty onclick or onhover take the
// paragraph's own; disableRibbon leaves the ribbon out; imageInPageIndex places the ribbon
// for a page index. Hover zoom scripts go into the page's document-ready script once.
QString BrickVal_GetPicHtml(TZvTopic& topic, TXMLTag* brickVal, int picNum, int width, const QString& onclick,
                            const QString& onhover, bool disableRibbon, bool imageInPageIndex);

// The picture object; empty for no picture, an unknown presentation or a comparison whose
// first picture has no stored size.
QString BrickVal_GeneratePicture(TZvTopic& topic, TXMLTag* brickVal);
