// The object tests' site: the paragraph tests' site with a stand-in media library whose
// picture markup is short and fixed, and golden markup files in tests/fixtures/render/objects
// (ZV_UPDATE_GOLDEN=1 rewrites them from the current output).
#pragma once

#include "../paragraphs/zvParagraphTestSupport.h"

#include "uzvPictureMarkup.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace zvtest {

// Picture markup: "<img src=.. width height style alt>", in a zoom link on request; the lazy
// placeholder form for uids beginning with "lazy"; "m1" measures 400 x 301, the others nothing.
class FakePictureMedia : public IZvPictureMedia {
public:
  QString ImgHtml(TZvSite&, const QString& uid, QString& script, int width, int, bool zoomOnClick, bool,
                  bool zoomOnHover) override {
    ++ImgCalls;
    LastZoomOnHover = zoomOnHover;
    if (uid.isEmpty()) return {};
    const QString file = QStringLiteral("_media/img/small/") + uid + QStringLiteral(".jpg");
    const QString src = uid.startsWith(QLatin1String("lazy"))
                            ? QStringLiteral("src=\"data:image/gif;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=\" data-src=\"") + file
                            : QStringLiteral("src=\"") + file;
    QString img = QStringLiteral("<img ") + src + QStringLiteral("\" width=\"480\" height=\"360\" style=\"max-width:100%;width:") +
                  QString::number(width) + QStringLiteral("px;\"") +
                  (zoomOnHover ? QStringLiteral(" data-zoom-image=\"_media/img/xlarge/") + uid + QStringLiteral(".jpg\"") : QString()) +
                  QStringLiteral(" alt=\"\">");
    if (zoomOnClick) {
      img = QStringLiteral("<a class=\"zvbox\" href=\"_media/img/xlarge/") + uid + QStringLiteral(".jpg\">") + img +
            QStringLiteral("</a>");
      if (!script.contains(QLatin1String("colorbox"))) script += QStringLiteral("$(\".zvbox\").colorbox();");
    }
    return img;
  }
  QString RelPath(TZvSite&, const QString& uid, int szMin, bool bPreferSq) override {
    return uid.isEmpty() ? QString()
                         : QStringLiteral("_media/img/") + (bPreferSq ? QStringLiteral("sq") : QString()) +
                               QString::number(szMin) + QLatin1Char('/') + uid + QStringLiteral(".jpg");
  }
  QString Title(TZvSite&, const QString& uid) override {
    return uid == QLatin1String("m2") ? QStringLiteral("Sea view") : QString();
  }
  QString MaxDir(TZvSite&, const QString&) override { return QStringLiteral("large"); }
  int MaxWidth(TZvSite&, const QString& uid) override { return uid == QLatin1String("m1") ? 400 : 0; }
  int MaxHeight(TZvSite&, const QString& uid) override { return uid == QLatin1String("m1") ? 301 : 0; }

  inline static int ImgCalls = 0;
  inline static bool LastZoomOnHover = false;
};

class ObjectTest : public ParagraphTest {
protected:
  void SetUp() override {
    ParagraphTest::SetUp();
    SetPictureMedia(std::make_unique<FakePictureMedia>());
    FakePictureMedia::ImgCalls = 0;
  }
  void TearDown() override {
    SetPictureMedia(nullptr);
    ParagraphTest::TearDown();
  }
  // A fresh paragraph of the first item of a topic.
  TXMLTag* NewPara(const QString& topicUid = QStringLiteral("Parags01")) {
    TXMLTag* item = Topic(topicUid)->Item_GetAllItems().first();
    TXMLTag* bv = item->FindTag(QStringLiteral("brickvals"), true)->AddChild(QStringLiteral("brickval"));
    bv->SetAttr(QStringLiteral("uid"), QStringLiteral("Pic%1").arg(++FCount, 5, 10, QLatin1Char('0')));
    return bv;
  }
  // A paragraph with n pictures "m1", "m2", ...
  TXMLTag* PicPara(int n, const QString& topicUid = QStringLiteral("Parags01")) {
    TXMLTag* bv = NewPara(topicUid);
    for (int i = 1; i <= n; ++i) Topic(topicUid)->BrickVal_AddPicMUID(bv, QStringLiteral("m%1").arg(i));
    return bv;
  }
  int FCount = 0;
};

// Brick references change from run to run: golden markup shows them as "#".
inline QString WithoutBrickRefs(QString html) {
  static const QRegularExpression ref(QStringLiteral("data-xmltagref=\"[0-9]+\""));
  return html.replace(ref, QStringLiteral("data-xmltagref=\"#\""));
}

// The golden file's text; with ZV_UPDATE_GOLDEN set, actual is written there first.
inline QString Golden(const QString& name, const QString& actual) {
  const QString path = Fixture(QStringLiteral("render/objects/") + name);
  if (qEnvironmentVariableIsSet("ZV_UPDATE_GOLDEN")) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(actual.toUtf8());
  }
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing golden file>");
}

} // namespace zvtest
