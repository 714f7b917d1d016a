// Table checks of settings accessors: the default of a fresh site, what storing the default
// does by the setter's kind, and a round trip of another value.
#pragma once

#include <QtCore/QFileInfo>

#include <functional>

#include "zvSiteTestSupport.h"

namespace zvtest {

// One fresh site per test, with English as the interface language.
class OpenSiteTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    QDir().mkpath(DataDir());
    SettingsIni().WriteString("General", "Language", "en");
    FSite = NewSite();
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
};

enum class Kind { Marks, MarksIfChanged, Cart, CartIfChanged };

template <typename T>
struct SiteAccessorCase {
  const char* Path; // full element path from the root
  T Default;
  T Other;
  Kind SetterKind;
  std::function<T(TZvSite&)> Get;
  std::function<void(TZvSite&, const T&)> Set;
};

#define ZV_CASE(T, Name, Path, Default, Other, K)                                                                    \
  zvtest::SiteAccessorCase<T> {                                                                                      \
    Path, Default, Other, zvtest::Kind::K, [](TZvSite& s) { return T(s.Get##Name()); }, [](TZvSite& s, const T& v) { \
      s.Set##Name(v);                                                                                                \
    }                                                                                                                \
  }

// The generated shop scripts of the site's output folder, whose removal shows a cart setter.
inline QString PutShopScript(TZvSite& site) {
  const QString file = site.DirOutput() + QStringLiteral("_zvsc/cart.js");
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write("generated");
  return file;
}

template <typename T>
void CheckAccessor(TZvSite& site, const SiteAccessorCase<T>& c) {
  SCOPED_TRACE(c.Path);
  TXMLParser* doc = site.XMLData();
  doc->DeleteTag(QString::fromLatin1(c.Path));
  site.SetModified(false);
  EXPECT_EQ(c.Get(site), c.Default);
  EXPECT_FALSE(doc->FindTag(QString::fromLatin1(c.Path))) << "a getter never creates its element";

  const bool ifChanged = c.SetterKind == Kind::MarksIfChanged || c.SetterKind == Kind::CartIfChanged;
  const bool cart = c.SetterKind == Kind::Cart || c.SetterKind == Kind::CartIfChanged;
  QString script = PutShopScript(site);
  c.Set(site, c.Default);
  EXPECT_EQ(bool(doc->FindTag(QString::fromLatin1(c.Path))), !ifChanged);
  EXPECT_EQ(site.GetModified(), !ifChanged);
  EXPECT_EQ(QFileInfo::exists(script), ifChanged || !cart);

  site.SetModified(false);
  script = PutShopScript(site);
  c.Set(site, c.Other);
  EXPECT_EQ(c.Get(site), c.Other);
  EXPECT_TRUE(doc->FindTag(QString::fromLatin1(c.Path)));
  EXPECT_TRUE(site.GetModified());
  EXPECT_EQ(QFileInfo::exists(script), !cart);
}

} // namespace zvtest
