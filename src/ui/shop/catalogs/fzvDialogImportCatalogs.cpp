/*
 * A wizard brings the products of a CSV or XML file into a catalogue of the current site. Start
 * fills the catalogue list and asks for the file; LoadFile reads it, decides between CSV and XML
 * and enables Next; btnNextClick then leads through the options to the CSV or the XML page. Those
 * pages turn the user's choices into column numbers or tag paths, which a check validates before
 * RunCsv or RunXml feeds the products one by one to a TZvCatalogImport. Both runs stand between
 * BeginRun, which locks the navigation, and EndRun, which shows the totals and unlocks Close. The
 * file's lines, the parsed XML and the remembered column positions are shared by these steps, so a
 * file has to be loaded before a page that reads them is shown.
 */
#include "fzvDialogImportCatalogs.h"
#include "uzvNamedWidget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "fzvDialogSME.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvCatalogExport.h"
#include "uzvFolders.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Section of the settings that holds the last folder, the update option and, under a key made from
// the file's path, the column choice of a CSV file.
const QString kImportSection = QStringLiteral("DlgImportCat");
const QString kImportLastPath = QStringLiteral("LastPath");
const QString kUpdateOption = QStringLiteral("UpdateOption");
// One role serves three widgets with different data: catalogue pointers in cbxCatalog, tag
// pointers in tvXML and field codes in lbxXmlImportedFields.
constexpr int kImportDataRole = Qt::UserRole;
const char* const kDoneTitle = ZvTrNoop("Import successfully completed.");
// Layout numbers offered, kept as text because the combo box is searched by text. The range of the
// spin box follows from their count, so a new entry needs no change there.
const char* const kLayouts[] = {"0", "2", "4", "5"};

// The XML field kinds in the kind list's order, by their codes.
const char* const kXmlKinds[] = {ZvTrNoop("Product name"),      ZvTrNoop("Product price"),
                                 ZvTrNoop("Product description"), ZvTrNoop("Product reference"),
                                 ZvTrNoop("Product image"),     ZvTrNoop("Product weight"),
                                 ZvTrNoop("Product quantity")};

// The text goes in as it stands, untranslated; the buddy gets the focus when the label's shortcut
// key is used.
QLabel* ImportLabel(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(buddy);
  return label;
}

// "can not" written as one word, in the translated text too.
QString CannotText(const char* text) {
  // The replacement is made after translation. A text without "can not" comes back unchanged, and
  // just the first occurrence is joined.
  QString s = ZvTr(text);
  const qsizetype at = s.indexOf(QLatin1String("can not"));
  if (at >= 0) s.replace(at, 7, QStringLiteral("cannot"));
  return s;
}

} // namespace

// Builds all pages first, since the later lines use their controls, then calls FormCreated, and
// fills the lists of data last. FXML starts as an empty parser, so it can be dereferenced before a
// file is loaded.
TZvDialogImportCatalogs::TZvDialogImportCatalogs(QWidget* owner, TZvTopic* defaultCatalog, bool autoClose)
    : TZvCustomForm(owner), FXML(std::make_unique<TXMLParser>()), FTopic(defaultCatalog), FAutoClose(autoClose) {
  setObjectName(QStringLiteral("TZvDialogImportCatalogs"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Catalog Import")));
  // Messages and the file choice go through replaceable functions, so that the wizard can run
  // without showing these windows.
  FMessage = [](int kind, const QString& text) { zvMessageDlg(text, kind, mbOK); };
  FPickFile = [this](const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };

  auto* root = new QVBoxLayout(this);
  pnlWizIntro = Named(new QWidget(this), "pnlWizIntro");
  auto* intro = new QHBoxLayout(pnlWizIntro);
  lblWizStepTitle = Named(new QLabel(pnlWizIntro), "lblWizStepTitle");
  QFont bold = lblWizStepTitle->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  lblWizStepTitle->setFont(bold);
  intro->addWidget(lblWizStepTitle);
  root->addWidget(pnlWizIntro);

  pgcImportWiz = Named(new QStackedWidget(this), "pgcImportWiz");
  TabCatalogs = BuildFilePage();
  tabUpdateOption = BuildOptionsPage();
  TabCSV = BuildCsvPage();
  TabXML = BuildXmlPage();
  TabImport = BuildImportPage();
  // ShowPage picks the step title by page index, so this order has to match the order of its
  // titles.
  for (QWidget* page : {TabCatalogs, tabUpdateOption, TabCSV, TabXML, TabImport}) pgcImportWiz->addWidget(page);
  root->addWidget(pgcImportWiz, 1);

  auto* bar = new QHBoxLayout;
  btnBack = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("< Back")), this), "btnBack");
  btnBack->hide();
  btnNext = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Next >")), this), "btnNext");
  btnNext->setDefault(true);
  // Stays off until LoadFile has read a file with something other than blanks in it.
  btnNext->setEnabled(false);
  btnCancel = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this), "btnCancel");
  btnEnd = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Close")), this), "btnEnd");
  btnEnd->hide();
  bar->addStretch(1);
  bar->addWidget(btnBack);
  bar->addWidget(btnNext);
  bar->addWidget(btnCancel);
  bar->addWidget(btnEnd);
  root->addLayout(bar);
  connect(btnNext, &QPushButton::clicked, this, &TZvDialogImportCatalogs::btnNextClick);
  connect(btnBack, &QPushButton::clicked, this, &TZvDialogImportCatalogs::btnBackClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnEnd, &QPushButton::clicked, this, &QDialog::accept);

  // With automatic closing the target is fixed by the caller, so the user can't choose another
  // catalogue.
  cbxCatalog->setEnabled(!FAutoClose);
  resize(760, 600);
  FormCreated();
  // Entries that are data, filled once the texts are translated.
  cbxCSVseparator->addItems({QStringLiteral(";"), QStringLiteral(",")});
  // These changes fire editTextChanged, but RefreshCsvLists returns at once because no file name
  // is set yet.
  cbxCSVseparator->setCurrentText(QStringLiteral(","));
  cbxCSVQuote->addItems({QStringLiteral("\""), QStringLiteral("'"), QString()});
  // Entry 2 is the empty one: no quote character until LoadFile guesses one or the user picks one.
  cbxCSVQuote->setCurrentIndex(2);
  const QString dir = UIDir() + QStringLiteral("layout/");
  for (const char* value : kLayouts) {
    // The picture's number is the layout plus 20: layout 4 uses nl24.png. When the picture is
    // absent the entry shows its number alone.
    const QString file = dir + QStringLiteral("nl%1.png").arg(QString::fromLatin1(value).toInt() + 20);
    cbxBrickLayout->addItem(QFileInfo::exists(file) ? QIcon(file) : QIcon(), QString::fromLatin1(value));
  }
  // The code stored with each kind is its index in kXmlKinds. AddXmlField copies it to the list of
  // imported fields, and CheckXmlPage uses it as an index into its paths.
  for (int code = 0; code < 7; ++code) cbxXmlFieldType->addItem(ZvTr(kXmlKinds[code]), code);
  ShowPage(TabCatalogs);
}

