// The option pages of the add-paragraph wizard's objects and their first values.
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogAddParagraph.h"
#include "fzvDialogLottieFiles.h"
#include "fzvDialogSME.h"
#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvAdBlocks.h"
#include "uzvAddParagraphRules.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvMenuAdvice.h"
#include "uzvNamedWidget.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Builds an auto-raised icon button whose hint serves twice, as tooltip and as accessible name,
// because the picture alone tells a screen reader nothing. The hint is set exactly as passed, with
// no translation at this point.
QToolButton* PageToolButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  // DataModule1 may be null. The button is then built without a picture, and the tooltip still
  // says what it does.
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QCheckBox* PageCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

// A line edit has no caption of its own, so the accessible name is a required argument. Some
// callers put no label next to the box, and there this name is what assistive tools can read out.
QLineEdit* PageEdit(QWidget* parent, const char* name, const char* accessible) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setAccessibleName(QString::fromUtf8(accessible));
  return e;
}

// Converts the UTF-8 source text and does not translate it. Text that must be in the user's
// language as soon as it is set, such as combo box items or strings joined from parts, goes
// through ZvTr instead.
QString Caption(const char* text) { return QString::fromUtf8(text); }

// A page of the option pages with a form layout.
QWidget* Page(QStackedWidget* pages, const char* name, QFormLayout*& form) {
  // The new layout is handed back through the form reference, so a caller can reuse one pointer
  // for page after page. After the call, that pointer refers to the newest page and rows added
  // through it land there.
  auto* page = Named(new QWidget(pages), name);
  form = new QFormLayout(page);
  // Lets edits, lists and combo boxes widen with the dialog on every platform. The default growth
  // policy depends on the widget style and may keep them at their size hint.
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // Pages are appended, so their order in the stack follows the order of the calls to this
  // function. Code that addresses a page by its pointer is unaffected by a reordering, while code
  // that uses an index is not.
  pages->addWidget(page);
  return page;
}

// The key filter of the map boxes: digits and backspace; one "." (the locale's decimal
// separator becomes "."); "-" only first and once; every other printable key is dropped.
class TMapKeyFilter : public QObject {
public:
  using QObject::QObject;
  // Returning true swallows the key press and returning false lets the line edit handle it as
  // usual. The filter sees key presses, not text that is pasted or set by code. It keeps no state,
  // reading what it needs from the watched box.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Lets through whatever is not a single printable character. Backspace, Tab and Enter deliver
    // control characters, arrow keys deliver empty text, and Ctrl shortcuts such as copy and paste
    // must still reach the edit.
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
    const QChar c = text.at(0);
    if (c.isDigit()) return false;
    // Someone with a German locale types "12,5" and gets "12.5", so the box holds a dot whatever
    // the keyboard habit. The empty test has to come before at(0), which needs at least one
    // character.
    const QString dec = QLocale().decimalPoint();
    if (c == u'.' || (!dec.isEmpty() && c == dec.at(0))) {
      // The dot is inserted by code at the cursor, replacing a selection if there is one, and the
      // original key is then swallowed. Without the return of true, the typed character would be
      // added as well. A second separator is swallowed with no insertion.
      if (!edit->text().contains(u'.')) edit->insert(QStringLiteral("."));
      return true;
    }
    // A minus passes when the cursor is at the very start and the text holds none yet, so "-3.5"
    // can be typed but "3-5" cannot. Letters, spaces and other signs fall through to the final
    // return and are dropped.
    if (c == u'-' && !edit->text().contains(u'-') && edit->cursorPosition() == 0) return false;
    return true;
  }
};

} // namespace

