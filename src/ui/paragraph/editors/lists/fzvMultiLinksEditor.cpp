/*
 * Shows and edits a link list: its design, its centring, the text and style of its button, and the
 * links themselves. All values are keys below the XML tag that BrickVal() returns, and the widgets
 * only mirror them. Build makes the widgets and ends with Connect, which also registers
 * ShowOptions to run after each fill of the panel's list; that is where values travel from the tag
 * to the widgets. The other way, an option handler first asks Writable, then writes its key and
 * calls Write. Links are added and edited through dialogs, and a dialog that is not accepted
 * changes no link.
 */
#include "fzvMultiLinksEditor.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDialogAddLinkList.h"
#include "fzvDialogEditLinkList.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvLinkFormRules.h"
#include "uzvListValues.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The panel's list that belongs to this editor. The buttons, the fill callback and the model all
// have to be asked for with the same value.
constexpr TZvValueList kLinks = TZvValueList::Link;

// A list of "caption=value" entries: the caption shown, the value kept as the entry's data.
void AddValueEntries(QComboBox* box, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) {
    // The whole entry is translated, value included, so a translation has to keep the equals sign
    // and the text after it; that text is what gets stored.
    const QString t = ZvTr(entry);
    // The caption ends at the first equals sign and the value starts after the last. "Button with
    // dropdown list=button" gives that caption and the value "button". An entry without an equals
    // sign serves as both caption and value.
    const qsizetype first = t.indexOf(u'=');
    const qsizetype last = t.lastIndexOf(u'=');
    box->addItem(first > 0 ? t.left(first) : t, last >= 0 ? t.mid(last + 1) : t);
  }
}

// Selects the entry of the value; none when no entry has it.
void SelectValue(QComboBox* box, const QString& value) {
  int at = box->findData(value);
  // A value that no entry keeps as data may still match a caption. If that fails too, at is -1,
  // which clears the selection instead of leaving the previous paragraph's choice on show.
  if (at < 0) at = box->findText(value);
  box->setCurrentIndex(at);
}

// A small button in the colours of the grid style sheet's button class.
QIcon ButtonSwatch(const QString& classes, int height) {
  static const struct {
    const char* cls;
    const char* back;
    const char* text;
  } kColours[] = {{"btn-primary", "#006dcc", "#ffffff"}, {"btn-info", "#49afcd", "#ffffff"},
                  {"btn-success", "#5bb75b", "#ffffff"}, {"btn-warning", "#faa732", "#ffffff"},
                  {"btn-danger", "#da4f49", "#ffffff"},  {"btn-inverse", "#363636", "#ffffff"},
                  {"disabled", "#e6e6e6", "#999999"}};
  // The plain grey of a standard button. It stays when no class in the table matches, as for the
  // value "btn" alone.
  QColor back(0xf5, 0xf5, 0xf5), text(0x33, 0x33, 0x33);
  // The match is by substring, so "btn btn-info" finds "btn-info". The loop does not stop at a
  // hit; if several classes matched, the last one in the table would decide.
  for (const auto& c : kColours)
    if (classes.contains(QLatin1String(c.cls))) {
      back = QColor(QString::fromLatin1(c.back));
      text = QColor(QString::fromLatin1(c.text));
    }
  QPixmap pm(height * 2, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0xcc, 0xcc, 0xcc));
  p.setBrush(back);
  // The half-pixel inset puts the one-pixel outline on pixel centres, so that it stays sharp with
  // antialiasing on and is not cut off at the edge.
  p.drawRoundedRect(QRectF(0.5, 0.5, pm.width() - 1.0, pm.height() - 1.0), 3, 3);
  p.setPen(text);
  // A stroke across the middle half stands in for the caption. With a height of 16 the picture is
  // 32 wide and the stroke runs from 8 to 24.
  p.drawLine(QPointF(height * 0.5, height * 0.5), QPointF(height * 1.5, height * 0.5));
  return QIcon(pm);
}

} // namespace

TZvMultiLinksEditor::TZvMultiLinksEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvMultiLinksEditor::~TZvMultiLinksEditor() = default;

