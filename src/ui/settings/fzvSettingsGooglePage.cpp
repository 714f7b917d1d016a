/*
 * Shows the Google settings of a site and writes the user's changes back to it. Fill copies the
 * site's values into the widgets while the flag behind FUpdating is set; the change handlers that
 * the widgets then trigger see the flag and store nothing. Outside a fill, a handler takes the
 * site from Site(), stores the one value it stands for and, for the analytics codes and picture
 * indexing, emits a signal so that other pages can follow. The verification block is redrawn by
 * UpdateVerificationAndFiles, which reads the method from the list and the value from the site, so
 * a new value must be stored before it is called.
 */
#include "fzvSettingsGooglePage.h"

#include <QtGui/QValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogGoogleParam.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAdviceTexts.h"
#include "uzvSettingsSeoLogic.h"
#include "uzvSite.h"

namespace {

// Keeps only what a code may hold while it is typed or pasted, so the edit shows what is stored.
class TCodeValidator : public QValidator {
public:
  using QValidator::QValidator;
  // Never refuses input: it rewrites the text in place and answers Acceptable, so a paste with
  // unwanted characters goes in filtered instead of being rejected as a whole.
  State validate(QString& input, int& pos) const override {
    const QString code = AnalyticsCodeOf(input);
    if (code != input) {
      // The cursor goes behind the filtered form of what stood left of it. If the filter drops two
      // of the five characters before the cursor, pos goes from 5 to 3. This has to be worked out
      // before input is overwritten.
      pos = int(AnalyticsCodeOf(input.left(pos)).size());
      input = code;
    }
    return Acceptable;
  }
};

// Hint may be null, which leaves the field without a placeholder. QLineEdit does not own its
// validator, so the edit is made its parent and deletes it.
QLineEdit* CodeEdit(QWidget* parent, const char* name, const char* hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  if (hint) edit->setPlaceholderText(QString::fromLatin1(hint));
  edit->setValidator(new TCodeValidator(edit));
  return edit;
}

} // namespace

