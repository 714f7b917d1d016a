// The consent scripts of generated sites, one per site language, in the output folder of
// the pass: the script that reads and stores the visitor's choice per cookie family
// (getCookieConsent, setCookieConsent, customCookies after the shipped consent template),
// the same file as a loader of the legal-documents service's consent script for sites that
// use that service, and the video consent script whose notices stand in for embedded
// YouTube and Vimeo players until the visitor accepts that family.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TDVIniFile;

// The consent script's file of the language being generated, relative to the output folder:
// "_scripts/cookie/gdpr-ckie" + language suffix + ".js".
QString CookieConsentScriptName(const TZvSite& site);
// The video consent script's file of a language, relative to the output folder.
QString VideoConsentScriptName(const QString& lang);

// The clause of getCookieConsent for one family with its default choice ("" or "1").
QString BuildConsentFamilyClause(const QString& family, const QString& def);
// The text WriteCookieConsentScript writes for the site's current pass.
QString ComposeCookieConsentScript(TZvSite& site);
// Writes the consent script of the current pass; a file that already holds the same text
// is left alone. False when it could not be written.
bool WriteCookieConsentScript(TZvSite& site);
// The loader of the legal-documents service's consent script.
QString ComposeClausiaConsentLoader(TZvSite& site);
// Writes the loader under the consent script's name. False when it could not be written.
bool WriteClausiaConsentLoader(TZvSite& site);
// The notice that stands in for a player of the service ("YouTube" or "Vimeo"), from the
// language's cookie-consent texts, as the body of a double-quoted script string.
QString WrapVideoConsent(const TDVIniFile& texts, const QString& service);
// Writes the video consent script of the language unless the output folder has it already.
// False when it could not be written.
bool WriteVideoConsentScript(TZvSite& site, const QString& lang);

// Addresses of outside scripts, program settings of the [Services] section.
// The reCAPTCHA API script ("ReCaptchaHost", default "www.google.com").
QString ReCaptchaScriptUrl();
// The Turnstile API script.
QString TurnstileScriptUrl();
// The legal-documents service's consent script on its host ("ClausiaScriptHost"); empty when
// no host is set (the pages then carry the program's own banner, IsClausiaCookieConsentInUse).
QString ClausiaConsentScriptUrl();
