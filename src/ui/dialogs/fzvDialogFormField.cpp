/*
 * Builds the dialog that creates or edits one form field, together with the number box it uses and
 * the checks run on OK. A new field starts from a preset, which ApplyPreset turns into widget
 * values; an existing one is spread over the same widgets by Load. The kind held in the hidden
 * combo rgbFieldType and the index of cbxFieldValidator are the shared state from which
 * rgbFieldTypeClick, cbxFieldValidatorChange and UpdateFieldTypeView derive what is shown and
 * enabled. OK copies the widgets into a plain entry, and the dialog is accepted when
 * CheckFormFieldEntry refuses nothing. Save writes the widgets to the element and consults their
 * visibility, so code that hides a control can also change what is stored.
 */
#include "fzvDialogFormField.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvControlHelpers.h"
#include "uzvFormFields.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"

// The callers' protocol. Create with the owner, whether the site's form service handles topic
// forms, whether a file field may be added (0 no, 1 yes, 2 the form has one already) and
// whether the field belongs to the shop's order form; set the caption and, from the paragraph
// editor, the form's fields (SetFormFields: every field of the form, in order); the order-form
// page turns SetAllowAppend off. To edit, call Load with the element. On the modal result OK the
// caller calls Save with a new "formfield" element (added where it wants it) or with the
// element given to Load, and asks OnOffScriptChanged to decide how to refresh the preview.

namespace {

// Reads the bytes as Latin-1, so the literals given here have to be plain ASCII: an accented
// letter in a UTF-8 source would come out as two characters.
QString S(const char* s) { return QString::fromLatin1(s); }

// Without a DataModule1 the icon is empty and the dialog can still be built, with blank places
// where the pictures would be.
QIcon NamedIcon(const char* name, int size) {
  return DataModule1 ? DataModule1->Icon(QString::fromLatin1(name), size) : QIcon();
}

// Caption is source text for ZvTr and may be shown in another language. Name is what Save stores
// and Load compares, so it has to stay untranslated and unchanged, or fields already stored would
// no longer be recognised.
struct TNamedEntry {
  const char* Caption;
  const char* Name;
};

// The validators, in list order (the two date ranges get their format appended).
const TNamedEntry kValidators[] = {
    {ZvTrNoop("No validator"), "none"},
    {ZvTrNoop("Alphabetic text"), "alphabetic"},
    {ZvTrNoop("Alphanumeric text"), "alphanumeric"},
    {ZvTrNoop("Numeric"), "numeric"},
    {ZvTrNoop("Decimal"), "decimal"},
    {ZvTrNoop("Email"), "email"},
    {ZvTrNoop("Date (mm/dd/yyyy)"), "dateus"},
    {ZvTrNoop("Date (dd/mm/yyyy)"), "datefr"},
    {ZvTrNoop("Date range"), "daterangeus"},
    {ZvTrNoop("Date range"), "daterangefr"},
    {ZvTrNoop("Time"), "time"},
    {ZvTrNoop("URL (web address)"), "url"},
    {ZvTrNoop("Custom"), "custom"},
};
// Positions in kValidators, which are also the combo indexes. Other positions are used as bare
// numbers: 3 numeric, 4 decimal, 6 to 9 the dates and date ranges, 11 the web address. Inserting
// or moving a row means changing these constants and each such number in the constructor,
// IsDateValidator, IsDateRangeValidator, ApplyPreset, UpdateFieldTypeView and
// cbxFieldValidatorChange.
constexpr int kValidatorEmail = 5, kValidatorCustom = 12;

// The width choices; "Automatic" and "XXLarge" store the same name.
const TNamedEntry kWidths[] = {
    {ZvTrNoop("Automatic"), "xxlarge"}, {ZvTrNoop("Mini"), "mini"},     {ZvTrNoop("Small"), "small"},
    {ZvTrNoop("Normal"), "normal"},     {ZvTrNoop("Large"), "large"},   {ZvTrNoop("XLarge"), "xlarge"},
    {ZvTrNoop("XXLarge"), "xxlarge"},   {ZvTrNoop("Custom"), "custom"},
};
// Position of "Custom" in kWidths. Load takes the first row whose name matches, so a stored
// "xxlarge" comes back as row 0, "Automatic", and not as row 6; Save writes the same name for
// both, so the stored value does not change.
constexpr int kWidthCustom = 7;

// Indexed with int(TZvFieldKind), so the order has to follow that enum. The items of rgbFieldType
// are added in the same order, because Kind() turns the combo index straight into the enum.
const char* const kKindNames[] = {"input", "popuplist", "choicelist", "label", "file",
                                  "range", "color",     "confirm",    "onoff"};

// Sizes in KB, shown as text. The constructor and Load select "200" by its text, so that entry has
// to remain in the table for the default to be found.
const int kFileSizes[] = {10,   20,   30,   40,   50,   60,   70,   80,   90,    100,   150,   200,   250,
                          300,  350,  400,  450,  500,  600,  700,  800,  900,   1000,  1100,  1200,  1300,
                          1400, 1500, 1600, 1700, 1800, 1900, 2000, 5000, 10000, 15000, 20000, 50000, 100000};

// One line of the preset list: Caption is translated when the row is added, Icon is a name for
// NamedIcon.
struct TPresetRow {
  const char* Caption;
  const char* Icon;
};
// A row's position is its TZvFieldPreset value: the constructor stores the position in the list
// item and btnContinueClick casts it back. The rows therefore have to stay in the order of the
// enum, also where some of them are not offered.
const TPresetRow kPresets[] = {
    {ZvTrNoop("Short text (only one line)"), "form-textbox"},
    {ZvTrNoop("Long message (multiple lines)"), "text-box-outline"},
    {ZvTrNoop("Single selection list (radio buttons)"), "radiobox-marked"},
    {ZvTrNoop("Multiple selection list (check boxes)"), "checkbox-outline"},
    {ZvTrNoop("Popup list"), "form-dropdown"},
    {ZvTrNoop("On/Off button"), "toggle-switch-outline"},
    {ZvTrNoop("Email"), "at"},
    {ZvTrNoop("Integer value"), "numeric"},
    {ZvTrNoop("Decimal value"), "decimal"},
    {ZvTrNoop("Date"), "clock-time-eight-outline"},
    {ZvTrNoop("Date range"), "calendar-range-outline"},
    {ZvTrNoop("URL (web address)"), "web"},
    {ZvTrNoop("Label"), "information-box-outline"},
    {ZvTrNoop("Range"), "electric-switch-closed"},
    {ZvTrNoop("Color"), "palette-outline"},
    {ZvTrNoop("Confirmation"), "check-bold"},
    {ZvTrNoop("Password"), "form-textbox-password"},
    {ZvTrNoop("Attached files"), "paperclip"},
};

// A link label reachable with the keyboard.
QLabel* LinkLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = Named(new QLabel(parent), name);
  // The label's own text is markup around the translated caption, so the plain source caption is
  // kept beside it in a property.
  l->setProperty("zvLinkCaption", QString::fromUtf8(caption));
  // The caption is escaped because it goes into rich text. The target "#" leads nowhere: the click
  // arrives as linkActivated, which the dialog connects to a help message.
  l->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(HtmlEscape(ZvTr(caption))));
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  l->setFocusPolicy(Qt::StrongFocus);
  return l;
}

// Takes out the first question mark and leaves later ones and the spaces alone: "New user ?"
// becomes "New user " and "Sure? Really?" becomes "Sure Really?". A text without one is returned
// unchanged.
QString FirstQuestionMarkRemoved(QString s) {
  const qsizetype at = s.indexOf(u'?');
  if (at >= 0) s.remove(at, 1);
  return s;
}

// A message with a single OK button, so the answer needs no checking.
void ShowMessage(const QString& text, TZvMsgKind kind) { AppServices().MessageBox(text, kind, mbOK, mbOK); }

} // namespace

// ---- number box with arrows ----

TZvArrowEdit::TZvArrowEdit(QWidget* parent, int lower, int upper, int position, int step)
    : QLineEdit(parent), FLower(lower), FUpper(upper), FPosition(position), FStep(step) {
  // FPosition already holds the start value from the initialiser list, and the text is set before
  // textChanged is connected, so this first text is not parsed again.
  setText(QString::number(position));
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
  // FPosition follows the typed text as long as it is a number within the bounds; other text stays
  // visible but does not change it. With bounds 10 to 500, replacing the content by typing 600
  // passes through 6 (refused), 60 (taken) and 600 (refused): the position is then 60 while
  // Number() returns 600.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok && n >= FLower && n <= FUpper) FPosition = n;
  });
}

// An upper bound below the lower one is raised to it, since std::clamp needs an ordered pair: 8
// and 3 give the range 8 to 8. The position is clamped but the text is not rewritten; a caller
// that wants both to agree calls SetPosition afterwards.
void TZvArrowEdit::SetBounds(int lower, int upper) {
  FLower = lower;
  FUpper = std::max(lower, upper);
  FPosition = std::clamp(FPosition, FLower, FUpper);
}

// Clamps first and then shows the result. setText may fire textChanged, whose handler reads the
// same number back, so the position stays as set here.
void TZvArrowEdit::SetPosition(int position) {
  FPosition = std::clamp(position, FLower, FUpper);
  setText(QString::number(FPosition));
}

// The number as typed, whatever the bounds say. Text that is not a number gives 0 with ok false,
// so 0 alone does not tell a real zero from a failure.
int TZvArrowEdit::Number(bool* ok) const { return text().trimmed().toInt(ok); }

// Counts from the last valid position and not from the text, so an arrow also recovers from
// unreadable input. With step 5, 150 becomes 155, and 498 stops at the upper bound 500. setText
// does not emit editingFinished, so it is emitted here; the range page relies on it to adjust its
// bounds.
void TZvArrowEdit::Step(int steps) {
  SetPosition(FPosition + steps * FStep);
  Q_EMIT editingFinished();
}

void TZvArrowEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) return Step(1);
  if (event->key() == Qt::Key_Down) return Step(-1);
  QLineEdit::keyPressEvent(event);
}

// One step per wheel event, however large its angle. The event is accepted even when nothing
// moved, so a parent that scrolls does not react to it as well.
void TZvArrowEdit::wheelEvent(QWheelEvent* event) {
  if (event->angleDelta().y() != 0) Step(event->angleDelta().y() > 0 ? 1 : -1);
  event->accept();
}

// ---- checks and texts ----

QString FieldKindName(TZvFieldKind kind) { return QString::fromLatin1(kKindNames[int(kind)]); }

// The sample lines, such as Red((R)), are literals outside ZvTr, so a translation cannot alter the
// syntax they show. The adjacent string pieces join into one key for ZvTr: their line breaks may
// move, but a changed word makes a different key.
QString FormFieldNameHelp() {
  return ZvTr(
             "To customize the form's field NAME and VALUE data, add them between double parenthesis (( )) after the "
             "Label field (for the NAME) and/or after each item of your list  (for the VALUE in popup and choice "
             "list). Here is a popup list field sample which use this syntax :") +
         S("\n\n") + ZvTr("The label :") + S("\nChoose your color((color))\n\n") + ZvTr("The list:") +
         S("\nRed((R))\nGreen((G))\n\n") +
         ZvTr("When the form will be submitted (for instance sent to you by email), you will (for instance) receive ") +
         S("\"color=R\"") +
         ZvTr(
             " in the result. Without the use of the (( )) syntax, Zarvo build NAMEs itself, so you would have "
             "received "
             "instead ") +
         S("\"chooseyourcolor=Red\".\n");
}

// Serves two places: the help link beside the file types, and the refusal in CheckFormFieldEntry
// when the list does not start with a dot.
QString FormFieldFileTypesHelp() {
  return ZvTr(
             "Enter here the list of file you authorized and leave blank if all types of files are accepted. List must "
             "contain the full extension with ") +
         S("\".\"") + ZvTr(" and separated with ") + S("\"|\".\n") +
         ZvTr("For example if you want to only authorize 3 types of images such as JPG, GIF and PNG then enter:") +
         S("\n\n.jpg|.gif|.png");
}

