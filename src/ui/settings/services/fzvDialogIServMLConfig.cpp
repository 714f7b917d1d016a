/*
 * Edits the mailing list settings of a site: which of two subscribing services is used, how the
 * subscribe form looks, the consent message, the confirmation e-mails and the unsubscribe
 * signature. The constructor builds three tabs, connects the handlers and fills the controls
 * through StoredConfig, which yields defaults when the site has no settings yet. The change
 * handlers keep dependent controls in step and write nothing to the site. btnOKClick checks the
 * link and the sender address first and only then asks Config for the tag to write to, so a
 * refused OK leaves the document as it was.
 */
#include "fzvDialogIServMLConfig.h"
#include "uzvNamedWidget.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvFormTargets.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

constexpr int kGDPRHelpLink = 75;
// Config and StoredConfig both look under this path, so reading and writing meet at the same tag.
// Changing it would cut existing sites off from their stored settings.
const QString kConfigPath = QStringLiteral("site.iserv.mailinglist.config");

// A small picture of a button of that style, in the colours of the pages' button classes.
QIcon ButtonStyleIcon(const QString& style) {
  // Keys are compared as whole strings, so "btn-info" alone would not match. The first colour
  // fills the button and, darkened, draws its border; the second is for the text.
  static const QHash<QString, QPair<QColor, QColor>> colours = {
      {QStringLiteral("btn"), {QColor(0xf5, 0xf5, 0xf5), QColor(0x33, 0x33, 0x33)}},
      {QStringLiteral("btn btn-primary"), {QColor(0x00, 0x6d, 0xcc), Qt::white}},
      {QStringLiteral("btn btn-info"), {QColor(0x49, 0xaf, 0xcd), Qt::white}},
      {QStringLiteral("btn btn-success"), {QColor(0x5b, 0xb7, 0x5b), Qt::white}},
      {QStringLiteral("btn btn-warning"), {QColor(0xfa, 0xa7, 0x32), Qt::white}},
      {QStringLiteral("btn btn-danger"), {QColor(0xda, 0x4f, 0x49), Qt::white}},
      {QStringLiteral("btn btn-inverse"), {QColor(0x36, 0x36, 0x36), Qt::white}},
  };
  // A style that the table does not know is drawn like the plain "btn" instead of failing.
  const auto c = colours.value(style, {QColor(0xf5, 0xf5, 0xf5), QColor(0x33, 0x33, 0x33)});
  QPixmap pixmap(48, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(c.first.darker(130));
  painter.setBrush(c.first);
  // The half-pixel offset puts the one-pixel border exactly on the pixel grid: the outline runs
  // from 0.5 to 47.5 across and 0.5 to 19.5 down, so the stroke fills pixels 0 to 47 and 0 to 19
  // of the 48 by 20 picture. Without it the border would be blurred and cut at the edges.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 47, 19), 4, 4);
  painter.setPen(c.second);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("OK"));
  return QIcon(pixmap);
}

} // namespace

// The order is the order of the combo box, and "auto" must stay first because index 0 is the
// fallback for a stored code that is not found. The codes go into the site document, so renaming
// one would lose the choice of existing sites; the captions are only marked here and are
// translated when the box is filled. The list is static, so the returned reference stays valid.
const QList<TZvMLFieldSize>& MailingListFieldSizes() {
  static const QList<TZvMLFieldSize> sizes = {
      {ZvTrNoop("Automatic"), "auto"}, {ZvTrNoop("Mini"), "mini"},       {ZvTrNoop("Small"), "small"},
      {ZvTrNoop("Normal"), "normal"},  {ZvTrNoop("Large"), "large"},     {ZvTrNoop("XLarge"), "xlarge"},
      {ZvTrNoop("XXLarge"), "xxlarge"}, {ZvTrNoop("Custom"), "custom"},
  };
  return sizes;
}

// Replaces each run of line breaks by one space, so "Hello\r\n\r\nWorld" becomes "Hello World". A
// subject is a mail header, where a line break would end the field and let the rest be read as
// further headers. The argument is left unchanged, as the replacement works on a copy.
QString OneLineSubject(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
  return QString(text).replace(breaks, QStringLiteral(" "));
}

