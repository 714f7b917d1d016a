// Small helpers the frames and dialogs share to make their controls: captioned check boxes,
// toolbar buttons with the program's icons, the foldable sections of an options panel.
#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

#include "sDVGettext.h"
#include "uzvNamedWidget.h"

// A check box with its translated caption (marked with ZvTrNoop where it is written).
inline QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

class QFormLayout;
class QToolButton;

// The size of the topic list's and the toolbars' icons: 26 pixels at 144 dpi, at the logical
// resolution of widget (of the screen without one).
int TopicListIconSize(const QWidget* widget);

// An icon of the program's collection drawn at size (logical pixels) for a device pixel
// ratio, in the colour scheme's icon colour; null for an unknown name.
QPixmap TopicListIcon(const QString& name, int size, qreal devicePixelRatio);

// A flat toolbar button with its hint (already translated or marked) and an icon of the
// program's set.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint, const char* icon);

// A section of the topic options panel: its title button (when titleName is given, stored in
// *title) above its body, whose rows are a form. The section is added to host's layout.
QWidget* MakeOptionSection(QWidget* host, const char* name, QToolButton** title = nullptr,
                           const char* titleName = nullptr, const QString& caption = QString());
// The body of a section and its form.
QWidget* SectionBody(const QWidget* section);
QFormLayout* SectionForm(const QWidget* section);
