// Captcha pictures: the folder a generation leaves, the pictures, the digests of the check
// script and the script itself run in node, and the drawing options.
#include "../model/zvSiteTestSupport.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "uzvCaptchaPictures.h"
#include "uzvPictureFiles.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_uzvCaptchaPictures {

namespace {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Each test starts with the captcha template in ScriptsDir() and a new site. Build() then fills
// FCapDir, and Script() and Digests() read the result back from disk, so they describe the latest
// Build() of the test.
class CaptchaTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    const QString tmpl = qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/templates/scripts/captcha/capchk.js";
    WriteBytes(ScriptsDir() + "captcha/capchk.js", ReadBytes(tmpl));
    // An empty template would still generate a captcha, only with an empty script (see
    // MissingTemplateGivesAnEmptyScript), so setup stops here instead of letting the script tests
    // fail far from the cause.
    ASSERT_FALSE(ReadBytes(ScriptsDir() + "captcha/capchk.js").isEmpty()) << tmpl.toStdString();
    FSite = NewSite();
    FCapDir = FSite->DirOutput() + "_scripts/captcha/";
  }

  // Varies only the picture count, case rule, sharpness, word list and progress callback; the
  // other choices stay fixed, so results can be compared between tests. Returns the new picture
  // folder with a trailing slash, ready for a file name.
  QString Build(int n, bool caseSensitive, const QStringList& words = {}, int sharpness = 0,
                const TZvCaptchaProgress& progress = {}) {
    return BuildCapDir(*FSite, FCapDir, "../captcha/", n, caseSensitive, true, true, true, false, false,
                       sharpness, words, progress);
  }

  QString Script() const { return QString::fromUtf8(ReadBytes(FCapDir + "capchk.js")); }

  // The quoted digests of the script's array, in order.
  QStringList Digests() const {
    // Matches only 32 lower-case hex digits directly between quotes, so picture folder names and
    // other strings are passed over. Repeated digests are kept, which the one-word tests need.
    QStringList out;
    static const QRegularExpression digest("\"([0-9a-f]{32})\"");
    for (auto it = digest.globalMatch(Script()); it.hasNext();) out.append(it.next().captured(1));
    return out;
  }

  std::unique_ptr<TZvSite> FSite;
  // Ends with a slash; file names are appended to it directly.
  QString FCapDir;
};

