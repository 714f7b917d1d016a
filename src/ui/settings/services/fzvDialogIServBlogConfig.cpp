/*
 * Lets the user edit how visitor comments work on a site: length limit, posting delay, captcha,
 * order, star rating, icons and mail notification. The constructor builds the controls, fills the
 * icon lists and then loads the values from the settings tag that Config returns. Two check boxes
 * enable or grey the fields that depend on them, both while loading and on later clicks. Nothing
 * from the controls is stored until btnOKClick, which checks the input first, then writes to the
 * same tag, removes previously built icon files and marks the site as modified.
 */
#include "fzvDialogIServBlogConfig.h"

#include <QtCore/QDir>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVColorBox.h"
#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvFormTargets.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvControlHelpers.h"

namespace {

// Used both for the "More..." address and for the admin login dialog, so changing it affects the
// two together.
constexpr int kBlogHelpLink = 26;

// findText gives -1 for a name that is not in the list, which leaves the box without a selection.
// btnOKClick relies on that -1 to leave the stored name alone, so do not fall back to the first
// entry here.
void SelectName(QComboBox* box, const QString& name) { box->setCurrentIndex(box->findText(name)); }

} // namespace

// The site is held by reference and must outlive the dialog. The order matters: controls first,
// then their signals, then the icon lists, and the stored values last, since selecting an icon by
// name needs a filled list. The widgets are deleted by Qt along with their parents.
TZvDialogIServBlogConfig::TZvDialogIServBlogConfig(QWidget* owner, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogIServBlogConfig"));
  setWindowTitle(ZvTrNoop("User comments i-Service Configuration"));
  auto* root = new QVBoxLayout(this);

  auto* comments = new QGroupBox(ZvTrNoop("Comments"), this);
  auto* commentsBox = new QVBoxLayout(comments);
  auto* lengthRow = new QHBoxLayout;
  edtMaxComLen = new QLineEdit(comments);
  edtMaxComLen->setObjectName(QStringLiteral("edtMaxComLen"));
  edtMaxComLen->setMaximumWidth(80);
  lengthRow->addWidget(BuddyLabel(ZvTrNoop("Maximum length of a comment:"), edtMaxComLen, comments));
  lengthRow->addWidget(edtMaxComLen);
  lengthRow->addWidget(new QLabel(ZvTrNoop("characters"), comments));
  lengthRow->addStretch(1);
  commentsBox->addLayout(lengthRow);
  auto* delayRow = new QHBoxLayout;
  updPostDelay = new QSpinBox(comments);
  updPostDelay->setObjectName(QStringLiteral("updPostDelay"));
  // The spin box clamps what it is given: a stored delay of 2000 would show as 1440, a full day in
  // minutes, and be written back as 1440 on OK.
  updPostDelay->setRange(0, 1440);
  // The arrows (and the arrow keys) move the delay; it is not typed.
  updPostDelay->findChild<QLineEdit*>()->setObjectName(QStringLiteral("edtPostDelay"));
  updPostDelay->findChild<QLineEdit*>()->setReadOnly(true);
  delayRow->addWidget(BuddyLabel(ZvTrNoop("Minimum delay between two posts:"), updPostDelay, comments));
  delayRow->addWidget(updPostDelay);
  delayRow->addWidget(new QLabel(ZvTrNoop("minutes"), comments));
  delayRow->addStretch(1);
  commentsBox->addLayout(delayRow);
  chkNoCaptcha = new QCheckBox(ZvTrNoop("Disable the captcha security code (see \"Options > Security\" step)"), comments);
  chkNoCaptcha->setObjectName(QStringLiteral("chkNoCaptcha"));
  chkLastFirst = new QCheckBox(ZvTrNoop("Display latest comments in first"), comments);
  chkLastFirst->setObjectName(QStringLiteral("chkLastFirst"));
  rbtExpanded = new QRadioButton(ZvTrNoop("By default, show all comments and the add form"), comments);
  rbtExpanded->setObjectName(QStringLiteral("rbtExpanded"));
  rbtCollapsed =
      new QRadioButton(ZvTrNoop("By default, only show access links to all the comments and the add form"), comments);
  rbtCollapsed->setObjectName(QStringLiteral("rbtCollapsed"));
  // Makes the two radio buttons exclusive, so checking one clears the other and a single stored
  // flag is enough for both.
  auto* shown = new QButtonGroup(this);
  shown->addButton(rbtExpanded);
  shown->addButton(rbtCollapsed);
  // The casts give the list one element type; without them the differing widget classes would not
  // compile in a range-for.
  for (QWidget* w : {static_cast<QWidget*>(chkNoCaptcha), static_cast<QWidget*>(chkLastFirst),
                     static_cast<QWidget*>(rbtExpanded), static_cast<QWidget*>(rbtCollapsed)})
    commentsBox->addWidget(w);
  auto* ratyRow = new QHBoxLayout;
  chkRaty = new QCheckBox(ZvTrNoop("Enable star rating"), comments);
  chkRaty->setObjectName(QStringLiteral("chkRaty"));
  dvcStarsColor = new TDVColorBox(comments);
  dvcStarsColor->setObjectName(QStringLiteral("dvcStarsColor"));
  lblStarsColor = BuddyLabel(ZvTrNoop("Color of stars"), dvcStarsColor, comments);
  lblStarsColor->setObjectName(QStringLiteral("lblStarsColor"));
  ratyRow->addWidget(chkRaty);
  ratyRow->addSpacing(16);
  ratyRow->addWidget(lblStarsColor);
  ratyRow->addWidget(dvcStarsColor);
  ratyRow->addStretch(1);
  commentsBox->addLayout(ratyRow);
  root->addWidget(comments);

  auto* icons = new QGroupBox(ZvTrNoop("Icons"), this);
  auto* iconsForm = new QFormLayout(icons);
  cbxShowComIcon = new QComboBox(icons);
  cbxShowComIcon->setObjectName(QStringLiteral("cbxShowComIcon"));
  cbxAddComIcon = new QComboBox(icons);
  cbxAddComIcon->setObjectName(QStringLiteral("cbxAddComIcon"));
  iconsForm->addRow(BuddyLabel(ZvTrNoop("Show comments icon:"), cbxShowComIcon, icons), cbxShowComIcon);
  iconsForm->addRow(BuddyLabel(ZvTrNoop("Add comments icon:"), cbxAddComIcon, icons), cbxAddComIcon);
  root->addWidget(icons);

  auto* notify = new QGroupBox(ZvTrNoop("Notification"), this);
  auto* notifyForm = new QFormLayout(notify);
  chkMailNotify = new QCheckBox(ZvTrNoop("Receive a notification mail each time a comment is posted"), notify);
  chkMailNotify->setObjectName(QStringLiteral("chkMailNotify"));
  notifyForm->addRow(chkMailNotify);
  edtMailNotifyAddr = new QLineEdit(notify);
  edtMailNotifyAddr->setObjectName(QStringLiteral("edtMailNotifyAddr"));
  dvlMailNotifyAddr = BuddyLabel(ZvTrNoop("email address:"), edtMailNotifyAddr, notify);
  dvlMailNotifyAddr->setObjectName(QStringLiteral("dvlMailNotifyAddr"));
  notifyForm->addRow(dvlMailNotifyAddr, edtMailNotifyAddr);
  edtMailNotifySubject = new QLineEdit(notify);
  edtMailNotifySubject->setObjectName(QStringLiteral("edtMailNotifySubject"));
  dvlMailNotifySubject = BuddyLabel(ZvTrNoop("email subject:"), edtMailNotifySubject, notify);
  dvlMailNotifySubject->setObjectName(QStringLiteral("dvlMailNotifySubject"));
  notifyForm->addRow(dvlMailNotifySubject, edtMailNotifySubject);
  root->addWidget(notify);

  auto* admin = new QGroupBox(ZvTrNoop("Administration"), this);
  auto* adminBox = new QVBoxLayout(admin);
  HTMLabel1 = new TDVHtmlLabel(admin);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setMinimumWidth(480);
  HTMLabel2 = new TDVHtmlLabel(admin);
  HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
  adminBox->addWidget(HTMLabel1);
  adminBox->addWidget(HTMLabel2);
  root->addWidget(admin);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // Ties the window to the layout's size hint, so the user cannot resize it and it follows its
  // contents.
  root->setSizeConstraint(QLayout::SetFixedSize);
  // toggled also fires when code changes the state, so loading a stored "on" already runs these
  // handlers.
  connect(chkMailNotify, &QCheckBox::toggled, this, [this] { chkMailNotifyClick(); });
  connect(chkRaty, &QCheckBox::toggled, this, [this] { chkRatyClick(); });
  FormCreated();

  // The help link and the icons the program has.
  HTMLabel1->SetMarkup(WithLinkTarget(ZvTr("The administrative login && password allow you to modify or delete comments "
                                           "directly from the \"add comment\" form of your website. <a>More...</a>"),
                                      GetOnlineURL(kBlogHelpLink))
                           .replace(QLatin1String("&&"), QLatin1String("&")));
  // The anchor has no real address; the link action set below opens the admin login dialog
  // instead.
  HTMLabel2->SetMarkup(QStringLiteral("<a:zv-admin-login>") + ZvTr("View or modify the i-Service login & password") +
                       QStringLiteral("</a>"));
  SetLinkAction(HTMLabel2, [this] { HTMLabel2AnchorClick(); });
  // File names are appended directly to IconsDir(), so that path has to end with a separator.
  const QStringList names = QDir(IconsDir()).entryList({QStringLiteral("blog*.png")}, QDir::Files, QDir::Name);
  for (QComboBox* box : {cbxShowComIcon, cbxAddComIcon}) {
    box->setIconSize(QSize(32, 32));
    // The item text is the bare file name, the same string that is stored in the settings and
    // looked up by SelectName.
    for (const QString& name : names) box->addItem(QIcon(IconsDir() + name), name);
  }

  FUpdating = true;
  const TXMLTag* c = Config();
  edtMaxComLen->setText(QString::number(c->ReadInteger(QStringLiteral("maxcomlen"), 2000)));
  updPostDelay->setValue(c->ReadInteger(QStringLiteral("postdelay"), 3));
  chkNoCaptcha->setChecked(c->ReadBool(QStringLiteral("nocaptcha"), false));
  // Only a site whose forms are protected can let the comments go without the captcha.
  chkNoCaptcha->setEnabled(FSite.GetEnableCaptcha());
  chkLastFirst->setChecked(c->ReadBool(QStringLiteral("lastfirst"), false));
  (c->ReadBool(QStringLiteral("expanded"), false) ? rbtExpanded : rbtCollapsed)->setChecked(true);
  chkRaty->setChecked(c->ReadBool(QStringLiteral("rating"), false));
  // A stored colour that converts to kNoColor is replaced by the default as well, so the box
  // starts with a usable colour whether the value is absent or unreadable.
  TColorValue stars = HexToColor(c->ReadString(QStringLiteral("ratycolor"), QStringLiteral("#FD9317")));
  dvcStarsColor->SetSelected(stars == kNoColor ? HexToColor(QStringLiteral("#FD9317")) : stars);
  chkMailNotify->setChecked(c->ReadBool(QStringLiteral("mailnotify"), false));
  edtMailNotifyAddr->setText(c->ReadString(QStringLiteral("mailnotifyaddr"), GetDefaultUserEmail(FSite)));
  edtMailNotifySubject->setText(
      c->ReadString(QStringLiteral("mailnotifysubject"), ZvTr("A comment has been posted on your website")));
  SelectName(cbxShowComIcon, c->ReadString(QStringLiteral("iconshowcom"), QStringLiteral("blog02.png")));
  SelectName(cbxAddComIcon, c->ReadString(QStringLiteral("iconaddcom"), QStringLiteral("blog43.png")));
  // Called explicitly because setChecked(false) on a box that is already unchecked emits no
  // signal; without these calls the dependent fields would stay enabled when the option is off.
  chkMailNotifyClick();
  chkRatyClick();
  FUpdating = false;
}

