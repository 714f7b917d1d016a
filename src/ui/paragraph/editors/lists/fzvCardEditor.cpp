/*
 * Edits a card object in two parts: the options below the key "vcard" in the brick value, and the
 * list of cards, which FLists keeps and changes. Build() makes the controls and ends with
 * Connect(), which ties them to handlers that write one option at once and ask for a new preview.
 * Load() goes the other way and sets off some of these handlers itself, so they check Writable()
 * or the binding's updating state before writing. Cards pass through a dialog, and nothing is
 * stored when it is cancelled.
 */
#include "fzvCardEditor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDialogEditCard.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvEntryPicture.h"
#include "uzvListValues.h"
#include "uzvNamedWidget.h"
#include "uzvParagraphBackground.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

constexpr TZvValueList kCards = TZvValueList::Card;

TDVColorBox* CardColourBox(QWidget* parent, const char* name, bool automatic, bool alpha) {
  auto* box = Named(new TDVColorBox(parent), name);
  box->setAccessibleName(ZvTr("Background"));
  box->setToolTip(ZvTr("Background"));
  box->SetShowAutomatic(automatic);
  box->SetShowAlpha(alpha);
  return box;
}

// The upper bound is included when a step lands on it: 100 to 400 by 20 with "px" gives 16
// entries, "100px" to "400px". The step must be above zero, or the loop does not end.
QStringList CardSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

void ShowCardColour(TDVColorBox* box, const QString& stored) {
  // An empty text means the automatic colour, but only in a box that offers it; otherwise the text
  // goes through HexToColor() like a stored colour.
  if (stored.isEmpty() && box->ShowAutomatic())
    box->SetSelected(kAutomaticColor);
  else
    box->SetSelected(HexToColor(stored));
}

// The text of an editable list, else the entry showing it.
void ShowCardText(QComboBox* box, const QString& text) {
  // In a list that is not editable, a text without an entry makes findText() return -1, which
  // leaves nothing selected instead of a wrong entry.
  if (box->isEditable())
    box->setCurrentText(text);
  else
    box->setCurrentIndex(box->findText(text));
}

// The automatic colour is written as an empty text, the form ShowCardColour() turns back into the
// automatic choice.
QString CardHtmlOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHTML();
}
QString CardHslOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHSL();
}

} // namespace

TZvCardEditor::TZvCardEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvCardEditor::~TZvCardEditor() = default;

