// The backup page of the site overview frame: the current site packed into a site archive of
// the chosen backup folder, under a name, with an optional password and comment.
#include "fzvMainFrameSiteProps.h"
#include "uzvStatusPanel.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvServicesData.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvSiteLanguages.h"

namespace {

// Catches the characters backup names cannot hold while they are typed.
class TZvNameKeyFilter : public QObject {
public:
  // The frame is passed as the parent as well, so Qt deletes the filter together with it and
  // nothing else has to.
  TZvNameKeyFilter(TZvMainFrameSiteProps* frame) : QObject(frame), FFrame(frame) {}
  // Judges key presses alone and leaves the decision to cbxArchiveNameKeyPress. Returning true
  // ends the event here, so the character never reaches the watched widget; other events take the
  // normal path.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      // Keys such as the arrows carry an empty text and pass untested. Text that arrives by other
      // ways than single keys is not seen here, which is why sbtDoBackupClick tests the whole name
      // again.
      if (text.size() == 1 && !FFrame->cbxArchiveNameKeyPress(text[0])) return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  TZvMainFrameSiteProps* FFrame;
};


}  // namespace

// The single source of the forbidden set: the key test, the check before a backup and the message
// that lists the characters all read it, so a change here reaches all three.
const QString& TZvMainFrameSiteProps::ForbiddenBackupChars() {
  static const QString chars = QStringLiteral("/\\:*?\"<>|");
  return chars;
}

// FMessageDlg, when set, replaces the real dialog. Callers compare the result with mrYes, so a
// replacement has to return the same codes.
int TZvMainFrameSiteProps::Ask(const QString& text, int kind, int buttons) {
  if (FMessageDlg) return FMessageDlg(text, kind, buttons);
  return zvMessageDlg(text, kind, buttons);
}

