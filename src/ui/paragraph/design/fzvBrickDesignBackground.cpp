// The background and effects of the paragraph bound to the panel: the background kind (colour,
// picture or video) with its browse button, the two colours, blur, text in black, full height,
// the fixed background, content on top, the alert's shadow and close button, and the
// margin-free grid with its propagation along a row. Each change is written into the paragraph
// at once, marks the topic modified and reaches the preview by the background refresh: the
// background rule appended, the paragraph replaced (with its aside container for the band
// options), the object applied again, the grid and the title folding set again.
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "fzvDialogOpenBkgVideo.h"
#include "fzvDialogOpenMediaPics.h"
#include "fzvBrickDesignPage.h"
#include "fzvFrameBrickDesignRefresh.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBoundParagraph.h"
#include "uzvItems.h"
#include "uzvMediaLib.h"
#include "uzvParagraphPartHost.h"
#include "uzvPictureDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Stands for "no colour": the boxes show it after a reset, and a missing colour tag is read as
// this value. Choosing exactly this colour where none is stored therefore counts as no change.
const QString kNoColorHtml = QStringLiteral("#000001");

// Ctrl has two uses here: with the picture choice it opens the media library's pictures instead of
// the file dialog, and with the margin-free box it keeps the change to the one paragraph.
bool CtrlHeld() { return AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier); }

// The kind a paragraph's background is loaded with: 2 video, 1 picture, 0 colour.
int StoredBkgKind(const TXMLTag* bv) {
  // The video is tested first, so a paragraph that holds both a video and a picture is loaded as
  // kind 2.
  if (!bv->ReadString(QStringLiteral("design.bkg.muid_mp4")).isEmpty()) return 2;
  if (!bv->ReadString(QStringLiteral("design.bkg.muid")).isEmpty()) return 1;
  return 0;
}

// When the grid is set again after the object was applied.
enum class TLayoutStep { None, Always, WithoutObject };

// The background refresh after a change was stored: the background rule, the paragraph
// replaced (live: without its background effect; aside: with its container), the object
// applied again and the grid, then the enabling rule and the title folding.
struct TBkgRefresh {
  // The calls fill this structure by position, in the order Style, Aside, Live, Layout, Enablers,
  // Toggle. A field added in between or moved would silently shift the meaning of every such list.
  bool Style = true;
  bool Aside = false;
  bool Live = true;
  TLayoutStep Layout = TLayoutStep::Always;
  bool Enablers = false;
  bool Toggle = true;
};

// With Always the grid is set whether or not an object is chosen; with WithoutObject a chosen
// object is applied and the grid is left alone. None skips both, even when there is an object.
void ObjectAndLayout(const TZvBoundParagraph& bound, IZvParagraphPartHost& p, TLayoutStep layout) {
  if (layout == TLayoutStep::None) return;
  const bool object = p.ChosenObject().has_value();
  if (object) p.ApplyParagObject(bound.BrickVal());
  if (layout == TLayoutStep::Always || !object) p.UpdateParaLayout();
}

// The order matters: the rule must be in the page before the new element that uses it, and the
// object and the title folding must come after the replacement, since they act on the new element.
void BackgroundRefresh(const TZvBoundParagraph& bound, IZvParagraphPartHost& p, TZvBrickDesignPage& page,
                       const TBkgRefresh& r) {
  if (r.Style) AppendBackgroundStyle(bound, p);
  ReplaceDesignParag(bound, p, {r.Live, false, r.Aside});
  ObjectAndLayout(bound, p, r.Layout);
  if (r.Enablers) page.UpdateParallaxEnablers();
  if (r.Toggle) ToggleRefresh(bound, p);
}

// The rows of the kind list: icon and trimmed caption, drawn only while a paragraph is bound.
class TBkgKindDelegate : public QStyledItemDelegate {
 public:
  // The bound paragraph is held by pointer and not owned; it must outlive the delegate.
  TBkgKindDelegate(const TZvBoundParagraph* bound, QObject* parent) : QStyledItemDelegate(parent), FBound(bound) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (FBound->BrickVal()) QStyledItemDelegate::paint(painter, option, index);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Trims the drawn text only; the captions held by the list keep their spaces.
    option->text = option->text.trimmed();
  }

 private:
  const TZvBoundParagraph* FBound;
};

} // namespace

