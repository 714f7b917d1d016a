/*
 * Runs the modal chooser in which a user picks a theme or asks for a blank one. One browser holds
 * the catalogue, the other shows first a wait page and then the theme being looked at; both lie
 * over each other in pnlCrm and are switched by hiding and showing. LoadCatalogue starts a round,
 * and the end of the load brings the list forward. A click there can come back as a navigation,
 * which is moved to the preview browser, and as a script alert, whose text becomes the descriptor
 * kept in a property of btnOK. RegisterThemeChooser reads that property once the dialog is
 * accepted.
 */
#include "fzvDialogChangeTheme.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "fzvDialogSME.h"
#include "fzvThemeExpertPage.h"
#include "sDVLabel.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVLocale.h"
#include "sDVNames.h"
#include "uzvAppServices.h"
#include "uzvEventLog.h"
#include "uzvGalleryBrowsers.h"
#include "uzvTemplateGallery.h"

namespace {

// A list file of the catalogue ("db_langs.txt", "db_cats.txt"): one entry per line; a
// failed request gives no entry.
QStringList ReadCatalogueList(const QString& address) {
  const QUrl url(address);
  QString text;
  if (url.isLocalFile()) {
    // A local file above 1 MiB is skipped whole, not cut; a file that can't be opened leaves the
    // text empty and so gives an empty list.
    QFile f(url.toLocalFile());
    if (f.size() <= 1024 * 1024 && f.open(QIODevice::ReadOnly)) text = QString::fromUtf8(f.readAll());
  } else {
    text = HttpGetText(address, 15000, QString(), true, false, QString(), 1024 * 1024);
  }
  QStringList lines;
  for (const QString& line : text.split(u'\n')) {
    // Trimming also takes off the carriage return of a Windows line end: "en\r\n\r\nfr\n" gives
    // "en" and "fr". Order and duplicates stay as they are in the file.
    const QString entry = line.trimmed();
    if (!entry.isEmpty()) lines << entry;
  }
  return lines;
}

// The line starts hidden and stands in no layout; pnlCrmResize gives it its place and decides when
// it shows.
QFrame* FrameLine(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::VLine);
  line->setFixedWidth(1);
  line->hide();
  return line;
}

} // namespace

// The static is shared by the whole process, not held per dialog, and callers write through the
// reference. WMCrmJsDialog empties it as it reads, so that a text is handled once.
QString& TZvDialogChangeTheme::PendingThemeMessage() {
  static QString message;
  return message;
}

bool& TZvDialogChangeTheme::SwallowNextThemeDialog() {
  static bool swallow = false;
  return swallow;
}

