// The link dialog of a link list: one link's text and either its address (web mode) or the
// topic it points to (topic mode, when opened with a topic). The caller fills edtLinkName and
// edtLinkURL and, after OK, reads edtLinkName and the topic of cbxTopics or the trimmed
// address. OK is refused (no message) while the topic or the address is missing or invalid.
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

class TZvDialogEditLinkList : public TZvCustomForm {
  Q_OBJECT
public:
  // topic: the topic the link points to; none for a web link.
  TZvDialogEditLinkList(QWidget* owner, TZvTopic* topic);

  // The topic chosen in topic mode; none otherwise.
  TZvTopic* SelectedTopic() const;
  bool TopicMode() const { return FTopicMode; }

  void edtLinkURLChange();
  void sbtPicLinkClick();
  void btnSearchTopicClick();
  void btnOKClick();

  // The topic search dialog shown modally (true on OK) and the opening of an address. Tests
  // replace them.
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

private:
  bool FTopicMode = false;
};
