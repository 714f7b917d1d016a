// Class names from free texts, and the clean-up of the live editor's leftovers.
#include "zvRenderTestSupport.h"

#include "sDVIniFile.h"
#include "uzvEditorCleanup.h"
#include "zvCpuClock.h"

#include <QtCore/QElapsedTimer>

namespace test_uzvEditorCleanup {

using zvtest::RenderTest;

namespace {
// Feeds HTML with remains of the live editor to CleanEditorArtefacts and compares both the text,
// which is changed in place, and the returned flag. The quote form is passed in by the caller, as
// stored text may hold its quotes as entities. A debug setting can switch single steps off, and a
// large text guards the running time.
class EditorCleanupTest : public RenderTest {};
} // namespace

TEST_F(EditorCleanupTest, ClassNames) {
  // The text is lowercased and loses its blank and its dot, while the prefix is put in front as it
  // is. An empty text leaves the bare prefix.
  EXPECT_EQ(MakeClassName("Soft Shadow.large", "pic-"), "pic-softshadowlarge");
  EXPECT_EQ(MakeClassName("", "x-"), "x-");
}

TEST_F(EditorCleanupTest, LeftoversInBothQuoteForms) {
  struct Case {
    const char* text;
    bool entityQuoted;
    const char* cleaned;
    bool removed;
  };
  // A paste bin ends at its matching closing div, so inner divs go with it; one call takes out the
  // first bin and leaves the second, and a bin that is never closed stays.
  const Case cases[] = {
      {"<p data-cke-saved-href=\"a.html\" class=\"c\">x</p>", false, "<p class=\"c\">x</p>", true},
      {"<p data-cke-saved-href=&quot;a.html&quot; class=&quot;c&quot;>x</p>", true,
       "<p class=&quot;c&quot;>x</p>", true},
      {"a<div id=\"cke_pastebin\" x><div>in</div><div>in2</div></div>b<div id=\"cke_pastebin\">2</div>", false,
       "ab<div id=\"cke_pastebin\">2</div>", true},
      {"a<div id=\"cke_pastebin\"><div>open", false, "a<div id=\"cke_pastebin\"><div>open", false},
      {"<span style=\"display: none;\">&nbsp;</span>t", false, "t", true},
      {"<body class=\"cke_editable cke_editable_themed\" spellcheck=\"false\">", false, "<body>", false},
      {"<a target=\"\" href=\"x\">", false, "<a href=\"x\">", false},
      {"<a target=&quot;&quot; href=&quot;x&quot;>", true, "<a href=&quot;x&quot;>", false},
      // Not an attribute with a quoted value: kept.
      {"see data-cke-x and <b data-cke-y=1>", false, "see data-cke-x and <b data-cke-y=1>", false},
      {"<i data-cke-a=\"1\" data-cke-b-c=\"2\">", false, "<i>", true},
  };
  for (const Case& c : cases) {
    QString t = c.text;
    // The flag is not the same as a changed text: dropping an empty target or the editor's body
    // classes gives false, while data-cke attributes, a paste bin or the hidden span give true.
    EXPECT_EQ(CleanEditorArtefacts(t, c.entityQuoted), c.removed) << c.text;
    EXPECT_EQ(t, c.cleaned) << c.text;
  }
}

TEST_F(EditorCleanupTest, DebugModeSwitchesStepsOff) {
  const QString text = "<div id=\"cke_pastebin\">p</div><a target=\"\" data-cke-x=\"1\">";
  struct Case {
    int debugMode;
    const char* cleaned;
  };
  // The values are modes, not bits to combine: 2 keeps the paste bin, 3 keeps the data-cke
  // attribute, 4 keeps everything, and -1 acts here like 2.
  const Case cases[] = {
      {-1, "<div id=\"cke_pastebin\">p</div><a>"},
      {0, "<a>"},
      {1, "<a>"},
      {2, "<div id=\"cke_pastebin\">p</div><a>"},
      {3, "<a data-cke-x=\"1\">"},
      {4, "<div id=\"cke_pastebin\">p</div><a target=\"\" data-cke-x=\"1\">"},
  };
  for (const Case& c : cases) {
    // Written before each call, so the clean-up has to look at the setting anew and not remember
    // an earlier value.
    SettingsIni().WriteInteger("General", "debugmode", c.debugMode);
    QString t = text;
    CleanEditorArtefacts(t, false);
    EXPECT_EQ(t, c.cleaned) << c.debugMode;
  }
}

TEST_F(EditorCleanupTest, LinearInTheText) {
  QString big;
  // 47 characters a round, 940,000 in all, with one attribute to remove in each paragraph. Copying
  // the whole text for each removal would show in the time.
  for (int i = 0; i < 20000; ++i) big += "<p data-cke-saved-href=\"a.html\" class=\"c\">x</p>";
  zvtest::TCpuClock timer;
  EXPECT_TRUE(CleanEditorArtefacts(big, false));
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(big.count("data-cke"), 0);
}

} // namespace test_uzvEditorCleanup
