// "Calendar events": the event list of a calendar topic with the details of the selected
// event (dates, weekdays, texts in the language being edited, colour, link to a topic), the
// commands that add, copy, move, sort and delete events, and the exchange with iCalendar
// files. It edits a working copy; OK writes it into the topic, Cancel leaves the topic as it
// was.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvICalendar.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TXMLParser;
class TXMLTag;
class TZvTopic;

// The colour labels of events: caption, stored label and the colour drawn.
struct TZvCalEventColor {
  const char* Caption;
  const char* Label;
  const char* Html;
};
extern const TZvCalEventColor CalEventColors[6];
// The colour drawn for a stored label ("#999999" for "default" and unknown labels).
QString CalEventColorHtml(const QString& label);

// The event list of a calendar topic as the dialog edits it, without a window: a working copy
// of the topic's "data.events" element, the changes the dialog's commands make to it, the
// per-language texts, the iCalendar exchange, and the copy written back on OK.
class TZvCalEvents {
public:
  // A copy of the topic's event list (the element is made in the topic when missing).
  explicit TZvCalEvents(TZvTopic& topic);
  ~TZvCalEvents();

  int Count() const;
  TXMLTag* Event(int index) const;  // none outside the list
  TXMLTag* EventsElement() const;
  bool Modified() const { return FModified; }
  void SetModified() { FModified = true; }

  // Per-language texts of an event ("summary", "description", "link.text"), read with the
  // site's fall-back to the main language.
  QString Text(int index, const QString& path, const QString& def = QString()) const;
  void SetText(int index, const QString& path, const QString& value);

  // A new event now, its texts under their bare names; its index.
  int Add(const QDateTime& now, const QString& summary, const QString& description);
  // A copy of an event appended (texts in the language being edited); its index, -1 when none.
  int Duplicate(int index);
  // Removes an event; the index to select afterwards (the one before, the first one when the
  // first went; -1 when the list is empty).
  int Delete(int index);
  // Exchanges an event with its neighbour; the event's new index (unchanged at the ends).
  int Move(int index, bool up);
  // Sorts by start: the latest first on the first call, the earliest first on the next, and
  // so on; events with equal starts keep their order.
  void Sort();

  // Appends the events of an iCalendar file; false with the reason when it could not be read
  // (nothing added then).
  bool Import(const QString& fileName, QString* error);
  // The events as iCalendar events, texts in the language being edited, as plain text.
  QList<TZvICalEvent> ICalEvents() const;

  // Writes the working copy into the topic when it was modified and marks the site modified.
  void WriteBack();

private:
  TZvTopic& FTopic;
  std::unique_ptr<TXMLParser> FEvents;
  bool FModified = false;
  bool FSortDescending = true;
};

class TZvDialogCalEvents : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogCalEvents(QWidget* owner, TZvTopic* topic);
  ~TZvDialogCalEvents() override;

  // Appends the events of an iCalendar file to the element; false with the reason when the
  // file could not be read.
  static bool ImportICSCal(const QString& fileName, TXMLTag* element, QString* error = nullptr);

  TZvCalEvents& Events() const { return *FEvents; }
  int Selected() const;
  void Select(int index);

  // The file dialogs of the import and the export: a file chosen, empty when cancelled.
  using TFileChooser = std::function<QString(const QString& title, const QString& folder, const QString& filter)>;
  void SetOpenFileChooser(TFileChooser chooser) { FOpenFile = std::move(chooser); }
  void SetSaveFileChooser(TFileChooser chooser) { FSaveFile = std::move(chooser); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The commands.
  void sbtAddEVClick();
  void sbtCopyEVClick();
  void sbtDeleteEVClick();
  void sbtMoveEVClick(bool up);
  void sbtSortEVClick();
  void sbtImportICSClick();
  void sbtExportICSClick();
  void btnOKClick();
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
  TFileChooser FOpenFile;
  TFileChooser FSaveFile;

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
};
