// The design options of the paragraph bound to the panel: how it is displayed or published,
// its style, alert colour and background opacity, the place of its object against the text,
// its tab and PDF visibility, its properties, background position, watermark and head-code
// dialogs, the item's search-engine title, and the rule that shows the background controls.
// Each change is written into the paragraph at once, marks the topic modified and reaches the
// preview by a script, a replacement of the paragraph or a reload.
#include <QtCore/QScopedValueRollback>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogBkgImgPos.h"
#include "fzvDialogParagProps.h"
#include "fzvFrameBrick.h"
#include "fzvFrameBrickDesignRefresh.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEditorScripts.h"
#include "uzvItems.h"
#include "uzvParagraph.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphDesign.h"
#include "uzvParagraphPanelRules.h"
#include "uzvParagraphText.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

const QString kParallax = QStringLiteral("zv-parallax");
const QString kNoColorText = QStringLiteral("#000001");

QToolButton* DesignButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

// The row of a vertical layout that holds the widget, none when it is not there.
QHBoxLayout* RowOf(QLayout* column, QWidget* widget) {
  if (!column) return nullptr;
  for (int i = 0; i < column->count(); ++i)
    if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(i)->layout()))
      if (row->indexOf(widget) >= 0) return row;
  return nullptr;
}

QString AddClassScript() { return QStringLiteral("$(\"{PARA}\").addClass(\"lve-not-generated\")"); }
QString RemoveClassScript() { return QStringLiteral("$(\"{PARA}\").removeClass(\"lve-not-generated\")"); }

// The class of a style entry ("caption=class").
QString EntryClass(const QComboBox* box) {
  return box->currentIndex() >= 0 ? StyleEntryClass(box->currentData().toString()) : QString();
}

} // namespace

// ---- controls ----

void TZvFrameBrick::BuildDesignControls() {
  // The date and bookmark buttons beside the paragraph's display.
  QWidget* settings = cbxParaDisplay->parentWidget();
  sbtParagProps = DesignButton(settings, "sbtParagProps", ZvTrNoop("Date of the paragraph"), "calendar-clock");
  sbtParagBookmark = DesignButton(settings, "sbtParagBookmark", ZvTrNoop("Bookmark"), "bookmark-outline");
  if (QHBoxLayout* row = RowOf(settings->layout(), cbxParaDisplay)) {
    const int at = row->indexOf(btnParagDisplayHelp) + 1;
    row->insertWidget(at, sbtParagProps);
    row->insertWidget(at + 1, sbtParagBookmark);
  }
  // The label of the background opacity, and the background position button.
  lblParagImgOpacity = new QLabel(QString::fromUtf8(ZvTrNoop("Opacity")), pnlParallax);
  lblParagImgOpacity->setObjectName(QStringLiteral("lblParagImgOpacity"));
  lblParagImgOpacity->setBuddy(cbxParagImgOpacity);
  btnParagBkgImgPos = DesignButton(pnlParallax, "btnParagBkgImgPos", ZvTrNoop("Position"), "image-move");
  if (QHBoxLayout* row = RowOf(pnlParallax->layout(), cbxParagImgOpacity)) {
    row->insertWidget(row->indexOf(cbxParagImgOpacity), lblParagImgOpacity);
    row->insertWidget(row->indexOf(cbxParagImgOpacity) + 1, btnParagBkgImgPos);
  }
  // The browse button of the background picture or video, beside the kind list.
  BuildBackgroundControls();
  if (QHBoxLayout* row = RowOf(pnlParallax->layout(), cbxBkgParag)) row->insertWidget(row->indexOf(cbxBkgParag) + 1, dvlBkgParagImg);
  // The minimum height (kept hidden: no page reads it yet).
  cbxParagMinHeight->setEditable(true);
  cbxParagMinHeight->addItems({QString(), QStringLiteral("75px"), QStringLiteral("150px"), QStringLiteral("200px"),
                               QStringLiteral("260px"), QStringLiteral("320px"), QStringLiteral("480px"),
                               QStringLiteral("640px")});
  // The item's custom head code, under its search-engine title.
  QWidget* seo = edtMETATitle->parentWidget();
  btnCustomHead = DesignButton(seo, "btnCustomHead", ZvTrNoop("Custom head code"), "code-tags");
  if (auto* form = qobject_cast<QFormLayout*>(seo->layout())) form->addRow(QString(), btnCustomHead);
  else if (seo->layout()) seo->layout()->addWidget(btnCustomHead);
}

