/*
 * Runs the start page, where a site is chosen from a list of recent sites or a list of former
 * sites to import, then previewed, opened, copied into a new window or deleted. Each list widget
 * is paired with a vector of site metadata, and each item stores its index into that vector, so
 * drawing and actions find their data whatever order the items are in. OnActivate and
 * RefreshSiteList re-read the main form's lists and refill both widgets through FillList, which
 * makes earlier metadata pointers invalid. The two radio buttons pick the visible list, and
 * lbxSiteListClick then brings the preview and the buttons in line with its selection. The
 * delegate draws each row from the same metadata and asks the frame how the site's state should
 * look.
 */
#include "fzvMainFrameStart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvWorkFrameViews.h"
#include "uzvWorkFrames.h"
#include "uzvFrameIds.h"

namespace {

// Item data role holding the index into FMRUMeta or FSiteListMeta. A sorted list moves its items
// but not the vector, so a row number must never be used as that index directly.
const int kRowRole = Qt::UserRole + 1;

// Compares the strings without regard to case and nothing more: two spellings of one path, for
// instance with different separators, count as different files.
bool SameFile(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Gives an empty string when no site is open, so callers can compare the result without testing
// for a site first.
QString OpenSiteFile() {
  const TZvSite* site = AppServices().CurrentSite();
  return site ? site->SiteFileName() : QString();
}

// Falls back to an empty icon while there is no data module, which lets the widgets be built
// without one.
QIcon StartIcon(const QString& name, int size) { return DataModule1 ? DataModule1->Icon(name, size) : QIcon(); }

// A null hint leaves the tooltip unset; sbtSiteOpen is made that way because ChangeSiteList gives
// it a text that depends on the mode.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* hint, const QString& icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setIcon(StartIcon(icon, 28));
  b->setIconSize(QSize(28, 28));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

// ---- item drawing ----

TZvSiteItemDelegate::TZvSiteItemDelegate(TZvMainFrameStart* frame, QObject* parent)
    : QStyledItemDelegate(parent), FFrame(frame) {}

QSize TZvSiteItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  (void)index;
  // 160 pixels at 144 pixels per inch.
  const int dpi = option.widget ? option.widget->logicalDpiY() : 96;
  // Integer division rounds down: at 96 dpi a row is 160 * 96 / 144 = 106 pixels high, at 144 dpi
  // it is 160.
  return QSize(option.rect.width(), 160 * dpi / 144);
}

// Returns the preview picture shrunk for one row, from the cache when it can. File time, box size
// and background colour are all part of the key, so a regenerated picture, a resized row or a
// changed selection colour each lead to a fresh thumbnail.
QPixmap TZvSiteItemDelegate::Thumbnail(const QString& fileName, const QSize& box, const QColor& background) const {
  const QFileInfo info(fileName);
  const QString key = fileName + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' +
                      QString::number(box.width()) + u'x' + QString::number(box.height()) + u'|' + background.name();
  const auto it = FCache.constFind(key);
  if (it != FCache.constEnd()) return *it;
  QImage picture(fileName);
  QPixmap result;
  if (!picture.isNull() && box.width() > 0 && box.height() > 0) {
    // RGB32 has no transparency, so the picture is painted over the row colour first. That is why
    // the background has to be in the key.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(background);
    {
      QPainter p(&flat);
      p.drawImage(0, 0, picture);
    }
    // Shrunk to fit the box, never enlarged.
    if (flat.width() > box.width() || flat.height() > box.height())
      flat = flat.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result = QPixmap::fromImage(flat);
  }
  // A picture that can't be read is stored as a null pixmap too, so repaints don't try to load it
  // again until the key changes.
  FCache.insert(key, result);
  return result;
}

// Draws the whole row itself, from the metadata rather than from the item's text. The list comes
// from option.widget, which lets one delegate serve both lists; a row without metadata is left
// unpainted.
void TZvSiteItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* list = qobject_cast<const QListWidget*>(option.widget);
  const TZvSiteMeta* meta = list ? FFrame->MetaOf(list, index.row()) : nullptr;
  if (!meta || index.row() < 0) return;
  const QRect r = option.rect;
  const int h = r.height();
  const bool selected = option.state & QStyle::State_Selected;
  const TZvMainFrameStart::TItemLook look = FFrame->ItemLook(*meta);
  QColor brush = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
  QColor pen = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // The later test wins: a locked site gets red text, but an empty one that is selected turns into
  // white text on red, whatever the lock says.
  if (look.locked) pen = Qt::red;
  if (look.empty) {
    if (selected) {
      brush = Qt::red;
      pen = Qt::white;
    } else {
      pen = Qt::red;
    }
  }
  painter->save();
  painter->fillRect(r, brush);
  // A QRect made from two points includes both corners. With h = 106 the box runs from left + 8 to
  // left + 106, 99 pixels wide, and is 98 high because r.bottom() is top + 105. Adding QSize(1, 1)
  // below asks for a thumbnail of at most 100 by 99.
  const QRect box(QPoint(r.left() + 8, r.top()), QPoint(r.left() + h, r.bottom() - 8));
  if (!meta->previewFilename.isEmpty() && QFileInfo(meta->previewFilename).isFile()) {
    const QPixmap thumb = Thumbnail(meta->previewFilename, box.size() + QSize(1, 1), brush);
    if (!thumb.isNull())
      painter->drawPixmap(box.left() + (box.width() - thumb.width()) / 2, box.top() + (box.height() - thumb.height()) / 2,
                          thumb);
  }
  // Text starts at left + h + 16, which is 16 pixels to the right of the picture box; for h = 106
  // that is left + 122. It doesn't depend on the thumbnail, so titles line up even when there is
  // none.
  int x = r.left() + (h - 8) + 24;
  int y = r.top();
  QFont font = option.font;
  font.setPointSize(11);
  font.setBold(look.bold);
  painter->setFont(font);
  painter->setPen(pen);
  QFontMetrics fm(font);
  painter->drawText(QRect(x, y, r.right() - x, fm.height()), Qt::AlignLeft | Qt::AlignTop, look.text);
  y += fm.height() + 8;
  font.setPointSize(8);
  font.setBold(false);
  painter->setFont(font);
  fm = QFontMetrics(font);
  // Height of one detail line and also the side of the square reserved for its icon.
  const int l = fm.height() + 4;
  x += 8;
  // Draws one icon and text pair at the current y; the caller moves y on. The text offset is
  // fixed, so a missing icon leaves a gap instead of shifting the text.
  const auto line = [&](const char* icon, const QString& text) {
    const QIcon i = StartIcon(QString::fromLatin1(icon), l);
    if (!i.isNull()) i.paint(painter, QRect(QPoint(x + 2, y + 2), QPoint(x + l - 4, y + l - 4)));
    painter->drawText(QRect(x + l + 8, y, r.right() - x - l - 8, l), Qt::AlignLeft | Qt::AlignTop, text);
  };
  line("information-outline", meta->zvversion.isEmpty() ? ZvTr("Zarvo V3 or earlier")
                                                        : QStringLiteral("Zarvo ") + meta->zvversion);
  y += l;
  line("pencil-outline", meta->modifiedDate);
  y += l;
  line("folder-outline", TZvMainFrameStart::FolderLine(meta->sitefile, SitesDir()));
  y += l;
  // The address is shown only together with a publication date, so a site that has an address but
  // no date gets three lines.
  if (!meta->pubDate.isEmpty()) line("cloud-upload-outline", meta->siteUrl + QStringLiteral(" (") + meta->pubDate + u')');
  painter->restore();
}

