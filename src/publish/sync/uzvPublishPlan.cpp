#include "uzvPublishPlan.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVWriteJournal.h"
#include "uzvAppServices.h"
#include "uzvPubManifest.h"
#include "uzvTransferRun.h"

using namespace zvsync;

namespace {

// The words of the renames memory.
struct TRenamesWord {
  TZvHostRenames Renames;
  const char* Word;
};
const TRenamesWord kRenamesWords[] = {
    {TZvHostRenames::RenameOver, "rename"},
    {TZvHostRenames::DeleteFirst, "delete"},
    {TZvHostRenames::Refused, "own-name"},
};

// The host of an address as the renames memory names it: scheme, login and host, no folder.
QString HostPlace(const QString& address) { return PublishPlaceOf(address, QString()); }

// Whether two "/" paths are the same or one lies below the other, without regard to case (a
// host may ignore it).
bool Within(const QString& path, const QString& folder) {
  return path.compare(folder, Qt::CaseInsensitive) == 0 ||
         path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

namespace {

// How many files the host may lack before the run reads what it holds first (a listing of the
// whole folder, which costs about what sending a few files costs), and how many entries of
// the last publication that listing may bring per such file: sent under their own names, they
// spare two exchanges with the host each.
constexpr qsizetype kNewFilesForAListing = 16;
constexpr qsizetype kListedPerNewFile = 8;

} // namespace

TZvSendWay SendWayOf(TZvHostRenames host, bool onHost) {
  switch (host) {
  case TZvHostRenames::Refused: return TZvSendWay::OwnName;
  case TZvHostRenames::DeleteFirst: return onHost ? TZvSendWay::RemoveFirst : TZvSendWay::Rename;
  case TZvHostRenames::RenameOver:
  case TZvHostRenames::Unknown: break;
  }
  return TZvSendWay::Rename;
}

QString PublishPlaceOf(const QString& address, const QString& remoteFolder) {
  QString rest = address.trimmed();
  QString scheme;
  const qsizetype sep = rest.indexOf(QStringLiteral("://"));
  if (sep >= 0) {
    scheme = rest.left(sep).toLower();
    rest = rest.mid(sep + 3);
  }
  QString user;
  const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
  if (at >= 0) {
    user = rest.left(at).section(QLatin1Char(':'), 0, 0);
    rest = rest.mid(at + 1);
  }
  return scheme + QStringLiteral("://") + user + QLatin1Char('@') + rest.toLower() + QLatin1Char(' ') + remoteFolder;
}

TZvHostRenames HostRenames(const QString& logFolder, const QString& address) {
  const QString file = WithSlash(logFolder) + ZvPubReplaceName;
  if (!QFileInfo::exists(file)) return TZvHostRenames::Unknown;
  try {
    const QStringList lines = LoadTextFileAuto(file).split(kCrLf);
    if (lines.value(0) != HostPlace(address)) return TZvHostRenames::Unknown;
    for (const TRenamesWord& w : kRenamesWords)
      if (lines.value(1) == QLatin1String(w.Word)) return w.Renames;
  } catch (const EDVFileError&) {}
  return TZvHostRenames::Unknown;
}

void RememberHostRenames(const QString& logFolder, const QString& address, TZvHostRenames renames) {
  const QString file = WithSlash(logFolder) + ZvPubReplaceName;
  if (renames == TZvHostRenames::Unknown) {
    // Forgotten only for this host: the memory of another stays.
    if (HostRenames(logFolder, address) != TZvHostRenames::Unknown) QFile::remove(file);
    return;
  }
  QString word;
  for (const TRenamesWord& w : kRenamesWords)
    if (w.Renames == renames) word = QLatin1String(w.Word);
  bool written = false;
  QString error;
  QDir().mkpath(logFolder);
  if (!ReplaceFileIfChanged(file, {}, QString(HostPlace(address) + kCrLf + word + kCrLf).toUtf8(), &written, &error))
    AppServices().Log(QStringLiteral("How the host renames files could not be remembered: ") + error);
  else if (written)
    AppServices().Log(QStringLiteral("How the host renames files: ") + word);
}

QStringList PendingTempFolders(const QString& file, const QString& place, const QString& previousManifest,
                               bool previousOnHost) {
  QStringList folders;
  if (!QFileInfo::exists(file)) {
    if (!previousOnHost || previousManifest.trimmed().isEmpty()) return folders;
    QSet<QString> seen = {QString()};
    for (const TEntry& e : ParseManifest(previousManifest))
      for (QString f = FolderOf(e.Path); !f.isEmpty(); f = FolderOf(f)) seen.insert(f);
    for (const QString& f : std::as_const(seen))
      if (f.isEmpty() || IsInsidePath(f)) folders << f;
    folders.sort();
    return folders;
  }
  QString text;
  try {
    text = LoadTextFileAuto(file);
  } catch (const EDVFileError&) {
    return folders;
  }
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (lines.value(0) != place) return folders;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& f = lines.at(i);
    if (f == QLatin1String("."))
      folders << QString();
    else if (IsInsidePath(f))
      folders << f;
  }
  return folders;
}

void WritePendingTempFolders(const QString& file, const QString& place, const QSet<QString>& folders) {
  QStringList sorted(folders.cbegin(), folders.cend());
  sorted.sort();
  QString text = place + kCrLf;
  for (const QString& f : std::as_const(sorted)) text += (f.isEmpty() ? QStringLiteral(".") : f) + kCrLf;
  bool written = false;
  QString error;
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!ReplaceFileIfChanged(file, {}, text.toUtf8(), &written, &error))
    AppServices().Log(QStringLiteral("The places of temporary copies could not be written: ") + error);
}

