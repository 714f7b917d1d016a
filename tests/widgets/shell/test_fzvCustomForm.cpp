/*
 * Builds a sample form, single labels and the icon module under one language or colour scheme
 * after another, and checks the texts, colours and pictures that result. Language and scheme are
 * shared by the whole process and are set before an object is built, because the form translates
 * and colours itself at creation. Later passes are then called by hand to show what they change
 * and what they leave alone. The fixtures put back what their tests switch, so that one test does
 * not colour the next. The link label tests need no fixture and send their events straight to the
 * widgets.
 */
#include <gtest/gtest.h>

#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "../model/zvSiteTestSupport.h"
#include "fzvCustomForm.h"
#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvDirectories.h"
#include "uzvSVGIcons.h"
#include "zvShellTestForms.h"

namespace test_fzvCustomForm {

namespace {

class CustomFormTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    BindZvTextDomain(zvtest::DataDir() + "/locale");
  }
  void TearDown() override {
    // Both settings outlive the form that was built under them, so a test that ends in German or
    // in the dark scheme would otherwise hand that state to its successor.
    UseUILanguage("en");
    SetAppColorScheme("light");
    SiteTest::TearDown();
  }
};

TEST_F(CustomFormTest, TranslatesAtCreationAndAgainFromTheKeptEnglishTexts) {
  UseUILanguage("fr");
  TSampleForm form;
  EXPECT_EQ(form.windowTitle(), "Information");
  EXPECT_EQ(form.button->text(), "Annuler");
  EXPECT_EQ(form.check->text(), "Ne plus afficher ce message");
  // Only the plain edit's placeholder; edit contents never.
  EXPECT_EQ(form.plainEdit->placeholderText(), "Avertissement");
  // This edit keeps its English placeholder in French here and in German below, so the placeholder
  // pass has to tell it from the plain edit.
  EXPECT_EQ(form.derivedEdit->placeholderText(), "Warning");
  EXPECT_EQ(form.plainEdit->text(), "Error");

  // A text filled in by code after the translation is not the translation's to change.
  form.lblNewThing->setText("14.3");
  // The label is still empty when it is translated, so there is no English text to keep for it.
  // "Cancel" is chosen on purpose: the button below shows that it has a German translation, which
  // must not reach this label.
  auto* filledLater = new QLabel(&form);
  TranslateWidgetTree(filledLater);
  filledLater->setText("Cancel");
  const QString converted = form.html->Markup();

  // Going from French straight to German works only from the kept English text: the button now
  // reads "Annuler", and "Abbrechen" has to be found through "Cancel".
  UseUILanguage("de");
  TranslateWidgetTree(&form);
  TranslatePlaceholders(&form);
  EXPECT_EQ(form.button->text(), "Abbrechen");
  EXPECT_EQ(form.lblNewThing->text(), "14.3");
  EXPECT_EQ(filledLater->text(), "Cancel");
  EXPECT_EQ(form.html->Markup(), converted);
  EXPECT_TRUE(converted.startsWith("<C>"));
  EXPECT_EQ(form.plainEdit->placeholderText(), "Warnung");
  EXPECT_EQ(form.derivedEdit->placeholderText(), "Warning");
  UseUILanguage("en");
  TranslateWidgetTree(&form);
  EXPECT_EQ(form.button->text(), "Cancel");
}

