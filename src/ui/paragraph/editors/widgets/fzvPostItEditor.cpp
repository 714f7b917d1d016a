/*
 * Shows the settings of a note and writes each change to the "postit." keys of the object's
 * element. Build creates the controls and ends with Connect, which ties each one to a small
 * writing method or, for the two switches, to the shared Options(). Load goes the other way, in
 * two parts with conditions of their own. Title, author and message go through the parent site
 * when there is one, which keeps them per language.
 */
#include "fzvPostItEditor.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "sDVColorBox.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorColours.h"
#include "uzvFolders.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

// Both ends are included when the step divides the range: 320, 500, 20 gives ten entries, "320px"
// to "500px". The step must be above zero for the loop to end.
QStringList NoteSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

// The swatch of a pin colour.
QIcon PinSwatch(const QString& colour, int size) {
  QPixmap pm(size, size);
  // A new pixmap has undefined content, so it is cleared before the square is drawn one pixel
  // inside its edges: a size of 16 gives a square of 14.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(1, 1, size - 2, size - 2), QColor(colour));
  return QIcon(pm);
}

} // namespace

TZvPostItEditor::TZvPostItEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvPostItEditor::~TZvPostItEditor() = default;

void TZvPostItEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  QVBoxLayout* c = Column(body);
  // The pin colours of the note style sheet, "c1", "c2", ... until one is missing; each entry
  // shows its swatch and keeps the colour as its data.
  FPinColour = Combo(body, "cbxPostItPinColor");
  const int swatch = body->fontMetrics().height();
  FPinColour->setIconSize(QSize(swatch * 2, swatch));
  for (const QString& colour : PostItPinColours(LoadTextFileAuto(ScriptsDir() + QStringLiteral("css/postit.css")))) {
    FPinColour->addItem(PinSwatch(colour, swatch), QString(), colour);
    const int i = FPinColour->count() - 1;
    // The entry has no text of its own, so the colour is also given to screen readers and to the
    // tooltip.
    FPinColour->setItemData(i, colour, Qt::AccessibleTextRole);
    FPinColour->setItemData(i, colour, Qt::ToolTipRole);
  }
  FColour = EditorColourBox(body, "dvcPostItColor", ZvTrNoop("Background"));
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FPinColour);
    row->addWidget(FColour);
    row->addStretch(1);
    c->addLayout(row);
  }

  QFormLayout* form = FormBelow(body);
  FWidth = Combo(body, "cbxPostItWidth",
                 NoteSteps(80, 300, 10, "px") + NoteSteps(320, 500, 20, "px") +
                     QStringList{"640px", "720px", "800px", "940px", "1024px"});
  AddRow(form, ZvTrNoop("Width"), FWidth);
  FFontSize = Combo(body, "cbxPostItFontSize", NoteSteps(80, 170, 10, "%"));
  AddRow(form, ZvTrNoop("Font"), FFontSize);
  // The entries are stored as they are shown, sign included: choosing the sixth writes "+1".
  FRotate = Combo(body, "cbxPostItRotate", {"-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4"});
  AddRow(form, ZvTrNoop("Inclination"), FRotate);
  FMessage = Named(new QPlainTextEdit(body), "mmoPostItMsg");
  FMessage->setTabChangesFocus(true);
  FMessage->setMaximumHeight(body->fontMetrics().lineSpacing() * 6);
  AddRow(form, ZvTrNoop("Message"), FMessage);

  QFormLayout* names = FormBelow(body);
  FTitle = Named(new QLineEdit(body), "edtPostItTitle");
  AddRow(names, ZvTrNoop("Title"), FTitle);
  FAuthor = Named(new QLineEdit(body), "edtPostItAuthor");
  AddRow(names, ZvTrNoop("Author"), FAuthor);

  QFormLayout* switches = FormBelow(body);
  FDarkText = Check(body, "chkPostItDarkText", ZvTrNoop("Text in black"));
  switches->addRow(FDarkText);
  FPin = Check(body, "chkPostItPin", ZvTrNoop("Pin"));
  switches->addRow(FPin);
  // Comes last, because it needs every control to exist and the filling of the lists should reach
  // no handler.
  Connect();
}

