/*
 * Reads the settings of one form field from its XML element and builds ready-made contact form
 * fields. The reader keeps a bare tag pointer and caches nothing, so each getter looks its value
 * up again and sees the current tree; the element must outlive the reader. Getters without a site
 * argument give the same result for a null tag as for a missing child. Those with a site leave the
 * choice of language to ReadLocString. The two Add functions append to a formfields element and
 * write child names that the getters read back.
 */
#include "uzvFormFields.h"

#include "uzvSite.h"

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
} // namespace

// The uid is an attribute of the element itself; the other settings are child elements.
QString TZvFormField::Uid() const { return FTag ? FTag->GetAttr(S("uid")) : QString(); }
QString TZvFormField::Type() const { return FTag ? FTag->ReadString(S("type"), ZvFieldType::Input) : ZvFieldType::Input; }
bool TZvFormField::Required() const { return FTag && FTag->ReadBool(S("required"), false); }
bool TZvFormField::Confirmed() const { return FTag && FTag->ReadBool(S("confirmed"), false); }
bool TZvFormField::Hidden() const { return FTag && FTag->ReadBool(S("hidden"), false); }
bool TZvFormField::Password() const { return FTag && FTag->ReadBool(S("password"), false); }
bool TZvFormField::Append2Subject() const { return FTag && FTag->ReadBool(S("append2subject"), false); }
bool TZvFormField::UseMailAsExp() const { return FTag && FTag->ReadBool(S("usemailasexp"), false); }
// The null test is turned round compared with the neighbours because the default is true: the
// "FTag &&" form would give false for a null tag.
bool TZvFormField::Autocomplete() const { return !FTag || FTag->ReadBool(S("autocomplete"), true); }
bool TZvFormField::HasAutocomplete() const { return FTag && FTag->FindTag(S("autocomplete")); }
// The default follows the height: with no "spellcheck" child, a field of height 5 gives true and
// one of height 1 gives false.
bool TZvFormField::Spellcheck() const { return FTag && FTag->ReadBool(S("spellcheck"), Height() > 1); }

QString TZvFormField::WidthMode() const {
  const QString def = Type() == ZvFieldType::Color ? S("mini") : S("xxlarge");
  return FTag ? FTag->ReadString(S("width.mode"), def) : def;
}
QString TZvFormField::WidthValue() const {
  const QString t = Type();
  const QString def = t == ZvFieldType::Input || t == ZvFieldType::PopupList ? S("150") : S("50");
  return FTag ? FTag->ReadString(S("width.value"), def) : def;
}
int TZvFormField::Height() const { return FTag ? FTag->ReadInteger(S("height"), 1) : 1; }
QString TZvFormField::ValidatorType() const { return FTag ? FTag->ReadString(S("validator.type"), S("none")) : S("none"); }
int TZvFormField::MinLen() const { return FTag ? FTag->ReadInteger(S("validator.minlen"), 0) : 0; }
int TZvFormField::MaxLen() const {
  // The default depends on the type, so a field without a stored "maxlen" changes its limit from
  // 2000 to 200 when its type becomes "file".
  const int def = Type() == ZvFieldType::File ? 200 : 2000;
  return FTag ? FTag->ReadInteger(S("validator.maxlen"), def) : def;
}
bool TZvFormField::RegexpIgnoreCase() const { return FTag && FTag->ReadBool(S("validator.regexp_ignorecase"), false); }
bool TZvFormField::ShowWeek() const { return FTag && FTag->ReadBool(S("daterange.showweek"), false); }
QString TZvFormField::MinDate() const { return FTag ? FTag->ReadString(S("daterange.mindate")) : QString(); }
QString TZvFormField::MaxDate() const { return FTag ? FTag->ReadString(S("daterange.maxdate")) : QString(); }
int TZvFormField::MaxDays() const { return FTag ? FTag->ReadInteger(S("daterange.maxdays"), -1) : -1; }
// Reads the same "defaultvalue" child as DefaultValue, but by its plain name, so the state of a
// switch does not vary with the language.
QString TZvFormField::OnOffDefault() const { return FTag ? FTag->ReadString(S("defaultvalue"), S("0")) : S("0"); }
QString TZvFormField::StoredList() const { return FTag ? FTag->ReadString(S("list")) : QString(); }
bool TZvFormField::RadioList() const { return FTag && FTag->ReadBool(S("radiolist"), false); }
int TZvFormField::ListColumns() const {
  const int c = FTag ? FTag->ReadInteger(S("listcolumns"), 1) : 1;
  // An outside value is not moved to the nearest bound: 4 stays 4, but 7 becomes 1, as do 0 and
  // -2.
  return c >= 1 && c <= 4 ? c : 1;
}
QString TZvFormField::AcceptedFiles() const { return FTag ? FTag->ReadString(S("acceptedfiles")) : QString(); }
int TZvFormField::MaxUploadFiles() const { return FTag ? FTag->ReadInteger(S("maxuploadfiles"), 1) : 1; }
int TZvFormField::DefUploadFiles() const { return FTag ? FTag->ReadInteger(S("defuploadfiles"), 1) : 1; }
QString TZvFormField::Min() const { return FTag ? FTag->ReadString(S("min"), S("0")) : S("0"); }
QString TZvFormField::Max() const { return FTag ? FTag->ReadString(S("max"), S("10")) : S("10"); }
QString TZvFormField::Step() const { return FTag ? FTag->ReadString(S("step"), S("1")) : S("1"); }
QString TZvFormField::DefVal() const { return FTag ? FTag->ReadString(S("defval"), S("1")) : S("1"); }
QString TZvFormField::DefColor() const { return FTag ? FTag->ReadString(S("defcolor"), S("#ff0000")) : S("#ff0000"); }
QString TZvFormField::Subfields() const { return FTag ? FTag->ReadString(S("subfields")) : QString(); }

