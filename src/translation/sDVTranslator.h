// The machine translation service in use, as the translating commands see it.
//
// The service is chosen by `Service` of section `[Translator]` in the maker's options file:
// "google", "bing" or "mymemory", compared exactly; any other value ("no" included) means no
// service, and a command that translates is then not offered. The addresses of the services
// and the Microsoft application id are program settings, `[Translator]` of the settings file:
// `GoogleHost`, `BingHost`, `MyMemoryHost` (a host name, or an address beginning with
// "https://" or "http://"; a bare host name is reached over https) and `BingAppID` (none is
// built in).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

enum class TDVTranslatorService { None, Google, Bing, MyMemory };

// The service named by a value of the options file; None for anything but the three names.
TDVTranslatorService TranslatorServiceFromName(const QString& name);
// `Service` of `[Translator]` in optionsFile (the maker's options file), "no" when absent.
QString ReadTranslatorServiceName(const QString& optionsFile);
// `BingAppID` of `[Translator]` in the program settings; empty when absent.
QString TranslatorBingAppID();
// The base address of a service ("https://host", without a final "/") from its setting,
// or from the service's public host when the setting is empty.
QString TranslatorServiceAddress(TDVTranslatorService service);

// The placeholders of the site's messages that every translation leaves as they are, in
// this order (the clients shield entry i as "[i]").
const QStringList& ProtectedPlaceholders();

// What a caller hands to the service besides the text: the Google referer (the site's
// public address) and user address, the MyMemory contact address, the HTML flag of the
// Microsoft and MyMemory requests, and the texts to shield.
struct TDVTranslatorCall {
  QString Referer;
  QString UserIP;
  QString ContactEmail;
  bool Html = false;
  QStringList Protected = ProtectedPlaceholders();
};

// One service, ready to translate texts.
class IDVTranslator {
public:
  virtual ~IDVTranslator() = default;
  virtual TDVTranslatorService Service() const = 0;
  // The text translated line by line from one two-letter language code to another. A
  // failure of the service gives an empty text or one that begins with FailureMarker().
  virtual QString Translate(const QString& text, const QString& sourceLang, const QString& targetLang) = 0;
  // "²^²GG²^²", "²^²BING²^²" or "²^²MM²^²".
  virtual QString FailureMarker() const = 0;
  // True for a result that must not be stored: empty, or marked as a failure.
  bool Failed(const QString& result) const { return result.isEmpty() || result.startsWith(FailureMarker()); }
};

// The translator of a service; nullptr for None. The Microsoft one sends TranslatorBingAppID().
std::unique_ptr<IDVTranslator> CreateTranslator(TDVTranslatorService service, const TDVTranslatorCall& call = {});
