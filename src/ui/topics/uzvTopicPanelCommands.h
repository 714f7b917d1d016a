// The commands of the topic toolbar on the current topic as a whole: deleting and ungrouping
// (with the topic shown afterwards), the website menu (the content dialogs, request
// "sitemenu"), the catalogue exchange (the shop's, "exportcatalog" and "importcatalog"), the
// search field and the language button.
// Owned by the frame (TZvMainFrameTopics::PanelCommands()).
#pragma once

class QLineEdit;
class QString;
class QMenu;
class QObject;
class QToolButton;
class IZvTopicsPartHost;
class TZvTopic;

class TZvTopicPanelCommands {
 public:
  explicit TZvTopicPanelCommands(IZvTopicsPartHost& host);

  // The search field and its button, the language button, the device buttons and the search
  // menu on the preview's toolbar, and the toolbar's connections.
  void BuildPanelCommandControls();
  // Deleting and ungrouping topics; a plain topic is only deleted after a Yes.
  void btnRubDeleteClick(QObject* Sender);
  void DeleteOrUngroupTopic(TZvTopic* ATopic, bool bAsk, bool bDeleteAll);
  void ShowNoTopicLeft(QObject* Sender);
  // The website menu of the toolbar, then the topic options of the current topic.
  void sbtEditMenuClick();
  void EditSiteMenu(TZvTopic* ASelTopic);
  void btnExportCatalogClick();
  void btnImportCatalogClick(QObject* Sender);
  void FocusTopicSearch();
  void sbtFindTextClick();
  void sbtLanguagesClick();
  // The text of the search field, as typed.
  QString SearchText() const;
  // Leads the user back to the search field (after a search without text).
  void FocusSearchField();

 private:
  IZvTopicsPartHost& H;
  QLineEdit* edtFindText = nullptr;
  QToolButton *sbtFindText = nullptr, *sbtLanguages = nullptr;
  QToolButton *sbtSmartphoneView = nullptr, *sbtiPadView = nullptr, *sbtComputerView = nullptr;
  QMenu* popSearch = nullptr;
};
