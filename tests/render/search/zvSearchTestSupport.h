// The search tests' site: the authored fixture "search" (a nameless English site with a home
// page, a page without title, a catalogue, albums of two items and of one, and topics the
// search leaves out), opened in a temporary folder, with the shipped search engine and site
// texts in the program folders. Scripts are run in node.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>

#include "../zvRenderTestSupport.h"
#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvSearchIndex.h"

namespace zvtest {

class SearchTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    ResetEditorFlags();
    SeedZvRandom(1);
    RegisterRenderHooks();
    InstallEngine();
    InstallSiteTexts();
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("search")) + QStringLiteral("site14.xml"), true);
    TZvTopic* secret = FSite->GetTopicFromUID(QStringLiteral("Secret01"));
    secret->SetProtectionMode(QStringLiteral("password"));
    secret->SetPassword(QStringLiteral("open sesame"));
    Pass(QStringLiteral("publish"));
  }
  void TearDown() override {
    FSite.reset();
    ResetEditorFlags();
    SiteTest::TearDown();
  }

  static void InstallEngine() {
    QDir().mkpath(SearchDir());
    QFile::remove(SearchDir() + QStringLiteral("search.js"));
    ASSERT_TRUE(QFile::copy(DataDir() + QStringLiteral("/templates/scripts/search/search.js"), SearchDir() + QStringLiteral("search.js")));
  }
  static void InstallSiteTexts() {
    WriteBytes(::LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"),
               ReadBytes(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
  }
  void Pass(const QString& mode, const QString& lang = QStringLiteral("en")) {
    FSite->SetMode(mode);
    FSite->SetFMLVars(lang, false);
  }
  QString PageOf(const char* uid) {
    return GetPageFN(*FSite, TZvTopicRef::Of(FSite->GetTopicFromUID(QString::fromLatin1(uid))), TZvItemRef::None());
  }
  QString ItemPageOf(const char* uid, int itemIndex) {
    TZvTopic* t = FSite->GetTopicFromUID(QString::fromLatin1(uid));
    return GetPageFN(*FSite, TZvTopicRef::Of(t), TZvItemRef::Of(t->Item_GetEnabledItems().at(itemIndex)));
  }
  // The paragraph (brick value) of a topic with that uid.
  TXMLTag* Para(const char* topicUid, const char* bvUid) {
    TZvTopic* t = FSite->GetTopicFromUID(QString::fromLatin1(topicUid));
    for (TXMLTag* item : t->Item_GetAllItems())
      for (TXMLTag* bv : t->Item_GetBrickVals(item, -1))
        if (bv->GetAttr(QStringLiteral("uid")) == QLatin1String(bvUid)) return bv;
    return nullptr;
  }

  // Runs the script file in node once per case, each in a fresh context with
  // window.location.search set to the case's query, then the case's expression; gives the
  // expressions' values (null for a case that failed; the output in *error when node failed).
  QJsonArray EvalMany(const QString& scriptFile, const QList<QPair<QString, QString>>& cases, QString* error = nullptr) {
    const QString harness = PathOf(QStringLiteral("harness.js"));
    if (!QFileInfo::exists(harness))
      WriteBytes(harness,
                 "const fs = require('fs'), vm = require('vm');\n"
                 "const code = fs.readFileSync(process.argv[2], 'utf8');\n"
                 "const cases = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));\n"
                 "process.stdout.write(JSON.stringify(cases.map(function (c) {\n"
                 "  const ctx = { window: { location: { search: c[0] } } };\n"
                 "  vm.createContext(ctx);\n"
                 "  try { vm.runInContext(code, ctx, { filename: process.argv[2] });\n"
                 "        const v = vm.runInContext(c[1], ctx); return v === undefined ? null : v; }\n"
                 "  catch (e) { return 'ERROR: ' + e; }\n"
                 "})));\n");
    QJsonArray list;
    for (const auto& c : cases) list.append(QJsonArray{c.first, c.second});
    const QString casesFile = PathOf(QStringLiteral("cases.json"));
    WriteBytes(casesFile, QJsonDocument(list).toJson());
    QString out;
    const int rc = RunTool(QStringLiteral("node"), {harness, scriptFile, casesFile}, &out);
    if (error) *error = out;
    if (rc != 0) return QJsonArray();
    return QJsonDocument::fromJson(out.toUtf8()).array();
  }
  QJsonValue Eval(const QString& scriptFile, const QString& query, const QString& expression, QString* error = nullptr) {
    const QJsonArray r = EvalMany(scriptFile, {{query, expression}}, error);
    return r.isEmpty() ? QJsonValue() : r.at(0);
  }
  // The index script of the pass written by the generator; its path.
  QString WriteIndex() {
    EXPECT_TRUE(GenerateSearchEngineFiles(*FSite, false));
    return FSite->DirOutput() + QStringLiteral("_scripts/search/search") + FSite->FML_LangISO639Ext + QStringLiteral(".js");
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
