/*
 * Decides from an element's options, ID and name which property pages are shown and which one is
 * in front, and separately which edits apply to it. SelectThemePages changes the given state in
 * place, so the outcome depends on what the previous element left: a front page that is still
 * shown stays in front unless a rule activates another. Later steps override earlier ones, and
 * KeepFrontShown has to come last because pages may have been hidden under the front one.
 */
#include "uzvThemePageSelection.h"

#include "sDVGettext.h"
#include "uzvTheme.h"

namespace {

using P = TZvThemePage;

// Indexed by the numeric value of TZvThemePage in ThemePageInfo, which checks no range, so the
// rows must stay in the order of the enumerators.
const TZvThemePageInfo kPages[ThemePageCount] = {
    {"tabSlider", ZvTrNoop("Slider")},
    {"tabSharebox", ZvTrNoop("Social Buttons")},
    {"tabFooterSmall", ZvTrNoop("Footer (small)")},
    {"tabFooterFAt", ZvTrNoop("Footer (fat)")},
    {"tabSearchbox", ZvTrNoop("Search box")},
    {"tabLogo", ZvTrNoop("Logo/Brand")},
    {"tabPhotoAlbums", ZvTrNoop("Thumbnails")},
    {"tabShopcart", ZvTrNoop("Shopcart buttons")},
    {"tabLogin", ZvTrNoop("Login")},
    {"tabSidebar", ZvTrNoop("Sidebar")},
    {"tabMenu", ZvTrNoop("Menu")},
    {"tabButtons", ZvTrNoop("Buttons")},
    {"tabPos", ZvTrNoop("Box")},
    {"tabFont", ZvTrNoop("Font")},
    {"tabBkgnd", ZvTrNoop("Background")},
    {"tabAdvanced", ZvTrNoop("Advanced")},
    {"tabTimeStamp", ZvTrNoop("Date")},
    {"tabFoldUnfold", ZvTrNoop("Folding")},
    {"tabPictureFrame", ZvTrNoop("Picture")},
    {"TabBtnOnOff", ZvTrNoop("On/Off button")},
    {"tabTabs", ZvTrNoop("Tabs")},
};

// The component pages of element ids, in the order they are tried; the last one shown
// comes to the front. The cart and login pages come to the front only when they appear.
struct TComponentPage {
  const char* IdPrefix;
  P Page;
  bool FrontWhenNewOnly;
};
// List a page only once: SelectThemePages hides the page of each row that doesn't match, so a
// second row for the same page could hide what the first one showed.
const TComponentPage kComponentPages[] = {
    {"slider", P::Slider, false},           {"logo", P::Logo, false},
    {"searchbox", P::Searchbox, false},     {"SIDEBAR", P::Sidebar, false},
    {"menu", P::Menu, false},               {"BUTTONS", P::Buttons, false},
    {"footersmall", P::FooterSmall, false}, {"footerfat", P::FooterFat, false},
    {"button-cart", P::Shopcart, true},     {"button-login", P::Login, true},
    {"sharebox", P::Sharebox, false},       {"PA-", P::PhotoAlbums, false},
};

constexpr P kCssPages[] = {P::Pos, P::Font, P::Bkgnd, P::Advanced};

void ShowCssPages(TZvThemePageState& state, bool shown) {
  for (P p : kCssPages) state.Show(p, shown);
}

void HideAll(TZvThemePageState& state) { state.Visible.fill(false); }

// The page in front must be a shown one: else the first shown page comes to the front.
void KeepFrontShown(TZvThemePageState& state) {
  // Active is -1 when no page is in front, so the sign is tested before it serves as an index. It
  // ends as -1 again when no page is shown at all.
  if (state.Active >= 0 && state.Visible[size_t(state.Active)]) return;
  state.Active = -1;
  for (int i = 0; i < ThemePageCount && state.Active < 0; ++i)
    if (state.Visible[size_t(i)]) state.Active = i;
}

} // namespace

const TZvThemePageInfo& ThemePageInfo(TZvThemePage page) { return kPages[int(page)]; }

void SelectThemePages(TZvThemePageState& state, int elmidx, bool topicUsesFolding) {
  const QString options = TZvTheme::GetElementOptions(elmidx);
  // Elements marked noEdit lose the four CSS pages. Without one of the two options tested below,
  // the other pages stay as the previous element left them.
  if (options.contains(QLatin1String("noEdit"))) {
    if (options.contains(QLatin1String("alPictureFrame"))) {
      HideAll(state);
      state.Activate(P::PictureFrame);
    } else if (options.contains(QLatin1String("alTabs"))) {
      HideAll(state);
      state.Activate(P::Tabs);
    }
    ShowCssPages(state, false);
    KeepFrontShown(state);
    return;
  }

  state.Show(P::PictureFrame, false);
  state.Show(P::Tabs, false);
  ShowCssPages(state, true);

  const QString id = TZvTheme::GetElementID(elmidx);
  const bool title = id.isEmpty() && TZvTheme::GetElementName(elmidx).trimmed() == QLatin1String("Title");
  state.Show(P::TimeStamp, title);
  state.Show(P::FoldUnfold, title);
  // A title has an empty ID, which matches no prefix in the loop below, so Folding stays in front.
  if (title && topicUsesFolding) state.Activate(P::FoldUnfold);

  for (const TComponentPage& c : kComponentPages) {
    if (!id.startsWith(QLatin1String(c.IdPrefix))) {
      state.Show(c.Page, false);
      continue;
    }
    // Read before Show, which would make it true. Going from one cart button element to another
    // finds the page already shown, so a user working on Font stays there.
    const bool wasShown = state.IsVisible(c.Page);
    state.Show(c.Page, true);
    if (!c.FrontWhenNewOnly || !wasShown) state.Activate(c.Page);
  }

  // Runs after the component pages so that it has the last word: it hides the CSS pages shown
  // above.
  if (TZvTheme::GetElementName(elmidx).contains(QLatin1String("On/Off"))) {
    state.Activate(P::BtnOnOff);
    ShowCssPages(state, false);
  } else {
    state.Show(P::BtnOnOff, false);
  }
  KeepFrontShown(state);
}

TZvThemeElementEdits ThemeElementEdits(int elmidx) {
  const QString o = TZvTheme::GetElementOptions(elmidx);
  const auto has = [&o](const char* option) { return o.contains(QLatin1String(option)); };
  TZvThemeElementEdits e;
  // Options starting with "no" switch an edit off and those starting with "al" switch one on, so
  // an element without options gets box, margins and padding but no font family, list style,
  // content or transition.
  e.Box = !has("noPosition");
  e.FontFamily = has("alFontFamily");
  e.ListStyle = has("alListStyle");
  e.Content = has("alContent");
  e.Transition = has("alTransition");
  e.MarginTB = !has("noMargin");
  // The option test looks for substrings, but "noLRMargin" does not contain "noMargin". With
  // "noLRMargin" alone, MarginTB stays true, MarginLR is false and the all-sides control remains.
  e.MarginLR = !has("noMargin") && !has("noLRMargin");
  e.MarginAllSides = e.MarginTB || e.MarginLR;
  e.Padding = !has("noPadding");
  e.NoOutline = TZvTheme::GetElementSelector(elmidx).contains(QLatin1String(":focus"));
  return e;
}
