/*
 * Runs the picture page of a paragraph: choosing, pasting, editing, restoring and clearing
 * pictures, stepping through several of them, and setting how they are presented. ShowPicture is
 * the centre: it clamps the picture number, records it in FShownPicture and refills the controls,
 * and the other actions work on that number. Changes go to the topic or its media library,
 * followed by Write, which takes the preview scope. An update guard from FBinding is held while
 * code fills controls, and handlers that could write back check it first. The style controls are
 * left to FStyle, whose signals are passed on.
 */
#include "fzvPictureObjectEditor.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogOpenMediaPics.h"
#include "fzvDialogSME.h"
#include "fzvFormImagePreview.h"
#include "fzvPictureStyle.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvModelControls.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSamples.h"
#include "uzvParagraphPanelRules.h"
#include "uzvPasteButton.h"
#include "uzvPictureControls.h"
#include "uzvPictureDialogs.h"
#include "uzvSite.h"
#include "uzvSiteSave.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"
#include "uzvViewerLaunch.h"

using namespace zvpicture;

namespace {

// The smallest size of the picture file the preview window opens.
constexpr int kPreviewMinSize = 1024;

// Ctrl changes what several actions do: Browse picks from the media library instead of the disk,
// Step moves the picture instead of only stepping, and ClearPicture and RestorePicture skip their
// question.
bool PictureCtrlHeld() { return AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier); }

// Null when there is no topic or the topic has no site, so callers must test the result before
// using it.
TZvMediaLib* MediaLibOfTopic(TZvTopic* topic) {
  return topic && topic->ParentSite() ? SiteMediaLib(*topic->ParentSite()) : nullptr;
}

// The smallest size of the picture file a chosen picture object must have to count as holding
// a picture.
constexpr int kChosenPictureMinSize = 1024;

// The paragraph as it stands, with the topic's mailing-list paragraph and modified marks,
// to put back when the choice of the picture object is cancelled.
struct TChoiceSnapshot {
  QString Xml;
  QString Mailing;
  // After the snapshot is taken this serves only as a yes or no: the tag existed. It must not be
  // dereferenced later, because the tag may have been replaced by then.
  const TXMLTag* ModifiedTag = nullptr;
  QString ModifiedTagValue;
  bool SiteModified = false;
};

const QString& ModifiedTagPath() {
  static const QString path = QStringLiteral("general.modified_tag");
  return path;
}

// Has to be taken before ClearBrickValObjects runs, since the paragraph's old content survives
// only in this text.
TChoiceSnapshot SnapshotBeforeChoice(TZvTopic& topic, const TXMLTag* bv) {
  TChoiceSnapshot s;
  bv->GenerateXML(s.Xml);
  s.Mailing = topic.GetISMailingListUsed();
  s.ModifiedTag = topic.XMLData() ? topic.XMLData()->FindTag(ModifiedTagPath()) : nullptr;
  if (s.ModifiedTag) s.ModifiedTagValue = s.ModifiedTag->AsString();
  s.SiteModified = topic.ParentSite() && topic.ParentSite()->GetModified();
  return s;
}

void PutBackBeforeChoice(TZvTopic& topic, TXMLTag* bv, const TChoiceSnapshot& s) {
  // The same tag is emptied and refilled, so pointers to the paragraph itself held by callers stay
  // good; pointers to its children do not.
  bv->Clear();
  bv->ParseXML(s.Xml);
  // Written only when it differs, so that an unchanged value causes no needless write.
  if (topic.GetISMailingListUsed() != s.Mailing) topic.SetISMailingListUsed(s.Mailing);
  if (TXMLTag* data = topic.XMLData()) {
    // A mark that was there gets its old value back, and one that was not there is removed rather
    // than left empty.
    if (s.ModifiedTag)
      data->WriteString(ModifiedTagPath(), s.ModifiedTagValue);
    else
      data->DeleteTag(ModifiedTagPath());
  }
  // Comes last so that none of the writes above can leave the site marked as modified. A site that
  // already had changes before the choice keeps its mark.
  if (topic.ParentSite() && !s.SiteModified) topic.ParentSite()->SetModified(false);
}

} // namespace

