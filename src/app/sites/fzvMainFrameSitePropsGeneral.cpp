// The general page of the site overview frame: the summary of the open site, its icons and
// the site-wide values it edits.
#include "fzvMainFrameSiteProps.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteAuditHooks.h"
#include "uzvFrameIds.h"

namespace {

// Without the data module this gives an empty icon, so the page can still be built; its labels and
// buttons then have no picture.
QIcon NamedIcon(const QString& name, int size) { return DataModule1 ? DataModule1->Icon(name, size) : QIcon(); }

// A summary icon whose hint names the value beside it.
QLabel* SummaryIcon(QWidget* parent, const char* icon, const char* hint) {
  auto* l = new QLabel(parent);
  l->setPixmap(NamedIcon(QString::fromLatin1(icon), 20).pixmap(20, 20));
  l->setToolTip(QString::fromUtf8(hint));
  return l;
}

TDVLabel* LinkLabel(QWidget* parent, const char* name, const char* hint) {
  auto* l = new TDVLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // A null hint leaves the label without a tool tip, as for the two "?" links and the "New !"
  // label.
  if (hint) l->setToolTip(QString::fromUtf8(hint));
  l->SetHyperLink(true);
  return l;
}

QToolButton* IconButton(QWidget* parent, const char* name, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(NamedIcon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QString DateText(const QDateTime& d) {
  const QLocale locale;
  // Both parts follow the program's default locale, so the text is for display only and is never
  // parsed back here.
  return locale.toString(d.date(), QLocale::ShortFormat) + u' ' + locale.toString(d.time(), QLocale::LongFormat);
}

// The area of the site's XML data that holds the notes and the three dates of the summary.
// FillGeneralPage reads it and mmoRemindersChange writes it, so both must use this same name.
const QString kGeneralArea = QStringLiteral("site.general");

}  // namespace

// Makes the widgets and their layout only. The values come from FillGeneralPage and the signals
// from ConnectGeneralPage; both use the pointers set here, so this must run before them.
void TZvMainFrameSiteProps::BuildGeneralPage() {
  auto* page = new QVBoxLayout(tabGeneral);
  auto* top = new QHBoxLayout;
  page->addLayout(top);

  pnlSiteInfo = new QWidget(tabGeneral);
  pnlSiteInfo->setObjectName(QStringLiteral("pnlSiteInfo"));
  auto* info = new QGridLayout(pnlSiteInfo);
  int row = 0;
  // Puts an icon and its value in the next free row. The lambda counts the rows itself, so the
  // order of the calls is the order on screen: the last modification gets row 0 and the
  // optimizations row 6.
  const auto add = [&](const char* icon, const char* hint, QLabel* value) {
    info->addWidget(SummaryIcon(pnlSiteInfo, icon, hint), row, 0);
    info->addWidget(value, row, 1);
    ++row;
  };
  lblSiteLastModification = new QLabel(pnlSiteInfo);
  lblSiteLastModification->setObjectName(QStringLiteral("lblSiteLastModification"));
  add("pencil-outline", ZvTrNoop("Last modification:"), lblSiteLastModification);
  dvlSiteURL = LinkLabel(pnlSiteInfo, "dvlSiteURL", ZvTrNoop("Click here to see the internet version of your website"));
  add("web", ZvTrNoop("URL of your website:"), dvlSiteURL);
  lblSiteSize = new QLabel(pnlSiteInfo);
  lblSiteSize->setObjectName(QStringLiteral("lblSiteSize"));
  add("harddisk", ZvTrNoop("Size of your website:"), lblSiteSize);
  dvlSiteLastBackup = LinkLabel(pnlSiteInfo, "dvlSiteLastBackup", ZvTrNoop("Click here to jump to the backup step"));
  add("archive-outline", ZvTrNoop("Last backup:"), dvlSiteLastBackup);
  dvlSiteLastPublication =
      LinkLabel(pnlSiteInfo, "dvlSiteLastPublication", ZvTrNoop("Click here to jump to the publish step"));
  add("cloud-upload-outline", ZvTrNoop("Last publication:"), dvlSiteLastPublication);
  dvlSiteTopicCount =
      LinkLabel(pnlSiteInfo, "dvlSiteTopicCount", ZvTrNoop("Click here to jump to the topic management step"));
  add("file-document-multiple-outline", ZvTrNoop("Number of topics:"), dvlSiteTopicCount);
  DVLabel2 = LinkLabel(pnlSiteInfo, "DVLabel2", ZvTrNoop("Site optimization tool"));
  add("lightbulb-on-outline", ZvTrNoop("Site optimizations:"), DVLabel2);
  // The value column takes the spare width, so the icon column stays as narrow as its icons.
  info->setColumnStretch(1, 1);
  top->addWidget(pnlSiteInfo, 1);

  auto* preview = new QVBoxLayout;
  auto* previewTitle = new QLabel(ZvTrNoop("Preview"), tabGeneral);
  previewTitle->setObjectName(QStringLiteral("lblPreview"));
  imgSitePreview = new QLabel(tabGeneral);
  imgSitePreview->setObjectName(QStringLiteral("imgSitePreview"));
  imgSitePreview->setFixedSize(240, 160);
  // The picture is stretched to fill the fixed box and its proportions are not kept: a square
  // picture looks wider than it is high.
  imgSitePreview->setScaledContents(true);
  imgSitePreview->setFrameShape(QFrame::StyledPanel);
  preview->addWidget(previewTitle);
  preview->addWidget(imgSitePreview);
  preview->addStretch(1);
  top->addLayout(preview);

  auto* icons = new QHBoxLayout;
  // Takes the member pointers by reference and sets them, so one call makes a picture label with
  // its browse and clear buttons. The size is that of the box on screen, not of the picture file.
  const auto iconBox = [&](QLabel*& image, const char* name, int size, QToolButton*& browse, const char* browseName,
                           QToolButton*& clear, const char* clearName, const char* text) {
    image = new QLabel(tabGeneral);
    image->setObjectName(QString::fromLatin1(name));
    image->setFixedSize(size, size);
    image->setScaledContents(true);
    image->setFrameShape(QFrame::StyledPanel);
    browse = IconButton(tabGeneral, browseName, "folder-open");
    clear = IconButton(tabGeneral, clearName, "close");
    auto* caption = new QLabel(QString::fromUtf8(text), tabGeneral);
    caption->setWordWrap(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(browse);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    icons->addWidget(image, 0, Qt::AlignTop);
    icons->addLayout(buttons);
    icons->addWidget(caption, 1, Qt::AlignTop);
  };
  iconBox(imgIco, "imgIco", 32, sbtBrowseIco, "sbtBrowseIco", sbtClearIco, "sbtClearIco",
          ZvTrNoop("Favicon of your website (32 x 32 pixels)"));
  // The box is 72 pixels wide, so the 144 x 144 picture asked for in the caption appears at about
  // half its size.
  iconBox(imgPinW8, "imgPinW8", 72, sbtBrowsePinW8, "sbtBrowsePinW8", sbtClearPinW8, "sbtClearPinW8",
          ZvTrNoop("Icon for Windows, Apple and Android devices (PNG picture of 144 x 144 pixels)"));
  page->addLayout(icons);

  auto* form = new QFormLayout;
  edtSiteName = new QLineEdit(tabGeneral);
  edtSiteName->setObjectName(QStringLiteral("edtSiteName"));
  form->addRow(new QLabel(ZvTrNoop("Site name"), tabGeneral), edtSiteName);
  edtAuthor = new QLineEdit(tabGeneral);
  edtAuthor->setObjectName(QStringLiteral("edtAuthor"));
  form->addRow(new QLabel(ZvTrNoop("Author"), tabGeneral), edtAuthor);
  cbxRating = new QComboBox(tabGeneral);
  cbxRating->setObjectName(QStringLiteral("cbxRating"));
  // The position of an item is its meaning: 0 is "General", 1 is "14 Years" and 2 is "Mature" in
  // FillGeneralPage and mmoMETAChange. Adding or moving an item means changing both.
  cbxRating->addItems({ZvTr("For all publics"), ZvTr("Unsuitable for children under 14 years of age"),
                       ZvTr("For adults only")});
  form->addRow(new QLabel(ZvTrNoop("Audience"), tabGeneral), cbxRating);
  cbxMetaGenerator = new QComboBox(tabGeneral);
  cbxMetaGenerator->setObjectName(QStringLiteral("cbxMetaGenerator"));
  // Index 1 stands for no generator in FillGeneralPage and cbxMetaGeneratorChange, so the order of
  // these two items must stay.
  cbxMetaGenerator->addItems({QStringLiteral("Zarvo"), ZvTr("None")});
  dvlMetaGenerator = LinkLabel(tabGeneral, "dvlMetaGenerator", nullptr);
  dvlMetaGenerator->setText(QStringLiteral("?"));
  auto* generator = new QHBoxLayout;
  generator->addWidget(cbxMetaGenerator, 1);
  generator->addWidget(dvlMetaGenerator);
  form->addRow(new QLabel(ZvTrNoop("Meta generator"), tabGeneral), generator);
  mmoReminders = new QPlainTextEdit(tabGeneral);
  mmoReminders->setObjectName(QStringLiteral("mmoReminders"));
  mmoReminders->setMaximumHeight(90);
  form->addRow(new QLabel(ZvTrNoop("Notes"), tabGeneral), mmoReminders);
  page->addLayout(form);

  auto* gdpr = new QHBoxLayout;
  chkComplyToGDPR =
      new QCheckBox(ZvTrNoop("Site compliant to the European GDPR (General Data Protection Regulation)"), tabGeneral);
  chkComplyToGDPR->setObjectName(QStringLiteral("chkComplyToGDPR"));
  imgGDPRHelp = LinkLabel(tabGeneral, "imgGDPRHelp", nullptr);
  imgGDPRHelp->setText(QStringLiteral("?"));
  gdpr->addWidget(chkComplyToGDPR);
  gdpr->addWidget(imgGDPRHelp);
  gdpr->addStretch(1);
  page->addLayout(gdpr);

  auto* clausia = new QHBoxLayout;
  btnClausiaDocs = new QPushButton(ZvTrNoop("Clausia documents"), tabGeneral);
  btnClausiaDocs->setObjectName(QStringLiteral("btnClausiaDocs"));
  // Inside a dialog, Enter pressed in one of the edits would otherwise be able to trigger this
  // button.
  btnClausiaDocs->setAutoDefault(false);
  lblNewClausia2 = LinkLabel(tabGeneral, "lblNewClausia2", nullptr);
  lblNewClausia2->setText(ZvTrNoop("New !"));
  lblNewClausia2->hide();
  clausia->addWidget(btnClausiaDocs);
  clausia->addWidget(lblNewClausia2);
  clausia->addStretch(1);
  page->addLayout(clausia);
  page->addStretch(1);
}

// The lambdas drop the signals' arguments, because the handlers read the widgets themselves. Run
// it once, after BuildGeneralPage: a second run would connect everything twice, and each click or
// edit would be handled twice.
void TZvMainFrameSiteProps::ConnectGeneralPage() {
  connect(edtSiteName, &QLineEdit::textChanged, this, [this] { edtSiteNameChange(); });
  connect(edtAuthor, &QLineEdit::textChanged, this, [this] { mmoMETAChange(); });
  // The activated signal comes only from a choice by the user, so setCurrentIndex in
  // FillGeneralPage does not reach the handler. The textChanged signals of the edits also follow
  // setText, which is why their handlers test FUpdating.
  connect(cbxRating, &QComboBox::activated, this, [this] { mmoMETAChange(); });
  connect(cbxMetaGenerator, &QComboBox::activated, this, [this] { cbxMetaGeneratorChange(); });
  connect(mmoReminders, &QPlainTextEdit::textChanged, this, [this] { mmoRemindersChange(); });
  connect(chkComplyToGDPR, &QCheckBox::toggled, this, [this] { chkComplyToGDPRClick(); });
  connect(imgGDPRHelp, &TDVLabel::clicked, this, [this] { imgGDPRHelpClick(); });
  connect(dvlMetaGenerator, &TDVLabel::clicked, this, [this] { dvlMetaGeneratorClick(); });
  // Both browse buttons share one handler, as do both clear buttons; the button passed along tells
  // it which of the two icons is meant.
  connect(sbtBrowseIco, &QToolButton::clicked, this, [this] { sbtBrowseIcoClick(sbtBrowseIco); });
  connect(sbtBrowsePinW8, &QToolButton::clicked, this, [this] { sbtBrowseIcoClick(sbtBrowsePinW8); });
  connect(sbtClearIco, &QToolButton::clicked, this, [this] { sbtClearIcoClick(sbtClearIco); });
  connect(sbtClearPinW8, &QToolButton::clicked, this, [this] { sbtClearIcoClick(sbtClearPinW8); });
  connect(dvlSiteURL, &TDVLabel::clicked, this, [this] { dvlSiteURLClick(); });
  connect(dvlSiteTopicCount, &TDVLabel::clicked, this, [this] { dvlSiteTopicCountClick(); });
  connect(dvlSiteLastPublication, &TDVLabel::clicked, this, [this] { dvlSiteLastPublicationClick(dvlSiteLastPublication); });
  connect(DVLabel2, &TDVLabel::clicked, this, [this] { dvlSiteLastPublicationClick(DVLabel2); });
  connect(dvlSiteLastBackup, &TDVLabel::clicked, this, [this] { dvlSiteLastBackupClick(); });
  connect(btnClausiaDocs, &QPushButton::clicked, this, [this] { dvlClausiaAIClick(); });
  connect(lblNewClausia2, &TDVLabel::clicked, this, [this] { lblNewClausiaClick(); });
}

bool TZvMainFrameSiteProps::LoadPictureInto(QLabel* label, const QString& fileName) {
  // Every picture type of Qt's image plugins, ".ico" included.
  QImageReader reader(fileName);
  // The content of the file, not its extension, picks the decoder, so a PNG picture named
  // "logo.ico" still loads.
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  // Leaves before the label is touched. A caller that wants an empty label after a failure must
  // clear it first, as FillGeneralPage does for the preview.
  if (picture.isNull()) return false;
  label->setPixmap(QPixmap::fromImage(picture));
  return true;
}

// The label itself is the record of whether there is a picture: one never filled, or cleared, has
// a null pixmap. The clear buttons are enabled from this answer.
bool TZvMainFrameSiteProps::HoldsPicture(const QLabel* label) { return !label->pixmap().isNull(); }

QString TZvMainFrameSiteProps::TopicCountText(int count) {
  // Zero takes the singular form too: 0 gives "0 topic", 1 gives "1 topic" and 2 gives "2 topics".
  // The count is put in by plain text replacement, so a translation without "%d" merely shows no
  // number.
  return QString(count < 2 ? ZvTr("%d topic") : ZvTr("%d topics")).replace(QLatin1String("%d"), QString::number(count));
}

void TZvMainFrameSiteProps::FillGeneralPage() {
  TZvSite* site = CurrentSite();
  // Without an open site the page keeps what it shows.
  if (!site) return;
  // The earlier value is put back at the end instead of false, so a caller that had already set
  // the flag stays protected after this returns.
  const bool updating = FUpdating;
  // Setting the texts below emits textChanged. Without the flag the handlers would write the
  // values back, and mmoRemindersChange would mark the site as modified just because its page was
  // shown.
  FUpdating = true;
  const auto icon = [](QLabel* image, QToolButton* clear, const QString& path) {
    // An empty path, or one that is not a file, empties the label. The clear button is set
    // afterwards, since it depends on what the label then holds.
    if (!path.isEmpty() && QFileInfo(path).isFile())
      LoadPictureInto(image, path);
    else
      image->clear();
    clear->setEnabled(HoldsPicture(image));
  };
  icon(imgIco, sbtClearIco, site->GetFaviconPath(false));
  icon(imgPinW8, sbtClearPinW8, site->GetFaviconExPath(false));

  // Cleared first because LoadPictureInto leaves the label alone on failure; the picture of the
  // site shown before would otherwise stay.
  imgSitePreview->clear();
  // The first file that exists is used and the search ends there, even if it cannot be read. With
  // only thumb.large.jpg and thumb.jpg present, the large one is shown.
  for (const char* name : {"_frame/preview.jpg", "_frame/thumb.large.jpg", "_frame/thumb.jpg"}) {
    const QString file = site->DirData() + QString::fromLatin1(name);
    if (QFileInfo(file).isFile()) {
      LoadPictureInto(imgSitePreview, file);
      break;
    }
  }
  edtSiteName->setText(site->GetName());
  // The pointer is used without a null test here and in mmoRemindersChange, so both rely on the
  // call with true giving a tag.
  TXMLTag* general = site->XMLData()->FindTag(kGeneralArea, true);
  // The reverse of the conversion in mmoRemindersChange: the stored CR LF becomes the single LF
  // the editor works with.
  mmoReminders->setPlainText(general->ReadString(QStringLiteral("reminders")).replace(QLatin1String("\r\n"), QLatin1String("\n")));

  const QDateTime now = QDateTime::currentDateTime();
  const auto date = [&](const char* key, const char* none) {
    const QString k = QString::fromLatin1(key);
    // The presence of the tag decides, not its value: a site without "lastbackupdate" shows "not
    // archived yet". The fallback texts are only marked for translation at the calls below and are
    // translated here.
    if (general->FindTag(k)) return DateText(general->ReadDateTime(k, now));
    return ZvTr(none);
  };
  lblSiteLastModification->setText(date("lastmodificationdate", ZvTrNoop("your site has just been created")));
  dvlSiteLastPublication->setText(date("lastpublicationdate", ZvTrNoop("not published yet")));
  dvlSiteLastBackup->setText(date("lastbackupdate", ZvTrNoop("not archived yet")));
  // A site without a topic list counts as having no topics and shows "0 topic".
  dvlSiteTopicCount->setText(TopicCountText(site->TopicList() ? site->TopicList()->Count() : 0));
  RefreshSiteSizeLabel();
  const QString url = site->GetAbsoluteURL();
  // An address alone is not enough: a site that has one but was never published shows "not
  // published yet". The label is then disabled, which dvlSiteURLClick tests, because its text is
  // no address.
  if (!url.isEmpty() && general->FindTag(QStringLiteral("lastpublicationdate"))) {
    dvlSiteURL->setText(EnsureUrlScheme(url, false));
    dvlSiteURL->setEnabled(true);
  } else {
    dvlSiteURL->setText(ZvTr("not published yet"));
    dvlSiteURL->setEnabled(false);
  }
  // This emits textChanged while cbxRating still has its earlier index. Without FUpdating,
  // mmoMETAChange would store that index as the rating of this site before the rating is read
  // below.
  edtAuthor->setText(site->GetAuthorName());
  const QString rating = site->GetRating();
  // A rating other than the two named here, "General" included, shows as the first item.
  cbxRating->setCurrentIndex(rating == QLatin1String("14 Years") ? 1 : rating == QLatin1String("Mature") ? 2 : 0);
  cbxMetaGenerator->setCurrentIndex(site->GetMetaGenerator() == QLatin1String("None") ? 1 : 0);
  // A change of the box reaches chkComplyToGDPRClick, which does not test FUpdating; it hands the
  // site the value just read from it.
  chkComplyToGDPR->setChecked(site->GetComplyToGDPR());
  FUpdating = updating;
}

// Each check adds at most one, however many topics or links it finds: five topics without a file
// name count once. The result is therefore between 0 and 14, and 0 without an open site.
int TZvMainFrameSiteProps::CountOptimizationAdvice() const {
  TZvSite* site = CurrentSite();
  if (!site) return 0;
  int n = 0;
  if (!GetTopicsWithoutFilename(*site).isEmpty()) ++n;
  if (!GetTopicsWithoutMetaTitle(*site).isEmpty()) ++n;
  if (!GetTopicsWithoutMetaDescr(*site).isEmpty()) ++n;
  if (!GetTopicsWithoutAltOnImages(*site).isEmpty()) ++n;
  if (!site->GetUseSitemap()) ++n;
  const QDateTime optimised = site->GetLastImgOptimDate();
  // An invalid date means the images were never optimised. The days are calendar days: from 1
  // March, 30 March gives 29 and 31 March gives 30, the first day that counts as long ago.
  const bool longAgo = !optimised.isValid() || optimised.daysTo(QDateTime::currentDateTime()) >= 30;
  // A media library with its modified flag set holds this advice back. A site without a media
  // library still gets it.
  if (longAgo && !(site->MediaLib() && site->MediaLib()->Modified())) ++n;
  if (!GetMenuOptimizations(*site).isEmpty()) ++n;
  if (site->GetGoogleDiagMethod() == 0) ++n;
  // One of the two codes is enough to avoid this advice; it counts only when both are empty.
  if (site->GetGoogleAnalyticsCode().isEmpty() && site->GetGoogleUACode().isEmpty()) ++n;
  // The file is looked for only when the automatic robots setting is off; a robots.txt in the data
  // folder then also avoids the advice.
  if (!site->GetRobotsAuto() && !QFileInfo(site->DirData() + QStringLiteral("robots.txt")).isFile()) ++n;
  if (!GetExternalURLs(*site, true, true).isEmpty()) ++n;
  if (!site->GetUseRSS()) ++n;
  if (!site->GetUseErrorPages()) ++n;
  if (!site->GetEncryptEmails()) ++n;
  return n;
}

void TZvMainFrameSiteProps::FillOptimizationAdvice() {
  // FillGeneralPage does not call this method, so a refresh of the whole page needs both. The
  // count is worked out anew at each call, from the state of the site at that moment.
  const int n = CountOptimizationAdvice();
  if (n > 0)
    DVLabel2->setText(QString::number(n) + u' ' + ZvTr("advice"));
  else
    DVLabel2->setText(ZvTr("Your website seems to be fully optimized !"));
}

// ---- writing back ----

void TZvMainFrameSiteProps::edtSiteNameChange() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  // Runs at each change of the text, so the site has the new name while the user is still typing,
  // and the window caption follows at once.
  site->SetName(edtSiteName->text());
  if (FMainForm) FMainForm->UpdateCaption();
}

void TZvMainFrameSiteProps::mmoMETAChange() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  // Serves both the author edit and the audience list, and stores both values whichever of them
  // changed.
  site->SetAuthorName(edtAuthor->text());
  const int i = cbxRating->currentIndex();
  site->SetRating(i == 1 ? QStringLiteral("14 Years") : i == 2 ? QStringLiteral("Mature") : QStringLiteral("General"));
}

void TZvMainFrameSiteProps::cbxMetaGeneratorChange() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  // FillGeneralPage treats any text but "None" as the first item, so what is stored here comes
  // back as the same choice.
  site->SetMetaGenerator(cbxMetaGenerator->currentIndex() == 1 ? QStringLiteral("None") : QStringLiteral("Zarvo version"));
}

