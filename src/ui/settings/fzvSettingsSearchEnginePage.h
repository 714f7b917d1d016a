// The settings page of the site's search field: none, a search over all texts ("basic") or over
// the catalogue items ("catalog", only on sites that use prices), the result options of each
// kind on two inner pages of which only the chosen kind's shows, and the search events sent to
// the analytics and advertising services.
#pragma once

#include <functional>

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TDVHtmlLabel;

class TZvSettingsSearchEnginePage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsSearchEnginePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The two parts the frame fills at their places in its pass: the search kind with the result
  // options, and the event tracking (once the pixel and analytics identifiers are shown).
  void FillSearch(const TZvSite& site);
  void FillEventTracking(const TZvSite& site);
  // The add-to-cart box: enabled exactly when the site sells through the cart and the results
  // show products as the catalogues do.
  void UpdateUseCartEnabled();
  // The analytics event box, enabled exactly when the site has an analytics code.
  void UpdateAnalyticsEventEnabled(const TZvSite& site);

  void rbtSETypeChange();
  void chkSEEventGAClick();
  void chkSEEventFBPixelClick();
  void chkSEDisplayInfoLineClick();
  void chkSEBoldLinksClick();
  void chkSEAllWordsOnlyClick(QCheckBox* Sender);
  void chkSEFastSearchClick();
  void chkSEUseCartClick();
  void chkSE2ShowReferencesClick();
  void chkSECatalogDisplayClick();
  void chkSEMaxResultsClick();
  void cbxSE2FormPosChange();
  void cbxSE2ImgSizeChange();
  void chkSE2UseCatalogFilterClick();
  void chkSE2OrderByPriceClick();
  void chkSE2MinPriceFilterClick();
  void chkSE2MaxPriceFilterClick();
  void cbxSE2DefaultSortChange();

  QWidget* pnlSearchEngineIntro;
  TDVHtmlLabel* HTMLabel9;
  QRadioButton* rbtSE1;
  QRadioButton* rbtSE2;
  QRadioButton* rbtSENone;
  QCheckBox* chkSEEventGA;
  TDVHtmlLabel* htmSEEventGA;
  QCheckBox* chkSEEventFBPixel;
  TDVHtmlLabel* htmSEEventFBPixel;
  QTabWidget* pgcSEResultOptions;
  QWidget* tabSEResults;
  QCheckBox* chkSEDisplayInfoLine;
  QCheckBox* chkSEBoldLinks;
  QCheckBox* chkSEAllWordsOnly;
  QCheckBox* chkSEFastSearch;
  QWidget* tabSE2Results;
  QCheckBox* chkSEUseCart;
  QCheckBox* chkSE2ShowReferences;
  QCheckBox* chkSEAllWordsOnly2;
  QCheckBox* chkSECatalogDisplay;
  QCheckBox* chkSEMaxResults;
  QLineEdit* edtSEMaxResults;
  QLabel* lblSEMaxResults;
  QLabel* lblSE2FormPos;
  QComboBox* cbxSE2FormPos;
  QLabel* lblSE2ImgSize;
  QComboBox* cbxSE2ImgSize;
  QCheckBox* chkSE2UseCatalogFilter;
  QCheckBox* chkSE2OrderByPrice;
  QCheckBox* chkSE2MinPriceFilter;
  QCheckBox* chkSE2MaxPriceFilter;
  QLabel* lblSE2DefaultSort;
  QComboBox* cbxSE2DefaultSort;

  // Writes the shop scripts again after a change they show; by default at once into the
  // current output folder, a failure reported. Tests replace it.
  std::function<void(TZvSite& site)> FRegenerateCartFiles;

Q_SIGNALS:
  // A note's link asks for another page of the frame (the name of its side button).
  void PageRequested(const QString& button);

private:
  QCheckBox* Check(QWidget* parent, const char* name, const char* caption);
  // Writes a check box's state through setter unless the frame is filling its pages.
  void StoreCheck(QCheckBox* box, void (TZvSite::*setter)(bool));
  void UpdateMaxResultsEnabled();
};
