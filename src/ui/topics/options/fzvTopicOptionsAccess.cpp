// The topic options that are written back at once: the display flags of the page, its periodic
// reload and share buttons, its protection by a password or by user accounts, its
// search-engine texts with their length warnings, its sitemap entry and what it gives to the
// site's feed. Every handler returns while the panel is being filled or no topic is shown.
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicListBox.h"
#include "fzvTopicOptionsPanel.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvFrameIds.h"

namespace {

// Link numbers of the maker's link table.
constexpr int kMetatagHelpLink = 17;
constexpr int kTopicsParagEffectHelpLink = 62;
constexpr int kTopicsLocalMenuHelpLink = 72;
constexpr int kParagLinkBtnHelpLink = 96;
constexpr int kTopicsAuthorDateHelpLink = 97;
// The settings frame and its "Website Navigation" page.
// The longest meta description the memo takes.
constexpr int kMaxDescription = 330;

// These are the paths under which a topic keeps the options in its XML data. The loading code in
// fzvTopicOptionsPanel.cpp has its own constants with the same text for protection, paragraph
// effects and the feed. A path changed here must be changed there too, or the panel would show
// defaults instead of what was stored.
const QString kProtectedKey = QStringLiteral("general.privacy.protected");
const QString kModeKey = QStringLiteral("general.privacy.mode");
const QString kShareKey = QStringLiteral("general.share.enabled");
const QString kParaFxOnceKey = QStringLiteral("general.parafxonce");
const QString kRssModeKey = QStringLiteral("general.rss.publishmode");
const QString kRssAutoAddKey = QStringLiteral("general.rss.autoaddnewitems");

// Red, or the text colour of the style in use.
void SetWarningColor(QWidget* label, bool red) {
  if (!label) return;
  // The palette starts from the application's one for this widget, not from the label's own, which
  // may still hold red from the last call. That is how red = false brings the normal colour back
  // without anyone remembering it.
  QPalette p = QApplication::palette(label);
  if (red) p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

// A null topic and an empty type both come out as "page", so a caller that cares about a missing
// topic has to test for it separately, as UpdateProtectionControls does.
QString TopicType(const TZvTopic* t) {
  const QString type = t ? t->GetType() : QString();
  return type.isEmpty() ? QStringLiteral("page") : type;
}

// Only addresses of the program's rule are handed on (also to a window's own opener).
bool IsWebAddress(const QString& address) { return !OpenableWebAddress(address).isEmpty(); }

} // namespace

// Takes 32 random bits from the system's generator and writes them in base 16, filled up with
// zeros on the left to eight characters: 255 becomes "000000ff". Without the filling, small
// numbers would give shorter passwords.
QString TZvTopicOptionsPanel::NewTopicPassword() {
  return QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0').toLower();
}

// Needs every control to exist already, so Build calls it last. A second call would connect the
// lambdas again and run each handler twice per change.
void TZvTopicOptionsPanel::ConnectHandlers() {
  // Listens to toggled rather than clicked, so a setChecked from code that changes the state
  // arrives here too, as it does during Load. The handlers therefore have to test H.Updating()
  // before they store anything.
  const auto click = [this](QAbstractButton* b, void (TZvTopicOptionsPanel::*handler)()) {
    connect(b, &QAbstractButton::toggled, this, [this, handler] { (this->*handler)(); });
  };
  click(chkUnderConstruction, &TZvTopicOptionsPanel::chkUnderConstructionClick);
  click(chkNoNavStruct, &TZvTopicOptionsPanel::chkNoNavStructClick);
  click(chkNoFrame, &TZvTopicOptionsPanel::chkNoFrameClick);
  click(chkNoFooter, &TZvTopicOptionsPanel::chkNoFooterClick);
  click(chkNoCache, &TZvTopicOptionsPanel::chkNoCacheClick);
  click(chkParaEffectOnce, &TZvTopicOptionsPanel::chkParaEffectOnceClick);
  click(chkShowParagLinkBtn, &TZvTopicOptionsPanel::chkShowParagLinkBtnClick);
  click(chkDisableLocalSE, &TZvTopicOptionsPanel::chkDisableLocalSEClick);
  click(chkShare, &TZvTopicOptionsPanel::chkShareClick);
  click(chkProtected, &TZvTopicOptionsPanel::chkProtectedClick);
  click(chkShowPassword, &TZvTopicOptionsPanel::chkShowPasswordClick);
  click(chkMETADisableRobots, &TZvTopicOptionsPanel::chkMETADisableRobotsClick);
  click(chkRSSAutoAddNewItems, &TZvTopicOptionsPanel::chkRSSAutoAddNewItemsClick);
  // A radio button reports the one switched on only.
  connect(rbtPassword, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtPasswordClick();
  });
  connect(rbtLogin, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtLoginClick();
  });
  // The three mode buttons share one handler, which asks the buttons themselves which of them is
  // on. Testing the argument keeps a change from "none" to "all" from running it twice, once for
  // the button going off and once for the one going on.
  for (QRadioButton* b : {rbtRSSModeNone, rbtRSSModeAll, rbtRSSModeManual})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtRSSModeNoneClick();
    });
  connect(chkForceRefresh, &QCheckBox::toggled, this, [this] { chkForceRefreshClick(chkForceRefresh); });
  connect(updRefreshInterval, &QSpinBox::valueChanged, this, [this] { chkForceRefreshClick(updRefreshInterval); });
  connect(btnSelectUsers, &QToolButton::clicked, this, [this] { btnManageUsersClick(); });
  connect(edtPassword, &QLineEdit::textChanged, this, [this] { edtPasswordChange(); });
  connect(edtMETATitle, &QLineEdit::textChanged, this, [this] { edtMETATitleChange(); });
  connect(mmoMETADescription, &QPlainTextEdit::textChanged, this, [this] { mmoMETADescriptionChange(); });
  // QComboBox sends activated when the user picks an entry, not when code calls setCurrentIndex,
  // so Load cannot reach the two sitemap handlers by selecting the stored values.
  connect(cbxSitemapPriority, &QComboBox::activated, this, [this] { cbxSitemapPriorityChange(); });
  connect(cbxSitemapChangeFreq, &QComboBox::activated, this, [this] { cbxSitemapChangeFreqChange(); });
  connect(imgSitemapPriorityInfo, &QToolButton::clicked, this, [this] { imgSitemapPriorityInfoClick(); });
  connect(btnParagLinkBtnHelp, &QToolButton::clicked, this, [this] { btnParagLinkBtnHelpClick(); });
  connect(imgLocalMenuHlp, &QToolButton::clicked, this, [this] { imgLocalMenuHlpClick(); });
  connect(imgParagEffectOnce, &QToolButton::clicked, this, [this] { imgParagEffectOnceClick(); });
  // QListWidget sends itemChanged for any change to an entry's data, not just for its check mark,
  // so filling the list sends it as well. FillRSSItems holds the updating flag for that reason.
  connect(lbxRSSItems, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lbxRSSItemsClickCheck(item); });
}

