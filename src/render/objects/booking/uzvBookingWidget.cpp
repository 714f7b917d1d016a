/*
 * Produces the booking widget of a page: it writes the scripts, styles and PHP files the mode
 * needs into the output's booking folder and returns the script tags plus one inline script that
 * starts the widget. There are three modes: design adds the editor, publish adds the server
 * scripts and the service definition, and preview has neither. Configuration, texts and colours
 * travel as JSON inside template literals, which the inline script parses in the browser. Template
 * files are decrypted on each build, but an output file is rewritten just when its bytes differ.
 */
#include "uzvBookingWidget.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <nlohmann/json.hpp>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "uzvJsonValues.h"
#include "uzvServiceChecks.h"
#include "uzvSite.h"

using nlohmann::ordered_json;

namespace {

// These statements bracket publish-only code in the widget template. They are matched as exact
// text, so a different spacing in the template would leave them unnoticed.
const QString kPublishOn = QStringLiteral("REMOVE_PUBLISH=true;");
const QString kPublishOff = QStringLiteral("REMOVE_PUBLISH=false;");

QString TemplateName(const QString& name) { return IServDir() + QStringLiteral("booking/") + name; }

// A booking template as plain text; empty when missing.
QString ReadTemplate(const QString& name) {
  return DecryptProtectedFile(TemplateName(name), CypherSettings().ProtectedFilePassPhrase, true, false);
}

// Writes the text as UTF-8 unless the file holds exactly that already: every rendering of a
// booking page asks for the same files. Scripts and style sheets start with a byte-order mark;
// PHP scripts and the JSON they read do not, as PHP would send the mark ahead of every answer
// and its headers, and reads no JSON after one.
void WriteIfChanged(const QString& fileName, const QString& text) {
  const bool bom = !fileName.endsWith(QLatin1String(".php")) && !fileName.endsWith(QLatin1String(".json"));
  // Built to equal what is saved below, byte-order mark included; otherwise the comparison would
  // fail each time and the file would be written again. The size is compared first, which spares
  // reading a file that differs in length.
  const QByteArray bytes = (bom ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
  const QFileInfo info(fileName);
  if (info.exists() && info.size() == bytes.size() && LoadFileBytes(fileName) == bytes) return;
  SaveTextFileUTF8(fileName, text, bom);
}

// The widget script of the mode: the publish-only blocks are cut out of previews; elsewhere
// only their markers go.
QString WidgetScript(const QString& text, bool preview) {
  if (!preview) {
    QString out = text;
    out.remove(kPublishOn);
    out.remove(kPublishOff);
    return out;
  }
  // Copies what lies between the blocks. With ON and OFF for the markers, "aONbOFFc" gives "ac"
  // here and "abc" in the other modes.
  QString out;
  qsizetype from = 0;
  while (true) {
    const qsizetype start = text.indexOf(kPublishOn, from);
    if (start < 0) break;
    const qsizetype end = text.indexOf(kPublishOff, start + kPublishOn.size());
    out += text.mid(from, start - from);
    // An opening marker without its closing one cuts everything to the end of the script.
    if (end < 0) return out;
    from = end + kPublishOff.size();
  }
  return out + text.mid(from);
}

QString JsText(const QString& s) { return EscapeJSString(s, QStringLiteral("\\n")); }

// Sets a string member by its dotted path, creating it when missing.
QString SetStringKey(const QString& json, const QString& path, const QString& value) {
  QString outcome;
  return SetJsonValueByPath(json, path, ordered_json(value.toStdString()), outcome, true);
}

// Accepts a hex value, an rgb or hsl function holding just digits and separators, or a single word
// of letters. "rgb(10, 20, 30)" passes; "url(x)" and anything with a semicolon do not, so a value
// cannot bring further CSS along.
bool IsPlainColour(const QString& value) {
  static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{3,8}$"));
  static const QRegularExpression func(QStringLiteral("^(rgb|rgba|hsl|hsla)\\([0-9., %/]{1,60}\\)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression name(QStringLiteral("^[A-Za-z]{1,30}$"));
  return hex.match(value).hasMatch() || func.match(value).hasMatch() || name.match(value).hasMatch();
}

// The service a booking page offers, as the booking service checks requests against it:
// "services/<id>.json" with the schedule, length and days ahead of the configuration and the
// service's name per language (the names of the other languages' pages are kept). Nothing
// for a configuration without a plain id.
void WriteServiceDefinition(const QString& folder, const QString& config, const QString& texts, const QString& language) {
  const ordered_json doc = ordered_json::parse(config.toStdString(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("id") || !doc["id"].is_string()) return;
  const QString id = QString::fromStdString(doc["id"].get<std::string>());
  // The id becomes a file name, so it may hold no slash and not begin with a dot: "cut-1" is
  // accepted, "../x" is refused, and 64 characters is the limit.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}$"));
  if (!plain.match(id).hasMatch()) return;
  const QString file = folder + QStringLiteral("services/") + id + QStringLiteral(".json");
  // Starts empty and takes over the names of an earlier file when that can be parsed; a damaged
  // one is simply replaced.
  ordered_json names = ordered_json::object();
  const ordered_json old = ordered_json::parse(LoadFileBytes(file).toStdString(), nullptr, false);
  if (!old.is_discarded() && old.is_object() && old.contains("names") && old["names"].is_object()) names = old["names"];
  std::string name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : std::string();
  const ordered_json local = ordered_json::parse(texts.toStdString(), nullptr, false);
  // The page's own texts win over the configuration for the name in this language. With "Haircut"
  // in the configuration and "Coupe" in the French texts, the file gets the name "Haircut" and the
  // entry "fr": "Coupe".
  if (!local.is_discarded() && local.is_object() && local.contains("name") && local["name"].is_string())
    name = local["name"].get<std::string>();
  names[language.toStdString()] = name;
  ordered_json out = ordered_json::object();
  out["id"] = id.toStdString();
  out["name"] = doc.contains("name") && doc["name"].is_string() ? doc["name"] : ordered_json(name);
  out["names"] = names;
  // A key the configuration lacks stays out of the file instead of being written as null.
  for (const char* key : {"duration_minutes", "days_ahead", "schedule"})
    if (doc.contains(key)) out[key] = doc[key];
  QDir().mkpath(folder + QStringLiteral("services"));
  WriteIfChanged(file, QString::fromStdString(out.dump(2)));
}

} // namespace

// Compares exact spellings: "{ }" with a blank inside does not count as empty.
bool IsEmptyJsonText(const QString& text) {
  return text.isEmpty() || text == QLatin1String("null") || text == QLatin1String("{}");
}

QString EscapeJsonForTemplateLiteral(const QString& text) {
  QString t = text;
  t.remove(u'\r');
  t.remove(u'\t');
  t.remove(QChar(0x0B));
  t = t.trimmed();
  // Backslashes must be doubled first, or those added by the following steps would be doubled too.
  // The browser undoes this level when it evaluates the literal: a JSON "\n" is written as "\\n",
  // becomes "\n" again and is then read by JSON.parse as a line break. The escapes before "/" and
  // "!" vanish in the same way.
  t.replace(u'\\', QStringLiteral("\\\\"));
  t.replace(u'`', QStringLiteral("\\`"));
  t.replace(QStringLiteral("${"), QStringLiteral("\\${"));
  t.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  // "<!--" would keep the page's own "</script>" from closing the element.
  t.replace(QStringLiteral("<!--"), QStringLiteral("<\\!--"));
  return t;
}

// Lets through custom properties with a plain colour and drops the rest silently:
// {"--main":"#fff","color":"red"} gives {"--main":"#fff"}. Text that is not an object, or in which
// nothing passes, gives an empty result, and the page then gets no colours at all.
QString BookingColorsJson(const QString& colors) {
  const ordered_json doc = ordered_json::parse(colors.toStdString(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return QString();
  static const QRegularExpression property(QStringLiteral("^--[A-Za-z0-9_-]{1,64}$"));
  ordered_json out = ordered_json::object();
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) continue;
    const QString name = QString::fromStdString(key);
    const QString colour = QString::fromStdString(value.get<std::string>()).trimmed();
    if (property.match(name).hasMatch() && IsPlainColour(colour)) out[key] = colour.toStdString();
  }
  if (out.empty()) return QString();
  return QString::fromStdString(out.dump());
}

// The files are written first, then the configuration is completed and the inline script put
// together. Its pieces are opened and closed across several appends, so their order matters.
QString BuildBookingWidget(TZvSite& site, const QString& modeIn, const QString& languageIn, const QString& uiLanguage,
                           const QString& apiUrl, const QString& texts, const QString& configIn,
                           const QString& colorsIn) {
  // An exported template is always built as a preview, so it gets no server scripts, mail account
  // or service definition.
  const QString mode = site.FGP_ExportTemplate ? QStringLiteral("preview") : modeIn;
  const bool design = mode == QLatin1String("design");
  const bool preview = mode == QLatin1String("preview");
  const bool publish = mode == QLatin1String("publish");
  // Without an output folder the files would land in the working folder.
  const bool write = !site.FDirOutput.isEmpty();
  const QString folder = site.FDirOutput + QLatin1String(kBookingFolder);
  if (write) QDir().mkpath(folder);

  QString language = languageIn;
  // The fallback to English holds for everything after it: the strings file, the language in the
  // configuration and the key of the service's name.
  if (!QFileInfo::exists(TemplateName(QStringLiteral("booking_widget_strings_") + language + QStringLiteral(".js"))))
    language = QStringLiteral("en");
  const QString strings = QStringLiteral("booking_widget_strings_") + language + QStringLiteral(".js");
  const QString templates = QStringLiteral("booking_templates_") + uiLanguage + QStringLiteral(".js");
  const auto scriptTag = [](const QString& name) -> QString {
    return QStringLiteral("<script src=\"_iserv/booking/") + name + QStringLiteral("\"></script>");
  };

  // The tags stand in loading order, and the inline script follows them because it uses what they
  // define.
  QString r = scriptTag(strings);
  if (design) r += scriptTag(QStringLiteral("booking_config_utils.js"));
  r += scriptTag(QStringLiteral("booking_widget.js"));
  if (design)
    r += scriptTag(QStringLiteral("booking_editor_i18n.js")) + scriptTag(templates) +
         scriptTag(QStringLiteral("booking_editor.js"));

  // The files of the mode.
  const auto put = [&](const QString& name, const QString& text) {
    // Without an output folder nothing is written, yet the markup is returned all the same.
    if (write) WriteIfChanged(folder + name, text);
  };
  const auto copy = [&](const QString& name) { put(name, ReadTemplate(name)); };
  copy(QStringLiteral("booking_widget.css"));
  copy(strings);
  put(QStringLiteral("booking_widget.js"), WidgetScript(ReadTemplate(QStringLiteral("booking_widget.js")), preview));
  if (design) {
    for (const QString& name : {QStringLiteral("booking_config_utils.js"), QStringLiteral("booking_editor_i18n.js"),
                                QStringLiteral("booking_editor.js"), templates, QStringLiteral("booking_editor.css")})
      copy(name);
  } else if (publish) {
    // The mail account goes into the three PHP scripts of the published site and into no file of
    // the other modes.
    const QString account = TZvEmailAccount::ExportDefaultAccountAsArray(true, QString());
    const QString mailAccount = QStringLiteral("%MAIL_ACCOUNT%");
    for (const QString& name : {QStringLiteral("api.php"), QStringLiteral("bo.php"), QStringLiteral("cancel.php")}) {
      QString text = ReplaceKeyValue(ReadTemplate(name), mailAccount, account, false);
      // The back office proves to the common back office that it belongs to this site.
      if (name == QLatin1String("bo.php")) ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), ServiceIncludeCheckValue(site));
      put(name, text);
    }
    copy(QStringLiteral("email_templates.php"));
    // Receives the configuration as it came in; the keys added below are not among those the
    // definition reads.
    if (write) WriteServiceDefinition(folder, configIn, texts, language);
  }

  // The keys the program owns in the configuration.
  QString config = SetStringKey(configIn, QStringLiteral("language"), language);
  // The currency is merely a default. The search runs over the text, so an existing symbol is kept
  // when the colon directly follows the key.
  if (!config.contains(QLatin1String("\"currency_symbol\":")))
    config = SetStringKey(config, QStringLiteral("currency_symbol"), site.GetSiteCurrencyString());
  QString siteUrl = EnsureUrlScheme(site.GetAbsoluteURL(false), false);
  if (!siteUrl.endsWith(u'/')) siteUrl += u'/';
  config = SetStringKey(config, QStringLiteral("site_url"), siteUrl);
  config = SetStringKey(config, QStringLiteral("organization.name"), site.GetOrganizationName());
  config = SetStringKey(config, QStringLiteral("organization.address"), site.GetOrganizationAddress());
  config = SetStringKey(config, QStringLiteral("organization.contact"), site.GetOrganizationContact());

  const QString colors = BookingColorsJson(colorsIn);
  const QString crlf = QStringLiteral("\r\n");
  r += QStringLiteral("<script>const BOOKING_CONFIG={");
  if (design) r += QStringLiteral("zarvoUILanguage:\"") + JsText(uiLanguage) + QStringLiteral("\",");
  if (publish && !apiUrl.isEmpty()) r += QStringLiteral("apiUrl:\"") + JsText(apiUrl) + QStringLiteral("\",");
  r += QStringLiteral("configJSON:`") + EscapeJsonForTemplateLiteral(config) + u'`';
  // Empty texts and colours are left out; the script below tests for the member before it parses
  // it.
  if (!IsEmptyJsonText(texts))
    r += QStringLiteral(",") + crlf + QStringLiteral("varLANG:`") + EscapeJsonForTemplateLiteral(texts) + u'`';
  if (!colors.isEmpty())
    r += QStringLiteral(",") + crlf + QStringLiteral("varColors:`") + EscapeJsonForTemplateLiteral(colors) + u'`';
  r += QStringLiteral("};");

  r += QStringLiteral("let currentWidgetInstance = null;");
  if (design) r += QStringLiteral("let editorInstance = null;let isConfigEmpty = false;let forceTemplateChoice = false;");
  r += QStringLiteral("let currentConfig") + (publish ? QStringLiteral(",varLangData") : QString()) + u';';

  QString options;
  // Design and preview pass a fixed word in place of the service's address; publish passes the
  // real address and the texts.
  if (design) options = QStringLiteral("designMode:true,apiUrl:\"design\"");
  else if (publish) options = QStringLiteral("designMode:false,apiUrl:\"") + JsText(apiUrl) + QStringLiteral("\",varLANG:varLangData");
  else options = QStringLiteral("designMode:false,apiUrl:\"preview\"");
  // Can be called repeatedly: it empties the container and destroys the previous instance, if that
  // has a destroy method, before making a new one. An error from the constructor is shown in the
  // container instead of stopping the page.
  r += QStringLiteral("function initializeWidget() {const container=document.getElementById(\"booking-widget\");"
                      "container.innerHTML=\"\";"
                      "if(currentWidgetInstance&&typeof currentWidgetInstance.destroy===\"function\"){"
                      "currentWidgetInstance.destroy();}"
                      "try{currentWidgetInstance=new BookingWidget(\"booking-widget\",currentConfig,{") +
       options +
       QStringLiteral("});}catch(error){console.error(\"\u274C Error initializing widget:\",error);"
                      "container.innerHTML='<div style=\"padding:20px;color:red;\"><strong>Error</strong>: ' + "
                      "error.message + '</div>';}}");

  // Ends inside the still open "if" block: whoever appends it has to supply the closing brace, as
  // the two branches below do in their own way. A colour text that cannot be parsed leaves the
  // default colours in place.
  const QString colourBlock =
      QStringLiteral("if (BOOKING_CONFIG.varColors && BOOKING_CONFIG.varColors.trim()) {try {"
                     "const colors = JSON.parse(BOOKING_CONFIG.varColors);"
                     "Object.keys(colors).forEach(varName => {"
                     "document.documentElement.style.setProperty(varName, colors[varName]);});"
                     "} catch (e) {console.warn(\"\u26A0\uFE0F Could not parse varColors, using default colors:\", e);}");
  if (!design) {
    // Here configuration and texts stay apart. If either cannot be parsed, a stand-by service with
    // 60-minute slots and an empty schedule takes over, so that currentConfig is still an object.
    // The first of the two braces after the colours closes their "if", the second the "try".
    r += QStringLiteral("try{currentConfig=JSON.parse(BOOKING_CONFIG.configJSON);"
                        "if (BOOKING_CONFIG.varLANG && BOOKING_CONFIG.varLANG.trim()) {"
                        "varLangData = JSON.parse(BOOKING_CONFIG.varLANG);} else {varLangData = {};}") +
         colourBlock +
         QStringLiteral("}}catch(error){console.error(\"Error parsing config JSON:\",error);"
                        "currentConfig={id:\"booking_\"+Date.now(),name:\"Booking Service\",type:\"slots\","
                        "duration_minutes:60,schedule:{}};varLangData = {};}");
  } else {
    // The editor works on one merged object. Texts that cannot be parsed cost just the merge, and
    // the common configuration is used alone; a configuration that cannot be parsed, or is null,
    // sets isConfigEmpty and leaves currentConfig null.
    r += QStringLiteral("try {currentConfig = JSON.parse(BOOKING_CONFIG.configJSON);"
                        "const commonConfig = JSON.parse(BOOKING_CONFIG.configJSON);let i18nConfig = null;"
                        "if (BOOKING_CONFIG.varLANG && BOOKING_CONFIG.varLANG.trim()) {try {"
                        "i18nConfig = JSON.parse(BOOKING_CONFIG.varLANG);} catch (e) {"
                        "console.warn(\"\u26A0\uFE0F Could not parse varLANG, using monolithic mode:\", e);}}"
                        "if (i18nConfig) {currentConfig = mergeBookingConfig(commonConfig, i18nConfig);"
                        "} else {currentConfig = commonConfig;}") +
         colourBlock +
         QStringLiteral("} else {console.log(\"\u2705 Using default colors (no varColors)\");}"
                        "if (!currentConfig) {isConfigEmpty = true;currentConfig = null;}"
                        "} catch (error) {console.error(\"Error parsing config JSON:\", error);"
                        "isConfigEmpty = true;currentConfig = null;}");

    QString init = ReadTemplate(QStringLiteral("booking_init.js"));
    // The English sentences must match the template word for word, or they stay English. Both
    // completion messages share one translation.
    if (site.FML_LangISO639 != QLatin1String("en")) {
      init.replace(QStringLiteral("Loading template chooser..."), ZvTr("Downloading the template..."));
      const QString done = ZvTr("Configuration completed successfully!");
      init.replace(QStringLiteral("Configuration created successfully!"), done);
      init.replace(QStringLiteral("Configuration updated successfully!"), done);
    }
    r += init;
    // Sends the three texts to the program in one message, separated by a vertical tab, a
    // character that valid JSON never contains unescaped, so the parts can be split again. The
    // message goes out before anything is parsed: an error afterwards affects just the page's own
    // copy. That copy then holds the merged configuration, and the new colours show at once.
    r += QStringLiteral("function saveWidgetConfigInZarvo(varLANG, configJSON, varColors) {"
                        "const JSON_SEPARATOR = \"\\v\";"
                        "appmsg(\"booking_config:\" + varLANG + JSON_SEPARATOR + configJSON + JSON_SEPARATOR + varColors);"
                        "try {const i18n = JSON.parse(varLANG);const common = JSON.parse(configJSON);"
                        "const colors = JSON.parse(varColors);const merged = mergeBookingConfig(common, i18n);"
                        "BOOKING_CONFIG.configJSON = JSON.stringify(merged, null, 2);"
                        "Object.keys(colors).forEach(varName => {"
                        "document.documentElement.style.setProperty(varName, colors[varName]);});"
                        "} catch (e) {console.error(\"Error merging config:\", e);}}");
    // An unknown type gets the look of "info". The gradient appends "dd" to the colour as its
    // opacity, so success runs from #28a745 to #28a745dd. The text is set as textContent, so
    // markup in it is shown literally. The box needs an element of class design-actions to hang
    // in; it fades after 3 seconds and is removed 300 milliseconds later.
    r += QStringLiteral("function showMessage(message,type=\"info\"){const messageDiv=document.createElement(\"div\");"
                        "const colors = {success: { bg: \"#28a745\", shadow: \"rgba(40, 167, 69, 0.3)\" },"
                        "error: { bg: \"#dc3545\", shadow: \"rgba(220, 53, 69, 0.3)\" },"
                        "info: { bg: \"#17a2b8\", shadow: \"rgba(23, 162, 184, 0.3)\" }};"
                        "const color = colors[type] || colors.info;"
                        "messageDiv.style.cssText = `background: linear-gradient(135deg, ${color.bg} 0%, ${color.bg}dd 100%);"
                        "color: white;padding: 12px 24px;border-radius: 8px;box-shadow: 0 4px 12px ${color.shadow};"
                        "z-index: 10001;font-weight: 600;animation: slideIn 0.3s ease;`;"
                        "messageDiv.textContent = message;"
                        "document.getElementsByClassName(\"design-actions\")[0].appendChild(messageDiv);"
                        "setTimeout(() => {messageDiv.style.animation = \"slideOut 0.3s ease\";"
                        "setTimeout(() => messageDiv.remove(), 300);}, 3000);}");
  }
  r += QStringLiteral("</script>");
  return r;
}
