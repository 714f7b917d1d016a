// The link editor: what a link points to (a web address, an e-mail address, a topic of the
// site with a bookmark inside it, a file of the media library, a phone number, an SMS or
// script code) and how it looks (text and icon, button style, title, visibility on phones,
// rel value, target). Opened from a link description ("ZVLK-" pairs, or the stored anchor of
// a picture link); after OK the caller reads the finished link, its markup and its parts
// (Link()).
#pragma once

#include <QtCore/QList>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvLinkMarkers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;
class TZvDialogBrowseIcon;
class TZvDialogSearchSelectTopic;
class TZvSite;
class TZvTopic;
class TZvTopicList;

// The kinds of the kind list, in its order (the pages of pgcLinkType follow it).
enum class TZvLinkEditKind { Url, Email, Topic, File, Phone, Sms, Script };

// The OK checks of a kind, before anything is written.
struct TZvLinkEntry {
  TZvLinkEditKind Kind = TZvLinkEditKind::Topic;
  QString Url, Email, Phone, SmsNumber, SmsBody, Script, MediaID;
  bool TopicChosen = false;   // a topic entry (or the terms entry) is selected
  bool CanBrowseFile = true;  // the file browse button is enabled
};
struct TZvLinkRefusal {
  bool Refused = false;
  QString Message; // empty: refused without a message
  // objectName of the control that gets the focus; empty for none.
  QString Focus;
};
TZvLinkRefusal CheckLinkEntry(const TZvLinkEntry& entry);

class TZvDialogEditLink : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogEditLink(QWidget* owner, TZvTopic* currentTopic, const QString& linkData, bool textLinkMode,
                    bool allowImgFile);

  // The link written on OK: its markup and its parts (the markup is empty before OK).
  TZvLinkMarkup Link() const;
  // The icon of the link (a symbol with its size, an icon font class or a media uid; empty for
  // none) and whether it stands left of the text.
  QString Icon() const { return FIconUID; }
  bool IconLeftAlign() const { return FIconLeftAlign; }

  using TFileChooser = std::function<QString(const QString& title, const QString& folder, const QString& filter)>;
  // The file window: the platform's by default; tests replace it.
  void SetFileChooser(TFileChooser chooser) { FOpenFile = std::move(chooser); }
  // Show the icon picker or the topic picker modally: true on OK. Tests replace them.
  void SetIconPickerRunner(std::function<bool(TZvDialogBrowseIcon&)> run) { FRunIconPicker = std::move(run); }
  void SetTopicPickerRunner(std::function<bool(TZvDialogSearchSelectTopic&)> run) { FRunTopicPicker = std::move(run); }

  // The kind list changed (fromIconButton: only the icon buttons follow).
  void cbxLinkTypeChange(bool fromIconButton = false);
  void cbxTopicsChange();
  void btnLinkIconClick();
  void btnBrowseFileClick();
  void btnSearchTopicClick();
  void imgLinkHelpClick();
  void btnOKClick();

  TZvLinkEditKind Kind() const;

 private:
  TZvTopic* FCurrentTopic = nullptr;
  TZvSite* FCurrentSite = nullptr;
  TZvTopicList* FTopicList = nullptr;
  bool FTextLinkMode = true;
  bool FAllowImgFile = true;
  bool FUpdating = false;
  QString FParagID;
  QString FLinkFileUID;
  QString FLinkFilename;
  QString FBtnExt;
  QString FIconUID;
  bool FIconLeftAlign = true;
  // Class words of the description that no control knows; written back as they were.
  QString FOtherClasses;

  // Results after OK (Link()).
  TZvLinkMarkup FLink;

  QComboBox* cbxLinkType = nullptr;
  QStackedWidget* pgcLinkType = nullptr;
  QWidget* tabUrl = nullptr;
  QWidget* tabEmail = nullptr;
  QWidget* tabTopic = nullptr;
  QWidget* tabFile = nullptr;
  QWidget* tabTel = nullptr;
  QWidget* tabSMS = nullptr;
  QWidget* tabScript = nullptr;
  QLineEdit* edtURL = nullptr;
  QLineEdit* edtEmail = nullptr;
  QComboBox* cbxTopics = nullptr;
  QToolButton* btnSearchTopic = nullptr;
  QWidget* pnlBookmark = nullptr;
  QLabel* lblBookmarks = nullptr;
  QComboBox* cbxBookmarks = nullptr;
  QCheckBox* chkVScroll = nullptr;
  QLabel* lblFile = nullptr;
  QLineEdit* edtFile = nullptr;
  QPushButton* btnBrowseFile = nullptr;
  QLineEdit* edtPhoneNum = nullptr;
  QLineEdit* edtSMSNum = nullptr;
  QLineEdit* edtSMSBody = nullptr;
  QPlainTextEdit* edtJScode = nullptr;
  QLabel* lblText = nullptr;
  QLineEdit* edtText = nullptr;
  QPushButton* btnIconOn = nullptr;
  QPushButton* btnIconOff = nullptr;
  QLabel* lblLinkStyle = nullptr;
  QComboBox* cbxLinkStyle = nullptr;
  QLabel* lblLinkTitle = nullptr;
  QLineEdit* edtTitle = nullptr;
  QLabel* lblLinkVisi = nullptr;
  QComboBox* cbxLinkVisi = nullptr;
  QLabel* lblLinkRel = nullptr;
  QComboBox* cbxLinkRel = nullptr;
  QToolButton* imgLinkHelp = nullptr;
  QLabel* lblLinkTarget = nullptr;
  QComboBox* cbxLinkTarget = nullptr;
  QLineEdit* edtLinkParams = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  TFileChooser FOpenFile;
  std::function<bool(TZvDialogBrowseIcon&)> FRunIconPicker;
  std::function<bool(TZvDialogSearchSelectTopic&)> FRunTopicPicker;

  // Selects the entry of topic uid U (when given) and fills the bookmarks with bookmark B.
  void FillBookmarks(const QString* topicUID, const QString& bookmark);
  void SelectKind(TZvLinkEditKind kind);
  // The topic of the selected entry; none for the terms entry or no selection.
  TZvTopic* SelectedEntryTopic() const;
  bool TermsEntrySelected() const;
  bool ForcesNoFollow() const;
  void ForceNoFollow();
  void SelectRel(const QString& rel);

  QList<TZvTopic*> FEntryTopics; // per topic entry; nullptr for the terms entry
};
