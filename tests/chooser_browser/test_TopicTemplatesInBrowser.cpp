// The new-topic page's template browser under Qt WebEngine with the shipped thumbnails: the
// page of pages shows the thumbnails and then the paragraph pictures, all served from the
// browser's own scheme, and hands its first template over once loaded; alerts naming no
// listed picture are refused.
#include <QtCore/QDir>

#include "uzvFolders.h"
#include "uzvObjectPictures.h"
#include "uzvTopicTemplates.h"
#include "uzvTopicTemplatesView.h"
#include "zvTestSupport.h"

namespace test_TopicTemplatesInBrowser {

namespace {

const bool kTemplatesSchemeRegistered = [] {
  RegisterTopicTemplatesScheme();
  return true;
}();

class TopicTemplatesInBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(kTemplatesSchemeRegistered);
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
    FView = std::make_unique<TZvTopicTemplatesView>();
    FView->resize(900, 500);
    FView->show();
    QObject::connect(FView.get(), &TZvTopicTemplatesView::WireFrameChosen, [this](const QString& id) { FChoices << id; });
  }
  void TearDown() override {
    FView.reset();
    SetZvFolders(FSaved);
  }
  QVariant Js(const QString& script) {
    QVariant result;
    bool done = false;
    FView->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(zvtest::WaitFor([&] { return done; })) << script.toStdString();
    return result;
  }

  TZvFolders FSaved;
  std::unique_ptr<TZvTopicTemplatesView> FView;
  QStringList FChoices;
};

} // namespace

TEST_F(TopicTemplatesInBrowser, PagesShowThumbnailsAndParagraphPicturesAndChooseTheFirst) {
  const QStringList files = TopicTemplateFiles("page");
  const QStringList parag = ObjectPictureFiles();
  ASSERT_FALSE(files.isEmpty());
  ASSERT_FALSE(parag.isEmpty());
  FView->ShowPage(BuildTopicTemplatesHtml(files, parag, "#eeeeee", "#3399ff").toUtf8(), files, parag);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FChoices.isEmpty(); }));
  EXPECT_EQ(FChoices.first(), files.first());
  ASSERT_TRUE(zvtest::WaitFor([&] {
    return Js("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})").toBool();
  }));
  EXPECT_EQ(Js("document.images.length").toInt(), files.size() + parag.size());

  // Alerts naming no listed picture count for nothing; a listed one does.
  const qsizetype before = FChoices.size();
  Js("alert('../parag/../../etc/passwd');alert('topic99-None.png');alert('" + parag.last() + "')");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() > before; }));
  EXPECT_EQ(FChoices.size(), before + 1);
  EXPECT_EQ(FChoices.last(), parag.last());
}

} // namespace test_TopicTemplatesInBrowser
