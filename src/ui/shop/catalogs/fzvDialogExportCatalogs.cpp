/*
 * Shows a wizard that writes the chosen catalogues of the current site to a CSV or XML file. The
 * constructor builds a stack of pages and restores the last format and folder from the settings.
 * Next goes from the catalogue page to the CSV or XML page, depending on the format, and from
 * there starts the export, whose progress page ends the wizard. The widgets themselves hold the
 * user's choices: small readers turn them into field lists, tags and options, which feed both the
 * live samples and the export. Message boxes, the folder picker and the folder opener go through
 * replaceable functions.
 */
#include "fzvDialogExportCatalogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"
#include "uzvTopic.h"
#include "uzvViewerLaunch.h"

namespace {

// Section of the settings file under which the format (kCsv) and the folder (kLastPath) are kept
// between runs. Changing any of these strings loses the users' saved choices.
const QString kExportSection = QStringLiteral("DlgExportCat");
const QString kCsv = QStringLiteral("CSV");
const QString kLastPath = QStringLiteral("LastPath");
// What a row stands for: a topic's address in lvwCatalogs, a field's code in lvwCsvFields. Rows
// are read back through this role, so their texts can be translated freely.
constexpr int kDataRole = Qt::UserRole;

// Makes a flat, one-column list. The check boxes are not made here: a row gets one when its check
// state is first set, so whoever adds rows must do that.
QTreeWidget* CheckList(const char* name, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setColumnCount(1);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Ties the label to its input, so that a shortcut in the label's text moves the focus there. The
// buddy must therefore exist before its label is made.
QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(buddy);
  return label;
}

// Object names and text of a list and its label. The pointers are not copied, so they have to
// outlive the call; the callers pass literals.
struct TListSpec {
  const char* Name;
  const char* LabelName;
  const char* Label;
};
// Describes one button beside a list. Button is the address of the dialog's own pointer, which
// CheckListBlock fills, so the caller can connect the button as soon as the block is built.
struct TButtonSpec {
  QToolButton** Button;
  const char* Name;
  const char* Hint;
  const char* Icon;
};

// A check list under its label, with two buttons beside it.
QTreeWidget* CheckListBlock(QVBoxLayout* layout, QWidget* page, const TListSpec& list, const TButtonSpec& first,
                            const TButtonSpec& second) {
  QTreeWidget* tree = CheckList(list.Name, page);
  auto* label = Label(list.Label, tree, page);
  label->setObjectName(QString::fromLatin1(list.LabelName));
  layout->addWidget(label);
  auto* row = new QHBoxLayout;
  row->addWidget(tree, 1);
  auto* buttons = new QVBoxLayout;
  // The first button ends up above the second, so the order of the arguments is the order on
  // screen.
  for (const TButtonSpec* b : {&first, &second}) {
    *b->Button = ShopControls::SpeedButton(page, b->Name, b->Hint, b->Icon);
    buttons->addWidget(*b->Button);
  }
  // Takes up the spare height, which keeps both buttons at the top of the list instead of
  // spreading them along it.
  buttons->addStretch(1);
  row->addLayout(buttons);
  layout->addLayout(row, 1);
  return tree;
}

// Radio buttons with the same parent exclude each other. Each pair is therefore given its own
// group box as parent; on one shared parent, choosing a format would clear the picture choice.
QRadioButton* Radio(const char* name, const char* text, QWidget* parent) {
  auto* b = new QRadioButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

} // namespace

// The pages are built first, because everything after them fills or reads their widgets. A null
// defaultCatalog leaves all rows unticked.
TZvDialogExportCatalogs::TZvDialogExportCatalogs(QWidget* owner, TZvTopic* defaultCatalog) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogExportCatalogs"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Export Catalog")));
  // A message without an id gets a plain box with OK, and its flags are ignored. A question that
  // needs other buttons must therefore pass an id as well.
  FMessage = [](int kind, const QString& text, int flags, const QString& msgId) {
    if (msgId.isEmpty()) return zvMessageDlg(text, kind, mbOK);
    return SMEMessageDlg(kind, text, flags, msgId);
  };
  // Gives an empty string when the user cancels, which btnBrowseExportPathClick takes as no
  // change.
  FPickFolder = [this](const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(this, caption, start);
  };
  // The result can be dropped, because OpenLocalPathOrTell itself tells the user when nothing
  // could open the folder.
  FOpenFolder = [](const QString& folder) {
    OpenLocalPathOrTell(folder);
  };

  auto* root = new QVBoxLayout(this);
  pgcExportWiz = new QStackedWidget(this);
  pgcExportWiz->setObjectName(QStringLiteral("pgcExportWiz"));
  TabCatalogs = BuildCatalogsPage();
  TabCSV = BuildCsvPage();
  TabXML = BuildXmlPage();
  TabExport = BuildExportPage();
  for (QWidget* page : {TabCatalogs, TabCSV, TabXML, TabExport}) pgcExportWiz->addWidget(page);
  root->addWidget(pgcExportWiz, 1);

  auto* bar = new QHBoxLayout;
  btnOpenDstFolder = new QPushButton(QString::fromUtf8(ZvTrNoop("Open export folder...")), this);
  btnOpenDstFolder->setObjectName(QStringLiteral("btnOpenDstFolder"));
  // Stays hidden until ExportProducts has finished its run.
  btnOpenDstFolder->hide();
  btnBack = new QPushButton(QString::fromUtf8(ZvTrNoop("< Back")), this);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBack->hide();
  btnNext = new QPushButton(QString::fromUtf8(ZvTrNoop("Next >")), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  bar->addWidget(btnOpenDstFolder);
  bar->addStretch(1);
  bar->addWidget(btnBack);
  bar->addWidget(btnNext);
  bar->addWidget(btnCancel);
  root->addLayout(bar);
  connect(btnNext, &QPushButton::clicked, this, &TZvDialogExportCatalogs::btnNextClick);
  connect(btnBack, &QPushButton::clicked, this, &TZvDialogExportCatalogs::btnBackClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOpenDstFolder, &QPushButton::clicked, this, &TZvDialogExportCatalogs::btnOpenDstFolderClick);

  // The catalogues with prices; only the default one ticked.
  if (TZvSite* site = AppServices().CurrentSite()) {
    // Without a current site this is skipped and the list stays empty, so Next stops at the
    // request to select a catalogue.
    for (TZvTopic* t : ExportableCatalogs(*site)) {
      auto* row = new QTreeWidgetItem(lvwCatalogs, {t->GetTopicName()});
      // The row keeps the bare address of the topic and does not own it. The topics must stay
      // alive as long as the dialog, since CheckedCatalogs turns the number back into a pointer.
      row->setData(0, kDataRole, QVariant::fromValue(quintptr(t)));
      row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
      row->setCheckState(0, t == defaultCatalog ? Qt::Checked : Qt::Unchecked);
    }
    sSiteUrl = ExportSiteUrl(*site);
  }
  // The saved folder may have been removed since the last run. It is shown as it was stored, and
  // btnNextClick checks that it exists.
  edtExportPath->setText(SettingsIni().ReadString(kExportSection, kLastPath, QString()));
  // setChecked does not emit clicked, so PictureOptionClick does not run here. The size and the
  // description that go with this choice are set by hand in the next lines.
  rbtUseImageURL->setChecked(true);
  cbxImageSize->setCurrentIndex(0);
  rbtShortDesc->setChecked(true);

  resize(720, 560);
  FormCreated();
  // CSV is the format when nothing has been saved yet.
  const bool csv = SettingsIni().ReadBool(kExportSection, kCsv, true);
  (csv ? rbtFormatCSV : rbtFormatXML)->setChecked(true);
  // Checking the button from code does not emit clicked either, so the texts and the file name are
  // set by this call. With store false, merely opening the dialog writes nothing to the settings.
  FormatClick(csv, false);
  // The field list and the separator's entries are data, filled once translated.
  FFilling = true;
  // Setting a check state emits itemChanged; FFilling keeps each new row from rebuilding the
  // sample, which is refreshed once after the loop. The code is stored in the row, so a field is
  // still known after the user has moved it.
  for (const TZvExportFieldInfo& f : ExportFieldTable()) {
    auto* row = new QTreeWidgetItem(lvwCsvFields, {ZvTr(f.Entry)});
    row->setData(0, kDataRole, f.Code);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Checked);
  }
  FFilling = false;
  RefreshCsvSample();
  RefreshXmlPreview();
  ShowPage(TabCatalogs);
}

