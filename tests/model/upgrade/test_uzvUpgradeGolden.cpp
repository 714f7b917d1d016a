// Old sites opened end to end and compared with their upgraded golden results.
//
// Each case is a folder of tests/fixtures/upgrade/:
//   site/       the site as an older version left it (copied to a temporary folder);
//               "{ZVVERSION}" in its site file stands for the running program's version
//   user/       optional files of the user's program data folder (Zarvo.ini, templates)
//   program/    optional files of the program's data folder
//   case.txt    "site <file name>" and one "file <root>/<path>" line per file compared
//               (roots: site, user, program); "mask <pattern>" for a value that differs
//               from run to run (a random uid): the text its first group matches becomes
//               {MASKED} in the compared document; "#" starts a comment
//   expected/   the golden results: the saved site file, tree.txt (every entry of the
//               site folder after opening), messages.txt (messages shown at the first
//               opening, when any; a second opening shows none),
//               events.txt (captcha folders built and media titles removed, when any) and
//               files/<root>/<path> for each compared file. A compared file without a
//               golden copy must be absent after opening.
//               PENDING, when present, names a conversion the golden already shows but
//               that is not built yet: a mismatch then skips the case instead of failing.
//
// The site is opened and saved as the main window does, compared, then opened and saved a
// second time and compared with the same golden results: the upgraded site is in order, so
// the steps run at every opening find nothing more to change, and nothing is built again.
//
// ZV_UPDATE_GOLDEN=1 rewrites the expected folders from what the program produces now
// (a PENDING case too: run it once the conversion it waits for is built, then remove the
// PENDING file). Read the differences before committing them.
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>

#include <optional>

#include "sDVFiles.h"
#include "uzvSiteServices.h"
#include "zvSiteTestSupport.h"

namespace test_uzvUpgradeGolden {

// One case per version stamp whose gates differ, named after the stamp.
const char* const kCases[] = {"3.2.0", "6.0.4",  "11.0.3", "12.1.4.963", "12.1.4.964",    "13.0.6",
                              "13.0.7", "14.0.5", "14.0.6",     "14.0.6-banner", "current",
                              "text-forms"};

bool UpdateGolden() { return qEnvironmentVariable("ZV_UPDATE_GOLDEN") == QLatin1String("1"); }

QString CaseDir(const QString& name) { return zvtest::Fixture(QStringLiteral("upgrade/") + name) + QLatin1Char('/'); }

struct TCaseFile {
  QString SiteFile;
  QStringList Files; // "<root>/<path>"
  QList<QRegularExpression> Masks;
};

TCaseFile ReadCaseFile(const QString& file) {
  TCaseFile c;
  for (QString line : QString::fromUtf8(zvtest::ReadBytes(file)).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QString key = line.left(blank), value = line.mid(blank + 1).trimmed();
    if (key == QLatin1String("site")) {
      c.SiteFile = value;
    } else if (key == QLatin1String("file")) {
      c.Files << value;
    } else if (key == QLatin1String("mask")) {
      c.Masks << QRegularExpression(value);
      EXPECT_TRUE(c.Masks.last().isValid() && c.Masks.last().captureCount() >= 1)
          << "mask needs a valid pattern with a group: " << value.toStdString();
    } else {
      ADD_FAILURE() << "unknown line in " << file.toStdString() << ": " << line.toStdString();
    }
  }
  return c;
}

// Copies a folder tree into a folder (ending with "/"), replacing the version placeholder
// in site files.
void CopyTree(const QString& from, const QString& to) {
  if (!QFileInfo(from).isDir()) return;
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    QByteArray bytes = zvtest::ReadBytes(file);
    if (file.endsWith(QLatin1String(".xml"))) bytes.replace("{ZVVERSION}", ZvVersionString().toUtf8());
    zvtest::WriteBytes(to + file.mid(from.size() + 1), bytes);
  }
}