TZvSettingsGooglePage::TZvSettingsGooglePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabGoogle"));
  auto* page = new QVBoxLayout(this);
  const auto html = [this](const char* name) {
    auto* label = new TDVHtmlLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };

  HTMLabel4 = html("HTMLabel4");
  // This text does not depend on the site, so it is set once here; the other three HTML labels
  // stay empty until Fill gives them their advice.
  HTMLabel4->SetMarkup(ZvTr("In order to use the Google services, you need a Google account.") + u' ' + QStringLiteral("<a:") +
                       GoogleAccountURL() + u'>' + ZvTr("Create a Google account") + QStringLiteral("</a>"));
  page->addWidget(HTMLabel4);

  // Analytics.
  page->addWidget(Heading("lblGoogleAnalytics", QStringLiteral("Google Analytics")));
  HTMLabel6 = html("HTMLabel6");
  page->addWidget(HTMLabel6);
  auto* codes = new QGridLayout;
  edtGoogleUACode = CodeEdit(this, "edtGoogleUACode", "UA-YYYYYYYY");
  edtGoogleAnalyticsCode = CodeEdit(this, "edtGoogleAnalyticsCode", "G-XXXXXXXXXX");
  codes->addWidget(new QLabel(ZvTrNoop("Google Universal Analytics tracking code:"), this), 0, 0);
  codes->addWidget(edtGoogleUACode, 0, 1);
  codes->addWidget(new QLabel(ZvTrNoop("Google Analytics 4 tracking ID:"), this), 1, 0);
  codes->addWidget(edtGoogleAnalyticsCode, 1, 1);
  // Column 2 holds nothing and takes the spare width, which keeps the two code fields next to
  // their labels.
  codes->setColumnStretch(2, 1);
  page->addLayout(codes);
  chkGoogleIPAnonym = Check("chkGoogleIPAnonym", ZvTrNoop("Use IP Masking / Anonymization"));
  btnGoogleAnymizationHelp = LinkButton("btnGoogleAnymizationHelp");
  auto* anonym = new QHBoxLayout;
  anonym->addWidget(chkGoogleIPAnonym);
  anonym->addWidget(btnGoogleAnymizationHelp);
  anonym->addStretch(1);
  page->addLayout(anonym);
  Label20 = new QLabel(QStringLiteral("G-XXXXXXXXXX"), this);
  Label20->setObjectName(QStringLiteral("Label20"));
  Label20->hide();

  // Site verification.
  page->addWidget(Heading("lblGoogleVerification", QStringLiteral("Google Site Verification")));
  HTMLabel5 = html("HTMLabel5");
  page->addWidget(HTMLabel5);
  cbxGoogleDiagMethod = new QComboBox(this);
  cbxGoogleDiagMethod->setObjectName(QStringLiteral("cbxGoogleDiagMethod"));
  // The position in this list is the method number: it is compared with the zvVerif constants and
  // stored in the site as it is. Reordering or inserting entries would change the meaning of
  // numbers already stored.
  cbxGoogleDiagMethod->addItems({ZvTr("No Google verification"), ZvTr("Add a meta tag"), ZvTr("Add an HTML file"),
                                 ZvTr("Add a TXT record")});
  auto* method = new QHBoxLayout;
  method->addWidget(new QLabel(ZvTrNoop("Verification method"), this));
  method->addWidget(cbxGoogleDiagMethod);
  method->addStretch(1);
  page->addLayout(method);
  lblGoogleDiag = new QLabel(this);
  lblGoogleDiag->setObjectName(QStringLiteral("lblGoogleDiag"));
  lblGoogleDiag->setWordWrap(true);
  edtGoogleDiag = new QLineEdit(this);
  edtGoogleDiag->setObjectName(QStringLiteral("edtGoogleDiag"));
  // Read-only because a value may enter only through btnGoogleChangeMethodClick, where it is
  // checked before it is stored.
  edtGoogleDiag->setReadOnly(true);
  // Has no caption yet; UpdateVerificationAndFiles builds one from the name of the chosen method.
  btnGoogleChangeMethod = new QPushButton(this);
  btnGoogleChangeMethod->setObjectName(QStringLiteral("btnGoogleChangeMethod"));
  btnGoogleChangeMethod2 = new QPushButton(ZvTrNoop("Modify"), this);
  btnGoogleChangeMethod2->setObjectName(QStringLiteral("btnGoogleChangeMethod2"));
  page->addWidget(lblGoogleDiag);
  auto* diag = new QHBoxLayout;
  diag->addWidget(edtGoogleDiag, 4);
  diag->addWidget(btnGoogleChangeMethod2);
  diag->addWidget(btnGoogleChangeMethod);
  diag->addStretch(1);
  page->addLayout(diag);

  // Maps.
  page->addWidget(Heading("lblGoogleMaps", QStringLiteral("Google Maps")));
  HTMLabel10 = html("HTMLabel10");
  page->addWidget(HTMLabel10);
  edtGoogleAPIKey = CodeEdit(this, "edtGoogleAPIKey", nullptr);
  btnGoogleAPIKeyHelp = LinkButton("btnGoogleAPIKeyHelp");
  auto* key = new QHBoxLayout;
  key->addWidget(new QLabel(ZvTrNoop("Your API key:"), this));
  key->addWidget(edtGoogleAPIKey, 1);
  key->addWidget(btnGoogleAPIKeyHelp);
  page->addLayout(key);

  // The search robot.
  page->addWidget(Heading("lblGooglebot", QStringLiteral("Googlebot")));
  chkGooglebotNoImageIndex = Check("chkGooglebotNoImageIndex", ZvTrNoop("Prevent Google from indexing the pictures of your site"));
  chkGooglebotNoTranslate =
      Check("chkGooglebotNoTranslate", ZvTrNoop("Do not offer translation of your pages in Google search results"));
  page->addWidget(chkGooglebotNoImageIndex);
  page->addWidget(chkGooglebotNoTranslate);
  page->addStretch(1);

  // The parent window is looked up when the dialog opens, not when the page is built, as the page
  // may get its final window later. A cancelled dialog leaves value untouched.
  FEditVerification = [this](int m, QString& value) {
    TZvDialogGoogleParam dialog(window(), value, m);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.strParam;
    return true;
  };

  // textChanged is also emitted by setText, so Fill reaches these handlers too and they depend on
  // their FUpdating test. The lambda passes the edit along, which lets one handler serve both
  // codes.
  connect(edtGoogleUACode, &QLineEdit::textChanged, this, [this] { edtGoogleAnalyticsCodeChange(edtGoogleUACode); });
  connect(edtGoogleAnalyticsCode, &QLineEdit::textChanged, this,
          [this] { edtGoogleAnalyticsCodeChange(edtGoogleAnalyticsCode); });
  connect(chkGoogleIPAnonym, &QCheckBox::toggled, this, [this] { chkGoogleIPAnonymClick(); });
  connect(btnGoogleAnymizationHelp, &QToolButton::clicked, this, [this] { btnGoogleAnymizationHelpClick(); });
  // activated is emitted for a choice by the user only, not by setCurrentIndex; Fill therefore
  // calls the handler itself.
  connect(cbxGoogleDiagMethod, &QComboBox::activated, this, [this] { cbxGoogleDiagMethodChange(); });
  // Both buttons start the same edit: this one is shown while no value is stored, the other beside
  // a stored value.
  connect(btnGoogleChangeMethod, &QPushButton::clicked, this, [this] { btnGoogleChangeMethodClick(); });
  connect(btnGoogleChangeMethod2, &QPushButton::clicked, this, [this] { btnGoogleChangeMethodClick(); });
  connect(edtGoogleAPIKey, &QLineEdit::textChanged, this, [this] { edtGoogleAPIKeyChange(); });
  connect(btnGoogleAPIKeyHelp, &QToolButton::clicked, this, [this] { btnGoogleAPIKeyHelpClick(); });
  connect(chkGooglebotNoImageIndex, &QCheckBox::toggled, this, [this] { chkGooglebotNoImageIndexClick(); });
  connect(chkGooglebotNoTranslate, &QCheckBox::toggled, this, [this] { chkGooglebotNoTranslateClick(); });
}

