// The object settings controls the panel adds to its object pages (notes, key
// figures, percentage, rating and card colours, the card strip's size, the
// poll, the mailing list and the comments service), connected to
// their handlers and filled by Load.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickObjectSettings.h"
#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvCountdownObject.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

QVBoxLayout* ColumnOf(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// A form below what the body holds; a body laid out as a form takes the rows itself.
QFormLayout* FormIn(QWidget* body) {
  if (auto* own = qobject_cast<QFormLayout*>(body->layout())) return own;
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // A page keeps one height whatever room the scroll bar leaves.
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  ColumnOf(body)->addLayout(form);
  return form;
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy, const char* name = nullptr) {
  auto* label = new QLabel(ZvTr(text), parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& texts, bool editable = false) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(texts);
  box->setEditable(editable);
  return box;
}

TDVColorBox* ColorBox(QWidget* parent, const char* name, const char* accessible, bool automatic, bool alpha) {
  auto* box = Named(new TDVColorBox(parent), name);
  box->setAccessibleName(ZvTr(accessible));
  box->setToolTip(ZvTr(accessible));
  box->SetShowAutomatic(automatic);
  box->SetShowAlpha(alpha);
  return box;
}

QStringList Steps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

QHBoxLayout* Line(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  return row;
}

// A colour stored as "#rrggbb" or a CSS text, shown in a box; an empty or absent value shows
// Auto where the box has it.
void ShowColor(TDVColorBox* box, const QString& stored) {
  if (stored.isEmpty() && box->ShowAutomatic())
    box->SetSelected(kAutomaticColor);
  else
    box->SetSelected(HexToColor(stored));
}

void SelectText(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  if (box->isEditable())
    box->setCurrentText(text);
  else
    box->setCurrentIndex(i);
}

} // namespace

TZvBrickObjectSettings::TZvBrickObjectSettings(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickObjectSettings::~TZvBrickObjectSettings() = default;

void TZvBrickObjectSettings::BuildObjectSettings() {
  BuildNoteSettings();
  BuildKeyFigureSettings();
  BuildColourSettings();
  BuildServiceSettings();
}

void TZvBrickObjectSettings::BuildNoteSettings() {
  // ---- note ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaPostIt);
    FFrame.dvcPostItColor->setAccessibleName(ZvTr("Background"));
    FFrame.dvcPostItColor->setToolTip(ZvTr("Background"));
    QFormLayout* form = FormIn(body);
    edtPostItTitle = Named(new QLineEdit(body), "edtPostItTitle");
    edtPostItAuthor = Named(new QLineEdit(body), "edtPostItAuthor");
    form->addRow(Caption(body, ZvTrNoop("Title"), edtPostItTitle), edtPostItTitle);
    form->addRow(Caption(body, ZvTrNoop("Author"), edtPostItAuthor), edtPostItAuthor);
    connect(edtPostItTitle, &QLineEdit::textChanged, this, [this] { edtPostItTitleChange(); });
    connect(edtPostItAuthor, &QLineEdit::textChanged, this, [this] { edtPostItAuthorChange(); });
    connect(FFrame.dvcPostItColor, &TDVColorBox::OnChange, this, [this] { dvcPostItColorChange(); });
  }
}

void TZvBrickObjectSettings::BuildKeyFigureSettings() {
  // ---- key figures ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaKeyFigure);
    FFrame.dvcKeyFigureColor->setAccessibleName(ZvTr("Color"));
    FFrame.dvcKeyFigureColor->setToolTip(ZvTr("Color"));
    FFrame.dvlKeyFigureBkColor->setAccessibleName(ZvTr("Background"));
    FFrame.dvlKeyFigureBkColor->setToolTip(ZvTr("Background"));
    FFrame.dvlKeyFigureBkColor->SetShowAutomatic(true);
    FFrame.dvlKeyFigureBkColor->SetShowAlpha(true);
    QFormLayout* form = FormIn(body);
    cbxKeyfigureDesign = Combo(body, "cbxKeyfigureDesign", {ZvTr("Horseshoe"), ZvTr("Icon")});
    form->addRow(Caption(body, ZvTrNoop("Design"), cbxKeyfigureDesign), cbxKeyfigureDesign);
    cbxKeyFigureFontSize = Combo(body, "cbxKeyFigureFontSize", Steps(50, 140, 10, "%"));
    form->addRow(Caption(body, ZvTrNoop("Font size"), cbxKeyFigureFontSize), cbxKeyFigureFontSize);
    cbxKeyFigureWidth = Combo(body, "cbxKeyFigureWidth", Steps(80, 300, 10, "px") << QStringLiteral("320px"), true);
    form->addRow(Caption(body, ZvTrNoop("Width"), cbxKeyFigureWidth), cbxKeyFigureWidth);
    chkKeyFigureUppercase = Named(new QCheckBox(ZvTr("Uppercase"), body), "chkKeyFigureUppercase");
    form->addRow(chkKeyFigureUppercase);
    connect(cbxKeyfigureDesign, &QComboBox::activated, this, [this] { cbxKeyfigureDesignChange(); });
    connect(cbxKeyFigureFontSize, &QComboBox::activated, this, [this] { cbxKeyFigureFontSizeChange(); });
    connect(cbxKeyFigureWidth, &QComboBox::currentTextChanged, this, [this] { cbxKeyFigureWidthChange(); });
    connect(chkKeyFigureUppercase, &QCheckBox::toggled, this, [this] { chkKeyFigureUppercaseClick(); });
    connect(FFrame.dvcKeyFigureColor, &TDVColorBox::OnChange, this, [this] { dvcKeyFigureColorChange(); });
    connect(FFrame.dvlKeyFigureBkColor, &TDVColorBox::OnChange, this, [this] { dvlKeyFigureBkColorChange(); });
  }
}

