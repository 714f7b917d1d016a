/*
 * Builds the customer order form script, whose main content is a list of field rows, each a
 * JavaScript array with its columns in a fixed order. SaveCustomerFormData fills the texts,
 * switches, block lists and terms of sale, then asks a TZvCustomerForm for the rows. FieldList
 * produces the built-in fields first, then the merchant's own fields from the site's XML, then the
 * withdrawal waiver, and all of them go through MakeFormFieldRow. The names used so far are
 * collected in FUsedNames, which is why the built-in fields have to come before the custom ones.
 * Values are kept raw until the row is put together, except for prompts that are already escaped.
 */
#include "uzvCustomerForm.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvLegalLinks.h"
#include "uzvLocDates.h"
#include "uzvPageGen.h"
#include "uzvShopScript.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"

namespace {

QString JsFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// These types carry their choices in the message column, so MakeFormFieldRow escapes that column
// and treats the size differently for them.
bool IsListType(const QString& type) {
  return type == QLatin1String("CIF_TYPE_COMBOBOX") || type == QLatin1String("CIF_TYPE_RADIOBTN") ||
         type == QLatin1String("CIF_TYPE_LISTBOX") || type == QLatin1String("CIF_TYPE_CHECKBOX");
}

// A bare type written into the script: a stored type that is no identifier cannot be one.
QString BareType(const QString& type) {
  // The type stands in the script without quotes, so a value with a space or a sign in it would
  // break the whole field list. Such a value is written as a plain edit field. The pattern is
  // static and so is built only once.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return identifier.match(type).hasMatch() ? type : QStringLiteral("CIF_TYPE_EDIT");
}

// A bare size: a whole number, the radio buttons' inline mode, or a quoted length rule made
// of numbers only.
QString BareSize(const QString& size) {
  // Accepted are whole numbers such as 20, the inline mode, and quoted rules such as '47;0;2000'.
  // Anything else, "47px" for example, becomes 47, because this column also goes into the script
  // unquoted.
  static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression rule(QStringLiteral("^'-?[0-9]+(;-?[0-9]+)*'$"));
  if (size == QLatin1String("CIF_RADIOBTN_INLINE") || number.match(size).hasMatch() || rule.match(size).hasMatch())
    return size;
  return QStringLiteral("47");
}

// Turns the stored validator type into what the form script gets: a keyword or a regular
// expression as text. The words "date" and "daterange" are also compared in MakeFormFieldRow, so
// they must stay the same in both places. "none" and unknown types give an empty validator.
QString InputValidator(const QString& type) {
  if (type == QLatin1String("email")) return QStringLiteral("email");
  if (type == QLatin1String("alphabetic")) return QStringLiteral("/^[A-Za-z]*$/");
  if (type == QLatin1String("alphanumeric")) return QStringLiteral("/^[A-Za-z0-9]*$/");
  if (type == QLatin1String("numeric")) return QStringLiteral("/^[0-9]*$/");
  if (type == QLatin1String("decimal")) return QStringLiteral("/^[+-]?\\d+(\\.\\d+)?(e[-+]?\\d+)?$/");
  if (type == QLatin1String("time"))
    return QStringLiteral("/^((([0-1][0-9])|2[0-3])[\\:]([0-5][0-9])([\\:][0-5][0-9])?)|((([0][0-9])|1[0-2])[\\:]([0-5]["
                          "0-9])([\\:][0-5][0-9])?([AM|PM])?)$/");
  if (type == QLatin1String("url")) return QStringLiteral("url");
  // The US and French date types share one validator here.
  if (type == QLatin1String("dateus") || type == QLatin1String("datefr")) return QStringLiteral("date");
  // A prefix test, so every stored type that begins with "daterange" ends up as the one keyword.
  if (type.startsWith(QLatin1String("daterange"))) return QStringLiteral("daterange");
  return QString();
}

// A stored multi-line list as the script's choices separated by "|".
QString ChoiceList(const QString& stored) {
  // Both kinds of line end become one bar, so the lines Red, Green and Blue give "Red|Green|Blue".
  // The bar is the separator, hence a bar typed inside a choice would split it.
  QString list = DecodeMultiLineValue(stored);
  list.replace(kCrLf, QStringLiteral("|"));
  list.replace(u'\n', u'|');
  list.remove(u'\r');
  return list;
}

// The caption of a built-in field: its name in the interface language.
QString Caption(const QString& name) {
  // ZvTrNoop marks the words for translation while the table keeps the untranslated keys. The
  // lookup compares with the key and ZvTr translates at the time of the call, so the caption
  // follows the current interface language. A name that is not in the table is returned unchanged.
  static const char* const captions[] = {
      ZvTrNoop("email"), ZvTrNoop("company"), ZvTrNoop("title"), ZvTrNoop("firstname"), ZvTrNoop("lastname"),
      ZvTrNoop("address1"), ZvTrNoop("address2"), ZvTrNoop("city"), ZvTrNoop("zip"), ZvTrNoop("country"),
      ZvTrNoop("state"), ZvTrNoop("phone"), ZvTrNoop("fax"), ZvTrNoop("notes"), ZvTrNoop("Withdrawal")};
  for (const char* c : captions)
    if (name == QLatin1String(c)) return ZvTr(c);
  return name;
}

bool TermsOfSaleOn(TZvSite& site) {
  // The terms of sale count as switched on when there is no document, no tos tag or no enabled
  // value. Only an explicit setting turns them off.
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* tos = doc ? doc->FindTag(QStringLiteral("site.tos")) : nullptr;
  return !tos || tos->ReadBool(QStringLiteral("enabled"), true);
}

} // namespace

