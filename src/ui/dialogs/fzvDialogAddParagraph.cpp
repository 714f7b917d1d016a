/*
 * Builds and runs the wizard that adds a paragraph or sidebar panel to a topic, with one content
 * page each for typed text, a ready-made object, a catalogue product and an imported file. The
 * constructor builds the pages, then composes captions, loads the site's catalogues and sets the
 * starting choices. Control events keep the state members and dependent controls in step. OK
 * checks the chosen page, stores title and text in FParagTitle and FParagText, and accepts. After
 * that, NewParagraphSpec, Position, Copies and InsideTab hand the choices over as plain data, so
 * the caller must read them while the dialog still exists.
 */
#include "fzvDialogAddParagraph.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <functional>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogParagProps.h"
#include "sDVColorBox.h"
#include "sDVCypher.h"
#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvAddParagraphRules.h"
#include "uzvAdBlocks.h"
#include "uzvAppServices.h"
#include "uzvBrickProps.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvEmbedObjects.h"
#include "uzvFileListThumbnails.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvMenuAdvice.h"
#include "uzvModelControls.h"
#include "uzvNamedWidget.h"
#include "uzvObjectChooser.h"
#include "uzvObjectPictures.h"
#include "uzvPictureDialogs.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteMap.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Joins title and picture uid in the sort key of FillProducts, so products with equal titles are
// ordered by their picture uid.
const QString kSup2 = QStringLiteral("\u00B2");
constexpr int kItemRole = Qt::UserRole;     // the product's item element
constexpr int kMuidRole = Qt::UserRole + 1; // the media uid of its picture
constexpr int kFileRole = Qt::UserRole + 2; // a picture list entry's full path

// Gives an empty icon while DataModule1 is null, so the dialog can be built without the shared
// icons.
QIcon Icon(const char* name, int size = 20) {
  return DataModule1 ? DataModule1->Icon(QString::fromLatin1(name), size) : QIcon();
}

QToolButton* ParagraphToolButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  b->setIcon(Icon(icon));
  b->setAutoRaise(true);
  return b;
}

QCheckBox* ParagraphCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QLabel* ParagraphLabel(QWidget* parent, const char* name, const char* caption) {
  return Named(new QLabel(QString::fromUtf8(caption), parent), name);
}

QLineEdit* ParagraphEdit(QWidget* parent, const char* name) { return Named(new QLineEdit(parent), name); }

// A caption made of translated words: the first letter upper case.
QString FirstUpper(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

// Takes the text between the first open character and the first close character after it, both
// excluded. Searching from a + 1 lets the same character serve on both sides, as with the quotes
// around "background video". When either one is absent the result is empty, and a caption made
// from it is empty too.
QString Between(const QString& s, QChar open, QChar close) {
  const qsizetype a = s.indexOf(open);
  if (a < 0) return {};
  const qsizetype b = s.indexOf(close, a + 1);
  return b < 0 ? QString() : s.mid(a + 1, b - a - 1);
}

// ".mp3 or .ogg" of "Please select a .mp3 or .ogg file" becomes ext.
QString SelectFileMessage(const QString& ext) {
  // With the English text, ".mp3" is at 16 and ".ogg" at 24, so 24 + 4 - 16 = 12 characters are
  // replaced and ".zvp" gives "Please select a .zvp file". A translation that lacks one of them,
  // or names them in the other order, is returned unchanged.
  QString s = ZvTr("Please select a .mp3 or .ogg file");
  const qsizetype a = s.indexOf(QLatin1String(".mp3"));
  const qsizetype b = s.indexOf(QLatin1String(".ogg"));
  if (a >= 0 && b > a) s.replace(a, b + 4 - a, ext);
  return s;
}

// The rows of the picture and product lists: a thumbnail box and the caption after it.
class TPictureRowDelegate : public QStyledItemDelegate {
public:
  // One delegate serves both lists; the products flag selects the geometry. The cache is borrowed,
  // not owned, and PictureOf must be set by the page that creates the delegate, otherwise rows
  // show text alone.
  TPictureRowDelegate(TZvThumbnailCache* cache, bool products, QObject* parent)
      : QStyledItemDelegate(parent), FCache(cache), FProducts(products) {}
  int RowHeight = 72;
  std::function<QString(const QModelIndex&)> PictureOf;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width stays the style's own; the height is forced to RowHeight, which
    // chkShowProdImgClick changes for the product list. The view asks again only when it lays out
    // its items, so a change of RowHeight needs a new layout.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), RowHeight);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Text and icon are emptied before the style draws the row, so it paints just the background,
    // selection and focus. The caption and picture are then drawn below at positions of their own;
    // the caption was saved first because it is needed there.
    opt.text.clear();
    opt.icon = QIcon();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    const QRect r = option.rect;
    int margin = 2, box = 0, textLeft = margin;
    // Rows of the picture list have fixed sizes that fill the default height: 4 + 64 + 4 = 72.
    if (!FProducts) {
      margin = 4;
      box = 64;
      textLeft = 72;
    } else if (r.height() > 40) {
      // The row height alone tells whether products show pictures. At 72 the box is 72 - 8 = 64
      // and the text offset 64 + 8 = 72; at 20 this branch is skipped, box stays 0 and no picture
      // is looked up. The two heights set in chkShowProdImgClick must therefore stay on either
      // side of 40.
      margin = 4;
      box = r.height() - 2 * margin;
      textLeft = box + 2 * margin;
    }
    if (box > 0 && PictureOf) {
      // A null image leaves the box blank. The cache's Ready signal is connected to the viewport's
      // update, so a thumbnail that becomes available later is drawn by the repaint.
      const QImage image = FCache->Thumbnail(PictureOf(index), box, Qt::white);
      if (!image.isNull()) {
        const QRect boxRect(r.left() + margin, r.top() + margin, box, box);
        const QSize s = image.size().scaled(box, box, Qt::KeepAspectRatio);
        p->drawImage(QRect(boxRect.center() - QPoint(s.width() / 2, s.height() / 2), s), image);
      }
    }
    // Leaves one margin on each side of the text: with a picture it starts at 72 + 4 = 76 and is
    // 80 narrower than the row; without one it starts at 4 and is 6 narrower. The elision below
    // uses this width.
    const QRect textRect(r.left() + textLeft + margin, r.top(), r.width() - textLeft - 2 * margin, r.height());
    p->save();
    p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    p->restore();
  }

private:
  TZvThumbnailCache* FCache;
  bool FProducts;
};

} // namespace

// ---------------------------------------------------------------- creation

