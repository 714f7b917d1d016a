// The shop work frame (frame 30): a side menu over eleven pages of shop settings, each a page
// window of its own made once and docked into the frame. The frame reloads the page it shows
// from the current site whenever the page is shown; the pages write every change at once, so
// leaving the frame saves nothing. A banner tells when no catalogue of the site uses the cart.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"

class QFrame;
class QLabel;
class QStackedWidget;
class QToolButton;
class TDVHtmlLabel;
class TZvCustomForm;

class TZvMainFrameBiz : public TZvCustomMainForm {
  Q_OBJECT
public:
  explicit TZvMainFrameBiz(QWidget* owner = nullptr);

  // --- TZvCustomMainForm ---
  // bActivate false does nothing. Otherwise the Tag's page is shown and loaded (Tags 2-6, 8,
  // 10-14; any other Tag keeps the page); then, on the first activation after a change of the
  // site, the page shown is loaded again.
  void OnActivate(bool bActivate, int Tag) override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // A side button (or any object named like one): shows and loads its page, sets the title
  // and stores the page index as LastBizTab; a side button gets the marker.
  void OnSubmenuClick(QObject* Sender);
  // Loads the page shown: the banner follows the site's use of the cart, then the docked page
  // (named after its sheet with "_form") refills itself.
  void tabECommerceChange();

  // The side button, the sheet and the docked page of a name ("dvlShopcart", "tabShopcart",
  // "tabShopcart"); null when there is none.
  QToolButton* MenuButton(const QString& name) const;
  QWidget* Sheet(const QString& name) const;
  TZvCustomForm* DockedPage(const QString& sheet) const;
  // The name of the sheet shown.
  QString ShownSheet() const;

  QToolButton* FSelectedMenuLabel = nullptr;

  QWidget* pnlSidebar;
  QFrame* shpST;
  QWidget* pnlContent;
  QLabel* lblMainTitle;
  QWidget* pnlInfoCartDisabled;
  TDVHtmlLabel* lblInfoCartDisabled;
  QStackedWidget* tabECommerce;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The page class of a sheet, made docked; null for a page not built yet.
  static TZvCustomForm* MakePage(const QString& sheet);
  void DockPage(TZvCustomForm* page, QWidget* sheet);
  // The docked page shown is told that it is left.
  void LeaveShownPage();
  void PlaceSelectionShape();

  QList<QToolButton*> FMenuButtons;
};
