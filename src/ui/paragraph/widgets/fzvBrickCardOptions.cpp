// The presentation options of rating objects: each change is written below the object's
// element and the object is generated again in the preview.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvListValues.h"
#include "uzvParagraphBackground.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

using namespace zvwidgetoptions;

namespace {

// Stores the value GetListValue gives for the box under the key in the bound brick value. When
// Writable refuses, the stored value stays as it was and Written is not reached.
void WriteValue(TZvFrameBrick& p, QComboBox* box, const char* key) {
  if (!Writable(p, box)) return;
  p.Binding().BrickVal()->WriteString(QString::fromLatin1(key), GetListValue(box));
  Written(p);
}

// Stores the entry's position plus the offset, not its text, so reordering a list written this way
// changes what stored numbers mean.
void WriteIndex(TZvFrameBrick& p, QComboBox* box, const char* key, int offset) {
  if (!Writable(p, box)) return;
  p.Binding().BrickVal()->WriteInteger(QString::fromLatin1(key), box->currentIndex() + offset);
  Written(p);
}

void WriteCheck(TZvFrameBrick& p, QCheckBox* box, const char* key) {
  if (!Writable(p)) return;
  p.Binding().BrickVal()->WriteBool(QString::fromLatin1(key), box->isChecked());
  Written(p);
}

} // namespace

// ---- ratings ----

void TZvBrickWidgetOptions::cbxRatingDisplayChange() {
  // Also runs from cbxRatingsAlignChange, because the picture width shown for a list depends on
  // the alignment. The controls are brought in line first and the display is stored last.
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  const bool slider = cbxRatingDisplay->currentIndex() == 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{lblRatingSliderSpeed, cbxRatingSliderSpeed, chkRatingSliderIndicators})
    w->setVisible(slider);
  // This state also decides whether cbxRatingImgWidthChange may write, so it has to follow the
  // display.
  cbxRatingImgWidth->setEnabled(slider);
  {
    // For a slider the box is enabled by now, so without the blocker its change handler could take
    // the width being shown for a new choice.
    const QSignalBlocker silent(cbxRatingImgWidth);
    // A list shows its pictures at a fixed width.
    const QString width =
        slider ? FBound.BrickVal()->ReadString(QStringLiteral("ratings.img.width"), QStringLiteral("300px"))
        : cbxRatingsAlign->currentIndex() == 1 ? QStringLiteral("160px")
                                               : QStringLiteral("75px");
    // A width the list lacks gives -1 and leaves the box without a selection; the stored width is
    // not touched.
    cbxRatingImgWidth->setCurrentIndex(cbxRatingImgWidth->findText(width));
  }
  // The controls above are set even when writing is refused, so they still match the display
  // selected.
  if (!Writable(FFrame, cbxRatingDisplay)) return;
  const QString display = slider ? QStringLiteral("slide") : QStringLiteral("list");
  // A missing value counts as "list", so selecting the list on such an object stores nothing. A
  // call that comes from an alignment change normally ends here too, as the display is the same.
  if (display == FBound.BrickVal()->ReadString(QStringLiteral("ratings.display"), QStringLiteral("list"))) return;
  FBound.BrickVal()->WriteString(QStringLiteral("ratings.display"), display);
  Written(FFrame);
}

// The offset of 2 stores the first entry as 2 and the fourth as 5.
void TZvBrickWidgetOptions::cbxRatingSliderSpeedChange() {
  WriteIndex(FFrame, cbxRatingSliderSpeed, "ratings.slider.speed", 2);
}
void TZvBrickWidgetOptions::chkRatingSliderIndicatorsClick() {
  WriteCheck(FFrame, chkRatingSliderIndicators, "ratings.slider.indicators");
}
void TZvBrickWidgetOptions::cbxRatingsFontSizeChange() { WriteText(FFrame, cbxRatingsFontSize, "ratings.fontsize"); }
void TZvBrickWidgetOptions::cbxRatingsSizeChange() { WriteValue(FFrame, cbxRatingsSize, "ratings.size"); }
void TZvBrickWidgetOptions::cbxRatingsMaxChange() { WriteValue(FFrame, cbxRatingsMax, "ratings.maxrate"); }
void TZvBrickWidgetOptions::cbxRatingsQuoteChange() { WriteIndex(FFrame, cbxRatingsQuote, "ratings.quote", 0); }
void TZvBrickWidgetOptions::cbxRatingsStyleChange() { WriteIndex(FFrame, cbxRatingsStyle, "ratings.style", 0); }
void TZvBrickWidgetOptions::cbxRatingsImgFrameChange() { WriteText(FFrame, cbxRatingsImgFrame, "ratings.img.frame"); }

void TZvBrickWidgetOptions::cbxRatingsWidthChange() { WriteEditText(FFrame, cbxRatingsWidth, "ratings.width"); }

void TZvBrickWidgetOptions::cbxRatingsAlignChange() {
  if (!Writable(FFrame, cbxRatingsAlign)) return;
  // The width is worked out from the alignment box, not from the stored value, so this can run
  // before the alignment is written: for a list, entry 1 shows 160px and the others 75px.
  cbxRatingDisplayChange();
  WriteAlign(FFrame, cbxRatingsAlign, "ratings.align", {nullptr, "center", "right"});
}

void TZvBrickWidgetOptions::cbxRatingImgWidthChange() {
  // Only a slider lets its pictures take another width.
  if (!cbxRatingImgWidth->isEnabled()) return;
  WriteText(FFrame, cbxRatingImgWidth, "ratings.img.width");
}
