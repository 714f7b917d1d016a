/*
 * Builds the icon picker and turns the user's choice into its public result fields. The
 * constructor reads the icon description, sets size, colour and position from it or from the saved
 * settings, fills the lists and connects the signals last. After that, changes in the lists and
 * the check box run through UpdateButtons, which keeps a list selection and the user's own picture
 * mutually exclusive and decides whether OK is enabled. FUpdating marks the set-up phase, in which
 * this exclusion is suspended so that the initial state survives. The dialog is accepted by
 * btnOKClick, btnNoIconClick or sbtBrowseIconClick, and each leaves a different combination of
 * result fields.
 */
#include "fzvDialogBrowseIcon.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvColorFilters.h"
#include "uzvFolders.h"
#include "uzvIconMarkers.h"
#include "uzvNamedWidget.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"

namespace {

const QString kBrowseIconSection = QStringLiteral("DlgBrowseIcon");
constexpr int kPreviewSize = 64;

// The icon font, registered with the program once; its family name, empty when the font file
// cannot be loaded.
QString IconFontFamily() {
  // The family is kept across calls, so a font that has loaded is registered once. While the name
  // is still empty, each call tries the file again.
  static QString family;
  if (family.isEmpty()) {
    const int id = QFontDatabase::addApplicationFont(TemplatesDir() +
                                                     QStringLiteral("scripts/bootstrap/fonts/fontawesome-webfont.ttf"));
    // A negative id means the font could not be registered; the list then stays empty and so does
    // the family name.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) family = families.first();
  }
  return family;
}

// A list whose items are captions with their values as data.
void AddItems(QComboBox* box, const std::initializer_list<std::pair<QString, QString>>& items) {
  for (const auto& [caption, value] : items) box->addItem(caption, value);
}

// Makes an empty grid of single characters that cannot be dragged about and that rearranges itself
// when the dialog is resized. Font and cell size are left to SizeChange, which must run before the
// list looks right.
QListWidget* CharacterList(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  list->setViewMode(QListView::IconMode);
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumSize(420, 260);
  return list;
}

// Asks for the selection rather than the current item, because a Qt list can keep a current item
// after clearSelection. Returns null when nothing is selected.
QListWidgetItem* SelectedItem(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? nullptr : items.first();
}

} // namespace

