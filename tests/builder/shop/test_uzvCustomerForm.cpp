/*
 * Checks the customer form script by running it, not by comparing its text. Form fields given as
 * XML and site settings go in, SaveCustomerFormData fills the template, and node evaluates the
 * script and hands its variables back as JSON. The tests then pick a field's row by name and read
 * its columns by position. Fields and settings must be in place before Run, and whatever is added
 * to the site stays there for later runs in the same test.
 */
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "uzvCustomerForm.h"
#include "zvShopDataTestSupport.h"

namespace test_uzvCustomerForm {

namespace {

// The CIF names are declared as plain strings so that rows which use them can be evaluated; an
// undeclared name would stop the script with a reference error. The rows then show the string, for
// example radio for CIF_TYPE_RADIOBTN. %RTL_LANG% occurs twice, and Run reads the second one, so
// both must be replaced.
const QByteArray kFormTemplate =
    "var CIF_TYPE_LOGIN='login',CIF_TYPE_EDIT='edit',CIF_TYPE_MEMO='memo',CIF_TYPE_RADIOBTN='radio',"
    "CIF_TYPE_CHECKBOX='check',CIF_TYPE_COMBOBOX='combo',CIF_TYPE_LISTBOX='list',CIF_TYPE_ONOFF='onoff',"
    "CIF_TYPE_LABEL='label',CIF_TYPE_COUNTRY='country',CIF_TYPE_COUNTRY_STATE='state',CIF_RADIOBTN_INLINE='inline';\n"
    "var fields=[%CI_FIELDS%];\n"
    "var em=%CI_EM_BLACKLIST_ENABLED%,eml=\"%CI_EM_BLACKLIST%\",ip=%CI_IP_BLACKLIST_ENABLED%,ipl=\"%CI_IP_BLACKLIST%\";\n"
    "var rtl=%RTL_LANG%,rtl2=%RTL_LANG%,terms=\"%CIF_SALETERMS_LBL%\",lang=\"%CIF_DATELANG%\";\n";

class CustomerFormTest : public zvtest::ShopDataTest {
protected:
  void SetUp() override {
    ShopDataTest::SetUp();
    PutTemplate(QStringLiteral("zvsc.custform.js"), kFormTemplate);
  }
  // Appends one field to the site's stored form. The order of calls matters: when two fields ask
  // for the same name, the first gets it and the next gets a number.
  void AddField(const QString& xml) {
    FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.order.form.formfields"), true)->AddChild(QStringLiteral("formfield"))->ParseXML(
        QStringLiteral("<formfield>") + xml + QStringLiteral("</formfield>"));
  }
  // Node first checks the syntax, which gives a readable message, and then runs the script in an
  // empty context whose var declarations become properties that can be printed.
  QJsonObject Run() {
    SaveCustomerFormData(*FSite);
    const QString file = Out(QStringLiteral("_zvsc/zvsc.custform.js"));
    QString message;
    EXPECT_TRUE(zvtest::NodeAcceptsFile(file, &message)) << message.toStdString();
    const QString out = zvtest::NodeOutput(
        QStringLiteral("const vm=require('vm'),fs=require('fs');const c={};"
                       "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8'),c);"
                       "console.log(JSON.stringify({fields:c.fields,em:c.em,eml:c.eml,ip:c.ip,ipl:c.ipl,rtl:c.rtl2}));"),
        file);
    // If the script throws, the output is no JSON and the result is an empty object. Tests that
    // read many columns assert on that first.
    return QJsonDocument::fromJson(out.toUtf8()).object();
  }
  // Returns the first row whose first column is the name, or an empty array. Reading a column of
  // an empty array gives an empty string, 0 or false, so assert that the row exists where such a
  // value is expected.
  static QJsonArray Field(const QJsonObject& form, const QString& name) {
    for (const auto& f : form.value("fields").toArray())
      if (f.toArray().at(0).toString() == name) return f.toArray();
    return {};
  }
};

// The cases share one form object and depend on their order, because each name taken is
// remembered: size, then size2, then size3 for the plain label Size. A name in double brackets is
// trimmed and put in lower case, a leading digit gets an underscore, and a label with no usable
// character falls back to field.
TEST_F(CustomerFormTest, CustomFieldNames) {
  TZvCustomerForm form(*FSite);
  const struct {
    const char *label, *name, *left;
  } cases[] = {{"Your size ((Size ))", "size", "Your size"},
               {"Your size ((size))", "size2", "Your size"},
               {"1st choice", "_1stchoice", "1st choice"},
               {"!!!", "field", "!!!"},
               {"?", "field2", "?"},
               {"Size", "size3", "Size"}};
  for (const auto& c : cases) {
    // The call also cuts the bracketed name out of the label it is given, so each case needs its
    // own changeable copy.
    QString label = QLatin1String(c.label);
    EXPECT_EQ(form.MakeCustomFieldName(label), QLatin1String(c.name)) << c.label;
    EXPECT_EQ(label, QLatin1String(c.left)) << c.label;
  }
  // Blank lines alone give an empty list, not a lone bar. Otherwise every entry has a bar on both
  // sides, so a search for |d.e| finds whole entries only.
  EXPECT_EQ(MakeBlockListText(" \r\n "), "");
  EXPECT_EQ(MakeBlockListText("a@b.c\r\nd.e"), "|a@b.c|d.e|");
}

TEST_F(CustomerFormTest, FieldRows) {
  zvtest::NeedPeer("node");
  // The checks on phone below expect the custom field's validator in the row of that name, so the
  // custom field has to get the name phone without a number.
  FSite->SetOrderFormPhoneRequired(false);
  FSite->SetOrderFormCompanyRequired(true);
  FSite->SetOrderFormPersonTitleRequired(true);
  FSite->SetOrderFormPersonTitleMandatory(false);
  SetSiteTexts("Form field person titles=Mr|Mrs\r\nForm validation field prompt=Please fill 'this'\r\n"
               "Form field date format 1 alert={S} wants a date\r\nCustomer company name prompt=Company \"name\"\r\n");
  AddField("<type>input</type><label>Your size ((size))</label><validator><minlen>2</minlen><maxlen>9</maxlen></validator>"
           "<hint>Line one\r\nline two \\</hint>");
  // Asks for the name size again and so becomes size2. Its height of 3 makes it a memo, and the 3
  // comes back as the last part of 47;0;2000;3.
  AddField("<type>input</type><label>Your size ((size))</label><height>3</height>");
  AddField("<type>input</type><label>Phone</label><validator><type>decimal</type><minlen>1</minlen></validator>");
  AddField("<type>label</type><label>Just \"text\"</label>");
  AddField("<type>confirm</type><label>Confirm</label>");
  // {CRLF} separates the entries in the stored list; in the script they are joined by a bar, as
  // Red|Green.
  AddField("<type>choicelist</type><label>Colours</label><radiolist>1</radiolist><listcolumns>2</listcolumns>"
           "<list>Red{CRLF}Green</list><required>1</required>");
  AddField("<type>input</type><label>Stay: dates</label><validator><type>daterange</type></validator>"
           "<daterange><mindate>+0+1</mindate><showweek>1</showweek></daterange>");
  const QJsonObject form = Run();
  ASSERT_FALSE(form.isEmpty());

  const QJsonArray title = Field(form, "title");
  EXPECT_EQ(title.at(3).toString(), "radio");
  EXPECT_EQ(title.at(9).toString(), "inline");
  EXPECT_EQ(title.at(10).toString(), "Mr"); // optional: the first title
  EXPECT_EQ(Field(form, "company").at(1).toString(), "Company \"name\"");
  EXPECT_EQ(Field(form, "zip").at(9).toInt(), 7);

  const QJsonArray size = Field(form, "size");
  EXPECT_EQ(size.at(1).toString(), "Your size");
  EXPECT_EQ(size.at(2).toString(), "size");
  // The field has no required tag, so the flag is false.
  EXPECT_EQ(size.at(4).toBool(), false);
  // The lengths 2 and 9 from the validator follow the width. The memo below has no validator and
  // shows 0 and 2000 in their place.
  EXPECT_EQ(size.at(9).toString(), "47;2;9");
  EXPECT_EQ(size.at(8).toString(), "Please fill 'this'");
  // The line break of the hint becomes a br tag, and the backslash at its end survives without
  // swallowing the closing quote.
  EXPECT_EQ(size.at(11).toString(), "Line one<br>line two \\");
  EXPECT_EQ(Field(form, "size2").at(3).toString(), "memo");
  EXPECT_EQ(Field(form, "size2").at(9).toString(), "47;0;2000;3");

  // A custom field named "phone" has the phone's width; its validator reaches the script intact.
  const QJsonArray phone = Field(form, "phone");
  // This column holds a real number here; a string such as the one in the size row would read as
  // 0.
  EXPECT_EQ(phone.at(9).toInt(), 20);
  // In the script's value each \\d is \d. One escaping step too few would leave a bare d, still
  // valid JavaScript but a pattern that matches no digits.
  EXPECT_EQ(phone.at(7).toString(), "/^[+-]?\\d+(\\.\\d+)?(e[-+]?\\d+)?$/");

  const QJsonArray colours = Field(form, "colours");
  EXPECT_EQ(colours.at(8).toString(), "Red|Green");
  EXPECT_EQ(colours.at(9).toInt(), 2);
  EXPECT_EQ(colours.at(7).toString(), "Please fill 'this'");

  const QJsonArray stay = Field(form, "staydates");
  ASSERT_FALSE(stay.isEmpty());
  EXPECT_EQ(stay.at(7).toString(), "daterange");
  EXPECT_EQ(stay.at(9).toInt(), 23);
  // {S} in the site text is replaced by the label without its colon: Stay: dates gives Stay dates.
  EXPECT_EQ(stay.at(8).toString(), "Stay dates wants a date");
  // Only the two ends of this value are checked, so the date expression between them may change
  // freely.
  const QString def = stay.at(10).toString();
  EXPECT_TRUE(def.startsWith("1|moment()")) << def.toStdString();
  EXPECT_TRUE(def.endsWith("||-2")) << def.toStdString();

  // The label row has no name; the confirmation is not written.
  int labels = 0;
  // A label row has an empty name, so it is looked up by its type column instead of with Field.
  for (const auto& f : form.value("fields").toArray()) {
    if (f.toArray().at(3).toString() == "label") {
      ++labels;
      EXPECT_EQ(f.toArray().at(0).toString(), "");
      EXPECT_EQ(f.toArray().at(1).toString(), "Just \"text\"");
    }
  }
  EXPECT_EQ(labels, 1);
  EXPECT_TRUE(Field(form, "confirm").isEmpty());
  EXPECT_FALSE(form.value("rtl").toBool());
}

TEST_F(CustomerFormTest, DownloadShopWithoutWaiverTextPublishesTheShippedWaiver) {
  zvtest::NeedPeer("node");
  // A shop selling a download asks for the waiver and has no text of its own.
  MakeCatalogue();
  FSite->SetUseISWithdrawal(true);
  FSite->SetISWithdrawalDigitalWaiver(true);
  // The shipped text may only appear when the user has none, so the test stops here if that does
  // not hold.
  ASSERT_TRUE(FSite->GetISWithdrawalWaiverText().isEmpty());
  const QString key = QStringLiteral("Digital content withdrawal waiver=");
  // The site's language stays English throughout: each round writes the shipped texts of one
  // language over the English file and loads them again.
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"}) {
    SCOPED_TRACE(lang);
    // The site's texts are the shipped ones of that language.
    const QByteArray shipped =
        zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-%1.default.txt").arg(lang));
    QString expected;
    for (const QString& line : QString::fromUtf8(shipped).split(u'\n'))
      if (line.startsWith(key)) expected = line.mid(key.size()).trimmed();
    // Guards the comparison below, since an empty or cut expected text would prove nothing.
    ASSERT_GT(expected.size(), 40) << "no waiver in the shipped texts";
    zvtest::WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"), shipped);
    FSite->FML_LoadLCFiles();
    const QJsonArray waiver = Field(Run(), QStringLiteral("dlwaiver"));
    ASSERT_FALSE(waiver.isEmpty());
    EXPECT_TRUE(waiver.contains(QJsonValue(expected))) << QJsonDocument(waiver).toJson().toStdString();
  }
  // The user's own text wins.
  FSite->SetISWithdrawalWaiverText(QStringLiteral("I waive it.\r\nReally."));
  // The locale files are still the German ones of the last round, yet the user's text appears,
  // with its line break turned into a br tag.
  EXPECT_TRUE(Field(Run(), QStringLiteral("dlwaiver")).contains(QJsonValue(QStringLiteral("I waive it.<br>Really."))));
}