// Defined here, where TXMLParser is a complete type, as std::unique_ptr needs it to delete the
// parser.
TZvDialogImportCatalogs::~TZvDialogImportCatalogs() = default;

QWidget* TZvDialogImportCatalogs::BuildFilePage() {
  auto* page = Named(new QWidget(this), "TabCatalogs");
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  cbxCatalog = Named(new QComboBox(page), "cbxCatalog");
  form->addRow(Named(ImportLabel(ZvTrNoop("Import to:"), cbxCatalog, page), "lblCatalog"), cbxCatalog);
  auto* fileRow = new QHBoxLayout;
  edtImportFilename = Named(new QLineEdit(page), "edtImportFilename");
  // The name can be set by LoadFile only, so it belongs to the content that was read; an empty
  // text means that no file has been chosen.
  edtImportFilename->setReadOnly(true);
  btnBrowseImportFile = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), page), "btnBrowseImportFile");
  fileRow->addWidget(edtImportFilename, 1);
  fileRow->addWidget(btnBrowseImportFile);
  form->addRow(Named(ImportLabel(ZvTrNoop("File to import:"), edtImportFilename, page), "lblImportFilename"), fileRow);
  layout->addLayout(form);
  mmoContentPreview = Named(new QPlainTextEdit(page), "mmoContentPreview");
  mmoContentPreview->setReadOnly(true);
  mmoContentPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Named(ImportLabel(ZvTrNoop("File content:"), mmoContentPreview, page), "lblContentPreview"));
  layout->addWidget(mmoContentPreview, 1);
  connect(btnBrowseImportFile, &QPushButton::clicked, this, &TZvDialogImportCatalogs::btnBrowseImportFileClick);
  return page;
}

QWidget* TZvDialogImportCatalogs::BuildOptionsPage() {
  auto* page = Named(new QWidget(this), "tabUpdateOption");
  auto* layout = new QVBoxLayout(page);
  auto* group = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Existing products (same reference)")), page), "gbxUpdateOption");
  auto* g = new QVBoxLayout(group);
  rbtUOSkip = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Do not change existing product")), group), "rbtUOSkip");
  rbtUOPriceStock = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Update price && stock")), group), "rbtUOPriceStock");
  rbtUOAll = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Update all (name, description, price...)")), group),
                   "rbtUOAll");
  rbtUOSkip->setChecked(true);
  for (QRadioButton* b : {rbtUOSkip, rbtUOPriceStock, rbtUOAll}) g->addWidget(b);
  layout->addWidget(group);
  auto* row = new QHBoxLayout;
  cbxBrickLayout = Named(new QComboBox(page), "cbxBrickLayout");
  cbxBrickLayout->setIconSize(QSize(64, 40));
  spinBrickLayout = Named(new QSpinBox(page), "spinBrickLayout");
  // The spin box counts positions in the layout list, 0 to 3, not layout numbers: position 3 is
  // layout 5.
  spinBrickLayout->setRange(0, int(std::size(kLayouts)) - 1);
  row->addWidget(Named(ImportLabel(ZvTrNoop("Layout for imported products:"), cbxBrickLayout, page), "lblBrickLayout"));
  row->addWidget(cbxBrickLayout);
  row->addWidget(spinBrickLayout);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addStretch(1);
  // The two boxes drive each other. The loop ends by itself, because setting a value that is
  // already there emits no signal.
  connect(spinBrickLayout, &QSpinBox::valueChanged, cbxBrickLayout, &QComboBox::setCurrentIndex);
  // Index -1 means that no layout is selected; the spin box can't show that and keeps its number.
  connect(cbxBrickLayout, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) spinBrickLayout->setValue(i);
  });
  return page;
}