void TZvMainFrameSiteProps::mmoRemindersChange() {
  TZvSite* site = CurrentSite();
  // Without the test of FUpdating, filling the page would store the notes again and mark the site
  // as modified.
  if (FUpdating || !site) return;
  // Lines end with CR LF, as the document store keeps multi-line texts.
  site->XMLData()->FindTag(kGeneralArea, true)->WriteString(
      QStringLiteral("reminders"), mmoReminders->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
  // The notes go straight into the XML data and not through a setter of the site, so the change
  // has to be flagged here.
  site->SetModified(true);
}

void TZvMainFrameSiteProps::chkComplyToGDPRClick() {
  // The setter ignores an unchanged value, so filling the page changes nothing.
  if (TZvSite* site = CurrentSite()) site->SetComplyToGDPR(chkComplyToGDPR->isChecked());
}

void TZvMainFrameSiteProps::imgGDPRHelpClick() {
  // Calling an empty std::function throws an exception, so the action is tested before it is used.
  if (FShellOpen) FShellOpen(GetOnlineURL(75));
}

void TZvMainFrameSiteProps::dvlMetaGeneratorClick() {
  if (FShellOpen) FShellOpen(GetOnlineURL(64));
}

void TZvMainFrameSiteProps::sbtBrowseIcoClick(QObject* Sender) {
  // Any sender other than the favicon button, null included, means the device icon.
  const bool favicon = Sender == sbtBrowseIco;
  const QString title = favicon ? ZvTr("Browse for an icon file") : ZvTr("Browse for a Metro, iOS or Android icon file");
  const QString filter = favicon ? ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.webp *.gif *.png *.ico)")
                                 : ZvTr("PNG images") + QStringLiteral(" (*.png)");
  const QString file = FGetOpenFileName ? FGetOpenFileName(title, filter) : QString();
  // A cancelled dialog gives an empty name, and so does a missing dialog function. Both end here,
  // before the label or the site is changed.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  QLabel* image = favicon ? imgIco : imgPinW8;
  QToolButton* clear = favicon ? sbtClearIco : sbtClearPinW8;
  if (!LoadPictureInto(image, file)) {
    if (FBeep) FBeep();
    zvMessageDlg(ZvTr("Your picture file is not recognized"), mtWarning, mbOK);
  }
  clear->setEnabled(HoldsPicture(image));
  if (TZvSite* site = CurrentSite()) {
    if (favicon)
      site->SetFavicon(file);
    else
      site->SetFaviconEx(file);
  }
}

