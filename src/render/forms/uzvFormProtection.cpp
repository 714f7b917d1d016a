// The consent box of a form, the end of its validation function and its protection against
// robots: the hidden protection field, the captcha block and the submit button of a form
// with the site's own captcha.
#include "uzvFormScripts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvFolders.h"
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

namespace {

// Copies a picture of the captcha blocks into the output's "_frame/" folder when the
// program has it.
void CopyCaptchaPicture(TZvSite& site, const QString& name) {
  const QString from = ScriptsDir() + QStringLiteral("_design/img/") + name;
  if (!QFileInfo::exists(from)) return;
  const QString to = site.DirOutput() + QStringLiteral("_frame/") + name;
  QDir().mkpath(QFileInfo(to).absolutePath());
  CopyFileReplacing(from, to);
}

// The box that stands in for a captcha in design pages.
QString CaptchaInfoBox(const QString& picture, const QString& pictureEnd, const QString& heading) {
  QString note = ZvTr("This feature is not available in preview mode. You need to publish your website in order to use it.");
  note.replace(u'\'', QStringLiteral("&#39;"));
  return QStringLiteral("<div class=\"controls alert alert-info\" style=\"font-family:Roboto,helvetica,arial,sans-serif;"
                        "font-size:11px;font-weight:400;line-height:10px;display:flex;align-items:center;\">"
                        "<img style=\"height:32px;\" src=\"_frame/") +
         picture + pictureEnd + QStringLiteral(" <div style=\"padding:8px\"><b>") + heading + QStringLiteral("</b><br/>") +
         note + QStringLiteral("</div></div>");
}

// A consent text of the language's cookie-consent file as the body of a script string
// inside markup: typed markup shows as text.
QString ConsentWallText(const QString& text) {
  QString t = text;
  t.replace(u'<', QStringLiteral("&lt;"));
  t.replace(u'>', QStringLiteral("&gt;"));
  return EscapeJSString(t, QStringLiteral("<br>"));
}

} // namespace

QString GetReCaptchaHtml(TZvSite& site, const QString& submitId) {
  if (!site.GetUseReCaptcha()) return {};
  const QString picture = QStringLiteral("recaptcha.png");
  if (site.FGP_Design) {
    CopyCaptchaPicture(site, picture);
    return CaptchaInfoBox(picture, QStringLiteral("\" />"), QStringLiteral("Google reCAPTCHA"));
  }
  const QString script = ReCaptchaScriptUrl() + QStringLiteral("?hl=") + site.FML_LangISO639;
  const bool gated = site.GetComplyToGDPR() && site.GetShowCookieConsent() && site.GetUseCustomCookieConsent() &&
                     site.GetUseCustomCookieReCaptcha() && !site.IsClausiaCookieConsentInUse();
  if (!gated)
    return QStringLiteral("<script src=\"") + HtmlEscape(script) +
           QStringLiteral("\" async defer></script><div class=\"g-recaptcha controls\" data-sitekey=\"") +
           HtmlEscape(site.GetReCaptchaPubKey()) + QStringLiteral("\"></div>");

  // Waits for the visitor's consent: until then a notice with a button that gives it.
  QString text, href, label;
  if (std::unique_ptr<TDVIniFile> ini = site.GetGDPRTextIni(site.FML_LangISO639)) {
    text = ini->ReadString(QStringLiteral("ReCaptcha"), QStringLiteral("TEXT"), QString());
    href = ini->ReadString(QStringLiteral("ReCaptcha"), QStringLiteral("HREF1"), QString());
    label = ini->ReadString(QStringLiteral("ReCaptcha"), QStringLiteral("BTN-LABEL"), QString());
  }
  text = ConsentWallText(text);
  text.replace(QStringLiteral("{CRLF}"), QStringLiteral("</p><p>"));
  // The link is the consent file's own markup.
  ReplaceFirst(text, QStringLiteral("%ZV-HREF1%"), EscapeJSString(href, QString()));
  const qsizetype colon = text.indexOf(u':');
  if (colon >= 0) text = QStringLiteral("<b>") + text.left(colon) + QStringLiteral(":</b>") + text.mid(colon + 1);
  label = ConsentWallText(label);
  const QString button = EscapeJSString(HtmlEscape(submitId), QString());
  if (site.GetDisableReCaptcha())
    site.FGP_DocReadyJs() += QStringLiteral("if(!getCookieConsent(\"recaptcha\"))$(\"#") + EscapeJSString(submitId, QString()) +
                           QStringLiteral("\").prop(\"disabled\",true);");
  CopyCaptchaPicture(site, picture);
  const bool console = site.FGP_ConsoleLog;
  return QStringLiteral("<script>if(getCookieConsent(\"recaptcha\")){var s=document.createElement(\"script\");s.src=\"") +
         EscapeJSString(script, QString()) + QStringLiteral("\";document.body.appendChild(s);") +
         QStringLiteral("document.write('<div class=\"g-recaptcha controls\" data-sitekey=\"") +
         EscapeJSString(HtmlEscape(site.GetReCaptchaPubKey()), QString()) + QStringLiteral("\"></div>');") +
         (console ? QStringLiteral("console.log(\"recaptcha on\");") : QString()) + QStringLiteral("}else{") +
         (console ? QStringLiteral("console.log(\"recaptcha off\");") : QString()) +
         QStringLiteral("document.write('<div class=\"controls recaptcha-wall\"><div class=\"recaptcha-info\"><p>") + text +
         QStringLiteral("</p><button class=\"btn\" style=\"margin-bottom:10px;\" onclick=\"setCookieConsent(\\'recaptcha\\',true);"
                        "window.event.preventDefault();$(\\'#") +
         button + QStringLiteral("\\').prop(\\'disabled\\',false);return false;\">") + label +
         QStringLiteral("</button></div><div class=\"recaptcha-logo\"><img src=\"_frame/") + picture +
         QStringLiteral("\" width=32 height=32 /><br>Re&#67;APTCHA disabled</div></div>');}</script>");
}

