// src/builder/shop: the shop's browser scripts under _zvsc/ (GenerateCartFiles with its main files,
// checkout and cart scripts, delivery and payment steps, the template filler they share, the
// coupon, stock-state and tax lists of the data script); the catalogue walk with the data script's
// product rows, sub-product blocks and search rows (uzvProductData.h), the catalogue search script
// (uzvCatalogSearch.h), the customer order form (uzvCustomerForm.h) and the server's price list
// _iserv/zvsc/data/catalog.php that order-to-mail prices orders from (uzvPriceList.h).
//
// The shop's scripts of a generated site: GenerateCartFiles writes, for the language being
// generated and into the output folder of the current mode, the whole set under "_zvsc/"
// (stock pictures, folder guard, the main scripts with the checkout page, the checkout and
// cart scripts, the data scripts, the customer form, and the delivery and payment steps),
// each made from its template of the shop templates folder. The shop's server files, the
// data scripts and the customer form are steps that other parts of the builder supply
// (CartFileSteps()); a step not set is left out.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;

// What one run of GenerateCartFiles shares between its steps.
struct TZvCartPass {
  explicit TZvCartPass(TZvSite& site) : Site(site) {}
  TZvSite& Site;
  // Set by the cart script when rebates are on; empty otherwise.
  QString CouponSalt;
  // The coupon rows built with the cart script, for the data script's "%SC_REBATES%".
  QString CouponRows;
};

struct TZvCartFileSteps {
  // The shop's server files under "_iserv/" (only when orders go through the server and the
  // site is not exported as a template).
  std::function<void(TZvCartPass& pass)> SaveIServFiles;
  // The data script and, for the catalogue search, its script (after the checkout and cart).
  std::function<void(TZvCartPass& pass)> SaveDataScripts;
  // The customer order form script.
  std::function<void(TZvCartPass& pass)> SaveCustomerFormData;
};

TZvCartFileSteps& CartFileSteps();

// Writes the shop scripts of the language being generated. A stock picture or order logo that
// cannot be copied raises EDVFileError and ends the run there.
void GenerateCartFiles(TZvSite& site);

// The steps of GenerateCartFiles, in its order.
void SaveMainFiles(TZvCartPass& pass);
void SaveShopcartData(TZvCartPass& pass);
void SaveDelModeData(TZvCartPass& pass);
void SavePaymentData(TZvCartPass& pass);

// The address of the shop's main catalogue page for the links back to the shop: a design
// reference in design mode, the page's file name, or for the home page "index.html" in the
// preview and the site's address with "/" when publishing; empty without a shop page.
QString GetMerchantEShopURL(TZvSite& site);

// The anti-spam value every order carries ("%VO_CTR%"); the order-to-mail service checks
// the same value (OrderCheckValue).
QString GetOrderCheckValue(TZvSite& site);

// The preview's alert statement that replaces the start marker of the order form's
// preview block.
QString PreviewOrderAlert();

// Puts GenerateCartFiles into the whole-site build's hooks.
void RegisterCartFiles();
