// How the folding paragraphs of a topic behave when a title is clicked: every paragraph
// stays as the visitor left it, or only the last one clicked stays unfolded. The caller
// loads the topic's choice before showing the dialog and reads it after OK.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QLabel;
class TZvTopic;
class QPushButton;
class QRadioButton;

class TZvDialogToggleParagConfig : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogToggleParagConfig(QWidget* owner = nullptr);

  // The window caption: the configure word of "Social buttons (configure...)" and the
  // translation of "Folding", the configure word first for a German interface.
  static QString CaptionFor(const QString& uiLang);
  // The choice shown: only the last paragraph clicked stays unfolded (true), or every one
  // stays as the visitor left it; and the choice made.
  void Load(bool unfoldOnlyOne);
  bool UnfoldOnlyOne() const;
  // Opens a web address (tests record it); by default the desktop's handler.
  void SetUrlOpener(std::function<bool(const QString& url)> opener) { FOpenUrl = std::move(opener); }

 private:
  // Opens the help page on folding paragraphs.
  void btnDirectPublishClick();

  std::function<bool(const QString& url)> FOpenUrl;
  QLabel* Label1;
  QRadioButton* rbtAccordeonUnfoldDefault;
  QRadioButton* rbtAccordeonUnfoldOnlyOne;
  QPushButton* btnDirectPublish;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};

// Opens the help page with that link key of the maker's link table; false when there is
// none or it was not opened. Only absolute http(s) addresses are opened.
bool OpenHelpLinkKey(const QString& key, const std::function<bool(const QString& url)>& open);

// The folding link beside the topic's folding check box: the box is ticked first when it is
// not; the dialog shows the topic's choice, OK stores it (true), Cancel unticks the box again
// when it was not ticked before.
bool ConfigureParagFolding(TZvTopic& topic, QCheckBox* chkToogleParags, const std::function<int(QDialog&)>& exec,
                           QWidget* owner);