// ---- controls ----

void TZvBrickDesignPage::BuildBackgroundControls() {
  // The button is only created here. ConnectBackgroundControls uses it, so this has to run first.
  dvlBkgParagImg = new QToolButton(pnlParallax);
  dvlBkgParagImg->setObjectName(QStringLiteral("dvlBkgParagImg"));
  dvlBkgParagImg->setAutoRaise(true);
  dvlBkgParagImg->setToolTip(QString::fromUtf8(ZvTrNoop("Browse Picture")));
  dvlBkgParagImg->setAccessibleName(QString::fromUtf8(ZvTrNoop("Browse")));
  if (DataModule1) dvlBkgParagImg->setIcon(DataModule1->Icon(QStringLiteral("folder-open-outline"), 20));
}

void TZvBrickDesignPage::ConnectBackgroundControls() {
  // The kinds' icons before their captions.
  const char* const icons[] = {"palette-outline", "image-outline", "filmstrip"};
  // Stops at the shorter of the list and the three icons, so a list with fewer or more rows is
  // handled too.
  for (int i = 0; i < cbxBkgParag->count() && i < 3; ++i)
    if (DataModule1) cbxBkgParag->setItemIcon(i, DataModule1->Icon(QString::fromLatin1(icons[i]), 16));
  cbxBkgParag->setItemDelegate(new TBkgKindDelegate(&FBound, cbxBkgParag));
  cbxBkgParag->setAccessibleName(ZvTr("Background"));
  // The list applies the user's choice only; the check boxes react to clicks and to code,
  // their handlers return while loading.
  connect(cbxBkgParag, &QComboBox::activated, this, [this] { cbxBkgParagChange(); });
  connect(dvlBkgParagImg, &QToolButton::clicked, this, [this] { dvlBkgParagImgClick(); });
  connect(clrParagBkg1, &TDVColorBox::OnChange, this, [this] { clrParagBkgChange(clrParagBkg1); });
  connect(clrParagBkg2, &TDVColorBox::OnChange, this, [this] { clrParagBkgChange(clrParagBkg2); });
  connect(chkParagBlurEffect, &QCheckBox::toggled, this, [this] { chkParagBlurEffectClick(); });
  connect(chkParagDarkText, &QCheckBox::toggled, this, [this] { chkParagDarkTextClick(); });
  connect(chkParagFullHeight, &QCheckBox::toggled, this, [this] { chkParagFullHeightClick(); });
  connect(chkParagSlideEffect, &QCheckBox::toggled, this, [this] { chkParagSlideEffectClick(); });
  connect(chkParagTopText, &QCheckBox::toggled, this, [this] { chkParagTopTextClick(); });
  connect(chkParagAlertShadow, &QCheckBox::toggled, this, [this] { chkParagAlertShadowClick(); });
  connect(chkParagAlertClose, &QCheckBox::toggled, this, [this] { chkParagAlertCloseClick(); });
  connect(chkNoParagBSMargin, &QCheckBox::toggled, this, [this] { chkNoParagBSMarginClick(); });
}

// ---- the background kind ----

