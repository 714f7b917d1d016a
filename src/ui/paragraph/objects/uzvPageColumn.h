// The column of an option page's body in the paragraph editor, made when the page has none.
#pragma once

#include <QtWidgets/QVBoxLayout>

inline QVBoxLayout* PageBodyColumn(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}