TZvPictureObjectEditor::TZvPictureObjectEditor(const TZvObjectEditorContext& context)
    : TZvObjectEditor(context),
      FStyle(std::make_unique<TZvPictureStyle>(context.Binding, context.Dialogs, context.DialogParent)) {
  // The style part reports its own writes and scripts, and forwarding them lets listeners connect
  // to this editor alone.
  connect(FStyle.get(), &TZvPictureStyle::Written, this, &TZvObjectEditor::Written);
  connect(FStyle.get(), &TZvPictureStyle::ScriptRequested, this, &TZvObjectEditor::ScriptRequested);
}

TZvPictureObjectEditor::~TZvPictureObjectEditor() = default;

// ---- creation ----

void TZvPictureObjectEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  FBrowse = Button(body, "sbtParaBrowsePic", ZvTrNoop("Browse..."), "folder-image");
  FAddPictures = Button(body, "sbtParaAddSubPic", ZvTrNoop("Add multiple pictures"), "image-multiple-outline");
  FPaste = Button(body, "sbtParaPastePic", ZvTrNoop("Paste Picture"), "content-paste");
  // The helper makes the button its parent, so it is deleted with the button and no pointer to it
  // needs keeping.
  new TZvPasteButton(FPaste, FPage, TZvPasteButton::HoldsPicture);
  FEdit = Button(body, "sbtParaEditPic", ZvTrNoop("Edit Picture"), "image-edit-outline");
  FRestore = Button(body, "sbtParaRestorePic", ZvTrNoop("Restore Original Picture"), "restore");
  FClear = Button(body, "sbtParaClearPic", ZvTrNoop("Clear Picture"), "image-remove");
  FWatermark = Button(body, "sbtParagWatermark", "", "watermark");
  AddWidgetRow(c, {FBrowse, FAddPictures, FPaste, FEdit, FRestore, FClear, FWatermark});

  FThumbnail = Named(new TZvPictureBox(body), "pbxPicture");
  FThumbnail->setAccessibleName(QString::fromUtf8(ZvTrNoop("Paragraph Picture")));
  c->addWidget(FThumbnail);

  FNavigation = Named(new QWidget(body), "pnlSubPicNav");
  auto* nav = new QHBoxLayout(FNavigation);
  nav->setContentsMargins(0, 0, 0, 0);
  FPrevious = Button(FNavigation, "cbxPrevPic", ZvTrNoop("Previous image"), "chevron-left");
  FNumber = List(FNavigation, "cbxPicNum");
  FNumber->setAccessibleName(QString::fromUtf8(ZvTrNoop("Picture")));
  FNext = Button(FNavigation, "cbxNextPic", ZvTrNoop("Next image"), "chevron-right");
  nav->addWidget(FPrevious);
  nav->addWidget(FNumber);
  nav->addWidget(FNext);
  nav->addStretch(1);
  c->addWidget(FNavigation);
  FPresentation = List(body, "cbxMPMode");
  FPropagate = Button(body, "spbPropagMPMode", "", "content-duplicate");
  FNewPresentation = Named(new QLabel(QString::fromUtf8(ZvTrNoop("New !")), body), "lblNewMPMode");
  AddWidgetRow(c, {FPresentation, FPropagate, FNewPresentation});

  FAlt = Named(new QLineEdit(body), "edtImgAlt");
  FTitle = Named(new QLineEdit(body), "edtImgTitle");
  c->addWidget(FAlt);
  c->addWidget(FTitle);

  FStyle->Build(body, c);
  FillLists();
  Connect();
}

