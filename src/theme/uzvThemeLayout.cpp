// The element table as the theme editor sees it, the layout tree of "html.ini" and the page
// skeleton made from it.
#include "uzvTheme.h"

#include <mutex>

#include "uzvAppServices.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvThemeSkeleton.h"

namespace {

const QString kLayout = QStringLiteral("Layout");

// Skeletons kept at most; more means the layout keeps changing, and the oldest are dropped.
constexpr int kMaxSkeletons = 16;

} // namespace

QString TZvTheme::GetElementSelector(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  return row ? row->Selector : QString();
}

QString TZvTheme::GetElementName(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  return row ? row->Name : QString();
}

QString TZvTheme::GetElementOptions(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  return row ? row->Options : QString();
}

QString TZvTheme::GetElementID(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  if (!row) return QString();
  return row->Id.startsWith(u'>') ? row->Id.mid(1) : row->Id;
}

bool TZvTheme::IsTitleElement(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  return row && row->Name.trimmed() == QLatin1String("Title");
}

bool TZvTheme::ElementHasStyles(int elmUID) const {
  const TZvThemeElement* row = ThemeElement(elmUID);
  if (!row || !FCssIni) return false;
  return FCssIni->SectionHasKeys(EncodeStyleSelector(row->Selector));
}

void TZvTheme::FillElementList(TZvThemeTree& tv) const { tv = BuildThemeElementTree(FHtmlIni.get()); }

void TZvTheme::AddLiveSel(const TZvThemeTree& tv) {
  if (!FWP) return;
  const QString script = ThemeLiveSelScript(tv);
  if (!script.isEmpty()) FWP->RunJS(script);
}

void TZvTheme::MoveElement(const TZvThemeTree& tv) {
  if (!FHtmlIni) return;
  FHtmlIni->EraseSection(kLayout);
  for (const auto& [key, value] : ThemeLayoutLines(tv)) FHtmlIni->WriteString(kLayout, key, value);
  SetModified(true);
  if (FWP) FWP->Reload();
}

QString TZvTheme::GetParentToolbarName(const QString& sElm, bool bMainParent) const {
  if (!FHtmlIni) return QString();
  for (int n = 1; n <= 3; ++n) {
    const QString toolbar = QStringLiteral("toolbar") + QString::number(n);
    for (const QString& bar : QStringList{toolbar + QStringLiteral("_l"), toolbar + QStringLiteral("_r")})
      if (FHtmlIni->ReadString(kLayout, bar, QString()).contains(sElm)) return bMainParent ? toolbar : bar;
  }
  return QString();
}

QString TZvTheme::GenerateHTML(bool bRTL) {
  // The label comes from the site shown in the main window, in its generation language.
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) site = FParentSite;
  const QString label = site ? site->_LC(QStringLiteral("Collapsed menu button label")) : QString();
  const QString style = GetDropMenuStyle();

  // The key holds everything the skeleton is made of; the layout as its stored lines.
  QString key = (bRTL ? QStringLiteral("1") : QStringLiteral("0")) + QChar(0x1F) + style + QChar(0x1F) + label;
  if (FHtmlIni) {
    for (const QString& k : FHtmlIni->ReadSection(kLayout))
      key += QChar(0x1F) + k + u'=' + FHtmlIni->ReadString(kLayout, k, QString());
  }
  // Pages made on several threads ask at once.
  static std::mutex lock;
  {
    const std::lock_guard hold(lock);
    const auto hit = FSkeletons.constFind(key);
    if (hit != FSkeletons.constEnd()) return hit.value();
  }
  const QString skeleton = GeneratePageSkeleton(FHtmlIni.get(), bRTL, style, label);
  const std::lock_guard hold(lock);
  if (FSkeletons.size() >= kMaxSkeletons) FSkeletons.clear();
  FSkeletons.insert(key, skeleton);
  return skeleton;
}
