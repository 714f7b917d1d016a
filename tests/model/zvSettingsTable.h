// A table check for settings accessors: on a fresh site each getter gives its default and
// creates no element; storing the default and a new value writes the element (or not) and
// marks the site (or not) as the setter's kind says.
#pragma once

#include <functional>
#include <vector>

#include "zvSiteTestSupport.h"

namespace zvtest {

enum class TMarking { Marks, IfChanged, NoMark };

struct TSettingCase {
  const char* Name;
  QString Path;   // full element path from the root
  QString Def;    // getter's answer on a fresh site, as text
  QString Value;  // another value, as text
  QString Stored; // stored text expected for Value; empty: Value itself
  TMarking Marking;
  std::function<QString(TZvSite&)> Get;
  std::function<void(TZvSite&, const QString&)> Set;
  bool Secret = false; // stored enciphered, never as Value
};

template <class B>
TSettingCase BoolSetting(const char* name, const char* path, bool def, TMarking marking,
                         bool (B::*get)() const, void (B::*set)(bool)) {
  return {name,
          QString::fromUtf8(path),
          def ? QStringLiteral("1") : QStringLiteral("0"),
          def ? QStringLiteral("0") : QStringLiteral("1"),
          {},
          marking,
          [get](TZvSite& s) { return (s.*get)() ? QStringLiteral("1") : QStringLiteral("0"); },
          [set](TZvSite& s, const QString& v) { (s.*set)(v == QLatin1String("1")); }};
}

template <class B>
TSettingCase IntSetting(const char* name, const char* path, int def, int value, TMarking marking,
                        int (B::*get)() const, void (B::*set)(int), const char* stored = "") {
  return {name,
          QString::fromUtf8(path),
          QString::number(def),
          QString::number(value),
          QString::fromUtf8(stored),
          marking,
          [get](TZvSite& s) { return QString::number((s.*get)()); },
          [set](TZvSite& s, const QString& v) { (s.*set)(v.toInt()); }};
}

template <class B>
TSettingCase StrSetting(const char* name, const char* path, const QString& def, const QString& value,
                        TMarking marking, QString (B::*get)() const, void (B::*set)(const QString&),
                        const QString& stored = QString()) {
  return {name,   QString::fromUtf8(path), def, value, stored, marking,
          [get](TZvSite& s) { return (s.*get)(); },
          [set](TZvSite& s, const QString& v) { (s.*set)(v); }};
}

inline TSettingCase Secret(TSettingCase c) {
  c.Secret = true;
  return c;
}

class SettingsTableTest : public SiteTest {
protected:
  void CheckTable(const std::vector<TSettingCase>& cases) {
    int n = 0;
    for (const TSettingCase& c : cases) {
      SCOPED_TRACE(c.Name);
      const QString folder = QStringLiteral("t%1").arg(++n);
      {
        // A fresh site: the default, and no element.
        auto site = NewSite(folder + QStringLiteral("a"));
        site->SetModified(false);
        EXPECT_EQ(c.Get(*site), c.Def);
        EXPECT_EQ(site->XMLData()->FindTag(c.Path), nullptr) << "a getter created its element";
        // Storing the default.
        c.Set(*site, c.Def);
        const bool written = site->XMLData()->FindTag(c.Path) != nullptr;
        EXPECT_EQ(written, c.Marking != TMarking::IfChanged);
        EXPECT_EQ(site->GetModified(), c.Marking == TMarking::Marks);
        EXPECT_EQ(c.Get(*site), c.Def);
      }
      auto site = NewSite(folder + QStringLiteral("b"));
      site->SetModified(false);
      // A new value: read back, stored as expected, marking by kind.
      c.Set(*site, c.Value);
      EXPECT_EQ(c.Get(*site), c.Value);
      const TXMLTag* tag = site->XMLData()->FindTag(c.Path);
      ASSERT_NE(tag, nullptr);
      if (c.Secret) {
        EXPECT_TRUE(tag->AsString().startsWith(u'x')) << tag->AsString().toStdString();
        EXPECT_FALSE(tag->AsString().contains(c.Value));
      } else {
        EXPECT_EQ(tag->AsString(), c.Stored.isEmpty() ? c.Value : c.Stored);
      }
      EXPECT_EQ(site->GetModified(), c.Marking != TMarking::NoMark);
      // The same value again.
      site->SetModified(false);
      c.Set(*site, c.Value);
      EXPECT_EQ(site->GetModified(), c.Marking == TMarking::Marks);
      EXPECT_EQ(c.Get(*site), c.Value);
    }
  }
};

} // namespace zvtest
