/*
 * Builds the sitemap and RSS settings as two stacked panels and keeps their controls and the site
 * object in step. Fill carries values from the site to the controls; the handlers carry the user's
 * changes back. Since toggled and editTextChanged also fire when code changes a control, handlers
 * ask Quiet() before writing: it is true while the frame updates or while this page adjusts its
 * own controls. The enabling rules are gathered in UpdateSitemapOptions, which Fill and the
 * handlers of the sitemap and picture switches call after the new state is in place.
 */
#include "fzvSettingsSitemapPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAdviceTexts.h"
#include "uzvSettingsSeoLogic.h"
#include "uzvSite.h"

namespace {

// Preset sizes for an editable box. Fill looks the stored number up as text, so entries must be
// plain digits as QString::number writes them: 240 finds index 2, while 200 finds nothing.
const QStringList kMinSizes = {"48", "120", "240", "320", "480", "640", "800", "1024"};

// Names are read as Latin-1 and captions as UTF-8, so object names must stay plain ASCII. The
// parent owns the box.
QCheckBox* SitemapCheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The markup may be empty: the two advice labels start that way and get their text in Fill,
// because it depends on the site.
TDVHtmlLabel* SitemapHtmlLabel(QWidget* parent, const char* name, const QString& markup) {
  auto* label = new TDVHtmlLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetMarkup(markup);
  return label;
}

// Comes back without a layout; the caller installs one on it, and widgets added there become the
// panel's children.
QWidget* SitemapPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  return panel;
}

} // namespace

