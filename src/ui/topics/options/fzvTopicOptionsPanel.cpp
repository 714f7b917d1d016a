// The topic options panel: its sections, which of them a topic type shows and in which
// order, their foldable titles, and the loading of every option when a topic becomes
// current. Loading writes nothing: the change handlers return while the frame's FUpdating is set.
#include "fzvTopicOptionsPanel.h"

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicsPartHost.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <iterator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogToggleParagConfig.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEventLog.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// Which sections a topic type shows.
enum TZvSectionRule { kEvery, kPage, kGroup, kCatalogue, kAlbum, kListing, kListingBlog, kNotExternal };

// Turns a rule from the table in ShowTopicSections into a yes or no for one type. The listing
// rules name the types that are left out, so an unknown or new type gets the share section, and
// the comment section if the site uses it, while kPage, kGroup, kCatalogue and kAlbum match a
// single type.
bool SectionShown(TZvSectionRule rule, const QString& type, bool siteUsesBlog) {
  static const QStringList notListing = {QStringLiteral("group"), QStringLiteral("external"),
                                         QStringLiteral("megamenu"), QStringLiteral("calendar"),
                                         QStringLiteral("booking")};
  switch (rule) {
  case kEvery: return true;
  case kPage: return type == QLatin1String("page");
  case kGroup: return type == QLatin1String("group");
  case kCatalogue: return type == QLatin1String("catalogue");
  case kAlbum: return type == QLatin1String("album");
  case kListing: return !notListing.contains(type);
  case kListingBlog: return siteUsesBlog && !notListing.contains(type);
  case kNotExternal: return type != QLatin1String("external") && type != QLatin1String("megamenu");
  }
  // Reached just for a value outside the enum, since each named rule returns above.
  return false;
}

// The type of a topic, "page" for an empty type.
QString TypeOf(const TZvTopic* topic) {
  const QString type = topic ? topic->GetType() : QString();
  return type.isEmpty() ? QStringLiteral("page") : type;
}

// The handlers in fzvTopicOptionsAccess.cpp write under these same paths, apart from the robots
// flag, which goes through a setter of the topic. The two sets of constants have to stay equal.
const QString kProtected = QStringLiteral("general.privacy.protected");
const QString kParaFxOnce = QStringLiteral("general.parafxonce");
const QString kDisableRobots = QStringLiteral("general.meta.disablerobots");
const QString kRssMode = QStringLiteral("general.rss.publishmode");
const QString kRssAutoAdd = QStringLiteral("general.rss.autoaddnewitems");

// The sitemap's change frequencies after "auto", in list order.
const char* const kChangeFreqs[] = {"hourly", "daily", "weekly", "monthly", "yearly", "never", "always"};

} // namespace

// Keeps the host and creates no controls. Build has to run before any other method that touches
// the widgets.
TZvTopicOptionsPanel::TZvTopicOptionsPanel(IZvTopicsPartHost& host) : H(host) {}

// The order of the calls matters. The sections come first because the others put their rows into
// them, and the switches come before the display section, which places chkToc, chkToogleParags and
// the local menu controls. The handlers come last, when every control exists, so values set while
// building reach none of them.
void TZvTopicOptionsPanel::Build(QWidget* host) {
  FHostWidget = host;
  BuildSections(host);
  // The switches sit in the display, comment and share sections.
  BuildSwitches();
  BuildDisplaySection();
  BuildSecuritySection();
  BuildSearchEngineSection();
  BuildFeedSection();
  ConnectHandlers();
}

