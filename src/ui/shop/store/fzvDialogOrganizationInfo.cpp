/*
 * Edits the identity of the organization behind a shop: its names, legal data, contacts, social
 * accounts, main shop page and selling countries, and switches the shopping cart on or off.
 * FillPage copies the site's values into the widgets, an edit reports itself through oiModified,
 * and SaveOrganizationInfo copies the widgets back. Widgets signal changes made by code too, so
 * FUpdating must be set while code changes them. The cart box, the country link and the topic
 * search act at once through small dialogs; TZvDialogActivateCatalogCart is the one that turns the
 * cart on for chosen catalogues.
 */
#include "fzvDialogOrganizationInfo.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSearchSelectTopic.h"
#include "fzvDialogSME.h"
#include "fzvDialogSelectCountries.h"
#include "fzvMainFrameBiz.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvOrganizationJsonLD.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvFrameIds.h"

using namespace ShopControls;

namespace {

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  // Tab moves on to the next field instead of entering a tab character, so the form can be walked
  // through by keyboard.
  memo->setTabChangesFocus(true);
  memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 5);
  return memo;
}

// A rich-text label whose link runs a handler (also from the keyboard).
QLabel* LinkLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // The text is always read as HTML, so a value from the site must go through toHtmlEscaped before
  // it is put into such a label.
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  // These flags make links work with mouse and keyboard. External opening stays off, which is Qt's
  // default, so a click emits linkActivated for ConnectHandlers to catch.
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  return label;
}

// An edit with its caption in a form; the caption names the edit for the keyboard.
template <class T>
T* Row(QFormLayout* form, QWidget* parent, const char* labelName, const char* caption, T* field) {
  QLabel* label = Label(parent, labelName, caption);
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

} // namespace

// Looks the country up in a fixed table and returns the caption, the sample number and the company
// forms that suit it. "FR" gives the SIRET caption and eleven forms; a code not in the table gets
// a general caption, no sample and an empty list.
TZvCountryLegalForms CountryLegalForms(const QString& country) {
  struct Row {
    const char* Code;
    const char* Caption;
    const char* Hint;
    const char* Forms;
  };
  // Names of each country's own registers and company forms: not translated.
  static const Row rows[] = {
      {"FR", "Numéro de SIRET", "12345678900012",
       "SARL,SAS,SASU,EURL,SA,SCI,SNC,EI,Auto-entrepreneur,Association,Profession libérale"},
      {"DE", "Handelsregisternummer (HRB)", "HRB 12345", "GmbH,UG,AG,GbR,KG,OHG,Einzelunternehmer,e.K.,e.V."},
      {"GB", "Companies House number", "12345678", "Ltd,PLC,LLP,Sole Trader,Community Interest Company"},
      {"IT", "Numero REA / Codice Fiscale", "", "SRL,SPA,SNC,SAS,SS,Ditta individuale,Associazione"},
      {"ES", "CIF / NIF", "", "SL,SA,SLL,SLU,Autónomo,Cooperativa"},
      {"BE", "BCE / KBO number", "", "SRL,SA,SC,SNC,SCS,Indépendant,ASBL"},
      {"NL", "KvK number", "", "BV,NV,VOF,CV,Eenmanszaak,Stichting"},
      {"US", "EIN / State Registration", "", "LLC,Inc.,Corp.,Sole Proprietorship,Partnership,S-Corp,C-Corp"},
      {"CA", "Business Number (BN)", "", "Inc.,Ltd.,Corp.,Sole Proprietorship,Partnership"},
  };
  // The table holds upper-case codes, so " fr " is brought to "FR" before the comparison.
  const QString code = country.trimmed().toUpper();
  for (const Row& r : rows)
    if (code == QLatin1String(r.Code))
      return {QString::fromUtf8(r.Caption), QString::fromUtf8(r.Hint), QString::fromUtf8(r.Forms).split(u',')};
  return {QStringLiteral("Registration number"), QString(), {}};
}

// Counts separators plus one: "FR;DE;BE" has two semicolons and gives 3. An empty list gives 1.
int CountryListCount(const QString& list) { return int(list.count(u';')) + 1; }

// ---------------------------------------------------------------- catalogue dialog