TZvDialogAddParagraph::TZvDialogAddParagraph(QWidget* AOwner, TZvTopic* topic, int AddWhat, bool withChooser)
    : TZvCustomForm(AOwner), FTopic(topic), FAddWhat(AddWhat == 2 ? 2 : 0) {
  // FAddWhat was reduced to two values in the initialiser: 2 means a sidebar panel and any other
  // argument becomes 0, an ordinary paragraph. Later tests compare with 2 alone.
  setObjectName(QStringLiteral("DialogAddParagraph"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("New Paragraph")));
  setModal(true);
  FThumbnails = new TZvThumbnailCache(this);
  // Stays set until the starting values are in place, so MapEditChanged ignores edits made by the
  // construction itself.
  FUpdating = true;

  auto* root = new QVBoxLayout(this);
  DVLabel1 = ParagraphLabel(this, "DVLabel1", ZvTrNoop("New paragraph content"));
  QFont bold = DVLabel1->font();
  bold.setBold(true);
  DVLabel1->setFont(bold);
  root->addWidget(DVLabel1);
  auto* kinds = new QHBoxLayout;
  rbtText = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Text")), this), "rbtText");
  rbtObject = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Object")), this), "rbtObject");
  rbtProduct = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Copy from a catalog product")), this), "rbtProduct");
  rbtImport = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Import a Zarvo paragraph file")), this), "rbtImport");
  auto* kindGroup = new QButtonGroup(this);
  int tag = 0;
  // The button ids 0 to 3 are also the page indexes of pgcContent, because ShowContentPage gets
  // the id unchanged. The order of this list and of the addWidget calls on the stack below must
  // stay the same.
  for (QRadioButton* b : {rbtText, rbtObject, rbtProduct, rbtImport}) {
    kindGroup->addButton(b, tag++);
    kinds->addWidget(b);
  }
  kinds->addStretch();
  root->addLayout(kinds);

  pgcContent = Named(new QStackedWidget(this), "pgcContent");
  pgcContent->addWidget(BuildTextPage());
  pgcContent->addWidget(BuildObjectPage(withChooser));
  pgcContent->addWidget(BuildProductPage());
  pgcContent->addWidget(BuildImportPage());
  root->addWidget(pgcContent, 1);

  auto* bottom = new QGridLayout;
  dvlParagPos = ParagraphLabel(this, "dvlParagPos", ZvTrNoop("Position of the new paragraph in your page"));
  dvlParagPos->setFont(bold);
  rbtParagPos0 = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("At the beginning of the page")), this), "rbtParagPos0");
  rbtParagPos1 = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("After the selected paragraph")), this), "rbtParagPos1");
  rbtParagPos2 = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("At the end of the page")), this), "rbtParagPos2");
  auto* posGroup = new QButtonGroup(this);
  posGroup->addButton(rbtParagPos0);
  posGroup->addButton(rbtParagPos1);
  posGroup->addButton(rbtParagPos2);
  bottom->addWidget(dvlParagPos, 0, 0);
  bottom->addWidget(rbtParagPos0, 1, 0);
  bottom->addWidget(rbtParagPos1, 2, 0);
  bottom->addWidget(rbtParagPos2, 3, 0);
  auto* tabsRow = new QHBoxLayout;
  dvlTabs = ParagraphLabel(this, "dvlTabs", ZvTrNoop("Tabs"));
  dvlTabs->setFont(bold);
  lblNewTabs = ParagraphLabel(this, "lblNewTabs", ZvTrNoop("New !"));
  tabsRow->addWidget(dvlTabs);
  tabsRow->addSpacing(8);
  tabsRow->addWidget(lblNewTabs);
  tabsRow->addStretch();
  bottom->addLayout(tabsRow, 0, 1);
  chkParagInsideTab = ParagraphCheck(this, "chkParagInsideTab", ZvTrNoop("Add this paragraph to a tab"));
  bottom->addWidget(chkParagInsideTab, 1, 1);
  bottom->setColumnStretch(1, 1);
  root->addLayout(bottom);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });

  // Behaviour.
  connect(kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) ShowContentPage(id);
  });
  // These three use clicked, which only a user action emits, and not toggled. Selecting a kind
  // from code, as the constructor and sbtAIClick do, switches the page but opens no file dialog
  // and moves no focus here.
  connect(rbtImport, &QRadioButton::clicked, this, [this] { btnImportParaFileClick(); });
  connect(rbtObject, &QRadioButton::clicked, this, [this] {
    if (crmWireFrames) crmWireFrames->setFocus();
  });
  connect(rbtText, &QRadioButton::clicked, this, [this] {
    edtParagTitle->setFocus();
    edtParagTitle->selectAll();
  });
  // A title the user types is the paragraph's title whatever the content: the object title
  // follows it until the user changes that box.
  connect(edtParagTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited does not fire for setText, so a title preset by StartParagraph or StartPanel does
    // not count as typed. A title of blanks alone clears FTypedTitle, and the object's own name is
    // used again. The object title is replaced only while it still equals FObjTitleShown, the last
    // text the wizard put there: with "Mine" typed in that box, it stays "Mine".
    FTypedTitle = text.trimmed().isEmpty() ? QString() : text;
    if (!FSelectedWireFrame.isEmpty() && edtObjTitle->text() == FObjTitleShown) SetObjectTitle(FSelectedWireFrame);
  });

  FormCreated();

  // Captions made of translated words.
  rbtText->setText(ZvTr("Text") + QStringLiteral(" / ") + ZvTr("Background"));
  // From the English phrase this takes the part in parentheses and gives "Displayed using the
  // order of the catalogs".
  chkProdSort->setText(FirstUpper(Between(ZvTr("No sort (displayed using the order of the catalogs)"), u'(', u')')));
  lblProdSort->setText(ZvTr("Display") + QStringLiteral(" :"));
  Label4->setText(ZvTr("Display") + u' ' + ZvTr("Sitemap").toLower());
  chkUseBkgVideo->setText(FirstUpper(Between(ZvTr("How to get a \"background video\"?"), u'"', u'"')));
  chkUseBkgAlert->setText(ZvTr("Alert=alert").section(u'=', 0, 0));
  dvlTexts->setText(ZvTr("Title") + QStringLiteral(" / ") + ZvTr("Text"));
  for (int n = 0; n < 3; ++n) chkPlanPrice[n]->setText(ZvTr("Plan") + u' ' + QString::number(n + 1));
  htmlLottieInfo->SetMarkup(QStringLiteral("<a href=\"#\">") + HtmlEscape(ZvTr("Add a Lottie animation")) + QStringLiteral("</a>"));
  {
    QString video = ZvTr("Copy && Paste the video link from");
    // In English this gives "Copy & paste the video link from internet", and the next line adds
    // "or add your video file". The doubled ampersand is reduced to one because the phrase is
    // shown by a plain label here.
    video = FirstUpper((video + u' ' + ZvTr("Internet")).toLower().replace(QLatin1String("&&"), QLatin1String("&")));
    video += u' ' + ZvTr("or") + u' ' + ZvTr("add your video file");
    lblObjVideo->setText(video);
    const QString videoWord = ZvTr("HTML5 Video").remove(QLatin1String("HTML5")).trimmed().toLower();
    const QString audioWord = ZvTr("HTML5 Audio").remove(QLatin1String("HTML5")).trimmed().toLower();
    QString audio = video;
    // The audio caption is the video caption with the word "video" exchanged for "audio" wherever
    // it occurs. The test matters: replacing an empty string in a QString would insert the audio
    // word around every character.
    if (!videoWord.isEmpty()) audio.replace(videoWord, audioWord);
    lblObjAudio->setText(audio);
  }
  {
    QString s = ZvTr("Importing data from \"%s\"...");
    // Turns the English phrase into "Importing data from file (.zvp)": the quoted placeholder
    // becomes the word for file and the dots become the extension.
    s.replace(QLatin1String("\"%s\""), ZvTr("File").toLower());
    s.replace(QLatin1String("..."), QLatin1String(" (.zvp)"));
    lblImportParaFile->setText(s);
    DVLabel7->setText(rbtImport->text());
    const QString notDefined = ZvTr("<not defined yet>");
    // Drops the angle brackets at both ends, so the English label starts as "Not defined yet.
    // Please select a .zvp file". SetImportParaFile replaces it once a file is chosen.
    lblImportParaInfo->setText(FirstUpper(notDefined.mid(1, notDefined.size() - 2)) + QStringLiteral(". ") +
                               SelectFileMessage(QStringLiteral(".zvp")));
  }
  DVLabel8->setText(ZvTr("Width") + QStringLiteral(" / ") + ZvTr("Paragraphs"));

  // Catalogues of the site.
  if (TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr) {
    // Each catalogue entry carries a plain pointer to its topic, which the product methods cast
    // back. The combo box does not own the topics, so they must outlive this dialog.
    TZvTopicList* list = site->TopicList();
    for (int i = 0; list && i < list->Count(); ++i) {
      TZvTopic* t = list->Topic(i);
      if (t->GetType() == QLatin1String("catalogue"))
        cbxCatalogs->addItem(t->GetTopicTitle(), QVariant::fromValue(static_cast<void*>(t)));
    }
  }
  rbtProduct->setEnabled(cbxCatalogs->count() > 0);
  if (cbxCatalogs->count() > 0) cbxCatalogs->setCurrentIndex(0);
  // Called by hand because the combo box is connected through activated, which a change of index
  // from code does not emit. Without a catalogue it just leaves the product list empty.
  cbxCatalogsChange();

  // Position.
  if (FTopic && FTopic->GetType() == QLatin1String("catalogue")) {
    // In a catalogue topic a new paragraph cannot go to the beginning, so the end is preselected
    // and the remembered position is not read.
    rbtParagPos0->setEnabled(false);
    rbtParagPos2->setChecked(true);
  } else {
    // Reads the position btnOKClick stored last time. 0 is the beginning and 1 is after the
    // selected paragraph; any other value, and the default 2, mean the end.
    const int pos = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("AddParagPos"), 2);
    (pos == 0 ? rbtParagPos0 : pos == 1 ? rbtParagPos1 : rbtParagPos2)->setChecked(true);
  }

  // Sidebar panel.
  if (FAddWhat == 2) {
    dvlParagPos->setText(ZvTr("Position of the new panel in your page"));
    for (QWidget* w : {static_cast<QWidget*>(dvlTabs), static_cast<QWidget*>(lblNewTabs), static_cast<QWidget*>(chkParagInsideTab)})
      w->hide();
  } else {
    ShowNewFeatureHint(lblNewTabs, 0, 0);
  }

  rbtContentHeight->setChecked(true);
  cbxLinkStyle->setCurrentIndex(0);
  cbxParagAlertColor->setCurrentIndex(0);
  cbxParagAlertColor->setEnabled(false);
  InitObjectOptions();
  if (crmWireFrames) crmWireFrames->BuildWireFramesPage(true);

  // From here on, edits of the map boxes are handled. The choices below run through the normal
  // handlers, which put the dependent controls into their starting state.
  FUpdating = false;
  rbtText->setChecked(true);
  ShowContentPage(0);
  cbxNbParag->setCurrentIndex(0);
  rbtOneParag->setChecked(true);
  UpdateMultipleParags();
  UpdateParagLayoutPicture();
  FAIIcon = QStringLiteral("ai-agent-fill");
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(450);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  Timer->start();
}

TZvDialogAddParagraph::~TZvDialogAddParagraph() {
  Timer->stop();
  // The browser still reports events while it goes (its address empties): none reaches the
  // wizard's controls, which may be gone already.
  if (crmWireFrames) {
    // The chooser is deleted here and not left to the parent's clean-up, which would run after
    // this class's own part is gone. Deleting a child also takes it out of its parent's list, so
    // it is not deleted a second time.
    crmWireFrames->disconnect(this);
    delete crmWireFrames;
  }
}

