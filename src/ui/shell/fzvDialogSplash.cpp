#include "fzvDialogSplash.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"

TZvDialogSplash* SplashForm = nullptr;
QProgressBar* SplashProgressBar = nullptr;

namespace {

const QColor kSplashColor(0x1b, 0x3a, 0x5c);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignCenter);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  return l;
}

} // namespace

TZvDialogSplash::TZvDialogSplash(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  // 630 pixels square at 144 pixels per inch.
  setFixedSize(420, 420);
  const bool wine = IsWine();
  // Under Wine the window stays opaque, and paintEvent then draws a bordered square instead of a
  // rounded plate.
  if (!wine) setAttribute(Qt::WA_TranslucentBackground);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  imgSplash = new QLabel(this);
  imgSplash->setObjectName(QStringLiteral("imgSplash"));
  imgSplash->setAlignment(Qt::AlignCenter);
  QFile logo(ProgramDataDir() + QStringLiteral("ui/pictures/01-zarvo.svg"));
  if (logo.open(QIODevice::ReadOnly)) imgSplash->setPixmap(RenderSVG(QString::fromUtf8(logo.readAll()), 220));
  lblVersion = MakeLabel(this, "lblVersion", QString());
  lblCopyright = MakeLabel(this, "lblCopyright", QStringLiteral("© 2026 The Zarvo developers. GPL-3.0-or-later."));
  lbl64bit = MakeLabel(this, "lbl64bit", QStringLiteral("64-bit"));
  lblDebug = MakeLabel(this, "lblDebug", QStringLiteral("- DEBUG BUILD -"));
  // A layout gives hidden widgets no room, so these two lines leave no gap while they stay hidden.
  lbl64bit->hide();
  lblDebug->hide();
  pgbSplash = new QProgressBar(this);
  pgbSplash->setObjectName(QStringLiteral("pgbSplash"));
  pgbSplash->setTextVisible(false);
  pgbSplash->setFixedHeight(wine ? 11 : 6);
  pgbSplash->setRange(0, 10);
  pgbSplash->setValue(0);
  {
    QPalette p = pgbSplash->palette();
    p.setColor(QPalette::Highlight, QColor(0x00, 0xff, 0x00));
    pgbSplash->setPalette(p);
  }
  layout->addWidget(imgSplash, 1);
  layout->addWidget(lblVersion);
  layout->addWidget(lbl64bit);
  layout->addWidget(lblDebug);
  layout->addWidget(lblCopyright);
  layout->addWidget(pgbSplash);
  {
    QPalette p = lbl64bit->palette();
    p.setColor(QPalette::WindowText, QColor(0x99, 0xcc, 0xff));
    lbl64bit->setPalette(p);
  }
  FormCreated();

  SplashForm = this;
  SplashProgressBar = pgbSplash;
  lblVersion->setText(ZvTr("Version") + u' ' + ZvVersionString() +
                      (IsPortable() ? ZvTr(" (portable edition)") : QString()));
  // The size is already final, so half of it is taken off the screen's centre: with 1920 by 1080
  // free, 959 - 209 and 539 - 209 put the corner at 750, 330.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TZvDialogSplash::~TZvDialogSplash() {
  // If another splash has replaced the pointers they are left alone. The bar is a child that the
  // base class deletes after this body, so its pointer has to be cleared here first.
  if (SplashForm == this) {
    SplashForm = nullptr;
    SplashProgressBar = nullptr;
  }
}

void TZvDialogSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSplashColor);
  if (testAttribute(Qt::WA_TranslucentBackground)) {
    painter.drawRoundedRect(rect(), 18, 18);
  } else {
    // Without a transparent window: a plain square with a blue border.
    painter.fillRect(rect(), kSplashColor);
    // A pen 2 wide straddles its path; the inset of 1 keeps the full border inside the window.
    painter.setPen(QPen(Qt::blue, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}
