/*
 * A dialog lets the user pick one of three captcha kinds for a site and collects what that kind
 * needs: two keys for a web service, or a folder of generated pictures for the own captcha. The
 * constructor builds one page per kind and loads the site's present choice; rbtReCaptchaClick then
 * keeps page, bold caption and default button in step with the radio buttons. Generation writes to
 * disk at once, while keys and the choice itself reach the site only when btnOKClick accepts them.
 * PicDir and nPreviewIndex are shared by generation and preview.
 */
#include "fzvDialogCaptcha.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <exception>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvCaptchaPictures.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvUpgradeServices.h"

namespace {

// This is both the number of pictures requested from BuildCapDir and the point where the preview
// wraps round, so the two cannot drift apart.
constexpr int kPictureCount = 50;
const QString kCheckScript = QStringLiteral("capchk.js");
// Where the service keys are made.
const QString kReCaptchaAdmin = QStringLiteral("https://www.google.com/recaptcha/admin");
const QString kTurnstileProduct = QStringLiteral("https://www.cloudflare.com/products/turnstile/");

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, bool checked) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

QRadioButton* CaptchaRadio(QWidget* parent, const char* name, const char* caption) {
  auto* r = new QRadioButton(QString::fromUtf8(caption), parent);
  r->setObjectName(QString::fromLatin1(name));
  return r;
}

// A service tab: the link line, then the two keys under their labels.
QWidget* KeysTab(QWidget* parent, const char* name, const QString& linkMarkup, QLineEdit*& pub, QLineEdit*& priv, QLabel*& pubLabel,
                 QLabel*& privLabel, const char* pubName, const char* privName) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(tab);
  auto* link = new TDVHtmlLabel(tab);
  link->SetMarkup(linkMarkup);
  link->setWordWrap(true);
  layout->addWidget(link);
  // The caller's pointers are filled through references, which lets one function build both
  // service pages. The widgets themselves belong to the tab.
  pub = new QLineEdit(tab);
  pub->setObjectName(QString::fromLatin1(pubName));
  priv = new QLineEdit(tab);
  priv->setObjectName(QString::fromLatin1(privName));
  // The label is handed back as well because KeyGiven quotes its text when the key is missing.
  pubLabel = new QLabel(ZvTrNoop("Site key"), tab);
  pubLabel->setBuddy(pub);
  privLabel = new QLabel(ZvTrNoop("Secret key"), tab);
  privLabel->setBuddy(priv);
  layout->addWidget(pubLabel);
  layout->addWidget(pub);
  layout->addWidget(privLabel);
  layout->addWidget(priv);
  layout->addStretch(1);
  return tab;
}