void TZvPictureObjectEditor::FillLists() {
  AddCaptionValueEntry(FPresentation, QStringLiteral("Thumbnails"), QStringLiteral("mpv"));
  AddCaptionValueEntry(FPresentation, QStringLiteral("Slider"), QStringLiteral("slider"));
  AddCaptionValueEntry(FPresentation, QStringLiteral("Slider (faster)"), QStringLiteral("slider1000"));
  AddCaptionValueEntry(FPresentation, QStringLiteral("Slider (slower)"), QStringLiteral("slider5000"));
  // Inserted at position 3, so the speeds read faster, medium, slower, although the slower entry
  // was added first.
  AddCaptionValueEntry(FPresentation, ZvTr("Slider") + QStringLiteral(" (") + ZvTr("medium") + u')',
                       QStringLiteral("slider2000"), 3);
  AddCaptionValueEntry(FPresentation, ZvTr("Comparison"), QStringLiteral("comparison"));
  // The tooltip reuses the translated question of PropagatePresentation with the quoted
  // placeholder cut out, so one catalogue text serves both.
  FPropagate->setToolTip(ZvTr("Apply this presentation \"%s\" to all products in the catalog")
                             .replace(QLatin1String(" \"%s\""), QString()));
  ShowNewFeatureHint(FNewPresentation, -3, 0);
  FAlt->setToolTip(ZvTr("Picture description (alt)"));
  FTitle->setToolTip(ZvTr("Title displayed on hover (title)"));
  QString hint = ZvTr("Watermark your pictures...");
  const qsizetype dots = hint.indexOf(QLatin1String("..."));
  if (dots >= 0) hint.remove(dots, 3);
  FWatermark->setToolTip(hint);
}

