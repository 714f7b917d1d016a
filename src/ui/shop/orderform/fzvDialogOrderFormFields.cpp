/*
 * Edits the settings of a shop's order form on four tabs: submission, standard fields, custom
 * fields and order page. The constructor builds the tabs, then connects the handlers, which need
 * the widgets to exist. FillPage copies the site's settings into the controls; changes made there
 * lead to SetOrderFormFields, and SaveOrderForm writes the controls back through the site's
 * setters. The custom fields live in a working copy, FOrderForm, whose elements the list rows
 * point to, so the list is rebuilt after each change to it. FUpdating marks changes made by the
 * program, and FPickedLogo and FLogoDeleted hold a logo change until it is saved.
 */
#include "fzvDialogOrderFormFields.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogFormField.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvServiceDialogs.h"
#include "uzvShopControls.h"
#include "uzvSite.h"

using namespace ShopControls;

namespace {

const QString kFormFieldsPath = QStringLiteral("site.shopcart.order.form.formfields");
const QString kFormField = QStringLiteral("formfield");
// Read and written directly in the site's document rather than through a getter and setter of the
// site.
const QString kTosPath = QStringLiteral("site.tos.enabled");

// The text form of an element serves two ends here: it carries the custom fields from the site to
// the working copy and back, and comparing two texts tells whether they changed.
QString XmlText(const TXMLTag* tag) {
  QString text;
  tag->GenerateXML(text);
  return text;
}

// The Size column of a field: its width mode, "-" or nothing.
QString SizeText(const TXMLTag* field) {
  // A missing mode counts as "xxlarge", which like any other mode not listed gives an empty text.
  // The custom mode shows the stored number itself, or 150 when there is none.
  const QString mode = field->ReadString(QStringLiteral("width.mode"), QStringLiteral("xxlarge"));
  if (mode == QLatin1String("auto")) return ZvTr("Automatic");
  if (mode == QLatin1String("small")) return ZvTr("Small");
  if (mode == QLatin1String("normal")) return ZvTr("Normal");
  if (mode == QLatin1String("large")) return ZvTr("Large");
  if (mode == QLatin1String("custom")) return field->ReadString(QStringLiteral("width.value"), QStringLiteral("150"));
  return QString();
}

// The Type and Size columns of a field of the order form.
void TypeAndSize(const TXMLTag* field, QString& type, QString& size) {
  const QString kind = field->ReadString(QStringLiteral("type"), QStringLiteral("input"));
  // Prepared once for the two kinds that show it, attachments and inputs: a hidden attachment
  // reads "File attachment (Hidden)". The other kinds leave the mark out.
  const QString hidden =
      field->ReadBool(QStringLiteral("hidden"), false) ? QStringLiteral(" (") + ZvTr("Hidden") + u')' : QString();
  // Both texts are emptied first, so a kind not handled below shows two blank columns instead of
  // the caller's old values.
  type.clear();
  size.clear();
  if (kind == QLatin1String("label")) {
    type = ZvTr("Label");
    size = QStringLiteral("-");
  } else if (kind == QLatin1String("onoff")) {
    type = ZvTr("On/Off button");
  } else if (kind == QLatin1String("file")) {
    type = ZvTr("File attachment") + hidden;
    size = SizeText(field);
  } else if (kind == QLatin1String("popuplist")) {
    type = ZvTr("Popup list");
    size = SizeText(field);
  } else if (kind == QLatin1String("choicelist")) {
    type = field->ReadBool(QStringLiteral("radiolist"), false) ? ZvTr("Single selection list")
                                                               : ZvTr("Multiple selection list");
    size = QStringLiteral("-");
  } else if (kind == QLatin1String("input")) {
    // The table holds untranslated texts because it is static and built once; ZvTr translates the
    // match at each call, in the language then in use.
    static const struct {
      const char* Validator;
      const char* Text;
    } validators[] = {{"alphabetic", ZvTrNoop("Alphabetic text")}, {"alphanumeric", ZvTrNoop("Alphanumeric text")},
                      {"numeric", ZvTrNoop("Numeric")},            {"decimal", ZvTrNoop("Decimal")},
                      {"email", ZvTrNoop("Email")},                {"dateus", ZvTrNoop("Date")},
                      {"datefr", ZvTrNoop("Date")},                {"time", ZvTrNoop("Time")},
                      {"uploadfile", ZvTrNoop("Upload file")}};
    const QString v = field->ReadString(QStringLiteral("validator.type"), QStringLiteral("none"));
    // Stays for the validator "none" and for any name not in the table.
    type = ZvTr("Custom");
    for (const auto& r : validators)
      if (v == QLatin1String(r.Validator)) type = ZvTr(r.Text);
    // The validator "custom" says nothing about the look of the field, so its other settings
    // decide. Password is asked first and wins over height; after that a height of 1, also the
    // default, is a short text and 2 or more a long message.
    if (v == QLatin1String("custom")) {
      if (field->ReadBool(QStringLiteral("password"), false))
        type = ZvTr("Password");
      else if (field->ReadInteger(QStringLiteral("height"), 1) < 2)
        type = ZvTr("Short text");
      else
        type = ZvTr("Long message");
    }
    type += hidden;
    size = SizeText(field);
  }
}

QToolButton* InfoButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  // The icons come from DataModule1; when it does not exist, the button shows the letter "i" so
  // that it can still be seen and clicked.
  if (DataModule1) {
    button->setIcon(DataModule1->Icon(QStringLiteral("information-outline"), 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  } else {
    button->setText(QStringLiteral("i"));
  }
  return button;
}

} // namespace

TZvDialogOrderFormFields::TZvDialogOrderFormFields(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetOrderFormFields"), FOrderFormDoc(std::make_unique<TXMLParser>()) {
  setObjectName(QStringLiteral("TZvDialogOrderFormFields"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Order form")));
  // The setters delete the shop scripts themselves, and only when a value changes.
  SetDirtiesCartFiles(false);
  // FOrderForm belongs to FOrderFormDoc. FillPage empties and refills this same element and does
  // not replace it, so the pointer stays good for the life of the page.
  FOrderForm = FOrderFormDoc->AddChild(QStringLiteral("formfields"));
  pgcFormFields = new QTabWidget(this);
  pgcFormFields->setObjectName(QStringLiteral("pgcFormFields"));
  Body()->addWidget(pgcFormFields);
  BuildSubmission();
  BuildStandardFields();
  BuildCustomFields();
  BuildOrderPage();
  // Kept as a replaceable function, so the field commands do not depend on a real dialog. Its
  // contract: it returns true only when accepted, and the field is written only then, so a
  // cancelled edit leaves the element as it was.
  RunFieldDialog = [](QWidget* parent, TXMLTag* field, bool adding) {
    TZvSite* site = AppServices().CurrentSite();
    TZvDialogFormField dialog(parent, site && site->GetUseISForm2mailForTopics(), 0, true);
    dialog.SetAllowAppend(false);
    dialog.setWindowTitle(adding ? ZvTr("New Form Field") : ZvTr("Edit Form Field"));
    // A new field has nothing to load yet, so the dialog opens with its own starting values.
    if (!adding) dialog.Load(field);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Save(field);
    return true;
  };
  // Must follow the four Build calls: it searches the page for its check boxes and walks
  // FInfoIcons, which AddInfoIcon fills.
  ConnectHandlers();
  pgcFormFields->setCurrentIndex(0);
  FinishCreate();
  // Put together from two separately translated words, so the label was created without a text.
  dvlLogoIntro->setText(ZvTr("Logo") + QStringLiteral(" / ") + ZvTr("Introduction"));
  // The marks beside the predefined texts: each tells where its text is customised.
  for (QToolButton* icon : FInfoIcons) {
    // AddInfoIcon left the control behind each mark in this property. Its caption is quoted in the
    // hint without the "&" that marks a keyboard shortcut.
    auto* control = qobject_cast<QAbstractButton*>(icon->property("zvInfoFor").value<QObject*>());
    const QString hint = u'"' + (control ? control->text().remove(u'&') : QString()) + u'"' +
                         ZvTr(" is one of the predefined texts that can be customized from the \"Options > Language\" step.");
    icon->setProperty("zvHint", hint);
    icon->setAccessibleDescription(hint);
  }
}

TZvDialogOrderFormFields::~TZvDialogOrderFormFields() = default;

void TZvDialogOrderFormFields::BuildSubmission() {
  TabSubmitOrderConfig = new QWidget(pgcFormFields);
  TabSubmitOrderConfig->setObjectName(QStringLiteral("TabSubmitOrderConfig"));
  pgcFormFields->addTab(TabSubmitOrderConfig, ZvTrNoop("Order submission"));
  auto* v = new QVBoxLayout(TabSubmitOrderConfig);
  QWidget* t = TabSubmitOrderConfig;

  auto* lblPaymentEmail = Label(t, "lblPaymentEmail", ZvTrNoop("Email address where orders will be sent to you"));
  edtPaymentEmail = Edit(t, "edtPaymentEmail");
  lblPaymentEmail->setBuddy(edtPaymentEmail);
  v->addWidget(lblPaymentEmail);
  v->addWidget(edtPaymentEmail);

  auto* fromRow = new QHBoxLayout;
  lblMerchantEmailFrom =
      Label(t, "lblMerchantEmailFrom", ZvTrNoop("Email address your customers will see and may reply to"));
  lblMerchantEmailFrom->setWordWrap(false);
  // This button is not in FInfoIcons, so the constructor does not give it a hint of its own. The
  // text is kept untranslated here and translated when the button is clicked.
  imgMerchantEmailFromTip = InfoButton(t, "imgMerchantEmailFromTip");
  imgMerchantEmailFromTip->setProperty(
      "zvHint", QString::fromUtf8(ZvTrNoop(
                    "You may leave this field blank if you want the email address to be the same as the one of the orders.")));
  fromRow->addWidget(lblMerchantEmailFrom);
  fromRow->addWidget(imgMerchantEmailFromTip);
  fromRow->addStretch(1);
  v->addLayout(fromRow);
  edtMerchantEmailFrom = Edit(t, "edtMerchantEmailFrom");
  lblMerchantEmailFrom->setBuddy(edtMerchantEmailFrom);
  v->addWidget(edtMerchantEmailFrom);

  // The two choices of this tab, who gets the mails and how the form is sent, each have their own
  // button group, so that picking in one does not clear the other.
  auto* bcc = new QButtonGroup(t);
  rbtOrderEmailOnly = Radio(t, "rbtOrderEmailOnly", ZvTrNoop("I only want to receive the orders by email"));
  rbtOrderEmailAndBcc = Radio(t, "rbtOrderEmailAndBcc",
                              ZvTrNoop("I want to receive the orders by email but also be in BCC of the emails sent to customers"));
  bcc->addButton(rbtOrderEmailOnly);
  bcc->addButton(rbtOrderEmailAndBcc);
  lblBccWarning = Label(t, "lblBccWarning",
                        ZvTrNoop("Warning: it is possible that this BCC feature is not accepted and does not work "
                                 "correctly on your web server"));
  v->addWidget(rbtOrderEmailOnly);
  v->addWidget(rbtOrderEmailAndBcc);
  v->addWidget(lblBccWarning);

  QGroupBox* submit = Group(t, "grpSubmit", ZvTrNoop("Submit forms using..."));
  auto* s = new QVBoxLayout(submit);
  auto* channel = new QButtonGroup(submit);
  auto* serviceRow = new QHBoxLayout;
  rbtISOrder2mail = Radio(submit, "rbtISOrder2mail", ZvTrNoop("the form to mail i-Service (recommended)"));
  dvlISOrder2mailConfig = new TDVLabel(submit);
  dvlISOrder2mailConfig->setObjectName(QStringLiteral("dvlISOrder2mailConfig"));
  dvlISOrder2mailConfig->setText(QString::fromUtf8(ZvTrNoop("(click here to configure the i-service form)")));
  dvlISOrder2mailConfig->SetHyperLink(true);
  // Hidden until UpdateSubmitControls finds the service chosen as the channel.
  dvlISOrder2mailConfig->hide();
  serviceRow->addWidget(rbtISOrder2mail);
  serviceRow->addWidget(dvlISOrder2mailConfig);
  serviceRow->addStretch(1);
  s->addLayout(serviceRow);
  rbtSubmitScript = Radio(submit, "rbtSubmitScript", ZvTrNoop("a specific script, located at the following URL:"));
  channel->addButton(rbtISOrder2mail);
  channel->addButton(rbtSubmitScript);
  s->addWidget(rbtSubmitScript);
  edtSubmitScript = Edit(submit, "edtSubmitScript");
  // The edit has no label of its own; for screen readers it takes the caption of the radio button
  // above it.
  edtSubmitScript->setAccessibleName(QString::fromUtf8(ZvTrNoop("a specific script, located at the following URL:")));
  s->addWidget(edtSubmitScript);
  v->addWidget(submit);
  // Left empty here: FillPage writes the text and UpdateSubmitControls decides whether it shows.
  lblWarningUseIServ = Label(t, "lblWarningUseIServ", "");
  v->addWidget(lblWarningUseIServ);
  v->addStretch(1);
}

void TZvDialogOrderFormFields::BuildStandardFields() {
  TabStandardFields = new QWidget(pgcFormFields);
  TabStandardFields->setObjectName(QStringLiteral("TabStandardFields"));
  pgcFormFields->addTab(TabStandardFields, ZvTrNoop("Standard fields"));
  auto* outer = new QVBoxLayout(TabStandardFields);
  auto* scroll = new QScrollArea(TabStandardFields);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  scroll->setWidget(inner);
  outer->addWidget(scroll);
  auto* v = new QVBoxLayout(inner);
  auto* grid = new QGridLayout;
  grid->addWidget(Label(inner, "lblUsed", ZvTrNoop("Used")), 0, 1);
  grid->addWidget(Label(inner, "lblMandatory", ZvTrNoop("Mandatory")), 0, 2);
  int row = 1;
  // Adds one line to the grid and hands the new boxes back through the member pointers passed in.
  // Row 0 holds the headings, so counting starts at 1. A row without a Mandatory box passes null
  // for it, as Country does.
  const auto addRow = [&](const char* labelName, const char* caption, QCheckBox*& used, const char* usedName,
                          QCheckBox** mandatory, const char* mandatoryName) {
    auto* label = Label(inner, labelName, caption);
    label->setWordWrap(false);
    used = Check(inner, usedName, "");
    // The box has no caption, so its accessible name joins the row's caption and the column, as in
    // "Phone : Used".
    used->setAccessibleName(QString::fromUtf8(caption) + QStringLiteral(" Used"));
    label->setBuddy(used);
    grid->addWidget(label, row, 0);
    grid->addWidget(used, row, 1);
    if (mandatory) {
      *mandatory = Check(inner, mandatoryName, "");
      (*mandatory)->setAccessibleName(QString::fromUtf8(caption) + QStringLiteral(" Mandatory"));
      grid->addWidget(*mandatory, row, 2);
    }
    ++row;
  };
  addRow("lblPersonTitle", ZvTrNoop("Person title :"), chkPersonTitleRequired, "chkPersonTitleRequired",
         &chkPersonTitleMandatory, "chkPersonTitleMandatory");
  addRow("lblFirstName", ZvTrNoop("First name :"), chkFirstnameRequired, "chkFirstnameRequired", &chkFirstNameMandatory,
         "chkFirstNameMandatory");
  addRow("lblLastName", ZvTrNoop("Last name :"), chkLastNameRequired, "chkLastNameRequired", &chkLastNameMandatory,
         "chkLastNameMandatory");
  addRow("lblCompany", ZvTrNoop("Company :"), chkCompanyRequired, "chkCompanyRequired", &chkCompanyMandatory,
         "chkCompanyMandatory");
  addRow("lblPhone", ZvTrNoop("Phone :"), chkPhoneRequired, "chkPhoneRequired", &chkPhoneMandatory, "chkPhoneMandatory");
  addRow("lblFax", ZvTrNoop("Fax :"), chkFaxRequired, "chkFaxRequired", &chkFaxMandatory, "chkFaxMandatory");
  addRow("lblEmail", ZvTrNoop("Email :"), chkEmailRequired, "chkEmailRequired", &chkEmailMandatory, "chkEmailMandatory");
  // Kept out of the layout and hidden, yet FillPage loads it and SaveOrderForm writes it, so the
  // stored setting passes through the page unchanged.
  chkEmailConfirmed = Check(inner, "chkEmailConfirmed", ZvTrNoop("Confirmed"));
  chkEmailConfirmed->hide();
  addRow("lblAddress", ZvTrNoop("Address :"), chkAddressRequired, "chkAddressRequired", &chkAddressMandatory,
         "chkAddressMandatory");
  addRow("lblCity", ZvTrNoop("City :"), chkCityRequired, "chkCityRequired", &chkCityMandatory, "chkCityMandatory");
  addRow("lblPostalCode", ZvTrNoop("Postal code :"), chkPostalCodeRequired, "chkPostalCodeRequired",
         &chkPostalCodeMandatory, "chkPostalCodeMandatory");
  addRow("lblCountry", ZvTrNoop("Country :"), chkCountryRequired, "chkCountryRequired", nullptr, nullptr);
  addRow("lblNotes", ZvTrNoop("Comment :"), chkNotes, "chkNotes", &chkNotesMandatory, "chkNotesMandatory");
  chkNotes->setText(QString::fromUtf8(ZvTrNoop("(allow buyers to include a note with their purchase)")));
  grid->setColumnStretch(3, 1);
  v->addLayout(grid);
  // The user cannot change the two email boxes. They still show the site's values, and these are
  // written back as loaded.
  chkEmailRequired->setEnabled(false);
  chkEmailMandatory->setEnabled(false);

  chkBillingFormUsed = Check(inner, "chkBillingFormUsed",
                             ZvTrNoop("Allow buyer to enter billing details different than the shipping ones"));
  chkBillingFormOpened =
      Check(inner, "chkBillingFormOpened", ZvTrNoop("Activate and display by default all the billing fields "));
  lblBillingHelp =
      Label(inner, "lblBillingHelp", ZvTrNoop("(this option is only available when shipments are activated)"));
  // The doubled "&" is how Qt shows a plain ampersand in a caption; a single one would mark a
  // shortcut key.
  chkConfirmToS = Check(inner, "chkConfirmToS",
                        ZvTrNoop("Require the customer to validate your terms && conditions when ordering"));
  chkUseMandatoryFieldMarker =
      Check(inner, "chkUseMandatoryFieldMarker", ZvTrNoop("Add a marker (*) to the labels of mandatory fields"));
  // Handled like the confirmed email box: not shown and not laid out, but loaded and saved with
  // the rest.
  chkUseMandatoryFieldMarker->hide();
  v->addWidget(chkBillingFormUsed);
  auto* opened = new QHBoxLayout;
  opened->addSpacing(20);
  opened->addWidget(chkBillingFormOpened);
  v->addLayout(opened);
  v->addWidget(lblBillingHelp);
  v->addWidget(chkConfirmToS);
  v->addStretch(1);
}

void TZvDialogOrderFormFields::BuildCustomFields() {
  TabCustomFields = new QWidget(pgcFormFields);
  TabCustomFields->setObjectName(QStringLiteral("TabCustomFields"));
  pgcFormFields->addTab(TabCustomFields, ZvTrNoop("Custom fields"));
  auto* h = new QHBoxLayout(TabCustomFields);
  lvsFormFields = new QTreeWidget(TabCustomFields);
  lvsFormFields->setObjectName(QStringLiteral("lvsFormFields"));
  lvsFormFields->setRootIsDecorated(false);
  lvsFormFields->setUniformRowHeights(true);
  lvsFormFields->setColumnCount(3);
  // LoadFormFields fills the columns in this order: label, type, size.
  lvsFormFields->setHeaderLabels({QString::fromUtf8(ZvTrNoop("Label")), QString::fromUtf8(ZvTrNoop("Type")),
                                  QString::fromUtf8(ZvTrNoop("Size"))});
  lvsFormFields->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  h->addWidget(lvsFormFields, 1);
  auto* buttons = new QVBoxLayout;
  btnFormAddField = new QPushButton(QString::fromUtf8(ZvTrNoop("Add...")), TabCustomFields);
  btnFormAddField->setObjectName(QStringLiteral("btnFormAddField"));
  btnFormEditField = new QPushButton(QString::fromUtf8(ZvTrNoop("Edit...")), TabCustomFields);
  btnFormEditField->setObjectName(QStringLiteral("btnFormEditField"));
  btnFormRemoveField = new QPushButton(QString::fromUtf8(ZvTrNoop("Remove")), TabCustomFields);
  btnFormRemoveField->setObjectName(QStringLiteral("btnFormRemoveField"));
  imgFieldMoveUp = SpeedButton(TabCustomFields, "imgFieldMoveUp", ZvTrNoop("Move up"), "arrow-up");
  imgFieldMoveDown = SpeedButton(TabCustomFields, "imgFieldMoveDown", ZvTrNoop("Move down"), "arrow-down");
  buttons->addWidget(btnFormAddField);
  buttons->addWidget(btnFormEditField);
  buttons->addWidget(btnFormRemoveField);
  auto* moves = new QHBoxLayout;
  moves->addWidget(imgFieldMoveUp);
  moves->addWidget(imgFieldMoveDown);
  moves->addStretch(1);
  buttons->addLayout(moves);
  buttons->addStretch(1);
  h->addLayout(buttons);
  // Nothing is selected yet; lvsFormFieldsChange switches both buttons with the selection. The two
  // move buttons stay enabled, since MoveField ignores a move that is not possible.
  btnFormEditField->setEnabled(false);
  btnFormRemoveField->setEnabled(false);
}

void TZvDialogOrderFormFields::AddInfoIcon(QWidget* control, QLayout* row) {
  // The three-letter prefix of the control's name is swapped: "chkShowOrderTitle" gives
  // "imgShowOrderTitleInfo".
  const QString name = QStringLiteral("img") + control->objectName().mid(3) + QStringLiteral("Info");
  QToolButton* icon = InfoButton(control->parentWidget(), name.toLatin1().constData());
  // Links the mark to its control, so that the constructor can build the hint from the control's
  // caption later.
  icon->setProperty("zvInfoFor", QVariant::fromValue<QObject*>(control));
  auto* h = new QHBoxLayout;
  h->addWidget(control);
  h->addWidget(icon);
  h->addStretch(1);
  if (auto* box = qobject_cast<QBoxLayout*>(row)) box->addLayout(h);
  // The list is used twice: ConnectHandlers connects the clicks and the constructor then sets the
  // hints.
  FInfoIcons << icon;
}

void TZvDialogOrderFormFields::BuildOrderPage() {
  TabOrderPageContent = new QWidget(pgcFormFields);
  TabOrderPageContent->setObjectName(QStringLiteral("TabOrderPageContent"));
  pgcFormFields->addTab(TabOrderPageContent, ZvTrNoop("Order page"));
  auto* outer = new QVBoxLayout(TabOrderPageContent);
  auto* scroll = new QScrollArea(TabOrderPageContent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* t = new QWidget(scroll);
  scroll->setWidget(t);
  outer->addWidget(scroll);
  auto* v = new QVBoxLayout(t);
  chkShowOrderTitle = Check(t, "chkShowOrderTitle", ZvTrNoop("Printable order title"));
  chkShowOrderHeader = Check(t, "chkShowOrderHeader", ZvTrNoop("Printable order header"));
  chkShowOrderFooter = Check(t, "chkShowOrderFooter", ZvTrNoop("Printable order footer"));
  chkShowCustomFields = Check(t, "chkShowCustomFields",
                              ZvTrNoop("Redisplay values of all custom fields inside the summary of the customer order"));
  AddInfoIcon(chkShowOrderTitle, v);
  AddInfoIcon(chkShowOrderHeader, v);
  AddInfoIcon(chkShowOrderFooter, v);
  v->addWidget(chkShowCustomFields);

  dvlLogoIntro = Label(t, "dvlLogoIntro", "");
  SetBold(dvlLogoIntro, true);
  v->addWidget(dvlLogoIntro);
  auto* logo = new QHBoxLayout;
  ImagePreview = new QLabel(t);
  ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
  ImagePreview->setFixedSize(160, 80);
  ImagePreview->setAlignment(Qt::AlignCenter);
  ImagePreview->setFrameShape(QFrame::StyledPanel);
  logo->addWidget(Label(t, "lblLogo", ZvTrNoop("Logo")));
  logo->addWidget(ImagePreview);
  btnLogoBrowse = new QPushButton(QString::fromUtf8(ZvTrNoop("Browse Picture")), t);
  btnLogoBrowse->setObjectName(QStringLiteral("btnLogoBrowse"));
  btnLogoDelete = new QPushButton(QString::fromUtf8(ZvTrNoop("Delete")), t);
  btnLogoDelete->setObjectName(QStringLiteral("btnLogoDelete"));
  // Never shown: it holds the path of the picture in the preview, and is empty when there is none.
  // ShowLogo maintains it, and the Delete button and PickLogo go by it.
  edtLogoFilename = Edit(t, "edtLogoFilename");
  edtLogoFilename->hide();
  logo->addWidget(btnLogoBrowse);
  logo->addWidget(btnLogoDelete);
  logo->addStretch(1);
  v->addLayout(logo);
  auto* align = new QHBoxLayout;
  auto* lblAlign = Label(t, "lblLogoIntroAlign", ZvTrNoop("Alignment"));
  lblAlign->setWordWrap(false);
  cbxLogoIntroAlign = List(t, "cbxLogoIntroAlign");
  // FillPage and SaveOrderForm work with these positions: 0 left, 1 centre, 2 right.
  cbxLogoIntroAlign->addItems({QString::fromUtf8(ZvTrNoop("Left")), QString::fromUtf8(ZvTrNoop("Center")),
                               QString::fromUtf8(ZvTrNoop("Right"))});
  lblAlign->setBuddy(cbxLogoIntroAlign);
  align->addWidget(lblAlign);
  align->addWidget(cbxLogoIntroAlign);
  align->addStretch(1);
  v->addLayout(align);

  v->addWidget(Label(t, "lblIntro", ZvTrNoop("Text to use inside the introduction of your orders")));
  // The group is also what FillPage needs to clear all five buttons at once. Their order from None
  // to Custom is that of the stored type, 0 to 4.
  auto* intro = new QButtonGroup(t);
  rbtIntroPredefNone = Radio(t, "rbtIntroPredefNone", ZvTrNoop("None"));
  rbtIntroPredefTitle = Radio(t, "rbtIntroPredefTitle", ZvTrNoop("Printable order title"));
  rbtIntroPredefHeader = Radio(t, "rbtIntroPredefHeader", ZvTrNoop("Printable order header"));
  rbtIntroPredefFooter = Radio(t, "rbtIntroPredefFooter", ZvTrNoop("Printable order footer"));
  rbtIntroCustom = Radio(t, "rbtIntroCustom", ZvTrNoop("Custom"));
  for (QRadioButton* r : {rbtIntroPredefNone, rbtIntroPredefTitle, rbtIntroPredefHeader, rbtIntroPredefFooter, rbtIntroCustom})
    intro->addButton(r);
  v->addWidget(rbtIntroPredefNone);
  AddInfoIcon(rbtIntroPredefTitle, v);
  AddInfoIcon(rbtIntroPredefHeader, v);
  AddInfoIcon(rbtIntroPredefFooter, v);
  v->addWidget(rbtIntroCustom);
  mmoOrderIntroCustom = new QPlainTextEdit(t);
  mmoOrderIntroCustom->setObjectName(QStringLiteral("mmoOrderIntroCustom"));
  mmoOrderIntroCustom->setAccessibleName(QString::fromUtf8(ZvTrNoop("Custom")));
  // Tab leaves the box for the next control instead of typing a tab into the text.
  mmoOrderIntroCustom->setTabChangesFocus(true);
  v->addWidget(mmoOrderIntroCustom, 1);
}

void TZvDialogOrderFormFields::ConnectHandlers() {
  const auto trigger = [this] { SetOrderFormFields(); };
  for (QLineEdit* e : {edtPaymentEmail, edtMerchantEmailFrom, edtSubmitScript})
    connect(e, &QLineEdit::textChanged, this, trigger);
  connect(mmoOrderIntroCustom, &QPlainTextEdit::textChanged, this, trigger);
  // The activated signal comes only from a choice made by the user, so setting the index in
  // FillPage does not trigger it.
  connect(cbxLogoIntroAlign, &QComboBox::activated, this, trigger);
  // Takes in the check boxes that exist at this moment, the hidden ones included; one created
  // later would have to be connected separately. The billing box is left out because its own
  // handler below also ends in SetOrderFormFields.
  for (QCheckBox* c : findChildren<QCheckBox*>())
    if (c != chkBillingFormUsed) connect(c, &QCheckBox::toggled, this, trigger);
  connect(chkBillingFormUsed, &QCheckBox::toggled, this, [this](bool on) {
    chkBillingFormOpened->setEnabled(on);
    SetOrderFormFields();
  });
  // Switching a pair toggles both buttons, one off and one on. Reacting only to the one that goes
  // on gives a single call for each switch.
  for (QRadioButton* r : {rbtOrderEmailOnly, rbtOrderEmailAndBcc})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) SetOrderFormFields();
    });
  for (QRadioButton* r : {rbtISOrder2mail, rbtSubmitScript})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Ignored while FUpdating is set, because LoadSubmitControls checks these buttons itself and
      // then brings the controls in line on its own.
      if (!on || FUpdating) return;
      UpdateSubmitControls();
      // The script address a load did not show comes back rather than being overwritten.
      TZvSite* site = AppServices().CurrentSite();
      if (site && rbtSubmitScript->isChecked() && edtSubmitScript->text().isEmpty()) {
        // Filling the edit counts as a change by the program; the call of SetOrderFormFields below
        // then covers the new channel and the address together.
        TUpdating updating(FUpdating);
        edtSubmitScript->setText(site->GetOrderFormSubmitScript());
      }
      SetOrderFormFields();
    });
  for (QRadioButton* r : {rbtIntroPredefNone, rbtIntroPredefTitle, rbtIntroPredefHeader, rbtIntroPredefFooter, rbtIntroCustom})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      // The text box can be edited only while Custom is the choice; its text is kept when another
      // choice is made.
      mmoOrderIntroCustom->setEnabled(rbtIntroCustom->isChecked());
      SetOrderFormFields();
    });
  connect(btnFormAddField, &QPushButton::clicked, this, &TZvDialogOrderFormFields::btnFormAddFieldClick);
  connect(btnFormEditField, &QPushButton::clicked, this, &TZvDialogOrderFormFields::btnFormEditFieldClick);
  connect(btnFormRemoveField, &QPushButton::clicked, this, &TZvDialogOrderFormFields::btnFormRemoveFieldClick);
  connect(imgFieldMoveUp, &QToolButton::clicked, this, &TZvDialogOrderFormFields::imgFieldMoveUpClick);
  connect(imgFieldMoveDown, &QToolButton::clicked, this, &TZvDialogOrderFormFields::imgFieldMoveDownClick);
  connect(lvsFormFields, &QTreeWidget::itemSelectionChanged, this, &TZvDialogOrderFormFields::lvsFormFieldsChange);
  // A double click without a selected field does nothing, whereas the Edit button's handler would
  // show a message.
  connect(lvsFormFields, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (SelectedField()) btnFormEditFieldClick();
  });
  connect(btnLogoBrowse, &QPushButton::clicked, this, &TZvDialogOrderFormFields::btnLogoBrowseClick);
  connect(btnLogoDelete, &QPushButton::clicked, this, &TZvDialogOrderFormFields::btnLogoDeleteClick);
  connect(dvlISOrder2mailConfig, &TDVLabel::clicked, this, &TZvDialogOrderFormFields::dvlISOrder2mailConfigClick);
  connect(imgMerchantEmailFromTip, &QToolButton::clicked, this, [this] {
    AppServices().MessageBox(ZvTr("Email address your customers will see when receiving an order email summary coming "
                                  "from your site.") +
                                 u'\n' + ZvTr(imgMerchantEmailFromTip->property("zvHint").toString()),
                             TZvMsgKind::Information, mbOK, mbOK);
  });
  for (QToolButton* icon : FInfoIcons)
    connect(icon, &QToolButton::clicked, this, [icon] {
      // The hint is read at the click and not captured here, because the constructor sets it only
      // after this connection is made.
      AppServices().MessageBox(icon->property("zvHint").toString(), TZvMsgKind::Information, mbOK, mbOK);
    });
}