QString MakeBlockListText(const QString& text) {
  // A list of blanks gives an empty text and not "||", because SaveCustomerFormData tests for
  // emptiness to decide whether the block list is enabled.
  if (text.trimmed().isEmpty()) return QString();
  QString line = text;
  line.replace(kCrLf, QStringLiteral("|"));
  // Bars at both ends put every entry between two bars: the lines a and b give "|a|b|". A search
  // for "|a|" then finds the whole entry and not a part of a longer one.
  return u'|' + line + u'|';
}

// Returns text that is already escaped for the script. It must not pass through ShopJs again;
// where the raw text is needed, the code reads FSite._LC instead.
QString TZvCustomerForm::SiteText(const QString& msgId) const { return ShopSiteText(FSite, msgId); }

// Makes one row from raw values. The label, caption, default value and hint are escaped here, so
// callers pass them unescaped. The type decides how size, message and validator are read, then a
// date validator may override size and message, and only after that are the columns written.
QString TZvCustomerForm::MakeFormFieldRow(const QString& name, QString label, QString caption, QString type,
                                          const QString& hint, bool standard, bool mandatory, bool confirm,
                                          QString validator, QString size, QString defaultValue, QString message,
                                          bool hidden) {
  TraceShopStep(QStringLiteral("GenerateCartFiles.SaveCustomerFormData"));
  // Named fields are recorded here, which is how the built-in names become known to
  // MakeCustomFieldName. Label rows have no name and are not recorded.
  if (!name.isEmpty()) FUsedNames += u'<' + name + u'>';
  // The date alert needs the label as typed, since it is put into a longer text that is escaped as
  // a whole. Using the escaped label there would escape it twice.
  const QString rawLabel = label;
  label = ShopJs(label);
  // Validators are kept bare here and quoted at the end; a quoted one is the prompt text.
  bool validatorEscaped = false;
  if (type == QLatin1String("CIF_TYPE_ONOFF")) {
    // A mandatory switch or list gets the prompt text in the validator column, replacing any
    // validator passed in. The flag records that this text is already escaped, so that it is not
    // escaped again when the column is quoted.
    if (mandatory) {
      validator = SiteText(QStringLiteral("Form validation field prompt"));
      validatorEscaped = true;
    }
    message = ShopJs(message);
  } else if (!IsListType(type)) {
    // Phone, fax and zip have fixed sizes that override a size passed in; other fields get 47 only
    // when none was given. The message is not escaped in this branch, and the callers in this file
    // pass none for these types.
    if (name == QLatin1String("phone") || name == QLatin1String("fax")) size = QStringLiteral("20");
    else if (name == QLatin1String("zip")) size = QStringLiteral("7");
    else if (size.isEmpty()) size = QStringLiteral("47");
  } else {
    // The title radio buttons are shown inline. When a title is not mandatory the first choice is
    // preselected, so "Mr|Mrs" gives the default "Mr"; a mandatory one starts without a choice, so
    // that the visitor has to pick.
    if (type == QLatin1String("CIF_TYPE_RADIOBTN") && name == QLatin1String("title")) {
      size = QStringLiteral("CIF_RADIOBTN_INLINE");
      // This has to happen before the message is escaped below, because the default value is
      // escaped by itself when the row is written.
      if (!mandatory) defaultValue = TextBeforeChar(u'|', message);
    } else if (size.isEmpty()) {
      size = QStringLiteral("47");
    }
    message = ShopJs(message);
    if (mandatory) {
      validator = SiteText(QStringLiteral("Form validation field prompt"));
      validatorEscaped = true;
    }
  }

  const auto dateMessage = [&]() {
    // Builds the alert from the site text by putting the label in place of {S}. Only the first
    // colon is removed, so "Birth date:" appears in the sentence as "Birth date".
    QString text = FSite._LC(QStringLiteral("Form field date format 1 alert"));
    QString shortLabel = rawLabel;
    if (const qsizetype colon = shortLabel.indexOf(u':'); colon >= 0) shortLabel.remove(colon, 1);
    ReplaceFirst(text, QStringLiteral("{S}"), shortLabel);
    return ShopJs(text);
  };
  // The date validators replace the size and message chosen above, including a length rule such as
  // '47;0;2000' that an input field brings with it. Other named fields without a message get the
  // general prompt.
  if (validator == QLatin1String("daterange")) {
    size = QStringLiteral("23");
    message = dateMessage();
  } else if (validator == QLatin1String("date")) {
    size = QStringLiteral("10");
    message = dateMessage();
  } else if (!name.isEmpty() && message.isEmpty()) {
    message = SiteText(QStringLiteral("Form validation field prompt"));
  }

  // An empty caption is replaced by the field's name.
  if (caption.isEmpty()) caption = name;
  // The stored types range and color are valid identifiers, so BareType would let them through
  // unchanged. They are turned into edit fields before it sees them.
  if (type == QLatin1String("range") || type == QLatin1String("color")) type = QStringLiteral("CIF_TYPE_EDIT");
  const QString quotedValidator = u'\'' + (validatorEscaped ? validator : ShopJs(validator)) + u'\'';
  const auto q = [](const QString& text) -> QString { return u'"' + text + u'"'; };
  // The script reads the columns by position, so their order and number (thirteen) are fixed. The
  // type, the size and the true/false columns stand without quotes, which is why the first two go
  // through BareType and BareSize.
  const QStringList columns{q(ShopJs(name)),  q(label),          q(ShopJs(caption)),      BareType(type),
                            JsFlag(standard), JsFlag(mandatory), JsFlag(confirm),         quotedValidator,
                            q(message),       BareSize(size),    q(ShopJs(defaultValue)), q(ShopJs(hint)),
                            JsFlag(hidden)};
  return QStringLiteral("[ ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" ]");
}

