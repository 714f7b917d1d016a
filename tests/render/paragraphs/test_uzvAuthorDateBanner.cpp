// The author and date banner of a page over the combinations of author, picture and date.
#include "zvParagraphTestSupport.h"

#include <QtGui/QImage>

#include "uzvAuthorDateBanner.h"
#include "uzvMediaLib.h"
#include "uzvSVGIcons.h"

namespace test_uzvAuthorDateBanner {

using zvtest::ParagraphTest;

namespace {

// These tests set author, picture and date on a fixture topic through Page, choose a pass with
// EditPass, and compare the markup that GenerateAuthorDateBanner returns. The topic belongs to the
// fixture site and is changed in place, so a later call in the same test sees whatever an earlier
// one left on it.
class AuthorDateBannerTest : public ParagraphTest {
protected:
  // AddPicture stores its file through SiteMediaLib, so this fixture registers the media library
  // here.
  void InstallMediaLib() override { RegisterMediaLib(); }
  void SetUp() override {
    ParagraphTest::SetUp();
    const QString dir = ProgramDataDir() + "icons/mdi/";
    QDir().mkpath(dir);
    // Each stub icon carries its own name as id, so the expected markup can tell which icon a
    // button uses. The files are written with double quotes, while the buttons below expect single
    // ones.
    for (const char* name : {"pencil-outline", "sort-ascending"}) {
      QFile f(dir + name + ".svg");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QStringLiteral("<svg id=\"%1\"/>").arg(name).toUtf8());
    }
    // Cleared after the files are written, so an icon cached earlier in the same process cannot
    // stand in for the stubs.
    ClearSVGIconCache();
  }
  void TearDown() override {
    // Keeps the stub icons out of tests that run later in this process.
    ClearSVGIconCache();
    ParagraphTest::TearDown();
  }
  // A page with the author, picture and date given (empty: not shown).
  TZvTopic* Page(const char* uid, const QString& author, const QString& picture, const QString& dateFormat,
                 const QString& date = "2024-03-09") {
    // Author, picture, date and both flags are rewritten on each call, so calls can follow one
    // another on one topic. The picture shape is not touched and carries over to the next call.
    TZvTopic* t = Topic(uid);
    t->SetAuthorName(author);
    // The flags follow from the texts: an empty author or an empty date format switches that part
    // off. The picture has no flag here.
    t->SetUseAuthor(!author.isEmpty());
    t->SetAuthorPicture(picture);
    t->SetDate(date);
    t->SetDateFormat(dateFormat);
    t->SetUseDate(!dateFormat.isEmpty());
    return t;
  }
  // Returns the uid under which the media library stored the picture, which is what
  // SetAuthorPicture gets through Page.
  QString AddPicture() {
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = PathOf("face.png");
    image.save(file);
    return SiteMediaLib(*FSite)->AddMedia(file, {}, {}, {}, {}, 0);
  }
};

} // namespace

TEST_F(AuthorDateBannerTest, CombinationsOfAuthorAndDate) {
  EditPass("publish", false);
  // The "&" is escaped, and the CR LF pair becomes one line break, not two.
  const QString name = "Ann &amp; Bob<br>Team";
  // With both parts shown they sit side by side in a meta-author block, and the name carries the
  // 16px gap to the date.
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "Ann & Bob\r\nTeam", "", "M"), false),
            "<div class=\"meta-author\" style=\"margin:4px 16px 16px 16px\"><div class=\"meta-author-name\" "
            "style=\"margin:0 16px 0 0\">" + name + "</div><div class=\"ptext\" style=\"white-space:nowrap\">March 9, 2024"
            "</div></div>");
  // The second argument adds text-align:initial to the block's style.
  EXPECT_TRUE(GenerateAuthorDateBanner(*Page("About001", "Ann", "", "M"), true)
                  .startsWith("<div class=\"meta-author\" style=\"margin:4px 16px 16px 16px;text-align:initial\">"));
  // A single part gets the plain centred block instead of the meta-author one.
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "Ann & Bob\r\nTeam", "", ""), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">" + name + "</div>");
  // An author without a name counts as none.
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "", "", "u"), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">Sat, Mar 9, 2024</div>");
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "", "", ""), false), "");
  // A stored date that is no date shows as its text.
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "", "", "M", "soon <b>"), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">soon &lt;b&gt;</div>");
  // The page's language.
  EditPass("publish", false, false, "de");
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "", "", "M"), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">9 März, 2024</div>");
}

