// The consent box of a form, the end of its validation function and its protection against
// robots: the hidden protection field, the captcha block and the submit button of a form
// with the site's own captcha.
#include "uzvFormScripts.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvConsentScripts.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

bool UsesOwnCaptcha(const TZvSite& site) { return !site.GetUseReCaptcha() && !site.GetUseTurnstile(); }

QString InHorizontalGroup(const TZvFormContext& ctx, const QString& block) {
  return ctx.Horizontal ? QStringLiteral("<div class=\"control-group\">") + block + QStringLiteral("</div>") : block;
}

} // namespace

QString GetReCaptchaHtml(TZvSite& site, const QString& submitId) {
  Q_UNUSED(submitId);
  if (site.FGP_Design) return QStringLiteral("<div class=\"alert alert-info\">reCAPTCHA</div>");
  return QStringLiteral("<script src=\"") + ReCaptchaScriptUrl() + QStringLiteral("?hl=") + HtmlEscape(site.FML_LangISO639) +
         QStringLiteral("\" async defer></script><div class=\"g-recaptcha controls\" data-sitekey=\"") +
         HtmlEscape(site.GetReCaptchaPubKey()) + QStringLiteral("\"></div>");
}

QString GetTurnstileHtml(TZvSite& site) {
  if (site.FGP_Design) return QStringLiteral("<div class=\"alert alert-info\">Turnstile</div>");
  return QStringLiteral("<script src=\"") + TurnstileScriptUrl() +
         QStringLiteral("\" async defer></script><div class=\"cf-turnstile controls\" data-sitekey=\"") +
         HtmlEscape(site.GetTurnstilePubKey()) + QStringLiteral("\"></div>");
}

QString TZvFormScriptParts::ConsentControl(TZvFormContext& ctx, const TZvFormFieldInfo& f) {
  if (!f.Required) return IZvFormParts::ConsentControl(ctx, f);
  TZvSite& site = *ctx.Site;
  bool found = false;
  // The stored text keeps its line breaks as "{CRLF}".
  QString text = f.Field.ConfirmMsg(site.FML_LangISO639Ext, found);
  text.replace(QStringLiteral("{CRLF}"), QStringLiteral("\r\n"));
  if (!found) text = GetAdviceMsg(site, zvAdvPrivacyAgreement, false, false);
  text.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;")).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  const QString& N = f.Name;
  // A blank after the style keeps the attributes apart.
  const QString style = site.FGP_Design ? QStringLiteral("style=\"position:initial\" ") : QString();
  const QString E =
      EscapeJSString(FormAlertText(*ctx.Topic, QStringLiteral("Form field required alert"), f.AlertLabel).trimmed(), QString());
  return QStringLiteral("<label style=\"display:flex;align-items:center\"><div class=\"btn-onoff\">"
                        "<input type=\"checkbox\" name=\"") +
         N + QStringLiteral("\" class=\"btn-onoff-checkbox\" id=\"") + N +
         QStringLiteral("\" style=\"display:none\"><label class=\"btn-onoff-label\" ") + style + QStringLiteral("for=\"") + N +
         QStringLiteral("\"></label></div><span style=\"padding: 0 8px\">") + text + QStringLiteral("<br><span name=\"") + N +
         QStringLiteral("_err\" id=\"") + N + QStringLiteral("_err\" class=\"error\" style=\"cursor:text\">") + E +
         QStringLiteral("</span></span></label>");
}

QString TZvFormScriptParts::ProtectionField(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  if (ctx.Captcha || UsesOwnCaptcha(site)) return QString();
  // The uid and its check code under the site's service key, which the form-to-mail
  // service knows; the page never holds the key itself.
  const QString value = site.FormProtectionValue(ctx.Uid);
  if (value.isEmpty()) return QString();
  return QStringLiteral("<input type=\"hidden\" name=\"isrv-nrc\" value=\"") + HtmlEscape(value) + QStringLiteral("\">");
}

