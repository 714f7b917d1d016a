// The option tabs of the payment modes page: "Merchant account", "Button", "Mode", "Details",
// "Payment return" and "Payment Script", each control shown when the selected mode declares
// the field it is bound to, with that field's label, help and choices, and written back into
// the mode at once.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QStandardPaths>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogPayments.h"
#include "fzvDialogSearchSelectTopic.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvPayment.h"
#include "uzvPaymentControls.h"
#include "uzvPaymentOptions.h"
#include "uzvServiceLinks.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"

using namespace ShopControls;

namespace {

constexpr int kUploadCIHelpLink = 74;

// Numbers run from 1, matching both the widget names and the field names in the mode:
// FieldName("url_", 2, "_text") gives "url_2_text", which FillOptions looks up as a field. Arrays
// of widgets are indexed with n - 1.
QString FieldName(const char* prefix, int n, const char* suffix = "") {
  return QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}

// The "?" is what a tool button shows while it has no icon, so the tip stays recognisable and
// clickable when DataModule1 is null.
QToolButton* TipIcon(QWidget* parent, const QString& name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setText(QStringLiteral("?"));
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 16));
  return b;
}

QWidget* Panel(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Tabs appear in the order of the calls. Later code finds a page with indexOf and not by a fixed
// position, so the order can change without touching ShowTabsByType or FillOptions.
QWidget* NewTab(QTabWidget* tabs, const char* name, const char* caption) {
  auto* w = new QWidget(tabs);
  w->setObjectName(QString::fromLatin1(name));
  tabs->addTab(w, QString::fromUtf8(caption));
  return w;
}

// The site's address (without a scheme) as the host settings keep it, else the program's.
QString SiteAddress(const TZvSite* site) {
  // The fallback depends on the tag being absent, not on its text. A site.host.remote_site tag
  // that exists but is blank gives an empty address, which UpdateCGI2Url reports as not defined
  // yet, and the program's setting is not read.
  const TXMLTag* remote =
      site && site->XMLData() ? static_cast<const TXMLTag*>(site->XMLData())->FindTag(QStringLiteral("site.host.remote_site")) : nullptr;
  return remote ? remote->AsString().trimmed()
                : SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString()).trimmed();
}

// The box of the button picture's preview and of PayPal's colour pictures.
constexpr QSize kButtonPictureBox(240, 60);
// Also the minimum room of a colour entry: sizeHint adds 4 to each side, giving 124 x 30, and
// paint takes the same 4 off again, so a 120 x 26 picture fits unscaled. Change both places
// together if the margin changes.
constexpr QSize kPayPalPictureBox(120, 26);

// Each colour entry is PayPal's button of that colour and of the chosen shape, shrunk into
// the entry over the list's colour; an entry whose picture is missing stays empty.
class TPayPalColorDelegate : public QStyledItemDelegate {
public:
  // The shape comes in as a function, not as a value, so each paint asks for the current choice.
  // It also lets the delegate be created before the check box it reads, as BuildOptionTabs does.
  TPayPalColorDelegate(std::function<bool()> pill, QObject* parent)
      : QStyledItemDelegate(parent), FPill(std::move(pill)) {}
  // The base class is not called, so the entry's text is not drawn; it only selects the picture.
  // The background is filled before the picture is tested, so an entry without a picture still
  // shows whether it is selected.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    // An unset FPill counts as the shape that is not rounded, because calling an empty
    // std::function would throw.
    QImage picture(PayPalButtonPicture(index.data().toString(), FPill && FPill()));
    if (picture.isNull()) return;
    const QSize box = option.rect.size() - QSize(4, 4);
    // Pictures are shrunk but not enlarged. In a 120 x 26 box a 240 x 52 picture becomes 120 x 26,
    // while one of 100 x 20 keeps its size and is centred.
    if (picture.width() > box.width() || picture.height() > box.height())
      picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Half of the space left over goes on each side: in an entry 124 wide, a picture 100 wide
    // starts 12 from the left edge.
    painter->drawImage(option.rect.left() + (option.rect.width() - picture.width()) / 2,
                       option.rect.top() + (option.rect.height() - picture.height()) / 2, picture);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(kPayPalPictureBox + QSize(4, 4));
  }

private:
  std::function<bool()> FPill;
};

// A payment kind shows the text before its "^".
class TPaymentKindDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  // Only the drawn and measured text changes. The item keeps its full entry, including the part
  // from the "^" on, and lbxPaymentModeClick relies on that when it builds the value to store.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = PaymentEntryCaption(index.data().toString());
  }
};

} // namespace

