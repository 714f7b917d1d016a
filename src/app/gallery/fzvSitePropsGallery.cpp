// The template gallery page of the site overview frame: the gallery's index in one browser,
// a template's demonstration in the other, and the buttons that start a new site from it.
//
// The index talks to the program through script alerts: "tpl(...)" chooses a template,
// "bkvideo:" opens the template's full demonstration outside. Both browsers stay on the
// gallery's pages; the preview may also show the local waiting page and YouTube's player.
#include "fzvMainFrameSiteProps.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "sDVNames.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvGalleryBrowsers.h"
#include "uzvServiceLinks.h"
#include "uzvTemplateGallery.h"
#include "uzvFrameIds.h"

namespace {

// Builds one card of the hint stack: wrapped text that takes the free width and, when link is
// given, a clickable label whose address is returned through it so that the caller can name and
// connect it. A null link gives a card with text only. The stack owns the card, and the first card
// added is the one shown at the start.
QWidget* HintCard(QStackedWidget* cards, const char* name, const char* text, TDVLabel** link) {
  auto* w = new QWidget(cards);
  w->setObjectName(QString::fromLatin1(name));
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QString::fromUtf8(text), w);
  label->setWordWrap(true);
  l->addWidget(label, 1);
  if (link) {
    *link = new TDVLabel(w);
    (*link)->setText(ZvTrNoop("Click here for a full preview of this template"));
    (*link)->SetHyperLink(true);
    l->addWidget(*link);
  }
  cards->addWidget(w);
  return w;
}

// The window background colour of the active style, red first.
QString WindowColorHex() {
  // The channels are packed with red in the low byte: red 0x12, green 0x34 and blue 0x56 give the
  // value 0x563412.
  const QColor c = QApplication::palette().color(QPalette::Window);
  return ColorToHex(TColorValue(c.red() | (c.green() << 8) | (c.blue() << 16)), false, false);
}

}  // namespace

// One string shared by every instance of the frame. It carries the index's "tpl(...)" text from
// crmSitesTplJsdialog to the queued WMCrmJsDialog, and it is returned by reference so that the one
// can fill it and the other empty it.
QString& TZvMainFrameSiteProps::PendingGalleryMessage() {
  static QString message;
  return message;
}

// Also shared by every instance. crmSitesTplJsdialog passes it to CatalogueDialogOf when it sorts
// an alert.
bool& TZvMainFrameSiteProps::SwallowNextGalleryDialog() {
  static bool swallow = false;
  return swallow;
}