void TZvMainFrameSiteProps::sbtClearIcoClick(QObject* Sender) {
  const bool favicon = Sender == sbtClearIco;
  QLabel* image = favicon ? imgIco : imgPinW8;
  // With no picture shown there is nothing to clear, so no question is asked.
  if (!HoldsPicture(image)) return;
  // Only Yes goes on; No and Cancel both leave the icon as it is.
  if (zvMessageDlg(favicon ? ZvTr("Clear favicon?") : ZvTr("Clear pinned image?"), mtWarning,
                   mbYes | mbNo | mbCancel) != mrYes)
    return;
  image->clear();
  (favicon ? sbtClearIco : sbtClearPinW8)->setEnabled(false);
  // The site is given an empty path, which FillGeneralPage shows as no icon when it reads it back.
  if (TZvSite* site = CurrentSite()) {
    if (favicon)
      site->SetFavicon(QString());
    else
      site->SetFaviconEx(QString());
  }
}

void TZvMainFrameSiteProps::dvlSiteURLClick() {
  // The text of the label is the address itself, with the scheme FillGeneralPage added. When the
  // label is disabled its text is a message, which must not be opened.
  if (FShellOpen && dvlSiteURL->isEnabled()) FShellOpen(dvlSiteURL->text());
}

void TZvMainFrameSiteProps::dvlSiteTopicCountClick() {
  if (FMainForm) FMainForm->GotoFrame(zfTopics, ztContent);
}

void TZvMainFrameSiteProps::dvlSiteLastPublicationClick(QObject* Sender) {
  // The publication date and the optimization count share this handler. Both lead to the publish
  // frame, but DVLabel2 opens its optimization tools and any other sender its publish page.
  if (FMainForm) FMainForm->GotoFrame(zfPublish, Sender == DVLabel2 ? zuOptimizationTools : zuPublish);
}

// The backup page is a tab of this same frame, so unlike the two links above this one needs no
// main window.
void TZvMainFrameSiteProps::dvlSiteLastBackupClick() { tabWebsiteSummary->setCurrentWidget(tabBackup); }
