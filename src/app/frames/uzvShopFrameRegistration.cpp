#include "uzvShopFrameRegistration.h"

#include "fzvMainFrameBiz.h"
#include "uzvWorkFrames.h"

void RegisterShopFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameBiz"),
                         [](QWidget* owner) -> TZvCustomMainForm* { return new TZvMainFrameBiz(owner); });
}
