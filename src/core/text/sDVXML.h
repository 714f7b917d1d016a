// The XML document store: every persistent document of the program (site file, media
// library, payment and shipment descriptions, polls, calendar events, ...) is a tree of
// TXMLTag nodes addressed by dotted paths such as "site.shopcart.deliveryemail".
//
// Settings live in leaf elements; attributes carry identifiers and markers (uid, type,
// used). Every value is text; the typed accessors fix the text forms of numbers, Booleans,
// colours and dates. TXMLParser is one whole document with its XML declaration and,
// optionally, the file it was read from and is written to.
//
// The writer's bytes are relied upon by other parts of the program (they search generated
// documents for literal forms such as `<youtube used = "yes">`), so the layout is fixed:
// CR LF line breaks, one TAB per level, ` = ` between attribute name and value.
//
// The reader is lenient rather than a general XML parser: it reads what the writer
// produces plus single quotes, bare attribute values, closing tags in any letter case and
// missing closing tags. It passes over comments and knows no CDATA or document types.
//
// Nothing here keeps process-wide state; a tree is used from one thread at a time.
#pragma once

#include "sDVFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;

// One attribute: name and value.
struct THashElement {
  QString Key;
  QString Value;
};

// An ordered attribute map. Keys are unique without regard to letter case and keep the
// spelling of their first insertion; pairs keep their insertion order; no pair has an
// empty key or an empty value (setting a value to the empty text removes the pair).
class THash {
public:
  // The value of the key (letter case ignored); empty when absent.
  QString GetValue(const QString& Key) const;
  // Replaces the value in place, or appends a new pair; an empty value removes the pair.
  void SetValue(const QString& Key, const QString& Value);
  void Clear() { FArr.clear(); }

  const QList<THashElement>& Arr() const { return FArr; }
  QStringList Keys() const;
  QStringList Attr() const;
  int Count() const { return int(FArr.size()); }
  bool Empty() const { return FArr.isEmpty(); }

private:
  friend class TXMLTag;
  template <class> friend class TXMLReaderOf;
  // Appends without looking for the key (the caller knows it is new and non-empty).
  void Append(const QString& Key, const QString& Value) { FArr.append({Key, Value}); }
  QList<THashElement> FArr;
};

class TXMLTag;
// Result of the multi-node lookups, in document order; does not own the nodes.
using TXMLTags = QList<TXMLTag*>;

// Tokens of the reader.
enum TXMLMarker {
  xmlOpenTag,       // "<" not followed by "/"
  xmlCloseTagShort, // "/>"
  xmlCloseTag,      // ">"
  xmlCloseTagLong,  // "</" name ">"
  xmlEOF,           // end of the text
  xmlIdentifier,    // anything else: a name, an attribute or text
  xmlunknown        // never produced
};

// Raised by FindTag when it would give a parentless node a second child, and by the file
// constructors of TXMLParser when a file cannot be read or is damaged.
class EXMLError : public std::runtime_error {
public:
  explicit EXMLError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  const QString& Message() const { return FMessage; }

private:
  QString FMessage;
};

// One element: a name, attributes, a text and ordered children, which it owns. Deleting a
// node deletes its subtree and takes it out of its parent's children.
class TXMLTag {
public:
  // A node with the given parent but not yet among its children (AddChild does both).
  explicit TXMLTag(TXMLTag* AParent = nullptr);
  virtual ~TXMLTag();
  TXMLTag(const TXMLTag&) = delete;
  TXMLTag& operator=(const TXMLTag&) = delete;

  // Deletes every child (the last first), every attribute and the text; the name stays.
  virtual void Clear();

  // Nodes made by the reader share blocks of memory, each freed with its last node; other
  // nodes (and documents) are allocated one by one. Either kind is deleted as usual.
  static void* operator new(std::size_t ASize);
  static void operator delete(void* APtr) noexcept;

