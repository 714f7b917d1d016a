/*
 * Covers the order form settings of a site: which customer fields are shown or compulsory, what
 * PayPal needs from them, the introduction text and the logo picture. Plain settings go through
 * one table of accessors, while settings with a rule of their own get a separate test that
 * compares getter, raw element, modified flag and cart file. The logo tests write real pictures,
 * hand them to the setter and measure the file it leaves in the shop cart folder. They share a
 * picture resizer hook that lives outside the site object, so it is reset after each of them.
 */
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include "sDVFiles.h"
#include "uzvSitePictureResizer.h"
#include "zvSettingsAccessorTest.h"

namespace test_uzvSiteSettingsOrderForm {

using namespace zvtest;

namespace {

using OrderFormSettingsTest = SettingsAccessorTest;

// Builds a table row from one setting name: the name is turned into text for messages and pasted
// into the getter and setter names. The key must be a string literal, because it is joined to the
// path at compile time: "showtitle" gives "site.shopcart.order.form.showtitle".
#define SWITCH(Name, key, def) \
  BoolAccessor(#Name, "site.shopcart.order.form." key, def, TMarks::CartIfChanged, &TZvSite::Get##Name, &TZvSite::Set##Name)

// The defaults matter beyond this table: the PayPal test below starts from an untouched site and
// relies on them. Note that the country is required by default but not mandatory. Text and number
// rows also carry a second value to store, which a switch does not need.
TEST_F(OrderFormSettingsTest, Accessors) {
  using S = TZvSite;
  CheckAccessors({
      SWITCH(OrderFormPersonTitleRequired, "persontitle_required", false),
      SWITCH(OrderFormLastnameRequired, "lastname_required", true),
      SWITCH(OrderFormFirstnameRequired, "firstname_required", true),
      SWITCH(OrderFormCompanyRequired, "company_required", false),
      SWITCH(OrderFormPhoneRequired, "phone_required", false),
      SWITCH(OrderFormFaxRequired, "fax_required", false),
      SWITCH(OrderFormAddressRequired, "address_required", true),
      SWITCH(OrderFormCityRequired, "city_required", true),
      SWITCH(OrderFormPostalCodeRequired, "postalcode_required", true),
      SWITCH(OrderFormCountryRequired, "country_required", true),
      SWITCH(OrderFormNotesMandatory, "notes_mandatory", false),
      SWITCH(OrderFormPersonTitleMandatory, "persontitle_mandatory", false),
      SWITCH(OrderFormLastnameMandatory, "lastname_mandatory", true),
      SWITCH(OrderFormFirstnameMandatory, "firstname_mandatory", true),
      SWITCH(OrderFormCompanyMandatory, "company_mandatory", false),
      SWITCH(OrderFormPhoneMandatory, "phone_mandatory", false),
      SWITCH(OrderFormFaxMandatory, "fax_mandatory", false),
      SWITCH(OrderFormAddressMandatory, "address_mandatory", true),
      SWITCH(OrderFormCityMandatory, "city_mandatory", true),
      SWITCH(OrderFormPostalCodeMandatory, "postalcode_mandatory", true),
      SWITCH(OrderFormCountryMandatory, "country_mandatory", false),
      SWITCH(OrderFormUseMandatoryMarker, "mandatory_marker", false),
      SWITCH(OrderFormShowCustomFields, "showcustomfields", false),
      SWITCH(OrderDisplayTitle, "showtitle", true),
      SWITCH(OrderDisplayHeader, "showheader", true),
      SWITCH(OrderDisplayFooter, "showfooter", true),
      IntAccessor("OrderIntroType", "site.shopcart.order.form.intro_type", 0, 4, TMarks::CartIfChanged,
                  &S::GetOrderIntroType, &S::SetOrderIntroType),
      StrAccessor("OrderIntroCustom", "site.shopcart.order.form.intro_custom", "", "Dear customer\r\nthanks",
                  TMarks::CartIfChanged, &S::GetOrderIntroCustom, &S::SetOrderIntroCustom),
      StrAccessor("OrderDisplayIntroAlign", "site.shopcart.order.form.introalign", "center", "left",
                  TMarks::CartIfChanged, &S::GetOrderDisplayIntroAlign, &S::SetOrderDisplayIntroAlign),
  });
}

// The getters return a constant, whatever is stored, and the setters compare with that constant.
// Storing the fixed value therefore writes nothing, while the opposite value is written, marks the
// site and clears the cart, yet still does not change what is read.
TEST_F(OrderFormSettingsTest, EmailFieldIsFixed) {
  struct Case {
    const char* key;
    bool (TZvSite::*get)() const;
    void (TZvSite::*set)(bool);
    bool fixed;
  } cases[] = {
      {"email_required", &TZvSite::GetOrderFormEmailRequired, &TZvSite::SetOrderFormEmailRequired, true},
      {"email_mandatory", &TZvSite::GetOrderFormEmailMandatory, &TZvSite::SetOrderFormEmailMandatory, true},
      {"email_confirmed", &TZvSite::GetOrderFormEmailConfirmed, &TZvSite::SetOrderFormEmailConfirmed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const QString path = QString("site.shopcart.order.form.") + c.key;
    // The opposite value goes straight into the document to show that the getter does not look at
    // it.
    FSite->XMLData()->WriteBool(path, !c.fixed);
    EXPECT_EQ((FSite.get()->*c.get)(), c.fixed);
    // The element is removed so that the next check can tell whether the setter creates it.
    FSite->XMLData()->DeleteTag(path);
    FSite->SetModified(false);
    (FSite.get()->*c.set)(c.fixed);
    EXPECT_EQ(FSite->XMLData()->FindTag(path), nullptr);
    EXPECT_FALSE(FSite->GetModified());
    // The cart file has to be there before the call, otherwise its clearing could not be observed.
    MakeCartFile();
    (FSite.get()->*c.set)(!c.fixed);
    EXPECT_EQ(FSite->XMLData()->ReadString(path), c.fixed ? "0" : "1");
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_TRUE(CartCleared());
    EXPECT_EQ((FSite.get()->*c.get)(), c.fixed);
  }
}

// Each row moves one switch away from its default and then back, so a failure points to that
// switch alone. Turning off any of the first eleven makes the check fail; the remaining rows turn
// on fields that have no influence on it.
TEST_F(OrderFormSettingsTest, PayPalNeedsTheCustomerDetails) {
  EXPECT_TRUE(FSite->ValidPayPalCIFields());
  struct Case {
    void (TZvSite::*set)(bool);
    bool value;
    bool valid;
  } cases[] = {
      {&TZvSite::SetOrderFormFirstnameRequired, false, false},  {&TZvSite::SetOrderFormLastnameRequired, false, false},
      {&TZvSite::SetOrderFormAddressRequired, false, false},    {&TZvSite::SetOrderFormCityRequired, false, false},
      {&TZvSite::SetOrderFormPostalCodeRequired, false, false}, {&TZvSite::SetOrderFormCountryRequired, false, false},
      {&TZvSite::SetOrderFormFirstnameMandatory, false, false}, {&TZvSite::SetOrderFormLastnameMandatory, false, false},
      {&TZvSite::SetOrderFormAddressMandatory, false, false},   {&TZvSite::SetOrderFormCityMandatory, false, false},
      {&TZvSite::SetOrderFormPostalCodeMandatory, false, false},
      // Not needed by PayPal.
      {&TZvSite::SetOrderFormCountryMandatory, true, true},     {&TZvSite::SetOrderFormCompanyRequired, true, true},
      {&TZvSite::SetOrderFormPhoneMandatory, true, true},       {&TZvSite::SetOrderFormPersonTitleRequired, true, true},
  };
  // Member pointers have no readable text, so the row number identifies the case in a failure
  // message.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    (FSite.get()->*c.set)(c.value);
    EXPECT_EQ(FSite->ValidPayPalCIFields(), c.valid);
    (FSite.get()->*c.set)(!c.value);
    EXPECT_TRUE(FSite->ValidPayPalCIFields());
  }
}

// The default is taken from the "Printable order footer" line of the language texts. Each {br}
// becomes a line break and the spaces around it are dropped: "you {br} for" reads as "you", break,
// "for".
TEST_F(OrderFormSettingsTest, IntroductionDefaultsToTheFooterMessage) {
  FSite->FML_LC_SiteDef = "Other=x\r\nPrintable order footer=Thank you {br} for your order{br}See you\r\n";
  EXPECT_EQ(FSite->GetOrderIntroCustom(), "Thank you\r\nfor your order\r\nSee you");
  // Storing the default writes nothing.
  FSite->SetOrderIntroCustom("Thank you\r\nfor your order\r\nSee you");
  EXPECT_EQ(Element("site.shopcart.order.form.intro_custom"), nullptr);
  EXPECT_FALSE(FSite->GetModified());

  // With a second language active, the getter falls back to the main text until a translation is
  // stored. The setter then writes to the path with "-de" added and must leave the main text
  // alone.
  FSite->SetOrderIntroCustom("Main text");
  FSite->XMLData()->WriteBool("site.multilingual.enabled", true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  FSite->SetFMLVars("de", true);
  EXPECT_EQ(FSite->GetOrderIntroCustom(), "Main text");
  FSite->SetOrderIntroCustom("Haupttext");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.form.intro_custom-de"), "Haupttext");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.form.intro_custom"), "Main text");
}

// Adds picture helpers and restores the resizer hook, which would otherwise carry over into later
// tests.
class OrderLogoTest : public OrderFormSettingsTest {
protected:
  void TearDown() override {
    // A registered resizer may hold references to locals of a finished test, so it must not
    // outlive that test.
    SetSitePictureResizer({});
    OrderFormSettingsTest::TearDown();
  }
  // Writes a one-colour picture in the format of its suffix and returns the full path. The suffix
  // is lowered only for the format, so the file keeps a name such as "Shop.PNG".
  QString Picture(const QString& name, int w, int h) const {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    const QString file = PathOf("pictures/" + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(image.save(file, QFileInfo(name).suffix().toLower().toLatin1()));
    return file;
  }
  // The reader takes the size from the stored file, so the result reflects what was really
  // written.
  QSize SizeOf(const QString& file) const { return QImageReader(file).size(); }
};

// Pictures higher than 200 pixels shrink to that height in proportion: 40x250 is scaled by 0.8 to
// 32x200. Smaller ones keep their size, and the width has no such limit, as 800x400 ends at
// 400x200. The stored name is "logo" with the suffix in lower case.
TEST_F(OrderLogoTest, LogoIsScaledToTheLogoHeight) {
  struct Case {
    const char* name;
    int w, h;
    const char* stored;
    QSize size;
  } cases[] = {
      {"Shop.PNG", 300, 600, "logo.png", QSize(100, 200)},
      {"small.png", 40, 20, "logo.png", QSize(40, 20)},
      {"tall.png", 40, 250, "logo.png", QSize(32, 200)},
      {"photo.JPG", 800, 400, "logo.jpg", QSize(400, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first three rows all store "logo.png", so the flag must be raised even when the name
    // stays the same.
    FSite->SetModified(false);
    FSite->SetOrderLogoFilename(Picture(c.name, c.w, c.h));
    EXPECT_EQ(FSite->GetOrderLogoFilename(), c.stored);
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(SizeOf(FSite->DirShopcart() + c.stored), c.size);
  }
}

// An empty path and a path to a missing file act alike: the element stays with an empty text. The
// second round also has to mark the site although the name is already empty.
TEST_F(OrderLogoTest, NoPictureRemovesTheLogoName) {
  FSite->SetOrderLogoFilename(Picture("a.png", 10, 10));
  for (const QString& source : {QString(), PathOf("missing.png")}) {
    FSite->SetModified(false);
    FSite->SetOrderLogoFilename(source);
    EXPECT_EQ(FSite->GetOrderLogoFilename(), "");
    EXPECT_NE(Element("site.shopcart.order.logo_filename"), nullptr);
    EXPECT_TRUE(FSite->GetModified());
  }
  // The old file stays for the garbage collection.
  EXPECT_TRUE(QFileInfo::exists(FSite->DirShopcart() + "logo.png"));
}

// A failed load must leave the previous logo name and the modified flag as they were.
TEST_F(OrderLogoTest, UnreadablePictureStoresNothing) {
  FSite->SetOrderLogoFilename(Picture("a.png", 10, 10));
  FSite->SetModified(false);
  const QString bad = WriteFile("bad.gif", "not a picture");
  EXPECT_THROW(FSite->SetOrderLogoFilename(bad), EDVFileError);
  EXPECT_EQ(FSite->GetOrderLogoFilename(), "logo.png");
  EXPECT_FALSE(FSite->GetModified());
}

// The hook gets the source, the destination, the target size and a resampler name. The target is
// 10x10 because the picture is below the height limit. Only the last suffix counts, so
// "Brand.WebP.Png" becomes "logo.png". The name is stored although this hook writes no file.
TEST_F(OrderLogoTest, RegisteredResizerDoesTheWork) {
  QStringList calls;
  SetSitePictureResizer([&calls](const QString& source, const QString& destination, int maxWidth, int maxHeight,
                                 const QString& resampler) {
    calls << QString("%1|%2|%3|%4|%5").arg(QFileInfo(source).fileName(), destination).arg(maxWidth).arg(maxHeight).arg(resampler);
  });
  FSite->SetOrderLogoFilename(Picture("Brand.WebP.Png", 10, 10));
  // Stops the test here if there was no call, because the next line reads the first entry.
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0], "Brand.WebP.Png|" + FSite->DirShopcart() + "logo.png|10|10|TLinearResampler");
  EXPECT_EQ(FSite->GetOrderLogoFilename(), "logo.png");
}

} // namespace

} // namespace test_uzvSiteSettingsOrderForm

#undef SWITCH
