/*
 * Collects a name, description, price, picture and position for a new catalog item and adds it to
 * the given topic. The constructor fills the form with sample content and preselects the position
 * stored in the topic. Clicking the picture replaces the path in FProducImage, which both the
 * painting and the OK handler read. OK checks the name and price, hands everything to
 * AddProductItem and closes the dialog only when an item comes back, which is then kept in
 * FNewItem.
 */
#include "fzvDialogAddProduct.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvPictureDialogs.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"
#include "uzvTopicItemRules.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// Passed on as the item's description if the user leaves it unchanged. It is read as Latin-1, so
// the text must stay within that character set.
const char* const kSampleDescription =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Fusce vulputate tortor in nulla lacinia ac blandit massa "
    "condimentum. Donec pharetra adipiscing ante, ac convallis justo bibendum et. Cras dignissim fringilla consequat. \n"
    "Pellentesque id tortor ut dui feugiat aliquam et sed leo. Quisque faucibus aliquet imperdiet. Nullam lacus neque, "
    "pellentesque non ultricies ac, suscipit vitae diam.\n"
    "Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id luctus mi "
    "scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. Maecenas ut dolor eget ante interdum auctor quis "
    "sed nunc. Proin faucibus, mauris vitae molestie sodales, erat nisi rhoncus justo, in placerat turpis elit sed eros. \n"
    "Mauris molestie, justo et feugiat rutrum, arcu metus dapibus quam, sollicitudin tempus tortor dolor et nibh.";

} // namespace

// A negative AllowInsertAfter means there is no current item to insert after. A null topic still
// gives a usable form, with the item wording and no price, but OK then does nothing.
TZvDialogAddProduct::TZvDialogAddProduct(QWidget* owner, TZvTopic* topic, int AllowInsertAfter)
    : TZvCustomForm(owner), FTopic(topic), FAllowInsertAfter(AllowInsertAfter), FProducImage(SampleProductPicture()) {
  setObjectName(QStringLiteral("TZvDialogAddProduct"));
  setSizeGripEnabled(true);
  // One switch for the whole form: it shows the price row and chooses between the product and item
  // wording.
  const bool prices = FTopic && FTopic->GetUsePrice();
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  auto* form = new QFormLayout;
  lblName = Named(new QLabel(prices ? ZvTr("Product name") : ZvTr("Item name"), this), "lblName");
  edtParagTitle = Named(new QLineEdit(this), "edtParagTitle");
  lblName->setBuddy(edtParagTitle);
  form->addRow(lblName, edtParagTitle);
  lblText = Named(new QLabel(ZvTr("Description"), this), "lblText");
  mmoParagText = Named(new QPlainTextEdit(this), "mmoParagText");
  mmoParagText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmoParagText->setTabChangesFocus(true);
  mmoParagText->setPlainText(QString::fromLatin1(kSampleDescription));
  lblText->setBuddy(mmoParagText);
  form->addRow(lblText, mmoParagText);
  lblPrice = Named(new QLabel(ZvTr("Price"), this), "lblPrice");
  // The preset also matters when the row is hidden: OK requires a price in either case, and the
  // user could not fill in an invisible field.
  edtPrice = Named(new QLineEdit(QStringLiteral("100"), this), "edtPrice");
  lblPrice->setBuddy(edtPrice);
  form->addRow(lblPrice, edtPrice);
  lblPrice->setVisible(prices);
  edtPrice->setVisible(prices);
  columns->addLayout(form, 3);

  auto* side = new QVBoxLayout;
  lblPicture = Named(new QLabel(ZvTr("Picture"), this), "lblPicture");
  pbxPicture = Named(new TZvPictureBox(this), "pbxPicture");
  pbxPicture->setToolTip(ZvTr("Click here to add your picture"));
  pbxPicture->setAccessibleName(ZvTr("Picture"));
  pbxPicture->setCursor(Qt::PointingHandCursor);
  pbxPicture->setMinimumSize(240, 240);
  // The box holds no picture of its own; each repaint calls back here and draws whatever
  // FProducImage names at that moment.
  pbxPicture->SetPainter([this](QPainter& painter, const QRect& rect) { pbxPicturePaint(painter, rect); });
  connect(pbxPicture, &TZvPictureBox::clicked, this, [this] { pbxPictureClick(); });
  lblPicture->setBuddy(pbxPicture);
  side->addWidget(lblPicture);
  side->addWidget(pbxPicture, 1);
  lblPos = Named(new QLabel(prices ? ZvTr("Position of the new product") : ZvTr("Position of the new item"), this), "lblPos");
  side->addWidget(lblPos);
  rbtParagPos0 = Named(new QRadioButton(ZvTr("At the beginning of the catalog"), this), "rbtParagPos0");
  rbtParagPos1 = Named(new QRadioButton(prices ? ZvTr("After the current product") : ZvTr("After the current item"), this),
                       "rbtParagPos1");
  rbtParagPos2 = Named(new QRadioButton(ZvTr("At the end of the catalog"), this), "rbtParagPos2");
  auto* positions = new QButtonGroup(this);
  // Beginning, after the current item (only with one), end.
  for (QRadioButton* r : {rbtParagPos0, rbtParagPos1, rbtParagPos2}) {
    positions->addButton(r);
    side->addWidget(r);
  }
  // The button is hidden but still exists, so PositionChoice has to test for that too.
  rbtParagPos1->setVisible(FAllowInsertAfter >= 0);
  columns->addLayout(side, 2);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  setWindowTitle(prices ? ZvTr("Add a New Product") : ZvTr("Add a New Item"));
  FormCreated();
  for (QRadioButton* r : {rbtParagPos0, rbtParagPos1, rbtParagPos2}) AutoSizeRadioButton(r);

  // A stored "insert" is honoured only with a current item. Without one, and for an empty or
  // unknown value or a null topic, the end of the catalog is chosen.
  const QString stored = FTopic ? FTopic->GetDefaultParagPos() : QString();
  if (stored == QLatin1String("top"))
    rbtParagPos0->setChecked(true);
  else if (stored == QLatin1String("insert") && FAllowInsertAfter >= 0)
    rbtParagPos1->setChecked(true);
  else
    rbtParagPos2->setChecked(true);
  setMinimumSize(900, 580);
  edtParagTitle->setFocus();
}

