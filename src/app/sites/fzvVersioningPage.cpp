/*
 * Shows the versions of a site, kept as git branches, and runs the commands on them. The page asks
 * its host for the current site each time it needs it, so a reopened site is followed. The list
 * holds the branch lines with the mark of the active one, and the commands read the selection, the
 * active version and the taken names from it. Adding, switching, renaming and deleting check their
 * conditions, run git through RunLogged and then call btnListGitVersionsClick, which rebuilds the
 * list and ends in RefreshVersioningTab. That method alone decides which buttons are enabled.
 */
#include "fzvVersioningPage.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvGit.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

// Git puts this sign before the checked-out branch and does not allow it inside a branch name, so
// looking for it anywhere in a line is enough to find the active version.
const QString kActiveMark = QStringLiteral("*");

// Fills the "%s" markers of a translated text one after the other, each value escaped.
QString Fill(const char* text, const QStringList& values) {
  // The text arrives untranslated, marked with ZvTrNoop by the caller, and is looked up here.
  // Values are escaped because the messages are shown as markup. With "%s based on %s" and the
  // values b2 and main, the result is "b2 based on main".
  QString s = ZvTr(text);
  for (const QString& v : values) {
    const int i = s.indexOf(QLatin1String("%s"));
    // A translation with fewer markers than values just drops the values left over.
    if (i < 0) break;
    s.replace(i, 2, v.toHtmlEscaped());
  }
  return s;
}

QString VersionPrompt() {
  return ZvTr("<b>Enter the new version name</b><br>Allowed characters: letters, numbers, dashes (-, _), and "
              "slashes (/).");
}

// Connects the page to the main form, which it does not own. A null form is allowed: there is then
// no site, no running publication and nothing to reopen.
class TMainFormVersioningHost : public IZvVersioningHost {
public:
  explicit TMainFormVersioningHost(TZvMainForm* main) : FMain(main) {}
  TZvSite* VersioningSite() const override { return FMain ? FMain->CurrentSite() : nullptr; }
  bool PublicationRunning() const override {
    const TZvSite* site = VersioningSite();
    return site && site->FGP_Publish;
  }
  void ReopenSite() override {
    // VersioningSite returns a site only when FMain is set, so FMain needs no test of its own
    // here.
    if (TZvSite* site = VersioningSite()) FMain->OpenSite(site->SiteFileName(), false, false, true);
  }
  void UpdateCaption() override {
    if (FMain) FMain->UpdateCaption();
  }

private:
  TZvMainForm* FMain;
};

} // namespace

// The caller owns the host. The page keeps a plain pointer to it, so the host must live as long as
// the page uses it.
std::unique_ptr<IZvVersioningHost> MakeMainFormVersioningHost(TZvMainForm* main) {
  return std::make_unique<TMainFormVersioningHost>(main);
}

// --- drawing ---

void TZvVersionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString line = index.data(Qt::DisplayRole).toString();
  // With the text emptied, the style draws just the background and selection; otherwise the raw
  // line with its mark would appear beneath the name drawn below.
  opt.text.clear();
  const QWidget* w = option.widget;
  QStyle* style = w ? w->style() : QApplication::style();
  // The background (with the selection colours) as the style draws it.
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
  QFont font = option.font;
  // The cleaned name is drawn without the mark, so bold type is what shows the active version.
  font.setBold(line.contains(kActiveMark));
  // The painter is shared with the other rows, so font and pen are put back at the end.
  painter->save();
  painter->setFont(font);
  painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
  const QRect r = option.rect.adjusted(2, 0, 0, 0);
  painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, GitCleanBranchName(line));
  painter->restore();
}

// The fixed height of 32 gives the rows one size, which the list relies on since it is set to
// uniform item sizes.
QSize TZvVersionItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 32);
}

// --- the page ---

namespace {

// Expects the untranslated text, marked with ZvTrNoop at the call, and translates it here.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(ZvTr(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

} // namespace

