// Loading a paragraph into the panel: which pages show, and the values of the layout page,
// the product message and the search-engine and comments pages. Nothing here writes to the
// site.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvBrickDesignPage.h"
#include "fzvBrickPicturePage.h"
#include "fzvBrickProductPage.h"
#include "fzvBrickValueLists.h"
#include "fzvBrickCommands.h"
#include "fzvBrickFormOptions.h"
#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvItems.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvParagraphPanelRules.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

QString Album() { return QStringLiteral("album"); }

} // namespace

void TZvFrameBrick::Load() {
  const auto updating = FBound.Update();
  ValueLists().ResetValueLists();
  if (!FBound.BrickVal() || !FBound.Topic()) {
    SetControlsEnabled(this, {this}, false, true);
    return;
  }
  sbxFrameBrick->hide();
  const bool album = FBound.Topic()->GetType() == Album();
  for (QWidget* page : FPages) page->hide();
  SetControlsEnabled(this, {this}, true, true);
  const bool sidePanel = FBound.Topic()->BrickVal_GetPos(FBound.BrickVal()) == ZvBrickPosPanel;
  UpdateParagTitleLabel();
  LoadGeneralKeys(sidePanel);

  cbxParaObj->setEnabled(!album);
  btnGeneralizeTitle->hide();
  cbxParaObj->setCurrentIndex(0);
  PicturePage().LoadPicture(0, true);
  LoadObjectPages(album);
  ValueLists().FillObjectValueLists();
  WidgetOptions().LoadWidgetOptions();
  FormOptions().LoadChartTableForm();    // chart, table and form options
  MediaOptions().LoadMediaOptions();     // media options (paragraph/objects/)
  LoadObjectEditors();

  FCurrentAdditionalObject = cbxParaObj->currentIndex();
  if (FCurrentAdditionalObject == 0 && !album) cpParaAddObject->show();
  DesignPage().cbxBrickLayout->setVisible(FCurrentAdditionalObject != 0);
  DesignPage().spinBrickLayout->setVisible(FCurrentAdditionalObject != 0);

  LoadItemPages(album);
  LoadComments(sidePanel);
  ParagraphCommands().LoadCommandControls();
  cpParaSettings->setVisible(!album);
  sbxFrameBrick->show();
  CollapseLabel(DVLabel1, IsCollapsed(cpParaSettings));
}

void TZvFrameBrick::LoadGeneralKeys(bool sidePanel) {
  TXMLTag* bv = FBound.BrickVal();
  const int offset = bv->ReadInteger(QStringLiteral("design.offset"), 0);
  tbOffset->setValue(offset);
  tbWidth->setMaximum(12 - offset);
  tbWidth->setValue(bv->ReadInteger(QStringLiteral("design.width"), 12));
  // Inside a tab the paragraph takes the tab's whole width.
  const bool insideTab = !sidePanel && FBound.Topic()->BrickVal_IsInsideTab(bv);
  tbWidth->setEnabled(!insideTab);
  tbOffset->setEnabled(!insideTab);
  FDesignPage->LoadDesign(sidePanel);
}

void TZvFrameBrick::LoadObjectPages(bool album) {
  const bool pictureShown = !cpParaPic->isHidden();
  for (const TZvParaObject kind : ObjectPageLoadOrder()) {
    const int entry = ObjectListEntry(kind);
    const TZvObjectEditorRow& row = *ObjectEditorRowOfEntry(entry);
    QWidget* page = nullptr;
    for (QWidget* p : FPages)
      if (p->objectName() == QLatin1String(row.Page)) page = p;
    const QString element = ParagraphObjectName(kind);
    bool shown = !album && TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), element, false) &&
                 !(row.NeedsNoPicture && pictureShown);
    // An object relying on a service the site has off (or that lacks the object's data) shows
    // no page but stays in the paragraph.
    if (const TZvObjectEditor* editor = shown ? Editor(kind) : nullptr) shown = editor->Available();
    page->setVisible(shown);
    if (shown) cbxParaObj->setCurrentIndex(entry);
  }
}

void TZvFrameBrick::LoadObjectEditors() {
  for (const auto& editor : FEditors) editor->Load();
}

void TZvFrameBrick::LoadItemPages(bool album) {
  FProductPage->LoadProductMessage();
  FProductPage->ShowPrice();

  const bool seo = album || (FBound.Topic()->GetType() == QLatin1String("catalogue") &&
                             FBound.Topic()->BrickVal_IsFirst(FBound.BrickVal()));
  cpParaItemSEO->setVisible(seo);
  if (seo && FBound.Item()) {
    edtMETATitle->setText(FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("title"), QString()));
    mmoMETADescription->setPlainText(
        FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("description"), QString()));
    edtTF->setText(FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("filename"), QString()));
    edtTF->setPalette(QPalette());
    btnTFValidate->setEnabled(false);
    CheckItemSEO();
  }
}

TXMLTag* TZvFrameBrick::CommentTarget() const {
  if (!FBound.Topic()) return nullptr;
  const QString mode =
      FBound.Topic()->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems"));
  return CommentOptionsOnParagraph(FBound.Topic()->GetType(), mode) ? FBound.BrickVal() : FBound.Item();
}

void TZvFrameBrick::LoadComments(bool sidePanel) {
  const bool shown = !sidePanel && FBound.Topic()->GetEnableISBlog();
  cpParaBlog->setVisible(shown);
  if (!shown) return;
  const QString type = FBound.Topic()->GetType();
  TZvSite* site = FBound.Topic()->ParentSite();
  const bool expandedDefault =
      site && site->XMLData()->ReadBool(QStringLiteral("site.iserv.blog.config.expanded"), false);
  const bool onParagraph = CommentOptionsOnParagraph(
      type, FBound.Topic()->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")));
  TXMLTag* from = nullptr;
  if (type == QLatin1String("page")) {
    chkISNoBlog->setText(ZvTr("Disable the user comments for this paragraph"));
    chkISBlogClosed->setText(onParagraph ? ZvTr("Close comment posting on this paragraph (visitors can only read comments)")
                                         : ZvTr("Close comment posting on this page (visitors can only read comments)"));
    chkISNoBlog->setEnabled(onParagraph);
    chkISNoBlog->setChecked(onParagraph && FBound.BrickVal()->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = onParagraph ? FBound.BrickVal() : FBound.Item();
  } else if (type == Album() || type == QLatin1String("catalogue")) {
    const bool pictures = type == Album();
    chkISNoBlog->setText(pictures ? ZvTr("Disable the user comments for this picture")
                                  : ZvTr("Disable the user comments for this item"));
    chkISBlogClosed->setText(pictures ? ZvTr("Close comment posting on this picture (visitors can only read comments)")
                                      : ZvTr("Close comment posting on this item (visitors can only read comments)"));
    chkISNoBlog->setChecked(FBound.Item() && FBound.Item()->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = FBound.Item();
  } else {
    chkISNoBlog->setEnabled(false);
  }
  if (from) {
    chkISBlogClosed->setChecked(from->ReadBool(QStringLiteral("iserv.blog.closed"), false));
    chkISBlogExpanded->setChecked(from->ReadBool(QStringLiteral("iserv.blog.expanded"), expandedDefault));
  }
  chkISBlogClosed->setEnabled(!chkISNoBlog->isChecked());
  chkISBlogExpanded->setEnabled(!chkISNoBlog->isChecked());
}
