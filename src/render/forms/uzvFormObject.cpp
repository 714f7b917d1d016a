/*
 * Turns a brick value's form tag into finished form markup and hands its scripts to the site's
 * page scripts. One TZvFormContext carries the state: the target decides the opening tag,
 * GenerateFormField then adds the fields in order, and the form parts add protection, captcha and
 * the end of the validation function. The order matters, because the widest field, the button type
 * and the click attribute are settled after the opening tag has been written. Script text and
 * markup are therefore collected in the context and joined at the end.
 */
#include "uzvFormObject.h"

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvFormContext.h"
#include "uzvFormTargets.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Stands in the form tag until the fields are rendered, because the widest field is not known
// before.
const QString kSize = QStringLiteral("%ZV-FORM-SIZE%");

// The two form id marks must stay in this order, name before id: FormFromTemplate fills them one
// at a time and hangs the submit handler on the second.
const QString kIServiceTemplate = QStringLiteral(
    "<form name=\"%FORM_ID%\" id=\"%FORM_ID%\" method=\"POST\" action=\"_iserv/form2mail/form2mail.php\" "
    "target=\"_top\" enctype=\"multipart/form-data\">{CRLF}"
    "<input type=\"hidden\" name=\"f2mlang\" value=\"%UILANG%\">{CRLF}"
    "<input type=\"hidden\" name=\"f2msitelang\" value=\"%SITELANG%\">{CRLF}"
    "<input type=\"hidden\" name=\"f2memail\" value=\"%EMAIL%\">{CRLF}"
    "<input type=\"hidden\" name=\"f2memail_exp\" value=\"\">{CRLF}"
    "<input type=\"hidden\" name=\"f2msubj\" data-id=\"%SUBJECT%\" value=\"%SUBJECT%\">{CRLF}"
    "<input type=\"hidden\" name=\"f2murl\" value=\"%RETURN_URL%\">");

// The page shown after sending: the site's address and the publish page of the return topic.
QString ReturnUrl(TZvFormContext& ctx) {
  TZvSite& site = *ctx.Site;
  QString base = site.GetAbsoluteURL();
  if (!base.endsWith(u'/')) base += u'/';
  // Holds a topic's uid or an address relative to the site; empty means the form's own topic.
  const QString stored = ctx.Form->ReadString(QStringLiteral("submit.returnurl"));
  const QString lang = site.FML_LangISO639;
  if (stored.isEmpty()) return base + GetPageFN(site, QStringLiteral("publish"), lang, TZvTopicRef::Of(ctx.Topic), TZvItemRef::None());
  if (site.TopicList())
    for (TZvTopic* t : site.TopicList()->Topics())
      if (t->GetTopicUID() == stored) return base + GetPageFN(site, QStringLiteral("publish"), lang, TZvTopicRef::Of(t), TZvItemRef::None());
  // Text that matches no topic is appended as it stands, so "thanks.html" gives that page under
  // the site's address.
  return base + stored;
}

