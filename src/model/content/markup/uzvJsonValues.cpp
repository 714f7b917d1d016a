/*
 * Edits one member of a JSON text: the text is parsed, FindJsonKeyPath walks to the object that
 * holds the last name, and the member is written there before the document is dumped again. Value
 * texts first pass through JsonValueFromText, which picks the JSON type. An edit that cannot be
 * done hands back the input text, while a done one loses the layout of the input. ReplaceKeyValue
 * stands apart and works on plain text, without parsing.
 */
#include "uzvJsonValues.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

using nlohmann::ordered_json;

QString ReplaceKeyValue(const QString& text, const QString& key, const QString& value,
                        bool ignoreCase) {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  QString result = text;
  const QString quoted = u'"' + key + u'"';
  // The quoted form goes first so that the value also takes the place of the quotes: with key KEY
  // and value 5, "KEY" in quotes becomes a bare 5.
  qsizetype at = result.indexOf(quoted, 0, cs);
  if (at >= 0) result.replace(at, quoted.size(), value);
  // An empty key would be found at position 0 and put the value in front of the text.
  if (key.isEmpty()) return result;
  at = result.indexOf(key, 0, cs);
  if (at >= 0) result.replace(at, key.size(), value);
  return result;
}

bool FindJsonKeyPath(ordered_json& root, const QString& path, ordered_json*& parent,
                     QString& lastKey, bool createMissing) {
  parent = nullptr;
  lastKey.clear();
  if (!root.is_object() || path.isEmpty()) return false;
  const QStringList segments = path.split(u'.');
  ordered_json* node = &root;
  // The last name is not looked up here; for "a.b.c" the loop steps through a and b and leaves c
  // to the caller.
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    const std::string name = segments[i].toStdString();
    auto it = node->find(name);
    if (it == node->end()) {
      if (!createMissing) return false;
      // Once one step had to be added, all later steps are new too, so a walk that fails has added
      // nothing to root.
      node = &((*node)[name] = ordered_json::object());
    } else if (it->is_object()) {
      node = &*it;
    } else {
      return false;
    }
  }
  if (!node->is_object()) return false;
  parent = node;
  lastKey = segments.last();
  return true;
}

ordered_json JsonValueFromText(const QString& text) {
  const QString s = text.trimmed().toLower();
  if (s == u"true") return true;
  if (s == u"false") return false;
  if (s == u"null") return nullptr;

  static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
  if (integer.match(text).hasMatch()) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // An integer outside the 32-bit range falls through to the number test below and becomes a
    // double.
    if (ok && v >= INT32_MIN && v <= INT32_MAX) return int(v);
  }

  // Only a plain number text is a number: blanks around it keep it a string.
  if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace()) {
    // With group separators rejected, "1,234" is not read as 1234 where the comma groups digits;
    // where the comma is the decimal separator it gives 1.234.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = locale.toDouble(text, &ok);
    // JSON has no form for infinity or NaN, so such texts stay strings.
    if (ok && std::isfinite(d)) return d;
  }

  if (text.size() >= 2 && ((text.startsWith(u'[') && text.endsWith(u']')) ||
                           (text.startsWith(u'{') && text.endsWith(u'}')))) {
    // The last argument turns exceptions off; a text that only looks like an array or object comes
    // back discarded and ends up as a string.
    ordered_json parsed = ordered_json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_discarded()) return parsed;
  }
  return text.toStdString();
}

QString SetJsonValueByPath(const QString& jsonText, const QString& path, const QString& valueText,
                           QString& outcome, bool createMissing) {
  return SetJsonValueByPath(jsonText, path, JsonValueFromText(valueText), outcome, createMissing);
}

QString SetJsonValueByPath(const QString& jsonText, const QString& path, const ordered_json& value,
                           QString& outcome, bool createMissing) {
  outcome.clear();
  try {
    ordered_json doc = ordered_json::parse(jsonText.toStdString(), nullptr, false);
    if (doc.is_discarded()) {
      outcome = QStringLiteral("Failed to parse JSON string");
      return jsonText;
    }
    ordered_json* parent = nullptr;
    QString lastKey;
    if (!FindJsonKeyPath(doc, path, parent, lastKey, createMissing)) {
      outcome = QStringLiteral("Failed to navigate to key path: ") + path;
      return jsonText;
    }
    const std::string key = lastKey.toStdString();
    const auto dump = [&] {
      // Compact output with non-ASCII characters kept; invalid UTF-8 is replaced, where the
      // default handler would throw.
      return QString::fromStdString(
          doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    };
    if (parent->contains(key)) {
      // Erasing first is what moves the member to the end: setting a to 3 in {"a":1,"b":2} gives
      // {"b":2,"a":3}. A plain assignment would keep its place.
      parent->erase(key);
      (*parent)[key] = value;
      outcome = QStringLiteral("Success - Key modified");
      return dump();
    }
    if (createMissing) {
      (*parent)[key] = value;
      outcome = QStringLiteral("Success - Key created");
      return dump();
    }
    outcome = QStringLiteral("Key not found: ") + lastKey;
    return jsonText;
  } catch (const std::exception& e) {
    outcome = QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    return jsonText;
  }
}

QString SetJsonPathValue(const QString& jsonText, const QString& path, const QString& valueText,
                         bool createMissing) {
  QString outcome;
  return SetJsonValueByPath(jsonText, path, valueText, outcome, createMissing);
}
