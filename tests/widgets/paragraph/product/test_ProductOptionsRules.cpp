// The product page's rules without widgets: number and reference keys, stored prices and
// weights, taxes and their amount, download names, the copy of product information and the
// preview scripts (checked by node).
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include "sDVXML.h"
#include "uzvPriceEntry.h"
#include "uzvProductRules.h"
#include "zvTestSupport.h"

namespace test_ProductOptionsRules {

namespace {

using zvtest::TempDirTest;

// Plays keys one after another at the end of the text, as an edit field would. A key that gives a
// null character is dropped, and the next one is judged against what was entered so far: "1.5.2"
// reaches "1.5", loses its second point and ends as "1.52".
QString Typed(QString text, const QString& keys, QChar decimal) {
  for (QChar k : keys) {
    const QChar c = ProductNumberKey(text, int(text.size()), k, decimal);
    if (!c.isNull()) text += c;
  }
  return text;
}

TEST(ProductOptionsRules, NumberKeysEnterOnePointAndALeadingMinus) {
  struct Case {
    const char* keys;
    char16_t decimal;
    const char* text;
  } cases[] = {
      {"1,5", u',', "1.5"},   // the comma of a German locale enters the point
      {"1.5", u',', "1.5"},   // "." is a decimal key everywhere
      {"1,5", u'.', "15"},    // a comma is no decimal key where the point is one
      {"1.5.2", u'.', "1.52"}, // a second point is dropped
      {"1,5,2", u',', "1.52"},
      {"-12", u'.', "-12"},
      {"1-2", u'.', "12"},    // "-" only at the start
      {"--1", u'.', "-1"},    // and once
      {"1a b2", u'.', "12"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Typed(QString(), QString::fromLatin1(c.keys), QChar(c.decimal)), QString::fromLatin1(c.text)) << c.keys;
  // The caret counts, not the length of the text.
  EXPECT_EQ(ProductNumberKey(QStringLiteral("12"), 0, u'-', u'.'), QChar(u'-'));
  // One place further right the same key is refused, because a minus may not follow a digit.
  EXPECT_TRUE(ProductNumberKey(QStringLiteral("12"), 1, u'-', u'.').isNull());
  // Control characters such as backspace pass unchanged, or the user could not delete anything.
  EXPECT_EQ(ProductNumberKey(QStringLiteral("12"), 1, u'\b', u'.'), QChar(u'\b'));
}

// The first mark is the decimal one, the second separates thousands.
const TZvAmountNotation kEnglish{u'.', u','};
const TZvAmountNotation kGerman{u',', u'.'};
// French groups thousands with U+202F, the narrow no-break space, which many keyboards cannot type
// directly.
const TZvAmountNotation kFrench{u',', QChar(0x202F)};

// The price field's keys keep the user's marks: the decimal mark once, the other mark (the
// thousands separator) as often as typed.
TEST(PriceField, KeysKeepTheMarksOfTheUsersNotation) {
  // Unlike ProductNumberKey, the typed mark itself is entered and not turned into a point. The
  // French row keeps its "." although that is neither of the notation's marks. Blanks and letters
  // are dropped, and a minus counts at the start alone.
  const struct {
    const char* keys;
    TZvAmountNotation notation;
    const char* text;
  } cases[] = {
      {"1.000,50", kGerman, "1.000,50"},  {"1,5,2", kGerman, "1,52"},  {"1.000.000", kGerman, "1.000.000"},
      {"1,000.50", kEnglish, "1,000.50"}, {"1.5.2", kEnglish, "1.52"}, {"1.000,50", kFrench, "1.000,50"},
      {"-1-2", kGerman, "-12"},           {"12 EUR", kGerman, "12"},   {"1a b2", kEnglish, "12"},
  };
  for (const auto& c : cases) {
    // Key() judges the text passed to it and works on a const entry, so typing alone changes no
    // stored price.
    const TZvPriceEntry entry(c.notation);
    QString text;
    for (QChar k : QString::fromLatin1(c.keys))
      if (const QChar entered = entry.Key(text, int(text.size()), k); !entered.isNull()) text += entered;
    EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.keys;
  }
}

// What the price field stores for a text typed or pasted into it, in three notations; what it
// shows once left (the stored price in the user's notation); a refused text stores nothing and
// brings back the price the product had.
TEST(PriceField, StoresWhatTheUsersNotationMeans) {
  // The same text can mean different prices: "1.000" is a thousand in German and French notation,
  // but one with three decimals in English. "1,5" is 1.5 even in English, as one digit after the
  // comma is no group of thousands. Stored prices use a point and no separators, leading zeros go,
  // and 999999999.99 is the highest accepted.
  const struct {
    const char* text;
    TZvAmountNotation notation;
    const char* stored; // null: refused, the product keeps 12.50
    const char* shown;
  } cases[] = {
      {"1.000", kGerman, "1000", "1000"},
      {"1.000,50", kGerman, "1000.50", "1000,50"},
      {"12,50", kGerman, "12.50", "12,50"},
      {"1,5", kGerman, "1.5", "1,5"},
      {"1.000", kFrench, "1000", "1000"},
      {"1.000,50", kFrench, "1000.50", "1000,50"},
      {"12,50", kFrench, "12.50", "12,50"},
      {"1,5", kFrench, "1.5", "1,5"},
      {"1\u202f000,50", kFrench, "1000.50", "1000,50"},
      {"1.000", kEnglish, "1.000", "1.000"},
      {"1,000", kEnglish, "1000", "1000"},
      {"1,5", kEnglish, "1.5", "1.5"},
      {"0012.50", kEnglish, "12.50", "12.50"},
      {"999999999.99", kEnglish, "999999999.99", "999999999.99"},
      {"1000000000", kEnglish, nullptr, "12.50"},
      {"12345678901234567890", kGerman, nullptr, "12,50"},
      {"abc", kGerman, nullptr, "12,50"},
      {"12 EUR", kEnglish, nullptr, "12.50"},
      {"-3", kEnglish, nullptr, "12.50"},
      {"", kGerman, nullptr, "12,50"},
      {"   ", kEnglish, nullptr, "12.50"},
  };
  for (const auto& c : cases) {
    // UTF-8 is needed here because U+202F does not exist in Latin-1, which serves for the other
    // columns.
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(text.toStdString() + " in " + QString(c.notation.Decimal).toStdString());
    // A new entry for each row keeps the price of one row from becoming the fallback of the next.
    TZvPriceEntry entry(c.notation);
    // Load() returns the text to show, with the leading zero gone and the user's decimal mark, so
    // "012.50" appears as "12,50" in German. The stored text itself is not rewritten by this.
    EXPECT_EQ(entry.Load(QStringLiteral("012.50")), AmountInNotation(QStringLiteral("12.50"), c.notation));
    const std::optional<QString> stored = entry.Edit(text);
    EXPECT_EQ(stored.has_value(), c.stored != nullptr);
    // A refused text gives an empty optional, which must not be dereferenced.
    if (c.stored) {
      EXPECT_EQ(*stored, QString::fromLatin1(c.stored));
    }
    // The field's tip says why a text is refused; an empty field is not refused, it stores
    // nothing.
    EXPECT_EQ(entry.Refusal(text).isEmpty(), c.stored || text.trimmed().isEmpty());
    // Leaving settles what the field shows: the accepted price in the user's notation, or the
    // loaded price after a refusal.
    const TZvPriceEntry::TLeave leave = entry.Leave(text);
    EXPECT_EQ(leave.Shown, QString::fromUtf8(c.shown));
    // There is nothing more to store in either case. An accepted price was already handed over by
    // Edit(), and after a refusal the product still has its loaded price.
    EXPECT_FALSE(leave.Store.has_value());
    EXPECT_EQ(leave.Message.isEmpty(), c.stored || text.trimmed().isEmpty()) << leave.Message.toStdString();
    // After a refusal the stored text is exactly what was loaded, "012.50" with its zero, and not
    // the tidied form that is shown.
    EXPECT_EQ(entry.Stored(), c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("012.50"));
    // What the field shows reads back as what it stored.
    EXPECT_EQ(entry.Edit(leave.Shown).value_or(QString()),
              c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("12.50"));
  }
  // The message names the text, and for a price beyond what the shop can charge, the highest.
  EXPECT_EQ(TZvPriceEntry(kEnglish).Leave(QStringLiteral("abc")).Message, QStringLiteral("abc is not a valid price"));
  // The limit in the message is written in the user's notation too, here with a decimal comma.
  EXPECT_EQ(TZvPriceEntry(kGerman).Leave(QStringLiteral("12345678901234567890")).Message,
            QStringLiteral("12345678901234567890 is above the highest price the shop can charge (999999999,99)"));
}

// Emptying the field stores nothing; a refused text typed next leaves the price the product had
// when the field was entered, also when its readable start was stored while typing.
TEST(PriceField, AnEmptiedFieldKeepsThePriceUntilAReadableOneIsLeft) {
  TZvPriceEntry entry(kGerman);
  entry.Load(QStringLiteral("12.50"));
  // An emptied field yields no value to store, so the product is not left without a price while
  // the user is still typing.
  EXPECT_FALSE(entry.Edit(QString()).has_value());
  EXPECT_EQ(entry.Stored(), QStringLiteral("12.50"));
  // Readable text is stored at each keystroke, so the product holds 1 and then 12 before the rest
  // of the text makes it unreadable.
  EXPECT_EQ(entry.Edit(QStringLiteral("1")), QStringLiteral("1"));
  EXPECT_EQ(entry.Edit(QStringLiteral("12")), QStringLiteral("12"));
  EXPECT_FALSE(entry.Edit(QStringLiteral("12 EUR")).has_value());
  const TZvPriceEntry::TLeave refused = entry.Leave(QStringLiteral("12 EUR"));
  // This time there is something to store: typing had put 12 into the product, and the price from
  // before the edit has to be written back over it.
  EXPECT_EQ(refused.Store, QStringLiteral("12.50"));
  EXPECT_EQ(refused.Shown, QStringLiteral("12,50"));
  EXPECT_EQ(refused.Message, QStringLiteral("12 EUR is not a valid price"));
  // Left empty: the price comes back, without a message.
  entry.Edit(QStringLiteral("7"));
  // The 7 was stored while typing, so leaving the field empty must also write back 12.50.
  const TZvPriceEntry::TLeave empty = entry.Leave(QString());
  EXPECT_EQ(empty.Store, QStringLiteral("12.50"));
  EXPECT_EQ(empty.Shown, QStringLiteral("12,50"));
  EXPECT_TRUE(empty.Message.isEmpty());
  // A price left in the field is the one kept from then on.
  entry.Edit(QStringLiteral("8,5"));
  // Leaving with a readable price makes it the new fallback, so the next refusal or empty field
  // returns to 8.5 and no longer to 12.50.
  EXPECT_FALSE(entry.Leave(QStringLiteral("8,5")).Store.has_value());
  entry.Edit(QString());
  EXPECT_EQ(entry.Leave(QString()).Shown, QStringLiteral("8,5"));
}

TEST(ProductOptionsRules, ReferencesKeepTheirCharactersAndThreeAtLeast) {
  // Letters without accents, digits, "-" and "_" remain. The blank, the slash and the accented
  // letter are removed and not replaced, so "a b/é-c_1" becomes "ab-c_1".
  EXPECT_EQ(CleanReference(QStringLiteral("a b/é-c_1")), QStringLiteral("ab-c_1"));
  EXPECT_TRUE(IsReferenceChar(u'Z') && IsReferenceChar(u'_') && IsReferenceChar(u'7'));
  EXPECT_FALSE(IsReferenceChar(u'é') || IsReferenceChar(u'"') || IsReferenceChar(u' '));
  // A reference of two characters is too short, so the former one comes back when the field is
  // left; three are enough.
  EXPECT_EQ(ReferenceOnExit(QStringLiteral("ab"), QStringLiteral("OLD-1")), QStringLiteral("OLD-1"));
  EXPECT_EQ(ReferenceOnExit(QStringLiteral("abc"), QStringLiteral("OLD-1")), QStringLiteral("abc"));
  // For the cart the blanks are trimmed before the length is counted: " ab " has four characters
  // but leaves two, and is sent as empty.
  EXPECT_EQ(CartReference(QStringLiteral(" ab ")), QString());
  EXPECT_EQ(CartReference(QStringLiteral(" abc ")), QStringLiteral("abc"));
}

TEST(ProductOptionsRules, QuantityArrowsAndStoredNumbers) {
  // The down arrow stops at 0, so the quantity does not become negative.
  EXPECT_EQ(QuantityAfterArrow(QStringLiteral("0"), -1), QStringLiteral("0"));
  // Text that is no number counts as 0, and one step up gives 1.
  EXPECT_EQ(QuantityAfterArrow(QStringLiteral("x"), 1), QStringLiteral("1"));
  EXPECT_EQ(QuantityAfterArrow(QStringLiteral("41"), 1), QStringLiteral("42"));
  // Leading zeros go but decimals stay as typed: "007.50" becomes "7.50" and not "7.5".
  EXPECT_EQ(StoredShippingWeight(QStringLiteral("007.50")), QStringLiteral("7.50"));
  // A comma is not read as a decimal mark here, unlike in the price field, and the weight is
  // stored empty.
  EXPECT_EQ(StoredShippingWeight(QStringLiteral("7,5")), QString());
  // The text is read up to the first line break, and a missing zero before the point is added.
  EXPECT_EQ(StoredShippingWeight(QStringLiteral(".5\nrest")), QStringLiteral("0.5"));
  // Entry 0 is the "no limit" text, which depends on the language, so it is stored as -1 and not
  // by its wording.
  EXPECT_EQ(StoredQteMax(0, QStringLiteral("<no limit>")), QStringLiteral("-1"));
  EXPECT_EQ(StoredQteMax(3, QStringLiteral("3")), QStringLiteral("3"));
  const QStringList max = QteMaxEntries(QStringLiteral("<no limit>"));
  EXPECT_EQ(max.mid(0, 3), (QStringList{QStringLiteral("<no limit>"), QStringLiteral("1"), QStringLiteral("2")}));
  // The steps between the offered quantities grow: small numbers are listed singly, 21 is already
  // skipped while 25 is there, and the list ends at 5000.
  EXPECT_TRUE(max.contains(QStringLiteral("25")) && max.contains(QStringLiteral("450")) && !max.contains(QStringLiteral("21")));
  EXPECT_EQ(max.last(), QStringLiteral("5000"));
}

TEST(ProductOptionsRules, TaxesStoreTheirDeviationsAndTheirAmount) {
  // A tax is written as name=automatic/amount#label. The 1 after "VAT=" makes it apply by itself,
  // "20%" is a rate, and a plain "2" is a fixed amount.
  const QStringList taxes{QStringLiteral("VAT=1/20%#VAT"), QStringLiteral("ECO=0/2#Eco fee"), QStringLiteral("LUX=0/10%#Luxury")};
  // Nothing stored: the automatic tax applies alone.
  EXPECT_EQ(TaxesSelectedFromStored(taxes, QString()), (QList<bool>{true, false, false}));
  // A stored entry overrides the default of the tax it names: VAT is switched off and LUX on,
  // while ECO is not mentioned and keeps its own 0.
  EXPECT_EQ(TaxesSelectedFromStored(taxes, QStringLiteral("VAT=0,LUX=1")), (QList<bool>{false, false, true}));
  // A choice equal to the defaults is stored as an empty text, so such a product goes on following
  // the shop's tax settings. Other choices store just the taxes that differ.
  EXPECT_EQ(StoredTaxes(taxes, {true, false, false}), QString());
  EXPECT_EQ(StoredTaxes(taxes, {true, true, false}), QStringLiteral("ECO=1"));
  EXPECT_EQ(StoredTaxes(taxes, {false, false, true}), QStringLiteral("VAT=0,LUX=1"));
  // The names shown to the user come from the labels after "#", not from the keys.
  EXPECT_EQ(SelectedTaxNames(taxes, {true, true, false}), QStringLiteral("VAT, Eco fee"));

  const TZvTaxSums rate = SelectedTaxSums(taxes, {true, false, false});
  EXPECT_DOUBLE_EQ(rate.Rate, 20);
  // With true the price includes the tax: 120 - 120 / 1.2 = 20. With false the tax comes on top:
  // 100 * 0.2 = 20.
  EXPECT_NEAR(TaxAmount(120, rate, true), 20, 1e-9);
  EXPECT_NEAR(TaxAmount(100, rate, false), 20, 1e-9);
  const TZvTaxSums both = SelectedTaxSums(taxes, {true, true, false});
  EXPECT_DOUBLE_EQ(both.Fixed, 2);
  // The fixed 2 is added to the 20 taken from the full 120. Subtracting it first would give (118 -
  // 118 / 1.2) + 2, about 21.67.
  EXPECT_NEAR(TaxAmount(120, both, true), 22, 1e-9);
  EXPECT_NEAR(TaxAmount(100, both, false), 22, 1e-9);
}

TEST(ProductOptionsRules, DownloadNamesCarryTheProductId) {
  // The stored file name gets the product id before its extension, and all of it is in lower case,
  // so equal file names of two products do not collide. The name offered to the customer has no id
  // and keeps the extension as it was, here "PDF".
  auto n = DownloadFileNames(QStringLiteral("/home/u/Price list.PDF"), QStringLiteral("a1B2c3"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Dst, QStringLiteral("price-list.a1b2c3.pdf"));
  EXPECT_EQ(n->FileName, QStringLiteral("price-list.PDF"));
  // Accents are reduced to their base letters. The last dot alone separates the extension, so the
  // id goes between ".tar" and ".gz".
  n = DownloadFileNames(QStringLiteral("Été 2024.tar.gz"), QStringLiteral("Xy12ab"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Dst, QStringLiteral("ete-2024.tar.xy12ab.gz"));
  EXPECT_EQ(n->FileName, QStringLiteral("ete-2024.tar.gz"));
  // Without an extension there is no result, and a name that ends in a dot counts as having none.
  EXPECT_FALSE(DownloadFileNames(QStringLiteral("/home/u/README"), QStringLiteral("a1B2c3")));
  EXPECT_FALSE(DownloadFileNames(QStringLiteral("/home/u/notes."), QStringLiteral("a1B2c3")));
}

class ProductOptionsFiles : public TempDirTest {};

TEST_F(ProductOptionsFiles, ADownloadFileIsCopiedAndRecorded) {
  const QString file = WriteFile(QStringLiteral("in/Price list.PDF"), "%PDF-1.4 new");
  // A file of the same target name is already there, so the copy must replace it. Qt's
  // QFile::copy() by itself refuses an existing target.
  WriteFile(QStringLiteral("data/_downloads/price-list.a1b2c3.pdf"), "old");
  // The document owns the tags added below it, so the item may be used by reference as long as doc
  // lives.
  TXMLTag doc;
  TXMLTag& item = *doc.AddChild(QStringLiteral("items"))->AddChild(QStringLiteral("item"));
  ASSERT_TRUE(StoreDownloadFile(PathOf(QStringLiteral("data/_downloads/")), file, &item, QStringLiteral("a1B2c3")));
  EXPECT_EQ(ReadFile(QStringLiteral("data/_downloads/price-list.a1b2c3.pdf")), QByteArray("%PDF-1.4 new"));
  // The source is recorded with its full path, while the target is recorded as a bare name inside
  // the downloads folder.
  EXPECT_EQ(item.ReadString(QStringLiteral("shopinfo.dlfile.src")), file);
  EXPECT_EQ(item.ReadString(QStringLiteral("shopinfo.dlfile.dst")), QStringLiteral("price-list.a1b2c3.pdf"));
  EXPECT_EQ(item.ReadString(QStringLiteral("shopinfo.dlfile.filename")), QStringLiteral("price-list.PDF"));

  // Without extension: refused, nothing written; the folder is made anyway only on success.
  TXMLTag& other = *doc.FindTag(QStringLiteral("items"))->AddChild(QStringLiteral("item"));
  const QString bare = WriteFile(QStringLiteral("in/README"), "x");
  // This folder does not exist beforehand, which lets the check below show that a refusal does not
  // create it.
  EXPECT_FALSE(StoreDownloadFile(PathOf(QStringLiteral("data2/_downloads/")), bare, &other, QStringLiteral("a1B2c3")));
  // The refusal must come before the first write, or an empty shopinfo tag would be left in the
  // product.
  EXPECT_EQ(other.FindTag(QStringLiteral("shopinfo")), nullptr);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("data2/_downloads"))));
}

TEST_F(ProductOptionsFiles, StockPicturesPreferThePngBesideTheIcon) {
  WriteFile(QStringLiteral("shopcart/stock.out1.svg"), "<svg/>");
  WriteFile(QStringLiteral("shopcart/stock.outdef.svg"), "<svg/>");
  WriteFile(QStringLiteral("shopcart/stock.outdef.png"), "png");
  const QString dir = PathOf(QStringLiteral("shopcart"));
  // The status "outofstock" has both an .svg and a .png here, and the .png wins.
  EXPECT_EQ(StockStatusPictureFile(dir, QStringLiteral("outofstock")), PathOf(QStringLiteral("shopcart/stock.outdef.png")));
  // With no .png beside it, the .svg is returned itself.
  EXPECT_EQ(StockStatusPictureFile(dir, QStringLiteral("7days")), PathOf(QStringLiteral("shopcart/stock.out1.svg")));
  EXPECT_EQ(StockStatusPictureFile(dir, QStringLiteral("7to15days")), QString()); // no file
  EXPECT_EQ(StockStatusPictureFile(dir, QStringLiteral("instock")), QString());   // not in the list
  // A status that is not in the list falls back to entry 3, so callers get a usable index.
  EXPECT_EQ(StockStatusIndex(QStringLiteral("unknowndelay")), 3);
}

// An item with the shop fields the copy reads.
TXMLTag* Product(TXMLTag& root, const QString& uid, const QString& xml) {
  TXMLTag* item = root.AddChild(QStringLiteral("item"));
  item->SetAttr(QStringLiteral("uid"), uid);
  // The second argument makes FindTag() create the missing tag, so the result can be used at once.
  TXMLTag* shop = item->FindTag(QStringLiteral("shopinfo"), true);
  // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns void, and
  // this one returns the item.
  EXPECT_TRUE(shop->ParseXML(QStringLiteral("<shopinfo>") + xml + QStringLiteral("</shopinfo>")));
  return item;
}

TEST(ProductOptionsRules, CopyProductInformationFollowsTheChoice) {
  // Source and target differ in every value the copy may touch, so each result tells which of the
  // two it came from.
  const QString source = QStringLiteral(
      "<price>12.50</price><strikedprice>15</strikedprice><shippingweight>0.7</shippingweight>"
      "<subitems_defs><subitem_def><name>Size</name></subitem_def></subitems_defs>"
      "<subitems><subitem><attrs>1</attrs><price>13</price></subitem></subitems>");
  // The target has no struck-out price, so finding one after the copy proves that the prices were
  // transferred.
  const QString target = QStringLiteral(
      "<price>1</price><shippingweight>9</shippingweight><subitems_defs><subitem_def><name>Colour</name></subitem_def>"
      "</subitems_defs><subitems><subitem><attrs>2</attrs></subitem></subitems>");
  struct Case {
    const char* name;
    // The four flags are, in order, categories, prices, shipping and all products.
    TZvProductCopyChoice choice;
    bool checked;
    bool sourceHasCategories;
    const char* price;
    const char* weight;
    const char* category;
    const char* subAttrs;
  } cases[] = {
      {"shipping alone", {false, false, true, false}, true, true, "1", "0.7", "Colour", "2"},
      {"prices alone", {false, true, false, false}, true, true, "12.50", "9", "Colour", "2"},
      {"categories bring their combinations", {true, false, false, false}, true, true, "1", "9", "Size", "1"},
      {"a source without categories leaves them", {true, false, false, false}, true, false, "1", "9", "Colour", "2"},
      {"unchecked rows are left", {false, true, true, false}, false, true, "1", "9", "Colour", "2"},
      {"all products ignore the marks", {false, true, true, true}, false, true, "12.50", "0.7", "Colour", "2"},
  };
  for (const Case& c : cases) {
    // The copy changes its target, so each case starts from a new document.
    TXMLTag doc;
    TXMLTag& root = *doc.AddChild(QStringLiteral("items"));
    QString src = source;
    // Just the category definitions are removed; the source keeps its combinations. The expected
    // "2" thus shows that combinations are not copied without the categories they refer to.
    if (!c.sourceHasCategories) src.replace(QRegularExpression(QStringLiteral("<subitems_defs>.*</subitems_defs>")), QString());
    TXMLTag* s = Product(root, QStringLiteral("s"), src);
    TXMLTag* t = Product(root, QStringLiteral("t"), target);
    // The source is itself in the list and marked, as it may be in a list of all products, and the
    // copy must cope with meeting it there.
    CopyProductInfo(s, {{s, true}, {t, c.checked}}, c.choice);
    EXPECT_EQ(t->ReadString(QStringLiteral("shopinfo.price")), QString::fromLatin1(c.price)) << c.name;
    EXPECT_EQ(t->ReadString(QStringLiteral("shopinfo.shippingweight")), QString::fromLatin1(c.weight)) << c.name;
    EXPECT_EQ(t->ReadString(QStringLiteral("shopinfo.subitems_defs.subitem_def.name")), QString::fromLatin1(c.category)) << c.name;
    EXPECT_EQ(t->ReadString(QStringLiteral("shopinfo.subitems.subitem.attrs")), QString::fromLatin1(c.subAttrs)) << c.name;
    // The struck-out price travels with the prices, provided the row is checked or all products
    // are chosen.
    EXPECT_EQ(t->FindTag(QStringLiteral("shopinfo.strikedprice")) != nullptr, c.choice.Prices && (c.checked || c.choice.AllProducts))
        << c.name;
    // The source stays as it was.
    EXPECT_EQ(s->ReadString(QStringLiteral("shopinfo.price")), QStringLiteral("12.50")) << c.name;
  }
}

class ProductOptionsScripts : public TempDirTest {
protected:
  // node --check on a script run where the page's functions exist.
  void ExpectScript(const QString& script) {
    // With --check node parses the script without running it, so the page's functions need not
    // exist and their names are not verified.
    zvtest::NeedPeer("node");
    const QString file = WriteFile(QStringLiteral("s%1.js").arg(++FCount), script.toUtf8());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, &out), 0) << script.toStdString() << out.toStdString();
  }
  // Counts the scripts written, which gives each one a file of its own when a test checks several.
  int FCount = 0;
};

