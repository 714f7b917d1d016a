// The social buttons of the theme pages: the networks with their accounts, RSS, the custom
// links with their pictures, and the share box of the preview regenerated after each change
// that shows.
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "fzvThemeTabs.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvShareLinks.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvPictureDialogs.h"
#include "uzvFrameIds.h"

namespace {

constexpr int kCustomLinksHelpLink = 86;

// The caption does three jobs: it is translated for the text and the tooltip, while the
// untranslated name becomes the object name. Callers mark the caption with ZvTrNoop because ZvTr
// here sees a variable, not a literal.
QToolButton* Tool(QWidget* parent, const char* name, const char* caption) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(ZvTr(caption));
  b->setToolTip(ZvTr(caption));
  return b;
}

// The label is made a sibling of the control and its buddy, so the control needs its parent before
// this is called.
void AddRow(QFormLayout* form, const char* caption, QWidget* control) {
  auto* label = new QLabel(ZvTr(caption), control->parentWidget());
  label->setBuddy(control);
  form->addRow(label, control);
}

// Reads back the tag address that LinkItem stored. A null item gives null, so callers can pass
// currentItem() or item(row) without testing it first.
TXMLTag* LinkOf(const QListWidgetItem* item) {
  return item ? reinterpret_cast<TXMLTag*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// The item only borrows the tag, as a number under UserRole. It must leave the list before or
// together with its tag, which is why loading rebuilds the list and deletion takes the item out.
QListWidgetItem* LinkItem(TXMLTag* link) {
  auto* item = new QListWidgetItem(link->ReadString(QStringLiteral("name"), QStringLiteral("Custom")));
  item->setData(Qt::UserRole, QVariant::fromValue(quintptr(link)));
  return item;
}

// Regenerates the share box of the preview.
void RefreshShareBox(const TZvShareState& state, const QString& anim) {
  // Does nothing without a site or a current theme. The RSS flag is read from the site, not from
  // the state, so the state passed in covers the networks only.
  TZvSite* site = AppServices().CurrentSite();
  TZvTheme* theme = site ? GetCurrentTheme() : nullptr;
  if (!theme) return;
  theme->SetSharedLinks(ShareLinkFlags(state, site->GetUseRSS()), anim);
}

} // namespace

// The expert page's networks as the boxes and edits show them.
TZvShareState TZvThemeTabs::ExpertShareState() const {
  // Reads the controls and not the site, so edits not yet written are included. Index i means the
  // same network in chkSL, edtSL and the state, an order the building loop sets from
  // ShareNetworks().
  TZvShareState state;
  for (size_t i = 0; i < size_t(kShareNetworkCount); ++i) {
    state.Enabled[i] = chkSL[i]->isChecked();
    state.Account[i] = edtSL[i]->text();
  }
  return state;
}

// The animation comes from the expert page's list, so that list must already be loaded. The quick
// page's handler passes the theme's own value instead.
void TZvThemeTabs::RefreshFromExpert() const { RefreshShareBox(ExpertShareState(), GetListValue(cbxSLAnim)); }

// Connecting comes last because its lambdas copy the control pointers, which both builders must
// have set by then.
void TZvThemeTabs::BuildShareboxControls() {
  BuildExpertShareControls();
  BuildQuickShareControls();
  ConnectShareControls();
}