// Takes the field's name from the label and may shorten the label in place. A label "Size ((Shirt
// Size))" gives the name "shirt_size" and leaves "Size"; without the double brackets the name is
// made from the whole label and the label stays as it is.
QString TZvCustomerForm::MakeCustomFieldName(QString& label) {
  QString name;
  const qsizetype open = label.indexOf(QLatin1String("(("));
  // The closing brackets are searched for only after the opening ones. If either pair is missing,
  // the label is treated as having no name in it.
  const qsizetype close = open >= 0 ? label.indexOf(QLatin1String("))"), open + 2) : -1;
  if (open >= 0 && close >= 0) {
    name = label.mid(open + 2, close - open - 2).trimmed().toLower();
    label = label.left(open).trimmed();
  } else {
    name = MakeIdentifier(label);
    // A label that leaves no usable characters is named "field", and a name that begins with a
    // digit gets an underscore in front, since an identifier may not start with a digit.
    if (name.isEmpty()) name = QStringLiteral("field");
    else if (name[0].isDigit()) name.prepend(u'_');
  }
  name.replace(u' ', u'_');
  // Names are compared without regard to case and with their angle brackets, so "name" is not
  // found inside "<firstname>". A name in use gets the first free number from 2 on: a second
  // "email" becomes "email2", the next "email3".
  if (FUsedNames.contains(u'<' + name + u'>', Qt::CaseInsensitive)) {
    int n = 2;
    while (FUsedNames.contains(u'<' + name + QString::number(n) + u'>', Qt::CaseInsensitive)) ++n;
    name += QString::number(n);
  }
  FUsedNames += u'<' + name + u'>';
  return name;
}

