// The subscribe form's editor: the mailing list service's dialog, the contacts recently added
// to and deleted from the site's list with the download of the latest ones, or, when the site
// sends its e-mailings through the e-mailing service, the button opening that service. A
// subscribe form needs one of the two services; a topic holds one subscribe form.
#pragma once

#include "uzvObjectEditor.h"

class QLabel;
class QListWidget;
class QToolButton;
class TZvSite;

class TZvMailingListEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvMailingListEditor(const TZvObjectEditorContext& context);
  ~TZvMailingListEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::MailingList; }
  void Build(QWidget* body) override;
  void Load() override;
  // The service's dialog, as the paragraph menu asks; false when it was not confirmed.
  bool EditEntry(int index) override;
  // A service set up first (its dialog when neither is on), one subscribe form per topic.
  TZvObjectChoice Choose(TXMLTag* bv) override;
  // The site's mailing list is on, or the e-mailing service is used and reachable.
  bool Available() const override;

 private:
  TZvSite* Site() const;
  // The site sends through the e-mailing service, whose address is known.
  bool EmailingServiceUsed() const;
  // The service's dialog; confirmed, the object and the panel are shown again.
  bool Configure();
  // Fills the lists of the contacts recently added and deleted.
  void ShowContacts();

  QWidget* FPage = nullptr;
  QToolButton* FEmailing = nullptr;
  QToolButton* FDownload = nullptr;
  QToolButton* FConfigure = nullptr;
  QLabel* FAddedCaption = nullptr;
  QLabel* FDeletedCaption = nullptr;
  QListWidget* FAdded = nullptr;
  QListWidget* FDeleted = nullptr;
};