// ---- display flags ----

void TZvTopicOptionsPanel::chkUnderConstructionClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // The warning comes up when the box is ticked and not when it is cleared. Its answer is not
  // looked at: the flag is stored below in either case.
  if (chkUnderConstruction->isChecked())
    SMEMessageDlg(mtWarning,
                  ZvTr("<b>Important information</b> : if this topic has already been published on the Internet, it "
                       "will be removed from your website during the next publication and will not be published again "
                       "as long as it will be marked \"under construction\"."),
                  smeNotAgain, QStringLiteral("WarnTopUC"));
  H.CurrentTopic()->SetUnderConstruction(chkUnderConstruction->isChecked());
  H.TopicList().Repaint();
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::chkNoNavStructClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetNoNavStruct(chkNoNavStruct->isChecked());
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::chkNoFrameClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetNoFrame(chkNoFrame->isChecked());
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::chkNoFooterClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetNoFooter(chkNoFooter->isChecked());
  H.sbtReloadClick();
}

// Stores the flag without reloading the preview, unlike the navigation, frame and footer switches
// above.
void TZvTopicOptionsPanel::chkNoCacheClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetNoCache(chkNoCache->isChecked());
}

void TZvTopicOptionsPanel::chkParaEffectOnceClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // This option has no setter of its own here and goes straight into the XML data, so the topic
  // has to be marked as modified by hand. The other handlers in this file that write to the tags
  // directly make the same pair of calls.
  H.CurrentTopic()->XMLData()->WriteBool(kParaFxOnceKey, chkParaEffectOnce->isChecked());
  H.CurrentTopic()->SetModified(true);
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::chkShowParagLinkBtnClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // Written only while the site shows the buttons; the preview follows either way.
  if (chkShowParagLinkBtn->isEnabled()) H.CurrentTopic()->SetShowParagLinkBtn(chkShowParagLinkBtn->isChecked());
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::btnParagLinkBtnHelpClick() {
  // The button does one of two things, depending on the state Load gave the box. It is enabled
  // while the site shows link buttons, and then the help page opens. It is greyed while the site
  // has them off, and then the user is taken to the site option that decides it.
  if (chkShowParagLinkBtn->isEnabled()) {
    const QString url = GetOnlineURL(kParagLinkBtnHelpLink);
    if (!IsWebAddress(url)) return;
    H.Seams().OpenWebAddress(url);
  } else if (H.MainWindow().GotoFrame) {
    // The site's own option, on the settings frame.
    H.MainWindow().GotoFrame(zfSettings, zsNavigation);
  }
}