QWidget* TZvDialogImportCatalogs::BuildCsvPage() {
  auto* page = Named(new QWidget(this), "TabCSV");
  auto* layout = new QVBoxLayout(page);
  auto* opts = new QHBoxLayout;
  cbxCSVseparator = Named(new QComboBox(page), "cbxCSVseparator");
  cbxCSVseparator->setEditable(true);
  cbxCSVQuote = Named(new QComboBox(page), "cbxCSVQuote");
  cbxCSVQuote->setEditable(true);
  opts->addWidget(Named(ImportLabel(ZvTrNoop("Separator:"), cbxCSVseparator, page), "lblCSVseparator"));
  opts->addWidget(cbxCSVseparator);
  opts->addWidget(Named(ImportLabel(ZvTrNoop("Quote:"), cbxCSVQuote, page), "lblCSVQuote"));
  opts->addWidget(cbxCSVQuote);
  opts->addStretch(1);
  layout->addLayout(opts);
  chkCVSheader = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Ignore first line of the file")), page), "chkCVSheader");
  layout->addWidget(chkCVSheader);
  auto* pos = new QHBoxLayout;
  lblCsvLinePos = Named(new QLabel(page), "lblCsvLinePos");
  imgMoveUp = ShopControls::SpeedButton(page, "imgMoveUp", ZvTrNoop("Previous line"), "arrow-up");
  imgMoveDown = ShopControls::SpeedButton(page, "imgMoveDown", ZvTrNoop("Next line"), "arrow-down");
  pos->addWidget(lblCsvLinePos);
  pos->addWidget(imgMoveUp);
  pos->addWidget(imgMoveDown);
  pos->addStretch(1);
  layout->addLayout(pos);
  auto* form = new QFormLayout;
  // The table holds addresses of the members, so the loop can create each combo box and store it
  // in its own field.
  const struct {
    QComboBox** box;
    const char* name;
    const char* label;
  } lists[] = {
      {&cbxCsvRef, "cbxCsvRef", ZvTrNoop("(*) Product reference =")},
      {&cbxCsvName, "cbxCsvName", ZvTrNoop("(*) Product name =")},
      {&cbxCsvPrice, "cbxCsvPrice", ZvTrNoop("(*) Product price =")},
      {&cbxCsvDescr, "cbxCsvDescr", ZvTrNoop("Product description =")},
      {&cbxCsvImage, "cbxCsvImage", ZvTrNoop("Product image =")},
      {&cbxCsvWeight, "cbxCsvWeight", ZvTrNoop("Product weight =")},
      {&cbxCsvQuantity, "cbxCsvQuantity", ZvTrNoop("Product quantity =")},
  };
  // The fixed minimum length keeps a long value of the file, such as a description, from widening
  // the page.
  for (const auto& l : lists) {
    *l.box = Named(new QComboBox(page), l.name);
    (*l.box)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (*l.box)->setMinimumContentsLength(30);
    form->addRow(ImportLabel(l.label, *l.box, page), *l.box);
  }
  layout->addLayout(form);
  layout->addStretch(1);
  // Typing another separator splits the previewed line anew. FLoading holds this back while
  // LoadFile sets quote and separator, otherwise the lists would be filled with one of the two
  // still old.
  connect(cbxCSVseparator, &QComboBox::editTextChanged, this, [this] {
    if (!FLoading) RefreshCsvLists(true);
  });
  connect(cbxCSVQuote, &QComboBox::editTextChanged, this, [this] {
    if (!FLoading) RefreshCsvLists(true);
  });
  // Ticking this moves the preview off the first line when it stands there; see RefreshCsvLists.
  connect(chkCVSheader, &QCheckBox::toggled, this, [this] { RefreshCsvLists(true); });
  connect(imgMoveUp, &QToolButton::clicked, this, [this] { MovePreview(-1); });
  connect(imgMoveDown, &QToolButton::clicked, this, [this] { MovePreview(1); });
  // The box may be too narrow for the value, so the tooltip carries it in full.
  connect(cbxCsvRef, &QComboBox::currentIndexChanged, this, [this] { cbxCsvRef->setToolTip(cbxCsvRef->currentText()); });
  return page;
}

QWidget* TZvDialogImportCatalogs::BuildXmlPage() {
  auto* page = Named(new QWidget(this), "TabXML");
  auto* layout = new QHBoxLayout(page);
  tvXML = Named(new QTreeWidget(page), "tvXML");
  tvXML->setHeaderHidden(true);
  layout->addWidget(tvXML, 1);
  auto* right = new QVBoxLayout;
  GroupBox2 = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Field information")), page), "GroupBox2");
  auto* g = new QVBoxLayout(GroupBox2);
  mmoXMLval = Named(new QPlainTextEdit(GroupBox2), "mmoXMLval");
  mmoXMLval->setReadOnly(true);
  mmoXMLval->setMaximumHeight(80);
  g->addWidget(mmoXMLval);
  auto* kindRow = new QHBoxLayout;
  cbxXmlFieldType = Named(new QComboBox(GroupBox2), "cbxXmlFieldType");
  sbtAddXmlField = ShopControls::SpeedButton(GroupBox2, "sbtAddXmlField", ZvTrNoop("Import this field"), "plus");
  kindRow->addWidget(
      Named(ImportLabel(ZvTrNoop("Selected field is :"), cbxXmlFieldType, GroupBox2), "lblXmlFieldType"));
  kindRow->addWidget(cbxXmlFieldType, 1);
  kindRow->addWidget(sbtAddXmlField);
  g->addLayout(kindRow);
  // Off until SelectXmlNode meets an element without children, the kind that can hold a value.
  GroupBox2->setEnabled(false);
  right->addWidget(GroupBox2);
  lbxXmlImportedFields = Named(new QListWidget(page), "lbxXmlImportedFields");
  auto* listRow = new QHBoxLayout;
  sbtDeleteXmlField = ShopControls::SpeedButton(page, "sbtDeleteXmlField", ZvTrNoop("Not imported"), "minus");
  right->addWidget(
      Named(ImportLabel(ZvTrNoop("List of imported fields"), lbxXmlImportedFields, page), "lblXmlImportedFields"));
  listRow->addWidget(lbxXmlImportedFields, 1);
  listRow->addWidget(sbtDeleteXmlField, 0, Qt::AlignTop);
  right->addLayout(listRow, 1);
  layout->addLayout(right, 1);
  // The signal also gives the previous node, which isn't needed. The new one is null when the tree
  // is emptied, and SelectXmlNode copes with that.
  connect(tvXML, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { SelectXmlNode(node); });
  connect(sbtAddXmlField, &QToolButton::clicked, this, &TZvDialogImportCatalogs::AddXmlField);
  connect(sbtDeleteXmlField, &QToolButton::clicked, this, &TZvDialogImportCatalogs::DeleteXmlField);
  return page;
}

