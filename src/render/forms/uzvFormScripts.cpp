// The validation function of a form and the other scripts its fields bring.
#include "uzvFormScripts.h"

#include <QtCore/QDate>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvLocDates.h"
#include "uzvPageGen.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Neither entity holds an angle bracket, so the order of the two replacements is free. Ampersands
// stay as they are: "a<b & c" becomes "a&lt;b & c".
QString ScriptAngles(QString s) {
  s.replace(u'<', QStringLiteral("&lt;"));
  s.replace(u'>', QStringLiteral("&gt;"));
  return s;
}

// A text inside a double-quoted script string.
QString Js(const QString& s) { return EscapeJSString(s, QStringLiteral("\\r\\n")); }

// A site text inside a double-quoted script string whose double quotes are taken out: the
// backslash and the line ends are escaped, the apostrophe stays as it is.
QString AlertCatalogueText(const QString& s) {
  // A double quote passes through here unescaped, so the result fits a script string only after
  // AlertText has taken the quotes out at its end.
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == QChar(0x2028))
      out += QStringLiteral("\\u2028");
    else if (c == QChar(0x2029))
      out += QStringLiteral("\\u2029");
    else
      out += c;
  }
  return out;
}

// The do-nothing counterpart of AlertCatalogueText; it lets AlertText build text for the page as
// well as text for a script.
QString AlertPlainText(const QString& s) { return s; }

// The alert text with each site text passed through siteText first.
QString AlertText(const TZvTopic& topic, const QString& msgId, const QString& label, int n,
                  QString (*siteText)(const QString&)) {
  // The site text is converted before the label goes in. The label arrives already prepared for
  // its destination, and converting the joined text would escape its backslashes a second time.
  QString t = siteText(topic._LC(msgId));
  ReplaceFirst(t, QStringLiteral("{S}"), label);
  // A negative n means the message has no number, and "{N}" is left alone; 0 is a real number and
  // is filled in.
  if (n >= 0) ReplaceFirst(t, QStringLiteral("{N}"), QString::number(n));
  // Both tokens stand for the same label, which is looked up only when one of them occurs. It is
  // reduced from HTML to plain text first and then gets the same conversion as the message.
  if (t.contains(QStringLiteral("%ZV-TOS%")) || t.contains(QStringLiteral("%ZV-CDV%"))) {
    const QString terms = siteText(HtmlToText(topic._LC(QStringLiteral("Terms of sales label"))));
    ReplaceFirst(t, QStringLiteral("%ZV-TOS%"), terms);
    ReplaceFirst(t, QStringLiteral("%ZV-CDV%"), terms);
  }
  if (t.contains(QStringLiteral("%ZV-PRIVACY%")))
    ReplaceFirst(t, QStringLiteral("%ZV-PRIVACY%"),
                 siteText(HtmlToText(topic._LC(QStringLiteral("Privacy policy (%ZV-PRIVACY%)")))));
  // This comes last so that quotes brought in by the label or the inserted texts go too.
  // FormAlertText relies on it when its result lands in a title attribute.
  t.remove(u'"');
  return t;
}

// The alert text for a double-quoted script string: no site text can end the string, and no
// site text joined with the label can end the script element. The label comes escaped for a
// script string; each of its double quotes goes with the backslash before it, so that no lone
// backslash is left to escape the next character (or the string's closing quote).
QString FormAlertScript(const TZvTopic& topic, const QString& msgId, const QString& label, int n = -1) {
  QString bare = label;
  // For example, the escaped label Say \"hi\" becomes Say hi. Left to AlertText, which removes
  // only the quote characters, it would keep both backslashes.
  bare.remove(QStringLiteral("\\\""));
  QString t = AlertText(topic, msgId, bare, n, AlertCatalogueText);
  // This has to follow the insertion of the label, since the two halves of such a sequence may
  // come from different texts. A script string drops the added backslash when it is read, so the
  // visitor still sees the original characters.
  t.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  t.replace(QStringLiteral("<!--"), QStringLiteral("<\\!--"));
  return t;
}

