/*
 * Builds the option page for a YouTube object and moves values between its controls and the
 * "youtube." entries of the paragraph. Build creates and connects the controls, Load fills them
 * from the stored values, and LinkChanged and SizeChanged store what the user enters and report it
 * through Write. A link can also change the height, so LinkChanged writes both entries and brings
 * the height list into line.
 */
#include "fzvYouTubeEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvNamedWidget.h"
#include "uzvEmbedObjects.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

TZvYouTubeEditor::TZvYouTubeEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvYouTubeEditor::~TZvYouTubeEditor() = default;

void TZvYouTubeEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  QFormLayout* form = zvmedia::Rows(body);
  FLink = Named(new QLineEdit(body), "edtYTadd");
  FLink->setPlaceholderText(ZvTr("Copy & Paste the video link from YouTube"));
  FAdd = zvmedia::Tool(body, "sbtYTadd", ZvTrNoop("Add"), "check");
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Video"), FLink), zvmedia::Line(body, {FLink, FAdd}));
  FWidth = zvmedia::List(body, "cbxYTplayerW", zvmedia::PlayerWidths(), true);
  FHeight = zvmedia::List(body, "cbxYTplayerH", zvmedia::PlayerHeights(), true);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), FWidth), FWidth);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Height"), FHeight), FHeight);
  FShowRelated = Check(body, "chkYTshowRelated", ZvTrNoop("Show related videos"));
  FFullScreen = Check(body, "chkYTallowFullScreen", ZvTrNoop("Show full screen button"));
  FFullScreen->hide();
  form->addRow(FShowRelated);
  form->addRow(FFullScreen);
  connect(FLink, &QLineEdit::textChanged, this, [this] { LinkChanged(); });
  connect(FAdd, &QToolButton::clicked, this, [this] { LinkChanged(); });
  Options().Bind(FShowRelated, zvoptions::kYouTubeShowRelated);
  // The full screen button shows with the next refresh.
  Options().Bind(FFullScreen, zvoptions::kYouTubeFullScreen, TZvPreviewScope::None);
  for (QComboBox* box : {FWidth, FHeight}) {
    connect(box, &QComboBox::activated, this, [this] { SizeChanged(); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { SizeChanged(); });
  }
}

void TZvYouTubeEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  FLink->setText(ReadSiteLocString(bv, QStringLiteral("youtube.videos"), SampleVideoAddress(false)));
  // The default of 450px is not among PlayerWidths, so SelectEntry finds no entry and puts the
  // text itself into the box. This works only because the list was made editable.
  zvmedia::SelectEntry(FWidth, bv->ReadString(QStringLiteral("youtube.width"), QStringLiteral("450px")));
  zvmedia::SelectEntry(FHeight,
                       ShownVideoHeight(bv->ReadString(QStringLiteral("youtube.height"), QStringLiteral("56.25%"))));
  Options().Load();
}

void TZvYouTubeEditor::LinkChanged() {
  if (!Writable()) return;
  const QString url = NormalizeYouTubeURL(FLink->text());
  // An address that does not normalise leaves the stored video alone, so a half-typed link never
  // wipes it. The Vimeo editor clears its video in the same case.
  if (url.isEmpty()) return;
  if (TZvSite* site = FBinding.Topic()->ParentSite())
    site->WriteLocString(BrickVal(), QStringLiteral("youtube.videos"), url);
  else
    BrickVal()->WriteString(QStringLiteral("youtube.videos"), url);
  // The test reads the text as typed, not the normalised address that was stored.
  if (IsYouTubeShortsLink(FLink->text())) {
    // An upright 9:16 player is 16 / 9 = 177.77% as high as it is wide. The percentage is stored
    // while the list shows the ratio. Other links leave the height as it stands.
    BrickVal()->WriteString(QStringLiteral("youtube.height"), QStringLiteral("177.77%"));
    const auto updating = FBinding.Update();
    zvmedia::SelectEntry(FHeight, QStringLiteral("9:16"));
  }
  Write(TZvPreviewScope::Object);
}

void TZvYouTubeEditor::SizeChanged() {
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("youtube.width"), FWidth->currentText());
  BrickVal()->WriteString(QStringLiteral("youtube.height"), StoredVideoHeight(FHeight->currentText()));
  Write(TZvPreviewScope::Object);
}
