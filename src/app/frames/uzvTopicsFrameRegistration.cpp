#include "uzvTopicsFrameRegistration.h"

#include <QtWidgets/QComboBox>

#include "fzvMainForm.h"
#include "fzvMainFrameTopics.h"
#include "uzvStepToolbar.h"
#include "uzvTopicListItems.h"
#include "uzvWorkFrames.h"

void RegisterTopicsFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameTopics"), [](QWidget* owner) -> TZvCustomMainForm* {
    TZvTopicsFrameHost host;
    if (auto* main = qobject_cast<TZvMainForm*>(owner); main && main->pnlToolbar) {
      QComboBox* langs = main->pnlToolbar->cbxLangs;
      host.LanguageIndex = [langs] { return langs->currentIndex(); };
      host.LanguageCode = [langs] { return LanguageEntryCode(langs->currentText()); };
      host.ChangeLanguage = [main, langs](int index) {
        langs->setCurrentIndex(index);
        main->cbxLangsChange(langs);
      };
      host.ShowLanguage = [main, langs](const QString& code) {
        if (!langs->isEnabled()) return;
        int at = 0;
        for (int i = 0; i < langs->count(); ++i)
          if (LanguageEntryCode(langs->itemText(i)) == code) at = i;
        langs->setCurrentIndex(langs->count() > 0 ? at : -1);
        main->ResetSkipActivates();
      };
    }
    return new TZvMainFrameTopics(owner, std::move(host));
  });
}
