/*
 * Maps stored design values to list entries and back by comparing text alone, with no state kept
 * between calls.
 */
#include "uzvParagraphPanelRules.h"

int DisplayModeEntry(const QString& mode, const QStringList& entries) {
  if (mode == QLatin1String("hidden")) return 1;
  if (mode == QLatin1String("notgenerated")) return 2;
  // A text not listed gives -1, which qMax raises to entry 0.
  if (mode.contains(u'-')) return qMax(0, int(entries.indexOf(mode)));
  return 0;
}

int StyleEntryIndex(const QStringList& entries, const QString& cls) {
  // The "=" belongs to the suffix, so class "b" matches "Big=b" but not "Grab=ab".
  const QString suffix = u'=' + cls;
  for (int i = 0; i < entries.size(); ++i)
    if (entries.at(i).endsWith(suffix)) return i;
  return int(entries.indexOf(cls));
}

QString StyleEntryClass(const QString& entry) {
  const qsizetype at = entry.lastIndexOf(u'=');
  return at < 0 ? QString() : entry.mid(at + 1);
}

QString ParagraphStyleRule(const QString& cls) {
  return cls.isEmpty() ? QStringLiteral(">ZVPS") : u'>' + cls.toUpper();
}

bool CommentOptionsOnParagraph(const QString& topicType, const QString& blogMode) {
  return topicType == QLatin1String("page") && blogMode == QLatin1String("allparas");
}

QString TweetsHomeAddress() { return QStringLiteral("https://twitter.com/"); }

// The home address has 20 characters, so 21 is the shortest length accepted.
bool TweetsAddressAccepted(const QString& url) { return url.size() > TweetsHomeAddress().size(); }