// Builds the first page. Two texts stay empty here, lblFilenamePath and rbtExportImages: they
// contain the file name, which depends on the format, and FormatClick fills them.
QWidget* TZvDialogExportCatalogs::BuildCatalogsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabCatalogs"));
  auto* layout = new QVBoxLayout(page);

  lvwCatalogs = CheckListBlock(layout, page, {"lvwCatalogs", "lblCatalogs", ZvTrNoop("Catalogs to export:")},
                               {&sbtSelectAll, "sbtSelectAll", ZvTrNoop("Select all"), "checkbox-multiple-marked-outline"},
                               {&sbtUnselectAll, "sbtUnselectAll", ZvTrNoop("Unselect all"),
                                "checkbox-multiple-blank-outline"});
  // Captures the dialog rather than the list, and the connections below keep copies of it, so it
  // still works after this method has returned.
  auto checkAll = [this](bool on) {
    for (int i = 0; i < lvwCatalogs->topLevelItemCount(); ++i)
      lvwCatalogs->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  };
  connect(sbtSelectAll, &QToolButton::clicked, this, [checkAll] { checkAll(true); });
  connect(sbtUnselectAll, &QToolButton::clicked, this, [checkAll] { checkAll(false); });

  auto* format = new QGroupBox(QString::fromUtf8(ZvTrNoop("Export format")), page);
  format->setObjectName(QStringLiteral("gbxFormat"));
  auto* formatRow = new QHBoxLayout(format);
  rbtFormatCSV = Radio("rbtFormatCSV", ZvTrNoop("CSV"), format);
  rbtFormatXML = Radio("rbtFormatXML", ZvTrNoop("XML"), format);
  formatRow->addWidget(rbtFormatCSV);
  formatRow->addWidget(rbtFormatXML);
  formatRow->addStretch(1);
  layout->addWidget(format);
  // Uses clicked, not toggled: toggled would fire for both buttons at each change and also when
  // the constructor sets one, and the format would then be saved without the user choosing it.
  connect(rbtFormatCSV, &QRadioButton::clicked, this, [this] { FormatClick(true, true); });
  connect(rbtFormatXML, &QRadioButton::clicked, this, [this] { FormatClick(false, true); });

  lblFilenamePath = new QLabel(page);
  lblFilenamePath->setObjectName(QStringLiteral("lblFilenamePath"));
  layout->addWidget(lblFilenamePath);
  auto* pathRow = new QHBoxLayout;
  edtExportPath = new QLineEdit(page);
  edtExportPath->setObjectName(QStringLiteral("edtExportPath"));
  // The path can come from the Browse button or the saved setting, but not from typing.
  edtExportPath->setReadOnly(true);
  lblFilenamePath->setBuddy(edtExportPath);
  btnBrowseExportPath = new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), page);
  btnBrowseExportPath->setObjectName(QStringLiteral("btnBrowseExportPath"));
  pathRow->addWidget(edtExportPath, 1);
  pathRow->addWidget(btnBrowseExportPath);
  layout->addLayout(pathRow);
  connect(btnBrowseExportPath, &QPushButton::clicked, this, &TZvDialogExportCatalogs::btnBrowseExportPathClick);

  auto* pictures = new QGroupBox(QString::fromUtf8(ZvTrNoop("Product images")), page);
  pictures->setObjectName(QStringLiteral("gbxImages"));
  auto* picLayout = new QGridLayout(pictures);
  rbtUseImageURL = Radio("rbtUseImageURL", ZvTrNoop("Export the image URLs of your website"), pictures);
  rbtExportImages = Radio("rbtExportImages", "", pictures);
  cbxImageSize = new QComboBox(pictures);
  cbxImageSize->setObjectName(QStringLiteral("cbxImageSize"));
  // The order of the entries matters: PictureOptionClick selects by index, and Options takes index
  // 1 (Large) as large pictures.
  cbxImageSize->addItem(ZvTr("Small"));
  cbxImageSize->addItem(ZvTr("Large"));
  auto* lblImageSize = Label(ZvTrNoop("Image size:"), cbxImageSize, pictures);
  lblImageSize->setObjectName(QStringLiteral("lblImageSize"));
  picLayout->addWidget(rbtUseImageURL, 0, 0, 1, 3);
  picLayout->addWidget(rbtExportImages, 1, 0, 1, 3);
  picLayout->addWidget(lblImageSize, 2, 0);
  picLayout->addWidget(cbxImageSize, 2, 1);
  picLayout->setColumnStretch(2, 1);
  layout->addWidget(pictures);
  connect(rbtUseImageURL, &QRadioButton::clicked, this, &TZvDialogExportCatalogs::PictureOptionClick);
  connect(rbtExportImages, &QRadioButton::clicked, this, &TZvDialogExportCatalogs::PictureOptionClick);

  auto* descriptions = new QGroupBox(QString::fromUtf8(ZvTrNoop("Product descriptions")), page);
  descriptions->setObjectName(QStringLiteral("gbxDescriptions"));
  auto* descLayout = new QVBoxLayout(descriptions);
  rbtShortDesc = Radio("rbtShortDesc", ZvTrNoop("Export a short description of the products"), descriptions);
  rbtLongDesc = Radio("rbtLongDesc", ZvTrNoop("Export a long description of the products"), descriptions);
  descLayout->addWidget(rbtShortDesc);
  descLayout->addWidget(rbtLongDesc);
  layout->addWidget(descriptions);
  return page;
}