// The form-to-mail template (i-service) or the host's form template with its placeholders.
QString FormFromTemplate(TZvFormContext& ctx, QString html, bool iService) {
  TZvSite& site = *ctx.Site;
  const bool encrypt = site.GetEncryptEmails();
  if (iService) {
    // Renames every field that starts with "f2memail", "f2memail_exp" included. It goes with the
    // Rot13 step below, under the same two conditions; changing one without the other would send
    // an address that doesn't fit its field name.
    if (encrypt) html.replace(QStringLiteral("f2memail"), QStringLiteral("f2memailc"));
    // A host's template keeps its own classes and gets no size mark, so the later size replacement
    // finds nothing to fill there.
    if (ctx.Horizontal)
      ReplaceFirst(html, QStringLiteral("<form "), QStringLiteral("<form class=\"form-horizontal") + kSize + QStringLiteral("\" "));
    else
      ReplaceFirst(html, QStringLiteral("<form"), QStringLiteral("<form class=\"") + kSize + QStringLiteral(" form-vertical\" "));
  }
  html.remove(QStringLiteral("{CRLF}"));
  ReplaceFirst(html, QStringLiteral("%FORM_ID%"), ctx.FormId());
  // The inserted text closes the id's quote and leaves the onsubmit value open for the quote that
  // follows in the template. With uid 7, id="%FORM_ID%" becomes id="F7" onsubmit="return
  // validateForm_7(this);".
  ReplaceFirst(html, QStringLiteral("%FORM_ID%"),
               ctx.FormId() + QStringLiteral("\" onsubmit=\"return ") + ctx.ValidationFunction() + QStringLiteral("(this);"));
  const QString address = ctx.Form->ReadString(QStringLiteral("submit.emailaddress"), GetDefaultUserEmail(site));
  html.replace(QStringLiteral("%EMAIL%"), HtmlEscape(encrypt && iService ? Rot13(address) : address));
  html.replace(QStringLiteral("%SUBJECT%"),
               HtmlEscape(EscapeJSString(ctx.Form->ReadString(QStringLiteral("submit.subject")), QStringLiteral("<br>"))));
  html.replace(QStringLiteral("%UILANG%"), HtmlEscape(GetUILangCode()));
  ReplaceFirst(html, QStringLiteral("%SITELANG%"), HtmlEscape(site.FML_LangISO639));
  // The return address may need a search through the topics, so it is worked out only for a
  // template that asks for it.
  if (html.contains(QStringLiteral("%RETURN_URL%"))) ReplaceFirst(html, QStringLiteral("%RETURN_URL%"), HtmlEscape(ReturnUrl(ctx)));
  return html;
}

} // namespace

