// The new-topic page: opening and resetting it, the choice of a type and the rules it sets,
// the default name, the group a new topic joins, the article options and the calendar source.
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicListBox.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvBookingTemplates.h"
#include "uzvControlHelpers.h"
#include "uzvFileListThumbnails.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

using T = TZvNewTopicType;

// The kinds in the order of TZvNewTopicType: the word that selects the starting templates,
// the default name, and the caption above the templates.
struct TTypeRow {
  // Compared with FTemplates.Key to see whether the templates on show belong to the checked type.
  const char* Key;
  const char* Name;
  const char* Caption;
};
// Rows are looked up by the enum's integer value. T::None has no row, so it must not be used as an
// index; the loops over the types stop before it.
const TTypeRow kTypes[] = {
    {"page", ZvTrNoop("Page"), ZvTrNoop("Page content")},
    {"article", ZvTrNoop("Article"), ZvTrNoop("Article")},
    {"album", ZvTrNoop("Album"), ZvTrNoop("Album pictures")},
    {"sales", ZvTrNoop("Catalog"), ZvTrNoop("Catalog products")},
    {"catalog", ZvTrNoop("Catalog"), ZvTrNoop("Catalog of items or pages")},
    {"calendar", ZvTrNoop("Calendar"), ZvTrNoop("Calendar events")},
    {"booking", ZvTrNoop("Booking"), ZvTrNoop("Page content")},
    {"siteintro", ZvTrNoop("Welcome"), ZvTrNoop("Page content")},
    {"group", ZvTrNoop("Group"), ZvTrNoop("Group")},
};

const QString kLastICSFolder = QStringLiteral("LastICSFolder");

// The entries of the group list: the topic a group entry stands for (none for a menu label).
constexpr int kGroupTopicRole = Qt::UserRole + 1;

// A menu label, or an index of -1, returns an empty variant and so nullptr.
TZvTopic* EntryTopic(const QComboBox* box, int index) {
  return reinterpret_cast<TZvTopic*>(box->itemData(index, kGroupTopicRole).value<quintptr>());
}

// A topic's name, followed by its title in brackets when the title says something else.
QString NameWithTitle(const TZvTopic& topic) {
  QString text = topic.GetTopicName();
  const QString title = topic.GetTopicTextTitle();
  // The comparison ignores case: "Trips" with the title "TRIPS" stays "Trips", while the title
  // "Our trips" gives "Trips (Our trips)".
  if (!title.isEmpty() && title.compare(text, Qt::CaseInsensitive) != 0) text += QStringLiteral(" (") + title + u')';
  return text;
}

// The group list's rows: a symbol for the kind of entry, then its text on one line.
class TZvAddToGroupDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With the text removed, the style draws only the background and selection; otherwise its text
    // would appear beneath the text drawn below.
    opt.text.clear();
    const QWidget* w = opt.widget;
    if (w) w->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    const int size = TopicListIconSize(w);
    int x = opt.rect.left() + 4;
    const QString icon = IconName(index);
    if (!icon.isEmpty()) {
      const QPixmap pm = TopicListIcon(icon, size, painter->device()->devicePixelRatioF());
      painter->drawPixmap(x, opt.rect.top() + (opt.rect.height() - size) / 2, pm);
    }
    // The symbol's width is added even when there is none, so the texts line up: with a 16 pixel
    // symbol they start 24 pixels from the row's left edge.
    x += size + 4;
    painter->save();
    const bool enabled = opt.state & QStyle::State_Enabled;
    painter->setPen(opt.palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                      opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      OneLine(text));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Makes room for a symbol with 2 pixels above and below it, even when the font is small.
    s.setHeight(qMax(s.height(), TopicListIconSize(option.widget) + 4));
    return s;
  }
  // The symbol of an entry: a menu label, a portal group, an article group; none otherwise.
  static QString IconName(const QModelIndex& index) {
    const auto* topic = reinterpret_cast<TZvTopic*>(index.data(kGroupTopicRole).value<quintptr>());
    if (!topic) return QStringLiteral("dots-horizontal-circle-outline");
    const QString kind = topic->GetTopicGroupType();
    // A group without a stored kind counts as a portal group.
    if (kind.isEmpty() || kind == QLatin1String("portal")) return QStringLiteral("folder-outline");
    if (kind == QLatin1String("article")) return QStringLiteral("text-box-outline");
    return {};
  }
  static QString OneLine(QString text) {
    // The pair must be replaced first, or "A\r\nB" would get two separators instead of becoming "A
    // > B".
    text.replace(QLatin1String("\r\n"), QLatin1String(" > "));
    text.replace(u'\n', QLatin1String(" > "));
    text.replace(u'\r', QLatin1String(" > "));
    return text;
  }
};

