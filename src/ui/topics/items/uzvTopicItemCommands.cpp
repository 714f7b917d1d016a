// The item commands of albums and catalogues: the topic actions menus, the entries of the
// preview's item menu, adding, duplicating, deleting, moving and changing the picture of an
// item, and the commands the page hands back to the dispatcher.
#include "uzvTopicItemCommands.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogAddProduct.h"
#include "fzvDialogDuplicateItem.h"
#include "fzvBrickProductPage.h"
#include "fzvFrameBrick.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvNamedWidget.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicPanelCommands.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorDialogs.h"
#include "uzvPictureDialogs.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicItemRules.h"
#include "uzvFrameIds.h"

namespace {

// BuildItemMenu walks these rows in order. Captions are only marked for translation here and are
// translated when the menu is built. A row that closes a sub-menu adds no entry, so its name and
// caption stay null.
struct TItemEntry {
  const char* Name; // nullptr: a separator
  const char* Caption;
  int Tag = 0;
  int Sub = 0; // 1 opens a sub-menu, -1 closes it
};

// Two entries share one caption: a sub-menu with positions and a flat command. BuildItemMenus
// hides the sub-menu, and sbtTopicItemsPropsClick shows it and hides the flat entry, so both must
// stay in the table.
const TItemEntry kAlbumItems[] = {
    {"mnuAddPicturesChoices", ZvTrNoop("Add pictures..."), 0, 1},
    {"mnuAddPicStart", ZvTrNoop("At the beginning of the album"), 0},
    {"mnuAddPicAfter", ZvTrNoop("After the current picture"), 1},
    {"mnuAddPicEnd", ZvTrNoop("At the end of the album"), -1},
    {nullptr, nullptr, 0, -1},
    {"mnuAddPictures", ZvTrNoop("Add pictures..."), 0},
    {"mnuArrangePictures", ZvTrNoop("Arrange pictures")},
    {"mnuPicsWatermark", ZvTrNoop("Watermark your pictures...")},
    {nullptr, nullptr},
    {"mnuChangeAlbumPicture", ZvTrNoop("Change picture...")},
    {nullptr, nullptr},
    {"mnuDuplicatePicture", ZvTrNoop("Duplicate current picture")},
    {nullptr, nullptr},
    {"mnuDeletePicture", ZvTrNoop("Delete current picture")},
};

// The names tie three places together: this table, the lists in ItemMenuClick and the needItem
// lists in sbtTopicItemsPropsClick. An entry renamed here alone is no longer recognised when
// clicked.
const TItemEntry kCatalogItems[] = {
    {"mnuAddProduct", ZvTrNoop("Add product...")},
    {"mnuGridview", ZvTrNoop("Gridview")},
    {"mnuArrangeProducts", ZvTrNoop("Arrange")},
    {"mnuProductsWatermark", ZvTrNoop("Watermark your pictures...")},
    {nullptr, nullptr},
    {"mnuDuplicateProduct", ZvTrNoop("Duplicate current product")},
    {"mnuDuplicateProdInfo", ZvTrNoop("Copy to other products")},
    {nullptr, nullptr},
    {"mnuDeleteProduct", ZvTrNoop("Delete current product")},
    {nullptr, nullptr},
    {"mnuImportProducts", ZvTrNoop("Import products")},
    {"mnuExportProducts", ZvTrNoop("Export products")},
};

const TItemEntry kCollectionItems[] = {
    {"mnuAddItem", ZvTrNoop("Add item...")},
    {"mnuArrangeItems", ZvTrNoop("Arrange")},
    {"mnuItemsWatermark", ZvTrNoop("Watermark your pictures...")},
    {nullptr, nullptr},
    {"mnuDuplicateItem", ZvTrNoop("Duplicate current item")},
    {nullptr, nullptr},
    {"mnuDeleteItem", ZvTrNoop("Delete current item")},
};

// The position tags of the preview's "Add pictures" entries.
const struct {
  const char* Name;
  int Tag;
} kPictureTags[] = {{"mnuTopicItemsAddPicStart", 0},
                    {"mnuTopicItemsAddPicAfter", 1},
                    {"mnuTopicItemsAddPicEnd", -1},
                    {"mnuAddPicsStart", 0},
                    {"mnuAddPicsEnd", -1}};

// Rows go to the target menu: the top menu, or the sub-menu opened last. Only one level of
// sub-menus works, because a closing row returns to the top menu. The owner is the Qt parent and
// deletes the menu.
template <size_t N>
QMenu* BuildItemMenu(QWidget* owner, const char* name, const TItemEntry (&entries)[N],
                     const std::function<void(QAction*)>& onClick) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QLatin1String(name));
  QMenu* target = menu;
  for (const TItemEntry& e : entries) {
    if (e.Sub < 0) {
      target = menu;
      continue;
    }
    QAction* a = nullptr;
    if (e.Sub > 0) {
      target = menu->addMenu(ZvTr(e.Caption));
      // The sub-menu's own action takes the name and tag below, which lets Entry find it. It gets
      // no click handler, since choosing it just opens the sub-menu.
      a = target->menuAction();
    } else if (!e.Caption) {
      a = target->addSeparator();
    } else {
      a = target->addAction(ZvTr(e.Caption));
      // onClick is captured by copy because the reference ends with this call while the connection
      // lasts. With owner as the context, Qt drops the connection when the owner is destroyed.
      QObject::connect(a, &QAction::triggered, owner, [a, onClick] { onClick(a); });
    }
    if (e.Name) a->setObjectName(QLatin1String(e.Name));
    a->setProperty("Tag", e.Tag);
  }
  return menu;
}

