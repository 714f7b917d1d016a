// The markup of each field type of a form.
#include "uzvFormContext.h"
#include "uzvFormObject.h"

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvPageGen.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

QString Q(const QString& s) { return HtmlEscape(s); }

// "<" and ">" as entities: labels, hints and choices.
QString Angles(QString s) {
  // An ampersand is left alone, so an entity already written in a label, hint or choice still
  // shows as its character.
  s.replace(u'<', QStringLiteral("&lt;"));
  s.replace(u'>', QStringLiteral("&gt;"));
  return s;
}

// The text of a size attribute's class, empty when it sets none.
QString ClassOf(const QString& sizeAttr) { return TextBetween(sizeAttr, QStringLiteral("class=\""), QStringLiteral("\"")); }

QStringList Choices(const TZvFormContext& ctx, const TZvFormField& f) { return FormFieldChoices(*ctx.Site, f); }

// A default date of a date field in the page's date format.
QString PageDate(const TZvSite& site, const QString& value, const QString& validator) {
  // This format stands when the site has no date picker language; otherwise the picker's own
  // format replaces it, so that the default value reads like a date picked on the page.
  QString format = site.GetUserDateFormat();
  const QString ext = DatePickerLangExt(site);
  if (!ext.isEmpty()) {
    QString text = LoadTextFileAuto(ScriptsDir() + QStringLiteral("jquery/ui/locales/jquery.ui.datepicker-") + ext +
                                    QStringLiteral(".js"));
    // The jQuery UI picker writes a four-digit year as "yy", while the conversion below is given
    // "yyyy". A locale format of "dd/mm/yy" is thus read as "dd/mm/yyyy". The replacement has to
    // come before the format is cut out of the text.
    ReplaceFirst(text, QStringLiteral("yy"), QStringLiteral("yyyy"));
    format = text.contains(QStringLiteral("dateFormat: '"))
                 ? TextBetween(text, QStringLiteral("dateFormat: '"), QStringLiteral("'"))
                 : QStringLiteral("dd/mm/yyyy");
  }
  return ConvertFormDateText(value, validator, format);
}

