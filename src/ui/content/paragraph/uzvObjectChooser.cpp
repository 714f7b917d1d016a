/*
 * Shows the object pictures as a web page and turns a click into the WireFrameChosen signal.
 * BuildWireFramesPage hands the page and its pictures to the scheme handler and, if asked, loads
 * it. A click comes back through the page's callback, which stores the file name and posts an
 * event to the widget; event() passes that on to WMWireFrameJsDialog, which works out the title,
 * kind and option page.
 */
#include "uzvObjectChooser.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QListWidget>

namespace {

const QString kHost = QStringLiteral("chooser");
// Used both to serve the page and to build the address that is loaded; the two must agree.
const QString kPageName = QStringLiteral("parag.html");

} // namespace

void RegisterObjectChooserScheme() { RegisterPickerScheme(kZvObjectChooserScheme); }

// Several kinds share a page, such as YouTube and Vimeo. A new kind without a case here falls to
// the default and opens no option page.
QString ObjectOptionPage(TZvParagObjectKind kind) {
  using K = TZvParagObjectKind;
  switch (kind) {
  case K::Photo:
  case K::Info:
  case K::Introduction: return QStringLiteral("tabPhoto");
  case K::Slider:
  case K::Card: return QStringLiteral("tabPhotos");
  case K::Form: return QStringLiteral("tabForm");
  case K::GoogleMap: return QStringLiteral("tabMap");
  case K::Audio: return QStringLiteral("tabAudio");
  case K::Video: return QStringLiteral("tabVideo");
  case K::Table: return QStringLiteral("tabTable");
  case K::Sitemap: return QStringLiteral("tabSitemap");
  case K::Chart: return QStringLiteral("tabChart");
  case K::Poll: return QStringLiteral("tabPoll");
  case K::TimeCounter: return QStringLiteral("tabTimeCounter");
  case K::Percentage: return QStringLiteral("tabPercentbar");
  case K::KeyFigure: return QStringLiteral("tabKeyFigure");
  case K::Timeline: return QStringLiteral("tabTimeline");
  case K::PlanPrice: return QStringLiteral("tabPlanPrice");
  case K::Note: return QStringLiteral("tabPostIt");
  case K::Rating: return QStringLiteral("tabRating");
  case K::Lottie: return QStringLiteral("tabLottie");
  case K::YouTube:
  case K::Vimeo: return QStringLiteral("tabYouTube");
  default: return QString();
  }
}

void FillSampleNewPics(QListWidget* lbxNewPics, bool bCards) {
  lbxNewPics->clear();
  lbxNewPics->addItems(SampleNewPics(bCards));
}

// ---------------------------------------------------------------- chooser

TZvObjectChooser::TZvObjectChooser(QWidget* parent) : QWebEngineView(parent) {
  setObjectName(QStringLiteral("crmWireFrames"));
  FBrowser = MakePickerBrowser(this, kZvObjectChooserScheme, kHost, QStringLiteral("Object chooser"));
  FBrowser.Page->OnChoice([this](const QString& name) {
    FSelectedWireFrame = name;
    // Posting lets the callback return before receivers of the signal run. The event carries no
    // name: after two quick choices both events report the later one. The event queue owns and
    // deletes the event.
    QCoreApplication::postEvent(this, new QEvent(WMWireFrameJsDialogEvent));
  });
  setPage(FBrowser.Page);
}

// Qt WebEngine needs a profile to outlive its pages, so the page is deleted by hand before members
// and child objects are destroyed.
TZvObjectChooser::~TZvObjectChooser() {
  // The page goes before its profile.
  delete FBrowser.Page;
  FBrowser.Page = nullptr;
}

void TZvObjectChooser::BuildWireFramesPage(bool bLoad) {
  const QStringList files = ObjectPictureFiles();
  // The leading "::" calls the free function; without it the name would mean this method. The
  // colours are read now, so a later palette change shows only after a rebuild.
  const QString page = ::BuildWireFramesPage(files, palette().color(QPalette::Button).name(),
                                             palette().color(QPalette::Highlight).name());
  QHash<QString, QString> served;
  // Links each bare name to its full path. No separator is added, so the folder must end with one.
  for (const QString& name : files) served.insert(name, ObjectPicturesDir() + name);
  FBrowser.Handler->SetContent(kPageName, page.toUtf8(), served);
  FBrowser.Page->SetEntries(files);
  // Without bLoad the new content is only made ready: the view keeps its current page and the last
  // choice stays.
  if (bLoad) {
    FSelectedWireFrame.clear();
    load(FBrowser.Page->Url(kPageName));
  }
}

bool TZvObjectChooser::event(QEvent* e) {
  if (e->type() == WMWireFrameJsDialogEvent) {
    WMWireFrameJsDialog();
    return true;
  }
  return QWebEngineView::event(e);
}

// Accepting the event without calling the base class keeps the browser's own context menu from
// opening.
void TZvObjectChooser::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TZvObjectChooser::WMWireFrameJsDialog() {
  const TZvParagObjectKind kind = ParagraphObjectKind(FSelectedWireFrame);
  Q_EMIT WireFrameChosen(GetUIFrameName(FSelectedWireFrame), kind, ObjectOptionPage(kind));
}
