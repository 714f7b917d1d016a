/*
 * Shows one picture file in a tool window that sizes itself to the picture. The constructor builds
 * the widgets first, then loads the file through LoadPreview and sizes the label and the window
 * from the result. Vector and raster files take separate paths in the loader and come back as one
 * kind of pixmap, whose null state sends the constructor to the text branch.
 */
#include "fzvFormImagePreview.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvNamedWidget.h"

namespace {

// The picture at its natural size, drawn for the screen's pixel ratio; a null pixmap when
// the file cannot be read.
QPixmap LoadPreview(const QString& fileName, qreal ratio) {
  if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
      fileName.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive)) {
    QSvgRenderer svg(fileName);
    const QSize size = svg.defaultSize();
    if (!svg.isValid() || size.isEmpty()) return {};
    // The image is made in device pixels and marked with the ratio after painting: a 100 x 50
    // drawing at ratio 2 gets 200 x 100 pixels but still counts as 100 x 50 in the layout.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      svg.render(&p);
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
  }
  QImageReader reader(fileName);
  // Must be set before read(), which then turns the picture as its stored orientation asks.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

TZvFormImagePreview::TZvFormImagePreview(QWidget* owner, const QString& imageFileName) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvFormImagePreview"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Picture Preview")));
  setWindowFlag(Qt::Tool);
  setSizeGripEnabled(true);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  shpTopLine = Named(new QFrame(this), "shpTopLine");
  shpTopLine->setFrameShape(QFrame::HLine);
  shpTopLine->setFrameShadow(QFrame::Sunken);
  root->addWidget(shpTopLine);
  sbxPreview = Named(new QScrollArea(this), "sbxPreview");
  // Pictures are seen over white, as on most pages.
  sbxPreview->setBackgroundRole(QPalette::Base);
  QPalette white = sbxPreview->palette();
  white.setColor(QPalette::Base, Qt::white);
  sbxPreview->setPalette(white);
  sbxPreview->setAlignment(Qt::AlignCenter);
  sbxPreview->setWidgetResizable(false);
  // Made without a parent, because setWidget() hands the label to the scroll area, which then owns
  // it.
  ImagePreview = Named(new QLabel, "ImagePreview");
  ImagePreview->setAlignment(Qt::AlignCenter);
  sbxPreview->setWidget(ImagePreview);
  root->addWidget(sbxPreview, 1);
  pnlBottom = Named(new QWidget(this), "pnlBottom");
  auto* bottom = new QHBoxLayout(pnlBottom);
  bottom->addStretch(1);
  btnOK = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), pnlBottom), "btnOK");
  btnOK->setDefault(true);
  bottom->addWidget(btnOK);
  root->addWidget(pnlBottom);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  FormCreated();

  const QPixmap picture = LoadPreview(imageFileName, devicePixelRatioF());
  if (picture.isNull()) {
    AppServices().Log(QStringLiteral("Picture preview: the file cannot be read: ") + imageFileName);
    ImagePreview->setText(QFileInfo(imageFileName).fileName());
    // The scroll area does not resize its widget, so the label has to be sized by hand in both
    // branches.
    ImagePreview->adjustSize();
  } else {
    ImagePreview->setPixmap(picture);
    FPictureSize = picture.deviceIndependentSize().toSize();
    ImagePreview->resize(FPictureSize);
  }
  // Client size: the picture with room around it, at least 360 wide, within the screen.
  QSize client(std::max(360, FPictureSize.width() + 50), FPictureSize.height() + 80);
  // A 1000 x 700 picture asks for 1050 x 780; on a screen with 1000 x 800 available it gets 900 x
  // 720 and is scrolled. Without a picture FPictureSize is still (-1, -1), which gives 360 x 79.
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableSize() * 9 / 10;
    client = client.boundedTo(room);
  }
  resize(client);
}

void TZvFormImagePreview::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on Escape; accepting gives the caller the same result as the OK button.
  if (event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  TZvCustomForm::keyPressEvent(event);
}