void TZvPictureObjectEditor::Connect() {
  FThumbnail->SetPainter([this](QPainter& painter, const QRect& rect) { PaintThumbnail(painter, rect); });
  connect(FThumbnail, &TZvPictureBox::clicked, this, [this] { PreviewPicture(); });
  connect(FBrowse, &QToolButton::clicked, this, [this] { Browse(false); });
  connect(FAddPictures, &QToolButton::clicked, this, [this] { Browse(true); });
  connect(FPaste, &QToolButton::clicked, this, [this] { Paste(); });
  connect(FEdit, &QToolButton::clicked, this, [this] { EditPicture(); });
  connect(FRestore, &QToolButton::clicked, this, [this] { RestorePicture(); });
  connect(FClear, &QToolButton::clicked, this, [this] { ClearPicture(); });
  connect(FWatermark, &QToolButton::clicked, this, [this] { Q_EMIT WatermarkRequested(); });
  connect(FPrevious, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(FNext, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FNumber, &QComboBox::activated, this, [this] { ShowPicture(FNumber->currentIndex(), true); });
  connect(FPresentation, &QComboBox::activated, this, [this] { PresentationChanged(); });
  connect(FPropagate, &QToolButton::clicked, this, [this] { PropagatePresentation(); });
  // textChanged also fires when ShowPicture fills the two fields. AltChanged and TitleChanged
  // return while the update guard is held, so showing a picture does not write its texts back.
  connect(FAlt, &QLineEdit::textChanged, this, [this] { AltChanged(); });
  connect(FTitle, &QLineEdit::textChanged, this, [this] { TitleChanged(); });
}

int TZvPictureObjectEditor::ShownPicture() const { return FShownPicture; }

bool TZvPictureObjectEditor::Bound() const { return FBinding.Topic() && BrickVal(); }

// ---- loading ----

void TZvPictureObjectEditor::Load() { ShowPicture(0, true); }

// Brings the whole page into line with one picture, numbered from 0. Without a bound paragraph, or
// when a topic other than an album does not use its picture field, the page is hidden and
// FShownPicture keeps its former value. With movePreview the viewer in the page is also asked to
// turn to the picture.
void TZvPictureObjectEditor::ShowPicture(int picNum, bool movePreview) {
  const auto updating = FBinding.Update();
  // Hidden up front so that the early returns and the album case, which never show them again,
  // leave them hidden.
  FPropagate->hide();
  FNewPresentation->hide();
  if (!Bound()) {
    FPage->hide();
    return;
  }
  TZvTopic* topic = FBinding.Topic();
  TXMLTag* bv = BrickVal();
  const QString type = topic->GetType();
  const bool album = type == QLatin1String("album");
  const bool catalogue = type == QLatin1String("catalogue");
  if (!album && !TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false)) {
    FPage->hide();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{FAddPictures, FNavigation, FPresentation, FClear})
    w->setVisible(!album);
  FPaste->setEnabled(!album);

  // The grid presentations exist in catalogues only.
  const QString grid = ZvTr("Grid");
  // The entry at position 1 tells whether the grid entries are in the list, so the list is changed
  // only when the topic type calls for it and repeated calls add no duplicates.
  const bool hasGrid =
      FPresentation->count() > 1 && FPresentation->itemData(1).toString() == grid + QStringLiteral("=grid-1");
  if (catalogue && !hasGrid) {
    AddCaptionValueEntry(FPresentation, grid, QStringLiteral("grid-1"), 1);
    AddCaptionValueEntry(FPresentation, grid + QStringLiteral(" 1/2"), QStringLiteral("grid-1-2"), 2);
    AddCaptionValueEntry(FPresentation, grid + QStringLiteral(" 1/2+"), QStringLiteral("grid-1-2 repeat"), 3);
    AddCaptionValueEntry(FPresentation, grid + QStringLiteral(" 1/3"), QStringLiteral("grid-1-3"), 4);
    AddCaptionValueEntry(FPresentation, grid + QStringLiteral(" 1/3+"), QStringLiteral("grid-1-3 repeat"), 5);
  } else if (!catalogue && hasGrid) {
    // Removed from the highest position down, because each removal shifts the entries behind it.
    // Positions 1 to 5 are exactly those the catalogue branch filled, so both must change
    // together.
    for (int i = 5; i >= 1; --i) FPresentation->removeItem(i);
  }

  if (!album) {
    const int count = PicCount(topic, bv);
    const bool several = count > 1;
    FNavigation->setVisible(several);
    FPresentation->setVisible(several);
    FPropagate->setVisible(several && catalogue);
    // Clamps the number to the pictures there are: with 3 pictures, 7 becomes 2. With none, count
    // - 1 is -1 and the result is 0, while the number list is set to -1, no selection.
    const int n = qMax(0, qMin(picNum, count - 1));
    FNumber->clear();
    for (int i = 1; i <= count; ++i) FNumber->addItem(QString::number(i));
    FNumber->setCurrentIndex(count > 0 ? n : -1);
    const QString mode = bv->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv"));
    // The mode is read from the paragraph each time and the list follows it; a paragraph without
    // one counts as "mpv".
    Position(FPresentation, mode);
    FNewPresentation->setVisible(several);
    EnableForPresentation();
    // Read without making one: loading writes nothing, and a paragraph without a uid has no
    // viewer in the page to move.
    const QString storedUid = bv->GetAttr(QStringLiteral("uid"));
    // Only the thumbnail viewer and the slider modes have a current picture to move to. The prefix
    // test covers "slider" as well as the timed kinds such as "slider2000"; grids and the
    // comparison get no script.
    if (movePreview && !storedUid.isEmpty() &&
        (mode == QLatin1String("mpv") || mode.startsWith(QLatin1String("slider")))) {
      const QString uid = EscapeJSString(storedUid, QString());
      if (mode == QLatin1String("mpv"))
        Q_EMIT ScriptRequested(QStringLiteral("mpv_showpic(\"%1\",%2)").arg(uid).arg(n));
      else
        Q_EMIT ScriptRequested(QStringLiteral("$(\"#carousel-%1\").carousel(%2)").arg(uid).arg(n));
    }
    picNum = n;
  }
  // Stored after the clamping, so that later edits through ShownPicture address the picture really
  // on show.
  FShownPicture = picNum;

  const IZvSiteMediaLib* ml = topic->ParentSite() ? topic->ParentSite()->MediaLib() : nullptr;
  const QString muid = PicUid(topic, bv, picNum);
  FAlt->setText(ml ? ml->GetMediaAlt(muid) : QString());
  FTitle->setText(ml ? ml->GetMediaTitle(muid) : QString());
  FStyle->Load(picNum, album);
  FPage->show();
  // update only schedules a repaint. It therefore normally happens after this method has returned
  // and released the guard, which matters because PaintThumbnail draws nothing while updating.
  FThumbnail->update();
}