// Returns an empty string without a brick value or form tag. Otherwise it also appends to the
// site's page scripts, so each call adds the form's functions once more.
QString BrickVal_GenerateForm(TZvTopic& topic, TXMLTag* brickVal) {
  TXMLTag* form = brickVal ? brickVal->FindTag(QStringLiteral("form")) : nullptr;
  if (!form) return QString();
  TZvSite& site = *topic.ParentSite();
  IZvFormParts& parts = FormParts();

  TZvFormContext ctx;
  ctx.Site = &site;
  ctx.Topic = &topic;
  ctx.BrickVal = brickVal;
  ctx.Form = form;
  ctx.Horizontal = form->ReadString(QStringLiteral("labels.position"), QStringLiteral("above")) == QLatin1String("aside");
  const int layout = brickVal->ReadInteger(QStringLiteral("design.layout"), 0);
  ctx.Centred = form->ReadBool(QStringLiteral("centered"), false) && (layout == 0 || layout == 5);
  // The narrowest mode is the starting point, so a wider field replaces it; a centred form without
  // sized fields stays at "mini". Left empty, the widths are not tracked.
  if (ctx.Centred) ctx.LargestSize = QStringLiteral("mini");
  // Must be set before the validation function and the form id are used below, as both names are
  // built from it.
  ctx.Uid = PageUid(topic.BrickVal_GetUId(brickVal));
  ctx.Target = GetFormScriptAction(site, form);
  ctx.Captcha = site.GetEnableCaptcha() && !form->ReadBool(QStringLiteral("submit.nocaptcha"), false);
  ctx.HintPosition = form->ReadString(QStringLiteral("hint.position"), QStringLiteral("afterlabel"));
  ctx.MandatoryMarker = form->ReadBool(QStringLiteral("mandatory_marker"), false);
  // Left open here: the fields add their checks to the body and CloseValidation ends it.
  ctx.Validation = QStringLiteral("function ") + ctx.ValidationFunction() + QStringLiteral("(objForm){");

  // The form tag.
  const QString classAttr = ctx.Horizontal ? QStringLiteral("class=\"form-horizontal") + kSize + QStringLiteral("\" ")
                                           : QStringLiteral("class=\"") + kSize + QStringLiteral(" form-vertical\" ");
  const QString onsubmit = QStringLiteral("onsubmit=\"return ") + ctx.ValidationFunction() + QStringLiteral("(this);\" ");
  // Tested before the targets, so these passes get an empty action and contain no mail or script
  // address in the form tag.
  if (ctx.NotSent()) {
    ctx.Html = QStringLiteral("<form ") + classAttr + QStringLiteral("method=\"post\" id=\"") + ctx.FormId() +
               QStringLiteral("\" ") + onsubmit + QStringLiteral("action=\"\">");
  } else if (ctx.Target == QLatin1String("mailto")) {
    const QString address = form->ReadString(QStringLiteral("submit.emailaddress"), GetDefaultUserEmail(site));
    const QString subject = EscapeJSString(form->ReadString(QStringLiteral("submit.subject")), QString());
    ctx.Html = QStringLiteral("<form ") + classAttr + QStringLiteral("method=\"post\" ") + onsubmit +
               QStringLiteral("action=\"mailto:") + HtmlEscape(address) +
               (subject.isEmpty() ? QString() : QStringLiteral("?subject=") + HtmlEscape(subject)) +
               QStringLiteral("\" ENCTYPE=\"text/plain\">");
  } else if (ctx.Target == QLatin1String("custom")) {
    // A script address would run on sending: the form then posts to its own page.
    const QString url = form->ReadString(QStringLiteral("submit.userscript.url"));
    ctx.Html = QStringLiteral("<form ") + classAttr + QStringLiteral("method=\"post\" ") + onsubmit +
               QStringLiteral("action=\"") + (IsScriptUrl(url) ? QString() : HtmlEscape(url)) + QStringLiteral("\">");
  } else {
    // A host whose presets hold no form template (the form names a host the presets have
    // lost) posts to the form-to-mail service rather than opening no form at all.
    const QString hostForm = ctx.Target == QLatin1String("i-service") ? QString() : GetHostFormScript(site);
    // The target is corrected before the fields are rendered, so the form parts see the service
    // that is really used.
    if (!hostForm.contains(QLatin1String("<form"), Qt::CaseInsensitive)) ctx.Target = QStringLiteral("i-service");
    ctx.Html = ctx.Target == QLatin1String("i-service") ? FormFromTemplate(ctx, kIServiceTemplate, true)
                                                        : FormFromTemplate(ctx, hostForm, false);
  }

  // The fields.
  const TXMLTags fields = FormFieldTags(form);
  for (int i = 0; i < fields.size(); ++i) GenerateFormField(ctx, fields[i], i);

  // Closing.
  parts.ReplacePrivacy(ctx);
  ctx.Html += parts.ProtectionField(ctx);
  // Kept aside and joined in the return statement, between the fields and the buttons. It is built
  // while the validation function is still open.
  const QString captcha = parts.CaptchaBlock(ctx);
  parts.CloseValidation(ctx);
  site.FGP_DocReadyJs() += ctx.PickerScript;
  // Needed for the site's own captcha, not for reCAPTCHA or Turnstile. It has to precede the
  // return statement, which reads the button type, click attribute and markup it changes.
  if (ctx.Captcha && !site.GetUseReCaptcha() && !site.GetUseTurnstile() && !ctx.NotSent()) parts.RewireForCaptcha(ctx);
  // If the widest field is "large", the class becomes " form-hlarge"; a form that isn't centred
  // just loses the mark.
  ReplaceFirst(ctx.Html, kSize, ctx.Centred ? QStringLiteral(" form-h") + ctx.LargestSize : QString());
  site.FGP_DocCodeJs() += ctx.Validation;

  const bool reset = form->ReadBool(QStringLiteral("showresetbutton"), false);
  // The gap lies on the side of the reset button, which is the left one on a right-to-left page.
  const QString margin =
      reset ? QStringLiteral("style=\"margin-") + (site.FML_IsRTL ? QStringLiteral("left") : QStringLiteral("right")) +
                  QStringLiteral(":1em\" ")
            : QString();
  const QString submitCaption =
      HtmlEscapeText(site.ReadLocString(form, QStringLiteral("submitbtntitle"), ZvTr("Send")));
  const QString resetCaption = HtmlEscapeText(site.ReadLocString(form, QStringLiteral("resetbtntitle"), ZvTr("Reset")));
  return ctx.Html + captcha + QStringLiteral("<div class=\"form-actions\">") + QStringLiteral("<button type=\"") +
         ctx.ButtonType + QStringLiteral("\" class=\"btn btn-primary\" ") + QStringLiteral("id=\"Fsb") + ctx.Uid +
         QStringLiteral("\" ") + margin + ctx.ClickAttr + u'>' + submitCaption + QStringLiteral("</button>") +
         (reset ? QStringLiteral("<button type=\"reset\" class=\"btn\">") + resetCaption + QStringLiteral("</button>") : QString()) +
         QStringLiteral("</div></form>");
}
