// Table-driven checks of settings accessors: the default of a fresh site, the round trip of a
// new value into its element, and what the setter marks (site modified, shop scripts stale).
#pragma once

#include <functional>

#include "zvSiteTestSupport.h"

namespace zvtest {

// What a setter does, as seen from outside.
enum class TMarks {
  Marks,          // writes and marks, also when the value does not change
  MarksIfChanged, // writes and marks only a changed value
  Cart,           // as Marks, and the shop scripts become stale
  CartIfChanged,  // as MarksIfChanged, and the shop scripts become stale
  NoMark,         // writes, never marks
  NoMarkIfChanged // writes a changed value only, never marks
};

struct AccessorCase {
  const char* name;
  const char* path;       // the element, from the root
  QString defaultValue;   // the getter's answer on a fresh site
  QString newValue;       // a value other than the default
  QString storedText;     // the element's text after setting newValue
  TMarks marks;
  std::function<QString(TZvSite&)> get;
  std::function<void(TZvSite&, const QString&)> set;
};

template <class G, class S>
AccessorCase BoolAccessor(const char* name, const char* path, bool def, TMarks marks, G get, S set) {
  const QString d = def ? "1" : "0", n = def ? "0" : "1";
  return {name, path, d, n, n, marks, [get](TZvSite& s) { return QString(std::invoke(get, s) ? "1" : "0"); },
          [set](TZvSite& s, const QString& v) { std::invoke(set, s, v == "1"); }};
}

template <class G, class S>
AccessorCase IntAccessor(const char* name, const char* path, int def, int value, TMarks marks, G get, S set,
                         const QString& storedText = QString()) {
  return {name,
          path,
          QString::number(def),
          QString::number(value),
          storedText.isEmpty() ? QString::number(value) : storedText,
          marks,
          [get](TZvSite& s) { return QString::number(std::invoke(get, s)); },
          [set](TZvSite& s, const QString& v) { std::invoke(set, s, v.toInt()); }};
}

template <class G, class S>
AccessorCase StrAccessor(const char* name, const char* path, const QString& def, const QString& value,
                         TMarks marks, G get, S set) {
  // Line breaks are stored as "{CRLF}".
  const QString stored = QString(value).replace("\r\n", "{CRLF}");
  return {name, path, def, value, stored, marks, [get](TZvSite& s) { return QString(std::invoke(get, s)); },
          [set](TZvSite& s, const QString& v) { std::invoke(set, s, v); }};
}

class SettingsAccessorTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    FSite->SetModified(false);
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }

  QString CartFile() const { return FSite->DirOutput() + "_zvsc/cart.js"; }
  void MakeCartFile() const {
    QDir().mkpath(QFileInfo(CartFile()).absolutePath());
    QFile f(CartFile());
    f.open(QIODevice::WriteOnly);
  }
  bool CartCleared() const { return !QFileInfo::exists(CartFile()); }
  TXMLTag* Element(const char* path) const { return FSite->XMLData()->FindTag(path); }

  // Fresh-site defaults first (reading creates no element), then per case: setting the
  // default and setting a new value, with the marks each one leaves.
  void CheckAccessors(const std::vector<AccessorCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.get(*FSite), c.defaultValue);
      EXPECT_EQ(Element(c.path), nullptr);
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const bool ifChanged = c.marks == TMarks::MarksIfChanged || c.marks == TMarks::CartIfChanged ||
                             c.marks == TMarks::NoMarkIfChanged;
      const bool marks = c.marks != TMarks::NoMark && c.marks != TMarks::NoMarkIfChanged;
      const bool cart = c.marks == TMarks::Cart || c.marks == TMarks::CartIfChanged;

      FSite->SetModified(false);
      MakeCartFile();
      c.set(*FSite, c.defaultValue);
      EXPECT_EQ(Element(c.path) != nullptr, !ifChanged) << "element after storing the default";
      EXPECT_EQ(FSite->GetModified(), marks && !ifChanged) << "modified after storing the default";
      EXPECT_EQ(CartCleared(), cart && !ifChanged) << "shop scripts after storing the default";

      FSite->SetModified(false);
      MakeCartFile();
      c.set(*FSite, c.newValue);
      ASSERT_NE(Element(c.path), nullptr);
      EXPECT_EQ(Element(c.path)->AsString(), c.storedText);
      EXPECT_EQ(c.get(*FSite), c.newValue);
      EXPECT_EQ(FSite->GetModified(), marks) << "modified after a change";
      EXPECT_EQ(CartCleared(), cart) << "shop scripts after a change";
    }
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
