// The controls of the shop pages, each made with its object name and caption.
#pragma once

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "uzvShopFrameLogic.h"

namespace ShopControls {

inline QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

inline QRadioButton* Radio(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

inline QComboBox* List(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  return list;
}

inline QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

inline QLabel* Label(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

inline QGroupBox* Group(QWidget* parent, const char* name, const char* caption) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

inline void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// A list's small command button: its hint as tool tip, the icon alone when icons exist.
inline QToolButton* SpeedButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromUtf8(hint));
  button->setText(QString::fromUtf8(hint));
  if (DataModule1) {
    button->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  return button;
}

// A key pressed in an amount edit: a printable key is inserted as AmountKeyInsert says (the
// locale's decimal key as ".") or dropped, and true is returned; keys without a printable
// character (backspace, arrows, shortcuts) are left to the edit (false).
inline bool AmountEditKeyPress(QLineEdit* edit, const QKeyEvent* key) {
  const QString typed = key->text();
  if (typed.size() != 1 || !typed.at(0).isPrint() ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  QString rest = edit->text();
  int cursor = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    cursor = edit->selectionStart();
    rest.remove(cursor, edit->selectedText().size());
  }
  const QString decimal = QLocale().decimalPoint();
  const QString insert = AmountKeyInsert(rest, cursor, typed.at(0), decimal.isEmpty() ? QChar(u'.') : decimal.at(0));
  if (!insert.isEmpty()) edit->insert(insert);
  return true;
}

// Sets a flag for the life of the object and gives it back its former state, also when the
// scope is left by an exception.
class TUpdating {
public:
  explicit TUpdating(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
  ~TUpdating() { FFlag = FWas; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

private:
  bool& FFlag;
  bool FWas;
};

} // namespace ShopControls