// "Caption|*.a;*.b" as a file dialog's filter, "Caption (*.a *.b)".
QString DialogFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Caption and patterns come in pairs, so the loop steps by two and drops a last part without a
  // partner. "iCalendar file|*.ics" becomes "iCalendar file (*.ics)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts.at(i + 1);
    out << parts.at(i) + QStringLiteral(" (") + patterns.replace(u';', u' ') + u')';
  }
  // Qt separates several filters with two semicolons.
  return out.join(QStringLiteral(";;"));
}

} // namespace

TZvNewTopicPage::TZvNewTopicPage(IZvTopicsPartHost& host, QWidget* parent)
    : QWidget(parent), H(host), FThumbnails(new TZvThumbnailCache(this)) {
  setObjectName(QStringLiteral("pnlNewTopic"));
  // Must run first: the delegates, the initial values and the connections all use the controls it
  // makes.
  BuildControls();
  for (QListWidget* list : {lbxNewPagePics, lbxPageBkgImg, lbxNewAlbumPics, lbxNewCataloguePics}) SetFileListDelegate(list);
  cbxAddToGroup->setItemDelegate(new TZvAddToGroupDelegate(cbxAddToGroup));
  SetInitialValues();
  FillBookingTemplates();
  // Connected after the initial values and templates are set, so filling them does not run the
  // handlers wired here.
  ConnectHandlers();

  // The page asks for files through this member instead of calling QFileDialog directly. Both
  // branches return an empty list when the user cancels, so callers need only one test.
  FOpenFiles = [this](const QString& title, const QString& folder, const QString& filter, bool multi) {
    if (multi) return QFileDialog::getOpenFileNames(window(), title, folder, DialogFilter(filter));
    const QString file = QFileDialog::getOpenFileName(window(), title, folder, DialogFilter(filter));
    return file.isEmpty() ? QStringList() : QStringList{file};
  };
  FInformation = [](const QString& html) { SMEConfirm(html); };
  FOpenUrl = [](const QString& url) {
    ShellOpenWebAddress(url);
  };
  // Map coordinates and background video.
  ConnectInputHandlers();
}

TZvNewTopicPage::~TZvNewTopicPage() = default;

void TZvNewTopicPage::SetFileListDelegate(QListWidget* list) {
  // The file lists share the page's single thumbnail cache, while each delegate belongs to its own
  // list.
  list->setItemDelegate(new TZvFileListDelegate(FThumbnails, list));
}

void TZvNewTopicPage::FillBookingTemplates() { ShowBookingTemplates(LoadBookingTemplates(GetUILangCode())); }

// Each row stores its index into FBookingTemplates, so the rows and the stored copy have to be
// replaced together.
void TZvNewTopicPage::ShowBookingTemplates(const QList<TBookingTemplate>& templates) {
  lbxBookingTemplate->clear();
  FBookingTemplates = templates;
  for (int i = 0; i < FBookingTemplates.size(); ++i) {
    auto* item = new QListWidgetItem(FBookingTemplates.at(i).DisplayName, lbxBookingTemplate);
    item->setData(Qt::UserRole, i);
  }
  // Selects the first template so that a booking starts with a choice whenever there is one.
  if (lbxBookingTemplate->count() > 0) lbxBookingTemplate->setCurrentRow(0);
}

