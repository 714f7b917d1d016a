// The host information panel of the publish page: where the site goes (host, transfer
// account and folder, address, last publication, size, server-side services, e-mail
// sender), the card that explains web hosting when no host is known, and the hosting wizard.
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "uzvSiteSettingsBase.h"
#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmailAccounts.h"
#include "uzvFormTargets.h"
#include "uzvHostWizard.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

const QString kWebHost = QStringLiteral("WebHost");

// Reads a hosting value from the program's settings. RefreshHostPanel passes it as the default of
// a site setting, which gives the order: the site's own value, the program's value, then def.
QString ProgramHostDefault(const char* key, const QString& def) {
  return SettingsIni().ReadString(kWebHost, QString::fromLatin1(key), def);
}

// An empty style sheet gives the label its normal colour back, so the same call also undoes an
// earlier red.
void HostPanelSetRed(QLabel* label, bool red) {
  label->setStyleSheet(red ? QStringLiteral("color:#FF0000;") : QString());
}

QString DateText(const QDateTime& d) {
  const QLocale locale;
  return locale.toString(d.date(), QLocale::ShortFormat) + u' ' + locale.toString(d.time(), QLocale::LongFormat);
}

// The no-host card's text: publishing needs a host; PHP is recommended; free or paid.
const char* const kHost2Configure = ZvTrNoop(
    "To publish your website on Internet, you need a web hosting service: Zarvo sends your website to it."
    "<br><br>The dynamic services of Zarvo (user comments, forms, ...) are PHP scripts, so a web hosting "
    "service with PHP support is highly recommended."
    "<br><br>You may choose a <a:free>free hosting service</a>, or a paid one to get your own domain name."
    "<br><br><a:#>More information on web hosting services...</a>");

} // namespace

void TZvMainFrameEnd::BuildHostCard() {
  auto* card = new QVBoxLayout(cpnlPublishHost);
  Panel4 = new QWidget(cpnlPublishHost);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  card->addWidget(Panel4);
  card->addStretch(1);
  auto* grid = new QGridLayout(Panel4);
  grid->setColumnStretch(1, 1);
  // Row counter shared by the two helpers below. A caption goes into the current row without
  // advancing, and its value then fills the second column and moves on, so the caption has to be
  // added first.
  int row = 0;
  const auto caption = [&](const char* text, const char* name = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text), Panel4);
    if (name) l->setObjectName(QString::fromLatin1(name));
    grid->addWidget(l, row, 0, Qt::AlignTop);
    return l;
  };
  const auto value = [&](QLabel* l, const char* name) {
    l->setObjectName(QString::fromLatin1(name));
    // The flag is added to those the label already has, so the HTML labels passed in keep whatever
    // interaction they were built with.
    l->setTextInteractionFlags(l->textInteractionFlags() | Qt::TextSelectableByMouse);
    grid->addWidget(l, row++, 1);
    return l;
  };
  lblHost = caption(ZvTrNoop("Your host:"), "lblHost");
  dvlHostConfiguration = new TDVHtmlLabel(Panel4);
  dvlHostConfiguration->setObjectName(QStringLiteral("dvlHostConfiguration"));
  grid->addWidget(dvlHostConfiguration, row++, 1);
  caption(ZvTrNoop("Server:"));
  lblFTPHost = value(new QLabel(Panel4), "lblFTPHost");
  caption(ZvTrNoop("Username:"));
  lblFTPUsername = value(new QLabel(Panel4), "lblFTPUsername");
  caption(ZvTrNoop("Directory:"));
  lblFTPRemoteDir = value(new QLabel(Panel4), "lblFTPRemoteDir");
  // This label is placed in no grid row and stays hidden; RefreshHostPanel still keeps its text up
  // to date.
  lblFTPMode = new QLabel(Panel4);
  lblFTPMode->setObjectName(QStringLiteral("lblFTPMode"));
  lblFTPMode->hide();
  caption(ZvTrNoop("Website URL:"));
  dvlSiteURL = new TDVLabel(Panel4);
  dvlSiteURL->SetHyperLink(true);
  dvlSiteURL->setToolTip(ZvTrNoop("Click here to see the internet version of your website"));
  value(dvlSiteURL, "dvlSiteURL");
  // Must follow value(), which has just made the text selectable: here the label is a link, and a
  // click should open it rather than start a selection.
  dvlSiteURL->setTextInteractionFlags(Qt::NoTextInteraction);
  caption(ZvTrNoop("Last publication:"));
  lblSiteLastPublication = value(new QLabel(Panel4), "lblSiteLastPublication");
  caption(ZvTrNoop("Website size:"));
  lblSiteSize = value(new QLabel(Panel4), "lblSiteSize");
  dvlHostConf = new QLabel(ZvTrNoop("Web hosting configuration"), Panel4);
  dvlHostConf->setObjectName(QStringLiteral("dvlHostConf"));
  QFont bold = dvlHostConf->font();
  bold.setBold(true);
  dvlHostConf->setFont(bold);
  // The heading spans both columns and advances the row itself, as no caption and value pair does
  // it.
  grid->addWidget(dvlHostConf, row++, 0, 1, 2);
  caption(ZvTrNoop("i-Services:"));
  dvlIServStatus = new TDVHtmlLabel(Panel4);
  value(dvlIServStatus, "dvlIServStatus");
  caption(ZvTrNoop("Email sender:"));
  dvlEmailSender = new TDVHtmlLabel(Panel4);
  value(dvlEmailSender, "dvlEmailSender");
  lblQRCode = caption(ZvTrNoop("QR code:"), "lblQRCode");
  pnlQRCode = new QWidget(Panel4);
  pnlQRCode->setObjectName(QStringLiteral("pnlQRCode"));
  grid->addWidget(pnlQRCode, row++, 1);
}