TEST_F(CustomFormTest, SkinColoursNewLabelsLinksAndHtmlLabelsOnce) {
  for (const bool dark : {false, true}) {
    SetAppColorScheme(dark ? "dark" : "light");
    ASSERT_EQ(IsDarkMode(), dark);
    TSampleForm form;
    const QFont f = form.lblNewThing->font();
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.pointSize(), 8);
    EXPECT_EQ(form.lblNewThing->palette().color(QPalette::WindowText), dark ? QColor("#00ff00") : QColor("#008000"));
    // The dark scheme has a link colour of its own, while the light one follows the highlight
    // colour of the application palette, which is therefore read after the scheme is set.
    const QColor link = dark ? QColor("#99ebff") : QApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(form.link->palette().color(QPalette::WindowText), link);
    EXPECT_EQ(form.html->palette().color(QPalette::Link), link);
    EXPECT_EQ(form.html->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    const QPalette app = QApplication::palette();
    EXPECT_EQ(form.pnlInfoTop->palette().color(QPalette::Window), app.color(QPalette::Highlight));
    EXPECT_EQ(form.pnlInfoTop->palette().color(QPalette::WindowText), app.color(QPalette::HighlightedText));
    EXPECT_TRUE(form.pnlInfoTop->autoFillBackground());
    EXPECT_TRUE(form.shpST->autoFillBackground());
    EXPECT_EQ(form.shpST->palette().color(QPalette::Window), app.color(QPalette::Light));
    EXPECT_FALSE(form.otherShape->autoFillBackground());

    // Turned into label markup at creation, and not a second time.
    const QString markup = R"(<C>See <a:https://example.org/x>this</a> & <fc:#ff0000>that</fc></C>)";
    EXPECT_EQ(form.html->Markup(), markup);
    // The second pass starts from markup that is already converted. Converting it again could wrap
    // it in another <C> or damage its <a:...> and <fc:...> tags, so it has to come out unchanged.
    form.ApplySkin(&form, false);
    EXPECT_EQ(form.html->Markup(), markup);
    EXPECT_EQ(form.html->property("helpContext").toInt(), 1);
    EXPECT_EQ(form.html->text(),
              R"(<div align="center">See <a href="https://example.org/x">this</a> & <font color="#ff0000">that</font></div>)");
  }
}

// Tag names match in either case, and a tag Qt already knows, such as <b>, passes through. A quote
// inside a link target becomes &quot;, since it would otherwise end the href attribute early. A
// link tag without its closing bracket stays as plain text.
TEST(LabelMarkup, BecomesQtRichText) {
  const struct {
    const char* markup;
    const char* rich;
  } cases[] = {
      {"plain <b>bold</b><br>", "plain <b>bold</b><br>"},
      {"<a:mailto:a@b.c>mail</a>", "<a href=\"mailto:a@b.c\">mail</a>"},
      {"<a:x\"y>q</a>", "<a href=\"x&quot;y\">q</a>"},
      {"<FC:red>r</fc>", "<font color=\"red\">r</font>"},
      {"<C>c</C>", "<div align=\"center\">c</div>"},
      {"broken <a:nowhere", "broken <a:nowhere"},
  };
  for (const auto& c : cases) EXPECT_EQ(LabelMarkupToRichText(c.markup), c.rich) << c.markup;
}

// The underline needs both conditions, but the cursor follows the link setting alone: a disabled
// link keeps the pointing hand and is not underlined when the mouse enters.
TEST(LinkLabel, UnderlinesOnlyAsAnEnabledLink) {
  const struct {
    bool hyperLink;
    bool enabled;
    bool underlined;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    TDVLabel label;
    label.setText("x");
    label.SetHyperLink(c.hyperLink);
    label.setEnabled(c.enabled);
    EXPECT_EQ(label.cursor().shape(), c.hyperLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.font().underline(), c.underlined);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
  }
}

// A key pressed and released on a widget, as the keyboard sends it.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Space carries its character as text, as a real key press does; the other keys are sent without
  // text. Press and release are both sent, so it does not matter on which of them the widget acts.
  QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(w, &up);
}