void TZvNewTopicPage::ConnectHandlers() {
  for (int t = 0; t < int(T::None); ++t) {
    QRadioButton* b = TypeButton(T(t));
    // A change of type makes two buttons emit toggled, one going off and one coming on. Only the
    // second runs the handler.
    connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
      if (on) rbtAddTopicTypeClick(b);
    });
  }
  // textChanged also fires when code sets the text, so edtNewTopicNameChange has to tell the two
  // apart by the updating flag.
  connect(edtNewTopicName, &QLineEdit::textChanged, this, [this] { edtNewTopicNameChange(); });
  connect(dvlSiteIntroPage, &QLabel::linkActivated, this, [this] { H.NewTopic().dvlSiteIntroPageClick(); });
  connect(dvlCreateTopic, &QPushButton::clicked, this, [this] { H.NewTopic().dvlCreateTopicClick(); });
  // Cancel leaves the page for the topic shown before, forgetting a pending placeholder link.
  connect(dvlCreateTopicCancel, &QPushButton::clicked, this, [this] { H.NewTopic().dvlCreateTopicCancelClick(); });
  connect(chkAddToGroup, &QCheckBox::toggled, this, [this] { chkAddToGroupClick(); });
  for (QRadioButton* b : {rbtArticleWithNewPages, rbtArticleWithExistingPages})
    connect(b, &QRadioButton::toggled, this, [this, b] { rbtArticleWithNewPagesClick(b); });
  // Wired for both directions: switching on asks for a file, switching off hides the file's name.
  connect(rbtICSCal, &QRadioButton::toggled, this, [this] { rbtICSCalClick(); });

  // The lists.
  connect(btnNewAlbumAddPics, &QToolButton::clicked, this, [this] { btnNewAlbumAddPicsClick(); });
  connect(btnNewCatalogueAddPics, &QToolButton::clicked, this, [this] { btnNewCatalogueAddPicsClick(btnNewCatalogueAddPics); });
  connect(btnAddNewPagePics, &QToolButton::clicked, this,
          [this] { AddFiles(lbxNewPagePics, BrowsePictures(btnAddNewPagePics->text())); });
  connect(btnAddBkgImg, &QToolButton::clicked, this,
          [this] { AddFiles(lbxPageBkgImg, BrowsePictures(btnAddBkgImg->text())); });
  // Each row ties three buttons to the list they act on; KeepIndex is handed to MoveListEntry
  // unchanged.
  const struct {
    QToolButton *Up, *Down, *Delete;
    QListWidget* List;
    bool KeepIndex;
  } lists[] = {{btnNewPagePicsMoveUp, btnNewPagePicsMoveDown, btnNewPagePicsDelete, lbxNewPagePics, false},
               {PngSpeedButton3, PngSpeedButton4, PngSpeedButton5, lbxPageBkgImg, true},
               {btnNewAlbumMovePicUp, btnNewAlbumMovePicDown, btnNewAlbumDeletePic, lbxNewAlbumPics, false},
               {PngSpeedButton6, PngSpeedButton7, PngSpeedButton8, lbxNewCataloguePics, false}};
  for (const auto& l : lists) {
    // The list and flag are copied into locals for the lambdas to capture, because the table is
    // gone by the time a button is clicked.
    QListWidget* list = l.List;
    const bool keep = l.KeepIndex;
    connect(l.Up, &QToolButton::clicked, this, [list, keep] { MoveListEntry(list, true, keep); });
    connect(l.Down, &QToolButton::clicked, this, [list, keep] { MoveListEntry(list, false, keep); });
    connect(l.Delete, &QToolButton::clicked, this, [list] { DeleteListEntry(list); });
  }
  for (QRadioButton* b : {rbtStartEmptyCatalogue, rbtStartImportCatalogue, rbtStartCatalogueWithPics})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtStartCatalogueWithPicsClick();
    });
  connect(btnNewArticleMoveUp, &QToolButton::clicked, this, [this] { btnNewArticleMoveClick(true); });
  connect(btnNewArticleMoveDown, &QToolButton::clicked, this, [this] { btnNewArticleMoveClick(false); });

  // The option sheets.
  // The user's choices; code that sets the counts runs the handlers itself where it must.
  connect(cbxNewTopicParags, &QComboBox::activated, this, [this] { cbxNewTopicParagsChange(); });
  connect(cbxNewTopicPanels, &QComboBox::activated, this, [this] { cbxNewTopicPanelsChange(); });
  connect(chkNoNavStruc, &QCheckBox::toggled, this, [this] { chkNoNavStrucClick(); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbtPageBkgColor, chkPageBkColorGradient, rbtPageBkgImg, rbtPageBkgVideo})
    connect(b, &QAbstractButton::toggled, this, [this] { rbtPageBkgColorClick(); });
  for (QRadioButton* b : {rbtPageNormal, rbtPageParallax})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtPageParallaxClick();
    });
  for (int i = 0; i < 3; ++i) {
    connect(chkPercent[i], &QCheckBox::toggled, this, [this] { chkPercent1Click(); });
    QCheckBox* plan = chkPlanPrice[i];
    // The plan handler is told which box changed, unlike the percentage and key figure handlers
    // around it.
    connect(plan, &QCheckBox::toggled, this, [this, plan] { chkPlanPrice1Click(plan); });
    connect(chkKeyFigure[i], &QCheckBox::toggled, this, [this] { chkKeyFigure1Click(); });
  }
  connect(sbAudioH5Browse, &QToolButton::clicked, this, [this] { sbAudioH5BrowseClick(); });
  connect(sbVideoH5Browse, &QToolButton::clicked, this, [this] { sbVideoH5BrowseClick(); });
  connect(htmAudioH5Info, &QLabel::linkActivated, this, [this] { htmAudioH5InfoAnchorClick(); });
  connect(htmVideoH5Info, &QLabel::linkActivated, this, [this] { htmVideoH5InfoAnchorClick(); });
  connect(imgMapLatLongHelp, &QToolButton::clicked, this, [this] { imgMapLatLongHelpClick(); });
}

