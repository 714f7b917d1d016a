/*
 * Reads booking templates out of a protected script file and hands them over either as a list or
 * as the configuration of a single one. Both ways go through the same reader, which decrypts and
 * parses the file anew on each call; nothing is cached.
 */
#include "uzvBookingTemplates.h"

#include <nlohmann/json.hpp>

#include "sDVCypher.h"
#include "uzvFolders.h"

using nlohmann::ordered_json;

namespace {

// A member of another type, such as a number, counts as missing.
QString Text(const ordered_json& value, const char* key) {
  const auto it = value.find(key);
  return it != value.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The script's object: from its first "{" to its last "}", read by a JSON parser (so braces
// inside strings count for nothing); null when there is none or it is not an object.
ordered_json ReadTemplatesObject(const QString& LangCode) {
  const QString text = DecryptProtectedFile(BookingTemplatesFile(LangCode), CypherSettings().ProtectedFilePassPhrase,
                                            true, false);
  const qsizetype first = text.indexOf(u'{');
  const qsizetype last = text.lastIndexOf(u'}');
  if (first < 0 || last < first) return {};
  const std::string json = text.mid(first, last - first + 1).toStdString();
  // Parses without exceptions and skips comments; broken JSON gives a discarded value, which the
  // next test turns into null. From "const T = {"a":{}};" the parser sees {"a":{}}.
  ordered_json object = ordered_json::parse(json, nullptr, false, true);
  return object.is_object() ? object : ordered_json();
}

} // namespace

QString BookingTemplatesFile(const QString& LangCode) {
  return IServDir() + QStringLiteral("booking/booking_templates_") + LangCode.toLower() + QStringLiteral(".js");
}

QList<TBookingTemplate> LoadBookingTemplates(const QString& LangCode) {
  QList<TBookingTemplate> out;
  const ordered_json object = ReadTemplatesObject(LangCode);
  if (!object.is_object()) return out;
  for (const auto& [key, value] : object.items()) {
    // One malformed entry is skipped without losing the others.
    if (!value.is_object()) continue;
    TBookingTemplate t;
    t.ID = QString::fromStdString(key);
    const QString name = Text(value, "name");
    t.DisplayName = Text(value, "emoji") + u' ' + (name.isEmpty() ? t.ID : name);
    t.Category = Text(value, "category");
    const auto config = value.find("config");
    if (config != value.end() && config->is_object()) {
      t.ConfigJSON = QString::fromStdString(config->dump());
      t.BookingType = Text(*config, "type");
    } else {
      t.ConfigJSON = QStringLiteral("{}");
    }
    // Covers a missing configuration as well as a missing, empty or non-string type.
    if (t.BookingType.isEmpty()) t.BookingType = QStringLiteral("slots");
    out << t;
  }
  return out;
}

// Unlike the list, which puts "{}" for a missing configuration, this gives an empty text, so the
// caller can tell that there was none.
QString GetBookingTemplateConfig(const QString& TemplateID, const QString& LangCode) {
  const ordered_json object = ReadTemplatesObject(LangCode);
  if (!object.is_object()) return {};
  const auto entry = object.find(TemplateID.toStdString());
  if (entry == object.end() || !entry->is_object()) return {};
  const auto config = entry->find("config");
  if (config == entry->end() || !config->is_object()) return {};
  return QString::fromStdString(config->dump());
}
