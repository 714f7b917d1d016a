/*
 * Shows the template page in a browser view and reports choices as a Qt signal. ShowPage hands the
 * page and its list of files to the handler and loads it; a choice made there is stored in
 * FChosen, and a posted event later makes event() emit it.
 */
#include "uzvTopicTemplatesView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>

#include "uzvObjectPictures.h"
#include "uzvTopicTemplates.h"

namespace {

const QString kHost = QStringLiteral("templates");
const QString kPagePath = QStringLiteral("topic/index.html");

} // namespace

void RegisterTopicTemplatesScheme() { RegisterPickerScheme(kZvTopicTemplatesScheme); }

// ---------------------------------------------------------------- view

TZvTopicTemplatesView::TZvTopicTemplatesView(QWidget* parent) : QWebEngineView(parent) {
  setObjectName(QStringLiteral("crmWireFrames"));
  FBrowser = MakePickerBrowser(this, kZvTopicTemplatesScheme, kHost, QStringLiteral("Template browser"));
  FBrowser.Page->OnChoice([this](const QString& id) {
    // The event carries no id. Two choices made before it is delivered both emit the later one,
    // and ShowPage's clearing makes an event still waiting emit an empty id.
    FChosen = id;
    QCoreApplication::postEvent(this, new QEvent(WMWireFrameJsDialogEvent));
  });
  setPage(FBrowser.Page);
}

TZvTopicTemplatesView::~TZvTopicTemplatesView() {
  // The page goes before its profile.
  delete FBrowser.Page;
  FBrowser.Page = nullptr;
}

void TZvTopicTemplatesView::ShowPage(const QByteArray& page, const QStringList& files, const QStringList& paragFiles) {
  // Only listed names are served: thumbnails from the template folder, paragraph pictures
  // from the object pictures' folder.
  QHash<QString, QString> served;
  // The keys match the page's relative addresses: seen from topic/index.html, "x.png" is
  // "topic/x.png" and "../parag/x.png" is "parag/x.png".
  for (const QString& name : files) served.insert(QStringLiteral("topic/") + name, TopicTemplatesDir() + name);
  for (const QString& name : paragFiles) served.insert(QStringLiteral("parag/") + name, ObjectPicturesDir() + name);
  FBrowser.Handler->SetContent(kPagePath, page, served);
  FBrowser.Page->SetEntries(files + paragFiles);
  FChosen.clear();
  load(FBrowser.Page->Url(kPagePath));
}

bool TZvTopicTemplatesView::event(QEvent* e) {
  if (e->type() == WMWireFrameJsDialogEvent) {
    Q_EMIT WireFrameChosen(FChosen);
    return true;
  }
  return QWebEngineView::event(e);
}

// Accepting the event without a menu keeps the browser's own one from opening.
void TZvTopicTemplatesView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
