// Small controls of the product page: a key filter that lets a handler replace or drop typed
// characters, a list delegate whose rows are painted by a function, and the tax list, which
// draws a check box before every tax and shows the checked taxes' names when closed.
#pragma once

#include <QtCore/QObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

// Typed characters pass the filter function: the character it gives is entered in place of
// the typed one, none (a null QChar) drops the key. Keys without text pass untouched.
class TZvKeyFilter : public QObject {
public:
  TZvKeyFilter(QObject* parent, std::function<QChar(QObject* watched, QChar key)> filter)
      : QObject(parent), FFilter(std::move(filter)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<QChar(QObject*, QChar)> FFilter;
};

// Reports when the watched widget gains (true) or loses (false) the focus.
class TZvFocusWatcher : public QObject {
public:
  TZvFocusWatcher(QObject* parent, std::function<void(bool in)> changed) : QObject(parent), FChanged(std::move(changed)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void(bool)> FChanged;
};

// Rows painted by a function (row, the rectangle, selected or current).
class TZvPaintedRowsDelegate : public QStyledItemDelegate {
public:
  using TPaint = std::function<void(QPainter& painter, int row, const QRect& rect, bool highlighted)>;
  TZvPaintedRowsDelegate(QObject* parent, TPaint paint) : QStyledItemDelegate(parent), FPaint(std::move(paint)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TPaint FPaint;
};

// The tax list: one row per tax with a check box; the closed box shows the text set.
class TZvTaxesCombo : public QComboBox {
public:
  explicit TZvTaxesCombo(QWidget* parent);
  // Whether a row is checked: asked of checked each time the list is drawn.
  void SetChecked(std::function<bool(int row)> checked) { FChecked = std::move(checked); }
  bool Checked(int row) const { return FChecked && FChecked(row); }
  // What the closed box shows.
  void SetClosedText(const QString& text) {
    FClosedText = text;
    update();
  }
  // The name shown on a row of the list.
  static QString RowName(const QString& entry);

protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<bool(int row)> FChecked;
  QString FClosedText;
};
