// The handlers of the panel that belong to no object kind: the comment options of an item or
// paragraph, the jump from a paragraph style to its rule in the theme editor, the folding of
// the option pages and the translation of the colour dialogs.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"
#include "sDVColorDialog.h"
#include "sDVLabel.h"
#include "uzvDirectories.h"
#include "uzvEditorDialogs.h"
#include "uzvParagraphPanelRules.h"
#include "uzvServiceLinks.h"
#include "uzvTopic.h"

void TZvFrameBrick::WriteCommentOption(const char* key, bool value) {
  TXMLTag* target = CommentTarget();
  if (!target) return;
  target->WriteBool(QString::fromLatin1(key), value);
}

void TZvFrameBrick::chkISNoBlogClick() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.disabled", chkISNoBlog->isChecked());
  chkISBlogClosed->setEnabled(!chkISNoBlog->isChecked());
  chkISBlogExpanded->setEnabled(!chkISNoBlog->isChecked());
  FBound.Changed(TZvPreviewScope::None);
  // Comments are part of the page, not of the paragraph: the whole page is shown again.
  Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::chkISBlogClosedClick() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.closed", chkISBlogClosed->isChecked());
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvFrameBrick::chkISBlogExpandedClick() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.expanded", chkISBlogExpanded->isChecked());
  FBound.Changed(TZvPreviewScope::Page);
  chkISBlogExpanded->setEnabled(!chkISNoBlog->isChecked());
}

void TZvFrameBrick::btnEditCSSStyleClick() {
  if (FBound.Updating()) return;
  const QString entry =
      DesignPage().cbxParaStyle->currentIndex() >= 0 ? DesignPage().cbxParaStyle->currentData().toString() : QString();
  // The paragraph's style stays as it is; the theme editor opens at the style's rule.
  Q_EMIT ThemeRuleRequested(ParagraphStyleRule(StyleEntryClass(entry)));
}

void TZvFrameBrick::DVLabel1Click(TDVLabel* Sender) {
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
