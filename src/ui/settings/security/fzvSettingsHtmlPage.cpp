/*
 * Lets the user change a site's head code, text fields, image protection, indexing, captcha,
 * HTTPS, PHP session and Apache options. Fill copies the site's values into the controls with
 * FBusy raised; after that each handler writes its value to Site() as soon as the control changes,
 * with no separate apply step. Handlers of check boxes and of the date return early while Quiet()
 * holds, which keeps loading from being taken for a user's change. The captcha and head dialogs
 * run through function members set in the constructor, and the certificate's expiry date comes
 * from the date box or from the host's GetSSLExpDateFromHost callback.
 */
#include <QtCore/QDir>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogCaptcha.h"
#include "uzvSiteSettingsBase.h"
#include "fzvDataModule.h"
#include "fzvDialogHtmlHead.h"
#include "fzvSettingsSecurityPages.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvModelControls.h"
#include "uzvSite.h"
#include "uzvUpgradeServices.h"

namespace {

QCheckBox* HtmlCheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Inside a QDialog an auto-default button can become the one that Enter presses, which is not
  // wanted for buttons that open other dialogs or start a check.
  b->setAutoDefault(false);
  return b;
}

// A wrapped rich-text label whose link opens a help page.
QLabel* HelpTextLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  l->setTextFormat(Qt::RichText);
  // LinksAccessibleByKeyboard also makes QLabel take a strong focus policy, which the tab order
  // set in the constructor relies on.
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  return l;
}

// The stored expiry date of the certificate; null when none is stored.
QDateTime StoredSSLExpDate(const TZvSite& site) {
  return site.SettingsArea(kSiteHost)->ReadDateTime(QStringLiteral("ssl_expdate"), TXMLTag::NullDateTime());
}

// Two values stand for "no date": an invalid QDateTime, used when the host callback is absent, and
// TXMLTag::NullDateTime, the default in StoredSSLExpDate. Testing isValid() alone would not cover
// the second case by intent, so date checks on this page go through here.
bool IsZeroDate(const QDateTime& date) { return !date.isValid() || date == TXMLTag::NullDateTime(); }

// Only the presence of the lastpublicationdate tag counts; its value is not read. A site without
// XML data or without a site.general tag counts as unpublished, and Fill then keeps the SSL check
// box disabled.
bool HasBeenPublished(const TZvSite& site) {
  const TXMLTag* general = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site.general")) : nullptr;
  return general && general->FindTag(QStringLiteral("lastpublicationdate"));
}

// Changes the first character only, so "pictures" becomes "Pictures". The empty test keeps at(0)
// inside the string.
QString FirstUpper(QString text) {
  if (!text.isEmpty()) text[0] = text.at(0).toUpper();
  return text;
}

