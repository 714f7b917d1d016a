/*
 * Builds the search settings page, fills it from a site and writes each change straight back to
 * the open site. The constructor makes the controls and connects their signals; the frame then
 * calls the two fill methods while its updating flag is set. Filling fires many of the same
 * handlers as a user's click, so these handlers refresh what is shown or enabled but leave before
 * storing while the flag is on. The chosen search kind governs the rest: it selects the inner
 * option page and decides whether the options can be used. Two of the options also rewrite the
 * shop scripts after they are stored.
 */
#include "fzvSettingsSearchEnginePage.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvCartFiles.h"
#include "uzvControlHelpers.h"
#include "uzvSettingsSeoLogic.h"
#include "uzvSite.h"

namespace {

// These words are what the site stores as its search kind. rbtSETypeChange writes them and
// FillSearch compares against them, so a changed word would make sites saved with the old one show
// as having no search.
const QString kBasic = QStringLiteral("basic");
const QString kCatalog = QStringLiteral("catalog");
const QString kNone = QStringLiteral("none");
// Values of the default sort list, in item order.
const char* const kSortValues[] = {"price_inc", "price_dec", "catalog_order"};

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// A list whose first item stands for true.
void FillTwoItemList(QComboBox* list, bool first) { list->setCurrentIndex(first ? 0 : 1); }

} // namespace

