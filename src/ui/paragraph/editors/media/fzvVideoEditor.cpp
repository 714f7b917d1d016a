/*
 * Edits the video.* values of an object: the player's size and switches, three sources told apart
 * by extension, and a poster. Load fills the player's options even on a hidden page, but the
 * sources only when the page isn't hidden. PlayerChanged writes all six player values together
 * from the controls, so these must hold the object's values before a user changes one. A picked
 * file travels through its field's textChanged to SourceChanged, while the poster is written
 * straight to the tag. An accepted source removes the poster, so the poster has to be chosen last.
 */
#include "fzvVideoEditor.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvMediaLib.h"
#include "uzvMediaSourceEdits.h"
#include "uzvNamedWidget.h"
#include "uzvPictureDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"

TZvVideoEditor::TZvVideoEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvVideoEditor::~TZvVideoEditor() = default;

void TZvVideoEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  // The player.
  auto* player = new QFormLayout;
  column->addLayout(player);
  FWidth =
      zvmedia::List(body, "cbxVideoH5playerW",
                    {QStringLiteral("425px"), QStringLiteral("480px"), QStringLiteral("640px"), QStringLiteral("960px"),
                     QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%")},
                    true);
  FHeight = zvmedia::List(body, "cbxVideoH5playerH", zvmedia::PlayerHeights(), true);
  player->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), FWidth), FWidth);
  player->addRow(zvmedia::Caption(body, ZvTrNoop("Height"), FHeight), FHeight);
  FControls = Check(body, "chkVideoH5Controls", ZvTrNoop("Controls"));
  FAutoplay = Check(body, "chkVideoH5Autoplay", ZvTrNoop("Auto Start"));
  FLoop = Check(body, "chkVideoH5Loop", ZvTrNoop("Loop"));
  FPreload = Check(body, "chkVideoH5Preload", ZvTrNoop("Auto Preload"));
  // toggled also fires when Load sets a box, so PlayerChanged can run in the middle of a fill; its
  // Writable test decides whether anything is written.
  for (QCheckBox* c : {FControls, FAutoplay, FLoop, FPreload}) {
    player->addRow(c);
    connect(c, &QCheckBox::toggled, this, [this] { PlayerChanged(); });
  }
  for (QComboBox* c : {FWidth, FHeight}) {
    connect(c, &QComboBox::activated, this, [this] { PlayerChanged(); });
    // A typed size is written when Enter is pressed or the focus leaves the field, not at every
    // key, so the preview isn't renewed for each digit.
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { PlayerChanged(); });
  }
  // The sources.
  QFormLayout* sources = FormBelow(body);
  // Each row ties a field's member to its object name, extension and caption. A further format
  // needs a row here, a member, a place in Load's list and a case in EditEntry with its file
  // filter.
  const struct {
    QLineEdit* TZvVideoEditor::*Edit;
    const char* Name;
    const char* Ext;
    const char* Caption;
  } formats[] = {{&TZvVideoEditor::FMp4, "edtMP4", ".mp4", ZvTrNoop("MP4 video")},
                 {&TZvVideoEditor::FWebM, "edtWebM", ".webm", ZvTrNoop("WebM video")},
                 {&TZvVideoEditor::FOgv, "edtOgv", ".ogv", ZvTrNoop("OGV video")}};
  for (const auto& f : formats) {
    auto* edit = Named(new QLineEdit(body), f.Name);
    // The extension the edit accepts, as its help keyword.
    edit->setProperty("HelpKeyword", QString::fromLatin1(f.Ext));
    edit->setPlaceholderText(
        ZvTr("File or web address ending with %s").replace(QLatin1String("%s"), QString::fromLatin1(f.Ext)));
    sources->addRow(zvmedia::Caption(body, f.Caption, edit), edit);
    this->*f.Edit = edit;
    // The field's pointer is captured by value, so each connection keeps its own field after the
    // loop has moved on.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { SourceChanged(edit); });
  }
  // The file dialog, the poster and the formats' advice.
  FBrowse = zvmedia::Tool(body, "sbVideoH5Browse", ZvTrNoop("Browse..."), "folder-open-outline");
  FPoster = zvmedia::Tool(body, "sbVideoH5Poster", ZvTrNoop("Poster"), "image-outline");
  FInfo = Named(new TDVHtmlLabel(body), "htmVideoH5Info");
  FInfo->SetMarkup(QStringLiteral("<a:nop>") + ZvTr("About video formats...") + QStringLiteral("</a>"));
  zvmedia::Rows(body)->addRow(zvmedia::Line(body, {FBrowse, FPoster, FInfo}));
  connect(FBrowse, &QToolButton::clicked, this, [this] { EditEntry(-1); });
  connect(FPoster, &QToolButton::clicked, this, [this] { BrowsePoster(); });
  connect(FInfo, &QLabel::linkActivated, this, [] { ShowFormats(); });
}

