/*
 * Cuts the text of page commands into fields and numbers, and carries out two commands that change
 * the site. The item order is checked in full before the first change, so a refusal leaves the
 * topic as it was. The booking settings are stored piece by piece as they are read, so a refusal
 * can come after the booking text is already stored.
 */
#include "uzvPageCommands.h"

#include <nlohmann/json.hpp>

#include <QtCore/QSet>

#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvDesignMarkup.h"
#include "uzvJsonValues.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString TextAfter(const QString& text, QChar c) {
  const qsizetype i = text.indexOf(c);
  return i < 0 ? QString() : text.mid(i + 1);
}

QStringList CommandFields(const QString& text) {
  QStringList fields;
  QString rest = text;
  while (!rest.isEmpty()) fields << ExtractQuotedField(rest, u',', QStringLiteral("\""));
  return fields;
}

// What follows the first point is dropped, not rounded: "12.7" gives 12, "-3.9" gives -3, and ".5"
// gives none because nothing stands before the point.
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
  // The parent is read before the deletions, since the first item may be among those deleted.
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
  // The parsed object only serves the check; what is stored is made from the text, with the
  // topic's uid put at "id".
  topic.SetBookingConfigJSON(SetJsonPathValue(json, QStringLiteral("id"), topic.GetTopicUID(), true));
  QString style = rest.mid(second + 1);
  style.remove(u'\n');
  // An empty style keeps the site's present one.
  if (!style.isEmpty()) site.SetBookingStyle(style);
  return true;
}
