// The program's own shop script templates, filled by the shop generator for a small shop,
// are scripts node accepts: every template in every mode, for a sub-language, and in both
// twins (the plain templates and the ".sec" ones a minifying build reads).
#include <QtCore/QRegularExpression>

#include "uzvProductData.h"
#include "uzvTopic.h"
#include "zvShopFixture.h"
#include "zvShopTestSupport.h"

namespace test_uzvShopTemplates {

namespace {

// The files node cannot compile as scripts, one line each ("file: error"); one node for all.
QString NodeCompileErrors(const QStringList& files) {
  QString out;
  zvtest::RunTool(QStringLiteral("node"),
                  QStringList{QStringLiteral("-e"),
                              QStringLiteral("const fs=require('fs'),vm=require('vm');"
                                             "for(const f of process.argv.slice(1)){try{new vm.Script(fs.readFileSync(f,'utf8'),"
                                             "{filename:f})}catch(e){console.log(f+': '+e.message)}}")} +
                      files,
                  &out);
  return out.trimmed();
}

class ShopTemplatesTest : public zvtest::ShopScriptTest {
protected:
  void SetUp() override {
    ShopScriptTest::SetUp();
    FSite->FObfExt.clear();
  }
  void TearDown() override {
    FSite->FObfExt.clear();
    ShopScriptTest::TearDown();
  }
  void AddCatalogue() {
    TZvTopic* shop = FSite->AddTopic(QStringLiteral("catalogue"), QStringLiteral("Shop"), QStringLiteral("Shop"), true, false);
    ASSERT_TRUE(shop);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    ASSERT_TRUE(shop->Item_Add(false, QStringLiteral("Blue \"mug\" \\"), QString(), QStringLiteral("12.50")));
    ASSERT_TRUE(shop->Item_Add(false, QStringLiteral("Shirt"), QString(), QStringLiteral("20.00")));
  }
};

TEST_F(ShopTemplatesTest, EveryTemplateFilledForAShopPassesNodeInBothTwins) {
  zvtest::NeedPeer("node");
  const QString staged = zvtest::DataDir() + "/templates/shopcart/";
  ASSERT_TRUE(QFileInfo::exists(staged + "zvsc.data.js"));
  InstallShippedShopTemplates();
  zvtest::PutFixtureShopSettings(*FSite);
  FSite->SetSE_Type(QStringLiteral("catalog"));
  AddCatalogue();
  RegisterShopDataSteps();

  const QStringList names = {"shop", "zvsc.checkout", "zvsc.common", "zvsc.custform", "zvsc.data", "zvsc.delmode",
                             "zvsc.paymode", "zvsc.paywith", "zvsc.realtime", "zvsc.search2", "zvsc.shopcart",
                             "zvsc.validate"};
  for (const QString& name : names) {
    EXPECT_TRUE(QFileInfo::exists(staged + name + ".js")) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(staged + name + ".sec.js")) << name.toStdString();
  }
  const struct {
    const char *obf, *mode, *lang, *ext;
  } passes[] = {{"", "design", "en", ""},     {"", "preview", "en", ""},     {"", "publish", "en", ""},
                {"", "publish", "de", "-de"}, {".sec", "design", "en", ""}, {".sec", "preview", "en", ""},
                {".sec", "publish", "en", ""}};
  for (const auto& p : passes) {
    const std::string pass = std::string(p.obf) + " " + p.mode + " " + p.lang;
    SetPass(p.mode);
    FSite->FObfExt = QLatin1String(p.obf);
    FSite->FML_LangISO639 = QLatin1String(p.lang);
    FSite->FML_LangISO639Ext = QLatin1String(p.ext);
    QDir(Out("_zvsc")).removeRecursively();
    GenerateCartFiles(*FSite);
    QStringList files;
    for (const QString& name : names) {
      const QString file = Out("_zvsc/" + name + QLatin1String(p.ext) + ".js");
      files << file;
      const QString text = Script(name + QLatin1String(p.ext) + ".js");
      ASSERT_NE(text, "<none>") << pass << " " << name.toStdString();
      EXPECT_FALSE(text.trimmed().isEmpty()) << pass << " " << name.toStdString();
      // Every placeholder and marker is gone.
      static const QRegularExpression left(QStringLiteral("%[A-Z][A-Z0-9_]+%|#PREVIEW_ALERT_[A-Z]+#"));
      EXPECT_FALSE(left.match(text).hasMatch()) << pass << " " << name.toStdString() << ": "
                                                << left.match(text).captured().toStdString();
    }
    files << Out("_zvsc/pm.cash" + QLatin1String(p.ext) + ".js");
    EXPECT_EQ(NodeCompileErrors(files), "") << pass;
    // The design guard of the delivery step runs only on design pages.
    const QString delmode = Script("zvsc.delmode" + QLatin1String(p.ext) + ".js");
    EXPECT_EQ(delmode.contains("if(true)"), std::string(p.mode) == "design") << pass;
    EXPECT_FALSE(delmode.contains("false==true")) << pass;
    // The cash payment mode's script beside them.
    EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/pm.cash" + QLatin1String(p.ext) + ".js"))) << pass;
  }
}

} // namespace

} // namespace test_uzvShopTemplates
