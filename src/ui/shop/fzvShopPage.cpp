/*
 * Common base of the shop pages, which run either docked or as a dialog. LoadContent fills the
 * controls through FillPage, and SavePage stores them through WritePage and marks the site
 * modified. Docked, PageChanged saves on each edit; as a dialog, only OK saves, after CheckPage
 * agrees.
 */
#include "fzvShopPage.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvCartFilesHold.h"
#include "uzvShopFrameLogic.h"

Q_LOGGING_CATEGORY(lcZvShop, "zarvo.shop", QtWarningMsg)

void HoldCartFilesDirtyUntilIdle() {
  // True while a release is pending. Five calls in one event turn thus make one hold and one
  // release, which the zero timer runs once control is back in the event loop.
  static bool held = false;
  if (held) return;
  held = true;
  HoldCartFilesDirty();
  QTimer::singleShot(0, qApp, [] {
    held = false;
    ReleaseCartFilesDirty();
  });
}

// Derived pages put their controls into FBody, above the button bar. FillPage cannot be reached
// from here, as the derived part does not exist yet; FinishCreate does that loading.
TZvShopPage::TZvShopPage(QWidget* owner, bool bCreateAsFrame, const char* triggerName)
    : TZvCustomForm(owner), FCreateAsFrame(bCreateAsFrame), FTriggerName(triggerName) {
  auto* outer = new QVBoxLayout(this);
  FBody = new QVBoxLayout;
  outer->addLayout(FBody, 1);
  auto* bar = new QHBoxLayout;
  btnHelp = new QPushButton(ZvTrNoop("Help"), this);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  btnHelp->hide();
  btnOK = new QPushButton(ZvTrNoop("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(!bCreateAsFrame);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  bar->addWidget(btnHelp);
  bar->addStretch(1);
  bar->addWidget(btnOK);
  bar->addWidget(btnCancel);
  outer->addLayout(bar);
  btnOK->setVisible(!bCreateAsFrame);
  btnCancel->setVisible(!bCreateAsFrame);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (!CheckPage()) return;
    SavePage();
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [this] {
    if (FHelpLink >= 0) ShellOpenWebAddress(GetOnlineURL(FHelpLink));
  });
}

void TZvShopPage::SetHelpLink(int link) {
  FHelpLink = link;
  btnHelp->setVisible(link >= 0);
}

void TZvShopPage::FinishCreate() {
  FormCreated();
  if (!FCreateAsFrame) LoadContent();
}

void TZvShopPage::LoadContent() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // Filling the controls fires their change signals; the flag makes PageChanged ignore them. It is
  // cleared on an exception too, or later edits would never be written.
  FUpdating = true;
  try {
    FillPage(*site);
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TZvShopPage::PageChanged() {
  if (!FCreateAsFrame || FUpdating) return;
  qCDebug(lcZvShop).noquote() << DateTimeToIsoUtc() + u' ' + QString::fromLatin1(FTriggerName) +
                                     QStringLiteral("() called!");
  // Typing writes the page at each key: the scripts are deleted once per event turn.
  HoldCartFilesDirtyUntilIdle();
  SavePage();
}

void TZvShopPage::SavePage() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  WritePage(*site);
  // Comes after WritePage, so the site already holds the new values.
  if (FDirtiesCartFiles) site->CartFilesDirty();
  site->SetModified(true);
}

// Returns true when the key has been dealt with, even if nothing was inserted; false leaves
// control keys and shortcuts to the edit.
bool AmountEditKeyPress(QLineEdit* edit, const QKeyEvent* key) {
  const QString typed = key->text();
  if (typed.size() != 1 || !typed.at(0).isPrint() ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  QString rest = edit->text();
  int cursor = edit->cursorPosition();
  // Judges the text as it will be once the selection is replaced: with "2.5" selected in "12.5",
  // rest becomes "1" and cursor 1. A rejected key leaves the selection untouched.
  if (edit->hasSelectedText()) {
    cursor = edit->selectionStart();
    rest.remove(cursor, edit->selectedText().size());
  }
  const QString decimal = QLocale().decimalPoint();
  const QString insert = AmountKeyInsert(rest, cursor, typed.at(0), decimal.isEmpty() ? QChar(u'.') : decimal.at(0));
  if (!insert.isEmpty()) edit->insert(insert);
  return true;
}
