// The object settings of the paragraph editor: every control writes its key in the stored
// form and brings the preview up to date at once, 500 ms later or through a script of its
// own; the countdown's one handler; the HTML5 video sources; the object list put back.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "sDVColorBox.h"
#include "sDVXML.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"
#include "fzvBrickDesignPage.h"
#include "fzvBrickValueLists.h"

namespace test_ObjectSettings {

using zvtest::Pick;
using zvtest::Preview;

namespace {

using Act = std::function<void(TZvFrameBrick&)>;

class ObjectSettings : public zvtest::ObjectSettingsTest {
protected:
  struct Case {
    const char* name;
    const char* object;
    const char* inner;
    Act act;
    const char* key;
    const char* expected; // "(absent)" when the key goes
    Preview preview;
  };
  void Run(const Case& c) {
    TZvFrameBrick& p = Open(QString::fromLatin1(c.object), QString::fromUtf8(c.inner));
    const int n = OneRefresh();
    ASSERT_GT(n, 0) << c.name;
    c.act(p);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)).toLower(), QString::fromUtf8(c.expected).toLower()) << c.name;
    EXPECT_EQ(FSite->GetModified(), c.preview != Preview::None) << c.name;
    ExpectPreview(c.preview, n, c.name);
  }
};

const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

} // namespace

TEST_F(ObjectSettings, EachControlWritesItsKeyAndRefreshes) {
  const Case cases[] = {
      {"map zoom", "gmap", "", [](TZvFrameBrick& p) { p.ObjectSettings().updGMapZ->setValue(9); }, "gmap.zoom", "9",
       Preview::Delayed},
      {"map type", "gmap", "", [](TZvFrameBrick& p) { Pick(p.ObjectSettings().cbxGMapType, 3); }, "gmap.maptype", "3",
       Preview::Delayed},
      {"map width typed", "gmap", "",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxGMapW->setCurrentText(QStringLiteral("56.25%")); }, "gmap.width",
       "56.25%", Preview::Refresh},
      {"map height written with the width", "gmap", "<height>250px</height>",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxGMapW->setCurrentText(QStringLiteral("400px")); }, "gmap.height",
       "250px", Preview::Refresh},
      {"open street map", "gmap", "", [](TZvFrameBrick& p) { Pick(p.ObjectSettings().cbxMapType, 1); },
       "gmap.leaflet_used", "1", Preview::Refresh},
      {"plan colour hands the page its classes", "planprice", "",
       [](TZvFrameBrick& p) { p.dvcPlanPriceColor->SetSelected(kTeal); }, "planprice.color", "#123456",
       Preview::Script},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(ObjectSettings, OneAudioSwitchWritesAllThree) {
  Open(QStringLiteral("audio"), QStringLiteral("<autoplay>1</autoplay>"));
  const int n = OneRefresh();
  FPanel->ObjectSettings().chkAudioH5Loop->click();
  EXPECT_EQ(Key(QStringLiteral("audio.loop")), QStringLiteral("1"));
  EXPECT_EQ(Key(QStringLiteral("audio.autoplay")), QStringLiteral("1"));
  EXPECT_EQ(Key(QStringLiteral("audio.preload")), QStringLiteral("0"));
  ExpectPreview(Preview::Refresh, n, "loop");
}

TEST_F(ObjectSettings, MapZoomAndTypeRefreshOnceAfterTheLastChange) {
  TZvFrameBrick& p = Open(QStringLiteral("gmap"), QString());
  const int n = OneRefresh();
  p.ObjectSettings().updGMapZ->setValue(10);
  p.ObjectSettings().updGMapZ->setValue(11);
  Pick(p.ObjectSettings().cbxGMapType, 1);
  EXPECT_TRUE(FView.Scripts.isEmpty());
  Spin(300);
  EXPECT_TRUE(FView.Scripts.isEmpty()) << "a change restarts the wait";
  Spin(400);
  EXPECT_EQ(int(FView.Scripts.size()), n);
  Spin(600);
  EXPECT_EQ(int(FView.Scripts.size()), n) << "one refresh only";
  EXPECT_EQ(Key(QStringLiteral("gmap.zoom")), QStringLiteral("11"));
  EXPECT_EQ(Key(QStringLiteral("gmap.maptype")), QStringLiteral("1"));
}

