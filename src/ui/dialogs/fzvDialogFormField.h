// The form field editor: creates one field of a form from a preset, or edits a stored
// "formfield" element (Load) and writes it back (Save), key by key. Opened by the paragraph
// editor for the fields of a form paragraph and by the shop's order-form page for the custom
// fields of the order form; the callers add and remove the elements themselves.
#pragma once

#include <QtCore/QList>

#include <algorithm>
#include <QtWidgets/QLineEdit>

#include "fzvCustomForm.h"
#include "sDVXML.h"
#include "uzvAppServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDVColorBox;

// A number box with arrows: Up and Down (and the wheel) step the arrows' position between
// its bounds and show it; typing leaves any text, and a whole number within the bounds moves
// the arrows there. The OK checks read the text.
class TZvArrowEdit : public QLineEdit {
  Q_OBJECT
 public:
  TZvArrowEdit(QWidget* parent, int lower, int upper, int position, int step = 1);
  int Lower() const { return FLower; }
  int Upper() const { return FUpper; }
  void SetBounds(int lower, int upper);
  int Position() const { return FPosition; }
  // Moves the arrows (brought into the bounds) and shows the position.
  void SetPosition(int position);
  // The text as a whole number; ok tells whether it is one.
  int Number(bool* ok) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Step(int steps);
  int FLower, FUpper, FPosition, FStep;
};

// Field kinds, in the order of the kind list; "type" stores their names.
enum class TZvFieldKind { Input, PopupList, ChoiceList, Label, File, Range, Color, Confirm, OnOff };
// The stored name of a kind and back ("input" for an unknown name).
QString FieldKindName(TZvFieldKind kind);

// The presets of a new field, in list order.
enum class TZvFieldPreset {
  ShortText,
  LongMessage,
  RadioList,
  CheckList,
  PopupList,
  OnOff,
  Email,
  Integer,
  Decimal,
  Date,
  DateRange,
  Url,
  Label,
  Range,
  Color,
  Confirmation,
  Password,
  AttachedFiles
};

// What the OK checks look at, read from the controls.
struct TZvFormFieldEntry {
  bool OnOffNeedsName = false;  // on/off field while the dependent-field list shows
  bool TextPageCurrent = false; // the text page is the current property page
  QString Label, Hint;
  bool FilePanelShown = false;
  QString AcceptedFiles;
  bool CustomWidthEnabled = false;
  QString Width;
  bool LengthsEnabled = false; // the minimum length box is enabled
  QString MinLen, MaxLen;
};
struct TZvFormFieldRefusal {
  QString Message;
  TZvMsgKind Kind = TZvMsgKind::Warning;
  QString Focus; // objectName of the control that gets the focus; empty for none
};
// The refusals of the OK checks in order; empty when the field may be saved. Only a width
// refusal lets the length checks run after it.
QList<TZvFormFieldRefusal> CheckFormFieldEntry(const TZvFormFieldEntry& entry);

// The help texts of the NAME and VALUE links and of the file types link.
QString FormFieldNameHelp();
QString FormFieldFileTypesHelp();

// A relative date ("-18+0"): the sign of the years, the years, the sign of the days, the days.
struct TZvRelativeDate {
  QString YearSign, Years, DaySign, Days;
};
// Splits a stored relative date into parts over the given presets; false when text does not
// begin with "+" or "-".
bool ParseRelativeDate(const QString& text, TZvRelativeDate& date);
// The stored form; an empty number counts as "0".
QString RelativeDateText(const TZvRelativeDate& date);

class TZvDialogFormField : public TZvCustomForm {
  Q_OBJECT
 public:
  TZvDialogFormField(QWidget* owner, bool bUseISForm2mail, int UploadFieldAccepted, bool bOrderField);

