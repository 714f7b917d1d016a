/*
 * Rewrites the stored text of a theme so that old names and layouts take their current form. The
 * work falls into two independent paths: the login button is patched into a settings file on disk,
 * while the style lines and the slide keys are changed in the stores of a theme already in memory,
 * through CheckTheme. The text functions take and return plain values, and the callers around them
 * do the reading, saving and logging. Each path first looks for signs of the old form, such as a
 * missing button name or an old header.
 */
#include "uzvThemeMigration.h"

#include <QtCore/QFile>

#include <utility>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvTheme.h"
#include "uzvThemeIni.h"

namespace {

// The shared target of two carousel headers in the table below, one that lacks the "picture"
// selector and one that has it. The brackets belong to the text, because headers are compared as
// whole lines.
const QString kCarousel5 = QStringLiteral(
    "[#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > a > img, "
    "#main-carousel .carousel-inner > .item > a > picture > img, #main-carousel .carousel-inner > .item > img, "
    "#main-carousel .carousel-inner > .item > picture > img]");

// Old section headers and their current forms.
const std::pair<QString, QString> kHeaders[] = {
    {QStringLiteral("[#top-content h1]"), QStringLiteral("[h1, .h1-spacer]")},
    {QStringLiteral("[h1]"), QStringLiteral("[h1, .h1-spacer]")},
    {QStringLiteral("[.zv-para a]"), QStringLiteral("[.zv-para a:not(.btn)]")},
    {QStringLiteral("[.zvps-panel a]"), QStringLiteral("[.zvps-panel a:not(.btn)]")},
    {QStringLiteral("[#mainmenu .dropdown-menu > li > a:hover]"),
     QStringLiteral("[#mainmenu .dropdown-menu > li > a:hover, #mainmenu .dropdown-submenu  > a:hover, "
                    "#mainmenu .dropdown-submenu > a:focus, #mainmenu .dropdown-submenu:hover > a, "
                    "#mainmenu .dropdown-submenu:focus> a]")},
    {QStringLiteral("[#mainmenu > li > a:hover]"),
     QStringLiteral("[#mainmenu > li > a:hover, #mainmenu .dropdown-toggle:hover, "
                    "#mainmenu li.dropdown.open>.dropdown-toggle]")},
    {QStringLiteral("[.thumbnail > a > img]"), QStringLiteral("[.thumbnail a > img]")},
    {QStringLiteral("[.thumbnail > a > img:hover]"), QStringLiteral("[.thumbnail a > img:hover]")},
    {QStringLiteral("[.gallery-idx a > img]"), QStringLiteral("[.gallery-idx a img]")},
    {QStringLiteral("[.gallery-idx a > img:hover]"), QStringLiteral("[.gallery-idx a img:hover]")},
    {QStringLiteral("[.thumbnail a > img]"), QStringLiteral("[.thumbnail a > img, .thumbnail a > picture > img]")},
    {QStringLiteral("[.thumbnail a > img:hover]"),
     QStringLiteral("[.thumbnail a > img:hover, .thumbnail a > picture > img:hover]")},
    {QStringLiteral("[.thumbnail a >img:hover]"),
     QStringLiteral("[.thumbnail a > img:hover, .thumbnail a > picture > img:hover]")},
    {QStringLiteral("[#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > img]"), kCarousel5},
    {QStringLiteral("[#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > img, "
                    "#main-carousel .carousel-inner > .item > picture > img]"),
     kCarousel5},
};

} // namespace

// For "[Layout]", a line break, "A=button-cart|x", a line break and "[Menu]", bodyStart is 8 and
// next is 27. Only the 19 characters between them are patched, giving
// "A=button-cart|button-login|x", so a "button-cart" in a later section is left alone. Text
// without a layout section comes back unchanged.
QString PatchLayoutLoginButton(const QString& text) {
  if (text.contains(QLatin1String("button-login"))) return text;
  const QString layout = QStringLiteral("[Layout]");
  const qsizetype start = text.indexOf(layout);
  if (start < 0) return text;
  const qsizetype bodyStart = start + layout.size();
  const qsizetype next = text.indexOf(u'[', bodyStart);
  const QString body = next >= 0 ? text.mid(bodyStart, next - bodyStart) : QString();
  if (!body.isEmpty()) {
    QString patched = body;
    ReplaceFirst(patched, QStringLiteral("button-cart"), QStringLiteral("button-cart|button-login"));
    return text.left(bodyStart) + patched + text.mid(next);
  }
  // Reached when no "[" follows the layout header, so the section runs to the end of the text. The
  // patched text then gets a closing line break.
  QString tail = text.mid(start);
  ReplaceFirst(tail, QStringLiteral("button-cart"), QStringLiteral("button-cart|button-login"));
  return text.left(start) + tail + QStringLiteral("\r\n");
}

