// The media library of a site: importing generated fixtures into a temporary site (folders,
// sizes, catalogue), reuse and naming, file lookups by size, and garbage collection.
#include "sDVFiles.h"
#include "zvMediaTestSupport.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>


#include <gtest/gtest.h>

namespace test_uzvMediaLib {

using namespace zvtest;

namespace {

// The tests work through FLib, the media library of the temporary site FSite, and then look at the
// disk to see what each call left there. FLib is a plain pointer fetched from the site, so a test
// that opens the site again must fetch it again. GoogleTest builds a new fixture object for each
// test, so uids handed out in one test do not shift the numbering in another.
class MediaLibTest : public MediaSiteTest {};

// Reads the catalogue from disk, so changes that are still only in memory do not show until the
// library has been saved.
QString CatalogueText(const TZvMediaLib& lib) { return QString::fromUtf8(ReadBytes(lib.FileName())); }

// Looks for a stored file name, not a uid; the two differ once a name has been numbered. The
// result follows the order of the array, with "media" last, and the tests compare whole lists, so
// a new folder must be put at the matching place in both.
QStringList FoldersHolding(const TZvMediaLib& lib, const QString& name) {
  QStringList found;
  for (const char* d : {"sq_icon", "sq_thumb", "thumb", "small", "medium", "large", "xlarge"})
    if (QFileInfo::exists(lib.SizeDir(QString::fromLatin1(d)) + name)) found << QString::fromLatin1(d);
  if (QFileInfo::exists(lib.MediaDir() + name)) found << QStringLiteral("media");
  return found;
}

} // namespace

// Covers one import of each kind, then the saved catalogue, then a second library reading that
// catalogue back.
TEST_F(MediaLibTest, ImportsFixturesIntoFoldersAndCatalogue) {
  // WebP has to be on before the imports, because the .webp twins checked below are made while a
  // picture is added.
  SetWebP(true);
  const QString large = Picture(QStringLiteral("Big Photo.JPG"), 2000, 1500);
  const QString example = Picture(QStringLiteral("beach.jpg"), 1200, 800);
  // At 70 x 50 this picture fits within the 75 of sq_icon, the smallest folder.
  const QString tiny = Picture(QStringLiteral("dot.png"), 70, 50, "png");
  // The pixels lie as 400 x 200; orientation 6 asks for a quarter turn, so the upright picture is
  // 200 x 400.
  const QString rotated = WriteFile(QStringLiteral("in/turned.jpg"), JpegWithOrientation(QuarterPicture(400, 200), 6));
  const QString svg = WriteFile(QStringLiteral("in/logo.svg"),
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/></svg>");
  // Blank, ampersand and blank together become a single hyphen in the web name, and capitals
  // become small letters.
  const QString pdf = WriteFile(QStringLiteral("in/Terms & Conditions.pdf"), "%PDF-1.4\n%%EOF\n");

  EXPECT_EQ(FLib->AddMedia(large, {}, QStringLiteral("Big"), QStringLiteral("A big one"), QStringLiteral("Alt \"1\""), 0),
            QStringLiteral("big-photo.jpg"));
  EXPECT_EQ(FLib->AddMedia(example, {}, {}, {}, {}, 0), QStringLiteral("beach.jpg"));
  EXPECT_EQ(FLib->AddMedia(tiny, {}, {}, {}, {}, 0), QStringLiteral("dot.png"));
  EXPECT_EQ(FLib->AddMedia(rotated, {}, {}, {}, {}, 0), QStringLiteral("turned.jpg"));
  EXPECT_EQ(FLib->AddMedia(svg, {}, {}, {}, {}, 0), QStringLiteral("logo.svg"));
  EXPECT_EQ(FLib->AddMedia(pdf, {}, {}, {}, {}, 0), QStringLiteral("terms-conditions.pdf"));
  // The imports change the catalogue only in memory; the flag stays set until Save below.
  EXPECT_TRUE(FLib->Modified());

  // Sizes of the chain: long side over 1600 is fitted first; the rest from the one before.
  const struct {
    const char* folder;
    QSize size;
  } big[] = {{"xlarge", {1600, 1200}}, {"large", {1024, 768}}, {"medium", {768, 576}}, {"small", {480, 360}},
             {"thumb", {160, 120}},    {"sq_thumb", {160, 160}}, {"sq_icon", {75, 75}}};
  // For 2000 x 1500 the first step scales by 0.8 to 1600 x 1200, and the 4:3 shape then holds down
  // to 160 x 120. The two square variants are cut, so they lose that shape.
  for (const auto& c : big) {
    EXPECT_EQ(SizeOf(SizeFile(QString::fromLatin1(c.folder), QStringLiteral("big-photo.jpg"))), c.size) << c.folder;
    EXPECT_TRUE(QFileInfo::exists(SizeFile(QString::fromLatin1(c.folder), QStringLiteral("big-photo.webp")))) << c.folder;
  }
  // The example of a 1200 x 800 picture: xlarge unscaled, then 1024, 768, 480, 160 wide.
  const struct {
    const char* folder;
    QSize size;
  } ex[] = {{"xlarge", {1200, 800}}, {"large", {1024, 683}}, {"medium", {768, 512}}, {"small", {480, 320}},
            {"thumb", {160, 107}},   {"sq_thumb", {160, 160}}, {"sq_icon", {75, 75}}};
  // Rounding shows here: 1024 wide gives 682.67, stored as 683; 768 wide made from that gives
  // 512.25, stored as 512; 160 wide made from 480 x 320 gives 106.67, stored as 107.
  for (const auto& c : ex)
    EXPECT_EQ(SizeOf(SizeFile(QString::fromLatin1(c.folder), QStringLiteral("beach.jpg"))), c.size) << c.folder;
  // A tiny picture lives only in sq_icon, as it is.
  EXPECT_EQ(FoldersHolding(*FLib, QStringLiteral("dot.png")), QStringList{QStringLiteral("sq_icon")});
  // Neither enlarged nor cut to a square, although the folder otherwise holds 75 x 75 squares.
  EXPECT_EQ(SizeOf(SizeFile(QStringLiteral("sq_icon"), QStringLiteral("dot.png"))), QSize(70, 50));
  // EXIF orientation 6: stored upright, 200 x 400.
  EXPECT_EQ(SizeOf(SizeFile(QStringLiteral("small"), QStringLiteral("turned.jpg"))), QSize(200, 400));
  // The long side of 400 already fits the 480 of small, so no larger variant is made; pictures are
  // not scaled up.
  EXPECT_FALSE(QFileInfo::exists(SizeFile(QStringLiteral("medium"), QStringLiteral("turned.jpg"))));
  // SVG and other files: once, in the media folder.
  EXPECT_EQ(FoldersHolding(*FLib, QStringLiteral("logo.svg")), QStringList{QStringLiteral("media")});
  EXPECT_EQ(FoldersHolding(*FLib, QStringLiteral("terms-conditions.pdf")), QStringList{QStringLiteral("media")});
  // The size and the strict flag do not matter for a file that is no picture: it has one copy, and
  // that is the answer even for a strict 1600.
  EXPECT_EQ(FLib->GetMediaFullPath(QStringLiteral("terms-conditions.pdf"), 1600, false, true),
            FLib->MediaDir() + QStringLiteral("terms-conditions.pdf"));

  // The catalogue: children in their order, UTF-8 with byte-order mark, valid XML.
  FLib->Save();
  EXPECT_FALSE(FLib->Modified());
  const QByteArray bytes = ReadBytes(FLib->FileName());
  // Both spacings of the XML declaration are accepted, but the byte-order mark has to come first
  // in either case.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>") ||
              bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
      << bytes.left(60).toStdString();
  QString out;
  // A second opinion from an independent parser: xmllint ends with 0 only if the file is
  // well-formed, and its output becomes the failure message.
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), FLib->FileName()}, &out), 0)
      << out.toStdString();
  const QString text = CatalogueText(*FLib);
  // The search starts at the first mention of this uid, so that tags of media listed earlier are
  // not taken for its own.
  const qsizetype at = text.indexOf(QStringLiteral("big-photo.jpg"));
  const QStringList order{QStringLiteral("<srcfn>"), QStringLiteral("<dstfn>"), QStringLiteral("<title>"),
                          QStringLiteral("<desc>"), QStringLiteral("<alt>"), QStringLiteral("<date>"),
                          QStringLiteral("<srcsz>")};
  qsizetype last = at;
  for (const QString& tag : order) {
    // Each search begins at the uid again, not at the previous tag. A tag out of order is
    // therefore found before the last one and fails, and a missing tag gives -1 and fails too.
    const qsizetype p = text.indexOf(tag, at);
    EXPECT_GT(p, last) << tag.toStdString();
    last = p;
  }
  // The source path is stored in full and in lower case, so on a case-sensitive file system it
  // cannot simply be opened as it stands.
  EXPECT_TRUE(text.contains(QStringLiteral("<srcfn>") + QFileInfo(large).absoluteFilePath().toLower() + QStringLiteral("</srcfn>")));
  // The stored lower-case path still leads to the file on disk.
  EXPECT_EQ(FLib->GetMediaSrcFile(QStringLiteral("big-photo.jpg")), QFileInfo(large).absoluteFilePath());

  // Reopened, the library knows the same media.
  TZvMediaLib again(FLib->FileName(), FLib->MediaDir(), FSite.get());
  // This object has only the saved file to go by, so the checks prove that the data survived
  // writing and reading, including the quotation marks in the alt text.
  EXPECT_TRUE(again.MediaExists(QStringLiteral("beach.jpg")));
  EXPECT_EQ(again.GetMediaAlt(QStringLiteral("big-photo.jpg")), QStringLiteral("Alt \"1\""));
  EXPECT_EQ(again.GetMediaMimeType(QStringLiteral("logo.svg")), QStringLiteral("image/svg+xml"));
  // A PDF gets an empty type here, while the SVG, also kept in the media folder, gets its image
  // type.
  EXPECT_EQ(again.GetMediaMimeType(QStringLiteral("terms-conditions.pdf")), QString());
}

