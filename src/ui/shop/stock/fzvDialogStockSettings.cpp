/*
 * Lets the user choose between two ways of keeping the stock, stored in the site as a single yes
 * or no. FillPage turns that value into one of two radio buttons and WritePage reads it back from
 * the first of them. A click on either button goes through chkRealTimeStockClick, which enables
 * the matching panel and then reports the change to the base page. The manual panel also holds a
 * button that starts the stock update.
 */
#include "fzvDialogStockSettings.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvShopControls.h"
#include "uzvSite.h"

namespace {
constexpr int kStockHelpLink = 31;
}

TZvDialogStockSettings::TZvDialogStockSettings(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetStockConfigModified") {
  setObjectName(QStringLiteral("TZvDialogStockSettings"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Product Stock Update")));
  QVBoxLayout* body = Body();
  rbtRealTimeStock = ShopControls::Radio(this, "rbtRealTimeStock", ZvTrNoop("Real-time Stock"));
  // The radio buttons stay outside the two panels. Inside one, a button would be disabled together
  // with its panel and could no longer be chosen.
  pnlOnlineStock = new QWidget(this);
  pnlOnlineStock->setObjectName(QStringLiteral("pnlOnlineStock"));
  auto* online = new QVBoxLayout(pnlOnlineStock);
  online->setContentsMargins(24, 0, 0, 0);
  lblStockRTInfo = new TDVHtmlLabel(pnlOnlineStock);
  lblStockRTInfo->setObjectName(QStringLiteral("lblStockRTInfo"));
  lblStockRTInfo->setWordWrap(true);
  lblStockRTInfo->SetMarkup(QString::fromUtf8(ZvTrNoop(
      "By activating the <b>real-time stock</b> on your site this allows the followings:<br>1) the stock of your product will be automatically decreased upon customer orders<br>2) you will be able to update your stock online from your website's back-office")));
  online->addWidget(lblStockRTInfo);
  rbtManualStock = ShopControls::Radio(this, "rbtManualStock", ZvTrNoop("Manual stock update"));
  pnlManualUpdate = new QWidget(this);
  pnlManualUpdate->setObjectName(QStringLiteral("pnlManualUpdate"));
  auto* manual = new QVBoxLayout(pnlManualUpdate);
  manual->setContentsMargins(24, 0, 0, 0);
  lblManualInfo = ShopControls::Label(pnlManualUpdate, "lblManualInfo",
                                      ZvTrNoop("Activate this option if you wish to manually update your stock from the orders reveived by email"));
  btnManualStockUpdate = new QPushButton(QString::fromUtf8(ZvTrNoop("Product Stock Update")), pnlManualUpdate);
  btnManualStockUpdate->setObjectName(QStringLiteral("btnManualStockUpdate"));
  manual->addWidget(lblManualInfo);
  manual->addWidget(btnManualStockUpdate, 0, Qt::AlignLeft);
  body->addWidget(rbtRealTimeStock);
  body->addWidget(pnlOnlineStock);
  body->addSpacing(12);
  body->addWidget(rbtManualStock);
  body->addWidget(pnlManualUpdate);
  body->addStretch(1);
  SetHelpLink(kStockHelpLink);
  SetDirtiesCartFiles(false);

  // clicked fires only for the user, not for setChecked, so filling the page does not count as a
  // change. Both buttons share one handler, as a click on either can alter both panels.
  connect(rbtRealTimeStock, &QRadioButton::clicked, this, [this] { chkRealTimeStockClick(); });
  connect(rbtManualStock, &QRadioButton::clicked, this, [this] { chkRealTimeStockClick(); });
  connect(btnManualStockUpdate, &QPushButton::clicked, this, [this] { btnManualStockUpdateClick(); });
  FinishCreate();
  AutoSizeRadioButton(rbtRealTimeStock);
  AutoSizeRadioButton(rbtManualStock);
}

// One button is checked in either case, and Qt unchecks the other. UpdateEnabling has to be called
// here because setChecked does not send the clicked signal the handler waits for.
void TZvDialogStockSettings::FillPage(TZvSite& site) {
  if (site.GetUseISForm2mailRealtimeStock())
    rbtRealTimeStock->setChecked(true);
  else
    rbtManualStock->setChecked(true);
  UpdateEnabling();
}

// The state of the real-time button is enough, since the manual button is its opposite.
void TZvDialogStockSettings::WritePage(TZvSite& site) { site.SetUseISForm2mailRealtimeStock(rbtRealTimeStock->isChecked()); }

// Reads only the buttons, so it can be called at any time after they are created. With real-time
// stock chosen, the manual panel and its update button are disabled, so the update cannot be
// started from here.
void TZvDialogStockSettings::UpdateEnabling() {
  pnlOnlineStock->setEnabled(rbtRealTimeStock->isChecked());
  pnlManualUpdate->setEnabled(rbtManualStock->isChecked());
}

// The panels are switched first, so the page already looks right when the base class handles the
// change.
void TZvDialogStockSettings::chkRealTimeStockClick() {
  UpdateEnabling();
  SetStockConfigModified();
}

// The page asks for the update by the name "updatestock" and does not create the wizard itself, so
// the name must stay the one the receiver knows.
void TZvDialogStockSettings::btnManualStockUpdateClick() {
  // The main window's stock update (the wizard when no window answers).
  TZvEditorDialogs::Run(EditorDialogs().Shop, this, nullptr, QStringLiteral("updatestock"));
}