// Creates the widgets and their layouts without looking at a payment mode. Labels created with an
// empty text get it from the mode's fields in FillOptions. It must run before
// ConnectOptionHandlers, ShowTabsByType and FillOptions, which use these pointers without testing
// them, and it needs PageControlPaymentInfo to exist.
void TZvDialogPayments::BuildOptionTabs() {
  QTabWidget* tabs = PageControlPaymentInfo;
  // Merchant account: five field rows and the call-back script.
  TabMerchantAccount = NewTab(tabs, "TabMerchantAccount", ZvTrNoop("Merchant account"));
  FMerchantRows = new QVBoxLayout(TabMerchantAccount);
  for (int n = 1; n <= 5; ++n) {
    // FillOptions shows or hides a whole row through the parent widget of its label, so the label
    // has to stay a direct child of this widget.
    auto* row = new QWidget(TabMerchantAccount);
    row->setObjectName(FieldName("pnlMerchantId", n));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    lblMerchantId[n - 1] = Label(row, "", "");
    lblMerchantId[n - 1]->setObjectName(FieldName("lblMerchantId", n));
    lblMerchantId[n - 1]->setWordWrap(false);
    edtMerchantId[n - 1] = Edit(row, "");
    edtMerchantId[n - 1]->setObjectName(FieldName("edtMerchantId", n));
    lblMerchantId[n - 1]->setBuddy(edtMerchantId[n - 1]);
    // Both tips are created for each row; FillOptions shows at most one of them, depending on
    // whether the field is required.
    imgMerchantIdTip1[n - 1] = TipIcon(row, FieldName("imgMerchantId", n, "Tip1"), ZvTrNoop("Mandatory"), "alert");
    imgMerchantIdTip2[n - 1] = TipIcon(row, FieldName("imgMerchantId", n, "Tip2"), ZvTrNoop("Optional"), "information-outline");
    h->addWidget(lblMerchantId[n - 1]);
    h->addWidget(edtMerchantId[n - 1], 1);
    h->addWidget(imgMerchantIdTip1[n - 1]);
    h->addWidget(imgMerchantIdTip2[n - 1]);
    FMerchantRows->addWidget(row);
  }
  pnlCGI2 = Panel(TabMerchantAccount, "pnlCGI2");
  auto* cgi = new QGridLayout(pnlCGI2);
  cgi->setContentsMargins(0, 0, 0, 0);
  lblCGI2 = Label(pnlCGI2, "lblCGI2", "");
  edtCGI2Filename = Edit(pnlCGI2, "edtCGI2Filename");
  lblCGI2->setBuddy(edtCGI2Filename);
  imgCGI2Tip = TipIcon(pnlCGI2, QStringLiteral("imgCGI2Tip"), ZvTrNoop("Mandatory"), "alert");
  lblCGI2url = Label(pnlCGI2, "lblCGI2url", "");
  edtCGI2url = Edit(pnlCGI2, "edtCGI2url");
  // The address is computed by UpdateCGI2Url and is not stored from here. Read-only, unlike
  // disabled, still lets the user select and copy it.
  edtCGI2url->setReadOnly(true);
  edtCGI2url->setToolTip(QString::fromUtf8(ZvTrNoop("You can select this URL to copy it")));
  lblCGI2Unencrypted = Label(pnlCGI2, "lblCGI2Unencrypted",
                             ZvTrNoop("This address is not secured (http): the payment notifications of the provider will "
                                      "travel unencrypted. Publish your website with HTTPS."));
  lblCGI2Unencrypted->hide();
  cgi->addWidget(lblCGI2, 0, 0);
  cgi->addWidget(edtCGI2Filename, 0, 1);
  cgi->addWidget(imgCGI2Tip, 0, 2);
  cgi->addWidget(lblCGI2url, 1, 0, 1, 3);
  cgi->addWidget(edtCGI2url, 2, 0, 1, 3);
  cgi->addWidget(lblCGI2Unencrypted, 3, 0, 1, 3);
  cgi->setColumnStretch(1, 1);
  FMerchantRows->addWidget(pnlCGI2);
  // The stretch must stay last. FillOptions moves pnlCGI2 to a position from 0 to 5, and position
  // 5 is just before this stretch when the five rows come first.
  FMerchantRows->addStretch(1);

  // Button: the button's own picture, PayPal's button style, the button's text.
  TabPaymentButton = NewTab(tabs, "TabPaymentButton", ZvTrNoop("Button"));
  auto* button = new QVBoxLayout(TabPaymentButton);
  pnlButtonImage = Panel(TabPaymentButton, "pnlButtonImage");
  auto* image = new QVBoxLayout(pnlButtonImage);
  image->setContentsMargins(0, 0, 0, 0);
  lblButtonImageStyle = Label(pnlButtonImage, "lblButtonImageStyle", ZvTrNoop("Payment button style"));
  // The two radio buttons share pnlButtonImage as parent, which makes them exclude each other.
  // That holds while they are hidden, so checking one from code still unchecks the other.
  rbtStandardWebButton =
      Radio(pnlButtonImage, "rbtStandardWebButton", ZvTrNoop("Use a standard web button (recommended)"));
  rbtImageWebButton = Radio(pnlButtonImage, "rbtImageWebButton", ZvTrNoop("Use your own payment button image"));
  btnBrowseButtonImage = new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), pnlButtonImage);
  btnBrowseButtonImage->setObjectName(QStringLiteral("btnBrowseButtonImage"));
  // These four only hold the picture mode.
  for (QWidget* w : std::initializer_list<QWidget*>{lblButtonImageStyle, rbtStandardWebButton, rbtImageWebButton,
                                                    btnBrowseButtonImage}) {
    w->hide();
    image->addWidget(w);
  }
  gpxButtonImagePreview = Group(pnlButtonImage, "gpxButtonImagePreview", ZvTrNoop("Preview"));
  auto* preview = new QVBoxLayout(gpxButtonImagePreview);
  // The preview is a button: clicking it opens the same file choice as btnBrowseButtonImage, which
  // is hidden.
  imgButtonImagePreview = new QToolButton(gpxButtonImagePreview);
  imgButtonImagePreview->setObjectName(QStringLiteral("imgButtonImagePreview"));
  imgButtonImagePreview->setAutoRaise(true);
  imgButtonImagePreview->setIconSize(kButtonPictureBox);
  imgButtonImagePreview->setToolTip(QString::fromUtf8(ZvTrNoop("Select your button image")));
  imgButtonImagePreview->setAccessibleName(imgButtonImagePreview->toolTip());
  preview->addWidget(imgButtonImagePreview, 0, Qt::AlignLeft);
  image->addWidget(gpxButtonImagePreview);
  button->addWidget(pnlButtonImage);
  // btnBrowseButtonImageClick asks for the file through this member, so another function can be
  // put in its place without changing the handler. An empty result means the user cancelled.
  FOpenButtonImage = [this](const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };
  pnlPayPalBtn = Panel(TabPaymentButton, "pnlPayPalBtn");
  auto* pp = new QHBoxLayout(pnlPayPalBtn);
  pp->setContentsMargins(0, 0, 0, 0);
  cbxPayPalBtnColor = List(pnlPayPalBtn, "cbxPayPalBtnColor");
  // These words are data, not captions: the delegate passes them to PayPalButtonPicture,
  // cbxPayPalBtnColorChange stores them in the mode and FillOptions finds the stored one by its
  // text. Translating them would break all three.
  cbxPayPalBtnColor->addItems({QStringLiteral("gold"), QStringLiteral("blue"), QStringLiteral("silver"),
                               QStringLiteral("black"), QStringLiteral("white")});
  // Each colour is drawn as PayPal's button of that colour and of the chosen shape.
  cbxPayPalBtnColor->setItemDelegate(
      new TPayPalColorDelegate([this] { return chkPayPalBtnPill->isChecked(); }, cbxPayPalBtnColor));
  cbxPayPalBtnColor->setIconSize(kPayPalPictureBox);
  QLabel* color = Label(pnlPayPalBtn, "lblPayPalBtnColor", ZvTrNoop("Color"));
  color->setBuddy(cbxPayPalBtnColor);
  chkPayPalBtnPill = Check(pnlPayPalBtn, "chkPayPalBtnPill", ZvTrNoop("Rounded"));
  pp->addWidget(color);
  pp->addWidget(cbxPayPalBtnColor);
  pp->addWidget(chkPayPalBtnPill);
  pp->addStretch(1);
  button->addWidget(pnlPayPalBtn);
  lblButtonText = Label(TabPaymentButton, "lblButtonText", ZvTrNoop("Payment button text"));
  edtButtonText = Edit(TabPaymentButton, "edtButtonText");
  lblButtonText->setBuddy(edtButtonText);
  button->addWidget(lblButtonText);
  button->addWidget(edtButtonText);
  button->addStretch(1);

  // Mode: currency, payment kinds, test or production, signature, date and time.
  TabPaymentMode = NewTab(tabs, "TabPaymentMode", ZvTrNoop("Mode"));
  auto* mode = new QVBoxLayout(TabPaymentMode);
  auto* currency = new QHBoxLayout;
  lblCurrency = Label(TabPaymentMode, "lblCurrency", "");
  cbxPaymentCurrency = List(TabPaymentMode, "cbxPaymentCurrency");
  lblCurrency->setBuddy(cbxPaymentCurrency);
  currency->addWidget(lblCurrency);
  currency->addWidget(cbxPaymentCurrency);
  currency->addStretch(1);
  mode->addLayout(currency);
  pnlPaymentType = Panel(TabPaymentMode, "pnlPaymentType");
  auto* kinds = new QVBoxLayout(pnlPaymentType);
  kinds->setContentsMargins(0, 0, 0, 0);
  lblPaymentMode = Label(pnlPaymentType, "lblPaymentMode", "");
  lbxPaymentMode = new QListWidget(pnlPaymentType);
  lbxPaymentMode->setObjectName(QStringLiteral("lbxPaymentMode"));
  // Caps the list at about six lines of text, so that a mode with many payment kinds does not push
  // the controls below it out of the tab.
  lbxPaymentMode->setMaximumHeight(lbxPaymentMode->fontMetrics().height() * 6);
  lbxPaymentMode->setItemDelegate(new TPaymentKindDelegate(lbxPaymentMode));
  lblPaymentMode->setBuddy(lbxPaymentMode);
  kinds->addWidget(lblPaymentMode);
  kinds->addWidget(lbxPaymentMode);
  mode->addWidget(pnlPaymentType);
  pnlPaymentProcess = Panel(TabPaymentMode, "pnlPaymentProcess");
  auto* process = new QHBoxLayout(pnlPaymentProcess);
  process->setContentsMargins(0, 0, 0, 0);
  lblPaymentProcess = Label(pnlPaymentProcess, "lblPaymentProcess", "");
  // Test and production share pnlPaymentProcess as parent and so exclude each other, independently
  // of the time radio buttons, which sit in their own group.
  rbtPaymentTestMode = Radio(pnlPaymentProcess, "rbtPaymentTestMode", ZvTrNoop("Test"));
  rbtPaymentProdMode = Radio(pnlPaymentProcess, "rbtPaymentProdMode", ZvTrNoop("Production"));
  process->addWidget(lblPaymentProcess);
  process->addWidget(rbtPaymentTestMode);
  process->addWidget(rbtPaymentProdMode);
  process->addStretch(1);
  mode->addWidget(pnlPaymentProcess);
  pnlSecurity = Panel(TabPaymentMode, "pnlSecurity");
  auto* security = new QHBoxLayout(pnlSecurity);
  security->setContentsMargins(0, 0, 0, 0);
  lblPaymentSecurity = Label(pnlSecurity, "lblPaymentSecurity", "");
  lblPaymentSignature = Label(pnlSecurity, "lblPaymentSignature", "");
  cbxSignature = List(pnlSecurity, "cbxSignature");
  lblPaymentSignature->setBuddy(cbxSignature);
  security->addWidget(lblPaymentSecurity);
  security->addWidget(lblPaymentSignature);
  security->addWidget(cbxSignature);
  security->addStretch(1);
  mode->addWidget(pnlSecurity);
  // The doubled ampersand shows as a single one in a title; written once, it would mark a keyboard
  // shortcut instead.
  pnlUTCdate = Group(TabPaymentMode, "pnlUTCdate", ZvTrNoop("Date && Time"));
  auto* utc = new QHBoxLayout(pnlUTCdate);
  rbtServerTime = Radio(pnlUTCdate, "rbtServerTime", ZvTrNoop("Server time"));
  rbtUTC = Radio(pnlUTCdate, "rbtUTC", ZvTrNoop("UTC"));
  cbxUTCOffset = List(pnlUTCdate, "cbxUTCOffset");
  // FillOptions selects the mode's offset by searching for the text from PaymentOffsetEntry, so
  // these entries and that function have to agree on the wording.
  cbxUTCOffset->addItems(PaymentOffsetEntries());
  QLabel* hour = Label(pnlUTCdate, "lblUTCOffset", ZvTrNoop("Hour"));
  hour->setBuddy(cbxUTCOffset);
  utc->addWidget(rbtServerTime);
  utc->addWidget(rbtUTC);
  utc->addWidget(cbxUTCOffset);
  utc->addWidget(hour);
  utc->addStretch(1);
  mode->addWidget(pnlUTCdate);
  mode->addStretch(1);

  // Details: what the shop sends to the provider.
  TabPaymentDetails = NewTab(tabs, "TabPaymentDetails", ZvTrNoop("Details"));
  auto* details = new QVBoxLayout(TabPaymentDetails);
  lblUploadInfo = Label(TabPaymentDetails, "lblUploadInfo", "");
  details->addWidget(lblUploadInfo);
  chkUploadSC = Check(TabPaymentDetails, "chkUploadSC", "");
  details->addWidget(chkUploadSC);
  // More than a message: whether this label is hidden decides in FillOptions if chkUploadSC can be
  // used.
  pnlPayPalConflict = Label(TabPaymentDetails, "pnlPayPalConflict",
                            ZvTrNoop("This upload option is not available because rebate coupons are activated on your "
                                     "website and are not supported by PayPal "));
  details->addWidget(pnlPayPalConflict);
  auto* ci = new QHBoxLayout;
  chkUploadCI = Check(TabPaymentDetails, "chkUploadCI", "");
  btnUploadCIHelp = TipIcon(TabPaymentDetails, QStringLiteral("btnUploadCIHelp"), ZvTrNoop("Help"), "help-circle-outline");
  ci->addWidget(chkUploadCI);
  ci->addWidget(btnUploadCIHelp);
  ci->addStretch(1);
  details->addLayout(ci);
  chkUploadVersion = Check(TabPaymentDetails, "chkUploadVersion", "");
  details->addWidget(chkUploadVersion);
  pnlPaypalCheckout = Panel(TabPaymentDetails, "pnlPaypalCheckout");
  auto* checkout = new QVBoxLayout(pnlPaypalCheckout);
  checkout->setContentsMargins(0, 0, 0, 0);
  chkPayPalUseShipping = Check(pnlPaypalCheckout, "chkPayPalUseShipping",
                               ZvTrNoop("Allow PayPal to request customer shipping addresses"));
  checkout->addWidget(chkPayPalUseShipping);
  details->addWidget(pnlPaypalCheckout);
  pnlEmailInstructions = Panel(TabPaymentDetails, "pnlEmailInstructions");
  auto* mail = new QVBoxLayout(pnlEmailInstructions);
  mail->setContentsMargins(0, 0, 0, 0);
  QLabel* mailTitle =
      Label(pnlEmailInstructions, "lblEmailInstructionsTitle", ZvTrNoop("Email order notification about this payment"));
  SetBold(mailTitle, true);
  QLabel* mailText = Label(pnlEmailInstructions, "lblEmailInstructions",
                           ZvTrNoop("Enter below the notification text your customers will received by email when they "
                                    "choose and confirm their intention to pay using this payment mode."));
  mmoEmailInstructions = new QPlainTextEdit(pnlEmailInstructions);
  mmoEmailInstructions->setObjectName(QStringLiteral("mmoEmailInstructions"));
  mmoEmailInstructions->setTabChangesFocus(true);
  mailText->setBuddy(mmoEmailInstructions);
  mail->addWidget(mailTitle);
  mail->addWidget(mailText);
  mail->addWidget(mmoEmailInstructions);
  pnlEmailInstructions->hide();
  details->addWidget(pnlEmailInstructions);
  details->addStretch(1);

  // Payment return: the pages customers come back to.
  TabPaymentReturn = NewTab(tabs, "TabPaymentReturn", ZvTrNoop("Payment return"));
  auto* ret = new QGridLayout(TabPaymentReturn);
  lblPaymentReturnUrlIntro = Label(TabPaymentReturn, "lblPaymentReturnUrlIntro", "");
  ret->addWidget(lblPaymentReturnUrlIntro, 0, 0, 1, 3);
  for (int n = 1; n <= 5; ++n) {
    // Each return page takes two grid rows, below the introduction in row 0. Page 1 uses rows 1
    // and 2, page 5 uses rows 9 and 10, and row 11 takes the spare height. A sixth page would need
    // that stretch row moved.
    const int r = 2 * n - 1;
    lblUrl[n - 1] = Label(TabPaymentReturn, "", "");
    lblUrl[n - 1]->setObjectName(FieldName("lblUrl", n));
    cbxReturnUrl[n - 1] = List(TabPaymentReturn, "");
    cbxReturnUrl[n - 1]->setObjectName(FieldName("cbxReturnUrl", n));
    cbxReturnUrl[n - 1]->setProperty("Tag", n);
    lblUrl[n - 1]->setBuddy(cbxReturnUrl[n - 1]);
    btnSearchTopic[n - 1] = SpeedButton(TabPaymentReturn, "", ZvTrNoop("Search and select a topic..."), "magnify");
    btnSearchTopic[n - 1]->setObjectName(FieldName("btnSearchTopic", n));
    lblUrlText[n - 1] = Label(TabPaymentReturn, "", "");
    lblUrlText[n - 1]->setObjectName(FieldName("lblUrlText", n));
    edtReturnUrlText[n - 1] = Edit(TabPaymentReturn, "");
    edtReturnUrlText[n - 1]->setObjectName(FieldName("edtReturnUrlText", n));
    lblUrlText[n - 1]->setBuddy(edtReturnUrlText[n - 1]);
    ret->addWidget(lblUrl[n - 1], r, 0);
    ret->addWidget(cbxReturnUrl[n - 1], r, 1);
    ret->addWidget(btnSearchTopic[n - 1], r, 2);
    ret->addWidget(lblUrlText[n - 1], r + 1, 0);
    ret->addWidget(edtReturnUrlText[n - 1], r + 1, 1, 1, 2);
  }
  ret->setColumnStretch(1, 1);
  ret->setRowStretch(11, 1);

  // Payment Script: the user's own form and script.
  TabPaymentScript = NewTab(tabs, "TabPaymentScript", ZvTrNoop("Payment Script"));
  auto* script = new QVBoxLayout(TabPaymentScript);
  lblScript = Label(TabPaymentScript, "lblScript", ZvTrNoop("Copy/paste your own payment redirection form and script here :"));
  synFieldScript = new QPlainTextEdit(TabPaymentScript);
  synFieldScript->setObjectName(QStringLiteral("synFieldScript"));
  synFieldScript->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  synFieldScript->setLineWrapMode(QPlainTextEdit::NoWrap);
  synFieldScript->setTabChangesFocus(true);
  lblScript->setBuddy(synFieldScript);
  script->addWidget(lblScript);
  script->addWidget(synFieldScript, 1);
  // The program's code editor with its HTML highlighting takes the memo's place.
  FSynEdit = ReplaceMemoByProgramCodeEditor(this, synFieldScript);
  // When the code editor is available the label's shortcut must lead to it, since it stands where
  // the memo was. Without an editor the memo stays in use and keeps the buddy set above.
  if (FSynEdit.Editor) lblScript->setBuddy(FSynEdit.Editor);
}