// Judges a plain copy of the inputs and touches no widget. An empty result means the entry is
// accepted. The checks up to the file types return at once with a single refusal; width and
// lengths are collected, so these two can be reported together. Focus carries the object name of
// the widget to go to, which btnOKClick looks up.
QList<TZvFormFieldRefusal> CheckFormFieldEntry(const TZvFormFieldEntry& e) {
  const QString label = S("edtFieldLabel");
  // The closing "))" is searched for behind the opening pair, so one that stands earlier in the
  // label does not count. In "Color((c))" open is 5 and close is 8, and the NAME is the 8 - 5 - 2
  // = 1 character from position 7. An opening pair that is not closed leaves close at -1, the same
  // as no NAME.
  const qsizetype open = e.Label.indexOf(S("(("));
  const qsizetype close = open >= 0 ? e.Label.indexOf(S("))"), open + 2) : -1;
  // 1. An on/off button that shows or hides fields is addressed by its NAME.
  if (e.OnOffNeedsName && (close < 0 || e.Label.mid(open + 2, close - open - 2).trimmed().isEmpty())) {
    // Builds an example from the user's own label. In English "Field name" becomes "field_name",
    // so the label "Details" is answered with "Details((field_name))".
    QString name = ZvTr("Field name").toLower();
    name.replace(u' ', u'_');
    return {{ZvTr("Please enter a field name in the label.") + S("\n\n") + ZvTr("Example :") + u'\n' + e.Label +
                 S("((") + name + S("))"),
             TZvMsgKind::Warning, label}};
  }
  // 3. The NAME between "((" and "))".
  if (e.TextPageCurrent && close >= 0) {
    const QString name = e.Label.mid(open + 2, close - open - 2).trimmed();
    // An empty NAME passes here, since only the on/off button needs one. The letters are compared
    // as plain ASCII: "color_2" is accepted, while "2color" fails on its first digit and "Color"
    // on its capital.
    bool valid = name.isEmpty() || !name.at(0).isDigit();
    for (QChar c : name)
      if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')) valid = false;
    if (!valid)
      return {{ZvTr("Field NAME ((%s)) contains invalid characters. Allowed characters are lower case letters, numbers "
                    "(but not at the first position) and the underscore character. Spaces are not allowed.")
                   .replace(S("%s"), name),
               TZvMsgKind::Warning, label}};
  }
  // 4. The hint goes into the published page's attributes and scripts: whatever the kind.
  if (e.Hint.contains(u'"') || e.Hint.contains(u'\\'))
    return {{ZvTr("The hint text must not contain the characters ") + S("\" \\"), TZvMsgKind::Information,
             S("edtHintText")}};
  // The remaining checks concern controls of the text page. When another page is current those
  // controls may still hold old text, which must not block OK.
  if (!e.TextPageCurrent) return {};
  // 5. File types.
  if (e.FilePanelShown && !e.AcceptedFiles.isEmpty() && !e.AcceptedFiles.startsWith(u'.'))
    return {{FormFieldFileTypesHelp(), TZvMsgKind::Error, S("edtAcceptedFileExts")}};
  QList<TZvFormFieldRefusal> refusals;
  // 6. The custom width; a failure here lets the length checks run.
  if (e.CustomWidthEnabled) {
    // Readability is tested before the range, because a failed conversion yields 0 and would
    // otherwise be reported as too narrow. 10 and 500 pass, 9 and 501 are refused. The arrows of
    // edtFieldWidth stop at these same bounds, but typed text does not, so the test is needed
    // here.
    bool ok = false;
    const int w = e.Width.trimmed().toInt(&ok);
    const QString focus = S("edtFieldWidth");
    if (!ok)
      refusals.append({ZvTr("Invalid field width."), TZvMsgKind::Warning, focus});
    else if (w < 10)
      refusals.append({ZvTr("Field width must be >= %d").replace(S("%d"), S("10")), TZvMsgKind::Warning, focus});
    else if (w > 500)
      refusals.append({ZvTr("Field width must be <= %d").replace(S("%d"), S("500")), TZvMsgKind::Warning, focus});
  }
  // 7. Lengths.
  if (e.LengthsEnabled) {
    // One refusal at most, in this order: unreadable, minimum above maximum, negative minimum,
    // maximum above 4000. If the minimum can be read, the unreadable one must be the maximum and
    // the focus goes there; if both are unreadable it goes to the minimum. 5 and 3 are refused for
    // their order, -1 and 10 for the negative minimum, 0 and 4000 pass.
    bool okMin = false, okMax = false;
    const int mn = e.MinLen.trimmed().toInt(&okMin);
    const int mx = e.MaxLen.trimmed().toInt(&okMax);
    if (!okMin || !okMax)
      refusals.append(
          {ZvTr("Invalid minimum or maximum length."), TZvMsgKind::Warning, S(okMin ? "edtMaxLen" : "edtMinLen")});
    else if (mn > mx)
      refusals.append({ZvTr("Minimum length must be <= maximum length."), TZvMsgKind::Warning, S("edtMinLen")});
    else if (mn < 0)
      refusals.append({ZvTr("Minimum length must be >= %d characters.").replace(S("%d"), S("0")), TZvMsgKind::Warning,
                       S("edtMinLen")});
    else if (mx > 4000)
      refusals.append({ZvTr("Maximum length must be <= %d characters.").replace(S("%d"), S("4000")),
                       TZvMsgKind::Warning, S("edtMaxLen")});
  }
  // Holds nothing, a width refusal, a length refusal or both, with the width first.
  return refusals;
}

// Splits a date relative to today, written as sign, years, sign, days. "+1-30" gives "+", "1",
// "-", "30". Text without a leading sign, such as "01/01/2000", returns false and leaves date
// untouched, which lets LoadDate take it as a fixed date. The parts are kept as text and are not
// checked to be numbers.
bool ParseRelativeDate(const QString& text, TZvRelativeDate& date) {
  if (text.isEmpty() || (text.at(0) != u'+' && text.at(0) != u'-')) return false;
  date.YearSign = text.left(1);
  const QString rest = text.mid(1);
  qsizetype at = rest.indexOf(u'+');
  QString daySign = S("+");
  if (at < 0) {
    at = rest.indexOf(u'-');
    daySign = S("-");
  }
  // Without a second sign the rest is the years alone. DaySign and Days keep what the caller put
  // there, so a caller has to fill in its defaults beforehand: LoadDate does, and reads "+2" as
  // two years and 0 days.
  if (at < 0) {
    date.Years = rest;
    return true;
  }
  date.Years = rest.left(at);
  date.DaySign = daySign;
  date.Days = rest.mid(at + 1);
  return true;
}

// The counterpart of ParseRelativeDate. An empty number is written as 0, so that both signs are
// followed by something: "+", "", "+", "7" gives "+0+7".
QString RelativeDateText(const TZvRelativeDate& d) {
  const auto number = [](const QString& n) {
    return n.trimmed().isEmpty() ? S("0") : n.trimmed();
  };
  return d.YearSign + number(d.Years) + d.DaySign + number(d.Days);
}

// ---- the dialog ----

