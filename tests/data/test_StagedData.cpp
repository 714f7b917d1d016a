// The program data folder of the build tree: every file that generated pages include or that
// page merging reads is staged, with the forms that the readers search for.
#include "zvTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_StagedData {

QString Scripts() { return zvtest::DataDir() + QStringLiteral("/templates/scripts/"); }

QString Text(const QString& file) { return QString::fromUtf8(zvtest::ReadBytes(file)); }

// Paths below the scripts folder that pages include or that page merging reads.
const char* const kStaged[] = {
    "jquery/jquery.min.js",
    "jquery/ui/zv-dialog.js",
    "jquery/ui/zv-dialog.css",
    "jquery/ui/jquery.ui.datepicker.min.js",
    "jquery/ui/locales/jquery.ui.datepicker-fr.js",
    "jquery/ui/locales/jquery.ui.datepicker-en-GB.js",
    "jquery/ui/validate.js",
    "jquery/jquery.mobile.custom.min.js",
    "jquery/datepicker/daterangepicker.css",
    "jquery/datepicker/daterangepicker.min.js",
    "jquery/datepicker/moment-with-locales.min.js",
    "bootstrap/js/bootstrap.min.js",
    "bootstrap/css/font-awesome.min.css",
    "bootstrap/fonts/fontawesome-webfont.woff2",
    "bootstrap/fonts/fontawesome-webfont.woff",
    "_design/themeedit.js",
    "_design/zarvo-design.css",
    "_design/jquery.ckie.min.js",
    "_design/ckeditor/ckeditor.js",
    "_design/ckeditor/config.js",
    "_design/ckeditor/lang/en.js",
    "_design/marked/marked.min.js",
    "_design/dompurify/purify.min.js",
    "_design/webfont/webfont.js",
    "_design/img/recaptcha.png",
    "_design/img/turnstile.png",
    "_design/img/tweet-x.png",
    "_design/img/whatsapp.png",
    "_design/img/pinterest.png",
    "_design/img/TRADEMARKS.txt",
    "_design/btn-lang.ini",
    "cookie/jquery.ckie.min.js",
    "cookie/gdpr-video.css",
    "photoswipe/photoswipe.css",
    "photoswipe/default-skin/default-skin.css",
    "photoswipe/default-skin/default-skin.svg",
    "photoswipe/photoswipe.min.js",
    "photoswipe/photoswipe-ui-default.min.js",
    "lottie/lottie-player.js",
    "dotlottie/dotlottie-player.mjs",
    "evzoom/jquery.elevateZoom-3.0.8.min.js",
    "chart/chart-min.js",
    "countdown/countdown.css",
    "countdown/countdown.js",
    "security/crypto.js",
    "captcha/capchk.js",
    "colorbox/colorbox.css",
    "colorbox/jquery.colorbox-min.js",
    "leaflet/leaflet.css",
    "leaflet/leaflet.js",
    "leaflet/images/marker-icon.png",
    "aos/aos.js",
    "aos/aos.css",
    "raty/jquery.raty.js",
    "raty/jquery.raty.css",
    "calendar/calendar.js",
    "img/wait.svg",
    "k.js",
    "css/postit.css",
    "css/timeline.css",
    "css/portfolio.css",
    "css/local-menu.css",
    "css/rtable.css",
    "css/pbx-Basic_428bca(w).css",
};

