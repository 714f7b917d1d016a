// The XML store in memory: attribute map, paths, lookups, structural edits, typed values.
#include "sDVXML.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace test_sDVXML {

namespace {

// Shortens each tag to "name=value", or to the bare name if its value is empty, so whole lists can
// be compared in one check.
QStringList Names(const TXMLTags& tags) {
  QStringList out;
  for (const TXMLTag* t : tags)
    out << (t->AsString().isEmpty() ? t->Name() : t->Name() + "=" + t->AsString());
  return out;
}

QStringList ChildNames(const TXMLTag& t) { return Names(t.Children()); }

// A node below a document's root, so that writing several paths is allowed.
struct ValueNode {
  // Must stay above t: members are initialised in the order of declaration, and t's initialiser
  // calls into doc.
  TXMLParser doc;
  TXMLTag& t = *doc.AddChild("site");
};

} // namespace

TEST(THash, KeysIgnoreCaseKeepFirstSpellingAndPlace) {
  TXMLTag t;
  t.SetAttr("ID", "7");
  t.SetAttr("type", "page");
  EXPECT_EQ(t.GetAttr("id"), "7");
  t.SetAttr("Id", "8"); // replaces in place, keeps the spelling ID
  EXPECT_EQ(t.AttrNames(), QStringList({"ID", "type"}));
  // Attr() lists the values in the order in which AttrNames() lists the keys, so the same index
  // belongs together in both.
  EXPECT_EQ(t.Attributes().Attr(), QStringList({"8", "page"}));
  // Setting an empty value removes the attribute.
  t.SetAttr("id", "");
  EXPECT_EQ(t.AttrNames(), QStringList({"type"}));
  EXPECT_EQ(t.GetAttr("ID"), "");
  // Neither an empty key nor an empty value is ever kept.
  t.SetAttr("", "x");
  t.SetAttr("new", "");
  EXPECT_EQ(t.Attributes().Count(), 1);
  // Letter case beyond ASCII counts as the same key too.
  t.SetAttr("\u00c9t\u00e9", "1");
  t.SetAttr("\u00e9T\u00c9", "2");
  EXPECT_EQ(t.AttrNames(), QStringList({"type", "\u00c9t\u00e9"}));
  EXPECT_EQ(t.GetAttr("\u00e9t\u00e9"), "2");
  // The map on its own follows the same rules as behind a tag: "A" replaces the value of "a"
  // without moving it or changing its spelling.
  THash h;
  EXPECT_TRUE(h.Empty());
  h.SetValue("a", "1");
  h.SetValue("b", "2");
  h.SetValue("A", "3");
  EXPECT_EQ(h.Keys(), QStringList({"a", "b"}));
  EXPECT_EQ(h.Attr(), QStringList({"3", "2"}));
  h.Clear();
  EXPECT_EQ(h.Count(), 0);
}

