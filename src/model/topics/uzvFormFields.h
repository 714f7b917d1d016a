// The stored description of one field of a form: the "formfield" elements below a form
// object's "formfields". The form renderer, the field editor, the paragraph editor's field
// list and the shop's order form all read and write fields through this one schema, so a
// missing child reads the same default everywhere.
//
// Booleans are "1" and "0" (only "1" is true); a per-language child is stored under its name
// for the main language and under name + "-" + code for another one; a path reads the first
// child of each name.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvSite;

// Field types.
namespace ZvFieldType {
inline const QString Input = QStringLiteral("input");
inline const QString PopupList = QStringLiteral("popuplist");
inline const QString ChoiceList = QStringLiteral("choicelist");
inline const QString Label = QStringLiteral("label");
inline const QString File = QStringLiteral("file");
inline const QString Range = QStringLiteral("range");
inline const QString Color = QStringLiteral("color");
inline const QString Confirm = QStringLiteral("confirm");
inline const QString OnOff = QStringLiteral("onoff");
} // namespace ZvFieldType

// A reader over one "formfield" element; it never writes, except where a getter says so.
class TZvFormField {
public:
  explicit TZvFormField(TXMLTag* tag) : FTag(tag) {}
  TXMLTag* Tag() const { return FTag; }

  QString Uid() const;
  QString Type() const;  // "input" when missing
  bool Required() const;
  bool Confirmed() const;
  bool Hidden() const;
  bool Password() const;
  bool Append2Subject() const;
  bool UseMailAsExp() const;
  // The "autocomplete" child: true when missing; HasAutocomplete tells whether it is stored.
  bool Autocomplete() const;
  bool HasAutocomplete() const;
  // False for a one-line input, true for a text area when missing.
  bool Spellcheck() const;
  // "xxlarge" ("mini" for a colour field) when missing.
  QString WidthMode() const;
  // "150" for inputs and drop-down lists, "50" for the other types, when missing.
  QString WidthValue() const;
  int Height() const;  // 1
  QString ValidatorType() const;  // "none"
  int MinLen() const;  // 0
  // 2000 for an input, 200 (kilobytes) for a file field.
  int MaxLen() const;
  bool RegexpIgnoreCase() const;
  bool ShowWeek() const;
  QString MinDate() const;
  QString MaxDate() const;
  int MaxDays() const;  // -1
  // The stored default of an on/off switch: "0" when missing.
  QString OnOffDefault() const;
  // The stored choices, without language.
  QString StoredList() const;
  bool RadioList() const;
  // 1 to 4; anything else (the choice list divides by it) reads as 1.
  int ListColumns() const;
  QString AcceptedFiles() const;
  int MaxUploadFiles() const;  // 1
  int DefUploadFiles() const;  // 1
  QString Min() const;  // "0"
  QString Max() const;  // "10"
  QString Step() const;  // "1"
  QString DefVal() const;  // "1"
  QString DefColor() const;  // "#ff0000"
  QString Subfields() const;

  // Per-language values in the site's generation language (fall back to the plain name).
  QString Label(const TZvSite& site) const;
  // The help text; reading it creates an empty "hint" element when it is missing.
  QString HintText(const TZvSite& site) const;
  QString DefaultValue(const TZvSite& site) const;
  QString List(const TZvSite& site) const;
  QString Regexp(const TZvSite& site) const;
  QString RegexpErrMsg(const TZvSite& site) const;
  QString OnOffMsg(const TZvSite& site) const;
  // The consent text under exactly confirm_msg + suffix, no fall-back; found tells whether
  // that child exists.
  QString ConfirmMsg(const QString& iso639Ext, bool& found) const;

private:
  TXMLTag* FTag;
};

// The fields of a form element ("formfields" created when missing), in order.
TXMLTags FormFieldTags(TXMLTag* form);

// Appends a one-line or multi-line input field of the default contact form to formfields,
// with the children in the order the form editor writes them.
TXMLTag* AddContactFormField(TXMLTag* formfields, const QString& label, bool required, const QString& widthMode,
                             int height, const QString& validator, int maxLen);
// Appends the required privacy-consent field with its text stored under the plain name. Its
// "confirmed" mark is "0" and, unless singleMark, followed by a second one "1" that readers
// do not take.
TXMLTag* AddConsentFormField(TXMLTag* formfields, const QString& confirmMsg, bool singleMark = false);
