// The new-topic page's part of the topics frame: the page itself (TZvNewTopicPage), the add
// and import menu of the toolbar, the import of topic and group packages and their place in
// the current group, the link to the site's introduction page, and "Create topic" with its
// checks, the topic's place and its starting content. Owned by the frame.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class IZvTopicsPartHost;
class TZvNewTopicPage;
class TZvSite;
class TZvTopic;
enum class TZvTopicChoice;
struct TZvNewTopicKind;

class TZvNewTopicPanel : public QObject {
  Q_OBJECT
 public:
  explicit TZvNewTopicPanel(IZvTopicsPartHost& host);

  // Makes the page on its tab of the frame and the add and import menu.
  void Build(QWidget* tab);
  // Deletes the page's template browser (before the browser engine shuts down).
  void DeleteBrowser();

  // Opens the new-topic page reset (Sender none for the preview's commands and placeholder
  // links, the frame for its activation, a button or menu entry otherwise).
  void dvlStartNewTopicClick(QObject* Sender);
  // Shows the site's introduction page in the editor.
  void dvlSiteIntroPageClick();
  // The add and import menu of sbtNewTopic, and the import of a topic or group package.
  void BuildImportTopicMenu();
  void ShowImportTopicMenu();
  void ImportTopicPackage();
  // Puts an imported topic in the group G: 0 before its first member, 1 after its last,
  // 2 outside it, 3 outside it and out of the menu.
  static void PlaceImportedTopic(TZvSite& site, TZvTopic& topic, TZvTopic& group, int choice);
  // "Create topic" and "Cancel" of the new-topic page (fzvNewTopicPanelCreate.cpp).
  void dvlCreateTopicClick();
  void dvlCreateTopicCancelClick();

  // The page on tabCreateTopic; a child of the tab.
  TZvNewTopicPage& Page() const { return *FPage; }
  // The still of a background video at second 0, made while waiting; empty when none
  // (tests answer here).
  std::function<QString(const QString& video)>& CaptureVideoStill() { return FCaptureVideoStill; }

 private:
  // A blog: its package, imported as it stands.
  void CreateBlog(TZvSite& site, const QString& templateName);
  // The topic's group type, group place and starting content; false when no content was made.
  bool FillNewTopic(TZvSite& site, TZvTopic& topic, const TZvNewTopicKind& kind, TZvTopicChoice choice,
                    const QString& templateName);
  // The starting content of a plain page from the page's answers.
  bool MakePageContent(TZvTopic& topic, TZvTopicChoice choice, const QString& templateName);
  // Refills the topic list on the new topic, keeping the placeholder link it is to answer.
  void ShowNewTopic(TZvSite& site, TZvTopic* topic);
  // Back on the topics page, through the website menu when the page asks for it.
  void FinishOnTopicsPage(TZvTopic* topic);
  // A topic left without content is removed and the topic shown before comes back.
  void DropTopicWithoutContent(TZvSite& site, TZvTopic* topic, TZvTopic* previous);

  IZvTopicsPartHost& H;
  TZvNewTopicPage* FPage = nullptr;
  // The add and import menu of sbtNewTopic.
  QMenu* popImportTopic = nullptr;
  QAction* mnuAddNexTopic = nullptr;
  QAction* mnuImportTopic = nullptr;
  std::function<QString(const QString& video)> FCaptureVideoStill;
};
