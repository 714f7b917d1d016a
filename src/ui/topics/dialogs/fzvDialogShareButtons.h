// "Social Buttons": the networks whose share buttons the site's pages show (for the whole
// site, site.generalsharebuttons) and the sharing message of one topic. It warns while a
// Facebook button is chosen and the topic has no Open Graph tags, and opens the Open Graph
// page of the page metadata dialog to add them.
//
// The page option and the alignment are the topic's own: LoadPlacement fills them, and
// StorePlacement writes them back (ShowShareButtonsDialog does both for the topics frame).
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TZvTopic;

class TZvDialogShareButtons : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogShareButtons(QWidget* owner, TZvTopic* ATopic);

  // The alignment from general.share.align and, for topics other than pages, the page option
  // from general.share.mode (hidden for a page).
  void LoadPlacement();
  // Writes both back to the topic.
  void StorePlacement();

 private:
  void chkFBClick();
  void rbtPOOneClick();
  void btnOGClick();
  void btnOKClick();

  TZvTopic* FTopic = nullptr;

  QCheckBox* chkFB;
  QCheckBox* chkFBShare;
  QCheckBox* chkTW;
  QCheckBox* chkLIN;
  QCheckBox* chkWA;
  QCheckBox* chkPI;
  QGroupBox* pnlOGWarning;
  QLabel* lblOGWarning;
  QPushButton* btnOG;
  QWidget* pnlPageOption;
  QLabel* dvlPO;
  QRadioButton* rbtPOAll;
  QRadioButton* rbtPOOne;
  QRadioButton* rbtPOCustom;
  QWidget* pnlPOOne;
  QLineEdit* edtSharingMsg;
  QComboBox* cbxAlign;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  // The networks' check boxes and their button pictures after them (imgFB, imgFBShare, imgTW,
  // imgLIN, imgWA, imgPI), in the order of the networks' table.
  QList<QCheckBox*> FNetworkBoxes;
  QList<QLabel*> FNetworkPictures;
};

// The picture of a network's share button ("fblike", "fbshare", "linkedin", "whatsapp",
// "pinterest", "tweet-x") in the design pictures of the scripts folder: the one of the
// interface language ("fblike-fr.png") when there is one, else the English one ("fblike-en.png",
// or the name alone); empty when none exists.
QString ShareButtonPicture(const QString& button, const QString& lang);

// The dialog over parent for the topic with the caller's part: the alignment from
// general.share.align and, for topics other than pages, the page option from
// general.share.mode (hidden for a page); after OK both are stored back. True on OK.
bool ShowShareButtonsDialog(QWidget* parent, TZvTopic& topic);
