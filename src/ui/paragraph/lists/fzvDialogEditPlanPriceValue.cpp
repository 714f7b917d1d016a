/*
 * Edits one price plan in memory: the constructor builds and connects the form, Load copies a plan
 * into the widgets, and Result reads them back into a new value. Between those calls the button's
 * link lives as anchor text in a hidden line edit. Opening the link editor turns that text into a
 * spec, and accepting the editor writes a newly built anchor back.
 */
#include "fzvDialogEditPlanPriceValue.h"
#include "uzvNamedWidget.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogEditLink.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvControlHelpers.h"
#include "uzvPlanPriceLink.h"
#include "uzvServiceLinks.h"

namespace {

// The help page of price plans ("PlanPriceHlp").
constexpr int kPlanPriceHelpLink = 69;

// Tab moves on to the next field instead of typing a tab character. The height is a minimum only:
// with a line spacing of 16, five lines give 16 * 5 + 12 = 92 pixels.
QPlainTextEdit* Memo(QWidget* parent, const char* name, int lines) {
  auto* m = Named(new QPlainTextEdit(parent), name);
  m->setTabChangesFocus(true);
  m->setMinimumHeight(m->fontMetrics().lineSpacing() * lines + 12);
  return m;
}

// The plan's text of a memo: blank is kept as one space.
QString MemoText(const QPlainTextEdit* memo) {
  // Trimming serves the blank test alone. A text with content is returned with its outer spaces
  // and line breaks, while one made up of line breaks becomes a single space.
  const QString text = memo->toPlainText();
  return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

TZvDialogEditPlanPriceValue::TZvDialogEditPlanPriceValue(QWidget* owner, TZvTopic* currentTopic, bool newVal)
    : TZvCustomForm(owner), FCurrentTopic(currentTopic), FNew(newVal) {
  setObjectName(QStringLiteral("TZvDialogEditPlanPriceValue"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  root->addLayout(form, 1);

  // Adds a captioned row. The caption is translated here, so callers pass the untranslated word. A
  // field that shares its row comes inside a layout, but the label's buddy is still the field
  // itself.
  const auto row = [&](const char* caption, QWidget* field, QLayout* layout = nullptr) {
    auto* label = new QLabel(ZvTr(caption), this);
    label->setBuddy(field);
    if (layout)
      form->addRow(label, layout);
    else
      form->addRow(label, field);
  };

  mmoLabel = Memo(this, "mmoLabel", 2);
  row(ZvTrNoop("Name"), mmoLabel);
  cbxSelected = Named(new QComboBox(this), "cbxSelected");
  // The order of the two items is fixed: Load and Result treat index 0 as the default style and
  // index 1 as the highlight.
  cbxSelected->addItem(ZvTr("Default"));
  const QString highlight = ZvTr("Highlight=zvps-highlight");
  // The entry has the form "caption=value" and only the part before the sign is shown, here
  // "Highlight". An item is added even if a translation lacks the sign, so index 1 exists in
  // either case.
  cbxSelected->addItem(highlight.contains(u'=') ? highlight.left(highlight.indexOf(u'=')) : QString());
  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(cbxSelected);
  styleRow->addStretch(1);
  row(ZvTrNoop("Style"), cbxSelected, styleRow);
  mmoPrice = Memo(this, "mmoPrice", 1);
  row(ZvTrNoop("Price"), mmoPrice);
  mmoDetails = Memo(this, "mmoDetails", 5);
  row(ZvTrNoop("Description"), mmoDetails);
  mmoMessage = Memo(this, "mmoMessage", 2);
  row(ZvTrNoop("Message"), mmoMessage);

  auto* linkRow = new QHBoxLayout;
  edtLink = Named(new QLineEdit(this), "edtLink");
  edtLink->setReadOnly(true);
  // Never shown to the user; it only stores the anchor for Load, Result and the link handlers.
  edtLink->hide();
  // SetLinkButtonCaption looks for the closing dots to find where the link's text goes, so the
  // caption must keep them.
  btnLink = Named(new QPushButton(ZvTr("Link") + u'/' + ZvTr("Button") + QStringLiteral("..."), this), "btnLink");
  // Keeps Enter from pressing this button in place of the dialog's default one.
  btnLink->setAutoDefault(false);
  imgUnlink = Named(new QToolButton(this), "imgUnlink");
  imgUnlink->setAutoRaise(true);
  imgUnlink->setToolTip(ZvTr("Delete") + u' ' + ZvTr("Link").toLower());
  imgUnlink->setAccessibleName(imgUnlink->toolTip());
  imgUnlink->hide();
  if (DataModule1) {
    btnLink->setIcon(DataModule1->Icon(QStringLiteral("link-variant"), 20));
    imgUnlink->setIcon(DataModule1->Icon(QStringLiteral("trash-can-outline"), 20));
  }
  linkRow->addWidget(btnLink);
  linkRow->addWidget(imgUnlink);
  linkRow->addStretch(1);
  form->addRow(QString(), linkRow);

  auto* bottom = new QHBoxLayout;
  const QString advice = UpperFirstChar(ZvTr("advice"));
  imgHelp = Named(new QToolButton(this), "imgHelp");
  imgHelp->setAutoRaise(true);
  imgHelp->setToolTip(advice);
  imgHelp->setAccessibleName(advice);
  if (DataModule1) imgHelp->setIcon(DataModule1->Icon(QStringLiteral("information-outline"), 20));
  lblHelp = Named(new QLabel(QStringLiteral("<a href=\"#\">") + advice.toHtmlEscaped() + QStringLiteral("</a>"), this),
                  "lblHelp");
  lblHelp->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  bottom->addWidget(imgHelp);
  bottom->addWidget(lblHelp);
  bottom->addStretch(1);
  root->addLayout(bottom);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();

  setWindowTitle((newVal ? ZvTr("Add") : ZvTr("Edit")) + u' ' +
                 QString(ZvTr("Plan") + QStringLiteral(" & ") + ZvTr("Price")).toLower());
  // The default runner counts only an accepted editor as success; SetLinkEditorRunner replaces it.
  FRunLinkEditor = [](TZvDialogEditLink& d) { return d.exec() == QDialog::Accepted; };
  connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkMoreClick(); });
  connect(imgUnlink, &QToolButton::clicked, this, [this] { imgUnlinkClick(); });
  connect(imgHelp, &QToolButton::clicked, this, [this] { imgHelpClick(); });
  connect(lblHelp, &QLabel::linkActivated, this, [this] { imgHelpClick(); });
  mmoLabel->setFocus();
}

void TZvDialogEditPlanPriceValue::Load(const TZvPlanPriceValue& plan) {
  cbxSelected->setCurrentIndex(plan.Highlighted ? 1 : 0);
  mmoLabel->setPlainText(plan.Label);
  mmoPrice->setPlainText(plan.Price);
  mmoDetails->setPlainText(plan.Details);
  mmoMessage->setPlainText(plan.Message);
  edtLink->setText(plan.Link);
  SetLinkButtonCaption(plan.Link);
  // For a new plan the delete button stays hidden here, even if the plan loaded already has a
  // link.
  if (!FNew) imgUnlink->setVisible(!plan.Link.isEmpty());
}

TZvPlanPriceValue TZvDialogEditPlanPriceValue::Result() const {
  TZvPlanPriceValue r;
  // No selection (index -1) counts as the default style, like index 0.
  r.Highlighted = cbxSelected->currentIndex() > 0;
  r.Label = MemoText(mmoLabel);
  r.Price = MemoText(mmoPrice);
  r.Details = MemoText(mmoDetails);
  r.Message = MemoText(mmoMessage);
  r.Link = edtLink->text();
  return r;
}

// Inserts the link's quoted text before the last dots of the current caption: with the text Buy,
// "Link/Button..." becomes "Link/Button "Buy"...". A link without text, or a caption without dots,
// leaves the button as it is.
void TZvDialogEditPlanPriceValue::SetLinkButtonCaption(const QString& link) {
  const QString text = PlanLinkText(link);
  if (text.isEmpty()) return;
  QString caption = btnLink->text();
  const qsizetype dots = caption.lastIndexOf(QLatin1String("..."));
  if (dots >= 0) caption.replace(dots, 3, QStringLiteral(" \"") + text + QStringLiteral("\"..."));
  btnLink->setText(caption);
}

void TZvDialogEditPlanPriceValue::btnLinkMoreClick() {
  // The editor starts from the anchor stored now, not from the plan first loaded, so repeated
  // edits build on each other.
  TZvDialogEditLink editor(this, FCurrentTopic, PlanLinkSpec(edtLink->text()), true, false);
  // A missing runner is handled like Cancel: the stored anchor and the delete button stay
  // untouched.
  if (!FRunLinkEditor || !FRunLinkEditor(editor)) return;
  const TZvLinkMarkup link = editor.Link();
  imgUnlink->setVisible(!link.Content.isEmpty());
  edtLink->setText(PlanLinkAnchor(link.Href, link.ClassList, link.Rel, link.Title, link.Target, link.Content));
}

void TZvDialogEditPlanPriceValue::imgUnlinkClick() {
  // An empty text is what Result then returns as "no button".
  edtLink->clear();
  imgUnlink->hide();
}

void TZvDialogEditPlanPriceValue::imgHelpClick() { ShellOpenWebAddress(GetOnlineURL(kPlanPriceHelpLink)); }