QWidget* TZvDialogAddParagraph::BuildTextPage() {
  auto* page = Named(new QWidget(this), "tabText");
  auto* grid = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  dvlTexts = ParagraphLabel(page, "dvlTexts", ZvTrNoop("Title"));
  QFont bold = dvlTexts->font();
  bold.setBold(true);
  dvlTexts->setFont(bold);
  left->addWidget(dvlTexts);
  edtParagTitle = ParagraphEdit(page, "edtParagTitle");
  edtParagTitle->setAccessibleName(QString::fromUtf8(ZvTrNoop("Title")));
  left->addWidget(edtParagTitle);
  mmoParagText = Named(new QPlainTextEdit(page), "mmoParagText");
  mmoParagText->setAccessibleName(QString::fromUtf8(ZvTrNoop("Text")));
  mmoParagText->setTabChangesFocus(true);
  left->addWidget(mmoParagText, 1);
  auto* tools = new QHBoxLayout;
  sbtDelBrick = ParagraphToolButton(page, "sbtDelBrick", ZvTrNoop("Delete texts"), "eraser");
  sbtParagBookmark = ParagraphToolButton(page, "sbtParagBookmark", ZvTrNoop("Bookmark"), "bookmark-outline");
  // This property holds the bookmark typed for the paragraph; ParagBookmark reads it and
  // sbtParagBookmarkClick writes it. It starts as an empty string, meaning no bookmark.
  sbtParagBookmark->setProperty("HelpKeyword", QString());
  sbtAI = ParagraphToolButton(page, "sbtAI", ZvTrNoop("Add content using AI..."), "ai-agent-fill");
  sbtAI->setText(QString::fromUtf8(ZvTrNoop("Add content using AI...")));
  sbtAI->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->addWidget(sbtDelBrick);
  tools->addWidget(sbtParagBookmark);
  tools->addStretch();
  tools->addWidget(sbtAI);
  left->addLayout(tools);
  grid->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  auto* height = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Height")), page), "gbxParagHeight");
  auto* hl = new QGridLayout(height);
  imgContentHeight = ParagraphToolButton(height, "imgContentHeight", ZvTrNoop("Content"), "arrow-collapse-vertical");
  imgFullHeight = ParagraphToolButton(height, "imgFullHeight", ZvTrNoop("Full height"), "arrow-expand-vertical");
  rbtContentHeight = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Content")), height), "rbtContentHeight");
  rbtFullHeight = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Full height")), height), "rbtFullHeight");
  hl->addWidget(imgContentHeight, 0, 0);
  hl->addWidget(rbtContentHeight, 0, 1);
  hl->addWidget(imgFullHeight, 0, 2);
  hl->addWidget(rbtFullHeight, 0, 3);
  right->addWidget(height);

  auto* link = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Link")), page), "gbxLink");
  auto* ll = new QVBoxLayout(link);
  chkUseLink = ParagraphCheck(link, "chkUseLink", ZvTrNoop("End text with a button link"));
  cbxLinkStyle = Named(new QComboBox(link), "cbxLinkStyle");
  cbxLinkStyle->setAccessibleName(QString::fromUtf8(ZvTrNoop("Link")));
  // Numbers the preview pictures btn-1.png to btn-8.png in the order of the entries, so reordering
  // the list without renaming the pictures would show the wrong preview. An entry whose picture
  // does not exist simply has no icon.
  int n = 1;
  for (const char* entry : {"Standard Button=btn", "Primary Button=btn btn-primary", "Info Button=btn btn-info",
                            "Success Button=btn btn-success", "Warning Button=btn btn-warning",
                            "Danger Button=btn btn-danger", "Inverse Button=btn btn-inverse", "Disabled Button=btn disabled"}) {
    const QString e = QString::fromLatin1(entry);
    // The caption shown, the whole entry kept: its part after "=" is the link's classes.
    cbxLinkStyle->addItem(ListEntryCaption(e), e);
    const QString picture = UIDir() + QStringLiteral("layout/btn-") + QString::number(n++) + QStringLiteral(".png");
    if (QFileInfo::exists(picture)) cbxLinkStyle->setItemIcon(cbxLinkStyle->count() - 1, QIcon(picture));
  }
  cbxLinkStyle->setEnabled(false);
  ll->addWidget(chkUseLink);
  ll->addWidget(cbxLinkStyle);
  right->addWidget(link);

  auto* bkg = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Background")), page), "gbxBackground");
  auto* bl = new QGridLayout(bkg);
  chkUseBkgImage = ParagraphCheck(bkg, "chkUseBkgImage", ZvTrNoop("Picture"));
  chkUseBkgColor = ParagraphCheck(bkg, "chkUseBkgColor", ZvTrNoop("Color"));
  chkUseBkgVideo = ParagraphCheck(bkg, "chkUseBkgVideo", ZvTrNoop("Background video"));
  chkUseBkgAlert = ParagraphCheck(bkg, "chkUseBkgAlert", ZvTrNoop("Alert"));
  cbxParagAlertColor = Named(new QComboBox(bkg), "cbxParagAlertColor");
  cbxParagAlertColor->setAccessibleName(QString::fromUtf8(ZvTrNoop("Alert")));
  // The colours are paired with the class names of the loop below by position. The item text must
  // remain the bare class name, because NewParagraphSpec passes the current text on as AlertStyle.
  const char* swatches[] = {"#dff0d8", "#d9edf7", "#fcf8e3", "#f2dede"};
  int i = 0;
  for (const char* entry : {"alert-success", "alert-info", "alert-warning", "alert-danger"}) {
    QPixmap swatch(48, 16);
    swatch.fill(QColor(QString::fromLatin1(swatches[i++])));
    cbxParagAlertColor->addItem(QIcon(swatch), QString::fromLatin1(entry));
  }
  chkUseParallax = ParagraphCheck(bkg, "chkUseParallax", ZvTrNoop("Parallax effect"));
  chkUseParallax->hide();
  bl->addWidget(chkUseBkgImage, 0, 0);
  bl->addWidget(chkUseBkgColor, 0, 1);
  bl->addWidget(chkUseBkgVideo, 1, 0);
  bl->addWidget(chkUseBkgAlert, 1, 1);
  bl->addWidget(cbxParagAlertColor, 2, 1);
  right->addWidget(bkg);

  auto* width = new QVBoxLayout;
  DVLabel8 = ParagraphLabel(page, "DVLabel8", ZvTrNoop("Width"));
  DVLabel8->setFont(bold);
  width->addWidget(DVLabel8);
  rbtOneParag = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("A full width paragraph")), page), "rbtOneParag");
  rbtMultipleParags = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Multiple paragraphs aligned with each other")), page),
                            "rbtMultipleParags");
  auto* widthGroup = new QButtonGroup(page);
  widthGroup->addButton(rbtOneParag);
  widthGroup->addButton(rbtMultipleParags);
  width->addWidget(rbtOneParag);
  width->addWidget(rbtMultipleParags);
  pnlMultipleParags = Named(new QWidget(page), "pnlMultipleParags");
  auto* ml = new QHBoxLayout(pnlMultipleParags);
  ml->setContentsMargins(20, 0, 0, 0);
  cbxNbParag = Named(new QComboBox(pnlMultipleParags), "cbxNbParag");
  // The indexes 0, 1 and 2 stand for 2, 3 and 4 paragraphs. Copies and UpdateParagLayoutPicture
  // compute from the index, so another entry needs changes in both.
  cbxNbParag->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  cbxNbParag->setAccessibleName(QString::fromUtf8(ZvTrNoop("Paragraphs")));
  chkNoParagMargin = ParagraphCheck(pnlMultipleParags, "chkNoParagMargin", ZvTrNoop("No margin"));
  ml->addWidget(cbxNbParag);
  ml->addWidget(chkNoParagMargin);
  const auto picture = [&](const char* name, const char* icon) {
    auto* l = Named(new QLabel(pnlMultipleParags), name);
    l->setPixmap(Icon(icon, 32).pixmap(32, 32));
    ml->addWidget(l);
    return l;
  };
  imgParag2 = picture("imgParag2", "view-split-vertical");
  imgParag3 = picture("imgParag3", "view-column");
  imgParag4 = picture("imgParag4", "view-grid");
  imgParag2b = picture("imgParag2b", "view-split-vertical");
  imgParag3b = picture("imgParag3b", "view-column-outline");
  imgParag4b = picture("imgParag4b", "view-grid-outline");
  ml->addStretch();
  width->addWidget(pnlMultipleParags);
  right->addLayout(width);
  right->addStretch();
  grid->addLayout(right, 2);

  connect(sbtDelBrick, &QToolButton::clicked, this, [this] { mmoParagText->clear(); });
  connect(sbtParagBookmark, &QToolButton::clicked, this, [this] { sbtParagBookmarkClick(); });
  connect(sbtAI, &QToolButton::clicked, this, [this] { sbtAIClick(); });
  connect(imgContentHeight, &QToolButton::clicked, this, [this] { rbtContentHeight->setChecked(true); });
  connect(imgFullHeight, &QToolButton::clicked, this, [this] { rbtFullHeight->setChecked(true); });
  connect(chkUseLink, &QCheckBox::toggled, this, [this](bool on) { cbxLinkStyle->setEnabled(on); });
  // Connected through clicked because chkUseBkgClick unticks the other boxes with setChecked; with
  // toggled, each of those changes would call the handler again.
  for (QCheckBox* box : {chkUseBkgImage, chkUseBkgColor, chkUseBkgVideo, chkUseBkgAlert})
    connect(box, &QCheckBox::clicked, this, [this, box] { chkUseBkgClick(box); });
  // Listening to one button is enough: the two width choices share a group, so choosing the other
  // one toggles this one off.
  connect(rbtMultipleParags, &QRadioButton::toggled, this, [this] { UpdateMultipleParags(); });
  connect(cbxNbParag, &QComboBox::currentIndexChanged, this, [this] { UpdateParagLayoutPicture(); });
  connect(chkNoParagMargin, &QCheckBox::toggled, this, [this] { UpdateParagLayoutPicture(); });
  return page;
}