  // --- structure ---
  const QString& Name() const { return FName; }
  void SetName(const QString& AName); // a plain rename
  TXMLTag* Parent() const { return FParent; }
  // Moves the node to the end of ANewParent's children. Nothing happens when the node
  // has no parent or ANewParent is none.
  void SetParent(TXMLTag* ANewParent);
  const TXMLTags& Children() const { return FChildren; }
  int Count() const { return int(FChildren.size()); }
  TXMLTag* Child(int AIndex) const { return FChildren.at(AIndex); }

  // Appends a new last child with this name and text.
  TXMLTag* AddChild(const QString& AName, const QString& AText = QString());
  // Deletes the node at the path (no creation); nothing when there is none or the path is
  // empty.
  void DeleteTag(const QString& APath);
  // Swaps the places of two direct children; false when either is not a direct child or
  // both stand at the same place.
  bool ExchangeTags(TXMLTag* ATag1, TXMLTag* ATag2);

  // --- attributes ---
  const THash& Attributes() const { return FAttributes; }
  QString GetAttr(const QString& AAttr) const { return FAttributes.GetValue(AAttr); }
  void SetAttr(const QString& AAttr, const QString& AValue) { FAttributes.SetValue(AAttr, AValue); }
  QStringList AttrNames() const { return FAttributes.Keys(); }

  // --- paths and lookups ---
  // The node at a dotted path below this one. Segments match child names with only the
  // ASCII letters folded; the first match wins; a trailing "." is ignored; an empty path is
  // the node itself. With creation, missing segments are appended as new last children;
  // raises EXMLError when that would give a parentless node that already has one child a
  // second one (a document keeps one root element).
  TXMLTag* FindTag(const QString& APath, bool CreateIfNotExists = false);
  const TXMLTag* FindTag(const QString& APath) const;
  // Direct children named exactly ATag (letter case counts).
  TXMLTags FindTags(const QString& ATag) const;
  // The LAST direct child named ATag whose attribute AAttr equals AValue exactly (an empty
  // AValue matches children without the attribute).
  TXMLTag* FindAttrTag(const QString& ATag, const QString& AAttr, const QString& AValue) const;
  // All such children; with bAddEmptyAttr also those whose attribute is empty or missing.
  TXMLTags FindAttrTags(const QString& ATag, const QString& AAttr, const QString& AValue,
                        bool bAddEmptyAttr = false) const;
  // Direct children named ATag that have a node at sub-path AValTag whose stored text
  // equals AValue.
  TXMLTags FindValTags(const QString& ATag, const QString& AValTag, const QString& AValue) const;
  // Place of a direct child (0 first), -1 when it is not one.
  int GetTagIndex(const TXMLTag* ATag) const;
  // Number of children before ATag with exactly its name; -1 when it is not a child.
  int GetSiblingIndex(const TXMLTag* ATag) const;
  // True when ATag is this node or lies below it.
  bool TagExists(const TXMLTag* ATag) const;

  // --- deletion watch ---
  // A node that something outside the document keeps a reference to (the numbers by which
  // design pages name elements) is marked watched; when a watched node is deleted (alone or
  // with its parent's subtree, on any thread), the deletion hook hears of it first, so that
  // the reference is dropped before the address can be reused. Unmarked nodes cost nothing.
  using TDeletionHook = void (*)(const TXMLTag* ATag);
  static void SetDeletionHook(TDeletionHook AHook);
  void MarkWatched() { FWatched = true; }
  bool Watched() const { return FWatched; }

  // --- typed values of the node itself ---
  const QString& AsString() const { return FText; }
  void SetAsString(const QString& AValue) { FText = AValue; }
  int AsInteger() const;
  void SetAsInteger(int AValue);
  double AsFloat() const;
  void SetAsFloat(double AValue);
  bool AsBoolean() const { return FText == QLatin1String("1"); }
  void SetAsBoolean(bool AValue);
  // Colour values: red in the lowest byte, then green and blue; negative values are system
  // colours; 0x1FFFFFFF is "transparent".
  int AsColor() const;
  void SetAsColor(int AValue);
  // Kept as the children year, month, day, hour, minute, second.
  QDateTime AsDateTime() const;
  void SetAsDateTime(const QDateTime& AValue);

