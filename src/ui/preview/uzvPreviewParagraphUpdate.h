// The design preview after a change made in the paragraph editor.
//
// The design page shown is written again the way a reload writes it (the preview's request
// handler renders it) and compared with the text the browser has shown (the file as it was
// before, see uzvDesignPageDiff.h). When only paragraphs changed, their new markup is put in
// place of the elements in the loaded page, and the scripts a paragraph starts when the page
// loads (its own script elements and its document-ready scripts) run again for it. The page
// keeps its scroll position, its selected paragraph and everything else. Changes that reach
// beyond the paragraphs (the menu, the theme, the page's options, a paragraph added, removed
// or moved, style rules or scripts of the page) reload the page, as does a page that is still
// loading, a page the site does not own, a whole-site build running, a paragraph being edited
// in the page, or a change that left the page's text as it was (files the page reads, such as
// pictures or service files, may have changed).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class QWebEngineView;
class TZvSite;

class TZvPreviewParagraphUpdate : public QObject {
  Q_OBJECT
 public:
  // Works on the view's page and is owned by the view. reload reloads the page the way its
  // owner reloads it.
  TZvPreviewParagraphUpdate(QWebEngineView* view, std::function<void()> reload);

  // Shows the open site's current state in the design page of the view: in place when only
  // paragraphs changed, else by a reload.
  void Refresh();

  // The scripts that the paragraph's markup leaves for the page's document-ready handler,
  // rendered again for it alone ("" for none). The site's page buffers are left as they were.
  static QString ParagraphReadyScripts(TZvSite& site, const QString& pageFileName, const QString& brickRef);

 Q_SIGNALS:
  // The page shows the new markup of these paragraphs and their scripts have run.
  void ParagraphsShown(const QStringList& uids);
  // The page is being loaded again instead; why, in plain words.
  void ReloadStarted(const QString& why);

 private:
  void ReloadPage(const QString& why);

  QPointer<QWebEngineView> FView;
  std::function<void()> FReload;
  bool FLoading = false;
  // Per design page file: the places of the tokens its writings draw at random.
  QHash<QString, QSet<QString>> FTokenPlaces;
};
