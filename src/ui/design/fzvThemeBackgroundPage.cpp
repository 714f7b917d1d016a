/*
 * Edits the background of the selected element in one of three modes: default, a colour or
 * gradient of up to four stops, or a picture copied into the theme. Load finds the mode from the
 * stored style and fills the widgets while the page's FUpdating flag is up. User changes run
 * through OnBkChange or the picture handlers, which delete properties of the other modes before
 * writing their own. The name in edtBkFile is shared by the preview, the written CSS and
 * DeleteBackgroundPicture, so an old picture must be deleted before a new name is set.
 */
#include "fzvThemeBackgroundPage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvThemeExpertPage.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeGradients.h"
#include "uzvThemeIni.h"
#include "uzvThemePageControls.h"
#include "uzvThemeRules.h"

namespace {

// Section and key under which the picture dialog's last folder is kept in the settings.
const QString kThemeEditorSection = QStringLiteral("ThemeEditor");
const QString kBrowseDirKey = QStringLiteral("LastBkBrowseDir");
// The colour gradient boxes are reset to before they are filled, so stops that are not set show as
// white.
constexpr quint32 kOpaqueWhite = 0xFFFFFFFFu;
// The picture preview's box.
constexpr QSize kBkgPicturePreviewSize(160, 100);

// The direction items: an arrow each, with its name as tool tip.
const struct {
  const char16_t* Arrow;
  const char* Name;
} kDirections[GradientDirectionCount] = {
    {u"\u2192", ZvTrNoop("Horizontal")},    {u"\u2193", ZvTrNoop("Vertical")},
    {u"\u2198", ZvTrNoop("Diagonal down")}, {u"\u2197", ZvTrNoop("Diagonal up")},
    {u"\u25CE", ZvTrNoop("Radial")},
};

// A picture name of the style store is a plain file name of the theme's folders.
bool IsPlainFileName(const QString& name) {
  // The name is joined to the theme's folders for loading and for deleting, so a separator, a
  // drive colon or a dot name must not lead elsewhere: "../a.png" fails on its slash.
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(u':');
}

} // namespace

TZvThemeBackgroundPage::TZvThemeBackgroundPage(TZvThemeExpertPage& page, std::function<void()> reload)
    : QObject(&page), FPage(page), FReload(std::move(reload)) {
  QWidget* tab = FPage.Page(TZvThemePage::Bkgnd);
  auto* layout = static_cast<QVBoxLayout*>(tab->layout());
  auto* modes = new QHBoxLayout;
  rbtBkDefault = Named(new QRadioButton(ZvTr("Default"), tab), "rbtBkDefault");
  rbtBkGradient = Named(new QRadioButton(ZvTr("Color / gradient"), tab), "rbtBkGradient");
  rbtBkImg = Named(new QRadioButton(ZvTr("Image"), tab), "rbtBkImg");
  auto* group = new QButtonGroup(tab);
  for (QRadioButton* r : {rbtBkDefault, rbtBkGradient, rbtBkImg}) {
    group->addButton(r);
    modes->addWidget(r);
  }
  modes->addStretch(1);
  layout->addLayout(modes);
  BuildGradientGroup(tab);
  BuildPictureGroup(tab);
  layout->addStretch(1);
  // The first state is set before the connections below, so building the page does not run
  // OnBkChange through the buttons.
  rbtBkDefault->setChecked(true);
  EnableGroups();

  for (QRadioButton* r : {rbtBkDefault, rbtBkGradient, rbtBkImg})
    connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
      // A switch of mode toggles two buttons, one off and one on; only the one turned on is
      // handled, so a switch is handled once.
      if (on) OnBkChange(r);
    });
  for (int i = 0; i < 4; ++i) {
    TDVColorBox* box = dvcBkGradC[i];
    // The box is passed as sender because OnBkChange treats the second colour specially.
    connect(box, &TDVColorBox::OnChange, this, [this, box] { OnBkChange(box); });
    QLineEdit* edit = edtBkGradP[i];
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnBkChange(edit); });
  }
  // activated reports only choices by the user, so the index changes in Load and OnBkChange raise
  // no signal here.
  connect(cbxGradDir, &QComboBox::activated, this, [this] { OnBkChange(cbxGradDir); });
  connect(cbxGradientPreset, &QComboBox::activated, this, [this] { cbxGradientPresetChange(); });
  // valueChanged also fires when code resets the sliders, which is why tbBkHSLChange tests the
  // flag.
  for (QSlider* bar : {tbBkH, tbBkS, tbBkL}) connect(bar, &QSlider::valueChanged, this, [this] { tbBkHSLChange(); });
  connect(btnBkBrowsePic, &QPushButton::clicked, this, [this] { btnBkBrowsePicClick(); });
  connect(dvcBkImgColor, &TDVColorBox::OnChange, this, [this] { cbxBkStyleChange(); });
  for (QComboBox* list : {cbxBkRepeat, cbxBkAttach})
    connect(list, &QComboBox::activated, this, [this] { cbxBkStyleChange(); });
  for (QComboBox* list : {cbxBkHPos, cbxBkVPos})
    connect(list, &QComboBox::editTextChanged, this, [this] { cbxBkStyleChange(); });
  connect(cbxBkSize, &QComboBox::editTextChanged, this, [this] { cbxBkSizeChange(); });
  // clicked does not fire on setChecked(), so Load can set the box without changing the site.
  connect(chkBkImgHomepageOnly, &QCheckBox::clicked, this, [this] { chkBkImgHomepageOnlyClick(); });
}