// ---- the frame ----

TZvMainFrameStart::TZvMainFrameStart(TZvMainForm* main, QWidget* owner) : TZvCustomMainForm(owner), FMainForm(main) {
  // Widgets are built first, then the menus, the replaceable callables and the connections.
  // FormCreated() follows, and the saved settings and final captions are applied after it. The
  // lists stay empty until OnActivate fills them.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FramePageControl = new QStackedWidget(this);
  FramePageControl->setObjectName(QStringLiteral("FramePageControl"));
  outer->addWidget(FramePageControl);
  tabRestart = new QWidget(FramePageControl);
  tabRestart->setObjectName(QStringLiteral("tabRestart"));
  FramePageControl->addWidget(tabRestart);

  auto* page = new QVBoxLayout(tabRestart);
  Label10 = new QLabel(ZvTrNoop("Open or Import a website"), tabRestart);
  Label10->setObjectName(QStringLiteral("Label10"));
  QFont big = Label10->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  Label10->setFont(big);
  page->addWidget(Label10);
  rbtOpenNewSite = new QRadioButton(ZvTrNoop("Open a recent Zarvo V6 site"), tabRestart);
  rbtOpenNewSite->setObjectName(QStringLiteral("rbtOpenNewSite"));
  rbtConvertOldSite = new QRadioButton(ZvTrNoop("Import a former Zarvo V1, V2, V3, V4 or V5 site"), tabRestart);
  rbtConvertOldSite->setObjectName(QStringLiteral("rbtConvertOldSite"));
  page->addWidget(rbtOpenNewSite);
  page->addWidget(rbtConvertOldSite);

  auto* head = new QHBoxLayout;
  lblSelectSite = new QLabel(ZvTrNoop("Select a website to open"), tabRestart);
  lblSelectSite->setObjectName(QStringLiteral("lblSelectSite"));
  sbtSortSL = MakeToolButton(tabRestart, "sbtSortSL", nullptr, QStringLiteral("sort"));
  sbtSortSL->setCheckable(true);
  chkTemplatesOnly = new QCheckBox(ZvTrNoop("Templates only (DEBUG)"), tabRestart);
  chkTemplatesOnly->setObjectName(QStringLiteral("chkTemplatesOnly"));
  head->addWidget(lblSelectSite, 1);
  head->addWidget(chkTemplatesOnly);
  head->addWidget(sbtSortSL);
  page->addLayout(head);

  auto* body = new QHBoxLayout;
  CardPanelSitesList = new QStackedWidget(tabRestart);
  CardPanelSitesList->setObjectName(QStringLiteral("CardPanelSitesList"));
  cpnlMRU = new QWidget(CardPanelSitesList);
  cpnlMRU->setObjectName(QStringLiteral("cpnlMRU"));
  cpnlSiteList = new QWidget(CardPanelSitesList);
  cpnlSiteList->setObjectName(QStringLiteral("cpnlSiteList"));
  CardPanelSitesList->addWidget(cpnlMRU);
  CardPanelSitesList->addWidget(cpnlSiteList);
  // One delegate serves both lists. A view doesn't take ownership of its delegate, so the frame is
  // its parent and deletes it.
  FDelegate = new TZvSiteItemDelegate(this, this);
  const auto makeList = [this](QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setItemDelegate(FDelegate);
    // Lets the view measure a single item and reuse the result. This holds only as long as
    // sizeHint ignores its index.
    l->setUniformItemSizes(true);
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    return l;
  };
  lbxMRU = makeList(cpnlMRU, "lbxMRU");
  (new QVBoxLayout(cpnlMRU))->addWidget(lbxMRU);
  lblImportHint = new QLabel(ZvTrNoop("Websites are copied before import so they remain editable with the former "
                                      "version of Zarvo used to design them."),
                             cpnlSiteList);
  lblImportHint->setObjectName(QStringLiteral("lblImportHint"));
  lblImportHint->setWordWrap(true);
  lbxSiteList = makeList(cpnlSiteList, "lbxSiteList");
  auto* siteListLayout = new QVBoxLayout(cpnlSiteList);
  siteListLayout->addWidget(lblImportHint);
  siteListLayout->addWidget(lbxSiteList);
  for (QWidget* card : {cpnlMRU, cpnlSiteList}) card->layout()->setContentsMargins(0, 0, 0, 0);
  body->addWidget(CardPanelSitesList, 3);

  pnlThemePreview = new QWidget(tabRestart);
  pnlThemePreview->setObjectName(QStringLiteral("pnlThemePreview"));
  pnlThemePreview->setAutoFillBackground(true);
  pnlThemePreview->setBackgroundRole(QPalette::Base);
  auto* previewLayout = new QVBoxLayout(pnlThemePreview);
  imvVID = new QLabel(pnlThemePreview);
  imvVID->setObjectName(QStringLiteral("imvVID"));
  imvVID->setCursor(Qt::PointingHandCursor);
  imvVID->setToolTip(ZvTrNoop("Click to open the website in your Internet browser"));
  imvVID->setAlignment(Qt::AlignCenter);
  imvVID->setMinimumSize(1, 1);
  // Together with the tiny minimum size this keeps the pixmap out of the layout's reckoning.
  // Otherwise a preview scaled to the panel would itself set how small the panel can get.
  imvVID->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // A QLabel has no clicked signal, so mouse releases are picked up in eventFilter.
  imvVID->installEventFilter(this);
  imvVID->hide();
  lblSelectASite = new QLabel(ZvTrNoop("Select a site to in the sites list to preview it"), pnlThemePreview);
  lblSelectASite->setObjectName(QStringLiteral("lblSelectASite"));
  lblNoPreview = new QLabel(ZvTrNoop("Preview not available. The website is probably not yet generated."), pnlThemePreview);
  lblNoPreview->setObjectName(QStringLiteral("lblNoPreview"));
  for (QLabel* l : {lblSelectASite, lblNoPreview}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
  }
  lblNoPreview->hide();
  previewLayout->addWidget(imvVID, 1);
  previewLayout->addWidget(lblSelectASite);
  previewLayout->addWidget(lblNoPreview);
  body->addWidget(pnlThemePreview, 2);
  page->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  sbtSiteAdd = MakeToolButton(tabRestart, "sbtSiteAdd", ZvTrNoop("New website"), QStringLiteral("plus"));
  sbtSiteDelete = MakeToolButton(tabRestart, "sbtSiteDelete", ZvTrNoop("Delete website"), QStringLiteral("delete"));
  sbtSiteOpen = MakeToolButton(tabRestart, "sbtSiteOpen", nullptr, QStringLiteral("folder-open"));
  sbtSiteOpenInNewWindow = new QPushButton(ZvTrNoop("Open in a new Zarvo window"), tabRestart);
  sbtSiteOpenInNewWindow->setObjectName(QStringLiteral("sbtSiteOpenInNewWindow"));
  // Keeps Enter for dvlSiteOpen; an auto-default button would take over as the default when it
  // gets the focus in a dialog.
  sbtSiteOpenInNewWindow->setAutoDefault(false);
  dvlBack = new QPushButton(ZvTrNoop("Cancel"), tabRestart);
  dvlBack->setObjectName(QStringLiteral("dvlBack"));
  dvlBack->setAutoDefault(false);
  dvlBack->hide();
  dvlSiteOpen = new QPushButton(ZvTrNoop("Open"), tabRestart);
  dvlSiteOpen->setObjectName(QStringLiteral("dvlSiteOpen"));
  dvlSiteOpen->setDefault(true);
  buttons->addWidget(sbtSiteAdd);
  buttons->addWidget(sbtSiteDelete);
  buttons->addWidget(sbtSiteOpen);
  buttons->addStretch();
  buttons->addWidget(sbtSiteOpenInNewWindow);
  buttons->addWidget(dvlBack);
  buttons->addWidget(dvlSiteOpen);
  page->addLayout(buttons);

  popSiteMRU = new QMenu(this);
  popSiteMRU->setObjectName(QStringLiteral("popSiteMRU"));
  mnuOpenSite = popSiteMRU->addAction(StartIcon(QStringLiteral("folder-open"), 28), ZvTr("Open"));
  mnuOpenSite->setObjectName(QStringLiteral("mnuOpenSite"));
  mnuOpenSiteInNewWindows = popSiteMRU->addAction(ZvTrNoop("Open in a new Zarvo window"));
  mnuOpenSiteInNewWindows->setObjectName(QStringLiteral("mnuOpenSiteInNewWindows"));
  popSiteMRU->addSeparator();
  mnuDeleteWebsite = popSiteMRU->addAction(StartIcon(QStringLiteral("delete"), 28), ZvTrNoop("Delete website"));
  mnuDeleteWebsite->setObjectName(QStringLiteral("mnuDeleteWebsite"));
  popImportMRU = new QMenu(this);
  popImportMRU->setObjectName(QStringLiteral("popImportMRU"));
  mnuImportSite = popImportMRU->addAction(ZvTr("Import"));
  mnuImportSite->setObjectName(QStringLiteral("mnuImportSite"));
  popImportMRU->addSeparator();
  mnuDeleteOldSite = popImportMRU->addAction(ZvTrNoop("Delete website"));
  mnuDeleteOldSite->setObjectName(QStringLiteral("mnuDeleteOldSite"));

  // The program path, the browser call and the file chooser are kept in members, so they can be
  // replaced. Both callables are tested before use, and a chooser that isn't set counts as a
  // cancelled choice.
  FProgramPath = QCoreApplication::applicationFilePath();
  FShellOpen = [](const QString& address) { return ShellOpenWebAddress(address); };
  FGetOpenFileName = [this](const QString& startFolder) {
    return QFileDialog::getOpenFileName(this, ZvTr("Select a Zarvo site file"), startFolder,
                                        ZvTr("Zarvo sites") + QStringLiteral(" (site*.xml *.zva)"));
  };

  // clicked is emitted for user actions but not for setChecked, so code that checks a radio button
  // has to call ChangeSiteList itself, as OnActivate does.
  connect(rbtOpenNewSite, &QRadioButton::clicked, this, [this] { ChangeSiteList(rbtOpenNewSite); });
  connect(rbtConvertOldSite, &QRadioButton::clicked, this, [this] { ChangeSiteList(rbtConvertOldSite); });
  for (QListWidget* l : {lbxMRU, lbxSiteList}) {
    connect(l, &QListWidget::itemClicked, this, [this, l] { lbxSiteListClick(l); });
    connect(l, &QListWidget::itemDoubleClicked, this, [this] { lbxSiteListDblClick(); });
    connect(l, &QListWidget::customContextMenuRequested, this, [this, l](const QPoint& p) { lbxMRUContextPopup(l, p); });
  }
  connect(dvlSiteOpen, &QPushButton::clicked, this, [this] { OnSiteOpen(dvlSiteOpen); });
  connect(mnuOpenSite, &QAction::triggered, this, [this] { OnSiteOpen(mnuOpenSite); });
  connect(mnuImportSite, &QAction::triggered, this, [this] { OnSiteOpen(mnuImportSite); });
  connect(sbtSiteOpenInNewWindow, &QPushButton::clicked, this, [this] { sbtSiteOpenInNewWindowClick(); });
  connect(mnuOpenSiteInNewWindows, &QAction::triggered, this, [this] { sbtSiteOpenInNewWindowClick(); });
  connect(sbtSiteAdd, &QToolButton::clicked, this, [this] { OnSiteCreate(sbtSiteAdd); });
  connect(sbtSiteDelete, &QToolButton::clicked, this, [this] { OnSiteDelete(sbtSiteDelete); });
  connect(mnuDeleteWebsite, &QAction::triggered, this, [this] { OnSiteDelete(mnuDeleteWebsite); });
  connect(mnuDeleteOldSite, &QAction::triggered, this, [this] { OnSiteDelete(mnuDeleteOldSite); });
  // This button doesn't go straight to OnSiteOpen: outside import mode it asks for a file that
  // need not be in the list.
  connect(sbtSiteOpen, &QToolButton::clicked, this, [this] { dvlOpenSiteClick(); });
  connect(dvlBack, &QPushButton::clicked, this, [this] { dvlBackClick(); });
  connect(sbtSortSL, &QToolButton::clicked, this, [this] { sbtSortSLClick(); });
  FormCreated();

  // Creation proper.
  FUpdating = false;
  chkTemplatesOnly->hide();
  if (IsPortable()) sbtSiteOpen->hide();
  // setChecked doesn't emit clicked, so restoring the saved state neither refreshes the lists nor
  // writes the setting back.
  sbtSortSL->setChecked(SettingsIni().ReadBool(kGeneralSection, QStringLiteral("SortMRU"), false));
  // Set after FormCreated(), so these computed captions are the ones that remain. The source texts
  // keep their old version numbers as lookup keys for the translation, and the numbers are
  // replaced in the translated result.
  rbtConvertOldSite->setText(ConvertCaption(ZvTr("Import a former Zarvo V1, V2, V3, V4 or V5 site")));
  QString recent = ZvTr("Open a recent Zarvo V6 site");
  const qsizetype v6 = recent.indexOf(QLatin1String("V6"));
  if (v6 >= 0) recent.replace(v6, 2, QStringLiteral("V14"));
  rbtOpenNewSite->setText(recent);
}

