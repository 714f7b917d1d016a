/*
 * Edits the polls of a site on a private copy and hands the copy back on OK. The constructor
 * builds and connects the widgets, shows the presentation settings and parses the copy, FPolls,
 * from the XML of the site's polls. From then on, row n of lvwPolls stands for the n-th poll tag,
 * and the handlers reach that tag through SelectedPoll. Changes to a poll go into its tag while
 * the dialog is open, but the presentation settings reach the site only in btnOKClick. FUpdating
 * is raised while code fills widgets, so that their signals do not write back.
 */
#include "fzvDialogISPollConfig.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvServiceDialogs.h"
#include "uzvSite.h"
#include "uzvControlHelpers.h"

namespace {

QToolButton* ToolButton(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setObjectName(QLatin1String(name));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// "Daily" from "daily ".
QString Capitalised(const QString& text) {
  QString t = text.trimmed();
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

void PollInform(const QString& text) {
  QApplication::beep();
  AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK);
}

} // namespace

TZvDialogISPollConfig::TZvDialogISPollConfig(QWidget* owner, int pollIndex, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  FOpenAddress = [](const QString& address) { ShellOpenWebAddress(address); };
  setObjectName(QStringLiteral("ZvDialogISPollConfig"));
  setWindowTitle(ZvTrNoop("Poll i-Service Configuration"));
  auto* root = new QVBoxLayout(this);
  pgcPollsConfig = new QTabWidget(this);
  pgcPollsConfig->setObjectName(QStringLiteral("pgcPollsConfig"));
  tabPollsMgnt = new QWidget(pgcPollsConfig);
  tabPollsMgnt->setObjectName(QStringLiteral("tabPollsMgnt"));
  tabPollsSettings = new QWidget(pgcPollsConfig);
  tabPollsSettings->setObjectName(QStringLiteral("tabPollsSettings"));
  pgcPollsConfig->addTab(tabPollsMgnt, ZvTrNoop("Polls"));
  pgcPollsConfig->addTab(tabPollsSettings, ZvTrNoop("Settings"));
  root->addWidget(pgcPollsConfig);

  // --- the poll list and the selected poll ---
  auto* mgnt = new QVBoxLayout(tabPollsMgnt);
  pgcPolls = new QStackedWidget(tabPollsMgnt);
  pgcPolls->setObjectName(QStringLiteral("pgcPolls"));
  mgnt->addWidget(pgcPolls);
  tabPolls = new QWidget(pgcPolls);
  tabPolls->setObjectName(QStringLiteral("tabPolls"));
  tabNewPoll = new QWidget(pgcPolls);
  tabNewPoll->setObjectName(QStringLiteral("tabNewPoll"));
  pgcPolls->addWidget(tabPolls);
  pgcPolls->addWidget(tabNewPoll);

  auto* pollsPage = new QHBoxLayout(tabPolls);
  auto* listBox = new QVBoxLayout;
  lvwPolls = new QListWidget(tabPolls);
  lvwPolls->setObjectName(QStringLiteral("lvwPolls"));
  lvwPolls->setMinimumWidth(200);
  listBox->addWidget(BuddyLabel(ZvTrNoop("&List of polls"), lvwPolls, tabPolls));
  listBox->addWidget(lvwPolls, 1);
  auto* listButtons = new QHBoxLayout;
  Image1 = ToolButton(ZvTrNoop("&Add a poll"), "Image1", tabPolls);
  imgDeletePoll = ToolButton(ZvTrNoop("&Delete the poll"), "imgDeletePoll", tabPolls);
  listButtons->addWidget(Image1);
  listButtons->addWidget(imgDeletePoll);
  listButtons->addStretch(1);
  listBox->addLayout(listButtons);
  pollsPage->addLayout(listBox);

  auto* selected = new QGroupBox(ZvTrNoop("Selected poll information"), tabPolls);
  auto* sel = new QVBoxLayout(selected);
  edtPollName = new QLineEdit(selected);
  edtPollName->setObjectName(QStringLiteral("edtPollName"));
  sel->addWidget(BuddyLabel(ZvTrNoop("Poll &name"), edtPollName, selected));
  sel->addWidget(edtPollName);
  edtPollIntro = new QLineEdit(selected);
  edtPollIntro->setObjectName(QStringLiteral("edtPollIntro"));
  sel->addWidget(BuddyLabel(ZvTrNoop("Poll &question or introduction message"), edtPollIntro, selected));
  sel->addWidget(edtPollIntro);
  lbxPollChoices = new QListWidget(selected);
  lbxPollChoices->setObjectName(QStringLiteral("lbxPollChoices"));
  sel->addWidget(BuddyLabel(ZvTrNoop("Poll &choices"), lbxPollChoices, selected));
  auto* choicesRow = new QHBoxLayout;
  choicesRow->addWidget(lbxPollChoices, 1);
  auto* choiceButtons = new QVBoxLayout;
  imgPollChoiceMoveUp = ToolButton(ZvTrNoop("Move &up"), "imgPollChoiceMoveUp", selected);
  imgPollChoiceMoveDown = ToolButton(ZvTrNoop("Move do&wn"), "imgPollChoiceMoveDown", selected);
  imgEditPollChoice = ToolButton(ZvTrNoop("&Edit..."), "imgEditPollChoice", selected);
  for (QToolButton* b : {imgPollChoiceMoveUp, imgPollChoiceMoveDown, imgEditPollChoice}) {
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    choiceButtons->addWidget(b);
  }
  choiceButtons->addStretch(1);
  choicesRow->addLayout(choiceButtons);
  sel->addLayout(choicesRow, 1);
  chkNoSavedVote = new QCheckBox(ZvTrNoop("Allow multiple votes per visitor"), selected);
  chkNoSavedVote->setObjectName(QStringLiteral("chkNoSavedVote"));
  chkDisplayPollName = new QCheckBox(ZvTrNoop("Display name in the poll form"), selected);
  chkDisplayPollName->setObjectName(QStringLiteral("chkDisplayPollName"));
  dvlResetVotes = new TDVHtmlLabel(selected);
  dvlResetVotes->setObjectName(QStringLiteral("dvlResetVotes"));
  sel->addWidget(chkNoSavedVote);
  sel->addWidget(chkDisplayPollName);
  sel->addWidget(dvlResetVotes);
  pollsPage->addWidget(selected, 1);

  // --- a new poll ---
  auto* newPage = new QVBoxLayout(tabNewPoll);
  auto* newGroup = new QGroupBox(ZvTrNoop("New poll"), tabNewPoll);
  auto* newForm = new QFormLayout(newGroup);
  edtNewPollName = new QLineEdit(newGroup);
  edtNewPollName->setObjectName(QStringLiteral("edtNewPollName"));
  newForm->addRow(BuddyLabel(ZvTrNoop("&Title"), edtNewPollName, newGroup), edtNewPollName);
  edtNewPollIntro = new QLineEdit(newGroup);
  edtNewPollIntro->setObjectName(QStringLiteral("edtNewPollIntro"));
  newForm->addRow(BuddyLabel(ZvTrNoop("&Question or introduction message"), edtNewPollIntro, newGroup), edtNewPollIntro);
  mmoNewPollChoices = new QPlainTextEdit(newGroup);
  mmoNewPollChoices->setObjectName(QStringLiteral("mmoNewPollChoices"));
  // Tab moves on to the next field instead of putting a tab character into a choice.
  mmoNewPollChoices->setTabChangesFocus(true);
  mmoNewPollChoices->setMinimumHeight(110);
  newForm->addRow(BuddyLabel(ZvTrNoop("Poll &choices (enter one vote choice per line)"), mmoNewPollChoices, newGroup));
  newForm->addRow(mmoNewPollChoices);
  CheckBox1 = new QCheckBox(ZvTrNoop("Allow multiple votes per visitor"), newGroup);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  newForm->addRow(CheckBox1);
  auto* note = new QLabel(ZvTrNoop("Once created, a poll can't be modified. To insert a poll in a topic, use the \"Poll\" "
                                   "paragraph object."),
                          newGroup);
  note->setWordWrap(true);
  newForm->addRow(note);
  newPage->addWidget(newGroup, 1);
  auto* newButtons = new QHBoxLayout;
  btnBack = new QPushButton(ZvTrNoop("< &Back"), tabNewPoll);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBack->setAutoDefault(false);
  btnAddNewPoll = new QPushButton(ZvTrNoop("C&reate the new poll"), tabNewPoll);
  btnAddNewPoll->setObjectName(QStringLiteral("btnAddNewPoll"));
  btnAddNewPoll->setAutoDefault(false);
  newButtons->addWidget(btnBack);
  newButtons->addStretch(1);
  newButtons->addWidget(btnAddNewPoll);
  newPage->addLayout(newButtons);

  // --- presentation ---
  auto* settings = new QVBoxLayout(tabPollsSettings);
  chkPollResultLink = new QCheckBox(ZvTrNoop("Add a poll result link to the poll form"), tabPollsSettings);
  chkPollResultLink->setObjectName(QStringLiteral("chkPollResultLink"));
  chkPollTotalVotes = new QCheckBox(ZvTrNoop("Display the number of total votes in the poll result"), tabPollsSettings);
  chkPollTotalVotes->setObjectName(QStringLiteral("chkPollTotalVotes"));
  settings->addWidget(chkPollResultLink);
  settings->addWidget(chkPollTotalVotes);
  auto* look = new QFormLayout;
  clbGraphbar = new TDVColorBox(tabPollsSettings);
  clbGraphbar->setObjectName(QStringLiteral("clbGraphbar"));
  look->addRow(BuddyLabel(ZvTrNoop("Graph bar color:"), clbGraphbar, tabPollsSettings), clbGraphbar);
  clbGraphbarVoted = new TDVColorBox(tabPollsSettings);
  clbGraphbarVoted->setObjectName(QStringLiteral("clbGraphbarVoted"));
  look->addRow(BuddyLabel(ZvTrNoop("User vote bar color:"), clbGraphbarVoted, tabPollsSettings), clbGraphbarVoted);
  cbxPollFading = new QComboBox(tabPollsSettings);
  cbxPollFading->setObjectName(QStringLiteral("cbxPollFading"));
  cbxPollFading->addItems({ZvTr("Fast"), ZvTr("Slow")});
  look->addRow(BuddyLabel(ZvTrNoop("Poll result animation"), cbxPollFading, tabPollsSettings), cbxPollFading);
  cbxVoteLinkStyle = new QComboBox(tabPollsSettings);
  cbxVoteLinkStyle->setObjectName(QStringLiteral("cbxVoteLinkStyle"));
  cbxVoteLinkStyle->addItems(ServiceButtonStyles());
  look->addRow(BuddyLabel(ZvTrNoop("Vote button style"), cbxVoteLinkStyle, tabPollsSettings), cbxVoteLinkStyle);
  settings->addLayout(look);
  pnlResultButton = new QWidget(tabPollsSettings);
  pnlResultButton->setObjectName(QStringLiteral("pnlResultButton"));
  auto* resultRow = new QFormLayout(pnlResultButton);
  resultRow->setContentsMargins(0, 0, 0, 0);
  cbxResultLinkStyle = new QComboBox(pnlResultButton);
  cbxResultLinkStyle->setObjectName(QStringLiteral("cbxResultLinkStyle"));
  // The empty style is a plain text link.
  cbxResultLinkStyle->addItem(ZvTr("Text link"), QString());
  // The style is stored as item data too, since the first entry's text is translated and can't
  // serve as the stored value. Both the lookup at opening and btnOKClick go by the data.
  for (const QString& style : ServiceButtonStyles()) cbxResultLinkStyle->addItem(style, style);
  resultRow->addRow(BuddyLabel(ZvTrNoop("Result button style"), cbxResultLinkStyle, pnlResultButton), cbxResultLinkStyle);
  settings->addWidget(pnlResultButton);
  settings->addStretch(1);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  resize(760, 520);

  connect(lvwPolls, &QListWidget::currentRowChanged, this, [this] { ShowPoll(); });
  connect(Image1, &QToolButton::clicked, this, [this] { imgAddPollClick(); });
  connect(imgDeletePoll, &QToolButton::clicked, this, [this] { imgDeletePollClick(); });
  connect(edtPollName, &QLineEdit::textEdited, this, [this] { edtPollNameChange(); });
  connect(edtPollName, &QLineEdit::editingFinished, this, [this] { edtPollNameExit(); });
  // textChanged also fires when ShowPoll calls setText, so this handler depends on its FUpdating
  // test. The textEdited signal used for the name comes only from typing.
  connect(edtPollIntro, &QLineEdit::textChanged, this, [this] { edtPollIntroChange(); });
  connect(imgPollChoiceMoveUp, &QToolButton::clicked, this, [this] { MoveChoice(-1); });
  connect(imgPollChoiceMoveDown, &QToolButton::clicked, this, [this] { MoveChoice(1); });
  connect(imgEditPollChoice, &QToolButton::clicked, this, [this] { imgEditPollChoiceClick(); });
  connect(lbxPollChoices, &QListWidget::itemDoubleClicked, this, [this] { imgEditPollChoiceClick(); });
  connect(chkNoSavedVote, &QCheckBox::toggled, this, [this] { chkNoSavedVoteClick(); });
  connect(chkDisplayPollName, &QCheckBox::toggled, this, [this] { chkDisplayPollNameClick(); });
  connect(chkPollResultLink, &QCheckBox::toggled, this, [this] { chkPollResultLinkClick(); });
  connect(btnAddNewPoll, &QPushButton::clicked, this, [this] { btnAddNewPollClick(); });
  connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
  // Removes whatever is connected to the label's linkActivated so far, which leaves the handler
  // below as the only receiver. It has to come before that connect, or it would cut it as well.
  QObject::disconnect(dvlResetVotes, &QLabel::linkActivated, nullptr, nullptr);
  connect(dvlResetVotes, &QLabel::linkActivated, this, [this] { dvlResetVotesClick(); });
  FormCreated();

  dvlResetVotes->SetMarkup(QStringLiteral("<a:zv-reset-votes>") + ZvTr("Reset all votes of this poll") +
                           QStringLiteral("</a>"));
  // 1. The presentation settings.
  FUpdating = true;
  pgcPollsConfig->setCurrentWidget(tabPollsMgnt);
  chkPollResultLink->setChecked(FSite.GetUseISPollResultLink());
  chkPollTotalVotes->setChecked(FSite.GetUseISPollTotalVotes());
  clbGraphbar->SetSelected(FSite.GetISPollGraphBarColor());
  clbGraphbarVoted->SetSelected(FSite.GetISPollGraphBarVotedColor());
  // Any stored value other than "fast" shows as Slow, and OK then stores "slow".
  cbxPollFading->setCurrentIndex(FSite.GetISPollFading() == QLatin1String("fast") ? 0 : 1);
  // A style the list does not know gives index -1, so the box shows no choice, and btnOKClick
  // takes that as a sign to leave the stored style alone.
  cbxVoteLinkStyle->setCurrentIndex(ServiceButtonStyles().indexOf(FSite.GetISPollVoteLinkStyle()));
  cbxResultLinkStyle->setCurrentIndex(cbxResultLinkStyle->findData(FSite.GetISPollResultLinkStyle()));
  FUpdating = false;

  // 2. The working copy of the site's polls.
  TXMLTag* sitePolls = FSite.SettingsArea(QStringLiteral("site.iserv"))->FindTag(QStringLiteral("polls"), true);
  // Going through text gives a tree of its own: polls can be added, changed and deleted in FPolls
  // while the site's tags stay as they are until OK. If parsing fails, the root is given its name
  // by hand.
  QString xml;
  sitePolls->GenerateXML(xml);
  FPolls = std::make_unique<TXMLTag>();
  if (!FPolls->ParseXML(xml)) FPolls->SetName(QStringLiteral("polls"));
  LoadPolls(false, false);
  // 3. The poll asked for, else the new-poll page proposes a first poll.
  if (lvwPolls->count() > 0 && pollIndex >= 0 && pollIndex < lvwPolls->count()) {
    lvwPolls->setCurrentRow(pollIndex);
  } else {
    // This has to follow LoadPolls, because with an empty list LoadPolls opens the new-poll page
    // through imgAddPollClick, which clears these fields. When there are polls but pollIndex is
    // out of range, the fields are filled on the hidden page, and imgAddPollClick clears them when
    // it opens that page.
    const QString question = ZvTr("Frequency of your visit?");
    edtNewPollName->setText(question);
    edtNewPollIntro->setText(question);
    mmoNewPollChoices->setPlainText(QStringList{Capitalised(ZvTr("daily ")), Capitalised(ZvTr("weekly ")),
                                                Capitalised(ZvTr("monthly ")), Capitalised(ZvTr("yearly "))}
                                        .join(u'\n'));
  }
  // toggled fires only on a change, so a box that was unticked and stays unticked would leave the
  // button row enabled without this call.
  chkPollResultLinkClick();
}

TZvDialogISPollConfig::~TZvDialogISPollConfig() = default;

// Maps the current row to its tag by position. This holds because LoadPolls adds one row per poll
// tag in the order of FindTags, and both adding and deleting a poll reload the list. The tags are
// looked up afresh on each call, so no pointer is kept across a deletion; the result is null when
// no row is current.
TXMLTag* TZvDialogISPollConfig::SelectedPoll() const {
  const int row = lvwPolls->currentRow();
  const TXMLTags polls = FPolls->FindTags(QStringLiteral("poll"));
  return row >= 0 && row < polls.size() ? polls.at(row) : nullptr;
}

// Rebuilds the list from FPolls and picks the page to show. selectLast selects the poll just
// added, which is expected as the last tag; otherwise the first row is selected. afterDelete
// matters only when the list is empty, where it is passed on to decide whether OK may be pressed.
void TZvDialogISPollConfig::LoadPolls(bool selectLast, bool afterDelete) {
  TDVWaitCursor wait;
  // Clearing the list can change the current row, and ShowPoll must not run on a half-filled list.
  // The flag is dropped before a row is selected below, because ShowPoll returns at once while it
  // is set.
  FUpdating = true;
  lvwPolls->clear();
  const TXMLTags polls = FPolls->FindTags(QStringLiteral("poll"));
  for (const TXMLTag* poll : polls) lvwPolls->addItem(poll->ReadString(QStringLiteral("name")));
  FUpdating = false;
  if (!polls.isEmpty()) {
    pgcPolls->setCurrentWidget(tabPolls);
    lvwPolls->setCurrentRow(selectLast ? lvwPolls->count() - 1 : 0);
    ShowPoll();
  } else {
    ShowPoll();
    imgAddPollClick(afterDelete);
  }
}

// Fills the right side from the selected tag, or empties and disables the name and introduction
// when there is none. The flag works both ways: a call made while the list is being filled returns
// at once, and the call itself raises it so that setting the widgets does not write the same
// values back into the tag.
void TZvDialogISPollConfig::ShowPoll() {
  if (FUpdating) return;
  FUpdating = true;
  TXMLTag* poll = SelectedPoll();
  edtPollName->setEnabled(poll != nullptr);
  edtPollIntro->setEnabled(poll != nullptr);
  lbxPollChoices->clear();
  if (poll) {
    edtPollName->setText(poll->ReadString(QStringLiteral("name")));
    edtPollIntro->setText(FSite.ReadLocString(poll, QStringLiteral("intro"), QString()));
    // The tag stores the opposite of the box: savevote true, which is also the default when it is
    // absent, leaves the box unticked.
    chkNoSavedVote->setChecked(!poll->ReadBool(QStringLiteral("savevote"), true));
    chkDisplayPollName->setChecked(poll->ReadBool(QStringLiteral("showpollname"), false));
    // The stored text has one line per choice, such as "##1##Daily" and "##2##Weekly", each ended
    // by CR LF. The split therefore yields an empty last piece, which is skipped.
    for (const QString& line : FSite.ReadLocString(poll, QStringLiteral("choices"), QString()).split(kCrLf)) {
      if (line.isEmpty()) continue;
      // The list shows the text; the line with its number stays with the entry.
      auto* item = new QListWidgetItem(StripItemId(line), lbxPollChoices);
      item->setData(Qt::UserRole, line);
    }
  } else {
    edtPollName->clear();
    edtPollIntro->clear();
  }
  FUpdating = false;
}

void TZvDialogISPollConfig::imgAddPollClick(bool afterDelete) {
  pgcPolls->setCurrentWidget(tabNewPoll);
  pgcPollsConfig->setTabVisible(pgcPollsConfig->indexOf(tabPollsSettings), false);
  // Without a deletion, OK stays off until the user goes back or creates the poll. After the last
  // poll was deleted it stays on, so that the empty list can be stored.
  btnOK->setEnabled(afterDelete);
  btnBack->setVisible(lvwPolls->count() > 0);
  edtNewPollName->clear();
  edtNewPollIntro->clear();
  mmoNewPollChoices->clear();
  CheckBox1->setChecked(false);
  edtNewPollName->setFocus();
}

void TZvDialogISPollConfig::btnBackClick() {
  pgcPolls->setCurrentWidget(tabPolls);
  btnOK->setEnabled(true);
  pgcPollsConfig->setTabVisible(pgcPollsConfig->indexOf(tabPollsSettings), true);
}

// Checks the entries, numbers the choices and adds the poll to the working copy. Each refusal
// returns before FPolls or the site's counter is touched, so a refused poll uses up no id.
void TZvDialogISPollConfig::btnAddNewPollClick() {
  if (edtNewPollName->text().trimmed().isEmpty()) {
    PollInform(ZvTr("Please enter the name of your poll"));
    edtNewPollName->setFocus();
    return;
  }
  // An empty memo gives one empty line, not none, and is refused by the count below. "Yes", "No"
  // and a final line break give three pieces; the last is dropped and two remain. A second line
  // break at the end leaves a blank line, which the loop further down refuses.
  QStringList lines = mmoNewPollChoices->toPlainText().split(u'\n');
  // The memo's last line break ends a line; it does not start one.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() < 2) {
    PollInform(ZvTr("Please enter at least 2 choices to your poll"));
    mmoNewPollChoices->setFocus();
    return;
  }
  for (const QString& line : lines)
    if (line.trimmed().isEmpty()) {
      PollInform(ZvTr("Your list of choices contains one or several empty choices. Please remove blank lines."));
      mmoNewPollChoices->setFocus();
      return;
    }
  // Each choice gets its number from its position, starting at 1: "Yes" and "No" become "##1##Yes"
  // and "##2##No", each with CR LF. Later edits and moves keep these numbers.
  QString choices;
  for (int i = 0; i < lines.size(); ++i)
    choices += QStringLiteral("##") + QString::number(i + 1) + QStringLiteral("##") + lines[i].trimmed() + kCrLf;
  TXMLTag* poll = FPolls->AddChild(QStringLiteral("poll"));
  poll->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
  // The site's counter moves at once: an id is never given twice, even after Cancel.
  poll->SetAttr(QStringLiteral("id"), QString::number(FSite.GetISPollNextUID()));
  poll->WriteString(QStringLiteral("name"), edtNewPollName->text());
  FSite.WriteLocString(poll, QStringLiteral("intro"), edtNewPollIntro->text());
  FSite.WriteLocString(poll, QStringLiteral("choices"), choices);
  poll->WriteBool(QStringLiteral("savevote"), !CheckBox1->isChecked());
  pgcPolls->setCurrentWidget(tabPolls);
  pgcPollsConfig->setTabVisible(pgcPollsConfig->indexOf(tabPollsSettings), true);
  btnOK->setEnabled(true);
  LoadPolls(true, false);
}

