/*
 * Shows one set of four radio buttons for several different questions. The constructor picks the
 * case from its arguments, fills in the intro and captions, hides the buttons the case does not
 * need and checks a default. Clicking a button just moves the bold face. OK runs btnOKClick, which
 * turns the checked button into FAddAction or FDeleteAction before the dialog closes, so the
 * result is ready when the caller reads it.
 */
#include "fzvDialogDeleteTopicGroup.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvControlHelpers.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

const QString kGroup = QStringLiteral("group");
const QString kPortal = QStringLiteral("portal");

// text with its first "%s" replaced by value.
QString FillFirst(QString text, const QString& value) {
  ReplaceFirst(text, QStringLiteral("%s"), value);
  return text;
}

} // namespace

// The marks and the word for the group are handled before the names go in, so a topic called
// "Why?" keeps its question mark. With the name Home, the pattern for deleting a topic becomes:
// Delete the topic "Home". With an empty name the "%s" stays, and name2 is used only together with
// name.
QString TZvDialogDeleteTopicGroup::FormatChoiceText(const char* pattern, bool articleGroup, const QString& name,
                                                    const QString& name2) {
  QString text = ZvTr(pattern);
  text.remove(QLatin1Char('?'));
  text.remove(QChar(0x00BF));
  // A blank left before the mark (French puts one) goes with it.
  text = text.trimmed();
  // The blank before the word is part of the match, so a "group" that opens the text is left
  // alone. The search is for the translated word in lower case.
  if (articleGroup)
    text.replace(QLatin1Char(' ') + ZvTr("Group").toLower(), QLatin1Char(' ') + ZvTr("Article").toLower());
  if (!name.isEmpty()) {
    text = FillFirst(text, name);
    if (!name2.isEmpty()) text = FillFirst(text, name2);
  }
  return text;
}

TZvDialogDeleteTopicGroup::TZvDialogDeleteTopicGroup(QWidget* owner, TZvTopic* ATopic, bool ADeleteContent,
                                                     bool AGroupAdd, const QString& ATopicName)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogDeleteTopicGroup"));
  setWindowTitle(ZvTrNoop("Delete this topic"));
  auto* root = new QVBoxLayout(this);
  lblIntro = Named(new QLabel(ZvTrNoop("Please select the delete action to perform."), this), "lblIntro");
  lblIntro->setWordWrap(true);
  lblIntro->setTextFormat(Qt::PlainText);
  root->addWidget(lblIntro);
  rbtUngroup = Named(new QRadioButton(this), "rbtUngroup");
  rbtDelTopic = Named(new QRadioButton(this), "rbtDelTopic");
  rbtDelTopicAndGroup = Named(new QRadioButton(this), "rbtDelTopicAndGroup");
  rbtDelAllTopics = Named(new QRadioButton(this), "rbtDelAllTopics");
  for (QRadioButton* r : {rbtUngroup, rbtDelTopic, rbtDelTopicAndGroup, rbtDelAllTopics}) {
    root->addWidget(r);
    // clicked is sent for the user's choice but not for setChecked, which is why the constructor
    // calls rbtUngroupClick itself at the end.
    connect(r, &QRadioButton::clicked, this, [this, r] { rbtUngroupClick(r); });
  }
  root->addStretch();
  // The action must be stored before done closes the dialog, because the caller reads it right
  // afterwards.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    done(mrOk);
  });

  FormCreated();

  FGroupAdd = AGroupAdd;
  QRadioButton* chosen = rbtUngroup;
  // Pseudo-pages are never topics here: the list carries their codes instead.
  const bool isTopic = ATopic && ATopic->XMLData();
  if (FGroupAdd) {
    const QString group = ATopic ? ATopic->GetTopicName() : QString();
    setWindowTitle(ZvTr("Duplicate this topic"));
    lblIntro->setText(ZvTr("Where do you want to duplicate this topic?"));
    rbtUngroup->setText(FillFirst(ZvTr("at the beginning of the \"%s\" group"), group));
    rbtDelTopic->setText(FillFirst(ZvTr("at the end of the \"%s\" group"), group));
    rbtDelTopicAndGroup->setText(ZvTr("outside the group but in site menu"));
    rbtDelAllTopics->setText(ZvTr("outside the group and not in site menu"));
  } else {
    FDeleteContent = ADeleteContent;
    FDeleteAction = -1;
    if (isTopic && ADeleteContent) {
      const QString name = ATopic->GetTopicName();
      // The pattern is handed over untranslated; FormatChoiceText translates it itself.
      rbtUngroup->setText(FormatChoiceText(ZvTrNoop("Delete the topic \"%s\"?"), false, name));
      rbtDelTopic->setText(
          FormatChoiceText(ZvTrNoop("Delete all the contents of topic \"%s\" to start it again?"), false, name));
      rbtDelTopicAndGroup->hide();
      rbtDelAllTopics->hide();
    } else if (isTopic) {
      // The group is the topic itself when it is one, otherwise the parent found by uid. It stays
      // null when there is no parent uid, no site or no such topic, and the captions then use the
      // plain group wording.
      TZvTopic* group = nullptr;
      const bool isGroup = ATopic->GetType() == kGroup;
      if (isGroup) {
        group = ATopic;
      } else if (!ATopic->GetParentTopicUID().isEmpty() && ATopic->ParentSite()) {
        group = ATopic->ParentSite()->GetTopicFromUID(ATopic->GetParentTopicUID());
      }
      // A group of any type but portal is worded as an article.
      const bool article = group && group->GetType() == kGroup && group->GetTopicGroupType() != kPortal;
      // A parent uid that names no topic: the group is shown by that uid.
      const QString groupName = group ? group->GetTopicName() : ATopic->GetParentTopicUID();
      const QString name = ATopic->GetTopicName();
      if (!isGroup)
        lblIntro->setText(FormatChoiceText(ZvTrNoop("The topic \"%s\" is part of group \"%s\"."), article, name, groupName) +
                          QLatin1Char(' ') + lblIntro->text());
      rbtUngroup->setText(FormatChoiceText(ZvTrNoop("Ungroup all the topics of \"%s\"?"), article, groupName));
      rbtDelTopic->setText(FormatChoiceText(ZvTrNoop("Delete the topic \"%s\"?"), article, name));
      rbtDelTopicAndGroup->setText(
          FormatChoiceText(ZvTrNoop("Delete the topic \"%s\" and remove the group?"), article, name));
      rbtDelAllTopics->setText(FormatChoiceText(ZvTrNoop("Delete ALL topics contained into this group"), article));
      // For a group, ungrouping or deleting all its topics are the choices left, with ungrouping
      // checked. For a topic inside a group all four stay and deleting just that topic is checked.
      if (isGroup) {
        rbtDelTopic->hide();
        rbtDelTopicAndGroup->hide();
      } else {
        chosen = rbtDelTopic;
      }
    } else {
      setWindowTitle(ZvTr("Remove from group..."));
      QString intro = ZvTr("Which action to perform to your page \"%s\" once removed from its group?");
      QString first = ZvTr("Add a \"%s\" link pointing to this page in your menu");
      if (ATopicName.isEmpty()) {
        // The blank after the quotes is removed too, so that "your page "%s" once" becomes "your
        // page once" without a double blank.
        for (QString* t : {&intro, &first}) ReplaceFirst(*t, QStringLiteral("\"%s\" "), QString());
      } else {
        intro = FillFirst(intro, ATopicName);
        first = FillFirst(first, ATopicName);
      }
      lblIntro->setText(intro);
      rbtUngroup->setText(first);
      rbtDelTopic->setText(ZvTr("No access to this page from your menu"));
      rbtDelTopicAndGroup->hide();
      rbtDelAllTopics->hide();
    }
  }
  chosen->setChecked(true);
  rbtUngroupClick(chosen);
  adjustSize();
}

