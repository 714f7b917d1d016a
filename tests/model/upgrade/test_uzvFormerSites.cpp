/*
 * Checks how site folders saved by earlier versions are brought to the current one: recognising
 * the file name, re-encoding early text, copying the folder for an import, and renaming in place.
 * Each test writes a small site below the fixture's own folder, calls one of the conversion
 * functions and then reads the files back from disk. Where a step is refused or fails, the tests
 * also look at the messages collected by HeadlessAppServices and at the source files, which must
 * still hold their old content.
 */
#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include "sDVFiles.h"
#include "uzvFormerSites.h"
#include "zvSiteTestSupport.h"

namespace test_uzvFormerSites {

namespace {

class FormerSitesTest : public zvtest::SiteTest {
protected:
  // A file that can't be opened gives an empty array, so comparing the result with non-empty
  // content also proves that the file exists.
  QByteArray Bytes(const QString& name) const {
    QFile f(PathOf(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The title goes in as raw bytes under a fixed ISO-8859-1 declaration, so the declaration and
  // the real code page can disagree. The lcid is the only hint of the real one.
  static QByteArray OldSiteFile(const QByteArray& lcid, const QByteArray& title) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<site><general><title>" + title +
           "</title><lcid>" + lcid + "</lcid></general><topics><topic uid=\"t1\"/></topics></site>\r\n";
  }
  static QByteArray OldTopicFile(const QByteArray& text) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<topic><title>" + text + "</title></topic>\r\n";
  }
  bool XmlLintAccepts(const QString& file) const {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    // If xmllint can't be started or runs past the time limit, waitForFinished returns false and
    // the file counts as rejected. Callers therefore ask HavePeer first.
    return p.waitForFinished(zvtest::kWaitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
};

TEST_F(FormerSitesTest, SiteFileNamesByVersion) {
  struct Case {
    const char* file;
    int version;
    bool former;
    bool recent;
    const char* current;
  };
  // Only the last part of the path counts: a folder called site7.xml doesn't make the site14.xml
  // inside it a former file. Version 0 alone doesn't settle the matter either, since site14.xml
  // and notes.xml both give 0 but only notes.xml is former. Recent starts at 5, so site4.xml is
  // former but not recent.
  const Case cases[] = {
      {"/s/a/site.xml", 1, true, false, "/s/a/site14.xml"},
      {"/s/a/site4.xml", 4, true, false, "/s/a/site14.xml"},
      {"/s/a/site5.xml", 5, true, true, "/s/a/site14.xml"},
      {"/s/a/site13.xml", 13, true, true, "/s/a/site14.xml"},
      {"/s/site7.xml/site14.xml", 0, false, false, ""},
      {"/s/a/notes.xml", 0, true, false, ""},
  };
  for (const Case& c : cases) {
    const QString f = QString::fromLatin1(c.file);
    EXPECT_EQ(FormerSiteVersion(f), c.version) << c.file;
    EXPECT_EQ(IsFormerSiteFile(f), c.former) << c.file;
    EXPECT_EQ(IsRecentFormerSiteFile(f), c.recent) << c.file;
    EXPECT_EQ(CurrentSiteFileNameOf(f), QString::fromLatin1(c.current)) << c.file;
  }
}

TEST_F(FormerSitesTest, EarlySitesAreReEncodedFromTheirLocaleCodePage) {
  // Russian: Windows-1251; the site file, its topic files, and nothing else.
  const QByteArray privet("\xCF\xF0\xE8\xE2\xE5\xF2");
  // The first byte, CF, is "П" in Windows-1251 but "Ï" in the declared ISO-8859-1. Only a
  // conversion that follows lcid 1049 rather than the declaration gives the expected word.
  WriteFile(QStringLiteral("ru/site.xml"), OldSiteFile("1049", privet));
  WriteFile(QStringLiteral("ru/Data/t1/topic.xml"), OldTopicFile(privet));
  WriteFile(QStringLiteral("ru/Data/.hidden/topic.xml"), OldTopicFile(privet));
  WriteFile(QStringLiteral("ru/Data/notes.txt"), privet);
  ASSERT_TRUE(ConvertOldSiteEncoding(PathOf(QStringLiteral("ru/site.xml"))));
  for (const char* name : {"ru/site.xml", "ru/Data/t1/topic.xml"}) {
    const QByteArray b = Bytes(QString::fromLatin1(name));
    // The byte order mark and the rewritten declaration must both be there; a declaration left at
    // ISO-8859-1 would contradict the new UTF-8 bytes.
    EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << name;
    EXPECT_TRUE(QString::fromUtf8(b).contains(QStringLiteral("Привет"))) << name;
    if (zvtest::HavePeer(QStringLiteral("xmllint"))) {
      EXPECT_TRUE(XmlLintAccepts(PathOf(QString::fromLatin1(name)))) << name;
    }
  }
  EXPECT_EQ(Bytes(QStringLiteral("ru/Data/.hidden/topic.xml")), OldTopicFile(privet));
  EXPECT_EQ(Bytes(QStringLiteral("ru/Data/notes.txt")), privet);
  EXPECT_TRUE(HeadlessAppServices().LogLines().join(u'\n').contains(QStringLiteral("codepage 1251")));

  // English and French sites: Windows-1252, so the euro sign, "œ" and curly quotes survive.
  WriteFile(QStringLiteral("en/site.xml"), OldSiteFile("1033", "\x80 \x9C \x93q\x94"));
  // Bytes 80, 9C, 93 and 94 are control characters in ISO-8859-1, so these signs appear only if
  // Windows-1252 is used.
  ASSERT_TRUE(ConvertOldSiteEncoding(PathOf(QStringLiteral("en/site.xml"))));
  EXPECT_TRUE(QString::fromUtf8(Bytes(QStringLiteral("en/site.xml"))).contains(QStringLiteral("€ œ “q”")));

  // Without a locale the file stays as it is (it is read in the code page it declares).
  const QByteArray none = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><site><general><title>\xE9</title></general></site>";
  WriteFile(QStringLiteral("none/site.xml"), none);
  // Having nothing to convert counts as success, so the result doesn't tell whether the file was
  // changed.
  ASSERT_TRUE(ConvertOldSiteEncoding(PathOf(QStringLiteral("none/site.xml"))));
  EXPECT_EQ(Bytes(QStringLiteral("none/site.xml")), none);
}

TEST_F(FormerSitesTest, ImportCopyTakesWhatTheVersionNeedsAndLeavesTheOriginal) {
  WriteFile(QStringLiteral("old7/site7.xml"), "<site/>");
  WriteFile(QStringLiteral("old7/readme.txt"), "r");
  WriteFile(QStringLiteral("old7/Data/t1/topic.xml"), "<topic/>");
  WriteFile(QStringLiteral("old7/Design/_media/a.jpg"), "jpg");
  WriteFile(QStringLiteral("old7/Design/_iserv/poll/data/votes.txt"), "3");
  WriteFile(QStringLiteral("old7/Design/page.html"), "<html>");
  // The folder's version can only come from the site file's name here, as the file itself is just
  // an empty site element.
  ASSERT_TRUE(CopyFormerSiteFolder(PathOf(QStringLiteral("old7/site7.xml")), PathOf(QStringLiteral("old7")),
                                   PathOf(QStringLiteral("new7"))));
  for (const char* copied : {"new7/site7.xml", "new7/readme.txt", "new7/Data/t1/topic.xml", "new7/Design/_media/a.jpg",
                             "new7/Design/_iserv/poll/data/votes.txt"})
    EXPECT_TRUE(QFileInfo::exists(PathOf(QString::fromLatin1(copied)))) << copied;
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("new7/Design/page.html"))));
  EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("old7/Design/page.html"))));

  // Version 4: the saved themes stay behind, in the original only.
  WriteFile(QStringLiteral("old4/site4.xml"), "<site/>");
  WriteFile(QStringLiteral("old4/Data/_themes/saved/t.thm"), "t");
  WriteFile(QStringLiteral("old4/Design/_media/a.jpg"), "jpg");
  ASSERT_TRUE(CopyFormerSiteFolder(PathOf(QStringLiteral("old4/site4.xml")), PathOf(QStringLiteral("old4")),
                                   PathOf(QStringLiteral("new4"))));
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("new4/Data/_themes/saved"))));
  // Unlike the version 7 copy above, a version 4 copy leaves the media folder out as well.
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("new4/Design/_media/a.jpg"))));
  EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("old4/Data/_themes/saved/t.thm"))));
}

