// The object settings of the paragraph editor: audio switches, map, key figures, the
// colours of percentages, plans, ratings and cards, the card strip, the countdown, the HTML5
// video sources, the poll, the mailing list and the comments service. Owned by the panel
// (TZvFrameBrick::ObjectSettings()), it holds the controls it adds to the object pages.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class QWidget;
class TDVColorBox;
class TDVHtmlLabel;
class TDVLabel;
class TXMLTag;
class TZvBoundParagraph;
class TZvFrameBrick;

class TZvBrickObjectSettings : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickObjectSettings(TZvFrameBrick& frame);
  ~TZvBrickObjectSettings() override;

  void BuildObjectSettings();
  void LoadObjectSettings();
  // The three audio switches, all written at every click of one of them.
  void chkAudioH5Change();
  // Zoom and map type refresh the object 500 ms after the last change.
  void updGMapZChangingEx();
  void cbxGMapTypeChange();
  void edtGMapWChange();
  void cbxMapTypeChange();
  void dvlGMapHelpClick();
  // Also hands the page the plan template's classes for the new colour.
  void dvcPlanPriceColorChange();
  // The one change event of every countdown control: all its keys are written again.
  void dtpCountdownDateChange();
  void UpdateCountdownEnablers();
  // A source edit of the HTML5 video page (Sender: edtMP4, edtWebM or edtOgv).
  void edtSrcChange(QObject* Sender);
  void cbxPollsChange(QObject* Sender);
  // The poll service dialog; without Sender (the topics frame, the new-topic page) it can
  // only be closed with OK and the preview is left alone.
  void btnConfigureISPollClick(QObject* Sender);
  void htmlPollFakeVoteAnchorClick(const QString& Link);
  void btnConfigureISMLClick(QObject* Sender);
  void btnConfigureISBlogClick();
  QCheckBox *chkAudioH5Autoplay = nullptr, *chkAudioH5Loop = nullptr, *chkAudioH5Preload = nullptr;
  QComboBox *cbxMapType = nullptr, *cbxGMapW = nullptr, *cbxGMapH = nullptr, *cbxGMapType = nullptr;
  QSpinBox* updGMapZ = nullptr;
  QWidget* pnlGMapOptions = nullptr;
  TDVLabel* dvlGMapHelp = nullptr;
  QTimeEdit* dtpCountdownTime = nullptr;
  QComboBox *cbxCountdownStyle = nullptr, *cbxCountdownWidth = nullptr, *cbxCountdownHeight = nullptr;
  QCheckBox *chkCountdownDays = nullptr, *chkCountdownHours = nullptr, *chkCountdownMinutes = nullptr,
            *chkCountdownSeconds = nullptr;
  QLabel *lblCountDownCircleBkColor = nullptr, *Label42 = nullptr;
  QLineEdit *edtCountdownStartLabel = nullptr, *edtCountdownEndLabel = nullptr, *edtCountdownRedirectURL = nullptr;
  QRadioButton *rbtCountdownRedirect = nullptr, *rbtCountdownCountPastZero = nullptr, *rbtCountdownHideAtZero = nullptr;
  QLineEdit *edtMP4 = nullptr, *edtWebM = nullptr, *edtOgv = nullptr;
  QComboBox* cbxPolls = nullptr;
  QToolButton *btnConfigureISPoll = nullptr, *btnConfigureISML = nullptr, *btnConfigureISBlog = nullptr;
  TDVHtmlLabel* htmlPollFakeVote = nullptr;
  QLabel *lblMLAddContacts = nullptr, *lblMLDelContacts = nullptr;
  QListWidget *lbxMLAddContacts = nullptr, *lbxMLDelContacts = nullptr;

  // Fills the mailing-list tab's lists of recently added and deleted contacts.
  void tabMLShow();

 private:
  // Load's step for the countdown of the paragraph bv.
  void LoadCountdownSettings(TXMLTag* bv);
  // Build's steps, page by page: the HTML5 audio switches and video sources,
  void BuildHtml5Settings();
  // the map,
  void BuildMapSettings();
  // the colours of percentages, plans, ratings and cards with the card strip,
  void BuildColourSettings();
  // the countdown,
  void BuildCountdownSettings();
  // the poll, mailing list and comments services.
  void BuildServiceSettings();

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