void TZvFrameBrick::ConnectDesignControls() {
  // The lists apply the user's choice only; the code that selects an entry calls the handler.
  connect(cbxParaDisplay, &QComboBox::activated, this, [this] { cbxParaDisplayChange(); });
  connect(cbxParaStyle, &QComboBox::activated, this, [this] { cbxParaStyleChange(); });
  connect(cbxParagAlertColor, &QComboBox::activated, this, [this] { cbxParagAlertColorChange(); });
  connect(cbxParagImgOpacity, &QComboBox::activated, this, [this] { cbxParagImgOpacityChange(); });
  connect(cbxParagMinHeight, &QComboBox::editTextChanged, this, [this] { cbxParagMinHeightChange(); });
  connect(cbxBrickLayout, &QComboBox::activated, this, [this] { cbxBrickLayoutChange(); });
  // The spin only steps the list: its own position follows the list's entry.
  connect(spinBrickLayout, &QSpinBox::valueChanged, this, [this](int value) {
    if (FUpdating) return;
    const int current = cbxBrickLayout->currentIndex();
    if (value == current) return;
    spinBrickLayoutClick(value > current ? 1 : -1);
  });
  connect(sbtParagTab, &QToolButton::clicked, this, [this] { sbtParagTabClick(); });
  connect(sbtParagProps, &QToolButton::clicked, this, [this] { sbtParagPropsClick(sbtParagProps); });
  connect(sbtParagBookmark, &QToolButton::clicked, this, [this] { sbtParagPropsClick(sbtParagBookmark); });
  connect(sbtParagWatermark, &QToolButton::clicked, this, [this] { sbtParagWatermarkClick(); });
  connect(btnParagBkgImgPos, &QToolButton::clicked, this, [this] { btnParagBkgImgPosClick(); });
  connect(btnCustomHead, &QToolButton::clicked, this, [this] { btnCustomHeadClick(); });
  connect(edtMETATitle, &QLineEdit::textChanged, this, [this] { edtMETATitleChange(); });
  ConnectBackgroundControls();
}

// ---- the preview ----

void ReplaceDesignParag(TZvFrameBrick& panel, const TZvDesignReplace& o, const QString& before) {
  if (!panel.FTopic || !panel.FBrickVal) return;
  QString html;
  {
    TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, o.SkipEffect || EditorFlags().ParagraphRefreshActive);
    html = GenerateBrick(*panel.FTopic, panel.FBrickVal, true, false, false);
  }
  if (o.WidthClass)
    html = EnsureWidthClass(html, panel.FBrickVal->ReadInteger(QStringLiteral("design.width"), panel.tbWidth->value()));
  const bool aside = o.ThroughContainer &&
                     panel.FBrickVal->ReadString(QStringLiteral("design.bkg.aside.position"), QStringLiteral("no")) !=
                         QLatin1String("no");
  panel.RunJS(before + (aside ? QStringLiteral("$(\"{PARA}\").parent().parent().replaceWith({VALUE});") : ReplaceParagScript()),
              html);
}

void ToggleRefresh(TZvFrameBrick& panel) {
  if (panel.FTopic && panel.FTopic->GetToggleParags()) panel.ApplyToggleOnParag(panel.FBrickVal);
}

void AppendBackgroundStyle(TZvFrameBrick& panel) {
  const QString css = BrickVal_GetCssBkgStyles(*panel.FTopic, panel.FBrickVal);
  if (!css.isEmpty()) panel.RunJS(AddStyleScript(css));
}

// ---- display and style ----

void TZvFrameBrick::cbxParaDisplayChange() {
  if (!FTopic || !FBrickVal) return;
  TXMLTag* bv = FBrickVal;
  const QString key = QStringLiteral("generatedmode");
  const int entry = cbxParaDisplay->currentIndex();
  if (entry == 1 || entry == 2) {
    WriteSiteLocString(bv, key, entry == 1 ? QStringLiteral("hidden") : QStringLiteral("notgenerated"));
    RunJS(AddClassScript());
  } else if (entry >= 3) {
    WriteSiteLocString(bv, key, cbxParaDisplay->currentText());
    ReplaceDesignParag(*this, {true, true, false});
    ToggleRefresh(*this);
  } else {
    TZvSite* site = FTopic->ParentSite();
    if (site && site->GetSiteIsMultilingual()) {
      // Another language falls back to the main value when that is already "visible".
      if (bv->ReadString(key, QStringLiteral("visible")) != QLatin1String("visible"))
        WriteSiteLocString(bv, key, QStringLiteral("visible"));
      else
        bv->DeleteTag(key + site->FML_LangISO639Ext);
    } else {
      bv->DeleteTag(key);
    }
    RunJS(RemoveClassScript());
  }
  FTopic->SetModified(true);
}

