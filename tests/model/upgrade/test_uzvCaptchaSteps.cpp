// The captcha steps of the site check: which captcha folders an opening fills, by version and
// captcha settings, and the removal of media titles from sites below version 8.
#include "uzvSiteCheck.h"
#include "uzvUpgradeServices.h"
#include "zvSiteTestSupport.h"

namespace test_uzvCaptchaSteps {

using zvtest::WriteBytes;

// Counts what the site check asks of the media library.
class RecordingMediaLib : public TZvPlainSiteMediaLib {
public:
  explicit RecordingMediaLib(int* titleRemovals) : FTitleRemovals(titleRemovals) {}
  void DeleteAllMediaTitles() override { ++*FTitleRemovals; }

private:
  int* FTitleRemovals;
};

class CaptchaStepsTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    SetSiteCaptchaBuilder([this](TZvSite& site, const QString& folder) {
      FBuilt.append(folder.mid(site.DirRoot().size()));
      // A builder fills the folder it is given.
      WriteBytes(folder + "capchk.js", "built");
    });
    SetSiteMediaLibFactory([this](TZvSite&, const QString&, const QString&) {
      return std::make_unique<RecordingMediaLib>(&FTitleRemovals);
    });
  }
  void TearDown() override {
    SetSiteCaptchaBuilder(nullptr);
    SetSiteMediaLibFactory(nullptr);
    SiteTest::TearDown();
  }

  // A site folder with a site file stamped with version and holding general settings.
  QString WriteSite(const QString& name, const QString& version, const QString& general) const {
    const QString dir = PathOf("sites/" + name) + "/";
    WriteBytes(dir + "site14.xml", ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" +
                                    version + "</zvversion>" + general + "</general><topics/></site>")
                                       .toUtf8());
    return dir;
  }

  QStringList FBuilt; // folders handed to the builder, relative to the site's folder
  int FTitleRemovals = 0;
};

const char* const kOwn = "<enablecaptcha>1</enablecaptcha>";
const char* const kReCaptcha = "<enablecaptcha>1</enablecaptcha><recaptcha><used>1</used></recaptcha>";
const char* const kTurnstile = "<enablecaptcha>1</enablecaptcha><turnstile><used>1</used></turnstile>";
const char* const kOff = "<enablecaptcha>0</enablecaptcha>";

TEST_F(CaptchaStepsTest, FoldersFilledByVersionAndSettings) {
  const QString out = "Design/_scripts/captcha/";
  struct Case {
    const char* name;
    const char* version;
    const char* general;
    bool oldCaptchaFolder;   // Data/_captcha of an older version
    bool designFolderExists; // Design/_scripts/captcha/ already there
    QStringList built;
  };
  const Case cases[] = {
      // Below 5: the old folder gives way to new pictures (step 10), even with the captcha off.
      {"old folder", "4.1.0.1", kOff, true, false, {out}},
      {"no old folder", "4.1.0.1", kOff, false, false, {}},
      // Below 8: the design folder is filled when missing (step 14), then rebuilt (step 23).
      {"design missing", "7.0.0.1", kOwn, false, false, {out, out}},
      // Step 14 looks at the captcha switch only; step 23 leaves the services alone.
      {"design missing, reCAPTCHA", "7.0.0.1", kReCaptcha, false, false, {out}},
      {"design kept, reCAPTCHA", "7.0.0.1", kReCaptcha, false, true, {}},
      {"design kept, own", "7.0.0.1", kOwn, false, true, {out}},
      // Below 14: only sites that use their own captcha.
      {"13 own", "13.2.0.1", kOwn, false, true, {out}},
      {"13 reCAPTCHA", "13.2.0.1", kReCaptcha, false, true, {}},
      {"13 Turnstile", "13.2.0.1", kTurnstile, false, true, {}},
      {"13 captcha off", "13.2.0.1", kOff, false, true, {}},
      {"14 own", "14.0.0.1", kOwn, false, true, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FBuilt.clear();
    const QString dir = WriteSite(QString::number(++n), c.version, c.general);
    if (c.oldCaptchaFolder) WriteBytes(dir + "Data/_captcha/1.jpg", "old");
    if (c.designFolderExists) WriteBytes(dir + out + "mine.txt", "mine");
    TZvSite site(dir + "site14.xml", true);
    EXPECT_EQ(FBuilt, c.built);
    EXPECT_FALSE(QFileInfo::exists(dir + "Data/_captcha"));
    if (c.designFolderExists) {
      EXPECT_EQ(zvtest::ReadBytes(dir + out + "mine.txt"), "mine");
    }
  }
}

TEST_F(CaptchaStepsTest, DesignFolderIsMadeEvenWithoutPictures) {
  // With no builder registered the check still leaves the folder that step 14 makes.
  SetSiteCaptchaBuilder(nullptr);
  const QString dir = WriteSite("plain", "7.0.0.1", kReCaptcha);
  TZvSite site(dir + "site14.xml", true);
  EXPECT_TRUE(QFileInfo(dir + "Design/_scripts/captcha").isDir());
  EXPECT_TRUE(FBuilt.isEmpty());
}

TEST_F(CaptchaStepsTest, MediaTitlesGoBelowVersion8) {
  {
    TZvSite site(WriteSite("v7", "7.9.0.1", kOff) + "site14.xml", true);
    EXPECT_EQ(FTitleRemovals, 1);
  }
  FTitleRemovals = 0;
  TZvSite site(WriteSite("v8", "8.0.0.1", kOff) + "site14.xml", true);
  EXPECT_EQ(FTitleRemovals, 0);
}

} // namespace test_uzvCaptchaSteps
