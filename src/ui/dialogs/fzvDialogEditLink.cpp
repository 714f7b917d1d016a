/*
 * Edits one link, from a marker description to finished markup. The constructor reads the
 * description with ReadLinkMarkers and spreads its values over the controls; btnOKClick gathers
 * them again, has CheckLinkEntry judge them, and gives them to WriteLink, whose result Link()
 * returns. The kind list, the stacked pages and TZvLinkEditKind must share one order, since
 * indexes are cast between them. FEntryTopics runs parallel to cbxTopics, with null for the terms
 * entry. FUpdating is set while the constructor fills the controls, so that the change handlers do
 * not wipe the link parameters being loaded.
 */
#include "fzvDialogEditLink.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogBrowseIcon.h"
#include "fzvDialogSME.h"
#include "fzvDialogSearchSelectTopic.h"
#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvButtonStyles.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvIconMarkers.h"
#include "uzvNamedWidget.h"
#include "uzvPageRefs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteSettingsCookies.h"
#include "uzvSiteSettingsFooters.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Stands for the terms page, which has no topic object here: it is the data of the last cbxTopics
// entry and the topic UID written when that entry is chosen.
const QString kTermsUID = QStringLiteral("PFN_TOPIC_TOS");
// A marker used inside the target list only. btnOKClick turns it into the Overlay flag and leaves
// the target itself empty.
const QString kOverlay = QStringLiteral("_over");
// The prefix by which an icon is recognised as a media library reference.
const QString kMediaRef = QStringLiteral("MEDIA_UID_");
// The link table's entry of the help page about links ("LinksHelp").
constexpr int kLinksHelpLink = 51;

QIcon NamedIcon(const char* name) { return DataModule1 ? DataModule1->Icon(QString::fromLatin1(name), 20) : QIcon(); }

// The kind list greys the file kind while the browse button is disabled.
class TZvLinkKindDelegate : public QStyledItemDelegate {
public:
  // The button is only borrowed, so it has to live as long as the delegate; here both belong to
  // the dialog.
  TZvLinkKindDelegate(QObject* parent, const QPushButton* browse) : QStyledItemDelegate(parent), FBrowse(browse) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Asked each time a row is drawn, so the list follows the button's present state. Only the
    // look changes; the row's own flags are untouched.
    if (index.row() == int(TZvLinkEditKind::File) && !FBrowse->isEnabled()) option->state &= ~QStyle::State_Enabled;
  }

private:
  const QPushButton* FBrowse;
};

// A row of a page: its label above its control.
QWidget* Page(QWidget* parent, const char* name) {
  // The form layout set here is what the cast in FormOf relies on, so FormOf may only be given
  // widgets made by this function.
  auto* page = Named(new QWidget(parent), name);
  auto* l = new QFormLayout(page);
  l->setContentsMargins(0, 0, 0, 0);
  return page;
}
QFormLayout* FormOf(QWidget* page) { return static_cast<QFormLayout*>(page->layout()); }

// Maps name by name and not by a cast, so the two enumerations need not share an order. The final
// return serves a value outside the listed ones. EditKind is the inverse.
TZvLinkKind WriterKind(TZvLinkEditKind kind) {
  switch (kind) {
  case TZvLinkEditKind::Url: return TZvLinkKind::Web;
  case TZvLinkEditKind::Email: return TZvLinkKind::Email;
  case TZvLinkEditKind::Topic: return TZvLinkKind::Topic;
  case TZvLinkEditKind::File: return TZvLinkKind::File;
  case TZvLinkEditKind::Phone: return TZvLinkKind::Phone;
  case TZvLinkEditKind::Sms: return TZvLinkKind::Sms;
  case TZvLinkEditKind::Script: return TZvLinkKind::Script;
  }
  return TZvLinkKind::Topic;
}

TZvLinkEditKind EditKind(TZvLinkKind kind) {
  switch (kind) {
  case TZvLinkKind::Web: return TZvLinkEditKind::Url;
  case TZvLinkKind::Email: return TZvLinkEditKind::Email;
  case TZvLinkKind::Topic: return TZvLinkEditKind::Topic;
  case TZvLinkKind::File: return TZvLinkEditKind::File;
  case TZvLinkKind::Phone: return TZvLinkEditKind::Phone;
  case TZvLinkKind::Sms: return TZvLinkEditKind::Sms;
  case TZvLinkKind::Script: return TZvLinkEditKind::Script;
  }
  return TZvLinkEditKind::Topic;
}

// The entry of a list whose value is value, else the entry whose caption is value; -1 for none.
int FindEntry(const QComboBox* box, const QString& value) {
  // The stored value wins over the caption, so a caption that happens to equal another entry's
  // value is not picked by mistake.
  const int at = box->findData(value);
  return at >= 0 ? at : box->findText(value);
}

QString PhoneRefusal() {
  return ZvTr("Error in phone number : ") + u'\n' + ZvTr("Please enter a valid phone number");
}

} // namespace