void TZvFrameBrick::cbxParaStyleChange() {
  if (!FTopic || !FBrickVal) return;
  TXMLTag* bv = FBrickVal;
  const QString cls = EntryClass(cbxParaStyle);
  FTopic->BrickVal_SetCSSParaStyle(bv, cls);
  if (cls != kParallax) {
    bv->DeleteTag(QStringLiteral("titlealign"));
    bv->DeleteTag(QStringLiteral("design.fullheight"));
    bv->DeleteTag(QStringLiteral("design.toptext"));
  } else {
    QScopedValueRollback<bool> updating(FUpdating, true);
    cbxBkgParag->setCurrentIndex(0);
    chkParagFullHeight->setChecked(bv->ReadBool(QStringLiteral("design.fullheight"), false));
    chkParagTopText->setChecked(bv->ReadBool(QStringLiteral("design.toptext"), false));
  }
  if (cls == kParallax && bv->ReadInteger(QStringLiteral("design.width"), 12) != 12) {
    // The background style needs the page's scripts: a narrow paragraph is shown afresh.
    Q_EMIT ReloadPreviewRequested();
  } else {
    ReplaceDesignParag(*this, {true, true, false});
    UpdateParallaxEnablers();
  }
  ToggleRefresh(*this);
}

void TZvFrameBrick::cbxParagAlertColorChange() {
  if (FUpdating || !FTopic || !FBrickVal || cbxParagAlertColor->currentIndex() < 0) return;
  FBrickVal->WriteString(QStringLiteral("design.alert.style"), cbxParagAlertColor->currentText());
  FTopic->SetModified(true);
  ReplaceDesignParag(*this, {});
}

void TZvFrameBrick::cbxParagImgOpacityChange() {
  if (FUpdating || !FTopic || !FBrickVal || cbxParagImgOpacity->currentIndex() < 0) return;
  FBrickVal->WriteInteger(QStringLiteral("design.bkg.opacity"), cbxParagImgOpacity->currentIndex() + 1);
  FTopic->SetModified(true);
  AppendBackgroundStyle(*this);
  ReplaceDesignParag(*this, {true, false, true});
  if (cbxParaObj->currentIndex() > 0) ApplyParagObject(FBrickVal);
  UpdateParaLayout();
  ToggleRefresh(*this);
  UpdateParallaxEnablers();
}

void TZvFrameBrick::cbxParagMinHeightChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  QString text = cbxParagMinHeight->currentText().trimmed().toLower();
  const QString key = QStringLiteral("design.minheight");
  if (text.isEmpty()) {
    FBrickVal->DeleteTag(key);
  } else {
    QString unit = QStringLiteral("px");
    if (text.contains(u'%')) {
      text.remove(text.indexOf(u'%'), 1);
      unit = QStringLiteral("%");
    } else if (text.contains(QLatin1String("px"))) {
      text.remove(text.indexOf(QLatin1String("px")), 2);
    }
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Not a positive whole number: nothing is written.
    if (!ok || number <= 0) return;
    FBrickVal->WriteString(key, QString::number(number) + unit);
  }
  FTopic->SetModified(true);
  ReplaceDesignParag(*this, {true, false, false});
}

// ---- layout ----

void TZvFrameBrick::cbxBrickLayoutChange() {
  if (FUpdating || !FTopic || !FBrickVal || cbxBrickLayout->currentIndex() < 0) return;
  const int layout = cbxBrickLayout->currentText().toInt();
  FBrickVal->WriteInteger(QStringLiteral("design.layout"), layout);
  FTopic->SetModified(true);
  if (FTopic->GetType() == QLatin1String("catalogue") || TZvTopic::BrickVal_GetFieldUsed(FBrickVal, QStringLiteral("multilinks"), false)) {
    Q_EMIT ReloadPreviewRequested();
  } else {
    RunJS(BrickLayoutMoveScript(layout, !cpParaForm->isHidden()));
    RunJS(BrickLayoutOrderScript(layout, FTopic->BrickVal_GetUId(FBrickVal)));
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    spinBrickLayout->setValue(cbxBrickLayout->currentIndex());
  }
  if (TZvTopic::BrickVal_GetFieldUsed(FBrickVal, QStringLiteral("form"), false))
    if (auto* centre = findChild<QCheckBox*>(QStringLiteral("chkParaFormCenter")))
      centre->setEnabled(layout == 0 || layout == 5);
}