// Looks through the whole tree below the menu, sub-menu entries included. An unknown name gives
// null, and the callers use the result unchecked, so they may ask only for names that stand in the
// menu's table.
QAction* Entry(QMenu* menu, const char* name) {
  for (QAction* a : menu->findChildren<QAction*>())
    if (a->objectName() == QLatin1String(name)) return a;
  for (QMenu* sub : menu->findChildren<QMenu*>())
    if (sub->menuAction()->objectName() == QLatin1String(name)) return sub->menuAction();
  return nullptr;
}

// False for a null object, so a command called without a sender takes the branch that uses the
// selected item.
bool Is(const QObject* o, const char* name) { return o && o->objectName() == QLatin1String(name); }

void Inform(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

} // namespace

TZvTopicItemCommands::TZvTopicItemCommands(IZvTopicsPartHost& host) : H(host) {}

// Must run once before sbtTopicItemsPropsClick or EnableWatermarkPics, which use the menus and the
// watermark button unchecked. A second run would build another set and connect the buttons twice.
void TZvTopicItemCommands::BuildItemMenus() {
  const auto onClick = [this](QAction* a) {
    ItemMenuClick(a);
  };
  popAlbumItems = BuildItemMenu(H.Widget(), "popAlbumItems", kAlbumItems, onClick);
  popCatalogItems = BuildItemMenu(H.Widget(), "popCatalogItems", kCatalogItems, onClick);
  popCollectionItems = BuildItemMenu(H.Widget(), "popCollectionItems", kCollectionItems, onClick);
  Entry(popAlbumItems, "mnuAddPicturesChoices")->setVisible(false);
  Entry(popAlbumItems, "mnuAddPicAfter")->setVisible(false);
  for (const auto& p : kPictureTags)
    if (QAction* a = H.PreviewMenus().MenuAction(QLatin1String(p.Name))) a->setProperty("Tag", p.Tag);
  QToolButton* actions = H.Button(TZvTopicsButton::TopicActions);
  QObject::connect(actions, &QToolButton::clicked, H.Widget(), [this, actions] { sbtTopicItemsPropsClick(actions); });
  QObject::connect(H.FrameBrick(), &TZvFrameBrick::ItemActionsRequested, H.Widget(),
                   [this](QWidget* button) { sbtTopicItemsPropsClick(button); });
  // A command of the picture tools; its state follows the topic.
  sbtWatermarkPics = Named(new QToolButton(H.TopicToolbar()), "sbtWatermarkPics");
  sbtWatermarkPics->hide();
  QObject::connect(sbtWatermarkPics, &QToolButton::clicked, H.Widget(), [this] { mnuPicsWatermarkClick(); });
}

