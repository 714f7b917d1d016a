// The HTML5 audio editor through its interface: one switch writes all three; the sources
// checked, then stored; a load shows them and marks nothing modified; a file chosen in the
// file dialog (answered through the one dialog interface) fills the edit of its format.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_AudioEditor {

namespace {

// Adds only a shorter lookup for the line edits; the panel, the site, the recorded scripts and the
// count of writes are state of the base fixture, which the tests set up through Open.
class AudioEditor : public zvtest::ObjectEditorTest {
 public:
  QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
};

} // namespace

TEST_F(AudioEditor, OneSwitchWritesAllThree) {
  Open(TZvParaObject::Audio, QStringLiteral("<autoplay>1</autoplay>"));
  // The number of scripts one refresh runs, measured first so that the test need not fix it. The
  // comparison below also needs the list of scripts to be empty again after this call.
  const int n = OneRefresh();
  Control<QCheckBox>("chkAudioH5Loop")->click();
  EXPECT_EQ(Key(QStringLiteral("audio.loop")), QStringLiteral("1"));
  EXPECT_EQ(Key(QStringLiteral("audio.autoplay")), QStringLiteral("1"));
  // Preload was not in the opened object, so its "0" can only come from the click on Loop, which
  // writes the unchanged switches too. The three keys count as one write.
  EXPECT_EQ(Key(QStringLiteral("audio.preload")), QStringLiteral("0"));
  EXPECT_EQ(int(FView.Scripts.size()), n);
  EXPECT_EQ(Written(), 1);
}

TEST_F(AudioEditor, SourcesAndLoadingMarksNothing) {
  Open(TZvParaObject::Audio, QStringLiteral("<src_mp3>https://a.example/old.mp3</src_mp3>"));
  FPanel->Load();
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Edit("edtMP3")->text(), QStringLiteral("https://a.example/old.mp3"));
  // The wrong format for this edit: the old address stays stored and no script runs, yet the
  // object is marked as edited.
  Edit("edtMP3")->setText(QStringLiteral("song.wav"));
  EXPECT_EQ(Key(QStringLiteral("audio.src_mp3")), QStringLiteral("https://a.example/old.mp3"));
  EXPECT_EQ(Key(QStringLiteral("audio.edited")), QStringLiteral("1"));
  EXPECT_EQ(Edit("edtMP3")->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_TRUE(FView.Scripts.isEmpty());
  Edit("edtOgg")->setText(QStringLiteral("https://a.example/new.ogg"));
  EXPECT_EQ(Key(QStringLiteral("audio.src_ogg")), QStringLiteral("https://a.example/new.ogg"));
  EXPECT_FALSE(FView.Scripts.isEmpty());
}

TEST_F(AudioEditor, TheFileDialogFillsTheEditOfItsFormat) {
  const QString dir = PathOf(QStringLiteral("music/"));
  QDir().mkpath(dir);
  const struct {
    const char* what;
    const char* file; // "" cancels
    const char* edit; // the edit filled, "" none
    bool edited;
  } cases[] = {
      {"ogg", "song.OGG", "edtOgg", true},
      {"mp3", "song.mp3", "edtMP3", true},
      {"other format", "song.wav", "", false},
      {"cancelled", "", "", false},
  };
  // Each round opens a new, empty object, so an edit filled by the round before can't satisfy the
  // checks of the next.
  for (const auto& c : cases) {
    TZvObjectEditor& editor = Open(TZvParaObject::Audio, QString());
    QString file;
    if (*c.file) {
      file = dir + QString::fromLatin1(c.file);
      // The file is closed at the end of this block, so its bytes are written before the dialog is
      // answered.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("ID3");
    }
    QString title;
    // The answer refers to this round's file and title, so it must be set anew in each round. The
    // title is taken before the cancelling return, which lets the cancelled case check it too.
    FDialogs.Answer = [&](QDialog& d) {
      title = d.windowTitle();
      auto* files = qobject_cast<QFileDialog*>(&d);
      if (!files || file.isEmpty()) return false;
      files->selectFile(file);
      return true;
    };
    EXPECT_EQ(editor.EditEntry(-1), c.edited) << c.what;
    EXPECT_EQ(title, QStringLiteral("Audio files")) << c.what;
    // Both edits are checked each time: song.OGG must fill edtOgg whatever the case of its suffix
    // and leave edtMP3 empty. With no edit named, both must be empty.
    for (const char* name : {"edtMP3", "edtOgg"})
      EXPECT_EQ(Edit(name)->text(), QLatin1String(name) == QLatin1String(c.edit) ? file : QString())
          << c.what << " " << name;
    EXPECT_EQ(FSite->GetModified(), c.edited) << c.what;
  }
}

} // namespace test_AudioEditor
