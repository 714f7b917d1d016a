// What the payments page and the add-payment dialog do without a widget: the payment templates
// offered for a new mode, the payment icons the user can choose and add, and the payment modes
// written back into the site.
//
// The site keeps its modes as "payment" elements of site.shopcart.payments, in checkout
// order. Each element is a structural copy of the mode's document (elements, attributes and
// texts as they are), so no value can end or split an element and the per-language values
// and field order of a mode are kept.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

class TZvPayment;
class TZvSite;

// One payment template of the shop templates folder, as the add-payment dialog lists it.
struct TZvPaymentTemplate {
  QString FileName; // without folder
  QString Type;     // "online", "offline" or "script"
  QString Name;     // the title in the site language being edited, "???" without one
  QString Icon;     // icon file name, may be empty
  QString Presentation;
};

// The callbacks of the online modes: each preceded by one blank, the whole followed by one
// blank; empty when there is none.
QString UsedOnlineCallbacks(const QList<const TZvPayment*>& modes);

// The templates "pm.<name>-<lang>.xml" of the shop templates folder, sorted by file name,
// without the online ones whose callback (with its blanks) occurs in usedCallbacks.
QList<TZvPaymentTemplate> ListPaymentTemplates(const QString& langCode, const QString& usedCallbacks);

// The names of the payment icons "icon.pm.*.png": those the program ships and those added by
// the user or brought by sites (the per-user overlay folder), sorted, each once.
QStringList PaymentIconNames();

// The shop icons of a mask ("icon.dm.*.png") in the shop templates folder and the per-user
// overlay folder, sorted without letter case, each name once.
QStringList ShopIconNames(const QString& mask);
// The picture of an icon file shrunk to fit the box (never enlarged); null when the file is no
// picture.
QPixmap ShopIconPixmap(const QString& file, const QSize& box);

// The picture of a payment icon shrunk to fit the box (never enlarged); null when the icon
// has no picture.
QPixmap PaymentIconPixmap(const QString& name, const QSize& box);

// The picture of a user's file converted to PNG and stored as "icon.pm._<base name>-<digest>.png"
// in the per-user overlay folder and in the site's "_imgcart/" folder (each written whole or
// not at all); the digest (8 hexadecimal digits of the PNG's MD5) keeps two different pictures
// of one file name apart, in the overlay that all the user's sites share. Returns the icon's
// name, or an empty text when the file is no picture or a copy could not be written. The
// program's own templates folder is never written.
QString AddPaymentIcon(const QString& pictureFile, const TZvSite& site);
// The same for any shop icon: stored as prefix + base name + "-" + digest + ".png"
// ("icon.dm._truck-0a1b2c3d.png").
QString AddShopIcon(const QString& pictureFile, const TZvSite& site, const QString& prefix);

// Rebuilds site.shopcart.payments from the modes, in their order (no element for an empty
// list), and stores whether the checkout offers a payment step: payStep and at least one mode
// enabled.
void WritePaymentModes(TZvSite& site, const QList<const TZvPayment*>& modes, bool payStep);

// Replaces the element of the mode at that place with the mode, leaving the others as they
// are. False, and nothing changed, when the site has no element at that place.
bool ReplacePaymentMode(TZvSite& site, int index, const TZvPayment& mode);

// Whether the checkout offers a payment step with these modes.
bool PaymentStepEnabled(const QList<const TZvPayment*>& modes, bool payStep);