// Widens the version range in the translated text: "V1, V2, V3, V4 or V5" becomes "V1, V2, V3, V4,
// V5, ... V12 or V13". A translation lacking one of the markers keeps its wording there.
QString TZvMainFrameStart::ConvertCaption(const QString& translated) {
  QString s = translated;
  // V5 must be replaced before V4. The list put in for V4 contains a V5 of its own, which a later
  // search would find first and turn into V13.
  qsizetype i = s.indexOf(QLatin1String("V5"));
  if (i >= 0) s.replace(i, 2, QStringLiteral("V13"));
  QStringList versions;
  for (int v = 4; v <= 12; ++v) versions.append(QStringLiteral("V%1").arg(v));
  i = s.indexOf(QLatin1String("V4"));
  if (i >= 0) s.replace(i, 2, versions.join(QStringLiteral(", ")));
  return s;
}

QString TZvMainFrameStart::FolderLine(const QString& siteFile, const QString& sitesDir) {
  QString s = siteFile;
  QStringList names;
  // Each name includes its extension, so site1 can't match inside site14.xml and the order of the
  // names has no effect.
  for (int v = 14; v >= 4; --v) names.append(QStringLiteral("site%1.xml").arg(v));
  names.append(QStringLiteral("site.xml"));
  for (const QString& n : names) {
    const qsizetype i = s.indexOf(n);
    if (i >= 0) s.remove(i, n.size());
  }
  s.replace(QLatin1String("&"), QLatin1String("&&"));
  const qsizetype i = sitesDir.isEmpty() ? -1 : s.indexOf(sitesDir);
  if (i >= 0) s = QStringLiteral("Zarvo Sites/") + s.remove(i, sitesDir.size());
  return s;
}

