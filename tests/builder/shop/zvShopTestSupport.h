// A site generating its shop scripts: templates put into the shop templates folder, the
// site's message catalogue set by the test, and the scripts read back from "_zvsc/".
#pragma once

#include <QtCore/QDirIterator>

#include "sDVFiles.h"
#include "zvTestSupport.h"
#include "uzvCartFiles.h"
#include "uzvSiteBuildHooks.h"
#include "zvBuilderTestSupport.h"

// Readable texts in failures.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

namespace zvtest {

class ShopScriptTest : public GenerationTest {
protected:
  void SetUp() override {
    GenerationTest::SetUp();
    FSite->FML_LangISO639 = QStringLiteral("en");
    FSite->FML_LangISO639Ext.clear();
    CartFileSteps() = TZvCartFileSteps{};
  }
  void TearDown() override {
    CartFileSteps() = TZvCartFileSteps{};
    SiteBuildHooks() = TZvSiteBuildHooks{};
    GenerationTest::TearDown();
  }
  // The site's message catalogue: "id=text" lines.
  void SetSiteTexts(const QString& lines) { FSite->FML_LC_SiteDef = lines; }
  // A template whose every line is "name|%name%|" for the placeholders given.
  static void PutPlaceholderTemplate(const QString& name, const QStringList& placeholders) {
    QString text;
    for (const QString& p : placeholders) text += p + u'|' + u'%' + p + u'%' + u'|' + QStringLiteral("\n");
    PutTemplate(name, text.toUtf8());
  }
  // The value a placeholder line of such a template received; "<missing>" without the line.
  // (Templates are read with CR LF line breaks and without the break at their end.)
  QString ValueOf(const QString& script, const QString& placeholder) const {
    const QString text = Script(script);
    const QString start = placeholder + u'|';
    const qsizetype at = text.indexOf(start);
    if (at < 0) return QStringLiteral("<missing>");
    const qsizetype from = at + start.size();
    qsizetype end = text.indexOf(QStringLiteral("|\r\n"), from);
    if (end < 0) end = text.endsWith(u'|') ? text.size() - 1 : -1;
    return text.mid(from, end - from);
  }
  // A written shop file's text, "<none>" when it was not written.
  QString Script(const QString& name) const {
    const QString file = Out(QStringLiteral("_zvsc/") + name);
    if (!QFileInfo::exists(file)) return QStringLiteral("<none>");
    return QString::fromUtf8(ReadBytes(file));
  }
  // Every script written into the shop folder, by file name.
  QStringList WrittenScripts() const {
    QStringList names;
    QDirIterator it(Out(QStringLiteral("_zvsc")), {QStringLiteral("*.js")}, QDir::Files);
    while (it.hasNext()) names << QFileInfo(it.next()).fileName();
    names.sort();
    return names;
  }
};

// Whether node accepts the script file's syntax; the error output in message. Without node
// the test ends skipped (a failure under CI=true) and the answer is true: nothing else to check.
inline bool NodeAcceptsFile(const QString& file, QString* message,
                            const std::source_location& where = std::source_location::current()) {
  if (!HavePeer(QStringLiteral("node"), where)) return true;
  return RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, message, kWaitMs, where) == 0;
}

} // namespace zvtest
