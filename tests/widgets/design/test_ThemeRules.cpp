// The rules the theme property pages share: value forms, list values both ways, preset
// splitting and the guard kept while controls are filled.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvThemeRules.h"

#include <gtest/gtest.h>

namespace test_ThemeRules {

namespace {

TEST(ThemeRules, LengthsKeepTheirUnit) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"12", "12px"},     {"1.5em", "1.5em"}, {"2rem", "2rem"},  {"12pt", "12pt"},  {"50%", "50%"},
      {"50 %", "50%"},    {"10vw", "10vw"},   {"2REM", "2rem"},  {" 7 px ", "7px"}, {"-3px", "-3px"},
      {"+4", "4px"},      {".5em", ".5em"},   {"12abc", "12px"}, {"0", "0"},        {"0.0em", "0"},
      {"-0", "0"},        {"auto", ""},       {"AUTO", ""},      {"", ""},          {"   ", ""},
      {"abc", ""},        {"-", ""},          {".", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ThemeLengthValue(c.text), c.value) << c.text;
  EXPECT_EQ(ThemeLengthValue("auto", "*"), "*");
  EXPECT_EQ(ThemeLengthValue("12", "*"), "12px");
}

TEST(ThemeRules, FourSidesDurationsAndColours) {
  const struct {
    const char *t, *r, *b, *l, *value;
  } sides[] = {
      {"1", "", "1", "", "1px 0"},
      {"", "", "", "", ""},
      {"auto", "x", "", "", ""},
      {"5", "5", "5", "5", "5px"},
      {"1em", "2", "3%", "auto", "1em 2px 3% 0"},
      {"1", "2", "3", "2", "1px 2px 3px"},
  };
  for (const auto& c : sides) EXPECT_EQ(ThemeFourSidesValue(c.t, c.r, c.b, c.l), c.value) << c.t << c.r << c.b << c.l;

  const struct {
    const char *text, *value;
  } durations[] = {{"300ms", "300ms"}, {"300MS", "300ms"}, {"2", "2s"}, {"1.5S", "1.5s"}, {"", "0s"}, {"0", "0s"}, {"x", "0s"}};
  for (const auto& c : durations) EXPECT_EQ(ThemeDurationValue(c.text), c.value) << c.text;

  TDVColorBox box;
  box.SetShowAutomatic(true);
  box.SetSelected(kAutomaticColor);
  EXPECT_EQ(ThemeColorValue(&box), "");
  box.SetSelectedA(0x80FF0000u);
  EXPECT_EQ(ThemeColorValue(&box), "hsl(0,100%,50%)"); // alpha not shown
  box.SetShowAlpha(true);
  box.SetSelectedA(0x80FF0000u);
  EXPECT_EQ(ThemeColorValue(&box), "hsla(0,100%,50%,0.5)");
  box.SetSelectedA(0xFF00FF00u);
  EXPECT_EQ(ThemeColorValue(&box), "hsl(120,100%,50%)");
  EXPECT_EQ(ThemeColorValue(nullptr), "");
}