TEST_F(FormerSitesTest, AFailingCopyRemovesTheTargetAndTellsWhichFolder) {
  WriteFile(QStringLiteral("old/site7.xml"), "<site/>");
  WriteFile(QStringLiteral("old/Data/t1/topic.xml"), "<topic/>");
  // A folder where the copy of a file must go makes that copy fail.
  QDir().mkpath(PathOf(QStringLiteral("target/Data/t1/topic.xml")));
  EXPECT_FALSE(CopyFormerSiteFolder(PathOf(QStringLiteral("old/site7.xml")), PathOf(QStringLiteral("old")),
                                    PathOf(QStringLiteral("target"))));
  // The target existed before the call, made by mkpath above, and still goes completely, so a
  // failed copy doesn't spare what was already in the folder.
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("target"))));
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().endsWith(QStringLiteral("(Data)")));
  EXPECT_EQ(Bytes(QStringLiteral("old/Data/t1/topic.xml")), "<topic/>");
  EXPECT_EQ(Bytes(QStringLiteral("old/site7.xml")), "<site/>");

  // A target that cannot be made at all.
  HeadlessAppServices().Reset();
  // Folders can't be created under /proc, so this fails before any file is copied. The Reset above
  // keeps the earlier failure out of the message count.
  EXPECT_FALSE(CopyFormerSiteFolder(PathOf(QStringLiteral("old/site7.xml")), PathOf(QStringLiteral("old")),
                                    QStringLiteral("/proc/zarvo-no-such-place")));
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(FormerSitesTest, RenameGivesTheCurrentNameInPlace) {
  WriteFile(QStringLiteral("a/site7.xml"), "<site/>");
  const QString renamed = RenameFormerSiteFile(PathOf(QStringLiteral("a/site7.xml")));
  EXPECT_EQ(renamed, PathOf(QStringLiteral("a/site14.xml")));
  EXPECT_EQ(Bytes(QStringLiteral("a/site14.xml")), "<site/>") << "no re-encoding after version 3";
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("a/site7.xml"))));

  // A site file of this version in the way: nothing is renamed over it.
  WriteFile(QStringLiteral("b/site7.xml"), "<old/>");
  WriteFile(QStringLiteral("b/site14.xml"), "<new/>");
  // An empty result is the sign of refusal; on success the caller gets the new full path.
  EXPECT_EQ(RenameFormerSiteFile(PathOf(QStringLiteral("b/site7.xml"))), QString());
  EXPECT_EQ(Bytes(QStringLiteral("b/site7.xml")), "<old/>");
  EXPECT_EQ(Bytes(QStringLiteral("b/site14.xml")), "<new/>");
  // The count covers both renames, so the successful one must not add a message.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

}  // namespace

} // namespace test_uzvFormerSites
