// The map editor: the marker's coordinates (a pasted pair is split, keys are filtered to what a
// coordinate takes, a coordinate out of bounds turns red and is not stored), title and text;
// the service (Google Maps or Leaflet OpenStreetMap), the map's width, height and zoom; for
// Google Maps its view, centre and markers. Typing refreshes the object once a burst of
// changes ends.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TDVLabel;

class TZvMapEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvMapEditor(const TZvObjectEditorContext& context);
  ~TZvMapEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::GMap; }
  void Build(QWidget* body) override;
  void Load() override;
  // A map has no list of entries.
  bool EditEntry(int) override { return false; }

 protected:
  // The coordinate edits' key filter.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CoordinateChanged(QLineEdit* edit);
  void WriteLater(const char* key, const QString& value);
  void SizeChanged();
  void ServiceChanged();
  static void ShowAddressHelp();

  QWidget* FPage = nullptr;
  QLineEdit* FLatitude = nullptr;
  QLineEdit* FLongitude = nullptr;
  QComboBox* FService = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QSpinBox* FZoom = nullptr;
  // The options of Google Maps only.
  QWidget* FGoogleOptions = nullptr;
  QLineEdit* FCenter = nullptr;
  QPlainTextEdit* FMarkers = nullptr;
  QComboBox* FView = nullptr;
  TDVLabel* FHelp = nullptr;
  QLineEdit* FTitle = nullptr;
  QPlainTextEdit* FText = nullptr;
};