TZvDialogActivateCatalogCart::TZvDialogActivateCatalogCart(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogActivateCatalogCart"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Activate the e-Commerce features and the shopcart of your site")));
  auto* root = new QVBoxLayout(this);
  lvwCatalogs = new QListWidget(this);
  lvwCatalogs->setObjectName(QStringLiteral("lvwCatalogs"));
  QLabel* text = Label(this, "lblCatalogs", ZvTrNoop("Select the catalogs that need to use a shopping cart"));
  text->setBuddy(lvwCatalogs);
  root->addWidget(text);
  auto* row = new QHBoxLayout;
  row->addWidget(lvwCatalogs, 1);
  auto* buttons = new QVBoxLayout;
  sbtSelectAll = SpeedButton(this, "sbtSelectAll", ZvTrNoop("Select all"), "checkbox-multiple-marked-outline");
  sbtUnselectAll = SpeedButton(this, "sbtUnselectAll", ZvTrNoop("Unselect all"), "checkbox-multiple-blank-outline");
  buttons->addWidget(sbtSelectAll);
  buttons->addWidget(sbtUnselectAll);
  buttons->addStretch(1);
  row->addLayout(buttons);
  root->addLayout(row, 1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  for (QToolButton* b : {sbtSelectAll, sbtUnselectAll})
    connect(b, &QToolButton::clicked, this, [this, b] { sbtSelectAllClick(b); });

  // One ticked entry per catalogue with prices, in topic-list order.
  if (TZvSite* site = AppServices().CurrentSite(); site && site->TopicList())
    for (TZvTopic* t : *site->TopicList()) {
      // A catalogue without prices gets no entry, so the row numbers differ from the topic list's;
      // Topics is what leads from a row back to its topic.
      if (!t->GetUsePrice()) continue;
      const QString title = t->GetTopicTitle();
      auto* item = new QListWidgetItem(title.isEmpty() ? t->GetTopicName() : title, lvwCatalogs);
      item->setCheckState(Qt::Checked);
      // Topics grows in step with the list widget: entry i belongs to row i. btnOKClick relies on
      // this, so neither may be sorted or filtered alone.
      Topics << t;
    }
  if (lvwCatalogs->count() > 0) lvwCatalogs->setCurrentRow(0);
  FormCreated();
}

// Serves both buttons; a sender other than sbtSelectAll unticks the rows.
void TZvDialogActivateCatalogCart::sbtSelectAllClick(QObject* Sender) {
  const Qt::CheckState state = Sender == sbtSelectAll ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < lvwCatalogs->count(); ++i) lvwCatalogs->item(i)->setCheckState(state);
}

void TZvDialogActivateCatalogCart::btnOKClick() {
  // The cart is only switched on here. A catalogue left unticked keeps the setting it had, so OK
  // with nothing ticked changes no catalogue.
  for (int i = 0; i < lvwCatalogs->count() && i < Topics.size(); ++i)
    if (lvwCatalogs->item(i)->checkState() == Qt::Checked) Topics.at(i)->SetUseCart(true);
  accept();
}

// ---------------------------------------------------------------- the page

TZvDialogOrganizationInfo::TZvDialogOrganizationInfo(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetOrganizationInfoModified") {
  setObjectName(QStringLiteral("TZvDialogOrganizationInfo"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("About your Organization")));
  // The setters make the shop scripts stale where they must.
  SetDirtiesCartFiles(false);
  // The two modal dialogs are run through these callables, which return true when the user
  // accepted. The commands treat false as a cancel.
  FRunActivateCart = [](TZvDialogActivateCatalogCart& d) { return d.exec() == QDialog::Accepted; };
  FRunTopicPicker = [](TZvDialogSearchSelectTopic& d) { return d.exec() == QDialog::Accepted; };
  pgcOrg = new QTabWidget(this);
  pgcOrg->setObjectName(QStringLiteral("pgcOrg"));
  Body()->addWidget(pgcOrg);
  // The tabs appear in the order of these calls. ConnectHandlers has to follow all four, because
  // it connects widgets from each tab and needs their pointers set.
  BuildBasic();
  BuildLegal();
  BuildContact();
  BuildSEO();
  ConnectHandlers();
  FinishCreate();
}

