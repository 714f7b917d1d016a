// Comment lines out of inline blocks, style blocks gathered into one, and preload links.
#include "zvPageTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "uzvPageStyles.h"

namespace test_uzvPageStyles {

using zvtest::PageTest;

namespace {

// Runs three steps of page output against exact expected text: dropping comment lines from inline
// blocks, merging style blocks and building preload tags for a path. The first two turn one string
// into another and need no site. The preload test needs files, so its fixture writes style sheets
// below the site's output folder before GetPreloadLinks reads them, and a TZvPassCache keeps what
// was read for later calls.
TEST(CompactStyleAndScript, CommentLinesLeaveTheBlocks) {
  // A line goes when // comes first after its leading blanks. The lines that stay are written back
  // with CR LF, even the last one: "go();" directly before the closing tag gains a line break.
  // Blocks that are passed over keep their bare LF, which shows that they were left alone.
  const struct {
    const char* name;
    QString in, out;
  } cases[] = {
      {"plain script", "a<script>\n// note\nrun();\n</script>b", "a<script>\r\nrun();\r\n</script>b"},
      {"comment after code stays", "<script>x(); // why\n\t  //gone\n</script>", "<script>x(); // why\r\n</script>"},
      {"typed script", "<script type=\"text/javascript\">//a\ngo();</script>",
       "<script type=\"text/javascript\">go();\r\n</script>"},
      {"style", "<style>\r\n// off\r\nb{color:red}\r\n</style>", "<style>\r\nb{color:red}\r\n</style>"},
      // An empty block ends its kind: the next block keeps its comment lines.
      {"empty block", "<script></script><script>//a\nb();</script><style>//c\nd{}</style>",
       "<script></script><script>//a\nb();</script><style>d{}\r\n</style>"},
      {"other tags are no blocks", "<SCRIPT>//a\n</SCRIPT><script async>//b\n</script>",
       "<SCRIPT>//a\n</SCRIPT><script async>//b\n</script>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompactStyleAndScript(c.in), c.out);
  }
}

// Once a page has a style block, line breaks go from the whole page, not just from the styles, and
// the blocks become one. They are joined in page order, so among rules of equal weight the later
// one still wins.
TEST(MergeStyleBlocks, Table) {
  // The merged block goes right behind this link, even when a block stood before it, as a{} does
  // in the second case.
  const QString fa = "<link rel=\"stylesheet\" href=\"_scripts/bootstrap/css/font-awesome.min.css\">";
  const struct {
    const char* name;
    QString in, out;
  } cases[] = {
      {"one block stays in place", "<head>\r\n<meta>\r\n<style>\r\n  a { color:red; }\r\n</style>\r\n<title>t</title></head>",
       "<head><meta><style>a { color:red; }</style><title>t</title></head>"},
      {"three blocks after the icon font", "<style>a{}</style>" + fa + "<style>b > c{}</style><p>x</p><style>d{}</style>",
       fa + "<style>a{}b>c{}d{}</style><p>x</p>"},
      {"first block takes the merged one without the icon font", "<p>1</p><style>a{}</style><p>2</p><style>b{}</style>",
       "<p>1</p><style>a{}b{}</style><p>2</p>"},
      {"a line holding // keeps its line break; one starting with it goes",
       "<style>\r\n// note\r\n.x{background:url(//cdn.example/a.png)}\r\n.y{}\r\n</style>",
       "<style>.x{background:url(//cdn.example/a.png)}\r\n.y{}</style>"},
      {"no style: line breaks stay", "<p>\r\n</p>", "<p>\r\n</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TZvPageContext::MergeStyleBlocks(c.in), c.out);
  }
}

class PreloadLinksTest : public PageTest {
protected:
  // The path is appended without a separator, so the output folder has to end in one. A failed
  // ASSERT leaves only this helper, and the calling test runs on. The file is closed on return, so
  // its text can be read straight away.
  void WriteOutput(const QString& path, const QString& text) {
    const QString full = FSite->DirOutput() + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
};

TEST_F(PreloadLinksTest, Table) {
  Pass("publish");
  // With an empty output folder the files would be written relative to the current directory.
  ASSERT_FALSE(FSite->DirOutput().isEmpty());
  // Of the two formats only woff2 gets a tag. Its address is resolved from the sheet's folder, so
  // ../fonts/ seen from _scripts/bootstrap/css/ becomes _scripts/bootstrap/fonts/, and the query
  // stays.
  WriteOutput("_scripts/bootstrap/css/font-awesome.min.css",
              "@font-face{src:url('../fonts/fontawesome-webfont.woff2?v=4.3.0') format('woff2'),"
              "url(../fonts/fontawesome-webfont.woff?v=4.3.0)}");
  // Covers references with double quotes and with none, an ending in capitals, a leading ./ that
  // is dropped, and a background picture that gets no tag.
  WriteOutput("_frame/style.css", "a{background:url(bg.png)}@font-face{src:url(\"../fonts/Font.WOFF2\")}"
                                  "@font-face{src:url(./b.woff2)}@font-face{src:url(\"../fonts/Font.WOFF2\")}");
  // This file exists and names a font, so a missing font tag below means that the sheet was not
  // read, not that it was not found.
  WriteOutput("../outside.css", "@font-face{src:url(f.woff2)}");
  const QString font = " as=\"font\" type=\"font/woff2\" crossorigin>";
  // Font tags come before the tag of the sheet that names them. The type is chosen by the file
  // ending, ignoring case and query, so x.JS?a=1 counts as a script. An ending without a type of
  // its own, such as png, gives a link without "as".
  const struct {
    const char* path;
    QString tags;
  } cases[] = {
      {"_scripts/bootstrap/css/font-awesome.min.css",
       "<link rel=\"preload\" href=\"_scripts/bootstrap/fonts/fontawesome-webfont.woff2?v=4.3.0\"" + font +
           "<link rel=\"preload\" href=\"_scripts/bootstrap/css/font-awesome.min.css\" as=\"style\">"},
      // The folder _frame has no parent left; repeated references repeat the tag.
      {"_frame/style.css", "<link rel=\"preload\" href=\"fonts/Font.WOFF2\"" + font +
                               "<link rel=\"preload\" href=\"_frame/b.woff2\"" + font +
                               "<link rel=\"preload\" href=\"fonts/Font.WOFF2\"" + font +
                               "<link rel=\"preload\" href=\"_frame/style.css\" as=\"style\">"},
      {"_frame/style.css?v=2", "<link rel=\"preload\" href=\"_frame/style.css?v=2\" as=\"style\">"},
      {"_scripts/x.JS?a=1", "<link rel=\"preload\" href=\"_scripts/x.JS?a=1\" as=\"script\">"},
      {"_media/clip.mp4", "<link rel=\"preload\" href=\"_media/clip.mp4\" as=\"video\" type=\"video/mp4\">"},
      {"_media/clip.webm", "<link rel=\"preload\" href=\"_media/clip.webm\" as=\"video\" type=\"video/webm\">"},
      {"_media/pic.png", "<link rel=\"preload\" href=\"_media/pic.png\">"},
      // A style sheet is read only inside the output folder.
      {"../outside.css", "<link rel=\"preload\" href=\"../outside.css\" as=\"style\">"},
      {"_frame/../../outside.css", "<link rel=\"preload\" href=\"_frame/../../outside.css\" as=\"style\">"},
  };
  // Shared by all the cases and by the check after them, which relies on _frame/style.css having
  // been read here.
  TZvPassCache cache;
  auto ctx = Context("Home0001", &cache);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ctx->GetPreloadLinks(c.path), c.tags);
  }
  // A style sheet is read once per pass.
  WriteOutput("_frame/style.css", "");
  // The file is empty by now, so the font can only come from the earlier reading.
  EXPECT_TRUE(ctx->GetPreloadLinks("_frame/style.css").startsWith("<link rel=\"preload\" href=\"fonts/Font.WOFF2\""));
  // A context without that cache reads the emptied file and finds no font.
  EXPECT_EQ(Context("Home0001")->GetPreloadLinks("_frame/style.css"),
            "<link rel=\"preload\" href=\"_frame/style.css\" as=\"style\">");
}

} // namespace

} // namespace test_uzvPageStyles
