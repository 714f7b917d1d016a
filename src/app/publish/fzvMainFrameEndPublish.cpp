// The publication run of the publish frame: the publish buttons and their checks, the build
// in the "publish" mode, the transfer onto the web host with its log and Stop button, and the
// end card with the outcome and, after a failure, the host's advice.
//
// A run started by the publication timer (no sender) is unattended: it asks nothing. A check
// that would have to ask ends it with a line in the event log and the error badge.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <memory>

#include "fzvDataModule.h"
#include "uzvSiteSettingsBase.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "uzvPublicationRecord.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvDurations.h"
#include "uzvHostKey.h"
#include "uzvHostWizard.h"
#include "uzvLegalReport.h"
#include "uzvPublication.h"
#include "uzvServiceLinks.h"
#include "uzvServicesData.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvSitemapSubmit.h"
#include "uzvSVGIcons.h"
#include "uzvSyncRemote.h"
#include "uzvTransferRun.h"
#include "uzvViewerLaunch.h"

namespace {

TDVLabel* LinkLabel(QWidget* parent, const char* name, const QString& caption = {}) {
  auto* l = new TDVLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->SetHyperLink(true);
  l->setText(caption);
  return l;
}

// Wraps its text by default; a caller that needs one line switches that off afterwards, as for
// Label5.
QLabel* Label(QWidget* parent, const char* name, const QString& caption = {}) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ZvTr(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// The Bing button reads as the Google one with "Yahoo / Bing" for its first "Google".
void SetBingCaption(const QPushButton* google, QPushButton* bing) {
  // Starts from the Google button's caption, so that one must be set first. "Submit sitemap to
  // Google" becomes "Submit sitemap to Yahoo / Bing"; a caption without "Google" is copied
  // unchanged.
  QString caption = google->text();
  ReplaceFirst(caption, QStringLiteral("Google"), QStringLiteral("Yahoo / Bing"));
  bing->setText(caption);
}

// An empty style sheet takes the colour away again and returns the label to the normal text
// colour.
void SetRed(QLabel* label, bool red) { label->setStyleSheet(red ? QStringLiteral("color:#FF0000;") : QString()); }

// Which of the three buttons started a run.
TZvPublishKind KindOf(const QObject* erase, const QObject* all, QObject* Sender) {
  // Compares addresses only. A null sender, as in an unattended run, matches neither button and
  // publishes the changes.
  if (Sender && Sender == erase) return TZvPublishKind::Erase;
  if (Sender && Sender == all) return TZvPublishKind::All;
  return TZvPublishKind::Changes;
}

// A text of the publication log: the event log and the transfer memo's copy.
void LogLine(const QString& text) { AppServices().Log(text); }

// The main window's badge and state, when there is a main window.
void Badge(TZvMainForm* main, int alert) {
  // The values used in these methods are 0 for no badge after a dropped build or an end seen on
  // this frame, 1 while a run is going, 2 for a good end while another frame is active, and 3 for
  // a failure or an unattended stop.
  if (main) main->ShowPubStatus(alert, QString());
}

bool IsActiveFrame(TZvMainForm* main, TZvMainFrameEnd& f) {
  return main && main->GetActiveFrame() == static_cast<TZvCustomMainForm*>(&f);
}

// An unattended run ends where it would have had to ask.
void UnattendedStop(TZvMainForm* main, const QString& reason) {
  LogLine(QStringLiteral("Automatic publication not done: ") + reason);
  if (main) {
    // There is no end card to show for a run that did not start; the badge carries the reason
    // instead.
    main->FShowPublishResults = false;
    main->ShowPubStatus(3, reason);
  }
}

// A warning box for a user's run; for the unattended run its text goes to the log instead.
void Refuse(TZvMainForm* main, bool unattended, const QString& text) {
  if (unattended)
    UnattendedStop(main, text);
  else AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
}

// The text of each link is also its address, because the click handler opens what the label shows.
// The first advice is shown in every case, the other three parts as the advice asks.
void FillAdvice(QLabel* advice1, TDVLabel* url1, QLabel* advice2, TDVLabel* url2, const TZvPublishAdvice& a) {
  advice1->setText(a.Advice1);
  advice1->show();
  url1->setText(a.Url1);
  url1->setVisible(a.ShowUrl1);
  advice2->setText(a.Advice2);
  advice2->setVisible(a.ShowAdvice2);
  url2->setText(a.Url2);
  url2->setVisible(a.ShowUrl2);
}

} // namespace

// Fills the three cards of CardPanelPublish: options, transfer and end. The host card must already
// have its vertical layout, as the actions are inserted at its top. PublishSite and the button
// handlers later change only texts and visibility.
void TZvMainFrameEnd::BuildPublishCards() {
  // The options card: the actions above the host information.
  auto* host = static_cast<QVBoxLayout*>(cpnlPublishHost->layout());
  auto* actions = new QWidget(cpnlPublishHost);
  actions->setObjectName(QStringLiteral("pnlPublishActions"));
  auto* col = new QVBoxLayout(actions);
  col->setContentsMargins(0, 0, 0, 0);
  dvlActions = Label(actions, "dvlActions", ZvTr("Publish actions"));
  QFont bold = dvlActions->font();
  bold.setBold(true);
  dvlActions->setFont(bold);
  col->addWidget(dvlActions);
  auto* buttons = new QHBoxLayout;
  btnDirectPublish = Button(actions, "btnDirectPublish", ZvTrNoop("Publish changes"));
  sbtPublishAll = Button(actions, "sbtPublishAll", ZvTrNoop("Publish full website"));
  sbtEraseWebsite = Button(actions, "sbtEraseWebsite", ZvTrNoop("Erase website"));
  btnDirectPublish->setDefault(true);
  for (QPushButton* b : {btnDirectPublish, sbtPublishAll, sbtEraseWebsite}) buttons->addWidget(b);
  buttons->addStretch(1);
  col->addLayout(buttons);
  BuildPublishOptions(actions, col);
  host->insertWidget(0, actions);

  // The transfer card.
  auto* details = new QVBoxLayout(cpnlPublishDetails);
  // Two pages share one place: the progress with its Stop button, and the "Stopping the
  // transfer..." text that btnStopPublishClick puts in front once the user has confirmed.
  CardPanelPubProgress = new QStackedWidget(cpnlPublishDetails);
  CardPanelPubProgress->setObjectName(QStringLiteral("CardPanelPubProgress"));
  cpnlPubProgress = new QWidget(CardPanelPubProgress);
  cpnlPubProgress->setObjectName(QStringLiteral("cpnlPubProgress"));
  cpnlPubStop = new QWidget(CardPanelPubProgress);
  cpnlPubStop->setObjectName(QStringLiteral("cpnlPubStop"));
  CardPanelPubProgress->addWidget(cpnlPubProgress);
  CardPanelPubProgress->addWidget(cpnlPubStop);
  auto* progress = new QHBoxLayout(cpnlPubProgress);
  lblPublishTotal = Label(cpnlPubProgress, "lblPublishTotal");
  pgbPublishTotal = new QProgressBar(cpnlPubProgress);
  pgbPublishTotal->setObjectName(QStringLiteral("pgbPublishTotal"));
  btnStopPublish = Button(cpnlPubProgress, "btnStopPublish", ZvTrNoop("Stop"));
  progress->addWidget(lblPublishTotal);
  progress->addWidget(pgbPublishTotal, 1);
  progress->addWidget(btnStopPublish);
  progress->addStretch(1);
  auto* stop = new QVBoxLayout(cpnlPubStop);
  stop->addWidget(Label(cpnlPubStop, "lblPubStop", ZvTr("Stopping the transfer...")));
  imgSCPWait = new QProgressBar(cpnlPublishDetails);
  imgSCPWait->setObjectName(QStringLiteral("imgSCPWait"));
  // A range from 0 to 0 makes Qt show a moving busy bar without a percentage. It is visible only
  // while the transfer runs.
  imgSCPWait->setRange(0, 0);
  imgSCPWait->setTextVisible(false);
  imgSCPWait->setMaximumHeight(6);
  imgSCPWait->hide();
  Bevel1 = new QFrame(cpnlPublishDetails);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::HLine);
  // More than a display: PublishSite reads its lines back to explain a failure, and
  // dvlSupportClick adds them to the support message. Clearing it early would empty both.
  mmoFTPLog = new QPlainTextEdit(cpnlPublishDetails);
  mmoFTPLog->setObjectName(QStringLiteral("mmoFTPLog"));
  mmoFTPLog->setReadOnly(true);
  mmoFTPLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoFTPLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lblInformations = Label(cpnlPublishDetails, "lblInformations");
  details->addWidget(CardPanelPubProgress);
  details->addWidget(imgSCPWait);
  details->addWidget(Bevel1);
  details->addWidget(mmoFTPLog, 1);
  details->addWidget(lblInformations);
  // Created earlier, not here. Adding it to this layout moves it into the transfer card, so it
  // must exist by now.
  details->addWidget(chkShutdownAfterPublish2);

