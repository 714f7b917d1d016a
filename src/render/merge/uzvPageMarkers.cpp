#include "uzvPageMarkers.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Every marker of a page that the merge's feature checks look for. ASCII only, at least four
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

// The scan reads the page four characters at a time: each marker is known by one group of
// four of its characters (its anchor, the group the fewest other markers share), and a
// position is looked at closer only when the group there hashes to a marker's anchor. Pages
// hold few of the anchors, and " class=\"" (which starts eight markers) costs nothing.
constexpr int kAnchorLength = 4;
constexpr int kHashBits = 12;

quint64 Group(const char16_t* s) {
  quint64 g;
  std::memcpy(&g, s, sizeof g);
  return g;
}

constexpr bool AllAtLeast(size_t length) {
  for (const char* m : kMarkers) {
    size_t k = 0;
    while (m[k]) ++k;
    if (k < length) return false;
  }
  return true;
}
static_assert(AllAtLeast(kAnchorLength));

size_t HashOf(quint64 group) { return size_t((group * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits)); }

struct TTables {
  // The markers whose anchor hashes to a value.
  std::array<TMask, size_t(1) << kHashBits> Anchors{};
  std::array<qsizetype, kCount> Length{}, Offset{};
  std::unordered_map<std::string_view, int> Index;
  TTables() {
    // How many markers hold each group of four characters (made once a run: a few thousand
    // groups, counted without Qt's seeded hashes).
    std::unordered_map<std::string_view, int> shared;
    for (const char* m : kMarkers)
      for (size_t k = 0; k + kAnchorLength <= std::strlen(m); ++k) ++shared[std::string_view(m + k, kAnchorLength)];
    for (int i = 0; i < kCount; ++i) {
      const char* m = kMarkers[i];
      Length[i] = qsizetype(std::strlen(m));
      const auto sharing = [&](qsizetype k) { return shared[std::string_view(m + k, kAnchorLength)]; };
      // The group of four the fewest markers share; of equals the last (further into the
      // marker, past the common starts such as " class=").
      qsizetype best = 0;
      for (qsizetype k = 1; k + kAnchorLength <= Length[i]; ++k)
        if (sharing(k) <= sharing(best)) best = k;
      Offset[i] = best;
      char16_t wide[kAnchorLength];
      for (int k = 0; k < kAnchorLength; ++k) wide[k] = char16_t(uchar(m[best + k]));
      Anchors[HashOf(Group(wide))][size_t(i / 64)] |= quint64(1) << (i % 64);
      Index.emplace(std::string_view(m), i);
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

// Calls f(marker, start) for every place of every known marker that lies wholly in
// [from, to) of the text s.
template <class F> void ForEachPlace(const char16_t* s, qsizetype from, qsizetype to, F&& f) {
  const TTables& t = Tables();
  for (qsizetype i = from; i + kAnchorLength <= to; ++i) {
    const TMask& anchored = t.Anchors[HashOf(Group(s + i))];
    for (size_t w = 0; w < anchored.size(); ++w) {
      quint64 candidates = anchored[w];
      while (candidates) {
        const int bit = __builtin_ctzll(candidates);
        candidates &= candidates - 1;
        const int m = int(w) * 64 + bit;
        const qsizetype at = i - t.Offset[m];
        if (at >= from && at + t.Length[m] <= to && MatchesAt(s + at, kMarkers[m], t.Length[m])) f(m, at);
      }
    }
  }
}

qsizetype LongestMarker() {
  static const qsizetype longest = [] {
    qsizetype l = 0;
    for (const char* m : kMarkers) l = std::max(l, qsizetype(std::strlen(m)));
    return l;
  }();
  return longest;
}

// How many characters a and b have in common at their starts, and then at their ends (not
// counting those of the start again).
std::pair<qsizetype, qsizetype> CommonEnds(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  // Blocks of 32 characters compared whole first.
  constexpr qsizetype kBlock = 32;
  qsizetype head = 0;
  while (head + kBlock <= n && std::memcmp(x + head, y + head, kBlock * sizeof(char16_t)) == 0) head += kBlock;
  while (head < n && x[head] == y[head]) ++head;
  const qsizetype left = n - head;
  qsizetype tail = 0;
  while (tail + kBlock <= left &&
         std::memcmp(x + a.size() - tail - kBlock, y + b.size() - tail - kBlock, kBlock * sizeof(char16_t)) == 0)
    tail += kBlock;
  while (tail < left && x[a.size() - 1 - tail] == y[b.size() - 1 - tail]) ++tail;
  return {head, tail};
}

} // namespace

int TZvPageMarkers::KnownCount() { return kCount; }

QLatin1String TZvPageMarkers::Known(int index) { return QLatin1String(kMarkers[index]); }

int TZvPageMarkers::IndexOf(QLatin1String marker) {
  const auto& index = Tables().Index;
  const auto it = index.find(std::string_view(marker.data(), size_t(marker.size())));
  return it == index.end() ? -1 : it->second;
}

bool TZvPageMarkers::Has(const QString& text, QLatin1String marker) {
  // The checks name their markers by literals: their places are remembered, each compared
  // with the known marker before it is taken.
  static thread_local std::unordered_map<const char*, int> places;
  const auto place = places.find(marker.data());
  int m = place != places.end() ? place->second : -1;
  if (m < 0 || Known(m) != marker) {
    m = IndexOf(marker);
    if (m >= 0) places[marker.data()] = m;
  }
  Q_ASSERT_X(m >= 0, "TZvPageMarkers::Has", "not a known page marker");
  if (m < 0) return text.contains(marker);
  // The copy shares the text's data until either changes.
  if (!FValid || text.constData() != FScanned.constData() || text.size() != FScanned.size()) Update(text);
  return FFound[size_t(m / 64)] & (quint64(1) << (m % 64));
}

void TZvPageMarkers::Update(const QString& text) {
  const TTables& t = Tables();
  const char16_t* s = QStringView(text).utf16();
  const qsizetype n = text.size();
  qsizetype from = 0, to = n;
  if (FValid) {
    // The places wholly in the common start keep their place, those wholly in the common end
    // move with it; the others are looked for again around what changed.
    const auto [head, tail] = CommonEnds(FScanned, text);
    const qsizetype oldTailAt = FScanned.size() - tail, shift = n - FScanned.size();
    size_t kept = 0;
    for (const TPlace& p : FPlaces) {
      if (p.At + t.Length[p.Marker] <= head) FPlaces[kept++] = p;
      else if (p.At >= oldTailAt) FPlaces[kept++] = {p.Marker, p.At + shift};
    }
    FPlaces.resize(kept);
    from = std::max<qsizetype>(0, head - LongestMarker() + 1);
    to = std::min(n, n - tail + LongestMarker() - 1);
    const qsizetype newTailAt = n - tail;
    ForEachPlace(s, from, to, [&](int m, qsizetype at) {
      if (at + t.Length[m] > head && at < newTailAt) FPlaces.push_back({m, at});
    });
  } else {
    FPlaces.clear();
    ForEachPlace(s, from, to, [&](int m, qsizetype at) { FPlaces.push_back({m, at}); });
  }
  FScanned = text;
  FValid = true;
  FFound = {};
  for (const TPlace& p : FPlaces) FFound[size_t(p.Marker / 64)] |= quint64(1) << (p.Marker % 64);
}
