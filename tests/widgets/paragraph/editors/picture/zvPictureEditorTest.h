// The set-up of the picture editor's tables: a paragraph "a" of pictures (media uids) bound in
// the panel, its editor reached through the panel's Editor(Picture), the dialogs answered
// through the one dialog interface.
#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include "fzvPictureObjectEditor.h"
#include "paragraph/editors/zvObjectEditorTest.h"

namespace zvtest {

class PictureEditorTest : public ObjectEditorTest {
 public:
  // Paragraph "a" holding the pictures and the extra picture keys, bound, the site unmodified.
  TZvPictureObjectEditor& OpenEditor(const QStringList& muids, const QString& extra = QString()) {
    QString pics;
    for (const QString& m : muids) pics += QStringLiteral("<pic><muid>%1</muid></pic>").arg(m);
    TZvObjectEditor& editor = Open(TZvParaObject::Picture, QStringLiteral("<piclist>%1</piclist>%2").arg(pics, extra));
    return dynamic_cast<TZvPictureObjectEditor&>(editor);
  }
  // The picture editor of the panel as it stands.
  TZvPictureObjectEditor& Editor() const {
    return *qobject_cast<TZvPictureObjectEditor*>(FPanel->Editor(TZvParaObject::Picture));
  }
  QToolButton* Tool(const char* name) const { return Control<QToolButton>(name); }
  // The user's choice of the entry of a value of a "caption=value" list.
  static void Choose(QComboBox* box, const QString& value) {
    for (int i = 0; i < box->count(); ++i)
      if (box->itemData(i).toString().section(u'=', -1) == value) {
        Pick(box, i);
        return;
      }
    ADD_FAILURE() << value.toStdString();
  }
  // The values of a "caption=value" list.
  static QStringList Values(const QComboBox* box) {
    QStringList values;
    for (int i = 0; i < box->count(); ++i) values << box->itemData(i).toString().section(u'=', -1);
    return values;
  }
};

} // namespace zvtest
