// src/model/settings: the settings accessors, and the program's folders and settings at start-up
// (uzvDirectories.h); the shop's accessors are in src/model/shop.
//
// The settings accessors' common ground and the site's modified state.
//
// Every setting of a site is an element of the site document below an area (site.general,
// site.shopcart, ...). A getter finds the area (creating it when missing), reads the key
// with the setting's default; a setter writes the key and then, by its kind, marks the
// site modified and/or makes the generated shop scripts stale. The helpers here do that
// once for all accessor facets of TZvSite.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

// The settings area most accessors read and write.
inline const QString kSiteGeneral = QStringLiteral("site.general");
// The areas of the web host and of the shop.
inline const QString kSiteHost = QStringLiteral("site.host");
inline const QString kSiteShopcart = QStringLiteral("site.shopcart");
inline const QString kSiteOrder = QStringLiteral("site.shopcart.order");

class TZvSite;
class TXMLTag;

// While a topic is saved as PDF a few getters answer PDF-safe values.
extern bool PdfExportActive;

// What a setter does after writing.
enum class TZvSetterKind {
  Marks,          // SetModified(true)
  MarksIfChanged, // nothing unless the value differs from the getter's; then SetModified
  Cart,           // CartFilesDirty and SetModified(true)
  CartIfChanged,  // as MarksIfChanged, with CartFilesDirty
  NoMark,         // writes only
};

// Called when the site's modified state is set or cleared (the main window's caption).
using TZvSiteModifiedEvent = std::function<void(TZvSite* sender)>;

class TZvSiteSettingsBase {
public:
  // The modified state: the site's own flag and those of its theme, media library,
  // contacts, site fields and users.
  bool FModified = false;
  bool FContactsModified = false;
  bool FSiteFieldModified = false;
  bool FUsersModified = false;
  TZvSiteModifiedEvent FOnSiteModified;
  // Counts the calls of SetModified: answers computed over the whole site stay valid while
  // it does not move.
  quint64 FModifiedCount = 0;

  // True sets the site's flag and resets the work frames; false clears all six flags.
  // Either way the handler is called (on the main thread).
  void SetModified(bool value);
  bool GetModified() const;

  // The area element below the document, created when missing.
  TXMLTag* SettingsArea(const QString& area) const;

  // Typed reads of a key below an area, with the setting's default.
  bool ReadBoolSetting(const QString& area, const QString& key, bool def) const;
  int ReadIntSetting(const QString& area, const QString& key, int def) const;
  QString ReadStrSetting(const QString& area, const QString& key, const QString& def) const;
  // Per-language value of the language being edited, falling back to the bare key.
  QString ReadLocSetting(const QString& area, const QString& key, const QString& def) const;

  // Typed writes followed by the setter kind's marking. For the *IfChanged kinds the
  // caller passes the getter's current answer; equal values change nothing.
  void StoreBoolSetting(const QString& area, const QString& key, bool value, TZvSetterKind kind,
                        bool current = false);
  void StoreIntSetting(const QString& area, const QString& key, int value, TZvSetterKind kind,
                       int current = 0);
  void StoreStrSetting(const QString& area, const QString& key, const QString& value,
                       TZvSetterKind kind, const QString& current = QString());
  void StoreLocSetting(const QString& area, const QString& key, const QString& value,
                       TZvSetterKind kind, const QString& current = QString());

private:
  // Runs the marking of a setter kind after a write.
  void AfterWrite(TZvSetterKind kind);
  static bool IfChanged(TZvSetterKind kind) {
    return kind == TZvSetterKind::MarksIfChanged || kind == TZvSetterKind::CartIfChanged;
  }
  TZvSite& Site();
  const TZvSite& Site() const;
};
