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
    }
    return new TZvMainFrameTopics(owner, std::move(host));
  });
}