  // The end card.
  auto* end = new QVBoxLayout(cpnlPublishEnd);
  lblPublishEndTitle = Label(cpnlPublishEnd, "lblPublishEndTitle");
  QFont big = lblPublishEndTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  lblPublishEndTitle->setFont(big);
  lblPublishEndDetails = Label(cpnlPublishEnd, "lblPublishEndDetails");
  // Lets the user select and copy the error text with the mouse.
  lblPublishEndDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pnlBrowse = new QWidget(cpnlPublishEnd);
  pnlBrowse->setObjectName(QStringLiteral("pnlBrowse"));
  auto* browse = new QVBoxLayout(pnlBrowse);
  browse->setContentsMargins(0, 0, 0, 0);
  dvlBrowse = LinkLabel(pnlBrowse, "dvlBrowse");
  QFont boldLink = dvlBrowse->font();
  boldLink.setBold(true);
  dvlBrowse->setFont(boldLink);
  browse->addWidget(dvlBrowse);
  dvlBrowseHint = Label(cpnlPublishEnd, "dvlBrowseHint",
                        ZvTr("It may take a few minutes before your changes are visible on Internet."));
  dvlSupport = LinkLabel(cpnlPublishEnd, "dvlSupport", ZvTr("Send a message to the technical support..."));
  dvlPublishOnlineGuide = LinkLabel(cpnlPublishEnd, "dvlPublishOnlineGuide",
                                    ZvTr("ONLINE HELP : problems & solutions with the publication..."));
  dvlViewFTPLog = LinkLabel(cpnlPublishEnd, "dvlViewFTPLog", ZvTr("View the full server log..."));
  gbxErrorAdvices = new QGroupBox(ZvTr("Advice"), cpnlPublishEnd);
  gbxErrorAdvices->setObjectName(QStringLiteral("gbxErrorAdvices"));
  auto* advice = new QVBoxLayout(gbxErrorAdvices);
  lblAdvice1 = Label(gbxErrorAdvices, "lblAdvice1");
  dvlUrl1 = LinkLabel(gbxErrorAdvices, "dvlUrl1");
  lblAdvice2 = Label(gbxErrorAdvices, "lblAdvice2");
  dvlUrl2 = LinkLabel(gbxErrorAdvices, "dvlUrl2");
  // The list type is spelled out because the pointers are of different classes, and a plain braced
  // list would find no common type. The same holds for the similar loops below.
  for (QWidget* w : std::initializer_list<QWidget*>{lblAdvice1, dvlUrl1, lblAdvice2, dvlUrl2}) advice->addWidget(w);
  btnPublishEnd = Button(cpnlPublishEnd, "btnPublishEnd", ZvTrNoop("OK"));
  btnPublishRetry = Button(cpnlPublishEnd, "btnPublishRetry", ZvTrNoop("Retry"));
  btnPublishRetry->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{lblPublishEndTitle, lblPublishEndDetails, pnlBrowse, dvlBrowseHint,
                                                    dvlSupport, dvlPublishOnlineGuide, dvlViewFTPLog, gbxErrorAdvices})
    end->addWidget(w);
  auto* endButtons = new QHBoxLayout;
  endButtons->addWidget(btnPublishRetry);
  endButtons->addWidget(btnPublishEnd);
  endButtons->addStretch(1);
  end->addLayout(endButtons);
  // The sitemap submission to the search engines, shown after a publication without error.
  pnlSubmitSitemap = new QWidget(cpnlPublishEnd);
  pnlSubmitSitemap->setObjectName(QStringLiteral("pnlSubmitSitemap"));
  auto* sitemap = new QVBoxLayout(pnlSubmitSitemap);
  Label5 = Label(pnlSubmitSitemap, "Label5",
                 ZvTr("Click on the buttons below if you want to submit your \"sitemap.xml\" file to Internet search "
                      "engines."));
  btnSubmitToGoogle = Button(pnlSubmitSitemap, "btnSubmitToGoogle", ZvTrNoop("Submit sitemap to Google"));
  btnSubmitToBing = Button(pnlSubmitSitemap, "btnSubmitToBing", ZvTrNoop("Submit sitemap to Google"));
  // Both buttons start with the same source text, so one translation serves the two and the second
  // gets its engine's name here.
  SetBingCaption(btnSubmitToGoogle, btnSubmitToBing);
  btnSubmitToGoogle->setIcon(QIcon(RenderSVG(GetSVGIconAsText(QStringLiteral("google"), false), 16)));
  btnSubmitToBing->setIcon(QIcon(RenderSVG(GetSVGIconAsText(QStringLiteral("microsoft-bing"), false), 16)));
  auto* engines = new QHBoxLayout();
  engines->addWidget(btnSubmitToGoogle);
  engines->addWidget(btnSubmitToBing);
  engines->addStretch(1);
  sitemap->addWidget(Label5);
  sitemap->addLayout(engines);
  pnlSubmitSitemap->hide();
  // Centred, the panel takes its width from its widgets: the hint is one line (a wrapped one
  // would get the height of a narrower guess and be cut).
  Label5->setWordWrap(false);
  end->addWidget(pnlSubmitSitemap, 0, Qt::AlignHCenter);
  end->addStretch(1);
  setTabOrder(btnPublishRetry, btnPublishEnd);
  setTabOrder(btnPublishEnd, btnSubmitToGoogle);
  setTabOrder(btnSubmitToGoogle, btnSubmitToBing);
  // This and the functions set further down are members the handlers call through, so the window,
  // file, support and network actions can be exchanged without touching the handlers.
  FShowHtmlMessage = [](int kind, const QString& html) { SMEMessageDlg(kind, html); };

  timElapsed = new QTimer(this);
  timElapsed->setObjectName(QStringLiteral("timElapsed"));
  timElapsed->setInterval(1000);
  // One object for all runs of this frame: PublishSite hands it to SyncRemote, and the Stop button
  // ends the transfer through it.
  FTransferRun = std::make_shared<TZvTransferRun>();
  FInternetAvailable = [] { return IsInternetAvailable(3000, false); };
  FOpenFile = [](const QString& file) {
    return OpenLocalPathWatched(file);
  };
  FShowSupport = [this](int issueType, const QString& text) {
    if (FMainForm && FMainForm->FShowSupportDialog) FMainForm->FShowSupportDialog(FMainForm, {}, issueType, text);
  };

  // Each button passes itself as the sender. KindOf needs it to tell the kind of run, and a null
  // sender would make the run an unattended one.
  connect(btnDirectPublish, &QPushButton::clicked, this, [this] { btnDirectPublishClick(btnDirectPublish); });
  connect(sbtPublishAll, &QPushButton::clicked, this, [this] { btnDirectPublishClick(sbtPublishAll); });
  connect(sbtEraseWebsite, &QPushButton::clicked, this, [this] { btnDirectPublishClick(sbtEraseWebsite); });
  connect(btnStopPublish, &QPushButton::clicked, this, [this] { btnStopPublishClick(); });
  connect(btnPublishEnd, &QPushButton::clicked, this, [this] { btnPublishEndClick(); });
  connect(btnPublishRetry, &QPushButton::clicked, this, [this] { btnPublishRetryClick(); });
  for (QPushButton* b : {btnSubmitToGoogle, btnSubmitToBing})
    connect(b, &QPushButton::clicked, this, [this, b] { btnSubmitToBingClick(b); });
  connect(timElapsed, &QTimer::timeout, this, [this] { timElapsedTimer(); });
  connect(dvlSupport, &TDVLabel::clicked, this, [this] { dvlSupportClick(); });
  connect(dvlViewFTPLog, &TDVLabel::clicked, this, [this] { dvlViewFTPLogClick(); });
  connect(dvlPublishOnlineGuide, &TDVLabel::clicked, this, [this] { OpenOnlineLink(7); });
  for (TDVLabel* link : {dvlUrl1, dvlUrl2})
    connect(link, &TDVLabel::clicked, this, [this, link] { OpenAddress(link->text()); });
  connect(dvlBrowse, &TDVLabel::clicked, this, [this] {
    // The site is looked up at the click, so the link follows the site and address current at that
    // moment.
    if (TZvSite* site = CurrentSite()) OpenAddress(site->GetAbsoluteURL());
  });
}

