#include "uzvBodyHooks.h"

TZvBodyHooks& BodyHooks() {
  static TZvBodyHooks hooks;
  return hooks;
}

QString GetTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename) {
  const auto& hook = BodyHooks().GetTopicMultipageNavigationBar;
  return hook ? hook(topic, bTop, PDFFilename) : QString();
}
