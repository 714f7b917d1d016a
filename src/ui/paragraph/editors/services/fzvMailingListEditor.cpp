/*
 * Edits a paragraph's subscribe form, switching its page between two states according to whether
 * the site uses the e-mailing service. Build makes the controls of both states once and must run
 * before Load, which shows or hides them and fills the contact lists. Choose is the step that
 * turns a paragraph into a subscribe form, and Configure runs the service dialog for both the
 * page's button and the menu entry. The site is looked up through the bound topic at each use, so
 * nothing about it is kept between calls.
 */
#include "fzvMailingListEditor.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSamples.h"
#include "uzvServiceObjectRules.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Takes the caption untranslated and translates it here, which is why callers wrap it in ZvTrNoop.
QToolButton* TextButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(ZvTr(caption));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return b;
}

// The button alone on its line.
void AddLine(QWidget* body, QWidget* button) {
  // The cast below is unchecked, so the body must already have a vertical box layout when a line
  // is added.
  auto* row = new QHBoxLayout;
  row->addWidget(button);
  row->addStretch(1);
  qobject_cast<QVBoxLayout*>(body->layout())->addLayout(row);
}

QLabel* ListCaption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = Named(new QLabel(ZvTr(text), parent), name);
  label->setBuddy(buddy);
  return label;
}

} // namespace

TZvMailingListEditor::TZvMailingListEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvMailingListEditor::~TZvMailingListEditor() = default;

// Null without a bound topic; a site that is not null therefore also proves that the topic is
// there.
TZvSite* TZvMailingListEditor::Site() const { return FBinding.Topic() ? FBinding.Topic()->ParentSite() : nullptr; }

bool TZvMailingListEditor::EmailingServiceUsed() const {
  const TZvSite* site = Site();
  return site && site->GetIsQuiplyUsed() && !QuiplyHost().isEmpty();
}

void TZvMailingListEditor::Build(QWidget* body) {
  // The parent of the body is kept because Load asks whether that page is hidden.
  FPage = body->parentWidget();
  QVBoxLayout* column = Column(body);
  FEmailing = TextButton(body, "btnQuiply", ZvTrNoop("E-mailing service"), "email-fast-outline");
  FEmailing->setToolTip(ZvTr("E-mailing service"));
  FEmailing->setAccessibleName(ZvTr("E-mailing service"));
  FEmailing->setAutoRaise(true);
  AddLine(body, FEmailing);
  FDownload = TextButton(body, "btnIServMLBackupData", ZvTrNoop("Download latest contacts"), "download");
  AddLine(body, FDownload);
  FConfigure = Named(new QToolButton(body), "btnConfigureISML");
  FConfigure->setText(ZvTr("Configure"));
  AddLine(body, FConfigure);
  FAdded = Named(new QListWidget(body), "lbxMLAddContacts");
  FDeleted = Named(new QListWidget(body), "lbxMLDelContacts");
  FAddedCaption =
      ListCaption(body, "lblMLAddContacts", ZvTrNoop("New contacts recently added to the mailing list"), FAdded);
  FDeletedCaption =
      ListCaption(body, "lblMLDelContacts", ZvTrNoop("Contacts recently deleted from mailing list"), FDeleted);
  // Five text lines high in the body's font, so the lists keep their height whatever number of
  // contacts they hold.
  for (QListWidget* list : {FAdded, FDeleted}) list->setFixedHeight(body->fontMetrics().height() * 5);
  for (QWidget* w : std::initializer_list<QWidget*>{FAddedCaption, FAdded, FDeletedCaption, FDeleted})
    column->addWidget(w);
  // The address is put together at the click, so it follows the service's base address of that
  // moment.
  connect(FEmailing, &QToolButton::clicked, this,
          [this] { Q_EMIT WebAddressRequested(GetQuiplyUrl(QStringLiteral("url"), QuiplyBaseUrl(), QString())); });
  // The main window runs the download and reports its end or failure itself.
  connect(FDownload, &QToolButton::clicked, this, [this] { Q_EMIT ServicesBackupRequested(); });
  connect(FConfigure, &QToolButton::clicked, this, [this] { Configure(); });
}

void TZvMailingListEditor::Load() {
  const bool emailing = EmailingServiceUsed();
  // Set before the early return below, so the button follows the site even when the paragraph's
  // data is not loaded.
  FEmailing->setVisible(emailing);
  // isHidden is true for a page hidden itself, not for one whose parent is merely not shown yet,
  // so such a page is still filled.
  if (!BrickVal() || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  // The e-mailing service keeps the contacts itself.
  for (QWidget* w : std::initializer_list<QWidget*>{FDownload, FAddedCaption, FAdded, FDeletedCaption, FDeleted})
    w->setVisible(!emailing);
  if (emailing) {
    FAdded->clear();
    FDeleted->clear();
  } else {
    ShowContacts();
  }
}

void TZvMailingListEditor::ShowContacts() {
  // Cleared before the site is checked, so that without a site no contacts of an earlier one stay
  // in the lists.
  FAdded->clear();
  FDeleted->clear();
  TZvSite* site = Site();
  if (!site) return;
  FAdded->addItems(MailingListContacts(site->DirOutputDesign(), site->DirData(), QStringLiteral("contacts_add.txt")));
  FDeleted->addItems(MailingListContacts(site->DirOutputDesign(), site->DirData(), QStringLiteral("contacts_del.txt")));
}

bool TZvMailingListEditor::Available() const {
  const TZvSite* site = Site();
  return site && (site->GetUseISMailingList() || EmailingServiceUsed());
}

bool TZvMailingListEditor::EditEntry(int) { return Configure(); }

bool TZvMailingListEditor::Configure() {
  // An unconfirmed dialog returns before the signal, so nothing is shown again.
  if (!FDialogs.RunService(FDialogParent, FBinding.Topic(), QStringLiteral("IServMLConfig"))) return false;
  Q_EMIT ShowAgainRequested(TZvPreviewScope::Object, true);
  return true;
}

TZvObjectChoice TZvMailingListEditor::Choose(TXMLTag* bv) {
  TZvTopic* topic = FBinding.Topic();
  TZvSite* site = Site();
  bool ready = site && (site->GetUseISMailingList() || site->GetIsQuiplyUsed());
  if (!ready && site) {
    // The service dialog chooses between the site's own list and the e-mailing service.
    ready = FDialogs.RunService(FDialogParent, topic, QStringLiteral("IServMLConfig"));
    // A confirmed dialog that left the e-mailing service off means the site's own list was meant,
    // so that list is switched on here.
    if (ready && !site->GetIsQuiplyUsed()) site->SetUseISMailingList(true);
  }
  // Past this line the site exists, and with it the topic, so both can be used without a check.
  if (!ready) return TZvObjectChoice::Refused;
  const QString mailing = topic->GetISMailingListUsed();
  // The id found is compared with this paragraph's own, so choosing the form again in the
  // paragraph that already holds it is accepted. With the form in paragraph "7", "7" passes and
  // "9" is refused.
  if (!mailing.isEmpty() && mailing != bv->GetAttr(QStringLiteral("id"))) {
    AppServices().MessageBox(ZvTr("Only one mailing can be used per topic."), TZvMsgKind::Warning, mbOK, mbOK);
    return TZvObjectChoice::Refused;
  }
  // Every refusal has returned by now, so a refused choice leaves the paragraph's objects as they
  // were. The clearing comes before the new mark, which belongs to the object that stays.
  ClearBrickValObjects(*topic, bv);
  topic->BrickVal_SetFieldUsed(bv, ParagraphObjectName(Kind()), true, false);
  return TZvObjectChoice::Taken;
}