void TZvVideoEditor::Load() {
  TXMLTag* bv = BrickVal();
  // FPage isn't tested yet at this point, and the player's controls are used right below, so Build
  // must have run before Load is called with an object.
  if (!bv || !FBinding.Topic()) return;
  // The player's options are shown whatever page shows.
  FWidth->setCurrentText(bv->ReadString(QStringLiteral("video.width"), QStringLiteral("100%")));
  // The height is shown in another form than it is stored: ShownVideoHeight converts here and
  // StoredVideoHeight converts back in PlayerChanged. Changing one calls for changing the other.
  FHeight->setCurrentText(ShownVideoHeight(bv->ReadString(QStringLiteral("video.height"), QStringLiteral("56.25%"))));
  FControls->setChecked(bv->ReadBool(QStringLiteral("video.controls"), true));
  FAutoplay->setChecked(bv->ReadBool(QStringLiteral("video.autoplay"), false));
  FLoop->setChecked(bv->ReadBool(QStringLiteral("video.loop"), false));
  FPreload->setChecked(bv->ReadBool(QStringLiteral("video.preload"), false));
  // From here on only the sources are concerned; they keep their former text while the page is
  // hidden.
  if (!FPage || FPage->isHidden()) return;
  TZvSite* site = FBinding.Topic()->ParentSite();
  for (QLineEdit* edit : {FMp4, FWebM, FOgv}) {
    // This setText reaches SourceChanged, which can delete the poster, so filling the fields
    // relies on Writable refusing writes during a load.
    edit->setText(zvmedia::SourceShown(site, bv, QStringLiteral("video"), edit));
    edit->setPalette(QPalette());
  }
}

void TZvVideoEditor::PlayerChanged() {
  if (!Writable()) return;
  TXMLTag* bv = BrickVal();
  // All six values are written whichever control changed, so defaults that Load only showed become
  // stored values: a click on Loop also stores a width of "100%" if none was set.
  bv->WriteString(QStringLiteral("video.width"), FWidth->currentText());
  bv->WriteString(QStringLiteral("video.height"), StoredVideoHeight(FHeight->currentText()));
  bv->WriteBool(QStringLiteral("video.controls"), FControls->isChecked());
  bv->WriteBool(QStringLiteral("video.autoplay"), FAutoplay->isChecked());
  bv->WriteBool(QStringLiteral("video.loop"), FLoop->isChecked());
  bv->WriteBool(QStringLiteral("video.preload"), FPreload->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvVideoEditor::SourceChanged(QLineEdit* edit) {
  if (!Writable()) return;
  // The return value separates an accepted source from text that is still incomplete or
  // unsuitable. Only the first goes on to drop the poster and renew the object's preview.
  if (!zvmedia::StoreSource(FBinding.Topic()->ParentSite(), BrickVal(), QStringLiteral("video"), edit)) {
    // Only the edited mark was stored.
    Write(TZvPreviewScope::None);
    return;
  }
  // A new source drops the poster taken from the former one.
  BrickVal()->DeleteTag(QStringLiteral("video.muid_poster"));
  Write(TZvPreviewScope::Object);
}

bool TZvVideoEditor::EditEntry(int) {
  const QString file = zvmedia::ChooseMediaFile(
      FDialogParent, [this](QDialog& d) { return RunDialog(d); }, ZvTr("Video files"),
      QStringLiteral("*.mp4 *.webm *.ogv"));
  if (file.isEmpty()) return false;
  // Only the part after the last dot counts, in lower case: "clip.final.WEBM" gives "webm" and
  // selects FWebM.
  const QString ext = QFileInfo(file).suffix().toLower();
  QLineEdit* edit = ext == QLatin1String("mp4")    ? FMp4
                    : ext == QLatin1String("webm") ? FWebM
                    : ext == QLatin1String("ogv")  ? FOgv
                                                   : nullptr;
  // A file of another kind, or without an extension, is answered with a message; no field changes
  // and the result is the same as for a cancel.
  if (!edit) {
    AppServices().MessageBox(ZvTr("Please select a .mp4, .webm or .ogv file"), TZvMsgKind::Information, mbOK, mbOK);
    return false;
  }
  // The return value reports that a file was chosen, not that it was stored: the storing happens
  // in SourceChanged, called through the signal.
  edit->setText(file);
  return true;
}

void TZvVideoEditor::BrowsePoster() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvSysDialogBrowsePicture dialog(FDialogParent, QString());
  if (!RunDialog(dialog) || dialog.SelectedPics().isEmpty()) return;
  // Only the first picture counts, even if the dialog returns several.
  const QString file = dialog.SelectedPics().first();
  // A folder or a path that doesn't exist ends the choice silently, before the media library is
  // touched.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  TZvSite* site = FBinding.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  // With no site or no library the id stays empty, and the return below keeps the former poster.
  const QString muid = ml ? ml->AddMedia(file, QString(), QString(), QString(), QString(), 0) : QString();
  if (muid.isEmpty()) return;
  // The tag holds the id in the media library and not the file's path. It is the same key that
  // SourceChanged deletes when a source is accepted.
  BrickVal()->WriteString(QStringLiteral("video.muid_poster"), muid);
  Write(TZvPreviewScope::Object);
}

void TZvVideoEditor::ShowFormats() {
  SMEMessageDlg(mtInformation,
                ZvTr("To be seen in every browser, publish your video in three formats, MP4, WebM and OGV. If you keep "
                     "only one, choose MP4 with the H264 codec. A free video transcoder such as "
                     "<a href=\"https://handbrake.fr\">HandBrake</a> makes them. Only the WebM format plays in the "
                     "editor's preview. You may also enter the address of a video file on another site."));
}
