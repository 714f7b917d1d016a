/*
 * Keeps what the fields of one form share while its HTML and validation script are built, such as
 * the names taken, the largest size and the first file field, and supplies default form parts that
 * an installed object can replace. Order matters: names and upload ids depend on the fields asked
 * for before, and the privacy mark can be filled only once the texts are in the HTML.
 */
#include "uzvFormContext.h"

#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvLegalLinks.h"
#include "uzvSite.h"

// Takes the name from double parentheses in the label, or else derives it from the label. "Your
// mail ((Mail))" leaves "Your mail" in the caller's label and gives the name "mail"; text after
// the closing pair is dropped. An opening pair without a closing one leaves the label unchanged.
QString TZvFormFieldNames::MakeFieldName(QString& label, bool reg) {
  QString name;
  const qsizetype open = label.indexOf(QStringLiteral("(("));
  if (open >= 0) {
    const qsizetype close = label.indexOf(QStringLiteral("))"), open + 2);
    if (close >= 0) {
      name = label.mid(open + 2, close - open - 2).trimmed().toLower();
      label = label.left(open).trimmed();
    }
    name = MakeIdentifier(name);
  }
  if (name.isEmpty()) {
    name = MakeIdentifier(label);
    if (name.isEmpty()) name = QStringLiteral("field");
    if (name.front().isDigit()) name.prepend(u'_');
  }
  // A taken name gets the first free number from 2 up, so a third "email" becomes "email3". Case
  // is ignored. Without reg nothing is recorded, and the name may repeat one in use.
  if (reg) {
    auto held = [&](const QString& n) {
      return FUsed.contains(u'<' + n.toLower() + u'>');
    };
    if (held(name)) {
      int n = 2;
      while (held(name + QString::number(n))) ++n;
      name += QString::number(n);
    }
    FUsed << u'<' + name.toLower() + u'>';
  }
  return name;
}

int FieldSizeRank(const QString& mode) {
  if (mode == QLatin1String("auto")) return 2;
  static const QString kRanks = QStringLiteral(" mini=0 small=1 medium=2 normal=3 large=4 xlarge=5 xxlarge=6");
  // The space and equals sign make only whole words match, so "large" is not found inside
  // "xlarge". The digit follows them: " small=" starts at 7, and 7 + 5 + 2 = 14 is the position of
  // its 1.
  const qsizetype at = kRanks.indexOf(u' ' + mode + u'=');
  if (mode.isEmpty() || at < 0) return 0;
  return kRanks[at + mode.size() + 2].digitValue();
}

bool TZvFormContext::NotSent() const { return Site && (Site->FGP_Preview || Site->FGP_ExportTemplate); }

QString TZvFormContext::FieldSizeAttr(const QString& mode, const QString& fallback, const QString& pixels) {
  // An empty LargestSize stays empty; only one that already has a value is raised.
  if (!LargestSize.isEmpty() && FieldSizeRank(LargestSize) < FieldSizeRank(mode)) LargestSize = mode;
  return FieldSizeAttrText(mode, fallback, pixels);
}

QString TZvFormContext::UploadIdPrefix(const QString& fieldName) {
  // The first field asked about keeps the plain ids and later ones get their name as a prefix, so
  // the order of calls decides.
  if (FirstFileField.isEmpty()) FirstFileField = fieldName;
  return fieldName == FirstFileField ? QString() : fieldName + u'_';
}

QString TZvFormContext::UploadFunction(const QString& fieldName) {
  const QString prefix = UploadIdPrefix(fieldName);
  return QStringLiteral("addNewUploadField") + (prefix.isEmpty() ? QString() : u'_' + fieldName);
}

QStringList FormFieldChoices(const TZvSite& site, const TZvFormField& f) {
  QStringList lines = TextToLines(DecodeMultiLineValue(f.List(site)));
  DeleteBlankLines(lines);
  return lines;
}