TEST(TXMLTagPaths, FindTagResolvesSegmentsWithAsciiFolding) {
  TXMLParser doc;
  TXMLTag* site = doc.AddChild("site");
  TXMLTag* general = site->AddChild("general");
  TXMLTag* title = general->AddChild("title", "T");
  // Has no title child, so the paths below succeed only if they go through the first "general".
  site->AddChild("general", "second of the name");
  TXMLTag* umlaut = site->AddChild("\u00fcber");
  // A tag with an empty name, which is what the empty segment in "site..x" has to match.
  TXMLTag* empty = site->AddChild("");
  TXMLTag* underEmpty = empty->AddChild("x");

  struct Case {
    // A leading dot is not ignored as a trailing one is: ".site" starts with an empty segment, and
    // the document has no child with an empty name.
    QString path;
    TXMLTag* expected;
  } cases[] = {
      {"", &doc},
      {"site", site},
      {"site.", site},               // a trailing dot is ignored
      {"Site.General.TITLE", title}, // ASCII capitals fold
      {"site.general.title.", title},
      {"site.\u00fcber", umlaut},
      {"site.\u00dcber", nullptr}, // non-ASCII capitals do not
      {"site..x", underEmpty},     // two dots: a segment matching an empty name
      {"site.missing", nullptr},
      {".site", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(doc.FindTag(c.path), c.expected) << c.path.toStdString();
  // An empty path means the node it is asked on, not the document.
  EXPECT_EQ(site->FindTag(""), site);
  // After the trailing dot is dropped, one empty segment remains. The title has no children, so
  // nothing matches and the result is null.
  EXPECT_EQ(title->FindTag(".", false), nullptr);
}

TEST(TXMLTagPaths, CreationAppendsMissingSegmentsAsWritten) {
  TXMLParser doc;
  // With true as second argument all four levels are created in one call, and the last one is
  // returned.
  TXMLTag* leaf = doc.FindTag("site.Shop.Cart.email", true);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Name(), "email");
  // Found through lower case, yet the name keeps the capital it was created with.
  EXPECT_EQ(doc.FindTag("site.shop")->Name(), "Shop");
  EXPECT_EQ(doc.FindTag("SITE.shop.cart.email", true), leaf); // found, nothing created
  doc.FindTag("site.general", true);
  EXPECT_EQ(ChildNames(*doc.Child(0)), QStringList({"Shop", "general"}));
  EXPECT_EQ(doc.Count(), 1);
}

TEST(TXMLTagPaths, SecondRootIsAnError) {
  TXMLParser doc;
  doc.WriteString("site.general.title", "x"); // an empty document gets its root
  doc.WriteString("Site.general.lang", "en"); // below the existing root
  EXPECT_EQ(doc.Count(), 1);
  // Caught by hand because the text of the message, which names the refused path, is checked too.
  try {
    doc.WriteString("medialib.pictures", "y");
    FAIL() << "no error";
  } catch (const EXMLError& e) {
    EXPECT_EQ(e.Message(), "INTERNAL ERROR : FindTag tries to add a second root tag : medialib.pictures");
  }
  // The refused call leaves nothing behind: neither a second root nor a part of the path.
  EXPECT_EQ(doc.Count(), 1);
  EXPECT_EQ(doc.FindTag("medialib"), nullptr);
  // A standalone parentless node follows the same rule; AddChild does not check.
  TXMLTag lone;
  lone.FindTag("a", true);
  EXPECT_THROW(lone.FindTag("b", true), EXMLError);
  // Succeeds where the path lookup just threw, so the node ends up with the two children a and c.
  lone.AddChild("c");
  EXPECT_EQ(lone.Count(), 2);
}

TEST(TXMLTagPaths, ManyChildrenLookupStaysCorrectAcrossEdits) {
  // Wide nodes are looked up through a table, narrow ones child by child; every edit must keep
  // either truthful.
  for (const int width : {12, 200}) {
    // Adds the width to every failure message, which tells which of the two lookup ways broke.
    SCOPED_TRACE(width);
    TXMLTag root;
    TXMLTag* top = root.AddChild("top");
    for (int i = 0; i < width; ++i) top->AddChild(QString("k%1").arg(i), QString::number(i));
    // The first lookup on this node, so every edit below meets a node that has already been
    // searched. The capital K checks that letter case folds in both lookup ways.
    EXPECT_EQ(top->FindTag(QString("K%1").arg(width - 2))->AsString(), QString::number(width - 2));
    // A name must match as a whole; "k" is merely the beginning of many.
    EXPECT_EQ(top->FindTag("k"), nullptr);
    top->AddChild("k5", "dup"); // a later duplicate never wins
    EXPECT_EQ(top->FindTag("k5")->AsString(), "5");
    top->AddChild("late", "L"); // appended after the table was built
    EXPECT_EQ(top->FindTag("LATE")->AsString(), "L");
    // Deleting a node also takes it out of its parent.
    delete top->FindTag("k5"); // the duplicate now is the first of its name
    EXPECT_EQ(top->FindTag("k5")->AsString(), "dup");
    top->FindTag("k7")->SetName("renamed");
    EXPECT_EQ(top->FindTag("k7"), nullptr);
    EXPECT_EQ(top->FindTag("renamed")->AsString(), "7");
    TXMLTag* k9 = top->FindTag("k9");
    TXMLTag* other = root.AddChild("other");
    // The move has to show on both sides: the old parent no longer finds k9, the new one finds the
    // same object.
    k9->SetParent(other);
    EXPECT_EQ(top->FindTag("k9"), nullptr);
    EXPECT_EQ(root.FindTag("other.k9"), k9);
    TXMLTag* a = top->AddChild("twin", "a");
    // Puts the first twin in the place of k1, near the front. The twin "b" appended next comes
    // later in order and must not be found.
    top->ExchangeTags(top->FindTag("k1"), a);
    top->AddChild("twin", "b");
    EXPECT_EQ(top->FindTag("twin")->AsString(), "a");
    top->Clear();
    EXPECT_EQ(top->FindTag("k3"), nullptr);
  }
}

TEST(TXMLTagPaths, ReadersOnSeveralThreadsFindEveryChild) {
  // The first lookups of a node made on several threads at once (a build's page threads) all
  // find what they look for, whichever thread made the table of a wide one.
  for (int round = 0; round < 20; ++round) {
    // A new tree for each round, since only the first lookups on a node can compete for making its
    // table. Repeating it raises the chance that the threads really overlap.
    TXMLTag root;
    for (int i = 0; i < 40; ++i) root.AddChild(QString("c%1").arg(i), QString::number(i));
    // The threads only count mismatches; the assertion is made once, after all of them have
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < 40; ++i) {
          // std::as_const makes the lookup go through a const node, as a pure reader would do it.
          const TXMLTag* c = std::as_const(root).FindTag(QString("C%1").arg(i));
          if (!c || c->AsString() != QString::number(i)) wrong.fetch_add(1);
        }
      });
    // Joining must come before the end of the round, because the threads use root and wrong by
    // reference.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
  }
}