// --- filling --------------------------------------------------------------------------------

void TZvDialogOrderFormFields::FillPage(TZvSite& site) {
  // In the site's names "Required" stands for the Used column of the tab, and "Mandatory" for the
  // second column.
  chkPersonTitleRequired->setChecked(site.GetOrderFormPersonTitleRequired());
  chkPersonTitleMandatory->setChecked(site.GetOrderFormPersonTitleMandatory());
  chkFirstnameRequired->setChecked(site.GetOrderFormFirstnameRequired());
  chkFirstNameMandatory->setChecked(site.GetOrderFormFirstnameMandatory());
  chkLastNameRequired->setChecked(site.GetOrderFormLastnameRequired());
  chkLastNameMandatory->setChecked(site.GetOrderFormLastnameMandatory());
  chkCompanyRequired->setChecked(site.GetOrderFormCompanyRequired());
  chkCompanyMandatory->setChecked(site.GetOrderFormCompanyMandatory());
  chkPhoneRequired->setChecked(site.GetOrderFormPhoneRequired());
  chkPhoneMandatory->setChecked(site.GetOrderFormPhoneMandatory());
  chkFaxRequired->setChecked(site.GetOrderFormFaxRequired());
  chkFaxMandatory->setChecked(site.GetOrderFormFaxMandatory());
  chkEmailRequired->setChecked(site.GetOrderFormEmailRequired());
  chkEmailMandatory->setChecked(site.GetOrderFormEmailMandatory());
  chkEmailConfirmed->setChecked(site.GetOrderFormEmailConfirmed());
  chkAddressRequired->setChecked(site.GetOrderFormAddressRequired());
  chkAddressMandatory->setChecked(site.GetOrderFormAddressMandatory());
  chkCityRequired->setChecked(site.GetOrderFormCityRequired());
  chkCityMandatory->setChecked(site.GetOrderFormCityMandatory());
  chkPostalCodeRequired->setChecked(site.GetOrderFormPostalCodeRequired());
  chkPostalCodeMandatory->setChecked(site.GetOrderFormPostalCodeMandatory());
  chkCountryRequired->setChecked(site.GetOrderFormCountryRequired());
  chkNotes->setChecked(site.GetOrderFormNotes());
  chkNotesMandatory->setChecked(site.GetOrderFormNotesMandatory());
  // Looked up without creating it. A site that has never stored this setting shows the box ticked.
  const TXMLTag* tos = site.XMLData()->FindTag(kTosPath);
  chkConfirmToS->setChecked(tos ? tos->AsBoolean() : true);
  chkUseMandatoryFieldMarker->setChecked(site.GetOrderFormUseMandatoryMarker());
  chkShowCustomFields->setChecked(site.GetOrderFormShowCustomFields());
  chkShowOrderTitle->setChecked(site.GetOrderDisplayTitle());
  chkShowOrderHeader->setChecked(site.GetOrderDisplayHeader());
  chkShowOrderFooter->setChecked(site.GetOrderDisplayFooter());

  // The logo: the stored copy; a file picked but not written yet is forgotten.
  FPickedLogo.clear();
  FLogoDeleted = false;
  const QString logo = site.GetOrderLogoFilename();
  // The site stores only the file name, so the shop folder is put in front. An empty name stays
  // empty, or ShowLogo would be given the bare folder.
  ShowLogo(logo.isEmpty() ? QString() : site.DirShopcart() + logo);

  const QString align = site.GetOrderDisplayIntroAlign();
  // Anything stored other than "left" or "right" shows as centred.
  cbxLogoIntroAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);

  const QList<QRadioButton*> intro = {rbtIntroPredefNone, rbtIntroPredefTitle, rbtIntroPredefHeader,
                                      rbtIntroPredefFooter, rbtIntroCustom};
  const int introType = site.GetOrderIntroType();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all five are cleared. Without this the choice of an earlier fill would remain when the
  // stored type is out of range.
  if (QButtonGroup* group = rbtIntroPredefNone->group()) {
    group->setExclusive(false);
    for (QRadioButton* r : intro) r->setChecked(false);
    group->setExclusive(true);
  }
  if (introType >= 0 && introType < intro.size()) intro[introType]->setChecked(true);
  mmoOrderIntroCustom->setEnabled(rbtIntroCustom->isChecked());
  // Loaded whatever the type is, so the stored text is there when the user switches to Custom.
  mmoOrderIntroCustom->setPlainText(site.GetOrderIntroCustom());

  // Billing details: only with shipments.
  const bool shipments = site.GetUseShipments();
  // Without shipments the boxes are not loaded, and SaveOrderForm does not write them either, so
  // the stored billing settings outlast a time without shipments.
  if (shipments) {
    chkBillingFormUsed->setChecked(site.GetOrderFormBillingUsed());
    chkBillingFormOpened->setChecked(site.GetOrderFormBillingOpened());
  }
  chkBillingFormUsed->setEnabled(shipments);
  chkBillingFormOpened->setVisible(shipments);
  // Set here as well as in the toggle handler, because that handler does not run when the loaded
  // value equals the one already shown.
  chkBillingFormOpened->setEnabled(shipments && chkBillingFormUsed->isChecked());
  lblBillingHelp->setEnabled(shipments);

  // The label shows rich text, so the translated sentence is escaped before it is put inside the
  // coloured span.
  lblWarningUseIServ->setText(
      QStringLiteral("<span style=\"color:#c00000\">") +
      ZvTr("Important: \"form to mail i-service\" is recommended otherwise only a basic and limited treatments will be "
           "applied to your orders")
          .toHtmlEscaped() +
      QStringLiteral("</span>"));
  LoadSubmitControls(true);

  // The custom fields: a working copy of the site's element.
  TXMLTag* fields = site.XMLData()->FindTag(kFormFieldsPath, true);
  // The text is kept as the reference for SaveOrderForm and parsed into the working copy. From
  // here on, adding, editing, moving or removing a field touches only the copy.
  FOldOrderFieldValues = XmlText(fields);
  FOrderForm->Clear();
  FOrderForm->ParseXML(FOldOrderFieldValues);
  // Parsing may bring its own name for the element; it is set again here, as in SaveOrderForm, so
  // that both sides are called "formfields".
  FOrderForm->SetName(QStringLiteral("formfields"));
  // Needed after every refill: the rows still point to elements that Clear has dropped.
  LoadFormFields();
}

