/*
 * Edits the social buttons of a topic at two levels: which networks are offered is stored in the
 * site's data, while alignment, placement and sharing message belong to the topic. The constructor
 * loads the networks and the message, and btnOKClick stores them. Alignment and placement go
 * through LoadPlacement and StorePlacement, which ShowShareButtonsDialog calls before showing the
 * dialog and after it is accepted. The network table, the check boxes and the picture labels are
 * parallel lists joined by index.
 */
#include "fzvDialogShareButtons.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogMetaProps.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kButtons = QStringLiteral("site.generalsharebuttons");

// In the order of the check boxes.
struct TNetwork {
  // The name under which the choice is stored in the site's tag; Default applies when nothing is
  // stored there.
  const char* Key;
  bool Default;
  const char* Button; // the picture's name
  const char* PictureName;
};
constexpr TNetwork kNetworks[] = {
    {"facebook", true, "fblike", "imgFB"},    {"facebook-share", false, "fbshare", "imgFBShare"},
    {"twitter", true, "tweet-x", "imgTW"},    {"linkedin", false, "linkedin", "imgLIN"},
    {"whatsapp", false, "whatsapp", "imgWA"}, {"pinterest", false, "pinterest", "imgPI"},
};

// The stored words by combo box index: they must keep the order of the Left, Center and Right
// entries added in the constructor.
const char* const kAligns[] = {"left", "center", "right"};

} // namespace

