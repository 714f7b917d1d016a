// The HTML5 video editor through its interface: the player's options written together and
// shown again by a load; the sources checked, then stored (a file enters the media library, a
// new source drops the poster); a file chosen in the file dialog fills the edit of its format;
// the poster picture enters the media library. Dialogs are answered through the one dialog
// interface.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "sDVXML.h"
#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_VideoEditor {

namespace {

// Adds files to choose and answers for the file dialogs. A test calls MakeFile and Choose before
// the action that opens a dialog, then reads FTitles to see which dialogs were asked.
class VideoEditor : public zvtest::ObjectEditorTest {
 public:
  QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
  // A file of some bytes outside the site.
  QString MakeFile(const QString& name) const {
    const QString file = PathOf(QStringLiteral("clips/") + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A fatal assertion can't be used in a function that returns a value, so a failed open is
    // reported and the function goes on.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Filler bytes, not a playable video: the tests that use these files depend on their names and
    // on the files being there. The file is closed when the function returns.
    f.write(QByteArray(2048, 'v'));
    return file;
  }
  // The file dialogs choose file; the title of each dialog asked is kept.
  void Choose(const QString& file) {
    // The file is captured by value because the answer is used after Choose has returned; it stays
    // in force for each later dialog until Choose is called again.
    FDialogs.Answer = [this, file](QDialog& d) {
      FTitles << d.windowTitle();
      auto* files = qobject_cast<QFileDialog*>(&d);
      EXPECT_NE(files, nullptr);
      // An empty name cancels the dialog; the title has been noted by then, so cancelled dialogs
      // are listed too.
      if (!files || file.isEmpty()) return false;
      files->selectFile(file);
      return true;
    };
  }
  // Grows over the whole test; a test that checks single dialogs has to clear it before each one.
  QStringList FTitles;
};

} // namespace

TEST_F(VideoEditor, PlayerOptionsAreWrittenTogetherAndLoaded) {
  TZvObjectEditor& editor = Open(TZvParaObject::Video, QString());
  auto* height = Control<QComboBox>("cbxVideoH5playerH");
  auto* loop = Control<QCheckBox>("chkVideoH5Loop");
  // A ratio is stored as height in percent of width: 16:9 gives 9 / 16 = 56.25%, and 9:16 gives
  // 177.77%, cut after two decimals and not rounded. A height in pixels is stored unchanged.
  const std::pair<const char*, const char*> heights[] = {
      {"16:9", "56.25%"}, {"4:3", "75%"}, {"9:16", "177.77%"}, {"3:4", "133.33%"}, {"390px", "390px"}};
  for (const auto& [shown, stored] : heights) {
    height->setCurrentText(QString::fromLatin1(shown));
    // Setting the height from code writes nothing by itself; the switch triggers the write, which
    // takes the height along. Toggling makes sure that there is a change in each round.
    loop->toggle();
    EXPECT_EQ(Key(QStringLiteral("video.height")), QString::fromLatin1(stored)) << shown;
  }
  // Drops the scripts of the five rounds above, so that the check below speaks for this change
  // alone.
  FView.Scripts.clear();
  Control<QComboBox>("cbxVideoH5playerW")->setCurrentText(QStringLiteral("640px"));
  // This one change also carries the width set just before. It needs the box to be on by default,
  // as a box already off would send no signal.
  Control<QCheckBox>("chkVideoH5Controls")->setChecked(false);
  EXPECT_EQ(Key(QStringLiteral("video.width")), QStringLiteral("640px"));
  EXPECT_EQ(Key(QStringLiteral("video.controls")), QStringLiteral("0"));
  // The object is generated again (its scripts depend on the options).
  EXPECT_FALSE(FView.Scripts.isEmpty());
  // Five toggles of Loop and one change of Controls; the texts set in the lists add no writes of
  // their own.
  EXPECT_EQ(Written(), 6);
  // Loaded again, the options show as stored.
  FPanel->MapToBrickVal(A());
  EXPECT_EQ(height->currentText(), QStringLiteral("390px"));
  EXPECT_FALSE(Control<QCheckBox>("chkVideoH5Controls")->isChecked());
  EXPECT_EQ(editor.Kind(), TZvParaObject::Video);
}

TEST_F(VideoEditor, SourcesAreCheckedThenStored) {
  const QString poster = QStringLiteral("<muid_poster>P1</muid_poster>");
  // In each case inner is what the object holds before the edit and typed is the new text; red
  // marks a refused source, from which most of the other expectations follow.
  const struct {
    const char* name;
    const char* edit;
    QString typed;
    QString inner;
    const char* key;
    const char* expected;
    bool red;
  } cases[] = {
      {"missing file refused", "edtMP4", QStringLiteral("movie.MP4"), poster, "video.src_mp4", "(absent)", true},
      {"web address", "edtMP4", QStringLiteral("https://x.org/a.mp4"),
       poster + QStringLiteral("<muid_mp4>M1</muid_mp4>"), "video.src_mp4", "https://x.org/a.mp4", false},
      {"other format refused", "edtMP4", QStringLiteral("https://x.org/a.webm"), poster, "video.src_mp4", "(absent)",
       true},
      {"no scheme refused", "edtWebM", QStringLiteral("x.org/a.webm"), poster, "video.src_webm", "(absent)", true},
      {"emptied", "edtOgv", QString(), poster + QStringLiteral("<src_ogv>https://x.org/a.ogv</src_ogv>"),
       "video.src_ogv", "", false},
  };
  for (const auto& c : cases) {
    Open(TZvParaObject::Video, c.inner);
    QLineEdit* edit = Edit(c.edit);
    // Only a changed text is noticed, so the emptied case starts with a stored source that the
    // load has put into the edit.
    edit->setText(c.typed);
    // The part after the underscore, such as mp4 from video.src_mp4, also names the key of the
    // library file, video.muid_mp4.
    const QString suffix = QString::fromLatin1(c.key).section(u'_', 1);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.name;
    // Set for refused sources too, which is why the site counts as modified in every case.
    EXPECT_EQ(Key(QStringLiteral("video.edited")), QStringLiteral("1")) << c.name;
    EXPECT_EQ(edit->palette().color(QPalette::Text) == Qt::red, c.red) << c.name;
    // An accepted source, even an empty one, drops the poster P1; a refused one must keep it.
    EXPECT_EQ(Key(QStringLiteral("video.muid_poster")), c.red ? QStringLiteral("P1") : QStringLiteral("(absent)"))
        << c.name;
    if (!c.red) {
      // The web address replaces the library file M1: the old reference must not stay beside the
      // new source.
      EXPECT_EQ(Key(QStringLiteral("video.muid_") + suffix), QStringLiteral("(absent)")) << c.name;
    }
    EXPECT_EQ(FView.Scripts.isEmpty(), c.red) << c.name;
    EXPECT_TRUE(FSite->GetModified()) << c.name;
  }
}

TEST_F(VideoEditor, AVideoFileGoesIntoTheMediaLibrary) {
  const QString file = MakeFile(QStringLiteral("clip.mp4"));
  Open(TZvParaObject::Video, QStringLiteral("<src_mp4>https://x.org/a.mp4</src_mp4>"));
  Edit("edtMP4")->setText(file);
  const QString muid = Key(QStringLiteral("video.muid_mp4"));
  // Stops here if nothing was stored, since the lookup below needs a real identifier.
  ASSERT_NE(muid, QStringLiteral("(absent)"));
  EXPECT_NE(Library().FindMedia(muid), nullptr);
  // A source is held either as an address or as a library file, so the address stored before is
  // gone.
  EXPECT_EQ(Key(QStringLiteral("video.src_mp4")), QStringLiteral("(absent)"));
}

TEST_F(VideoEditor, TheFileDialogFillsTheEditOfItsFormat) {
  const struct {
    const char* what;
    const char* file; // "" cancels
    const char* edit; // the edit filled, "" none
    bool edited;
    bool told;
  } cases[] = {
      {"webm", "clip.WEBM", "edtWebM", true, false},
      {"ogv", "clip.ogv", "edtOgv", true, false},
      {"other format", "clip.avi", "", false, true},
      {"cancelled", "", "", false, false},
  };
  // The cancelled case follows the one with a message, so it also shows that Open starts with no
  // messages left over.
  for (const auto& c : cases) {
    TZvObjectEditor& editor = Open(TZvParaObject::Video, QString());
    const QString file = *c.file ? MakeFile(QString::fromLatin1(c.file)) : QString();
    Choose(file);
    // The list belongs to the fixture and would still hold the titles of earlier rounds.
    FTitles.clear();
    EXPECT_EQ(editor.EditEntry(-1), c.edited) << c.what;
    EXPECT_EQ(FTitles, QStringList{QStringLiteral("Video files")}) << c.what;
    for (const char* name : {"edtMP4", "edtWebM", "edtOgv"})
      EXPECT_EQ(Edit(name)->text(), QLatin1String(name) == QLatin1String(c.edit) ? file : QString())
          << c.what << " " << name;
    EXPECT_EQ(HeadlessAppServices().Messages().join(u'|').contains(QLatin1String(".mp4, .webm or .ogv")), c.told)
        << c.what;
  }
  // The button asks the same dialog.
  Open(TZvParaObject::Video, QString());
  const QString mp4 = MakeFile(QStringLiteral("other.mp4"));
  Choose(mp4);
  Control<QToolButton>("sbVideoH5Browse")->click();
  // The edit goes on showing the path of the chosen file, although what is stored is the library's
  // identifier and no address.
  EXPECT_EQ(Edit("edtMP4")->text(), mp4);
  EXPECT_EQ(Key(QStringLiteral("video.src_mp4")), QStringLiteral("(absent)"));
  EXPECT_NE(Key(QStringLiteral("video.muid_mp4")), QStringLiteral("(absent)"));
}

TEST_F(VideoEditor, ThePosterEntersTheMediaLibrary) {
  Open(TZvParaObject::Video, QString());
  const int n = OneRefresh();
  const int before = MediaCount();
  // Cancelled first: no poster is stored and the site stays unmodified.
  Choose(QString());
  Control<QToolButton>("sbVideoH5Poster")->click();
  EXPECT_EQ(Key(QStringLiteral("video.muid_poster")), QStringLiteral("(absent)"));
  EXPECT_FALSE(FSite->GetModified());
  Choose(MakePicture(QStringLiteral("poster.jpg")));
  Control<QToolButton>("sbVideoH5Poster")->click();
  const QString muid = Key(QStringLiteral("video.muid_poster"));
  ASSERT_NE(muid, QStringLiteral("(absent)"));
  EXPECT_NE(Library().FindMedia(muid), nullptr);
  EXPECT_EQ(MediaCount(), before + 1);
  // Both clicks are counted here and in the writes below, so the cancelled one must have added
  // nothing to either.
  EXPECT_EQ(int(FView.Scripts.size()), n);
  EXPECT_EQ(Written(), 1);
}

} // namespace test_VideoEditor