int TZvMainFrameStart::OnContextHelp() {
  return FramePageControl->currentWidget() == tabRestart ? 35 : TZvCustomMainForm::OnContextHelp();
}

// Turns a row into its metadata through the stored index, or null when the row or index is out of
// range. The pointer leads into the vector and dies with the next FillList, so copy what is needed
// before refreshing.
const TZvSiteMeta* TZvMainFrameStart::MetaOf(const QListWidget* list, int row) const {
  if (!list || row < 0 || row >= list->count()) return nullptr;
  const std::vector<TZvSiteMeta>& store = list == lbxMRU ? FMRUMeta : FSiteListMeta;
  const int at = list->item(row)->data(kRowRole).toInt();
  return at >= 0 && size_t(at) < store.size() ? &store.at(size_t(at)) : nullptr;
}

// With nothing selected currentRow() is -1, which MetaOf answers with null, so callers need only
// the one test.
const TZvSiteMeta* TZvMainFrameStart::SelectedMeta(const QListWidget* list) const {
  return list ? MetaOf(list, list->currentRow()) : nullptr;
}

QListWidget* TZvMainFrameStart::ActiveList() const {
  return CardPanelSitesList->currentWidget() == cpnlSiteList ? lbxSiteList : lbxMRU;
}

// Decides the text and flags for a row. It is evaluated at each paint, so a change of lock or open
// site shows up at the next repaint without refilling the list.
TZvMainFrameStart::TItemLook TZvMainFrameStart::ItemLook(const TZvSiteMeta& meta) const {
  TItemLook look;
  look.text = meta.title;
  const TZvSite* site = AppServices().CurrentSite();
  // Tested before the lock, because a site open in this window can count as locked as well and
  // should appear bold, not red. Its name comes from the open site object rather than from the
  // list's metadata.
  if (site && SameFile(site->SiteFileName(), meta.sitefile)) {
    look.text = site->GetName();
    look.bold = true;
  } else if (TZvMainForm::IsSiteLocked(meta.sitefile)) {
    look.locked = true;
  }
  look.empty = FMainForm && FMainForm->IsSiteEmpty(meta.sitefile);
  // A template.ini beside the site file marks a template, whose title is put between arrows. Empty
  // sites are left out.
  if (!look.empty && QFileInfo::exists(QFileInfo(meta.sitefile).path() + QStringLiteral("/template.ini")))
    look.text = QStringLiteral("   << ") + look.text + QStringLiteral(" >>");
  if (look.text.trimmed().isEmpty()) look.text = ZvTr("<no title>");
  return look;
}