TEST_F(ProductOptionsScripts, TheAddToCartCallCarriesItsArgumentsInOrder) {
  TZvCartScriptValues v;
  v.ProductId = QStringLiteral("a1B2c3");
  v.Price = QStringLiteral("19.9");
  v.Reference = QStringLiteral("REF-01");
  v.Quantity = QStringLiteral("5");
  // The stock entry is sent as its index plus 2, so entry 0 becomes 2 and entry 4 becomes 6.
  v.StockEntry = 0;
  // A value that is not set is sent as an empty string, because the arguments are told apart by
  // their position.
  EXPECT_EQ(CartScript(v), QStringLiteral(R"(dosc("cd","a1B2c3","19.9","","REF-01","5",2);)"));
  ExpectScript(CartScript(v));
  v.StockEntry = 4;
  EXPECT_TRUE(CartScript(v).endsWith(QStringLiteral(R"("5",6);)")));
  // Without a stock entry the last argument is left out altogether, not sent as a number.
  v.StockEntry = -1;
  EXPECT_TRUE(CartScript(v).endsWith(QStringLiteral(R"("REF-01","5");)")));
  // A short reference is sent empty; a download file sends "-1" and nothing after.
  v.Reference = QStringLiteral("ab");
  v.File = true;
  // A stock entry is set on purpose, to show that a download file drops it.
  v.StockEntry = 2;
  // The "-1" takes the place of the quantity, so the 5 set above is not sent either.
  EXPECT_EQ(CartScript(v), QStringLiteral(R"(dosc("cd","a1B2c3","19.9","","","-1");)"));
  // Quotes and backslashes stay inside their literal.
  v.Reference = QStringLiteral("R\"1\\x");
  v.StrikedPrice = QStringLiteral("</script>");
  ExpectScript(CartScript(v));
  // An unescaped quote would end the literal right after the R and leave the rest as broken code.
  EXPECT_FALSE(CartScript(v).contains(QStringLiteral("\"R\"1")));
}