TEST_F(ObjectSettings, LoadingFillsTheControlsAndWritesNothing) {
  TZvFrameBrick& m = Open(QStringLiteral("gmap"), QStringLiteral("<leaflet_used>1</leaflet_used><zoom>7</zoom>"));
  EXPECT_EQ(m.ObjectSettings().cbxMapType->currentIndex(), 1);
  EXPECT_TRUE(m.ObjectSettings().pnlGMapOptions->isHidden());
  EXPECT_EQ(m.ObjectSettings().updGMapZ->value(), 7);
  EXPECT_EQ(m.ObjectSettings().cbxGMapH->currentText(), QStringLiteral("300px"));
  Pick(m.ObjectSettings().cbxMapType, 0);
  EXPECT_FALSE(m.ObjectSettings().pnlGMapOptions->isHidden());
  EXPECT_EQ(Key(QStringLiteral("gmap.leaflet_used")), QStringLiteral("0"));
}

// ---- countdown ----

namespace {

class ObjectSettingsCountdown : public zvtest::ObjectSettingsTest {
protected:
  TZvFrameBrick& OpenCountdown(const QString& inner = QString()) { return Open(QStringLiteral("countdown"), inner); }
  static QString WithDate() {
    return QStringLiteral("<date><year>2030</year><month>5</month><day>4</day><hour>10</hour><minute>30</minute>"
                          "<second>0</second></date>");
  }
};

} // namespace

TEST_F(ObjectSettingsCountdown, EveryChangeWritesTheStoredForms) {
  struct Case {
    const char* name;
    Act act;
    const char* key;
    const char* expected;
  } cases[] = {
      {"width in px",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxCountdownWidth->setCurrentText(QStringLiteral("640px")); },
       "countdown.width", "640"},
      {"width in percent",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxCountdownWidth->setCurrentText(QStringLiteral("50%")); },
       "countdown.width", "50%"},
      {"px twice keeps the second",
       [](TZvFrameBrick& p) { p.ObjectSettings().cbxCountdownHeight->setCurrentText(QStringLiteral("9pxpx")); },
       "countdown.height", "9px"},
      {"relative redirect trimmed",
       [](TZvFrameBrick& p) {
         p.ObjectSettings().rbtCountdownRedirect->setChecked(true);
         p.ObjectSettings().edtCountdownRedirectURL->setText(QStringLiteral(" ../x "));
       },
       "countdown.redirect", "../x"},
      {"plain address made secure",
       [](TZvFrameBrick& p) {
         p.ObjectSettings().rbtCountdownRedirect->setChecked(true);
         p.ObjectSettings().edtCountdownRedirectURL->setText(QStringLiteral("http://a.b"));
       },
       "countdown.redirect", "https://a.b"},
      {"bare host made an address",
       [](TZvFrameBrick& p) {
         p.ObjectSettings().rbtCountdownRedirect->setChecked(true);
         p.ObjectSettings().edtCountdownRedirectURL->setText(QStringLiteral("a.b"));
       },
       "countdown.redirect", "https://a.b"},
      {"start label",
       [](TZvFrameBrick& p) { p.ObjectSettings().edtCountdownStartLabel->setText(QStringLiteral("Launch")); },
       "countdown.label_start", "Launch"},
      {"a unit hidden", [](TZvFrameBrick& p) { p.ObjectSettings().chkCountdownSeconds->setChecked(false); },
       "countdown.seconds.show", "0"},
      {"counting past zero", [](TZvFrameBrick& p) { p.ObjectSettings().rbtCountdownCountPastZero->setChecked(true); },
       "countdown.count_past_zero", "1"},
  };
  for (const Case& c : cases) {
    TZvFrameBrick& p = OpenCountdown(WithDate());
    const int n = OneRefresh();
    c.act(p);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_TRUE(FSite->GetModified()) << c.name;
    EXPECT_GE(int(FView.Scripts.size()), n) << c.name;
    EXPECT_EQ(int(FView.Scripts.size()) % n, 0) << c.name << ": whole refreshes only";
  }
}

