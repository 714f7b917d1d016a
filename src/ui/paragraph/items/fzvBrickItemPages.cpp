/*
 * Builds and runs two option pages: an item's search-engine texts with its page file name, and the
 * comment options. Build must come first, since the loading methods use its controls without
 * checks. Loading shows the values stored in the bound paragraph or item; the handlers write each
 * change back and report it through FBound. Setting a control by code fires the same signals as a
 * user's edit, so handlers check the update state or compare with the stored value. A typed file
 * name is the exception to storing at once: it waits until it is validated.
 */
#include "fzvBrickItemPages.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBoundParagraph.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvParagraphPanelRules.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The link number of the search-engine help page ("MetatagHelp").
constexpr int kMetatagHelpLink = 17;

// A widget can hold one layout, so a body that has a column already gets the new controls below
// its present content.
QVBoxLayout* PageColumn(QWidget* body) {
  if (auto* l = qobject_cast<QVBoxLayout*>(body->layout())) return l;
  auto* l = new QVBoxLayout(body);
  l->setContentsMargins(8, 0, 4, 4);
  return l;
}

// Takes the caption untranslated: Build marks the captions with ZvTrNoop, and the box made with an
// empty one gets its text in FillTexts.
QCheckBox* PageCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QLabel* PageLabel(QWidget* parent, const char* name, const char* caption) {
  return Named(new QLabel(QString::fromUtf8(caption), parent), name);
}

// Red, or the text colour of the style in use.
void SetWarningColor(QWidget* label, bool red) {
  // Starts from the application's palette, not the label's own, which would keep the red of an
  // earlier call.
  QPalette p = QApplication::palette(label);
  if (red) p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

} // namespace

// Keeps a reference, so the bound paragraph object must outlive this one.
TZvBrickItemPages::TZvBrickItemPages(TZvBoundParagraph& bound) : FBound(bound) {}

TZvBrickItemPages::~TZvBrickItemPages() = default;

