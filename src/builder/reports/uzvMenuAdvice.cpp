/*
 * Counts the buttons of the main menu in one pass over the topics, notes whether a text is too
 * long, and turns the two results into advice. The limits come from the program settings. The
 * advice is put together as HTML and converted to the label's markup once, at the end. Help links
 * are looked up by key name, which is first turned into a number.
 */
#include "uzvMenuAdvice.h"

#include <QtCore/QSet>

#include <cmath>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

QString MoreInformation(const QString& helpKey) {
  return ZvTr("For more information please <a href=\"%s\">check our advice</a>.")
      .replace(QStringLiteral("%s"), GetOnlineURL(OnlineLinkNumber(helpKey)));
}

} // namespace

// Tries the numbers 1 to 999 and returns the first whose key matches; gaps do not stop the search.
// An empty key is refused first, since it would match a number whose own key is empty.
int OnlineLinkNumber(const QString& key) {
  if (key.isEmpty()) return 0;
  for (int n = 1; n < 1000; ++n) {
    const QString k = OnlineLinkKey(n);
    if (k == key) return n;
  }
  return 0;
}

int TZvMenuAdvice::GetMenuBtnMaxCount() {
  return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("MenuBtnMaxCount"), 9);
}

int TZvMenuAdvice::GetMenuBtnTextMaxLen() {
  return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("MenuBtnTextMaxLen"), 22);
}

TZvMenuAdvice::TCount TZvMenuAdvice::CountMenuButtons(TZvSite& site) {
  TCount c;
  const TZvTopicList* list = site.TopicList();
  if (!list) return c;
  // The default 22 gives a label limit of floor(33.5) = 33; an odd 21 gives floor(32.0) = 32.
  const int maxLen = GetMenuBtnTextMaxLen();
  // 1.5 times the limit, halves going up (also for a negative limit).
  const int labelMaxLen = int(std::floor(maxLen * 1.5 + 0.5));
  QSet<QString> labels;
  for (TZvTopic* topic : *list) {
    if (site.GetOptimTopicsNotPublished() && topic->GetUnderConstruction()) continue;
    if (site.GetOptimTopicsNotSEO() && topic->GetMETADisableRobots()) continue;
    if (topic->GetHideMenuButton()) continue;
    // Topics below an article or a group add no button, whatever their own label is.
    if (const TZvTopic* parent = topic->GetParentTopic())
      if (parent->GetTopicGroupType() == QLatin1String("article") || parent->GetType() == QLatin1String("group"))
        continue;
    const QString label = topic->GetTopicGroupName();
    if (!label.isEmpty()) {
      // Topics sharing a submenu label make one button: three topics under "Shop" add 1. Their own
      // names and paragraphs are not measured.
      if (labels.contains(label)) continue;
      labels.insert(label);
      ++c.Buttons;
      if (!c.LongText && label.size() >= labelMaxLen) c.LongText = true;
      continue;
    }
    ++c.Buttons;
    if (!c.LongText && topic->GetTopicName().size() >= maxLen) c.LongText = true;
    // Each "(on)" marks a paragraph shown in the menu and adds a button, so a topic with two of
    // them counts as 3.
    const int inMenu = int(topic->GetParagsInMenu().count(QStringLiteral("(on)")));
    if (inMenu > 0) {
      c.Buttons += inMenu;
      if (!c.LongText && topic->GetParagsInMenuMaxNameLength() >= maxLen) c.LongText = true;
    }
  }
  return c;
}

QString TZvMenuAdvice::GetMenuOptimizations(TZvSite& site) {
  const TCount c = CountMenuButtons(site);
  const QString br = QStringLiteral("<br>");
  const QString action = br + QStringLiteral("→ <u>") + ZvTr("Action to take") + QStringLiteral("</u>: ");
  QString advice;
  if (c.LongText)
    advice += br + ZvTr("The menu of your website contains one or several buttons with a long text.") + action +
              ZvTr("You may want to use short words to improve its readability.") + br +
              MoreInformation(QStringLiteral("LinksHelp")) + br;
  if (c.Buttons >= GetMenuBtnMaxCount())
    advice += br + ZvTr("The menu of your website contains %d buttons.").replace(QStringLiteral("%d"), QString::number(c.Buttons)) +
              action + ZvTr("You may want to reduce this number just to the most important pages of your website.") +
              QLatin1Char(' ') +
              ZvTr("The page footer of your site can contain several links to your topics and therefore can be used as a "
                   "secondary menu to reduce the size of your main menu.") +
              br + MoreInformation(QStringLiteral("SiteFooterHelp")) + br;
  // Both pieces of advice can appear together, the one on long texts first; an empty result is
  // returned without conversion.
  return advice.isEmpty() ? advice : HtmlToLabelMarkup(advice);
}