TEST(StagedData, EveryIncludedFileIsStaged) {
  for (const char* path : kStaged) {
    const QFileInfo fi(Scripts() + QLatin1String(path));
    EXPECT_TRUE(fi.isFile() && fi.size() > 0) << path;
  }
  EXPECT_TRUE(QFileInfo(zvtest::DataDir() + "/icons/mdi/printer-outline.svg").isFile());
  EXPECT_TRUE(QFileInfo(zvtest::DataDir() + "/icons/mdi/pencil-outline.svg").isFile());
  // The cleanup of published scripts only runs when the template folder holds ten or more
  // package folders.
  const QStringList folders = QDir(Scripts()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_GE(folders.size(), 10) << folders.join(' ').toStdString();
  // The Font Awesome sheet finds its fonts beside the Bootstrap folder.
  EXPECT_TRUE(Text(Scripts() + "bootstrap/css/font-awesome.min.css").contains("../fonts/fontawesome-webfont"));
}

// The share bars' pictures of design pages: the three language pictures of every interface
// language, 20 pixels high like the buttons they stand for.
TEST(StagedData, ShareButtonPicturesOfEveryInterfaceLanguage) {
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"})
    for (const char* prefix : {"fblike-", "fbshare-", "linkedin-"}) {
      const QString name = QLatin1String(prefix) + QLatin1String(lang) + QStringLiteral(".png");
      const QByteArray png = zvtest::ReadBytes(Scripts() + "_design/img/" + name);
      ASSERT_GE(png.size(), 24) << name.toStdString();
      EXPECT_TRUE(png.startsWith("\x89PNG")) << name.toStdString();
      const quint32 height = (quint32(uchar(png[20])) << 24) | (uchar(png[21]) << 16) | (uchar(png[22]) << 8) | uchar(png[23]);
      EXPECT_EQ(height, 20u) << name.toStdString();
    }
}

// The link button pictures as the grid sheets draw them: the raised primary button runs from
// #0088cc to #0044cc, the flat one is #006dcc throughout, the disabled one is see-through.
TEST(StagedData, ButtonPicturesFollowTheGridSheets) {
  const QString layout = zvtest::DataDir() + QStringLiteral("/ui/layout/");
  auto near = [](QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 16 && qAbs(qGreen(a) - qGreen(b)) <= 16 && qAbs(qBlue(a) - qBlue(b)) <= 16;
  };
  for (int n = 1; n <= 8; ++n)
    for (const char* suffix : {".png", "f.png"}) {
      const QImage picture(layout + QStringLiteral("btn-%1%2").arg(n).arg(QString::fromLatin1(suffix)));
      ASSERT_FALSE(picture.isNull()) << n << suffix;
      EXPECT_EQ(picture.size(), QSize(96, 28)) << n << suffix;
    }
  const QImage raised = QImage(layout + QStringLiteral("btn-2.png")).convertToFormat(QImage::Format_ARGB32);
  const QImage flat = QImage(layout + QStringLiteral("btn-2f.png")).convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(near(raised.pixel(48, 5), qRgb(0x00, 0x88, 0xcc))) << std::hex << raised.pixel(48, 5);
  EXPECT_TRUE(near(raised.pixel(48, 22), qRgb(0x00, 0x44, 0xcc))) << std::hex << raised.pixel(48, 22);
  EXPECT_TRUE(near(flat.pixel(48, 5), qRgb(0x00, 0x6d, 0xcc))) << std::hex << flat.pixel(48, 5);
  EXPECT_TRUE(near(flat.pixel(48, 22), qRgb(0x00, 0x6d, 0xcc))) << std::hex << flat.pixel(48, 22);
  const QImage disabled = QImage(layout + QStringLiteral("btn-8f.png")).convertToFormat(QImage::Format_ARGB32);
  EXPECT_LT(qAlpha(disabled.pixel(48, 14)), 200);
  EXPECT_GT(qAlpha(disabled.pixel(48, 14)), 100);
}

TEST(StagedData, LibraryFoldersKeepTheirLicenceNotice) {
  const char* const folders[] = {"jquery", "jquery/ui", "jquery/datepicker", "bootstrap/js", "bootstrap/fonts",
                                 "photoswipe", "lottie", "dotlottie", "evzoom", "chart", "countdown", "colorbox",
                                 "leaflet", "aos", "raty", "cookie", "_design", "_design/ckeditor",
                                 "_design/marked", "_design/dompurify", "_design/webfont"};
  for (const char* f : folders) {
    const QStringList notices =
        QDir(Scripts() + QLatin1String(f)).entryList({"LICENSE*"}, QDir::Files);
    EXPECT_FALSE(notices.isEmpty()) << f;
  }
  // Bootstrap's script is taken only because it carries the Apache licence notice.
  EXPECT_TRUE(Text(Scripts() + "bootstrap/js/bootstrap.min.js").contains("apache.org/licenses/LICENSE-2.0"));
  EXPECT_FALSE(QDir(zvtest::DataDir() + "/icons/mdi").entryList({"LICENSE*"}, QDir::Files).isEmpty());
}

// Substrings that page merging searches in the style templates before it edits them.
TEST(StagedData, StyleTemplatesHoldTheEditedForms) {
  struct Case {
    const char* file;
    const char* text;
  } const cases[] = {
      {"css/portfolio.css", "var(--mrg)"},
      {"css/portfolio.css", " - 2.4*var(--mrg)"},
      {"css/portfolio.css", "margin-top:calc(var(--mrg) * 2);"},
      {"css/portfolio.css", ".gallery-idx>.portfolio-row>.portfolio-col>a>img"},
      {"css/portfolio.css", ".pf-col2"},
      {"css/local-menu.css", "@media screen and (max-width:768px)"},
      {"css/local-menu.css", ".local-topbar"},
      {"css/postit.css", ".zv-postit"},
      {"css/postit.css", ".zv-note"},
      {"css/postit.css", ".zv-author"},
      {"css/postit.css", ".zv-pin"},
      {"css/postit.css", ".pindefault"},
      {"css/timeline.css", ".timeline"},
      {"css/rtable.css", "rtable"},
      {"css/rtable.css", "data-title"},
      {"css/tl-line_blue.css", ".tl-lblue"},
      {"css/tl-panel_blue.css", ".tl-pblue"},
      {"css/tl-inverted_blue.css", ".tl-iblue"},
      {"_design/zarvo-design.css", ".lve-editable"},
      {"_design/zarvo-design.css", ".lve-toolbar"},
      {"_design/zarvo-design.css", ".lve-footer-toolbar"},
      {"_design/zarvo-design.css", ".lve-div-btn"},
      {"_design/zarvo-design.css", ".lve-selected"},
      {"_design/zarvo-design.css", "--lve-left-position"},
      {"jquery/ui/zv-dialog.css", ".zvdlg-x"},
      {"jquery/ui/zv-dialog.css", ".zvdlg-c"},
      {"jquery/ui/zv-dialog.css", ".zvdlg-b"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Text(Scripts() + QLatin1String(c.file)).contains(QLatin1String(c.text))) << c.file << ": " << c.text;

  // The portfolio sheet opens with the one :root rule that page merging cuts off.
  const QString portfolio = Text(Scripts() + "css/portfolio.css");
  EXPECT_TRUE(portfolio.startsWith(":root"));
  const QString rest = portfolio.mid(portfolio.indexOf(";}") + 2);
  EXPECT_FALSE(rest.contains(":root"));
  EXPECT_TRUE(rest.contains("var(--mrg)"));

  // Price-box templates: every rule uses the .pbx forms, and the colour of the file name
  // stands where the colour is meant.
  const QStringList pbx = QDir(Scripts() + "css").entryList({"pbx-*.css"}, QDir::Files);
  ASSERT_GE(pbx.size(), 1);
  const QRegularExpression name(QStringLiteral("^pbx-[^_]+_([0-9a-f]{6})(\\([a-z]\\))?\\.css$"));
  for (const QString& f : pbx) {
    const auto m = name.match(f);
    ASSERT_TRUE(m.hasMatch()) << f.toStdString();
    const QString css = Text(Scripts() + "css/" + f);
    for (const char* form : {".pbx{", ".pbx ", ".pbx:", ".pbx-selected", ".pbx-white", ".pbx-black"})
      EXPECT_TRUE(css.contains(QLatin1String(form))) << f.toStdString() << ": " << form;
    EXPECT_TRUE(css.contains(m.captured(1))) << f.toStdString();
  }
}

// The integrity values are those of the files as the CDN serves them: the staged file, or for
// a script whose local copy goes without its source-map line, the package's own file (which
// is the staged one with that line).
TEST(StagedData, IntegrityValuesMatchTheFilesTheCdnServes) {
  const QString ini = zvtest::DataDir() + "/templates/integrity.ini";
  ASSERT_TRUE(QFileInfo(ini).isFile());
  QSettings s(ini, QSettings::IniFormat);
  struct Alg {
    const char* section;
    QCryptographicHash::Algorithm alg;
  } const algs[] = {{"sha384", QCryptographicHash::Sha384}, {"sha512", QCryptographicHash::Sha512}};
  const QString packages = qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/node_modules/";
  const struct {
    const char* file;
    const char* package; // the package's file, when the staged copy lost its source-map line
  } files[] = {{"jquery/jquery.min.js", nullptr},
               {"bootstrap/css/font-awesome.min.css", nullptr},
               {"leaflet/leaflet.js", "leaflet/dist/leaflet.js"},
               {"leaflet/leaflet.css", nullptr},
               {"lottie/lottie-player.js", "@lottiefiles/lottie-player/dist/lottie-player.js"}};
  for (const auto& [file, package] : files) {
    const QByteArray staged = zvtest::ReadBytes(Scripts() + QLatin1String(file));
    ASSERT_FALSE(staged.isEmpty()) << file;
    const QByteArray bytes = package ? zvtest::ReadBytes(packages + QLatin1String(package)) : staged;
    if (package) {
      static const QRegularExpression mapLine(QStringLiteral("(?m)^//# sourceMappingURL=[^\n]*\n?"));
      EXPECT_EQ(QString::fromUtf8(staged), QString::fromUtf8(bytes).remove(mapLine)) << file;
    }
    for (const Alg& a : algs) {
      const QString want = QLatin1String(a.section) + '-' +
                           QString::fromLatin1(QCryptographicHash::hash(bytes, a.alg).toBase64());
      EXPECT_EQ(s.value(QLatin1String(a.section) + '/' + QLatin1String(file)).toString(), want) << file;
    }
  }
}

// No staged script or style sheet names a source map that is not staged beside it: a
// browser's tools would ask the site for a file it does not have.
TEST(StagedData, NoFileNamesASourceMapThatIsNotThere) {
  // The comment that names a file's map, on a line of its own (code that handles maps may
  // hold the words elsewhere).
  static const QRegularExpression named(QStringLiteral("(?m)^(?://|/\\*)[#@] sourceMappingURL=([^\\s*]+)"));
  int checked = 0;
  for (QDirIterator it(Scripts(), {"*.js", "*.mjs", "*.css"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString file = it.next();
    const QString text = Text(file);
    for (auto m = named.globalMatch(text); m.hasNext();) {
      const QString map = m.next().captured(1);
      if (map.startsWith(QLatin1String("data:"))) continue;
      EXPECT_TRUE(QFileInfo::exists(QFileInfo(file).absolutePath() + u'/' + map))
          << file.toStdString() << " names " << map.toStdString();
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
  // The two that pages of every site with a map or an animation load.
  EXPECT_FALSE(Text(Scripts() + "leaflet/leaflet.js").contains("sourceMappingURL"));
  EXPECT_FALSE(Text(Scripts() + "lottie/lottie-player.js").contains("sourceMappingURL"));
}

// Every page script of our own, and the keyword filter once page merging has joined its lines,
// is valid JavaScript.
TEST(StagedData, OwnScriptsPassNode) {
  zvtest::NeedPeer("node");
  QTemporaryDir tmp;
  // Page merging removes tabs and line ends before the keyword filter goes into the page.
  QString k = Text(Scripts() + "k.js");
  EXPECT_FALSE(k.contains("//"));
  k.remove('\t').remove(QStringLiteral("\r\n"));
  k.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
  zvtest::WriteBytes(tmp.filePath("k-joined.js"), k.toUtf8());
  // One node process compiles them all, as node --check does file by file.
  QStringList args = {"-e",
                      "const vm=require('vm'),fs=require('fs');let bad=0;"
                      "for(const f of process.argv.slice(1)){try{new vm.Script(fs.readFileSync(f,'utf8'),{filename:f});}"
                      "catch(e){console.log(f+': '+e.message);bad=1;}}process.exit(bad);"};
  for (const char* file : {"jquery/ui/zv-dialog.js", "jquery/ui/validate.js", "jquery/jquery.mobile.custom.min.js",
                           "security/crypto.js", "calendar/calendar.js", "_design/themeedit.js", "k.js"})
    args << Scripts() + QLatin1String(file);
  args << tmp.filePath("k-joined.js");
  QString out;
  EXPECT_EQ(zvtest::RunTool("node", args, &out), 0) << out.toStdString();
}

// The English site texts that page merging asks for are all in the default catalogue.
TEST(StagedData, DefaultSiteTextsHoldEveryMessageOfPageMerging) {
  const QString text = Text(zvtest::DataDir() + "/locale/LCSiteMessages-en.default.txt");
  ASSERT_FALSE(text.isEmpty());
  // Written as the program's message editor writes it: UTF-8 with a byte-order mark.
  EXPECT_TRUE(zvtest::ReadBytes(zvtest::DataDir() + "/locale/LCSiteMessages-en.default.txt")
                  .startsWith("\xEF\xBB\xBF[General]"));
  const char* const ids[] = {
      "Album: autoplay icon title", "Album: close icon title", "Album: fullscreen mode icon title",
      "Album: next picture icon title", "Album: previous picture icon title", "Album: zoom icon title",
      "Article: page index label", "Close a zoomed image window prompt", "Collapsed menu button label",
      "Continue without accepting cookies", "Cookie consent prompt", "Customer comment label",
      "Display text continuation prompt", "Download in progress title", "Link copied to clipboard",
      "No keyword filter", "Order page title", "Right click disabled message", "Search engine button text",
      "Search engine no result found", "Site agreement confirmation", "Site agreement label", "Top of page label"};
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
  for (const char* id : ids) {
    const QString key = QLatin1String(id) + '=';
    bool found = false;
    for (const QString& l : lines)
      if (l.startsWith(key) && l.size() > key.size()) found = true;
    EXPECT_TRUE(found) << id;
  }
  const QString page = [&] {
    for (const QString& l : lines)
      if (l.startsWith("Article: page index label=")) return l;
    return QString();
  }();
  EXPECT_TRUE(page.contains("{N}") && page.contains("{MAX}"));
}

// The countries and states lists of the interface languages, made from the ISO 3166 tables at
// build time, in the line forms their readers split.
TEST(StagedData, CountryAndStateListsOfEveryInterfaceLanguage) {
  const QString locale = zvtest::DataDir() + "/locale/";
  const QRegularExpression countryLine("^[A-Z]{2};[^;]+$");
  const QRegularExpression stateLine("^[A-Z0-9]{1,3};[^;]+$");
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"}) {
    SCOPED_TRACE(lang);
    const QStringList countries = Text(locale + "countries-" + lang + ".txt").split("\r\n", Qt::SkipEmptyParts);
    EXPECT_GE(countries.size(), 240);
    for (const QString& line : countries) EXPECT_TRUE(countryLine.match(line).hasMatch()) << line.toStdString();
    // Every country of the default countries.enabled_states has its states, under a heading.
    for (const char* cc : {"BR", "CA", "US"}) {
      const QStringList states =
          Text(locale + "states-" + cc + "-" + lang + ".txt").split("\r\n", Qt::SkipEmptyParts);
      ASSERT_GE(states.size(), 14) << cc;
      EXPECT_FALSE(states.first().contains(';')) << states.first().toStdString();
      for (qsizetype i = 1; i < states.size(); ++i)
        EXPECT_TRUE(stateLine.match(states.at(i)).hasMatch()) << states.at(i).toStdString();
    }
  }
  EXPECT_TRUE(Text(locale + "countries-fr.txt").contains("\r\nDE;Allemagne\r\n"));
  EXPECT_TRUE(Text(locale + "states-US-en.txt").startsWith("State\r\n"));
  EXPECT_TRUE(Text(locale + "states-US-en.txt").contains("\r\nCA;California\r\n"));
  EXPECT_TRUE(Text(locale + "states-CA-de.txt").startsWith("Provinz\r\n"));
  // The data's licence notice lies beside the lists.
  EXPECT_TRUE(Text(locale + "LICENSE.iso-codes.txt").contains("LGPL-2.1+"));
}

} // namespace test_StagedData