// The expert page's "Social Buttons" tab, under the button set.
void TZvThemeTabs::BuildExpertShareControls() {
  QWidget* page = H.ThemeExpert()->Page(TZvThemePage::Sharebox);
  // The cast is unchecked: the page must already have a box layout when the tab is built.
  auto* box = static_cast<QBoxLayout*>(page->layout());
  auto* grid = new QGridLayout;
  const auto& nets = ShareNetworks();
  for (int i = 0; i < kShareNetworkCount; ++i) {
    const TZvShareNetwork& n = nets[size_t(i)];
    auto* check = new QCheckBox(ZvTr(n.Caption), page);
    // The object name is a fixed prefix plus the network's Control text, so a box and its edit
    // differ only in the prefix chkSL or edtSL.
    check->setObjectName(QStringLiteral("chkSL") + QLatin1String(n.Control));
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("edtSL") + QLatin1String(n.Control));
    edit->setAccessibleName(ZvTr(n.Caption));
    // An empty hint leaves the edit without tooltip and placeholder. The test reads the first
    // character, so Hint must point to a string, even an empty one.
    if (*n.Hint) {
      edit->setToolTip(ZvTr(n.Hint));
      edit->setPlaceholderText(ZvTr(n.Hint));
    }
    chkSL[size_t(i)] = check;
    edtSL[size_t(i)] = edit;
    grid->addWidget(check, i, 0);
    grid->addWidget(edit, i, 1);
  }
  chkSLRSS = Check(page, "chkSLRSS", ZvTrNoop("Enable RSS feed"));
  // The rows below the networks are counted from kShareNetworkCount, so a longer network table
  // pushes RSS and the animation down without overlap.
  grid->addWidget(chkSLRSS, kShareNetworkCount, 0, 1, 2);
  cbxSLAnim = Named(new QComboBox(page), "cbxSLAnim");
  // The first entry is an empty text; the rest are animation names added untranslated.
  cbxSLAnim->addItems({QString(), "zoom", "tilt-l", "tilt-r", "bump-up", "bump-down", "360", "fade-in"});
  auto* animLabel = new QLabel(ZvTr("Animation"), page);
  animLabel->setBuddy(cbxSLAnim);
  grid->addWidget(animLabel, kShareNetworkCount + 1, 0);
  grid->addWidget(cbxSLAnim, kShareNetworkCount + 1, 1);

  // The custom links.
  auto* custom = new QGroupBox(ZvTr("Custom social buttons"), page);
  auto* customBox = new QVBoxLayout(custom);
  chkSLCustFirst = Check(custom, "chkSLCustFirst", ZvTrNoop("Custom social buttons first"));
  lbxSLCustList = Named(new QListWidget(custom), "lbxSLCustList");
  lbxSLCustList->setAccessibleName(ZvTr("Custom social buttons"));
  // Limits the list to about six text lines, so that the properties below it stay near.
  lbxSLCustList->setMaximumHeight(H.Widget()->fontMetrics().height() * 6);
  imgSLCustAdd = Tool(custom, "imgSLCustAdd", ZvTrNoop("Add"));
  imgSLCustDel = Tool(custom, "imgSLCustDel", ZvTrNoop("Delete"));
  imgSLCustMoveUp = Tool(custom, "imgSLCustMoveUp", ZvTrNoop("Move up"));
  imgSLCustMoveDown = Tool(custom, "imgSLCustMoveDown", ZvTrNoop("Move down"));
  imgSLCustomHelp = Tool(custom, "imgSLCustomHelp", ZvTrNoop("Help"));
  auto* tools = new QHBoxLayout;
  for (QToolButton* b : {imgSLCustAdd, imgSLCustDel, imgSLCustomHelp, imgSLCustMoveUp, imgSLCustMoveDown})
    tools->addWidget(b);
  tools->addStretch(1);
  gbxSLCustProps = Named(new QGroupBox(custom), "gbxSLCustProps");
  auto* props = new QFormLayout(gbxSLCustProps);
  edtSLCustName = Named(new QLineEdit(gbxSLCustProps), "edtSLCustName");
  edtSLCustURL = Named(new QLineEdit(gbxSLCustProps), "edtSLCustURL");
  imgSLCustomPic = Named(new QToolButton(gbxSLCustProps), "imgSLCustomPic");
  imgSLCustomPic->setToolTip(ZvTr("Browse Picture"));
  imgSLCustomPic->setAccessibleName(ZvTr("Browse Picture"));
  imgSLCustomPic->setIconSize(QSize(48, 48));
  imgSLCustomPic->setAutoRaise(true);
  AddRow(props, ZvTrNoop("Name"), edtSLCustName);
  AddRow(props, ZvTrNoop("URL"), edtSLCustURL);
  props->addRow(QString(), imgSLCustomPic);
  customBox->addWidget(chkSLCustFirst);
  customBox->addWidget(lbxSLCustList);
  customBox->addLayout(tools);
  customBox->addWidget(gbxSLCustProps);
  const int last = box->count() - 1;
  // If the page's layout ends in a spacer, the new parts go before it and the spacer keeps pushing
  // everything up. With four items, the last a spacer, at is 3: the grid takes index 3, the group
  // 4 and the spacer moves to 5. Without a spacer both are appended.
  const int at = last >= 0 && box->itemAt(last)->spacerItem() ? last : box->count();
  box->insertLayout(at, grid);
  box->insertWidget(at + 1, custom);
}

