// The whole-site build tests' fixture: the two-language render site (English with German)
// with design output folders to mirror, a progress window that records its texts and can
// cancel, and a snapshot of a folder tree (bytes, times and inodes) to compare outputs.
#pragma once

#include <QtCore/QDirIterator>
#include <QtCore/QMap>
#include <QtCore/QProcess>

#include <sys/stat.h>

#include "../../render/zvRenderTestSupport.h"
#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvBodyHooks.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"

namespace zvtest {

class RecordingProgress : public IZvProgress {
public:
  void SetText(const QString& text) override { Texts << text; }
  void SetRange(int max) override { Max = max; }
  void SetPosition(int position) override { Position = position; }
  void StepIt() override { ++Position; }
  bool Cancelled() const override { return CancelAfter >= 0 && ++FChecks > CancelAfter; }
  QStringList Texts;
  int Max = -1, Position = 0;
  // Cancelled from the check after this many checks on (-1: never).
  int CancelAfter = -1;

private:
  mutable int FChecks = 0;
};

// One file of a snapshot.
struct FileState {
  QByteArray bytes;
  qint64 mtimeNs = 0;
  quint64 inode = 0;
  bool operator==(const FileState& o) const {
    return bytes == o.bytes && mtimeNs == o.mtimeNs && inode == o.inode;
  }
};

inline QMap<QString, FileState> Snapshot(const QString& folder) {
  QMap<QString, FileState> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    FileState state;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) state.bytes = f.readAll();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
      state.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      state.inode = st.st_ino;
    }
    files.insert(path.mid(folder.size()), state);
  }
  return files;
}

class SiteBuildTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    // The shipped English site messages.
    QFile::copy(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt"),
                LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"));
    FSite->FML_LoadLCFiles();
  }
  void TearDown() override {
    SiteBuildHooks() = TZvSiteBuildHooks{};
    // A test that registers the builder's hooks registers the service files too: with them a
    // site opened by a later test in this process would run its design pass of the services.
    SetSiteServiceFiles(nullptr);
    BodyHooks().GeneratePage = FSavedGeneratePage ? FSavedGeneratePage : BodyHooks().GeneratePage;
    HeadlessAppServices().SetCurrentSite(nullptr);
    RenderTest::TearDown();
  }
  QString Design(const QString& rel) const { return FSite->FDirOutputDesign + rel; }
  QString Preview(const QString& rel = QString()) const { return FSite->FDirOutputPreview + rel; }
  QString Publish(const QString& rel = QString()) const { return FSite->FDirOutputPublish + rel; }
  static void Put(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool LogHas(const QString& text) const {
    for (const QString& line : HeadlessAppServices().LogLines())
      if (line.contains(text)) return true;
    return false;
  }
  // A new site made from the program's own template, with the site theme registered, made the
  // current site.
  std::unique_ptr<TZvSite> NewTemplateSite(const QString& name) {
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = DataDir();
    f.SitesDir = PathOf(QStringLiteral("sites"));
    SetZvFolders(f);
    RegisterSiteTheme();
    HeadlessAppServices().SetCurrentSite(nullptr);
    TZvSiteArchives::CreateNewSite(name);
    auto site = std::make_unique<TZvSite>(SitesDir() + name + QStringLiteral("/site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(site.get());
    return site;
  }
  // Page files directly in a folder.
  static QStringList Pages(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDir::Name);
  }

  std::function<QString(TZvSite&, const TZvTopicRef&, const TZvItemRef&)> FSavedGeneratePage;
};

inline bool UnzipAccepts(const QString& archive) {
  return RunTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}) == 0;
}

} // namespace zvtest