QString GetTurnstileHtml(TZvSite& site) {
  if (!site.GetUseTurnstile()) return {};
  const QString picture = QStringLiteral("turnstile.png");
  if (site.FGP_Design) {
    CopyCaptchaPicture(site, picture);
    return CaptchaInfoBox(picture, QStringLiteral("\"/>"), QStringLiteral("Cloudflare Turnstile"));
  }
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
  // The alert is shown as text of the page.
  const QString E = HtmlEscapeText(EscapeJSString(
      FormAlertText(*ctx.Topic, QStringLiteral("Form field required alert"), f.AlertLabel).trimmed(), QString()));
  // The switch and its text are two labels of the box side by side (a label holds no block
  // and no other label); the error is found by its id.
  return QStringLiteral(
             "<div style=\"display:flex;align-items:center\"><div class=\"btn-onoff\">"
             "<input type=\"checkbox\" name=\"") +
         N + QStringLiteral("\" class=\"btn-onoff-checkbox\" id=\"") + N +
         QStringLiteral("\" style=\"display:none\"><label class=\"btn-onoff-label\" ") + style +
         QStringLiteral("for=\"") + N + QStringLiteral("\"></label></div><label for=\"") + N +
         QStringLiteral("\" style=\"padding: 0 8px\">") + text + QStringLiteral("<br><span id=\"") + N +
         QStringLiteral("_err\" class=\"error\" style=\"cursor:text\">") + E + QStringLiteral("</span></label></div>");
}

QString TZvFormScriptParts::ProtectionField(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  if (ctx.Captcha || UsesOwnCaptcha(site)) return QString();
  // The uid and its check code under the site's service key, which the form-to-mail
  // service knows; the page never holds the key itself. Shown, the page trades it with the
  // service for a pass of this view, good for one post.
  const QString value = site.FormProtectionValue(ctx.Uid);
  if (value.isEmpty()) return QString();
  return QStringLiteral("<input type=\"hidden\" name=\"isrv-nrc\" value=\"") + HtmlEscape(value) +
         QStringLiteral("\"><script>(function(f){var i=f&&f.elements[\"isrv-nrc\"];if(!i||!window.fetch)return;"
                        "fetch(f.getAttribute(\"action\")+\"?nrc=\"+encodeURIComponent(i.value),{cache:\"no-store\"})"
                        ".then(function(r){return r.json();}).then(function(a){if(a&&a.ok&&a.nrc)i.value=a.nrc;})"
                        ".catch(function(){});})(document.getElementById(\"") +
         ctx.FormId() + QStringLiteral("\"));</script>");
}

QString TZvFormScriptParts::CaptchaBlock(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  if (!ctx.Captcha) return QString();
  if (site.GetUseReCaptcha()) return InHorizontalGroup(ctx, GetReCaptchaHtml(site, QStringLiteral("Fsb") + ctx.Uid));
  if (site.GetUseTurnstile()) return InHorizontalGroup(ctx, GetTurnstileHtml(site));
  const QString id = ctx.CaptchaId();
  // The prompt is text of the label; its line breaks become breaks.
  const QString prompt = EscapeJSString(
      HtmlEscapeText(ctx.Topic->_LC(QStringLiteral("Captcha protection: enter code prompt"))), QStringLiteral("<br>"));
  site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + id + QStringLiteral("\").replaceWith(scapchk(\"input-medium\",\"") + id +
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