  // Every field of the form, in order (the paragraph editor's): an on/off field shows and hides
  // the others.
  void SetFormFields(const TXMLTags& fields) { FFormFields = fields; }
  // Whether a text field may append its value to the mail's subject (the order form's fields
  // may not).
  void SetAllowAppend(bool allow) { FAllowAppend = allow; }
  // Whether a file field may be added, as created: 0 no, 1 yes, 2 the form has one.
  int UploadFieldAccepted() const { return FUploadFieldAccepted; }
  // Whether the fields an on/off field shows and hides changed: the page's script changes.
  bool OnOffScriptChanged() const { return FOnOffScriptChanged; }

  // Fills the dialog from a stored field and makes it an editing dialog.
  void Load(TXMLTag* formField);
  // Writes the dialog into the element (a new empty "formfield" or the one given to Load).
  void Save(TXMLTag* formField);

  TZvFieldKind Kind() const;
  // Whether the dialog was filled by Load.
  bool Loaded() const { return FLoaded; }

  // Events.
  void btnContinueClick();
  void rgbFieldTypeClick();
  void UpdateFieldTypeView();
  void cbxFieldValidatorChange();
  void chkHiddenClick();
  void cbxFieldWidthChange();
  void UpdateDateControls();
  void cbxFieldMaxFilesChange();
  void mmoFieldListChange();
  void sbtMinValClick();
  void FillSubfieldList();
  void lvsFieldsDblClick(QTreeWidgetItem* item);
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // State (see the callers' protocol in the .cpp).
  bool FUseISForm2mail = false;
  bool FOrderField = false;
  int FUploadFieldAccepted = 0; // 0: no file field, 1: one may be added, 2: the form has one
  bool FAllowAppend = true;
  TXMLTags FFormFields;
  bool FOnOffScriptChanged = false;

