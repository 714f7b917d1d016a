/*
 * Lets the user choose a slide transition, a zoom effect and an interval, and writes them into a
 * theme. The constructor builds the controls, sets defaults and then has LoadValues replace them
 * with the values of the theme given or of the open site's theme. The list entries carry the
 * stored value as item data, so loading and reading go by data and not by the text shown. The
 * getters turn the controls back into stored values, which StoreInto hands to a theme.
 */
#include "fzvDialogSliderOptions.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "fzvThemeExpertPage.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvTheme.h"

namespace {

// Seconds offered by the interval list, each kept as its entry's data.
const int kIntervals[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 9999};

} // namespace

TZvDialogSliderOptions::TZvDialogSliderOptions(QWidget* AOwner, const TZvTheme* theme)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogSliderOptions"));
  setWindowTitle(ZvTrNoop("Slider options"));
  auto* root = new QVBoxLayout(this);
  auto* gbxTrans = new QGroupBox(ZvTrNoop("Transition"), this);
  auto* transLayout = new QHBoxLayout(gbxTrans);
  rbtSlideTrans = new QRadioButton(ZvTrNoop("Slide"), gbxTrans);
  rbtSlideTrans->setObjectName(QStringLiteral("rbtSlideTrans"));
  rbtFadeTrans = new QRadioButton(ZvTrNoop("Fade"), gbxTrans);
  rbtFadeTrans->setObjectName(QStringLiteral("rbtFadeTrans"));
  transLayout->addWidget(rbtSlideTrans);
  transLayout->addWidget(rbtFadeTrans);
  root->addWidget(gbxTrans);
  auto* form = new QFormLayout;
  cbxSliderZoomEffect = new QComboBox(this);
  cbxSliderZoomEffect->setObjectName(QStringLiteral("cbxSliderZoomEffect"));
  lblSliderZoomEffect = new QLabel(ZvTrNoop("Zoom"), this);
  lblSliderZoomEffect->setObjectName(QStringLiteral("lblSliderZoomEffect"));
  lblSliderZoomEffect->setBuddy(cbxSliderZoomEffect);
  form->addRow(lblSliderZoomEffect, cbxSliderZoomEffect);
  cbxSliderInterval = new QComboBox(this);
  cbxSliderInterval->setObjectName(QStringLiteral("cbxSliderInterval"));
  auto* lblInterval = new QLabel(ZvTrNoop("Interval (s)"), this);
  lblInterval->setBuddy(cbxSliderInterval);
  form->addRow(lblInterval, cbxSliderInterval);
  root->addLayout(form);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  root->setSizeConstraint(QLayout::SetFixedSize);
  // One connection covers both buttons: they share a parent, so ticking "Fade" unticks "Slide" and
  // toggles it too.
  connect(rbtSlideTrans, &QRadioButton::toggled, this, [this] { rbtSlideTransClick(); });
  FormCreated();

  setWindowTitle(windowTitle() + QStringLiteral(" (") + ZvTr("Animation") + u')');
  // Entries show their text and stand for their value.
  cbxSliderZoomEffect->addItem(UpperFirstChar(ZvTr("none")), QString());
  cbxSliderZoomEffect->addItem(QStringLiteral("Zoom-out"), QStringLiteral("zoom-out"));
  cbxSliderZoomEffect->addItem(QStringLiteral("Zoom-in"), QStringLiteral("zoom-in"));
  for (int s : kIntervals) cbxSliderInterval->addItem(QString::number(s), s);
  cbxSliderZoomEffect->setCurrentIndex(0);
  rbtSlideTrans->setChecked(true);
  // Adding the first entry to an empty combo box selects it. Without this line a dialog filled
  // from no theme would report 1000 ms as if it had been chosen.
  cbxSliderInterval->setCurrentIndex(-1);
  if (!theme && AppServices().CurrentSite()) theme = GetCurrentTheme();
  if (theme) LoadValues(theme->GetSliderTransition(), theme->GetSliderZoomEffect(), theme->GetSliderInterval());
  rbtSlideTransClick();
}

// An unknown zoom effect falls back to the first entry, "none", and a transition that is not empty
// counts as "Fade".
void TZvDialogSliderOptions::LoadValues(const QString& transition, const QString& zoom, int intervalMs) {
  const int z = cbxSliderZoomEffect->findData(zoom);
  cbxSliderZoomEffect->setCurrentIndex(z >= 0 ? z : 0);
  (transition.isEmpty() ? rbtSlideTrans : rbtFadeTrans)->setChecked(true);
  // 5000 ms gives 5 and selects that entry. 15000 ms gives 15, which is not offered, so findData
  // returns -1 and no interval is selected.
  cbxSliderInterval->setCurrentIndex(cbxSliderInterval->findData(intervalMs / 1000));
  rbtSlideTransClick();
}

// Disabling the list keeps its selection, so ZoomEffect still returns the zoom while "Fade" is
// ticked.
void TZvDialogSliderOptions::rbtSlideTransClick() {
  const bool slide = rbtSlideTrans->isChecked();
  lblSliderZoomEffect->setEnabled(slide);
  cbxSliderZoomEffect->setEnabled(slide);
}

QString TZvDialogSliderOptions::Transition() const {
  return rbtFadeTrans->isChecked() ? QStringLiteral("fade") : QString();
}

QString TZvDialogSliderOptions::ZoomEffect() const { return cbxSliderZoomEffect->currentData().toString(); }

int TZvDialogSliderOptions::IntervalMs() const {
  return cbxSliderInterval->currentIndex() < 0 ? -1 : cbxSliderInterval->currentData().toInt() * 1000;
}

void TZvDialogSliderOptions::StoreInto(TZvTheme& theme) const {
  // With no interval selected IntervalMs is -1, and the theme keeps the interval it has.
  if (IntervalMs() >= 0) theme.SetSliderInterval(IntervalMs());
  // The transition first: the theme reads no zoom effect while a transition is set, so a
  // zoom chosen together with "Slide" must be compared with the zoom that "Slide" shows.
  theme.SetSliderTransition(Transition());
  if (cbxSliderZoomEffect->currentIndex() >= 0) theme.SetSliderZoomEffect(ZoomEffect());
}
