#include "uzvShopFrameRegistration.h"

#include "fzvDialogOrganizationInfo.h"
#include "fzvMainForm.h"
#include "fzvMainFrameBiz.h"
#include "uzvWorkFrames.h"

void RegisterShopFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameBiz"),
                         [](QWidget* owner) -> TZvCustomMainForm* {
                           auto* frame = new TZvMainFrameBiz(owner);
                           // The store page's links lead to other work frames.
                           auto* main = qobject_cast<TZvMainForm*>(owner);
                           if (auto* store = qobject_cast<TZvDialogOrganizationInfo*>(frame->DockedPage(QStringLiteral("tabStore"))); store && main)
                             store->FGotoFrame = [main](int FrameID, int Tag) { main->GotoFrame(FrameID, Tag); };
                           return frame;
                         });
}