void TZvBrickDesignPage::cbxBkgParagChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  // Puts the list back to what the paragraph really holds. If a picture is stored and the user
  // picks video but cancels, StoredBkgKind gives 1 and the list returns to the picture.
  const auto restoreKind = [this, bv] {
    const auto updating = FBound.Update();
    cbxBkgParag->setCurrentIndex(StoredBkgKind(bv));
  };
  switch (cbxBkgParag->currentIndex()) {
  case 1:
    if (SelectAndChangeBkgImage()) {
      // The video's tags go only once a picture has been stored, so a cancelled choice keeps the
      // video. They must be gone before restoreKind, which would otherwise find the video first
      // and return to 2.
      for (const char* key : {"design.bkg.muid_mp4", "design.bkg.mp4_capturetime", "design.bkg.mp4_size"})
        bv->DeleteTag(QString::fromLatin1(key));
      // Loading the paragraph again (for its object) showed the video it had until now.
      restoreKind();
      UpdateParallaxEnablers();
    } else {
      restoreKind();
    }
    break;
  case 2:
    if (!SelectAndChangeBkgVideo()) restoreKind();
    break;
  case 0: {
    // Choosing colour clears both colours along with picture and video, so the background starts
    // empty. Other settings, such as blur, keep their values.
    for (const char* key : {"design.bkg.muid", "design.bkg.muid_mp4", "design.bkg.mp4_capturetime",
                            "design.bkg.mp4_size", "design.bkg.color", "design.bkg.color2"})
      bv->DeleteTag(QString::fromLatin1(key));
    FBound.Changed(TZvPreviewScope::None);
    {
      // Setting the boxes can report a change; the guard makes clrParagBkgChange return at once,
      // so the colour tags just deleted are not touched again.
      const auto updating = FBound.Update();
      clrParagBkg1->SetSelected(HexToColor(kNoColorHtml));
      clrParagBkg2->SetSelected(HexToColor(kNoColorHtml));
    }
    BackgroundRefresh(FBound, FPanel, *this, {true, true, true, TLayoutStep::Always, false, true});
    break;
  }
  default: break;
  }
}

void TZvBrickDesignPage::dvlBkgParagImgClick() {
  // For the colour kind the button does nothing. The results are ignored because the kind in the
  // list does not change, so a cancelled choice leaves nothing to put back.
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  if (cbxBkgParag->currentIndex() == 1)
    SelectAndChangeBkgImage();
  else if (cbxBkgParag->currentIndex() == 2)
    SelectAndChangeBkgVideo();
}

// Returns true only after a picture was stored and the preview refreshed. A cancelled dialog, an
// empty choice, a path that is not a file and a failed import all give false, which lets the kind
// list go back.
bool TZvBrickDesignPage::SelectAndChangeBkgImage() {
  if (!FBound.Topic() || !FBound.BrickVal()) return false;
  TXMLTag* bv = FBound.BrickVal();
  bool stored = false;
  if (CtrlHeld()) {
    TZvDialogOpenMediaPics picker(&FPanel.Widget());
    // Asked before the dialog is shown, so an empty choice leads to a message instead of an empty
    // window.
    if (picker.NothingToChoose()) {
      AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
      return false;
    }
    if (FPanel.ExecDialog(picker) == QDialog::Accepted && !picker.ChosenUid().isEmpty()) {
      bv->WriteString(QStringLiteral("design.bkg.muid"), picker.ChosenUid());
      stored = true;
    }
  } else {
    TZvSysDialogBrowsePicture dialog(&FPanel.Widget(), QString());
    dialog.SetMultiSel(false);
    if (FPanel.ExecDialog(dialog) == QDialog::Accepted && !dialog.SelectedPics().isEmpty() &&
        QFileInfo(dialog.SelectedPics().first()).isFile()) {
      TZvSite* site = FBound.Topic()->ParentSite();
      // Without a site there is no library; the uid then stays empty and the same error message
      // appears as for a failed import.
      TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
      QString uid;
      {
        // The inner block ends the wait cursor before a message box can open.
        TDVWaitCursor wait;
        if (ml) uid = ml->AddMedia(dialog.SelectedPics().first(), QString(), QString(), QString(), QString(), 0);
      }
      if (!uid.isEmpty()) {
        bv->WriteString(QStringLiteral("design.bkg.muid"), uid);
        stored = true;
      } else {
        AppServices().MessageBox(ZvTr("The picture could not be added to the media library."), TZvMsgKind::Error, mbOK,
                                 mbOK);
      }
    }
  }
  if (!stored) return false;
  if (cbxBkgParag->currentIndex() != 1) {
    const auto updating = FBound.Update();
    cbxBkgParag->setCurrentIndex(1);
  }
  FBound.Changed(TZvPreviewScope::None);
  BackgroundRefresh(FBound, FPanel, *this, {true, false, true, TLayoutStep::WithoutObject, true, true});
  return true;
}