namespace {

QString BesidePath(const QString& rel, QString (*nameOf)(const QString&)) {
  const QString folder = FolderOf(rel);
  const QString name = nameOf(rel.section(QLatin1Char('/'), -1));
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

} // namespace

TZvHostPaths ReadHostPaths(const QString& listing) {
  TZvHostPaths paths;
  for (QString line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!line.startsWith(QLatin1String("./"))) continue;
    line = line.mid(2);
    while (line.endsWith(QLatin1Char('/'))) line.chop(1);
    if (!line.isEmpty()) paths.insert(line.toLower());
  }
  return paths;
}

namespace {

// Some hosts hide files beginning with "." (".htaccess") from every question: such a file may be
// there all the same.
bool IsHiddenPath(const QString& rel) { return rel.startsWith(QLatin1Char('.')) || rel.contains(QLatin1String("/.")); }

} // namespace

QStringList UnlistedNewFiles(const TZvPublishPlan& plan, const TZvHostPaths& listed) {
  QStringList out;
  for (const QString& rel : plan.MaybeNew)
    if (!IsHiddenPath(rel) && !listed.contains(rel.toLower())) out << rel;
  return out;
}

void MarkNewFiles(TZvPublishPlan& plan, const QSet<QString>& absent) {
  for (const QString& rel : std::as_const(plan.MaybeNew))
    if (!IsHiddenPath(rel) && absent.contains(rel)) plan.Ways.insert(rel, TZvSendWay::NewFile);
}

QString TempPathOf(const QString& rel) { return BesidePath(rel, ZvTransferTempName); }

QString FormerPathOf(const QString& rel) { return BesidePath(rel, ZvTransferFormerName); }