// Creates the two cards, one for the input and one for the result, then the multiple-sites tab,
// and connects the signals last. It has to run before the other methods of the page, which use
// these widgets without a null test.
void TZvMainFrameSiteProps::BuildBackupPage() {
  auto* outer = new QVBoxLayout(tabBackup);
  CardPanelBackup = new QStackedWidget(tabBackup);
  CardPanelBackup->setObjectName(QStringLiteral("CardPanelBackup"));
  outer->addWidget(CardPanelBackup);
  cpnlBackupStatus = new QWidget(CardPanelBackup);
  cpnlBackupStatus->setObjectName(QStringLiteral("cpnlBackupStatus"));
  cpnlBackupEnd = new QWidget(CardPanelBackup);
  cpnlBackupEnd->setObjectName(QStringLiteral("cpnlBackupEnd"));
  CardPanelBackup->addWidget(cpnlBackupStatus);
  CardPanelBackup->addWidget(cpnlBackupEnd);

  auto* work = new QVBoxLayout(cpnlBackupStatus);
  auto* notice =
      new QLabel(ZvTr("<b>Backup your site frequently</b> on external devices (USB key, backup hard disk...), "
                      "<i>not on your local hard drive !</i> If your computer crashes, you will not be able "
                      "to restore the data of your site from the published version but only from a backup "
                      "file !"),
                 cpnlBackupStatus);
  notice->setWordWrap(true);
  work->addWidget(notice);
  work->addWidget(new QLabel(ZvTr("Where do you want to save your backup file?"), cpnlBackupStatus));
  sbtBrowseBackupFolder = new QPushButton(cpnlBackupStatus);
  sbtBrowseBackupFolder->setObjectName(QStringLiteral("sbtBrowseBackupFolder"));
  work->addWidget(sbtBrowseBackupFolder);
  pgcBackupType = new QTabWidget(cpnlBackupStatus);
  pgcBackupType->setObjectName(QStringLiteral("pgcBackupType"));
  work->addWidget(pgcBackupType, 1);
  tabCurrentSite = new QWidget(pgcBackupType);
  tabCurrentSite->setObjectName(QStringLiteral("tabCurrentSite"));
  tabMultipleSites = new QWidget(pgcBackupType);
  tabMultipleSites->setObjectName(QStringLiteral("tabMultipleSites"));
  pgcBackupType->addTab(tabCurrentSite, ZvTr("Current site"));
  pgcBackupType->addTab(tabMultipleSites, ZvTr("Multiple sites"));

  auto* cur = new QVBoxLayout(tabCurrentSite);
  cur->addWidget(new QLabel(ZvTr("Backup name"), tabCurrentSite));
  cbxArchiveName = new QComboBox(tabCurrentSite);
  cbxArchiveName->setObjectName(QStringLiteral("cbxArchiveName"));
  cbxArchiveName->setEditable(true);
  // Pressing Enter must not add the typed text to the drop-down; its entries come from the site's
  // recent names alone.
  cbxArchiveName->setInsertPolicy(QComboBox::NoInsert);
  cbxArchiveName->lineEdit()->installEventFilter(new TZvNameKeyFilter(this));
  cur->addWidget(cbxArchiveName);
  lblBackupComment = new QLabel(ZvTr("Backup comment (optional)"), tabCurrentSite);
  lblBackupComment->setObjectName(QStringLiteral("lblBackupComment"));
  cur->addWidget(lblBackupComment);
  mmoArchiveComment = new QPlainTextEdit(tabCurrentSite);
  mmoArchiveComment->setObjectName(QStringLiteral("mmoArchiveComment"));
  mmoArchiveComment->setMaximumHeight(80);
  cur->addWidget(mmoArchiveComment);
  // "Password" and the optional part of the comment label: "Password (optional)".
  const QString optional = TextBetween(ZvTr("Backup comment (optional)"), QStringLiteral("("), QStringLiteral(")"));
  // When the extracted part is empty, the label is the plain password word, without an empty pair
  // of brackets.
  cur->addWidget(new QLabel(ZvTr("Password") + (optional.isEmpty() ? QString() : QStringLiteral(" (") + optional + u')'),
                            tabCurrentSite));
  auto* explain = new QLabel(ZvTr("Protect and encrypt your backup file by entering a password. This password will be "
                                  "absolutely necessary when restoring your backup."),
                             tabCurrentSite);
  explain->setWordWrap(true);
  cur->addWidget(explain);
  auto* pwRow = new QHBoxLayout;
  edtArchivePassword = new QLineEdit(tabCurrentSite);
  edtArchivePassword->setObjectName(QStringLiteral("edtArchivePassword"));
  chkHideArchivePassword = new QCheckBox(ZvTr("Hide"), tabCurrentSite);
  chkHideArchivePassword->setObjectName(QStringLiteral("chkHideArchivePassword"));
  pwRow->addWidget(edtArchivePassword, 1);
  pwRow->addWidget(chkHideArchivePassword);
  cur->addLayout(pwRow);
  chkExcludeGitFromBackup = new QCheckBox(tabCurrentSite);
  chkExcludeGitFromBackup->setObjectName(QStringLiteral("chkExcludeGitFromBackup"));
  // Starts hidden and without a caption. sbtDoBackupClick reads the check state whether the box is
  // visible or not.
  chkExcludeGitFromBackup->hide();
  cur->addWidget(chkExcludeGitFromBackup);
  cur->addStretch(1);
  auto* bottom = new QHBoxLayout;
  lblTotalProgressBk = new QLabel(tabCurrentSite);
  lblTotalProgressBk->setObjectName(QStringLiteral("lblTotalProgressBk"));
  pgbTotalBk = new QProgressBar(tabCurrentSite);
  pgbTotalBk->setObjectName(QStringLiteral("pgbTotalBk"));
  // Matches the whole percent values that OnZFBackupProgress sets.
  pgbTotalBk->setRange(0, 100);
  sbtDoBackup = new QPushButton(ZvTr("Backup"), tabCurrentSite);
  sbtDoBackup->setObjectName(QStringLiteral("sbtDoBackup"));
  sbtDoBackup->setDefault(true);
  // The label and the bar take the place of the button only while an archive is being written.
  lblTotalProgressBk->hide();
  pgbTotalBk->hide();
  bottom->addWidget(lblTotalProgressBk);
  bottom->addWidget(pgbTotalBk, 1);
  bottom->addWidget(sbtDoBackup);
  cur->addLayout(bottom);

  // The panel's widgets are kept in members because sbtDoBackupClick writes the outcome into them
  // later.
  const TZvStatusPanel end = BuildStatusPanel(cpnlBackupEnd, QStringLiteral("lblStatusTitleBk"),
                                              QStringLiteral("lblBackupStatusDetails"), QStringLiteral("btnBackupEnd"));
  lblStatusTitleBk = end.Title;
  lblBackupStatusDetails = end.Details;
  btnBackupEnd = end.Ok;
  end.Layout->addStretch(1);

  BuildMultiBackupTab();

  // Every one of these handlers also runs when code changes a control, not just the user.
  // FUpdating tells the two apart, so code that fills the controls has to set it first.
  connect(cbxArchiveName, &QComboBox::editTextChanged, this, [this] { cbxArchiveNameChange(); });
  connect(edtArchivePassword, &QLineEdit::textChanged, this, [this] { edtArchivePasswordChange(); });
  connect(chkHideArchivePassword, &QCheckBox::toggled, this, [this] { chkHideArchivePasswordClick(); });
  connect(mmoArchiveComment, &QPlainTextEdit::textChanged, this, [this] { mmoArchiveCommentChange(); });
  connect(sbtBrowseBackupFolder, &QPushButton::clicked, this, [this] { sbtBrowseBackupFolderClick(); });
  connect(sbtDoBackup, &QPushButton::clicked, this, [this] { sbtDoBackupClick(); });
  connect(btnBackupEnd, &QPushButton::clicked, this, [this] { btnBackupEndClick(); });
  connect(pgcBackupType, &QTabWidget::currentChanged, this, [this] { pgcBackupTypeChange(); });
}

