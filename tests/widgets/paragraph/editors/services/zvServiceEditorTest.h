// The set-up of the service objects' editor tables: the object editor fixture whose site is
// prepared by the test before the paragraph is bound, and the services' dialogs answered and
// recorded through the panel's one dialog interface.
#pragma once

#include <QtCore/QStringList>

#include <functional>

#include "../zvObjectEditorTest.h"

namespace zvtest {

// Answers the services' dialogs with the test's function and records their requests.
struct TServiceDialogs : TAnsweredDialogs {
  std::function<bool(const QString& request)> AnswerService;
  QStringList Requests;
  bool RunService(QWidget*, TZvTopic*, const QString& request) override {
    Requests << request;
    return AnswerService ? AnswerService(request) : false;
  }
};

class ServiceEditorTest : public ObjectEditorTest {
 public:
  // Paragraph "a" holding the object (its inner XML given) on a site prepared by prepare, then
  // bound; the site unmodified, no script run, no dialog answered yet.
  TZvObjectEditor& OpenService(TZvParaObject kind, const QString& inner,
                               const std::function<void(TZvSite&)>& prepare = {}) {
    TZvObjectEditor& editor = Open(kind, inner);
    if (prepare) prepare(*FSite);
    Bind(QStringLiteral("a"));
    return editor;
  }
  // Binds paragraph uid with the services' dialogs answered here: the site unmodified, no
  // script run, nothing recorded yet.
  void Bind(const QString& uid) {
    FPanel->SetObjectDialogs(&FServices);
    FServices.AnswerService = nullptr;
    FServices.Requests.clear();
    FPanel->MapToBrickVal(Para(uid));
    FSite->SetModified(false);
    FView.Scripts.clear();
    ResetAnswers();
    FWritten = 0;
  }
  // Whether the option page of that name shows.
  bool PageShown(const char* page) const {
    const QWidget* w = FPanel->findChild<QWidget*>(QString::fromLatin1(page));
    EXPECT_NE(w, nullptr) << page;
    return w && !w->isHidden();
  }
  // The kinds used by paragraph uid, comma separated.
  QString Used(const QString& uid) const {
    QStringList used;
    for (const TXMLTag* child : Para(uid)->Children())
      if (child->GetAttr(QStringLiteral("used")) == QLatin1String("yes")) used << child->Name();
    return used.join(u',');
  }

  TServiceDialogs FServices;
};

} // namespace zvtest