// The choice of signal matters. textChanged, itemSelectionChanged and toggled also fire when
// FillOptions changes a control from code, so their handlers can run while a mode is being loaded.
// activated and clicked do not fire on setCurrentIndex or setChecked, so those handlers run on the
// user's own actions.
void TZvDialogPayments::ConnectOptionHandlers() {
  for (int n = 1; n <= 5; ++n) {
    connect(edtMerchantId[n - 1], &QLineEdit::textChanged, this, [this, n] { edtMerchantIdChange(n); });
    for (QToolButton* tip : {imgMerchantIdTip1[n - 1], imgMerchantIdTip2[n - 1]})
      connect(tip, &QToolButton::clicked, this, [this, n] { imgMerchantIdTipClick(n); });
    // The index n is captured by value, so each of the five sets of controls calls its handler
    // with its own number from 1 to 5.
    connect(cbxReturnUrl[n - 1], &QComboBox::activated, this, [this, n] { cbxReturnUrlChange(n); });
    connect(edtReturnUrlText[n - 1], &QLineEdit::textChanged, this, [this, n] { edtReturnUrlTextChange(n); });
    connect(btnSearchTopic[n - 1], &QToolButton::clicked, this, [this, n] { btnSearchTopicClick(n); });
  }
  connect(imgCGI2Tip, &QToolButton::clicked, this, [this] { imgCGI2TipClick(); });
  connect(edtCGI2Filename, &QLineEdit::textChanged, this, [this] { edtCGI2FilenameChange(); });
  connect(edtButtonText, &QLineEdit::textChanged, this, [this] { edtButtonTextChange(); });
  connect(cbxPayPalBtnColor, &QComboBox::activated, this, [this] { cbxPayPalBtnColorChange(); });
  connect(chkPayPalBtnPill, &QCheckBox::clicked, this, [this] { chkPayPalBtnPillClick(); });
  connect(cbxPaymentCurrency, &QComboBox::activated, this, [this] { cbxPaymentCurrencyChange(); });
  connect(cbxSignature, &QComboBox::activated, this, [this] { cbxSignatureChange(); });
  connect(lbxPaymentMode, &QListWidget::itemSelectionChanged, this, [this] { lbxPaymentModeClick(); });
  connect(rbtPaymentTestMode, &QRadioButton::clicked, this, [this] { rbtPaymentTestModeClick(true); });
  connect(rbtPaymentProdMode, &QRadioButton::clicked, this, [this] { rbtPaymentTestModeClick(false); });
  connect(rbtServerTime, &QRadioButton::clicked, this, [this] { rbtUTCClick(); });
  connect(rbtUTC, &QRadioButton::clicked, this, [this] { rbtUTCClick(); });
  connect(cbxUTCOffset, &QComboBox::activated, this, [this] { rbtUTCClick(); });
  connect(chkUploadSC, &QCheckBox::clicked, this, [this] { chkUploadSCClick(); });
  connect(chkUploadCI, &QCheckBox::clicked, this, [this] { chkUploadCIClick(); });
  connect(btnUploadCIHelp, &QToolButton::clicked, this, [this] { btnUploadCIHelpClick(); });
  connect(chkUploadVersion, &QCheckBox::clicked, this, [this] { chkUploadVersionClick(); });
  connect(chkPayPalUseShipping, &QCheckBox::clicked, this, [this] { chkPayPalUseShippingClick(); });
  connect(synFieldScript, &QPlainTextEdit::textChanged, this, [this] { synFieldScriptChange(); });
  // The memo's signal above does not report typing in the code editor that replaces it, so the
  // editor gets its own connection when it offers one. Both lead to the same handler, which reads
  // whichever of the two is in use through ScriptText.
  if (FSynEdit.OnChange) FSynEdit.OnChange([this] { synFieldScriptChange(); });
  connect(imgButtonImagePreview, &QToolButton::clicked, this, [this] { btnBrowseButtonImageClick(); });
  connect(btnBrowseButtonImage, &QPushButton::clicked, this, [this] { btnBrowseButtonImageClick(); });
  // One switch between the two radio buttons fires toggled on both, once for the button going off
  // and once for the one going on. Each handler therefore tests its own button before it writes to
  // the mode.
  connect(rbtStandardWebButton, &QRadioButton::toggled, this, [this] { rbtStandardWebButtonClick(); });
  connect(rbtImageWebButton, &QRadioButton::toggled, this, [this] { rbtImageWebButtonClick(); });
}