// Creates the page's widgets as children of tabChooseTemplate and connects them once they all
// exist. Only the containers of the two browsers are made here; EnsureGalleryBrowsers puts the
// browsers in at the first load. FramePageControl must already exist, as its page change is
// connected at the end.
void TZvMainFrameSiteProps::BuildGalleryPage() {
  auto* page = new QVBoxLayout(tabChooseTemplate);
  auto* top = new QHBoxLayout;
  lblStartWebsiteTitle = new QLabel(ZvTrNoop("Choose a template to start your website"), tabChooseTemplate);
  lblStartWebsiteTitle->setObjectName(QStringLiteral("lblStartWebsiteTitle"));
  QFont big = lblStartWebsiteTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  lblStartWebsiteTitle->setFont(big);
  top->addWidget(lblStartWebsiteTitle, 1);
  chkSeeAllThemes = new QCheckBox(ZvTrNoop("See all templates"), tabChooseTemplate);
  chkSeeAllThemes->setObjectName(QStringLiteral("chkSeeAllThemes"));
  chkSeeAllThemes->hide();
  top->addWidget(chkSeeAllThemes);
  sbtSortSL = new QToolButton(tabChooseTemplate);
  sbtSortSL->setObjectName(QStringLiteral("sbtSortSL"));
  if (DataModule1) sbtSortSL->setIcon(DataModule1->Icon(QStringLiteral("sort"), 20));
  sbtSortSL->setText(QStringLiteral("\u21C5"));
  // This property holds the sort key in force. It is empty until the first click on the button,
  // and cbxTplFilterChange reads it at each load.
  sbtSortSL->setProperty("HelpKeyword", QString());
  top->addWidget(sbtSortSL);
  pnlViewport = new QWidget(tabChooseTemplate);
  pnlViewport->setObjectName(QStringLiteral("pnlViewport"));
  auto* devices = new QHBoxLayout(pnlViewport);
  devices->setContentsMargins(0, 0, 0, 0);
  sbtSmartphoneView = GalleryDeviceButton(pnlViewport, "sbtSmartphoneView", ZvTrNoop("SmartPhone View"), 1, "\u25AF");
  sbtiPadView = GalleryDeviceButton(pnlViewport, "sbtiPadView", ZvTrNoop("Tablet View"), 2, "\u25AD");
  sbtComputerView = GalleryDeviceButton(pnlViewport, "sbtComputerView", ZvTrNoop("Computer Window View"), 0, "\u25A1");
  // Each handler captures its button by value, since b is gone when the loop ends, and passes it
  // on so that one method can tell the views apart by the button's Tag.
  for (QToolButton* b : {sbtSmartphoneView, sbtiPadView, sbtComputerView}) {
    devices->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, b] { sbtSmartphoneViewClick(b); });
  }
  pnlViewport->hide();
  top->addWidget(pnlViewport);
  page->addLayout(top);

  CardPanelHint = new QStackedWidget(tabChooseTemplate);
  CardPanelHint->setObjectName(QStringLiteral("CardPanelHint"));
  cpnlTplIntro = HintCard(CardPanelHint, "cpnlTplIntro",
                          ZvTrNoop("Click on a template to see it, then start your website with it."), nullptr);
  cpnlTplInfo = HintCard(CardPanelHint, "cpnlTplInfo",
                         ZvTrNoop("Click on the buttons above for a preview simulated on different devices"), &DVLabel18);
  DVLabel18->setObjectName(QStringLiteral("DVLabel18"));
  cpnlVideoTplInfo =
      HintCard(CardPanelHint, "cpnlVideoTplInfo",
               ZvTrNoop("This template uses a background video not displayed here by Zarvo in preview/design mode"), &DVLabel1);
  DVLabel1->setObjectName(QStringLiteral("DVLabel1"));
  CardPanelHint->setMaximumHeight(48);
  page->addWidget(CardPanelHint);

  pnlCrm = new QWidget(tabChooseTemplate);
  pnlCrm->setObjectName(QStringLiteral("pnlCrm"));
  pnlCrm->setMinimumHeight(200);
  page->addWidget(pnlCrm, 1);
  crwSitesTpl = new QWidget(pnlCrm);
  crwSitesTpl->setObjectName(QStringLiteral("crwSitesTpl"));
  crwTplPreview = new QWidget(pnlCrm);
  crwTplPreview->setObjectName(QStringLiteral("crwTplPreview"));
  // A negative Tag means that the preview fills the panel. A Tag of 0 or more means that it keeps
  // the width sbtSmartphoneViewClick gave it.
  crwTplPreview->setProperty("Tag", -1);
  // The layouts are made now because EnsureGalleryBrowsers adds each browser through its
  // container's layout() without testing it for null.
  for (QWidget* w : {crwSitesTpl.data(), crwTplPreview.data()}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
  }
  crwTplPreview->hide();
  // pnlCrm has no layout: its two containers lie over each other and are placed by hand in
  // pnlCrmResize. The filter lets the frame see the panel's events.
  pnlCrm->installEventFilter(this);

  auto* name = new QHBoxLayout;
  auto* nameLabel = new QLabel(ZvTrNoop("Website name"), tabChooseTemplate);
  name->addWidget(nameLabel);
  edtNewSiteDirname = new QLineEdit(tabChooseTemplate);
  edtNewSiteDirname->setObjectName(QStringLiteral("edtNewSiteDirname"));
  edtNewSiteDirname->setMaxLength(64);
  name->addWidget(edtNewSiteDirname, 1);
  edtNewSiteRootPath = new QLineEdit(tabChooseTemplate);
  edtNewSiteRootPath->setObjectName(QStringLiteral("edtNewSiteRootPath"));
  // The path is worked out from the typed name by edtNewSiteDirnameChange, so the user changes it
  // through the name or the Browse button.
  edtNewSiteRootPath->setReadOnly(true);
  name->addWidget(edtNewSiteRootPath, 2);
  btnBrowseSiteFolder = new QPushButton(ZvTrNoop("Browse..."), tabChooseTemplate);
  btnBrowseSiteFolder->setObjectName(QStringLiteral("btnBrowseSiteFolder"));
  name->addWidget(btnBrowseSiteFolder);
  page->addLayout(name);

  auto* buttons = new QHBoxLayout;
  dvlBackToSitesTplList = new TDVLabel(tabChooseTemplate);
  dvlBackToSitesTplList->setObjectName(QStringLiteral("dvlBackToSitesTplList"));
  dvlBackToSitesTplList->setText(ZvTrNoop("< Back to the list"));
  dvlBackToSitesTplList->SetHyperLink(true);
  dvlBackToSitesTplList->hide();
  buttons->addWidget(dvlBackToSitesTplList);
  pgbDownloadTemplate = new QProgressBar(tabChooseTemplate);
  pgbDownloadTemplate->setObjectName(QStringLiteral("pgbDownloadTemplate"));
  pgbDownloadTemplate->hide();
  buttons->addWidget(pgbDownloadTemplate, 1);
  buttons->addStretch(1);
  dvlCancel = new QPushButton(ZvTrNoop("Cancel"), tabChooseTemplate);
  dvlCancel->setObjectName(QStringLiteral("dvlCancel"));
  dvlStartBlankTheme = new QPushButton(ZvTrNoop("Start with a blank theme"), tabChooseTemplate);
  dvlStartBlankTheme->setObjectName(QStringLiteral("dvlStartBlankTheme"));
  dvlStartMyWebSite = new QPushButton(ZvTrNoop("Start with this template"), tabChooseTemplate);
  dvlStartMyWebSite->setObjectName(QStringLiteral("dvlStartMyWebSite"));
  // On this button Tag 1 means that no template is chosen and Tag 0 that one is. HelpKeyword
  // carries the descriptor of the chosen template.
  dvlStartMyWebSite->setProperty("Tag", 1);
  dvlStartMyWebSite->setProperty("HelpKeyword", QString());
  for (QPushButton* b : {dvlCancel, dvlStartBlankTheme, dvlStartMyWebSite}) buttons->addWidget(b);
  page->addLayout(buttons);

  connect(sbtSortSL, &QToolButton::clicked, this, [this] { sbtSortSLClick(); });
  connect(chkSeeAllThemes, &QCheckBox::clicked, this, [this] { cbxTplFilterChange(); });
  connect(DVLabel18, &TDVLabel::clicked, this, [this] { sbVideoH5BrowseClick(); });
  connect(DVLabel1, &TDVLabel::clicked, this, [this] { sbVideoH5BrowseClick(); });
  connect(dvlBackToSitesTplList, &TDVLabel::clicked, this, [this] { backToSitesTplList(); });
  connect(dvlCancel, &QPushButton::clicked, this, [this] { dvlCancelClick(); });
  // Both start buttons go to one handler, which tells the blank theme from a template by the
  // sender it is given.
  connect(dvlStartBlankTheme, &QPushButton::clicked, this, [this] { dvlStartMyWebsiteClick(dvlStartBlankTheme); });
  connect(dvlStartMyWebSite, &QPushButton::clicked, this, [this] { dvlStartMyWebsiteClick(dvlStartMyWebSite); });
  connect(edtNewSiteDirname, &QLineEdit::textChanged, this, [this] { edtNewSiteDirnameChange(); });
  connect(btnBrowseSiteFolder, &QPushButton::clicked, this, [this] { btnBrowseSiteFolderClick(); });
  connect(FramePageControl, &QStackedWidget::currentChanged, this, [this] { FramePageControlChange(); });
}

