// Controls the CSS property pages of the expert theme page make alike: named lists, edits
// that carry the property they write, colour boxes and the all-sides track bars.
#pragma once

#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "uzvTopicsFrameWidgets.h"

// A list of plain items (CSS keywords stay as written).
inline QComboBox* ThemeList(QWidget* parent, const char* name, const QStringList& items, bool editable = false) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  box->setEditable(editable);
  box->setCurrentIndex(-1);
  return box;
}

// An edit; prop (when given) is the CSS property it writes, read back by ThemeEditProperty.
inline QLineEdit* ThemeEdit(QWidget* parent, const char* name, const char* prop = nullptr) {
  auto* edit = Named(new QLineEdit(parent), name);
  if (prop) edit->setProperty("cssProperty", QString::fromLatin1(prop));
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9);
  return edit;
}
inline QString ThemeEditProperty(const QObject* edit) { return edit->property("cssProperty").toString(); }

inline TDVColorBox* ThemeColorBox(QWidget* parent, const char* name, bool automatic, bool alpha) {
  auto* box = Named(new TDVColorBox(parent), name);
  box->SetShowAutomatic(automatic);
  box->SetShowAlpha(alpha);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

// A track bar from -1 (unset, where it starts) to max.
inline QSlider* ThemeAllSidesBar(QWidget* parent, const char* name, int max, int pageStep = 1) {
  auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
  bar->setRange(-1, max);
  bar->setPageStep(pageStep);
  bar->setValue(-1);
  return bar;
}

// A size with its second size for smartphones: showButton hides the smartphone edit and shows
// its button, else the other way round; the visible edit of the two gets the focus.
inline void ShowMobileSizeEdit(QWidget* button, QLineEdit* mobile, QLineEdit* normal, bool showButton) {
  button->setVisible(showButton);
  mobile->setVisible(!showButton);
  (mobile->isHidden() ? normal : mobile)->setFocus();
  mobile->setToolTip(ZvTr("Size") + QStringLiteral(" (") + ZvTr("Smartphone").toLower() + QLatin1Char(')'));
}
