/*
 * Shows the progress of a long operation and collects the user's wish to cancel it. The operation
 * sets the number of steps, advances the bar and sets the text, and asks for the cancel flag
 * between steps. By default Cancel also closes a modal window; after KeepOpenOnCancel it just
 * raises the flag and the window stays.
 */
#include "fzvDialogBuildProgress.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"

namespace {

// Works before DataModule1 exists, since the icon source comes from a static method; the icon then
// keeps its own colours. An icon that is not found leaves an empty label of the same size, so the
// layout does not shift.
QLabel* StepPicture(QWidget* parent, const char* name, const char* icon) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFixedSize(64, 64);
  QString svg = TDataModule1::GetSVGIconAsText(QString::fromLatin1(icon), false);
  if (!svg.isEmpty()) {
    if (DataModule1 && DataModule1->IconColor(QString::fromLatin1(icon)).isValid())
      svg = RecolorSVG(svg, DataModule1->IconColor(QString::fromLatin1(icon)));
    l->setPixmap(RenderSVG(svg, 64));
  }
  return l;
}

} // namespace

TZvDialogBuildProgress::TZvDialogBuildProgress(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogBuildProgress"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  // The texts are set in English here and translated by FormCreated below, which keeps the English
  // as the source for a later language change.
  setWindowTitle(ZvTrNoop("Updating your Website"));
  auto* root = new QHBoxLayout(this);
  imgStep = StepPicture(this, "imgStep", "cog");
  imgStepExport = StepPicture(this, "imgStepExport", "export");
  imgStepIS = StepPicture(this, "imgStepIS", "server");
  imgTranslation = StepPicture(this, "imgTranslation", "translate");
  auto* pictures = new QVBoxLayout;
  for (QLabel* l : {imgStep, imgStepExport, imgStepIS, imgTranslation}) pictures->addWidget(l);
  pictures->addStretch();
  imgStepExport->hide();
  imgStepIS->hide();
  imgTranslation->hide();
  root->addLayout(pictures);

  auto* column = new QVBoxLayout;
  lblDescription = new QLabel(ZvTrNoop("Please wait while Zarvo is updating your site.  This may take several minutes depending on the content of your website."), this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setWordWrap(true);
  lblProgress = new QLabel(this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  pgbMain = new QProgressBar(this);
  pgbMain->setObjectName(QStringLiteral("pgbMain"));
  pgbMain->setRange(0, 10);
  pgbMain->setValue(0);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  // Keeps Enter from pressing Cancel by accident during the operation.
  btnCancel->setAutoDefault(false);
  column->addWidget(lblDescription);
  column->addStretch();
  column->addWidget(lblProgress);
  column->addWidget(pgbMain);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnCancel);
  column->addLayout(buttons);
  root->addLayout(column, 1);
  connect(btnCancel, &QPushButton::clicked, this, &TZvDialogBuildProgress::btnCancelClick);
  FormCreated();
  FHasCancelled = false;
  // 597 by 282 pixels at 144 pixels per inch.
  resize(398, 188);
}

void TZvDialogBuildProgress::ShowImgStepExport() {
  imgStep->hide();
  imgStepIS->hide();
  imgTranslation->hide();
  imgStepExport->show();
}

void TZvDialogBuildProgress::btnCancelClick() {
  FHasCancelled = true;
  // A modal window ends its exec with mrCancel. Otherwise the window stays open and the operation
  // has to notice the flag itself.
  if (isModal()) done(mrCancel);
}

void TZvDialogBuildProgress::SetSteps(int count) {
  // After SetSteps(3) the bar is full at the third StepIt; a fourth would ask for 4, which
  // QProgressBar ignores as out of range. A count of 0 gives the bar's busy display.
  pgbMain->setRange(0, count);
  pgbMain->setValue(0);
}

void TZvDialogBuildProgress::StepIt() { pgbMain->setValue(pgbMain->value() + 1); }

void TZvDialogBuildProgress::SetProgressText(const QString& text) { lblProgress->setText(text); }

void TZvDialogBuildProgress::KeepOpenOnCancel() {
  // The usual handler has to go first, because it would close a modal window.
  disconnect(btnCancel, &QPushButton::clicked, this, &TZvDialogBuildProgress::btnCancelClick);
  connect(btnCancel, &QPushButton::clicked, this, [this] { FHasCancelled = true; });
  // Escape and the close button end in QDialog's reject, which hides the window before it emits
  // rejected; show() brings it back.
  connect(this, &QDialog::rejected, this, [this] {
    FHasCancelled = true;
    show();
  });
}