// Lets a click on either label act like a click on the option it describes, as a QLabel has no
// clicked signal. The event is then passed on, so the label still receives it.
bool TZvNewTopicPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && (watched == lblArticlesNewPage || watched == lblArticlesParag))
    rbtArticleWithNewPagesClick(watched);
  return QWidget::eventFilter(watched, event);
}

void TZvNewTopicPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, for instance when the window is restored.
  // Skipping it keeps the group the user has chosen.
  if (!event->spontaneous()) tabCreateTopicShow();
}

// ---- the types ----

QRadioButton* TZvNewTopicPage::TypeButton(TZvNewTopicType type) const {
  switch (type) {
  case T::Page: return rbtAddPage;
  case T::Article: return rbtAddArticle;
  case T::Album: return rbtAddAlbum;
  case T::Catalogue: return rbtAddCatalogue;
  case T::Collection: return rbtAddCollection;
  case T::Calendar: return rbtAddCalendar;
  case T::Booking: return rbtAddBooking;
  case T::Intro: return rbtAddIntro;
  case T::Group: return rbtAddGroup;
  case T::None: break;
  }
  // Only T::None gets here. Callers use the button without a null test, so they must stay below
  // that value.
  return nullptr;
}

TZvNewTopicType TZvNewTopicPage::CheckedType() const {
  for (int t = 0; t < int(T::None); ++t)
    if (TypeButton(T(t))->isChecked()) return T(t);
  return T::None;
}

QString TZvNewTopicPage::GetUniqueNewTopicName(const QString& proposed) const {
  const TZvSite* site = AppServices().CurrentSite();
  // Without a site there are no names to clash with, so the proposal is returned unchanged.
  return site ? site->GetUniqueTopicName(proposed, 0) : proposed;
}

void TZvNewTopicPage::SetNewTopicDefaultName() {
  // Once the user has typed a name, changing the type no longer replaces it.
  if (FNewTopicNameChanged) return;
  // The first kind checked in this order names the topic; a page otherwise.
  T named = T::Page;
  for (T t : {T::Album, T::Collection, T::Catalogue, T::Calendar, T::Booking, T::Article, T::Group, T::Intro})
    if (TypeButton(t)->isChecked()) {
      named = t;
      break;
    }
  {
    // setText runs edtNewTopicNameChange; while the hold lasts, the default name is not mistaken
    // for one the user typed.
    const auto updating = H.HoldUpdating();
    edtNewTopicName->setText(GetUniqueNewTopicName(ZvTr(kTypes[int(named)].Name)));
  }
  FNewTopicNameChanged = false;
}

void TZvNewTopicPage::edtNewTopicNameChange() {
  if (!H.Updating()) FNewTopicNameChanged = true;
}