// Builds the widgets, connects them and then sets the buttons. The version list is not read here;
// it stays empty until btnListGitVersionsClick runs.
TZvVersioningPage::TZvVersioningPage(IZvVersioningHost* host, QWidget* parent) : QWidget(parent), FHost(host) {
  setObjectName(QStringLiteral("tabGIT"));
  // Kept in a member so that another function can take its place; htmGitHelpClick opens the help
  // through it.
  FShellOpen = [](const QString& address) { return ShellOpenWebAddress(address); };

  auto* root = new QVBoxLayout(this);
  htmGitIntro = new TDVHtmlLabel(this);
  htmGitIntro->setObjectName(QStringLiteral("htmGitIntro"));
  htmGitIntro->setWordWrap(true);
  htmGitIntro->SetMarkup(ZvTr(
      "<b>The versioning feature allows you to manage multiple versions of your website directly in Zarvo</b>. "
      "Create and store different versions of your site, whether for future updates, experimenting with new "
      "designs, or simply keeping a history of changes. Easily switch between versions, or revert to an earlier "
      "version whenever needed."));
  root->addWidget(htmGitIntro);

  // Both buttons live in this row, but RefreshVersioningTab shows one of them at a time, depending
  // on whether the site has versioning.
  pnlButtonsRow = new QWidget(this);
  pnlButtonsRow->setObjectName(QStringLiteral("pnlGitButtons"));
  auto* row = new QHBoxLayout(pnlButtonsRow);
  row->setContentsMargins(0, 0, 0, 0);
  btnGitInitVersioning = MakeButton(pnlButtonsRow, "btnGitInitVersioning", ZvTrNoop("Enable versioning on this site"));
  btnGitRemoveVersioning = MakeButton(pnlButtonsRow, "btnGitRemoveVersioning", ZvTrNoop("Disable versioning on this site"));
  dvlGitHelp = new TDVLabel(pnlButtonsRow);
  dvlGitHelp->setObjectName(QStringLiteral("dvlGitHelp"));
  dvlGitHelp->setText(ZvTr("Help"));
  dvlGitHelp->SetHyperLink(true);
  row->addWidget(btnGitInitVersioning);
  row->addWidget(btnGitRemoveVersioning);
  row->addWidget(dvlGitHelp);
  row->addStretch();
  root->addWidget(pnlButtonsRow);

  // One card is visible at a time: the versions with their commands, an empty card for a site
  // without versioning, or the log.
  CardPanelGit = new QStackedWidget(this);
  CardPanelGit->setObjectName(QStringLiteral("CardPanelGit"));
  root->addWidget(CardPanelGit, 1);

  // Versions: the list on the left, the commands on the right.
  crdGitActions = new QWidget(CardPanelGit);
  crdGitActions->setObjectName(QStringLiteral("crdGitActions"));
  auto* actions = new QHBoxLayout(crdGitActions);
  auto* left = new QVBoxLayout;
  lblGitVersions = new QLabel(ZvTr("Versions of your website"), crdGitActions);
  lblGitVersions->setObjectName(QStringLiteral("lblGitVersions"));
  lbxGitVersions = new QListWidget(crdGitActions);
  lbxGitVersions->setObjectName(QStringLiteral("lbxGitVersions"));
  // A view does not take ownership of its delegate, so the list is given as its parent and deletes
  // it.
  lbxGitVersions->setItemDelegate(new TZvVersionItemDelegate(lbxGitVersions));
  lbxGitVersions->setUniformItemSizes(true);
  lbxGitVersions->setContextMenuPolicy(Qt::CustomContextMenu);
  // The Delete key goes to the list while it has the focus, so the page catches it there in
  // eventFilter.
  lbxGitVersions->installEventFilter(this);
  left->addWidget(lblGitVersions);
  left->addWidget(lbxGitVersions, 1);
  actions->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  btnGitAddVersion = MakeButton(crdGitActions, "btnGitAddVersion", ZvTrNoop("Add new version"));
  btnGitChangeVersion = MakeButton(crdGitActions, "btnGitChangeVersion", ZvTrNoop("Switch to selected version"));
  btnGitRenameVersion = MakeButton(crdGitActions, "btnGitRenameVersion", ZvTrNoop("Rename selected version"));
  btnGitDeleteVersion = MakeButton(crdGitActions, "btnGitDeleteVersion", ZvTrNoop("Delete selected version"));
  htmGitHelp = new TDVHtmlLabel(crdGitActions);
  htmGitHelp->setObjectName(QStringLiteral("htmGitHelp"));
  htmGitHelp->SetMarkup(ZvTr("<a href=\"dummy\">Versioning Help</a>"));
  htmGitHelp->hide();
  btnListGitVersions = MakeButton(crdGitActions, "btnListGitVersions", ZvTrNoop("[DEBUG] Refresh versions list"));
  btnListGitVersions->hide();
  btnGitShowLog = MakeButton(crdGitActions, "btnGitShowLog", ZvTrNoop("View Git Log"));
  // Hidden until SetShowLogButton turns it on. The log is filled either way.
  btnGitShowLog->hide();
  right->addWidget(btnGitAddVersion);
  right->addWidget(btnGitChangeVersion);
  right->addWidget(btnGitRenameVersion);
  right->addSpacing(24);
  right->addWidget(btnGitDeleteVersion);
  right->addWidget(htmGitHelp);
  right->addStretch();
  right->addWidget(btnListGitVersions);
  right->addWidget(btnGitShowLog);
  actions->addLayout(right);
  CardPanelGit->addWidget(crdGitActions);

  crdGitInfo = new QWidget(CardPanelGit);
  crdGitInfo->setObjectName(QStringLiteral("crdGitInfo"));
  CardPanelGit->addWidget(crdGitInfo);

  crdGitLog = new QWidget(CardPanelGit);
  crdGitLog->setObjectName(QStringLiteral("crdGitLog"));
  auto* logLayout = new QVBoxLayout(crdGitLog);
  mmoGitOutput = new QPlainTextEdit(crdGitLog);
  mmoGitOutput->setObjectName(QStringLiteral("mmoGitOutput"));
  mmoGitOutput->setReadOnly(true);
  // Git output is read by lines and columns, so long lines scroll sideways instead of wrapping.
  mmoGitOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoGitOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoGitOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The system's fixed font follows as a fallback where the first family is not installed.
  mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
  mmoGitOutput->setFont(mono);
  btnGitQuitLog = MakeButton(crdGitLog, "btnGitQuitLog", ZvTrNoop("Back"));
  logLayout->addWidget(mmoGitOutput, 1);
  logLayout->addWidget(btnGitQuitLog, 0, Qt::AlignLeft);
  CardPanelGit->addWidget(crdGitLog);

  popMenuVersioning = new QMenu(this);
  popMenuVersioning->setObjectName(QStringLiteral("popMenuVersioning"));
  tvVersionActivate = popMenuVersioning->addAction(ZvTr("Switch to selected version"));
  tvVersionActivate->setObjectName(QStringLiteral("tvVersionActivate"));
  popMenuVersioning->addSeparator();
  tvVersionRename = popMenuVersioning->addAction(ZvTr("Rename version"));
  tvVersionRename->setObjectName(QStringLiteral("tvVersionRename"));
  tvVersionRemove = popMenuVersioning->addAction(ZvTr("Delete"));
  tvVersionRemove->setObjectName(QStringLiteral("tvVersionRemove"));

  connect(btnGitInitVersioning, &QPushButton::clicked, this, [this] { btnGitInitVersioningClick(); });
  connect(btnGitRemoveVersioning, &QPushButton::clicked, this, [this] { btnGitRemoveVersioningClick(); });
  connect(btnGitAddVersion, &QPushButton::clicked, this, [this] { btnGitAddVersionClick(); });
  connect(btnGitChangeVersion, &QPushButton::clicked, this, [this] { btnGitChangeVersionClick(); });
  connect(btnGitRenameVersion, &QPushButton::clicked, this, [this] { btnGitRenameVersionClick(); });
  connect(btnGitDeleteVersion, &QPushButton::clicked, this, [this] { btnGitDeleteVersionClick(); });
  connect(btnListGitVersions, &QPushButton::clicked, this, [this] { btnListGitVersionsClick(); });
  connect(btnGitShowLog, &QPushButton::clicked, this, [this] { btnGitShowLogClick(); });
  connect(btnGitQuitLog, &QPushButton::clicked, this, [this] { btnGitQuitLogClick(); });
  connect(dvlGitHelp, &TDVLabel::clicked, this, [this] { htmGitHelpClick(); });
  connect(htmGitHelp, &QLabel::linkActivated, this, [this] { htmGitHelpClick(); });
  // The menu entries call the same handlers as the buttons, so the checks inside those handlers
  // hold for both ways.
  connect(tvVersionActivate, &QAction::triggered, this, [this] { btnGitChangeVersionClick(); });
  connect(tvVersionRename, &QAction::triggered, this, [this] { btnGitRenameVersionClick(); });
  connect(tvVersionRemove, &QAction::triggered, this, [this] { btnGitDeleteVersionClick(); });
  // The selection moves by mouse and by keyboard alike.
  connect(lbxGitVersions, &QListWidget::itemSelectionChanged, this, [this] { lbxGitVersionsClick(); });
  connect(lbxGitVersions, &QListWidget::itemDoubleClicked, this, [this] { lbxGitVersionsDblClick(); });
  connect(lbxGitVersions, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { lbxGitVersionsContextPopup(pos); });

  // The commits after each save write into this page's log.
  SetGitOutputSink([this](const QStringList& lines) { AppendLog(lines); });
  // Sets the first card and buttons. With the list still empty nothing is selected, so the
  // commands that need a version start disabled.
  RefreshVersioningTab();
}