void TZvFrameBrick::spinBrickLayoutClick(int step) {
  if (cbxBrickLayout->currentIndex() < 0) cbxBrickLayout->setCurrentIndex(0);
  const int next = cbxBrickLayout->currentIndex() + (step < 0 ? -1 : 1);
  if (next >= 0 && next < cbxBrickLayout->count()) cbxBrickLayout->setCurrentIndex(next);
  cbxBrickLayoutChange();
  // The spin shows the entry, also when the list was at its end.
  QScopedValueRollback<bool> updating(FUpdating, true);
  spinBrickLayout->setValue(qMax(0, cbxBrickLayout->currentIndex()));
}

// ---- tab, PDF and properties ----

void TZvFrameBrick::sbtParagTabClick() {
  if (!FTopic || !FBrickVal) return;
  TXMLTag* bv = FBrickVal;
  const bool inside = FTopic->BrickVal_IsInsideTab(bv);
  FTopic->BrickVal_SetInsideTab(bv, !inside);
  sbtParagTab->setProperty("ImageIndex", inside ? 39 : 40);
  sbtParagTab->setToolTip(inside ? ZvTr("Add this paragraph to a tab") : ZvTr("Remove this paragraph from the tab"));
  if (!inside) {
    // A tab takes the whole width.
    if (bv->ReadInteger(QStringLiteral("design.width"), 12) != 12) bv->WriteInteger(QStringLiteral("design.width"), 12);
    if (bv->ReadInteger(QStringLiteral("design.offset"), 0) != 0) bv->WriteInteger(QStringLiteral("design.offset"), 0);
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    tbOffset->setValue(bv->ReadInteger(QStringLiteral("design.offset"), 0));
    tbWidth->setValue(bv->ReadInteger(QStringLiteral("design.width"), 12));
  }
  tbWidth->setEnabled(inside);
  tbOffset->setEnabled(inside);
  FTopic->SetModified(true);
  Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::sbtParagPropsClick(QObject* Sender) {
  sbtParagPropsClick(Sender == sbtParagBookmark ? -2 : -1);
}

void TZvFrameBrick::sbtParagPropsClick(int APage) {
  if (!FTopic || !FBrickVal) return;
  if (APage == -1000) {
    cbxParaDisplay->setCurrentIndex(cbxParaDisplay->currentIndex() != 0 ? 0 : 2);
    cbxParaDisplayChange();
    return;
  }
  TXMLTag* bv = FBrickVal;
  const bool showhdate = bv->ReadBool(QStringLiteral("showhdate"), false);
  const bool datestamp = !(FTopic->GetType() == QLatin1String("catalogue") && !FTopic->BrickVal_GetPrevious(bv));
  const QString anchorBefore = FTopic->BrickVal_GetAnchorName(bv, true);
  TZvDialogParagProps dialog(this, APage, FTopic, bv, datestamp);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  FTopic->SetModified(true);
  // The dialog renames the bookmark itself when it changed.
  const bool renamed = FTopic->BrickVal_SetAnchorName(bv, dialog.FBrickvalBookmark) ||
                       anchorBefore != FTopic->BrickVal_GetAnchorName(bv, true);
  if (renamed) {
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
      Q_EMIT ReloadPreviewRequested();
    } else {
      const QString uid = FTopic->BrickVal_GetUId(bv);
      RunJS(QStringLiteral("$(") + PreviewJSString(u'#' + uid + QStringLiteral("-title")) + QStringLiteral(").replaceWith({VALUE});"),
            BrickTitle2Html(*FTopic, bv));
      RunJS(FTopic->BrickVal_IsVisible(bv) ? RemoveClassScript() : AddClassScript());
    }
  }
  if (bv->ReadBool(QStringLiteral("showhdate"), false) != showhdate) {
    ToggleRefresh(*this);
    UpdateParallaxEnablers();
  }
}

// ---- the dialogs of other subsystems ----

