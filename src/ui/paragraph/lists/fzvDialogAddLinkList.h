// The add-links dialog of a link list: several new links at once, from checked topics of the
// site and from typed "text=address" lines. On OK the lines are checked; the result (Links)
// holds one "text=address" line per new link, the checked topics first (their address
// "TOPIC_UID_" + uid). The dialog never writes the site.
#pragma once

#include <QtCore/QStringList>
#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class TZvDialogAddLinkList : public TZvCustomForm {
  Q_OBJECT
 public:
  explicit TZvDialogAddLinkList(QWidget* owner);

  // After OK: one "text=address" line per new link, the checked topics first.
  const QStringList& Links() const { return slLinks; }
  // Shows a message (kind of SMEMessageDlg, HTML text); tests answer it instead.
  void SetMessageShower(std::function<void(int kind, const QString& text)> show) { FShowMessage = std::move(show); }

 private:
  void btnOKClick();
  void btnFormatHelpClick();

  QStringList slLinks;
  std::function<void(int kind, const QString& text)> FShowMessage;

  QTreeWidget* lvwTopics = nullptr;
  QLabel* Label2 = nullptr;
  QToolButton* btnFormatHelp = nullptr;
  QPlainTextEdit* mmoLinks = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
