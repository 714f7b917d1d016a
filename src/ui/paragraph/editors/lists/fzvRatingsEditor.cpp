/*
 * Shows the settings of a rating object in a form and stores the user's choices as ratings.*
 * values of the brick tag. Build creates the controls and ends with Connect; Load copies stored
 * values into them. Most changes go through small write helpers that test Writable, set one key
 * and call Write. Display, alignment and picture width depend on one another and meet in
 * DisplayChanged. The ratings themselves are entries of the kRatings list in FLists, and adding or
 * editing one touches the tag only after its dialog is accepted.
 */
#include "fzvRatingsEditor.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvBrickValueLists.h"
#include "fzvDialogEditCard.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorColours.h"
#include "uzvEntryPicture.h"
#include "uzvListValues.h"
#include "uzvNamedWidget.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

constexpr TZvValueList kRatings = TZvValueList::Rating;

// Both ends are included: 70 to 160 in steps of 10 with "%" gives ten texts, "70%" to "160%". The
// step must be positive, or the loop would not end.
QStringList RatingSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

// Pair entries: the caption shown, the value as the entry's data.
void AddPairs(QComboBox* box, std::initializer_list<std::pair<QString, QString>> pairs) {
  for (const auto& [caption, value] : pairs) box->addItem(caption, value);
}

} // namespace

TZvRatingsEditor::TZvRatingsEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvRatingsEditor::~TZvRatingsEditor() = default;

void TZvRatingsEditor::Build(QWidget* body) {
  // Kept for Load, which fills the colour boxes only while this parent page is not hidden.
  FPage = body->parentWidget();
  QFormLayout* form = FormBelow(body);
  FDisplay = Combo(body, "cbxRatingDisplay", {ZvTr("List"), ZvTr("Slider")});
  AddRow(form, ZvTrNoop("Display"), FDisplay);
  // Entry 0 stands for 2 seconds. Connect adds 2 to the index when writing and Load subtracts it
  // again, so a new lower bound must change in all three places.
  FSpeed = Combo(body, "cbxRatingSliderSpeed", RatingSteps(2, 18, 1, ""));
  FSpeed->setToolTip(ZvTr("Interval (s)"));
  FSpeedLabel = Named(new QLabel(ZvTr("Freq."), body), "lblRatingSliderSpeed");
  FSpeedLabel->setBuddy(FSpeed);
  FIndicators = Check(body, "chkRatingSliderIndicators", ZvTrNoop("Buttons"));
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FSpeed);
    row->addWidget(FIndicators);
    row->addStretch(1);
    form->addRow(FSpeedLabel, row);
  }
  FFontSize = Combo(body, "cbxRatingsFontSize", RatingSteps(70, 160, 10, "%"));
  AddRow(form, ZvTrNoop("Font"), FFontSize);
  FWidth = Combo(body, "cbxRatingsWidth", {"100%", "75%", "200px", "300px", "400px", "480px", "640px", "960px"});
  FWidth->setEditable(true);
  AddRow(form, ZvTrNoop("Width"), FWidth);
  FSize = Combo(body, "cbxRatingsSize");
  // The captions 1 to 5 are for the user; the class name behind the caption is what gets stored.
  // Size 1 stores an empty text.
  AddPairs(FSize, {{QStringLiteral("1"), QString()},
                   {QStringLiteral("2"), QStringLiteral("fa-lg")},
                   {QStringLiteral("3"), QStringLiteral("fa-2x")},
                   {QStringLiteral("4"), QStringLiteral("fa-3x")},
                   {QStringLiteral("5"), QStringLiteral("fa-5x")}});
  AddRow(form, ZvTrNoop("Size"), FSize);
  FMax = Combo(body, "cbxRatingsMax");
  // The blank caption stores "0", so it remains a value of its own and differs from a missing key,
  // which Load shows as 5.
  AddPairs(FMax, {{QStringLiteral(" "), QStringLiteral("0")},
                  {QStringLiteral("3"), QStringLiteral("3")},
                  {QStringLiteral("5"), QStringLiteral("5")}});
  AddRow(form, ZvTrNoop("Max."), FMax);
  // The position is stored, not the text, so reordering these entries would change the quotes of
  // existing objects.
  FQuote = Combo(body, "cbxRatingsQuote",
                 {QString(), QStringLiteral("« »"), QStringLiteral("“ ”"), QStringLiteral("\" \"")});
  AddRow(form, ZvTrNoop("Quote"), FQuote);
  FStyle = Combo(body, "cbxRatingsStyle", {QStringLiteral("↑"), QStringLiteral("↓")});
  AddRow(form, ZvTrNoop("Style"), FStyle);
  auto* group = Named(new QGroupBox(ZvTr("Picture"), body), "gbxRatingsPicture");
  auto* picture = new QFormLayout(group);
  FFrame = Combo(group, "cbxRatingsImgFrame",
                 {QString(), "simple1", "simple2", "drop-shadow", "thin-border", "wide-border", "rounded"});
  AddRow(picture, ZvTrNoop("Picture frames"), FFrame);
  // These captions are translated and so cannot be stored. Load and AlignChanged map the positions
  // 0, 1 and 2 to left, center and right.
  FAlign = Combo(group, "cbxRatingsAlign", {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  AddRow(picture, ZvTrNoop("Alignment"), FAlign);
  // DisplayChanged looks up "75px", "160px" and "300px" by text here. A width that is not in the
  // list leaves the box without a selection, because findText returns -1.
  FPictureWidth = Combo(group, "cbxRatingImgWidth", RatingPictureWidths());
  AddRow(picture, ZvTrNoop("Width"), FPictureWidth);
  form->addRow(group);

  FStars = EditorColourBox(body, "dvcRatingsColor1", ZvTrNoop("Star color"));
  FEmptyStars = EditorColourBox(body, "dvcRatingsColor2", ZvTrNoop("Empty star color"), true);
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FStars);
    row->addWidget(FEmptyStars);
    row->addStretch(1);
    QFormLayout* stars = FormBelow(body);
    auto* label = new QLabel(ZvTr("Stars"), body);
    label->setBuddy(FStars);
    stars->addRow(label, row);
  }
  FCentered = Check(body, "chkRatingCentered", ZvTrNoop("Centered"));
  FormBelow(body)->addRow(FCentered);
  // Comes last because Connect uses the control pointers set above.
  Connect();
}

