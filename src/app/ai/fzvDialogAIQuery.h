// src/app/ai: this dialog (ExecuteAIQuery, registered as the editors' AI entries), the rules
// without a window (uzvAIQuery.h: query check, safe picture names, the allow-list of answers in
// markup, the merge with the paragraph's text) and the predefined queries (uzvAIPrompts.h: the
// maker's "ai-prompts.ini" refreshed at start-up from [Services] AIPromptsUrl, the user's prompts
// in the settings file).
//
// The AI query dialog: the user writes a query (or picks a predefined one), chooses a text
// answer or a picture and presses OK; the request runs off the window's thread and the dialog
// closes with OK once the text answer is complete or the picture is saved.
//
// ExecuteAIQuery is the assistant's one entry point: the topics editor (answers in markup) and
// the add-paragraph wizard (plain text) reach it through EditorDialogs().AIQuery.
#pragma once

#include "fzvCustomForm.h"
#include "uzvAIPrompts.h"
#include "uzvAIQuery.h"
#include "uzvEditorDialogs.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QThreadPool;
class QTimer;
class TZvAIPicture;

// The threads the dialog's requests run on. A request the dialog no longer waits for (Cancel,
// the picture's time-out) ends there on its own; tests wait for them.
QThreadPool& AIQueryRequestPool();

class TZvDialogAIQuery : public TZvCustomForm {
  Q_OBJECT
public:
  // html: the answer enters a page as markup; existing: the paragraph's text; addError: a
  // failure is written after the answer instead of being shown.
  TZvDialogAIQuery(QWidget* owner, bool html, const QString& existing, const QString& initialQuery, bool addError);
  ~TZvDialogAIQuery() override;

  // Shows the cached usage limits at once and asks the service for new ones in the background.
  void StartAILimitsRefresh();
  // The hints of the two kinds from a limits text; empty hints show nothing.
  void UpdateLimitHints(const QString& limits);

  // The kind of request chosen: shows the picture options for a picture and reloads the
  // predefined queries of the kind.
  void rbtAITextClick();
  void chkSavePromptClick();
  // OK is enabled for a query long enough (see IsQueryTooShort) while no request runs.
  void mmoQueryChange();
  // Sends the request (nothing while one runs).
  void btnOKClick();

  // The predefined queries: reloads them; with open, shows the chooser on the first row.
  void btnUseDefaultQueriesClick(bool open);
  void lbxDefaultQueriesClick();
  void SelectQueryClick();
  void btnBackClick();
  // The pop-up menu of a row (selected under pos): only the user's prompts have one. True when
  // it was shown.
  bool lbxDefaultQueriesContextPopup(const QPoint& pos);
  void tvItemRemoveClick();

  // The kind, the placement of a text answer, the picture size chosen.
  bool IsPictureKind() const;
  TZvAIPromptKind PromptKind() const;
  TZvAITextAction TextAction() const;
  int PictureSizeRow() const;
  // The outcome after OK: the merged text or the saved picture; None otherwise.
  TZvAIAnswer Outcome() const;
  // Whether a request is under way.
  bool IsRequestRunning() const { return bool(FRequest); }

  // How long a picture may take; the service's own limit unless a test shortens it.
  int FPictureWaitMs;

  QWidget* pnlMain;
  QWidget* pnlRequestType;
  QLabel* lblRequestType;
  QRadioButton* rbtAIText;
  QRadioButton* rbtAIPic;
  QLabel* Label1;
  QPushButton* btnUseDefaultQueries;
  QPlainTextEdit* mmoQuery;
  QCheckBox* chkSavePrompt;
  QWidget* pnlPromptName;
  QLabel* lblPromptName;
  QLineEdit* edtPromptName;
  QStackedWidget* pnlOptions;
  QWidget* pnlTextOptions;
  QRadioButton* rbtInsert;
  QRadioButton* rbtAdd;
  QRadioButton* rbtReplace;
  QRadioButton* rbtApplyTo;
  QWidget* pnlImgOptions;
  QLabel* lblImgSize;
  QListWidget* lblImgSizes;
  QLabel* lblImgFile;
  QLineEdit* imgFilename;
  QLabel* lblImgExt;
  QLabel* lblImgFileHelp;
  QLabel* imgResult;
  QPlainTextEdit* mmoResult;
  QLabel* lblWaitForResult;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QWidget* pnlDefaultQueries;
  QLabel* Label2;
  QListWidget* lbxDefaultQueries;
  QLabel* lblDefaultQueryContent;
  QPushButton* SelectQuery;
  QPushButton* btnBack;
  QMenu* popMenuItem;
  QAction* tvItemRemove;

  QString FStreamText;
  int FFirstUserDefautQueryIndex = 0;
  bool FAddErrorToText;
  QString FInitialText;
  QString FImgFile;

public Q_SLOTS:
  // Cancel stops a running request; the dialog closes without an answer.
  void reject() override;

private:
  struct TRequest;
  void SetWaiting(bool waiting);
  void ShowError(const QString& text);
  void StreamPiece(const TRequest* request, const QString& chunk, bool finished, const QString& error);
  void PictureDone(const TRequest* request, const QString& status);
  void SavePicture();
  void ShowPrompt(int row);
  void ShowChooser(bool show);

  bool FHtml;
  QStackedWidget* FPages;
  TZvAIPicture* FPicture;
  std::shared_ptr<TRequest> FRequest;
  QTimer* FPictureTimer;
};

// Shows the dialog; the merged text, the saved picture, or None (no connection to the
// Internet, Cancel, nothing saved). The AI_default_ choices are stored on OK only.
TZvAIAnswer ExecuteAIQuery(QWidget* parent, bool html, const QString& existing, const QString& initialQuery = {},
                           bool addError = false);

// Sets the editors' AI entries (EditorDialogs().AIQuery and AI) to this dialog.
void RegisterAIQueryDialog();
