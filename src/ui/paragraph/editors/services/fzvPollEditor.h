// The poll editor: the site's poll the paragraph shows, chosen among the site's polls, the
// poll service's dialog, and the webmaster links to the published polls' back office. A poll
// needs the site's poll service and one of its polls; a topic holds one poll.
#pragma once

#include "uzvObjectEditor.h"

class QToolButton;
class TDVHtmlLabel;
class TZvSite;

class TZvPollEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvPollEditor(const TZvObjectEditorContext& context);
  ~TZvPollEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Poll; }
  void Build(QWidget* body) override;
  void Load() override;
  // The service's dialog on the poll shown, as the paragraph menu asks: without Cancel (it is
  // part of making a poll paragraph), the preview left alone. False when it was not confirmed.
  bool EditEntry(int index) override;
  // The service set up first (its dialog when it is off or has no poll), one poll per topic;
  // a paragraph holding one of the site's polls keeps it, another shows the site's first.
  TZvObjectChoice Choose(TXMLTag* bv) override;
  // The service is on and has the paragraph's poll.
  bool Available() const override;

 private:
  TZvSite* Site() const;
  // The poll chosen in the list.
  void PollChosen();
  // The service's dialog on the poll shown; withCancel: from the page's button, the preview
  // then shows the outcome. The list shows the polls the dialog left; the paragraph keeps its
  // poll, else takes the first one left (from the button), else loses its poll and the
  // service goes off.
  bool Configure(bool withCancel);
  // "fake" and "clear": the polls' back office of the published site.
  void WebmasterLinkClicked(const QString& link);

  QWidget* FPage = nullptr;
  QComboBox* FPolls = nullptr;
  QToolButton* FConfigure = nullptr;
  TDVHtmlLabel* FWebmaster = nullptr;
};
