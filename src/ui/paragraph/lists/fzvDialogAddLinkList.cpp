#include "fzvDialogAddLinkList.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvLinkFormRules.h"
#include "uzvNamedWidget.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {
constexpr int kTopicRole = Qt::UserRole;
}

TZvDialogAddLinkList::TZvDialogAddLinkList(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogAddLinkList"));
  setWindowTitle(ZvTr("Add") + QStringLiteral(" (") + ZvTr("List of Links") + u')');
  auto* root = new QVBoxLayout(this);
  lvwTopics = Named(new QTreeWidget(this), "lvwTopics");
  lvwTopics->setHeaderLabels({ZvTr("Topics")});
  lvwTopics->setRootIsDecorated(false);
  lvwTopics->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwTopics->setMinimumHeight(lvwTopics->fontMetrics().lineSpacing() * 10);
  root->addWidget(lvwTopics, 2);

  auto* captionRow = new QHBoxLayout;
  QString caption = ZvTr("Or manually enter a list of links, one per line, with the format ") + QStringLiteral("\"X=Y\"");
  caption.replace(QLatin1String("X=Y"), ZvTr("Text of the link") + QStringLiteral("=URL"));
  mmoLinks = Named(new QPlainTextEdit(this), "mmoLinks");
  mmoLinks->setTabChangesFocus(true);
  mmoLinks->setLineWrapMode(QPlainTextEdit::NoWrap);
  Label2 = Named(new QLabel(caption, this), "Label2");
  Label2->setBuddy(mmoLinks);
  Label2->setWordWrap(true);
  btnFormatHelp = Named(new QToolButton(this), "btnFormatHelp");
  btnFormatHelp->setAutoRaise(true);
  btnFormatHelp->setToolTip(ZvTr("Format example : ").trimmed());
  btnFormatHelp->setAccessibleName(btnFormatHelp->toolTip());
  if (DataModule1)
    btnFormatHelp->setIcon(DataModule1->Icon(QStringLiteral("help-circle-outline"), 20));
  else
    btnFormatHelp->setText(QStringLiteral("?"));
  captionRow->addWidget(Label2, 1);
  captionRow->addSpacing(8);
  captionRow->addWidget(btnFormatHelp);
  root->addLayout(captionRow);
  root->addWidget(mmoLinks, 1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  FShowMessage = [](int kind, const QString& text) { SMEMessageDlg(kind, text); };
  connect(btnFormatHelp, &QToolButton::clicked, this, [this] { btnFormatHelpClick(); });

  // Every topic of the site, unchecked, sorted by caption as the user's language sorts.
  struct TEntry {
    QString Caption;
    TZvTopic* Topic;
  };
  QList<TEntry> entries;
  if (const TZvSite* site = AppServices().CurrentSite())
    if (const TZvTopicList* topics = site->TopicList())
      for (int i = 0; i < topics->Count(); ++i) entries.append({LinkListTopicCaption(*topics->Topic(i)), topics->Topic(i)});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEntry& a, const TEntry& b) { return QString::localeAwareCompare(a.Caption, b.Caption) < 0; });
  for (const TEntry& e : entries) {
    auto* item = new QTreeWidgetItem(lvwTopics, {e.Caption});
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, kTopicRole, QVariant::fromValue(static_cast<void*>(e.Topic)));
  }
  mmoLinks->setFocus();
}

void TZvDialogAddLinkList::btnOKClick() {
  slLinks.clear();
  QStringList topicLines;
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvwTopics->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    const auto* topic = static_cast<const TZvTopic*>(item->data(0, kTopicRole).value<void*>());
    if (topic) topicLines << item->text(0) + QStringLiteral("=TOPIC_UID_") + topic->GetTopicUID();
  }
  const TZvLinkListLines lines = CheckLinkListLines(topicLines, mmoLinks->toPlainText());
  if (!lines.Error.isEmpty()) {
    if (FShowMessage) FShowMessage(mtError, lines.Error);
    return;
  }
  if (lines.Links.isEmpty()) {
    if (FShowMessage) FShowMessage(mtError, ZvTr("You need to select at least one topic or enter at least one link"));
    return;
  }
  slLinks = lines.Links;
  accept();
}

void TZvDialogAddLinkList::btnFormatHelpClick() {
  QStringList samples;
  for (int i = 0; i < 3; ++i)
    samples << GetSampleLinkField(QStringLiteral("name"), i).toHtmlEscaped() + QStringLiteral("<b> = </b>") +
                   GetSampleLinkField(QStringLiteral("url"), i).toHtmlEscaped();
  if (FShowMessage)
    FShowMessage(mtInformation, QStringLiteral("<b>") + ZvTr("Format example : ") + QStringLiteral("</b><br><br>") +
                                    samples.join(QStringLiteral("<br>")));
}
