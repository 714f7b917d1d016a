// The controls of the shop pages, also used by the settings pages and the dialogs built the
// same way: each made with its object name and caption.
#pragma once

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"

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
