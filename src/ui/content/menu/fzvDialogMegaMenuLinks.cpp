/*
 * Edits the links of a menu as a list of text lines and, when topic uids are given, the topics in
 * which the side menu button shows. Each row keeps its full line as item data; ShowLine derives
 * the visible text from it and Links joins the lines again. Selecting a row loads it into the
 * entry fields, and a change there is written straight back to that row by btnModifyClick.
 * FUpdating blocks this write while code fills the fields. The ticks on the topics page are
 * gathered in FTopicUIDs, which also decides whether OK is enabled.
 */
#include "fzvDialogMegaMenuLinks.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// Separates the name from the anchor in a link's line: the name, this character, then the HTML. A
// line without it is a column, or a separator when it is empty.
const QChar kMark(0x2030);
// Stands for a link with no target yet. IsDefinedLink compares the whole text, so this must stay
// exactly what BuildAnchor writes for the address "#" with no other attribute and no content.
const QString kUndefinedLink = QStringLiteral("<a href=\"#\"></a>");
// Holds the full line of a row. The row's text shows only the name or a dash line, so it cannot be
// used to rebuild the line.
constexpr int kLineRole = Qt::UserRole;
constexpr int kTopicRole = Qt::UserRole + 1;

bool IsDefinedLink(const QString& html) { return !html.isEmpty() && html != kUndefinedLink; }

// A value put between double quotation marks.
QString QuotedValue(QString value) { return value.replace(QLatin1Char('"'), QLatin1String("&quot;")); }

} // namespace