// One fixed check: the validator type stored with the field, the script's regular expression
// literal, and the id of the alert text in the topic's language catalogue. The last member changes
// only the spacing of the generated script, not its effect.
struct TRegexValidator {
  const char* type;
  const char* expression;
  const char* message;
  bool spacedClosing;  // "\" );" instead of "\");"
};

// Each expression is written with its two slashes and without flags after the closing one.
// ValidatorAttrs cuts off exactly one character at each end, so a flag added here would corrupt
// the pattern attribute. The text goes into the script unescaped.
const TRegexValidator kRegexValidators[] = {
    {"alphabetic", R"(/^[A-Za-z]*$/)", "Form field alphabetic alert", false},
    {"alphanumeric", R"(/^[A-Za-z0-9]*$/)", "Form field alphanum alert", false},
    {"numeric", R"(/^[0-9]*$/)", "Form field numeric alert", true},
    {"decimal", R"(/^[+-]?\d+(\.\d+)?(e[-+]?\d+)?$/)", "Form field decimal alert", false},
    {"email", R"(/^([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,20})+$/)", "Form field email alert", true},
    {"url", R"(/(ftp|http|https):\/\/(\w+:{0,1}\w*@)?(\S+)(:[0-9]+)?(\/|\/([\w#!:.?+=&%@!\-\/]))?/)",
     "Form field url alert", false},
    {"time",
     R"(/^((([0-1][0-9])|2[0-3])[\:]([0-5][0-9])([\:][0-5][0-9])?)|((([0][0-9])|1[0-2])[\:]([0-5][0-9])([\:][0-5][0-9])?([AM|PM])?)$/)",
     "Form field time alert", false},
};

// The match is exact and case-sensitive. The pointer leads into the static table, so callers may
// keep it; null covers the custom and date types, an empty type and an unknown one, which callers
// handle in their later branches.
const TRegexValidator* RegexValidator(const QString& type) {
  for (const TRegexValidator& v : kRegexValidators)
    if (type == QLatin1String(v.type)) return &v;
  return nullptr;
}

// The custom validator's pattern and error message; false when it has no message (no check).
bool CustomValidator(const TZvFormContext& ctx, const TZvFormField& f, QString& pattern, QString& message) {
  // The message decides whether the check exists at all. When it is blank, pattern is not set,
  // InputScripts writes no test and ValidatorAttrs adds no attributes.
  message = f.RegexpErrMsg(*ctx.Site);
  if (message.trimmed().isEmpty()) return false;
  pattern = f.Regexp(*ctx.Site);
  return true;
}

bool IsDateValidator(const QString& v) {
  return v == QLatin1String("dateus") || v == QLatin1String("datefr") || v == QLatin1String("daterangeus") ||
         v == QLatin1String("daterangefr");
}

// The name the form gives the field at index: the names are handed out in field order, a
// confirmed input reserving two more, so a numbered name comes out as the page has it.
QString RegisteredFieldName(const TZvFormContext& ctx, int index) {
  // A name can depend on the names given before it, so the whole sequence is replayed from the
  // first field with a fresh registry. For index 2, fields 0 and 1 are named first; if field 0 is
  // a confirmed input, three names are taken before field 1 gets its own. The conditions must stay
  // in step with the code that names the fields in the markup.
  const TXMLTags fields = FormFieldTags(ctx.Form);
  TZvFormFieldNames names;
  for (int j = 0; j < fields.size() && j <= index; ++j) {
    const TZvFormField f(fields[j]);
    QString label = ScriptAngles(f.Label(*ctx.Site));
    const QString name = names.MakeFieldName(label, true);
    if (j == index) return name;
    if (f.Type() == ZvFieldType::Input && f.Confirmed() && !f.Hidden()) {
      // The label is read anew before each call, so that both reservations start from the stored
      // text and not from what an earlier call left in the variable.
      QString again = f.Label(*ctx.Site);
      names.MakeFieldName(again, true);
      again = f.Label(*ctx.Site);
      names.MakeFieldName(again, true);
    }
  }
  // Reached only when index lies outside the list of fields.
  return QString();
}

