// The item commands of album and catalogue topics: the topic actions menus, the entries of
// the preview's item menu, adding, duplicating, deleting, moving and changing the picture of
// an item, adding pictures as items, and saving the topic or one of its items as PDF.
// Owned by the frame (TZvMainFrameTopics::ItemCommands()).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;
class IZvTopicsPartHost;
class TZvSite;

class TZvTopicItemCommands {
 public:
  explicit TZvTopicItemCommands(IZvTopicsPartHost& host);

  // "Add pictures...": files of the picture dialog, or with Ctrl the media picker's; the
  // sender's "Tag" places them (0 the beginning, 1 after the context picture, -1 the end).
  void sbtAddSeveralImagesClick(QObject* Sender);
  // One new item per picture under a progress window the user can stop (-1: at the end).
  void AddPicturesAsItems(const QStringList& Entries, int Position, bool ByMediaUID);
  // The topic actions button: the album, catalogue or collection menu under it.
  void sbtTopicItemsPropsClick(QWidget* Button);
  // The add-product dialog for the current topic, after the item the editor shows.
  void sbtAddItemClick();
  // Sends "NAME:topic" into the page, which hands it back as its own toolbar would.
  void RelayItemsCommand(const QString& name);
  void mnuDuplicateItemClick(QObject* Sender);
  // Sender mnuTopicItemsDelete acts on the context item, any other on FItemSelected.
  void mnuDeleteItemClick(QObject* Sender);
  void mnuTopicItemsMoveClick(bool up);
  void mnuTopicItemChangePictureClick();
  void mnuDuplicateProdInfoClick();
  void mnuPicsWatermarkClick();
  void imgSwitchToCatalogGridViewClick();
  // The entries of the item menus; false for an entry of another menu.
  bool ItemMenuClick(QAction* entry);
  void BuildItemMenus();
  // The picture tools' watermark command follows the topic's type.
  void EnableWatermarkPics(bool enabled);
  // The picture files chosen in the open dialog, empty when cancelled (tests answer here).
  std::function<QStringList(const QString& current, bool multi)>& BrowsePictures() { return FBrowsePictures; }

  // --- saving the topic or an item as PDF (pdf/uzvTopicPdfExport.cpp) ---
  // "Save as PDF" of the item menus: the page hands "print_pdf" back to the dispatcher.
  void mnuSaveasPDFClick();
  // Saves the current topic as PDF, or its album or catalogue item of that page reference
  // ("0": the whole topic): options, print pages, printable page, hand-off to the printer.
  void WMSavePdf(const QString& itemRef);
  // The export's preview pass: GeneratePreviewPages unless set (tests replace it).
  std::function<void(TZvSite& site, const std::function<void()>& makePages)>& MakePdfPages() { return FMakePdfPages; }

 private:
  IZvTopicsPartHost& H;
  QMenu* popAlbumItems = nullptr;
  QMenu* popCatalogItems = nullptr;
  QMenu* popCollectionItems = nullptr;
  QToolButton* sbtWatermarkPics = nullptr;
  std::function<QStringList(const QString& current, bool multi)> FBrowsePictures;
  std::function<void(TZvSite& site, const std::function<void()>& makePages)> FMakePdfPages;
};