// ---- help icons ----

void TZvTopicOptionsPanel::OpenHelpLink(int link) {
  const QString url = GetOnlineURL(link);
  // An address that OpenableWebAddress turns down comes back empty, and the click then ends
  // without a message.
  if (!IsWebAddress(url)) return;
  H.Seams().OpenWebAddress(url);
}

// Puts the sentence together from translated captions, so the names in it follow the user's
// language. The helper adds the bold marks, so the result is HTML and has to be shown as such.
QString TZvTopicOptionsPanel::LocalMenuHelpText() {
  const auto bold = [](const QString& text) -> QString {
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
  };
  QString noNavigation = ZvTr("No navigation (no header, no menu, no footer)");
  // Cuts the explanation in brackets off the caption: in the English text the bracket is at index
  // 14, which leaves "No navigation " and, once trimmed below, "No navigation". A translation
  // without a bracket is kept whole.
  if (const qsizetype open = noNavigation.indexOf(u'('); open >= 0) noNavigation.truncate(open);
  // The link's words of the social buttons' option: between its ">" and its "...".
  const QString social = ZvTr("Social buttons (<a href=\"dummy\">configure...</a>)");
  // Without a ">" indexOf gives -1 and start becomes 0, which the test below takes as not found,
  // so the English word is used instead. In the English caption ">" is at 31 and "..." at 41, so
  // start is 32 and the nine characters of "configure" are taken.
  const qsizetype start = social.indexOf(u'>') + 1;
  const qsizetype end = social.indexOf(QLatin1String("..."), start);
  const QString configure = start > 0 && end > start ? social.mid(start, end - start) : QStringLiteral("configure");
  QString text = ZvTr("To use a local menu you need to activate both the options %s and %s, then use the %s link.");
  // Each pass fills the first "%s" still left, so the parts go in by the order of this list, and a
  // translation has to keep that order. One with fewer places drops the last parts instead of
  // failing.
  for (const QString& part : {bold(noNavigation.trimmed()), bold(ZvTr("No theme")), bold(configure)})
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0) text.replace(at, 2, part);
  return text;
}

void TZvTopicOptionsPanel::imgLocalMenuHlpClick() {
  SMEConfirm(LocalMenuHelpText(), smeOkHelp, QString(), GetOnlineURL(kTopicsLocalMenuHelpLink));
}

void TZvTopicOptionsPanel::imgParagEffectOnceClick() { OpenHelpLink(kTopicsParagEffectHelpLink); }

void TZvTopicOptionsPanel::imgHelpGroupClick() { OpenHelpLink(kTopicsAuthorDateHelpLink); }