// Builds the page for the CSV settings. The separator list is editable, so one other than the two
// offered can be typed; the text is used as it stands.
QWidget* TZvDialogExportCatalogs::BuildCsvPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabCSV"));
  auto* layout = new QVBoxLayout(page);
  auto* sepRow = new QHBoxLayout;
  cbxCSVseparator = new QComboBox(page);
  cbxCSVseparator->setObjectName(QStringLiteral("cbxCSVseparator"));
  cbxCSVseparator->setEditable(true);
  cbxCSVseparator->addItems({QStringLiteral(";"), QStringLiteral(",")});
  cbxCSVseparator->setCurrentText(QStringLiteral(","));
  auto* lblSep = Label(ZvTrNoop("Separator:"), cbxCSVseparator, page);
  lblSep->setObjectName(QStringLiteral("lblCSVseparator"));
  sepRow->addWidget(lblSep);
  sepRow->addWidget(cbxCSVseparator);
  sepRow->addStretch(1);
  layout->addLayout(sepRow);
  chkCVSheader = new QCheckBox(QString::fromUtf8(ZvTrNoop("Add field names in the first line of the PRODUCTS.CSV file")), page);
  chkCVSheader->setObjectName(QStringLiteral("chkCVSheader"));
  chkCSVQuotes = new QCheckBox(QString::fromUtf8(ZvTrNoop("Enclose values with double quotes")), page);
  chkCSVQuotes->setObjectName(QStringLiteral("chkCSVQuotes"));
  // Quoted values are the form every spreadsheet reads; the escaped form stays a choice.
  chkCSVQuotes->setChecked(true);
  layout->addWidget(chkCVSheader);
  layout->addWidget(chkCSVQuotes);

  lvwCsvFields =
      CheckListBlock(layout, page, {"lvwCsvFields", "lblCsvFields", ZvTrNoop("Fields to export, in their order:")},
                     {&imgMoveUp, "imgMoveUp", ZvTrNoop("Move up"), "arrow-up"},
                     {&imgMoveDown, "imgMoveDown", ZvTrNoop("Move down"), "arrow-down"});
  lblCsvSample = new QLabel(page);
  lblCsvSample->setObjectName(QStringLiteral("lblCsvSample"));
  lblCsvSample->setWordWrap(true);
  // Keeps the label from reading field names or a typed separator as rich text.
  lblCsvSample->setTextFormat(Qt::PlainText);
  layout->addWidget(lblCsvSample);

  // Connected last, because the sample reads the separator, the quotes box, the field list and its
  // own label, and all of them must exist before the first signal. chkCVSheader needs no
  // connection: the sample shows the header line whether or not the file gets one.
  connect(cbxCSVseparator, &QComboBox::editTextChanged, this, &TZvDialogExportCatalogs::RefreshCsvSample);
  connect(chkCSVQuotes, &QCheckBox::toggled, this, &TZvDialogExportCatalogs::RefreshCsvSample);
  connect(lvwCsvFields, &QTreeWidget::itemChanged, this, [this] {
    // FFilling is set while the code itself changes rows, in the constructor and in MoveField.
    // Both refresh the sample once when they are done.
    if (!FFilling) RefreshCsvSample();
  });
  connect(imgMoveUp, &QToolButton::clicked, this, [this] { MoveField(-1); });
  connect(imgMoveDown, &QToolButton::clicked, this, [this] { MoveField(1); });
  return page;
}

