// Adds one product (a catalogue with prices) or item (without) to a catalogue: name,
// description, price, picture and where the new item goes. OK creates the item in the topic
// and keeps the position chosen as the topic's default; the caller reloads its page.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TXMLTag;
class TZvPictureBox;
class TZvTopic;

class TZvDialogAddProduct : public TZvCustomForm {
  Q_OBJECT
public:
  // AllowInsertAfter: the index the item takes after the current one, -1 without one.
  TZvDialogAddProduct(QWidget* owner, TZvTopic* topic, int AllowInsertAfter);

  // The item added by OK; none before.
  TXMLTag* NewItem() const { return FNewItem; }
  // The picture file of the new item: the sample picture at first.
  QString PictureFile() const { return FProducImage; }
  // The open dialog of the picture box: the chosen file, empty when cancelled.
  void SetPictureFileChooser(std::function<QString()> chooser) { FBrowsePicture = std::move(chooser); }

 private:
  // Refuses an empty name or price (the dialog stays open); otherwise adds the item, stores
  // the position chosen and closes with OK.
  void btnOKClick();
  void pbxPictureClick();
  void pbxPicturePaint(QPainter& painter, const QRect& rect);
  // The position chosen: "top", "insert" or "bottom".
  QString PositionChoice() const;

  TZvTopic* FTopic;
  int FAllowInsertAfter;
  QString FProducImage;
  TXMLTag* FNewItem = nullptr;
  std::function<QString()> FBrowsePicture;

  QLabel* lblName;
  QLineEdit* edtParagTitle;
  QLabel* lblText;
  QPlainTextEdit* mmoParagText;
  QLabel* lblPrice;
  QLineEdit* edtPrice;
  QLabel* lblPicture;
  TZvPictureBox* pbxPicture;
  QLabel* lblPos;
  QRadioButton* rbtParagPos0;
  QRadioButton* rbtParagPos1;
  QRadioButton* rbtParagPos2;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
