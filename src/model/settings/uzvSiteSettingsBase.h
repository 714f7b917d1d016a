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
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <deque>
#include <functional>

// The settings area most accessors read and write.
inline const QString kSiteGeneral = QStringLiteral("site.general");
// The areas of the web host and of the shop.
inline const QString kSiteHost = QStringLiteral("site.host");
inline const QString kSiteShopcart = QStringLiteral("site.shopcart");
inline const QString kSiteOrder = QStringLiteral("site.shopcart.order");

class TZvSite;
class TZvTopic;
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

// The site's changes that topics told of. A topic about to mark the site modified for a change
// of its own says so first (TZvSiteUsage::TopicChanged); the change number that SetModified(true)
// then moves from is recorded with that topic. Answers kept over every topic (the cart and
// login checks, the menu's facts) ask which topics changed since the number they were read at
// and read only those again; a change no topic told of makes them read everything.
class TZvToldChanges {
 public:
  // topic is about to mark the site modified for a change of its own.
  void Tell(const TZvTopic* topic);
  // SetModified(modified) moves the site's change number from change: the topics told of since
  // the last call are that change's when modified; a mark no topic told of, and clearing the
  // modified state, leave a gap.
  void Marked(quint64 change, bool modified);
  // The topics told of for every change number from `from` up to, not including, `to` (none
  // when they are equal); false when one of those changes was not told by a topic or is no
  // longer kept.
  bool Between(quint64 from, quint64 to, QSet<const TZvTopic*>& topics) const;

 private:
  // The last changes kept: a reader further behind reads everything.
  static constexpr size_t kKept = 4096;
  struct TEntry {
    quint64 Change = 0;
    const TZvTopic* Topic = nullptr;
  };
  QList<const TZvTopic*> FPending;
  std::deque<TEntry> FEntries;
};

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
  // Which of those calls a topic told of, and the topic.
  TZvToldChanges FToldChanges;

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
