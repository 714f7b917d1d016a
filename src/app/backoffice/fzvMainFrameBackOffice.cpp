/*
 * Builds and runs the settings frame of a site's back office: a side menu chooses one of eight
 * stacked pages whose controls edit the current site. The constructor creates the pages, connects
 * the handlers and then completes the captions. On activation FillControls copies the site into
 * the controls while FUpdating is set, and UpdateControls then decides what is enabled. After that
 * each edit goes from the control's signal straight to a site setter; there is no separate save
 * step. The site is asked for again at each use, because it can change or be null. Buttons and
 * pages find each other by object name, "dvlStock" belonging to "tabStock", so renaming one side
 * breaks the menu.
 */
#include "fzvMainFrameBackOffice.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QIntValidator>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvControlHelpers.h"
#include "uzvModelControls.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvWorkFrames.h"

namespace {

// Holds a page's untranslated caption; it is translated when the title is shown.
const char* const kCaptionProperty = "zvTabCaption";
// Set on the link labels and read by dvlOpenBackofficeClick to learn which back-office view to
// open.
const char* const kViewProperty = "zvBackOfficeView";
// Set on the help labels; dvlBackofficeHelpClick passes the number to GetOnlineURL.
const char* const kHelpProperty = "zvHelpLink";
// IsPublished looks only for the presence of this tag, not for its value.
const QString kPublished = QStringLiteral("site.general.lastpublicationdate");
const QString kArrow = QStringLiteral("→ ");

// Describes one side menu button. The part of Button after "dvl" must equal the part of a page's
// name after "tab", since OnSubmenuClick derives one from the other.
struct TBackOfficeEntry {
  const char* Button;
  const char* ButtonCaption;
  const char* Icon;
  const char* Page;
  const char* PageCaption;
};

// The order is that of the buttons in the menu. The first entry must belong to the first page
// built, because the constructor selects button 0 and page 0 independently of each other.
const TBackOfficeEntry kEntries[] = {
    {"dvlOnlineOrders", ZvTrNoop("Orders + Invoices"), "cart-outline", "tabOnlineOrders", ZvTrNoop("Online Orders")},
    {"dvlAccounts", ZvTrNoop("Customer accounts"), "account-multiple-outline", "tabAccounts", ZvTrNoop("Customer accounts")},
    {"dvlStock", ZvTrNoop("Online Stock"), "package-variant-closed", "tabStock", ZvTrNoop("Online Stock")},
    {"dvlDownloads", ZvTrNoop("Downloads"), "download-outline", "tabDownloads", ZvTrNoop("Downloads")},
    {"dvlBookings", ZvTrNoop("Bookings"), "calendar-check-outline", "tabBookings", ZvTrNoop("Bookings")},
    {"dvlAttachments", ZvTrNoop("Attachments"), "paperclip", "tabAttachments", ZvTrNoop("Attachments")},
    {"dvlPolls", ZvTrNoop("Polls"), "poll", "tabPolls", ZvTrNoop("Polls")},
    {"dvlAdmin", ZvTrNoop("Administration"), "cog-outline", "tabAdmin", ZvTrNoop("Administration")},
};

QCheckBox* BackOfficeCheck(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Wraps by default so that long translated sentences fit; the short "New !" labels switch this off
// again.
QLabel* BackOfficeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

TDVHtmlLabel* HtmlLabel(QWidget* parent, const char* name) {
  auto* label = new TDVHtmlLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

// Space, Return and Enter click the link label that has the focus.
class TLinkKeys : public QObject {
public:
  using QObject::QObject;
  // Returning true ends the key press here; false lets the label handle it as usual. A disabled
  // label gets no click from the keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* label = qobject_cast<TDVLabel*>(watched);
    if (!label || !label->isEnabled() || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
      return false;
    Q_EMIT label->clicked();
    return true;
  }
};

// A link label: focusable, opened by a click or from the keyboard.
TDVLabel* LinkLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new TDVLabel(parent);
  // The filter is a child of the label it watches, so it is destroyed with it and needs no other
  // owner.
  label->installEventFilter(new TLinkKeys(label));
  label->setObjectName(QString::fromLatin1(name));
  label->setText(caption);
  label->setWordWrap(true);
  label->SetHyperLink(true);
  // A label takes no focus by default, and without focus no key press would reach the filter.
  label->setFocusPolicy(Qt::StrongFocus);
  return label;
}

// Groups the controls that are switched on and off together. Callers cast its layout to
// QVBoxLayout, so the layout type here must not change.
QWidget* Panel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  return panel;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  // Tab leaves the memo instead of typing a tab character, which keeps the page usable from the
  // keyboard.
  memo->setTabChangesFocus(true);
  memo->setMaximumHeight(110);
  return memo;
}

// The markup with its first link made bold.
QString BoldLink(QString markup) {
  // "Activate <a>the mode</a> now" becomes "Activate <b><a>the mode</a></b> now". The closing tag
  // is looked up after the first replacement, since that shifts the text by three characters. A
  // link that already has attributes is not matched.
  const qsizetype open = markup.indexOf(QLatin1String("<a>"));
  if (open >= 0) markup.replace(open, 3, QStringLiteral("<b><a>"));
  const qsizetype close = markup.indexOf(QLatin1String("</a>"));
  if (close >= 0) markup.replace(close, 4, QStringLiteral("</a></b>"));
  return markup;
}

// "%s online help..." with the page's name and an arrow in front.
QString HelpCaption(const QString& page) {
  // With the English wording, the page "Polls" gives "→ Polls online help...".
  return kArrow + ZvTr("%s online help...").replace(QStringLiteral("%s"), page);
}

// The visible text of a caption written as markup.
QString VisibleText(const QString& markup) {
  // Takes out everything between "<" and ">", so "<a href="login">View</a>" leaves "View". The
  // expression is static and therefore built only once.
  QString text = markup;
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  text.remove(tags);
  return text;
}

} // namespace

// Maps the number given to OnActivate to a page. Everything up to 2, negative numbers included,
// means the orders; numbers above 5 give an empty name, which leaves the page shown before in
// place.
QString BackOfficePageForTag(int tag) {
  if (tag <= 2) return QStringLiteral("tabOnlineOrders");
  if (tag == 3) return QStringLiteral("tabDownloads");
  if (tag == 4) return QStringLiteral("tabPolls");
  if (tag == 5) return QStringLiteral("tabBookings");
  return QString();
}

// Returns an index that is also the quantity, because the combo box lists 0 to 100 in order. " 7 "
// gives 7, "250" gives 100 and "-3" gives 0, while an empty or unreadable text gives 2. Reading as
// a 64-bit number lets "5000000000" be clamped to 100 rather than count as unreadable.
int LimitedStockThresholdIndex(const QString& stored) {
  bool ok = false;
  const qlonglong value = stored.trimmed().toLongLong(&ok);
  if (!ok) return 2;
  return int(std::clamp<qlonglong>(value, 0, 100));
}

// Line feeds stay, since they separate the entries of the list.
QString BlacklistWithoutBlanks(const QString& text) {
  QString out = text;
  out.remove(u' ');
  out.remove(u'\t');
  return out;
}

