// "Calendar events": the event list of a calendar topic with the details of the selected
// event (dates, weekdays, texts in the language being edited, colour, link to a topic), the
// commands that add, copy, move, sort and delete events, and the exchange with iCalendar
// files. It edits a working copy; OK writes it into the topic, Cancel leaves the topic as it
// was.
#pragma once

#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TZvCalEvents;
class TZvTopic;

class TZvDialogCalEvents : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogCalEvents(QWidget* owner, TZvTopic* topic);
  ~TZvDialogCalEvents() override;

  // Appends the events of an iCalendar file to the element; false with the reason when the
  // file could not be read.
  static bool ImportICSCal(const QString& fileName, class TXMLTag* element, QString* error = nullptr);

  TZvCalEvents& Events() const { return *FEvents; }
  int Selected() const;
  void Select(int index);

  // The commands.
  void sbtAddEVClick();
  void sbtCopyEVClick();
  void sbtDeleteEVClick();
  void sbtMoveEVClick(bool up);
  void sbtSortEVClick();
  void sbtImportICSClick();
  void sbtExportICSClick();
  void btnOKClick();

  // Seams (tests answer here): the file dialogs, a file chosen or empty when cancelled.
  std::function<QString(const QString& title, const QString& folder, const QString& filter)> FOpenFile;
  std::function<QString(const QString& title, const QString& folder, const QString& filter)> FSaveFile;

  QListWidget* lbxEvents;
  QWidget* pnlEVDetails;
  QDateEdit *dtpEVStart, *dtpEVEnd;
  QLabel* lblDays;
  QCheckBox* chkEVDay[7];
  QLineEdit* edtEVSummary;
  QPlainTextEdit* mmoEVDesc;
  QComboBox* clbEVColor;
  QCheckBox* chkEVUseLink;
  QWidget* pnlEVLink;
  QComboBox* cbxEVLinkTopics;
  QLineEdit* edtEVLinkText;
  QToolButton *sbtAddEV, *sbtCopyEV, *sbtImportICS, *sbtExportICS, *sbtMoveEVUp, *sbtMoveEVDown, *sbtSortEV, *sbtDeleteEV;
  QPushButton *btnOK, *btnCancel;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Recount(int select);
  void ShowSelected();
  void UpdateDaysVisibility();
  void RefreshRow(int index);
  QString RowText(int index) const;
  QString DefaultLinkText() const;
  void StartChanged();
  void EndChanged();
  void DaysChanged();
  void LinkChanged();

  TZvTopic* FTopic;
  std::unique_ptr<TZvCalEvents> FEvents;
  bool FUpdating = false;
};
