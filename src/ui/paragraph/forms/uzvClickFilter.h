// Makes a label act like a button: a click, or Enter or Space while it has the focus, runs
// the action. Owned by the label it is installed on (Install).
#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

#include <functional>

class TZvClickFilter : public QObject {
public:
  static void Install(QWidget* label, std::function<void()> action) {
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new TZvClickFilter(label, std::move(action)));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      FAction();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        FAction();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  TZvClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), FAction(std::move(action)) {}
  std::function<void()> FAction;
};
