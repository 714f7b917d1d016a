/*
 * Builds the option page for a Vimeo object and keeps it in step with the object's "vimeo."
 * values. Build must run first, since it creates the controls and connects them. Load then copies
 * the stored values into them, and LinkChanged and SizeChanged carry the user's edits back, each
 * closing with Write. The check boxes bypass these methods: they are bound to option keys, and
 * Options() loads them.
 */
#include "fzvVimeoEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

TZvVimeoEditor::TZvVimeoEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvVimeoEditor::~TZvVimeoEditor() = default;

void TZvVimeoEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  // The video pages' hint (the catalogues' text), with the link to Vimeo.
  FHint = Named(new TDVHtmlLabel(body), "htmVimeoLbl");
  FHint->SetMarkup(ZvTr("Copy && Paste the video link from") + QStringLiteral(" <a:https://vimeo.com>Vimeo</a>"));
  Column(body)->addWidget(FHint);
  QFormLayout* form = zvmedia::Rows(body);
  FLink = Named(new QLineEdit(body), "edtVimeoAdd");
  FAdd = zvmedia::Tool(body, "imgVimeoAdd", ZvTrNoop("Add"), "check");
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Video"), FLink), zvmedia::Line(body, {FLink, FAdd}));
  FWidth = zvmedia::List(body, "cbxVimeoW", zvmedia::PlayerWidths(), true);
  FHeight = zvmedia::List(body, "cbxVimeoH", zvmedia::PlayerHeights(), true);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), FWidth), FWidth);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Height"), FHeight), FHeight);
  FFullScreen = Check(body, "chkVimeoAllowFullScreen", ZvTrNoop("Allow full screen"));
  FAutoStart = Check(body, "chkVimeoAutoStart", ZvTrNoop("Auto Start"));
  FLoop = Check(body, "chkVimeoLoop", ZvTrNoop("Loop"));
  for (QCheckBox* c : {FFullScreen, FAutoStart, FLoop}) form->addRow(c);
  connect(FLink, &QLineEdit::textChanged, this, [this] { LinkChanged(); });
  // The button repeats what typing has already done, because textChanged stores the link at each
  // change of the text.
  connect(FAdd, &QToolButton::clicked, this, [this] { LinkChanged(); });
  for (QComboBox* box : {FWidth, FHeight}) {
    // Neither activated nor textEdited fires when code sets the box, so filling the lists in Load
    // does not run SizeChanged.
    connect(box, &QComboBox::activated, this, [this] { SizeChanged(); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { SizeChanged(); });
  }
  // The switches show with the next refresh.
  // The player's options show with the next refresh.
  Options().Bind(FFullScreen, zvoptions::kVimeoFullScreen, TZvPreviewScope::None);
  Options().Bind(FAutoStart, zvoptions::kVimeoAutoStart, TZvPreviewScope::None);
  Options().Bind(FLoop, zvoptions::kVimeoLoop, TZvPreviewScope::None);
}

void TZvVimeoEditor::Load() {
  TXMLTag* bv = BrickVal();
  // isHidden asks whether the page itself was hidden, not whether a parent is out of sight, so a
  // page on a covered tab still loads.
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  FLink->setText(ReadSiteLocString(bv, QStringLiteral("vimeo.videos"), SampleVideoAddress(true)));
  zvmedia::SelectEntry(FWidth, bv->ReadString(QStringLiteral("vimeo.width"), QStringLiteral("100%")));
  // The list shows ratios while the object may hold percentages: ShownVideoHeight translates on
  // the way in and StoredVideoHeight on the way out, so the two must stay a pair.
  zvmedia::SelectEntry(FHeight,
                       ShownVideoHeight(bv->ReadString(QStringLiteral("vimeo.height"), QStringLiteral("56.25%"))));
  Options().Load();
}

// The normalised address is stored through the site's localised strings when the topic has a site,
// and as a plain string otherwise. An empty result is written too, while the typed text stays in
// the field.
void TZvVimeoEditor::LinkChanged() {
  if (!Writable()) return;
  const QString url = NormalizeVimeoURL(FLink->text());
  if (!url.isEmpty() && url != FLink->text()) {
    // setText emits textChanged, which leads back into this method, so the update guard is held
    // while the field takes the normalised address.
    const auto updating = FBinding.Update();
    FLink->setText(url);
  }
  // A text that is not a Vimeo address clears the stored video.
  if (TZvSite* site = FBinding.Topic()->ParentSite())
    site->WriteLocString(BrickVal(), QStringLiteral("vimeo.videos"), url);
  else
    BrickVal()->WriteString(QStringLiteral("vimeo.videos"), url);
  Write(TZvPreviewScope::Object);
}

void TZvVimeoEditor::SizeChanged() {
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("vimeo.width"), FWidth->currentText());
  BrickVal()->WriteString(QStringLiteral("vimeo.height"), StoredVideoHeight(FHeight->currentText()));
  Write(TZvPreviewScope::Object);
}
