// The Quiply page of the publish frame's notification tab: the subscribe address of the
// site's Quiply list, the subscribe-form options, and the promotion of catalogue products,
// also offered on the end card after a publication.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogIServMLConfig.h"
#include "fzvDialogProducts2Quiply.h"
#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

// Reading and writing quiply.url both go through this one tag, so the page shows what the paste
// and delete buttons stored.
TXMLTag* MailingListConfig(TZvSite& site) {
  return site.XMLData()->FindTag(QStringLiteral("site.iserv.mailinglist.config"), true);
}

// The service's tutorial in the interface language, else in English, else its home page.
QString QuiplyTutorialUrl() {
  // The home page serves as the default value and as the sign that an entry is missing. For the
  // language code "fr" the key is tutoFR; if that gives back the home page, tutoEN is read, which
  // again falls back to the home page.
  const QString home = QuiplyBaseUrl();
  const QString url = ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), QStringLiteral("tuto") + GetUILangCode().toUpper(), home, 200);
  return url != home ? url : ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), QStringLiteral("tutoEN"), home, 200);
}

// The text is forced to rich text so that links work, so callers must pass HTML and escape the
// addresses they put into it.
QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  l->setTextFormat(Qt::RichText);
  return l;
}

// The hint is set as the text as well, which Qt draws in place of the icon when DataModule1 gives
// none.
QToolButton* IconButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  b->setText(QString::fromUtf8(hint));
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 16));
  return b;
}

QPushButton* PageButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

} // namespace

