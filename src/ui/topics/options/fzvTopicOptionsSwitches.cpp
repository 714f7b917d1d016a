// The switches of the topic options panel: share buttons, local menu, paragraph folding, table
// of contents and visitors' comments; the page file name, the site search's exclusion and the
// page metadata buttons. Each writes its key into the current topic, marks the topic modified
// and reloads the preview; none acts while the frame fills its controls or without a topic.
#include "fzvTopicOptionsPanel.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogMetaProps.h"
#include "fzvDialogSME.h"
#include "fzvDialogTopicMenu.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicListBox.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvTopicsPartHost.h"

namespace {

// The mode key holds "allparas" or "allitems". LoadSwitches compares it with "allparas" alone, so
// a topic with any other value, or with none, is shown as having comments for the entire page.
const QString kOptSwitchShare = QStringLiteral("general.share.enabled");
const QString kOptSwitchToc = QStringLiteral("general.toc");
const QString kOptSwitchBlog = QStringLiteral("iserv.blog.enabled");
const QString kOptSwitchBlogMode = QStringLiteral("iserv.blog.mode");

// The href is a placeholder that no handler reads; it just makes the label emit linkActivated.
QString OptSwitchConfigureLink() {
  return QStringLiteral("<a href=\"dummy\">") + ZvTr("configure...") + QStringLiteral("</a>");
}

} // namespace

// Creates the switches inside sections that must already exist. The share and comment rows are
// added to their forms here, while the four display controls merely get the display section's body
// as parent. Signals are connected last, once the controls they use are there.
void TZvTopicOptionsPanel::BuildSwitches() {
  QFormLayout* share = SectionForm(pnlShare);
  QWidget* shareBody = SectionBody(pnlShare);
  chkShare = Named(new QCheckBox(shareBody), "chkShare");
  // The text sits in a label next to a box without text, because the link inside it needs its own
  // click. The eventFilter gives the rest of the label the behaviour of a check box caption, and
  // the accessible name replaces the missing text.
  htmShareLinks =
      Named(new QLabel(ZvTr("Social buttons (<a href=\"dummy\">configure...</a>)"), shareBody), "htmShareLinks");
  htmShareLinks->setTextFormat(Qt::RichText);
  chkShare->setAccessibleName(ZvTr("Social buttons"));
  share->addRow(chkShare, htmShareLinks);

  // The display switches are laid out with their section's other rows.
  QWidget* displayBody = SectionBody(pnlDisplay);
  chkTopicLocalMenu = Named(new QCheckBox(ZvTr("Use a local menu"), displayBody), "chkTopicLocalMenu");
  htmLocalMenuConfig = Named(new QLabel(OptSwitchConfigureLink(), displayBody), "htmLocalMenuConfig");
  chkToc = Named(new QCheckBox(ZvTr("Start with a table of content"), displayBody), "chkToc");
  chkToogleParags =
      Named(new QCheckBox(ZvTr("Allow the folding/unfolding of paragraphs"), displayBody), "chkToogleParags");

  QFormLayout* blog = SectionForm(pnlISBlog);
  QWidget* blogBody = SectionBody(pnlISBlog);
  chkISBlog = Named(new QCheckBox(ZvTr("Allow visitors to post comments"), blogBody), "chkISBlog");
  // Both radio buttons have blogBody as parent, which is what makes them exclude each other. The
  // check box is not part of that exclusion.
  rbtISBlogAllPara = Named(new QRadioButton(ZvTr("for each paragraph of the page"), blogBody), "rbtISBlogAllPara");
  rbtISBlogTopic = Named(new QRadioButton(ZvTr("for the entire page"), blogBody), "rbtISBlogTopic");
  for (QWidget* w : std::initializer_list<QWidget*>{chkISBlog, rbtISBlogTopic, rbtISBlogAllPara}) blog->addRow(w);

  connect(htmShareLinks, &QLabel::linkActivated, this, [this] { htmShareLinksAnchorClick(); });
  // Qt sends an empty link when the pointer leaves the anchor, so overLink is true just while the
  // pointer is on it. The eventFilter reads this property to tell the two kinds of click apart.
  connect(htmShareLinks, &QLabel::linkHovered, this,
          [this](const QString& link) { htmShareLinks->setProperty("overLink", !link.isEmpty()); });
  htmShareLinks->installEventFilter(this);
  // toggled also fires when code changes a box, so these handlers depend on the updating guard.
  // The comment controls below use clicked, which setChecked does not emit.
  connect(chkTopicLocalMenu, &QCheckBox::toggled, this, [this] { chkTopicLocalMenuClick(chkTopicLocalMenu); });
  connect(htmLocalMenuConfig, &QLabel::linkActivated, this, [this] { chkTopicLocalMenuClick(htmLocalMenuConfig); });
  connect(chkToogleParags, &QCheckBox::toggled, this, [this] { chkToogleParagsClick(); });
  connect(chkToc, &QCheckBox::toggled, this, [this] { chkTocClick(); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkISBlog, rbtISBlogAllPara, rbtISBlogTopic})
    connect(b, &QAbstractButton::clicked, this, [this] { chkISBlogClick(); });
}