// Builds the page for the XML tag names, with a preview that follows each keystroke.
QWidget* TZvDialogExportCatalogs::BuildXmlPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabXML"));
  auto* layout = new QVBoxLayout(page);
  auto* intro = new QLabel(QString::fromUtf8(ZvTrNoop("Enter your XML tag names (leave a product tag blank if not exported)")), page);
  intro->setObjectName(QStringLiteral("lblXMLintro"));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* row = new QHBoxLayout;
  auto* form = new QFormLayout;
  // A default-constructed TZvXmlTags supplies the names first shown in the boxes.
  const TZvXmlTags defaults;
  // The order of the rows is the order of FTagBoxes, and btnNextClick uses the result of
  // InvalidXmlTag as an index into it. Row 0 must stay the main catalogue tag, which has its own
  // message; a result of 2, for example, puts the focus on the product reference box.
  const struct {
    QLineEdit** box;
    const char* name;
    const char* label;
    QString value;
  } boxes[] = {
      {&edtXMLtagCatalog, "edtXMLtagCatalog", ZvTrNoop("Main catalog tag:"), defaults.Catalog},
      {&edtXMLtagProduct, "edtXMLtagProduct", ZvTrNoop("Main product tag:"), defaults.Product},
      {&edtXMLtagReference, "edtXMLtagReference", ZvTrNoop("Product reference tag:"), defaults.Reference},
      {&edtXMLtagDesignation, "edtXMLtagDesignation", ZvTrNoop("Product name tag:"), defaults.Designation},
      {&edtXMLtagPrice, "edtXMLtagPrice", ZvTrNoop("Product price tag:"), defaults.Price},
      {&edtXMLtagProductTax, "edtXMLtagProductTax", ZvTrNoop("Product tax tag:"), defaults.Tax},
      {&edtXMLtagDescription, "edtXMLtagDescription", ZvTrNoop("Product description tag:"), defaults.Description},
      {&edtXMLtagImageUrl, "edtXMLtagImageUrl", ZvTrNoop("Product image URL tag:"), defaults.ImageUrl},
      {&edtXMLtagWeight, "edtXMLtagWeight", ZvTrNoop("Product weight tag:"), defaults.Weight},
      {&edtXMLtagQuantity, "edtXMLtagQuantity", ZvTrNoop("Product quantity tag:"), defaults.Quantity},
      {&edtXMLtagProductUrl, "edtXMLtagProductUrl", ZvTrNoop("Product URL tag:"), defaults.ProductUrl},
  };
  for (const auto& b : boxes) {
    auto* edit = new QLineEdit(b.value, page);
    edit->setObjectName(QString::fromLatin1(b.name));
    *b.box = edit;
    FTagBoxes << edit;
    form->addRow(Label(b.label, edit, page), edit);
    // The box already has its text, so connecting it causes no refresh yet. RefreshXmlPreview
    // reads all the tag boxes and the preview label, and some of these do not exist at this point.
    connect(edit, &QLineEdit::textChanged, this, &TZvDialogExportCatalogs::RefreshXmlPreview);
  }
  row->addLayout(form, 1);
  auto* preview = new QGroupBox(QString::fromUtf8(ZvTrNoop("Preview")), page);
  preview->setObjectName(QStringLiteral("gbxXMLPreview"));
  auto* previewLayout = new QVBoxLayout(preview);
  lblXMLtagCatalog = new QLabel(preview);
  lblXMLtagCatalog->setObjectName(QStringLiteral("lblXMLtagCatalog"));
  // As rich text, the tags in the preview could be taken for markup and vanish from view.
  lblXMLtagCatalog->setTextFormat(Qt::PlainText);
  lblXMLtagCatalog->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont mono = lblXMLtagCatalog->font();
  // The hint helps the font system find a fixed-width font when no family has the name set next.
  mono.setStyleHint(QFont::Monospace);
  mono.setFamily(QStringLiteral("monospace"));
  lblXMLtagCatalog->setFont(mono);
  previewLayout->addWidget(lblXMLtagCatalog, 1);
  row->addWidget(preview, 1);
  layout->addLayout(row, 1);
  return page;
}

