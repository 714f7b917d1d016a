/*
 * Carries the reads and writes of site settings to the site document, and turns writes into the
 * site's modified state. A Store call compares if its kind asks for it, writes the key, then goes
 * through AfterWrite to SetModified, which records the change, advances the change number and
 * calls the handler. TZvToldChanges runs alongside: topics announce themselves with Tell, the next
 * SetModified ties them to its number, and Between later says which topics account for a span of
 * numbers.
 */
#include "uzvSiteSettingsBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <algorithm>

#include "uzvPageThreads.h"
#include "uzvSite.h"

bool PdfExportActive = false;

// The downcast is valid only because the object is the base part of a TZvSite; this class must not
// be instantiated on its own.
TZvSite& TZvSiteSettingsBase::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsBase::Site() const { return static_cast<const TZvSite&>(*this); }

void TZvToldChanges::Tell(const TZvTopic* topic) { FPending.append(topic); }

void TZvToldChanges::Marked(quint64 change, bool modified) {
  if (!modified) {
    // Clearing the state drops waiting topics, so that they are not credited to a later change.
    FPending.clear();
    return;
  }
  // Change numbers only grow; a smaller one starts the record afresh.
  if (!FEntries.empty() && FEntries.back().Change >= change) FEntries.clear();
  // Several topics may share one change number; the entries stay sorted by it, which the binary
  // search in Between relies on.
  for (const TZvTopic* topic : std::as_const(FPending)) FEntries.push_back({change, topic});
  FPending.clear();
  while (FEntries.size() > kKept) FEntries.pop_front();
}

bool TZvToldChanges::Between(quint64 from, quint64 to, QSet<const TZvTopic*>& topics) const {
  if (to < from) return false;
  if (to == from) return true;
  auto it = std::lower_bound(FEntries.begin(), FEntries.end(), from,
                             [](const TEntry& e, quint64 change) { return e.Change < change; });
  // next is the first number not yet accounted for. From 5 to 8, entries 5, 6, 6, 7 move it to 8
  // and succeed; entries 5, 7 stop at 7 while next is 6.
  quint64 next = from;
  for (; it != FEntries.end() && it->Change < to; ++it) {
    if (it->Change == next) {
      ++next;
    } else if (it->Change + 1 != next) {
      return false; // a change between the two told ones was not told
    }
    topics.insert(it->Topic);
  }
  // Catches a gap at the end: from 5 to 8 with only 5 and 6 told, next stays at 7. After a false
  // answer, topics may hold a partial set and must not be used.
  return next == to;
}

void TZvSiteSettingsBase::SetModified(bool value) {
  TZvSite& site = Site();
  // A topic's own change was told just before; any other mark (a save included) leaves a gap.
  FToldChanges.Marked(FModifiedCount, value);
  // Marked was given the number before this step. A reader that noted 5 and now sees 6 therefore
  // asks Between(5, 6) and gets change 5.
  ++FModifiedCount;
  if (value) {
    FModified = true;
    SiteHost().ResetSkipActivates();
  } else {
    FModified = false;
    if (site.NewTheme()) site.NewTheme()->WriteModified(false);
    if (site.MediaLib()) site.MediaLib()->SetModified(false);
    FContactsModified = false;
    FSiteFieldModified = false;
    FUsersModified = false;
  }
  if (!FOnSiteModified) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    FOnSiteModified(&site);
  } else {
    // The handler updates windows: run it on the main thread and wait for it.
    TZvSite* sender = &site;
    // The thread check above is essential, as a blocking queued call to one's own thread
    // deadlocks. For the same reason a worker must not call SetModified while holding a lock the
    // main thread may wait for.
    auto handler = FOnSiteModified;
    QMetaObject::invokeMethod(app, [handler, sender] { handler(sender); },
                              Qt::BlockingQueuedConnection);
  }
}