// Can be applied again and again to its own result: whatever stands before the first empty line is
// taken as the old warning and removed. "⚠ No poll." above "→ Reset" thus returns to "→ Reset"
// when the warning is empty. The caption itself must therefore never contain an empty line.
QString WithWarningLine(const QString& caption, const QString& warning) {
  QString out = caption;
  const qsizetype empty = out.indexOf(QLatin1String("\n\n"));
  if (empty >= 0) out.remove(0, empty + 2);
  if (!warning.isEmpty()) out = QStringLiteral("⚠ ") + warning + QStringLiteral("\n\n") + out;
  return out;
}

void RegisterBackOfficeFrame() {
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameBackOffice"),
                         [](QWidget* owner) -> TZvCustomMainForm* { return new TZvMainFrameBackOffice(owner); });
}

// --- creation -------------------------------------------------------------------------------

TZvMainFrameBackOffice::TZvMainFrameBackOffice(QWidget* owner) : TZvCustomMainForm(owner) {
  setObjectName(QStringLiteral("TZvMainFrameBackOffice"));
  const TZvSideMenuPanels panels = MakeSideMenuPanels(this);
  pnlSidebar = panels.Sidebar;
  shpST = panels.Marker;
  for (const TBackOfficeEntry& e : kEntries) {
    QToolButton* b = SideMenuButton(pnlSidebar, e.Button, e.ButtonCaption, e.Icon);
    // The list keeps the order of kEntries; OnSubmenuClick uses it to tell menu buttons from other
    // senders.
    FMenuButtons << b;
    panels.Entries->addWidget(b);
    // The button is captured and passed on as the sender, whose object name selects the page.
    connect(b, &QToolButton::clicked, this, [this, b] { OnSubmenuClick(b); });
    if (QLatin1String(e.Button) == QLatin1String("dvlBookings")) {
      lblNewBooking = BackOfficeLabel(pnlSidebar, "lblNewBooking", ZvTrNoop("New !"));
      lblNewBooking->setWordWrap(false);
      panels.Entries->addWidget(lblNewBooking);
    }
  }
  panels.Entries->addStretch(1);

  auto* content = new QVBoxLayout(panels.Content);
  lblMainTitle = new QLabel(panels.Content);
  lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
  QFont f = lblMainTitle->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  lblMainTitle->setFont(f);
  content->addWidget(lblMainTitle);
  tabBackOffice = new QStackedWidget(panels.Content);
  tabBackOffice->setObjectName(QStringLiteral("tabBackOffice"));
  content->addWidget(tabBackOffice, 1);

  // The build order sets the page indexes, with the orders at 0. ConnectHandlers must follow all
  // builders, as it dereferences the controls they create.
  BuildOrders();
  BuildAccounts();
  BuildStock();
  BuildDownloads();
  BuildSmallPages();
  ConnectHandlers();
  FormCreated();

  // Captions made of translated pieces.
  btnAdminLoginPassword->setText(
      VisibleText(ZvTr("<a href=\"login\">View or modify the i-Service login & password</a>")).replace(u'&', QStringLiteral("&&")) +
      QStringLiteral("..."));
  // A label and a button show plain text, so the tags of the translated sentences are stripped.
  // The button's "&" is also doubled, because Qt takes a single one as the mark of a shortcut key.
  DVLabel1->setText(kArrow + VisibleText(ZvTr("<a>Update your online stock from your Back-office page</a>")));
  // The arrow is added once, here. In FillControls it would pile up, because the captions are read
  // back there at each activation.
  for (TDVLabel* l : {dvlBOPolls, dvlBOAccounts, dvlBOAttachments, dvlBOBookings}) l->setText(kArrow + l->text());
  dvlBackofficeHelp->setText(HelpCaption(ZvTr("Real-time Stock")));
  dvlPollsHelp->setText(HelpCaption(ZvTr("Polls")));
  dvlAccountsHelp->setText(HelpCaption(ZvTr("Customer accounts")));
  dvlAttachmentsHelp->setText(HelpCaption(ZvTr("Attachments")));
  dvlDownloadsHelp->setText(HelpCaption(ZvTr("Downloads")));
  dvlBookingsHelp->setText(HelpCaption(ZvTr("Bookings")));
  dvlOrdersHelp->setText(HelpCaption(u'"' + ZvTr("Orders + Invoices") + u'"'));
  {
    // In the English text the first quote becomes a colon, a line break and the quote, and the
    // first comma after it becomes a line break. The quoted name "An online booking form" thus
    // stands on a line of its own. The placeholder is filled first, so both searches see the
    // finished sentence.
    QString intro = lblBookingsIntro->text();
    intro.replace(QStringLiteral("%s"), ZvTr("An online booking form"));
    const qsizetype quote = intro.indexOf(u'"');
    if (quote >= 0) intro.replace(quote, 1, QStringLiteral(":\n\""));
    const qsizetype comma = intro.indexOf(QLatin1String(", "));
    if (comma >= 0) intro.replace(comma, 2, QStringLiteral("\n"));
    lblBookingsIntro->setText(intro);
  }
  // The four markup members keep the bare "<a>" tags, which SetLinkTargets needs to put in the
  // addresses of the current site.
  FOrdersMarkup = BoldLink(ZvTr("You can view, retrieve or delete the latest order files saved directly from the <a>orders "
                                "login page of your host space</a>."));
  FInvoicesMarkup = BoldLink(ZvTr("You can create your invoices from your received orders available in your back "
                                  "office.<br><a>Configuration of your invoices</a>"));
  FMaintenanceMarkup =
      BoldLink(ZvTr("Activate <a>your site's maintenance mode</a> if you wish to temporarily interrupt its use by "
                    "displaying a message indicating that it is undergoing maintenance."));
  FDownloadsMarkup = BoldLink(ZvTr("You can view and manage the orders related to your download files directly from "
                                   "your <a>download files' backoffice</a>"));
  for (TDVHtmlLabel* l : {DzHTMLText1, DzHTMLText2, HTMLabel2, HTMLabel3}) {
    const QString& m = l == DzHTMLText1 ? FOrdersMarkup
                       : l == DzHTMLText2 ? FInvoicesMarkup
                       : l == HTMLabel2   ? FMaintenanceMarkup
                                          : FDownloadsMarkup;
    QString plain = m;
    // No site is known yet, so the link tags are taken out and the sentence is shown as text, its
    // bold part included. The first activation replaces it with the linked form.
    plain.remove(QLatin1String("<a>"));
    plain.remove(QLatin1String("</a>"));
    l->SetMarkup(plain);
  }
  // Index and number must stay equal: the value is selected by LimitedStockThresholdIndex and
  // stored from the index alone.
  for (int i = 0; i <= 100; ++i) cbxLimitedStockStatusMaxValue->addItem(QString::number(i));
  ShowNewFeatureHint(lblNewBooking, 0, 0);
  ShowNewFeatureHint(lblNewInvoices, 0, 0);

  // Page tabs are not shown: the side menu chooses.
  tabBackOffice->setCurrentIndex(0);
  lblMainTitle->setText(u' ' + ZvTr(tabBackOffice->currentWidget()->property(kCaptionProperty).toString()));
  // value(0) gives null instead of failing on an empty list, hence the test on the next line.
  FSelectedMenuLabel = FMenuButtons.value(0);
  shpST->setVisible(FSelectedMenuLabel != nullptr);
  PlaceSelectionShape();
}