// Loads the channel, and with bLoadEmails the two addresses too. FillPage asks for both; after the
// service's settings dialog only the channel is read again, so the address edits are left alone.
void TZvDialogOrderFormFields::LoadSubmitControls(bool bLoadEmails) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TUpdating updating(FUpdating);
  // Set before the button's caption is read further down, where its parenthesised part is taken
  // over.
  rbtISOrder2mail->setText(ZvTr("the form to mail i-Service (recommended)"));
  // Only "script" selects the script; any other stored action counts as the service. The address
  // edit is then emptied, and the toggle handler fills it again if the user switches to the
  // script.
  if (site->GetOrderFormSubmitAction() == QLatin1String("script")) {
    rbtSubmitScript->setChecked(true);
    edtSubmitScript->setEnabled(true);
    edtSubmitScript->setText(site->GetOrderFormSubmitScript());
  } else {
    rbtISOrder2mail->setChecked(true);
    edtSubmitScript->setEnabled(false);
    edtSubmitScript->clear();
  }
  UpdateSubmitControls();
  if (bLoadEmails) {
    edtPaymentEmail->setText(site->GetOrderFormEmail());
    edtMerchantEmailFrom->setText(site->GetMerchantEmailFrom());
  }
  // Built from the form caption each time: the parenthesised part stands in it once.
  QString caption = ZvTr("I only want to receive the orders by email");
  const QString service = rbtISOrder2mail->text();
  const qsizetype open = service.indexOf(u'(');
  const qsizetype close = open >= 0 ? service.indexOf(u')', open) : -1;
  if (close > open) caption += u' ' + service.mid(open, close - open + 1);
  rbtOrderEmailOnly->setText(caption);
}

