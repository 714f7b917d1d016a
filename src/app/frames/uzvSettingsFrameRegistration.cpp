/*
 * Registers a factory that builds the settings frame and supplies its links to the rest of the
 * program as callbacks. The lambdas forward to the main form or to free functions, and the filled
 * host is moved into the new frame.
 */
#include "uzvSettingsFrameRegistration.h"

#include <QtCore/QPointer>

#include "fzvMainForm.h"
#include "fzvMainFrameSettings.h"
#include "sDVLabel.h"
#include "uzvHostWizard.h"
#include "uzvQsci.h"
#include "uzvServicesData.h"
#include "uzvSslProbe.h" // head code and security page
#include "uzvWorkFrames.h"

void RegisterSettingsFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameSettings"), [](QWidget* owner) -> TZvCustomMainForm* {
    TZvSettingsFrameHost host;
    // For an owner of another type the cast gives null, and the frame gets a host with none of
    // these callbacks set.
    if (auto* main = qobject_cast<TZvMainForm*>(owner)) {
      host.SetLanguage = [main](const QString& code) { main->SetLanguage(code, false); };
      host.UpdateDarkColorMode = [main] { main->UpdateDarkColorMode(); };
      host.OpenHelpLink = [main](int link) { main->ApplicationEventsHelp(link); };
      host.OpenWebAddress = ShellOpenWebAddress;
      // Services page: the PHP test of the hosting wizard.
      host.RunPHPTest = [main]() -> bool {
        // False stands for no factory, no wizard or a false result of Execute; the unique_ptr
        // destroys the wizard on return.
        if (!HostWizardFactory()) return false;
        std::unique_ptr<IZvHostWizard> wizard = HostWizardFactory()(main);
        if (!wizard) return false;
        wizard->GoToPHPTestStep();
        return wizard->Execute();
      };
      host.BackupServicesData = [](TZvSite& site) { return IS_BackupData(site, true, true); };
      host.RestoreServicesData = [](TZvSite& site) { return IS_RestoreData(site, true, true, true); };
      // Head code and security: the code editor of the text dialogs, the certificate's date.
      host.ReplaceMemoByCodeEditor = [main](QObject* owner, QPlainTextEdit* memo) {
        TZvCodeEditorLink link;
        // The QPointer turns null once the editor is destroyed, so a link kept longer reads as
        // empty text and ignores writes.
        QPointer<QsciScintilla> editor = main->replaceMemoBySynEdit(owner, memo);
        // Without an editor the link goes back with neither function assigned.
        if (!editor) return link;
        link.Text = [editor] { return editor ? editor->text() : QString(); };
        link.SetText = [editor](const QString& text) {
          if (editor) editor->setText(text);
        };
        return link;
      };
      host.GetSSLExpDateFromHost = [](TZvSite& site) { return GetSSLExpDateFromHost(site); };
      // Languages and navigation pages.
      host.FillLangList = [main] { main->FillLangList(); };
      host.GotoFrame = [main](int FrameID, int Tag) { main->GotoFrame(FrameID, Tag); };
    }
    return new TZvMainFrameSettings(owner, std::move(host));
  });
}