// Works on copied values and touches no control, so it needs no dialog to run. A default result
// means the entry is accepted; a refusal may carry a message and the object name of the control to
// focus, and either can be empty.
TZvLinkRefusal CheckLinkEntry(const TZvLinkEntry& e) {
  switch (e.Kind) {
  case TZvLinkEditKind::Url: {
    const QString url = e.Url.trimmed().replace(u'\'', QStringLiteral("%27"));
    for (const char* prefix : {"http://", "https://", "ftp://", "ftps://", "javascript:", "./", "../", "#"})
      if (url.startsWith(QLatin1String(prefix))) return {};
    return {true, ZvTr("URL has to start with either a \"http://\" or a \"https://\" prefix."), QStringLiteral("edtURL")};
  }
  case TZvLinkEditKind::Email:
    // Judged without its outer spaces, just as btnOKClick later writes it.
    if (IsValidEmailAddress(e.Email.trimmed())) return {};
    return {true,
            ZvTr("Error in email address : ") + e.Email + u'\n' + ZvTr("Please enter a valid email address"),
            QStringLiteral("edtEmail")};
  case TZvLinkEditKind::Topic:
    if (e.TopicChosen) return {};
    return {true, ZvTr("Please select an existing topic"), QStringLiteral("cbxTopics")};
  case TZvLinkEditKind::File:
    // With browsing disabled the message stays empty, because advice to click the button would be
    // of no use; the dialog then simply stays open.
    if (!e.MediaID.isEmpty()) return {};
    return {true, e.CanBrowseFile ? ZvTr("Please click on the \"Browse\" button to select a file") : QString(), QString()};
  case TZvLinkEditKind::Phone:
    // Only an empty number is refused; its form is not checked.
    if (!e.Phone.isEmpty()) return {};
    return {true, PhoneRefusal(), QStringLiteral("edtPhoneNum")};
  case TZvLinkEditKind::Sms:
    // Either part is enough, so a message without a number passes. btnOKClick trims the message
    // beforehand, so one made of spaces counts as empty.
    if (!e.SmsNumber.isEmpty() || !e.SmsBody.isEmpty()) return {};
    return {true, PhoneRefusal(), QStringLiteral("edtSMSNum")};
  case TZvLinkEditKind::Script:
    if (!e.Script.trimmed().isEmpty()) return {};
    // Refused without a message or a focus change: OK just does nothing for an empty script.
    return {true, QString(), QString()};
  }
  return {};
}

