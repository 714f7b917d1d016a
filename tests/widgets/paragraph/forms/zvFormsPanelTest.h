// A page with one paragraph "a" carrying one object, bound to the paragraph editor whose
// preview records its scripts and whose dialogs a test answers: the set-up of the chart data
// dialog's tests.
#pragma once

#include <QtWidgets/QDialog>

#include <functional>

#include "fzvDialogSME.h"
#include "../zvParagraphPageTest.h"
#include "zvThemeTestSupport.h"
#include "zvPanelHost.h"

namespace zvtest {

class FormsPanelTest : public ParagraphPageTest {
protected:
  // The paragraph "a" with the object element (its inner XML given), bound.
  TZvFrameBrick& Open(const QString& object, const QString& inner) {
    // A test may open several pages in turn: the former one is closed first.
    if (FSite) {
      FPanel.reset();
      if (auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme())) theme->BindView(nullptr);
      AppServices().SetCurrentSite(nullptr);
      FSite.reset();
    }
    OpenPage({QStringLiteral(R"(<brickval uid="a"><%1 used="yes">%2</%1></brickval>)").arg(object, inner)}, &FView);
    zvtest::PanelHost(*FPanel).Dialog = [this](QDialog& d) {
      ++FDialogs;
      return FAnswer ? FAnswer(d) : int(mrCancel);
    };
    zvtest::PanelHost(*FPanel).Url = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    return *FPanel;
  }
  TXMLTag* A() const { return Para(QStringLiteral("a")); }
  bool Refreshed() const { return !FView.Scripts.isEmpty(); }

  RecordingView FView;
  // The answer to the next dialogs (none: Cancel), and how many were shown.
  std::function<int(QDialog&)> FAnswer;
  int FDialogs = 0;
  QStringList FOpened;
};

} // namespace zvtest
