/*
 * Writes the design page on show again, compares its old and new text, and passes the changed
 * paragraphs to a script run in the loaded page. Refresh drives this: a failed check or a
 * comparison it cannot use ends in ReloadPage, and the script's answer, which arrives later, can
 * still lead there. FLoading follows the view's load signals, while FTokenPlaces keeps what was
 * learned about each file from one Refresh to the next. The old text has to be read before Render,
 * because rendering writes to the same file.
 */
#include "uzvPreviewParagraphUpdate.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvDesignPageDiff.h"
#include "uzvDesignPageRequests.h"
#include "uzvDesignURLs.h"
#include "uzvEventLog.h"
#include "uzvParagraph.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "uzvTopic.h"

namespace {

// The text of a design page file; false when it cannot be read.
bool ReadPreviewPageText(const QString& fileName, QString& text) {
  // Opened without the Text flag, so line ends reach the comparison as they are on disk. On
  // failure text keeps its previous value.
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  text = QString::fromUtf8(f.readAll());
  return true;
}

// The script that puts the paragraphs in place and runs their scripts; it answers true once
// done, false (having changed nothing) when the page lacks one of them or one holds the
// element being edited in the page.
QString InPlaceParagraphsScript(const QList<TZvDesignPageChange::TParagraph>& paragraphs, const QStringList& ready) {
  QString list;
  for (const TZvDesignPageChange::TParagraph& p : paragraphs) {
    if (!list.isEmpty()) list += u',';
    // Each entry becomes a pair in the script's array p: p[i][0] is the element id to look up,
    // p[i][1] the markup that replaces it.
    list += u'[' + PreviewJSString(p.Uid) + u',' + PreviewJSString(p.Html) + u']';
  }
  QString readyCode;
  // Each paragraph's code gets its own try block, so an exception in one neither stops the next
  // nor prevents the final "return true".
  for (const QString& code : ready)
    if (!code.isEmpty())
      readyCode += QStringLiteral("try{") + code + QStringLiteral("}catch(err){console.error(err);}");
  // The first loop checks every paragraph and collects its element before the second replaces any,
  // which is what makes a false answer mean an untouched page. jQuery's replaceWith is used
  // because it also runs script elements inside the new markup. The new element is looked up again
  // by id, since e[i] is detached by then, and takes over the "lve-selected" class.
  return QStringLiteral("(function(){if(typeof jQuery!==\"function\")return false;var p=[") + list +
         QStringLiteral(
             "],e=[],i,x;"
             "for(i=0;i<p.length;i++){x=document.getElementById(p[i][0]);"
             "if(!x||!x.classList.contains(\"zv-para\"))return false;"
             "if(typeof activeEditorElement!==\"undefined\"&&activeEditorElement&&x.contains(activeEditorElement))"
             "return false;e.push(x);}"
             "for(i=0;i<p.length;i++){var s=e[i].classList.contains(\"lve-selected\");"
             "jQuery(e[i]).replaceWith(p[i][1]);x=document.getElementById(p[i][0]);"
             "if(s&&x)x.classList.add(\"lve-selected\");}") +
         readyCode + QStringLiteral("return true;})()");
}

} // namespace

TZvPreviewParagraphUpdate::TZvPreviewParagraphUpdate(QWebEngineView* view, std::function<void()> reload)
    : QObject(view), FView(view), FReload(std::move(reload)) {
  connect(view, &QWebEngineView::loadStarted, this, [this] { FLoading = true; });
  // loadFinished is also emitted for a failed load; its result is ignored, so the flag is cleared
  // then too.
  connect(view, &QWebEngineView::loadFinished, this, [this] { FLoading = false; });
}