// An animation is not scaled: one folder, chosen by its long side, gets the unchanged file, and
// only the two square variants are made beside it.
TEST_F(MediaLibTest, AnimatedPicturesAreCopiedIntoOneFolder) {
  zvtest::NeedPeer("ffmpeg");
  SetWebP(true);
  const QString gif = PathOf(QStringLiteral("in/anim.gif"));
  const QString webp = PathOf(QStringLiteral("in/moving.webp"));
  const QString tall = PathOf(QStringLiteral("in/tall.gif"));
  // ffmpeg does not create missing output folders, so this has to come before the first run.
  QDir().mkpath(PathOf(QStringLiteral("in")));
  // The list ends with -i, so the very next argument must be the lavfi source. -y lets ffmpeg
  // overwrite without asking, which would otherwise stall the run.
  const QStringList common{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i")};
  // Four frames a second for one second give four frames, enough for a real animation. ASSERT is
  // used because the later checks mean nothing without the file.
  ASSERT_EQ(RunTool(QStringLiteral("ffmpeg"), common + QStringList{QStringLiteral("testsrc=size=500x300:rate=4"),
                                                                 QStringLiteral("-t"), QStringLiteral("1"), gif}), 0);
  ASSERT_EQ(RunTool(QStringLiteral("ffmpeg"), common + QStringList{QStringLiteral("testsrc=size=100x400:rate=4"),
                                                                 QStringLiteral("-t"), QStringLiteral("1"), tall}), 0);
  // The encoder is named so that the output is an animated WebP; -loop 0 means endless repetition.
  ASSERT_EQ(RunTool(QStringLiteral("ffmpeg"),
                    common + QStringList{QStringLiteral("testsrc=size=300x200:rate=4"), QStringLiteral("-t"),
                                         QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("libwebp_anim"),
                                         QStringLiteral("-loop"), QStringLiteral("0"), webp}),
            0);
  const QString g = FLib->AddMedia(gif, {}, {}, {}, {}, 0);
  const QString t = FLib->AddMedia(tall, {}, {}, {}, {}, 0);
  const QString w = FLib->AddMedia(webp, {}, {}, {}, {}, 0);
  // The long side picks the folder: 500 is over the 480 of small and goes to medium, while 400 and
  // 300 both go to small. The height counts as much as the width, as the 100 x 400 picture shows.
  EXPECT_EQ(FoldersHolding(*FLib, g), (QStringList{QStringLiteral("sq_icon"), QStringLiteral("sq_thumb"), QStringLiteral("medium")}));
  EXPECT_EQ(FoldersHolding(*FLib, t), (QStringList{QStringLiteral("sq_icon"), QStringLiteral("sq_thumb"), QStringLiteral("small")}));
  EXPECT_EQ(FoldersHolding(*FLib, w), (QStringList{QStringLiteral("sq_icon"), QStringLiteral("sq_thumb"), QStringLiteral("small")}));
  // The copy is the source itself; a GIF copy gets a twin, an animated WebP none.
  EXPECT_EQ(ReadBytes(SizeFile(QStringLiteral("medium"), g)), ReadBytes(gif));
  EXPECT_TRUE(IsAnimatedGif(SizeFile(QStringLiteral("medium"), g)));
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("medium"), QStringLiteral("anim.webp"))));
  EXPECT_TRUE(IsAnimatedWebP(SizeFile(QStringLiteral("small"), w)));
  EXPECT_EQ(SizeOf(SizeFile(QStringLiteral("sq_thumb"), g)), QSize(160, 160));
  const TXMLTag* mg = FLib->FindMedia(g);
  const TXMLTag* mw = FLib->FindMedia(w);
  // The kind of animation is kept as a mark in the catalogue entry, and the GIF carries only its
  // own mark, not the WebP one.
  EXPECT_TRUE(mg->ReadBool(QStringLiteral("isanigif")));
  EXPECT_FALSE(mg->FindTag(QStringLiteral("isaniwebp")));
  EXPECT_TRUE(mw->ReadBool(QStringLiteral("isaniwebp")));
}