// Builds the widgets first, then the browsers, whose handlers use those widgets. The catalogue
// load is posted at the end and not run here.
TZvDialogChangeTheme::TZvDialogChangeTheme(QWidget* AOwner, bool AChoiceRequired)
    : TZvCustomForm(AOwner), FChoiceRequired(AChoiceRequired) {
  setObjectName(QStringLiteral("TZvDialogChangeTheme"));
  setWindowTitle(ZvTrNoop("Change Theme"));
  // Only the maximise icon: no system menu, no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
  resize(1100, 720);
  auto* root = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  lblStartWebsiteTitle = new QLabel(this);
  lblStartWebsiteTitle->setObjectName(QStringLiteral("lblStartWebsiteTitle"));
  QFont big = lblStartWebsiteTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  lblStartWebsiteTitle->setFont(big);
  top->addWidget(lblStartWebsiteTitle, 1);
  cbxTplCat = new QComboBox(this);
  cbxTplCat->setObjectName(QStringLiteral("cbxTplCat"));
  cbxTplCat->hide();
  cbxTplLang = new QComboBox(this);
  cbxTplLang->setObjectName(QStringLiteral("cbxTplLang"));
  // These entries last until BrowserCreatedMsg clears the box; the codes read from the catalogue's
  // list then take their place.
  for (const char* code : {"en", "fr", "es"}) cbxTplLang->addItem(QString::fromLatin1(code), QString::fromLatin1(code));
  cbxTplLang->hide();
  chkSeeAllThemes = new QCheckBox(ZvTrNoop("See all templates"), this);
  chkSeeAllThemes->setObjectName(QStringLiteral("chkSeeAllThemes"));
  chkSeeAllThemes->hide();
  // The casts give the braced list one common element type; three different pointer types would
  // not compile in this loop.
  for (QWidget* w : {static_cast<QWidget*>(cbxTplCat), static_cast<QWidget*>(cbxTplLang),
                     static_cast<QWidget*>(chkSeeAllThemes)})
    top->addWidget(w);
  sbtSortSL = new QToolButton(this);
  sbtSortSL->setObjectName(QStringLiteral("sbtSortSL"));
  sbtSortSL->setText(QStringLiteral("\u21C5"));
  // The property is the store of the current sort key: sbtSortSLClick steps it on and
  // LoadCatalogue reads it.
  sbtSortSL->setProperty("HelpKeyword", QStringLiteral("-date"));
  top->addWidget(sbtSortSL);
  pnlViewport = new QWidget(this);
  pnlViewport->setObjectName(QStringLiteral("pnlViewport"));
  auto* devices = new QHBoxLayout(pnlViewport);
  devices->setContentsMargins(0, 0, 0, 0);
  sbtSmartphoneView = GalleryDeviceButton(pnlViewport, "sbtSmartphoneView", ZvTrNoop("SmartPhone View"), 1, "\u25AF");
  sbtiPadView = GalleryDeviceButton(pnlViewport, "sbtiPadView", ZvTrNoop("Tablet View"), 2, "\u25AD");
  sbtComputerView = GalleryDeviceButton(pnlViewport, "sbtComputerView", ZvTrNoop("Computer Window View"), 0, "\u25A1");
  for (QToolButton* b : {sbtSmartphoneView, sbtiPadView, sbtComputerView}) {
    devices->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, b] { sbtComputerViewClick(b); });
  }
  sbtExternalPreview = new QPushButton(ZvTrNoop("Click here for a full preview of this template"), pnlViewport);
  sbtExternalPreview->setObjectName(QStringLiteral("sbtExternalPreview"));
  sbtExternalPreview->setFlat(true);
  devices->addWidget(sbtExternalPreview);
  pnlViewport->hide();
  top->addWidget(pnlViewport);
  root->addLayout(top);

  pnlCrm = new QWidget(this);
  pnlCrm->setObjectName(QStringLiteral("pnlCrm"));
  pnlCrm->setMinimumHeight(200);
  root->addWidget(pnlCrm, 1);
  imgProgress = new QLabel(QStringLiteral("\u2026"), pnlCrm);
  imgProgress->setObjectName(QStringLiteral("imgProgress"));
  imgProgress->setAlignment(Qt::AlignCenter);
  crwTplPreview = new QWidget(pnlCrm);
  crwTplPreview->setObjectName(QStringLiteral("crwTplPreview"));
  // Tag holds the view: below zero the preview fills the panel, from zero up it keeps its own
  // width and is centred by pnlCrmResize.
  crwTplPreview->setProperty("Tag", -1);
  shpLeft = FrameLine(pnlCrm, "shpLeft");
  shpRight = FrameLine(pnlCrm, "shpRight");
  crwSitesTpl = new QWidget(pnlCrm);
  crwSitesTpl->setObjectName(QStringLiteral("crwSitesTpl"));
  // The browsers are added further down through layout(), so both holders need their layout by
  // then.
  for (QWidget* w : {crwSitesTpl, crwTplPreview}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
  }
  crwTplPreview->hide();
  // The panel's children are placed by hand and not by a layout, so its resize events have to
  // reach pnlCrmResize through the event filter.
  pnlCrm->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  btnBack = new QPushButton(ZvTrNoop("< Back to the list"), this);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBack->hide();
  buttons->addWidget(btnBack);
  buttons->addStretch(1);
  btnUseBlankTheme = new QPushButton(ZvTrNoop("Use a blank theme"), this);
  btnUseBlankTheme->setObjectName(QStringLiteral("btnUseBlankTheme"));
  btnOK = new QPushButton(ZvTrNoop("Use this theme"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnOK->setEnabled(false);
  // Holds the full descriptor of the picked theme, empty until WMCrmJsDialog accepts one. The
  // caller's result is taken from here.
  btnOK->setProperty("HelpKeyword", QString());
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {btnUseBlankTheme, btnOK, btnCancel}) buttons->addWidget(b);
  root->addLayout(buttons);

  if (AChoiceRequired) {
    setWindowTitle(ZvTrNoop("New theme"));
    btnCancel->hide();
  }

  connect(sbtSortSL, &QToolButton::clicked, this, [this] { sbtSortSLClick(); });
  // activated comes from the user's choice and not from filling the box in code; toggled, used for
  // the check box, would also fire on a change made in code.
  connect(cbxTplCat, &QComboBox::activated, this, [this] { LoadCatalogue(); });
  connect(cbxTplLang, &QComboBox::activated, this, [this] { LoadCatalogue(); });
  connect(chkSeeAllThemes, &QCheckBox::toggled, this, [this] { LoadCatalogue(); });
  connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
  connect(sbtExternalPreview, &QPushButton::clicked, this, [this] { sbtExternalPreviewClick(FCurrentTemplate); });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    FUseBlankTheme = false;
    accept();
  });
  connect(btnUseBlankTheme, &QPushButton::clicked, this, [this] {
    FUseBlankTheme = true;
    accept();
  });
  // Calls the base class directly, past the override that ignores a reject when a choice is
  // required. In that case this button is hidden.
  connect(btnCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });

  FShellOpen = [](const QString& address) { return ShellOpenWebAddress(address); };
  FShowMessage = [](const QString& text) { zvMessageDlg(text, mtWarning, mbOK); };

  // The two browsers.
  crmSitesTpl = new TZvGalleryView(crwSitesTpl);
  crmSitesTpl->setObjectName(QStringLiteral("crmSitesTpl"));
  crwSitesTpl->layout()->addWidget(crmSitesTpl);
  TZvGalleryPage* p = crmSitesTpl->Page();
  p->OnBeforeBrowse = [this](const QUrl& url, bool main) { return crmSitesTplBeforeBrowse(url, main); };
  p->OnJsDialog = [this](const QUrl& origin, TZvGalleryPage::TDialogKind kind, const QString& text) {
    return crmSitesTplJsdialog(origin, int(kind), text);
  };
  p->OnBeforePopup = [this](const QUrl&) { ShowRefusal(); };
  p->OnConsoleMessage = [](const QString& m) { LogEvent(QStringLiteral("CEF Console msg (Change Theme) : ") + m); };
  connect(crmSitesTpl, &QWebEngineView::loadFinished, this, [this](bool ok) {
    // A navigation stopped in crmSitesTplBeforeBrowse can also end as a failed load. The flag
    // tells it from a real failure: with ok false and the flag set, the views stay as they are;
    // with ok false and no flag, crmSitesTplLoadEnd still runs, so that the user isn't left on the
    // wait page. The flag is reset each time and counts for one load end.
    const bool handedOver = crmSitesTpl->property("handedOver").toBool();
    crmSitesTpl->setProperty("handedOver", false);
    if (ok || !handedOver) crmSitesTplLoadEnd();
  });
  crmTplPreview = new TZvGalleryView(crwTplPreview);
  crmTplPreview->setObjectName(QStringLiteral("crmTplPreview"));
  crwTplPreview->layout()->addWidget(crmTplPreview);
  TZvGalleryPage* q = crmTplPreview->Page();
  q->setUrlRequestInterceptor(new TZvWebFontInterceptor(q));
  q->OnBeforeBrowse = [this](const QUrl& url, bool main) { return crmTplPreviewBeforeBrowse(url, main); };
  // Dialogs of a previewed page are not looked at here, so an alert from a theme's own page can't
  // pick a theme.
  q->OnJsDialog = [](const QUrl&, TZvGalleryPage::TDialogKind, const QString&) { return false; };
  q->OnBeforePopup = [this](const QUrl& target) { crmTplPreviewBeforePopup(target); };
  crmTplPreview->OnAppCommand = [this](int command) { WMAppCommand(command); };
  crmSitesTpl->OnAppCommand = [this](int command) { WMAppCommand(command); };

  FormCreated();
  ShowListMode();
  // Once the browsers exist: the lists, then the catalogue.
  QMetaObject::invokeMethod(this, [this] { BrowserCreatedMsg(); }, Qt::QueuedConnection);
}

