// The data of a chart object as its data dialog edits it: the categories (the labels along
// the axis), and the datasets, each with its label, colour and one value per category. Read
// from a brick value (the sample chart when it holds none) and written back in one step:
// the datasets are rebuilt, values the user did not change keep their stored text, and the
// labels other languages held for a dataset stay with it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVColorText.h"

class TXMLTag;
class TZvTopic;

// The colours new datasets take, by row index modulo 27.
extern const char* const DefaultChartColors[27];

// A stored colour "rgb(r,g,b)"; a part that is not an integer counts as 255.
TColorValue ChartColorFromRgb(const QString& stored);
// The stored form of a colour: "rgb(r,g,b)" in decimal without spaces.
QString ChartColorToRgb(TColorValue color);
// A typed value as stored: a decimal number with "." (a leading "-" allowed), without
// leading zeros; anything else "0".
QString ChartValue(const QString& typed);

struct TZvChartDataset {
  QString Label;
  TColorValue Color = 0;
  // One text per category, as shown; Stored holds what was read, "" for a new value.
  QStringList Values, Stored;
  // The label elements of the other languages ("label-xx" and the main language's "label"),
  // name and text, as read.
  QList<QPair<QString, QString>> OtherLabels;
};

// A chart's data as its dialog edits it: a plain record with the steps that read, write and
// reshape it.
struct TZvChartData {
  // Types "bar", "radar" and "line" show every category; the others one series of slices.
  QString Type;
  bool MultiDataset = true;
  QStringList Categories;
  QList<TZvChartDataset> Datasets;

  void Read(TZvTopic& topic, TXMLTag* brickVal);
  // Rebuilds the chart's labels and datasets.
  void Write(TZvTopic& topic, TXMLTag* brickVal) const;

  // A new dataset at the end: its label the translated "Dataset" (or "Label") and its index,
  // its colour the default of its index, "0" for every category. Its index.
  int AddDataset();
  // Removes a dataset; never the last one.
  bool RemoveDataset(int index);
  // A new category at the end with the value "0" in every dataset.
  void AddCategory(const QString& name);
  // Removes a category; never the last one.
  bool RemoveCategory(int index);
};
