/*
 * Builds the dialog that asks where copies of a paragraph, panel, picture or item go, and keeps
 * the answers for the caller to read. The constructor does most of the work: it creates the
 * controls, fills the topic list from the site of the given topic, picks the texts for the kind of
 * copy and runs cbxTopicsChange once to match the positions to the selection. From then on the
 * widgets hold the state, and the read methods query them on each call. The position is the one
 * value written outside the dialog: btnOKClick stores it in the topic before the dialog closes.
 */
#include "fzvDialogDuplicateItem.h"

#include <QtCore/QEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The texts of one kind of copy.
struct TDupTexts {
  const char* Caption;
  // Read for pictures and items, as the label above the topic list.
  const char* Destination;
  // Read for paragraphs and panels, as the text of rbtDuplicate; the label above the list is
  // hidden then.
  const char* Duplicate;
  const char* Position;
  const char* Pos0;
  const char* Pos1;
  const char* Pos2;
};

const TDupTexts kPicture = {ZvTrNoop("Duplicate Current Picture"), ZvTrNoop("Copy the current picture into the following album"), "",
                            ZvTrNoop("Position of the new picture in your album"), ZvTrNoop("At the beginning of the album"),
                            ZvTrNoop("After the current picture"), ZvTrNoop("At the end of the album")};
const TDupTexts kItem = {ZvTrNoop("Duplicate Current Item"), ZvTrNoop("Copy the current item into the following catalog"), "",
                         ZvTrNoop("Position of the new item in your catalog"), ZvTrNoop("At the beginning of the catalog"),
                         ZvTrNoop("After the current item"), ZvTrNoop("At the end of the catalog")};
const TDupTexts kPanel = {ZvTrNoop("Duplicate Current Panel"), "", ZvTrNoop("Copy the current panel into the following page"),
                          ZvTrNoop("Position of the new panel in your page"), ZvTrNoop("At the beginning of the page"),
                          ZvTrNoop("After the current panel"), ZvTrNoop("At the end of the page")};
const TDupTexts kParagraph = {ZvTrNoop("Duplicate Current Paragraph"), "", ZvTrNoop("Copy the current paragraph into the following page"),
                              ZvTrNoop("Position of the new paragraph"), ZvTrNoop("At the beginning of the page"),
                              ZvTrNoop("After the current paragraph"), ZvTrNoop("At the end of the page")};

const char* const kExportText =
    ZvTrNoop("Export your paragraph to a file (Zarvo format ZVP) if you want to import it later on to a page of this site or "
             "another Zarvo site by using the button \"Add a paragraph\".");

} // namespace

