// The object pictures of the add-paragraph wizard: display names, the shipped pictures
// against the kind words and the new-paragraph builder, the listing order, and the chooser's
// page checked by tidy.
#include "zvEditorSampleTest.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <map>
#include <set>

#include "sDVHTMLUtils.h"
#include "uzvFolders.h"
#include "uzvNewParagraph.h"
#include "uzvObjectPictures.h"

namespace test_uzvObjectPictures {

namespace {

using K = TZvParagObjectKind;

// Reads the pictures from the test data folder and not through ObjectPictureFiles, so these tests
// do not depend on the listing code. QDir matches name filters without regard to letter case.
QStringList ShippedPictures() {
  return QDir(zvtest::DataDir() + "/ui/parag").entryList({"parag*.png"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The object the builder puts into the paragraph for each kind (none: a site map).
using PO = TZvParaObject;
// Photo, Slider, Info and Introduction share one object, so the map cannot be turned round. A new
// kind needs an entry here, because the lookup with at() throws on a missing key.
const std::map<K, std::optional<PO>> kBuiltObject = {{K::Lottie, PO::Lottie},
                                                     {K::MultiLinks, PO::MultiLinks},
                                                     {K::TikTok, PO::TikTok},
                                                     {K::GoogleMap, PO::GMap},
                                                     {K::Photo, PO::Picture},
                                                     {K::Slider, PO::Picture},
                                                     {K::Info, PO::Picture},
                                                     {K::Introduction, PO::Picture},
                                                     {K::Form, PO::Form},
                                                     {K::Chart, PO::Chart},
                                                     {K::Poll, PO::Poll},
                                                     {K::Audio, PO::Audio},
                                                     {K::Video, PO::Video},
                                                     {K::Vimeo, PO::Vimeo},
                                                     {K::Note, PO::PostIt},
                                                     {K::Percentage, PO::PercentBars},
                                                     {K::KeyFigure, PO::KeyFigureBars},
                                                     {K::PlanPrice, PO::PlanPrice},
                                                     {K::Card, PO::VCard},
                                                     {K::Rating, PO::Ratings},
                                                     {K::Timeline, PO::Timeline},
                                                     {K::YouTube, PO::YouTube},
                                                     {K::Pdf, PO::PdfViewer},
                                                     {K::Table, PO::Table},
                                                     {K::TimeCounter, PO::Countdown},
                                                     {K::Sitemap, std::nullopt}};

} // namespace

// The steps show in "parag-a-b_c.png": cut after the first dash, drop ".png", turn underscores
// into spaces and raise the first letter and those after an underscore, giving "A-b C". A letter
// after a plain space stays as it is, as in "Key figure". The "HTML5" of the video picture is
// dropped, and "&" gets spaces round it.
TEST(ObjectChooserNames, DisplayNameFromTheWordsAfterTheFirstDash) {
  const struct {
    const char* file;
    const char* name;
  } cases[] = {
      {"parag-Plan&Price.png", "Plan & Price"},
      {"parag-HTML5_Video.png", "Video"},
      {"parag-Key figure.png", "Key figure"},
      {"parag-Photo_zoom.png", "Photo Zoom"},
      {"parag-Chart_2.png", "Chart 2"},
      {"parag-a-b_c.png", "A-b C"},       // only the first "-" separates
      {"parag-x.PNG", "X.PNG"},           // ".png" is removed as written
      {"paragPhoto.png", ""},             // no "-": no display name
      {"parag-.png", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetUIFrameName(c.file), c.name) << c.file;
}

// Adds nothing to its base; it only gives these tests a group name of their own.
class ObjectChooserShipped : public zvtest::EditorSampleTest {};

// Ties three things together for each shipped file: the kind words, the display name and the
// object that the builder makes.
TEST_F(ObjectChooserShipped, EveryPictureHoldsOneKindAndTheBuilderMakesThatObject) {
  const QStringList files = ShippedPictures();
  // The lower bound keeps the loop from passing on an empty or half-filled folder. It is above the
  // 26 kinds because a kind may have several pictures.
  ASSERT_GE(files.size(), 28);
  std::set<K> kinds;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    // The words of exactly one kind occur, whatever order a user tries them in.
    int holding = 0;
    // Each kind adds at most 1 however many of its words occur, so the sum counts kinds and not
    // words. A sum of 2 would make the result depend on the order in which the kinds are tried.
    for (const TZvParagObjectKindWords& k : ParagraphObjectKindWords())
      holding += std::any_of(k.Words.begin(), k.Words.end(), [&](const char* w) { return file.contains(QLatin1String(w), Qt::CaseInsensitive); });
    EXPECT_EQ(holding, 1);
    const K kind = ParagraphObjectKind(file);
    // Must end the test here, since None has no entry in the map used below.
    ASSERT_NE(kind, K::None);
    kinds.insert(kind);
    EXPECT_FALSE(GetUIFrameName(file).isEmpty());

    TZvNewParagraphSpec spec;
    spec.Page = TZvNewParagraphPage::Object;
    // The whole file name goes in, prefix and extension included, so the kind words have to be
    // found inside it.
    spec.ObjectName = file;
    TXMLTag* bv = NewPara();
    EXPECT_EQ(NewParagraphContent(T(), bv, spec).Kind, kBuiltObject.at(kind));
  }
  // Every kind the builder knows has a picture.
  EXPECT_EQ(kinds.size(), kBuiltObject.size());
}

// Points the program data folder into the test's temporary directory. This matters because the
// test deletes the object picture folder with all it holds.
class ObjectChooserListing : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = Path() + "/program";
    SetZvFolders(f);
  }
  void TearDown() override {
    // The folders are global state, so without this later tests would still look into the
    // temporary directory.
    SetZvFolders(FSaved);
    TempDirTest::TearDown();
  }
  TZvFolders FSaved;
};

// A plain comparison by character code would put "PARAG-Zeta.png" first, as capitals come before
// small letters. The files are created in a new random order each round, so a listing that just
// follows the folder would be caught.
TEST_F(ObjectChooserListing, SortedWithoutLetterCaseWhateverTheFolderOrder) {
  const QStringList sorted = {"parag-alpha.png", "Parag-Beta.png", "parag-gamma_1.png", "PARAG-Zeta.png"};
  QStringList created = sorted;
  // Three names that must not be listed: a hidden file, one without the prefix and one with
  // another extension.
  created << ".parag-hidden.png" << "other.png" << "parag-notes.txt";
  for (int round = 0; round < 3; ++round) {
    QDir(ObjectPicturesDir()).removeRecursively();
    std::shuffle(created.begin(), created.end(), *QRandomGenerator::global());
    // One byte is enough, as the listing and the page work from the names alone.
    for (const QString& name : created) zvtest::WriteBytes(ObjectPicturesDir() + name, "x");
    EXPECT_EQ(ObjectPictureFiles(), sorted);
    // The page's own first choice is the first picture of that order.
    const QString page = BuildWireFramesPage(ObjectPictureFiles(), "#f0f0f0", "#3399ff");
    EXPECT_LT(page.indexOf("<div id=\"parag-alpha.png\""), page.indexOf("<div id=\"Parag-Beta.png\""));
    // No other div with an id may come before the first picture's.
    EXPECT_EQ(page.indexOf("<div id="), page.indexOf("<div id=\"parag-alpha.png\""));
  }
  QDir(ObjectPicturesDir()).removeRecursively();
  // A folder that does not exist gives an empty list and no error.
  EXPECT_TRUE(ObjectPictureFiles().isEmpty());
}

TEST(ObjectChooserPage, TidyFindsNoErrorAndNamesStayInsideTheirAttributes) {
  QStringList files = ShippedPictures();
  // Names a user could drop into the folder.
  files << "parag-Quote\"s_<b>.png" << "parag-It's.png" << "parag-A&B#1?.png";
  const QString page = BuildWireFramesPage(files, "#f0f0f0", "#3399ff");
  EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
  EXPECT_FALSE(page.contains("<b>"));
  // Two layers of escaping: HTML turns the entity back into a quote, and the backslash then keeps
  // that quote from ending the script string.
  EXPECT_TRUE(page.contains("selImg('parag-It\\&apos;s.png')")) << page.toStdString();
  // Left as they are, "#" would start a fragment and "?" a query, and the picture would not be
  // found.
  EXPECT_TRUE(page.contains("src=\"parag-A%26B%231%3F.png\""));
  QTemporaryDir dir;
  zvtest::WriteBytes(dir.filePath("parag.html"), page.toUtf8());
  QString out;
  const int rc = zvtest::RunTool("tidy", {"-q", "-e", "-utf8", dir.filePath("parag.html")}, &out);
  // 0 clean, 1 warnings only, 2 errors.
  EXPECT_LT(rc, 2) << out.toStdString();
  EXPECT_FALSE(out.contains("Error:")) << out.toStdString();
}

// The flag chooses cards (true) or sliders (false), and the lists are compared in order. The last
// loop looks up the bare file names in the build's own templates folder, so a sample that is
// renamed or not shipped fails here.
TEST(ObjectChooserPage, SampleNewPicsOfSlidersAndCards) {
  const QStringList slider = SampleNewPics(false);
  EXPECT_EQ(slider, QStringList({ImagesDir() + "picture1.png", ImagesDir() + "item1.png"}));
  const QStringList cards = SampleNewPics(true);
  EXPECT_EQ(cards, QStringList({ImagesDir() + "avatar.png", ImagesDir() + "avatar2.png", ImagesDir() + "avatar3.png",
                                ImagesDir() + "avatar4.png"}));
  // The build ships them.
  for (const QString& f : slider + cards)
    EXPECT_TRUE(QFileInfo::exists(zvtest::DataDir() + "/templates/images/" + QFileInfo(f).fileName())) << f.toStdString();
}

} // namespace test_uzvObjectPictures
