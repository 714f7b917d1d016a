// The XML text form: exact writer output, the lenient reader, documents bound to files.
#include "sDVXML.h"

#include "zvTestSupport.h"
#include "zvCpuClock.h"

#include <QtCore/QFile>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test_sDVXMLText {

namespace {

QString Crlf(QString s) { return s.replace("\n", "\r\n"); }

QString Gen(const TXMLTag& t) {
  QString out;
  t.GenerateXML(out);
  return out;
}

// A compact picture of a tree: name[attrs]{text}(children).
QString Dump(const TXMLTag& t) {
  QString s = t.Name();
  if (!t.Attributes().Empty()) {
    QStringList a;
    for (const THashElement& e : t.Attributes().Arr()) a << e.Key + "=" + e.Value;
    s += "[" + a.join(",") + "]";
  }
  if (!t.AsString().isEmpty()) s += "{" + t.AsString() + "}";
  if (t.Count()) {
    QStringList c;
    for (const TXMLTag* k : t.Children()) c << Dump(*k);
    s += "(" + c.join(" ") + ")";
  }
  return s;
}

// A fixture of this folder; the source tree is the fallback when the fixture folder is not
// in the environment.
QString XmlFixture(const QString& name) {
  QString path = zvtest::Fixture("xml/" + name);
  if (!QFile::exists(path))
    path = qEnvironmentVariable("ZV_SOURCE_DIR") + "/tests/fixtures/xml/" + name;
  return path;
}

} // namespace

TEST(XMLWriter, SiteDocumentLayout) {
  TXMLParser doc;
  doc.WriteString("site.title", "A & B");
  EXPECT_EQ(doc.Generate(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "\r\n<site>\r\n\t<title>A &amp; B</title>\r\n</site>");
  EXPECT_EQ(doc.HeaderAttr().Keys(), QStringList({"version", "encoding"}));
}

TEST(XMLWriter, ElementForms) {
  TXMLTag root;
  root.SetName("topic");
  root.SetAttr("uid", "ab12CD34");
  root.SetAttr("type", "page");
  TXMLTag* y = root.AddChild("youtube");
  y->SetAttr("used", "yes");
  y->AddChild("url", "https://x/?a=1&b=2");
  root.AddChild("empty");
  TXMLTag* four = root.AddChild("four");
  for (const char* k : {"a", "b", "c", "d"}) four->SetAttr(k, k);
  TXMLTag* five = root.AddChild("five", "t");
  for (const char* k : {"a", "b", "c", "d", "e"}) five->SetAttr(k, k);
  TXMLTag* fiveChildren = five->AddChild("in");
  for (const char* k : {"p", "q", "r", "s", "t"}) fiveChildren->SetAttr(k, "<\"'>");
  root.AddChild("quotes", "it's \"x\" < y > z");
  root.AddChild("spaces", "  x  ");
  root.AddChild("blank", "   ");
  root.AddChild("multi", "line1\r\nline2\ttab");
  TXMLTag* path = root.AddChild("path", "C:\\new\\41");
  path->SetAttr("file", "C:\\new\\41");
  root.AddChild("unicode", "caf\u00e9 \u00a0 \u20ac \U0001F600");

  const QString expected = Crlf(
      "\n<topic uid = \"ab12CD34\" type = \"page\">"
      "\n\t<youtube used = \"yes\">"
      "\n\t\t<url>https://x/?a=1&amp;b=2</url>"
      "\n\t</youtube>"
      "\n\t<empty/>"
      "\n\t<four a = \"a\" b = \"b\" c = \"c\" d = \"d\"/>"
      "\n\t<five"
      "\n\t\ta = \"a\""
      "\n\t\tb = \"b\""
      "\n\t\tc = \"c\""
      "\n\t\td = \"d\""
      "\n\t\te = \"e\">t"
      // Text and children together: nothing is added inside, so the text reads back as it is.
      "<in p = \"&lt;&quot;&apos;&gt;\" q = \"&lt;&quot;&apos;&gt;\" r = \"&lt;&quot;&apos;&gt;\""
      " s = \"&lt;&quot;&apos;&gt;\" t = \"&lt;&quot;&apos;&gt;\"/>"
      "</five>"
      "\n\t<quotes>it&apos;s &quot;x&quot; &lt; y &gt; z</quotes>"
      "\n\t<spaces>&#160;&#160;x&#160;&#160;</spaces>"
      "\n\t<blank>&#160;&#160;&#160;</blank>"
      "\n\t<multi>line1\nline2\ttab</multi>"
      "\n\t<path file = \"C:\\\\new\\\\41\">C:\\new\\41</path>"
      "\n\t<unicode>caf\u00e9 \u00a0 \u20ac \U0001F600</unicode>"
      "\n</topic>");
  EXPECT_EQ(Gen(root), expected);

  QString withTab;
  y->GenerateXML(withTab, "\t\t");
  EXPECT_EQ(withTab, Crlf("\n\t\t<youtube used = \"yes\">\n\t\t\t<url>https://x/?a=1&amp;b=2</url>\n\t\t</youtube>"));
}

TEST(XMLWriter, DocumentWithTwoTopLevelElementsAndHeader) {
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse("<?xml encoding=\"ISO-8859-1\" standalone=\"yes\"?><a/><b>x</b>"));
  EXPECT_EQ(doc.Generate(), "<?xml encoding=\"UTF-8\" standalone=\"yes\" version=\"1.0\"?>\r\n"
                            "\r\n<a/>\r\n<b>x</b>");
}