// Without a current mode the type is empty and the six tabs are hidden. An "online" mode gets the
// first four, plus the return tab if it declares url_1; a "script" mode gets only the script tab.
// This has to run before FillOptions, whose Details step can hide that tab but does not bring it
// back for the next mode.
void TZvDialogPayments::ShowTabsByType() {
  const QString type = FCurrentPayment ? FCurrentPayment->GetType() : QString();
  const bool online = type == QLatin1String("online");
  QTabWidget* tabs = PageControlPaymentInfo;
  for (QWidget* tab : {TabMerchantAccount, TabPaymentButton, TabPaymentMode, TabPaymentDetails})
    tabs->setTabVisible(tabs->indexOf(tab), online);
  tabs->setTabVisible(tabs->indexOf(TabPaymentReturn),
                      online && FCurrentPayment && FCurrentPayment->GetField(QStringLiteral("url_1")));
  tabs->setTabVisible(tabs->indexOf(TabPaymentScript), type == QLatin1String("script"));
}

// Loads the current mode into the controls. FCurrentPayment must not be null, as it is
// dereferenced at once. The order of the steps counts: the PayPal conflict is settled before the
// cart box, the version box before PayPal's panels, and those panels before the caption of the
// button text.
void TZvDialogPayments::FillOptions() {
  TZvPayment& mode = *FCurrentPayment;
  const TZvSite* site = AppServices().CurrentSite();
  // A null result means that the mode does not declare the field; the steps below use this to
  // decide what is shown.
  const auto field = [&](const QString& name) { return mode.GetField(name); };
  const auto info = [&](const QString& name, TZvPaymentFieldInfo part, const QString& def = QString()) {
    return mode.GetFieldInfo(name, part, def);
  };
  const QString title = mode.GetTitle();

  // 1. The button's text.
  edtButtonText->setText(mode.GetButtonText());
  // 2. The button's own picture.
  pnlButtonImage->setVisible(field(QStringLiteral("button_image")) != nullptr);
  const QString buttonImage = mode.GetButtonImage();
  if (!buttonImage.isEmpty()) {
    rbtImageWebButton->setChecked(true);
    // The mode keeps just the file name, and the site's payments folder is added here. Without a
    // current site the path stays empty and the preview is cleared.
    const QString file = site ? site->DirPayments() + buttonImage : QString();
    // The last test does the work: ShowButtonImage puts the picture into the preview when it can
    // be read. The earlier tests keep it from being called with an empty path or a missing file.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !ShowButtonImage(file)) imgButtonImagePreview->setIcon(QIcon());
  } else {
    rbtStandardWebButton->setChecked(true);
    imgButtonImagePreview->setIcon(QIcon());
  }
  // toggled fires only on a change, so when the previous mode had the same choice no handler has
  // run. This call sets the preview and the browse button in either case.
  UpdateButtonImageControls();
  // 3. Currency.
  lblCurrency->setText(info(QStringLiteral("currency"), PAYMENT_FIELD_LABEL));
  cbxPaymentCurrency->clear();
  FillComboFromFieldList(cbxPaymentCurrency, mode.GetCurrencyList(), info(QStringLiteral("currency"), PAYMENT_FIELD_VALUE));
  lblCurrency->setVisible(field(QStringLiteral("currency")) != nullptr);
  cbxPaymentCurrency->setVisible(field(QStringLiteral("currency")) != nullptr);
  // 4. Payment kinds.
  const QString paymode = QStringLiteral("paymode");
  pnlPaymentType->setVisible(field(paymode) != nullptr);
  lbxPaymentMode->clear();
  if (field(paymode)) {
    lblPaymentMode->setText(info(paymode, PAYMENT_FIELD_LABEL));
    // The separator that joins several chosen kinds also splits the list of kinds. A mode that
    // gives none has its list split at "|".
    QString sep = info(paymode, PAYMENT_FIELD_MULTISELSEP);
    // A mode that declares no list offers its current value instead, so the kind in use still
    // appears as an entry.
    const QString list = info(paymode, PAYMENT_FIELD_LIST, info(paymode, PAYMENT_FIELD_VALUE));
    FillListFromText(lbxPaymentMode, list, sep.isEmpty() ? QStringLiteral("|") : sep);
    FillPaymentFieldList(lbxPaymentMode, mode, paymode);
  }
  // 5. Test or production.
  const QString testmode = QStringLiteral("testmode");
  pnlPaymentProcess->setVisible(field(testmode) != nullptr);
  if (field(testmode)) {
    lblPaymentProcess->setText(info(testmode, PAYMENT_FIELD_LABEL));
    SetRadioPairFromFieldList(rbtPaymentTestMode, rbtPaymentProdMode, info(testmode, PAYMENT_FIELD_LIST),
                              info(testmode, PAYMENT_FIELD_VALUE));
  }
  // 6. Signature.
  const QString signature = QStringLiteral("signature");
  pnlSecurity->setVisible(field(signature) != nullptr);
  if (field(signature)) {
    const QString security = ZvTr("Security && HTML");
    // The translated caption is reused for its first word: "Security && HTML" has its first blank
    // at 8, which leaves "Security". A translation without a blank gives an empty label.
    const qsizetype blank = security.indexOf(u' ');
    lblPaymentSecurity->setText(blank < 0 ? QString() : security.left(blank));
    lblPaymentSignature->setText(info(signature, PAYMENT_FIELD_LABEL));
    cbxSignature->clear();
    FillComboFromFieldList(cbxSignature, info(signature, PAYMENT_FIELD_LIST), info(signature, PAYMENT_FIELD_VALUE));
  }
  // 7. Merchant rows.
  int firstHidden = -1;
  for (int n = 1; n <= 5; ++n) {
    const QString name = FieldName("merchant_", n);
    TXMLTag* f = field(name);
    QWidget* row = lblMerchantId[n - 1]->parentWidget();
    row->setVisible(f != nullptr);
    // Both tips are hidden first because the previous mode may have left one showing.
    imgMerchantIdTip1[n - 1]->hide();
    imgMerchantIdTip2[n - 1]->hide();
    if (!f) {
      if (firstHidden < 0) firstHidden = n - 1;
      continue;
    }
    lblMerchantId[n - 1]->setText(info(name, PAYMENT_FIELD_LABEL));
    edtMerchantId[n - 1]->setText(info(name, PAYMENT_FIELD_VALUE));
    // Clicking a tip shows the field's description, so a field without one gets no tip, even if it
    // is required. The attribute must be exactly "yes" to count as required.
    if (!info(name, PAYMENT_FIELD_DESC).isEmpty()) {
      const bool required = f->GetAttr(QStringLiteral("required")) == QLatin1String("yes");
      (required ? imgMerchantIdTip1 : imgMerchantIdTip2)[n - 1]->show();
    }
  }
  // 8. The call-back script: in place of the first merchant row not shown.
  TXMLTag* cgi2 = mode.GetScript(QStringLiteral("cgi2"));
  pnlCGI2->setVisible(cgi2 != nullptr);
  if (cgi2) {
    // The panel is taken out before it is put back so that positions count the merchant rows
    // alone; left in place, it would shift the rows after it by one. With merchant_1 and
    // merchant_2 declared, firstHidden is 2 and the panel lands right under the second row.
    FMerchantRows->removeWidget(pnlCGI2);
    FMerchantRows->insertWidget(firstHidden < 0 ? 5 : firstHidden, pnlCGI2);
    lblCGI2->setText(cgi2->ReadString(QStringLiteral("label")));
    QString url = ZvTr("The URL below is the CGI2 address you need to provide to %s:").replace(QLatin1String("%s"), title);
    const QString caption = lblCGI2->text();
    const qsizetype open = caption.indexOf(u'(');
    // The search for ")" starts at the "(", so a closing bracket earlier in the label is not taken
    // for its partner.
    const qsizetype close = open < 0 ? -1 : caption.indexOf(u')', open);
    // The sentence keeps the term CGI2 only if the first brackets of the script's label hold
    // exactly that. For "Script (CGI2)", open is 7 and close is 12, so the 4 characters from 8 are
    // compared and match; other labels get "script IPN".
    if (open < 0 || close < 0 || caption.mid(open + 1, close - open - 1) != QLatin1String("CGI2"))
      url.replace(QLatin1String("CGI2"), QLatin1String("script IPN"));
    else if (GetUILangCode() == QLatin1String("fr"))
      url.replace(QStringLiteral("à"), QStringLiteral("à votre banque"));
    lblCGI2url->setText(url);
    edtCGI2Filename->setText(cgi2->ReadString(QStringLiteral("value")));
    // For a title that begins with "stripe", in any case, no address is shown. The warning is
    // hidden here, after the file name was set, because setting it can run UpdateCGI2Url through
    // textChanged and show the warning again.
    if (title.toLower().startsWith(QLatin1String("stripe"))) {
      lblCGI2url->clear();
      edtCGI2url->hide();
      lblCGI2Unencrypted->hide();
    } else {
      edtCGI2url->show();
      // Called directly because textChanged stays silent when two modes have the same file name,
      // while the address can still differ between them.
      UpdateCGI2Url();
    }
  }
  // 9. Send the cart.
  const bool paypal = mode.GetInternalName() == QLatin1String("PayPal");
  // Read without the settings getter, which would add an empty rebates element to the site.
  const TXMLTag* rebates =
      site && site->XMLData() ? static_cast<const TXMLTag*>(site->XMLData())->FindTag(QStringLiteral("site.shopcart.rebates")) : nullptr;
  // The label appears only for PayPal on a site whose rebates are enabled. A site without the
  // rebates element counts as having none.
  pnlPayPalConflict->setVisible(paypal && rebates && rebates->ReadBool(QStringLiteral("enabled"), false));
  const QString uploadSC = QStringLiteral("upload_sc");
  chkUploadSC->setVisible(field(uploadSC) != nullptr);
  if (field(uploadSC)) {
    // isHidden reports the label's own flag. isVisible would also be false whenever the Details
    // tab is not the current one, and the box would then be enabled despite the conflict.
    const bool enabled = pnlPayPalConflict->isHidden();
    chkUploadSC->setEnabled(enabled);
    chkUploadSC->setText(info(uploadSC, PAYMENT_FIELD_LABEL));
    // The third state exists only while the box is disabled: a stored "on" is then drawn as partly
    // checked and the stored setting is left alone. Once the box is enabled the third state must
    // go, or the user's clicks would pass through it.
    chkUploadSC->setTristate(!enabled);
    chkUploadSC->setCheckState(!enabled ? (mode.GetUploadSC() ? Qt::PartiallyChecked : Qt::Unchecked)
                                        : (mode.GetUploadSC() ? Qt::Checked : Qt::Unchecked));
  }
  // 10. Send the customer's details.
  const QString uploadCI = QStringLiteral("upload_ci");
  chkUploadCI->setVisible(field(uploadCI) != nullptr);
  btnUploadCIHelp->hide();
  if (field(uploadCI)) {
    chkUploadCI->setText(info(uploadCI, PAYMENT_FIELD_LABEL));
    // The box needs a current site that passes ValidPayPalCIFields. Otherwise it is disabled and
    // partly checked whatever the mode stores, and the help button appears beside it.
    const bool enabled = site && site->ValidPayPalCIFields();
    chkUploadCI->setEnabled(enabled);
    chkUploadCI->setTristate(!enabled);
    chkUploadCI->setCheckState(enabled ? (mode.GetUploadCI() ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
    btnUploadCIHelp->setVisible(!enabled);
  }
  // 11. Version.
  const QString uploadVersion = QStringLiteral("upload_version");
  chkUploadVersion->setVisible(field(uploadVersion) != nullptr);
  if (field(uploadVersion)) {
    chkUploadVersion->setText(info(uploadVersion, PAYMENT_FIELD_LABEL));
    chkUploadVersion->setChecked(mode.GetUploadVersion());
  }
  // 12. PayPal's options.
  if (field(QStringLiteral("use_shipping"))) {
    chkPayPalUseShipping->setText(info(QStringLiteral("use_shipping"), PAYMENT_FIELD_LABEL));
    chkPayPalUseShipping->setChecked(mode.GetPayPalShipping());
  }
  if (field(QStringLiteral("btn_pp_pill"))) chkPayPalBtnPill->setChecked(mode.GetPayPalBtnPill());
  // findText gives -1 for a colour that is not in the list, and qMax turns that into entry 0,
  // "gold". This changes the display only: setCurrentIndex does not fire activated, so the mode
  // keeps its own value.
  if (field(QStringLiteral("btn_pp_color")))
    cbxPayPalBtnColor->setCurrentIndex(qMax(0, cbxPayPalBtnColor->findText(mode.GetPayPalBtnColor())));
  // 13. PayPal's panels.
  if (mode.GetInternalName().toLower().startsWith(QLatin1String("paypal"))) {
    // The version box, set two steps above, chooses between two sets of controls. Checked, it
    // shows the checkout and button panels and hides the call-back script; unchecked, it does the
    // reverse, provided the mode has a cgi2 script. This overrides the visibility given to pnlCGI2
    // earlier.
    const bool version = chkUploadVersion->isChecked();
    pnlPaypalCheckout->setVisible(version);
    pnlPayPalBtn->setVisible(version);
    pnlCGI2->setVisible(cgi2 && !version);
  } else {
    pnlPaypalCheckout->hide();
    pnlPayPalBtn->hide();
  }
  // isVisibleTo asks whether the panel would show if the Details tab did. A plain isVisible would
  // give false while another tab is in front, and the caption would be wrong.
  lblButtonText->setText(pnlPaypalCheckout->isVisibleTo(TabPaymentDetails) ? ZvTr("Predefined button styles")
                                                                          : ZvTr("Payment button text"));
  // 14. Details tab.
  QTabWidget* tabs = PageControlPaymentInfo;
  // This can only narrow the choice made by ShowTabsByType: a tab hidden for the type stays
  // hidden, and a visible one remains only if the mode declares upload_sc or upload_ci.
  if (tabs->isTabVisible(tabs->indexOf(TabPaymentDetails))) {
    tabs->setTabVisible(tabs->indexOf(TabPaymentDetails), field(uploadSC) || field(uploadCI));
    lblUploadInfo->setText(ZvTr("Information to transmit to %s").replace(QLatin1String("%s"), title));
  }
  // 15. Return pages.
  for (int n = 1; n <= 5; ++n) {
    const QString name = FieldName("url_", n);
    const QString textName = FieldName("url_", n, "_text");
    const bool has = field(name) != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{lblUrl[n - 1], cbxReturnUrl[n - 1], btnSearchTopic[n - 1]})
      w->setVisible(has);
    // The text of a return link depends on its page: without url_3, a url_3_text field alone shows
    // nothing.
    const bool hasText = has && field(textName) != nullptr;
    lblUrlText[n - 1]->setVisible(hasText);
    edtReturnUrlText[n - 1]->setVisible(hasText);
    // The controls of a page that is not declared are hidden and keep what the previous mode left
    // in them, so their content says nothing about the current mode.
    if (!has) continue;
    FillTopicCombo(cbxReturnUrl[n - 1], info(name, PAYMENT_FIELD_VALUE), true);
    lblUrl[n - 1]->setText(info(name, PAYMENT_FIELD_LABEL));
    if (hasText) {
      lblUrlText[n - 1]->setText(info(textName, PAYMENT_FIELD_LABEL));
      edtReturnUrlText[n - 1]->setText(info(textName, PAYMENT_FIELD_VALUE));
    }
  }
  lblPaymentReturnUrlIntro->setText(
      ZvTr("Your customers, when they are about to pay or after they just paid from the %s server, can go back "
           "thereafter to your website. For that, you need to enter below the information used for their return.")
          .replace(QLatin1String("%s"), title));
  // 16. Date and time.
  pnlUTCdate->setVisible(mode.UsePHP());
  if (mode.UsePHP()) {
    (mode.GetUseServerTime() ? rbtServerTime : rbtUTC)->setChecked(true);
    cbxUTCOffset->setCurrentIndex(qMax(0, cbxUTCOffset->findText(PaymentOffsetEntry(mode.GetTimeOffset()))));
  }
  // 17. Script.
  if (mode.GetType() == QLatin1String("script")) {
    if (FSynEdit)
      FSynEdit.SetText(mode.GetUserScriptCode());
    else
      synFieldScript->setPlainText(mode.GetUserScriptCode());
  }
  // The e-mail instructions are never shown.
  pnlEmailInstructions->hide();
}

// The one place that decides where the script is read from: the code editor if there is one, else
// the memo. Reading the memo directly would miss what was typed in the editor.
QString TZvDialogPayments::ScriptText() const { return FSynEdit ? FSynEdit.Text() : synFieldScript->toPlainText(); }

void TZvDialogPayments::UpdateButtonImageControls() {
  const bool own = rbtImageWebButton->isChecked();
  gpxButtonImagePreview->setVisible(own);
  btnBrowseButtonImage->setEnabled(own);
}

// Leaves the preview empty and returns false when the file cannot be read as a picture, so the
// preceding mode's picture does not remain. Large pictures are shrunk with their proportions kept:
// 480 x 60 becomes 240 x 30, while 100 x 40 is shown as it is.
bool TZvDialogPayments::ShowButtonImage(const QString& file) {
  QImage picture;
  if (!picture.load(file)) {
    imgButtonImagePreview->setIcon(QIcon());
    return false;
  }
  if (picture.width() > kButtonPictureBox.width() || picture.height() > kButtonPictureBox.height())
    picture = picture.scaled(kButtonPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  imgButtonImagePreview->setIcon(QIcon(QPixmap::fromImage(picture)));
  return true;
}

void TZvDialogPayments::UpdateCGI2Url() {
  const TZvSite* site = AppServices().CurrentSite();
  const QString base = SiteAddress(site);
  // Hidden before the early returns, so that the warning cannot remain beside a text that is not
  // an address.
  lblCGI2Unencrypted->hide();
  if (base.isEmpty()) {
    edtCGI2url->setText(ZvTr("Not defined yet (you need to publish your website first)"));
    return;
  }
  // edtCGI2FilenameChange stores the result of this same function, so the address shown is built
  // from the name that the mode keeps, not from the raw text.
  const QString name = PaymentCallbackFileName(edtCGI2Filename->text());
  if (name.isEmpty()) {
    edtCGI2url->setText(ZvTr("None"));
    return;
  }
  // PayPal asks for https even if the site does not use SSL; other modes follow the site's
  // setting. The warning below looks at the finished address and not at this flag.
  const bool https = (FCurrentPayment && FCurrentPayment->GetInternalName() == QLatin1String("PayPal")) || (site && site->UseSSL());
  const QString address = PaymentCallbackAddress(base, name, https);
  edtCGI2url->setText(address);
  lblCGI2Unencrypted->setVisible(address.startsWith(QLatin1String("http://")));
}

void TZvDialogPayments::ShowFieldDesc(const QString& field) {
  // A missing mode and a missing description both end quietly, without an empty message box.
  if (!FCurrentPayment) return;
  const QString desc = FCurrentPayment->GetFieldInfo(field, PAYMENT_FIELD_DESC);
  if (!desc.isEmpty()) AppServices().MessageBox(desc, TZvMsgKind::Information, mbOK, mbOK);
}

void TZvDialogPayments::ShowScriptDesc(const QString& script) {
  const TXMLTag* s = FCurrentPayment ? FCurrentPayment->GetScript(script) : nullptr;
  const QString desc = s ? s->ReadString(QStringLiteral("desc")) : QString();
  if (!desc.isEmpty()) AppServices().MessageBox(desc, TZvMsgKind::Information, mbOK, mbOK);
}

// --- handlers ---

void TZvDialogPayments::edtMerchantIdChange(int n) {
  const QString text = edtMerchantId[n - 1]->text();
  // The option handlers share this pattern: the control is read first, then the change is made
  // inside the function given to EditPayment, on the mode it passes in. A field the mode does not
  // declare is skipped, not created.
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(FieldName("merchant_", n))) f->WriteString(QStringLiteral("value"), text);
  });
}

