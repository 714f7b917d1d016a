// The topic picker: the topics of the current site narrowed by kind and by a search text; OK
// leaves the chosen topic for ChosenTopic(). Opened by a search button beside a topic list,
// whose owner then selects the returned topic in its own list.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TZvTopic;

// The picture of a topic in the picker's list, by position in its 13 icon names
// (TopicPickerIconNames): the cookie banner's page, albums and catalogues by price, groups by
// group type, calendars, external links, mega-menus, the intro page, any other topic.
int TopicPickerPicture(const TZvTopic& topic, const QString& introUID);
const QStringList& TopicPickerIconNames();

class TZvDialogSearchSelectTopic : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogSearchSelectTopic(QWidget* owner, const QString& defaultSearch);

  // After OK: the chosen topic; none before OK or without a choice.
  TZvTopic* ChosenTopic() const { return SelectedTopic; }

  void FillList();
  void btnOKClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The topics offered: those of the current site in list order, without external links and
  // mega-menus.
  QList<TZvTopic*> TopicArray;
  // After OK: the chosen topic.
  TZvTopic* SelectedTopic = nullptr;
  QLineEdit* edtFilter = nullptr;
  QToolButton* sbtClearFilter = nullptr;
  QCheckBox* chkPage = nullptr;
  QCheckBox* chkAlbum = nullptr;
  QCheckBox* chkCatalog = nullptr;
  QCheckBox* chkGroup = nullptr;
  QListWidget* lbxTopics = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void FilterChanged();
  bool PassesKind(const TZvTopic& topic) const;
};
