#include "uzvSettingsFrameRegistration.h"

#include "fzvMainForm.h"
#include "fzvMainFrameSettings.h"
#include "sDVLabel.h"
#include "uzvHostWizard.h"
#include "uzvServicesData.h"
#include "uzvWorkFrames.h"

void RegisterSettingsFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameSettings"), [](QWidget* owner) -> TZvCustomMainForm* {
    TZvSettingsFrameHost host;
    if (auto* main = qobject_cast<TZvMainForm*>(owner)) {
      host.SetLanguage = [main](const QString& code) { main->SetLanguage(code, false); };
      host.UpdateDarkColorMode = [main] { main->UpdateDarkColorMode(); };
      host.OpenHelpLink = [main](int link) { main->ApplicationEventsHelp(link); };
      host.OpenWebAddress = ShellOpenWebAddress;
      // Services page: the PHP test of the hosting wizard.
      host.RunPHPTest = [main]() -> bool {
        if (!HostWizardFactory()) return false;
        std::unique_ptr<IZvHostWizard> wizard = HostWizardFactory()(main);
        if (!wizard) return false;
        wizard->GoToPHPTestStep();
        return wizard->Execute();
      };
      host.BackupServicesData = [](TZvSite& site) { return IS_BackupData(site, true, true); };
      host.RestoreServicesData = [](TZvSite& site) { return IS_RestoreData(site, true, true, true); };
      // Languages and navigation pages.
      host.FillLangList = [main] { main->FillLangList(); };
      host.GotoFrame = [main](int FrameID, int Tag) { main->GotoFrame(FrameID, Tag); };
    }
    return new TZvMainFrameSettings(owner, std::move(host));
  });
}