void TZvDialogOrganizationInfo::BuildBasic() {
  tabBasic = new QWidget(pgcOrg);
  tabBasic->setObjectName(QStringLiteral("tabBasic"));
  pgcOrg->addTab(tabBasic, ZvTrNoop("Site information"));
  auto* v = new QVBoxLayout(tabBasic);
  chkEnableShopcart = Check(tabBasic, "chkEnableShopcart",
                            ZvTrNoop("Activate the e-Commerce features and the shopcart of your site"));
  v->addWidget(chkEnableShopcart);
  lblShopcartActivationInfo = LinkLabel(tabBasic, "lblShopcartActivationInfo");
  v->addWidget(lblShopcartActivationInfo);
  v->addWidget(Label(tabBasic, "lblCountry", ZvTrNoop("Selling countries")));
  // Stays empty until UpdateCountryLink writes the sentence with the store's country and the
  // number of selling countries.
  dvlCountry = LinkLabel(tabBasic, "dvlCountry");
  v->addWidget(dvlCountry);

  auto* form = new QFormLayout;
  cbxEShopMainPage = List(tabBasic, "cbxEShopMainPage");
  btnSearchTopic = SpeedButton(tabBasic, "btnSearchTopic", ZvTrNoop("Search and select a topic..."), "magnify");
  // Row takes a single widget as the field, so this line, a list with a button beside it, is put
  // together by hand and its buddy set separately.
  auto* mainPage = new QHBoxLayout;
  mainPage->addWidget(cbxEShopMainPage, 1);
  mainPage->addWidget(btnSearchTopic);
  QLabel* mainPageCaption = Label(tabBasic, "lblEShopMainPage", ZvTrNoop("Main page of your e-Shop"));
  mainPageCaption->setBuddy(cbxEShopMainPage);
  form->addRow(mainPageCaption, mainPage);
  edtOrganizationName = Row(form, tabBasic, "lblOrganizationName", ZvTrNoop("Name"), Edit(tabBasic, "edtOrganizationName"));
  // The empty caption leaves the hint without a label, directly below the field it explains.
  form->addRow(QString(), Label(tabBasic, "lblOrganizationNameHint",
                                ZvTrNoop("To reuse this name in a text just enter the following field name : "
                                         "{OrganizationName}")));
  mmoOrganizationAddress =
      Row(form, tabBasic, "lblOrganizationAddress", ZvTrNoop("Address"), Memo(tabBasic, "mmoOrganizationAddress"));
  form->addRow(QString(), Label(tabBasic, "lblOrganizationAddressHint",
                                ZvTrNoop("To reuse this address in a text just enter the following field name : "
                                         "{OrganizationAddress}")));
  mmoOrganizationContact =
      Row(form, tabBasic, "lblOrganizationContact", ZvTrNoop("Contact"), Memo(tabBasic, "mmoOrganizationContact"));
  form->addRow(QString(), Label(tabBasic, "lblOrganizationContactHint",
                                ZvTrNoop("To reuse this contact info in a text just enter the following field name : "
                                         "{OrganizationContact}")));
  v->addLayout(form);
  v->addStretch(1);
}

void TZvDialogOrganizationInfo::BuildLegal() {
  tabLegal = new QWidget(pgcOrg);
  tabLegal->setObjectName(QStringLiteral("tabLegal"));
  pgcOrg->addTab(tabLegal, ZvTrNoop("Legal information"));
  auto* form = new QFormLayout(tabLegal);
  edtLegalName = Row(form, tabLegal, "lblLegalName", ZvTrNoop("Legal name (if different from commercial name)"),
                     Edit(tabLegal, "edtLegalName"));
  cbxLegalForm = List(tabLegal, "cbxLegalForm");
  // The forms offered are only suggestions: the user may type another one, and NoInsert keeps
  // Enter from adding that text to the list.
  cbxLegalForm->setEditable(true);
  cbxLegalForm->setInsertPolicy(QComboBox::NoInsert);
  Row(form, tabLegal, "lblLegalForm", ZvTrNoop("Legal form"), cbxLegalForm);
  edtRegistrationNumber = Edit(tabLegal, "edtRegistrationNumber");
  // A general sample, replaced by UpdateLegalFormList when the store's country has one of its own.
  edtRegistrationNumber->setPlaceholderText(QStringLiteral("SIRET / HRB / Companies House / KBO / ..."));
  // Kept as a member instead of going through Row, since UpdateLegalFormList changes this caption
  // with the store's country.
  lblRegistrationNumber = Label(tabLegal, "lblRegistrationNumber", ZvTrNoop("Registration number"));
  lblRegistrationNumber->setBuddy(edtRegistrationNumber);
  form->addRow(lblRegistrationNumber, edtRegistrationNumber);
  edtVATNumber = Row(form, tabLegal, "lblVATNumber", ZvTrNoop("VAT number"), Edit(tabLegal, "edtVATNumber"));
  edtVATNumber->setPlaceholderText(QStringLiteral("FR12345678900"));
  edtCapital = Row(form, tabLegal, "lblCapital", ZvTrNoop("Share capital"), Edit(tabLegal, "edtCapital"));
  edtDirector = Row(form, tabLegal, "lblDirector", ZvTrNoop("Publishing director"), Edit(tabLegal, "edtDirector"));
  edtFounder = Row(form, tabLegal, "lblFounder", ZvTrNoop("Founder"), Edit(tabLegal, "edtFounder"));
  edtCourt = Row(form, tabLegal, "lblCourt", ZvTrNoop("Competent court"), Edit(tabLegal, "edtCourt"));
  // A date edit cannot be empty, so the tick box standing as the caption tells whether there is a
  // founding date at all.
  chkFoundingDate = Check(tabLegal, "chkFoundingDate", ZvTrNoop("Founding date"));
  dtpFoundingDate = new QDateEdit(tabLegal);
  dtpFoundingDate->setObjectName(QStringLiteral("dtpFoundingDate"));
  dtpFoundingDate->setCalendarPopup(true);
  form->addRow(chkFoundingDate, dtpFoundingDate);
}