TEST(TXMLTagLookups, AttributeAndValueQueries) {
  TXMLTag items;
  TXMLTag* a = items.AddChild("item");
  a->SetAttr("uid", "1");
  TXMLTag* x = items.AddChild("x");
  x->SetAttr("uid", "1");
  TXMLTag* b = items.AddChild("item");
  b->SetAttr("uid", "1");
  TXMLTag* c = items.AddChild("item"); // no uid
  // Differs from the others just in its capital. These lookups compare the tag name exactly,
  // unlike paths, so d appears in none of the results.
  TXMLTag* d = items.AddChild("Item");
  d->SetAttr("uid", "1");
  a->WriteString("general.title", "Hello");
  c->WriteString("general.title", "Hello");
  b->WriteString("general.title", "hello");

  EXPECT_EQ(items.FindAttrTag("item", "uid", "1"), b); // the last one of the exact name
  EXPECT_EQ(items.FindAttrTag("item", "UID", "1"), b); // attribute names ignore case
  EXPECT_EQ(items.FindAttrTag("item", "uid", ""), c);  // empty matches a missing attribute
  EXPECT_EQ(items.FindAttrTag("item", "uid", "2"), nullptr);
  EXPECT_EQ(items.FindAttrTags("item", "uid", "1"), TXMLTags({a, b}));
  // The last argument also lets in tags that lack the attribute, which adds c.
  EXPECT_EQ(items.FindAttrTags("item", "uid", "1", true), TXMLTags({a, b, c}));
  EXPECT_EQ(items.FindTags("item"), TXMLTags({a, b, c}));
  // The path ignores ASCII case but the value does not: "Hello" finds a and c, while "hello" finds
  // only b.
  EXPECT_EQ(items.FindValTags("item", "general.title", "Hello"), TXMLTags({a, c}));
  EXPECT_EQ(items.FindValTags("item", "General.Title", "hello"), TXMLTags({b}));
}

TEST(TXMLTagLookups, IndexesAndContainment) {
  TXMLTag p;
  TXMLTag* i1 = p.AddChild("item");
  p.AddChild("x");
  TXMLTag* i2 = p.AddChild("item");
  TXMLTag* i3 = p.AddChild("item");
  TXMLTag* deep = i3->AddChild("deep");
  TXMLTag stranger;
  // Counts only siblings of the same name: i3 is the third "item", so its index is 2 although x
  // stands between them.
  EXPECT_EQ(p.GetSiblingIndex(i3), 2);
  EXPECT_EQ(p.GetSiblingIndex(i1), 0);
  EXPECT_EQ(p.GetSiblingIndex(deep), -1);
  EXPECT_EQ(p.GetSiblingIndex(&stranger), -1);
  // Counts every child whatever its name, so x moves i2 to index 2. A grandchild is not a child
  // and gives -1.
  EXPECT_EQ(p.GetTagIndex(i2), 2);
  EXPECT_EQ(p.GetTagIndex(deep), -1);
  // A node counts as contained in itself, and nodes at deeper levels are found too.
  EXPECT_TRUE(p.TagExists(&p));
  EXPECT_TRUE(p.TagExists(deep));
  EXPECT_FALSE(i1->TagExists(deep));
  EXPECT_FALSE(p.TagExists(&stranger));
  // The search goes upwards, not down: i3 does not find its own child "deep", while deep finds its
  // parent "item". Letter case is ignored.
  EXPECT_TRUE(i3->TagNameExists("DEEP") == false);
  EXPECT_TRUE(deep->TagNameExists("ITEM"));
}

