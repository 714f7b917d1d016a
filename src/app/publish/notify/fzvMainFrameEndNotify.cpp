// The program's own notification page of the publish frame: its controls, the composer
// filled from the site, the sending parameters and the sending of the notification e-mail
// (through the user's mail program or the program's SMTP client).
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <memory>

#include "fzvDataModule.h"
#include "fzvDialogNotifyParams.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVMAPI.h"
#include "sDVSmtp.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvContactLines.h"
#include "uzvNamedWidget.h"
#include "uzvServicesData.h"
#include "uzvSite.h"

namespace {

const QString kNotify = QStringLiteral("site.general.notifyemail");
// The area that TZvDialogNotifyParams writes. The sending reads its values from there and not from
// the dialog, so paths and keys must match on both sides.
const QString kParams = QStringLiteral("site.general.notifyemail.sendparams");
// Begins with a slash because it is appended to an address whose trailing slashes have been
// removed.
const QString kUnsubscribePath = QStringLiteral("/_iserv/mailinglist/unsubscribe.php");

// The hint serves as tooltip and accessible name, and as the caption too when there is no data
// module to supply an icon.
QToolButton* ContactButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  else b->setText(QString::fromUtf8(hint));
  // A tool button takes the focus by Tab only; this adds the click.
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

// The site's address as its pages give it (no trailing slash), read in the publication mode.
struct TPublishModeAddress {
  // The site is in publication mode exactly as long as this object lives, so it belongs in a short
  // block. The earlier mode isn't saved: the destructor sets "design" in any case.
  TZvSite& site;
  QString Unsubscribe;
  QString Address;
  explicit TPublishModeAddress(TZvSite& s) : site(s) {
    // Has to come first, since the text and the address below are to be read in publication mode.
    site.SetMode(QStringLiteral("publish"));
    if (site.GetUseISMailingList()) {
      Unsubscribe = site.ReadStrSetting(QStringLiteral("site.iserv.mailinglist.config"), QStringLiteral("unsubsign"),
                                        ZvTr("Click here to unsubscribe from this mailing list: "));
      Address = site.GetAbsoluteURL();
      while (Address.endsWith(QLatin1Char('/'))) Address.chop(1);
    }
  }
  ~TPublishModeAddress() { site.SetMode(QStringLiteral("design")); }
  // The text decides: it is empty when the mailing list service is off, and also when the site
  // stores an empty one.
  bool HasLink() const { return !Unsubscribe.isEmpty(); }
};

} // namespace