// The order matters: the controls exist before they are connected, and the values are loaded last,
// because the handlers called while loading touch controls on all three tabs.
TZvDialogIServMLConfig::TZvDialogIServMLConfig(QWidget* owner, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogIServMLConfig"));
  setWindowTitle(ZvTrNoop("Mailing list i-Service Configuration"));
  auto* root = new QVBoxLayout(this);
  pgcMLConfig = Named(new QTabWidget(this), "pgcMLConfig");
  root->addWidget(pgcMLConfig);

  // --- the subscribe form ---
  TabSheet1 = Named(new QWidget(pgcMLConfig), "TabSheet1");
  auto* form = new QVBoxLayout(TabSheet1);
  lblServiceChoice =
      Named(new QLabel(ZvTrNoop("Which subscribing service do you want to use?"), TabSheet1), "lblServiceChoice");
  form->addWidget(lblServiceChoice);
  auto* services = new QHBoxLayout;
  // The own service's caption is extended below, once translated.
  rbtZarvoMailing = Named(new QRadioButton(TabSheet1), "rbtZarvoMailing");
  rbtQuiplyMailing = Named(new QRadioButton(QStringLiteral("Quiply"), TabSheet1), "rbtQuiplyMailing");
  imgQuiplyHlp = Named(new QToolButton(TabSheet1), "imgQuiplyHlp");
  imgQuiplyHlp->setToolTip(ZvTrNoop("Help"));
  imgQuiplyHlp->setAutoRaise(true);
  // The group keeps exactly one service chosen, which lets the rest of the code ask the Quiply
  // button alone.
  auto* serviceGroup = new QButtonGroup(this);
  serviceGroup->addButton(rbtZarvoMailing);
  serviceGroup->addButton(rbtQuiplyMailing);
  services->addWidget(rbtZarvoMailing);
  services->addSpacing(12);
  services->addWidget(rbtQuiplyMailing);
  services->addWidget(imgQuiplyHlp);
  services->addStretch(1);
  form->addLayout(services);

  pnlQuiply = Named(new QWidget(TabSheet1), "pnlQuiply");
  auto* quiply = new QVBoxLayout(pnlQuiply);
  quiply->setContentsMargins(18, 0, 0, 0);
  htmQuiplyInstructions = Named(new TDVHtmlLabel(pnlQuiply), "htmQuiplyInstructions");
  htmQuiplyInstructions->setMinimumWidth(480);
  quiply->addWidget(htmQuiplyInstructions);
  auto* quiplyRow = new QHBoxLayout;
  edtQuiplyURL = Named(new QLineEdit(pnlQuiply), "edtQuiplyURL");
  // The user cannot type here; a new link comes in only through the paste button, which tests it
  // first.
  edtQuiplyURL->setReadOnly(true);
  sbtPasteQuiplyURL = Named(new QToolButton(pnlQuiply), "sbtPasteQuiplyURL");
  sbtPasteQuiplyURL->setToolTip(ZvTrNoop("Paste"));
  sbtPasteQuiplyURL->setText(ZvTrNoop("Paste"));
  quiplyRow->addWidget(edtQuiplyURL, 1);
  quiplyRow->addWidget(sbtPasteQuiplyURL);
  quiply->addLayout(quiplyRow);
  form->addWidget(pnlQuiply);

  lblSubscribeForm = Named(new QLabel(ZvTrNoop("Subscribe form"), TabSheet1), "lblSubscribeForm");
  QFont bold = lblSubscribeForm->font();
  bold.setBold(true);
  lblSubscribeForm->setFont(bold);
  form->addWidget(lblSubscribeForm);
  auto* fields = new QFormLayout;
  auto* promptRow = new QHBoxLayout;
  edtMailPrompt = Named(new QLineEdit(TabSheet1), "edtMailPrompt");
  cbxLabelPlaceholder = Named(new QComboBox(TabSheet1), "cbxLabelPlaceholder");
  // The positions carry meaning: index 1, inside the field, is what loading and storing compare
  // with.
  cbxLabelPlaceholder->addItems({ZvTr("Before"), ZvTr("Inside")});
  promptRow->addWidget(edtMailPrompt, 1);
  promptRow->addWidget(BuddyLabel(ZvTrNoop("Display"), cbxLabelPlaceholder, TabSheet1));
  promptRow->addWidget(cbxLabelPlaceholder);
  fields->addRow(BuddyLabel(ZvTrNoop("Enter email prompt"), edtMailPrompt, TabSheet1), promptRow);
  cbxLayout = Named(new QComboBox(TabSheet1), "cbxLayout");
  // Loading and storing translate these positions to "auto", "horizontal" and "vertical" by
  // number, so a reordering here must be followed in both places.
  cbxLayout->addItems({ZvTr("Automatic"), ZvTr("Horizontal"), ZvTr("Vertical")});
  fields->addRow(BuddyLabel(ZvTrNoop("Layout"), cbxLayout, TabSheet1), cbxLayout);
  auto* sizeRow = new QHBoxLayout;
  cbxFieldSize = Named(new QComboBox(TabSheet1), "cbxFieldSize");
  edtFieldWidth = Named(new QLineEdit(TabSheet1), "edtFieldWidth");
  edtFieldWidth->setMaximumWidth(80);
  sizeRow->addWidget(cbxFieldSize);
  sizeRow->addWidget(edtFieldWidth);
  sizeRow->addStretch(1);
  fields->addRow(BuddyLabel(ZvTrNoop("EMail field size"), cbxFieldSize, TabSheet1), sizeRow);
  auto* buttonRow = new QHBoxLayout;
  edtSubBtnText = Named(new QLineEdit(TabSheet1), "edtSubBtnText");
  cbxSubscribeButtonStyle = Named(new QComboBox(TabSheet1), "cbxSubscribeButtonStyle");
  cbxSubscribeButtonStyle->setIconSize(QSize(48, 20));
  // The style string is the visible text of the entry and also the value that is stored; it is
  // found again by its text and must therefore stay untranslated.
  for (const QString& style : ServiceButtonStyles()) cbxSubscribeButtonStyle->addItem(ButtonStyleIcon(style), style);
  buttonRow->addWidget(edtSubBtnText, 1);
  buttonRow->addWidget(BuddyLabel(ZvTrNoop("Style"), cbxSubscribeButtonStyle, TabSheet1));
  buttonRow->addWidget(cbxSubscribeButtonStyle);
  fields->addRow(BuddyLabel(ZvTrNoop("Text of the subscribe button"), edtSubBtnText, TabSheet1), buttonRow);
  form->addLayout(fields);
  // Kept for the sites that set it; not offered.
  chkCustNames = Named(new QCheckBox(TabSheet1), "chkCustNames");
  chkCustNames->hide();

  auto* consentRow = new QHBoxLayout;
  chkUseGDPR = Named(new QCheckBox(ZvTrNoop("Users personal data consent"), TabSheet1), "chkUseGDPR");
  imgGDPRHelp = Named(new QToolButton(TabSheet1), "imgGDPRHelp");
  imgGDPRHelp->setToolTip(ZvTrNoop("Help"));
  imgGDPRHelp->setAutoRaise(true);
  consentRow->addWidget(chkUseGDPR);
  consentRow->addWidget(imgGDPRHelp);
  consentRow->addStretch(1);
  form->addLayout(consentRow);
  gbxGDPR = Named(new QGroupBox(TabSheet1), "gbxGDPR");
  auto* consent = new QFormLayout(gbxGDPR);
  edtSubscribeMsg = Named(new QLineEdit(gbxGDPR), "edtSubscribeMsg");
  consent->addRow(BuddyLabel(ZvTrNoop("Message"), edtSubscribeMsg, gbxGDPR), edtSubscribeMsg);
  chkUserConfirmation =
      Named(new QCheckBox(ZvTrNoop("User confirmation required for the subscribe message"), gbxGDPR), "chkUserConfirmation");
  chkPrivacyLink = Named(new QCheckBox(ZvTrNoop("Add a link to the privacy policy of your site"), gbxGDPR), "chkPrivacyLink");
  consent->addRow(chkUserConfirmation);
  consent->addRow(chkPrivacyLink);
  form->addWidget(gbxGDPR);
  form->addStretch(1);
  pgcMLConfig->addTab(TabSheet1, ZvTrNoop("Subscribe form"));

  // --- the confirmation e-mails ---
  TabSheet2 = Named(new QWidget(pgcMLConfig), "TabSheet2");
  auto* mails = new QVBoxLayout(TabSheet2);
  auto* mailsIntro = Named(new QLabel(ZvTrNoop("Each visitor who subscribes or unsubscribes receives an email with a link "
                                               "to confirm the request. You can set the subject and the text of these "
                                               "emails here."),
                                      TabSheet2),
                           "lblConfirmIntro");
  mailsIntro->setWordWrap(true);
  mails->addWidget(mailsIntro);
  // Puts a caption above its field. It captures the local layout by reference, so it may be used
  // only inside this constructor.
  const auto labelled = [&](const char* caption, QWidget* w) {
    mails->addWidget(BuddyLabel(caption, w, TabSheet2));
    mails->addWidget(w);
  };
  edtSenderEMail = Named(new QLineEdit(TabSheet2), "edtSenderEMail");
  labelled(ZvTrNoop("Sender email address (\"from\" field of the verification emails)"), edtSenderEMail);
  edtSubConfirmSubject = Named(new QLineEdit(TabSheet2), "edtSubConfirmSubject");
  labelled(ZvTrNoop("Subscribe mail subject"), edtSubConfirmSubject);
  mmoSubConfirmText = Named(new QPlainTextEdit(TabSheet2), "mmoSubConfirmText");
  // Tab moves on to the next control here instead of putting a tab character into the mail text.
  mmoSubConfirmText->setTabChangesFocus(true);
  labelled(ZvTrNoop("Subscribe mail text (will be followed by its confirmation link)"), mmoSubConfirmText);
  edtUnsubConfirmSubject = Named(new QLineEdit(TabSheet2), "edtUnsubConfirmSubject");
  labelled(ZvTrNoop("Unsubscribe mail subject"), edtUnsubConfirmSubject);
  mmoUnsubConfirmText = Named(new QPlainTextEdit(TabSheet2), "mmoUnsubConfirmText");
  mmoUnsubConfirmText->setTabChangesFocus(true);
  labelled(ZvTrNoop("Unsubscribe mail text (will be followed by its confirmation link)"), mmoUnsubConfirmText);
  // The doubled ampersand shows as a single one; a lone one in a tab title would mark a shortcut
  // letter.
  pgcMLConfig->addTab(TabSheet2, ZvTrNoop("Subscribe && unsubscribe confirmation"));

  // --- the unsubscribe link ---
  TabSheet3 = Named(new QWidget(pgcMLConfig), "TabSheet3");
  auto* sign = new QVBoxLayout(TabSheet3);
  auto* signIntro = Named(new QLabel(ZvTrNoop("An unsubscribe link is added at the end of the messages you send to "
                                              "your contacts."),
                                     TabSheet3),
                          "lblUnsubIntro");
  signIntro->setWordWrap(true);
  sign->addWidget(signIntro);
  edtUnsubSign = Named(new QLineEdit(TabSheet3), "edtUnsubSign");
  sign->addWidget(BuddyLabel(ZvTrNoop("Unsubscribe signature (will be followed by the unsubscribe link)"), edtUnsubSign, TabSheet3));
  sign->addWidget(edtUnsubSign);
  sign->addStretch(1);
  pgcMLConfig->addTab(TabSheet3, ZvTrNoop("Unsubscribe link"));

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // Switching services toggles both buttons, so the handler runs twice. That does no harm, since
  // it derives everything from the present state of the Quiply button.
  connect(rbtZarvoMailing, &QRadioButton::toggled, this, [this] { rbtServiceClick(); });
  connect(rbtQuiplyMailing, &QRadioButton::toggled, this, [this] { rbtServiceClick(); });
  connect(sbtPasteQuiplyURL, &QToolButton::clicked, this, [this] { sbtPasteQuiplyURLClick(); });
  // This signal comes only when the user picks an entry. Setting the index in code while loading
  // therefore does not make the handler replace the prompt just read.
  connect(cbxLabelPlaceholder, &QComboBox::activated, this, [this] { cbxLabelPlaceholderChange(); });
  connect(cbxFieldSize, &QComboBox::currentIndexChanged, this, [this] { cbxFieldSizeChange(); });
  connect(chkUseGDPR, &QCheckBox::toggled, this, [this] { chkUseGDPRClick(); });
  connect(edtSubscribeMsg, &QLineEdit::textChanged, this, [this] { edtSubscribeMsgChange(); });
  connect(imgQuiplyHlp, &QToolButton::clicked, this, [this] { imgQuiplyHlpClick(); });
  connect(imgGDPRHelp, &QToolButton::clicked, this, [this] { imgGDPRHelpClick(); });
  FormCreated();

  // Creation: the controls from the site, with the handlers quiet.
  FUpdating = true;
  pgcMLConfig->setCurrentIndex(0);
  rbtZarvoMailing->setText(ZvTr("Mailing list") + QStringLiteral(" (i-service)"));
  // Without the data module the buttons merely stay without icons, and the rest of the window
  // works the same.
  if (DataModule1) {
    const QIcon help = DataModule1->Icon(QStringLiteral("help-circle-outline"), 16);
    imgQuiplyHlp->setIcon(help);
    imgGDPRHelp->setIcon(help);
    sbtPasteQuiplyURL->setIcon(DataModule1->Icon(QStringLiteral("content-paste"), 16));
  }
  const QString listUrl = GetQuiplyUrl(QStringLiteral("list"), QuiplyBaseUrl() + QStringLiteral("/lists"),
                                       GetUILangCode() == QLatin1String("fr") ? QStringLiteral("fr") : QString());
  htmQuiplyInstructions->SetMarkup(WithLinkTarget(
      ZvTr("Sign up with Quiply, open the <a>lists menu</a>, press the share button of your list and paste the link of "
           "its subscribe form here."),
      listUrl));
  // Each entry carries its code as data beside the translated caption, so the stored value does
  // not depend on the language of the interface.
  for (const TZvMLFieldSize& s : MailingListFieldSizes()) cbxFieldSize->addItem(ZvTr(s.Caption), QString::fromLatin1(s.Code));

  TXMLTag* c = StoredConfig();
  (FSite.GetIsQuiplyUsed() ? rbtQuiplyMailing : rbtZarvoMailing)->setChecked(true);
  // Called directly because the enabled fields and visible tabs must match the loaded choice even
  // where no signal is sent.
  rbtServiceClick();
  edtQuiplyURL->setText(FSite.ReadLocString(c, QStringLiteral("quiply.url"), QString()));
  edtMailPrompt->setText(FSite.ReadLocString(c, QStringLiteral("mailprompt"), ZvTr("EMail:")));
  edtSubBtnText->setText(FSite.ReadLocString(c, QStringLiteral("subbtntext"), ZvTr("Subscribe")));
  chkCustNames->setChecked(c->ReadBool(QStringLiteral("custnames"), false));
  const QString layout = c->ReadString(QStringLiteral("layout"), QStringLiteral("auto"));
  // Anything other than the two named layouts, a missing value included, falls to index 0,
  // automatic.
  cbxLayout->setCurrentIndex(layout == QLatin1String("horizontal") ? 1 : layout == QLatin1String("vertical") ? 2 : 0);
  const bool gdpr = FSite.GetComplyToGDPR();
  chkUseGDPR->setEnabled(gdpr);
  // A site that has stored no choice yet takes its GDPR setting as the default, so the consent box
  // starts checked exactly when the site complies.
  chkUseGDPR->setChecked(c->ReadBool(QStringLiteral("privacyused"), gdpr));
  // Needed in its own right: setting an unchecked box to unchecked sends no signal, and the
  // consent fields would otherwise keep their initial state.
  chkUseGDPRClick();
  // The prompt has two stored texts, one for each place. The one for "before" is already in the
  // field and is replaced here when the site shows it inside.
  if (c->ReadBool(QStringLiteral("mailplaceholder"), false)) {
    edtMailPrompt->setText(FSite.ReadLocString(c, QStringLiteral("mailtext"), ZvTr("Your email address")));
    cbxLabelPlaceholder->setCurrentIndex(1);
  } else {
    cbxLabelPlaceholder->setCurrentIndex(0);
  }
  // The consent message of the edited language only; the advice text when it has none.
  const TXMLTag* message = FSite.LocTagExists(c, QStringLiteral("mailmsg"), FSite.FML_LangISO639Ext);
  edtSubscribeMsg->setText(message ? message->AsString() : GetAdviceMsg(FSite, zvAdvPrivacyAgreement, false, false));
  // An empty message put into an empty field sends no change signal, so the confirmation box is
  // brought into line by hand.
  edtSubscribeMsgChange();
  chkPrivacyLink->setChecked(c->ReadBool(QStringLiteral("privacylink"), false));
  chkUserConfirmation->setChecked(c->ReadBool(QStringLiteral("userconf"), false));
  // A stored "large" gives index 4; a code that is not in the list gives -1 and is shown as
  // automatic.
  const int size = cbxFieldSize->findData(c->ReadString(QStringLiteral("fieldsize"), QStringLiteral("auto")));
  cbxFieldSize->setCurrentIndex(size >= 0 ? size : 0);
  // The width field must be hidden also when the index was already 0 and the box therefore reports
  // no change.
  cbxFieldSizeChange();
  edtFieldWidth->setText(c->ReadString(QStringLiteral("fieldwidth"), QStringLiteral("20")));
  edtSenderEMail->setText(c->ReadString(QStringLiteral("fromemail"), GetDefaultUserEmail(FSite)));
  edtSubConfirmSubject->setText(FSite.ReadLocString(c, QStringLiteral("subconfirmsubject"), ZvTr("Subscription confirmation")));
  mmoSubConfirmText->setPlainText(FSite.ReadLocString(
      c, QStringLiteral("subconfirmtext"),
      ZvTr("Please click on the link below to confirm your subscription to my mailing list:")));
  edtUnsubConfirmSubject->setText(
      FSite.ReadLocString(c, QStringLiteral("unsubconfirmsubject"), ZvTr("Unsubscription confirmation")));
  mmoUnsubConfirmText->setPlainText(FSite.ReadLocString(
      c, QStringLiteral("unsubconfirmtext"),
      ZvTr("Please click on the link below to confirm your unsubscription from my mailing list:")));
  edtUnsubSign->setText(
      c->ReadString(QStringLiteral("unsubsign"), ZvTr("Click here to unsubscribe from this mailing list: ")));
  // A style missing from the list gives -1 and leaves the box without a choice; storing then skips
  // the style and keeps the value in the site.
  cbxSubscribeButtonStyle->setCurrentIndex(cbxSubscribeButtonStyle->findText(c->ReadString(QStringLiteral("subbtnstyle"), QString())));
  FUpdating = false;
}