void TZvDialogOrganizationInfo::BuildContact() {
  tabContact = new QWidget(pgcOrg);
  tabContact->setObjectName(QStringLiteral("tabContact"));
  pgcOrg->addTab(tabContact, ZvTrNoop("Contact"));
  auto* form = new QFormLayout(tabContact);
  edtLegalEmail = Row(form, tabContact, "lblLegalEmail", ZvTrNoop("Legal contact email"), Edit(tabContact, "edtLegalEmail"));
  edtLegalEmail->setPlaceholderText(QStringLiteral("contact@example.com"));
  edtPhone = Row(form, tabContact, "lblPhone", ZvTrNoop("Phone (international format)"), Edit(tabContact, "edtPhone"));
  edtPhone->setPlaceholderText(QStringLiteral("+33 1 23 45 67 89"));
  // Open for typing only while the site has no absolute URL of its own; FillPage decides that and
  // SaveOrganizationInfo follows it.
  edtSiteURL = Row(form, tabContact, "lblSiteURL", ZvTrNoop("Public site URL"), Edit(tabContact, "edtSiteURL"));
  edtSiteURL->setPlaceholderText(QStringLiteral("https://www.example.com"));
  edtLogoURL = Row(form, tabContact, "lblLogoURL", ZvTrNoop("Logo URL"), Edit(tabContact, "edtLogoURL"));
  edtLogoURL->setPlaceholderText(QStringLiteral("https://www.example.com/logo.png"));
}

void TZvDialogOrganizationInfo::BuildSEO() {
  tabSEO = new QWidget(pgcOrg);
  tabSEO->setObjectName(QStringLiteral("tabSEO"));
  pgcOrg->addTab(tabSEO, ZvTrNoop("SEO / Social media"));
  auto* v = new QVBoxLayout(tabSEO);
  auto* form = new QFormLayout;
  // Adds one account line to the form and returns its edit, with a sample address shown while it
  // is empty.
  const auto social = [&](const char* labelName, const char* caption, const char* name, const char* hint) {
    QLineEdit* e = Row(form, tabSEO, labelName, caption, Edit(tabSEO, name));
    e->setPlaceholderText(QString::fromLatin1(hint));
    return e;
  };
  edtLinkedIn = social("lblLinkedIn", ZvTrNoop("LinkedIn URL"), "edtLinkedIn", "https://www.linkedin.com/company/example");
  edtFacebook = social("lblFacebook", ZvTrNoop("Facebook URL"), "edtFacebook", "https://www.facebook.com/example");
  edtTwitter = social("lblTwitter", ZvTrNoop("X / Twitter URL"), "edtTwitter", "https://x.com/example");
  edtInstagram = social("lblInstagram", ZvTrNoop("Instagram URL"), "edtInstagram", "https://www.instagram.com/example");
  edtYouTube = social("lblYouTube", ZvTrNoop("YouTube URL"), "edtYouTube", "https://www.youtube.com/@example");
  v->addLayout(form);
  chkGenerateJsonLD = Check(tabSEO, "chkGenerateJsonLD",
                            ZvTrNoop("Automatically generate JSON-LD structured data on every page (recommended for SEO)"));
  v->addWidget(chkGenerateJsonLD);
  v->addWidget(Label(tabSEO, "lblGenerateJsonLD",
                     ZvTrNoop("Adds an Organization block with these details to the head of every published page.")));
  v->addStretch(1);
}

