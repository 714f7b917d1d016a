/*
 * Filters the keys and focus events of other widgets and paints list rows, leaving each decision
 * to a function handed in by the owner. The two filters see a widget's events only once they are
 * installed on it with installEventFilter. The tax combo gives its own list view a painted-rows
 * delegate, while its closed state is drawn from a text set separately, so the current item's text
 * and icon do not appear there.
 */
#include "fzvProductControls.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStylePainter>

bool TZvKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // Shortcuts (Ctrl+V, ...), editing keys and keys without text pass.
  if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return QObject::eventFilter(watched, event);
  const QChar typed = text[0];
  const QChar result = FFilter(watched, typed);
  // Returning true ends the event here, so the widget never receives the dropped key.
  if (result.isNull()) return true;
  if (result == typed) return QObject::eventFilter(watched, event);
  // The replacement is inserted at the cursor over any selection, and the typed key is then
  // swallowed so that it is not entered too.
  if (auto* edit = qobject_cast<QLineEdit*>(watched))
    edit->insert(QString(result));
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
    memo->insertPlainText(QString(result));
  return true;
}

bool TZvFocusWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) FChanged(true);
  // A popup (a context menu) does not leave the field.
  if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) FChanged(false);
  return QObject::eventFilter(watched, event);
}

void TZvPaintedRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
  // Saving and restoring keeps the pen, brush and font set for one row from reaching the next.
  painter->save();
  painter->setBrush(option.palette.brush(highlighted ? QPalette::Highlight : QPalette::Base));
  painter->fillRect(option.rect, painter->brush());
  painter->setPen(option.palette.color(!(option.state & QStyle::State_Enabled) ? QPalette::Disabled : QPalette::Active,
                                       highlighted ? QPalette::HighlightedText : QPalette::Text));
  FPaint(*painter, index.row(), option.rect, highlighted);
  painter->restore();
}

TZvTaxesCombo::TZvTaxesCombo(QWidget* parent) : QComboBox(parent) {
  view()->setItemDelegate(new TZvPaintedRowsDelegate(this, [this](QPainter& p, int row, const QRect& rect, bool) {
    const bool checked = Checked(row);
    QStyleOptionButton box;
    // The 13 pixel box is centred in the row: a height of 21 puts it 4 pixels down. It ends 15
    // pixels in, and the text starts at 20.
    box.rect = QRect(rect.left() + 2, rect.top() + (rect.height() - 13) / 2, 13, 13);
    box.state = (checked ? QStyle::State_On : QStyle::State_Off) | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
    QFont f = font();
    f.setBold(checked);
    p.setFont(f);
    p.drawText(rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, RowName(itemText(row)));
  }));
}

QString TZvTaxesCombo::RowName(const QString& entry) {
  // The search for "#" starts at the first "/", so an earlier "#" is not taken for the separator.
  // Without a "/", qMax turns -1 into 0, as a negative start would count from the end.
  const qsizetype hash = entry.indexOf(u'#', qMax<qsizetype>(0, entry.indexOf(u'/')));
  return hash < 0 ? entry : entry.mid(hash + 1);
}

void TZvTaxesCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText = FClosedText;
  opt.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