QString TZvCustomerForm::GetCustomFormFieldRows() {
  const TXMLParser* doc = FSite.XMLData();
  // A site without a document or without form fields gives no rows, and the join at the end then
  // returns an empty text, which FieldList leaves out.
  const TXMLTag* list = doc ? doc->FindTag(QStringLiteral("site.shopcart.order.form.formfields")) : nullptr;
  QStringList rows;
  for (TXMLTag* field : list ? list->FindTags(QStringLiteral("formfield")) : TXMLTags{}) {
    const QString stored = field->ReadString(QStringLiteral("type"), QStringLiteral("input"));
    // Fields stored as "confirm" produce no row and do not use up a name.
    if (stored == QLatin1String("confirm")) continue;
    QString hint = FSite.ReadLocString(field, QStringLiteral("hint"), QString());
    // The hint falls back to the field's text when it is empty. A result made of blanks only is
    // cleared, so that it counts as no hint.
    if (hint.isEmpty()) hint = FSite.ReadLocString(field, QStringLiteral("text"), QString());
    if (hint.trimmed().isEmpty()) hint.clear();
    QString defaultValue = FSite.ReadLocString(field, QStringLiteral("defaultvalue"), QString());
    QString label = FSite.ReadLocString(field, QStringLiteral("label"), QString());
    const QString validatorType = field->ReadString(QStringLiteral("validator.type"), QStringLiteral("none"));

    // The stored type is kept unless one of the branches below maps it. An unmapped type goes on
    // to MakeFormFieldRow, which turns range and color into edit fields.
    QString type = stored, message, size, validator;
    if (stored == QLatin1String("label")) {
      type = QStringLiteral("CIF_TYPE_LABEL");
    } else if (stored == QLatin1String("popuplist")) {
      type = QStringLiteral("CIF_TYPE_COMBOBOX");
      message = ChoiceList(FSite.ReadLocString(field, QStringLiteral("list"), QString()));
    } else if (stored == QLatin1String("onoff")) {
      type = QStringLiteral("CIF_TYPE_ONOFF");
      message = DecodeMultiLineValue(FSite.ReadLocString(field, QStringLiteral("onoff_msg"), QString()));
      // The switch's message is meant as running HTML, so its line ends become <br>, while the
      // list types below and above use bars between their choices.
      message.replace(kCrLf, QStringLiteral("<br>"));
    } else if (stored == QLatin1String("choicelist")) {
      type = field->ReadBool(QStringLiteral("radiolist"), false) ? QStringLiteral("CIF_TYPE_RADIOBTN")
                                                                 : QStringLiteral("CIF_TYPE_CHECKBOX");
      message = ChoiceList(FSite.ReadLocString(field, QStringLiteral("list"), QString()));
      // For choice lists the size column holds the number of columns, 1 unless stored otherwise.
      size = QString::number(field->ReadInteger(QStringLiteral("listcolumns"), 1));
    } else if (stored == QLatin1String("input")) {
      // Input fields pack their limits into the size column as a quoted rule: width, minimum and
      // maximum length, and for a memo the height. With the defaults this is '47;0;2000', and with
      // a height of 4 it is '47;0;2000;4'. A height below 2 makes a single-line field.
      const QString minLen = QString::number(field->ReadInteger(QStringLiteral("validator.minlen"), 0));
      const QString maxLen = QString::number(field->ReadInteger(QStringLiteral("validator.maxlen"), 2000));
      const int height = field->ReadInteger(QStringLiteral("height"), 1);
      if (height < 2) {
        type = QStringLiteral("CIF_TYPE_EDIT");
        size = QStringLiteral("'47;") + minLen + u';' + maxLen + u'\'';
      } else {
        type = QStringLiteral("CIF_TYPE_MEMO");
        size = QStringLiteral("'47;") + minLen + u';' + maxLen + u';' + QString::number(height) + u'\'';
      }
      validator = InputValidator(validatorType);
    }

    // This has to run before the row is made, because it may cut the bracketed name off the label.
    // A label field gets no name, which also keeps the general prompt out of its message.
    const QString name = type == QLatin1String("CIF_TYPE_LABEL") ? QString() : MakeCustomFieldName(label);

    // For date fields the default value column carries the date picker's settings instead of a
    // default, so a stored default value is replaced below.
    if (validatorType.startsWith(QLatin1String("date"))) {
      const QString minDate = field->ReadString(QStringLiteral("daterange.mindate"));
      const QString maxDate = field->ReadString(QStringLiteral("daterange.maxdate"));
      QString format;
      // The date format is only read when at least one bound is set, since an empty bound is
      // returned before the format is used. The year mark is widened, so dd/mm/yy becomes
      // dd/mm/yyyy.
      if (!minDate.isEmpty() || !maxDate.isEmpty()) {
        format = ReadLocDateFormat(FSite, DatePickerLangExt(FSite));
        ReplaceFirst(format, QStringLiteral("yy"), QStringLiteral("yyyy"));
      }
      const auto bound = [&](const QString& date) {
        if (date.isEmpty()) return date;
        // A bound that starts with a sign is relative to the current day and becomes a script
        // expression. A fixed date is converted from the site's own date format to the one read
        // above.
        if (date.startsWith(u'+') || date.startsWith(u'-')) return RelativeDateToMomentJS(date, QStringLiteral("'"));
        return ConvertFormDateText(date, FSite.GetUserDateFormat(), format);
      };
      // The parts are separated by bars: show week, first date, last date, and for ranges one less
      // than the stored number of days. A range without bounds, without week numbers and with 14
      // days gives "0|||13".
      defaultValue = (field->ReadBool(QStringLiteral("daterange.showweek"), false) ? QStringLiteral("1") : QStringLiteral("0")) +
                     u'|' + bound(minDate) + u'|' + bound(maxDate);
      if (validatorType.startsWith(QLatin1String("daterange")))
        defaultValue += u'|' + QString::number(field->ReadInteger(QStringLiteral("daterange.maxdays"), -1) - 1);
    }

    // The name doubles as the caption, and the standard flag is false, which tells these rows from
    // the built-in ones.
    rows << MakeFormFieldRow(name, label, name, type, hint, false, field->ReadBool(QStringLiteral("required"), false),
                             false, validator, size, defaultValue, message, field->ReadBool(QStringLiteral("hidden"), false));
  }
  return rows.join(QStringLiteral(",") + kCrLf);
}