// Ties the fields to oiModified and the commands to their handlers. Most of these signals also
// fire when code sets a value, so a new field connected here must be filled under FUpdating as
// well.
void TZvDialogOrganizationInfo::ConnectHandlers() {
  for (QLineEdit* e : {edtOrganizationName, edtLegalName, edtRegistrationNumber, edtVATNumber, edtCapital, edtDirector,
                       edtFounder, edtCourt, edtLegalEmail, edtPhone, edtSiteURL, edtLogoURL, edtLinkedIn, edtFacebook,
                       edtTwitter, edtInstagram, edtYouTube})
    connect(e, &QLineEdit::textChanged, this, [this] { oiModified(); });
  for (QPlainTextEdit* m : {mmoOrganizationAddress, mmoOrganizationContact})
    connect(m, &QPlainTextEdit::textChanged, this, [this] { oiModified(); });
  // Unlike the signals around it, activated fires only for a choice made by the user. Refilling
  // the list therefore reports no change, and btnSearchTopicClick has to call oiModified itself.
  connect(cbxEShopMainPage, &QComboBox::activated, this, [this] { oiModified(); });
  connect(cbxLegalForm, &QComboBox::currentTextChanged, this, [this] { oiModified(); });
  // The date can be edited only while its box is ticked; the value shown survives unticking but is
  // not saved.
  connect(chkFoundingDate, &QCheckBox::toggled, this, [this](bool on) {
    dtpFoundingDate->setEnabled(on);
    oiModified();
  });
  connect(dtpFoundingDate, &QDateEdit::dateChanged, this, [this] { oiModified(); });
  connect(chkGenerateJsonLD, &QCheckBox::toggled, this, [this] { oiModified(); });
  // Also fires for setChecked in code, which is why chkEnableShopcartClick begins by testing
  // FUpdating.
  connect(chkEnableShopcart, &QCheckBox::toggled, this, [this] { chkEnableShopcartClick(); });
  connect(dvlCountry, &QLabel::linkActivated, this, [this] { dvlCountryClick(); });
  connect(lblShopcartActivationInfo, &QLabel::linkActivated, this, [this] { lblShopcartActivationInfoLinkClick(); });
  connect(btnSearchTopic, &QToolButton::clicked, this, [this] { btnSearchTopicClick(); });
}

void TZvDialogOrganizationInfo::ShowCartBanner() {
  // Climbs the parents to the nearest main frame and shows its notice while the cart box is
  // unticked. A page opened outside such a frame finds none, and nothing happens.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = qobject_cast<TZvMainFrameBiz*>(w)) {
      frame->pnlInfoCartDisabled->setVisible(!chkEnableShopcart->isChecked());
      return;
    }
}

