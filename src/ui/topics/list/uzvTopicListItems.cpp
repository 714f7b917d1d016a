/*
 * Works out icons, colours, texts and positions for the toolbar's topic and language lists as
 * plain values. LayoutTopicEntry branches on the row index and pseudo-page code, then asks
 * TopicPageTypeIcon and TopicEntryText about a real topic. The icon and mark numbers it returns
 * are turned into icon names by PageTypeIconName and TopicStatusIconName. The language functions
 * build "name=code" strings and split them again at the first equals sign.
 */
#include "uzvTopicListItems.h"

#include <iterator>

#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvPageTitle.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The position in this table is the value of TZvPageTypeIcon: ptiCollection is 12 and finds
// "view-grid-outline". A new icon must be added to both at the same place.
const char* const kPageTypeIcons[] = {"file-document-outline", "image-multiple-outline", "layers-triple",
                                      "folder-outline",        "cart-outline",           "web",
                                      "text-box-outline",      "calendar-range-outline", "archive-outline",
                                      "shield-check-outline",  "checkbox-outline",       "newspaper-variant-outline",
                                      "view-grid-outline",     "calendar-check-outline"};
// Indexed by TZvTopicStatusMark, so the order must follow that enum.
const char* const kStatusIcons[] = {"comment-quote", "rss-box", "lock", "vlc"};

// The colours of topics under construction and of topics out of the menu.
const QColor kUnderConstructionColor(255, 140, 0);
const QColor kOutOfMenuColor(160, 160, 164);

// Steps of the entry layout in pixels.
constexpr int kLeftMargin = 2;
constexpr int kGroupIndent = 18;
constexpr int kIconGap = 4;
constexpr int kTextGap = 2;
constexpr int kFirstMark = 20;
constexpr int kSecondMarkAfterComments = 38;
constexpr int kMarkStep = 18;
constexpr int kNewTopicTextX = 22;

bool IsType(const TZvTopic& topic, const char* type) { return topic.GetType() == QLatin1String(type); }

QString StoredString(const TZvTopic& topic, const QString& path) {
  return topic.XMLData() ? topic.XMLData()->ReadString(path) : QString();
}

} // namespace

QString PageTypeIconName(int index) {
  // An index outside the table, including the layout's -1 for no icon, gives an empty name.
  if (index < 0 || index >= int(std::size(kPageTypeIcons))) return {};
  return QString::fromLatin1(kPageTypeIcons[index]);
}

QString TopicStatusIconName(int mark) {
  if (mark < 0 || mark >= int(std::size(kStatusIcons))) return {};
  return QString::fromLatin1(kStatusIcons[mark]);
}

int TopicPageTypeIcon(TZvTopic& topic) {
  // Tested before the type, so a consent page gets its own icon whatever type it has.
  if (IsCookieConsentPage(topic)) return ptiCookiePage;
  if (IsType(topic, "album")) return topic.GetUsePrice() ? ptiCollection : ptiAlbum;
  if (IsType(topic, "catalogue")) return topic.GetUsePrice() ? ptiShop : ptiCollection;
  if (IsType(topic, "group")) return topic.GetTopicGroupType() == QLatin1String("portal") ? ptiPortal : ptiArticles;
  if (IsType(topic, "calendar")) return ptiCalendar;
  if (IsType(topic, "booking")) return ptiBooking;
  if (IsType(topic, "external")) return ptiExternal;
  if (IsType(topic, "megamenu")) return ptiMegaMenu;
  TZvSite* site = topic.ParentSite();
  // Tested last, so an introduction page of one of the types above keeps that type's icon.
  if (site && topic.GetTopicUID() == site->GetSiteIntroPageUID()) return ptiIntroPage;
  return ptiPage;
}

QString TopicEntryText(const TZvTopic& topic, const QString& langCode) {
  QString text = StoredString(topic, QStringLiteral("general.name"));
  QString file = StoredString(topic, QStringLiteral("general.htmlfilename"));
  if (file.isEmpty()) return text;
  if (!langCode.isEmpty()) {
    // The suffix goes before the last dot: "index.html" with "de" becomes "index-de.html", and
    // "index" without an extension becomes "index-de".
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString suffix = u'-' + langCode;
    if (dot < 0)
      file += suffix;
    else
      file.insert(dot, suffix);
  }
  return text + QStringLiteral(" (") + file + u')';
}

