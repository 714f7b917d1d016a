// The template browser of the new-topic page (crmWireFrames): a picker browser
// (uzvPickerBrowser.h) showing the thumbnails of the starting templates of a topic type, in
// which a click chooses a template. The choice is handled on the main thread by the posted
// WMWireFrameJsDialog event.
#pragma once

#include <QtCore/QEvent>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvPickerBrowser.h"

// The address scheme of the template page and its pictures.
inline constexpr char kZvTopicTemplatesScheme[] = "zvtopictpl";
// Registers the scheme with the browser; called once at start-up, before any browser exists.
void RegisterTopicTemplatesScheme();

class TZvTopicTemplatesView : public QWebEngineView {
  Q_OBJECT
public:
  // The event that carries a choice to the main thread.
  static constexpr QEvent::Type WMWireFrameJsDialogEvent = QEvent::Type(QEvent::User + 1029);

  explicit TZvTopicTemplatesView(QWidget* parent = nullptr);
  ~TZvTopicTemplatesView() override;

  // Shows the page (loaded anew).
  void ShowPage(const QByteArray& page, const QStringList& files, const QStringList& paragFiles);

 Q_SIGNALS:
  // A choice, on the main thread.
  void WireFrameChosen(const QString& id);

protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  TZvPickerBrowser FBrowser;
  // The id last chosen, kept until the next page is shown.
  QString FChosen;
};