QString TZvFormScriptParts::CaptchaBlock(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  if (!ctx.Captcha) return QString();
  if (site.GetUseReCaptcha()) return InHorizontalGroup(ctx, GetReCaptchaHtml(site, QStringLiteral("Fsb") + ctx.Uid));
  if (site.GetUseTurnstile()) return InHorizontalGroup(ctx, GetTurnstileHtml(site));
  const QString id = ctx.CaptchaId();
  const QString prompt =
      EscapeJSString(ctx.Topic->_LC(QStringLiteral("Captcha protection: enter code prompt")), QStringLiteral("<br>"));
  site.FGP_DocReadyJs += QStringLiteral("$(\"#") + id + QStringLiteral("\").replaceWith(scapchk(\"input-medium\",\"") + id +
                         QStringLiteral("\",false));");
  const QString head = QStringLiteral("<div class=\"control-group\"><label class=\"control-label required\" for=\"") + id +
                       QStringLiteral("\">") + prompt + QStringLiteral("</label>");
  const QString placeholder = QStringLiteral("<div id=\"") + id + QStringLiteral("\">CAPTCHA</div>");
  if (ctx.Horizontal) return head + QStringLiteral("<div class=\"controls\">") + placeholder + QStringLiteral("</div></div>");
  return head + placeholder + QStringLiteral("</div>");
}

void TZvFormScriptParts::CloseValidation(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  QString& js = ctx.Validation;
  const bool own = ctx.Captcha && UsesOwnCaptcha(site);
  const QString check = QStringLiteral("capchk(\"") + ctx.CaptchaId() + QStringLiteral("\")");
  if (ctx.NotSent() && UsesOwnCaptcha(site)) {
    if (ctx.Captcha) js += QStringLiteral("if(!") + check + QStringLiteral("){return false;}");
    if (site.FGP_ExportTemplate)
      js += QStringLiteral("alert(\"") +
            EscapeJSString(ZvTr("This Zarvo site template is a demo.") + u' ' +
                               ZvTr("No form can be sent while previewing a website template."),
                           QString()) +
            QStringLiteral("\");return false;");
    else
      js += QStringLiteral("alert(\"") +
            EscapeJSString(ZvTr("The form data can't be sent in local preview mode. In order to receive this form by "
                                "email you need to publish your website first and use it online."),
                           QStringLiteral("<br>")) +
            QStringLiteral("\");return false;");
  } else {
    js += ctx.ConversionScript;
    if (!ctx.SubjectExpression.isEmpty())
      js += QStringLiteral("objForm.f2msubj.value=objForm.f2msubj.getAttribute(\"data-id\")") + ctx.SubjectExpression + u';';
    js += own ? QStringLiteral("return ") + check + u';' : QStringLiteral("return true;");
  }
  js += u'}';
}

void TZvFormScriptParts::RewireForCaptcha(TZvFormContext& ctx) {
  const QString address = TextBetween(ctx.Html, QStringLiteral("action=\""), QStringLiteral("\""));
  if (address.isEmpty()) return;
  // The attribute holds the address as markup; the script gets it as a string.
  ctx.Validation += QStringLiteral("function dosubmit(objForm){if(") + ctx.ValidationFunction() +
                    QStringLiteral("(objForm)){objForm.action=\"") + EscapeJSString(HtmlDecodeEntities(address), QString()) +
                    QStringLiteral("\";objForm.submit();}}");
  ctx.ButtonType = QStringLiteral("button");
  ctx.ClickAttr = QStringLiteral("onClick=\"dosubmit(this.form)\"");
  ctx.Html = ReplaceBetween(ctx.Html, QStringLiteral("action=\""), QStringLiteral("\""), QString(), false, false);
  ctx.Html = ReplaceBetween(ctx.Html, QStringLiteral("onsubmit=\""), QStringLiteral("\""), QString(), true, false);
}
