/*
 * Announces a newer version with two links and a button, and reports the user's choice as the
 * modal result. The constructor creates the texts with their %s marks, runs FormCreated and then
 * fills in the version numbers. The download link asks for confirmation before it closes with
 * mrOk, the other link opens a web page and keeps the dialog open, and the button stores the
 * current time before it closes with mrCancel.
 */
#include "fzvDialogUpdateZarvo.h"

#include <QtCore/QDateTime>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvServiceLinks.h"

TZvDialogUpdateZarvo::TZvDialogUpdateZarvo(QWidget* owner, const QString& currentVersion,
                                           const QString& newVersion)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogUpdateZarvo"));
  setWindowTitle(ZvTrNoop("Zarvo Update"));
  auto* root = new QVBoxLayout(this);
  lblRSSHelpTitle = new QLabel(ZvTrNoop("An update of Zarvo is available"), this);
  lblRSSHelpTitle->setObjectName(QStringLiteral("lblRSSHelpTitle"));
  QFont title = lblRSSHelpTitle->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.4);
  lblRSSHelpTitle->setFont(title);
  lblUpdateText = new QLabel(ZvTrNoop("Zarvo version %s is released (you are using version %s). Use the links below to see what's new in this update and how to install it. Your website and your settings will remain unchanged after the upgrade."), this);
  lblUpdateText->setObjectName(QStringLiteral("lblUpdateText"));
  lblUpdateText->setWordWrap(true);
  // Plain text keeps QLabel from guessing that the text, version numbers included, is markup.
  lblUpdateText->setTextFormat(Qt::PlainText);
  dvlWhatsNew = new TDVLabel(this);
  dvlWhatsNew->setObjectName(QStringLiteral("dvlWhatsNew"));
  dvlWhatsNew->setText(ZvTrNoop("What's new in Zarvo %s?"));
  dvlWhatsNew->SetHyperLink(true);
  dvlDownload = new TDVLabel(this);
  dvlDownload->setObjectName(QStringLiteral("dvlDownload"));
  dvlDownload->setText(ZvTrNoop("How to upgrade to Zarvo %s?"));
  dvlDownload->SetHyperLink(true);
  // The casts give the list one element type; QLabel* and TDVLabel* mixed would not deduce.
  for (QLabel* l : {lblRSSHelpTitle, lblUpdateText, static_cast<QLabel*>(dvlWhatsNew), static_cast<QLabel*>(dvlDownload)})
    root->addWidget(l);
  root->addStretch();
  btnRemindLater = new QPushButton(ZvTrNoop("Remind me later"), this);
  btnRemindLater->setObjectName(QStringLiteral("btnRemindLater"));
  // Without this, Enter could press the button from another widget and so postpone the reminder
  // unasked.
  btnRemindLater->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnRemindLater);
  root->addLayout(buttons);
  connect(dvlWhatsNew, &TDVLabel::clicked, this, &TZvDialogUpdateZarvo::dvlWhatsNewClick);
  connect(dvlDownload, &TDVLabel::clicked, this, &TZvDialogUpdateZarvo::dvlDownloadClick);
  connect(btnRemindLater, &QPushButton::clicked, this, &TZvDialogUpdateZarvo::btnRemindLaterClick);
  FormCreated();
  // Filled from the label's present text, not from the literal, so whatever was done to the
  // caption before this point is kept. The first %s takes the new version and the second the
  // current one, the reverse of the constructor's parameter order.
  lblUpdateText->setText(FormatPercentS(lblUpdateText->text(), {newVersion, currentVersion}));
  dvlWhatsNew->setText(FormatPercentS(dvlWhatsNew->text(), {newVersion}));
  dvlDownload->setText(FormatPercentS(dvlDownload->text(), {newVersion}));
  // 661 by 334 pixels at 144 pixels per inch, centred on the screen.
  resize(441, 223);
  // Needs the size set just above: on a free area of 1920 by 1080 the corner lands at 959 - 220 =
  // 739 and 539 - 111 = 428.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TZvDialogUpdateZarvo::dvlWhatsNewClick() { ShellOpenWebAddress(GetOnlineURL(12)); }

// Opens no page and closes no program itself: mrOk tells the caller to do so. If the question is
// cancelled, the dialog stays open.
void TZvDialogUpdateZarvo::dvlDownloadClick() {
  QApplication::beep();
  if (zvMessageDlg(ZvTr("UPGRADE INSTRUCTIONS : when you will click the OK button below, Zarvo will be closed and you will be redirected to our website in order to download and install the new version of Zarvo. Restart Zarvo after the installation."),
                   mtInformation, mbOK | mbCancel) == mrOk)
    done(mrOk);
}

// The date is written before the dialog closes; the two link handlers leave it untouched.
void TZvDialogUpdateZarvo::btnRemindLaterClick() {
  SettingsIni().WriteDateTime(QStringLiteral("Updates"), QStringLiteral("LastRemindDate"),
                              QDateTime::currentDateTime());
  done(mrCancel);
}
