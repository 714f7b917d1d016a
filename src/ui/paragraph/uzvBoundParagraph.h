// The paragraph the paragraph panel edits: its topic, its item and its brick value, the
// guard that silences the panel's handlers while it loads, and the one write every page of the
// panel ends a change with: the topic is marked changed and the preview asked to show the
// change. The panel owns one binding and hands it to its parts.
#pragma once

#include <QtCore/QObject>

class TXMLTag;
class TZvTopic;

// How much of the preview a change asks to be shown again.
enum class TZvPreviewScope {
  None,        // nothing now: the change shows with the next refresh
  Object,      // the paragraph's object, generated again and replaced in the page
  ObjectLater, // the same, 500 ms after the last of a burst of changes (typing)
  Page,        // the whole page, loaded again
};

class TZvBoundParagraph : public QObject {
  Q_OBJECT
 public:
  TZvBoundParagraph() = default;

  TZvTopic* Topic() const { return FTopic; }
  // The item holding the paragraph (none while no paragraph is bound).
  TXMLTag* Item() const { return FItem; }
  TXMLTag* BrickVal() const { return FBrickVal; }
  // The paragraph's position among its item's paragraphs.
  int Index() const { return FIndex; }
  // A topic and a paragraph of it are bound.
  bool IsBound() const { return FTopic && FBrickVal; }

  // The topic whose paragraphs are bound next; the paragraph bound now stays as it is.
  void SetTopic(TZvTopic* topic) { FTopic = topic; }
  // Binds a paragraph of the topic (none unbinds): its item and position are looked up.
  void Bind(TXMLTag* brickVal);
  // The bound paragraph was deleted: nothing refers to it any more; topic and item stay.
  void ParagraphDeleted() { FBrickVal = nullptr; }
  // While it lives, no paragraph is bound (topic and item stay); the paragraph comes back after.
  class TUnboundScope {
   public:
    explicit TUnboundScope(TZvBoundParagraph& binding) : FBinding(binding), FKept(binding.FBrickVal) {
      FBinding.FBrickVal = nullptr;
    }
    ~TUnboundScope() { FBinding.FBrickVal = FKept; }
    TUnboundScope(const TUnboundScope&) = delete;
    TUnboundScope& operator=(const TUnboundScope&) = delete;

   private:
    TZvBoundParagraph& FBinding;
    TXMLTag* FKept;
  };
  [[nodiscard]] TUnboundScope Unbound() { return TUnboundScope(*this); }

  // While a guard lives, the panel is updating its controls: handlers write nothing.
  class TUpdateGuard {
   public:
    explicit TUpdateGuard(TZvBoundParagraph& binding) : FBinding(binding) { ++FBinding.FUpdating; }
    ~TUpdateGuard() { --FBinding.FUpdating; }
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

   private:
    TZvBoundParagraph& FBinding;
  };
  [[nodiscard]] TUpdateGuard Update() { return TUpdateGuard(*this); }
  bool Updating() const { return FUpdating > 0; }

  // The end of every change: the topic is marked changed (when one is bound) and the preview
  // asked to show the scope again.
  void Changed(TZvPreviewScope scope);
  // The preview asked to show the scope again, the topic's changed mark left as it is: for
  // what is stored outside the topic (the site's services, its shop) or was marked already.
  void RefreshPreview(TZvPreviewScope scope);

 Q_SIGNALS:
  // The preview is to show the change (the panel connects it).
  void RefreshRequested(TZvPreviewScope scope);

 private:
  TZvTopic* FTopic = nullptr;
  TXMLTag* FItem = nullptr;
  TXMLTag* FBrickVal = nullptr;
  int FIndex = 0;
  int FUpdating = 0;
};
