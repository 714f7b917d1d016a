// The numbers by which design pages name stored elements (a paragraph, a title, a table
// cell). A page sends the number back with an editing command; the number is never an
// address: it is handed out here and answers only for an element that is still in the
// loaded document, and a document loaded anew starts a new registry.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class TXMLTag;

class TZvElementRefs {
public:
  TZvElementRefs();
  ~TZvElementRefs();
  TZvElementRefs(const TZvElementRefs&) = delete;
  TZvElementRefs& operator=(const TZvElementRefs&) = delete;
  // The element's number in decimal, the same at every call while the document is loaded.
  QString RefOf(const TXMLTag* tag);
  // The element of a number, when it was handed out here and the element is still below
  // root; none otherwise (unknown numbers, texts that are no number, removed elements).
  // Costs as much as the element is deep, whatever the size of the document.
  TXMLTag* Resolve(const QString& ref, const TXMLTag* root) const;
  void Clear();

private:
 // A watched element is being deleted: its number is withdrawn from every registry.
 static void ElementDeleted(const TXMLTag* tag);
 QHash<const TXMLTag*, qint64> FIds;
 QHash<qint64, const TXMLTag*> FTags;
 qint64 FNext;
};
