// The stored form field: the default each reader gets for a missing child, per type, and
// the per-language values.
#include "uzvFormFields.h"
#include "zvTopicTestSupport.h"

namespace test_uzvFormFields {

using zvtest::TopicTest;

namespace {

class FormFieldsTest : public TopicTest {};

// The field belongs to root. An empty type writes no type child at all, which is how the default
// type is reached.
TXMLTag* Field(TXMLTag& root, const QString& type) {
  TXMLTag* f = root.AddChild("formfield");
  if (!type.isEmpty()) f->WriteString("type", type);
  return f;
}

} // namespace

TEST_F(FormFieldsTest, DefaultsOfMissingChildrenPerType) {
  struct Case {
    const char* type;
    const char* readType;
    const char* widthMode;
    const char* widthValue;
    int maxLen;
  };
  // A missing type reads as "input". Width and length depend on the type: input and popuplist
  // start at 150 and the rest at 50, color alone is "mini", and file alone is limited to 200
  // characters.
  const Case cases[] = {
      {"", "input", "xxlarge", "150", 2000},         {"popuplist", "popuplist", "xxlarge", "150", 2000},
      {"file", "file", "xxlarge", "50", 200},        {"range", "range", "xxlarge", "50", 2000},
      {"color", "color", "mini", "50", 2000},        {"onoff", "onoff", "xxlarge", "50", 2000},
  };
  TXMLTag root;
  for (const Case& c : cases) {
    const TZvFormField f(Field(root, c.type));
    EXPECT_EQ(f.Type(), c.readType);
    EXPECT_EQ(f.WidthMode(), c.widthMode) << c.type;
    EXPECT_EQ(f.WidthValue(), c.widthValue) << c.type;
    EXPECT_EQ(f.MaxLen(), c.maxLen) << c.type;
    EXPECT_FALSE(f.Required() || f.Confirmed() || f.Hidden() || f.Password() || f.Append2Subject() || f.UseMailAsExp());
    EXPECT_TRUE(f.Autocomplete());
    // Autocomplete reads as on without being stored; HasAutocomplete tells that default from an
    // explicit choice.
    EXPECT_FALSE(f.HasAutocomplete());
    EXPECT_EQ(f.Height(), 1);
    EXPECT_FALSE(f.Spellcheck());
    EXPECT_EQ(f.ValidatorType(), "none");
    EXPECT_EQ(f.MinLen(), 0);
    EXPECT_EQ(f.MaxDays(), -1);
    EXPECT_EQ(f.OnOffDefault(), "0");
    EXPECT_EQ(f.ListColumns(), 1);
    EXPECT_EQ(f.MaxUploadFiles(), 1);
    EXPECT_EQ(f.DefUploadFiles(), 1);
    EXPECT_EQ(QStringList({f.Min(), f.Max(), f.Step(), f.DefVal(), f.DefColor()}),
              QStringList({"0", "10", "1", "1", "#ff0000"}));
  }
}

TEST_F(FormFieldsTest, StoredValues) {
  TXMLTag root;
  TXMLTag* tag = Field(root, "input");
  // Only "1" is true; the first child of a name is the one read.
  tag->AddChild("required", "yes");
  tag->AddChild("confirmed", "0");
  // AddChild appends a second element of the same name, and the "0" before it stays the one that
  // is read.
  tag->AddChild("confirmed", "1");
  tag->AddChild("height", "5");
  tag->AddChild("autocomplete", "0");
  // The field reads its tag on every call, so children added or changed below show up in f without
  // building it again.
  const TZvFormField f(tag);
  EXPECT_FALSE(f.Required());
  EXPECT_FALSE(f.Confirmed());
  EXPECT_TRUE(f.Spellcheck()) << "a text area checks spelling unless told not to";
  EXPECT_FALSE(f.Autocomplete());
  EXPECT_TRUE(f.HasAutocomplete());
  tag->AddChild("spellcheck", "0");
  EXPECT_FALSE(f.Spellcheck());

  // Columns outside 1 to 4 read as one.
  for (const auto& [stored, read] : {std::pair{"0", 1}, {"2", 2}, {"4", 4}, {"5", 1}, {"-3", 1}, {"x", 1}}) {
    // WriteString has to change the existing child: an added one would come second and not be
    // read.
    tag->WriteString("listcolumns", stored);
    EXPECT_EQ(f.ListColumns(), read) << stored;
  }
}

TEST_F(FormFieldsTest, PerLanguageValues) {
  auto site = OpenSiteWithTopics(QString());
  TXMLTag root;
  TXMLTag* tag = Field(root, "confirm");
  tag->WriteString("label", "Name");
  tag->WriteString("label-de", "Name (de)");
  // The stored token stands for a line break and is turned into one on reading.
  tag->WriteString("list", "a{CRLF}b");
  tag->WriteString("confirm_msg", "I agree");
  const TZvFormField f(tag);
  EXPECT_FALSE(tag->FindTag("hint"));
  EXPECT_EQ(f.HintText(*site), "");
  EXPECT_TRUE(tag->FindTag("hint")) << "reading the hint creates its element";
  EXPECT_EQ(f.Label(*site), "Name");
  bool found = false;
  // This reader takes the language suffix as an argument instead of asking the site, and reports
  // through found whether a text exists.
  EXPECT_EQ(f.ConfirmMsg("", found), "I agree");
  EXPECT_TRUE(found);

  // The label has a German child and uses it; the list has none.
  site->FML_LangISO639Ext = "-de";
  EXPECT_EQ(f.Label(*site), "Name (de)");
  EXPECT_EQ(f.List(*site), "a\r\nb") << "falls back to the main language";
  EXPECT_EQ(f.ConfirmMsg("-de", found), "");
  EXPECT_FALSE(found) << "the consent text has no fall-back";
}

TEST_F(FormFieldsTest, WrittenFieldsReadBack) {
  TXMLTag root;
  TXMLTag* fields = root.AddChild("formfields");
  // Six rows make this a text area, so it checks spelling; 700 is the length limit.
  const TZvFormField input(AddContactFormField(fields, "Message", true, "xxlarge", 6, "none", 700));
  EXPECT_TRUE(input.Required());
  EXPECT_EQ(input.Height(), 6);
  EXPECT_TRUE(input.Spellcheck());
  EXPECT_EQ(input.MaxLen(), 700);
  const TZvFormField consent(AddConsentFormField(fields, "OK?"));
  EXPECT_EQ(consent.Type(), "confirm");
  EXPECT_TRUE(consent.Required());
  // The consent must be given but is not ticked beforehand.
  EXPECT_FALSE(consent.Confirmed());
  // The function takes the parent of the container, not the container itself.
  EXPECT_EQ(FormFieldTags(&root).size(), 2);
  TXMLTag empty;
  EXPECT_TRUE(FormFieldTags(&empty).isEmpty());
  EXPECT_TRUE(empty.FindTag("formfields")) << "the container is created";
}

} // namespace test_uzvFormFields