bool TZvMainFrameStart::CtrlHeld() const { return AppServices().KeyboardModifiers() & Qt::ControlModifier; }

// Rebuilds a widget and its metadata together; a null source leaves both empty. keepRow is a
// position, not a site: it is cut to the last row, so 5 with three items left selects row 2, and
// -1 selects nothing.
void TZvMainFrameStart::FillList(QListWidget* list, std::vector<TZvSiteMeta>& store, const TZvSiteMetaList* source,
                                 bool sorted, int keepRow) {
  list->clear();
  store.clear();
  if (source)
    for (int i = 0; i < source->Count(); ++i) {
      // The copy is stored at the same index that goes into the item. Sorting comes after this
      // loop and moves only the items, so the link holds.
      store.push_back(source->Meta(i));
      auto* item = new QListWidgetItem(source->Strings(i), list);
      item->setData(kRowRole, i);
    }
  if (sorted) list->sortItems();
  if (keepRow >= 0 && list->count() > 0) list->setCurrentRow(std::min(keepRow, list->count() - 1));
}

// Brings the page up to date each time it is shown. A Tag of 1 goes on to create a site, and 1 or
// 99 also shows the Cancel button.
void TZvMainFrameStart::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  if (!bActivate) return;
  // Makes sbtSortSLClick return at once while the lists are being rebuilt.
  FUpdating = true;
  const bool publishing = FMainForm && FMainForm->FPublishing;
  lbxMRU->setEnabled(true);
  dvlSiteOpen->setEnabled(!publishing);
  // Import, new and open follow the state of dvlSiteOpen, so publishing blocks them all through
  // one flag.
  rbtConvertOldSite->setEnabled(dvlSiteOpen->isEnabled());
  sbtSiteAdd->setEnabled(dvlSiteOpen->isEnabled());
  sbtSiteOpen->setEnabled(dvlSiteOpen->isEnabled());

  const QString open = OpenSiteFile();
  // Selects the row of the open site, or the first row if it isn't listed or no site is open. It
  // goes through the stored index because the recent list may be sorted.
  const auto select = [&open](QListWidget* list, const std::vector<TZvSiteMeta>& store) {
    if (list->count() == 0) return;
    int row = 0;
    for (int r = 0; r < list->count(); ++r) {
      const int at = list->item(r)->data(kRowRole).toInt();
      if (!open.isEmpty() && SameFile(store.at(size_t(at)).sitefile, open)) {
        row = r;
        break;
      }
    }
    list->setCurrentRow(row);
  };
  // The lists are read again: the main window made them before it opened its first site,
  // and sites come and go in the search folder meanwhile.
  if (FMainForm && FMainForm->FSiteList) FMainForm->FSiteList->Refresh();
  if (FMainForm && FMainForm->FSiteMRU) FMainForm->FSiteMRU->Refresh();
  FillList(lbxSiteList, FSiteListMeta, FMainForm ? FMainForm->FSiteList.get() : nullptr, false, -1);
  select(lbxSiteList, FSiteListMeta);
  FillList(lbxMRU, FMRUMeta, FMainForm ? FMainForm->FSiteMRU.get() : nullptr, sbtSortSL->isChecked(), -1);
  select(lbxMRU, FMRUMeta);

  // Starts in import mode only when there is something to import and no recent site; otherwise the
  // recent list is shown, even if it is empty.
  if (lbxMRU->count() == 0 && lbxSiteList->count() > 0)
    rbtConvertOldSite->setChecked(true);
  else
    rbtOpenNewSite->setChecked(true);
  // Called by hand because setChecked above doesn't emit clicked.
  ChangeSiteList(nullptr);
  // When the only site known is a recent one that is still empty, there is nothing to choose, so
  // the page acts as if it had been asked to create a site.
  if (lbxSiteList->count() == 0 && lbxMRU->count() == 1 && FMainForm && FMainForm->IsSiteEmpty(FMRUMeta.front().sitefile))
    Tag = 1;
  FUpdating = false;
  dvlBack->setVisible(Tag == 99 || Tag == 1);
  // Kept last, since OnSiteCreate refills the lists and asks the main form for another frame.
  if (Tag == 1 && sbtSiteAdd->isEnabled()) OnSiteCreate(sbtSiteAdd);
}