void TZvMainFrameEnd::BuildNoHostCard() {
  auto* card = new QVBoxLayout(cpnlPublishNoHost);
  lblHost2Configure = new TDVHtmlLabel(cpnlPublishNoHost);
  lblHost2Configure->setObjectName(QStringLiteral("lblHost2Configure"));
  lblHost2Configure->setWordWrap(true);
  // The link targets inside the markup, "free" and "#", are the strings that
  // lblHost2ConfigureAnchorClick tells apart, so both have to change together.
  lblHost2Configure->SetMarkup(QString::fromUtf8(kHost2Configure));
  btnFirstHostConfig = new QPushButton(ZvTrNoop("Configure your web hosting service..."), cpnlPublishNoHost);
  btnFirstHostConfig->setObjectName(QStringLiteral("btnFirstHostConfig"));
  btnFirstHostConfig->setDefault(true);
  card->addWidget(lblHost2Configure);
  card->addWidget(btnFirstHostConfig, 0, Qt::AlignLeft);
  card->addStretch(1);
}

QString TZvMainFrameEnd::HostWithModifyLink(const QString& hostName) {
  return hostName + QStringLiteral(" <a:#>(") + ZvTr("Modify").toLower() + QStringLiteral("...)</a>");
}

// Cuts at the first slash, after turning backslashes into slashes: "host/www/site" gives the
// server "host" and the folder "www/site", without a leading slash. A value with no slash gives
// the folder "/", while "host/" gives an empty one.
void TZvMainFrameEnd::SplitFtpServer(const QString& value, QString& server, QString& folder) {
  const QString s = QString(value).replace(u'\\', u'/');
  const qsizetype slash = s.indexOf(u'/');
  if (slash < 0) {
    server = s;
    folder = QStringLiteral("/");
  } else {
    server = s.left(slash);
    folder = s.mid(slash + 1);
  }
}

