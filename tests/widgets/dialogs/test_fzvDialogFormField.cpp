// The form field editor offscreen: what each preset writes (checked with xmllint), stored
// fields that reopen and save unchanged but for the documented normalisations, the OK checks
// and the rules that show and enable options.
#include <gtest/gtest.h>

#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include "../model/zvTopicTestSupport.h"
#include "content/zvKeyInput.h"
#include "zvFrameControls.h"
#include "fzvDialogFormField.h"
#include "uzvFormFields.h"

namespace test_fzvDialogFormField {

namespace {

// Every test works with a current site, because the dialog takes the edited language from it. The
// fields hang below FRoot for the whole test, so a field saved by one dialog can be loaded by the
// next.
class FormFieldDialog : public zvtest::TopicTest {
 protected:
  void SetUp() override {
    TopicTest::SetUp();
    // A single home page is enough: the tests create their form fields apart from the site's
    // topics.
    FSite = OpenSiteWithTopics(
        QStringLiteral(R"(<topic type="page" uid="home"><general><name>Home</name></general></topic>)"));
    // If the site can't be opened, the fatal failure keeps the test body from running with a null
    // site.
    ASSERT_TRUE(FSite);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    // The services hold a plain pointer to the site, so it is taken back before the site is
    // destroyed.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }

  // A "formfield" element below FRoot, read from xml (an empty element without).
  TXMLTag* Field(const QString& xml = QString()) {
    // Adds a further element with each call. The earlier ones stay below FRoot and can still be
    // used, and a test has nothing to delete.
    TXMLTag* f = FRoot.AddChild(QStringLiteral("formfield"));
    if (!xml.isEmpty()) {
      // A fatal assertion can't be used in a function that returns a value, so a parse failure is
      // recorded and the test goes on.
      EXPECT_TRUE(f->ParseXML(xml)) << xml.toStdString();
    }
    return f;
  }
  static QString Xml(const TXMLTag* tag) { return XmlOf(tag); }

  // The names of the element's children as xmllint reads them from the written file.
  QStringList XmllintChildren(const TXMLTag* tag) {
    // The file stays behind for Xpath, which asks its questions of this same field.xml.
    const QString file = PathOf(QStringLiteral("field.xml"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Xml(tag).toUtf8());
    // Closing writes the buffered text out before the other process reads the file.
    f.close();
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"),
                              {QStringLiteral("--xpath"), QStringLiteral("/formfield/*"), file}, &out),
              0)
        << out.toStdString();
    // xmllint prints the selected children one after another without a common root, which is no
    // well-formed document. The added <r> makes it one.
    QXmlStreamReader r(QStringLiteral("<r>") + out + QStringLiteral("</r>"));
    QStringList names;
    int depth = 0;
    while (!r.atEnd()) {
      r.readNext();
      // The depth is 1 inside <r>, so the field's own children start at depth 2 and are noted. For
      // <width><mode/></width> "width" is taken at 2 and "mode" is passed over at 3. The increment
      // takes place at start elements only, as the condition before it stops the evaluation
      // otherwise.
      if (r.isStartElement() && ++depth == 2) names << r.name().toString();
      if (r.isEndElement()) --depth;
    }
    // The reader also reports its end after an error, so without this check broken output would
    // just give a shorter list.
    EXPECT_FALSE(r.hasError()) << out.toStdString();
    return names;
  }
  // Has to follow XmllintChildren for the same field, since it reads the file written there. An
  // element that doesn't exist gives an empty text with string() and "0" with count().
  QString Xpath(const QString& expr) {
    QString out;
    zvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expr, PathOf(QStringLiteral("field.xml"))},
                    &out);
    return out.trimmed();
  }

  // Goes the way of a user: select the preset, then press Continue. A refused preset leaves the
  // dialog on the list, so the caller has to check the page.
  static void ChoosePreset(TZvDialogFormField& d, TZvFieldPreset preset) {
    auto* presets = zvtest::Ctl<QListWidget>(d, "lbxPresetFields");
    // The row is found by the preset number stored in the item, because the list is shorter for
    // some callers and a fixed row would then mean another preset.
    for (int i = 0; i < presets->count(); ++i)
      if (presets->item(i)->data(Qt::UserRole).toInt() == int(preset)) presets->setCurrentRow(i);
    zvtest::Ctl<QPushButton>(d, "btnContinue")->click();
  }

  std::unique_ptr<TZvSite> FSite;
  // The parent of the test fields, which are reached through the pointers that Field returns.
  TXMLTag FRoot;
};

