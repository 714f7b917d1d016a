// The object settings controls the panel adds to its object pages (audio, map, key
// figures, percentage, rating and card colours, the card strip's size, the countdown, the
// HTML5 video sources, the poll, the mailing list and the comments service), connected to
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

// Takes a widget out of whatever layout of its parent holds it, so that it can be placed anew.
bool Detach(QLayout* layout, QWidget* w) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      delete layout->takeAt(i);
      return true;
    }
    if (Detach(item->layout(), w)) return true;
  }
  return false;
}
void Detach(QWidget* w) {
  if (w->parentWidget()) Detach(w->parentWidget()->layout(), w);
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
  BuildHtml5Settings();
  BuildMapSettings();
  BuildColourSettings();
  BuildCountdownSettings();
  BuildServiceSettings();
}

void TZvBrickObjectSettings::BuildHtml5Settings() {
  // ---- HTML5 audio ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaH5Audio);
    chkAudioH5Autoplay = Named(new QCheckBox(ZvTr("Auto Start"), body), "chkAudioH5Autoplay");
    chkAudioH5Loop = Named(new QCheckBox(ZvTr("Loop"), body), "chkAudioH5Loop");
    chkAudioH5Preload = Named(new QCheckBox(ZvTr("Auto Preload"), body), "chkAudioH5Preload");
    ColumnOf(body)->addLayout(Line({chkAudioH5Autoplay, chkAudioH5Loop, chkAudioH5Preload}));
    for (QCheckBox* c : {chkAudioH5Autoplay, chkAudioH5Loop, chkAudioH5Preload})
      connect(c, &QCheckBox::toggled, this, [this] { chkAudioH5Change(); });
  }
  // ---- HTML5 video sources ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaH5Video);
    QFormLayout* form = FormIn(body);
    const struct {
      QLineEdit* TZvBrickObjectSettings::*Edit;
      const char* Name;
      const char* Ext;
      const char* Caption;
    } sources[] = {{&TZvBrickObjectSettings::edtMP4, "edtMP4", ".mp4", ZvTrNoop("MP4 video")},
                   {&TZvBrickObjectSettings::edtWebM, "edtWebM", ".webm", ZvTrNoop("WebM video")},
                   {&TZvBrickObjectSettings::edtOgv, "edtOgv", ".ogv", ZvTrNoop("OGV video")}};
    for (const auto& s : sources) {
      auto* edit = Named(new QLineEdit(body), s.Name);
      // The extension the edit accepts, as its help keyword.
      edit->setProperty("HelpKeyword", QString::fromLatin1(s.Ext));
      edit->setPlaceholderText(
          ZvTr("File or web address ending with %s").replace(QLatin1String("%s"), QString::fromLatin1(s.Ext)));
      form->addRow(Caption(body, s.Caption, edit), edit);
      this->*s.Edit = edit;
      connect(edit, &QLineEdit::textChanged, this, [this, edit] { edtSrcChange(edit); });
    }
  }
}

void TZvBrickObjectSettings::BuildMapSettings() {
  // ---- map ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaMap);
    QFormLayout* form = FormIn(body);
    cbxMapType = Combo(body, "cbxMapType", {ZvTr("Google Maps"), ZvTr("Leaflet OpenStreetMap")});
    form->addRow(Caption(body, ZvTrNoop("Map"), cbxMapType), cbxMapType);
    cbxGMapW = Combo(body, "cbxGMapW", Steps(200, 500, 50, "px") << QStringLiteral("100%"), true);
    form->addRow(Caption(body, ZvTrNoop("Width"), cbxGMapW), cbxGMapW);
    cbxGMapH = Combo(body, "cbxGMapH", Steps(240, 400, 40, "px") << QStringLiteral("300px"), true);
    form->addRow(Caption(body, ZvTrNoop("Height"), cbxGMapH), cbxGMapH);
    updGMapZ = Named(new QSpinBox(body), "updGMapZ");
    updGMapZ->setRange(1, 19);
    updGMapZ->setValue(14);
    form->addRow(Caption(body, ZvTrNoop("Zoom"), updGMapZ), updGMapZ);
    pnlGMapOptions = Named(new QWidget(body), "pnlGMapOptions");
    auto* options = new QFormLayout(pnlGMapOptions);
    options->setContentsMargins(0, 0, 0, 0);
    options->setRowWrapPolicy(QFormLayout::DontWrapRows);
    cbxGMapType =
        Combo(pnlGMapOptions, "cbxGMapType",
              {ZvTr("road map view"), ZvTr("satellite view"), ZvTr("satellite & road view"), ZvTr("terrain view")});
    options->addRow(Caption(pnlGMapOptions, ZvTrNoop("View"), cbxGMapType), cbxGMapType);
    dvlGMapHelp = Named(new TDVLabel(pnlGMapOptions), "dvlGMapHelp");
    dvlGMapHelp->setText(
        ZvTr("About map center && marker addresses...").replace(QLatin1String("&&"), QLatin1String("&")));
    dvlGMapHelp->SetHyperLink(true);
    dvlGMapHelp->setFocusPolicy(Qt::StrongFocus);
    options->addRow(dvlGMapHelp);
    // Panels keep their own height: the column's spare room goes to no page.
    pnlGMapOptions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ColumnOf(body)->addWidget(pnlGMapOptions);
    // Shown by the load for maps of the older service only.
    pnlGMapOptions->hide();
    connect(cbxMapType, &QComboBox::activated, this, [this] { cbxMapTypeChange(); });
    connect(cbxGMapW, &QComboBox::currentTextChanged, this, [this] { edtGMapWChange(); });
    connect(cbxGMapH, &QComboBox::currentTextChanged, this, [this] { edtGMapWChange(); });
    connect(updGMapZ, &QSpinBox::valueChanged, this, [this] { updGMapZChangingEx(); });
    connect(cbxGMapType, &QComboBox::activated, this, [this] { cbxGMapTypeChange(); });
    connect(dvlGMapHelp, &TDVLabel::clicked, this, [this] { dvlGMapHelpClick(); });
  }
}