// Returns the inner widget to be filled, while the page in the stack is the scroll area around it.
// Name and caption sit on the scroll area because Page and OnSubmenuClick look there.
QWidget* TZvMainFrameBackOffice::AddPage(const char* name, const char* caption) {
  auto* scroll = new QScrollArea(tabBackOffice);
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setProperty(kCaptionProperty, QString::fromUtf8(caption));
  // Lets the content follow the width of the frame, so that wrapped labels use the room; scroll
  // bars appear only when it no longer fits.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  page->setObjectName(QString::fromLatin1(name) + QStringLiteral("Content"));
  scroll->setWidget(page);
  // Installs itself on the page, which then owns it; the builders fetch it back through layout().
  new QVBoxLayout(page);
  tabBackOffice->addWidget(scroll);
  return page;
}

// The box that switches order saving stands outside pnlOnlineOrder. Inside, it would be disabled
// together with the panel and could not be checked again.
void TZvMainFrameBackOffice::BuildOrders() {
  QWidget* page = AddPage("tabOnlineOrders", ZvTrNoop("Online Orders"));
  auto* v = static_cast<QVBoxLayout*>(page->layout());
  chkSaveOrders =
      BackOfficeCheck(page, "chkSaveOrders",
                      ZvTrNoop("Save an order copy to your web space (including also the purchase order's web page)"));
  v->addWidget(chkSaveOrders);
  pnlOnlineOrder = Panel(page, "pnlOnlineOrder");
  auto* o = static_cast<QVBoxLayout*>(pnlOnlineOrder->layout());
  o->setContentsMargins(20, 0, 0, 0);
  DzHTMLText1 = HtmlLabel(pnlOnlineOrder, "DzHTMLText1");
  o->addWidget(DzHTMLText1);
  o->addWidget(BackOfficeLabel(pnlOnlineOrder, "lblOrderOptions", ZvTrNoop("Options")));
  chkOrderEmailAddUrl2 =
      BackOfficeCheck(pnlOnlineOrder, "chkOrderEmailAddUrl2",
                      ZvTrNoop("Add the link of the purchase order's web page into the email sent to the customer"));
  o->addWidget(chkOrderEmailAddUrl2);
  o->addWidget(BackOfficeLabel(pnlOnlineOrder, "lblSubmitRestrictions", ZvTrNoop("Submit form restrictions")));
  o->addWidget(BackOfficeLabel(pnlOnlineOrder, "lblSubmitRestrictionsHint",
                               ZvTrNoop("Orders coming from these e-mail addresses or IP addresses are refused.")));
  // The memos are created before their labels because setBuddy needs them; the place on the page
  // comes from the order of the addWidget calls below.
  mmoEmailBlacklist2 = Memo(pnlOnlineOrder, "mmoEmailBlacklist2");
  mmoIPBlacklist2 = Memo(pnlOnlineOrder, "mmoIPBlacklist2");
  QLabel* emails =
      BackOfficeLabel(pnlOnlineOrder, "lblEmailBlacklist2", ZvTrNoop("List of blacklisted emails (one per line)"));
  emails->setBuddy(mmoEmailBlacklist2);
  QLabel* ips = BackOfficeLabel(pnlOnlineOrder, "lblIPBlacklist2", ZvTrNoop("List of blacklisted IPs (one per line)"));
  ips->setBuddy(mmoIPBlacklist2);
  o->addWidget(emails);
  o->addWidget(mmoEmailBlacklist2);
  o->addWidget(ips);
  o->addWidget(mmoIPBlacklist2);
  auto* invoices = new QHBoxLayout;
  chkUseInvoices = BackOfficeCheck(pnlOnlineOrder, "chkUseInvoices", ZvTrNoop("Create and manage invoices"));
  lblNewInvoices = BackOfficeLabel(pnlOnlineOrder, "lblNewInvoices", ZvTrNoop("New !"));
  lblNewInvoices->setWordWrap(false);
  invoices->addWidget(chkUseInvoices);
  invoices->addWidget(lblNewInvoices);
  invoices->addStretch(1);
  o->addLayout(invoices);
  // Holds only what depends on chkUseInvoices; the check box itself stays outside so that it
  // remains usable.
  gbxInvoices = new QGroupBox(pnlOnlineOrder);
  gbxInvoices->setObjectName(QStringLiteral("gbxInvoices"));
  auto* g = new QVBoxLayout(gbxInvoices);
  DzHTMLText2 = HtmlLabel(gbxInvoices, "DzHTMLText2");
  g->addWidget(DzHTMLText2);
  o->addWidget(gbxInvoices);
  dvlOrdersHelp = LinkLabel(pnlOnlineOrder, "dvlOrdersHelp", QString());
  dvlOrdersHelp->setProperty(kHelpProperty, 101);
  o->addWidget(dvlOrdersHelp);
  v->addWidget(pnlOnlineOrder);
  v->addStretch(1);
}