// A link is a command of its window: Tab reaches it and Enter, Return or Space run it, as a
// click does; a plain label and a disabled link are passed over.
TEST(LinkLabel, IsReachedWithTabAndRunWithTheKeyboard) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  // Qt's tab order starts out as the order of creation, so the plain label and the disabled link
  // stand between the edit and the link. A single Tab has to pass over both.
  auto* plain = new TDVLabel(&window);
  plain->setText("plain");
  auto* off = new TDVLabel(&window);
  off->setText("disabled link");
  off->SetHyperLink(true);
  off->setEnabled(false);
  auto* link = new TDVLabel(&window);
  link->setText("link");
  link->SetHyperLink(true);
  for (QWidget* w : std::initializer_list<QWidget*>{edit, plain, off, link}) layout->addWidget(w);
  int clicks = 0;
  QObject::connect(link, &TDVLabel::clicked, [&] { ++clicks; });
  window.show();
  // A focus widget is reported only for the active window, so the window is shown and activated
  // before the edit takes the focus.
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  Press(edit, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), link);
  EXPECT_TRUE(link->font().underline()) << "the focused link shows it has the focus";
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  // Three keys give exactly three clicks, so a press and its release together count once. The
  // Enter of the number pad arrives with KeypadModifier, which must not be taken for a held key
  // such as Ctrl.
  for (const auto& k : keys) Press(link, k.key, k.mods);
  EXPECT_EQ(clicks, 3);
  Press(link, Qt::Key_A);
  Press(link, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 3) << "other keys do not run the link";
  // Once it is no longer a link, the label must also leave the tab order.
  link->SetHyperLink(false);
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
}

class DataModuleTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Only the data folder is changed in a copy of the current folders. The cache is emptied
    // afterwards, so that icons are read from the test data and not kept from an earlier folder.
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
    ClearSVGIconCache();
  }
  void TearDown() override {
    SetAppColorScheme("light");
    ClearSVGIconCache();
    SiteTest::TearDown();
  }
};

TEST_F(DataModuleTest, IconsByNameQuotedAndColouredForTheScheme) {
  // With true the SVG text comes without double quotes, with false it keeps them. An unknown name
  // gives an empty text.
  const QString crown = TDataModule1::GetSVGIconAsText("crown", true);
  ASSERT_TRUE(crown.startsWith("<svg"));
  EXPECT_FALSE(crown.contains('"'));
  EXPECT_TRUE(TDataModule1::GetSVGIconAsText("crown", false).contains('"'));
  EXPECT_TRUE(TDataModule1::GetSVGIconAsText("no-such-icon", false).isEmpty());
  for (const char* name : {"alertSuccess", "alertWarning", "alertError"})
    EXPECT_TRUE(TDataModule1::GetSVGIconAsText(name, false).contains("mdi-")) << name;

  for (const bool dark : {false, true}) {
    SetAppColorScheme(dark ? "dark" : "light");
    // A module is built for each pass, after the scheme is set. In the light scheme alertWarning
    // has no colour of its own, shown by an invalid QColor, and its pixels stay black.
    TDataModule1 module;
    EXPECT_EQ(module.IconColor("crown"), QColor("#333333"));
    EXPECT_EQ(module.IconColor("alertWarning").isValid(), dark);
    if (dark) {
      EXPECT_EQ(module.IconColor("alertWarning"), QColor(Qt::white));
    }
    // Drawn in white: the picture's opaque pixels are white.
    const QImage img = module.Icon("alertWarning", 32).pixmap(32, 32).toImage();
    ASSERT_FALSE(img.isNull());
    bool sawOpaque = false;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        // Pixels at smoothed edges are partly transparent, so only full alpha is compared.
        // sawOpaque keeps an empty picture from passing without a single comparison.
        if (c.alpha() == 255) {
          sawOpaque = true;
          EXPECT_EQ(c.red(), dark ? 255 : 0);
        }
      }
    EXPECT_TRUE(sawOpaque);
    ASSERT_FALSE(module.Pictures().isEmpty());
    EXPECT_TRUE(module.Pictures().first().contains("<svg"));
  }
  EXPECT_TRUE(TDataModule1(nullptr).Icon("no-such-icon").isNull());
}

} // namespace

} // namespace test_fzvCustomForm