QString TZvFormField::Label(const TZvSite& site) const { return site.ReadLocString(FTag, S("label"), QString()); }
QString TZvFormField::HintText(const TZvSite& site) const {
  if (!FTag) return QString();
  return site.ReadLocString(FTag->FindTag(S("hint"), true), S("text"), QString());
}
QString TZvFormField::DefaultValue(const TZvSite& site) const {
  return site.ReadLocString(FTag, S("defaultvalue"), QString());
}
QString TZvFormField::List(const TZvSite& site) const { return site.ReadLocString(FTag, S("list"), QString()); }
QString TZvFormField::Regexp(const TZvSite& site) const {
  if (!FTag) return QString();
  // Asking for the expression creates an empty "validator" element when there is none, so this
  // read can change the document. RegexpErrMsg does the same.
  return site.ReadLocString(FTag->FindTag(S("validator"), true), S("regexp"), QString());
}
QString TZvFormField::RegexpErrMsg(const TZvSite& site) const {
  if (!FTag) return QString();
  return site.ReadLocString(FTag->FindTag(S("validator"), true), S("regexp_errmsg"), QString());
}
QString TZvFormField::OnOffMsg(const TZvSite& site) const { return site.ReadLocString(FTag, S("onoff_msg"), QString()); }
QString TZvFormField::ConfirmMsg(const QString& iso639Ext, bool& found) const {
  // The cast picks the const FindTag, as FTag points to a non-const tag even in a const method. A
  // suffix "-de" looks for "confirm_msg-de" alone. An existing but empty child sets found to true,
  // which tells it apart from a missing one.
  const TXMLTag* t = FTag ? static_cast<const TXMLTag*>(FTag)->FindTag(S("confirm_msg") + iso639Ext) : nullptr;
  found = t != nullptr;
  return t ? t->AsString() : QString();
}

TXMLTags FormFieldTags(TXMLTag* form) {
  // The result holds pointers into the form's tree, so a change made through one of them changes
  // the form.
  if (!form) return {};
  return form->FindTag(S("formfields"), true)->FindTags(S("formfield"));
}

TXMLTag* AddContactFormField(TXMLTag* formfields, const QString& label, bool required, const QString& widthMode,
                             int height, const QString& validator, int maxLen) {
  if (!formfields) return nullptr;
  TXMLTag* f = formfields->AddChild(S("formfield"));
  f->AddChild(S("label"), label);
  // AddChild returns the new child, so "text" lands inside "hint", where HintText looks for it.
  f->AddChild(S("hint"))->AddChild(S("text"));
  f->AddChild(S("required"), required ? S("1") : S("0"));
  f->AddChild(S("confirmed"), S("0"));
  f->AddChild(S("hidden"), S("0"));
  f->AddChild(S("type"), ZvFieldType::Input);
  f->AddChild(S("password"), S("0"));
  // The nested element matches the paths "width.mode" and "width.value" used by the getters.
  TXMLTag* width = f->AddChild(S("width"));
  width->AddChild(S("mode"), widthMode);
  width->AddChild(S("value"), S("150"));
  f->AddChild(S("height"), QString::number(height));
  f->AddChild(S("append2subject"), S("0"));
  f->AddChild(S("usemailasexp"), S("0"));
  TXMLTag* v = f->AddChild(S("validator"));
  v->AddChild(S("type"), validator);
  v->AddChild(S("minlen"), S("0"));
  v->AddChild(S("maxlen"), QString::number(maxLen));
  f->AddChild(S("defaultvalue"));
  return f;
}

TXMLTag* AddConsentFormField(TXMLTag* formfields, const QString& confirmMsg, bool singleMark) {
  if (!formfields) return nullptr;
  // No width, height or validator is written here, so the getters fall back to their defaults,
  // such as a Height of 1.
  TXMLTag* f = formfields->AddChild(S("formfield"));
  f->AddChild(S("label"));
  f->AddChild(S("hint"))->AddChild(S("text"));
  f->AddChild(S("required"), S("1"));
  // Readers take the first "confirmed": the field is required and not confirmed.
  f->AddChild(S("confirmed"), S("0"));
  // The order matters: with the "1" first, Confirmed would return true for this field.
  if (!singleMark) f->AddChild(S("confirmed"), S("1"));
  f->AddChild(S("type"), ZvFieldType::Confirm);
  // ConfirmMsg finds this text with an empty suffix; with "-de" it reports found as false until a
  // text for that language is stored.
  f->AddChild(S("confirm_msg"), confirmMsg);
  return f;
}
