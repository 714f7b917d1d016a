// The main window's keyboard shortcuts: one table, tried from the top, fed by an application
// event filter for the program's own widgets and by the embedded browsers' focus proxies,
// whose keys arrive posted (WMBrowserKey). Only Ctrl+S is taken from the focused control.
#include "fzvMainForm.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>

#include "fzvCustomForm.h"
#include "fzvMainFrameSiteProps.h"
#include "uzvEventLog.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvSite.h"
#include "uzvTopicList.h"
#include "uzvFrameIds.h"

namespace {

// The browser view a widget belongs to (its focus proxy or the view itself), if any.
QWebEngineView* BrowserOf(QObject* o) {
  for (; o; o = o->parent())
    if (auto* v = qobject_cast<QWebEngineView*>(o)) return v;
  return nullptr;
}

class TShortcutFilter : public QObject {
public:
  explicit TShortcutFilter(TZvMainForm* form) : QObject(form), FForm(form) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // A key the focused widget leaves is offered to its parents: act on it once, when it
    // reaches its first receiver (the focused widget, else the window).
    auto* key = static_cast<QKeyEvent*>(event);
    if (QWidget* focus = QApplication::focusWidget()) {
      if (watched != focus) return false;
    } else if (!static_cast<QWidget*>(watched)->isWindow()) {
      return false;
    }
    if (BrowserOf(watched)) {
      // The page gets the key as well; the shortcut runs from the message loop.
      QMetaObject::invokeMethod(
          FForm, [f = FForm, k = key->key(), m = key->modifiers()] { f->WMBrowserKey(k, m); }, Qt::QueuedConnection);
      return false;
    }
    bool handled = false;
    FForm->ApplicationEventsShortCut(key->key(), key->modifiers(), handled);
    return handled;
  }

private:
  TZvMainForm* FForm;
};

} // namespace

void TZvMainForm::InstallShortcutFilter() { qApp->installEventFilter(new TShortcutFilter(this)); }

void TZvMainForm::WMBrowserKey(int Key, Qt::KeyboardModifiers Modifiers) {
  bool handled = false;
  ApplicationEventsShortCut(Key, Modifiers, handled);
}