// The quick page: Facebook, Twitter and RSS above its link to the other networks.
void TZvThemeTabs::BuildQuickShareControls() {
  auto* host = H.ThemeQuick()->findChild<QScrollArea*>(QStringLiteral("sbxThemeQuick"));
  // The controls belong on the scroll area's inner widget. If no scroll area of that name is
  // found, the quick page itself takes them, and whichever is used must have a box layout.
  QWidget* quick = host ? host->widget() : H.ThemeQuick();
  auto* qbox = static_cast<QBoxLayout*>(quick->layout());
  auto* qtitle = new QLabel(ZvTr("Social Buttons"), quick);
  chkSLFacebookQ = Check(quick, "chkSLFacebookQ", ZvTrNoop("Facebook"));
  edtSLFacebookQ = Named(new QLineEdit(quick), "edtSLFacebookQ");
  chkSLTwitterQ = Check(quick, "chkSLTwitterQ", ZvTrNoop("Twitter"));
  edtSLTwitterQ = Named(new QLineEdit(quick), "edtSLTwitterQ");
  chkSLRSSQ = Check(quick, "chkSLRSSQ", ZvTrNoop("Enable RSS feed"));
  edtSLFacebookQ->setToolTip(ZvTr("Enter your facebook ID/email"));
  edtSLFacebookQ->setPlaceholderText(edtSLFacebookQ->toolTip());
  edtSLFacebookQ->setAccessibleName(chkSLFacebookQ->text());
  edtSLTwitterQ->setToolTip(ZvTr("Enter your twitter @username"));
  edtSLTwitterQ->setPlaceholderText(edtSLTwitterQ->toolTip());
  edtSLTwitterQ->setAccessibleName(chkSLTwitterQ->text());
  auto* qgrid = new QGridLayout;
  qgrid->addWidget(chkSLFacebookQ, 0, 0);
  qgrid->addWidget(edtSLFacebookQ, 0, 1);
  qgrid->addWidget(chkSLTwitterQ, 1, 0);
  qgrid->addWidget(edtSLTwitterQ, 1, 1);
  qgrid->addWidget(chkSLRSSQ, 2, 0, 1, 2);
  // The link label has to exist before this runs. indexOf gives -1 when it is not directly in this
  // layout, and the controls then go to the end.
  const int linkAt = qbox->indexOf(dvlMoreShareboxQ);
  const int qat = linkAt >= 0 ? linkAt : qbox->count();
  qbox->insertWidget(qat, qtitle);
  qbox->insertLayout(qat + 1, qgrid);
}

