// The base of the shop frame's pages. A page is made once, either docked into the shop frame
// or as a modal dialog:
// - docked (bCreateAsFrame true): the frame calls LoadContent each time the page is shown, and
//   every change of a control runs the page's change trigger, which writes the whole page into
//   the current site at once;
// - as a dialog: the page fills itself when it is made, changes write nothing, OK writes the
//   page and Cancel leaves the site as it was.
// Filling never writes: LoadContent holds FUpdating, and the trigger does nothing meanwhile.
#pragma once

#include <QtCore/QLoggingCategory>

#include "fzvCustomForm.h"

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TZvSite;

// The trace of the shop pages: their change triggers and the frame's page loads.
Q_DECLARE_LOGGING_CATEGORY(lcZvShop)

// The page writes of one event turn make the shop scripts stale once: the first call of a
// turn holds the deletions of CartFilesDirty until the event loop runs again.
void HoldCartFilesDirtyUntilIdle();

// A key pressed in an amount edit: a printable key is inserted as AmountKeyInsert says (the
// locale's decimal key as ".") or dropped, and true is returned; keys without a printable
// character (backspace, arrows, shortcuts) are left to the edit (false).
bool AmountEditKeyPress(QLineEdit* edit, const QKeyEvent* key);

class TZvShopPage : public TZvCustomForm {
  Q_OBJECT
public:
  // triggerName: the change trigger's name, as its trace shows it ("SetShopcartConfigModified").
  TZvShopPage(QWidget* owner, bool bCreateAsFrame, const char* triggerName);

  // Fills every control from the current site under FUpdating (cleared also when the filling
  // throws); nothing without a site.
  void LoadContent() override;
  // Writes the page into the current site: WritePage, then (unless the page opted out) the
  // shop scripts made stale, then the site marked modified. Run by OK and by the trigger.
  void SavePage();
  // The frame leaves the docked page (another page is chosen, or the frame is left); nothing
  // in the base.
  virtual void LeavePage() {}

  bool FCreateAsFrame;
  bool FUpdating = false;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

protected:
  // The page's content goes here, above the button bar.
  QVBoxLayout* Body() const { return FBody; }
  // Ends the construction of a page: translation and skin, then for a dialog its filling.
  // Each page calls it last in its constructor.
  void FinishCreate();
  // The change trigger: with a docked page outside a filling, traces "<trigger>() called!"
  // and writes the page; otherwise nothing.
  void PageChanged();
  // Whether the page write makes the shop scripts stale (true by default).
  void SetDirtiesCartFiles(bool value) { FDirtiesCartFiles = value; }
  // The help link btnHelp opens; without one the button is hidden.
  void SetHelpLink(int link);

  // The dialog's OK check before the write; false keeps the dialog open (true in the base).
  virtual bool CheckPage() { return true; }
  virtual void FillPage(TZvSite& site) = 0;
  virtual void WritePage(TZvSite& site) = 0;

private:
  QVBoxLayout* FBody;
  const char* FTriggerName;
  bool FDirtiesCartFiles = true;
  int FHelpLink = -1;
};