// Brings the page in line with the checked type: bold caption, templates, default name, option
// sheet and group controls. The type is read from the buttons, not from Sender. Sender only
// separates a user's choice from a refresh, for which StartNewTopic and tabCreateTopicShow pass
// nullptr.
void TZvNewTopicPage::rbtAddTopicTypeClick(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  // Which topics can be offered depends on the type, so the list is refilled, or emptied for types
  // that do not use it.
  FillArticleTopics();
  const T type = CheckedType();
  for (int t = 0; t < int(T::None); ++t) {
    QRadioButton* b = TypeButton(T(t));
    QFont f = b->font();
    f.setBold(b->isChecked());
    b->setFont(f);
    // A type chosen, or the page shown without the templates of its type (opened from the
    // topic list, where nothing chose a type): the type's templates.
    const QString key = QString::fromLatin1(kTypes[t].Key);
    // A refresh with a matching key keeps the templates on show, except when crmWireFrames is off
    // and the host has a preview.
    if (b->isChecked() && (Sender || FTemplates.Key != key || (!crmWireFrames && H.Preview())))
      BuildTopicTemplatesPage(key, true);
    // Sized after the font change, because a bold caption needs more width.
    AutoSizeRadioButton(b);
  }
  SetNewTopicDefaultName();
  const bool articleOrGroup = type == T::Article || type == T::Group;
  chkHideNewTopicInMenu->setVisible(!articleOrGroup);

  // Types that set no caption of their own below, such as a booking or the introduction page, keep
  // this one.
  lblStartingTemplate->setText(ZvTr(kTypes[0].Caption));
  switch (type) {
  case T::Album:
    lblStartingTemplate->setText(ZvTr(kTypes[int(type)].Caption));
    pgcControlNewTopic->setCurrentWidget(tabNewAlbum);
    break;
  case T::Catalogue:
  case T::Collection: {
    pgcControlNewTopic->setCurrentWidget(tabNewCatalogue);
    lblStartingTemplate->setText(ZvTr(kTypes[int(type)].Caption));
    rbtStartEmptyCatalogue->setText(ZvTr("Start with an empty catalog"));
    const bool collection = type == T::Collection;
    rbtStartCatalogueWithPics->setText(collection ? ZvTr("Start your catalog from pictures (1 picture = 1 page or item)")
                                                  : ZvTr("Start a catalog from pictures (1 picture = 1 product)"));
    rbtStartImportCatalogue->setVisible(!collection);
    // The import option is hidden for a collection. If it was checked for a catalogue before the
    // switch, the choice moves to the empty start, so that no invisible option stays in force.
    if (collection && rbtStartImportCatalogue->isChecked()) rbtStartEmptyCatalogue->setChecked(true);
    AutoSizeRadioButton(rbtStartEmptyCatalogue);
    AutoSizeRadioButton(rbtStartCatalogueWithPics);
    // Comes after the possible change of option above, so the panel follows the final choice.
    SetControlsEnabled(pnlStartCatalogueWithPics, {}, rbtStartCatalogueWithPics->isChecked(), true);
    break;
  }
  case T::Booking: pgcControlNewTopic->setCurrentWidget(tabNewBooking); break;
  case T::Calendar:
    lblStartingTemplate->setText(ZvTr(kTypes[int(type)].Caption));
    pgcControlNewTopic->setCurrentWidget(tabNewCalendar);
    rbtEmptyCal->setChecked(true);
    // Called directly because setChecked emits nothing when the empty calendar was already chosen.
    // With the import option off it opens no dialog and just hides the file name.
    rbtICSCalClick();
    break;
  case T::Article:
  case T::Group: {
    const bool article = type == T::Article;
    lblStartingTemplate->setText(ZvTr(kTypes[int(type)].Caption));
    htmIntroArticle->setText(site ? GetAdviceMsg(*site, article ? 8 : 7, false, true) : QString());
    const QString click = ZvTr("(click below)");
    // The hint borrows the first word of a translated text. "(click below)" has its blank at 6, so
    // "(click" is kept and the label ends in "(click+CTRL)". A translation without a blank leaves
    // only "+CTRL)".
    const qsizetype blank = click.indexOf(u' ');
    lblTopicsArticle->setText(ZvTr(article ? ZvTrNoop("Select the topics that belong to your article")
                                           : ZvTrNoop("Select the topics that belong to your group")) +
                              u' ' + (blank >= 0 ? click.left(blank) : QString()) + QStringLiteral("+CTRL)"));
    lblArticlesParag->setText(ZvTr("Paragraphs").toLower());
    AutoSizeRadioButton(rbtArticleWithNewPages);
    // The null sender leaves the chosen option alone and only updates which controls are enabled.
    rbtArticleWithNewPagesClick(nullptr);
    pnlNewArticleOptions->setVisible(article);
    pnlTopicsArticle->setVisible(true);
    pgcControlNewTopic->setCurrentWidget(tabNewArticle);
    break;
  }
  case T::Intro: pgcControlNewTopic->setCurrentWidget(tabSiteIntro); break;
  case T::Page:
  case T::None:
    pgcControlNewTopic->setCurrentWidget(tabNewPage);
    // Runs on a refresh too, so the paragraph choice returns to entry 4 each time the page type is
    // applied.
    cbxNewTopicParags->setCurrentIndex(type == T::Page ? 4 : 0);
    break;
  }

  chkNewTopicParagLinks->setVisible(type != T::Intro);
  pnlIntroPageOptions->setVisible(type == T::Intro);
  pnlLinkIntroPage->setVisible(site && !site->GetSiteIntroPageUID().isEmpty());
  // Joining a group needs at least one entry in the list. Articles, groups and the introduction
  // page are not offered it.
  const bool groupable = cbxAddToGroup->count() > 0 && !articleOrGroup && type != T::Intro;
  SetControlsEnabled(pnlAddToGroup, {}, groupable, true);
  // The group list follows its check box.
  if (groupable) chkAddToGroupClick();
}