// Creates whichever browser is still missing, so it can be called before each load. With
// FUseGalleryBrowsers off or a container gone it creates nothing, which is why the other methods
// test the browser pointers before they use them.
void TZvMainFrameSiteProps::EnsureGalleryBrowsers() {
  if (!FUseGalleryBrowsers) return;
  if (!crwSitesTpl || !crwTplPreview) return;
  if (!crmSitesTpl) {
    crmSitesTpl = new TZvGalleryView(crwSitesTpl);
    crmSitesTpl->setObjectName(QStringLiteral("crmSitesTpl"));
    crwSitesTpl->layout()->addWidget(crmSitesTpl);
    TZvGalleryPage* p = crmSitesTpl->Page();
    // The answer decides the navigation: true lets the browser go on, false stops it.
    p->OnBeforeBrowse = [this](const QUrl& url, bool main) { return crmSitesTplBeforeBrowse(url, main); };
    p->OnJsDialog = [this](const QUrl& origin, TZvGalleryPage::TDialogKind kind, const QString& text) {
      return crmSitesTplJsdialog(origin, int(kind), text);
    };
    p->OnBeforePopup = [this](const QUrl&) { ShowGalleryRefusal(); };
    p->OnConsoleMessage = [this](const QString& m) { crmSitesTplConsoleMessage(m); };
    // A navigation the gallery refused or handed to the preview ends as a failed load: not a
    // load end.
    connect(crmSitesTpl, &QWebEngineView::loadFinished, this, [this](bool ok) {
      // The mark is read and cleared in one go, so that one refused navigation excuses one failed
      // load and no later one.
      const bool handedOver = crmSitesTpl->property("handedOver").toBool();
      crmSitesTpl->setProperty("handedOver", false);
      // A load that fails without the mark, such as one with no network, still counts as a load
      // end: the index then replaces the waiting page, which would otherwise stay up for good.
      if (ok || !handedOver) crmSitesTplLoadEnd();
    });
    FCrmCreated = true;
  }
  if (!crmTplPreview) {
    crmTplPreview = new TZvGalleryView(crwTplPreview);
    crmTplPreview->setObjectName(QStringLiteral("crmTplPreview"));
    crwTplPreview->layout()->addWidget(crmTplPreview);
    TZvGalleryPage* p = crmTplPreview->Page();
    // The interceptor is set on this page alone, so the index's requests do not pass through it.
    // The page is its parent and deletes it.
    p->setUrlRequestInterceptor(new TZvWebFontInterceptor(p));
    p->OnBeforeBrowse = [this](const QUrl& url, bool main) { return crmTplPreviewBeforeBrowse(url, main); };
    p->OnJsDialog = [this](const QUrl& origin, TZvGalleryPage::TDialogKind kind, const QString& text) {
      return crmTplPreviewJsdialog(origin, int(kind), text);
    };
    p->OnBeforePopup = [this](const QUrl& target) { crmTplPreviewBeforePopup(target); };
    p->OnConsoleMessage = [this](const QString& m) { crmSitesTplConsoleMessage(m); };
    crmTplPreview->OnAppCommand = [this](int command) { WMAppCommand(command); };
    FCrmCreated = true;
  }
}

