// The default map, the default contact form and the consent field added to a topic's forms.
#include "zvFormTestSupport.h"

#include "uzvAdviceTexts.h"
#include "uzvDefaultObjects.h"

namespace test_uzvDefaultObjects {

using zvtest::FormTest;

namespace {

// Checks the helpers that fill a paragraph with ready-made content: the contact form, the map and
// the consent field appended to the forms of a topic. Most checks call a helper and then read the
// stored tags back, directly or through TZvFormField, because the order and the exact values of
// the tags matter. One test also renders the finished contact form. The source of the default map
// is set through a free function and not through the fixture's site, so TearDown has to take it
// out again.
class DefaultObjectsTest : public FormTest {
protected:
  void TearDown() override {
    // The source set by DefaultMap would otherwise go on answering in the tests that run after it.
    SetDefaultMapSource(nullptr);
    FormTest::TearDown();
  }
  // The names of an element's children, in order.
  static QStringList ChildNames(const TXMLTag* tag) {
    QStringList names;
    for (const TXMLTag* c : tag->Children()) names << c->Name();
    return names;
  }
  // Gives one "label/type" text per form field, in stored order. A field without a label starts
  // with the slash, so a consent field added by the helpers reads "/confirm".
  static QStringList Labels(TXMLTag* bv) {
    QStringList labels;
    for (TXMLTag* f : FormFieldTags(bv->FindTag("form"))) labels << f->ReadString("label") + "/" + TZvFormField(f).Type();
    return labels;
  }
};

} // namespace

TEST_F(DefaultObjectsTest, ContactFormFieldsInOrder) {
  FSite->SetComplyToGDPR(true);
  TXMLTag* bv = NewPara();
  // The subject and the field below are leftovers that must vanish: the form is expected to hold
  // no submit tag and no "Old field" afterwards, so the helper replaces the form instead of adding
  // to it.
  bv->WriteString("form.submit.subject", "old");
  AddField(bv, {{"label", "Old field"}});
  // The six switches choose the fields. The seventh field, the consent, is not asked for here: it
  // comes from the compliance setting made above.
  Brickval_SetContactForm(*Topic("Parags01"), bv, true, true, true, true, true, true);
  EXPECT_EQ(Labels(bv), (QStringList{"First Name/input", "Last Name/input", "Email/input", "Date/input", "URL (web address)/input",
                                     "Message/input", "/confirm"}));
  TXMLTag* form = bv->FindTag("form");
  EXPECT_EQ(form->GetAttr("used"), "yes");
  EXPECT_EQ(ChildNames(form), (QStringList{"formfields", "labels", "centered"}));
  EXPECT_EQ(form->ReadString("labels.position"), "aside");
  EXPECT_EQ(form->ReadString("centered"), "1");
  // The helper also writes outside the form tag, so a placement stored for the paragraph before is
  // replaced.
  EXPECT_EQ(bv->ReadString("design.layout"), "5");

  const TXMLTags fields = FormFieldTags(form);
  EXPECT_EQ(ChildNames(fields[0]), (QStringList{"label", "hint", "required", "confirmed", "hidden", "type", "password", "width",
                                                "height", "append2subject", "usemailasexp", "validator", "defaultvalue"}));
  struct Row {
    const char* required;
    const char* mode;
    const char* height;
    const char* validator;
    const char* maxlen;
  };
  // One row per chosen field, in the order of the labels checked above. The date is the one field
  // with the "auto" width, and its limit of 10 is just the length of a date such as 12/24/2026.
  const Row rows[] = {{"0", "xxlarge", "1", "none", "50"}, {"1", "xxlarge", "1", "none", "50"},
                      {"1", "xxlarge", "1", "email", "60"}, {"0", "auto", "1", "dateus", "10"},
                      {"0", "xxlarge", "1", "url", "150"},  {"1", "xxlarge", "6", "none", "700"}};
  // Stops before index 6, the consent field, which has no height, width or validator tags to read.
  for (int i = 0; i < 6; ++i) {
    const TZvFormField f(fields[i]);
    EXPECT_EQ(fields[i]->ReadString("required"), rows[i].required) << i;
    EXPECT_EQ(f.WidthMode(), rows[i].mode) << i;
    EXPECT_EQ(f.WidthValue(), "150") << i;
    EXPECT_EQ(fields[i]->ReadString("height"), rows[i].height) << i;
    EXPECT_EQ(f.ValidatorType(), rows[i].validator) << i;
    EXPECT_EQ(fields[i]->ReadString("validator.maxlen"), rows[i].maxlen) << i;
    EXPECT_EQ(f.MinLen(), 0);
    EXPECT_FALSE(f.Confirmed() || f.Hidden() || f.Password() || f.Append2Subject() || f.UseMailAsExp()) << i;
  }
  // The consent field: required, not confirmed (the first "confirmed" counts), the site text.
  const TZvFormField consent(fields[6]);
  EXPECT_EQ(ChildNames(fields[6]), (QStringList{"label", "hint", "required", "confirmed", "confirmed", "type", "confirm_msg"}));
  EXPECT_TRUE(consent.Required());
  EXPECT_FALSE(consent.Confirmed());
  bool found = false;
  EXPECT_EQ(consent.ConfirmMsg("", found), FSite->_LC("Privacy policy agreement"));
  EXPECT_TRUE(found);
  // "found" is true from the call before, so the false checked next can only have been written by
  // this call.
  consent.ConfirmMsg("-de", found);
  EXPECT_FALSE(found) << "no fall-back to the main language's text";

  // Nothing chosen, no compliance: an empty field list, the labels and the centring.
  FSite->SetComplyToGDPR(false);
  // Runs on the paragraph that was just filled, so an empty label list also proves that the seven
  // earlier fields were removed.
  Brickval_SetContactForm(*Topic("Parags01"), bv, false, false, false, false, false, false);
  EXPECT_EQ(Labels(bv), QStringList());
  EXPECT_EQ(ChildNames(bv->FindTag("form")), (QStringList{"formfields", "labels", "centered"}));
}

TEST_F(DefaultObjectsTest, TheContactFormRendersItsFieldsCentred) {
  EditPass("publish", false);
  FSite->SetComplyToGDPR(true);
  TXMLTag* bv = NewPara();
  Brickval_SetContactForm(*Topic("Parags01"), bv, true, true, true, true, true, true);
  const QString html = Form(bv);
  EXPECT_TRUE(html.contains("class=\"form-horizontal form-hxxlarge\"")) << html.left(200).toStdString();
  // The names come from the labels, in small letters and without spaces or brackets: "URL (web
  // address)" turns into urlwebaddress.
  for (const char* name : {"firstname", "lastname", "email", "date", "urlwebaddress", "message"})
    EXPECT_TRUE(html.contains(QString("for=\"%1\"").arg(name))) << name;
  EXPECT_TRUE(html.contains("<textarea name=\"message\" id=\"message\" rows=\"6\" class=\"input-xxlarge\" required")) << html.toStdString();
  // The consent text's placeholder became the privacy label.
  EXPECT_FALSE(html.contains("%ZV-PRIVACY%"));
}

TEST_F(DefaultObjectsTest, ConsentFieldForEveryFormOfATopicBothPositions) {
  TZvTopic* topic = Topic("Parags01");
  TXMLTag* item = topic->Item_GetAllItems().first();
  auto add = [&](int pos, bool withField, bool withConsent) {
    TXMLTag* bv = topic->BrickVal_Add(item, pos);
    if (withField) AddField(bv, {{"label", "Name"}});
    if (withConsent) AddField(bv, {{"label", "Agree"}, {"type", "confirm"}});
    // Makes a form that exists but has no field. The helper must leave it alone, since there is
    // nothing to agree to.
    if (!withField && !withConsent) bv->FindTag("form.formfields", true);
    return bv;
  };
  TXMLTag* body = add(ZvBrickPosBody, true, false);
  TXMLTag* panel = add(ZvBrickPosPanel, true, false);
  TXMLTag* agreed = add(ZvBrickPosBody, true, true);
  TXMLTag* empty = add(ZvBrickPosBody, false, false);
  // The result counts the forms changed. Of the four, body and panel get a field; the third has
  // its own consent field and the last has no fields.
  EXPECT_EQ(MakeFormCompliantToGDPR(*topic), 2);
  EXPECT_EQ(Labels(body), (QStringList{"Name/input", "/confirm"}));
  EXPECT_EQ(Labels(panel), (QStringList{"Name/input", "/confirm"}));
  EXPECT_EQ(Labels(agreed), (QStringList{"Name/input", "Agree/confirm"}));
  EXPECT_EQ(Labels(empty), QStringList());
  // A second run finds a consent field in each form it could change, so it adds no other.
  EXPECT_EQ(MakeFormCompliantToGDPR(*topic), 0);

  // A consent field made while the site text is empty: an empty text under the plain name.
  QFile::remove(LocaleDir() + "LCSiteMessages-en.default.txt");
  // Removing the file is not enough: the texts have to be loaded again before the site text counts
  // as empty.
  FSite->FML_LoadLCFiles();
  TXMLTag* late = add(ZvBrickPosBody, true, false);
  EXPECT_EQ(MakeFormCompliantToGDPR(*topic), 1);
  // The fallback "missing" tells an empty text that was stored from a tag that was not written.
  EXPECT_EQ(FormFieldTags(late->FindTag("form")).last()->ReadString("confirm_msg", "missing"), "");
}

TEST_F(DefaultObjectsTest, DefaultMap) {
  TZvTopic* topic = Topic("Parags01");
  TXMLTag* bv = NewPara();
  // A placement that the default map must overwrite: it is expected to be "0" after the call.
  bv->WriteString("design.layout", "3");
  Brickval_SetGoogleMap(*topic, bv, "", "", "");
  EXPECT_EQ(bv->ReadString("gmap.latlong"), "33.6608333,-95.5652778");
  EXPECT_EQ(bv->ReadString("gmap.title"), "I live here !");
  EXPECT_EQ(bv->ReadString("gmap.text"), "Provine St,Paris,Texas");
  EXPECT_EQ(bv->ReadString("design.layout"), "0");
  EXPECT_EQ(bv->ReadString("gmap.zoom"), "16");
  EXPECT_EQ(bv->ReadString("gmap.width"), "100%");
  EXPECT_EQ(bv->ReadString("gmap.height"), "300px");
  EXPECT_EQ(bv->FindTag("gmap")->GetAttr("used"), "yes");

  // A given position leaves the placement alone.
  TXMLTag* given = NewPara();
  given->WriteString("design.layout", "2");
  Brickval_SetGoogleMap(*topic, given, "48.85,2.29", "Tower", "Champ de Mars");
  EXPECT_EQ(given->ReadString("design.layout"), "2");
  EXPECT_EQ(given->ReadString("gmap.latlong"), "48.85,2.29");
  EXPECT_EQ(given->ReadString("gmap.title"), "Tower");

  // An older map keeps the older data.
  TXMLTag* older = NewPara();
  older->WriteString("gmap.markers", "Somewhere: here");
  // Together with the markers this makes the map an older one. The helper then writes center and
  // markers and no latlong.
  older->WriteString("gmap.leaflet_used", "0");
  Brickval_SetGoogleMap(*topic, older, "", "", "");
  EXPECT_FALSE(older->FindTag("gmap.latlong"));
  EXPECT_EQ(older->ReadString("gmap.center"), "I live here !");
  // The older data joins address and title with a colon in one line.
  EXPECT_EQ(older->ReadString("gmap.markers"), "Provine St,Paris,Texas: I live here !");

  // The map renderer's own source takes over.
  struct Source : IZvDefaultMapSource {
    // The first line supplies the text "Berlin" and the title after the colon, the second line the
    // position. Its own title, "There", is not the one that is stored.
    QString SampleMapLocation() override { return "Berlin: Here we are\r\n52.5,13.4: There"; }
  };
  // Ownership passes to the helper's unit, and the source stays in use until TearDown sets it to
  // null.
  SetDefaultMapSource(std::make_unique<Source>());
  TXMLTag* other = NewPara();
  Brickval_SetGoogleMap(*topic, other, "", "", "");
  EXPECT_EQ(other->ReadString("gmap.latlong"), "52.5,13.4");
  EXPECT_EQ(other->ReadString("gmap.title"), "Here we are");
  EXPECT_EQ(other->ReadString("gmap.text"), "Berlin");
}

} // namespace test_uzvDefaultObjects