TZvDialogChangeTheme::~TZvDialogChangeTheme() = default;

QString TZvDialogChangeTheme::CatalogueBase() const { return TemplateGalleryBase(); }

void TZvDialogChangeTheme::reject() {
  // Escape: only where Cancel is offered.
  if (!FChoiceRequired) QDialog::reject();
}

void TZvDialogChangeTheme::BrowserCreatedMsg() {
  {
    // While this is set, LoadCatalogue returns at once, so changes to the boxes can't start a
    // load.
    FUpdating = true;
    cbxTplLang->clear();
    cbxTplCat->clear();
    cbxTplCat->addItem(ZvTr("All"), QString());
    cbxTplCat->setCurrentIndex(0);
    FUpdating = false;
  }
  // The catalogue at once; its filter lists are read on a thread of its own (the maker's
  // server may be slow to answer) and fill the lists when they come.
  LoadCatalogue();
  struct TLists {
    QStringList Langs, Cats;
  };
  // The worker thread writes the lists and the dialog reads them after finished, so no lock is
  // needed. Shared ownership keeps them alive for whichever side ends last.
  auto lists = std::make_shared<TLists>();
  // Fetched before the thread starts, so that the worker doesn't touch the dialog. The file names
  // are appended directly, so the base has to end with its separator.
  const QString base = CatalogueBase();
  QThread* thread = QThread::create([lists, base] {
    lists->Langs = ReadCatalogueList(base + QStringLiteral("db_langs.txt"));
    lists->Cats = ReadCatalogueList(base + QStringLiteral("db_cats.txt"));
  });
  FListsThread = thread;
  // The dialog is the context object: the lists are filled on its own thread, and if it is
  // destroyed before the worker ends, the call is dropped. The thread has no parent, so it
  // outlives the dialog and deletes itself through the next connection.
  connect(thread, &QThread::finished, this, [this, lists] { FillCatalogueLists(lists->Langs, lists->Cats); });
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

void TZvDialogChangeTheme::FillCatalogueLists(const QStringList& langs, const QStringList& cats) {
  FUpdating = true;
  for (const QString& code : langs) {
    const QString name = LanguageNameFromCode(code);
    // A code without a known name is shown as it is. The data is the code in both cases, since
    // findData below searches for it.
    cbxTplLang->addItem(name.isEmpty() ? code : name, code);
  }
  // The search is exact and uses lower case, so "FR" finds an entry "fr" but not one written "FR".
  // Without a match findData gives -1 and the box shows no selection.
  cbxTplLang->setCurrentIndex(cbxTplLang->findData(GetUILangCode().toLower()));
  for (const QString& cat : cats) cbxTplCat->addItem(cat, cat);
  FUpdating = false;
}

// Puts the wait page in front while the catalogue loads in the hidden browser; crmSitesTplLoadEnd
// swaps them back. Each call builds the address afresh from the current category and sort key.
void TZvDialogChangeTheme::LoadCatalogue() {
  if (FUpdating) return;
  crwSitesTpl->hide();
  crwTplPreview->show();
  pnlCrmResize();
  LoadPreview(TemplateWaitPageUrl(GetUILangCode()));
  TZvGalleryParams params;
  // "All" (the first item) stands for every category.
  params.Category = cbxTplCat->currentIndex() > 0 ? cbxTplCat->currentData().toString() : QStringLiteral("All");
  params.LangCode = GetUILangCode();
  params.SortKey = sbtSortSL->property("HelpKeyword").toString();
  params.Dummy = RandomAlphaNum(8);
  params.Version = ZvVersionString();
  // btnBackClick leaves FCurrentTemplate set, so sorting after a return from a preview sends that
  // theme's name along. crmSitesTplLoadEnd then clears it.
  const QString name = FCurrentTemplate.isEmpty() ? QString() : TemplateNameOf(FCurrentTemplate);
  FCatalogueAddress = ThemeCatalogueAddress(CatalogueBase(), name, params);
  crmSitesTpl->load(QUrl(FCatalogueAddress));
  ShowListMode();
}

// The counterpart of the switch in WMCrmJsDialog: a widget changed in one has to be considered in
// the other. The hidden state of btnBack also serves as the mode flag that WMAppCommand tests.
void TZvDialogChangeTheme::ShowListMode() {
  btnBack->hide();
  btnUseBlankTheme->show();
  sbtSortSL->show();
  pnlViewport->hide();
  btnOK->setEnabled(false);
  lblStartWebsiteTitle->setText(ZvTr("Browse themes"));
}

void TZvDialogChangeTheme::sbtSortSLClick() {
  sbtSortSL->setProperty("HelpKeyword", NextSortKey(sbtSortSL->property("HelpKeyword").toString()));
  LoadCatalogue();
}

void TZvDialogChangeTheme::LoadPreview(const QUrl& url) {
  if (crmTplPreview) crmTplPreview->load(url);
}

void TZvDialogChangeTheme::ShowRefusal() {
  // Never from inside the browser's own event.
  QMetaObject::invokeMethod(
      this, [this] { FShowMessage(ZvTr("Action not available in theme template preview")); }, Qt::QueuedConnection);
}

// Returns true to let the catalogue browser go on. For a main-frame address meant for the preview
// it returns false and loads the address in the other browser, so the list page stays loaded for
// the way back.
bool TZvDialogChangeTheme::crmSitesTplBeforeBrowse(const QUrl& url, bool isMainFrame) {
  switch (GalleryNavigation(url, CatalogueBase())) {
  case TZvGalleryNavigation::Load:
    return true;
  case TZvGalleryNavigation::OpenInPreview:
    if (!isMainFrame) return true;
    // Has to be set before returning false, since the load end that follows reads it; without it
    // the list would be brought back over the preview.
    crmSitesTpl->setProperty("handedOver", true);
    crwSitesTpl->hide();
    crwTplPreview->show();
    pnlCrmResize();
    LoadPreview(url);
    return false;
  case TZvGalleryNavigation::Refuse:
    break;
  }
  // A refused main-frame navigation is answered with a message; a refused embedded frame goes to
  // the log alone, so the page around it stays usable without a dialog.
  if (isMainFrame) {
    crmSitesTpl->setProperty("handedOver", true);
    ShowRefusal();
  } else {
    LogEvent(QStringLiteral("Change Theme: frame refused: ") + url.toString());
  }
  return false;
}

bool TZvDialogChangeTheme::crmSitesTplJsdialog(const QUrl& origin, int kind, const QString& text) {
  // Only the catalogue's own pages speak the protocol.
  if (!IsGalleryOrigin(origin, CatalogueBase())) return false;
  switch (CatalogueDialogOf(kind, text, SwallowNextThemeDialog())) {
  case TZvCatalogueDialog::FullPreview:
    sbtExternalPreviewClick(text);
    return true;
  case TZvCatalogueDialog::Swallow:
    return true;
  case TZvCatalogueDialog::Descriptor:
    // Handled later, outside the browser's event. If two alerts arrive before the queue runs, the
    // second text replaces the first: the first queued call takes it, the second finds an empty
    // string and returns.
    PendingThemeMessage() = text;
    QMetaObject::invokeMethod(this, [this] { WMCrmJsDialog(); }, Qt::QueuedConnection);
    return true;
  case TZvCatalogueDialog::Show:
    break;
  }
  return false;
}

void TZvDialogChangeTheme::WMCrmJsDialog() {
  const QString message = PendingThemeMessage();
  PendingThemeMessage().clear();
  if (message.isEmpty()) return;
  const QString name = TemplateNameOf(message);
  // Checked before anything is changed, so a refused name leaves the list mode and btnOK as they
  // were.
  if (!IsTemplateName(name)) {
    LogEvent(QStringLiteral("Change Theme: theme name refused: ") + message.left(200));
    return;
  }
  // The whole alert text is kept, not just the name, because the caller gets it as the descriptor.
  btnOK->setProperty("HelpKeyword", message);
  btnOK->setEnabled(true);
  cbxTplLang->hide();
  cbxTplCat->hide();
  FCurrentTemplate = message;
  // The placeholder is replaced as plain text, after translation: "blue" gives "Preview of the
  // BLUE theme" in English.
  lblStartWebsiteTitle->setText(QString(ZvTr("Preview of the %s theme")).replace(QLatin1String("%s"), name.toUpper()));
  btnBack->show();
  btnUseBlankTheme->hide();
  sbtSortSL->hide();
  pnlViewport->show();
  // No sender means index 0, so a new preview doesn't keep the device width chosen for the last
  // one.
  sbtComputerViewClick(nullptr);
}

void TZvDialogChangeTheme::crmSitesTplLoadEnd() {
  FCurrentTemplate.clear();
  if (!crwTplPreview->isHidden()) crwTplPreview->hide();
  shpLeft->hide();
  shpRight->hide();
  crwSitesTpl->show();
  crwSitesTpl->setFocus();
}

bool TZvDialogChangeTheme::crmTplPreviewBeforeBrowse(const QUrl& url, bool isMainFrame) {
  if (PreviewNavigationAllowed(url, CatalogueBase())) return true;
  if (isMainFrame) ShowRefusal();
  else LogEvent(QStringLiteral("Change Theme preview: frame refused: ") + url.toString());
  return false;
}

void TZvDialogChangeTheme::crmTplPreviewBeforePopup(const QUrl& target) {
  (void)target;
  ShowRefusal();
}

void TZvDialogChangeTheme::btnBackClick() {
  crwTplPreview->hide();
  shpLeft->hide();
  shpRight->hide();
  // The wait page replaces the theme's page in the hidden browser. The catalogue was just hidden,
  // so it is shown again without a reload.
  LoadPreview(TemplateWaitPageUrl(GetUILangCode()));
  crwSitesTpl->show();
  crwSitesTpl->setFocus();
  ShowListMode();
}

// Called by the button with the current descriptor and by a catalogue alert with its own text. An
// empty demo address opens nothing.
void TZvDialogChangeTheme::sbtExternalPreviewClick(const QString& descriptor) {
  const QString address = TemplateDemoAddress(descriptor);
  if (FShellOpen && !address.isEmpty()) FShellOpen(address);
}

void TZvDialogChangeTheme::WMAppCommand(int command) {
  // Preview mode only.
  if (btnBack->isHidden()) return;
  if (command == 1) {
    // On a page whose address contains "/index-" back returns to the list; elsewhere it goes one
    // step back in the browser's history. The wait page was loaded in this same browser, so
    // stepping back from a theme's first page could lead to it.
    if (crmTplPreview && crmTplPreview->url().toString().contains(QLatin1String("/index-"))) btnBackClick();
    else if (crmTplPreview) crmTplPreview->back();
  } else if (command == 2 && crmTplPreview) {
    crmTplPreview->forward();
  }
}

void TZvDialogChangeTheme::sbtComputerViewClick(QObject* sender) {
  int index = sender ? sender->property("Tag").toInt() : 0;
  // A Tag outside 0 to 3 is treated as 0; a sender without the property gives 0 as well.
  if (index < 0 || index > 3) index = 0;
  shpLeft->hide();
  shpRight->hide();
  const int width = DeviceWidth(index);
  // A device view needs a panel wider than the device: a width of 800 in a panel of 700 falls back
  // to the full panel.
  if (width > 0 && width < pnlCrm->width()) {
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    crwTplPreview->setProperty("Tag", index);
    // The scroll bar's width is added so that it doesn't take room from the page: a device width
    // of 320 with a 17 pixel bar gives 337. pnlCrmResize, called below, reads this width back from
    // the widget, so the resize must come first.
    crwTplPreview->resize(width + scrollBar, pnlCrm->height());
  } else {
    crwTplPreview->setProperty("Tag", -1);
  }
  pnlCrmResize();
}

void TZvDialogChangeTheme::pnlCrmResize() {
  const QRect all = pnlCrm->rect();
  crwSitesTpl->setGeometry(all);
  imgProgress->setGeometry(all);
  if (crwTplPreview->property("Tag").toInt() < 0) {
    crwTplPreview->setGeometry(all);
    shpLeft->hide();
    shpRight->hide();
    return;
  }
  const int w = crwTplPreview->width();
  // With a panel 1000 wide and a preview of 337, left is 331 (the half pixel is dropped), the left
  // line stands at 330 and the right one at 668, both just outside the preview.
  const int left = (all.width() - w) / 2;
  crwTplPreview->setGeometry(left, 0, w, all.height());
  shpLeft->setGeometry(left - 1, 0, 1, all.height());
  shpRight->setGeometry(left + w, 0, 1, all.height());
  // The lines follow the preview's visibility, so a resize in list mode doesn't draw them over the
  // catalogue.
  shpLeft->setVisible(crwTplPreview->isVisible());
  shpRight->setVisible(crwTplPreview->isVisible());
  // crwSitesTpl was created after the lines and spans the panel, so it would lie above them in the
  // stacking order.
  shpLeft->raise();
  shpRight->raise();
}

bool TZvDialogChangeTheme::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlCrm && event->type() == QEvent::Resize) pnlCrmResize();
  // The event is passed on and not consumed, so the panel still handles its own resize.
  return TZvCustomForm::eventFilter(watched, event);
}

void RegisterThemeChooser() {
  SetThemeChooser([](QWidget* owner, bool choiceRequired) {
    TZvDialogChangeTheme dialog(owner, choiceRequired);
    TZvThemeChoice choice;
    // After a cancel the choice is returned as it was default-built. The properties are read here
    // because the dialog is destroyed when the function returns.
    if (dialog.exec() == QDialog::Accepted) {
      choice.Accepted = true;
      choice.UseBlankTheme = dialog.FUseBlankTheme;
      choice.Descriptor = dialog.btnOK->property("HelpKeyword").toString();
    }
    return choice;
  });
}