// Builds the progress page. The bars get their ranges in ExportProducts, once the numbers of
// catalogues and products are known.
QWidget* TZvDialogExportCatalogs::BuildExportPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabExport"));
  auto* layout = new QVBoxLayout(page);
  lblExportStatus = new QLabel(QString::fromUtf8(ZvTrNoop("Export in progress, please wait...")), page);
  lblExportStatus->setObjectName(QStringLiteral("lblExportStatus"));
  layout->addWidget(lblExportStatus);
  lblCatalogProgress = new QLabel(QString::fromUtf8(ZvTrNoop("Catalogs")), page);
  lblCatalogProgress->setObjectName(QStringLiteral("lblCatalogProgress"));
  pbCatalogs = new QProgressBar(page);
  pbCatalogs->setObjectName(QStringLiteral("pbCatalogs"));
  lblProductProgress = new QLabel(QString::fromUtf8(ZvTrNoop("Products")), page);
  lblProductProgress->setObjectName(QStringLiteral("lblProductProgress"));
  pbProducts = new QProgressBar(page);
  pbProducts->setObjectName(QStringLiteral("pbProducts"));
  layout->addWidget(lblCatalogProgress);
  layout->addWidget(pbCatalogs);
  layout->addWidget(lblProductProgress);
  layout->addWidget(pbProducts);
  layout->addStretch(1);
  return page;
}