void HtmlInform(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

// Gives a TDVLabel link the keys of a button. Space, Return and Enter emit the label's own clicked
// signal, so one connection serves both mouse and keyboard. Returning true swallows the key, which
// keeps it from travelling on to a parent such as a dialog with a default button. Disabled labels,
// other keys and other objects go to the base class.
class TLinkKeys : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* label = qobject_cast<TDVLabel*>(watched);
    if (label && event->type() == QEvent::KeyPress && label->isEnabled()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT label->clicked();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

// Also used by the robots page for its links, hence outside the unnamed namespace. The focus
// policy is as necessary as the filter, because a label without focus receives no key presses. The
// filter is a child of the label and is destroyed with it.
void LinkLabelKeys(TDVLabel* label) {
  label->setFocusPolicy(Qt::StrongFocus);
  label->installEventFilter(new TLinkKeys(label));
}

// Lays out the controls from top to bottom, then sets the tab order, the dialog runners and, last
// of all, the signal connections, so that setting up the controls calls no handler. The values of
// a site come later, through Fill.
TZvSettingsHtmlPage::TZvSettingsHtmlPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabHTML"));
  auto* page = new QVBoxLayout(this);

  // The head code of every page, cut to its first part as a heading.
  QString intro = ZvTr("If you have any additional meta tags or code lines to place in the <head> sections of ALL your "
                       "pages enter them below");
  // Shortens the sentence to a heading. In English the text is kept up to and including the space
  // before "enter", so it ends in "ALL your pages ". Other languages keep what precedes the first
  // comma. When the word or the comma is not found, the whole sentence stays.
  if (GetUILangCode() == QLatin1String("en")) {
    const qsizetype enter = intro.indexOf(QLatin1String(" enter"));
    if (enter >= 0) intro = intro.left(enter + 1);
  } else if (intro.contains(u',')) {
    intro = intro.section(u',', 0, 0);
  }
  Label7 = new QLabel(intro, this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setTextFormat(Qt::PlainText);
  Label7->setWordWrap(true);
  btnHtmlHead = Button(this, "btnHtmlHead", ZvTrNoop("<HEAD> section..."));
  auto* headRow = new QHBoxLayout;
  headRow->addWidget(Label7, 1);
  headRow->addWidget(btnHtmlHead);
  page->addLayout(headRow);

  // Site fields.
  page->addWidget(Heading("lblFields", ZvTrNoop("Text & Script fields")));
  HTMLabel11 = HelpTextLabel(this, "HTMLabel11",
                             ZvTrNoop("A field is a tag like %ADDRESS% inserted in your content that will be replaced by a "
                                      "text or script value when Zarvo generates your website. <a href=\"dummy\">More...</a>"));
  page->addWidget(HTMLabel11);
  PngSpeedButton1 = Button(this, "PngSpeedButton1", ZvTrNoop("Fields editor..."));
  page->addWidget(PngSpeedButton1, 0, Qt::AlignLeft);

  // Content protection.
  page->addWidget(Heading("lblProtection", ZvTrNoop("Content protection")));
  DVLabel33 = Heading("DVLabel33", FirstUpper(ZvTr("pictures")));
  page->addWidget(DVLabel33);
  dvlWatermarks = HelpTextLabel(
      this, "dvlWatermarks",
      ZvTrNoop("Use a watermark to add a copyright text overlay on all the pictures of your entire website. If you want "
               "watermarks to be only applied to a specific topic use the watermark feature directly from this topic. "
               "<a href=\"dummy\">More...</a>"));
  page->addWidget(dvlWatermarks);
  sbtWatermarkPics = Button(this, "sbtWatermarkPics", ZvTrNoop("Watermark your pictures..."));
  page->addWidget(sbtWatermarkPics, 0, Qt::AlignLeft);
  chkDisableRightClick =
      HtmlCheckBox(this, "chkDisableRightClick",
                   ZvTrNoop("Disable right click menu on your website to avoid leeching of your images"));
  page->addWidget(chkDisableRightClick);

  // Advanced HTML options.
  page->addWidget(Heading("lblAdvanced", ZvTrNoop("Advanced HTML options")));
  chkDisableRobots = HtmlCheckBox(this, "chkDisableRobots", ZvTrNoop("Disable search engine indexing of this website"));
  page->addWidget(chkDisableRobots);
  chkEncryptEmailInForms =
      HtmlCheckBox(this, "chkEncryptEmailInForms",
                   ZvTrNoop("Encrypt the email addresses contained inside the HTML source code (recommended "
                            "to fight spam robots)"));
  page->addWidget(chkEncryptEmailInForms);
  chkEnableCaptcha =
      HtmlCheckBox(this, "chkEnableCaptcha", ZvTrNoop("Add a \"captcha\" verification code to your forms"));
  dvlCaptchaConfig = new TDVLabel(this);
  dvlCaptchaConfig->setObjectName(QStringLiteral("dvlCaptchaConfig"));
  // The text to translate holds a doubled ampersand, while the label is given a single one.
  dvlCaptchaConfig->setText(ZvTr("(captcha help && configuration)").replace(QLatin1String("&&"), QLatin1String("&")));
  dvlCaptchaConfig->SetHyperLink(true);
  LinkLabelKeys(dvlCaptchaConfig);
  auto* captchaRow = new QHBoxLayout;
  captchaRow->addWidget(chkEnableCaptcha);
  captchaRow->addWidget(dvlCaptchaConfig);
  captchaRow->addStretch(1);
  page->addLayout(captchaRow);

  // HTTPS.
  chkUseSSL =
      HtmlCheckBox(this, "chkUseSSL", ZvTrNoop("A SSL certificate is installed on your hosting and expires on:"));
  dtpSSLExpDate = new QDateEdit(this);
  dtpSSLExpDate->setObjectName(QStringLiteral("dtpSSLExpDate"));
  dtpSSLExpDate->setCalendarPopup(false);
  // This minimum also serves as the display for "no date", see ShowSSLDate.
  dtpSSLExpDate->setMinimumDate(QDate(1900, 1, 1));
  sbtCheckSSLExpDate = Button(this, "sbtCheckSSLExpDate", QString());
  // DataModule1 can be null; the button then carries an arrow character, so that it is not blank.
  if (DataModule1) sbtCheckSSLExpDate->setIcon(DataModule1->Icon(QStringLiteral("refresh"), 16));
  else sbtCheckSSLExpDate->setText(QStringLiteral("↻"));
  // Reuses the translation of another caption: "Start PHP test" becomes "Start SSL test". A
  // translation that does not contain "PHP" is shown as it is.
  sbtCheckSSLExpDate->setToolTip(ZvTr("Start PHP test").replace(QLatin1String("PHP"), QLatin1String("SSL")));
  // With an icon and no caption the button has no text for a screen reader, so it takes the
  // tooltip.
  sbtCheckSSLExpDate->setAccessibleName(sbtCheckSSLExpDate->toolTip());
  imgSSLHelp = HelpButton("imgSSLHelp", 73);
  auto* sslRow = new QHBoxLayout;
  sslRow->addWidget(chkUseSSL);
  sslRow->addWidget(dtpSSLExpDate);
  sslRow->addWidget(sbtCheckSSLExpDate);
  sslRow->addWidget(imgSSLHelp);
  sslRow->addStretch(1);
  page->addLayout(sslRow);

  // PHP and Apache.
  chkUsePhpSessionStart =
      HtmlCheckBox(this, "chkUsePhpSessionStart", ZvTrNoop("Start each PHP page with a call to session_start()"));
  page->addWidget(chkUsePhpSessionStart);
  chkApacheServer = HtmlCheckBox(this, "chkApacheServer",
                                 ZvTrNoop("Reinforce the security of this website (Apache web servers only)"));
  lblNewApache = new QLabel(ZvTrNoop("New !"), this);
  lblNewApache->setObjectName(QStringLiteral("lblNewApache"));
  auto* apacheRow = new QHBoxLayout;
  apacheRow->addWidget(chkApacheServer);
  apacheRow->addWidget(lblNewApache);
  apacheRow->addStretch(1);
  page->addLayout(apacheRow);
  page->addStretch(1);
  ShowNewFeatureHint(lblNewApache, 0, 0);

  // The chain follows the layout, and each call starts from the control that ended the one before.
  // A control added between two others has to appear in both neighbouring calls, or it drops out
  // of the sequence.
  setTabOrder(btnHtmlHead, HTMLabel11);
  setTabOrder(HTMLabel11, PngSpeedButton1);
  setTabOrder(PngSpeedButton1, dvlWatermarks);
  setTabOrder(dvlWatermarks, sbtWatermarkPics);
  setTabOrder(sbtWatermarkPics, chkDisableRightClick);
  setTabOrder(chkDisableRightClick, chkDisableRobots);
  setTabOrder(chkDisableRobots, chkEncryptEmailInForms);
  setTabOrder(chkEncryptEmailInForms, chkEnableCaptcha);
  setTabOrder(chkEnableCaptcha, dvlCaptchaConfig);
  setTabOrder(dvlCaptchaConfig, chkUseSSL);
  setTabOrder(chkUseSSL, dtpSSLExpDate);
  setTabOrder(dtpSSLExpDate, sbtCheckSSLExpDate);
  setTabOrder(sbtCheckSSLExpDate, imgSSLHelp);
  setTabOrder(imgSSLHelp, chkUsePhpSessionStart);
  setTabOrder(chkUsePhpSessionStart, chkApacheServer);

  // The site is asked for when the dialog runs, not captured beforehand. Without a site the result
  // is false, which btnCaptchaConfigClick treats like a cancel.
  FRunCaptchaDialog = [this](QWidget* owner) {
    TZvSite* site = Site();
    if (!site) return false;
    TZvDialogCaptcha dlg(owner, *site, FHost.OpenHelpLink);
    return dlg.exec() == QDialog::Accepted;
  };
  // headLines and useInDesign go in and out: they fill the dialog and are written only after OK,
  // so a cancel leaves the caller's values as they were.
  FRunHeadDialog = [this](QWidget* owner, QString& headLines, bool& useInDesign) {
    TzvDialogHtmlHead dlg(owner, TzvDialogHtmlHead::hhHead, headLines, FHost.ReplaceMemoByCodeEditor);
    // The dialog leaves its caption to the caller for the head code. text() returns a copy, so the
    // button keeps its dots while the caption loses them.
    dlg.setWindowTitle(btnHtmlHead->text().remove(QLatin1String("...")));
    dlg.chkUseCustomHeadInDesign->setChecked(useInDesign);
    dlg.chkUseCustomHeadInDesign->show();
    if (dlg.exec() != QDialog::Accepted) return false;
    headLines = dlg.FHeadLines;
    useInDesign = dlg.chkUseCustomHeadInDesign->isChecked();
    return true;
  };

  // The "dummy" target is not opened: a QLabel without openExternalLinks only emits linkActivated,
  // and the handler chooses the help page. Without an OpenHelpLink callback the link does nothing.
  connect(HTMLabel11, &QLabel::linkActivated, this, [this] {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(18);
  });
  connect(dvlWatermarks, &QLabel::linkActivated, this, [this] {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(49);
  });
  connect(PngSpeedButton1, &QPushButton::clicked, this, [this] { PngSpeedButton1Click(); });
  connect(sbtWatermarkPics, &QPushButton::clicked, this, [this] { sbtWatermarkPicsClick(); });
  // toggled fires for setChecked calls from code as well as for the user's clicks. That is why the
  // handlers test Quiet() and why Fill raises FBusy.
  connect(chkDisableRobots, &QCheckBox::toggled, this, [this] { chkDisableRobotsClick(); });
  connect(chkDisableRightClick, &QCheckBox::toggled, this, [this] { chkDisableRightClickClick(); });
  connect(chkEncryptEmailInForms, &QCheckBox::toggled, this, [this] { chkEncryptEmailInFormsClick(); });
  connect(chkEnableCaptcha, &QCheckBox::toggled, this, [this] { chkEnableCaptchaClick(); });
  connect(dvlCaptchaConfig, &TDVLabel::clicked, this, [this] { btnCaptchaConfigClick(); });
  connect(chkUseSSL, &QCheckBox::toggled, this, [this] { chkUseSSLClick(); });
  connect(dtpSSLExpDate, &QDateEdit::dateChanged, this, [this] { dtpSSLExpDateChange(); });
  connect(sbtCheckSSLExpDate, &QPushButton::clicked, this, [this] { sbtCheckSSLExpDateClick(); });
  connect(btnHtmlHead, &QPushButton::clicked, this, [this] { btnHtmlHeadClick(); });
  connect(chkUsePhpSessionStart, &QCheckBox::toggled, this, [this] { chkUsePhpSessionStartClick(); });
  connect(chkApacheServer, &QCheckBox::toggled, this, [this] { chkApacheServerClick(); });
}

// Shows the site's values without changing the site. FBusy is raised for the whole call, so the
// signals fired by the setters store nothing and open no messages. What the handlers would
// otherwise derive from a change, such as hiding or enabling a neighbouring control, therefore has
// to be done here as well.
void TZvSettingsHtmlPage::Fill(const TZvSite& site) {
  QScopedValueRollback busy(FBusy, true);
  chkDisableRightClick->setChecked(site.GetDisableRightClick());
  chkEnableCaptcha->setChecked(site.GetEnableCaptcha());
  // chkEnableCaptchaClick does this after a user's click, but it returns early during loading.
  dvlCaptchaConfig->setVisible(chkEnableCaptcha->isChecked());
  chkDisableRobots->setChecked(site.GetDisableRobots());
  chkUsePhpSessionStart->setChecked(site.GetUsePhpSessionStart());
  ShowSSLDate(site.GetSSLExpDate());
  const bool published = HasBeenPublished(site);
  chkUseSSL->setEnabled(published);
  chkUseSSL->setChecked(site.UseSSL());
  // The HTTPS option can be changed only once the site has been published. Before that the box
  // still shows the stored state but is disabled, the date is locked, and the help button takes
  // the place of the check button. Afterwards the tick decides: ticked means an editable date and
  // a visible check button.
  if (published) {
    ShowSSLControls(chkUseSSL->isChecked());
    dtpSSLExpDate->setEnabled(chkUseSSL->isChecked());
  } else {
    dtpSSLExpDate->setEnabled(false);
    sbtCheckSSLExpDate->hide();
    imgSSLHelp->show();
  }
  chkApacheServer->setChecked(site.IsApacheWebServer());
  chkEncryptEmailInForms->setChecked(site.GetEncryptEmails());
}

// The two buttons take turns: a ticked option offers the certificate check, an unticked one the
// help.
void TZvSettingsHtmlPage::ShowSSLControls(bool checked) {
  sbtCheckSSLExpDate->setVisible(checked);
  imgSSLHelp->setVisible(!checked);
}

// Shows a date without storing it, since FBusy keeps dtpSSLExpDateChange from writing it to the
// site; callers that want it kept call SetSSLExpDate themselves. A QDateEdit cannot be empty, so a
// missing date appears as the minimum, 1 January 1900. The rollback restores the previous FBusy,
// so the call nests inside Fill.
void TZvSettingsHtmlPage::ShowSSLDate(const QDateTime& date) {
  QScopedValueRollback busy(FBusy, true);
  dtpSSLExpDate->setDate(IsZeroDate(date) ? dtpSSLExpDate->minimumDate() : date.date());
}

void TZvSettingsHtmlPage::chkDisableRobotsClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetDisableRobots(chkDisableRobots->isChecked());
  // Emitted after the setter, so that a listener which reads the site finds the new value.
  Q_EMIT IndexingChanged();
}

void TZvSettingsHtmlPage::chkDisableRightClickClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetDisableRightClick(chkDisableRightClick->isChecked());
}

