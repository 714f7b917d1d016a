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

// Checks that a change to the slides reaches each place that holds them: the theme, its "de"
// entries, the two list boxes and the scripts sent to the preview. SetUp gives the theme three
// slides with known texts and loads the tabs; a test then selects a row, calls a handler and
// compares the places. The theme numbers slides from 1 while list rows start at 0, so row 1 is
// slide 2. Scripts and reloads are recorded by the fixture and add up until a test clears them.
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
      // Red is 60, 120 and 180 for the three slides, so no two pictures have the same content.
      image.fill(QColor(n * 60, 0, 0));
      ASSERT_TRUE(image.save(picture));
      ASSERT_FALSE(Theme().AddSlide(n, picture, QStringLiteral("Title %1").arg(n), QStringLiteral("Text %1").arg(n)).isEmpty());
      // The value names the slide it was made for, so after a move or removal it shows whether the
      // entry went along with its slide.
      Theme().HtmlIni()->WriteString("slider", QStringLiteral("slide%1-de").arg(n), QStringLiteral("de%1").arg(n));
    }
    // The tabs are loaded once the slides exist, so the lists start filled. The records are
    // cleared after that, so loading does not count in a test.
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
  ASSERT_EQ(Items(TabCtl<QListWidget>("lbxSlides")), before);
  // The first slide cannot go up, the last not down.
  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(0);
  Tabs().imgSlideUpClick();
  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(2);
  Tabs().imgSlideDownClick();
  EXPECT_EQ(Slides(), before);
  // Drops what the selections and refused moves may have sent, so the single script expected below
  // belongs to the move alone.
  FView.Scripts.clear();

  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(1);
  Tabs().imgSlideUpClick();
  const QStringList moved{before[1], before[0], before[2]};
  EXPECT_EQ(Slides(), moved);
  EXPECT_EQ(Theme().GetSlideTitle(1), "Title 2");
  // The language entries change places with the slides: slide1-de now holds de2 and slide2-de
  // holds de1.
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide1-de", ""), "de2");
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide2-de", ""), "de1");
  EXPECT_EQ(Items(TabCtl<QListWidget>("lbxSlides")), moved);
  EXPECT_EQ(Items(TabCtl<QListWidget>("lbxSlidesQ")), moved);
  // The selection follows the moved slide from row 1 to row 0, which is why the Down call below
  // moves the same slide back.
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->currentRow(), 0);
  ASSERT_EQ(FView.Scripts.size(), 1);
  EXPECT_TRUE(FView.Scripts[0].contains("insertBefore")) << FView.Scripts[0].toStdString();

  Tabs().imgSlideDownClick();
  EXPECT_EQ(Slides(), before);
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->currentRow(), 1);
}

TEST_F(ThemeSlider, RemovingSelectsThePreviousSlide) {
  const QStringList before = Slides();
  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(0);
  // The button passed in decides which list's selection is used: btnDelSlide goes with lbxSlides,
  // btnDelSlideQ with lbxSlidesQ.
  Tabs().btnDelSlideClick(TabCtl<QPushButton>("btnDelSlide"));
  EXPECT_EQ(Slides(), before.mid(1));
  EXPECT_EQ(Items(TabCtl<QListWidget>("lbxSlides")), before.mid(1));
  EXPECT_EQ(Items(TabCtl<QListWidget>("lbxSlidesQ")), before.mid(1));
  // Row 0 has no row before it, so the selection stays at 0, now the former slide 2, and the title
  // edit is loaded from it.
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->currentRow(), 0);
  EXPECT_EQ(TabCtl<QLineEdit>("edtSlideTitle")->text(), "Title 2");
  // Later language entries move down with their slides, so de2 is now under slide1-de.
  EXPECT_EQ(Theme().HtmlIni()->ReadString("slider", "slide1-de", ""), "de2");
  EXPECT_EQ(FReloads, 1);
  // The quick page's button works on its own list.
  TabCtl<QListWidget>("lbxSlidesQ")->setCurrentRow(1);
  Tabs().btnDelSlideClick(TabCtl<QPushButton>("btnDelSlideQ"));
  // Former slides 2 and 3 were left; row 1 was slide 3, so only slide 2 remains.
  EXPECT_EQ(Slides(), before.mid(1, 1));
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlidesQ")->currentRow(), 0);
  Tabs().btnDelSlideClick(TabCtl<QPushButton>("btnDelSlideQ"));
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->count(), 0);
  // With the last slide gone, both lists have no current row, which Qt reports as -1.
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlidesQ")->currentRow(), -1);
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->currentRow(), -1);
  // Nothing selected: nothing removed.
  Tabs().btnDelSlideClick(TabCtl<QPushButton>("btnDelSlide"));
  // Three removals gave three reloads; the call without a selection added none.
  EXPECT_EQ(FReloads, 3);
}