// Fits captions, buttons and the visible list to the checked radio button. The sender isn't used,
// so null is accepted.
void TZvMainFrameStart::ChangeSiteList(QObject* Sender) {
  (void)Sender;
  TDVWaitCursor wait;
  const bool publishing = FMainForm && FMainForm->FPublishing;
  sbtSiteAdd->setEnabled(lbxMRU->isEnabled() && !publishing);
  sbtSiteOpen->setVisible(!IsPortable());
  if (rbtConvertOldSite->isChecked()) {
    lblSelectSite->setText(ZvTr("Select a former website to import"));
    // OnSiteOpen starts a second window only for the recent list, and only that list is ever
    // sorted, so both controls are withdrawn in import mode.
    sbtSiteOpenInNewWindow->setEnabled(false);
    sbtSortSL->hide();
    sbtSiteOpen->setToolTip(ZvTr("Import") + QStringLiteral(" ..."));
    dvlSiteOpen->setText(ZvTr("Import"));
    CardPanelSitesList->setCurrentWidget(cpnlSiteList);
  } else {
    sbtSiteOpen->setToolTip(ZvTr("Open a website not displayed in the list"));
    sbtSiteOpenInNewWindow->setEnabled(true);
    sbtSortSL->show();
    lblSelectSite->setText(ZvTr("Select a website to open"));
    dvlSiteOpen->setText(ZvTr("Open"));
    CardPanelSitesList->setCurrentWidget(cpnlMRU);
  }
  // With nothing to import there is no choice to offer, so both radio buttons disappear.
  const bool both = lbxSiteList->count() > 0;
  rbtOpenNewSite->setVisible(both);
  rbtConvertOldSite->setVisible(both);
  lbxSiteListClick(ActiveList());
}

// Loads the picture and scales it to the panel, enlarging small ones too, unlike the row
// thumbnails. A failure is thrown to the handler below, which logs it instead of interrupting the
// user with a message.
void TZvMainFrameStart::ShowPreview(const TZvSiteMeta& meta) {
  try {
    QImageReader reader(meta.previewFilename);
    const QSize size = reader.size();
    QImage picture = reader.read();
    if (picture.isNull() || !size.isValid()) throw std::runtime_error(reader.errorString().toStdString());
    const QSize view = pnlThemePreview->contentsRect().size();
    // Before the panel has a usable size the picture is kept at its own size, as scaling to an
    // empty area would give a null image.
    if (view.width() > 1 && view.height() > 1)
      picture = picture.scaled(view, Qt::KeepAspectRatio, Qt::FastTransformation);
    imvVID->setPixmap(QPixmap::fromImage(picture));
    imvVID->show();
    lblSelectASite->hide();
    lblNoPreview->hide();
  } catch (const std::exception& e) {
    imvVID->hide();
    LogEvent(QStringLiteral("[EX] %1 (preview.jpg)").arg(QString::fromStdString(e.what())));
  }
}

// Brings preview and buttons in line with the selection of the given list. Other methods call it
// directly after changing a row, because setCurrentRow doesn't emit itemClicked. Any other sender
// is treated as having no selection.
void TZvMainFrameStart::lbxSiteListClick(QObject* Sender) {
  const bool publishing = FMainForm && FMainForm->FPublishing;
  auto* list = qobject_cast<QListWidget*>(Sender);
  if (list != lbxMRU && list != lbxSiteList) list = nullptr;
  // Enables first; the branch without a selection disables both buttons again further down. During
  // publishing this step is skipped, so their state isn't raised.
  if (!publishing && list) {
    sbtSiteOpen->setEnabled(list->isEnabled());
    sbtSiteDelete->setEnabled(list->isEnabled());
  }
  if (lbxMRU->currentRow() < 0 && lbxMRU->count() > 0) lbxMRU->setCurrentRow(0);
  const TZvSiteMeta* meta = list ? SelectedMeta(list) : nullptr;
  if (meta) {
    // Clicking with Ctrl held also opens the site's web address in the browser.
    if (!meta->siteUrl.isEmpty() && CtrlHeld() && FShellOpen) FShellOpen(meta->siteUrl);
    if (!meta->previewFilename.isEmpty() && QFileInfo(meta->previewFilename).isFile()) {
      ShowPreview(*meta);
    } else {
      lblSelectASite->hide();
      lblNoPreview->show();
      imvVID->hide();
    }
  } else {
    lblNoPreview->hide();
    lblSelectASite->show();
    imvVID->hide();
    sbtSiteOpen->setEnabled(false);
    sbtSiteDelete->setEnabled(false);
  }
}

void TZvMainFrameStart::lbxMRUContextPopup(QListWidget* Sender, const QPoint& pos) {
  QListWidgetItem* item = Sender->itemAt(pos);
  if (!item) return;
  const int row = Sender->row(item);
  // The menu actions work on the current row, so the item under the pointer has to be selected
  // before the menu appears.
  if (Sender->currentRow() != row) {
    Sender->setCurrentRow(row);
    if (Sender == lbxMRU) lbxSiteListClick(lbxMRU);
  }
  const QString n = item->text();
  const QString q = n.isEmpty() ? QString() : QStringLiteral(" \"") + n + u'"';
  QMenu* menu;
  if (Sender == lbxMRU) {
    mnuOpenSite->setText(ZvTr("Open") + q);
    // Follows the main button, so opening from the menu is blocked during publishing too. The new
    // window entry stays available, as OnSiteOpen lets it through.
    mnuOpenSite->setEnabled(dvlSiteOpen->isEnabled());
    mnuOpenSiteInNewWindows->setEnabled(true);
    menu = popSiteMRU;
  } else {
    mnuImportSite->setText(ZvTr("Import") + q);
    mnuImportSite->setEnabled(dvlSiteOpen->isEnabled());
    menu = popImportMRU;
  }
  // popup() returns at once and the actions fire later, which works because the menus belong to
  // the frame. With FPopupMenus off, the entries are prepared but nothing is shown.
  if (FPopupMenus) menu->popup(Sender->viewport()->mapToGlobal(pos));
}