void TZvFrameBrick::sbtParagWatermarkClick() {
  if (!FTopic) return;
  if (TZvEditorDialogs::Run(EditorDialogs().Theme, this, FTopic, QStringLiteral("watermark:1")))
    Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::btnCustomHeadClick() {
  // The panel is bound to topics only, never to a pseudo-page.
  if (!FTopic || !FItem) return;
  // The item's head code and meta values; the dialog writes the item itself.
  TZvEditorDialogs::Run(EditorDialogs().Settings, this, FTopic,
                        QStringLiteral("metaprops:item=") + FItem->GetAttr(QStringLiteral("uid")) +
                            QStringLiteral(",hide=author"));
}

void TZvFrameBrick::edtMETATitleChange() {
  if (!FTopic || !FItem) return;
  const QString text = edtMETATitle->text();
  // Showing the stored title changes nothing.
  if (text == FTopic->Item_GetMeta(FItem, QStringLiteral("title"), QString())) return;
  FTopic->Item_SetMeta(FItem, QStringLiteral("title"), text);
  CheckItemSEO();
  FTopic->SetModified(true);
}

// ---- background position ----

void TZvFrameBrick::btnParagBkgImgPosClick() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  TXMLTag* bv = FBrickVal;
  TZvDialogBkgImgPos dialog(this);
  FillBkgImgPosDialog(dialog, bv);
  // The paragraph is replaced through its aside container as it stands before the dialog.
  const bool asideBefore =
      bv->ReadString(QStringLiteral("design.bkg.aside.position"), QStringLiteral("no")) != QLatin1String("no");
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  StoreBkgImgPosDialog(dialog, bv);
  FTopic->SetModified(true);
  if (dialog.cbxParaDisplay->currentIndex() > 0) {
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  AppendBackgroundStyle(*this);
  {
    QString html;
    {
      TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, true);
      html = GenerateBrick(*FTopic, bv, true, false, false);
    }
    RunJS(asideBefore ? QStringLiteral("$(\"{PARA}\").parent().parent().replaceWith({VALUE});") : ReplaceParagScript(), html);
  }
  if (cbxParaObj->currentIndex() > 0) ApplyParagObject(bv);
  UpdateParaLayout();
  ToggleRefresh(*this);
}

// ---- enabling ----

void TZvFrameBrick::UpdateParallaxEnablers() {
  const QString style = EntryClass(cbxParaStyle);
  const bool parallax = style == kParallax;
  const bool alert = style == QLatin1String("alert");
  const int kind = cbxBkgParag->currentIndex();
  const bool c1 = clrParagBkg1->Selected() != HexToColor(kNoColorText);
  const bool c2 = clrParagBkg2->Selected() != HexToColor(kNoColorText);
  pnlParallax->setVisible(parallax);
  btnEditCSSStyle->setVisible(!parallax);
  pnlAlert->setVisible(alert);
  if (parallax) {
    const bool effects = kind == 1 || (kind == 0 && c1 && c2);
    chkParagSlideEffect->setEnabled(effects);
    chkParagBlurEffect->setEnabled(effects);
    chkParagDarkText->setEnabled(kind > 0 || (kind == 0 && c1));
    clrParagBkg1->setEnabled(kind == 0 || (kind == 1 && cbxParagImgOpacity->currentIndex() != cbxParagImgOpacity->count() - 1));
    clrParagBkg2->setVisible(clrParagBkg1->isEnabled() && c1);
    const bool browse = kind > 0;
    if (auto* picture = findChild<QWidget*>(QStringLiteral("dvlBkgParagImg"))) {
      picture->setVisible(browse);
      picture->setToolTip(kind == 2 ? ZvTr("Browse Video") : ZvTr("Browse Picture"));
    }
    const bool opacity = chkParagDarkText->isEnabled() && kind != 2;
    lblParagImgOpacity->setEnabled(opacity);
    cbxParagImgOpacity->setEnabled(opacity);
    btnParagBkgImgPos->setVisible(browse && kind != 2);
  }
  // The style list is as wide as the object list beside the background or alert options.
  cbxParaStyle->setMinimumWidth(parallax || alert ? cbxParaObj->sizeHint().width() : cbxParaDisplay->sizeHint().width());

  auto* fold = findChild<QToolButton*>(QStringLiteral("sbtToggleParag"));
  auto* unfold = findChild<QToolButton*>(QStringLiteral("sbtToggleParagOff"));
  if (!fold || !unfold || !FTopic || !FBrickVal) return;
  if (!FTopic->GetToggleParags()) {
    fold->hide();
    unfold->hide();
    return;
  }
  const QString title = HtmlToText(ReadSiteLocString(FBrickVal, QStringLiteral("title"), QString())).trimmed();
  const bool enabled = !title.isEmpty() && !FBrickVal->ReadBool(QStringLiteral("showhdate"), false);
  fold->setEnabled(enabled);
  unfold->setEnabled(enabled);
  unfold->setVisible(FTopic->BrickVal_IsToggleTitle(FBrickVal));
  fold->setVisible(!FTopic->BrickVal_IsToggleTitle(FBrickVal));
}