// Without a chooser, crmWireFrames stays null and the object button stays enabled; the other
// methods test the pointer before they use it. With one, the button is off until the browser
// reports its first address.
QWidget* TZvDialogAddParagraph::BuildObjectPage(bool withChooser) {
  auto* page = Named(new QWidget(this), "tabObject");
  auto* row = new QHBoxLayout(page);
  crmWireFrames = nullptr;
  if (withChooser) {
    crmWireFrames = new TZvObjectChooser(page);
    crmWireFrames->setMinimumSize(320, 240);
    row->addWidget(crmWireFrames, 3);
    // The file is read from the chooser's own field when the signal arrives and handed to
    // WireFrameChosen, which keeps a copy in FSelectedWireFrame.
    connect(crmWireFrames, &TZvObjectChooser::WireFrameChosen, this,
            [this] { WireFrameChosen(crmWireFrames->FSelectedWireFrame); });
    // The object choice becomes possible once the page begins to load.
    rbtObject->setEnabled(false);
    connect(crmWireFrames, &QWebEngineView::urlChanged, this, [this] { rbtObject->setEnabled(true); });
  }
  auto* options = new QVBoxLayout;
  edtObjTitle = ParagraphEdit(page, "edtObjTitle");
  edtObjTitle->setAccessibleName(QString::fromUtf8(ZvTrNoop("Title")));
  options->addWidget(ParagraphLabel(page, "lblObjTitle", ZvTrNoop("Title")));
  options->addWidget(edtObjTitle);
  pgcObjOptions = Named(new QStackedWidget(page), "pgcObjOptions");
  // The longest option pages scroll on small screens.
  auto* scroll = Named(new QScrollArea(page), "scbObjOptions");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area owns the option stack from here on. ShowOptionPage hides and shows the stack
  // inside it, while the scroll area keeps its place in the layout.
  scroll->setWidget(pgcObjOptions);
  options->addWidget(scroll, 1);
  row->addLayout(options, 2);
  // Has to run before the lines below, which use lbxNewPics as the parent of the delegate and
  // install the delegate on it.
  BuildOptionPages();
  pgcObjOptions->hide();
  auto* pictures = new TPictureRowDelegate(FThumbnails, false, lbxNewPics);
  pictures->PictureOf = [](const QModelIndex& index) { return index.data(kFileRole).toString(); };
  lbxNewPics->setItemDelegate(pictures);
  connect(FThumbnails, &TZvThumbnailCache::Ready, lbxNewPics->viewport(), qOverload<>(&QWidget::update));
  return page;
}

QWidget* TZvDialogAddParagraph::BuildProductPage() {
  auto* page = Named(new QWidget(this), "tabProduct");
  auto* col = new QVBoxLayout(page);
  cbxCatalogs = Named(new QComboBox(page), "cbxCatalogs");
  cbxCatalogs->setAccessibleName(QString::fromUtf8(ZvTrNoop("Catalog")));
  col->addWidget(cbxCatalogs);
  auto* options = new QHBoxLayout;
  options->addStretch();
  lblProdSort = ParagraphLabel(page, "lblProdSort", ZvTrNoop("Display"));
  chkShowProdImg = ParagraphCheck(page, "chkShowProdImg", ZvTrNoop("Picture"));
  // Ticked before the signals are connected, so the handler does not run while the product list is
  // still to be created.
  chkShowProdImg->setChecked(true);
  chkProdSort = ParagraphCheck(page, "chkProdSort", ZvTrNoop("No sort (displayed using the order of the catalogs)"));
  options->addWidget(lblProdSort);
  options->addSpacing(16);
  options->addWidget(chkShowProdImg);
  options->addSpacing(16);
  options->addWidget(chkProdSort);
  col->addLayout(options);
  lbxProducts = Named(new QListWidget(page), "lbxProducts");
  lbxProducts->setAccessibleName(QString::fromUtf8(ZvTrNoop("Products")));
  auto* delegate = new TPictureRowDelegate(FThumbnails, true, lbxProducts);
  // Looks the picture file up at paint time from the uid kept with the row. A product without a
  // picture uid, or a topic without site or media library, gives an empty path.
  delegate->PictureOf = [this](const QModelIndex& index) {
    TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
    const QString uid = index.data(kMuidRole).toString();
    if (!site || !site->MediaLib() || uid.isEmpty()) return QString();
    return site->MediaLib()->GetMediaFullPath(uid, 64, false, false);
  };
  lbxProducts->setItemDelegate(delegate);
  col->addWidget(lbxProducts, 1);
  // This label and the text box below stay hidden. They hold the title and the tag-free text of
  // the current product, filled by lbxProductsClick and read by btnOKClick.
  lblProdTitle = Named(new QLabel(page), "lblProdTitle");
  lblProdTitle->hide();
  mmoProdText = Named(new QPlainTextEdit(page), "mmoProdText");
  mmoProdText->hide();
  connect(FThumbnails, &TZvThumbnailCache::Ready, lbxProducts->viewport(), qOverload<>(&QWidget::update));
  connect(cbxCatalogs, &QComboBox::activated, this, [this] { cbxCatalogsChange(); });
  // Both signals are needed: the row change covers the keyboard and choices made from code, the
  // click covers a click on the row that is already current.
  connect(lbxProducts, &QListWidget::itemClicked, this, [this] { lbxProductsClick(); });
  connect(lbxProducts, &QListWidget::currentRowChanged, this, [this] { lbxProductsClick(); });
  connect(chkProdSort, &QCheckBox::toggled, this, [this] { chkProdSortClick(); });
  connect(chkShowProdImg, &QCheckBox::toggled, this, [this] { chkShowProdImgClick(); });
  return page;
}

QWidget* TZvDialogAddParagraph::BuildImportPage() {
  auto* page = Named(new QWidget(this), "tabImport");
  auto* col = new QVBoxLayout(page);
  DVLabel7 = ParagraphLabel(page, "DVLabel7", "");
  QFont bold = DVLabel7->font();
  bold.setBold(true);
  DVLabel7->setFont(bold);
  col->addWidget(DVLabel7);
  auto* row = new QHBoxLayout;
  lblImportParaFile = ParagraphLabel(page, "lblImportParaFile", "");
  auto* help = ParagraphToolButton(page, "imgImportParaHelp", ZvTrNoop("Help"), "help-circle-outline");
  row->addWidget(lblImportParaFile);
  row->addSpacing(4);
  row->addWidget(help);
  row->addStretch();
  col->addLayout(row);
  auto* fileRow = new QHBoxLayout;
  edtImportParaFile = ParagraphEdit(page, "edtImportParaFile");
  edtImportParaFile->setReadOnly(true);
  edtImportParaFile->setAccessibleName(QString::fromUtf8(ZvTrNoop("File")));
  btnImportParaFile = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Browse...")), page), "btnImportParaFile");
  fileRow->addWidget(edtImportParaFile, 1);
  fileRow->addWidget(btnImportParaFile);
  col->addLayout(fileRow);
  lblImportParaInfo = ParagraphLabel(page, "lblImportParaInfo", "");
  lblImportParaInfo->setWordWrap(true);
  col->addWidget(lblImportParaInfo);
  col->addStretch();
  connect(btnImportParaFile, &QPushButton::clicked, this, [this] { btnImportParaFileClick(); });
  connect(help, &QToolButton::clicked, this,
          [] { ShellOpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("ParagImportHlp")))); });
  return page;
}

// ---------------------------------------------------------------- behaviour of the controls

void TZvDialogAddParagraph::ShowContentPage(int page) {
  // The page number is the id of the checked radio button. On the object page the browser gets the
  // focus, so the keyboard works in it at once.
  pgcContent->setCurrentIndex(page);
  if (page == 1 && crmWireFrames) crmWireFrames->setFocus();
}

// Makes the four background boxes exclude each other while still allowing none at all, which a
// radio group would not. Unticking the current box leaves them all off.
void TZvDialogAddParagraph::chkUseBkgClick(QCheckBox* clicked) {
  if (clicked && clicked->isChecked())
    for (QCheckBox* box : {chkUseBkgImage, chkUseBkgColor, chkUseBkgVideo, chkUseBkgAlert})
      if (box != clicked) box->setChecked(false);
  // An alert background has its own colour and excludes the choice of height, so the height
  // controls, pictures included, are off while it is ticked. Parallax is offered with a background
  // picture alone.
  const bool alert = chkUseBkgAlert->isChecked();
  cbxParagAlertColor->setEnabled(alert);
  for (QWidget* w : {static_cast<QWidget*>(rbtContentHeight), static_cast<QWidget*>(rbtFullHeight),
                     static_cast<QWidget*>(imgContentHeight), static_cast<QWidget*>(imgFullHeight)})
    w->setEnabled(!alert);
  chkUseParallax->setEnabled(chkUseBkgImage->isChecked());
}

void TZvDialogAddParagraph::UpdateMultipleParags() {
  SetControlsEnabled(pnlMultipleParags, {}, rbtMultipleParags->isChecked(), true);
}

// Hides the six layout pictures first and then shows one, so switching the margin or the number
// cannot leave two visible.
void TZvDialogAddParagraph::UpdateParagLayoutPicture() {
  QLabel* const plain[] = {imgParag2, imgParag3, imgParag4};
  QLabel* const noMargin[] = {imgParag2b, imgParag3b, imgParag4b};
  for (QLabel* l : plain) l->hide();
  for (QLabel* l : noMargin) l->hide();
  // The bound keeps an index of -1, a combo box without a current entry, inside the arrays. For
  // example, index 1 with the margin box ticked shows imgParag3b.
  const int n = qBound(0, cbxNbParag->currentIndex(), 2);
  (chkNoParagMargin->isChecked() ? noMargin : plain)[n]->show();
}

