/*
 * Fills shop script templates and holds the escaping, number and address helpers used by the code
 * that makes their values. The constructor decrypts a template into FText, the Set methods change
 * that text in place and return the object so calls can be chained, and Save writes the result to
 * the current language's file. Nothing reaches the disk until Save is called.
 */
#include "uzvShopScript.h"

#include <QtCore/QDir>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPrices.h"
#include "uzvSite.h"

TZvShopScript::TZvShopScript(TZvSite& site, const QString& baseName) : FSite(site), FBaseName(baseName) {
  const QString file = ShopcartDir() + baseName + site.FObfExt + QStringLiteral(".js");
  FText = DecryptProtectedFile(file, CypherSettings().ProtectedFilePassPhrase, true, false);
}

TZvShopScript& TZvShopScript::Set(const QString& placeholder, const QString& value) {
  // Only the first occurrence is replaced; a placeholder that stands in several places needs
  // SetEvery.
  ReplaceFirst(FText, placeholder, value);
  return *this;
}

TZvShopScript& TZvShopScript::SetEvery(const QString& placeholder, const QString& value) {
  // One pass over the template: a value holding the name is not replaced again.
  FText.replace(placeholder, value);
  return *this;
}

TZvShopScript& TZvShopScript::SetKey(const QString& placeholder, const QString& value) {
  // The quoted form comes first and loses its quotes. Done the other way round, the bare
  // replacement would hit inside the quotes and leave the value as a string.
  ReplaceFirst(FText, u'"' + placeholder + u'"', value);
  ReplaceFirst(FText, placeholder, value);
  return *this;
}

TZvShopScript& TZvShopScript::SetFlag(const QString& placeholder, bool value) {
  return Set(placeholder, BoolToText(value));
}

TZvShopScript& TZvShopScript::SetSiteText(const QString& placeholder, const QString& msgId) {
  return Set(placeholder, ShopSiteText(FSite, msgId));
}

QString TZvShopScript::FileName() const {
  return ShopFolder(FSite) + FBaseName + FSite.FML_LangISO639Ext + QStringLiteral(".js");
}

bool TZvShopScript::Save(bool bom) const { return Save(FText, bom); }

bool TZvShopScript::Save(const QString& text, bool bom) const {
  const QString file = FileName();
  // The folder may not exist yet, and mkpath also succeeds when it does.
  QDir().mkpath(ShopFolder(FSite));
  if (SaveTextFileUTF8(file, text, bom)) return true;
  AppServices().Log(QStringLiteral("The shop script %1 could not be written").arg(file));
  return false;
}

QString ShopSiteText(const TZvSite& site, const QString& msgId) { return ShopJs(site._LC(msgId)); }

QString ShopJs(const QString& text) { return EscapeJSString(text, QStringLiteral("<br>")); }

// Unreadable text gives 0, so a caller that must tell it from a real 0 has to pass ok, which may
// be null.
double ReadScriptNumber(const QString& text, bool* ok) {
  const TZvAmount amount = ReadStoredAmount(text);
  if (ok) *ok = amount.Ok;
  return amount.Ok ? amount.Value : 0.0;
}

QString ScriptNumberText(const QString& stored, const QString& fallback) { return StoredAmountText(stored, fallback); }

// Encodes the characters that could end a quoted script string or start a tag: a'b becomes a%27b.
// A "%" is left alone, so an address that is already encoded is not encoded twice.
QString ScriptUrl(const QString& url) {
  QString out;
  out.reserve(url.size());
  for (const QChar c : url) {
    switch (c.unicode()) {
    case u'\'': out += QStringLiteral("%27"); break;
    case u'"': out += QStringLiteral("%22"); break;
    case u'\\': out += QStringLiteral("%5C"); break;
    case u'\r': out += QStringLiteral("%0D"); break;
    case u'\n': out += QStringLiteral("%0A"); break;
    case u'<': out += QStringLiteral("%3C"); break;
    default: out += c;
    }
  }
  return out;
}

// The name is appended directly, so FDirOutput has to end with a separator.
QString ShopFolder(const TZvSite& site) { return site.FDirOutput + QStringLiteral("_zvsc/"); }

void TraceShopStep(const QString& step) {
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0)
    AppServices().Log(step);
}