TEST_F(FormFieldDialog, EachPresetSavesItsKeysInOrder) {
  // The keys of a text field in the order in which they are written. The lists are compared
  // element by element, so a key in another place fails just like a missing one.
  const QStringList text = {"label",        "hint",         "required",  "confirmed",   "hidden",
                            "type",         "password",     "width",     "height",      "append2subject",
                            "usemailasexp", "autocomplete", "validator", "defaultvalue"};
  // For the long message and the password, which are saved without the autocomplete key.
  QStringList noAutocomplete = text;
  noAutocomplete.removeAll(QStringLiteral("autocomplete"));
  QStringList date = text;
  // The date limits stand right before the default value, so the list is extended at that place
  // and not at its end.
  date.insert(date.indexOf(QStringLiteral("defaultvalue")), QStringLiteral("daterange"));
  // Radio and check lists share their keys and differ in the value of "radiolist".
  const QStringList choice = {"label", "hint", "required",  "confirmed",   "hidden",
                              "type",  "list", "radiolist", "listcolumns", "defaultvalue"};
  // One row for each preset, with the full list of keys and some chosen values. The counts look
  // one level deeper: a single date has three entries below "daterange", a period a fourth one for
  // its longest duration, and a colour's width has no "value" beside its "mode".
  const struct {
    TZvFieldPreset preset;
    QStringList keys;
    // xpath expression and its expected answer
    std::vector<std::pair<const char*, const char*>> values;
  } cases[] = {
      {TZvFieldPreset::ShortText,
       text,
       {{"string(/formfield/type)", "input"},
        {"string(/formfield/label)", "Name"},
        {"string(/formfield/width/mode)", "xxlarge"},
        {"string(/formfield/height)", "1"},
        {"string(/formfield/validator/type)", "none"},
        {"string(/formfield/autocomplete)", "1"}}},
      // The spell check equals its default for four lines: not written.
      {TZvFieldPreset::LongMessage,
       noAutocomplete,
       {{"string(/formfield/height)", "4"}, {"string(/formfield/label)", "Message"}}},
      {TZvFieldPreset::RadioList,
       choice,
       {{"string(/formfield/type)", "choicelist"},
        {"string(/formfield/radiolist)", "1"},
        {"string(/formfield/listcolumns)", "1"}}},
      {TZvFieldPreset::CheckList, choice, {{"string(/formfield/radiolist)", "0"}}},
      {TZvFieldPreset::PopupList,
       {"label", "hint", "required", "confirmed", "hidden", "type", "width", "list", "defaultvalue"},
       {{"string(/formfield/type)", "popuplist"}, {"string(/formfield/width/value)", "150"}}},
      {TZvFieldPreset::OnOff,
       {"label", "hint", "required", "confirmed", "hidden", "type", "onoff_msg", "defaultvalue"},
       {{"string(/formfield/type)", "onoff"},
        {"string(/formfield/required)", "0"},
        {"string(/formfield/defaultvalue)", "0"},
        {"string(/formfield/onoff_msg)", "New user"}}},
      {TZvFieldPreset::Email,
       text,
       {{"string(/formfield/validator/type)", "email"}, {"string(/formfield/usemailasexp)", "0"}}},
      {TZvFieldPreset::Integer, text, {{"string(/formfield/validator/type)", "numeric"}}},
      {TZvFieldPreset::Decimal,
       text,
       {{"string(/formfield/validator/type)", "decimal"}, {"string(/formfield/label)", "value"}}},
      // A new date field is not completed by the browser.
      {TZvFieldPreset::Date,
       date,
       {{"string(/formfield/validator/type)", "dateus"},
        {"string(/formfield/autocomplete)", "0"},
        {"string(/formfield/validator/maxlen)", "10"},
        {"string(/formfield/daterange/mindate)", ""},
        {"count(/formfield/daterange/*)", "3"}}},
      {TZvFieldPreset::DateRange,
       date,
       {{"string(/formfield/validator/type)", "daterangeus"},
        {"string(/formfield/validator/maxlen)", "23"},
        {"string(/formfield/daterange/maxdays)", "-1"},
        {"count(/formfield/daterange/*)", "4"}}},
      {TZvFieldPreset::Url, text, {{"string(/formfield/validator/type)", "url"}}},
      {TZvFieldPreset::Label, {"label", "hint", "type"}, {{"string(/formfield/type)", "label"}}},
      {TZvFieldPreset::Range,
       {"label", "hint", "type", "width", "min", "max", "step", "defval"},
       {{"string(/formfield/min)", "0"}, {"string(/formfield/max)", "10"}, {"string(/formfield/defval)", "5"}}},
      {TZvFieldPreset::Color,
       {"label", "hint", "required", "confirmed", "hidden", "type", "width", "defcolor"},
       {{"string(/formfield/width/mode)", "mini"},
        {"string(/formfield/defcolor)", "#ff0000"},
        {"count(/formfield/width/*)", "1"}}},
      {TZvFieldPreset::Confirmation,
       {"label", "hint", "required", "confirmed", "hidden", "type", "confirm_msg"},
       {{"string(/formfield/required)", "1"}, {"string(/formfield/type)", "confirm"}}},
      {TZvFieldPreset::Password, noAutocomplete, {{"string(/formfield/password)", "1"}}},
      {TZvFieldPreset::AttachedFiles,
       {"label", "hint", "required", "confirmed", "hidden", "type", "width", "validator", "acceptedfiles",
        "maxuploadfiles", "defuploadfiles"},
       {{"string(/formfield/validator/maxlen)", "200"},
        {"string(/formfield/maxuploadfiles)", "1"},
        {"string(/formfield/acceptedfiles)", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.preset));
    // A new dialog for each preset, so that no control keeps a state from the round before. The
    // arguments allow the file field: the form service is on, and 1 stands for a form that has
    // none yet.
    TZvDialogFormField d(nullptr, true, 1, false);
    ChoosePreset(d, c.preset);
    // A refused preset would leave the list page open. The test stops here, as there would be no
    // field worth saving.
    ASSERT_EQ(zvtest::Ctl<QStackedWidget>(d, "pgcSteps")->currentWidget(), zvtest::Ctl<QWidget>(d, "tabField"));
    // Starts from an empty element, so each key found afterwards was written by Save.
    TXMLTag* f = Field();
    d.Save(f);
    // Besides comparing the keys this writes the file that the queries of the next loop read.
    EXPECT_EQ(XmllintChildren(f), c.keys) << Xml(f).toStdString();
    for (const auto& [expr, expected] : c.values)
      EXPECT_EQ(Xpath(QString::fromLatin1(expr)), QString::fromUtf8(expected)) << expr;
  }
}

TEST_F(FormFieldDialog, StoredFieldsReopenAndSaveUnchanged) {
  // The "saved" text is given where saving changes the field. It also shows where keys end up: the
  // missing "autocomplete" of the second case is added after the default value, while the existing
  // keys stay in their places.
  const struct {
    const char* name;
    QString stored, saved; // saved empty: unchanged
  } cases[] = {
      {"text",
       "<formfield uid=\"abcd1234\"><label>Name((name))</label><hint><text>Your "
       "name</text></hint><required>1</required>"
       "<confirmed>0</confirmed><hidden>0</hidden><type>input</type><password>0</password><width><mode>custom</mode>"
       "<value>220</value></width><height>1</height><append2subject>0</append2subject><usemailasexp>0</usemailasexp>"
       "<autocomplete>1</autocomplete><validator><type>alphabetic</type><minlen>2</minlen><maxlen>40</maxlen></"
       "validator>"
       "<defaultvalue>Bob</defaultvalue></formfield>",
       ""},
      // "auto" is no width name: it reopens as "Automatic" and is saved as "xxlarge".
      {"auto width",
       "<formfield><label>Date</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>input</type><password>0</password><width><mode>auto</mode><value>150</value>"
       "</width><height>1</height><append2subject>0</append2subject><usemailasexp>0</usemailasexp>"
       "<validator><type>none</type><minlen>0</minlen><maxlen>4000</maxlen></validator><defaultvalue></defaultvalue>"
       "</formfield>",
       "<formfield><label>Date</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>input</type><password>0</password><width><mode>xxlarge</mode><value>150</value>"
       "</width><height>1</height><append2subject>0</append2subject><usemailasexp>0</usemailasexp>"
       "<validator><type>none</type><minlen>0</minlen><maxlen>4000</maxlen></validator><defaultvalue></defaultvalue>"
       "<autocomplete>1</autocomplete></formfield>"},
      // A multi-line field whose spell check is off keeps its "0"; one at its default gets none.
      {"spell check off",
       "<formfield><label>Msg</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>input</type><password>0</password><width><mode>xxlarge</mode><value>150</value>"
       "</width><height>5</height><spellcheck>0</spellcheck><append2subject>0</append2subject><usemailasexp>0"
       "</usemailasexp><validator><type>none</type><minlen>0</minlen><maxlen>4000</maxlen></validator>"
       "<defaultvalue></defaultvalue></formfield>",
       ""},
      // A relative minimum round-trips; the date limits keep their order.
      {"date",
       "<formfield><label>Birth</label><hint><text></text></hint><required>1</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>input</type><password>0</password><width><mode>xxlarge</mode><value>150</value></width>"
       "<height>1</height><append2subject>0</append2subject><usemailasexp>0</usemailasexp><autocomplete>0</"
       "autocomplete>"
       "<validator><type>datefr</type><minlen>0</minlen><maxlen>10</maxlen></validator><daterange><showweek>1</"
       "showweek>"
       "<mindate>-18+0</mindate><maxdate>31/12/2030</maxdate></daterange><defaultvalue></defaultvalue></formfield>",
       ""},
      {"colour",
       "<formfield><label>Color</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>color</type><width><mode>small</mode></width><defcolor>#12ab9f</defcolor></formfield>",
       ""},
      // A range field loses the three flags.
      {"range",
       "<formfield><label>Range</label><hint><text></text></hint><required>1</required><confirmed>1</confirmed>"
       "<hidden>1</hidden><type>range</type><width><mode>xxlarge</mode><value>50</value></width><min>-5</min><max>20</"
       "max>"
       "<step>5</step><defval>10</defval></formfield>",
       "<formfield><label>Range</label><hint><text></text></hint><type>range</type><width><mode>xxlarge</"
       "mode><value>50</value>"
       "</width><min>-5</min><max>20</max><step>5</step><defval>10</defval></formfield>"},
      {"popup",
       "<formfield><label>Color</label><hint><text></text></hint><required>1</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>popuplist</type><width><mode>small</mode><value>150</value></width>"
       "<list>\u00a4\u00a4START\u00a4\u00a4Red((R))\u00a4\u00a4CR\u00a4\u00a4Green((G))\u00a4\u00a4END\u00a4\u00a4</"
       "list><defaultvalue>Green((G))</defaultvalue></formfield>",
       ""},
      {"file",
       "<formfield><label>CV</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>file</type><width><mode>xxlarge</mode><value>50</value></width><validator><maxlen>1500"
       "</maxlen></validator><acceptedfiles>.pdf|.odt</acceptedfiles><maxuploadfiles>3</maxuploadfiles>"
       "<defuploadfiles>2</defuploadfiles></formfield>",
       ""},
      // A size the list does not offer is kept.
      {"odd file size",
       "<formfield><label>CV</label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>file</type><width><mode>xxlarge</mode><value>50</value></width><validator><maxlen>"
       "123</maxlen></validator><acceptedfiles></acceptedfiles><maxuploadfiles>1</maxuploadfiles>"
       "<defuploadfiles>1</defuploadfiles></formfield>",
       ""},
      {"confirm",
       "<formfield><label></label><hint><text></text></hint><required>0</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>confirm</type><confirm_msg>I agree</confirm_msg></formfield>",
       ""},
      // The first "?" of an on/off message goes.
      {"on/off",
       "<formfield><label>Sub((sub))</label><hint><text></text></hint><required>1</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>onoff</type><onoff_msg>New? "
       "user?</onoff_msg><defaultvalue>1</defaultvalue></formfield>",
       "<formfield><label>Sub((sub))</label><hint><text></text></hint><required>1</required><confirmed>0</confirmed>"
       "<hidden>0</hidden><type>onoff</type><onoff_msg>New "
       "user?</onoff_msg><defaultvalue>1</defaultvalue></formfield>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The field under test and the expected one are both parsed and then written by the same code,
    // so the comparison doesn't depend on how the literals are laid out.
    TXMLTag* f = Field(c.stored);
    TXMLTag* expected = Field(c.saved.isEmpty() ? c.stored : c.saved);
    // The 2 stands for a form that has a file field already. Stored file fields must still load
    // with it, since that refusal concerns choosing a preset.
    TZvDialogFormField d(nullptr, true, 2, false);
    d.Load(f);
    // A stored field opens directly on its options, with no step back to the presets. The dialog
    // isn't shown here, so isVisible() would be false for every control; isVisibleTo() asks
    // whether it would appear together with the dialog.
    EXPECT_FALSE(zvtest::Ctl<QPushButton>(d, "btnContinue")->isVisibleTo(&d));
    EXPECT_TRUE(zvtest::Ctl<QPushButton>(d, "btnOK")->isEnabled());
    // Saves into the element it was loaded from, so the uid has to survive and the flags a range
    // field doesn't use have to be removed.
    d.Save(f);
    EXPECT_EQ(Xml(f), Xml(expected));
  }
}

TEST_F(FormFieldDialog, ControlsAfterLoad) {
  TXMLTag* text = Field("<formfield><type>input</type><width><mode>auto</mode></width></formfield>");
  TZvDialogFormField d(nullptr, true, 2, false);
  d.Load(text);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxFieldWidth")->currentText(), "Automatic");
  // The stored type is just "input". The description comes from the other keys, and without a
  // height or a validator it is the one-line text.
  EXPECT_EQ(zvtest::Ctl<QLabel>(d, "lblFieldType")->text(), "Short text (only one line)");

  TXMLTag* colour = Field("<formfield><type>color</type></formfield>");
  TZvDialogFormField c(nullptr, true, 2, false);
  c.Load(colour);
  // The first width of a colour field is "mini", the name expected in the saved field.
  zvtest::Ctl<QComboBox>(c, "cbxFieldWidth")->setCurrentIndex(0);
  c.Save(colour);
  EXPECT_EQ(colour->ReadString("width.mode"), "mini");
  // A second dialog reads the result, which shows that the stored name leads back to the same
  // entry of the list.
  TZvDialogFormField again(nullptr, true, 2, false);
  again.Load(colour);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(again, "cbxFieldWidth")->currentText(), "Mini");

  // -18+0 reopens in its parts; empty numbers are written as "0"; a date field without the key
  // is not completed.
  TXMLTag* date = Field(
      "<formfield><type>input</type><validator><type>dateus</type></validator><daterange>"
      "<mindate>-18+0</mindate></daterange></formfield>");
  TZvDialogFormField dd(nullptr, true, 2, false);
  dd.Load(date);
  // "-18+0" splits into a sign and a number for the years and the same for the days, and each part
  // has its own control.
  EXPECT_EQ(QStringList({zvtest::Ctl<QComboBox>(dd, "cbxMinDateYearSign")->currentText(),
                         zvtest::Ctl<QLineEdit>(dd, "edtMinDateYears")->text(),
                         zvtest::Ctl<QComboBox>(dd, "cbxMinDateDaySign")->currentText(),
                         zvtest::Ctl<QLineEdit>(dd, "edtMinDateDays")->text()}),
            QStringList({"-", "18", "+", "0"}));
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(dd, "chkMinDate")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(dd, "rbtMinDateRel")->isChecked());
  // With the relative form chosen, the box for a fixed date is disabled.
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(dd, "edtMinDate")->isEnabled());
  // The field has no maximum date, so its box starts unchecked.
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(dd, "chkMaxDate")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(dd, "chkAutocomplete")->isChecked());
  // Both numbers are emptied while the signs stay at "-" and "+". The saved text is therefore
  // "-0+0" and not a pair of bare signs.
  zvtest::Ctl<QLineEdit>(dd, "edtMinDateYears")->clear();
  zvtest::Ctl<QLineEdit>(dd, "edtMinDateDays")->clear();
  // The maximum starts without a stored value, so its signs are those the dialog begins with. Two
  // years and an empty number of days become "+2+0".
  zvtest::Ctl<QCheckBox>(dd, "chkMaxDate")->setChecked(true);
  zvtest::Ctl<QRadioButton>(dd, "rbtMaxDateRel")->setChecked(true);
  zvtest::Ctl<QLineEdit>(dd, "edtMaxDateYears")->setText("2");
  zvtest::Ctl<QLineEdit>(dd, "edtMaxDateDays")->setText("");
  dd.Save(date);
  EXPECT_EQ(date->ReadString("daterange.mindate"), "-0+0");
  EXPECT_EQ(date->ReadString("daterange.maxdate"), "+2+0");

  // "Maximum duration" with 0 days means none.
  TXMLTag* range = Field(
      "<formfield><type>input</type><validator><type>daterangefr</type></validator><daterange>"
      "<maxdays>12</maxdays></daterange></formfield>");
  TZvDialogFormField dr(nullptr, true, 2, false);
  dr.Load(range);
  // A stored duration checks its box and fills in the number.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(dr, "chkDaterangeMaxDays")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(dr, "edtDaterangeMaxDays")->text(), "12");
  // The box stays checked here, so the 0 alone turns the stored 12 into -1, the value for no
  // limit.
  zvtest::Ctl<QLineEdit>(dr, "edtDaterangeMaxDays")->setText("0");
  dr.Save(range);
  EXPECT_EQ(range->ReadString("daterange.maxdays"), "-1");

  // Unchecking the spell check of a multi-line field writes "0".
  TXMLTag* memo = Field("<formfield><type>input</type><height>3</height></formfield>");
  TZvDialogFormField m(nullptr, true, 2, false);
  m.Load(memo);
  // The field has no key for the spell check and three lines, so it opens at the default of a
  // multi-line field, which is on. That is why the off state has to be written.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(m, "chkSpellCheck")->isChecked());
  zvtest::Ctl<QCheckBox>(m, "chkSpellCheck")->setChecked(false);
  m.Save(memo);
  EXPECT_EQ(memo->ReadString("spellcheck"), "0");
}