TZvDialogFormField::TZvDialogFormField(QWidget* owner, bool bUseISForm2mail, int UploadFieldAccepted, bool bOrderField)
    : TZvCustomForm(owner) {
  // FUpdating is true until the constructor returns, and the rollback then restores it.
  // chkHiddenClick and the change handler of lvsFields test it to tell changes made by the program
  // from those of the user.
  QScopedValueRollback<bool> updating(FUpdating, true);
  setObjectName(S("TZvDialogFormField"));
  FUseISForm2mail = bUseISForm2mail;
  FUploadFieldAccepted = UploadFieldAccepted;
  FOrderField = bOrderField;
  auto* root = new QVBoxLayout(this);
  pgcSteps = Named(new QStackedWidget(this), "pgcSteps");
  root->addWidget(pgcSteps, 1);

  // Preset page.
  tabPresets = Named(new QWidget(pgcSteps), "tabPresets");
  {
    auto* l = new QVBoxLayout(tabPresets);
    l->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QString::fromUtf8(ZvTrNoop("Start from a preset field")), tabPresets);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    l->addWidget(title);
    auto* text = new QLabel(
        QString::fromUtf8(
            ZvTrNoop("Select the type of fields you want to add to your form and click on the 'Next' button")),
        tabPresets);
    text->setWordWrap(true);
    l->addWidget(text);
    lbxPresetFields = Named(new QListWidget(tabPresets), "lbxPresetFields");
    lbxPresetFields->setIconSize(QSize(28, 28));
    l->addWidget(lbxPresetFields, 1);
  }
  pgcSteps->addWidget(tabPresets);

  // Field page.
  tabField = Named(new QWidget(pgcSteps), "tabField");
  auto* fieldLayout = new QVBoxLayout(tabField);
  fieldLayout->setContentsMargins(0, 0, 0, 0);
  {
    auto* title = new QLabel(QString::fromUtf8(ZvTrNoop("Field information")), tabField);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    fieldLayout->addWidget(title);
    auto* header = new QHBoxLayout;
    vimFieldIcon = Named(new QLabel(tabField), "vimFieldIcon");
    header->addWidget(vimFieldIcon);
    header->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Field type :")), tabField));
    lblFieldType = Named(new QLabel(tabField), "lblFieldType");
    header->addWidget(lblFieldType, 1);
    rgbFieldType = Named(new QComboBox(tabField), "rgbFieldType");
    // This combo stays hidden and serves as the store of the field's kind: SetKind and Load set
    // its index, Kind() reads it. The items follow the order of TZvFieldKind.
    for (const char* c :
         {ZvTrNoop("Text field"), ZvTrNoop("Popup list"), ZvTrNoop("Choice list"), ZvTrNoop("Label"), ZvTrNoop("File"),
          ZvTrNoop("Range"), ZvTrNoop("Color"), ZvTrNoop("Confirm"), ZvTrNoop("OnOff")})
      rgbFieldType->addItem(ZvTr(c));
    rgbFieldType->hide();
    header->addWidget(rgbFieldType);
    fieldLayout->addLayout(header);
  }
  auto* top = new QFormLayout;
  fieldLayout->addLayout(top);
  {
    auto* labelRow = new QHBoxLayout;
    edtFieldLabel = Named(new QLineEdit(tabField), "edtFieldLabel");
    dvlNAMEhint = LinkLabel(tabField, "dvlNAMEhint", ZvTrNoop("Use (( )) to set the NAME..."));
    labelRow->addWidget(edtFieldLabel, 1);
    labelRow->addWidget(dvlNAMEhint);
    auto* lbl = new QLabel(QString::fromUtf8(ZvTrNoop("Label")), tabField);
    lbl->setBuddy(edtFieldLabel);
    top->addRow(lbl, labelRow);
    auto* widthRow = new QHBoxLayout;
    cbxFieldWidth = Named(new QComboBox(tabField), "cbxFieldWidth");
    edtFieldWidth = Named(new TZvArrowEdit(tabField, 10, 500, 150, 5), "edtFieldWidth");
    edtFieldWidth->setMaxLength(5);
    chkPassword = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Password")), tabField), "chkPassword");
    widthRow->addWidget(cbxFieldWidth);
    widthRow->addWidget(edtFieldWidth);
    widthRow->addStretch(1);
    widthRow->addWidget(chkPassword);
    lblFieldWidth = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Width")), tabField), "lblFieldWidth");
    lblFieldWidth->setBuddy(cbxFieldWidth);
    top->addRow(lblFieldWidth, widthRow);
    edtHintText = Named(new QLineEdit(tabField), "edtHintText");
    auto* hint = new QLabel(QString::fromUtf8(ZvTrNoop(
                                "Hint text (optional description about this field you may add to help your visitors)")),
                            tabField);
    hint->setWordWrap(true);
    hint->setBuddy(edtHintText);
    top->addRow(hint);
    top->addRow(edtHintText);
  }
  pgcFieldProps = Named(new QStackedWidget(tabField), "pgcFieldProps");
  fieldLayout->addWidget(pgcFieldProps, 1);

  // Text page.
  tabInputProps = Named(new QWidget(pgcFieldProps), "tabInputProps");
  {
    auto* grid = new QGridLayout(tabInputProps);
    auto* left = new QFormLayout;
    grid->addLayout(left, 0, 0);
    lblFieldValidator = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Validator")), tabInputProps), "lblFieldValidator");
    cbxFieldValidator = Named(new QComboBox(tabInputProps), "cbxFieldValidator");
    lblFieldValidator->setBuddy(cbxFieldValidator);
    left->addRow(lblFieldValidator, cbxFieldValidator);
    auto* lengths = new QHBoxLayout;
    lblMinLen = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Min. length")), tabInputProps), "lblMinLen");
    // The arrows move within 0 to 50, but a typed minimum may be larger: 80 with a maximum of 100
    // passes the check, and Save writes the text as it stands.
    edtMinLen = Named(new TZvArrowEdit(tabInputProps, 0, 50, 0), "edtMinLen");
    lblMaxLen = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Max. length")), tabInputProps), "lblMaxLen");
    edtMaxLen = Named(new TZvArrowEdit(tabInputProps, 1, 4000, 50), "edtMaxLen");
    lblMinLen->setBuddy(edtMinLen);
    lblMaxLen->setBuddy(edtMaxLen);
    for (QWidget* w : {static_cast<QWidget*>(lblMinLen), static_cast<QWidget*>(edtMinLen),
                       static_cast<QWidget*>(lblMaxLen), static_cast<QWidget*>(edtMaxLen)})
      lengths->addWidget(w);
    lblFieldHeight = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Lines")), tabInputProps), "lblFieldHeight");
    edtFieldHeight = Named(new QSpinBox(tabInputProps), "edtFieldHeight");
    edtFieldHeight->setRange(1, 25);
    // Only the inner line edit is made read-only; doing it to the spin box itself would also stop
    // its arrows. UpdateFieldTypeView moves the minimum whenever the value changes, and this way
    // it does not meet a half-typed number.
    edtFieldHeight->findChild<QLineEdit*>()->setReadOnly(true);
    lblFieldHeight->setBuddy(edtFieldHeight);
    lengths->addWidget(lblFieldHeight);
    lengths->addWidget(edtFieldHeight);
    lengths->addStretch(1);
    left->addRow(lengths);
    pnlRegExp = Named(new QWidget(tabInputProps), "pnlRegExp");
    {
      auto* l = new QFormLayout(pnlRegExp);
      l->setContentsMargins(0, 0, 0, 0);
      edtRegExp = Named(new QLineEdit(pnlRegExp), "edtRegExp");
      edtRegExpErrMsg = Named(new QLineEdit(pnlRegExp), "edtRegExpErrMsg");
      chkRegExpIgnoreCase =
          Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Ignore case")), pnlRegExp), "chkRegExpIgnoreCase");
      l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Javascript regular expression")), pnlRegExp), edtRegExp);
      l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Error message if not match")), pnlRegExp), edtRegExpErrMsg);
      l->addRow(chkRegExpIgnoreCase);
    }
    left->addRow(pnlRegExp);
    lblDefaultValue =
        Named(new QLabel(QString::fromUtf8(ZvTrNoop("Default value (leave empty if none)")), tabInputProps),
              "lblDefaultValue");
    edtDefaultValue = Named(new QLineEdit(tabInputProps), "edtDefaultValue");
    lblDefaultValue->setBuddy(edtDefaultValue);
    left->addRow(lblDefaultValue, edtDefaultValue);

    // Dates.
    pnlDate = Named(new QWidget(tabInputProps), "pnlDate");
    {
      auto* l = new QVBoxLayout(pnlDate);
      l->setContentsMargins(0, 0, 0, 0);
      // Builds the same controls for the minimum and the maximum date. The conditional expressions
      // at its end choose the member to assign, so the controls created for one limit land in that
      // limit's members and the two groups cannot drift apart.
      auto group = [this, l](bool isMin) {
        auto* check = Named(
            new QCheckBox(QString::fromUtf8(isMin ? ZvTrNoop("Minimum date") : ZvTrNoop("Maximum date")), pnlDate),
            isMin ? "chkMinDate" : "chkMaxDate");
        auto* panel = Named(new QWidget(pnlDate), isMin ? "pnlMinDate" : "pnlMaxDate");
        auto* g = new QGridLayout(panel);
        g->setContentsMargins(20, 0, 0, 0);
        // Radio buttons with the same parent exclude each other. Since each limit has its own
        // panel, today/date of the minimum is independent of today/date of the maximum.
        auto* rel = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Today")), panel),
                          isMin ? "rbtMinDateRel" : "rbtMaxDateRel");
        auto* ySign = Named(new QComboBox(panel), isMin ? "cbxMinDateYearSign" : "cbxMaxDateYearSign");
        auto* years = Named(new QLineEdit(panel), isMin ? "edtMinDateYears" : "edtMaxDateYears");
        auto* dSign = Named(new QComboBox(panel), isMin ? "cbxMinDateDaySign" : "cbxMaxDateDaySign");
        auto* days = Named(new QLineEdit(panel), isMin ? "edtMinDateDays" : "edtMaxDateDays");
        for (QComboBox* c : {ySign, dSign}) c->addItems({S("+"), S("-")});
        for (QLineEdit* e : {years, days}) e->setMaxLength(5);
        auto* fix = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Date")), panel),
                          isMin ? "rbtMinDateFix" : "rbtMaxDateFix");
        auto* date = Named(new QLineEdit(S("01/01/2099"), panel), isMin ? "edtMinDate" : "edtMaxDate");
        g->addWidget(rel, 0, 0);
        g->addWidget(ySign, 0, 1);
        g->addWidget(years, 0, 2);
        g->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Years")), panel), 0, 3);
        g->addWidget(dSign, 0, 4);
        g->addWidget(days, 0, 5);
        g->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Days")), panel), 0, 6);
        g->addWidget(fix, 1, 0);
        g->addWidget(date, 1, 1, 1, 5);
        l->addWidget(check);
        l->addWidget(panel);
        (isMin ? chkMinDate : chkMaxDate) = check;
        (isMin ? pnlMinDate : pnlMaxDate) = panel;
        (isMin ? rbtMinDateRel : rbtMaxDateRel) = rel;
        (isMin ? cbxMinDateYearSign : cbxMaxDateYearSign) = ySign;
        (isMin ? edtMinDateYears : edtMaxDateYears) = years;
        (isMin ? cbxMinDateDaySign : cbxMaxDateDaySign) = dSign;
        (isMin ? edtMinDateDays : edtMaxDateDays) = days;
        (isMin ? rbtMinDateFix : rbtMaxDateFix) = fix;
        (isMin ? edtMinDate : edtMaxDate) = date;
      };
      group(true);
      group(false);
      chkShowWeek = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Show week numbers")), pnlDate), "chkShowWeek");
      l->addWidget(chkShowWeek);
    }
    left->addRow(pnlDate);
    pnlDateRange = Named(new QWidget(tabInputProps), "pnlDateRange");
    {
      auto* l = new QHBoxLayout(pnlDateRange);
      l->setContentsMargins(0, 0, 0, 0);
      chkDaterangeMaxDays =
          Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Maximum duration")), pnlDateRange), "chkDaterangeMaxDays");
      edtDaterangeMaxDays = Named(new QLineEdit(S("7"), pnlDateRange), "edtDaterangeMaxDays");
      edtDaterangeMaxDays->setMaxLength(5);
      lblDaterangeDays = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Days")), pnlDateRange), "lblDaterangeDays");
      l->addWidget(chkDaterangeMaxDays);
      l->addWidget(edtDaterangeMaxDays);
      l->addWidget(lblDaterangeDays);
      l->addStretch(1);
    }
    left->addRow(pnlDateRange);

    // Files.
    pnlFile = Named(new QWidget(tabInputProps), "pnlFile");
    {
      auto* l = new QFormLayout(pnlFile);
      l->setContentsMargins(0, 0, 0, 0);
      cbxFieldMaxSize = Named(new QComboBox(pnlFile), "cbxFieldMaxSize");
      for (int size : kFileSizes) cbxFieldMaxSize->addItem(QString::number(size));
      l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Maximum file size (KB)")), pnlFile), cbxFieldMaxSize);
      auto* exts = new QHBoxLayout;
      edtAcceptedFileExts = Named(new QLineEdit(pnlFile), "edtAcceptedFileExts");
      dvlAcceptedFileExts = LinkLabel(pnlFile, "dvlAcceptedFileExts", ZvTrNoop("Help..."));
      exts->addWidget(edtAcceptedFileExts, 1);
      exts->addWidget(dvlAcceptedFileExts);
      l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("File types authorized")), pnlFile), exts);
      cbxFieldMaxFiles = Named(new QComboBox(pnlFile), "cbxFieldMaxFiles");
      for (int i = 1; i <= 10; ++i) cbxFieldMaxFiles->addItem(QString::number(i));
      cbxFieldMaxFiles->setCurrentIndex(0);
      l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Maximum number of files")), pnlFile), cbxFieldMaxFiles);
      lblFieldDefFiles =
          Named(new QLabel(QString::fromUtf8(ZvTrNoop("Number of files by default")), pnlFile), "lblFieldDefFiles");
      cbxFieldDefFiles = Named(new QComboBox(pnlFile), "cbxFieldDefFiles");
      l->addRow(lblFieldDefFiles, cbxFieldDefFiles);
      lblFieldDefFiles->hide();
      cbxFieldDefFiles->hide();
    }
    left->addRow(pnlFile);

    auto* right = new QVBoxLayout;
    grid->addLayout(right, 0, 1);
    chkRequired = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Required field")), tabInputProps), "chkRequired");
    chkHidden = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Hidden")), tabInputProps), "chkHidden");
    chkConfirmed = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Confirmed field")), tabInputProps), "chkConfirmed");
    chkConfirmed->setToolTip(
        QString::fromUtf8(ZvTrNoop("Check this option if you want your visitor to enter twice this field")));
    chkAppend2Subject =
        Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Append the value of this field to the subject of the email")),
                            tabInputProps),
              "chkAppend2Subject");
    chkUseMailAsExp =
        Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Use the value of this field as the sender of the email")),
                            tabInputProps),
              "chkUseMailAsExp");
    chkAutocomplete =
        Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Autocomplete")), tabInputProps), "chkAutocomplete");
    chkSpellCheck = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Spell check")), tabInputProps), "chkSpellCheck");
    for (QCheckBox* c :
         {chkRequired, chkHidden, chkConfirmed, chkAppend2Subject, chkUseMailAsExp, chkAutocomplete, chkSpellCheck})
      right->addWidget(c);
    right->addStretch(1);
    grid->setColumnStretch(0, 1);
  }
  pgcFieldProps->addWidget(tabInputProps);

  // List page.
  tabListProps = Named(new QWidget(pgcFieldProps), "tabListProps");
  {
    auto* l = new QGridLayout(tabListProps);
    auto* head = new QHBoxLayout;
    auto* lbl = new QLabel(QString::fromUtf8(ZvTrNoop("List of choices (one item per line) :")), tabListProps);
    dvlVALUEhint = LinkLabel(tabListProps, "dvlVALUEhint", ZvTrNoop("Use (( )) to set each VALUE..."));
    head->addWidget(lbl);
    head->addStretch(1);
    head->addWidget(dvlVALUEhint);
    l->addLayout(head, 0, 0);
    mmoFieldList = Named(new QPlainTextEdit(tabListProps), "mmoFieldList");
    // Tab leaves the box instead of adding a tab character to a choice.
    mmoFieldList->setTabChangesFocus(true);
    lbl->setBuddy(mmoFieldList);
    l->addWidget(mmoFieldList, 1, 0);
    auto* side = new QFormLayout;
    lblListColumns = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Columns")), tabListProps), "lblListColumns");
    cbxListColumns = Named(new QComboBox(tabListProps), "cbxListColumns");
    for (int i = 1; i <= 4; ++i) cbxListColumns->addItem(QString::number(i));
    side->addRow(lblListColumns, cbxListColumns);
    lblListDefault = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Default value")), tabListProps), "lblListDefault");
    cbxListDefault = Named(new QComboBox(tabListProps), "cbxListDefault");
    // The entries are copies of the lines the user types and can be long, so the combo keeps a
    // fixed width and does not stretch the page.
    cbxListDefault->setMinimumContentsLength(16);
    cbxListDefault->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    side->addRow(lblListDefault, cbxListDefault);
    chkListRequired =
        Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Required field")), tabListProps), "chkListRequired");
    side->addRow(chkListRequired);
    l->addLayout(side, 1, 1);
    l->setColumnStretch(0, 1);
  }
  pgcFieldProps->addWidget(tabListProps);

  // Range page.
  tabRangeProps = Named(new QWidget(pgcFieldProps), "tabRangeProps");
  {
    auto* l = new QFormLayout(tabRangeProps);
    edtMinVal = Named(new TZvArrowEdit(tabRangeProps, -99999, 99999, 0), "edtMinVal");
    edtMaxVal = Named(new TZvArrowEdit(tabRangeProps, -99999, 99999, 10), "edtMaxVal");
    edtStepVal = Named(new QSpinBox(tabRangeProps), "edtStepVal");
    edtStepVal->setRange(1, 33000);
    edtStepVal->setValue(1);
    edtStepVal->findChild<QLineEdit*>()->setReadOnly(true);
    edtDefVal = Named(new TZvArrowEdit(tabRangeProps, -99999, 99999, 5), "edtDefVal");
    // Six characters are what the lowest value, -99999, needs.
    for (TZvArrowEdit* e : {edtMinVal, edtMaxVal, edtDefVal}) e->setMaxLength(6);
    lblDefVal = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Default value (leave empty if none)")), tabRangeProps),
                      "lblDefVal");
    l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Min.")), tabRangeProps), edtMinVal);
    l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Max.")), tabRangeProps), edtMaxVal);
    l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Step")), tabRangeProps), edtStepVal);
    l->addRow(lblDefVal, edtDefVal);
  }
  pgcFieldProps->addWidget(tabRangeProps);

  // Colour page.
  tabColorProps = Named(new QWidget(pgcFieldProps), "tabColorProps");
  {
    auto* l = new QFormLayout(tabColorProps);
    dvcFieldColor = Named(new TDVColorBox(tabColorProps), "dvcFieldColor");
    dvcFieldColor->SetSelected(HexToColor(S("#ff0000")));
    l->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Default color")), tabColorProps), dvcFieldColor);
  }
  pgcFieldProps->addWidget(tabColorProps);

  // Confirm page.
  tabConfirmProps = Named(new QWidget(pgcFieldProps), "tabConfirmProps");
  {
    auto* l = new QVBoxLayout(tabConfirmProps);
    auto* msg = new QLabel(QString::fromUtf8(ZvTrNoop("Message")), tabConfirmProps);
    mmoConfirmMsg = Named(new QPlainTextEdit(tabConfirmProps), "mmoConfirmMsg");
    mmoConfirmMsg->setTabChangesFocus(true);
    msg->setBuddy(mmoConfirmMsg);
    l->addWidget(msg);
    l->addWidget(mmoConfirmMsg, 1);
    chkConfirmRequired =
        Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Required field")), tabConfirmProps), "chkConfirmRequired");
    l->addWidget(chkConfirmRequired);
    pnlOnOffDefault = Named(new QWidget(tabConfirmProps), "pnlOnOffDefault");
    {
      auto* r = new QHBoxLayout(pnlOnOffDefault);
      r->setContentsMargins(0, 0, 0, 0);
      cbxOnOffDefault = Named(new QComboBox(pnlOnOffDefault), "cbxOnOffDefault");
      cbxOnOffDefault->addItem(ZvTr("off"));
      cbxOnOffDefault->addItem(ZvTr("on"));
      r->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Default value")), pnlOnOffDefault));
      r->addWidget(cbxOnOffDefault);
      r->addStretch(1);
    }
    l->addWidget(pnlOnOffDefault);
    pnlSubfields = Named(new QWidget(tabConfirmProps), "pnlSubfields");
    {
      auto* v = new QVBoxLayout(pnlSubfields);
      v->setContentsMargins(0, 0, 0, 0);
      v->addWidget(new QLabel(ZvTr("List of fields to show or hide when button is ") + S("\"ON\""), pnlSubfields));
      lvsFields = Named(new QTreeWidget(pnlSubfields), "lvsFields");
      lvsFields->setRootIsDecorated(false);
      lvsFields->setHeaderLabels({ZvTr("Field"), ZvTr("Display")});
      lvsFields->header()->setSectionResizeMode(0, QHeaderView::Stretch);
      v->addWidget(lvsFields, 1);
    }
    l->addWidget(pnlSubfields, 2);
  }
  pgcFieldProps->addWidget(tabConfirmProps);
  pgcSteps->addWidget(tabField);

  // Buttons.
  {
    auto* row = new QHBoxLayout;
    btnContinue = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Next >")), this), "btnContinue");
    btnOK = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), this), "btnOK");
    btnCancel = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this), "btnCancel");
    row->addStretch(1);
    row->addWidget(btnContinue);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    root->addLayout(row);
  }
  FormCreated();

  // Lists.
  int position = 0;
  // Presets before Confirmation are offered in every form. Confirmation and those behind it are
  // left out for an order form, and the file preset also when FUploadFieldAccepted is 0. With 2 it
  // is still listed, and btnContinueClick then explains why it cannot be added.
  for (const TPresetRow& p : kPresets) {
    const bool listed = position < int(TZvFieldPreset::Confirmation) ||
                        (!FOrderField && (position != int(TZvFieldPreset::AttachedFiles) || FUploadFieldAccepted != 0));
    if (listed) {
      auto* item = new QListWidgetItem(NamedIcon(p.Icon, 28), ZvTr(p.Caption), lbxPresetFields);
      item->setData(Qt::UserRole, position);
      item->setData(Qt::UserRole + 1, QString::fromLatin1(p.Icon));
    }
    ++position;
  }
  lbxPresetFields->setCurrentRow(0);
  for (int i = 0; i < int(std::size(kValidators)); ++i) {
    QString caption = ZvTr(kValidators[i].Caption);
    if (i == 8) caption += S(" (mm/dd/yyyy - mm/dd/yyyy)");
    if (i == 9) caption += S(" (dd/mm/yyyy - dd/mm/yyyy)");
    cbxFieldValidator->addItem(caption, i);
  }
  for (int i = 0; i < int(std::size(kWidths)); ++i) cbxFieldWidth->addItem(ZvTr(kWidths[i].Caption), i);
  cbxFieldValidator->setCurrentIndex(0);
  cbxFieldWidth->setCurrentIndex(0);
  cbxListColumns->setCurrentIndex(0);
  // The dialog opens on the preset page, where there is no field to accept yet: OK is disabled and
  // Enter means Next. Push buttons in a dialog are auto-default unless told otherwise, so this is
  // switched off for OK. ShowFieldPage reverses the roles later.
  btnOK->setEnabled(false);
  btnOK->setDefault(false);
  btnOK->setAutoDefault(false);
  btnContinue->setDefault(true);
  pgcSteps->setCurrentWidget(tabPresets);
  // Start values for relative limits: one year back for the minimum, one year ahead for the
  // maximum. The fixed date is preselected, and as both check boxes start unticked no limit is
  // saved until the user asks for one. LoadDate uses the same defaults, so the two places have to
  // be changed together.
  cbxMinDateYearSign->setCurrentText(S("-"));
  cbxMinDateDaySign->setCurrentText(S("-"));
  cbxMaxDateYearSign->setCurrentText(S("+"));
  cbxMaxDateDaySign->setCurrentText(S("+"));
  edtMinDateYears->setText(S("1"));
  edtMinDateDays->setText(S("0"));
  edtMaxDateYears->setText(S("1"));
  edtMaxDateDays->setText(S("0"));
  edtMinDate->setText(S("01/01/1900"));
  rbtMinDateFix->setChecked(true);
  rbtMaxDateFix->setChecked(true);
  chkAutocomplete->setChecked(true);
  if (FUploadFieldAccepted != 0) cbxFieldMaxSize->setCurrentText(S("200"));
  // An order-form field has no choice of width. In other forms the password box is disabled, so it
  // shows what the Password preset or the loaded element set and the user cannot change it.
  if (FOrderField) {
    cbxFieldWidth->setEnabled(false);
    lblFieldWidth->setEnabled(false);
  } else {
    chkPassword->setEnabled(false);
  }
  {
    // Shows the part before the bracket and moves the full sentence into the tooltip: "Default
    // value (leave empty if none)" becomes "Default value". A translation without a bracket is
    // shown whole in lblDefaultValue.
    const QString whole = ZvTr("Default value (leave empty if none)");
    const qsizetype at = whole.indexOf(u'(');
    lblDefaultValue->setText(at >= 0 ? whole.left(at).trimmed() : whole);
    lblDefaultValue->setToolTip(whole);
    lblDefVal->setText(at >= 0 ? whole.left(at).trimmed() : QString());
  }
  // The word to shorten exists in the Spanish caption and not in the English source text, so this
  // has to come after the labels have received their translation.
  if (GetUILangCode() == QLatin1String("es"))
    for (QLabel* l : {lblMinLen, lblMaxLen}) l->setText(l->text().replace(S("longitud"), S("long.")));
  if (TZvSite* site = CurrentSite()) FDateFormat = site->GetUserDateFormat();
  pnlDate->hide();
  pnlDateRange->hide();
  pnlRegExp->hide();
  pnlFile->hide();
  for (QCheckBox* c : {chkAppend2Subject, chkUseMailAsExp, chkSpellCheck}) c->hide();
  pnlOnOffDefault->hide();
  // Called by hand, because the signals that normally lead here are connected further down.
  // Connecting last also keeps the setup above from running the handlers.
  UpdateDateControls();

  // Events.
  connect(btnContinue, &QPushButton::clicked, this, [this] { btnContinueClick(); });
  connect(lbxPresetFields, &QListWidget::itemActivated, this, [this] { btnContinueClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // activated reports a choice of the user and is silent on setCurrentIndex. Code that sets this
  // combo, or the width and file-count combos connected the same way, has to call the matching
  // handler itself, as ApplyPreset and Load do.
  connect(cbxFieldValidator, &QComboBox::activated, this, [this] { cbxFieldValidatorChange(); });
  // toggled, unlike activated, also fires when the program changes the box, so setChecked in Load
  // or UpdateFieldTypeView runs chkHiddenClick as well.
  connect(chkHidden, &QCheckBox::toggled, this, [this] { chkHiddenClick(); });
  connect(cbxFieldWidth, &QComboBox::activated, this, [this] { cbxFieldWidthChange(); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           chkMinDate, chkMaxDate, rbtMinDateRel, rbtMinDateFix, rbtMaxDateRel, rbtMaxDateFix, chkDaterangeMaxDays})
    connect(b, &QAbstractButton::toggled, this, [this] { UpdateDateControls(); });
  connect(cbxFieldMaxFiles, &QComboBox::activated, this, [this] { cbxFieldMaxFilesChange(); });
  connect(mmoFieldList, &QPlainTextEdit::textChanged, this, [this] { mmoFieldListChange(); });
  // editingFinished comes on Enter, on leaving the box and from TZvArrowEdit::Step. Reacting to
  // every key would clamp a number while it is still being typed. SetPosition does not emit it, so
  // the handler does not call itself.
  for (TZvArrowEdit* e : {edtMinVal, edtMaxVal, edtDefVal})
    connect(e, &QLineEdit::editingFinished, this, [this] { sbtMinValClick(); });
  connect(edtFieldHeight, &QSpinBox::valueChanged, this, [this] { UpdateFieldTypeView(); });
  connect(chkPassword, &QCheckBox::toggled, this, [this] { UpdateFieldTypeView(); });
  // itemChanged fires for ticks of the user and for changes made in code alike; FUpdating keeps
  // the latter from counting as a change of the script.
  connect(lvsFields, &QTreeWidget::itemChanged, this, [this] {
    if (!FUpdating) FOnOffScriptChanged = true;
  });
  connect(lvsFields, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { lvsFieldsDblClick(item); });
  for (QLabel* l : {dvlNAMEhint, dvlVALUEhint})
    connect(l, &QLabel::linkActivated, this, [] { ShowMessage(FormFieldNameHelp(), TZvMsgKind::Information); });
  connect(dvlAcceptedFileExts, &QLabel::linkActivated, this,
          [] { ShowMessage(FormFieldFileTypesHelp(), TZvMsgKind::Information); });
  // Hands the colour dialog to the translation when the colour box offers it; a null dialog is
  // skipped.
  dvcFieldColor->SetOnTranslateColorDialog([](TDVColorDialog* dialog) {
    if (dialog) TranslateWidgetTree(dialog);
  });
}

// No selection has the index -1 and is read as the first kind, so the cast does not see a negative
// number. ValidatorIndex treats its combo the same way.
TZvFieldKind TZvDialogFormField::Kind() const { return TZvFieldKind(std::max(0, rgbFieldType->currentIndex())); }
int TZvDialogFormField::ValidatorIndex() const { return std::max(0, cbxFieldValidator->currentIndex()); }
// Rows 6 and 7 are the single dates, 8 and 9 the ranges, so a range counts as a date validator
// too. Code that needs to tell them apart has to test IsDateRangeValidator first, as Save does for
// the lengths.
bool TZvDialogFormField::IsDateValidator() const { return ValidatorIndex() >= 6 && ValidatorIndex() <= 9; }
bool TZvDialogFormField::IsDateRangeValidator() const { return ValidatorIndex() == 8 || ValidatorIndex() == 9; }
// Asks whether the widget would be visible if the dialog were, so the answer does not change when
// the dialog closes and Save still gets it; isVisible would then say false throughout. A page of a
// stacked widget that is not current is hidden, so controls on it count as not shown, whatever
// their own setting.
bool TZvDialogFormField::Shown(const QWidget* w) const { return w->isVisibleTo(const_cast<TZvDialogFormField*>(this)); }

// The message proposed for a confirmation field when none is stored. Without a current site it is
// empty.
QString TZvDialogFormField::ConfirmAdvice() const {
  const TZvSite* site = CurrentSite();
  return site ? GetAdviceMsg(*site, 14, true, false) : QString();
}

// Prefers the site's own text for "New user" and falls back to the English words when there is no
// site or the text is empty. Both callers then drop its first question mark.
QString TZvDialogFormField::OnOffDefaultMsg() const {
  const TZvSite* site = CurrentSite();
  const QString text = site ? site->_LC(S("New user")) : QString();
  return text.isEmpty() ? S("New user") : text;
}

void TZvDialogFormField::SetIconAndCaption(const char* icon, const QString& caption) {
  vimFieldIcon->setPixmap(NamedIcon(icon, 28).pixmap(28, 28));
  // A pixmap does not tell which icon it came from, so the name is kept beside it.
  vimFieldIcon->setProperty("zvIcon", QString::fromLatin1(icon));
  lblFieldType->setText(caption);
}

// No signal of rgbFieldType is connected, so the page and the controls are brought into line by
// the direct call.
void TZvDialogFormField::SetKind(TZvFieldKind kind) {
  rgbFieldType->setCurrentIndex(int(kind));
  rgbFieldTypeClick();
}

// Keeps the two pages and the buttons in step. btnContinue serves as Next and as Back, and the
// default button moves with the page, so Enter means Next on the presets and OK on the field. OK
// is enabled on the field page alone, since that is where its checks read their input.
void TZvDialogFormField::ShowFieldPage(bool show) {
  pgcSteps->setCurrentWidget(show ? tabField : tabPresets);
  btnContinue->setText(show ? ZvTr("< Back") : ZvTr("Next >"));
  btnContinue->setDefault(!show);
  btnOK->setEnabled(show);
  btnOK->setDefault(show);
  if (show) btnOK->setFocus();
}

// On the field page the same button means Back and nothing else is touched. On the preset page the
// choice is first checked against what the form allows; a refusal shows its message and stays on
// the page.
void TZvDialogFormField::btnContinueClick() {
  if (pgcSteps->currentWidget() == tabField) return ShowFieldPage(false);
  const QListWidgetItem* item = lbxPresetFields->currentItem();
  if (!item) return;
  const auto preset = TZvFieldPreset(item->data(Qt::UserRole).toInt());
  if (preset == TZvFieldPreset::AttachedFiles) {
    // 2 means the form already has its file field. The user is sent to that one, where the number
    // of files can be raised to 10.
    if (FUploadFieldAccepted == 2)
      return ShowMessage(ZvTr("Only one file field per form is authorized.") + u' ' +
                             ZvTr("If you need multiple files, please select the ") + S("\"") + ZvTr("file") + S("\"") +
                             ZvTr(" field already existing in your form in order to update the maximum number of files "
                                  "that can be sent by this form."),
                         TZvMsgKind::Information);
    if (!FUseISForm2mail)
      return ShowMessage(ZvTr("The form i-service must be activated first in order to use the file attachment field"),
                         TZvMsgKind::Information);
  }
  // Going Back and then Next applies the preset anew, even the same one: the label, the width
  // choice and the default value entered before are replaced.
  ShowFieldPage(true);
  ApplyPreset(preset);
}

// Clears what an earlier preset may have left, then lets the switch choose kind, label and
// validator, and finally has SetKind and cbxFieldValidatorChange derive the view. A new preset has
// to set its validator if it uses the text page, because the combo keeps the index of the preset
// applied before.
void TZvDialogFormField::ApplyPreset(TZvFieldPreset preset) {
  cbxFieldWidth->setCurrentIndex(0);
  edtDefaultValue->clear();
  edtDefaultValue->setEnabled(true);
  pnlDate->hide();
  pnlDateRange->setVisible(preset == TZvFieldPreset::DateRange);
  chkSpellCheck->setChecked(false);
  if (preset != TZvFieldPreset::Label && preset != TZvFieldPreset::AttachedFiles) chkPassword->setChecked(false);
  if (preset != TZvFieldPreset::Label) {
    // The minimum goes down first. After a long message UpdateFieldTypeView has left it at 2, and
    // setValue(1) would then stop at 2 and keep the field multi-line.
    edtFieldHeight->setMinimum(1);
    edtFieldHeight->setValue(1);
  }
  const auto validator = [this](int index) {
    cbxFieldValidator->setCurrentIndex(index);
  };
  TZvFieldKind kind = TZvFieldKind::Input;
  const char* label = "";
  switch (preset) {
  case TZvFieldPreset::ShortText:
    label = ZvTrNoop("Name");
    validator(0);
    break;
  case TZvFieldPreset::LongMessage:
    label = ZvTrNoop("Message");
    validator(0);
    // The height alone makes this a long message; kind and validator are those of the short text.
    // Setting it also runs UpdateFieldTypeView through valueChanged, at a moment when the kind may
    // still be the previous one; SetKind puts the view right afterwards.
    edtFieldHeight->setValue(4);
    break;
  case TZvFieldPreset::RadioList:
  case TZvFieldPreset::CheckList:
    kind = TZvFieldKind::ChoiceList;
    label = ZvTrNoop("List of choices");
    validator(0);
    // Radio buttons and check boxes are one kind, ChoiceList. This flag is the difference, and
    // Save stores it as "radiolist".
    FRadioList = preset == TZvFieldPreset::RadioList;
    break;
  case TZvFieldPreset::PopupList:
    kind = TZvFieldKind::PopupList;
    label = ZvTrNoop("List of choices");
    validator(0);
    break;
  case TZvFieldPreset::OnOff:
    kind = TZvFieldKind::OnOff;
    validator(0);
    chkConfirmRequired->setChecked(false);
    // The on/off button and the confirmation share this text box, so each preset has to put in its
    // own text.
    mmoConfirmMsg->setPlainText(FirstQuestionMarkRemoved(OnOffDefaultMsg()));
    cbxOnOffDefault->setCurrentIndex(0);
    break;
  case TZvFieldPreset::Email:
    label = ZvTrNoop("Email");
    validator(kValidatorEmail);
    break;
  case TZvFieldPreset::Integer:
    label = ZvTrNoop("Value");
    validator(3);
    break;
  case TZvFieldPreset::Decimal:
    label = ZvTrNoop("value");
    validator(4);
    break;
  case TZvFieldPreset::Date:
  case TZvFieldPreset::DateRange:
    label = preset == TZvFieldPreset::Date ? ZvTrNoop("Date") : ZvTrNoop("Date range");
    validator(preset == TZvFieldPreset::Date ? 6 : 8);
    edtDefaultValue->setEnabled(false);
    pnlDate->show();
    break;
  case TZvFieldPreset::Url:
    label = ZvTrNoop("URL (web address)");
    validator(11);
    break;
  case TZvFieldPreset::Label:
    kind = TZvFieldKind::Label;
    label = ZvTrNoop("Message");
    break;
  case TZvFieldPreset::Range:
    kind = TZvFieldKind::Range;
    label = ZvTrNoop("Range");
    validator(0);
    break;
  case TZvFieldPreset::Color:
    kind = TZvFieldKind::Color;
    label = ZvTrNoop("Color");
    validator(0);
    break;
  case TZvFieldPreset::Confirmation:
    kind = TZvFieldKind::Confirm;
    validator(0);
    // The confirmation starts as required, whereas the on/off preset unticks the same box.
    chkConfirmRequired->setChecked(true);
    mmoConfirmMsg->setPlainText(ConfirmAdvice());
    break;
  case TZvFieldPreset::Password:
    label = ZvTrNoop("password");
    validator(0);
    chkPassword->setChecked(true);
    break;
  case TZvFieldPreset::AttachedFiles:
    kind = TZvFieldKind::File;
    label = ZvTrNoop("File");
    validator(0);
    edtAcceptedFileExts->clear();
    break;
  }
  edtFieldLabel->setText(*label ? ZvTr(label) : QString());
  SetKind(kind);
  if (preset == TZvFieldPreset::LongMessage) chkSpellCheck->setChecked(true);
  if (preset == TZvFieldPreset::Confirmation) pnlOnOffDefault->hide();
  // Needed because setting the validator's index above did not emit activated. It comes after
  // SetKind, since it asks Kind() whether the date panels and the mail options apply.
  cbxFieldValidatorChange();
  if (preset == TZvFieldPreset::LongMessage) chkSpellCheck->show();
}

// Chooses the property page for the kind and sets what depends on the kind alone;
// cbxFieldWidthChange and UpdateFieldTypeView then finish the view. It can be called again at any
// time, as showEvent does, because it derives the state from the current widgets.
void TZvDialogFormField::rgbFieldTypeClick() {
  chkSpellCheck->hide();
  const bool hidden = chkHidden->isChecked();
  const auto widthList = [this](bool enabled) {
    cbxFieldWidth->setEnabled(enabled);
    lblFieldWidth->setEnabled(enabled);
  };
  switch (Kind()) {
  case TZvFieldKind::Input:
    pgcFieldProps->setCurrentWidget(tabInputProps);
    widthList(true);
    chkRequired->setEnabled(!hidden);
    chkConfirmed->setEnabled(!hidden && !FOrderField);
    chkSpellCheck->setVisible(!hidden && ValidatorIndex() == 0);
    lblDefaultValue->show();
    edtDefaultValue->show();
    lblListDefault->hide();
    cbxListDefault->hide();
    break;
  case TZvFieldKind::PopupList:
  case TZvFieldKind::ChoiceList: {
    const bool choice = Kind() == TZvFieldKind::ChoiceList;
    pgcFieldProps->setCurrentWidget(tabListProps);
    // A popup list has a width. A choice list has none, and Save writes no width for it.
    widthList(!choice);
    lblListColumns->setVisible(choice);
    cbxListColumns->setVisible(choice);
    // The boxes of the text page are switched off here because the list page has its own required
    // box, chkListRequired, which Save reads for both kinds of list.
    chkRequired->setEnabled(false);
    chkConfirmed->setEnabled(false);
    chkListRequired->show();
    lblListDefault->show();
    cbxListDefault->show();
    break;
  }
  // A label has no property page; UpdateFieldTypeView hides the whole stack for it.
  case TZvFieldKind::Label: break;
  case TZvFieldKind::File:
    pgcFieldProps->setCurrentWidget(tabInputProps);
    widthList(true);
    chkRequired->setEnabled(!hidden);
    chkConfirmed->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblListColumns, cbxListColumns, chkListRequired, lblDefaultValue,
                                                      edtDefaultValue, lblListDefault, cbxListDefault, chkSpellCheck})
      w->hide();
    break;
  case TZvFieldKind::Range:
  case TZvFieldKind::Color:
    widthList(true);
    pgcFieldProps->setCurrentWidget(Kind() == TZvFieldKind::Range ? tabRangeProps : tabColorProps);
    break;
  case TZvFieldKind::Confirm:
  case TZvFieldKind::OnOff:
    widthList(false);
    pgcFieldProps->setCurrentWidget(tabConfirmProps);
    break;
  }
  // Comes after the switch, so that the order form wins over whatever the kind allowed. The next
  // call reads whether the width combo is enabled and therefore has to follow.
  if (FOrderField) widthList(false);
  cbxFieldWidthChange();
  UpdateFieldTypeView();
}