void TZvSettingsHtmlPage::chkEncryptEmailInFormsClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetEncryptEmails(chkEncryptEmailInForms->isChecked());
  // The new value is already stored at this point. The message has only an OK button, so it
  // informs and does not undo the change.
  if (!chkEncryptEmailInForms->isChecked())
    AppServices().MessageBox(ZvTr("Warning").toUpper() + QStringLiteral(":\n") + GetAdviceMsg(*site, 11, false, false),
                             TZvMsgKind::Warning, mbOK, mbOK);
}

// Ticking the box when the site's output has no captcha folder runs the configuration dialog
// first. On a cancel btnCaptchaConfigClick unticks the box, and the lines after it read
// isChecked() again, so false is stored and the link is hidden. A state remembered from before the
// dialog would store true for a cancelled setup.
void TZvSettingsHtmlPage::chkEnableCaptchaClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  if (chkEnableCaptcha->isChecked() && !QDir(ZvCaptchaFolder(site->DirOutput())).exists()) btnCaptchaConfigClick(true);
  dvlCaptchaConfig->setVisible(chkEnableCaptcha->isChecked());
  site->SetEnableCaptcha(chkEnableCaptcha->isChecked());
}

// Only a run started by ticking the box unticks it on a cancel; cancelling after a click on the
// link leaves the option alone. A missing runner counts as a cancel. FBusy keeps the untick from
// entering chkEnableCaptchaClick a second time while the first call is still running.
void TZvSettingsHtmlPage::btnCaptchaConfigClick(bool fromCheckBox) {
  const bool accepted = FRunCaptchaDialog && FRunCaptchaDialog(this);
  if (fromCheckBox && !accepted) {
    QScopedValueRollback busy(FBusy, true);
    chkEnableCaptcha->setChecked(false);
  }
}