TEST(XMLEntities, EncodeAndDecode) {
  struct Case {
    QString plain, encoded;
  } cases[] = {
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
      {"  x  ", "&#160;&#160;x&#160;&#160;"},
      {"  ", "&#160;&#160;"},
      {" a b ", "&#160;a b&#160;"},
      {"\tx\n", "\tx\n"},
      {"C:\\dir", "C:\\dir"},
      {"\u00a0", "\u00a0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TXMLTag::EncodeXMLEntities(c.plain), c.encoded) << c.plain.toStdString();
    EXPECT_EQ(TXMLTag::DecodeXMLEntities(c.encoded), c.plain) << c.encoded.toStdString();
  }
  struct DecodeCase {
    QString in, out;
  } decodes[] = {
      {"&amp;lt;", "&lt;"},   // one pass: the produced text is not decoded again
      {"&amp;quot;", "&quot;"},
      {"&nbsp;", "&nbsp;"},   // unknown entities stay
      {"&#169;", "&#169;"},   // as do numeric references other than 160
      {"&#160;", " "},        // a plain space, not a no-break space
      {"a & b &", "a & b &"},
      {"&lt&gt;", "&lt>"},
  };
  for (const DecodeCase& c : decodes)
    EXPECT_EQ(TXMLTag::DecodeXMLEntities(c.in), c.out) << c.in.toStdString();
}

TEST(XMLReader, ToleratedForms) {
  struct Case {
    const char* name;
    QString text;
    bool ok;
    QString tree;
  } cases[] = {
      {"quotes bare and spaced", "<a x=\"1\" b='2' c=3 d = \"4\"/>", true, "a[x=1,b=2,c=3,d=4]"},
      {"empty value not stored", "<a b=\"\" c='x'/>", true, "a[c=x]"},
      {"name without value skipped", "<a flag b=\"1\"/>", true, "a[b=1]"},
      {"repeated attribute replaces", "<a b=\"1\" B=\"2\"/>", true, "a[b=2]"},
      {"quote inside other quotes", "<a b='say \"hi\"'/>", true, "a[b=say \"hi\"]"},
      {"closing tag in other case", "<Site><Title>t</TITLE></site>", true, "Site(Title{t})"},
      {"inner element closed by parent", "<a><b><c>x</c></a>", true, "a(b(c{x}))"},
      {"unknown closing tag closes", "<a>x</zz><b/></a>", true, "a{x}"},
      {"text of child and parent", "<a><b>1</b>tail</a>", true, "a{tail}(b{1})"},
      {"entities in text and values", "<a v=\"&lt;&amp;&gt;\">&quot;x&apos; &#160;</a>", true,
       "a[v=<&>]{\"x'  }"},
      {"text keeps trailing blanks", "<a>  x \r\n</a>", true, "a{x \r\n}"},
      {"leading tab lost", "<a>\tx</a>", true, "a{x}"},
      {"spaces inside tags", "< a  b = '1' ></a >", true, "a[b=1]"},
      {"element with child then end of text", "<a><b/>", true, "a(b)"},
      {"element with text then end of text", "<a>text", false, "a{text}"},
      {"short close in content", "<a>x/></a>", true, "a{x/>}"},
      {"empty element name", "<>x</>", false, ""},
      {"open tag inside start tag", "<a <b/>", false, "a"},
      {"closing tag of parent ends a start tag", "<a><b x</a>", true, "a(b)"},
      {"failing child fails parent", "<a><b x=</a>", false, "a(b[x=a])"},
  };
  for (const Case& c : cases) {
    TXMLTag t;
    EXPECT_EQ(t.ParseXML(c.text), c.ok) << c.name;
    EXPECT_EQ(Dump(t), c.tree) << c.name;
  }
}

TEST(XMLReader, BackslashRulesOfAttributeValues) {
  struct Case {
    QString written, read;
  } cases[] = {
      {"C:\\new\\41", "C:\r\new\u0041"},
      {"a\\\\b", "a\\b"},
      {"end\\", "end\\"},
      {"\\4g", "4g"},
      {"\\x", "x"},
      {"\\e9", "\u00e9"},
  };
  for (const Case& c : cases) {
    TXMLTag t;
    ASSERT_TRUE(t.ParseXML("<a v=\"" + c.written + "\"/>"));
    EXPECT_EQ(t.GetAttr("v"), c.read) << c.written.toStdString();
  }
  // Our own files double the backslash, so paths come back unchanged.
  TXMLTag src;
  src.SetName("a");
  src.SetAttr("file", "C:\\new\\41\\");
  TXMLTag back;
  ASSERT_TRUE(back.ParseXML(Gen(src)));
  EXPECT_EQ(back.GetAttr("file"), "C:\\new\\41\\");
}

TEST(XMLReader, PositionsAndLexer) {
  TXMLTag t;
  int pos = 3;
  ASSERT_TRUE(t.ParseXML("  <a>1</a>  <b/>", pos));
  EXPECT_EQ(pos, 11);
  EXPECT_EQ(TXMLTag::CharAt("abc", 1), QChar('a'));
  EXPECT_EQ(TXMLTag::CharAt("abc", 4), QChar(0));
  int p = 1;
  EXPECT_EQ(TXMLTag::SkipSpaces(" \t\r\nx", p), QChar('x'));
  EXPECT_EQ(p, 5);
  p = 1;
  EXPECT_EQ(TXMLTag::ParseString("  =>name rest", p), "name");
  EXPECT_EQ(p, 9);
  p = 1;
  EXPECT_EQ(TXMLTag::ParseString("'a &amp; b' x", p), "a & b");
  EXPECT_EQ(p, 12);
  p = 2;
  EXPECT_EQ(TXMLTag::ParseStringValue("xab&lt;<c", p, '<'), "ab<");
  EXPECT_EQ(p, 8);
  TXMLTag a;
  a.SetName("a");
  struct Case {
    QString text;
    TXMLMarker marker;
    int pos, next;
  } cases[] = {
      {"  <b>", xmlOpenTag, 3, 4},     {">", xmlCloseTag, 1, 2},
      {"/>", xmlCloseTagShort, 1, 3},  {"", xmlEOF, 1, 1},
      {"</A >x", xmlCloseTagLong, 1, 6}, {"</zz>x", xmlCloseTagLong, 1, 6},
      {"word rest", xmlIdentifier, 1, 5},
  };
  for (const Case& c : cases) {
    int at = 1, next = 0;
    EXPECT_EQ(a.WhatNext(c.text, at, next), c.marker) << c.text.toStdString();
    EXPECT_EQ(at, c.pos) << c.text.toStdString();
    EXPECT_EQ(next, c.next) << c.text.toStdString();
  }
  // A closing tag of an ancestor is not consumed, so it closes the ancestor too.
  TXMLTag* child = a.AddChild("b");
  int at = 1, next = 0;
  EXPECT_EQ(child->WhatNext("</A>", at, next), xmlCloseTagLong);
  EXPECT_EQ(next, 1);
}

TEST(XMLReader, MixedContentTextIsKeptAsItStands) {
  TXMLTag t;
  ASSERT_TRUE(t.ParseXML("<a>x\r\n\r\ny\r\n\r\n<b/></a>"));
  EXPECT_EQ(t.AsString(), "x\r\n\r\ny\r\n\r\n");
  // Text after the children joins the element's one text.
  ASSERT_TRUE(t.ParseXML("<a>x<b>in b</b> y<c/>z</a>"));
  EXPECT_EQ(Dump(t), "a{xyz}(b{in b} c)");
}

// A comment hides nothing that follows it and is not written back.
TEST(XMLReader, CommentsArePassedOver) {
  struct Case {
    const char* text;
    const char* dump;
  } cases[] = {
      {"<site><!-- note --><a>1</a><b>2</b></site>", "(site(a{1} b{2}))"},
      {"<!-- before --><site><a>1</a><!--x--></site><!-- after -->", "(site(a{1}))"},
      {"<site><t>ab<!-- <b>not an element</b> -->cd</t><u>e</u></site>", "(site(t{abcd} u{e}))"},
      {"<site><!----><!-- - -- --><a/></site>", "(site(a))"},
      {"<site><a>1</a><!-- never closed", "(site(a{1}))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TXMLParser doc;
    doc.Parse(c.text);
    EXPECT_EQ(Dump(doc), c.dump);
    EXPECT_FALSE(doc.Generate().contains("!--"));
  }
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse("<site><!-- c --><general><title>T</title></general><topics/></site>"));
  EXPECT_EQ(doc.ReadString("site.general.title", "missing"), "T");
  EXPECT_NE(doc.FindTag("site.topics"), nullptr);
}

// Whatever the store reads, writing, reading and writing again gives the same text.
TEST(XMLRoundTrip, SaveOpenSaveIsByteIdentical) {
  const char* texts[] = {
      "<a>x<b/></a>",
      "<a>text\r\n\r\nmore<b>in b<c>deep</c></b>tail<d k=\"v\"/></a>",
      "<site><p>one <b>two</b> three</p><q>  spaced  <i/>  </q></site>",
      "<site><t>ab<!-- c -->cd</t><u>line\r\n</u></site>",
      "<a>x\r\n\t\t<b a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\">y</b></a>",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TXMLParser doc;
    doc.Parse(text);
    const QString first = doc.Generate();
    TXMLParser again;
    ASSERT_TRUE(again.Parse(first));
    EXPECT_EQ(Dump(again), Dump(doc));
    const QString second = again.Generate();
    EXPECT_EQ(second, first);
    TXMLParser third;
    ASSERT_TRUE(third.Parse(second));
    EXPECT_EQ(third.Generate(), first);
  }
  TXMLParser doc;
  doc.Parse("<a>x<b>y</b>z</a>");
  EXPECT_EQ(doc.Generate(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a>x<b>y</b>z</a>");
}

// Text between or after an element's children is written back in its places, from a text or
// from a UTF-8 file alike; the element's text reads as before (all of it, joined).
TEST(XMLRoundTrip, MixedContentKeepsItsOrder) {
  struct Case {
    const char* read;
    const char* written;
    const char* text;
  } cases[] = {
      {"<a>before<b>1</b>after</a>", "\r\n<a>before<b>1</b>after</a>", "beforeafter"},
      {"<a><b/>tail</a>", "\r\n<a><b/>tail</a>", "tail"},
      {"<a>1<b>2<c/>3</b>4<d/>5</a>", "\r\n<a>1<b>2<c/>3</b>4<d/>5</a>", "145"},
      {"<p>one <b>two</b> three &amp; <i>x</i></p>", "\r\n<p>one&#160;<b>two</b>three &amp;&#160;<i>x</i></p>",
       "one three & "},
      {"<a>x\r\n\r\ny<b/>z\r\n</a>", "\r\n<a>x\r\n\r\ny<b/>z\r\n</a>", "x\r\n\r\nyz\r\n"},
      // No text after a child: the layout of every other document stays as it was.
      {"<a>x<b/></a>", "\r\n<a>x<b/></a>", "x"},
      {"<site>\r\n\t<a>1</a>\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</site>",
       "\r\n<site>\r\n\t<a>1</a>\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</site>", ""},
  };
  const QString decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    TXMLParser doc;
    ASSERT_TRUE(doc.Parse(c.read));
    EXPECT_EQ(doc.Child(0)->AsString(), c.text);
    EXPECT_EQ(doc.Generate(), decl + c.written);
    TXMLParser file;
    ASSERT_TRUE(file.ParseUtf8File(QByteArray(c.read)));
    EXPECT_EQ(file.GenerateUtf8(), (decl + c.written).toUtf8());
    TXMLParser again;
    ASSERT_TRUE(again.Parse(doc.Generate()));
    EXPECT_EQ(again.Generate(), doc.Generate());
  }

  // Changes of the tree keep the order where it still has a meaning.
  const auto edited = [](const std::function<void(TXMLTag&)>& edit) {
    TXMLParser doc;
    doc.Parse("<a>1<b/>2<c/>3</a>");
    edit(*doc.Child(0));
    return Gen(*doc.Child(0));
  };
  struct Edit {
    const char* name;
    std::function<void(TXMLTag&)> edit;
    const char* written;
  } edits[] = {
      {"none", [](TXMLTag&) {}, "\r\n<a>1<b/>2<c/>3</a>"},
      {"a child added goes last", [](TXMLTag& a) { a.AddChild("d", "4"); }, "\r\n<a>1<b/>2<c/>3<d>4</d></a>"},
      {"a child deleted", [](TXMLTag& a) { a.DeleteTag("b"); }, "\r\n<a>12<c/>3</a>"},
      {"the last child deleted", [](TXMLTag& a) { a.DeleteTag("c"); }, "\r\n<a>1<b/>23</a>"},
      {"children exchanged", [](TXMLTag& a) { a.ExchangeTags(a.Child(0), a.Child(1)); }, "\r\n<a>1<c/>2<b/>3</a>"},
      {"a child moved away", [](TXMLTag& a) { a.Child(0)->SetParent(a.Child(1)); }, "\r\n<a>12<c><b/></c>3</a>"},
      {"a new text: written first", [](TXMLTag& a) { a.SetAsString("new"); }, "\r\n<a>new<b/><c/></a>"},
      {"cleared", [](TXMLTag& a) { a.Clear(); a.AddChild("e"); }, "\r\n<a>\r\n\t<e/>\r\n</a>"},
  };
  for (const Edit& e : edits) EXPECT_EQ(edited(e.edit), e.written) << e.name;
}

// A deeply nested document is written in proportion to its size, and reads back the same.
TEST(XMLRoundTrip, DeepNestingKeepsTheTextSmall) {
  QString text;
  const int depth = 3000, leaves = 2000;
  for (int i = 0; i < depth; ++i) text += "<n>";
  for (int i = 0; i < leaves; ++i) text += "<l>x</l>";
  for (int i = 0; i < depth; ++i) text += "</n>";
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse(text));
  const QString written = doc.Generate();
  EXPECT_LT(written.size(), 40 * text.size());
  TXMLParser back;
  ASSERT_TRUE(back.Parse(written));
  EXPECT_EQ(back.Generate(), written);
  const TXMLTag* n = &back;
  int levels = 0;
  while (n->Count() == 1 && n->Children().first()->Name() == "n") {
    n = n->Children().first();
    ++levels;
  }
  EXPECT_EQ(levels, depth);
  EXPECT_EQ(n->Count(), leaves);
}

TEST(XMLDocument, DeclarationHandling) {
  struct Case {
    const char* name;
    QString text;
    bool ok;
    QStringList header;
    QString tree;
  } cases[] = {
      {"standard", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site/>", true,
       {"version=1.0", "encoding=UTF-8"}, "(site)"},
      {"leading blank lines", "\r\n\r\n  <?xml version=\"1.0\" encoding=\"UTF-8\"?><site/>", true,
       {"version=1.0", "encoding=UTF-8"}, "(site)"},
      {"upper-case XML, single quotes", "<?XML version='1.1'?><a/>", true, {"version=1.1"}, "(a)"},
      {"no space after xml", "<?xml?><a/>", false, {}, ""},
      {"other processing instruction", "<?php echo 1; ?><a/>", false, {}, ""},
      {"unterminated declaration", "<?xml version=\"1.0\"<a/>", false, {}, ""},
      {"no declaration", "<a>1</a>", true, {}, "(a{1})"},
      {"words outside elements", "hello <a/> \"big world\"", true, {}, "{hello big world}(a)"},
  };
  for (const Case& c : cases) {
    TXMLParser doc;
    doc.HeaderAttr().SetValue("stale", "1");
    doc.AddChild("stale");
    EXPECT_EQ(doc.Parse(c.text), c.ok) << c.name;
    QStringList header;
    for (const THashElement& e : doc.HeaderAttr().Arr()) header << e.Key + "=" + e.Value;
    EXPECT_EQ(header, c.header) << c.name;
    EXPECT_EQ(Dump(doc), c.tree) << c.name;
  }
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse("<a/>"));
  EXPECT_TRUE(doc.Generate().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
}

TEST(XMLDocument, DamagedTextIsReportedKeepingWhatWasRead) {
  struct Case {
    const char* name;
    QString text;
    QString tree;
  } cases[] = {
      {"cut inside a value", "<?xml version=\"1.0\"?>\r\n<site>\r\n\t<a>1</a>\r\n\t<b>2", "(site(a{1} b{2}))"},
      {"cut after a closing tag", "<site><a>1</a><b>2</b>", "(site(a{1} b{2}))"},
      {"cut inside a tag", "<site><a>1</a><b", "(site(a{1} b))"},
      {"not XML", "PK\x03\x04 <<< >>", "{PK}()"},
  };
  for (const Case& c : cases) {
    TXMLParser doc;
    EXPECT_FALSE(doc.Parse(c.text)) << c.name;
    EXPECT_EQ(Dump(doc), c.tree) << c.name;
  }
}

// Nodes read from a text share memory blocks: a node moved into another tree, or kept
// while the rest of its document goes, must stay whole however the others are deleted.
TEST(XMLDocument, ReadNodesOutliveTheDocumentTheyWereReadInto) {
  QString text = "<site>";
  for (int i = 0; i < 2000; ++i) text += QString("<n i=\"%1\"><v>text %1</v></n>").arg(i);
  text += "</site>";
  TXMLParser target;
  TXMLTag* kept = target.AddChild("kept");
  {
    auto source = std::make_unique<TXMLParser>();
    ASSERT_TRUE(source->Parse(text));
    const TXMLTags nodes = source->FindTag("site")->Children();
    for (int i = 0; i < nodes.size(); i += 7) nodes[i]->SetParent(kept);
    // Some deleted one by one, the rest with their document.
    for (int i = 1; i < nodes.size(); i += 7) delete nodes[i];
    source.reset();
  }
  // The freed memory taken again by another reading.
  TXMLParser other;
  ASSERT_TRUE(other.Parse(text));
  ASSERT_EQ(kept->Count(), (2000 + 6) / 7);
  for (int k = 0; k < kept->Count(); ++k) {
    const TXMLTag* n = kept->Child(k);
    EXPECT_EQ(n->Parent(), kept);
    EXPECT_EQ(n->GetAttr("i"), QString::number(k * 7));
    EXPECT_EQ(n->ReadString("v"), QString("text %1").arg(k * 7));
  }
  // A damaged text leaves what was read owned by the document, and read again in place.
  TXMLParser damaged;
  EXPECT_FALSE(damaged.Parse(text.left(text.size() / 2)));
  EXPECT_GT(damaged.FindTag("site")->Count(), 100);
  ASSERT_TRUE(kept->Child(0)->ParseXML("<n i=\"x\"><v>again</v><w/></n>"));
  EXPECT_EQ(Dump(*kept->Child(0)), "n[i=x](v{again} w)");
  EXPECT_EQ(Dump(*other.FindTag("site")->Child(1999)), "n[i=1999](v{text 1999})");
}

TEST(XMLDocument, MoveTagCopiesThroughTheTextForm) {
  TXMLParser doc;
  TXMLTag* a = doc.FindTag("site.a", true);
  a->SetAttr("uid", "1");
  a->WriteString("x.y", "deep");
  TXMLTag* b = doc.FindTag("site.b", true);
  b->SetAttr("old", "gone");
  b->AddChild("oldchild");
  TXMLTag* moved = doc.MoveTag("site.a", "site.B");
  EXPECT_EQ(moved, b);
  EXPECT_EQ(Dump(doc), "(site(b[uid=1](x(y{deep}))))");
  EXPECT_EQ(doc.MoveTag("site.a", "site.c"), nullptr);
  EXPECT_EQ(doc.FindTag("site.c"), nullptr);
  // A destination created on demand; a path inside the source is refused.
  EXPECT_EQ(doc.MoveTag("site.b.x", "site.new.place")->Name(), "place");
  EXPECT_EQ(Dump(doc), "(site(b[uid=1] new(place(y{deep}))))");
  EXPECT_EQ(doc.MoveTag("site.new", "site.new.place.z"), nullptr);
  EXPECT_NE(doc.FindTag("site.new.place.y"), nullptr);
  // A refused move changes nothing: no destination is left behind.
  const QString before = Dump(doc);
  EXPECT_EQ(doc.MoveTag("site.new", "site.new.place.z.w"), nullptr);
  EXPECT_EQ(doc.MoveTag("site.b", "site.b.x.copy"), nullptr);
  EXPECT_EQ(doc.MoveTag("site", "site.b.inner"), nullptr);
  EXPECT_EQ(doc.MoveTag("site.new.place", "site.new"), nullptr);
  EXPECT_EQ(Dump(doc), before);
}

// --- round trip over random trees -----------------------------------------------------------

namespace {

// Random trees within what the text form keeps: names of letters, digits, "_" and "-";
// texts and values from a mix of markup characters, spaces, line breaks, backslashes and
// non-ASCII letters; element texts not starting with a control character; no mixed
// content (an element has a text or children).
class RandomTree {
public:
  explicit RandomTree(quint64 state) : FRand(state) {}

  QString Name() {
    static const QString first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_\u00e9";
    static const QString rest = first + "0123456789-";
    QString s(first[Pick(first.size())]);
    for (int i = Pick(8); i > 0; --i) s += rest[Pick(rest.size())];
    return s;
  }

  QString Text(bool element) {
    static const QStringList pieces = {
        "a", "Z", "9", " ", "  ", "&", "<", ">", "\"", "'", "&amp;", "&#160;", "\r\n", "\n",
        "\t", "\\", "\\n", "\\41", "{CRLF}", "\u00e9", "\u00a0", "\u20ac", "\U0001F600", "=",
        "/", "?", "*", "/>", "</x>", "<!-- -->", "]]>", "word",
    };
    QString s;
    for (int i = Pick(6); i > 0; --i) s += pieces[Pick(pieces.size())];
    if (element) {
      while (!s.isEmpty() && s[0] < QChar(' ')) s.remove(0, 1);
    }
    return s;
  }

  void Fill(TXMLTag* t, int depth) {
    for (int i = Pick(7); i > 0; --i) t->SetAttr(Name(), Text(false));
    const int children = depth < 4 ? Pick(5) : 0;
    if (children == 0) t->SetAsString(Text(true));
    for (int i = 0; i < children; ++i) Fill(t->AddChild(Name()), depth + 1);
  }

private:
  int Pick(qsizetype n) { return int(FRand.bounded(quint32(n))); }
  QRandomGenerator FRand;
};

} // namespace

TEST(XMLRoundTrip, RandomTreesReadBackUnchanged) {
  for (quint64 state = 1; state <= 300; ++state) {
    RandomTree gen(state);
    TXMLParser doc;
    gen.Fill(doc.AddChild(gen.Name()), 0);
    const QString text = doc.Generate();
    ASSERT_EQ(doc.GenerateUtf8(), text.toUtf8()) << "state " << state;
    TXMLParser back;
    ASSERT_TRUE(back.Parse(text)) << "state " << state;
    ASSERT_EQ(Dump(back), Dump(doc)) << "state " << state;
    EXPECT_EQ(back.Generate(), text) << "state " << state;
  }
}

class XMLFiles : public zvtest::TempDirTest {};

TEST_F(XMLFiles, WrittenFilesAreWellFormed) {
  zvtest::NeedPeer("xmllint");
  QStringList files;
  for (quint64 state = 1; state <= 40; ++state) {
    RandomTree gen(state * 7919);
    const QString name = PathOf(QString("doc%1.xml").arg(state));
    TXMLParser doc(name, false);
    gen.Fill(doc.AddChild(gen.Name()), 0);
    ASSERT_TRUE(doc.DoSave());
    files << name;
  }
  {
    TXMLParser doc(PathOf("site.xml"), true); // written when freed
    doc.WriteString("site.title", "A & B");
    TXMLTag* y = doc.FindTag("site.youtube", true);
    y->SetAttr("used", "yes");
    for (const char* k : {"a", "b", "c", "d", "e"}) y->SetAttr(k, "  v\\ ");
  }
  files << PathOf("site.xml");
  QString out;
  EXPECT_EQ(zvtest::RunTool("xmllint", QStringList{"--noout"} + files, &out), 0) << out.toStdString();
}

TEST_F(XMLFiles, FileBindingReadsWritesAndChoosesEncoding) {
  // The first non-blank line naming UTF-8 makes the file UTF-8; otherwise the ANSI code page.
  WriteFile("u.xml", "\r\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<a>caf\xC3\xA9</a>");
  WriteFile("w.xml", "<?xml version=\"1.0\"?>\r\n<a>caf\xE9 \x80</a>");
  WriteFile("bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a>caf\xC3\xA9</a>");
  WriteFile("u16.xml", QByteArray("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18));
  struct Case {
    const char* file;
    QString text;
  } cases[] = {
      {"u.xml", "caf\u00e9"}, {"w.xml", "caf\u00e9 \u20ac"}, {"bom.xml", "caf\u00e9"}, {"u16.xml", "\u00e9"},
  };
  for (const Case& c : cases) {
    TXMLParser doc(PathOf(c.file), false);
    EXPECT_EQ(doc.ReadString("a"), c.text) << c.file;
  }
  {
    TXMLParser ansi(PathOf("u.xml"), TDVEncoding::Ansi, false);
    EXPECT_EQ(ansi.ReadString("a"), "caf\u00c3\u00a9");
  }

  // A missing file gives an empty document, written on the first save as UTF-8 without mark.
  const QString name = PathOf("new.xml");
  {
    TXMLParser doc(name, true);
    EXPECT_EQ(doc.Count(), 0);
    doc.WriteString("medialib.pictures.picture", "\u00e9");
  }
  EXPECT_EQ(ReadFile("new.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<medialib>\r\n\t"
                                 "<pictures>\r\n\t\t<picture>\xC3\xA9</picture>\r\n\t</pictures>\r\n</medialib>");
  {
    TXMLParser doc(name, false);
    doc.WriteString("medialib.pictures.picture", "changed");
  }
  EXPECT_TRUE(ReadFile("new.xml").contains("\xC3\xA9")); // no save unless asked

  TXMLParser unbound;
  EXPECT_TRUE(unbound.DoSave());
  TXMLParser unwritable(PathOf("no/such/folder/x.xml"), false);
  unwritable.WriteString("a", "1");
  EXPECT_FALSE(unwritable.DoSave());
}

TEST_F(XMLFiles, DamagedFileIsAnErrorAndIsNotOverwritten) {
  const QByteArray damaged[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<site>\r\n\t<general>\r\n\t\t<title>Sho",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<site>\r\n\t<general>\r\n\t\t<title>x</title>",
      "\x89PNG\r\n\x1a\n",
      "just some words",
      "<?xml version=\"1.0\"",
  };
  int i = 0;
  for (const QByteArray& bytes : damaged) {
    const QString name = WriteFile(QString("d%1.xml").arg(i++), bytes);
    EXPECT_THROW(TXMLParser(name, true), EXMLError) << bytes.toStdString();
    EXPECT_EQ(ReadFile(QFileInfo(name).fileName()), bytes);
  }
  // An empty file and a declaration alone are empty documents, not damage.
  EXPECT_EQ(TXMLParser(WriteFile("empty.xml", ""), false).Count(), 0);
  EXPECT_EQ(TXMLParser(WriteFile("decl.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"), false).Count(), 0);
}

TEST_F(XMLFiles, FixtureFromAnOlderVersionReads) {
  ASSERT_TRUE(QFile::exists(XmlFixture("oldsite.xml")));
  TXMLParser doc(XmlFixture("oldsite.xml"), false);
  EXPECT_EQ(doc.ReadString("site.general.title"), "Caf\u00e9 & Bar");
  EXPECT_EQ(doc.ReadString("site.general.footer"), "Line 1\r\nLine 2");
  EXPECT_EQ(doc.ReadInteger("site.general.index"), 3);
  EXPECT_EQ(doc.ReadColor("site.design.bgcolor", 0), 0x00CCBBAA);
  EXPECT_EQ(doc.ReadDateTime("site.general.created"), QDateTime(QDate(2019, 5, 4), QTime(10, 20, 30)));
  const TXMLTag* topics = doc.FindTag("site.topics");
  ASSERT_NE(topics, nullptr);
  ASSERT_EQ(topics->Count(), 2);
  EXPECT_EQ(topics->Child(0)->GetAttr("uid"), "Ab3dEf9h");
  EXPECT_EQ(topics->FindAttrTag("topic", "type", "album")->GetAttr("uid"), "Zz9yXx8w");
  // Backslashes of older files follow the escape rules.
  EXPECT_EQ(topics->Child(1)->GetAttr("folder"), "C:Photos\r\new");
  const TXMLTag* youtube = doc.FindTag("site.topics.topic.data.items.item.brickvals.brickval.youtube");
  ASSERT_NE(youtube, nullptr);
  EXPECT_EQ(youtube->GetAttr("used"), "yes");
  EXPECT_EQ(doc.ReadString("site.topics.topic.data.items.item.brickvals.brickval.text"), "<p>Hi</p>");
}

TEST(XMLWriter, AppendingManyElementsToOneTextStaysLinear) {
  // Clipboard and package texts are built by appending element after element.
  TXMLTag item;
  item.SetName("item");
  item.SetAttr("uid", "0123456789abcdef0123456789abcdef");
  item.WriteString("brickvals.brickval.text", QString(2000, 'x'));
  QString one;
  item.GenerateXML(one);
  QString all;
  zvtest::TCpuClock timer;
  for (int i = 0; i < 20000; ++i) item.GenerateXML(all);
  EXPECT_EQ(all.size(), one.size() * 20000);
  EXPECT_EQ(all.left(one.size()), one);
  // Quadratic appending would copy hundreds of gigabytes here; the bound is of processor time.
  EXPECT_LT(timer.elapsed(), 60000) << "appending is not linear";
}

// Start tags with many attributes follow the same rules as short ones: a name met again
// in another letter case replaces the value in the first one's place and keeps its
// spelling, an empty value removes the pair, and a name removed and set again goes last.
TEST(XMLReader, ManyAttributesKeepTheAttributeRules) {
  QString tag = "<a";
  QStringList expected;
  for (int i = 0; i < 40; ++i) tag += QString(" k%1 = \"%1\"").arg(i);
  tag += " K3 = \"three\" k5 = \"\" k7 = '' K7 = \"seven\" \u00dcber = \"1\" \u00fcber = \"2\" k0 = \"\" K0 = \"zero\" x = \"\"/>";
  for (int i = 0; i < 40; ++i) {
    if (i == 0 || i == 5 || i == 7) continue;
    expected << QString("k%1=%2").arg(i).arg(i == 3 ? "three" : QString::number(i));
  }
  expected << "K7=seven" << "\u00dcber=2" << "K0=zero";
  TXMLTag t;
  ASSERT_TRUE(t.ParseXML(tag));
  EXPECT_EQ(Dump(t), "a[" + expected.join(",") + "]");
  // The same rules as setting the attributes one by one.
  TXMLTag byHand;
  byHand.SetName("a");
  TXMLTag parsedAgain;
  ASSERT_TRUE(parsedAgain.ParseXML(Gen(t)));
  EXPECT_EQ(Dump(parsedAgain), Dump(t));
  for (const THashElement& e : t.Attributes().Arr()) byHand.SetAttr(e.Key, e.Value);
  EXPECT_EQ(Dump(byHand), Dump(t));
  EXPECT_EQ(t.GetAttr("k3"), "three");
  EXPECT_EQ(t.GetAttr("\u00fcBER"), "2");
}

TEST(XMLReader, ReadingManyAttributesStaysLinear) {
  // A paragraph package can carry an element with a hundred thousand attributes.
  QString text = "<brickval";
  for (int i = 0; i < 100000; ++i) text += QString(" a%1 = \"v%1\"").arg(i);
  text += " A99999 = \"last\"><title>t</title></brickval>";
  zvtest::TCpuClock timer;
  TXMLTag t;
  ASSERT_TRUE(t.ParseXML(text));
  // Reading them one search of the list at a time took 40 s on an idle machine; in linear
  // time it is a fraction of a second (processor time, whatever the machine's load).
  EXPECT_LT(timer.elapsed(), 30000) << "reading attributes is not linear";
  ASSERT_EQ(t.Attributes().Count(), 100000);
  EXPECT_EQ(t.Attributes().Arr().last().Key, "a99999");
  EXPECT_EQ(t.GetAttr("a99999"), "last");
  EXPECT_EQ(t.GetAttr("a12345"), "v12345");
  EXPECT_EQ(t.ReadString("title"), "t");
}

// A document read straight from the UTF-8 bytes of a file against the same bytes decoded to
// text first: the same result, tree, declaration and words outside elements.
QString DocPicture(const TXMLParser& doc, bool ok) {
  QStringList header;
  for (const THashElement& e : doc.HeaderAttr().Arr()) header << e.Key + "=" + e.Value;
  QStringList elements;
  for (const TXMLTag* c : doc.Children()) elements << Dump(*c);
  return QString("%1|%2|%3|%4").arg(ok).arg(header.join(","), doc.AsString(), elements.join(" "));
}

// Documents for the readers of file bytes: every form the reader knows or refuses.
QList<QByteArray> ReaderCases() {
  const QByteArray bom = "\xEF\xBB\xBF";
  const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  QByteArray deep;
  for (int i = 0; i < 4100; ++i) deep += "<d>";
  const QByteArray cases[] = {
      // line breaks: CR LF, LF, CR, mixed, inside texts and values, at the end
      decl + "\r\n\r\n<site>\r\n\t<a>x</a>\r\n</site>",
      decl + "\n<site>\n\t<a k = \"1\">x\ny\r\nz\rw</a>\n</site>\n",
      decl + "\r<site>\r<a k='v\rw\nu'>x\r</a>\r</site>\r",
      decl + "\n\r<site><a>x\n\n</a><b>y\r\r\n</b></site>\r\n\r\n",
      "<site><a/>text to the end\n",
      "<site><a/>text to the end\r\n\r",
      "<site/>\"quoted words at the end\n",
      "<site/>words \"quoted\r\nover lines\" and more\r",
      "\n",
      "",
      "   \r\n\t ",
      // byte-order marks: one, two, three, inside texts, values and words
      bom + decl + "<a>x</a>",
      bom + bom + decl + "<a>x</a>",
      bom + bom + bom + "<a>x</a>",
      bom,
      "<a>" + bom + "x</a>",
      "<a k=\"" + bom + "v\" " + bom + "n=\"w\"><b>" + bom + bom + "</b></a>",
      "<a/>" + bom + "word",
      // entities in texts, values, names and closing tags
      "<a k=\"&lt;&amp;lt;&#160;&nbsp;&#65;&\">&lt;p&gt; &amp;quot; &apos;&quot;&#160;&x</a>",
      "<a&amp;b x&lt;=\"1\">t</a&amp;b>",
      "<a><b>x</B></A>",
      "<a><b>x</a>",
      "<a><b>x</c>y</b></a>",
      "<a k=\"C:\\new\\41\">t</a>",
      // characters beyond ASCII: names, closing tags in another case, four-byte sequences
      "<caf\xC3\xA9 \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\">\xF0\x9F\x98\x80 \xE4\xB8\xAD</caf\xC3\xA9>",
      "<\xC3\xA9l\xC3\xA9><x>t</\xC3\x89L\xC3\x89></\xC3\xA9l\xC3\xA9>",
      "<a><\xC3\xA9>t</A></a>",
      "<a>\xC2\xA0\xC2\xA0x\xC2\xA0</a>",
      // forms the reader does not know, comments, quoted and bare forms
      "<a><![CDATA[x<y & z]]></a>",
      "<!DOCTYPE site><site><a>x</a></site>",
      "<!-- a comment --><a><!-- inside -->x<!-- --></a><!--",
      "<a><!-- never closed",
      "<a b='1' c=2 d = \"3\" e=\"\" f><b/></a>",
      "</\"a\"><a>x</\"a\">",
      // damaged texts: reported, not crashed
      "<a><b>x",
      "<a x=\"never closed",
      "<a><b></b>",
      decl,
      "<?xml version=\"1.0\"",
      "<?xmlversion=\"1.0\"?><a/>",
      "<?xml?>",
      "<?x",
      "?><a/>",
      "</a>",
      "<>",
      "<a><>",
      "< a>",
      "<a/></b>",
      "<a></b><c/></a>",
      "<a>\x01\x02<b/>\x7F</a>",
      deep,
      QByteArray("<a>x\0y</a>", 10),
  };
  return QList<QByteArray>(std::begin(cases), std::end(cases));
}

TEST(XMLReader, FileBytesReadAsTheirDecodedText) {
  int i = 0;
  for (const QByteArray& bytes : ReaderCases()) {
    ASSERT_TRUE(IsWellFormedUtf8File(bytes, TDVEncoding::UTF8)) << i;
    TXMLParser direct, decoded;
    const bool directOk = direct.ParseUtf8File(bytes);
    const bool decodedOk = decoded.Parse(DecodeTextFile(bytes, TDVEncoding::UTF8));
    EXPECT_EQ(DocPicture(direct, directOk), DocPicture(decoded, decodedOk)) << "case " << i;
    EXPECT_EQ(direct.Generate(), decoded.Generate()) << "case " << i;
    ++i;
  }
}

// The file read a piece at a time against the same bytes read whole.
TXMLFileCheck Utf8Check() {
  TXMLFileCheck check;
  check.Encoding = TDVEncoding::UTF8;
  return check;
}

// A site document of topics, with a piece of text standing in for topic "at" (none: none).
QByteArray SiteOfTopics(int topics, int at = -1, const QByteArray& piece = QByteArray()) {
  QByteArray doc = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<site>\r\n\t<general><name>S</name></general>\r\n"
                   "\t<topics>\r\n";
  for (int i = 0; i < topics; ++i) {
    if (i == at) {
      doc += piece;
      continue;
    }
    doc += "\t\t<topic type = \"page\" uid = \"T" + QByteArray::number(i) +
           "\">\r\n\t\t\t<general>\r\n\t\t\t\t<name>Page \xC3\xA9 " + QByteArray::number(i) +
           "</name>\r\n\t\t\t</general>\r\n\t\t\t<data><items><item uid = \"I" + QByteArray::number(i) +
           "\"><text>&lt;p&gt;Text &amp; more&lt;/p&gt;</text></item></items></data>\r\n\t\t</topic>\r\n";
  }
  return doc + "\t</topics>\r\n\t<themedata/>\r\n</site>\r\n";
}

// The topics of a large site file are read on threads, a run of whole topics each: whatever
// stands where a run ends, the document is the one a single reader reads.
TEST(XMLReader, TopicsReadOnThreadsAsOneReaderReadsThem) {
  struct TCase {
    const char* name;
    QByteArray piece;
  };
  const TCase cases[] = {
      {"clean", QByteArray()},
      {"comment with a topic's end", "\t\t<!-- </topic> -->\r\n"},
      {"open comment", "\t\t<!-- </topic>\r\n"},
      {"attribute with a topic's end", "\t\t<topic uid = \"a</topic>b\"><name>x</name></topic>\r\n"},
      {"attribute with the topics' end", "\t\t<topic uid = \"</topics>\"><name>x</name></topic>\r\n"},
      {"markup in a text", "\t\t<topic><name>a <b c</name></topic>\r\n"},
      {"topic in a topic", "\t\t<topic><topic>inner</topic><name>outer</name></topic>\r\n"},
      {"text between topics", "\t\tstray words\r\n"},
      {"closing tag of another element", "\t\t</other>\r\n"},
      {"closing tag of an ancestor", "\t\t<topic><name>x</name></site></topic>\r\n"},
      {"closing tag in capitals", "\t\t<topic><name>x</name></TOPIC>\r\n"},
      {"empty topic", "\t\t<topic uid = \"e\"/>\r\n"},
      {"unclosed topic", "\t\t<topic><name>x</name>\r\n"},
      {"section in character data form", "\t\t<topic><![CDATA[</topic>]]></topic>\r\n"},
  };
  const int before = TXMLParser::ThreadedReadings();
  for (const TCase& c : cases) {
    for (const int at : {0, 7, 23}) {
      const QByteArray bytes = SiteOfTopics(24, c.piece.isEmpty() ? -1 : at, c.piece);
      TXMLParser one, threads;
      TXMLParser::SetParallelReading(0);
      const bool oneOk = one.ParseUtf8File(bytes);
      TXMLParser::SetParallelReading(2);
      const bool threadsOk = threads.ParseUtf8File(bytes);
      EXPECT_EQ(DocPicture(threads, threadsOk), DocPicture(one, oneOk)) << c.name << " at " << at;
      EXPECT_EQ(threads.Generate(), one.Generate()) << c.name << " at " << at;
    }
  }
  TXMLParser::SetParallelReading(TXMLParser::kDefaultTopicsPerThread);
  // The clean document at least was read on threads.
  EXPECT_GT(TXMLParser::ThreadedReadings(), before);
  // A document cut inside a topic.
  const QByteArray cut = SiteOfTopics(24).left(SiteOfTopics(24).size() / 2);
  TXMLParser one, threads;
  TXMLParser::SetParallelReading(0);
  const bool oneOk = one.ParseUtf8File(cut);
  TXMLParser::SetParallelReading(2);
  EXPECT_EQ(DocPicture(threads, threads.ParseUtf8File(cut)), DocPicture(one, oneOk));
  TXMLParser::SetParallelReading(TXMLParser::kDefaultTopicsPerThread);
}

// A large site file read in pieces: the threads read it all at once, as read in one piece.
TEST_F(XMLFiles, ALargeSiteFileReadsAlikeOnThreads) {
  const QByteArray bytes = SiteOfTopics(8000);
  ASSERT_GT(bytes.size(), 1 << 20); // more than one piece
  const QString file = WriteFile("site.xml", bytes);
  TXMLParser one, threads;
  const int before = TXMLParser::ThreadedReadings();
  TXMLParser::SetParallelReading(0);
  ASSERT_TRUE(one.ParseUtf8File(file, Utf8Check()));
  TXMLParser::SetParallelReading(TXMLParser::kDefaultTopicsPerThread);
  ASSERT_TRUE(threads.ParseUtf8File(file, Utf8Check()));
  EXPECT_EQ(TXMLParser::ThreadedReadings(), before + 1);
  EXPECT_EQ(threads.GenerateUtf8(), one.GenerateUtf8());
  ASSERT_EQ(threads.FindTag("site.topics")->Count(), 8000);
  EXPECT_EQ(threads.FindTag("site.topics")->Child(7999)->Parent(), threads.FindTag("site.topics"));
}

TEST_F(XMLFiles, FilesReadInPiecesAsTheirWholeBytes) {
  int i = 0;
  for (const QByteArray& bytes : ReaderCases()) {
    const QString file = WriteFile(QString("case%1.xml").arg(i), bytes);
    TXMLParser pieces, whole;
    const bool piecesOk = pieces.ParseUtf8File(file, Utf8Check());
    const bool wholeOk = whole.ParseUtf8File(bytes);
    if (bytes.isEmpty()) {
      EXPECT_FALSE(piecesOk) << "an empty file is left to the text reading";
    } else {
      EXPECT_EQ(DocPicture(pieces, piecesOk), DocPicture(whole, wholeOk)) << "case " << i;
      EXPECT_EQ(pieces.Generate(), whole.Generate()) << "case " << i;
    }
    EXPECT_EQ(ReadFile(QString("case%1.xml").arg(i)), bytes) << "case " << i;
    ++i;
  }
}

TEST_F(XMLFiles, EveryFormReadsAlikeAcrossTheEndsOfPieces) {
  // A document over a megabyte, shifted byte by byte, so that each of its forms (names,
  // values, entities, breaks, characters of two to four bytes, comments, closing tags) meets
  // the end of a piece; then files ending with their breaks just after a piece.
  const QByteArray unit = "<t k=\"\xC3\xA9&amp;\" b='x'>a\r\n\xE2\x82\xAC\xF0\x9F\x98\x80&lt;z\rq</T><!-- c --><u/>\n";
  const qsizetype piece = 1 << 20;
  // (a comment carries the forms to the end of the first piece)
  QList<QByteArray> files;
  for (qsizetype shift = 0; shift < unit.size(); ++shift)
    files << "\xEF\xBB\xBF<?xml version=\"1.0\"?><site><!--" + QByteArray(piece - 200 + shift, 'c') + "-->" +
                 unit.repeated(6) + "</site>";
  for (const char* end : {"\r\n", "\n", "\r", "x"}) {
    for (qsizetype over = 0; over <= 3; ++over) { // the last piece: none, or 1 to 3 bytes
      const QByteArray tail = QByteArray("</site>\"words") + end;
      QByteArray text = "<site>" + QByteArray(piece + over - 6 - tail.size(), 'x') + tail;
      files << text;
    }
  }
  // A text longer than a piece, with characters beyond ASCII across its ends.
  QByteArray longText = "<a>";
  while (longText.size() < 2 * piece + 7) longText += "\xE4\xB8\xAD&quot;";
  files << longText + "</a>";
  int i = 0;
  for (const QByteArray& bytes : files) {
    const QString file = WriteFile("big.xml", bytes);
    TXMLParser pieces, whole;
    const bool piecesOk = pieces.ParseUtf8File(file, Utf8Check());
    const bool wholeOk = whole.ParseUtf8File(bytes);
    ASSERT_EQ(DocPicture(pieces, piecesOk), DocPicture(whole, wholeOk)) << "file " << i;
    ++i;
  }
}

TEST_F(XMLFiles, FilesReadInPiecesRefuseWhatTheCheckRefuses) {
  // Refused files are left to the caller's reading of the whole text, and left as they are.
  const qsizetype piece = 1 << 20;
  const QByteArray filler(piece - 40, 'x');
  const TXMLFileCheck utf8 = Utf8Check();
  TXMLFileCheck refuse = Utf8Check();
  refuse.Refuse = "<description>old";
  TXMLFileCheck start = Utf8Check();
  start.AcceptStart = [](QByteArrayView first) { return first.contains("<keep/>"); };
  TXMLFileCheck mark; // a byte-order mark wanted
  struct Case {
    const char* what;
    QByteArray bytes;
    const TXMLFileCheck& check;
    bool ok;
  } cases[] = {
      {"well-formed", "<a>" + filler + "\xC3\xA9" + filler + "</a>", utf8, true},
      {"bad byte after the first piece", "<a>" + filler + filler + "\xFF</a>", utf8, false},
      {"cut sequence at the end", "<a>" + filler + filler + "</a>\xE2\x82", utf8, false},
      {"cut sequence at a piece's end", "<a>" + QByteArray(piece - 4, 'x') + "\xE2\x82</a>", utf8, false},
      {"refused bytes across pieces", "<a>" + QByteArray(piece - 10, 'x') + "<description>old</description></a>", refuse, false},
      {"refused bytes late", "<a>" + filler + filler + "<description>old</description></a>", refuse, false},
      {"other bytes", "<a>" + filler + filler + "<description>new</description></a>", refuse, true},
      {"start accepted", "<a><keep/>" + filler + filler + "</a>", start, true},
      {"start refused", "<a>" + filler + filler + "<keep/></a>", start, false},
      {"no mark", "<a/>", mark, false},
      {"mark", "\xEF\xBB\xBF<a/>", mark, true},
  };
  for (const Case& c : cases) {
    const QString file = WriteFile("r.xml", c.bytes);
    TXMLParser doc;
    EXPECT_EQ(doc.ParseUtf8File(file, c.check), c.ok) << c.what;
    EXPECT_EQ(ReadFile("r.xml"), c.bytes) << c.what;
  }
  TXMLParser doc;
  EXPECT_FALSE(doc.ParseUtf8File(PathOf("missing.xml"), Utf8Check()));
  EXPECT_FALSE(doc.ParseUtf8File(PathOf(""), Utf8Check())) << "a folder";
}

TEST(XMLReader, LongTextsWriteAndReadAlikeWhicheverWay) {
  // Texts and values long enough to be written in several slices and decoded in two passes,
  // with entities, backslashes, line breaks and characters beyond ASCII (a pair of
  // surrogates wherever a slice may end).
  const QStringList pieces = {"a", "<b>", "&", "\"", "'", "\\", "\r\n", "\u00e9", "\u20ac",
                              "\U0001F600", " x ", "{CRLF}"};
  for (int length : {2000, 2047, 2049, 4100, 16383, 16384, 16385, 40000}) {
    for (int offset = 0; offset < 3; ++offset) {
      QString text = QString(offset, QLatin1Char('z'));
      for (int i = 0; text.size() < length; ++i) text += pieces[(i * 7 + offset) % pieces.size()];
      // a pair of surrogates across the place where a slice of 16384 units ends
      if (length == 40000) text = QString(16382 + offset, QLatin1Char('z')) + "\U0001F600&" + text;
      TXMLParser doc;
      TXMLTag* root = doc.AddChild("site");
      root->AddChild("t")->SetAsString(text);
      root->AddChild("u")->SetAttr("v", text);
      const QString generated = doc.Generate();
      const QByteArray utf8 = doc.GenerateUtf8();
      ASSERT_EQ(utf8, generated.toUtf8()) << length << " " << offset;
      TXMLParser direct, decoded;
      ASSERT_TRUE(direct.ParseUtf8File(utf8)) << length;
      ASSERT_TRUE(decoded.Parse(DecodeTextFile(utf8, TDVEncoding::UTF8))) << length;
      EXPECT_EQ(Dump(direct), Dump(decoded)) << length << " " << offset;
      EXPECT_EQ(direct.Generate(), generated) << length << " " << offset;
    }
  }
}

TEST(XMLReader, FilePiecesKeepTheirBreaksAndMarks) {
  struct Case {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd"},
      {"a\n", "a\r\n"},
      {"a\r", "a\r\n"},
      {"a\r\n", "a\r\n"},
      {"\n\r", "\r\n\r\n"},
      // (a QString decoded from UTF-8 or UTF-16 drops the mark at its start)
      {"\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + "x"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", QString(2, QChar(0xFEFF))},
      {"caf\xC3\xA9\n", "caf\u00e9\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FileText(c.bytes), c.text) << c.bytes.toStdString();
}

TEST_F(XMLFiles, FileEncodingsReadTheSameWhicheverWayTheyAreRead) {
  // Well-formed UTF-8 is read from its bytes, anything else through its text: a file whose
  // bytes are not UTF-8 reads in the ANSI code page, whatever its declaration says, so that
  // none of them is lost (a UTF-8 mark still decides: U+FFFD for such bytes); a file without
  // mark or declaration is UTF-8 when its bytes are.
  WriteFile("bad.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>x\xFFy\xE2\x82</a>");
  WriteFile("badmark.xml", "\xEF\xBB\xBF<a>x\xFFy</a>");
  WriteFile("plain.xml", "<a>caf\xC3\xA9\xE2\x80\x99</a>");
  WriteFile("declared.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<a>caf\xC3\xA9</a>");
  WriteFile("mark.xml", "\xEF\xBB\xBF<a k=\"\xC3\xA9\">l1\nl2</a>\n");
  WriteFile("u16be.xml", QByteArray("\xFE\xFF\0<\0a\0>\0\xE9\0\n\0<\0/\0a\0>", 20));
  WriteFile("ansi.xml", "<a>caf\xE9\n</a>");
  struct Case {
    const char* file;
    QString text;
  } cases[] = {
      {"bad.xml", QString::fromUtf8("x\xC3\xBFy\xC3\xA2\xE2\x80\x9A")},
      {"badmark.xml", QString::fromUtf8("x\xFFy")},
      {"plain.xml", QString::fromUtf8("caf\xC3\xA9\xE2\x80\x99")},
      {"declared.xml", QString::fromUtf8("caf\xC3\x83\xC2\xA9")},
      {"mark.xml", "l1\r\nl2"},
      {"u16be.xml", "\u00e9\r\n"},
      {"ansi.xml", "caf\u00e9\r\n"},
  };
  for (const Case& c : cases) {
    TXMLParser doc(PathOf(c.file), false);
    EXPECT_EQ(doc.FindTag("a")->AsString(), c.text) << c.file;
  }
  TXMLParser mark(PathOf("mark.xml"), false);
  EXPECT_EQ(mark.FindTag("a")->GetAttr("k"), "\u00e9");
  EXPECT_FALSE(IsWellFormedUtf8File("\xEF\xBB\xBF" "a\xFF", TDVEncoding::None));
  EXPECT_FALSE(IsWellFormedUtf8File("a", TDVEncoding::None)); // no mark: the ANSI code page
  EXPECT_FALSE(IsWellFormedUtf8File("\xFF\xFE" "a\0", TDVEncoding::UTF8));
  EXPECT_TRUE(IsWellFormedUtf8File("a", TDVEncoding::UTF8));
  const QByteArray ascii(21, 'x');
  for (const QByteArray& bad : {QByteArray("\xC3"), QByteArray("\xED\xA0\x80"), QByteArray("\xC0\x80"),
                                QByteArray("\x80"), QByteArray("\xE2\x82"), QByteArray("\xF4\x90\x80\x80")}) {
    EXPECT_FALSE(IsWellFormedUtf8File(QByteArray(ascii + bad + ascii), TDVEncoding::UTF8)) << bad.toHex().constData();
    EXPECT_FALSE(IsWellFormedUtf8File(QByteArray(ascii + bad), TDVEncoding::UTF8)) << bad.toHex().constData();
  }
  EXPECT_TRUE(
      IsWellFormedUtf8File(QByteArray(ascii + "\xC3\xA9\xE2\x82\xAC" + ascii + "\xF0\x9F\x98\x80"), TDVEncoding::UTF8));
  // Checked while read, in pieces: sequences across the pieces' borders are whole.
  for (qsizetype at : {qsizetype(1 << 20) - 1, qsizetype(1 << 20) - 2, qsizetype(3 << 20) - 3}) {
    QByteArray big(3 << 20, 'x');
    big.replace(at, 4, "\xF0\x9F\x98\x80");
    WriteFile("big.xml", big);
    bool wellFormed = false;
    EXPECT_EQ(LoadFileBytes(PathOf("big.xml"), &wellFormed), big);
    EXPECT_TRUE(wellFormed) << at;
    big[at + 3] = 'x';
    WriteFile("big.xml", big);
    LoadFileBytes(PathOf("big.xml"), &wellFormed);
    EXPECT_FALSE(wellFormed) << at;
  }
  bool wellFormed = false;
  EXPECT_EQ(LoadFileBytes(PathOf("none.xml"), &wellFormed), "");
  EXPECT_TRUE(wellFormed);
  // Damaged UTF-8 files are refused as before, and left as they are.
  const QByteArray damaged = "\xEF\xBB\xBF<site><a>x</a>";
  WriteFile("damaged.xml", damaged);
  EXPECT_THROW(TXMLParser(PathOf("damaged.xml"), true), EXMLError);
  EXPECT_EQ(ReadFile("damaged.xml"), damaged);
}

} // namespace test_sDVXMLText
