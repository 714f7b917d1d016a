/*
 * Edits the audio.* values of an object: three switches and two source fields, each tied to one
 * file extension. Build makes the controls and Load fills them from the object's tag; Load does
 * nothing until Build has run. Changes go back through SwitchChanged and SourceChanged, which
 * write the tag and choose how much of the preview to renew. A file picked in the dialog isn't
 * stored by EditEntry itself: it is put in the field of its format, whose textChanged signal leads
 * to SourceChanged.
 */
#include "fzvAudioEditor.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvMediaEditorControls.h"
#include "uzvMediaSourceEdits.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTopic.h"

TZvAudioEditor::TZvAudioEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvAudioEditor::~TZvAudioEditor() = default;

void TZvAudioEditor::Build(QWidget* body) {
  // Load checks this parent and leaves the controls as they are while it is hidden.
  FPage = body->parentWidget();
  FAutoplay = Check(body, "chkAudioH5Autoplay", ZvTrNoop("Auto Start"));
  FLoop = Check(body, "chkAudioH5Loop", ZvTrNoop("Loop"));
  FPreload = Check(body, "chkAudioH5Preload", ZvTrNoop("Auto Preload"));
  auto* switches = new QHBoxLayout;
  for (QCheckBox* c : {FAutoplay, FLoop, FPreload}) {
    switches->addWidget(c);
    connect(c, &QCheckBox::toggled, this, [this] { SwitchChanged(); });
  }
  switches->addStretch(1);
  Column(body)->addLayout(switches);
  QFormLayout* form = zvmedia::Rows(body);
  // The pointer to member lets one loop create both fields and still set FMp3 and FOgg, which Load
  // and EditEntry use by name.
  const struct {
    QLineEdit* TZvAudioEditor::*Edit;
    const char* Name;
    const char* Ext;
    const char* Caption;
  } formats[] = {{&TZvAudioEditor::FMp3, "edtMP3", ".mp3", ZvTrNoop("MP3 audio")},
                 {&TZvAudioEditor::FOgg, "edtOgg", ".ogg", ZvTrNoop("OGG audio")}};
  for (const auto& f : formats) {
    auto* edit = Named(new QLineEdit(body), f.Name);
    // The extension the edit accepts, as its help keyword.
    edit->setProperty("HelpKeyword", QString::fromLatin1(f.Ext));
    edit->setPlaceholderText(
        ZvTr("File or web address ending with %s").replace(QLatin1String("%s"), QString::fromLatin1(f.Ext)));
    form->addRow(zvmedia::Caption(body, f.Caption, edit), edit);
    this->*f.Edit = edit;
    // textChanged fires for setText as well as for typing, so Load and EditEntry also end up in
    // SourceChanged; Writable decides there whether anything is stored.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { SourceChanged(edit); });
  }
  FBrowse = zvmedia::Tool(body, "sbAudioH5Browse", ZvTrNoop("Browse..."), "folder-open-outline");
  FInfo = Named(new TDVHtmlLabel(body), "htmAudioH5Info");
  FInfo->SetMarkup(QStringLiteral("<a:nop>") + ZvTr("About audio formats...") + QStringLiteral("</a>"));
  form->addRow(zvmedia::Line(body, {FBrowse, FInfo}));
  connect(FBrowse, &QToolButton::clicked, this, [this] { EditEntry(-1); });
  connect(FInfo, &QLabel::linkActivated, this, [] { ShowFormats(); });
}

void TZvAudioEditor::Load() {
  TXMLTag* bv = BrickVal();
  // For a child widget, isHidden tells whether the page itself was hidden, not whether it can be
  // seen: a page inside an invisible parent is still filled.
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  FAutoplay->setChecked(bv->ReadBool(QStringLiteral("audio.autoplay"), false));
  FLoop->setChecked(bv->ReadBool(QStringLiteral("audio.loop"), false));
  FPreload->setChecked(bv->ReadBool(QStringLiteral("audio.preload"), false));
  TZvSite* site = FBinding.Topic()->ParentSite();
  for (QLineEdit* edit : {FMp3, FOgg}) {
    edit->setText(zvmedia::SourceShown(site, bv, QStringLiteral("audio"), edit));
    // A default palette removes any colour the field was given for its former text.
    edit->setPalette(QPalette());
  }
}

void TZvAudioEditor::SwitchChanged() {
  if (!Writable()) return;
  // The three switches are written at every click of one of them.
  BrickVal()->WriteBool(QStringLiteral("audio.autoplay"), FAutoplay->isChecked());
  BrickVal()->WriteBool(QStringLiteral("audio.loop"), FLoop->isChecked());
  BrickVal()->WriteBool(QStringLiteral("audio.preload"), FPreload->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvAudioEditor::SourceChanged(QLineEdit* edit) {
  if (!Writable()) return;
  if (!zvmedia::StoreSource(FBinding.Topic()->ParentSite(), BrickVal(), QStringLiteral("audio"), edit)) {
    // Only the edited mark was stored.
    Write(TZvPreviewScope::None);
    return;
  }
  Write(TZvPreviewScope::Object);
}

bool TZvAudioEditor::EditEntry(int) {
  const QString file = zvmedia::ChooseMediaFile(
      FDialogParent, [this](QDialog& d) { return RunDialog(d); }, ZvTr("Audio files"), QStringLiteral("*.mp3 *.ogg"));
  if (file.isEmpty()) return false;
  // The suffix is what follows the last dot, in lower case: "Song.live.MP3" gives "mp3" and goes
  // to FMp3.
  const QString ext = QFileInfo(file).suffix().toLower();
  QLineEdit* edit = ext == QLatin1String("mp3") ? FMp3 : ext == QLatin1String("ogg") ? FOgg : nullptr;
  // Another extension, or none, changes no field and counts as no choice.
  if (!edit) {
    AppServices().MessageBox(ZvTr("Please select a .mp3 or .ogg file"), TZvMsgKind::Information, mbOK, mbOK);
    return false;
  }
  // The signal comes only if the text differs, so choosing the file already shown stores nothing
  // again but still returns true.
  edit->setText(file);
  return true;
}

void TZvAudioEditor::ShowFormats() {
  SMEConfirm(
      ZvTr("To be heard in every browser, publish your music in two formats, MP3 and OGG. If you keep only one, "
           "choose MP3. Only the OGG format plays in the editor's preview. You may also enter the address of a "
           "music file on another site."));
}
