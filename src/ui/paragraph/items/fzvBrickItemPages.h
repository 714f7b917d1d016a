// The item pages of the paragraph editor: the search-engine page of an item (its title and
// description for search engines, its page file name, checked and stored, the labels in red
// where a text is out of the recommended bounds) and the comments page (comments disabled,
// closed or shown expanded, kept on the paragraph or on its item, and the download of the
// latest comments). Owned by the panel, which shows the pages; their controls are this part's.
#pragma once

#include <QtCore/QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TDVHtmlLabel;
class TXMLTag;
class TZvBoundParagraph;

class TZvBrickItemPages : public QObject {
  Q_OBJECT
 public:
  explicit TZvBrickItemPages(TZvBoundParagraph& bound);
  ~TZvBrickItemPages() override;

  // Makes the controls in the bodies of the search-engine and comments pages, and connects them.
  void Build(QWidget* seoBody, QWidget* commentsBody);
  // The texts made from the interface language once the panel is translated.
  void FillTexts();
  // Shows the bound item's search-engine texts and file name; runs under the update guard.
  void LoadSearchEngineTexts();
  // Shows the comment options of the bound paragraph or item; runs under the update guard.
  void LoadComments();

 Q_SIGNALS:
  // The latest comments are to be downloaded from the host.
  void DownloadRequested();

 private:
  void TitleChanged();
  void DescriptionChanged();
  void FileNameTyped();
  void FileNameValidated();
  void HelpClicked();
  // The search-engine labels in red where their text is out of the recommended bounds.
  void CheckLabels();
  void NoCommentsClicked();
  void ClosedClicked();
  void ExpandedClicked();
  // Where the comment options are kept: the paragraph or its item.
  TXMLTag* CommentTarget() const;
  void WriteCommentOption(const char* key, bool value);

  TZvBoundParagraph& FBound;
  QLineEdit* FTitle = nullptr;
  QPlainTextEdit* FDescription = nullptr;
  QLineEdit* FFileName = nullptr;
  QToolButton* FValidate = nullptr;
  QLabel* FTitleLabel = nullptr;
  QLabel* FDescriptionLabel = nullptr;
  QLabel* FFileNameLabel = nullptr;
  TDVHtmlLabel* FHelp = nullptr;
  QCheckBox* FNoComments = nullptr;
  QCheckBox* FClosed = nullptr;
  QCheckBox* FExpanded = nullptr;
  QToolButton* FDownload = nullptr;
};