// Boxes report through toggled, which setChecked also fires, so loading code must hold the
// updating flag. Edits use textEdited and the animation list uses activated, which Qt emits for
// user actions only.
void TZvThemeTabs::ConnectShareControls() {
  // Sets the default file chooser; replacing it through OpenSharePicture() only lasts if done
  // after this call.
  FOpenSharePicture = [this] {
    return QFileDialog::getOpenFileName(
        H.Widget(), ZvTr("Browse for a file"), PictureDialogFolder(QString()),
        ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.webp *.gif *.png *.ico *.svg)"));
  };

  for (size_t i = 0; i < size_t(kShareNetworkCount); ++i) {
    QCheckBox* check = chkSL[i];
    connect(check, &QCheckBox::toggled, this, [this, check] { chkSLChange(check); });
    QLineEdit* edit = edtSL[i];
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { chkSLChange(edit); });
  }
  connect(cbxSLAnim, &QComboBox::activated, this, [this] { chkSLChange(cbxSLAnim); });
  for (QCheckBox* check : {chkSLFacebookQ, chkSLTwitterQ})
    connect(check, &QCheckBox::toggled, this, [this, check] { chkSLChangeQ(check); });
  for (QLineEdit* edit : {edtSLFacebookQ, edtSLTwitterQ})
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { chkSLChangeQ(edit); });
  for (QCheckBox* check : {chkSLRSS, chkSLRSSQ})
    connect(check, &QCheckBox::toggled, this, [this, check] { chkSLRSSQClick(check); });
  connect(chkSLCustFirst, &QCheckBox::toggled, this, &TZvThemeTabs::chkSLCustFirstClick);
  connect(lbxSLCustList, &QListWidget::currentRowChanged, this, &TZvThemeTabs::lbxSLCustListClick);
  connect(imgSLCustAdd, &QToolButton::clicked, this, &TZvThemeTabs::imgSLCustAddClick);
  connect(imgSLCustDel, &QToolButton::clicked, this, &TZvThemeTabs::imgSLCustDelClick);
  connect(imgSLCustMoveUp, &QToolButton::clicked, this, &TZvThemeTabs::imgSLCustMoveUpClick);
  connect(imgSLCustMoveDown, &QToolButton::clicked, this, &TZvThemeTabs::imgSLCustMoveDownClick);
  connect(imgSLCustomHelp, &QToolButton::clicked, this, &TZvThemeTabs::imgSLCustomHelpClick);
  connect(edtSLCustName, &QLineEdit::textEdited, this, &TZvThemeTabs::edtSLCustNameChange);
  connect(edtSLCustURL, &QLineEdit::textEdited, this, &TZvThemeTabs::edtSLCustURLChange);
  connect(imgSLCustomPic, &QToolButton::clicked, this, &TZvThemeTabs::btnSLBrowseCustImageClick);
}

void TZvThemeTabs::LoadShareboxControls() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // Held to the end of the method: the setChecked calls below fire toggled, and without the hold
  // the handlers would write half-loaded controls back to the site.
  const auto updating = H.HoldUpdating();
  const TZvShareState state = ReadShareState(*site);
  for (size_t i = 0; i < size_t(kShareNetworkCount); ++i) {
    chkSL[i]->setChecked(state.Enabled[i]);
    edtSL[i]->setText(state.Account[i]);
  }
  const auto net = [&state](const char* name) {
    return size_t(ShareNetworkIndex(name));
  };
  chkSLFacebookQ->setChecked(state.Enabled[net("facebook")]);
  edtSLFacebookQ->setText(state.Account[net("facebook")]);
  chkSLTwitterQ->setChecked(state.Enabled[net("twitter")]);
  edtSLTwitterQ->setText(state.Account[net("twitter")]);
  chkSLRSS->setChecked(site->GetUseRSS());
  chkSLRSSQ->setChecked(site->GetUseRSS());
  // With no open theme the animation list keeps its previous choice.
  if (TZvTheme* theme = GetCurrentTheme(); theme && theme->IsOpen())
    SelectListValue(cbxSLAnim, theme->GetShareLinksAnim());
  chkSLCustFirst->setChecked(site->XMLData()->ReadBool(QStringLiteral("site.themedata.sharebox.customfirst"), false));
  // Remembers the row because clearing the list loses it. Row 1 is selected again if at least two
  // links remain; a row past the new end, or none, falls back to 0.
  const int row = lbxSLCustList->currentRow();
  {
    // Clearing and refilling would fire currentRowChanged repeatedly, so the signals are blocked
    // and UpdateSLCustom runs once after the block.
    const QSignalBlocker quiet(lbxSLCustList);
    lbxSLCustList->clear();
    for (TXMLTag* link : CustomLinks(*site)) lbxSLCustList->addItem(LinkItem(link));
    if (lbxSLCustList->count() > 0) lbxSLCustList->setCurrentRow(row >= 0 && row < lbxSLCustList->count() ? row : 0);
  }
  UpdateSLCustom();
}

