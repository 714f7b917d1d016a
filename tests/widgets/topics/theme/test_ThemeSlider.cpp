// The slider of the theme pages: moving, removing and selecting slides (theme, per-language
// entries, both lists and the preview), the slide edits loaded without writing back, and the
// slider's options.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogSliderOptions.h"
#include "uzvThemeIni.h"
#include "zvThemeFrameFixture.h"

namespace test_ThemeSlider {

namespace {

class ThemeSlider : public zvtest::ThemeFrameTest {
protected:
  void SetUp() override {
    ThemeFrameTest::SetUp();
    EditorFlags().ThemePanelShown = true;
    FSite->XMLData()->FindTag("site.multilingual.languages", true)->AddChild("de");
    while (Theme().GetMaxSlides() > 0) Theme().DelSlide(1);
    for (int n = 1; n <= 3; ++n) {
      const QString picture = PathOf(QStringLiteral("slide%1.png").arg(n));
      QImage image(40, 20, QImage::Format_RGB32);
      image.fill(QColor(n * 60, 0, 0));
      ASSERT_TRUE(image.save(picture));
      ASSERT_FALSE(Theme().AddSlide(n, picture, QStringLiteral("Title %1").arg(n), QStringLiteral("Text %1").arg(n)).isEmpty());
      Theme().HtmlIni()->WriteString("slider", QStringLiteral("slide%1-de").arg(n), QStringLiteral("de%1").arg(n));
    }
    Tabs().LoadThemeTabs();
    FView.Scripts.clear();
    FFrameScripts.clear();
    FReloads = 0;
  }
  QStringList Slides() const {
    QStringList list;
    Theme().GetSlideList(list, false);
    return list;
  }
  static QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
};

TEST_F(ThemeSlider, MovingSlideTwoUpMakesItSlideOneEverywhere) {
  const QStringList before = Slides();
  ASSERT_EQ(before.size(), 3);
  ASSERT_EQ(Items(Tabs().lbxSlides), before);
  // The first slide cannot go up, the last not down.
  Tabs().lbxSlides->setCurrentRow(0);
  Tabs().imgSlideUpClick();
  Tabs().lbxSlides->setCurrentRow(2);
  Tabs().imgSlideDownClick();
  EXPECT_EQ(Slides(), before);
  FView.Scripts.clear();

  Tabs().lbxSlides->setCurrentRow(1);
  Tabs().imgSlideUpClick();
  const QStringList moved{before[1], before[0], before[2]};
  EXPECT_EQ(Slides(), moved);
  EXPECT_EQ(Theme().GetSlideTitle(1), "Title 2");
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide1-de", ""), "de2");
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide2-de", ""), "de1");
  EXPECT_EQ(Items(Tabs().lbxSlides), moved);
  EXPECT_EQ(Items(Tabs().lbxSlidesQ), moved);
  EXPECT_EQ(Tabs().lbxSlides->currentRow(), 0);
  ASSERT_EQ(FView.Scripts.size(), 1);
  EXPECT_TRUE(FView.Scripts[0].contains("insertBefore")) << FView.Scripts[0].toStdString();

  Tabs().imgSlideDownClick();
  EXPECT_EQ(Slides(), before);
  EXPECT_EQ(Tabs().lbxSlides->currentRow(), 1);
}

TEST_F(ThemeSlider, RemovingSelectsThePreviousSlide) {
  const QStringList before = Slides();
  Tabs().lbxSlides->setCurrentRow(0);
  Tabs().btnDelSlideClick(Tabs().btnDelSlide);
  EXPECT_EQ(Slides(), before.mid(1));
  EXPECT_EQ(Items(Tabs().lbxSlides), before.mid(1));
  EXPECT_EQ(Items(Tabs().lbxSlidesQ), before.mid(1));
  EXPECT_EQ(Tabs().lbxSlides->currentRow(), 0);
  EXPECT_EQ(Tabs().edtSlideTitle->text(), "Title 2");
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide1-de", ""), "de2");
  EXPECT_EQ(FReloads, 1);
  // The quick page's button works on its own list.
  Tabs().lbxSlidesQ->setCurrentRow(1);
  Tabs().btnDelSlideClick(Tabs().btnDelSlideQ);
  EXPECT_EQ(Slides(), before.mid(1, 1));
  EXPECT_EQ(Tabs().lbxSlidesQ->currentRow(), 0);
  Tabs().btnDelSlideClick(Tabs().btnDelSlideQ);
  EXPECT_EQ(Tabs().lbxSlides->count(), 0);
  EXPECT_EQ(Tabs().lbxSlidesQ->currentRow(), -1);
  EXPECT_EQ(Tabs().lbxSlides->currentRow(), -1);
  // Nothing selected: nothing removed.
  Tabs().btnDelSlideClick(Tabs().btnDelSlide);
  EXPECT_EQ(FReloads, 3);
}

TEST_F(ThemeSlider, SelectingShowsTheSlideWithoutWritingItBack) {
  Tabs().lbxSlides->setCurrentRow(2);
  EXPECT_EQ(Tabs().edtSlideTitle->text(), "Title 3");
  EXPECT_EQ(Tabs().mmoSlideText->toPlainText(), "Text 3");
  EXPECT_EQ(FFrameScripts, QStringList{"$(\".carousel\").carousel(2);"});
  EXPECT_TRUE(FView.Scripts.isEmpty()) << FView.Scripts.join('\n').toStdString();
  Tabs().lbxSlidesQ->setCurrentRow(1);
  EXPECT_EQ(FFrameScripts.last(), "$(\".carousel\").carousel(1);");
  // Typing writes the selected slide; line breaks are kept.
  Tabs().edtSlideTitle->setText("New title");
  Tabs().mmoSlideText->setPlainText("one\ntwo");
  EXPECT_EQ(Theme().GetSlideTitle(3), "New title");
  EXPECT_TRUE(Theme().GetSlideText(3).contains("one")) << Theme().GetSlideText(3).toStdString();
  EXPECT_TRUE(Theme().GetSlideText(3).contains("two"));
  EXPECT_EQ(Theme().GetSlideTitle(2), "Title 2");
}

TEST_F(ThemeSlider, OptionsAndAnimation) {
  const struct {
    QRadioButton* button;
    int mode;
  } modes[] = {{Tabs().rbtSliderAllTopics, 1}, {Tabs().rbtSliderTopic, 2}, {Tabs().rbtSliderHomePageOnly, 0}};
  for (const auto& m : modes) {
    m.button->click();
    EXPECT_EQ(Theme().GetSliderPageMode(), m.mode);
  }
  // Hiding the slider on phones makes the captions' own box useless.
  Tabs().chkSliderShowCaptions->setChecked(true);
  Tabs().chkSliderHideOnPhones->setChecked(true);
  EXPECT_FALSE(Tabs().chkSliderHideCaptionsOnPhones->isEnabled());
  EXPECT_TRUE(Theme().GetSliderHideOnPhones());
  Tabs().chkSliderHideOnPhones->setChecked(false);
  EXPECT_TRUE(Tabs().chkSliderHideCaptionsOnPhones->isEnabled());
  Tabs().chkSliderShowCaptions->setChecked(false);
  EXPECT_FALSE(Theme().GetSliderShowCaptions());
  EXPECT_FALSE(Tabs().chkSliderHideCaptionsOnPhones->isEnabled());
  EXPECT_FALSE(Tabs().edtSlideTitle->isEnabled());

  // The animation dialog: "9999" seconds, the fade transition.
  Tabs().RunSliderOptions() = [](TZvDialogSliderOptions& dialog) {
    dialog.cbxSliderInterval->setCurrentIndex(dialog.cbxSliderInterval->findText("9999"));
    dialog.rbtFadeTrans->setChecked(true);
    return true;
  };
  FReloads = 0;
  Tabs().btnSliderAnimationClick();
  EXPECT_EQ(Theme().GetSliderInterval(), 9999000);
  EXPECT_EQ(Theme().GetSliderTransition(), "fade");
  EXPECT_EQ(FReloads, 1);
  Tabs().RunSliderOptions() = [](TZvDialogSliderOptions& dialog) {
    dialog.cbxSliderInterval->setCurrentIndex(0);
    return false;
  };
  Tabs().btnSliderAnimationClick();
  EXPECT_EQ(Theme().GetSliderInterval(), 9999000);
}

} // namespace

} // namespace test_ThemeSlider