TEST(TXMLTagStructure, DeletingExchangingAndMoving) {
  TXMLTag p;
  p.AddChild("a");
  TXMLTag* b = p.AddChild("b");
  p.AddChild("c");
  // Gives b two levels of its own, so the delete below has to deal with a whole subtree.
  b->AddChild("inner")->AddChild("leaf");
  delete b;
  EXPECT_EQ(ChildNames(p), QStringList({"a", "c"}));

  TXMLTag* a = p.FindTag("a");
  TXMLTag* c = p.FindTag("c");
  // Exchanging needs two different children of this node; otherwise nothing is moved and the
  // result is false.
  EXPECT_FALSE(p.ExchangeTags(a, a));
  TXMLTag stranger;
  EXPECT_FALSE(p.ExchangeTags(a, &stranger));
  EXPECT_TRUE(p.ExchangeTags(a, c));
  EXPECT_EQ(ChildNames(p), QStringList({"c", "a"}));

  p.WriteString("d.e.f", "1");
  // Removes e together with f below it, but leaves d, the parent, in place.
  p.DeleteTag("D.E");
  EXPECT_EQ(p.FindTag("d")->Count(), 0);
  p.DeleteTag("nothing.here");
  p.DeleteTag(""); // never the node itself
  EXPECT_EQ(ChildNames(p), QStringList({"c", "a", "d"}));

  // Moving to a new parent appends; a node without parent or a missing target stays.
  TXMLTag* e = p.FindTag("d")->AddChild("e");
  c->SetParent(e);
  EXPECT_EQ(ChildNames(p), QStringList({"a", "d"}));
  EXPECT_EQ(c->Parent(), e);
  a->SetParent(&p); // same parent: to the end
  EXPECT_EQ(ChildNames(p), QStringList({"d", "a"}));
  a->SetParent(nullptr);
  EXPECT_EQ(a->Parent(), &p);
  TXMLTag loose;
  loose.SetParent(&p);
  EXPECT_EQ(loose.Parent(), nullptr);
  EXPECT_EQ(p.Count(), 2);

  // A node of its own does not enter its parent until AddChild or a move.
  TXMLTag* created = new TXMLTag(&p);
  EXPECT_EQ(p.Count(), 2);
  EXPECT_EQ(created->Parent(), &p);
  // Deleting a node that never entered its parent's list must leave that list untouched.
  delete created;
  EXPECT_EQ(p.Count(), 2);

  p.SetAttr("k", "v");
  p.SetAsString("text");
  p.SetName("kept");
  // Clears children, attributes and value but keeps the name, so a node can be emptied and filled
  // again where it stands.
  p.Clear();
  EXPECT_EQ(p.Count(), 0);
  EXPECT_TRUE(p.Attributes().Empty());
  EXPECT_EQ(p.AsString(), "");
  EXPECT_EQ(p.Name(), "kept");
}

TEST(TXMLTagValues, StringsStoreLineBreaksAsMarks) {
  ValueNode v;
  TXMLTag& t = v.t;
  // A lone CR is dropped, while LF and CR LF each become one mark. Reading turns every mark into
  // CR LF, so the text comes back in a uniform form, not always as it was written.
  t.WriteString("v", QString("x\ry\nz\r\n"));
  EXPECT_EQ(t.FindTag("v")->AsString(), "xy{CRLF}z{CRLF}");
  EXPECT_EQ(t.ReadString("v"), "xy\r\nz\r\n");
  // A mark already present in the text is read as a line break too. It must be complete and in
  // capitals: "{crlf}" and "{CR" pass through unchanged.
  t.WriteString("w", "a{CRLF}b {crlf} {CR");
  EXPECT_EQ(t.ReadString("w"), "a\r\nb {crlf} {CR");
  EXPECT_EQ(t.ReadString("missing", "d{CRLF}"), "d{CRLF}"); // the default is not converted
  t.WriteString("empty", "");
  EXPECT_EQ(t.ReadString("empty", "dflt"), ""); // present and empty is not missing
  EXPECT_NE(t.FindTag("empty"), nullptr);
}