TZvDialogEditLink::TZvDialogEditLink(QWidget* owner, TZvTopic* currentTopic, const QString& linkData,
                                     bool textLinkMode, bool allowImgFile)
    : TZvCustomForm(owner) {
  // Holds until the constructor ends and then falls back by itself, also when an exception leaves
  // it.
  QScopedValueRollback<bool> updating(FUpdating, true);
  setObjectName(QStringLiteral("TZvDialogEditLink"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Link")));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  root->addLayout(form);

  // Kind and its page.
  cbxLinkType = Named(new QComboBox(this), "cbxLinkType");
  cbxLinkType->setIconSize(QSize(20, 20));
  // The position of an entry is its TZvLinkEditKind value. The script kind is appended as the
  // seventh entry further down, and the pages are added in this same order.
  const struct {
    const char* caption;
    const char* icon;
  } kinds[] = {{ZvTrNoop("A website"), "web"},
               {ZvTrNoop("An email address"), "email-outline"},
               {ZvTrNoop("A topic of your website"), "file-document-outline"},
               {ZvTrNoop("A file to download"), "file-download-outline"},
               {ZvTrNoop("A phone number"), "phone"},
               {ZvTrNoop("A SMS"), "message-text-outline"}};
  for (const auto& k : kinds) cbxLinkType->addItem(NamedIcon(k.icon), ZvTr(k.caption));
  form->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Create a link to")), this), cbxLinkType);

  pgcLinkType = Named(new QStackedWidget(this), "pgcLinkType");
  tabUrl = Page(pgcLinkType, "tabUrl");
  edtURL = Named(new QLineEdit(tabUrl), "edtURL");
  FormOf(tabUrl)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("URL")), tabUrl), edtURL);
  tabEmail = Page(pgcLinkType, "tabEmail");
  edtEmail = Named(new QLineEdit(tabEmail), "edtEmail");
  FormOf(tabEmail)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Email")), tabEmail), edtEmail);

  tabTopic = Page(pgcLinkType, "tabTopic");
  auto* topicRow = new QHBoxLayout;
  cbxTopics = Named(new QComboBox(tabTopic), "cbxTopics");
  cbxTopics->setMinimumContentsLength(30);
  btnSearchTopic = Named(new QToolButton(tabTopic), "btnSearchTopic");
  btnSearchTopic->setIcon(NamedIcon("magnify"));
  btnSearchTopic->setText(QStringLiteral("..."));
  btnSearchTopic->setToolTip(QString::fromUtf8(ZvTrNoop("Search and select a topic...")));
  topicRow->addWidget(cbxTopics, 1);
  topicRow->addWidget(btnSearchTopic);
  FormOf(tabTopic)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Target topic")), tabTopic), topicRow);
  pnlBookmark = Named(new QWidget(tabTopic), "pnlBookmark");
  auto* bookmarkRow = new QHBoxLayout(pnlBookmark);
  bookmarkRow->setContentsMargins(0, 0, 0, 0);
  lblBookmarks = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Paragraph")), pnlBookmark), "lblBookmarks");
  cbxBookmarks = Named(new QComboBox(pnlBookmark), "cbxBookmarks");
  lblBookmarks->setBuddy(cbxBookmarks);
  bookmarkRow->addWidget(lblBookmarks);
  bookmarkRow->addWidget(cbxBookmarks, 1);
  FormOf(tabTopic)->addRow(pnlBookmark);
  chkVScroll = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Horizontal Scroll")), tabTopic), "chkVScroll");
  FormOf(tabTopic)->addRow(chkVScroll);

  tabFile = Page(pgcLinkType, "tabFile");
  auto* fileRow = new QHBoxLayout;
  edtFile = Named(new QLineEdit(tabFile), "edtFile");
  // Only browsing or loading a link fills this field; it shows the media UID, not the name of the
  // file.
  edtFile->setReadOnly(true);
  btnBrowseFile = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), tabFile), "btnBrowseFile");
  btnBrowseFile->setAutoDefault(false);
  fileRow->addWidget(edtFile, 1);
  fileRow->addWidget(btnBrowseFile);
  lblFile = Named(new QLabel(QString::fromUtf8(ZvTrNoop("File")), tabFile), "lblFile");
  FormOf(tabFile)->addRow(lblFile, fileRow);

  tabTel = Page(pgcLinkType, "tabTel");
  edtPhoneNum = Named(new QLineEdit(tabTel), "edtPhoneNum");
  FormOf(tabTel)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Phone number")), tabTel), edtPhoneNum);
  tabSMS = Page(pgcLinkType, "tabSMS");
  edtSMSNum = Named(new QLineEdit(tabSMS), "edtSMSNum");
  edtSMSBody = Named(new QLineEdit(tabSMS), "edtSMSBody");
  FormOf(tabSMS)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Phone number")), tabSMS), edtSMSNum);
  FormOf(tabSMS)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Predefined message (optional)")), tabSMS), edtSMSBody);
  tabScript = Page(pgcLinkType, "tabScript");
  edtJScode = Named(new QPlainTextEdit(tabScript), "edtJScode");
  edtJScode->setTabChangesFocus(true);
  FormOf(tabScript)->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Javascript code")), tabScript), edtJScode);
  // This order has to match the kind list, because cbxLinkTypeChange uses the kind's number as the
  // page index. A new kind needs an entry at the same place in both.
  for (QWidget* page : {tabUrl, tabEmail, tabTopic, tabFile, tabTel, tabSMS, tabScript}) pgcLinkType->addWidget(page);
  form->addRow(pgcLinkType);

  // How the link looks.
  auto* textRow = new QHBoxLayout;
  edtText = Named(new QLineEdit(this), "edtText");
  // Two buttons with the same caption, one with a star and one without. cbxLinkTypeChange shows
  // the first when an icon is set and the second when there is none.
  btnIconOn = Named(new QPushButton(NamedIcon("star"), QString::fromUtf8(ZvTrNoop("Icon...")), this), "btnIconOn");
  btnIconOff = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Icon...")), this), "btnIconOff");
  for (QPushButton* b : {btnIconOn, btnIconOff}) b->setAutoDefault(false);
  textRow->addWidget(edtText, 1);
  textRow->addWidget(btnIconOn);
  textRow->addWidget(btnIconOff);
  lblText = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Text of the link")), this), "lblText");
  lblText->setBuddy(edtText);
  form->addRow(lblText, textRow);
  cbxLinkStyle = Named(new QComboBox(this), "cbxLinkStyle");
  lblLinkStyle = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Link style")), this), "lblLinkStyle");
  form->addRow(lblLinkStyle, cbxLinkStyle);
  edtTitle = Named(new QLineEdit(this), "edtTitle");
  lblLinkTitle = Named(new QLabel(this), "lblLinkTitle");
  lblLinkTitle->setBuddy(edtTitle);
  form->addRow(lblLinkTitle, edtTitle);
  cbxLinkVisi = Named(new QComboBox(this), "cbxLinkVisi");
  lblLinkVisi = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Visibility")), this), "lblLinkVisi");
  form->addRow(lblLinkVisi, cbxLinkVisi);
  auto* relRow = new QHBoxLayout;
  cbxLinkRel = Named(new QComboBox(this), "cbxLinkRel");
  imgLinkHelp = Named(new QToolButton(this), "imgLinkHelp");
  imgLinkHelp->setIcon(NamedIcon("help-circle-outline"));
  imgLinkHelp->setText(QStringLiteral("?"));
  imgLinkHelp->setAutoRaise(true);
  imgLinkHelp->setToolTip(QString::fromUtf8(ZvTrNoop("Help")));
  relRow->addWidget(cbxLinkRel, 1);
  relRow->addWidget(imgLinkHelp);
  lblLinkRel = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Relationship")), this), "lblLinkRel");
  form->addRow(lblLinkRel, relRow);
  cbxLinkTarget = Named(new QComboBox(this), "cbxLinkTarget");
  lblLinkTarget = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Open link")), this), "lblLinkTarget");
  form->addRow(lblLinkTarget, cbxLinkTarget);
  edtLinkParams = Named(new QLineEdit(this), "edtLinkParams");
  // Hidden for good: it carries the parameters of the loaded link through to btnOKClick, and is
  // emptied when the user changes the target they belonged to.
  edtLinkParams->hide();
  // OK runs btnOKClick, which calls accept itself once the checks have passed.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // Rows are shown and hidden while the dialog is open, and this keeps its minimum size in step
  // with them.
  root->setSizeConstraint(QLayout::SetMinimumSize);
  FormCreated();

  // Lists.
  cbxLinkType->setItemDelegate(new TZvLinkKindDelegate(cbxLinkType, btnBrowseFile));
  FillButtonStyles(cbxLinkStyle);
  // The second value is stored as item data and becomes the link's target; the empty one of the
  // first entry means that no target is written.
  const std::pair<const char*, const char*> targets[] = {
      {ZvTrNoop("automatically"), ""}, {ZvTrNoop("into a new page"), "_blank"}, {ZvTrNoop("into the same page"), "_top"}};
  for (const auto& [caption, value] : targets) cbxLinkTarget->addItem(ZvTr(caption), QString::fromLatin1(value));
  for (const char* v : {ZvTrNoop("always visible"), ZvTrNoop("phones only"), ZvTrNoop("hidden on phones")})
    cbxLinkVisi->addItem(ZvTr(v));
  // The empty entry has to stay first, since btnOKClick reads index 0 as no relationship.
  for (const char* rel : {"", "alternate", "author", "bookmark", "help", "licence", "next", "nofollow", "noreferrer",
                          "prefetch", "prev", "search", "sponsored", "tag", "ugc"})
    cbxLinkRel->addItem(QString::fromLatin1(rel));

  // Creation, step by step.
  lblLinkRel->setText(lblLinkRel->text() + QStringLiteral(" (rel)"));
  FTextLinkMode = textLinkMode;
  FAllowImgFile = allowImgFile;
  cbxLinkType->addItem(NamedIcon("code-braces"), ZvTr("A JavaScript code"));
  {
    // Derives the title label from the text label. In English "Text of the link" becomes "title of
    // the link" and then "Title of the link"; a translation that lacks the word is left as it is.
    QString title = lblText->text();
    const QString word = ZvTr("Text");
    const qsizetype at = title.indexOf(word);
    if (at >= 0) title.replace(at, word.size(), ZvTr("Title").toLower());
    lblLinkTitle->setText(UpperFirstChar(title));
  }
  // Hidden controls are still filled from the link and read again on OK. In this way a visibility
  // or target that the user cannot see here survives the edit.
  if (!FTextLinkMode) {
    for (QWidget* w : {static_cast<QWidget*>(lblText), static_cast<QWidget*>(edtText), static_cast<QWidget*>(lblLinkStyle),
                       static_cast<QWidget*>(cbxLinkStyle)})
      w->hide();
  } else if (!FAllowImgFile) {
    for (QWidget* w : {static_cast<QWidget*>(lblLinkVisi), static_cast<QWidget*>(cbxLinkVisi),
                       static_cast<QWidget*>(lblLinkTarget), static_cast<QWidget*>(cbxLinkTarget)})
      w->hide();
  }

  FCurrentTopic = currentTopic;
  // The topic's own site comes first, then the program's current one. Both can be missing, so the
  // uses of FCurrentSite and FTopicList below test for null.
  FCurrentSite = FCurrentTopic ? FCurrentTopic->ParentSite() : AppServices().CurrentSite();
  FTopicList = FCurrentSite ? FCurrentSite->TopicList() : nullptr;
  const auto* theme = FCurrentSite ? dynamic_cast<const TZvTheme*>(FCurrentSite->NewTheme()) : nullptr;
  FBtnExt = theme && theme->GetUseFlatBootstrap() ? QStringLiteral("f.png") : QStringLiteral(".png");
  SetButtonStylePictures(cbxLinkStyle, FBtnExt == QLatin1String("f.png"));

  // Topic entries: every topic but external links and mega-menus, then the terms page.
  if (FTopicList)
    for (TZvTopic* t : *FTopicList) {
      const QString type = t->GetType();
      if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
      QString caption = t->GetTopicName();
      const QString title = t->GetTopicTextTitle();
      // The title is added only when it says more than the name, ignoring case: "Home" with the
      // title "Welcome" becomes "Home (Welcome)", with "home" it stays "Home".
      if (!title.isEmpty() && title.compare(caption, Qt::CaseInsensitive) != 0)
        caption += QStringLiteral(" (") + title + u')';
      cbxTopics->addItem(caption, t->GetTopicUID());
      // Appended together with the list entry, so one index serves both. It is not the index in
      // the topic list, because skipped topics leave no gap.
      FEntryTopics.append(t);
    }
  cbxTopics->addItem(FCurrentSite ? FCurrentSite->GetSiteTermsLabel() : ZvTr("Terms"), kTermsUID);
  // Null marks the terms entry. It must be the only null and the last entry: TermsEntrySelected
  // and the search in FillBookmarks depend on it.
  FEntryTopics.append(nullptr);
  // The null test matters, since searching for a null topic would find the terms entry. A current
  // topic of a skipped type gives -1 as well, and the first entry is selected.
  const int current = FCurrentTopic ? int(FEntryTopics.indexOf(FCurrentTopic)) : -1;
  cbxTopics->setCurrentIndex(current >= 0 ? current : 0);

  // The description.
  const TZvLinkMode mode = FTextLinkMode ? TZvLinkMode::Text : TZvLinkMode::Picture;
  // The mode has to be the one WriteLink is given on OK, so that the description is read and
  // written by the same rules.
  const TZvLinkValues link = ReadLinkMarkers(linkData, mode);
  FIconUID = link.Icon;
  FIconLeftAlign = link.IconLeftAlign;
  SelectRel(link.Rel);
  edtText->setText(link.Text);
  edtTitle->setText(link.Title);
  cbxLinkVisi->setCurrentIndex(int(link.Visibility));
  if (FTextLinkMode) cbxLinkStyle->setCurrentIndex(FindEntry(cbxLinkStyle, link.ButtonStyle));
  // Kept aside without a control of its own and given back unchanged on OK.
  FOtherClasses = link.OtherClasses;
  FParagID = MarkerValue(linkData, QStringLiteral("ZVLK-ID"));
  {
    // Turns the caption in the same way as the title label: in English "Horizontal Scroll" becomes
    // "Vertical Scroll".
    QString caption = chkVScroll->text();
    const QString word = ZvTr("Horizontal");
    const qsizetype at = caption.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0) caption.replace(at, word.size(), ZvTr("Vertical").toLower());
    chkVScroll->setText(UpperFirstChar(caption));
    AutoSizeCheckBox(chkVScroll);
  }
  if (link.ScrollFlag) chkVScroll->setChecked(true);

  // The kind and its page. The page is shown first, so that filling it picks the bookmark.
  const TZvLinkEditKind kind = EditKind(link.Kind);
  // Selecting an entry by code does not send the activated signal, so the page change is called by
  // hand. It fills the bookmarks for the topic selected above, and the cases below then refine
  // that.
  SelectKind(kind);
  cbxLinkTypeChange();
  switch (kind) {
  case TZvLinkEditKind::Email: edtEmail->setText(link.Address); break;
  case TZvLinkEditKind::Phone: edtPhoneNum->setText(link.Address); break;
  case TZvLinkEditKind::Sms:
    edtSMSNum->setText(link.Address);
    edtSMSBody->setText(link.SmsMessage);
    break;
  case TZvLinkEditKind::Script: edtJScode->setPlainText(link.Address); break;
  case TZvLinkEditKind::Url:
    edtURL->setText(link.Address);
    edtLinkParams->setText(link.Params);
    break;
  case TZvLinkEditKind::File:
    FLinkFileUID = link.MediaID;
    edtFile->setText(FLinkFileUID);
    break;
  case TZvLinkEditKind::Topic:
    if (link.CurrentPage) {
      // A null UID stands for the topic already selected, which is the current one where the list
      // holds it.
      FillBookmarks(nullptr, link.Bookmark);
      chkVScroll->setChecked(true);
    } else if (!link.TopicUID.isEmpty()) {
      edtLinkParams->setText(link.Params);
      // Here the UID itself drives the choice: the matching topic is selected in the list before
      // its bookmarks are filled.
      FillBookmarks(&link.TopicUID, link.Bookmark);
    } else {
      FillBookmarks(nullptr, QString());
    }
    break;
  }
  // Replaces the relationship just loaded when the selected topic demands "nofollow", so the list
  // shows what OK is going to write.
  if (pgcLinkType->currentWidget() == tabTopic && cbxTopics->currentIndex() >= 0 && ForcesNoFollow()) ForceNoFollow();
  // Has to follow cbxLinkTypeChange, which adds the overlay entry only for topic links in text
  // mode. A target that is not in the list falls back to "automatically".
  const int target = FindEntry(cbxLinkTarget, link.Overlay ? kOverlay : link.Target);
  cbxLinkTarget->setCurrentIndex(target >= 0 ? target : 0);

  // The activated signal comes from the user's choices alone, so selecting an entry in code does
  // not run these handlers again.
  connect(cbxLinkType, &QComboBox::activated, this, [this] { cbxLinkTypeChange(); });
  connect(cbxTopics, &QComboBox::activated, this, [this] { cbxTopicsChange(); });
  // Unlike activated, textChanged also fires when code sets the text. The parameters belonged to
  // the address that was loaded, so editing it drops them.
  connect(edtURL, &QLineEdit::textChanged, this, [this] {
    if (!FUpdating) edtLinkParams->clear();
  });
  connect(btnIconOn, &QPushButton::clicked, this, [this] { btnLinkIconClick(); });
  connect(btnIconOff, &QPushButton::clicked, this, [this] { btnLinkIconClick(); });
  connect(btnBrowseFile, &QPushButton::clicked, this, [this] { btnBrowseFileClick(); });
  connect(btnSearchTopic, &QToolButton::clicked, this, [this] { btnSearchTopicClick(); });
  connect(imgLinkHelp, &QToolButton::clicked, this, [this] { imgLinkHelpClick(); });
  // The three windows are reached through stored functions, so a caller can replace them before
  // one is opened.
  FOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, folder, filter);
  };
  FRunIconPicker = [](TZvDialogBrowseIcon& d) { return d.exec() == QDialog::Accepted; };
  FRunTopicPicker = [](TZvDialogSearchSelectTopic& d) { return d.exec() == QDialog::Accepted; };
}

