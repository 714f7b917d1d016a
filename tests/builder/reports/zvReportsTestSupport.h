// Sites of a few topics written in the test for the report tests, open as the main window's
// current site.
#pragma once

#include <QtCore/QMap>

#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "zvTopicTestSupport.h"

namespace zvtest {

inline QString Bv(const QString& inner = QString()) { return QStringLiteral("<brickval>") + inner + QStringLiteral("</brickval>"); }
inline QString Item(const QString& brickvals, const QString& attrs = QString()) {
  return QStringLiteral("<item") + attrs + QStringLiteral("><brickvals>") + brickvals + QStringLiteral("</brickvals></item>");
}
inline QString TopicXml(const QString& uid, const QString& type, const QString& general, const QString& items = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data></topic>)")
      .arg(type, uid, general, items);
}
// general.meta with a title and a description.
inline QString Meta(const QString& inner) { return QStringLiteral("<meta>") + inner + QStringLiteral("</meta>"); }

// A media library whose alternative texts the test sets.
class AltMediaLib : public TZvPlainSiteMediaLib {
public:
  static inline QMap<QString, QString> Alts;
  QString GetMediaAlt(const QString& uid) const override { return Alts.value(uid); }
  QString GetMediaRelPath(const QString& uid, int szMin, bool bPreferSq) const override {
    return QStringLiteral("_media/%1%2/%3.jpg").arg(szMin).arg(bPreferSq ? "sq" : "", uid);
  }
};

class ReportTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    AltMediaLib::Alts.clear();
    SetSiteMediaLibFactory([](TZvSite&, const QString&, const QString&) { return std::make_unique<AltMediaLib>(); });
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }
  // Opens a site of these topics (a home page comes first unless the test gives its own) as
  // the current site; languages names sub-languages of a multilingual site.
  TZvSite& Open(const QString& topics, const QStringList& languages = {}, const QString& generalXml = QString()) {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    FSite = OpenSiteWithTopics(topics, generalXml, QStringLiteral("site%1").arg(FCount++));
    if (!languages.isEmpty()) {
      FSite->XMLData()->WriteBool(QStringLiteral("site.multilingual.enabled"), true);
      for (const QString& code : languages)
        FSite->XMLData()->WriteString(QStringLiteral("site.multilingual.languages.") + code + QStringLiteral(".disabled"),
                                      QStringLiteral("0"));
    }
    AppServices().SetCurrentSite(FSite.get());
    return *FSite;
  }
  QStringList Log() const { return HeadlessAppServices().LogLines(); }

  std::unique_ptr<TZvSite> FSite;
  int FCount = 0;
};

} // namespace zvtest
