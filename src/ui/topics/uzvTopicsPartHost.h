// What the parts of the topics frame (the new-topic panel, the options panel and its switches,
// the presentation, the theme tabs, the page commands and their table, the preview menus, the
// paragraph, item, group and toolbar commands) reach of the frame beyond its public commands:
// the main window's callbacks, the preview's reload and load, the theme element chosen, and
// the frame's bound state that a part changes. The frame implements it privately and hands it
// to each part it makes, so only its parts hold it.
#pragma once

class QString;
class QUrl;
class TXMLTag;
class TZvMainFrameTopics;
class TZvTopic;
struct TZvTopicsFrameHost;

class IZvTopicsPartHost {
 public:
  // The frame itself: its public commands and the state it shows.
  virtual TZvMainFrameTopics& Frame() = 0;
  // What the frame asks of the main window (each entry unset without one).
  virtual const TZvTopicsFrameHost& MainWindow() const = 0;
  // Reloads the page the preview shows (counted by the tests' seam).
  virtual void ReloadPreview() = 0;
  // Loads an address into the preview (through the tests' seam when set).
  virtual void LoadPreview(const QUrl& url) = 0;
  // The theme element chosen ("pagecontent"): the expert theme page selects it.
  virtual void SetThmCurrSelector(const QString& selector) = 0;

  // --- the bound state a part changes ---
  // The topic the options panel and the editor show (none: no topic).
  virtual void SetCurrentTopic(TZvTopic* topic) = 0;
  // The block of the page the last preview menu was opened on.
  virtual void SetContextBrick(TXMLTag* brick) = 0;
  // The topic, and the placeholder address in it, that a new topic is to answer.
  virtual void SetParentTopicLink(TZvTopic* topic, const QString& ref) = 0;
  // An item left the topic: the frame forgets it, and its paragraphs as menu context or as
  // the paragraph to select once loaded.
  virtual void ForgetItem(TZvTopic& topic, TXMLTag* item) = 0;

 protected:
  ~IZvTopicsPartHost() = default;
};