// Puts the values a run has set on disk. A site with unsaved changes is saved; otherwise only the
// publication record is written. A failure goes to the log alone, since the publication itself is
// already done.
void TZvMainFrameEnd::KeepRunValues(bool bWholeSave) {
  TZvSite* site = CurrentSite();
  if (!site) return;
  if (site->GetModified()) {
    if (!site->Save(!bWholeSave)) LogLine(QStringLiteral("The site could not be saved after the publication"));
    return;
  }
  QString error;
  if (!WritePublicationRecord(*site, &error)) LogLine(error);
}

// ---- the buttons and their checks ----

void TZvMainFrameEnd::btnDirectPublishClick(bool bPublishAll) {
  // Replaces the flag by a real button, so the run counts as started by a user and may ask its
  // questions.
  btnDirectPublishClick(bPublishAll ? sbtPublishAll : btnDirectPublish);
}

// The questions that come before btnPublishClick: save the changes, configure the host, respect
// the optimizer's limit, and look at the host settings after a failed run. Each return on the way
// leaves nothing started.
void TZvMainFrameEnd::btnDirectPublishClick(QObject* Sender) {
  TZvSite* site = CurrentSite();
  // Message boxes and the transfer keep handling events, so a click can arrive during a run.
  // FPublishing turns it away; btnPublishClick and btnPublishRetryClick test it too.
  if (!site || (FMainForm && FMainForm->FPublishing)) return;
  const TZvPublishKind kind = KindOf(sbtEraseWebsite, sbtPublishAll, Sender);
  const Qt::KeyboardModifiers keys = AppServices().KeyboardModifiers();
  // Set anew at each click: true normally, false when Ctrl is held down.
  site->SettingsArea(kSiteHost)->WriteBool(QStringLiteral("fastpublish"), !(keys & Qt::ControlModifier));
  const bool configured = IsHostConfigured();
  if (configured && site->GetModified()) {
    // Only Yes goes on; No and Cancel both end here, so a site with unsaved changes is not
    // published from this button. The question is left out while no host is configured, since
    // nothing could be published anyway.
    const int answer = AppServices().MessageBox(
        ZvTr("Before publishing your website you have to save your changes.<br><br>Do you want to save your changes "
             "now?"),
        TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes);
    if (answer != mbYes) return;
    if (FMainForm)
      FMainForm->SaveSite(false);
    else site->Save();
  }
  if (!configured) {
    // Without a hosting wizard there is nothing to open: say what is missing.
    if (HostWizardFactory()) dvlHostConfigurationClick(Sender ? Sender : btnDirectPublish);
    else AppServices().MessageBox(ZvTr("Please configure your host before publishing"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // Erasing sends no pages, so it skips the optimizer limit and the question about the last run.
  // PublishSite asks its own confirmation before removing anything.
  if (kind == TZvPublishKind::Erase) {
    btnPublishClick(Sender);
    return;
  }
  if (site->ReadBoolSetting(kSiteGeneral, QStringLiteral("optimizer.publishstopmax"), false)) {
    // Stop on the wait for the domain check stops the publication too.
    if (!WaitForDomainCheck()) return;
    // The count is kept in a property of the alert label; one that was not set reads as 0.
    // Reaching the limit is enough to stop: with a limit of 3, a count of 3 is refused and 2
    // passes.
    const int count = dvlOptimToolAlert->property("Tag").toInt();
    const int limit = site->ReadIntSetting(kSiteGeneral, QStringLiteral("optimizer.maxaccepted"), 3);
    if (count >= limit) {
      QString text = ZvTr("Your site has <b>%d</b> optimization(s) not satisfied. Please verify the site optimizer "
                          "advices or change your limitation currently set to <b>%d</b>.");
      // Each pass fills the first "%d" still left, so the order matters: first the count, then the
      // limit. With 4 and 3 the text says 4 not satisfied and a limit of 3. A text with a single
      // "%d" gets the count only.
      for (int value : {count, limit})
        if (const qsizetype at = text.indexOf(QLatin1String("%d")); at >= 0)
          text.replace(at, 2, QString::number(value));
      AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
      return;
    }
  }
  // The tag is looked up as well as its value, so a site that has no record of a run is not told
  // that its last one failed. Retry skips the question, because the user has just seen the
  // failure.
  const TXMLTag* succeeded = site->XMLData()->FindTag(QStringLiteral("site.host.publish_succeeded"));
  if (!FRetrying && succeeded && !site->ReadBoolSetting(kSiteHost, QStringLiteral("publish_succeeded"), true)) {
    const int answer = AppServices().MessageBox(
        ZvTr("It seems that your last publication has failed or has been aborted.<br><br>Do you want to verify or "
             "change your host parameters before retrying?"),
        TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo);
    if (answer == mbYes) {
      dvlHostConfigurationClick(Sender ? Sender : btnDirectPublish);
      return;
    }
  }
  btnPublishClick(Sender);
}

// The checks every run goes through, from a button or unattended. A null sender turns the
// questions off: a check then either is skipped or ends the run through UnattendedStop.
// PublishSite is reached only after all of them.
void TZvMainFrameEnd::btnPublishClick(QObject* Sender) {
  TZvSite* site = CurrentSite();
  if (!site || (FMainForm && FMainForm->FPublishing)) return;
  const bool unattended = !Sender;
  const TZvPublishKind kind = KindOf(sbtEraseWebsite, sbtPublishAll, Sender);
  // 1. A valid home page.
  if (!site->IsHomePageValid(!unattended)) {
    if (unattended) UnattendedStop(FMainForm, QStringLiteral("the home page is not valid"));
    return;
  }
  // 2. The options of this run.
  TXMLTag* hostTag = site->SettingsArea(kSiteHost);
  hostTag->WriteBool(QStringLiteral("backup_after_publish"), chkBackupAfterPublish->isChecked());
  // Written on every run, also as false, so a full publication does not leave its value behind for
  // the next run of changes.
  hostTag->WriteBool(QStringLiteral("empty_remote"), kind == TZvPublishKind::All);
  // 3. A host server.
  if (PublishServer(*site).isEmpty()) {
    Refuse(FMainForm, unattended, ZvTr("Please configure your host before publishing"));
    if (!unattended && HostWizardFactory()) dvlHostConfigurationClick(Sender);
    return;
  }
  // 4. Services used but switched off (a question: not in an unattended run).
  if (kind != TZvPublishKind::Erase && !unattended) {
    // An empty question means there is nothing to ask. No is an accepted answer: the run goes on
    // with those services still switched off.
    const int off = DeactivatedServices(*site);
    const QString question = DeactivatedServicesQuestion(off);
    if (!question.isEmpty() &&
        AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbYes) == mbYes)
      ActivateServices(*site, off);
  }
  // 5. The backup's name and place.
  if (chkBackupAfterPublish->isChecked()) {
    QString problem;
    // The folder is taken from the label, so the placeholder has to be compared in its translated
    // form. It is tested before the folder check, which would refuse it too but with a message
    // about a drive that cannot be reached. The first problem found is the one told.
    const QString folder = lblBackupPath->text();
    if (cbxBackupFilename->currentText().trimmed().isEmpty())
      problem = ZvTr("Please enter a name for your backup file.");
    else if (folder == ZvTr("<not defined yet>"))
      problem = ZvTr("Please select a location for the backup of your website.");
    else if (!QFileInfo(folder).isDir())
      problem = ZvTr("The backup location \"%s\" is not accessible. Please check this drive or choose another "
                     "location.")
                    .replace(QStringLiteral("%s"), folder);
    if (!problem.isEmpty()) {
      Refuse(FMainForm, unattended, problem);
      cbxBackupFilename->setFocus();
      return;
    }
  }
  // 6. The Internet, unless the host is on this computer or its local network. Stop while
  // waiting for the check ends the publication.
  bool online = true;
  // The method's return value and online say different things: false means the user stopped the
  // wait, while online holds the answer of the check. For a local host the check is not made and
  // online keeps its starting value of true.
  if (FInternetAvailable && !IsLocalNetworkHost(PublishTarget(PublishServer(*site), QStringLiteral("/")).Host) &&
      !CheckInternetWithoutBlocking(online)) {
    LogLine(QStringLiteral("Publication stopped while the Internet connection was checked"));
    return;
  }
  if (!online) {
    const QString text = ZvTr(
        "Your Internet connection must be active in order to be able to publish your "
        "site.\r\n\r\nPlease connect your computer to Internet now, then click OK to start "
        "publishing your site.");
    if (unattended) return UnattendedStop(FMainForm, QStringLiteral("no Internet connection"));
    // OK goes on at once; the connection is not tested a second time.
    if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK | mbCancel, mbOK) != mbOK) return;
  }
  // 7. The PHP test of a site with services (a question: not in an unattended run).
  if (kind != TZvPublishKind::Erase && !unattended && site->GetUseIServices()) {
    const QString question = PhpTestQuestion(*site);
    if (!question.isEmpty()) {
      if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo, mbYes) == mbYes) {
        dvlHostConfigurationClick(nullptr);
        return;
      }
      // The mail question is not asked again for this host.
      if (site->GetIServCap(QStringLiteral("php")) == iscSupported) PhpMailQuestionDeclined(*site);
    }
  }
  // 8. Pictures still being converted to WebP.
  if (FMainForm && FMainForm->imgWebPConvert && !FMainForm->imgWebPConvert->isHidden()) {
    if (unattended) return UnattendedStop(FMainForm, QStringLiteral("the pictures are still being converted to WebP"));
    // The progress is taken from the first bracketed part of the icon's hint: a hint ending in
    // "(40%)" gives "40%". The closing bracket is searched behind the opening one, and without a
    // pair the "%s" is replaced by nothing.
    const QString hint = FMainForm->imgWebPConvert->toolTip();
    const qsizetype open = hint.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : hint.indexOf(QLatin1Char(')'), open + 1);
    const QString done = close < 0 ? QString() : hint.mid(open + 1, close - open - 1);
    const QString text = GetAdviceMsg(*site, zvAdvWebPUnfinished, false, false).replace(QStringLiteral("%s"), done);
    if (AppServices().MessageBox(text, TZvMsgKind::Custom, mbYes | mbNo, mbNo) != mbYes) return;
  }
  // 9. The transfer card.
  dvlHost->setEnabled(false);
  // A stopped run leaves the "stopping" page in front and the Stop button hidden, so both are put
  // back before the next one.
  CardPanelPubProgress->setCurrentWidget(cpnlPubProgress);
  btnStopPublish->show();
  lblInformations->hide();
  // 10-11. The run; whatever happens, the host panel and the hosting entry come back.
  struct TAfter {
    TZvMainFrameEnd* f;
    ~TAfter() {
      // Asked again here because events are handled during the run: the panel is refreshed only if
      // a site is still open.
      if (CurrentSite()) f->RefreshHostPanel();
      f->dvlHost->setEnabled(true);
    }
  } after{this};
  PublishSite(Sender);
}