TZvDialogShareButtons::TZvDialogShareButtons(QWidget* owner, TZvTopic* ATopic) : TZvCustomForm(owner), FTopic(ATopic) {
  setObjectName(QStringLiteral("ZvDialogShareButtons"));
  setWindowTitle(ZvTrNoop("Social Buttons"));
  auto* root = new QVBoxLayout(this);
  chkFB = Named(new QCheckBox(ZvTrNoop("Facebook Like"), this), "chkFB");
  chkFBShare = Named(new QCheckBox(ZvTrNoop("Facebook Share"), this), "chkFBShare");
  chkTW = Named(new QCheckBox(ZvTrNoop("Twitter"), this), "chkTW");
  chkLIN = Named(new QCheckBox(QStringLiteral("LinkedIn"), this), "chkLIN");
  chkWA = Named(new QCheckBox(QStringLiteral("WhatsApp"), this), "chkWA");
  chkPI = Named(new QCheckBox(QStringLiteral("PInterest"), this), "chkPI");
  // Entry i belongs to kNetworks[i]. A box added here without a row in the table would make the
  // loops read past its end, and a different order would store choices under the wrong network.
  FNetworkBoxes = {chkFB, chkFBShare, chkTW, chkLIN, chkWA, chkPI};
  // Each network's check box with its button's picture after it.
  for (qsizetype i = 0; i < FNetworkBoxes.size(); ++i) {
    auto* picture = Named(new QLabel(this), kNetworks[i].PictureName);
    FNetworkPictures.append(picture);
    auto* row = new QHBoxLayout;
    row->addWidget(FNetworkBoxes[i]);
    row->addWidget(picture);
    row->addStretch(1);
    root->addLayout(row);
  }

  pnlOGWarning = Named(new QGroupBox(ZvTrNoop("Warning"), this), "pnlOGWarning");
  auto* warning = new QVBoxLayout(pnlOGWarning);
  lblOGWarning = Named(new QLabel(ZvTrNoop("No Open Graph data defined but strongly required. Click below to activate "
                                           "and defined them."),
                                  pnlOGWarning),
                       "lblOGWarning");
  lblOGWarning->setWordWrap(true);
  lblOGWarning->setStyleSheet(QStringLiteral("color: red;"));
  btnOG = Named(new QPushButton(pnlOGWarning), "btnOG");
  warning->addWidget(lblOGWarning);
  warning->addWidget(btnOG, 0, Qt::AlignLeft);
  root->addWidget(pnlOGWarning);

  pnlPageOption = Named(new QWidget(this), "pnlPageOption");
  auto* po = new QVBoxLayout(pnlPageOption);
  po->setContentsMargins(0, 0, 0, 0);
  dvlPO = Named(new QLabel(ZvTrNoop("Page option"), pnlPageOption), "dvlPO");
  rbtPOAll = Named(new QRadioButton(ZvTrNoop("Show social buttons for each paragraph of this page"), pnlPageOption), "rbtPOAll");
  rbtPOOne = Named(new QRadioButton(ZvTrNoop("Show social buttons once at the end of this page"), pnlPageOption), "rbtPOOne");
  rbtPOCustom = Named(new QRadioButton(ZvTrNoop("Show social buttons using a predefined %ZV-SHARE% field"), pnlPageOption),
                      "rbtPOCustom");
  pnlPOOne = Named(new QWidget(pnlPageOption), "pnlPOOne");
  auto* one = new QFormLayout(pnlPOOne);
  one->setContentsMargins(24, 0, 0, 0);
  edtSharingMsg = Named(new QLineEdit(pnlPOOne), "edtSharingMsg");
  auto* lblSharingMsg = Named(new QLabel(ZvTrNoop("Sharing message"), pnlPOOne), "lblSharingMsg");
  lblSharingMsg->setBuddy(edtSharingMsg);
  one->addRow(lblSharingMsg, edtSharingMsg);
  po->addWidget(dvlPO);
  po->addWidget(rbtPOAll);
  po->addWidget(rbtPOOne);
  po->addWidget(pnlPOOne);
  po->addWidget(rbtPOCustom);
  root->addWidget(pnlPageOption);

  auto* alignRow = new QFormLayout();
  cbxAlign = Named(new QComboBox(this), "cbxAlign");
  auto* lblAlign = Named(new QLabel(ZvTrNoop("Alignment"), this), "lblAlign");
  lblAlign->setBuddy(cbxAlign);
  alignRow->addRow(lblAlign, cbxAlign);
  root->addLayout(alignRow);
  root->addStretch();
  // The networks and the message are stored while the dialog is still open. The placement follows
  // only after it has closed, in ShowShareButtonsDialog.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    done(mrOk);
  });

  FormCreated();

  cbxAlign->addItems({ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  if (FTopic) edtSharingMsg->setText(FTopic->GetShareButtonTitle());
  btnOG->setText(ZvTr("Open Graph") + QStringLiteral(" ..."));
  chkTW->setText(QStringLiteral("X / ") + ZvTr("Twitter"));
  // The buttons' pictures in the interface language.
  for (qsizetype i = 0; i < FNetworkPictures.size(); ++i) {
    const QString file = ShareButtonPicture(QString::fromLatin1(kNetworks[i].Button), CurrentUILanguage());
    QLabel* picture = FNetworkPictures[i];
    // An empty path or an unreadable image gives a null pixmap; the label is then hidden and the
    // check box stands alone.
    const QPixmap pixmap(file);
    if (pixmap.isNull()) {
      picture->hide();
      continue;
    }
    picture->setPixmap(pixmap);
    // The tooltip copies the check box text, so the longer text of chkTW has to be set before this
    // loop.
    picture->setToolTip(FNetworkBoxes[i]->text());
  }
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  // Without a topic or a site, the boxes show the defaults of the table.
  TXMLTag* buttons = site ? site->XMLData()->FindTag(kButtons, true) : nullptr;
  for (qsizetype i = 0; i < FNetworkBoxes.size(); ++i) {
    const TNetwork& n = kNetworks[i];
    FNetworkBoxes[i]->setChecked(buttons ? buttons->ReadBool(QString::fromLatin1(n.Key), n.Default) : n.Default);
  }
  // The check boxes report only real clicks, not setChecked, so the warning is worked out here for
  // the values just loaded.
  chkFBClick();

  connect(chkFB, &QCheckBox::clicked, this, [this] { chkFBClick(); });
  connect(chkFBShare, &QCheckBox::clicked, this, [this] { chkFBClick(); });
  // These use toggled, which setChecked also emits, so the message field follows when
  // LoadPlacement picks a button later.
  for (QRadioButton* r : {rbtPOAll, rbtPOOne, rbtPOCustom})
    connect(r, &QRadioButton::toggled, this, [this] { rbtPOOneClick(); });
  connect(btnOG, &QPushButton::clicked, this, [this] { btnOGClick(); });
  rbtPOOneClick();
}

// Returns the first existing picture, from the most specific name to the plainest. For "linkedin"
// and "fr" it tries linkedin-fr.png, linkedin-en.png and linkedin.png. English or an empty
// language starts at the second name, and an empty string is returned when no file exists.
QString ShareButtonPicture(const QString& button, const QString& lang) {
  const QString dir = ScriptsDir() + QStringLiteral("_design/img/");
  QStringList candidates;
  if (!lang.isEmpty() && lang != QLatin1String("en")) candidates << button + u'-' + lang + QStringLiteral(".png");
  candidates << button + QStringLiteral("-en.png") << button + QStringLiteral(".png");
  for (const QString& name : candidates)
    if (QFileInfo(dir + name).isFile()) return dir + name;
  return QString();
}

// The warning concerns the two Facebook buttons only, and shows while one of them is ticked and
// the topic does not use Open Graph data.
void TZvDialogShareButtons::chkFBClick() {
  const bool facebook = chkFB->isChecked() || chkFBShare->isChecked();
  pnlOGWarning->setVisible(facebook && FTopic && !FTopic->GetUseOGMeta());
}

void TZvDialogShareButtons::rbtPOOneClick() {
  pnlPOOne->setEnabled(rbtPOOne->isChecked());
}

void TZvDialogShareButtons::btnOGClick() {
  if (!FTopic) return;
  TZvDialogMetaProps dlg(this, FTopic, nullptr);
  dlg.setWindowTitle(ZvTr("Open Graph"));
  dlg.ShowOnlyPages({TZvMetaPage::OpenGraph});
  // The topic's Open Graph setting may have changed in that dialog, so the warning is worked out
  // again.
  if (dlg.exec() == QDialog::Accepted) chkFBClick();
}

// The network choices go to the site's tag, so they are shared by its topics and not kept for this
// one alone. Without a site nothing is stored here.
void TZvDialogShareButtons::btnOKClick() {
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  if (!site) return;
  TXMLTag* buttons = site->XMLData()->FindTag(kButtons, true);
  for (qsizetype i = 0; i < FNetworkBoxes.size(); ++i)
    buttons->WriteBool(QString::fromLatin1(kNetworks[i].Key), FNetworkBoxes[i]->isChecked());
  // The message is stored only when its option is chosen and offered. The panel needs its own test
  // because isHidden on the radio button does not tell whether its parent is hidden; otherwise the
  // topic keeps its former message.
  if (rbtPOOne->isChecked() && !rbtPOOne->isHidden() && !pnlPageOption->isHidden())
    FTopic->SetShareButtonTitle(edtSharingMsg->text());
}

// Must run after the constructor, which fills the combo box, and before the dialog is shown.
void TZvDialogShareButtons::LoadPlacement() {
  TXMLTag* x = FTopic ? FTopic->XMLData() : nullptr;
  if (!x) return;
  // A missing value means center. A stored word that matches none of the three leaves the combo
  // box on its first entry, Left.
  const QString align = x->ReadString(QStringLiteral("general.share.align"), QStringLiteral("center"));
  for (int i = 0; i < 3; ++i)
    if (align == QLatin1String(kAligns[i])) cbxAlign->setCurrentIndex(i);
  // A topic of type "page" has no choice of placement: the panel is hidden and the stored mode is
  // not read.
  const bool page = FTopic->GetType() == QLatin1String("page");
  pnlPageOption->setVisible(!page);
  if (!page) {
    // The stored word "allitems" stands for the buttons shown once at the end. It is the default,
    // and an unknown word also ends there.
    const QString mode = x->ReadString(QStringLiteral("general.share.mode"), QStringLiteral("allitems"));
    (mode == QLatin1String("allparas") ? rbtPOAll
     : mode == QLatin1String("custom") ? rbtPOCustom
                                       : rbtPOOne)
        ->setChecked(true);
  }
}

void TZvDialogShareButtons::StorePlacement() {
  TXMLTag* x = FTopic ? FTopic->XMLData() : nullptr;
  if (!x) return;
  // The bound keeps the index inside kAligns: a combo box with no current entry gives -1, which is
  // stored as "left".
  x->WriteString(QStringLiteral("general.share.align"), QLatin1String(kAligns[qBound(0, cbxAlign->currentIndex(), 2)]));
  // A "page" topic keeps whatever mode is stored, as its options were not offered. For other
  // types, "allitems" is written unless one of the other two buttons is checked.
  if (FTopic->GetType() != QLatin1String("page"))
    x->WriteString(QStringLiteral("general.share.mode"), rbtPOAll->isChecked()      ? QStringLiteral("allparas")
                                                         : rbtPOCustom->isChecked() ? QStringLiteral("custom")
                                                                                    : QStringLiteral("allitems"));
  FTopic->SetModified(true);
}

// Returns true only after OK, when the settings have been stored. On cancel, or for a topic
// without XML data, it returns false and StorePlacement is not called.
bool ShowShareButtonsDialog(QWidget* parent, TZvTopic& topic) {
  if (!topic.XMLData()) return false;
  TZvDialogShareButtons dlg(parent, &topic);
  dlg.LoadPlacement();
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.StorePlacement();
  return true;
}