// Works on the entry structure alone, without a dialog, so each rule can be tried with values that
// the controls might not let through.
TEST_F(FormFieldDialog, OkChecks) {
  // An entry with the text page open and a label, which puts the label under test. The other
  // checks are switched on by their own flags further down.
  const auto name = [](const char* label) {
    TZvFormFieldEntry e;
    e.TextPageCurrent = true;
    e.Label = QString::fromUtf8(label);
    return e;
  };
  const QString badName = QStringLiteral("contains invalid characters");
  // The number of messages has to match exactly, while each text may be just a part of the
  // message.
  struct Case {
    const char* what;
    TZvFormFieldEntry entry;
    QStringList messages; // a part of each message, in order
    QString focus;        // of the first refusal
  };
  TZvFormFieldEntry hint = name("Name");
  // With the text page closed the hint must still be refused, so its check can't depend on that
  // page.
  hint.TextPageCurrent = false;
  hint.Hint = QStringLiteral("say \"hi\"");
  TZvFormFieldEntry onoff = name("Subscribe");
  // This flag makes a NAME in double parentheses compulsory. The plain label "Subscribe" is
  // refused and "Subscribe((news))" is accepted.
  onoff.OnOffNeedsName = true;
  onoff.TextPageCurrent = false;
  TZvFormFieldEntry onoffNamed = onoff;
  onoffNamed.Label = QStringLiteral("Subscribe((news))");
  TZvFormFieldEntry files = name("CV");
  files.FilePanelShown = true;
  // The extensions are separated by "|" and need a leading dot. Here "pdf" has none, so the whole
  // list is refused although ".odt" is well formed.
  files.AcceptedFiles = QStringLiteral("pdf|.odt");
  TZvFormFieldEntry filesOk = files;
  filesOk.AcceptedFiles = QStringLiteral(".pdf|.odt");
  // The three numbers are passed as text, as they come from edit boxes. That lets the table
  // include "wide" and "x", which are no numbers at all.
  const auto lengths = [&](const char* width, const char* mn, const char* mx) {
    TZvFormFieldEntry e = name("Name");
    e.CustomWidthEnabled = true;
    e.Width = QString::fromLatin1(width);
    e.LengthsEnabled = true;
    e.MinLen = QString::fromLatin1(mn);
    e.MaxLen = QString::fromLatin1(mx);
    return e;
  };
  // A NAME must not begin with a digit, and capitals and blanks are refused in it. A label that
  // lacks the closing parentheses has no NAME and passes, and so do empty ones. For the lengths, a
  // minimum equal to the maximum is accepted.
  const Case cases[] = {
      {"good NAME", name("My color((colour_1))"), {}, {}},
      {"digit first", name("x((1color))"), {badName}, "edtFieldLabel"},
      {"capital", name("x((Color))"), {badName}, "edtFieldLabel"},
      {"space", name("x((my color))"), {badName}, "edtFieldLabel"},
      {"no closing", name("x((My Color"), {}, {}},
      {"empty NAME", name("x(())"), {}, {}},
      // The hint is checked for every kind.
      {"hint", hint, {"The hint text must not contain the characters \" \\"}, "edtHintText"},
      {"on/off without NAME",
       onoff,
       {"Please enter a field name in the label.\n\nExample :\nSubscribe((field_name))"},
       "edtFieldLabel"},
      {"on/off with NAME", onoffNamed, {}, {}},
      {"file types", files, {".jpg|.gif|.png"}, "edtAcceptedFileExts"},
      {"file types ok", filesOk, {}, {}},
      // Both the width and the lengths are reported.
      {"width and lengths",
       lengths("600", "60", "50"),
       {"Field width must be <= 500", "Minimum length must be <= maximum length."},
       "edtFieldWidth"},
      {"narrow", lengths("5", "0", "50"), {"Field width must be >= 10"}, "edtFieldWidth"},
      {"not a width", lengths("wide", "0", "50"), {"Invalid field width."}, "edtFieldWidth"},
      {"minimum over the arrows", lengths("150", "60", "60"), {}, {}},
      {"not a length", lengths("150", "x", "60"), {"Invalid minimum or maximum length."}, "edtMinLen"},
      {"negative", lengths("150", "-1", "60"), {"Minimum length must be >= 0 characters."}, "edtMinLen"},
      {"too long", lengths("150", "0", "4001"), {"Maximum length must be <= 4000 characters."}, "edtMaxLen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<TZvFormFieldRefusal> r = CheckFormFieldEntry(c.entry);
    // Has to be fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(r.size(), c.messages.size());
    for (int i = 0; i < r.size(); ++i) EXPECT_TRUE(r[i].Message.contains(c.messages[i])) << r[i].Message.toStdString();
    if (!r.isEmpty()) {
      // The focus goes to the first refusal. For width 600 with lengths 60 and 50 that is the
      // width box, although the lengths are wrong as well.
      EXPECT_EQ(r.first().Focus, c.focus);
    }
  }
  // The refusals differ in kind: a bad hint is an information, a bad list of file types an error.
  EXPECT_EQ(CheckFormFieldEntry(hint).first().Kind, TZvMsgKind::Information);
  EXPECT_EQ(CheckFormFieldEntry(files).first().Kind, TZvMsgKind::Error);
}

TEST_F(FormFieldDialog, OkButtonShowsEveryRefusalAndStaysOpen) {
  TZvDialogFormField d(nullptr, true, 1, false);
  ChoosePreset(d, TZvFieldPreset::ShortText);
  // The dialog has to be shown, since "stays open" is checked through its visibility.
  d.show();
  // Entry 7 is the custom width. The box for the number is enabled once the change handler has
  // run, and the check on the width applies in that state.
  zvtest::Ctl<QComboBox>(d, "cbxFieldWidth")->setCurrentIndex(7);
  d.cbxFieldWidthChange();
  ASSERT_TRUE(zvtest::Ctl<TZvArrowEdit>(d, "edtFieldWidth")->isEnabled());
  // Breaks two rules at once: 600 is above the limit of 500, and the minimum 60 is above the
  // maximum 50. One click has to give two messages.
  zvtest::Ctl<TZvArrowEdit>(d, "edtFieldWidth")->setText("600");
  zvtest::Ctl<TZvArrowEdit>(d, "edtMinLen")->setText("60");
  zvtest::Ctl<TZvArrowEdit>(d, "edtMaxLen")->setText("50");
  zvtest::Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 2);
  // 300 lies between 10 and 500 and both lengths are now 60, so the same button accepts the entry.
  zvtest::Ctl<TZvArrowEdit>(d, "edtFieldWidth")->setText("300");
  zvtest::Ctl<TZvArrowEdit>(d, "edtMaxLen")->setText("60");
  zvtest::Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(FormFieldDialog, PresetsOfEachCaller) {
  // Gives the preset numbers in the order of the rows, read from the items' data and not from
  // their captions.
  const auto listed = [](const TZvDialogFormField& d) {
    QList<int> rows;
    const auto* presets = zvtest::Ctl<QListWidget>(d, "lbxPresetFields");
    for (int i = 0; i < presets->count(); ++i) rows << presets->item(i)->data(Qt::UserRole).toInt();
    return rows;
  };
  // The last argument marks the order form, which offers fewer presets than a form in a page.
  TZvDialogFormField order(nullptr, true, 0, true);
  EXPECT_EQ(listed(order).size(), 15);
  EXPECT_EQ(zvtest::Ctl<QListWidget>(order, "lbxPresetFields")->iconSize(), QSize(28, 28));
  // Every preset's picture is one of the program's icons, and the field page shows the kind's.
  TZvDialogFormField all(nullptr, true, 1, false);
  // The full list, with the file field in it. The fatal check also makes sure that the loop below
  // has icons to look at.
  ASSERT_EQ(zvtest::Ctl<QListWidget>(all, "lbxPresetFields")->count(), 18);
  for (int i = 0; i < zvtest::Ctl<QListWidget>(all, "lbxPresetFields")->count(); ++i) {
    // The item keeps the name of its icon next to the preset number, one data role further. The
    // name without extension must match an SVG file in the program's data folder.
    const QString icon = zvtest::Ctl<QListWidget>(all, "lbxPresetFields")->item(i)->data(Qt::UserRole + 1).toString();
    EXPECT_TRUE(QFileInfo::exists(QDir(zvtest::DataDir()).filePath("icons/mdi/" + icon + ".svg")))
        << icon.toStdString();
  }
  ChoosePreset(all, TZvFieldPreset::DateRange);
  EXPECT_EQ(zvtest::Ctl<QLabel>(all, "vimFieldIcon")->property("zvIcon").toString(), "calendar-range-outline");
  // A 0 in the third argument takes the file field out of the list, which leaves 17 of the 18
  // entries.
  TZvDialogFormField noFile(nullptr, true, 0, false);
  EXPECT_EQ(listed(noFile).size(), 17);

  // The order form: the password box stays usable, the field reopens as "Password".
  ChoosePreset(order, TZvFieldPreset::ShortText);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(order, "chkPassword")->isEnabled());
  // The width can't be chosen in an order form, in contrast to the password box next to it.
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(order, "cbxFieldWidth")->isEnabled());
  // The field is still created from the short text preset. The checked box alone makes the stored
  // field a password, so the reopened dialog has to work out the description from that key.
  zvtest::Ctl<QCheckBox>(order, "chkPassword")->setChecked(true);
  TXMLTag* f = Field();
  order.Save(f);
  TZvDialogFormField reopened(nullptr, true, 0, true);
  reopened.Load(f);
  EXPECT_EQ(zvtest::Ctl<QLabel>(reopened, "lblFieldType")->text(), "Password");

  // A form with a file field already, and a site without the form service.
  TZvDialogFormField twice(nullptr, true, 2, false);
  ChoosePreset(twice, TZvFieldPreset::AttachedFiles);
  // The preset is in the list but Continue is refused, so the page must not change.
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(twice, "pgcSteps")->currentWidget(), zvtest::Ctl<QWidget>(twice, "tabPresets"));
  // Fatal, because last() on an empty list would not be valid in the next check.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(
      HeadlessAppServices().Messages().last().startsWith("Only one file field per form is authorized. If you need"));
  // The 1 would allow the file field, so the missing form service is the sole reason for this
  // refusal, and its message is a different one.
  TZvDialogFormField noService(nullptr, false, 1, false);
  ChoosePreset(noService, TZvFieldPreset::AttachedFiles);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(noService, "pgcSteps")->currentWidget(),
            zvtest::Ctl<QWidget>(noService, "tabPresets"));
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "The form i-service must be activated first in order to use the file attachment field");

  // Back returns to the presets with OK disabled.
  TZvDialogFormField back(nullptr, true, 1, false);
  ChoosePreset(back, TZvFieldPreset::Email);
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(back, "btnOK")->isEnabled());
  // The same button leads back once the field page is open, so a second click undoes the first.
  zvtest::Ctl<QPushButton>(back, "btnContinue")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(back, "pgcSteps")->currentWidget(), zvtest::Ctl<QWidget>(back, "tabPresets"));
  // With no preset confirmed there is no field that OK could accept.
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(back, "btnOK")->isEnabled());
}

