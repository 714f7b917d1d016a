// The working state of one form while it is rendered, the naming of its fields and their
// size classes, and the seam through which the form's scripts, consent box and protection
// join the markup.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include "uzvFormFields.h"

class TZvSite;
class TZvTopic;
class TXMLTag;

// The names given so far in one form: each field name is unique within its form.
class TZvFormFieldNames {
public:
  // The submitted name of a label. A name mark "Caption ((name))" gives the name and leaves
  // the label as "Caption"; otherwise the label's identifier, "field" when it has none, with
  // "_" before a leading digit. With reg the name gets the smallest number from 2 that keeps
  // it unique, and is recorded.
  QString MakeFieldName(QString& label, bool reg);

private:
  // "<name>" in lower case. "attachment" is taken from the start: the file inputs of upload
  // fields are "attachment" + k, and a field of that name would give its name boxes (name +
  // k) the same ids.
  QStringList FUsed{QStringLiteral("<attachment>")};
};

// The rank of a width mode: mini 0, small 1, medium and auto 2, normal 3, large 4, xlarge 5,
// xxlarge 6, anything else 0.
int FieldSizeRank(const QString& mode);

// The size attribute alone, without remembering anything.
QString FieldSizeAttrText(const QString& mode, const QString& fallback, const QString& pixels);

// One field being rendered: its reader, position, name and derived texts.
struct TZvFormFieldInfo {
  TZvFormField Field{nullptr};
  int Index = 0;             // position among the form's fields, from 0
  QString Type;
  QString Name;              // N
  QString Label;             // escaped, without its name mark
  QString AlertLabel;        // the label for script strings
  QString Hint;              // escaped
  bool Required = false;
  QString RequiredAttrs;     // " required data-required=\"1\"" or empty
};

struct TZvFormContext {
  TZvSite* Site = nullptr;
  TZvTopic* Topic = nullptr;
  TXMLTag* BrickVal = nullptr;
  TXMLTag* Form = nullptr;
  QString Uid;               // the brick value's uid
  QString Target;            // "mailto", "custom", "i-service" or a host name
  bool Horizontal = false;
  bool Centred = false;
  bool Captcha = false;      // the form uses the site's captcha
  QString HintPosition;      // "afterlabel", "afterfield" or anything else
  bool MandatoryMarker = false;

  QString Html;              // the form's markup so far
  TZvFormFieldNames Names;
  QString Validation;        // the validation script, "function validateForm_U(objForm){..."
  QString PickerScript;
  QString ConversionScript;
  QString SubjectExpression;
  QString LargestSize;       // widest width mode of a centred form, empty when not tracked
  QString ButtonType = QStringLiteral("submit");
  QString ClickAttr;
  QString FirstFileField;    // the name of the form's first file field, once met

  QString ValidationFunction() const { return QStringLiteral("validateForm_") + Uid; }
  QString FormId() const { return QStringLiteral("F") + Uid; }
  QString CaptchaId() const { return QStringLiteral("capform-") + Uid; }
  // The preview and template-export passes, whose forms are not sent.
  bool NotSent() const;

  // " " + the size attribute of a width mode: a size class, a pixel width for "custom", the
  // fallback word for "auto", the mode itself otherwise; on a centred form the widest mode
  // is remembered.
  QString FieldSizeAttr(const QString& mode, const QString& fallback, const QString& pixels);
  // What the ids of a file field's boxes carry between "attachment" or
  // "FilenameUploadProxyBtn" and the box number: nothing for the form's first file field,
  // name + "_" for the others, so that two file fields never share an id.
  QString UploadIdPrefix(const QString& fieldName);
  // The page function that adds a box to a file field: "addNewUploadField" for the first
  // file field, with "_" + name for the others.
  QString UploadFunction(const QString& fieldName);
};

// The choices of a list field in the generation language, blank lines dropped.
QStringList FormFieldChoices(const TZvSite& site, const TZvFormField& f);

// The form's scripts, consent box and protection. The built-in answers keep a form working
// without them: no checks, no validator attributes, the consent text as a plain label, the
// privacy placeholder as the plain privacy label, no protection field and no captcha, and a
// validation function that ends with the date conversions, the subject and "return true;".
class IZvFormParts {
public:
  virtual ~IZvFormParts() = default;
  // Appends the checks of a field to ctx.Validation and its other scripts to the pass. It is
  // called only for fields that have a control (a drop-down list with choices, a file field
  // with uploads on and not hidden). The names a confirmed input reserves are registered by
  // the markup already.
  virtual void FieldScripts(TZvFormContext& ctx, const TZvFormFieldInfo& f);
  // The pattern and title attributes of an input's validator (with a leading blank).
  virtual QString ValidatorAttrs(TZvFormContext& ctx, const TZvFormFieldInfo& f);
  // The control of a consent field inside its wrapper.
  virtual QString ConsentControl(TZvFormContext& ctx, const TZvFormFieldInfo& f);
  // Replaces "%ZV-PRIVACY%" in ctx.Html.
  virtual void ReplacePrivacy(TZvFormContext& ctx);
  // The hidden protection field appended after the fields.
  virtual QString ProtectionField(TZvFormContext& ctx);
  // The captcha block placed before the form actions.
  virtual QString CaptchaBlock(TZvFormContext& ctx);
  // Closes ctx.Validation.
  virtual void CloseValidation(TZvFormContext& ctx);
  // Rewires a form with the site's own captcha (button type, click attribute, form tag).
  virtual void RewireForCaptcha(TZvFormContext& ctx);
};

// The parts in use; the built-in ones until SetFormParts installs others (none restores them).
IZvFormParts& FormParts();
void SetFormParts(std::unique_ptr<IZvFormParts> parts);
bool HasFormParts();