// Builds the attribute groups first and then picks the element: hidden wins over password,
// password over the typed inputs, and what remains is a one-line text input or a textarea, by
// height. A confirmed field gets a second input in a group of its own.
QString InputControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  TZvSite& site = *ctx.Site;
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString V = f.ValidatorType();
  const bool date = V.startsWith(QLatin1String("date"));
  const QString S = ctx.FieldSizeAttr(f.WidthMode(), date ? QStringLiteral("small") : QStringLiteral("normal"), f.WidthValue());
  const int H = f.Height();
  QString A;
  // A date field without a stored autocomplete setting gets "off"; with a stored setting it
  // follows that setting, like the other fields.
  if ((date && !f.HasAutocomplete()) || !f.Autocomplete()) A = QStringLiteral(" autocomplete=\"off\"");
  // The visitor can't type into a readonly input, so the date has to be set by script. HTML also
  // exempts readonly inputs from the browser's own required check.
  if (info.Required && date) A += QStringLiteral(" readonly");
  QString D = f.DefaultValue(site);
  // Other validator types that begin with "date" keep the stored text, and an empty default stays
  // empty.
  if (!D.isEmpty() && (V == QLatin1String("dateus") || V == QLatin1String("datefr"))) D = PageDate(site, D, V);
  // A double quote becomes two single quotes before escaping, so 5" is shown as 5''. The textarea
  // below uses D itself and keeps the quote.
  const QString D2 = Q(QString(D).replace(u'"', QStringLiteral("''")));
  const QString M = QString::number(f.MaxLen());
  QString R = info.RequiredAttrs;
  // Asked for once and shared by both inputs of a confirmed field. The hidden input and the
  // textarea don't write it.
  const QString P = FormParts().ValidatorAttrs(ctx, info);
  const bool confirmed = f.Confirmed() && !f.Hidden();
  if (confirmed) {
    // The confirmation check reserves a name, as the second entry below does.
    QString again = f.Label(site);
    // The result is dropped, as the call is made for its effect on the numbering. A confirmed
    // field named "mail" reserves "mail2" here and "mail3" below, so a later field marked "mail"
    // becomes "mail4". Dropping either call would rename later fields of the same name.
    ctx.Names.MakeFieldName(again, true);
  }

  // Name and id are the same text: the label's "for" finds the id, and the subject script reads
  // the value as objForm.N.value.
  const QString nameId = QStringLiteral(" name=\"") + N + QStringLiteral("\" id=\"") + N + QStringLiteral("\"");
  const QString value = QStringLiteral(" value=\"") + D2 + u'"';
  QString c;
  if (f.Hidden()) {
    c = QStringLiteral("<input type=\"hidden\"") + nameId + value + u'>';
  } else if (f.Password()) {
    c = QStringLiteral("<input type=\"password\"") + nameId + value + QStringLiteral(" maxlength=\"") + M + u'"' + S + R + P + u'>';
  } else if (V == QLatin1String("email") || V == QLatin1String("url") || V == QLatin1String("numeric") ||
             V == QLatin1String("decimal")) {
    // Each piece brings the closing quote of the type attribute that the next statement leaves
    // open; the number kinds add their step as well. A step of 1 accepts whole numbers, "any"
    // accepts fractions too.
    const QString kind = V == QLatin1String("email")   ? QStringLiteral("email\"")
                         : V == QLatin1String("url")   ? QStringLiteral("url\"")
                         : V == QLatin1String("numeric") ? QStringLiteral("number\" step=\"1\"")
                                                         : QStringLiteral("number\" step=\"any\"");
    c = QStringLiteral("<input type=\"") + kind + nameId + value + S + R + P + A + u'>';
  } else if (H == 1) {
    if (!site.FGP_Design && f.Spellcheck()) A += QStringLiteral(" spellcheck=\"true\"");
    c = QStringLiteral("<input type=\"text\"") + nameId + value + QStringLiteral(" maxlength=\"") + M + u'"' + S + R + P + A + u'>';
  } else {
    // For a textarea the attribute goes into R, because A is not written there. R is a copy, so
    // the confirmation input, which uses info.RequiredAttrs, doesn't receive it.
    if (!site.FGP_Design && f.Spellcheck()) R += QStringLiteral(" spellcheck=\"true\"");
    // Any height other than 1 ends here, with the height as the number of rows. The default is
    // element content rather than an attribute.
    c = QStringLiteral("<textarea name=\"") + N + QStringLiteral("\" id=\"") + N + QStringLiteral("\" rows=\"") +
        QString::number(H) + u'"' + S + R + u'>' + Q(D) + QStringLiteral("</textarea>");
  }

  if (confirmed) {
    QString again = f.Label(site);
    // Besides reserving the second name, this takes the name mark out of the label, so that "Mail
    // ((mail))" appears as "Mail" in the caption below.
    ctx.Names.MakeFieldName(again, true);
    QString second = site._LC(QStringLiteral("Form field second time confirmation label"));
    ReplaceFirst(second, QStringLiteral("{S}"), again);
    // Escaping follows the insertion of the label, so that angle brackets in the label are turned
    // into entities along with those of the caption.
    second = Angles(EscapeJSString(second, QString()));
    // The repeated input keeps the password or email type; a confirmed url or number field is
    // repeated as plain text.
    const QString kind = f.Password() ? QStringLiteral("<input type=\"password\"")
                         : V == QLatin1String("email") ? QStringLiteral("<input type=\"email\"")
                                                       : QStringLiteral("<input type=\"text\"");
    // The first two closing tags end the group that GenerateFormField opened, and the new group
    // again leaves two div elements open. The common closing at the end of GenerateFormField
    // therefore fits with or without a confirmation. The second input is named "f2mcf" + N, not by
    // the names reserved above.
    c += QStringLiteral("</div></div><div class=\"control-group\"><label class=\"control-label required\" for=\"f2mcf") + N +
         QStringLiteral("\">") + second + QStringLiteral("</label><div class=\"controls\">") + kind +
         QStringLiteral(" name=\"f2mcf") + N + QStringLiteral("\" id=\"f2mcf") + N +
         QStringLiteral("\" autocomplete=\"off\" maxlength=\"") + M + u'"' + S + info.RequiredAttrs + P + u'>';
  }
  return c;
}