// Sets no site values; those come with Fill. The control pointers have no initialisers in the
// class, so each must be assigned here before Fill or a handler can use it.
TZvSettingsSitemapPage::TZvSettingsSitemapPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabRSS"));
  auto* page = new QVBoxLayout(this);

  // The sitemap.
  pnlSitemap = SitemapPanel(this, "pnlSitemap");
  auto* sitemap = new QVBoxLayout(pnlSitemap);
  sitemap->setContentsMargins(0, 0, 0, 0);
  sitemap->addWidget(Heading("lblSitemapFile", QString::fromUtf8(ZvTrNoop("Sitemap file"))));
  HTMLabel12 = SitemapHtmlLabel(pnlSitemap, "HTMLabel12", QString());
  sitemap->addWidget(HTMLabel12);
  QString seo = ZvTr(
      // TRANSLATORS: %s is the name of the topics step's search engine options.
      "Enable this option to have Zarvo automatically generate this file based on the information specified in "
      "\"%s\" properties of each topic of your site.");
  // The placeholder is replaced after translation because it is part of the text given to ZvTr. In
  // English the quotes end up holding "Topics › Search engine optimization" in italics, each half
  // translated on its own.
  seo.replace(QStringLiteral("%s"), QStringLiteral("<i>") + ZvTr("Topics") + QStringLiteral(" › ") +
                                        ZvTr("Search engine optimization") + QStringLiteral("</i>"));
  HTMLabel13 = SitemapHtmlLabel(pnlSitemap, "HTMLabel13", seo);
  sitemap->addWidget(HTMLabel13);
  chkUseSitemap = SitemapCheckBox(pnlSitemap, "chkUseSitemap", ZvTrNoop("Generate the \"sitemap.xml\" of your site"));
  sitemap->addWidget(chkUseSitemap);
  chkAddProductToSitemap =
      SitemapCheckBox(pnlSitemap, "chkAddProductToSitemap",
                      ZvTrNoop("Add all the products from the catalogs to your \"sitemap.xml\" file "));
  sitemap->addWidget(chkAddProductToSitemap);
  HTMLabel14 = SitemapHtmlLabel(
      pnlSitemap, "HTMLabel14",
      ZvTrNoop("Enable this option if you want the images of your site to be indexed by Google Images."));
  sitemap->addWidget(HTMLabel14);
  chkUseSitemapImg = SitemapCheckBox(pnlSitemap, "chkUseSitemapImg", ZvTrNoop("Generate a sitemap of your photos"));
  sitemap->addWidget(chkUseSitemapImg);
  pnlSitemapImg = SitemapPanel(pnlSitemap, "pnlSitemapImg");
  auto* where = new QVBoxLayout(pnlSitemapImg);
  where->setContentsMargins(24, 0, 0, 0);
  // Both radio buttons need the same parent: Qt makes sibling radio buttons exclusive, so checking
  // one unchecks the other. UpdateSitemapOptions relies on that.
  rbtSitemapImgIntegrated = new QRadioButton(ZvTrNoop("Add images information to your \"sitemap.xml\" file"), pnlSitemapImg);
  rbtSitemapImgIntegrated->setObjectName(QStringLiteral("rbtSitemapImgIntegrated"));
  rbtSitemapImgSeparated = new QRadioButton(
      ZvTrNoop("Create a separate sitemap file named \"images.xml\" and automatically index it to your \"robots.txt\" file"),
      pnlSitemapImg);
  rbtSitemapImgSeparated->setObjectName(QStringLiteral("rbtSitemapImgSeparated"));
  where->addWidget(rbtSitemapImgIntegrated);
  where->addWidget(rbtSitemapImgSeparated);
  sitemap->addWidget(pnlSitemapImg);

  // The picture filters.
  Label5 = Heading("Label5", QString::fromUtf8(ZvTrNoop("Filtering")));
  sitemap->addWidget(Label5);
  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(ZvTrNoop("Only pictures with sizes greater than"), pnlSitemap));
  cbxSitemapImgMinSize = new QComboBox(pnlSitemap);
  cbxSitemapImgMinSize->setObjectName(QStringLiteral("cbxSitemapImgMinSize"));
  cbxSitemapImgMinSize->setEditable(true);
  // A typed size is used but not added to the list, so the list keeps to the presets.
  cbxSitemapImgMinSize->setInsertPolicy(QComboBox::NoInsert);
  cbxSitemapImgMinSize->addItems(kMinSizes);
  size->addWidget(cbxSitemapImgMinSize);
  size->addWidget(new QLabel(QStringLiteral("px"), pnlSitemap));
  size->addStretch(1);
  sitemap->addLayout(size);
  auto* located = new QHBoxLayout;
  located->addWidget(new QLabel(ZvTrNoop("Only images located in:"), pnlSitemap));
  chkSitemapImgPage = SitemapCheckBox(pnlSitemap, "chkSitemapImgPage", ZvTrNoop("Pages"));
  chkSitemapImgCatalog = SitemapCheckBox(pnlSitemap, "chkSitemapImgCatalog", ZvTrNoop("Catalogs"));
  chkSitemapImgAlbum = SitemapCheckBox(pnlSitemap, "chkSitemapImgAlbum", ZvTrNoop("Albums"));
  for (QCheckBox* b : {chkSitemapImgPage, chkSitemapImgCatalog, chkSitemapImgAlbum}) located->addWidget(b);
  located->addStretch(1);
  sitemap->addLayout(located);
  page->addWidget(pnlSitemap);

  // The feed.
  pnlRss = SitemapPanel(this, "pnlRss");
  auto* rss = new QVBoxLayout(pnlRss);
  rss->setContentsMargins(0, 12, 0, 0);
  rss->addWidget(Heading("lblRssContent", QString::fromUtf8(ZvTrNoop("RSS feed content"))));
  HTMLabel7 = SitemapHtmlLabel(pnlRss, "HTMLabel7", QString());
  rss->addWidget(HTMLabel7);
  // The note is translated whole and then passed to RssNoteFirstSentence, so that helper works on
  // the translated text and not on the English one.
  HTMLabel8 = SitemapHtmlLabel(
      pnlRss, "HTMLabel8",
      RssNoteFirstSentence(
          ZvTr("You can select which content of your site to publish to your feed from the <i>Topics > RSS</i> "
               "step. Verify your website URL below as this address is used in the feed to create direct "
               "links to your content. If this URL is not correct, people will be able to read your feed "
               "but not to reach your website.")));
  rss->addWidget(HTMLabel8);
  chkRSSGenerate = SitemapCheckBox(pnlRss, "chkRSSGenerate", ZvTrNoop("Enable RSS feed"));
  rss->addWidget(chkRSSGenerate);
  // The address row and the preview button stay hidden: the feed takes the site's address.
  Label11 = new QLabel(ZvTrNoop("URL of your website:"), pnlRss);
  Label11->setObjectName(QStringLiteral("Label11"));
  dvlSiteURL = new TDVLabel(pnlRss);
  dvlSiteURL->setObjectName(QStringLiteral("dvlSiteURL"));
  dvlSiteURL->SetHyperLink(true);
  btnRSSPreviewFile = new QPushButton(QStringLiteral("Preview RSS file (DEBUG ONLY)"), pnlRss);
  btnRSSPreviewFile->setObjectName(QStringLiteral("btnRSSPreviewFile"));
  // The casts give the three different pointer types one common type, which the braced list needs.
  // A hidden widget takes no room in the layout.
  for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(dvlSiteURL), static_cast<QWidget*>(btnRSSPreviewFile)}) {
    rss->addWidget(w);
    w->hide();
  }
  page->addWidget(pnlRss);
  // The stretch takes the spare height, so both panels stay at the top.
  page->addStretch(1);

  // Connected only after the controls are built. Filling the empty size box selects its first
  // entry, so an earlier connection would have run the size handler with "48" during construction.
  connect(chkUseSitemap, &QCheckBox::toggled, this, [this] { chkUseSitemapClick(); });
  connect(chkAddProductToSitemap, &QCheckBox::toggled, this, [this] { chkAddProductToSitemapClick(); });
  connect(chkUseSitemapImg, &QCheckBox::toggled, this, [this] { chkUseSitemapImgClick(); });
  // A switch makes both buttons emit toggled, one with false and one with true. Only the newly
  // checked one is passed on, so the handler runs once per change.
  for (QRadioButton* b : {rbtSitemapImgIntegrated, rbtSitemapImgSeparated})
    connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
      if (on) rbtSitemapImgIntegratedClick(b);
    });
  // This signal covers both typing and picking from the list.
  connect(cbxSitemapImgMinSize, &QComboBox::editTextChanged, this, [this] { cbxSitemapImgMinSizeChange(); });
  connect(chkSitemapImgPage, &QCheckBox::toggled, this, [this] { chkSitemapImgPageClick(); });
  connect(chkSitemapImgCatalog, &QCheckBox::toggled, this, [this] { chkSitemapImgCatalogClick(); });
  connect(chkSitemapImgAlbum, &QCheckBox::toggled, this, [this] { chkSitemapImgAlbumClick(); });
  connect(chkRSSGenerate, &QCheckBox::toggled, this, [this] { chkRSSGenerateClick(); });
}

