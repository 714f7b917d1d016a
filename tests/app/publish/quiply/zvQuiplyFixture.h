// A shop site for the Quiply tests: catalogue topics written by the test, a media library
// whose 160-pixel files exist for the media uids the test lists, and the site open as the
// program's current site.
#pragma once

#include <QtCore/QDir>
#include <QtGui/QImage>

#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "zvTopicTestSupport.h"

namespace zvtest {

// Relative paths by size; full paths in a folder of the test (MakePictureFile makes them).
class QuiplyMediaLib : public TZvPlainSiteMediaLib {
public:
  static inline QString Folder;
  QString GetMediaRelPath(const QString& uid, int szMin, bool) const override {
    return QStringLiteral("_media/%1/%2.jpg").arg(szMin).arg(uid);
  }
  QString GetMediaFullPath(const QString& uid, int szMin, bool, bool) const override {
    return uid.isEmpty() ? QString() : Folder + QStringLiteral("/%1-%2.png").arg(uid).arg(szMin);
  }
};

class QuiplyShopTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    QuiplyMediaLib::Folder = PathOf(QStringLiteral("media"));
    QDir().mkpath(QuiplyMediaLib::Folder);
    SetSiteMediaLibFactory([](TZvSite&, const QString&, const QString&) { return std::make_unique<QuiplyMediaLib>(); });
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }

public:
  // A product: a brick value with its title and, with a media uid, a picture; more goes into
  // the item.
  static QString Product(const QString& ref, const QString& title, const QString& price, const QString& muid = QString(),
                         const QString& more = QString()) {
    QString pic = muid.isEmpty() ? QString() : QStringLiteral("<picture used = \"yes\"><piclist><pic><muid>%1</muid></pic></piclist></picture>").arg(muid);
    return QStringLiteral("<item><shopinfo><reference>%1</reference><price>%2</price><strikedprice>9</strikedprice></shopinfo>"
                          "%3<brickvals><brickval><title>%4</title><text>&lt;p&gt;Good %4&lt;/p&gt;</text>%5</brickval></brickvals></item>")
        .arg(XmlText(ref), price, more, XmlText(title), pic);
  }
  static QString XmlText(const QString& s) { return s.toHtmlEscaped(); }
  static QString Catalogue(const QString& uid, const QString& name, bool prices, const QString& items) {
    return QStringLiteral("<topic type = \"catalogue\" uid = \"%1\"><general><name>%2</name><useprice>%3</useprice></general>"
                          "<data><items>%4</items></data></topic>")
        .arg(uid, name, prices ? QStringLiteral("1") : QStringLiteral("0"), items);
  }
protected:
  // The picture file of a media uid at 160 pixels.
  void MakePictureFile(const QString& muid) {
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QuiplyMediaLib::Folder + QStringLiteral("/%1-160.png").arg(muid)));
  }
  // Opens a site of a home page and these topics, with an address and, when published, a
  // publication date.
  TZvSite& Open(const QString& topics, bool published = true) {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    FSite = OpenSiteWithTopics(QStringLiteral("<topic type = \"page\" uid = \"home0001\"><general><name>Home</name></general></topic>") + topics,
                               published ? QStringLiteral("<lastpublicationdate>2026-01-02T10:00:00</lastpublicationdate>") : QString(),
                               QStringLiteral("shop%1").arg(FCount++));
    FSite->XMLData()->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("https://shop.example"));
    AppServices().SetCurrentSite(FSite.get());
    return *FSite;
  }

  std::unique_ptr<TZvSite> FSite;
  int FCount = 0;
};

} // namespace zvtest