void TZvCardEditor::Build(QWidget* body) {
  // The page around the body is kept because Load() fills the colour boxes and strip sizes only
  // while that page is not hidden.
  FPage = body->parentWidget();
  QVBoxLayout* c = Column(body);
  FStyle = Combo(body, "cbxVCardStyle");
  // The translated caption carries a size in parentheses; only the part before it is wanted, and
  // trimming drops the blank left at its end.
  AddCaptionValueEntry(FStyle, TextBeforeChar(u'(', ZvTr("Square (200x200)")).trimmed(), QStringLiteral("square"));
  AddCaptionValueEntry(FStyle, ZvTr("Circle"), QStringLiteral("circle"));
  AddCaptionValueEntry(FStyle, ZvTr("Round corners"), QStringLiteral("rounded"));
  AddCaptionValueEntry(FStyle, ZvTr("Thumbnail"), QStringLiteral("letterbox"));
  AddCaptionValueEntry(FStyle, ZvTr("Oval"), QStringLiteral("oval"));
  FOverlay =
      Named(new QCheckBox(UpperFirstChar(QString::fromUtf8(ZvTrNoop("text overlay"))), body), "chkVCardHoverTxt");
  AutoSizeCheckBox(FOverlay);
  FBackground = CardColourBox(body, "dvcVCardBkgColor", true, true);
  {
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{FStyle, FOverlay, FBackground}) row->addWidget(w);
    row->addStretch(1);
    c->addLayout(row);
  }

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  c->addLayout(form);
  FWidth = Combo(body, "cbxVCardWidth", VCardWidths());
  AddRow(form, ZvTrNoop("Width"), FWidth);
  FFontSize =
      Combo(body, "cbxVCardFontSize", {"80%", "90%", "100%", "110%", "120%", "130%", "140%", "150%", "180%", "200%"});
  AddRow(form, ZvTrNoop("Font"), FFontSize);
  // The order is fixed by index: WriteAlign() and Load() take 0 as left, 1 as centre and 2 as
  // right.
  FAlign = Combo(body, "cbxVCardAlign", {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  AddRow(form, ZvTrNoop("Alignment"), FAlign);
  FDarkText = Check(body, "chkVCardDarkText", ZvTrNoop("Text in black"));
  FShadow = Check(body, "chkVCardShadow", ZvTrNoop("Shadow"));
  {
    auto* checks = new QHBoxLayout;
    checks->addWidget(FDarkText);
    checks->addWidget(FShadow);
    checks->addStretch(1);
    form->addRow(checks);
  }
  FOverlayFx = Combo(body, "cbxVCardHoverTxtFx");
  // The signs are what the user sees, the second text is what is stored. The first entry is empty
  // in both and stands for no animation, so choosing it removes the key in OverlayChanged().
  for (const auto& [caption, value] :
       std::initializer_list<std::pair<QString, QString>>{{QString(), QString()},
                                                          {QStringLiteral("o"), QStringLiteral("sovr-pop")},
                                                          {QStringLiteral("→"), QStringLiteral("sovr-left")},
                                                          {QStringLiteral("↓"), QStringLiteral("sovr-top")},
                                                          {QStringLiteral("+"), QStringLiteral("sovr-spin")}})
    FOverlayFx->addItem(caption, value);
  FOverlayFxLabel = Named(new QLabel(ZvTr("Animation"), body), "lblVCardHoverTxtFx");
  FOverlayFxLabel->setBuddy(FOverlayFx);
  form->addRow(FOverlayFxLabel, FOverlayFx);
  FScroll = Check(body, "chkVCardScrollUsed", ZvTrNoop("Horizontal Scroll"));
  form->addRow(FScroll);
  auto* group = Named(new QGroupBox(body), "gbxVCardScroll");
  FScrollGroup = group;
  auto* strip = new QFormLayout(group);
  // The entries start at 1 without a gap, so the number of cards is the index plus one; Load() and
  // VisibleCardsChanged() rely on it.
  FVisibleCards = Combo(group, "cbxVCardMarqueeDisplayed", CardSteps(1, 7, 1, ""));
  AddRow(strip, ZvTrNoop("Max. visible cards"), FVisibleCards);
  // DurationChanged() and Load() know these three speeds by their index, so a new or moved entry
  // needs a change in both.
  FDuration = Combo(group, "cbxVCardMarqueeDuration", {ZvTr("Slow"), ZvTr("Normal"), ZvTr("Fast")});
  AddRow(strip, ZvTrNoop("Duration"), FDuration);
  FStripWidth =
      Combo(group, "VCardMarqueeWidth",
            {QStringLiteral("80%"), QStringLiteral("100%"), QStringLiteral("500px"), QStringLiteral("700px")});
  // The sizes listed are only proposals: any typed text is accepted and written as it stands.
  FStripWidth->setEditable(true);
  AddRow(strip, ZvTrNoop("Width"), FStripWidth);
  FStripHeight = Combo(group, "VCardMarqueeHeight", CardSteps(100, 400, 20, "px"));
  FStripHeight->setEditable(true);
  AddRow(strip, ZvTrNoop("Height"), FStripHeight);
  FStripBackground = CardColourBox(group, "dvcVCardMarqueeBkgColor", true, true);
  AddRow(strip, ZvTrNoop("Background"), FStripBackground);
  form->addRow(group);
  Connect();
}

void TZvCardEditor::Connect() {
  // The activated signal comes only from a user's choice, not from setCurrentIndex(), so Load()
  // does not set off these handlers. The toggled signal of the check boxes below is also sent when
  // code changes the state.
  const auto list = [this](QComboBox* box, auto handler) {
    connect(box, &QComboBox::activated, this, handler);
  };
  const auto check = [this](QCheckBox* box, auto handler) {
    connect(box, &QCheckBox::toggled, this, handler);
  };
  // These four options are bound to their controls through Options() and have no handler here;
  // Load() shows them with Options().Load().
  Options().Bind(FWidth, zvoptions::kCardWidth);
  Options().Bind(FFontSize, zvoptions::kCardFontSize);
  Options().Bind(FDarkText, zvoptions::kCardDarkText);
  Options().Bind(FShadow, zvoptions::kCardShadow);
  list(FAlign, [this] { WriteAlign(); });
  list(FStyle, [this] { WriteValue(FStyle, "vcard.style"); });
  check(FOverlay, [this] { OverlayChanged(); });
  list(FOverlayFx, [this] { OverlayChanged(); });
  check(FScroll, [this] { ScrollChanged(); });
  list(FVisibleCards, [this] { VisibleCardsChanged(); });
  list(FDuration, [this] { DurationChanged(); });
  connect(FBackground, &TDVColorBox::OnChange, this,
          [this] { WriteColour("vcard.bkgcolor", CardHslOrEmpty(FBackground)); });
  // Sent for each change of the text, so typing writes every intermediate state, and so does a
  // text set by Load() unless Writable() refuses. WriteColour() serves here as a plain writer of a
  // key and a text.
  connect(FStripWidth, &QComboBox::currentTextChanged, this,
          [this] { WriteColour("vcard.marquee.width", FStripWidth->currentText()); });
  connect(FStripHeight, &QComboBox::currentTextChanged, this,
          [this] { WriteColour("vcard.marquee.height", FStripHeight->currentText()); });
  connect(FStripBackground, &TDVColorBox::OnChange, this,
          [this] { WriteColour("vcard.marquee.bkgcolor", CardHtmlOrEmpty(FStripBackground)); });

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kCards);
  // A list may come without some of its buttons; a null one is skipped.
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddCard(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Duplicate, [this] { FLists.ValueListDuplicate(kCards); });
  on(l.Delete, [this] { FLists.ValueListDelete(kCards, false); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kCards, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kCards, 1); });
  // Enter or a double click (the platform's activation of a row) edits the card.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
}

void TZvCardEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic()) return;
  // Without a used "vcard" field these controls keep what they show. The colours and strip sizes
  // further down do not depend on this test.
  if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("vcard"), false)) {
    const auto read = [bv](const char* key, const char* def) {
      return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
    };
    Options().Load();
    const QString align = read("vcard.align", "center");
    // Any stored text other than "left" or "right" shows as centred, which also covers a missing
    // key.
    FAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
    SelectListValue(FStyle, read("vcard.style", "square"));
    FOverlay->setChecked(bv->ReadBool(QStringLiteral("vcard.hovertxt"), false));
    SelectListValue(FOverlayFx, read("vcard.hoverfx", ""));
    FOverlayFx->setEnabled(FOverlay->isChecked());
    FOverlayFxLabel->setEnabled(FOverlayFx->isEnabled());
    FScroll->setChecked(bv->ReadBool(QStringLiteral("vcard.marquee.used"), false));
    // The stored count becomes an index: 3, the default, selects index 2, the entry "3". A stored
    // 0 gives -1 and leaves the list without a selection.
    FVisibleCards->setCurrentIndex(bv->ReadInteger(QStringLiteral("vcard.marquee.displayed_cards"), 3) - 1);
    const int duration = bv->ReadInteger(QStringLiteral("vcard.marquee.duration"), 3);
    // The reverse of the table in DurationChanged(): 6 selects Slow, 1 selects Fast, and any other
    // number, such as 2, shows as Normal without being rewritten.
    FDuration->setCurrentIndex(duration == 6 ? 0 : duration == 1 ? 2 : 1);
    // Called directly because toggled is not sent when the check state stays the same, while the
    // enabled state also depends on the background behind the paragraph. It writes too, unless the
    // binding is updating.
    ScrollChanged();
  }
  // isHidden() asks whether the page itself was hidden, so a page that only waits for its window
  // to show is still filled.
  if (FPage && !FPage->isHidden()) {
    ShowCardColour(FBackground, bv->ReadString(QStringLiteral("vcard.bkgcolor"), QStringLiteral("#ffffff")));
    ShowCardText(FStripWidth, bv->ReadString(QStringLiteral("vcard.marquee.width"), QStringLiteral("100%")));
    ShowCardText(FStripHeight, bv->ReadString(QStringLiteral("vcard.marquee.height"), QStringLiteral("300px")));
    ShowCardColour(FStripBackground, bv->ReadString(QStringLiteral("vcard.marquee.bkgcolor")));
  }
}

// ---- the options ----

void TZvCardEditor::WriteValue(QComboBox* box, const char* key) {
  if (!Writable(box)) return;
  BrickVal()->WriteString(QString::fromLatin1(key), GetListValue(box));
  Write(TZvPreviewScope::Object);
}

void TZvCardEditor::WriteAlign() {
  if (!Writable(FAlign)) return;
  // Centred is the default: no key.
  static const char* const kValues[] = {"left", nullptr, "right"};
  // Index 1 has a null entry and so deletes the key. Load() then falls back to "center", and the
  // centred state shows again.
  if (const char* value = kValues[FAlign->currentIndex()])
    BrickVal()->WriteString(QStringLiteral("vcard.align"), QString::fromLatin1(value));
  else
    BrickVal()->DeleteTag(QStringLiteral("vcard.align"));
  Write(TZvPreviewScope::Object);
}

