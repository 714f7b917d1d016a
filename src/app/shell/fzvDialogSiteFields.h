// The site fields dialog: lists, creates, duplicates, renames, edits and deletes the fields of
// the open site (a text or an HTML script with the files it needs) and writes them back to the
// site on OK. Nothing reaches the site before.
#pragma once

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QsciScintilla;

enum TZvSiteFieldKind { fkText, fkScript };
enum TZvFieldState { fsNormal, fsChanged };

class TZvField {
public:
  QString Name;
  QString Description;
  TZvSiteFieldKind Kind = fkText;
  QString Text;
  QString Script;
  // Full paths of the additional files, one per line (CR LF).
  QString Files;
  TZvFieldState State = fsNormal;
};

class TZvDialogSiteFields : public TZvCustomForm {
  Q_OBJECT
public:
  // SelectedField: "<new>" picks a field to insert (btnInsert instead of btnOK), a field name
  // edits that field alone, empty manages all fields.
  TZvDialogSiteFields(QWidget* AOwner, const QString& SelectedField);
  ~TZvDialogSiteFields() override;

  void lbxFieldsClick();
  void dvlNewFieldClick();
  void dvlDuplicateFieldClick();
  void dvlDeleteFieldClick();
  void edtFieldNameChange();
  void edtFieldDescriptionChange();
  void rbtFieldTypeClick();
  void mmoFieldTextChange();
  void synFieldScriptChange();
  void btnSearchClick();
  void dvlAddFileClick();
  void dvlRemoveFileClick();
  void lbxFieldFilesClick();
  void lbxFieldFilesDblClick();
  // True when the fields were written (the dialog then closes with OK).
  bool btnOKClick();
  void btnInsertClick() { btnOKClick(); }
  void FormActivate();
  // Adds the files (dropped or chosen) to the selected field's list.
  void AddFieldFiles(const QStringList& files);
  // The drop of files from the desktop at a point of the dialog.
  void DropFiles(const QStringList& paths, const QPoint& pos);

  // The fields in list order, and the selected one (nullptr when none).
  int FieldCount() const;
  TZvField* Field(int index) const;
  TZvField* SelectedField() const;
  // The script editor's text (the code editor's, or the memo's without one).
  QString ScriptText() const;
  void SetScriptText(const QString& text);

  bool FUpdating = false;
  QString FSelectedField;
  QString FScriptMessage;
  QsciScintilla* FSynEdit = nullptr;

  QLabel* lblFieldsTitle;
  QListWidget* lbxFields;
  QToolButton* imgNewField;
  QToolButton* imgDuplicateField;
  QToolButton* imgDeleteField;
  QLabel* lblSelectFieldPrompt;
  QWidget* pnlEditor;
  QLineEdit* edtFieldName;
  QLineEdit* edtFieldDescription;
  QRadioButton* rbtFieldText;
  QRadioButton* rbtFieldScript;
  QTabWidget* pgcFieldContent;
  QWidget* tabFieldText;
  QWidget* tabFieldScript;
  QWidget* tabFieldFiles;
  QPlainTextEdit* mmoFieldText;
  QPlainTextEdit* synFieldScript;
  QLineEdit* edtSearchString;
  QPushButton* btnSearch;
  QToolButton* imgAddFile;
  QToolButton* imgRemoveFile;
  QListWidget* lbxFieldFiles;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnInsert;

  // Outside actions, replaceable by tests: the add-files dialog (start folder -> files
  // chosen, empty when cancelled) and opening a file with the desktop.
  std::function<QStringList(const QString& startDir)> FGetOpenFileNames;
  std::function<void(const QString& file)> FShellOpen;

protected:
  void done(int r) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The field's item, added at its sorted place.
  QListWidgetItem* AddField(std::unique_ptr<TZvField> field);
  void ShowField(TZvField* field);
  void ShowPagesForKind(TZvSiteFieldKind kind);
  void SortItem(QListWidgetItem* item);
  void RefreshItem(QListWidgetItem* item);
  void RefreshFileItems();
  bool NameExists(const QString& name) const;
  QString FreeName(const QString& base, bool startWithBase) const;
  QListWidgetItem* ItemOf(const TZvField* field) const;
  void SetFilesFromList();
  bool FormCloseQuery();

  std::vector<std::unique_ptr<TZvField>> FFields;
  bool FActivated = false;
  bool FInsertMode = false;
};

// The reserved page names an additional file may not have ("index.html" ...).
bool IsReservedFieldFileName(const QString& fileName);
// The search of btnSearchClick: the 1-based position of text in source from 1-based start,
// wrapping once to 1 when nothing follows; 0 when nowhere.
int SearchWithWrap(const QString& source, const QString& text, int start);
