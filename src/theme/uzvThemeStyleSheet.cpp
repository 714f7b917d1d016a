// The theme's style sheets "style.css" and "style-rtl.css", written from the rules of the
// style store: each section becomes a rule, phone-only properties ("-zvmobile-...") go into
// a rule for narrow screens, the web-font list is left out.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutexLocker>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTheme.h"

// Turns the store's lines into one text under FCssLock and writes it to the work folder, with
// bOutput also to the output folder. A section line arrives as "}selector{", so each header closes
// the rule before it.
void TZvTheme::GenerateCSS(bool bOutput) {
  if (!IsOpen() || !FCssIni) return;
  QMutexLocker lock(&FCssLock);
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0)
    AppServices().Log(QStringLiteral("GenerateCSS"));
  const bool rtl = FParentSite && FParentSite->IsRTLUsed();

  QString css, phone, selector;
  for (const QString& line : FCssIni->GetStrings()) {
    QString rule = Ini2Css(line, false);
    // Quotes a font package name: "font-family=Lato.zip" arrives as "font-family:Lato.zip;" and
    // leaves as "font-family:'Lato';".
    if (rule.contains(QLatin1String(".zip"))) {
      ReplaceFirst(rule, QStringLiteral(".zip"), QStringLiteral("'"));
      ReplaceFirst(rule, QStringLiteral(":"), QStringLiteral(":'"));
    }
    // Becomes a complete rule under the current selector, kept out of the main text.
    if (rule.contains(QLatin1String("-zvmobile-"))) {
      ReplaceFirst(rule, QStringLiteral("-zvmobile-"), QString());
      phone += selector + u'{' + rule + u'}';
      continue;
    }
    if (rule.contains(u'}')) {
      selector = TextBetween(rule, QStringLiteral("}"), QStringLiteral("{"));
      // Keyboard focus gets the hover look: ".btn:hover" becomes ".btn:hover,.btn:focus".
      if (selector.startsWith(QLatin1String(".btn")) && selector.endsWith(QLatin1String(":hover"))) {
        selector += u',' + TextBeforeChar(u':', selector) + QStringLiteral(":focus");
        rule = u'}' + selector + u'{';
      }
    }
    // A property without a value ends in ":;" and is dropped.
    if (!rule.endsWith(QLatin1String(":;"))) css += rule;
  }
  // The first header closes nothing; its brace moves to the end, where the last rule needs it. The
  // WEBFONTS removal relies on that brace when its section is last.
  if (css.startsWith(u'}')) css = css.mid(1) + u'}';
  css = ReplaceBetween(css, QStringLiteral("WEBFONTS{"), QStringLiteral("}"), QString(), true, false);
  // Placed last so that it wins over equal selectors above.
  if (!phone.isEmpty()) css += QStringLiteral("@media(max-width:767px){") + phone + u'}';

  const QString out = GetDirOutput();
  if (bOutput) QDir().mkpath(out);
  const auto write = [&](const QString& name) {
    const QString file = FThemeWkDir + name;
    if (!SaveTextFileAnsi(file, css)) {
      AppServices().Log(QStringLiteral("Cannot write %1").arg(file));
      return;
    }
    if (!bOutput) return;
    // QFile::copy does not overwrite an existing file.
    QFile::remove(out + name);
    if (!QFile::copy(file, out + name)) AppServices().Log(QStringLiteral("Cannot copy %1 to %2").arg(file, out));
  };
  write(QStringLiteral("style.css"));
  if (rtl) write(QStringLiteral("style-rtl.css"));
}