// The sink holds a pointer to this page; without being cleared, the next git output would be sent
// to a destroyed object.
TZvVersioningPage::~TZvVersioningPage() { SetGitOutputSink({}); }

TZvSite* TZvVersioningPage::Site() const { return FHost ? FHost->VersioningSite() : nullptr; }

QString TZvVersioningPage::SiteRoot() const {
  const TZvSite* site = Site();
  return site ? site->DirRoot() : QString();
}

bool TZvVersioningPage::PublicationRunning() const { return FHost && FHost->PublicationRunning(); }

// Returns the raw line with the mark, since callers test it for the active version. A list can
// have a current row that is not selected, so both are checked.
QString TZvVersioningPage::SelectedLine() const {
  const QListWidgetItem* item = lbxGitVersions->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

// Letter case is ignored, as branches are stored as files and "Main" and "main" would collide on a
// file system that does not tell them apart.
bool TZvVersioningPage::VersionExists(const QString& name) const {
  for (int i = 0; i < lbxGitVersions->count(); ++i)
    if (GitCleanBranchName(lbxGitVersions->item(i)->text()).compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Splitting an empty text would give one empty line, so an empty log is answered with an empty
// list.
QStringList TZvVersioningPage::LogLines() const {
  const QString text = mmoGitOutput->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TZvVersioningPage::AppendLog(const QStringList& lines) {
  for (const QString& line : lines) mmoGitOutput->appendPlainText(line);
}

void TZvVersioningPage::Warn(const QString& text) { SMEMessageDlg(mtWarning, text); }

void TZvVersioningPage::ReportFailure(const QStringList& lines) {
  // The last lines say what went wrong; the whole story stays in the log.
  const QStringList tail = lines.mid(qMax(0, int(lines.size()) - 12));
  // At most the last 12 lines are shown: of 40 lines those from index 28 on, of 5 lines the whole.
  // They are escaped because the message is markup.
  QStringList escaped;
  for (const QString& l : tail) escaped.append(l.toHtmlEscaped());
  SMEMessageDlg(mtError, ZvTr("The versioning operation failed:") + QStringLiteral("<br><br><tt>") +
                             escaped.join(QStringLiteral("<br>")) + QStringLiteral("</tt>"));
}

// Runs one git operation and gives back its result. The inner block ends the wait cursor before
// the error message can open, and the output is logged before that message, so the log is complete
// by then.
bool TZvVersioningPage::RunLogged(const std::function<bool(QStringList*)>& op) {
  QStringList lines;
  bool ok;
  {
    TDVWaitCursor wait;
    ok = op(&lines);
  }
  AppendLog(lines);
  if (!ok) ReportFailure(lines);
  return ok;
}

// ---------------------------------------------------------------------------------------------

QString TZvVersioningPage::GetGitActiveVersion() const {
  for (int i = 0; i < lbxGitVersions->count(); ++i) {
    const QString line = lbxGitVersions->item(i)->text();
    if (line.contains(kActiveMark)) return GitCleanBranchName(line);
  }
  return {};
}

void TZvVersioningPage::SetShowLogButton(bool show) { btnGitShowLog->setVisible(show); }

// Brings card, buttons and window caption in line with the site and the selected row. It runs
// after each selection change and at the end of btnListGitVersionsClick, so it also leads away
// from the log card.
void TZvVersioningPage::RefreshVersioningTab() {
  const TZvSite* site = Site();
  // The cast holds because the constructor gives this row a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(pnlButtonsRow->layout());
  if (site && site->IsGitEnabled()) {
    CardPanelGit->setCurrentWidget(crdGitActions);
    btnGitInitVersioning->hide();
    btnGitRemoveVersioning->show();
    // Taken out and put back at index 0, so the visible button stands first in the row.
    row->removeWidget(btnGitRemoveVersioning);
    row->insertWidget(0, btnGitRemoveVersioning);
    const QString line = SelectedLine();
    const bool selected = !line.isEmpty();
    const bool activeSelected = selected && line.contains(kActiveMark);
    btnGitAddVersion->setEnabled(true);
    // The active version may be renamed, but it can be neither switched to nor deleted, so those
    // two buttons need a selected line without the mark.
    btnGitRenameVersion->setEnabled(selected);
    btnGitChangeVersion->setEnabled(selected && !activeSelected);
    btnGitDeleteVersion->setEnabled(selected && !activeSelected);
  } else {
    CardPanelGit->setCurrentWidget(crdGitInfo);
    btnGitRemoveVersioning->hide();
    btnGitInitVersioning->show();
    row->removeWidget(btnGitInitVersioning);
    row->insertWidget(0, btnGitInitVersioning);
  }
  if (FHost) FHost->UpdateCaption();
}

// Runs the check named by operation and warns the user when it fails; a name not listed here
// passes. The "branchName" check expects the bare name, while "deleteBranch" expects the raw list
// line, because the mark in it is what gives the active version away.
bool TZvVersioningPage::CheckGitOperation(const QString& operation, const QString& name) {
  if (operation == QLatin1String("siteModified")) {
    const TZvSite* site = Site();
    if (site && site->GetModified()) {
      Warn(ZvTr("This operation is not allowed on a website in the modified state. Please Save or Cancel your "
                "website changes and retry."));
      return false;
    }
  } else if (operation == QLatin1String("branchName")) {
    if (!GitIsValidBranchName(name)) {
      Warn(Fill(ZvTrNoop("<b>%s</b> is not a valid version name. Allowed characters are letters (a-z, A-Z), dash (-, _), "
                "and slash (/)"),
                {name}));
      return false;
    }
  } else if (operation == QLatin1String("deleteBranch")) {
    if (name.contains(kActiveMark)) {
      Warn(Fill(ZvTrNoop("<b>%s</b> is the active version and can't be deleted. Switch to another version before deleting "
                "this one."),
                {GitCleanBranchName(name)}));
      return false;
    }
  }
  return true;
}

// Counts the name up until no version in the list has it. The name passed in is not tested itself,
// as it is normally that of the active version.
QString TZvVersioningPage::SuggestVersionName(const QString& name) const {
  QString s = name;
  // The list is finite, so a free name comes within one step more than its length.
  for (int guard = 0; guard <= lbxGitVersions->count() + 1; ++guard) {
    // With 3 versions in the list, guard runs from 0 to 4, so there are at most 5 steps. The limit
    // also ends the loop if the names should stop changing.
    s = IncrementNameSuffix(s);
    if (!VersionExists(s)) break;
  }
  return s;
}

// Reads the branches from git again and keeps the selection by row number, not by name.
void TZvVersioningPage::btnListGitVersionsClick() {
  const int index = lbxGitVersions->currentRow();
  // Clearing, adding and selecting would each call RefreshVersioningTab on a half-filled list. The
  // signals are held back and the method is called once at the end instead.
  lbxGitVersions->blockSignals(true);
  lbxGitVersions->clear();
  const TZvSite* site = Site();
  if (site && site->IsGitEnabled()) {
    QStringList lines, branches;
    {
      TDVWaitCursor wait;
      GitListBranches(site->DirRoot(), &lines, &branches);
    }
    AppendLog(lines);
    for (const QString& b : branches)
      if (!b.trimmed().isEmpty()) lbxGitVersions->addItem(b);
    if (lbxGitVersions->count() > 0) {
      // The old row may be gone after a deletion: row 4 in a list now holding 4 entries becomes
      // row 3. If no row was current, the first is taken.
      const int row = index < 0 ? 0 : qMin(index, lbxGitVersions->count() - 1);
      lbxGitVersions->setCurrentRow(row);
    }
  }
  lbxGitVersions->blockSignals(false);
  RefreshVersioningTab();
}

void TZvVersioningPage::btnGitInitVersioningClick() {
  // A site with unsaved changes is refused, since git would record the files on disk and not the
  // edits still in memory.
  if (!CheckGitOperation(QStringLiteral("siteModified"))) return;
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  // The log card stands while git runs and while a failure message is open. The refresh at the end
  // then picks the card that fits the site.
  CardPanelGit->setCurrentWidget(crdGitLog);
  RunLogged([&](QStringList* log) { return GitInitRepository(root, log); });
  btnListGitVersionsClick();
}

// Refused with a beep while a publication runs. The question names the active version, the one
// that remains.
void TZvVersioningPage::btnGitRemoveVersioningClick() {
  if (PublicationRunning()) {
    QApplication::beep();
    return;
  }
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  const QString text =
      Fill(ZvTrNoop("Are you sure you want to disable versioning on this site? The active version <b>%s</b> "
                    "will be preserved, but all other versions will be lost."),
           {GetGitActiveVersion()}) +
      u' ' + ZvTr("Do you want to continue?");
  if (SMEMessageDlg(mtWarning, text, smeYesNoCancel) != mrYes) return;
  bool ok;
  {
    TDVWaitCursor wait;
    // This call gives back no output lines, so it does not go through RunLogged and the failure
    // text is supplied here.
    ok = GitRemoveRepository(root);
  }
  if (!ok) ReportFailure({ZvTr("The version history could not be removed completely from the site folder.")});
  RefreshVersioningTab();
}

void TZvVersioningPage::btnGitAddVersionClick() {
  if (!CheckGitOperation(QStringLiteral("siteModified"))) return;
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  const QString active = GetGitActiveVersion();
  // Prefills the question with a free name counted up from the active version, on which the new
  // one is based.
  QString name = SuggestVersionName(active);
  if (!zvInputQuery(ZvTr("Add version"), VersionPrompt(), name, [](const QString& t) { return GitIsValidBranchName(t); }))
    return;
  // Checked again after the input, so that an invalid name is stopped with a message before git is
  // called.
  if (!CheckGitOperation(QStringLiteral("branchName"), name)) return;
  if (SMEMessageDlg(mtConfirmation,
                    Fill(ZvTrNoop("Do you want to create a new version <b>%s</b> based on the currently active version <b>%s</b>?"),
                         {name, active}),
                    smeYesNo) != mrYes)
    return;
  RunLogged([&](QStringList* log) { return GitCreateBranch(root, name, log); });
  btnListGitVersionsClick();
}

// Switching replaces the files in the site folder, so it is refused during a publication and while
// the site has unsaved changes.
void TZvVersioningPage::btnGitChangeVersionClick() {
  if (PublicationRunning()) {
    QApplication::beep();
    return;
  }
  const QString line = SelectedLine();
  if (line.isEmpty() || !CheckGitOperation(QStringLiteral("siteModified"))) return;
  // A double click arrives here without passing the disabled button, so the active version is
  // sorted out in the handler as well.
  if (line.contains(kActiveMark)) return;
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  const bool ok = RunLogged([&](QStringList* log) { return GitSwitchBranch(root, line, log); });
  btnListGitVersionsClick();
  // The site's files are the other version's now (or, after a failure, may be in part).
  if (ok && FHost) FHost->ReopenSite();
}

// Renaming changes the branch name and leaves the site's files alone, so unsaved changes do not
// stand in its way and the site is not reopened.
void TZvVersioningPage::btnGitRenameVersionClick() {
  if (PublicationRunning()) {
    QApplication::beep();
    return;
  }
  const QString line = SelectedLine();
  if (line.isEmpty()) return;
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  const QString oldName = GitCleanBranchName(line);
  QString name = oldName;
  // The input accepts a name that is valid and not yet taken. As VersionExists ignores case,
  // changing "main" to "Main" counts as taken.
  const bool confirmed = zvInputQuery(ZvTr("Rename version"), VersionPrompt(), name, [this](const QString& t) {
    return GitIsValidBranchName(t) && !VersionExists(t);
  });
  // An unchanged name ends the command quietly, without calling git.
  if (!confirmed || name.compare(oldName, Qt::CaseInsensitive) == 0 ||
      !CheckGitOperation(QStringLiteral("branchName"), name))
    return;
  RunLogged([&](QStringList* log) { return GitRenameBranch(root, oldName, name, log); });
  btnListGitVersionsClick();
}

void TZvVersioningPage::btnGitDeleteVersionClick() {
  if (PublicationRunning()) {
    QApplication::beep();
    return;
  }
  const QString line = SelectedLine();
  if (line.isEmpty()) return;
  // The raw line is passed because the check looks for the active mark in it.
  if (!CheckGitOperation(QStringLiteral("deleteBranch"), line)) return;
  const QString root = SiteRoot();
  if (root.isEmpty()) return;
  // Holding Ctrl skips the question. The check for the active version comes before this, so Ctrl
  // does not get round it.
  if (!(AppServices().KeyboardModifiers() & Qt::ControlModifier) &&
      SMEMessageDlg(mtWarning, Fill(ZvTrNoop("Do you want to delete the version <b>%s</b>?"), {line}), smeYesNoCancel) != mrYes)
    return;
  RunLogged([&](QStringList* log) { return GitDeleteBranch(root, line, log); });
  btnListGitVersionsClick();
}

void TZvVersioningPage::btnGitShowLogClick() { CardPanelGit->setCurrentWidget(crdGitLog); }

void TZvVersioningPage::btnGitQuitLogClick() { CardPanelGit->setCurrentWidget(crdGitActions); }

void TZvVersioningPage::htmGitHelpClick() {
  // The number of the help link is found by its key: the search goes up from 2 and stops at the
  // key or at an empty one, which marks the end of the links. Without an address, the home page is
  // opened.
  int n = 2;
  while (!OnlineLinkKey(n).isEmpty() && OnlineLinkKey(n) != QLatin1String("VersioningHelp")) ++n;
  QString url = OnlineLinkKey(n).isEmpty() ? QString() : GetOnlineURL(n);
  if (url.isEmpty()) url = MakerHomePage();
  if (FShellOpen) FShellOpen(url);
}

void TZvVersioningPage::lbxGitVersionsClick() { RefreshVersioningTab(); }

void TZvVersioningPage::lbxGitVersionsDblClick() { btnGitChangeVersionClick(); }

// Follows the state of the button, so pressing Delete on the active version does nothing and gives
// no message.
void TZvVersioningPage::lbxGitVersionsKeyDown(int key) {
  if (key == Qt::Key_Delete && btnGitDeleteVersion->isEnabled()) btnGitDeleteVersionClick();
}

// Selects the row under the pointer before the menu opens, so the commands act on the version that
// was clicked. A click on empty space opens no menu.
void TZvVersioningPage::lbxGitVersionsContextPopup(const QPoint& pos) {
  QListWidgetItem* item = lbxGitVersions->itemAt(pos);
  if (!item) return;
  lbxGitVersions->setCurrentItem(item);
  item->setSelected(true);
  // Called directly because a click on a row already selected sends no signal. The menu entries
  // then copy the fresh button states.
  RefreshVersioningTab();
  tvVersionActivate->setEnabled(btnGitChangeVersion->isEnabled());
  tvVersionRename->setEnabled(btnGitRenameVersion->isEnabled());
  tvVersionRemove->setEnabled(btnGitDeleteVersion->isEnabled());
  // The position is relative to the viewport, so it is mapped from there. With FPopupMenus off,
  // the entries are still set but no menu opens.
  if (FPopupMenus) popMenuVersioning->popup(lbxGitVersions->viewport()->mapToGlobal(pos));
}

// Delete is consumed here even when the button is disabled, so the list does not see it; other
// keys and events take the normal way.
bool TZvVersioningPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbxGitVersions && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      lbxGitVersionsKeyDown(key->key());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
