/*
 * Lets the user find a topic of the current site by text and kind and pick one. The constructor
 * collects the candidates once into TopicArray; each change of the search text or of a kind box
 * then rebuilds the whole list from that array through FillList. Every row carries its topic
 * pointer, which btnOKClick reads back into SelectedTopic before accepting. The topics are not
 * copied, so they have to stay alive while the dialog and its result are in use. The picture
 * numbers and icon names are separate functions that share one numbering.
 */
#include "fzvDialogSearchSelectTopic.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvPageTitle.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The topic's address and its picture number, kept on each row beside the text and icon.
constexpr int kTopicRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

// Gives an empty icon when there is no data module or the number is outside the name table, so
// callers need no check of their own.
QIcon PictureIcon(int picture) {
  const QStringList& names = TopicPickerIconNames();
  if (!DataModule1 || picture < 0 || picture >= names.size()) return QIcon();
  return DataModule1->Icon(names[picture], 20);
}

} // namespace

// The position in this list is the picture number that TopicPickerPicture returns and the kind
// boxes pass in, from 0 to 12. Inserting or reordering names would change the icons of existing
// numbers; a new name belongs at the end.
const QStringList& TopicPickerIconNames() {
  static const QStringList names = {
      QStringLiteral("file-document-outline"),  QStringLiteral("image-multiple-outline"),
      QStringLiteral("layers-triple"),          QStringLiteral("folder-outline"),
      QStringLiteral("cart-outline"),           QStringLiteral("web"),
      QStringLiteral("text-box-outline"),       QStringLiteral("calendar-range-outline"),
      QStringLiteral("archive-outline"),        QStringLiteral("shield-check-outline"),
      QStringLiteral("checkbox-outline"),       QStringLiteral("article"),
      QStringLiteral("collection"),
  };
  return names;
}

// The first match decides. A cookie consent page gets 6 whatever its type, and the intro page gets
// 9 only if its type was not caught before. Price changes the picture: an album goes from 1 to 12,
// a catalogue from 12 to 4. The introUID may be empty, in which case no topic counts as the intro
// page.
int TopicPickerPicture(const TZvTopic& topic, const QString& introUID) {
  if (IsCookieConsentPage(topic)) return 6;
  const QString type = topic.GetType();
  if (type == QLatin1String("album")) return topic.GetUsePrice() ? 12 : 1;
  if (type == QLatin1String("catalogue")) return topic.GetUsePrice() ? 4 : 12;
  if (type == QLatin1String("group")) return topic.GetTopicGroupType() == QLatin1String("portal") ? 3 : 11;
  if (type == QLatin1String("calendar")) return 7;
  if (type == QLatin1String("external")) return 5;
  if (type == QLatin1String("megamenu")) return 3;
  if (!introUID.isEmpty() && topic.GetTopicUID() == introUID) return 9;
  return 0;
}

