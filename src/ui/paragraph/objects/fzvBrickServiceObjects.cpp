// The objects that rely on the site's services: the poll chosen and the poll service dialog, the webmaster
// links to the published polls, and the configure buttons of the mailing list and comments.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "fzvBrickObjectSettings.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvCountdownObject.h"
#include "uzvEditorDialogs.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {
constexpr int kNoObject = 0;
} // namespace

// ---- poll ----

void TZvBrickObjectSettings::cbxPollsChange(QObject* Sender) {
  (void)Sender;
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic() || cbxPolls->currentIndex() < 0) return;
  FBound.BrickVal()->WriteString(QStringLiteral("poll.uid"), cbxPolls->currentData().toString());
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickObjectSettings::btnConfigureISPollClick(QObject* Sender) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  if (!site) return;
  // Without a sender the dialog has no Cancel: it is part of making a poll paragraph.
  QString request = QStringLiteral("ISPollConfig:") + QString::number(cbxPolls->currentIndex());
  if (!Sender) request += QStringLiteral(":okonly");
  if (!TZvEditorDialogs::Run(EditorDialogs().Settings, &FFrame, FBound.Topic(), request)) return;

  const QList<TZvPollEntry> polls = SitePollEntries(site->XMLData()->FindTag(QStringLiteral("site.iserv.polls")));
  const int match = PollEntryIndex(polls, FBound.BrickVal()->ReadString(QStringLiteral("poll.uid")));
  {
    const auto updating = FBound.Update();
    cbxPolls->clear();
    for (const TZvPollEntry& p : polls) cbxPolls->addItem(p.Name, p.Id);
    cbxPolls->setCurrentIndex(match >= 0 ? match : (polls.isEmpty() ? -1 : 0));
  }
  if (match < 0) {
    if (polls.isEmpty()) {
      // No poll left: the service goes off and the paragraph loses its poll.
      site->SetUseISPoll(false);
      FBound.Topic()->BrickVal_SetFieldUsed(FBound.BrickVal(), QStringLiteral("poll"), false, false);
      FBound.BrickVal()->DeleteTag(QStringLiteral("poll.uid"));
      FBound.Changed(TZvPreviewScope::None);
      FFrame.FCurrentAdditionalObject = kNoObject;
      FFrame.UpdateParaObjControls();
      FFrame.cpParaPoll->hide();
      if (FFrame.cpParaPic->isHidden()) FFrame.cpParaAddObject->show();
    } else if (Sender) {
      cbxPollsChange(cbxPolls);
    }
  }
  if (Sender) FFrame.RefreshParagObject();
}

void TZvBrickObjectSettings::htmlPollFakeVoteAnchorClick(const QString& Link) {
  if (FBound.Updating() || !FBound.Topic() || cbxPolls->currentIndex() < 0) return;
  if (Link != QLatin1String("fake") && Link != QLatin1String("clear")) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  // The published polls have no page of their own for either link: both lead to the polls'
  // back office of the published site, which shows the results and resets the votes.
  const QString url = site ? BackOfficeAddress(*site, QString::fromLatin1(zvBackOfficeView::Polls)) : QString();
  if (url.isEmpty()) {
    AppServices().MessageBox(ZvTr("Your website needs to be published."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  FFrame.OpenWebAddress(url);
}

// ---- mailing list and comments ----

void TZvBrickObjectSettings::btnConfigureISMLClick(QObject* Sender) {
  (void)Sender;
  if (!TZvEditorDialogs::Run(EditorDialogs().Settings, &FFrame, FBound.Topic(), QStringLiteral("IServMLConfig")))
    return;
  FFrame.RefreshParagObject();
  FFrame.Load();
}

void TZvBrickObjectSettings::btnConfigureISBlogClick() {
  if (!FBound.Topic() ||
      !TZvEditorDialogs::Run(EditorDialogs().Settings, &FFrame, FBound.Topic(), QStringLiteral("IServBlogConfig")))
    return;
  if (TZvSite* site = FBound.Topic()->ParentSite()) SiteServiceFiles().IS_BlogGenerateFiles(*site);
  Q_EMIT FFrame.ReloadPreviewRequested();
}
