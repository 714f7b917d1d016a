/*
 * Runs the dialog that edits a site's named text and script fields on copies, which btnOKClick
 * writes back. The constructor loads the fields into FFields, which owns them; the list items
 * carry plain pointers, so the list supplies order and selection. ShowField copies a field into
 * the editors, and the change handlers copy edits into the current field, mark it fsChanged and
 * refresh its item. FUpdating keeps the filling of the editors from being taken for typing. On any
 * exit other than acceptance, done asks about fields still marked as changed.
 */
#include "fzvDialogSiteFields.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>


#include "uzvQsci.h"
#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvSite.h"
#include "uzvViewerLaunch.h"

namespace {

const QString kSiteFieldsSection = QStringLiteral("DlgSiteFields");
constexpr int kItemHeight = 32;
// Holds the address of the item's TZvField as an integer. The item does not own the field, so it
// must leave the list before the field is freed.
constexpr int kFieldRole = Qt::UserRole + 1;
// Holds the full path of a script file, as the item's text shows only the name below "_fields/".
constexpr int kFieldPathRole = Qt::UserRole + 2;

TZvField* FieldOfItem(const QListWidgetItem* item) {
  // An item without this data yields 0 and so a null field, the same answer as for a null item.
  return item ? reinterpret_cast<TZvField*>(item->data(kFieldRole).value<quintptr>()) : nullptr;
}

// Replaces each "%s" in one pass, so a "%s" inside the argument itself stays as it is.
QString Fmt(const char* text, const QString& arg) { return QString(ZvTr(text)).replace(QLatin1String("%s"), arg); }

// Accepts CR LF and LF alike. The text "a", CR LF, "b", CR LF gives two lines, since the empty
// piece after the last break is dropped; an empty text gives no lines, and blank lines in the
// middle are kept.
QStringList LinesOf(const QString& text) {
  QString t = text;
  t.replace(kCrLf, QStringLiteral("\n"));
  QStringList lines = t.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Takes off one break at most: a text that ends in two line breaks keeps the first of them.
QString WithoutLastBreak(QString text) {
  if (text.endsWith(kCrLf))
    text.chop(2);
  else if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

// Compares with plain ASCII ranges, because the letter test of QChar would also let accented and
// other Unicode letters through.
bool ValidNameChar(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

QToolButton* FieldsIconButton(QWidget* parent, const char* name, const char* icon, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon)));
  b->setAutoRaise(true);
  return b;
}

// Windows compares these names without letter case.
int CompareNames(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

} // namespace

bool IsReservedFieldFileName(const QString& fileName) {
  static const QStringList reserved = {QStringLiteral("index.html"),   QStringLiteral("index.htm"),
                                       QStringLiteral("default.html"), QStringLiteral("default.htm"),
                                       QStringLiteral("main.html"),    QStringLiteral("main.htm")};
  return reserved.contains(fileName, Qt::CaseInsensitive);
}

// Positions count from 1 and 0 means not found, also for an empty search text. Looking for "abc"
// in "abcabc" from 2 gives 4; from 5 nothing follows, so the search starts over and gives 1.
// Letter case matters.
int SearchWithWrap(const QString& source, const QString& text, int start) {
  if (text.isEmpty()) return 0;
  if (start < 1) start = 1;
  qsizetype p = source.indexOf(text, start - 1, Qt::CaseSensitive);
  if (p < 0 && start > 1) p = source.indexOf(text, 0, Qt::CaseSensitive);
  return p < 0 ? 0 : int(p) + 1;
}

TZvDialogSiteFields::TZvDialogSiteFields(QWidget* AOwner, const QString& SelectedField) : TZvCustomForm(AOwner) {
  setObjectName(QStringLiteral("ZvDialogSiteFields"));
  setWindowTitle(ZvTrNoop("Text & Script Fields"));
  setAcceptDrops(true);
  // 1390 by 900 pixels at 144 pixels per inch.
  setMinimumSize(927, 600);
  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);

  // The field list with its three buttons.
  auto* left = new QVBoxLayout;
  auto* listHead = new QHBoxLayout;
  lblFieldsTitle = new QLabel(ZvTrNoop("Fields"), this);
  lblFieldsTitle->setObjectName(QStringLiteral("lblFieldsTitle"));
  imgNewField = FieldsIconButton(this, "imgNewField", "plus-circle", ZvTrNoop("New field"));
  imgDuplicateField = FieldsIconButton(this, "imgDuplicateField", "content-copy", ZvTrNoop("Duplicate field"));
  imgDeleteField = FieldsIconButton(this, "imgDeleteField", "trash-can-outline", ZvTrNoop("Delete field"));
  listHead->addWidget(lblFieldsTitle, 1);
  listHead->addWidget(imgNewField);
  listHead->addWidget(imgDuplicateField);
  listHead->addWidget(imgDeleteField);
  lbxFields = new QListWidget(this);
  lbxFields->setObjectName(QStringLiteral("lbxFields"));
  lbxFields->setToolTip(ZvTrNoop("Field List. Added or modified fields are displayed in red."));
  lbxFields->setMinimumWidth(260);
  left->addLayout(listHead);
  left->addWidget(lbxFields, 1);
  body->addLayout(left);

  auto* right = new QVBoxLayout;
  lblSelectFieldPrompt = new QLabel(ZvTrNoop("Select a field in the list in order to edit it, or create a new field"), this);
  lblSelectFieldPrompt->setObjectName(QStringLiteral("lblSelectFieldPrompt"));
  QFont bold = lblSelectFieldPrompt->font();
  bold.setBold(true);
  lblSelectFieldPrompt->setFont(bold);
  lblSelectFieldPrompt->setWordWrap(true);
  right->addWidget(lblSelectFieldPrompt);