void TZvThemeBackgroundPage::BuildGradientGroup(QWidget* tab) {
  pnlBkGrad = Named(new QWidget(tab), "pnlBkGrad");
  auto* grid = new QGridLayout(pnlBkGrad);
  grid->setContentsMargins(0, 0, 0, 0);
  static const char* const kBoxes[4] = {"dvcBkGradC0", "dvcBkGradC1", "dvcBkGradC2", "dvcBkGradC3"};
  static const char* const kEdits[4] = {"edtBkGradP0", "edtBkGradP1", "edtBkGradP2", "edtBkGradP3"};
  for (int i = 0; i < 4; ++i) {
    dvcBkGradC[i] = ThemeColorBox(pnlBkGrad, kBoxes[i], false, true);
    dvcBkGradC[i]->SetSelectedA(kOpaqueWhite);
    edtBkGradP[i] = ThemeEdit(pnlBkGrad, kEdits[i]);
    grid->addWidget(new QLabel(QStringLiteral("#%1").arg(i + 1), pnlBkGrad), 0, i);
    grid->addWidget(dvcBkGradC[i], 1, i);
    grid->addWidget(edtBkGradP[i], 2, i);
  }
  cbxGradDir = Named(new QComboBox(pnlBkGrad), "cbxGradDir");
  for (const auto& d : kDirections) {
    cbxGradDir->addItem(QString::fromUtf16(d.Arrow));
    // The arrow alone says little, so the translated name is added as tool tip.
    cbxGradDir->setItemData(cbxGradDir->count() - 1, ZvTr(d.Name), Qt::ToolTipRole);
  }
  cbxGradDir->setAccessibleName(ZvTr("Direction"));
  grid->addWidget(cbxGradDir, 1, 4);

  cbxGradientPreset = Named(new QComboBox(pnlBkGrad), "cbxGradientPreset");
  // Index 0 is this caption and stands for no preset; both preset handlers test for it.
  cbxGradientPreset->addItem(ZvTr("<gradient presets>"));
  for (const QString& item : ReadGradientPresets(TemplatesDir() + QStringLiteral("gradients.txt")))
    cbxGradientPreset->addItem(ListEntryCaption(item), ListEntryValue(item));
  grid->addWidget(cbxGradientPreset, 3, 0, 1, 5);

  auto* shift = new QFormLayout;
  tbBkH = Named(new QSlider(Qt::Horizontal, pnlBkGrad), "tbBkH");
  // Zero, the middle of each slider, is the position Load and a new preset return to.
  tbBkH->setRange(-128, 128);
  tbBkS = Named(new QSlider(Qt::Horizontal, pnlBkGrad), "tbBkS");
  tbBkS->setRange(-100, 100);
  tbBkL = Named(new QSlider(Qt::Horizontal, pnlBkGrad), "tbBkL");
  tbBkL->setRange(-100, 100);
  shift->addRow(ZvTr("Hue"), tbBkH);
  shift->addRow(ZvTr("Sat."), tbBkS);
  shift->addRow(ZvTr("Light."), tbBkL);
  grid->addLayout(shift, 4, 0, 1, 5);
  tab->layout()->addWidget(pnlBkGrad);
}