void TZvRatingsEditor::Connect() {
  // The activated signal comes from a user's choice and not from setCurrentIndex, so Load can fill
  // these boxes without writing the values back.
  const auto list = [this](QComboBox* box, auto handler) {
    connect(box, &QComboBox::activated, this, handler);
  };
  list(FDisplay, [this] { DisplayChanged(); });
  list(FSpeed, [this] { WriteIndex(FSpeed, "ratings.slider.speed", 2); });
  Options().Bind(FIndicators, zvoptions::kRatingsIndicators);
  list(FFontSize, [this] { WriteText(FFontSize, "ratings.fontsize"); });
  // The text of the editable list as it stands, also when it matches no entry.
  const auto width = [this] {
    WriteString("ratings.width", FWidth->currentText());
  };
  list(FWidth, width);
  // Catches typing, which activated does not report letter by letter. Unlike activated it also
  // fires when Load sets a different text, so the Writable check in WriteString decides whether
  // that reaches the tag.
  connect(FWidth, &QComboBox::editTextChanged, this, width);
  list(FSize, [this] { WriteValue(FSize, "ratings.size"); });
  list(FMax, [this] { WriteValue(FMax, "ratings.maxrate"); });
  list(FQuote, [this] { WriteIndex(FQuote, "ratings.quote", 0); });
  list(FStyle, [this] { WriteIndex(FStyle, "ratings.style", 0); });
  list(FFrame, [this] { WriteText(FFrame, "ratings.img.frame"); });
  list(FAlign, [this] { AlignChanged(); });
  list(FPictureWidth, [this] { PictureWidthChanged(); });
  connect(FStars, &TDVColorBox::OnChange, this, [this] { WriteString("ratings.color1", FStars->SelectedHTML()); });
  connect(FEmptyStars, &TDVColorBox::OnChange, this,
          [this] { WriteString("ratings.color2", ColourHtmlOrEmpty(FEmptyStars)); });
  Options().Bind(FCentered, zvoptions::kRatingsCentered);

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kRatings);
  // A panel button may be null, and is then left unconnected.
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddRating(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Delete, [this] { FLists.ValueListDelete(kRatings, true); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kRatings, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kRatings, 1); });
  // Enter or a double click (the platform's activation of a row) edits the rating.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
}

void TZvRatingsEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic()) return;
  // Read before the test below, so the centred box is filled even when the brick does not use the
  // ratings field.
  Options().Load(FCentered);
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("ratings"), false)) {
    // Any stored display other than "list" is shown as a slider.
    FDisplay->setCurrentIndex(read("ratings.display", "list") == QLatin1String("list") ? 0 : 1);
    // A stored 3 selects entry 1, and values below 2 are raised to entry 0.
    FSpeed->setCurrentIndex(qMax(0, bv->ReadInteger(QStringLiteral("ratings.slider.speed"), 3) - 2));
    Options().Load(FIndicators);
    SelectText(FFontSize, read("ratings.fontsize", "100%"));
    FWidth->setCurrentText(read("ratings.width", "100%"));
    SelectListValue(FSize, read("ratings.size", "fa-lg"));
    SelectListValue(FMax, read("ratings.maxrate", "5"));
    FQuote->setCurrentIndex(bv->ReadInteger(QStringLiteral("ratings.quote"), 1));
    FStyle->setCurrentIndex(bv->ReadInteger(QStringLiteral("ratings.style"), 0));
    SelectText(FFrame, read("ratings.img.frame", ""));
    const QString align = read("ratings.align", "left");
    // A value that is neither left nor right falls to entry 1, the centre.
    FAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
    // Must follow the display and alignment boxes, since the shown picture width is worked out
    // from both.
    DisplayChanged();
  }
  if (FPage && !FPage->isHidden()) {
    ShowStoredColour(FStars, read("ratings.color1", "#ff9800"));
    ShowStoredColour(FEmptyStars, read("ratings.color2", ""));
  }
}

// ---- the options ----

void TZvRatingsEditor::DisplayChanged() {
  if (!BrickVal() || !FBinding.Topic()) return;
  const bool slider = FDisplay->currentIndex() == 1;
  // The element type is spelled out because a label, a combo box and a check box have no common
  // type the compiler could deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{FSpeedLabel, FSpeed, FIndicators}) w->setVisible(slider);
  // The enabled state is also the flag PictureWidthChanged tests before it writes.
  FPictureWidth->setEnabled(slider);
  {
    const QSignalBlocker silent(FPictureWidth);
    // A list shows its pictures at a fixed width.
    const QString width = slider ? BrickVal()->ReadString(QStringLiteral("ratings.img.width"), QStringLiteral("300px"))
                          : FAlign->currentIndex() == 1 ? QStringLiteral("160px")
                                                        : QStringLiteral("75px");
    FPictureWidth->setCurrentIndex(FPictureWidth->findText(width));
  }
  // The steps above only bring the controls in line and also serve Load; storing starts here.
  if (!Writable(FDisplay)) return;
  const QString display = slider ? QStringLiteral("slide") : QStringLiteral("list");
  // Calls from Load and AlignChanged normally end here, as the box already matches the key, which
  // spares a needless write and preview.
  if (display == BrickVal()->ReadString(QStringLiteral("ratings.display"), QStringLiteral("list"))) return;
  BrickVal()->WriteString(QStringLiteral("ratings.display"), display);
  Write(TZvPreviewScope::Object);
}

void TZvRatingsEditor::AlignChanged() {
  if (!Writable(FAlign)) return;
  // Run first because a list's picture width follows the alignment: going from left to centre
  // changes the shown 75px to 160px.
  DisplayChanged();
  // Left is the default: no key.
  static const char* const kValues[] = {nullptr, "center", "right"};
  // The index is the array subscript, so the order of the entries in FAlign must match kValues and
  // an entry must be selected.
  if (const char* value = kValues[FAlign->currentIndex()])
    BrickVal()->WriteString(QStringLiteral("ratings.align"), QString::fromLatin1(value));
  else
    BrickVal()->DeleteTag(QStringLiteral("ratings.align"));
  Write(TZvPreviewScope::Object);
}