void TZvDialogPayments::imgMerchantIdTipClick(int n) { ShowFieldDesc(FieldName("merchant_", n)); }
void TZvDialogPayments::imgCGI2TipClick() { ShowScriptDesc(QStringLiteral("cgi2")); }

void TZvDialogPayments::edtCGI2FilenameChange() {
  // The address follows the typing at once. The mode receives the name as PaymentCallbackFileName
  // returns it, and the edit box keeps the text as typed.
  UpdateCGI2Url();
  const QString name = PaymentCallbackFileName(edtCGI2Filename->text());
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* s = mode.GetScript(QStringLiteral("cgi2"))) s->WriteString(QStringLiteral("value"), name);
  });
}

void TZvDialogPayments::edtButtonTextChange() {
  const QString text = edtButtonText->text();
  EditPayment([&](TZvPayment& mode) { mode.SetButtonText(text); });
}

void TZvDialogPayments::cbxPayPalBtnColorChange() {
  if (cbxPayPalBtnColor->currentIndex() < 0) return;
  const QString color = cbxPayPalBtnColor->currentText();
  EditPayment([&](TZvPayment& mode) { mode.SetPayPalBtnColor(color); });
}

void TZvDialogPayments::chkPayPalBtnPillClick() {
  cbxPayPalBtnColor->update();
  const bool pill = chkPayPalBtnPill->isChecked();
  EditPayment([&](TZvPayment& mode) { mode.SetPayPalBtnPill(pill); });
}