// Loads the site's values into every tab. It must run with FUpdating set: the setChecked on the
// cart box would otherwise start chkEnableShopcartClick and could open a dialog during loading.
void TZvDialogOrganizationInfo::FillPage(TZvSite& site) {
  pgcOrg->setCurrentIndex(0);
  const bool on = site.IsCartUsed();
  if (on) {
    QString email = site.GetOrderFormEmail();
    // The angle brackets are dropped from the translated text, so the link reads as plain words in
    // place of the missing address.
    if (email.isEmpty()) email = ZvTr("<not defined yet>").remove(u'<').remove(u'>');
    // The pieces are joined rather than filled in as arguments, so a percent sign in the address
    // cannot be taken for a placeholder. The "#" only makes the text clickable; the handler
    // ignores the target.
    lblShopcartActivationInfo->setText(
        ZvTr("The shopping cart and e-commerce features are activated as <b>you have at least one catalog on your "
             "website that uses the shopping cart</b>.") +
        QStringLiteral("<br>") + ZvTr("Email address where orders will be sent to you") + QStringLiteral(": <b><a href=\"#\">") +
        email.toHtmlEscaped() + QStringLiteral("</a></b>"));
  } else {
    lblShopcartActivationInfo->setText(
        ZvTr("To enable the e-commerce and have a shopping cart button displayed on your website you need to have <b>at "
             "least one catalog with the shopping cart option enabled</b>."));
  }
  chkEnableShopcart->setChecked(on);
  // Reads the box, so it has to come after setChecked.
  ShowCartBanner();
  UpdateCountryLink();
  edtOrganizationName->setText(site.GetOrganizationName());
  mmoOrganizationAddress->setPlainText(site.GetOrganizationAddress());
  mmoOrganizationContact->setPlainText(site.GetOrganizationContact());
  FillEShopMainPageList(site.GetMerchantEShopUID());
  // Has to come before the legal form is set below: it rebuilds the list and puts back whatever
  // text the edit held, which may still be that of an earlier load.
  UpdateLegalFormList();
  edtLegalName->setText(site.GetOrganizationLegalName());
  cbxLegalForm->setEditText(site.GetOrganizationLegalForm());
  edtRegistrationNumber->setText(site.GetOrganizationRegistrationNumber());
  edtVATNumber->setText(site.GetOrganizationVATNumber());
  edtCapital->setText(site.GetOrganizationCapital());
  edtDirector->setText(site.GetOrganizationDirector());
  edtFounder->setText(site.GetOrganizationFounder());
  edtCourt->setText(site.GetOrganizationCourt());
  const QString founded = site.GetOrganizationFoundingDate();
  // Only a real date in the form "2015-03-09" counts. An empty text or "2015-02-30" gives an
  // invalid date, so the box is unticked and the edit merely shows today.
  const QDate date = founded.size() == 10 ? QDate::fromString(founded, QStringLiteral("yyyy-MM-dd")) : QDate();
  dtpFoundingDate->setDate(date.isValid() ? date : QDate::currentDate());
  chkFoundingDate->setChecked(date.isValid());
  // Set explicitly, because toggled is silent when the tick does not change; a box that was
  // already unticked would leave the date edit enabled.
  dtpFoundingDate->setEnabled(date.isValid());
  edtLegalEmail->setText(site.GetOrganizationEmail());
  edtPhone->setText(site.GetOrganizationPhone());
  const QString address = site.GetAbsoluteURL();
  // The site's absolute URL takes precedence and locks the field. The stored organization URL is
  // shown, and editable, only when there is none.
  edtSiteURL->setText(address.isEmpty() ? site.GetOrganizationSiteURL() : address);
  edtSiteURL->setEnabled(address.isEmpty());
  const QString logo = site.GetOrganizationLogoURL();
  // The default logo is shown as if it had been entered, so the next save stores it as the
  // organization's logo.
  edtLogoURL->setText(logo.isEmpty() ? GetDefaultLogoURL(site) : logo);
  // Without a stored address, falls back on the account of the theme's share box, read for
  // "linkedin" from site.themedata.sharebox.linkedin.account. What is shown becomes the stored
  // value on the next save.
  const auto account = [&site](const QString& stored, const char* service) {
    if (!stored.isEmpty() || !site.XMLData()) return stored;
    return site.XMLData()->ReadString(QStringLiteral("site.themedata.sharebox.%1.account").arg(QLatin1String(service)));
  };
  edtLinkedIn->setText(account(site.GetOrganizationLinkedIn(), "linkedin"));
  edtFacebook->setText(account(site.GetOrganizationFacebook(), "facebook"));
  edtTwitter->setText(account(site.GetOrganizationTwitter(), "twitter"));
  edtInstagram->setText(account(site.GetOrganizationInstagram(), "instagram"));
  edtYouTube->setText(account(site.GetOrganizationYouTube(), "youtube"));
  chkGenerateJsonLD->setChecked(site.GetOrganizationGenerateJsonLD());
}

// Rewrites the country sentence from the values stored in the site, so a caller that changes them
// must store them first.
void TZvDialogOrganizationInfo::UpdateCountryLink() {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // The name is escaped further down, since it is placed inside the label's HTML.
  const QString name = GetCountryDisplayName(site->GetSC_StoreCnt() + site->GetSC_StoreSta(),
                                             LCIDFromLanguageCode(GetUILangCode()), false);
  // The count also picks the noun: 1 takes "country", 2 or more "countries".
  const int count = CountryListCount(site->GetSC_CountryList());
  dvlCountry->setText(QStringLiteral("<a href=\"#\">") +
                      FillTextArgs(ZvTr("Your store is located in <b>%s</b> and configured for selling in <b>%d</b> %s."),
                                   {name.toHtmlEscaped(), QString::number(count),
                                    count < 2 ? ZvTr("country") : ZvTr("countries")}) +
                      QStringLiteral("</a>"));
}

void TZvDialogOrganizationInfo::UpdateLegalFormList() {
  const TZvSite* site = AppServices().CurrentSite();
  // Without an open site the empty country code falls through to the general caption and an empty
  // list.
  const TZvCountryLegalForms forms = CountryLegalForms(site ? site->GetSC_StoreCnt() : QString());
  // The typed or chosen form stays whatever the list offers.
  const QString typed = cbxLegalForm->currentText();
  {
    // Clearing and refilling changes the edit's text and so fires currentTextChanged. The flag
    // covers just this block and is released at its end, before the caption is set.
    TUpdating updating(FUpdating);
    cbxLegalForm->clear();
    cbxLegalForm->addItems(forms.Forms);
    cbxLegalForm->setEditText(typed);
  }
  lblRegistrationNumber->setText(forms.Caption);
  if (!forms.Hint.isEmpty()) edtRegistrationNumber->setPlaceholderText(forms.Hint);
}