TEST_F(AuthorDateBannerTest, AuthorPictureShapes) {
  EditPass("publish", false);
  const QString uid = AddPicture();
  // Without a uid the checks below would run on a banner that has no picture.
  ASSERT_FALSE(uid.isEmpty());
  const QString both = GenerateAuthorDateBanner(*Page("About001", "Ann", uid, "M"), false);
  EXPECT_TRUE(both.contains("<img ")) << both.toStdString();
  // No shape has been set yet, so this is the default circle. Next to a date the picture floats
  // left and carries the 16px gap itself, which is why the name's div below has no style.
  EXPECT_TRUE(both.contains(" style=\"margin:0 16px 0 0;float:left;border-radius:100%;max-width:100%;width:40px;")) << both.toStdString();
  EXPECT_TRUE(both.contains("<div class=\"meta-author-name\">Ann</div>"));

  // Set before Page runs again, which leaves the shape alone, so the next banner is generated with
  // "rounded".
  Topic("About001")->SetAuthorPictureShape("rounded");
  const QString alone = GenerateAuthorDateBanner(*Page("About001", "Ann", uid, ""), false);
  EXPECT_TRUE(alone.startsWith("<div class=\"ptext\" style=\"align-items:center;display:flex;justify-content:center;"
                               "margin-bottom:16px\"><img "));
  EXPECT_TRUE(alone.contains(" style=\"margin:0;border-radius:6px;max-width:100%;"));
  EXPECT_TRUE(alone.endsWith("<div style=\"margin-left:16px\">Ann</div></div>"));
  Topic("About001")->SetAuthorPictureShape("square");
  EXPECT_TRUE(GenerateAuthorDateBanner(*Page("About001", "Ann", uid, ""), false).contains(" style=\"margin:0;max-width:100%;"));
  // A picture without the author shown is not shown.
  EXPECT_FALSE(GenerateAuthorDateBanner(*Page("About001", "", uid, "M"), false).contains("<img"));
}

TEST_F(AuthorDateBannerTest, EditButtonsOnEditingDesignPages) {
  // The argument names the part to edit, "date" or "name". The opening div wraps the content as
  // well, so the expected texts below end with two closing divs.
  const QString edit = "<div class=\"lve-editable\" style=\"position:relative;\"><a class=\"lve-toolbar lve-toolbar-btn\" "
                       "style=\"z-index:2;height:20px;width:18px;margin:2px;position:absolute;top:0;left:0;"
                       "vertical-align:middle;text-align:center;margin:0px;\" href=\"javascript:;\" "
                       "onclick=\"appmsg('edit_meta_author:%1');\" title=\"Modify\"><svg id='pencil-outline'/></a>";
  // At left:27px the button stands clear of the edit button, which starts at 0 and is 18px wide.
  const QString sort = "<a class=\"lve-toolbar lve-toolbar-btn\" style=\"z-index:2;height:20px;width:18px;margin:2px;"
                       "position:absolute;top:0;left:27px;vertical-align:middle;text-align:center;margin:0px;\" "
                       "title=\"Sort by date\" href=\"#\" onclick=\"appmsg('sort_groupitem=article');return false;\">"
                       "<svg id='sort-ascending'/></a>";
  EditPass("design", true);
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("About001", "", "", "M"), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">" + edit.arg("date") +
                "March 9, 2024</div></div>");
  // Only a page with a parent topic can be sorted.
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("Member01", "Ann", "", ""), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">" + edit.arg("name") + sort +
                "Ann</div></div>");
  // The same page without editing loses both buttons and the div around them.
  EditPass("design", false);
  EXPECT_EQ(GenerateAuthorDateBanner(*Page("Member01", "Ann", "", ""), false),
            "<div class=\"ptext\" style=\"text-align:center;margin-bottom:16px\">Ann</div>");
}

} // namespace test_uzvAuthorDateBanner
