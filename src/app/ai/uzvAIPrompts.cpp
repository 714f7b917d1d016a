/*
 * Turns numbered settings values into rows for the prompt chooser, edits the user's own numbered
 * list, and replaces the maker's file from a downloaded archive. Both loaders share one reader and
 * differ only in the source they hand it, and their rows come apart again in SplitPromptRow.
 * Saving and deleting keep the user's keys free of gaps, because reading stops at the first empty
 * value. The refresh passes its download to the installer and touches only the maker's file, never
 * the settings section with the user's prompts.
 */
#include "uzvAIPrompts.h"

#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

namespace {

const QLatin1StringView kCrLfMark("{CRLF}");
const QString kPromptsName = QStringLiteral("ai-prompts.ini");
// The archive holds one text file: a few megabytes at most.
constexpr qint64 kPromptsArchiveMaxBytes = 8 * 1024 * 1024;

// Rows "origin|value" of the keys 1, 2, ... until the first missing or empty value.
QStringList ReadPromptList(const QString& origin, const std::function<QString(const QString& key)>& read) {
  QStringList rows;
  for (int key = 1;; ++key) {
    const QString value = read(QString::number(key));
    if (value.isEmpty()) break;
    // A skipped value still uses up its key, so a row's position matches its key less one only
    // while no value before it was skipped.
    if (!value.contains(u'|')) continue;
    rows << origin + u'|' + value;
  }
  return rows;
}

// The profile reading drops one pair of quotes around a value: a value that has such a pair
// of its own is written with one more.
QString StoredForm(const QString& value) {
  // The size test keeps a lone quote character from counting as both ends of a pair.
  if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) return u'"' + value + u'"';
  if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\'')) return u'\'' + value + u'\'';
  return value;
}

} // namespace

QString AIPromptsFile() { return DataDir() + kPromptsName; }

QString AIUserPromptSection(TZvAIPromptKind kind) {
  return kind == TZvAIPromptKind::Picture ? QStringLiteral("AIDefaultImgPrompts") : QStringLiteral("AIDefaultPrompts");
}

QString AIMakerPromptSection(TZvAIPromptKind kind, const QString& langCode) {
  return AIUserPromptSection(kind) + u'-' + langCode.toUpper();
}

QStringList LoadMakerPrompts(TZvAIPromptKind kind, const QString& langCode) {
  const QString file = AIPromptsFile();
  const QString section = AIMakerPromptSection(kind, langCode);
  return ReadPromptList(QString::fromLatin1(kAIPromptMaker),
                        [&](const QString& key) { return ReadIniValueFromText(file, section, key, QString()); });
}

QStringList LoadUserPrompts(TZvAIPromptKind kind) {
  const QString section = AIUserPromptSection(kind);
  return ReadPromptList(QString::fromLatin1(kAIPromptUser),
                        [&](const QString& key) { return SettingsIni().ReadString(section, key, QString()); });
}

// Splits at the first two bars: "user|Sum|a|b{CRLF}c" gives the origin "user", the name "Sum" and
// the text "a|b", a line break, "c". A row with fewer bars leaves the remaining fields empty.
TZvAIPromptRow SplitPromptRow(const QString& row) {
  TZvAIPromptRow out;
  const qsizetype first = row.indexOf(u'|');
  if (first < 0) {
    out.Origin = row;
    return out;
  }
  out.Origin = row.left(first);
  const qsizetype second = row.indexOf(u'|', first + 1);
  if (second < 0) {
    out.Name = row.mid(first + 1);
    return out;
  }
  out.Name = row.mid(first + 1, second - first - 1);
  // Trimming comes before the marks are replaced, so line breaks stored as marks at either end of
  // the text survive.
  out.Text = row.mid(second + 1).trimmed();
  out.Text.replace(kCrLfMark, QLatin1String("\n"));
  return out;
}

// With keys 1, 2 and 4 filled this gives 3; filling that gap brings key 4 back into the list.
int NextFreeUserPromptKey(TZvAIPromptKind kind) {
  const QString section = AIUserPromptSection(kind);
  int key = 1;
  while (!SettingsIni().ReadString(section, QString::number(key), QString()).isEmpty()) ++key;
  return key;
}

bool SaveUserPrompt(TZvAIPromptKind kind, const QString& name, const QString& query) {
  QString text = query;
  // The pair goes first; otherwise one Windows line break would become two marks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QLatin1String("\n"), kCrLfMark);
  text.replace(u'\t', u' ');
  return SettingsIni().WriteString(AIUserPromptSection(kind), QString::number(NextFreeUserPromptKey(kind)),
                                   StoredForm(name + u'|' + text));
}

// With A, B, C under keys 1 to 3, deleting key 2 writes C to 2 and an empty value to 3, then
// stops. Each value is copied down before its old key is overwritten, so a failed write can leave
// a prompt twice but loses none besides the deleted one.
bool DeleteUserPrompt(TZvAIPromptKind kind, int key) {
  if (key < 1) return false;
  TDVIniFile& ini = SettingsIni();
  const QString section = AIUserPromptSection(kind);
  for (;; ++key) {
    const QString next = ini.ReadString(section, QString::number(key + 1), QString());
    // Reading dropped a pair of outer quotes, so the value must pass through StoredForm again on
    // every move.
    if (!ini.WriteString(section, QString::number(key), StoredForm(next))) return false;
    if (next.isEmpty()) return true;
  }
}

// ---- the maker's file ----

QString AIPromptsUrl() {
  QString base = MakerHomePage();
  if (!base.endsWith(u'/')) base += u'/';
  return SettingsIni()
      .ReadString(QStringLiteral("Services"), QStringLiteral("AIPromptsUrl"), base + QStringLiteral("download/ai-prompts.zip"))
      .trimmed();
}

QString InstallAIPromptsArchive(const QString& archiveFile) {
  // Unpacked into a private folder first: the user's file is replaced only by a whole new one.
  QDir().mkpath(DataDir());
  QTemporaryDir work(DataDir() + QStringLiteral("ai-prompts-XXXXXX"));
  if (!work.isValid()) return QStringLiteral("No temporary folder: ") + work.errorString();
  // Every entry is looked at, so that an archive with one that would land outside is refused
  // whole; only the prompts file is taken from the private folder.
  const QString error = UnzipArchive(archiveFile, work.path());
  if (!error.isEmpty()) return error;
  QFile in(work.filePath(kPromptsName));
  if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("The archive holds no ") + kPromptsName;
  const QByteArray bytes = in.readAll();
  // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
  // previous prompts file in place.
  QSaveFile out(AIPromptsFile());
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    return QDir::toNativeSeparators(AIPromptsFile()) + QStringLiteral(": ") + out.errorString();
  return {};
}

QString RefreshAIPromptsFile() {
  const QString url = AIPromptsUrl();
  if (url.isEmpty()) return {};
  QString error;
  QDir().mkpath(TempDir());
  // The folder and the archive in it are deleted when this object goes out of scope, which is
  // after the installation has finished.
  QTemporaryDir download(TempDir() + QStringLiteral("ai-prompts-XXXXXX"));
  const QString zip = download.filePath(QStringLiteral("ai-prompts.zip"));
  if (!download.isValid())
    error = QStringLiteral("No temporary folder: ") + download.errorString();
  else if (!HttpDownloadFile(url, zip, 10000, {}, kPromptsArchiveMaxBytes))
    error = QStringLiteral("The archive could not be downloaded from ") + url;
  else
    error = InstallAIPromptsArchive(zip);
  if (!error.isEmpty()) AppServices().Log(QStringLiteral("AI prompts file donwload error: ") + error);
  return error;
}
