// The machine translation of a site's own texts into one of its sub-languages, without a
// window: the texts a run takes, and the run itself over any translator.
//
// Only texts that the service actually translated are written, each as soon as it comes
// back; a run that fails or is stopped leaves the others without a value in the language, so
// that a later run over untranslated texts takes them.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class IDVTranslator;
class TZvSite;
class TXMLTag;

// One text of the site to translate: an entry of the localisable-text list and its text in
// the main language (multi-line texts unpacked).
struct TZvSiteText {
  TXMLTag* Node = nullptr;
  QString Key;
  QString Source;
};

// The texts a run into the sub-language targetCode takes, in the order of the localisable-
// text list: every text whose main value is not empty; with onlyUntranslated, only those
// still without a value in that language. Picture entries ("#") are never taken.
QList<TZvSiteText> CollectSiteTexts(TZvSite& site, const QString& targetCode, bool onlyUntranslated);

// A text's value in a language ("-" + code), as the run writes it.
void WriteSiteTextTranslation(TZvSite& site, const TZvSiteText& text, const QString& targetCode, const QString& value);
QString ReadSiteTextTranslation(const TZvSiteText& text, const QString& targetCode);

enum class TZvSiteTranslationEnd {
  Done,       // every text was handed to the service
  Stopped,    // BeforeText said stop
  Failed,     // the service answered with its failure mark (Result.Failure)
  SiteClosed  // the site was no longer the one being edited: nothing more was written
};

struct TZvSiteTranslationCallbacks {
  // Before text index (from 0) of total: shows the progress and lets pending events run;
  // false stops the run. Empty: never stops.
  std::function<bool(int index, int total)> BeforeText;
  // After each answer, before anything is written: whether the site is still the one open
  // for editing. Empty: always.
  std::function<bool()> SiteStillOpen;
};

struct TZvSiteTranslationResult {
  TZvSiteTranslationEnd End = TZvSiteTranslationEnd::Done;
  int Written = 0;
  // The service's answer that ended a failed run.
  QString Failure;
};

// Translates texts from the site's own language into targetCode. The placeholders of
// ProtectedPlaceholders() are shielded around every call, whatever the translator does with
// braces. An empty answer, or one equal to the source (a request that failed gives the text
// back untranslated), is not written.
TZvSiteTranslationResult RunSiteTranslation(TZvSite& site, IDVTranslator& translator, const QList<TZvSiteText>& texts,
                                            const QString& targetCode, const TZvSiteTranslationCallbacks& hooks = {});