  // --- typed values at a path: reads create nothing, writes create the path ---
  // The default applies only when the node is missing (ReadColor: also when it is empty).
  QString ReadString(const QString& APath, const QString& ADefault = QString()) const;
  int ReadInteger(const QString& APath, int ADefault = 0) const;
  double ReadFloat(const QString& APath, double ADefault = 0) const;
  bool ReadBool(const QString& APath, bool ADefault = false) const;
  int ReadColor(const QString& APath, int ADefault) const;
  QDateTime ReadDateTime(const QString& APath, const QDateTime& ADefault = NullDateTime()) const;
  // Line breaks (CR LF or LF) are stored as "{CRLF}"; a lone CR is dropped.
  void WriteString(const QString& APath, const QString& AValue);
  void WriteInteger(const QString& APath, int AValue);
  void WriteFloat(const QString& APath, double AValue);
  void WriteBool(const QString& APath, bool AValue);
  void WriteColor(const QString& APath, int AValue);
  void WriteDateTime(const QString& APath, const QDateTime& AValue);

  // The zero date-time, 1899-12-30 00:00:00: what an unreadable stored date gives.
  static QDateTime NullDateTime();

  // --- text form ---
  // Appends this element and its subtree; ATab is this element's indentation.
  void GenerateXML(QString& AResult, const QString& ATab = QString()) const;
  // Reads one element into this node, replacing its name, attributes, text and children.
  // APos is 1-based and is advanced past what was read.
  bool ParseXML(const QString& AData);
  bool ParseXML(const QString& AData, int& APos);
  // Entity coding of texts and attribute values.
  static QString EncodeXMLEntities(const QString& AString);
  static QString DecodeXMLEntities(const QString& AString);
  // Copies the element at APathSrc through its text form into the element at APathDst
  // (created on demand; it keeps its name), then deletes the source. None when the source
  // does not exist. The two paths must not lie one inside the other.
  TXMLTag* MoveTag(const QString& APathSrc, const QString& APathDst);

  // --- the reader's lexer; positions are 1-based ---
  static QChar SkipSpaces(const QString& AData, int& APos);
  static QChar CharAt(const QString& S, int APos);
  TXMLMarker WhatNext(const QString& AData, int& APos, int& ANext) const;
  static QString ParseString(const QString& AData, int& APos);
  static QString ParseStringValue(const QString& AData, int& APos, QChar EndChar);
  bool ParseName(const QString& AData, int& APos);
  bool ParseValue(const QString& AData, int& APos);
  // True when this node or an ancestor bears the name (letter case ignored).
  bool TagNameExists(const QString& AName) const;

protected:
  QString FName;
  QString FText;
  THash FAttributes;
  TXMLTag* FParent = nullptr;
  TXMLTags FChildren;

private:
  template <class> friend class TXMLReaderOf;
  friend class TXMLParser;
  struct NameIndex;
  struct TBlock;
  // A node in the reader's current block (a new block when it is full).
  static void* operator new(std::size_t ASize, TBlock*& ACurrent);
  static void operator delete(void* APtr, TBlock*& ACurrent) noexcept;
  static void ReleaseBlock(TBlock* ABlock) noexcept;
  TXMLTag* FindChild(QStringView ASegment) const;
  void AppendChild(TXMLTag* AChild);
  void DetachChild(TXMLTag* AChild);
  void RemoveChildAt(qsizetype AIndex);
  void DropIndex() const;
  // Lookup table of the children by name, built on demand for nodes with many children;
  // FIndexReady publishes it to readers on other threads once built.
  mutable std::unique_ptr<NameIndex> FIndex;
  mutable std::atomic<NameIndex*> FIndexReady{nullptr};

public:
  // Where the text of an element read with text between or after its children stood: the
  // text as read and, per child place, the length of text before that child. The writer
  // keeps that order while the text is the one read; children appended later come after
  // it. None for the usual elements (a text, or children, or a text before all children).
  struct TMixedText {
    QString Text;
    QList<qsizetype> At;
  };
  const TMixedText* MixedText() const { return FMixed.get(); }

private:
  std::unique_ptr<TMixedText> FMixed;
  bool FWatched = false;
};