QWidget* TZvDialogImportCatalogs::BuildImportPage() {
  auto* page = Named(new QWidget(this), "TabImport");
  auto* layout = new QVBoxLayout(page);
  lblProductProgress = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Products")), page), "lblProductProgress");
  pgbProducts = Named(new QProgressBar(page), "pgbProducts");
  layout->addWidget(lblProductProgress);
  layout->addWidget(pgbProducts);
  pnlResultWarning = Named(new QWidget(page), "pnlResultWarning");
  auto* grid = new QGridLayout(pnlResultWarning);
  lblTotalImported = Named(new QLabel(pnlResultWarning), "lblTotalImported");
  lblTotalUpdated = Named(new QLabel(pnlResultWarning), "lblTotalUpdated");
  lblTotalIgnored = Named(new QLabel(pnlResultWarning), "lblTotalIgnored");
  cbxCsvLinesIgnored = Named(new QComboBox(pnlResultWarning), "cbxCsvLinesIgnored");
  lblCsvLinesIgnored =
      Named(ImportLabel(ZvTrNoop("List of lines/products ignored in the file :"), cbxCsvLinesIgnored, pnlResultWarning),
            "lblCsvLinesIgnored");
  grid->addWidget(lblTotalImported, 0, 0, 1, 2);
  grid->addWidget(lblTotalUpdated, 1, 0, 1, 2);
  grid->addWidget(lblTotalIgnored, 2, 0, 1, 2);
  grid->addWidget(lblCsvLinesIgnored, 3, 0);
  grid->addWidget(cbxCsvLinesIgnored, 3, 1);
  grid->setColumnStretch(2, 1);
  // Totals and notes stay hidden during the run; EndRun fills them and decides which of them to
  // show.
  pnlResultWarning->hide();
  layout->addWidget(pnlResultWarning);
  mmoImportNotes = Named(new QPlainTextEdit(page), "mmoImportNotes");
  mmoImportNotes->setReadOnly(true);
  mmoImportNotes->hide();
  layout->addWidget(mmoImportNotes, 1);
  layout->addStretch(1);
  return page;
}

void TZvDialogImportCatalogs::Message(int kind, const QString& text) {
  if (FMessage) FMessage(kind, text);
}

// Titles are translated each time a page is shown. The import page gets no focus here, as its
// Close button is still disabled; EndRun gives it the focus later.
void TZvDialogImportCatalogs::ShowPage(QWidget* page) {
  static const char* const titles[] = {ZvTrNoop("Select File to Import"), ZvTrNoop("Import Options"),
                                       ZvTrNoop("CSV Import"), ZvTrNoop("XML Import"),
                                       ZvTrNoop("Importing products, please wait...")};
  pgcImportWiz->setCurrentWidget(page);
  lblWizStepTitle->setText(ZvTr(titles[pgcImportWiz->currentIndex()]));
  if (page == TabCatalogs) btnBrowseImportFile->setFocus();
  else if (page == tabUpdateOption) rbtUOSkip->setFocus();
  else if (page == TabCSV) cbxCSVseparator->setFocus();
  else if (page == TabXML) tvXML->setFocus();
}

TZvTopic* TZvDialogImportCatalogs::TargetCatalog() const {
  // The pointer travels as an integer in the item's data. Without a current entry the data is
  // invalid and reads as 0, which gives a null pointer, so callers have to test it.
  return reinterpret_cast<TZvTopic*>(cbxCatalog->currentData(kImportDataRole).value<quintptr>());
}

// Has to be called once, as the catalogues are appended to the list without clearing it. It stops
// early when the site has no catalogue or when no file was chosen.
void TZvDialogImportCatalogs::Start() {
  int position = -1;
  if (TZvSite* site = AppServices().CurrentSite()) {
    for (TZvTopic* t : ExportableCatalogs(*site)) {
      // The count before the item is added is the index it will get.
      if (t == FTopic) position = cbxCatalog->count();
      cbxCatalog->addItem(t->GetTopicName(), QVariant::fromValue(quintptr(t)));
    }
  }
  if (cbxCatalog->count() == 0) {
    Message(mtInformation, ZvTr("Add a catalog to your website before using the product import function."));
    return;
  }
  btnBrowseImportFileClick();
  if (edtImportFilename->text().isEmpty()) return;
  // When the default catalogue isn't in the list, position is still -1 and the first entry is
  // taken.
  cbxCatalog->setCurrentIndex(std::max(position, 0));
  nProductsImported = nProductsUpdated = nProductsIgnored = 0;
}

void TZvDialogImportCatalogs::btnBrowseImportFileClick() {
  if (!FPickFile) return;
  const QString path =
      FPickFile(ZvTr("Select a catalog file"), SettingsIni().ReadString(kImportSection, kImportLastPath, QString()),
                ZvTr("Catalog files (csv,xml,txt)") + QStringLiteral(" (*.csv *.txt *.xml)"));
  // A cancelled dialog gives an empty path; that and a path which isn't a file leave the file
  // loaded before as it is.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  LoadFile(path);
}

// Reads the file and prepares both ways of importing it. Name, folder and stored column choice are
// set before reading, so a file that can't be read still shows its name, but its content stays
// empty and Next is disabled.
void TZvDialogImportCatalogs::LoadFile(const QString& path) {
  edtImportFilename->setText(QDir::toNativeSeparators(path));
  SettingsIni().WriteString(kImportSection, kImportLastPath, QFileInfo(path).absolutePath());
  // Positions stored by CheckCsvPage at an earlier import of the same file, in the order of
  // CsvLists. They have to be there before the lists are filled.
  FCsvPositions = SplitColumnChoice(SettingsIni().ReadString(kImportSection, ImportFileKey(path), QString()));
  FFileContent.clear();
  FFileLines.clear();
  try {
    // The content was cleared just before, so a failure can't leave the text of the previous file
    // behind.
    FFileContent = DecodeImportText(LoadFileBytes(path));
  } catch (...) {
    Message(mtError, ZvTr("The file %1 could not be read.").arg(QDir::toNativeSeparators(path)));
  }
  // The guessed quote and separator are set together, then the lists filled once.
  const QString quote = GuessImportQuote(FFileContent);
  mmoContentPreview->setPlainText(FFileContent);
  FFileLines = ImportTextLines(FFileContent);
  // Without a guess, quote and separator keep what they show. The separator is guessed with the
  // quote known, and its present text is handed over as well.
  if (!quote.isEmpty()) {
    FLoading = true;
    cbxCSVQuote->setCurrentText(quote);
    cbxCSVseparator->setCurrentText(GuessImportSeparator(FFileLines, quote, cbxCSVseparator->currentText()));
    FLoading = false;
    RefreshCsvLists(false);
  }
  // One product, or an XML file written on one line, is a file too.
  btnNext->setEnabled(!FFileContent.trimmed().isEmpty());
  // The first character decides, not the file's extension: text that begins with "<" is XML, and a
  // blank before it makes it CSV.
  FImportTypeXML = FFileContent.startsWith(u'<');
  if (btnNext->isEnabled() && FImportTypeXML) {
    // A new parser for each file, so nothing of the previous tree remains. A file that can't be
    // parsed or has no element keeps Next disabled.
    FXML = std::make_unique<TXMLParser>();
    if (!FXML->Parse(FFileContent) || FXML->Count() == 0) {
      btnNext->setEnabled(false);
      Message(mtError, ZvTr("Error in XML file:") + u' ' + QFileInfo(path).fileName());
    }
  }
}

