// The set-up of the object editors' test tables: a page paragraph "a" holding one object,
// bound in the panel, with the scripts' style sheets, the icon table and font of the event
// dialog and a media library; the editors' dialogs answered by the test through the one
// dialog interface the panel takes.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>

#include <functional>

#include "fzvBrickValueLists.h"
#include "uzvFolders.h"
#include "uzvObjectEditor.h"
#include "../zvPictureParagraphTest.h"

namespace zvtest {

// Answers every dialog with the test's function; counts what it was asked.
struct TAnsweredDialogs : IZvObjectDialogs {
  std::function<bool(QDialog&)> Answer;
  int Asked = 0;
  bool Run(QDialog& dialog) override {
    ++Asked;
    return Answer ? Answer(dialog) : false;
  }
};

class ObjectEditorTest : public PictureParagraphTest {
 protected:
  void SetUp() override {
    PictureParagraphTest::SetUp();
    InstallDataTree(QStringLiteral("templates/scripts/css"), ScriptsDir() + QStringLiteral("css/"));
    QDir().mkpath(UIDir());
    QFile::copy(DataDir() + "/ui/fa-bubble-icons.txt", UIDir() + "fa-bubble-icons.txt");
    InstallDataTree("templates/scripts/bootstrap/fonts", TemplatesDir() + "scripts/bootstrap/fonts/");
  }

 public:
  // The cases of a test table reach the page and panel as the fixture does.
  using PictureParagraphTest::FPanel;
  using PictureParagraphTest::FSite;
  using PictureParagraphTest::FView;
  using PictureParagraphTest::Library;
  using PictureParagraphTest::MakePicture;

  // Paragraph "a" holding the object element (its inner XML given), bound; the site unmodified,
  // no script run yet, the editor's dialogs answered here.
  TZvObjectEditor& Open(TZvParaObject kind, const QString& inner, const QString& design = QString()) {
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    const QString element = ParagraphObjectName(kind);
    OpenPage({QStringLiteral(R"(<brickval uid="a">%3<%1 used="yes">%2</%1></brickval>)").arg(element, inner, design)},
             &FView);
    FPanel->SetObjectDialogs(&FDialogs);
    FDialogs.Answer = nullptr;
    FDialogs.Asked = 0;
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    ResetAnswers();
    TZvObjectEditor* editor = FPanel->Editor(kind);
    EXPECT_NE(editor, nullptr);
    FWritten = 0;
    if (editor) QObject::connect(editor, &TZvObjectEditor::Written, editor, [this] { ++FWritten; });
    return *editor;
  }
  // The number of scripts one refresh of the object runs in the preview; none run after.
  int OneRefresh() {
    FView.Scripts.clear();
    FPanel->RefreshParagObject();
    const int n = int(FView.Scripts.size());
    FView.Scripts.clear();
    return n;
  }
  // The media of the site's library.
  int MediaCount() const {
    const TXMLTag* lib = Library().XMLData()->FindTag(QStringLiteral("medialib"));
    return lib ? int(lib->FindTags(QStringLiteral("media")).size()) : 0;
  }
  TXMLTag* A() const { return Para(QStringLiteral("a")); }
  // The value of a key, "(absent)" when the paragraph has no such key.
  QString Key(const QString& key) const {
    return A()->FindTag(key) ? A()->ReadString(key) : QStringLiteral("(absent)");
  }
  QList<TXMLTag*> Entries(TZvValueList list) const {
    const TXMLTag* c = A()->FindTag(QString::fromLatin1(ValueListDef(list).Container));
    if (!c) return {};
    const TXMLTags tags = c->FindTags(QString::fromLatin1(ValueListDef(list).Entry));
    return QList<TXMLTag*>(tags.begin(), tags.end());
  }
  QString Field(TZvValueList list, const char* key) const {
    QStringList out;
    for (const TXMLTag* e : Entries(list)) out << e->ReadString(QString::fromLatin1(key));
    return out.join(u',');
  }
  const TZvBrickValueLists::TValueListControls& List(TZvValueList list) const {
    return FPanel->ValueLists().ValueList(list);
  }
  // A control of the editor's page, as the user finds it.
  template <class T>
  T* Control(const char* name) const {
    T* w = FPanel->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The user's choice of entry i of a list (its activation, as a click on the entry).
  static void Pick(QComboBox* box, int i) {
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
  }
  static void Pick(QComboBox* box, const QString& text) { Pick(box, box->findText(text)); }
  // How often the editor said it wrote a change since the paragraph was opened (or the count
  // was set back).
  int Written() const { return FWritten; }

  // Answers the dialogs through f, which says whether one is confirmed; a dialog of another
  // kind than TDialog fails the test and is cancelled.
  template <class TDialog, class F>
  void OnDialog(F f) {
    FDialogs.Answer = [f](QDialog& d) {
      auto* dialog = qobject_cast<TDialog*>(&d);
      EXPECT_NE(dialog, nullptr);
      return dialog && f(*dialog);
    };
  }

  TAnsweredDialogs FDialogs;
  int FWritten = 0;
};

} // namespace zvtest