// The box is neither placed nor connected here; the constructor does both.
QCheckBox* TZvSettingsGooglePage::Check(const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), this);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QToolButton* TZvSettingsGooglePage::LinkButton(const char* name) {
  // A help button whose address depends on more than a link number.
  QToolButton* b = HelpButton(name, -1);
  // Drops what HelpButton connected to this page for the link number -1. It must happen before the
  // constructor connects the real click handler, which would otherwise be removed as well.
  disconnect(b, &QToolButton::clicked, this, nullptr);
  return b;
}

// The caller must have the updating flag set. Without it, each text or check mark that changes
// here would be written back to the site and could emit signals to other pages.
void TZvSettingsGooglePage::Fill(const TZvSite& site) {
  HTMLabel5->SetMarkup(GetAdviceMsg(site, zvAdvSiteVerification, true, true));
  HTMLabel6->SetMarkup(GetAdviceMsg(site, zvAdvAnalytics, true, true));
  HTMLabel10->SetMarkup(GetAdviceMsg(site, zvAdvMapKey, true, true));
  edtGoogleAnalyticsCode->setText(site.GetGoogleAnalyticsCode());
  edtGoogleUACode->setText(site.GetGoogleUACode());
  chkGoogleIPAnonym->setChecked(site.GetGoogleAnalyticsIPAnomization());
  chkGooglebotNoImageIndex->setChecked(site.GetUseGoogleNoImageIndex());
  chkGooglebotNoTranslate->setChecked(site.GetUseGoogleNoTranslate());
  edtGoogleAPIKey->setText(site.GetGoogleApiKey());
  const int m = site.GetGoogleDiagMethod();
  // A stored number outside the list, such as -1 or 4, is shown as entry 0. The site keeps its
  // number until the user picks a method.
  cbxGoogleDiagMethod->setCurrentIndex(m >= 0 && m < cbxGoogleDiagMethod->count() ? m : 0);
  cbxGoogleDiagMethodChange();
}

// Works out three flags from the method and the stored value. With the meta tag method and no tag
// stored, only the button that asks is shown; with a tag stored, the label, the value and Modify
// are shown. The TXT record shows the label alone, and no verification hides all four widgets.
void TZvSettingsGooglePage::UpdateVerificationAndFiles() {
  int m = cbxGoogleDiagMethod->currentIndex();
  // The index is -1 when nothing is selected, which counts as no verification.
  if (m < zvVerifNone || m > zvVerifTxtRecord) m = zvVerifNone;
  if (m > zvVerifNone)
    btnGoogleChangeMethod->setText(GoogleMethodButtonCaption(ZvTr("Click here to "), cbxGoogleDiagMethod->itemText(m)));
  const TZvSite* site = Site();
  bool label = false, value = false, ask = false;
  if (m == zvVerifMetaTag || m == zvVerifHtmlFile) {
    // Without a site the value counts as empty, so the button that asks appears; clicking it then
    // does nothing.
    const QString stored = !site ? QString() : m == zvVerifMetaTag ? site->GetGoogleDiagMetaTag() : site->GetGoogleDiagFilename();
    edtGoogleDiag->setText(stored);
    if (!stored.isEmpty()) {
      lblGoogleDiag->setText(m == zvVerifMetaTag ? ZvTr("Google meta tag of your website")
                                                 : ZvTr("Name of your Google HTML file"));
      label = value = true;
    } else {
      ask = true;
    }
  } else if (m == zvVerifTxtRecord) {
    lblGoogleDiag->setText(ZvTr("You must contact your host provider to add a TXT record to the DNS"));
    label = true;
  }
  // All four are set on each call, so nothing of the previously chosen method stays visible.
  lblGoogleDiag->setVisible(label);
  edtGoogleDiag->setVisible(value);
  btnGoogleChangeMethod2->setVisible(value);
  btnGoogleChangeMethod->setVisible(ask);
}

