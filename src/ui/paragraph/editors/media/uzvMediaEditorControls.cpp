/*
 * Supplies the small building blocks from which the media editors assemble their pages, so that
 * rows, lists, buttons and captions look and behave alike. The functions keep no state, and the
 * widgets they make belong to the parent passed in.
 */
#include "uzvMediaEditorControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "uzvNamedWidget.h"

namespace zvmedia {

QFormLayout* Rows(QWidget* body) {
  QBoxLayout* column = qobject_cast<QBoxLayout*>(body->layout());
  // The form needs a box layout to be appended to. A body with another kind of layout gets a
  // holder widget with its own column, because a widget can have only one layout; a body with none
  // gets a column directly.
  if (!column) {
    if (QLayout* other = body->layout()) {
      auto* holder = new QWidget(body);
      other->addWidget(holder);
      column = new QVBoxLayout(holder);
      column->setContentsMargins(0, 0, 0, 0);
    } else {
      column = new QVBoxLayout(body);
      column->setContentsMargins(8, 0, 4, 4);
    }
  }
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  column->addLayout(form);
  return form;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& entries, bool editable) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(editable);
  box->addItems(entries);
  return box;
}

QToolButton* Tool(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(ZvTr(hint));
  b->setAutoRaise(true);
  // Without the data module the button is still made, only without an icon.
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  return b;
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* label = new QLabel(ZvTr(text), parent);
  label->setBuddy(buddy);
  return label;
}

QWidget* Line(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) row->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
  return holder;
}

void SetRed(QWidget* w, bool red, QPalette::ColorRole role) {
  QPalette p = w->palette();
  // QPalette() is the application's default palette, so clearing the mark restores that colour,
  // not one the widget had before.
  p.setColor(role, red ? QColor(Qt::red) : QPalette().color(role));
  w->setPalette(p);
}

void SelectEntry(QComboBox* box, const QString& text) {
  // findText matches the whole text and its case. When an editable box takes a text that is not
  // listed, its currentIndex still points at the earlier entry, so read currentText afterwards. A
  // fixed list without a match keeps its selection.
  const int at = box->findText(text);
  if (at >= 0)
    box->setCurrentIndex(at);
  else if (box->isEditable())
    box->setCurrentText(text);
}

QStringList PlayerWidths() {
  return {QStringLiteral("425px"), QStringLiteral("480px"), QStringLiteral("640px"), QStringLiteral("960px"),
          QStringLiteral("100%"),  QStringLiteral("75%"),   QStringLiteral("50%"),   QStringLiteral("25%")};
}

QStringList PlayerHeights() {
  return {QStringLiteral("16:9"),  QStringLiteral("4:3"),   QStringLiteral("3:4"),   QStringLiteral("9:16"),
          QStringLiteral("349px"), QStringLiteral("390px"), QStringLiteral("510px"), QStringLiteral("750px")};
}

} // namespace zvmedia
