// A page of picture paragraphs on a site with its real media library: the set-up of the
// picture page tests. Pictures are small JPEG files made by the test and imported into the
// library.
#pragma once

#include <QtGui/QImage>

#include "uzvMediaLib.h"
#include "uzvSiteServices.h"
#include "zvParagraphPageTest.h"
#include "zvThemeTestSupport.h"

namespace zvtest {

class PictureParagraphTest : public ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    RegisterMediaLib();
    HeadlessAppServices().Reset();
  }
  void TearDown() override {
    HeadlessAppServices().Reset();
    ParagraphPageTest::TearDown();
    SetSiteMediaLibFactory({});
  }
  // A JPEG of w x h pixels in one colour, outside the site.
  QString MakePicture(const QString& name, int w = 800, int h = 600, QColor color = Qt::red) const {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const QString file = PathOf(QStringLiteral("pictures/") + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(image.save(file, "JPEG"));
    return file;
  }
  // Forgets the queued answers and what was shown; the site stays the current one.
  void ResetAnswers() {
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
  }
  TZvMediaLib& Library() const { return *SiteMediaLib(*FSite); }
  // A paragraph of the given pictures (media uids), bound, the site unmodified.
  TZvFrameBrick& OpenPictures(const QStringList& muids, const QString& extra = QString()) {
    QString pics;
    for (const QString& m : muids) pics += QStringLiteral("<pic><muid>%1</muid></pic>").arg(m);
    // A test may open several pages one after the other.
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    OpenPage({QStringLiteral(R"(<brickval uid="a"><picture used="yes"><piclist>%1</piclist>%2</picture></brickval>)")
                  .arg(pics, extra)},
             &FView);
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    return *FPanel;
  }
  QStringList PicUids() const {
    QStringList uids;
    TXMLTag* bv = Para(QStringLiteral("a"));
    for (int i = 0; i < FTopic->BrickVal_GetPicCount(bv); ++i) uids << FTopic->BrickVal_GetPicUID(bv, i);
    return uids;
  }
  QString Used() const {
    QStringList used;
    for (const TXMLTag* child : Para(QStringLiteral("a"))->Children())
      if (child->GetAttr(QStringLiteral("used")) == QLatin1String("yes")) used << child->Name();
    return used.join(u',');
  }

  RecordingView FView;
};

} // namespace zvtest