// The element a switch shows or hides: a label's legend, or the field by its name.
QString SubfieldElementId(const TZvFormContext& ctx, const QString& uid) {
  // The position j counts all fields of the form, not just labels, so a label that is the fourth
  // field gives "legend_3". The first field with the uid wins, and an empty result means that none
  // has it.
  const TXMLTags fields = FormFieldTags(ctx.Form);
  for (int j = 0; j < fields.size(); ++j) {
    const TZvFormField f(fields[j]);
    if (f.Uid() != uid) continue;
    if (f.Type() == ZvFieldType::Label) return QStringLiteral("legend_") + QString::number(j);
    return RegisteredFieldName(ctx, j);
  }
  return QString();
}

// Opens a condition that the caller must finish: for the name City it gives
// if(isFieldVisible("#City")&& and the caller adds the test and "){". Because of this guard, a
// field hidden by a switch cannot block the form with an alert about something the visitor can't
// see.
QString Visible(const QString& N) { return QStringLiteral("if(isFieldVisible(\"#") + N + QStringLiteral("\")&&"); }

// The closing brace ends the block that the caller opened after Visible. Returning false leaves
// the validation function at once, so the visitor gets one alert at a time, with the cursor in the
// field concerned.
QString FocusFail(const QString& N) { return QStringLiteral("objForm.") + N + QStringLiteral(".focus();return false;}"); }