void TZvMultiLinksEditor::Build(QWidget* body) {
  QVBoxLayout* c = Column(body);
  FCenter = Check(body, "chkParaLinkListCenter", ZvTrNoop("Center"));
  FDesign = Combo(body, "cbxMultiLinkDesign");
  FDesign->setAccessibleName(ZvTr("Design"));
  // The data of these entries is what DesignChanged stores, and ShowOptions compares it with
  // "button" to show the button's options. A changed value here has to be changed there as well.
  AddValueEntries(FDesign, {ZvTrNoop("Basic list=basic"), ZvTrNoop("Bullet list=bullet"),
                            ZvTrNoop("Ordered list=number"), ZvTrNoop("Button with dropdown list=button")});
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FDesign);
    row->addWidget(FCenter);
    row->addStretch(1);
    c->addLayout(row);
  }
  auto* group = Named(new QGroupBox(ZvTr("Button"), body), "gbxParaLinkListButton");
  FButtonGroup = group;
  auto* form = new QFormLayout(group);
  FButtonText = Named(new QLineEdit(group), "edtParaLinkListButtonText");
  FButtonType = Combo(group, "cbxParaLinkListButtonType");
  AddValueEntries(FButtonType, {ZvTrNoop("Standard Button=btn"), ZvTrNoop("Primary Button=btn btn-primary"),
                                ZvTrNoop("Info Button=btn btn-info"), ZvTrNoop("Success Button=btn btn-success"),
                                ZvTrNoop("Warning Button=btn btn-warning"), ZvTrNoop("Danger Button=btn btn-danger"),
                                ZvTrNoop("Inverse Button=btn btn-inverse"), ZvTrNoop("Disabled Button=btn disabled")});
  // The swatches follow the height of the dialog's font, so they fit the text line beside them at
  // any font size.
  const int swatch = body->fontMetrics().height();
  FButtonType->setIconSize(QSize(swatch * 2, swatch));
  for (int i = 0; i < FButtonType->count(); ++i)
    FButtonType->setItemIcon(i, ButtonSwatch(FButtonType->itemData(i).toString(), swatch));
  form->addRow(ZvTr("Text"), FButtonText);
  form->addRow(ZvTr("Style"), FButtonType);
  c->addWidget(group);
  // The button's options stay hidden until ShowOptions or DesignChanged meets the design "button".
  group->hide();
  // Has to come after the widgets are made, since the member pointers it connects are null until
  // then.
  Connect();
}

void TZvMultiLinksEditor::Connect() {
  // Toggled and textChanged are also sent when code sets the widget, while activated is sent only
  // for a choice by the user. This is why ShowOptions blocks signals before it sets the values.
  connect(FCenter, &QCheckBox::toggled, this, [this](bool on) { CenterChanged(on); });
  connect(FDesign, &QComboBox::activated, this, [this] { DesignChanged(); });
  connect(FButtonType, &QComboBox::activated, this, [this] { ButtonTypeChanged(); });
  connect(FButtonText, &QLineEdit::textChanged, this, [this](const QString& text) { ButtonTextChanged(text); });

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kLinks);
  // A list control can be null, so only the buttons that exist are connected.
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddLinks(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Delete, [this] { FLists.ValueListDelete(kLinks, true); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kLinks, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kLinks, 1); });
  // Enter or a double click (the platform's activation of a row) edits the link.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
  // The fill callback takes the place of Load, which is empty: whatever refills the list,
  // including AddLinks, also brings the options up to date.
  FLists.OnFilled(kLinks, [this] { ShowOptions(); });
}

// The options show with every fill of the list, which the panel's load makes.
void TZvMultiLinksEditor::Load() {}

void TZvMultiLinksEditor::ShowOptions() {
  TXMLTag* bv = BrickVal();
  if (!bv) return;
  // Without the blockers, showing a paragraph would run CenterChanged and ButtonTextChanged, and
  // values that were only read, or only defaults, could be written back as if the user had entered
  // them.
  const QSignalBlocker s1(FCenter), s2(FDesign), s3(FButtonType), s4(FButtonText);
  FCenter->setChecked(bv->ReadBool(QStringLiteral("multilinks.centered"), false));
  // A list without a design key is shown as a bullet list, although the first entry of the box is
  // the basic list.
  const QString design = bv->ReadString(QStringLiteral("multilinks.design"), QStringLiteral("bullet"));
  SelectValue(FDesign, design);
  TZvSite* site = FBinding.Topic() ? FBinding.Topic()->ParentSite() : nullptr;
  // The style is kept per language, like the button's text.
  const QString type = QStringLiteral("multilinks.button-type"), primary = QStringLiteral("btn btn-primary");
  // Without a site there is no language to read for, so the plain key is used. In both cases a
  // missing style shows as the primary button.
  SelectValue(FButtonType, site ? site->ReadLocString(bv, type, primary) : bv->ReadString(type, primary));
  const QString path = QStringLiteral("multilinks.button-text");
  FButtonText->setText(site ? site->ReadLocString(bv, path, ZvTr("List of Links"))
                            : bv->ReadString(path, ZvTr("List of Links")));
  // Uses the design as stored and not the box's selection, which is empty when the stored value
  // matches no entry.
  FButtonGroup->setVisible(design == QLatin1String("button"));
}