  // Preset page.
  QStackedWidget* pgcSteps = nullptr;
  QWidget* tabPresets = nullptr;
  QListWidget* lbxPresetFields = nullptr; // rows: the preset (UserRole) and its icon's name (UserRole + 1)
  // Field page.
  QWidget* tabField = nullptr;
  QComboBox* rgbFieldType = nullptr; // the kind list: set by the presets, never offered
  QLabel* vimFieldIcon = nullptr;
  QLabel* lblFieldType = nullptr;
  QLineEdit* edtFieldLabel = nullptr;
  QLabel* dvlNAMEhint = nullptr;
  QLabel* lblFieldWidth = nullptr;
  QComboBox* cbxFieldWidth = nullptr;
  TZvArrowEdit* edtFieldWidth = nullptr;
  QCheckBox* chkPassword = nullptr;
  QLineEdit* edtHintText = nullptr;
  QStackedWidget* pgcFieldProps = nullptr;
  // Text page.
  QWidget* tabInputProps = nullptr;
  QLabel* lblFieldValidator = nullptr;
  QComboBox* cbxFieldValidator = nullptr;
  QLabel* lblMinLen = nullptr;
  TZvArrowEdit* edtMinLen = nullptr;
  QLabel* lblMaxLen = nullptr;
  TZvArrowEdit* edtMaxLen = nullptr;
  QLabel* lblFieldHeight = nullptr;
  QSpinBox* edtFieldHeight = nullptr;
  QWidget* pnlRegExp = nullptr;
  QLineEdit* edtRegExp = nullptr;
  QLineEdit* edtRegExpErrMsg = nullptr;
  QCheckBox* chkRegExpIgnoreCase = nullptr;
  QLabel* lblDefaultValue = nullptr;
  QLineEdit* edtDefaultValue = nullptr;
  QCheckBox* chkRequired = nullptr;
  QCheckBox* chkHidden = nullptr;
  QCheckBox* chkConfirmed = nullptr;
  QCheckBox* chkAppend2Subject = nullptr;
  QCheckBox* chkUseMailAsExp = nullptr;
  QCheckBox* chkAutocomplete = nullptr;
  QCheckBox* chkSpellCheck = nullptr;
  QWidget* pnlDate = nullptr;
  QCheckBox* chkMinDate = nullptr;
  QWidget* pnlMinDate = nullptr;
  QRadioButton* rbtMinDateRel = nullptr;
  QComboBox* cbxMinDateYearSign = nullptr;
  QLineEdit* edtMinDateYears = nullptr;
  QComboBox* cbxMinDateDaySign = nullptr;
  QLineEdit* edtMinDateDays = nullptr;
  QRadioButton* rbtMinDateFix = nullptr;
  QLineEdit* edtMinDate = nullptr;
  QCheckBox* chkMaxDate = nullptr;
  QWidget* pnlMaxDate = nullptr;
  QRadioButton* rbtMaxDateRel = nullptr;
  QComboBox* cbxMaxDateYearSign = nullptr;
  QLineEdit* edtMaxDateYears = nullptr;
  QComboBox* cbxMaxDateDaySign = nullptr;
  QLineEdit* edtMaxDateDays = nullptr;
  QRadioButton* rbtMaxDateFix = nullptr;
  QLineEdit* edtMaxDate = nullptr;
  QCheckBox* chkShowWeek = nullptr;
  QWidget* pnlDateRange = nullptr;
  QCheckBox* chkDaterangeMaxDays = nullptr;
  QLineEdit* edtDaterangeMaxDays = nullptr;
  QLabel* lblDaterangeDays = nullptr;
  QWidget* pnlFile = nullptr;
  QComboBox* cbxFieldMaxSize = nullptr;
  QLineEdit* edtAcceptedFileExts = nullptr;
  QLabel* dvlAcceptedFileExts = nullptr;
  QComboBox* cbxFieldMaxFiles = nullptr;
  QLabel* lblFieldDefFiles = nullptr;
  QComboBox* cbxFieldDefFiles = nullptr;
  // List page.
  QWidget* tabListProps = nullptr;
  QPlainTextEdit* mmoFieldList = nullptr;
  QLabel* dvlVALUEhint = nullptr;
  QLabel* lblListColumns = nullptr;
  QComboBox* cbxListColumns = nullptr;
  QLabel* lblListDefault = nullptr;
  QComboBox* cbxListDefault = nullptr;
  QCheckBox* chkListRequired = nullptr;
  // Range page.
  QWidget* tabRangeProps = nullptr;
  TZvArrowEdit* edtMinVal = nullptr;
  TZvArrowEdit* edtMaxVal = nullptr;
  QSpinBox* edtStepVal = nullptr;
  QLabel* lblDefVal = nullptr;
  TZvArrowEdit* edtDefVal = nullptr;
  // Colour page.
  QWidget* tabColorProps = nullptr;
  TDVColorBox* dvcFieldColor = nullptr;
  // Confirm page.
  QWidget* tabConfirmProps = nullptr;
  QPlainTextEdit* mmoConfirmMsg = nullptr;
  QCheckBox* chkConfirmRequired = nullptr;
  QWidget* pnlOnOffDefault = nullptr;
  QComboBox* cbxOnOffDefault = nullptr;
  QWidget* pnlSubfields = nullptr;
  QTreeWidget* lvsFields = nullptr;
  // Buttons.
  QPushButton* btnContinue = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void SetKind(TZvFieldKind kind);
  void ApplyPreset(TZvFieldPreset preset);
  void ShowFieldPage(bool show);
  void SetIconAndCaption(const char* icon, const QString& caption);
  void LoadDate(const QString& value, bool isMin);
  QString SavedDate(bool isMin) const;
  bool Shown(const QWidget* w) const;
  QString ConfirmAdvice() const;
  QString OnOffDefaultMsg() const;
  int ValidatorIndex() const;
  bool IsDateValidator() const;
  bool IsDateRangeValidator() const;

  bool FLoaded = false;
  bool FUpdating = false;
  bool FRadioList = false; // a choice list takes one choice only
  QString FDateFormat;
};