// Rebuilds the choice of the shop's main page and selects the topic with the given UID.
void TZvDialogOrganizationInfo::FillEShopMainPageList(const QString& topicUID) {
  cbxEShopMainPage->clear();
  // Runs parallel to the list: entry i is the topic of item i. Both are emptied together so that
  // no index points to a topic of an earlier fill.
  FMainPageTopics.clear();
  const TZvSite* site = AppServices().CurrentSite();
  if (!site || !site->TopicList()) return;
  int selected = -1;
  for (TZvTopic* t : *site->TopicList()) {
    const QString type = t->GetType();
    // These two types are left out, so positions here do not match those of the site's topic list.
    if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
    QString text = t->GetTopicName();
    const QString title = t->GetTopicTextTitle().trimmed();
    // The title is added only when it says something new: the name "Shop" with the title "Our
    // products" reads "Shop (Our products)", but with the title "SHOP" it stays "Shop".
    if (!title.isEmpty() && title.compare(text, Qt::CaseInsensitive) != 0) text += QStringLiteral(" (") + title + u')';
    // Taken before the topic is appended, so the current size is the index it is about to get. The
    // first match is kept.
    if (selected < 0 && t->GetTopicUID() == topicUID) selected = int(FMainPageTopics.size());
    cbxEShopMainPage->addItem(text);
    FMainPageTopics << t;
  }
  // An unknown UID leaves selected at -1, which falls back to the first topic; an empty list gets
  // no selection.
  cbxEShopMainPage->setCurrentIndex(cbxEShopMainPage->count() == 0 ? -1 : std::max(0, selected));
}

// Writes the whole page back, not just the fields that changed. Name, address and contact are
// stored as typed, while the legal, contact and social texts lose the spaces at both ends.
void TZvDialogOrganizationInfo::SaveOrganizationInfo(TZvSite& site) {
  site.SetOrganizationName(edtOrganizationName->text());
  site.SetOrganizationAddress(mmoOrganizationAddress->toPlainText());
  site.SetOrganizationContact(mmoOrganizationContact->toPlainText());
  const int page = cbxEShopMainPage->currentIndex();
  // With nothing selected the index is -1, and the main page stored in the site is left alone.
  if (page >= 0 && page < FMainPageTopics.size()) site.SetMerchantEShopUID(FMainPageTopics.at(page)->GetTopicUID());
  site.SetOrganizationLegalName(edtLegalName->text().trimmed());
  site.SetOrganizationLegalForm(cbxLegalForm->currentText().trimmed());
  site.SetOrganizationRegistrationNumber(edtRegistrationNumber->text().trimmed());
  site.SetOrganizationVATNumber(edtVATNumber->text().trimmed());
  site.SetOrganizationCapital(edtCapital->text().trimmed());
  site.SetOrganizationDirector(edtDirector->text().trimmed());
  site.SetOrganizationFounder(edtFounder->text().trimmed());
  site.SetOrganizationCourt(edtCourt->text().trimmed());
  // An unticked box stores an empty text, which FillPage reads back as no founding date.
  site.SetOrganizationFoundingDate(chkFoundingDate->isChecked() ? dtpFoundingDate->date().toString(QStringLiteral("yyyy-MM-dd"))
                                                                : QString());
  site.SetOrganizationEmail(edtLegalEmail->text().trimmed());
  site.SetOrganizationPhone(edtPhone->text().trimmed());
  // A locked field shows the site's absolute URL, not the organization's; skipping it keeps the
  // stored URL from being overwritten.
  if (edtSiteURL->isEnabled()) site.SetOrganizationSiteURL(edtSiteURL->text().trimmed());
  site.SetOrganizationLogoURL(edtLogoURL->text().trimmed());
  site.SetOrganizationLinkedIn(edtLinkedIn->text().trimmed());
  site.SetOrganizationFacebook(edtFacebook->text().trimmed());
  site.SetOrganizationTwitter(edtTwitter->text().trimmed());
  site.SetOrganizationInstagram(edtInstagram->text().trimmed());
  site.SetOrganizationYouTube(edtYouTube->text().trimmed());
  site.SetOrganizationGenerateJsonLD(chkGenerateJsonLD->isChecked());
}

// ---------------------------------------------------------------- commands