// ---- the run ----

bool TZvMainFrameEnd::PublishSite(QObject* Sender) {
  // True means that the transfer was run, whether it succeeded, failed or was stopped; the end
  // card tells which. False means that the run ended before the transfer.
  TZvSite* site = CurrentSite();
  if (!site) return false;
  const bool unattended = !Sender;
  const TZvPublishKind kind = KindOf(sbtEraseWebsite, sbtPublishAll, Sender);
  const QString server = PublishServer(*site);

  // The transfer program must be there before anything is built.
  if (QStandardPaths::findExecutable(TransferToolProgram()).isEmpty()) {
    const QString text = ZvTr("The transfer program \"%s\" is not installed, so the website cannot be published. "
                              "Please install it (for example with \"sudo apt install lftp\") and try again.")
                             .replace(QStringLiteral("%s"), TransferToolProgram());
    CardPanelPublish->setCurrentWidget(cpnlPublishHost);
    Refuse(FMainForm, unattended, text);
    return false;
  }

  // A stored password this computer cannot open is not sent empty (the host would only say
  // that it refused the login): the run ends here and says what to do.
  if (const QString problem = PublishPasswordProblem(*site); !problem.isEmpty()) {
    LogLine(QStringLiteral("Publish aborted on errors : ") + problem);
    if (unattended) {
      UnattendedStop(FMainForm, problem);
      return false;
    }
    // No transfer has run at this point, so the end card is filled by hand. The links to the
    // server log and the advice are hidden, as they could only show those of an earlier run.
    lblPublishEndTitle->setText(ZvTr("Publishing aborted on errors"));
    lblPublishEndDetails->setText(problem);
    SetRed(lblPublishEndDetails, true);
    lblPublishEndDetails->show();
    for (QWidget* w : std::initializer_list<QWidget*>{pnlBrowse, dvlBrowseHint, dvlPublishOnlineGuide, dvlViewFTPLog,
                                                      gbxErrorAdvices, pnlSubmitSitemap})
      w->hide();
    dvlSupport->show();
    // Once the password is typed again, Retry publishes.
    FLastPublishSender = Sender;
    btnPublishRetry->show();
    CardPanelPublish->setCurrentWidget(cpnlPublishEnd);
    if (FMainForm) {
      // The result waits for the user's return only if another frame is in front; on this frame
      // the end card is already visible.
      FMainForm->FShowPublishResults = !IsActiveFrame(FMainForm, *this);
      FMainForm->ShowPubStatus(3, problem);
    }
    return false;
  }

  // Legal issues, shown once.
  if (!unattended && site->ReadBoolSetting(QStringLiteral("site"), QStringLiteral("display_legal_warnings"), true)) {
    // Signs the box's font has (the report's no-entry sign is missing from common fonts).
    TZvLegalSigns signs;
    signs.Blocking = MessageBoxSign({signs.Blocking, QStringLiteral("\u2716"), QStringLiteral("\u00D7")});
    signs.Warning = MessageBoxSign({signs.Warning, QStringLiteral("!")});
    const QString text = LegalWarningMessage(TZvLegalReport::GetLegalCompliantInfo(*site), GetUILangCode(), signs);
    // The setting is switched off only after a warning was really shown. A site without issues is
    // therefore examined again at each attended run, and its first later issue is still told.
    if (!text.isEmpty()) {
      AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
      site->SettingsArea(QStringLiteral("site"))->WriteBool(QStringLiteral("display_legal_warnings"), false);
    }
  }

  // The sitemap panel waits for the outcome.
  pnlSubmitSitemap->hide();
  SetBingCaption(btnSubmitToGoogle, btnSubmitToBing);

  // The build.
  if (kind != TZvPublishKind::Erase) {
    // The build fills the local folder that the transfer sends. If it does not finish, the options
    // card comes back and the host is not touched. An erase needs no pages and skips it.
    if (!RunSiteBuild(*site, QStringLiteral("publish"))) {
      CardPanelPublish->setCurrentWidget(cpnlPublishHost);
      Badge(FMainForm, 0);
      return false;
    }
    AppServices().ProcessMessages();
  }

  const TZvPublishTarget target =
      PublishTarget(server, site->ReadStrSetting(kSiteHost, QStringLiteral("remote_pwd"), QStringLiteral("/")));

  // The transfer card.
  pgbPublishTotal->hide();
  Bevel1->hide();
  lblPublishTotal->setText(ZvTr("Publishing your site..."));
  CardPanelPublish->setCurrentWidget(cpnlPublishDetails);
  mmoFTPLog->clear();
  FAborted = false;
  FTransferRunning = false;
  lblInformations->setText(ZvTr("Publication in progress.\r\n\r\nWait please..."));

  const QString local = site->DirOutputPublish();
  // Shared end of a declined erase and of a finished transfer. It reads whether the advice box is
  // hidden to tell a failure, so that box must have its final state before the call. It captures
  // locals by reference and may not outlive this method.
  const auto bookkeeping = [&] {
    if (kind == TZvPublishKind::Erase) DeleteFolderTree(local);
    if (!FMainForm) return;
    const bool active = IsActiveFrame(FMainForm, *this);
    FMainForm->FPublishing = false;
    FMainForm->FShowPublishResults = !active;
    // The next activation refills the frame and shows the end card.
    if (!active) FSkipOnActivate = false;
    // A failure keeps its badge also on this frame, until it is clicked or the next run.
    const bool failed = !gbxErrorAdvices->isHidden();
    // A failure gives 3 on any frame. A good or stopped end gives 0 if this frame is active, as
    // the user sees the card, and 2 if another one is.
    FMainForm->ShowPubStatus(failed ? 3 : active ? 0 : 2, QString());
  };

  // The mask keeps the two keys and the comparison asks for both, so Ctrl alone or Shift alone
  // leaves the normal mode. The keys are read here, after the build, and not at the click on the
  // button.
  QString mode = PublishMode(kind, (AppServices().KeyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) ==
                                       (Qt::ControlModifier | Qt::ShiftModifier));
  if (kind == TZvPublishKind::Erase) {
    if (FBeep) FBeep();
    if (AppServices().MessageBox(ZvTr("Remove your website from your web hosting?"), TZvMsgKind::Warning,
                                 mbYes | mbNo | mbCancel, mbNo) != mbYes) {
      CardPanelPublish->setCurrentWidget(cpnlPublishHost);
      // The box may still be open from an earlier failure; left so, bookkeeping would mark the
      // declined erase as failed.
      gbxErrorAdvices->hide();
      bookkeeping();
      return false;
    }
  }

  // Start.
  FLastPublishSender = Sender;
  btnPublishRetry->hide();
  pgbPublishTotal->setValue(0);
  // Assumes failure until the success branch below writes true. btnDirectPublishClick reads this
  // value to ask whether the host settings should be looked at first.
  site->SettingsArea(kSiteHost)->WriteBool(QStringLiteral("publish_succeeded"), false);
  // Kept at once: a run the program does not finish reads as failed at the next opening.
  QString recordError;
  if (!WritePublicationRecord(*site, &recordError)) LogLine(recordError);
  Badge(FMainForm, 1);
  AppServices().ProcessMessages();
  LogLine(QStringLiteral("Publish starts on ") + target.Host);
  lblPublishEndDetails->clear();
  // The starting point for both the clock of timElapsedTimer and the duration shown in the title
  // of a successful run.
  FStartTime = QDateTime::currentDateTime();
  FAborted = false;
  if (FMainForm) {
    // From here on the publish buttons do nothing; bookkeeping sets it back at the end.
    FMainForm->FPublishing = true;
    FMainForm->FShowPublishResults = true;
  }
  imgSCPWait->show();
  timElapsed->start();

  const QString address = PublishSessionAddress(*site, target.Host);
  TZvTransferStatus status;
  bool succeeded = false;
  {
    // The destructor runs as soon as this block is left, also if SyncRemote throws. The clock and
    // the busy bar have therefore stopped before the outcome is shown, and a late Stop finds no
    // transfer to end.
    struct TEnd {
      TZvMainFrameEnd* f;
      ~TEnd() {
        f->FTransferRunning = false;
        f->timElapsed->stop();
        f->imgSCPWait->hide();
      }
    } end{this};
    FTransferRunning = true;
    // Never resumed (General/RSThreshold is not read): a broken transfer starts again whole.
    status = SyncRemote(
        *FTransferRun, address, local, target.Remote, site->DirData() + QStringLiteral("_temp/"), mode,
        [this](const QString& line) { mmoFTPLog->appendPlainText(line); }, GetSiteHostKey(*site));
  }

  // The outcome.
  if (FAborted) {
    // Tested before the status: once the user has stopped the transfer, that decides the outcome
    // whatever the transfer reports.
    LogLine(QStringLiteral("Publish aborted by user"));
    lblPublishEndTitle->setText(ZvTr("Publishing operation canceled by user"));
    QString details = ZvTr("Your site has been partially updated and may not be visible");
    // Names the new files that were left incomplete on the host, both on the card and in the log.
    // Nothing is added when the list is empty.
    if (!status.cutLeft.isEmpty()) {
      details += kCrLf + CutFilesLeftText(status.cutLeft);
      LogLine(QStringLiteral("New files left cut on the host: ") + status.cutLeft.join(QStringLiteral(", ")));
    }
    lblPublishEndDetails->setText(details);
    SetRed(lblPublishEndDetails, true);
    lblPublishEndDetails->show();
    // Hiding the advice box also tells bookkeeping that this end does not count as a failure.
    for (QWidget* w : std::initializer_list<QWidget*>{pnlBrowse, dvlBrowseHint, dvlSupport, dvlPublishOnlineGuide,
                                                      dvlViewFTPLog, gbxErrorAdvices})
      w->hide();
  } else if (status.success) {
    LogLine(QStringLiteral("Publish ends successfully (site : ") + target.Remote + QLatin1Char(')'));
    // These values are written before KeepRunValues puts them on disk, and both come before the
    // restore and the backup. Trouble in those later steps cannot turn a finished publication into
    // a failed one.
    TXMLTag* hostTag = site->SettingsArea(kSiteHost);
    hostTag->WriteBool(QStringLiteral("publish_succeeded"), true);
    hostTag->WriteBool(QStringLiteral("allow_fast_update"), true);
    TXMLTag* general = site->SettingsArea(kSiteGeneral);
    general->WriteDateTime(QStringLiteral("lastpublicationdate"), QDateTime::currentDateTime());
    general->WriteBool(QStringLiteral("lastpublicationuseiserv"), site->GetUseIServices());
    // The site was saved before the run (the save the button asks for, or none needed): only
    // the run's values are written, not the whole site again.
    KeepRunValues(true);
    bool restored = false;
    // Asked only in an attended run of a site that uses the services and has the restore marked as
    // wanted. The answer's result goes on to DoBackupAfterPublish.
    if (!unattended && site->GetUseIServices() &&
        site->ReadBoolSetting(QStringLiteral("site.iserv"), QStringLiteral("ask_for_is_data_restore"), false)) {
      if (FBeep) FBeep();
      if (AppServices().MessageBox(ZvTr("You have recently made a backup of your remote i-Services data before "
                                        "changing your host configuration.\r\n\r\nDo you want to restore these data "
                                        "now to your new host space?"),
                                   TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) == mbYes)
        restored = IS_RestoreData(*site, true, true, false);
    }
    // A backup that fails, also by an exception, is told in the title; the publication stays.
    QString backupError;
    try {
      backupError = DoBackupAfterPublish(Sender, restored);
    } catch (const std::exception& e) {
      // An empty string stands for a good backup, so an exception without a text gets a general
      // message.
      backupError = QString::fromUtf8(e.what());
      if (backupError.isEmpty()) backupError = ZvTr("An error occurred. Backup aborted.");
    } catch (...) {
      backupError = ZvTr("An error occurred. Backup aborted.");
    }
    if (!backupError.isEmpty()) LogLine(QStringLiteral("Backup after publication failed: ") + backupError);
    QString title = kind == TZvPublishKind::Erase
                        ? ZvTr("Success\r\nYour site has been successfully removed from your host space")
                        : ZvTr("Congratulations\r\nYour site has been successfully published");
    if (kind != TZvPublishKind::Erase) AfterPublicationRequests();
    if (!backupError.isEmpty()) title += ZvTr(" but backup has failed");
    succeeded = true;
    // The duration is passed in days, hence the division by the 86,400,000 milliseconds of a day:
    // twelve hours, 43,200,000, give 0.5. It is added after the backup's result, so the time of
    // the backup is included and the title ends with the brackets.
    title += QStringLiteral(" (") +
             FormatDurationDays(FStartTime.msecsTo(QDateTime::currentDateTime()) / 86400000.0) +
             QLatin1Char(')');
    lblPublishEndTitle->setText(title);
    lblPublishEndDetails->hide();
    pnlBrowse->show();
    dvlBrowseHint->show();
    dvlBrowse->setText(ZvTr("Click here to browse") + kCrLf + site->GetAbsoluteURL());
    for (QWidget* w : std::initializer_list<QWidget*>{dvlSupport, dvlPublishOnlineGuide, dvlViewFTPLog, gbxErrorAdvices})
      w->hide();
  } else {
    // Why, in plain words, and how the transfer ended; the tool's own messages go to the log.
    lblPublishEndDetails->setText(
        PublishFailureDetails(status.log, mmoFTPLog->toPlainText().split(QLatin1Char('\n'))).trimmed());
    SetRed(lblPublishEndDetails, true);
    lblPublishEndDetails->show();
    // The line breaks become blanks, so the failure takes one line in the event log.
    LogLine(QStringLiteral("Publish aborted on errors : ") + QString(status.log).replace(kCrLf, QStringLiteral(" ")));
    // Offered after a failed transfer and after a password that cannot be opened; a stopped run
    // leaves it hidden.
    btnPublishRetry->show();
    lblPublishEndTitle->setText(ZvTr("Publishing aborted on errors"));
    pnlBrowse->hide();
    dvlBrowseHint->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{dvlSupport, dvlPublishOnlineGuide, dvlViewFTPLog}) w->show();
    // The advice is filled in before the box is shown. Showing the box also makes bookkeeping
    // report the failure and keeps the sitemap panel away.
    FillAdvice(lblAdvice1, dvlUrl1, lblAdvice2, dvlUrl2, PublishErrorAdvice(*site));
    gbxErrorAdvices->show();
  }

  // Common end.
  mmoFTPLog->appendPlainText(lblPublishEndTitle->text());
  CardPanelPublish->setCurrentWidget(cpnlPublishEnd);
  if (gbxErrorAdvices->isHidden()) ShowSubmitSitemapPanel();
  bookkeeping();
  // Comes last, once the record is written, the card is in front and FPublishing is off again,
  // because it may switch the computer off.
  if (succeeded) AfterPublicationSoundAndPowerOff();
  return true;
}

