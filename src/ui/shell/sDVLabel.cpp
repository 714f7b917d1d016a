/*
 * Gives labels link behaviour in two ways. TDVLabel turns mouse, focus and key events into an
 * underline and clicked(), with SetUnderline as the one place its font changes. TDVHtmlLabel runs
 * its markup through LabelMarkupToRichText, lets Qt draw the result and hands an activated link to
 * ShellOpenWebAddress.
 */
#include "sDVLabel.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include "uzvAppServices.h"
#include "uzvViewerLaunch.h"

TDVLabel::TDVLabel(QWidget* parent) : QLabel(parent) {}

void TDVLabel::SetHyperLink(bool value) {
  FHyperLink = value;
  setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A link is a command: it is reached with Tab like a button.
  setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
  if (!value) SetUnderline(false);
}

void TDVLabel::SetUnderline(bool on) {
  QFont f = font();
  // Hover and focus can both ask for a line that is already there; this spares a needless setFont.
  if (f.underline() == on) return;
  f.setUnderline(on);
  setFont(f);
}

void TDVLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (FHyperLink && isEnabled()) SetUnderline(true);
}

void TDVLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  // Focus keeps the underline when the mouse goes; focusOutEvent makes the opposite check with
  // underMouse().
  if (FHyperLink && isEnabled() && !hasFocus()) SetUnderline(false);
}

void TDVLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  if (FHyperLink && isEnabled()) SetUnderline(true);
}

void TDVLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  if (FHyperLink && !underMouse()) SetUnderline(false);
}

void TDVLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Keypad Enter carries KeypadModifier, so that bit is masked out; with Ctrl, Shift or Alt the
  // key goes to QLabel.
  if (FHyperLink && isEnabled() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    Q_EMIT clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void TDVLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A release after dragging off the label does not click.
  if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
    Q_EMIT clicked();
}

// One pass from left to right: i is the next unread character, and tags match in any letter case.
QString LabelMarkupToRichText(const QString& markup) {
  QString s;
  s.reserve(markup.size() + 32);
  qsizetype i = 0;
  const auto startsAt = [&](const char* tag) {
    return QStringView(markup).mid(i).startsWith(QLatin1String(tag), Qt::CaseInsensitive);
  };
  while (i < markup.size()) {
    if (markup.at(i) != u'<') {
      s += markup.at(i++);
      continue;
    }
    if (startsAt("<a:") || startsAt("<fc:")) {
      const bool link = startsAt("<a:");
      // For "<fc:red>" at i = 0, from is 4, close is 7, the value is "red" and the scan resumes at
      // 8.
      const qsizetype from = i + (link ? 3 : 4);
      const qsizetype close = markup.indexOf(u'>', from);
      // An unclosed tag is copied unchanged with all that follows it.
      if (close < 0) {
        s += markup.mid(i);
        break;
      }
      QString value = markup.mid(from, close - from).trimmed();
      // A raw quote would end the attribute early.
      value.replace(u'"', QStringLiteral("&quot;"));
      s += link ? QStringLiteral("<a href=\"%1\">").arg(value) : QStringLiteral("<font color=\"%1\">").arg(value);
      i = close + 1;
    } else if (startsAt("</fc>")) {
      s += QStringLiteral("</font>");
      i += 5;
    } else if (startsAt("<C>")) {
      s += QStringLiteral("<div align=\"center\">");
      i += 3;
    } else if (startsAt("</C>")) {
      s += QStringLiteral("</div>");
      i += 4;
    } else {
      // Only the '<' is copied here and the rest follows as plain characters, so "</a>" survives
      // to close a link.
      s += markup.at(i++);
    }
  }
  return s;
}

TDVHtmlLabel::TDVHtmlLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextBrowserInteraction);
  // With this on, Qt would open links itself instead of emitting linkActivated.
  setOpenExternalLinks(false);
  connect(this, &QLabel::linkActivated, this, [](const QString& link) { ShellOpenWebAddress(link); });
}

void TDVHtmlLabel::SetMarkup(const QString& markup) {
  FMarkup = markup;
  setText(LabelMarkupToRichText(markup));
}

bool ShellOpenWebAddress(const QString& address) { return OpenWebAddressOrTell(address); }

TDVLabel* NewLinkLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new TDVLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setText(QString::fromUtf8(caption));
  l->SetHyperLink(true);
  return l;
}
