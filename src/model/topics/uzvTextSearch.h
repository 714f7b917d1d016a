// Search and replace over the stored texts of a site: the matching rules on HTML values and
// the run over the topics and the terms page that the search-and-replace dialog checks.
//
// Matching looks only at the text between tags: a stretch from "<" to the next ">" is never
// matched, counted or changed, and a character entity counts as the one character it stands
// for (so the word "amp" never matches inside "&amp;"). Without case sensitivity only the
// ASCII letters fold; a whole word is bounded by characters other than ASCII letters, digits
// and "_", or by the ends of a text run.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;
class TZvSite;
class TZvTopic;

struct TZvTextMatchOptions {
  bool CaseSensitive = false;
  bool WholeWord = true;
};

// The number of matches of find in the text runs of html.
int CountHtmlTextMatches(const QString& html, const QString& find, TZvTextMatchOptions options);
// html with every match in its text runs replaced by replacement (inserted as typed);
// count, when given, receives the number of replacements.
QString ReplaceHtmlTextMatches(const QString& html, const QString& find, const QString& replacement,
                               TZvTextMatchOptions options, int* count = nullptr);

// One target of a run: a topic, or the site's terms page (Topic none).
struct TZvSearchTarget {
  TZvTopic* Topic = nullptr;
  QString Caption;
  bool Checked = false;
};

class TZvSearchReplace {
public:
  // Targets of the site for the topic being edited (none: the terms page is checked).
  TZvSearchReplace(TZvSite& site, TZvTopic* currentTopic);

  // The targets in list order; a run goes over the checked ones.
  const QList<TZvSearchTarget>& Targets() const { return FTargets; }
  void SetChecked(int index, bool checked);
  // After a run: matches replaced, and whether the target of the topic being edited changed.
  int TotalReplaced() const { return FTotalReplaced; }
  bool ReloadTopic() const { return FReloadTopic; }

  // The element and key pairs searched for a target, each key in its language variants.
  struct TValue {
    TXMLTag* Element;
    QString Key;
  };
  QList<TValue> SearchedValues(TZvTopic* topic) const;
  // The key and its language variants: the key, then key-code for each sub-language of a
  // multilingual site in stored order.
  QStringList KeyVariants(const QString& key) const;

  // Replaces over the checked targets in list order; search has "{" and "}" removed.
  void Run(const QString& search, const QString& replacement, TZvTextMatchOptions options);
  // The matches replaced in one target.
  int ReplaceInTopic(TZvTopic* topic, const QString& search, const QString& replacement, TZvTextMatchOptions options);

private:
  TZvSite& FSite;
  TZvTopic* FCurrentTopic;
  QList<TZvSearchTarget> FTargets;
  int FTotalReplaced = 0;
  bool FReloadTopic = false;
};
