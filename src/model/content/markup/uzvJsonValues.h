// Editing one value of a JSON text by a dotted key path (member order kept), and placeholder
// replacement in script templates.
#pragma once

#include <QtCore/QString>

#include <nlohmann/json_fwd.hpp>

// Replaces the first occurrence of "key" (with its double quotes) by value, then, in the
// result, the first occurrence of key without quotes. ignoreCase makes both searches ignore
// letter case.
QString ReplaceKeyValue(const QString& text, const QString& key, const QString& value,
                        bool ignoreCase);

// Walks root along path ("a.b.c", cut at every dot, names compared with case) to the object
// that holds the last name. With createMissing, missing objects on the way are added. False
// when root is not an object, the path is empty or a step is missing or not an object; on
// success parent points into root and lastKey holds the last name.
bool FindJsonKeyPath(nlohmann::ordered_json& root, const QString& path,
                     nlohmann::ordered_json*& parent, QString& lastKey, bool createMissing);

// The JSON value a text stands for: true, false and null (letter case and blanks ignored),
// a 32-bit integer, a number with the decimal separator of the user's locale, an array or
// object text that parses, and otherwise the text itself as a string.
nlohmann::ordered_json JsonValueFromText(const QString& text);

// Sets the value at path in jsonText to JsonValueFromText(valueText). An existing member is
// moved to the end of its object; a missing one is added only with createMissing. Returns
// the edited JSON text, or jsonText unchanged when the edit did not happen; outcome says what
// happened ("Success - Key modified", "Success - Key created", "Key not found: ...", ...).
QString SetJsonValueByPath(const QString& jsonText, const QString& path, const QString& valueText,
                           QString& outcome, bool createMissing);

// The same with the value given as it is (a text stays a string whatever it looks like).
QString SetJsonValueByPath(const QString& jsonText, const QString& path, const nlohmann::ordered_json& value,
                           QString& outcome, bool createMissing);

// SetJsonValueByPath without the outcome.
QString SetJsonPathValue(const QString& jsonText, const QString& path, const QString& valueText,
                         bool createMissing);
