// The object settings controls the panel adds to its object pages (the comments service),
// connected to their handlers and filled by Load.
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
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvCountdownObject.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvNamedWidget.h"
#include "uzvBoundParagraph.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

// Returns the body's vertical column, making it on first use, so that later rows join the same
// column. The body must have either no layout or a QVBoxLayout, as Qt installs only one layout per
// widget.
QVBoxLayout* ColumnOf(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// The row has no parent yet; the caller must hand it to a layout, which takes ownership. The
// trailing stretch takes up the spare width and keeps the widgets together at the start.
QHBoxLayout* Line(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  return row;
}

} // namespace

// Only stores the two references; bound must outlive this object. The button stays null until
// BuildObjectSettings runs.
TZvBrickObjectSettings::TZvBrickObjectSettings(TZvBoundParagraph& bound, QWidget* dialogParent)
    : FBound(bound), FDialogParent(dialogParent) {}

TZvBrickObjectSettings::~TZvBrickObjectSettings() = default;

void TZvBrickObjectSettings::BuildObjectSettings(QWidget* comments) { BuildServiceSettings(comments); }

void TZvBrickObjectSettings::BuildServiceSettings(QWidget* body) {
  // ---- comments ----
  {
    // The body is the Qt parent and deletes the button, so the destructor here has nothing to
    // free.
    btnConfigureISBlog = Named(new QToolButton(body), "btnConfigureISBlog");
    btnConfigureISBlog->setText(ZvTr("Configure comments service"));
    ColumnOf(body)->addLayout(Line({btnConfigureISBlog}));
    connect(btnConfigureISBlog, &QToolButton::clicked, this, [this] { btnConfigureISBlogClick(); });
  }
}
