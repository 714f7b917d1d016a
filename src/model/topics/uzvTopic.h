// src/model/topics: topics, items, paragraphs and their properties, the stored form fields, the
// menu model, text search.
//
// One topic of a site: a page, group, album, catalogue, calendar, external link, mega-menu
// or booking page.
//
// All of a topic's data lives in the site document as one "topic" element below
// "site.topics". TZvTopic is a thin object bound to that element: it reads and writes it
// through the XML store, caches nothing, and owns it: destroying the object removes the
// element from the document. Creating the object brings the element to the current layout
// (the product layout of old versions, old element names) and repairs it (type, a default
// item, duplicate item and brick value uids).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "sDVXML.h"
#include "uzvBrickProps.h"
#include "uzvItemMeta.h"
#include "uzvItems.h"
#include "uzvParagraphPackages.h"
#include "uzvShopItems.h"
#include "uzvTopicProps.h"

// The prefix of a stored reference to a topic (followed by its uid) in links and texts.
inline const QString kTopicRef = QStringLiteral("TOPIC_UID_");

class TZvSite;
class IZvSiteMediaLib;

class TZvTopic : public TZvTopicItems,
                 public TZvTopicProps,
                 public TZvBrickProps,
                 public TZvItemMeta,
                 public TZvShopItems,
                 public TZvParagraphPackages {
public:
  // Binds the object to an element that is already a child of "site.topics", loads and
  // checks it, gives it a uid when it has none, and with bExternal makes it an external link.
  TZvTopic(TZvSite* ParentSite, TXMLTag* topicXmlTag, bool bExternal = false);
  // The same for a topic the site's list loads beside others (see LoadsAlone): the checks
  // across the site (item uids) wait for CheckAcrossSite, which the list calls in its order.
  struct TAcrossSiteLater {};
  TZvTopic(TZvSite* ParentSite, TXMLTag* topicXmlTag, TAcrossSiteLater);
  // Whether loading the element reads and changes nothing but the element itself (no older
  // layout to upgrade, no default item to add): such topics may be loaded on several threads.
  static bool LoadsAlone(const TXMLTag* topicXmlTag);
  // Removes the element from the site document.
  ~TZvTopic();
  TZvTopic(const TZvTopic&) = delete;
  TZvTopic& operator=(const TZvTopic&) = delete;

  TZvSite* ParentSite() const { return FParentSite; }
  TXMLTag* XMLData() const { return FXMLData; }
  IZvSiteMediaLib* MediaLib() const;

  // Upgrades older layouts of the element, then runs Check.
  void Load();
  // Repairs the type, gives pages, albums and catalogues a default item, and makes item uids
  // unique across the site and brick value uids unique within the topic (an empty or repeated
  // uid is renewed; others are kept as stored, whatever their form).
  void Check();
  // The part of Check that reads other topics: item uids unique across the site.
  void CheckAcrossSite();
  // A uid as the program makes them (pages carry it as it is in ids, class names and script
  // names): not empty, of ASCII letters, digits and "_" only.
  static bool IsWellFormedUid(const QString& uid);

  // The attribute "type" and the attribute "uid".
  QString GetType() const;
  QString GetTopicUID() const;
  // A group whose group type is "article".
  bool IsGroupArticle() const;
  // defaultUID, or 8 random digits and ASCII letters when it is empty; a reserved page name
  // ("checkout", "search", "search2", "message", "tos") is replaced by a random one.
  static QString CreateNewTopicUID(const QString& defaultUID);
  // The first topic of the site whose uid is this topic's parent uid; none when there is none.
  TZvTopic* GetParentTopic() const;

  // Place in the topic list (general.index, default 0). Setting it marks nothing modified.
  int TopicIndex() const;
  void SetTopicIndex(int value);

  // A message id in the site language.
  QString _LC(const QString& szMsgId) const;
  // dt written with a format of the site's locale.
  QString FormatTopicDateTime(const QString& Format, const QDateTime& dt) const;

private:
  TZvSite* FParentSite = nullptr;
  TXMLTag* FXMLData = nullptr;
  // While loaded beside other topics: Check leaves CheckAcrossSite to the list.
  bool FAcrossSiteLater = false;
};
