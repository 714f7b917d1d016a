/*
 * Shows a small window whose two links lead out of it: one to the back office page of the download
 * counters, the other to the services administrator's login. The constructor builds the single
 * tab, then sets the link texts once the form is set up, and binds the second link to
 * HTMLabel2AnchorClick. The site is held by reference and must outlive the window.
 */
#include "fzvDialogIServDownloadFiles.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvBackOfficeAddress.h"
#include "uzvServiceDialogs.h"
#include "uzvControlHelpers.h"

namespace {
// The help link of the downloads service (key ISDownloadFilesHelp).
constexpr int kDownloadsHelpLink = 50;
} // namespace

// Without an owner the window takes the parent that ZvDialogParent supplies.
TZvDialogIServDownloadFiles::TZvDialogIServDownloadFiles(QWidget* owner, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogIServDownloadFiles"));
  setWindowTitle(ZvTrNoop("Downloads"));
  auto* root = new QVBoxLayout(this);
  pgcFDL = new QTabWidget(this);
  pgcFDL->setObjectName(QStringLiteral("pgcFDL"));
  tabConfig = new QWidget(pgcFDL);
  tabConfig->setObjectName(QStringLiteral("tabConfig"));
  pgcFDL->addTab(tabConfig, ZvTrNoop("Configuration"));
  auto* page = new QVBoxLayout(tabConfig);
  DVLabel1 = new QLabel(ZvTrNoop("Administration"), tabConfig);
  DVLabel1->setObjectName(QStringLiteral("DVLabel1"));
  QFont bold = DVLabel1->font();
  bold.setBold(true);
  DVLabel1->setFont(bold);
  page->addWidget(DVLabel1);
  HTMLabel3 = new TDVHtmlLabel(tabConfig);
  HTMLabel3->setObjectName(QStringLiteral("HTMLabel3"));
  HTMLabel3->setMinimumWidth(420);
  page->addWidget(HTMLabel3);
  HTMLabel2 = new TDVHtmlLabel(tabConfig);
  HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
  page->addWidget(HTMLabel2);
  page->addStretch(1);
  root->addWidget(pgcFDL);

  // No OK handler is passed here, as there is no choice to store.
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  root->setSizeConstraint(QLayout::SetFixedSize);
  FormCreated();

  pgcFDL->setCurrentIndex(0);
  HTMLabel3->SetMarkup(BackOfficeLinkMarkup(
      FSite, ZvTr("You can view and manage the download file counters from your <a>download counter files' backoffice</a>"),
      QLatin1String(zvBackOfficeView::DownloadFiles)));
  // The anchor is put around the text in code, so the translated sentence carries no markup and a
  // translation cannot break the link.
  HTMLabel2->SetMarkup(QStringLiteral("<a:zv-admin-login>") + ZvTr("View or modify the i-Service login & password") +
                       QStringLiteral("</a>"));
  SetLinkAction(HTMLabel2, [this] { HTMLabel2AnchorClick(); });
}

void TZvDialogIServDownloadFiles::HTMLabel2AnchorClick() { ShowAdminLoginDialog(this, FSite, kDownloadsHelpLink); }
