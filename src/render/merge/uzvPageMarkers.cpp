#include "uzvPageMarkers.h"

#include <QtCore/QHash>

#include <vector>

namespace {

// Every marker of a page that the merge's feature checks look for. ASCII only, at least two
// characters each.
constexpr const char* kMarkers[] = {
    // Feature blocks.
    "<lottie-player", "<dotlottie-player", "<blockquote class=\"tiktok-embed\"", " onclick=\"return copyLnk2Clpbrd(",
    " onclick=\"switch_", "\"mpv_pics", "%ZV-SITE-AGREEMENT%", "<a class=\"btn btn-primary", "<a class=\"btn btn-info",
    "<a class=\"btn btn-success", "<a class=\"btn btn-warning", "<a class=\"btn btn-danger", "<a class=\"btn btn-inverse",
    "class=\"ribbon-wrapper", " class=\"img-comp-container\" ", " class=\"twitter-", "class=\"twitter-timeline\"",
    "class=\"twitter-tweet\"", "class=\"twitter-share-button\"", "<canvas id=\"chart_", " class=\"kfcounter\" data-duration=\"",
    " name=\"tagf\"", "class=\"countdown\"", " class=\"zvtt\"", "class=\"nav nav-tabs\"", "%ZV-PRIVACY%", "zvdlg",
    "tos cboxElement", "dropdown-toggle", "<i class=\"fa fa-", " class=\"lfmap\"", "google.maps.", "<script type=\"IN/Share\"",
    "<a data-pin-do=\"buttonPin\" ", "class=\"zvsharebtnbar", "<div class=\"fb-quote\"", " action=\"_iserv/poll/poll",
    "MailinglistAction(", " data-aos=\"", "?zvscroll\"",
    // Finishing.
    "btn disabled", "\"top-sb\"", " class=\"zv-bkgimg-", "class=\"zv-para zv-bkgparag", "\"javascript:gotoPId(",
    "class=\"pswp__ui pswp__ui--hidden\"", "data-src=", " class=\"zv-postit", "<ul class=\"timeline", "<div name=\"pbx-",
    "<div class=\"portfolio-row\">", " class=\"local-topbar", "<table class=\"table rtable", "</style>"};
constexpr int kCount = int(std::size(kMarkers));
static_assert(kCount <= TZvPageMarkers::kMaxMarkers);

using TMask = TZvPageMarkers::TFound;

// The markers by their first and by their second character: a position can start a marker
// only when both masks share a bit.
struct TTables {
  std::array<TMask, 128> First{}, Second{};
  std::array<qsizetype, kCount> Length{};
  QHash<QByteArray, int> Index;
  TTables() {
    for (int i = 0; i < kCount; ++i) {
      const char* m = kMarkers[i];
      Length[i] = qsizetype(qstrlen(m));
      First[uchar(m[0]) & 127][i / 64] |= quint64(1) << (i % 64);
      Second[uchar(m[1]) & 127][i / 64] |= quint64(1) << (i % 64);
      Index.insert(QByteArray(m), i);
    }
  }
};

const TTables& Tables() {
  static const TTables tables;
  return tables;
}

bool MatchesAt(const char16_t* s, const char* marker, qsizetype length) {
  for (qsizetype k = 0; k < length; ++k)
    if (s[k] != char16_t(uchar(marker[k]))) return false;
  return true;
}

} // namespace

int TZvPageMarkers::KnownCount() { return kCount; }

QLatin1String TZvPageMarkers::Known(int index) { return QLatin1String(kMarkers[index]); }

int TZvPageMarkers::IndexOf(QLatin1String marker) {
  return Tables().Index.value(QByteArray::fromRawData(marker.data(), marker.size()), -1);
}

TZvPageMarkers::TFound TZvPageMarkers::Scan(QStringView text) {
  const TTables& t = Tables();
  TFound found{};
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const char16_t c0 = s[i], c1 = s[i + 1];
    if (c0 >= 128 || c1 >= 128) continue;
    for (size_t w = 0; w < found.size(); ++w) {
      quint64 candidates = t.First[c0][w] & t.Second[c1][w] & ~found[w];
      while (candidates) {
        const int bit = __builtin_ctzll(candidates);
        candidates &= candidates - 1;
        const int m = int(w) * 64 + bit;
        if (t.Length[m] <= n - i && MatchesAt(s + i, kMarkers[m], t.Length[m])) found[w] |= quint64(1) << bit;
      }
    }
  }
  return found;
}

bool TZvPageMarkers::Has(const QString& text, QLatin1String marker) {
  const int m = IndexOf(marker);
  Q_ASSERT_X(m >= 0, "TZvPageMarkers::Has", "not a known page marker");
  if (m < 0) return text.contains(marker);
  // The copy shares the text's data until either changes.
  if (!FValid || text.constData() != FScanned.constData() || text.size() != FScanned.size()) {
    FScanned = text;
    FFound = Scan(FScanned);
    FValid = true;
  }
  return FFound[size_t(m / 64)] & (quint64(1) << (m % 64));
}
