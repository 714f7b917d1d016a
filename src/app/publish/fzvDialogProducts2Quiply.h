// "Promote your products": the user picks products of the site's catalogues (at most six),
// orders them, and OK keeps the choice in "qyprods.ini" and sends it as a new campaign of the
// Quiply e-mailing service (uzvProducts2Quiply.h).
#pragma once

#include <QtCore/QHash>
#include <QtGui/QPixmap>

#include "fzvCustomForm.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TXMLTag;
class TZvSite;
class TZvTopic;

class TZvDialogProducts2Quiply : public TZvCustomForm {
  Q_OBJECT
public:
  // The columns of the item list.
  enum { ColRef, ColPic, ColArticle, ColPrice, ColCount };

  TZvDialogProducts2Quiply(QWidget* owner, TZvSite& site);

  // Fills the catalogues (the first one shown) and reads the stored choice.
  void FormCreate();
  // Shows the enabled items of the chosen catalogue; "Price" only when it uses prices.
  void cbxCatalogsChange();
  // Adds the selected items (also the list's double click), each entry once; past six
  // products the rest is refused with a message.
  void dvlAddProductsClick();
  void dvlDeleteProdClick();
  void dvlMoveUpProdClick();
  void dvlMoveDownProdClick();
  // Saves and sends a non-empty choice, then closes.
  void btnOKClick();

  // The stored choice, without the products that are gone.
  void LoadProducts();
  // Writes the list into "qyprods.ini" and sends it; nothing for an empty list. False when
  // the file could not be written (the error is shown).
  bool SaveProducts();
  void ExportProductsToQuiply();
  // The campaign block of entry index.
  QString GetProductBlock(int index);

  // The entries listed, in order.
  QStringList Products() const;
  // The item element of a row of vstItems.
  TXMLTag* RowItem(int row) const;
  // The picture file scaled into size (smoothly, kept while the dialog lives); null for no file.
  QPixmap Thumbnail(const QString& path, const QSize& size);

  TZvSite& FSite;
  TZvTopic* FCurrentTopic = nullptr;
  QComboBox* cbxCatalogs;
  QTreeView* vstItems;
  QStandardItemModel* FItems;
  QToolButton* dvlAddProducts;
  QListWidget* lbxSelectedProducts;
  QToolButton* sbtMoveUpProd;
  QToolButton* sbtMoveDownProd;
  QToolButton* sbtDeleteProd;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  void AddEntry(const QString& line);
  QHash<QString, QPixmap> FThumbs;
};
