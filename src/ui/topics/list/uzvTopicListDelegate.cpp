/*
 * Stores a topic's address in a list row and paints rows from a layout worked out elsewhere.
 * Painting gathers the row's text, topic and pseudo-page code, hands them to LayoutTopicEntry and
 * turns the returned positions, marks and colour into painter calls. ItemObject and FindItemObject
 * read the same roles through the combo box, so callers can compare topics and pseudo-pages as
 * plain integers. The entries do not own their topics.
 */
#include "uzvTopicListDelegate.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include "uzvTopicListItems.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

constexpr int kMarkTextGap = 2;

} // namespace

QVariant TZvTopicListEntry::data(int role) const {
  return role == kTopicItemRole ? QVariant::fromValue(quintptr(FTopic)) : QStandardItem::data(role);
}

void TZvTopicListEntry::setData(const QVariant& value, int role) {
  if (role != kTopicItemRole) {
    QStandardItem::setData(value, role);
    return;
  }
  FTopic = reinterpret_cast<TZvTopic*>(value.value<quintptr>());
  // QStandardItem::setData announces changes itself; this branch bypasses it and must do so, or
  // views would not redraw.
  emitDataChanged();
}

TZvTopic* TopicOfItem(const QModelIndex& index) {
  // A row without this role returns an empty variant, which converts to 0 and so to nullptr.
  return reinterpret_cast<TZvTopic*>(index.data(kTopicItemRole).value<quintptr>());
}

TZvTopicListDelegate::TZvTopicListDelegate(std::function<QString()> langCode, QObject* parent)
    : QStyledItemDelegate(parent), FLangCode(std::move(langCode)) {}

void TZvTopicListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const int iconSize = TopicListIconSize(option.widget);
  const QString text = index.data(Qt::DisplayRole).toString();
  const TZvTopicEntryLayout l =
      LayoutTopicEntry(index.row(), TopicOfItem(index), index.data(kPseudoPageItemRole).toInt(), text, option.rect,
                       selected, iconSize, FLangCode ? FLangCode() : QString());
  if (!l.Draw) return;
  const QPalette& pal = option.palette;
  const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  painter->save();
  painter->setClipRect(option.rect);
  painter->fillRect(option.rect, pal.brush(group, selected ? QPalette::Highlight : QPalette::Base));
  // The pixmaps are requested at the device's pixel ratio so that they stay sharp on high-density
  // screens.
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  if (l.Icon >= 0) painter->drawPixmap(l.IconX, l.IconY, TopicListIcon(PageTypeIconName(l.Icon), iconSize, ratio));
  int textRight = option.rect.right();
  for (const TZvTopicEntryLayout::Mark& m : l.Marks) {
    painter->drawPixmap(m.X, l.IconY, TopicListIcon(TopicStatusIconName(m.Kind), iconSize, ratio));
    // The text must end before the leftmost mark. With a right edge of 199 and marks at 180 and
    // 162, textRight goes from 199 to 178 to 160.
    textRight = qMin(textRight, m.X - kMarkTextGap);
  }
  QFont font = option.font;
  if (l.Emphasised) {
    font.setBold(true);
    font.setItalic(true);
  }
  painter->setFont(font);
  // The layout leaves the colour invalid for a selected row, so the highlight's own text colour
  // applies there.
  painter->setPen(l.TextColor.isValid() ? l.TextColor
                                        : pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  // In a very narrow row the marks can start left of the text; the width then becomes 0 instead of
  // negative.
  const QRect textRect(l.TextX, option.rect.top(), qMax(0, textRight - l.TextX), option.rect.height());
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(l.Text, Qt::ElideRight, textRect.width()));
  painter->restore();
}

QSize TZvTopicListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // The extra 4 pixels leave 2 above and 2 below the centred icon.
  size.setHeight(qMax(size.height(), TopicListIconSize(option.widget) + 4));
  return size;
}

quintptr ItemObject(const QComboBox* box, int index) {
  if (index < 0 || index >= box->count()) return 0;
  const quintptr topic = box->itemData(index, kTopicItemRole).value<quintptr>();
  // The topic wins over the pseudo-page code; a row with neither, such as entry 0, yields 0.
  return topic ? topic : quintptr(box->itemData(index, kPseudoPageItemRole).toInt());
}

int FindItemObject(const QComboBox* box, quintptr object, int from) {
  // An object of 0 ends the loop at once, so a null topic does not match entry 0, whose object is
  // 0 too.
  for (int i = from; object && i < box->count(); ++i)
    if (ItemObject(box, i) == object) return i;
  return -1;
}