// Call it with the updating flag up: it does not raise FBusy itself, and each setChecked that
// changes a box fires a handler that would otherwise write back to the site.
void TZvSettingsSitemapPage::Fill(const TZvSite& site) {
  HTMLabel12->SetMarkup(GetAdviceMsg(site, zvAdvSitemap, true, true));
  HTMLabel7->SetMarkup(GetAdviceMsg(site, zvAdvRss, true, true));
  Label5->setText(SitemapFilterHeading(ZvTr("Filtering"), GetUILangCode()));
  chkUseSitemap->setChecked(site.GetUseSitemap());
  chkAddProductToSitemap->setChecked(site.GetAddProductsToSitemap());
  chkUseSitemapImg->setChecked(site.GetUseSitemapImg());
  // A size outside the presets gives -1 and shows as an empty field. With the updating flag up,
  // the stored number stays as it was.
  const int i = cbxSitemapImgMinSize->findText(QString::number(site.GetSitemapImgMinSize()), Qt::MatchExactly);
  cbxSitemapImgMinSize->setCurrentIndex(i);
  if (i < 0) cbxSitemapImgMinSize->setEditText(QString());
  (site.GetSitemapImgExternal() ? rbtSitemapImgSeparated : rbtSitemapImgIntegrated)->setChecked(true);
  chkSitemapImgAlbum->setChecked(site.GetSitemapImgAlbum());
  chkSitemapImgCatalog->setChecked(site.GetSitemapImgCatalog());
  chkSitemapImgPage->setChecked(site.GetSitemapImgPage());
  // Must follow the lines above, as the rules read the boxes and radio buttons just set. If the
  // sitemap is off and the site stores pictures inside it, the page shows the separate file but
  // the site keeps its value for now.
  UpdateSitemapOptions(false);
  chkRSSGenerate->setChecked(site.GetUseRSS());
}