void TZvBrickObjectSettings::BuildColourSettings() {
  // ---- percentage bars, price plans, ratings ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaPercentBar);
    dvcPercentColor = ColorBox(body, "dvcPercentColor", ZvTrNoop("Color"), false, false);
    FormIn(body)->addRow(Caption(body, ZvTrNoop("Color"), dvcPercentColor), dvcPercentColor);
    connect(dvcPercentColor, &TDVColorBox::OnChange, this, [this] { dvcPercentColorChange(); });
  }
  FFrame.dvcPlanPriceColor->setAccessibleName(ZvTr("Color"));
  FFrame.dvcPlanPriceColor->setToolTip(ZvTr("Color"));
  connect(FFrame.dvcPlanPriceColor, &TDVColorBox::OnChange, this, [this] { dvcPlanPriceColorChange(); });
  {
    QWidget* body = FFrame.Body(FFrame.cpParaRatings);
    dvcRatingsColor1 = ColorBox(body, "dvcRatingsColor1", ZvTrNoop("Star color"), false, false);
    dvcRatingsColor2 = ColorBox(body, "dvcRatingsColor2", ZvTrNoop("Empty star color"), true, false);
    FormIn(body)->addRow(Caption(body, ZvTrNoop("Stars"), dvcRatingsColor1),
                         Line({dvcRatingsColor1, dvcRatingsColor2}));
    for (TDVColorBox* box : {dvcRatingsColor1, dvcRatingsColor2})
      connect(box, &TDVColorBox::OnChange, this, [this, box] { dvcRatingsColor1Change(box); });
  }
}

void TZvBrickObjectSettings::BuildServiceSettings() {
  // ---- poll ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaPoll);
    cbxPolls = Named(new QComboBox(body), "cbxPolls");
    cbxPolls->setAccessibleName(ZvTr("Poll"));
    cbxPolls->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnConfigureISPoll = Named(new QToolButton(body), "btnConfigureISPoll");
    btnConfigureISPoll->setText(ZvTr("Configure"));
    ColumnOf(body)->addLayout(Line({cbxPolls, btnConfigureISPoll}));
    htmlPollFakeVote = Named(new TDVHtmlLabel(body), "htmlPollFakeVote");
    htmlPollFakeVote->SetMarkup(ZvTr("Webmaster options:") + QStringLiteral("<br><a:fake>") +
                                ZvTr("Always show me the poll results") + QStringLiteral("</a><br><a:clear>") +
                                ZvTr("Clear my previous vote and see the poll online") + QStringLiteral("</a>"));
    // The links are commands of the panel, not addresses.
    disconnect(htmlPollFakeVote, &QLabel::linkActivated, nullptr, nullptr);
    connect(htmlPollFakeVote, &QLabel::linkActivated, this,
            [this](const QString& link) { htmlPollFakeVoteAnchorClick(link); });
    ColumnOf(body)->addWidget(htmlPollFakeVote);
    connect(cbxPolls, &QComboBox::activated, this, [this] { cbxPollsChange(cbxPolls); });
    connect(btnConfigureISPoll, &QToolButton::clicked, this, [this] { btnConfigureISPollClick(btnConfigureISPoll); });
  }
  // ---- mailing list ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaML);
    btnConfigureISML = Named(new QToolButton(body), "btnConfigureISML");
    btnConfigureISML->setText(ZvTr("Configure"));
    ColumnOf(body)->addLayout(Line({btnConfigureISML}));
    lbxMLAddContacts = Named(new QListWidget(body), "lbxMLAddContacts");
    lbxMLDelContacts = Named(new QListWidget(body), "lbxMLDelContacts");
    lblMLAddContacts = Caption(body, ZvTrNoop("New contacts recently added to the mailing list"), lbxMLAddContacts,
                               "lblMLAddContacts");
    lblMLDelContacts =
        Caption(body, ZvTrNoop("Contacts recently deleted from mailing list"), lbxMLDelContacts, "lblMLDelContacts");
    for (QListWidget* list : {lbxMLAddContacts, lbxMLDelContacts})
      list->setFixedHeight(FFrame.fontMetrics().height() * 5);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblMLAddContacts, lbxMLAddContacts, lblMLDelContacts, lbxMLDelContacts})
      ColumnOf(body)->addWidget(w);
    connect(btnConfigureISML, &QToolButton::clicked, this, [this] { btnConfigureISMLClick(btnConfigureISML); });
  }
  // ---- comments ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaBlog);
    btnConfigureISBlog = Named(new QToolButton(body), "btnConfigureISBlog");
    btnConfigureISBlog->setText(ZvTr("Configure comments service"));
    ColumnOf(body)->addLayout(Line({btnConfigureISBlog}));
    connect(btnConfigureISBlog, &QToolButton::clicked, this, [this] { btnConfigureISBlogClick(); });
  }
}

