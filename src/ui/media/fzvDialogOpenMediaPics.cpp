/*
 * Shows one size folder of the site's generated pictures as a grid and turns the chosen file names
 * into media uids. Choosing a size sets FPath and fills FNames with file names; the delegate reads
 * FPath through a pointer and joins it with a name to draw a cell. OK goes from names through the
 * media library to MUID and MUIDs, and closes the dialog only if the current picture has a uid.
 * The column count follows the window width and the cell width follows the list's viewport, so a
 * change of width recomputes the grid.
 */
#include "fzvDialogOpenMediaPics.h"

#include <QtCore/QDir>
#include <QtCore/QStringListModel>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvThumbnails.h"

namespace {

// Cell side in pixels. It is the size hint, the grid's row height and the divisor for the column
// count, so changing it alters all three.
constexpr int kCell = 128;

// Draws the picture of an entry on white, or on the highlight colour when it is selected or
// current; the name is only the entry's tool tip.
class TPictureCellDelegate : public QStyledItemDelegate {
public:
  // Keeps the pointer, not a copy: the string must outlive all painting, and a new folder shows at
  // the next paint without a new delegate.
  TPictureCellDelegate(const QString* folder, QObject* parent) : QStyledItemDelegate(parent), FFolder(folder) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!index.isValid()) return;
    const bool marked = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    // The folder and the name are joined as they are, so the folder string has to end with a
    // slash.
    DrawPicThumb(*FFolder + index.data().toString(), *painter, cell, marked, QString());
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kCell, kCell}; }

private:
  const QString* FFolder;
};

} // namespace

QStringList MediaPickerFiles(const QString& folder) {
  static const QStringList kPictures = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("tiff"),
                                        QStringLiteral("webp")};
  QStringList names;
  const QDir dir(folder);
  // QDir::Hidden lets in files with the hidden attribute, but on Unix it also lets in dot files,
  // which the next check drops. A folder that does not exist gives an empty list.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (name.startsWith(QLatin1Char('.'))) continue;
    // Only the part after the last dot counts: "a.png.JPG" is tested as "jpg", and a name without
    // a dot is skipped.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || !kPictures.contains(name.mid(dot + 1).toLower())) continue;
    names << name;
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

// Whole cells only, and at least one: 1024 gives 8, 1100 still gives 8, and 100 gives 1 instead of
// 0.
int MediaPickerColumns(int width) { return std::max(1, width / kCell); }

TZvDialogOpenMediaPics::TZvDialogOpenMediaPics(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogOpenMediaPics"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Add a picture...")));
  setSizeGripEnabled(true);
  setMinimumSize(1024, 600);

  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lblSize = new QLabel(QString::fromUtf8(ZvTrNoop("Size")), this);
  lblSize->setObjectName(QStringLiteral("lblSize"));
  cbxSize = new QComboBox(this);
  cbxSize->setObjectName(QStringLiteral("cbxSize"));
  // These texts are also the folder names that cbxSizeChange puts into the path, so they must not
  // be translated.
  cbxSize->addItems({QStringLiteral("thumb"), QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                     QStringLiteral("xlarge")});
  lblSize->setBuddy(cbxSize);
  top->addWidget(lblSize);
  top->addSpacing(8);
  top->addWidget(cbxSize);
  top->addStretch(1);
  column->addLayout(top);

  FNames = new QStringListModel(this);
  lbxPics = new QListView(this);
  lbxPics->setObjectName(QStringLiteral("lbxPics"));
  lbxPics->setAccessibleName(QStringLiteral("Pictures"));
  lbxPics->setViewMode(QListView::IconMode);
  lbxPics->setFlow(QListView::LeftToRight);
  lbxPics->setWrapping(true);
  lbxPics->setResizeMode(QListView::Adjust);
  // Icon mode would otherwise let the user drag the pictures out of their places.
  lbxPics->setMovement(QListView::Static);
  lbxPics->setUniformItemSizes(true);
  lbxPics->setSpacing(0);
  lbxPics->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbxPics->setItemDelegate(new TPictureCellDelegate(&FPath, lbxPics));
  lbxPics->setModel(FNames);
  column->addWidget(lbxPics, 1);

  auto* buttons = new QDialogButtonBox(this);
  btnOK = buttons->addButton(QString::fromUtf8(ZvTrNoop("OK")), QDialogButtonBox::AcceptRole);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = buttons->addButton(QString::fromUtf8(ZvTrNoop("Cancel")), QDialogButtonBox::RejectRole);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  column->addWidget(buttons);
  FormCreated();

  // Connected to the button itself rather than to the box's accepted signal, because btnOKClick
  // decides whether the dialog may close.
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lbxPics, &QListView::doubleClicked, this, [this] { btnOKClick(); });
  connect(cbxSize, &QComboBox::activated, this, [this] { cbxSizeChange(); });

  SetMultiSelect(true);
  // Setting the index in code does not emit activated, which is kept for the user's choices, so
  // the first folder needs the explicit call that follows.
  cbxSize->setCurrentIndex(cbxSize->findText(QStringLiteral("medium")));
  cbxSizeChange();
}

