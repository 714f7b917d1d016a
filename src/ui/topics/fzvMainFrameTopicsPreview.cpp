// The preview of the topics frame: its requests and navigations, the back button, the
// reload, the topic toolbar and the mouse's history buttons.
#include "fzvMainFrameTopics.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvNewTopicPanel.h"
#include "sDVDesktop.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignPageRequests.h"
#include "uzvDesignURLs.h"
#include "uzvEventLog.h"
#include "uzvPreviewNavigation.h"
#include "uzvPreviewBridge.h"
#include "uzvPreviewParagraphUpdate.h"
#include "uzvTopicsPageCommands.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvTopicListItems.h"

namespace {

// The source of the empty page a new browser shows: never a place to go back to.
const QString kEmptyPage = QStringLiteral("<html><head></head><body></body></html>");

// Frames of a page that load nothing from anywhere (blank, inline and script frames).
bool IsInlineFrameAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
         scheme == QLatin1String("javascript");
}

} // namespace

void TZvMainFrameTopics::ConnectPreview() {
  // Design pages show outside fonts, videos and map tiles.
  crmPreview->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  auto* requests = new TZvDesignPageRequests(crmPreview);
  connect(requests, &TZvDesignPageRequests::DesignPageServed, this, &TZvMainFrameTopics::WMSelectTopic);
  connect(requests, &TZvDesignPageRequests::TopicLinkFollowed, this, [this] { FBrickSelected = false; });
  crmPreview->Page()->SetNavigationPolicy(
      [this](const QUrl& url, bool isMainFrame) { return PreviewNavigation(url, isMainFrame); });
  connect(crmPreview, &QWebEngineView::loadFinished, this, [this](bool ok) {
    // A page shown replaces what the status line said about the former one.
    if (ok) ShowPreviewStatus({});
    PreviewLoadFinished(ok);
  });
  crmPreview->installEventFilter(this);
  new TZvPreviewParagraphUpdate(crmPreview, [this] { ReloadPreview(); });
}

void TZvMainFrameTopics::sbtReloadClick() { ReloadPreview(); }

void TZvMainFrameTopics::RefreshPreviewAfterParagraphChange() {
  auto* update = crmPreview ? crmPreview->findChild<TZvPreviewParagraphUpdate*>() : nullptr;
  if (update)
    update->Refresh();
  else
    ReloadPreview();
}

void TZvMainFrameTopics::ShowPreviewStatus(const QString& text) {
  lblPreviewStatus->setText(text);
  lblPreviewStatus->setVisible(!text.isEmpty());
}

bool TZvMainFrameTopics::PreviewNavigation(const QUrl& url, bool isMainFrame) {
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("Preview navigation: ") + url.toString());
  if (!isMainFrame && IsInlineFrameAddress(url)) return true;
  using TVerdict = TZvPreviewNavigation::TVerdict;
  const TZvPreviewNavigation n = DecidePreviewNavigation(url, AppServices().CurrentSite());
  switch (n.Verdict) {
    case TVerdict::Accept: return true;
    case TVerdict::OtherSite: FGoBackError = true; return false;
    case TVerdict::DeadTopicLink: DebugTrace(n.Trace); break;
    case TVerdict::PlaceholderLink: {
      // A question is window work: asked once the browser has its answer.
      const QString address = url.toString(QUrl::FullyEncoded);
      QTimer::singleShot(0, this, [this, address] { AskPlaceholderLink(address); });
      return false;
    }
    case TVerdict::Refuse:
      if (!n.Script.isEmpty() && crmPreview) crmPreview->page()->runJavaScript(n.Script);
      break;
  }
  if (!n.Message.isEmpty()) ShowPreviewStatus(n.Message);
  return false;
}

