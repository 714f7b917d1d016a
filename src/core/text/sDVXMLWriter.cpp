// The XML store's text form: elements and documents written as text, UTF-16 or UTF-8,
// and a document saved to its file.
#include "sDVXML.h"
#include "sDVXMLShared.h"

#include "uzvAppServices.h"

#include <QtCore/QSaveFile>

using namespace dvxml;

// --- TXMLTag: text form ---------------------------------------------------------------------

namespace {

// Size of an element's text form without entity expansion: a close estimate in one walk
// over the nodes, read by nothing but the lengths.
qsizetype EstimatedSize(const TXMLTag* t, qsizetype depth) {
  depth = std::min(depth, kMaxIndent);
  const QList<THashElement>& attrs = t->Attributes().Arr();
  const qsizetype attrLead = attrs.size() >= kAttrsOnOwnLines ? depth + 3 : 1;
  qsizetype size = 2 + depth + 1 + t->Name().size() + 2;
  for (const THashElement& a : attrs) size += attrLead + a.Key.size() + 5 + a.Value.size();
  if (t->Count() || !t->AsString().isEmpty()) {
    size += t->AsString().size() + 3 + t->Name().size();
    if (t->Count()) size += 2 + depth;
    for (const TXMLTag* c : t->Children()) size += EstimatedSize(c, depth + 1);
  }
  return size;
}

qsizetype EstimatedSize(const TXMLTags& elements) {
  qsizetype size = 64;
  for (const TXMLTag* c : elements) size += EstimatedSize(c, 0);
  return size + size / 32;
}

// Writes one element with its subtree. Each element starts on a line of its own, indented
// one TAB per level (up to kMaxIndent). An element holding both a text and children is
// written without any layout inside it (flat): its text right after the start tag, then its
// children, then the end tag, so that reading it gives back exactly that text; text that
// was read between or after the children goes back to its places (TMixedText).
template <class Out> void WriteElement(const TXMLTag* t, Out& out, QString& indent, bool flat = false) {
  if (!flat) {
    out.PutAscii("\r\n");
    out.Put(indent);
  }
  out.Put(QChar(u'<'));
  out.Put(t->Name());
  const QList<THashElement>& attrs = t->Attributes().Arr();
  const bool ownLines = !flat && attrs.size() >= kAttrsOnOwnLines;
  for (const THashElement& a : attrs) {
    if (ownLines) {
      out.PutAscii("\r\n");
      out.Put(indent);
      out.Put(QChar(u'\t'));
    } else {
      out.Put(QChar(u' '));
    }
    out.Put(a.Key);
    out.PutAscii(" = \"");
    PutEncoded(out, a.Value, true);
    out.Put(QChar(u'"'));
  }
  const TXMLTags& children = t->Children();
  if (children.isEmpty() && t->AsString().isEmpty()) {
    out.PutAscii("/>");
    return;
  }
  out.Put(QChar(u'>'));
  const TXMLTag::TMixedText* mixed = t->MixedText();
  if (mixed && mixed->Text == t->AsString() && mixed->At.size() == children.size()) {
    // Text between or after the children, as it was read: in its places again.
    const QString& text = t->AsString();
    qsizetype done = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
      const qsizetype at = std::clamp(mixed->At[i], done, text.size());
      PutEncoded(out, QStringView(text).sliced(done, at - done), false);
      done = at;
      WriteElement(children[i], out, indent, true);
    }
    PutEncoded(out, QStringView(text).sliced(done), false);
    out.PutAscii("</");
    out.Put(t->Name());
    out.Put(QChar(u'>'));
    return;
  }
  PutEncoded(out, t->AsString(), false);
  if (!children.isEmpty()) {
    if (flat || !t->AsString().isEmpty()) {
      for (const TXMLTag* c : children) WriteElement(c, out, indent, true);
    } else {
      const bool deeper = indent.size() < kMaxIndent;
      if (deeper) indent.append(QChar(u'\t'));
      for (const TXMLTag* c : children) WriteElement(c, out, indent);
      if (deeper) indent.chop(1);
      out.PutAscii("\r\n");
      out.Put(indent);
    }
  }
  out.PutAscii("</");
  out.Put(t->Name());
  out.Put(QChar(u'>'));
}

// The whole document: declaration, the document's own text, the top-level elements.
template <class Out>
void WriteDocument(const THash& header, const QString& text, const TXMLTags& elements, Out& out) {
  out.PutAscii("<?xml");
  for (const THashElement& a : header.Arr()) {
    out.Put(QChar(u' '));
    out.Put(a.Key);
    out.PutAscii("=\"");
    out.Put(a.Value);
    out.Put(QChar(u'"'));
  }
  out.PutAscii("?>\r\n");
  out.Put(text);
  QString indent;
  for (const TXMLTag* c : elements) WriteElement(c, out, indent);
}

} // namespace

void TXMLTag::GenerateXML(QString& AResult, const QString& ATab) const {
  QString indent = ATab;
  TUtf16Out out(AResult, EstimatedSize(TXMLTags{const_cast<TXMLTag*>(this)}) + ATab.size() * 16);
  WriteElement(this, out, indent);
}

QString TXMLTag::EncodeXMLEntities(const QString& AString) {
  QString result;
  {
    TUtf16Out out(result, AString.size() + 16);
    PutEncoded(out, AString, false);
  }
  return result;
}

QString TXMLTag::DecodeXMLEntities(const QString& AString) { return Decoded(AString); }

bool TXMLParser::DoSave() {
  if (FXMLFileName.isEmpty()) return true;
  // UTF-8 without byte-order mark, streamed into the file as it is written, and put in
  // place only when complete.
  QSaveFile file(FXMLFileName);
  bool ok = file.open(QIODevice::WriteOnly) && GenerateUtf8(&file);
  if (ok) ok = file.commit();
  if (!ok)
    AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(FXMLFileName, file.errorString()));
  return ok;
}

QString TXMLParser::Generate() {
  SetDeclaration();
  QString result;
  {
    TUtf16Out out(result, EstimatedSize(FChildren) + FText.size());
    WriteDocument(FHeader, FText, FChildren, out);
  }
  return result;
}

QByteArray TXMLParser::GenerateUtf8() {
  SetDeclaration();
  QByteArray result;
  {
    TUtf8Out out(result, EstimatedSize(FChildren) + FText.size());
    WriteDocument(FHeader, FText, FChildren, out);
  }
  return result;
}

bool TXMLParser::GenerateUtf8(QIODevice* ADevice) {
  SetDeclaration();
  TUtf8Out out(ADevice);
  WriteDocument(FHeader, FText, FChildren, out);
  return out.Finish();
}
