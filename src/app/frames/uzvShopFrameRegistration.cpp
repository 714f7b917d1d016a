/*
 * Supplies the factory that builds the shop frame when the main window creates its work frames.
 * Once the frame exists, two of its docked pages get callbacks that lead back into the main
 * window. Registration has to come before the main window looks the class up, or a placeholder is
 * made instead.
 */
#include "uzvShopFrameRegistration.h"

#include "fzvDialogOrganizationInfo.h"
#include "fzvDialogProducts.h"
#include "fzvMainFrameTopics.h"
#include "uzvChromiumView.h"
#include "fzvMainForm.h"
#include "fzvMainFrameBiz.h"
#include "uzvWorkFrames.h"
#include "uzvFrameIds.h"

void RegisterShopFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameBiz"),
                         [](QWidget* owner) -> TZvCustomMainForm* {
                           auto* frame = new TZvMainFrameBiz(owner);
                           // The store page's links lead to other work frames.
                           auto* main = qobject_cast<TZvMainForm*>(owner);
                           if (auto* store = qobject_cast<TZvDialogOrganizationInfo*>(frame->DockedPage(QStringLiteral("tabStore"))); store && main)
                             store->FGotoFrame = [main](int FrameID, int Tag) { main->GotoFrame(FrameID, Tag); };
                           // The product grid shows a product's page in the topics frame's preview.
                           if (auto* products = qobject_cast<TZvDialogProducts*>(frame->DockedPage(QStringLiteral("tabProducts"))); products && main)
                             products->FShowInPreview = [main](const QUrl& url) {
                               // The switch comes first, so the topics frame is already activated
                               // when the preview is filled. If no topics frame was made, the
                               // switch does nothing, the cast below gives null and the URL is
                               // dropped.
                               main->GotoFrame(zfTopics, ztContent);
                               auto* topics = qobject_cast<TZvMainFrameTopics*>(main->FramePtrFromFrameID(zfTopics));
                               if (!topics) return;
                               topics->ShowInPreview(url);
                             };
                           return frame;
                         });
}
