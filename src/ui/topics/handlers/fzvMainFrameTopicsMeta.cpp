// The topics frame's page metadata buttons and the alignment of a group topic's link.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include "fzvDialogMetaProps.h"
#include "fzvMainFrameTopics.h"
#include "fzvTopicPresentation.h"
#include "sDVGettext.h"
#include "uzvNamedWidget.h"
#include "uzvTopic.h"

void TZvMainFrameTopics::BuildMetaButtons(QWidget* host, QFormLayout* form) {
  btnCustomHead = Named(new QPushButton(ZvTrNoop("<head> section and other Meta tags ..."), host), "btnCustomHead");
  btnCustomHead->hide();
  btnCustomTags = Named(new QPushButton(ZvTrNoop("Keywords"), host), "btnCustomTags");
  auto* row = new QHBoxLayout;
  row->addWidget(btnCustomTags);
  row->addWidget(btnCustomHead);
  row->addStretch();
  form->addRow(row);
  // Both buttons share one handler, and the button passed along decides which pages the dialog
  // shows.
  connect(btnCustomHead, &QPushButton::clicked, this, [this] { btnCustomHeadClick(btnCustomHead); });
  connect(btnCustomTags, &QPushButton::clicked, this, [this] { btnCustomHeadClick(btnCustomTags); });
}

void TZvMainFrameTopics::btnCustomHeadClick(QObject* Sender) {
  // Pseudo-pages (site map, terms...) have no metadata of their own.
  if (!FCurrentTopic || !FCurrentTopic->XMLData()) return;
  TZvDialogMetaProps dlg(this, FCurrentTopic, nullptr);
  // A null sender counts as the keywords button, so only a different, existing sender gets the
  // dialog without its author and keywords pages.
  if (Sender && Sender != btnCustomTags) {
    dlg.SetPageShown(dlg.tabAuthor, false);
    dlg.SetPageShown(dlg.tabKeywords, false);
  } else {
    dlg.setWindowTitle(ZvTr("Modify") + u' ' + ZvTr("Keywords") + QStringLiteral(" (") + FCurrentTopic->GetTopicName() +
                       u')');
    dlg.ShowOnlyPages({dlg.tabAuthor, dlg.tabKeywords});
  }
  // Acceptance alone does not reload the preview; the dialog must also have set its flag, which is
  // still readable here because the dialog lives on the stack.
  if (ExecChoiceDialog(dlg) == QDialog::Accepted && dlg.FReloadPageNeeded) ReloadPreview();
}

void TZvMainFrameTopics::chkGroupLinkRightClick() {
  // FUpdating marks changes made by code, so setting the check box under that flag does not write
  // the alignment back to the topic.
  if (FUpdating || !FCurrentTopic) return;
  // Unchecking stores an explicit "left" instead of clearing the value.
  FCurrentTopic->SetGroupLinkAlign(Presentation().chkGroupLinkRight->isChecked() ? QStringLiteral("right")
                                                                                 : QStringLiteral("left"));
  ReloadPreview();
}