void TZvRatingsEditor::PictureWidthChanged() {
  // Only a slider lets its pictures take another width.
  if (!FPictureWidth->isEnabled()) return;
  WriteText(FPictureWidth, "ratings.img.width");
}

// For boxes whose visible text is itself the stored value, such as "120%". Translated boxes must
// not use it, or the stored value would depend on the language.
void TZvRatingsEditor::WriteText(QComboBox* box, const char* key) {
  if (!Writable(box)) return;
  BrickVal()->WriteString(QString::fromLatin1(key), box->currentText());
  Write(TZvPreviewScope::Object);
}

// Stores the data behind the entry instead of its caption: size "3" writes "fa-2x".
void TZvRatingsEditor::WriteValue(QComboBox* box, const char* key) {
  if (!Writable(box)) return;
  BrickVal()->WriteString(QString::fromLatin1(key), GetListValue(box));
  Write(TZvPreviewScope::Object);
}

// Stores the position plus offset. With offset 2 the first speed entry writes 2; quote and style
// use 0 and store the bare position.
void TZvRatingsEditor::WriteIndex(QComboBox* box, const char* key, int offset) {
  if (!Writable(box)) return;
  BrickVal()->WriteInteger(QString::fromLatin1(key), box->currentIndex() + offset);
  Write(TZvPreviewScope::Object);
}

void TZvRatingsEditor::WriteString(const char* key, const QString& value) {
  if (!Writable()) return;
  BrickVal()->WriteString(QString::fromLatin1(key), value);
  Write(TZvPreviewScope::Object);
}

// ---- the ratings ----

void TZvRatingsEditor::AddRating() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogEditCard d(FDialogParent, FBinding.Topic(), true, QString());
  d.Load(TZvCardEntry());
  // The rating value is not part of the card entry and travels through its own setter and getter.
  // A new rating starts at 5.
  d.SetRatingValue(QStringLiteral("5"));
  // No entry exists yet at this point, so cancelling leaves the list as it was.
  if (!RunDialog(d)) return;
  const TZvCardEntry rating = d.Result();
  const TZvValueListModel& model = *FLists.ValueList(kRatings).Model;
  IZvSiteMediaLib* ml = EntryMediaLib(FBinding.Topic());
  // The callback refers to local variables, so it has to run before this method returns.
  FLists.ValueListAdd(kRatings, [&](TXMLTag* e) {
    model.WriteLoc(e, QStringLiteral("name"), rating.Name);
    model.WriteLoc(e, QStringLiteral("text"), rating.Text);
    e->WriteString(QStringLiteral("value"), d.RatingValue());
    StoreEntryPicture(ml, e, rating.Picture, QString());
  });
  Q_EMIT Written(TZvPreviewScope::Object);
}

// Returns false when there is no entry to edit or the dialog is cancelled, and true once the entry
// is stored. The buttons and the list pass -1, which goes on unchanged to ValueListEditEntry.
bool TZvRatingsEditor::EditEntry(int index) {
  TXMLTag* entry = FLists.ValueListEditEntry(kRatings, index, false);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kRatings).Model;
  IZvSiteMediaLib* ml = EntryMediaLib(FBinding.Topic());
  // The picture as it was before the dialog. StoreEntryPicture needs it next to the chosen one
  // after the dialog closes.
  const QString imgFile = EntryPictureFile(ml, entry);
  TZvDialogEditCard d(FDialogParent, FBinding.Topic(), false, imgFile);
  TZvCardEntry rating;
  rating.Name = model.ReadLoc(entry, QStringLiteral("name"));
  rating.Text = model.ReadLoc(entry, QStringLiteral("text"));
  d.Load(rating);
  d.SetRatingValue(entry->ReadString(QStringLiteral("value"), QStringLiteral("5")));
  if (!RunDialog(d)) return false;
  rating = d.Result();
  model.WriteLoc(entry, QStringLiteral("name"), rating.Name);
  model.WriteLoc(entry, QStringLiteral("text"), rating.Text);
  entry->WriteString(QStringLiteral("value"), d.RatingValue());
  StoreEntryPicture(ml, entry, rating.Picture, imgFile);
  // Called after the last value is written, so the list is told about the finished entry.
  FLists.ValueListEdited(kRatings, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