// Opens the selected recent site or imports the selected former one. The sender matters only when
// it is sbtSiteOpenInNewWindow; any other value, null included, means this window.
void TZvMainFrameStart::OnSiteOpen(QObject* Sender) {
  if (!FMainForm) return;
  // Publishing ties up this window's site, but another instance can still be started.
  if (FMainForm->FPublishing && Sender != sbtSiteOpenInNewWindow) return;
  QString f;
  if (rbtOpenNewSite->isChecked()) {
    const TZvSiteMeta* meta = SelectedMeta(lbxMRU);
    if (!meta) return;
    // Taken as a copy, because the refresh at the end replaces the metadata that meta points to.
    f = meta->sitefile;
    if (TZvMainForm::IsSiteLocked(f)) {
      // The lock may belong to this very window. In that case the user is simply taken back to the
      // site; otherwise a message names the site that is in use elsewhere.
      if (SameFile(OpenSiteFile(), f)) {
        dvlBackClick();
      } else {
        zvMessageDlg(QString(ZvTr("The project %s is already opened in another Zarvo window."))
                         .replace(QLatin1String("%s"), lbxMRU->currentItem()->text()),
                     mtCustom, mbOK);
      }
      return;
    }
    if (Sender == sbtSiteOpenInNewWindow || CtrlHeld()) {
      // Another instance on that site; nothing changes in this window.
      if (!QProcess::startDetached(FProgramPath, TZvMainForm::BuildParamList(f)))
        LogEvent(QStringLiteral("[EX] cannot start %1").arg(FProgramPath));
      return;
    }
  } else if (rbtConvertOldSite->isChecked()) {
    const TZvSiteMeta* meta = SelectedMeta(lbxSiteList);
    if (!meta) return;
    f = meta->sitefile;
  } else {
    return;
  }
  {
    TDVWaitCursor wait;
    // Without an open site, the chosen one is opened all the same.
    const QString open = OpenSiteFile();
    // A site that is already open isn't loaded again. If opening fails, the method ends here and
    // the page stays as it was.
    if (open.isEmpty() || !SameFile(open, f))
      if (!FMainForm->OpenSite(f, false, false, false)) return;
  }
  // Opening can change the recent list and the site names, so the lists are read again before
  // moving on.
  RefreshSiteList();
  FMainForm->GotoFrame(zfStart, zpGeneral);
}

// The button and the menu entry both come through here, so OnSiteOpen sees the same sender for
// either.
void TZvMainFrameStart::sbtSiteOpenInNewWindowClick() { OnSiteOpen(sbtSiteOpenInNewWindow); }

void TZvMainFrameStart::lbxSiteListDblClick() { OnSiteOpen(sbtSiteOpen); }

// In import mode with a row selected this does the same as the main button. Otherwise it asks for
// a file and either restores an archive or opens a site file.
void TZvMainFrameStart::dvlOpenSiteClick() {
  if (!FMainForm) return;
  // The visibility test is needed because ChangeSiteList can hide the radio button while it is
  // still checked.
  if (!rbtConvertOldSite->isHidden() && rbtConvertOldSite->isChecked() && lbxSiteList->currentRow() >= 0) {
    OnSiteOpen(nullptr);
    return;
  }
  const QString file = FGetOpenFileName
                           ? FGetOpenFileName(SettingsIni().ReadString(QStringLiteral("RestoreFrom"), QStringLiteral("Path"), QString()))
                           : QString();
  if (file.isEmpty()) return;
  // The ending is compared in lower case, so .ZVA is taken as an archive too.
  if (file.toLower().endsWith(QLatin1String(".zva"))) {
    // The frame has to be switched first, since the restore is started on whichever frame is
    // active afterwards. If that frame lacks the overview interface, no restore begins.
    FMainForm->GotoFrame(zfStart, zpRestore);
    if (auto* overview = dynamic_cast<IZvSiteOverviewFrameView*>(FMainForm->GetActiveFrame()))
      overview->StartRestore(file, true, false, false);
  } else {
    FMainForm->OpenSite(file, false, false, false);
  }
  RefreshSiteList();
}

// Only moves to the frame where a site is created; no file is made here.
void TZvMainFrameStart::OnSiteCreate(QObject* Sender) {
  (void)Sender;
  RefreshSiteList();
  if (FMainForm) FMainForm->GotoFrame(zfStart, 0);
}

