// The chart object of a paragraph: axis labels and data series stored in the brick value,
// drawn in the browser by the chart script "_scripts/chart/chart-min.js" (Chart.js 1 with
// the page functions cChart and cChartAnim). Missing data falls back to the sample chart of
// the interface language.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The per-language axis labels, one per line.
void BrickVal_SetChartLabels(TZvTopic& topic, TXMLTag* brickVal, const QString& labels);
// The labels, one per line; the sample's labels when none are stored.
QString BrickVal_GetChartLabels(TZvTopic& topic, TXMLTag* brickVal);
// One property ("label", "color" or "data") of the series at index (from 0); the sample's
// when the series or the property is missing.
QString BrickVal_GetChartData(TZvTopic& topic, TXMLTag* brickVal, int index, const QString& name);
// That property of every series, each followed by a line break; the two sample series when
// none are stored.
QString BrickVal_GetChartDataset(TZvTopic& topic, TXMLTag* brickVal, const QString& name);
// Removes every series.
void BrickVal_ResetChartData(TZvTopic& topic, TXMLTag* brickVal);
// Appends a series with its per-language name, its colour "rgb(r,g,b)" and its values.
void BrickVal_AddChartData(TZvTopic& topic, TXMLTag* brickVal, const QString& name, const QString& color,
                           const QString& values);

// The canvas of the chart (with its script on design pages); objW := the width + "px". The
// data statement and the drawing call go into the page's document-ready script.
QString BrickVal_GenerateChart(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