bool TZvTopicOptionsPanel::eventFilter(QObject* watched, QEvent* event) {
  // A click on the share label outside its link switches the share box.
  if (watched == htmShareLinks && event->type() == QEvent::MouseButtonRelease &&
      !htmShareLinks->property("overLink").toBool())
    htmShareLinksClick();
  // The event goes on to the label in both cases, as QLabel needs the release to activate its
  // link.
  return QObject::eventFilter(watched, event);
}

// The guard is held until the method returns, so the toggled signals raised here write nothing.
// Without a topic, or without its XML data, the switches read from them are shown off.
void TZvTopicOptionsPanel::LoadSwitches() {
  const auto updating = H.HoldUpdating();
  TZvTopic* t = H.CurrentTopic();
  const TXMLTag* x = t ? t->XMLData() : nullptr;
  chkShare->setChecked(x && x->ReadBool(kOptSwitchShare));
  chkTopicLocalMenu->setChecked(t && t->GetUseLocalMenu());
  chkToogleParags->setChecked(t && t->GetToggleParags());
  chkToc->setChecked(x && x->ReadBool(kOptSwitchToc));
  const bool blog = x && x->ReadBool(kOptSwitchBlog);
  chkISBlog->setChecked(blog);
  const bool allParas = x && x->ReadString(kOptSwitchBlogMode) == QLatin1String("allparas");
  // Qt refuses to uncheck the checked button of an exclusive pair, so one of these two calls may
  // do nothing. The call that passes true does the switching and clears the other button.
  rbtISBlogAllPara->setChecked(allParas);
  rbtISBlogTopic->setChecked(!allParas);
  // Comments for each paragraph can be chosen for the type "page" alone. The stored mode stays
  // visible even when the buttons are disabled.
  rbtISBlogAllPara->setEnabled(blog && t && t->GetType() == QLatin1String("page"));
  rbtISBlogTopic->setEnabled(blog);
}

// ---- dialogs ----

bool TZvTopicOptionsPanel::EditShareButtons() {
  TZvTopic* topic = H.CurrentTopic();
  // The dialog edits the topic's share mode and alignment and the site's networks itself.
  const bool ok = TZvEditorDialogs::Run(EditorDialogs().Content, H.Widget(), topic, QStringLiteral("sharebuttons"));
  // Acceptance is returned to the caller even without a topic; marking and reloading need one.
  if (ok && topic) {
    topic->SetModified(true);
    H.ReloadPreview();
  }
  return ok;
}