// Creates the widgets of the option pages, lays them out and connects their signals, without
// giving them sample values. pgcObjOptions must exist already, and this has to run before
// InitObjectOptions, which uses these widgets without testing them for null. The variable f is
// pointed at a new form by each call to Page, so rows for a page must be added before the next
// page is created.
void TZvDialogAddParagraph::BuildOptionPages() {
  QStackedWidget* pages = pgcObjOptions;
  QFormLayout* f = nullptr;

  tabPhoto = Page(pages, "tabPhoto", f);
  sbtParaBrowsePic = PageToolButton(tabPhoto, "sbtParaBrowsePic", ZvTrNoop("Browse Picture"), "image-search-outline");
  sbtParaBrowsePic->setText(Caption(ZvTrNoop("Browse Picture")));
  // A tool button with an icon shows just the icon by default, so the text set above would stay
  // hidden without this style.
  sbtParaBrowsePic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The preview is a button rather than a label so that a click on the picture itself opens the
  // same browse action as the button above it.
  pbxPicture = Named(new QToolButton(tabPhoto), "pbxPicture");
  pbxPicture->setIconSize(QSize(200, 150));
  pbxPicture->setAccessibleName(Caption(ZvTrNoop("Picture")));
  pbxPicture->setAutoRaise(true);
  chkPhotoHoverTxt = PageCheck(tabPhoto, "chkPhotoHoverTxt", ZvTrNoop("Text overlay"));
  f->addRow(sbtParaBrowsePic);
  f->addRow(pbxPicture);
  f->addRow(chkPhotoHoverTxt);
  connect(sbtParaBrowsePic, &QToolButton::clicked, this, [this] { sbtParaBrowsePicClick(); });
  connect(pbxPicture, &QToolButton::clicked, this, [this] { sbtParaBrowsePicClick(); });

  tabPhotos = Page(pages, "tabPhotos", f);
  {
    auto* row = new QHBoxLayout;
    btnAddNewPagePics = Named(new QPushButton(Caption(ZvTrNoop("Add pictures")), tabPhotos), "btnAddNewPagePics");
    btnNewPagePicsMoveUp = PageToolButton(tabPhotos, "btnNewPagePicsMoveUp", ZvTrNoop("Move up"), "arrow-up");
    btnNewPagePicsMoveDown = PageToolButton(tabPhotos, "btnNewPagePicsMoveDown", ZvTrNoop("Move down"), "arrow-down");
    btnNewPagePicsDelete = PageToolButton(tabPhotos, "btnNewPagePicsDelete", ZvTrNoop("Delete"), "delete-outline");
    row->addWidget(btnAddNewPagePics);
    // The stretch takes up the free width, which keeps the add button at the left and the move and
    // delete buttons together at the right.
    row->addStretch();
    row->addWidget(btnNewPagePicsMoveUp);
    row->addWidget(btnNewPagePicsMoveDown);
    row->addWidget(btnNewPagePicsDelete);
    f->addRow(row);
    lbxNewPics = Named(new QListWidget(tabPhotos), "lbxNewPics");
    lbxNewPics->setAccessibleName(Caption(ZvTrNoop("Pictures")));
    f->addRow(lbxNewPics);
    chkVCardScrollUsed = PageCheck(tabPhotos, "chkVCardScrollUsed", ZvTrNoop("Horizontal Scroll"));
    f->addRow(chkVCardScrollUsed);
    connect(btnAddNewPagePics, &QPushButton::clicked, this, [this] { btnAddNewPagePicsClick(); });
    connect(btnNewPagePicsMoveUp, &QToolButton::clicked, this, [this] { btnNewPagePicsMoveUpClick(); });
    connect(btnNewPagePicsMoveDown, &QToolButton::clicked, this, [this] { btnNewPagePicsMoveDownClick(); });
    connect(btnNewPagePicsDelete, &QToolButton::clicked, this, [this] { btnNewPagePicsDeleteClick(); });
  }

  tabMap = Page(pages, "tabMap", f);
  {
    mmoAddress = Named(new QPlainTextEdit(tabMap), "mmoAddress");
    // A plain text edit normally inserts a tab character on Tab, which would trap keyboard users
    // in the box. With this setting, Tab moves on to the next field.
    mmoAddress->setTabChangesFocus(true);
    mmoAddress->setAccessibleName(Caption(ZvTrNoop("Address")));
    edtMapLatitude = PageEdit(tabMap, "edtMapLatitude", ZvTrNoop("Latitude"));
    edtMapLongitude = PageEdit(tabMap, "edtMapLongitude", ZvTrNoop("Longitude"));
    edtMapTitle = PageEdit(tabMap, "edtMapTitle", ZvTrNoop("Title"));
    auto* help = PageToolButton(tabMap, "imgMapHelp", ZvTrNoop("Help"), "help-circle-outline");
    f->addRow(Caption(ZvTrNoop("Address")), mmoAddress);
    f->addRow(Caption(ZvTrNoop("Latitude")), edtMapLatitude);
    f->addRow(Caption(ZvTrNoop("Longitude")), edtMapLongitude);
    f->addRow(Caption(ZvTrNoop("Title")), edtMapTitle);
    f->addRow(help);
    // One filter object serves both boxes, since it finds the edit from the watched object on each
    // event. The dialog is its parent and deletes it.
    auto* keys = new TMapKeyFilter(this);
    edtMapLatitude->installEventFilter(keys);
    edtMapLongitude->installEventFilter(keys);
    // Both boxes share one handler, and the flag tells it which one changed: true for latitude,
    // false for longitude. textChanged also fires for pasted text and for setText, which the key
    // filter does not see.
    connect(edtMapLatitude, &QLineEdit::textChanged, this, [this] { MapEditChanged(edtMapLatitude, true); });
    connect(edtMapLongitude, &QLineEdit::textChanged, this, [this] { MapEditChanged(edtMapLongitude, false); });
    // The link number is looked up by name at the moment of the click, so building the page does
    // not need it.
    connect(help, &QToolButton::clicked, this,
            [] { ShellOpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("GoogleMapsHelp")))); });
  }

  tabForm = Page(pages, "tabForm", f);
  {
    auto* box = Named(new QGroupBox(Caption(ZvTrNoop("Fields")), tabForm), "gbxFormFields");
    auto* l = new QVBoxLayout(box);
    chkFormFirstname = PageCheck(box, "chkFormFirstname", ZvTrNoop("First Name"));
    chkFormLastname = PageCheck(box, "chkFormLastname", ZvTrNoop("Last Name"));
    chkFormEmail = PageCheck(box, "chkFormEmail", ZvTrNoop("Email"));
    chkFormDate = PageCheck(box, "chkFormDate", ZvTrNoop("Date"));
    chkFormURL = PageCheck(box, "chkFormURL", ZvTrNoop("URL (web address)"));
    chkFormMsg = PageCheck(box, "chkFormMsg", ZvTrNoop("Long message (multiple lines)"));
    // The list order here is the order of the boxes on screen.
    for (QCheckBox* c : {chkFormFirstname, chkFormLastname, chkFormEmail, chkFormDate, chkFormURL, chkFormMsg}) l->addWidget(c);
    f->addRow(box);
  }

  tabAudio = Page(pages, "tabAudio", f);
  {
    lblObjAudio = Named(new QLabel(tabAudio), "lblObjAudio");
    lblObjAudio->setWordWrap(true);
    edtObjMP3 = PageEdit(tabAudio, "edtObjMP3", "MP3");
    edtObjOgg = PageEdit(tabAudio, "edtObjOgg", "OGG");
    sbAudioH5Browse =
        PageToolButton(tabAudio, "sbAudioH5Browse", ZvTrNoop("Browse for a file"), "folder-music-outline");
    auto* info = Named(new QPushButton(Caption(ZvTrNoop("About audio formats...")), tabAudio), "htmAudioH5Info");
    info->setFlat(true);
    f->addRow(lblObjAudio);
    f->addRow(QStringLiteral("MP3"), edtObjMP3);
    f->addRow(QStringLiteral("OGG"), edtObjOgg);
    f->addRow(sbAudioH5Browse);
    f->addRow(info);
    // The flag selects the kind of media: false for audio here, true for the video page's button.
    connect(sbAudioH5Browse, &QToolButton::clicked, this, [this] { BrowseMedia(false); });
    connect(info, &QPushButton::clicked, this, [] {
      // The example address is appended outside the translated text, so it is not part of the
      // lookup key and translators do not have to copy it.
      SMEConfirm(ZvTr("Publish your music in 2 format to be compatible with most browsers. If you want only one format "
                      "to preserve your hosting space, <i>prefer MP3</i>.<br><br><b>Only the OGG format can be previewed "
                      "in Zarvo</b>. You can also enter links to external music files") +
                 QStringLiteral(" (https://www.example.com/music/song.mp3)."));
    });
  }

  tabVideo = Page(pages, "tabVideo", f);
  {
    lblObjVideo = Named(new QLabel(tabVideo), "lblObjVideo");
    lblObjVideo->setWordWrap(true);
    edtObjMP4 = PageEdit(tabVideo, "edtObjMP4", "MP4");
    edtObjOgv = PageEdit(tabVideo, "edtObjOgv", "OGV");
    edtObjWebM = PageEdit(tabVideo, "edtObjWebM", "WebM");
    sbVideoH5Browse = PageToolButton(tabVideo, "sbVideoH5Browse", ZvTrNoop("Browse for a file"), "folder-play-outline");
    auto* info = Named(new QPushButton(Caption(ZvTrNoop("About video formats...")), tabVideo), "htmVideoH5Info");
    info->setFlat(true);
    f->addRow(lblObjVideo);
    f->addRow(QStringLiteral("MP4"), edtObjMP4);
    f->addRow(QStringLiteral("OGV"), edtObjOgv);
    f->addRow(QStringLiteral("WebM"), edtObjWebM);
    f->addRow(sbVideoH5Browse);
    f->addRow(info);
    connect(sbVideoH5Browse, &QToolButton::clicked, this, [this] { BrowseMedia(true); });
    connect(info, &QPushButton::clicked, this, [] {
      // The message is joined from translated pieces with an untranslated link between them. The
      // space at the end of the first piece and at the start of the second separate the link from
      // the words, so translations need to keep them.
      SMEConfirm(ZvTr("Publish your video in 3 format to be compatible with most browsers. If you want only one format "
                      "to preserve your hosting space, <i>prefer MP4 using codec H264</i>.<br><br>Use a free video "
                      "transcoder like ") +
                 QStringLiteral("<a href=\"https://www.mirovideoconverter.com/\">MiroVideoConverter</a>") +
                 ZvTr(" to convert your videos. <b>Only the WebM format can be previewed in Zarvo</b>. You can also "
                      "enter links to external video files") +
                 QStringLiteral(" (https://www.example.com/videos/movie.mp4)."));
    });
  }

  tabTable = Page(pages, "tabTable", f);
  {
    edtTableCols = Named(new QSpinBox(tabTable), "edtTableCols");
    // A spin box clamps values to its range, so a table has 2 to 100 columns, and with the next
    // range 2 to 1000 rows. A start value set by code must lie inside these limits or it is
    // changed silently.
    edtTableCols->setRange(2, 100);
    edtTableRows = Named(new QSpinBox(tabTable), "edtTableRows");
    edtTableRows->setRange(2, 1000);
    edtTableCaption = PageEdit(tabTable, "edtTableCaption", ZvTrNoop("Caption"));
    f->addRow(Caption(ZvTrNoop("Columns")), edtTableCols);
    f->addRow(Caption(ZvTrNoop("Rows")), edtTableRows);
    f->addRow(Caption(ZvTrNoop("Caption")), edtTableCaption);
  }

  tabSitemap = Page(pages, "tabSitemap", f);
  {
    Label4 = Named(new QLabel(tabSitemap), "Label4");
    chkTopicsMenu = PageCheck(tabSitemap, "chkTopicsMenu", ZvTrNoop("Topics in your menu"));
    chkTopicsHidden = PageCheck(tabSitemap, "chkTopicsHidden", ZvTrNoop("Other topics"));
    f->addRow(Label4);
    f->addRow(chkTopicsMenu);
    f->addRow(chkTopicsHidden);
  }

  tabChart = Page(pages, "tabChart", f);
  {
    edtChartName1 = PageEdit(tabChart, "edtChartName1", ZvTrNoop("Chart data"));
    edtChartName2 = PageEdit(tabChart, "edtChartName2", ZvTrNoop("Chart data"));
    clrChart1 = Named(new TDVColorBox(tabChart), "clrChart1");
    clrChart2 = Named(new TDVColorBox(tabChart), "clrChart2");
    auto* r1 = new QHBoxLayout;
    // The stretch factor of 1 gives the spare width to the name, while the color box keeps its
    // natural size.
    r1->addWidget(edtChartName1, 1);
    r1->addWidget(clrChart1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(edtChartName2, 1);
    r2->addWidget(clrChart2);
    f->addRow(ZvTr("Chart data") + QStringLiteral(" 1"), r1);
    f->addRow(ZvTr("Chart data") + QStringLiteral(" 2"), r2);
    // The color dialog belongs to the color box and is not part of this dialog's own widgets, so
    // its texts are translated through this callback, which receives the dialog as its argument.
    for (TDVColorBox* box : {clrChart1, clrChart2})
      box->SetOnTranslateColorDialog([](TDVColorDialog* dialog) { TranslateWidgetTree(dialog); });
  }

  tabPoll = Page(pages, "tabPoll", f);
  {
    edtObjPollTitle = PageEdit(tabPoll, "edtObjPollTitle", ZvTrNoop("Question or introduction message"));
    mmoObjPollChoices = Named(new QPlainTextEdit(tabPoll), "mmoObjPollChoices");
    mmoObjPollChoices->setTabChangesFocus(true);
    mmoObjPollChoices->setAccessibleName(Caption(ZvTrNoop("Poll choices (enter one vote choice per line)")));
    // Label and field sit in separate rows because the texts are long. A label added this way is
    // not made the field's buddy, as addRow with a string does, so the accessible names set above
    // provide the link between them.
    f->addRow(new QLabel(Caption(ZvTrNoop("Question or introduction message")), tabPoll));
    f->addRow(edtObjPollTitle);
    f->addRow(new QLabel(Caption(ZvTrNoop("Poll choices (enter one vote choice per line)")), tabPoll));
    f->addRow(mmoObjPollChoices);
  }

  tabTimeCounter = Page(pages, "tabTimeCounter", f);
  {
    edtObjEventLabel = PageEdit(tabTimeCounter, "edtObjEventLabel", ZvTrNoop("Label of the coming event"));
    dtpObjEventDate = Named(new QDateEdit(tabTimeCounter), "dtpObjEventDate");
    dtpObjEventDate->setCalendarPopup(true);
    dtpObjEventTime = Named(new QTimeEdit(tabTimeCounter), "dtpObjEventTime");
    f->addRow(Caption(ZvTrNoop("Label of the coming event")), edtObjEventLabel);
    f->addRow(Caption(ZvTrNoop("Date")), dtpObjEventDate);
    f->addRow(Caption(ZvTrNoop("Hour")), dtpObjEventTime);
  }

  tabYouTube = Page(pages, "tabYouTube", f);
  {
    htmObjYT = Named(new TDVHtmlLabel(tabYouTube), "htmObjYT");
    edtObjYT = PageEdit(tabYouTube, "edtObjYT", "YouTube / Vimeo");
    f->addRow(htmObjYT);
    f->addRow(edtObjYT);
  }

  tabPercentbar = Page(pages, "tabPercentbar", f);
  {
    auto* grid = new QGridLayout;
    const char* names[] = {"chkPercent1", "chkPercent2", "chkPercent3"};
    const char* edits[] = {"edtPercentName1", "edtPercentName2", "edtPercentName3"};
    const char* values[] = {"edtPercentVal1", "edtPercentVal2", "edtPercentVal3"};
    // The name arrays and the member arrays run in parallel, so index n is one row: check box,
    // label and value. Changing the number of rows means changing the loop here, the arrays, the
    // members and the loop in InitObjectOptions together.
    for (int n = 0; n < 3; ++n) {
      chkPercent[n] = PageCheck(tabPercentbar, names[n], ZvTrNoop("Label"));
      edtPercentName[n] = PageEdit(tabPercentbar, edits[n], ZvTrNoop("Label"));
      edtPercentVal[n] = Named(new QSpinBox(tabPercentbar), values[n]);
      edtPercentVal[n]->setRange(0, 100);
      // The suffix is display text. value() still returns the plain number, for example 60 when
      // the box shows "60 %".
      edtPercentVal[n]->setSuffix(QStringLiteral(" %"));
      grid->addWidget(chkPercent[n], n, 0);
      grid->addWidget(edtPercentName[n], n, 1);
      grid->addWidget(edtPercentVal[n], n, 2);
      // n is captured by value because the loop variable is gone when the signal fires. A new
      // check box is off while its fields start out enabled, so the two agree once the box is
      // toggled. InitObjectOptions checks all three rows and so brings them in line.
      connect(chkPercent[n], &QCheckBox::toggled, this, [this, n](bool on) {
        edtPercentName[n]->setEnabled(on);
        edtPercentVal[n]->setEnabled(on);
      });
    }
    f->addRow(grid);
  }

  tabKeyFigure = Page(pages, "tabKeyFigure", f);
  {
    auto* grid = new QGridLayout;
    const char* names[] = {"chkKeyFigure1", "chkKeyFigure2", "chkKeyFigure3"};
    const char* edits[] = {"edtKeyFigureName1", "edtKeyFigureName2", "edtKeyFigureName3"};
    const char* values[] = {"edtKeyFigureVal1", "edtKeyFigureVal2", "edtKeyFigureVal3"};
    // The validator matches the whole text, so it accepts digits and the empty string but no sign,
    // separator or space. One instance is shared by the three boxes, and the dialog owns it
    // because setValidator does not take ownership.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    for (int n = 0; n < 3; ++n) {
      chkKeyFigure[n] = PageCheck(tabKeyFigure, names[n], ZvTrNoop("Label"));
      edtKeyFigureName[n] = PageEdit(tabKeyFigure, edits[n], ZvTrNoop("Label"));
      edtKeyFigureVal[n] = PageEdit(tabKeyFigure, values[n], ZvTrNoop("Value"));
      edtKeyFigureVal[n]->setValidator(digits);
      grid->addWidget(chkKeyFigure[n], n, 0);
      grid->addWidget(edtKeyFigureName[n], n, 1);
      grid->addWidget(edtKeyFigureVal[n], n, 2);
      connect(chkKeyFigure[n], &QCheckBox::toggled, this, [this, n](bool on) {
        edtKeyFigureName[n]->setEnabled(on);
        edtKeyFigureVal[n]->setEnabled(on);
      });
    }
    f->addRow(grid);
    cbxKeyfigureDesign = Named(new QComboBox(tabKeyFigure), "cbxKeyfigureDesign");
    // InitObjectOptions selects a style by position, with 0 for Horseshoe and 1 for Icon. A new
    // entry put in front of these would shift that choice.
    cbxKeyfigureDesign->addItem(ZvTr("Horseshoe"));
    cbxKeyfigureDesign->addItem(ZvTr("Icon"));
    f->addRow(Caption(ZvTrNoop("Style")), cbxKeyfigureDesign);
  }

  tabPostIt = Page(pages, "tabPostIt", f);
  {
    edtNoteTitle = PageEdit(tabPostIt, "edtNoteTitle", ZvTrNoop("Title"));
    edtNoteAuthor = PageEdit(tabPostIt, "edtNoteAuthor", ZvTrNoop("Author"));
    mmoNoteMsg = Named(new QPlainTextEdit(tabPostIt), "mmoNoteMsg");
    mmoNoteMsg->setTabChangesFocus(true);
    f->addRow(Caption(ZvTrNoop("Title")), edtNoteTitle);
    f->addRow(Caption(ZvTrNoop("Author")), edtNoteAuthor);
    f->addRow(Caption(ZvTrNoop("Message")), mmoNoteMsg);
  }

  tabPlanPrice = Page(pages, "tabPlanPrice", f);
  {
    const char* checks[] = {"chkPlanPrice1", "chkPlanPrice2", "chkPlanPrice3"};
    const char* boxes[] = {"gbxPlanPrice1", "gbxPlanPrice2", "gbxPlanPrice3"};
    const char* names[] = {"edtPlanPriceName1", "edtPlanPriceName2", "edtPlanPriceName3"};
    const char* values[] = {"edtPlanPriceVal1", "edtPlanPriceVal2", "edtPlanPriceVal3"};
    for (int n = 0; n < 3; ++n) {
      chkPlanPrice[n] = PageCheck(tabPlanPrice, checks[n], ZvTrNoop("Plan"));
      gbxPlanPrice[n] = Named(new QGroupBox(tabPlanPrice), boxes[n]);
      auto* l = new QFormLayout(gbxPlanPrice[n]);
      edtPlanPriceName[n] = PageEdit(gbxPlanPrice[n], names[n], ZvTrNoop("Label"));
      edtPlanPriceVal[n] = PageEdit(gbxPlanPrice[n], values[n], ZvTrNoop("Value"));
      l->addRow(Caption(ZvTrNoop("Label")), edtPlanPriceName[n]);
      l->addRow(Caption(ZvTrNoop("Value")), edtPlanPriceVal[n]);
      f->addRow(chkPlanPrice[n]);
      f->addRow(gbxPlanPrice[n]);
      // Disabling the group box disables the edits inside it as well, so one call covers both the
      // label and the value.
      connect(chkPlanPrice[n], &QCheckBox::toggled, this, [this, n](bool on) { gbxPlanPrice[n]->setEnabled(on); });
    }
  }

  tabTimeline = Page(pages, "tabTimeline", f);
  {
    chkObjTimelineDateFirst = PageCheck(tabTimeline, "chkObjTimelineDateFirst", ZvTrNoop("Date first"));
    cbxObjTimelineSort = Named(new QComboBox(tabTimeline), "cbxObjTimelineSort");
    // The translated word is shown and the English one is stored as item data, so the chosen order
    // can be read in the same form whatever the interface language. The positions matter too, as
    // InitObjectOptions picks index 2, Descending.
    for (const char* e : {ZvTrNoop("Manually"), ZvTrNoop("Ascending"), ZvTrNoop("Descending")})
      cbxObjTimelineSort->addItem(ZvTr(e), QString::fromLatin1(e));
    cbxObjTimelinePanels = Named(new QComboBox(tabTimeline), "cbxObjTimelinePanels");
    // The entries are the numbers from 0 upward, so the current index equals the number shown.
    cbxObjTimelinePanels->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    chkObjTimeLineMilestone = PageCheck(tabTimeline, "chkObjTimeLineMilestone", ZvTrNoop("Milestone"));
    chkObjTimeLineBubble = PageCheck(tabTimeline, "chkObjTimeLineBubble", ZvTrNoop("Bubble"));
    f->addRow(chkObjTimelineDateFirst);
    f->addRow(Caption(ZvTrNoop("Sort date")), cbxObjTimelineSort);
    f->addRow(Caption(ZvTrNoop("Events")), cbxObjTimelinePanels);
    f->addRow(chkObjTimeLineMilestone);
    f->addRow(chkObjTimeLineBubble);
  }

  tabRating = Page(pages, "tabRating", f);
  {
    mmoRatingText = Named(new QPlainTextEdit(tabRating), "mmoRatingText");
    mmoRatingText->setTabChangesFocus(true);
    edtRatingName = PageEdit(tabRating, "edtRatingName", ZvTrNoop("Author"));
    cbxRating = Named(new QComboBox(tabRating), "cbxRating");
    for (const char* e : {"0=0", "\u00BD=0.5", "1=1", "1 \u00BD=1.5", "2=2", "2 \u00BD=2.5", "3=3", "3 \u00BD=3.5", "4=4",
                          "4 \u00BD=4.5", "5=5"}) {
      const QString entry = QString::fromUtf8(e);
      // The whole entry is kept as item data, so the numeric part stays available even though the
      // list shows just the caption.
      cbxRating->addItem(ListEntryCaption(entry), entry);
    }
    f->addRow(Caption(ZvTrNoop("Message")), mmoRatingText);
    f->addRow(Caption(ZvTrNoop("Author")), edtRatingName);
    f->addRow(Caption(ZvTrNoop("Rating")), cbxRating);
  }

  tabLottie = Page(pages, "tabLottie", f);
  {
    edtLottieJsonURL = PageEdit(tabLottie, "edtLottieJsonURL", "Lottie JSON URL");
    edtLottieJsonURL->setPlaceholderText(QStringLiteral("Lottie JSON URL"));
    sbtBrowseLottieAnimations = PageToolButton(tabLottie, "sbtBrowseLottieAnimations",
                                               ZvTrNoop("Browse Lottie animations"), "animation-play-outline");
    htmlLottieInfo = Named(new TDVHtmlLabel(tabLottie), "htmlLottieInfo");
    f->addRow(edtLottieJsonURL);
    f->addRow(sbtBrowseLottieAnimations);
    f->addRow(htmlLottieInfo);
    // The Lottie animation picker: its choice goes into the address box.
    connect(sbtBrowseLottieAnimations, &QToolButton::clicked, this, [this] {
      // The picker lives on the stack and exec blocks until it closes, so its choice can be read
      // before it is destroyed. Cancelling, or accepting without a choice, leaves the address box
      // as it was.
      TzvDialogLottieFiles picker(this);
      if (picker.exec() == QDialog::Accepted && !picker.ChosenAddress().isEmpty())
        edtLottieJsonURL->setText(picker.ChosenAddress());
    });
    // The lambda ignores the link text that the signal carries. Whatever link in the label is
    // clicked, the help page found by name is opened.
    connect(htmlLottieInfo, &QLabel::linkActivated, this,
            [] { ShellOpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("LottieHelp")))); });
  }
}