QString PopupListControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString S = ctx.FieldSizeAttr(f.WidthMode(), QStringLiteral("normal"), f.WidthValue());
  QString c = QStringLiteral("<select name=\"") + N + QStringLiteral("\" id=\"") + N + u'"' + S + info.RequiredAttrs + u'>';
  QString def = f.DefaultValue(*ctx.Site);
  // The default is compared by its identifier, not by its text. With reg false nothing is
  // recorded, so defaults and choices use up no field names.
  const QString defId = ctx.Names.MakeFieldName(def, false);
  for (const QString& choice : Choices(ctx, f)) {
    QString text = Angles(choice);
    // This must run before the text is written, since it also removes the name mark: "Red ((r))"
    // gives the value "r" and the caption "Red".
    const QString value = ctx.Names.MakeFieldName(text, false);
    c += QStringLiteral("<option value=\"") + value + u'"' + (value == defId ? QStringLiteral(" selected") : QString()) + u'>' +
         text + QStringLiteral("</option>");
  }
  return c + QStringLiteral("</select>");
}

// Lays the choices out in rows of C columns, with the default found by identifier as in
// PopupListControl. Without choices the result is empty.
QString ChoiceListControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const int C = f.ListColumns();
  const QStringList choices = Choices(ctx, f);
  // K is the last index, -1 for an empty list; then the loop is skipped and no row is closed after
  // it.
  const int K = int(choices.size()) - 1;
  const bool radio = f.RadioList();
  QString def = f.DefaultValue(*ctx.Site);
  const QString defId = ctx.Names.MakeFieldName(def, false);
  // Widths in a twelve-column grid, indexed by the number of columns less one: three columns take
  // "span4" each.
  static const char* const kSpans[] = {"span12", "span6", "span4", "span3"};
  QString c;
  for (int j = 0; j <= K; ++j) {
    // Opens a row at every C-th choice and closes the one before. With five choices in two
    // columns, rows open at j = 0, 2 and 4; the first two are closed here and the last after the
    // loop. C must be from 1 to 4, as it is the divisor here and the index into kSpans.
    if (j % C == 0) {
      if (j > 0) c += QStringLiteral("</div>");
      c += QStringLiteral("<div class=\"zvpara-row row-fluid\" id=\"") + N + u'"' +
           (j == 0 ? QStringLiteral(" style=\"margin-top:5px\"") : QString()) + u'>';
    }
    c += QStringLiteral("<div class=\"") + QLatin1String(kSpans[C - 1]) + u'"' +
         (j == K && !ctx.Horizontal ? QStringLiteral(" style=\"margin-bottom:10px\"") : QString()) + u'>';
    QString text = Angles(choices[j]);
    const QString value = ctx.Names.MakeFieldName(text, false);
    c += QStringLiteral("<label class=\"") + (radio ? QStringLiteral("radio") : QStringLiteral("checkbox")) + u'"' +
         (j == K && C == 1 && !ctx.Horizontal ? QStringLiteral(" style=\"margin-bottom:20px\"") : QString()) + u'>';
    // Radio buttons share the field's name, so one choice is sent. Checkboxes are numbered from 1,
    // so the third box of a field "colour" is "colour_3" and several can be sent. Scripts that
    // look for the boxes must use these names.
    if (radio)
      c += QStringLiteral("<input type=\"radio\" name=\"") + N + QStringLiteral("\" value=\"") + value + u'"';
    else
      c += QStringLiteral("<input type=\"checkbox\" name=\"") + N + u'_' + QString::number(j + 1) +
           QStringLiteral("\" value=\"") + value + u'"';
    c += (value == defId ? QStringLiteral(" checked") : QString()) + u'>' + text + QStringLiteral("</label></div>");
  }
  if (K >= 0) c += QStringLiteral("</div>");
  return c;
}

