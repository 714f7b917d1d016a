// The media object tests: the object tests' site and node, which checks and runs the page
// scripts the objects write.
#pragma once

#include "../zvObjectTestSupport.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace zvtest {

// Runs node on a script file holding text; with checkOnly, only its syntax is checked
// (`node --check`). out gets what the script wrote; false when node failed. Without node the
// test ends skipped (a failure under CI=true).
inline bool RunNode(const QString& text, bool checkOnly, QString* out = nullptr) {
  NeedPeer(QStringLiteral("node"));
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/page.js");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(text.toUtf8());
  f.close();
  QProcess node;
  node.start(QStringLiteral("node"), checkOnly ? QStringList{QStringLiteral("--check"), file} : QStringList{file});
  if (!node.waitForFinished(120000)) return false;
  if (out) *out = QString::fromUtf8(node.readAllStandardOutput());
  if (node.exitCode() != 0) qWarning("%s", node.readAllStandardError().constData());
  return node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0;
}

} // namespace zvtest
