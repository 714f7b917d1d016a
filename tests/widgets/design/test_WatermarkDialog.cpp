// The watermark dialog on a site with real media: the pictures it offers and its messages,
// the position list's reset of the offsets, the warning's No, and the stamping run: every
// medium stamped once and marked, or, after a failed write, left unmarked and unchanged.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include "fzvDialogWatermark.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvWatermarkSite.h"
#include "../../media/zvMediaTestSupport.h"

namespace test_WatermarkDialog {

namespace {

class WatermarkDialog : public zvtest::MediaSiteTest {
protected:
  void SetUp() override {
    MediaSiteTest::SetUp();
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    MediaSiteTest::TearDown();
  }
  QString Add(const QString& name) { return FLib->AddMedia(Picture(name, 1200, 800), {}, {}, {}, {}, 0); }
  // A topic whose one paragraph shows the pictures.
  TZvTopic* Topic(const QStringList& uids) {
    QString pics;
    for (const QString& uid : uids) pics += QStringLiteral("<pic><muid>%1</muid></pic>").arg(uid);
    TXMLTag* element = FSite->XMLData()->FindTag("site.topics", true)->AddChild("topic");
    element->ParseXML(QStringLiteral("<topic><general><name>Photos</name></general><data><items><item><brickvals><brickval>"
                                     "<picture used=\"yes\"><piclist>%1</piclist></picture></brickval></brickvals></item>"
                                     "</items></data></topic>")
                          .arg(pics));
    auto* topic = new TZvTopic(FSite.get(), element, false);
    FSite->TopicList()->Add(topic);
    return topic;
  }
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QList<QByteArray> Contents(const QString& uid) const {
    QList<QByteArray> all;
    for (const QString& f : WatermarkVariantFiles(*FLib, uid)) all << Bytes(f);
    return all;
  }
};

TEST_F(WatermarkDialog, OnePictureAndThePositionListsReset) {
  const QString a = Add("a.jpg");
  TZvDialogWatermark dlg(nullptr, 1, Topic({a, a}));
  EXPECT_EQ(dlg.FMuidList, QStringList{a});
  EXPECT_TRUE(dlg.dvlApplicableMsg->text().contains("to <b>1 picture</b> used")) << dlg.dvlApplicableMsg->text().toStdString();
  EXPECT_TRUE(dlg.dvlApplicableMsg->text().contains("in this topic"));
  EXPECT_TRUE(dlg.btnPrevPic->isHidden());
  EXPECT_TRUE(dlg.btnNextPic->isHidden());
  EXPECT_EQ(dlg.lblPicNum->text(), "Picture 1/1");
  EXPECT_EQ(dlg.FPicture.width(), 768);
  EXPECT_EQ(dlg.cbxPos->currentIndex(), int(TZvWatermarkPlace::BottomRight));
  EXPECT_EQ(dlg.cbxSize->currentText(), "10");
  ASSERT_FALSE(dlg.FWMLayer.isNull());
  // A text narrower than the picture, so that the place is that of the position.
  dlg.edtText->setText(QStringLiteral("\u00A9 Bakery"));
  ASSERT_LT(dlg.FWMLayer.width(), dlg.FPicture.width());
  // "Bottom Right" with no offsets: against the right edge, above the bottom margin.
  EXPECT_EQ(dlg.FWMPos.x(), dlg.FPicture.width() - dlg.FWMLayer.width());
  EXPECT_LT(dlg.FWMPos.y(), dlg.FPicture.height() - dlg.FWMLayer.height());
  dlg.tbDx->setValue(20);
  dlg.tbDy->setValue(10);
  dlg.cbxPos->setCurrentIndex(int(TZvWatermarkPlace::BottomCentered));
  EXPECT_EQ(dlg.tbDx->value(), 0);
  EXPECT_EQ(dlg.tbDy->value(), 0);
  EXPECT_FALSE(dlg.tbDx->isEnabled());
  EXPECT_EQ(dlg.FWMPos.x(), (dlg.FPicture.width() - dlg.FWMLayer.width()) / 2);
  dlg.cbxPos->setCurrentIndex(int(TZvWatermarkPlace::TopLeft));
  EXPECT_TRUE(dlg.tbDx->isEnabled());
  EXPECT_EQ(dlg.FWMPos, QPoint(0, 0));
}

TEST_F(WatermarkDialog, NothingToStampEndsWithCancel) {
  TZvDialogWatermark dlg(nullptr, 1, Topic({}));
  EXPECT_EQ(dlg.exec(), int(QDialog::Rejected));
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"No new images to watermark on this topic."});
}

TEST_F(WatermarkDialog, StampsEachMediumOnceOrLeavesItUnmarked) {
  const QString a = Add("a.jpg");
  const QString b = Add("b.jpg");
  const QList<QByteArray> beforeA = Contents(a), beforeB = Contents(b);
  ASSERT_EQ(beforeA.size(), 3);
  TZvDialogWatermark dlg(nullptr, 2, nullptr);
  ASSERT_EQ(dlg.FMuidList, (QStringList{a, b}));
  EXPECT_FALSE(dlg.btnNextPic->isHidden());
  dlg.btnNextPicClick();
  dlg.btnNextPicClick();
  EXPECT_EQ(dlg.FCurrImgIdx, 0);

  // No: nothing written, the dialog stays.
  dlg.FAskContinue = [](const QString&) { return false; };
  dlg.btnOKClick();
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.watermark"));
  EXPECT_EQ(Contents(a), beforeA);

  // The second file of the first medium cannot be written.
  dlg.FAskContinue = [](const QString&) { return true; };
  int writes = 0;
  dlg.FWriter = [&writes](const QImage& img, const QString& file) {
    if (++writes == 2) throw EZvPictureError(file + QStringLiteral(": no space left"));
    SavePictureFile(img, file);
  };
  dlg.btnOKClick();
  EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
  ASSERT_EQ(dlg.FFailures.size(), 1);
  EXPECT_TRUE(dlg.FFailures[0].contains("no space left"));
  EXPECT_FALSE(FLib->IsMediaWatermarked(a, kWatermarkMinWidth));
  EXPECT_EQ(Contents(a), beforeA);
  EXPECT_TRUE(FLib->IsMediaWatermarked(b, kWatermarkMinWidth));
  const QList<QByteArray> afterB = Contents(b);
  for (int i = 0; i < 3; ++i) EXPECT_NE(afterB[i], beforeB[i]) << i;
  EXPECT_TRUE(HeadlessAppServices().Messages().join('\n').contains("could not be watermarked"));
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.watermark.position"), "5");
  EXPECT_TRUE(FSite->FModified);

  // A new run offers only the medium left, stamps it once and ends with OK.
  TZvDialogWatermark again(nullptr, 2, nullptr);
  ASSERT_EQ(again.FMuidList, QStringList{a});
  again.FAskContinue = [](const QString&) { return true; };
  again.btnOKClick();
  EXPECT_EQ(again.result(), int(QDialog::Accepted));
  EXPECT_TRUE(FLib->IsMediaWatermarked(a, kWatermarkMinWidth));
  EXPECT_EQ(Contents(b), afterB);
  for (const QString& f : WatermarkVariantFiles(*FLib, a)) EXPECT_EQ(QImage(f).width() >= 768, true) << f.toStdString();
}

} // namespace

} // namespace test_WatermarkDialog