void TZvDialogISPollConfig::imgDeletePollClick() {
  TXMLTag* poll = SelectedPoll();
  if (!poll) return;
  const QString text =
      ZvTr("Delete the poll \"%s\" from your website?").replace(QLatin1String("%s"), edtPollName->text());
  // No is the preselected answer, and every answer but Yes keeps the poll.
  if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return;
  // The reload below reads FPolls again, so the tag must be out of its parent's list by then; the
  // code leaves that to the TXMLTag destructor. The pointer is not used after this.
  delete poll;
  LoadPolls(false, true);
}

// Writes the choices back as one text in the order of the list. Each entry's full line comes from
// its item data, so the number travels with the choice: moving "##2##No" above "##1##Yes" stores
// the lines in that new order with their numbers unchanged.
void TZvDialogISPollConfig::StoreChoices(TXMLTag* poll) {
  QString choices;
  for (int i = 0; i < lbxPollChoices->count(); ++i) choices += lbxPollChoices->item(i)->data(Qt::UserRole).toString() + kCrLf;
  FSite.WriteLocString(poll, QStringLiteral("choices"), choices);
}

void TZvDialogISPollConfig::imgEditPollChoiceClick() {
  TXMLTag* poll = SelectedPoll();
  if (!poll) return;
  QListWidgetItem* item = lbxPollChoices->currentItem();
  if (!item) return PollInform(ZvTr("Please select a choice among the list"));
  const QString old = item->data(Qt::UserRole).toString();
  QString answer = StripItemId(old);
  if (!AppServices().InputBox(ZvTr("Edit a poll choice"), ZvTr("Enter the new text of this choice"), answer)) return;
  if (answer.trimmed().isEmpty()) {
    AppServices().MessageBox(ZvTr("A choice can not be empty"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // The marks "##" fence in the number at the start of the stored line, so they are taken out of
  // the text itself.
  answer.remove(QStringLiteral("##"));
  answer.remove(QStringLiteral("# #"));
  // The number of the old line is kept: "##2##Weekly" edited to "Each week" becomes "##2##Each
  // week".
  const QString line = QStringLiteral("##") + ExtractItemId(old) + QStringLiteral("##") + answer.trimmed();
  if (line == old) return;
  item->setData(Qt::UserRole, line);
  item->setText(StripItemId(line));
  StoreChoices(poll);
}

// Moves the selected choice by step, -1 for up and 1 for down, and stores the new order. At either
// end of the list a move beyond it does nothing.
void TZvDialogISPollConfig::MoveChoice(int step) {
  TXMLTag* poll = SelectedPoll();
  if (!poll) return;
  const int row = lbxPollChoices->currentRow();
  if (row < 0) return PollInform(ZvTr("Please select a choice among the list"));
  const int to = row + step;
  if (to < 0 || to >= lbxPollChoices->count()) return;
  // takeItem runs first and hands over the item with its data; insertItem takes ownership again.
  // The target index fits the shortened list: in A, B, C, moving A to 1 leaves B, C and inserts A
  // between them.
  lbxPollChoices->insertItem(to, lbxPollChoices->takeItem(row));
  lbxPollChoices->setCurrentRow(to);
  StoreChoices(poll);
}

void TZvDialogISPollConfig::dvlResetVotesClick() {
  if (!SelectedPoll()) return;
  // The votes are counted on the host: its polls page resets them, after the administrator's
  // login.
  const QString address = BackOfficeAddress(FSite, QLatin1String(zvBackOfficeView::Polls));
  if (address.isEmpty()) {
    AppServices().MessageBox(
        ZvTr("The address of your website is not set yet: enter it in the host settings of the publication step."),
        TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  FOpenAddress(address + QStringLiteral("#poll-") + SelectedPoll()->GetAttr(QStringLiteral("id")));
}

// Shows the typed name in the list at once; the tag waits for edtPollNameExit. currentItem can't
// be null here, because SelectedPoll answers null when no row is current.
void TZvDialogISPollConfig::edtPollNameChange() {
  if (FUpdating || !SelectedPoll()) return;
  lvwPolls->currentItem()->setText(edtPollName->text().trimmed());
}

// Runs when Enter is pressed or the edit loses the focus, and from btnOKClick. A blank name is not
// accepted: the stored one returns to both the edit and the list, which edtPollNameChange had
// already changed. Otherwise the trimmed name is written if it differs.
void TZvDialogISPollConfig::edtPollNameExit() {
  TXMLTag* poll = SelectedPoll();
  if (FUpdating || !poll) return;
  const QString name = edtPollName->text().trimmed();
  const QString stored = poll->ReadString(QStringLiteral("name"));
  if (name.isEmpty()) {
    FUpdating = true;
    lvwPolls->currentItem()->setText(stored);
    edtPollName->setText(stored);
    FUpdating = false;
  } else if (name != stored) {
    poll->WriteString(QStringLiteral("name"), name);
  }
}

void TZvDialogISPollConfig::edtPollIntroChange() {
  TXMLTag* poll = SelectedPoll();
  if (FUpdating || !poll) return;
  FSite.WriteLocString(poll, QStringLiteral("intro"), edtPollIntro->text());
}

void TZvDialogISPollConfig::chkNoSavedVoteClick() {
  TXMLTag* poll = SelectedPoll();
  if (FUpdating || !poll) return;
  poll->WriteBool(QStringLiteral("savevote"), !chkNoSavedVote->isChecked());
}

void TZvDialogISPollConfig::chkDisplayPollNameClick() {
  TXMLTag* poll = SelectedPoll();
  if (FUpdating || !poll) return;
  poll->WriteBool(QStringLiteral("showpollname"), chkDisplayPollName->isChecked());
}

void TZvDialogISPollConfig::chkPollResultLinkClick() { pnlResultButton->setEnabled(chkPollResultLink->isChecked()); }

void TZvDialogISPollConfig::btnOKClick() {
  if (lvwPolls->count() == 0 &&
      AppServices().MessageBox(ZvTr("Your list of polls is currently empty. Press \"Yes\" if you want to keep it empty "
                                    "otherwise press \"No\" and use the \"Add this new poll\" button to add a new poll."),
                               TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
    return;
  // A name being typed counts.
  edtPollNameExit();
  {
    // The inner block ends the wait cursor before accept closes the dialog.
    TDVWaitCursor wait;
    FSite.SetUseISPollResultLink(chkPollResultLink->isChecked());
    FSite.SetUseISPollTotalVotes(chkPollTotalVotes->isChecked());
    FSite.SetISPollGraphBarColor(int(clbGraphbar->Selected()));
    FSite.SetISPollGraphBarVotedColor(int(clbGraphbarVoted->Selected()));
    // Goes by position, because the visible texts are translated: index 0 is Fast.
    FSite.SetISPollFading(cbxPollFading->currentIndex() == 0 ? QStringLiteral("fast") : QStringLiteral("slow"));
    // A stored style the lists do not offer stays.
    if (cbxVoteLinkStyle->currentIndex() >= 0) FSite.SetISPollVoteLinkStyle(cbxVoteLinkStyle->currentText());
    if (cbxResultLinkStyle->currentIndex() >= 0)
      FSite.SetISPollResultLinkStyle(cbxResultLinkStyle->currentData().toString());
    // The way back mirrors the constructor: the copy is written as text and parsed into the site's
    // own polls tag, which is looked up again here. Until this point the dialog has not changed
    // the site's polls, only its counter of ids if a poll was created.
    QString xml;
    FPolls->GenerateXML(xml);
    FSite.SettingsArea(QStringLiteral("site.iserv"))->FindTag(QStringLiteral("polls"), true)->ParseXML(xml);
    FSite.SetModified(true);
  }
  accept();
}