void TZvDialogOrganizationInfo::chkEnableShopcartClick() {
  // Leaves at once when the tick was set by code, as in the corrections made further down in this
  // method.
  if (FUpdating) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // The box already shows the new state when toggled arrives, so ticked means the user wants the
  // cart on. Every way out must leave the tick matching the site again.
  if (chkEnableShopcart->isChecked()) {
    if (site->IsPriceUsed()) {
      TZvDialogActivateCatalogCart dialog(this);
      if (FRunActivateCart(dialog)) {
        // The reload brings the page in line with the catalogues just changed, so the correction
        // below is not needed.
        LoadContent();
        return;
      }
    } else {
      QString what = ZvTr("A catalog of products to sell online");
      // The phrase goes into the middle of a sentence, so its capital is lowered: "Do you want to
      // create a catalog of products to sell online?". The test keeps an empty translation from
      // being indexed.
      if (!what.isEmpty()) what[0] = what.at(0).toLower();
      const QString question = ZvTr("You do not have any catalog of products using prices on your website.") +
                               QStringLiteral("<br>") + FillTextArgs(ZvTr("Do you want to create %s?"), {what});
      // The jump to the topic wizard needs a handler in FGotoFrame; without one, OK does the same
      // as Cancel. The tick is put back below in either case.
      if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbOK | mbCancel, mbOK) == mbOK && FGotoFrame)
        FGotoFrame(zfTopics, ztNewTopicWizard);
    }
    // Until a catalogue uses the cart the box shows the shop as it is.
    TUpdating updating(FUpdating);
    chkEnableShopcart->setChecked(site->IsCartUsed());
    return;
  }
  // The last line of a three-line confirmation, its question mark turned into a colon.
  QString confirm = ZvTr(
      "You are about to generate all your website files into the following folder :\r\n%s\r\nDo you "
      "confirm this action?");
  // The first cut leaves "s?" and the lines after it, the second "Do you confirm this action?",
  // which ends as "Do you confirm this action:". If a translation lacks the percent sign or the
  // line feed, indexOf gives -1 and that cut starts at 0, removing nothing.
  confirm = confirm.mid(confirm.indexOf(u'%') + 1);
  confirm = confirm.mid(confirm.indexOf(u'\n') + 1).replace(u'?', u':');
  const QString question = confirm + QStringLiteral("<br>\"") +
                           ZvTr("Remove shopping cart and deactivate all e-commerce features of your site") +
                           QStringLiteral("\"?");
  // Cancel is the default button here, so pressing Enter does not remove the cart.
  if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbOK | mbCancel, mbCancel) == mbOK) {
    site->DisableShopcart();
    LoadContent();
    return;
  }
  // Without the flag, ticking the box again would call this method anew and offer the catalogue
  // dialog to a user who has just cancelled.
  TUpdating updating(FUpdating);
  chkEnableShopcart->setChecked(true);
}

void TZvDialogOrganizationInfo::dvlCountryClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TZvDialogSelectCountries picker(nullptr, QStringLiteral("*"), false);
  picker.SetCaption(ZvTr("Select the countries where you want to sell & deliver your products"));
  picker.SetStoreLocation(site->GetSC_StoreCnt(), site->GetSC_StoreSta());
  picker.SetCountries(site->GetSC_CountryList(), true);
  picker.UpdateSelectionInfo();
  // A cancel leaves here before any setter runs, so the site keeps its countries.
  if (picker.exec() != QDialog::Accepted) return;
  site->SetSC_StoreCnt(picker.StoreCountry());
  site->SetSC_StoreSta(picker.StoreState());
  site->SetSC_CountryList(picker.GetCountries(false));
  // Both updates read the store's country from the site, so they follow the setters above.
  UpdateCountryLink();
  UpdateLegalFormList();
  // Saves the whole page at once, so edits still waiting in other fields are stored together with
  // the countries.
  SaveOrganizationInfo(*site);
}

void TZvDialogOrganizationInfo::btnSearchTopicClick() {
  TZvDialogSearchSelectTopic picker(ZvDialogParent(), QString());
  if (!FRunTopicPicker(picker) || !picker.ChosenTopic()) return;
  // A topic that FillEShopMainPageList left out gives -1: the list then shows no selection, and
  // saving keeps the stored main page.
  cbxEShopMainPage->setCurrentIndex(int(FMainPageTopics.indexOf(picker.ChosenTopic())));
  // Setting the index from code does not emit activated, so the change is reported by hand.
  oiModified();
}

void TZvDialogOrganizationInfo::lblShopcartActivationInfoLinkClick() {
  // Leads to the order form settings. The link stands only in the text for an active cart, around
  // the address that receives the orders.
  if (FGotoFrame) FGotoFrame(zfShop, zbOrderForm);
}
