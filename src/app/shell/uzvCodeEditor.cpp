/*
 * Puts a QScintilla editor in the place of a plain memo and gives such editors a shared context
 * menu. ReplaceMemoByCodeEditor builds the editor; on a right click the menu is first prepared,
 * then run. Preparing stores the editor as a property of the menu, which lets one menu serve
 * several editors: a triggered item reads that property back and passes its own object name to
 * RunCodeEditorCommand. A custom onPopup replaces the preparation, so it must call
 * UpdateCodeEditorMenu itself if the default commands are to reach the right editor.
 */
#include "uzvCodeEditor.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>


#include "uzvQsci.h"
#include "sDVGettext.h"

namespace {

const char* const kMenuEditor = "zvCodeEditor";

struct TMenuItem {
  const char* name;
  const char* caption;
};
// A null name stands for a separator. The other names tie creation, enabling and running together,
// so a renamed item has to change in all three places.
const TMenuItem kItems[] = {{"MNU_CANCEL", ZvTrNoop("Cancel")}, {nullptr, nullptr},
                            {"MNU_CUT", ZvTrNoop("Cut")},       {"MNU_COPY", ZvTrNoop("Copy")},
                            {"MNU_PASTE", ZvTrNoop("Paste")},   {"MNU_DELETE", ZvTrNoop("Delete")},
                            {nullptr, nullptr},                 {"MNU_SELECTALL", ZvTrNoop("Select all")}};

QAction* Item(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

} // namespace

QsciScintilla* ReplaceMemoByCodeEditor(QObject* AOwner, QPlainTextEdit* memo, QMenu* popup, QsciLexer* lexer,
                                       const std::function<void(QsciScintilla* editor)>& onPopup) {
  QWidget* parent = memo->parentWidget();
  auto* editor = new QsciScintilla(parent);
  // The parent already deletes its children, so the extra connection is needed only for a
  // different owner. Qt drops it by itself if the editor goes first.
  if (AOwner && AOwner != parent) QObject::connect(AOwner, &QObject::destroyed, editor, &QObject::deleteLater);
  editor->setObjectName(memo->objectName() + QStringLiteral("Editor"));
  if (parent && parent->layout()) parent->layout()->replaceWidget(memo, editor);
  editor->setGeometry(memo->geometry());
  editor->setSizePolicy(memo->sizePolicy());
  if (parent) QWidget::setTabOrder(memo, editor);
  if (popup) {
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is captured as a plain pointer and has to outlive the editor's last right click.
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor, [editor, popup, onPopup](const QPoint& pos) {
      if (onPopup)
        onPopup(editor);
      else
        UpdateCodeEditorMenu(popup, editor);
      popup->exec(editor->mapToGlobal(pos));
    });
  }
  // The editor settings: the style's edit colours, a monospaced font of the memo's size,
  // no folding, no margins, 3 pixels between lines, no right edge, HTML highlighting.
  const QPalette pal = memo->palette();
  const QColor paper = pal.color(QPalette::Base);
  const QColor ink = pal.color(QPalette::Text);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A font sized in pixels reports a point size of -1; the system font then keeps its own size.
  if (memo->font().pointSizeF() > 0) font.setPointSizeF(memo->font().pointSizeF());
  font.setStyleStrategy(QFont::PreferAntialias);
  editor->setPaper(paper);
  editor->setColor(ink);
  editor->setFont(font);
  editor->setFolding(QsciScintilla::NoFoldStyle);
  editor->setMarginLineNumbers(0, false);
  for (int m = 0; m < 5; ++m) editor->setMarginWidth(m, 0);
  editor->setExtraAscent(2);
  editor->setExtraDescent(1);
  editor->setAutoIndent(true);
  editor->setIndentationsUseTabs(false);
  editor->setTabIndents(true);
  editor->setBackspaceUnindents(true);
  editor->setEdgeMode(QsciScintilla::EdgeNone);
  editor->setWrapMode(QsciScintilla::WrapNone);
  editor->setUtf8(true);
  if (lexer) {
    // A lexer's styles take the place of the editor's own font and colours, so it receives the
    // same paper and font; style -1 means all its styles.
    lexer->setDefaultPaper(paper);
    lexer->setPaper(paper, -1);
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    editor->setLexer(lexer);
  }
  // isVisibleTo tells whether the memo would appear with its parent, so this also works before the
  // window is shown. It must be read before the memo is hidden.
  editor->setVisible(memo->isVisibleTo(parent));
  memo->hide();
  return editor;
}

QMenu* CreateCodeEditorMenu(QWidget* parent, const std::function<void(const QString& itemName)>& onItem) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("popSynEdit"));
  for (const TMenuItem& item : kItems) {
    if (!item.name) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(ZvTr(item.caption));
    a->setObjectName(QString::fromLatin1(item.name));
    QObject::connect(a, &QAction::triggered, menu, [menu, a, onItem] {
      if (onItem)
        onItem(a->objectName());
      else
        RunCodeEditorCommand(a->objectName(), CodeEditorOfMenu(menu));
    });
  }
  return menu;
}

QsciScintilla* CodeEditorOfMenu(QMenu* menu) {
  return menu ? qobject_cast<QsciScintilla*>(menu->property(kMenuEditor).value<QObject*>()) : nullptr;
}

void UpdateCodeEditorMenu(QMenu* menu, QsciScintilla* editor) {
  if (!menu) return;
  // A null editor is stored too: every item except "Select all" is then disabled, and
  // RunCodeEditorCommand ignores the click. The menu must come from CreateCodeEditorMenu, since
  // the items are looked up by name and used directly.
  menu->setProperty(kMenuEditor, QVariant::fromValue<QObject*>(editor));
  const bool selection = editor && editor->hasSelectedText();
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  Item(menu, "MNU_CANCEL")->setEnabled(editor && editor->isUndoAvailable());
  Item(menu, "MNU_CUT")->setEnabled(selection);
  Item(menu, "MNU_COPY")->setEnabled(selection);
  Item(menu, "MNU_DELETE")->setEnabled(selection);
  Item(menu, "MNU_PASTE")->setEnabled(editor && clip && clip->hasText());
  Item(menu, "MNU_SELECTALL")->setEnabled(true);
}

void RunCodeEditorCommand(const QString& itemName, QsciScintilla* editor) {
  if (!editor) return;
  if (itemName == QLatin1String("MNU_CANCEL")) editor->undo();
  else if (itemName == QLatin1String("MNU_CUT")) editor->cut();
  else if (itemName == QLatin1String("MNU_COPY")) editor->copy();
  else if (itemName == QLatin1String("MNU_PASTE")) editor->paste();
  else if (itemName == QLatin1String("MNU_DELETE")) editor->removeSelectedText();
  else if (itemName == QLatin1String("MNU_SELECTALL")) editor->selectAll(true);
}
