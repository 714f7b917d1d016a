// Sites made of a few topics written in the test, and small readers for their elements.
#pragma once

#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvSiteTestSupport.h"

namespace zvtest {

class TopicTest : public SiteTest {
protected:
  // Writes a site file whose site.topics holds topicsXml (and site.general the extra
  // elements), opens it with its data and returns it.
  std::unique_ptr<TZvSite> OpenSiteWithTopics(const QString& topicsXml, const QString& generalXml = QString(),
                                              const QString& name = QStringLiteral("site")) {
    const QString dir = PathOf(QStringLiteral("sites/") + name);
    QDir().mkpath(dir);
    const QString text = QString(QChar(0xFEFF)) + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general>"
                                        "<zvversion>14.3.0.1</zvversion><lcid>1033</lcid>") +
                         generalXml + QStringLiteral("</general><topics>") + topicsXml +
                         QStringLiteral("</topics></site>");
    QFile f(dir + QStringLiteral("/site14.xml"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    return std::make_unique<TZvSite>(dir + QStringLiteral("/site14.xml"), true);
  }

  // Appends a topic element read from xml to the open site and its topic list.
  static TZvTopic* AddTopic(TZvSite& site, const QString& xml, bool bExternal = false) {
    TXMLTag* element = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
    if (!xml.isEmpty()) element->ParseXML(xml);
    auto* topic = new TZvTopic(&site, element, bExternal);
    site.TopicList()->Add(topic);
    return topic;
  }

  static TZvTopic* TopicByUid(const TZvSite& site, const QString& uid) {
    for (TZvTopic* t : *site.TopicList())
      if (t->GetTopicUID() == uid) return t;
    return nullptr;
  }

  // The uids of the topics in list order.
  static QStringList TopicUids(const TZvSite& site) {
    QStringList uids;
    for (TZvTopic* t : *site.TopicList()) uids << t->GetTopicUID();
    return uids;
  }

  static QString XmlOf(const TXMLTag* tag) {
    QString text;
    tag->GenerateXML(text);
    return text;
  }
};

} // namespace zvtest