// Fills the panel from the settings of the current site, chooses the card shown, and returns
// whether a host is known. The result says nothing about a publication: a host can be defined for
// a site that was never published.
bool TZvMainFrameEnd::RefreshHostPanel() {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  // From now on the element exists: the program's default host no longer stands in for it.
  TXMLTag* hostTag = site->XMLData()->FindTag(kSiteHost, true);
  hostTag->FindTag(QStringLiteral("host_name"), true);

  QString hostName = site->ReadStrSetting(kSiteHost, QStringLiteral("host_name"), QString());
  dvlHostConfiguration->SetMarkup(HostWithModifyLink(hostName));
  // For a custom host the FTP server takes the place of the name, first the site's own value, then
  // the program's default. If both are empty the host counts as not defined, and the markup set
  // just above is replaced.
  if (IsCustomHostName(hostName))
    hostName = site->ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"), ProgramHostDefault("Host", QString()));

  const bool defined = !hostName.isEmpty();
  if (!defined) {
    dvlHostConfiguration->SetMarkup(
        HtmlToLabelMarkup(ZvTr("<a href=\"#\">not defined yet, click here</a>")));
    // Emptied so that the values of a site shown earlier do not remain next to "not defined yet".
    for (QLabel* l : {lblFTPHost, lblFTPUsername, lblFTPRemoteDir, lblFTPMode}) l->clear();
    dvlIServStatus->SetMarkup(QString());
    dvlEmailSender->SetMarkup(QString());
  } else {
    const QString notDefined = ZvTr("<not defined yet>");
    lblFTPUsername->setText(
        site->ReadStrSetting(kSiteHost, QStringLiteral("login"), ProgramHostDefault("LOGIN", notDefined)));
    dvlHostConfiguration->SetMarkup(HostWithModifyLink(hostName));
    // The site's choice comes first, then the program's; with neither, passive mode is assumed.
    const bool passive = site->ReadBoolSetting(kSiteHost, QStringLiteral("ftp_passive"),
                                               SettingsIni().ReadBool(kWebHost, QStringLiteral("PassiveFTP"), true));
    lblFTPMode->setText(passive ? ZvTr("Passive") : ZvTr("Active"));

    QString status;
    // The capabilities are tested from the strongest down: working mail implies "Activated", PHP
    // without mail adds "but no email", and a host where neither is known to be supported is shown
    // in red.
    if (!site->GetUseIServices())
      status = ZvTr("Not used");
    else if (site->GetIServCap(QStringLiteral("phpmail")) == iscSupported)
      status = ZvTr("Activated");
    else if (site->GetIServCap(QStringLiteral("php")) == iscSupported)
      status = ZvTr("Activated") + u' ' + ZvTr("but no email");
    else
      status = QStringLiteral("<fc:#FF0000><b>") + ZvTr("Not activated") + QStringLiteral("</b></fc>");
    dvlIServStatus->SetMarkup(status);

    QString server, folder;
    SplitFtpServer(
        site->ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"), ProgramHostDefault("Host", notDefined)), server,
        folder);
    lblFTPHost->setText(server);
    lblFTPRemoteDir->setText(folder);

    // With a default e-mail account its user name is shown as the SMTP sender; an empty name means
    // that there is none, and the site's default address is shown with PHP mail() instead.
    const QString smtpUser = TZvEmailAccount::GetDefaultUserName();
    dvlEmailSender->SetMarkup(!smtpUser.isEmpty() ? smtpUser + QStringLiteral(" [ SMTP ]")
                                                  : GetDefaultUserEmail(*site) + QStringLiteral(" [ PHP mail() ]"));
  }

  const TXMLTag* general = site->XMLData()->FindTag(QStringLiteral("site.general"));
  // The presence of the element is what counts, not its date. general can be null for a site
  // without that area, and is tested first.
  const bool published = general && general->FindTag(QStringLiteral("lastpublicationdate"));
  const QString url = site->GetAbsoluteURL();
  if (!url.isEmpty()) {
    dvlSiteURL->show();
    // Not final: for a site that has an address but was never published, the branch further down
    // hides the QR code again.
    pnlQRCode->show();
    dvlSiteURL->setText(url);
    // The address is displayed as soon as it is known, but it can be clicked only after a
    // publication, when there is something online to open.
    dvlSiteURL->setEnabled(published);
    FillQRCodePanel();
  } else {
    dvlSiteURL->hide();
    dvlSiteURL->clear();
    dvlSiteURL->setEnabled(false);
    pnlQRCode->hide();
  }
  lblHost->show();
  dvlHostConfiguration->show();
  RefreshSiteSizeLabel();

  UpdatePublishButtons();
  // The options that only make sense once the site can be published.
  for (QWidget* w : std::initializer_list<QWidget*>{chkStopPublishOnWarnings, cbxMaxOptimAccepted, chkPlaySoundAfterPublish})
    w->setVisible(published || !url.isEmpty());
  // A publication that failed (or was stopped) since the last one that went well says so.
  const TXMLTag* succeeded = site->XMLData()->FindTag(QStringLiteral("site.host.publish_succeeded"));
  // Three conditions: an outcome was recorded, no publication is running now, and the recorded
  // value is false. A site without the element is therefore not reported as failed.
  const bool failed = succeeded && !(FMainForm && FMainForm->FPublishing) &&
                      !site->ReadBoolSetting(kSiteHost, QStringLiteral("publish_succeeded"), true);
  // A run going on, or the failure of the last one, stays on screen until the user leaves it.
  const bool showingRun = CardPanelPublish->currentWidget() == cpnlPublishDetails ||
                          (CardPanelPublish->currentWidget() == cpnlPublishEnd && !btnPublishRetry->isHidden());
  if (published) {
    // The current time is merely the fallback for a date that cannot be read; published already
    // guarantees that the element is there.
    QString last = DateText(general->ReadDateTime(QStringLiteral("lastpublicationdate"), QDateTime::currentDateTime()));
    if (failed) last += QStringLiteral(" (") + ZvTr("the last attempt failed") + QLatin1Char(')');
    lblSiteLastPublication->setText(last);
    lblQRCode->show();
    pnlQRCode->show();
  } else {
    lblSiteLastPublication->setText(failed ? ZvTr("failed") : ZvTr("not published yet"));
    lblQRCode->hide();
    pnlQRCode->hide();
    // The card changes for unpublished sites alone: without an address the card that explains
    // hosting appears, with one the host information. A run or its failure on screen takes
    // precedence over both.
    if (showingRun) {
      // Left as it is.
    } else if (url.isEmpty()) {
      CardPanelPublish->setCurrentWidget(cpnlPublishNoHost);
      AppServices().ProcessMessages();
    } else {
      CardPanelPublish->setCurrentWidget(cpnlPublishHost);
    }
  }
  HostPanelSetRed(lblSiteLastPublication, failed);
  return defined;
}