TEST_F(CaptchaTest, GenerationReplacesTheWholeFolder) {
  // Leftovers of three kinds: an older picture folder, a loose file and a nested tree. The count
  // of exactly three entries below fails if any of them survives.
  WriteBytes(FCapDir + "pic12dir/1.jpg", "old");
  WriteBytes(FCapDir + "stray.txt", "x");
  WriteBytes(FCapDir + "sub/deeper/file", "x");
  QList<QPair<int, int>> steps;
  const QString picDir = Build(7, false, {}, 0, [&](int position, int total) { steps.append({position, total}); });

  // Sorting by name puts the two capchk files before the pic folder, which makes the fixed indices
  // below valid.
  const QStringList entries = QDir(FCapDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_EQ(entries.size(), 3) << entries.join(", ").toStdString();
  EXPECT_EQ(entries.at(0), "capchk.js");
  EXPECT_EQ(entries.at(1), "capchk.php");
  const auto name = QRegularExpression("^pic(\\d{1,3})dir$").match(entries.at(2));
  ASSERT_TRUE(name.hasMatch()) << entries.at(2).toStdString();
  EXPECT_LE(name.captured(1).toInt(), 999);
  EXPECT_EQ(picDir, FCapDir + entries.at(2) + "/");

  // Pictures numbered from 1, nothing else; each 320 x 80.
  QStringList expected;
  for (int i = 1; i <= 7; ++i) expected.append(QString::number(i) + ".jpg");
  QStringList pictures = QDir(picDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  std::sort(pictures.begin(), pictures.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  EXPECT_EQ(pictures, expected);
  for (const QString& p : pictures) {
    // Both sides come packed in one 64-bit value: width in the low 32 bits, height in the high 32.
    // A 320 x 80 picture is 80 * 2^32 + 320.
    const qint64 size = GetPictureSize(picDir + p);
    EXPECT_EQ(size & 0xFFFFFFFF, 320) << p.toStdString();
    EXPECT_EQ(size >> 32, 80) << p.toStdString();
  }
  // Nine calls for seven pictures: position 0 before the first, 1 to 7 as they are made, then -1
  // as the closing call. The total stays 7 throughout, also in the closing call.
  const QList<QPair<int, int>> expectedSteps{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {-1, 7}};
  EXPECT_EQ(steps, expectedSteps);

  // A second generation leaves one picture folder again.
  Build(3, false);
  // Folders are counted, not compared by name, because the number in the name is not fixed by the
  // caller. The two files are capchk.js and capchk.php.
  EXPECT_EQ(QDir(FCapDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
  EXPECT_EQ(QDir(FCapDir).entryList(QDir::Files).size(), 2);
}

TEST_F(CaptchaTest, SiteCheckPicturesAndScript) {
  BuildSiteCheckCaptcha(*FSite, FCapDir);
  const QByteArray bytes = ReadBytes(FCapDir + "capchk.js");
  // The script has to start with its own text, not with a UTF-8 byte order mark.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  const QString script = Script();
  EXPECT_FALSE(script.contains("CAP_")) << "a placeholder is left";
  EXPECT_TRUE(script.contains("var sensitive = false;"));
  EXPECT_TRUE(script.contains("var width = 320, height = 80;"));
  // value(0) gives an empty string when there is no folder, where at(0) would be out of range.
  const QString picDirName = QDir(FCapDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
  EXPECT_TRUE(script.contains("\"" + picDirName + "\""));
  EXPECT_EQ(QDir(FCapDir + picDirName).entryList(QDir::Files).size(), 50);

  // 50 distinct digests, three to a line: 17 lines.
  const QStringList digests = Digests();
  ASSERT_EQ(digests.size(), 50);
  // A set drops repeats, so a size of 50 means that no two pictures share a code.
  EXPECT_EQ(QSet<QString>(digests.begin(), digests.end()).size(), 50);
  // Searching for the bracket together with the first digest, and for the last digest together
  // with its closing bracket, limits the count below to the array itself. The ASSERT on the size
  // above keeps first() and last() valid.
  const qsizetype start = script.indexOf("[\"" + digests.first());
  const qsizetype end = script.indexOf(digests.last() + "\"]");
  ASSERT_GE(start, 0);
  ASSERT_GT(end, start);
  const QString array = script.mid(start, end - start);
  // Sixteen full lines hold 48 digests and the seventeenth the last two, which makes 16 breaks,
  // each a CRLF followed by a tab and a space.
  EXPECT_EQ(array.count("\r\n\t "), 16);
  // Nothing in the published files gives a code away: pictures are named by number only.
  for (const QString& p : QDir(FCapDir + picDirName).entryList(QDir::Files))
    EXPECT_TRUE(QRegularExpression("^\\d+\\.jpg$").match(p).hasMatch()) << p.toStdString();

  if (zvtest::HavePeer("node")) {
    QString output;
    // With --check node only parses the script, so no page objects are needed here.
    EXPECT_EQ(zvtest::RunTool("node", {"--check", FCapDir + "capchk.js"}, &output), 0) << output.toStdString();
  }
}

// Runs the check script in node with a minimal page: shows a captcha, then checks each typed
// code. Output: the picture address, then "1" or "0" per code.
QString RunCheckScript(const QString& scriptFile, const QString& folder, const QStringList& typed) {
  const QString harness = folder + "harness.js";
  // The harness evaluates crypto.js first because the check script hashes with it, and supplies
  // just the window and document parts listed. The script address carries "?v=7", so a picture
  // address without it shows that the query is dropped. Alerts are counted and printed after the
  // results, as in "11100 2".
  WriteBytes(harness, R"js(
const fs = require("fs");
const [crypto, file, ...typed] = process.argv.slice(2);
const inputs = {};
let alerts = 0;
globalThis.window = globalThis;
globalThis.alert = () => { alerts++; };
globalThis.document = {
  currentScript: { src: "https://example.test/shop/_scripts/captcha/capchk.js?v=7" },
  getElementById: (id) => inputs[id],
  getElementsByTagName: () => [],
};
eval(fs.readFileSync(crypto, "utf8"));
eval(fs.readFileSync(file, "utf8"));
const html = scapchk("input-medium", "capform-x", false);
console.log(/<img src="([^"]*)"/.exec(html)[1]);
const out = [];
for (const t of typed) {
  inputs["capform-x-code"] = { value: t, focus() {} };
  out.push(capchk("capform-x") ? "1" : "0");
}
console.log(out.join(""), alerts);
)js");
  QString output;
  const QString crypto =
      qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/templates/scripts/security/crypto.js";
  zvtest::RunTool("node", QStringList{harness, crypto, scriptFile} + typed, &output);
  // Trimming removes the final line break, so splitting gives exactly two lines. The exit code is
  // not looked at; a failed run shows up as output that does not match.
  return output.trimmed();
}

TEST_F(CaptchaTest, CodesFollowTheLetterCaseChoice) {
  // One word, so every picture shows it; the script must accept exactly what the case rule says.
  const QStringList words{"KaRoTe"};
  // In order: the exact word, lower case, upper case with blanks around it, one letter short, and
  // nothing typed. The third passes when case is ignored only if the script trims the input.
  const QStringList typed{"KaRoTe", "karote", " KAROTE ", "karot", ""};
  struct Case {
    bool sensitive;
    QString digest;
    QString accepted; // per typed code
  };
  // When case is ignored the stored digest is that of the lower-case word; otherwise it is that of
  // the word as drawn. So "karote" gives 1 in the first case and 0 in the second.
  const Case cases[] = {
      {false, MD5Hex("karote"), "11100"},
      {true, MD5Hex("KaRoTe"), "10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensitive ? "case sensitive" : "case ignored");
    const QString picDir = Build(4, c.sensitive, words);
    const QStringList digests = Digests();
    // Four pictures of the same word give four equal digests, one per picture.
    EXPECT_EQ(digests, QStringList(4, c.digest));
    EXPECT_TRUE(Script().contains(c.sensitive ? "var sensitive = true;" : "var sensitive = false;"));
    // Going on with the next case, instead of leaving the test, keeps the digest and flag checks
    // running for both case rules on a machine without node.
    if (!zvtest::HavePeer(QStringLiteral("node"))) continue;
    const QStringList lines = RunCheckScript(FCapDir + "capchk.js", Path() + "/", typed).split('\n');
    ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
    // The picture is found from the script's own address through the relative folder.
    const QString dirName = QDir(picDir).dirName();
    EXPECT_TRUE(QRegularExpression("^https://example\\.test/shop/_scripts/captcha/" + dirName + "/[1-4]\\.jpg$")
                    .match(lines.at(0)).hasMatch())
        << lines.at(0).toStdString();
    // Each refused code must raise exactly one alert and an accepted one none, so the expected
    // lines are "11100 2" and "10000 4".
    EXPECT_EQ(lines.at(1), c.accepted + " " + QString::number(c.accepted.count('0')));
  }
}

TEST_F(CaptchaTest, ScriptDigestsMatchLongTexts) {
  // The page's MD5 (crypto.js) against the program's, over block boundaries (55, 56, 64 bytes).
  zvtest::NeedPeer("node");
  // MD5 adds one marker byte and eight length bytes and fills up to 64-byte blocks. 55 bytes are
  // the most that fit one block (55 + 1 + 8 = 64), 56 to 65 take two, and 130 takes three.
  for (int length : {1, 55, 56, 63, 64, 65, 130}) {
    SCOPED_TRACE(length);
    // Fourteen repeats give 140 letters, enough for the longest case. They are plain ASCII, so the
    // letter count is also the byte count.
    const QString word = QString("aBcDeFgHiJ").repeated(14).left(length);
    // The case-sensitive rule makes both sides hash the mixed-case word unchanged.
    Build(1, true, {word});
    const QString lines = RunCheckScript(FCapDir + "capchk.js", Path() + "/", {word});
    EXPECT_TRUE(lines.endsWith("\n1 0")) << lines.toStdString();
  }
}

TEST_F(CaptchaTest, MissingTemplateGivesAnEmptyScript) {
  // Takes away what SetUp() installed. Generation still has to write capchk.js, though empty, and
  // make both pictures.
  QFile::remove(ScriptsDir() + "captcha/capchk.js");
  const QString picDir = Build(2, false);
  EXPECT_TRUE(QFileInfo::exists(FCapDir + "capchk.js"));
  EXPECT_TRUE(ReadBytes(FCapDir + "capchk.js").isEmpty());
  EXPECT_EQ(QDir(picDir).entryList(QDir::Files).size(), 2);
}

TEST_F(CaptchaTest, SharpnessSetsTheJpegQuality) {
  EXPECT_EQ(CaptchaJpegQuality(0), 20);
  EXPECT_EQ(CaptchaJpegQuality(1), 20);
  EXPECT_EQ(CaptchaJpegQuality(2), 60);
  EXPECT_EQ(CaptchaJpegQuality(3), 80);
  // Sums a whole folder, so that the differing codes of single pictures weigh less in the
  // comparison of sizes.
  const auto folderBytes = [](const QString& dir) {
    qint64 total = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files)) total += f.size();
    return total;
  };
  // The size has to be taken before the next Build(), which clears the captcha folder and these
  // pictures with it.
  const qint64 low = folderBytes(Build(5, false, {}, 0));
  const qint64 high = folderBytes(Build(5, false, {}, 3));
  EXPECT_LT(low, high);
}

// --- drawing ---

bool IsGrey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }
// Distance between the strongest and weakest channel: 0 for any grey, 150 for (200, 100, 50).
int Spread(QRgb p) {
  return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
}
// The mask drops alpha, so only the colour decides.
bool IsWhite(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

// The flags start as true and a single contrary pixel clears them. Covered means that no pixel of
// that row or column is pure white.
struct PictureFacts {
  bool allGrey = true;
  int maxSpread = 0;
  bool column0Covered = true, row0Covered = true;
  double whiteShare = 0;
};

PictureFacts FactsOf(const QImage& img) {
  PictureFacts f;
  int white = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      f.allGrey = f.allGrey && IsGrey(p);
      f.maxSpread = std::max(f.maxSpread, Spread(p));
      if (IsWhite(p)) {
        ++white;
        // The corner pixel belongs to both the column and the row, so a white one clears both
        // flags.
        if (x == 0) f.column0Covered = false;
        if (y == 0) f.row0Covered = false;
      }
    }
  f.whiteShare = double(white) / (img.width() * img.height());
  return f;
}

TEST(CaptchaDrawing, OptionsShowInThePicture) {
  struct Case {
    const char* name;
    TZvCaptchaStyle style; // colored, up/down, lines, blur, black & white
    std::function<bool(const PictureFacts&)> holds;
    // Letter colours vary from picture to picture and may happen to lie close to grey, so the
    // coloured case needs only one success; the others must hold in all tries.
    bool inEveryPicture; // else in at least one of the tries
  };
  // The white shares refer to 320 * 80 = 25600 pixels: above 0.5 means more than 12800 pure white
  // ones, below 0.3 fewer than 7680.
  const Case cases[] = {
      {"lines cover the first row and column", {true, true, true, false, false},
       [](const PictureFacts& f) { return f.row0Covered && f.column0Covered; }, true},
      {"no lines leave the first row white somewhere", {true, true, false, false, false},
       [](const PictureFacts& f) { return !f.row0Covered; }, true},
      {"plain letters are dark grey", {false, false, false, false, false},
       [](const PictureFacts& f) { return f.maxSpread <= 25 && f.whiteShare > 0.5; }, true},
      {"coloured letters", {true, false, false, false, false},
       [](const PictureFacts& f) { return f.maxSpread > 60; }, false},
      {"black and white", {true, true, true, false, true}, [](const PictureFacts& f) { return f.allGrey; }, true},
      {"colour without black and white", {true, true, true, false, false},
       [](const PictureFacts& f) { return !f.allGrey; }, true},
      {"blur leaves little pure white", {false, false, false, true, false},
       [](const PictureFacts& f) { return f.whiteShare < 0.3; }, true},
      {"no blur keeps the background white", {false, false, true, false, false},
       [](const PictureFacts& f) { return f.whiteShare > 0.5; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int holding = 0;
    // Each try draws a new code, so an option is judged on twelve different pictures.
    for (int i = 0; i < 12; ++i) {
      QImage img;
      const QString code = DrawCaptchaPicture(img, c.style);
      ASSERT_EQ(img.size(), QSize(320, 80));
      EXPECT_TRUE(QRegularExpression("^[A-Za-z]{4,6}$").match(code).hasMatch()) << code.toStdString();
      if (c.holds(FactsOf(img))) ++holding;
    }
    if (c.inEveryPicture) EXPECT_EQ(holding, 12);
    else EXPECT_GT(holding, 0);
  }
}

TEST(CaptchaDrawing, LongWordsStillFit) {
  // A word too wide for the usual letter height is drawn smaller instead of looping forever.
  QImage img;
  const QString word = "Pneumonoultramicroscopic";
  // The word source is called in place of the built-in choice of letters, and the returned code
  // must be the full 24 letters, not a shortened form.
  EXPECT_EQ(DrawCaptchaPicture(img, {true, true, false, false, false}, [&] { return word; }), word);
  // A share of 1.0 would mean a blank picture, so this shows that something was drawn.
  EXPECT_LT(FactsOf(img).whiteShare, 1.0);
}

} // namespace

// --- the server's check of a posted code ---

namespace {

// The common service library installed beside the site's captcha folder, and the check of a
// posted picture number and code run through it by PHP.
class CaptchaCheckTest : public CaptchaTest {
protected:
  void SetUp() override {
    CaptchaTest::SetUp();
    const QDir common(zvtest::DataDir() + "/templates/iserv/common");
    FCommon = FSite->DirOutput() + "_iserv/common/";
    // Copies only the PHP files lying directly in the folder. The target shares the output root
    // with _scripts/captcha, as on a generated site.
    for (const QString& name : common.entryList({"*.php"}, QDir::Files)) WriteBytes(FCommon + name, ReadBytes(common.filePath(name)));
    ASSERT_TRUE(QFileInfo::exists(FCommon + "com.php"));
  }
  // "pass" or "fail".
  QString Check(const QString& n, const QString& code) const {
    QString output;
    // The command line has no posted form, so $_POST is filled before com.php is loaded. The "--"
    // ends PHP's own options, which makes n, code and the path $argv[1] to $argv[3]. A run that
    // breaks off prints neither word and so matches no expectation.
    zvtest::RunTool("php", {"-r",
                            "$_POST = array( 'cap_n' => $argv[1], 'cap_code' => $argv[2] ); require $argv[3];"
                            " echo zv_check_captcha( 'own', '' ) ? 'pass' : 'fail';",
                            "--", n, code, FCommon + "com.php"},
                    &output);
    return output.trimmed();
  }
  QString FCommon;
};

TEST_F(CaptchaCheckTest, TheServerTakesOnlyTheCodeOfThePicture) {
  Build(3, false, {"Alpha"});
  const QString table = FCapDir + "capchk.php";
  QString output;
  EXPECT_EQ(zvtest::RunTool("php", {"-l", table}, &output), 0) << output.toStdString();
  // Requested on its own (as over HTTP) the table prints nothing.
  output.clear();
  EXPECT_EQ(zvtest::RunTool("php", {table}, &output), 0);
  EXPECT_TRUE(output.isEmpty()) << output.toStdString();
  // The lower-case spelling is searched because that is the form compared when case is ignored.
  EXPECT_FALSE(ReadBytes(table).contains("alpha"));

  struct Case {
    const char* n;
    const char* code;
    const char* result;
  };
  // Pictures are numbered 1 to 3, so 0 and 4 lie just outside on either side, and "x" is no
  // number. A right code with such a number must fail, as must an empty code for a valid one.
  const Case cases[] = {{"1", "alpha", "pass"}, {"3", "ALPHA", "pass"}, {"1", "wrong", "fail"},
                        {"0", "alpha", "fail"}, {"4", "alpha", "fail"}, {"1", "", "fail"},
                        {"x", "alpha", "fail"}};
  for (const Case& c : cases) EXPECT_EQ(Check(c.n, c.code), c.result) << c.n << " " << c.code;

  // A folder made before the table existed: the script's digests are read instead.
  QFile::remove(table);
  // One right and one wrong code show that the fallback still compares, and does not simply accept
  // or refuse everything.
  EXPECT_EQ(Check("2", "alpha"), "pass");
  EXPECT_EQ(Check("2", "beta"), "fail");
}

TEST_F(CaptchaCheckTest, ACaseSensitiveCaptchaWantsTheLettersAsShown) {
  // The same letters are posted twice and only the case differs, so the case rule alone decides
  // the result.
  Build(2, true, {"Alpha"});
  EXPECT_EQ(Check("1", "Alpha"), "pass");
  EXPECT_EQ(Check("1", "alpha"), "fail");
}

} // namespace

} // namespace test_uzvCaptchaPictures
