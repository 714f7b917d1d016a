// The object settings controls the panel adds to its object pages (the plan colour, the
// mailing list and the comments service), connected to
// their handlers and filled by Load.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvCountdownObject.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

QVBoxLayout* ColumnOf(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy, const char* name = nullptr) {
  auto* label = new QLabel(ZvTr(text), parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

QHBoxLayout* Line(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  return row;
}

} // namespace

TZvBrickObjectSettings::TZvBrickObjectSettings(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickObjectSettings::~TZvBrickObjectSettings() = default;

void TZvBrickObjectSettings::BuildObjectSettings() {
  BuildColourSettings();
  BuildServiceSettings();
}

void TZvBrickObjectSettings::BuildColourSettings() {
  // ---- price plans ----
  FFrame.dvcPlanPriceColor->setAccessibleName(ZvTr("Color"));
  FFrame.dvcPlanPriceColor->setToolTip(ZvTr("Color"));
  connect(FFrame.dvcPlanPriceColor, &TDVColorBox::OnChange, this, [this] { dvcPlanPriceColorChange(); });
}

void TZvBrickObjectSettings::BuildServiceSettings() {
  // ---- mailing list ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaML);
    btnConfigureISML = Named(new QToolButton(body), "btnConfigureISML");
    btnConfigureISML->setText(ZvTr("Configure"));
    ColumnOf(body)->addLayout(Line({btnConfigureISML}));
    lbxMLAddContacts = Named(new QListWidget(body), "lbxMLAddContacts");
    lbxMLDelContacts = Named(new QListWidget(body), "lbxMLDelContacts");
    lblMLAddContacts = Caption(body, ZvTrNoop("New contacts recently added to the mailing list"), lbxMLAddContacts,
                               "lblMLAddContacts");
    lblMLDelContacts =
        Caption(body, ZvTrNoop("Contacts recently deleted from mailing list"), lbxMLDelContacts, "lblMLDelContacts");
    for (QListWidget* list : {lbxMLAddContacts, lbxMLDelContacts})
      list->setFixedHeight(FFrame.fontMetrics().height() * 5);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblMLAddContacts, lbxMLAddContacts, lblMLDelContacts, lbxMLDelContacts})
      ColumnOf(body)->addWidget(w);
    connect(btnConfigureISML, &QToolButton::clicked, this, [this] { btnConfigureISMLClick(btnConfigureISML); });
  }
  // ---- comments ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaBlog);
    btnConfigureISBlog = Named(new QToolButton(body), "btnConfigureISBlog");
    btnConfigureISBlog->setText(ZvTr("Configure comments service"));
    ColumnOf(body)->addLayout(Line({btnConfigureISBlog}));
    connect(btnConfigureISBlog, &QToolButton::clicked, this, [this] { btnConfigureISBlogClick(); });
  }
}

void TZvBrickObjectSettings::LoadObjectSettings() {
  if (!FFrame.cpParaML->isHidden()) {
    const bool quiply = !FFrame.btnQuiply->isHidden();
    for (QWidget* w : std::initializer_list<QWidget*>{FFrame.btnIServMLBackupData, lblMLAddContacts, lbxMLAddContacts,
                                                      lblMLDelContacts, lbxMLDelContacts})
      if (w) w->setVisible(!quiply);
    if (quiply) {
      lbxMLAddContacts->clear();
      lbxMLDelContacts->clear();
    } else {
      tabMLShow();
    }
  }
}
