// The sample data a paragraph object receives the first time its kind is chosen: each kind
// against its golden XML (canonical form by xmllint), and the video and audio samples, which
// come from the program's own files through the site's media library.
#include "zvEditorSampleTest.h"

#include "uzvObjectSamples.h"

namespace test_uzvObjectSamples {

namespace {

class ObjectInsertionSamples : public zvtest::EditorSampleTest {};

} // namespace

TEST_F(ObjectInsertionSamples, KindsMatchTheirGoldenXml) {
  FSite->SetComplyToGDPR(true);
  using K = TZvParaObject;
  struct Case {
    K kind;
    const char* golden;
    bool written;
  } cases[] = {{K::Form, "form", true},
               {K::PercentBars, "percentbars", true},
               {K::KeyFigureBars, "keyfigurebars", true},
               {K::PostIt, "postit", true},
               {K::PlanPrice, "planprice", true},
               {K::VCard, "vcard", true},
               {K::Timeline, "timeline", true},
               {K::Ratings, "ratings", true},
               {K::MultiLinks, "multilinks", true},
               {K::Video, "video", true},
               {K::Audio, "audio", true},
               {K::Table, "table", false}};
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    EXPECT_EQ(WriteObjectSample(T(), bv, c.kind), c.written) << c.golden;
    ExpectGolden(QStringLiteral("objectsamples/") + c.golden, bv);
  }
}

TEST_F(ObjectInsertionSamples, MediaSamplesAreStoredOnceAndNeverOverAnEditedObject) {
  struct Case {
    TZvParaObject kind;
    const char* element;
    const char* first;
    const char* second;
  } cases[] = {{TZvParaObject::Video, "video", "muid_mp4", "muid_webm"},
               {TZvParaObject::Audio, "audio", "muid_mp3", "muid_ogg"}};
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    bv->WriteString(QString(c.element) + ".src_" + QString(c.first).mid(5), "https://example.com/old");
    ASSERT_TRUE(WriteObjectSample(T(), bv, c.kind));
    const TXMLTag* object = bv->FindTag(c.element);
    const QString first = object->ReadString(c.first), second = object->ReadString(c.second);
    EXPECT_TRUE(FLib->GetMediaRelPath(first, 1, false).endsWith(QString(".") + QString(c.first).mid(5))) << c.element;
    EXPECT_FALSE(FLib->GetMediaRelPath(second, 1, false).isEmpty()) << c.element;
    // The sample replaces the address the object had.
    EXPECT_EQ(object->FindTag(QString("src_") + QString(c.first).mid(5)), nullptr);
    // Chosen again: the same media, nothing added.
    EXPECT_FALSE(WriteObjectSample(T(), bv, c.kind));
    EXPECT_EQ(object->ReadString(c.first), first);

    TXMLTag* edited = NewPara();
    edited->WriteString(QString(c.element) + ".edited", "1");
    edited->WriteString(QString(c.element) + ".src_x", "mine");
    EXPECT_FALSE(WriteObjectSample(T(), edited, c.kind));
    EXPECT_EQ(edited->FindTag(QString(c.element) + "." + c.first), nullptr);
    EXPECT_EQ(edited->ReadString(QString(c.element) + ".src_x"), "mine");
  }
}

} // namespace test_uzvObjectSamples
