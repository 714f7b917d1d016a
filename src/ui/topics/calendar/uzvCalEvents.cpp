/*
 * Keeps an editable copy of a topic's calendar events, held as one XML element in a parser of its
 * own. The constructor copies the topic's data.events element in, the editing methods change the
 * copy and set FModified, and WriteBack() puts the copy into the topic. Events are addressed by
 * position, so an index held by a caller may mean another event after a delete, move or sort.
 * Texts go through the topic's site when it has one, as localised strings.
 */
#include "uzvCalEvents.h"

#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"

// The second value is the label an event stores as its color, the third the HTML colour that
// stands for it.
const TZvCalEventColor CalEventColors[6] = {
    {"Gray", "default", "#999999"},   {"Green", "success", "#468847"}, {"Yellow", "warning", "#f89406"},
    {"Red", "important", "#b94a48"}, {"Blue", "info", "#3a87ad"},     {"Black", "inverse", "#333333"},
};

QString CalEventColorHtml(const QString& label) {
  for (const TZvCalEventColor& c : CalEventColors)
    if (label == QLatin1String(c.Label)) return QString::fromLatin1(c.Html);
  return QStringLiteral("#999999");
}

namespace {

const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");

// Callers use the result without a null check, so the lookup has to yield an element even for a
// topic that had no events yet.
TXMLTag* TopicEvents(TZvTopic& topic) { return topic.XMLData()->FindTag(QStringLiteral("data.events"), true); }

} // namespace

TZvCalEvents::TZvCalEvents(TZvTopic& topic) : FTopic(topic), FEvents(std::make_unique<TXMLParser>()) {
  QString xml;
  TopicEvents(topic)->GenerateXML(xml);
  TXMLTag* events = FEvents->AddChild(QStringLiteral("events"));
  events->ParseXML(xml);
  events->SetName(QStringLiteral("events"));
}

TZvCalEvents::~TZvCalEvents() = default;

// The constructor gives the parser exactly one child, the events element, and no method here adds
// a second beside it.
TXMLTag* TZvCalEvents::EventsElement() const { return FEvents->Child(0); }

int TZvCalEvents::Count() const { return EventsElement()->Count(); }

TXMLTag* TZvCalEvents::Event(int index) const {
  return index >= 0 && index < Count() ? EventsElement()->Child(index) : nullptr;
}

QString TZvCalEvents::Text(int index, const QString& path, const QString& def) const {
  TXMLTag* e = Event(index);
  if (!e) return def;
  TZvSite* site = FTopic.ParentSite();
  return site ? site->ReadLocString(e, path, def) : e->ReadString(path, def);
}

void TZvCalEvents::SetText(int index, const QString& path, const QString& value) {
  TXMLTag* e = Event(index);
  if (!e) return;
  if (TZvSite* site = FTopic.ParentSite())
    site->WriteLocString(e, path, value);
  else
    e->WriteString(path, value);
  FModified = true;
}

int TZvCalEvents::Add(const QDateTime& now, const QString& summary, const QString& description) {
  TXMLTag* e = EventsElement()->AddChild(QStringLiteral("event"));
  e->WriteDateTime(kStart, now);
  e->WriteDateTime(kEnd, now);
  e->WriteString(QStringLiteral("days"), QStringLiteral("1111111"));
  e->WriteString(QStringLiteral("color"), QStringLiteral("default"));
  e->WriteString(QStringLiteral("summary"), summary);
  e->WriteString(QStringLiteral("description"), description);
  FModified = true;
  return Count() - 1;
}