void TZvDialogPayments::cbxPaymentCurrencyChange() {
  if (cbxPaymentCurrency->currentIndex() < 0) return;
  const QString value = cbxPaymentCurrency->currentText();
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(QStringLiteral("currency"))) f->WriteString(QStringLiteral("value"), value);
  });
}

void TZvDialogPayments::cbxSignatureChange() {
  if (cbxSignature->currentIndex() < 0) return;
  const QString value = cbxSignature->currentText();
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(QStringLiteral("signature"))) f->WriteString(QStringLiteral("value"), value);
  });
}

void TZvDialogPayments::lbxPaymentModeClick() {
  // Refilling the list also changes its selection, so this must do nothing while FUpdating is set.
  // The test for an empty list keeps a cleared list from being stored as "no payment kind".
  if (FUpdating || !FCurrentPayment || lbxPaymentMode->count() == 0) return;
  const QString sep = FCurrentPayment->GetFieldInfo(QStringLiteral("paymode"), PAYMENT_FIELD_MULTISELSEP);
  QStringList entries;
  QList<int> selected;
  for (int i = 0; i < lbxPaymentMode->count(); ++i) {
    // item->text() gives the complete entry, not the shortened caption drawn by
    // TPaymentKindDelegate.
    entries << lbxPaymentMode->item(i)->text();
    if (lbxPaymentMode->item(i)->isSelected()) selected << i;
  }
  // Without a separator the mode takes a single kind, and losing the selection leaves the stored
  // one in place. With a separator an empty selection is a valid choice and goes on to be stored.
  if (sep.isEmpty() && selected.isEmpty()) return;
  const QString value = PaymentKindValue(entries, selected, sep);
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(QStringLiteral("paymode"))) f->WriteString(QStringLiteral("value"), value);
  });
}