void TZvNewTopicPage::rbtArticleWithNewPagesClick(QObject* Sender) {
  // Also stops the nested call that the setChecked below causes through the toggled signal.
  if (H.Updating()) return;
  // A group is always made from existing topics, so its list stays enabled whatever the article
  // options say.
  if (CheckedType() == T::Group) {
    SetControlsEnabled(pnlTopicsArticle, {}, true, true);
    return;
  }
  if ((Sender == lblArticlesNewPage || Sender == lblArticlesParag) && !rbtArticleWithNewPages->isChecked()) {
    // The hold makes the toggled handlers return early, so the controls below are updated once, by
    // this call.
    const auto updating = H.HoldUpdating();
    rbtArticleWithNewPages->setChecked(true);
  }
  const bool withNew = rbtArticleWithNewPages->isChecked();
  cbxArticlesNewPageCount->setEnabled(withNew);
  cbxArticlesParagCount->setEnabled(withNew);
  // Picking from the existing topics is the alternative to new pages, so the topic list and the
  // two counts follow different options.
  SetControlsEnabled(pnlTopicsArticle, {}, rbtArticleWithExistingPages->isChecked(), true);
}

void TZvNewTopicPage::rbtICSCalClick() {
  if (rbtICSCal->isChecked()) {
    TDVIniFile& ini = SettingsIni();
    const QStringList files =
        FOpenFiles(ZvTr("Select a iCalendar file"), ini.ReadString(kGeneralSection, kLastICSFolder, QString()),
                   ZvTr("iCalendar file|*.ics"), false);
    // If the user cancels, or the path is not an existing file, the remembered folder and the file
    // name shown before stay as they were.
    if (!files.isEmpty() && QFileInfo(files.first()).isFile()) {
      const QFileInfo chosen(files.first());
      // absolutePath returns the folder without a closing slash, so one is added: "/cal/a.ics" is
      // remembered as "/cal/".
      ini.WriteString(kGeneralSection, kLastICSFolder, chosen.absolutePath() + u'/');
      lblICSFilename->setText(chosen.absoluteFilePath());
    }
  }
  lblICSFilename->setVisible(rbtICSCal->isChecked());
}

void TZvNewTopicPage::chkAddToGroupClick() { cbxAddToGroup->setEnabled(chkAddToGroup->isChecked()); }

