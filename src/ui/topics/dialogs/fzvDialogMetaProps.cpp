/*
 * Edits the meta data of a topic, or of one item in it when FItem is set: Open Graph tags, head
 * code, date and author, keywords and AI tags, one tab page each. The constructor builds the
 * pages, loads the stored values and connects the signals last, so loading does not trigger the
 * change handlers. The handlers work on the widgets and on a few fields such as FCurrentImgSel,
 * FImgPath and FImgAuthorPath. btnOKClick writes the result back, skipping hidden pages; deleting
 * an author is the exception, as it changes the site at once.
 */
#include "fzvDialogMetaProps.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogOpenMediaPics.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvAuthorDateBanner.h"
#include "uzvControlHelpers.h"
#include "uzvLocDates.h"
#include "uzvNamedWidget.h"
#include "uzvSecurityLogic.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Each code becomes a row of lbxDateFormat in this order. It is kept as the row's data, passed to
// FormatLocDate for the sample text and stored in the topic as its date format.
const char* const kDateFormats[] = {"d", "D", "m", "M", "u", "U"};
constexpr int kPreviewSize = 160;
// Help pages of the link table.
constexpr int kMetaPropsHelpLink = 17;
constexpr int kMetaPropsAuthorDateHelpLink = 97;

// Holding Ctrl while choosing a picture takes it from the media library instead of a file on disk.
bool MetaPropsCtrlHeld() { return AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier); }

// "Square (200x200)" gives "Square"; a text without a parenthesis is just trimmed.
QString CutBeforeParenthesis(const QString& text) {
  const qsizetype at = text.indexOf(u'(');
  return (at < 0 ? text : text.left(at)).trimmed();
}

// text without the part between the first `from` and the next `to` after it (both kept).
QString RemoveBetween(QString text, const QString& from, const QString& to) {
  // With ">" and "," the text "<b>x, y" becomes "<b>, y". If either mark is missing the text comes
  // back unchanged, which matters because translated captions need not contain them.
  const qsizetype a = text.indexOf(from);
  if (a < 0) return text;
  const qsizetype start = a + from.size();
  const qsizetype b = text.indexOf(to, start);
  if (b < 0) return text;
  return text.remove(start, b - start);
}

// The check box is a sibling of the group box, not a child, so it stays usable while the contents
// of the group are disabled. The caller adds both to its layout, the check box first.
QGroupBox* CheckedGroup(QWidget* parent, const char* name, QCheckBox*& check, const char* checkName, const char* caption) {
  auto* box = Named(new QGroupBox(parent), name);
  check = Named(new QCheckBox(caption, parent), checkName);
  return box;
}

} // namespace