void TZvDialogPayments::rbtPaymentTestModeClick(bool test) {
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(QStringLiteral("testmode")))
      f->WriteString(QStringLiteral("value"), test ? QStringLiteral("1") : QStringLiteral("0"));
  });
}

// Shared by the two radio buttons and the hour list, so both settings are written together
// whichever one was changed.
void TZvDialogPayments::rbtUTCClick() {
  const bool server = rbtServerTime->isChecked();
  const QString offset = cbxUTCOffset->currentIndex() >= 0 ? PaymentOffsetValue(cbxUTCOffset->currentText()) : QString();
  EditPayment([&](TZvPayment& mode) {
    mode.SetUseServerTime(server);
    // With no hour selected the offset is empty, and the mode keeps the one it had.
    if (!offset.isEmpty()) mode.SetTimeOffset(offset);
  });
}

void TZvDialogPayments::chkUploadSCClick() {
  // isChecked is also true for a partly checked box, the state FillOptions uses while the box is
  // disabled. Leaving here keeps that display state from being stored as the user's choice.
  if (!chkUploadSC->isEnabled()) return;
  const bool on = chkUploadSC->isChecked();
  EditPayment([&](TZvPayment& mode) { mode.SetUploadSC(on); });
}

void TZvDialogPayments::chkUploadCIClick() {
  // Compared with Qt::Checked because the partly checked state, which stands for "not available"
  // here, must not count as on.
  const bool on = chkUploadCI->checkState() == Qt::Checked;
  EditPayment([&](TZvPayment& mode) { mode.SetUploadCI(on); });
}

void TZvDialogPayments::btnUploadCIHelpClick() { ShellOpenWebAddress(GetOnlineURL(kUploadCIHelpLink)); }

