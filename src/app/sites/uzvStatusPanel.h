// The end panel of the backup and restore pages: a bold title, the details and an OK button.
#pragma once

#include <QtCore/QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct TZvStatusPanel {
  QVBoxLayout* Layout;
  QLabel* Title;
  QLabel* Details;
  QPushButton* Ok;
};

// Fills `panel` with the three controls, named for the window's tests.
TZvStatusPanel BuildStatusPanel(QWidget* panel, const QString& titleName, const QString& detailsName,
                                const QString& okName);
