/*
 * Checks how a single value in a JSON text is replaced or created through a dotted key path, and
 * how placeholders in other text are filled. The first test runs the whole way from text to text
 * and checks the outcome message; later ones cover the conversion of text to a typed value and the
 * walk along the path separately. Numbers are read by the default locale, which is shared by the
 * whole process, so tests that depend on it switch it through a guard object.
 */
#include "uzvJsonValues.h"

#include <QtCore/QLocale>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace test_uzvJsonValues {

using nlohmann::ordered_json;

// Restores the default locale after a test that switches it.
struct LocaleGuard {
  // A default-constructed QLocale copies the current default locale. Members are initialised
  // before the constructor body runs, so this holds the old locale by the time setDefault replaces
  // it.
  QLocale saved;
  explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
  ~LocaleGuard() { QLocale::setDefault(saved); }
};

// A missing key on the way fails as navigation, while a missing last key is reported as not found.
// Creating fills in missing objects but does not replace a value such as the 5 in {"a":5}. Keys
// are case-sensitive, and "a..b" has an empty key in the middle. A modified key moves to the end
// of its object: setting x to 7 in x, y, z gives y, z, x.
TEST(JsonValues, SetValueByPathOutcomes) {
  struct Case {
    const char* json;
    const char* path;
    const char* value;
    bool create;
    const char* result;  // nullptr: the input comes back unchanged
    const char* outcome;
  } cases[] = {
      {"{}", "a.b.c", "1", true, R"({"a":{"b":{"c":1}}})", "Success - Key created"},
      {"{}", "a.b.c", "1", false, nullptr, "Failed to navigate to key path: a.b.c"},
      {R"({"a":5})", "a.b", "x", true, nullptr, "Failed to navigate to key path: a.b"},
      {R"({"A":{}})", "a.b", "1", false, nullptr, "Failed to navigate to key path: a.b"},
      {"[1,2]", "a", "1", true, nullptr, "Failed to navigate to key path: a"},
      {R"({"x":1})", "", "1", true, nullptr, "Failed to navigate to key path: "},
      {R"({"x":1,"y":2,"z":3})", "x", "7", false, R"({"y":2,"z":3,"x":7})", "Success - Key modified"},
      {R"({"x":1})", "q", "2", false, nullptr, "Key not found: q"},
      {"{not json", "a", "1", true, nullptr, "Failed to parse JSON string"},
      {"", "a", "1", true, nullptr, "Failed to parse JSON string"},
      {R"({"o":{"k":"v","m":1},"p":0})", "o.k", "[1, 2]", false, R"({"o":{"m":1,"k":[1,2]},"p":0})",
       "Success - Key modified"},
      {R"({"a b":{}})", "a b.c", " TRUE ", true, R"({"a b":{"c":true}})", "Success - Key created"},
      {"{}", "a..b", "null", true, R"({"a":{"":{"b":null}}})", "Success - Key created"},
      {R"({"organization":{"name":"x","address":"y"}})", "organization.name", "Caf\xc3\xa9 \"Chez\" \\o/",
       false, R"({"organization":{"address":"y","name":"Café \"Chez\" \\o/"}})", "Success - Key modified"},
      {R"({"site_url":"a"})", "site_url", "{bad}", false, R"({"site_url":"{bad}"})", "Success - Key modified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.json) + " / " + c.path);
    // The stale text makes a call that leaves the outcome unset fail the comparison.
    QString outcome = "stale";
    const QString json = QString::fromUtf8(c.json);
    const QString result = SetJsonValueByPath(json, QString::fromUtf8(c.path),
                                              QString::fromUtf8(c.value), outcome, c.create);
    EXPECT_EQ(result, c.result ? QString::fromUtf8(c.result) : json);
    EXPECT_EQ(outcome, QString::fromUtf8(c.outcome));
    EXPECT_EQ(SetJsonPathValue(json, QString::fromUtf8(c.path), QString::fromUtf8(c.value), c.create),
              result);
  }
}

