// The change handlers of the object settings: each writes its key below the bound paragraph
// at once, marks the topic modified and brings the preview up to date: the object is
// generated again at once, or 500 ms after the last of a burst of changes (map zoom and
// type), or the page is handed a style sheet first (plan colour).
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvObjectSettingsRules.h"
#include "uzvPlanPriceObject.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

namespace {

void Refreshed(TZvFrameBrick& p) { p.Binding().Changed(TZvPreviewScope::Object); }

} // namespace

// ---- audio ----

void TZvBrickObjectSettings::chkAudioH5Change() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("audio.autoplay"), chkAudioH5Autoplay->isChecked());
  FBound.BrickVal()->WriteBool(QStringLiteral("audio.loop"), chkAudioH5Loop->isChecked());
  FBound.BrickVal()->WriteBool(QStringLiteral("audio.preload"), chkAudioH5Preload->isChecked());
  Refreshed(FFrame);
}

// ---- map ----

void TZvBrickObjectSettings::updGMapZChangingEx() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("gmap.zoom"), updGMapZ->value());
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

void TZvBrickObjectSettings::cbxGMapTypeChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("gmap.maptype"), qMax(0, cbxGMapType->currentIndex()));
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

void TZvBrickObjectSettings::edtGMapWChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("gmap.width"), cbxGMapW->currentText());
  FBound.BrickVal()->WriteString(QStringLiteral("gmap.height"), cbxGMapH->currentText());
  Refreshed(FFrame);
}

void TZvBrickObjectSettings::cbxMapTypeChange() {
  // The load sets the list without its event: no loading test here.
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  const bool leaflet = cbxMapType->currentIndex() > 0;
  Leaflet_SetUsed(FBound.BrickVal(), leaflet);
  pnlGMapOptions->setVisible(!leaflet);
  Refreshed(FFrame);
}

void TZvBrickObjectSettings::dvlGMapHelpClick() {
  SMEConfirm(
      ZvTr("<b>Map center : </b>enter an address as plain text or as latitude & longitude (comma-separated). "
           "If you leave this field empty the map will be centered on the first marker.<br><br>"
           "<b>Markers : </b>enter one address per line (3 lines > 3 markers) and optionally add a comment after "
           "the address with the colon (:) character (comment only works in dynamic maps).<br><br>"
           "Some address samples :<br><br>    Paris, Texas<br>    Paris, Texas : I live here !<br>"
           "    33.6608333 , -95.5652778 : I work here !"));
}

// ---- percentage, plan and rating colours ----

void TZvBrickObjectSettings::dvcPlanPriceColorChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString colour = FFrame.dvcPlanPriceColor->SelectedHTML();
  FBound.BrickVal()->WriteString(QStringLiteral("planprice.color"), colour);
  FBound.Changed(TZvPreviewScope::None);
  // The page learns the classes of the template in the new colour before the plans use them.
  if (FFrame.cbxPlanPriceTemplate->currentIndex() >= 0) {
    const QString css = GetPlanPriceTemplateCss(FFrame.cbxPlanPriceTemplate->currentData().toString(), colour);
    if (!css.isEmpty()) FFrame.RunJS(AddStyleScript(css));
  }
  FFrame.RefreshParagObject();
}

// ---- cards ----

// ---- HTML5 video sources ----

namespace {

// Stores a source edit of the audio or video object (element): a refused text turns the edit
// red and stores only the edited mark; false then.
bool StoreMediaSource(TZvFrameBrick& p, QLineEdit* edit, const QString& element) {
  TXMLTag* bv = p.Binding().BrickVal();
  // Every change counts as an edit, a refused one too: the sample sources are not put back.
  bv->WriteBool(element + QStringLiteral(".edited"), true);
  const QString ext = edit->property("HelpKeyword").toString();
  const QString text = edit->text();
  const QFileInfo file(text);
  const TZvVideoSource kind =
      VideoSourceKind(text, ext, !text.trimmed().isEmpty() && file.isAbsolute() && file.isFile());
  if (kind == TZvVideoSource::Refused) {
    QPalette red = edit->palette();
    red.setColor(QPalette::Text, Qt::red);
    edit->setPalette(red);
    p.Binding().Changed(TZvPreviewScope::None);
    return false;
  }
  edit->setPalette(QPalette());
  const QString suffix = VideoSourceSuffix(ext);
  TZvSite* site = p.Binding().Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = kind == TZvVideoSource::File && ml
                           ? ml->AddMedia(text, QString(), QString(), QString(), QString(), 0)
                           : QString();
  if (!muid.isEmpty()) {
    bv->WriteString(element + QStringLiteral(".muid") + suffix, muid);
    bv->DeleteTag(element + QStringLiteral(".src") + suffix);
  } else {
    bv->DeleteTag(element + QStringLiteral(".muid") + suffix);
    bv->WriteString(element + QStringLiteral(".src") + suffix, text);
  }
  return true;
}

} // namespace

void TZvBrickObjectSettings::edtSrcChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || !zvwidgetoptions::Writable(FFrame) || !StoreMediaSource(FFrame, edit, QStringLiteral("video"))) return;
  // A new source drops the poster taken from the former one.
  FBound.BrickVal()->DeleteTag(QStringLiteral("video.muid_poster"));
  Refreshed(FFrame);
}

void TZvBrickMediaOptions::edtAudioSrcChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || !zvwidgetoptions::Writable(FFrame) || !StoreMediaSource(FFrame, edit, QStringLiteral("audio"))) return;
  Refreshed(FFrame);
}