bool TZvSiteSettingsBase::GetModified() const {
  const TZvSite& site = Site();
  return FModified || (site.NewTheme() && site.NewTheme()->Modified()) ||
         (site.MediaLib() && site.MediaLib()->Modified()) || FContactsModified ||
         FSiteFieldModified || FUsersModified;
}

TXMLTag* TZvSiteSettingsBase::SettingsArea(const QString& area) const {
  TXMLParser* doc = Site().XMLData();
  // Null only when the site has no document or the tag cannot be had; callers test for it.
  return doc ? doc->FindTag(area, true) : nullptr;
}

namespace {

// The area a setting is read from: a missing one is added, as the site file has always had
// them, except where readers leave the document as it is (ReadsAddAreas).
TXMLTag* ReadArea(const TZvSite& site, const QString& area) {
  TXMLParser* doc = site.XMLData();
  return doc ? doc->FindTag(area, ReadsAddAreas()) : nullptr;
}

} // namespace

bool TZvSiteSettingsBase::ReadBoolSetting(const QString& area, const QString& key, bool def) const {
  const TXMLTag* tag = ReadArea(Site(), area);
  // Without an area the caller's default is the answer, so reading works on a site with no
  // document.
  return tag ? tag->ReadBool(key, def) : def;
}

int TZvSiteSettingsBase::ReadIntSetting(const QString& area, const QString& key, int def) const {
  const TXMLTag* tag = ReadArea(Site(), area);
  return tag ? tag->ReadInteger(key, def) : def;
}

QString TZvSiteSettingsBase::ReadStrSetting(const QString& area, const QString& key,
                                            const QString& def) const {
  const TXMLTag* tag = ReadArea(Site(), area);
  return tag ? tag->ReadString(key, def) : def;
}

QString TZvSiteSettingsBase::ReadLocSetting(const QString& area, const QString& key,
                                            const QString& def) const {
  return Site().ReadLocString(ReadArea(Site(), area), key, def);
}

void TZvSiteSettingsBase::AfterWrite(TZvSetterKind kind) {
  switch (kind) {
  case TZvSetterKind::Cart:
  case TZvSetterKind::CartIfChanged:
    // The scripts are marked stale before SetModified, whose handler may run at once.
    Site().CartFilesDirty();
    SetModified(true);
    break;
  case TZvSetterKind::Marks:
  case TZvSetterKind::MarksIfChanged:
    SetModified(true);
    break;
  case TZvSetterKind::NoMark:
    break;
  }
}

void TZvSiteSettingsBase::StoreBoolSetting(const QString& area, const QString& key, bool value,
                                           TZvSetterKind kind, bool current) {
  // current counts only for the two IfChanged kinds. With the others it is ignored, which is why
  // the declarations can give it a default.
  if (IfChanged(kind) && value == current) return;
  if (TXMLTag* tag = SettingsArea(area)) tag->WriteBool(key, value);
  AfterWrite(kind);
}

void TZvSiteSettingsBase::StoreIntSetting(const QString& area, const QString& key, int value,
                                          TZvSetterKind kind, int current) {
  if (IfChanged(kind) && value == current) return;
  if (TXMLTag* tag = SettingsArea(area)) tag->WriteInteger(key, value);
  AfterWrite(kind);
}

void TZvSiteSettingsBase::StoreStrSetting(const QString& area, const QString& key,
                                          const QString& value, TZvSetterKind kind,
                                          const QString& current) {
  if (IfChanged(kind) && value == current) return;
  if (TXMLTag* tag = SettingsArea(area)) tag->WriteString(key, value);
  AfterWrite(kind);
}

void TZvSiteSettingsBase::StoreLocSetting(const QString& area, const QString& key,
                                          const QString& value, TZvSetterKind kind,
                                          const QString& current) {
  if (IfChanged(kind) && value == current) return;
  Site().WriteLocString(SettingsArea(area), key, value);
  AfterWrite(kind);
}
