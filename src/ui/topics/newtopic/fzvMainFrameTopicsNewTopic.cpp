// The topics frame's ways into the new-topic page and to the site's introduction page.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "fzvNewTopicPage.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopicListDelegate.h"

void TZvMainFrameTopics::dvlStartNewTopicClick(QObject* Sender) { NewTopicPage->StartNewTopic(Sender); }

// Runs lbxTopicListClick itself, because setCurrentIndex does not emit the combo box's activated
// signal.
void TZvMainFrameTopics::dvlSiteIntroPageClick() {
  FramePageControl->setCurrentWidget(tabTopicProps);
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // If the site finds no such topic, the object is 0 and the search returns -1, so the selection
  // stays as it is.
  const int at = FindItemObject(cbxTopicList, quintptr(site->GetTopicFromUID(site->GetSiteIntroPageUID())), 1);
  if (at < 1) return;
  cbxTopicList->setCurrentIndex(at);
  lbxTopicListClick();
}

void TZvMainFrameTopics::FillArticleTopics() { NewTopicPage->FillArticleTopics(); }