// Loads the site's stored backup settings into the controls. Without a site the controls stay as
// they are.
void TZvMainFrameSiteProps::FillBackupPage() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // The earlier value is put back at the end instead of false, so a caller that is already
  // updating keeps its guard.
  const bool updating = FUpdating;
  FUpdating = true;
  QStringList names;
  site->FillWithBackupFilenameMRU(names);
  // Clearing empties the edit text and so fires cbxArchiveNameChange. Without FUpdating that would
  // store an empty name on the site, and GetLastArchiveName below would then have nothing left to
  // give back.
  cbxArchiveName->clear();
  cbxArchiveName->addItems(names);
  cbxArchiveName->setEditText(site->GetLastArchiveName());
  edtArchivePassword->setText(site->GetArchivePassword());
  chkHideArchivePassword->setChecked(site->GetHideArchivePassword());
  // Set directly, because chkHideArchivePasswordClick returns at once while FUpdating is set, and
  // toggled is not sent at all when the check state stays the same.
  edtArchivePassword->setEchoMode(chkHideArchivePassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
  // Has to come after the name: setting the name may load the comment of an existing archive into
  // this field, and the site's own comment is meant to win here.
  mmoArchiveComment->setPlainText(site->GetArchiveComment());
  FUpdating = updating;
}

// The button's caption doubles as the display of the folder. The placeholder is compared in its
// translated form, so code that writes it must use the same ZvTr text. An empty result means that
// no folder is chosen.
QString TZvMainFrameSiteProps::ShownBackupFolder() const {
  const QString shown = sbtBrowseBackupFolder->text();
  if (shown.isEmpty() || shown == ZvTr("<not defined yet>")) return QString();
  return FolderWithSlash(shown);
}

// Brings the page back to its input state each time it is shown: fresh list of names, no progress
// display, input card in front.
void TZvMainFrameSiteProps::tabBackupShow() {
  TZvSite* site = CurrentSite();
  if (site) {
    const bool updating = FUpdating;
    FUpdating = true;
    // Kept aside because clear() below also wipes what the user has typed.
    const QString text = cbxArchiveName->currentText();
    QStringList names;
    site->FillWithBackupFilenameMRU(names);
    cbxArchiveName->clear();
    cbxArchiveName->addItems(names);
    cbxArchiveName->setEditText(text);
    FUpdating = updating;
  }
  // Called by hand, since the changes above ran under FUpdating. Now the name is stored, unless an
  // outer update is still running, and the comment of an archive with that name is loaded.
  cbxArchiveNameChange();
  RefreshArchiveFolder();
  // The focus waits for the next turn of the event loop, when the current show handling is over.
  // With the combo box as context, the call is dropped if the box is gone by then.
  QTimer::singleShot(0, cbxArchiveName, [this] { cbxArchiveName->setFocus(); });
  lblTotalProgressBk->hide();
  pgbTotalBk->hide();
  sbtDoBackup->show();
  CardPanelBackup->setCurrentWidget(cpnlBackupStatus);
}

