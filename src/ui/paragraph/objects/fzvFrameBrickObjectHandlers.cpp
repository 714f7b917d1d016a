// The change handlers of the object settings: each writes its key below the bound paragraph
// at once, marks the topic modified and brings the preview up to date: the object is
// generated again at once, or 500 ms after the last of a burst of changes (map zoom and
// type), or the page is handed a style sheet first (plan colour).
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include "fzvDialogSME.h"
#include "fzvBrickDesignPage.h"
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

namespace {

bool ObjectWritable(const TZvFrameBrick& p) { return !p.FUpdating && p.FBrickVal && p.FTopic; }

void Refreshed(TZvFrameBrick& p) {
  p.FTopic->SetModified(true);
  p.RefreshParagObject();
}

void WriteLoc(TZvFrameBrick& p, const QString& key, const QString& text) {
  if (TZvSite* site = p.FTopic->ParentSite())
    site->WriteLocString(p.FBrickVal, key, text);
  else
    p.FBrickVal->WriteString(key, text);
}

// A box's colour as "#rrggbb", or empty on Auto.
QString HtmlOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHTML();
}
// A box's colour as a CSS hsl() or hsla() text, or empty on Auto.
QString HslOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHSL();
}

void WriteAndRefresh(TZvFrameBrick& p, const char* key, const QString& value) {
  if (!ObjectWritable(p)) return;
  p.FBrickVal->WriteString(QString::fromLatin1(key), value);
  Refreshed(p);
}

} // namespace

// ---- note ----

void TZvFrameBrick::edtPostItTitleChange() {
  if (!ObjectWritable(*this)) return;
  WriteLoc(*this, QStringLiteral("postit.title"), edtPostItTitle->text());
  Refreshed(*this);
}

void TZvFrameBrick::edtPostItAuthorChange() {
  if (!ObjectWritable(*this)) return;
  WriteLoc(*this, QStringLiteral("postit.author"), edtPostItAuthor->text());
  Refreshed(*this);
}

void TZvFrameBrick::dvcPostItColorChange() { WriteAndRefresh(*this, "postit.bkgcolor", dvcPostItColor->SelectedHTML()); }

// ---- audio ----

void TZvFrameBrick::chkAudioH5Change() {
  if (!ObjectWritable(*this)) return;
  FBrickVal->WriteBool(QStringLiteral("audio.autoplay"), chkAudioH5Autoplay->isChecked());
  FBrickVal->WriteBool(QStringLiteral("audio.loop"), chkAudioH5Loop->isChecked());
  FBrickVal->WriteBool(QStringLiteral("audio.preload"), chkAudioH5Preload->isChecked());
  Refreshed(*this);
}

// ---- map ----

void TZvFrameBrick::updGMapZChangingEx() {
  if (!ObjectWritable(*this)) return;
  FBrickVal->WriteInteger(QStringLiteral("gmap.zoom"), updGMapZ->value());
  FTopic->SetModified(true);
  RestartObjectUpdateTimer();
}

void TZvFrameBrick::cbxGMapTypeChange() {
  if (!ObjectWritable(*this)) return;
  FBrickVal->WriteInteger(QStringLiteral("gmap.maptype"), qMax(0, cbxGMapType->currentIndex()));
  FTopic->SetModified(true);
  RestartObjectUpdateTimer();
}

void TZvFrameBrick::edtGMapWChange() {
  if (!ObjectWritable(*this)) return;
  FBrickVal->WriteString(QStringLiteral("gmap.width"), cbxGMapW->currentText());
  FBrickVal->WriteString(QStringLiteral("gmap.height"), cbxGMapH->currentText());
  Refreshed(*this);
}

void TZvFrameBrick::cbxMapTypeChange() {
  // The load sets the list without its event: no loading test here.
  if (!FBrickVal || !FTopic) return;
  const bool leaflet = cbxMapType->currentIndex() > 0;
  Leaflet_SetUsed(FBrickVal, leaflet);
  pnlGMapOptions->setVisible(!leaflet);
  Refreshed(*this);
}

void TZvFrameBrick::dvlGMapHelpClick() {
  SMEConfirm(ZvTr("<b>Map center : </b>enter an address as plain text or as latitude & longitude (comma-separated). "
                  "If you leave this field empty the map will be centered on the first marker.<br><br>"
                  "<b>Markers : </b>enter one address per line (3 lines > 3 markers) and optionally add a comment after "
                  "the address with the colon (:) character (comment only works in dynamic maps).<br><br>"
                  "Some address samples :<br><br>    Paris, Texas<br>    Paris, Texas : I live here !<br>"
                  "    33.6608333 , -95.5652778 : I work here !"));
}

// ---- key figures ----

void TZvFrameBrick::cbxKeyfigureDesignChange() {
  if (cbxKeyfigureDesign->currentIndex() < 0) return;
  WriteAndRefresh(*this, "keyfigurebars.design", KeyFigureDesignValue(cbxKeyfigureDesign->currentIndex()));
}

void TZvFrameBrick::cbxKeyFigureFontSizeChange() {
  if (cbxKeyFigureFontSize->currentIndex() < 0) return;
  WriteAndRefresh(*this, "keyfigurebars.fontsize", cbxKeyFigureFontSize->currentText());
}

