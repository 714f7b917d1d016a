#include "uzvSettingsFrameRegistration.h"

#include "fzvMainForm.h"
#include "fzvMainFrameSettings.h"
#include "sDVLabel.h"
#include "uzvWorkFrames.h"

void RegisterSettingsFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameSettings"), [](QWidget* owner) -> TZvCustomMainForm* {
    TZvSettingsFrameHost host;
    if (auto* main = qobject_cast<TZvMainForm*>(owner)) {
      host.SetLanguage = [main](const QString& code) { main->SetLanguage(code, false); };
      host.UpdateDarkColorMode = [main] { main->UpdateDarkColorMode(); };
      host.OpenHelpLink = [main](int link) { main->ApplicationEventsHelp(link); };
      host.OpenWebAddress = ShellOpenWebAddress;
    }
    return new TZvMainFrameSettings(owner, std::move(host));
  });
}
