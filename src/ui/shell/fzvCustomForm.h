// src/ui/shell: the base window classes, the labels, the icon module, the message and input
// dialogs, the splash, progress and update windows, the colour box and colour dialog, the
// control helpers (uzvControlHelpers.h), the non-blocking wait, and the one opener of pages,
// files and folders. The lowest sub-folder of src/ui (docs/layout.md).
//
// The base of every dialog, settings page and work frame: translated when it is made,
// coloured for the colour scheme, and (for the work frames) the frame identity that the main
// window and its step toolbar use.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

// Interface texts of a window tree in the interface language. The English text of each
// translated property is kept in a dynamic property ("zvSrc:" + property), so the tree can be
// translated again after the language changed; a text that code replaced after a translation
// (a filled-in or formatted text) is left as it is. Translated: window titles, tool tips, label,
// button and group box captions, tab titles and action texts. Never translated: edit, memo
// and list contents, combo box items and fonts.
void TranslateWidgetTree(QWidget* root);
// Placeholder texts of the edits of plain class QLineEdit below root (derived edit classes
// keep theirs); the English text is kept as above.
void TranslatePlaceholders(QWidget* root);

// The colours ApplySkin uses, from the application palette and the colour scheme.
struct TZvSkinColors {
  QColor Link; // links: "#99ebff" when dark, else the palette's highlight
  QColor Text; // the palette's window text
  QColor New;  // "new feature" labels: lime when dark, else green
};
TZvSkinColors SkinColors();

class TZvCustomForm : public QDialog {
  Q_OBJECT
public:
  explicit TZvCustomForm(QWidget* owner = nullptr);

  // Refills the controls from the current site; nothing in the base.
  virtual void LoadContent() {}

  // Colours mainControl and every control inside it (children before their container):
  // check boxes and radio buttons fitted to their captions, link labels in the link colour,
  // HTML labels in the text and link colours (their HTML turned into label markup only when
  // called from creation), "lblNew..." labels bold, size 8, in the "new" colour, "pnlInfo..."
  // panels in the highlight colours and the shape "shpST" in the button-highlight colour.
  void ApplySkin(QWidget* mainControl, bool fromCreate);

  // Shown as a window, the form first fits its screen (ZvFitToScreen).
  void setVisible(bool visible) override;

 protected:
  // Each window calls this at the end of its constructor, once its controls exist:
  // translation, placeholders, then ApplySkin(this, true).
  void FormCreated();
};

// The base of the main window's work frames.
class TZvCustomMainForm : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvCustomMainForm(QWidget* owner = nullptr);

  // Called with false when the frame is left, with true and a page-selecting tag when it is
  // shown. The base clears the theme-editing flag of the topics frame.
  virtual void OnActivate(bool bActivate, int Tag);
  // The link number of the frame's help page; -1 lets the main window use its general help.
  virtual int OnContextHelp() { return -1; }
  virtual void ShowSidePanel(bool bShow) {}
  virtual bool IsSidePanelVisible() { return false; }

  int FFrameID = 0;
  QString FUITitle;
  QString FUIComment;
  bool FUIAllowNext = false;
  bool FUIAllowPrev = false;
  bool FUIShowToolbar = false;
  bool FSkipOnActivate = false;
};

// The theme-editing flag of the topics frame (set while the theme is edited from there).
bool ThemeEditingFromTopics();
void SetThemeEditingFromTopics(bool value);
