// The settings page of the search-engine files a build writes: "sitemap.xml", the picture
// sitemap (inside it or in a separate "images.xml") with its filters, the catalogue products in
// the sitemap, and the RSS feed.
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TDVHtmlLabel;
class TDVLabel;
class QPushButton;

class TZvSettingsSitemapPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsSitemapPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The sitemap options and their enabling, then the RSS switch.
  void Fill(const TZvSite& site);

  // The enabling rules, which the indexing switches of other pages call too. With the sitemap
  // off, pictures cannot stay inside it: the separate file is checked, and on a user's change
  // (store) that choice is written; while the frame fills (store false) the controls only.
  void UpdateSitemapOptions(bool store);

  void chkUseSitemapClick();
  void chkAddProductToSitemapClick();
  void chkUseSitemapImgClick();
  void rbtSitemapImgIntegratedClick(QRadioButton* Sender);
  void cbxSitemapImgMinSizeChange();
  void chkSitemapImgPageClick();
  void chkSitemapImgCatalogClick();
  void chkSitemapImgAlbumClick();
  void chkRSSGenerateClick();

  QWidget* pnlSitemap;
  TDVHtmlLabel* HTMLabel12;
  TDVHtmlLabel* HTMLabel13;
  QCheckBox* chkUseSitemap;
  TDVHtmlLabel* HTMLabel14;
  QCheckBox* chkUseSitemapImg;
  QWidget* pnlSitemapImg;
  QRadioButton* rbtSitemapImgIntegrated;
  QRadioButton* rbtSitemapImgSeparated;
  QCheckBox* chkAddProductToSitemap;
  QLabel* Label5;
  QComboBox* cbxSitemapImgMinSize;
  QCheckBox* chkSitemapImgPage;
  QCheckBox* chkSitemapImgCatalog;
  QCheckBox* chkSitemapImgAlbum;
  QWidget* pnlRss;
  TDVHtmlLabel* HTMLabel7;
  TDVHtmlLabel* HTMLabel8;
  QCheckBox* chkRSSGenerate;
  QLabel* Label11;
  TDVLabel* dvlSiteURL;
  QPushButton* btnRSSPreviewFile;

private:
  // True while this page changes its own controls: their handlers write nothing.
  bool FBusy = false;
  bool Quiet() const { return FUpdating || FBusy; }
};