// Both the constructor and btnOKClick go through here, so they read and write the same tag. They
// use the result without a null test, so the lookup has to yield a tag even for a site that has no
// comment settings yet.
TXMLTag* TZvDialogIServBlogConfig::Config() const {
  return FSite.SettingsArea(QStringLiteral("site.iserv"))->FindTag(QStringLiteral("blog.config"), true);
}

// Only greys the fields. Their text is kept, so switching the option off and on again loses
// nothing.
void TZvDialogIServBlogConfig::chkMailNotifyClick() {
  const bool on = chkMailNotify->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(edtMailNotifyAddr), static_cast<QWidget*>(dvlMailNotifyAddr),
                     static_cast<QWidget*>(edtMailNotifySubject), static_cast<QWidget*>(dvlMailNotifySubject)})
    w->setEnabled(on);
}

void TZvDialogIServBlogConfig::chkRatyClick() {
  lblStarsColor->setEnabled(chkRaty->isChecked());
  dvcStarsColor->setEnabled(chkRaty->isChecked());
}

void TZvDialogIServBlogConfig::HTMLabel2AnchorClick() { ShowAdminLoginDialog(this, FSite, kBlogHelpLink); }

// All checks come before the first write, so a refused input leaves the settings untouched and the
// dialog open for correction.
void TZvDialogIServBlogConfig::btnOKClick() {
  // Returns nothing, which lets each failed check warn and leave the method in one return
  // statement.
  const auto refuse = [](const QString& text) {
    QApplication::beep();
    AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
  };
  bool isNumber = false;
  // isNumber becomes false for empty text, for letters and for numbers too large for an int: " 500
  // " gives 500, while "abc" or "3000000000" is refused.
  const int maxLength = edtMaxComLen->text().trimmed().toInt(&isNumber);
  if (!isNumber) return refuse(ZvTr("The maximum comment length you entered is invalid, please enter a number."));
  const QString address = edtMailNotifyAddr->text().trimmed();
  // Address and subject are checked only while notification is on; with it off, an empty address
  // does not block OK.
  if (chkMailNotify->isChecked() && !IsValidEmailAddress(address))
    return refuse(ZvTr("The notification mail address you entered is invalid, please enter a valid email address."));
  if (chkMailNotify->isChecked() && edtMailNotifySubject->text().trimmed().isEmpty())
    return refuse(ZvTr("The notification subject you entered is empty, please enter a valid mail subject."));

  TXMLTag* c = Config();
  c->WriteInteger(QStringLiteral("maxcomlen"), maxLength);
  c->WriteInteger(QStringLiteral("postdelay"), updPostDelay->value());
  // The box is greyed when the site's captcha is off, and the stored choice is then left as it
  // was.
  if (chkNoCaptcha->isEnabled()) c->WriteBool(QStringLiteral("nocaptcha"), chkNoCaptcha->isChecked());
  c->WriteBool(QStringLiteral("lastfirst"), chkLastFirst->isChecked());
  c->WriteBool(QStringLiteral("rating"), chkRaty->isChecked());
  c->WriteBool(QStringLiteral("mailnotify"), chkMailNotify->isChecked());
  // Stored even with notification off, so the address is there again when the option is switched
  // back on.
  c->WriteString(QStringLiteral("mailnotifyaddr"), address);
  c->WriteString(QStringLiteral("mailnotifysubject"), edtMailNotifySubject->text());
  // An icon that is not among the program's keeps the stored name.
  if (cbxShowComIcon->currentIndex() >= 0) c->WriteString(QStringLiteral("iconshowcom"), cbxShowComIcon->currentText());
  if (cbxAddComIcon->currentIndex() >= 0) c->WriteString(QStringLiteral("iconaddcom"), cbxAddComIcon->currentText());
  // The comment icons a build made from the former choice go, in every output folder; the
  // next build makes them again from the chosen pictures.
  for (const QString& output : {FSite.DirOutputDesign(), FSite.DirOutputPreview(), FSite.DirOutputPublish()}) {
    // With an empty folder the path below would become the relative "_iserv/blog/", and files
    // under the current directory would be deleted.
    if (output.isEmpty()) continue;
    QDir blog(output + QStringLiteral("_iserv/blog/"));
    const QStringList made =
        blog.entryList({QStringLiteral("blog*.gif"), QStringLiteral("blog-comments.svg"), QStringLiteral("blog-addcomment.svg")},
                       QDir::Files);
    // entryList returns bare names and remove resolves them against the same folder. A folder that
    // does not exist gives an empty list, so the loop does nothing.
    for (const QString& name : made) blog.remove(name);
  }
  // One flag covers both radio buttons: false is loaded back as rbtCollapsed.
  c->WriteBool(QStringLiteral("expanded"), rbtExpanded->isChecked());
  c->WriteString(QStringLiteral("ratycolor"), ColorToHex(dvcStarsColor->Selected(), true, false));
  FSite.SetModified(true);
  accept();
}