void TZvSettingsHtmlPage::chkUseSSLClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  // Holding Ctrl hands the site an empty date. This has to come before the StoredSSLExpDate test
  // below, which decides whether the host is asked.
  if (AppServices().KeyboardModifiers() & Qt::ControlModifier) site->SetSSLExpDate(QDateTime());
  const bool checked = chkUseSSL->isChecked();
  // The host is asked only when the option is switched on and no date is stored. A date that is
  // found is both shown and stored. Otherwise the notice is the only effect: the box stays ticked
  // and ssl_enabled is still stored as true.
  if (checked && IsZeroDate(StoredSSLExpDate(*site))) {
    const QDateTime date = FHost.GetSSLExpDateFromHost ? FHost.GetSSLExpDateFromHost(*site) : QDateTime();
    if (!IsZeroDate(date)) {
      ShowSSLDate(date);
      site->SetSSLExpDate(date);
    } else {
      HtmlInform(
          ZvTr("Only use the SSL option if a certificate is installed on your hosting (you have to contact your web "
               "host for this)"));
    }
  }
  ShowSSLControls(checked);
  site->StoreBoolSetting(kSiteHost, QStringLiteral("ssl_enabled"), checked, TZvSetterKind::Marks);
  dtpSSLExpDate->setEnabled(checked);
}

