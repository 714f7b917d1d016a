// A build reads each topic's under-construction flag many times (the menu, the list of pages,
// the sitemaps, the links of each page) while nothing can change it. While a memo is alive,
// the flags of the site's topics in one language are read once and answered from memory, also
// on the build's page threads; another site, another language or a flag set meanwhile reads the
// topic itself as always.
#pragma once

#include <memory>

class TZvSite;

class TZvUnderConstructionMemo {
public:
  // Reads the flags of every topic of site in the site's current language.
  explicit TZvUnderConstructionMemo(TZvSite& site);
  // The memo alive before this one answers again.
  ~TZvUnderConstructionMemo();
  TZvUnderConstructionMemo(const TZvUnderConstructionMemo&) = delete;
  TZvUnderConstructionMemo& operator=(const TZvUnderConstructionMemo&) = delete;
  // Reads the flags again for the site's current language (after a change of language) unless
  // the memo answers for it already. No other thread may be reading flags meanwhile.
  void Refresh();

  struct TTable;

private:
  TZvSite& FSite;
  std::unique_ptr<TTable> FTable;
  const TTable* FPrevious;
};