TEST_F(FormFieldDialog, OptionRules) {
  // "Hidden" resets the validator and clears the required and confirmed marks.
  TZvDialogFormField d(nullptr, true, 1, false);
  ChoosePreset(d, TZvFieldPreset::Email);
  // Both marks are set first, otherwise their clearing by "Hidden" could not be seen.
  zvtest::Ctl<QCheckBox>(d, "chkRequired")->setChecked(true);
  zvtest::Ctl<QCheckBox>(d, "chkConfirmed")->setChecked(true);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkSpellCheck")->isVisibleTo(&d));
  zvtest::Ctl<QCheckBox>(d, "chkHidden")->setChecked(true);
  // The email preset had set a validator. Index 0 is the entry it is put back to, and the box is
  // disabled so that no other one can be chosen while the field is hidden.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxFieldValidator")->currentIndex(), 0);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkRequired")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkConfirmed")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(d, "cbxFieldValidator")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkSpellCheck")->isEnabled());

  // Choices: a choice list offers an empty default first, a popup list does not.
  TZvDialogFormField choice(nullptr, true, 1, false);
  ChoosePreset(choice, TZvFieldPreset::RadioList);
  // Changing the text refills the list of defaults at once, with no button in between.
  zvtest::Ctl<QPlainTextEdit>(choice, "mmoFieldList")->setPlainText("Red\nGreen");
  QStringList entries;
  const auto* listDefault = zvtest::Ctl<QComboBox>(choice, "cbxListDefault");
  for (int i = 0; i < listDefault->count(); ++i) entries << listDefault->itemText(i);
  // The empty first entry lets the user leave a choice list without a default.
  EXPECT_EQ(entries, QStringList({"", "Red", "Green"}));
  zvtest::Ctl<QComboBox>(choice, "cbxListDefault")->setCurrentIndex(2);
  // The list is filled again with three entries, and the chosen "Green" has to outlive that.
  zvtest::Ctl<QPlainTextEdit>(choice, "mmoFieldList")->setPlainText("Red\nGreen\nBlue");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(choice, "cbxListDefault")->currentText(), "Green");
  TZvDialogFormField popup(nullptr, true, 1, false);
  ChoosePreset(popup, TZvFieldPreset::PopupList);
  zvtest::Ctl<QPlainTextEdit>(popup, "mmoFieldList")->setPlainText("Red\nGreen");
  // Two lines give two entries, so the first colour stands at index 0 where a choice list has its
  // empty entry.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(popup, "cbxListDefault")->count(), 2);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(popup, "cbxListDefault")->itemText(0), "Red");

  // Files: the default number is offered only above one file.
  TZvDialogFormField file(nullptr, true, 1, false);
  ChoosePreset(file, TZvFieldPreset::AttachedFiles);
  EXPECT_TRUE(zvtest::Ctl<QWidget>(file, "pnlFile")->isVisibleTo(&file));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(file, "cbxFieldMaxSize")->currentText(), "200");
  // The preset allows a single file, which leaves no number to choose, so the box is hidden.
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(file, "cbxFieldDefFiles")->isVisibleTo(&file));
  // Index 3 stands for four files. The box then appears with four entries, so the default number
  // can't exceed the maximum.
  zvtest::Ctl<QComboBox>(file, "cbxFieldMaxFiles")->setCurrentIndex(3);
  file.cbxFieldMaxFilesChange();
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(file, "cbxFieldDefFiles")->isVisibleTo(&file));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(file, "cbxFieldDefFiles")->count(), 4);

  // The arrows of a number box answer the keyboard within their bounds.
  zvtest::Ctl<QComboBox>(file, "cbxFieldWidth")->setCurrentIndex(7);
  file.cbxFieldWidthChange();
  ASSERT_TRUE(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->isEnabled());
  // One press of the arrow is a step of 5, from 150 to 155.
  zvtest::PressKey(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth"), Qt::Key_Up);
  EXPECT_EQ(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->text(), "155");
  // A full step from 499 would give 504, so the value stops at the upper bound of 500.
  zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->setText("499");
  zvtest::PressKey(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth"), Qt::Key_Up);
  EXPECT_EQ(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->text(), "500");
  // The text is no number, so the step starts from the last good value: 500 minus 5 is 495.
  zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->setText("abc");
  zvtest::PressKey(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth"), Qt::Key_Down);
  EXPECT_EQ(zvtest::Ctl<TZvArrowEdit>(file, "edtFieldWidth")->text(), "495");

  // Range: the default is kept inside [min, max].
  TZvDialogFormField range(nullptr, true, 1, false);
  ChoosePreset(range, TZvFieldPreset::Range);
  // The preset begins with a default of 5 between 0 and 10. A maximum of 3 leaves that outside,
  // and the handler pulls it down to 3.
  zvtest::Ctl<TZvArrowEdit>(range, "edtMaxVal")->setText("3");
  range.sbtMinValClick();
  EXPECT_EQ(zvtest::Ctl<TZvArrowEdit>(range, "edtDefVal")->text(), "3");
  // A default that can't be read goes back to the last good value, which is 3 here.
  zvtest::Ctl<TZvArrowEdit>(range, "edtDefVal")->setText("abc");
  range.sbtMinValClick();
  EXPECT_EQ(zvtest::Ctl<TZvArrowEdit>(range, "edtDefVal")->text(), "3");
}

TEST_F(FormFieldDialog, DependentFieldsOfAnOnOffButton) {
  // This field has no uid. The button refers to its dependent fields by uid, so one has to be made
  // before the field can be stored in the list.
  TXMLTag* name = Field("<formfield><label>Name</label><type>input</type></formfield>");
  TXMLTag* mail = Field(
      "<formfield uid=\"mail0001\"><label> </label><type>input</type><validator><type>email</type>"
      "</validator><hidden>1</hidden></formfield>");
  TXMLTag* consent = Field("<formfield><type>confirm</type></formfield>");
  TXMLTag* onoff = Field(
      "<formfield uid=\"sw000001\"><label>Pro((pro))</label><type>onoff</type>"
      "<subfields>mail0001=0;</subfields></formfield>");
  TZvDialogFormField d(nullptr, true, 2, false);
  // The fields are handed over before Load, the button itself among them. It has to leave itself
  // and the consent field out, which gives two entries out of four.
  d.SetFormFields({name, mail, consent, onoff});
  d.Load(onoff);
  // Fields that are neither confirm nor on/off get a uid, even if the dialog is cancelled.
  EXPECT_EQ(name->GetAttr("uid").size(), 8);
  EXPECT_TRUE(consent->GetAttr("uid").isEmpty());
  ASSERT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItemCount(), 2);
  // The entry names the field and its kind. A blank label is replaced by a placeholder, and a
  // hidden field is marked as such.
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(0)->text(0), "Name (Short text)");
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(1)->text(0), "<no label> (Email - Hidden)");
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(1)->checkState(0), Qt::Checked);
  // The stored "mail0001=0" means that the field is a dependent one and gets hidden: the entry is
  // checked, and the 0 shows as "Hide".
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(1)->text(1), "Hide");
  // Loading and filling the list must not count as a change.
  EXPECT_FALSE(d.OnOffScriptChanged());
  zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(d.OnOffScriptChanged());
  // A double click turns "Hide" into the opposite action, so the 0 of this field becomes a 1.
  d.lvsFieldsDblClick(zvtest::Ctl<QTreeWidget>(d, "lvsFields")->topLevelItem(1));
  d.Save(onoff);
  // The pairs follow the order of the list and not that of checking, each ending in a semicolon.
  // The newly checked name field starts with 1.
  EXPECT_EQ(onoff->ReadString("subfields"), name->GetAttr("uid") + "=1;mail0001=1;");

  // Editing an on/off field of a paragraph form needs a NAME; a new one in a form without fields
  // does not.
  d.show();
  // Takes the "((pro))" out of the label, so OK has to refuse and leave the dialog open.
  zvtest::Ctl<QLineEdit>(d, "edtFieldLabel")->setText("Pro");
  zvtest::Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Please enter a field name in the label."));
  // This dialog is given no fields, so there is nothing the button could control and OK accepts
  // the preset's label.
  TZvDialogFormField fresh(nullptr, true, 1, false);
  ChoosePreset(fresh, TZvFieldPreset::OnOff);
  zvtest::Ctl<QPushButton>(fresh, "btnOK")->click();
  EXPECT_EQ(fresh.result(), QDialog::Accepted);
}

