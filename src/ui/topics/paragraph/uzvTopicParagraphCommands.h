// The paragraph commands of the topics frame: the entries of the preview's paragraph menu,
// each a thin front end of an operation of the paragraph editor (which has the clicked
// paragraph loaded), and the posted add and delete steps that the page's commands use.
// Owned by the frame (TZvMainFrameTopics::ParagraphCommands()).
#pragma once

#include <QtCore/QString>

#include <functional>

class QAction;
class IZvTopicsPartHost;

class TZvTopicParagraphCommands {
 public:
  explicit TZvTopicParagraphCommands(IZvTopicsPartHost& host);

  // Stops the page's countdowns and posts the editor's add-paragraph (bPanel false) or
  // add-panel command; nothing without a current topic.
  void PostAddParagraph(bool bPanel);
  // The posted step: the editor's wizard, placed by its position choice.
  void WMAddPara(bool bPanel);
  // Posts the editor's deletion of the paragraph it has loaded.
  void PostDelParagraph();
  void WMDelPara();
  // Runs a step once the caller has returned; tests record it in OnPostCall() (name, step).
  void PostCall(const QString& name, const std::function<void()>& step);
  std::function<void(const QString& name, const std::function<void()>& step)>& OnPostCall() { return FOnPostCall; }
  // The entries of the paragraph menu popTopicParag, each to its editor operation.
  void ConnectParagMenu();
  void ParagMenuClick(QAction* entry);

 private:
  IZvTopicsPartHost& H;
  std::function<void(const QString& name, const std::function<void()>& step)> FOnPostCall;
};
