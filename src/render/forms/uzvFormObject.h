// src/render/forms: this form object (the form tag per submission target), the field markup, field
// names and size classes, the validation function and the other scripts of a form, its consent box,
// captcha block and protection field, the default contact form and map, the consent field of a
// topic's forms; services/ the poll and mailing-list subscription forms.
//
// The form object of a paragraph: the form tag of its submission target with the hidden
// fields of the form-to-mail service or the host's form script, every field, the protection
// and the buttons; its scripts go to the pass's collected page scripts.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;
struct TZvFormContext;

// The form's HTML; empty when the brick value has no "form" element (nothing is collected
// then). Reading creates the empty "formfields" and the fields' "hint" elements.
QString BrickVal_GenerateForm(TZvTopic& topic, TXMLTag* brickVal);

// Appends the markup of one field (position index among the form's fields) to ctx.Html.
void GenerateFormField(TZvFormContext& ctx, TXMLTag* field, int index);