// Keeps one coordinate in each map box: MapBoxPart picks the half that belongs to this box, and
// anything that is empty or not a plain number becomes "0.0".
void TZvDialogAddParagraph::MapEditChanged(QLineEdit* edit, bool latitude) {
  if (FUpdating) return;
  const QString text = edit->text();
  QString kept = MapBoxPart(text, latitude);
  if (kept.isEmpty() || !IsPlainNumber(kept)) kept = QStringLiteral("0.0");
  if (kept != text) {
    // Writing the text would report a change and enter this handler again, hence the block. The
    // text is written only when it differs, because setText also moves the cursor to the end.
    const QSignalBlocker block(edit);
    edit->setText(kept);
  }
}

void TZvDialogAddParagraph::sbtParagBookmarkClick() {
  TZvDialogParagProps dlg(this, -2, FTopic, nullptr, false);
  dlg.SetBookmark(ParagBookmark());
  // A cancelled dialog leaves the former bookmark in the property.
  if (dlg.exec() == QDialog::Accepted) sbtParagBookmark->setProperty("HelpKeyword", dlg.Bookmark());
}

QString TZvDialogAddParagraph::ParagBookmark() const { return sbtParagBookmark->property("HelpKeyword").toString(); }

// ---------------------------------------------------------------- the editor's start and answers

void TZvDialogAddParagraph::StartParagraph(const QString& title, const QString& text) {
  edtParagTitle->setText(title);
  mmoParagText->setPlainText(text);
}

// Prepares the wizard for a sidebar panel. The caller supplies the heading, and the choice of
// several paragraphs is switched off, which makes Copies return 0.
void TZvDialogAddParagraph::StartPanel(const QString& caption, const QString& title, const QString& text) {
  DVLabel1->setText(caption);
  edtParagTitle->setText(title);
  QString one = rbtOneParag->text();
  const qsizetype at = one.indexOf(QLatin1String("Paragraph"), 0, Qt::CaseInsensitive);
  // The 9 is the length of "Paragraph": in English "A full width paragraph" becomes "A full width
  // panel". A translation in which that word does not occur keeps its text.
  if (at >= 0) one.replace(at, 9, ZvTr("Panel").toLower());
  rbtOneParag->setText(one);
  rbtMultipleParags->setEnabled(false);
  mmoParagText->setPlainText(text);
}

int TZvDialogAddParagraph::Position() const {
  if (rbtParagPos0->isChecked()) return 0;
  if (rbtParagPos1->isChecked()) return 1;
  return 2;
}

// Gives the number of additional paragraphs, not the total: the choice "2" has index 0 and returns
// 1, "4" has index 2 and returns 3. A full width paragraph, or a disabled choice as for a panel,
// returns 0.
int TZvDialogAddParagraph::Copies() const {
  const bool multiple = rbtMultipleParags->isEnabled() && rbtMultipleParags->isChecked();
  return multiple ? qBound(1, cbxNbParag->currentIndex() + 1, 3) : 0;
}

bool TZvDialogAddParagraph::InsideTab() const { return chkParagInsideTab->isChecked(); }

// Moves the button's icon one step along a cycle of three, so a full round takes 3 * 450 = 1350
// ms. FAIIcon is the only state; a name outside the cycle ends the animation without an error.
void TZvDialogAddParagraph::TimerTimer() {
  static const QStringList cycle = {QStringLiteral("ai-agent-fill"), QStringLiteral("auto-fix"), QStringLiteral("ai-agent-line")};
  const qsizetype at = cycle.indexOf(FAIIcon);
  if (at < 0) return;
  FAIIcon = cycle.at((at + 1) % cycle.size());
  sbtAI->setIcon(Icon(FAIIcon.toLatin1().constData()));
  sbtAI->setProperty("zvIcon", FAIIcon);
}

void TZvDialogAddParagraph::sbtAIClick() {
  // The animation rests while the query dialog is open and starts again before any of the returns
  // below, so it resumes whatever the answer is.
  Timer->stop();
  // The query is a hook that may not be set; an empty answer then takes its place and the method
  // ends without changing the wizard.
  const TZvAIAnswer answer =
      EditorDialogs().AIQuery ? EditorDialogs().AIQuery(this, mmoParagText->toPlainText(), false) : TZvAIAnswer();
  Timer->start();
  if (answer.IsEmpty()) return;
  if (answer.Kind == TZvAIAnswer::TKind::Picture) {
    // Only a picture the AI client made in the temporary folder is taken.
    const QString picture = AIAnswerPictureFile(answer);
    if (picture.isEmpty()) {
      AppServices().Log(QStringLiteral("AI answer: a picture outside the temporary folder was refused"));
      return;
    }
    // The picture becomes both the current one, used by single-picture objects, and the first of
    // the list, which several pictures share.
    FPicture = picture;
    auto* item = new QListWidgetItem(QFileInfo(picture).fileName());
    item->setData(kFileRole, picture);
    lbxNewPics->insertItem(0, item);
    PaintPicture();
    if (crmWireFrames) crmWireFrames->BuildWireFramesPage(true);
    // The chooser page was rebuilt, so no object counts as chosen. CheckObjectContent refuses OK
    // until the user picks one, for which the picture is ready.
    FSelectedWireFrame.clear();
    // Enabled here explicitly because the button may still be waiting for the browser's first
    // address.
    rbtObject->setEnabled(true);
    rbtObject->setChecked(true);
    ShowContentPage(1);
    ShowOptionPage(QStringLiteral("tabPhoto"));
    return;
  }
  mmoParagText->setPlainText(answer.Value);
}

// ---------------------------------------------------------------- object choice

bool TZvDialogAddParagraph::ContainsObj(const QString& word) const { return ::ContainsObj(FSelectedWireFrame, word); }

// Finds the option page by its object name, so the names given by ObjectOptionPage must match
// those of the built pages. An empty or unknown name hides the whole stack.
void TZvDialogAddParagraph::ShowOptionPage(const QString& name) {
  QWidget* page = name.isEmpty() ? nullptr : pgcObjOptions->findChild<QWidget*>(name);
  if (!page) {
    pgcObjOptions->hide();
    return;
  }
  pgcObjOptions->setCurrentWidget(page);
  pgcObjOptions->show();
}

void TZvDialogAddParagraph::SetObjectTitle(const QString& file) {
  // A title the user typed for the paragraph wins over the object's own name. FObjTitleShown
  // remembers what was set, which is how the title handler in the constructor tells a box the user
  // changed from one still in the wizard's hands.
  FObjTitleShown = FTypedTitle.isEmpty() ? GetUIFrameName(file) : FTypedTitle;
  edtObjTitle->setText(FObjTitleShown);
}

void TZvDialogAddParagraph::WireFrameChosen(const QString& file) {
  // Stored first because ContainsObj, used further down, tests this member and not the argument.
  FSelectedWireFrame = file;
  SetObjectTitle(file);
  const TZvParagObjectKind kind = ParagraphObjectKind(file);
  const QString page = ObjectOptionPage(kind);
  if (kind == TZvParagObjectKind::Slider || kind == TZvParagObjectKind::Card) {
    const bool cards = kind == TZvParagObjectKind::Card;
    // Choosing a slider or card starts the picture list afresh with the samples for that kind;
    // pictures added before are not carried over.
    lbxNewPics->clear();
    for (const QString& pic : SampleNewPics(cards)) {
      auto* item = new QListWidgetItem(QFileInfo(pic).fileName(), lbxNewPics);
      item->setData(kFileRole, pic);
    }
    chkVCardScrollUsed->setVisible(cards);
  } else if (kind == TZvParagObjectKind::GoogleMap) {
    mmoAddress->setFocus();
  } else if (kind == TZvParagObjectKind::YouTube || kind == TZvParagObjectKind::Vimeo) {
    const bool vimeo = ContainsObj(QStringLiteral("Vimeo"));
    const QString service = vimeo ? QStringLiteral("Vimeo") : QStringLiteral("YouTube");
    const QString home = vimeo ? QStringLiteral("https://vimeo.com/") : QStringLiteral("https://www.youtube.com/");
    // The doubled ampersand is reduced before the text is escaped; the other way round, the
    // escaped "&amp;&amp;" would no longer match.
    htmObjYT->SetMarkup(HtmlToLabelMarkup(HtmlEscape(QString(ZvTr("Copy && Paste the video link from") + u' ').replace(QLatin1String("&&"), QLatin1String("&"))) +
                                          QStringLiteral("<a href=\"") + home + QStringLiteral("\">") + service +
                                          QStringLiteral("</a>")));
    edtObjYT->setPlaceholderText(SampleVideoAddress(vimeo));
  }
  ShowOptionPage(page);
}

// ---------------------------------------------------------------- pictures

QStringList TZvDialogAddParagraph::NewPics() const {
  QStringList files;
  for (int i = 0; i < lbxNewPics->count(); ++i) files << lbxNewPics->item(i)->data(kFileRole).toString();
  return files;
}

// Shows FPicture on the picture button, fitted and centred on a white canvas of the icon's size.
// In a box of 100 by 100, a picture of 400 by 200 is scaled to 100 by 50 and drawn 25 below the
// top. A file that does not exist or cannot be read clears the icon.
void TZvDialogAddParagraph::PaintPicture() {
  QPixmap shown;
  const QSize box = pbxPicture->iconSize();
  if (QFileInfo(FPicture).isFile()) {
    const QImage image(FPicture);
    if (!image.isNull()) {
      QPixmap canvas(box);
      canvas.fill(Qt::white);
      QPainter p(&canvas);
      const QImage scaled = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      p.drawImage((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
      shown = canvas;
    }
  }
  pbxPicture->setIcon(shown.isNull() ? QIcon() : QIcon(shown));
  pbxPicture->setToolTip(QFileInfo(FPicture).fileName());
}

void TZvDialogAddParagraph::AddNewPics(const QStringList& files) {
  // The first file decides: if it does not exist, the whole selection is ignored. Otherwise it
  // becomes the current picture.
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  FPicture = files.first();
  PaintPicture();
  // The insert position advances only for files that exist, so the selection lands at the top in
  // its own order: adding A and B to a list holding X gives A, B, X.
  int at = 0;
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) continue;
    auto* item = new QListWidgetItem(QFileInfo(file).fileName());
    item->setData(kFileRole, file);
    lbxNewPics->insertItem(at++, item);
  }
}