// A folder that does not exist lists nothing and so gives false. The content of a matching
// sub-folder is not looked at.
bool HasPictureFolder(const QString& folder) {
  return !QDir(folder).entryList({QStringLiteral("pic*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

// Widgets come first, then the signal connections, and the site's values last. The final call to
// rbtReCaptchaClick needs the pages and btnOK to exist already.
TZvDialogCaptcha::TZvDialogCaptcha(QWidget* owner, TZvSite& site, std::function<void(int link)> openHelpLink)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site), FOpenHelpLink(std::move(openHelpLink)) {
  setObjectName(QStringLiteral("ZvDialogCaptcha"));
  setWindowTitle(ZvTrNoop("Captcha Configuration"));
  auto* root = new QVBoxLayout(this);
  Label1 = new TDVHtmlLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->SetMarkup(ZvTr("A captcha protects the forms of your website against robots: the visitor has to prove he is a "
                         "human before sending a form."));
  root->addWidget(Label1);
  rbtReCaptcha = CaptchaRadio(this, "rbtReCaptcha", ZvTrNoop("Use the \"ReCAPTCHA\" service of Google"));
  rbtCaptcha = CaptchaRadio(this, "rbtCaptcha", ZvTrNoop("Use the customized Captcha of Zarvo"));
  rbtTurnstile = CaptchaRadio(this, "rbtTurnstile", ZvTrNoop("Use the Turnstile service of Cloudflare"));
  for (QRadioButton* r : {rbtReCaptcha, rbtCaptcha, rbtTurnstile}) root->addWidget(r);

  pgc = new QStackedWidget(this);
  pgc->setObjectName(QStringLiteral("pgc"));
  // The own captcha: picture options, generation and preview.
  tabZarvo = new QWidget(pgc);
  tabZarvo->setObjectName(QStringLiteral("tabZarvo"));
  auto* zarvo = new QHBoxLayout(tabZarvo);
  auto* options = new QGroupBox(ZvTrNoop("Images options"), tabZarvo);
  auto* optionsLayout = new QGridLayout(options);
  cbxSharpness = new QComboBox(options);
  cbxSharpness->setObjectName(QStringLiteral("cbxSharpness"));
  // BuildCapDir receives the index of the entry, 0 to 3, and not the percentage, so the order of
  // these texts carries meaning. The constructor later selects index 2, "60%".
  cbxSharpness->addItems({QStringLiteral("20%"), QStringLiteral("40%"), QStringLiteral("60%"), QStringLiteral("80%")});
  auto* lblSharpness = new QLabel(ZvTrNoop("Sharpness:"), options);
  lblSharpness->setBuddy(cbxSharpness);
  optionsLayout->addWidget(lblSharpness, 0, 0);
  optionsLayout->addWidget(cbxSharpness, 0, 1);
  chkUpDownChars = CheckBox(options, "chkUpDownChars", ZvTrNoop("Shift letters"), true);
  chkColoredChars = CheckBox(options, "chkColoredChars", ZvTrNoop("Colored letters"), true);
  chkLines = CheckBox(options, "chkLines", ZvTrNoop("Lines"), true);
  chkBlur = CheckBox(options, "chkBlur", ZvTrNoop("Blur"), false);
  // The doubled "&" shows as one; a single one would be taken as a keyboard shortcut marker.
  chkBlackWhite = CheckBox(options, "chkBlackWhite", ZvTrNoop("Black && white"), false);
  chkCaseSensitive = CheckBox(options, "chkCaseSensitive", ZvTrNoop("Case sensitive"), false);
  int row = 1;
  // Rows start at 1 because the sharpness line occupies row 0; each box spans both columns.
  for (QCheckBox* box : {chkUpDownChars, chkColoredChars, chkLines, chkBlur, chkBlackWhite, chkCaseSensitive})
    optionsLayout->addWidget(box, row++, 0, 1, 2);
  zarvo->addWidget(options);
  auto* previewBox = new QGroupBox(ZvTrNoop("Preview"), tabZarvo);
  auto* preview = new QVBoxLayout(previewBox);
  img32 = new QLabel(previewBox);
  img32->setObjectName(QStringLiteral("img32"));
  img32->setFixedSize(kCaptchaWidth, kCaptchaHeight);
  img32->setFrameShape(QFrame::StyledPanel);
  preview->addWidget(img32);
  btnPrev = new QPushButton(QStringLiteral("<"), previewBox);
  btnPrev->setObjectName(QStringLiteral("btnPrev"));
  btnPrev->setAccessibleName(ZvTrNoop("Previous"));
  // Push buttons in a dialog are auto-default and would take Enter when focused. Switching that
  // off leaves Enter to the default chosen in rbtReCaptchaClick.
  btnPrev->setAutoDefault(false);
  btnNext = new QPushButton(QStringLiteral(">"), previewBox);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setAccessibleName(ZvTrNoop("Next"));
  btnNext->setAutoDefault(false);
  auto* browse = new QHBoxLayout;
  browse->addWidget(btnPrev);
  browse->addWidget(btnNext);
  browse->addStretch(1);
  preview->addLayout(browse);
  pgbCap = new QProgressBar(previewBox);
  pgbCap->setObjectName(QStringLiteral("pgbCap"));
  pgbCap->hide();
  preview->addWidget(pgbCap);
  btnBuildCapDir = new QPushButton(ZvTrNoop("Generate images"), previewBox);
  btnBuildCapDir->setObjectName(QStringLiteral("btnBuildCapDir"));
  preview->addWidget(btnBuildCapDir);
  zarvo->addWidget(previewBox, 1);
  pgc->addWidget(tabZarvo);
  tabReCaptcha = KeysTab(pgc, "tabReCaptcha",
                         QStringLiteral("<a:") + kReCaptchaAdmin + u'>' + ZvTr("Get your keys from your reCAPTCHA account") +
                             QStringLiteral("</a>"),
                         edtGGRCPubKey, edtGGRCPrivKey, FReCaptchaPubLabel, FReCaptchaPrivLabel, "edtGGRCPubKey", "edtGGRCPrivKey");
  pgc->addWidget(tabReCaptcha);
  tabTurnstile = KeysTab(pgc, "tabTurnstile",
                         QStringLiteral("<a:") + kTurnstileProduct + u'>' + ZvTr("Get your keys from Cloudflare Turnstile") +
                             QStringLiteral("</a>"),
                         edtTurnstilePubKey, edtTurnstilePrivKey, FTurnstilePubLabel, FTurnstilePrivLabel,
                         "edtTurnstilePubKey", "edtTurnstilePrivKey");
  pgc->addWidget(tabTurnstile);
  root->addWidget(pgc, 1);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  btnHelp = new QPushButton(ZvTrNoop("Help"), this);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  btnHelp->setAutoDefault(false);
  // The Help button joins the row of OK and Cancel if the last item of the root layout is a box
  // layout. For any other item the cast gives null and the button gets a line of its own.
  if (auto* row = qobject_cast<QBoxLayout*>(root->itemAt(root->count() - 1)->layout())) row->insertWidget(0, btnHelp);
  else root->addWidget(btnHelp, 0, Qt::AlignLeft);

  // The clicked signal answers the user but not setChecked, which is why the constructor calls
  // rbtReCaptchaClick itself after ticking the initial choice.
  connect(rbtReCaptcha, &QRadioButton::clicked, this, [this] { rbtReCaptchaClick(rbtReCaptcha); });
  connect(rbtCaptcha, &QRadioButton::clicked, this, [this] { rbtReCaptchaClick(rbtCaptcha); });
  connect(rbtTurnstile, &QRadioButton::clicked, this, [this] { rbtReCaptchaClick(rbtTurnstile); });
  connect(btnBuildCapDir, &QPushButton::clicked, this, [this] { btnBuildCapDirClick(); });
  connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
  connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] {
    if (FOpenHelpLink) FOpenHelpLink(81);
  });
  FormCreated();

  // The options' defaults, the last generation's first picture, the keys, the choice in force.
  cbxSharpness->setCurrentIndex(2);
  const QString folder = CaptchaFolder();
  if (!folder.isEmpty() && QDir(folder).exists()) {
    // Sorting by name makes the choice repeatable when several picture folders exist: the first
    // name wins.
    QStringList pics = QDir(folder).entryList({QStringLiteral("pic*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!pics.isEmpty()) {
      // Names are appended directly to the folder here and in CaptchaFolderReady, so the path from
      // ZvCaptchaFolder has to end with a separator.
      PicDir = folder + pics.first() + u'/';
      nPreviewIndex = 1;
      ShowPreview();
    }
  }
  edtGGRCPubKey->setText(FSite.GetReCaptchaPubKey());
  edtGGRCPrivKey->setText(FSite.GetReCaptchaPrivKey());
  edtTurnstilePubKey->setText(FSite.GetTurnstilePubKey());
  edtTurnstilePrivKey->setText(FSite.GetTurnstilePrivKey());
  // reCAPTCHA wins if both flags are set in the site, and the own captcha is what remains when
  // neither is.
  QRadioButton* chosen = FSite.GetUseReCaptcha() ? rbtReCaptcha : FSite.GetUseTurnstile() ? rbtTurnstile : rbtCaptcha;
  chosen->setChecked(true);
  rbtReCaptchaClick(chosen);
}

// An empty result means that the site has no output folder; callers must test for it before they
// append a name, or the path would lose its base.
QString TZvDialogCaptcha::CaptchaFolder() const {
  return FSite.DirOutput().isEmpty() ? QString() : ZvCaptchaFolder(FSite.DirOutput());
}

// Both the script and at least one picture folder are required. The failure path of
// btnBuildCapDirClick relies on this: it deletes the script so that a partial result is refused
// here. Pictures from an earlier session count as well.
bool TZvDialogCaptcha::CaptchaFolderReady() const {
  const QString folder = CaptchaFolder();
  return !folder.isEmpty() && QFile::exists(folder + kCheckScript) && HasPictureFolder(folder);
}

// Sender is the newly chosen button, passed in by the caller; the checked state is not read. A
// fourth kind would need its own test for the page, since anything unknown falls through to
// tabZarvo.
void TZvDialogCaptcha::rbtReCaptchaClick(QRadioButton* Sender) {
  for (QRadioButton* r : {rbtReCaptcha, rbtCaptcha, rbtTurnstile}) {
    QFont f = r->font();
    f.setBold(r == Sender);
    r->setFont(f);
  }
  pgc->setCurrentWidget(Sender == rbtReCaptcha ? tabReCaptcha : Sender == rbtTurnstile ? tabTurnstile : tabZarvo);
  // Enter makes pictures while the own captcha is chosen, and confirms otherwise.
  const bool own = Sender == rbtCaptcha;
  btnBuildCapDir->setDefault(own);
  btnOK->setDefault(!own);
}

// Pictures are numbered from 1, so index 7 loads "7.jpg" from PicDir. Without a folder or a valid
// index nothing happens.
void TZvDialogCaptcha::ShowPreview() {
  if (PicDir.isEmpty() || nPreviewIndex < 1) return;
  const QString file = PicDir + QString::number(nPreviewIndex) + QStringLiteral(".jpg");
  QPixmap picture;
  // A missing or unreadable file leaves the picture shown before in place.
  if (QFile::exists(file) && picture.load(file)) img32->setPixmap(picture);
}

void TZvDialogCaptcha::btnNextClick() {
  // The index runs from 1 to kPictureCount and wraps: 7 goes to 8, 50 goes to 1, and 0, meaning no
  // picture yet, also goes to 1.
  nPreviewIndex = (nPreviewIndex <= 0 || nPreviewIndex >= kPictureCount) ? 1 : nPreviewIndex + 1;
  ShowPreview();
}

void TZvDialogCaptcha::btnPrevClick() {
  // The mirror of btnNextClick: 7 goes to 6 and 1 goes to 50, while 0 starts at 1 instead of
  // wrapping to the end.
  nPreviewIndex = nPreviewIndex <= 0 ? 1 : nPreviewIndex == 1 ? kPictureCount : nPreviewIndex - 1;
  ShowPreview();
}

// Generates a new set of pictures and returns true only if BuildCapDir finished without an
// exception. The two early checks run before anything is changed, so a refusal there leaves
// existing pictures and the preview as they were.
bool TZvDialogCaptcha::btnBuildCapDirClick() {
  const QString folder = CaptchaFolder();
  // Never a captcha folder at the root of the disk: the generation empties the folder first.
  if (folder.isEmpty()) {
    AppServices().MessageBox(ZvTr("The website has no output folder yet: the captcha pictures cannot be made."),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  const QString scriptTemplate = ScriptsDir() + QStringLiteral("captcha/") + kCheckScript;
  if (!QFile::exists(scriptTemplate)) {
    AppServices().MessageBox(ZvTr("The captcha pictures cannot be made: the file \"%1\" is missing.").arg(scriptTemplate),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  // The preview is blanked because the folder it came from is about to be emptied. If generation
  // fails, this white picture is what stays visible.
  nPreviewIndex = 0;
  QPixmap blank(kCaptchaWidth, kCaptchaHeight);
  blank.fill(Qt::white);
  img32->setPixmap(blank);
  // The progress callback processes messages while the generation runs, so a further click could
  // otherwise start a second run inside the first.
  btnBuildCapDir->setEnabled(false);
  bool ok = false;
  try {
    // The six flags are plain bools in an order that differs from the one on screen, so swapping
    // two of them would compile without a warning. PicDir changes only when the call returns;
    // after an exception it still holds the old folder until the handler clears it.
    PicDir = BuildCapDir(FSite, folder, QStringLiteral("../captcha/"), kPictureCount, chkCaseSensitive->isChecked(),
                         chkColoredChars->isChecked(), chkUpDownChars->isChecked(), chkLines->isChecked(),
                         chkBlur->isChecked(), chkBlackWhite->isChecked(), cbxSharpness->currentIndex(), FWordList,
                         [this](int position, int total) {
                           // A negative position is the signal to hide the bar and not a value to
                           // display.
                           if (position < 0) {
                             pgbCap->hide();
                             return;
                           }
                           // The maximum must be set before the value, because QProgressBar
                           // ignores a value outside its present range.
                           pgbCap->setMaximum(total);
                           pgbCap->setValue(position);
                           pgbCap->show();
                           // Generation runs inside the click handler, so pending events have to
                           // be handled here for the bar to be repainted.
                           AppServices().ProcessMessages();
                         });
    ok = true;
  } catch (const std::exception& e) {
    // A half-made folder must not pass for a generation: without its script OK stays refused.
    QFile::remove(folder + kCheckScript);
    // With PicDir empty, the ShowPreview call below returns at once and does not look for pictures
    // of the failed run.
    PicDir.clear();
    AppServices().MessageBox(ZvTr("The captcha pictures could not be made:") + u'\n' + QString::fromUtf8(e.what()),
                             TZvMsgKind::Error, mbOK, mbOK);
  }
  // Success and handled failure both pass through here, so the bar is hidden and the button
  // enabled again either way.
  pgbCap->hide();
  nPreviewIndex = 1;
  ShowPreview();
  btnBuildCapDir->setEnabled(true);
  return ok;
}

// Tests one key and, if it is blank, names the field to the user. The false result makes
// btnOKClick return with the dialog still open.
bool TZvDialogCaptcha::KeyGiven(QLineEdit* edit, QLabel* label) {
  if (!edit->text().trimmed().isEmpty()) return true;
  QApplication::beep();
  QString caption = label->text();
  // Label texts may carry a shortcut marker, which should not appear in the message.
  caption.remove(u'&');
  AppServices().MessageBox(ZvTr("Please enter a valid value for:") + u'"' + caption + u'"', TZvMsgKind::Information, mbOK,
                           mbOK);
  // Focus is set after the message box has closed, so the user can type straight into the missing
  // field.
  edit->setFocus();
  return false;
}

// Checks come before the first write in every branch, so a refused OK leaves the site unchanged.
// Only the chosen service's keys are stored; text typed on the other service's page is dropped.
// The picture options are not stored either, as they matter only to a generation.
void TZvDialogCaptcha::btnOKClick() {
  if (rbtReCaptcha->isChecked()) {
    // The short circuit stops at the first blank key, so the user gets one message at a time, the
    // site key first.
    if (!KeyGiven(edtGGRCPubKey, FReCaptchaPubLabel) || !KeyGiven(edtGGRCPrivKey, FReCaptchaPrivLabel)) return;
    FSite.SetReCaptchaPubKey(edtGGRCPubKey->text().trimmed());
    FSite.SetReCaptchaPrivKey(edtGGRCPrivKey->text().trimmed());
  } else if (rbtTurnstile->isChecked()) {
    if (!KeyGiven(edtTurnstilePubKey, FTurnstilePubLabel) || !KeyGiven(edtTurnstilePrivKey, FTurnstilePrivLabel)) return;
    FSite.SetTurnstilePubKey(edtTurnstilePubKey->text().trimmed());
    FSite.SetTurnstilePrivKey(edtTurnstilePrivKey->text().trimmed());
  } else if (!CaptchaFolderReady()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please click on the \"Generate\" button to create your first captcha images"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // Both flags are written each time, which clears the previous choice. The own captcha has no
  // flag here: it is stored as both being false, just as the constructor reads it.
  FSite.SetUseReCaptcha(rbtReCaptcha->isChecked());
  FSite.SetUseTurnstile(rbtTurnstile->isChecked());
  accept();
}
