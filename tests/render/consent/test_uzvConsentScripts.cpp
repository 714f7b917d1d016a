// The consent scripts: the clauses and branches generated from the site's cookie families,
// compaction, the placeholders of the template, the loader of the legal-documents service,
// the video notices, and every written script checked by node.
#include "zvConsentTestSupport.h"

#include <QtCore/QThread>

#include "sDVIniFile.h"
#include "uzvConsentScripts.h"

namespace test_uzvConsentScripts {

namespace {

// Tests use the script in two ways: Script composes it in memory, while ScriptFile gives the path
// at which a written one is read back. Both depend on the site's current settings, so families,
// defaults and language have to be set first.
class ConsentScripts : public zvtest::ConsentTest {
protected:
  // The flag stays set on the site after the call. It decides the form as well as the logging:
  // true keeps tabs and line breaks, which many of the expected texts contain, and false gives the
  // compacted script.
  QString Script(bool log = true) {
    FSite->FGP_ConsoleLog = log;
    return ComposeCookieConsentScript(*FSite);
  }
  // The name is asked for on each call because it contains the language of the current pass.
  QString ScriptFile() const { return FSite->DirOutput() + CookieConsentScriptName(*FSite); }
};

} // namespace

// The variable takes the first three letters of the id, so twitter gives twi. The second argument
// is the answer while no cookie exists: with "1" the clause returns true, with an empty default it
// compares "" to "1" and returns false.
TEST_F(ConsentScripts, FamilyClause) {
  EXPECT_EQ(BuildConsentFamilyClause("twitter", "1"),
            "\tif(n==\"twitter\"){\r\n\t\tvar twi=Cookies.get(\"twitter\");\r\n\t\tif(typeof twi==='undefined')\r\n"
            "\t\t\ttwi=\"1\";\r\n\t\treturn(twi==\"1\");\r\n\t}\r\n");
  // Short ids name the variable whole; an empty default leaves the quotes empty.
  EXPECT_EQ(BuildConsentFamilyClause("ga", ""),
            "\tif(n==\"ga\"){\r\n\t\tvar ga=Cookies.get(\"ga\");\r\n\t\tif(typeof ga==='undefined')\r\n"
            "\t\t\tga=\"\";\r\n\t\treturn(ga==\"1\");\r\n\t}\r\n");
}

TEST_F(ConsentScripts, FamiliesDefaultsAndReload) {
  // A reload is expected as soon as one used family is off by default and is neither a player nor
  // recaptcha. In the last case ga is on, but fb and pinit are off, so the page reloads. The
  // refusal block needs any used family, the else-if line one that is on by default.
  const struct {
    QStringList used, on;
    bool reload, refusalBlock, elseIf;
  } cases[] = {
      // No family: no clause, the banner hides, no refusal block.
      {{}, {}, false, false, false},
      // Every family off by default: no "}else if(" line.
      {{"ga", "fb", "twitter"}, {}, true, true, false},
      // Only the players: accepting hides the banner without reloading.
      {{"youtube", "vimeo"}, {}, false, true, false},
      {{"recaptcha"}, {}, false, true, false},
      // Families on by default do not ask for a reload.
      {{"ga", "fb"}, {"ga", "fb"}, false, true, true},
      {{"ga", "fb", "pinit"}, {"ga"}, true, true, true},
  };
  for (const auto& c : cases) {
    UseFamilies(c.used);
    OnByDefault(c.on);
    const QString s = Script();
    const std::string what = c.used.join(",").toStdString();
    // One clause per family, besides the general consent.
    EXPECT_EQ(s.count("=Cookies.get(\""), c.used.size() + 1) << what;
    // Reloading and hiding the banner exclude each other, so every case must contain exactly one
    // of the two.
    EXPECT_EQ(s.contains("location.reload(true)"), c.reload) << what;
    EXPECT_EQ(s.contains("$(\"#cookieconsent\").hide();"), !c.reload) << what;
    EXPECT_EQ(s.contains("\t\tif(n==\"cookieconsent\"){\r\n"), c.refusalBlock) << what;
    EXPECT_EQ(s.contains("}else if(n=="), c.elseIf) << what;
    for (const QString& f : c.used) {
      const bool on = c.on.contains(f);
      EXPECT_TRUE(s.contains(f.left(3) + "=\"" + (on ? "1" : "") + "\";")) << what << " " << f.toStdString();
      // A family on by default reads a missing cookie as consent, so a refusal has to be stored as
      // "-1". For a family off by default a missing cookie already means no, and removing it is
      // enough.
      const QString line = on ? "\t\t\tif(b<0){Cookies.remove(\"" + f + "\")}else Cookies.set(\"" + f + "\",\"-1\",{expires:180});"
                              : QString("\t\t\tCookies.remove(\"" + f + "\");");
      EXPECT_TRUE(s.contains(line))
          << what << " " << f.toStdString();
    }
  }
  // The tests of the families on by default, in script order.
  UseFamilies({"twitter", "fb", "ga"});
  OnByDefault({"twitter", "ga"});
  EXPECT_TRUE(Script().contains("\t\t}else if(n==\"ga\"||n==\"twitter\"){\r\n"
                                "\t\t\tif(b<0){Cookies.remove(n)}else Cookies.set(n,\"-1\",{expires:180});\r\n"
                                "\t\t}else Cookies.remove(n);\r\n"));
}

TEST_F(ConsentScripts, ExpiryLogAndSkipLink) {
  UseFamilies({"ga", "youtube", "recaptcha"});
  OnByDefault({});
  // Set before composing, because the public key is written into the script as the data-sitekey of
  // the widget.
  FSite->SetReCaptchaPubKey("site-key");
  QString s = Script();
  // The general consent and one family; no family is on by default.
  EXPECT_EQ(s.count("{expires:180}"), 2);
  EXPECT_TRUE(s.contains("console.log(\"cookie cookieconsent set to 1 ( ga youtube recaptcha )\");"));
  EXPECT_TRUE(s.contains("s.src=\"https://www.google.com/recaptcha/api.js?hl=en\";"));
  EXPECT_TRUE(s.contains("$(\".recaptcha-wall\").replaceWith(\"<div class=\\'g-recaptcha controls\\' "
                         "data-sitekey=\\'site-key\\'></div>\");"));
  FSite->SetCookieExpires("30");
  // The same two places as before must now carry 30; a place that kept a fixed number of days
  // would lower the count.
  EXPECT_EQ(Script().count("{expires:30}"), 2);

  // Values 0 and 1 give no skip link and -1 in ckieNoSkip, 2 and 3 give the link and 0. The
  // message is written in all four cases, whether or not the link is used.
  const struct {
    int skip;
    bool link;
    const char* noSkip;
  } cases[] = {{0, false, "var ckieNoSkip=-1;"}, {1, false, "var ckieNoSkip=-1;"}, {2, true, "var ckieNoSkip=0;"},
               {3, true, "var ckieNoSkip=0;"}};
  for (const auto& c : cases) {
    FSite->SetDisplaySkipCookies(c.skip);
    // Composed in the compact form, because the text looked for has the brace directly after the
    // call, without a semicolon or line break.
    s = Script(false);
    EXPECT_EQ(s.contains("addSkipCkieLink()}"), c.link) << c.skip;
    EXPECT_TRUE(s.contains(c.noSkip)) << c.skip;
    EXPECT_TRUE(s.contains("var ckieSkipMsg=\"Continue without accepting\";")) << c.skip;
  }
  FSite->SetForceCookieConsent(true);
  // With forced consent the script hides the element of class zvdlg-x, the close button in the
  // consent dialog's title bar, so the dialog cannot be dismissed there without an answer.
  EXPECT_TRUE(Script().contains("\tvar cx=d.querySelector(\".zvdlg-x\");if(cx)cx.style.display=\"none\";\r\n"));
  FSite->SetForceCookieConsent(false);
  EXPECT_FALSE(Script().contains("zvdlg-x"));
}

TEST_F(ConsentScripts, CompactedScript) {
  UseFamilies({"twitter"});
  OnByDefault({"twitter"});
  const QString s = Script(false);
  EXPECT_FALSE(s.contains('\t'));
  EXPECT_FALSE(s.contains('\r'));
  EXPECT_FALSE(s.contains('\n'));
  EXPECT_FALSE(s.contains(";}"));
  // The full form has a semicolon, a line break and a tab between this return and its brace, as
  // FamilyClause shows; compaction drops all three.
  EXPECT_TRUE(s.contains("return(twi==\"1\")}"));
  EXPECT_FALSE(s.contains("console.log"));
  // The template's functions and the Cookies object come first.
  EXPECT_TRUE(s.startsWith("/*! js-cookie v3.0.8"));
  EXPECT_TRUE(s.contains("function saveCookies(){"));
}

TEST_F(ConsentScripts, WrittenScriptsPassNode) {
  zvtest::NeedPeer("node");
  // No family, all ten, and a mixture with defaults on. With both log forms and two skip values
  // that makes 3 x 2 x 2 = 12 scripts, each overwriting the one before, so each is checked right
  // after it is written.
  const struct {
    QStringList used, on;
  } sets[] = {{{}, {}},
              {{"fnckie", "recaptcha", "ga", "fbp", "fb", "youtube", "vimeo", "twitter", "pinit", "ads"}, {}},
              {{"ga", "fb", "twitter", "youtube"}, {"fb", "youtube"}}};
  for (const auto& set : sets) {
    UseFamilies(set.used);
    OnByDefault(set.on);
    for (bool log : {false, true}) {
      // One value from each side of the skip link switch: 0 leaves the link out, 2 writes it.
      for (int skip : {0, 2}) {
        FSite->SetDisplaySkipCookies(skip);
        FSite->FGP_ConsoleLog = log;
        ASSERT_TRUE(WriteCookieConsentScript(*FSite));
        EXPECT_EQ(NodeCheck(ScriptFile()), "") << set.used.join(",").toStdString() << " log " << log;
        // Compared as bytes, so a byte order mark or converted line ends in the file would show
        // up.
        EXPECT_EQ(LoadFileBytes(ScriptFile()), ComposeCookieConsentScript(*FSite).toUtf8());
      }
    }
  }
  // The loader, in both forms.
  for (bool log : {false, true}) {
    FSite->FGP_ConsoleLog = log;
    ASSERT_TRUE(WriteClausiaConsentLoader(*FSite));
    // The loader is looked up under the same file name as the cookie script.
    EXPECT_EQ(NodeCheck(ScriptFile()), "") << "loader, log " << log;
  }
  // The video script of the shipped languages, in both forms.
  for (bool log : {false, true}) {
    FSite->FGP_ConsoleLog = log;
    for (const char* lang : {"en", "fr"}) {
      // An existing video script is kept as it is, so without the removal the second round would
      // check the file of the first and find the wrong dbg value.
      QFile::remove(FSite->DirOutput() + VideoConsentScriptName(lang));
      ASSERT_TRUE(WriteVideoConsentScript(*FSite, lang));
      const QString file = FSite->DirOutput() + VideoConsentScriptName(lang);
      EXPECT_EQ(NodeCheck(file), "") << lang << " log " << log;
      const QString text = QString::fromUtf8(LoadFileBytes(file));
      EXPECT_TRUE(text.contains(log ? "var dbg=true" : "var dbg=false")) << lang;
      EXPECT_EQ(text.contains("\r\n"), log) << lang;
      EXPECT_TRUE(text.contains(QString("youtube:\"<strong>") + (QString(lang) == "fr" ? "Vidéo YouTube" : "YouTube video")))
          << lang;
    }
  }
}

TEST_F(ConsentScripts, RewrittenOnlyWhenChanged) {
  UseFamilies({"ga"});
  FSite->FGP_ConsoleLog = false;
  ASSERT_TRUE(WriteCookieConsentScript(*FSite));
  const QString file = ScriptFile();
  QFile f(file);
  // ReadWrite leaves the content in place, whereas WriteOnly would empty the file and the next
  // write would then see a difference. The file has to be open for its time to be set.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // An hour back, so that a rewrite shows even if the whole test runs within one second.
  const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
  ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  f.close();
  ASSERT_TRUE(WriteCookieConsentScript(*FSite));
  EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
  // A changed setting writes the new text; a removed file is written again.
  FSite->SetCookieExpires("7");
  ASSERT_TRUE(WriteCookieConsentScript(*FSite));
  EXPECT_TRUE(QString::fromUtf8(LoadFileBytes(file)).contains("{expires:7}"));
  // The settings have not changed since the last write, so only the missing file can cause this
  // one.
  QFile::remove(file);
  ASSERT_TRUE(WriteCookieConsentScript(*FSite));
  EXPECT_TRUE(QString::fromUtf8(LoadFileBytes(file)).contains("{expires:7}"));
  // Each language has its own file.
  Pass("publish", "de");
  EXPECT_EQ(CookieConsentScriptName(*FSite), "_scripts/cookie/gdpr-ckie-de.js");
}

TEST_F(ConsentScripts, ClausiaLoader) {
  // Without the service's host there is no address to load the script from.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "");
  EXPECT_EQ(ClausiaConsentScriptUrl(), "");
  // The spaces around the host must be gone from the address expected below.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", " legal.example ");
  FSite->FGP_ConsoleLog = true;
  // The value that stands for no colour, so the loader is expected to use #10b981 instead of it.
  FSite->SetCookieBoxTitleBkgColor("#000001");
  FSite->SetForceCookieConsent(false);
  FSite->SetUseCookieSideBar(false);
  // Without a topic for more information the privacy address is expected to be _tos.html.
  FSite->SetCookieConsentMoreTopic(nullptr);
  QString s = ComposeClausiaConsentLoader(*FSite);
  // The script first looks for a consent script already in the page and returns if it finds one,
  // so the service is not loaded twice.
  EXPECT_TRUE(s.startsWith("(function(){\r\n\tif(document.querySelector('script[data-clz-cc], "
                           "script[src*=\"clz-cookie-consent\"]'))return;\r\n"));
  EXPECT_TRUE(s.contains("\ts.setAttribute('data-color','#10b981');\r\n"));
  EXPECT_TRUE(s.contains("\ts.setAttribute('data-position',\"popup\");\r\n"));
  EXPECT_TRUE(s.contains("\ts.setAttribute(\"data-reopen-position\",\"hidden\");\r\n"));
  EXPECT_TRUE(s.contains("\ts.setAttribute('data-privacy-url','_tos.html');\r\n")) << s.toStdString();
  EXPECT_TRUE(s.contains("\ts.setAttribute('data-expire','180');\r\n"));
  EXPECT_TRUE(s.contains("\ts.src='https://legal.example/js/clz-cookie-consent.js';\r\n")) << s.toStdString();
  EXPECT_TRUE(s.endsWith("\tdocument.head.appendChild(s);\r\n})();\r\n"));

  FSite->SetCookieBoxTitleBkgColor("#abcdef");
  // The second round turns each setting around: forced consent changes popup to modal, and the
  // side tab on the right changes hidden to bottom-right.
  FSite->SetForceCookieConsent(true);
  // The side tab goes with the service's banner.
  FSite->SetUseClausiaCookieConsent(true);
  FSite->SetUseCookieSideBar(true);
  FSite->SetCookieSidebarRight(true);
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  FSite->FGP_ConsoleLog = false;
  s = ComposeClausiaConsentLoader(*FSite);
  EXPECT_FALSE(s.contains('\t'));
  EXPECT_FALSE(s.contains("\r\n"));
  EXPECT_TRUE(s.contains("s.setAttribute('data-color','#abcdef');"));
  EXPECT_TRUE(s.contains("s.setAttribute('data-position',\"modal\");"));
  EXPECT_TRUE(s.contains("s.setAttribute(\"data-reopen-position\",\"bottom-right\");"));
  EXPECT_TRUE(s.contains("s.src='https://consent.example/js/clz-cookie-consent.js';"));
}

TEST_F(ConsentScripts, VideoNotices) {
  // The two sections take different paths through the wrapping: YouTube has a placeholder, a line
  // break and a second link, while Vimeo has none of these and its subtitle begins with the colon.
  const QString ini = PathOf("texts.ini");
  zvtest::WriteBytes(ini,
                     "[Video]\r\nEMBED=%s <video> \"%s\"\r\nEXT=On %s\r\nBTN-TITLE=It's \"ok\"\r\nBTN-LABEL=Play\r\n"
                     "[YouTube]\r\nSUBTITLE=YouTube: hosted\r\nTEXT=One{CRLF}Two %ZV-HREF1%\r\n"
                     "HREF1=<a href=\"https://p.example\">policy</a>\r\nHREF2=<a href=\"https://y.example\"></a>\r\n"
                     "[Vimeo]\r\nSUBTITLE=:starts with a colon\r\nTEXT=Body\r\n");
  TDVIniFile texts(ini);
  // Only the first %s of EMBED takes the service's name; the second stays. The subtitle is bold up
  // to its colon, {CRLF} starts a new paragraph, and HREF1 replaces its placeholder. HREF2 has no
  // link text and gets "On YouTube" from EXT. Quotes come out escaped, since the notice is placed
  // in a quoted script string.
  EXPECT_EQ(WrapVideoConsent(texts, "YouTube"),
            "<strong>YouTube &lt;video&gt; \\\"%s\\\"</strong><div><p><b>YouTube:</b> hosted<br>One</p><p>Two "
            "<a href=\\\"https://p.example\\\">policy</a></p></div><a href=\\\"https://y.example\\\">On YouTube</a>"
            "<button title='It\\'s \\\"ok\\\"'>Play</button>");
  // Without HREF2 no link is written before the button, and a colon in first place leaves just the
  // colon in bold.
  EXPECT_EQ(WrapVideoConsent(texts, "Vimeo"),
            "<strong>Vimeo &lt;video&gt; \\\"%s\\\"</strong><div><p><b>:</b>starts with a colon<br>Body</p></div>"
            "<button title='It\\'s \\\"ok\\\"'>Play</button>");
}

TEST_F(ConsentScripts, VideoScriptOncePerLanguage) {
  const QString dir = FSite->DirOutput() + "_scripts/cookie/";
  // A file without a language in its name, which writing the script for one language is expected
  // to delete.
  zvtest::WriteBytes(dir + "gdpr-video.js", "old");
  FSite->FGP_ConsoleLog = false;
  ASSERT_TRUE(WriteVideoConsentScript(*FSite, "en"));
  EXPECT_FALSE(QFileInfo::exists(dir + "gdpr-video.js"));
  const QString file = dir + "gdpr-video-en.js";
  const QByteArray first = LoadFileBytes(file);
  EXPECT_TRUE(first.contains("vimeo:\"<strong>Vimeo video</strong>"));
  // A second call keeps the file as it is, even when the texts have changed.
  zvtest::WriteBytes(file, "kept");
  // Switching the log form would change the text if it were composed again, so finding "kept"
  // proves that the file was left alone. Unlike the cookie script, it has to be removed before new
  // texts can reach it.
  FSite->FGP_ConsoleLog = true;
  ASSERT_TRUE(WriteVideoConsentScript(*FSite, "en"));
  EXPECT_EQ(LoadFileBytes(file), "kept");
}

} // namespace test_uzvConsentScripts