void TZvSettingsGooglePage::cbxGoogleDiagMethodChange() {
  // Runs before the FUpdating test because Fill relies on this call to refresh the block; only the
  // storing is held back during a fill. It reads the method from the list, so it need not wait for
  // the site to be updated.
  UpdateVerificationAndFiles();
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetGoogleDiagMethod(cbxGoogleDiagMethod->currentIndex());
}

// Takes the stored value as the starting point, lets FEditVerification change it, and stores the
// result. A cancelled edit or a value that fails the check leaves both site and display as they
// were.
void TZvSettingsGooglePage::btnGoogleChangeMethodClick() {
  if (FUpdating) return;
  TZvSite* site = Site();
  const int m = cbxGoogleDiagMethod->currentIndex();
  if (!site || (m != zvVerifMetaTag && m != zvVerifHtmlFile) || !FEditVerification) return;
  QString value = m == zvVerifMetaTag ? site->GetGoogleDiagMetaTag() : site->GetGoogleDiagFilename();
  if (!FEditVerification(m, value)) return;
  // Whatever asked for it, only a value that passes the check is stored.
  const std::optional<QString> checked = GoogleVerificationValue(m, value);
  if (!checked) return;
  if (m == zvVerifMetaTag)
    site->SetGoogleDiagMetaTag(*checked);
  else
    site->SetGoogleDiagFilename(*checked);
  // Must follow the setter, as it reads the value back from the site: after a first entry it
  // replaces the asking button by the value and Modify.
  UpdateVerificationAndFiles();
}

// Runs at each change of the text, not only when editing ends. Sender decides which of the two
// codes is stored.
void TZvSettingsGooglePage::edtGoogleAnalyticsCodeChange(QLineEdit* Sender) {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site) return;
  const QString code = AnalyticsCodeOf(Sender->text());
  if (Sender == edtGoogleAnalyticsCode)
    site->SetGoogleAnalyticsCode(code);
  else
    site->SetGoogleUACode(code);
  // Emitted after the store, so a receiver that reads the site finds the new code.
  Q_EMIT AnalyticsCodesChanged();
}

void TZvSettingsGooglePage::chkGoogleIPAnonymClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetGoogleAnalyticsIPAnomization(chkGoogleIPAnonym->isChecked());
}

// Needs no FUpdating test, as it stores nothing. French and English go to help link 63, other
// languages to an address built from the language code. If the host lacks OpenHelpLink, French and
// English do not fall back to the web address.
void TZvSettingsGooglePage::btnGoogleAnymizationHelpClick() {
  const QString lang = GetUILangCode().toLower();
  if (lang == QLatin1String("fr") || lang == QLatin1String("en")) {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(63);
  } else if (FHost.OpenWebAddress) {
    FHost.OpenWebAddress(GoogleIPAnonymizationHelpURL(lang));
  }
}

void TZvSettingsGooglePage::edtGoogleAPIKeyChange() {
  if (FUpdating) return;
  // The key passes the same character filter as the analytics codes, matching the validator that
  // CodeEdit gave the field.
  if (TZvSite* site = Site()) site->SetGoogleApiKey(AnalyticsCodeOf(edtGoogleAPIKey->text()));
}

void TZvSettingsGooglePage::btnGoogleAPIKeyHelpClick() {
  if (FHost.OpenWebAddress) FHost.OpenWebAddress(GoogleMapsApiKeyHelpURL());
}

// Without a site neither the value is stored nor the signal emitted. The signal comes after the
// store so that receivers see the new state.
void TZvSettingsGooglePage::chkGooglebotNoImageIndexClick() {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetUseGoogleNoImageIndex(chkGooglebotNoImageIndex->isChecked());
  Q_EMIT ImageIndexingChanged();
}

void TZvSettingsGooglePage::chkGooglebotNoTranslateClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetUseGoogleNoTranslate(chkGooglebotNoTranslate->isChecked());
}