// Puts the controls back to a full, enabled state first and then takes away what the kind and
// validator do not use. This way the result does not depend on the kind shown before. A control
// hidden in one of the branches has to be shown again up here, or it would stay hidden after a
// change of kind.
void TZvDialogFormField::UpdateFieldTypeView() {
  const int lines = edtFieldHeight->value();
  dvlNAMEhint->show();
  // A long message cannot be stepped down to one line: from 4 lines the minimum becomes 2. A
  // one-line field keeps the minimum 1 and its box is hidden. The new minimum is never above the
  // current value, so the value does not change and valueChanged does not lead back in here.
  edtFieldHeight->setMinimum(lines != 1 ? 2 : 1);
  lblFieldHeight->setVisible(lines != 1);
  edtFieldHeight->setVisible(lines != 1);
  lblFieldValidator->show();
  cbxFieldValidator->show();
  for (QWidget* w : std::initializer_list<QWidget*>{lblMinLen, edtMinLen, lblMaxLen, edtMaxLen}) {
    w->show();
    w->setEnabled(true);
  }
  chkAutocomplete->show();
  chkHidden->show();
  edtDefaultValue->setEnabled(true);
  lblDefaultValue->setEnabled(true);
  pnlOnOffDefault->hide();
  pgcFieldProps->show();
  // The custom width box needs three things at once: a kind with a width, a form other than the
  // order form, and the choice "Custom". btnOKClick checks the number when this box is enabled.
  const auto widthControls = [this](bool enabled) {
    cbxFieldWidth->setEnabled(enabled && !FOrderField);
    lblFieldWidth->setEnabled(enabled && !FOrderField);
    edtFieldWidth->setEnabled(enabled && !FOrderField && cbxFieldWidth->currentIndex() == kWidthCustom);
  };
  switch (Kind()) {
  case TZvFieldKind::Input: {
    const int v = ValidatorIndex();
    pnlFile->hide();
    if (v == 3)
      SetIconAndCaption("numeric", ZvTr("Integer value"));
    else if (v == 4)
      SetIconAndCaption("decimal", ZvTr("Decimal value"));
    else if (v == kValidatorEmail)
      SetIconAndCaption("at", ZvTr("Email"));
    else if (v >= 6 && v <= 9) {
      // Affects the caption alone, not the validator. A format other than dd/mm/yyyy is shown as
      // mm/dd/yyyy.
      const bool fr = FDateFormat == QLatin1String("dd/mm/yyyy");
      if (v <= 7)
        SetIconAndCaption("clock-time-eight-outline", fr ? ZvTr("Date (dd/mm/yyyy)") : ZvTr("Date (mm/dd/yyyy)"));
      else
        SetIconAndCaption("calendar-range-outline",
                          ZvTr("Date range") + S(fr ? " (dd/mm/yyyy - dd/mm/yyyy)" : " (mm/dd/yyyy - mm/dd/yyyy)"));
      // A date field has no default value, cannot be hidden and has fixed lengths. Disabling the
      // length boxes has an effect beyond the view: btnOKClick then skips the length checks, and
      // Save writes its own figures in their place. If the field was hidden, unticking chkHidden
      // also runs chkHiddenClick.
      edtDefaultValue->clear();
      edtDefaultValue->setEnabled(false);
      chkHidden->setChecked(false);
      chkHidden->hide();
      chkUseMailAsExp->hide();
      for (QWidget* w : std::initializer_list<QWidget*>{lblMinLen, edtMinLen, lblMaxLen, edtMaxLen})
        w->setEnabled(false);
      lblFieldValidator->hide();
      cbxFieldValidator->hide();
    } else if (v == 11)
      SetIconAndCaption("web", ZvTr("URL (web address)"));
    else if (lines == 1)
      SetIconAndCaption("form-textbox", ZvTr("Short text (only one line)"));
    else {
      chkAutocomplete->hide();
      SetIconAndCaption("text-box-outline", ZvTr("Long message (multiple lines)"));
    }
    // Comes after the validator's caption, so "Password" replaces it.
    if (chkPassword->isChecked()) {
      chkAutocomplete->hide();
      SetIconAndCaption("form-textbox-password", ZvTr("Password"));
    }
    break;
  }
  case TZvFieldKind::PopupList: SetIconAndCaption("form-dropdown", ZvTr("Popup list")); break;
  case TZvFieldKind::ChoiceList:
    if (FRadioList)
      SetIconAndCaption("radiobox-marked", ZvTr("Single selection list (radio buttons)"));
    else
      SetIconAndCaption("checkbox-outline", ZvTr("Multiple selection list (check boxes)"));
    break;
  case TZvFieldKind::Label:
    pgcFieldProps->hide();
    dvlNAMEhint->hide();
    cbxFieldWidth->setEnabled(false);
    lblFieldWidth->setEnabled(false);
    edtFieldWidth->setEnabled(false);
    SetIconAndCaption("information-box-outline", ZvTr("Label"));
    break;
  case TZvFieldKind::File:
    for (QWidget* w : std::initializer_list<QWidget*>{chkAutocomplete, lblMinLen, edtMinLen, lblMaxLen, edtMaxLen,
                                                      chkSpellCheck, lblFieldValidator, cbxFieldValidator, dvlNAMEhint})
      w->hide();
    pnlFile->show();
    SetIconAndCaption("paperclip", ZvTr("Attached files"));
    break;
  case TZvFieldKind::Range:
  case TZvFieldKind::Color:
    dvlNAMEhint->hide();
    widthControls(true);
    edtFieldWidth->setEnabled(false);
    if (Kind() == TZvFieldKind::Range)
      SetIconAndCaption("electric-switch-closed", ZvTr("Range"));
    else
      SetIconAndCaption("palette-outline", ZvTr("Color"));
    break;
  case TZvFieldKind::Confirm:
    dvlNAMEhint->hide();
    widthControls(false);
    pnlSubfields->hide();
    SetIconAndCaption("check-bold", ZvTr("Confirmation"));
    break;
  case TZvFieldKind::OnOff:
    widthControls(false);
    pnlOnOffDefault->show();
    // The list appears when the caller has supplied the form's fields. Its being shown is what
    // makes btnOKClick demand a NAME in the label.
    pnlSubfields->setVisible(!FFormFields.isEmpty());
    // Filled once, while still empty. This function runs again on later changes, and refilling
    // would lose the ticks and the show or hide choices already made.
    if (!FFormFields.isEmpty() && lvsFields->topLevelItemCount() == 0) FillSubfieldList();
    FOnOffScriptChanged = false;
    SetIconAndCaption("toggle-switch-outline", ZvTr("On/Off button"));
    break;
  }
}