// This order is also that of FCsvPositions and of the string saved in the settings. Changing it
// would give stored choices to the wrong fields.
QList<QComboBox*> TZvDialogImportCatalogs::CsvLists() const {
  return {cbxCsvRef, cbxCsvName, cbxCsvPrice, cbxCsvDescr, cbxCsvImage, cbxCsvWeight, cbxCsvQuantity};
}

// Refills the seven lists with the values of the previewed line. keepChoices takes over what the
// lists show now; without it the positions in FCsvPositions are applied, as needed after loading a
// file.
void TZvDialogImportCatalogs::RefreshCsvLists(bool keepChoices) {
  if (FImportTypeXML || edtImportFilename->text().isEmpty()) return;
  TDVWaitCursor wait;
  try {
    // The file is read again at each refresh, so changes made to it in another program show up
    // here.
    FFileLines = ImportTextLines(DecodeImportText(LoadFileBytes(QDir::fromNativeSeparators(edtImportFilename->text()))));
  } catch (...) {
    // Unreadable now: the lines read before stay.
  }
  // With a header the first line can't be previewed, unless it is the only one: index 0 becomes 1
  // as soon as there are two lines.
  const bool header = chkCVSheader->isChecked();
  if (header) {
    if (FFileLines.size() <= 1) nLinePreview = 0;
    else if (nLinePreview == 0) nLinePreview = 1;
  }
  // The file may have become shorter since the last refresh, so the index is brought back into
  // range; an empty file gives 0.
  nLinePreview = std::clamp(nLinePreview, 0, std::max(0, int(FFileLines.size()) - 1));
  // The header isn't counted. In a file of 10 lines, index 1 reads "1/9" with a header and "2/10"
  // without.
  const int n = header ? nLinePreview : nLinePreview + 1;
  const int total = header ? int(FFileLines.size()) - 1 : int(FFileLines.size());
  lblCsvLinePos->setText(ZvTr("Values in lines #%1/%2").arg(n).arg(total));
  const QList<QComboBox*> lists = CsvLists();
  // Has to happen before the lists are cleared below. The positions are list indexes, so 0 is
  // "<not imported>" and 3 is the file's third column.
  if (keepChoices)
    for (int i = 0; i < lists.size(); ++i)
      // A list left with "<not imported>" alone (no separator) keeps the stored choice.
      if (lists[i]->count() > 1) FCsvPositions[i] = std::max(0, lists[i]->currentIndex());
  // Without a separator character there is nothing to split until one is typed.
  const QString sep = cbxCSVseparator->currentText();
  // value() gives an empty string when there is no such line. Separator and quote are one
  // character each, so longer input is cut to its first.
  const QStringList fields = sep.isEmpty() ? QStringList()
                                           : SplitImportCsvLine(FFileLines.value(nLinePreview), sep.at(0),
                                                                cbxCSVQuote->currentText().left(1));
  for (int i = 0; i < lists.size(); ++i) {
    QComboBox* box = lists[i];
    // Clearing and filling would fire currentIndexChanged repeatedly. That is why the tooltip is
    // set by hand after the loop.
    const QSignalBlocker block(box);
    box->clear();
    // The data is the column counted from 0, one less than the list index, and -1 for a field that
    // isn't imported. CsvColumns passes it on as it is.
    box->addItem(ZvTr("<not imported>"), -1);
    for (int f = 0; f < fields.size(); ++f) box->addItem(fields.at(f), f);
    // A line may have fewer fields than the position asks for. With two fields the list has three
    // entries, so position 3 falls back to "<not imported>".
    box->setCurrentIndex(FCsvPositions[i] < box->count() ? FCsvPositions[i] : 0);
  }
  cbxCsvRef->setToolTip(cbxCsvRef->currentText());
}

// Steps that would leave the file, or reach the header line, are ignored. The user's choices
// survive the move, because the refresh keeps them.
void TZvDialogImportCatalogs::MovePreview(int delta) {
  const int lowest = chkCVSheader->isChecked() ? 1 : 0;
  const int next = nLinePreview + delta;
  if (next < lowest || next >= FFileLines.size()) return;
  nLinePreview = next;
  RefreshCsvLists(true);
}

// Joins the names from the top element down, for example "shop.item.price". FindTag takes the same
// form in CheckXmlPage, and the list of imported fields stores it in its texts.
QString TZvDialogImportCatalogs::NodePath(const QTreeWidgetItem* node) {
  QStringList parts;
  for (const QTreeWidgetItem* n = node; n; n = n->parent()) parts.prepend(n->text(0).trimmed());
  return parts.join(u'.');
}

// The nodes hold plain pointers to tags owned by FXML. Once LoadFile has replaced the parser, the
// tree has to be rebuilt before it is used, which btnNextClick does on entering the page.
void TZvDialogImportCatalogs::BuildXmlTree() {
  tvXML->clear();
  // A lambda can't call itself by name, hence the std::function captured by reference. A null
  // parent makes a top-level node.
  std::function<void(const TXMLTag*, QTreeWidgetItem*)> add = [&](const TXMLTag* tag, QTreeWidgetItem* parent) {
    auto* node = parent ? new QTreeWidgetItem(parent, {tag->Name()}) : new QTreeWidgetItem(tvXML, {tag->Name()});
    node->setData(0, kImportDataRole, QVariant::fromValue(quintptr(tag)));
    for (const TXMLTag* child : tag->Children()) add(child, node);
  };
  for (const TXMLTag* top : FXML->Children()) add(top, nullptr);
  tvXML->expandAll();
  // Brings the field box into line with the new tree; without a current node it is emptied and
  // disabled.
  SelectXmlNode(tvXML->currentItem());
}