// Holds the finished markup only after an accepted OK; before that it is a default value.
TZvLinkMarkup TZvDialogEditLink::Link() const { return FLink; }

// No selection, index -1, is read as the first kind, so the cast does not get a negative number.
TZvLinkEditKind TZvDialogEditLink::Kind() const { return TZvLinkEditKind(std::max(0, cbxLinkType->currentIndex())); }

void TZvDialogEditLink::SelectKind(TZvLinkEditKind kind) { cbxLinkType->setCurrentIndex(int(kind)); }

void TZvDialogEditLink::SelectRel(const QString& rel) {
  // An empty relationship finds the first entry, so it does not add another one.
  int at = cbxLinkRel->findText(rel);
  if (at < 0) {
    // A value of the link's own: kept as it is, as an entry of its own.
    cbxLinkRel->addItem(rel);
    at = cbxLinkRel->count() - 1;
  }
  cbxLinkRel->setCurrentIndex(at);
}

TZvTopic* TZvDialogEditLink::SelectedEntryTopic() const {
  const int at = cbxTopics->currentIndex();
  // Null has two meanings here, nothing selected or the terms entry; TermsEntrySelected tells them
  // apart.
  return at >= 0 && at < FEntryTopics.size() ? FEntryTopics[at] : nullptr;
}