// Derives the state of the tab from the chosen channel. It runs after a load and after each switch
// of channel, and works under FUpdating because it checks radio buttons itself.
void TZvDialogOrderFormFields::UpdateSubmitControls() {
  TZvSite* site = AppServices().CurrentSite();
  TUpdating updating(FUpdating);
  rbtOrderEmailOnly->setEnabled(true);
  edtSubmitScript->setEnabled(rbtSubmitScript->isChecked());
  const bool service = rbtISOrder2mail->isChecked();
  // The BCC choice exists only with the service. SaveOrderForm relies on this state: while the
  // button is disabled, it leaves the stored preference alone.
  rbtOrderEmailAndBcc->setEnabled(rbtISOrder2mail->isEnabled() && service);
  // The stored preference shows while the host's mail function is supported or not known yet;
  // a host known to lack it gets the plain e-mail.
  const int mailCap = site ? site->GetIServCap(QStringLiteral("phpmail")) : int(iscNotSupported);
  // The preference is read from the site each time, so going to the script and back brings it up
  // again. Without a site the host counts as not supporting mail.
  if (service && site && mailCap != iscNotSupported && site->GetMerchantEmailBcc())
    rbtOrderEmailAndBcc->setChecked(true);
  else
    rbtOrderEmailOnly->setChecked(true);
  lblWarningUseIServ->setVisible(!service);
  // The service's settings are offered beside it while it is the channel.
  dvlISOrder2mailConfig->setVisible(service);
}