TEST(ThemeRules, ListValuesBothWays) {
  // A list of caption=value pairs (the value kept as data) with plain items among them.
  QComboBox pairs;
  pairs.addItem(QString());
  pairs.addItem("Small (17%)", "2");
  pairs.addItem("Normal (25%)", "3");
  pairs.addItem("3");            // a plain item whose text is another pair's value
  pairs.addItem("Default", QString());
  QComboBox plain;
  plain.addItems({"none", "solid", "dashed"});
  QListWidget lbx;
  lbx.addItems({"a", "b"});
  (new QListWidgetItem("Black & white", &lbx))->setData(Qt::UserRole, "grayscale(100%)");
  auto* checked = new QListWidgetItem("c", &lbx);
  checked->setFlags(checked->flags() | Qt::ItemIsUserCheckable);
  checked->setCheckState(Qt::Checked);

  const struct {
    QWidget* list;
    const char* text;
    int index;          // selected afterwards
    const char* value;  // GetListValue afterwards
  } cases[] = {
      {&pairs, "3", 2, "3"},        // the pair wins over the plain item of that text
      {&pairs, "2", 1, "2"},
      {&pairs, "Small (17%)", 1, "2"}, // no pair has the value: the item with that text
      {&pairs, "", 4, ""},          // the pair with the empty value, before the plain empty item
      {&pairs, "5", -1, ""},
      {&plain, "solid", 1, "solid"},
      {&plain, "SOLID", -1, ""},
      {&lbx, "grayscale(100%)", 2, "grayscale(100%)"},
      {&lbx, "c", 3, "c"},
      {&lbx, "x", -1, ""},
  };
  for (const auto& c : cases) {
    SelectListValue(c.list, c.text);
    const int index = qobject_cast<QComboBox*>(c.list) ? qobject_cast<QComboBox*>(c.list)->currentIndex()
                                                       : qobject_cast<QListWidget*>(c.list)->currentRow();
    EXPECT_EQ(index, c.index) << c.list->metaObject()->className() << " " << c.text;
    EXPECT_EQ(GetListValue(c.list), c.value) << c.text;
  }
  QLineEdit edit("text");
  SelectListValue(&edit, "text");
  EXPECT_EQ(GetListValue(&edit), "");
}

TEST(ThemeRules, PresetsSplitIntoTheirParts) {
  QComboBox presets;
  presets.addItem("<border preset>");
  presets.addItem("Thin", "1px 1px 1px 1px solid hsl(0,0%,80%)");
  presets.addItem("Spaced", "  2px   2px 2px 2px dotted  hsla(0,0%,0%,0.5)  ");
  presets.addItem("Short", "1px solid");
  presets.addItem("Long", "0 0 4px 1px inset hsl(0,0%,0%) extra");
  const struct {
    int index;
    int count;
    QStringList parts;
  } cases[] = {
      {-1, 6, {}},
      {0, 6, {}},
      {1, 6, {"1px", "1px", "1px", "1px", "solid", "hsl(0,0%,80%)"}},
      {2, 6, {"2px", "2px", "2px", "2px", "dotted", "hsla(0,0%,0%,0.5)"}},
      {3, 6, {}},
      {4, 5, {"0", "0", "4px", "1px", "inset hsl(0,0%,0%) extra"}},
      {1, 0, {}},
  };
  for (const auto& c : cases) {
    presets.setCurrentIndex(c.index);
    EXPECT_EQ(ThemePresetParts(&presets, c.count), c.parts) << c.index;
  }
}

TEST(ThemeRules, FillingKeepsTheGuardThenWritesOnce) {
  bool updating = false;
  QLineEdit a, b;
  QStringList written;
  // Change handlers as the pages have them: nothing while the guard is set.
  for (QLineEdit* e : {&a, &b})
    QObject::connect(e, &QLineEdit::textChanged, [&](const QString& t) {
      if (!updating) written << "edit:" + t;
    });
  FillThenWrite(
      updating,
      [&] {
        a.setText("1");
        b.setText("2");
      },
      [&] { written << "group:" + ThemeFourSidesValue(a.text(), b.text(), a.text(), b.text()); });
  EXPECT_EQ(written, QStringList{"group:1px 2px"});
  EXPECT_FALSE(updating);

  // A filling that throws leaves the guard cleared and writes nothing.
  written.clear();
  EXPECT_THROW(FillThenWrite(updating, [&] { throw std::runtime_error("bad"); }, [&] { written << "group"; }),
               std::runtime_error);
  EXPECT_FALSE(updating);
  EXPECT_TRUE(written.isEmpty());
  a.setText("3");
  EXPECT_EQ(written, QStringList{"edit:3"});
}

} // namespace

} // namespace test_ThemeRules