// Builds the controls and connects them; the values come later, from FillNotifyPage. tabZarvoMail,
// tabQuiply and pnlQuiplyButtons must exist beforehand, as they become parents here.
void TZvMainFrameEnd::BuildNotifyPage() {
  auto* page = new QHBoxLayout(tabZarvoMail);
  // The contact list with its commands.
  auto* left = new QVBoxLayout();
  lvwContacts = Named(new QTreeWidget(tabZarvoMail), "lvwContacts");
  lvwContacts->setColumnCount(2);
  lvwContacts->setHeaderLabels({ZvTrNoop("Name"), ZvTrNoop("Email")});
  lvwContacts->setRootIsDecorated(false);
  lvwContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The edit and delete commands work on the current row alone, so more than one selected row
  // would mislead.
  lvwContacts->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing into a cell would change the list but not the store; a double click opens the contact
  // dialog instead.
  lvwContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The order is fixed by TContactItem, so the header offers no sorting.
  lvwContacts->header()->setSectionsClickable(false);
  lvwContacts->header()->setStretchLastSection(true);
  lvwContacts->setColumnWidth(0, 225);
  lvwContacts->setMinimumWidth(380);
  left->addWidget(lvwContacts, 1);
  auto* buttons = new QHBoxLayout();
  sbtAddContact = ContactButton(tabZarvoMail, "sbtAddContact", ZvTrNoop("Add a contact"), "account-plus-outline");
  sbtImportContact = ContactButton(tabZarvoMail, "sbtImportContact", ZvTrNoop("Import contacts"), "file-import-outline");
  sbtEditContact = ContactButton(tabZarvoMail, "sbtEditContact", ZvTrNoop("Edit contact"), "account-edit-outline");
  sbtDeleteContact = ContactButton(tabZarvoMail, "sbtDeleteContact", ZvTrNoop("Delete contact"), "account-remove-outline");
  sbtExportContact = ContactButton(tabZarvoMail, "sbtExportContact", ZvTrNoop("Export contacts"), "file-export-outline");
  for (QToolButton* b : {sbtAddContact, sbtImportContact, sbtEditContact, sbtDeleteContact, sbtExportContact})
    buttons->addWidget(b);
  dvlDeleteAllContacts = Named(new QPushButton(ZvTrNoop("Delete"), tabZarvoMail), "dvlDeleteAllContacts");
  dvlDeleteAllContacts->setFlat(true);
  dvlDeleteAllContacts->setCursor(Qt::PointingHandCursor);
  // LoadContactList enables it as soon as there are rows.
  dvlDeleteAllContacts->setEnabled(false);
  buttons->addWidget(dvlDeleteAllContacts);
  buttons->addStretch(1);
  lblTotalContacts = Named(new QLabel(tabZarvoMail), "lblTotalContacts");
  lblTotalContacts->hide();
  buttons->addWidget(lblTotalContacts);
  left->addLayout(buttons);
  page->addLayout(left, 1);

  // The composer.
  auto* right = new QVBoxLayout();
  lblNotifyIntro = Named(new QLabel(ZvTrNoop("Sending from Zarvo is limited: mail providers accept only a small number "
                                             "of recipients, many identical messages may get you taken for a spammer, "
                                             "and the message is plain text only. For newsletters, we recommend the "
                                             "Quiply e-mailing service."),
                                    tabZarvoMail),
                         "lblNotifyIntro");
  lblNotifyIntro->setWordWrap(true);
  right->addWidget(lblNotifyIntro);
  auto* lblTitle = Named(new QLabel(ZvTrNoop("Email subject"), tabZarvoMail), "lblNotifyTitle");
  edtNotifyTitle = Named(new QLineEdit(tabZarvoMail), "edtNotifyTitle");
  lblTitle->setBuddy(edtNotifyTitle);
  right->addWidget(lblTitle);
  right->addWidget(edtNotifyTitle);
  auto* lblContent = Named(new QLabel(ZvTrNoop("Message"), tabZarvoMail), "lblNotifyContent");
  mmoNotifyContent = Named(new QPlainTextEdit(tabZarvoMail), "mmoNotifyContent");
  // Tab moves on to the next control instead of putting a tab character into the message.
  mmoNotifyContent->setTabChangesFocus(true);
  lblContent->setBuddy(mmoNotifyContent);
  right->addWidget(lblContent);
  right->addWidget(mmoNotifyContent, 1);
  chkUseBCC = Named(new QCheckBox(ZvTrNoop("Hide recipient list using BCC (your contacts will not see other recipients)"),
                                  tabZarvoMail),
                    "chkUseBCC");
  right->addWidget(chkUseBCC);
  auto* sendRow = new QHBoxLayout();
  sendRow->addStretch(1);
  btnNotifyParams = Named(new QPushButton(ZvTrNoop("MAPI / SMTP parameters"), tabZarvoMail), "btnNotifyParams");
  // Never shown by this code, but still in use: its "Tag" property carries the result of the
  // parameters dialog to btnNotifyClick.
  btnNotifyParams->hide();
  btnNotify = Named(new QPushButton(ZvTrNoop("Send"), tabZarvoMail), "btnNotify");
  btnNotify->setDefault(true);
  sendRow->addWidget(btnNotifyParams);
  sendRow->addWidget(btnNotify);
  right->addLayout(sendRow);
  page->addLayout(right, 1);

  // The Quiply page: the copy of the addresses for the service's list.
  btnExportContactsToQuiply = Named(new QPushButton(ZvTrNoop("Export your contacts to Quiply"), pnlQuiplyButtons),
                                    "btnExportContactsToQuiply");
  // Stays hidden; GetContactsText puts the same text here as on the clipboard.
  mmoClipBoard = Named(new QPlainTextEdit(tabQuiply), "mmoClipBoard");
  mmoClipBoard->hide();
  // It joins the page's button row after its first button.
  if (auto* row = qobject_cast<QBoxLayout*>(pnlQuiplyButtons->layout())) row->insertWidget(1, btnExportContactsToQuiply);

  // "Remove all": the link's caption.
  QString removeAll = ZvTr("Remove \"%s\"?").replace(QStringLiteral("\"%s\""), ZvTr("All").toLower());
  // Turns the question into a caption: with "All" inserted, Remove "%s"? reads Remove all? and
  // ends as Remove all. The first character removed is the inverted question mark that opens a
  // Spanish question.
  removeAll.remove(QChar(0x00BF)).remove(QLatin1Char('?'));
  // Parked in a property, because the visible text is set only when FillNotifyPage runs.
  dvlDeleteAllContacts->setProperty("zvNotifyCaption", removeAll.trimmed());

  // The default file picker. dvlImportContactClick calls it through this member, so another
  // function can take its place.
  FOpenTextFile = [this](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, QString(), filter);
  };
  connect(lvwContacts, &QTreeWidget::itemSelectionChanged, this, [this] { lvwContactsSelectItem(); });
  connect(lvwContacts, &QTreeWidget::itemDoubleClicked, this, [this] { dvlEditContactClick(); });
  connect(sbtAddContact, &QToolButton::clicked, this, [this] { dvlAddContactClick(); });
  connect(sbtImportContact, &QToolButton::clicked, this, [this] { dvlImportContactClick(); });
  connect(sbtEditContact, &QToolButton::clicked, this, [this] { dvlEditContactClick(); });
  connect(sbtDeleteContact, &QToolButton::clicked, this, [this] { dvlDeleteContactClick(); });
  connect(sbtExportContact, &QToolButton::clicked, this, [this] { dvlExportContactClick(); });
  connect(dvlDeleteAllContacts, &QPushButton::clicked, this, [this] { dvlDeleteAllContactsClick(); });
  connect(btnExportContactsToQuiply, &QPushButton::clicked, this, [this] { btnExportContactsToQuiplyClick(); });
  connect(btnNotifyParams, &QPushButton::clicked, this, [this] { btnNotifyParamsClick(btnNotifyParams); });
  connect(btnNotify, &QPushButton::clicked, this, [this] { btnNotifyClick(); });
  // Nothing is selected yet, so this starts with the edit and delete buttons disabled.
  lvwContactsSelectItem();
}