void TZvDialogImportCatalogs::SelectXmlNode(QTreeWidgetItem* node) {
  const auto* tag = node ? reinterpret_cast<const TXMLTag*>(node->data(0, kImportDataRole).value<quintptr>()) : nullptr;
  // An element with children is a container and can't be imported as a field.
  const bool leaf = tag && node->childCount() == 0;
  GroupBox2->setEnabled(leaf);
  mmoXMLval->clear();
  if (!leaf) return;
  // An element with attributes shows no value.
  if (tag->Attributes().Empty()) mmoXMLval->setPlainText(tag->AsString());
  // Entries end with the path in brackets. The opening " (" makes the whole path count: "a.price"
  // doesn't match an entry ending in " (x.a.price)".
  const QString marker = QStringLiteral(" (") + NodePath(node) + u')';
  for (int i = 0; i < lbxXmlImportedFields->count(); ++i) {
    QListWidgetItem* entry = lbxXmlImportedFields->item(i);
    if (entry->text().endsWith(marker)) {
      lbxXmlImportedFields->setCurrentRow(i);
      // Shows the kind already chosen for this element, found by its code because the text is
      // translated.
      cbxXmlFieldType->setCurrentIndex(cbxXmlFieldType->findData(entry->data(kImportDataRole)));
      break;
    }
  }
}

// Keeps the list free of duplicates both ways: one entry for a path and one for a kind.
void TZvDialogImportCatalogs::AddXmlField() {
  QTreeWidgetItem* node = tvXML->currentItem();
  if (!node || node->childCount() > 0 || cbxXmlFieldType->currentIndex() < 0) return;
  const QString path = NodePath(node);
  const int code = cbxXmlFieldType->currentData().toInt();
  const QString marker = QStringLiteral(" (") + path + u')';
  for (int i = 0; i < lbxXmlImportedFields->count(); ++i)
    if (lbxXmlImportedFields->item(i)->text().endsWith(marker)) {
      // takeItem hands over ownership, so the item must be deleted here. At most one entry can
      // have the path, so the search ends.
      delete lbxXmlImportedFields->takeItem(i);
      break;
    }
  const QString text = cbxXmlFieldType->currentText() + marker;
  for (int i = 0; i < lbxXmlImportedFields->count(); ++i) {
    QListWidgetItem* entry = lbxXmlImportedFields->item(i);
    // The kind is already taken by another element, and the new path replaces it. If "a.x" was the
    // name and "a.y" is now added as name, "a.x" is no longer imported.
    if (entry->data(kImportDataRole).toInt() == code) {
      entry->setText(text);
      lbxXmlImportedFields->setCurrentRow(i);
      return;
    }
  }
  auto* entry = new QListWidgetItem(text, lbxXmlImportedFields);
  entry->setData(kImportDataRole, code);
  lbxXmlImportedFields->setCurrentItem(entry);
}

// Without a selection the row is -1, takeItem returns null, and deleting null does nothing.
void TZvDialogImportCatalogs::DeleteXmlField() { delete lbxXmlImportedFields->takeItem(lbxXmlImportedFields->currentRow()); }

TZvImportUpdate TZvDialogImportCatalogs::UpdateOption() const {
  if (rbtUOAll->isChecked()) return TZvImportUpdate::All;
  if (rbtUOPriceStock->isChecked()) return TZvImportUpdate::PriceStock;
  return TZvImportUpdate::Skip;
}

// The first page has nothing before it, so Back is hidden there. On the import page a call has no
// effect.
void TZvDialogImportCatalogs::btnBackClick() {
  QWidget* page = pgcImportWiz->currentWidget();
  if (page == tabUpdateOption) {
    ShowPage(TabCatalogs);
    btnBack->hide();
  } else if (page == TabCSV || page == TabXML) {
    ShowPage(tabUpdateOption);
    btnBack->show();
  }
}

// Does the work of leaving the current page, then shows the next. Leaving the CSV or XML page
// starts the import, but only when its check passes.
void TZvDialogImportCatalogs::btnNextClick() {
  QWidget* page = pgcImportWiz->currentWidget();
  if (page == TabCatalogs) {
    if (!btnNext->isEnabled()) return;
    btnBack->show();
    const int option = SettingsIni().ReadInteger(kImportSection, kUpdateOption, 0);
    // The stored number is used as an index, so a value outside 0 to 2 is ignored and the present
    // choice stays.
    if (option >= 0 && option <= 2) QList<QRadioButton*>({rbtUOSkip, rbtUOPriceStock, rbtUOAll})[option]->setChecked(true);
    TZvTopic* target = TargetCatalog();
    // Proposes the catalogue's own default layout. A layout that isn't in the list gives -1, which
    // leaves the box without a selection.
    cbxBrickLayout->setCurrentIndex(target ? cbxBrickLayout->findText(QString::number(target->GetDefaultLayout())) : -1);
    ShowPage(tabUpdateOption);
  } else if (page == tabUpdateOption) {
    // The runs need a layout, so an empty selection becomes the first entry, layout 0.
    if (cbxBrickLayout->currentIndex() < 0) cbxBrickLayout->setCurrentIndex(0);
    // The number written is read back as an index into the three buttons, so the values of
    // TZvImportUpdate have to follow the order skip, price and stock, all.
    SettingsIni().WriteInteger(kImportSection, kUpdateOption, int(UpdateOption()));
    if (FImportTypeXML) {
      ShowPage(TabXML);
      BuildXmlTree();
    } else {
      ShowPage(TabCSV);
      // The lists may still be empty or show another file, so the remembered positions are applied
      // instead of theirs.
      RefreshCsvLists(false);
    }
  } else if (page == TabCSV) {
    if (CheckCsvPage()) RunCsv();
  } else if (page == TabXML) {
    TZvXmlImportKeys keys;
    if (CheckXmlPage(keys)) RunXml(keys);
  }
}

