// The controls of the object editors bound to options of the paragraph: a check box and an edit
// show their option (where the paragraph has none, the default the renderer generates), write it
// when the user changes them, and show the default again when reset; nothing is written while
// the paragraph loads or when none is bound.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include "uzvCardObject.h"
#include "uzvObjectSamples.h"
#include "uzvOptionBindings.h"
#include "paragraph/zvParagraphPageTest.h"

namespace test_OptionBindings {

namespace {

const QString kShadow = QStringLiteral("box-shadow:");

class OptionBindings : public zvtest::ParagraphPageTest {
 protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    OpenPage({QStringLiteral(R"(<brickval uid="a"/>)")}, nullptr);
    // The cards as the object list puts them in: the program's sample, no option set.
    ASSERT_TRUE(WriteObjectSample(*FTopic, A(), TZvParaObject::VCard));
    FTopic->BrickVal_SetFieldUsed(A(), QStringLiteral("vcard"), true, false);
    FBinding.SetTopic(FTopic);
    FBinding.Bind(A());
    FOptions.Bind(&FShadow, zvoptions::kCardShadow);
    FOptions.Bind(&FWidth, zvoptions::kCardWidth, TZvPreviewScope::ObjectLater);
  }

  TXMLTag* A() const { return Para(QStringLiteral("a")); }
  // The value of a key, "(absent)" when the paragraph has no such key.
  QString Key(const char* key) const {
    const QString path = QString::fromLatin1(key);
    return A()->FindTag(path) ? A()->ReadString(path) : QStringLiteral("(absent)");
  }
  // The cards as the page shows them.
  QString Cards() {
    QString objW;
    return BrickVal_GenerateVCard(*FTopic, A(), objW);
  }

  TZvBoundParagraph FBinding;
  QList<TZvPreviewScope> FWrites;
  TZvOptionBindings FOptions{FBinding, [this](TZvPreviewScope scope) {
                               FWrites << scope;
                             }};
  QCheckBox FShadow;
  QLineEdit FWidth;
};

} // namespace

TEST_F(OptionBindings, LoadShowsWhatTheRendererGeneratesForAnUnsetOption) {
  {
    // What another paragraph left in the controls.
    const auto updating = FBinding.Update();
    FShadow.setChecked(false);
    FWidth.setText(QStringLiteral("10px"));
  }
  FOptions.Load();
  EXPECT_TRUE(FShadow.isChecked());
  EXPECT_EQ(FWidth.text(), "220px");
  EXPECT_TRUE(FWrites.isEmpty());
  EXPECT_EQ(Key("vcard.useshadow"), "(absent)");
  EXPECT_EQ(Key("vcard.width"), "(absent)");
  const QString cards = Cards();
  EXPECT_TRUE(cards.contains(kShadow)) << cards.toStdString();
  EXPECT_TRUE(cards.contains("width:220px;")) << cards.toStdString();
}

TEST_F(OptionBindings, ChangesWriteTheOptionAndResetShowsTheDefaultWithoutWriting) {
  FOptions.Load();
  FShadow.setChecked(false);
  FWidth.setText(QStringLiteral("300px"));
  EXPECT_EQ(Key("vcard.useshadow"), "0");
  EXPECT_EQ(Key("vcard.width"), "300px");
  EXPECT_EQ(FWrites, (QList<TZvPreviewScope>{TZvPreviewScope::Object, TZvPreviewScope::ObjectLater}));
  const QString cards = Cards();
  EXPECT_FALSE(cards.contains(kShadow)) << cards.toStdString();
  EXPECT_TRUE(cards.contains("width:300px;")) << cards.toStdString();

  FOptions.Reset();
  EXPECT_TRUE(FShadow.isChecked());
  EXPECT_EQ(FWidth.text(), "220px");
  EXPECT_EQ(FWrites.size(), 2);
  EXPECT_EQ(Key("vcard.useshadow"), "0");
  EXPECT_EQ(Key("vcard.width"), "300px");

  // A control loaded alone leaves the others as they are.
  FOptions.Load(&FWidth);
  EXPECT_EQ(FWidth.text(), "300px");
  EXPECT_TRUE(FShadow.isChecked());
  FOptions.Load();
  EXPECT_FALSE(FShadow.isChecked());
  EXPECT_EQ(FWrites.size(), 2);
}

TEST_F(OptionBindings, NothingIsWrittenWhileLoadingOrUnbound) {
  FOptions.Load();
  {
    const auto updating = FBinding.Update();
    FShadow.setChecked(false);
    FWidth.setText(QStringLiteral("1px"));
  }
  {
    const auto unbound = FBinding.Unbound();
    FShadow.setChecked(true);
    FWidth.setText(QStringLiteral("2px"));
  }
  EXPECT_EQ(Key("vcard.useshadow"), "(absent)");
  EXPECT_EQ(Key("vcard.width"), "(absent)");
  EXPECT_TRUE(FWrites.isEmpty());
}

} // namespace test_OptionBindings