// Returns false both without a topic and when the dialog is not accepted; chkTopicLocalMenuClick
// treats either as a cancel.
bool TZvTopicOptionsPanel::EditTopicLocalMenu(bool bUseCheckbox) {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return false;
  TZvDialogTopicMenu dialog(H.Widget(), topic, bUseCheckbox);
  if (H.Seams().ExecChoiceDialog(dialog) != mrOk) return false;
  topic->SetModified(true);
  H.ReloadPreview();
  return true;
}

// ---- handlers ----

void TZvTopicOptionsPanel::htmShareLinksAnchorClick() {
  if (H.Updating()) return;
  const bool wasChecked = chkShare->isChecked();
  // Following the link switches sharing on before the dialog opens. The guard keeps this
  // provisional tick from being handled as the user's own.
  if (!wasChecked) {
    const auto updating = H.HoldUpdating();
    chkShare->setChecked(true);
  }
  // The dialog runs in both cases, since it is the first operand. If the box was off and the
  // dialog is cancelled, the tick is taken back and nothing is written; if it was already on, the
  // flag is written again whatever the dialog returned.
  if (EditShareButtons() || wasChecked) {
    TZvTopic* topic = H.CurrentTopic();
    if (!topic) return;
    topic->XMLData()->WriteBool(kOptSwitchShare, chkShare->isChecked());
    topic->SetModified(true);
    // EditShareButtons has already reloaded the preview, but before the share flag was written, so
    // a second reload is needed to show it.
    H.ReloadPreview();
  } else {
    const auto updating = H.HoldUpdating();
    chkShare->setChecked(false);
  }
}

// toggle() emits toggled, so a click on the label acts like a click on the box.
void TZvTopicOptionsPanel::htmShareLinksClick() { chkShare->toggle(); }

void TZvTopicOptionsPanel::chkTopicLocalMenuClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  if (Sender == chkTopicLocalMenu) {
    // The flag is set before the dialog opens, so the dialog sees a topic that already uses the
    // local menu. A cancel has to reset both the topic and the box.
    topic->SetUseLocalMenu(chkTopicLocalMenu->isChecked());
    if (chkTopicLocalMenu->isChecked() && !EditTopicLocalMenu(true)) {
      // Cancelled: the local menu stays off, and the box says so.
      topic->SetUseLocalMenu(false);
      const auto updating = H.HoldUpdating();
      chkTopicLocalMenu->setChecked(false);
    }
  } else if (!EditTopicLocalMenu(false)) {
    // Cancelling the dialog opened from the link changes nothing, so the preview is left as it is.
    return;
  }
  H.ReloadPreview();
}

void TZvTopicOptionsPanel::chkToogleParagsClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  topic->SetToogleParags(chkToogleParags->isChecked());
  topic->SetModified(true);
  H.ReloadPreview();
}

void TZvTopicOptionsPanel::chkTocClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  topic->XMLData()->WriteBool(kOptSwitchToc, chkToc->isChecked());
  topic->SetModified(true);
  H.ReloadPreview();
}

// Serves the check box and both radio buttons, and writes both keys whichever was clicked. The
// mode is therefore kept while comments are off and is still there when they are switched on
// again.
void TZvTopicOptionsPanel::chkISBlogClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  const bool on = chkISBlog->isChecked();
  topic->XMLData()->WriteBool(kOptSwitchBlog, on);
  rbtISBlogAllPara->setEnabled(on && topic->GetType() == QLatin1String("page"));
  rbtISBlogTopic->setEnabled(on);
  topic->XMLData()->WriteString(
      kOptSwitchBlogMode, rbtISBlogAllPara->isChecked() ? QStringLiteral("allparas") : QStringLiteral("allitems"));
  topic->SetModified(true);
  H.ReloadPreview();
  H.TopicList().Repaint();
}

// ---- the page file name and the site search ----