QList<QRadioButton*> TZvDialogDeleteTopicGroup::Options() const {
  QList<QRadioButton*> out;
  // isHidden is true for buttons hidden on purpose. isVisible would be false for all of them while
  // the constructor runs, as the dialog is not on screen yet.
  for (QRadioButton* r : {rbtUngroup, rbtDelTopic, rbtDelTopicAndGroup, rbtDelAllTopics})
    if (!r->isHidden()) out << r;
  return out;
}

void TZvDialogDeleteTopicGroup::rbtUngroupClick(QRadioButton* Sender) {
  for (QRadioButton* r : Options()) {
    QFont f = r->font();
    // The bold face makes a caption wider, so each button is sized again after its font is set.
    f.setBold(r == Sender && r->isChecked());
    r->setFont(f);
    AutoSizeRadioButton(r);
  }
}

bool TZvDialogDeleteTopicGroup::MenuAccessRemoved() const { return rbtDelTopic->isChecked(); }

void TZvDialogDeleteTopicGroup::SetQuestion(const QString& text) { lblIntro->setText(text); }

void TZvDialogDeleteTopicGroup::btnOKClick() {
  // The order of this array gives the action its number, 0 to 3, so it must match the codes that
  // callers expect.
  const QRadioButton* order[] = {rbtUngroup, rbtDelTopic, rbtDelTopicAndGroup, rbtDelAllTopics};
  int checked = -1;
  for (int i = 0; i < 4; ++i)
    if (order[i]->isChecked()) checked = i;
  if (FGroupAdd) {
    FAddAction = checked;
  } else if (FDeleteContent) {
    // The numbers run the other way here: the first button gives 1 and the second gives 0. With
    // neither checked the action stays at -1.
    if (rbtUngroup->isChecked()) FDeleteAction = 1;
    else if (rbtDelTopic->isChecked()) FDeleteAction = 0;
  } else {
    FDeleteAction = checked;
  }
}