// No radio button is checked in here: their handler uses the inner pages and boxes, which are made
// only after the buttons. The first fill checks one, and that brings the inner page and the bold
// caption into line.
TZvSettingsSearchEnginePage::TZvSettingsSearchEnginePage(QWidget* parent, const bool& updating,
                                                         const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host), FRegenerateCartFiles(GenerateCartFilesReported) {
  setObjectName(QStringLiteral("tabSearchEngine"));
  auto* page = new QVBoxLayout(this);

  pnlSearchEngineIntro = new QWidget(this);
  pnlSearchEngineIntro->setObjectName(QStringLiteral("pnlSearchEngineIntro"));
  auto* intro = new QVBoxLayout(pnlSearchEngineIntro);
  intro->setContentsMargins(0, 0, 0, 0);
  HTMLabel9 = new TDVHtmlLabel(pnlSearchEngineIntro);
  HTMLabel9->setObjectName(QStringLiteral("HTMLabel9"));
  HTMLabel9->SetMarkup(ZvTrNoop("Which content of your website should be searched?"));
  intro->addWidget(HTMLabel9);
  page->addWidget(pnlSearchEngineIntro);

  // The three buttons share this page as parent, so Qt keeps them mutually exclusive.
  const auto radio = [this, page](const char* name, const char* caption) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    page->addWidget(b);
    // A change of choice toggles two buttons, one off and one on. Reacting only to the one
    // switched on gives a single call, made when the other is already unchecked.
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtSETypeChange();
    });
    return b;
  };
  rbtSE1 = radio("rbtSE1", ZvTrNoop("Search results in all texts of my website"));
  rbtSE2 = radio("rbtSE2", ZvTrNoop("Search results in my catalog items (recommended for an online store)"));
  rbtSENone = radio("rbtSENone", ZvTrNoop("Do not show a search field on my website"));

  // Event tracking: the captions and notes are made from translated texts.
  page->addWidget(Heading("lblSEEventTracking", QString::fromUtf8(ZvTrNoop("Event tracking"))));
  const QString format = ZvTr(
      // TRANSLATORS: the first %s is the translation of "Search", the second a service's name.
      "Event tracking of \"%s\" with %s");
  const QString search = ZvTr("Search");
  const QString captcha = ZvTr("Disable the captcha security code (see \"Options > Security\" step)");
  const QString security = ZvTr("Security");
  // Makes one row of a tracking box and its note, and hands the note back through the reference
  // parameter. Capturing everything by reference is fine here because the lambda runs only inside
  // the constructor.
  const auto tracking = [&](const char* boxName, const char* noteName, const QString& service, const QString& pageName,
                            const QString& button, TDVHtmlLabel*& note) {
    auto* box = new QCheckBox(SearchEventCaption(format, search, service), this);
    box->setObjectName(QString::fromLatin1(boxName));
    note = new TDVHtmlLabel(this);
    note->setObjectName(QString::fromLatin1(noteName));
    note->setWordWrap(false);
    note->SetMarkup(SearchEventNote(captcha, security, pageName));
    // The button name is captured by value, since the click comes long after the constructor's
    // strings are gone. The link's own address is ignored: any link in the note asks for the same
    // page.
    connect(note, &QLabel::linkActivated, this, [this, button] { Q_EMIT PageRequested(button); });
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(note);
    row->addStretch(1);
    page->addLayout(row);
    return box;
  };
  chkSEEventGA = tracking("chkSEEventGA", "htmSEEventGA", QStringLiteral("Google Analytics"), ZvTr("Google Services"),
                          QStringLiteral("dvlGoogle"), htmSEEventGA);
  chkSEEventFBPixel = tracking("chkSEEventFBPixel", "htmSEEventFBPixel", QStringLiteral("Facebook Pixel"),
                               ZvTr("Advertising"), QStringLiteral("dvlAdvertising"), htmSEEventFBPixel);

  // The result options: one inner page per kind, chosen by the kind, without tab buttons.
  pgcSEResultOptions = new QTabWidget(this);
  pgcSEResultOptions->setObjectName(QStringLiteral("pgcSEResultOptions"));
  pgcSEResultOptions->setDocumentMode(true);
  tabSEResults = new QWidget(pgcSEResultOptions);
  tabSEResults->setObjectName(QStringLiteral("tabSEResults"));
  auto* basic = new QVBoxLayout(tabSEResults);
  basic->addWidget(Heading("lblSEResults", QString::fromUtf8(ZvTrNoop("Results presentation"))));
  chkSEDisplayInfoLine = Check(tabSEResults, "chkSEDisplayInfoLine", ZvTrNoop("Display an information line with score and URL"));
  chkSEBoldLinks = Check(tabSEResults, "chkSEBoldLinks", ZvTrNoop("Display the result links in bold"));
  chkSEAllWordsOnly = Check(tabSEResults, "chkSEAllWordsOnly", ZvTrNoop("Display only results containing all the searched words"));
  chkSEFastSearch = Check(tabSEResults, "chkSEFastSearch", ZvTrNoop("Use a quick search without displaying sub-results"));
  for (QCheckBox* b : {chkSEDisplayInfoLine, chkSEBoldLinks, chkSEAllWordsOnly, chkSEFastSearch}) basic->addWidget(b);
  basic->addStretch(1);

  tabSE2Results = new QWidget(pgcSEResultOptions);
  tabSE2Results->setObjectName(QStringLiteral("tabSE2Results"));
  auto* catalog = new QGridLayout(tabSE2Results);
  catalog->addWidget(Heading("lblSE2Results", QString::fromUtf8(ZvTrNoop("Results presentation"))), 0, 0, 1, 2);
  chkSEUseCart = Check(tabSE2Results, "chkSEUseCart", ZvTrNoop("Display the \"add to cart\" button and sub-product choices"));
  chkSE2ShowReferences = Check(tabSE2Results, "chkSE2ShowReferences", ZvTrNoop("Display the catalog item references"));
  chkSEAllWordsOnly2 = Check(tabSE2Results, "chkSEAllWordsOnly2", ZvTrNoop("Display only results containing all the searched words"));
  chkSECatalogDisplay = Check(tabSE2Results, "chkSECatalogDisplay", ZvTrNoop("Display products as in the catalogs index pages"));
  // Row 0 holds the heading, so the boxes take rows 1 to 4 and leave the counter at 5 for the
  // limit line. Each later addition advances it, so a new row can be inserted without renumbering
  // the others.
  int row = 1;
  for (QCheckBox* b : {chkSEUseCart, chkSE2ShowReferences, chkSEAllWordsOnly2, chkSECatalogDisplay})
    catalog->addWidget(b, row++, 0, 1, 2);
  chkSEMaxResults = Check(tabSE2Results, "chkSEMaxResults", ZvTrNoop("Limit of results to display"));
  // The same 12 is what FillSearch shows for a site without a limit, so ticking the box starts
  // from a usable number.
  edtSEMaxResults = new QLineEdit(QStringLiteral("12"), tabSE2Results);
  edtSEMaxResults->setObjectName(QStringLiteral("edtSEMaxResults"));
  // Typing is held to at most six digits, that is up to 999999. The field may also be empty, so
  // the handler can be called with an empty text. Text set by the program is not checked by the
  // validator.
  edtSEMaxResults->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtSEMaxResults));
  edtSEMaxResults->setMaximumWidth(60);
  lblSEMaxResults = new QLabel(ZvTrNoop("products max."), tabSE2Results);
  lblSEMaxResults->setObjectName(QStringLiteral("lblSEMaxResults"));
  auto* limit = new QHBoxLayout;
  limit->addWidget(chkSEMaxResults);
  limit->addWidget(edtSEMaxResults);
  limit->addWidget(lblSEMaxResults);
  limit->addStretch(1);
  catalog->addLayout(limit, row++, 0, 1, 2);
  // Creates a label and its list but places neither: the caller puts both in a row layout. The
  // label comes back through the reference parameter, the list as the result.
  const auto list = [this](const char* labelName, const char* caption, const char* name, QLabel*& label) {
    label = new QLabel(QString::fromUtf8(caption), tabSE2Results);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* box = new QComboBox(tabSE2Results);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  cbxSE2FormPos = list("lblSE2FormPos", ZvTrNoop("Form"), "cbxSE2FormPos", lblSE2FormPos);
  cbxSE2FormPos->addItems({ZvTr("aside the results"), ZvTr("after the results")});
  // The image size list follows its label closely, without the label's colon.
  cbxSE2ImgSize = list("lblSE2ImgSize", ZvTrNoop("Image size"), "cbxSE2ImgSize", lblSE2ImgSize);
  cbxSE2ImgSize->addItems({ZvTr("Small"), ZvTr("Large")});
  auto* lists = new QHBoxLayout;
  lists->addWidget(lblSE2FormPos);
  lists->addWidget(cbxSE2FormPos);
  lists->addSpacing(16);
  lists->addWidget(lblSE2ImgSize);
  lists->addSpacing(8);
  lists->addWidget(cbxSE2ImgSize);
  lists->addStretch(1);
  catalog->addLayout(lists, row++, 0, 1, 2);

  catalog->addWidget(Heading("lblSE2Filters", QString::fromUtf8(ZvTrNoop("Sort and filter fields"))), row++, 0, 1, 2);
  chkSE2UseCatalogFilter = Check(tabSE2Results, "chkSE2UseCatalogFilter", ZvTrNoop("Catalog list"));
  chkSE2OrderByPrice = Check(tabSE2Results, "chkSE2OrderByPrice", ZvTrNoop("Sort field"));
  chkSE2MinPriceFilter = Check(tabSE2Results, "chkSE2MinPriceFilter", ZvTrNoop("Minimum price"));
  chkSE2MaxPriceFilter = Check(tabSE2Results, "chkSE2MaxPriceFilter", ZvTrNoop("Maximum price"));
  // The four filter boxes stand two to a row: the first of each pair leaves the row counter alone
  // and the second advances it.
  catalog->addWidget(chkSE2UseCatalogFilter, row, 0);
  catalog->addWidget(chkSE2OrderByPrice, row++, 1);
  catalog->addWidget(chkSE2MinPriceFilter, row, 0);
  catalog->addWidget(chkSE2MaxPriceFilter, row++, 1);
  cbxSE2DefaultSort = list("lblSE2DefaultSort", ZvTrNoop("Sort used by default"), "cbxSE2DefaultSort", lblSE2DefaultSort);
  // The order of these items must match kSortValues, because only the index links them: item 1,
  // highest to lowest, is stored as "price_dec".
  cbxSE2DefaultSort->addItems({ZvTr("Sort by prices from the lowest to the highest"),
                               ZvTr("Sort by prices from highest down to lowest"),
                               ZvTr("No sort (displayed using the order of the catalogs)")});
  auto* sort = new QHBoxLayout;
  sort->addWidget(lblSE2DefaultSort);
  sort->addWidget(cbxSE2DefaultSort);
  sort->addStretch(1);
  catalog->addLayout(sort, row++, 0, 1, 2);
  // The counter now points past the last used row; letting that empty row take the spare height
  // keeps the options together at the top.
  catalog->setRowStretch(row, 1);

  // The tabs need no titles because the tab bar is hidden; the user cannot switch pages, only
  // rbtSETypeChange does.
  pgcSEResultOptions->addTab(tabSEResults, QString());
  pgcSEResultOptions->addTab(tabSE2Results, QString());
  pgcSEResultOptions->tabBar()->hide();
  page->addWidget(pgcSEResultOptions, 1);

  // The toggled and textChanged signals also fire when the program sets a control, which is why
  // their handlers must test the updating flag. The lists use activated, which fires only for a
  // choice made by the user, so filling them calls no handler.
  connect(chkSEEventGA, &QCheckBox::toggled, this, [this] { chkSEEventGAClick(); });
  connect(chkSEEventFBPixel, &QCheckBox::toggled, this, [this] { chkSEEventFBPixelClick(); });
  connect(chkSEDisplayInfoLine, &QCheckBox::toggled, this, [this] { chkSEDisplayInfoLineClick(); });
  connect(chkSEBoldLinks, &QCheckBox::toggled, this, [this] { chkSEBoldLinksClick(); });
  // Each inner page has its own box for the same site setting, so the handler is told which of the
  // two to read.
  connect(chkSEAllWordsOnly, &QCheckBox::toggled, this, [this] { chkSEAllWordsOnlyClick(chkSEAllWordsOnly); });
  connect(chkSEAllWordsOnly2, &QCheckBox::toggled, this, [this] { chkSEAllWordsOnlyClick(chkSEAllWordsOnly2); });
  connect(chkSEFastSearch, &QCheckBox::toggled, this, [this] { chkSEFastSearchClick(); });
  connect(chkSEUseCart, &QCheckBox::toggled, this, [this] { chkSEUseCartClick(); });
  connect(chkSE2ShowReferences, &QCheckBox::toggled, this, [this] { chkSE2ShowReferencesClick(); });
  connect(chkSECatalogDisplay, &QCheckBox::toggled, this, [this] { chkSECatalogDisplayClick(); });
  connect(chkSEMaxResults, &QCheckBox::toggled, this, [this] { chkSEMaxResultsClick(); });
  connect(edtSEMaxResults, &QLineEdit::textChanged, this, [this] { chkSEMaxResultsClick(); });
  connect(cbxSE2FormPos, &QComboBox::activated, this, [this] { cbxSE2FormPosChange(); });
  connect(cbxSE2ImgSize, &QComboBox::activated, this, [this] { cbxSE2ImgSizeChange(); });
  connect(chkSE2UseCatalogFilter, &QCheckBox::toggled, this, [this] { chkSE2UseCatalogFilterClick(); });
  connect(chkSE2OrderByPrice, &QCheckBox::toggled, this, [this] { chkSE2OrderByPriceClick(); });
  connect(chkSE2MinPriceFilter, &QCheckBox::toggled, this, [this] { chkSE2MinPriceFilterClick(); });
  connect(chkSE2MaxPriceFilter, &QCheckBox::toggled, this, [this] { chkSE2MaxPriceFilterClick(); });
  connect(cbxSE2DefaultSort, &QComboBox::activated, this, [this] { cbxSE2DefaultSortChange(); });
}

