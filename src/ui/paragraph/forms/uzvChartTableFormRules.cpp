/*
 * Holds the decisions behind the chart and form options as plain functions that keep no state
 * between calls. The chart part maps list entries to stored names, sizes and visible switches; the
 * form part inspects field tags or sets their widths. For consent, ConsentDialogView prepares what
 * the user sees and ConsentDecision turns the confirmed choice into an action the caller must
 * carry out. Only SetFormFieldWidths writes to the tags.
 */
#include "uzvChartTableFormRules.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

// The position in this list is the entry number, and ChartSwitchesShown relies on it, so
// reordering the names would change which switches appear.
const QStringList& ChartTypeNames() {
  static const QStringList names{S("line"), S("bar"), S("radar"), S("polar"), S("pie"), S("doughnut")};
  return names;
}

// A name not found gives -1, which is raised to 0.
int ChartTypeEntry(const QString& stored) { return qMax(0, int(ChartTypeNames().indexOf(stored))); }

QString ChartTypeName(int entry) {
  return entry >= 0 && entry < ChartTypeNames().size() ? ChartTypeNames().at(entry) : S("line");
}

// "350PX" gives "350" and "0350" also gives "350", since the number is written anew. "12.5", "px"
// alone and an empty text give def.
QString ChartSizeValue(const QString& typed, const QString& def) {
  QString t = typed;
  const qsizetype px = t.indexOf(S("px"), 0, Qt::CaseInsensitive);
  if (px >= 0) t.remove(px, 2);
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok ? QString::number(n) : def;
}

// Entries 0, 1 and 2 are line, bar and radar. From 3 on (polar, pie, doughnut) no switch is shown.
TZvChartSwitches ChartSwitchesShown(int entry) {
  TZvChartSwitches s;
  s.ScaleZero = entry == 0 || entry == 1;
  s.CurveLine = entry == 0;
  s.FillColor = entry == 0;
  s.Dot = entry == 0 || entry == 2;
  return s;
}

QString FormWidthWord(int item) {
  static const char* const words[] = {"mini", "small", "normal", "large", "xlarge"};
  return item >= 0 && item < 5 ? S(words[item]) : S("xxlarge");
}

bool FormFieldTakesWidth(const QString& type) {
  static const QStringList sized{S("input"), S("color"), S("file"), S("range"), S("popuplist")};
  return sized.contains(type);
}

// Fields of other types keep their width setting and are not counted. A null form or one without a
// field list gives 0.
int SetFormFieldWidths(TXMLTag* form, const QString& word) {
  TXMLTag* fields = form ? form->FindTag(S("formfields")) : nullptr;
  if (!fields) return 0;
  int n = 0;
  for (TXMLTag* f : fields->FindTags(S("formfield")))
    if (FormFieldTakesWidth(f->ReadString(S("type"), S("input")))) {
      f->WriteString(S("width.mode"), word);
      ++n;
    }
  return n;
}

int FormUploadFlag(const TXMLTags& fields) {
  for (const TXMLTag* f : fields)
    if (f->ReadString(S("type")) == QLatin1String("file")) return 2;
  return 1;
}

bool IsFormDateField(const TXMLTag* field) {
  return field && field->ReadString(S("type")) == QLatin1String("input") &&
         field->ReadString(S("validator.type")).startsWith(QLatin1String("date"));
}

bool FormHasDateField(const TXMLTags& fields) {
  for (const TXMLTag* f : fields)
    if (IsFormDateField(f)) return true;
  return false;
}

QString FormFieldRemoveQuestion(const QString& label) {
  QString q = ZvTr("Remove the field \"%s\"?");
  q.replace(S("%s"), label);
  // A field without a label is not named: the empty quotes go with their blank.
  const qsizetype empty = q.indexOf(S(" \"\""));
  if (empty >= 0) q.remove(empty, 3);
  return q;
}

// Compares what was detected (hasConsentField) with what was saved (status) and picks the text and
// choice to match. Where the two disagree, "ko" with a field or "ok" without one, the saved status
// decides the choice and the text says so.
TZvConsentView ConsentDialogView(bool hasConsentField, const QString& status) {
  const QString more =
      ZvTr("Nevertheless, if you want to, you may select an action below to change the status of this form.");
  const QString crlf = S("\r\n");
  const bool isAuto = status == QLatin1String("auto"), isOk = status == QLatin1String("ok"),
             isKo = status == QLatin1String("ko");
  TZvConsentView v;
  // An unknown status is sorted out first, so the branches below deal only with "auto", "ok" and
  // "ko". It preselects nothing.
  if (!isAuto && !isOk && !isKo) {
    v.StatusText = more;
  } else if (hasConsentField && !isKo) {
    v.StatusText = ZvTr("Zarvo has detected your form as compliant to the GDPR, therefore no other action should be "
                        "needed.");
    v.Preselected = TZvConsentChoice::Complies;
  } else if (hasConsentField) {
    v.StatusText = ZvTr("This form was saved as not compliant to the GDPR.") + crlf + more;
    v.Preselected = TZvConsentChoice::NotCompliant;
  } else if (!isOk) {
    v.StatusText = ZvTr("Zarvo has not detected your form as compliant to the GDPR but you may change the status of "
                        "this form by applying another action below.");
    v.Preselected = TZvConsentChoice::NotCompliant;
  } else {
    v.StatusText = ZvTr("This form was saved as compliant to the GDPR but not detected like it by Zarvo.") + crlf + more;
    v.Preselected = TZvConsentChoice::Complies;
  }
  return v;
}

// A status is stored by name only where the choice contradicts the detection; where they agree,
// "auto" is enough. With a consent field and status "ko", choosing "complies" writes "auto";
// without the field it writes "ok".
TZvConsentAction ConsentDecision(TZvConsentChoice choice, bool hasConsentField, const QString& status) {
  TZvConsentAction a;
  const bool isAuto = status == QLatin1String("auto");
  switch (choice) {
  case TZvConsentChoice::Complies:
    // The program's own finding and the choice agree: "auto" is the truth.
    if (!hasConsentField) a.NewStatus = S("ok");
    else if (!isAuto) a.NewStatus = S("auto");
    else a.Changed = false;
    break;
  case TZvConsentChoice::NotCompliant:
    // The mirror of the case above: here a consent field contradicts the choice, so "ko" must be
    // stored.
    if (hasConsentField) a.NewStatus = S("ko");
    else if (!isAuto) a.NewStatus = S("auto");
    else a.Changed = false;
    break;
  default:
    // NewStatus stays empty, so the caller keeps the stored status, and Changed keeps its default
    // of true.
    a.AddField = true;
    break;
  }
  return a;
}