// The host must already have a box layout: its layout is used without a null test and cast to
// QBoxLayout without a check.
void TZvTopicOptionsPanel::BuildSections(QWidget* host) {
  host->layout()->setContentsMargins(0, 0, 0, 0);
  // The fixed order of the sections, the one SelectTopic keeps.
  pnlDisplay = MakeOptionSection(host, "pnlDisplay", &dvlTopSettings, "dvlTopSettings", ZvTr("Topic settings"));
  pnlForceRefresh = MakeOptionSection(host, "pnlForceRefresh");
  pnlGroupLayout = MakeOptionSection(host, "pnlGroupLayout");
  pnlCatalogLayout = MakeOptionSection(host, "pnlCatalogLayout");
  pnlISBlog = MakeOptionSection(host, "pnlISBlog");
  pnlShare = MakeOptionSection(host, "pnlShare");
  pnlTopicSec = MakeOptionSection(host, "pnlTopicSec", &DVLabel3, "DVLabel3", ZvTr("Security"));
  pnlTopicSEO = MakeOptionSection(host, "pnlTopicSEO", &DVLabel14, "DVLabel14", ZvTr("Search engine optimization"));
  pnlTopicRSS = MakeOptionSection(host, "pnlTopicRSS", &DVLabel15, "DVLabel15", ZvTr("RSS"));
  pnlAlbumOptions = MakeOptionSection(host, "pnlAlbumOptions");
  // The stretch takes up the height left over and keeps the sections together at the top.
  // StackTopicSections inserts at index 0, so the stretch stays behind the sections.
  static_cast<QBoxLayout*>(host->layout())->addStretch(1);
  // Only these four sections were given a title; the others fold together with dvlTopSettings. The
  // first call puts the unfolded sign in front of each caption, which the rest of the code later
  // reads as the fold state.
  for (QToolButton* title : {dvlTopSettings, DVLabel3, DVLabel14, DVLabel15}) {
    SetSectionCaption(title, false, -1);
    connect(title, &QToolButton::clicked, this, [this, title] { dvlTopSettingsClick(title); });
  }
}