// The steps build on each other: the numbers -2 and -3 expected further down depend on the imports
// made before them in this same library.
TEST_F(MediaLibTest, ReuseNamingAndRefresh) {
  // The same large picture twice: the first uid, nothing written again.
  const QString big = Picture(QStringLiteral("IMG 0042.JPG"), 1800, 1200);
  const QString uid = FLib->AddMedia(big, {}, {}, {}, {}, 0);
  EXPECT_EQ(uid, QStringLiteral("img-0042.jpg"));
  const QDateTime written = QFileInfo(SizeFile(QStringLiteral("large"), uid)).lastModified();
  // The missing thumb serves as a probe. If the second import wrote the variants again it would be
  // back, so its absence below proves plain reuse.
  QFile::remove(SizeFile(QStringLiteral("thumb"), uid));
  EXPECT_EQ(FLib->AddMedia(big, {}, {}, {}, {}, 0), uid);
  EXPECT_FALSE(QFileInfo::exists(SizeFile(QStringLiteral("thumb"), uid)));
  // After a watermark the variants are made again and the mark goes, so it never claims a
  // watermark the new files lack.
  FLib->MarkMediaAsWM(uid);
  EXPECT_TRUE(FLib->IsMediaWatermarked(uid, 1024));
  EXPECT_EQ(FLib->AddMedia(big, {}, {}, {}, {}, 0), uid);
  // The same probe the other way round: the thumb is back, so the import after the watermark
  // really did rebuild the variants.
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("thumb"), uid)));
  EXPECT_FALSE(FLib->FindMedia(uid)->FindTag(QStringLiteral("watermarked")));
  EXPECT_FALSE(FLib->IsMediaWatermarked(uid, 1024));
  (void)written;

  // Another file of the same name: a numbered uid and stored name.
  const QString other = WriteFile(QStringLiteral("other/IMG 0042.JPG"), EncodePicture(QuarterPicture(300, 200), "jpeg"));
  // The number goes after the whole uid but before the extension of the stored name:
  // img-0042.jpg-2 against img-0042-2.jpg. Code that needs one from the other has to ask the
  // library instead of deriving it.
  EXPECT_EQ(FLib->AddMedia(other, {}, {}, {}, {}, 0), QStringLiteral("img-0042.jpg-2"));
  EXPECT_EQ(FLib->FindMedia(QStringLiteral("img-0042.jpg-2"))->ReadString(QStringLiteral("dstfn")), QStringLiteral("img-0042-2.jpg"));
  EXPECT_EQ(FLib->GetMediaUID(QStringLiteral("img-0042-2.jpg")), QStringLiteral("img-0042.jpg-2"));
  // A small one counts as watermarked: each addition refreshes it under the same name.
  QFile::remove(SizeFile(QStringLiteral("small"), QStringLiteral("img-0042-2.jpg")));
  EXPECT_EQ(FLib->AddMedia(other, {}, {}, {}, {}, 0), QStringLiteral("img-0042.jpg-2"));
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("img-0042-2.jpg"))));

  // A name the web name cannot spell keeps a visible name.
  EXPECT_EQ(FLib->AddMedia(WriteFile(QString::fromUtf8("in/фото.pdf"), "%PDF"), {}, {}, {}, {}, 0), QStringLiteral("media.pdf"));

  // A second SVG of the same name leaves the first untouched.
  const QString svg1 = WriteFile(QStringLiteral("a/logo.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  // The added width makes the two files differ in content, so the byte comparisons below can tell
  // which one was stored where.
  const QString svg2 = WriteFile(QStringLiteral("b/logo.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\"/>");
  EXPECT_EQ(FLib->AddMedia(svg1, {}, {}, {}, {}, 0), QStringLiteral("logo.svg"));
  EXPECT_EQ(FLib->AddMedia(svg2, {}, {}, {}, {}, 0), QStringLiteral("logo.svg-2"));
  EXPECT_EQ(ReadBytes(FLib->MediaDir() + QStringLiteral("logo.svg")), ReadBytes(svg1));
  EXPECT_EQ(ReadBytes(FLib->MediaDir() + QStringLiteral("logo-2.svg")), ReadBytes(svg2));

  // Favicon: every variant at most 32, squares at most 32 x 32.
  const QString fav = FLib->AddMedia(Picture(QStringLiteral("fav.png"), 600, 400, "png"), {}, {}, {}, {}, 32);
  for (const char* d : {"medium", "small", "thumb", "sq_thumb", "sq_icon"}) {
    const QSize s = SizeOf(SizeFile(QString::fromLatin1(d), fav));
    EXPECT_LE(std::max(s.width(), s.height()), 32) << d;
  }
  // Cut from the fitted 32 x 21 picture.
  EXPECT_EQ(SizeOf(SizeFile(QStringLiteral("sq_icon"), fav)), QSize(21, 21));

  // Editing: a new medium with the old one's texts and first source.
  FLib->SetLangISO639Ext(QStringLiteral("-fr"));
  // With the extension set to -fr this text goes into the element alt-fr and leaves the plain alt
  // element alone.
  FLib->SetMediaAlt(uid, QStringLiteral("texte"));
  TXMLTag* old = FLib->FindMedia(uid);
  old->WriteString(QStringLiteral("title"), QStringLiteral("T"));
  const QString edited = Picture(QStringLiteral("edit-tmp.jpg"), 500, 400);
  // The name comes from the old medium, not from edit-tmp.jpg, and -2 is already taken by the
  // other file, hence -3.
  const QString newUid = FLib->ReImportEditedImage(edited, old);
  EXPECT_EQ(newUid, QStringLiteral("img-0042.jpg-3"));
  const TXMLTag* m = FLib->FindMedia(newUid);
  EXPECT_EQ(m->ReadString(QStringLiteral("dstfn")), QStringLiteral("img-0042-3.jpg"));
  EXPECT_EQ(m->ReadString(QStringLiteral("title")), QStringLiteral("T"));
  EXPECT_EQ(m->ReadString(QStringLiteral("alt-fr")), QStringLiteral("texte"));
  // The source stays the one recorded for the old medium, so the catalogue does not point at the
  // temporary edited file.
  EXPECT_EQ(m->ReadString(QStringLiteral("srcfn")), FLib->GetMediaSrc(uid));
}

TEST_F(MediaLibTest, FailedImportsGiveNoUid) {
  // A picture that cannot be decoded, a missing file and a copy that cannot be written.
  const QString broken = WriteFile(QStringLiteral("in/broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0garbage", 11));
  // The data begins with JPEG marker bytes but holds no picture, so the failure comes from
  // decoding and not from the file name. The caller sees an empty uid, and no entry is left
  // behind.
  EXPECT_EQ(FLib->AddMedia(broken, {}, {}, {}, {}, 0), QString());
  EXPECT_FALSE(FLib->MediaExists(QStringLiteral("broken.jpg")));
  EXPECT_EQ(FLib->AddMedia(PathOf(QStringLiteral("in/missing.pdf")), {}, {}, {}, {}, 0), QString());
  const QString doc = WriteFile(QStringLiteral("in/doc.pdf"), "%PDF-1.4\n");
  // A copy that cannot be written (a folder stands where the copy goes first).
  QDir().mkpath(FLib->MediaDir() + QStringLiteral("doc.pdf.part/x"));
  // The copy is first written as doc.pdf.part. A folder of that name with something inside it
  // blocks that step, so the import fails before doc.pdf exists.
  EXPECT_EQ(FLib->AddMedia(doc, {}, {}, {}, {}, 0), QString());
  EXPECT_FALSE(FLib->MediaExists(QStringLiteral("doc.pdf")));
  QDir(FLib->MediaDir() + QStringLiteral("doc.pdf.part")).removeRecursively();
  // With the obstacle gone the same file gets the plain uid, not doc.pdf-2, which shows that the
  // failed attempt reserved nothing.
  EXPECT_EQ(FLib->AddMedia(doc, {}, {}, {}, {}, 0), QStringLiteral("doc.pdf"));
}

TEST_F(MediaLibTest, FileLookupBySize) {
  const QString uid = FLib->AddMedia(Picture(QStringLiteral("p.jpg"), 1200, 800), {}, {}, {}, {}, 0);
  const QString small = FLib->AddMedia(Picture(QStringLiteral("s.jpg"), 300, 200), {}, {}, {}, {}, 0);
  // The smallest variant that covers the wanted size is chosen: 75 still gives sq_icon, 76 gives
  // thumb, 500 gives medium. If none is large enough the largest one present is used, unless
  // strict is set, which gives no file. A square of 170 is beyond the 160 of sq_thumb, so the
  // unsquared small variant is given instead.
  const struct {
    QString uid;
    int size;
    bool square, strict;
    const char* folder; // empty: no file
  } cases[] = {
      {uid, 0, false, false, "sq_icon"},     {uid, 75, false, false, "sq_icon"},  {uid, 76, false, false, "thumb"},
      {uid, 100, true, false, "sq_thumb"},   {uid, 500, false, false, "medium"},  {uid, 1024, false, false, "large"},
      {uid, 1600, false, false, "xlarge"},   {uid, 5000, false, false, "xlarge"}, {uid, 5000, false, true, ""},
      {small, 1024, false, false, "small"},  {small, 1024, false, true, ""},      {small, 480, false, true, "small"},
      {small, 170, true, false, "small"},
  };
  for (const auto& c : cases) {
    // The path can be built from the uid only because these two media were not numbered, so uid
    // and stored name are the same.
    const QString expected = *c.folder ? FLib->SizeDir(QString::fromLatin1(c.folder)) + c.uid : QString();
    EXPECT_EQ(FLib->GetMediaFullPath(c.uid, c.size, c.square, c.strict), expected) << c.uid.toStdString() << " " << c.size;
  }
  EXPECT_EQ(FLib->GetMediaRelPath(uid, 500, false), QStringLiteral("_media/img/medium/p.jpg"));
  MediaUrlPrefix = QStringLiteral("file:///out/");
  // The prefix is put in front just as it is, so it has to bring its own closing slash.
  EXPECT_EQ(FLib->GetMediaRelPath(uid, 500, false), QStringLiteral("file:///out/_media/img/medium/p.jpg"));
  // A path outside the library's folders gives nothing, although its file name matches a stored
  // one.
  EXPECT_EQ(FLib->GetMediaRelPathFromFP(QStringLiteral("/tmp/elsewhere/p.jpg")), QString());
  // Cleared again so that no later path picks up the prefix.
  MediaUrlPrefix.clear();
  EXPECT_EQ(FLib->GetMediaImgMaxDir(uid), QStringLiteral("xlarge"));
  EXPECT_EQ(FLib->GetMediaImgMaxWidth(uid), 1200);
  EXPECT_EQ(FLib->GetMediaImgMaxHeight(small), 200);
  // Retina needs twice the shown width: 600 needs 1200, which the widest variant has, while 601
  // would need 1202.
  EXPECT_TRUE(FLib->IsMediaImgRetina(uid, 600));
  EXPECT_FALSE(FLib->IsMediaImgRetina(uid, 601));
  EXPECT_EQ(FLib->GetMediaImgMaxWidth(QStringLiteral("nope")), 0);
  // A stored file replaced by another picture is measured anew (sizes are kept per file).
  const QString stored = FLib->SizeDir(QStringLiteral("small")) + small;
  // Both sides differ from the 300 x 200 stored before, so a remembered width or height would show
  // up.
  QImage other(260, 130, QImage::Format_RGB32);
  other.fill(Qt::gray);
  ASSERT_TRUE(other.save(stored, "JPEG", 20));
  QFile(stored).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
  EXPECT_EQ(FLib->GetMediaImgMaxHeight(small), 130);
  EXPECT_EQ(FLib->GetMediaImgMaxWidth(small), 260);

  // Texts per language, with the fall-back to the main language's element.
  FLib->SetMediaAlt(uid, QStringLiteral("main"));
  FLib->SetLangISO639Ext(QStringLiteral("-de"));
  // There is no alt-de element yet, so the text of the plain alt element is given.
  EXPECT_EQ(FLib->GetMediaAlt(uid), QStringLiteral("main"));
  FLib->SetMediaAlt(uid, QString());
  // An empty text that was set on purpose counts as a text of its own: once it is written, the
  // fall-back no longer applies.
  EXPECT_EQ(FLib->GetMediaAlt(uid), QString());
  FLib->SetLangISO639Ext(QString());
  // Watermark enumeration: only pictures with a JPEG or PNG variant of the size.
  QStringList todo;
  FLib->EnumUnWatermarkedMedia(todo, 1024);
  // The 300 x 200 picture has no variant in large, so only the 1200 x 800 one is listed for 1024.
  EXPECT_EQ(todo, QStringList{uid});
  FLib->ClearSrcBeforeExport();
  // Only the file name is left of the stored source path; the folders are gone.
  EXPECT_EQ(FLib->GetMediaSrc(uid), QStringLiteral("p.jpg"));
}

// Three collections run on one library, under WebP on, full WebP and WebP off. Each starts from
// the files and stored names the one before has left.
TEST_F(MediaLibTest, GarbageCollection) {
  SetWebP(true);
  const QString keep = FLib->AddMedia(Picture(QStringLiteral("keep.jpg"), 600, 400), {}, {}, {}, {}, 0);
  const QString drop = FLib->AddMedia(Picture(QStringLiteral("drop.jpg"), 600, 400), {}, {}, {}, {}, 0);
  const QString doc = FLib->AddMedia(WriteFile(QStringLiteral("in/a.pdf"), "%PDF"), {}, {}, {}, {}, 0);
  // None of these files is in the catalogue. The first three must go, while the one whose name
  // starts with a dot must stay.
  WriteBytes(FLib->MediaDir() + QStringLiteral("stray.txt"), "x");
  WriteBytes(FLib->SizeDir(QStringLiteral("small")) + QStringLiteral("stray.jpg"), "x");
  WriteBytes(FLib->SizeDir(QStringLiteral("thumb")) + QStringLiteral("stray.jpg"), "x");
  WriteBytes(FLib->SizeDir(QStringLiteral("small")) + QStringLiteral(".hidden"), "x");
  // Without a twin at this point, the later check that twins stay would prove nothing, so the test
  // stops here if it is missing.
  ASSERT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("keep.webp"))));

  // Uids compare exactly: "KEEP.JPG" does not keep keep.jpg.
  FLib->GarbageCollect({keep, doc, QStringLiteral("DROP.JPG")});
  EXPECT_TRUE(FLib->MediaExists(keep));
  EXPECT_FALSE(FLib->MediaExists(drop));
  EXPECT_EQ(FoldersHolding(*FLib, drop), QStringList());
  EXPECT_TRUE(QFileInfo::exists(FLib->MediaDir() + QStringLiteral("a.pdf")));
  EXPECT_FALSE(QFileInfo::exists(FLib->MediaDir() + QStringLiteral("stray.txt")));
  EXPECT_EQ(FoldersHolding(*FLib, QStringLiteral("stray.jpg")), QStringList());
  EXPECT_TRUE(QFileInfo::exists(FLib->SizeDir(QStringLiteral("small")) + QStringLiteral(".hidden")));
  // With WebP on, twins stay.
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("keep.webp"))));
  EXPECT_FALSE(FLib->Modified()); // saved
  EXPECT_FALSE(CatalogueText(*FLib).contains(QStringLiteral("drop.jpg")));

  // Full WebP: the stored name becomes the twin and the old files go.
  SetWebP(true, true);
  FLib->GarbageCollect({keep, doc});
  // Only the stored name changes; the uid remains keep.jpg, so references to the medium by uid
  // still hold.
  EXPECT_EQ(FLib->FindMedia(keep)->ReadString(QStringLiteral("dstfn")), QStringLiteral("keep.webp"));
  EXPECT_FALSE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("keep.jpg"))));
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("keep.webp"))));
  EXPECT_EQ(FLib->GetMediaRelPath(keep, 480, false), QStringLiteral("_media/img/small/keep.webp"));

  // WebP off: every twin that is no stored name goes.
  SetWebP(false);
  const QString other = FLib->AddMedia(Picture(QStringLiteral("other.jpg"), 300, 200), {}, {}, {}, {}, 0);
  // Written by hand, because importing with WebP off makes no twin.
  WriteBytes(SizeFile(QStringLiteral("small"), QStringLiteral("other.webp")), "x");
  FLib->GarbageCollect({keep, doc, other});
  EXPECT_FALSE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("other.webp"))));
  // Since the full WebP step keep.webp is the stored name itself and no longer a twin, so it stays
  // even with WebP off.
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("keep.webp"))));
}