bool TZvDialogEditLink::TermsEntrySelected() const {
  const int at = cbxTopics->currentIndex();
  return at >= 0 && at < FEntryTopics.size() && !FEntryTopics[at];
}

// True for the terms page, for the site's topic with more about cookie consent, and for a topic
// whose settings keep robots out. btnOKClick asks again, so changing the list by hand does not get
// round it.
bool TZvDialogEditLink::ForcesNoFollow() const {
  if (TermsEntrySelected()) return true;
  TZvTopic* t = SelectedEntryTopic();
  if (!t) return false;
  return (FCurrentSite && t == FCurrentSite->GetCookieConsentMoreTopic()) || t->GetMETADisableRobots();
}

// The value is one of the fixed entries added in the constructor, so the search finds it.
void TZvDialogEditLink::ForceNoFollow() { cbxLinkRel->setCurrentIndex(cbxLinkRel->findText(QStringLiteral("nofollow"))); }

// Brings the dialog in line with the chosen kind. After an icon choice only the two icon buttons
// may change: the rest would refill the bookmarks and reset the target and the parameters.
void TZvDialogEditLink::cbxLinkTypeChange(bool fromIconButton) {
  btnIconOn->setVisible(!FIconUID.isEmpty());
  btnIconOff->setVisible(FIconUID.isEmpty());
  if (fromIconButton) return;
  const TZvLinkEditKind kind = Kind();
  pgcLinkType->setCurrentIndex(int(kind));
  const bool topicPage = kind == TZvLinkEditKind::Topic;
  const int overlay = cbxLinkTarget->findData(kOverlay);
  // Removed first and added again if wanted, so switching to the topic kind repeatedly never
  // leaves two overlay entries.
  if (overlay >= 0) cbxLinkTarget->removeItem(overlay);
  if (FTextLinkMode && topicPage) cbxLinkTarget->addItem(ZvTr("overlay window"), kOverlay);
  const bool withTarget =
      kind == TZvLinkEditKind::Url || kind == TZvLinkEditKind::Topic || kind == TZvLinkEditKind::File;
  // A disabled list keeps its selection, but btnOKClick reads it as no target.
  cbxLinkTarget->setEnabled(withTarget);
  lblLinkTarget->setEnabled(withTarget);
  if (topicPage)
    FillBookmarks(nullptr, QString());
  else
    chkVScroll->hide();
  // A change of kind by the user starts with a fresh target and no parameters. While the
  // constructor runs, both still come from the loaded link.
  if (!FUpdating) {
    {
      QScopedValueRollback<bool> updating(FUpdating, true);
      cbxLinkTarget->setCurrentIndex(0);
    }
    edtLinkParams->clear();
  }
}