void TZvPictureObjectEditor::EnableForPresentation() {
  FStyle->EnableForPresentation(BrickVal() &&
                                BrickVal()->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv")) ==
                                    QLatin1String("comparison"));
}

// ---- putting pictures in ----

bool TZvPictureObjectEditor::EditEntry(int index) {
  // A negative index keeps the picture already shown. In either case the file chosen in Browse
  // replaces the picture on show instead of being added.
  if (index >= 0 && Bound()) ShowPicture(index, true);
  return Browse(false);
}

// Turns the paragraph into a picture object, and needs a bound topic. The old objects are cleared
// first and the picture field is switched on; if no picture file is found, the user is asked for
// one. If there is still none, the snapshot is put back and the choice is refused.
TZvObjectChoice TZvPictureObjectEditor::Choose(TXMLTag* bv) {
  TZvTopic* topic = FBinding.Topic();
  const TChoiceSnapshot before = SnapshotBeforeChoice(*topic, bv);
  ClearBrickValObjects(*topic, bv);
  topic->BrickVal_SetFieldUsed(bv, ParagraphObjectName(Kind()), true, false);
  // The panel shows the picture page before the file dialog opens over it.
  Q_EMIT ShowAgainRequested(TZvPreviewScope::None, true);
  // Judged by the file on disk, not by what the dialog returned. It is asked twice: a paragraph
  // that already has a usable picture needs no dialog, and after the dialog it decides between
  // keeping and undoing.
  const auto hasPicture = [&] {
    return QFileInfo::exists(topic->BrickVal_GetPic(bv, 0, kChosenPictureMinSize, false));
  };
  if (!hasPicture()) {
    EditEntry(-1);
    if (!hasPicture()) {
      // The old content must be back before the panel is told to show again, or it would show the
      // abandoned picture object.
      PutBackBeforeChoice(*topic, bv, before);
      Q_EMIT ShowAgainRequested(TZvPreviewScope::None, true);
      return TZvObjectChoice::Refused;
    }
  }
  FPage->show();
  return TZvObjectChoice::Shown;
}

// Puts in one picture, given as a file path or, with isMuid, as a media library id. Adding appends
// it and turns to it; otherwise it takes the place of the picture shown. A replacement does not
// refill the alt and title fields, so callers that need them fresh call ShowPicture afterwards, as
// Paste does.
void TZvPictureObjectEditor::SetPicture(const QString& fileOrMuid, bool add, bool isMuid) {
  if (!Bound()) return;
  TZvTopic* topic = FBinding.Topic();
  TXMLTag* bv = BrickVal();
  {
    // The inner block releases the wait cursor and the update guard before Write is called.
    TDVWaitCursor wait;
    const auto updating = FBinding.Update();
    if (add) {
      if (isMuid)
        topic->BrickVal_AddPicMUID(bv, fileOrMuid);
      else
        topic->BrickVal_AddPic(bv, fileOrMuid);
      ShowPicture(PicCount(topic, bv) - 1, true);
    } else if (isMuid) {
      // In place of the picture shown, as a file replaces it.
      topic->BrickVal_SetPicUID(bv, fileOrMuid, ShownPicture());
    } else {
      topic->BrickVal_SetPic(bv, ShownPicture(), fileOrMuid);
    }
  }
  Write(TZvPreviewScope::Object);
  FThumbnail->update();
}