void TZvMainFrameBackOffice::BuildAccounts() {
  QWidget* page = AddPage("tabAccounts", ZvTrNoop("Customer accounts"));
  auto* v = static_cast<QVBoxLayout*>(page->layout());
  chkUseAccounts = BackOfficeCheck(page, "chkUseAccounts", ZvTrNoop("Customer accounts"));
  v->addWidget(chkUseAccounts);
  pnlAccounts = Panel(page, "pnlAccounts");
  auto* a = static_cast<QVBoxLayout*>(pnlAccounts->layout());
  a->setContentsMargins(20, 0, 0, 0);
  chkUseAccountCoupons =
      BackOfficeCheck(pnlAccounts, "chkUseAccountCoupons", ZvTrNoop("Allow individual coupons per customer"));
  lblUseAccountCoupons = HtmlLabel(pnlAccounts, "lblUseAccountCoupons");
  // This sentence is the base text that FillControls reads back, adding or removing a bold notice
  // in front of it. It must not start with "<b>" itself.
  lblUseAccountCoupons->SetMarkup(QString::fromUtf8(
      ZvTrNoop("Each customer account can receive coupons of its own, which only this customer can use.")));
  chkNewAccountDisabled =
      BackOfficeCheck(pnlAccounts, "chkNewAccountDisabled", ZvTrNoop("Disable the creation of new customer accounts"));
  chkUseAccountOrdersNotification = BackOfficeCheck(pnlAccounts, "chkUseAccountOrdersNotification",
                                                    ZvTrNoop("Notifications of orders received by customers"));
  a->addWidget(chkUseAccountCoupons);
  a->addWidget(lblUseAccountCoupons);
  a->addWidget(chkNewAccountDisabled);
  a->addWidget(chkUseAccountOrdersNotification);
  auto* pwd = new QHBoxLayout;
  QLabel* lblPwd = BackOfficeLabel(pnlAccounts, "lblAccountMinPwdLength",
                                   ZvTrNoop("Minimum number of characters required for customer account passwords"));
  cbxAccountMinPwdLength = new QComboBox(pnlAccounts);
  cbxAccountMinPwdLength->setObjectName(QStringLiteral("cbxAccountMinPwdLength"));
  // The text of an entry is stored, not its index, so entries can be added without changing the
  // meaning of stored values.
  cbxAccountMinPwdLength->addItems({QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10")});
  lblPwd->setBuddy(cbxAccountMinPwdLength);
  pwd->addWidget(lblPwd, 1);
  pwd->addWidget(cbxAccountMinPwdLength);
  a->addLayout(pwd);
  dvlBOAccounts = LinkLabel(pnlAccounts, "dvlBOAccounts",
                            QString::fromUtf8(ZvTrNoop("Manage your customer accounts from your Back-office page")));
  dvlBOAccounts->setProperty(kViewProperty, QString::fromLatin1(zvBackOfficeView::Accounts));
  a->addWidget(dvlBOAccounts);
  dvlAccountsHelp = LinkLabel(pnlAccounts, "dvlAccountsHelp", QString());
  dvlAccountsHelp->setProperty(kHelpProperty, 95);
  a->addWidget(dvlAccountsHelp);
  v->addWidget(pnlAccounts);
  v->addStretch(1);
}

void TZvMainFrameBackOffice::BuildStock() {
  QWidget* page = AddPage("tabStock", ZvTrNoop("Online Stock"));
  auto* v = static_cast<QVBoxLayout*>(page->layout());
  chkRealTimeStock = BackOfficeCheck(page, "chkRealTimeStock", ZvTrNoop("Real-time Stock"));
  v->addWidget(chkRealTimeStock);
  // Both stock panels follow chkRealTimeStock, but the link in this one has a further condition in
  // UpdateControls.
  pnlOnlineStock = Panel(page, "pnlOnlineStock");
  pnlOnlineStock->layout()->setContentsMargins(20, 0, 0, 0);
  DVLabel1 = LinkLabel(pnlOnlineStock, "DVLabel1", QString());
  DVLabel1->setProperty(kViewProperty, QString::fromLatin1(zvBackOfficeView::Stock));
  pnlOnlineStock->layout()->addWidget(DVLabel1);
  v->addWidget(pnlOnlineStock);
  pnlBOStock = Panel(page, "pnlBOStock");
  auto* s = static_cast<QVBoxLayout*>(pnlBOStock->layout());
  s->setContentsMargins(20, 0, 0, 0);
  chkRTNoSubProduct = BackOfficeCheck(pnlBOStock, "chkRTNoSubProduct", ZvTrNoop("No real-time stock for sub-products"));
  chkShowProductQty =
      BackOfficeCheck(pnlBOStock, "chkShowProductQty",
                      ZvTrNoop("Display the product quantities in stock on your catalogs and when ordering"));
  s->addWidget(chkRTNoSubProduct);
  s->addWidget(chkShowProductQty);
  auto* threshold = new QHBoxLayout;
  lblLimitedStockStatusMaxValue =
      BackOfficeLabel(pnlBOStock, "lblLimitedStockStatusMaxValue",
                      ZvTrNoop("The stock status \"%s\" is shown when the quantity in stock is at most"));
  // Filled in the constructor, after all pages are built.
  cbxLimitedStockStatusMaxValue = new QComboBox(pnlBOStock);
  cbxLimitedStockStatusMaxValue->setObjectName(QStringLiteral("cbxLimitedStockStatusMaxValue"));
  cbxLimitedStockStatusMaxValue->setMaxVisibleItems(15);
  lblLimitedStockStatusMaxValue->setBuddy(cbxLimitedStockStatusMaxValue);
  threshold->addWidget(lblLimitedStockStatusMaxValue, 1);
  threshold->addWidget(cbxLimitedStockStatusMaxValue);
  s->addLayout(threshold);
  lblLimitedStockStatusMaxValue2 = BackOfficeLabel(pnlBOStock, "lblLimitedStockStatusMaxValue2",
                                                   ZvTrNoop("Above this quantity, the stock status \"%s\" is shown."));
  s->addWidget(lblLimitedStockStatusMaxValue2);
  dvlBackofficeHelp = LinkLabel(pnlBOStock, "dvlBackofficeHelp", QString());
  dvlBackofficeHelp->setProperty(kHelpProperty, 83);
  s->addWidget(dvlBackofficeHelp);
  v->addWidget(pnlBOStock);
  v->addStretch(1);
  // The two sentences as written; their "%s" is filled at each activation.
  lblLimitedStockStatusMaxValue->setProperty("zvPattern", lblLimitedStockStatusMaxValue->text());
  lblLimitedStockStatusMaxValue2->setProperty("zvPattern", lblLimitedStockStatusMaxValue2->text());
}

void TZvMainFrameBackOffice::BuildDownloads() {
  QWidget* page = AddPage("tabDownloads", ZvTrNoop("Downloads"));
  auto* v = static_cast<QVBoxLayout*>(page->layout());
  // Created without a caption; FillControls sets it from a translated text.
  chkISBizDlFiles = BackOfficeCheck(page, "chkISBizDlFiles", "");
  v->addWidget(chkISBizDlFiles);
  pnlDLfile = Panel(page, "pnlDLfile");
  auto* d = static_cast<QVBoxLayout*>(pnlDLfile->layout());
  d->setContentsMargins(20, 0, 0, 0);
  d->addWidget(BackOfficeLabel(pnlDLfile, "lblDlOptions", ZvTrNoop("Options")));
  chkNotifyErrors =
      BackOfficeCheck(pnlDLfile, "chkNotifyErrors", ZvTrNoop("Notify by email when a download request fails"));
  chkUseZIP = BackOfficeCheck(pnlDLfile, "chkUseZIP", ZvTrNoop("Convert each download file to a compressed ZIP file "));
  d->addWidget(chkNotifyErrors);
  d->addWidget(chkUseZIP);
  d->addWidget(BackOfficeLabel(pnlDLfile, "lblDlLimits", ZvTrNoop("Downloads limitations")));
  // Builds one "no limit / limited to" row and stores the new controls in the members passed by
  // reference. The two radio buttons exclude each other because they share the group as parent, so
  // the downloads row and the days row do not disturb each other.
  const auto limitGroup = [&](const char* name, const char* caption, QRadioButton*& unlimited, const char* unlimitedName,
                              QRadioButton*& limited, const char* limitedName, QLineEdit*& edit, const char* editName,
                              QLabel*& unit, const char* unitName) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), pnlDLfile);
    group->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(group);
    unlimited = new QRadioButton(QString::fromUtf8(ZvTrNoop("No limit")), group);
    unlimited->setObjectName(QString::fromLatin1(unlimitedName));
    limited = new QRadioButton(QString::fromUtf8(ZvTrNoop("Limited to")), group);
    limited->setObjectName(QString::fromLatin1(limitedName));
    edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(editName));
    // Restricts typing to whole numbers up to 999999, but an edit can still be empty while the
    // user types; WriteLimit deals with that.
    edit->setValidator(new QIntValidator(0, 999999, edit));
    edit->setMaximumWidth(80);
    edit->setAccessibleName(QString::fromUtf8(ZvTrNoop("Limited to")));
    unit = new QLabel(group);
    unit->setObjectName(QString::fromLatin1(unitName));
    unit->setBuddy(edit);
    h->addWidget(unlimited);
    h->addWidget(limited);
    h->addWidget(edit);
    h->addWidget(unit);
    h->addStretch(1);
    d->addWidget(group);
  };
  limitGroup("grpMaxDownloads", ZvTrNoop("Maximum number of downloads for a purchased file"), rbtUnlimitedDownloads,
             "rbtUnlimitedDownloads", rbtLimitedDownloads, "rbtLimitedDownloads", edtMaxDownloads, "edtMaxDownloads",
             lblMaxDownloads, "lblMaxDownloads");
  limitGroup("grpMaxDays", ZvTrNoop("Maximum download period for a purchased file"), rbtUnlimitedDays, "rbtUnlimitedDays",
             rbtLimitedDays, "rbtLimitedDays", edtMaxDays, "edtMaxDays", lblMaxDays, "lblMaxDays");
  d->addWidget(BackOfficeLabel(pnlDLfile, "lblDeliveryEmail", ZvTrNoop("Delivery email")));
  edtEmailTitle = new QLineEdit(pnlDLfile);
  edtEmailTitle->setObjectName(QStringLiteral("edtEmailTitle"));
  QLabel* title = BackOfficeLabel(pnlDLfile, "lblEmailTitle", ZvTrNoop("Title"));
  title->setBuddy(edtEmailTitle);
  mmoEmailMsg = Memo(pnlDLfile, "mmoEmailMsg");
  // Lifts the height limit set by Memo, so that the stretch factor below can give the message the
  // free room.
  mmoEmailMsg->setMaximumHeight(QWIDGETSIZE_MAX);
  QLabel* msg = BackOfficeLabel(pnlDLfile, "lblEmailMsg", ZvTrNoop("Message"));
  msg->setBuddy(mmoEmailMsg);
  d->addWidget(title);
  d->addWidget(edtEmailTitle);
  d->addWidget(msg);
  d->addWidget(mmoEmailMsg, 1);
  HTMLabel3 = HtmlLabel(pnlDLfile, "HTMLabel3");
  d->addWidget(HTMLabel3);
  dvlDownloadsHelp = LinkLabel(pnlDLfile, "dvlDownloadsHelp", QString());
  dvlDownloadsHelp->setProperty(kHelpProperty, 50);
  d->addWidget(dvlDownloadsHelp);
  v->addWidget(pnlDLfile, 1);
}