// Hides the options that belong to particular validators and shows those of the current one.
// UpdateFieldTypeView is called last, because for some kinds it takes controls away again.
void TZvDialogFormField::cbxFieldValidatorChange() {
  for (QWidget* w : std::initializer_list<QWidget*>{chkAppend2Subject, chkUseMailAsExp, pnlRegExp, chkSpellCheck})
    w->hide();
  const int v = ValidatorIndex();
  const TZvSite* site = CurrentSite();
  // The two mail options make sense for a one-line input in a form that the site's form service
  // sends. Without a current site they are not offered, and the site is tested before it is used.
  const bool offered = FAllowAppend && Kind() == TZvFieldKind::Input && edtFieldHeight->value() == 1 && site &&
                       site->GetUseISForm2mail();
  // Rows 0 to 2 are free, alphabetic and alphanumeric text: such a value may be appended to the
  // subject. The sender option belongs to the email validator, and the spell check to row 0 alone.
  if (v <= 2) {
    chkAppend2Subject->setVisible(offered);
    chkSpellCheck->setVisible(Kind() == TZvFieldKind::Input && v == 0);
  } else if (v == kValidatorEmail) {
    chkUseMailAsExp->setVisible(offered);
  } else if (v == kValidatorCustom) {
    pnlRegExp->show();
  }
  // The date limits belong to the date validators.
  if (Kind() == TZvFieldKind::Input) {
    pnlDate->setVisible(IsDateValidator());
    pnlDateRange->setVisible(IsDateRangeValidator());
  }
  UpdateFieldTypeView();
}