// ---- the networks ----

QStringList TZvThemeTabs::SharePresetIcons(const QString& set) const {
  // ShareSetIcons asks this test about each icon's network. The null checks let the list be drawn
  // before the boxes are built, in which case nothing counts as ticked.
  return ShareSetIcons(set, [this](const QString& network) {
    // "mail" is the e-mail box, "rss" the feed's.
    if (network == QLatin1String("rss")) return chkSLRSS && chkSLRSS->isChecked();
    const QByteArray name = network == QLatin1String("mail") ? QByteArray("email") : network.toLatin1();
    const int at = ShareNetworkIndex(name.constData());
    // A name outside the network table gives a negative index and counts as not ticked.
    return at >= 0 && chkSL[size_t(at)] && chkSL[size_t(at)]->isChecked();
  });
}

// Acts only on a ticked box with a current theme. Any other case returns false and changes
// nothing, so false does not by itself mean that the icon is there.
bool TZvThemeTabs::ShareIconExists(const QString& name, QCheckBox* box, bool showMessage) {
  TZvTheme* theme = GetCurrentTheme();
  if (!box || !box->isChecked() || !theme || ShareIconInTheme(*theme, name)) return false;
  if (showMessage) {
    if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfTopics, ztThemeSharebox);
    const QString text = ZvTr("This element does not exist yet in your theme.") + u'\n' +
                         ZvTr("If you want to add it, you need to select the option \"%s\" before to activate \"%s\".");
    QString shown = text;
    // The two markers are filled in order: once the first is replaced, the same search finds the
    // second. A translation therefore has to keep the button set before the network's name.
    shown.replace(shown.indexOf(QStringLiteral("%s")), 2, ZvTr("Select a button set"));
    shown.replace(shown.indexOf(QStringLiteral("%s")), 2, box->text());
    AppServices().MessageBox(shown, TZvMsgKind::Warning, mbOK, mbOK);
  }
  const auto updating = H.HoldUpdating();
  // Unticking must not fire toggled, or chkSLChange would be entered again from within itself.
  const QSignalBlocker quiet(box);
  box->setChecked(false);
  return true;
}

void TZvThemeTabs::chkSLChange(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  // This check comes before the write: a box whose icon the theme lacks is unticked first, so the
  // state saved next already has that network off. It covers these four networks whichever control
  // changed.
  for (const char* name : {"linkedin", "pinterest", "youtube", "instagram"})
    ShareIconExists(QLatin1String(name), chkSL[size_t(ShareNetworkIndex(name))], true);
  WriteShareState(*site, ExpertShareState());
  const bool box = std::find(chkSL.begin(), chkSL.end(), Sender) != chkSL.end();
  // Typing in an account edit is saved but does not regenerate the share box; only a network box
  // or the animation does.
  if (box || Sender == cbxSLAnim) RefreshFromExpert();
  // The button-set list draws icons for the ticked networks, so it needs a repaint after a change
  // here.
  cbxSLSet->update();
}

void TZvThemeTabs::chkSLChangeQ(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  // Starts from the saved state and overwrites two networks, because the quick page has no
  // controls for the others and would otherwise clear them.
  TZvShareState state = ReadShareState(*site);
  const size_t fb = size_t(ShareNetworkIndex("facebook")), tw = size_t(ShareNetworkIndex("twitter"));
  state.Enabled[fb] = chkSLFacebookQ->isChecked();
  state.Account[fb] = edtSLFacebookQ->text();
  state.Enabled[tw] = chkSLTwitterQ->isChecked();
  state.Account[tw] = edtSLTwitterQ->text();
  WriteShareState(*site, state);
  if (Sender == chkSLFacebookQ || Sender == chkSLTwitterQ) {
    TZvTheme* theme = GetCurrentTheme();
    // The theme's stored animation is passed on, so changing a network here leaves the animation
    // as it was.
    RefreshShareBox(state, theme ? theme->GetShareLinksAnim() : QString());
  }
}