// Serves both the box and the spin box. The lambdas in ConnectHandlers pass the control that
// changed, and a sender that is neither of the two stores nothing.
void TZvTopicOptionsPanel::chkForceRefreshClick(QObject* Sender) {
  if (H.Updating() || !H.CurrentTopic()) return;
  if (Sender == chkForceRefresh) {
    const bool on = chkForceRefresh->isChecked();
    QWidget* body = SectionBody(pnlForceRefresh);
    SetControlsEnabled(body, {body, chkForceRefresh}, on, false);
    H.CurrentTopic()->SetForceRefresh(on && chkForceRefresh->isEnabled());
  } else if (Sender == updRefreshInterval) {
    H.CurrentTopic()->SetRefreshInterval(updRefreshInterval->value());
  }
}

void TZvTopicOptionsPanel::chkShareClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // Switching off needs no dialog. It writes the enabled flag and leaves the mode and alignment
  // from an earlier dialog in the topic's data.
  if (!chkShare->isChecked()) {
    H.CurrentTopic()->XMLData()->WriteBool(kShareKey, false);
    H.CurrentTopic()->SetModified(true);
    H.sbtReloadClick();
    return;
  }
  // The share dialog writes the mode and alignment; cancelled, the box goes back unticked.
  if (TZvEditorDialogs::Run(EditorDialogs().Content, H.Widget(), H.CurrentTopic(), QStringLiteral("sharebuttons"))) {
    H.CurrentTopic()->XMLData()->WriteBool(kShareKey, true);
    H.CurrentTopic()->SetModified(true);
    H.sbtReloadClick();
  } else {
    // Clearing the box sends toggled again. Without the held flag this handler would run a second
    // time, write false, mark the topic as modified and reload the preview, although the user has
    // cancelled.
    const auto updating = H.HoldUpdating();
    chkShare->setChecked(false);
  }
}

// ---- protection ----

void TZvTopicOptionsPanel::chkProtectedClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // The password edit's own handler stays silent while the new password is shown.
  const auto updating = H.HoldUpdating();
  // A password is made up just for a topic that is being protected by password and has none yet.
  // Unprotecting does not erase the stored one, so ticking the box again brings the same password
  // back. The topic needs its own SetPassword call because the edit's handler is held.
  if (chkProtected->isChecked() && rbtPassword->isChecked() && H.CurrentTopic()->GetPassword().isEmpty()) {
    const QString password = NewTopicPassword();
    edtPassword->setText(password);
    H.CurrentTopic()->SetPassword(password);
  }
  H.CurrentTopic()->XMLData()->WriteBool(kProtectedKey, chkProtected->isChecked());
  H.CurrentTopic()->SetModified(true);
  UpdateProtectionControls();
  H.TopicList().Repaint();
  H.sbtReloadClick();
}

void TZvTopicOptionsPanel::rbtPasswordClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->XMLData()->WriteString(kModeKey, QStringLiteral("password"));
  H.CurrentTopic()->SetModified(true);
  UpdateProtectionControls();
}

void TZvTopicOptionsPanel::rbtLoginClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->XMLData()->WriteString(kModeKey, QStringLiteral("login"));
  H.CurrentTopic()->SetModified(true);
  UpdateProtectionControls();
  // The mode is stored by now, so leaving early from here on loses nothing. The accounts are read
  // on first need: FUsersLoaded tells "not read yet" from "read and empty", and without that step
  // an unread list would open the dialog for a site that does have users.
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  if (!site->FUsersLoaded) site->LoadUsers();
  // Without any user account the accounts are made at once.
  if (site->FUsers.isEmpty()) btnManageUsersClick();
}

void TZvTopicOptionsPanel::btnManageUsersClick() {
  if (!H.CurrentTopic()) return;
  // The dialog is an entry that may be unset, in which case the user is told so and the protection
  // mode stays as it was chosen.
  if (!EditorDialogs().Settings) {
    AppServices().MessageBox(ZvTr("The user accounts dialog is not available yet."), TZvMsgKind::Information, mbOK,
                             mbOK);
    return;
  }
  // The outcome of the dialog is not looked at, so the topic list is repainted after a cancelled
  // one as well.
  TZvEditorDialogs::Run(EditorDialogs().Settings, H.Widget(), H.CurrentTopic(), QStringLiteral("SelectUserAccounts"));
  H.TopicList().Repaint();
}