// The address is kept even when there is no browser, because WMAppCommand falls back on it.
void TZvMainFrameSiteProps::LoadPreview(const QUrl& url) {
  FPreviewAddress = url.toString();
  if (crmTplPreview) crmTplPreview->load(url);
}

// ---- the New website command ----

void TZvMainFrameSiteProps::dvlNewSiteClick(QObject* Sender) {
  (void)Sender;
  // No new site is started while a publication runs: the command only beeps, and the page stays as
  // it is.
  if (FMainForm && FMainForm->FPublishing) {
    if (FBeep) FBeep();
    return;
  }
  // A null sender stands for view 0, so a device view left from an earlier visit does not carry
  // over.
  sbtSmartphoneViewClick(nullptr);
  {
    // The page change handler runs below, once.
    const bool updating = FUpdating;
    // With the flag set, the currentChanged signal sent by the next line reaches
    // cbxTplFilterChange, which returns at once. The old value is put back instead of false, so
    // that an update already under way around this call stays marked.
    FUpdating = true;
    FramePageControl->setCurrentWidget(tabChooseTemplate);
    FUpdating = updating;
  }
  CardPanelHint->setCurrentWidget(cpnlTplIntro);
  edtNewSiteDirname->clear();
  // The languages are filled in once, which also keeps the one selected. The combo box comes from
  // BuildNewSiteOptionsPage, which must have run before this command.
  if (cbxNewSiteLocales->count() == 0) FillNewSiteLocales();
  // Called directly because the signal was held back above, and because no signal comes at all
  // when the gallery page was already the current one.
  FramePageControlChange();
}