// ---- the options ----

void TZvMultiLinksEditor::CenterChanged(bool on) {
  if (!Writable()) return;
  BrickVal()->WriteBool(QStringLiteral("multilinks.centered"), on);
  Write(TZvPreviewScope::Object);
}

void TZvMultiLinksEditor::DesignChanged() {
  if (!Writable(FDesign)) return;
  const QString design = FDesign->currentData().toString();
  BrickVal()->WriteString(QStringLiteral("multilinks.design"), design);
  // Writing the design does not itself call ShowOptions, so the button's options are shown or
  // hidden here as well.
  FButtonGroup->setVisible(design == QLatin1String("button"));
  Write(TZvPreviewScope::Object);
}

void TZvMultiLinksEditor::ButtonTypeChanged() {
  if (!Writable(FButtonType)) return;
  // Per language, so that a second language keeps a style of its own.
  const QString value = GetListValue(FButtonType);
  if (TZvSite* site = FBinding.Topic()->ParentSite())
    site->WriteLocString(BrickVal(), QStringLiteral("multilinks.button-type"), value);
  else
    BrickVal()->WriteString(QStringLiteral("multilinks.button-type"), value);
  Write(TZvPreviewScope::Object);
}

void TZvMultiLinksEditor::ButtonTextChanged(const QString& text) {
  // Runs for each change of the text, so the preview follows the typing. The text is stored per
  // language, which needs the site.
  if (!Writable() || !FBinding.Topic()->ParentSite()) return;
  FBinding.Topic()->ParentSite()->WriteLocString(BrickVal(), QStringLiteral("multilinks.button-text"), text);
  Write(TZvPreviewScope::Object);
}

// ---- the links ----

void TZvMultiLinksEditor::AddLinks() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogAddLinkList d(FDialogParent);
  if (!RunDialog(d)) return;
  TZvValueListModel& model = *FLists.ValueList(kLinks).Model;
  // The model may still hold the tag of another paragraph. Refilling first makes sure that the new
  // links are appended to the one being edited.
  if (model.BrickVal() != BrickVal()) FLists.FillValueList(kLinks, nullptr);
  // The links are appended in order; the last one then goes right after the selected row.
  TXMLTag* last = nullptr;
  for (const QString& line : d.Links()) {
    // The split is at the first equals sign, so an address may contain more of them:
    // "Shop=page?id=5" gives the name "Shop" and the address "page?id=5".
    const qsizetype eq = line.indexOf(u'=');
    last = model.AppendEntry();
    if (!last) return;
    model.WriteLoc(last, QStringLiteral("name"), eq < 0 ? QString() : line.left(eq));
    model.WriteLoc(last, QStringLiteral("url"), eq < 0 ? QString() : line.mid(eq + 1));
  }
  // Accepting the dialog without any links leaves the list as it is and asks for no new preview.
  if (!last) return;
  model.PlaceAfter(last, FLists.ValueListRow(kLinks));
  FLists.FillValueList(kLinks, last);
  Write(TZvPreviewScope::Object);
}

bool TZvMultiLinksEditor::EditEntry(int index) {
  // The index -1, sent by the edit button and by activating a row, names no particular entry; the
  // panel's list then settles which one is meant. Null means there is nothing to edit.
  TXMLTag* entry = FLists.ValueListEditEntry(kLinks, index, true);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kLinks).Model;
  // The address is either a web address or kTopicRef followed by the UID of a topic. The prefix is
  // cut off before the topic is looked up.
  const QString url = model.ReadLoc(entry, QStringLiteral("url"));
  TZvSite* site = FBinding.Topic()->ParentSite();
  // A link to a topic that is gone opens as a web link showing its stored reference.
  TZvTopic* topic = url.startsWith(kTopicRef) && site ? site->GetTopicFromUID(url.mid(kTopicRef.size())) : nullptr;
  TZvDialogEditLinkList d(FDialogParent, topic);
  // The dialog gets the stored address even when the topic was found, so it always starts from
  // what the entry holds.
  d.Load({model.ReadLoc(entry, QStringLiteral("name")), url});
  if (!RunDialog(d)) return false;
  const TZvListLink link = d.Result();
  model.WriteLoc(entry, QStringLiteral("name"), link.Name);
  // A topic link without a topic chosen keeps its address.
  if (!d.TopicMode() || !link.Url.isEmpty()) model.WriteLoc(entry, QStringLiteral("url"), link.Url);
  FLists.ValueListEdited(kLinks, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
