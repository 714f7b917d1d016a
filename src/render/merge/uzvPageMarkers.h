// The markers the page merge looks for in a page (the markup of a feature that needs its
// scripts or styles: "<canvas id=\"chart_", " data-aos=\"" ...). Instead of searching the
// whole page once for each of them, one pass over the page finds every known marker it
// holds, and each check reads that result.
//
// The result stays valid while the page is unchanged: it holds a shared copy of the text it
// looked at, so that any change to the page (which detaches the page from that copy) makes
// the next check look again: where the page differs from that copy only (the merge changes a
// page in a few places between its checks), the places of the markers found elsewhere being
// known.
#pragma once

#include <QtCore/QString>

#include <array>
#include <vector>

class TZvPageMarkers {
public:
  // True when text holds marker. A marker outside the known list is a fault of the caller
  // (it stops a debug build); it is searched for directly.
  bool Has(const QString& text, QLatin1String marker);
  // The markers found, in the order of the known list.
  static constexpr int kMaxMarkers = 64;
  using TFound = std::array<quint64, kMaxMarkers / 64>;
  // The index of marker in the known list; -1 when it is not one of them.
  static int IndexOf(QLatin1String marker);
  // The known list.
  static int KnownCount();
  static QLatin1String Known(int index);

private:
  // Looks at the text anew where it differs from FScanned.
  void Update(const QString& text);
  QString FScanned;
  bool FValid = false;
  TFound FFound{};
  // Each marker found in FScanned and where it starts, every place of it.
  struct TPlace {
    int Marker;
    qsizetype At;
  };
  std::vector<TPlace> FPlaces;
};