// A hidden field has no validator and is neither required nor confirmed. Ticking the box clears
// those choices, and unticking it enables the controls again without bringing the earlier choices
// back.
void TZvDialogFormField::chkHiddenClick() {
  const bool hidden = chkHidden->isChecked();
  if (hidden) {
    lblFieldValidator->setEnabled(false);
    cbxFieldValidator->setEnabled(false);
    if (cbxFieldValidator->currentIndex() != 0) {
      cbxFieldValidator->setCurrentIndex(0);
      // Setting the index emits no activated, so the view is refreshed by hand; during
      // construction this is left out.
      if (!FUpdating) cbxFieldValidatorChange();
    }
    for (QCheckBox* c : {chkRequired, chkConfirmed}) {
      c->setChecked(false);
      c->setEnabled(false);
    }
    chkSpellCheck->setEnabled(false);
  } else {
    chkRequired->setEnabled(true);
    lblFieldValidator->setEnabled(true);
    cbxFieldValidator->setEnabled(true);
    chkConfirmed->setEnabled(!FOrderField);
    chkSpellCheck->setEnabled(ValidatorIndex() == 0);
  }
}

void TZvDialogFormField::cbxFieldWidthChange() {
  // Reads the enabled state of the combo, so it has to run after that state has been decided.
  edtFieldWidth->setEnabled(cbxFieldWidth->isEnabled() && cbxFieldWidth->currentIndex() == kWidthCustom);
}

// For each limit the whole panel is set first from its check box, and within a ticked panel the
// relative or the fixed side is then switched off. The order matters, because the setting for the
// whole panel would undo the choice between the two sides.
void TZvDialogFormField::UpdateDateControls() {
  const auto group = [](QCheckBox* check, QWidget* panel, QRadioButton* rel, QList<QWidget*> relative, QWidget* date) {
    SetControlsEnabled(panel, {}, check->isChecked(), true);
    if (!check->isChecked()) return;
    for (QWidget* w : relative) w->setEnabled(rel->isChecked());
    date->setEnabled(!rel->isChecked());
  };
  group(chkMinDate, pnlMinDate, rbtMinDateRel, {cbxMinDateYearSign, edtMinDateYears, cbxMinDateDaySign, edtMinDateDays},
        edtMinDate);
  group(chkMaxDate, pnlMaxDate, rbtMaxDateRel, {cbxMaxDateYearSign, edtMaxDateYears, cbxMaxDateDaySign, edtMaxDateDays},
        edtMaxDate);
  edtDaterangeMaxDays->setEnabled(chkDaterangeMaxDays->isChecked());
  lblDaterangeDays->setEnabled(chkDaterangeMaxDays->isChecked());
}

// Offers 1 up to the chosen maximum as the default number, so the default cannot exceed it: a
// maximum of 3 offers 1, 2 and 3 and selects 1. With a maximum of 1 the list is hidden and left as
// it is, and Save writes "1" because it is not shown.
void TZvDialogFormField::cbxFieldMaxFilesChange() {
  const int max = cbxFieldMaxFiles->currentIndex() + 1;
  lblFieldDefFiles->setVisible(max > 1);
  cbxFieldDefFiles->setVisible(max > 1);
  if (max <= 1) return;
  cbxFieldDefFiles->clear();
  for (int i = 1; i <= max; ++i) cbxFieldDefFiles->addItem(QString::number(i));
  cbxFieldDefFiles->setCurrentIndex(0);
}

// Rebuilds the list of possible defaults from the typed lines and keeps the chosen one by its
// text. If the chosen line itself is edited, say from "Red" to "Dark red", the old text is no
// longer found and the selection is dropped.
void TZvDialogFormField::mmoFieldListChange() {
  const QString before = cbxListDefault->currentIndex() >= 0 ? cbxListDefault->currentText() : QString();
  // Kept apart from the text, because a chosen empty entry and no choice at all both read as empty
  // text.
  const bool hadChoice = cbxListDefault->currentIndex() >= 0;
  QStringList lines = mmoFieldList->toPlainText().split(u'\n');
  // Splitting empty text gives one empty line; it is removed so that an empty box means no
  // choices.
  if (lines.size() == 1 && lines.first().isEmpty()) lines.clear();
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  // A choice list may have no preselected item, so it gets an empty first entry unless the user's
  // first line is already empty. "A", "B" becomes "", "A", "B". A popup list is left as typed.
  if (Kind() == TZvFieldKind::ChoiceList && (lines.isEmpty() || !lines.first().isEmpty())) lines.prepend(QString());
  cbxListDefault->clear();
  cbxListDefault->addItems(lines);
  // Adding items to an empty combo selects the first one by itself. The index is therefore set
  // explicitly, to -1 if nothing was chosen before.
  cbxListDefault->setCurrentIndex(hadChoice ? cbxListDefault->findText(before, Qt::MatchExactly) : -1);
}

// Ties the three numbers together: the default lies between minimum and maximum, and each of these
// two limits how far the arrows move the other. With 0, 10 and default 5, a maximum changed to 3
// narrows the default's range to 0 to 3; its position is clamped to 3, the typed 5 is out of
// range, and 3 is shown.
void TZvDialogFormField::sbtMinValClick() {
  bool okMin = false, okMax = false;
  int mn = edtMinVal->Number(&okMin);
  int mx = edtMaxVal->Number(&okMax);
  // Text that is not a number is replaced by the last valid position, so the bounds are not
  // computed from the 0 of a failed conversion.
  if (!okMin) mn = edtMinVal->Position();
  if (!okMax) mx = edtMaxVal->Position();
  edtDefVal->SetBounds(mn, mx);
  edtMaxVal->SetBounds(mn, 99999);
  edtMinVal->SetBounds(-99999, mx);
  bool okDef = false;
  const int d = edtDefVal->Number(&okDef);
  if (okDef && d >= mn && d <= mx)
    edtDefVal->SetPosition(d);
  else
    edtDefVal->SetPosition(edtDefVal->Position());
}

// Lists the fields the on/off button can show or hide. Confirmations and other on/off buttons are
// left out. The rows start unticked, which means not controlled by the button; Load ticks those
// that are stored, so it has to fill the list first.
void TZvDialogFormField::FillSubfieldList() {
  if (FFormFields.isEmpty()) return;
  QScopedValueRollback<bool> updating(FUpdating, true);
  lvsFields->clear();
  for (TXMLTag* tag : FFormFields) {
    const TZvFormField f(tag);
    const QString type = f.Type();
    if (type == ZvFieldType::Confirm || type == ZvFieldType::OnOff) continue;
    // The button refers to its fields by uid. A field without one receives a random one here,
    // written straight into its element, so that the reference saved later has something to point
    // to.
    if (tag->GetAttr(S("uid")).isEmpty()) tag->SetAttr(S("uid"), RandomAlphaNum(8));
    QString label = ReadSiteLocString(tag, S("label"), QString()).trimmed();
    if (label.isEmpty()) label = ZvTr("<no label>");
    QString kind;
    if (type == ZvFieldType::Label)
      kind = ZvTr("Label");
    else if (type == ZvFieldType::Range)
      kind = ZvTr("Range");
    else if (type == ZvFieldType::Color)
      kind = ZvTr("Color");
    else if (type == ZvFieldType::File)
      kind = ZvTr("Attached files");
    else if (type == ZvFieldType::PopupList)
      kind = ZvTr("Popup list");
    else if (type == ZvFieldType::ChoiceList)
      kind = f.RadioList() ? ZvTr("Single selection list") : ZvTr("Multiple selection list");
    else if (type != ZvFieldType::Input)
      kind = type;
    else {
      // Describes an input field by its validator. One that is not in the table leaves kind empty,
      // and the field is then called a password, a short text (height below 2) or a long message.
      const QString v = f.ValidatorType();
      static const std::pair<const char*, const char*> names[] = {{"alphabetic", ZvTrNoop("Alphabetic text")},
                                                                  {"alphanumeric", ZvTrNoop("Alphanumeric text")},
                                                                  {"numeric", ZvTrNoop("Numeric")},
                                                                  {"decimal", ZvTrNoop("Decimal")},
                                                                  {"email", ZvTrNoop("Email")},
                                                                  {"dateus", ZvTrNoop("Date")},
                                                                  {"datefr", ZvTrNoop("Date")},
                                                                  {"daterangeus", ZvTrNoop("Date range")},
                                                                  {"daterangefr", ZvTrNoop("Date range")},
                                                                  {"time", ZvTrNoop("Time")},
                                                                  {"uploadfile", ZvTrNoop("Upload file")},
                                                                  {"custom", ZvTrNoop("Custom")}};
      for (const auto& [name, caption] : names)
        if (v == QLatin1String(name)) kind = ZvTr(caption);
      if (kind.isEmpty())
        kind = f.Password() ? ZvTr("Password") : f.Height() < 2 ? ZvTr("Short text") : ZvTr("Long message");
    }
    // For example "Name (Short text)", or "Name (Short text - Hidden)" for a hidden field.
    const QString text = label + S(" (") + kind + (f.Hidden() ? S(" - ") + ZvTr("Hidden") : QString()) + S(")");
    auto* item = new QTreeWidgetItem(lvsFields, {text, ZvTr("Show")});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Column 0 carries the tick and, under UserRole, the uid; column 1 carries under UserRole true
    // for show and false for hide, beside the visible word. Load, Save and lvsFieldsDblClick read
    // these values and not the texts, which are translated.
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, Qt::UserRole, tag->GetAttr(S("uid")));
    item->setData(1, Qt::UserRole, true);
  }
}