// Writes the hidden settings of the upload, then one group per box shown at the start, then the
// link that adds more. A group has an invisible file input, a readonly text box and a button.
QString FileControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  TZvSite& site = *ctx.Site;
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString S = ctx.FieldSizeAttr(f.WidthMode(), QStringLiteral("normal"), f.WidthValue());
  const bool hasClass = S.contains(QStringLiteral("class=\""));
  const QString suffix = hasClass ? u' ' + ClassOf(S) : QString();
  // Cuts off the closing quote to add one more class, so class="x" becomes class="x
  // max-filebtn-width". This needs the class to be the last thing in the attribute text. A size
  // without a class is used unchanged.
  const QString box = hasClass ? S.chopped(1) + QStringLiteral(" max-filebtn-width\"") : S;
  // The limit is stored in kilobytes and sent in bytes: 2048 becomes 2097152. The 64-bit product
  // matters from 2097152 KB on, where an int would overflow. PHP expects this field ahead of the
  // file inputs.
  QString c = QStringLiteral("<input type=\"hidden\" name=\"MAX_FILE_SIZE\" value=\"") +
              QString::number(qint64(f.MaxLen()) * 1024) + QStringLiteral("\">");
  // Sending by email is tested first and wins when both settings are on; with neither, no mode is
  // sent.
  if (site.GetUseISFormFilesByEmail())
    c += QStringLiteral("<input type=\"hidden\" name=\"f2muploadmode\" value=\"1\">");
  else if (site.GetUseISFormFilesUploaded())
    c += QStringLiteral("<input type=\"hidden\" name=\"f2muploadmode\" value=\"0\">");
  c += QStringLiteral("<input type=\"hidden\" name=\"f2mauthext\" value=\"") + Q(QString(f.AcceptedFiles()).remove(u'"')) +
       QStringLiteral("\">");
  const int X = f.MaxUploadFiles();
  const int shown = f.DefUploadFiles();
  c += QStringLiteral("<input type=\"hidden\" name=\"f2muploadmax\" value=\"") + QString::number(X) + QStringLiteral("\">");
  // The form's first file field gets ids such as "attachment1", another one named "doc" gets
  // "attachmentdoc_1". The file input and its button must use the same prefix and number.
  const QString pre = ctx.UploadIdPrefix(N);
  for (int k = 1; k <= shown; ++k) {
    const QString n = pre + QString::number(k);
    // PHP gathers the files of all boxes into one array through the "[]" name. The file input
    // itself is invisible, so the required attributes go on the text box, whose id is N + k while
    // its name stays N.
    c += QStringLiteral("<input type=\"file\" name=\"attachment[]\" id=\"attachment") + n +
         QStringLiteral("\" style=\"display:none\">") + QStringLiteral("<div class=\"input-append") + suffix +
         QStringLiteral("\">") + QStringLiteral("<input type=\"text\" id=\"") + N + QString::number(k) + QStringLiteral("\" name=\"") + N + u'"' +
         box + info.RequiredAttrs + QStringLiteral(" readonly>") + QStringLiteral("<a class=\"btn\" id=\"FilenameUploadProxyBtn") +
         n + QStringLiteral("\" style=\"margin-top:0\"><i class=\"fa fa-file\"><!----></i></a>") + QStringLiteral("</div>");
  }
  // The link carries the limit and the number of the last box, from which new boxes can be
  // counted. It is left out when just one file may be sent.
  if (X > 1)
    c += QStringLiteral("<a class=\"btn\" data-max=\"") + QString::number(X) + QStringLiteral("\" data-last=\"") +
         QString::number(shown) +
         QStringLiteral("\" id=\"addNewUploadField\" href=\"#\" onclick=\"return ") + ctx.UploadFunction(N) +
         QStringLiteral("(this);\" style=\"margin-top:0\">+</a>");
  return c;
}