TEST_F(ObjectSettingsCountdown, StopAndHideDropsTheRedirect) {
  TZvFrameBrick& p = OpenCountdown(WithDate() + QStringLiteral("<redirect>https://x.org</redirect><count_past_zero>1</count_past_zero>"));
  ASSERT_TRUE(p.ObjectSettings().rbtCountdownRedirect->isChecked()) << "an address loads as a redirect";
  EXPECT_FALSE(p.ObjectSettings().edtCountdownRedirectURL->isHidden());
  EXPECT_TRUE(p.ObjectSettings().edtCountdownEndLabel->isHidden());
  p.ObjectSettings().rbtCountdownHideAtZero->setChecked(true);
  EXPECT_EQ(Key(QStringLiteral("countdown.redirect")), QStringLiteral("(absent)"));
  EXPECT_EQ(Key(QStringLiteral("countdown.count_past_zero")), QStringLiteral("0"));
  EXPECT_TRUE(p.ObjectSettings().edtCountdownRedirectURL->isHidden());
  EXPECT_FALSE(p.ObjectSettings().edtCountdownEndLabel->isHidden());
}

TEST_F(ObjectSettingsCountdown, TextOnlyKeepsTheColours) {
  TZvFrameBrick& p = OpenCountdown(WithDate() + QStringLiteral("<nocircles>0</nocircles><days><color>#010203</color></days>"
                                                               "<circle_bkcolor>#0a0b0c</circle_bkcolor>"));
  ASSERT_EQ(p.ObjectSettings().cbxCountdownStyle->currentIndex(), 1);
  EXPECT_TRUE(p.clrCountdownDays->isEnabled());
  Pick(p.ObjectSettings().cbxCountdownStyle, 0);
  EXPECT_EQ(Key(QStringLiteral("countdown.nocircles")), QStringLiteral("1"));
  EXPECT_EQ(Key(QStringLiteral("countdown.days.color")).toLower(), QStringLiteral("#010203"));
  EXPECT_EQ(Key(QStringLiteral("countdown.circle_bkcolor")).toLower(), QStringLiteral("#0a0b0c"));
  for (TDVColorBox* box : {p.clrCountdownDays, p.clrCountdownHours, p.clrCountdownMinutes, p.clrCountdownSeconds})
    EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(p.clrCountdownCircleBkColor->isHidden());

  Pick(p.ObjectSettings().cbxCountdownStyle, 1);
  p.ObjectSettings().chkCountdownHours->setChecked(false);
  EXPECT_TRUE(p.clrCountdownDays->isEnabled());
  EXPECT_FALSE(p.clrCountdownHours->isEnabled()) << "a hidden unit's colour is off";
  EXPECT_EQ(Key(QStringLiteral("countdown.nocircles")), QStringLiteral("0"));
}

TEST_F(ObjectSettingsCountdown, WithoutADateShowsTodayAndWritesOnTheFirstChange) {
  for (const QString& inner : {QString(), QStringLiteral("<date><year>1971</year><month>2</month><day>28</day></date>")}) {
    TZvFrameBrick& p = OpenCountdown(inner);
    EXPECT_EQ(p.dtpCountdownDate->date(), QDate::currentDate());
    EXPECT_FALSE(FSite->GetModified());
    EXPECT_EQ(Key(QStringLiteral("countdown.date.year")), inner.isEmpty() ? QStringLiteral("(absent)") : QStringLiteral("1971"));
    p.ObjectSettings().chkCountdownDays->setChecked(false);
    EXPECT_EQ(A()->ReadDateTime(QStringLiteral("countdown.date")).date(), QDate::currentDate());
  }
}

TEST_F(ObjectSettingsCountdown, LoadShowsTheStoredValues) {
  TZvFrameBrick& p = OpenCountdown(WithDate() + QStringLiteral("<width>50%</width><height>200</height><nocircles>1</nocircles>"
                                                               "<count_past_zero>1</count_past_zero>"));
  EXPECT_EQ(p.dtpCountdownDate->date(), QDate(2030, 5, 4));
  EXPECT_EQ(p.ObjectSettings().dtpCountdownTime->time(), QTime(10, 30));
  EXPECT_EQ(p.ObjectSettings().cbxCountdownWidth->currentText(), QStringLiteral("50%"));
  EXPECT_EQ(p.ObjectSettings().cbxCountdownHeight->currentText(), QStringLiteral("200px"));
  EXPECT_EQ(p.ObjectSettings().cbxCountdownStyle->currentIndex(), 0);
  EXPECT_TRUE(p.ObjectSettings().rbtCountdownCountPastZero->isChecked());
  EXPECT_FALSE(FSite->GetModified());
}