// Switches a row between show and hide without touching its tick. FUpdating silences the change
// handler while data and text are set, so the flag is raised here directly.
void TZvDialogFormField::lvsFieldsDblClick(QTreeWidgetItem* item) {
  if (!item) return;
  const bool show = !item->data(1, Qt::UserRole).toBool();
  QScopedValueRollback<bool> updating(FUpdating, true);
  item->setData(1, Qt::UserRole, show);
  item->setText(1, show ? ZvTr("Show") : ZvTr("Hide"));
  FOnOffScriptChanged = true;
}

// A dialog prepared by Load opens on the field page, and its view is derived once more when it
// appears. On the preset page there is nothing to do yet, as ApplyPreset will derive it.
void TZvDialogFormField::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  if (pgcSteps->currentWidget() != tabField) return;
  rgbFieldTypeClick();
  cbxFieldValidatorChange();
}

// Passes on the inputs together with whether they count: a disabled width or length box and a
// hidden file panel are not checked. The dialog stays open as long as there is a refusal.
void TZvDialogFormField::btnOKClick() {
  TZvFormFieldEntry e;
  e.OnOffNeedsName = Kind() == TZvFieldKind::OnOff && Shown(pnlSubfields);
  e.TextPageCurrent = pgcFieldProps->currentWidget() == tabInputProps;
  e.Label = edtFieldLabel->text();
  e.Hint = edtHintText->text();
  e.FilePanelShown = Shown(pnlFile);
  e.AcceptedFiles = edtAcceptedFileExts->text();
  e.CustomWidthEnabled = edtFieldWidth->isEnabled();
  e.Width = edtFieldWidth->text();
  e.LengthsEnabled = edtMinLen->isEnabled();
  e.MinLen = edtMinLen->text();
  e.MaxLen = edtMaxLen->text();
  const QList<TZvFormFieldRefusal> refusals = CheckFormFieldEntry(e);
  // The refusals are shown one after the other, so the focus ends on the widget of the last one.
  // Focus is an object name: renaming a control that CheckFormFieldEntry mentions needs the same
  // change there, or the focus is not moved.
  for (const TZvFormFieldRefusal& r : refusals) {
    QApplication::beep();
    ShowMessage(r.Message, r.Kind);
    if (QWidget* w = r.Focus.isEmpty() ? nullptr : findChild<QWidget*>(r.Focus)) w->setFocus();
  }
  if (refusals.isEmpty()) done(QDialog::Accepted);
}

// ---- the element ----

void TZvDialogFormField::LoadDate(const QString& value, bool isMin) {
  QCheckBox* check = isMin ? chkMinDate : chkMaxDate;
  QRadioButton* rel = isMin ? rbtMinDateRel : rbtMaxDateRel;
  QRadioButton* fix = isMin ? rbtMinDateFix : rbtMaxDateFix;
  QComboBox* ySign = isMin ? cbxMinDateYearSign : cbxMaxDateYearSign;
  QComboBox* dSign = isMin ? cbxMinDateDaySign : cbxMaxDateDaySign;
  QLineEdit* years = isMin ? edtMinDateYears : edtMaxDateYears;
  QLineEdit* days = isMin ? edtMinDateDays : edtMaxDateDays;
  QLineEdit* date = isMin ? edtMinDate : edtMaxDate;
  const QString fixedDefault = isMin ? S("01/01/1900") : S("01/01/2099");
  // The defaults go into the controls first, so a field with a fixed date or no limit still has
  // useful values if the user switches to "Today". They also fill the days when the stored text
  // names years alone.
  TZvRelativeDate d{isMin ? S("-") : S("+"), S("1"), isMin ? S("-") : S("+"), S("0")};
  ySign->setCurrentText(d.YearSign);
  years->setText(d.Years);
  dSign->setCurrentText(d.DaySign);
  days->setText(d.Days);
  // Three cases: "-1+0" is relative to today, "01/15/2020" a fixed date, and empty text no limit,
  // which unticks the box. Where no fixed date is stored, the date box gets its default back, so
  // nothing remains from an earlier value.
  if (ParseRelativeDate(value, d)) {
    check->setChecked(true);
    rel->setChecked(true);
    ySign->setCurrentText(d.YearSign);
    years->setText(d.Years);
    dSign->setCurrentText(d.DaySign);
    days->setText(d.Days);
    date->setText(fixedDefault);
  } else if (!value.isEmpty()) {
    check->setChecked(true);
    fix->setChecked(true);
    date->setText(value);
  } else {
    check->setChecked(false);
    fix->setChecked(true);
    date->setText(fixedDefault);
  }
}

// Writes what LoadDate reads: empty for no limit, the relative form, or the fixed date as typed
// without outer spaces. The default relative minimum comes out as "-1-0".
QString TZvDialogFormField::SavedDate(bool isMin) const {
  if (!(isMin ? chkMinDate : chkMaxDate)->isChecked()) return QString();
  if ((isMin ? rbtMinDateRel : rbtMaxDateRel)->isChecked())
    return RelativeDateText({(isMin ? cbxMinDateYearSign : cbxMaxDateYearSign)->currentText(),
                             (isMin ? edtMinDateYears : edtMaxDateYears)->text(),
                             (isMin ? cbxMinDateDaySign : cbxMaxDateDaySign)->currentText(),
                             (isMin ? edtMinDateDays : edtMaxDateDays)->text()});
  return (isMin ? edtMinDate : edtMaxDate)->text().trimmed();
}

// Fills the widgets by the stored type, then sets the kind, the list and the hidden state, and
// derives the view last. That order matters, because several steps read what an earlier one has
// set. A null element leaves the dialog as it was.
void TZvDialogFormField::Load(TXMLTag* formField) {
  if (!formField) return;
  FLoaded = true;
  const TZvFormField f(formField);
  edtFieldLabel->setText(ReadSiteLocString(formField, S("label"), QString()));
  edtHintText->setText(ReadSiteLocString(formField->FindTag(S("hint"), true), S("text"), QString()));
  // The value goes into both required boxes: Save reads chkRequired for inputs and files and
  // chkListRequired for lists.
  chkRequired->setChecked(f.Required());
  chkListRequired->setChecked(f.Required());
  chkConfirmed->setChecked(f.Confirmed());
  const QString type = f.Type();
  pnlDate->hide();
  pnlDateRange->hide();
  // Has to come before the on/off branch, which looks for the rows to tick. The caller must
  // therefore have set the form's fields before calling Load.
  if (!FFormFields.isEmpty()) FillSubfieldList();
  // The defaults differ by type, so they are passed in. The first row with the stored name is
  // taken, and an unknown name ends on row 0, "Automatic".
  const auto width = [this, &f](const QString& def, const QString& defValue) {
    const QString mode = f.Tag()->ReadString(S("width.mode"), def);
    int at = 0;
    for (int i = 0; i < int(std::size(kWidths)); ++i)
      if (mode == QLatin1String(kWidths[i].Name)) {
        at = i;
        break;
      }
    cbxFieldWidth->setCurrentIndex(at);
    edtFieldWidth->setText(f.Tag()->ReadString(S("width.value"), defValue));
  };
  const auto list = [this, formField, &f] {
    FRadioList = f.RadioList();
    // The stored text is decoded and its line ends reduced to a plain newline for the editor; Save
    // does the reverse.
    mmoFieldList->setPlainText(
        DecodeMultiLineValue(ReadSiteLocString(formField, S("list"), QString())).replace(S("\r\n"), S("\n")));
    mmoFieldListChange();
    // A stored default that is not among the lines leaves nothing selected, and Save then writes
    // an empty default.
    cbxListDefault->setCurrentIndex(
        cbxListDefault->findText(ReadSiteLocString(formField, S("defaultvalue"), QString()), Qt::MatchExactly));
    chkPassword->setChecked(false);
  };
  TZvFieldKind kind = TZvFieldKind::Input;
  if (type == ZvFieldType::Label) {
    kind = TZvFieldKind::Label;
  } else if (type == ZvFieldType::Range) {
    kind = TZvFieldKind::Range;
    width(S("xxlarge"), S("50"));
    // The bounds are opened fully before the texts are set. The boxes take over a number only if
    // it lies within their bounds, and those from before may be too narrow. sbtMinValClick then
    // tightens them around the loaded values.
    edtMinVal->SetBounds(-99999, 99999);
    edtMaxVal->SetBounds(-99999, 99999);
    edtDefVal->SetBounds(-99999, 99999);
    edtMinVal->setText(f.Min());
    edtMaxVal->setText(f.Max());
    edtStepVal->setValue(formField->ReadInteger(S("step"), 1));
    edtDefVal->setText(f.DefVal());
    sbtMinValClick();
  } else if (type == ZvFieldType::Confirm) {
    kind = TZvFieldKind::Confirm;
    cbxFieldWidth->setCurrentIndex(0);
    chkConfirmRequired->setChecked(formField->ReadBool(S("required"), true));
    bool found = false;
    const TZvSite* site = CurrentSite();
    const QString msg = f.ConfirmMsg(site ? site->FML_LangISO639Ext : QString(), found);
    // An empty message that is stored stays empty; the proposed text is used when none was found.
    mmoConfirmMsg->setPlainText(found ? msg : ConfirmAdvice());
  } else if (type == ZvFieldType::OnOff) {
    kind = TZvFieldKind::OnOff;
    cbxFieldWidth->setCurrentIndex(0);
    chkConfirmRequired->setChecked(formField->ReadBool(S("required"), true));
    mmoConfirmMsg->setPlainText(
        FirstQuestionMarkRemoved(ReadSiteLocString(formField, S("onoff_msg"), OnOffDefaultMsg())));
    cbxOnOffDefault->setCurrentIndex(f.OnOffDefault() == QLatin1String("1") ? 1 : 0);
    if (!FFormFields.isEmpty()) {
      QScopedValueRollback<bool> updating(FUpdating, true);
      // The stored text has the form uid=1;uid=0; with 1 for show. For the key "cd34=" in
      // "ab12=1;cd34=0;" at is 7 and end is 13, so the value is the 13 - 7 - 5 = 1 character from
      // position 12: "0", hide. A last entry without a semicolon is read to the end, and a row
      // that is not mentioned stays unticked.
      const QString subfields = f.Subfields();
      for (int i = 0; i < lvsFields->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvsFields->topLevelItem(i);
        const QString key = item->data(0, Qt::UserRole).toString() + u'=';
        const qsizetype at = subfields.indexOf(key);
        if (at < 0) continue;
        const qsizetype end = subfields.indexOf(u';', at);
        const QString value = subfields.mid(at + key.size(), end < 0 ? -1 : end - at - key.size());
        item->setCheckState(0, Qt::Checked);
        item->setData(1, Qt::UserRole, value == QLatin1String("1"));
        item->setText(1, value == QLatin1String("1") ? ZvTr("Show") : ZvTr("Hide"));
      }
    }
    FOnOffScriptChanged = false;
  } else if (type == ZvFieldType::Color) {
    kind = TZvFieldKind::Color;
    width(S("mini"), S("50"));
    dvcFieldColor->SetSelected(HexToColor(f.DefColor()));
  } else if (type == ZvFieldType::File) {
    kind = TZvFieldKind::File;
    width(S("xxlarge"), S("50"));
    // A size outside the list leaves the combo without a selection, which is how Save knows to
    // leave the stored one alone.
    cbxFieldMaxSize->setCurrentIndex(
        cbxFieldMaxSize->findText(formField->ReadString(S("validator.maxlen"), S("200")), Qt::MatchExactly));
    edtAcceptedFileExts->setText(f.AcceptedFiles());
    // Limited to the 1 to 10 the combo offers and turned into an index: a stored 25 becomes 10 and
    // selects index 9. The handler below rebuilds the list of default numbers and selects 1, so
    // the stored default has to be set after it.
    cbxFieldMaxFiles->setCurrentIndex(std::clamp(f.MaxUploadFiles(), 1, 10) - 1);
    cbxFieldMaxFilesChange();
    if (f.MaxUploadFiles() > 1) cbxFieldDefFiles->setCurrentText(QString::number(f.DefUploadFiles()));
  } else if (type == ZvFieldType::Input) {
    kind = TZvFieldKind::Input;
    edtFieldHeight->setMinimum(1);
    edtFieldHeight->setValue(std::clamp(f.Height(), 1, 25));
    chkAppend2Subject->setChecked(f.Append2Subject());
    chkUseMailAsExp->setChecked(f.UseMailAsExp());
    int v = 0;
    // An unknown or missing validator name ends on row 0, no validator.
    for (int i = 0; i < int(std::size(kValidators)); ++i)
      if (f.ValidatorType() == QLatin1String(kValidators[i].Name)) {
        v = i;
        break;
      }
    cbxFieldValidator->setCurrentIndex(v);
    width(S("xxlarge"), S("150"));
    edtMinLen->setText(QString::number(f.MinLen()));
    edtMaxLen->setText(formField->ReadString(S("validator.maxlen"), S("4000")));
    TXMLTag* validator = formField->FindTag(S("validator"), true);
    edtRegExp->setText(ReadSiteLocString(validator, S("regexp"), QString()));
    edtRegExpErrMsg->setText(ReadSiteLocString(validator, S("regexp_errmsg"), QString()));
    chkRegExpIgnoreCase->setChecked(f.RegexpIgnoreCase());
    edtDefaultValue->setText(ReadSiteLocString(formField, S("defaultvalue"), QString()));
    chkPassword->setChecked(f.Password());
    // A date field that says nothing about autocomplete loads with it off; other fields follow
    // what TZvFormField reports. IsDateValidator reads the combo, so the validator's index has to
    // be set before this point.
    chkAutocomplete->setChecked(IsDateValidator() && !f.HasAutocomplete() ? false : f.Autocomplete());
    chkSpellCheck->setChecked(v == 0 ? f.Spellcheck() : false);
    if (IsDateValidator()) {
      pnlDate->show();
      chkShowWeek->setChecked(f.ShowWeek());
      LoadDate(f.MinDate(), true);
      LoadDate(f.MaxDate(), false);
      if (IsDateRangeValidator()) {
        pnlDateRange->show();
        const int days = f.MaxDays();
        // A negative number means no limit on the duration; the box is then unticked and shows 7
        // as a proposal.
        chkDaterangeMaxDays->setChecked(days >= 0);
        edtDaterangeMaxDays->setText(days >= 0 ? QString::number(days) : S("7"));
      }
      UpdateDateControls();
    }
  } else if (type == ZvFieldType::PopupList) {
    kind = TZvFieldKind::PopupList;
    width(S("xxlarge"), S("150"));
  } else if (type == ZvFieldType::ChoiceList) {
    kind = TZvFieldKind::ChoiceList;
    cbxListColumns->setCurrentIndex(f.ListColumns() - 1);
  }
  // Set before list() runs, because mmoFieldListChange asks Kind() whether to add the empty entry
  // for "no default".
  rgbFieldType->setCurrentIndex(int(kind));
  // Lists, and a type this editor does not know, end with the default-value list.
  const bool known = type == ZvFieldType::Label || type == ZvFieldType::Range || type == ZvFieldType::Confirm ||
                     type == ZvFieldType::OnOff || type == ZvFieldType::Color || type == ZvFieldType::File ||
                     type == ZvFieldType::Input;
  if (!known || kind == TZvFieldKind::PopupList || kind == TZvFieldKind::ChoiceList) list();
  // If this ticks the box, chkHiddenClick runs as it would for the user, so a hidden field is
  // shown without validator and with required and confirmed unticked.
  chkHidden->setChecked(f.Hidden());
  rgbFieldTypeClick();
  cbxFieldValidatorChange();
  // Clears the flag once more after the view has been derived, so that OnOffScriptChanged reports
  // what the user does from here on.
  if (kind == TZvFieldKind::OnOff) FOnOffScriptChanged = false;
  // The kind of an existing field is fixed: the combo is locked, and without the Back button the
  // presets, which would overwrite the loaded values, cannot be reached.
  rgbFieldType->setEnabled(false);
  pgcSteps->setCurrentWidget(tabField);
  btnContinue->hide();
  btnOK->setEnabled(true);
  btnOK->setDefault(true);
}