// Every file and folder below a folder, relative, sorted; folders end with "/".
QString TreeListing(const QString& dir) {
  QStringList entries;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    entries << path.mid(dir.size()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
  }
  entries.sort();
  return entries.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The saved site document with what differs from one run to the next masked: the time of
// saving, and the running program's version (the stamp itself is checked separately).
QString MaskedDocument(const QByteArray& bytes, const QList<QRegularExpression>& masks) {
  QString text = QString::fromUtf8(bytes);
  for (const QRegularExpression& mask : masks) {
    QString masked;
    qsizetype done = 0;
    for (auto it = mask.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.capturedStart(1) < 0) continue;
      masked += text.mid(done, m.capturedStart(1) - done) + QStringLiteral("{MASKED}");
      done = m.capturedEnd(1);
    }
    text = masked + text.mid(done);
  }
  static const QRegularExpression saved(QStringLiteral("<lastmodificationdate>.*</lastmodificationdate>"),
                                        QRegularExpression::DotMatchesEverythingOption |
                                            QRegularExpression::InvertedGreedinessOption);
  text.replace(saved, QStringLiteral("<lastmodificationdate>{SAVED}</lastmodificationdate>"));
  text.replace(QStringLiteral("<zvversion>") + ZvVersionString() + QStringLiteral("</zvversion>"),
               QStringLiteral("<zvversion>{ZVVERSION}</zvversion>"));
  return text;
}

// The first differing line of two texts with a little context, for the failure message.
std::string Difference(const QString& expected, const QString& actual) {
  const QStringList e = expected.split(QLatin1Char('\n')), a = actual.split(QLatin1Char('\n'));
  qsizetype i = 0;
  while (i < e.size() && i < a.size() && e.at(i) == a.at(i)) ++i;
  QString out = QStringLiteral("first difference at line %1\n").arg(i + 1);
  for (qsizetype k = qMax<qsizetype>(0, i - 2); k < qMin(i + 4, qMax(e.size(), a.size())); ++k) {
    if (k < e.size()) out += QStringLiteral("  expected: ") + e.at(k) + QLatin1Char('\n');
    if (k < a.size()) out += QStringLiteral("  actual:   ") + a.at(k) + QLatin1Char('\n');
  }
  return out.toStdString();
}

// A media library that records the removal of every media title.
class RecordingMediaLib : public TZvPlainSiteMediaLib {
public:
  explicit RecordingMediaLib(QStringList* events) : FEvents(events) {}
  void DeleteAllMediaTitles() override { FEvents->append(QStringLiteral("media titles removed")); }

private:
  QStringList* FEvents;
};

