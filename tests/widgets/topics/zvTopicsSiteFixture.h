// A small site for the topics frame and its lists: a page, an album, a catalogue with
// prices, a group holding an article, and the contact page; English with German.
#pragma once

#include "uzvAppServices.h"
#include "uzvRenderState.h"
#include "zvTopicTestSupport.h"

namespace zvtest {

class TopicsSiteTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    ResetEditorFlags();
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    ResetEditorFlags();
    TopicTest::TearDown();
  }
  static QString TopicXml(const QString& uid, const QString& type, const QString& general) {
    return QString(R"(<topic type="%1" uid="%2"><general>%3</general></topic>)").arg(type, uid, general);
  }
  // Opens the site and makes it the current one.
  TZvSite& OpenFixtureSite(bool multilingual = true) {
    const QString topics =
        TopicXml("home", "page", "<index>0</index><name>Home</name>") +
        TopicXml("pics", "album", "<index>1</index><name>Pictures</name>") +
        TopicXml("shop", "catalogue", "<index>2</index><name>Shop</name><useprice>1</useprice>") +
        TopicXml("news", "group", "<index>3</index><name>News</name>") +
        TopicXml("art", "page", "<index>4</index><name>Article</name><parenttopicuid>news</parenttopicuid>") +
        TopicXml("contact", "page", "<index>5</index><name>Contact</name><htmlfilename>contact.html</htmlfilename>");
    FSite = OpenSiteWithTopics(topics, QString(), "fixture" + QString::number(++FSiteCount));
    if (multilingual) {
      FSite->XMLData()->FindTag("site.multilingual.languages", true)->AddChild("de");
      FSite->XMLData()->FindTag("site.multilingual", true)->WriteBool("enabled", true);
    }
    AppServices().SetCurrentSite(FSite.get());
    return *FSite;
  }
  TZvTopic* Topic(const QString& uid) const { return TopicByUid(*FSite, uid); }

  std::unique_ptr<TZvSite> FSite;
  int FSiteCount = 0;
};

} // namespace zvtest
