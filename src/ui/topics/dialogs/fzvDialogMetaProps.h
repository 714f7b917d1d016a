// "<head> section and other Meta tags": the metadata of one topic, or of one item of an
// album or catalogue generated as a page of its own. Pages: Open Graph tags, custom head
// code, date and author banner with the reading time, keywords, AI tags. Callers hide the
// pages they do not want before showing it; OK writes only the values of the pages shown.
// Nothing reaches the topic before OK, except the deletion of an author from the site's
// author list, which takes effect at once.
#pragma once

#include <functional>

#include "fzvCustomForm.h"
#include "uzvCodeEditors.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TXMLTag;
class TZvTopic;

// The dialog's pages, in their order.
enum class TZvMetaPage { OpenGraph, Head, Author, Keywords, AiTags };

class TZvDialogMetaProps : public TZvCustomForm {
  Q_OBJECT
public:
  // AItem: the item element, or none to edit the topic itself.
  TZvDialogMetaProps(QWidget* owner, TZvTopic* ATopic, TXMLTag* AItem);

  // Shows only these pages (in their order in the dialog).
  void ShowOnlyPages(const QList<TZvMetaPage>& pages);
  void SetPageShown(TZvMetaPage page, bool shown);
  bool PageShown(TZvMetaPage page) const;

  // True after OK when the author and date banner changed; the caller then reloads the page.
  bool ReloadPageNeeded() const { return FReloadPageNeeded; }
  // True once an author was deleted from the site's list.
  bool AuthorListModified() const { return FAuthorListModified; }

  // The file dialog of the picture buttons: a chosen file, empty when cancelled.
  using TPictureChooser = std::function<QString(QWidget* parent)>;
  void SetPictureFileChooser(TPictureChooser chooser) { FBrowsePicture = std::move(chooser); }
  // The media library picker of the picture buttons held with Ctrl: the chosen picture's
  // uid, "empty" when the library has no picture, empty when cancelled.
  void SetMediaPictureChooser(TPictureChooser chooser) { FPickMediaPicture = std::move(chooser); }

  // The help page of the pages shown: the author and date help with the date-and-author page,
  // else the search engines' meta tags help.
  int HelpLink() const;
  // The head code as OK stores it.
  QString CleanedHeadCode() const;

 private:
  QWidget* Page(TZvMetaPage page) const;
  void chkUseOGClick();
  void chkUseKeywordsClick();
  void chkUseAuthorClick();
  void chkReadingTimeClick();
  void chkUseDateClick();
  void chkShowDateClick();
  void UpdateOGPreview();
  // fromList: true when the user chose the entry in the list, false for "Browse....".
  void cbxOGimgChange(bool fromList);
  void cbxAuthorNameChange();
  void btnAddAuthorPictureClick();
  void btnDeleteAuthorPictureClick();
  void btnDeleteAuthorClick();
  void btnOKClick();
  void btnHelpClick();
  void FillAuthorNames();
  void FillDateFormats();
  void UpdateAuthorPreview();
  void SelectShape(const QString& shape);
  bool ShowPicture(QLabel* preview, const QString& file);
  bool ItemOfAlbumOrCatalogue() const;
  QString AuthorPictureFile(const QString& uid) const;
  // With Ctrl held, a picture of the media library: its uid; empty when none was chosen (the
  // message "No picture" told an empty library).
  QString PickMediaPicture();

  TZvTopic* FTopic = nullptr;
  TXMLTag* FItem = nullptr;
  bool FReloadPageNeeded = false;
  bool FAuthorListModified = false;
  // The Open Graph picture entry in force: 0 none, 1 favicon, 2 first picture, 3 another one.
  int FCurrentImgSel = 0;
  QString FImgPath;
  QString FImgUID;
  QString FImgAuthorPath;
  QString FOldAuthorBanner;
  TPictureChooser FBrowsePicture;
  TPictureChooser FPickMediaPicture;
  // The program's code editor in place of synSiteCustomHead, when it has one.
  TZvCodeEditorLink FSynEdit;

  QTabWidget* pgcMeta;
  QWidget* tabOG;
  QWidget* tabHEAD;
  QWidget* tabAuthor;
  QWidget* tabKeywords;
  QWidget* tabAItags;
  QCheckBox* chkUseOG;
  QWidget* pnlOG;
  QLineEdit* edtOGTitle;
  QPlainTextEdit* mmoOGDEsc;
  QComboBox* cbxOGimg;
  QPushButton* btnOGOpenImg;
  QLabel* imgOGImgPreview;
  QLabel* lblImgSize;
  QLabel* lblFaviconError;
  QLabel* Label7;
  QPlainTextEdit* synSiteCustomHead;
  QCheckBox* chkUseParentCustomHead;
  QCheckBox* chkUseDate;
  QGroupBox* gbxDate;
  QDateEdit* dtpDate;
  QCheckBox* chkShowDate;
  QListWidget* lbxDateFormat;
  QCheckBox* chkUseAuthor;
  QGroupBox* gbxAuthor;
  QComboBox* cbxAuthorName;
  QPushButton* btnDeleteAuthor;
  QComboBox* cbxAuthorImgStyle;
  QPushButton* btnAddAuthorPicture;
  QPushButton* btnDeleteAuthorPicture;
  QLabel* imgAuthorImgPreview;
  QCheckBox* chkReadingTime;
  QGroupBox* gbxReadingTime;
  QSpinBox* edtReadingMin;
  QCheckBox* chkUseKeywords;
  QGroupBox* gbxKeywords;
  QPlainTextEdit* mmoKeywords;
  QPlainTextEdit* mmoAiKeywords;
  QLineEdit* edtAiDescription;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