// Takes the sitemap and picture choices from the controls, but the robots and image-index flags
// from the site. Without a site it leaves the controls as they are.
void TZvSettingsSitemapPage::UpdateSitemapOptions(bool store) {
  TZvSite* site = Site();
  if (!site) return;
  // Checking a radio button below fires its handler, which would write to the site even when store
  // is false and call this method again. Nesting is fine: if a caller has raised the flag already,
  // the rollback puts back true.
  const QScopedValueRollback<bool> busy(FBusy, true);
  const bool noRobots = site->GetDisableRobots();
  chkUseSitemap->setEnabled(!noRobots);
  chkAddProductToSitemap->setEnabled(chkUseSitemap->isChecked());
  if (!chkUseSitemap->isChecked() && rbtSitemapImgIntegrated->isChecked()) {
    rbtSitemapImgSeparated->setChecked(true);
    rbtSitemapImgIntegrated->setEnabled(false);
    // FBusy has silenced the radio button's own handler, so the switch has to be written here.
    if (store) site->SetSitemapImgExternal(true);
  } else {
    rbtSitemapImgIntegrated->setEnabled(true);
  }
  // Stays false when robots or image indexing are turned off for the site, whatever the picture
  // box says. The box is only disabled, not unchecked, so the choice shows again once the block is
  // lifted.
  bool panel = false;
  if (site->GetUseGoogleNoImageIndex() || noRobots) {
    chkUseSitemapImg->setEnabled(false);
    HTMLabel14->setEnabled(false);
  } else {
    chkUseSitemapImg->setEnabled(true);
    HTMLabel14->setEnabled(true);
    panel = chkUseSitemapImg->isChecked();
  }
  for (QWidget* w : {pnlSitemapImg, static_cast<QWidget*>(rbtSitemapImgIntegrated),
                     static_cast<QWidget*>(rbtSitemapImgSeparated)})
    w->setEnabled(panel);
}

// The products box follows this one even during a fill, because that line comes before the Quiet
// test. On a user's change the option is written first and the rules run after: switching off with
// pictures inside the sitemap also stores the separate file.
void TZvSettingsSitemapPage::chkUseSitemapClick() {
  chkAddProductToSitemap->setEnabled(chkUseSitemap->isChecked());
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  const QScopedValueRollback<bool> busy(FBusy, true);
  site->SetUseSitemap(chkUseSitemap->isChecked());
  UpdateSitemapOptions(true);
}

void TZvSettingsSitemapPage::chkAddProductToSitemapClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  const QScopedValueRollback<bool> busy(FBusy, true);
  site->SetAddProductsToSitemap(chkAddProductToSitemap->isChecked());
  UpdateSitemapOptions(true);
}

// Needs no FBusy of its own: it changes no control before UpdateSitemapOptions raises the flag.
void TZvSettingsSitemapPage::chkUseSitemapImgClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetUseSitemapImg(chkUseSitemapImg->isChecked());
  UpdateSitemapOptions(true);
}

// Sender is the button just checked, so the separate file stores true and the integrated one
// false. If the integrated one is picked while the sitemap is off, the update that follows checks
// the separate one again and stores true.
void TZvSettingsSitemapPage::rbtSitemapImgIntegratedClick(QRadioButton* Sender) {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetSitemapImgExternal(Sender != rbtSitemapImgIntegrated);
  UpdateSitemapOptions(true);
}

// Runs on each edit, so typing 640 offers "6", "64" and "640" in turn. A text that
// SitemapMinSizeOf gives no number for leaves the last stored size in place.
void TZvSettingsSitemapPage::cbxSitemapImgMinSizeChange() {
  if (Quiet()) return;
  const std::optional<int> size = SitemapMinSizeOf(cbxSitemapImgMinSize->currentText());
  if (!size) return;
  if (TZvSite* site = Site()) site->SetSitemapImgMinSize(*size);
}

// The three location filters are independent of each other and of the enabling rules, so their
// handlers write one flag and do not call UpdateSitemapOptions.
void TZvSettingsSitemapPage::chkSitemapImgPageClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetSitemapImgPage(chkSitemapImgPage->isChecked());
}

void TZvSettingsSitemapPage::chkSitemapImgCatalogClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetSitemapImgCatalog(chkSitemapImgCatalog->isChecked());
}

void TZvSettingsSitemapPage::chkSitemapImgAlbumClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetSitemapImgAlbum(chkSitemapImgAlbum->isChecked());
}

// The feed does not depend on the sitemap state, so nothing else needs refreshing.
void TZvSettingsSitemapPage::chkRSSGenerateClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseRSS(chkRSSGenerate->isChecked());
}