// ---- HTML5 video sources ----

TEST_F(ObjectSettings, VideoSourcesAreCheckedThenStored) {
  const QString poster = QStringLiteral("<muid_poster>P1</muid_poster>");
  struct Case {
    const char* name;
    QLineEdit* TZvBrickObjectSettings::*edit;
    QString typed;
    QString inner;
    const char* key;
    const char* expected;
    bool red;
  } cases[] = {
      {"missing file refused", &TZvBrickObjectSettings::edtMP4, QStringLiteral("movie.MP4"), poster, "video.src_mp4",
       "(absent)", true},
      {"web address", &TZvBrickObjectSettings::edtMP4, QStringLiteral("https://x.org/a.mp4"),
       poster + QStringLiteral("<muid_mp4>M1</muid_mp4>"), "video.src_mp4", "https://x.org/a.mp4", false},
      {"other format refused", &TZvBrickObjectSettings::edtMP4, QStringLiteral("https://x.org/a.webm"), poster,
       "video.src_mp4", "(absent)", true},
      {"no scheme refused", &TZvBrickObjectSettings::edtWebM, QStringLiteral("x.org/a.webm"), poster, "video.src_webm",
       "(absent)", true},
      {"emptied", &TZvBrickObjectSettings::edtOgv, QString(),
       poster + QStringLiteral("<src_ogv>https://x.org/a.ogv</src_ogv>"), "video.src_ogv", "", false},
  };
  for (const Case& c : cases) {
    TZvFrameBrick& p = Open(QStringLiteral("video"), c.inner);
    QLineEdit* edit = p.ObjectSettings().*c.edit;
    edit->setText(c.typed);
    const QString suffix = QString::fromLatin1(c.key).section(u'_', 1);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(Key(QStringLiteral("video.edited")), QStringLiteral("1")) << c.name;
    EXPECT_EQ(edit->palette().color(QPalette::Text) == Qt::red, c.red) << c.name;
    EXPECT_EQ(Key(QStringLiteral("video.muid_poster")), c.red ? QStringLiteral("P1") : QStringLiteral("(absent)")) << c.name;
    if (!c.red) {
      EXPECT_EQ(Key(QStringLiteral("video.muid_") + suffix), QStringLiteral("(absent)")) << c.name;
    }
    EXPECT_EQ(FView.Scripts.isEmpty(), c.red) << c.name;
  }
}

TEST_F(ObjectSettings, AVideoFileGoesIntoTheMediaLibrary) {
  const QString file = PathOf(QStringLiteral("clips/clip.mp4"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(2048, 'v'));
  f.close();
  TZvFrameBrick& p = Open(QStringLiteral("video"), QStringLiteral("<src_mp4>https://x.org/a.mp4</src_mp4>"));
  p.ObjectSettings().edtMP4->setText(file);
  const QString muid = Key(QStringLiteral("video.muid_mp4"));
  ASSERT_NE(muid, QStringLiteral("(absent)"));
  EXPECT_NE(Library().FindMedia(muid), nullptr);
  EXPECT_EQ(Key(QStringLiteral("video.src_mp4")), QStringLiteral("(absent)"));
}

// ---- the object list ----

TEST_F(ObjectSettings, TheObjectListGoesBackToTheKindShown) {
  TZvFrameBrick& p = Open(QStringLiteral("table"), QString());
  ASSERT_EQ(p.FCurrentAdditionalObject, 2);
  p.cbxParaObj->setCurrentIndex(8);
  p.DesignPage().cbxBrickLayout->hide();
  p.UpdateParaObjControls();
  EXPECT_EQ(p.cbxParaObj->currentIndex(), 2);
  EXPECT_FALSE(p.DesignPage().cbxBrickLayout->isHidden());
  EXPECT_FALSE(p.Binding().Updating());
  EXPECT_EQ(Key(QStringLiteral("poll")), QStringLiteral("(absent)")) << "nothing applied";
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_ObjectSettings