void TZvThemeBackgroundPage::BuildPictureGroup(QWidget* tab) {
  pnlBkImg = Named(new QWidget(tab), "pnlBkImg");
  auto* form = new QFormLayout(pnlBkImg);
  form->setContentsMargins(0, 0, 0, 0);
  auto* file = new QHBoxLayout;
  edtBkFile = Named(new QLineEdit(pnlBkImg), "edtBkFile");
  // The name is the theme's own copy, set by the picture choice.
  edtBkFile->setReadOnly(true);
  btnBkBrowsePic = Named(new QPushButton(QStringLiteral(" ... "), pnlBkImg), "btnBkBrowsePic");
  btnBkBrowsePic->setAccessibleName(ZvTr("Choose a picture"));
  file->addWidget(edtBkFile, 1);
  file->addWidget(btnBkBrowsePic);
  form->addRow(ZvTr("File"), file);
  dvcBkImgColor = ThemeColorBox(pnlBkImg, "dvcBkImgColor", true, true);
  dvcBkImgColor->SetSelected(kAutomaticColor);
  form->addRow(ZvTr("Color"), dvcBkImgColor);
  cbxBkRepeat = ThemeList(pnlBkImg, "cbxBkRepeat", {QString(), "repeat", "no-repeat", "repeat-x", "repeat-y"});
  form->addRow(ZvTr("Repeat"), cbxBkRepeat);
  cbxBkAttach = ThemeList(pnlBkImg, "cbxBkAttach", {QString(), "scroll", "fixed"});
  form->addRow(ZvTr("Attachment"), cbxBkAttach);
  auto* position = new QHBoxLayout;
  // The position lists have no empty entry and start at left and top, which is also the initial
  // background position in CSS.
  cbxBkHPos = ThemeList(pnlBkImg, "cbxBkHPos", {"left", "center", "right"}, true);
  cbxBkHPos->setCurrentIndex(0);
  cbxBkVPos = ThemeList(pnlBkImg, "cbxBkVPos", {"top", "center", "bottom"}, true);
  cbxBkVPos->setCurrentIndex(0);
  position->addWidget(cbxBkHPos);
  position->addWidget(cbxBkVPos);
  form->addRow(ZvTr("Position"), position);
  cbxBkSize = ThemeList(pnlBkImg, "cbxBkSize",
                        {QString(), "25%", "50%", "75%", "100%", "100% 100%", "cover", "contain"}, true);
  form->addRow(ZvTr("Size"), cbxBkSize);
  chkBkImgHomepageOnly = Check(pnlBkImg, "chkBkImgHomepageOnly", ZvTrNoop("Apply only to home page"));
  // Stays hidden until Load meets a picture on one of the two elements that have a home page
  // setting.
  chkBkImgHomepageOnly->hide();
  form->addRow(QString(), chkBkImgHomepageOnly);
  pbxElmBkg = Named(new QLabel(pnlBkImg), "pbxElmBkg");
  pbxElmBkg->setFixedSize(kBkgPicturePreviewSize);
  pbxElmBkg->setAlignment(Qt::AlignCenter);
  pbxElmBkg->setFrameShape(QFrame::StyledPanel);
  pbxElmBkg->setAccessibleName(ZvTr("Preview"));
  form->addRow(QString(), pbxElmBkg);
  tab->layout()->addWidget(pnlBkImg);
  // Follows the text rather than user input, so setting or clearing the name in code refreshes the
  // preview too, even while the updating flag is up.
  connect(edtBkFile, &QLineEdit::textChanged, this, [this] { UpdatePicturePreview(); });
}