// A null AItem means the page itself is edited. Without a topic the constructor stops after
// building the form, and nothing is loaded or connected.
TZvDialogMetaProps::TZvDialogMetaProps(QWidget* owner, TZvTopic* ATopic, TXMLTag* AItem)
    : TZvCustomForm(owner), FTopic(ATopic), FItem(AItem) {
  setObjectName(QStringLiteral("ZvDialogMetaProps"));
  setWindowTitle(ZvTrNoop("<head> section and other Meta tags ..."));
  auto* root = new QVBoxLayout(this);
  pgcMeta = Named(new QTabWidget(this), "pgcMeta");
  root->addWidget(pgcMeta, 1);

  // Open Graph
  tabOG = Named(new QWidget(pgcMeta), "tabOG");
  auto* og = new QVBoxLayout(tabOG);
  chkUseOG = Named(new QCheckBox(ZvTrNoop("Add Open Graph tags"), tabOG), "chkUseOG");
  og->addWidget(chkUseOG);
  // All the Open Graph fields sit in this panel and the check box outside it, so the panel can be
  // disabled as a whole without locking the check box.
  pnlOG = Named(new QWidget(tabOG), "pnlOG");
  auto* ogForm = new QFormLayout(pnlOG);
  ogForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
  edtOGTitle = Named(new QLineEdit(pnlOG), "edtOGTitle");
  mmoOGDEsc = Named(new QPlainTextEdit(pnlOG), "mmoOGDEsc");
  mmoOGDEsc->setTabChangesFocus(true);
  mmoOGDEsc->setMaximumHeight(80);
  cbxOGimg = Named(new QComboBox(pnlOG), "cbxOGimg");
  auto* lblOGTitle = Named(new QLabel(ZvTrNoop("Title"), pnlOG), "lblOGTitle");
  auto* lblOGDesc = Named(new QLabel(ZvTrNoop("Description"), pnlOG), "lblOGDesc");
  auto* lblOGImg = Named(new QLabel(ZvTrNoop("Picture"), pnlOG), "lblOGImg");
  lblOGTitle->setBuddy(edtOGTitle);
  lblOGDesc->setBuddy(mmoOGDEsc);
  lblOGImg->setBuddy(cbxOGimg);
  ogForm->addRow(lblOGTitle, edtOGTitle);
  ogForm->addRow(lblOGDesc, mmoOGDEsc);
  auto* imgRow = new QHBoxLayout();
  btnOGOpenImg = Named(new QPushButton(ZvTrNoop("Browse...."), pnlOG), "btnOGOpenImg");
  imgRow->addWidget(cbxOGimg, 1);
  imgRow->addWidget(btnOGOpenImg);
  ogForm->addRow(lblOGImg, imgRow);
  imgOGImgPreview = Named(new QLabel(pnlOG), "imgOGImgPreview");
  imgOGImgPreview->setFixedSize(kPreviewSize, kPreviewSize);
  imgOGImgPreview->setAlignment(Qt::AlignCenter);
  lblImgSize = Named(new QLabel(pnlOG), "lblImgSize");
  lblFaviconError = Named(new QLabel(ZvTrNoop("No favicon defined for your site. You need to add one first from "
                                              "\"Options > Favicon\"."),
                                     pnlOG),
                          "lblFaviconError");
  lblFaviconError->setStyleSheet(QStringLiteral("color: red;"));
  lblFaviconError->setWordWrap(true);
  ogForm->addRow(imgOGImgPreview);
  ogForm->addRow(lblImgSize);
  ogForm->addRow(lblFaviconError);
  og->addWidget(pnlOG, 1);
  pgcMeta->addTab(tabOG, ZvTrNoop("Open Graph Meta"));

  // Head code
  tabHEAD = Named(new QWidget(pgcMeta), "tabHEAD");
  auto* head = new QVBoxLayout(tabHEAD);
  Label7 = Named(new QLabel(ZvTrNoop("If you have any additional meta tags or code lines to place in the <head> sections "
                                     "of ALL your pages enter them below"),
                            tabHEAD),
                 "Label7");
  Label7->setTextFormat(Qt::PlainText);
  Label7->setWordWrap(true);
  synSiteCustomHead = Named(new QPlainTextEdit(tabHEAD), "synSiteCustomHead");
  synSiteCustomHead->setTabChangesFocus(true);
  synSiteCustomHead->setLineWrapMode(QPlainTextEdit::NoWrap);
  Label7->setBuddy(synSiteCustomHead);
  chkUseParentCustomHead = Named(new QCheckBox(ZvTrNoop("Add these lines of code not only to the index page of your "
                                                        "catalogue but also to each product pages"),
                                               tabHEAD),
                                 "chkUseParentCustomHead");
  head->addWidget(Label7);
  head->addWidget(synSiteCustomHead, 1);
  head->addWidget(chkUseParentCustomHead);
  pgcMeta->addTab(tabHEAD, QStringLiteral("<HEAD>"));

  // Date and author
  tabAuthor = Named(new QWidget(pgcMeta), "tabAuthor");
  auto* author = new QVBoxLayout(tabAuthor);
  gbxDate = CheckedGroup(tabAuthor, "gbxDate", chkUseDate, "chkUseDate", ZvTrNoop("Date"));
  auto* date = new QHBoxLayout(gbxDate);
  dtpDate = Named(new QDateEdit(gbxDate), "dtpDate");
  dtpDate->setCalendarPopup(true);
  dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate->setAccessibleName(ZvTr("Date"));
  chkShowDate = Named(new QCheckBox(ZvTrNoop("Display"), gbxDate), "chkShowDate");
  lbxDateFormat = Named(new QListWidget(gbxDate), "lbxDateFormat");
  lbxDateFormat->setMaximumHeight(110);
  date->addWidget(dtpDate);
  date->addWidget(chkShowDate);
  date->addWidget(lbxDateFormat, 1);
  author->addWidget(chkUseDate);
  author->addWidget(gbxDate);
  gbxAuthor = CheckedGroup(tabAuthor, "gbxAuthor", chkUseAuthor, "chkUseAuthor", ZvTrNoop("Author"));
  auto* au = new QGridLayout(gbxAuthor);
  cbxAuthorName = Named(new QComboBox(gbxAuthor), "cbxAuthorName");
  cbxAuthorName->setEditable(true);
  cbxAuthorName->setInsertPolicy(QComboBox::NoInsert);
  cbxAuthorName->setAccessibleName(ZvTr("Author"));
  btnDeleteAuthor = Named(new QPushButton(ZvTrNoop("Delete"), gbxAuthor), "btnDeleteAuthor");
  btnDeleteAuthor->setToolTip(ZvTrNoop("Delete"));
  cbxAuthorImgStyle = Named(new QComboBox(gbxAuthor), "cbxAuthorImgStyle");
  btnAddAuthorPicture = Named(new QPushButton(ZvTrNoop("Add a picture..."), gbxAuthor), "btnAddAuthorPicture");
  btnDeleteAuthorPicture = Named(new QPushButton(ZvTrNoop("Delete picture"), gbxAuthor), "btnDeleteAuthorPicture");
  imgAuthorImgPreview = Named(new QLabel(gbxAuthor), "imgAuthorImgPreview");
  imgAuthorImgPreview->setFixedSize(75, 75);
  au->addWidget(cbxAuthorName, 0, 0);
  au->addWidget(btnDeleteAuthor, 0, 1);
  au->addWidget(cbxAuthorImgStyle, 1, 0);
  au->addWidget(btnAddAuthorPicture, 2, 0);
  au->addWidget(btnDeleteAuthorPicture, 2, 1);
  au->addWidget(imgAuthorImgPreview, 0, 2, 3, 1);
  author->addWidget(chkUseAuthor);
  author->addWidget(gbxAuthor);
  gbxReadingTime = CheckedGroup(tabAuthor, "gbxReadingTime", chkReadingTime, "chkReadingTime", ZvTrNoop("Reading time"));
  auto* reading = new QHBoxLayout(gbxReadingTime);
  edtReadingMin = Named(new QSpinBox(gbxReadingTime), "edtReadingMin");
  // The range matches the stored value: "0" means no reading time, so a time in use starts at 1.
  edtReadingMin->setRange(1, 60);
  edtReadingMin->setValue(1);
  auto* lblReading = Named(new QLabel(ZvTrNoop("Estimated time in minutes to read the content of this page"), gbxReadingTime),
                           "lblReading");
  lblReading->setWordWrap(true);
  lblReading->setBuddy(edtReadingMin);
  reading->addWidget(edtReadingMin);
  reading->addWidget(lblReading, 1);
  author->addWidget(chkReadingTime);
  author->addWidget(gbxReadingTime);
  author->addStretch();
  // The caption is set further down, as it is put together from two translated words and a joining
  // word that depends on the language.
  pgcMeta->addTab(tabAuthor, QString());

  // Keywords
  tabKeywords = Named(new QWidget(pgcMeta), "tabKeywords");
  auto* kw = new QVBoxLayout(tabKeywords);
  gbxKeywords = CheckedGroup(tabKeywords, "gbxKeywords", chkUseKeywords, "chkUseKeywords", ZvTrNoop("Keywords"));
  auto* kwBox = new QVBoxLayout(gbxKeywords);
  auto* lblKeywords = Named(new QLabel(ZvTrNoop("Enter one keyword per line"), gbxKeywords), "lblKeywords");
  mmoKeywords = Named(new QPlainTextEdit(gbxKeywords), "mmoKeywords");
  mmoKeywords->setTabChangesFocus(true);
  lblKeywords->setBuddy(mmoKeywords);
  kwBox->addWidget(lblKeywords);
  kwBox->addWidget(mmoKeywords, 1);
  kw->addWidget(chkUseKeywords);
  kw->addWidget(gbxKeywords, 1);
  pgcMeta->addTab(tabKeywords, ZvTrNoop("Keywords"));

  // AI tags
  tabAItags = Named(new QWidget(pgcMeta), "tabAItags");
  auto* ai = new QFormLayout(tabAItags);
  ai->setRowWrapPolicy(QFormLayout::WrapAllRows);
  mmoAiKeywords = Named(new QPlainTextEdit(tabAItags), "mmoAiKeywords");
  mmoAiKeywords->setTabChangesFocus(true);
  edtAiDescription = Named(new QLineEdit(tabAItags), "edtAiDescription");
  auto* lblAiKeywords = Named(new QLabel(ZvTrNoop("AI keywords separated by commas (,)"), tabAItags), "lblAiKeywords");
  auto* lblAiDesc = Named(new QLabel(ZvTrNoop("AI description"), tabAItags), "lblAiDescription");
  lblAiKeywords->setBuddy(mmoAiKeywords);
  lblAiDesc->setBuddy(edtAiDescription);
  ai->addRow(lblAiKeywords, mmoAiKeywords);
  ai->addRow(lblAiDesc, edtAiDescription);
  pgcMeta->addTab(tabAItags, ZvTrNoop("AI Tags"));

  // The values are written before the dialog closes, so the caller finds the topic up to date when
  // exec returns.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    done(mrOk);
  });
  btnHelp = Named(new QPushButton(ZvTrNoop("Help"), this), "btnHelp");
  // Without this the Help button could act as the dialog's default button and take the Enter key.
  btnHelp->setAutoDefault(false);
  // The row of buttons is the last item of the root layout at this point. Anything added to root
  // between AddOkCancelButtons and this line would make the lookup find the wrong item.
  if (auto* buttons = root->itemAt(root->count() - 1)->layout(); auto* row = qobject_cast<QBoxLayout*>(buttons))
    row->insertWidget(0, btnHelp);
  setMinimumSize(QSize(640, 560).boundedTo(QSize(1300, 700)));

  FormCreated();

  // Both pictures, Open Graph and author, are chosen through these two functions. An empty result
  // means that nothing was chosen, and the callers also accept an unset function.
  FBrowsePicture = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, ZvTr("Browse for a file"), QString(),
                                        ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.webp *.gif *.png *.ico)"));
  };
  FPickMediaPicture = [](QWidget* parent) {
    TZvDialogOpenMediaPics picker(parent);
    // When there is nothing to choose the picker is not opened; its ChosenUid is passed on, and
    // PickMediaPicture looks for the value "empty" in it.
    if (picker.NothingToChoose()) return picker.ChosenUid();
    return picker.exec() == QDialog::Accepted ? picker.ChosenUid() : QString();
  };
  // The program's code editor, with its HTML highlighting, edits the head code.
  FSynEdit = ReplaceMemoByProgramCodeEditor(this, synSiteCustomHead);
  // The label's shortcut must lead to the editor that took the memo's place. If no editor was
  // made, FSynEdit tests false and the plain memo is used for loading and saving.
  if (FSynEdit.Editor) Label7->setBuddy(FSynEdit.Editor);
  // Creation: the head label speaks of this page only.
  QString intro = RemoveBetween(Label7->text(), QStringLiteral(">"), QStringLiteral(","));
  intro = RemoveBetween(intro, QStringLiteral("ALL your pages"), QStringLiteral("your page"));
  Label7->setText(intro);
  lblOGTitle->setText(lblOGTitle->text() + QStringLiteral(" ( og:title )"));
  lblOGDesc->setText(lblOGDesc->text() + QStringLiteral(" ( og:description )"));
  lblOGImg->setText(lblOGImg->text() + QStringLiteral(" ( og:image )"));
  // The positions are fixed: 0 none, 1 favicon, 2 first image, 3 another picture. FCurrentImgSel,
  // UpdateOGPreview and btnOKClick use the same numbers, so a new entry must not shift them.
  cbxOGimg->addItems({ZvTr("No picture"), ZvTr("Use the favicon of your site"), ZvTr("Use the first image present in this topic"),
                      ZvTr("Use another picture")});
  pgcMeta->setCurrentIndex(0);

  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  QString title;
  QString ogImg;
  if (!FTopic) return;
  if (FItem) {
    chkUseOG->setChecked(FTopic->Item_GetUseOGMeta(FItem));
    // Item texts can contain HTML, while these fields show plain text. The item's default title
    // and description are handed over as the values to use when it has none of its own.
    edtOGTitle->setText(HtmlToText(FTopic->Item_GetMeta(FItem, QStringLiteral("og.title"),
                                                        FTopic->Item_GetDefaultTitle(FItem))).trimmed());
    mmoOGDEsc->setPlainText(HtmlToText(FTopic->Item_GetMeta(FItem, QStringLiteral("og.description"),
                                                            FTopic->Item_GetDefaultDesc(FItem))).trimmed());
    ogImg = FTopic->Item_GetOGImg(FItem);
    const QString head = FTopic->Item_GetCustomHEAD(FItem);
    if (FSynEdit)
      FSynEdit.SetText(head);
    else
      synSiteCustomHead->setPlainText(head);
    chkUseParentCustomHead->hide();
    const QString itemTitle = FTopic->Item_GetDefaultTitle(FItem);
    // An item "Vase" in the topic "Shop" is shown as "Vase (Shop)"; an item without a title shows
    // the topic name alone.
    title = itemTitle.isEmpty() ? FTopic->GetTopicName()
                                : itemTitle + QStringLiteral(" (") + FTopic->GetTopicName() + u')';
  } else {
    chkUseOG->setChecked(FTopic->GetUseOGMeta());
    edtOGTitle->setText(FTopic->GetOGTitle());
    mmoOGDEsc->setPlainText(FTopic->GetOGDesc());
    ogImg = FTopic->GetOGImg();
    if (FSynEdit)
      FSynEdit.SetText(FTopic->GetCustomHEAD());
    else
      synSiteCustomHead->setPlainText(FTopic->GetCustomHEAD());
    title = FTopic->GetTopicName();
    const QString type = FTopic->GetType();
    // The option to repeat the head code on the sub-pages exists for these two types. Whether the
    // box is hidden also tells btnOKClick whether to store it.
    const bool parentHead = type == QLatin1String("catalogue") || type == QLatin1String("album");
    chkUseParentCustomHead->setVisible(parentHead);
    chkUseParentCustomHead->setChecked(FTopic->GetUseParentCustomHead());
    if (type == QLatin1String("album"))
      chkUseParentCustomHead->setText(ZvTr("Add these lines of code not only to the index page of your album but also "
                                           "to each picture pages"));
  }
  QString caption = windowTitle();
  // The dots of the translated caption give way to the name: for "Home" the title ends in "Meta
  // tags ( Home )".
  caption.replace(QStringLiteral("..."), QStringLiteral("( ") + title + QStringLiteral(" )"));
  setWindowTitle(caption);

  if (ogImg.isEmpty()) {
    FCurrentImgSel = 0;
  } else if (ogImg == QLatin1String("favicon")) {
    FCurrentImgSel = 1;
  } else if (ogImg == QLatin1String("firstimg")) {
    FCurrentImgSel = 2;
  } else {
    // Any other value stands for a picture of its own, and the topic resolves it to a path. If
    // that file no longer exists, the dialog starts with "No picture".
    FImgPath = FItem ? FTopic->Item_GetOGImgPath(FItem) : FTopic->GetOGImgPath();
    FCurrentImgSel = !FImgPath.isEmpty() && QFileInfo::exists(FImgPath) ? 3 : 0;
  }
  btnOGOpenImg->setVisible(FCurrentImgSel == 3);
  // The entry must be selected before the preview is updated, because UpdateOGPreview reads the
  // combo box and not FCurrentImgSel.
  cbxOGimg->setCurrentIndex(FCurrentImgSel);
  UpdateOGPreview();
  chkUseOGClick();

  // Date and author.
  const QString lang = CurrentUILanguage();
  // A single "&" in a tab caption marks a shortcut key, so it is doubled to show as one: "Date &
  // Author" in English, while Spanish gets "y" and Italian and Portuguese get "e".
  const QString andWord = lang == QLatin1String("es")                                 ? QStringLiteral(" y ")
                          : lang == QLatin1String("it") || lang == QLatin1String("pt") ? QStringLiteral(" e ")
                                                                                        : QStringLiteral(" && ");
  pgcMeta->setTabText(pgcMeta->indexOf(tabAuthor), ZvTr("Date") + andWord + ZvTr("Author"));
  FImgAuthorPath = AuthorPictureFile(FTopic->GetAuthorPicture());
  cbxAuthorImgStyle->addItem(CutBeforeParenthesis(ZvTr("Square (200x200)")), QStringLiteral("square"));
  cbxAuthorImgStyle->addItem(ZvTr("Round corners"), QStringLiteral("rounded"));
  cbxAuthorImgStyle->addItem(ZvTr("Circle"), QStringLiteral("circle"));
  // An unknown shape leaves nothing selected, and btnOKClick then stores "circle".
  cbxAuthorImgStyle->setCurrentIndex(cbxAuthorImgStyle->findData(FTopic->GetAuthorPictureShape()));
  UpdateAuthorPreview();
  chkUseDate->setChecked(FTopic->GetUseDate());
  chkUseAuthor->setChecked(FTopic->GetUseAuthor());
  const QString stored = FTopic->GetDate();
  // The parts are cut at fixed places: "2024-03-09" gives 2024, 03 and 09. An empty or malformed
  // date makes an invalid QDate, and today is offered instead.
  const QDate storedDate(stored.mid(0, 4).toInt(), stored.mid(5, 2).toInt(), stored.mid(8, 2).toInt());
  dtpDate->setDate(storedDate.isValid() ? storedDate : QDate::currentDate());
  FillDateFormats();
  const QString format = FTopic->GetDateFormat();
  // An empty format means that the date is not displayed, so the box is checked only when a format
  // is stored. The rows must exist by now to be compared, hence FillDateFormats first.
  if (!format.isEmpty()) {
    chkShowDate->setChecked(true);
    for (int i = 0; i < lbxDateFormat->count(); ++i)
      if (lbxDateFormat->item(i)->data(Qt::UserRole).toString() == format) lbxDateFormat->setCurrentRow(i);
  }
  // The signals are not connected yet, so the enabled state of each group is set by calling its
  // handler directly.
  chkUseDateClick();
  chkUseAuthorClick();
  FillAuthorNames();
  // Done before cbxAuthorNameChange is connected. Otherwise setting the name would replace the
  // topic's own picture and shape with those the site keeps for that author.
  cbxAuthorName->setCurrentText(FTopic->GetAuthorName());
  btnDeleteAuthor->setEnabled(site && site->AuthorExists(cbxAuthorName->currentText()));
  // A snapshot of the banner before any change; btnOKClick generates it again and compares the
  // two.
  FOldAuthorBanner = GenerateAuthorDateBanner(*FTopic, false);
  const QString minutes = FTopic->GetReadingMinutes();
  chkReadingTime->setChecked(minutes != QLatin1String("0") && !minutes.isEmpty());
  if (chkReadingTime->isChecked()) edtReadingMin->setValue(minutes.toInt());
  chkReadingTimeClick();

  // Keywords and AI tags.
  chkUseKeywords->setChecked(FItem ? FTopic->Item_GetUseKeywords(FItem) : FTopic->GetUseKeywords());
  mmoKeywords->setPlainText(FItem ? FTopic->Item_GetKeywords(FItem) : FTopic->GetKeywords());
  chkUseKeywordsClick();
  // Items of an album or a catalogue have AI tags of their own; for other items the topic's tags
  // are shown. btnOKClick makes the same distinction when storing.
  const bool itemTags = ItemOfAlbumOrCatalogue();
  mmoAiKeywords->setPlainText(itemTags ? FTopic->Item_GetAIKeywords(FItem) : FTopic->GetAIKeywords());
  edtAiDescription->setText(itemTags ? FTopic->Item_GetAIDescription(FItem) : FTopic->GetAIDescription());

  connect(chkUseOG, &QCheckBox::toggled, this, [this] { chkUseOGClick(); });
  connect(chkUseKeywords, &QCheckBox::toggled, this, [this] { chkUseKeywordsClick(); });
  connect(chkUseAuthor, &QCheckBox::toggled, this, [this] { chkUseAuthorClick(); });
  connect(chkReadingTime, &QCheckBox::toggled, this, [this] { chkReadingTimeClick(); });
  connect(chkUseDate, &QCheckBox::toggled, this, [this] { chkUseDateClick(); });
  connect(chkShowDate, &QCheckBox::clicked, this, [this] { chkShowDateClick(); });
  connect(dtpDate, &QDateEdit::dateChanged, this, [this] { FillDateFormats(); });
  // activated is sent for a choice by the user, even of the same entry, and not for
  // setCurrentIndex. So cbxOGimgChange can put the old entry back without calling itself.
  connect(cbxOGimg, QOverload<int>::of(&QComboBox::activated), this, [this] { cbxOGimgChange(true); });
  connect(btnOGOpenImg, &QPushButton::clicked, this, [this] { cbxOGimgChange(false); });
  connect(cbxAuthorName, &QComboBox::currentTextChanged, this, [this] { cbxAuthorNameChange(); });
  connect(btnAddAuthorPicture, &QPushButton::clicked, this, [this] { btnAddAuthorPictureClick(); });
  connect(btnDeleteAuthorPicture, &QPushButton::clicked, this, [this] { btnDeleteAuthorPictureClick(); });
  connect(btnDeleteAuthor, &QPushButton::clicked, this, [this] { btnDeleteAuthorClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

// Depends on whether the author page is available in this dialog, not on which page is in front.
int TZvDialogMetaProps::HelpLink() const {
  return PageShown(TZvMetaPage::Author) ? kMetaPropsAuthorDateHelpLink : kMetaPropsHelpLink;
}

void TZvDialogMetaProps::btnHelpClick() {
  const QString url = GetOnlineURL(HelpLink());
  // Any other result, such as an empty text, opens nothing.
  if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"))) ShellOpenWebAddress(url);
}

QString TZvDialogMetaProps::PickMediaPicture() {
  const QString uid = FPickMediaPicture ? FPickMediaPicture(this) : QString();
  // An empty library is reported to the user and then treated like a cancelled choice, so callers
  // need to test for an empty uid and nothing more.
  if (uid == QLatin1String("empty")) {
    AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
    return QString();
  }
  return uid;
}

bool TZvDialogMetaProps::ItemOfAlbumOrCatalogue() const {
  if (!FItem || !FTopic) return false;
  const QString type = FTopic->GetType();
  return type == QLatin1String("album") || type == QLatin1String("catalogue");
}

QWidget* TZvDialogMetaProps::Page(TZvMetaPage page) const {
  switch (page) {
  case TZvMetaPage::OpenGraph: return tabOG;
  case TZvMetaPage::Head: return tabHEAD;
  case TZvMetaPage::Author: return tabAuthor;
  case TZvMetaPage::Keywords: return tabKeywords;
  case TZvMetaPage::AiTags: return tabAItags;
  }
  return nullptr;
}

void TZvDialogMetaProps::SetPageShown(TZvMetaPage page, bool shown) {
  // The tab is hidden but not removed, so its widgets stay loaded and indexOf still finds it.
  // Hiding a page also keeps btnOKClick from storing its values.
  pgcMeta->setTabVisible(pgcMeta->indexOf(Page(page)), shown);
}

bool TZvDialogMetaProps::PageShown(TZvMetaPage page) const {
  return pgcMeta->isTabVisible(pgcMeta->indexOf(Page(page)));
}

// Pages missing from the list are hidden, and the first one left comes to the front. With an empty
// list all are hidden and OK writes nothing to the topic.
void TZvDialogMetaProps::ShowOnlyPages(const QList<TZvMetaPage>& pages) {
  for (TZvMetaPage page :
       {TZvMetaPage::OpenGraph, TZvMetaPage::Head, TZvMetaPage::Author, TZvMetaPage::Keywords, TZvMetaPage::AiTags})
    SetPageShown(page, pages.contains(page));
  for (int i = 0; i < pgcMeta->count(); ++i)
    if (pgcMeta->isTabVisible(i)) {
      pgcMeta->setCurrentIndex(i);
      break;
    }
}

void TZvDialogMetaProps::chkUseOGClick() { SetControlsEnabled(pnlOG, {}, chkUseOG->isChecked(), false); }
void TZvDialogMetaProps::chkUseKeywordsClick() { SetControlsEnabled(gbxKeywords, {}, chkUseKeywords->isChecked(), false); }
void TZvDialogMetaProps::chkUseAuthorClick() { SetControlsEnabled(gbxAuthor, {}, chkUseAuthor->isChecked(), false); }
void TZvDialogMetaProps::chkReadingTimeClick() { SetControlsEnabled(gbxReadingTime, {}, chkReadingTime->isChecked(), false); }

void TZvDialogMetaProps::chkUseDateClick() {
  SetControlsEnabled(gbxDate, {}, chkUseDate->isChecked(), false);
  // Must follow the switch for the whole group: the format list needs both boxes checked, the date
  // in use and its display.
  if (chkUseDate->isChecked()) lbxDateFormat->setEnabled(chkShowDate->isChecked());
}

void TZvDialogMetaProps::chkShowDateClick() {
  if (chkShowDate->isChecked()) {
    // Turning the display on preselects the "M" format, so that there is a format to store if the
    // user picks none.
    for (int i = 0; i < lbxDateFormat->count(); ++i)
      if (lbxDateFormat->item(i)->data(Qt::UserRole).toString() == QLatin1String("M")) lbxDateFormat->setCurrentRow(i);
  } else {
    lbxDateFormat->clearSelection();
    // Clearing the selection leaves the current row in place, so both are reset; btnOKClick looks
    // at the current item as well as at its selection.
    lbxDateFormat->setCurrentRow(-1);
  }
  chkUseDateClick();
}

// Shows the chosen date as a sample in each format. The first call creates the rows and later
// calls, one per change of date, just renew their texts, so the codes stay in place. Without a
// site the plain date is shown in each row.
void TZvDialogMetaProps::FillDateFormats() {
  const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  const QString date = dtpDate->date().toString(QStringLiteral("yyyy-MM-dd"));
  const int row = lbxDateFormat->currentRow();
  if (lbxDateFormat->count() == 0)
    for (const char* code : kDateFormats) {
      // Constructing the item with the list as its parent appends it and makes the list its owner.
      auto* item = new QListWidgetItem(lbxDateFormat);
      item->setData(Qt::UserRole, QString::fromLatin1(code));
    }
  for (int i = 0; i < lbxDateFormat->count(); ++i) {
    QListWidgetItem* item = lbxDateFormat->item(i);
    const QString code = item->data(Qt::UserRole).toString();
    item->setText(site ? FormatLocDate(*site, date, code) : date);
  }
  lbxDateFormat->setCurrentRow(row);
}

// Returns false for a file that cannot be read as an image and leaves the preview as it was, so
// clearing it is up to the caller. The picture is scaled to fit: 800 x 400 becomes 160 x 80 in the
// Open Graph preview, while the size label shows the original 800 x 400 px.
bool TZvDialogMetaProps::ShowPicture(QLabel* preview, const QString& file) {
  QImageReader reader(file);
  const QImage image = reader.read();
  if (image.isNull()) return false;
  preview->setPixmap(QPixmap::fromImage(image.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  if (preview == imgOGImgPreview && image.width() > 0 && image.height() > 0)
    lblImgSize->setText(ZvTr("Size") + QStringLiteral(": ") + QString::number(image.width()) + QStringLiteral(" x ") +
                        QString::number(image.height()) + QStringLiteral(" px"));
  return true;
}

void TZvDialogMetaProps::UpdateOGPreview() {
  // The error and the size belong to the previous picture; ShowPicture fills in the size again
  // when it succeeds.
  lblFaviconError->hide();
  lblImgSize->clear();
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  switch (cbxOGimg->currentIndex()) {
  case 1: {
    QString file = site ? site->GetFaviconExPath(false) : QString();
    // The second favicon is tried when the first has no path or its file is missing. The red
    // message appears when neither exists.
    if (file.isEmpty() || !QFileInfo::exists(file)) file = site ? site->GetFaviconPath(false) : QString();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
      lblFaviconError->show();
      imgOGImgPreview->clear();
    } else {
      ShowPicture(imgOGImgPreview, file);
    }
    break;
  }
  case 2: {
    // FItem is passed along, and it is null when the page itself is edited.
    const QString uid = FTopic ? FTopic->GetFirstTopicPictureUID(FItem) : QString();
    const QString file = site && site->MediaLib() && !uid.isEmpty() ? site->MediaLib()->GetMediaFullPath(uid, 1600, false, false)
                                                                     : QString();
    if (!file.isEmpty() && QFileInfo::exists(file)) ShowPicture(imgOGImgPreview, file);
    else imgOGImgPreview->clear();
    break;
  }
  case 3:
    if (!FImgPath.isEmpty() && QFileInfo::exists(FImgPath)) ShowPicture(imgOGImgPreview, FImgPath);
    else imgOGImgPreview->clear();
    break;
  default: imgOGImgPreview->clear();
  }
}

// Called with true when an entry is picked in the list and with false by the Browse button, which
// counts as entry 3. Entries 0 to 2 take effect at once. Entry 3 needs a readable picture first,
// and if none is taken the list returns to the entry in force.
void TZvDialogMetaProps::cbxOGimgChange(bool fromList) {
  const int entry = fromList ? cbxOGimg->currentIndex() : 3;
  if (entry == 3) {
    // Choosing the entry in force again keeps its picture: "Browse...." replaces it.
    if (fromList && FCurrentImgSel == 3) return;
    bool taken = false;
    // Read once at the start, since the key may be released while a dialog is open. With Ctrl held
    // the file dialog is not offered, even if the library gave nothing.
    const bool fromLibrary = MetaPropsCtrlHeld();
    if (fromLibrary) {
      // A picture of the media library.
      const QString uid = PickMediaPicture();
      const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
      if (!uid.isEmpty() && site && site->MediaLib()) {
        FImgPath = site->MediaLib()->GetMediaFullPath(uid, 1600, false, false);
        if (!FImgPath.isEmpty() && QFileInfo::exists(FImgPath)) {
          // The uid is kept next to the path because a page stores a library picture by its uid.
          FImgUID = uid;
          taken = true;
        } else {
          FImgPath.clear();
        }
      }
    }
    const QString file = fromLibrary || !FBrowsePicture ? QString() : FBrowsePicture(this);
    if (!file.isEmpty() && QFileInfo::exists(file)) {
      // The whole picture is decoded as a test, so a file that has an image extension but
      // unreadable contents is refused here.
      if (!QImageReader(file).read().isNull()) {
        FImgPath = file;
        // A uid left from an earlier library choice would win over the new path in btnOKClick.
        FImgUID.clear();
        taken = true;
      } else {
        QApplication::beep();
        AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
      }
    }
    if (!taken) {
      // FCurrentImgSel still holds the old entry at this point, as it is updated after a
      // successful choice.
      cbxOGimg->setCurrentIndex(FCurrentImgSel);
      return;
    }
    btnOGOpenImg->show();
    cbxOGimg->setCurrentIndex(3);
  } else {
    btnOGOpenImg->hide();
  }
  FCurrentImgSel = entry;
  UpdateOGPreview();
}

// Gives an empty path when there is no uid, no site or no media library. It does not check that
// the file exists.
QString TZvDialogMetaProps::AuthorPictureFile(const QString& uid) const {
  const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  if (uid.isEmpty() || !site || !site->MediaLib()) return QString();
  return site->MediaLib()->GetMediaFullPath(uid, 75, false, false);
}

void TZvDialogMetaProps::SelectShape(const QString& shape) {
  cbxAuthorImgStyle->setCurrentIndex(cbxAuthorImgStyle->findData(shape));
}

void TZvDialogMetaProps::UpdateAuthorPreview() {
  const bool shown = !FImgAuthorPath.isEmpty() && QFileInfo::exists(FImgAuthorPath) &&
                     ShowPicture(imgAuthorImgPreview, FImgAuthorPath);
  if (!shown) imgAuthorImgPreview->clear();
  // The buttons follow the path and not the preview: a picture whose file cannot be shown can
  // still be deleted or replaced.
  btnDeleteAuthorPicture->setVisible(!FImgAuthorPath.isEmpty());
  btnAddAuthorPicture->setText(FImgAuthorPath.isEmpty() ? ZvTr("Add a picture...") : ZvTr("Modify") + QStringLiteral("..."));
}

void TZvDialogMetaProps::FillAuthorNames() {
  const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  // The typed name is saved because clear empties the edit field as well. The signals are blocked
  // meanwhile, since cbxAuthorNameChange would otherwise see an empty name and drop the chosen
  // picture.
  const QString typed = cbxAuthorName->currentText();
  QSignalBlocker block(cbxAuthorName);
  cbxAuthorName->clear();
  if (site) cbxAuthorName->addItems(site->GetAuthorList(true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  // Filling an empty combo box selects its first entry, so the selection is taken away before the
  // typed name is put back.
  cbxAuthorName->setCurrentIndex(-1);
  cbxAuthorName->setCurrentText(typed);
}

// Runs on each change of the text, including single keystrokes. A name the site knows brings its
// picture and shape; any other name clears the picture and resets the shape to "circle". So a
// picture picked by hand lasts until the name changes again.
void TZvDialogMetaProps::cbxAuthorNameChange() {
  const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  QString uid, shape;
  const bool found = site && site->GetAuthorInfo(cbxAuthorName->currentText(), uid, shape);
  btnDeleteAuthor->setEnabled(found);
  if (found) {
    const QString file = AuthorPictureFile(uid);
    FImgAuthorPath = !file.isEmpty() && QFileInfo::exists(file) ? file : QString();
    SelectShape(shape);
  } else {
    FImgAuthorPath.clear();
    SelectShape(QStringLiteral("circle"));
  }
  UpdateAuthorPreview();
}

void TZvDialogMetaProps::btnAddAuthorPictureClick() {
  // With Ctrl held the function ends inside this block and the file dialog is not opened. The
  // choice changes FImgAuthorPath only; the topic gets it on OK.
  if (MetaPropsCtrlHeld()) {
    // A picture of the media library.
    const QString uid = PickMediaPicture();
    const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
    if (!uid.isEmpty() && site && site->MediaLib())
      FImgAuthorPath = site->MediaLib()->GetMediaFullPath(uid, 1600, false, false);
    UpdateAuthorPreview();
    return;
  }
  const QString file = FBrowsePicture ? FBrowsePicture(this) : QString();
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    if (!QImageReader(file).read().isNull()) {
      FImgAuthorPath = file;
    } else {
      QApplication::beep();
      AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    }
  }
  UpdateAuthorPreview();
}

void TZvDialogMetaProps::btnDeleteAuthorPictureClick() {
  FImgAuthorPath.clear();
  UpdateAuthorPreview();
}

void TZvDialogMetaProps::btnDeleteAuthorClick() {
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  if (!site) return;
  // Takes effect at once and is not undone by Cancel. The name has to be read here, before the
  // field is cleared below.
  site->DeleteAuthor(cbxAuthorName->currentText());
  btnDeleteAuthorPictureClick();
  {
    // The field is emptied before FillAuthorNames, which would otherwise put the deleted name back
    // as typed text. The picture has already been cleared, so the change handler is not needed.
    QSignalBlocker block(cbxAuthorName);
    cbxAuthorName->setCurrentText(QString());
  }
  FillAuthorNames();
  // Remembers that the author list changed, so that btnOKClick marks the site modified even when
  // no author is in use.
  FAuthorListModified = true;
  btnDeleteAuthor->setEnabled(false);
}

QString TZvDialogMetaProps::CleanedHeadCode() const {
  // Passed on to CleanHeadCode with the text; it is true unless the program settings say
  // otherwise.
  const bool removeGA = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("RemoveScriptGA"), true);
  return CleanHeadCode(FSynEdit ? FSynEdit.Text() : synSiteCustomHead->toPlainText(), removeGA);
}

// Stores the pages one by one. A "use" flag is written whenever its page is shown, but the
// contents behind it only when the flag is on, so switching off Open Graph, for example, leaves
// the old title, description and picture in the topic.
void TZvDialogMetaProps::btnOKClick() {
  if (!FTopic) return;
  TZvSite* site = FTopic->ParentSite();
  // The reverse of the mapping in the constructor. For entry 3 a page prefers the uid of a library
  // picture, while an item gets the path.
  const QString ogImg = FCurrentImgSel == 1   ? QStringLiteral("favicon")
                        : FCurrentImgSel == 2 ? QStringLiteral("firstimg")
                        : FCurrentImgSel == 3 ? (!FItem && !FImgUID.isEmpty() ? FImgUID : FImgPath)
                                              : QString();
  if (FItem) {
    if (PageShown(TZvMetaPage::Keywords)) {
      FTopic->Item_SetUseKeywords(FItem, chkUseKeywords->isChecked());
      if (chkUseKeywords->isChecked()) FTopic->Item_SetKeywords(FItem, mmoKeywords->toPlainText());
    }
    if (PageShown(TZvMetaPage::Head)) FTopic->Item_SetCustomHEAD(FItem, CleanedHeadCode());
    if (PageShown(TZvMetaPage::OpenGraph)) {
      FTopic->Item_SetUseOGMeta(FItem, chkUseOG->isChecked());
      if (chkUseOG->isChecked()) {
        FTopic->Item_SetMeta(FItem, QStringLiteral("og.title"), edtOGTitle->text());
        FTopic->Item_SetMeta(FItem, QStringLiteral("og.description"), mmoOGDEsc->toPlainText());
        FTopic->Item_SetOGImg(FItem, ogImg);
      }
    }
  } else {
    if (PageShown(TZvMetaPage::Keywords)) {
      FTopic->SetUseKeywords(chkUseKeywords->isChecked());
      if (chkUseKeywords->isChecked()) FTopic->SetKeywords(mmoKeywords->toPlainText());
    }
    if (PageShown(TZvMetaPage::Head)) {
      FTopic->SetCustomHEAD(CleanedHeadCode());
      // isHidden tells whether the box itself was hidden for this type of topic. isVisible would
      // also be false when another tab is in front, and the setting would be lost.
      if (!chkUseParentCustomHead->isHidden()) FTopic->SetUseParentCustomHead(chkUseParentCustomHead->isChecked());
    }
    if (PageShown(TZvMetaPage::OpenGraph)) {
      FTopic->SetUseOGMeta(chkUseOG->isChecked());
      if (chkUseOG->isChecked()) {
        FTopic->SetOGTitle(edtOGTitle->text());
        FTopic->SetOGDesc(mmoOGDEsc->toPlainText());
        FTopic->SetOGImg(ogImg);
      }
    }
  }
  // Date, author and reading time belong to the topic, so they are written there even when an item
  // is edited.
  if (PageShown(TZvMetaPage::Author)) {
    FTopic->SetReadingMinutes(chkReadingTime->isChecked() ? QString::number(edtReadingMin->value()) : QStringLiteral("0"));
    if (chkUseDate->isChecked()) {
      FTopic->SetDate(dtpDate->date().toString(QStringLiteral("yyyy-MM-dd")));
      QListWidgetItem* item = lbxDateFormat->currentItem();
      // An empty format stands for "not displayed". It is stored when the display is off and also
      // when no row is selected.
      FTopic->SetDateFormat(chkShowDate->isChecked() && item && item->isSelected() ? item->data(Qt::UserRole).toString()
                                                                                   : QString());
    }
    FTopic->SetUseDate(chkUseDate->isChecked());
    if (chkUseAuthor->isChecked()) {
      FTopic->SetAuthorName(cbxAuthorName->currentText());
      FTopic->SetAuthorPicture(FImgAuthorPath);
      const QString shape = cbxAuthorImgStyle->currentIndex() < 0 ? QStringLiteral("circle")
                                                                   : cbxAuthorImgStyle->currentData().toString();
      FTopic->SetAuthorPictureShape(shape);
      if (site) {
        // The values are read back from the topic instead of taken from the widgets: the setter
        // was given a file path, while the getter returns the picture as the media uid that
        // AuthorPictureFile expects.
        site->AddAuthor(FTopic->GetAuthorName(), FTopic->GetAuthorPicture(), FTopic->GetAuthorPictureShape());
        site->SetModified(true);
      }
    }
    FTopic->SetUseAuthor(chkUseAuthor->isChecked());
    // Has to come after all the author and date setters, including the two "use" flags, because
    // the banner is generated from the topic as it now stands.
    FReloadPageNeeded = GenerateAuthorDateBanner(*FTopic, false) != FOldAuthorBanner;
    if (FAuthorListModified && site) site->SetModified(true);
  }
  if (PageShown(TZvMetaPage::AiTags)) {
    if (ItemOfAlbumOrCatalogue()) {
      FTopic->Item_SetAIDescription(FItem, edtAiDescription->text());
      FTopic->Item_SetAIKeywords(FItem, mmoAiKeywords->toPlainText());
    } else {
      FTopic->SetAIDescription(edtAiDescription->text());
      FTopic->SetAIKeywords(mmoAiKeywords->toPlainText());
    }
  }
}