void TZvTopicOptionsPanel::chkShowPasswordClick() {
  // The edit follows the box also while the panel is filled; only the user's choice is stored.
  edtPassword->setEchoMode(chkShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
  TZvSite* site = AppServices().CurrentSite();
  if (H.Updating() || !site || !H.CurrentTopic()) return;
  // The setting is stored the other way round from the box: ticking "Show" writes hide_password as
  // false, and Load turns it back with a "!". It belongs to the site and not to the topic, so the
  // choice also applies to the topics loaded afterwards.
  site->StoreBoolSetting(QStringLiteral("site.host"), QStringLiteral("hide_password"), !chkShowPassword->isChecked(),
                         TZvSetterKind::Marks);
}

void TZvTopicOptionsPanel::edtPasswordChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // Stored at each change of the text, so the topic holds a half-typed password while the user is
  // typing. An emptied edit stores an empty password, which chkProtectedClick takes as none and
  // replaces the next time the box is ticked.
  H.CurrentTopic()->SetPassword(edtPassword->text());
  H.TopicList().Repaint();
}

// Brings the security controls and the feed section in line with the protection. It reads
// chkProtected and rbtPassword rather than the topic, so both must be set before the call, as Load
// does. It writes nothing to the topic.
void TZvTopicOptionsPanel::UpdateProtectionControls() {
  const bool protectedTopic = chkProtected->isChecked();
  if (protectedTopic) {
    pnlTopicRSS->hide();
    rbtPassword->setEnabled(true);
    rbtLogin->setEnabled(true);
    // Exactly one of the two ways has its controls enabled: by password the edit and its "Show"
    // box, by login the button for the users.
    const bool byPassword = rbtPassword->isChecked();
    edtPassword->setEnabled(byPassword);
    chkShowPassword->setEnabled(byPassword);
    btnSelectUsers->setEnabled(!byPassword);
    return;
  }
  const TZvSite* site = AppServices().CurrentSite();
  const QString type = TopicType(H.CurrentTopic());
  const bool feedType =
      type == QLatin1String("page") || type == QLatin1String("album") || type == QLatin1String("catalogue");
  // The topic is tested separately because a null one would pass as type "page". FillRSSItems
  // decides the visibility of the same section by the same types and the same site option, so a
  // new type with a feed has to be added in both places.
  pnlTopicRSS->setVisible(H.CurrentTopic() && site && site->GetUseRSS() && feedType);
  for (QWidget* w :
       std::initializer_list<QWidget*>{rbtPassword, edtPassword, chkShowPassword, rbtLogin, btnSelectUsers})
    w->setEnabled(false);
}

// ---- search engines ----

void TZvTopicOptionsPanel::UpdateTopicSEOWarnings() {
  // A title of 10 to 69 characters keeps the normal colour, while 9 or 70 turns the label red. An
  // empty title has length 0 and is red too. The tooltip set in BuildSearchEngineSection names the
  // same limits.
  const int title = int(edtMETATitle->text().size());
  SetWarningColor(lblMETATitle, title < 10 || title >= 70);
  // There is no lower limit here, so an empty description is not marked. Red starts at 268, well
  // before the 330 at which the memo cuts the text.
  SetWarningColor(lblMETADescription, mmoMETADescription->toPlainText().size() >= 268);
  bool noFileName = false;
  TZvSite* site = AppServices().CurrentSite();
  // The main topic is left out, so its label stays normal without a file name. The same goes when
  // there is no topic or no site.
  if (H.CurrentTopic() && site && !site->IsMainTopic(H.CurrentTopic(), nullptr, QString())) {
    TXMLTag* general = H.CurrentTopic()->XMLData()->FindTag(QStringLiteral("general"));
    // A topic without a "general" tag cannot hold a name and counts as unnamed. The order of the
    // test keeps a null tag from reaching ReadLocString.
    noFileName = !general || site->ReadLocString(general, QStringLiteral("htmlfilename"), QString()).isEmpty();
  }
  SetWarningColor(lblTF, noFileName);
}