void TZvDialogEditLink::cbxTopicsChange() {
  FillBookmarks(nullptr, QString());
  if (!FUpdating) edtLinkParams->clear();
}

// Works in two ways. With a UID it first selects that topic in the list; with null it takes the
// topic already selected. It then shows or hides the scroll box and fills the bookmark list,
// selecting the given bookmark or else the top of the page.
void TZvDialogEditLink::FillBookmarks(const QString* topicUID, const QString& bookmark) {
  TZvTopic* result = nullptr;
  bool terms = false;
  if (topicUID) {
    for (int i = 0; i < FEntryTopics.size(); ++i) {
      TZvTopic* t = FEntryTopics[i];
      // The terms entry comes after the topics, so it is reached only when none of them had the
      // UID. It stays selected and result stays null, which ends the method before the bookmarks
      // are rebuilt.
      if (!t) {
        // The terms entry: selected, and the walk goes on.
        cbxTopics->setCurrentIndex(i);
        continue;
      }
      if (t->GetTopicUID() == *topicUID) {
        cbxTopics->setCurrentIndex(i);
        result = t;
        break;
      }
    }
  } else {
    result = SelectedEntryTopic();
    terms = TermsEntrySelected();
  }
  // Scrolling makes sense only within the page being edited, so the box appears for text links to
  // the current topic alone.
  chkVScroll->setVisible(FTextLinkMode && result && result == FCurrentTopic);
  // Asks isHidden because the dialog is not on screen yet while the constructor runs, when
  // isVisible would be false for every control.
  if (!chkVScroll->isHidden()) chkVScroll->setChecked(true);
  if (terms) {
    pnlBookmark->hide();
    return;
  }
  if (!result) return;
  cbxBookmarks->clear();
  // The null data is what btnOKClick reads as no bookmark.
  cbxBookmarks->addItem(ZvTr("<top of the page>"), QString());
  const QString type = result->GetType();
  const bool page = type == QLatin1String("page");
  const bool album = type == QLatin1String("album");
  const bool catalogue = type == QLatin1String("catalogue");
  // Other topic types keep just the entry for the top, with the panel hidden, so no bookmark is
  // written for them.
  pnlBookmark->setVisible(page || album || catalogue);
  if (page) {
    lblBookmarks->setText(ZvTr("Paragraph"));
    const TXMLTags items = result->Item_GetEnabledItems();
    if (!items.isEmpty()) {
      // For a page, the paragraphs of its first enabled item are the bookmarks, each stored by its
      // own UID with a caption stripped of markup.
      const TXMLTags brickVals = result->Item_GetBrickVals(items.first(), ZvBrickPosAll);
      for (int i = 0; i < brickVals.size(); ++i)
        cbxBookmarks->addItem(StripHtmlTags(result->BrickVal_GetBookmarkName(brickVals[i], i), false),
                              result->BrickVal_GetUId(brickVals[i]));
    }
  } else if (album || catalogue) {
    lblBookmarks->setText(album ? ZvTr("Photo") : ZvTr("Product"));
    const TXMLTags items = result->Item_GetEnabledItems();
    // For albums and catalogues each enabled item is one bookmark: the caption comes from its
    // first brick, but the UID stored is the item's own.
    for (int i = 0; i < items.size(); ++i)
      cbxBookmarks->addItem(
          StripHtmlTags(result->BrickVal_GetBookmarkName(result->Item_GetFirstBrickVal(items[i]), i), false),
          items[i]->GetAttr(QStringLiteral("uid")));
  }
  // A bookmark that matches neither a UID nor a caption, for instance one whose paragraph is gone,
  // selects the top of the page.
  cbxBookmarks->setCurrentIndex(std::max(0, FindEntry(cbxBookmarks, bookmark)));
}

