// The commands of the topics and publish frames that the main window's shortcuts, preview
// build, publication badge and publication timer start. A frame implements the interface of
// its kind; the main window finds it with dynamic_cast and does nothing for a frame without
// one. Every default answers "not there", so nothing runs by accident.
#pragma once

#include <QtCore/QString>

class TZvTopic;

// The topics frame (frame 40).
class IZvTopicsFrameCommands {
public:
  virtual ~IZvTopicsFrameCommands() = default;
  // The topic search (Ctrl+F).
  virtual void mnuSearchTopicClick() {}
  // Ctrl+F3: the topic list, then the search field, get the focus.
  virtual void FocusTopicSearch() {}
  // F3: searches the search field's text in the preview page.
  virtual void mnuSearchTextClick() {}
  // Ctrl+M: the menu editor.
  virtual void sbtEditMenuClick() {}
  // The topic whose page the preview build opens: the selected topic while the frame shows
  // its topic page and the topic is not a pseudo-page; none otherwise.
  virtual TZvTopic* PreviewTopic() const { return nullptr; }
};

// The publish frame (frame 50).
class IZvPublishFrameCommands {
public:
  virtual ~IZvPublishFrameCommands() = default;
  // True when the frame shows its publication page with the end card and its support link
  // visible (Ctrl+F1 then asks for support about that publication).
  virtual bool IsSupportAfterPublicationShown() const { return false; }
  virtual void dvlSupportClick() {}
  // F8 with Alt: publish the changes; with Shift: the whole site.
  virtual void btnDirectPublishClick(bool bPublishAll) { (void)bPublishAll; }
  // F8 with Ctrl: the hosting set-up.
  virtual void dvlHostConfigurationClick() {}
  // The publication timer: shows the publication page, unticks the automatic publication box
  // and starts the publication with its checks.
  virtual void ShowPublishPage() {}
  virtual void UncheckAutoPublish() {}
  virtual void btnPublishClick() {}
  virtual void RefreshSiteSizeLabel() {}
};