// Bookings, attachments and polls have no switch of their own here: UpdateControls enables their
// links according to what the site uses.
void TZvMainFrameBackOffice::BuildSmallPages() {
  {
    QWidget* page = AddPage("tabBookings", ZvTrNoop("Bookings"));
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    lblBookingsIntro =
        BackOfficeLabel(page, "lblBookingsIntro",
                        ZvTrNoop("With the topics of the type \"%s\", your visitors book online, and their "
                                 "bookings are kept on your web space."));
    dvlBOBookings =
        LinkLabel(page, "dvlBOBookings", QString::fromUtf8(ZvTrNoop("View and manage the bookings on your web space")));
    dvlBOBookings->setProperty(kViewProperty, QString::fromLatin1(zvBackOfficeView::Bookings));
    dvlBookingsHelp = LinkLabel(page, "dvlBookingsHelp", QString());
    dvlBookingsHelp->setProperty(kHelpProperty, 103);
    v->addWidget(lblBookingsIntro);
    v->addWidget(dvlBOBookings);
    v->addWidget(dvlBookingsHelp);
    v->addStretch(1);
  }
  {
    QWidget* page = AddPage("tabAttachments", ZvTrNoop("Attachments"));
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    v->addWidget(BackOfficeLabel(
        page, "lblAttachmentsIntro",
        ZvTrNoop("If some of your website's forms use attachments, the files sent by email will also be "
                 "stored on your web space.")));
    dvlBOAttachments = LinkLabel(page, "dvlBOAttachments",
                                 QString::fromUtf8(ZvTrNoop("View or delete attachments stored on your web space")));
    dvlBOAttachments->setProperty(kViewProperty, QString::fromLatin1(zvBackOfficeView::Form2mail));
    dvlAttachmentsHelp = LinkLabel(page, "dvlAttachmentsHelp", QString());
    dvlAttachmentsHelp->setProperty(kHelpProperty, 102);
    v->addWidget(dvlBOAttachments);
    v->addWidget(dvlAttachmentsHelp);
    v->addStretch(1);
  }
  {
    QWidget* page = AddPage("tabPolls", ZvTrNoop("Polls"));
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    dvlBOPolls = LinkLabel(page, "dvlBOPolls", QString::fromUtf8(ZvTrNoop("Reset the results of your polls")));
    dvlBOPolls->setProperty(kViewProperty, QString::fromLatin1(zvBackOfficeView::Polls));
    lblNoPolls = BackOfficeLabel(
        page, "lblNoPolls",
        ZvTrNoop("To insert a poll into one of your pages, add a paragraph of the type \"Poll\" to it in "
                 "the Pages step."));
    dvlPollsHelp = LinkLabel(page, "dvlPollsHelp", QString());
    dvlPollsHelp->setProperty(kHelpProperty, 46);
    v->addWidget(dvlBOPolls);
    v->addWidget(lblNoPolls);
    v->addWidget(dvlPollsHelp);
    v->addStretch(1);
  }
  {
    QWidget* page = AddPage("tabAdmin", ZvTrNoop("Administration"));
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    v->addWidget(BackOfficeLabel(page, "lblMaintenance", ZvTrNoop("Maintenance mode")));
    HTMLabel2 = HtmlLabel(page, "HTMLabel2");
    v->addWidget(HTMLabel2);
    // Gets its caption in the constructor, where it is made from a translated sentence.
    btnAdminLoginPassword = new QPushButton(page);
    btnAdminLoginPassword->setObjectName(QStringLiteral("btnAdminLoginPassword"));
    auto* h = new QHBoxLayout;
    h->addWidget(btnAdminLoginPassword);
    h->addStretch(1);
    v->addLayout(h);
    v->addStretch(1);
  }
}

