// Widget packages: the look of one layout element carried from one theme to another.
#include "uzvThemeWidgetPackages.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPictureFiles.h"
#include "uzvTheme.h"

namespace {

// A package is a folder with its root selector in config.ini, styles in css.ini, element settings
// in html.ini, and its pictures beside them.
const QString kConfig = QStringLiteral("config.ini");
const QString kCss = QStringLiteral("css.ini");
const QString kHtml = QStringLiteral("html.ini");

bool SameSection(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The picture names of a package folder matching a suffix, letter case ignored, sorted.
QStringList PackageFiles(const QString& dir, const QString& suffix) {
  QStringList out;
  for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name))
    if (name.endsWith(suffix, Qt::CaseInsensitive)) out << name;
  return out;
}

// The file named by the first url() of a style text, its quotes taken off.
QString FirstUrlName(const QString& styles) {
  const qsizetype p = styles.indexOf(QLatin1String("url("));
  if (p < 0) return QString();
  // The search starts behind the four characters of "url(". An unclosed bracket gives an empty
  // name, as does a text without url().
  const qsizetype q = styles.indexOf(u')', p + 4);
  if (q < 0) return QString();
  QString name = styles.mid(p + 4, q - p - 4).trimmed();
  if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'\'')) && name.endsWith(name[0]))
    name = name.mid(1, name.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
  return name;
}

} // namespace

QString ProgramWidgetsDir() { return TemplatesDir() + QStringLiteral("widgets/"); }
QString UserWidgetsDir() { return DataDir() + QStringLiteral("widgets/"); }

// The user's file wins over the program's. The program path is returned without checking that it
// exists.
QString FindWidgetFile(const QString& relPath) {
  const QString user = UserWidgetsDir() + relPath;
  return QFileInfo::exists(user) ? user : ProgramWidgetsDir() + relPath;
}

// The name becomes one folder directly below a widgets folder, so path separators, colons, control
// characters and the two dot names are refused.
bool IsPlainWidgetName(const QString& name) {
  if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) return false;
  return true;
}

QString FindWidgetPackage(const QString& name) {
  // An empty result means a refused name; otherwise the path may still name a folder that does not
  // exist.
  if (!IsPlainWidgetName(name)) return QString();
  const QString user = UserWidgetsDir() + name + u'/';
  return QFileInfo(user).isDir() ? user : ProgramWidgetsDir() + name + u'/';
}

// --- theme side ---

bool TZvTheme::SkipWidgetStyle(const QString& prop) {
  // Properties that place an element belong to the theme it sits in, so they do not travel. Export
  // and import apply this to the package's root selector only; inner elements keep theirs.
  static const QStringList placement{
      QStringLiteral("position"), QStringLiteral("text-align"), QStringLiteral("left"),    QStringLiteral("top"),
      QStringLiteral("right"),    QStringLiteral("bottom"),     QStringLiteral("display"), QStringLiteral("float"),
      QStringLiteral("width"),    QStringLiteral("height")};
  return placement.contains(prop);
}

bool TZvTheme::CanImportExportWidget(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  return row && !row->Id.isEmpty();
}

// The root's row and the unbroken run of rows behind it whose selectors begin with the same text.
// For rows "#logo", "#logo a", "#menu", "#logo img" the result holds the first two. Rows count
// from 1, so 0 can stand for "not found".
std::vector<int> TZvTheme::WidgetRows(const QString& R) {
  std::vector<int> rows;
  if (R.isEmpty()) return rows;
  int first = 0;
  for (int i = 1; i <= ThemeElementCount && !first; ++i)
    if (ThemeElement(i)->Selector == R) first = i;
  if (!first) return rows;
  rows.push_back(first);
  for (int i = first + 1; i <= ThemeElementCount && ThemeElement(i)->Selector.startsWith(R); ++i) rows.push_back(i);
  return rows;
}