// Matches the entry by object name, so the item menus and the preview's menu share one handler.
// True means only that the name is known: deleting with no item selected does nothing and still
// returns true.
bool TZvTopicItemCommands::ItemMenuClick(QAction* entry) {
  const QString name = entry->objectName();
  const auto is = [&name](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (name == QLatin1String(n)) return true;
    return false;
  };
  if (is({"mnuAddPicStart", "mnuAddPicAfter", "mnuAddPicEnd", "mnuAddPictures", "mnuTopicItemsAddPicStart",
          "mnuTopicItemsAddPicAfter", "mnuTopicItemsAddPicEnd", "mnuAddPicsStart", "mnuAddPicsEnd"}))
    sbtAddSeveralImagesClick(entry);
  else if (is({"mnuAddProduct", "mnuAddItem", "mnuTopicItemsAdd"}))
    RelayItemsCommand(QStringLiteral("items_add"));
  else if (is({"mnuArrangePictures", "mnuArrangeProducts", "mnuArrangeItems", "mnuTopicItemsArrange"}))
    RelayItemsCommand(QStringLiteral("items_sort_start"));
  else if (is({"mnuGridview", "mnuTopicItemsGridview"}))
    RelayItemsCommand(QStringLiteral("items_gridview"));
  else if (is({"mnuImportProducts", "mnuTopicItemsImport"}))
    RelayItemsCommand(QStringLiteral("items_import"));
  else if (is({"mnuExportProducts", "mnuTopicItemsExport"}))
    RelayItemsCommand(QStringLiteral("items_export"));
  else if (is({"mnuPicsWatermark", "mnuProductsWatermark", "mnuItemsWatermark"}))
    mnuPicsWatermarkClick();
  else if (is({"mnuDuplicatePicture", "mnuDuplicateProduct", "mnuDuplicateItem", "mnuTopicItemsDuplicate"}))
    mnuDuplicateItemClick(entry);
  else if (is({"mnuDeletePicture", "mnuDeleteProduct", "mnuDeleteItem", "mnuTopicItemsDelete"}))
    mnuDeleteItemClick(entry);
  else if (is({"mnuDuplicateProdInfo", "mnuTopicItemDuplicateInfo"}))
    mnuDuplicateProdInfoClick();
  else if (is({"mnuTopicItemsMoveup", "mnuTopicItemsMovedown"}))
    mnuTopicItemsMoveClick(name == QLatin1String("mnuTopicItemsMoveup"));
  else if (is({"mnuTopicItemChangePicture"}))
    mnuTopicItemChangePictureClick();
  else if (is({"mnuChangeAlbumPicture"})) {
    if (H.FrameBrick()->Binding().BrickVal()) H.FrameBrick()->Editor(TZvParaObject::Picture)->EditEntry(-1);
  } else
    return false;
  return true;
}

// The current topic's type picks the menu and, for a catalogue, whether it uses prices. Other
// types show none. The menus are built once and reused, so the enabled state of the item entries
// is set again before each showing.
void TZvTopicItemCommands::sbtTopicItemsPropsClick(QWidget* Button) {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return;
  const QPoint at = Button ? Button->mapToGlobal(QPoint(0, Button->height())) : QPoint();
  const bool open =
      H.FrameBrick() && H.FrameBrick()->Binding().BrickVal() && H.FrameBrick()->Binding().Item() && H.ItemSelected();
  const QString type = topic->GetType();
  QMenu* menu = nullptr;
  QStringList needItem;
  if (type == QLatin1String("album")) {
    menu = popAlbumItems;
    needItem = {QStringLiteral("mnuChangeAlbumPicture"), QStringLiteral("mnuDeletePicture"),
                QStringLiteral("mnuDuplicatePicture")};
    Entry(menu, "mnuAddPicturesChoices")->setVisible(true);
    Entry(menu, "mnuAddPictures")->setVisible(false);
  } else if (type == QLatin1String("catalogue") && topic->GetUsePrice()) {
    menu = popCatalogItems;
    needItem = {QStringLiteral("mnuDeleteProduct"), QStringLiteral("mnuDuplicateProduct"),
                QStringLiteral("mnuDuplicateProdInfo")};
  } else if (type == QLatin1String("catalogue")) {
    menu = popCollectionItems;
    needItem = {QStringLiteral("mnuDeleteItem"), QStringLiteral("mnuDuplicateItem")};
  } else {
    return;
  }
  // The temporary made by toLatin1 lives until the end of the statement, so the pointer stays
  // valid for the whole Entry call.
  for (const QString& n : needItem) Entry(menu, n.toLatin1().constData())->setEnabled(open);
  H.Seams().ShowMenu(menu, at);
}