// FHasTopicsPage is settled here from ATopicUIDs, before FTopicUIDs is recalculated at the end of
// the constructor. An empty ATopicUIDs means no topics page.
TZvDialogMegaMenuLinks::TZvDialogMegaMenuLinks(QWidget* AOwner, const QString& ALinks, bool ANoCategory,
                                               const QString& ATopicUIDs)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FTopicUIDs(ATopicUIDs), FNoCategory(ANoCategory),
      FHasTopicsPage(!ATopicUIDs.isEmpty()) {
  setObjectName(QStringLiteral("ZvDialogMegaMenuLinks"));
  auto* root = new QVBoxLayout(this);
  pcMain = Named(new QTabWidget(this), "pcMain");
  root->addWidget(pcMain);

  // The list of links.
  tabLinks = Named(new QWidget(pcMain), "tabLinks");
  pcMain->addTab(tabLinks, ZvTrNoop("List of Links"));
  auto* links = new QHBoxLayout(tabLinks);
  lbxLinks = Named(new QListWidget(tabLinks), "lbxLinks");
  lbxLinks->setUniformItemSizes(true);
  links->addWidget(lbxLinks, 1);
  auto* tools = new QVBoxLayout;
  imgMoveUp = ToolButton(tabLinks, "imgMoveUp", ZvTrNoop("Move up"), "arrow-up");
  imgMoveDown = ToolButton(tabLinks, "imgMoveDown", ZvTrNoop("Move down"), "arrow-down");
  imgAddSep = ToolButton(tabLinks, "imgAddSep", ZvTrNoop("Separator"), "minus");
  imgDelete = ToolButton(tabLinks, "imgDelete", ZvTrNoop("Delete"), "delete-outline");
  for (QToolButton* b : {imgMoveUp, imgMoveDown, imgAddSep, imgDelete}) tools->addWidget(b);
  tools->addStretch();
  links->addLayout(tools);
  auto* entry = Named(new QGroupBox(tabLinks), "gbxEntry");
  auto* form = new QFormLayout(entry);
  lblType = Named(new QLabel(ZvTrNoop("Type"), entry), "lblType");
  cbxType = Named(new QComboBox(entry), "cbxType");
  // The order matters: IsLinkType and lbxLinksClick take index 0 as a column and index 1 as a
  // link.
  cbxType->addItems({ZvTr("Column"), ZvTr("Link")});
  form->addRow(lblType, cbxType);
  edtName = Named(new QLineEdit(entry), "edtName");
  form->addRow(Named(new QLabel(ZvTrNoop("Name"), entry), "lblName"), edtName);
  lblLink = Named(new QLabel(ZvTrNoop("Link"), entry), "lblLink");
  auto* linkRow = new QHBoxLayout;
  btnLink = Named(new QPushButton(QStringLiteral("..."), entry), "btnLink");
  lblLinkContent = Named(new QLabel(entry), "lblLinkContent");
  // Plain text, so that a target text such as "<not defined yet>" is shown literally and not read
  // as markup.
  lblLinkContent->setTextFormat(Qt::PlainText);
  lblLinkContent->setCursor(Qt::PointingHandCursor);
  lblLink->setCursor(Qt::PointingHandCursor);
  // Never shown: it holds the HTML of the anchor being edited, while lblLinkContent shows a
  // readable description of its target.
  edtLink = Named(new QLineEdit(entry), "edtLink");
  edtLink->hide();
  linkRow->addWidget(btnLink);
  linkRow->addWidget(lblLinkContent, 1);
  form->addRow(lblLink, linkRow);
  btnAdd = Named(new QPushButton(ZvTrNoop("Add"), entry), "btnAdd");
  form->addRow(QString(), btnAdd);
  links->addWidget(entry, 1);

  // Where the aside menu's button shows.
  tabTopics = Named(new QWidget(pcMain), "tabTopics");
  auto* topics = new QVBoxLayout(tabTopics);
  topics->addWidget(Named(new QLabel(ZvTrNoop("Visibility of the side menu button"), tabTopics), "lblTopics"));
  rbtAllTopics = Named(new QRadioButton(ZvTrNoop("Visible in all topics of the website"), tabTopics), "rbtAllTopics");
  rbtSelectedTopics = Named(new QRadioButton(ZvTrNoop("Visible only in some topics"), tabTopics), "rbtSelectedTopics");
  topics->addWidget(rbtAllTopics);
  topics->addWidget(rbtSelectedTopics);
  lvwTopics = Named(new QTreeWidget(tabTopics), "lvwTopics");
  lvwTopics->setHeaderLabels({ZvTr("Topics")});
  lvwTopics->setRootIsDecorated(false);
  topics->addWidget(lvwTopics, 1);
  auto* select = new QHBoxLayout;
  sbtSelectAll = Named(new QPushButton(ZvTrNoop("Select all"), tabTopics), "sbtSelectAll");
  sbtUnselectAll = Named(new QPushButton(ZvTrNoop("Unselect all"), tabTopics), "sbtUnselectAll");
  select->addWidget(sbtSelectAll);
  select->addWidget(sbtUnselectAll);
  select->addStretch();
  topics->addLayout(select);
  // The page is built in both cases, so the handlers can use its controls without null checks.
  // When it is not added as a tab it must be hidden, as it is still a child of pcMain.
  if (FHasTopicsPage) pcMain->addTab(tabTopics, ZvTrNoop("Topics"));
  else tabTopics->hide();

  AddOkCancelButtons(this, root, btnOK, btnCancel);
  resize(720, 460);
  FormCreated();

  pcMain->setCurrentIndex(0);
  // Without categories each entry is a link or a separator, so the type is fixed to link and its
  // list hidden. With categories the separator button is hidden instead.
  if (FNoCategory) {
    lblType->hide();
    cbxType->hide();
    imgAddSep->setToolTip(ZvTr("Add") + QLatin1Char(' ') + imgAddSep->toolTip());
    cbxType->setCurrentIndex(1);
  } else {
    imgAddSep->hide();
  }
  // Splitting an empty text also gives one empty piece. If it were not removed below, an empty
  // list would open with a separator in it.
  for (const QString& line : ALinks.split(QStringLiteral("\r\n"))) {
    auto* item = new QListWidgetItem(lbxLinks);
    ShowLine(item, line);
  }
  // The text ends with CR LF: the split leaves one empty piece behind it.
  if (ALinks.endsWith(QStringLiteral("\r\n")) || ALinks.isEmpty()) delete lbxLinks->takeItem(lbxLinks->count() - 1);

  // Connected after the rows are loaded, so that filling the list runs no handler.
  connect(lbxLinks, &QListWidget::currentRowChanged, this, [this] { lbxLinksClick(); });
  connect(edtName, &QLineEdit::textChanged, this, [this] { btnModifyClick(); });
  // The activated signal comes only from the user's choice. The setCurrentIndex calls in
  // lbxLinksClick therefore do not run cbxTypeChange.
  connect(cbxType, &QComboBox::activated, this, [this] { cbxTypeChange(); });
  connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkClick(); });
  // A QLabel has no clicked signal, so eventFilter watches both labels for the mouse.
  lblLink->installEventFilter(this);
  lblLinkContent->installEventFilter(this);
  connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(imgAddSep, &QToolButton::clicked, this, [this] { imgAddSepClick(); });
  connect(imgDelete, &QToolButton::clicked, this, [this] { imgDeleteClick(); });
  connect(imgMoveUp, &QToolButton::clicked, this, [this] { imgMoveUpClick(); });
  connect(imgMoveDown, &QToolButton::clicked, this, [this] { imgMoveDownClick(); });
  // Puts the entry fields in the state that fits the current row, or no row, before the dialog is
  // shown.
  lbxLinksClick();

  if (FHasTopicsPage) {
    const bool all = ATopicUIDs == QLatin1String("all");
    (all ? rbtAllTopics : rbtSelectedTopics)->setChecked(true);
    // The semicolons at both ends make the search match whole uids: ";A12;B3;" contains ";A12;"
    // but not ";A1;".
    const QString wrapped = QLatin1Char(';') + ATopicUIDs + QLatin1Char(';');
    if (TZvSite* site = AppServices().CurrentSite(); site && site->TopicList()) {
      for (TZvTopic* t : *site->TopicList()) {
        QString caption = t->GetTopicName();
        QString title = t->GetTopicTitle();
        // A line break in the title becomes a space, so that the words on its two sides stay apart
        // in the one-line caption.
        title.replace(QLatin1String("<br>"), QLatin1String(" "));
        title = TrimText(HtmlToText(title));
        if (!title.isEmpty()) caption += QStringLiteral(" (") + title + QLatin1Char(')');
        auto* item = new QTreeWidgetItem(lvwTopics, {caption});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, wrapped.contains(QLatin1Char(';') + t->GetTopicUID() + QLatin1Char(';')) ? Qt::Checked
                                                                                                           : Qt::Unchecked);
        item->setData(0, kTopicRole, t->GetTopicUID());
      }
    }
    // Connected after the tree is filled, otherwise each item's first tick would recalculate
    // FTopicUIDs from a half-built tree.
    connect(lvwTopics, &QTreeWidget::itemChanged, this, [this] { UpdateTopicUIDs(); });
  }
  // The two buttons exclude each other, so this one toggles on a change in either direction.
  connect(rbtAllTopics, &QRadioButton::toggled, this, [this] { rbtAllTopicsClick(); });
  connect(sbtSelectAll, &QPushButton::clicked, this, [this] { sbtSelectAllClick(); });
  connect(sbtUnselectAll, &QPushButton::clicked, this, [this] { sbtUnselectAllClick(); });
  // Sets the enabled state of the controls and rebuilds FTopicUIDs from the ticks. A uid passed in
  // that matches no topic of the site drops out here.
  rbtAllTopicsClick();
}