// What a UTF-8 file read by TXMLParser::ParseUtf8File(file name) must be besides
// well-formed UTF-8; a file that is not is left to the caller's reading of its whole text.
struct TXMLFileCheck {
  // The encoding IsUtf8File judges the file's first bytes with (None: a UTF-8 byte-order
  // mark is wanted).
  TDVEncoding Encoding = TDVEncoding::None;
  // Bytes that, found anywhere in the file, refuse it.
  QByteArray Refuse;
  // Judges the file's first piece (its first megabyte, or the whole of a smaller file).
  std::function<bool(QByteArrayView)> AcceptStart;
};

// One document: the parentless node whose children are the top-level elements (one root
// element), whose text holds words found outside any element (normally none), plus the
// attributes of the XML declaration and an optional bound file.
class TXMLParser : public TXMLTag {
public:
  // An empty document, bound to no file. A document never has a parent.
  explicit TXMLParser(TXMLTag* AParent = nullptr);
  // A document bound to a file; the encoding is decided by a byte-order mark, else by the
  // declaration, else UTF-8 when the bytes are well-formed UTF-8 and the ANSI code page when
  // not (XmlFileEncoding, sDVFiles.h). Reads the file when it exists; raises EXMLError when
  // it cannot be read or is damaged (not XML, truncated).
  TXMLParser(const QString& AXMLFileName, bool ASaveOnDestroy);
  // The same in a given encoding (None: a byte-order mark decides, else ANSI).
  TXMLParser(const QString& AXMLFileName, TDVEncoding AEncoding, bool ASaveOnDestroy);
  // Saves first when SaveOnDestroy is set (a failure is logged).
  ~TXMLParser() override;

  // Writes the document to the bound file, UTF-8 without byte-order mark, atomically.
  // True when there is no file or it was written.
  bool DoSave();
  // Replaces the whole document by the reading of a text. False on a malformed
  // declaration (empty document) or element, and when the text ends inside an element
  // (the elements read so far stay).
  bool Parse(const QString& AData);
  // The same for the bytes of a file that IsWellFormedUtf8File accepts, read as
  // Parse(DecodeTextFile(bytes, UTF8)) reads them, without making the whole text first.
  bool ParseUtf8File(QByteArrayView ABytes);
  // The same for a file read a piece at a time, so that no copy of the whole file is held
  // (but for the topics of a large site file, read on threads from the rest of the file):
  // the reading of ParseUtf8File(LoadFileBytes(file)) when the file is well-formed UTF-8
  // that the check accepts. False, with the document to be read again the other way, for
  // any other file, one that cannot be read or changes size while it is read, and for what
  // the reading refuses. The file is only read.
  bool ParseUtf8File(const QString& AFileName, const TXMLFileCheck& ACheck);
  // The topics of a large site file ("site.topics") are read on several threads, each taking
  // at least this many (kDefaultTopicsPerThread; 0: one thread always). For tests.
  static constexpr int kDefaultTopicsPerThread = 128;
  static void SetParallelReading(int topicsPerThread);
  // How many documents had their topics read on threads so far (for tests).
  static int ThreadedReadings();
  // The whole document as text; sets the declaration's version and encoding first.
  QString Generate();
  // The same, encoded as UTF-8 (what DoSave writes).
  QByteArray GenerateUtf8();
  // The same UTF-8 written into the device while it is generated, without the whole text
  // in memory; false when the device refused any of it.
  bool GenerateUtf8(QIODevice* ADevice);

  THash& HeaderAttr() { return FHeader; }
  const THash& HeaderAttr() const { return FHeader; }
  const QString& XMLFileName() const { return FXMLFileName; }
  void SetXMLFileName(const QString& AFileName) { FXMLFileName = AFileName; }
  bool SaveOnDestroy() const { return FSaveOnDestroy; }
  void SetSaveOnDestroy(bool AValue) { FSaveOnDestroy = AValue; }

private:
  void LoadFile(TDVEncoding AEncoding);
  void SetDeclaration();
  QString FXMLFileName;
  bool FSaveOnDestroy = false;
  THash FHeader;
};