void TZvThemeBackgroundPage::UpdatePicturePreview() {
  // Left empty unless a picture is really loaded, so it names the file on show or nothing.
  FPreviewFile.clear();
  const TZvTheme* theme = GetCurrentTheme();
  const QString name = edtBkFile->text().trimmed();
  QImage picture;
  if (theme && IsPlainFileName(name))
    for (const QString& dir : {theme->WorkDir(), theme->GetDirOutput()}) {
      // An empty folder must be skipped, because QDir would take it as the current directory.
      const QString file = dir.isEmpty() ? QString() : QDir(dir).filePath(name);
      if (!file.isEmpty() && picture.load(file)) {
        FPreviewFile = file;
        break;
      }
    }
  if (picture.isNull()) {
    pbxElmBkg->clear();
    return;
  }
  // The contents rectangle leaves out the frame. The proportions are kept: a picture twice as wide
  // as high fills the width and takes half of it as height.
  pbxElmBkg->setPixmap(QPixmap::fromImage(
      picture.scaled(pbxElmBkg->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TZvThemeBackgroundPage::Updating() const { return FPage.FUpdating; }

void TZvThemeBackgroundPage::Write(const QString& prop, const QString& value) {
  FPage.SetThemeElementStyle(prop, value);
}

void TZvThemeBackgroundPage::Delete(std::initializer_list<const char*> props) {
  // An empty value stands for removing the property.
  for (const char* p : props) Write(QString::fromLatin1(p), QString());
}

void TZvThemeBackgroundPage::EnableGroups() {
  // Disabling a panel disables the widgets inside it, so one call for each group is enough.
  pnlBkGrad->setEnabled(rbtBkGradient->isChecked());
  pnlBkImg->setEnabled(rbtBkImg->isChecked());
}

// ---- filling ----

void TZvThemeBackgroundPage::Load() {
  const TZvTheme* theme = GetCurrentTheme();
  const QString selector = FPage.GetCurrentSelector();
  if (!theme || selector.isEmpty()) return;
  QScopedValueRollback<bool> updating(FPage.FUpdating, true);
  // Clears what the branches below may leave untouched, so that nothing of the previously selected
  // element remains.
  for (TDVColorBox* box : dvcBkGradC) box->SetSelectedA(kOpaqueWhite);
  cbxGradientPreset->setCurrentIndex(0);
  for (QSlider* bar : {tbBkH, tbBkS, tbBkL}) bar->setValue(0);
  chkBkImgHomepageOnly->hide();

  TCssColor color = kCssNoColor;
  QString img, repeat, attach, posx, posy;
  TZvGradientDirection direction = TZvGradientDirection::Horizontal;
  TCssGradient stops;
  // The first form that can be read decides the mode: a background with a picture, then a gradient
  // in background-image, then a plain background-color. If none can, the default mode is shown.
  if (theme->ExtractCSSBackground(selector, QStringLiteral("background"), color, img, repeat, attach, posx, posy)) {
    rbtBkImg->setChecked(true);
    const TZvSite* site = AppServices().CurrentSite();
    if (site && (selector == QLatin1String("#top-content") || selector == QLatin1String("#page"))) {
      const bool page = selector == QLatin1String("#page");
      // The tag records which site setting the box stands for, 1 for "#page" and 0 for
      // "#top-content". The click handler reads it back.
      chkBkImgHomepageOnly->setProperty("tag", page ? 1 : 0);
      chkBkImgHomepageOnly->setChecked(page ? site->GetBkgImgHomepageOnly_Page()
                                            : site->GetBkgImgHomepageOnly_TopicContent());
      chkBkImgHomepageOnly->show();
    }
    // Called directly because setChecked() emits nothing when this mode was already on. With the
    // flag up it only enables the groups and empties edtBkFile, so the name must be set after it.
    OnBkChange(nullptr);
    edtBkFile->setText(img);
    cbxBkRepeat->setCurrentIndex(cbxBkRepeat->findText(repeat));
    cbxBkAttach->setCurrentIndex(cbxBkAttach->findText(attach));
    cbxBkHPos->setEditText(posx);
    cbxBkVPos->setEditText(posy);
    // "transparent" or an unreadable colour shows the automatic entry.
    if (ThemeColorPart(theme->GetStyle(selector, QStringLiteral("background"), QString()), 0, color))
      dvcBkImgColor->SetSelectedA(color);
    else
      dvcBkImgColor->SetSelected(kAutomaticColor);
    cbxBkSize->setEditText(theme->GetStyle(selector, QStringLiteral("background-size"), QString()));
  } else if (ReadThemeGradient(theme->GetStyle(selector, QStringLiteral("background-image"), QString()), direction,
                               stops)) {
    rbtBkGradient->setChecked(true);
    OnBkChange(nullptr);
    cbxGradDir->setCurrentIndex(int(direction));
    for (int i = 0; i < 4; ++i) {
      // A stop without a colour keeps the white set at the start.
      if (stops.Colors[i] != kCssNoColor) dvcBkGradC[i]->SetSelectedA(stops.Colors[i]);
      edtBkGradP[i]->setText(stops.Positions[i]);
    }
  } else if (theme->ExtractCSSColor(selector, QStringLiteral("background-color"), color)) {
    rbtBkGradient->setChecked(true);
    OnBkChange(nullptr);
    dvcBkGradC[0]->SetSelectedA(color);
    // With the second position empty, OnBkChange takes the values as a plain colour and not as a
    // gradient.
    for (QLineEdit* edit : edtBkGradP) edit->clear();
  } else {
    rbtBkDefault->setChecked(true);
    OnBkChange(nullptr);
  }
}

// ---- colour and gradient ----

void TZvThemeBackgroundPage::OnBkChange(QObject* sender) {
  // Done before the flag test because Load needs the groups switched as well.
  EnableGroups();
  if (Updating()) {
    // Only the name is dropped, not the file: during Load it may belong to the element that was
    // selected before.
    edtBkFile->clear();
    return;
  }
  // Choosing the second colour signals that a gradient is wanted, so an empty position becomes
  // 100%. The guard keeps this setText from starting a second write through the edit's own signal.
  if (sender == dvcBkGradC[1] && edtBkGradP[1]->text().trimmed().isEmpty()) {
    QScopedValueRollback<bool> guard(FPage.FUpdating, true);
    edtBkGradP[1]->setText(QStringLiteral("100%"));
  }
  if (rbtBkDefault->isChecked()) {
    Delete({"background-color", "background-image", "background", "background-size"});
    DeleteBackgroundPicture();
  } else if (rbtBkGradient->isChecked()) {
    if (!edtBkGradP[1]->text().trimmed().isEmpty()) {
      // With no direction selected the index is -1, which is no valid direction to cast, so the
      // first one is chosen.
      if (cbxGradDir->currentIndex() < 0) {
        QScopedValueRollback<bool> guard(FPage.FUpdating, true);
        cbxGradDir->setCurrentIndex(0);
      }
      const auto stop = [this](int i, const char* position) -> QString {
        // Gives a colour and its position, parted by a blank. Only the first position can still be
        // empty here, as later stops are used only when theirs is filled.
        return dvcBkGradC[i]->SelectedHSL() + u' ' + ThemeLengthValue(edtBkGradP[i]->text(), QLatin1String(position));
      };
      // The second position decides on a gradient; a later stop counts only after the one before it.
      QStringList stops{stop(0, "0%"), stop(1, "100%")};
      // With positions 0%, 50%, empty and 100% the loop stops at the third, so the gradient has
      // two stops and the fourth is left out.
      for (int i = 2; i < 4 && !edtBkGradP[i]->text().trimmed().isEmpty(); ++i) stops << stop(i, "100%");
      Delete({"background-color", "background", "background-size"});
      DeleteBackgroundPicture();
      Write(QStringLiteral("background-image"),
            ThemeGradientValue(TZvGradientDirection(cbxGradDir->currentIndex()), stops));
    } else {
      Delete({"background-image", "background", "background-size"});
      DeleteBackgroundPicture();
      // Without a second position only the first box counts, and its colour is written as a plain
      // background.
      Write(QStringLiteral("background-color"), dvcBkGradC[0]->SelectedHSL());
    }
  } else if (rbtBkImg->isChecked() && sender == rbtBkImg) {
    btnBkBrowsePicClick();
  }
}

void TZvThemeBackgroundPage::cbxGradientPresetChange() {
  if (Updating() || cbxGradientPreset->currentIndex() < 0) return;
  // The filling and the write are handed over separately, together with the updating flag, so that
  // the many widgets changed here lead to one OnBkChange and not to one each.
  FillThenWrite(
      FPage.FUpdating,
      [this] {
        for (QSlider* bar : {tbBkH, tbBkS, tbBkL}) bar->setValue(0);
        for (int i = 0; i < 4; ++i) {
          dvcBkGradC[i]->SetSelectedA(kOpaqueWhite);
          edtBkGradP[i]->clear();
        }
        // The caption entry leaves white boxes without positions, so in colour mode OnBkChange
        // then writes plain white.
        if (cbxGradientPreset->currentIndex() == 0) return;
        const std::vector<TZvGradientPresetStop> stops = GradientPresetStops(GetListValue(cbxGradientPreset));
        for (size_t i = 0; i < stops.size(); ++i) {
          dvcBkGradC[i]->SetSelectedA(stops[i].Color);
          edtBkGradP[i]->setText(stops[i].Position);
        }
      },
      [this] { OnBkChange(nullptr); });
}

void TZvThemeBackgroundPage::tbBkHSLChange() {
  if (Updating()) return;
  FillThenWrite(
      FPage.FUpdating,
      [this] {
        // Without a preset there are no base colours to shift, so the boxes keep theirs.
        if (cbxGradientPreset->currentIndex() <= 0) return;
        // The shift starts from the colours of the preset, not from those in the boxes, so moving
        // a slider to and fro does not add up. Colours changed by hand are replaced, while the
        // positions stay.
        const std::vector<QRgb> colors = ShiftedGradientPresetColors(GetListValue(cbxGradientPreset), tbBkH->value(),
                                                                    tbBkS->value(), tbBkL->value());
        for (size_t i = 0; i < colors.size(); ++i) dvcBkGradC[i]->SetSelectedA(colors[i]);
      },
      [this] { OnBkChange(nullptr); });
}

// ---- picture ----

void TZvThemeBackgroundPage::btnBkBrowsePicClick() {
  TZvTheme* theme = GetCurrentTheme();
  // FOpenFile is supplied from outside and may be unset; then no picture can be chosen.
  if (!theme || !FPage.FOpenFile) return;
  const QString file =
      FPage.FOpenFile(ZvTr("Image"), SettingsIni().ReadString(kThemeEditorSection, kBrowseDirKey, QString()),
                      ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  // A cancelled dialog changes neither the style nor the remembered folder.
  if (file.isEmpty()) return;
  // Keeps the folder without the file name: for "/pics/a.png" the next dialog starts in "/pics".
  SettingsIni().WriteString(kThemeEditorSection, kBrowseDirKey, QFileInfo(file).absolutePath());
  // The copy first: a picture that cannot be copied leaves the one before in place.
  const QString name = theme->AddImage(file, -1, -1);
  if (name.isEmpty()) return;
  // background-size is not deleted, so the size chosen earlier also applies to the new picture.
  Delete({"background-color", "background-image"});
  // Must run while edtBkFile still holds the old name, as that is the file it removes.
  DeleteBackgroundPicture();
  {
    QScopedValueRollback<bool> guard(FPage.FUpdating, true);
    edtBkFile->setText(name);
  }
  WriteImageBackground();
}

void TZvThemeBackgroundPage::WriteImageBackground() {
  // The colour goes into the shorthand because "background" resets background-color in CSS; a
  // separate colour would be lost. The automatic entry is written as "transparent".
  const QString color = IsAutomaticColor(dvcBkImgColor) ? QStringLiteral("transparent") : dvcBkImgColor->SelectedHSL();
  // The parts come in the order colour, picture, repeat, attachment, horizontal and vertical
  // position, such as "transparent url(a.png) no-repeat fixed left top". An empty part leaves only
  // an additional blank, which CSS ignores.
  Write(QStringLiteral("background"),
        QStringList{color, CssUrlValue(edtBkFile->text()), GetListValue(cbxBkRepeat), GetListValue(cbxBkAttach),
                    cbxBkHPos->currentText(), cbxBkVPos->currentText()}
            .join(u' '));
}

void TZvThemeBackgroundPage::cbxBkStyleChange() {
  if (Updating()) return;
  // The properties share one shorthand, so a change of any of them rewrites the whole value.
  WriteImageBackground();
}

void TZvThemeBackgroundPage::cbxBkSizeChange() {
  if (Updating()) return;
  // The size is a property of its own and is not part of the value WriteImageBackground builds.
  Write(QStringLiteral("background-size"), cbxBkSize->currentText());
}

void TZvThemeBackgroundPage::chkBkImgHomepageOnlyClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (Updating() || !site) return;
  // The choice is a setting of the site, not a style of the element, so nothing is passed to
  // Write. A tag of 1 stands for "#page".
  if (chkBkImgHomepageOnly->property("tag").toInt() == 1)
    site->SetBkgImgHomepageOnly_Page(chkBkImgHomepageOnly->isChecked());
  else
    site->SetBkgImgHomepageOnly_TopicContent(chkBkImgHomepageOnly->isChecked());
  // No style was written, so the preview is asked to reload to show the new setting.
  if (FReload) FReload();
}

void TZvThemeBackgroundPage::DeleteBackgroundPicture() {
  TZvTheme* theme = GetCurrentTheme();
  const QString name = edtBkFile->text().trimmed();
  // An empty name ends here as well, so calling this when no picture is set does nothing.
  if (!theme || !theme->CssIni() || !IsPlainFileName(name)) return;
  const TZvThemeIni& css = *theme->CssIni();
  // The sections of the style store are compared with the encoded form of the selector.
  const QString own = TZvTheme::EncodeStyleSelector(FPage.GetCurrentSelector());
  for (const QString& section : css.ReadSections())
    for (const QString& key : css.ReadSection(section)) {
      // The element's own "background" entry does not count as a use, since the picture is being
      // removed from it.
      const bool mine = section.compare(own, Qt::CaseInsensitive) == 0 &&
                        key.compare(QLatin1String("background"), Qt::CaseInsensitive) == 0;
      // Any other entry that mentions the name keeps the file on disk. The test is a plain text
      // search, so "a.png" is also found in "data.png"; a doubtful match keeps the file rather
      // than deleting it.
      if (!mine && css.ReadString(section, key, QString()).contains(name, Qt::CaseInsensitive)) return;
    }
  // Both copies go, the one in the working folder and the one in the output folder. The result of
  // remove() is ignored, so a copy that does not exist is no obstacle.
  for (const QString& dir : {theme->WorkDir(), theme->GetDirOutput()})
    if (!dir.isEmpty()) QFile::remove(QDir(dir).filePath(name));
  QScopedValueRollback<bool> guard(FPage.FUpdating, true);
  // Emptying the name also clears the preview through textChanged, and turns a repeated call into
  // one that does nothing.
  edtBkFile->clear();
}