void TZvMainFrameEnd::btnStopPublishClick() {
  if (AppServices().MessageBox(ZvTr("Your site is not fully uploaded.\r\nIf you choose to abort the transfer now, "
                                    "your site may not be viewable\r\n\r\nDo you want to abort publishing?"),
                               TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
    return;
  // The transfer goes on while the question is open and may have ended meanwhile. Tested after the
  // answer, so a finished run is not marked as stopped.
  if (!FTransferRunning) return;
  // Only this run's transfer (the tool and what it started) is ended.
  FTransferRun->Stop();
  mmoFTPLog->appendPlainText(QStringLiteral("Process killed"));
  // This handler runs while PublishSite is still inside SyncRemote. PublishSite reads the flag
  // after that call returns and then shows the cancelled outcome.
  FAborted = true;
  btnStopPublish->hide();
  lblInformations->hide();
  CardPanelPubProgress->setCurrentWidget(cpnlPubStop);
}

void TZvMainFrameEnd::timElapsedTimer() {
  // The lower limit of 0 covers a system clock set back during the run. 3725 seconds show as
  // 01:02:05; the remainder by a day keeps the value within what QTime can hold, so 90,000 seconds
  // show as 01:00:00.
  const qint64 seconds = std::max<qint64>(0, FStartTime.secsTo(QDateTime::currentDateTime()));
  lblPublishTotal->setText(ZvTr("Publishing your site...") + QStringLiteral(" (") +
                           QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss")) +
                           QLatin1Char(')'));
}

void TZvMainFrameEnd::btnPublishEndClick() { CardPanelPublish->setCurrentWidget(cpnlPublishHost); }

void TZvMainFrameEnd::btnPublishRetryClick() {
  if (FMainForm && FMainForm->FPublishing) return;
  // Repeats the kind of the last run. An unattended one left no sender, so it is repeated as
  // "Publish changes" and, now started by a user, may ask its questions.
  QObject* sender = FLastPublishSender ? FLastPublishSender : btnDirectPublish;
  FRetrying = true;
  // btnDirectPublishClick has many ways out; the destructor clears the flag on each of them, so
  // the next ordinary click asks about the failed run again.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{FRetrying};
  btnDirectPublishClick(sender);
}

// Looks at the current pages and the link's own hidden state instead of isVisible, so the answer
// does not depend on the window being on screen.
bool TZvMainFrameEnd::IsSupportAfterPublicationShown() const {
  return tabPublishMain->currentWidget() == tabPublish && CardPanelPublish->currentWidget() == cpnlPublishEnd &&
         !dvlSupport->isHidden();
}

void TZvMainFrameEnd::dvlSupportClick() {
  // Sends the text of the end card together with the lines of the transfer log, as they stand at
  // the click.
  if (FShowSupport)
    FShowSupport(4, PublishSupportText(lblPublishEndDetails->text(), mmoFTPLog->toPlainText().split(QLatin1Char('\n'))));
}

void TZvMainFrameEnd::dvlViewFTPLogClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString folder = site->DirData() + QStringLiteral("_temp/");
  // The folder is the one PublishSite gives to SyncRemote. The names are tried in this order and
  // the first file that has content is opened; if both are missing or empty, the click does
  // nothing.
  for (const char* name : {"SyncRemote.ftplog.txt", "SyncRemote.ftplog.live.txt"}) {
    const QFileInfo file(folder + QString::fromLatin1(name));
    if (file.isFile() && file.size() > 0) return OpenLocalFile(file.filePath());
  }
}

// ---- the sitemap submission ----

void TZvMainFrameEnd::ShowSubmitSitemapPanel() {
  TZvSite* site = CurrentSite();
  // An engine without a submission address has its button hidden, and with neither address the
  // whole panel stays away.
  const bool google = !SitemapPingAddress(TZvSearchEngine::Google).isEmpty();
  const bool bing = !SitemapPingAddress(TZvSearchEngine::Bing).isEmpty();
  btnSubmitToGoogle->setVisible(google);
  btnSubmitToBing->setVisible(bing);
  pnlSubmitSitemap->setVisible(google || bing);
  // A site that makes no sitemap still shows the panel, but greyed out: there is nothing to
  // submit.
  const bool sitemap = site && site->GetUseSitemap();
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, btnSubmitToGoogle, btnSubmitToBing}) w->setEnabled(sitemap);
}