TEST_F(ProductOptionsScripts, AlignmentReferenceAndMessageScripts) {
  // The opposite class is removed before the new one is added, since the price may have been
  // aligned the other way. With no badge name, the script stops there.
  EXPECT_EQ(PriceAlignScript(QStringLiteral("a1B2c3"), 1, QString()),
            QStringLiteral(R"($("#a1B2c3").removeClass("float-r").addClass("float-l");)"));
  // Alignment 0 removes both classes and adds none. The badge is found by its name in lower case
  // without dots and blanks, so "Badge.Star 1" becomes "badgestar1", and it moves to the top left
  // class.
  EXPECT_EQ(PriceAlignScript(QStringLiteral("a1B2c3"), 0, QStringLiteral("Badge.Star 1")),
            QStringLiteral(R"($("#a1B2c3").removeClass("float-r float-l");$("#bdgi-badgestar1"))"
                           R"(.removeClass("zv-badge-tr").addClass("zv-badge-tl");)"));
  // These texts hold quotes, a backslash and a line break. A raw line break inside a quoted
  // JavaScript string is a syntax error, so the parse fails if one is not escaped.
  for (const QString& s : {PriceAlignScript(QStringLiteral("a1B2c3"), 2, QStringLiteral("b")),
                           ReferenceScript(QStringLiteral("a1B2c3"), QStringLiteral("R-1")),
                           ProductMessageLabelScript(QStringLiteral("a1B2c3"), QStringLiteral("Say \"hi\"\\")),
                           ProductMessageValueScript(QStringLiteral("a1B2c3"), QStringLiteral("it's\n2 lines"))})
    ExpectScript(s);
  EXPECT_EQ(ProductMessageValueScript(QStringLiteral("a1B2c3"), QStringLiteral("x")), QStringLiteral(R"($("#pmsga1B2c3").val("x");)"));
}

} // namespace

} // namespace test_ProductOptionsRules