// Only creates and names the box; the caller adds it to a layout and connects it.
QCheckBox* TZvSettingsSearchEnginePage::Check(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Serves the options that need nothing beyond being stored. Without an open site the change is
// dropped. Handlers that must do more after storing, such as chkSEUseCartClick, fetch the site
// themselves.
void TZvSettingsSearchEnginePage::StoreCheck(QCheckBox* box, void (TZvSite::*setter)(bool)) {
  if (FUpdating) return;
  if (TZvSite* site = Site()) (site->*setter)(box->isChecked());
}

// The caller must have set the updating flag, as this method does not set it. Otherwise
// half-filled values would be written back: checking the limit box, for example, would store a
// limit from the text still left over from the previous site.
void TZvSettingsSearchEnginePage::FillSearch(const TZvSite& site) {
  // Any stored kind other than "basic" and "catalog", an empty one included, shows as no search.
  const QString kind = site.GetSE_Type();
  if (kind == kBasic)
    rbtSE1->setChecked(true);
  else if (kind == kCatalog)
    rbtSE2->setChecked(true);
  else
    rbtSENone->setChecked(true);
  // Disabling the button does not uncheck it, so a site stored with the catalog search still shows
  // that choice when it uses no prices.
  rbtSE2->setEnabled(site.IsPriceUsed());
  chkSEDisplayInfoLine->setChecked(site.GetSE_DisplayInfoLine());
  chkSEBoldLinks->setChecked(site.GetSE_BoldLinks());
  chkSEFastSearch->setChecked(site.GetSE_UseFastSearch());
  chkSEUseCart->setChecked(site.GetSE_UseCart());
  chkSECatalogDisplay->setChecked(site.GetSE_UseCatalogDisplay());
  FillTwoItemList(cbxSE2FormPos, site.GetSE2_IsAside());
  // A limit of -1 means no limit. A site with 30 shows a checked box and "30"; one with -1 shows
  // an unchecked box and "12".
  const int limit = site.GetSE_MaxResults();
  chkSEMaxResults->setChecked(limit != -1);
  edtSEMaxResults->setText(limit != -1 ? QString::number(limit) : QStringLiteral("12"));
  // These two are called directly because setting a control to the state it already has emits no
  // signal, while the site behind the page may have changed. They come after the boxes they read
  // have been set.
  UpdateMaxResultsEnabled();
  UpdateUseCartEnabled();
  chkSEAllWordsOnly->setChecked(site.GetSE_AllWordsOnly());
  chkSEAllWordsOnly2->setChecked(site.GetSE_AllWordsOnly());
  chkSE2OrderByPrice->setChecked(site.GetSE2_OrderByPrice());
  chkSE2UseCatalogFilter->setChecked(site.GetSE2_UseCatalogFilter());
  chkSE2MinPriceFilter->setChecked(site.GetSE2_UseMinPriceFilter());
  chkSE2MaxPriceFilter->setChecked(site.GetSE2_UseMaxPriceFilter());
  const QString order = site.GetSE2_DefaultOrder();
  // An order that is neither of the first two values falls to item 2, the order of the catalogs.
  cbxSE2DefaultSort->setCurrentIndex(order == QLatin1String(kSortValues[0])   ? 0
                                     : order == QLatin1String(kSortValues[1]) ? 1
                                                                              : 2);
  chkSE2ShowReferences->setChecked(site.GetSE2_ShowReferences());
  FillTwoItemList(cbxSE2ImgSize, site.GetSE2_UseSmallImages());
}

// Sets whether each box can be used apart from whether it is checked, so a stored choice stays
// visible, greyed, when the service's identifier is missing. Like FillSearch, it relies on the
// updating flag being set by the caller.
void TZvSettingsSearchEnginePage::FillEventTracking(const TZvSite& site) {
  chkSEEventFBPixel->setEnabled(!site.GetFacebookPixelId().isEmpty());
  UpdateAnalyticsEventEnabled(site);
  chkSEEventGA->setChecked(site.GetUseGoogleAnalytics_SE_Events());
  chkSEEventFBPixel->setChecked(site.GetUseFacebookPixel_SE_Events());
}

void TZvSettingsSearchEnginePage::UpdateAnalyticsEventEnabled(const TZvSite& site) {
  // Either of the two codes is enough.
  chkSEEventGA->setEnabled(!site.GetGoogleAnalyticsCode().isEmpty() || !site.GetGoogleUACode().isEmpty());
}

// Besides the cart and the catalog display, a search field must be chosen, and without an open
// site the box is disabled. Only its enabled state changes; the check mark and the stored option
// remain.
void TZvSettingsSearchEnginePage::UpdateUseCartEnabled() {
  const TZvSite* site = Site();
  chkSEUseCart->setEnabled(site && site->IsCartUsed() && chkSECatalogDisplay->isChecked() &&
                           !rbtSENone->isChecked());
}

// The number and its caption follow the limit box, and are also disabled when no search field is
// chosen, even if that box stays checked.
void TZvSettingsSearchEnginePage::UpdateMaxResultsEnabled() {
  const bool on = chkSEMaxResults->isChecked() && !rbtSENone->isChecked();
  edtSEMaxResults->setEnabled(on);
  lblSEMaxResults->setEnabled(on);
}

// Works in two parts: it first brings the captions, the inner page and the enabled states into
// line with the checked button, and then stores the kind. The first part also runs while the frame
// is filling, since the page must show the site's kind then as well.
void TZvSettingsSearchEnginePage::rbtSETypeChange() {
  QString kind;
  if (rbtSENone->isChecked()) {
    kind = kNone;
    // With no search the basic options stay in view, but disabled.
    pgcSEResultOptions->setCurrentWidget(tabSEResults);
    SetBold(rbtSENone, true);
    SetBold(rbtSE1, false);
    SetBold(rbtSE2, false);
    // The two rules for dependent boxes need no call in this branch, because both give "disabled"
    // once rbtSENone is checked.
    SetControlsEnabled(pgcSEResultOptions, {}, false, false);
  } else {
    if (rbtSE2->isChecked()) {
      kind = kCatalog;
      pgcSEResultOptions->setCurrentWidget(tabSE2Results);
      SetBold(rbtSE2, true);
      SetBold(rbtSE1, false);
      const TZvSite* site = Site();
      // This is only a warning: the catalog kind is still stored after the message is closed, so
      // catalogs can be added later.
      if (site && site->GetCatalogsCount(false, true) == 0)
        AppServices().MessageBox(ZvTr("Your website does not contain any catalog yet! If you want to use the catalog "
                                      "search engine you need at least one catalog in your website."),
                                 TZvMsgKind::Warning, mbOK, mbOK);
    } else {
      kind = kBasic;
      pgcSEResultOptions->setCurrentWidget(tabSEResults);
      SetBold(rbtSE1, true);
      SetBold(rbtSE2, false);
    }
    SetBold(rbtSENone, false);
    // Must come before the two update calls below, which then disable again the boxes whose own
    // conditions are not met.
    SetControlsEnabled(pgcSEResultOptions, {}, true, false);
    // The boxes that follow others keep their own rule.
    UpdateMaxResultsEnabled();
    UpdateUseCartEnabled();
  }
  // Stands after the display work on purpose: returning earlier would leave the inner page of the
  // previous kind in view after a fill.
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetSE_Type(kind);
}

void TZvSettingsSearchEnginePage::chkSEEventGAClick() { StoreCheck(chkSEEventGA, &TZvSite::SetUseGoogleAnalytics_SE_Events); }

void TZvSettingsSearchEnginePage::chkSEEventFBPixelClick() {
  StoreCheck(chkSEEventFBPixel, &TZvSite::SetUseFacebookPixel_SE_Events);
}

void TZvSettingsSearchEnginePage::chkSEDisplayInfoLineClick() {
  StoreCheck(chkSEDisplayInfoLine, &TZvSite::SetSE_DisplayInfoLine);
}

void TZvSettingsSearchEnginePage::chkSEBoldLinksClick() { StoreCheck(chkSEBoldLinks, &TZvSite::SetSE_BoldLinks); }

// Sender is whichever of the two all-words boxes changed; its state becomes the shared setting.
void TZvSettingsSearchEnginePage::chkSEAllWordsOnlyClick(QCheckBox* Sender) {
  StoreCheck(Sender, &TZvSite::SetSE_AllWordsOnly);
}

void TZvSettingsSearchEnginePage::chkSEFastSearchClick() { StoreCheck(chkSEFastSearch, &TZvSite::SetSE_UseFastSearch); }

// Does not go through StoreCheck because the shop scripts must be written again as well, and only
// when the option was really stored.
void TZvSettingsSearchEnginePage::chkSEUseCartClick() {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetSE_UseCart(chkSEUseCart->isChecked());
  // Runs after the setter so that the scripts are made from the new value. The function may be
  // empty, and then nothing is rewritten.
  if (FRegenerateCartFiles) FRegenerateCartFiles(*site);
}

void TZvSettingsSearchEnginePage::chkSE2ShowReferencesClick() {
  StoreCheck(chkSE2ShowReferences, &TZvSite::SetSE2_ShowReferences);
}

// This option affects both the scripts and the cart box, so after storing it the handler refreshes
// the one and rewrites the other.
void TZvSettingsSearchEnginePage::chkSECatalogDisplayClick() {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetSE_UseCatalogDisplay(chkSECatalogDisplay->isChecked());
  // Unchecking the catalog display greys the cart box at once, without changing the cart option
  // stored in the site.
  UpdateUseCartEnabled();
  if (FRegenerateCartFiles) FRegenerateCartFiles(*site);
}

// Serves both the limit box and each change of the number's text, so the two are always stored
// together as one limit. The enabled states are refreshed even during a fill; only the storing is
// skipped.
void TZvSettingsSearchEnginePage::chkSEMaxResultsClick() {
  UpdateMaxResultsEnabled();
  UpdateUseCartEnabled();
  if (FUpdating) return;
  if (TZvSite* site = Site())
    site->SetSE_MaxResults(SearchMaxResultsOf(chkSEMaxResults->isChecked(), edtSEMaxResults->text()));
}

void TZvSettingsSearchEnginePage::cbxSE2FormPosChange() {
  if (FUpdating) return;
  // Item 0 stands for aside. Comparing with 1 means that only the second item stores false; no
  // selection, index -1, counts as aside.
  if (TZvSite* site = Site()) site->SetSE2_IsAside(cbxSE2FormPos->currentIndex() != 1);
}

void TZvSettingsSearchEnginePage::cbxSE2ImgSizeChange() {
  if (FUpdating) return;
  // The same scheme as the form position: item 0, "Small", stores true and item 1, "Large", stores
  // false.
  if (TZvSite* site = Site()) site->SetSE2_UseSmallImages(cbxSE2ImgSize->currentIndex() != 1);
}

// This box and the three after it are simply stored: no other control on the page depends on them,
// and the shop scripts are not rewritten.
void TZvSettingsSearchEnginePage::chkSE2UseCatalogFilterClick() {
  StoreCheck(chkSE2UseCatalogFilter, &TZvSite::SetSE2_UseCatalogFilter);
}

void TZvSettingsSearchEnginePage::chkSE2OrderByPriceClick() {
  StoreCheck(chkSE2OrderByPrice, &TZvSite::SetSE2_OrderByPrice);
}

void TZvSettingsSearchEnginePage::chkSE2MinPriceFilterClick() {
  StoreCheck(chkSE2MinPriceFilter, &TZvSite::SetSE2_UseMinPriceFilter);
}

void TZvSettingsSearchEnginePage::chkSE2MaxPriceFilterClick() {
  StoreCheck(chkSE2MaxPriceFilter, &TZvSite::SetSE2_UseMaxPriceFilter);
}

void TZvSettingsSearchEnginePage::cbxSE2DefaultSortChange() {
  if (FUpdating) return;
  const int i = cbxSE2DefaultSort->currentIndex();
  // Guards the array access: a list without a selection gives -1, and kSortValues has entries only
  // for 0 to 2. An item added to the list needs a value there and a higher bound here.
  if (i < 0 || i > 2) return;
  if (TZvSite* site = Site()) site->SetSE2_DefaultOrder(QString::fromLatin1(kSortValues[i]));
}