// Runs the hosting wizard. A null Sender means that the call does not come from the link, and the
// wizard then opens at its PHP test step. Nothing changes in the site here if no wizard is
// available or the user cancels it.
void TZvMainFrameEnd::dvlHostConfigurationClick(QObject* Sender) {
  if (!HostWizardFactory()) {
    AppServices().MessageBox(ZvTr("The hosting configuration wizard is not available in this version."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  std::unique_ptr<IZvHostWizard> wizard = HostWizardFactory()(this);
  if (!wizard) return;
  if (!Sender) wizard->GoToPHPTestStep();
  if (!wizard->Execute()) return;
  // The site is fetched after the wizard has closed. The host may be another one now, so the fast
  // update is switched off before the panel is filled again from the new settings.
  if (TZvSite* site = CurrentSite()) {
    // Straight into the settings tree: the site is not marked modified.
    site->XMLData()->FindTag(kSiteHost, true)->WriteBool(QStringLiteral("allow_fast_update"), false);
    RefreshHostPanel();
  }
}

void TZvMainFrameEnd::lblHost2ConfigureAnchorClick(const QString& link) {
  if (link == QLatin1String("free")) {
    // The provider's sign-up page comes from the maker's options file only.
    const QString url = MakerOption(QStringLiteral("FR-Hosts"), QStringLiteral("Free"));
    // Without an address in the options file the click opens nothing, and a line in the log is the
    // only trace.
    if (url.isEmpty())
      AppServices().Log(QStringLiteral("No free hosting address in the maker's options file"));
    else
      OpenAddress(url);
  } else if (link.startsWith(QLatin1String("http://"))) {
    OpenAddress(link);
  } else {
    // Reached by link targets that match neither case above, such as the "#" of the last link on
    // the card.
    OpenOnlineLink(20);
  }
}