// Files go only once the catalogue that no longer names them is written.
TEST_F(MediaLibTest, GarbageCollectionKeepsFilesWhenTheCatalogueCannotBeWritten) {
  const QString keep = FLib->AddMedia(Picture(QStringLiteral("keep.jpg"), 300, 200), {}, {}, {}, {}, 0);
  const QString drop = FLib->AddMedia(Picture(QStringLiteral("drop.jpg"), 300, 200), {}, {}, {}, {}, 0);
  WriteBytes(FLib->MediaDir() + QStringLiteral("stray.txt"), "x");
  QFile::remove(FLib->FileName());
  QDir().mkpath(FLib->FileName() + QStringLiteral("/blocked")); // a folder where the file goes
  FLib->GarbageCollect({keep});
  // The failed write leaves the library modified, so the change is not taken for saved.
  EXPECT_TRUE(FLib->Modified());
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), drop)));
  EXPECT_TRUE(QFileInfo::exists(FLib->MediaDir() + QStringLiteral("stray.txt")));
  EXPECT_TRUE(HeadlessAppServices().LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("medialib.xml")));
}

// A damaged catalogue is kept beside the library before anything replaces it.
TEST_F(MediaLibTest, DamagedCatalogueIsKept) {
  // The text breaks off inside the media element, so no closing tags follow, yet the one entry can
  // still be read.
  const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<medialib>\r\n\t<media uid = \"a.jpg\">\r\n\t\t<dstfn>a.jpg</dstfn>";
  WriteBytes(FLib->FileName(), damaged);
  // Opening the file is what makes the copy; nothing has been saved at this point.
  TZvMediaLib lib(FLib->FileName(), FLib->MediaDir(), FSite.get());
  EXPECT_EQ(ReadBytes(FLib->FileName() + QStringLiteral(".damaged")), damaged);
  // Nothing is collected from what was read of it.
  WriteBytes(FLib->SizeDir(QStringLiteral("small")) + QStringLiteral("b.jpg"), "x");
  // Nothing is named as in use, so a normal collection would remove both b.jpg and the entry
  // a.jpg. After a damaged read both must survive.
  lib.GarbageCollect({});
  EXPECT_TRUE(QFileInfo::exists(FLib->SizeDir(QStringLiteral("small")) + QStringLiteral("b.jpg")));
  EXPECT_TRUE(lib.MediaExists(QStringLiteral("a.jpg")));
  lib.Save();
  // Save has now written the catalogue anew, and the copy must still hold the original bytes.
  EXPECT_EQ(ReadBytes(FLib->FileName() + QStringLiteral(".damaged")), damaged);
}

