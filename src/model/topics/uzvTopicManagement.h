// Changes of the set of topics: adding (with the offer to group albums or catalogues under
// a submenu), duplicating and removing topics and groups, free topic names and folders, and
// site-wide operations: switching the cart off, the lock test, deleting the site, the
// archive list and the texts of the shop's delivery e-mail.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TZvSite;
class TZvTopic;
class TXMLTag;

// One site archive of the backup folder, as the archive list shows it.
struct TZvArchiveEntry {
  QString Caption;  // the file name without ".zva"
  QString SizeText; // the size in words
  QString DateText; // short date and hours:minutes
  QString FullPath;
  QDateTime Date;
};

// The page file name of a topic in the current generation pass (given by the page
// renderer); removing a topic deletes its design pages with it.
using TZvTopicPageFNFunc = std::function<QString(TZvTopic* topic)>;
void SetTopicPageFNFunc(TZvTopicPageFNFunc func);
bool HasTopicPageFNFunc();

class TZvTopicManagement {
public:
  // Appends a new topic; none when the user cancels the grouping question.
  TZvTopic* AddTopic(const QString& NewTopicType, const QString& NewTopicName, const QString& NewTopicTitle,
                     bool bUseCart, bool bAskForSubmenu);
  // A copy of a topic with new identities, no parent and no group.
  TZvTopic* DuplicateTopic(TZvTopic* srcTopic, const QString& NewTopicName, const QString& NewTopicTitle);
  // New identities for the items and paragraphs of a copied topic element.
  static void InitNewTopic(TXMLTag* xmlTopic);
  void RemoveTopic(TZvTopic* ATopic);
  // Removes a group and/or its articles; the uids of the removed topics, one per line.
  QString DeleteGroup(TZvTopic* ATopic, bool bRemoveGroup, bool bDeleteAllArticlePages);
  // The number of articles directly after the group of that uid.
  int GetTopicGroupCount(const QString& groupUID) const;
  // A topic name no topic has: TopicName, then "TopicName 2", "TopicName 3"...
  QString GetUniqueTopicName(const QString& TopicName, int IdxStart = 0) const;
  // The first free name of a ";"-separated list, else the first free numbered last name.
  QString GetUniqueTopicNameFromList(const QString& TopicNames) const;
  // A free folder name below the data folder made from a topic name.
  QString GetUniqueTopicDir(const QString& TopicName) const;
  // Switches the cart off on every catalogue.
  void DisableShopcart();
  // Topics whose parent names no topic join the nearest group above them in the list, or
  // lose their parent when there is none.
  void CheckAndUpdateTopicGroupErrors();
  // True when the site file, the data folder or the output folder is in use elsewhere.
  bool IsLocked() const;
  // Deletes the site's folder with all its content. Refuses (false) a folder that is not a
  // site project folder of its own. On success the caller must free the site at once.
  bool DeleteSite();
  // The site archives of the backup folder, in listing order.
  void FillArchivesList(QList<TZvArchiveEntry>& archives) const;
  // Texts of the delivery e-mail, with bGenerateString escaped for a script string.
  QString GetDeliveryEmailTitle(const QString& ALang, bool bGenerateString) const;
  void SetDeliveryEmailTitle(const QString& ATitle);
  QString GetDeliveryEmailMsg(const QString& ALang, bool bGenerateString) const;
  void SetDeliveryEmailMsg(const QString& AMsg);

private:
  // The grouping question: the topic whose group to join, none, or cancelled.
  TZvTopic* AskForSubmenu(const QString& type, bool& cancelled);
  // Frees a topic, renumbers the list and deletes its design pages.
  void FreeTopic(TZvTopic* ATopic);
  QString DeliveryEmailText(const QString& key, const QString& filePrefix, const QString& ALang,
                            bool bGenerateString) const;
  void SetDeliveryEmailText(const QString& key, const QString& text);
  TZvSite& Site();
  const TZvSite& Site() const;
};