// Puts first values into the option pages, overwriting what they hold. BuildOptionPages must have
// run before. Setting values here also fires the signals connected there, which is wanted for the
// check boxes and blocked for the map coordinates.
void TZvDialogAddParagraph::InitObjectOptions() {
  // PaintPicture takes no argument, so the path has to be in FPicture before it is called.
  FPicture = ImagesDir() + QStringLiteral("picture1.png");
  PaintPicture();
  chkPhotoHoverTxt->setChecked(false);
  chkVCardScrollUsed->setChecked(false);

  // The second flag selects the form of the sample place: true gives the coordinates as one text,
  // false, used further down, gives the address.
  const QString coordinates = GetSampleMapLocation(true, true);
  const qsizetype comma = coordinates.indexOf(u',');
  {
    // The blockers keep MapEditChanged from running while one box has its new value and the other
    // still has its old one. They end with this block, so later edits by the user are reported
    // again.
    const QSignalBlocker b1(edtMapLatitude), b2(edtMapLongitude);
    // A text such as "48.5,2.25" is split at the first comma into "48.5" and "2.25". If there is
    // no comma, the whole text goes into latitude and longitude is emptied.
    edtMapLatitude->setText(comma < 0 ? coordinates : coordinates.left(comma));
    edtMapLongitude->setText(comma < 0 ? QString() : coordinates.mid(comma + 1));
  }
  const QString address = GetSampleMapLocation(true, false);
  mmoAddress->setPlainText(address);
  // The map title is taken from the address text: what follows the first colon, up to the end of
  // that line. For "Place: Town Hall" followed by a line break and a street, the title becomes
  // "Town Hall" after trimming. Without a colon, the title stays empty.
  const qsizetype colon = address.indexOf(u':');
  QString title;
  if (colon >= 0) {
    title = address.mid(colon + 1);
    const qsizetype end = title.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0) title = title.left(end);
  }
  edtMapTitle->setText(title.trimmed());

  chkFormFirstname->setChecked(true);
  chkFormLastname->setChecked(true);
  chkFormEmail->setChecked(true);
  chkFormDate->setChecked(false);
  chkFormURL->setChecked(false);
  chkFormMsg->setChecked(true);

  edtTableCols->setValue(4);
  edtTableRows->setValue(4);
  edtTableCaption->clear();
  chkTopicsMenu->setChecked(true);
  chkTopicsHidden->setChecked(true);

  edtChartName1->setText(ZvTr("Name") + QStringLiteral(" 1"));
  edtChartName2->setText(ZvTr("Name") + QStringLiteral(" 2"));
  clrChart1->SetSelected(HexToColor(QStringLiteral("#DCDCDC")));
  clrChart2->SetSelected(HexToColor(QStringLiteral("#97BBCD")));

  edtObjPollTitle->setText(ZvTr("Frequency of your visit?"));
  QStringList choices;
  // The trailing space belongs to the key handed to ZvTr, so trimming is done on the translation
  // and not before the lookup. The first letter is then raised, which turns "daily " into "Daily".
  for (const char* c : {"daily ", "weekly ", "monthly ", "yearly "}) {
    const QString t = ZvTr(c).trimmed();
    choices << (t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1));
  }
  // One choice per line is the format the page's label asks the user for.
  mmoObjPollChoices->setPlainText(choices.join(u'\n'));

  edtObjEventLabel->clear();
  // The sample event lies 120 minutes ahead. Adding to a combined date and time carries over
  // midnight: at 23:30 the event falls at 01:30 on the next day. Both fields are filled from this
  // single value, so they cannot disagree.
  const QDateTime event = QDateTime::currentDateTime().addSecs(120 * 60);
  dtpObjEventDate->setDate(event.date());
  dtpObjEventTime->setTime(event.time());

  const char* percentNames[] = {ZvTrNoop("Quality"), ZvTrNoop("Price"), ZvTrNoop("Style")};
  // Percentages are integers because they go into spin boxes. The key figures below are strings
  // because they go into line edits, and setText does not apply the digit validator to them.
  const int percentValues[] = {100, 60, 40};
  const char* keyNames[] = {ZvTrNoop("Projects"), ZvTrNoop("Employees"), ZvTrNoop("Skills")};
  const char* keyValues[] = {"15", "124", "49"};
  for (int n = 0; n < 3; ++n) {
    // Checking a box that was off emits toggled, which enables the fields of its row through the
    // handler from BuildOptionPages. The same holds for the key figure and plan boxes below.
    chkPercent[n]->setChecked(true);
    edtPercentName[n]->setText(ZvTr(percentNames[n]));
    edtPercentVal[n]->setValue(percentValues[n]);
    chkKeyFigure[n]->setChecked(true);
    edtKeyFigureName[n]->setText(ZvTr(keyNames[n]));
    edtKeyFigureVal[n]->setText(QString::fromLatin1(keyValues[n]));
    chkPlanPrice[n]->setChecked(true);
    // The sample plans are numbered from 1 while the arrays start at 0, hence n + 1.
    const QString label = GetSamplePlanPriceField(QStringLiteral("label"), n + 1);
    // The name box holds a single line, so a label with several lines is cut at its first carriage
    // return. A label without one is used whole.
    const qsizetype cr = label.indexOf(u'\r');
    edtPlanPriceName[n]->setText(cr < 0 ? label : label.left(cr));
    edtPlanPriceVal[n]->setText(GetSamplePlanPriceField(QStringLiteral("value"), n + 1));
  }
  cbxKeyfigureDesign->setCurrentIndex(1);

  edtNoteTitle->setText(QStringLiteral("Zarvo V14"));
  edtNoteAuthor->setText(QStringLiteral("Dovran Software"));
  // The dialog may have no topic, and a topic may have no site. In either case, an empty language
  // code is passed on for the sample note.
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  mmoNoteMsg->setPlainText(GetSampleNoteText(site ? site->FML_LangISO639 : QString(), false));

  chkObjTimelineDateFirst->setChecked(false);
  // Index 2 is Descending in the list filled by BuildOptionPages, and index 3 on the next line
  // stands for three events.
  cbxObjTimelineSort->setCurrentIndex(2);
  cbxObjTimelinePanels->setCurrentIndex(3);
  chkObjTimeLineMilestone->setChecked(true);
  chkObjTimeLineBubble->setChecked(true);

  mmoRatingText->clear();
  edtRatingName->clear();
  // Selects the last entry, the rating of 5, by counting the items, so it stays the highest rating
  // as long as the list runs upward.
  cbxRating->setCurrentIndex(cbxRating->count() - 1);

  edtLottieJsonURL->setText(DefaultLottieURL());
}
