// The set of languages of a site (adding, listing, ordering and removing sub-languages,
// turning the site into a one-language site) and the inventory of its texts that differ per
// language. Reading and writing those texts in the generation language is uzvSiteLanguages.h.
//
// Sub-languages are the children of site.multilingual.languages; each of their texts is
// stored beside the main text under the same key followed by "-" and the language code.
// EnumLocStrings is the one list of every such key of the document: removing a language,
// turning a site into a one-language site, the translation exports and the machine
// translation of a site's texts all walk it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;
class TXMLTag;

// One entry of the localisable-text list: its key and the node below which the key lies.
// Key forms: "path" (an element's text), "=path" (an element holding a multi-line value in
// the packed one-line form), "*name" (an attribute of the node) and "#muid" (the node is a
// picture entry whose muid element names a medium of the media library).
struct TZvLocString {
  QString Key;
  TXMLTag* Node = nullptr;
};
using TZvLocStringList = QList<TZvLocString>;

class TZvSiteLanguageSet {
 public:
  // Empties sl and fills it with every per-language key of the document, in a fixed order.
  // bDovranMode leaves out the site title, the page file names and the topics under
  // construction. The containers the walk descends into are created when missing.
  void EnumLocStrings(TZvLocStringList& sl, bool bDovranMode);
  // Appends a sub-language (lower-case code, enabled, named from the language table).
  void AddLanguage(const QString& ISO639Code);
  // The sub-language's element (code compared without letter case); none when not listed.
  TXMLTag* GetLanguageTag(const QString& ISO639Code);
  // Removes a sub-language with every text stored for it; nothing when it is not listed.
  void RemoveLanguage(const QString& ISO639Code);
  // The sub-language codes in stored order.
  void FillLanguageList(QStringList& sl) const;
  // Moves a sub-language one place up or down; false when it cannot move.
  bool MoveLanguage(const QString& ISO639Code, bool bUp);
  // Makes the site a one-language site in the given language: that language's texts become
  // the main texts (where it has them), every sub-language is removed and the site locale
  // becomes the language's.
  void ConvertToMonoLang(const QString& ISO639Code);
  // Copies the program's date-picker files into the design output's scripts folder.
  void CopyDatePickerLangFiles();

 private:
  TZvSite& Site();
  const TZvSite& Site() const;
};

// The element path or attribute name of an entry's key (the key without its form mark).
QString LocStringKeyPath(const QString& key);