bool TZvBrickDesignPage::SelectAndChangeBkgVideo() {
  if (!FBound.Topic() || !FBound.BrickVal()) return false;
  // The dialog is given the bound paragraph, and this method writes no video tag itself. An empty
  // file name right after construction counts as a cancelled choice, and the dialog is then not
  // run.
  TZvDialogOpenBkgVideo dialog(nullptr, FBound.Topic(), FBound.BrickVal());
  if (dialog.VideoFilename().isEmpty() || FPanel.ExecDialog(dialog) != QDialog::Accepted) return false;
  FBound.BrickVal()->DeleteTag(QStringLiteral("design.bkg.opacity"));
  {
    const auto updating = FBound.Update();
    // The opacity tag has just been removed, and the list is set to its last entry to go with
    // that. The guard keeps this from being handled as a choice by the user.
    cbxParagImgOpacity->setCurrentIndex(cbxParagImgOpacity->count() - 1);
  }
  FBound.Changed(TZvPreviewScope::None);
  BackgroundRefresh(FBound, FPanel, *this, {true, false, false, TLayoutStep::WithoutObject, true, true});
  return true;
}

// ---- colours ----

void TZvBrickDesignPage::clrParagBkgChange(QObject* Sender) {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // Any sender other than the second box is treated as the first.
  TDVColorBox* box = Sender == clrParagBkg2 ? clrParagBkg2 : clrParagBkg1;
  const QString key = box == clrParagBkg2 ? QStringLiteral("design.bkg.color2") : QStringLiteral("design.bkg.color");
  const QString color = box->SelectedHTML();
  // Compared without regard to case, so "#FF0000" and "#ff0000" are equal and nothing is written
  // or marked modified. The title folding and the enabling rule below still run in that case.
  if (color.compare(FBound.BrickVal()->ReadString(key, kNoColorHtml), Qt::CaseInsensitive) != 0) {
    FBound.BrickVal()->WriteString(key, color);
    FBound.Changed(TZvPreviewScope::None);
    AppendBackgroundStyle(FBound, FPanel);
    ReplaceDesignParag(FBound, FPanel, {true, false, true});
    ObjectAndLayout(FBound, FPanel, TLayoutStep::Always);
  }
  ToggleRefresh(FBound, FPanel);
  UpdateParallaxEnablers();
}

// ---- the band's effects ----

void TZvBrickDesignPage::chkParagBlurEffectClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("design.bkg.blur"), chkParagBlurEffect->isChecked() ? 5 : 0);
  FBound.Changed(TZvPreviewScope::None);
  // The container is replaced together with the paragraph, as for the other band options.
  BackgroundRefresh(FBound, FPanel, *this, {true, true, true, TLayoutStep::Always, false, true});
}

void TZvBrickDesignPage::chkParagDarkTextClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const bool checked = chkParagDarkText->isChecked();
  // A missing tag reads as true, so an untouched paragraph counts as ticked; the full height and
  // top text boxes read a missing tag as false. Returning on an equal value avoids marking the
  // topic modified for nothing.
  if (checked == FBound.BrickVal()->ReadBool(QStringLiteral("design.darktext"), true)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("design.darktext"), checked);
  FBound.Changed(TZvPreviewScope::None);
  BackgroundRefresh(FBound, FPanel, *this, {true, true, true, TLayoutStep::Always, false, true});
}

void TZvBrickDesignPage::chkParagSlideEffectClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("design.bkg.fixed"), chkParagSlideEffect->isChecked());
  FBound.Changed(TZvPreviewScope::None);
  BackgroundRefresh(FBound, FPanel, *this, {true, true, true, TLayoutStep::Always, false, true});
}

