// The text editor of the security and rules pages: the code of the <head> section of every
// page (cleaned on OK of what a whole page brings along), the site's own robots.txt and its
// own .htaccess rules (taken as typed).
#pragma once

#include "fzvCustomForm.h"
#include "fzvSettingsPage.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TzvDialogHtmlHead : public TZvCustomForm {
  Q_OBJECT
public:
  enum THHType { hhHead = 0, hhRobots = 1, hhHtaccess = 2 };

  // AHHType: 0 the head code (caption left to the caller), 1 robots.txt, 2 .htaccess.
  // codeEditor puts the program's code editor in place of the memo; without it the memo stays.
  TzvDialogHtmlHead(QWidget* AOwner, int AHHType, const QString& AHeadLines,
                    const std::function<TZvCodeEditorLink(QObject*, QPlainTextEdit*)>& codeEditor = {});

  // OK: FHeadLines takes the text, cleaned for the head code, and the dialog closes.
  void btnOKClick();
  // The text the editor (or the memo) shows.
  QString EditorText() const;
  void SetEditorText(const QString& text);

  int FHHType;
  QString FHeadLines;
  TZvCodeEditorLink FSynEdit;

  QLabel* Label7;
  QPlainTextEdit* synSiteCustomHead;
  QCheckBox* chkUseCustomHeadInDesign;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
