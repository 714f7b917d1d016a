// The catalogue export wizard ("Export Catalog"): the catalogues with prices to export, CSV or
// XML, the folder, pictures as web addresses or as files copied beside the exchange file, short
// or long descriptions; then the CSV options (separator, quotes, header line, the fields and
// their order) or the XML tag names; then the run with its progress and a button that opens the
// export folder. The writing itself is TZvCatalogExport.
#pragma once

#include <QtCore/QList>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvCatalogExport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TZvTopic;

class TZvDialogExportCatalogs : public TZvCustomForm {
  Q_OBJECT
public:
  // defaultCatalog: the catalogue ticked at the start (the only one).
  TZvDialogExportCatalogs(QWidget* owner, TZvTopic* defaultCatalog);

  QStackedWidget* pgcExportWiz;
  QWidget* TabCatalogs;
  QWidget* TabCSV;
  QWidget* TabXML;
  QWidget* TabExport;
  // First page.
  QTreeWidget* lvwCatalogs;
  QToolButton* sbtSelectAll;
  QToolButton* sbtUnselectAll;
  QRadioButton* rbtFormatCSV;
  QRadioButton* rbtFormatXML;
  QLabel* lblFilenamePath;
  QLineEdit* edtExportPath;
  QPushButton* btnBrowseExportPath;
  QRadioButton* rbtUseImageURL;
  QRadioButton* rbtExportImages;
  QComboBox* cbxImageSize;
  QRadioButton* rbtShortDesc;
  QRadioButton* rbtLongDesc;
  // CSV page.
  QComboBox* cbxCSVseparator;
  QCheckBox* chkCVSheader;
  QCheckBox* chkCSVQuotes;
  QTreeWidget* lvwCsvFields;
  QToolButton* imgMoveUp;
  QToolButton* imgMoveDown;
  QLabel* lblCsvSample;
  // XML page.
  QLineEdit* edtXMLtagCatalog;
  QLineEdit* edtXMLtagProduct;
  QLineEdit* edtXMLtagReference;
  QLineEdit* edtXMLtagDesignation;
  QLineEdit* edtXMLtagPrice;
  QLineEdit* edtXMLtagProductTax;
  QLineEdit* edtXMLtagDescription;
  QLineEdit* edtXMLtagImageUrl;
  QLineEdit* edtXMLtagWeight;
  QLineEdit* edtXMLtagQuantity;
  QLineEdit* edtXMLtagProductUrl;
  QLabel* lblXMLtagCatalog;
  // Progress page.
  QLabel* lblExportStatus;
  QLabel* lblCatalogProgress;
  QProgressBar* pbCatalogs;
  QLabel* lblProductProgress;
  QProgressBar* pbProducts;
  QPushButton* btnOpenDstFolder;
  // Navigation.
  QPushButton* btnBack;
  QPushButton* btnNext;
  QPushButton* btnCancel;

  // The file name of the chosen format; the full path after the run.
  QString sExportFileName;
  QString sSiteUrl;

  // What the dialog asks of the desktop; tests replace them. FMessage: kind and flags as
  // SMEMessageDlg, msgId of a remembered answer; returns the modal result.
  std::function<int(int kind, const QString& text, int flags, const QString& msgId)> FMessage;
  std::function<QString(const QString& caption, const QString& start)> FPickFolder;
  std::function<void(const QString& folder)> FOpenFolder;

  // Handlers, reachable for the tests.
  void btnNextClick();
  void btnBackClick();
  void btnBrowseExportPathClick();
  void btnOpenDstFolderClick();
  void MoveField(int delta);
  // The options of the controls.
  TZvCatalogExportOptions Options() const;
  // The ticked catalogues, in list order.
  QList<TZvTopic*> CheckedCatalogs() const;
  // The CSV field list as the user left it.
  QList<TZvCsvField> CsvFields() const;
  // Runs the export (the progress page is shown); false when it failed.
  bool ExportProducts();

private:
  QWidget* BuildCatalogsPage();
  QWidget* BuildCsvPage();
  QWidget* BuildXmlPage();
  QWidget* BuildExportPage();
  void FormatClick(bool csv, bool store);
  void PictureOptionClick();
  void RefreshCsvSample();
  void RefreshXmlPreview();
  TZvXmlTags Tags() const;
  void ShowPage(QWidget* page);
  int Message(int kind, const QString& text, int flags = 0, const QString& msgId = QString());

  bool FFilling = false;
  QList<QLineEdit*> FTagBoxes;
};
