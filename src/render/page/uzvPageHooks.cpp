/*
 * Passes each call on to the function registered in one shared table, and gives an empty text
 * while that function is not set.
 */
#include "uzvPageHooks.h"

// The table is made at the first call, so registering from another file's static initialiser works
// too.
TZvPageHooks& PageHooks() {
  static TZvPageHooks hooks;
  return hooks;
}

QString GenerateMegaMenuLinks(TZvTopic& topic) {
  return PageHooks().GenerateMegaMenuLinks ? PageHooks().GenerateMegaMenuLinks(topic) : QString();
}
QString GetOrderTitleHtml(TZvSite& site) {
  return PageHooks().GetOrderTitleHtml ? PageHooks().GetOrderTitleHtml(site) : QString();
}
QString GetSearchTitleHtml(TZvSite& site) {
  return PageHooks().GetSearchTitleHtml ? PageHooks().GetSearchTitleHtml(site) : QString();
}
QString GetTosTitleHtml(TZvSite& site) {
  return PageHooks().GetTosTitleHtml ? PageHooks().GetTosTitleHtml(site) : QString();
}
