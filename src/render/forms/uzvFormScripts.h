// The scripts of a form: the validation function "validateForm_" + uid with one check per
// field, the date-picker set-ups, the switch functions of on/off fields and the upload
// bindings of file fields; and its consent box and protection: the required consent switch,
// the hidden protection field, the captcha block and the submit button of a form with the
// site's own captcha.
#pragma once

#include <QtCore/QString>

#include "uzvFormContext.h"

class TZvSite;
class TZvTopic;

// The alert text of a check: the site text of msgId with its first "{S}" as label, its first
// "{N}" as n (when n is 0 or more), the terms and privacy placeholders as plain labels, and
// no double quote left.
QString FormAlertText(const TZvTopic& topic, const QString& msgId, const QString& label, int n = -1);

// The reCAPTCHA block of a form whose submit button has the id submitId, and the Turnstile
// block; an information box in a design pass.
QString GetReCaptchaHtml(TZvSite& site, const QString& submitId);
QString GetTurnstileHtml(TZvSite& site);

class TZvFormScriptParts : public IZvFormParts {
public:
  void FieldScripts(TZvFormContext& ctx, const TZvFormFieldInfo& f) override;
  QString ValidatorAttrs(TZvFormContext& ctx, const TZvFormFieldInfo& f) override;
  QString ConsentControl(TZvFormContext& ctx, const TZvFormFieldInfo& f) override;
  QString ProtectionField(TZvFormContext& ctx) override;
  QString CaptchaBlock(TZvFormContext& ctx) override;
  void CloseValidation(TZvFormContext& ctx) override;
  void RewireForCaptcha(TZvFormContext& ctx) override;
};