void TZvCardEditor::OverlayChanged() {
  if (!Writable()) return;
  const bool on = FOverlay->isChecked();
  BrickVal()->WriteBool(QStringLiteral("vcard.hovertxt"), on);
  // Switching the overlay off removes the animation key as well, although the list keeps its
  // entry. If that entry is still there when the overlay is switched on again, it is written back.
  const QString fx = on ? GetListValue(FOverlayFx) : QString();
  if (fx.isEmpty())
    BrickVal()->DeleteTag(QStringLiteral("vcard.hoverfx"));
  else
    BrickVal()->WriteString(QStringLiteral("vcard.hoverfx"), fx);
  FOverlayFx->setEnabled(on);
  FOverlayFxLabel->setEnabled(on);
  Write(TZvPreviewScope::Object);
}

void TZvCardEditor::ScrollChanged() {
  if (!BrickVal() || !FBinding.Topic()) return;
  // Cards on a background colour or picture cannot scroll.
  FScroll->setEnabled(BrickVal_GetCssBkgStyles(*FBinding.Topic(), BrickVal()).isEmpty());
  // The strip's controls need both: a strip that is possible and one that is switched on. This
  // comes before the updating check so that loading sets their state too.
  SetControlsEnabled(FScrollGroup, {}, FScroll->isEnabled() && FScroll->isChecked(), false);
  if (FBinding.Updating()) return;
  // The check mark is stored as it stands even if the box has just been disabled; a background
  // does not clear the choice.
  BrickVal()->WriteBool(QStringLiteral("vcard.marquee.used"), FScroll->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvCardEditor::VisibleCardsChanged() {
  if (!Writable(FVisibleCards)) return;
  BrickVal()->WriteInteger(QStringLiteral("vcard.marquee.displayed_cards"), FVisibleCards->currentIndex() + 1);
  // The strip is laid out when the page loads.
  Write(TZvPreviewScope::Page);
}

void TZvCardEditor::DurationChanged() {
  if (!Writable(FDuration)) return;
  // In the order of the Duration list: Slow takes 6, Normal 3 and Fast 1, so a smaller number
  // means a faster strip.
  static const int kSeconds[] = {6, 3, 1};
  BrickVal()->WriteInteger(QStringLiteral("vcard.marquee.duration"), kSeconds[FDuration->currentIndex()]);
  Write(TZvPreviewScope::Object);
}

void TZvCardEditor::WriteColour(const char* key, const QString& value) {
  if (!Writable()) return;
  BrickVal()->WriteString(QString::fromLatin1(key), value);
  Write(TZvPreviewScope::Object);
}

// ---- the cards ----

void TZvCardEditor::AddCard() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogEditCard d(FDialogParent, FBinding.Topic(), true, QString());
  d.Load(TZvCardEntry());
  if (!RunDialog(d)) return;
  const TZvCardEntry card = d.Result();
  const TZvValueListModel& model = *FLists.ValueList(kCards).Model;
  IZvSiteMediaLib* ml = EntryMediaLib(FBinding.Topic());
  // The function fills the new entry's element. A new card has no earlier picture, hence the empty
  // file name given to StoreEntryPicture().
  FLists.ValueListAdd(kCards, [&](TXMLTag* e) {
    model.WriteLoc(e, QStringLiteral("name"), card.Name);
    model.WriteLoc(e, QStringLiteral("text"), card.Text);
    model.WriteLoc(e, QStringLiteral("link"), card.Link);
    StoreEntryPicture(ml, e, card.Picture, QString());
  });
  Q_EMIT Written(TZvPreviewScope::Object);
}

// The list resolves the index, with -1 for the selected card, and a null entry ends the call. True
// is returned only after the dialog was confirmed and the entry written.
bool TZvCardEditor::EditEntry(int index) {
  TXMLTag* entry = FLists.ValueListEditEntry(kCards, index, false);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kCards).Model;
  IZvSiteMediaLib* ml = EntryMediaLib(FBinding.Topic());
  // Read before the dialog opens, because the file is needed twice: the dialog receives it at the
  // start, and StoreEntryPicture() gets it as the earlier picture next to the new choice.
  const QString imgFile = EntryPictureFile(ml, entry);
  TZvDialogEditCard d(FDialogParent, FBinding.Topic(), false, imgFile);
  TZvCardEntry card;
  card.Name = model.ReadLoc(entry, QStringLiteral("name"));
  card.Text = model.ReadLoc(entry, QStringLiteral("text"));
  card.Link = model.ReadLoc(entry, QStringLiteral("link"));
  d.Load(card);
  if (!RunDialog(d)) return false;
  card = d.Result();
  model.WriteLoc(entry, QStringLiteral("name"), card.Name);
  model.WriteLoc(entry, QStringLiteral("text"), card.Text);
  model.WriteLoc(entry, QStringLiteral("link"), card.Link);
  StoreEntryPicture(ml, entry, card.Picture, imgFile);
  // The list is told last, when the name, text, link and picture are all in the entry.
  FLists.ValueListEdited(kCards, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