// Creates the page's widgets, the promotion panel of the end card and their connections.
// FillQuiplyPage uses the address field and delete button without testing them, so this must have
// run before it, and the tab and the end card must exist before this runs.
void TZvMainFrameEnd::BuildQuiplyPage() {
  const QString home = QuiplyBaseUrl();
  // Both places are filled by a single arg call with two values, so an address containing a
  // sequence such as %20 is not taken for a placeholder by a second pass.
  const QString link = QStringLiteral("<a href=\"%1\">%2</a>");
  auto* page = new QVBoxLayout(tabQuiply);
  page->addWidget(WrappedLabel(
      tabQuiply, "DVLabel13",
      link.arg(home.toHtmlEscaped(), QStringLiteral("Quiply")) + QStringLiteral(" ") +
          ZvTr("is the e-mailing service of Zarvo: send newsletters with the look of your website to your contacts and "
               "promote your products.")));
  page->addWidget(WrappedLabel(tabQuiply, "htmQuiplyTuto",
                               link.arg(QuiplyTutorialUrl().toHtmlEscaped(), ZvTr("Find out how to use Quiply now !"))));

  pnlQuiply = new QGroupBox(tabQuiply);
  pnlQuiply->setObjectName(QStringLiteral("pnlQuiply"));
  auto* panel = new QVBoxLayout(pnlQuiply);
  const QString listUrl = GetQuiplyUrl(QStringLiteral("list"), home + QStringLiteral("/lists"),
                                       GetUILangCode() == QLatin1String("fr") ? QStringLiteral("fr") : QString());
  panel->addWidget(WrappedLabel(
      pnlQuiply, "htmQuiplyInstructions",
      ZvTr("Sign up with Quiply, open the <a href=\"%1\">lists menu</a>, press the share button of your list, copy the "
           "link of its subscribe form and paste it here:")
          .arg(listUrl.toHtmlEscaped())));
  auto* urlRow = new QHBoxLayout;
  sbtPasteQuiplyURL = IconButton(pnlQuiply, "sbtPasteQuiplyURL", ZvTrNoop("Paste"), "content-paste");
  edtQuiplyURL = new QLineEdit(pnlQuiply);
  edtQuiplyURL->setObjectName(QStringLiteral("edtQuiplyURL"));
  // Typing is barred, so a new address enters through the paste button, whose handler checks it
  // before storing it.
  edtQuiplyURL->setReadOnly(true);
  edtQuiplyURL->setAccessibleName(ZvTr("Subscribe form link"));
  sbtDeleteQuiplyUrl = IconButton(pnlQuiply, "sbtDeleteQuiplyUrl", ZvTrNoop("Delete"), "delete");
  urlRow->addWidget(sbtPasteQuiplyURL);
  urlRow->addWidget(edtQuiplyURL, 1);
  urlRow->addWidget(sbtDeleteQuiplyUrl);
  panel->addLayout(urlRow);
  page->addWidget(pnlQuiply);

  pnlQuiplyButtons = new QWidget(tabQuiply);
  pnlQuiplyButtons->setObjectName(QStringLiteral("pnlQuiplyButtons"));
  auto* buttons = new QHBoxLayout(pnlQuiplyButtons);
  buttons->setContentsMargins(0, 0, 0, 0);
  btnSubscribeForm = PageButton(pnlQuiplyButtons, "btnSubscribeForm", ZvTrNoop("Subscribe form"));
  btnMailPromoteProducts = PageButton(pnlQuiplyButtons, "btnMailPromoteProducts", ZvTrNoop("Promote your products"));
  buttons->addWidget(btnSubscribeForm);
  buttons->addWidget(btnMailPromoteProducts);
  buttons->addStretch(1);
  page->addWidget(pnlQuiplyButtons);
  page->addStretch(1);
  // Has to follow the creation of the page's labels, because it finds them by searching the tab,
  // including those nested in the panel. With Qt's own opening of links turned off, a click emits
  // linkActivated and goes to OpenAddress.
  for (QLabel* l : tabQuiply->findChildren<QLabel*>()) {
    l->setOpenExternalLinks(false);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(l, &QLabel::linkActivated, this, [this](const QString& a) { OpenAddress(a); });
  }

  // The end card's panel, shown after a publication without errors of a site with a catalogue.
  pnlQuiplyPromoteProductsAfterPublish = new QWidget(cpnlPublishEnd);
  pnlQuiplyPromoteProductsAfterPublish->setObjectName(QStringLiteral("pnlQuiplyPromoteProductsAfterPublish"));
  auto* after = new QHBoxLayout(pnlQuiplyPromoteProductsAfterPublish);
  dvlQuiply = new QToolButton(pnlQuiplyPromoteProductsAfterPublish);
  dvlQuiply->setObjectName(QStringLiteral("dvlQuiply"));
  dvlQuiply->setText(QString::fromUtf8(ZvTrNoop("Boost your income by informing your contacts with Quiply!")));
  // A link to look at, a button for the keyboard.
  dvlQuiply->setAutoRaise(true);
  dvlQuiply->setCursor(Qt::PointingHandCursor);
  QFont linkFont = dvlQuiply->font();
  linkFont.setUnderline(true);
  dvlQuiply->setFont(linkFont);
  QPalette linkPalette = dvlQuiply->palette();
  linkPalette.setColor(QPalette::ButtonText, linkPalette.color(QPalette::Link));
  dvlQuiply->setPalette(linkPalette);
  btnMailPromoteProducts2 = PageButton(pnlQuiplyPromoteProductsAfterPublish, "btnMailPromoteProducts2", ZvTrNoop("Promote your products"));
  after->addWidget(dvlQuiply);
  after->addWidget(btnMailPromoteProducts2);
  after->addStretch(1);
  // Starts hidden; the card change handler below decides when it appears.
  pnlQuiplyPromoteProductsAfterPublish->hide();
  // Places the panel before the layout's last item: with four items it goes in at index 3. The max
  // covers an empty layout, where the count minus one would be negative.
  if (auto* end = qobject_cast<QVBoxLayout*>(cpnlPublishEnd->layout()))
    end->insertWidget(std::max(0, end->count() - 1), pnlQuiplyPromoteProductsAfterPublish);
  // The panel is judged again at each change of card and hidden on leaving the end card, so the
  // outcome of an earlier publication does not linger.
  connect(CardPanelPublish, &QStackedWidget::currentChanged, this, [this] {
    if (CardPanelPublish->currentWidget() != cpnlPublishEnd) {
      pnlQuiplyPromoteProductsAfterPublish->hide();
      return;
    }
    TZvSite* site = CurrentSite();
    // isHidden reads the box's own flag, while isVisible would also be false whenever a parent is
    // not on screen. The error box must therefore be set before the end card is made current, as
    // its state is read at that moment.
    pnlQuiplyPromoteProductsAfterPublish->setVisible(gbxErrorAdvices->isHidden() && site && site->GetCatalogsCount(false, true) > 0);
  });

  // Both dialogs of this page are run through this member, so another way of running them can be
  // put in its place. It has to be set after this method, which overwrites it.
  FExecDialog = [](QDialog* dialog) { return dialog->exec(); };
  connect(sbtPasteQuiplyURL, &QToolButton::clicked, this, [this] { sbtPasteQuiplyURLClick(); });
  connect(sbtDeleteQuiplyUrl, &QToolButton::clicked, this, [this] { sbtDeleteQuiplyUrlClick(); });
  connect(btnSubscribeForm, &QPushButton::clicked, this, [this] { btnSubscribeFormClick(); });
  connect(btnMailPromoteProducts, &QPushButton::clicked, this, [this] { btnMailPromoteProductsClick(); });
  connect(btnMailPromoteProducts2, &QPushButton::clicked, this, [this] { btnMailPromoteProductsClick(); });
  // The banner counts as the side menu's notification entry, which shows the Quiply page.
  connect(dvlQuiply, &QToolButton::clicked, this, [this] { OnSubMenuClick(dvlNotify); });
}

