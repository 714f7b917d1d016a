// The preview's context menus: a right click runs a script in the page that finds the block
// under the mouse and sends "popupmenu=topic:" back; the menus then fit the paragraph, item
// or group item menu to that block (the frame's FContextBrick) and show it at the clicked
// point. Owned by the frame (TZvMainFrameTopics::PreviewMenus()).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QAction;
class QMenu;
class QPoint;
class IZvTopicsPartHost;

class TZvTopicsPreviewMenus {
 public:
  explicit TZvTopicsPreviewMenus(IZvTopicsPartHost& host);

  // Makes the paragraph, item, group item and add-pictures menus with their entries.
  void BuildPreviewMenus();
  // A right click at a point of the preview: the script that finds the block there.
  void PreviewContextMenu(const QPoint& pos);
  // The script of a right click at page point (x, y) for the current state; empty when no
  // menu may show.
  QString PreviewContextScript(int x, int y) const;
  // "popupmenu=topic:" and "popupmenu=shopbtn:" with the text after the first ":".
  void PopupTopicMenu(const QString& args);
  // A page point (CSS pixels) on the screen, under the preview's zoom.
  QPoint PreviewPointToGlobal(int x, int y) const;
  // Shows a menu at a page point (through the frame's FPopupMenu when set).
  void PopupAt(QMenu* menu, int x, int y);
  // The add-pictures menu of an album at a page point.
  void PopupAddPictures(int x, int y);
  // A menu entry of the preview's menus by its name.
  QAction* MenuAction(const QString& name) const;
  // The entries of the paragraph menu (its submenus' included), none before it is built.
  QList<QAction*> ParagraphMenuEntries() const;

 private:
  // The entry of a menu, run by its name.
  void RunMenuEntry(QAction* a);
  void ShowGroupItemsMenu(const QString& id, const QStringList& fields, const QPoint& at);
  void ShowParagraphMenu(const QString& id, const QPoint& at);
  void ShowItemsMenu(const QString& id, const QPoint& at);

  IZvTopicsPartHost& H;
  QMenu* popTopicParag = nullptr;
  QMenu* popTopicItems = nullptr;
  QMenu* popGroupItems = nullptr;
  QMenu* popAddPics = nullptr;
};
