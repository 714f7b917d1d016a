// The map editor through its interface: each control writes its key; zoom, view and the typed
// texts refresh the object once, 500 ms after the last of a burst of changes, the sizes and the
// service at once; the coordinates split a pasted pair and refuse a value out of bounds; what a
// load shows, writing nothing.
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_MapEditor {

namespace {

// When a change reaches the preview: at once, or after the panel's update timer has run out.
enum class Effect { Refresh, Delayed };

class MapEditor : public zvtest::ObjectEditorTest {
 public:
  QLineEdit* Latitude() const { return Control<QLineEdit>("edtMapLatitude"); }
  // Keeps the event loop running for at least ms milliseconds. A plain sleep would not do, because
  // a QTimer fires only while events are processed.
  static void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // What reached the preview after a change, against one refresh of n scripts: at once, or
  // nothing until the 500 ms timer of the panel runs out.
  void Expect(Effect effect, int n, const char* what) {
    if (effect == Effect::Refresh) {
      EXPECT_EQ(int(FView.Scripts.size()), n) << what;
      return;
    }
    EXPECT_TRUE(FView.Scripts.isEmpty()) << what;
    EXPECT_TRUE(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->isActive()) << what;
    EXPECT_EQ(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->interval(), 500) << what;
    // Instead of waiting 500 ms per case, the timer is stopped and its handler called directly.
    // Without the stop, the timer could still fire later and refresh a second time.
    zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->stop();
    FPanel->timerObjectUpdateTimer();
    EXPECT_EQ(int(FView.Scripts.size()), n) << what;
  }
};

} // namespace

TEST_F(MapEditor, EachControlWritesItsKey) {
  // The inner XML is the state before the action. The height row changes the width but reads the
  // height, which must still be the stored 250px after the sizes are written.
  const struct {
    const char* what;
    const char* inner;
    std::function<void(MapEditor&)> act;
    const char* key;
    const char* expected;
    Effect effect;
  } cases[] = {
      {"zoom", "", [](MapEditor& t) { t.Control<QSpinBox>("updGMapZ")->setValue(9); }, "gmap.zoom", "9",
       Effect::Delayed},
      {"view", "", [](MapEditor& t) { Pick(t.Control<QComboBox>("cbxGMapType"), 3); }, "gmap.maptype", "3",
       Effect::Delayed},
      {"width typed", "",
       [](MapEditor& t) { t.Control<QComboBox>("cbxGMapW")->setCurrentText(QStringLiteral("56.25%")); }, "gmap.width",
       "56.25%", Effect::Refresh},
      {"height written with the width", "<height>250px</height>",
       [](MapEditor& t) { t.Control<QComboBox>("cbxGMapW")->setCurrentText(QStringLiteral("400px")); }, "gmap.height",
       "250px", Effect::Refresh},
      {"open street map", "", [](MapEditor& t) { Pick(t.Control<QComboBox>("cbxMapType"), 1); }, "gmap.leaflet_used",
       "1", Effect::Refresh},
      {"marker title", "", [](MapEditor& t) { t.Control<QLineEdit>("edtMapTitle")->setText(QStringLiteral("Office")); },
       "gmap.title", "Office", Effect::Delayed},
      {"centre", "", [](MapEditor& t) { t.Control<QLineEdit>("edtGMapCenter")->setText(QStringLiteral("Paris")); },
       "gmap.center", "Paris", Effect::Delayed},
      {"markers lose their tags", "",
       [](MapEditor& t) { t.Control<QPlainTextEdit>("mmoGMapMarkers")->setPlainText(QStringLiteral("<b>Rome</b>")); },
       "gmap.markers", "Rome", Effect::Delayed},
  };
  for (const auto& c : cases) {
    Open(TZvParaObject::GMap, QString::fromLatin1(c.inner));
    const int n = OneRefresh();
    // With n at zero, the comparison of script counts would pass even if nothing had been
    // refreshed.
    ASSERT_GT(n, 0) << c.what;
    c.act(*this);
    EXPECT_EQ(Key(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected)) << c.what;
    EXPECT_TRUE(FSite->GetModified()) << c.what;
    EXPECT_GE(Written(), 1) << c.what;
    Expect(c.effect, n, c.what);
  }
}

TEST_F(MapEditor, ZoomAndViewRefreshOnceAfterTheLastChange) {
  Open(TZvParaObject::GMap, QString());
  const int n = OneRefresh();
  // Three changes on two controls share one timer, so together they may cause only one refresh.
  Control<QSpinBox>("updGMapZ")->setValue(10);
  Control<QSpinBox>("updGMapZ")->setValue(11);
  Pick(Control<QComboBox>("cbxGMapType"), 1);
  EXPECT_TRUE(FView.Scripts.isEmpty());
  // 300 ms is short of the 500 ms wait, so nothing may have been sent yet.
  Spin(300);
  EXPECT_TRUE(FView.Scripts.isEmpty()) << "a change restarts the wait";
  // Now at least 700 ms have passed since the last change, beyond the 500 ms, and the single
  // refresh has arrived.
  Spin(400);
  EXPECT_EQ(int(FView.Scripts.size()), n);
  // Longer than a whole interval, so a timer that kept repeating would show up as a second
  // refresh.
  Spin(600);
  EXPECT_EQ(int(FView.Scripts.size()), n) << "one refresh only";
  // The last value of the burst is the one stored: 11, not 10.
  EXPECT_EQ(Key(QStringLiteral("gmap.zoom")), QStringLiteral("11"));
  EXPECT_EQ(Key(QStringLiteral("gmap.maptype")), QStringLiteral("1"));
}

TEST_F(MapEditor, CoordinatesSplitAPairAndRefuseOutOfBounds) {
  Open(TZvParaObject::GMap, QStringLiteral("<latlong>10,20</latlong>"));
  EXPECT_EQ(Latitude()->text(), QStringLiteral("10"));
  EXPECT_EQ(Control<QLineEdit>("edtMapLongitude")->text(), QStringLiteral("20"));
  EXPECT_EQ(Latitude()->toolTip(), QStringLiteral("The number must be between -90 and 90."));
  // 95 lies outside -90 to 90. The typed text stays in the field in red, and the paragraph keeps
  // its last valid pair, 10,20.
  Latitude()->setText(QStringLiteral("95"));
  EXPECT_EQ(Key(QStringLiteral("gmap.latlong")), QStringLiteral("10,20"));
  EXPECT_EQ(Latitude()->palette().color(QPalette::Text), QColor(Qt::red));
  // A pair put into the latitude field is cut at the comma. The field keeps 48.5, which is within
  // bounds, so the red goes. The stored longitude remains 20 and does not become 2.25.
  Latitude()->setText(QStringLiteral("48.5,2.25"));
  EXPECT_EQ(Latitude()->text(), QStringLiteral("48.5"));
  EXPECT_EQ(Key(QStringLiteral("gmap.latlong")), QStringLiteral("48.5,20"));
  EXPECT_NE(Latitude()->palette().color(QPalette::Text), QColor(Qt::red));
  // Coordinates belong to the delayed changes: the key is already written while the preview still
  // waits for the timer.
  EXPECT_TRUE(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->isActive());
}

TEST_F(MapEditor, LoadShowsTheServiceAndWritesNothing) {
  // leaflet_used "1" selects entry 1 of the service list and hides the options panel. No height is
  // stored, so the field shows the default of 300px.
  Open(TZvParaObject::GMap, QStringLiteral("<leaflet_used>1</leaflet_used><zoom>7</zoom>"));
  auto* options = Control<QWidget>("pnlGMapOptions");
  EXPECT_EQ(Control<QComboBox>("cbxMapType")->currentIndex(), 1);
  EXPECT_TRUE(options->isHidden());
  EXPECT_EQ(Control<QSpinBox>("updGMapZ")->value(), 7);
  EXPECT_EQ(Control<QComboBox>("cbxGMapH")->currentText(), QStringLiteral("300px"));
  // Loading again over controls that are already filled must not be taken for a user's change: the
  // site stays unmodified and no script runs.
  FPanel->Load();
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
  // Going back to entry 0 shows the options again and stores "0" rather than removing the key.
  Pick(Control<QComboBox>("cbxMapType"), 0);
  EXPECT_FALSE(options->isHidden());
  EXPECT_EQ(Key(QStringLiteral("gmap.leaflet_used")), QStringLiteral("0"));
}

} // namespace test_MapEditor
