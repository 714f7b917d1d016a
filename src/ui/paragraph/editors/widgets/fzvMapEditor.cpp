/*
 * Moves the settings of a map between its form and the object's element. Build creates the
 * controls and connects them, Load fills them from the element, and the handlers write a change
 * back and then call Write with a scope that refreshes the preview at once or after a pause.
 * Several of the connected signals are also sent when code sets a control, so their handlers test
 * Writable() before they store anything. Size, zoom, view, centre and markers are plain "gmap."
 * keys, while the service, coordinates, title and text go through the Leaflet_ functions for both
 * services.
 */
#include "fzvMapEditor.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvBrickProps.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMapObject.h"
#include "uzvMediaEditorControls.h"
#include "uzvNamedWidget.h"
#include "uzvSampleContent.h"
#include "uzvTopic.h"

namespace {

// Both ends are included when the step divides the range: 200, 500, 50 gives seven entries,
// "200px" to "500px". The step must be above zero, or the loop would not end.
QStringList MapSteps(int from, int to, int step) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QStringLiteral("px");
  return out;
}

// The tip of a coordinate edit: its bounds in the translated sentence.
QString BoundsTip(int low, int high) {
  QString s = ZvTr("The number must be between %d and %d.");
  // The placeholders are filled by position: once the first is replaced, the next search finds the
  // second. A translation that lacks one is left as it is there.
  const qsizetype first = s.indexOf(QLatin1String("%d"));
  if (first >= 0) s.replace(first, 2, QString::number(low));
  const qsizetype second = s.indexOf(QLatin1String("%d"));
  if (second >= 0) s.replace(second, 2, QString::number(high));
  return s;
}

// The stored text of a list: an editable list shows it as it is, another selects its entry.
void ShowMapText(QComboBox* box, const QString& text) {
  // An editable list can show a size outside its entries, such as "275px". In a fixed list
  // findText returns -1 for such a text and nothing is selected.
  if (box->isEditable())
    box->setCurrentText(text);
  else
    box->setCurrentIndex(box->findText(text));
}

} // namespace

TZvMapEditor::TZvMapEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvMapEditor::~TZvMapEditor() = default;

void TZvMapEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  QVBoxLayout* column = Column(body);
  // The marker's coordinates.
  FLatitude = Named(new QLineEdit(body), "edtMapLatitude");
  FLongitude = Named(new QLineEdit(body), "edtMapLongitude");
  FLatitude->setAccessibleName(ZvTr("Latitude"));
  FLongitude->setAccessibleName(ZvTr("Longitude"));
  FLatitude->setToolTip(BoundsTip(-90, 90));
  FLongitude->setToolTip(BoundsTip(-180, 180));
  auto* coordinates = new QHBoxLayout;
  coordinates->addWidget(FLatitude);
  coordinates->addWidget(FLongitude);
  column->addLayout(coordinates);
  // Both edits share the key filter and the handler. The lambda copies the pointer e, so the
  // handler knows which half of the pair was changed after the loop has ended.
  for (QLineEdit* e : {FLatitude, FLongitude}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textChanged, this, [this, e] { CoordinateChanged(e); });
  }
  // The map.
  QFormLayout* form = FormBelow(body);
  FService = Combo(body, "cbxMapType", {ZvTr("Google Maps"), ZvTr("Leaflet OpenStreetMap")});
  AddRow(form, ZvTrNoop("Map"), FService);
  FWidth = Combo(body, "cbxGMapW", MapSteps(200, 500, 50) << QStringLiteral("100%"));
  FWidth->setEditable(true);
  AddRow(form, ZvTrNoop("Width"), FWidth);
  // The steps give 240, 280, 320, 360 and 400, so "300px", the height Load assumes when none is
  // stored, has to be added by hand.
  FHeight = Combo(body, "cbxGMapH", MapSteps(240, 400, 40) << QStringLiteral("300px"));
  FHeight->setEditable(true);
  AddRow(form, ZvTrNoop("Height"), FHeight);
  FZoom = Named(new QSpinBox(body), "updGMapZ");
  FZoom->setRange(1, 19);
  // Set before the signal is connected, so this value is shown but not written to the element.
  FZoom->setValue(14);
  AddRow(form, ZvTrNoop("Zoom"), FZoom);
  // The options of Google Maps: centre, markers, view and the help on addresses.
  FGoogleOptions = Named(new QWidget(body), "pnlGMapOptions");
  auto* options = new QFormLayout(FGoogleOptions);
  options->setContentsMargins(0, 0, 0, 0);
  options->setRowWrapPolicy(QFormLayout::DontWrapRows);
  FCenter = Named(new QLineEdit(FGoogleOptions), "edtGMapCenter");
  AddRow(options, ZvTrNoop("Center"), FCenter);
  FMarkers = Named(new QPlainTextEdit(FGoogleOptions), "mmoGMapMarkers");
  FMarkers->setMaximumHeight(body->fontMetrics().height() * 4);
  FMarkers->setTabChangesFocus(true);
  AddRow(options, ZvTrNoop("Markers"), FMarkers);
  FView = Combo(FGoogleOptions, "cbxGMapType",
                {ZvTr("road map view"), ZvTr("satellite view"), ZvTr("satellite & road view"), ZvTr("terrain view")});
  AddRow(options, ZvTrNoop("View"), FView);
  FHelp = Named(new TDVLabel(FGoogleOptions), "dvlGMapHelp");
  // The caption doubles its ampersand, as texts with mnemonics do; one is left for the label.
  FHelp->setText(ZvTr("About map center && marker addresses...").replace(QLatin1String("&&"), QLatin1String("&")));
  FHelp->SetHyperLink(true);
  FHelp->setFocusPolicy(Qt::StrongFocus);
  options->addRow(FHelp);
  // Panels keep their own height: the column's spare room goes to no page.
  FGoogleOptions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  column->addWidget(FGoogleOptions);
  // Shown by the load for maps of Google Maps only.
  FGoogleOptions->hide();
  // The marker's title and text.
  QFormLayout* marker = zvmedia::Rows(body);
  FTitle = Named(new QLineEdit(body), "edtMapTitle");
  FText = Named(new QPlainTextEdit(body), "mmoMapText");
  FText->setMaximumHeight(body->fontMetrics().height() * 4);
  FText->setTabChangesFocus(true);
  marker->addRow(zvmedia::Caption(body, ZvTrNoop("Title"), FTitle), FTitle);
  marker->addRow(zvmedia::Caption(body, ZvTrNoop("Text"), FText), FText);

  connect(FService, &QComboBox::activated, this, [this] { ServiceChanged(); });
  // Unlike activated, currentTextChanged also reports typed sizes, and sizes set by code during a
  // load.
  connect(FWidth, &QComboBox::currentTextChanged, this, [this] { SizeChanged(); });
  connect(FHeight, &QComboBox::currentTextChanged, this, [this] { SizeChanged(); });
  // Zoom, view and the typed texts refresh the object 500 ms after the last change.
  connect(FZoom, &QSpinBox::valueChanged, this, [this] {
    if (!Writable()) return;
    BrickVal()->WriteInteger(QStringLiteral("gmap.zoom"), FZoom->value());
    Write(TZvPreviewScope::ObjectLater);
  });
  connect(FView, &QComboBox::activated, this, [this] {
    if (!Writable()) return;
    // With nothing selected the index is -1, which is stored as 0, the road map view.
    BrickVal()->WriteInteger(QStringLiteral("gmap.maptype"), qMax(0, FView->currentIndex()));
    Write(TZvPreviewScope::ObjectLater);
  });
  connect(FCenter, &QLineEdit::textChanged, this, [this] { WriteLater("gmap.center", FCenter->text()); });
  connect(FMarkers, &QPlainTextEdit::textChanged, this,
          [this] { WriteLater("gmap.markers", StripHtmlTags(FMarkers->toPlainText(), false)); });
  connect(FTitle, &QLineEdit::textChanged, this, [this] {
    if (!Writable()) return;
    Leaflet_SetTitle(BrickVal(), FTitle->text());
    Write(TZvPreviewScope::ObjectLater);
  });
  connect(FText, &QPlainTextEdit::textChanged, this, [this] {
    if (!Writable()) return;
    Leaflet_SetText(BrickVal(), FText->toPlainText());
    Write(TZvPreviewScope::ObjectLater);
  });
  connect(FHelp, &TDVLabel::clicked, this, [] { ShowAddressHelp(); });
}

void TZvMapEditor::Load() {
  TXMLTag* bv = BrickVal();
  TZvTopic* topic = FBinding.Topic();
  // A hidden page is not filled, so its controls keep their former values until a load finds it
  // shown. isHidden tests the page's own flag, so a shown page inside a hidden parent is still
  // loaded.
  if (!bv || !topic || !FPage || FPage->isHidden()) return;
  const bool leaflet = Leaflet_IsUsed(*topic, bv);
  FService->setCurrentIndex(leaflet ? 1 : 0);
  FGoogleOptions->setVisible(!leaflet);
  ShowMapText(FWidth, bv->ReadString(QStringLiteral("gmap.width"), QStringLiteral("100%")));
  ShowMapText(FHeight, bv->ReadString(QStringLiteral("gmap.height"), QStringLiteral("300px")));
  FZoom->setValue(bv->ReadInteger(QStringLiteral("gmap.zoom"), 16));
  const int type = bv->ReadInteger(QStringLiteral("gmap.maptype"), 0);
  // A stored type outside the list, such as 7 with four views, shows the first view. The stored
  // number stays, because activated is sent for a choice by the user only.
  FView->setCurrentIndex(type >= 0 && type < FView->count() ? type : 0);
  QString pair = Leaflet_GetLatLong(*topic, bv, false);
  // The built-in sample stands for the landmark of the interface language.
  if (pair == QLatin1String("33.6608333,-95.5652778")) pair = GetSampleMapLocation(true, true);
  // The pair is split at its first comma: "48.85,2.35" puts 48.85 in the latitude and 2.35 in the
  // longitude. Without a comma the whole text goes to the latitude and the longitude is emptied.
  const qsizetype comma = pair.indexOf(u',');
  FLatitude->setText(comma >= 0 ? pair.left(comma) : pair);
  FLongitude->setText(comma >= 0 ? pair.mid(comma + 1) : QString());
  // Takes away the red that a refused entry may have left, since the edits now show the stored
  // pair.
  for (QLineEdit* e : {FLatitude, FLongitude}) zvmedia::SetRed(e, false, QPalette::Text);
  FTitle->setText(Leaflet_GetTitle(*topic, bv));
  FText->setPlainText(Leaflet_GetText(*topic, bv));
  FCenter->setText(bv->ReadString(QStringLiteral("gmap.center"), GetSampleMapLocation(true, false)));
  FMarkers->setPlainText(bv->ReadString(QStringLiteral("gmap.markers"), GetSampleMapLocation(false, false)));
}