// Shows the current site's contacts and its stored message, or empties the composer when there is
// no site.
void TZvMainFrameEnd::FillNotifyPage() {
  // The link's caption once the frame's texts are translated.
  const QString removeAll = dvlDeleteAllContacts->property("zvNotifyCaption").toString();
  if (!removeAll.isEmpty()) dvlDeleteAllContacts->setText(removeAll);
  LoadContactList();
  TZvSite* site = CurrentSite();
  if (site) {
    edtNotifyTitle->setText(site->ReadStrSetting(kNotify, QStringLiteral("title"), QString()));
    mmoNotifyContent->setPlainText(site->ReadStrSetting(kNotify, QStringLiteral("content"), QString()));
    chkUseBCC->setChecked(site->ReadBoolSetting(kNotify, QStringLiteral("usebcc"), false));
    // The standard subject, like the standard text below, goes into the controls only. The site
    // gets them when a notification has been attempted.
    if (edtNotifyTitle->text().isEmpty()) edtNotifyTitle->setText(ZvTr("My new website is online!"));
    if (mmoNotifyContent->toPlainText().isEmpty()) {
      // The site's own address comes first; the program's general web host setting is only the
      // default for it.
      const QString address = site->ReadStrSetting(
          QStringLiteral("site.host"), QStringLiteral("remote_site"),
          SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString()));
      QString body = ZvTr("Hello everyone,\nClick and visit my new web site at the following address\nhttp://%s")
                         .replace(QStringLiteral("%s"), address);
      if (site->UseSSL() && body.contains(QLatin1String("http://")))
        body.replace(body.indexOf(QLatin1String("http://")), 7, QStringLiteral("https://"));
      mmoNotifyContent->setPlainText(body);
    }
  } else {
    edtNotifyTitle->clear();
    mmoNotifyContent->clear();
    chkUseBCC->setChecked(false);
  }
  lvwContactsSelectItem();
}