QString RangeControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString S = ctx.FieldSizeAttr(f.WidthMode(), QStringLiteral("normal"), f.WidthValue());
  const QString min = Q(f.Min()), max = Q(f.Max()), step = Q(f.Step()), start = Q(f.DefVal());
  QString c;
  if (S.contains(QStringLiteral("class=\""))) {
    QString s = S;
    // An element keeps only the first of two class attributes, so "range-bar" is merged into the
    // existing one: class="x" becomes class="range-bar x".
    ReplaceFirst(s, QStringLiteral("class=\""), QStringLiteral("class=\"range-bar "));
    c = QStringLiteral("<div") + s + u'>';
  } else {
    c = QStringLiteral("<div class=\"range-bar\"") + S + u'>';
  }
  // Space kept free beside the slider, in em: the characters of both limits plus 4, so "0" and
  // "100" give 1 + 3 + 4 = 8. The unescaped texts are counted, since an entity would count as
  // several characters.
  const QString E = QString::number(f.Min().size() + f.Max().size() + 4);
  const QString margin = ctx.Horizontal ? QString() : QStringLiteral("margin-bottom:15px");
  // Finds the number display through the input's name, so the span's id below must stay N +
  // "-value".
  const QString show = QStringLiteral("var s=this.value;$('#'+this.name+'-value').html(s);");
  return c + QStringLiteral("<span class=\"range-value\" id=\"") + N + QStringLiteral("-value\">") + start +
         QStringLiteral("</span><span class=\"range-min\">") + min + QStringLiteral("</span>") +
         QStringLiteral("<input type=\"range\" min=\"") + min + QStringLiteral("\" max=\"") + max + u'"' +
         QStringLiteral(" step=\"") + step + u'"' + QStringLiteral(" value=\"") + start + u'"' + QStringLiteral(" name=\"") + N +
         QStringLiteral("\" ") + QStringLiteral(" id=\"") + N + QStringLiteral("\" ") + S +
         QStringLiteral(" style=\"width:calc(100% - ") + E + QStringLiteral("em);height:30px;") + margin + u'"' +
         QStringLiteral(" onmousemove=\"javascript:") + show + u'"' + QStringLiteral(" ontouchmove=\"javascript:") + show +
         QStringLiteral("\"><span class=\"range-max\">") + max + QStringLiteral("</span></div>");
}

// The required attributes are not written, as a color input always has a value.
QString ColorControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString S = ctx.FieldSizeAttr(f.WidthMode(), QStringLiteral("normal"), f.WidthValue());
  return QStringLiteral("<input type=\"color\" name=\"") + info.Name + QStringLiteral("\" id=\"") + info.Name +
         QStringLiteral("\" value=\"") + Q(f.DefColor()) + u'"' + S + u'>';
}