void TZvMainFrameSiteProps::FillNewSiteLocales() {
  try {
    QList<TLocaleNameEntry> names;
    FillLocaleNames(names);
    // The locale number is stored as a uint, the type that both the search below and
    // btnCreateNewSiteClick use for it.
    for (const TLocaleNameEntry& e : names) cbxNewSiteLocales->addItem(e.Name, QVariant::fromValue(uint(e.Lcid)));
    // Selects the entry of a language code and tells whether there was one; when there is none,
    // the selection stays as it was.
    const auto select = [this](const QString& code) {
      const int i = cbxNewSiteLocales->findData(QVariant::fromValue(uint(LCIDFromLanguageCode(code))));
      if (i >= 0) cbxNewSiteLocales->setCurrentIndex(i);
      return i >= 0;
    };
    // The codes are tried in turn, and the first one found ends the search: the user's country
    // code, then the interface language, then "en".
    if (!select(GetUserCountryCode().toLower()) && !select(GetUILangCode().toLower())) select(QStringLiteral("en"));
  } catch (...) {
    // A failure is only logged, and the command goes on with whatever entries the list has
    // received.
    LogEvent(QStringLiteral("sDVLocale.EnumSystemLocales(cbxNewSiteLocales.Items) failure! ItemIndex=") +
             QString::number(cbxNewSiteLocales->currentIndex()));
  }
}

// Shows the waiting page in the preview while the index loads hidden behind it; crmSitesTplLoadEnd
// swaps the two when the index has arrived. Each call builds a new address and drops the template
// chosen so far.
void TZvMainFrameSiteProps::LoadTemplateGallery(const QString& Category, const QString& LangCode,
                                                const QString& SortKey) {
  EnsureGalleryBrowsers();
  if (crwSitesTpl) crwSitesTpl->hide();
  if (crwTplPreview) crwTplPreview->show();
  pnlCrmResize();
  LoadPreview(TemplateWaitPageUrl(GetUILangCode()));

  TZvGalleryParams params;
  params.Category = Category;
  params.LangCode = LangCode;
  params.SortKey = SortKey;
  // The dark mode and the window colour are read at each call, so a change of style reaches the
  // gallery at its next load.
  params.DarkMode = IsDarkMode();
  params.BgColor = WindowColorHex();
  params.Dummy = RandomAlphaNum(8);
  params.Version = ExeVersionInfo().FileVersion;
  FGalleryAddress = TemplateGalleryAddress(TemplateGalleryBase(), params);
  if (crmSitesTpl) crmSitesTpl->load(QUrl(FGalleryAddress));
  ShowListState();
}

// Puts the page in the state where no template is chosen; ShowTemplateChosen is its counterpart.
// The old descriptor stays in HelpKeyword, but Tag 1 makes dvlStartMyWebsiteClick turn the
// template start away, and the hint cards that link to the demonstration are off.
void TZvMainFrameSiteProps::ShowListState() {
  dvlStartMyWebSite->setEnabled(false);
  dvlStartMyWebSite->setDefault(false);
  // Takes off the border and bold text that ShowTemplateChosen gives the button.
  dvlStartMyWebSite->setStyleSheet(QString());
  dvlStartMyWebSite->setProperty("Tag", 1);
  dvlBackToSitesTplList->hide();
  dvlStartBlankTheme->show();
  sbtSortSL->show();
  // While the first default site is still to be made there is no Cancel button, and so no way back
  // to the start frame from here.
  dvlCancel->setVisible(!(FMainForm && FMainForm->FNewDefaultSite));
  // Browse follows Cancel. isHidden() tells whether the button itself was hidden, while
  // isVisible() would also be false whenever the page around it is not on screen.
  btnBrowseSiteFolder->setEnabled(!dvlCancel->isHidden());
  lblStartWebsiteTitle->setText(ZvTr("Choose a template to start your website"));
  CardPanelHint->setCurrentWidget(cpnlTplIntro);
  pnlViewport->hide();
}