void TZvDialogAddParagraph::btnAddNewPagePicsClick() {
  TZvSysDialogBrowsePicture dlg(this, FPicture);
  dlg.SetMultiSel(true);
  if (dlg.exec() == QDialog::Accepted) AddNewPics(dlg.SelectedPics());
}

void TZvDialogAddParagraph::sbtParaBrowsePicClick() {
  TZvSysDialogBrowsePicture dlg(this, FPicture);
  if (dlg.exec() != QDialog::Accepted || dlg.SelectedPics().isEmpty()) return;
  // One picture is taken here, but it goes the same way as a multiple selection and so also heads
  // the list.
  AddNewPics({dlg.SelectedPics().first()});
}

void TZvDialogAddParagraph::btnNewPagePicsMoveUpClick() {
  const int row = lbxNewPics->currentRow();
  if (row <= 0) return;
  // The item is taken out before the insert happens, so row - 1 is an index of the shortened list:
  // moving C of A, B, C takes row 2 and inserts at 1, giving A, C, B.
  lbxNewPics->insertItem(row - 1, lbxNewPics->takeItem(row));
  lbxNewPics->setCurrentRow(row - 1);
}

void TZvDialogAddParagraph::btnNewPagePicsMoveDownClick() {
  const int row = lbxNewPics->currentRow();
  if (row < 0 || row >= lbxNewPics->count() - 1) return;
  // With the item already taken out, row + 1 places it behind its former neighbour: moving A of A,
  // B, C gives B, A, C. The test above keeps the last row where it is.
  lbxNewPics->insertItem(row + 1, lbxNewPics->takeItem(row));
  lbxNewPics->setCurrentRow(row + 1);
}

void TZvDialogAddParagraph::btnNewPagePicsDeleteClick() {
  const int row = lbxNewPics->currentRow();
  // takeItem gives the ownership to the caller, so the item must be deleted here.
  if (row >= 0) delete lbxNewPics->takeItem(row);
}

void TZvDialogAddParagraph::BrowseMedia(bool video) {
  const QString filter = video ? ZvTr("Video files") + QStringLiteral(" (*.mp4 *.webm *.ogv)")
                               : ZvTr("Audio files") + QStringLiteral(" (*.mp3 *.ogg)");
  const QString start = SettingsIni().ReadString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"), QString());
  const QString file = QFileDialog::getOpenFileName(this, ZvTr("Browse for a file"), start, filter);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // The folder is remembered as soon as a file is chosen, even one whose extension is refused
  // below, so the next browse starts there.
  SettingsIni().WriteString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"), QFileInfo(file).absolutePath() + u'/');
  const QString ext = QFileInfo(file).suffix().toLower();
  // The extension decides which box gets the file. It is tested although the dialog filters, since
  // a name typed there can have another one. The boxes of the other formats keep their files, so
  // one object can offer several.
  if (!video) {
    if (ext == QLatin1String("mp3")) edtObjMP3->setText(file);
    else if (ext == QLatin1String("ogg")) edtObjOgg->setText(file);
    else ShowPlain(ZvTr("Please select a .mp3 or .ogg file"));
  } else {
    if (ext == QLatin1String("mp4")) edtObjMP4->setText(file);
    else if (ext == QLatin1String("webm")) edtObjWebM->setText(file);
    else if (ext == QLatin1String("ogv")) edtObjOgv->setText(file);
    else ShowPlain(ZvTr("Please select a .mp4, .webm or .ogv file"));
  }
}

// ---------------------------------------------------------------- products

void TZvDialogAddParagraph::cbxCatalogsChange() {
  // FillProducts works with the list's signals blocked, so the first row is selected and its title
  // and text are loaded here afterwards.
  FillProducts();
  if (lbxProducts->count() > 0) {
    lbxProducts->setCurrentRow(0);
    lbxProductsClick();
  }
}

void TZvDialogAddParagraph::FillProducts() {
  // Keeps lbxProductsClick from running for half-filled rows. Only the list widget's own signals
  // are blocked; its model still tells the view about the new rows.
  const QSignalBlocker block(lbxProducts);
  lbxProducts->clear();
  // With no catalogue selected the stored value converts to a null pointer, and the list stays
  // empty.
  auto* catalogue = static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>());
  if (!catalogue) return;
  TZvSite* site = catalogue->ParentSite();
  struct TEntry {
    QString Title, Muid;
    TXMLTag* Item;
  };
  QList<TEntry> entries;
  // Counts the enabled items from 0, titled ones too, so a product without a title is listed by
  // its position: the third one appears as "2".
  int n = 0;
  for (TXMLTag* item : catalogue->Item_GetEnabledItems()) {
    TXMLTag* bv = catalogue->Item_GetFirstBrickVal(item);
    QString title = bv && site ? site->ReadLocString(bv, QStringLiteral("title"), QString()) : QString();
    if (title.isEmpty()) title = QString::number(n);
    ++n;
    entries.append({title, bv ? bv->ReadString(QStringLiteral("picture.piclist.pic.muid")) : QString(), item});
  }
  // An unticked box sorts by title without regard to letter case, then by picture uid. A ticked
  // one keeps the order of the catalogue, in which the entries were collected.
  if (!chkProdSort->isChecked())
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
      return QString::compare(a.Title + kSup2 + a.Muid, b.Title + kSup2 + b.Muid, Qt::CaseInsensitive) < 0;
    });
  for (const TEntry& e : entries) {
    // Tags are stripped for display only; the sort above compared the titles as stored. The item
    // element and picture uid travel with the row, so rows may be reordered freely.
    auto* item = new QListWidgetItem(StripHtmlTags(e.Title, false), lbxProducts);
    item->setData(kItemRole, QVariant::fromValue(static_cast<void*>(e.Item)));
    item->setData(kMuidRole, e.Muid);
  }
  chkShowProdImgClick();
}

// Null unless the product page is chosen. The product getters rely on this, so an entry still
// selected in the list has no effect on a text, object or import result.
QListWidgetItem* TZvDialogAddParagraph::SelectedProduct() const {
  if (!rbtProduct->isChecked() || cbxCatalogs->currentIndex() < 0) return nullptr;
  return lbxProducts->currentItem();
}

// Unlike SelectedProduct, this does not ask which page is chosen: the constructor loads the first
// product while the product page is not selected.
TXMLTag* TZvDialogAddParagraph::SelectedProductBrickVal() const {
  auto* catalogue = static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>());
  QListWidgetItem* entry = lbxProducts->currentItem();
  if (!catalogue || !entry) return nullptr;
  return catalogue->Item_GetFirstBrickVal(static_cast<TXMLTag*>(entry->data(kItemRole).value<void*>()));
}

void TZvDialogAddParagraph::lbxProductsClick() {
  TXMLTag* bv = SelectedProductBrickVal();
  auto* catalogue = static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>());
  if (!bv || !catalogue || !catalogue->ParentSite()) return;
  TZvSite* site = catalogue->ParentSite();
  lblProdTitle->setText(StripHtmlTags(site->ReadLocString(bv, QStringLiteral("title"), QString()), false));
  QString text = site->ReadLocString(bv, QStringLiteral("text"), QString());
  // Line ends are turned into a marker before the tags are stripped, because they would vanish
  // with their tags. "One<br>Two" becomes "One{CRLF}Two", passes the stripping unchanged and ends
  // as two lines.
  for (const char* end : {"<br>", "</p>", "</li>"}) text.replace(QString::fromLatin1(end), QStringLiteral("{CRLF}"), Qt::CaseInsensitive);
  text = StripHtmlTags(text, false);
  mmoProdText->setPlainText(text.replace(QLatin1String("{CRLF}"), QLatin1String("\n")));
}

void TZvDialogAddParagraph::chkProdSortClick() { cbxCatalogsChange(); }

void TZvDialogAddParagraph::chkShowProdImgClick() {
  auto* delegate = static_cast<TPictureRowDelegate*>(lbxProducts->itemDelegate());
  const bool pictures = chkShowProdImg->isChecked();
  // The delegate's paint reads the height back: above 40 it reserves room for a picture, below
  // that it shows text alone. The cast relies on BuildProductPage having installed a
  // TPictureRowDelegate on this list.
  delegate->RowHeight = pictures ? 72 : 20;
  QFont f = lbxProducts->font();
  f.setPixelSize(pictures ? 14 : 12);
  lbxProducts->setFont(f);
  // The row height lives in the delegate, where the view does not notice the change; a new layout
  // makes it ask for the sizes again.
  lbxProducts->doItemsLayout();
  lbxProducts->viewport()->update();
}

QString TZvDialogAddParagraph::GetProductPicMUID() const {
  TXMLTag* bv = SelectedProduct() ? SelectedProductBrickVal() : nullptr;
  return bv ? bv->ReadString(QStringLiteral("picture.piclist.pic.muid")) : QString();
}

QString TZvDialogAddParagraph::GetProductPicBadge() const {
  TXMLTag* bv = SelectedProduct() ? SelectedProductBrickVal() : nullptr;
  return bv ? bv->ReadString(QStringLiteral("picture.badge_muid")) : QString();
}