void TZvThemeTabs::chkSLRSSQClick(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  auto* box = qobject_cast<QCheckBox*>(Sender);
  if (Filling() || !site || !box) return;
  // Both RSS boxes share this handler; Sender tells which one holds the new value.
  site->SetUseRSS(box->isChecked());
  {
    // The other page's box shows the same setting.
    const auto updating = H.HoldUpdating();
    for (QCheckBox* other : {chkSLRSS, chkSLRSSQ})
      if (other != box) other->setChecked(box->isChecked());
  }
  cbxSLSet->update();
  H.ReloadPreview();
}

void TZvThemeTabs::chkSLCustFirstClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  site->XMLData()->WriteBool(QStringLiteral("site.themedata.sharebox.customfirst"), chkSLCustFirst->isChecked());
  site->SetModified(true);
  // Regenerates the share box, as the order of custom and network buttons may have changed.
  RefreshFromExpert();
}

// ---- the custom links ----

void TZvThemeTabs::UpdateSLCustom() {
  TZvSite* site = AppServices().CurrentSite();
  TXMLTag* link = LinkOf(lbxSLCustList->currentItem());
  if (link && site) {
    const QString uid = link->ReadString(QStringLiteral("img"));
    QString file;
    // A link without a picture shows the default image. Otherwise the uid is looked up in the
    // media library, and if that is not a TZvMediaLib the path stays empty and so does the icon.
    if (uid.isEmpty())
      file = TemplatesDir() + QStringLiteral("images/socialnetwork.png");
    else if (const auto* lib = dynamic_cast<const TZvMediaLib*>(site->MediaLib()))
      file = lib->GetMediaFullPath(uid, 1600, false, false);
    // An SVG is shown as a fixed PNG on the button; the link's own img value is not touched.
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
      file = TemplatesDir() + QStringLiteral("images/svg.png");
    imgSLCustomPic->setIcon(!file.isEmpty() && QFileInfo::exists(file) ? QIcon(file) : QIcon());
    const auto updating = H.HoldUpdating();
    edtSLCustName->setText(link->ReadString(QStringLiteral("name"), QStringLiteral("Custom")));
    edtSLCustURL->setText(link->ReadString(QStringLiteral("url")));
  }
  // The move buttons depend on the list having entries, while the properties, the delete button
  // and the "first" box need a selected link.
  const bool any = lbxSLCustList->count() > 0;
  imgSLCustMoveUp->setVisible(any);
  imgSLCustMoveDown->setVisible(any);
  gbxSLCustProps->setVisible(link != nullptr);
  chkSLCustFirst->setVisible(link != nullptr);
  imgSLCustDel->setVisible(link != nullptr);
}

void TZvThemeTabs::lbxSLCustListClick() {
  if (Filling()) return;
  const auto updating = H.HoldUpdating();
  UpdateSLCustom();
}

void TZvThemeTabs::imgSLCustAddClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  QListWidget* list = lbxSLCustList;
  // The tag is created in the site first, since the list item needs its address.
  TXMLTag* link = AddCustomLink(*site);
  {
    const QSignalBlocker quiet(list);
    list->addItem(LinkItem(link));
    // Selects the new link with signals blocked; the single UpdateSLCustom below then shows its
    // name and URL for editing.
    list->setCurrentRow(list->count() - 1);
  }
  UpdateSLCustom();
  RefreshFromExpert();
}

