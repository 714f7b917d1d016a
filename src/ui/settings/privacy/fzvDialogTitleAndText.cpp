/*
 * Lays out a one-line title, a multi-line text and the buttons, and refills both fields from the
 * site's language texts on request. The reset looks at the window caption at the moment of the
 * click, not at construction, so the caller can set the caption after creating the form.
 * FormCreated comes last, once the controls exist.
 */
#include "fzvDialogTitleAndText.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvSettingsPrivacyLogic.h"
#include "uzvSite.h"

TZvDialogTitleAndText::TZvDialogTitleAndText(QWidget* owner) : TZvCustomForm(owner ? owner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogTitleAndText"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edtTitle = new QLineEdit(this);
  edtTitle->setObjectName(QStringLiteral("edtTitle"));
  mmoText = new QPlainTextEdit(this);
  mmoText->setObjectName(QStringLiteral("mmoText"));
  mmoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoText->setTabChangesFocus(true);
  mmoText->setMinimumSize(420, 160);
  auto* title = new QLabel(ZvTrNoop("Title"), this);
  title->setBuddy(edtTitle);
  auto* text = new QLabel(ZvTrNoop("Text"), this);
  text->setBuddy(mmoText);
  form->addRow(title, edtTitle);
  form->addRow(text, mmoText);
  root->addLayout(form);
  btnDefaultValue = new QPushButton(ZvTrNoop("Default value"), this);
  btnDefaultValue->setObjectName(QStringLiteral("btnDefaultValue"));
  // With auto-default on, which Qt gives push buttons inside a dialog, Enter could press this
  // button and overwrite both fields.
  btnDefaultValue->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(btnDefaultValue);
  root->addLayout(row);
  AddOkCancelButtons(this, row, btnOK, btnCancel);
  connect(btnDefaultValue, &QPushButton::clicked, this, [this] { btnDefaultValueClick(); });
  FormCreated();
}

void TZvDialogTitleAndText::btnDefaultValueClick() {
  const QString key = CookieDefaultTextKey(windowTitle());
  const TZvSite* site = AppServices().CurrentSite();
  if (key.isEmpty() || !site) return;
  edtTitle->setText(windowTitle());
  // A key that the ini lacks reads as the empty default, so the text field is cleared while the
  // title still takes the caption.
  mmoText->setPlainText(
      CookieTextToLines(site->GetGDPRTextIni(QString())->ReadString(QStringLiteral("CookieBox"), key, QString())));
}