// The flag and the view's mode have to change together: btnOKClick reads the flag to decide
// whether the whole selection counts or just the current picture.
void TZvDialogOpenMediaPics::SetMultiSelect(bool value) {
  FMultiSelect = value;
  lbxPics->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TZvDialogOpenMediaPics::cbxSizeChange() {
  if (cbxSize->currentIndex() < 0) return;
  const TZvSite* site = AppServices().CurrentSite();
  FPath = (site ? site->DirRoot() : QString()) + QStringLiteral("Design/_media/img/") + cbxSize->currentText() +
          QLatin1Char('/');
  TDVWaitCursor wait;
  const QStringList names = site ? MediaPickerFiles(FPath) : QStringList();
  lbxPics->hide();
  // Replacing the list resets the model and with it the current index. For an empty folder the
  // list then stays hidden, and OK returns at its check for a valid current index.
  FNames->setStringList(names);
  for (int row = 0; row < names.size(); ++row) FNames->setData(FNames->index(row), names.at(row), Qt::ToolTipRole);
  if (names.isEmpty()) {
    MUID = QStringLiteral("empty");
    return;
  }
  FColumns = MediaPickerColumns(width());
  UpdateGrid();
  lbxPics->show();
  // Makes the first picture current, so OK has something to take before the user clicks anything.
  lbxPics->setCurrentIndex(FNames->index(0));
}

void TZvDialogOpenMediaPics::btnOKClick() {
  const QModelIndex current = lbxPics->currentIndex();
  const TZvSite* site = AppServices().CurrentSite();
  const TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!current.isValid() || !ml) return;
  // One name may stand for several media of the same stored file: the first is the picture.
  const auto firstUid = [ml](const QString& name) { return ml->GetMediaUID(name).section(QLatin1Char(' '), 0, 0); };
  // MUID keeps the full answer, while MUIDs takes one uid per name: for "a1 b2", MUID is "a1 b2"
  // and the entry in MUIDs is "a1".
  const QString uid = ml->GetMediaUID(current.data().toString());
  if (uid.isEmpty()) return;
  MUID = uid;
  MUIDs.clear();
  if (FMultiSelect) {
    QModelIndexList chosen = lbxPics->selectionModel()->selectedIndexes();
    // The selection model gives no list order, so the indexes are sorted by row. Chosen names
    // without a uid are left out without a message.
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : chosen) {
      const QString one = firstUid(index.data().toString());
      if (!one.isEmpty()) MUIDs << one;
    }
  }
  // Reached with an empty list in single selection, or when no selected picture gave a uid; the
  // current picture, whose uid was checked above, then stands in.
  if (MUIDs.isEmpty()) MUIDs << firstUid(current.data().toString());
  accept();
}

void TZvDialogOpenMediaPics::resizeEvent(QResizeEvent* event) {
  TZvCustomForm::resizeEvent(event);
  // A change of height alone leaves the columns as they are. The first event of a window has an
  // old width of -1, so the grid is also set when the dialog is first shown.
  if (event->size().width() != event->oldSize().width()) {
    FColumns = MediaPickerColumns(event->size().width());
    UpdateGrid();
  }
}

void TZvDialogOpenMediaPics::UpdateGrid() {
  // Shares the viewport's width among the columns: 1000 pixels and 8 columns give cells of 125.
  // The lower bounds prevent a division by zero and cells narrower than 32 pixels.
  const int cellWidth = std::max(32, lbxPics->viewport()->width() / std::max(1, FColumns));
  lbxPics->setGridSize(QSize(cellWidth, kCell));
}