void TZvFrameBrick::cbxKeyFigureWidthChange() {
  WriteAndRefresh(*this, "keyfigurebars.width", cbxKeyFigureWidth->currentText());
}

void TZvFrameBrick::dvcKeyFigureColorChange() {
  WriteAndRefresh(*this, "keyfigurebars.color", dvcKeyFigureColor->SelectedHTML());
}

void TZvFrameBrick::dvlKeyFigureBkColorChange() {
  // Auto is kept as an empty value: the renderer then takes the theme's background.
  WriteAndRefresh(*this, "keyfigurebars.bkgcolor", HslOrEmpty(dvlKeyFigureBkColor));
}

void TZvFrameBrick::chkKeyFigureUppercaseClick() {
  if (!ObjectWritable(*this)) return;
  FBrickVal->WriteBool(QStringLiteral("keyfigurebars.uppercase"), chkKeyFigureUppercase->isChecked());
  Refreshed(*this);
}

// ---- percentage, plan and rating colours ----

void TZvFrameBrick::dvcPercentColorChange() {
  WriteAndRefresh(*this, "percentbars.color", dvcPercentColor->SelectedHTML());
}

void TZvFrameBrick::dvcPlanPriceColorChange() {
  if (!ObjectWritable(*this)) return;
  const QString colour = dvcPlanPriceColor->SelectedHTML();
  FBrickVal->WriteString(QStringLiteral("planprice.color"), colour);
  FTopic->SetModified(true);
  // The page learns the classes of the template in the new colour before the plans use them.
  if (cbxPlanPriceTemplate->currentIndex() >= 0) {
    const QString css = GetPlanPriceTemplateCss(cbxPlanPriceTemplate->currentData().toString(), colour);
    if (!css.isEmpty()) RunJS(AddStyleScript(css));
  }
  RefreshParagObject();
}

void TZvFrameBrick::dvcRatingsColor1Change(QObject* Sender) {
  if (Sender == dvcRatingsColor2)
    WriteAndRefresh(*this, "ratings.color2", HtmlOrEmpty(dvcRatingsColor2));
  else
    WriteAndRefresh(*this, "ratings.color1", dvcRatingsColor1->SelectedHTML());
}

// ---- cards ----

void TZvFrameBrick::dvcVCardBkgColorChange() { WriteAndRefresh(*this, "vcard.bkgcolor", HslOrEmpty(dvcVCardBkgColor)); }

void TZvFrameBrick::dvcVCardMarqueeBkgColorChange() {
  WriteAndRefresh(*this, "vcard.marquee.bkgcolor", HtmlOrEmpty(dvcVCardMarqueeBkgColor));
}

void TZvFrameBrick::VCardMarqueeHeightChange() {
  WriteAndRefresh(*this, "vcard.marquee.height", VCardMarqueeHeight->currentText());
}

void TZvFrameBrick::VCardMarqueeWidthChange() {
  WriteAndRefresh(*this, "vcard.marquee.width", VCardMarqueeWidth->currentText());
}

// ---- HTML5 video sources ----

namespace {

// Stores a source edit of the audio or video object (element): a refused text turns the edit
// red and stores only the edited mark; false then.
bool StoreMediaSource(TZvFrameBrick& p, QLineEdit* edit, const QString& element) {
  TXMLTag* bv = p.FBrickVal;
  // Every change counts as an edit, a refused one too: the sample sources are not put back.
  bv->WriteBool(element + QStringLiteral(".edited"), true);
  const QString ext = edit->property("HelpKeyword").toString();
  const QString text = edit->text();
  const QFileInfo file(text);
  const TZvVideoSource kind = VideoSourceKind(text, ext, !text.trimmed().isEmpty() && file.isAbsolute() && file.isFile());
  if (kind == TZvVideoSource::Refused) {
    QPalette red = edit->palette();
    red.setColor(QPalette::Text, Qt::red);
    edit->setPalette(red);
    p.FTopic->SetModified(true);
    return false;
  }
  edit->setPalette(QPalette());
  const QString suffix = VideoSourceSuffix(ext);
  TZvSite* site = p.FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = kind == TZvVideoSource::File && ml ? ml->AddMedia(text, QString(), QString(), QString(), QString(), 0) : QString();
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

void TZvFrameBrick::edtSrcChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || !ObjectWritable(*this) || !StoreMediaSource(*this, edit, QStringLiteral("video"))) return;
  // A new source drops the poster taken from the former one.
  FBrickVal->DeleteTag(QStringLiteral("video.muid_poster"));
  Refreshed(*this);
}

void TZvFrameBrick::edtAudioSrcChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || !ObjectWritable(*this) || !StoreMediaSource(*this, edit, QStringLiteral("audio"))) return;
  Refreshed(*this);
}

// ---- the object list ----

void TZvFrameBrick::UpdateParaObjControls() {
  if (FUpdating) return;
  FUpdating = true;
  cbxParaObj->setCurrentIndex(FCurrentAdditionalObject);
  DesignPage().cbxBrickLayout->setVisible(FCurrentAdditionalObject != 0);
  DesignPage().spinBrickLayout->setVisible(FCurrentAdditionalObject != 0);
  FUpdating = false;
}