// Each line ends with CR LF, the last one too, which is the form the constructor reads. An empty
// list gives an empty text.
QString TZvDialogMegaMenuLinks::Links() const {
  QString text;
  for (int i = 0; i < lbxLinks->count(); ++i) text += lbxLinks->item(i)->data(kLineRole).toString() + QStringLiteral("\r\n");
  return text;
}

// Keeps the line and its appearance in step, so a row's line should be changed only through here.
// Columns are bold, links show the part before the mark, and an empty line shows as a row of
// dashes. The font is set in both directions because a row can change from column to link and
// back.
void TZvDialogMegaMenuLinks::ShowLine(QListWidgetItem* item, const QString& line) {
  item->setData(kLineRole, line);
  const qsizetype mark = line.indexOf(kMark);
  QFont font = item->font();
  font.setBold(mark < 0);
  item->setFont(font);
  if (mark >= 0) item->setText(line.left(mark));
  else if (line.isEmpty()) item->setText(QString(44, QChar(0x2014)));
  else item->setText(line);
}

bool TZvDialogMegaMenuLinks::IsLinkType() const { return FNoCategory || cbxType->currentIndex() == 1; }

void TZvDialogMegaMenuLinks::ShowLinkTarget() {
  lblLinkContent->setText(IsDefinedLink(edtLink->text())
                              ? DescribeLinkTarget(AppServices().CurrentSite(), AnchorAttribute(edtLink->text(), QStringLiteral("href"), false))
                              : ZvTr("<not defined yet>"));
}