// Builds the price line of the selected product. It is empty when the catalogue shows no prices or
// the product has none; a struck-out price is then ignored too.
QString TZvDialogAddParagraph::GetProductPrice() const {
  QListWidgetItem* entry = SelectedProduct();
  auto* catalogue = static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>());
  if (!entry || !catalogue || !catalogue->ParentSite() || !catalogue->GetUsePrice()) return {};
  auto* item = static_cast<TXMLTag*>(entry->data(kItemRole).value<void*>());
  const QString price = item ? item->ReadString(QStringLiteral("shopinfo.price")) : QString();
  if (price.isEmpty()) return {};
  TZvSite* site = catalogue->ParentSite();
  QString html = QStringLiteral("<span class=\"zv-price\">") + site->FormatPriceToHTML(price, false) + QStringLiteral("</span>");
  const QString striked = item->ReadString(QStringLiteral("shopinfo.strikedprice"));
  if (!striked.isEmpty())
    html += QStringLiteral("&nbsp;<span class=\"zv-price\">") + site->FormatPriceToHTML(striked, true) + QStringLiteral("</span>");
  // The closing break puts the product's text on the line below the price when btnOKClick joins
  // the two.
  return html + QStringLiteral("<br>");
}

QString TZvDialogAddParagraph::GetProductURL() {
  QListWidgetItem* entry = SelectedProduct();
  auto* catalogue = static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>());
  if (!entry || !catalogue) return {};
  auto* item = static_cast<TXMLTag*>(entry->data(kItemRole).value<void*>());
  // Forms a reference inside the site from the topic's uid and the item's uid: uids T5 and 12 give
  // "TOPIC_UID_T5#12".
  return QStringLiteral("TOPIC_UID_") + catalogue->GetTopicUID() + u'#' + catalogue->BrickVal_GetUId(item);
}

// ---------------------------------------------------------------- import

void TZvDialogAddParagraph::btnImportParaFileClick() {
  QString filter = ZvTr("Text files (*.txt)|*.txt");
  // Derives the filter from a phrase that is already translated: "Text files (*.txt)|*.txt"
  // becomes "Paragraph files (*.zvp)|*.zvp", with 4 as the length of "Text". If the translation
  // does not contain that word, only the extension changes.
  const qsizetype at = filter.indexOf(QLatin1String("Text"), 0, Qt::CaseInsensitive);
  if (at >= 0) filter.replace(at, 4, ZvTr("Paragraph"));
  filter.replace(QLatin1String(".txt"), QLatin1String(".zvp"));
  // "Caption|mask" as the file dialog writes it: "Caption (mask)".
  const QString qtFilter = filter.section(u'|', 0, 0);
  const QString file = QFileDialog::getOpenFileName(this, ZvTr("Browse for a file"), QFileInfo(edtImportParaFile->text()).path(), qtFilter);
  if (!file.isEmpty() && QFileInfo(file).isFile()) SetImportParaFile(file);
}