void TZvSettingsHtmlPage::dtpSSLExpDateChange() {
  if (Quiet()) return;
  // The box holds a day without a time, so the stored moment is midnight at the start of that day.
  if (TZvSite* site = Site()) site->SetSSLExpDate(QDateTime(dtpSSLExpDate->date(), QTime(0, 0)));
}

// Asks the host every time, even when a date is already stored, unlike chkUseSSLClick. A date
// found replaces the stored one; a failure leaves the stored date untouched and tells the user how
// to enter it by hand. A missing callback is reported as a failure too.
void TZvSettingsHtmlPage::sbtCheckSSLExpDateClick() {
  TZvSite* site = Site();
  if (!site) return;
  const QDateTime date = FHost.GetSSLExpDateFromHost ? FHost.GetSSLExpDateFromHost(*site) : QDateTime();
  const QString https = QStringLiteral("SSL/HTTPS");
  if (!IsZeroDate(date)) {
    ShowSSLDate(date);
    site->SetSSLExpDate(date);
    QString installed = ZvTr("A SSL certificate is installed on your hosting and expires on:");
    // The check box caption is reused as a sentence with the date behind it, so "expires on:"
    // loses its colon and reads "expires on" followed by the date in the site's own format.
    const qsizetype colon = installed.indexOf(u':');
    if (colon >= 0) installed.remove(colon, 1);
    HtmlInform(QStringLiteral("<b>") + ZvTr("PHP test passed").replace(QLatin1String("PHP"), https) +
               QStringLiteral("</b><br><br>") + installed.trimmed() + u' ' +
               FormatDateTime(site->GetUserDateFormat(), date));
  } else {
    HtmlInform(
        QStringLiteral("<b>") + ZvTr("PHP test failed").replace(QLatin1String("PHP"), https) +
        QStringLiteral("</b><br><br>") +
        ZvTr("A SSL certificate doesn't seem to be installed or HTTPS not correctly configured on your web server.") +
        QStringLiteral("<br><br><i>") + FirstUpper(ZvTr("advice")) + QStringLiteral(":</i><br>") +
        ZvTr("Please verify your Internet connection and your firewall settings.") + u' ' +
        ZvTr("And if HTTPS is working correctly on your website but Zarvo not detecting it, you will need to manually "
             "enter the expiration date of your SSL certificate."));
  }
}

