// The switches of the topic options panel: share buttons, local menu, paragraph folding,
// table of contents, large index pictures, shopping cart, visitors' comments, and the
// columns and cells per page of albums and catalogues. Each writes its key into the current
// topic, marks the topic modified and reloads the preview; none acts while the frame fills
// its controls (FUpdating) or without a topic.
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogSME.h"
#include "fzvDialogTopicMenu.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvEventLog.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The column counts an album or catalogue offers.
const char* const kColumnCounts[] = {"1", "2", "3", "4", "6"};
// Entries of the cells-per-page list after "No limit": that many rows of cells.
constexpr int kCellRows = 10;

const QString kShareEnabled = QStringLiteral("general.share.enabled");
const QString kToc = QStringLiteral("general.toc");
const QString kLargeIndexPics = QStringLiteral("general.largeindexpics");
const QString kBlogEnabled = QStringLiteral("iserv.blog.enabled");
const QString kBlogMode = QStringLiteral("iserv.blog.mode");
const QString kColumns = QStringLiteral("general.columns");
const QString kCellPerPage = QStringLiteral("general.cellperpage");

QString ConfigureLink() { return QStringLiteral("<a href=\"dummy\">") + ZvTr("configure...") + QStringLiteral("</a>"); }

// The topic's column count, 1 when it has none.
int ColumnsOf(const TZvTopic& topic) {
  const int n = topic.XMLData()->ReadString(kColumns).toInt();
  return n > 0 ? n : 1;
}

// Shows the panel again, ends the busy cursor and clears the guard when loading ends,
// whichever way it ends.
class TZvTopicPanelFill {
 public:
  TZvTopicPanelFill(bool& updating, QWidget* panel) : FUpdating(updating, true), FPanel(panel) { FPanel->hide(); }
  ~TZvTopicPanelFill() {
    // Rows and sections shown or hidden while the panel was out of sight are laid out anew.
    for (QLayout* l : FPanel->findChildren<QLayout*>()) l->invalidate();
    FPanel->show();
  }

 private:
  QScopedValueRollback<bool> FUpdating;
  TDVWaitCursor FWait;
  QWidget* FPanel;
};

} // namespace

void TZvMainFrameTopics::BuildPanelSwitches() {
  QFormLayout* share = SectionForm(Options().pnlShare);
  QWidget* shareBody = SectionBody(Options().pnlShare);
  chkShare = Named(new QCheckBox(shareBody), "chkShare");
  htmShareLinks = Named(new QLabel(ZvTr("Social buttons (<a href=\"dummy\">configure...</a>)"), shareBody), "htmShareLinks");
  htmShareLinks->setTextFormat(Qt::RichText);
  chkShare->setAccessibleName(ZvTr("Social buttons"));
  share->addRow(chkShare, htmShareLinks);

  // The display and catalogue switches are laid out with their sections' other rows.
  QWidget* displayBody = SectionBody(Options().pnlDisplay);
  chkTopicLocalMenu = Named(new QCheckBox(ZvTr("Use a local menu"), displayBody), "chkTopicLocalMenu");
  htmLocalMenuConfig = Named(new QLabel(ConfigureLink(), displayBody), "htmLocalMenuConfig");
  chkToc = Named(new QCheckBox(ZvTr("Start with a table of content"), displayBody), "chkToc");
  chkToogleParags = Named(new QCheckBox(ZvTr("Allow the folding/unfolding of paragraphs"), displayBody), "chkToogleParags");

  QWidget* catalogBody = SectionBody(Options().pnlCatalogLayout);
  chkIndexImgLarge = Named(new QCheckBox(ZvTr("Large pictures"), catalogBody), "chkIndexImgLarge");
  chkCart = Named(new QCheckBox(ZvTr("Enable shopping cart"), catalogBody), "chkCart");
  cbxCatalogColumns = Named(new QComboBox(catalogBody), "cbxCatalogColumns");
  for (const char* n : kColumnCounts) cbxCatalogColumns->addItem(QString::fromLatin1(n));
  cbxCatalogCellPerPage = Named(new QComboBox(catalogBody), "cbxCatalogCellPerPage");

  QFormLayout* blog = SectionForm(Options().pnlISBlog);
  QWidget* blogBody = SectionBody(Options().pnlISBlog);
  chkISBlog = Named(new QCheckBox(ZvTr("Allow visitors to post comments"), blogBody), "chkISBlog");
  rbtISBlogAllPara = Named(new QRadioButton(ZvTr("for each paragraph of the page"), blogBody), "rbtISBlogAllPara");
  rbtISBlogTopic = Named(new QRadioButton(ZvTr("for the entire page"), blogBody), "rbtISBlogTopic");
  for (QWidget* w : std::initializer_list<QWidget*>{chkISBlog, rbtISBlogTopic, rbtISBlogAllPara}) blog->addRow(w);

  connect(htmShareLinks, &QLabel::linkActivated, this, [this] { htmShareLinksAnchorClick(); });
  connect(htmShareLinks, &QLabel::linkHovered, this,
          [this](const QString& link) { htmShareLinks->setProperty("overLink", !link.isEmpty()); });
  htmShareLinks->installEventFilter(this);
  connect(chkTopicLocalMenu, &QCheckBox::toggled, this, [this] { chkTopicLocalMenuClick(chkTopicLocalMenu); });
  connect(htmLocalMenuConfig, &QLabel::linkActivated, this, [this] { chkTopicLocalMenuClick(htmLocalMenuConfig); });
  connect(chkToogleParags, &QCheckBox::toggled, this, [this] { chkToogleParagsClick(); });
  connect(chkToc, &QCheckBox::toggled, this, [this] { chkTocClick(); });
  connect(chkIndexImgLarge, &QCheckBox::toggled, this, [this] { chkIndexImgLargeClick(); });
  connect(chkCart, &QCheckBox::toggled, this, [this] { chkCartClick(); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkISBlog, rbtISBlogAllPara, rbtISBlogTopic})
    connect(b, &QAbstractButton::clicked, this, [this] { chkISBlogClick(); });
  connect(cbxCatalogColumns, &QComboBox::activated, this, [this] { cbxAlbumColumnsChange(); });
  connect(cbxCatalogCellPerPage, &QComboBox::activated, this, [this] { cbxAlbumCellPerPageChange(); });
}