// Without a handler the answer is mrOk. The question about replacing a file goes on only with
// mrYes, so in that case it counts as a refusal.
int TZvDialogExportCatalogs::Message(int kind, const QString& text, int flags, const QString& msgId) {
  return FMessage ? FMessage(kind, text, flags, msgId) : mrOk;
}

// Changes the page and puts the focus on its first input; the progress page has none. The buttons
// below are not touched, so each caller has to set Back, Next and Cancel to suit the page.
void TZvDialogExportCatalogs::ShowPage(QWidget* page) {
  pgcExportWiz->setCurrentWidget(page);
  if (page == TabCatalogs) lvwCatalogs->setFocus();
  else if (page == TabCSV) cbxCSVseparator->setFocus();
  else if (page == TabXML) edtXMLtagCatalog->setFocus();
}

// Brings the file name and the two texts that contain it in line with the format. It must run at
// each change of format, because btnNextClick looks for an existing file under sExportFileName.
// The format is saved when store is true, that is, on a user's click.
void TZvDialogExportCatalogs::FormatClick(bool csv, bool store) {
  if (store) SettingsIni().WriteBool(kExportSection, kCsv, csv);
  sExportFileName = ExportFileName(!csv);
  lblFilenamePath->setText(FillTextArgs(ZvTr("Select the location where to export the %s file"), {sExportFileName}));
  rbtExportImages->setText(FillTextArgs(ZvTr("Export product image files with the %s file"), {sExportFileName}));
}

// Presets what goes with the picture choice: image files bring large pictures and the long
// description, URLs bring small pictures and the short one. The user can still change both
// afterwards, until one of the two picture buttons is clicked again.
void TZvDialogExportCatalogs::PictureOptionClick() {
  const bool files = rbtExportImages->isChecked();
  cbxImageSize->setCurrentIndex(files ? 1 : 0);
  (files ? rbtLongDesc : rbtShortDesc)->setChecked(true);
}

void TZvDialogExportCatalogs::btnBrowseExportPathClick() {
  if (!FPickFolder) return;
  const QString folder = FPickFolder(lblFilenamePath->text(), edtExportPath->text());
  if (folder.isEmpty()) return;
  // The box and the setting hold the path in the platform's own form; the places that use it as a
  // folder convert it back with fromNativeSeparators.
  edtExportPath->setText(QDir::toNativeSeparators(folder));
  SettingsIni().WriteString(kExportSection, kLastPath, edtExportPath->text());
}

void TZvDialogExportCatalogs::btnOpenDstFolderClick() {
  // The button appears after the run, when the first page can no longer be reached, so the box
  // still holds the folder that was exported to.
  if (FOpenFolder) FOpenFolder(QDir::fromNativeSeparators(edtExportPath->text()));
}

// Returns all rows in their order on screen, unticked ones included with a false flag. The
// position in the list carries the column order chosen with MoveField.
QList<TZvCsvField> TZvDialogExportCatalogs::CsvFields() const {
  QList<TZvCsvField> fields;
  for (int i = 0; i < lvwCsvFields->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = lvwCsvFields->topLevelItem(i);
    fields.append({row->data(0, kDataRole).toInt(), row->checkState(0) == Qt::Checked});
  }
  return fields;
}

// Gives the ticked topics in list order. The cast undoes the one in the constructor, so both must
// use the same pointer type.
QList<TZvTopic*> TZvDialogExportCatalogs::CheckedCatalogs() const {
  QList<TZvTopic*> list;
  for (int i = 0; i < lvwCatalogs->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = lvwCatalogs->topLevelItem(i);
    if (row->checkState(0) == Qt::Checked) list << reinterpret_cast<TZvTopic*>(row->data(0, kDataRole).value<quintptr>());
  }
  return list;
}

