/*
 * Looks up interface texts through gettext and keeps the language they are looked up in. Start-up
 * binds the catalogue folder first, then reads the language setting and puts it into the LANGUAGE
 * environment variable, which gettext consults at each lookup. Both steps make sure of a usable
 * messages locale and raise glibc's counter, or texts already looked up would stay in the former
 * language. The language code is also kept in a variable under a mutex, for callers that ask for
 * it.
 */
#include "sDVGettext.h"

#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QMutex>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <libintl.h>

// glibc keeps looked-up texts per catalogue; raising this counter makes it look again.
extern "C" int _nl_msg_cat_cntr;

namespace {

// Guards gLanguage. It is not recursive, so code that holds it must not call CurrentUILanguage.
QMutex gLangLock;
QString gLanguage;

const char* const kUILanguages[][2] = {
    {"English", "en"}, {"Español", "es"}, {"Français", "fr"},
    {"Português", "pt"}, {"Italiano", "it"}, {"Deutsch", "de"},
};

// gettext ignores LANGUAGE while the messages locale is "C": the process may run without any
// locale set (services, containers), so take the UTF-8 variant of the C locale then.
void EnsureMessagesLocale() {
  // A null locale only asks for the current one. Just LC_MESSAGES is changed here, so number and
  // date formats of the C library keep their locale.
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  if (current && std::strcmp(current, "C") != 0 && std::strcmp(current, "POSIX") != 0) return;
  if (!std::setlocale(LC_MESSAGES, "")) std::setlocale(LC_MESSAGES, "C");
  current = std::setlocale(LC_MESSAGES, nullptr);
  if (!current || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
    std::setlocale(LC_MESSAGES, "C.UTF-8");
}

QString SystemUILanguage() {
  const QString code = QLocale::system().name().left(2);
  return IsSupportedUILang(code) ? code : QStringLiteral("en");
}

} // namespace

QString ZvTr(const char* text) {
  // gettext answers an empty text with the header entry of the catalogue, so empty texts never
  // reach it.
  if (!text || !*text) return QString();
  return QString::fromUtf8(dgettext(ZvTextDomain, text));
}

QString FormatPercentS(QString text, const QStringList& args) {
  qsizetype from = 0;
  for (const QString& a : args) {
    const qsizetype at = text.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    text.replace(at, 2, a);
    // The search goes on behind the inserted text: "%s of %s" with "%s" and "b" gives "%s of b".
    from = at + a.size();
  }
  return text;
}

QString ZvTr(const QString& text) {
  if (text.isEmpty()) return text;
  const QByteArray utf8 = text.toUtf8();
  const char* translated = dgettext(ZvTextDomain, utf8.constData());
  // Without a translation dgettext returns the very pointer it was given, so comparing pointers is
  // enough and the original text needs no decoding. The byte array must live until here for that
  // reason.
  return translated == utf8.constData() ? text : QString::fromUtf8(translated);
}

void BindZvTextDomain(const QString& localeDir) {
  EnsureMessagesLocale();
  bindtextdomain(ZvTextDomain, QFile::encodeName(QDir::toNativeSeparators(localeDir)).constData());
  // Makes gettext deliver UTF-8 whatever the character set of the locale, as ZvTr decodes the
  // result as UTF-8.
  bind_textdomain_codeset(ZvTextDomain, "UTF-8");
  textdomain(ZvTextDomain);
  ++_nl_msg_cat_cntr;
}

void UseUILanguage(const QString& code) {
  QMutexLocker lock(&gLangLock);
  gLanguage = code;
  EnsureMessagesLocale();
  // English is the source language: an empty catalogue list gives the texts as written.
  qputenv("LANGUAGE", code.isEmpty() ? QByteArray("en") : code.toUtf8());
  ++_nl_msg_cat_cntr;
}

QString CurrentUILanguage() {
  QMutexLocker lock(&gLangLock);
  return gLanguage;
}

void InitUILanguage() {
  BindZvTextDomain(LocaleDir());
  const QString code =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Language"), SystemUILanguage());
  UseUILanguage(code);
}

QString GetUILangCode() {
  const QString current = CurrentUILanguage();
  if (!current.isEmpty()) return current.left(2);
  // Unlike InitUILanguage, this tidies the stored value before checking it, so " DE" counts as
  // "de".
  const QString chosen =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Language"), QString()).trimmed().toLower();
  return IsSupportedUILang(chosen) ? chosen : SystemUILanguage();
}

bool IsSupportedUILang(const QString& code) {
  for (const auto& lang : kUILanguages)
    if (code == QLatin1String(lang[1])) return true;
  return false;
}

void FillUILanguageList(QStringList& list) {
  for (const auto& lang : kUILanguages)
    list.append(QString::fromUtf8(lang[0]) + u'=' + QLatin1String(lang[1]));
}

QString ZvMsgButtonCaption(int button) {
  switch (button) {
  case mbYes: return ZvTr("Yes");
  case mbNo: return ZvTr("No");
  case mbOK: return ZvTr("OK");
  case mbCancel: return ZvTr("Cancel");
  case mbAbort: return ZvTr("Abort");
  case mbRetry: return ZvTr("Retry");
  case mbIgnore: return ZvTr("Ignore");
  case mbAll: return ZvTr("All");
  case mbNoToAll: return ZvTr("No to All");
  case mbYesToAll: return ZvTr("Yes to All");
  case mbHelp: return ZvTr("Help");
  case mbClose: return ZvTr("Close");
  default: return QString();
  }
}