void TZvMainFrameTopics::FillCatalogCellPerPage() {
  const TXMLTag* x = FCurrentTopic ? FCurrentTopic->XMLData() : nullptr;
  // A count of 0 or less counts as 1 here; the topic keeps it until the user picks one.
  const int columns = FCurrentTopic ? ColumnsOf(*FCurrentTopic) : 1;
  cbxCatalogCellPerPage->clear();
  cbxCatalogCellPerPage->addItem(ZvTr("No limit"));
  for (int rows = 1; rows <= kCellRows; ++rows) cbxCatalogCellPerPage->addItem(QString::number(rows * columns));
  const int rows = (x ? x->ReadInteger(kCellPerPage) : 0) / columns;
  cbxCatalogCellPerPage->setCurrentIndex(rows < 0 || rows > kCellRows ? kCellRows : rows);
}

void TZvMainFrameTopics::LoadPanelSwitches() {
  QScopedValueRollback<bool> updating(FUpdating, true);
  TZvTopic* t = FCurrentTopic;
  const TXMLTag* x = t ? t->XMLData() : nullptr;
  chkShare->setChecked(x && x->ReadBool(kShareEnabled));
  chkTopicLocalMenu->setChecked(t && t->GetUseLocalMenu());
  chkToogleParags->setChecked(t && t->GetToggleParags());
  chkToc->setChecked(x && x->ReadBool(kToc));
  chkIndexImgLarge->setChecked(x && x->ReadBool(kLargeIndexPics));
  chkCart->setChecked(t && t->GetUseCart());
  const bool blog = x && x->ReadBool(kBlogEnabled);
  chkISBlog->setChecked(blog);
  const bool allParas = x && x->ReadString(kBlogMode) == QLatin1String("allparas");
  rbtISBlogAllPara->setChecked(allParas);
  rbtISBlogTopic->setChecked(!allParas);
  rbtISBlogAllPara->setEnabled(blog && CurrentTopicType() == QLatin1String("page"));
  rbtISBlogTopic->setEnabled(blog);
  const int columns = t ? ColumnsOf(*t) : 1;
  // Five columns are offered as four.
  cbxCatalogColumns->setCurrentIndex(cbxCatalogColumns->findText(QString::number(columns == 5 ? 4 : columns)));
  FillCatalogCellPerPage();
}

// ---- dialogs ----

bool TZvMainFrameTopics::EditShareButtons() {
  // The dialog edits the topic's share mode and alignment and the site's networks itself.
  const bool ok = TZvEditorDialogs::Run(EditorDialogs().Content, this, FCurrentTopic, QStringLiteral("sharebuttons"));
  if (ok && FCurrentTopic) {
    FCurrentTopic->SetModified(true);
    ReloadPreview();
  }
  return ok;
}

bool TZvMainFrameTopics::EditTopicLocalMenu(bool bUseCheckbox) {
  if (!FCurrentTopic) return false;
  TZvDialogTopicMenu dialog(this, FCurrentTopic, bUseCheckbox);
  if (ExecChoiceDialog(dialog) != mrOk) return false;
  FCurrentTopic->SetModified(true);
  ReloadPreview();
  return true;
}

// ---- handlers ----