QString TZvCustomerForm::FieldList() {
  // Clearing the names first lets the same object build the list again without numbering its own
  // earlier names.
  FUsedNames.clear();
  QStringList rows;
  // Adds a built-in row. The prompt is the id of a site text, and a null prompt gives an empty
  // label, as for the second address line and the state. The standard flag is always true here.
  const auto builtIn = [&](const QString& name, const char* prompt, const char* type, bool mandatory,
                           const QString& validator = QString(), const QString& message = QString(),
                           bool confirm = false, const QString& size = QString()) {
    const QString label = prompt ? FSite._LC(QLatin1String(prompt)) : QString();
    rows << MakeFormFieldRow(name, label, Caption(name), QLatin1String(type), QString(), true, mandatory,
                             confirm, validator, size, QString(), message, false);
  };
  TZvSite& s = FSite;
  // Each field is added only when its setting asks for it, and the order of these blocks is the
  // order of the rows. The e-mail is the only built-in field that passes a confirm flag.
  if (s.GetOrderFormEmailRequired())
    builtIn(QStringLiteral("email"), "Customer email prompt", "CIF_TYPE_LOGIN", s.GetOrderFormEmailMandatory(),
            QStringLiteral("null"), QString(), s.GetOrderFormEmailConfirmed());
  if (s.GetOrderFormCompanyRequired())
    builtIn(QStringLiteral("company"), "Customer company name prompt", "CIF_TYPE_EDIT", s.GetOrderFormCompanyMandatory());
  // The choices of the title come from a site text in the message argument, from which
  // MakeFormFieldRow also takes the preselected title.
  if (s.GetOrderFormPersonTitleRequired())
    builtIn(QStringLiteral("title"), "Customer person title prompt", "CIF_TYPE_RADIOBTN", s.GetOrderFormPersonTitleMandatory(),
            QString(), s._LC(QStringLiteral("Form field person titles")));
  if (s.GetOrderFormFirstnameRequired())
    builtIn(QStringLiteral("firstname"), "Customer first name prompt", "CIF_TYPE_EDIT", s.GetOrderFormFirstnameMandatory());
  if (s.GetOrderFormLastnameRequired())
    builtIn(QStringLiteral("lastname"), "Customer last name prompt", "CIF_TYPE_EDIT", s.GetOrderFormLastnameMandatory());
  if (s.GetOrderFormAddressRequired()) {
    builtIn(QStringLiteral("address1"), "Customer address prompt", "CIF_TYPE_EDIT", s.GetOrderFormAddressMandatory());
    // The second address line is never mandatory, even if the address is.
    builtIn(QStringLiteral("address2"), nullptr, "CIF_TYPE_EDIT", false);
  }
  if (s.GetOrderFormCityRequired())
    builtIn(QStringLiteral("city"), "Customer city prompt", "CIF_TYPE_EDIT", s.GetOrderFormCityMandatory());
  if (s.GetOrderFormPostalCodeRequired())
    builtIn(QStringLiteral("zip"), "Customer postal code prompt", "CIF_TYPE_EDIT", s.GetOrderFormPostalCodeMandatory());
  if (s.GetOrderFormCountryRequired()) {
    builtIn(QStringLiteral("country"), "Customer country prompt", "CIF_TYPE_COUNTRY", s.GetOrderFormCountryMandatory());
    // The state goes with the country: it is present only with it and shares its mandatory
    // setting.
    builtIn(QStringLiteral("state"), nullptr, "CIF_TYPE_COUNTRY_STATE", s.GetOrderFormCountryMandatory());
  }
  if (s.GetOrderFormPhoneRequired())
    builtIn(QStringLiteral("phone"), "Customer phone prompt", "CIF_TYPE_EDIT", s.GetOrderFormPhoneMandatory());
  if (s.GetOrderFormFaxRequired())
    builtIn(QStringLiteral("fax"), "Customer fax prompt", "CIF_TYPE_EDIT", s.GetOrderFormFaxMandatory());
  if (s.GetOrderFormNotes())
    rows << MakeFormFieldRow(QStringLiteral("notes"), s._LC(QStringLiteral("Customer comment label")), Caption(QStringLiteral("notes")),
                             QStringLiteral("CIF_TYPE_MEMO"), QString(), false, s.GetOrderFormNotesMandatory(), false,
                             QString(), QStringLiteral("'47;0;2000;4'"), QString(), QString(), false);
  // All custom rows arrive as one joined text and are added as a single entry; an empty one is
  // left out, because it would leave a stray comma in the list. They come after the built-in rows
  // so that their names can give way to those.
  if (const QString custom = GetCustomFormFieldRows(); !custom.isEmpty()) rows << custom;
  // The waiver is both mandatory and hidden. Being a mandatory switch, it gets the prompt text as
  // its validator, and its label text goes into the message column.
  if (s.GetUseISWithdrawal() && s.GetISWithdrawalDigitalWaiver())
    rows << MakeFormFieldRow(QStringLiteral("dlwaiver"), QString(), Caption(QStringLiteral("Withdrawal")), QStringLiteral("CIF_TYPE_ONOFF"),
                             QString(), false, true, false, QString(), QString(), QString(),
                             QString(s.GetISWithdrawalWaiverLabel()).replace(kCrLf, QStringLiteral("<br>")), true);
  return rows.join(QStringLiteral(",") + kCrLf);
}