// Stores the name on the site, except during an update, and in both cases looks for an archive
// that already has this name.
void TZvMainFrameSiteProps::cbxArchiveNameChange() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString text = cbxArchiveName->currentText();
  if (!FUpdating) site->SetLastArchiveName(text);
  // For example, folder "D:/Backups" and name "Shop" give "D:/Backups/Shop.zva".
  const QString archive = FolderWithSlash(site->GetZvaBackupFolder()) + text + QStringLiteral(".zva");
  if (!text.isEmpty() && QFileInfo(archive).isFile()) {
    try {
      // This fires mmoArchiveCommentChange, so outside an update the archive's comment also
      // becomes the site's stored comment.
      mmoArchiveComment->setPlainText(GetZipComment(archive));
    } catch (const EZFException&) {
      // An archive that cannot be read keeps the comment as it is.
    }
  }
}

// True lets the key through, false makes the filter swallow it.
bool TZvMainFrameSiteProps::cbxArchiveNameKeyPress(QChar key) { return !ForbiddenBackupChars().contains(key); }

// With a password the comment label becomes a reminder, red as long as the comment is blank;
// without one it returns to the optional wording in the normal colour. Trimming serves the label
// only, the password is stored as typed.
void TZvMainFrameSiteProps::edtArchivePasswordChange() {
  const QColor normal = palette().color(QPalette::WindowText);
  const bool noComment = mmoArchiveComment->toPlainText().trimmed().isEmpty();
  if (!edtArchivePassword->text().trimmed().isEmpty()) {
    lblBackupComment->setText(ZvTr("Recommended comment to help you remember your password if you forget it"));
    lblBackupComment->setStyleSheet(noComment ? QStringLiteral("color: rgb(255,0,0);")
                                              : QStringLiteral("color: %1;").arg(normal.name()));
  } else {
    lblBackupComment->setText(ZvTr("Backup comment (optional)"));
    lblBackupComment->setStyleSheet(QStringLiteral("color: %1;").arg(normal.name()));
  }
  if (!FUpdating)
    if (TZvSite* site = CurrentSite()) site->SetArchivePassword(edtArchivePassword->text());
}

// Does nothing during an update, as FillBackupPage sets the echo mode itself. FUpdating is known
// to be false past the first line, so it can simply be reset to false at the end.
void TZvMainFrameSiteProps::chkHideArchivePasswordClick() {
  if (FUpdating) return;
  FUpdating = true;
  edtArchivePassword->setEchoMode(chkHideArchivePassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
  if (TZvSite* site = CurrentSite()) site->SetHideArchivePassword(chkHideArchivePassword->isChecked());
  FUpdating = false;
}

// Recolours the label only while there is a password. Without one, the colour set by
// edtArchivePasswordChange stays right whatever the comment holds.
void TZvMainFrameSiteProps::mmoArchiveCommentChange() {
  if (!edtArchivePassword->text().trimmed().isEmpty()) {
    const bool noComment = mmoArchiveComment->toPlainText().trimmed().isEmpty();
    lblBackupComment->setStyleSheet(noComment
                                        ? QStringLiteral("color: rgb(255,0,0);")
                                        : QStringLiteral("color: %1;").arg(palette().color(QPalette::WindowText).name()));
  }
  if (!FUpdating)
    if (TZvSite* site = CurrentSite()) site->SetArchiveComment(mmoArchiveComment->toPlainText());
}

void TZvMainFrameSiteProps::sbtBrowseBackupFolderClick() {
  const QString caption = ZvTr("Choose a backup folder");
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString folder = BrowseFolder(caption, site->GetZvaBackupFolder());
  // An empty result means the dialog was cancelled; the stored folder then stays.
  if (folder.isEmpty()) return;
  site->SetZvaBackupFolder(FolderWithSlash(folder));
  // The folder belongs to the site's settings, so choosing one counts as a change to be saved.
  site->SetModified(true);
  FillArchivesList();
  RefreshArchiveFolder();
}

// Starts in the given folder if it exists, else in the documents folder, else in the home folder.
// A stored path on an unplugged drive therefore still opens a usable dialog. Cancelling gives an
// empty string.
QString TZvMainFrameSiteProps::BrowseFolder(const QString& caption, const QString& startFolder) {
  QString start = startFolder;
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(start).isDir()) start = QDir::homePath();
  return FBrowseFolder ? FBrowseFolder(caption, start) : QFileDialog::getExistingDirectory(this, caption, start);
}