void TZvBrickDesignPage::chkParagFullHeightClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  const bool checked = chkParagFullHeight->isChecked();
  if (checked == bv->ReadBool(QStringLiteral("design.fullheight"), false)) return;
  // The title alignment is dropped both when ticking and when unticking, so a former alignment
  // does not come back when the option is switched off again.
  bv->DeleteTag(QStringLiteral("titlealign"));
  bv->WriteBool(QStringLiteral("design.fullheight"), checked);
  FBound.Changed(TZvPreviewScope::None);
  // The first paragraph of a page without frame and navigation lies under the top bar.
  QString topbar;
  // All three conditions must hold; otherwise topbar stays empty and the scripts below leave the
  // bar as it is.
  if (FBound.Topic()->GetNoFrame() && FBound.Topic()->GetNoNavStruct() && FBound.Topic()->BrickVal_IsFirst(bv))
    topbar = QStringLiteral("$(\"#local-topbar\").css(\"position\",\"") +
             (checked ? QStringLiteral("absolute") : QStringLiteral("relative")) + QStringLiteral("\");");
  ReplaceDesignParag(FBound, FPanel, {true, false, true}, topbar);
  // Ticked, the toolbars move to the middle of the full-height elements; unticked, the bar's
  // position is set again if topbar holds anything. Both then scroll to the paragraph, whose place
  // may have changed with its height.
  FPanel.RunJS((checked ? QStringLiteral("$(\".zv-fullvh .lve-toolbar\").css( \"top\", \"50%\" );"
                                         "$(\".zv-tbcenter .lve-toolbar\").css( \"top\", \"50%\" );")
                        : topbar) +
               QStringLiteral("$(\"html,body\").animate({scrollTop:($(\"{PARA}\").offset()).top})"));
  ObjectAndLayout(FBound, FPanel, TLayoutStep::Always);
  ToggleRefresh(FBound, FPanel);
}

void TZvBrickDesignPage::chkParagTopTextClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const bool checked = chkParagTopText->isChecked();
  if (checked == FBound.BrickVal()->ReadBool(QStringLiteral("design.toptext"), false)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("design.toptext"), checked);
  FBound.Changed(TZvPreviewScope::None);
  // The title folding is left out here, and a chosen object is applied without setting the grid
  // afterwards.
  BackgroundRefresh(FBound, FPanel, *this, {true, false, true, TLayoutStep::WithoutObject, false, false});
}

// ---- the alert ----

void TZvBrickDesignPage::chkParagAlertShadowClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("design.alert.shadow"), chkParagAlertShadow->isChecked());
  FBound.Changed(TZvPreviewScope::None);
  // The alert's options need neither a background rule nor the grid, so the paragraph alone is
  // replaced. The close button below does the same.
  BackgroundRefresh(FBound, FPanel, *this, {false, false, false, TLayoutStep::None, false, false});
}

void TZvBrickDesignPage::chkParagAlertCloseClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("design.alert.closebtn"), chkParagAlertClose->isChecked());
  FBound.Changed(TZvPreviewScope::None);
  BackgroundRefresh(FBound, FPanel, *this, {false, false, false, TLayoutStep::None, false, false});
}

// ---- the grid ----

void TZvBrickDesignPage::chkNoParagBSMarginClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  const bool checked = chkNoParagBSMargin->isChecked();
  const QString key = QStringLiteral("design.nomargin");
  if (checked == bv->ReadBool(key, false)) return;
  bv->WriteBool(key, checked);
  // Without Ctrl the value is copied to the neighbours, replacing whatever each of them had
  // stored.
  if (!CtrlHeld()) {
    // Along the row: the narrow neighbours on each side, up to a full-width paragraph.
    const auto narrow = [](const TXMLTag* p) {
      // A missing width reads as 12, the full width, and ends the walk, as does the end of the
      // position. With widths 12, 4, 4, 4, 12 and the middle 4 ticked, the other two 4s take the
      // value and both 12s stay as they are.
      return p && p->ReadInteger(QStringLiteral("design.width"), 12) < 12;
    };
    for (TXMLTag* next = FBound.Topic()->BrickVal_GetNext(bv); narrow(next);
         next = FBound.Topic()->BrickVal_GetNext(next))
      next->WriteBool(key, checked);
    for (TXMLTag* prev = FBound.Topic()->BrickVal_GetPrevious(bv); narrow(prev);
         prev = FBound.Topic()->BrickVal_GetPrevious(prev))
      prev->WriteBool(key, checked);
  }
  FBound.Changed(TZvPreviewScope::None);
  // No paragraph is replaced for this option; setting the grid again is the whole refresh.
  FPanel.UpdateParaLayout();
}