void TZvTopicOptionsPanel::edtMETATitleChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetMETATitle(edtMETATitle->text());
  UpdateTopicSEOWarnings();
}

void TZvTopicOptionsPanel::mmoMETADescriptionChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  QString text = mmoMETADescription->toPlainText();
  // The text is cut at its end, wherever the user was typing: 335 characters after a paste lose
  // the last 5, even if the paste went into the middle.
  if (text.size() > kMaxDescription) {
    text.truncate(kMaxDescription);
    // setPlainText sends textChanged again, and the held flag makes that inner call return at
    // once. The hold ends with this block, and the shortened text is stored once below.
    const auto updating = H.HoldUpdating();
    mmoMETADescription->setPlainText(text);
    // setPlainText puts the cursor at the start, so without this line the next key typed would
    // land in front of the text.
    mmoMETADescription->moveCursor(QTextCursor::End);
  }
  H.CurrentTopic()->SetMETADescription(text);
  UpdateTopicSEOWarnings();
}

void TZvTopicOptionsPanel::chkMETADisableRobotsClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetMETADisableRobots(chkMETADisableRobots->isChecked());
}

void TZvTopicOptionsPanel::cbxSitemapPriorityChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // The list starts with "auto" and goes on with 0.0 to 1.0 in tenths, so the stored number is the
  // index less one: "auto" gives -1, "0.0" gives 0, "0.7" at index 8 gives 7 and "1.0" gives 10.
  // Load adds the one again.
  H.CurrentTopic()->SetSitemapPriority(cbxSitemapPriority->currentIndex() - 1);
}

void TZvTopicOptionsPanel::cbxSitemapChangeFreqChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // The order has to match the entries BuildSearchEngineSection puts in the list, "auto" followed
  // by kChangeFreqs, because the index is all that links them. Index 3 stores "weekly". The stored
  // words stay English even where the caption of "auto" is translated.
  static const char* const kFreqs[] = {"auto", "hourly", "daily", "weekly", "monthly", "yearly", "never", "always"};
  const int at = cbxSitemapChangeFreq->currentIndex();
  // An index of -1, which a list without a selection gives, or one beyond the table is stored as
  // "auto".
  H.CurrentTopic()->SetSitemapChangeFreq(
      QString::fromLatin1(at >= 0 && at < int(std::size(kFreqs)) ? kFreqs[at] : "auto"));
}

void TZvTopicOptionsPanel::imgSitemapPriorityInfoClick() {
  const QString url = GetOnlineURL(kMetatagHelpLink);
  if (!IsWebAddress(url)) return;
  H.Seams().OpenWebAddress(url);
}

// ---- the feed ----

void TZvTopicOptionsPanel::rbtRSSModeNoneClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // Runs for whichever of the three buttons was switched on. If none is on, mode stays null and
  // the stored mode is left as it is.
  const char* mode = rbtRSSModeNone->isChecked()     ? "none"
                     : rbtRSSModeAll->isChecked()    ? "all"
                     : rbtRSSModeManual->isChecked() ? "manual"
                                                     : nullptr;
  if (mode) H.CurrentTopic()->XMLData()->WriteString(kRssModeKey, QString::fromLatin1(mode));
  H.CurrentTopic()->SetModified(true);
  H.TopicList().Repaint();
  // Picking entries and adding new ones automatically have a meaning in manual mode alone, so both
  // controls follow that button. Load repeats the same two rules.
  lbxRSSItems->setEnabled(rbtRSSModeManual->isChecked() && rbtRSSModeManual->isEnabled());
  chkRSSAutoAddNewItems->setEnabled(rbtRSSModeManual->isChecked());
}