// Deletes the selected site of the visible list after refusing open or locked ones and asking for
// confirmation.
void TZvMainFrameStart::OnSiteDelete(QObject* Sender) {
  (void)Sender;
  QListWidget* list = ActiveList();
  const TZvSiteMeta* meta = SelectedMeta(list);
  if (!meta) return;
  // Path and title are copied now, because the refresh after deletion replaces both the metadata
  // and the list items.
  const QString f = meta->sitefile;
  const QString n = list->currentItem()->text();
  // Checked before the lock, so that a site open in this window gets the advice to open another
  // one instead of the message about another window.
  if (SameFile(OpenSiteFile(), f)) {
    QApplication::beep();
    zvMessageDlg(ZvTr("This website is opened in Zarvo and can't be deleted. Please select and open another website "
                      "before deleting this one."),
                 mtInformation, mbOK);
    return;
  }
  if (TZvMainForm::IsSiteLocked(f)) {
    zvMessageDlg(QString(ZvTr("The project %s is already opened in another Zarvo window.")).replace(QLatin1String("%s"), n),
                 mtCustom, mbOK);
    return;
  }
  QApplication::beep();
  QString question = QString(ZvTr("Do you want to permanently delete all the data of the website \"%s\"?"))
                         .replace(QLatin1String("%s"), n);
  const QString backup = QFileInfo(f).path() + QStringLiteral("/Backup/");
  if (list == lbxSiteList && QFileInfo(backup).isDir() && !IsFolderEmpty(backup))
    question += QStringLiteral("\r\n\r\n") + ZvTr("If you confirm, your website and its local backups will be lost.");
  // Closing the box, No and Cancel all leave the site alone; only Yes goes on.
  if (zvMessageDlg(question, mtWarning, mbYes | mbNo | mbCancel) != mrYes) return;

  const int row = list->currentRow();
  // Chooses the row above the deleted one: deleting row 3 selects row 2, and deleting row 0
  // selects row 0, where the following site has moved up. An import list that held a single site
  // ends with no selection.
  int next;
  if (list == lbxSiteList)
    next = list->count() < 2 ? -1 : std::max(row - 1, 0);
  else
    next = std::max(row - 1, 0);
  bool deleted = false;
  {
    TDVWaitCursor wait;
    // Remembered because the temporary site replaces the current one.
    TZvSite* previous = AppServices().CurrentSite();
    try {
      // A site object on the file alone, without its data; it makes itself the current site.
      auto temporary = std::make_unique<TZvSite>(f, false);
      deleted = temporary->DeleteSite();
      temporary.reset();
    } catch (const std::exception& e) {
      LogEvent(QStringLiteral("[EX] %1 (delete %2)").arg(QString::fromLocal8Bit(e.what()), f));
    }
    // Runs after success and after an exception alike, and in both cases the temporary site is
    // already destroyed, so the current site is never left pointing to it.
    AppServices().SetCurrentSite(previous);
  }
  if (!deleted) return;
  RefreshSiteList();
  // Overrides the row kept by RefreshSiteList. The count is tested afresh: deleting the sole
  // recent site gives next = 0 with an empty list, which must become -1.
  if (next >= 0 && next < list->count()) list->setCurrentRow(next);
  else list->setCurrentRow(-1);
  lbxSiteListClick(list);
  QApplication::beep();
  zvMessageDlg(ZvTr("website successfully deleted."), mtInformation, mbOK);
}

// Opens the locally generated index page from the Preview folder beside the site file, not the
// published address. If the page doesn't exist, a message is shown instead.
void TZvMainFrameStart::imvVIDClick() {
  const TZvSiteMeta* meta = SelectedMeta(ActiveList());
  if (!meta) {
    zvMessageDlg(ZvTr("Please select a website in the list."), mtInformation, mbOK);
    return;
  }
  const QString index = QFileInfo(meta->sitefile).path() + QStringLiteral("/Preview/index.html");
  if (QFileInfo(index).isFile()) {
    if (FShellOpen) FShellOpen(QUrl::fromLocalFile(index).toString());
  } else {
    zvMessageDlg(ZvTr("Zarvo is not able to open this website in your Internet browser. The website is probably not "
                      "yet generated."),
                 mtInformation, mbOK);
  }
}

// Acts on the release of any mouse button over the preview and consumes that event; the rest goes
// on to the base class.
bool TZvMainFrameStart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imvVID && event->type() == QEvent::MouseButtonRelease) {
    imvVIDClick();
    return true;
  }
  return TZvCustomMainForm::eventFilter(watched, event);
}

// Reads both sources again and refills the widgets, keeping the selected positions. Painting is
// switched off meanwhile so that the emptied lists don't flicker. Metadata pointers obtained
// earlier are invalid afterwards.
void TZvMainFrameStart::RefreshSiteList() {
  lbxMRU->setUpdatesEnabled(false);
  lbxSiteList->setUpdatesEnabled(false);
  if (FMainForm && FMainForm->FSiteMRU) FMainForm->FSiteMRU->Refresh();
  // currentRow() is evaluated as an argument, before FillList clears the widget and loses the
  // selection.
  FillList(lbxMRU, FMRUMeta, FMainForm ? FMainForm->FSiteMRU.get() : nullptr, sbtSortSL->isChecked(), lbxMRU->currentRow());
  if (FMainForm && FMainForm->FSiteList) FMainForm->FSiteList->Refresh();
  FillList(lbxSiteList, FSiteListMeta, FMainForm ? FMainForm->FSiteList.get() : nullptr, false, lbxSiteList->currentRow());
  lbxMRU->setUpdatesEnabled(true);
  lbxSiteList->setUpdatesEnabled(true);
  lbxSiteListClick(ActiveList());
}

// The button has already changed state when clicked arrives, so the refresh sorts by the new
// state, which is then saved for the constructor to read next time.
void TZvMainFrameStart::sbtSortSLClick() {
  if (FUpdating) return;
  RefreshSiteList();
  lbxSiteListClick(lbxMRU);
  SettingsIni().WriteBool(kGeneralSection, QStringLiteral("SortMRU"), sbtSortSL->isChecked());
}

// Leaves the choice of the next page to the main form. OnSiteOpen uses it as well when the
// selected site is already open here.
void TZvMainFrameStart::dvlBackClick() {
  if (FMainForm) FMainForm->NextStep();
}

// Registers a factory under the class name, so the frame can be created from its name. An owner
// that isn't a TZvMainForm makes the cast give null, which is why the methods test FMainForm
// before using it.
void RegisterStartFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameStart"), [](QWidget* owner) -> TZvCustomMainForm* {
    return new TZvMainFrameStart(qobject_cast<TZvMainForm*>(owner), owner);
  });
}