// True means the backup may go on, which is also the answer when there is nothing to ask.
bool TZvMainFrameSiteProps::AskWebPConversion() {
  // isHidden looks at the image's own hidden state; isVisible would also fail when merely a parent
  // is not on screen.
  if (!FMainForm || !FMainForm->imgWebPConvert || FMainForm->imgWebPConvert->isHidden()) return true;
  TZvSite* site = CurrentSite();
  if (!site) return true;
  const QString hint = FMainForm->imgWebPConvert->toolTip();
  QString done;
  // Takes the bracketed part of the tooltip: "Images (12/40)" has its brackets at 7 and 13, so
  // mid(8, 5) gives "12/40". Without a closing bracket the rest of the text is used, without an
  // opening one "%s" becomes empty.
  const qsizetype a = hint.indexOf(u'(');
  if (a >= 0) {
    const qsizetype b = hint.indexOf(u')', a + 1);
    done = b < 0 ? hint.mid(a + 1) : hint.mid(a + 1, b - a - 1);
  }
  const QString text = GetAdviceMsg(*site, 17, true, false).replace(QLatin1String("%s"), done);
  return Ask(text, mtCustom, mbYes | mbNo) == mrYes;
}

// Checks and questions come first and each can end the run before anything is saved or written.
// Then the site is saved, the service data fetched and the archive packed, and the result card
// shows the outcome.
void TZvMainFrameSiteProps::sbtDoBackupClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString name = cbxArchiveName->currentText();
  if (name.trimmed().isEmpty()) {
    Ask(ZvTr("Please enter a name for your backup file."), mtCustom, mbOK);
    cbxArchiveName->setFocus();
    return;
  }
  // Tests the complete name, however it got into the field, and lists the whole forbidden set in
  // the message.
  for (const QChar c : ForbiddenBackupChars())
    if (name.contains(c)) {
      QStringList chars;
      for (const QChar f : ForbiddenBackupChars()) chars << QString(f);
      Ask(ZvTr("A backup name can't contain these characters :") + QStringLiteral("\r\n") + chars.join(u' '), mtCustom,
          mbOK);
      cbxArchiveName->setFocus();
      return;
    }
  // Uses the folder shown on the button. It ends with a slash, so the name can be appended
  // directly below.
  const QString folder = ShownBackupFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    Ask(ZvTr("Please select a destination folder by clicking the 'Browse' button"), mtInformation, mbOK);
    return;
  }
  if (!AskWebPConversion()) return;
  const QString archive = folder + name + QStringLiteral(".zva");
  // Any answer but yes ends the backup, "no" included: the archive is packed from the site's
  // folder on disk and would lack the unsaved changes.
  if (site->GetModified() &&
      Ask(QString(ZvTr("Before making a backup of %s, you have to save your changes.\r\n\r\nDo you want to save your "
                       "changes now?"))
              .replace(QLatin1String("%s"), site->GetName()),
          mtCustom, mbYes | mbNo | mbCancel) != mrYes)
    return;
  if (QFileInfo::exists(archive) &&
      Ask(QString(ZvTr("The backup \"%s\" already exists and will be erased and replaced.\r\n\r\nDo you want to "
                       "continue?"))
              .replace(QLatin1String("%s"), name),
          mtWarning, mbYes | mbNo | mbCancel) != mrYes)
    return;
  // Saves even when nothing was modified, so that the folder to be packed is current.
  if (FMainForm) FMainForm->SaveSite(false);
  else site->Save(false);
  // The archive carries the home page's pictures a save asked for.
  if (FMainForm) FMainForm->TakeDueHomePictures();
  CardPanelBackup->setCurrentWidget(cpnlBackupStatus);
  // Removes the red that an earlier failed backup may have left.
  lblBackupStatusDetails->setStyleSheet(QString());
  // The setting defaults to true, so a site without this entry fetches the data too, provided it
  // has a host and uses the service.
  if (site->HostConfigured() && site->GetUseIServiceData() &&
      site->XMLData()->ReadBool(QStringLiteral("site.iserv.autobackup"), true)) {
    try {
      if (FBackupServicesData) FBackupServicesData(*site);
      else IS_BackupData(*site, true, false);
    } catch (...) {
      // The download reports its own problems; the backup goes on.
    }
  }
  // With the button hidden and the main window disabled, a second backup cannot be started by a
  // click while this one runs. Both are undone after the packing, on success and on a reported
  // error.
  sbtDoBackup->hide();
  lblTotalProgressBk->show();
  pgbTotalBk->show();
  if (FMainForm) FMainForm->setEnabled(false);
  AppServices().BeginWaitCursor();
  const QString exclusions = chkExcludeGitFromBackup->isChecked() ? QStringLiteral("\\.git;.gitignore") : QString();
  QString result;
  try {
    // An empty result means success, any other text is the error. The handler below turns an
    // exception into such a text, so both kinds of failure end in the same branch.
    result = WriteSiteArchive(archive, mmoArchiveComment->toPlainText(), site->DirRoot(), exclusions,
                              [this](double p, bool& cancel) { OnZFBackupProgress(p, cancel); },
                              site->GetArchivePassword());
  } catch (const std::exception& e) {
    result = QString::fromUtf8(e.what());
  }
  AppServices().EndWaitCursor();
  if (FMainForm) FMainForm->setEnabled(true);
  if (!result.isEmpty()) {
    if (FBeep) FBeep();
    else QApplication::beep();
    lblBackupStatusDetails->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    lblStatusTitleBk->setText(ZvTr("An error occurred. Backup aborted."));
    lblBackupStatusDetails->setText(result);
  } else {
    lblStatusTitleBk->setText(ZvTr("Backup successfully created."));
    lblBackupStatusDetails->setText(
        QString(ZvTr("Your backup \"%s\" has been successfully created.")).replace(QLatin1String("%s"), name));
    // Written only after success and after the packing, so the new archive itself does not contain
    // this date. The save that follows is for this change.
    site->XMLData()->WriteDateTime(QStringLiteral("site.general.lastbackupdate"), QDateTime::currentDateTime());
    if (FMainForm)
      FMainForm->SaveSite(false);
    else site->Save(false);
  }
  CardPanelBackup->setCurrentWidget(cpnlBackupEnd);
  sbtDoBackup->show();
  lblTotalProgressBk->hide();
  pgbTotalBk->hide();
}

