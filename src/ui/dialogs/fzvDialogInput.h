// The input dialog: one value asked on one of two pages, a multi-line text (page 0) or a
// labelled value with a colour and, where the caller wants them, a unit and an icon (page 1).
// The caller sets the caption and the controls before showing it and reads them after OK; the
// window itself only moves the focus to the value and manages the icon.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TDVColorBox;
class TZvDialogBrowseIcon;

// Up and down arrows beside a number edit: they step the edit's value between Min and Max,
// as do the arrow keys inside the edit.
class TZvUpDown : public QWidget {
  Q_OBJECT
public:
  TZvUpDown(QWidget* parent, QLineEdit* associate);

  int Position() const { return FPosition; }
  void SetPosition(int value);
  int Min = 0;
  int Max = 100;
  // Detached, the arrows no longer follow or write the edit.
  void SetAssociate(QLineEdit* associate);
  QLineEdit* Associate() const { return FAssociate; }
  void Step(int delta);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit* FAssociate = nullptr;
  QToolButton* FUp = nullptr;
  QToolButton* FDown = nullptr;
  int FPosition = 0;
};

class TZvDialogInput : public TZvCustomForm {
  Q_OBJECT
public:
  // tab: 0 the text page, 1 the value page.
  TZvDialogInput(QWidget* owner, int tab);

  // The value's icon: a symbol character, an icon-font class list, "MEDIA_UID_" + id or a
  // bare media id; empty for none.
  QString FIconUID;

  QLabel* lblTitle = nullptr;
  QStackedWidget* pgcInput = nullptr;
  QWidget* tabMemo = nullptr;
  QWidget* tabTextPercent = nullptr;
  QPlainTextEdit* mmoInput = nullptr;
  QLineEdit* edtPercentName = nullptr;
  QLabel* lblPercentVal = nullptr;
  QLineEdit* edtPercentVal = nullptr;
  TZvUpDown* updPercentVal = nullptr;
  QLabel* lblPercentClr = nullptr;
  TDVColorBox* dvcPercentClr = nullptr;
  QLabel* LblUnit = nullptr;
  QComboBox* cbxUnit = nullptr;
  QPushButton* btnIconOn = nullptr;
  QPushButton* btnIconOff = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // Shows the unit row, and the icon buttons (the one that fits FIconUID).
  void SetUnitVisible(bool visible);
  void SetIconButtonsVisible(bool visible);

  // Shows the icon picker modally: true on OK. Tests replace it.
  std::function<bool(TZvDialogBrowseIcon&)> FRunIconPicker;

  void btnIconClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void UpdateIconButtons();
  bool FIconButtons = false;
};