// Rebuilds the list from the working copy and has to run after every change to it, since each row
// holds a plain pointer to its element.
void TZvDialogOrderFormFields::LoadFormFields() {
  TZvSite* site = AppServices().CurrentSite();
  // Only the row number is remembered. The element behind the old row may already be deleted, so
  // its pointer must not be used.
  const int selected = SelectedRow();
  lvsFormFields->setUpdatesEnabled(false);
  {
    // Clearing and filling would send selection signals while the list is half built. They are
    // blocked, and lvsFormFieldsChange is called once at the end instead.
    const QSignalBlocker block(lvsFormFields);
    lvsFormFields->clear();
    for (TXMLTag* field : FOrderForm->Children()) {
      // Other elements are passed over, so a row number need not equal the element's position in
      // the copy. This is why the commands work with the row's pointer.
      if (field->Name().compare(kFormField, Qt::CaseInsensitive) != 0) continue;
      const QString noLabel = ZvTr("<no label>");
      // With a site the label is read in the site's language handling, otherwise as the plain
      // stored text. Blank labels get the same placeholder as missing ones.
      QString label = site ? site->ReadLocString(field, QStringLiteral("label"), noLabel)
                           : field->ReadString(QStringLiteral("label"), noLabel);
      if (label.trimmed().isEmpty()) label = noLabel;
      QString type, size;
      TypeAndSize(field, type, size);
      // An on/off button is listed by its message, which replaces the label found above.
      if (field->ReadString(QStringLiteral("type"), QStringLiteral("input")) == QLatin1String("onoff"))
        label = site ? site->ReadLocString(field, QStringLiteral("onoff_msg"), QString())
                     : field->ReadString(QStringLiteral("onoff_msg"));
      auto* item = new QTreeWidgetItem(lvsFormFields, {label, type, size});
      // The row does not own the element. SelectedField and MoveField cast this value back, so it
      // must stay a TXMLTag pointer stored as void*.
      item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(field));
      // Required fields stand out in bold, in all three columns.
      if (field->ReadBool(QStringLiteral("required"), false))
        for (int c = 0; c < 3; ++c) {
          QFont f = item->font(c);
          f.setBold(true);
          item->setFont(c, f);
        }
    }
  }
  lvsFormFields->setUpdatesEnabled(true);
  const int count = lvsFormFields->topLevelItemCount();
  // The row number is clamped to the new length: when the last of three rows (2) is removed, row 1
  // is selected. An empty list selects nothing.
  if (selected >= 0 && count > 0) SelectRow(qMin(selected, count - 1));
  lvsFormFieldsChange();
}