// To be called once: a second call would add another set of controls to the same columns. The
// signals are connected last, so that setting up the controls runs no handler.
void TZvBrickItemPages::Build(QWidget* seoBody, QWidget* commentsBody) {
  {
    QWidget* body = seoBody;
    QVBoxLayout* c = PageColumn(body);
    auto* form = new QFormLayout;
    FTitle = Named(new QLineEdit(body), "edtMETATitle");
    FDescription = Named(new QPlainTextEdit(body), "mmoMETADescription");
    FDescription->setMaximumHeight(body->fontMetrics().height() * 4);
    FFileName = Named(new QLineEdit(body), "edtTF");
    FValidate = Named(new QToolButton(body), "btnTFValidate");
    FValidate->setToolTip(QString::fromUtf8(ZvTrNoop("Validate")));
    // The button shows an icon and no text, so screen readers get the tooltip as its name.
    FValidate->setAccessibleName(FValidate->toolTip());
    if (DataModule1) FValidate->setIcon(DataModule1->Icon(QStringLiteral("check"), 20));
    FValidate->setAutoRaise(true);
    auto* tf = new QHBoxLayout;
    tf->addWidget(FFileName, 1);
    tf->addWidget(FValidate);
    FTitleLabel = PageLabel(body, "lblMETATitle", ZvTrNoop("Title"));
    FDescriptionLabel = PageLabel(body, "lblMETADescription", ZvTrNoop("Description"));
    FFileNameLabel = PageLabel(body, "lblTF", ZvTrNoop("File name"));
    // QFormLayout makes a buddy by itself only for a label it creates from a string; these labels
    // are made beforehand.
    FTitleLabel->setBuddy(FTitle);
    FDescriptionLabel->setBuddy(FDescription);
    FFileNameLabel->setBuddy(FFileName);
    form->addRow(FTitleLabel, FTitle);
    form->addRow(FDescriptionLabel, FDescription);
    form->addRow(FFileNameLabel, tf);
    c->addLayout(form);
    FHelp = Named(new TDVHtmlLabel(body), "HTMLabel3");
    FHelp->SetMarkup(QStringLiteral("<a:nop>") + ZvTr("SEO help") + QStringLiteral("</a>"));
    c->addWidget(FHelp);
  }
  {
    QWidget* body = commentsBody;
    QVBoxLayout* c = PageColumn(body);
    FNoComments = PageCheck(body, "chkISNoBlog", ZvTrNoop("Disable the user comments for this item"));
    FClosed = PageCheck(body, "chkISBlogClosed", ZvTrNoop("Close comment posting on this item"));
    FExpanded = PageCheck(body, "chkISBlogExpanded", "");
    for (QCheckBox* b : {FNoComments, FClosed, FExpanded}) c->addWidget(b);
    FDownload = Named(new QToolButton(body), "btnIServBlogBackupData");
    FDownload->setText(ZvTr("Download latest comments"));
    if (DataModule1) FDownload->setIcon(DataModule1->Icon(QStringLiteral("download"), 20));
    FDownload->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddWidgetRow(c, {FDownload});
  }

  connect(FValidate, &QToolButton::clicked, this, [this] { FileNameValidated(); });
  // CheckLabels comes first and on its own, because TitleChanged returns early when the text
  // equals the stored title and the label's colour must follow even then.
  connect(FTitle, &QLineEdit::textChanged, this, [this] {
    CheckLabels();
    TitleChanged();
  });
  // The same order as for the title: while loading, DescriptionChanged returns at once, but the
  // label still gets its colour.
  connect(FDescription, &QPlainTextEdit::textChanged, this, [this] {
    CheckLabels();
    DescriptionChanged();
  });
  connect(FFileName, &QLineEdit::textChanged, this, [this] { FileNameTyped(); });
  // The label's link is the page's own: it opens the help page, not an address of its text.
  disconnect(FHelp, &QLabel::linkActivated, nullptr, nullptr);
  connect(FHelp, &QLabel::linkActivated, this, [this] { HelpClicked(); });
  // A click on the check box or a change by code: the handlers return while loading.
  connect(FNoComments, &QCheckBox::toggled, this, [this] { NoCommentsClicked(); });
  connect(FClosed, &QCheckBox::toggled, this, [this] { ClosedClicked(); });
  connect(FExpanded, &QCheckBox::toggled, this, [this] { ExpandedClicked(); });
  // The main window runs the download; it reports its end or failure itself.
  connect(FDownload, &QToolButton::clicked, this, [this] { Q_EMIT DownloadRequested(); });
}

// Uses the part of the translated sentence after its first comma, so the English text becomes
// "Show all comments and the add form". A translation without a comma is used whole. The box is
// resized last, once its text is known.
void TZvBrickItemPages::FillTexts() {
  QString expanded = ZvTr("By default, show all comments and the add form");
  if (expanded.contains(u',')) expanded = TextAfterChar(u',', expanded);
  FExpanded->setText(UpperFirstChar(expanded.trimmed()));
  AutoSizeCheckBox(FExpanded);
}

// ---- the search-engine page ----

void TZvBrickItemPages::LoadSearchEngineTexts() {
  // Needs a bound topic; unlike the handlers, this does not check for one.
  TZvTopic* topic = FBound.Topic();
  FTitle->setText(topic->Item_GetMeta(FBound.Item(), QStringLiteral("title"), QString()));
  FDescription->setPlainText(topic->Item_GetMeta(FBound.Item(), QStringLiteral("description"), QString()));
  FFileName->setText(topic->Item_GetMeta(FBound.Item(), QStringLiteral("filename"), QString()));
  // A stored name counts as validated: normal colour and nothing to validate. Both are set here
  // because FileNameTyped returns while loading.
  FFileName->setPalette(QPalette());
  FValidate->setEnabled(false);
  // Needed besides the signals: setting a text equal to the one shown fires none, and the file
  // name label depends on the stored name, not on the field.
  CheckLabels();
}