// Collects styles and settings as text first, so an element with neither returns false before a
// folder is touched.
bool TZvTheme::ExportWidget(int elmidx, const QString& wg_name) {
  if (!IsOpen() || !FCssIni || !FHtmlIni || !CanImportExportWidget(elmidx)) return false;
  if (!IsPlainWidgetName(wg_name)) {
    AppServices().Log(QStringLiteral("Widget package name refused: %1").arg(wg_name));
    return false;
  }
  // Also written to config.ini, where ImportWidget reads which rows the package covers.
  const QString R = EncodeStyleSelector(GetElementSelector(elmidx));
  const std::vector<int> rows = WidgetRows(R);
  if (rows.empty()) return false;

  QString styles;
  QStringList done;
  for (int row : rows) {
    const QString section = EncodeStyleSelector(GetElementSelector(row));
    // Several rows may share a selector; its section is written once, letter case ignored.
    if (done.contains(section, Qt::CaseInsensitive)) continue;
    done << section;
    const QStringList keys = FCssIni->ReadSection(section);
    if (keys.isEmpty()) continue;
    styles += u'[' + section + u']' + kCrLf;
    for (const QString& key : keys) {
      if (SameSection(section, R) && SkipWidgetStyle(key)) continue;
      styles += key + u'=' + FCssIni->ReadString(section, key, QString()) + kCrLf;
    }
  }
  const QString id = GetElementID(elmidx);
  QString settings;
  if (!id.isEmpty())
    for (const QString& key : FHtmlIni->ReadSection(id))
      settings += key + u'=' + FHtmlIni->ReadString(id, key, QString()) + kCrLf;
  if (!settings.isEmpty()) settings = u'[' + id + u']' + kCrLf + settings;
  if (styles.isEmpty() && settings.isEmpty()) return false;

  // The package is made beside its final place and swapped in once whole.
  const QString root = UserWidgetsDir();
  QDir().mkpath(root);
  // Made inside the widgets folder so that the final rename need not cross drives. QTemporaryDir
  // deletes it on each early return below.
  QTemporaryDir temp(root + QStringLiteral(".export-XXXXXX"));
  if (!temp.isValid()) {
    AppServices().Log(QStringLiteral("Cannot create a folder in %1").arg(root));
    return false;
  }
  const QString tmp = temp.path() + u'/';
  // The theme's texts may hold any character: UTF-8 with its mark, which the import reads.
  if (!settings.isEmpty() && !SaveTextFileUTF8(tmp + kHtml, settings, true)) return false;
  if (!styles.isEmpty()) {
    if (!SaveTextFileUTF8(tmp + kCss, styles, true)) return false;
    const QString pic = FirstUrlName(styles);
    if (!pic.isEmpty()) {
      // Only a bare file name from the theme's work folder is accepted; "img/a.png" fails, and the
      // whole export with it, while an existing package is still untouched.
      if (QFileInfo(pic).fileName() != pic || !QFileInfo(FThemeWkDir + pic).isFile() ||
          !QFile::copy(FThemeWkDir + pic, tmp + pic)) {
        AppServices().Log(QStringLiteral("Widget package %1: the picture %2 cannot be copied").arg(wg_name, pic));
        return false;
      }
    }
  }
  if (!WriteIniString(tmp + kConfig, QStringLiteral("General"), QStringLiteral("rootSelector"), R)) return false;

  const QString target = root + wg_name;
  // Beside the temporary folder, not in it, or the rename of that folder would carry the old
  // package along.
  const QString old = temp.path() + QStringLiteral(".old");
  if (QFileInfo::exists(target) && !QDir().rename(target, old)) {
    AppServices().Log(QStringLiteral("Cannot replace the widget package %1").arg(target));
    return false;
  }
  if (!QDir().rename(temp.path(), target)) {
    // The new package could not take its place, so the former one is put back.
    if (QFileInfo::exists(old)) QDir().rename(old, target);
    AppServices().Log(QStringLiteral("Cannot write the widget package %1").arg(target));
    return false;
  }
  // The folder now lives under its final name; the object must no longer delete its former path.
  temp.setAutoRemove(false);
  if (QFileInfo::exists(old)) DeleteFolderTree(old);
  return true;
}