// Shows the stored address of the current site. With no site the field is emptied and the delete
// button disabled, so nothing of a previous site stays on screen.
void TZvMainFrameEnd::FillQuiplyPage() {
  TZvSite* site = CurrentSite();
  if (!site) {
    edtQuiplyURL->clear();
    sbtDeleteQuiplyUrl->setEnabled(false);
    return;
  }
  edtQuiplyURL->setText(site->ReadLocString(MailingListConfig(*site), QStringLiteral("quiply.url"), QString()));
  // The button follows the site's flag and not the text; the paste and delete handlers change the
  // two together.
  sbtDeleteQuiplyUrl->setEnabled(site->GetIsQuiplyUsed());
}

void TZvMainFrameEnd::sbtPasteQuiplyURLClick() {
  TZvSite* site = CurrentSite();
  // FUpdating is set while the delete handler changes the page, and both handlers do nothing
  // during that time.
  if (FUpdating || !site) return;
  QString text = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
  // Tabs and CR LF pairs are removed even inside the text, so a link broken over two lines is
  // joined: "ab", CR LF, "cd" becomes "abcd". A lone line feed is dropped at the ends by trimmed
  // but stays when it is in the middle.
  text.remove(u'\t').remove(QStringLiteral("\r\n"));
  text = text.trimmed();
  // The check comes before the first change, so a refused text leaves the field, the site and the
  // delete button as they were.
  if (!IsQuiplySubscribeUrl(text)) {
    AppServices().MessageBox(ZvTr("Please copy/paste a valid Quiply URL"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  edtQuiplyURL->setText(text);
  // The flag and the address are set as a pair, because FillQuiplyPage takes the button's state
  // from one and the text from the other.
  site->SetIsQuiplyUsed(true);
  site->WriteLocString(MailingListConfig(*site), QStringLiteral("quiply.url"), text);
  site->SetModified(true);
  sbtDeleteQuiplyUrl->setEnabled(true);
}

void TZvMainFrameEnd::sbtDeleteQuiplyUrlClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  // Raised after the early return above, so the guard cannot be left set when there is no site.
  FUpdating = true;
  site->SetIsQuiplyUsed(false);
  site->WriteLocString(MailingListConfig(*site), QStringLiteral("quiply.url"), QString());
  edtQuiplyURL->clear();
  site->SetModified(true);
  sbtDeleteQuiplyUrl->setEnabled(false);
  FUpdating = false;
}

// Reuses the mailing list configuration dialog with parts of it hidden for this one run; the
// dialog is local, so the next opening starts from a new one.
void TZvMainFrameEnd::btnSubscribeFormClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  TZvDialogIServMLConfig dialog(this, *site);
  dialog.setWindowTitle(QStringLiteral("Quiply"));
  // Only the subscribe form's options: the page tabs, the service choice and everything else
  // above the section's title are out of view.
  dialog.pgcMLConfig->tabBar()->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.lblServiceChoice, dialog.rbtZarvoMailing, dialog.rbtQuiplyMailing,
                                                   dialog.imgQuiplyHlp, dialog.pnlQuiply})
    w->hide();
  // Done after the hiding, so that the window shrinks to the widgets that remain.
  dialog.adjustSize();
  FExecDialog(&dialog);
}

// Serves the button on the page and the one on the end card. The page's button is not tied to the
// site's state, so both conditions are tested here, each with its own message.
void TZvMainFrameEnd::btnMailPromoteProductsClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  if (site->GetCatalogsCount(false, true) == 0) {
    AppServices().MessageBox(ZvTr("You must have at least one product catalog on your website before using this function"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // Either tag may be absent, hence the null test before the second search. The presence of the
  // date tag is what counts; its value is not read.
  const TXMLTag* general = site->XMLData()->FindTag(QStringLiteral("site.general"));
  if (!general || !general->FindTag(QStringLiteral("lastpublicationdate"))) {
    AppServices().MessageBox(ZvTr("You must publish your website before using this feature"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  TZvDialogProducts2Quiply dialog(this, *site);
  // The result is not needed: on OK the dialog saves and exports the list itself before it closes.
  FExecDialog(&dialog);
}
