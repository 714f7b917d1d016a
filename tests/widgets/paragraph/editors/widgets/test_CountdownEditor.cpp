// The countdown editor through its interface: every change writes the stored forms (sizes,
// redirect address) and refreshes the object; stopping drops the redirect; text only keeps the
// colours and turns them off; a countdown without a date shows today and writes it with the
// first change; what a load shows.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "sDVColorBox.h"
#include "sDVXML.h"
#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_CountdownEditor {

namespace {

// The shorthands look a control up by its object name. They are public because the case tables
// call them through a CountdownEditor reference from inside a derived test class, where protected
// members would not be accessible.
class CountdownEditor : public zvtest::ObjectEditorTest {
 public:
  void OpenCountdown(const QString& inner = QString()) { Open(TZvParaObject::Countdown, inner); }
  // A complete stored date, 4 May 2030 at 10:30:00. Without one the editor shows today and writes
  // it along with the first change, which would mix a second effect into the tests of other keys.
  static QString WithDate() {
    return QStringLiteral(
        "<date><year>2030</year><month>5</month><day>4</day><hour>10</hour><minute>30</minute>"
        "<second>0</second></date>");
  }
  QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
  QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
  QRadioButton* Radio(const char* name) const { return Control<QRadioButton>(name); }
  TDVColorBox* Colour(const char* name) const { return Control<TDVColorBox>(name); }
};

} // namespace

TEST_F(CountdownEditor, EveryChangeWritesTheStoredForms) {
  // Each row is one user action and the single key read back after it. Pixel widths lose their
  // unit ("640px" is stored as "640"), percentages keep theirs, and only one "px" is taken off, so
  // "9pxpx" leaves "9px".
  const struct {
    const char* name;
    std::function<void(CountdownEditor&)> act;
    const char* key;
    const char* expected;
  } cases[] = {
      {"width in px", [](CountdownEditor& t) { t.Box("cbxCountdownWidth")->setCurrentText(QStringLiteral("640px")); },
       "countdown.width", "640"},
      {"width in percent",
       [](CountdownEditor& t) { t.Box("cbxCountdownWidth")->setCurrentText(QStringLiteral("50%")); }, "countdown.width",
       "50%"},
      {"px twice keeps the second",
       [](CountdownEditor& t) { t.Box("cbxCountdownHeight")->setCurrentText(QStringLiteral("9pxpx")); },
       "countdown.height", "9px"},
      {"relative redirect trimmed",
       [](CountdownEditor& t) {
         // The redirect choice comes before the address because the address field is hidden until
         // that choice is made. These rows therefore change two controls, and may refresh more
         // than once.
         t.Radio("rbtCountdownRedirect")->setChecked(true);
         t.Edit("edtCountdownRedirectURL")->setText(QStringLiteral(" ../x "));
       },
       "countdown.redirect", "../x"},
      {"plain address made secure",
       [](CountdownEditor& t) {
         t.Radio("rbtCountdownRedirect")->setChecked(true);
         t.Edit("edtCountdownRedirectURL")->setText(QStringLiteral("http://a.b"));
       },
       "countdown.redirect", "https://a.b"},
      {"bare host made an address",
       [](CountdownEditor& t) {
         t.Radio("rbtCountdownRedirect")->setChecked(true);
         t.Edit("edtCountdownRedirectURL")->setText(QStringLiteral("a.b"));
       },
       "countdown.redirect", "https://a.b"},
      {"start label", [](CountdownEditor& t) { t.Edit("edtCountdownStartLabel")->setText(QStringLiteral("Launch")); },
       "countdown.label_start", "Launch"},
      {"a unit hidden", [](CountdownEditor& t) { t.Control<QCheckBox>("chkCountdownSeconds")->setChecked(false); },
       "countdown.seconds.show", "0"},
      {"counting past zero", [](CountdownEditor& t) { t.Radio("rbtCountdownCountPastZero")->setChecked(true); },
       "countdown.count_past_zero", "1"},
  };
  for (const auto& c : cases) {
    OpenCountdown(WithDate());
    // Taken before the action: the number of scripts one refresh sends, which is the unit for the
    // two counts below.
    const int n = OneRefresh();
    c.act(*this);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_TRUE(FSite->GetModified()) << c.name;
    EXPECT_GE(int(FView.Scripts.size()), n) << c.name;
    // The number of refreshes is left open, but none may be partial. If one refresh sent 2
    // scripts, 2 or 4 would pass and 3 would fail.
    EXPECT_EQ(int(FView.Scripts.size()) % n, 0) << c.name << ": whole refreshes only";
    EXPECT_GE(Written(), 1) << c.name;
  }
}