  pnlEditor = new QWidget(this);
  pnlEditor->setObjectName(QStringLiteral("pnlEditor"));
  auto* ed = new QGridLayout(pnlEditor);
  ed->setContentsMargins(0, 0, 0, 0);
  auto* lblName = new QLabel(ZvTrNoop("Field name"), pnlEditor);
  lblName->setObjectName(QStringLiteral("lblFieldName"));
  edtFieldName = new QLineEdit(pnlEditor);
  edtFieldName->setObjectName(QStringLiteral("edtFieldName"));
  auto* lblDesc = new QLabel(ZvTrNoop("Comment (optional)"), pnlEditor);
  lblDesc->setObjectName(QStringLiteral("lblFieldDescription"));
  edtFieldDescription = new QLineEdit(pnlEditor);
  edtFieldDescription->setObjectName(QStringLiteral("edtFieldDescription"));
  auto* lblType = new QLabel(ZvTrNoop("Field type"), pnlEditor);
  lblType->setObjectName(QStringLiteral("lblFieldType"));
  rbtFieldText = new QRadioButton(ZvTrNoop("Text"), pnlEditor);
  rbtFieldText->setObjectName(QStringLiteral("rbtFieldText"));
  rbtFieldScript = new QRadioButton(ZvTrNoop("HTML script (may contain JavaScript, VBScript, applets...)"), pnlEditor);
  rbtFieldScript->setObjectName(QStringLiteral("rbtFieldScript"));
  ed->addWidget(lblName, 0, 0);
  ed->addWidget(edtFieldName, 1, 0);
  ed->addWidget(lblDesc, 0, 1);
  ed->addWidget(edtFieldDescription, 1, 1);
  ed->addWidget(lblType, 2, 0, 1, 2);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(rbtFieldText);
  kinds->addWidget(rbtFieldScript);
  kinds->addStretch();
  ed->addLayout(kinds, 3, 0, 1, 2);