TZvDialogDuplicateItem::TZvDialogDuplicateItem(QWidget* owner, TZvTopic* topic, int dupWhat)
    : TZvCustomForm(owner), FTopic(topic), FDupWhat(dupWhat) {
  setObjectName(QStringLiteral("ZvDialogDuplicateItem"));
  auto* root = new QVBoxLayout(this);

  rbtDuplicate = Named(new QRadioButton(ZvTr("Duplicate"), this), "rbtDuplicate");
  root->addWidget(rbtDuplicate);

  Panel1 = Named(new QWidget(this), "Panel1");
  auto* panel = new QVBoxLayout(Panel1);
  lblDstCombo = Named(new QLabel(ZvTr("Destination"), Panel1), "lblDstCombo");
  cbxTopics = Named(new QComboBox(Panel1), "cbxTopics");
  // The width follows the 30 characters set below, not the longest entry, so a long topic title
  // does not stretch the dialog.
  cbxTopics->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbxTopics->setMinimumContentsLength(30);
  lblDstCombo->setBuddy(cbxTopics);
  panel->addWidget(lblDstCombo);
  panel->addWidget(cbxTopics);
  dvlParagPos = Named(new QLabel(Panel1), "dvlParagPos");
  panel->addWidget(dvlParagPos);
  rbtParagPos0 = Named(new QRadioButton(Panel1), "rbtParagPos0");
  rbtParagPos1 = Named(new QRadioButton(Panel1), "rbtParagPos1");
  rbtParagPos2 = Named(new QRadioButton(Panel1), "rbtParagPos2");
  auto* positions = new QButtonGroup(this);
  for (QRadioButton* r : {rbtParagPos0, rbtParagPos1, rbtParagPos2}) {
    positions->addButton(r);
    panel->addWidget(r);
  }
  auto* copies = new QFormLayout;
  DVLabel2 = Named(new QLabel(ZvTr("Copies"), Panel1), "DVLabel2");
  edtCopies = Named(new QLineEdit(QStringLiteral("1"), Panel1), "edtCopies");
  // Limits the typing only; the range is applied by CopiesOf when the text is read.
  edtCopies->setMaxLength(5);
  DVLabel2->setBuddy(edtCopies);
  copies->addRow(DVLabel2, edtCopies);
  panel->addLayout(copies);
  root->addWidget(Panel1);

  rbtExport = Named(new QRadioButton(ZvTr("Export"), this), "rbtExport");
  lblExport = Named(new QLabel(ZvTr(kExportText), this), "lblExport");
  lblExport->setWordWrap(true);
  lblExport->setTextFormat(Qt::PlainText);
  // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
  lblExport->installEventFilter(this);
  root->addWidget(rbtExport);
  root->addWidget(lblExport);
  // A group separate from the three positions: choosing a position leaves the choice between
  // duplicate and export as it is.
  auto* choice = new QButtonGroup(this);
  choice->addButton(rbtDuplicate);
  choice->addButton(rbtExport);
  rbtDuplicate->setChecked(true);
  // The clicked signal comes from the user's clicks and not from setChecked, so the setChecked in
  // rbtDuplicateClick does not call it again.
  for (QRadioButton* r : {rbtDuplicate, rbtExport})
    connect(r, &QRadioButton::clicked, this, [this, r] { rbtDuplicateClick(r); });
  connect(cbxTopics, &QComboBox::activated, this, [this] { cbxTopicsChange(); });

  root->addStretch();
  // The position is stored before done() ends the dialog, so the topic already has it when the
  // caller gets mrOk.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    done(mrOk);
  });
  FormCreated();

  // The topics of the current topic's type.
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  const QString type = FTopic ? FTopic->GetType() : QString();
  // Without a topic or its site the list stays empty, and SelectedTopic returns null.
  if (site && site->TopicList()) {
    TZvTopicList& list = *site->TopicList();
    for (int i = 0; i < list.Count(); ++i) {
      TZvTopic* t = list.Topic(i);
      if (!t || t->GetType() != type) continue;
      QString text;
      if (t == FTopic) {
        text = ZvTr("The current topic");
      } else {
        text = t->GetTopicName();
        const QString title = t->GetTopicTextTitle();
        // The title is added only if it differs from the name by more than case: name "home" with
        // title "Home" shows as "home", with title "Welcome" as "home (Welcome)".
        if (!title.isEmpty() && title.compare(text, Qt::CaseInsensitive) != 0) text += QStringLiteral(" (") + title + u')';
      }
      // The entry carries the bare topic pointer, which SelectedTopic casts back. The dialog does
      // not own it, so the topics must outlive the dialog.
      cbxTopics->addItem(text, QVariant::fromValue(static_cast<void*>(t)));
      if (t == FTopic) cbxTopics->setCurrentIndex(cbxTopics->count() - 1);
    }
  }

  const bool exportable = FDupWhat == zdwParagraph || FDupWhat == zdwPanel;
  // For pictures and items both radio buttons are hidden, but rbtDuplicate stays checked from
  // above, so the copy options remain enabled.
  for (QWidget* w : {static_cast<QWidget*>(rbtExport), static_cast<QWidget*>(lblExport), static_cast<QWidget*>(rbtDuplicate)})
    w->setVisible(exportable);

  // A value of FDupWhat other than picture, item or panel gets the paragraph texts.
  const TDupTexts& t = FDupWhat == zdwPicture ? kPicture : FDupWhat == zdwItem ? kItem : FDupWhat == zdwPanel ? kPanel : kParagraph;
  setWindowTitle(exportable ? ZvTr("Export") + u'/' + ZvTr(t.Caption) : ZvTr(t.Caption));
  if (exportable) {
    lblDstCombo->hide();
    rbtDuplicate->setText(ZvTr(t.Duplicate));
  } else {
    lblDstCombo->setText(ZvTr(t.Destination));
  }
  dvlParagPos->setText(ZvTr(t.Position));
  rbtParagPos0->setText(ZvTr(t.Pos0));
  rbtParagPos1->setText(ZvTr(t.Pos1));
  rbtParagPos2->setText(ZvTr(t.Pos2));
  // Runs after the texts are set, since they decide the size. The test is isHidden because
  // isVisible is false for every control until the dialog is shown.
  for (QRadioButton* r : {rbtDuplicate, rbtParagPos0, rbtParagPos1, rbtParagPos2})
    if (!r->isHidden()) AutoSizeRadioButton(r);
  if (type == QLatin1String("catalogue")) rbtParagPos0->setEnabled(false);
  // Selecting an entry from code does not emit activated, so the positions are matched to the
  // first selection by hand.
  cbxTopicsChange();
  adjustSize();
}