void TZvMainFrameTopics::AskPlaceholderLink(const QString& address) {
  if (AppServices().MessageBox(PreviewPlaceholderQuestion(), TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes) return;
  FParentTopicLink = FCurrentTopic;
  FParentTopicLinkRef = address;
  NewTopic().dvlStartNewTopicClick(nullptr);
}

void TZvMainFrameTopics::PreviewLoadFinished(bool ok) {
  if (!crmPreview) return;
  // The mouse's buttons reach the widget that draws the page, made with the first page.
  if (QWidget* proxy = crmPreview->focusProxy()) proxy->installEventFilter(this);
  btnBrowseBack->setEnabled(crmPreview->history()->canGoBack() && !FGoBackError);
  // A refused or failed navigation leaves the page as it was.
  if (!ok) return;
  QPointer<TZvChromiumView> view = crmPreview;
  crmPreview->page()->toHtml([this, view](const QString& html) {
    if (!view) return;
    FGoBackError = html == kEmptyPage;
    if (FGoBackError) view->forward();
  });
}

void TZvMainFrameTopics::PreviewHistoryButton(Qt::MouseButton button) {
  if (!crmPreview || FramePageControl->currentWidget() != tabTopicProps) return;
  if (pgcEditor->currentWidget() != tabEditTopic && pgcEditor->currentWidget() != tabEditTheme) return;
  if (button == Qt::BackButton && crmPreview->history()->canGoBack() && !FGoBackError)
    crmPreview->back();
  else if (button == Qt::ForwardButton)
    crmPreview->forward();
}

bool TZvMainFrameTopics::eventFilter(QObject* watched, QEvent* event) {
  if (crmPreview && (watched == crmPreview.data() || watched == crmPreview->focusProxy())) {
    if (event->type() == QEvent::MouseButtonPress) {
      const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
      if (b == Qt::BackButton || b == Qt::ForwardButton) {
        PreviewHistoryButton(b);
        return true;
      }
    }
  }
  return TZvCustomMainForm::eventFilter(watched, event);
}

void TZvMainFrameTopics::PageLoadComplete() {
  sbtReload->setEnabled(true);
  if (!FFrameActive) return;
  if (FCurrentTopic && IsThemePageShown()) {
    // The elements of the theme become clickable in the page.
    PageCommands().AddThemeLiveSelection();
  } else if (FSelBrickOnComplete) {
    const QString uid = FSelBrickOnComplete->GetAttr(QStringLiteral("uid"));
    RunPreviewJS(QStringLiteral("$(") + PreviewJSString(u'#' + uid) + QStringLiteral(").click();"));
    FSelBrickOnComplete = nullptr;
    FBrickSelected = true;
  } else {
    pgcTopic->setCurrentWidget(tabTopicGeneral);
  }
  PostUpdateMainTopicButtons();
}

// ---- the topic toolbar ----

void TZvMainFrameTopics::PostUpdateMainTopicButtons() {
  QMetaObject::invokeMethod(this, [this] { UpdateMainTopicButtons(); }, Qt::QueuedConnection);
}

QString TZvMainFrameTopics::CurrentTopicType() const { return FCurrentTopic ? FCurrentTopic->GetType() : QString(); }

void TZvMainFrameTopics::UpdateMainTopicButtons() {
  if (FUpdating) return;
  TZvSite* site = AppServices().CurrentSite();
  const bool theme = EditorFlags().ThemePanelShown;
  // The preview's toolbar is placed by the frame's layout; only the buttons change here.
  if (!site || !FCurrentTopic) {
    lblTopicName->hide();
    sbtTopicItemsProps->hide();
    sbtBizSettings->hide();
    sbtDelTopic->setEnabled(false);
    sbtDuplicateTopic->setEnabled(false);
    return;
  }
  sbtDelTopic->setEnabled(!theme);
  sbtDuplicateTopic->setEnabled(!theme);
  const QString type = CurrentTopicType();
  const bool cart = FCurrentTopic->GetUseCart();
  const bool items = type == QLatin1String("album") || type == QLatin1String("catalogue");
  if (items) {
    const QString icon = type == QLatin1String("album") ? QStringLiteral("image-multiple-outline")
                         : cart                         ? QStringLiteral("cart-outline")
                                                        : QStringLiteral("layers-triple");
    const int size = sbtTopicItemsProps->iconSize().width();
    sbtTopicItemsProps->setIcon(QIcon(TopicListIcon(icon, size, devicePixelRatioF())));
  }
  sbtTopicItemsProps->setVisible(items);
  sbtTopicProps->setEnabled(pgcTopic->currentIndex() >= 1 && !theme);

  // The e-commerce button: on the topic's own page with a cart, and on the checkout page.
  bool biz = false;
  const QString address = crmPreview ? crmPreview->url().toString() : QString();
  if (address.contains(QLatin1String("_design="))) {
    const TZvDesignURLParts parts = ExplodeDesignUrl(*site, address);
    if (parts.topic.IsTopic() && parts.topic.topic == FCurrentTopic)
      biz = items && cart;
    else
      biz = address.contains(QLatin1String("=checkout="));
  }
  sbtBizSettings->setVisible(biz);
  lblTopicName->setText(FCurrentTopic->GetTopicName());
  lblTopicName->show();
}