// Puts the page in the state where a template is chosen. Both browsers lead here, the index
// through WMCrmJsDialog and the preview directly, and both check the template's name first.
void TZvMainFrameSiteProps::ShowTemplateChosen(const QString& descriptor) {
  // The descriptor is kept on the button itself: sbVideoH5BrowseClick takes the demonstration's
  // address from it, and btnCreateNewSiteClick the template's name.
  dvlStartMyWebSite->setProperty("HelpKeyword", descriptor);
  dvlStartMyWebSite->setEnabled(true);
  dvlStartMyWebSite->setProperty("Tag", 0);
  lblStartWebsiteTitle->setText(
      QString(ZvTr("Preview of the %s template")).replace(QLatin1String("%s"), TemplateNameOf(descriptor).toUpper()));
  pnlViewport->show();
  dvlBackToSitesTplList->show();
  dvlStartBlankTheme->hide();
  sbtSortSL->hide();
  // The choice shows: the start button is marked as the next step and takes the focus (Enter
  // starts the site).
  dvlStartMyWebSite->setDefault(true);
  dvlStartMyWebSite->setStyleSheet(QStringLiteral("QPushButton{border:2px solid %1;border-radius:4px;padding:4px 12px;"
                                                  "font-weight:bold;}")
                                       .arg(palette().color(QPalette::Highlight).name()));
  dvlStartMyWebSite->setFocus(Qt::OtherFocusReason);
}

// ---- page, filter and sort ----

void TZvMainFrameSiteProps::FramePageControlChange() {
  // Coming to the gallery page reloads the index; a change to another page does nothing.
  if (FramePageControl->currentWidget() == tabChooseTemplate) cbxTplFilterChange();
}

void TZvMainFrameSiteProps::cbxTplFilterChange() {
  // The flag holds back the load while the page is switched by code, and the page test keeps the
  // gallery from loading while another page is shown.
  if (FUpdating || FramePageControl->currentWidget() != tabChooseTemplate) return;
  LoadTemplateGallery(QString(), GetUILangCode(), sbtSortSL->property("HelpKeyword").toString());
}

// Moves on to the key that follows the current one and reloads the index with it, since the
// sorting is asked for in the gallery's address.
void TZvMainFrameSiteProps::sbtSortSLClick() {
  sbtSortSL->setProperty("HelpKeyword", NextSortKey(sbtSortSL->property("HelpKeyword").toString()));
  cbxTplFilterChange();
}

// ---- device views ----

void TZvMainFrameSiteProps::sbtSmartphoneViewClick(QObject* Sender) {
  // A null sender, a missing Tag and a Tag outside 0 to 3 all end as view 0.
  int index = Sender ? Sender->property("Tag").toInt() : 0;
  if (index < 0 || index > 3) index = 0;
  if (!crwTplPreview) return;
  const int width = DeviceWidth(index);
  // A device is simulated only where it is narrower than the panel. With a panel of 1000 pixels, a
  // device of 400 and a scroll bar of 17, the container becomes 417 wide, so the page keeps its
  // full 400 beside the bar. With a panel of 380 the preview fills the panel instead.
  if (width > 0 && width < pnlCrm->width()) {
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    crwTplPreview->setProperty("Tag", index);
    // The width must be set before pnlCrmResize runs, because that method reads it back from the
    // container to centre it.
    crwTplPreview->resize(width + scrollBar, pnlCrm->height());
  } else {
    crwTplPreview->setProperty("Tag", -1);
  }
  pnlCrmResize();
}

// Places both containers. The index takes the whole panel; the preview does too when its Tag is
// negative, and otherwise keeps its width and is centred at full height. A preview of 417 in a
// panel of 1000 starts at (1000 - 417) / 2 = 291.
void TZvMainFrameSiteProps::pnlCrmResize() {
  if (crwSitesTpl) crwSitesTpl->setGeometry(pnlCrm->rect());
  if (!crwTplPreview) return;
  if (crwTplPreview->property("Tag").toInt() < 0) {
    crwTplPreview->setGeometry(pnlCrm->rect());
    return;
  }
  crwTplPreview->setGeometry((pnlCrm->width() - crwTplPreview->width()) / 2, 0, crwTplPreview->width(),
                             pnlCrm->height());
}

// ---- back, cancel, full preview, mouse buttons ----

