// The link dialog of a link list: one link's text and either its address (web mode) or the
// topic it points to (topic mode, when opened with a topic). The caller loads the link and,
// after OK, takes its text and the reference of the topic chosen or the trimmed address. OK is
// refused (no message) while the topic or the address is missing or invalid.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TZvDialogSearchSelectTopic;
class TZvTopic;

// One link of a link list as the dialog shows and returns it.
struct TZvListLink {
  QString Name;
  // A web address, or "TOPIC_UID_" and the uid of the topic linked to.
  QString Url;
};

class TZvDialogEditLinkList : public TZvCustomForm {
  Q_OBJECT
 public:
  // topic: the topic the link points to; none for a web link.
  TZvDialogEditLinkList(QWidget* owner, TZvTopic* topic);

  // Shows the link's text and stored address.
  void Load(const TZvListLink& link);
  // The link as chosen: in topic mode the reference of the topic chosen (empty when none is),
  // otherwise the address trimmed.
  TZvListLink Result() const;
  // The topic chosen in topic mode; none otherwise.
  TZvTopic* SelectedTopic() const;
  bool TopicMode() const { return FTopicMode; }
  // Opens an address (by default with the desktop's handler); tests answer it instead.
  void SetAddressOpener(std::function<bool(const QString&)> open) { FOpenAddress = std::move(open); }

 private:
  void edtLinkURLChange();
  void sbtPicLinkClick();
  void btnSearchTopicClick();
  void btnOKClick();

  // The topic search dialog shown modally (true on OK) and the opening of an address.
  std::function<bool(TZvDialogSearchSelectTopic&)> FRunTopicPicker;
  std::function<bool(const QString&)> FOpenAddress;

  QLineEdit* edtLinkName = nullptr;
  QLabel* lblLinkURL = nullptr;
  QLineEdit* edtLinkURL = nullptr;
  QToolButton* sbtPicLink = nullptr;
  QLabel* imgError = nullptr;
  QWidget* pnlTopic = nullptr;
  QComboBox* cbxTopics = nullptr;
  QToolButton* btnSearchTopic = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  bool FTopicMode = false;
};