void TZvDialogEditLink::btnLinkIconClick() {
  QString icon;
  // FIconUID has several forms, told apart here: one or two characters are a symbol with an
  // optional size digit, then come media references and icon font names. Other text is taken as a
  // media UID that lacks its prefix.
  if (FIconUID.size() == 1 || FIconUID.size() == 2)
    icon = QStringLiteral("<ZVTI-SYMBOL>") + FIconUID + QStringLiteral("</ZVTI-SYMBOL>");
  else if (FIconUID.startsWith(kMediaRef))
    icon = QStringLiteral("<ZVTI-ICOFILE>") + FIconUID + QStringLiteral("</ZVTI-ICOFILE>");
  else if (FIconUID.startsWith(QLatin1String("icon-")) || FIconUID.startsWith(QLatin1String("fa fa-")))
    icon = QStringLiteral("<ZVTI-ICOFONT>") + FIconUID + QStringLiteral("</ZVTI-ICOFONT>");
  else if (!FIconUID.isEmpty())
    icon = QStringLiteral("<ZVTI-ICOFILE>") + kMediaRef + FIconUID + QStringLiteral("</ZVTI-ICOFILE>");
  TZvDialogBrowseIcon picker(nullptr, icon, true);
  // Without picture icons the controls for choosing a file are hidden; symbols and font icons
  // remain.
  if (!FAllowImgFile) {
    picker.chkUseIconFile->hide();
    picker.sbtBrowseIcon->hide();
  }
  picker.cbxIconAlign->setCurrentIndex(
      picker.cbxIconAlign->findData(FIconLeftAlign ? QStringLiteral("left") : QStringLiteral("right")));
  if (FRunIconPicker(picker)) {
    // Only index 1 counts as right; any other index, also no selection, means left.
    FIconLeftAlign = picker.cbxIconAlign->currentIndex() != 1;
    const QString icon = picker.FSelIcon;
    if (!picker.FSelSymbol.isEmpty()) {
      // One symbol character followed by the size index, so "★" with the third size is kept as
      // "★2". The test by length above recognises this form when the picker is opened again.
      FIconUID = picker.FSelSymbol.left(1) + QString::number(std::max(0, picker.cbxFAIconSize->currentIndex()));
    } else if (icon.startsWith(QLatin1String("icon-")) || icon.startsWith(QLatin1String("fa fa-")) ||
               icon.startsWith(kMediaRef)) {
      FIconUID = icon;
    } else if (!icon.isEmpty() && QFileInfo(icon).isFile()) {
      // A file from disk has to enter the media library first, and its UID becomes the icon.
      // Without a site, or when the library returns nothing, the icon ends up empty and the path
      // is logged.
      IZvSiteMediaLib* lib = FCurrentSite ? FCurrentSite->MediaLib() : nullptr;
      FIconUID = lib ? lib->AddMedia(icon, {}, {}, {}, {}, 0) : QString();
      if (FIconUID.isEmpty()) AppServices().Log(QStringLiteral("Link icon not added to the media library: ") + icon);
    } else {
      // Accepting the picker with nothing chosen removes the icon, whereas cancelling keeps the
      // old one.
      FIconUID.clear();
    }
  }
  cbxLinkTypeChange(true);
}