void TZvMainFrameTopics::htmShareLinksAnchorClick() {
  if (FUpdating) return;
  const bool wasChecked = chkShare->isChecked();
  if (!wasChecked) {
    QScopedValueRollback<bool> updating(FUpdating, true);
    chkShare->setChecked(true);
  }
  if (EditShareButtons() || wasChecked) {
    if (!FCurrentTopic) return;
    FCurrentTopic->XMLData()->WriteBool(kShareEnabled, chkShare->isChecked());
    FCurrentTopic->SetModified(true);
    ReloadPreview();
  } else {
    QScopedValueRollback<bool> updating(FUpdating, true);
    chkShare->setChecked(false);
  }
}

void TZvMainFrameTopics::htmShareLinksClick() { chkShare->toggle(); }

void TZvMainFrameTopics::chkTopicLocalMenuClick(QObject* Sender) {
  if (FUpdating || !FCurrentTopic) return;
  if (Sender == chkTopicLocalMenu) {
    FCurrentTopic->SetUseLocalMenu(chkTopicLocalMenu->isChecked());
    if (chkTopicLocalMenu->isChecked() && !EditTopicLocalMenu(true)) {
      // Cancelled: the local menu stays off, and the box says so.
      FCurrentTopic->SetUseLocalMenu(false);
      QScopedValueRollback<bool> updating(FUpdating, true);
      chkTopicLocalMenu->setChecked(false);
    }
  } else if (!EditTopicLocalMenu(false)) {
    return;
  }
  ReloadPreview();
}

void TZvMainFrameTopics::chkToogleParagsClick() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->SetToogleParags(chkToogleParags->isChecked());
  FCurrentTopic->SetModified(true);
  ReloadPreview();
}

void TZvMainFrameTopics::chkTocClick() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->XMLData()->WriteBool(kToc, chkToc->isChecked());
  FCurrentTopic->SetModified(true);
  ReloadPreview();
}

void TZvMainFrameTopics::chkIndexImgLargeClick() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->XMLData()->WriteBool(kLargeIndexPics, chkIndexImgLarge->isChecked());
  FCurrentTopic->SetModified(true);
  ReloadPreview();
}

void TZvMainFrameTopics::chkCartClick() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->SetUseCart(chkCart->isChecked());
  FCurrentTopic->SetModified(true);
  AddTermsPseudoTopic();
  ReloadPreview();
}

void TZvMainFrameTopics::chkISBlogClick() {
  if (FUpdating || !FCurrentTopic) return;
  const bool on = chkISBlog->isChecked();
  FCurrentTopic->XMLData()->WriteBool(kBlogEnabled, on);
  rbtISBlogAllPara->setEnabled(on && CurrentTopicType() == QLatin1String("page"));
  rbtISBlogTopic->setEnabled(on);
  FCurrentTopic->XMLData()->WriteString(kBlogMode, rbtISBlogAllPara->isChecked() ? QStringLiteral("allparas")
                                                                                 : QStringLiteral("allitems"));
  FCurrentTopic->SetModified(true);
  ReloadPreview();
  cbxTopicList->update();
}

void TZvMainFrameTopics::cbxAlbumColumnsChange() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->XMLData()->WriteString(kColumns, cbxCatalogColumns->currentText());
  FCurrentTopic->SetModified(true);
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    FillCatalogCellPerPage();
  }
  ReloadPreview();
}

void TZvMainFrameTopics::cbxAlbumCellPerPageChange() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->XMLData()->WriteInteger(kCellPerPage,
                                         std::max(0, cbxCatalogCellPerPage->currentIndex()) * ColumnsOf(*FCurrentTopic));
  FCurrentTopic->SetModified(true);
  ReloadPreview();
}

// ---- selection: the panel shows the current topic ----

void TZvMainFrameTopics::SelectPseudoPage() {
  if (FUpdating) return;
  {
    TZvTopicPanelFill fill(FUpdating, sbxTopic);
    FCurrentTopic = nullptr;
    pgcTopic->setCurrentWidget(tabTopicGeneral);
    SetControlsEnabled(tabTopicGeneral, {}, false, false);
  }
  PostUpdateMainTopicButtons();
}

void TZvMainFrameTopics::SelectTopic(TZvTopic* ATopic) {
  if (FUpdating) return;
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("SelectTopic(") + QString::number(quintptr(ATopic)) + u')');
  FBrickSelected = false;
  {
    TZvTopicPanelFill fill(FUpdating, sbxTopic);
    FCurrentTopic = nullptr;
    // Without a topic the panel keeps the values of the last one.
    if (ATopic) {
      SetControlsEnabled(tabTopicGeneral, {}, true, false);
      FCurrentTopic = ATopic;
      FOptions->SetSectionCaption(FOptions->dvlTopSettings, false, -1);
      FOptions->SetTopSettingsCaption();
      LoadPanelSwitches();
      FOptions->Load(ATopic);
      FPresentation->Load(ATopic);
      FOptions->ShowTopicSections();
      FOptions->StackTopicSections();
    }
  }
  if (ATopic) BindFrameBrickTopic(ATopic);
  PostUpdateMainTopicButtons();
}