QString FieldSizeAttrText(const QString& mode, const QString& fallback, const QString& pixels) {
  QString attr;
  if (mode == QLatin1String("mini")) attr = QStringLiteral("class=\"input-mini\"");
  else if (mode == QLatin1String("small")) attr = QStringLiteral("class=\"input-small\"");
  else if (mode == QLatin1String("normal")) attr = QStringLiteral("class=\"input-medium\"");
  else if (mode == QLatin1String("large")) attr = QStringLiteral("class=\"input-large\"");
  else if (mode == QLatin1String("xlarge")) attr = QStringLiteral("class=\"input-xlarge\"");
  else if (mode == QLatin1String("xxlarge")) attr = QStringLiteral("class=\"input-xxlarge\"");
  else if (mode == QLatin1String("custom")) attr = QStringLiteral("style=\"width:") + HtmlEscape(pixels) + QStringLiteral("px;\"");
  // "auto" (the fallback mode) sets no size class: the theme's default width. Any other stored
  // word stands as a bare attribute, when it is one.
  else if (mode != QLatin1String("auto") && !mode.isEmpty() && IsIdentifierText(mode)) attr = mode;
  Q_UNUSED(fallback);
  // The leading space lets the result be appended straight after a tag name or another attribute.
  return attr.isEmpty() ? QString() : u' ' + attr;
}

// ---------------------------------------------------------------- built-in parts

void IZvFormParts::FieldScripts(TZvFormContext&, const TZvFormFieldInfo&) {}
QString IZvFormParts::ValidatorAttrs(TZvFormContext&, const TZvFormFieldInfo&) { return QString(); }

QString IZvFormParts::ConsentControl(TZvFormContext& ctx, const TZvFormFieldInfo& f) {
  bool found = false;
  // The stored text keeps its line breaks as "{CRLF}".
  QString text = f.Field.ConfirmMsg(ctx.Site->FML_LangISO639Ext, found);
  text.replace(QStringLiteral("{CRLF}"), QStringLiteral("\r\n"));
  if (!found) text = GetAdviceMsg(*ctx.Site, zvAdvPrivacyAgreement, false, false);
  // Angle brackets are escaped before the line breaks become tags, or those tags would be escaped
  // too. The privacy mark passes through unchanged for ReplacePrivacy to fill.
  text.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;")).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  return QStringLiteral("<label>") + text + QStringLiteral("</label>");
}

void IZvFormParts::ReplacePrivacy(TZvFormContext& ctx) {
  static const QString kMark = QStringLiteral("%ZV-PRIVACY%");
  if (!ctx.Html.contains(kMark)) return;
  QString privacy = GetPrivacyLinkHtml(*ctx.Site, true);
  if (!ctx.Site->GetComplyToGDPR()) privacy = StripHtmlTags(privacy, false);
  ctx.Html.replace(kMark, privacy);
}

QString IZvFormParts::ProtectionField(TZvFormContext&) { return QString(); }
QString IZvFormParts::CaptchaBlock(TZvFormContext&) { return QString(); }

void IZvFormParts::CloseValidation(TZvFormContext& ctx) {
  ctx.Validation += ctx.ConversionScript;
  // SubjectExpression is joined directly to the getAttribute call, so it must begin with an
  // operator such as +.
  if (!ctx.SubjectExpression.isEmpty())
    ctx.Validation += QStringLiteral("objForm.f2msubj.value=objForm.f2msubj.getAttribute(\"data-id\")") +
                      ctx.SubjectExpression + u';';
  // Ends the validation function; script added to Validation after this would stand outside it.
  ctx.Validation += QStringLiteral("return true;}");
}

void IZvFormParts::RewireForCaptcha(TZvFormContext&) {}

namespace {
std::unique_ptr<IZvFormParts>& InstalledParts() {
  static std::unique_ptr<IZvFormParts> parts;
  return parts;
}
} // namespace

IZvFormParts& FormParts() {
  static IZvFormParts builtIn;
  return InstalledParts() ? *InstalledParts() : builtIn;
}
// Destroys the parts installed before, so a reference to them from FormParts must not be kept
// across this call.
void SetFormParts(std::unique_ptr<IZvFormParts> parts) { InstalledParts() = std::move(parts); }
bool HasFormParts() { return InstalledParts() != nullptr; }