TZvTopicEntryLayout LayoutTopicEntry(int index, TZvTopic* topic, int pseudoPage, const QString& text, const QRect& rect,
                                     bool selected, int iconSize, const QString& langCode) {
  TZvTopicEntryLayout l;
  if (index < 0) return l;
  l.Draw = true;
  // In a row 24 pixels high, a 16 pixel icon starts 4 pixels below the top.
  l.IconY = rect.top() + (rect.height() - iconSize) / 2;
  if (index == 0) {
    l.Emphasised = true;
    l.TextX = rect.left() + kNewTopicTextX;
    l.Text = text + QStringLiteral("...");
    return l;
  }
  int x = rect.left() + kLeftMargin;
  if (!topic && pseudoPage == kTermsPseudoPage) {
    l.Icon = ptiIntroPage;
    l.IconX = x;
    l.TextX = x + iconSize + kIconGap + kTextGap;
    l.Text = text;
    return l;
  }
  // Draw is already true here, so such a row still gets its background, but no icon, text or
  // marks.
  if (!topic || !topic->XMLData()) return l;
  // A topic with a parent moves right as a whole: its icon starts at 20 pixels instead of 2.
  if (!topic->GetParentTopicUID().isEmpty()) x += kGroupIndent;
  l.Icon = TopicPageTypeIcon(*topic);
  // The first match decides: under construction beats hidden from the menu, which beats belonging
  // to a menu label. A selected row keeps the colour invalid.
  if (!selected) {
    if (topic->GetUnderConstruction())
      l.TextColor = kUnderConstructionColor;
    else if (topic->GetHideMenuButton())
      l.TextColor = kOutOfMenuColor;
    else if (!topic->GetTopicGroupName().trimmed().isEmpty())
      l.TextColor = kOutOfMenuColor;
  }
  l.IconX = x;
  x += iconSize + kIconGap;
  l.TextX = x + kTextGap;
  l.Text = TopicEntryText(*topic, langCode);

  // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 with width 200, the
  // marks of a commented, protected topic under construction stand at 180, 162 and 144.
  int x2 = rect.right() + 1 - kFirstMark;
  if (topic->GetEnableISBlog()) {
    l.Marks.append({tsmComments, x2});
    x2 = rect.right() + 1 - kSecondMarkAfterComments;
  }
  const bool protectedTopic = topic->GetIsProtected();
  const TZvSite* site = topic->ParentSite();
  // A protected topic gets no feed mark, so the feed and protection marks cannot both appear.
  if (!protectedTopic && site && site->GetUseRSS() &&
      topic->XMLData()->ReadString(QStringLiteral("general.rss.publishmode"), QStringLiteral("none")) !=
          QLatin1String("none")) {
    l.Marks.append({tsmFeed, x2});
    x2 -= kMarkStep;
  }
  if (protectedTopic) {
    l.Marks.append({tsmProtected, x2});
    x2 -= kMarkStep;
  }
  if (topic->GetUnderConstruction()) l.Marks.append({tsmUnderConstruction, x2});
  return l;
}

QStringList LanguageListEntries(const TZvSite& site) {
  QStringList codes;
  // The main language's code is put in front afterwards, so it leads the list in either case.
  if (site.GetSiteIsMultilingual()) site.FillLanguageList(codes);
  codes.prepend(site.GetSiteISO639Code());
  QStringList entries;
  for (const QString& code : codes) entries << LanguageNameFromCode(code) + u'=' + code;
  return entries;
}

int LanguageEntryIndex(const QStringList& entries, const QString& code) {
  if (entries.isEmpty()) return -1;
  // Including the "=" makes the whole code match, not just the end of a longer one.
  for (int i = 0; i < entries.size(); ++i)
    if (entries.at(i).endsWith(u'=' + code)) return i;
  const int same = int(entries.indexOf(code));
  // An unknown code falls back to entry 0, the main language.
  return same >= 0 ? same : 0;
}

QString LanguageEntryCode(const QString& entry) {
  // In "Deutsch=de" the sign is at 7, so the code starts at 8.
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? entry : entry.mid(eq + 1);
}

QString LanguageEntryCaption(const QString& entry) {
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? entry : entry.left(eq);
}
