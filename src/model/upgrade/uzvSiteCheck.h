// src/model/upgrade: the check at opening and the upgrades of older sites and of sites of former
// major versions.
//
// The check run on every opening of a site: repairs any site may need, and the one-time
// conversions of data written by older versions, each gated by the version that last wrote
// the site (site.general.zvversion).
#pragma once

#include <QtCore/QString>

class TZvSite;

// The version stamp of a site as the check reads it.
struct TZvSiteStamp {
  int Major = 0;
  int Minor = 0;
  int Build = 0;
};

// The version-gated steps of the check, in the order they run.
enum class TZvCheckGate {
  Shipments,          // old flat shipping settings (below 4)
  OrderFormMoves,     // order-form element moves (below 5)
  Version3Shop,       // shop data of version 3 (below 4)
  Conversion,         // the large conversion of old data (below 5)
  PaymentScripts,     // script lists of the known payment modes (below 6)
  Version6,           // cookie consent move, related products (exactly 6)
  UpTo6,              // poll uids, paragraph class (6 and older)
  Before8,            // captcha pictures, large thumbnails, media titles
  Before9,            // orders-per-page elements
  Before10,           // blog icons, go-top radius
  Before11,           // paragraph background scale
  SkypeButtons,       // below 13.0.7
  LegalDefaultsOn,    // below 14.0.6: data protection and cookie consent switched on
  MetaTagRepair,      // 11.0.3 and older 11.0 builds
  CaptchaRebuild,     // below 14 (with the site's captcha settings)
  ShopPictures,       // 12 and later
  PayPalShapeRepair,  // 12.x before build 964
  Before13,           // mail line breaks, title markup (the last gate: tests walk up to it)
};

// True when the gate's version test holds for a site of that stamp.
bool ZvCheckGateOpen(TZvCheckGate gate, const TZvSiteStamp& stamp);

// Runs the whole check on the site; nothing without a document. Ends by writing the running
// version into site.general.zvversion and marking the site modified.
void ZvCheckSite(TZvSite& site);

// The order tokens of older versions replaced by the current placeholders.
QString ReplaceOldZVFieldsToV4(const QString& text);
// A text written by an older version cleaned: an embedded HTML document removed (with
// stripHtml), old page placeholders removed, light-markup tokens stripped.
QString CleanImportedText(const QString& text, bool stripHtml);