  pgcFieldContent = new QTabWidget(pnlEditor);
  pgcFieldContent->setObjectName(QStringLiteral("pgcFieldContent"));
  tabFieldText = new QWidget;
  tabFieldText->setObjectName(QStringLiteral("tabFieldText"));
  auto* textLayout = new QVBoxLayout(tabFieldText);
  mmoFieldText = new QPlainTextEdit(tabFieldText);
  mmoFieldText->setObjectName(QStringLiteral("mmoFieldText"));
  textLayout->addWidget(mmoFieldText);
  tabFieldScript = new QWidget;
  tabFieldScript->setObjectName(QStringLiteral("tabFieldScript"));
  auto* scriptLayout = new QVBoxLayout(tabFieldScript);
  synFieldScript = new QPlainTextEdit(tabFieldScript);
  synFieldScript->setObjectName(QStringLiteral("synFieldScript"));
  synFieldScript->setLineWrapMode(QPlainTextEdit::NoWrap);
  synFieldScript->setFont(QFont(QStringLiteral("Courier New")));
  scriptLayout->addWidget(synFieldScript, 1);
  auto* searchRow = new QHBoxLayout;
  edtSearchString = new QLineEdit(tabFieldScript);
  edtSearchString->setObjectName(QStringLiteral("edtSearchString"));
  edtSearchString->setText(ZvTr("[Enter string to search]"));
  btnSearch = new QPushButton(ZvTrNoop("Search (F3)"), tabFieldScript);
  btnSearch->setObjectName(QStringLiteral("btnSearch"));
  // Qt lets an auto-default button that has the focus take the Enter key. With this off, Enter
  // still belongs to the default button after a click on Search.
  btnSearch->setAutoDefault(false);
  searchRow->addWidget(edtSearchString, 1);
  searchRow->addWidget(btnSearch);
  scriptLayout->addLayout(searchRow);
  tabFieldFiles = new QWidget;
  tabFieldFiles->setObjectName(QStringLiteral("tabFieldFiles"));
  auto* filesLayout = new QVBoxLayout(tabFieldFiles);
  auto* filesHead = new QHBoxLayout;
  imgAddFile =
      FieldsIconButton(tabFieldFiles, "imgAddFile", "plus-circle", ZvTrNoop("Add some file(s) needed by your script"));
  imgRemoveFile = FieldsIconButton(tabFieldFiles, "imgRemoveFile", "trash-can-outline",
                                   ZvTrNoop("Remove the selected file(s) from the list"));
  filesHead->addWidget(imgAddFile);
  filesHead->addWidget(imgRemoveFile);
  filesHead->addStretch();
  lbxFieldFiles = new QListWidget(tabFieldFiles);
  lbxFieldFiles->setObjectName(QStringLiteral("lbxFieldFiles"));
  lbxFieldFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbxFieldFiles->setTextElideMode(Qt::ElideMiddle);
  filesLayout->addLayout(filesHead);
  filesLayout->addWidget(lbxFieldFiles, 1);
  pgcFieldContent->addTab(tabFieldText, ZvTrNoop("Field text content"));
  pgcFieldContent->addTab(tabFieldScript, ZvTrNoop("Field script content"));
  pgcFieldContent->addTab(tabFieldFiles, ZvTrNoop("Additional script files"));
  ed->addWidget(pgcFieldContent, 4, 0, 1, 2);
  ed->setRowStretch(4, 1);
  right->addWidget(pnlEditor, 1);
  body->addLayout(right, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnInsert = new QPushButton(ZvTrNoop("Insert the selected field"), this);
  btnInsert->setObjectName(QStringLiteral("btnInsert"));
  btnOK = new QPushButton(ZvTrNoop("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnInsert);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);

  // The file chooser and the file opener are held as callables, so either can be exchanged without
  // touching the handlers; both are tested for being empty before they are called.
  FGetOpenFileNames = [this](const QString& startDir) {
    return QFileDialog::getOpenFileNames(this, ZvTr("Select file(s) needed to run your script"), startDir);
  };
  FShellOpen = [](const QString& file) {
    OpenLocalPathOrTell(file);
  };

  connect(lbxFields, &QListWidget::itemSelectionChanged, this, [this] { lbxFieldsClick(); });
  connect(imgNewField, &QToolButton::clicked, this, [this] { dvlNewFieldClick(); });
  connect(imgDuplicateField, &QToolButton::clicked, this, [this] { dvlDuplicateFieldClick(); });
  connect(imgDeleteField, &QToolButton::clicked, this, [this] { dvlDeleteFieldClick(); });
  connect(edtFieldName, &QLineEdit::textChanged, this, [this] { edtFieldNameChange(); });
  connect(edtFieldDescription, &QLineEdit::textChanged, this, [this] { edtFieldDescriptionChange(); });
  // One change of type toggles both radio buttons; only the one that goes on is passed on, so the
  // handler runs once.
  connect(rbtFieldText, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtFieldTypeClick();
  });
  connect(rbtFieldScript, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtFieldTypeClick();
  });
  connect(mmoFieldText, &QPlainTextEdit::textChanged, this, [this] { mmoFieldTextChange(); });
  connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
  // F3, as the button says, while the script page is shown.
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, [this] {
    if (!pnlEditor->isHidden() && pgcFieldContent->currentWidget() == tabFieldScript) btnSearchClick();
  });
  connect(imgAddFile, &QToolButton::clicked, this, [this] { dvlAddFileClick(); });
  connect(imgRemoveFile, &QToolButton::clicked, this, [this] { dvlRemoveFileClick(); });
  connect(lbxFieldFiles, &QListWidget::itemSelectionChanged, this, [this] { lbxFieldFilesClick(); });
  connect(lbxFieldFiles, &QListWidget::itemDoubleClicked, this, [this] { lbxFieldFilesDblClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormCreated();

  // The modes.
  FInsertMode = SelectedField == QLatin1String("<new>");
  btnInsert->setVisible(FInsertMode);
  btnOK->setVisible(!FInsertMode);
  (FInsertMode ? btnInsert : btnOK)->setDefault(true);
  // With a field named by the caller the dialog works on that field alone, so the list and its
  // buttons are hidden. FormActivate looks the name up later.
  if (!FInsertMode && !SelectedField.isEmpty()) {
    FSelectedField = SelectedField;
    for (QWidget* w : std::initializer_list<QWidget*>{lbxFields, lblFieldsTitle, imgNewField, imgDuplicateField, imgDeleteField})
      w->hide();
  }
  // The script memo becomes a code editor with the main window's menu.
  TZvMainForm* main = qobject_cast<TZvMainForm*>(AOwner ? AOwner->window() : nullptr);
  // The owner's window is preferred; when it is not the main form, the general dialog parent is
  // tried.
  if (!main) main = qobject_cast<TZvMainForm*>(ZvDialogParent());
  // From here on FSynEdit decides which editor holds the script, and ScriptText and SetScriptText
  // hide the difference. The change signal is connected only now because it must come from the
  // editor that is really used.
  if (main && !IsWine()) {
    FSynEdit = main->replaceMemoBySynEdit(this, synFieldScript);
    connect(FSynEdit, &QsciScintilla::textChanged, this, [this] { synFieldScriptChange(); });
  } else {
    connect(synFieldScript, &QPlainTextEdit::textChanged, this, [this] { synFieldScriptChange(); });
  }
  FScriptMessage = ZvTr("Enter the field script here. This content will be inserted as is in your site.");
  LoadFormPlacement(this, &SettingsIni(), kSiteFieldsSection);
  // Changes count as edits from here on; AddField sets the flag again for itself while the list is
  // filled.
  FUpdating = false;

  TDVWaitCursor wait;
  // The site's data holds name, comment, kind and file list, while the contents sit in two
  // separate stores looked up by field name. Without a site or its data the list stays empty.
  if (TZvSite* site = CurrentSite(); site && site->XMLData()) {
    if (const TXMLTag* fields = site->XMLData()->FindTag(QStringLiteral("site.fields"))) {
      for (const TXMLTag* f : fields->FindTags(QStringLiteral("field"))) {
        auto field = std::make_unique<TZvField>();
        field->Name = f->ReadString(QStringLiteral("name"));
        field->Description = f->ReadString(QStringLiteral("description"));
        // Any value other than "text", a missing one included, makes a script field.
        field->Kind = f->ReadString(QStringLiteral("kind")) == QLatin1String("text") ? fkText : fkScript;
        field->Files = f->ReadString(QStringLiteral("files"));
        field->Text = site->FSiteFieldTexts->GetSiteFieldValue(field->Name);
        field->Script = site->FSiteFieldScripts->GetSiteFieldValue(field->Name);
        field->State = fsNormal;
        AddField(std::move(field));
      }
    }
  }
  ShowField(nullptr);
}

TZvDialogSiteFields::~TZvDialogSiteFields() {
  // Runs however the dialog ended, so the window placement is kept after Cancel too.
  SaveFormPlacement(this, &SettingsIni(), kSiteFieldsSection);
  setAcceptDrops(false);
}

int TZvDialogSiteFields::FieldCount() const { return lbxFields->count(); }

// Indexes follow the sorted list, not the order in FFields. An index outside the list gives null,
// because the list then has no item to offer.
TZvField* TZvDialogSiteFields::Field(int index) const { return FieldOfItem(lbxFields->item(index)); }

// The current item of the list is the only record of which field is being edited, so the change
// handlers write to whatever this returns.
TZvField* TZvDialogSiteFields::SelectedField() const { return FieldOfItem(lbxFields->currentItem()); }

QString TZvDialogSiteFields::ScriptText() const { return FSynEdit ? FSynEdit->text() : synFieldScript->toPlainText(); }

void TZvDialogSiteFields::SetScriptText(const QString& text) {
  if (FSynEdit) FSynEdit->setText(text);
  else synFieldScript->setPlainText(text);
}

// Compares addresses and not names, so two fields that share a name while one is being typed are
// still told apart.
QListWidgetItem* TZvDialogSiteFields::ItemOf(const TZvField* field) const {
  for (int i = 0; i < lbxFields->count(); ++i)
    if (FieldOfItem(lbxFields->item(i)) == field) return lbxFields->item(i);
  return nullptr;
}

// Takes ownership of the field. The address put into the item stays valid when FFields grows,
// since only the unique pointers move and not the fields behind them.
QListWidgetItem* TZvDialogSiteFields::AddField(std::unique_ptr<TZvField> field) {
  auto* item = new QListWidgetItem;
  item->setData(kFieldRole, QVariant::fromValue(reinterpret_cast<quintptr>(field.get())));
  FFields.push_back(std::move(field));
  // The former value is restored rather than cleared, so a caller that is already updating stays
  // in that state.
  const bool updating = FUpdating;
  FUpdating = true;
  const QSignalBlocker block(lbxFields);
  lbxFields->addItem(item);
  SortItem(item);
  FUpdating = updating;
  return item;
}

void TZvDialogSiteFields::SortItem(QListWidgetItem* item) {
  // The list stays sorted by name, letter case ignored.
  const QSignalBlocker block(lbxFields);
  // Taking an item out makes the list choose another current item, so whether this one was current
  // is noted first and put back at the end. Otherwise the next key typed would go into a different
  // field.
  const bool current = lbxFields->currentItem() == item;
  lbxFields->takeItem(lbxFields->row(item));
  const QString name = FieldOfItem(item)->Name;
  // Goes past names that compare equal, so the item lands behind them: "b" put into "a", "B", "c"
  // gets row 2.
  int row = 0;
  while (row < lbxFields->count() && CompareNames(FieldOfItem(lbxFields->item(row))->Name, name) <= 0) ++row;
  lbxFields->insertItem(row, item);
  RefreshItem(item);
  if (current) lbxFields->setCurrentItem(item);
}

// Must be called after a change of the name, kind or state of a field, since the item keeps its
// own copy of what it shows.
void TZvDialogSiteFields::RefreshItem(QListWidgetItem* item) {
  const TZvField* f = FieldOfItem(item);
  item->setText(f->Name);
  item->setSizeHint(QSize(0, kItemHeight));
  // Added or modified fields in red; script fields with the "xml" icon.
  if (f->State == fsChanged) item->setForeground(QColor(Qt::red));
  else item->setForeground(palette().color(QPalette::WindowText));
  item->setIcon(f->Kind == fkScript && DataModule1 ? DataModule1->Icon(QStringLiteral("xml")) : QIcon());
}

void TZvDialogSiteFields::RefreshFileItems() {
  for (int i = 0; i < lbxFieldFiles->count(); ++i) {
    QListWidgetItem* item = lbxFieldFiles->item(i);
    const QString path = item->data(kFieldPathRole).toString();
    // The disk is looked at on each call, so a file that has vanished turns red at the next
    // refresh and not before.
    const bool present = QFileInfo(path).isFile();
    item->setText(QStringLiteral("_fields/") + QFileInfo(path).fileName());
    item->setToolTip(QDir::toNativeSeparators(path));
    item->setSizeHint(QSize(0, kItemHeight));
    item->setForeground(present ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    item->setIcon(!present && DataModule1 ? DataModule1->Icon(QStringLiteral("close-circle")) : QIcon());
  }
}

void TZvDialogSiteFields::ShowPagesForKind(TZvSiteFieldKind kind) {
  const bool script = kind == fkScript;
  // Must be read before the tabs are hidden, because the tab widget moves to another page when its
  // current one disappears.
  const bool textWasActive = pgcFieldContent->currentWidget() == tabFieldText;
  pgcFieldContent->setTabVisible(pgcFieldContent->indexOf(tabFieldText), !script);
  pgcFieldContent->setTabVisible(pgcFieldContent->indexOf(tabFieldScript), script);
  pgcFieldContent->setTabVisible(pgcFieldContent->indexOf(tabFieldFiles), script);
  if (!script) pgcFieldContent->setCurrentWidget(tabFieldText);
  else if (textWasActive || !pgcFieldContent->isTabVisible(pgcFieldContent->currentIndex()))
    pgcFieldContent->setCurrentWidget(tabFieldScript);
}

// Fills the editors from a field, or hides them for null. The field becomes the current item
// first, since SelectedField goes by the list. On return FUpdating is always false, whatever it
// was before, so do not call this inside a longer update.
void TZvDialogSiteFields::ShowField(TZvField* field) {
  FUpdating = true;
  {
    // Without the blocker, the new current item would call lbxFieldsClick in the middle of this
    // method.
    const QSignalBlocker block(lbxFields);
    lbxFields->setCurrentItem(field ? ItemOf(field) : nullptr);
    // Clearing the current item alone may leave a row highlighted, hence the separate call.
    if (!field) lbxFields->clearSelection();
  }
  if (!field) {
    pnlEditor->hide();
    lblSelectFieldPrompt->show();
  } else {
    edtFieldName->setText(field->Name);
    edtFieldDescription->setText(field->Description);
    (field->Kind == fkText ? rbtFieldText : rbtFieldScript)->setChecked(true);
    ShowPagesForKind(field->Kind);
    SetScriptText(field->Script);
    mmoFieldText->setPlainText(field->Text);
    lbxFieldFiles->clear();
    // Each item gets only its path here; RefreshFileItems then supplies the text, tooltip and
    // colour from it.
    for (const QString& line : LinesOf(field->Files)) {
      auto* item = new QListWidgetItem(lbxFieldFiles);
      item->setData(kFieldPathRole, line);
    }
    RefreshFileItems();
    imgRemoveFile->setEnabled(false);
    pnlEditor->show();
    lblSelectFieldPrompt->hide();
  }
  imgDeleteField->setEnabled(field != nullptr);
  imgDuplicateField->setEnabled(field != nullptr);
  // ShowPagesForKind may leave the file page in front; a newly shown field starts on its content
  // page instead.
  if (field) pgcFieldContent->setCurrentWidget(field->Kind == fkScript ? tabFieldScript : tabFieldText);
  FUpdating = false;
}

void TZvDialogSiteFields::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  if (!FActivated) {
    FActivated = true;
    // Queued, so that the window is on screen before FormActivate runs, which may open a message
    // box. The flag limits this to the first showing.
    QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
  }
}

// Chooses the field to show first: the one the caller named, found without regard to letter case,
// then a new one of that name if the user agrees, and otherwise the first of the list. An empty
// list shows the prompt.
void TZvDialogSiteFields::FormActivate() {
  TZvField* shown = nullptr;
  if (!FSelectedField.isEmpty()) {
    for (int i = 0; i < FieldCount() && !shown; ++i)
      if (CompareNames(Field(i)->Name, FSelectedField) == 0) shown = Field(i);
    if (!shown &&
        zvMessageDlg(Fmt(ZvTrNoop("The field \"%s\" doesn't exist. Do you want to create it?"), FSelectedField),
                     mtConfirmation, TZvMsgButtons(mbYes | mbNo)) == mrYes) {
      auto field = std::make_unique<TZvField>();
      field->Name = FSelectedField;
      field->Kind = fkText;
      field->Text = ZvTr("Enter your field text here");
      field->Script = QStringLiteral("<!-- ") + FScriptMessage + kCrLf + kCrLf + QStringLiteral("//-->");
      // A field created here exists only in the dialog, so it counts as changed until it is saved.
      field->State = fsChanged;
      shown = field.get();
      AddField(std::move(field));
    }
  }
  if (!shown && FieldCount() > 0) shown = Field(0);
  ShowField(shown);
}

void TZvDialogSiteFields::lbxFieldsClick() {
  // Programmatic changes of the selection must not reload the editors.
  if (FUpdating) return;
  ShowField(FieldOfItem(lbxFields->currentItem()));
}

bool TZvDialogSiteFields::NameExists(const QString& name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (CompareNames(Field(i)->Name, name) == 0) return true;
  return false;
}

// With "NEW_FIELD" taken, the result is "NEW_FIELD1", then "NEW_FIELD2". Without startWithBase the
// numbering starts at once, so a copy of "INFO" becomes "INFO1" and a copy of "INFO1" becomes
// "INFO11". The loop ends because the list is finite.
QString TZvDialogSiteFields::FreeName(const QString& base, bool startWithBase) const {
  if (startWithBase && !NameExists(base)) return base;
  for (int n = 1;; ++n)
    if (!NameExists(base + QString::number(n))) return base + QString::number(n);
}

void TZvDialogSiteFields::dvlNewFieldClick() {
  auto field = std::make_unique<TZvField>();
  field->Name = FreeName(ZvTr("NEW_FIELD"), true);
  field->Kind = fkText;
  field->Text = ZvTr("Enter your field text here");
  // A new field gets starting content for both kinds, so that a change of type does not show an
  // empty editor.
  field->Script = QStringLiteral("<!-- ") + FScriptMessage + QStringLiteral(" //-->") + kCrLf + kCrLf;
  field->State = fsChanged;
  TZvField* f = field.get();
  AddField(std::move(field));
  ShowField(f);
}

void TZvDialogSiteFields::dvlDuplicateFieldClick() {
  const TZvField* source = SelectedField();
  if (!source) return;
  // Copies the whole record, so the content of the kind not shown and the file list go along. Only
  // the name and the state differ.
  auto field = std::make_unique<TZvField>(*source);
  field->Name = FreeName(source->Name, false);
  field->State = fsChanged;
  TZvField* f = field.get();
  AddField(std::move(field));
  ShowField(f);
}

void TZvDialogSiteFields::dvlDeleteFieldClick() {
  TZvField* f = SelectedField();
  if (!f) return;
  if (zvMessageDlg(Fmt(ZvTrNoop("Delete field \"%s\"?"), f->Name), mtWarning, TZvMsgButtons(mbYes | mbNo | mbCancel)) !=
      mrYes)
    return;
  const int row = lbxFields->currentRow();
  {
    // Removing the current item moves the selection; unblocked, that would reload the editors
    // halfway through the deletion.
    const QSignalBlocker block(lbxFields);
    delete lbxFields->takeItem(row);
  }
  // The field is freed only after its item has gone, so no item points to freed memory at any
  // time.
  std::erase_if(FFields, [f](const std::unique_ptr<TZvField>& p) { return p.get() == f; });
  // The field that moves up into the freed row is shown next, or the last one. After row 2 of
  // three is deleted, two fields remain and the smaller of 2 and 1 picks row 1.
  ShowField(FieldCount() == 0 ? nullptr : Field(std::min(row, FieldCount() - 1)));
}

void TZvDialogSiteFields::edtFieldNameChange() {
  // Only A to Z, a to z, 0 to 9 and "_" (typed keys outside them are dropped the same way).
  QString text = edtFieldName->text();
  QString clean;
  for (QChar c : text)
    if (ValidNameChar(c)) clean += c;
  if (clean != text) {
    const int pos = edtFieldName->cursorPosition();
    // Setting the text would call this handler again; the cleaned name is taken over further down
    // in this same call.
    const QSignalBlocker block(edtFieldName);
    edtFieldName->setText(clean);
    // The caret moves back by the number of dropped characters: typing "-" into "abc" after "ab"
    // gives "ab-c" with the caret at 3, and the result is "abc" with the caret at 2.
    edtFieldName->setCursorPosition(std::max(0, std::min(int(clean.size()), pos - int(text.size() - clean.size()))));
  }
  TZvField* f = SelectedField();
  // While ShowField fills the edit, the field itself must stay untouched.
  if (FUpdating || !f) return;
  f->Name = clean;
  f->State = fsChanged;
  // A new name may belong in another row. SortItem keeps the item current with signals blocked, so
  // the editors are not refilled while the user types.
  SortItem(ItemOf(f));
}

void TZvDialogSiteFields::edtFieldDescriptionChange() {
  TZvField* f = SelectedField();
  if (FUpdating || !f) return;
  f->Description = edtFieldDescription->text();
  f->State = fsChanged;
  RefreshItem(ItemOf(f));
}

void TZvDialogSiteFields::mmoFieldTextChange() {
  TZvField* f = SelectedField();
  if (FUpdating || !f) return;
  f->Text = WithoutLastBreak(mmoFieldText->toPlainText());
  f->State = fsChanged;
  RefreshItem(ItemOf(f));
}

// Serves both the code editor and the plain memo, as the constructor connects whichever one is in
// use.
void TZvDialogSiteFields::synFieldScriptChange() {
  TZvField* f = SelectedField();
  if (FUpdating || !f) return;
  f->Script = WithoutLastBreak(ScriptText());
  f->State = fsChanged;
  RefreshItem(ItemOf(f));
}

void TZvDialogSiteFields::rbtFieldTypeClick() {
  TZvField* f = SelectedField();
  if (FUpdating || !f) return;
  const TZvSiteFieldKind kind = rbtFieldScript->isChecked() ? fkScript : fkText;
  ShowPagesForKind(kind);
  // Only a real change of kind marks the field. The contents of both kinds stay in the record, so
  // switching back within the dialog brings the former content back.
  if (kind != f->Kind) {
    f->Kind = kind;
    f->State = fsChanged;
    RefreshItem(ItemOf(f));
  }
}

void TZvDialogSiteFields::btnSearchClick() {
  // The editor's text may break lines with LF alone; the search runs on the CR LF form.
  const QString edited = ScriptText();
  // Converts an editor position into one in the CR LF text by adding one for each lone LF before
  // it. In "a", LF, "b", LF, "c", position 2 before "b" becomes 3.
  auto toCrlf = [&](int pos) {
    int extra = 0;
    for (int i = 0; i < pos && i < edited.size(); ++i)
      if (edited.at(i) == u'\n' && (i == 0 || edited.at(i - 1) != u'\r')) ++extra;
    return pos + extra;
  };
  // The way back: a lone LF counts as two characters and all others as one. In the same text "c"
  // is at 6 in the CR LF form, and the steps 1, 3, 4, 6 lead to editor position 4.
  auto fromCrlf = [&](int crPos) {
    int pos = 0, cr = 0;
    while (cr < crPos && pos < edited.size()) {
      cr += edited.at(pos) == u'\n' && (pos == 0 || edited.at(pos - 1) != u'\r') ? 2 : 1;
      ++pos;
    }
    return pos;
  };
  QString source = edited;
  // Existing pairs are reduced to LF first; otherwise their LF would be widened too and give CR CR
  // LF.
  source.replace(kCrLf, QStringLiteral("\n")).replace(u'\n', kCrLf);
  const QString text = edtSearchString->text();
  int selFrom = 0, selTo = 0;
  const QByteArray bytes = edited.toUtf8();
  // Scintilla counts positions in UTF-8 bytes and QString in UTF-16 units, so the bytes before the
  // position are decoded and measured. In "éa" the end is byte 3 but character 2.
  auto charOfByte = [&](long b) { return int(QString::fromUtf8(bytes.left(int(b))).size()); };
  if (FSynEdit) {
    selFrom = charOfByte(FSynEdit->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
    selTo = charOfByte(FSynEdit->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND));
  } else {
    const QTextCursor c = synFieldScript->textCursor();
    selFrom = c.selectionStart();
    selTo = c.selectionEnd();
  }
  const int start = toCrlf(selFrom);
  const int length = toCrlf(selTo) - start;
  // Starts right behind the selection, counted from 1, so repeated searches step from hit to hit
  // instead of finding the selected one again.
  const int p = SearchWithWrap(source, text, std::max(1, start + length + 1));
  if (p == 0) return;
  const int from = fromCrlf(p - 1);
  const int to = fromCrlf(p - 1 + int(text.size()));
  if (FSynEdit) {
    // Here the character positions go back into byte offsets, by encoding the text that stands
    // before each of them.
    FSynEdit->SendScintilla(QsciScintilla::SCI_SETSEL, edited.left(from).toUtf8().size(), edited.left(to).toUtf8().size());
    FSynEdit->setFocus();
  } else {
    QTextCursor c = synFieldScript->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    synFieldScript->setTextCursor(c);
    synFieldScript->setFocus();
  }
}

// Rebuilds the field's file text from the list. It must follow each change of the list, because
// saving reads the field and not the list.
void TZvDialogSiteFields::SetFilesFromList() {
  TZvField* f = SelectedField();
  if (!f) return;
  QStringList lines;
  for (int i = 0; i < lbxFieldFiles->count(); ++i) lines << lbxFieldFiles->item(i)->data(kFieldPathRole).toString();
  // Each path ends with CR LF, the last one too; LinesOf drops the empty piece this leaves. No
  // files give an empty text.
  const QString files = lines.isEmpty() ? QString() : lines.join(kCrLf) + kCrLf;
  // An unchanged list leaves the state alone, so adding a file that is already listed does not
  // turn the field red.
  if (files == f->Files) return;
  f->Files = files;
  f->State = fsChanged;
  RefreshItem(ItemOf(f));
}

// Adds paths to the current field. A reserved name is refused with a message and the remaining
// files still go in.
void TZvDialogSiteFields::AddFieldFiles(const QStringList& files) {
  if (!SelectedField()) return;
  for (const QString& path : files) {
    const QString name = QFileInfo(path).fileName();
    if (IsReservedFieldFileName(name)) {
      zvMessageDlg(Fmt(ZvTrNoop("\"%s\" since is a reserved Zarvo file name."), name), mtError, mbOK);
      continue;
    }
    // Files are stored under their bare name in one folder, so two with the same name would
    // overwrite each other. A new path therefore takes the place of a listed file of that name,
    // letter case ignored: "/b/menu.js" replaces "/a/Menu.js".
    QListWidgetItem* same = nullptr;
    bool samePath = false;
    for (int i = 0; i < lbxFieldFiles->count(); ++i) {
      const QString listed = lbxFieldFiles->item(i)->data(kFieldPathRole).toString();
      if (!same && QFileInfo(listed).fileName().compare(name, Qt::CaseInsensitive) == 0) same = lbxFieldFiles->item(i);
      if (listed == path) samePath = true;
    }
    if (same)
      same->setData(kFieldPathRole, path);
    else if (!samePath)
      (new QListWidgetItem(lbxFieldFiles))->setData(kFieldPathRole, path);
  }
  RefreshFileItems();
  SetFilesFromList();
}

void TZvDialogSiteFields::dvlAddFileClick() {
  if (!SelectedField() || !FGetOpenFileNames) return;
  const QStringList files =
      FGetOpenFileNames(SettingsIni().ReadString(kSiteFieldsSection, QStringLiteral("LastFileDir"), QString()));
  if (files.isEmpty()) return;
  // The folder of the first chosen file is where the chooser opens next time.
  SettingsIni().WriteString(kSiteFieldsSection, QStringLiteral("LastFileDir"), QFileInfo(files.first()).absolutePath());
  AddFieldFiles(files);
}

void TZvDialogSiteFields::DropFiles(const QStringList& paths, const QPoint& pos) {
  // Files are taken only while the file page is in front and the drop lands on the editor panel;
  // elsewhere they are ignored. The position is relative to the dialog, hence the mapping. Folders
  // are filtered out.
  if (pnlEditor->isHidden() || pgcFieldContent->currentWidget() != tabFieldFiles) return;
  if (!pnlEditor->rect().contains(pnlEditor->mapFrom(this, pos))) return;
  QStringList files;
  for (const QString& p : paths)
    if (QFileInfo(p).isFile()) files << p;
  AddFieldFiles(files);
}

void TZvDialogSiteFields::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TZvDialogSiteFields::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  DropFiles(paths, event->position().toPoint());
  event->acceptProposedAction();
}

void TZvDialogSiteFields::dvlRemoveFileClick() {
  const QList<QListWidgetItem*> selected = lbxFieldFiles->selectedItems();
  if (selected.isEmpty() || !SelectedField()) return;
  QString s;
  for (const QListWidgetItem* item : selected)
    s += QDir::toNativeSeparators(item->data(kFieldPathRole).toString()) + kCrLf;
  const QString text = selected.size() == 1 ? Fmt(ZvTrNoop("Remove \"%s\"?"), s)
                                            : QString(ZvTr("Remove these files?") + kCrLf + kCrLf + s);
  if (zvMessageDlg(text, mtConfirmation, TZvMsgButtons(mbYes | mbNo | mbCancel)) != mrYes) return;
  // Deleting an item also takes it out of the list widget. The selection was copied before, so the
  // loop does not depend on the shrinking list.
  for (QListWidgetItem* item : selected) delete item;
  imgRemoveFile->setEnabled(false);
  SetFilesFromList();
}

void TZvDialogSiteFields::lbxFieldFilesClick() { imgRemoveFile->setEnabled(!lbxFieldFiles->selectedItems().isEmpty()); }

void TZvDialogSiteFields::lbxFieldFilesDblClick() {
  const QListWidgetItem* item = lbxFieldFiles->currentItem();
  if (!item || !FShellOpen) return;
  QString path = item->data(kFieldPathRole).toString();
  // When the original file is gone, the copy in the site's output folder is opened instead, if
  // there is one.
  if (!QFileInfo(path).isFile() && CurrentSite())
    path = CurrentSite()->DirOutput() + QStringLiteral("_fields/") + QFileInfo(path).fileName();
  if (QFileInfo(path).isFile()) FShellOpen(path);
}

// Checks the names, then replaces all stored fields of the site. False means that nothing was
// written and the dialog stays open.
bool TZvDialogSiteFields::btnOKClick() {
  TZvSite* site = CurrentSite();
  if (!site || !site->XMLData()) return false;
  // Each name stands between percent signs, so a name inside a longer one does not count:
  // "%A%%AB%" holds "%A%" once, while "%A%%B%%A%" holds it twice and is refused.
  QString all;
  for (int i = 0; i < FieldCount(); ++i) all += u'%' + Field(i)->Name + u'%';
  for (int i = 0; i < FieldCount(); ++i) {
    const QString& name = Field(i)->Name;
    if (all.count(u'%' + name + u'%') > 1) {
      zvMessageDlg(Fmt(ZvTrNoop("A field is already named \"%s\"."), name), mtError, mbOK);
      return false;
    }
    // The prefix of the program's own advertisement fields.
    if (name.toUpper().startsWith(QLatin1String("ZV-AD"))) {
      zvMessageDlg(Fmt(ZvTrNoop("The name \"%s\" is reserved, please choose another name."), name), mtError, mbOK);
      return false;
    }
  }
  QStringList copyErrors;
  {
    TDVWaitCursor wait;
    // The stored fields are removed and written anew, which is how deleted and renamed ones
    // disappear. This must come after the name checks, since a return in between would leave the
    // site without fields.
    site->XMLData()->DeleteTag(QStringLiteral("site.fields"));
    site->FSiteFieldTexts->Reset(QString());
    site->FSiteFieldScripts->Reset(QString());
    TXMLTag* fields = site->XMLData()->FindTag(QStringLiteral("site.fields"), true);
    for (int i = 0; i < FieldCount(); ++i) {
      const TZvField* f = Field(i);
      TXMLTag* tag = fields->AddChild(QStringLiteral("field"));
      tag->WriteString(QStringLiteral("name"), f->Name);
      tag->WriteString(QStringLiteral("description"), f->Description);
      tag->WriteString(QStringLiteral("kind"), f->Kind == fkText ? QStringLiteral("text") : QStringLiteral("script"));
      tag->WriteString(QStringLiteral("files"), f->Files);
      // Only the content of the field's own kind is stored and the other is written empty. Text
      // left behind by a change of type therefore lasts only as long as the dialog.
      site->FSiteFieldTexts->SetSiteFieldValue(f->Name, f->Kind == fkText ? f->Text : QString());
      site->FSiteFieldScripts->SetSiteFieldValue(f->Name, f->Kind == fkScript ? f->Script : QString());
    }
    // The files after all fields are written: a failed copy costs no field.
    const QString outDir = site->DirOutput() + QStringLiteral("_fields/");
    for (int i = 0; i < FieldCount(); ++i) {
      for (const QString& path : LinesOf(Field(i)->Files)) {
        const QFileInfo source(path);
        // A source that no longer exists is passed over without a message; a copy already in the
        // output folder stays.
        if (!source.isFile()) continue;
        const QString dest = outDir + source.fileName();
        const QFileInfo target(dest);
        // An equal modification time counts as the same file and saves the copy. An older target
        // is replaced, and so is a newer one.
        if (target.exists() && target.lastModified() == source.lastModified()) continue;
        QDir().mkpath(outDir);
        const QString error = CopyFileReplacing(path, dest);
        if (!error.isEmpty()) copyErrors << error;
      }
    }
    site->SetModified(true);
    site->FSiteFieldModified = true;
  }
  if (!copyErrors.isEmpty())
    zvMessageDlg(
        QString(ZvTr("The fields were saved, but these files could not be copied:")) + kCrLf + copyErrors.join(kCrLf),
        mtError, mbOK);
  for (int i = 0; i < FieldCount(); ++i) Field(i)->State = fsNormal;
  accept();
  return true;
}

// True lets the dialog close. With no field marked as changed nothing is asked, and the answer No
// closes it and drops the edits.
bool TZvDialogSiteFields::FormCloseQuery() {
  bool changed = false;
  for (int i = 0; i < FieldCount() && !changed; ++i) changed = Field(i)->State == fsChanged;
  if (!changed) return true;
  if (zvMessageDlg(ZvTr("Save changes?"), mtWarning, TZvMsgButtons(mbYes | mbNo)) != mrYes) return true;
  // Yes: the fields are written and the dialog closes with OK, or it stays open.
  btnOKClick();
  // After a successful save the dialog has already been closed through accept, so the outer
  // closing must stop here. After a refused save, the same value keeps it open for corrections.
  return false;
}

void TZvDialogSiteFields::done(int r) {
  // Cancel, Escape and the window's close button all arrive here as a rejection. Acceptance skips
  // the question, which also lets the accept call made from within FormCloseQuery pass straight
  // through.
  if (r != QDialog::Accepted && !FormCloseQuery()) return;
  TZvCustomForm::done(r);
}