TEST_F(FormFieldDialog, SecondLanguage) {
  // The language being edited has its own label and message; the consent text has no fall-back
  // to the main language's.
  FSite->FML_LangISO639Ext = QStringLiteral("-fr");
  TXMLTag* consent = Field(
      "<formfield><label>Terms</label><hint><text></text></hint><required>1</required><confirmed>0</confirmed>"
      "<hidden>0</hidden><type>confirm</type><confirm_msg>I agree</confirm_msg></formfield>");
  TZvDialogFormField d(nullptr, true, 2, false);
  d.Load(consent);
  // The label has no French version yet and shows the main one, in contrast to the consent text
  // below.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtFieldLabel")->text(), "Terms");
  EXPECT_NE(zvtest::Ctl<QPlainTextEdit>(d, "mmoConfirmMsg")->toPlainText(), "I agree");
  zvtest::Ctl<QLineEdit>(d, "edtFieldLabel")->setText("Conditions");
  zvtest::Ctl<QPlainTextEdit>(d, "mmoConfirmMsg")->setPlainText("J'accepte");
  d.Save(consent);
  // The main texts must be untouched, even though the label box showed "Terms" before it was
  // overwritten.
  EXPECT_EQ(consent->ReadString("label"), "Terms");
  EXPECT_EQ(consent->ReadString("label-fr"), "Conditions");
  EXPECT_EQ(consent->ReadString("confirm_msg"), "I agree");
  EXPECT_EQ(consent->ReadString("confirm_msg-fr"), "J'accepte");
  TZvDialogFormField again(nullptr, true, 2, false);
  // Once a French text is stored it is found on reopening, so the missing fall-back concerns just
  // the first edit.
  again.Load(consent);
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(again, "mmoConfirmMsg")->toPlainText(), "J'accepte");
  FSite->FML_LangISO639Ext.clear();
}