// Loads the current row into the entry fields, or empties the name when there is none. FUpdating
// must be set first: setting the name fires textChanged, and btnModifyClick would then save the
// new row's name together with the link of the row shown before.
void TZvDialogMegaMenuLinks::lbxLinksClick() {
  FUpdating = true;
  QListWidgetItem* item = lbxLinks->currentItem();
  if (!item) {
    cbxType->setCurrentIndex(FNoCategory ? 1 : 0);
    edtName->clear();
    if (!FNoCategory) lblLink->hide();
  } else {
    const QString line = item->data(kLineRole).toString();
    const qsizetype mark = line.indexOf(kMark);
    if (mark < 0) {
      edtName->setText(line);
      if (!FNoCategory) {
        cbxType->setCurrentIndex(0);
        lblLink->hide();
      }
    } else {
      cbxType->setCurrentIndex(1);
      edtName->setText(line.left(mark));
      lblLink->show();
      const QString html = line.mid(mark + 1);
      // A link line with nothing after the mark gets the placeholder, so the row is saved with a
      // complete anchor at its next change.
      edtLink->setText(html.isEmpty() ? kUndefinedLink : html);
      ShowLinkTarget();
    }
  }
  FUpdating = false;
  if (!FNoCategory) {
    // Asks isHidden and not isVisible: before the dialog is on screen isVisible is false for all
    // its widgets, and the first call from the constructor would hide the link controls wrongly.
    btnLink->setVisible(!lblLink->isHidden());
    lblLinkContent->setVisible(!lblLink->isHidden());
  }
}

// Builds the line from the entry fields: "Home" as a link gives "Home", the mark and the anchor;
// as a column just "Home". A link's line always holds the mark, so even a link without a name is
// not taken for a separator.
QString TZvDialogMegaMenuLinks::NewLine() const {
  QString line = edtName->text();
  if (IsLinkType()) line += kMark + edtLink->text();
  return line;
}

// Writes the entry fields into the current row. With no row selected the fields simply keep what
// was typed, ready for btnAddClick.
void TZvDialogMegaMenuLinks::btnModifyClick() {
  QListWidgetItem* item = lbxLinks->currentItem();
  if (!item || FUpdating) return;
  // A separator stays a separator.
  if (FNoCategory && item->data(kLineRole).toString().isEmpty()) return;
  ShowLine(item, NewLine());
  // Only the undefined case is refreshed here; the description of a defined target is set where
  // the link itself is loaded or edited.
  if (!IsDefinedLink(edtLink->text())) lblLinkContent->setText(ZvTr("<not defined yet>"));
}

// Converts the current row at once. Changing a link to a column drops the anchor from the line,
// but edtLink keeps it, so changing straight back restores it.
void TZvDialogMegaMenuLinks::cbxTypeChange() {
  const bool link = IsLinkType();
  lblLink->setVisible(link);
  btnLink->setVisible(link);
  lblLinkContent->setVisible(link);
  btnModifyClick();
}

// A left click released on either label acts like the "..." button and goes no further. All other
// events go on to the base class.
bool TZvDialogMegaMenuLinks::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == lblLink || watched == lblLinkContent) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    btnLinkClick();
    return true;
  }
  return TZvCustomForm::eventFilter(watched, event);
}

// Returns the text between the double quotation marks after name=, or an empty string when the
// attribute is absent; without a closing mark it returns the rest. With needBlank a space must
// come before the name, so "title" is not found inside data-title="x". Entities are not decoded,
// so a value holding &quot; can go back through BuildAnchor unchanged.
QString TZvDialogMegaMenuLinks::AnchorAttribute(const QString& html, const QString& name, bool needBlank) {
  const QString key = (needBlank ? QStringLiteral(" ") : QString()) + name + QStringLiteral("=\"");
  const qsizetype p = html.indexOf(key);
  if (p < 0) return QString();
  const qsizetype start = p + key.size();
  const qsizetype end = html.indexOf(QLatin1Char('"'), start);
  return end < 0 ? html.mid(start) : html.mid(start, end - start);
}