// With no media in the catalogue the collection does nothing at all: the stray file stays and not
// even a catalogue file is written.
TEST_F(MediaLibTest, GarbageCollectionOfAnEmptyCatalogueKeepsFiles) {
  WriteBytes(FLib->MediaDir() + QStringLiteral("stray.txt"), "x");
  FLib->GarbageCollect({});
  EXPECT_TRUE(QFileInfo::exists(FLib->MediaDir() + QStringLiteral("stray.txt")));
  EXPECT_FALSE(QFileInfo::exists(FLib->FileName()));
}

// The site's own collection keeps every medium the site refers to.
TEST_F(MediaLibTest, SiteCollectionKeepsReferencedMedia) {
  // The order matters: the first six uids are each placed in a different part of the site below,
  // and the seventh is left unused.
  QStringList uids;
  for (const char* n : {"fav.png", "favex.png", "popup.jpg", "share.png", "inline.jpg", "object.jpg", "unused.jpg"})
    uids << FLib->AddMedia(Picture(QString::fromLatin1(n), 200, 150, QString::fromLatin1(n).endsWith(QLatin1String(".png")) ? "png" : "jpeg"),
                           {}, {}, {}, {}, 0);
  FLib->Save();
  TXMLParser* doc = FSite->XMLData();
  doc->WriteString(QStringLiteral("site.favicon_muid"), uids[0]);
  doc->WriteString(QStringLiteral("site.faviconex_muid"), uids[1]);
  doc->WriteString(QStringLiteral("site.iserv.mailinglist.popup.img.muid"), uids[2]);
  TXMLTag* link = doc->FindTag(QStringLiteral("site.themedata.sharebox.customlinks"), true)->AddChild(QStringLiteral("customlink"));
  link->WriteString(QStringLiteral("img"), uids[3]);
  TXMLTag* topic = doc->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  topic->SetAttr(QStringLiteral("uid"), QStringLiteral("ABCDEFGH"));
  topic->SetAttr(QStringLiteral("type"), QStringLiteral("page"));
  TXMLTag* bv = topic->FindTag(QStringLiteral("data.items"), true)->AddChild(QStringLiteral("item"))
                    ->FindTag(QStringLiteral("brickvals"), true)->AddChild(QStringLiteral("brickval"));
  // Here the uid is part of a longer text behind MEDIA_UID_, not the whole value, so the
  // collection has to search inside the markup.
  bv->WriteString(QStringLiteral("text"), QStringLiteral("<img src=\"MEDIA_UID_") + uids[4] + QStringLiteral("\">"));
  bv->WriteString(QStringLiteral("design.bkg.muid"), uids[5]);
  // The next opening reads the site from disk, so these references have to be written first, or
  // the media would count as unused.
  ASSERT_TRUE(FSite->Save(true));
  const QString file = FSite->SiteFileName();
  // From here until it is fetched again FLib must not be used, as it belongs to the site being
  // closed.
  FSite.reset();
  // Opening collects.
  FSite = std::make_unique<TZvSite>(file, true);
  FLib = dynamic_cast<TZvMediaLib*>(FSite->MediaLib());
  ASSERT_NE(FLib, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(FLib->MediaExists(uids[i])) << uids[i].toStdString();
  EXPECT_FALSE(FLib->MediaExists(uids[6]));
  EXPECT_FALSE(QFileInfo::exists(SizeFile(QStringLiteral("small"), uids[6])));
}

TEST(MediaLibPaths, FindsFilesIgnoringCase) {
  QTemporaryDir dir;
  WriteBytes(dir.path() + QStringLiteral("/Photos/Summer/IMG_01.JPG"), "x");
  const QString lower = (dir.path() + QStringLiteral("/photos/summer/img_01.jpg"));
  // The temporary folder's own name keeps its case; the rest is found without it.
  const QString stored = dir.path() + QStringLiteral("/photos/summer/img_01.jpg");
  // Folders and file name each take the spelling found on disk, so photos/summer/img_01.jpg leads
  // to Photos/Summer/IMG_01.JPG.
  EXPECT_EQ(FindFileIgnoringCase(stored), dir.path() + QStringLiteral("/Photos/Summer/IMG_01.JPG"));
  EXPECT_EQ(FindFileIgnoringCase(lower + QStringLiteral("x")), QString());
  EXPECT_EQ(FindFileIgnoringCase(QString()), QString());
}

// Every EXIF orientation, mirrored ones included, stores the picture upright: the variant
// matches what the image reader makes of the file when it applies the orientation itself.
TEST_F(MediaLibTest, ExifOrientationsAreApplied) {
  for (int o = 1; o <= 8; ++o) {
    const QString file = WriteFile(QStringLiteral("in/o%1.jpg").arg(o), JpegWithOrientation(QuarterPicture(400, 200), o));
    const QString uid = FLib->AddMedia(file, {}, {}, {}, {}, 0);
    ASSERT_FALSE(uid.isEmpty());
    QImageReader reader(file);
    // QImageReader ignores the orientation unless told otherwise, and the comparison picture would
    // then lie unturned.
    reader.setAutoTransform(true);
    const QImage expected = reader.read();
    // Upright or turned, the long side is 400, so small is the largest variant for all eight.
    QImage stored(SizeFile(QStringLiteral("small"), uid));
    // A wrong size ends the test here, because the pixel positions below are worked out from the
    // stored picture and must exist in the expected one as well.
    ASSERT_EQ(stored.size(), expected.size()) << o;
    // One point in each quarter, ten pixels in from the edges, so well away from the borders where
    // JPEG mixes the colours.
    for (const QPoint& p : {QPoint(10, 10), QPoint(stored.width() - 10, 10), QPoint(10, stored.height() - 10),
                            QPoint(stored.width() - 10, stored.height() - 10)}) {
      const QRgb a = stored.pixel(p), b = expected.pixel(p);
      // The three channel differences are added up; a sum below 60 allows for the loss of saving
      // as JPEG again.
      EXPECT_LT(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 60)
          << "orientation " << o << " at " << p.x() << "," << p.y();
    }
  }
}

// An import or a conversion asked for while the WebP batch runs is refused, not nested.
TEST_F(MediaLibTest, NoImportWhileTheBatchRuns) {
  SetWebP(true);
  FLib->AddMedia(Picture(QStringLiteral("a.jpg"), 300, 200), {}, {}, {}, {}, 0);
  const QString other = Picture(QStringLiteral("b.jpg"), 300, 200);
  // Both start values are the opposite of what is expected, so the test also fails if the hook is
  // not called.
  QString nested = QStringLiteral("not called");
  bool nestedBatch = true;
  // The hook runs in the middle of the batch. Only the first step tries the nested calls; the
  // other steps return at once.
  FLib->SetWebPProgressHook([&](int count, const QString&) {
    if (count != 1) return;
    EXPECT_TRUE(FLib->Busy());
    nested = FLib->AddMedia(other, {}, {}, {}, {}, 0);
    nestedBatch = FLib->ConvertAllMedia2WebP();
  });
  EXPECT_TRUE(FLib->ConvertAllMedia2WebP());
  EXPECT_EQ(nested, QString());
  EXPECT_FALSE(nestedBatch);
  EXPECT_FALSE(FLib->Busy());
  // The hook holds references to local variables of this test, so it is taken out before they go.
  FLib->SetWebPProgressHook({});
  // The same import now succeeds under the plain name, so the refused attempt left no entry
  // behind.
  EXPECT_EQ(FLib->AddMedia(other, {}, {}, {}, {}, 0), QStringLiteral("b.jpg"));
}

} // namespace test_uzvMediaLib