void TZvBrickObjectSettings::LoadObjectSettings() {
  TXMLTag* bv = FBound.BrickVal();
  TZvSite* site = FBound.Topic()->ParentSite();
  if (!FFrame.cpParaPostIt->isHidden()) {
    edtPostItTitle->setText(ReadSiteLocString(bv, QStringLiteral("postit.title"), QString()));
    edtPostItAuthor->setText(ReadSiteLocString(bv, QStringLiteral("postit.author"), QString()));
    ShowColor(FFrame.dvcPostItColor, bv->ReadString(QStringLiteral("postit.bkgcolor"), QStringLiteral("#ffffa5")));
  }
  if (!FFrame.cpParaKeyFigure->isHidden()) {
    cbxKeyfigureDesign->setCurrentIndex(
        KeyFigureDesignEntry(bv->ReadString(QStringLiteral("keyfigurebars.design"), QStringLiteral("horseshoe"))));
    SelectText(cbxKeyFigureFontSize, bv->ReadString(QStringLiteral("keyfigurebars.fontsize"), QStringLiteral("80%")));
    SelectText(cbxKeyFigureWidth, bv->ReadString(QStringLiteral("keyfigurebars.width"), QStringLiteral("130px")));
    chkKeyFigureUppercase->setChecked(bv->ReadBool(QStringLiteral("keyfigurebars.uppercase"), true));
    ShowColor(FFrame.dvcKeyFigureColor,
              bv->ReadString(QStringLiteral("keyfigurebars.color"), QStringLiteral("#99ccff")));
    ShowColor(FFrame.dvlKeyFigureBkColor, bv->ReadString(QStringLiteral("keyfigurebars.bkgcolor")));
  }
  if (!FFrame.cpParaPercentBar->isHidden())
    ShowColor(dvcPercentColor, bv->ReadString(QStringLiteral("percentbars.color"), QStringLiteral("#336699")));
  if (!FFrame.cpParaRatings->isHidden()) {
    ShowColor(dvcRatingsColor1, bv->ReadString(QStringLiteral("ratings.color1"), QStringLiteral("#ff9800")));
    ShowColor(dvcRatingsColor2, bv->ReadString(QStringLiteral("ratings.color2")));
  }
  if (!FFrame.cpParaPoll->isHidden()) {
    const QList<TZvPollEntry> polls =
        SitePollEntries(site ? site->XMLData()->FindTag(QStringLiteral("site.iserv.polls")) : nullptr);
    cbxPolls->clear();
    for (const TZvPollEntry& p : polls) cbxPolls->addItem(p.Name, p.Id);
    cbxPolls->setCurrentIndex(PollEntryIndex(polls, bv->ReadString(QStringLiteral("poll.uid"))));
  }
  if (!FFrame.cpParaML->isHidden()) {
    const bool quiply = !FFrame.btnQuiply->isHidden();
    for (QWidget* w : std::initializer_list<QWidget*>{FFrame.btnIServMLBackupData, lblMLAddContacts, lbxMLAddContacts,
                                                      lblMLDelContacts, lbxMLDelContacts})
      if (w) w->setVisible(!quiply);
    if (quiply) {
      lbxMLAddContacts->clear();
      lbxMLDelContacts->clear();
    } else {
      tabMLShow();
    }
  }
}