// Replaces the element's look by the package's: styles, then settings, then pictures, and only
// then the sheet and the preview. Without css.ini or html.ini in the package, the theme keeps that
// part as it is.
bool TZvTheme::ImportWidget(int elmidx, const QString& wg_name, int resizeImagesAt) {
  if (!IsOpen() || !FCssIni || !FHtmlIni || !CanImportExportWidget(elmidx)) return false;
  const QString pkg = FindWidgetPackage(wg_name);
  if (pkg.isEmpty()) return false;
  // The package's own root decides which rows are replaced; the chosen element's selector serves
  // only when config.ini names none.
  const QString R = ReadIniString(pkg + kConfig, QStringLiteral("General"), QStringLiteral("rootSelector"),
                                  EncodeStyleSelector(GetElementSelector(elmidx)));
  const std::vector<int> rows = WidgetRows(R);
  if (rows.empty()) return false;

  if (QFileInfo(pkg + kCss).isFile()) {
    for (int row : rows) {
      const QString section = EncodeStyleSelector(GetElementSelector(row));
      // Old properties are cleared first so that none survives beside the new look. The root keeps
      // its placement, inner sections go entirely.
      if (SameSection(section, R)) {
        for (const QString& key : FCssIni->ReadSection(section))
          if (!SkipWidgetStyle(key)) FCssIni->DeleteKey(section, key);
      } else {
        FCssIni->EraseSection(section);
      }
    }
    const TZvThemeIni css(pkg + kCss);
    for (const QString& section : css.ReadSections())
      for (const QString& key : css.ReadSection(section)) {
        // Checked again on reading, so placement keys in a package's css.ini cannot move the root
        // element.
        if (SameSection(section, R) && SkipWidgetStyle(key)) continue;
        FCssIni->WriteString(section, key, css.ReadString(section, key, QString()));
      }
  }
  if (QFileInfo(pkg + kHtml).isFile()) {
    const QString id = GetElementID(elmidx);
    // Settings the package does not name would otherwise remain from the old element.
    if (!id.isEmpty()) FHtmlIni->EraseSection(id);
    const TZvThemeIni html(pkg + kHtml);
    for (const QString& section : html.ReadSections()) {
      if (SameSection(section, QStringLiteral("Layout"))) continue; // the layout tree is the theme's own
      for (const QString& key : html.ReadSection(section))
        FHtmlIni->WriteString(section, key, html.ReadString(section, key, QString()));
    }
  }

  const QString out = GetDirOutput();
  QDir().mkpath(out);
  const auto copyOver = [](const QString& source, const QString& dest) {
    // QFile::copy refuses an existing target, so the old picture must go first.
    QFile::remove(dest);
    QFile::copy(source, dest);
  };
  for (const QString& name : PackageFiles(pkg, QStringLiteral(".png"))) {
    // Below 1 means the original size.
    if (resizeImagesAt < 1) {
      copyOver(pkg + name, FThemeWkDir + name);
    } else {
      const int side = name.endsWith(QLatin1String("@2x.png"), Qt::CaseInsensitive) ? 2 * resizeImagesAt : resizeImagesAt;
      try {
        ResizePictureFile(pkg + name, FThemeWkDir + name, side, side, QStringLiteral("TLinearResampler"));
      } catch (const std::exception& e) {
        AppServices().Log(QStringLiteral("Cannot resize %1: %2").arg(pkg + name, QString::fromLocal8Bit(e.what())));
        // A picture that cannot be scaled is logged and not copied to the output folder; the
        // import goes on with the next.
        continue;
      }
    }
    copyOver(FThemeWkDir + name, out + name);
  }
  // Vector pictures need no scaling, so both folders get the package's file.
  for (const QString& name : PackageFiles(pkg, QStringLiteral(".svg"))) {
    copyOver(pkg + name, FThemeWkDir + name);
    copyOver(pkg + name, out + name);
  }

  // Comes after the store and the pictures are complete, because the sheet is written from the
  // store; true also puts it into the output folder.
  GenerateCSS(true);
  SetModified(true);
  RefreshPreview();
  return true;
}

bool TZvTheme::ImportWidget(const QString& elmUID, const QString& wg_name, int resizeImagesAt) {
  // Element rows count from 1, so 0 or less is treated as an unknown id.
  const int idx = GetElementIdx(elmUID);
  return idx > 0 && ImportWidget(idx, wg_name, resizeImagesAt);
}
