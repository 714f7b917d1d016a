// The topic list of the preview's toolbar: entry 0 ("Add a new topic") without a topic, one
// entry per topic of the site, and the terms page as a pseudo-page at the end. The frame owns
// it and runs the selection when the user picks an entry; the list fills its entries while the
// frame holds its updating flag.
#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QComboBox;
class QString;
class QWidget;
class TZvMainFrameTopics;
class TZvSite;
class TZvTopic;

class TZvTopicListBox {
 public:
  // The list on parent; langCode gives the language whose page file names the entries show,
  // activated runs when the user picks an entry.
  TZvTopicListBox(TZvMainFrameTopics& frame, QWidget* parent, std::function<QString()> langCode,
                  std::function<void()> activated);

  // The list's control, for its place in the toolbar.
  QWidget* Widget() const;
  // Refills the entries from the site's topics and adds the terms entry (none without a site).
  void Fill();
  // Appends the terms entry unless the list has it.
  void AddTermsPseudoTopic();
  // The entry of a topic (entry 0 is none), -1 when it has none.
  int IndexOf(const TZvTopic* topic) const;
  // The object an entry carries (its topic, or its pseudo-page code; 0 out of range), and the
  // first entry from index from that carries object (-1 when none does).
  quintptr ObjectAt(int index) const;
  int IndexOfObject(quintptr object, int from) const;
  // The selected entry, the number of entries, the topic of an entry (none for entry 0 and
  // pseudo-pages).
  int Current() const;
  int Count() const;
  TZvTopic* TopicAt(int index) const;
  // Selects an entry (-1: none) without running the selection.
  void SetCurrent(int index);
  void Remove(int index);
  // Draws the list again (its marks follow the topics' flags) and gives it the focus.
  void Repaint();
  void Focus();

 private:
  void AppendTermsPseudoTopic(TZvSite& site);

  TZvMainFrameTopics& FFrame;
  QComboBox* FBox;
};
