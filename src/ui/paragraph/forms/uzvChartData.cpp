/*
 * Turns the stored text of a chart into lists that can be edited, and back. Read splits the label,
 * colour and value lines into categories and datasets, the add and remove methods reshape these in
 * memory, and Write clears the stored chart and adds everything again. The brick value is changed
 * only by Write. Throughout, position i in the Values and Stored of a dataset belongs to category
 * i, so a change to the categories must be made in every dataset too.
 */
#include "uzvChartData.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvChartObject.h"
#include "uzvSite.h"
#include "uzvTopic.h"

// AddDataset takes the colours by position, so their order decides what new datasets look like.
// The size 27 is repeated in its modulo and in the header, and all three must change together.
const char* const DefaultChartColors[27] = {
    "#dcdcdc", "#97bbcd", "#00904B", "#64BD4F", "#E13987", "#F191BA", "#FEEA65", "#E04836", "#F39D41",
    "#8D5924", "#5696BC", "#2F5168", "#257E78", "#40B8AF", "#6C2D58", "#B2577A", "#F6B17F", "#72CBDB",
    "#55134E", "#A0596B", "#FEC343", "#EF7351", "#404040", "#847C6A", "#A68D5D", "#818286", "#BCBDC1"};

namespace {

// The hyphen is part of the prefix, so a name such as "labels" is not taken for a label.
bool IsLabelTag(const QString& name) {
  return name.compare(QLatin1String("label"), Qt::CaseInsensitive) == 0 ||
         name.startsWith(QLatin1String("label-"), Qt::CaseInsensitive);
}

// Looks at direct children only, and gives null when none has the name.
TXMLTag* ChildNamed(const TXMLTag* tag, const QString& name) {
  for (TXMLTag* c : tag->Children())
    if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

} // namespace

// Strips the wrapper and blanks, then takes the three parts in turn. "rgb(300, 10, x)" becomes
// "300,10,x" and gives 255, 10, 255: the first is clamped and the last is not a number.
TColorValue ChartColorFromRgb(const QString& stored) {
  QString inner = stored;
  inner.remove(QStringLiteral("rgb(")).remove(u')').remove(u' ');
  int parts[3];
  for (int& p : parts) {
    bool ok = false;
    const int n = ExtractQuotedField(inner, u',', QString()).toInt(&ok);
    // Beyond a byte it cannot be a colour part: the nearest one is shown.
    p = ok ? qBound(0, n, 255) : 255;
  }
  return RgbToColor(parts[0], parts[1], parts[2]);
}

QString ChartColorToRgb(TColorValue color) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(ColorRed(color)).arg(ColorGreen(color)).arg(ColorBlue(color));
}

// Examples: " -007.50 " gives "-7.50", ".5" gives "0.5", "12." gives "12", and "1,5" gives "0"
// because only a point separates decimals. Zeros at the end of the fraction are kept.
QString ChartValue(const QString& typed) {
  static const QRegularExpression number(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
  const QRegularExpressionMatch m = number.match(typed.trimmed());
  // The pattern alone would also accept an empty text, "-" and ".", so at least one digit is
  // required.
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return QStringLiteral("0");
  QString whole = m.captured(2);
  while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
  if (whole.isEmpty()) whole = QStringLiteral("0");
  const QString fraction = m.captured(3);
  const QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
  // A minus sign is kept only before a value other than zero: "-0.0" gives "0.0".
  const bool nonZero = out.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return !m.captured(1).isEmpty() && nonZero ? u'-' + out : out;
}

void TZvChartData::Read(TZvTopic& topic, TXMLTag* brickVal) {
  Categories.clear();
  Datasets.clear();
  if (!brickVal) return;
  Type = brickVal->ReadString(QStringLiteral("chart.type"), QStringLiteral("bar"));
  MultiDataset = Type == QLatin1String("bar") || Type == QLatin1String("radar") || Type == QLatin1String("line");
  // Empty lines at the end are dropped so that they do not count as categories. Empty ones in
  // between stay, because removing them would shift the values that follow.
  Categories = TextToLines(BrickVal_GetChartLabels(topic, brickVal));
  while (!Categories.isEmpty() && Categories.last().isEmpty()) Categories.removeLast();
  const QStringList labels = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("label")));
  const QStringList colors = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("color")));
  const QStringList values = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("data")));
  const TXMLTag* stored = brickVal->FindTag(QStringLiteral("chart.dataset"));
  TZvSite* site = topic.ParentSite();
  // Reads give one line per dataset; the count is the number of label lines.
  const int count = stored && stored->Count() > 0 ? stored->Count() : 2;
  for (int k = 0; k < count; ++k) {
    TZvChartDataset d;
    d.Label = labels.value(k);
    d.Color = ChartColorFromRgb(colors.value(k));
    // Splitting an empty text would give one empty value instead of none, so that case is handled
    // apart.
    const QStringList v = values.value(k).isEmpty() ? QStringList() : values.value(k).split(u',');
    // Each dataset is fitted to the number of categories. With three categories, "3,4" gives the
    // values 3, 4, 0 and the stored texts 3, 4 and empty; surplus values are dropped.
    for (int i = 0; i < Categories.size(); ++i) {
      d.Values << (i < v.size() ? v.at(i) : QStringLiteral("0"));
      d.Stored << (i < v.size() ? v.at(i) : QString());
    }
    if (stored && k < stored->Count()) {
      // The language being edited writes its own label again.
      const QString current = QStringLiteral("label") + (site ? site->FML_LangISO639Ext : QString());
      for (const TXMLTag* c : stored->Child(k)->Children())
        if (IsLabelTag(c->Name()) && c->Name().compare(current, Qt::CaseInsensitive) != 0)
          d.OtherLabels << qMakePair(c->Name(), c->AsString());
    }
    Datasets << d;
  }
}