void TZvMainFrameBackOffice::ConnectHandlers() {
  // Looks the site up at each signal instead of once, so the connections stay valid when another
  // site becomes current.
  const auto site = [] { return AppServices().CurrentSite(); };
  // Check boxes that change what is enabled.
  const auto withRules = [this, site](QCheckBox* box, void (TZvSite::*setter)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, site, setter](bool on) {
      // Runs even while the controls are being filled, since it writes nothing to the site; only
      // the store below is held back.
      UpdateControls();
      // setChecked in FillControls also emits toggled. Without this test, loading a site would
      // write its values straight back.
      if (FUpdating || !site()) return;
      (site()->*setter)(on);
    });
  };
  withRules(chkSaveOrders, &TZvSite::SetUseISForm2mailSaveOrders);
  withRules(chkISBizDlFiles, &TZvSite::SetUseISDownloadFilesOrders);
  withRules(chkRealTimeStock, &TZvSite::SetUseISForm2mailRealtimeStock);
  withRules(chkShowProductQty, &TZvSite::SetShowStockQty);
  withRules(chkUseAccounts, &TZvSite::SetUseAccounts);
  withRules(chkUseAccountCoupons, &TZvSite::SetUseAccountCoupons);
  withRules(chkNewAccountDisabled, &TZvSite::SetNewAccountDisabled);
  withRules(chkUseAccountOrdersNotification, &TZvSite::SetUseAccountOrdersNotification);
  withRules(chkUseInvoices, &TZvSite::SetUseInvoices);
  // The others write only.
  const auto plain = [this, site](QCheckBox* box, void (TZvSite::*setter)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, site, setter](bool on) {
      if (FUpdating || !site()) return;
      (site()->*setter)(on);
    });
  };
  plain(chkRTNoSubProduct, &TZvSite::SetISBOStock_SkipSubProducts);
  plain(chkNotifyErrors, &TZvSite::SetISDownloadFiles_NotifyErrors);
  plain(chkUseZIP, &TZvSite::SetISDownloadFiles_UseZIP);
  plain(chkOrderEmailAddUrl2, &TZvSite::SetOrderEmailAddURL);

  // activated comes only from a choice made by the user, not from setCurrentIndex, so filling the
  // box does not get here.
  connect(cbxAccountMinPwdLength, &QComboBox::activated, this, [this, site](int index) {
    UpdateControls();
    if (FUpdating || !site() || index < 0) return;
    site()->SetAccountMinPwdLength(cbxAccountMinPwdLength->itemText(index));
  });
  connect(cbxLimitedStockStatusMaxValue, &QComboBox::activated, this, [this, site](int index) {
    if (FUpdating || !site() || index < 0) return;
    // The index is the quantity itself, so choosing the entry "5" stores "5".
    site()->SetLimitedStockStatusMaxValue(QString::number(index));
  });
  for (QRadioButton* r : {rbtUnlimitedDownloads, rbtLimitedDownloads})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Switching over makes both radio buttons emit toggled. The one going off is ignored, so the
      // limit is written once.
      if (!on) return;
      UpdateControls();
      WriteLimit(rbtLimitedDownloads, edtMaxDownloads, false);
    });
  for (QRadioButton* r : {rbtUnlimitedDays, rbtLimitedDays})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      UpdateControls();
      WriteLimit(rbtLimitedDays, edtMaxDays, true);
    });
  // Typing stores the new limit at once. FillControls triggers this as well, and WriteLimit
  // returns early then.
  connect(edtMaxDownloads, &QLineEdit::textChanged, this, [this] {
    UpdateControls();
    WriteLimit(rbtLimitedDownloads, edtMaxDownloads, false);
  });
  connect(edtMaxDays, &QLineEdit::textChanged, this, [this] {
    UpdateControls();
    WriteLimit(rbtLimitedDays, edtMaxDays, true);
  });
  connect(edtEmailTitle, &QLineEdit::textChanged, this, [this, site](const QString& text) {
    if (FUpdating || !site()) return;
    site()->SetDeliveryEmailTitle(text);
  });
  connect(mmoEmailMsg, &QPlainTextEdit::textChanged, this, [this, site] {
    if (FUpdating || !site()) return;
    // The editor separates lines with a line feed, the site with CR LF; FillControls converts the
    // other way.
    site()->SetDeliveryEmailMsg(mmoEmailMsg->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
  });
  // The flag chooses the list that is written: true for e-mail addresses, false for IP addresses.
  connect(mmoEmailBlacklist2, &QPlainTextEdit::textChanged, this, [this] { WriteBlacklist(mmoEmailBlacklist2, true); });
  connect(mmoIPBlacklist2, &QPlainTextEdit::textChanged, this, [this] { WriteBlacklist(mmoIPBlacklist2, false); });

  for (TDVLabel* l : {dvlBOAccounts, dvlBOPolls, dvlBOBookings, dvlBOAttachments, DVLabel1})
    connect(l, &TDVLabel::clicked, this, [this, l] { dvlOpenBackofficeClick(l); });
  for (TDVLabel* l : {dvlOrdersHelp, dvlPollsHelp, dvlAccountsHelp, dvlBookingsHelp, dvlAttachmentsHelp, dvlDownloadsHelp,
                      dvlBackofficeHelp})
    connect(l, &TDVLabel::clicked, this, [this, l] { dvlBackofficeHelpClick(l); });
  connect(btnAdminLoginPassword, &QPushButton::clicked, this, &TZvMainFrameBackOffice::btnAdminLoginPasswordClick);
}

// --- activation -----------------------------------------------------------------------------

