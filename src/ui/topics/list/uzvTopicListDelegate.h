// Drawing of the topic list's entries: type icon, indentation under a group, colour, page
// file name in the edited language and status marks (layout in uzvTopicListItems.h).
#pragma once

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItem>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class QComboBox;
class TZvTopic;

// Item data of the topic list: the entry's topic, or its pseudo-page code.
constexpr int kTopicItemRole = Qt::UserRole + 1;
constexpr int kPseudoPageItemRole = Qt::UserRole + 2;

// An entry of the topic list for one topic: the name shown, the topic held by the entry
// itself (kTopicItemRole reads and writes it), so a refill of many topics stores one value
// per entry.
class TZvTopicListEntry : public QStandardItem {
 public:
  TZvTopicListEntry(const QString& name, TZvTopic* topic) : QStandardItem(name), FTopic(topic) {}
  QVariant data(int role) const override;
  void setData(const QVariant& value, int role) override;
  QStandardItem* clone() const override { return new TZvTopicListEntry(*this); }

 private:
  TZvTopicListEntry(const TZvTopicListEntry&) = default;
  TZvTopic* FTopic;
};

// The topic of an entry; nullptr for entry 0 and pseudo-pages.
TZvTopic* TopicOfItem(const QModelIndex& index);
// The object an entry of a topic combo carries: its topic, or its pseudo-page code; 0 out of
// range. The first entry from index from that carries object, -1 when none does.
quintptr ItemObject(const QComboBox* box, int index);
int FindItemObject(const QComboBox* box, quintptr object, int from);

class TZvTopicListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // langCode gives the language whose page file names are shown ("" for the main language).
  explicit TZvTopicListDelegate(std::function<QString()> langCode, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<QString()> FLangCode;
};