// Writes href even when empty and the other attributes only when they have a value. Address
// "a.html", rel "nofollow" and content "Go" give <a href="a.html" rel="nofollow">Go</a>. The
// content is inserted as it is, since it may hold HTML.
QString TZvDialogMegaMenuLinks::BuildAnchor(const QString& href, const QString& title, const QString& rel,
                                            const QString& target, const QString& content) {
  QString a = QStringLiteral("<a href=\"") + QuotedValue(href) + QLatin1Char('"');
  const std::pair<const char*, const QString*> optional[] = {{"title", &title}, {"rel", &rel}, {"target", &target}};
  for (const auto& [name, value] : optional)
    if (!value->isEmpty()) a += QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + QuotedValue(*value) + QLatin1Char('"');
  return a + QLatin1Char('>') + content + QStringLiteral("</a>");
}

// Turns an address into a text for the label: a topic's name, a fixed word, or the address without
// its query, so "page.php?id=3" shows as "page.php".
QString TZvDialogMegaMenuLinks::DescribeLinkTarget(TZvSite* site, const QString& address) {
  if (address.isEmpty() || address == QLatin1String("#")) return ZvTr("None");
  if (address.startsWith(QLatin1String("TOPIC_UID_"))) {
    // Skips the 10 characters of the prefix; an anchor behind the uid is cut off next, so
    // "TOPIC_UID_ABC#top" gives "ABC".
    QString uid = address.mid(10);
    const qsizetype hash = uid.indexOf(QLatin1Char('#'));
    if (hash >= 0) uid.truncate(hash);
    if (uid.startsWith(QLatin1String("PFN_TOPIC_TOS"))) return site ? site->GetSiteTermsLabel() : QString();
    // The lookup can return a small number in place of a real pointer. Values up to 1000, null
    // included, must not be dereferenced; pseudo then tells a special page from an unknown uid.
    int pseudo = 0;
    TZvTopic* topic = site ? site->GetTopicFromUID(uid, &pseudo) : nullptr;
    // Other special pages have no topic object: they are named by their uid.
    if (reinterpret_cast<quintptr>(topic) <= 1000) return pseudo > 0 ? uid : ZvTr("<not defined yet>");
    return topic->GetTopicName();
  }
  if (address.startsWith(QLatin1String("javascript:"))) return QStringLiteral("JavaScript");
  const qsizetype q = address.indexOf(QLatin1Char('?'));
  return q < 0 ? address : address.left(q);
}