TEST_F(CountdownEditor, StopAndHideDropsTheRedirect) {
  // Both end actions are stored at once, an address and counting past zero. The load has to pick
  // one, and the address wins.
  OpenCountdown(WithDate() + QStringLiteral("<redirect>https://x.org</redirect><count_past_zero>1</count_past_zero>"));
  ASSERT_TRUE(Radio("rbtCountdownRedirect")->isChecked()) << "an address loads as a redirect";
  EXPECT_FALSE(Edit("edtCountdownRedirectURL")->isHidden());
  EXPECT_TRUE(Edit("edtCountdownEndLabel")->isHidden());
  Radio("rbtCountdownHideAtZero")->setChecked(true);
  // The two keys are cleared in different ways: the redirect is removed from the paragraph, while
  // count_past_zero stays and is set to "0".
  EXPECT_EQ(Key(QStringLiteral("countdown.redirect")), QStringLiteral("(absent)"));
  EXPECT_EQ(Key(QStringLiteral("countdown.count_past_zero")), QStringLiteral("0"));
  // The address field and the end label swap places: one shows with the redirect, the other with
  // hiding at zero.
  EXPECT_TRUE(Edit("edtCountdownRedirectURL")->isHidden());
  EXPECT_FALSE(Edit("edtCountdownEndLabel")->isHidden());
}

TEST_F(CountdownEditor, TextOnlyKeepsTheColours) {
  OpenCountdown(WithDate() + QStringLiteral("<nocircles>0</nocircles><days><color>#010203</color></days>"
                                            "<circle_bkcolor>#0a0b0c</circle_bkcolor>"));
  // The key is the inverse of the list index: nocircles "0" is entry 1, the style with circles,
  // and "1" is entry 0, text only.
  ASSERT_EQ(Box("cbxCountdownStyle")->currentIndex(), 1);
  EXPECT_TRUE(Colour("clrCountdownDays")->isEnabled());
  Pick(Box("cbxCountdownStyle"), 0);
  EXPECT_EQ(Key(QStringLiteral("countdown.nocircles")), QStringLiteral("1"));
  // Lower case on both sides, so that only the colour is compared and not the case of its hex
  // digits.
  EXPECT_EQ(Key(QStringLiteral("countdown.days.color")).toLower(), QStringLiteral("#010203"));
  EXPECT_EQ(Key(QStringLiteral("countdown.circle_bkcolor")).toLower(), QStringLiteral("#0a0b0c"));
  // The unit colours stay visible but disabled, whereas the circle background disappears
  // altogether.
  for (const char* name : {"clrCountdownDays", "clrCountdownHours", "clrCountdownMinutes", "clrCountdownSeconds"})
    EXPECT_FALSE(Colour(name)->isEnabled()) << name;
  EXPECT_TRUE(Colour("clrCountdownCircleBkColor")->isHidden());

  Pick(Box("cbxCountdownStyle"), 1);
  // A unit's colour needs both conditions, the style with circles and the unit shown. With circles
  // back on, hiding the hours disables their colour and leaves that of the days enabled.
  Control<QCheckBox>("chkCountdownHours")->setChecked(false);
  EXPECT_TRUE(Colour("clrCountdownDays")->isEnabled());
  EXPECT_FALSE(Colour("clrCountdownHours")->isEnabled()) << "a hidden unit's colour is off";
  EXPECT_EQ(Key(QStringLiteral("countdown.nocircles")), QStringLiteral("0"));
}

TEST_F(CountdownEditor, WithoutADateShowsTodayAndWritesOnTheFirstChange) {
  // Two starting points with the same outcome: no date at all, and a stored 28 February 1971,
  // which the editor also treats as no date.
  for (const QString& inner :
       {QString(), QStringLiteral("<date><year>1971</year><month>2</month><day>28</day></date>")}) {
    OpenCountdown(inner);
    EXPECT_EQ(Control<QDateTimeEdit>("dtpCountdownDate")->date(), QDate::currentDate());
    EXPECT_FALSE(FSite->GetModified());
    // Showing today must not touch the paragraph: the key is still missing, or still 1971, until
    // the user changes something.
    EXPECT_EQ(Key(QStringLiteral("countdown.date.year")),
              inner.isEmpty() ? QStringLiteral("(absent)") : QStringLiteral("1971"));
    // A change unrelated to the date is enough to store it. Hiding the days also writes today over
    // the missing or 1971 date.
    Control<QCheckBox>("chkCountdownDays")->setChecked(false);
    EXPECT_EQ(A()->ReadDateTime(QStringLiteral("countdown.date")).date(), QDate::currentDate());
  }
}

TEST_F(CountdownEditor, LoadShowsTheStoredValues) {
  // The reverse of the stored forms: a height of "200" is shown as "200px", while "50%" is shown
  // as it stands.
  OpenCountdown(WithDate() + QStringLiteral("<width>50%</width><height>200</height><nocircles>1</nocircles>"
                                            "<count_past_zero>1</count_past_zero>"));
  EXPECT_EQ(Control<QDateTimeEdit>("dtpCountdownDate")->date(), QDate(2030, 5, 4));
  // The time is compared with seconds at zero, which matches the stored second of 0.
  EXPECT_EQ(Control<QTimeEdit>("dtpCountdownTime")->time(), QTime(10, 30));
  EXPECT_EQ(Box("cbxCountdownWidth")->currentText(), QStringLiteral("50%"));
  EXPECT_EQ(Box("cbxCountdownHeight")->currentText(), QStringLiteral("200px"));
  EXPECT_EQ(Box("cbxCountdownStyle")->currentIndex(), 0);
  EXPECT_TRUE(Radio("rbtCountdownCountPastZero")->isChecked());
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_CountdownEditor