// Returns to the input card without touching the fields, so another backup can start from the same
// values.
void TZvMainFrameSiteProps::btnBackupEndClick() { CardPanelBackup->setCurrentWidget(cpnlBackupStatus); }

// Called back by WriteSiteArchive with the percentage done. It leaves cancel as it was, so it
// never stops the packing itself.
void TZvMainFrameSiteProps::OnZFBackupProgress(double percent, bool& cancel) {
  (void)cancel;
  // Rounds to the nearest whole number; under the default rounding mode halves go to the even one,
  // so 41.5 and 42.5 both give 42.
  const int p = int(std::nearbyint(percent));
  // The "tag" property of the other bar selects the display. Unset or zero means a single-site
  // backup and this tab's bar; a positive value sends the progress to pgbCurrentBackup.
  if (pgbCurrentBackup->property("tag").toInt() <= 0) {
    if (p >= 0) {
      SetProgressBarPosition(pgbTotalBk, p);
      // "%d" becomes the number and "%%" a single percent sign, so 42 reads "42 %" at the end of
      // the English text.
      lblTotalProgressBk->setText(
          QString(FixBackingUpWording(ZvTr("Backuping your site...%d %%"))).replace(QLatin1String("%d"), QString::number(p)).replace(QLatin1String("%%"), QStringLiteral("%")));
      // Drawn at once, because the packing runs inside the click handler and a normal update would
      // wait for the event loop.
      lblTotalProgressBk->repaint();
    }
  } else if (p >= 0) {
    SetProgressBarPosition(pgbCurrentBackup, p);
  }
}