// Appends the checks in the order they run in the browser: required, minimum, maximum, validator,
// repeated entry. Dates also feed two separate scripts, the picker set-up and the conversion that
// CloseValidation places behind the checks of all fields.
void InputScripts(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  TZvSite& site = *ctx.Site;
  const TZvTopic& topic = *ctx.Topic;
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString& A = info.AlertLabel;
  const QString i = QString::number(info.Index);
  const QString V = f.ValidatorType();
  QString& js = ctx.Validation;

  if (info.Required)
    js += Visible(N) + QStringLiteral("objForm.") + N + QStringLiteral(".value.length==0){alert(\"") +
          FormAlertScript(topic, QStringLiteral("Form field required alert"), A) + QStringLiteral("\");") +
          FocusFail(N);
  const int m = f.MinLen();
  if (m > 0)
    js += Visible(N) + QStringLiteral("objForm.") + N + QStringLiteral(".value.length<") + QString::number(m) +
          QStringLiteral("){alert(\"") + FormAlertScript(topic, QStringLiteral("Form field minimum size alert"), A, m) +
          QStringLiteral("\");") + FocusFail(N);
  // Unlike the minimum, this check is written without looking at the value, so MaxLen must give a
  // usable limit: with 0, every non-empty entry would be refused.
  const int M = f.MaxLen();
  js += Visible(N) + QStringLiteral("objForm.") + N + QStringLiteral(".value.length>") + QString::number(M) +
        QStringLiteral("){alert(\"") + FormAlertScript(topic, QStringLiteral("Form field maximum size alert"), A, M) +
        QStringLiteral("\");") + FocusFail(N);

  // The validator.
  QString expression, alert, closing = QStringLiteral("\");");
  if (const TRegexValidator* v = RegexValidator(V)) {
    expression = QLatin1String(v->expression);
    alert = FormAlertScript(topic, QLatin1String(v->message), A);
    if (v->spacedClosing) closing = QStringLiteral("\" );");
  } else if (V == QLatin1String("custom")) {
    // The pattern is extended by "$", so "[0-9]{5}" is tested as "[0-9]{5}$". The field's own
    // message follows the general alert after a blank. Without a message, expression stays empty
    // and the block below writes nothing.
    QString pattern, message;
    if (CustomValidator(ctx, f, pattern, message)) {
      // A string given to RegExp: no text of the pattern can end the literal or the script.
      expression = QStringLiteral("new RegExp(\"") + Js(pattern + u'$') + u'"' +
                   (f.RegexpIgnoreCase() ? QStringLiteral(",\"i\"") : QString()) + u')';
      alert = FormAlertScript(topic, QStringLiteral("Form field presentation alert"), A) + u' ' +
              EscapeJSString(message, QString());
    }
  }
  if (!expression.isEmpty()) {
    // The field index makes the variable unique, since the checks of all fields share one
    // function: field 3 uses re3.
    js += QStringLiteral("var re") + i + u'=' + expression + u';';
    // This condition has no braces: the if written next becomes its body, so nothing may be put
    // between the two. It lets an optional field stay empty even where the expression, such as the
    // one for decimals, does not match an empty text.
    if (!info.Required)
      js += QStringLiteral("if(isFieldVisible(\"#") + N + QStringLiteral("\")&&objForm.") + N + QStringLiteral(".value.length!=0)");
    js += Visible(N) + QStringLiteral("!re") + i + QStringLiteral(".test(objForm.") + N + QStringLiteral(".value)){alert(\"") +
          alert + closing + FocusFail(N);
    // The copy stands after the check's closing brace, so it runs once the address has passed, and
    // also when an optional field was left empty. Which target field is used depends on the site's
    // e-mail encryption setting.
    if (V == QLatin1String("email") && f.UseMailAsExp())
      js += (site.GetEncryptEmails() ? QStringLiteral("objForm.f2memailc_exp.value=objForm.")
                                     : QStringLiteral("objForm.f2memail_exp.value=objForm.")) +
            N + QStringLiteral(".value;");
  } else if (IsDateValidator(V)) {
    // The us or fr part of the type chooses only the alert text. The format being checked comes
    // from the picker's language, passed to the script function as X.
    const bool us = V == QLatin1String("dateus") || V == QLatin1String("daterangeus");
    const bool range = V.startsWith(QLatin1String("daterange"));
    const QString X = Js(DatePickerLangExt(site));
    const QString U = site.GetUserDateFormat();
    const QString df = QStringLiteral("df") + i;
    // The script function returns an empty string for a good date and otherwise the expected
    // format, which is then put into the alert. If it returns "DD.MM.YY", this becomes
    // "DD.MM.YYYY" and replaces the "DD/MM/YYYY" or "MM/DD/YYYY" of the message.
    js += QStringLiteral("var ") + df + u'=' +
          (range ? QStringLiteral("validDateRange") : QStringLiteral("validDate")) + QStringLiteral("(objForm.") + N +
          QStringLiteral(".value,\"") + X + QStringLiteral("\");") + Visible(N) + df +
          QStringLiteral("!=\"\"){var s=\"") +
          FormAlertScript(
              topic,
              us ? QStringLiteral("Form field date format 1 alert") : QStringLiteral("Form field date format 2 alert"),
              A) +
          QStringLiteral("\";") + df + u'=' + df +
          QStringLiteral(".replace(\"YY\",\"YYYY\");s=s.replace(\"DD/MM/YYYY\",") + df +
          QStringLiteral(" ).replace(\"MM/DD/YYYY\", ") + df + QStringLiteral(" );alert(s);") + FocusFail(N);
    // Kept apart from the checks because it overwrites what the visitor typed. Run here, it would
    // leave a converted date in the box whenever a later field failed, and the next attempt would
    // check that value against the picker's format.
    ctx.ConversionScript += QStringLiteral("objForm.") + N + QStringLiteral(".value=") +
                            (range ? QStringLiteral("converDateRangeToUserFormat") : QStringLiteral("convertDateToUserFormat")) +
                            QStringLiteral("(objForm.") + N + QStringLiteral(".value,\"") + X + QStringLiteral("\",\"") + Js(U) +
                            QStringLiteral("\");");

    // The picker.
    const QString W = f.ShowWeek() ? QStringLiteral("showWeekNumbers:true,") : QString();
    QString span;
    // The span counts the days after the first one: a limit of 7 days gives 6, and a limit of 1
    // gives 0, a single day. A limit of 0 or less writes no span.
    if (range && f.MaxDays() - 1 >= 0) span = QStringLiteral("maxSpan:{\"days\":") + QString::number(f.MaxDays() - 1) + QStringLiteral("},");
    const QString minDate = f.MinDate(), maxDate = f.MaxDate();
    QString L;
    if (!minDate.isEmpty() || !maxDate.isEmpty()) {
      // The format is needed only to convert a bound, so it is not read without one. The year is
      // widened to four digits, for example from "dd.mm.yy" to "dd.mm.yyyy".
      L = ReadLocDateFormat(site, DatePickerLangExt(site));
      ReplaceFirst(L, QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    // Gives one option with its trailing comma, such as minDate:"01.03.2030", or nothing. A stored
    // value starting with a sign is relative to the current day and becomes a script expression,
    // which is not quoted; other values are dates and are.
    const auto bound = [&](const QString& stored, const char* key) -> QString {
      if (stored.isEmpty()) return QString();
      QString value;
      if (stored.startsWith(u'+') || stored.startsWith(u'-')) value = RelativeDateToMomentJS(stored, QStringLiteral("\""));
      else {
        // A bound that names no real day is left out: the picker has no limit on that side.
        const QString date = ConvertFormDateText(stored, U, L);
        // In Qt's date formats "mm" means minutes and "MM" the month, so the validity test needs
        // its own copy of the format; L itself keeps the lower-case form.
        QString qtFormat = L;
        qtFormat.replace(QStringLiteral("mm"), QStringLiteral("MM"));
        if (!QDate::fromString(date, qtFormat).isValid()) return QString();
        value = u'"' + Js(date) + u'"';
      }
      if (value.isEmpty()) return QString();
      return QString(QLatin1String(key) + value + u',');
    };
    const QString week = !W.isEmpty() && !X.isEmpty()
                             ? QStringLiteral("weekLabel:\"") + Js(ReadLocWeekHeaderName(site, true, DatePickerLangExt(site))) +
                                   QStringLiteral("\",")
                             : QString();
    // The closing brace belongs to the one opened in the daterangepicker call below. Since the
    // locale part is always present, the optional parts before it can each end in a comma.
    const QString options = W + span + bound(minDate, "minDate:") + bound(maxDate, "maxDate:") + QStringLiteral("locale:{") +
                            week + QStringLiteral("applyLabel:\"") + Js(topic._LC(QStringLiteral("OK button label"))) +
                            QStringLiteral("\",cancelLabel:\"") + Js(topic._LC(QStringLiteral("Cancel"))) +
                            QStringLiteral("\"},autoUpdateInput:false,showDropdowns:true}");
    const QString sel = QStringLiteral("$(\"#") + N + QStringLiteral("\")");
    // With autoUpdateInput off, the picker does not write to the box itself; the handler for its
    // apply event does. A range is written as two dates joined by " - ".
    ctx.PickerScript += sel + QStringLiteral(".daterangepicker({") + (range ? QString() : QStringLiteral("singleDatePicker:true,")) +
                        options + QStringLiteral(");") + sel +
                        QStringLiteral(".on(\"apply.daterangepicker\",function(e,p){$(this).val(") +
                        (range ? QStringLiteral("p.startDate.format(\"L\")+\" - \"+p.endDate.format(\"L\")")
                               : QStringLiteral("p.startDate.format(\"L\")")) +
                        QStringLiteral(");});");
    if (range && info.Required)
      ctx.PickerScript += sel + QStringLiteral(".addClass(\"enabled\").css({\"background\":\"#fff\",\"cursor\":\"default\"});");
  }

  // The second entry must repeat the first.
  if (f.Confirmed() && !f.Hidden()) {
    // The returned name is ignored and the temporary registry is gone after the statement, so none
    // of the form's names is used up.
    QString label = f.Label(site);
    TZvFormFieldNames().MakeFieldName(label, false);
    QString text = topic._LC(QStringLiteral("Form field second time confirmation alert"));
    ReplaceFirst(text, QStringLiteral("{S}"), label);
    // The label put in here is not yet escaped, unlike info.AlertLabel, so the finished text is
    // escaped as a whole.
    const QString C = EscapeJSString(text, QStringLiteral("<br>"));
    js += Visible(N) + QStringLiteral("objForm.") + N + QStringLiteral(".value!=objForm.f2mcf") + N +
          QStringLiteral(".value){alert(\"") + C + QStringLiteral("\");objForm.f2mcf") + N +
          QStringLiteral(".focus();return false;}");
  }
}

// The number of choices decides how the browser exposes the controls, hence the three forms of the
// check. A list without choices gets none, as there would be nothing to tick.
void ChoiceListScripts(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  if (!info.Required) return;
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const int count = int(FormFieldChoices(*ctx.Site, f).size());
  const QString Q = FormAlertScript(*ctx.Topic, QStringLiteral("Form field required alert"), info.AlertLabel);
  QString& js = ctx.Validation;
  // Several radio buttons of one name form a list with a length. The loop stops at the first
  // checked one, so i reaches the length only when none is checked.
  if (f.RadioList() && count >= 2) {
    js += QStringLiteral("if(isFieldVisible(\"[name='") + N + QStringLiteral("']\")){for(var i=0;i<objForm.") + N +
          QStringLiteral(".length;i++)if(objForm.") + N + QStringLiteral("[i].checked==true ) break;if(i==objForm.") + N +
          QStringLiteral(".length ){alert(\"") + Q + QStringLiteral("\");return false;}}");
  } else if (f.RadioList() && count == 1) {
    // A single radio button is not a group: the form holds it under the name itself.
    js += QStringLiteral("if(isFieldVisible(\"[name='") + N + QStringLiteral("']\")&&!objForm.") + N +
          QStringLiteral(".checked){alert(\"") + Q + QStringLiteral("\" );return false;}");
  } else if (count >= 1) {
    // Check boxes have numbered names, and the first one stands for the visibility of the whole
    // list. With the name Color and two choices the test reads
    // !objForm.Color_1.checked&&!objForm.Color_2.checked, so one tick is enough.
    js += QStringLiteral("if(isFieldVisible(\"[name='") + N + QStringLiteral("_1']\")&&");
    for (int k = 1; k <= count; ++k)
      js += (k > 1 ? QStringLiteral("&&") : QString()) + QStringLiteral("!objForm.") + N + u'_' + QString::number(k) +
            QStringLiteral(".checked");
    js += QStringLiteral("){alert(\"") + Q + QStringLiteral("\" );return false;}");
  }
}

// The visitor sees a text box and a button, while the real file input stays hidden. The scripts
// pass clicks on to that input and show the chosen file's name in the box. Numbers start at 1 and
// tie the box, button and input together.
void FileScripts(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  TZvSite& site = *ctx.Site;
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const int shown = f.DefUploadFiles();
  const QString pre = ctx.UploadIdPrefix(N);
  if (info.Required)
    for (int k = 1; k <= shown; ++k) {
      // The alert names the box by its number, for instance "Photo #2", because several boxes
      // share one label.
      const QString box = N + QString::number(k);
      ctx.Validation += QStringLiteral("if(isFieldVisible(\"#") + box + QStringLiteral("\")&&($(\"#") + box +
                        QStringLiteral("\").val().length==0)){alert(\"") +
                        FormAlertScript(*ctx.Topic, QStringLiteral("Form field required alert"),
                                        info.AlertLabel + QStringLiteral(" #") + QString::number(k)) +
                        QStringLiteral("\");$(\"#") + box + QStringLiteral("\").focus();return false;}");
    }
  // Browsers report a made-up path such as C:\fakepath\cv.pdf. The greedy match removes everything
  // up to the last separator and leaves cv.pdf.
  static const QString kBaseName = QStringLiteral(R"(.replace(/^.*(\\|\/|\:)/,""))");
  for (int k = 1; k <= shown; ++k) {
    const QString n = pre + QString::number(k);
    // These handlers cover only the boxes in the page from the start; the function built below
    // attaches the same ones to each box it adds.
    site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + N + QString::number(k) + QStringLiteral(",#FilenameUploadProxyBtn") + n +
                           QStringLiteral("\").on(\"click\",function(){$(\"#attachment") + n +
                           QStringLiteral("\").click();});$(\"#attachment") + n +
                           QStringLiteral("\").on(\"change\",function(){$(\"#") + N + QString::number(k) +
                           QStringLiteral("\").val($(this).val()") + kBaseName + QStringLiteral(");});");
  }

  // The same size and requirement as the first boxes (see the field markup).
  const QString S = FieldSizeAttrText(f.WidthMode(), QStringLiteral("normal"), f.WidthValue());
  // Cutting off the last character and adding the class before a new quote works only if the class
  // attribute ends S. For example, class="input-small" becomes class="input-small
  // max-filebtn-width".
  const bool hasClass = S.contains(QStringLiteral("class=\""));
  const QString suffix = hasClass ? u' ' + TextBetween(S, QStringLiteral("class=\""), QStringLiteral("\"")) : QString();
  const QString box = hasClass ? S.chopped(1) + QStringLiteral(" max-filebtn-width\"") : S;
  // The button keeps the number of the last box in its "last" data. A click raises it, so 1 leads
  // to box 2, inserts the new box before the button, and removes the button once "max" is reached.
  // Handlers are attached after the insertion because the elements must exist by then. The false
  // result suppresses the click's default action.
  site.FGP_DocCodeJs() +=
      QStringLiteral("function ") + ctx.UploadFunction(N) +
      QStringLiteral("(e){n=$(e).data(\"last\");n++;$(e).data(\"last\",n);name=\"") + N + QStringLiteral("\"+n;") +
      QStringLiteral("s='<input type=\"file\" name=\"attachment[]\" id=\"attachment") + pre +
      QStringLiteral("'+n+'\" style=\"display:none\">';") + QStringLiteral("s+='<div class=\"input-append") + suffix +
      QStringLiteral("\"><input type=\"text\" id=\"'+name+'\" name=\"") + N + u'"' + box + info.RequiredAttrs +
      QStringLiteral(" readonly><a class=\"btn\" id=\"FilenameUploadProxyBtn") + pre +
      QStringLiteral("'+n+'\" style=\"margin-top:0\"><i class=\"fa fa-file\"><!----></i></a></div>';") +
      QStringLiteral("$(s).insertBefore($(e));") + QStringLiteral("$(\"#") + N + QStringLiteral("\"+n+\",#FilenameUploadProxyBtn") +
      pre + QStringLiteral("\"+n).on(\"click\",function(){$(\"#attachment") + pre +
      QStringLiteral("\"+n).click();});") + QStringLiteral("$(\"#attachment") + pre +
      QStringLiteral("\"+n).on(\"change\",function(){$(\"#") + N + QStringLiteral("\"+n).val($(this).val()") + kBaseName +
      QStringLiteral(");});") + QStringLiteral("if($(e).data(\"max\")==n)$(e).remove();return(false);}");
}

void OnOffScripts(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  QString calls;
  QString rest = f.Subfields();
  // Entries have the form uid=code, separated by semicolons. An empty entry ends the loop, whether
  // it is the end of the list or a gap in it.
  while (true) {
    const QString entry = ExtractQuotedField(rest, u';', QStringLiteral("\""));
    if (entry.isEmpty()) break;
    const qsizetype eq = entry.indexOf(u'=');
    const QString uid = eq < 0 ? entry : entry.left(eq);
    const QString code = eq < 0 ? QString() : entry.mid(eq + 1);
    const QString target = SubfieldElementId(ctx, uid);
    // Code 1 shows the field while the switch is on; any other code, or none, shows it while the
    // switch is off. So "a=1;b=0" swaps the two fields with each click.
    calls += QStringLiteral("showHideFormfields(\"#") + target + QStringLiteral("\",") +
             (code == QLatin1String("1") ? QStringLiteral("on") : QStringLiteral("!on")) + QStringLiteral(",s);");
  }
  // Put in front because the text already gathered ends inside the still open validation function.
  // Appended, the two functions would be local to it and out of reach for the page's ready script.
  ctx.Validation.prepend(QStringLiteral("function switch_") + N + QStringLiteral("(e,s){var on=$(e).is(\":checked\");") + calls +
                         QStringLiteral("}function initSwitch_") + N + QStringLiteral("(){switch_") + N + QStringLiteral("(\"#") +
                         N + QStringLiteral("\",1);}"));
  // Runs the switch once at page load, so that the dependent fields match its initial state before
  // anyone clicks.
  ctx.Site->FGP_DocReadyJs() += QStringLiteral("initSwitch_") + N + QStringLiteral("();");
  if (info.Required) {
    // A switch without a label is named in the alert by its own text, escaped here because
    // FormAlertScript expects a label ready for a script string.
    const QString S = info.AlertLabel.isEmpty()
                          ? EscapeJSString(DecodeMultiLineValue(f.OnOffMsg(*ctx.Site)), QStringLiteral("<br>"))
                          : info.AlertLabel;
    ctx.Validation += QStringLiteral("if(isFieldVisible(\"#") + N + QStringLiteral("\")&&!objForm.") + N +
                      QStringLiteral(".checked){alert(\"") +
                      FormAlertScript(*ctx.Topic, QStringLiteral("Form field required alert"), S) +
                      QStringLiteral("\");return false;}");
  }
}

} // namespace

// Does the same substitutions as the script variant but no escaping for scripts; a caller that
// puts the result into one has to escape it, as ConsentControl does.
QString FormAlertText(const TZvTopic& topic, const QString& msgId, const QString& label, int n) {
  return AlertText(topic, msgId, label, n, AlertPlainText);
}

// Each type adds its checks to the same open function, so the order of the calls is the order of
// the alerts. A type not named here adds nothing.
void TZvFormScriptParts::FieldScripts(TZvFormContext& ctx, const TZvFormFieldInfo& f) {
  const QString& type = f.Type;
  if (type == ZvFieldType::Input) {
    InputScripts(ctx, f);
  } else if (type == ZvFieldType::PopupList) {
    // The entry that stands for "nothing chosen" must have an empty value, since that is what the
    // check looks for.
    if (f.Required)
      ctx.Validation += Visible(f.Name) + QStringLiteral("objForm.") + f.Name +
                        QStringLiteral(".value.length == 0 ){alert(\"") +
                        FormAlertScript(*ctx.Topic, QStringLiteral("Form field required alert"), f.AlertLabel) +
                        QStringLiteral("\" );") + FocusFail(f.Name);
  } else if (type == ZvFieldType::ChoiceList) {
    ChoiceListScripts(ctx, f);
  } else if (type == ZvFieldType::File) {
    FileScripts(ctx, f);
  } else if (type == ZvFieldType::OnOff) {
    OnOffScripts(ctx, f);
  } else if (type == ZvFieldType::Confirm) {
    // No alert here: the message is the hidden or shown "_err" element that ConsentControl wrote.
    // It is hidden again on success, because a later field may still stop the form and leave the
    // page open.
    if (f.Required)
      ctx.Validation += QStringLiteral("if(!objForm.") + f.Name + QStringLiteral(".checked){$(\"#") + f.Name +
                        QStringLiteral("_err\").show();return false;}else{$(\"#") + f.Name + QStringLiteral("_err\").hide()}");
  }
}

QString TZvFormScriptParts::ValidatorAttrs(TZvFormContext& ctx, const TZvFormFieldInfo& f) {
  const QString V = f.Field.ValidatorType();
  if (const TRegexValidator* v = RegexValidator(V)) {
    const QString title = QStringLiteral(" title=\"") + FormAlertText(*ctx.Topic, QLatin1String(v->message), f.AlertLabel) + u'"';
    // An e-mail field gets the hint but no pattern; its format is checked by the validation
    // function.
    if (V == QLatin1String("email")) return title;
    const QString expression = QLatin1String(v->expression);
    // The attribute takes the bare expression, so the slashes go: /^[0-9]*$/ becomes ^[0-9]*$.
    // Escaping keeps quotes and ampersands of the expression from disturbing the markup.
    return QStringLiteral(" pattern=\"") + HtmlEscape(expression.mid(1, expression.size() - 2)) + u'"' + title;
  }
  if (V == QLatin1String("custom")) {
    QString pattern, message;
    if (!CustomValidator(ctx, f.Field, pattern, message)) return QString();
    // The same "$" is added as in InputScripts, so the attribute and the script start from the
    // same expression.
    return QStringLiteral(" pattern=\"") + HtmlEscape(pattern + u'$') + QStringLiteral("\" title=\"") +
           FormAlertText(*ctx.Topic, QStringLiteral("Form field presentation alert"), f.AlertLabel) + u'"';
  }
  // Date types end here too: their format depends on the language and is checked by the script
  // alone.
  return QString();
}
