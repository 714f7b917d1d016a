// The new-topic panel of the topics frame: the page on its tab, the ways into it (the add and
// import menu, the import of topic and group packages and their place in the current group)
// and the link to the site's introduction page.
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicListBox.h"
#include "uzvTopicsPartHost.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicPackages.h"

namespace {

// "Add a new topic" with its word "Add" made "Import", first letter upper case.
QString ImportTopicCaption() {
  QString caption = ZvTr("Add a new topic");
  const QString add = ZvTr("Add");
  if (const qsizetype at = caption.indexOf(add, 0, Qt::CaseInsensitive); at >= 0)
    caption.replace(at, add.size(), ZvTr("Import"));
  if (!caption.isEmpty()) caption[0] = caption.at(0).toUpper();
  return caption;
}

// The text-file filter made a topic-package filter.
QString TopicPackageFilter() {
  QString filter = ZvTr("Text files (*.txt)|*.txt");
  const QString text = ZvTr("Text");
  if (const qsizetype at = filter.indexOf(text, 0, Qt::CaseInsensitive); at >= 0)
    filter.replace(at, text.size(), ZvTr("Topic"));
  filter.replace(QStringLiteral(".txt"), QStringLiteral(".zvt"));
  return filter;
}

bool IsMemberOf(const TZvTopic* topic, const TZvTopic& group) {
  return topic && topic->GetParentTopicUID() == group.GetTopicUID();
}

} // namespace

TZvNewTopicPanel::TZvNewTopicPanel(IZvTopicsPartHost& host) : H(host) {}

void TZvNewTopicPanel::Build(QWidget* tab) {
  FPage = new TZvNewTopicPage(H, tab);
  BuildImportTopicMenu();
  tab->layout()->addWidget(FPage);
}

void TZvNewTopicPanel::dvlStartNewTopicClick(QObject* Sender) {
  if (Sender && Sender == H.Button(TZvTopicsButton::NewTopic)) {
    ShowImportTopicMenu();
    return;
  }
  if (Sender && Sender == mnuImportTopic) {
    ImportTopicPackage();
    return;
  }
  FPage->StartNewTopic(Sender);
}

void TZvNewTopicPanel::BuildImportTopicMenu() {
  popImportTopic = new QMenu(H.Widget());
  popImportTopic->setObjectName(QStringLiteral("popImportTopic"));
  mnuAddNexTopic = popImportTopic->addAction(QIcon(), ZvTr("Add a new topic"));
  mnuAddNexTopic->setObjectName(QStringLiteral("mnuAddNexTopic"));
  mnuImportTopic = popImportTopic->addAction(QIcon(), ZvTr("Import"));
  mnuImportTopic->setObjectName(QStringLiteral("mnuImportTopic"));
  connect(mnuAddNexTopic, &QAction::triggered, this, [this] { dvlStartNewTopicClick(mnuAddNexTopic); });
  connect(mnuImportTopic, &QAction::triggered, this, [this] { dvlStartNewTopicClick(mnuImportTopic); });
}

void TZvNewTopicPanel::ShowImportTopicMenu() {
  mnuAddNexTopic->setText(ZvTr("Add a new topic"));
  mnuImportTopic->setText(ImportTopicCaption());
  const QPoint at =
      H.Button(TZvTopicsButton::NewTopic)->mapToGlobal(H.Button(TZvTopicsButton::NewTopic)->rect().bottomLeft());
  H.Seams().ShowMenu(popImportTopic, at);
}

void TZvNewTopicPanel::ImportTopicPackage() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  const QStringList files = FPage->OpenFiles()(ZvTr("Browse for a file"), QString(), TopicPackageFilter(), false);
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  const QString file = files.first();

  // A single topic imported while a group is current may join it; a group never does.
  int choice = -1;
  TZvTopic* group =
      H.CurrentTopic() && H.CurrentTopic()->GetType() == QLatin1String("group") ? H.CurrentTopic() : nullptr;
  if (group) {
    int grouped = 0;
    try {
      grouped = TZvTopicPackages::GetGroupedTopicsInZvt(file);
    } catch (...) {
      grouped = 0; // not an archive: the import below reports it
    }
    if (grouped < 1) {
      TZvDialogDeleteTopicGroup dialog(H.Widget(), group, false, true);
      dialog.setWindowTitle(ImportTopicCaption());
      dialog.SetQuestion(ZvTr("Where do you want to import this topic?"));
      if (H.Seams().ExecChoiceDialog(dialog) != mrOk) return;
      choice = dialog.GetGroupAction();
    } else {
      choice = 2;
    }
  }

  TZvTopic* topic = nullptr;
  {
    TDVWaitCursor wait;
    topic = site->Import_Topic(file, -1);
  }
  if (!topic) return;
  if (group) PlaceImportedTopic(*site, *topic, *group, choice);

  H.ResetTopicList();
  const int at = H.TopicList().IndexOf(topic);
  if (at > 0) {
    H.TopicList().SetCurrent(at);
    H.lbxTopicListClick();
  }
}

void TZvNewTopicPanel::PlaceImportedTopic(TZvSite& site, TZvTopic& topic, TZvTopic& group, int choice) {
  TZvTopicList* list = site.TopicList();
  if (!list) return;
  int pos = list->GetTopicIndex(&topic);
  if (pos < 0) return;
  switch (choice) {
  case 0: {
    // Before the group's first member, as a member.
    int first = -1;
    for (int i = 0; i < pos; ++i)
      if (IsMemberOf(list->Topic(i), group)) {
        first = i;
        break;
      }
    for (; first >= 0 && pos > first; --pos) list->Exchange(pos, pos - 1);
    topic.SetParentTopicUID(group.GetTopicUID());
    break;
  }
  case 1:
    // After the group's last member, as a member; right after the group when it has none.
    for (; pos > 0; --pos) {
      TZvTopic* before = list->Topic(pos - 1);
      if (IsMemberOf(before, group) || before == &group) {
        topic.SetParentTopicUID(group.GetTopicUID());
        break;
      }
      list->Exchange(pos, pos - 1);
    }
    break;
  case 3: topic.SetHideMenuButton(true); break;
  default: break;
  }
  site.SetModified(true);
}

void TZvNewTopicPanel::dvlSiteIntroPageClick() {
  H.ShowPage(TZvTopicsPage::Editing);
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  const int at = H.TopicList().IndexOf(site->GetTopicFromUID(site->GetSiteIntroPageUID()));
  if (at < 1) return;
  H.TopicList().SetCurrent(at);
  H.lbxTopicListClick();
}

void TZvNewTopicPanel::DeleteBrowser() { FPage->DeleteWireFramesBrowser(); }
