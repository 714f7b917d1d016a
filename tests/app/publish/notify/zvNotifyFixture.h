// The publish frame on its notification page, over a site of the publication fixture, with
// helpers to fill the contact store and to answer the frame's dialogs.
#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "zvModalDriver.h"
#include "../zvPublicationFixture.h"
#include "zvFrameControls.h"

namespace zvtest {

class NotifyFixture : public PublicationFixture {
protected:
  // The site open, the frame on the notification page with these contacts (name, address).
  TZvMainFrameEnd* NotifyPage(const QList<QPair<QString, QString>>& contacts = {}) {
    if (!FSiteOpen) {
      OpenSite();
      FSiteOpen = true;
      // The mailing-list service is on by default: the tests that want it turn it on.
      Site().SetUseISMailingList(false);
      Site().SetUseSubscribePopup(false);
    }
    for (const auto& c : contacts) Site().ImportContact(c.first, c.second);
    TZvMainFrameEnd* f = Frame();
    f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlPublish"));
    f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlNotify"));
    return f;
  }
  // The rows of the list as "name <address>".
  QStringList Rows() {
    QStringList out;
    QTreeWidget* list = zvtest::Ctl<QTreeWidget>(*Frame(), "lvwContacts");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      out << list->topLevelItem(i)->text(0) + " <" + list->topLevelItem(i)->text(1) + ">";
    return out;
  }
  // The store's contacts as "name <address>", in store order.
  QStringList Store() {
    QStringList out;
    for (TXMLTag* c = Site().GetNextContact(false); c; c = Site().GetNextContact(true))
      out << c->ReadString("name") + " <" + c->ReadString("email") + ">";
    return out;
  }
  bool FSiteOpen = false;
  // A step that presses a button of the modal dialog.
  static ModalDriver::Step Press(const char* button) {
    return [button](QWidget* w) {
      auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
      ASSERT_NE(b, nullptr) << w->metaObject()->className() << " has no " << button;
      b->click();
    };
  }
};

} // namespace zvtest