TEST(TXMLTagValues, IntegersBooleansAndDefaults) {
  struct Case {
    // Blanks around the number and a plus sign are accepted, and $ or 0x introduces hexadecimal.
    // Hexadecimal digits fill all 32 bits, so $FFFFFFFF reads as -1, whereas the decimal
    // 2147483648 is out of range and gives 0.
    QString text;
    int value;
  } ints[] = {
      {"42", 42},        {"-7", -7},          {"+5", 5},         {" 12 ", 12},
      {"$1F", 31},       {"0x10", 16},        {"0XfF", 255},     {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},              {"-2147483648", -2147483647 - 1},
      {"2147483648", 0}, {"abc", 0},          {"", 0},           {"1.5", 0},
      {"12a", 0},        {"$", 0},            {"-", 0},
  };
  ValueNode v;
  TXMLTag& t = v.t;
  for (const Case& c : ints) {
    t.FindTag("n", true)->SetAsString(c.text);
    // Text that cannot be read gives 0, not the default: 99 is returned only if the node is
    // missing.
    EXPECT_EQ(t.ReadInteger("n", 99), c.value) << c.text.toStdString();
  }
  EXPECT_EQ(t.ReadInteger("missing", 99), 99);
  t.WriteInteger("n", -12);
  EXPECT_EQ(t.FindTag("n")->AsString(), "-12");

  struct BoolCase {
    QString text;
    bool value;
  } bools[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}};
  for (const BoolCase& c : bools) {
    t.FindTag("b", true)->SetAsString(c.text);
    // Only the exact text "1" is true. The default is true here, so a false result proves that it
    // was not used for the other texts.
    EXPECT_EQ(t.ReadBool("b", true), c.value) << c.text.toStdString();
  }
  EXPECT_TRUE(t.ReadBool("missing", true));
  t.WriteBool("b", true);
  EXPECT_EQ(t.FindTag("b")->AsString(), "1");
  t.WriteBool("b", false);
  EXPECT_EQ(t.FindTag("b")->AsString(), "0");
}

TEST(TXMLTagValues, FloatsUseGeneralFormWithPointWhateverTheLocale) {
  // A default-constructed QLocale is a copy of the current default. That default holds for the
  // whole process, so it has to be put back at the end.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    // Up to 15 significant digits are written, which turns 0.1 + 0.2 into "0.3". The exponent form
    // starts at 1E15 and again below 0.00001: 0.00001 itself is still written out, 1E-6 is not.
    // Negative zero loses its sign.
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {1e20, "1E20"},
      {1.5e20, "1.5E20"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e15, "1E15"},
      {1e-6, "1E-6"},
      {-2.5e-7, "-2.5E-7"},
      {0.00001, "0.00001"},
      {0.000012, "0.000012"},
      {0.0001, "0.0001"},
      {1234.5678, "1234.5678"},
      {0.1 + 0.2, "0.3"},
  };
  ValueNode v;
  TXMLTag& t = v.t;
  for (const Case& c : cases) {
    t.WriteFloat("f", c.value);
    EXPECT_EQ(t.FindTag("f")->AsString(), QString(c.text)) << c.text;
    // Compared with the written text, not with the original value, since digits beyond the
    // fifteenth are gone. std::stod follows the C locale, which QLocale::setDefault does not
    // change.
    EXPECT_DOUBLE_EQ(t.ReadFloat("f"), std::stod(c.text)) << c.text;
  }
  struct ReadCase {
    QString text;
    double value;
  } reads[] = {{"1.25", 1.25}, {"-3", -3}, {"2.5E3", 2500}, {"1e-2", 0.01}, {" 7.5 ", 7.5},
               {"1,5", 0},     {"abc", 0},  {"", 0},        {"1.5x", 0}};
  for (const ReadCase& c : reads) {
    t.FindTag("f")->SetAsString(c.text);
    // A comma is refused even under the German locale, and unreadable text gives 0 instead of the
    // default 9.
    EXPECT_DOUBLE_EQ(t.ReadFloat("f", 9), c.value) << c.text.toStdString();
  }
  EXPECT_DOUBLE_EQ(t.ReadFloat("missing", 9.5), 9.5);
  QLocale::setDefault(saved);
}

