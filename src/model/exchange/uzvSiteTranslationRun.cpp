/*
 * Collects a site's texts, sends them one by one through a translator and stores each usable
 * answer beside the main value. CollectSiteTexts takes raw node pointers from the localisable-text
 * list, and RunSiteTranslation walks them later, so the nodes have to stay alive for the whole
 * run. Reading and writing both let the first character of the key decide how a value is stored,
 * which keeps the two sides in step.
 */
#include "uzvSiteTranslationRun.h"

#include "sDVTranslate.h"
#include "sDVTranslator.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvSiteLanguageSet.h"

namespace {

enum class TForm { Element, Packed, Attribute, Skipped };

// Only the first character counts: "=title" is packed, "title" a plain element.
TForm FormOf(const QString& key) {
  if (key.startsWith(u'#')) return TForm::Skipped;
  if (key.startsWith(u'=')) return TForm::Packed;
  if (key.startsWith(u'*')) return TForm::Attribute;
  return TForm::Element;
}

QString ReadValue(const TXMLTag* node, const QString& key, const QString& suffix) {
  const QString path = LocStringKeyPath(key) + suffix;
  switch (FormOf(key)) {
  case TForm::Attribute: return node->GetAttr(path);
  case TForm::Packed: return DecodeMultiLineValue(node->ReadString(path));
  case TForm::Element: return node->ReadString(path);
  case TForm::Skipped: break;
  }
  return QString();
}

// The code is lower-cased for reading and writing alike, so "FR" and "fr" both reach the value
// ending in "-fr".
QString Suffix(const QString& code) { return QLatin1Char('-') + code.toLower(); }

} // namespace

QList<TZvSiteText> CollectSiteTexts(TZvSite& site, const QString& targetCode, bool onlyUntranslated) {
  TZvLocStringList list;
  site.EnumLocStrings(list, false);
  QList<TZvSiteText> texts;
  const QString suffix = Suffix(targetCode);
  for (const TZvLocString& e : list) {
    if (!e.Node || FormOf(e.Key) == TForm::Skipped) continue;
    const QString source = ReadValue(e.Node, e.Key, QString());
    if (source.isEmpty()) continue;
    if (onlyUntranslated && !ReadValue(e.Node, e.Key, suffix).isEmpty()) continue;
    texts.append({e.Node, e.Key, source});
  }
  return texts;
}

QString ReadSiteTextTranslation(const TZvSiteText& text, const QString& targetCode) {
  return text.Node ? ReadValue(text.Node, text.Key, Suffix(targetCode)) : QString();
}

void WriteSiteTextTranslation(TZvSite& site, const TZvSiteText& text, const QString& targetCode, const QString& value) {
  if (!text.Node) return;
  const QString path = LocStringKeyPath(text.Key) + Suffix(targetCode);
  switch (FormOf(text.Key)) {
  case TForm::Attribute: text.Node->SetAttr(path, value); break;
  // ReadValue decodes this form, so it has to be encoded here or the next read would unpack plain
  // text.
  case TForm::Packed: text.Node->WriteString(path, EncodeMultiLineValue(value)); break;
  case TForm::Element: text.Node->WriteString(path, value); break;
  // Nothing was stored, so the site must not be marked as modified.
  case TForm::Skipped: return;
  }
  site.SetModified(true);
}

TZvSiteTranslationResult RunSiteTranslation(TZvSite& site, IDVTranslator& translator, const QList<TZvSiteText>& texts,
                                            const QString& targetCode, const TZvSiteTranslationCallbacks& hooks) {
  TZvSiteTranslationResult result;
  const QString sourceCode = site.GetSiteISO639Code();
  const QStringList& shielded = ProtectedPlaceholders();
  const int total = int(texts.size());
  for (int i = 0; i < total; ++i) {
    if (hooks.BeforeText && !hooks.BeforeText(i, total)) {
      result.End = TZvSiteTranslationEnd::Stopped;
      return result;
    }
    const TZvSiteText& text = texts.at(i);
    const QString answer = translator.Translate(ShieldProtectedTexts(text.Source, shielded), sourceCode, targetCode);
    // Pending events ran while the service answered: the site may have been closed.
    if (hooks.SiteStillOpen && !hooks.SiteStillOpen()) {
      // Leaves before the write, because the node pointers may no longer be valid.
      result.End = TZvSiteTranslationEnd::SiteClosed;
      return result;
    }
    if (!answer.isEmpty() && answer.startsWith(translator.FailureMarker())) {
      result.End = TZvSiteTranslationEnd::Failed;
      result.Failure = answer;
      return result;
    }
    // Restoring comes before the comparison with the source below: a text handed back untranslated
    // would otherwise still hold its shielded placeholders, look different and be stored as a
    // translation.
    QString translated = RestoreProtectedTexts(answer, shielded);
    // The Microsoft service answers markup characters as entities.
    if (translator.Service() == TDVTranslatorService::Bing)
      translated.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&lt;"), QLatin1String("<"));
    if (translated.isEmpty() || translated == text.Source) continue;
    WriteSiteTextTranslation(site, text, targetCode, translated);
    ++result.Written;
  }
  return result;
}
