// The presentation options of card and rating objects: each change is written below the
// object's element and the object is generated again in the preview (the number of cards a
// scrolling strip shows reloads the preview instead).
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvListValues.h"
#include "uzvParagraphBackground.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

using namespace zvwidgetoptions;

namespace {

// Stores what GetListValue returns for the list, where WriteText would store the text shown.
void WriteValue(TZvFrameBrick& p, QComboBox* box, const char* key) {
  if (!Writable(p, box)) return;
  p.FBrickVal->WriteString(QString::fromLatin1(key), GetListValue(box));
  Written(p);
}

// Stores a number counted from the entry's position, so reordering the list would change the
// meaning of values already stored. Writable has ruled out -1, so the smallest number written is
// the offset itself.
void WriteIndex(TZvFrameBrick& p, QComboBox* box, const char* key, int offset) {
  if (!Writable(p, box)) return;
  p.FBrickVal->WriteInteger(QString::fromLatin1(key), box->currentIndex() + offset);
  Written(p);
}

// A check box has no selection to test, so Writable gets no list here.
void WriteCheck(TZvFrameBrick& p, QCheckBox* box, const char* key) {
  if (!Writable(p)) return;
  p.FBrickVal->WriteBool(QString::fromLatin1(key), box->isChecked());
  Written(p);
}

} // namespace

// ---- cards ----

void TZvFrameBrick::cbxVCardWidthChange() { WriteText(*this, cbxVCardWidth, "vcard.width"); }
void TZvFrameBrick::cbxVCardFontSizeChange() { WriteText(*this, cbxVCardFontSize, "vcard.fontsize"); }
void TZvFrameBrick::cbxVCardStyleChange() { WriteValue(*this, cbxVCardStyle, "vcard.style"); }
void TZvFrameBrick::chkVCardDarkTextClick() { WriteCheck(*this, chkVCardDarkText, "vcard.darktext"); }
void TZvFrameBrick::chkVCardShadowClick() { WriteCheck(*this, chkVCardShadow, "vcard.useshadow"); }

void TZvFrameBrick::cbxVCardAlignChange() {
  // The middle entry removes the key: entry 0 writes "left", 1 deletes "vcard.align", 2 writes
  // "right".
  WriteAlign(*this, cbxVCardAlign, "vcard.align", {"left", nullptr, "right"});
}

void TZvFrameBrick::chkVCardHoverTxtClick() {
  if (!Writable(*this)) return;
  const bool on = chkVCardHoverTxt->isChecked();
  FBrickVal->WriteBool(QStringLiteral("vcard.hovertxt"), on);
  // The effect is stored only while the hover text is on. Switching off deletes the key but leaves
  // the list's selection alone, so switching on again writes the same effect back.
  const QString fx = on ? GetListValue(cbxVCardHoverTxtFx) : QString();
  if (fx.isEmpty())
    FBrickVal->DeleteTag(QStringLiteral("vcard.hoverfx"));
  else
    FBrickVal->WriteString(QStringLiteral("vcard.hoverfx"), fx);
  cbxVCardHoverTxtFx->setEnabled(on);
  lblVCardHoverTxtFx->setEnabled(on);
  Written(*this);
}

void TZvFrameBrick::chkVCardScrollUsedClick() {
  // Only a bound paragraph is required at this point. The enabled states below are brought up to
  // date during loading too, and the later FUpdating test holds back just the write.
  if (!FBrickVal || !FTopic) return;
  // Cards on a background colour or picture cannot scroll.
  chkVCardScrollUsed->setEnabled(BrickVal_GetCssBkgStyles(*FTopic, FBrickVal).isEmpty());
  // A ticked box that the background has disabled counts as off for the group, so both conditions
  // are needed.
  SetControlsEnabled(gbxVCardScroll, {}, chkVCardScrollUsed->isEnabled() && chkVCardScrollUsed->isChecked(), false);
  if (FUpdating) return;
  FBrickVal->WriteBool(QStringLiteral("vcard.marquee.used"), chkVCardScrollUsed->isChecked());
  Written(*this);
}