// Stores at each keystroke. There is no test for the update state here; the comparison with the
// stored title is what keeps loading from writing.
void TZvBrickItemPages::TitleChanged() {
  if (!FBound.Topic() || !FBound.Item()) return;
  const QString text = FTitle->text();
  // Showing the stored title changes nothing.
  if (text == FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("title"), QString())) return;
  FBound.Topic()->Item_SetMeta(FBound.Item(), QStringLiteral("title"), text);
  CheckLabels();
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickItemPages::DescriptionChanged() {
  // Loading the item shows its description without storing it again.
  if (FBound.Updating() || !FBound.Item() || !FBound.Topic()) return;
  FBound.Topic()->Item_SetMeta(FBound.Item(), QStringLiteral("description"), FDescription->toPlainText());
  CheckLabels();
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickItemPages::FileNameTyped() {
  // Putting the normalised text back must not run the handler again.
  static bool running = false;
  // setText below fires textChanged again before it returns; the flag stops that inner call, and
  // the rollback clears it on leaving.
  if (FBound.Updating() || running) return;
  QScopedValueRollback<bool> guard(running, true);
  FValidate->setEnabled(true);
  // setText moves the caret to the end, so it is put back, within the new length: a caret at 8 in
  // a name shortened to 6 characters goes to 6.
  const int caret = FFileName->cursorPosition();
  FFileName->setText(MakeWebFileName(FFileName->text(), QString(), false, false, false));
  FFileName->setCursorPosition(qMin(caret, int(FFileName->text().size())));
  // Red marks a name that is typed but not yet stored; FileNameValidated takes the colour away.
  if (!FFileName->text().isEmpty()) {
    QPalette p = FFileName->palette();
    p.setColor(QPalette::Text, Qt::red);
    FFileName->setPalette(p);
  }
}

void TZvBrickItemPages::FileNameValidated() {
  if (!FBound.Topic() || !FBound.Item()) return;
  // Blanks around the name are no part of it.
  const QString name = FFileName->text().trimmed();
  // An empty name skips the check and is stored as empty, which removes the item's own file name.
  if (!name.isEmpty()) {
    const QString error = FBound.Topic()->IsTopicHTMLFilenameValid(name, FBound.Item());
    // A refused name is not stored; the field keeps its text and the button stays enabled for
    // another try.
    if (!error.isEmpty()) {
      AppServices().MessageBox(error, TZvMsgKind::Warning, mbOK, mbOK);
      return;
    }
  }
  FBound.Topic()->Item_SetMeta(FBound.Item(), QStringLiteral("filename"), name);
  {
    // Under the guard, showing the trimmed name does not run FileNameTyped, which would turn the
    // field red and enable the button again.
    const auto updating = FBound.Update();
    if (FFileName->text() != name) FFileName->setText(name);
  }
  FValidate->setEnabled(false);
  FFileName->setPalette(QPalette());
  FBound.Changed(TZvPreviewScope::None);
  // Has to follow Item_SetMeta, since the file name label is coloured by the stored name.
  CheckLabels();
}

void TZvBrickItemPages::HelpClicked() {
  if (!FBound.Updating()) ShellOpenWebAddress(GetOnlineURL(kMetatagHelpLink));
}

// A title of 10 to 69 characters is normal; 9, 70 or an empty one turns the label red. A
// description turns red from 268 characters on, while an empty one stays normal.
void TZvBrickItemPages::CheckLabels() {
  const int title = int(FTitle->text().size());
  SetWarningColor(FTitleLabel, title < 10 || title >= 70);
  SetWarningColor(FDescriptionLabel, FDescription->toPlainText().size() >= 268);
  bool noFileName = false;
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  // The site's main topic may go without a file name. Elsewhere the label is red until a name is
  // stored; a name merely typed does not count.
  if (FBound.Topic() && site && !site->IsMainTopic(FBound.Topic(), nullptr, QString()))
    noFileName =
        !FBound.Item() || FBound.Topic()->Item_GetMeta(FBound.Item(), QStringLiteral("filename"), QString()).isEmpty();
  SetWarningColor(FFileNameLabel, noFileName);
}

// ---- the comments page ----

TXMLTag* TZvBrickItemPages::CommentTarget() const {
  if (!FBound.Topic()) return nullptr;
  // The fallback mode must stay the same as in LoadComments, or a page's options would be read
  // from one tag and written to another.
  const QString mode =
      FBound.Topic()->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems"));
  return CommentOptionsOnParagraph(FBound.Topic()->GetType(), mode) ? FBound.BrickVal() : FBound.Item();
}

void TZvBrickItemPages::WriteCommentOption(const char* key, bool value) {
  // The target is null when the tag chosen for the options is not bound.
  TXMLTag* target = CommentTarget();
  if (!target) return;
  target->WriteBool(QString::fromLatin1(key), value);
}

void TZvBrickItemPages::LoadComments() {
  const QString type = FBound.Topic()->GetType();
  TZvSite* site = FBound.Topic()->ParentSite();
  // The site's setting applies to the expanded option as long as the paragraph or item has no
  // value of its own.
  const bool expandedDefault =
      site && site->XMLData()->ReadBool(QStringLiteral("site.iserv.blog.config.expanded"), false);
  const bool onParagraph = CommentOptionsOnParagraph(
      type, FBound.Topic()->XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")));
  // The tag that the closed and expanded options are read from. It stays null for types other than
  // the three below, and nothing is read then.
  TXMLTag* from = nullptr;
  if (type == QLatin1String("page")) {
    FNoComments->setText(ZvTr("Disable the user comments for this paragraph"));
    FClosed->setText(onParagraph ? ZvTr("Close comment posting on this paragraph (visitors can only read comments)")
                                 : ZvTr("Close comment posting on this page (visitors can only read comments)"));
    // Where a page keeps its options on the item, comments cannot be disabled per paragraph: the
    // box is off and unchecked, which leaves the other two enabled below. BrickVal is read only
    // when the options are on the paragraph.
    FNoComments->setEnabled(onParagraph);
    FNoComments->setChecked(onParagraph && FBound.BrickVal()->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = onParagraph ? FBound.BrickVal() : FBound.Item();
  } else if (type == QLatin1String("album") || type == QLatin1String("catalogue")) {
    const bool pictures = type == QLatin1String("album");
    FNoComments->setText(pictures ? ZvTr("Disable the user comments for this picture")
                                  : ZvTr("Disable the user comments for this item"));
    FClosed->setText(pictures ? ZvTr("Close comment posting on this picture (visitors can only read comments)")
                              : ZvTr("Close comment posting on this item (visitors can only read comments)"));
    FNoComments->setChecked(FBound.Item() && FBound.Item()->ReadBool(QStringLiteral("iserv.blog.disabled"), false));
    from = FBound.Item();
  } else {
    FNoComments->setEnabled(false);
  }
  if (from) {
    FClosed->setChecked(from->ReadBool(QStringLiteral("iserv.blog.closed"), false));
    FExpanded->setChecked(from->ReadBool(QStringLiteral("iserv.blog.expanded"), expandedDefault));
  }
  // With comments disabled there is nothing to close or expand. The two boxes are greyed but keep
  // their checks, and their stored values are untouched.
  FClosed->setEnabled(!FNoComments->isChecked());
  FExpanded->setEnabled(!FNoComments->isChecked());
}

void TZvBrickItemPages::NoCommentsClicked() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.disabled", FNoComments->isChecked());
  // Mirrors the end of LoadComments, so that a click gives the same state as loading the item
  // again.
  FClosed->setEnabled(!FNoComments->isChecked());
  FExpanded->setEnabled(!FNoComments->isChecked());
  // Comments are part of the page, not of the paragraph: the whole page is shown again.
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvBrickItemPages::ClosedClicked() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.closed", FClosed->isChecked());
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvBrickItemPages::ExpandedClicked() {
  if (FBound.Updating() || !CommentTarget()) return;
  WriteCommentOption("iserv.blog.expanded", FExpanded->isChecked());
  FBound.Changed(TZvPreviewScope::Page);
  FExpanded->setEnabled(!FNoComments->isChecked());
}