// Three states are run in turn on the same site. Publishing with order2mail gives flags and lists,
// preview clears the flag but keeps the list, and another submit action empties the list as well.
TEST_F(CustomerFormTest, BlockListsOnlyForOrderToMailWhenPublished) {
  zvtest::NeedPeer("node");
  FSite->SetOrderFormEmailBlacklist(QStringLiteral("Spam@X.com\r\nbad.org"));
  FSite->SetOrderFormIPBlacklist(QStringLiteral("10.0.0.1\r\nFE80::"));
  FSite->SetOrderFormSubmitAction(QStringLiteral("order2mail"));
  QJsonObject form = Run();
  EXPECT_TRUE(form.value("em").toBool());
  // Mail entries are put in lower case, while FE80:: in the address list below keeps its capitals.
  EXPECT_EQ(form.value("eml").toString(), "|spam@x.com|bad.org|");
  EXPECT_TRUE(form.value("ip").toBool());
  EXPECT_EQ(form.value("ipl").toString(), "|10.0.0.1|FE80::|");
  SetPass(QStringLiteral("preview"));
  form = Run();
  EXPECT_FALSE(form.value("em").toBool());
  EXPECT_EQ(form.value("eml").toString(), "|spam@x.com|bad.org|");
  SetPass(QStringLiteral("publish"));
  FSite->SetOrderFormSubmitAction(QStringLiteral("script"));
  form = Run();
  EXPECT_FALSE(form.value("em").toBool());
  EXPECT_EQ(form.value("eml").toString(), "");
  EXPECT_EQ(form.value("ipl").toString(), "");
}

} // namespace

} // namespace test_uzvCustomerForm