// Returning true swallows the key and false lets the edit handle it. Pasted text does not pass
// here as single characters, so CoordinateChanged has to check the text again.
bool TZvMapEditor::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return TZvObjectEditor::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  if (text.size() != 1 || !text.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false; // editing keys, backspace and shortcuts pass
  const QString decimal = QLocale().decimalPoint();
  const QChar taken = MapCoordinateKey(text.front(), edit->text(), edit->cursorPosition(),
                                       decimal.isEmpty() ? QChar(u'.') : decimal.front());
  // A null character means that the key is refused at this cursor position.
  if (taken.isNull()) return true;
  if (taken != text.front()) {
    // The key stands for another character, so that one is inserted in its place and the key
    // itself is dropped. insert replaces a selection and sends textChanged, which leads to
    // CoordinateChanged as normal typing does.
    edit->insert(QString(taken));
    return true;
  }
  return false;
}

// Joins the edited half with the stored other half, then stores the result only when the whole
// pair is valid. MapPairAfterEdit also returns, in shown, the text that the edit should hold.
void TZvMapEditor::CoordinateChanged(QLineEdit* edit) {
  if (!Writable()) return;
  QString shown;
  const QString pair = MapPairAfterEdit(edit->text(), edit == FLatitude,
                                        Leaflet_GetLatLong(*FBinding.Topic(), BrickVal(), false), shown);
  if (shown != edit->text()) {
    // Held to the end of this block, so that the textChanged sent by setText arrives while the
    // binding is marked as updating.
    const auto updating = FBinding.Update();
    edit->setText(shown);
  }
  const bool valid = IsLatLongText(pair);
  // Set on every change, so the red goes as soon as the pair is valid again. Until then the last
  // valid pair stays in the element: a latitude of 95 is beyond 90 and is not stored.
  zvmedia::SetRed(edit, !valid, QPalette::Text);
  if (!valid) return;
  Leaflet_SetLatLong(BrickVal(), pair);
  Write(TZvPreviewScope::ObjectLater);
}

// The element gets the value at once; only the refresh of the preview waits.
void TZvMapEditor::WriteLater(const char* key, const QString& value) {
  if (!Writable()) return;
  BrickVal()->WriteString(QString::fromLatin1(key), value);
  Write(TZvPreviewScope::ObjectLater);
}

// Both sizes are written whichever changed, so a size shown by default becomes a stored one:
// choosing the width "250px" on a map without sizes also stores the height "300px".
void TZvMapEditor::SizeChanged() {
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("gmap.width"), FWidth->currentText());
  BrickVal()->WriteString(QStringLiteral("gmap.height"), FHeight->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvMapEditor::ServiceChanged() {
  // The load sets the list without its event: no loading test here.
  if (!BrickVal() || !FBinding.Topic()) return;
  // Entry 0 is Google Maps and entry 1 Leaflet, in the order in which Build fills the list.
  const bool leaflet = FService->currentIndex() > 0;
  Leaflet_SetUsed(BrickVal(), leaflet);
  FGoogleOptions->setVisible(!leaflet);
  Write(TZvPreviewScope::Object);
}

void TZvMapEditor::ShowAddressHelp() {
  // The whole text is the key of its translation, so any change to it must also be made in the
  // translation catalogues.
  SMEConfirm(
      ZvTr("<b>Map center : </b>enter an address as plain text or as latitude & longitude (comma-separated). "
           "If you leave this field empty the map will be centered on the first marker.<br><br>"
           "<b>Markers : </b>enter one address per line (3 lines > 3 markers) and optionally add a comment after "
           "the address with the colon (:) character (comment only works in dynamic maps).<br><br>"
           "Some address samples :<br><br>    Paris, Texas<br>    Paris, Texas : I live here !<br>"
           "    33.6608333 , -95.5652778 : I work here !"));
}
