// The handlers of the panel that belong to no object kind: the folding of the option pages and the translation of
// the colour dialogs.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include "fzvFrameBrick.h"
#include "sDVColorDialog.h"
#include "sDVLabel.h"
#include "uzvDirectories.h"
#include "uzvEditorDialogs.h"
#include "uzvParagraphPanelRules.h"
#include "uzvServiceLinks.h"
#include "uzvTopic.h"

void TZvFrameBrick::PageTitleClick(TDVLabel* Sender) {
  if (FBound.Updating() || !Sender) return;
  QWidget* page = Sender->parentWidget();
  QWidget* body = page ? page->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly) : nullptr;
  if (!body) return;
  const QString expanded = IsWine() ? QStringLiteral(">") : QString(GetTreeNodeGlyph(false));
  CollapseLabel(Sender, Sender->text().startsWith(expanded));
  // Folded, only the title row shows; unfolded, the page takes its full height again. The
  // column's layout stacks the pages below it anew.
  body->setVisible(IsCollapsed(page));
}

void TZvFrameBrick::dvlImgRibbonColorTranslateColorDialog(TDVColorDialog* Sender) {
  if (Sender) TranslateWidgetTree(Sender);
}