TZvDialogSearchSelectTopic::TZvDialogSearchSelectTopic(QWidget* owner, const QString& defaultSearch)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogSearchSelectTopic"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Search and select a topic...")));
  auto* root = new QVBoxLayout(this);

  auto* searchRow = new QHBoxLayout;
  auto* lblFilter = new QLabel(QString::fromUtf8(ZvTrNoop("Search")), this);
  edtFilter = Named(new QLineEdit(this), "edtFilter");
  // The limit also cuts a longer defaultSearch set from code.
  edtFilter->setMaxLength(127);
  edtFilter->setPlaceholderText(QString::fromUtf8(ZvTrNoop("Search")));
  edtFilter->setClearButtonEnabled(false);
  lblFilter->setBuddy(edtFilter);
  sbtClearFilter = Named(new QToolButton(this), "sbtClearFilter");
  sbtClearFilter->setText(QStringLiteral("×"));
  sbtClearFilter->setAutoRaise(true);
  searchRow->addWidget(lblFilter);
  searchRow->addWidget(edtFilter, 1);
  searchRow->addWidget(sbtClearFilter);
  root->addLayout(searchRow);

  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Filtering")), this));
  auto kindBox = [&](const char* name, const char* caption, int picture) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(caption), this), name);
    // Checked before toggled is connected; otherwise FillList would run here, while the later
    // boxes and the list do not exist yet.
    box->setChecked(true);
    kindRow->addWidget(box);
    auto* pic = new QLabel(this);
    pic->setPixmap(PictureIcon(picture).pixmap(16, 16));
    kindRow->addWidget(pic);
    connect(box, &QCheckBox::toggled, this, [this] { FillList(); });
    return box;
  };
  chkPage = kindBox("chkPage", ZvTrNoop("Page"), 0);
  chkAlbum = kindBox("chkAlbum", ZvTrNoop("Album"), 1);
  chkCatalog = kindBox("chkCatalog", ZvTrNoop("Catalog"), 4);
  chkGroup = kindBox("chkGroup", ZvTrNoop("Group"), 3);
  kindRow->addStretch(1);
  root->addLayout(kindRow);

  auto* lblTopics = new QLabel(QString::fromUtf8(ZvTrNoop("Please select an existing topic")), this);
  root->addWidget(lblTopics);
  lbxTopics = Named(new QListWidget(this), "lbxTopics");
  lbxTopics->setSelectionMode(QAbstractItemView::SingleSelection);
  lbxTopics->setIconSize(QSize(20, 20));
  lbxTopics->setMinimumSize(420, 300);
  lblTopics->setBuddy(lbxTopics);
  root->addWidget(lbxTopics, 1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  chkGroup->setText(chkGroup->text() + u'/' + ZvTr("Article"));
  AutoSizeCheckBox(chkGroup);
  edtFilter->installEventFilter(this);
  connect(edtFilter, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
  connect(sbtClearFilter, &QToolButton::clicked, this, [this] { edtFilter->clear(); });
  // OK follows the selection, so it is available only while a row is selected.
  connect(lbxTopics, &QListWidget::itemSelectionChanged, this,
          [this] { btnOK->setEnabled(!lbxTopics->selectedItems().isEmpty()); });
  connect(lbxTopics, &QListWidget::itemDoubleClicked, this, [this] {
    if (btnOK->isEnabled()) btnOKClick();
  });

  SelectedTopic = nullptr;
  if (TZvSite* site = AppServices().CurrentSite(); site && site->TopicList())
    for (TZvTopic* t : *site->TopicList()) {
      // Topics of these two types never enter the array, so no filter setting can bring them up.
      const QString type = t->GetType();
      if (type != QLatin1String("external") && type != QLatin1String("megamenu")) TopicArray.append(t);
    }
  edtFilter->setText(defaultSearch);
  // Needed because setText emits textChanged only when the text differs: with an empty
  // defaultSearch nothing would have filled the list. TopicArray must be complete by now.
  FilterChanged();
}

void TZvDialogSearchSelectTopic::FilterChanged() {
  // The clear button shows only for text other than spaces, the same test FillList uses to decide
  // whether to filter by text.
  sbtClearFilter->setVisible(!edtFilter->text().trimmed().isEmpty());
  FillList();
}

bool TZvDialogSearchSelectTopic::PassesKind(const TZvTopic& topic) const {
  // With all four boxes checked every topic passes, even one whose type is not listed below. As
  // soon as one box is unchecked, such a type is hidden. Calendars go with the Page box.
  if (chkPage->isChecked() && chkAlbum->isChecked() && chkCatalog->isChecked() && chkGroup->isChecked()) return true;
  const QString type = topic.GetType();
  if (type == QLatin1String("page") || type == QLatin1String("calendar")) return chkPage->isChecked();
  if (type == QLatin1String("album")) return chkAlbum->isChecked();
  if (type == QLatin1String("catalogue")) return chkCatalog->isChecked();
  if (type == QLatin1String("group")) return chkGroup->isChecked();
  return false;
}

void TZvDialogSearchSelectTopic::FillList() {
  TDVWaitCursor busy;
  lbxTopics->setUpdatesEnabled(false);
  lbxTopics->clear();
  // The rebuilt list starts with no selection, so OK stays off until a row is picked again.
  btnOK->setEnabled(false);
  const QString filter = edtFilter->text().toLower();
  // Only spaces means no text filter. Otherwise the text is matched untrimmed, so spaces typed
  // around a word count as part of it.
  const bool byText = !filter.trimmed().isEmpty();
  TZvSite* site = AppServices().CurrentSite();
  const QString introUID = site ? site->GetSiteIntroPageUID() : QString();
  for (TZvTopic* t : TopicArray) {
    if (!PassesKind(*t)) continue;
    const QString title = t->GetTopicTextTitle();
    // A match in either the name or the title is enough, regardless of case.
    if (byText && !t->GetTopicName().contains(filter, Qt::CaseInsensitive) &&
        !title.contains(filter, Qt::CaseInsensitive))
      continue;
    // Passing the list as parent appends the row and makes the list its owner, so clear() deletes
    // it. Line breaks in the title become spaces to keep the row on one line: name "Home" and
    // title "Welcome\r\nall" give "Home [ Welcome all ]".
    auto* item = new QListWidgetItem(t->GetTopicName() + QStringLiteral(" [ ") +
                                         QString(title).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                                         QStringLiteral(" ]"),
                                     lbxTopics);
    const int picture = TopicPickerPicture(*t, introUID);
    // Stored as void*, so it has to be read back as void* and then cast, as btnOKClick does.
    item->setData(kTopicRole, QVariant::fromValue(static_cast<void*>(t)));
    item->setData(kPictureRole, picture);
    item->setIcon(PictureIcon(picture));
  }
  lbxTopics->setUpdatesEnabled(true);
}

bool TZvDialogSearchSelectTopic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtFilter && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter picks the first match; it never closes the window.
      if (!edtFilter->text().trimmed().isEmpty() && lbxTopics->count() > 0) {
        // Making the row current also selects it in single selection mode, so a second step, OK or
        // a double click, can take it.
        lbxTopics->setCurrentRow(0);
        btnOK->setEnabled(true);
      }
      // Swallowed even when nothing matches or the search is empty; otherwise the key would go on
      // to the dialog and could press its default button.
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvDialogSearchSelectTopic::btnOKClick() {
  const QList<QListWidgetItem*> items = lbxTopics->selectedItems();
  // Without a selection the dialog stays open. SelectedTopic is set only here, just before accept,
  // so after Cancel it is still null.
  if (items.isEmpty()) return;
  SelectedTopic = static_cast<TZvTopic*>(items.first()->data(kTopicRole).value<void*>());
  accept();
}
