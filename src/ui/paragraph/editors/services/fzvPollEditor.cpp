/*
 * Ties a paragraph to one of the site's polls by storing the poll's id under "poll.uid". The
 * site's poll list is read afresh at each use, and the combo box carries the ids as item data, so
 * a choice goes from the box to the paragraph without a lookup by name. Load fills the box from
 * the paragraph, PollChosen writes back, and Configure reconciles both after the service dialog
 * may have changed the polls. Choose makes a paragraph a poll paragraph, and Build must come
 * before the methods that use the controls.
 */
#include "fzvPollEditor.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSamples.h"
#include "uzvServiceObjectRules.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Null without a site or without a polls tag; SitePollEntries turns that into an empty list, so
// its callers need no check.
const TXMLTag* SitePolls(const TZvSite* site) {
  return site ? site->XMLData()->FindTag(QStringLiteral("site.iserv.polls")) : nullptr;
}

QString PollUid() { return QStringLiteral("poll.uid"); }

// Whether one of the site's polls is the one of that id (none for an empty id).
bool HasPoll(const QList<TZvPollEntry>& polls, const QString& id) {
  return !id.isEmpty() && PollEntryIndex(polls, id) >= 0;
}

} // namespace

TZvPollEditor::TZvPollEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvPollEditor::~TZvPollEditor() = default;

TZvSite* TZvPollEditor::Site() const { return FBinding.Topic() ? FBinding.Topic()->ParentSite() : nullptr; }

void TZvPollEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  FPolls = Named(new QComboBox(body), "cbxPolls");
  FPolls->setAccessibleName(ZvTr("Poll"));
  FPolls->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FConfigure = Named(new QToolButton(body), "btnConfigureISPoll");
  FConfigure->setText(ZvTr("Configure"));
  auto* row = new QHBoxLayout;
  row->addWidget(FPolls);
  row->addWidget(FConfigure);
  row->addStretch(1);
  Column(body)->addLayout(row);
  FWebmaster = Named(new TDVHtmlLabel(body), "htmlPollFakeVote");
  // The words after "a:" are what WebmasterLinkClicked receives and compares; a change here must
  // be made there too.
  FWebmaster->SetMarkup(ZvTr("Webmaster options:") + QStringLiteral("<br><a:fake>") +
                        ZvTr("Always show me the poll results") + QStringLiteral("</a><br><a:clear>") +
                        ZvTr("Clear my previous vote and see the poll online") + QStringLiteral("</a>"));
  // The links are commands of the editor, not addresses.
  disconnect(FWebmaster, &QLabel::linkActivated, nullptr, nullptr);
  connect(FWebmaster, &QLabel::linkActivated, this, [this](const QString& link) { WebmasterLinkClicked(link); });
  Column(body)->addWidget(FWebmaster);
  // activated is sent for a user's choice and not for setCurrentIndex, so filling the box in Load
  // does not write to the paragraph.
  connect(FPolls, &QComboBox::activated, this, [this] { PollChosen(); });
  connect(FConfigure, &QToolButton::clicked, this, [this] { Configure(true); });
}

void TZvPollEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  const QList<TZvPollEntry> polls = SitePollEntries(SitePolls(Site()));
  FPolls->clear();
  for (const TZvPollEntry& p : polls) FPolls->addItem(p.Name, p.Id);
  // A stored id that is not among the site's polls gives -1: the box then shows no choice, and the
  // paragraph keeps its id.
  FPolls->setCurrentIndex(PollEntryIndex(polls, bv->ReadString(PollUid())));
}

bool TZvPollEditor::Available() const {
  const TZvSite* site = Site();
  // The service being on is not enough: the paragraph's id must also still belong to one of the
  // polls.
  if (!site || !site->GetUseISPoll() || !BrickVal()) return false;
  return HasPoll(SitePollEntries(SitePolls(site)), BrickVal()->ReadString(PollUid()));
}

bool TZvPollEditor::EditEntry(int) { return Configure(false); }

void TZvPollEditor::PollChosen() {
  if (!Writable(FPolls)) return;
  BrickVal()->WriteString(PollUid(), FPolls->currentData().toString());
  Write(TZvPreviewScope::Object);
}