void TZvDialogAddParagraph::SetImportParaFile(const QString& file) {
  TDVWaitCursor wait;
  edtImportParaFile->setText(file);
  QString comment;
  try {
    // The version of the program that wrote the package is kept as the archive's comment, so it
    // can be shown without unpacking. When reading fails, the comment stays empty and the rest of
    // the information still appears.
    comment = GetZipComment(file);
  } catch (const EZFException&) {
    // Not an archive: the import reports it; only the version stays unknown here.
  }
  lblImportParaInfo->setText(ZvTr("File") + QStringLiteral(" : ") +
                             ZvTr("Created or modified with %s").replace(QLatin1String("%s"), QStringLiteral("Zarvo ") + comment) +
                             u'\n' + ZvTr("Size") + QStringLiteral(" : ") +
                             FormatByteSize(QFileInfo(file).size(), ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB")));
}

// ---------------------------------------------------------------- OK

void TZvDialogAddParagraph::ShowPlain(const QString& text) const {
  AppServices().MessageBox(text, TZvMsgKind::Custom, mbOK, mbOK);
}

// Tells whether the chosen object has enough content to be added. The tests are independent, so an
// object must pass each one whose word applies to it, and kinds without a test here pass as they
// are.
bool TZvDialogAddParagraph::CheckObjectContent() const {
  if (FSelectedWireFrame.isEmpty()) return false;
  // Takes the array by reference with its size, so passing an array of another length does not
  // compile.
  const auto anyTicked = [](QCheckBox* const (&boxes)[3]) {
    return boxes[0]->isChecked() || boxes[1]->isChecked() || boxes[2]->isChecked();
  };
  if (ContainsObj(QStringLiteral("Slider")) && lbxNewPics->count() == 0) return false;
  if (ContainsObj(QStringLiteral("Percentage")) && !anyTicked(chkPercent)) return false;
  if (ContainsObj(QStringLiteral("Key figure")) && !anyTicked(chkKeyFigure)) return false;
  if (ContainsObj(QStringLiteral("Plan&Price")) && !anyTicked(chkPlanPrice)) return false;
  if (ContainsObj(QStringLiteral("Sitemap")) && !chkTopicsMenu->isChecked() && !chkTopicsHidden->isChecked()) return false;
  // Checked as it will be stored: without surrounding blanks.
  if (ContainsObj(QStringLiteral("Lottie")) && !IsLottieAnimationAddress(edtLottieJsonURL->text().trimmed())) return false;
  if (ContainsObj(QStringLiteral("Form")) &&
      !(chkFormFirstname->isChecked() || chkFormLastname->isChecked() || chkFormEmail->isChecked() ||
        chkFormDate->isChecked() || chkFormURL->isChecked() || chkFormMsg->isChecked()))
    return false;
  return true;
}

void TZvDialogAddParagraph::btnOKClick() {
  // 1. Something to add.
  bool content = true;
  // Typed text needs a title, a text or a link, and one of the three is enough. Products and
  // imports are not judged here and keep the initial true.
  if (rbtText->isChecked())
    content = !edtParagTitle->text().isEmpty() || !mmoParagText->toPlainText().isEmpty() || chkUseLink->isChecked();
  else if (rbtObject->isChecked())
    content = CheckObjectContent();
  if (!content) {
    ShowPlain(ZvTr("In order to %s please enter a title or text or use a link or a default object.")
                  .replace(QLatin1String("%s"), windowTitle().toLower()));
    return;
  }
  // 2. One poll per topic.
  if (rbtObject->isChecked() && ContainsObj(QStringLiteral("Poll")) && FTopic && FTopic->UseISPoll()) {
    AppServices().MessageBox(ZvTr("Only one poll can be used per topic."), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // 3. A package to import.
  if (rbtImport->isChecked()) {
    if (edtImportParaFile->text().isEmpty() || !QFileInfo(edtImportParaFile->text()).isFile()) {
      ShowPlain(SelectFileMessage(QStringLiteral(".zvp")));
      return;
    }
    // An import ends here: title, text and the remembered position are not touched, and the file
    // name reaches the caller through ImportFile of NewParagraphSpec.
    accept();
    return;
  }
  // The object's own checks come before anything is written.
  if (rbtObject->isChecked() && !PrepareObjectResults()) return;
  // 4. Position.
  SettingsIni().WriteInteger(QStringLiteral("General"), QStringLiteral("AddParagPos"),
                             rbtParagPos0->isChecked() ? 0 : rbtParagPos1->isChecked() ? 1 : 2);
  // The entry's part after "=" holds the classes: "Primary Button=btn btn-primary" gives "btn
  // btn-primary". A product's link takes them as well, whether or not the link box of the text
  // page is ticked.
  const QString linkClasses = ListEntryValue(cbxLinkStyle->currentData().toString());
  // An object matches neither branch, because PrepareObjectResults has already set its title and
  // text.
  if (rbtText->isChecked()) {
    // 5. Text.
    FParagTitle = StripHtmlTags(edtParagTitle->text(), false);
    FParagText = TextParagraphHtml(StripHtmlTags(mmoParagText->toPlainText(), false), chkUseLink->isChecked(), linkClasses);
  } else if (rbtProduct->isChecked()) {
    // 6. Product.
    FParagTitle = lblProdTitle->text();
    // The lines A and B become "<p>A<br>B</p>", with the price, if any, in front. The link to the
    // product follows in a paragraph of its own, so a product without price and text still gives a
    // link.
    QString text = GetProductPrice() + mmoProdText->toPlainText();
    if (!text.isEmpty()) text = QStringLiteral("<p>") + text.replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    FParagText = text + QStringLiteral("<p><a class=\"") + HtmlEscape(linkClasses) + QStringLiteral("\" href=\"") +
                 GetProductURL() + QStringLiteral("\">") + HtmlEscape(ZvTr("More...")) + QStringLiteral("</a></p>");
  }
  accept();
}

// Brings the chosen object's input into the form NewParagraphSpec reads. False means a message was
// shown or the kind is unknown, and the wizard stays open. In the chain the first matching word
// decides, so the order of the branches counts.
bool TZvDialogAddParagraph::PrepareObjectResults() {
  const QString title = StripHtmlTags(edtObjTitle->text(), false);
  using K = TZvParagObjectKind;
  if (ContainsObj(QStringLiteral("Table")) && edtTableCols->value() > kZvNewTableMaxCols) {
    // The table dialog edits at most this many columns.
    edtTableCols->setValue(kZvNewTableMaxCols);
    ShowPlain(ZvTr("A table has at most %d columns.").replace(QLatin1String("%d"), QString::number(kZvNewTableMaxCols)));
  }
  if (ContainsObj(QStringLiteral("Google Map"))) {
    const QString lat = edtMapLatitude->text(), lon = edtMapLongitude->text();
    // The test takes a whole pair, so each half is checked beside a fixed valid one: "48.85" is
    // tested as "48.85,10.1". This way the message can name the half that is wrong and the focus
    // goes to its box.
    if (!IsLatLongText(lat + QStringLiteral(",10.1"))) {
      AppServices().MessageBox(MapNumberMessage(ZvTr("Latitude"), -90, 90), TZvMsgKind::Error, mbOK, mbOK);
      edtMapLatitude->setFocus();
      return false;
    }
    if (!IsLatLongText(QStringLiteral("10.1,") + lon)) {
      AppServices().MessageBox(MapNumberMessage(ZvTr("Longitude"), -180, 180), TZvMsgKind::Error, mbOK, mbOK);
      edtMapLongitude->setFocus();
      return false;
    }
    FMapLatLong = lat + u',' + lon;
    FMapTitle = edtMapTitle->text();
    FAddress = mmoAddress->toPlainText();
  } else if (ContainsObj(QStringLiteral("Photo")) || ContainsObj(QStringLiteral("Slider")) ||
             ContainsObj(QStringLiteral("Info")) || ContainsObj(QStringLiteral("Introduction"))) {
    // Objects with a single picture get a list of just FPicture, so NewPics returns that one file.
    // A slider keeps the list the user arranged.
    if (!ContainsObj(QStringLiteral("Slider"))) {
      lbxNewPics->clear();
      auto* item = new QListWidgetItem(QFileInfo(FPicture).fileName(), lbxNewPics);
      item->setData(kFileRole, FPicture);
    }
  } else if (ContainsObj(QStringLiteral("audio"))) {
    for (QLineEdit* e : {edtObjMP3, edtObjOgg}) e->setText(e->text().trimmed());
  } else if (ContainsObj(QStringLiteral("Percentage"))) {
    for (QLineEdit* e : edtPercentName) e->setText(e->text().trimmed());
  } else if (ContainsObj(QStringLiteral("Key figure"))) {
    for (QLineEdit* e : edtKeyFigureName) e->setText(e->text().trimmed());
  } else if (ContainsObj(QStringLiteral("video"))) {
    for (QLineEdit* e : {edtObjMP4, edtObjOgv, edtObjWebM}) e->setText(e->text().trimmed());
  } else if (ContainsObj(QStringLiteral("Note")) || ContainsObj(QStringLiteral("Card")) ||
             ContainsObj(QStringLiteral("Plan&Price"))) {
  } else if (ContainsObj(QStringLiteral("Lottie"))) {
    // The animation's address shares FAddress with the postal address of a map; ObjectName tells
    // the receiver which of them it is.
    FAddress = edtLottieJsonURL->text().trimmed();
  } else if (ContainsObj(QStringLiteral("YouTube")) || ContainsObj(QStringLiteral("Vimeo"))) {
    // A Vimeo address entered for a YouTube object turns the object into a Vimeo one, so
    // ObjectName of the results matches the link.
    if (ContainsObj(QStringLiteral("YouTube")) && IsVimeoAddress(edtObjYT->text())) FSelectedWireFrame = QStringLiteral("Vimeo");
  } else if (ContainsObj(QStringLiteral("Sitemap"))) {
    TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
    // The site map is generated now, from the topics as they are at this moment, and carried as
    // the paragraph's text. Without a site the text is empty.
    FParagText = site ? GenerateSiteMapObject(*site, chkTopicsMenu->isChecked(), chkTopicsHidden->isChecked()) : QString();
  } else if (ParagraphObjectKind(FSelectedWireFrame) == K::None ||
             !(ContainsObj(QStringLiteral("Table")) || ContainsObj(QStringLiteral("Form")) ||
               ContainsObj(QStringLiteral("Chart")) || ContainsObj(QStringLiteral("Poll")) ||
               ContainsObj(QStringLiteral("Time counter")) || ContainsObj(QStringLiteral("Timeline")) ||
               ContainsObj(QStringLiteral("Rating")))) {
    // A new object kind must be named in this chain even when it needs no preparation, as the
    // empty branch for notes, cards and plans shows. Otherwise OK does nothing for it.
    return false; // an object of no known kind: the wizard stays open
  }
  // Set after the checks, so a refused OK leaves the former title. The text is cleared except for
  // a site map, so nothing from an earlier attempt gets into an object.
  FParagTitle = title;
  if (!ContainsObj(QStringLiteral("Sitemap"))) FParagText.clear();
  return true;
}

// ---------------------------------------------------------------- results as data

TZvNewParagraphSpec TZvDialogAddParagraph::NewParagraphSpec() const {
  // Copies the controls into plain data without changing anything. The fields are filled whichever
  // page is chosen, so the receiver must go by Page and ObjectName to know which ones apply. Meant
  // to be read after OK, when the values are trimmed and checked.
  TZvNewParagraphSpec s;
  s.Page = rbtObject->isChecked()    ? TZvNewParagraphPage::Object
           : rbtProduct->isChecked() ? TZvNewParagraphPage::Product
           : rbtImport->isChecked()  ? TZvNewParagraphPage::Import
                                     : TZvNewParagraphPage::Text;
  // The edit gives lines ended by a bare line feed; the result uses CR LF, so "A" and "B" on two
  // lines become "A\r\nB".
  s.Text = mmoParagText->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  s.FullHeight = rbtFullHeight->isChecked();
  s.BkgColor = chkUseBkgColor->isChecked();
  s.BkgImage = chkUseBkgImage->isChecked();
  s.BkgVideo = chkUseBkgVideo->isChecked();
  s.BkgAlert = chkUseBkgAlert->isChecked();
  s.AlertStyle = cbxParagAlertColor->currentText();
  s.Parallax = chkUseParallax->isChecked();
  s.MultipleParags = rbtMultipleParags->isChecked();
  s.NoParagMargin = chkNoParagMargin->isChecked();
  // Both uids are empty unless the product page is chosen, since the getters go through
  // SelectedProduct.
  s.ProductPicMuid = GetProductPicMUID();
  s.ProductBadgeMuid = GetProductPicBadge();
  s.Panel = FAddWhat == 2;
  s.ImportFile = edtImportParaFile->text();
  s.ObjectName = FSelectedWireFrame;
  s.Address = FAddress;
  s.MapLatLong = FMapLatLong;
  s.MapTitle = FMapTitle;
  s.ChartName1 = edtChartName1->text();
  s.ChartName2 = edtChartName2->text();
  s.ChartColor1 = clrChart1->Selected();
  s.ChartColor2 = clrChart2->Selected();
  s.PollTitle = edtObjPollTitle->text();
  // Each line is one choice and blank lines are kept as empty choices; an empty box gives a list
  // with one empty string.
  s.PollChoices = mmoObjPollChoices->toPlainText().split(u'\n');
  s.Mp3 = edtObjMP3->text();
  s.Ogg = edtObjOgg->text();
  s.Mp4 = edtObjMP4->text();
  s.WebM = edtObjWebM->text();
  s.Ogv = edtObjOgv->text();
  s.VideoAddress = edtObjYT->text();
  s.NoteTitle = edtNoteTitle->text();
  s.NoteAuthor = edtNoteAuthor->text();
  s.NoteText = mmoNoteMsg->toPlainText();
  for (int n = 0; n < 3; ++n) {
    // Each group of three is stored by index as ticked, name and value. Rows that are not ticked
    // are passed too, so the receiver has to look at the first member.
    s.Percentages[n] = {chkPercent[n]->isChecked(), edtPercentName[n]->text(), QString::number(edtPercentVal[n]->value())};
    s.KeyFigures[n] = {chkKeyFigure[n]->isChecked(), edtKeyFigureName[n]->text(), edtKeyFigureVal[n]->text()};
    s.Plans[n] = {chkPlanPrice[n]->isChecked(), edtPlanPriceName[n]->text(), edtPlanPriceVal[n]->text()};
  }
  s.KeyFigureIcons = cbxKeyfigureDesign->currentIndex() == 1;
  s.Pictures = NewPics();
  s.PhotoHoverText = chkPhotoHoverTxt->isChecked();
  // This is the whole entry with caption and classes, not just the classes btnOKClick extracts;
  // the receiver has to split it at "=".
  s.LinkStyle = cbxLinkStyle->currentData().toString();
  s.CardsScroll = chkVCardScrollUsed->isChecked();
  s.Rating = cbxRating->currentData().toString();
  s.RatingName = edtRatingName->text();
  s.RatingText = mmoRatingText->toPlainText();
  // This is the index of the chosen entry, starting at 0, and not the number shown in it.
  s.TimelineCount = cbxObjTimelinePanels->currentIndex();
  s.TimelineSort = cbxObjTimelineSort->currentData().toString();
  s.TimelineMilestones = chkObjTimeLineMilestone->isChecked();
  s.TimelineBubble = chkObjTimeLineBubble->isChecked();
  s.TimelineDateFirst = chkObjTimelineDateFirst->isChecked();
  // At most kZvNewTableMaxCols for a table, because PrepareObjectResults lowers the box itself
  // before the dialog is accepted.
  s.TableCols = edtTableCols->value();
  s.TableRows = edtTableRows->value();
  s.TableCaption = edtTableCaption->text();
  s.CountdownLabel = edtObjEventLabel->text();
  s.CountdownDate = QDateTime(dtpObjEventDate->date(), dtpObjEventTime->time());
  s.FormFirstName = chkFormFirstname->isChecked();
  s.FormLastName = chkFormLastname->isChecked();
  s.FormEmail = chkFormEmail->isChecked();
  s.FormDate = chkFormDate->isChecked();
  s.FormURL = chkFormURL->isChecked();
  s.FormMsg = chkFormMsg->isChecked();
  return s;
}