void TZvTopicOptionsPanel::lbxRSSItemsClickCheck(QListWidgetItem* item) {
  if (H.Updating() || !H.CurrentTopic() || !item) return;
  // The entry carries the address of its tag as a number, put there by FillRSSItems. The list does
  // not own the tag, so an entry must not outlive it: after the topic or its paragraphs change,
  // the list has to be filled again before anyone ticks it.
  auto* bv = reinterpret_cast<TXMLTag*>(item->data(Qt::UserRole).value<quintptr>());
  if (!bv) return;
  bv->WriteBool(QStringLiteral("rss.publish"), item->checkState() == Qt::Checked);
  H.CurrentTopic()->SetModified(true);
}

void TZvTopicOptionsPanel::chkRSSAutoAddNewItemsClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->XMLData()->WriteBool(kRssAutoAddKey, chkRSSAutoAddNewItems->isChecked());
  H.CurrentTopic()->SetModified(true);
}

void TZvTopicOptionsPanel::FillRSSItems() {
  // Setting the flags, the check mark and the data of an entry each sends itemChanged. Without the
  // hold lbxRSSItemsClickCheck would write to the tags and mark the topic as modified while the
  // list is merely being filled.
  const auto updating = H.HoldUpdating();
  // Emptied before any early return, so no entry keeps the address of a tag from the topic shown
  // before.
  lbxRSSItems->clear();
  TZvTopic* t = H.CurrentTopic();
  TZvSite* site = AppServices().CurrentSite();
  if (!t || !site) {
    pnlTopicRSS->hide();
    return;
  }
  const QString type = TopicType(t);
  const TXMLTags items = t->Item_GetEnabledItems();
  const auto add = [this](const QString& text, TXMLTag* bv) {
    auto* entry = new QListWidgetItem(text, lbxRSSItems);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    // A paragraph or item without a stored rss.publish shows as unticked, so manual mode publishes
    // by explicit choice.
    entry->setCheckState(bv->ReadBool(QStringLiteral("rss.publish"), false) ? Qt::Checked : Qt::Unchecked);
    entry->setData(Qt::UserRole, QVariant::fromValue(quintptr(bv)));
  };
  // When the section does not apply, the list stays empty and the captions keep their last text,
  // which nobody sees because the section is hidden below.
  const bool shown =
      !chkProtected->isChecked() && site->GetUseRSS() &&
      (type == QLatin1String("page") || type == QLatin1String("album") || type == QLatin1String("catalogue"));
  if (shown && type == QLatin1String("page")) {
    rbtRSSModeAll->setText(ZvTr("Publish all paragraphs of this page"));
    rbtRSSModeManual->setText(ZvTr("Let me select which paragraph to publish"));
    chkRSSAutoAddNewItems->setText(ZvTr("Automatically add new paragraphs of this page to the feed"));
    // A page keeps its paragraphs as the bricks of its first enabled item, so the loop runs over
    // the bricks of that single item and skips those that cannot go to the feed.
    if (!items.isEmpty())
      for (TXMLTag* bv : t->Item_GetBrickVals(items.first(), ZvBrickPosAll))
        if (t->BrickVal_IsRSSAble(bv)) add(HtmlToText(site->ReadLocString(bv, QStringLiteral("title"), QString())), bv);
  } else if (shown) {
    const bool album = type == QLatin1String("album");
    rbtRSSModeAll->setText(album ? ZvTr("Publish all pictures of this album")
                                 : ZvTr("Publish all items of this catalog"));
    rbtRSSModeManual->setText(album ? ZvTr("Let me select which pictures to publish")
                                    : ZvTr("Let me select which items to publish"));
    chkRSSAutoAddNewItems->setText(album ? ZvTr("Automatically add new pictures of this album to the feed")
                                         : ZvTr("Automatically add new items of this catalog to the feed"));
    // Here each picture or catalogue item is an entry of its own, represented by its first brick,
    // which holds the title and receives the tick. An item without bricks is skipped, because
    // first() on an empty list is not allowed.
    for (TXMLTag* item : items) {
      const TXMLTags bricks = t->Item_GetBrickVals(item, ZvBrickPosAll);
      // Titles as stored, markup and all.
      if (!bricks.isEmpty() && t->BrickVal_IsRSSAble(bricks.first()))
        add(site->ReadLocString(bricks.first(), QStringLiteral("title"), QString()), bricks.first());
    }
  }
  pnlTopicRSS->setVisible(shown);
}