// Reports through Sender's "Tag": it is set to 0 first and to 1 only after OK, so a cancel, or the
// lack of a site, can't pass for an earlier OK.
void TZvMainFrameEnd::btnNotifyParamsClick(QObject* Sender) {
  if (Sender) Sender->setProperty("Tag", 0);
  TZvSite* site = CurrentSite();
  if (!site) return;
  TZvDialogNotifyParams dlg(this);
  dlg.LoadFrom(*site);
  if (dlg.exec() != QDialog::Accepted) return;
  if (Sender) Sender->setProperty("Tag", 1);
  // Stored right away, because btnNotifyClick reads the parameters back from the site.
  dlg.StoreTo(*site);
}

// Runs the whole sending: the parameters, an optional update of the contacts, the recipients, the
// user's confirmation, the mail itself and finally the record in the site. Each return on the way
// leaves the stored subject, text and date of the last notification unchanged.
void TZvMainFrameEnd::btnNotifyClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  if (lvwContacts->topLevelItemCount() == 0) {
    AppServices().MessageBox(ZvTr("You can't send any notification when your contacts list is empty. Please click on "
                                  "'Add contact' to create your list of contacts."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // The parameters are shown before every sending, and only their OK lets it go on.
  btnNotifyParamsClick(btnNotifyParams);
  if (btnNotifyParams->property("Tag").toInt() != 1) return;

  if (site->GetUseISMailingList()) {
    const int answer = SMEConfirm(ZvTr("Do you want to update your contact list now with the latest subscription & "
                                       "unsubscription registered by the Mailing list i-Service?"),
                                  smeYesNoCancel | smeNotAgain, QStringLiteral("UpdateContacts"));
    // Cancel gives up the sending, while No goes on with the contacts as they are.
    if (answer == mrCancel) return;
    if (answer == mrYes) {
      // The hook, when set, takes the place of the service's own backup. The list is loaded again
      // afterwards, since the recipients are read from its rows.
      if (FBackupServicesData) FBackupServicesData(*site);
      else IS_BackupData(*site, true, true);
      LoadContactList();
    }
  }

  // Read after the dialog has stored its choice. Only the two known methods go further.
  const QString method = site->ReadStrSetting(kParams, QStringLiteral("method"), QStringLiteral("mapi"));
  if (method != QLatin1String("smtp") && method != QLatin1String("mapi")) return;
  const bool bcc = chkUseBCC->isChecked();
  // The recipients in list order, without the maker's own addresses.
  const QString makerDomain = SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("MakerMailDomain"), QString());
  QStringList recipients;
  // An address left out here appears neither in the question nor in the mail.
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i) {
    const QString email = lvwContacts->topLevelItem(i)->text(1);
    if (!IsAddressOfDomain(email, makerDomain)) recipients << email;
  }
  // The line ends are converted before the recipients go in, so their text is inserted untouched.
  const QString question = ZvTr("Send a notification email to these contacts :\n\n%s?")
                               .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                               .replace(QStringLiteral("%s"), NotifyRecipientsDisplay(recipients));
  // Taken once, for the mail and for the record. The unsubscribe link is added to the mail's own
  // copy, so it doesn't pile up in the stored text from one sending to the next.
  const QString body = mmoNotifyContent->toPlainText();
  bool sent = false;

  if (method == QLatin1String("smtp")) {
    TDVSmtpMail mail;
    mail.Host = site->ReadStrSetting(kParams, QStringLiteral("smtpserver"), QString()).trimmed();
    const QString port = site->ReadStrSetting(kParams, QStringLiteral("smtpport"), QStringLiteral("25"));
    bool ok = false;
    // " 587 " gives 587; a text that is not a number gives 0.
    mail.Port = port.trimmed().toInt(&ok);
    if (!ok) mail.Port = 0;
    mail.Login = site->ReadBoolSetting(kParams, QStringLiteral("smtpauth"), false);
    if (mail.Login) {
      mail.UserName = site->ReadStrSetting(kParams, QStringLiteral("smtpusername"), QString());
      bool unreadable = false;
      // Opened only when the server wants a login. The call may seal a password that was still
      // stored in clear.
      mail.Password = ReadNotifySmtpPassword(*site, &unreadable);
      // Never sent with an empty password: the server would only refuse the login.
      if (unreadable) {
        QApplication::beep();
        AppServices().MessageBox(
            ZvTr("The password of %s could not be read on this computer; type it again in the notification settings")
                .replace(QStringLiteral("%s"), QLatin1Char('"') + mail.UserName + QLatin1Char('"')),
            TZvMsgKind::Error, mbOK, mbOK);
        return;
      }
    }
    mail.From = site->ReadStrSetting(kParams, QStringLiteral("email"), QString());
    mail.Subject = edtNotifyTitle->text();
    {
      // The block ends the publication mode before the question is shown and the mail is sent.
      const TPublishModeAddress link(*site);
      mail.Html = NotifyBodyHtml(body);
      // The body is HTML here, so the address and the text are escaped: a quote or an ampersand in
      // them would otherwise break the link.
      if (link.HasLink())
        mail.Html += QStringLiteral("<br><br><hr><a href=\"") + QString(link.Address + kUnsubscribePath).toHtmlEscaped() +
                     QStringLiteral("\">") + link.Unsubscribe.toHtmlEscaped() + QStringLiteral("</a>");
    }
    mail.Recipients = recipients;
    mail.BlindCopies = bcc;
    QApplication::beep();
    // Asked once the mail is complete; an answer other than Yes ends here with nothing sent or
    // stored.
    if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes) != mbYes) return;
    // The mail server may be slow to answer: the window goes on meanwhile, and Stop ends the
    // wait (the sending itself ends on its own behind, within its time limit).
    auto outcome = std::make_shared<QString>();
    // The task gets its own copy of mail and a share of outcome, because it may still be running
    // after Stop, when this function has returned and its locals are gone. outcome is read only
    // when the wait ended normally.
    if (!ZvRunWithoutBlocking(this, ZvTr("Sending the message..."),
                              [outcome, mail] { *outcome = SendSmtpMail(mail); })) {
      AppServices().Log(QStringLiteral("The notification e-mail's wait was stopped by the user"));
      return;
    }
    const QString error = *outcome;
    // An empty text means success. After an error the code still goes on to the record below, with
    // sent left false.
    if (error.isEmpty()) {
      sent = true;
      AppServices().MessageBox(ZvTr("Message sent successfully."), TZvMsgKind::Information, mbOK, mbOK);
    } else {
      QApplication::beep();
      AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
    }
  } else {
    TDVMAPIMail mapi(this);
    mapi.Subject = edtNotifyTitle->text();
    mapi.Body = body;
    {
      const TPublishModeAddress link(*site);
      // This body is plain text, so a dashed line and the bare address stand in for the link used
      // in the SMTP mail.
      if (link.HasLink())
        mapi.Body += QStringLiteral("\r\n\r\n----------------\r\n") + link.Unsubscribe + u' ' + link.Address + kUnsubscribePath;
    }
    mapi.Recipients.clear();
    for (const QString& r : recipients) mapi.Recipients << (bcc ? QStringLiteral("BCC:") + r : r);
    QApplication::beep();
    if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes) != mbYes) return;
    // Holding Ctrl while the question is answered turns EditDialog on for this one message.
    mapi.EditDialog = AppServices().KeyboardModifiers() & Qt::ControlModifier;
    // Only the result is kept; unlike the SMTP branch, this one shows no message of its own.
    sent = mapi.Send();
  }

  // The notification: its date only once it went out, its texts after every confirmed attempt.
  TXMLTag* general = site->SettingsArea(QStringLiteral("site.general"));
  // A failed attempt keeps the date of the last notification that did go out.
  if (sent) general->WriteDateTime(QStringLiteral("lastnotificationdate"), QDateTime::currentDateTime());
  // The subject, the text and the BCC choice are kept after a failure too, so the user finds them
  // again for another try.
  site->StoreStrSetting(kNotify, QStringLiteral("title"), edtNotifyTitle->text(), TZvSetterKind::NoMark);
  site->StoreStrSetting(kNotify, QStringLiteral("content"), body, TZvSetterKind::NoMark);
  site->StoreBoolSetting(kNotify, QStringLiteral("usebcc"), bcc, TZvSetterKind::NoMark);
  // Set by hand after the NoMark writes above, and before the site is saved.
  site->SetModified(true);
  site->Save(false);
  FSkipOnActivate = false;
  OnActivate(true, 0);
}