// The second argument lets FindTag create the missing tag, which changes the site document. Call
// it only when something is about to be stored.
TXMLTag* TZvDialogIServMLConfig::Config() const { return FSite.XMLData()->FindTag(kConfigPath, true); }

// Callers need no null test: without stored settings they get an empty tag, on which each read
// falls back to its default. That tag is static and shared by all windows of this kind, so a write
// through the returned pointer would show up as settings of other sites.
TXMLTag* TZvDialogIServMLConfig::StoredConfig() const {
  // Read, never written: showing the dialog leaves the site document as it is.
  static TXMLTag none;
  TXMLTag* c = FSite.XMLData()->FindTag(kConfigPath, false);
  return c ? c : &none;
}

// Empty when nothing is selected, which is why the index is tested before this code is stored.
QString TZvDialogIServMLConfig::FieldSizeCode() const { return cbxFieldSize->currentData().toString(); }

// The tabs are hidden, not removed, so their fields keep their contents through a switch of
// service and are still stored on OK. Their positions are looked up by page rather than written as
// numbers.
void TZvDialogIServMLConfig::ShowMailTabs(bool show) {
  pgcMLConfig->setTabVisible(pgcMLConfig->indexOf(TabSheet2), show);
  pgcMLConfig->setTabVisible(pgcMLConfig->indexOf(TabSheet3), show);
}