void TZvDialogPayments::chkUploadVersionClick() {
  // The panels below are switched before EditPayment is reached, so the tests for loading and for
  // a missing mode have to be made here.
  if (FUpdating || !FCurrentPayment) return;
  const bool on = chkUploadVersion->isChecked();
  if (FCurrentPayment->GetInternalName() == QLatin1String("PayPal")) {
    pnlPaypalCheckout->setVisible(on);
    pnlPayPalBtn->setVisible(on);
    // The same exchange as in FillOptions: the call-back script returns when the version box is
    // cleared, but only if the mode has a cgi2 script.
    pnlCGI2->setVisible(!on && FCurrentPayment->GetScript(QStringLiteral("cgi2")));
  } else {
    pnlPaypalCheckout->hide();
  }
  EditPayment([&](TZvPayment& mode) { mode.SetUploadVersion(on); });
}

void TZvDialogPayments::chkPayPalUseShippingClick() {
  const bool on = chkPayPalUseShipping->isChecked();
  EditPayment([&](TZvPayment& mode) { mode.SetPayPalShipping(on); });
}

void TZvDialogPayments::cbxReturnUrlChange(int n) {
  QComboBox* combo = cbxReturnUrl[n - 1];
  if (combo->currentIndex() < 0) return;
  // The topic's identifier is stored, not the text of the entry, so renaming the topic does not
  // break the return link.
  const QString uid = GetSelectedTopicUID(combo);
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(FieldName("url_", n))) f->WriteString(QStringLiteral("value"), uid);
  });
}

void TZvDialogPayments::edtReturnUrlTextChange(int n) {
  const QString text = edtReturnUrlText[n - 1]->text();
  EditPayment([&](TZvPayment& mode) {
    if (TXMLTag* f = mode.GetField(FieldName("url_", n, "_text"))) f->WriteString(QStringLiteral("value"), text);
  });
}

void TZvDialogPayments::btnSearchTopicClick(int n) {
  QString uid;
  // When FPickTopic is set it supplies the identifier and no dialog opens; an empty identifier
  // means that nothing was chosen, and the page stays as it was.
  if (FPickTopic) {
    uid = FPickTopic();
  } else {
    TZvDialogSearchSelectTopic picker(window(), QString());
    if (picker.exec() == QDialog::Accepted && picker.ChosenTopic()) uid = picker.ChosenTopic()->GetTopicUID();
  }
  if (uid.isEmpty()) return;
  QComboBox* combo = cbxReturnUrl[n - 1];
  const int before = combo->currentIndex();
  int found = -1;
  // GetSelectedTopicUID reads the selected entry, so the entries are selected one after another
  // until one matches. setCurrentIndex does not fire activated, so nothing is stored during the
  // search.
  for (int i = 0; i < combo->count() && found < 0; ++i) {
    combo->setCurrentIndex(i);
    if (GetSelectedTopicUID(combo) == uid) found = i;
  }
  // A topic that is not in the list restores the earlier selection. A match is stored by the
  // explicit call below, because selecting it from code does not start the handler.
  combo->setCurrentIndex(found < 0 ? before : found);
  if (found >= 0) cbxReturnUrlChange(n);
}

void TZvDialogPayments::btnBrowseButtonImageClick() {
  TZvSite* site = AppServices().CurrentSite();
  // The row of the mode in the list becomes part of the picture's file name, so a valid row is
  // needed as well as a site and a mode.
  const int row = lbxPayments->currentRow();
  if (!site || !FCurrentPayment || row < 0 || !FOpenButtonImage) return;
  const QString file = FOpenButtonImage(ZvTr("Select your button image"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.gif *.png *.webp)"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // Lower case, so that "Logo.PNG" is accepted and saved as ".png". A file without an extension
  // gives a lone ".", which is not in the list and is refused below.
  const QString ext = u'.' + QFileInfo(file).suffix().toLower();
  static const QStringList kPictureExts = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
                                           QStringLiteral(".png"), QStringLiteral(".webp")};
  QFile in(file);
  QByteArray bytes;
  // The file is read once, so the bytes tested as a picture are the very bytes written to the
  // site. A file that cannot be opened leaves them empty, fails the picture test and gets the same
  // message.
  if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
  QImage picture;
  if (!kPictureExts.contains(ext) || !picture.loadFromData(bytes)) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // The copy first, then the pictures of another extension that the row had.
  const QString name = QStringLiteral("payment-") + QString::number(row) + QStringLiteral("-btn");
  QDir().mkpath(site->DirPayments());
  // QSaveFile writes to a temporary file and replaces the target only on commit. If opening,
  // writing or committing fails, an earlier picture of the same name is still intact and the mode
  // is not changed.
  QSaveFile out(site->DirPayments() + name + ext);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    AppServices().MessageBox(ZvTr("The picture could not be copied into the site's folder:") + u'\n' +
                                 QDir::toNativeSeparators(site->DirPayments()) + u'\n' + out.errorString(),
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // With row 2 and a new payment-2-btn.png, an old payment-2-btn.gif is removed, so one picture
  // per row remains. The dot in the pattern keeps other rows out: payment-12-btn.png does not
  // match.
  for (const QFileInfo& old : QDir(site->DirPayments()).entryInfoList({name + QStringLiteral(".*")}, QDir::Files))
    if (old.fileName() != name + ext) QFile::remove(old.filePath());
  ShowButtonImage(site->DirPayments() + name + ext);
  gpxButtonImagePreview->show();
  // Only the file name is stored; FillOptions adds the site's payments folder when it shows the
  // picture.
  EditPayment([&](TZvPayment& mode) { mode.SetButtonImage(name + ext); });
}

void TZvDialogPayments::rbtImageWebButtonClick() {
  // toggled also reports the button going off. The preview and browse button are then put away and
  // nothing is written; clearing the stored picture is left to rbtStandardWebButtonClick.
  if (!rbtImageWebButton->isChecked()) {
    gpxButtonImagePreview->hide();
    btnBrowseButtonImage->setEnabled(false);
    return;
  }
  btnBrowseButtonImage->setEnabled(true);
  TZvSite* site = AppServices().CurrentSite();
  const int row = lbxPayments->currentRow();
  if (FUpdating || !FCurrentPayment || !site || row < 0) return;
  // Rebuilds the name that btnBrowseButtonImageClick gives to the row's picture, so a picture
  // copied earlier is taken up again when the user returns to this choice.
  const QString name = QStringLiteral("payment-") + QString::number(row) + QStringLiteral("-btn") +
                       FCurrentPayment->GetButtonImageFileExt(row);
  // The base name has no dot, so one can come only from the extension. This refuses a file that
  // happens to be called "payment-2-btn" without one.
  const bool exists = QFileInfo(site->DirPayments() + name).isFile() && name.contains(u'.');
  gpxButtonImagePreview->setVisible(exists);
  // With no picture on disk the mode is left as it is until the user browses for one.
  if (!exists) return;
  ShowButtonImage(site->DirPayments() + name);
  EditPayment([&](TZvPayment& mode) { mode.SetButtonImage(name); });
}

void TZvDialogPayments::rbtStandardWebButtonClick() {
  UpdateButtonImageControls();
  // The handler also runs when this button goes off. Without the test, choosing an own picture
  // would clear the stored name.
  if (!rbtStandardWebButton->isChecked()) return;
  // An empty name stands for the standard button, as FillOptions reads it. The picture file stays
  // in the folder, where rbtImageWebButtonClick can find it again.
  EditPayment([](TZvPayment& mode) { mode.SetButtonImage(QString()); });
}

void TZvDialogPayments::synFieldScriptChange() {
  // The change may come from the memo or from the code editor; ScriptText reads the one in use, so
  // the handler need not know which.
  const QString code = ScriptText();
  EditPayment([&](TZvPayment& mode) { mode.SetUserScriptCode(code); });
}