void TZvMainFrameBackOffice::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  TZvSite* site = AppServices().CurrentSite();
  // Leaving the frame needs no work here, as edits are stored when they are made.
  if (!bActivate || !site) return;
  // Holds back the handlers that write to the site until all controls show its values. It must be
  // set before the first control is filled.
  FUpdating = true;
  try {
    // The side button of the Tag's page ("tabDownloads": "dvlDownloads").
    const QString page = BackOfficePageForTag(Tag);
    // A name without a matching button gives null, which OnSubmenuClick ignores.
    if (!page.isEmpty()) OnSubmenuClick(MenuButton(QStringLiteral("dvl") + page.mid(3)));
    SetLinkTargets(*site);
    // Must come before UpdateControls, which reads the check boxes filled here.
    FillControls(*site);
    UpdateControls();
  } catch (...) {
    // If the flag stayed set after an exception, later edits would show on the screen but no
    // longer reach the site.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

// Starts from the kept markup at each activation and not from what the labels show, so an address
// of the site shown before cannot remain.
void TZvMainFrameBackOffice::SetLinkTargets(const TZvSite& site) {
  DzHTMLText1->SetMarkup(BackOfficeLinkMarkup(site, FOrdersMarkup, QString::fromLatin1(zvBackOfficeView::Orders)));
  DzHTMLText2->SetMarkup(
      BackOfficeLinkMarkup(site, FInvoicesMarkup, QString::fromLatin1(zvBackOfficeView::InvoiceConfig)));
  HTMLabel2->SetMarkup(BackOfficeLinkMarkup(site, FMaintenanceMarkup, QString::fromLatin1(zvBackOfficeView::Settings)));
  HTMLabel3->SetMarkup(
      BackOfficeLinkMarkup(site, FDownloadsMarkup, QString::fromLatin1(zvBackOfficeView::DownloadFiles)));
}

// Expects FUpdating to be set by the caller, because most of the calls below emit change signals
// whose handlers would write to the site.
void TZvMainFrameBackOffice::FillControls(TZvSite& site) {
  chkSaveOrders->setChecked(site.GetUseISForm2mailSaveOrders());
  chkOrderEmailAddUrl2->setChecked(site.GetOrderEmailAddURL());
  // The editor works with line feeds, the site with CR LF; WriteBlacklist turns them back.
  mmoEmailBlacklist2->setPlainText(QString(site.GetOrderFormEmailBlacklist()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  mmoIPBlacklist2->setPlainText(QString(site.GetOrderFormIPBlacklist()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  chkUseInvoices->setChecked(site.GetUseInvoices());

  // The warnings of services not in use, one line in front of their links.
  dvlBOPolls->setText(
      WithWarningLine(dvlBOPolls->text(), site.GetUseISPoll() ? QString() : ZvTr("No poll") + u'.'));
  // Left empty when the form service is in use, which makes WithWarningLine remove a warning from
  // an earlier activation.
  QString attachments;
  if (!site.GetUseISForm2mail()) {
    attachments = ZvTr("The form i-service must be activated first in order to use the file attachment field");
    // Some translations may already bring a full stop; one is added only when the text has none.
    if (!attachments.contains(u'.')) attachments += u'.';
  }
  dvlBOAttachments->setText(WithWarningLine(dvlBOAttachments->text(), attachments));
  dvlBOBookings->setText(WithWarningLine(
      dvlBOBookings->text(), site.HasBooking() ? QString() : ZvTr("Online booking") + QStringLiteral(" : ") + ZvTr("Not used")));

  QString sale = ZvTr("online sale of files to download");
  // The test protects the access to the first character when the translation is empty.
  if (!sale.isEmpty()) sale[0] = sale[0].toUpper();
  chkISBizDlFiles->setText(sale);
  lblMaxDownloads->setText(ZvTr("Downloads").toLower());
  lblMaxDays->setText(ZvTr("Days").toLower());
  chkISBizDlFiles->setChecked(site.GetUseISDownloadFilesOrders());
  chkUseZIP->setChecked(site.GetISDownloadFiles_UseZIP());
  chkNotifyErrors->setChecked(site.GetISDownloadFiles_NotifyErrors());
  // A negative number means no limit, while 0 is a real limit of zero. Without a limit the edit
  // shows "50" as a proposal, which is stored only if the user switches to the limited choice.
  const int maxDownloads = site.GetISDownloadFiles_MaxDownloads();
  (maxDownloads < 0 ? rbtUnlimitedDownloads : rbtLimitedDownloads)->setChecked(true);
  edtMaxDownloads->setText(maxDownloads < 0 ? QStringLiteral("50") : QString::number(maxDownloads));
  const int maxDays = site.GetISDownloadFiles_MaxDays();
  (maxDays < 0 ? rbtUnlimitedDays : rbtLimitedDays)->setChecked(true);
  // Works like the downloads above, with "30" as the proposal: a stored -1 selects "No limit" and
  // shows 30, a stored 7 selects "Limited to" and shows 7.
  edtMaxDays->setText(maxDays < 0 ? QStringLiteral("30") : QString::number(maxDays));
  edtEmailTitle->setText(site.GetDeliveryEmailTitle(QString(), false));
  mmoEmailMsg->setPlainText(site.GetDeliveryEmailMsg(QString(), false).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  chkRealTimeStock->setChecked(site.GetUseISForm2mailRealtimeStock());
  // Filled from the kept pattern, because the shown text has lost its "%s" after the first
  // activation and could not take the wording of another site.
  lblLimitedStockStatusMaxValue->setText(lblLimitedStockStatusMaxValue->property("zvPattern").toString().replace(
      QStringLiteral("%s"), site._LC(QStringLiteral("Stock status: Limited quantity"))));
  lblLimitedStockStatusMaxValue2->setText(lblLimitedStockStatusMaxValue2->property("zvPattern").toString().replace(
      QStringLiteral("%s"), site._LC(QStringLiteral("Stock status: In stock"))));
  cbxLimitedStockStatusMaxValue->setCurrentIndex(LimitedStockThresholdIndex(site.GetLimitedStockStatusMaxValue()));

  chkShowProductQty->setChecked(site.GetShowStockQty());
  chkRTNoSubProduct->setChecked(site.GetISBOStock_SkipSubProducts());
  chkUseAccounts->setChecked(site.GetUseAccounts());

  chkUseAccountCoupons->setEnabled(site.GetSC_RebatesEnabled());
  chkUseAccountCoupons->setChecked(site.GetUseAccountCoupons());
  // The shown markup itself tells whether the notice is there: it starts with "<b>" only then.
  // This keeps the notice from being added twice when the frame is activated repeatedly.
  QString coupons = lblUseAccountCoupons->Markup();
  if (!chkUseAccountCoupons->isChecked() && !coupons.startsWith(QLatin1String("<b>"))) {
    coupons = QStringLiteral("<b>") + ZvTr("This function requires you to activate coupons on your site beforehand") +
              QStringLiteral("</b><br>") + coupons;
  } else if (chkUseAccountCoupons->isChecked() && coupons.startsWith(QLatin1String("<b>"))) {
    const qsizetype br = coupons.indexOf(QLatin1String("<br>"));
    // Cuts up to and including the first "<br>", which is four characters long, and leaves the
    // base sentence. The notice must therefore contain no line break of its own.
    if (br >= 0) coupons.remove(0, br + 4);
  }
  lblUseAccountCoupons->SetMarkup(coupons);

  chkNewAccountDisabled->setChecked(site.GetNewAccountDisabled());
  // A stored length that is not among the entries, such as "5" or an empty text, shows as "6". The
  // site keeps its value until the user chooses one.
  const int pwd = cbxAccountMinPwdLength->findText(site.GetAccountMinPwdLength(), Qt::MatchExactly);
  cbxAccountMinPwdLength->setCurrentIndex(pwd >= 0 ? pwd : cbxAccountMinPwdLength->findText(QStringLiteral("6")));
  chkUseAccountOrdersNotification->setChecked(site.GetUseAccountOrdersNotification());
}

// A site without XML data counts as not published.
bool TZvMainFrameBackOffice::IsPublished(const TZvSite& site) {
  return site.XMLData() && site.XMLData()->FindTag(kPublished) != nullptr;
}

// Reads the check boxes rather than the site for the panels, so it works as soon as a box changes.
// It may be called at any time, also without a site.
void TZvMainFrameBackOffice::UpdateControls() {
  TZvSite* site = AppServices().CurrentSite();
  // True only when there is a site, so the later uses of site after "published &&" need no null
  // test of their own.
  const bool published = site && IsPublished(*site);
  const bool downloads = chkISBizDlFiles->isChecked();
  // The whole panel is set first and single controls after it, so that the more specific rule has
  // the last word.
  SetControlsEnabled(pnlDLfile, {}, downloads, false);
  // Skipped while the service is off; otherwise the edits of a limited choice would become active
  // inside a disabled panel.
  if (downloads) {
    edtMaxDownloads->setEnabled(rbtLimitedDownloads->isChecked());
    lblMaxDownloads->setEnabled(rbtLimitedDownloads->isChecked());
    edtMaxDays->setEnabled(rbtLimitedDays->isChecked());
    lblMaxDays->setEnabled(rbtLimitedDays->isChecked());
  }
  SetControlsEnabled(pnlOnlineOrder, {}, chkSaveOrders->isChecked(), false);
  SetControlsEnabled(pnlOnlineStock, {}, chkRealTimeStock->isChecked(), false);
  SetControlsEnabled(pnlBOStock, {}, chkRealTimeStock->isChecked(), false);
  SetControlsEnabled(pnlAccounts, {}, chkUseAccounts->isChecked(), false);
  // Checking the box is not enough for the link: the site must be published and the status from
  // its last publication must read "activated". Until then the panel is enabled but this link is
  // not.
  if (chkRealTimeStock->isChecked())
    DVLabel1->setEnabled(published && site->GetLastPublishedRealtimeStockStatus() == QLatin1String("activated"));
  // Tested again so that a published site does not enable the link while order saving is switched
  // off.
  if (chkSaveOrders->isChecked()) DzHTMLText1->setEnabled(published);
  SetControlsEnabled(gbxInvoices, {}, chkUseInvoices->isChecked(), false);
  if (downloads) HTMLabel3->setEnabled(published);
  // Stands in no switched panel, so it is set in both directions at each call, unlike the links
  // guarded by a check box.
  dvlBOBookings->setEnabled(published && site->HasBooking());
  dvlBOAttachments->setEnabled(published && site->GetUseISForm2mail());
  if (chkUseAccounts->isChecked()) dvlBOAccounts->setEnabled(published);
  HTMLabel2->setEnabled(published);
  dvlBOPolls->setEnabled(published && site->GetUseISPoll());
}

// --- writing ----------------------------------------------------------------------------------

void TZvMainFrameBackOffice::WriteLimit(QRadioButton* limited, QLineEdit* edit, bool days) {
  TZvSite* site = AppServices().CurrentSite();
  if (FUpdating || !site) return;
  // Stays -1, the stored form of "no limit", unless the limited choice is checked; an edit reading
  // "12" then makes it 12.
  int value = -1;
  if (limited->isChecked()) {
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    // An empty or unreadable edit keeps the limit stored before.
    if (!ok) return;
    value = typed;
  }
  if (days)
    site->SetISDownloadFiles_MaxDays(value);
  else
    site->SetISDownloadFiles_MaxDownloads(value);
}

// Runs at each change of a memo, cleans what the user sees and then stores it, so the shown and
// the stored list stay the same.
void TZvMainFrameBackOffice::WriteBlacklist(QPlainTextEdit* memo, bool emails) {
  TZvSite* site = AppServices().CurrentSite();
  if (FUpdating || !site) return;
  const QString typed = memo->toPlainText();
  if (!typed.isEmpty()) {
    const QString cleaned = BlacklistWithoutBlanks(typed);
    // The text is replaced only when something has to go, since setPlainText moves the cursor to
    // the start and clears the undo history.
    if (cleaned != typed) {
      // The memo shows the cleaned text, the cursor where it was less the blanks before it.
      const int position = memo->textCursor().position();
      // Counts the blanks before the cursor. With "a b|c" the position is 3 and one blank goes, so
      // the cursor ends at 2, still between b and c.
      const int removed = int(typed.left(position).size() - BlacklistWithoutBlanks(typed.left(position)).size());
      // Without it setPlainText would emit textChanged and call this method again from within
      // itself.
      const QSignalBlocker block(memo);
      memo->setPlainText(cleaned);
      QTextCursor cursor = memo->textCursor();
      cursor.setPosition(qMax(0, position - removed));
      memo->setTextCursor(cursor);
    }
  }
  // Read from the memo again, so that the cleaned text is stored and not the typed one. An emptied
  // memo stores an empty list.
  const QString stored = memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  if (emails)
    site->SetOrderFormEmailBlacklist(stored);
  else
    site->SetOrderFormIPBlacklist(stored);
}

// --- navigation -------------------------------------------------------------------------------

void TZvMainFrameBackOffice::OnSubmenuClick(QObject* Sender) {
  // Lets OnActivate pass the result of MenuButton unchecked.
  if (!Sender) return;
  QString name = Sender->objectName();
  if (name == QLatin1String("lblNewBooking")) {
    // The sender is replaced along with the name, so that the marker goes to the Bookings button
    // and not to the small label below it.
    Sender = MenuButton(QStringLiteral("dvlBookings"));
    name = QStringLiteral("dvlBookings");
  }
  QString pageName = name;
  const qsizetype dvl = pageName.indexOf(QLatin1String("dvl"));
  // Turns "dvlStock" into "tabStock". When no page has the resulting name, the current page and
  // title stay as they are.
  if (dvl >= 0) pageName.replace(dvl, 3, QStringLiteral("tab"));
  if (QWidget* page = Page(pageName)) {
    tabBackOffice->setCurrentWidget(page);
    lblMainTitle->setText(u' ' + ZvTr(page->property(kCaptionProperty).toString()));
  }
  auto* b = qobject_cast<QToolButton*>(Sender);
  // Only buttons of the side menu can carry the marker; for another sender it is hidden, as no
  // entry matches the page then.
  if (b && FMenuButtons.contains(b)) {
    FSelectedMenuLabel = b;
    shpST->show();
    PlaceSelectionShape();
  } else {
    shpST->hide();
  }
}

void TZvMainFrameBackOffice::dvlOpenBackofficeClick(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site || !Sender) return;
  QString view = Sender->property(kViewProperty).toString();
  // A sender without a view of its own opens the stock view.
  if (view.isEmpty() || Sender == DVLabel1) view = QString::fromLatin1(zvBackOfficeView::Stock);
  const QString address = BackOfficeAddress(*site, view);
  // An empty address means there is nothing to open, so the user is told where to enter it.
  if (address.isEmpty()) {
    AppServices().MessageBox(
        ZvTr("The address of your website is not set yet: enter it in the host settings of the publication step."),
        TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  ShellOpenWebAddress(address);
}

void TZvMainFrameBackOffice::dvlBackofficeHelpClick(QObject* Sender) {
  if (!Sender) return;
  bool ok = false;
  int link = Sender->property(kHelpProperty).toInt(&ok);
  // A label without a help number has an invalid property, which toInt reports as a failure; the
  // number of the real-time stock help is used then.
  if (!ok) link = 83;
  ShellOpenWebAddress(GetOnlineURL(link));
}

void TZvMainFrameBackOffice::btnAdminLoginPasswordClick() {
  if (TZvSite* site = AppServices().CurrentSite()) ShowAdminLoginDialog(this, *site, 27);
}

// Gives the name of the scroll area, for example "tabStock", or an empty text when the stack holds
// no page.
QString TZvMainFrameBackOffice::ShownPage() const {
  return tabBackOffice->currentWidget() ? tabBackOffice->currentWidget()->objectName() : QString();
}

// Searches the stack by object name, regardless of case, and returns the scroll area that
// setCurrentWidget needs, not the content widget inside it.
QWidget* TZvMainFrameBackOffice::Page(const QString& name) const {
  for (int i = 0; i < tabBackOffice->count(); ++i)
    if (tabBackOffice->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0) return tabBackOffice->widget(i);
  return nullptr;
}

// Returns null for an unknown name; callers have to accept that.
QToolButton* TZvMainFrameBackOffice::MenuButton(const QString& name) const {
  for (QToolButton* b : FMenuButtons)
    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

void TZvMainFrameBackOffice::ShowSidePanel(bool bShow) {
  // isHidden equals bShow exactly when the panel is not yet in the wanted state. isVisible would
  // not do here, because it is also false while the frame itself is not on the screen.
  if (pnlSidebar->isHidden() == bShow) pnlSidebar->setVisible(bShow);
}

// Tells whether the panel has been hidden on purpose, so it can be true before the frame is shown.
bool TZvMainFrameBackOffice::IsSidePanelVisible() { return !pnlSidebar->isHidden(); }

// The marker is positioned by hand and does not follow the button by itself, so this is called
// whenever the selection or the geometry changes.
void TZvMainFrameBackOffice::PlaceSelectionShape() {
  if (FSelectedMenuLabel) PlaceSideMenuMarker(shpST, FSelectedMenuLabel);
}

void TZvMainFrameBackOffice::resizeEvent(QResizeEvent* event) {
  TZvCustomMainForm::resizeEvent(event);
  // The menu buttons may have moved with the new size, and the marker has to go after them.
  PlaceSelectionShape();
}

void TZvMainFrameBackOffice::showEvent(QShowEvent* event) {
  TZvCustomMainForm::showEvent(event);
  // The place computed in the constructor can be outdated, because layouts settle their final
  // geometry only when the widget is shown.
  PlaceSelectionShape();
}
