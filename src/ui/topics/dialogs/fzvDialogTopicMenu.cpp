/*
 * Lets the user edit a working copy of a page's local menu and writes it back on OK. The
 * constructor reads the topic into FMenu with ReadLocalMenu, builds the controls, fills them from
 * that copy and lists its rows through LoadParagraphs. Link texts typed in the list pass through
 * TLinkTextDelegate, which cleans them with EditedMenuCaption before they reach the cell. OK
 * gathers the controls into FMenu in btnOKClick and hands it to SaveLocalMenu; Cancel drops the
 * copy with the dialog. List rows and FMenu->Rows must keep the same order, because they are
 * matched by index.
 */
#include "fzvDialogTopicMenu.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvControlHelpers.h"
#include "uzvServiceLinks.h"
#include "uzvTopic.h"
#include "uzvTopicMenuModel.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The help page of the local menu in the table of online links.
constexpr int kTopicLocalMenuLink = 72;

// Only the link text is edited in place; the text typed goes through the model's rule.
class TLinkTextDelegate : public QStyledItemDelegate {
public:
  TLinkTextDelegate(QObject* parent, const TZvLocalMenu& menu) : QStyledItemDelegate(parent), FMenu(menu) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // ItemIsEditable is set on the whole row, title and bookmark included, so the limit to one
    // column has to be made here: without an editor nothing opens in the other two.
    if (index.column() != TZvDialogTopicMenu::ColText) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    // The list is flat and filled in the order of the model's rows, so index.row() is also the
    // index in FMenu.Rows. A cell left blank takes that row's title; a text such as say "hi" is
    // stored as say hi.
    model->setData(index, EditedMenuCaption(FMenu, index.row(), edit->text()), Qt::EditRole);
  }

private:
  // Refers to the dialog's working copy, not to one of its own: the object behind the dialog's
  // FMenu must not be replaced while the list can be edited.
  const TZvLocalMenu& FMenu;
};

} // namespace

