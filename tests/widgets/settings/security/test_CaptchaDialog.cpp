// The captcha dialog: the choice between the own captcha and the two services with their
// keys, the picture generation with its failures, and the pictures and check script it leaves.
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogCaptcha.h"
#include "uzvFolders.h"
#include "uzvUpgradeServices.h"
#include "../zvSettingsFrameFixture.h"

namespace test_CaptchaDialog {

using namespace zvtest;

namespace {

// Drives the captcha dialog without showing it: each test builds a dialog on the fixture's FSite,
// sets its widgets and fields directly and calls its slots. The outcome is then read from the
// dialog's result, the settings of FSite, the files under the captcha folder and the messages that
// HeadlessAppServices collects. SetUp creates the output folder but not the captcha folder, and a
// generation succeeds only after InstallTemplate has put the check script template in place.
class CaptchaDialog : public SettingsFrameTest {
protected:
  void SetUp() override {
    SettingsFrameTest::SetUp();
    QDir().mkpath(FSite->DirOutput());
    // The tests append file names straight to this path, so they rely on it ending with a
    // separator.
    FCapDir = ZvCaptchaFolder(FSite->DirOutput());
  }
  // The assertion leaves only this helper, not the calling test, so callers check
  // HasFatalFailure() right after it. With ZV_SOURCE_DIR unset the source path begins at /assets,
  // and the failure text prints it.
  void InstallTemplate() {
    const QString tmpl = qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/templates/scripts/captcha/capchk.js";
    WriteBytes(ScriptsDir() + "captcha/capchk.js", ReadBytes(tmpl));
    ASSERT_FALSE(ReadBytes(ScriptsDir() + "captcha/capchk.js").isEmpty()) << tmpl.toStdString();
  }
  QStringList Entries() const { return QDir(FCapDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }
  QString FCapDir;
};

TEST_F(CaptchaDialog, GenerationsLeaveOnePictureFolderAndAScript) {
  InstallTemplate();
  if (HasFatalFailure()) return;
  // The second pass starts with the folder and script of the first still on disk, so four
  // generations in all must leave one picture folder.
  for (const bool caseSensitive : {false, true}) {
    TZvDialogCaptcha dlg(nullptr, *FSite);
    // With a single word in the list all fifty pictures share one code, which makes the digest
    // count below predictable. The mixed case shows whether case is kept.
    dlg.FWordList = {"ZaRvo"};
    dlg.chkCaseSensitive->setChecked(caseSensitive);
    ASSERT_TRUE(dlg.btnBuildCapDirClick());
    // The repeat has to replace the first run's folder; otherwise the pic*dir filter would find
    // two.
    ASSERT_TRUE(dlg.btnBuildCapDirClick());
    EXPECT_TRUE(dlg.btnBuildCapDir->isEnabled());
    EXPECT_EQ(dlg.nPreviewIndex, 1);
    EXPECT_FALSE(dlg.img32->pixmap().isNull());
    const QStringList pics = QDir(FCapDir).entryList({"pic*dir"}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(pics.size(), 1) << Entries().join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^pic\\d{1,3}dir$").match(pics.first()).hasMatch()) << pics.first().toStdString();
    EXPECT_EQ(dlg.PicDir, FCapDir + pics.first() + "/");
    QStringList expected;
    for (int i = 1; i <= 50; ++i) expected << QString("%1.jpg").arg(i);
    QStringList files = QDir(dlg.PicDir).entryList(QDir::Files);
    // Both lists are sorted by the same plain string order, in which 10.jpg comes before 2.jpg, so
    // the comparison depends neither on numeric order nor on the directory listing's own order.
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    if (zvtest::HavePeer("identify")) {
      QString out;
      // The doubled backslash passes a literal \n to identify, which expands it itself and so
      // prints one line per picture.
      ASSERT_EQ(RunTool("identify", {"-format", "%w %h %m\\n", dlg.PicDir + "1.jpg", dlg.PicDir + "50.jpg"}, &out), 0);
      EXPECT_EQ(out.trimmed(), "320 80 JPEG\n320 80 JPEG");
    }
    // The script is valid JavaScript and carries the MD5 of each code, never the code.
    const QString script = QString::fromUtf8(ReadBytes(FCapDir + "capchk.js"));
    // Tested on the raw bytes, since decoding to a QString can drop a byte order mark.
    EXPECT_FALSE(ReadBytes(FCapDir + "capchk.js").startsWith("\xEF\xBB\xBF"));
    if (zvtest::HavePeer("node")) {
      QString out;
      EXPECT_EQ(RunTool("node", {"--check", FCapDir + "capchk.js"}, &out), 0) << out.toStdString();
    }
    EXPECT_FALSE(script.contains("ZaRvo", Qt::CaseInsensitive));
    // Without case sensitivity the lower-case form is hashed: ZaRvo counts as zarvo.
    const QString code = caseSensitive ? "ZaRvo" : "zarvo";
    QString digest = QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex());
    // Where md5sum is installed its result replaces Qt's, so the expected digest comes from an
    // independent tool. The output starts with the digest followed by a space, hence the first
    // section.
    if (zvtest::HavePeer("md5sum")) {
      WriteBytes(PathOf("code.txt"), code.toUtf8());
      QString out;
      ASSERT_EQ(RunTool("md5sum", {PathOf("code.txt")}, &out), 0);
      digest = out.section(' ', 0, 0).trimmed();
    }
    // The quotes make each match a complete string literal, one for each of the fifty pictures.
    EXPECT_EQ(script.count('"' + digest + '"'), 50) << caseSensitive;
    EXPECT_TRUE(script.contains(pics.first()));
  }
}

TEST_F(CaptchaDialog, OwnCaptchaNeedsPicturesBeforeOk) {
  TZvDialogCaptcha dlg(nullptr, *FSite);
  EXPECT_TRUE(dlg.rbtCaptcha->isChecked());
  EXPECT_EQ(dlg.pgc->currentWidget(), dlg.tabZarvo);
  EXPECT_TRUE(dlg.rbtCaptcha->font().bold());
  // Without a template the generation is refused and reported; OK stays refused.
  EXPECT_FALSE(dlg.btnBuildCapDirClick());
  // A refused generation must not leave an empty captcha folder behind.
  EXPECT_FALSE(QDir(FCapDir).exists());
  dlg.btnOKClick();
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // One message comes from the failed generation and one from the refused OK; the same pair after
  // the read-only attempt makes four.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 2);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Generate"));
  // A folder that cannot be written: reported, and still no OK.
  InstallTemplate();
  if (HasFatalFailure()) return;
  QDir().mkpath(FCapDir);
  {
    // The block limits the write protection to these two attempts, as the generation after it has
    // to succeed in the same folder.
    zvtest::TReadOnlyFolder ro(FCapDir);
    // Proves that the folder really refuses writes here, without which the expected failure would
    // show nothing.
    ASSERT_TRUE(ro.Refuses());
    EXPECT_FALSE(dlg.btnBuildCapDirClick());
    dlg.btnOKClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(HeadlessAppServices().Messages().size(), 4);
  }
  // Set behind the open dialog's back: OK with the own captcha chosen must switch the service off
  // again.
  FSite->SetUseReCaptcha(true);
  ASSERT_TRUE(dlg.btnBuildCapDirClick());
  dlg.btnOKClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(FSite->GetUseReCaptcha());
  EXPECT_FALSE(FSite->GetUseTurnstile());
}

TEST_F(CaptchaDialog, ServicesNeedBothKeys) {
  FSite->SetTurnstilePubKey("turn-pub");
  // The order matters because FSite carries over from case to case: the third stores the reCaptcha
  // keys that the checks after the loop still expect. Two blanks count as a missing key, and
  // quotes are removed, so sec"ret is stored as secret.
  const struct {
    bool recaptcha;
    const char* pub;
    const char* priv;
    bool accepted;
  } cases[] = {
      {true, "", "secret", false}, {true, "pub", "  ", false}, {true, "\"pub\"", "sec\"ret", true},
      {false, "t-pub", "", false}, {false, "t-pub", "t-secret", true},
  };
  for (const auto& c : cases) {
    // Clears the messages so that the count of one applies to this case alone.
    HeadlessAppServices().Reset();
    const std::string before = SiteValues();
    TZvDialogCaptcha dlg(nullptr, *FSite);
    QRadioButton* radio = c.recaptcha ? dlg.rbtReCaptcha : dlg.rbtTurnstile;
    radio->click();
    EXPECT_EQ(dlg.pgc->currentWidget(), c.recaptcha ? dlg.tabReCaptcha : dlg.tabTurnstile);
    EXPECT_TRUE(radio->font().bold());
    EXPECT_FALSE(dlg.rbtCaptcha->font().bold());
    QLineEdit* pub = c.recaptcha ? dlg.edtGGRCPubKey : dlg.edtTurnstilePubKey;
    QLineEdit* priv = c.recaptcha ? dlg.edtGGRCPrivKey : dlg.edtTurnstilePrivKey;
    pub->setText(c.pub);
    priv->setText(c.priv);
    dlg.btnOKClick();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.pub << "/" << c.priv;
    if (!c.accepted) {
      // Nothing stored; the message names the missing key.
      EXPECT_EQ(SiteValues(), before);
      ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
      // An empty first key must be reported as the site key; in the other refused cases the secret
      // key is the missing one.
      EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(QString(c.pub).isEmpty() ? "\"Site key\"" : "\"Secret key\""))
          << HeadlessAppServices().Messages().first().toStdString();
    }
  }
  // The chosen service is in force, quotes gone; the other service's keys are kept.
  EXPECT_TRUE(FSite->GetUseTurnstile());
  EXPECT_FALSE(FSite->GetUseReCaptcha());
  EXPECT_EQ(FSite->GetReCaptchaPubKey(), "pub");
  EXPECT_EQ(FSite->GetReCaptchaPrivKey(), "secret");
  EXPECT_EQ(FSite->GetTurnstilePubKey(), "t-pub");
  // A fresh dialog shows that the choice and the keys of both services are loaded back from the
  // site.
  TZvDialogCaptcha again(nullptr, *FSite);
  EXPECT_TRUE(again.rbtTurnstile->isChecked());
  EXPECT_EQ(again.edtGGRCPubKey->text(), "pub");
}

TEST_F(CaptchaDialog, PreviewWrapsAround) {
  TZvDialogCaptcha dlg(nullptr, *FSite);
  // The range is 1 to 50: next from 50 gives 1 and previous from 1 gives 50. From 0 both
  // directions lead to 1. No pictures are generated here, so the index must move without them.
  const struct {
    int from;
    bool next;
    int to;
  } cases[] = {{50, true, 1}, {0, true, 1}, {7, true, 8}, {1, false, 50}, {0, false, 1}, {9, false, 8}};
  for (const auto& c : cases) {
    dlg.nPreviewIndex = c.from;
    if (c.next) dlg.btnNextClick();
    else dlg.btnPrevClick();
    EXPECT_EQ(dlg.nPreviewIndex, c.to) << c.from << (c.next ? " next" : " prev");
  }
}

} // namespace

} // namespace test_CaptchaDialog
