// Interface texts. Every text the user reads is written in English in the code and passed
// through ZvTr at display time; the translation comes from the GNU gettext catalogue of
// domain "Zarvo" (LocaleDir()/<lang>/LC_MESSAGES/Zarvo.mo) of the interface language.
//
// The catalogues are built from po/<lang>.po; `xgettext --keyword=ZvTr --keyword=ZvTrNoop`
// collects the texts of the sources, so write the literal inside the call.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The translation of an English text in the interface language; the text itself when the
// catalogue has none.
QString ZvTr(const char* text);
QString ZvTr(const QString& text);
// A text (mostly a translated message) with its "%s" markers replaced by the arguments in
// order; markers beyond the arguments stay, and a marker an argument brings is not filled.
QString FormatPercentS(QString text, const QStringList& args);
// Marks a literal for the catalogue where it is translated later (tables of texts).
constexpr const char* ZvTrNoop(const char* text) { return text; }

// The text domain of the program's catalogues.
inline constexpr char ZvTextDomain[] = "Zarvo";

// Binds the domain to a locale folder (one sub-folder per language). InitUILanguage binds
// LocaleDir(); tests may bind another folder.
void BindZvTextDomain(const QString& localeDir);

// Switches the interface language (a two-letter code, used as given) and drops the texts
// looked up so far, so the next ZvTr answers in the new language.
void UseUILanguage(const QString& code);
// The language set by UseUILanguage; empty before.
QString CurrentUILanguage();

// Start-up: binds the domain "Zarvo" to LocaleDir(), then uses [General] Language of the
// settings file, whose default is the system's language when the program speaks it, else
// "en". The stored value is used as it is.
void InitUILanguage();

// The two-letter code of the interface language: the first two characters of the language in
// force. Before InitUILanguage ran (tests, tools) it follows [General] Language of the
// settings file when that names an interface language, else the system's, else "en".
QString GetUILangCode();

// True for "en", "es", "fr", "pt", "it" and "de" (exact, lower case).
bool IsSupportedUILang(const QString& code);
// Appends "English=en", "Español=es", "Français=fr", "Português=pt", "Italiano=it",
// "Deutsch=de" in this order.
void FillUILanguageList(QStringList& list);

// The translated caption of a message-box button (one TZvMsgButton value); empty for none.
QString ZvMsgButtonCaption(int button);
