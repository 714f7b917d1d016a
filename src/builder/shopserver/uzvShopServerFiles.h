// src/builder/shopserver: the shop's server files under _iserv/ (SaveIServFiles), copied and filled
// from the services templates.
//
// The shop's server files under "_iserv/": the shared scripts of "_iserv/common/" (library,
// visitor address, data folders, style sheets, icons, the paid-download notification), the
// shop's back office, order scripts and invoices under "_iserv/zvsc/", and the customer
// accounts' back office under "_iserv/accounts/". SaveIServFiles copies and fills them from
// the program's services templates once per language of a build; the file names carry no
// language suffix.
//
// A template that is missing is an error of the pass: it is logged and its file is not
// written (never an empty file). Values that enter a PHP literal pass the PHP escaper.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;
struct TZvCartPass;

// Writes the files of the pass's site into its output folder (the shop's step of
// GenerateCartFiles, run only when orders go through the server). Returns the errors of the
// run, each also logged.
QStringList SaveShopServerFiles(TZvSite& site);
void SaveIServFiles(TZvCartPass& pass);
// "_iserv/accounts/bo.php", the customer accounts' back office filled for the site. Both the
// accounts page (which copies the accounts' template folder) and SaveIServFiles write it, so
// the folder holds the filled page whichever runs last. False, with the error added, when its
// template is missing or the site has no service key: nothing is written then.
bool WriteAccountsBackOffice(TZvSite& site, QStringList& errors);

// "invoice.defaults.json": the organisation's data for the invoices, one key per line.
QString InvoiceDefaultsJson(TZvSite& site);
// The PHP arrays of "ipn.php": language code => delivery e-mail title (or message), and the
// list of language codes; the main language first, then every stored sub-language.
QString DeliveryEmailArray(TZvSite& site, bool message);
QString DeliveryLanguagesArray(TZvSite& site);
// The stock page with its comments removed: every "<!--" through "-->" and every "//"
// through the end of its line, the line break included.
QString StripStockPageComments(const QString& text);
// The stock page of the preview: every "<?php" block standing on its own lines, then every
// other "<?" through "?>", removed.
QString StripPhpBlocks(const QString& text);

// Puts SaveIServFiles into the shop scripts' steps.
void RegisterShopServerFiles();