QString OnOffControl(TZvFormContext& ctx, const TZvFormFieldInfo& info) {
  const TZvFormField& f = info.Field;
  const QString& N = info.Name;
  const QString message = HtmlEscapeText(DecodeMultiLineValue(f.OnOffMsg(*ctx.Site)));
  // With subfields, a click calls switch_N, which the page must define; without them the switch
  // calls nothing.
  const QString click = f.Subfields().isEmpty() ? QString()
                                                : QStringLiteral(" onclick=\"switch_") + N + QStringLiteral("(this,200)\"");
  const QString checked = f.OnOffDefault() == QLatin1String("1") ? QStringLiteral(" checked") : QString();
  // A blank after the style keeps the attributes apart.
  const QString style = ctx.Site->FGP_Design ? QStringLiteral("style=\"position:initial\" ") : QString();
  // The checkbox is invisible and is toggled through the inner label, whose "for" must match its
  // id. As with any checkbox, nothing is sent for it while it is off.
  return QStringLiteral("<label style=\"display:flex;align-items:center;margin-bottom:0\"><div class=\"btn-onoff\">"
                        "<input type=\"checkbox\" name=\"") +
         N + QStringLiteral("\" class=\"btn-onoff-checkbox\" id=\"") + N + QStringLiteral("\" style=\"display:none\"") +
         checked + click + QStringLiteral("><label class=\"btn-onoff-label\" ") + style + QStringLiteral("for=\"") + N +
         QStringLiteral("\"></label></div><span style=\"padding: 0 8px\">") + message + QStringLiteral("</span></label>");
}

} // namespace