void TZvNewTopicPage::FillArticleTopics() {
  // Emptied before the type is tested, so a type that takes no topics is not left with rows from
  // an earlier choice.
  lbxTopicsArticle->clear();
  const T type = CheckedType();
  if (type != T::Article && type != T::Group) return;
  if (const TZvSite* site = AppServices().CurrentSite()) {
    for (TZvTopic* topic : *site->TopicList()) {
      const QString kind = topic->GetType();
      // Groups, external links and mega menus are not offered as members.
      if (kind == QLatin1String("group") || kind == QLatin1String("external") || kind == QLatin1String("megamenu")) continue;
      // A topic that already has a parent is left out, so it cannot be claimed by a second group.
      if (!topic->GetParentTopicUID().isEmpty()) continue;
      // An article accepts plain pages only; a group also accepts albums, catalogues, calendars
      // and the like.
      if (type == T::Article && kind != QLatin1String("page")) continue;
      auto* item = new QListWidgetItem(NameWithTitle(*topic), lbxTopicsArticle);
      // The row keeps the topic's bare address and does not own it, so the list must be refilled
      // after topics are deleted.
      item->setData(Qt::UserRole, QVariant::fromValue(quintptr(topic)));
    }
  }
  if (type == T::Article) {
    // The defaults apply only while nothing is selected, so a refresh keeps the user's navigation
    // choices.
    if (cbxArticleNavTypeTop->currentIndex() < 0) cbxArticleNavTypeTop->setCurrentIndex(1);
    if (cbxArticleNavTypeBottom->currentIndex() < 0) cbxArticleNavTypeBottom->setCurrentIndex(0);
  }
}

// ---- showing and opening the page ----

void TZvNewTopicPage::tabCreateTopicShow() {
  // Rebuilds the group list from the site, preselects the group of the current topic and finally
  // applies the checked type. That last step reads the number of group entries, so the list must
  // be complete by then.
  TZvSite* site = AppServices().CurrentSite();
  // The count includes entry 0, which is no topic, so cancelling needs at least one further entry
  // to return to.
  dvlCreateTopicCancel->setEnabled(H.TopicList().Count() > 1);
  // A site has one introduction page, so the type is offered only while none is set.
  rbtAddIntro->setEnabled(site && site->GetSiteIntroPageUID().isEmpty());

  cbxAddToGroup->clear();
  if (site) {
    for (TZvTopic* topic : *site->TopicList()) {
      const QString label = topic->GetTopicGroupName();
      if (!label.isEmpty()) {
        const int first = cbxAddToGroup->findText(label, Qt::MatchExactly);
        if (first < 0 || EntryTopic(cbxAddToGroup, first)) cbxAddToGroup->addItem(label);
      }
      if (topic->GetType() == QLatin1String("group")) {
        cbxAddToGroup->addItem(NameWithTitle(*topic));
        // Only group topics get this role, which is how EntryTopic tells them from menu labels
        // with the same text.
        cbxAddToGroup->setItemData(cbxAddToGroup->count() - 1, QVariant::fromValue(quintptr(topic)), kGroupTopicRole);
      }
    }
  }
  const bool entries = cbxAddToGroup->count() > 0;
  SetControlsEnabled(pnlAddToGroup, {}, entries, true);

  TZvTopic* current = H.CurrentTopic();
  // The frame's current topic is a real topic (pseudo-pages leave it empty).
  FNewTopicFromGroup = current && (current->GetType() == QLatin1String("group") || current->GetParentTopic());
  {
    const auto updating = H.HoldUpdating();
    chkAddToGroup->setChecked(FNewTopicFromGroup);
  }
  cbxAddToGroup->setEnabled(entries && FNewTopicFromGroup);
  // QComboBox selects the first row added to an empty list. The reset lets the test further down
  // see whether the search has found a group.
  cbxAddToGroup->setCurrentIndex(-1);
  if (entries && FNewTopicFromGroup) {
    const TZvTopic* parent = current->GetParentTopic();
    // A topic inside a group leads to its parent, and a group leads to itself, so a new topic
    // started from either joins the same group.
    const QString uid = parent ? parent->GetTopicUID() : current->GetTopicUID();
    for (int i = 0; i < cbxAddToGroup->count(); ++i)
      if (const TZvTopic* g = EntryTopic(cbxAddToGroup, i); g && g->GetTopicUID() == uid) {
        cbxAddToGroup->setCurrentIndex(i);
        break;
      }
  }
  // With no group matched, the first entry is selected, so the list shows a usable choice as soon
  // as the box is checked.
  if (cbxAddToGroup->currentIndex() < 0 && entries) cbxAddToGroup->setCurrentIndex(0);
  // Shown without a type chosen (opened from the topic list): a page, as a new topic starts.
  if (CheckedType() == T::None) rbtAddPage->setChecked(true);
  rbtAddTopicTypeClick(nullptr);
}

