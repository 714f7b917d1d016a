// The consent tests' site: the render fixture in the publish pass, with the program's consent
// templates, cookie-consent texts and English site messages from the build's data folder, and
// cookie settings set to a known state.
#pragma once

#include "../zvRenderTestSupport.h"

#include "sDVFiles.h"

namespace zvtest {

class ConsentTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    for (const char* f : {"cookie/gdpr-ckie.js", "cookie/gdpr-video.js", "security/protect.php"})
      CopyData(QStringLiteral("/templates/scripts/") + f, ScriptsDir() + f);
    for (const char* f : {"gdpr-en.txt", "gdpr-fr.txt", "LCSiteMessages-en.default.txt"})
      CopyData(QStringLiteral("/locale/") + f, LocaleDir() + f);
    FSite->SetUseClausiaCookieConsent(false);
    FSite->SetCookieExpires(QString());
    Pass(QStringLiteral("publish"));
    FSite->FML_LoadLCFiles();
  }

  static void CopyData(const QString& relative, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(DataDir() + relative, target)) << relative.toStdString();
  }

  // Switches the listed families on and every other family off.
  void UseFamilies(const QStringList& families) {
    TZvSite& s = *FSite;
    s.SetUseCustomCookieFunctional(families.contains("fnckie"));
    s.SetUseCustomCookieReCaptcha(families.contains("recaptcha"));
    s.SetUseCustomCookieGoogleAnalytics(families.contains("ga"));
    s.SetUseCustomCookieFacebookPixel(families.contains("fbp"));
    s.SetUseCustomCookieFacebook(families.contains("fb"));
    s.SetUseCustomCookieYouTube(families.contains("youtube"));
    s.SetUseCustomCookieVimeo(families.contains("vimeo"));
    s.SetUseCustomCookieTwitter(families.contains("twitter"));
    s.SetUseCustomCookiePInterest(families.contains("pinit"));
    s.SetUseCustomCookieGoogleAd(families.contains("ads"));
  }
  // The listed families count as accepted until refused, every other one as refused.
  void OnByDefault(const QStringList& families) {
    TZvSite& s = *FSite;
    s.SetDisableReCaptcha(!families.contains("recaptcha"));
    s.SetDisableGoogleAnalytics(!families.contains("ga"));
    s.SetDisableFacebookPixel(!families.contains("fbp"));
    s.SetDisableFacebook(!families.contains("fb"));
    s.SetDisableYouTube(!families.contains("youtube"));
    s.SetDisableVimeo(!families.contains("vimeo"));
    s.SetDisableTwitter(!families.contains("twitter"));
    s.SetDisablePInterest(!families.contains("pinit"));
    s.SetDisableGoogleAd(!families.contains("ads"));
  }

  // node --check of a script file: empty when it parses, else node's complaint. Without node
  // the test ends skipped (a failure under CI=true) and the answer is empty.
  static QString NodeCheck(const QString& file, const std::source_location& where = std::source_location::current()) {
    if (!HavePeer(QStringLiteral("node"), where)) return {};
    QString output;
    const int rc = RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, &output, kWaitMs, where);
    return rc == 0 ? QString() : output.isEmpty() ? QStringLiteral("exit %1").arg(rc) : output;
  }
  // php -l of a file: empty when it parses (or, the test then skipped, without php).
  static QString PhpLint(const QString& file, const std::source_location& where = std::source_location::current()) {
    if (!HavePeer(QStringLiteral("php"), where)) return {};
    QString output;
    const int rc = RunTool(QStringLiteral("php"), {QStringLiteral("-l"), file}, &output, kWaitMs, where);
    return rc == 0 ? QString() : output;
  }
};

} // namespace zvtest