TZvPublishPlan PlanPublication(const TZvPlanInput& in) {
  TZvPublishPlan plan;
  plan.Erase = in.Mode == QLatin1String("empty");
  const QList<TEntry> previous = ParseManifest(in.Previous);
  const QList<TEntry> current = plan.Erase ? QList<TEntry>() : ParseManifest(in.Current);
  const TZvPubFilesChanges changes = ComparePubFiles(in.Previous, in.Current, in.Mode, in.PreviousOnHost);
  plan.Sizes.reserve(current.size());
  for (const TEntry& e : current) plan.Sizes.insert(e.Path, e.Size);
  plan.BlogData = in.BlogData;

  // What the host holds of the last publication, and its folders.
  QSet<QString> onHost, hostFolders;
  if (in.PreviousOnHost)
    for (const TEntry& e : previous) {
      onHost.insert(e.Path);
      for (QString f = FolderOf(e.Path); !f.isEmpty(); f = FolderOf(f)) hostFolders.insert(f.toLower());
    }

  // The files, folder by folder, the top folder's pages last (what they show is there before
  // them).
  plan.Send = changes.Send;
  std::stable_sort(plan.Send.begin(), plan.Send.end(), [](const QString& a, const QString& b) {
    return a.contains(QLatin1Char('/')) && !b.contains(QLatin1Char('/'));
  });
  for (const QString& rel : std::as_const(plan.Send)) {
    const bool there = onHost.contains(rel);
    plan.Ways.insert(rel, SendWayOf(in.Renames, there));
    if (!there) plan.MaybeNew << rel;
  }
  plan.ListBefore = plan.MaybeNew.size() >= kNewFilesForAListing &&
                    (!in.PreviousOnHost || previous.size() <= kListedPerNewFile * plan.MaybeNew.size());

  // Removals: those in the way of a file sent first, the others once every file is in place.
  // A removed file in the way: a new file lies below it (a file become a folder). A removed
  // folder in the way: a new file has its name (a folder become a file); what it holds goes
  // with it.
  QSet<QString> sentPaths, sentFolders; // without regard to case
  for (const QString& rel : std::as_const(plan.Send)) {
    sentPaths.insert(rel.toLower());
    for (QString f = FolderOf(rel); !f.isEmpty(); f = FolderOf(f)) sentFolders.insert(f.toLower());
  }
  QStringList blocking;
  for (const QString& rel : changes.Removed)
    if (sentFolders.contains(rel.toLower())) blocking << rel;
  for (const QString& folder : changes.RemovedFolders)
    if (sentPaths.contains(folder.toLower())) blocking << folder + QLatin1Char('/');
  const auto before = [&](const QString& path) {
    for (const QString& b : std::as_const(blocking)) {
      if (b.endsWith(QLatin1Char('/')) ? Within(path, b.chopped(1)) : path.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    }
    return false;
  };
  for (const QString& rel : changes.Removed) (before(rel) ? plan.RemoveBefore : plan.RemoveAfter) << rel;
  for (const QString& f : changes.RemovedFolders) (before(f) ? plan.FoldersBefore : plan.FoldersAfter) << f;
  // A folder removed first is no folder of the host any more.
  for (const QString& f : std::as_const(plan.FoldersBefore)) hostFolders.remove(f.toLower());
  for (const QString& rel : std::as_const(plan.RemoveBefore)) hostFolders.remove(rel.toLower());

  if (plan.Send.isEmpty() && plan.BlogData.isEmpty()) return plan;
  plan.AskRenames = in.Renames == TZvHostRenames::Unknown && !plan.Send.isEmpty();

  // The files shared between connections where there are many, each connection's load its
  // bytes and a few exchanges with the host a file.
  const int connections = std::clamp(int(plan.Send.size() / 24), 1, std::max(1, in.MaxConnections));
  plan.Connections.resize(connections);
  QList<qint64> loads(connections, 0);
  QList<QSet<QString>> folders(connections);
  for (const QString& rel : std::as_const(plan.Send)) {
    const int g = int(std::min_element(loads.cbegin(), loads.cend()) - loads.cbegin());
    loads[g] += std::max<qint64>(0, plan.Sizes.value(rel)) + 16384;
    TZvConnectionShare& c = plan.Connections[g];
    const QString folder = FolderOf(rel);
    if (c.Groups.isEmpty() || c.Groups.last().first() != folder) c.Groups << QStringList{folder};
    c.Groups.last() << rel;
    folders[g].insert(folder);
  }
  for (int g = 0; g < connections; ++g) {
    TZvConnectionShare& c = plan.Connections[g];
    // The folders the host does not have yet, each with its parents, parents first.
    QSet<QString> make;
    for (const QString& f : std::as_const(folders[g]))
      for (QString p = f; !p.isEmpty(); p = FolderOf(p))
        if (!hostFolders.contains(p.toLower())) make.insert(p);
    c.Folders = QStringList(make.cbegin(), make.cend());
    c.Folders.sort();
    // The first connection also looks at the folders earlier runs may have left copies in.
    QSet<QString> listed = folders[g];
    if (g == 0) {
      for (const QString& f : in.PendingCopies) listed.insert(f);
      // Asking the host how it renames leaves copies in the top folder if broken off.
      if (plan.AskRenames) listed.insert(QString());
    }
    c.Listed = QStringList(listed.cbegin(), listed.cend());
    c.Listed.sort();
  }
  plan.MayHoldCopies = QSet<QString>(in.PendingCopies.cbegin(), in.PendingCopies.cend());
  for (const QSet<QString>& f : std::as_const(folders)) plan.MayHoldCopies.unite(f);
  // Asking the host how it renames leaves copies in the top folder if broken off.
  if (plan.AskRenames) plan.MayHoldCopies.insert(QString());
  return plan;
}