// The link field and its button belong to Quiply, the two mail tabs to the own service; each side
// is available only while its service is chosen.
void TZvDialogIServMLConfig::rbtServiceClick() {
  const bool quiply = rbtQuiplyMailing->isChecked();
  edtQuiplyURL->setEnabled(quiply);
  sbtPasteQuiplyURL->setEnabled(quiply);
  ShowMailTabs(!quiply);
}

void TZvDialogIServMLConfig::sbtPasteQuiplyURLClick() {
  QString text = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
  // Breaks and tabs are removed everywhere, not only at the ends, so a link copied over two lines
  // is joined again: "ab\r\ncd" becomes "abcd". The spaces around it go in the next step.
  text.remove(u'\t').remove(u'\r').remove(u'\n');
  text = text.trimmed();
  // A refused text leaves the former link in the field.
  if (!IsQuiplySubscribeUrl(text)) {
    AppServices().MessageBox(ZvTr("Please copy/paste a valid Quiply URL"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  edtQuiplyURL->setText(text);
}

void TZvDialogIServMLConfig::cbxLabelPlaceholderChange() {
  TXMLTag* c = StoredConfig();
  // What was typed before the switch gives way to the stored text of the other place.
  edtMailPrompt->setText(cbxLabelPlaceholder->currentIndex() == 1
                             ? FSite.ReadLocString(c, QStringLiteral("mailtext"), ZvTr("Your email address"))
                             : FSite.ReadLocString(c, QStringLiteral("mailprompt"), ZvTr("EMail:")));
}

// The width counts only for the size "custom"; for the others the field is hidden but keeps its
// text.
void TZvDialogIServMLConfig::cbxFieldSizeChange() { edtFieldWidth->setVisible(FieldSizeCode() == QLatin1String("custom")); }

// The consent fields need both the check mark and an enabled box, as the box can be checked from
// the stored settings while the site does not comply with GDPR. The message rule is applied
// afterwards, because the confirmation box also depends on the message.
void TZvDialogIServMLConfig::chkUseGDPRClick() {
  SetControlsEnabled(gbxGDPR, {}, chkUseGDPR->isChecked() && chkUseGDPR->isEnabled(), false);
  if (gbxGDPR->isEnabled()) edtSubscribeMsgChange();
}

// A confirmation makes no sense without a message to confirm, so its box is enabled only while
// there is text. With consent off nothing is done here, or typing would enable a box that
// chkUseGDPRClick has switched off.
void TZvDialogIServMLConfig::edtSubscribeMsgChange() {
  if (chkUseGDPR->isEnabled() && chkUseGDPR->isChecked())
    chkUserConfirmation->setEnabled(!edtSubscribeMsg->text().isEmpty());
}

// The tutorial address is looked up by interface language, for example under the key "tutoFR" for
// "fr"; the base address serves as the default.
void TZvDialogIServMLConfig::imgQuiplyHlpClick() {
  const QString key = QStringLiteral("tuto") + GetUILangCode().toUpper();
  ShellOpenWebAddress(ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), key, QuiplyBaseUrl(), 200));
}

void TZvDialogIServMLConfig::imgGDPRHelpClick() { ShellOpenWebAddress(GetOnlineURL(kGDPRHelpLink)); }

void TZvDialogIServMLConfig::btnOKClick() {
  const bool quiply = rbtQuiplyMailing->isChecked();
  // Tells the user the reason and leaves the window open, since setting the result does not close
  // it. The focus moves only to a control that can be seen.
  const auto refuse = [this](const QString& text, QWidget* focus) {
    AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK);
    setResult(QDialog::Rejected);
    if (focus->isVisible()) focus->setFocus();
  };
  // Checked only for Quiply; with the own service the link is not needed and is stored empty
  // below.
  if (quiply && !IsQuiplySubscribeUrl(edtQuiplyURL->text())) return refuse(ZvTr("Please copy/paste a valid Quiply URL"), sbtPasteQuiplyURL);
  // The sender address goes into the header of the confirmation e-mails.
  const QString sender = edtSenderEMail->text().trimmed();
  // An empty address is accepted and stored as such; one made only of spaces counts as empty after
  // the trimming.
  if (!sender.isEmpty() && !IsValidEmailAddress(sender)) {
    // The page must be shown first, as refuse gives the focus only to a visible field.
    pgcMLConfig->setCurrentWidget(TabSheet2);
    return refuse(ZvTr("The sender email address you entered is invalid, please enter a valid email address."),
                  edtSenderEMail);
  }

  TXMLTag* c = Config();
  // The two flags are written as opposites, so exactly one service is in use after OK.
  FSite.SetIsQuiplyUsed(quiply);
  FSite.SetUseISMailingList(!quiply);
  FSite.WriteLocString(c, QStringLiteral("quiply.url"), quiply ? edtQuiplyURL->text() : QString());
  const bool inside = cbxLabelPlaceholder->currentIndex() == 1;
  c->WriteBool(QStringLiteral("mailplaceholder"), inside);
  // Without GDPR compliance the consent settings are left as stored, so they are there again if
  // the site turns it back on.
  if (FSite.GetComplyToGDPR()) {
    c->WriteBool(QStringLiteral("privacyused"), chkUseGDPR->isChecked());
    FSite.WriteLocString(c, QStringLiteral("mailmsg"), edtSubscribeMsg->text());
    c->WriteBool(QStringLiteral("privacylink"), chkPrivacyLink->isChecked());
    c->WriteBool(QStringLiteral("userconf"), chkUserConfirmation->isChecked());
  }
  // Only the text of the chosen place is written; the other keeps its stored value and comes back
  // when the place is switched.
  FSite.WriteLocString(c, inside ? QStringLiteral("mailtext") : QStringLiteral("mailprompt"), edtMailPrompt->text());
  FSite.WriteLocString(c, QStringLiteral("subbtntext"), edtSubBtnText->text());
  // The hidden box carries the loaded value through unchanged, so pressing OK does not lose it.
  c->WriteBool(QStringLiteral("custnames"), chkCustNames->isChecked());
  const int layout = cbxLayout->currentIndex();
  c->WriteString(QStringLiteral("layout"), layout == 1   ? QStringLiteral("horizontal")
                                           : layout == 2 ? QStringLiteral("vertical")
                                                         : QStringLiteral("auto"));
  if (cbxFieldSize->currentIndex() >= 0) {
    c->WriteString(QStringLiteral("fieldsize"), FieldSizeCode());
    // The width is kept from before when another size is chosen, so a return to "custom" finds it
    // again.
    if (FieldSizeCode() == QLatin1String("custom")) c->WriteString(QStringLiteral("fieldwidth"), edtFieldWidth->text());
  }
  c->WriteString(QStringLiteral("fromemail"), sender);
  // Both subjects pass through OneLineSubject, while the mail texts are stored with their line
  // breaks.
  FSite.WriteLocString(c, QStringLiteral("subconfirmsubject"), OneLineSubject(edtSubConfirmSubject->text()));
  FSite.WriteLocString(c, QStringLiteral("subconfirmtext"), mmoSubConfirmText->toPlainText());
  FSite.WriteLocString(c, QStringLiteral("unsubconfirmsubject"), OneLineSubject(edtUnsubConfirmSubject->text()));
  FSite.WriteLocString(c, QStringLiteral("unsubconfirmtext"), mmoUnsubConfirmText->toPlainText());
  c->WriteString(QStringLiteral("unsubsign"), edtUnsubSign->text());
  if (cbxSubscribeButtonStyle->currentIndex() >= 0)
    c->WriteString(QStringLiteral("subbtnstyle"), cbxSubscribeButtonStyle->currentText());
  // Set once all values are written and before the window closes, so the site counts as changed
  // after every accepted OK, even if no value differs.
  FSite.SetModified(true);
  accept();
}