void SaveCustomerFormData(TZvSite& site) {
  TZvShopScript s(site, QStringLiteral("zvsc.custform"));
  const bool order2mail = site.GetOrderFormSubmitAction() == QLatin1String("order2mail");
  // Both block lists stay empty unless orders go by order-to-mail. The e-mail list is put in lower
  // case, so a comparison has to use the lower-case address.
  const QString emails = order2mail ? MakeBlockListText(site.GetOrderFormEmailBlacklist()).toLower().trimmed() : QString();
  const QString addresses = order2mail ? MakeBlockListText(site.GetOrderFormIPBlacklist()).trimmed() : QString();
  // The marker's title is the required-field alert without its placeholder for the field name:
  // "{S} is required" becomes "is required".
  QString marker = site._LC(QStringLiteral("Form field required alert"));
  ReplaceFirst(marker, QStringLiteral("{S} "), QString());
  // For the alert texts a line break becomes a space, where ShopJs is used for texts that are
  // shown as HTML.
  const auto blank = [](const QString& text) { return EscapeJSString(text, QStringLiteral(" ")); };
  // The block list switches are on only when publishing with order-to-mail and a list that is not
  // empty. In design and preview the lists are still filled in, but their switches are off.
  s.SetFlag(QStringLiteral("%CI_USE_MANDATORY_FIELD_MARKER%"), site.GetOrderFormUseMandatoryMarker())
      .Set(QStringLiteral("%CI_MANDATORY_FIELD_MARKER_TITLE%"), ShopJs(marker))
      .Set(QStringLiteral("%CI_DATEPICKER_OK%"), ShopJs(site._LC(QStringLiteral("OK button label"))))
      .Set(QStringLiteral("%CI_DATEPICKER_CANCEL%"), ShopJs(site._LC(QStringLiteral("Cancel"))))
      .SetFlag(QStringLiteral("%CI_EM_BLACKLIST_ENABLED%"), order2mail && !emails.isEmpty() && site.FGP_Publish)
      .Set(QStringLiteral("%CI_EM_BLACKLIST%"), ShopJs(emails))
      .Set(QStringLiteral("%CI_EM_BLACKLIST_ERR%"),
           order2mail ? ShopSiteText(site, QStringLiteral("Customer order email refused message")) : QString())
      .SetFlag(QStringLiteral("%CI_IP_BLACKLIST_ENABLED%"), order2mail && !addresses.isEmpty() && site.FGP_Publish)
      .Set(QStringLiteral("%CI_IP_BLACKLIST%"), ShopJs(addresses))
      .Set(QStringLiteral("%CI_IP_BLACKLIST_ERR%"),
           order2mail ? ShopSiteText(site, QStringLiteral("Customer IP refused message")) : QString())
      .SetFlag(QStringLiteral("%CI_USE_COUNTRY%"), site.GetOrderFormCountryRequired())
      .SetFlag(QStringLiteral("%CI_USE_PHONE%"), site.GetOrderFormPhoneRequired())
      .SetFlag(QStringLiteral("%CI_USE_EMAIL%"), site.GetOrderFormEmailRequired())
      .SetSiteText(QStringLiteral("%CBI_CHECKBOX_LBL%"), QStringLiteral("Customer shipping info checkbox label"))
      .SetSiteText(QStringLiteral("%CIF_BILLING_TITLE%"), QStringLiteral("Billing information title"))
      .SetSiteText(QStringLiteral("%CIF_SHIPPING_TITLE%"), QStringLiteral("Shipping information title"))
      .Set(QStringLiteral("%CIF_MOREINFO_TITLE%"),
           site.GetOrderFormNotes() ? ShopSiteText(site, QStringLiteral("Add a comment prompt")) : QString())
      .Set(QStringLiteral("%CIF_REQUIRED_FIELD%"), blank(site._LC(QStringLiteral("Form field required alert"))))
      .Set(QStringLiteral("%CIF_MIN_SIZE_MSG%"), blank(site._LC(QStringLiteral("Form field minimum size alert"))))
      .Set(QStringLiteral("%CIF_MAX_SIZE_MSG%"), blank(site._LC(QStringLiteral("Form field maximum size alert"))))
      .Set(QStringLiteral("%CIF_DEFAULT_FIELD_SIZE%"), QStringLiteral("47"))
      .SetFlag(QStringLiteral("%CBI_FORM_USED%"), site.GetOrderFormBillingUsed())
      .SetFlag(QStringLiteral("%CBI_FORM_OPENED%"), site.GetOrderFormBillingOpened())
      .Set(QStringLiteral("%CBI_ENABLE_STATE_CHANGE%"), QStringLiteral("true"));
  // One setting drives both switches, so terms of sale that are in use also have their checkbox.
  const bool terms = TermsOfSaleOn(site);
  s.SetFlag(QStringLiteral("%CIF_SALETERMS_USED%"), terms)
      .SetFlag(QStringLiteral("%CIF_SALETERMS_CHECKBOX%"), terms)
      .SetSiteText(QStringLiteral("%CIF_SALETERMS_MSG%"), QStringLiteral("Terms of sales confirmation"))
      .SetSiteText(QStringLiteral("%CIF_CONFIRM_LBL%"), QStringLiteral("Form field second time confirmation label"))
      .Set(QStringLiteral("%CIF_CONFIRM_MSG%"),
           blank(site._LC(QStringLiteral("Form field second time confirmation alert"))))
      .Set(QStringLiteral("%CIF_DATELANG%"), ShopJs(DatePickerLangExt(site)))
      .SetEvery(QStringLiteral("%RTL_LANG%"), JsFlag(site.FML_IsRTL));
  QString termsLabel;
  if (terms) {
    // The placeholders are replaced by links before the label is escaped, so the quotes inside the
    // link HTML are escaped together with the text. Only the first occurrence of each placeholder
    // is replaced. With the terms off, the label stays empty.
    termsLabel = site._LC(QStringLiteral("Terms of sales confirmation text"));
    ReplaceFirst(termsLabel, QStringLiteral("%ZV-TOS%"), GetTermsOfSaleLinkHtml(site, true));
    ReplaceFirst(termsLabel, QStringLiteral("%ZV-CDV%"), GetTermsOfSaleLinkHtml(site, true));
    ReplaceFirst(termsLabel, QStringLiteral("%ZV-PRIVACY%"), GetPrivacyLinkHtml(site, true));
  }
  s.Set(QStringLiteral("%CIF_SALETERMS_LBL%"), ShopJs(termsLabel));
  // The form object keeps only a working state for this script, and FieldList reads the rest from
  // the site.
  TZvCustomerForm form(site);
  s.Set(QStringLiteral("%CI_FIELDS%"), form.FieldList());
  s.Save();
}