void TZvThemeTabs::imgSLCustDelClick() {
  TZvSite* site = AppServices().CurrentSite();
  QListWidget* list = lbxSLCustList;
  const int row = list->currentRow();
  if (!site || row < 0) return;
  {
    const QSignalBlocker quiet(list);
    // takeItem hands the item to this method, which must delete it. The tag is read from the item
    // and removed from the site before that.
    QListWidgetItem* item = list->takeItem(row);
    DeleteCustomLink(*site, LinkOf(item));
    delete item;
    // Selects the entry above: deleting row 3 selects row 2, deleting row 0 selects the new row 0,
    // and an emptied list gets -1.
    list->setCurrentRow(list->count() > 0 ? std::max(0, row - 1) : -1);
  }
  UpdateSLCustom();
  RefreshFromExpert();
}

void TZvThemeTabs::imgSLCustMoveUpClick() {
  TZvSite* site = AppServices().CurrentSite();
  QListWidget* list = lbxSLCustList;
  const int row = list->currentRow();
  // The test order matters: row 0 or no selection stops before the site is touched, and the list
  // is swapped only if the site's move succeeded, so both keep the same order.
  if (!site || row < 1 || !MoveCustomLink(*site, LinkOf(list->item(row)), -1)) return;
  SwapListItems(list, row, row - 1);
  RefreshFromExpert();
}

void TZvThemeTabs::imgSLCustMoveDownClick() {
  TZvSite* site = AppServices().CurrentSite();
  QListWidget* list = lbxSLCustList;
  const int row = list->currentRow();
  // The last row cannot move: with three links, row 2 equals count - 1 and the method returns
  // before MoveCustomLink.
  if (!site || row < 0 || row >= list->count() - 1 || !MoveCustomLink(*site, LinkOf(list->item(row)), 1)) return;
  SwapListItems(list, row, row + 1);
  RefreshFromExpert();
}

void TZvThemeTabs::edtSLCustNameChange() {
  TZvSite* site = AppServices().CurrentSite();
  QListWidgetItem* item = lbxSLCustList->currentItem();
  if (Filling() || !site || !LinkOf(item)) return;
  LinkOf(item)->WriteString(QStringLiteral("name"), edtSLCustName->text());
  // The list shows the name too, so its text is updated with the tag. The share box is not
  // regenerated while typing.
  item->setText(edtSLCustName->text());
  site->SetModified(true);
}

void TZvThemeTabs::edtSLCustURLChange() {
  TZvSite* site = AppServices().CurrentSite();
  TXMLTag* link = LinkOf(lbxSLCustList->currentItem());
  // An edit with no selected link is ignored, as there is no tag to write to.
  if (Filling() || !site || !link) return;
  link->WriteString(QStringLiteral("url"), edtSLCustURL->text());
  site->SetModified(true);
}

void TZvThemeTabs::btnSLBrowseCustImageClick() {
  TZvSite* site = AppServices().CurrentSite();
  TXMLTag* link = LinkOf(lbxSLCustList->currentItem());
  // An unset chooser must not be called: an empty std::function throws when invoked.
  if (!site || !link || !FOpenSharePicture) return;
  const QString file = FOpenSharePicture();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const bool svg = file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  QString uid;
  // SVG files skip the QImageReader test, so their acceptance rests on the extension and on
  // AddMedia. Other files must be readable as images whatever their extension.
  if ((svg || QImageReader(file).canRead()) && site->MediaLib()) {
    try {
      uid = site->MediaLib()->AddMedia(file, QString(), QString(), QString(), QString(), 0);
    } catch (const EZvPictureError&) {
      // A picture error, an unreadable file and a missing media library all end with an empty uid,
      // and so in the one message below with the link unchanged.
      uid.clear();
    }
  }
  if (uid.isEmpty()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  link->WriteString(QStringLiteral("img"), uid);
  // Reads the new uid back from the tag, so it has to follow the write for the button to show the
  // chosen picture.
  UpdateSLCustom();
  site->SetModified(true);
  RefreshFromExpert();
}

void TZvThemeTabs::imgSLCustomHelpClick() {
  const QString url = GetOnlineURL(kCustomLinksHelpLink);
  // Opens only web addresses; an empty result or another scheme makes the button do nothing.
  if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://"))) return;
  H.Seams().OpenWebAddress(url);
}