TEST(TXMLTagValues, Colours) {
  struct WriteCase {
    // Red sits in the lowest byte and blue in the third, so the text shows the bytes in reverse:
    // 0x00CCBBAA becomes "#AABBCC".
    int value;
    const char* text;
  } writes[] = {
      {0x00CCBBAA, "#AABBCC"}, {0, "#000000"}, {0x00FFFFFF, "#FFFFFF"},
      {0x1FFFFFFF, "transparent"},
      {int(0xFF000005), "#FFFFFF"}, // the window colour of the desktop
      {int(0xFF000008), "#000000"},
  };
  ValueNode v;
  TXMLTag& t = v.t;
  for (const WriteCase& c : writes) {
    t.WriteColor("c", c.value);
    EXPECT_EQ(t.FindTag("c")->AsString(), QString(c.text)) << c.text;
  }
  struct ReadCase {
    // The # is optional, and three digits are doubled one by one, so "abc" means "aabbcc". Any
    // other length or a wrong character reads as transparent, not as the default.
    QString text;
    int value;
  } reads[] = {
      {"#AABBCC", 0x00CCBBAA}, {"aabbcc", 0x00CCBBAA}, {"#abc", 0x00CCBBAA}, {"ABC", 0x00CCBBAA},
      {"transparent", 0x1FFFFFFF}, {"Transparent", 0x1FFFFFFF}, {"#12345", 0x1FFFFFFF},
      {"#12345g", 0x1FFFFFFF}, {"##abc", 0x1FFFFFFF}, {"#1234567", 0x1FFFFFFF},
  };
  for (const ReadCase& c : reads) {
    t.FindTag("c")->SetAsString(c.text);
    EXPECT_EQ(t.ReadColor("c", 5), c.value) << c.text.toStdString();
  }
  t.FindTag("c")->SetAsString("");
  EXPECT_EQ(t.ReadColor("c", 5), 5); // empty counts as missing for colours
  EXPECT_EQ(t.ReadColor("missing", 6), 6);
}

TEST(TXMLTagValues, DatesAreSixChildren) {
  ValueNode v;
  TXMLTag& t = v.t;
  // The 750 milliseconds are there to be lost: only whole seconds are stored, as the check on
  // reading shows.
  const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9, 750));
  t.WriteDateTime("made", when);
  // Kept for the end of the test, where it must still show the same node after the date has been
  // written again.
  const TXMLTag* made = t.FindTag("made");
  QStringList parts;
  for (const TXMLTag* c : made->Children()) parts << c->Name() + "=" + c->AsString();
  EXPECT_EQ(parts, QStringList({"year=2024", "month=2", "day=29", "hour=13", "minute=5", "second=9"}));
  EXPECT_EQ(t.ReadDateTime("made"), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));

  // Returned for parts that do not form a valid date or time, in place of the caller's default.
  const QDateTime zero = TXMLTag::NullDateTime();
  EXPECT_EQ(zero, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  struct Case {
    // Parts left out come from the null date, so a lone year=2020 gives 30 December 2020. The year
    // is cut to 16 bits: 67556 - 65536 = 2020. Month 13, hour 24 or 29 February 2021 turn the
    // whole value into the null date.
    QStringList children; // name=value
    QDateTime expected;
  } cases[] = {
      {{"year=2020"}, QDateTime(QDate(2020, 12, 30), QTime(0, 0))},
      {{"year=2020", "month=13"}, zero},
      {{"year=2021", "month=2", "day=29"}, zero},
      {{"year=2020", "month=1", "day=2", "hour=24"}, zero},
      {{"year=2020", "month=1", "day=2", "second=59"}, QDateTime(QDate(2020, 1, 2), QTime(0, 0, 59))},
      {{"year=abc"}, zero},                                         // year 0
      {{"year=67556", "month=1", "day=1"}, QDateTime(QDate(2020, 1, 1), QTime(0, 0))}, // 16 bits
      {{}, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
  };
  for (const Case& c : cases) {
    TXMLTag* d = t.FindTag("d", true);
    // The same node serves every case, so the parts of the case before have to go first.
    d->Clear();
    // Splits at the first equals sign: the name before it, everything after it as the value.
    for (const QString& kv : c.children) d->AddChild(kv.section('=', 0, 0), kv.section('=', 1));
    EXPECT_EQ(t.ReadDateTime("d", QDateTime(QDate(2000, 1, 1), QTime(0, 0))), c.expected)
        << c.children.join(",").toStdString();
  }
  const QDateTime dflt(QDate(2001, 1, 1), QTime(1, 1));
  EXPECT_EQ(t.ReadDateTime("missing", dflt), dflt);
  // Writing again replaces the six values in place.
  t.WriteDateTime("made", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
  EXPECT_EQ(made->Count(), 6);
  EXPECT_EQ(t.ReadDateTime("made"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
}

} // namespace test_sDVXML