bool PatchThemeLoginButton(const QString& htmlIniFile) {
  QFile f(htmlIniFile);
  if (!f.open(QIODevice::ReadOnly)) {
    AppServices().Log(QStringLiteral("Cannot read %1: %2").arg(htmlIniFile, f.errorString()));
    return false;
  }
  // All is read and the file closed before the save below, which writes to the same path.
  QByteArray bytes = f.readAll();
  f.close();
  // The byte-order mark is no part of the text, so its three bytes are taken off before decoding.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);
  // This test makes a repeated call harmless: a file that already names the button is not written
  // again.
  if (text.contains(QLatin1String("button-login"))) return true;
  if (!SaveTextFileUTF8(htmlIniFile, PatchLayoutLoginButton(text), true)) {
    AppServices().Log(QStringLiteral("The theme layout %1 could not be brought up to date: the file cannot be written")
                          .arg(htmlIniFile));
    return false;
  }
  return true;
}

QStringList CheckThemeCssLines(const QStringList& input) {
  QStringList lines = input;
  const QString merged = QStringLiteral("[#langselect > a]");
  // Merging starts only when the header occurs at least twice; a single section stays where it is
  // with its lines untouched by the merge.
  const bool mergeMode = CountOccurrences(merged, lines.join(QStringLiteral("\r\n")), 2) >= 2;
  QStringList block; // "key=value" lines of the merged section
  bool deleting = false;
  // Lines are emptied inside the loop, not removed, so the count, the indexes and the references
  // into the list stay valid. The blanks are dropped at the end.
  const qsizetype count = lines.size();
  for (qsizetype i = 0; i < count; ++i) {
    QString& line = lines[i];
    if (deleting) {
      if (!line.startsWith(u'[')) {
        line.clear();
        continue;
      }
      deleting = false;
    }
    // A section whose header ends in "first-letter]" goes with its whole body: the flag clears
    // each line up to the next header, and that header is then handled as usual in the same pass.
    if (line.endsWith(QLatin1String("first-letter]"))) {
      line.clear();
      deleting = true;
      continue;
    }
    if (mergeMode && line == merged) {
      line.clear();
      for (qsizetype j = i + 1; j < count; ++j) {
        QString& entry = lines[j];
        if (entry.isEmpty() || entry.startsWith(u'[')) break;
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = entry.left(eq);
        bool replaced = false;
        // The later value of a key wins but keeps the place of the first: "color=red" and "top=1"
        // followed by a second section with "color=blue" give "color=blue", "top=1".
        for (QString& kept : block)
          if (kept.left(kept.indexOf(u'=')) == key) {
            kept = entry;
            replaced = true;
            break;
          }
        if (!replaced) block.append(entry);
        // The entry is cleared once it is in the block, or it would be left behind without its
        // header.
        entry.clear();
      }
      continue;
    }
    bool renamed = false;
    // Only a whole line that equals the old header is renamed, so spacing counts; that is why "a
    // >img:hover" has an entry of its own in the table.
    for (const auto& [from, to] : kHeaders)
      if (line == from) {
        line = to;
        renamed = true;
        break;
      }
    if (renamed) continue;
    // Drops the old position and shape words: "radial-gradient(center,ellipse cover,#fff,#000)"
    // becomes "radial-gradient(#fff,#000)".
    ReplaceFirst(line, QStringLiteral("radial-gradient(center,ellipse cover,"), QStringLiteral("radial-gradient("));
  }
  // The merged section is put in front of the other lines, so it comes before sections that used
  // to precede it.
  if (!block.isEmpty()) lines = QStringList{merged} + block + lines;
  QStringList out;
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) out.append(line);
  return out;
}

void CheckThemeSlider(TZvThemeIni& html) {
  const QString section = QStringLiteral("slider");
  const QString slide0 = html.ReadString(section, QStringLiteral("slide0"), QString());
  if (slide0.contains(QLatin1String("@/@"))) {
    const QString slide1 = html.ReadString(section, QStringLiteral("slide1"), QString());
    // Slide 0 moves only into a slide 1 that is blank or holds just "@*@"; a slide 1 with other
    // content is kept. The copy has to come before the deletion of "slide0" below, which happens
    // in either case.
    if (slide1.trimmed().isEmpty() || slide1 == QLatin1String("@*@"))
      html.WriteString(section, QStringLiteral("slide1"), slide0);
  }
  html.DeleteKey(section, QStringLiteral("slide0"));
}

void TZvTheme::CheckTheme() {
  // The style lines are replaced as a whole list, while the slider keys are changed one by one in
  // the store. Either store may be absent and is then skipped.
  if (FCssIni) FCssIni->SetStrings(CheckThemeCssLines(FCssIni->GetStrings()));
  if (FHtmlIni) CheckThemeSlider(*FHtmlIni);
}
