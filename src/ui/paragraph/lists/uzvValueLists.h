// The value lists of paragraph objects: percentages, key figures, price plans, ratings, cards,
// timeline events, links and form fields. Each list is an ordered run of entry elements in a
// container below the object's element of the brick value. A TZvValueListModel shows one list
// as a table (the list views of the paragraph editor only show it) and carries out the moves
// every list editor shares: where a new entry goes, duplicates, deletions and moves. The
// XML is the only store: a refill rebuilds the rows from it.
#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "uzvParagraphObjects.h"

class TXMLTag;
class TZvSite;

enum class TZvValueList { Percent, KeyFigure, PlanPrice, Rating, Card, Timeline, Link, FormField };

struct TZvValueListDef {
  TZvValueList Kind;
  const char* Container;    // path below the brick value, its first segment the object's element
  const char* Entry;        // entry element name (exact)
  QList<const char*> Columns;
  TZvParaObject Object; // the object whose entries the list holds
};

const TZvValueListDef& ValueListDef(TZvValueList kind);
// All eight, in the order of the enumeration.
const QList<TZvValueList>& AllValueLists();

// The row a list selects after a fill: selectRow (the entry asked for) when it is a row;
// else the remembered row, or the last one when that lies beyond; then, with fallBackToFirst,
// the first row. -1 for an empty list (and without fall-back for a negative remembered row).
int ValueListSelection(int rows, int remembered, int selectRow, bool fallBackToFirst = true);

// A text with its line breaks shown as spaces.
QString OneLine(QString text);

class TZvValueListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The value of an entry element and its form field icon (Qt::UserRole + 1).
  static constexpr int EntryRole = Qt::UserRole;
  static constexpr int IconIndexRole = Qt::UserRole + 1;

  explicit TZvValueListModel(TZvValueList kind, QObject* parent = nullptr);

  TZvValueList Kind() const { return FKind; }
  const TZvValueListDef& Def() const { return ValueListDef(FKind); }

  // Binds the model to a brick value (none clears it) and the site whose language rule
  // applies; rows are read at the next Refill.
  void Bind(TXMLTag* brickVal, TZvSite* site);
  TXMLTag* BrickVal() const { return FBrickVal; }
  // Rebuilds the rows from the XML. The container is created when missing.
  void Refill();

  // The container (created on demand) and its entries in document order.
  TXMLTag* Container() const;
  QList<TXMLTag*> Entries() const;
  TXMLTag* Entry(int row) const;
  int RowOf(const TXMLTag* entry) const;

  // Cell texts as the list shows them.
  QString Cell(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Sets how a field-type icon number becomes a picture (link and form-field rows show one);
  // none by default.
  void SetFieldTypeIcon(std::function<QVariant(int)> icon) { FFieldTypeIcon = std::move(icon); }

  // --- per-language values of the bound site ---
  QString ReadLoc(const TXMLTag* entry, const QString& key, const QString& def = QString()) const;
  void WriteLoc(TXMLTag* entry, const QString& key, const QString& value) const;

  // --- the shared editing steps; each changes the XML only (the caller refills) ---
  // A new entry element appended at the end of the container.
  TXMLTag* AppendEntry();
  // Moves the entry, by exchanges with its preceding sibling, to directly after the entry of
  // row afterRow; nothing when afterRow is not a row.
  void PlaceAfter(TXMLTag* entry, int afterRow);
  // A complete copy of the entry of the row, appended last; none when row is not a row.
  TXMLTag* Duplicate(int row);
  // Removes the entry of the row; true when it was one.
  bool Remove(int row);
  // Exchanges the entry of the row with its neighbour (delta -1 or +1); the entry's new row,
  // -1 when nothing moved (no such row, or an end).
  int Move(int row, int delta);
  // The question asked before the entry of the row is deleted.
  QString DeleteQuestion(int row) const;

private:
  QString Caption(const TXMLTag* entry) const;
  QString Other(const TXMLTag* entry, int column) const;
  QString TimelineDate(const TXMLTag* entry) const;
  QString LinkTarget(const TXMLTag* entry, int* icon) const;

  TZvValueList FKind;
  TXMLTag* FBrickVal = nullptr;
  TZvSite* FSite = nullptr;
  QList<TXMLTag*> FRows;
  std::function<QVariant(int)> FFieldTypeIcon;
};

// A form field's type text and icon (of the 18 field-type icons) as its list shows them.
QString FormFieldTypeText(const TXMLTag* field, int* icon);