// Ticking shows a warning first, but the message has only an OK button, so the setting is stored
// either way. Unticking stores without a message.
void TZvSettingsHtmlPage::chkApacheServerClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  if (chkApacheServer->isChecked())
    AppServices().MessageBox(ZvTr("Your web server may refuse these security rules. If your website displays an error after "
                                  "publishing, uncheck this option and publish your website again."),
                             TZvMsgKind::Warning, mbOK, mbOK);
  site->StoreBoolSetting(kSiteHost, QStringLiteral("apache_server"), chkApacheServer->isChecked(),
                         TZvSetterKind::Marks);
}

void TZvSettingsHtmlPage::chkUsePhpSessionStartClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUsePhpSessionStart(chkUsePhpSessionStart->isChecked());
}

// Works on copies of the two values and stores both only after OK. The code that comes back has
// already passed through the dialog's cleaning for head code.
void TZvSettingsHtmlPage::btnHtmlHeadClick() {
  TZvSite* site = Site();
  if (!site || !FRunHeadDialog) return;
  QString headLines = site->GetCustomHEAD();
  bool useInDesign = site->GetUseCustomHeadInDesign();
  if (!FRunHeadDialog(this, headLines, useInDesign)) return;
  site->SetUseCustomHeadInDesign(useInDesign);
  site->SetCustomHEAD(headLines);
}

// Does nothing without a site or when no SiteField editor has been set in EditorDialogs().
void TZvSettingsHtmlPage::PngSpeedButton1Click() {
  if (!Site()) return;
  if (EditorDialogs().SiteField) EditorDialogs().SiteField(this, QString());
}

void TZvSettingsHtmlPage::sbtWatermarkPicsClick() {
  if (!Site()) return;
  TZvEditorDialogs::Run(EditorDialogs().Theme, this, nullptr, QStringLiteral("watermark:2"));
}