// --- writing --------------------------------------------------------------------------------

void TZvDialogOrderFormFields::SaveOrderForm(TZvSite& site) {
  // The two channels are not mirror images. Choosing the script takes only the orders away from
  // the service and leaves its general switch alone, while choosing the service turns on both the
  // general switch and the one for orders.
  if (rbtSubmitScript->isChecked()) {
    site.SetOrderFormSubmitAction(QStringLiteral("script"));
    site.SetOrderFormSubmitScript(edtSubmitScript->text());
    if (site.GetUseISForm2mail() && site.GetUseISForm2mailForOrders()) site.SetUseISForm2mailForOrders(false);
  } else {
    site.SetOrderFormSubmitAction(QStringLiteral("order2mail"));
    if (!site.GetUseISForm2mail()) site.SetUseISForm2mail(true);
    if (!site.GetUseISForm2mailForOrders()) site.SetUseISForm2mailForOrders(true);
  }
  site.SetOrderFormEmail(edtPaymentEmail->text());
  // A disabled button says nothing about the user's wish, so the stored BCC preference is left as
  // it is with the script.
  if (rbtOrderEmailAndBcc->isEnabled()) site.SetMerchantEmailBcc(rbtOrderEmailAndBcc->isChecked());
  site.SetMerchantEmailFrom(edtMerchantEmailFrom->text());
  // The same condition as in FillPage: boxes that were not loaded must not overwrite the stored
  // values.
  if (site.GetUseShipments()) {
    site.SetOrderFormBillingUsed(chkBillingFormUsed->isChecked());
    site.SetOrderFormBillingOpened(chkBillingFormOpened->isChecked());
  }
  // All values are handed over, whichever control changed; this counts on setters that act only on
  // a real change, as noted in the constructor.
  site.SetOrderFormPersonTitleRequired(chkPersonTitleRequired->isChecked());
  site.SetOrderFormFirstnameRequired(chkFirstnameRequired->isChecked());
  site.SetOrderFormLastnameRequired(chkLastNameRequired->isChecked());
  site.SetOrderFormCompanyRequired(chkCompanyRequired->isChecked());
  site.SetOrderFormPhoneRequired(chkPhoneRequired->isChecked());
  site.SetOrderFormFaxRequired(chkFaxRequired->isChecked());
  site.SetOrderFormEmailRequired(chkEmailRequired->isChecked());
  site.SetOrderFormAddressRequired(chkAddressRequired->isChecked());
  site.SetOrderFormCityRequired(chkCityRequired->isChecked());
  site.SetOrderFormPostalCodeRequired(chkPostalCodeRequired->isChecked());
  site.SetOrderFormCountryRequired(chkCountryRequired->isChecked());
  site.SetOrderFormPersonTitleMandatory(chkPersonTitleMandatory->isChecked());
  site.SetOrderFormFirstnameMandatory(chkFirstNameMandatory->isChecked());
  site.SetOrderFormLastnameMandatory(chkLastNameMandatory->isChecked());
  site.SetOrderFormCompanyMandatory(chkCompanyMandatory->isChecked());
  site.SetOrderFormPhoneMandatory(chkPhoneMandatory->isChecked());
  site.SetOrderFormFaxMandatory(chkFaxMandatory->isChecked());
  site.SetOrderFormEmailMandatory(chkEmailMandatory->isChecked());
  site.SetOrderFormEmailConfirmed(chkEmailConfirmed->isChecked());
  site.SetOrderFormAddressMandatory(chkAddressMandatory->isChecked());
  site.SetOrderFormCityMandatory(chkCityMandatory->isChecked());
  site.SetOrderFormPostalCodeMandatory(chkPostalCodeMandatory->isChecked());
  site.SetOrderFormNotes(chkNotes->isChecked());
  site.SetOrderFormNotesMandatory(chkNotesMandatory->isChecked());

  // The element is created if need be, so once saved the setting no longer rests on the default
  // used in FillPage.
  site.XMLData()->FindTag(kTosPath, true)->SetAsBoolean(chkConfirmToS->isChecked());
  site.SetOrderFormUseMandatoryMarker(chkUseMandatoryFieldMarker->isChecked());
  site.SetOrderFormShowCustomFields(chkShowCustomFields->isChecked());
  site.SetOrderDisplayHeader(chkShowOrderHeader->isChecked());
  site.SetOrderDisplayTitle(chkShowOrderTitle->isChecked());
  site.SetOrderDisplayFooter(chkShowOrderFooter->isChecked());
  const int align = cbxLogoIntroAlign->currentIndex();
  site.SetOrderDisplayIntroAlign(align == 0   ? QStringLiteral("left")
                                 : align == 2 ? QStringLiteral("right")
                                              : QStringLiteral("center"));
  // The numbers are the positions in FillPage's list of buttons: the footer, for example, is 3.
  // With no button checked the type is 0, the same as None.
  int introType = 0;
  if (rbtIntroPredefTitle->isChecked())
    introType = 1;
  else if (rbtIntroPredefHeader->isChecked())
    introType = 2;
  else if (rbtIntroPredefFooter->isChecked())
    introType = 3;
  else if (rbtIntroCustom->isChecked())
    introType = 4;
  site.SetOrderIntroType(introType);
  // Written only for Custom, so the stored text is kept while another introduction is chosen. The
  // box separates lines with a single line feed, and the stored form uses carriage return and line
  // feed.
  if (introType == 4) site.SetOrderIntroCustom(mmoOrderIntroCustom->toPlainText().replace(u'\n', QStringLiteral("\r\n")));

  // The logo is copied into the site only when a new picture was chosen (or removed).
  if (!FPickedLogo.isEmpty()) {
    const QString picked = FPickedLogo;
    // Forgotten before the attempt, so a picture that fails is reported once and not tried again
    // at every later save.
    FPickedLogo.clear();
    try {
      // A failure here only brings up a message; the custom fields below are still saved.
      site.SetOrderLogoFilename(picked);
    } catch (const std::exception&) {
      AppServices().MessageBox(ZvTr("The picture could not be used as the logo:") + u'\n' + picked,
                               TZvMsgKind::Error, mbOK, mbOK);
    }
    // Shows what the site holds after the attempt, whether it worked or not, and no longer the
    // file that was picked.
    const QString stored = site.GetOrderLogoFilename();
    ShowLogo(stored.isEmpty() ? QString() : site.DirShopcart() + stored);
  } else if (FLogoDeleted) {
    // Reset so that the logo is removed once and not again with each later change.
    FLogoDeleted = false;
    site.SetOrderLogoFilename(QString());
  }

  // The custom fields replace the site's element only when their text differs.
  const QString text = XmlText(FOrderForm);
  // This part bypasses the site's setters, so it has to mark the cart files itself, and does so
  // only when the text really differs.
  if (text != FOldOrderFieldValues) {
    TXMLTag* fields = site.XMLData()->FindTag(kFormFieldsPath, true);
    fields->Clear();
    fields->ParseXML(text);
    fields->SetName(QStringLiteral("formfields"));
    // The new text becomes the reference, so the next save without a change to the fields skips
    // this block.
    FOldOrderFieldValues = text;
    site.CartFilesDirty();
  }
}

