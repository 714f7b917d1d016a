#include "fzvDialogMondialRelayOptions.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvControlHelpers.h"

namespace {

QLabel* RelayCaption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

} // namespace

TZvDialogMondialRelayOptions::TZvDialogMondialRelayOptions(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogMondialRelayOptions"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Customize the texts for Mondial Relay")));
  auto* v = new QVBoxLayout(this);
  edtLabelPR = new QLineEdit(this);
  edtLabelPR->setObjectName(QStringLiteral("edtLabelPR"));
  edtNoPR = new QLineEdit(this);
  edtNoPR->setObjectName(QStringLiteral("edtNoPR"));
  v->addWidget(RelayCaption(this, "lblLabelPR", ZvTrNoop("&Label introducing the selected pick-up point"), edtLabelPR));
  v->addWidget(edtLabelPR);
  v->addWidget(
      RelayCaption(this, "lblNoPR", ZvTrNoop("&Initial text when no pick-up point has been selected"), edtNoPR));
  v->addWidget(edtNoPR);
  v->addStretch(1);
  AddOkCancelButtons(this, v, btnOK, btnCancel);
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
  FormCreated();
}

QString TZvDialogMondialRelayOptions::DefaultLabelText() { return ZvTr("Selected pick-up point:"); }
QString TZvDialogMondialRelayOptions::DefaultNoneText() { return ZvTr("None"); }