TEST_F(ThemeSlider, SelectingShowsTheSlideWithoutWritingItBack) {
  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(2);
  EXPECT_EQ(TabCtl<QLineEdit>("edtSlideTitle")->text(), "Title 3");
  EXPECT_EQ(TabCtl<QPlainTextEdit>("mmoSlideText")->toPlainText(), "Text 3");
  // The carousel counts from 0 like the list rows, so slide 3 is carousel(2).
  EXPECT_EQ(FFrameScripts, QStringList{"$(\".carousel\").carousel(2);"});
  // Filling the edits must not pass for typing, so nothing is sent to FView; the jump to the slide
  // is recorded in FFrameScripts.
  EXPECT_TRUE(FView.Scripts.isEmpty()) << FView.Scripts.join('\n').toStdString();
  TabCtl<QListWidget>("lbxSlidesQ")->setCurrentRow(1);
  EXPECT_EQ(FFrameScripts.last(), "$(\".carousel\").carousel(1);");
  // Typing writes the selected slide; line breaks are kept.
  TabCtl<QLineEdit>("edtSlideTitle")->setText("New title");
  TabCtl<QPlainTextEdit>("mmoSlideText")->setPlainText("one\ntwo");
  EXPECT_EQ(Theme().GetSlideTitle(3), "New title");
  // Only the two lines are looked for, so the test does not depend on how the theme stores the
  // break between them.
  EXPECT_TRUE(Theme().GetSlideText(3).contains("one")) << Theme().GetSlideText(3).toStdString();
  EXPECT_TRUE(Theme().GetSlideText(3).contains("two"));
  // Row 1 of lbxSlidesQ was selected last, yet the edits wrote slide 3: they belong to the
  // selection in lbxSlides.
  EXPECT_EQ(Theme().GetSlideTitle(2), "Title 2");
}

TEST_F(ThemeSlider, OptionsAndAnimation) {
  const struct {
    QRadioButton* button;
    int mode;
  } modes[] = {{TabCtl<QRadioButton>("rbtSliderAllTopics"), 1},
               {TabCtl<QRadioButton>("rbtSliderTopic"), 2},
               {TabCtl<QRadioButton>("rbtSliderHomePageOnly"), 0}};
  for (const auto& m : modes) {
    m.button->click();
    EXPECT_EQ(Theme().GetSliderPageMode(), m.mode);
  }
  // Hiding the slider on phones makes the captions' own box useless.
  TabCtl<QCheckBox>("chkSliderShowCaptions")->setChecked(true);
  TabCtl<QCheckBox>("chkSliderHideOnPhones")->setChecked(true);
  EXPECT_FALSE(TabCtl<QCheckBox>("chkSliderHideCaptionsOnPhones")->isEnabled());
  EXPECT_TRUE(Theme().GetSliderHideOnPhones());
  TabCtl<QCheckBox>("chkSliderHideOnPhones")->setChecked(false);
  EXPECT_TRUE(TabCtl<QCheckBox>("chkSliderHideCaptionsOnPhones")->isEnabled());
  TabCtl<QCheckBox>("chkSliderShowCaptions")->setChecked(false);
  EXPECT_FALSE(Theme().GetSliderShowCaptions());
  EXPECT_FALSE(TabCtl<QCheckBox>("chkSliderHideCaptionsOnPhones")->isEnabled());
  // Without captions there is no title to edit, so that field is disabled too.
  EXPECT_FALSE(TabCtl<QLineEdit>("edtSlideTitle")->isEnabled());

  // The animation dialog: "9999" seconds, the fade transition.
  Tabs().RunSliderOptions() = [](TZvDialogSliderOptions& dialog) {
    // Stands in for running the dialog: it sets the controls as a user would, and the returned
    // true means accepted.
    dialog.cbxSliderInterval->setCurrentIndex(dialog.cbxSliderInterval->findText("9999"));
    dialog.rbtFadeTrans->setChecked(true);
    return true;
  };
  FReloads = 0;
  Tabs().btnSliderAnimationClick();
  // The dialog's value is in seconds and the theme keeps milliseconds: 9999 * 1000 = 9999000.
  EXPECT_EQ(Theme().GetSliderInterval(), 9999000);
  EXPECT_EQ(Theme().GetSliderTransition(), "fade");
  EXPECT_EQ(FReloads, 1);
  Tabs().RunSliderOptions() = [](TZvDialogSliderOptions& dialog) {
    dialog.cbxSliderInterval->setCurrentIndex(0);
    return false;
  };
  Tabs().btnSliderAnimationClick();
  // The second run chose another entry but returned false, so the interval accepted before must
  // stay.
  EXPECT_EQ(Theme().GetSliderInterval(), 9999000);
}

} // namespace

} // namespace test_ThemeSlider