// --- custom fields ----------------------------------------------------------------------------

int TZvDialogOrderFormFields::SelectedRow() const {
  // Gives -1 without a selection, which LoadFormFields and MoveField have to allow for.
  const QList<QTreeWidgetItem*> items = lvsFormFields->selectedItems();
  return items.isEmpty() ? -1 : lvsFormFields->indexOfTopLevelItem(items.first());
}

// The pointer leads into the working copy and is good only until that element is deleted or the
// copy refilled.
TXMLTag* TZvDialogOrderFormFields::SelectedField() const {
  const QList<QTreeWidgetItem*> items = lvsFormFields->selectedItems();
  return items.isEmpty() ? nullptr : static_cast<TXMLTag*>(items.first()->data(0, Qt::UserRole).value<void*>());
}

void TZvDialogOrderFormFields::SelectRow(int row) {
  // A row outside the list finds no item, and the selection stays as it is.
  if (QTreeWidgetItem* item = lvsFormFields->topLevelItem(row)) {
    lvsFormFields->setCurrentItem(item);
    // SelectedRow and SelectedField go by the selection and not by the current item, so the row is
    // selected explicitly.
    item->setSelected(true);
  }
}

void TZvDialogOrderFormFields::lvsFormFieldsChange() {
  const bool selected = SelectedField() != nullptr;
  btnFormEditField->setEnabled(selected);
  btnFormRemoveField->setEnabled(selected);
}

