/*
 * Shows a list of languages, each drawn as a flag and a name, and lets the user take one. The
 * constructor fills the list with the codes it is given, or else through FillLanguageList(),
 * leaves out the excluded codes and selects the first one left. An item's text stays the bare
 * language code, and the delegate turns it into flag and name only while painting, so
 * SelectedCode() can return the text as it is. The OK button and a double click end the window
 * with mrOk, while Cancel goes through reject() and ends it with mrCancel.
 */
#include "fzvDialogAddLanguage.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "uzvBitmapGeometry.h"
#include "uzvFolders.h"
#include "uzvPictureFiles.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// 32 pixels at 144 pixels per inch.
constexpr int kItemHeight = 21;

// The flag of a language from the pictures' flags folder, shrunk into 24 x 18 keeping its
// proportions; a null picture when there is none or it cannot be read.
QImage LanguageFlag(const QString& code) {
  // The .png file comes first and the .svg is tried only when there is no .png: for "fr",
  // flags/fr.png and then flags/fr.svg, both under ImagesDir().
  const QString base = ImagesDir() + QStringLiteral("flags/") + code;
  QString file = base + QStringLiteral(".png");
  if (!QFileInfo::exists(file)) file = base + QStringLiteral(".svg");
  if (code.isEmpty() || !QFileInfo::exists(file)) return QImage();
  QImage flag;
  // This runs while the list is being painted, so a flag that cannot be read ends here as a null
  // picture and the item shows its name alone.
  try {
    QColor transparent;
    LoadPictureFileEx(flag, file, transparent, 24);
    if (!flag.isNull()) ResizeBitmap32(flag, 24, 18, QStringLiteral("TLinearResampler"));
  } catch (const EZvPictureError&) {
    return QImage();
  }
  return flag;
}

// An item: its flag 4 pixels from the left, centred vertically, and the language's name 32
// pixels from the left. The item's text is the language code.
class TLanguageFlagDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style draws the row without its text, which is emptied first, and the flag and name are
  // then painted on top. Without the clearing, the raw code would show among them.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() < 0) return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString code = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect r = option.rect;
    // The reference points into FFlags and holds only until the next insertion there, so it is
    // used at once and not kept.
    const QImage& flag = Flag(code);
    // Whole pixels are used: in a row 21 high, a flag 18 high starts (21 - 18) / 2 = 1 pixel below
    // the top.
    if (!flag.isNull())
      painter->drawImage(QPoint(r.left() + 4, r.top() + (r.height() - flag.height()) / 2), flag);
    // The view goes on painting with the same painter, so the pen is put back afterwards.
    painter->save();
    painter->setPen(opt.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, LanguageNameFromCode(code));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The height does not depend on the item, which fits the setUniformItemSizes(true) of the
    // dialog's list.
    s.setHeight(kItemHeight);
    return s;
  }

private:
  // Each code is looked up on disk once. A null picture is kept too, so a language without a flag
  // does not cost a new file search at every repaint. The cache is mutable because paint() is
  // const.
  const QImage& Flag(const QString& code) const {
    auto it = FFlags.find(code);
    if (it == FFlags.end()) it = FFlags.insert(code, LanguageFlag(code));
    return *it;
  }
  mutable QHash<QString, QImage> FFlags;
};

} // namespace

TZvDialogAddLanguage::TZvDialogAddLanguage(QWidget* owner, const QString& languages, const QString& topicName,
                                           const QString& excluded)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogAddLanguage"));
  setWindowTitle(ZvTrNoop("Add a Language"));
  auto* root = new QVBoxLayout(this);
  DVLabel1 = Named(new TDVLabel(this), "DVLabel1");
  DVLabel1->setText(ZvTrNoop("New language to add"));
  root->addWidget(DVLabel1);
  lbxLocaleList = Named(new QListWidget(this), "lbxLocaleList");
  // The view does not take ownership of a delegate; having the list as its parent is what gets it
  // deleted.
  lbxLocaleList->setItemDelegate(new TLanguageFlagDelegate(lbxLocaleList));
  lbxLocaleList->setUniformItemSizes(true);
  lbxLocaleList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The mouse events of a list arrive at its viewport, so the filter has to sit there and not on
  // the list itself.
  lbxLocaleList->viewport()->installEventFilter(this);
  root->addWidget(lbxLocaleList, 1);

  pnlCountry = Named(new QWidget(this), "pnlCountry");
  auto* country = new QHBoxLayout(pnlCountry);
  country->setContentsMargins(0, 0, 0, 0);
  lblCountry = Named(new QLabel(ZvTrNoop("Country"), pnlCountry), "lblCountry");
  cbxLangCountry = Named(new QComboBox(pnlCountry), "cbxLangCountry");
  country->addWidget(lblCountry);
  country->addWidget(cbxLangCountry, 1);
  pnlCountry->hide();
  root->addWidget(pnlCountry);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = Named(new QPushButton(ZvTrNoop("Add"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(ZvTrNoop("Cancel"), this), "btnCancel");
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, &TZvDialogAddLanguage::reject);

  FormCreated();

  QStringList codes;
  if (!languages.isEmpty()) {
    codes = TextToLines(languages);
    btnOK->setText(ZvTr("OK"));
    DVLabel1->setText(ZvTr("Language"));
    QString caption = ZvTr("Open") + u' ';
    // Only A to Z are lowered, by adding 32 (T, 84, becomes t, 116); other letters stay as they
    // are. In English, a topic named Home gives the caption: Open topic "Home".
    for (QChar c : ZvTr("Topic")) caption += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    if (!topicName.isEmpty()) caption += QStringLiteral(" \"") + topicName + u'"';
    setWindowTitle(caption);
  } else {
    FillLanguageList(codes);
  }
  // The codes between ";" (a last one needs no ";" after it).
  const QStringList left = excluded.split(u';', Qt::SkipEmptyParts);
  // Codes are compared whole and with their case: with "fr;de" excluded, the codes en, fr and de
  // leave only en.
  for (const QString& code : codes)
    if (!left.contains(code)) lbxLocaleList->addItem(code);
  btnOK->setEnabled(lbxLocaleList->count() > 0);
  if (lbxLocaleList->count() > 0) lbxLocaleList->setCurrentRow(0);
  // 538 by 612 pixels at 144 pixels per inch.
  resize(359, 408);
}

QString TZvDialogAddLanguage::SelectedCode() const {
  const QList<QListWidgetItem*> selected = lbxLocaleList->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

void TZvDialogAddLanguage::lbxLocaleListDblClick() {
  if (!lbxLocaleList->selectedItems().isEmpty()) done(mrOk);
}

void TZvDialogAddLanguage::reject() { done(mrCancel); }

// Returning true keeps an event from the list. A press below the items would otherwise clear the
// selection, and a double click is held back only when it has closed the window.
bool TZvDialogAddLanguage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbxLocaleList->viewport()) {
    // A click on the space below the items keeps the selection, and a double click there
    // takes it, as a list box does.
    if (event->type() == QEvent::MouseButtonPress &&
        !lbxLocaleList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
      return true;
    if (event->type() == QEvent::MouseButtonDblClick) {
      const bool selected = !lbxLocaleList->selectedItems().isEmpty();
      lbxLocaleListDblClick();
      return selected;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}