TZvCsvImportColumns TZvDialogImportCatalogs::CsvColumns() const {
  TZvCsvImportColumns c;
  c.Ref = cbxCsvRef->currentData().toInt();
  c.Name = cbxCsvName->currentData().toInt();
  c.Price = cbxCsvPrice->currentData().toInt();
  c.Desc = cbxCsvDescr->currentData().toInt();
  c.Image = cbxCsvImage->currentData().toInt();
  c.Weight = cbxCsvWeight->currentData().toInt();
  c.Quantity = cbxCsvQuantity->currentData().toInt();
  const QString sep = cbxCSVseparator->currentText();
  // CheckCsvPage refuses an empty separator before a run; the comma covers a call made without
  // that check.
  c.Separator = sep.isEmpty() ? QChar(u',') : sep.at(0);
  c.Quote = cbxCSVQuote->currentText().left(1);
  return c;
}

// Stops at the first problem, with a warning and the focus on the control to correct. The price is
// tested on the previewed line, because the list shows that line's values.
bool TZvDialogImportCatalogs::CheckCsvPage() {
  auto fail = [this](const QString& text, QWidget* focus) {
    Message(mtWarning, text);
    focus->setFocus();
    return false;
  };
  if (cbxCSVseparator->currentText().isEmpty())
    return fail(ZvTr("Please enter a separator character"), cbxCSVseparator);
  // Index 0 is "<not imported>" and -1 is no selection; neither gives a column.
  if (cbxCsvRef->currentIndex() <= 0) return fail(ZvTr("Product reference field is mandatory"), cbxCsvRef);
  if (cbxCsvName->currentIndex() <= 0) return fail(ZvTr("Product name field is mandatory"), cbxCsvName);
  if (cbxCsvPrice->currentIndex() <= 0) return fail(ZvTr("Product price field is mandatory"), cbxCsvPrice);
  // Whether the value reads as a number does not depend on the notation.
  if (NormalizeDecimal(cbxCsvPrice->currentText(), TZvAmountNotation::User()).isEmpty())
    return fail(ZvTr("Mandatory price field is not valid"), cbxCsvPrice);
  // A column can feed one field only. If reference and name both point to column 2, the name is
  // reported, as it comes later in CsvLists. Fields that aren't imported have -1 and may repeat.
  QList<int> used;
  for (QComboBox* box : CsvLists()) {
    const int column = box->currentData().toInt();
    if (column < 0) continue;
    if (used.contains(column))
      return fail(CannotText(ZvTrNoop("You can not import a same value to multiple product fields.\r\nPlease correct by "
                                      "assigning a unique value to each product field and/or selecting the <not "
                                      "imported> choice.")),
                  box);
    used << column;
  }
  // Saved only once the checks have passed, under the key LoadFile reads, so the same file opens
  // with the same choice next time.
  QList<int> positions;
  for (QComboBox* box : CsvLists()) positions << box->currentIndex();
  FCsvPositions = positions;
  SettingsIni().WriteString(kImportSection, ImportFileKey(QDir::fromNativeSeparators(edtImportFilename->text())),
                            JoinColumnChoice(positions));
  return true;
}

// Collects the chosen path of each kind and derives from them the keys RunXml needs. Name and
// price are mandatory; a missing reference isn't refused here, unlike on the CSV page.
bool TZvDialogImportCatalogs::CheckXmlPage(TZvXmlImportKeys& keys) {
  QStringList paths(7);
  for (int i = 0; i < lbxXmlImportedFields->count(); ++i) {
    const QListWidgetItem* entry = lbxXmlImportedFields->item(i);
    const QString text = entry->text();
    // The last " (" is taken, since a translated kind name may contain brackets itself. In
    // "Product price (a.b.price)" it stands at 13 of 25 characters, so 9 characters from position
    // 15 give "a.b.price".
    const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
    const int code = entry->data(kImportDataRole).toInt();
    if (open >= 0 && code >= 0 && code < 7) paths[code] = text.mid(open + 2, text.size() - open - 3);
  }
  if (paths[ifName].isEmpty()) {
    Message(mtWarning, ZvTr("Product name field is mandatory"));
    return false;
  }
  if (paths[ifPrice].isEmpty()) {
    Message(mtWarning, ZvTr("Product price field is mandatory"));
    return false;
  }
  // The cast selects the const FindTag. A null result means that the path leads to no element,
  // which is treated like an invalid price.
  const TXMLTag* price = static_cast<const TXMLParser&>(*FXML).FindTag(paths[ifPrice]);
  if (!price || NormalizeDecimal(price->AsString(), TZvAmountNotation::User()).isEmpty()) {
    Message(mtWarning, ZvTr("Mandatory price field is not valid"));
    return false;
  }
  if (!DeriveXmlImportKeys(paths, keys)) {
    Message(mtWarning, CannotText(ZvTrNoop("XML product structure can not be imported")));
    return false;
  }
  return true;
}

// The runs process events between products, so the buttons that would change page or cancel are
// hidden first. Close appears but stays disabled until EndRun.
void TZvDialogImportCatalogs::BeginRun(int count) {
  btnBack->hide();
  btnNext->hide();
  btnCancel->hide();
  btnEnd->show();
  btnEnd->setEnabled(false);
  ShowPage(TabImport);
  pgbProducts->setMinimum(1);
  // Minimum and value are 1, so the range must reach at least 1 for an empty import. With 3
  // products the bar goes 1, 2, 3, and the last step to 4 is ignored by QProgressBar.
  pgbProducts->setMaximum(std::max(1, count));
  pgbProducts->setValue(1);
  cbxCsvLinesIgnored->clear();
}