void TZvTopicOptionsPanel::BuildDisplaySection() {
  QWidget* display = SectionBody(pnlDisplay);
  QFormLayout* form = SectionForm(pnlDisplay);
  edtTF = Named(new QLineEdit(display), "edtTF");
  btnTFValidate = Named(new QToolButton(display), "btnTFValidate");
  btnTFValidate->setText(ZvTr("OK"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edtTF, 1);
  fileRow->addWidget(btnTFValidate);
  // These two are connected here and not in ConnectHandlers, so they are live from this point on,
  // while the rest of the panel is still being built.
  connect(edtTF, &QLineEdit::textChanged, this, [this] { edtTFChange(); });
  connect(btnTFValidate, &QToolButton::clicked, this, [this] { btnTFValidateClick(); });
  lblTF = Named(new QLabel(ZvTr("HTML file name"), display), "lblTF");
  lblTF->setBuddy(edtTF);
  form->addRow(lblTF, fileRow);
  chkDisableLocalSE = Check(display, "chkDisableLocalSE", ZvTrNoop("Exclude from the site's search engine"));
  chkShowParagLinkBtn = Check(display, "chkShowParagLinkBtn", ZvTrNoop("Show the link button of the paragraphs"));
  chkUnderConstruction = Check(display, "chkUnderConstruction", ZvTrNoop("Under construction"));
  chkNoNavStruct = Check(display, "chkNoNavStruct", ZvTrNoop("No navigation menu"));
  chkNoFrame = Check(display, "chkNoFrame", ZvTrNoop("No frame (no header, no menu)"));
  chkNoFooter = Check(display, "chkNoFooter", ZvTrNoop("No footer"));
  chkNoCache = Check(display, "chkNoCache", ZvTrNoop("Do not cache the page"));
  btnParagLinkBtnHelp = ToolButton(display, "btnParagLinkBtnHelp", ZvTrNoop("Help"), "help-circle-outline");
  for (QWidget* w : std::initializer_list<QWidget*>{chkDisableLocalSE, chkShowParagLinkBtn, chkUnderConstruction,
                                                    chkNoNavStruct, chkNoFrame, chkNoFooter, chkNoCache}) {
    // The box for the link button shares its row with a help button and so needs a layout of its
    // own, while the others take a row each. The loop keeps all of them in the order of the list.
    if (w != chkShowParagLinkBtn) {
      form->addRow(w);
      continue;
    }
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(w);
    linkRow->addWidget(btnParagLinkBtnHelp);
    linkRow->addStretch(1);
    form->addRow(linkRow);
  }
  // The local menu's help icon sits 8 pixels after its link.
  imgLocalMenuHlp = ToolButton(display, "imgLocalMenuHlp", ZvTrNoop("Help"), "help-circle-outline");
  auto* localMenuRow = new QHBoxLayout;
  localMenuRow->setSpacing(8);
  localMenuRow->addWidget(htmLocalMenuConfig);
  localMenuRow->addWidget(imgLocalMenuHlp);
  localMenuRow->addStretch(1);
  // The switch takes the label column and the link with its help icon the field column. Both the
  // switch and the link must exist by now, which is why BuildSwitches runs earlier.
  form->addRow(chkTopicLocalMenu, localMenuRow);
  chkParaEffectOnce = Check(display, "chkParaEffectOnce", ZvTrNoop("Play the paragraph effects only once"));
  imgParagEffectOnce = ToolButton(display, "imgParagEffectOnce", ZvTrNoop("Help"), "help-circle-outline");
  form->addRow(chkToc);
  form->addRow(chkParaEffectOnce, imgParagEffectOnce);
  // How folding paragraphs behave, beside their switch.
  auto* htmToggleParagsConfig =
      Named(new QLabel(QStringLiteral("(<a href=\"dummy\">") + ZvTr("configure...") + QStringLiteral("</a>)"), display),
            "htmToggleParagsConfig");
  htmToggleParagsConfig->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  form->addRow(chkToogleParags, htmToggleParagsConfig);
  // The address "dummy" is not opened, because a QLabel follows links by itself only if told to.
  // The click just sends this signal, and the preview is reloaded only if the folding dialog
  // reports success.
  connect(htmToggleParagsConfig, &QLabel::linkActivated, this, [this] {
    if (H.CurrentTopic() && ConfigureParagFolding(
                                *H.CurrentTopic(), chkToogleParags,
                                [this](QDialog& d) { return H.Seams().ExecChoiceDialog(d); }, H.Widget()))
      H.ReloadPreview();
  });

  // The periodic reload of pages.
  QWidget* refresh = SectionBody(pnlForceRefresh);
  chkForceRefresh = Check(refresh, "chkForceRefresh", ZvTrNoop("Refresh the page automatically"));
  updRefreshInterval = Named(new QSpinBox(refresh), "updRefreshInterval");
  // The spin box forces values into 5 to 300 seconds, including those set by Load: a stored 2
  // would show as 5. Since loading writes nothing back, the topic keeps its 2 until the user
  // changes the number.
  updRefreshInterval->setRange(5, 300);
  updRefreshInterval->setSuffix(QStringLiteral(" s"));
  SectionForm(pnlForceRefresh)->addRow(chkForceRefresh);
  SectionForm(pnlForceRefresh)->addRow(ZvTr("Every"), updRefreshInterval);
}

void TZvTopicOptionsPanel::BuildSecuritySection() {
  QWidget* sec = SectionBody(pnlTopicSec);
  QFormLayout* form = SectionForm(pnlTopicSec);
  chkProtected = Check(sec, "chkProtected", ZvTrNoop("Protected page"));
  // Both radio buttons have the same parent, which makes Qt treat them as one group: switching one
  // on switches the other off, although they sit in different rows.
  rbtPassword = Named(new QRadioButton(ZvTr("Password"), sec), "rbtPassword");
  rbtLogin = Named(new QRadioButton(ZvTr("Login"), sec), "rbtLogin");
  edtPassword = Named(new QLineEdit(sec), "edtPassword");
  chkShowPassword = Check(sec, "chkShowPassword", ZvTrNoop("Show"));
  auto* pwRow = new QHBoxLayout;
  pwRow->addWidget(edtPassword, 1);
  pwRow->addWidget(chkShowPassword);
  form->addRow(chkProtected);
  form->addRow(rbtPassword);
  form->addRow(pwRow);
  btnSelectUsers = Named(new QToolButton(sec), "btnSelectUsers");
  btnSelectUsers->setText(ZvTr("Authorized users"));
  auto* usersRow = new QHBoxLayout;
  usersRow->addWidget(rbtLogin);
  usersRow->addWidget(btnSelectUsers);
  usersRow->addStretch(1);
  form->addRow(usersRow);
  // The password shows only while the user asks for it.
  edtPassword->setEchoMode(QLineEdit::Password);
}

void TZvTopicOptionsPanel::BuildSearchEngineSection() {
  QWidget* seo = SectionBody(pnlTopicSEO);
  QFormLayout* form = SectionForm(pnlTopicSEO);
  edtMETATitle = Named(new QLineEdit(seo), "edtMETATitle");
  mmoMETADescription = Named(new QPlainTextEdit(seo), "mmoMETADescription");
  // Room for about five lines of text in the panel's font; a longer description scrolls.
  mmoMETADescription->setMaximumHeight(H.Widget()->fontMetrics().height() * 5);
  chkMETADisableRobots = Check(seo, "chkMETADisableRobots", ZvTrNoop("Do not index this page"));
  cbxSitemapPriority = Named(new QComboBox(seo), "cbxSitemapPriority");
  cbxSitemapPriority->addItem(ZvTr("auto"));
  // Adds eleven entries after "auto", so the list has twelve and the number n in tenths sits at
  // index n + 1: "0.7" is entry 8. The sitemap handler and Load both count on that shift by one.
  for (int i = 0; i <= 10; ++i) cbxSitemapPriority->addItem(QString::number(i / 10.0, 'f', 1));
  cbxSitemapChangeFreq = Named(new QComboBox(seo), "cbxSitemapChangeFreq");
  cbxSitemapChangeFreq->addItem(ZvTr("auto"));
  // The words are shown as they are stored, without translation. Their order is shared with the
  // table in cbxSitemapChangeFreqChange, which looks the word up by index.
  for (const char* f : kChangeFreqs) cbxSitemapChangeFreq->addItem(QString::fromLatin1(f));
  // Captions with "<" in them are shown as plain text.
  lblMETATitle = Named(new QLabel(ZvTr("Meta <title>"), seo), "lblMETATitle");
  lblMETADescription = Named(new QLabel(ZvTr("Meta <description>"), seo), "lblMETADescription");
  for (QLabel* l : {lblMETATitle, lblMETADescription}) l->setTextFormat(Qt::PlainText);
  lblMETATitle->setBuddy(edtMETATitle);
  lblMETADescription->setBuddy(mmoMETADescription);
  // The numbers in these two tips repeat the limits in UpdateTopicSEOWarnings and have to be
  // changed along with them.
  lblMETATitle->setToolTip(ZvTr("Recommended: 10 to 69 characters"));
  lblMETADescription->setToolTip(ZvTr("Recommended: less than 268 characters"));
  edtMETATitle->setPlaceholderText(ZvTr("<page title>"));
  imgSitemapPriorityInfo = ToolButton(seo, "imgSitemapPriorityInfo", ZvTrNoop("SEO help"), "help-circle-outline");
  auto* priorityRow = new QHBoxLayout;
  priorityRow->addWidget(cbxSitemapPriority, 1);
  priorityRow->addWidget(imgSitemapPriorityInfo);
  form->addRow(lblMETATitle, edtMETATitle);
  form->addRow(lblMETADescription, mmoMETADescription);
  form->addRow(chkMETADisableRobots);
  form->addRow(ZvTr("Sitemap priority"), priorityRow);
  form->addRow(ZvTr("Change frequency"), cbxSitemapChangeFreq);
  // Page metadata: the keywords and date dialog, and the hidden head code button.
  BuildMetaButtons(seo, form);
}

void TZvTopicOptionsPanel::BuildFeedSection() {
  QWidget* rss = SectionBody(pnlTopicRSS);
  QFormLayout* form = SectionForm(pnlTopicRSS);
  rbtRSSModeNone = Named(new QRadioButton(ZvTr("None"), rss), "rbtRSSModeNone");
  rbtRSSModeAll = Named(new QRadioButton(ZvTr("All"), rss), "rbtRSSModeAll");
  rbtRSSModeManual = Named(new QRadioButton(ZvTr("Manual"), rss), "rbtRSSModeManual");
  chkRSSAutoAddNewItems = Check(rss, "chkRSSAutoAddNewItems", ZvTrNoop("Add new items automatically"));
  lbxRSSItems = Named(new QListWidget(rss), "lbxRSSItems");
  for (QWidget* w : std::initializer_list<QWidget*>{rbtRSSModeNone, rbtRSSModeAll, rbtRSSModeManual,
                                                    chkRSSAutoAddNewItems, lbxRSSItems})
    form->addRow(w);
  // Its own loading decides when the feed section shows.
  pnlTopicRSS->hide();
}

// Writes the fold state into the title itself as a leading sign, and that sign is the only record
// of it: the other methods read the state back from the text. A negative Left leaves the title
// where it is.
void TZvTopicOptionsPanel::SetSectionCaption(QToolButton* Label, bool Collapsed, int Left) {
  if (!Label) return;
  if (Left >= 0) Label->move(Left, Label->y());
  Label->setCursor(Qt::PointingHandCursor);
  QString text = Label->text();
  // Both signs are taken out before the new one goes in front, so calling this again and again
  // does not pile them up. A caption must not contain either sign itself, because all occurrences
  // are removed.
  text.remove(GetTreeNodeGlyph(true)).remove(GetTreeNodeGlyph(false));
  Label->setText(GetTreeNodeGlyph(Collapsed) + u' ' + text.trimmed());
}

// Gives the top title the wording for the current type while keeping its fold state, or unfolds it
// first if asked. Without a topic the type is empty and the general wording is used. It changes
// the title and not the sections below it.
void TZvTopicOptionsPanel::SetTopSettingsCaption(bool unfold) {
  if (unfold) SetSectionCaption(dvlTopSettings, false, -1);
  const QString type = H.CurrentTopic() ? TypeOf(H.CurrentTopic()) : QString();
  const QString caption = type == QLatin1String("album")       ? ZvTr("Album settings")
                          : type == QLatin1String("catalogue") ? ZvTr("Catalog settings")
                          : type == QLatin1String("group")     ? ZvTr("Group settings")
                                                               : ZvTr("Topic settings");
  // The state has to be read before setText, which replaces the whole text including the sign. A
  // title without the unfolded sign counts as folded.
  const bool collapsed = !dvlTopSettings->text().startsWith(GetTreeNodeGlyph(false));
  dvlTopSettings->setText(caption);
  SetSectionCaption(dvlTopSettings, collapsed, -1);
}

// Returns the sections in the order of the layout, from top to bottom. It asks isHidden and not
// isVisible, because a section of a panel that is not on screen is not visible either, though
// nobody has hidden it. The stretch at the end has no widget and is passed over.
QList<QWidget*> TZvTopicOptionsPanel::ShownSections() const {
  QList<QWidget*> shown;
  const QLayout* l = FHostWidget->layout();
  for (int i = 0; i < l->count(); ++i)
    if (QWidget* w = l->itemAt(i)->widget(); w && !w->isHidden()) shown << w;
  return shown;
}

// The sections of the current topic's type, with the rows that depend on the type.
void TZvTopicOptionsPanel::ShowTopicSections() {
  const QString type = TypeOf(H.CurrentTopic());
  const TZvSite* site = AppServices().CurrentSite();
  const bool blog = site && site->GetUseISBlog();
  // The feed section is not in the table because FillRSSItems and UpdateProtectionControls decide
  // about it, and the display section is missing because it is shown for each type.
  const struct {
    QWidget* section;
    TZvSectionRule rule;
  } table[] = {{pnlForceRefresh, kPage},    {pnlGroupLayout, kGroup}, {pnlCatalogLayout, kCatalogue},
               {pnlISBlog, kListingBlog},   {pnlShare, kListing},     {pnlTopicSec, kNotExternal},
               {pnlTopicSEO, kNotExternal}, {pnlAlbumOptions, kAlbum}};
  // Read from the title's sign, so a caller that changes the fold state has to update the caption
  // before it calls this method.
  const bool folded = !dvlTopSettings->text().startsWith(GetTreeNodeGlyph(false));
  for (const auto& row : table) {
    // Security and search engines have titles of their own and stay when the top title is folded.
    // The other six rows belong under the top title and vanish with it. For a folded album
    // pnlAlbumOptions is hidden, while pnlTopicSec still shows.
    const bool typeSection = row.section != pnlTopicSec && row.section != pnlTopicSEO;
    row.section->setVisible(SectionShown(row.rule, type, blog) && !(folded && typeSection));
  }
  // The section itself stays because it carries the title the user has to click to unfold it
  // again. Folding hides just its body.
  pnlDisplay->show();
  SectionBody(pnlDisplay)->setVisible(!folded);
  // Rows of pages only; the comment choices end at the first box for albums and catalogues.
  const bool page = type == QLatin1String("page");
  for (QWidget* w : std::initializer_list<QWidget*>{chkToc, chkParaEffectOnce, chkToogleParags})
    SectionForm(pnlDisplay)->setRowVisible(w, page);
  // Set in both directions on each call, since the rows hidden for an album have to come back when
  // a page follows.
  const bool itemsOnly = type == QLatin1String("album") || type == QLatin1String("catalogue");
  for (QWidget* w : std::initializer_list<QWidget*>{rbtISBlogTopic, rbtISBlogAllPara})
    SectionForm(pnlISBlog)->setRowVisible(w, !itemsOnly);
}

// Puts the sections under the top title back into their fixed order. pnlShare goes to index 0
// first and each later one pushes it down. For a page with the site's comments on, the top ends up
// as pnlDisplay, pnlForceRefresh, pnlISBlog, pnlShare.
void TZvTopicOptionsPanel::StackTopicSections() {
  auto* l = static_cast<QBoxLayout*>(FHostWidget->layout());
  // Moved to the top in this order, they end up stacked the other way round.
  for (QWidget* w : {pnlShare, pnlISBlog, pnlCatalogLayout, pnlGroupLayout, pnlForceRefresh, pnlDisplay}) {
    // A hidden section keeps its old place and may slip below others. That does not show, and the
    // next call after it appears sorts it in, so this method has to run after ShowTopicSections.
    if (w->isHidden()) continue;
    l->removeWidget(w);
    l->insertWidget(0, w);
  }
}

// One handler for all four titles. The variable collapsed holds the state before the click and so
// equals the visibility wanted after it: a folded title gives true, its caption turns to unfolded
// and its body is shown.
void TZvTopicOptionsPanel::dvlTopSettingsClick(QToolButton* Sender) {
  if (!Sender) return;
  const bool collapsed = !Sender->text().startsWith(GetTreeNodeGlyph(false));
  // Has to come before ShowTopicSections, which reads the fold state from this caption. The other
  // way round it would still find the title folded and hide the sections that are to appear.
  SetSectionCaption(Sender, !collapsed, -1);
  if (Sender != dvlTopSettings) {
    // The title is a child of its section, so the parent leads to the body that belongs to it, and
    // no table of titles and sections is needed.
    if (QWidget* section = Sender->parentWidget()) SectionBody(section)->setVisible(collapsed);
  } else if (collapsed && H.CurrentTopic()) {
    // Unfolding cannot simply show all six sections that folding hides, because the type of the
    // topic decides which of them apply, so the choice is made anew.
    ShowTopicSections();
    StackTopicSections();
  } else {
    // Reached when the top title is folded, or unfolded without a topic. In the second case just
    // the body of the display section comes back, since no type is there to choose the others.
    SectionBody(pnlDisplay)->setVisible(collapsed);
    if (!collapsed)
      for (QWidget* w : {pnlAlbumOptions, pnlForceRefresh, pnlGroupLayout, pnlISBlog, pnlShare, pnlCatalogLayout})
        w->hide();
  }
  FHostWidget->adjustSize();
}

// The topic must not be null, whereas the site may be. The method does not set the updating flag
// for the controls it fills, so the caller has to hold it, or the handlers would write values back
// half-way through. The topic must also be the host's current one, because the three methods
// called at the end ask the host and not this parameter.
void TZvTopicOptionsPanel::Load(TZvTopic* t) {
  TZvSite* site = AppServices().CurrentSite();
  TXMLTag* x = t->XMLData();
  const QString type = TypeOf(t);
  const bool normal = type != QLatin1String("external") && type != QLatin1String("megamenu");

  edtTF->setText(
      site ? site->ReadLocString(x->FindTag(QStringLiteral("general")), QStringLiteral("htmlfilename"), QString())
           : QString());
  // Without a name of its own the page is written under the name made from its title: the edit
  // shows it greyed, so that it says what it holds before anything is typed.
  edtTF->setPlaceholderText(normal && edtTF->text().isEmpty() ? t->GetTopicHTMLFilename() : QString());
  // An empty palette drops any colour set on the edit itself, so a mark made for the previous
  // topic does not stay.
  edtTF->setPalette(QPalette());
  edtTF->setEnabled(normal);
  // Comes after setText, which sends textChanged to edtTFChange. The name just loaded is the
  // stored one, so there is nothing to confirm yet.
  btnTFValidate->setEnabled(false);
  chkDisableLocalSE->setChecked(t->GetDisableLocalSearchEng());
  chkDisableLocalSE->setEnabled(normal);
  H.ItemCommands().EnableWatermarkPics(type != QLatin1String("calendar") && type != QLatin1String("booking") &&
                                       type != QLatin1String("group"));

  chkProtected->setChecked(x->ReadBool(kProtected, false));
  edtPassword->setText(t->GetPassword());
  // The password is shown only where the site's choice says so; hidden unless stored otherwise.
  chkShowPassword->setChecked(
      site && !site->ReadBoolSetting(QStringLiteral("site.host"), QStringLiteral("hide_password"), true));
  // Set here as well as in chkShowPasswordClick, because toggled is not sent when the box already
  // had the wanted state, and the edit has to match in that case too.
  edtPassword->setEchoMode(chkShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
  // Any mode other than "password" shows as login.
  const bool byPassword = t->GetProtectionMode() == QLatin1String("password");
  rbtPassword->setChecked(byPassword);
  // Both calls are needed. Qt does not let the checked button of such a group be switched off by
  // itself, so going from password to login works through this line, which switches the other
  // button off.
  rbtLogin->setChecked(!byPassword);

  chkShowParagLinkBtn->setChecked(t->GetShowParagLinkBtn());
  // The site's option greys the box but leaves the topic's own tick visible. The handler and the
  // help button both take the enabled state to mean that the site shows link buttons.
  chkShowParagLinkBtn->setEnabled(site && site->GetShowParagLinkBtn());
  const bool canConstruct = site && site->CanBeUnderConstruction(t);
  // A topic that cannot be under construction shows an empty box whatever it has stored. The
  // stored flag itself is not touched.
  chkUnderConstruction->setChecked(canConstruct && t->GetUnderConstruction());
  chkUnderConstruction->setEnabled(canConstruct);
  chkNoNavStruct->setChecked(t->GetNoNavStruct());
  chkNoFrame->setChecked(normal && t->GetNoFrame());
  chkNoFrame->setEnabled(normal);
  chkNoFooter->setChecked(normal && t->GetNoFooter());
  chkNoFooter->setEnabled(normal);
  chkNoCache->setChecked(t->GetNoCache());
  // The local menu needs both the frame and the navigation switched off. The two boxes are read
  // and not the topic, so this line has to follow their loading.
  chkTopicLocalMenu->setEnabled(chkNoFrame->isChecked() && chkNoNavStruct->isChecked());
  // A link while the local menu is on; plain grey text otherwise.
  const bool configurable = chkTopicLocalMenu->isEnabled() && chkTopicLocalMenu->isChecked();
  const QString configure = ZvTr("Configure").toLower() + QStringLiteral("...");
  htmLocalMenuConfig->setText(configurable
                                  ? QString(QStringLiteral("(<a href=\"dummy\">") + configure + QStringLiteral("</a>)"))
                                  : QString(u'(' + configure + u')'));
  htmLocalMenuConfig->setEnabled(configurable);
  // For other types these three controls keep the values of the last page, which is not seen
  // because ShowTopicSections hides their rows and section.
  if (type == QLatin1String("page")) {
    // Effects play once unless the topic has stored otherwise.
    chkParaEffectOnce->setChecked(x->ReadBool(kParaFxOnce, true));
    chkForceRefresh->setChecked(t->GetForceRefresh());
    updRefreshInterval->setValue(t->GetRefreshInterval());
  }
  updRefreshInterval->setEnabled(chkForceRefresh->isChecked());

  // FindTag gives null for a topic without page metadata, and both texts are then empty. They are
  // read through the site, so without a site they are empty as well.
  TXMLTag* meta = x->FindTag(QStringLiteral("general.meta"));
  edtMETATitle->setText(site && meta ? site->ReadLocString(meta, QStringLiteral("title"), QString()) : QString());
  mmoMETADescription->setPlainText(site && meta ? site->ReadLocString(meta, QStringLiteral("description"), QString())
                                                : QString());
  // A topic that has stored no choice of its own shows the site's setting, and an unticked box
  // without a site. The default is just displayed and gets stored once the user toggles the box.
  chkMETADisableRobots->setChecked(x->ReadBool(kDisableRobots, site && site->GetDisableRobots()));

  const QString rssMode = x->ReadString(kRssMode, QStringLiteral("none"));
  rbtRSSModeNone->setChecked(rssMode == QLatin1String("none"));
  rbtRSSModeAll->setChecked(rssMode == QLatin1String("all"));
  rbtRSSModeManual->setChecked(rssMode == QLatin1String("manual"));
  chkRSSAutoAddNewItems->setChecked(x->ReadBool(kRssAutoAdd, false));
  // The enabled states are set directly because rbtRSSModeNoneClick, which also sets them, returns
  // early while the panel is loading.
  chkRSSAutoAddNewItems->setEnabled(rbtRSSModeManual->isChecked());
  lbxRSSItems->setEnabled(rbtRSSModeManual->isChecked() && rbtRSSModeManual->isEnabled());

  // Adds the one that cbxSitemapPriorityChange takes off: -1 selects "auto" at 0, and 7 selects
  // "0.7" at 8. The limits keep a stray value inside the list of twelve: 20 ends at index 11,
  // "1.0", and anything below -1 leaves the box without a selection.
  cbxSitemapPriority->setCurrentIndex(std::clamp(t->GetSitemapPriority() + 1, -1, cbxSitemapPriority->count() - 1));
  const QString freq = t->GetSitemapChangeFreq();
  int freqIndex = 0;
  // The loop ends at the first match because freqIndex is then no longer 0. "monthly" is found at
  // i = 3 and selects entry 4, as "auto" stands in front. "auto" itself or an unknown word matches
  // nothing and leaves the index at 0.
  for (int i = 0; i < int(std::size(kChangeFreqs)) && freqIndex == 0; ++i)
    if (freq == QLatin1String(kChangeFreqs[i])) freqIndex = i + 1;
  cbxSitemapChangeFreq->setCurrentIndex(freqIndex);

  chkISBlog->setEnabled(site && site->GetUseISBlog());
  // These three read the boxes and edits filled above, so they have to stay at the end.
  // FillRSSItems comes last and sets the visibility of the feed section once more, by the same
  // conditions.
  UpdateProtectionControls();
  UpdateTopicSEOWarnings();
  FillRSSItems();
}
