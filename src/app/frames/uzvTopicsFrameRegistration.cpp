/*
 * Connects the topics frame to the main window through a host object of callbacks, handed over
 * when the frame is made. The toolbar's language combo holds the current language, and the
 * callbacks read or set it there. The services backup is a function of its own, which the host
 * calls with the main window.
 */
#include "uzvTopicsFrameRegistration.h"

#include <QtWidgets/QComboBox>

#include "fzvMainForm.h"
#include "fzvMainFrameTopics.h"
#include "uzvAppServices.h"
#include "uzvServicesData.h"
#include "uzvSite.h"
#include "uzvStepToolbar.h"
#include "uzvTopicListItems.h"
#include "uzvWorkFrames.h"

bool BackupServicesData(QWidget* window) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return false;
  // The check for a site comes earlier, so leaving without one never leaves the window disabled.
  if (window) window->setEnabled(false);
  const bool done = IS_BackupData(*site, true, true);
  if (window) window->setEnabled(true);
  return done;
}

void RegisterTopicsFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameTopics"), [](QWidget* owner) -> TZvCustomMainForm* {
    TZvTopicsFrameHost host;
    // With another kind of owner the callbacks stay empty, and the frame is made all the same.
    if (auto* main = qobject_cast<TZvMainForm*>(owner); main && main->pnlToolbar) {
      QComboBox* langs = main->pnlToolbar->cbxLangs;
      host.LanguageIndex = [langs] { return langs->currentIndex(); };
      host.LanguageCode = [langs] { return LanguageEntryCode(langs->currentText()); };
      host.ChangeLanguage = [main, langs](int index) {
        langs->setCurrentIndex(index);
        // Setting the index from code does not emit the combo's activated signal, which the main
        // window listens to, so the change handler is called directly.
        main->cbxLangsChange(langs);
      };
      host.ShowLanguage = [main, langs](const QString& code) {
        if (!langs->isEnabled()) return;
        // A code that is not in the list falls back to the first entry, and an empty list gets -1.
        // Only the display changes here: the language change handler is not called.
        int at = 0;
        for (int i = 0; i < langs->count(); ++i)
          if (LanguageEntryCode(langs->itemText(i)) == code) at = i;
        langs->setCurrentIndex(langs->count() > 0 ? at : -1);
        main->ResetSkipActivates();
      };
      // The main window has no sixth step button: only the five it has are set.
      host.EnabledStepButtons = [main](bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd, bool) {
        main->EnabledStepButtons(bStart, bTheme, bTopics, bSettings, bEnd);
      };
      host.EnableBuildButtons = [main](bool bBuild, bool bSettings, bool bHelp) { main->EnableBuildButtons(bBuild, bSettings, bHelp); };
      host.GotoFrame = [main](int FrameID, int Tag) { main->GotoFrame(FrameID, Tag); };
      host.BackupServicesData = [main] { return BackupServicesData(main); };
      // Saving as PDF: the main window's off-screen printer and its animation.
      host.PrintToPDF = [main](const QString& pdfFile, const QString& pageFile) { main->PrintToPDF(pdfFile, pageFile); };
      host.ShowPdfProgressAnimation = [main](bool bOn, const QString& hint) { main->ShowPdfProgressAnimation(bOn, hint); };
    }
    auto* frame = new TZvMainFrameTopics(owner, std::move(host));
    return frame;
  });
}
