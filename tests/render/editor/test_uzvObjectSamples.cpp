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
  struct Case {
    int kind;
    const char* golden;
    bool written;
  } cases[] = {{3, "form", true},       {14, "percentbars", true}, {15, "keyfigurebars", true}, {16, "postit", true},
               {17, "planprice", true}, {18, "vcard", true},       {19, "timeline", true},      {20, "ratings", true},
               {22, "multilinks", true}, {6, "video", true},       {7, "audio", true},          {2, "table", false}};
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    EXPECT_EQ(WriteObjectSample(T(), bv, c.kind), c.written) << c.kind;
    ExpectGolden(QStringLiteral("objectsamples/") + c.golden, bv);
  }
}

TEST_F(ObjectInsertionSamples, MediaSamplesAreStoredOnceAndNeverOverAnEditedObject) {
  struct Case {
    int kind;
    const char* element;
    const char* first;
    const char* second;
  } cases[] = {{6, "video", "muid_mp4", "muid_webm"}, {7, "audio", "muid_mp3", "muid_ogg"}};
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