void TZvDialogEditLink::btnBrowseFileClick() {
  TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("DlgBrowseFile");
  const QString file = FOpenFile(ZvTr("Browse for a file"), ini.ReadString(section, QStringLiteral("LastOpenDir"), QString()),
                                 ZvTr("Files") + QStringLiteral(" (*)"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // Remembered only once a real file was picked, so a cancelled dialog does not change the folder
  // the next one opens in.
  ini.WriteString(section, QStringLiteral("LastOpenDir"), QFileInfo(file).absolutePath());
  QDir().mkpath(TempDir());
  // The name is joined straight to the folder, so TempDir() has to end with a separator.
  FLinkFilename = TempDir() + QFileInfo(file).fileName();
  // A copy of the file, so that the library takes it from a place of the program's own.
  if (QFileInfo(FLinkFilename).absoluteFilePath() != QFileInfo(file).absoluteFilePath()) {
    // QFile::copy does not overwrite, so a copy left from an earlier choice of the same name must
    // go first.
    QFile::remove(FLinkFilename);
    if (!QFile::copy(file, FLinkFilename)) {
      AppServices().MessageBox(ZvTr("The file could not be copied: ") + file, TZvMsgKind::Error, mbOK, mbOK);
      return;
    }
  }
  IZvSiteMediaLib* lib = FCurrentSite ? FCurrentSite->MediaLib() : nullptr;
  const QString uid = QFileInfo::exists(FLinkFilename) && lib ? lib->AddMedia(FLinkFilename, {}, {}, {}, {}, 0) : QString();
  if (uid.isEmpty()) {
    edtFile->clear();
    return;
  }
  FLinkFileUID = uid;
  edtFile->setText(uid);
}

void TZvDialogEditLink::btnSearchTopicClick() {
  TZvDialogSearchSelectTopic picker(ZvDialogParent(), QString());
  if (!FRunTopicPicker(picker) || !picker.ChosenTopic()) return;
  const int at = int(FEntryTopics.indexOf(picker.ChosenTopic()));
  // The picker may return a topic that the list leaves out, such as an external link; the
  // selection then stays as it was.
  if (at < 0) return;
  cbxTopics->setCurrentIndex(at);
  // Called by hand because setCurrentIndex does not send activated; otherwise the bookmarks of the
  // former topic would remain.
  cbxTopicsChange();
}

void TZvDialogEditLink::imgLinkHelpClick() { ShellOpenWebAddress(GetOnlineURL(kLinksHelpLink)); }

// Runs in a fixed order: collect, check, normalise, build, write, accept. Each refusal returns
// before FLink is changed, so the dialog stays open with the user's input.
void TZvDialogEditLink::btnOKClick() {
  const TZvLinkEditKind kind = Kind();
  TZvLinkEntry entry;
  entry.Kind = kind;
  entry.Url = edtURL->text();
  entry.Email = edtEmail->text();
  entry.Phone = edtPhoneNum->text();
  entry.SmsNumber = edtSMSNum->text();
  entry.SmsBody = edtSMSBody->text().trimmed();
  entry.Script = edtJScode->toPlainText();
  entry.MediaID = FLinkFileUID;
  entry.TopicChosen = cbxTopics->currentIndex() >= 0;
  entry.CanBrowseFile = btnBrowseFile->isEnabled();
  const TZvLinkRefusal refusal = CheckLinkEntry(entry);
  auto refuse = [this](const TZvLinkRefusal& r) {
    if (!r.Message.isEmpty()) AppServices().MessageBox(r.Message, TZvMsgKind::Error, mbOK, mbOK);
    // The control is found by its object name, so the names in CheckLinkEntry must match those
    // given to the controls in the constructor.
    if (QWidget* w = r.Focus.isEmpty() ? nullptr : findChild<QWidget*>(r.Focus)) w->setFocus();
  };
  if (refusal.Refused) {
    refuse(refusal);
    return;
  }
  // The trimmed texts go back into the fields because the values of the link are read from there
  // further down.
  if (kind == TZvLinkEditKind::Sms) edtSMSBody->setText(entry.SmsBody);
  if (kind == TZvLinkEditKind::Script) edtJScode->setPlainText(entry.Script.trimmed());

  // Zero-width spaces go first, so a text made of nothing else counts as empty. The text is
  // required only in text mode with picture icons allowed.
  const QString text = RemoveZeroWidthSpaces(edtText->text());
  if (FTextLinkMode && FAllowImgFile && text.isEmpty()) {
    refuse({true, ZvTr("Please enter the text of your link"), QStringLiteral("edtText")});
    return;
  }

  TZvLinkValues link;
  link.Kind = WriterKind(kind);
  switch (kind) {
  case TZvLinkEditKind::Url: link.Address = edtURL->text(); break;
  case TZvLinkEditKind::Email: link.Address = edtEmail->text().trimmed(); break;
  case TZvLinkEditKind::Phone: link.Address = edtPhoneNum->text(); break;
  case TZvLinkEditKind::Sms:
    link.Address = edtSMSNum->text();
    link.SmsMessage = edtSMSBody->text();
    break;
  case TZvLinkEditKind::Script: link.Address = edtJScode->toPlainText(); break;
  case TZvLinkEditKind::File: link.MediaID = FLinkFileUID; break;
  case TZvLinkEditKind::Topic: break;
  }
  link.Icon = FIconUID;
  link.IconLeftAlign = FIconLeftAlign;
  link.Visibility = TZvLinkVisibility(std::max(0, cbxLinkVisi->currentIndex()));
  // A disabled list counts as no target, which covers email, phone, SMS and script links.
  const QString target = cbxLinkTarget->isEnabled() ? cbxLinkTarget->currentData().toString() : QString();
  link.Overlay = target == kOverlay;
  link.Target = link.Overlay ? QString() : target;
  link.Params = edtLinkParams->text();
  if (FTextLinkMode) link.ButtonStyle = cbxLinkStyle->currentData().toString();
  link.OtherClasses = FOtherClasses;
  // Index 0 is the empty entry and -1 is no selection; both write no relationship.
  link.Rel = cbxLinkRel->currentIndex() > 0 ? cbxLinkRel->currentText() : QString();
  link.Text = text;
  link.Title = edtTitle->text();
  if (kind == TZvLinkEditKind::Topic) {
    TZvTopic* chosen = SelectedEntryTopic();
    const bool pseudoOrPage = !FCurrentTopic || IsPfn(TZvTopicRef::Of(FCurrentTopic), 0) ||
                              FCurrentTopic->GetType() == QLatin1String("page");
    // A link within the page being edited is written as such only without a target. Choosing the
    // current page with "_blank" goes the other way and is written with its UID, like a link to
    // any other topic.
    if (chosen && chosen == FCurrentTopic && target.isEmpty() && pseudoOrPage) {
      link.CurrentPage = true;
      link.Bookmark = cbxBookmarks->currentData().toString();
      link.ScrollFlag = !chkVScroll->isHidden() && chkVScroll->isChecked();
    } else {
      // A null topic stands for the terms entry, which gets its fixed UID and no bookmark.
      link.TopicUID = chosen ? chosen->GetTopicUID() : kTermsUID;
      if (chosen) link.Bookmark = cbxBookmarks->currentData().toString();
    }
    // Set after the user's choice has been read, so it overrides whatever the list shows.
    if (ForcesNoFollow()) link.Rel = QStringLiteral("nofollow");
  }

  TZvLinkWriteContext context;
  context.CurrentTopicUID = FCurrentTopic ? FCurrentTopic->GetTopicUID() : QString();
  context.LastSymbolSize = SettingsIni().ReadInteger(QStringLiteral("DlgBrowseIcon"), QStringLiteral("LastSize"), 0);
  context.RightToLeft = FCurrentSite && FCurrentSite->FML_IsRTL;
  context.AllowPictureIcons = FAllowImgFile;
  // Stored before accept, so that Link() is ready as soon as exec returns to the caller.
  FLink = WriteLink(link, FTextLinkMode ? TZvLinkMode::Text : TZvLinkMode::Picture, context);
  accept();
}