TEST(JsonValues, ValueTypesFromText) {
  // The decimal sign depends on the locale, so it is fixed here: 1.5 is a number and 1,5 stays a
  // string.
  LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    const char* text;
    ordered_json expected;
  } cases[] = {
      {" TRUE ", true},
      {"false", false},
      {"Null", nullptr},
      {"42", 42},
      {"-7", -7},
      {"2147483647", 2147483647},
      {"2147483648", 2147483648.0},
      {"1.5", 1.5},
      {"1,5", "1,5"},
      {"[1,2]", ordered_json::parse("[1,2]")},
      {R"({"b":1,"a":2})", ordered_json::parse(R"({"b":1,"a":2})")},
      {"[1,2", "[1,2"},
      {"{bad}", "{bad}"},
      {"[]", ordered_json::array()},
      {" spaced ", " spaced "},
      // Blanks around a number keep the text a string.
      {" 42", " 42"},
      {"42 ", "42 "},
      {" 1.5", " 1.5"},
      {"1.5\t", "1.5\t"},
      {"\n-7", "\n-7"},
      {"", ""},
      {"nan", "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ordered_json v = JsonValueFromText(QString::fromUtf8(c.text));
    EXPECT_EQ(v, c.expected) << v.dump();
    // The library treats an integer and a float of equal value as equal, so the type needs its own
    // check. 2147483647 still fits a 32-bit integer, while 2147483648 must come back as a float.
    EXPECT_EQ(v.type(), c.expected.type()) << v.dump();
  }
  // Object members keep their written order.
  EXPECT_EQ(JsonValueFromText(R"({"b":1,"a":2})").dump(), R"({"b":1,"a":2})");
}

TEST(JsonValues, NumbersFollowTheUserLocale) {
  LocaleGuard guard(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(JsonValueFromText("1,5"), ordered_json(1.5));
  EXPECT_EQ(JsonValueFromText("1.5"), ordered_json("1.5"));
  EXPECT_EQ(JsonValueFromText("12"), ordered_json(12));
  // The written JSON always uses the point.
  EXPECT_EQ(SetJsonPathValue("{}", "v", "2,25", true), R"({"v":2.25})");
}

TEST(JsonValues, FindKeyPath) {
  ordered_json root = ordered_json::parse(R"({"a":{"b":{"c":1}},"n":3})");
  ordered_json* parent = nullptr;
  QString last;
  ASSERT_TRUE(FindJsonKeyPath(root, "a.b.c", parent, last, false));
  EXPECT_EQ(parent, &root["a"]["b"]);
  EXPECT_EQ(last, "c");
  // The last key need not exist: the search stops at its parent and hands back the key, so the
  // caller decides whether to modify or add.
  ASSERT_TRUE(FindJsonKeyPath(root, "top", parent, last, false));
  EXPECT_EQ(parent, &root);
  EXPECT_EQ(last, "top");
  // A number cannot hold keys, so this fails even with creation allowed. The earlier call left
  // root and "top" in the two results, which shows that a failure clears them.
  EXPECT_FALSE(FindJsonKeyPath(root, "n.x", parent, last, true));
  EXPECT_EQ(parent, nullptr);
  EXPECT_TRUE(last.isEmpty());
  // Creation makes x and y but not z, which is left to the caller. An ordered_json object keeps
  // its members in a vector, so adding a key can move them and leave earlier pointers into the
  // tree dangling.
  ASSERT_TRUE(FindJsonKeyPath(root, "x.y.z", parent, last, true));
  EXPECT_EQ(root.dump(), R"({"a":{"b":{"c":1}},"n":3,"x":{"y":{}}})");
}

// Quotes directly around a placeholder are replaced along with it, so "%MAX%" becomes a bare 5.
// One quoted and one bare occurrence are filled; in the first row the third occurrence stays as it
// was.
TEST(JsonValues, ReplaceKeyValue) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {R"($a = "%USE_HTTPS%"; $b = %USE_HTTPS%; $c = %USE_HTTPS%;)", "%USE_HTTPS%", "true", false,
       R"($a = true; $b = true; $c = %USE_HTTPS%;)"},
      {R"($a = %MAX% + "%MAX%";)", "%MAX%", "5", false, R"($a = 5 + 5;)"},
      {R"($a = "%max%";)", "%MAX%", "5", false, R"($a = "%max%";)"},
      {R"($a = "%max%"; $b = %Max%;)", "%MAX%", "5", true, R"($a = 5; $b = 5;)"},
      {"no placeholder", "%X%", "1", false, "no placeholder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReplaceKeyValue(c.text, c.key, c.value, c.ignoreCase), QString(c.expected));
  }
}

} // namespace test_uzvJsonValues