void TZvTopicOptionsPanel::edtTFChange() {
  // The setText below triggers another text change; FInTFChange stops that nested call, and the
  // rollback object resets it on return.
  if (H.Updating() || FInTFChange || !H.CurrentTopic()) return;
  QScopedValueRollback<bool> busy(FInTFChange, true);
  btnTFValidate->setEnabled(true);
  // The name is shown as it will be stored: in its web form, caret kept.
  const int caret = edtTF->cursorPosition();
  const QString web = MakeWebFileName(edtTF->text(), QString(), false, false, false);
  if (web != edtTF->text()) {
    edtTF->setText(web);
    // The web form can be shorter than what was typed: with the caret at 12 and a result of 10
    // characters, it goes to 10.
    edtTF->setCursorPosition(qMin(caret, int(web.size())));
  }
  QPalette palette;
  if (!web.isEmpty()) palette.setColor(QPalette::Text, Qt::red); // not validated yet
  edtTF->setPalette(palette);
}

// Stores the typed name. An empty name skips the check and is stored as it is. When the topic
// returns an error text, nothing is stored, and the button and the red text stay as they are for
// another try.
void TZvTopicOptionsPanel::btnTFValidateClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return;
  const QString name = edtTF->text().trimmed();
  if (!name.isEmpty()) {
    const QString error = topic->IsTopicHTMLFilenameValid(name, nullptr);
    if (!error.isEmpty()) {
      AppServices().MessageBox(error, TZvMsgKind::Warning, mbOK, mbOK);
      return;
    }
  }
  topic->SetTopicHTMLFilename(name);
  // Clears the two marks that edtTFChange set for a name still to be validated.
  btnTFValidate->setEnabled(false);
  edtTF->setPalette(QPalette());
  UpdateTopicSEOWarnings();
}

// Stored through the topic's setter; this handler does not reload the preview.
void TZvTopicOptionsPanel::chkDisableLocalSEClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetDisableLocalSearchEng(chkDisableLocalSE->isChecked());
}

// ---- page metadata ----

void TZvTopicOptionsPanel::BuildMetaButtons(QWidget* host, QFormLayout* form) {
  btnCustomHead = Named(new QPushButton(ZvTrNoop("<head> section and other Meta tags ..."), host), "btnCustomHead");
  btnCustomHead->hide();
  btnCustomTags = Named(new QPushButton(ZvTrNoop("Keywords"), host), "btnCustomTags");
  auto* row = new QHBoxLayout;
  row->addWidget(btnCustomTags);
  row->addWidget(btnCustomHead);
  row->addStretch();
  form->addRow(row);
  // Each button passes itself as Sender, from which btnCustomHeadClick chooses the pages.
  connect(btnCustomHead, &QPushButton::clicked, this, [this] { btnCustomHeadClick(btnCustomHead); });
  connect(btnCustomTags, &QPushButton::clicked, this, [this] { btnCustomHeadClick(btnCustomTags); });
}

void TZvTopicOptionsPanel::btnCustomHeadClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  // Pseudo-pages (site map, terms...) have no metadata of their own.
  if (!topic || !topic->XMLData()) return;
  TZvDialogMetaProps dlg(H.Widget(), topic, nullptr);
  // The two branches split one dialog: the first hides the author and keywords pages, the second
  // shows nothing but them. A null Sender takes the second.
  if (Sender && Sender != btnCustomTags) {
    dlg.SetPageShown(TZvMetaPage::Author, false);
    dlg.SetPageShown(TZvMetaPage::Keywords, false);
  } else {
    dlg.setWindowTitle(ZvTr("Modify") + u' ' + ZvTr("Keywords") + QStringLiteral(" (") + topic->GetTopicName() + u')');
    dlg.ShowOnlyPages({TZvMetaPage::Author, TZvMetaPage::Keywords});
  }
  // An accepted dialog reloads the preview just when it reports that the page is affected.
  if (H.Seams().ExecChoiceDialog(dlg) == QDialog::Accepted && dlg.ReloadPageNeeded()) H.ReloadPreview();
}