// Changes nothing in the topic itself. The page's appmsg gets one string, for example items_add, a
// colon and the topic's reference. Both a topic and a site are needed, because the reference is
// made from the two.
void TZvTopicItemCommands::RelayItemsCommand(const QString& name) {
  TZvSite* site = AppServices().CurrentSite();
  if (!H.CurrentTopic() || !site) return;
  // The page's "load_complete" enables the reload button again.
  H.Button(TZvTopicsButton::Reload)->setEnabled(false);
  H.RunPreviewJS(QStringLiteral("appmsg(") +
                 PreviewJSString(name + u':' + BrickRef(*site, H.CurrentTopic()->XMLData())) + QStringLiteral(");"));
}

void TZvTopicItemCommands::imgSwitchToCatalogGridViewClick() {
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfShop, zbProducts);
}

void TZvTopicItemCommands::sbtAddItemClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return;
  // Stays -1 unless the editor shows an item that has a parent. Otherwise it becomes the index
  // behind that item: for the child at index 2 the dialog gets 3.
  int after = -1;
  if (H.FrameBrick() && H.FrameBrick()->Binding().BrickVal() && H.FrameBrick()->Binding().Item() && H.ItemSelected() &&
      H.FrameBrick()->Binding().Item()->Parent())
    after = H.FrameBrick()->Binding().Item()->Parent()->GetTagIndex(H.FrameBrick()->Binding().Item()) + 1;
  AppServices().Log(QStringLiteral("Topic, add item : ") + HtmlToText(topic->GetTopicTitle()));
  TZvDialogAddProduct dialog(H.Widget(), topic, after);
  if (H.Seams().ExecChoiceDialog(dialog) == QDialog::Accepted) H.lbxTopicListClick();
}

// The preview's entry acts on the paragraph its menu was opened on, any other sender on the
// selected item. The copies may go to another topic, so source and destination are marked modified
// separately.
void TZvTopicItemCommands::mnuDuplicateItemClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  const bool fromPreview = Is(Sender, "mnuTopicItemsDuplicate");
  if (!topic || (fromPreview ? !H.ContextBrick() : !H.ItemSelected())) return;
  TXMLTag* item = nullptr;
  if (fromPreview)
    item = topic->Item_FromBrickVal(H.ContextBrick());
  else if (H.FrameBrick() && H.FrameBrick()->Binding().BrickVal())
    item = H.ItemSelected();
  if (!item) return;
  const bool album = topic->GetType() == QLatin1String("album");
  TZvDialogDuplicateItem dialog(H.Widget(), topic, album ? zdwPicture : zdwItem);
  dialog.SetPosition(QStringLiteral("bottom"));
  if (H.Seams().ExecChoiceDialog(dialog) != QDialog::Accepted) return;
  TZvTopic* dest = dialog.SelectedTopic();
  if (!dest) return;
  const QString pos = dialog.Position();
  const int copies = qMax(1, dialog.Copies());
  TXMLTag* last = nullptr;
  {
    // The block limits the wait cursor to the copying, so it is gone before the message box opens.
    TDVWaitCursor busy;
    for (int i = 0; i < copies; ++i) last = topic->Item_Duplicate(item, pos, dest);
  }
  const bool same = dest == topic && last;
  const QString message = ItemDuplicatedMessage(album, same, pos, dialog.SelectedTopicText());
  if (same) {
    topic->SetModified(true);
    if (fromPreview) H.sbtReloadClick();
  }
  if (!message.isEmpty()) Inform(message);
  if (!same) dest->SetModified(true);
}

