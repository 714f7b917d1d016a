#include "uzvSiteSettingsBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include "uzvPageThreads.h"
#include "uzvSite.h"

bool PdfExportActive = false;

TZvSite& TZvSiteSettingsBase::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsBase::Site() const { return static_cast<const TZvSite&>(*this); }

void TZvSiteSettingsBase::SetModified(bool value) {
  TZvSite& site = Site();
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