bool TZvPollEditor::Configure(bool withCancel) {
  TZvTopic* topic = FBinding.Topic();
  TZvSite* site = Site();
  if (!topic || !BrickVal() || !site) return false;
  // The dialog gets the position in the box, not the id. The third poll gives "ISPollConfig:2",
  // with ":okonly" added from the menu; no choice gives "ISPollConfig:-1".
  QString request = QStringLiteral("ISPollConfig:") + QString::number(FPolls->currentIndex());
  if (!withCancel) request += QStringLiteral(":okonly");
  if (!FDialogs.RunService(FDialogParent, topic, request)) return false;

  // Read again, because the dialog may have added, removed or reordered polls; the paragraph's
  // poll is found by its id, since its old position may no longer hold.
  const QList<TZvPollEntry> polls = SitePollEntries(SitePolls(site));
  const int match = PollEntryIndex(polls, BrickVal()->ReadString(PollUid()));
  {
    // The update lasts to the end of this block, so it is over before PollChosen below writes to
    // the paragraph.
    const auto updating = FBinding.Update();
    FPolls->clear();
    for (const TZvPollEntry& p : polls) FPolls->addItem(p.Name, p.Id);
    // With the paragraph's poll gone and two left, match is -1 and the first is selected; with
    // none left the index is -1.
    FPolls->setCurrentIndex(match >= 0 ? match : (polls.isEmpty() ? -1 : 0));
  }
  // From the menu, with polls left, neither branch applies: the box shows the first poll but the
  // paragraph's id is not rewritten.
  if (match < 0) {
    if (polls.isEmpty()) {
      // No poll left: the service goes off and the paragraph loses its poll.
      site->SetUseISPoll(false);
      topic->BrickVal_SetFieldUsed(BrickVal(), QStringLiteral("poll"), false, false);
      BrickVal()->DeleteTag(PollUid());
      FBinding.Changed(TZvPreviewScope::None);
      Q_EMIT ShowAgainRequested(TZvPreviewScope::None, true);
    } else if (withCancel) {
      // The box already stands on the first poll left, so this stores that poll as if the user had
      // picked it.
      PollChosen();
    }
  }
  if (withCancel) Q_EMIT ShowAgainRequested(TZvPreviewScope::Object, false);
  return true;
}

void TZvPollEditor::WebmasterLinkClicked(const QString& link) {
  if (FBinding.Updating() || !FBinding.Topic() || FPolls->currentIndex() < 0) return;
  if (link != QLatin1String("fake") && link != QLatin1String("clear")) return;
  TZvSite* site = Site();
  // The published polls have no page of their own for either link: both lead to the polls'
  // back office of the published site, which shows the results and resets the votes.
  const QString url = site ? BackOfficeAddress(*site, QString::fromLatin1(zvBackOfficeView::Polls)) : QString();
  // Empty without a site as well as when no back office address is available; both end in the same
  // message.
  if (url.isEmpty()) {
    AppServices().MessageBox(ZvTr("Your website needs to be published."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  Q_EMIT WebAddressRequested(url);
}

TZvObjectChoice TZvPollEditor::Choose(TXMLTag* bv) {
  TZvTopic* topic = FBinding.Topic();
  TZvSite* site = Site();
  const TXMLTag* polls = SitePolls(site);
  // The service being on without a single poll does not count as ready, so the dialog opens in
  // that case too.
  bool ready = site && site->GetUseISPoll() && polls && polls->Count() > 0;
  // The one-poll rule counts the other paragraphs: a paragraph that holds its own poll (a new
  // paragraph's) keeps it.
  const bool ownPoll = TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("poll"), false);
  // Remembered before ClearBrickValObjects and written back after it, so that the paragraph's own
  // poll outlasts the clearing.
  const QString ownPollUid = ownPoll ? bv->ReadString(PollUid()) : QString();
  const bool topicHasPoll = !ownPoll && topic->UseISPoll();
  // The dialog is not opened when another paragraph has the topic's poll, since setting up the
  // service could not make this choice succeed.
  if (!ready && !topicHasPoll) {
    ready = FDialogs.RunService(FDialogParent, topic, QStringLiteral("ISPollConfig"));
    if (ready && site) site->SetUseISPoll(true);
  }
  if (!ready) return TZvObjectChoice::RefusedReload;
  if (topicHasPoll) {
    AppServices().MessageBox(ZvTr("Only one poll can be used per topic."), TZvMsgKind::Warning, mbOK, mbOK);
    return TZvObjectChoice::Refused;
  }
  ClearBrickValObjects(*topic, bv);
  if (!ownPollUid.isEmpty()) bv->WriteString(PollUid(), ownPollUid);
  topic->BrickVal_SetFieldUsed(bv, QStringLiteral("poll"), true, false);
  // A new poll paragraph shows the site's first poll unless it holds one of the site's.
  const QList<TZvPollEntry> entries = SitePollEntries(SitePolls(site));
  // The list was read after the dialog, so polls just made there count. With polls "a" and "b", a
  // paragraph holding "b" keeps it, while one holding an unknown id or none gets "a"; in an album
  // topic nothing is filled in.
  if (site && site->GetUseISPoll() && topic->GetType() != QLatin1String("album") && !entries.isEmpty() &&
      !entries.first().Id.isEmpty() && !HasPoll(entries, bv->ReadString(PollUid())))
    bv->WriteString(PollUid(), entries.first().Id);
  return TZvObjectChoice::Taken;
}