// Finds the item, asks, drops the references to it, deletes it and reloads, in that order. Topics
// other than albums and catalogues are turned away before anything is asked.
void TZvTopicItemCommands::mnuDeleteItemClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return;
  const QString type = topic->GetType();
  if (type != QLatin1String("album") && type != QLatin1String("catalogue")) return;
  TXMLTag* item = nullptr;
  if (Is(Sender, "mnuTopicItemsDelete"))
    item = H.ContextBrick() ? topic->Item_FromBrickVal(H.ContextBrick()) : nullptr;
  else
    item = H.ItemSelected();
  if (!item) return;
  const TZvItemDeletion deletion = ItemDeletionQuestion(*topic, item);
  if (AppServices().MessageBox(deletion.Question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes) return;
  // The last item takes its topic with it. The topic's own delete command does the rest, and the
  // return keeps the code below from touching the item afterwards.
  if (deletion.DeletesTopic) {
    H.PanelCommands().btnRubDeleteClick(Sender);
    return;
  }
  // Nothing keeps pointing into the item once it is gone.
  if (H.FrameBrick()->Binding().Item() == item) H.SelectBrick(nullptr);
  // Has to come before Item_Delete, while the item still exists; after that call the pointer is
  // not used again.
  H.ForgetItem(*topic, item);
  topic->Item_Delete(item);
  if (TZvSite* site = topic->ParentSite()) site->SetModified(true);
  topic->SetModified(true);
  H.lbxTopicListClick();
}

void TZvTopicItemCommands::mnuTopicItemsMoveClick(bool up) {
  TZvTopic* topic = H.CurrentTopic();
  TXMLTag* item = topic && H.ContextBrick() ? topic->Item_FromBrickVal(H.ContextBrick()) : nullptr;
  if (!item) return;
  const TXMLTags items = topic->Item_GetAllItems();
  const int at = int(items.indexOf(item));
  const int other = up ? at - 1 : at + 1;
  // Three cases end here: an item not in the list (at is -1, and moving down would make other a
  // valid 0), the first item moving up (other is -1), and the last one moving down (of 3 items, at
  // 2 gives 3).
  if (at < 0 || other < 0 || other >= items.size()) return;
  // The earlier item is passed first whichever way the move runs: index 2 going up and index 1
  // going down both exchange 1 and 2.
  topic->Item_Exchange(items.at(std::min(at, other)), items.at(std::max(at, other)));
  topic->SetModified(true);
  H.sbtReloadClick();
}

// Works on picture 0 of the item's first paragraph. Without a topic, a context paragraph or an
// item behind it, the command ends before a dialog opens.
void TZvTopicItemCommands::mnuTopicItemChangePictureClick() {
  TZvTopic* topic = H.CurrentTopic();
  TXMLTag* item = topic && H.ContextBrick() ? topic->Item_FromBrickVal(H.ContextBrick()) : nullptr;
  TXMLTag* bv = item ? topic->Item_GetFirstBrickVal(item) : nullptr;
  if (!bv) return;
  TZvSite* site = topic->ParentSite();
  const QString uid = topic->BrickVal_GetPicUID(bv, 0);
  const QString current = site && site->MediaLib() && !uid.isEmpty() ? site->MediaLib()->GetMediaSrc(uid) : QString();
  QString file;
  if (FBrowsePictures) {
    // value(0) gives an empty string for an empty list, so a cancelled choice ends at the check
    // below.
    file = FBrowsePictures(current, false).value(0);
  } else {
    TZvSysDialogBrowsePicture dialog(H.Widget(), current);
    dialog.SetMultiSel(false);
    if (dialog.exec() == QDialog::Accepted) file = dialog.SelectedPics().value(0);
  }
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  topic->BrickVal_SetPic(bv, 0, file);
  H.sbtReloadClick();
}

void TZvTopicItemCommands::mnuDuplicateProdInfoClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic || !H.FrameBrick()) return;
  // The paragraph editor's own entry, on the product the menu was opened on.
  if (H.ContextBrick() && topic->Item_FromBrickVal(H.ContextBrick()) != H.FrameBrick()->Binding().Item())
    H.SelectBrick(H.ContextBrick());
  // The bound item is read again because SelectBrick above may have changed it. With no product in
  // the editor nothing happens.
  if (H.FrameBrick()->Binding().Item()) H.FrameBrick()->ProductPage().dvlBIZDuplicateProductInfoClick();
}

// The page is reloaded only when Run returns true; otherwise the preview stays as it is.
void TZvTopicItemCommands::mnuPicsWatermarkClick() {
  if (!H.CurrentTopic()) return;
  if (TZvEditorDialogs::Run(EditorDialogs().Theme, H.Widget(), H.CurrentTopic(), QStringLiteral("watermark:1")))
    H.sbtReloadClick();
}

void TZvTopicItemCommands::EnableWatermarkPics(bool enabled) { sbtWatermarkPics->setEnabled(enabled); }