// Passes the current anchor to the link editor in pieces and rebuilds it from the anchor that
// comes back. If the editor returns false, nothing is changed.
void TZvDialogMegaMenuLinks::btnLinkClick() {
  const auto& editLink = EditorDialogs().EditLink;
  if (!editLink) {
    AppServices().MessageBox(ZvTr("No link editor is available."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  const QString html = edtLink->text();
  const qsizetype open = html.indexOf(QLatin1Char('>'));
  const qsizetype close = html.indexOf(QLatin1String("</a>"));
  // For the placeholder the ">" is at 11 and "</a>" at 12, which gives an empty content.
  const QString content = open >= 0 && close > open ? html.mid(open + 1, close - open - 1) : QString();
  const QString spec = QStringLiteral("<ZVLK-TEXT>") + content + QStringLiteral("</ZVLK-TEXT><ZVLK-HREF>") +
                       AnchorAttribute(html, QStringLiteral("href"), true) + QStringLiteral("</ZVLK-HREF><ZVLK-TITLE>") +
                       AnchorAttribute(html, QStringLiteral("title"), true) + QStringLiteral("</ZVLK-TITLE><ZVLK-REL>") +
                       AnchorAttribute(html, QStringLiteral("rel"), true) + QStringLiteral("</ZVLK-REL><ZVLK-TARGET>") +
                       AnchorAttribute(html, QStringLiteral("target"), true) + QStringLiteral("</ZVLK-TARGET>");
  QString result;
  if (!editLink(this, nullptr, spec, result)) return;
  // The editor's anchor, written again with its attributes in the list's order.
  const qsizetype rOpen = result.indexOf(QLatin1Char('>'));
  const qsizetype rClose = result.lastIndexOf(QLatin1String("</a>"));
  const QString rContent = rOpen >= 0 && rClose > rOpen ? result.mid(rOpen + 1, rClose - rOpen - 1) : QString();
  const QString href = AnchorAttribute(result, QStringLiteral("href"), true);
  // Only href, title, rel and target are carried over; any other attribute of the editor's anchor
  // is dropped.
  edtLink->setText(BuildAnchor(href, AnchorAttribute(result, QStringLiteral("title"), true),
                               AnchorAttribute(result, QStringLiteral("rel"), true),
                               AnchorAttribute(result, QStringLiteral("target"), true), rContent));
  lblLinkContent->setText(DescribeLinkTarget(AppServices().CurrentSite(), href));
  // Nothing listens to changes of edtLink, so the row gets the new link only through this call. It
  // must follow the setText above.
  btnModifyClick();
}

// Inserts after the current row and makes the new row current, so that further typing edits the
// new row.
void TZvDialogMegaMenuLinks::InsertLine(const QString& line) {
  FUpdating = true;
  const int row = lbxLinks->currentRow();
  auto* item = new QListWidgetItem;
  ShowLine(item, line);
  // With 5 rows, current row 1 gives position 2 and current row 4 gives 5, the end. With no
  // current row the line also goes to the end.
  const int at = row < 0 || row == lbxLinks->count() - 1 ? lbxLinks->count() : row + 1;
  lbxLinks->insertItem(at, item);
  // This runs lbxLinksClick, which loads the new row and sets FUpdating back to false itself, so
  // code placed after this line would no longer be guarded.
  lbxLinks->setCurrentRow(at);
  FUpdating = false;
}

// The new row takes whatever the entry fields hold, so with a row selected it starts as a copy of
// that row.
void TZvDialogMegaMenuLinks::btnAddClick() { InsertLine(NewLine()); }

void TZvDialogMegaMenuLinks::imgAddSepClick() { InsertLine(QString()); }

void TZvDialogMegaMenuLinks::imgDeleteClick() {
  const int row = lbxLinks->currentRow();
  if (row < 0) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete lbxLinks->takeItem(row);
  // Brings the fields in line with the row that is current now, or clears the name after the last
  // row is gone.
  lbxLinksClick();
}

// The first row, or no row, has nowhere to go.
void TZvDialogMegaMenuLinks::imgMoveUpClick() {
  const int row = lbxLinks->currentRow();
  if (row <= 0) return;
  FUpdating = true;
  lbxLinks->insertItem(row - 1, lbxLinks->takeItem(row));
  // Taking the row out made a neighbour current, so the moved row is selected again and its values
  // return to the fields.
  lbxLinks->setCurrentRow(row - 1);
  FUpdating = false;
}

void TZvDialogMegaMenuLinks::imgMoveDownClick() {
  const int row = lbxLinks->currentRow();
  if (row < 0 || row >= lbxLinks->count() - 1) return;
  FUpdating = true;
  // The position counts after the removal: moving row 1 of 3 takes it out, leaves 2 rows and
  // inserts at 2, the end.
  lbxLinks->insertItem(row + 1, lbxLinks->takeItem(row));
  lbxLinks->setCurrentRow(row + 1);
  FUpdating = false;
}

void TZvDialogMegaMenuLinks::rbtAllTopicsClick() {
  // Asks the second button, because without a topics page neither is ticked and the controls then
  // stay disabled.
  const bool some = rbtSelectedTopics->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lvwTopics), static_cast<QWidget*>(sbtSelectAll), static_cast<QWidget*>(sbtUnselectAll)})
    w->setEnabled(some);
  UpdateTopicUIDs();
}

void TZvDialogMegaMenuLinks::sbtSelectAllClick() {
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) lvwTopics->topLevelItem(i)->setCheckState(0, Qt::Checked);
  // Each changed tick already updates FTopicUIDs through itemChanged; this call also covers a list
  // in which no tick changed.
  UpdateTopicUIDs();
}

void TZvDialogMegaMenuLinks::sbtUnselectAllClick() {
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) lvwTopics->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  UpdateTopicUIDs();
}

// Gives "all", or the ticked uids joined as "A12;B3". In the "all" case the ticks are left alone,
// so they count again when the user returns to selected topics.
void TZvDialogMegaMenuLinks::UpdateTopicUIDs() {
  if (!FHasTopicsPage || rbtAllTopics->isChecked()) {
    FTopicUIDs = QStringLiteral("all");
    btnOK->setEnabled(true);
    return;
  }
  QStringList uids;
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvwTopics->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked) uids << item->data(0, kTopicRole).toString();
  }
  FTopicUIDs = uids.join(QLatin1Char(';'));
  // At least one topic must be ticked before OK can be pressed, so an empty selection cannot be
  // confirmed.
  btnOK->setEnabled(!uids.isEmpty());
}