// Puts the page back to its starting values and then shows it. The reset comes first because
// showing the page runs tabCreateTopicShow, which applies the checked type again.
void TZvNewTopicPage::StartNewTopic(QObject* Sender) {
  for (QListWidget* list : {lbxNewAlbumPics, lbxNewCataloguePics, lbxNewPagePics}) list->clear();
  rbtAddPage->setChecked(true);
  pgcControlNewTopic->setCurrentIndex(0);
  rbtPageNormal->setChecked(true);
  pgcPageOptions->setCurrentWidget(tabPageNormalOptions);
  rbtPageBkgImg->setChecked(true);
  const TColorValue colors[] = {RgbToColor(0xFF, 0xC5, 0x36), RgbToColor(0xFF, 0xCC, 0xCC), RgbToColor(0xCC, 0xCC, 0xFF),
                                RgbToColor(0xCC, 0xFF, 0xCC), RgbToColor(0x99, 0x66, 0x99)};
  for (int i = 0; i < 5; ++i) clrBkg[i]->SetSelected(colors[i]);
  chkNoNavStruc->setChecked(true);

  // Map and contact defaults: the site's name, the organisation's address, else a sample place.
  TZvSite* site = AppServices().CurrentSite();
  edtMapTitle->setText(site ? site->GetName() : QString());
  QString address = site ? site->GetOrganizationAddress() : QString();
  const QString sample = ZvTr("Your Company, 999 Dovran Blvd, Los Angeles, CA 91350");
  // Removes the sample's company part if the site's address contains it. In the English text the
  // comma is at 12, so the 13 characters "Your Company," are cut out, and the trimming below
  // removes the blank left behind.
  const qsizetype comma = sample.indexOf(u',');
  if (comma >= 0) {
    const QString company = sample.left(comma + 1);
    const qsizetype at = address.indexOf(company);
    if (at >= 0) address.remove(at, company.size());
  }
  address = address.trimmed();
  // A real address gets the store's country and state, named in the interface language.
  if (!address.isEmpty() && site)
    address += u'\n' + GetCountryDisplayName(site->GetSC_StoreCnt() + site->GetSC_StoreSta(),
                                             LCIDFromLanguageCode(GetUILangCode()), true);
  // An address that is empty after the clean-up is replaced by the sample place, so the map field
  // has something to show.
  mmoAddress->setPlainText(address.isEmpty() ? GetSampleMapLocation(true, false) : address);
  const QString position = GetSampleMapLocation(true, true);
  // The position is one text split at its first comma: the part before it is the latitude, the
  // rest the longitude.
  edtMapLatitude->setText(position.section(u',', 0, 0).trimmed());
  edtMapLongitude->setText(position.section(u',', 1).trimmed());

  // Must be cleared before the type is applied below, or a name typed for an earlier topic would
  // block the new default name.
  FNewTopicNameChanged = false;
  chkUpdateMenu->setChecked(false);
  // Hiding from the menu is preset only when no control started the page and the host holds a link
  // waiting for its new topic.
  chkHideNewTopicInMenu->setChecked(!Sender && H.ParentTopicLink());
  cbxNewTopicParags->setCurrentIndex(4);
  cbxNewTopicPanels->setCurrentIndex(0);
  chkNewTopicParagLinks->setChecked(true);
  chkNewTopicPanelLinks->setChecked(true);
  // Called directly because checking the page button emits nothing when it was checked already.
  rbtAddTopicTypeClick(nullptr);
  // setCurrentIndex does not emit activated, so the panel handler has to be run by hand after the
  // count is reset.
  cbxNewTopicPanelsChange();
  // Read before the page is shown, since afterwards a page that has just appeared looks the same
  // as one that was there all along.
  const bool wasVisible = isVisible();
  H.ShowPage(TZvTopicsPage::NewTopic);
  // The show event fills the group controls; a page already shown, or a frame not on the
  // screen, gets no show event.
  if (wasVisible || !isVisible()) tabCreateTopicShow();
}
