// The booking tests' site: the render fixture with the booking templates of the build's data
// folder installed as the program's, or small stand-ins whose every line is known.
#pragma once

#include <QtCore/QDirIterator>

#include "../../zvRenderTestSupport.h"

#include "sDVFiles.h"
#include "uzvBookingWidget.h"
#include "uzvFolders.h"

namespace zvtest {

class BookingTest : public RenderTest {
protected:
  // The shipped booking templates.
  void InstallShippedTemplates() {
    const QString from = DataDir() + QStringLiteral("/templates/iserv/booking");
    const QString to = IServDir() + QStringLiteral("booking/");
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    int n = 0;
    while (it.hasNext()) {
      const QString f = it.next();
      QFile::remove(to + it.fileName());
      ASSERT_TRUE(QFile::copy(f, to + it.fileName())) << f.toStdString();
      ++n;
    }
    ASSERT_GT(n, 10) << from.toStdString();
  }
  // A stand-in template.
  static void Template(const QString& name, const QString& text) {
    QDir().mkpath(IServDir() + QStringLiteral("booking/"));
    ASSERT_TRUE(SaveTextFileUTF8(IServDir() + QStringLiteral("booking/") + name, text, false));
  }
  QString Out(const QString& name) const { return FSite->FDirOutput + QStringLiteral("_iserv/booking/") + name; }
  // A written booking file without its byte-order mark (which PHP scripts do not have);
  // "missing" when there is none.
  QString Written(const QString& name) const {
    const QByteArray b = ReadBytes(Out(name));
    if (!QFileInfo::exists(Out(name))) return QStringLiteral("missing");
    const bool php = name.endsWith(QLatin1String(".php"));
    EXPECT_EQ(b.startsWith("\xEF\xBB\xBF"), !php) << name.toStdString();
    return QString::fromUtf8(php ? b : b.mid(3));
  }
  QString Block(const QString& mode, const QString& texts, const QString& config, const QString& colors,
                const QString& lang = QStringLiteral("en"), const QString& ui = QStringLiteral("en")) {
    Pass(mode == QLatin1String("design") || mode == QLatin1String("preview") ? mode : QStringLiteral("publish"), lang);
    return BuildBookingWidget(*FSite, mode, lang, ui, QStringLiteral("_iserv/booking/api.php"), texts, config, colors);
  }
};

} // namespace zvtest
