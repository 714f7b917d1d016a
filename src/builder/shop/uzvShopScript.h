// One shop script of the visitor's browser being made from its template: the template of the
// shop templates folder is read, its placeholders (a name between percent signs) are replaced
// one after the other, and the text is written into the output folder's "_zvsc/" under the
// language's name.
//
// A placeholder is replaced at its first occurrence, with the letter case as written, unless
// it is set with SetEvery; a key (SetKey) replaces its double-quoted form first, quotes
// included, then the bare name. A placeholder the template does not hold changes nothing,
// and one that is never set stays in the script.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvShopScript {
public:
  // Reads ShopcartDir() + baseName + the site's obfuscation suffix + ".js" (empty when the
  // template is missing). The output name is baseName + the language suffix + ".js".
  TZvShopScript(TZvSite& site, const QString& baseName);

  TZvShopScript& Set(const QString& placeholder, const QString& value);
  TZvShopScript& SetEvery(const QString& placeholder, const QString& value);
  TZvShopScript& SetKey(const QString& placeholder, const QString& value);
  // "true" or "false".
  TZvShopScript& SetFlag(const QString& placeholder, bool value);
  // The site's message of the generation language, escaped for a script string.
  TZvShopScript& SetSiteText(const QString& placeholder, const QString& msgId);

  QString& Text() { return FText; }
  const QString& Text() const { return FText; }
  // The file written: the output folder's "_zvsc/" + the output name.
  QString FileName() const;
  // Writes the text as UTF-8 (with a byte-order mark when asked). A file that cannot be
  // written is logged and the pass goes on.
  bool Save(bool bom = false) const;
  bool Save(const QString& text, bool bom) const;

private:
  TZvSite& FSite;
  QString FBaseName;
  QString FText;
};

// A text of the site's message catalogue in the generation language, escaped for a script
// string with "<br>" for its line breaks.
QString ShopSiteText(const TZvSite& site, const QString& msgId);
// Any text escaped for a script string with "<br>" for its line breaks.
QString ShopJs(const QString& text);

// A stored number read by the rule of stored amounts (uzvPrices.h), never in the machine's
// format: the value the paragraph editor and the product grid read. False in ok when the text
// is no number.
double ReadScriptNumber(const QString& text, bool* ok = nullptr);
// A stored number as a bare script value: its stored form by the rule of stored amounts, else
// fallback, so that one bad stored value cannot break the script.
QString ScriptNumberText(const QString& stored, const QString& fallback = QStringLiteral("0"));
// An address put inside a script string, at any depth of quoting: its quotes, backslashes
// and line breaks percent-encoded.
QString ScriptUrl(const QString& url);

// The shop folder of the pass: the output folder + "_zvsc/".
QString ShopFolder(const TZvSite& site);
// Logs a step of the shop scripts when the program's debug mode is above 0.
void TraceShopStep(const QString& step);