void TZvMainFrameEnd::btnSubmitToBingClick(QObject* Sender) {
  // Serves both buttons; a sender other than the Bing button counts as Google.
  const TZvSearchEngine engine =
      Sender && Sender == btnSubmitToBing ? TZvSearchEngine::Bing : TZvSearchEngine::Google;
  // The request owns what it uses: copies of the addresses and the place of its answer. A stop
  // leaves it to end on its own and shows nothing.
  auto result = std::make_shared<TZvSitemapSubmitResult>();
  // The label is read here, before the request starts, because Qt allows widgets to be used from
  // the GUI thread only.
  const QString site = dvlSiteURL->text(), language = GetUILangCode();
  if (!ZvRunWithoutBlocking(this, ZvTr("Sending the sitemap to the search engine..."),
                            [result, engine, site, language] { *result = SubmitSitemap(engine, site, language); }))
    return;
  if (FShowHtmlMessage) FShowHtmlMessage(result->Accepted ? mtInformation : mtWarning, result->Message);
}

// Returns false if the user stopped the wait, and then leaves online as the caller set it. True
// means that the check has ended and online holds its answer, which may itself be false.
bool TZvMainFrameEnd::CheckInternetWithoutBlocking(bool& online) {
  // The check owns what it uses: a copy of the test and the place of its answer.
  auto answer = std::make_shared<std::atomic<bool>>(false);
  const std::function<bool()> check = FInternetAvailable;
  TZvWaitOptions options;
  options.Shown = &FInternetWaitDialog;
  if (!ZvRunWithoutBlocking(
          this, ZvTr("Checking the Internet connection..."), [answer, check] { *answer = check && check(); }, options))
    return false;
  online = answer->load();
  return true;
}