// The reset must come first, as labels and datasets are then added from nothing. Label elements of
// other languages are put back from what Read kept.
void TZvChartData::Write(TZvTopic& topic, TXMLTag* brickVal) const {
  if (!brickVal) return;
  BrickVal_ResetChartData(topic, brickVal);
  QString labels;
  for (const QString& c : Categories) labels += c + kCrLf;
  BrickVal_SetChartLabels(topic, brickVal, labels);
  for (const TZvChartDataset& d : Datasets) {
    QStringList values;
    for (int i = 0; i < Categories.size(); ++i) {
      const QString v = d.Values.value(i);
      // A stored "1e3" left alone is written back as "1e3", while the same text typed as a new
      // value goes through ChartValue and becomes "0".
      values << (!d.Stored.value(i).isEmpty() && v == d.Stored.value(i) ? v : ChartValue(v));
    }
    BrickVal_AddChartData(topic, brickVal, d.Label, ChartColorToRgb(d.Color), values.join(u','));
    // The dataset just added is the last child, so this must directly follow
    // BrickVal_AddChartData. A label element it already has wins over the kept one, which avoids
    // duplicates.
    TXMLTag* data = brickVal->FindTag(QStringLiteral("chart.dataset"))->Children().last();
    for (const auto& other : d.OtherLabels)
      if (!ChildNamed(data, other.first)) data->AddChild(other.first, other.second);
  }
}

int TZvChartData::AddDataset() {
  // The count before the append is the index of the new dataset. With two present, the new one is
  // labelled "Dataset 2" in a multi-dataset chart and takes the third colour; index 27 starts the
  // colours over.
  const int n = int(Datasets.size());
  TZvChartDataset d;
  d.Label = (MultiDataset ? ZvTr("Dataset") : ZvTr("Label")) + u' ' + QString::number(n);
  d.Color = HexToColor(QString::fromLatin1(DefaultChartColors[n % 27]));
  for (int i = 0; i < Categories.size(); ++i) {
    d.Values << QStringLiteral("0");
    d.Stored << QString();
  }
  Datasets << d;
  return n;
}

bool TZvChartData::RemoveDataset(int index) {
  if (Datasets.size() <= 1 || index < 0 || index >= Datasets.size()) return false;
  Datasets.removeAt(index);
  return true;
}

void TZvChartData::AddCategory(const QString& name) {
  Categories << name;
  for (TZvChartDataset& d : Datasets) {
    d.Values << QStringLiteral("0");
    d.Stored << QString();
  }
}

bool TZvChartData::RemoveCategory(int index) {
  if (Categories.size() <= 1 || index < 0 || index >= Categories.size()) return false;
  Categories.removeAt(index);
  // The value and its stored text go together, otherwise later values would be compared with the
  // text of another category. The size checks allow for lists shorter than the categories.
  for (TZvChartDataset& d : Datasets) {
    if (index < d.Values.size()) d.Values.removeAt(index);
    if (index < d.Stored.size()) d.Stored.removeAt(index);
  }
  return true;
}