TZvDialogBrowseIcon::TZvDialogBrowseIcon(QWidget* owner, const QString& defaultIconFilename, bool insideLink)
    : TZvCustomForm(owner) {
  TDVWaitCursor busy;
  setObjectName(QStringLiteral("TZvDialogBrowseIcon"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Select an Icon")));
  FInsideLink = insideLink;

  auto* root = new QVBoxLayout(this);
  auto* kinds = new QHBoxLayout;
  rbtIcon = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Icon")), this), "rbtIcon");
  rbtSymbol = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Symbol")), this), "rbtSymbol");
  kinds->addWidget(rbtIcon);
  kinds->addWidget(rbtSymbol);
  kinds->addStretch(1);
  root->addLayout(kinds);
  lvwFA = CharacterList(this, "lvwFA");
  lvwSymbols = CharacterList(this, "lvwSymbols");
  lvwSymbols->hide();
  root->addWidget(lvwFA, 1);
  root->addWidget(lvwSymbols, 1);

  auto* form = new QFormLayout;
  lblFAIconSize = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Size")), this), "lblFAIconSize");
  cbxFAIconSize = Named(new QComboBox(this), "cbxFAIconSize");
  // The order of the entries matters: the index itself is the size number, from 0 for normal to 5
  // for 5x. SizeChange uses it to pick a factor, btnOKClick to build the result, and LastSize to
  // store it.
  AddItems(cbxFAIconSize, {{ZvTr("normal"), QString()},
                           {ZvTr("larger (+33%)"), IconSizeClass(1)},
                           {QStringLiteral("2x"), IconSizeClass(2)},
                           {QStringLiteral("3x"), IconSizeClass(3)},
                           {QStringLiteral("4x"), IconSizeClass(4)},
                           {QStringLiteral("5x"), IconSizeClass(5)}});
  form->addRow(lblFAIconSize, cbxFAIconSize);
  lblColor = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Color")), this), "lblColor");
  dvlColor = Named(new TDVColorBox(this), "dvlColor");
  dvlColor->SetShowAutomatic(true);
  dvlColor->SetOnTranslateColorDialog([](TDVColorDialog* dialog) {
    if (dialog) TranslateWidgetTree(dialog);
  });
  form->addRow(lblColor, dvlColor);
  lblIconAlign = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Alignment")), this), "lblIconAlign");
  cbxIconAlign = Named(new QComboBox(this), "cbxIconAlign");
  AddItems(cbxIconAlign, {{ZvTr("Left"), QStringLiteral("left")}, {ZvTr("Right"), QStringLiteral("right")}});
  form->addRow(lblIconAlign, cbxIconAlign);
  lblIconPos = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Position")), this), "lblIconPos");
  cbxIconPos = Named(new QComboBox(this), "cbxIconPos");
  // The index is the position number used for icon-font icons and for FOriginalPos, while the item
  // data is the class name that ends up in FSelPos for pictures. Both meanings depend on this
  // order.
  AddItems(cbxIconPos, {{ZvTr("At the cursor position"), IconPosClass(0)},
                        {ZvTr("Top left"), IconPosClass(1)},
                        {ZvTr("Top right"), IconPosClass(2)}});
  form->addRow(lblIconPos, cbxIconPos);
  root->addLayout(form);

  auto* own = new QHBoxLayout;
  chkUseIconFile = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Use your own icon/image file")), this), "chkUseIconFile");
  pbxPicture = Named(new QLabel(this), "pbxPicture");
  pbxPicture->setFixedSize(kPreviewSize, kPreviewSize);
  sbtBrowseIcon = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), this), "sbtBrowseIcon");
  own->addWidget(chkUseIconFile);
  own->addWidget(pbxPicture);
  own->addWidget(sbtBrowseIcon);
  own->addStretch(1);
  root->addLayout(own);

  auto* buttons = new QHBoxLayout;
  btnNoIcon = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("No icon")), this), "btnNoIcon");
  btnOK = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Insert icon")), this), "btnOK");
  btnCancel = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this), "btnCancel");
  btnOK->setDefault(true);
  buttons->addWidget(btnNoIcon);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);

  FOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, folder, filter);
  };
  FormCreated();

  // The description: a symbol, else an icon-font class list, else a picture.
  TDVIniFile& ini = SettingsIni();
  // Bounded because the settings file may hold any number, while the size box has only the indexes
  // 0 to 5.
  const int lastSize = qBound(0, ini.ReadInteger(kBrowseIconSection, QStringLiteral("LastSize"), 0), 5);
  const TZvIconMarkers spec = ReadIconMarkers(defaultIconFilename);
  FSelColor = spec.Color;
  FSelIcon = spec.IconFont;
  FSelSymbol = spec.Symbol;
  FFormerIconFont = !FSelIcon.isEmpty();
  bool showNoIcon = false;
  QString glyph;
  // A symbol may carry its size as a second character: a symbol followed by "3" selects 3x.
  // Without a digit from 0 to 5, digitValue gives -1 or a number out of range, and the size last
  // used is taken instead.
  if (FSelSymbol.size() == 1 || FSelSymbol.size() == 2) {
    const int digit = FSelSymbol.size() == 2 ? FSelSymbol[1].digitValue() : -1;
    cbxFAIconSize->setCurrentIndex(digit >= 0 && digit <= 5 ? digit : lastSize);
    FSelIcon.clear();
    showNoIcon = true;
  } else if (!FSelIcon.isEmpty()) {
    // The class list is split into glyph, size and position. FSelIcon is then emptied, since in
    // this dialog a non-empty FSelIcon stands for a picture when OK is enabled; btnOKClick builds
    // a new class list from the selected glyph.
    const TZvIconFontClass list = ParseIconFontClass(FSelIcon);
    cbxFAIconSize->setCurrentIndex(list.Size);
    FOriginalPos = list.Pos;
    cbxIconPos->setCurrentIndex(FOriginalPos);
    glyph = list.Glyph;
    FSelIcon.clear();
    showNoIcon = !glyph.isEmpty();
  } else {
    // A picture has no colour, so one found in the description is dropped. The size box still gets
    // the last size, ready for a switch to a glyph or symbol. An empty description also comes here
    // and leaves the check box off.
    FSelColor.clear();
    cbxFAIconSize->setCurrentIndex(lastSize);
    FSelIcon = spec.IconFile;
    chkUseIconFile->setChecked(!FSelIcon.isEmpty());
    FOriginalPos = spec.IconClass == QLatin1String("pull-left") ? 1 : spec.IconClass == QLatin1String("pull-right") ? 2 : 0;
    cbxIconPos->setCurrentIndex(FOriginalPos);
    showNoIcon = chkUseIconFile->isChecked();
  }
  btnNoIcon->setVisible(showNoIcon);
  cbxIconAlign->setCurrentIndex(0);
  if (showNoIcon) btnOK->setText(ZvTr("Update icon"));
  lblColor->setVisible(!FInsideLink);
  dvlColor->setVisible(!FInsideLink);
  lblIconAlign->setVisible(FInsideLink);
  cbxIconAlign->setVisible(FInsideLink);
  lblIconPos->setVisible(!FInsideLink);
  cbxIconPos->setVisible(!FInsideLink);
  // Inside a link the colour box is hidden and forced to automatic. Elsewhere the description's
  // colour wins over the one saved by the last OK.
  if (FInsideLink) dvlColor->SetSelected(kAutomaticColor);
  else if (!FSelColor.isEmpty()) dvlColor->SetSelected(HexToColor(FSelColor));
  else
    dvlColor->SetSelected(
        TColorValue(ini.ReadInteger(kBrowseIconSection, QStringLiteral("LastColor"), int(kAutomaticColor))));

  // From here to the reset below, SwitchLists does not clear the selections and UpdateButtons does
  // not untick the picture box, so the selection made from the description is kept.
  FUpdating = true;
  // Without a picture to start from, the check box and preview are not shown, and the browse
  // button takes over the check box's caption to explain itself.
  if (!chkUseIconFile->isChecked()) {
    chkUseIconFile->hide();
    pbxPicture->hide();
    sbtBrowseIcon->setText(chkUseIconFile->text() + QStringLiteral("..."));
  }
  const QString family = IconFontFamily();
  // Only the family matters here. SizeChange later copies this font and changes nothing but its
  // pixel size, so the glyphs keep their icon font.
  if (!family.isEmpty()) lvwFA->setFont(QFont(family));
  const QList<TIcon>& icons = IconFontGlyphs();
  const int selected = FindIconFontGlyph(glyph);
  for (int i = 0; i < icons.size(); ++i) {
    auto* item = new QListWidgetItem(QString(icons[i].ch), lvwFA);
    // The stored number is the index plus one, so that an item without data, which reads as 0,
    // becomes -1 in btnOKClick and is refused there.
    item->setData(Qt::UserRole, i + 1);
    item->setToolTip(icons[i].Name);
    item->setTextAlignment(Qt::AlignCenter);
    if (i == selected) item->setSelected(true);
  }
  if (!FSelSymbol.isEmpty()) {
    // Filled before the radio button is checked, so that the symbol from the description is
    // already selected when SwitchLists shows the list.
    FillSymbols();
    rbtSymbol->setChecked(true);
  } else {
    rbtIcon->setChecked(true);
  }
  SwitchLists();
  SizeChange();
  UseIconFileChange();
  ColorChange();
  FUpdating = false;
  UpdateButtons();

  // A change of choice toggles both radio buttons, one off and one on. Reacting only to the one
  // switched on runs SwitchLists once per change.
  connect(rbtIcon, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SwitchLists();
  });
  connect(rbtSymbol, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SwitchLists();
  });
  for (QListWidget* list : {lvwFA, lvwSymbols}) {
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      if (item && item->isSelected()) btnOKClick();
    });
  }
  connect(cbxFAIconSize, &QComboBox::currentIndexChanged, this, [this] { SizeChange(); });
  connect(dvlColor, &TDVColorBox::OnChange, this, [this] { ColorChange(); });
  connect(chkUseIconFile, &QCheckBox::toggled, this, [this] { UseIconFileChange(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnNoIcon, &QPushButton::clicked, this, [this] { btnNoIconClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(sbtBrowseIcon, &QPushButton::clicked, this, [this] { sbtBrowseIconClick(); });
}

// Rebuilds the symbol list with one item per character and selects the one that matches the first
// character of FSelSymbol. A size digit after that character is also put in the size box, so a
// caller that fills the list late has to run SizeChange afterwards.
void TZvDialogBrowseIcon::FillSymbols() {
  TDVWaitCursor busy;
  lvwSymbols->clear();
  const QString& symbols = LinkSymbols();
  for (QChar c : symbols) {
    auto* item = new QListWidgetItem(QString(c), lvwSymbols);
    item->setTextAlignment(Qt::AlignCenter);
    if (!FSelSymbol.isEmpty() && c == FSelSymbol[0]) item->setSelected(true);
  }
  const int digit = FSelSymbol.size() >= 2 ? FSelSymbol[1].digitValue() : -1;
  if (digit >= 0 && digit <= 5) cbxFAIconSize->setCurrentIndex(digit);
}

void TZvDialogBrowseIcon::ClearSelections() {
  lvwFA->clearSelection();
  lvwSymbols->clearSelection();
}

// Shows the list that belongs to the checked radio button. A switch by the user first clears both
// lists, because btnOKClick looks at both and would otherwise take an item from the hidden one.
void TZvDialogBrowseIcon::SwitchLists() {
  if (!FUpdating) ClearSelections();
  const bool symbols = rbtSymbol->isChecked();
  lvwSymbols->setVisible(symbols);
  lvwFA->setVisible(!symbols);
  // The symbols are loaded only when first needed; a count below 4 is taken as not loaded yet.
  // Size and colour are applied again after filling.
  if (symbols && lvwSymbols->count() < 4) {
    FillSymbols();
    SizeChange();
    ColorChange();
  }
  UpdateButtons();
}

// Brings the check box, the buttons and the preview in line with the selection. Selecting a glyph
// or symbol unticks the picture box; this toggles it and leads back here through
// UseIconFileChange, which stops there because the box is now off.
void TZvDialogBrowseIcon::UpdateButtons() {
  const bool selected = SelectedItem(lvwFA) || SelectedItem(lvwSymbols);
  if (selected && chkUseIconFile->isChecked() && !FUpdating) chkUseIconFile->setChecked(false);
  // isHidden is true only for a widget hidden explicitly, so this also works in the constructor,
  // before the dialog is on screen. With the check box hidden, browsing must stay possible, as it
  // is the only way to a picture.
  sbtBrowseIcon->setEnabled(chkUseIconFile->isChecked() || chkUseIconFile->isHidden());
  btnOK->setEnabled(selected || (chkUseIconFile->isChecked() && !FSelIcon.isEmpty()));
  if (chkUseIconFile->isChecked()) PaintPreview();
}

// The other half of the exclusion: ticking the box clears both lists, so that UpdateButtons finds
// no selection and leaves the box ticked.
void TZvDialogBrowseIcon::UseIconFileChange() {
  if (chkUseIconFile->isChecked() && !FUpdating) ClearSelections();
  UpdateButtons();
}

// Draws both lists at the chosen size, starting from 14 pixels at 96 dpi. Index 1 gives 14 * 4/3,
// rounded to 19 pixels, in cells of 19 * 3 / 2 + 8 = 36; index 5 gives 70 pixels in cells of 113.
void TZvDialogBrowseIcon::SizeChange() {
  static const double factors[] = {1.0, 4.0 / 3.0, 2.0, 3.0, 4.0, 5.0};
  const int size = qBound(0, cbxFAIconSize->currentIndex(), 5);
  const int pixels = qRound(14.0 * logicalDpiY() / 96.0 * factors[size]);
  for (QListWidget* list : {lvwFA, lvwSymbols}) {
    QFont f = list->font();
    f.setPixelSize(pixels);
    list->setFont(f);
    const int cell = pixels * 3 / 2 + 8;
    list->setGridSize(QSize(cell, cell));
  }
}

// Previews the colour in both lists. Each palette starts afresh from the dialog's own, so going
// back to automatic also removes an earlier grey background.
void TZvDialogBrowseIcon::ColorChange() {
  const TColorValue color = dvlColor->Selected();
  for (QListWidget* list : {lvwFA, lvwSymbols}) {
    QPalette p = palette();
    if (color != kAutomaticColor) {
      const QColor c(ColorRed(color), ColorGreen(color), ColorBlue(color));
      p.setColor(QPalette::Text, c);
      // Very light characters would vanish on a light background. White has lightness 1.0 and gets
      // the grey base; pure yellow has 0.5 and does not.
      if (c.lightnessF() > 0.8) p.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    }
    list->setPalette(p);
  }
}

// Paints the picture centred on the button colour. With no site, no file or an unreadable picture,
// the plain background is shown, so an old preview never remains.
void TZvDialogBrowseIcon::PaintPreview() {
  const QColor face = palette().color(QPalette::Button);
  // The canvas is sized in device pixels and painted in logical ones. At a ratio of 2 the 64-pixel
  // label needs a canvas of 128 by 128; a picture of 200 by 100 is scaled to 128 by 64, which is
  // 64 by 32 logically, and is drawn at (0, 16).
  QImage canvas(pbxPicture->size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(devicePixelRatioF());
  canvas.fill(face);
  const TZvSite* site = AppServices().CurrentSite();
  const IZvSiteMediaLib* lib = site ? site->MediaLib() : nullptr;
  // The first 10 characters are the "MEDIA_UID_" prefix; what follows is the id the media library
  // is asked for.
  const QString file = lib ? lib->GetMediaFullPath(FSelIcon.mid(10), 1600, false, false) : QString();
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    QImage picture;
    LoadPictureFile(picture, file);
    if (!picture.isNull()) {
      FlattenBitmapOnColor(picture, face);
      const QImage fitted = picture.scaled(canvas.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      QPainter painter(&canvas);
      const QSizeF logical = QSizeF(fitted.size()) / devicePixelRatioF();
      painter.drawImage(QRectF(QPointF((pbxPicture->width() - logical.width()) / 2, (pbxPicture->height() - logical.height()) / 2),
                               logical),
                        fitted);
    }
  }
  pbxPicture->setPixmap(QPixmap::fromImage(canvas));
}

QString TZvDialogBrowseIcon::ColorResult() const {
  if (FInsideLink || dvlColor->Selected() == kAutomaticColor) return {};
  return dvlColor->SelectedHTML();
}

// Takes the first choice it finds: a glyph, then a symbol, then the picture. If none applies, the
// dialog stays open. The old symbol is cleared first, so that a glyph or picture result does not
// carry the description's symbol along.
void TZvDialogBrowseIcon::btnOKClick() {
  setResult(0);
  FSelSymbol.clear();
  TDVIniFile& ini = SettingsIni();
  const int size = qBound(0, cbxFAIconSize->currentIndex(), 5);
  const int pos = qMax(0, cbxIconPos->currentIndex());
  if (const QListWidgetItem* item = SelectedItem(lvwFA)) {
    const QList<TIcon>& icons = IconFontGlyphs();
    const int index = item->data(Qt::UserRole).toInt() - 1;
    if (index >= 0 && index < icons.size()) {
      FSelIcon = MakeIconFontClass(icons[index].Name, size, pos);
      FSelColor = ColorResult();
      // Inside a link the colour and position boxes are hidden and hold no choice of the user's,
      // so the remembered values are left alone.
      if (!FInsideLink) {
        ini.WriteInteger(kBrowseIconSection, QStringLiteral("LastSize"), size);
        ini.WriteInteger(kBrowseIconSection, QStringLiteral("LastPos"), pos);
        ini.WriteInteger(kBrowseIconSection, QStringLiteral("LastColor"), int(dvlColor->Selected()));
      }
      accept();
      return;
    }
  }
  if (const QListWidgetItem* item = SelectedItem(lvwSymbols)) {
    FSelSymbol = item->text();
    FSelColor = ColorResult();
    // At size 0 nothing is written, and FSymbolSize keeps its empty default, which stands for the
    // normal size.
    if (size > 0) FSymbolSize = SymbolSizeText(size);
    if (!FInsideLink) {
      ini.WriteInteger(kBrowseIconSection, QStringLiteral("LastSize"), size);
      ini.WriteInteger(kBrowseIconSection, QStringLiteral("LastColor"), int(dvlColor->Selected()));
    }
    accept();
    return;
  }
  // FSelIcon already holds the picture from the description, so only its position is read from the
  // dialog.
  if (chkUseIconFile->isChecked() && !FSelIcon.isEmpty()) {
    FSelPos = cbxIconPos->currentData().toString();
    accept();
  }
}

// Accepts with icon, colour and symbol all empty. This is how a caller tells "remove the icon"
// from Cancel, which rejects the dialog.
void TZvDialogBrowseIcon::btnNoIconClick() {
  FSelIcon.clear();
  FSelColor.clear();
  FSelSymbol.clear();
  accept();
}

// A file picked here is the final choice: the dialog closes at once with the absolute path in
// FSelIcon, without a click on OK. Cancelling the file window, or naming something that is not a
// file, changes nothing.
void TZvDialogBrowseIcon::sbtBrowseIconClick() {
  TDVIniFile& ini = SettingsIni();
  const QString file = FOpenFile(ZvTr("Select an icon file"),
                                 ini.ReadString(kBrowseIconSection, QStringLiteral("LastOpenDir"), QString()),
                                 ZvTr("Icon files") + QStringLiteral(" (*.ico *.png *.gif)"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const QFileInfo info(file);
  ini.WriteString(kBrowseIconSection, QStringLiteral("LastOpenDir"), info.absolutePath());
  FSelIcon = info.absoluteFilePath();
  FSelSymbol.clear();
  FSelPos = cbxIconPos->currentData().toString();
  accept();
}

// Scrolls to the preselected item when the dialog is shown, as the list gets its real size and
// layout only then.
void TZvDialogBrowseIcon::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  QListWidget* list = rbtSymbol->isChecked() ? lvwSymbols : lvwFA;
  if (QListWidgetItem* item = SelectedItem(list)) list->scrollToItem(item);
}
