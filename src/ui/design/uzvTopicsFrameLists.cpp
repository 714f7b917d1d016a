/*
 * Gathers option lists from text files, a style sheet and the widget folders, and finds which
 * spell-checking dictionaries are installed. The text lists share one reader that answers with an
 * empty list instead of throwing, so callers need no error handling. Button styles are collected
 * from two folder trees into one sorted map, and the entries made from it carry a path that is
 * later turned into a picture name. Nothing is cached: each call reads the disk again.
 */
#include "uzvTopicsFrameLists.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QMap>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvThemeWidgetPackages.h"

namespace {

// The lines of a text file; none when it is missing or cannot be read (logged).
QStringList FileLines(const QString& fileName) {
  // A missing file is passed over in silence; only a failed read is logged.
  if (!QFileInfo::exists(fileName)) return {};
  try {
    return TextToLines(LoadTextFileAuto(fileName));
  } catch (const std::exception& e) {
    AppServices().Log(QStringLiteral("Cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(e.what())));
    return {};
  }
}

// The "btn-*" folders of a widgets folder that hold "btn.ini", by name.
void AddButtonFolders(const QString& root, QMap<QString, QString>& folders) {
  const QDir dir(root);
  for (const QString& name : dir.entryList({QStringLiteral("btn-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString ini = dir.filePath(name) + QStringLiteral("/btn.ini");
    // The first folder found under a name wins, so the order of the calls decides which tree takes
    // precedence.
    if (QFileInfo::exists(ini) && !folders.contains(name)) folders.insert(name, ini);
  }
}

} // namespace

QStringList ReadFontFamilies() { return FileLines(FontsDir() + QStringLiteral("fonts.txt")); }

QStringList ReadFoldSymbols() { return FileLines(UIDir() + QStringLiteral("fold-symbols.txt")); }

QStringList ReadGradientPresets() { return FileLines(TemplatesDir() + QStringLiteral("gradients.txt")); }

QStringList AnimationNames(const QString& css) {
  static const QString kKeyframes = QStringLiteral("@keyframes ");
  QStringList names;
  qsizetype at = css.indexOf(kKeyframes);
  while (at >= 0) {
    const qsizetype start = at + kKeyframes.size();
    const qsizetype brace = css.indexOf(u'{', start);
    // A name without a following brace ends the search; the names found so far are kept.
    if (brace < 0) break;
    names << css.mid(start, brace - start).trimmed();
    at = css.indexOf(kKeyframes, brace);
  }
  return names;
}

QStringList ReadAnimationNames() {
  const QString file = ScriptsDir() + QStringLiteral("css/reset.css");
  // The lines are joined again because a name and its brace may stand on different lines.
  return AnimationNames(FileLines(file).join(u'\n'));
}

QStringList ButtonStyleEntries(const QString& basicCaption) {
  QStringList entries{basicCaption + u'=' + FindWidgetFile(QStringLiteral("btn/btn.png"))};
  // The user's overlay first: its folders stand in for the program's of the same name.
  QMap<QString, QString> folders;
  AddButtonFolders(UserWidgetsDir(), folders);
  AddButtonFolders(ProgramWidgetsDir(), folders);
  // The map runs in key order, which sorts the entries. Only the first "-" is cut at:
  // "btn-round-big" gives the caption "round-big".
  for (auto it = folders.cbegin(); it != folders.cend(); ++it)
    entries << it.key().mid(it.key().indexOf(u'-') + 1) + u'=' + it.value();
  return entries;
}

QString ButtonStylePicture(const QString& value, bool flat) {
  QString picture = value;
  // "btn.ini" becomes "btn.png", and with flat "btn-flat.png" if that file exists; otherwise the
  // plain picture is returned, whether it exists or not.
  if (picture.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
    picture = picture.chopped(4) + QStringLiteral(".png");
  if (flat && picture.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    const QString flatPicture = picture.chopped(4) + QStringLiteral("-flat.png");
    if (QFileInfo::exists(flatPicture)) return flatPicture;
  }
  return picture;
}

QStringList SpellDictionaryDirs() {
  const QString env = qEnvironmentVariable("QTWEBENGINE_DICTIONARIES_PATH");
  // A set variable replaces both default folders rather than being added to them.
  if (!env.isEmpty()) return {env};
  return {QCoreApplication::applicationDirPath() + QStringLiteral("/qtwebengine_dictionaries"),
          QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/qtwebengine_dictionaries")};
}

QStringList InstalledSpellLanguages(const QString& languages, const QStringList& dirs) {
  QStringList found;
  for (const QString& part : languages.split(u',', Qt::SkipEmptyParts)) {
    const QString language = part.trimmed();
    if (language.isEmpty() || found.contains(language)) continue;
    // The first folder with the dictionary ends the search, so a language present in both is
    // listed once.
    for (const QString& dir : dirs)
      if (QFileInfo::exists(QDir(dir).filePath(language + QStringLiteral(".bdic")))) {
        found << language;
        break;
      }
  }
  return found;
}