void TZvFrameBrick::cbxVCardMarqueeDisplayedChange() {
  if (!Writable(*this, cbxVCardMarqueeDisplayed)) return;
  // Entry 0 stands for one card, entry 3 for four.
  FBrickVal->WriteInteger(QStringLiteral("vcard.marquee.displayed_cards"), cbxVCardMarqueeDisplayed->currentIndex() + 1);
  // Marked by hand because this handler does not end with Written.
  FTopic->SetModified(true);
  // The strip is laid out when the page loads.
  Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::cbxVCardMarqueeDurationChange() {
  if (!Writable(*this, cbxVCardMarqueeDuration)) return;
  // Indexed by the list's entry: the first writes 6, the second 3, the third 1. The list must keep
  // this order and have no more than three entries; Writable has excluded -1.
  static const int kSeconds[] = {6, 3, 1};
  FBrickVal->WriteInteger(QStringLiteral("vcard.marquee.duration"), kSeconds[cbxVCardMarqueeDuration->currentIndex()]);
  Written(*this);
}

// ---- ratings ----

void TZvFrameBrick::cbxRatingDisplayChange() {
  // Works in two parts: the controls are first matched to the chosen display, also while loading,
  // and the choice is then stored if writing is allowed. cbxRatingsAlignChange calls it for the
  // first part.
  if (!FBrickVal || !FTopic) return;
  const bool slider = cbxRatingDisplay->currentIndex() == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{lblRatingSliderSpeed, cbxRatingSliderSpeed, chkRatingSliderIndicators})
    w->setVisible(slider);
  // cbxRatingImgWidthChange reads this enabled state to decide whether it may write.
  cbxRatingImgWidth->setEnabled(slider);
  {
    // Keeps the width shown here from reaching connected handlers as if the user had picked it.
    const QSignalBlocker silent(cbxRatingImgWidth);
    // A list shows its pictures at a fixed width.
    const QString width = slider ? FBrickVal->ReadString(QStringLiteral("ratings.img.width"), QStringLiteral("300px"))
                          : cbxRatingsAlign->currentIndex() == 1 ? QStringLiteral("160px")
                                                                  : QStringLiteral("75px");
    // With a list display, centered ratings show 160px and the others 75px. The stored
    // "ratings.img.width" is not touched, so going back to the slider shows the earlier width, or
    // 300px when there was none.
    cbxRatingImgWidth->setCurrentIndex(cbxRatingImgWidth->findText(width));
  }
  if (!Writable(*this, cbxRatingDisplay)) return;
  const QString display = slider ? QStringLiteral("slide") : QStringLiteral("list");
  // A missing key counts as "list", so choosing the list for an object that never had a display
  // writes nothing. The test also spares an alignment change a needless write and refresh.
  if (display == FBrickVal->ReadString(QStringLiteral("ratings.display"), QStringLiteral("list"))) return;
  FBrickVal->WriteString(QStringLiteral("ratings.display"), display);
  Written(*this);
}

// The offset makes the first entry write 2, the second 3 and so on.
void TZvFrameBrick::cbxRatingSliderSpeedChange() { WriteIndex(*this, cbxRatingSliderSpeed, "ratings.slider.speed", 2); }
void TZvFrameBrick::chkRatingSliderIndicatorsClick() {
  WriteCheck(*this, chkRatingSliderIndicators, "ratings.slider.indicators");
}
void TZvFrameBrick::cbxRatingsFontSizeChange() { WriteText(*this, cbxRatingsFontSize, "ratings.fontsize"); }
void TZvFrameBrick::cbxRatingsSizeChange() { WriteValue(*this, cbxRatingsSize, "ratings.size"); }
void TZvFrameBrick::cbxRatingsMaxChange() { WriteValue(*this, cbxRatingsMax, "ratings.maxrate"); }
void TZvFrameBrick::cbxRatingsQuoteChange() { WriteIndex(*this, cbxRatingsQuote, "ratings.quote", 0); }
void TZvFrameBrick::cbxRatingsStyleChange() { WriteIndex(*this, cbxRatingsStyle, "ratings.style", 0); }
void TZvFrameBrick::cbxRatingsImgFrameChange() { WriteText(*this, cbxRatingsImgFrame, "ratings.img.frame"); }

void TZvFrameBrick::cbxRatingsWidthChange() { WriteEditText(*this, cbxRatingsWidth, "ratings.width"); }

void TZvFrameBrick::cbxRatingsAlignChange() {
  if (!Writable(*this, cbxRatingsAlign)) return;
  // Comes first because the picture width shown for a list display depends on the alignment just
  // chosen; the alignment itself is written afterwards.
  cbxRatingDisplayChange();
  // Here the first entry is the one that removes the key, unlike the cards, where the middle one
  // does.
  WriteAlign(*this, cbxRatingsAlign, "ratings.align", {nullptr, "center", "right"});
}

void TZvFrameBrick::cbxRatingImgWidthChange() {
  // Only a slider lets its pictures take another width.
  if (!cbxRatingImgWidth->isEnabled()) return;
  WriteText(*this, cbxRatingImgWidth, "ratings.img.width");
}
