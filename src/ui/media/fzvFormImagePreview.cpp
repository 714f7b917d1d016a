/*
 * Reads the picture once, in the constructor, puts it into a label inside a scroll area and sizes
 * the window from the image that was read.
 */
#include "fzvFormImagePreview.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

TZvFormImagePreview::TZvFormImagePreview(QWidget* owner, const QString& pictureFile) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvFormImagePreview"));
  setWindowTitle(QFileInfo(pictureFile).fileName());
  setSizeGripEnabled(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setAlignment(Qt::AlignCenter);
  ScrollBox->setBackgroundRole(QPalette::Base);
  QPalette white = ScrollBox->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Window, Qt::white);
  ScrollBox->setPalette(white);
  ScrollBox->setAutoFillBackground(true);
  imgPicture = new QLabel(ScrollBox);
  imgPicture->setObjectName(QStringLiteral("imgPicture"));
  imgPicture->setAlignment(Qt::AlignCenter);
  QImageReader reader(pictureFile);
  // Applies the orientation stored in the file, so the window size below is that of the turned
  // picture.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  FLoaded = !image.isNull();
  imgPicture->setPixmap(QPixmap::fromImage(image));
  // The pixmap must be set before this call, because the scroll area gives the label its size hint
  // here.
  ScrollBox->setWidget(imgPicture);
  column->addWidget(ScrollBox);
  FormCreated();

  // The picture's size plus the frame, within most of the screen.
  QSize wanted = image.size() + QSize(24, 24);
  if (const QScreen* screen = owner ? owner->screen() : this->screen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  // The minimum is applied last and wins over the screen limit. An unreadable picture ends up at
  // 320 by 240; one of 3000 by 2000 on an available area of 1920 by 1080 gives 1728 by 972.
  resize(wanted.expandedTo(QSize(320, 240)));
}