TZvDialogTopicMenu::TZvDialogTopicMenu(QWidget* owner, TZvTopic* ASelTopic, bool bUseCheckbox)
    : TZvCustomForm(owner), FTopic(ASelTopic), FMenu(std::make_unique<TZvLocalMenu>(ReadLocalMenu(*ASelTopic))) {
  setObjectName(QStringLiteral("ZvDialogTopicMenu"));
  auto* root = new QVBoxLayout(this);
  lblIntro = Named(new QLabel(this), "lblIntro");
  lblIntro->setWordWrap(true);
  // Plain text, since the topic's name is put into the intro: a name with tags in it is shown as
  // typed instead of being taken for rich text.
  lblIntro->setTextFormat(Qt::PlainText);
  chkTopicLocalMenu = Named(new QCheckBox(ZvTrNoop("Use a local menu"), this), "chkTopicLocalMenu");
  root->addWidget(lblIntro);
  root->addWidget(chkTopicLocalMenu);

  lvwBookmarks = Named(new QTreeWidget(this), "lvwBookmarks");
  lvwBookmarks->setRootIsDecorated(false);
  lvwBookmarks->setUniformRowHeights(true);
  lvwBookmarks->setHeaderLabels({ZvTr("Text of the link"), ZvTr("Paragraph title"), ZvTr("Bookmark")});
  lvwBookmarks->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  lvwBookmarks->setItemDelegate(new TLinkTextDelegate(lvwBookmarks, *FMenu));
  lvwBookmarks->header()->setSectionResizeMode(QHeaderView::Stretch);
  root->addWidget(lvwBookmarks, 1);
  auto* hint = Named(new QLabel(ZvTrNoop("(press F2 to edit the selected cell)"), this), "lblEditHint");
  root->addWidget(hint);

  auto* style = Named(new QGroupBox(ZvTrNoop("Style"), this), "gbxStyle");
  auto* row = new QHBoxLayout(style);
  chkDarkText = Named(new QCheckBox(ZvTrNoop("Text in black"), style), "chkDarkText");
  auto* lblBkg = Named(new QLabel(ZvTrNoop("Background"), style), "lblBkg");
  clrBkg = Named(new TDVColorBox(style), "clrBkg");
  clrBkg->SetShowAlpha(true);
  clrBkg->SetShowAutomatic(true);
  clrBkg->SetOnTranslateColorDialog([](TDVColorDialog* dialog) {
    if (dialog) TranslateWidgetTree(dialog);
  });
  auto* lblAlign = Named(new QLabel(ZvTrNoop("Alignment"), style), "lblAlign");
  cbxAlign = Named(new QComboBox(style), "cbxAlign");
  cbxAlign->addItems({ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  chkFixed = Named(new QCheckBox(ZvTrNoop("Always visible"), style), "chkFixed");
  chkShadow = Named(new QCheckBox(ZvTrNoop("Shadow"), style), "chkShadow");
  // Left to right: 30 pixels between the groups, 4 between a label and its control.
  row->setSpacing(0);
  row->addWidget(chkDarkText);
  row->addSpacing(30);
  row->addWidget(lblBkg);
  row->addSpacing(4);
  row->addWidget(clrBkg);
  row->addSpacing(30);
  row->addWidget(lblAlign);
  row->addSpacing(4);
  row->addWidget(cbxAlign);
  row->addSpacing(30);
  row->addWidget(chkFixed);
  row->addSpacing(30);
  row->addWidget(chkShadow);
  row->addStretch();
  root->addWidget(style);

  auto* bottom = new QHBoxLayout;
  btnHelp = Named(new QPushButton(ZvTrNoop("Help"), this), "btnHelp");
  // With auto-default off, Help and Cancel don't take over the Enter key when they have the focus;
  // it goes to OK, the default button.
  btnHelp->setAutoDefault(false);
  btnOK = Named(new QPushButton(ZvTrNoop("OK"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(ZvTrNoop("Cancel"), this), "btnCancel");
  btnCancel->setAutoDefault(false);
  bottom->addWidget(btnHelp);
  bottom->addStretch();
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  root->addLayout(bottom);
  connect(btnHelp, &QPushButton::clicked, this, [] { ShellOpenWebAddress(GetOnlineURL(kTopicLocalMenuLink)); });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    btnOKClick();
    done(mrOk);
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FormCreated();

  const TZvLocalMenu& m = *FMenu;
  chkTopicLocalMenu->setChecked(m.UseLocalMenu);
  for (QCheckBox* box : {chkDarkText, chkFixed, chkShadow, chkTopicLocalMenu}) AutoSizeCheckBox(box);
  chkDarkText->setChecked(m.BlackText);
  chkShadow->setChecked(m.Shadow);
  chkFixed->setChecked(m.Fixed);
  cbxAlign->setCurrentIndex(int(m.Align));
  // The automatic entry has no colour of its own, so Color is used only when Automatic is false.
  if (m.Background.Automatic) clrBkg->SetSelected(kAutomaticColor);
  else clrBkg->SetSelectedA(m.Background.Color);

  const QString name = ASelTopic->GetTopicName();
  setWindowTitle(ZvTr("Edit menu") + QStringLiteral(" : \"") + name + QLatin1Char('"'));
  if (bUseCheckbox) {
    lblIntro->hide();
  } else {
    chkTopicLocalMenu->hide(); // still holds whether the page uses its local menu
    QString intro = ZvTr("Select paragraphs links you want to appear in the local menu of \"%s\"");
    ReplaceFirst(intro, QStringLiteral("%s"), name);
    lblIntro->setText(intro);
  }
  LoadParagraphs();
  resize(640, 420);
}

// Placed in this file because the unique_ptr needs the complete TZvLocalMenu to delete it, and the
// header only declares that type.
TZvDialogTopicMenu::~TZvDialogTopicMenu() = default;

void TZvDialogTopicMenu::LoadParagraphs() {
  lvwBookmarks->clear();
  const QString noTitle = ZvTr("<no title>");
  for (const TZvLocalMenuRow& r : FMenu->Rows) {
    // The placeholder for a missing title stands only in the list; the row in FMenu keeps its
    // empty Title, so a blanked link text doesn't pick the placeholder up.
    auto* item = new QTreeWidgetItem(lvwBookmarks, {r.Caption, r.Title.isEmpty() ? noTitle : r.Title, r.Bookmark});
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    item->setCheckState(ColText, r.Checked ? Qt::Checked : Qt::Unchecked);
  }
  if (lvwBookmarks->topLevelItemCount() > 0) lvwBookmarks->setCurrentItem(lvwBookmarks->topLevelItem(0));
}

void TZvDialogTopicMenu::btnOKClick() {
  TZvLocalMenu& m = *FMenu;
  m.UseLocalMenu = chkTopicLocalMenu->isChecked();
  m.BlackText = chkDarkText->isChecked();
  m.Shadow = chkShadow->isChecked();
  m.Fixed = chkFixed->isChecked();
  // The combo's entries are in the order of TAlign, so index 0, 1 or 2 converts directly; no
  // selection (-1) is brought up to 0, the left alignment.
  m.Align = TZvLocalMenu::TAlign(qBound(0, cbxAlign->currentIndex(), 2));
  const TColorValue c = clrBkg->Selected();
  m.Background = {};
  // Packed as 0xAARRGGBB: pure red at alpha 128 gives 0x80FF0000. The automatic choice keeps the
  // default from the line above, with Automatic true.
  if (c != kAutomaticColor)
    m.Background = {false, (uint32_t(clrBkg->Alpha()) << 24) | (uint32_t(ColorRed(c)) << 16) |
                               (uint32_t(ColorGreen(c)) << 8) | uint32_t(ColorBlue(c))};
  for (int i = 0; i < m.Rows.size() && i < lvwBookmarks->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvwBookmarks->topLevelItem(i);
    m.Rows[i].Caption = item->text(ColText);
    m.Rows[i].Checked = item->checkState(ColText) == Qt::Checked;
  }
  SaveLocalMenu(*FTopic, m);
}