// Returns the same three words that the constructor reads back from the topic's default, so both
// places must change together.
QString TZvDialogAddProduct::PositionChoice() const {
  if (rbtParagPos0->isChecked()) return QStringLiteral("top");
  // isHidden is true only after an explicit hide, so the answer does not depend on the dialog
  // still being on screen.
  if (rbtParagPos1->isChecked() && !rbtParagPos1->isHidden()) return QStringLiteral("insert");
  return QStringLiteral("bottom");
}

// Each early return leaves the dialog open with the entries intact; the two input checks also move
// the focus to the field to fill in.
void TZvDialogAddProduct::btnOKClick() {
  if (!FTopic) return;
  if (edtParagTitle->text().trimmed().isEmpty()) {
    AppServices().MessageBox(ZvTr("Please enter a product name"), TZvMsgKind::Information, mbOK, mbOK);
    edtParagTitle->setFocus();
    return;
  }
  if (edtPrice->text().trimmed().isEmpty()) {
    AppServices().MessageBox(ZvTr("Please enter a product price"), TZvMsgKind::Information, mbOK, mbOK);
    edtPrice->setFocus();
    return;
  }
  // The choice becomes the topic's default only with an item added.
  TZvNewProduct product;
  // The name and price are handed over as typed; trimming serves only the tests for blank input.
  product.Name = edtParagTitle->text();
  product.Description = mmoParagText->toPlainText();
  product.Price = edtPrice->text();
  product.Picture = FProducImage;
  product.Position = PositionChoice();
  product.AllowInsertAfter = FAllowInsertAfter;
  FNewItem = AddProductItem(*FTopic, product);
  // Without a new item the dialog stays open and the topic's default position is left as it was.
  if (!FNewItem) return;
  FTopic->SetDefaultParagPos(product.Position);
  done(QDialog::Accepted);
}

void TZvDialogAddProduct::pbxPictureClick() {
  QString file;
  // A callback, when set, replaces the picture dialog and returns the path directly.
  if (FBrowsePicture) {
    file = FBrowsePicture();
  } else {
    TZvSysDialogBrowsePicture dialog(this, QString());
    dialog.SetMultiSel(false);
    // On cancel the path stays empty, and so it does when the dialog is accepted with no picture
    // selected.
    if (dialog.exec() == QDialog::Accepted) file = dialog.SelectedPics().value(0);
  }
  // An empty path or one that is not an existing file keeps the former picture.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  FProducImage = file;
  pbxPicture->update();
}

void TZvDialogAddProduct::pbxPicturePaint(QPainter& painter, const QRect& rect) {
  // Tested at every repaint, because the file can disappear while the dialog is open; the box then
  // shows the plain window background.
  if (!QFileInfo(FProducImage).isFile()) {
    painter.fillRect(rect, palette().window());
    return;
  }
  // Transparent parts show the button face; a picture that fits keeps its size.
  painter.fillRect(rect, palette().button());
  const QImage picture = ThumbnailImage(FProducImage, rect.size());
  if (picture.isNull()) return;
  // The size is taken in logical units, as the painter's rectangle is: an image of 400 by 300
  // pixels with a device pixel ratio of 2 is drawn 200 by 150.
  const QSize shown = picture.deviceIndependentSize().toSize();
  // Half the size is taken off the centre: in a 240 by 240 box at the origin the centre is 119,
  // 119, so a 200 by 150 picture starts at 19, 44.
  painter.drawImage(QRect(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), picture);
}