// Writes the widgets into the element. The common values come first and the branch for the kind
// then completes or replaces them, so the order of the writes matters. Several values are written
// only when their control is shown; otherwise the element keeps what it had. A null element is
// ignored.
void TZvDialogFormField::Save(TXMLTag* formField) {
  if (!formField) return;
  const auto b = [](bool v) {
    return v ? S("1") : S("0");
  };
  WriteSiteLocString(formField, S("label"), edtFieldLabel->text().trimmed());
  WriteSiteLocString(formField->FindTag(S("hint"), true), S("text"), edtHintText->text().trimmed());
  const TZvFieldKind kind = Kind();
  // A label consists of its text and hint, so nothing beyond the type is added.
  if (kind == TZvFieldKind::Label) {
    formField->WriteString(S("type"), ZvFieldType::Label);
    return;
  }
  // Taken from the text page for all remaining kinds. The list, confirmation and on/off branches
  // write "required" again from their own box, and the range branch removes all three.
  formField->WriteString(S("required"), b(chkRequired->isChecked()));
  formField->WriteString(S("confirmed"), b(chkConfirmed->isChecked()));
  formField->WriteString(S("hidden"), b(chkHidden->isChecked()));
  const auto widthMode = [this] {
    return QString::fromLatin1(kWidths[std::max(0, cbxFieldWidth->currentIndex())].Name);
  };
  const auto writeWidth = [&] {
    formField->WriteString(S("width.mode"), widthMode());
    formField->WriteString(S("width.value"), edtFieldWidth->text().trimmed());
  };
  const QString chosenDefault = cbxListDefault->currentIndex() >= 0 ? cbxListDefault->currentText() : QString();
  switch (kind) {
  case TZvFieldKind::Input: {
    formField->WriteString(S("type"), ZvFieldType::Input);
    formField->WriteString(S("password"), b(chkPassword->isChecked()));
    writeWidth();
    formField->WriteInteger(S("height"), edtFieldHeight->value());
    const int v = ValidatorIndex();
    // Written when the tick differs from what the element already says, so a field that merely has
    // the usual setting does not gain the entry.
    if (Shown(chkSpellCheck) && v == 0 && chkSpellCheck->isChecked() != TZvFormField(formField).Spellcheck())
      formField->WriteString(S("spellcheck"), b(chkSpellCheck->isChecked()));
    // A box may still be ticked while it is hidden, for instance after the validator was changed.
    // Such a tick does not count, and 0 is stored.
    formField->WriteString(S("append2subject"), b(Shown(chkAppend2Subject) && chkAppend2Subject->isChecked()));
    formField->WriteString(S("usemailasexp"), b(Shown(chkUseMailAsExp) && chkUseMailAsExp->isChecked()));
    // A new date field is stored with autocomplete off whatever the box says. A loaded one follows
    // the box, and where the box is hidden the stored value is left alone.
    if (!FLoaded && IsDateValidator())
      formField->WriteString(S("autocomplete"), S("0"));
    else if (Shown(chkAutocomplete))
      formField->WriteString(S("autocomplete"), b(chkAutocomplete->isChecked()));
    formField->WriteString(S("validator.type"), QString::fromLatin1(kValidators[v].Name));
    if (IsDateValidator()) {
      formField->WriteString(S("daterange.showweek"), b(chkShowWeek->isChecked()));
      formField->WriteString(S("daterange.mindate"), SavedDate(true));
      formField->WriteString(S("daterange.maxdate"), SavedDate(false));
    }
    // Ranges are tested before dates, because a range is a date validator too. The length boxes
    // are disabled for both, so fixed figures are written: mm/dd/yyyy has 10 characters, and two
    // of them joined by " - " have 10 + 3 + 10 = 23.
    if (IsDateRangeValidator()) {
      formField->WriteString(S("validator.minlen"), S("0"));
      formField->WriteString(S("validator.maxlen"), S("23"));
      if (Shown(pnlDateRange)) {
        bool ok = false;
        const int days = edtDaterangeMaxDays->text().trimmed().toInt(&ok);
        // An unticked box, text that is not a number and 0 are all stored as -1, which Load shows
        // as no limit.
        formField->WriteInteger(S("daterange.maxdays"),
                                chkDaterangeMaxDays->isChecked() && ok && days != 0 ? days : -1);
      }
    } else if (IsDateValidator()) {
      formField->WriteString(S("validator.minlen"), S("0"));
      formField->WriteString(S("validator.maxlen"), S("10"));
    } else {
      formField->WriteString(S("validator.minlen"), edtMinLen->text().trimmed());
      formField->WriteString(S("validator.maxlen"), edtMaxLen->text().trimmed());
    }
    // The expression is written while the custom validator is chosen. With another validator a
    // stored expression stays in the element and is there again if the user returns to "Custom".
    if (Shown(pnlRegExp)) {
      TXMLTag* validator = formField->FindTag(S("validator"), true);
      WriteSiteLocString(validator, S("regexp"), edtRegExp->text().trimmed());
      formField->WriteString(S("validator.regexp_ignorecase"), b(chkRegExpIgnoreCase->isChecked()));
      WriteSiteLocString(validator, S("regexp_errmsg"), edtRegExpErrMsg->text());
    }
    WriteSiteLocString(formField, S("defaultvalue"), edtDefaultValue->text());
    break;
  }
  case TZvFieldKind::PopupList:
    formField->WriteString(S("type"), ZvFieldType::PopupList);
    writeWidth();
    // The editor separates lines with a plain newline; they are stored with carriage return and
    // newline, then encoded.
    WriteSiteLocString(formField, S("list"),
                       EncodeMultiLineValue(mmoFieldList->toPlainText().replace(u'\n', S("\r\n"))));
    formField->WriteString(S("required"), b(chkListRequired->isChecked()));
    WriteSiteLocString(formField, S("defaultvalue"), chosenDefault);
    break;
  case TZvFieldKind::ChoiceList:
    formField->WriteString(S("type"), ZvFieldType::ChoiceList);
    WriteSiteLocString(formField, S("list"),
                       EncodeMultiLineValue(mmoFieldList->toPlainText().replace(u'\n', S("\r\n"))));
    formField->WriteString(S("radiolist"), b(FRadioList));
    formField->WriteInteger(S("listcolumns"), std::max(0, cbxListColumns->currentIndex()) + 1);
    formField->WriteString(S("required"), b(chkListRequired->isChecked()));
    WriteSiteLocString(formField, S("defaultvalue"), chosenDefault);
    break;
  case TZvFieldKind::File:
    formField->WriteString(S("type"), ZvFieldType::File);
    writeWidth();
    // A stored size that the list does not offer is kept.
    if (cbxFieldMaxSize->currentIndex() >= 0)
      formField->WriteString(S("validator.maxlen"), cbxFieldMaxSize->currentText());
    formField->WriteString(S("acceptedfiles"), edtAcceptedFileExts->text());
    if (cbxFieldMaxFiles->currentIndex() >= 0) {
      formField->WriteString(S("maxuploadfiles"), cbxFieldMaxFiles->currentText());
      // The default number counts only while its list is shown, that is with a maximum above 1;
      // otherwise it is 1.
      formField->WriteString(S("defuploadfiles"), Shown(cbxFieldDefFiles) && cbxFieldDefFiles->currentIndex() >= 0
                                                      ? cbxFieldDefFiles->currentText()
                                                      : S("1"));
    }
    break;
  case TZvFieldKind::Range: {
    formField->WriteString(S("type"), ZvFieldType::Range);
    // A range has none of these three, yet they were written above with the common values. The
    // loop removes each key until FindTag finds no more, so repeated entries go too.
    for (const char* key : {"required", "confirmed", "hidden"})
      while (formField->FindTag(S(key))) formField->DeleteTag(S(key));
    writeWidth();
    // Takes the number as typed, or the last valid position if the text is not one, so that a
    // number is stored in any case.
    const auto number = [](const TZvArrowEdit* e) {
      bool ok = false;
      const int n = e->Number(&ok);
      return QString::number(ok ? n : e->Position());
    };
    formField->WriteString(S("min"), number(edtMinVal));
    formField->WriteString(S("max"), number(edtMaxVal));
    formField->WriteInteger(S("step"), edtStepVal->value());
    formField->WriteString(S("defval"), number(edtDefVal));
    break;
  }
  case TZvFieldKind::Color:
    formField->WriteString(S("type"), ZvFieldType::Color);
    // "Automatic" means the narrow width for a colour field, so it is stored as "mini" and not as
    // the "xxlarge" used for the other kinds. Load uses the same default for colours.
    formField->WriteString(S("width.mode"), cbxFieldWidth->currentIndex() <= 0 ? S("mini") : widthMode());
    formField->WriteString(S("defcolor"), ColorToHex(dvcFieldColor->Selected(), true, false).toLower());
    break;
  case TZvFieldKind::Confirm:
    formField->WriteString(S("required"), b(chkConfirmRequired->isChecked()));
    formField->WriteString(S("type"), ZvFieldType::Confirm);
    WriteSiteLocString(formField, S("confirm_msg"), mmoConfirmMsg->toPlainText());
    break;
  case TZvFieldKind::OnOff:
    formField->WriteString(S("required"), b(chkConfirmRequired->isChecked()));
    formField->WriteString(S("type"), ZvFieldType::OnOff);
    WriteSiteLocString(formField, S("onoff_msg"), mmoConfirmMsg->toPlainText());
    formField->WriteString(S("defaultvalue"), cbxOnOffDefault->currentIndex() == 1 ? S("1") : S("0"));
    // Without the form's fields the list is empty for lack of information, not because the user
    // cleared it, so the stored value is left untouched.
    if (!FFormFields.isEmpty()) {
      QString subfields;
      for (int i = 0; i < lvsFields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvsFields->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        // Unticked rows are left out; a ticked one adds its uid with 1 for show or 0 for hide. Two
        // rows a (show) and b (hide) give "a=1;b=0;", the form Load takes apart. With nothing
        // ticked the text is empty.
        subfields +=
            item->data(0, Qt::UserRole).toString() + u'=' + (item->data(1, Qt::UserRole).toBool() ? u'1' : u'0') + u';';
      }
      formField->WriteString(S("subfields"), subfields);
    }
    break;
  case TZvFieldKind::Label: break;
  }
}