// Tests both directions of the conversion between the stored text and its four parts, without a
// dialog.
TEST_F(FormFieldDialog, RelativeDates) {
  // A leading sign makes the text relative, so "01/01/2000" and an empty text are refused. "-5"
  // has years alone and still counts.
  const struct {
    const char* text;
    bool relative;
    TZvRelativeDate parts;
  } cases[] = {
      {"-18+0", true, {"-", "18", "+", "0"}},      {"+0+30", true, {"+", "0", "+", "30"}},
      {"+1-2", true, {"+", "1", "-", "2"}},        {"-5", true, {"-", "5", "?", "?"}},
      {"01/01/2000", false, {"?", "?", "?", "?"}}, {"", false, {"?", "?", "?", "?"}},
  };
  for (const auto& c : cases) {
    // The question marks show which parts the parser has written. They must all remain after a
    // refusal, and the two for the days after "-5".
    TZvRelativeDate d{"?", "?", "?", "?"};
    EXPECT_EQ(ParseRelativeDate(QString::fromLatin1(c.text), d), c.relative) << c.text;
    EXPECT_EQ(QStringList({d.YearSign, d.Years, d.DaySign, d.Days}),
              QStringList({c.parts.YearSign, c.parts.Years, c.parts.DaySign, c.parts.Days}))
        << c.text;
  }
  // An empty or blank number becomes 0, so the result has both numbers and can be parsed again.
  EXPECT_EQ(RelativeDateText({"-", "", "+", " "}), "-0+0");
  EXPECT_EQ(RelativeDateText({"+", "2", "-", "7"}), "+2-7");
}

} // namespace

} // namespace test_fzvDialogFormField
