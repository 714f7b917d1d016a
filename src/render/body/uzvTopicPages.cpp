/*
 * Turns one topic into calls of the registered page generator, chosen by the type attribute of the
 * topic's XML element. Albums and catalogues ask for their index pages first and then for one page
 * per enabled item. A topic without an element or with another type produces nothing.
 */
#include "uzvTopicPages.h"

#include "uzvAppServices.h"
#include "uzvBodyHooks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The cards of one index page when every item stands on one page.
constexpr int kAllCellsOnOnePage = 999999999;

void Page(TZvTopic& topic, const TZvItemRef& item) {
  // Without a registered generator or a parent site the request is dropped silently.
  const auto& generate = BodyHooks().GeneratePage;
  if (generate && topic.ParentSite()) generate(*topic.ParentSite(), TZvTopicRef::Of(&topic), item);
}

void Step(IZvProgress* progress) {
  if (progress) progress->StepIt();
}

} // namespace

void GenerateTopic(TZvTopic& topic, IZvProgress* progress) {
  TXMLTag* element = topic.XMLData();
  if (!element) return;
  const QString type = element->GetAttr(QStringLiteral("type"));
  if (type == QLatin1String("page") || type == QLatin1String("calendar") || type == QLatin1String("booking")) {
    Step(progress);
    Page(topic, TZvItemRef::None());
  } else if (type == QLatin1String("group")) {
    Page(topic, TZvItemRef::None());
  } else if (type == QLatin1String("album") || type == QLatin1String("catalogue")) {
    const TXMLTags items = topic.Item_GetEnabledItems();
    int cells = element->ReadInteger(QStringLiteral("general.cellperpage"), 0);
    if (cells < 1) cells = kAllCellsOnOnePage;
    // Rounded up without adding, so that a count near the integer limit cannot overflow.
    const qsizetype count = items.size();
    // 25 items at 12 cells give 2 + 1 = 3 pages, and 24 give exactly 2. With no enabled items
    // there is no index page at all.
    const qsizetype pages = count / cells + (count % cells ? 1 : 0);
    for (qsizetype n = 1; n <= pages; ++n) Page(topic, TZvItemRef::IndexPage(int(n)));
    for (TXMLTag* item : items) {
      Step(progress);
      Page(topic, TZvItemRef::Of(item));
    }
  }
}
