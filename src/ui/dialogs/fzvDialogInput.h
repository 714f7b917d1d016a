// The input dialog: one value asked on one of two pages, a multi-line text (page 0) or a
// labelled value with a colour and, where the caller wants them, a unit and an icon (page 1).
// The caller sets the caption and loads the value before showing it and takes the result after
// OK; the window itself only moves the focus to the value and manages the icon.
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

// The value page's value as the dialog shows and returns it.
struct TZvInputValue {
  QString Label;
  // The number as typed (digits only).
  QString Value = QStringLiteral("100");
  // "#RRGGBB", empty for Auto (no colour of its own).
  QString Colour;
  // Shown only after SetUnitVisible.
  QString Unit;
  // A symbol character, an icon-font class list, "MEDIA_UID_" + id or a bare media id; empty
  // for none. Chosen only after SetIconButtonsVisible.
  QString Icon;
};

class TZvDialogInput : public TZvCustomForm {
  Q_OBJECT
public:
  // tab: 0 the text page, 1 the value page.
  TZvDialogInput(QWidget* owner, int tab);

  // The text above the value.
  void SetPrompt(const QString& text);

  // The text page's lines.
  void SetText(const QString& text);
  QString Text() const;

  // The value page: shows the value (the arrows, while there, start from it) and gives it back.
  void Load(const TZvInputValue& value);
  TZvInputValue Result() const;
  // The caption of the value.
  void SetValueCaption(const QString& text);
  // The value takes any number: the arrows, which stop at 0 and 100, go.
  void HideArrows();
  // Shows the unit row, and the icon buttons (the one that fits the icon).
  void SetUnitVisible(bool visible);
  void SetIconButtonsVisible(bool visible);

  // Shows the icon picker modally: true on OK. Tests answer it instead.
  void SetIconPickerRunner(std::function<bool(TZvDialogBrowseIcon&)> run) { FRunIconPicker = std::move(run); }

  void btnIconClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateIconButtons();

  // The value's icon (TZvInputValue::Icon).
  QString FIconUID;
  bool FIconButtons = false;
  std::function<bool(TZvDialogBrowseIcon&)> FRunIconPicker;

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
};