void TZvMainForm::ApplicationEventsShortCut(int Key, Qt::KeyboardModifiers Modifiers, bool& Handled) {
  // Only while this window is the one in front.
  if (QApplication::activeWindow() != this) return;
  const bool ctrlHeld = Modifiers.testFlag(Qt::ControlModifier);
  const bool altGr = Modifiers.testFlag(Qt::GroupSwitchModifier);
  const bool alt = Modifiers.testFlag(Qt::AltModifier);
  const bool shift = Modifiers.testFlag(Qt::ShiftModifier);
  // "Ctrl" of the table: Ctrl held, AltGr not.
  const bool ctrl = ctrlHeld && !altGr;
  TZvSite* site = CurrentSite();
  TZvCustomMainForm* active = GetActiveFrame();
  const int activeID = active ? active->FFrameID : 0;
  auto* topics = activeID == 40 ? dynamic_cast<IZvTopicsFrameCommands*>(active) : nullptr;
  const auto supportEnabled = [this] { return pnlToolbar->btnSupport->isEnabled(); };
  const auto contextHelp = [this] {
    if (FContextHelp) FContextHelp();
  };

  switch (Key) {
  case Qt::Key_Q:
    if (ctrl) return GotoFrame(zfShop, 0);
    break;
  case Qt::Key_F10:
    // The step toolbar goes or comes back; the work area takes the room.
    pnlToolbar->setVisible(pnlToolbar->isHidden());
    Shape1->setVisible(!pnlToolbar->isHidden());
    return;
  case Qt::Key_F1:
    if (ctrl) {
      if (activeID == 50) {
        auto* publish = dynamic_cast<IZvPublishFrameCommands*>(active);
        if (publish && publish->IsSupportAfterPublicationShown()) return publish->dvlSupportClick();
        if (supportEnabled()) pnlToolbar->btnSupport->click();
        return;
      }
      if (supportEnabled())
        pnlToolbar->btnSupport->click();
      else
        contextHelp();
      return;
    }
    return contextHelp();
  case Qt::Key_F:
    if (ctrlHeld) {
      if (topics) topics->mnuSearchTopicClick();
      return;
    }
    break;
  case Qt::Key_F3:
    if (topics) {
      if (ctrlHeld)
        topics->FocusTopicSearch();
      else
        topics->mnuSearchTextClick();
    }
    return;
  case Qt::Key_T:
    if (ctrlHeld) return NextWindowSize();
    break;
  case Qt::Key_O:
    if (ctrl && site) {
      btnStepClick(pnlToolbar->pnlStep20);
      return GotoFrame(zfSites, zlBack);
    }
    break;
  case Qt::Key_M:
    if (ctrl && site) {
      if (topics) return topics->sbtEditMenuClick();
      // The website menu dialog comes with the topics editor.
      if (site->TopicList() && site->TopicList()->Count() > 0) LogEvent(QStringLiteral("Website menu dialog not available"));
      return;
    }
    break;
  case Qt::Key_S:
    if (ctrl && site) {
      SaveSite(false);
      Handled = true;
      return;
    }
    break;
  default:
    break;
  }

  // The function keys: a row whose condition fails lets the next ones be tried.
  if (Key == Qt::Key_F5 && pnlToolbar->pnlStep20->isEnabled()) return GotoFrame(zfStart, 0);
  if (Key == Qt::Key_F6 && pnlToolbar->pnlStep40->isEnabled()) return GotoFrame(zfTopics, ztTheme);
  if (Key == Qt::Key_F7 && pnlToolbar->pnlStep40->isEnabled()) return GotoFrame(zfTopics, ztContent);
  if (Key == Qt::Key_F8 && pnlToolbar->pnlStep50->isEnabled()) {
    GotoFrame(zfPublish, 0);
    TZvCustomMainForm* f = GetActiveFrame();
    auto* publish = f && f->FFrameID == zfPublish ? dynamic_cast<IZvPublishFrameCommands*>(f) : nullptr;
    if (!publish) return;
    if (alt)
      publish->btnDirectPublishClick(false);
    else if (shift)
      publish->btnDirectPublishClick(true);
    else if (ctrl)
      publish->dvlHostConfigurationClick();
    return;
  }
  if (Key == Qt::Key_F9 && pnlToolbar->pnlStep45->isEnabled()) return GotoFrame(zfSettings, 0);
  if (ctrl && site) {
    switch (Key) {
    case Qt::Key_W: return GotoFrame(zfStart, zpBackup);
    case Qt::Key_R: return GotoFrame(zfStart, zpRestore);
    case Qt::Key_N: {
      GotoFrame(zfStart, zpGeneral);
      if (auto* overview = dynamic_cast<TZvMainFrameSiteProps*>(GetActiveFrame())) overview->dvlNewSiteClick(nullptr);
      return;
    }
    case Qt::Key_H: return GotoFrame(zfSettings, zsSecurityHtml);
    case Qt::Key_G: return GotoFrame(zfStart, zpGit);
    default:
      break;
    }
  }
  if (Key == Qt::Key_F4 && site && pnlToolbar->pnlStep30->isEnabled()) return GotoFrame(zfShop, 0);
  if (Key == Qt::Key_F11 && site && pnlToolbar->pnlStep55->isEnabled()) return GotoFrame(zfBackOffice, 0);
  if (Key == Qt::Key_F12 && pnlToolbar->btnBuild->isVisible() && pnlToolbar->btnBuild->isEnabled()) btnBuildClick();
}

void TZvMainForm::NextWindowSize() {
  // By the outer height: 960 gives 1665 x 920, 768 gives 1280 x 960, any other 1024 x 768.
  const QRect frame = frameGeometry();
  int w = 1024, h = 768;
  if (frame.height() == 960) {
    w = 1665;
    h = 920;
  } else if (frame.height() == 768) {
    w = 1280;
    h = 960;
  }
  const QSize border = frame.size() - geometry().size();
  const QRect scr = screen() ? screen()->geometry() : QRect(0, 0, 1920, 1080);
  int left = (scr.width() - w) / 2;
  int top = (scr.height() - h) / 2;
  if (top + h > scr.height()) {
    top = scr.height() - h;
    if (h == 920) top = 10;
  }
  if (left + w > scr.width()) left = scr.width() - w;
  resize(w - border.width(), h - border.height());
  move(scr.x() + left, scr.y() + top);
}