class UpgradeGoldenTest : public zvtest::SiteTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Captcha pictures are random: the folders they are built in are what is compared.
    SetSiteCaptchaBuilder([this](TZvSite&, const QString& folder) {
      FEvents << QStringLiteral("captcha built in ") + QString(folder).remove(FSiteDir);
    });
    SetSiteMediaLibFactory([this](TZvSite&, const QString&, const QString&) {
      return std::make_unique<RecordingMediaLib>(&FEvents);
    });
    FCase = QString::fromLatin1(GetParam());
    FCaseDir = CaseDir(FCase);
    FExpected = FCaseDir + QStringLiteral("expected/");
    FSiteDir = PathOf(QStringLiteral("sites/") + FCase) + QLatin1Char('/');
    CopyTree(FCaseDir + QStringLiteral("site"), FSiteDir);
    CopyTree(FCaseDir + QStringLiteral("user"), DataDir());
    // The shipped payment templates, unless the case brings its own.
    CopyTree(zvtest::DataDir() + QStringLiteral("/templates/shopcart"), ShopcartDir());
    CopyTree(FCaseDir + QStringLiteral("program"), ProgramDataDir());
  }

  void TearDown() override {
    SetSiteCaptchaBuilder({});
    SetSiteMediaLibFactory({});
    SiteTest::TearDown();
  }

  QString RootDir(const QString& root) const {
    if (root == QLatin1String("site")) return FSiteDir;
    if (root == QLatin1String("user")) return DataDir();
    if (root == QLatin1String("program")) return ProgramDataDir();
    ADD_FAILURE() << "unknown root " << root.toStdString();
    return PathOf(QStringLiteral("nowhere/"));
  }

  // Opens the site, saves it as the main window does after opening, and returns the
  // messages shown meanwhile.
  QString OpenAndSave(const TCaseFile& c) {
    HeadlessAppServices().Reset();
    FEvents.clear();
    {
      TZvSite site(FSiteDir + c.SiteFile, true);
      EXPECT_EQ(site.XMLData()->ReadString(QStringLiteral("site.general.zvversion")), ZvVersionString());
      EXPECT_TRUE(site.GetModified());
      EXPECT_TRUE(site.Save());
    }
    return HeadlessAppServices().Messages().join(QLatin1Char('\n'));
  }

  // Compares one result with its golden file (or writes it when updating); an absent
  // result goes with an absent golden file.
  void Compare(const QString& what, const QString& golden, const std::optional<QByteArray>& actual) {
    if (UpdateGolden()) {
      if (actual) {
        zvtest::WriteBytes(golden, *actual);
      } else {
        QFile::remove(golden);
      }
      return;
    }
    const bool haveGolden = QFileInfo::exists(golden);
    if (haveGolden != actual.has_value()) {
      FDiffs.push_back(what.toStdString() + (actual ? ": present, its golden file is missing" : ": missing after opening"));
      return;
    }
    if (!actual) return;
    const QByteArray expected = zvtest::ReadBytes(golden);
    if (expected != *actual) {
      FDiffs.push_back(what.toStdString() + ": " + Difference(QString::fromUtf8(expected), QString::fromUtf8(*actual)));
    }
  }

  void CompareAll(const TCaseFile& c, const QString& messages, const char* opening) {
    const QString prefix = QString::fromLatin1(opening) + QStringLiteral(" opening, ");
    const QByteArray document = zvtest::ReadBytes(FSiteDir + c.SiteFile);
    Compare(prefix + c.SiteFile, FExpected + c.SiteFile, MaskedDocument(document, c.Masks).toUtf8());
    Compare(prefix + QStringLiteral("site folder"), FExpected + QStringLiteral("tree.txt"),
            TreeListing(FSiteDir).toUtf8());
    // What the version-gated steps build or tell happens at the first opening only.
    if (QLatin1String(opening) == QLatin1String("first")) {
      Compare(prefix + QStringLiteral("messages"), FExpected + QStringLiteral("messages.txt"),
              messages.isEmpty() ? std::nullopt : std::optional<QByteArray>(messages.toUtf8() + '\n'));
      Compare(prefix + QStringLiteral("events"), FExpected + QStringLiteral("events.txt"),
              FEvents.isEmpty() ? std::nullopt : std::optional<QByteArray>(FEvents.join('\n').toUtf8() + '\n'));
    } else {
      if (!FEvents.isEmpty())
        FDiffs.push_back(prefix.toStdString() + "built again: " + FEvents.join(QStringLiteral("; ")).toStdString());
      if (!messages.isEmpty()) FDiffs.push_back(prefix.toStdString() + "told again: " + messages.toStdString());
    }
    for (const QString& entry : c.Files) {
      const qsizetype slash = entry.indexOf(QLatin1Char('/'));
      const QString file = RootDir(entry.left(slash)) + entry.mid(slash + 1);
      Compare(prefix + entry, FExpected + QStringLiteral("files/") + entry,
              QFileInfo(file).isFile() ? std::optional<QByteArray>(zvtest::ReadBytes(file)) : std::nullopt);
    }
  }

  QString FCase, FCaseDir, FExpected, FSiteDir;
  QStringList FEvents;
  std::vector<std::string> FDiffs;
};

TEST_P(UpgradeGoldenTest, OpensToItsGoldenResult) {
  const TCaseFile c = ReadCaseFile(FCaseDir + QStringLiteral("case.txt"));
  ASSERT_FALSE(c.SiteFile.isEmpty()) << "case.txt names no site file";
  ASSERT_TRUE(QFileInfo::exists(FSiteDir + c.SiteFile));

  CompareAll(c, OpenAndSave(c), "first");
  if (UpdateGolden()) return;
  CompareAll(c, OpenAndSave(c), "second");

  if (FDiffs.empty()) return;
  const QString pending = QString::fromUtf8(zvtest::ReadBytes(FExpected + QStringLiteral("PENDING"))).trimmed();
  if (!pending.isEmpty()) GTEST_SKIP() << "golden result awaits: " << pending.toStdString() << "\n" << FDiffs.front();
  for (const std::string& diff : FDiffs) ADD_FAILURE() << diff;
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& ch : name) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return "v" + name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UpgradeGoldenTest, ::testing::ValuesIn(kCases), CaseName);

} // namespace test_uzvUpgradeGolden