void TZvPictureObjectEditor::SetPictures(const QStringList& list, bool add, bool isMuid) {
  if (list.isEmpty() || !Bound()) return;
  // Past this point the list has at least two entries, so something is left to append even after
  // the first one is taken as the replacement.
  if (list.size() == 1) {
    SetPicture(list.first(), add, isMuid);
    return;
  }
  TZvTopic* topic = FBinding.Topic();
  TXMLTag* bv = BrickVal();
  {
    TDVWaitCursor wait;
    const auto updating = FBinding.Update();
    QStringList rest = list;
    // Without add, the first entry replaces the picture shown and the others go to the end. With 3
    // pictures, number 1 on show and 3 files chosen, number 1 is replaced, two are appended, and
    // number 4, the last of 5, is shown.
    if (!add) {
      const QString first = rest.takeFirst();
      if (isMuid)
        topic->BrickVal_SetPicUID(bv, first, ShownPicture());
      else
        topic->BrickVal_SetPic(bv, ShownPicture(), first);
    }
    if (isMuid)
      topic->BrickVal_AddPicsMUIDs(bv, rest);
    else
      topic->BrickVal_AddPics(bv, rest);
    ShowPicture(PicCount(topic, bv) - 1, true);
  }
  Write(TZvPreviewScope::Object);
  FThumbnail->update();
}

// Returns true only when pictures were handed to SetPictures; a cancelled dialog, an empty choice
// or a missing file gives false and changes nothing.
bool TZvPictureObjectEditor::Browse(bool add) {
  if (FBinding.Updating() || !Bound()) return false;
  TZvTopic* topic = FBinding.Topic();
  TZvMediaLib* ml = MediaLibOfTopic(topic);
  if (PictureCtrlHeld()) {
    TZvDialogOpenMediaPics picker(FDialogParent);
    if (picker.NothingToChoose()) {
      AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
      return false;
    }
    if (!RunDialog(picker) || picker.ChosenUid().isEmpty()) return false;
    SetPictures(picker.ChosenUids(), add, true);
    const QString first = PicUid(topic, BrickVal(), 0);
    const auto updating = FBinding.Update();
    FAlt->setText(ml ? ml->GetMediaAlt(first) : QString());
    FTitle->setText(ml ? ml->GetMediaTitle(first) : QString());
    return true;
  }
  const QString current = ml ? ml->GetMediaSrcFile(PicUid(topic, BrickVal(), 0)) : QString();
  TZvSysDialogBrowsePicture dialog(FDialogParent, current);
  // An album takes a single file here, other topics may take several at once.
  dialog.SetMultiSel(topic->GetType() != QLatin1String("album"));
  if (!RunDialog(dialog)) return false;
  const QStringList files = dialog.SelectedPics();
  if (files.isEmpty() || !QFileInfo::exists(files.first())) return false;
  SetPictures(files, add, false);
  return true;
}

