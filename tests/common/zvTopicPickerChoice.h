// Answers the topic picker as a user would: every kind shown, no search text, the entry of a
// topic selected and OK clicked.
#pragma once

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include "fzvDialogSearchSelectTopic.h"
#include "zvFrameControls.h"

namespace zvtest {

inline void ChooseInTopicPicker(TZvDialogSearchSelectTopic& picker, const TZvTopic* topic) {
  for (const char* kind : {"chkPage", "chkAlbum", "chkCatalog", "chkGroup"})
    Ctl<QCheckBox>(picker, kind)->setChecked(true);
  Ctl<QLineEdit>(picker, "edtFilter")->clear();
  QListWidget* list = Ctl<QListWidget>(picker, "lbxTopics");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::UserRole).value<void*>() == topic) list->setCurrentRow(i);
  ASSERT_EQ(list->selectedItems().size(), 1) << "the topic is not offered";
  picker.btnOKClick();
}

} // namespace zvtest