// Has to follow every BeginRun, as it alone enables Close again. Line numbers collected during the
// run decide whether the list of ignored lines is shown.
void TZvDialogImportCatalogs::EndRun(const TZvCatalogImport& run, bool showPanel) {
  nProductsImported = run.Imported;
  nProductsUpdated = run.Updated;
  nProductsIgnored = run.Ignored;
  const bool ignored = cbxCsvLinesIgnored->count() > 0;
  lblCsvLinesIgnored->setVisible(ignored);
  cbxCsvLinesIgnored->setVisible(ignored);
  if (ignored) cbxCsvLinesIgnored->setCurrentIndex(0);
  // Imported includes the updated products: 10 imported with 4 updated are shown as 6 added.
  lblTotalImported->setText(ZvTr("Number of products added :") + u' ' + QString::number(run.Imported - run.Updated));
  lblTotalUpdated->setText(ZvTr("Number of products updated :") + u' ' + QString::number(run.Updated));
  lblTotalIgnored->setText(ZvTr("Number of products ignored / not imported :") + u' ' + QString::number(run.Ignored));
  pnlResultWarning->setVisible(showPanel);
  mmoImportNotes->setPlainText(QStringList(run.Refused + run.Notes).join(u'\n'));
  mmoImportNotes->setVisible(!run.Refused.isEmpty() || !run.Notes.isEmpty());
  lblWizStepTitle->setText(ZvTr(kDoneTitle));
  // From here on closing the window counts as accepting; see closeEvent.
  FDone = true;
  pgbProducts->setValue(pgbProducts->maximum());
  btnEnd->setEnabled(true);
  btnEnd->setFocus();
  TZvTopic* target = TargetCatalog();
  // The chosen layout becomes the catalogue's default, even when no product was imported. The
  // catalogue is marked as modified only when there was one.
  if (target && cbxBrickLayout->currentIndex() >= 0) target->SetDefaultLayout(cbxBrickLayout->currentText().toInt());
  if (target && run.Imported > 0) target->SetModified(true);
  // The lines refused for their price, named in one message.
  if (const QString refused = run.RefusedMessage(); !refused.isEmpty()) Message(mtWarning, refused);
  // Comes last, so the message about refused prices is still shown before the dialog closes
  // itself.
  if (FAutoClose) accept();
}

void TZvDialogImportCatalogs::RunCsv() {
  TZvTopic* target = TargetCatalog();
  // Checked before BeginRun, so the navigation stays usable when there is no target.
  if (!target) return;
  const bool header = chkCVSheader->isChecked();
  const int count = int(FFileLines.size()) - (header ? 1 : 0);
  BeginRun(count);
  const QString path = QDir::fromNativeSeparators(edtImportFilename->text());
  TZvCatalogImport run(*target, UpdateOption(), cbxBrickLayout->currentText(), QFileInfo(path).absolutePath());
  run.DownloadTimeoutMs = FDownloadTimeoutMs;
  run.DownloadMaxBytes = FDownloadMaxBytes;
  // Keeps the window responding while the import waits, for example for a download.
  run.WhileWaiting = [] { AppServices().ProcessMessages(); };
  const TZvCsvImportColumns columns = CsvColumns();
  // Settled once from the lines before the loop, so that all prices of the file are read in the
  // same notation.
  run.Notation = TZvCatalogImport::CsvNotation(FFileLines, columns, header, TZvAmountNotation::User());
  // Lines are reported by their number in the file, progress without the header. With a header and
  // 4 lines, i runs from 1 to 3: progress shows 1/3 to 3/3, ignored lines are numbered 2 to 4.
  for (int i = header ? 1 : 0; i < FFileLines.size(); ++i) {
    try {
      if (!run.ImportCsvLine(FFileLines.at(i), columns, i + 1)) cbxCsvLinesIgnored->addItem(QString::number(i + 1));
    } catch (...) {
      lblProductProgress->setText(ZvTr("Products") + QStringLiteral(" (%1/%2)").arg(header ? i : i + 1).arg(count));
      // The totals so far are shown and Close is enabled before the exception goes on; otherwise
      // the dialog would stay locked.
      EndRun(run, true);
      throw;
    }
    lblProductProgress->setText(ZvTr("Products") + QStringLiteral(" (%1/%2)").arg(header ? i : i + 1).arg(count));
    AppServices().ProcessMessages();
    pgbProducts->setValue(pgbProducts->value() + 1);
  }
  EndRun(run, true);
}

void TZvDialogImportCatalogs::RunXml(const TZvXmlImportKeys& keys) {
  TZvTopic* target = TargetCatalog();
  if (!target) return;
  const TXMLTag* list = static_cast<const TXMLParser&>(*FXML).FindTag(keys.ListPath);
  // Each child of the list element is one product. When the element isn't found the count is 0 and
  // the run ends with empty totals.
  const int count = list ? list->Count() : 0;
  BeginRun(count);
  const QString path = QDir::fromNativeSeparators(edtImportFilename->text());
  TZvCatalogImport run(*target, UpdateOption(), cbxBrickLayout->currentText(), QFileInfo(path).absolutePath());
  run.DownloadTimeoutMs = FDownloadTimeoutMs;
  run.DownloadMaxBytes = FDownloadMaxBytes;
  run.WhileWaiting = [] { AppServices().ProcessMessages(); };
  run.Notation = TZvCatalogImport::XmlNotation(*FXML, keys, TZvAmountNotation::User());
  for (int k = 0; k < count; ++k) {
    // The import takes the product's position from 0; the number shown to the user counts from 1.
    if (!run.ImportXmlProduct(*FXML, k, keys, k + 1)) cbxCsvLinesIgnored->addItem(QString::number(k + 1));
    lblProductProgress->setText(ZvTr("Products") + QStringLiteral(" (%1/%2)").arg(k + 1).arg(count));
    AppServices().ProcessMessages();
    pgbProducts->setValue(pgbProducts->value() + 1);
  }
  // The panel with the totals appears only when products were ignored, while a CSV run shows it in
  // any case.
  EndRun(run, run.Ignored > 0);
}

// After a finished run the window's close button gives the same result as Close, so the caller
// learns that products were imported. Before that, the base form decides.
void TZvDialogImportCatalogs::closeEvent(QCloseEvent* event) {
  if (FDone) {
    event->accept();
    accept();
    return;
  }
  TZvCustomForm::closeEvent(event);
}