void TZvBrickObjectSettings::BuildColourSettings() {
  // ---- percentage bars, price plans, ratings ----
  FFrame.dvcPlanPriceColor->setAccessibleName(ZvTr("Color"));
  FFrame.dvcPlanPriceColor->setToolTip(ZvTr("Color"));
  connect(FFrame.dvcPlanPriceColor, &TDVColorBox::OnChange, this, [this] { dvcPlanPriceColorChange(); });
}

void TZvBrickObjectSettings::BuildCountdownSettings() {
  // ---- countdown ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaCountdown);
    for (QWidget* w : std::initializer_list<QWidget*>{FFrame.dtpCountdownDate, FFrame.clrCountdownDays,
                                                      FFrame.clrCountdownHours, FFrame.clrCountdownMinutes,
                                                      FFrame.clrCountdownSeconds, FFrame.clrCountdownCircleBkColor})
      Detach(w);
    QFormLayout* form = FormIn(body);
    FFrame.dtpCountdownDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    dtpCountdownTime = Named(new QTimeEdit(body), "dtpCountdownTime");
    form->addRow(
        Caption(body, ZvTrNoop("Date && time of your coming event"), FFrame.dtpCountdownDate, "lblCountdownDate"),
        Line({FFrame.dtpCountdownDate, dtpCountdownTime}));
    edtCountdownStartLabel = Named(new QLineEdit(body), "edtCountdownStartLabel");
    form->addRow(Caption(body, ZvTrNoop("Label of the coming event"), edtCountdownStartLabel), edtCountdownStartLabel);
    cbxCountdownStyle = Combo(body, "cbxCountdownStyle", {ZvTr("Text only"), ZvTr("Circle")});
    form->addRow(Caption(body, ZvTrNoop("Style"), cbxCountdownStyle), cbxCountdownStyle);
    cbxCountdownWidth =
        Combo(body, "cbxCountdownWidth",
              {QStringLiteral("356px"), QStringLiteral("480px"), QStringLiteral("600px"), QStringLiteral("780px"),
               QStringLiteral("960px"), QStringLiteral("1024px"), QStringLiteral("1280px")},
              true);
    form->addRow(Caption(body, ZvTrNoop("Width"), cbxCountdownWidth), cbxCountdownWidth);
    cbxCountdownHeight = Combo(body, "cbxCountdownHeight",
                               {QStringLiteral("64px"), QStringLiteral("100px"), QStringLiteral("120px"),
                                QStringLiteral("150px"), QStringLiteral("180px"), QStringLiteral("240px"),
                                QStringLiteral("300px"), QStringLiteral("400px"), QStringLiteral("500px")},
                               true);
    form->addRow(Caption(body, ZvTrNoop("Height"), cbxCountdownHeight), cbxCountdownHeight);
    lblCountDownCircleBkColor =
        Caption(body, ZvTrNoop("Background"), FFrame.clrCountdownCircleBkColor, "lblCountDownCircleBkColor");
    FFrame.clrCountdownCircleBkColor->setAccessibleName(ZvTr("Background"));
    form->addRow(lblCountDownCircleBkColor, FFrame.clrCountdownCircleBkColor);
    const struct {
      QCheckBox* TZvBrickObjectSettings::*Check;
      TDVColorBox* Color;
      const char* Name;
      const char* Caption;
    } units[] = {
        {&TZvBrickObjectSettings::chkCountdownDays, FFrame.clrCountdownDays, "chkCountdownDays", ZvTrNoop("Days")},
        {&TZvBrickObjectSettings::chkCountdownHours, FFrame.clrCountdownHours, "chkCountdownHours", ZvTrNoop("Hours")},
        {&TZvBrickObjectSettings::chkCountdownMinutes, FFrame.clrCountdownMinutes, "chkCountdownMinutes",
         ZvTrNoop("Minutes")},
        {&TZvBrickObjectSettings::chkCountdownSeconds, FFrame.clrCountdownSeconds, "chkCountdownSeconds",
         ZvTrNoop("Seconds")}};
    for (const auto& u : units) {
      auto* check = Named(new QCheckBox(ZvTr(u.Caption), body), u.Name);
      u.Color->setAccessibleName(ZvTr(u.Caption));
      form->addRow(check, u.Color);
      this->*u.Check = check;
    }
    auto* actions =
        Named(new QGroupBox(ZvTr("Actions when the time of the event is reached"), body), "gbxCountdownActions");
    auto* a = new QVBoxLayout(actions);
    rbtCountdownRedirect =
        Named(new QRadioButton(ZvTr("Redirect to another web page"), actions), "rbtCountdownRedirect");
    rbtCountdownCountPastZero =
        Named(new QRadioButton(ZvTr("Count the elapsed time since the event"), actions), "rbtCountdownCountPastZero");
    rbtCountdownHideAtZero =
        Named(new QRadioButton(ZvTr("Stop and hide countdown"), actions), "rbtCountdownHideAtZero");
    a->addWidget(rbtCountdownRedirect);
    a->addWidget(rbtCountdownCountPastZero);
    a->addWidget(rbtCountdownHideAtZero);
    Label42 = Named(new QLabel(actions), "Label42");
    edtCountdownRedirectURL = Named(new QLineEdit(actions), "edtCountdownRedirectURL");
    edtCountdownEndLabel = Named(new QLineEdit(actions), "edtCountdownEndLabel");
    a->addWidget(Label42);
    a->addWidget(edtCountdownRedirectURL);
    a->addWidget(edtCountdownEndLabel);
    actions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ColumnOf(body)->addWidget(actions);

    const auto change = [this] {
      dtpCountdownDateChange();
    };
    connect(FFrame.dtpCountdownDate, &QDateTimeEdit::dateChanged, this, change);
    connect(dtpCountdownTime, &QTimeEdit::timeChanged, this, change);
    connect(cbxCountdownStyle, &QComboBox::activated, this, change);
    connect(cbxCountdownWidth, &QComboBox::currentTextChanged, this, change);
    connect(cbxCountdownHeight, &QComboBox::currentTextChanged, this, change);
    for (QLineEdit* e : {edtCountdownStartLabel, edtCountdownEndLabel, edtCountdownRedirectURL})
      connect(e, &QLineEdit::textChanged, this, change);
    for (QCheckBox* c : {chkCountdownDays, chkCountdownHours, chkCountdownMinutes, chkCountdownSeconds})
      connect(c, &QCheckBox::toggled, this, change);
    // Only the button turned on reports: one write per choice.
    for (QRadioButton* r : {rbtCountdownRedirect, rbtCountdownCountPastZero, rbtCountdownHideAtZero})
      connect(r, &QRadioButton::toggled, this, [this](bool on) {
        if (on) dtpCountdownDateChange();
      });
    for (TDVColorBox* box : {FFrame.clrCountdownCircleBkColor, FFrame.clrCountdownDays, FFrame.clrCountdownHours,
                             FFrame.clrCountdownMinutes, FFrame.clrCountdownSeconds})
      connect(box, &TDVColorBox::OnChange, this, change);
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
  if (!FFrame.cpParaH5Audio->isHidden()) {
    chkAudioH5Autoplay->setChecked(bv->ReadBool(QStringLiteral("audio.autoplay"), false));
    chkAudioH5Loop->setChecked(bv->ReadBool(QStringLiteral("audio.loop"), false));
    chkAudioH5Preload->setChecked(bv->ReadBool(QStringLiteral("audio.preload"), false));
  }
  if (!FFrame.cpParaH5Video->isHidden()) {
    TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
    for (QLineEdit* edit : {edtMP4, edtWebM, edtOgv}) {
      const QString suffix = VideoSourceSuffix(edit->property("HelpKeyword").toString());
      const QString muid = bv->ReadString(QStringLiteral("video.muid") + suffix);
      const TXMLTag* media = ml && !muid.isEmpty() ? ml->FindMedia(muid) : nullptr;
      edit->setText(media ? ml->GetMediaFilePath(media, 0, false, false)
                          : bv->ReadString(QStringLiteral("video.src") + suffix));
      edit->setPalette(QPalette());
    }
  }
  if (!FFrame.cpParaMap->isHidden()) {
    const bool leaflet = Leaflet_IsUsed(*FBound.Topic(), bv);
    cbxMapType->setCurrentIndex(leaflet ? 1 : 0);
    pnlGMapOptions->setVisible(!leaflet);
    SelectText(cbxGMapW, bv->ReadString(QStringLiteral("gmap.width"), QStringLiteral("100%")));
    SelectText(cbxGMapH, bv->ReadString(QStringLiteral("gmap.height"), QStringLiteral("300px")));
    updGMapZ->setValue(bv->ReadInteger(QStringLiteral("gmap.zoom"), 16));
    const int type = bv->ReadInteger(QStringLiteral("gmap.maptype"), 0);
    cbxGMapType->setCurrentIndex(type >= 0 && type < cbxGMapType->count() ? type : 0);
  }
  if (!FFrame.cpParaCountdown->isHidden()) LoadCountdownSettings(bv);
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

void TZvBrickObjectSettings::LoadCountdownSettings(TXMLTag* bv) {
  const QDateTime stored = bv->ReadDateTime(QStringLiteral("countdown.date"));
  // A countdown without a date of its own shows one; it is written with the first change.
  const QDateTime date = CountdownHasDate(stored) ? stored : CountdownDefaultDate(QDateTime::currentDateTime());
  FFrame.dtpCountdownDate->setDate(date.date());
  dtpCountdownTime->setTime(date.time());
  const bool textOnly = bv->ReadBool(QStringLiteral("countdown.nocircles"), false);
  cbxCountdownStyle->setCurrentIndex(textOnly ? 0 : 1);
  cbxCountdownWidth->setCurrentText(
      CountdownSizeShown(bv->ReadString(QStringLiteral("countdown.width"), QStringLiteral("780"))));
  cbxCountdownHeight->setCurrentText(
      CountdownSizeShown(bv->ReadString(QStringLiteral("countdown.height"), QStringLiteral("180"))));
  ShowColor(FFrame.clrCountdownCircleBkColor,
            bv->ReadString(QStringLiteral("countdown.circle_bkcolor"), QStringLiteral("#60686F")));
  const struct {
    QCheckBox* Check;
    TDVColorBox* Color;
    const char* Unit;
    const char* Default;
  } units[] = {{chkCountdownDays, FFrame.clrCountdownDays, "days", "#FFCC66"},
               {chkCountdownHours, FFrame.clrCountdownHours, "hours", "#99CCFF"},
               {chkCountdownMinutes, FFrame.clrCountdownMinutes, "minutes", "#BBFFBB"},
               {chkCountdownSeconds, FFrame.clrCountdownSeconds, "seconds", "#FF9999"}};
  for (const auto& u : units) {
    const QString unit = QString::fromLatin1(u.Unit);
    u.Check->setChecked(bv->ReadBool(QStringLiteral("countdown.") + unit + QStringLiteral(".show"), true));
    ShowColor(u.Color, bv->ReadString(QStringLiteral("countdown.") + unit + QStringLiteral(".color"),
                                      QString::fromLatin1(u.Default)));
  }
  edtCountdownStartLabel->setText(BrickVal_GetCountdownLabel(*FBound.Topic(), bv, true));
  edtCountdownEndLabel->setText(BrickVal_GetCountdownLabel(*FBound.Topic(), bv, false));
  const QString redirect = ReadSiteLocString(bv, QStringLiteral("countdown.redirect"), QString());
  edtCountdownRedirectURL->setText(redirect);
  switch (CountdownEndMode(redirect, bv->ReadBool(QStringLiteral("countdown.count_past_zero"), false))) {
  case TZvCountdownEnd::Redirect: rbtCountdownRedirect->setChecked(true); break;
  case TZvCountdownEnd::CountPastZero: rbtCountdownCountPastZero->setChecked(true); break;
  case TZvCountdownEnd::HideAtZero: rbtCountdownHideAtZero->setChecked(true); break;
  }
  UpdateCountdownEnablers();
}