void TZvPostItEditor::Connect() {
  // activated is sent for a choice by the user only, whereas the textChanged signals below are
  // also sent when Load sets a text.
  connect(FWidth, &QComboBox::activated, this, [this] { WriteText(FWidth, "postit.width"); });
  connect(FFontSize, &QComboBox::activated, this, [this] { WriteText(FFontSize, "postit.fontsize"); });
  connect(FRotate, &QComboBox::activated, this, [this] { WriteText(FRotate, "postit.rotate"); });
  connect(FPinColour, &QComboBox::activated, this, [this] { PinColourChanged(); });
  connect(FColour, &TDVColorBox::OnChange, this, [this] { ColourChanged(); });
  connect(FMessage, &QPlainTextEdit::textChanged, this,
          [this] { WriteLocText("postit.text", FMessage->toPlainText()); });
  connect(FTitle, &QLineEdit::textChanged, this, [this](const QString& text) { WriteLocText("postit.title", text); });
  connect(FAuthor, &QLineEdit::textChanged, this, [this](const QString& text) { WriteLocText("postit.author", text); });
  Options().Bind(FDarkText, zvoptions::kPostItDarkText);
  Options().Bind(FPin, zvoptions::kPostItPin);
}

void TZvPostItEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic()) return;
  Options().Load();
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  // Width, font, inclination, pin colour and message are read only for an object that uses the
  // note. Otherwise these controls keep what they showed before.
  if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("postit"), false)) {
    SelectText(FWidth, read("postit.width", "300px"));
    SelectText(FFontSize, read("postit.fontsize", "100%"));
    SelectText(FRotate, read("postit.rotate", "-3"));
    // A colour that the style sheet does not list gives -1 and leaves nothing selected. The stored
    // colour stays until the user picks another.
    FPinColour->setCurrentIndex(FPinColour->findData(read("postit.pin.color", "#a9a9a9")));
    TZvSite* site = FBinding.Topic()->ParentSite();
    const QString text =
        site ? site->ReadLocString(bv, QStringLiteral("postit.text"), QString()) : read("postit.text", "");
    // Stored line ends may be pairs of carriage return and line feed; the edit gets single line
    // feeds.
    FMessage->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  }
  // Title, author and background depend on the page being shown, not on the note being used.
  if (FPage && !FPage->isHidden()) {
    FTitle->setText(ReadSiteLocString(bv, QStringLiteral("postit.title"), QString()));
    FAuthor->setText(ReadSiteLocString(bv, QStringLiteral("postit.author"), QString()));
    ShowStoredColour(FColour, read("postit.bkgcolor", "#ffffa5"));
  }
}

// Stores the visible text, so the entries of these lists are values of the element and must not be
// translated.
void TZvPostItEditor::WriteText(QComboBox* box, const char* key) {
  if (!Writable(box)) return;
  BrickVal()->WriteString(QString::fromLatin1(key), box->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvPostItEditor::WriteLocText(const char* key, const QString& text) {
  if (!Writable()) return;
  // Without a parent site the text is stored under the plain key, which is also where Load then
  // looks for the message.
  if (TZvSite* site = FBinding.Topic()->ParentSite())
    site->WriteLocString(BrickVal(), QString::fromLatin1(key), text);
  else
    BrickVal()->WriteString(QString::fromLatin1(key), text);
  Write(TZvPreviewScope::Object);
}

void TZvPostItEditor::PinColourChanged() {
  if (!Writable(FPinColour)) return;
  // The colour is taken from the entry's data, since its text is empty.
  BrickVal()->WriteString(QStringLiteral("postit.pin.color"), FPinColour->currentData().toString());
  Write(TZvPreviewScope::Object);
}

void TZvPostItEditor::ColourChanged() {
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("postit.bkgcolor"), FColour->SelectedHTML());
  Write(TZvPreviewScope::Object);
}
