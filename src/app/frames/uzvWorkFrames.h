// src/app/frames: the registry of the work frames with the placeholder that stands in for a frame
// not built yet, the step toolbar, the frames' registrations and the back-office frame's header.
//
// The main window's work frames: the fixed table of the seven frames in tab order, the
// registry of frame classes that the windows of the program fill, and the placeholder that
// stands in for a class nobody registered.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QWidget;

struct TZvWorkFrameRow {
  int FrameID;
  const char* ClassName;
  const char* Title;   // translated when the frame is made
  const char* Comment; // kept as written
  bool AllowPrev;
  bool AllowNext;
  bool ShowToolbar;
  const char* LogLine; // logged before the frame is made
};

// The seven rows in tab order: 10, 20, 30, 55, 40, 45, 50.
const QList<TZvWorkFrameRow>& WorkFrameTable();

// Makes a frame owned by owner.
using TZvWorkFrameFactory = std::function<TZvCustomMainForm*(QWidget* owner)>;

// Registers the class of a frame by its class name ("TZvMainFrameTopics"); an empty factory
// removes it. A later registration replaces an earlier one.
void RegisterWorkFrameClass(const QString& className, TZvWorkFrameFactory factory);
// The factory of a class name: the registered one, else one that makes a placeholder.
TZvWorkFrameFactory FindWorkFrameClass(const QString& className);
// Whether a class of that name is registered.
bool IsWorkFrameClassRegistered(const QString& className);
// Forgets every registration.
void ClearWorkFrameClasses();

// A frame whose class is not built yet: it shows its title and comment.
class TZvPlaceholderFrame : public TZvCustomMainForm {
  Q_OBJECT
public:
  explicit TZvPlaceholderFrame(QWidget* owner = nullptr);
  void OnActivate(bool bActivate, int Tag) override;

  QLabel* lblTitle;
  QLabel* lblComment;
};
