// The authored payment templates of tests/fixtures/payment, installed into the shop
// templates folder of the test's program folders.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "uzvFolders.h"
#include "zvTestSupport.h"

namespace zvtest {

// Copies the templates into ShopcartDir(); names leaves out the ones a test wants missing.
inline void InstallPaymentTemplates(const QStringList& names = {}) {
  const QDir source(Fixture(QStringLiteral("payment/shopcart")));
  QDir().mkpath(ShopcartDir());
  for (const QString& name : source.entryList(QDir::Files))
    if (names.isEmpty() || names.contains(name)) {
      QFile::remove(ShopcartDir() + name);
      ASSERT_TRUE(QFile::copy(source.filePath(name), ShopcartDir() + name)) << name.toStdString();
    }
}

} // namespace zvtest