void TZvMainFrameSiteProps::backToSitesTplList() {
  if (crwTplPreview) crwTplPreview->hide();
  // The waiting page takes the place of the demonstration, which would otherwise stay loaded
  // behind the index.
  LoadPreview(TemplateWaitPageUrl(GetUILangCode()));
  if (crwSitesTpl) {
    // The index is shown again without a reload, so it is still where the user left it.
    crwSitesTpl->show();
    crwSitesTpl->setFocus();
  }
  edtNewSiteDirname->clear();
  // Clearing a field that is already empty sends no textChanged, so the path is refreshed by a
  // direct call as well.
  edtNewSiteDirnameChange();
  ShowListState();
}

void TZvMainFrameSiteProps::dvlCancelClick() {
  if (tabWebsiteSummary->pos().x() == 0) ShowSidePanel(true);
  if (FMainForm) FMainForm->GotoFrame(zfStart, 0);
}

// Opens the chosen template's full demonstration outside the program, for the links of both hint
// cards. Nothing happens without FShellOpen or when the descriptor yields no address.
void TZvMainFrameSiteProps::sbVideoH5BrowseClick() {
  const QString address = TemplateDemoAddress(dvlStartMyWebSite->property("HelpKeyword").toString());
  if (FShellOpen && !address.isEmpty()) FShellOpen(address);
}

// Moves through the preview's history, command 1 going back and 2 forward. Both are ignored while
// the preview is hidden.
void TZvMainFrameSiteProps::WMAppCommand(int command) {
  if (!crwTplPreview || crwTplPreview->isHidden()) return;
  if (command == 1) {
    // The browser is asked first, because the user may have followed links since LoadPreview noted
    // its address.
    const QString shown = crmTplPreview ? crmTplPreview->url().toString() : FPreviewAddress;
    // On a page with "/index-" in its address, going back means the list of templates. The
    // browser's own history could lead to the waiting page that was loaded before it.
    if (shown.contains(QLatin1String("/index-"))) backToSitesTplList();
    else if (crmTplPreview) crmTplPreview->back();
  } else if (command == 2) {
    if (crmTplPreview) crmTplPreview->forward();
  }
}

// ---- browser events ----

void TZvMainFrameSiteProps::ShowGalleryRefusal() {
  // Never from inside the browser's own event.
  QMetaObject::invokeMethod(
      this, [this] { Ask(ZvTr("Action not available in theme template preview"), mtCustom, mbOK); },
      Qt::QueuedConnection);
}

// Decides each navigation of the index. The gallery's index pages load in place, a demonstration
// moves to the preview, and the rest is refused. False stops the navigation in this browser.
bool TZvMainFrameSiteProps::crmSitesTplBeforeBrowse(const QUrl& url, bool isMainFrame) {
  switch (GalleryNavigation(url, TemplateGalleryBase())) {
  case TZvGalleryNavigation::Load:
    return true;
  case TZvGalleryNavigation::OpenInPreview:
    // Only a navigation of the whole page moves to the preview; a frame inside the index with such
    // an address loads where it is.
    if (!isMainFrame) return true;
    // Must be set before false is returned. The stopped navigation ends as a failed load, and
    // without the mark crmSitesTplLoadEnd would hide the preview that is being shown here.
    if (crmSitesTpl) crmSitesTpl->setProperty("handedOver", true);
    if (crwSitesTpl) crwSitesTpl->hide();
    if (crwTplPreview) crwTplPreview->show();
    pnlCrmResize();
    LoadPreview(url);
    return false;
  case TZvGalleryNavigation::Refuse:
    break;
  }
  // A refused inner frame leaves the mark alone, or it could stay set and hide a real failure of a
  // later load.
  if (isMainFrame && crmSitesTpl) crmSitesTpl->setProperty("handedOver", true);
  // The user is told only when the whole page was to change. Inner frames load without a click, so
  // their refusals go to the log.
  if (isMainFrame) ShowGalleryRefusal();
  else LogEvent(QStringLiteral("Template gallery: frame refused: ") + url.toString());
  return false;
}