// Appends one field to ctx.Html: name and texts first, then the wrapper, the hint and the control.
// Call it once per field in form order, because the name is recorded and a second call would give
// the field another number.
void GenerateFormField(TZvFormContext& ctx, TXMLTag* field, int index) {
  TZvSite& site = *ctx.Site;
  IZvFormParts& parts = FormParts();
  TZvFormFieldInfo info;
  info.Field = TZvFormField(field);
  info.Index = index;
  const TZvFormField& f = info.Field;
  info.Type = f.Type();
  const QString& type = info.Type;
  QString label = Angles(f.Label(site));
  // Also strips the name mark from the label, so it has to come before the label is copied into
  // the alert text or the markup.
  info.Name = ctx.Names.MakeFieldName(label, true);
  const QString& N = info.Name;
  // Taken before the label is cleared or given its marker, so script messages have the plain label
  // even for a hidden field.
  info.AlertLabel = EscapeJSString(label, QStringLiteral("<br>"));
  info.Required = f.Required();
  info.RequiredAttrs = info.Required ? QStringLiteral(" required data-required=\"1\"") : QString();
  if (f.Hidden()) {
    label.clear();
  } else if (info.Required && ctx.MandatoryMarker) {
    QString title = ctx.Topic->_LC(QStringLiteral("Form field required alert"));
    // The alert text serves as the marker's tooltip without its field name: "{S} is required"
    // would become "is required".
    ReplaceFirst(title, QStringLiteral("{S} "), QString());
    label += QStringLiteral("<span style=\"vertical-align:top;color:rgb(238,95,91)\" title=\"") +
             Q(EscapeJSString(title, QStringLiteral("<br>"))) + QStringLiteral("\">*</span>");
  }
  info.Label = label;
  // Every part starts with a plus sign, so the expression must be put after another one. Fields a
  // and b give: + " " + objForm.a.value + " " + objForm.b.value.
  if (f.Append2Subject()) ctx.SubjectExpression += QStringLiteral(" + \" \" + objForm.") + N + QStringLiteral(".value");
  info.Hint = Angles(f.HintText(site));
  const QString& hint = info.Hint;

  // A label field ends here, without a control or scripts. Its name has been recorded above all
  // the same, so it counts in the numbering.
  if (type == ZvFieldType::Label) {
    ctx.Html += QStringLiteral("<div class=\"control-group\" style=\"margin-top:0;margin-bottom:0\"><div><legend id=\"legend_") +
                QString::number(index);
    // The id attribute is still open at this point, and both branches begin with its closing
    // quote. A hint of blanks counts as none.
    if (!hint.trimmed().isEmpty())
      ctx.Html += QStringLiteral("\" style=\"margin-bottom:0\">") + label + QStringLiteral("</legend><span class=\"hint-before\" "
                                                                                           "style=\"margin-bottom:20px\">") +
                  hint + QStringLiteral("</span>");
    else
      ctx.Html += QStringLiteral("\">") + label + QStringLiteral("</legend>");
    ctx.Html += QStringLiteral("</div></div>");
    return;
  }

  // The wrapper.
  if (ctx.Horizontal) {
    QString controlsClass;
    if (type == ZvFieldType::File) {
      // Uses the plain variant, which doesn't touch the remembered width; FileControl reports the
      // width when it builds the boxes.
      const QString own = ClassOf(FieldSizeAttrText(f.WidthMode(), QStringLiteral("normal"), f.WidthValue()));
      if (!own.isEmpty()) controlsClass = u' ' + own;
    }
    // Both wrappers leave exactly two div elements open. The closing at the end and the
    // confirmation group in InputControl depend on that number.
    ctx.Html += QStringLiteral("<div class=\"control-group\"") +
                (type == ZvFieldType::Confirm ? QStringLiteral(" style=\"margin-bottom:4px\"") : QString()) +
                QStringLiteral("><label class=\"control-label") + (info.Required ? QStringLiteral(" required") : QString()) +
                QStringLiteral("\" for=\"") + N + QStringLiteral("\">") + label + QStringLiteral("</label><div class=\"controls") +
                controlsClass + QStringLiteral("\">");
  } else {
    ctx.Html += QStringLiteral("<div class=\"control-group\"><label ") +
                (info.Required ? QStringLiteral("class=\"required\" ") : QString()) + QStringLiteral("for=\"") + N +
                QStringLiteral("\">") + label + QStringLiteral("</label><div>");
  }
  const QString hintStyle = type == ZvFieldType::OnOff ? QStringLiteral(" style=\"margin-left:68px\"") : QString();
  if (!hint.isEmpty() && ctx.HintPosition == QLatin1String("afterlabel"))
    ctx.Html += QStringLiteral("<span class=\"hint-before\"") + hintStyle + u'>' + hint + QStringLiteral("</span>");

  // The control, after the field's checks; fields without a control have no check.
  QString control;
  if (type == ZvFieldType::Input) {
    parts.FieldScripts(ctx, info);
    control = InputControl(ctx, info);
  } else if (type == ZvFieldType::PopupList) {
    // A list without text leaves the wrapper with its label but no control, and no check that
    // would look for one.
    if (!f.StoredList().trimmed().isEmpty()) {
      parts.FieldScripts(ctx, info);
      control = PopupListControl(ctx, info);
    }
  } else if (type == ZvFieldType::ChoiceList) {
    control = ChoiceListControl(ctx, info);
    parts.FieldScripts(ctx, info);
  } else if (type == ZvFieldType::File) {
    // With uploads off, a notice takes the place of the control. A hidden file field gets neither
    // control nor scripts.
    if (!site.GetUseISFormFiles()) {
      control = HtmlEscapeText(ctx.Topic->_LC(QStringLiteral("Item unavailable")));
    } else if (!f.Hidden()) {
      parts.FieldScripts(ctx, info);
      control = FileControl(ctx, info);
    }
  } else if (type == ZvFieldType::Range) {
    control = RangeControl(ctx, info);
  } else if (type == ZvFieldType::Color) {
    control = ColorControl(ctx, info);
  } else if (type == ZvFieldType::OnOff) {
    control = OnOffControl(ctx, info);
    parts.FieldScripts(ctx, info);
  } else if (type == ZvFieldType::Confirm) {
    control = parts.ConsentControl(ctx, info);
    parts.FieldScripts(ctx, info);
  }
  ctx.Html += control;

  // For a confirmed input this lands in the second group, below the repeated input. A position
  // other than the two tested values shows no hint.
  if (!hint.isEmpty() && ctx.HintPosition == QLatin1String("afterfield"))
    ctx.Html += QStringLiteral("<span class=\"hint-after\"") + hintStyle + u'>' + hint + QStringLiteral("</span>");
  ctx.Html += QStringLiteral("</div></div>");
}
