// Whether the calling thread is one of the threads a site build makes pages on beside others
// (it holds a TZvPageScratchScope, uzvSite.h). Such a thread reads the site document while the
// others do: readers that would add a missing element leave the document as it is there.
#pragma once

#include <cstddef>
#include <functional>

bool InPageThread();

// Whether the site's readers on the calling thread add the areas of the document they find
// missing, as the site file has always had them: not on a page thread, nor while a
// TZvSiteReadOnlyScope lives there.
bool ReadsAddAreas();

// While alive, the site's readers on the calling thread leave the document as they find it, as
// on a page thread: a whole-site build reads the site so, and the next build finds it
// unchanged by the first one's reads.
class TZvSiteReadOnlyScope {
public:
  TZvSiteReadOnlyScope();
  ~TZvSiteReadOnlyScope();
  TZvSiteReadOnlyScope(const TZvSiteReadOnlyScope&) = delete;
  TZvSiteReadOnlyScope& operator=(const TZvSiteReadOnlyScope&) = delete;

private:
  bool FPrevious;
};

// Runs body(begin, end, part) over units split in runs that follow each other, side by side
// (RunInParts, sDVThreads.h), each part reading the site as a page thread does: nothing the
// document lacks is added, and the services are the caller's. For passes that read every
// topic of a large site.
std::size_t ReadSiteInParts(std::size_t units, std::size_t perThread,
                            const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& body);

// The topics each part of such a pass takes at least (a 1,000-topic site is read on four).
constexpr std::size_t kSiteTopicsPerPart = 250;

class TZvSite;
class TZvTopic;
// Whether a topic of the site passes test, its topics read as ReadSiteInParts reads them (on a
// thread that makes pages beside others, one after the other); the parts stop at the first.
bool AnySiteTopic(const TZvSite& site, const std::function<bool(TZvTopic&)>& test);
