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
#include "fzvBrickItemPages.h"
#include "fzvBrickProductPage.h"
#include "fzvBrickValueLists.h"
#include "fzvBrickCommands.h"
#include "fzvBrickObjectSettings.h"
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
  // The picture first: the pages of the objects shown only without a picture depend on it.
  Editor(TZvParaObject::Picture)->Load();
  if (!album && !Page(TZvParaObject::Picture)->isHidden())
    cbxParaObj->setCurrentIndex(ObjectListEntry(TZvParaObject::Picture));
  LoadObjectPages(album);
  ValueLists().FillObjectValueLists();
  LoadObjectEditors();

  FLoadedObject = ChosenObject();
  if (!FLoadedObject && !album) OwnPage(TOwnPage::AddObject)->show();
  DesignPage().ShowLayoutChoice(FLoadedObject.has_value());

  LoadItemPages(album);
  LoadComments(sidePanel);
  ParagraphCommands().LoadCommandControls();
  QWidget* layout = OwnPage(TOwnPage::Layout);
  layout->setVisible(!album);
  sbxFrameBrick->show();
  CollapseLabel(PageTitle(layout), IsCollapsed(layout));
}

void TZvFrameBrick::LoadGeneralKeys(bool sidePanel) {
  // Inside a tab the paragraph takes the tab's whole width.
  LoadGridPlace(sidePanel || !FBound.Topic()->BrickVal_IsInsideTab(FBound.BrickVal()));
  FDesignPage->LoadDesign(sidePanel);
}

void TZvFrameBrick::LoadObjectPages(bool album) {
  const bool pictureShown = !Page(TZvParaObject::Picture)->isHidden();
  for (const TZvParaObject kind : ObjectPageLoadOrder()) {
    const int entry = ObjectListEntry(kind);
    const TZvObjectEditorRow& row = *ObjectEditorRowOfEntry(entry);
    const QString element = ParagraphObjectName(kind);
    bool shown = !album && TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), element, false) &&
                 !(row.NeedsNoPicture && pictureShown);
    // An object relying on a service the site has off (or that lacks the object's data) shows
    // no page but stays in the paragraph.
    if (const TZvObjectEditor* editor = shown ? Editor(kind) : nullptr) shown = editor->Available();
    Page(kind)->setVisible(shown);
    if (shown) cbxParaObj->setCurrentIndex(entry);
  }
}

void TZvFrameBrick::LoadObjectEditors() {
  for (const auto& editor : FEditors)
    if (editor->Kind() != TZvParaObject::Picture) editor->Load();
}

void TZvFrameBrick::LoadItemPages(bool album) {
  FProductPage->LoadProductMessage();
  FProductPage->ShowPrice();

  const bool seo = album || (FBound.Topic()->GetType() == QLatin1String("catalogue") &&
                             FBound.Topic()->BrickVal_IsFirst(FBound.BrickVal()));
  OwnPage(TOwnPage::ItemSEO)->setVisible(seo);
  if (seo && FBound.Item()) FItemPages->LoadSearchEngineTexts();
}

void TZvFrameBrick::LoadComments(bool sidePanel) {
  const bool shown = !sidePanel && FBound.Topic()->GetEnableISBlog();
  OwnPage(TOwnPage::Comments)->setVisible(shown);
  if (shown) FItemPages->LoadComments();
}