// Sorts the index's script dialogs. True means that the dialog has been dealt with here, and the
// Show case falls through to false.
bool TZvMainFrameSiteProps::crmSitesTplJsdialog(const QUrl& origin, int kind, const QString& text) {
  // Only the gallery's own pages speak the protocol.
  if (!IsGalleryOrigin(origin, TemplateGalleryBase())) return false;
  switch (CatalogueDialogOf(kind, text, SwallowNextGalleryDialog())) {
  case TZvCatalogueDialog::FullPreview: {
    const QString address = TemplateDemoAddress(text);
    if (FShellOpen && !address.isEmpty()) FShellOpen(address);
    return true;
  }
  case TZvCatalogueDialog::Swallow:
    return true;
  case TZvCatalogueDialog::Descriptor:
    // The text is only noted here and handled once the browser's event has returned. If a second
    // alert comes before that, its text replaces the first; the first queued call takes it, and
    // the second finds the string empty and leaves.
    PendingGalleryMessage() = text;
    QMetaObject::invokeMethod(this, [this] { WMCrmJsDialog(); }, Qt::QueuedConnection);
    return true;
  case TZvCatalogueDialog::Show:
    break;
  }
  return false;
}

// Second half of a choice in the index: takes the noted text, checks the template's name, then
// fills in the hint, the site name and the chosen state.
void TZvMainFrameSiteProps::WMCrmJsDialog() {
  const QString message = PendingGalleryMessage();
  PendingGalleryMessage().clear();
  if (message.isEmpty()) return;
  const QString name = TemplateNameOf(message);
  // The name will form part of the archive's address, so a text whose name fails the test changes
  // nothing on the page. The log keeps at most its first 200 characters.
  if (!IsTemplateName(name)) {
    LogEvent(QStringLiteral("Template gallery: template name refused: ") + message.left(200));
    return;
  }
  dvlStartMyWebSite->setProperty("HelpKeyword", message);
  CardPanelHint->setCurrentWidget(message.contains(QLatin1String("bkvideo(")) ? cpnlVideoTplInfo : cpnlTplInfo);
  edtNewSiteDirname->setText(name);
  // When the name is already in the field, setText sends no signal; the direct call works out the
  // path all the same.
  edtNewSiteDirnameChange();
  ShowTemplateChosen(message);
}

// Ends the wait begun by LoadTemplateGallery. It also runs after a load that truly failed, so the
// browser's own error page can be seen.
void TZvMainFrameSiteProps::crmSitesTplLoadEnd() {
  if (crwTplPreview && !crwTplPreview->isHidden()) crwTplPreview->hide();
  if (crwSitesTpl) crwSitesTpl->show();
}

// Both browsers report here under the same prefix, so the log does not tell which of them a
// message came from.
void TZvMainFrameSiteProps::crmSitesTplConsoleMessage(const QString& message) {
  LogEvent(QStringLiteral("CEF Console msg (Create Site) : ") + message);
}

// The preview follows the same rule for refusals: a message for the whole page, a log entry for an
// inner frame.
bool TZvMainFrameSiteProps::crmTplPreviewBeforeBrowse(const QUrl& url, bool isMainFrame) {
  if (PreviewNavigationAllowed(url, TemplateGalleryBase())) return true;
  if (isMainFrame) ShowGalleryRefusal();
  else LogEvent(QStringLiteral("Template preview: frame refused: ") + url.toString());
  return false;
}

// Lets a demonstration page choose a template too. Only dialogs of kind 0 that start with "tpl("
// and come from the gallery are taken. Unlike a choice in the index, this one leaves the site name
// and the hint card as they are.
bool TZvMainFrameSiteProps::crmTplPreviewJsdialog(const QUrl& origin, int kind, const QString& text) {
  if (kind != 0 || !text.startsWith(QLatin1String("tpl("))) return false;
  if (!IsGalleryOrigin(origin, TemplateGalleryBase())) return false;
  // True without a choice: the dialog is dropped, and the template chosen before stays.
  if (!IsTemplateName(TemplateNameOf(text))) return true;
  ShowTemplateChosen(text);
  return true;
}

void TZvMainFrameSiteProps::crmTplPreviewBeforePopup(const QUrl& target) {
  // This one target opens the online help outside the program; any other window a page asks for
  // ends in the refusal message.
  if (target.toString() == QLatin1String("about:help")) {
    if (FShellOpen) FShellOpen(GetOnlineURL(23));
    return;
  }
  ShowGalleryRefusal();
}