// Trims each name, so " price " becomes "price" and a box with nothing but blanks counts as empty.
// Preview, check and export all read the tags here and so see the same names.
TZvXmlTags TZvDialogExportCatalogs::Tags() const {
  TZvXmlTags t;
  t.Catalog = edtXMLtagCatalog->text().trimmed();
  t.Product = edtXMLtagProduct->text().trimmed();
  t.Reference = edtXMLtagReference->text().trimmed();
  t.Designation = edtXMLtagDesignation->text().trimmed();
  t.Price = edtXMLtagPrice->text().trimmed();
  t.Tax = edtXMLtagProductTax->text().trimmed();
  t.Description = edtXMLtagDescription->text().trimmed();
  t.ImageUrl = edtXMLtagImageUrl->text().trimmed();
  t.Weight = edtXMLtagWeight->text().trimmed();
  t.Quantity = edtXMLtagQuantity->text().trimmed();
  t.ProductUrl = edtXMLtagProductUrl->text().trimmed();
  return t;
}

// Copies the state of all pages into one value. The settings of both formats are filled in
// whichever is chosen; Xml tells them apart.
TZvCatalogExportOptions TZvDialogExportCatalogs::Options() const {
  TZvCatalogExportOptions o;
  o.Xml = rbtFormatXML->isChecked();
  o.Folder = QDir::fromNativeSeparators(edtExportPath->text());
  o.PictureFiles = rbtExportImages->isChecked();
  o.LargePictures = cbxImageSize->currentIndex() == 1;
  o.LongDescription = rbtLongDesc->isChecked();
  o.SiteUrl = sSiteUrl;
  o.Csv.Separator = cbxCSVseparator->currentText();
  o.Csv.Quotes = chkCSVQuotes->isChecked();
  o.CsvHeader = chkCVSheader->isChecked();
  o.Fields = CsvFields();
  o.Tags = Tags();
  return o;
}

// Runs the current fields and format through MakeCsvHeader, so a change of order, ticks, separator
// or quotes shows at once.
void TZvDialogExportCatalogs::RefreshCsvSample() {
  TZvCsvFormat format;
  format.Separator = cbxCSVseparator->currentText();
  format.Quotes = chkCSVQuotes->isChecked();
  lblCsvSample->setText(ZvTr("Format example : ") + QStringLiteral("   ") + MakeCsvHeader(CsvFields(), format));
}

void TZvDialogExportCatalogs::RefreshXmlPreview() { lblXMLtagCatalog->setText(XmlTagsPreview(Tags())); }

// Moves the selected field one row, up for -1 and down for 1, by exchanging it with its neighbour.
// A move past either end does nothing: from row 0 up gives -1, and from row 4 of 5 down gives 5,
// which equals the row count.
void TZvDialogExportCatalogs::MoveField(int delta) {
  QTreeWidgetItem* current = lvwCsvFields->currentItem();
  // A row can be current without being selected; it is then not highlighted, and moving it would
  // surprise the user.
  if (!current || !current->isSelected()) return;
  const int from = lvwCsvFields->indexOfTopLevelItem(current);
  const int to = from + delta;
  if (to < 0 || to >= lvwCsvFields->topLevelItemCount()) return;
  FFilling = true;
  ListViewExchangeItems(lvwCsvFields, from, to, true);
  FFilling = false;
  // The selection follows the field to its new row, so clicking again moves the same field
  // further.
  lvwCsvFields->setCurrentItem(lvwCsvFields->topLevelItem(to));
  RefreshCsvSample();
}

// Returns from either settings page to the first one. The widgets are kept, so everything entered
// there is still present when the user goes forward again.
void TZvDialogExportCatalogs::btnBackClick() {
  btnNext->show();
  if (pgcExportWiz->currentWidget() == TabCSV || pgcExportWiz->currentWidget() == TabXML) {
    ShowPage(TabCatalogs);
    btnBack->hide();
    btnNext->setText(ZvTr("Next >"));
  }
}

