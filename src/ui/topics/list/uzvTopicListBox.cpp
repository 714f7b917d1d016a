/*
 * Wraps a combo box in an index-based interface and rebuilds its rows from the current site's
 * topics. Rows are read back through the two item roles of the delegate's header, so a topic and a
 * pseudo-page can be searched for in the same way. Both the refill and the appending of the terms
 * row run while the frame's updating hold is kept in a local variable.
 */
#include "uzvTopicListBox.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>

#include "fzvMainFrameTopics.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicListItems.h"
#include "uzvTopicsFrameWidgets.h"

TZvTopicListBox::TZvTopicListBox(TZvMainFrameTopics& frame, QWidget* parent, std::function<QString()> langCode,
                                 std::function<void()> activated)
    : FFrame(frame), FBox(Named(new QComboBox(parent), "cbxTopicList")) {
  FBox->setToolTip(ZvTrNoop("Topic"));
  FBox->setAccessibleName(ZvTrNoop("Topic"));
  FBox->setMinimumContentsLength(24);
  FBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FBox->setMaxVisibleItems(20);
  FBox->setItemDelegate(new TZvTopicListDelegate(std::move(langCode), FBox));
  // With uniform sizes the popup can measure one row and use that size for the rest, which matters
  // on sites with many topics.
  if (auto* view = qobject_cast<QListView*>(FBox->view())) view->setUniformItemSizes(true);
  // QComboBox emits activated for the user's picks alone, which is why SetCurrent can move the
  // selection without running the callback.
  QObject::connect(FBox, &QComboBox::activated, FBox, [run = std::move(activated)] { run(); });
}

QWidget* TZvTopicListBox::Widget() const { return FBox; }

void TZvTopicListBox::Fill() {
  auto updating = FFrame.HoldUpdating();
  auto* model = qobject_cast<QStandardItemModel*>(FBox->model());
  // Clearing comes before the site test, so without a site no row keeps the address of an earlier
  // topic.
  model->clear();
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  QList<QPair<QString, TZvTopic*>> entries;
  site->TopicList()->FillListCtrl(entries);
  QList<QStandardItem*> items;
  items.reserve(entries.size());
  for (const auto& [name, topic] : entries) items << new TZvTopicListEntry(name, topic);
  // One batch append notifies the view once instead of once per topic; the model then owns the
  // items.
  model->invisibleRootItem()->appendRows(items);
  // The list was emptied: no entry of the terms yet.
  AppendTermsPseudoTopic(*site);
}

void TZvTopicListBox::AddTermsPseudoTopic() {
  TZvSite* site = AppServices().CurrentSite();
  // The search compares each row's object with the terms code, so a second call adds nothing.
  if (site && FindItemObject(FBox, kTermsPseudoPage, 0) < 0) AppendTermsPseudoTopic(*site);
}

void TZvTopicListBox::AppendTermsPseudoTopic(TZvSite& site) {
  auto updating = FFrame.HoldUpdating();
  FBox->addItem(site.GetSiteTermsLabel());
  // addItem puts the new row last, hence count - 1.
  FBox->setItemData(FBox->count() - 1, kTermsPseudoPage, kPseudoPageItemRole);
}

int TZvTopicListBox::IndexOf(const TZvTopic* topic) const { return FindItemObject(FBox, quintptr(topic), 1); }

quintptr TZvTopicListBox::ObjectAt(int index) const { return ItemObject(FBox, index); }

int TZvTopicListBox::IndexOfObject(quintptr object, int from) const { return FindItemObject(FBox, object, from); }

int TZvTopicListBox::Current() const { return FBox->currentIndex(); }

int TZvTopicListBox::Count() const { return FBox->count(); }

TZvTopic* TZvTopicListBox::TopicAt(int index) const {
  // A pseudo-page row passes the range test but has no topic stored, so it gives nullptr as well.
  return index >= 1 && index < FBox->count() ? TopicOfItem(FBox->model()->index(index, 0)) : nullptr;
}

void TZvTopicListBox::SetCurrent(int index) { FBox->setCurrentIndex(index); }

void TZvTopicListBox::Remove(int index) { FBox->removeItem(index); }

void TZvTopicListBox::Repaint() { FBox->update(); }

void TZvTopicListBox::Focus() { FBox->setFocus(); }
