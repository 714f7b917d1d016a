// The Vimeo editor through its interface: a link becomes the player's address, shown and
// stored; a text that is not a Vimeo address empties the stored video; the player's height as
// typed is stored as its ratio; the switches show with the next refresh.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_VimeoEditor {

namespace {

class VimeoEditor : public zvtest::ObjectEditorTest {
 public:
  QLineEdit* Link() const { return Control<QLineEdit>("edtVimeoAdd"); }
};

} // namespace

TEST_F(VimeoEditor, LinksBecomePlayerAddresses) {
  Open(TZvParaObject::Vimeo, QString());
  const int n = OneRefresh();
  const struct {
    const char* typed;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"http://vimeo.com/123", "https://player.vimeo.com/video/123", "https://player.vimeo.com/video/123"},
      {"just some text", "just some text", ""},
  };
  for (const auto& c : cases) {
    FView.Scripts.clear();
    Link()->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(Link()->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(Key(QStringLiteral("vimeo.videos")), QString::fromLatin1(c.stored)) << c.typed;
    EXPECT_EQ(int(FView.Scripts.size()), n) << c.typed;
  }
  EXPECT_EQ(Written(), 2);
}

TEST_F(VimeoEditor, SizesAndSwitches) {
  Open(TZvParaObject::Vimeo, QString());
  const int n = OneRefresh();
  auto* height = Control<QComboBox>("cbxVimeoH");
  height->setCurrentText(QStringLiteral("3:4"));
  Q_EMIT height->activated(0);
  EXPECT_EQ(Key(QStringLiteral("vimeo.height")), QStringLiteral("133.33%"));
  EXPECT_EQ(Key(QStringLiteral("vimeo.width")), QStringLiteral("100%"));
  EXPECT_EQ(int(FView.Scripts.size()), n);
  const std::pair<const char*, const char*> switches[] = {{"chkVimeoAllowFullScreen", "vimeo.allowfullscreen"},
                                                          {"chkVimeoAutoStart", "vimeo.autostart"},
                                                          {"chkVimeoLoop", "vimeo.loop"}};
  for (const auto& [name, key] : switches) {
    FView.Scripts.clear();
    auto* box = Control<QCheckBox>(name);
    const bool was = box->isChecked();
    box->setChecked(!was);
    EXPECT_EQ(Key(QString::fromLatin1(key)), was ? QStringLiteral("0") : QStringLiteral("1")) << name;
    EXPECT_TRUE(FView.Scripts.isEmpty()) << name;
  }
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(Written(), 4);
}

} // namespace test_VimeoEditor