TZvTopic* TZvDialogDuplicateItem::SelectedTopic() const {
  if (cbxTopics->currentIndex() < 0) return nullptr;
  return static_cast<TZvTopic*>(cbxTopics->currentData().value<void*>());
}

QString TZvDialogDuplicateItem::SelectedTopicText() const { return cbxTopics->currentText(); }

QString TZvDialogDuplicateItem::Position() const {
  if (rbtParagPos0->isChecked()) return QStringLiteral("top");
  if (rbtParagPos1->isChecked()) return QStringLiteral("insert");
  return QStringLiteral("bottom");
}

// An unknown text selects the bottom, the same fallback as in Position. The group unchecks the
// other two buttons.
void TZvDialogDuplicateItem::SetPosition(const QString& position) {
  QRadioButton* button = position == QLatin1String("top")      ? rbtParagPos0
                         : position == QLatin1String("insert") ? rbtParagPos1
                                                               : rbtParagPos2;
  button->setChecked(true);
}

int TZvDialogDuplicateItem::Copies() const { return CopiesOf(edtCopies->text()); }

// Tests isHidden and not isVisible, so the answer still holds after the dialog has closed, when
// none of its controls is visible.
bool TZvDialogDuplicateItem::ExportChosen() const { return !rbtExport->isHidden() && rbtExport->isChecked(); }

// Examples: "abc" and an empty text give 1, " 7 " gives 7, "-3" gives 0 and "250" gives 100. A
// number too large for int fails the conversion and so gives 1.
int TZvDialogDuplicateItem::CopiesOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) return 1;
  return qBound(0, n, 100);
}

// Choosing the current topic checks "after the current one" again, replacing a position set
// earlier.
void TZvDialogDuplicateItem::cbxTopicsChange() {
  if (FTopic && SelectedTopic() == FTopic) {
    rbtParagPos1->setEnabled(true);
    rbtParagPos1->setChecked(true);
    return;
  }
  rbtParagPos1->setEnabled(false);
  // Disabling a radio button does not uncheck it, so the choice has to move to the end or Position
  // would still return "insert".
  if (rbtParagPos1->isChecked()) rbtParagPos2->setChecked(true);
}

// Sender is the clicked radio button, or lblExport when called from eventFilter. Checking
// rbtExport unchecks rbtDuplicate through their group, so the state read afterwards is already the
// new one.
void TZvDialogDuplicateItem::rbtDuplicateClick(QObject* Sender) {
  if (Sender == lblExport) rbtExport->setChecked(true);
  // Each control inside keeps the state the topic choice gave it.
  Panel1->setEnabled(rbtDuplicate->isChecked());
}

void TZvDialogDuplicateItem::btnOKClick() {
  // A pure export leaves the topic as it is.
  if (!FTopic || ExportChosen()) return;
  FTopic->SetDefaultParagPos(Position());
}

// The event is passed on to the base class in either case, so the label still handles its own
// mouse events.
bool TZvDialogDuplicateItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblExport && event->type() == QEvent::MouseButtonRelease && lblExport->isEnabled()) rbtDuplicateClick(lblExport);
  return TZvCustomForm::eventFilter(watched, event);
}