QString TZvPreviewParagraphUpdate::ParagraphReadyScripts(TZvSite& site, const QString& pageFileName,
                                                         const QString& brickRef) {
  TXMLTag* bv = brickRef.isEmpty() ? nullptr : ResolveBrickRef(site, brickRef);
  if (!bv) return {};
  const TZvDesignURLParts parts = ExplodeDesignUrl(site, QFileInfo(pageFileName).fileName());
  TZvTopic* topic = parts.topic.IsTopic() ? parts.topic.topic : nullptr;
  // An address that names neither a topic nor a pseudo page stands for the home page. A pseudo
  // page leaves topic null and so yields no scripts.
  if (!topic && !parts.topic.IsPseudo()) topic = site.GetHomePage();
  if (!topic) return {};
  // The page buffers belong to the page last written: kept as they are.
  const QString ready = site.FGP_DocReadyJs(), load = site.FGP_DocLoadJs(), code = site.FGP_DocCodeJs(),
                css = site.FGP_DocCss();
  // Only the ready and load buffers are emptied, because only they are read below and must hold
  // nothing but this paragraph's code. Whatever is added to the code and style buffers is dropped
  // when they are restored.
  site.FGP_DocReadyJs().clear();
  site.FGP_DocLoadJs().clear();
  GenerateBrick(*topic, bv, false);
  QString scripts = site.FGP_DocReadyJs() + site.FGP_DocLoadJs();
  site.FGP_DocReadyJs() = ready;
  site.FGP_DocLoadJs() = load;
  site.FGP_DocCodeJs() = code;
  site.FGP_DocCss() = css;
  return scripts;
}

// Listeners hear of the reload before it begins. Without a reload function only the signal is
// sent.
void TZvPreviewParagraphUpdate::ReloadPage(const QString& why) {
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("Preview reloaded after a paragraph change: ") + why);
  Q_EMIT ReloadStarted(why);
  if (FReload) FReload();
}

void TZvPreviewParagraphUpdate::Refresh() {
  QWebEngineView* view = FView;
  TZvSite* site = AppServices().CurrentSite();
  if (!view || !site) return ReloadPage(QStringLiteral("no site or no page"));
  const QUrl url = view->url();
  if (FLoading) return ReloadPage(QStringLiteral("the page is loading"));
  if (!TZvDesignPageRequests::IsDesignPageRequest(url)) return ReloadPage(QStringLiteral("not a design page"));
  // A build holds the site: the reload waits for its end.
  if (IsSiteBuildRunning()) return ReloadPage(QStringLiteral("a build is running"));
  auto* requests = view->findChild<TZvDesignPageRequests*>();
  if (!requests || !requests->Render) return ReloadPage(QStringLiteral("no page renderer"));
  const QString fileName = url.toLocalFile();
  QString shown, fresh;
  if (!ReadPreviewPageText(fileName, shown)) return ReloadPage(QStringLiteral("the page shown cannot be read"));
  requests->Render(fileName);
  if (!ReadPreviewPageText(fileName, fresh)) return ReloadPage(QStringLiteral("the page cannot be read"));
  // A reference into the hash, created empty on the first visit, so places added by the
  // comparisons below are remembered for the next Refresh of this file.
  QSet<QString>& places = FTokenPlaces[fileName];
  TZvDesignPageChange change = CompareDesignPages(shown, fresh, nullptr, &places);
  if (change.Kind == TZvDesignPageChange::TKind::Beyond) {
    // Maybe tokens drawn at random at each writing, at places not met yet: a second writing
    // tells them.
    const QString first = fresh;
    requests->Render(fileName);
    if (!ReadPreviewPageText(fileName, fresh)) return ReloadPage(QStringLiteral("the page cannot be read"));
    // No edit lies between the two writings, so a spot where they differ is not the user's change.
    // For example, a token reading 11 in the shown page, 22 in the first writing and 33 in the
    // second is random.
    change = CompareDesignPages(shown, fresh, &first, &places);
  }
  switch (change.Kind) {
  case TZvDesignPageChange::TKind::Unchanged: return ReloadPage(QStringLiteral("the page's text is the same"));
  case TZvDesignPageChange::TKind::Beyond: return ReloadPage(change.Why);
  case TZvDesignPageChange::TKind::Paragraphs: break;
  }
  QStringList uids, ready;
  for (const TZvDesignPageChange::TParagraph& p : change.Changed) {
    uids << p.Uid;
    // Paragraphs without scripts add an empty string, which the script builder skips.
    ready << ParagraphReadyScripts(*site, fileName, p.Ref);
  }
  // The script's answer comes asynchronously, and this object may have been destroyed with its
  // view by then.
  QPointer<TZvPreviewParagraphUpdate> self(this);
  view->page()->runJavaScript(InPlaceParagraphsScript(change.Changed, ready), [self, uids](const QVariant& done) {
    if (!self) return;
    // A script that ends without a result gives an invalid QVariant, which reads as false and
    // therefore also reloads.
    if (done.toBool())
      Q_EMIT self->ParagraphsShown(uids);
    else
      self->ReloadPage(QStringLiteral("a paragraph is missing from the page or being edited in it"));
  });
}