void TZvPictureObjectEditor::Paste() {
  if (!Bound()) return;
  const QImage image = QApplication::clipboard()->image();
  if (image.isNull()) {
    AppServices().MessageBox(ZvTr("Zarvo can't find any picture to paste from the clipboard."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  if (!ml) return;
  // Straight from memory into the library, with the texts of the picture it replaces.
  const QString current = PicUid(FBinding.Topic(), BrickVal(), ShownPicture());
  QString uid;
  {
    TDVWaitCursor wait;
    uid = ml->AddMediaImage(image, QStringLiteral("pic.jpg"), ml->GetMediaTitle(current), ml->GetMediaAlt(current));
  }
  // No id means the library took nothing in, and the paragraph keeps its present picture.
  if (uid.isEmpty()) return;
  SetPicture(uid, false, true);
  // Refills the alt, title and style controls for the new media. The false leaves the viewer in
  // the page where it is, as the picture number has not changed.
  ShowPicture(ShownPicture(), false);
}

void TZvPictureObjectEditor::EditPicture() {
  if (!Bound()) return;
  TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  if (!ml) return;
  // EditImage returns the id of the edited picture, which takes the old one's place at the same
  // number. An empty id leaves the paragraph untouched and nothing is written.
  const QString edited = ml->EditImage(PicUid(FBinding.Topic(), BrickVal(), ShownPicture()));
  if (edited.isEmpty()) return;
  FBinding.Topic()->BrickVal_SetPicUID(BrickVal(), edited, ShownPicture());
  FThumbnail->update();
  Write(TZvPreviewScope::Object);
}

void TZvPictureObjectEditor::PreviewPicture() {
  if (!Bound()) return;
  const QString file = FBinding.Topic()->BrickVal_GetPic(BrickVal(), ShownPicture(), kPreviewMinSize, false);
  // With no picture file to preview, a click on the thumbnail becomes a way to choose one.
  if (file.isEmpty() || !QFileInfo::exists(file)) {
    Browse(false);
    return;
  }
  // An SVG is opened by its path instead of in the preview window.
  if (FileKind(file) == QLatin1String("svg")) {
    OpenLocalPathOrTell(file);
    return;
  }
  // The preview is owned by the parent of the dialog parent when there is one, otherwise by the
  // dialog parent itself, which may be null.
  QWidget* owner = FDialogParent && FDialogParent->parentWidget() ? FDialogParent->parentWidget() : FDialogParent;
  TZvFormImagePreview preview(owner, file);
  RunDialog(preview);
}

void TZvPictureObjectEditor::ClearPicture() {
  if (!Bound()) return;
  if (!PictureCtrlHeld() && AppServices().MessageBox(ZvTr("Clear picture?"), TZvMsgKind::Confirmation,
                                                     mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  FBinding.Topic()->BrickVal_DelPic(BrickVal(), ShownPicture());
  // Once the last picture is gone the signal takes the place of ShowPicture and Write, so whoever
  // listens has to bring the page and the paragraph up to date.
  if (PicCount(FBinding.Topic(), BrickVal()) == 0) {
    Q_EMIT LastPictureCleared();
    return;
  }
  ShowPicture(0, true);
  Write(TZvPreviewScope::Object);
}

void TZvPictureObjectEditor::RestorePicture() {
  if (FBinding.Updating() || !Bound()) return;
  TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  if (!ml) return;
  const QString uid = PicUid(FBinding.Topic(), BrickVal(), ShownPicture());
  const QString source = ml->GetMediaSrcFile(uid);
  // The library remembers the file each picture came from. Restoring puts that file in again in
  // place of the picture shown, so it depends on the file still being on disk; otherwise the user
  // may browse for it.
  if (!source.isEmpty() && QFileInfo(source).isFile()) {
    if (!PictureCtrlHeld() && AppServices().MessageBox(ZvTr("Restore original image?"), TZvMsgKind::Confirmation,
                                                       mbYes | mbNo | mbCancel, mbYes) != mbYes)
      return;
    SetPicture(source, false, false);
    // SetPicture has already called Write for the object; this second call asks for the wider page
    // scope.
    Write(TZvPreviewScope::Page);
    return;
  }
  QString text = ZvTr(
      "Zarvo can't find anymore the original file for this picture (%s)\r\n\r\nDo you want to locate it yourself?");
  text.replace(QLatin1String("%s"), QDir::toNativeSeparators(ml->GetMediaSrc(uid)));
  if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) == mbYes) Browse(false);
}

// ---- the picture shown and the presentation ----

void TZvPictureObjectEditor::Step(int delta) {
  if (!Bound()) return;
  // With Ctrl the picture itself moves, and the steps below then follow it. With 4 pictures and
  // number 1 on show, a step of 1 moves it after its neighbour and shows number 2, the same
  // picture in its new place.
  if (PictureCtrlHeld()) {
    if (delta < 0)
      FBinding.Topic()->BrickVal_MovePicBefore(BrickVal(), ShownPicture());
    else
      FBinding.Topic()->BrickVal_MovePicAfter(BrickVal(), ShownPicture());
    Write(TZvPreviewScope::Object);
  }
  // Held inside the list, so there is no wrapping: on the last of 4 pictures, 3 + 1 is cut back to
  // 3. For an empty list the upper bound becomes 0 instead of -1, which keeps the bounds in order.
  FNumber->setCurrentIndex(qBound(0, FNumber->currentIndex() + delta, qMax(0, FNumber->count() - 1)));
  ShowPicture(FNumber->currentIndex(), true);
}

void TZvPictureObjectEditor::PresentationChanged() {
  if (FBinding.Updating() || !Bound()) return;
  // Stored before EnableForPresentation, which reads the mode from the paragraph and not from the
  // list.
  BrickVal()->WriteString(QStringLiteral("picture.multi_mode"), ChosenValue(FPresentation));
  EnableForPresentation();
  Write(TZvPreviewScope::Object);
  Q_EMIT ScriptRequested(QStringLiteral("mpv_filterthumbs(\"%1\", [])")
                             .arg(EscapeJSString(FBinding.Topic()->BrickVal_GetUId(BrickVal()), QString())));
}

void TZvPictureObjectEditor::PropagatePresentation() {
  TZvTopic* topic = FBinding.Topic();
  // The list can have no selection, and then there is no presentation to pass on.
  if (!topic || topic->GetType() != QLatin1String("catalogue") || FPresentation->currentIndex() < 0) return;
  const QString entry = FPresentation->currentData().toString();
  // An entry has the form "Grid=grid-1": the part before the equals sign names the presentation in
  // the question, and StyleEntryClass supplies the value written to the items.
  const QString caption = TextBeforeChar(u'=', entry);
  const QString value = StyleEntryClass(entry);
  QString text = ZvTr("Apply this presentation \"%s\" to all products in the catalog");
  text.replace(QLatin1String("%s"), caption);
  if (SMEConfirm(text + QStringLiteral("?"), smeOkCancel, QStringLiteral("PropagMPMode")) != mrOk) return;
  // Only the first paragraph of each item is changed. Items without one are passed over.
  for (TXMLTag* item : topic->Item_GetAllItems())
    if (TXMLTag* bv = topic->Item_GetFirstBrickVal(item)) bv->WriteString(QStringLiteral("picture.multi_mode"), value);
  Write(TZvPreviewScope::None);
}

void TZvPictureObjectEditor::AltChanged() {
  if (FBinding.Updating() || !Bound()) return;
  TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  if (!ml) return;
  // The text belongs to the media library's entry for this picture, not to the paragraph, so it
  // stays with the media id.
  ml->SetMediaAlt(PicUid(FBinding.Topic(), BrickVal(), ShownPicture()), FAlt->text());
  Write(TZvPreviewScope::None);
}

void TZvPictureObjectEditor::TitleChanged() {
  if (FBinding.Updating() || !Bound()) return;
  TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  if (!ml) return;
  ml->SetMediaTitle(PicUid(FBinding.Topic(), BrickVal(), ShownPicture()), FTitle->text());
  Write(TZvPreviewScope::Object);
}

// ---- drawing ----

void TZvPictureObjectEditor::PaintThumbnail(QPainter& painter, const QRect& rect) {
  // While controls are being refilled the picture number and the paragraph may not agree yet, so
  // nothing is drawn.
  if (FBinding.Updating() || !Bound()) return;
  const TZvMediaLib* ml = MediaLibOfTopic(FBinding.Topic());
  // The library is asked for a size in device pixels: a box 200 wide on a screen with ratio 1.5
  // needs 300, or the thumbnail would look blurred.
  const int size = int(rect.width() * FThumbnail->devicePixelRatioF());
  QString file =
      ml ? ml->GetMediaFullPath(PicUid(FBinding.Topic(), BrickVal(), ShownPicture()), size, false, false) : QString();
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    // A missing file clears the box to the window colour, so no earlier picture stays visible.
    painter.fillRect(rect, FThumbnail->palette().color(QPalette::Window));
    return;
  }
  // An SVG is represented by a fixed image from the templates folder instead of its own content.
  if (FileKind(file) == QLatin1String("svg")) file = TemplatesDir() + QStringLiteral("images/svg.png");
  DrawPicThumb(file, painter, rect, false, QStringLiteral("<auto>"));
}
