// The YouTube editor through its interface: the player's height as typed is stored as its
// ratio; only the service's own addresses are taken, a Shorts link turns the player upright;
// what a load shows.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "sDVXML.h"
#include "uzvSiteLanguages.h"
#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_YouTubeEditor {

namespace {

// Adds lookups for the two controls that the tests use together, as a link can change the height.
class YouTubeEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* Height() const { return Control<QComboBox>("cbxYTplayerH"); }
  QLineEdit* Link() const { return Control<QLineEdit>("edtYTadd"); }
};

} // namespace

TEST_F(YouTubeEditor, TypedHeightsAreStoredAsRatios) {
  Open(TZvParaObject::YouTube, QString());
  const int n = OneRefresh();
  // Height in percent of width: 3:4 gives 4 / 3 = 133.33%, 9:16 gives 177.77%, cut and not
  // rounded; pixels stay as they are.
  const std::pair<const char*, const char*> heights[] = {{"3:4", "133.33%"}, {"9:16", "177.77%"}, {"390px", "390px"}};
  for (const auto& [typed, stored] : heights) {
    FView.Scripts.clear();
    Height()->setCurrentText(QString::fromLatin1(typed));
    // Qt emits activated only for a choice made by the user, so the signal is sent by hand after
    // the text is set from code.
    Q_EMIT Height()->activated(Height()->currentIndex());
    EXPECT_EQ(Key(QStringLiteral("youtube.height")), QString::fromLatin1(stored)) << typed;
    EXPECT_EQ(int(FView.Scripts.size()), n) << typed;
  }
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(Written(), 3);
}

TEST_F(YouTubeEditor, LinksOfOtherHostsAreRefusedAndShortsStandUpright) {
  Open(TZvParaObject::YouTube, QString());
  const int n = OneRefresh();
  // The service's address appears only inside the query; the host is another one, so nothing is
  // stored, run or marked as modified.
  Link()->setText(QStringLiteral("https://evil.example/?u=https://www.youtube.com/watch?v=x"));
  EXPECT_EQ(int(FView.Scripts.size()), 0);
  EXPECT_EQ(Key(QStringLiteral("youtube.videos")), QStringLiteral("(absent)"));
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Written(), 0);
  // Puts the player in landscape first, so that the turn to 9:16 can be seen. No signal is sent,
  // so this adds no write to the count below.
  Height()->setCurrentText(QStringLiteral("16:9"));
  Link()->setText(QStringLiteral("https://youtube.com/shorts/AbC123?feature=share"));
  EXPECT_TRUE(
      ReadSiteLocString(A(), QStringLiteral("youtube.videos"), QString()).endsWith(QLatin1String("/embed/AbC123")));
  EXPECT_EQ(Key(QStringLiteral("youtube.height")), QStringLiteral("177.77%"));
  EXPECT_EQ(Height()->currentText(), QStringLiteral("9:16"));
  EXPECT_EQ(int(FView.Scripts.size()), n);
  // The video and the new height are stored in one write with one refresh.
  EXPECT_EQ(Written(), 1);
}

TEST_F(YouTubeEditor, LoadShowsTheStoredPlayer) {
  // The first case gives what an empty object shows; in the second the stored 75% is turned back
  // into 4:3.
  const struct {
    const char* what;
    const char* inner;
    const char* width;
    const char* height;
    bool related;
  } cases[] = {
      {"defaults", "", "450px", "16:9", true},
      {"stored", "<width>640px</width><height>75%</height><showrelated>0</showrelated>", "640px", "4:3", false},
  };
  for (const auto& c : cases) {
    Open(TZvParaObject::YouTube, QString::fromLatin1(c.inner));
    EXPECT_EQ(Control<QComboBox>("cbxYTplayerW")->currentText(), QString::fromLatin1(c.width)) << c.what;
    EXPECT_EQ(Height()->currentText(), QString::fromLatin1(c.height)) << c.what;
    EXPECT_EQ(Control<QCheckBox>("chkYTshowRelated")->isChecked(), c.related) << c.what;
    EXPECT_FALSE(FSite->GetModified()) << c.what;
    // The opposite of the loaded state, since setting the same state would send no signal. It
    // comes after the check for modification, which it would upset.
    Control<QCheckBox>("chkYTshowRelated")->setChecked(!c.related);
    EXPECT_EQ(Key(QStringLiteral("youtube.showrelated")), c.related ? QStringLiteral("0") : QStringLiteral("1"))
        << c.what;
  }
}

} // namespace test_YouTubeEditor