// Acts on the page that was shown when the button was clicked. A check that fails shows a message,
// puts the focus on the input concerned where there is one, and leaves the page as it is.
void TZvDialogExportCatalogs::btnNextClick() {
  QWidget* page = pgcExportWiz->currentWidget();
  if (page == TabCatalogs) {
    const QList<TZvTopic*> catalogs = CheckedCatalogs();
    if (catalogs.isEmpty()) {
      Message(mtWarning, ZvTr("Please select at least one catalog"));
      lvwCatalogs->setFocus();
      return;
    }
    const QString folder = QDir::fromNativeSeparators(edtExportPath->text());
    // Checked at each pass, because the folder may come from the settings or may have been removed
    // since it was picked.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
      Message(mtWarning, ZvTr("Please click on the \"Browse\" button to choose the location where to export your "
                              "catalog products."));
      btnBrowseExportPath->setFocus();
      return;
    }
    if (QFileInfo::exists(QDir(folder).filePath(sExportFileName))) {
      const QString text = FillTextArgs(
          ZvTr("The file %s already exists in the directory you selected.<br><br>Do you want to replace it?"),
          {sExportFileName});
      // Anything other than Yes, including closing the box, keeps the user on this page with the
      // existing file untouched.
      if (Message(mtWarning, text, smeYesNo | smeNotAgain, QStringLiteral("exportCat")) != mrYes) return;
    }
    pbCatalogs->setMaximum(int(catalogs.size()));
    // The page of the other format is skipped, and its settings keep their values.
    const bool xml = rbtFormatXML->isChecked();
    if (xml) RefreshXmlPreview();
    else RefreshCsvSample();
    ShowPage(xml ? TabXML : TabCSV);
    btnBack->show();
    btnNext->setText(ZvTr("Export"));
    return;
  }
  if (page == TabXML) {
    // A negative result means that all the names can be used. Otherwise it is the place of the bad
    // box in FTagBoxes, which gets the focus with its text selected for retyping.
    const int bad = InvalidXmlTag(Tags());
    if (bad >= 0) {
      Message(mtWarning, bad == 0 ? ZvTr("Please enter the main catalog tag: letters, digits, \"_\", \"-\" or \".\", "
                                         "beginning with a letter or \"_\".")
                                  : ZvTr("This tag name cannot be used in an XML file: use letters, digits, \"_\", "
                                         "\"-\" or \".\", beginning with a letter or \"_\"."));
      FTagBoxes.at(bad)->setFocus();
      FTagBoxes.at(bad)->selectAll();
      return;
    }
  }
  // The first page has returned above, so one click cannot both open a settings page and start the
  // export.
  if (page == TabCSV || page == TabXML) ExportProducts();
}

// Runs the export on the window's thread and returns whether it succeeded. Without a current site
// it returns false before anything on screen has changed. Once it has begun there is no way back
// to the earlier pages: Back and Next are hidden and stay so.
bool TZvDialogExportCatalogs::ExportProducts() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return false;
  ShowPage(TabExport);
  btnBack->hide();
  btnNext->hide();
  btnCancel->setText(ZvTr("Close"));
  // The progress function handles waiting events during the run, so an enabled button could be
  // clicked and reject the dialog while Run is still working.
  btnCancel->setEnabled(false);
  lblExportStatus->setText(ZvTr("Export in progress, please wait..."));

  const QList<TZvTopic*> catalogs = CheckedCatalogs();
  pbCatalogs->setMinimum(0);
  pbCatalogs->setMaximum(int(catalogs.size()));
  pbCatalogs->setValue(0);
  // The options are copied out of the widgets before the run starts, so events handled during it
  // do not alter them.
  TZvCatalogExport run(*site, Options());
  // One function reports both kinds of progress, told apart by product. A call with (1, 3, 5, 20)
  // shows "Products (5/20)"; with (2, 3, 0, 20) the product is 0 and it shows "Catalogs (2/3)".
  const bool ok = run.Run(catalogs, [this](int catalog, int count, int product, int products) {
    if (product > 0) {
      pbProducts->setMinimum(0);
      pbProducts->setMaximum(products);
      pbProducts->setValue(product);
      lblProductProgress->setText(ZvTr("Products") + QStringLiteral(" (%1/%2)").arg(product).arg(products));
    } else {
      pbCatalogs->setValue(catalog);
      lblCatalogProgress->setText(ZvTr("Catalogs") + QStringLiteral(" (%1/%2)").arg(catalog).arg(count));
    }
    // The run keeps the window's thread busy, so without this call the bars and labels would not
    // repaint until it ended.
    AppServices().ProcessMessages();
  });
  // From here on the field holds what FilePath gives rather than the bare name set by FormatClick.
  // The check for an existing file, which needs the bare name, cannot be reached again in this
  // dialog.
  sExportFileName = run.FilePath();
  if (ok) {
    lblExportStatus->setText(ZvTr("Export successfully completed."));
    // Fills both bars, in case the last report came before the end. After a failure they stay
    // where the run stopped.
    pbCatalogs->setValue(pbCatalogs->maximum());
    pbProducts->setValue(pbProducts->maximum());
  } else {
    lblExportStatus->setText(ZvTr("The export failed."));
    Message(mtError, run.Error());
  }
  // Shown after a failure as well as after a success.
  btnOpenDstFolder->show();
  btnCancel->setEnabled(true);
  // Next was the default button and is now hidden, so Enter is given to Close.
  btnCancel->setDefault(true);
  btnCancel->setFocus();
  return ok;
}
