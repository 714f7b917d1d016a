#include "uzvPageCommands.h"

#include <nlohmann/json.hpp>

#include <QtCore/QSet>

#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvDesignMarkup.h"
#include "uzvJsonValues.h"
#include "uzvSite.h"
#include "uzvTopic.h"

using C = TZvPageCmd;

const TZvPageCommandRow PageCommandRows[50] = {
    {"select_brick:", false, C::SelectBrick},
    {"select_thmnode:", false, C::SelectThmNode},
    {"edit_tab_title:", false, C::EditTabTitle},
    {"focus_brick:", false, C::FocusBrick},
    {"contenteditable_create=", false, C::EditableCreate},
    {"contenteditable_destroy=", false, C::EditableDestroy},
    {"contenteditable_change", false, C::EditableChange},
    {"new_topic", false, C::NewTopic},
    {"open_url", false, C::OpenUrl},
    {"edit_meta_author:", false, C::EditMetaAuthor},
    {"items_add", false, C::ItemsAdd},
    {"brick_mpv_changedpic", false, C::BrickChangedPic},
    {"print_pdf", false, C::PrintPdf},
    {"new_para", false, C::NewPara},
    {"new_panel", false, C::NewPanel},
    {"edit_table:", false, C::EditTable},
    {"edit_RelProd", false, C::EditRelProd},
    {"edit_pct:", false, C::EditPct},
    {"edit_kfg:", false, C::EditKfg},
    {"edit_vcard:", false, C::EditVCard},
    {"edit_rating:", false, C::EditRating},
    {"edit_timeline:", false, C::EditTimeline},
    {"edit_pbx:", false, C::EditPbx},
    {"brick_ai(", false, C::BrickAI},
    {"brick_", false, C::Brick},
    {"items_sort_start", false, C::ItemsSortStart},
    {"items_sort_save(", false, C::ItemsSortSave},
    {"items_sort_cancel", false, C::ItemsSortCancel},
    {"edit_calevents", false, C::EditCalEvents},
    {"items_gridview", false, C::ItemsGridView},
    {"items_import", false, C::ItemsImport},
    {"items_export", false, C::ItemsExport},
    {"bkvideo:showinfo", true, C::BkVideoShowInfo},
    {"booking_config:", false, C::BookingConfig},
    {"edit_menu:", false, C::EditMenu},
    {"clausia:", false, C::Clausia},
    {"multipage_dialog=", false, C::MultipageDialog},
    {"multipage_delete=", false, C::MultipageDelete},
    {"meta_groupitem=", false, C::MetaGroupItem},
    {"dup_groupitem=", false, C::DupGroupItem},
    {"rem_groupitem=", false, C::RemGroupItem},
    {"del_groupitem=", false, C::DelGroupItem},
    {"sort_groupitem=", false, C::SortGroupItem},
    {"totop_button=", false, C::TotopButton},
    {"localmenu=", false, C::LocalMenu},
    {"popupmenu=shopbtn:", false, C::PopupShopBtn},
    {"selthemeelmnt=", false, C::SelThemeElement},
    {"popupmenu=topic:", false, C::PopupTopic},
    {"load_complete", false, C::LoadComplete},
    {"MessageDlg=", false, C::MessageDlg},
};

QList<TZvPageCmd> MatchingPageCommands(const QString& text) {
  QList<TZvPageCmd> rows;
  for (const TZvPageCommandRow& row : PageCommandRows) {
    const QString prefix = QString::fromLatin1(row.Prefix);
    if (row.Equals ? text == prefix : text.startsWith(prefix)) rows << row.Cmd;
  }
  return rows;
}

TZvBrickCmd MatchBrickCommand(const QString& text) {
  static const struct {
    const char* Prefix;
    TZvBrickCmd Cmd;
  } rows[] = {
      {"brick_add", TZvBrickCmd::Add},           {"brick_duplicate", TZvBrickCmd::Duplicate},
      {"brick_width", TZvBrickCmd::Width},       {"brick_offset", TZvBrickCmd::Offset},
      {"brick_move_before", TZvBrickCmd::MoveBefore}, {"brick_move_after", TZvBrickCmd::MoveAfter},
      {"brick_del", TZvBrickCmd::Delete},
  };
  for (const auto& row : rows)
    if (text.startsWith(QLatin1String(row.Prefix))) return row.Cmd;
  return TZvBrickCmd::None;
}

QString TextAfter(const QString& text, QChar c) {
  const qsizetype i = text.indexOf(c);
  return i < 0 ? QString() : text.mid(i + 1);
}

QString ParenArgument(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return {};
  const qsizetype close = text.indexOf(u')', open + 1);
  return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

QStringList CommandFields(const QString& text) {
  QStringList fields;
  QString rest = text;
  while (!rest.isEmpty()) fields << ExtractQuotedField(rest, u',', QStringLiteral("\""));
  return fields;
}

std::optional<int> CommandInt(const QString& field) {
  bool ok = false;
  const int n = field.section(u'.', 0, 0).trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

bool ApplyItemOrder(TZvSite& site, TZvTopic& topic, const QStringList& refs, QString& why) {
  if (refs.isEmpty()) {
    why = QStringLiteral("empty item list");
    return false;
  }
  const TXMLTags items = topic.Item_GetAllItems();
  const QSet<TXMLTag*> own(items.begin(), items.end());
  QList<TXMLTag*> order;
  QSet<TXMLTag*> kept;
  for (const QString& ref : refs) {
    TXMLTag* item = ResolveBrickRef(site, ref.trimmed());
    if (!item || !own.contains(item) || kept.contains(item)) {
      why = QStringLiteral("no item of the topic for reference ") + ref.left(40);
      return false;
    }
    order << item;
    kept.insert(item);
  }
  TXMLTag* parent = items.isEmpty() ? nullptr : items.first()->Parent();
  for (qsizetype i = items.size() - 1; i >= 0; --i)
    if (!kept.contains(items[i])) topic.Item_Delete(items[i]);
  for (TXMLTag* item : order) item->SetParent(parent);
  topic.SetModified(true);
  return true;
}

bool ApplyBookingConfig(TZvSite& site, TZvTopic& topic, const QString& text, QString& why) {
  const QChar vt(11);
  const qsizetype first = text.indexOf(vt);
  if (first < 0) {
    why = QStringLiteral("no separator");
    return false;
  }
  QString part1 = text.left(first);
  part1.remove(u'\n');
  topic.SetBookingText(part1);
  const QString rest = text.mid(first + 1);
  const qsizetype second = rest.indexOf(vt);
  if (second < 0) return true;
  const QString json = rest.left(second);
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json.toStdString(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    why = QStringLiteral("booking configuration is not a JSON object");
    return false;
  }
  topic.SetBookingConfigJSON(SetJsonPathValue(json, QStringLiteral("id"), topic.GetTopicUID(), true));
  QString style = rest.mid(second + 1);
  style.remove(u'\n');
  if (!style.isEmpty()) site.SetBookingStyle(style);
  return true;
}
