// The catalogue import wizard ("Catalog Import"): a products file (CSV, TXT or XML) and the
// catalogue to import into; then what happens to existing products and the paragraph layout of
// new ones; then the mapping of the CSV columns (with a line preview) or of the XML elements
// (a tree of the file) to the product fields; then the run with its counts and the lines or
// products left out. The records themselves are TZvCatalogImport's.
#pragma once

#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvCatalogImport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TXMLParser;
class TZvTopic;

class TZvDialogImportCatalogs : public TZvCustomForm {
  Q_OBJECT
public:
  // defaultCatalog: the catalogue proposed in "Import to"; autoClose: the list is fixed and the
  // wizard closes with OK as soon as the run ends.
  TZvDialogImportCatalogs(QWidget* owner, TZvTopic* defaultCatalog, bool autoClose);
  ~TZvDialogImportCatalogs() override;

  // Fills "Import to" and asks for the file. The caller shows the wizard only when
  // edtImportFilename is then not empty.
  void Start();

  QWidget* pnlWizIntro;
  QLabel* lblWizStepTitle;
  QStackedWidget* pgcImportWiz;
  QWidget* TabCatalogs;
  QWidget* tabUpdateOption;
  QWidget* TabCSV;
  QWidget* TabXML;
  QWidget* TabImport;
  // File page.
  QComboBox* cbxCatalog;
  QLineEdit* edtImportFilename;
  QPushButton* btnBrowseImportFile;
  QPlainTextEdit* mmoContentPreview;
  // Options page.
  QRadioButton* rbtUOSkip;
  QRadioButton* rbtUOPriceStock;
  QRadioButton* rbtUOAll;
  QComboBox* cbxBrickLayout;
  QSpinBox* spinBrickLayout;
  // CSV page.
  QComboBox* cbxCSVseparator;
  QComboBox* cbxCSVQuote;
  QCheckBox* chkCVSheader;
  QLabel* lblCsvLinePos;
  QToolButton* imgMoveUp;
  QToolButton* imgMoveDown;
  QComboBox* cbxCsvRef;
  QComboBox* cbxCsvName;
  QComboBox* cbxCsvPrice;
  QComboBox* cbxCsvDescr;
  QComboBox* cbxCsvImage;
  QComboBox* cbxCsvWeight;
  QComboBox* cbxCsvQuantity;
  // XML page.
  QTreeWidget* tvXML;
  QGroupBox* GroupBox2;
  QPlainTextEdit* mmoXMLval;
  QComboBox* cbxXmlFieldType;
  QToolButton* sbtAddXmlField;
  QListWidget* lbxXmlImportedFields;
  QToolButton* sbtDeleteXmlField;
  // Run page.
  QLabel* lblProductProgress;
  QProgressBar* pgbProducts;
  QWidget* pnlResultWarning;
  QLabel* lblTotalImported;
  QLabel* lblTotalUpdated;
  QLabel* lblTotalIgnored;
  QLabel* lblCsvLinesIgnored;
  QComboBox* cbxCsvLinesIgnored;
  QPlainTextEdit* mmoImportNotes;
  // Navigation.
  QPushButton* btnBack;
  QPushButton* btnNext;
  QPushButton* btnCancel;
  QPushButton* btnEnd;

  QString FFileContent;
  QStringList FFileLines;
  bool FImportTypeXML = false;
  std::unique_ptr<TXMLParser> FXML;
  TZvTopic* FTopic = nullptr;
  bool FAutoClose = false;
  int nLinePreview = 0;
  // The chosen positions in the seven column lists (reference, name, price, description,
  // picture, weight, quantity); 0 is "<not imported>".
  QList<int> FCsvPositions = QList<int>(7, 0);
  // The last run's counts and notes.
  int nProductsImported = 0;
  int nProductsUpdated = 0;
  int nProductsIgnored = 0;

  // What the wizard asks of the desktop; tests replace them.
  std::function<void(int kind, const QString& text)> FMessage;
  std::function<QString(const QString& caption, const QString& folder, const QString& filter)> FPickFile;
  // Picture downloads of the run (tests shorten them).
  int FDownloadTimeoutMs = 20000;
  qint64 FDownloadMaxBytes = 20 * 1024 * 1024;

  // Handlers, reachable for the tests.
  void btnBrowseImportFileClick();
  void btnNextClick();
  void btnBackClick();
  void MovePreview(int delta);
  void RefreshCsvLists(bool keepChoices);
  void SelectXmlNode(QTreeWidgetItem* node);
  void AddXmlField();
  void DeleteXmlField();
  // The path of a tree node ("catalog.product.price").
  static QString NodePath(const QTreeWidgetItem* node);
  // The catalogue of "Import to".
  TZvTopic* TargetCatalog() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QWidget* BuildFilePage();
  QWidget* BuildOptionsPage();
  QWidget* BuildCsvPage();
  QWidget* BuildXmlPage();
  QWidget* BuildImportPage();
  void ShowPage(QWidget* page);
  void LoadFile(const QString& path);
  void BuildXmlTree();
  QList<QComboBox*> CsvLists() const;
  TZvCsvImportColumns CsvColumns() const;
  bool CheckCsvPage();
  bool CheckXmlPage(TZvXmlImportKeys& keys);
  TZvImportUpdate UpdateOption() const;
  void BeginRun(int count);
  void EndRun(const TZvCatalogImport& run, bool showPanel);
  void RunCsv();
  void RunXml(const TZvXmlImportKeys& keys);
  void Message(int kind, const QString& text);

  bool FDone = false;
  bool FLoading = false;
};