int TZvCalEvents::Duplicate(int index) {
  TXMLTag* src = Event(index);
  // An index out of range ends here, with -1 and FModified untouched.
  if (!src) return -1;
  TXMLTag* e = EventsElement()->AddChild(QStringLiteral("event"));
  e->WriteDateTime(kStart, src->ReadDateTime(kStart));
  e->WriteDateTime(kEnd, src->ReadDateTime(kEnd));
  e->WriteString(QStringLiteral("days"), src->ReadString(QStringLiteral("days"), QStringLiteral("1111111")));
  e->WriteString(QStringLiteral("color"), src->ReadString(QStringLiteral("color"), QStringLiteral("default")));
  // Text() reads through the site, so the copy gets the text as currently read, written as a plain
  // string.
  e->WriteString(QStringLiteral("summary"), Text(index, QStringLiteral("summary")));
  e->WriteString(QStringLiteral("description"), Text(index, QStringLiteral("description")));
  if (src->ReadString(QStringLiteral("link.used")) == QLatin1String("1")) {
    e->WriteString(QStringLiteral("link.used"), QStringLiteral("1"));
    e->WriteString(QStringLiteral("link.text"), Text(index, QStringLiteral("link.text")));
    e->WriteString(QStringLiteral("link.topic_uid"), src->ReadString(QStringLiteral("link.topic_uid")));
  }
  FModified = true;
  return Count() - 1;
}

int TZvCalEvents::Delete(int index) {
  TXMLTag* e = Event(index);
  if (!e) return -1;
  // Count() is read right after this, which relies on a deleted tag leaving its parent's list.
  delete e;
  FModified = true;
  if (Count() == 0) return -1;
  // Selects the event before the deleted one: deleting 3 gives 2, deleting 0 gives 0, the event
  // that moved up.
  return std::max(0, index - 1);
}

int TZvCalEvents::Move(int index, bool up) {
  const int other = up ? index - 1 : index + 1;
  TXMLTag* a = Event(index);
  TXMLTag* b = Event(other);
  if (!a || !b) return index;
  EventsElement()->ExchangeTags(a, b);
  FModified = true;
  return other;
}

void TZvCalEvents::Sort() {
  const bool descending = FSortDescending;
  FSortDescending = !FSortDescending;
  TXMLTag* events = EventsElement();
  // Neighbours change places until no pair is out of order: equal starts keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < events->Count(); ++i) {
      const QDateTime a = events->Child(i)->ReadDateTime(kStart), b = events->Child(i + 1)->ReadDateTime(kStart);
      // The comparison must stay strict: with equal starts, >= would swap the same pair for ever.
      if (descending ? a < b : a > b) {
        events->ExchangeTags(events->Child(i), events->Child(i + 1));
        swapped = true;
      }
    }
  }
  FModified = true;
}

bool TZvCalEvents::Import(const QString& fileName, QString* error) {
  if (!ImportICSCal(fileName, EventsElement(), error)) return false;
  FModified = true;
  return true;
}

QList<TZvICalEvent> TZvCalEvents::ICalEvents() const {
  QList<TZvICalEvent> list;
  for (int i = 0; i < Count(); ++i) {
    TXMLTag* e = Event(i);
    TZvICalEvent ev;
    ev.Start = e->ReadDateTime(kStart);
    ev.End = e->ReadDateTime(kEnd).date();
    ev.Days = e->ReadString(QStringLiteral("days"), QStringLiteral("1111111"));
    ev.Summary = ICalTextFromHtml(Text(i, QStringLiteral("summary")));
    ev.Description = ICalTextFromHtml(Text(i, QStringLiteral("description")));
    list << ev;
  }
  return list;
}

void TZvCalEvents::WriteBack() {
  // Without changes neither the topic nor its site is marked as modified.
  if (!FModified) return;
  QString xml;
  EventsElement()->GenerateXML(xml);
  TXMLTag* target = TopicEvents(FTopic);
  target->ParseXML(xml);
  // Set after the parse, so that the element is called events whatever name parsing leaves on it.
  target->SetName(QStringLiteral("events"));
  FTopic.SetModified(true);
  if (TZvSite* site = FTopic.ParentSite()) site->SetModified(true);
  FModified = false;
}
