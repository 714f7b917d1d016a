// The on/off switch colours, the accordion symbols and the grid style sheets of a site.
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

// Section names in the theme's HTML store. Changing one would make settings already saved under it
// read as their defaults.
const QString kBtnOnOff = QStringLiteral("BtnOnOff");
const QString kAccordeon = QStringLiteral("Accordeon");

const char* const kGridSheetsCopyOrder[] = {"bootstrap.min.css", "bootstrap.flat.min.css",
                                            "bootstrap-rtl.min.css", "bootstrap-rtl.flat.min.css"};
const char* const kGridSheetsWriteOrder[] = {"bootstrap.min.css", "bootstrap-rtl.min.css",
                                             "bootstrap.flat.min.css", "bootstrap-rtl.flat.min.css"};

} // namespace

// The default is the very text BuildStylePrefix looks for in the reset styles, so an unset colour
// leaves the template's own in place.
QString TZvTheme::GetBtnOnOffColorActivated() const {
  return FHtmlIni ? FHtmlIni->ReadString(kBtnOnOff, QStringLiteral("coloron"), QStringLiteral("#99CCFF"))
                  : QStringLiteral("#99CCFF");
}
// Without an open store the value is dropped and the theme is not marked as modified. The other
// setters here work the same way.
void TZvTheme::SetBtnOnOffColorActivated(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kBtnOnOff, QStringLiteral("coloron"), value);
  SetModified(true);
}
// Pairs with the activated colour: its default, too, is a text searched for in the reset styles.
QString TZvTheme::GetBtnOnOffColorDeactivated() const {
  return FHtmlIni ? FHtmlIni->ReadString(kBtnOnOff, QStringLiteral("coloroff"), QStringLiteral("#E3E3E3"))
                  : QStringLiteral("#E3E3E3");
}
void TZvTheme::SetBtnOnOffColorDeactivated(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kBtnOnOff, QStringLiteral("coloroff"), value);
  SetModified(true);
}

QString TZvTheme::GetAccordeonIconColor() const {
  return FHtmlIni ? FHtmlIni->ReadString(kAccordeon, QStringLiteral("color"), QStringLiteral("#000001"))
                  : QStringLiteral("#000001");
}
void TZvTheme::SetAccordeonIconColor(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kAccordeon, QStringLiteral("color"), value);
  SetModified(true);
}
// The icon setting is one text with two symbols parted by a space, by default a triangle pointing
// down and one pointing right.
QString TZvTheme::GetAccordeonIcon() const {
  const QString def = QStringLiteral(u"\u25BE \u25B8");
  return FHtmlIni ? FHtmlIni->ReadString(kAccordeon, QStringLiteral("icon"), def) : def;
}
void TZvTheme::SetAccordeonIcon(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kAccordeon, QStringLiteral("icon"), value);
  SetModified(true);
}
// Kept as a text together with its unit, hence the percent sign in the default.
QString TZvTheme::GetAccordeonIconSize() const {
  return FHtmlIni ? FHtmlIni->ReadString(kAccordeon, QStringLiteral("size"), QStringLiteral("100%"))
                  : QStringLiteral("100%");
}
void TZvTheme::SetAccordeonIconSize(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kAccordeon, QStringLiteral("size"), value);
  SetModified(true);
}
// Off when there is no store or the key was never written.
bool TZvTheme::GetAccordeonIconInverted() const {
  return FHtmlIni && FHtmlIni->ReadBool(kAccordeon, QStringLiteral("switchicons"), false);
}
void TZvTheme::SetAccordeonIconInverted(bool value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteBool(kAccordeon, QStringLiteral("switchicons"), value);
  SetModified(true);
}

// Brings the site's four grid style sheets in line with the menu breakpoint. With a breakpoint of
// 0 the templates are copied unchanged, and a problem there is thrown as EDVFileError; otherwise
// their media limits are rewritten, and a missing template or a failed write is logged while the
// loop goes on.
void TZvTheme::CheckBSFiles() {
  if (!FParentSite) return;
  const QString templates = ScriptsDir() + QStringLiteral("bootstrap/css/");
  const QString site = FParentSite->DirOutput() + QStringLiteral("_scripts/bootstrap/css/");
  const int b = GetMenuCollapseBreakpoint();
  const QString main = QStringLiteral("bootstrap.min.css");

  if (b == 0) {
    const QFileInfo source(templates + main), copy(site + main);
    // The main sheet stands for all four: when its time equals the template's, nothing is copied.
    if (copy.exists() && source.exists() && source.lastModified() == copy.lastModified()) return;
    for (const char* name : kGridSheetsCopyOrder) {
      const QString file = QString::fromLatin1(name);
      if (!QFileInfo::exists(templates + file))
        throw EDVFileError(QStringLiteral("The file %1 does not exist").arg(templates + file));
      if (!QFileInfo(site).isDir())
        throw EDVFileError(QStringLiteral("The folder %1 does not exist").arg(site));
      const QString error = CopyFileReplacing(templates + file, site + file);
      if (!error.isEmpty()) throw EDVFileError(error);
    }
    return;
  }

  // An empty main sheet in the site ends the call, and no sheet is written.
  const QString current = LoadTextFileAuto(site + main);
  if (current.isEmpty()) return;
  // The text serves as test and as replacement. For a breakpoint of 768 it reads
  // "max-width:767px){body{padding-top:0"; when the main sheet already holds it, the four files
  // count as done.
  const QString collapse = QStringLiteral("max-width:%1px){body{padding-top:0").arg(b - 1);
  if (current.contains(collapse)) return;
  for (const char* name : kGridSheetsWriteOrder) {
    const QString file = QString::fromLatin1(name);
    // Starts from the template, not from the site's copy: that copy may carry an earlier
    // breakpoint, and the search for 979px and 980px would then find nothing.
    QString text = LoadTextFileAuto(templates + file);
    if (text.isEmpty()) {
      // Without its template the site keeps the copy it has, which still works.
      AppServices().Log(QStringLiteral("Grid style sheet: the template %1 is missing; %2 is kept").arg(templates + file, site + file));
      continue;
    }
    // The two limits have to stay one pixel apart, so that exactly one of them applies at any
    // whole width: 768 gives max-width:767px and min-width:768px. A breakpoint of 980 reproduces
    // the template's own values.
    ReplaceFirst(text, QStringLiteral("max-width:979px){body{padding-top:0"), collapse);
    ReplaceFirst(text, QStringLiteral("min-width:980px){.nav-collapse"),
                 QStringLiteral("min-width:%1px){.nav-collapse").arg(b));
    if (!SaveTextFileAnsi(site + file, text))
      AppServices().Log(QStringLiteral("Grid style sheet: cannot write %1").arg(site + file));
  }
}
