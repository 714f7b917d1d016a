/*
 * Holds one shared table of page callbacks and passes navigation bar requests straight on.
 */
#include "uzvBodyHooks.h"

#include "uzvArticleNav.h"

TZvBodyHooks& BodyHooks() {
  static TZvBodyHooks hooks;
  return hooks;
}

QString GetTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename) {
  return BuildTopicMultipageNavigationBar(topic, bTop, PDFFilename);
}