void TZvDialogOrderFormFields::btnFormAddFieldClick() {
  // The element is added before the dialog opens, to give it something to write into. If the
  // dialog is cancelled, deleting the element takes it out of the working copy again, and the list
  // needs no rebuild.
  TXMLTag* field = FOrderForm->AddChild(kFormField);
  if (!RunFieldDialog || !RunFieldDialog(this, field, true)) {
    delete field;
    return;
  }
  LoadFormFields();
  // The new field was added at the end, so its row is the last one.
  SelectRow(lvsFormFields->topLevelItemCount() - 1);
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::btnFormEditFieldClick() {
  TXMLTag* field = SelectedField();
  if (!field) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a field in the list before editing it"), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  if (!RunFieldDialog || !RunFieldDialog(this, field, false)) return;
  // Label, type, size and the bold mark may all have changed. The rebuild keeps the same row
  // selected.
  LoadFormFields();
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::btnFormRemoveFieldClick() {
  TXMLTag* field = SelectedField();
  if (!field) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a field in the list before removing it"), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  TZvSite* site = AppServices().CurrentSite();
  const QString label = site ? site->ReadLocString(field, QStringLiteral("label"), ZvTr("<no label>"))
                             : field->ReadString(QStringLiteral("label"), ZvTr("<no label>"));
  QApplication::beep();
  // Only Yes removes the field; No, Cancel and closing the box leave it.
  if (AppServices().MessageBox(ZvTr("Remove field \"%s\"?").replace(QStringLiteral("%s"), label), TZvMsgKind::Warning,
                               mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  // The row still points to the deleted element until the list is rebuilt, so nothing may use the
  // selected field between these two lines.
  delete field;
  LoadFormFields();
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::MoveField(int delta) {
  TXMLTag* field = SelectedField();
  const int row = SelectedRow();
  // Must come before the neighbour is looked up: without a selection the row is -1, and moving
  // down would then name row 0.
  if (!field) return;
  // At either end there is no such row (-1 for the first one moved up), and the move is ignored.
  QTreeWidgetItem* other = lvsFormFields->topLevelItem(row + delta);
  if (!other) return;
  // The neighbour is the next field in the list, which need not be the next element in the copy,
  // since LoadFormFields leaves other elements out.
  auto* neighbour = static_cast<TXMLTag*>(other->data(0, Qt::UserRole).value<void*>());
  if (!FOrderForm->ExchangeTags(field, neighbour)) return;
  LoadFormFields();
  // The rebuild keeps the row number, which now belongs to the neighbour, so the selection has to
  // follow the moved field. Repeated clicks then go on moving the same one.
  SelectRow(row + delta);
  // The new order is stored at once: leaving the page right after a move keeps it.
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::imgFieldMoveUpClick() { MoveField(-1); }
void TZvDialogOrderFormFields::imgFieldMoveDownClick() { MoveField(1); }

// --- logo -------------------------------------------------------------------------------------

void TZvDialogOrderFormFields::ShowLogo(const QString& fileName) {
  // Both are emptied first, so a missing or unreadable file leaves no preview and no path. Callers
  // take an empty path to mean that no picture is shown.
  edtLogoFilename->clear();
  ImagePreview->clear();
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
    QImageReader reader(fileName);
    // Applies the orientation stored in the picture, as many photos need to appear upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (!picture.isNull()) {
      // Scaled to fit 160 by 80 with its proportions kept: 800 by 200 becomes 160 by 40, and a
      // small 40 by 40 picture grows to 80 by 80.
      ImagePreview->setPixmap(QPixmap::fromImage(
          picture.scaled(ImagePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
      edtLogoFilename->setText(fileName);
    }
  }
  btnLogoDelete->setEnabled(!edtLogoFilename->text().isEmpty());
}

void TZvDialogOrderFormFields::btnLogoBrowseClick() {
  QString filter = ZvTr("Image files (*.jpg;*.jpeg;*.webp;*.gif;*.png;*.ico)|*.jpg;*.jpeg;*.webp;*.gif;*.png;*.ico");
  // The pattern occurs both in the visible text and in the list after the bar; this call removes
  // every occurrence.
  filter.remove(QStringLiteral(";*.ico"));
  // "Text|patterns" as Qt writes it: "Text (patterns with blanks)".
  const QString patterns = filter.section(u'|', 1).replace(u';', u' ');
  // The result here is "Image files (*.jpg *.jpeg *.webp *.gif *.png)": the words before the first
  // parenthesis, followed by the patterns from after the bar.
  const QString qtFilter = filter.section(u'|', 0, 0).section(u'(', 0, 0).trimmed() + QStringLiteral(" (") + patterns + u')';
  const QString chosen = QFileDialog::getOpenFileName(this, ZvTr("Browse for a file"), QString(), qtFilter);
  // An empty name means the user cancelled, and the logo stays as it is.
  if (!chosen.isEmpty()) PickLogo(chosen);
}

// Only notes the choice: the file is shown from where it lies and copied into the site by
// SaveOrderForm. The size test reads little of the file and comes first, while the full decoding
// happens in ShowLogo.
void TZvDialogOrderFormFields::PickLogo(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) return;
  // A file that is no picture leaves the logo as it is.
  if (QImageReader(fileName).size().isEmpty()) {
    AppServices().MessageBox(ZvTr("The picture could not be used as the logo:") + u'\n' + fileName, TZvMsgKind::Error,
                             mbOK, mbOK);
    return;
  }
  ShowLogo(fileName);
  // An empty path means that the picture could not be decoded, although its size was readable;
  // nothing is then passed on for saving.
  if (edtLogoFilename->text().isEmpty()) return;
  FPickedLogo = fileName;
  // A pick and a removal cancel each other, so only the latest of the two is pending when
  // SaveOrderForm runs.
  FLogoDeleted = false;
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::btnLogoDeleteClick() {
  ShowLogo(QString());
  // Drops a picture not saved yet; SaveOrderForm looks at the pick first and would otherwise store
  // it instead of removing the logo.
  FPickedLogo.clear();
  FLogoDeleted = true;
  SetOrderFormFields();
}

void TZvDialogOrderFormFields::dvlISOrder2mailConfigClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  const std::optional<bool> ok = ShowServiceDialog(this, *site, QStringLiteral("IServFormConfig"));
  // The dialog may give no answer at all, so both the presence and the value are tested. Only a
  // confirmed dialog reloads the channel, and the address edits are left as they stand.
  if (ok && *ok) LoadSubmitControls(false);
}
