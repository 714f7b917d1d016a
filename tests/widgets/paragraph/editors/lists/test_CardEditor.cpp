// The card editor through its interface: every option control writes its key and refreshes the
// object (the number of cards a strip shows reloads the page instead); what a load shows; a
// background behind the paragraph stops the strip; the cards added, edited, copied through the
// card dialog (the one dialog interface answers), their pictures exchanged with the media
// library.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditCard.h"
#include "sDVColorBox.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_CardEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::Card;
// The three parts differ, so a swap of red and blue would show up as #563412 instead of #123456.
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

// Refresh: one refresh of the object as it was; Strip: a refresh that brings the strip's
// scripts too; Reload: the page is loaded again instead.
enum class Effect { Refresh, Strip, Reload };

// Names() joins the card names with commas in stored order, so one string comparison checks names,
// order and number of cards.
class CardEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
  TDVColorBox* Colour(const char* name) const { return Control<TDVColorBox>(name); }
  QString Names() const { return Field(kList, "name"); }
};

// One control change and what it must leave behind. An expected "" is not the same as "(absent)":
// a colour set to Auto keeps its key with empty text, while a centred alignment drops the key.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(CardEditor&)> act;
  const char* key;
  const char* expected; // "(absent)" when the key goes
  Effect effect;
};

struct Case {
  const char* what;
  QString inner;
  QString design;
  std::function<void(CardEditor&, TZvObjectEditor&)> run;
};

} // namespace

TEST_F(CardEditor, EachOptionWritesItsKey) {
  // Rows pick list entries by text or by index, counted from 0. Index 6 of the visible cards gives
  // 7; the duration entries 0, 1 and 2 give 6, 3 and 1, a smaller number for a faster strip. The
  // rows for centre and for the Auto colours first store another value in their XML, so that the
  // pick is a real change.
  const Option options[] = {
      {"width", "", [](CardEditor& t) { Pick(t.List("cbxVCardWidth"), "300px"); }, "vcard.width", "300px",
       Effect::Refresh},
      {"font", "", [](CardEditor& t) { Pick(t.List("cbxVCardFontSize"), "90%"); }, "vcard.fontsize", "90%",
       Effect::Refresh},
      {"left", "", [](CardEditor& t) { Pick(t.List("cbxVCardAlign"), 0); }, "vcard.align", "left", Effect::Refresh},
      {"right", "", [](CardEditor& t) { Pick(t.List("cbxVCardAlign"), 2); }, "vcard.align", "right", Effect::Refresh},
      {"center removes", "<align>left</align>", [](CardEditor& t) { Pick(t.List("cbxVCardAlign"), 1); }, "vcard.align",
       "(absent)", Effect::Refresh},
      {"picture style", "", [](CardEditor& t) { Pick(t.List("cbxVCardStyle"), 3); }, "vcard.style", "letterbox",
       Effect::Refresh},
      {"dark text", "", [](CardEditor& t) { t.Box("chkVCardDarkText")->setChecked(false); }, "vcard.darktext", "0",
       Effect::Refresh},
      {"shadow", "", [](CardEditor& t) { t.Box("chkVCardShadow")->setChecked(false); }, "vcard.useshadow", "0",
       Effect::Refresh},
      {"overlay on", "", [](CardEditor& t) { t.Box("chkVCardHoverTxt")->setChecked(true); }, "vcard.hovertxt", "1",
       Effect::Refresh},
      {"overlay effect", "<hovertxt>1</hovertxt>", [](CardEditor& t) { Pick(t.List("cbxVCardHoverTxtFx"), 2); },
       "vcard.hoverfx", "sovr-left", Effect::Refresh},
      {"overlay off removes the effect", "<hovertxt>1</hovertxt><hoverfx>sovr-top</hoverfx>",
       [](CardEditor& t) { t.Box("chkVCardHoverTxt")->setChecked(false); }, "vcard.hoverfx", "(absent)",
       Effect::Refresh},
      {"overlay on with the empty effect", "<hovertxt>0</hovertxt>",
       [](CardEditor& t) {
         // Both lines together may cause one write only. The effect is put on its empty entry
         // while the overlay is still off; switching the overlay on must then store no effect key
         // at all, not an empty one.
         t.List("cbxVCardHoverTxtFx")->setCurrentIndex(0);
         t.Box("chkVCardHoverTxt")->setChecked(true);
       },
       "vcard.hoverfx", "(absent)", Effect::Refresh},
      {"scroll", "", [](CardEditor& t) { t.Box("chkVCardScrollUsed")->setChecked(true); }, "vcard.marquee.used", "1",
       Effect::Strip},
      {"visible cards reload", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { Pick(t.List("cbxVCardMarqueeDisplayed"), 6); }, "vcard.marquee.displayed_cards", "7",
       Effect::Reload},
      {"strip slow", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { Pick(t.List("cbxVCardMarqueeDuration"), 0); }, "vcard.marquee.duration", "6",
       Effect::Refresh},
      {"strip normal", "<marquee><used>1</used><duration>6</duration></marquee>",
       [](CardEditor& t) { Pick(t.List("cbxVCardMarqueeDuration"), 1); }, "vcard.marquee.duration", "3",
       Effect::Refresh},
      {"strip fast", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { Pick(t.List("cbxVCardMarqueeDuration"), 2); }, "vcard.marquee.duration", "1",
       Effect::Refresh},
      {"background on Auto", "<bkgcolor>#00ff00</bkgcolor>",
       [](CardEditor& t) { t.Colour("dvcVCardBkgColor")->SetSelected(kAutomaticColor); }, "vcard.bkgcolor", "",
       Effect::Refresh},
      {"background as hsl", "", [](CardEditor& t) { t.Colour("dvcVCardBkgColor")->SetSelected(RgbToColor(255, 0, 0)); },
       "vcard.bkgcolor", "hsl(0,100%,50%)", Effect::Refresh},
      {"strip background on Auto", "<marquee><used>1</used><bkgcolor>#00ff00</bkgcolor></marquee>",
       [](CardEditor& t) { t.Colour("dvcVCardMarqueeBkgColor")->SetSelected(kAutomaticColor); },
       "vcard.marquee.bkgcolor", "", Effect::Refresh},
      {"strip background", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { t.Colour("dvcVCardMarqueeBkgColor")->SetSelected(kTeal); }, "vcard.marquee.bkgcolor",
       "#123456", Effect::Refresh},
      {"strip height", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { t.List("VCardMarqueeHeight")->setCurrentText(QStringLiteral("220px")); },
       "vcard.marquee.height", "220px", Effect::Refresh},
      {"strip width", "<marquee><used>1</used></marquee>",
       [](CardEditor& t) { t.List("VCardMarqueeWidth")->setCurrentText(QStringLiteral("700px")); },
       "vcard.marquee.width", "700px", Effect::Refresh},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::VCard, QString::fromUtf8(o.inner));
    // n is the number of scripts one plain refresh sends, measured before the option is touched.
    // The list has to be empty again when act runs, or the exact comparison with n below would
    // fail.
    const int n = OneRefresh();
    // With n at 0 a refresh could not be told from a reload, which is expected to send no script.
    // A failure here ends the whole test, not just this row.
    ASSERT_GT(n, 0);
    int reloads = 0;
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, FPanel.get(), [&reloads] { ++reloads; });
    o.act(*this);
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_TRUE(FSite->GetModified());
    // One change counts as one write even when it touches two keys, as when the overlay is
    // switched off and its effect removed with it.
    EXPECT_EQ(Written(), 1);
    // Measured against n: the scroll switch needs more scripts than a plain refresh, Refresh
    // exactly as many, Reload none. A second refresh for one change would exceed n and fail.
    if (o.effect == Effect::Strip)
      EXPECT_GT(int(FView.Scripts.size()), n);
    else
      EXPECT_EQ(int(FView.Scripts.size()), o.effect == Effect::Refresh ? n : 0);
    EXPECT_EQ(reloads, o.effect == Effect::Reload ? 1 : 0);
  }
}

// Written() and FDialogs.Asked are expected from zero in each row: the last one asks for 1 dialog
// and 0 writes right after the busy row before it, so Open() has to reset them.
TEST_F(CardEditor, Cases) {
  const Case cases[] = {
      {"a load shows the defaults", "", "",
       [](CardEditor& t, TZvObjectEditor&) {
         EXPECT_EQ(t.List("cbxVCardWidth")->currentText(), "220px");
         EXPECT_EQ(t.List("cbxVCardFontSize")->currentText(), "140%");
         EXPECT_EQ(t.List("cbxVCardAlign")->currentIndex(), 1);
         EXPECT_EQ(t.List("cbxVCardStyle")->currentIndex(), 0);
         EXPECT_TRUE(t.Box("chkVCardDarkText")->isChecked());
         EXPECT_TRUE(t.Box("chkVCardShadow")->isChecked());
         EXPECT_FALSE(t.List("cbxVCardHoverTxtFx")->isEnabled());
         EXPECT_FALSE(t.Control<QLabel>("lblVCardHoverTxtFx")->isEnabled());
         EXPECT_EQ(t.List("cbxVCardMarqueeDisplayed")->currentText(), "3");
         // Qt disables children with their parent, so the switch can be enabled beside a disabled
         // group only if it stands outside that group. Inside it, the strip could never be
         // switched on.
         EXPECT_TRUE(t.Box("chkVCardScrollUsed")->isEnabled());
         EXPECT_FALSE(t.Control<QWidget>("gbxVCardScroll")->isEnabled());
         EXPECT_EQ(t.List("VCardMarqueeWidth")->currentText(), "100%");
         EXPECT_EQ(t.List("VCardMarqueeHeight")->currentText(), "300px");
         EXPECT_FALSE(t.FSite->GetModified());
       }},
      {"a load shows the stored values",
       "<align>right</align><style>oval</style><hovertxt>1</hovertxt><hoverfx>sovr-spin</hoverfx>"
       "<marquee><used>1</used><displayed_cards>5</displayed_cards><width>700px</width></marquee>",
       "",
       [](CardEditor& t, TZvObjectEditor&) {
         EXPECT_EQ(t.List("cbxVCardAlign")->currentIndex(), 2);
         EXPECT_EQ(t.List("cbxVCardStyle")->currentText(), "Oval");
         EXPECT_EQ(t.List("cbxVCardHoverTxtFx")->currentIndex(), 4);
         EXPECT_TRUE(t.List("cbxVCardHoverTxtFx")->isEnabled());
         EXPECT_EQ(t.List("cbxVCardMarqueeDisplayed")->currentText(), "5");
         EXPECT_TRUE(t.List("cbxVCardMarqueeDisplayed")->isEnabled());
         EXPECT_EQ(t.List("VCardMarqueeWidth")->currentText(), "700px");
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"a background colour stops the scrolling strip", "<marquee><used>1</used></marquee>",
       "<design><bkg><color>#ff0000</color></bkg></design>",
       [](CardEditor& t, TZvObjectEditor&) {
         // The colour in design only blocks the strip: the stored 1 stays visible as a check mark,
         // while the switch and the strip's controls are disabled.
         EXPECT_FALSE(t.Box("chkVCardScrollUsed")->isEnabled());
         EXPECT_TRUE(t.Box("chkVCardScrollUsed")->isChecked());
         EXPECT_FALSE(t.Control<QWidget>("gbxVCardScroll")->isEnabled());
         EXPECT_FALSE(t.List("cbxVCardMarqueeDisplayed")->isEnabled());
       }},
      {"cards are edited through the card dialog",
       "<vcards><vcard><name>Ann</name></vcard><vcard><name>Bob\nSmith</name></vcard></vcards>", "",
       [](CardEditor& t, TZvObjectEditor& editor) {
         const QString uid = t.Library().AddMedia(t.MakePicture("first.jpg"), {}, {}, {}, {}, 0);
         ASSERT_FALSE(uid.isEmpty());
         // The picture is written straight into the card's XML, so Load() must follow for the
         // panel to take it up, and the modified mark is cleared so that later checks see only the
         // dialog's work.
         t.Entries(kList)[0]->WriteString("img.muid", uid);
         t.FPanel->Load();
         t.FSite->SetModified(false);
         const int media = t.MediaCount();
         // A line break in a name becomes a space in the one-line list; the stored name keeps it,
         // read back below as \r\n.
         EXPECT_EQ(t.FPanel->ValueLists().ValueList(kList).Model->Cell(1, 0), "Bob Smith");
         ASSERT_NE(t.FPanel->ValueLists().ValueList(kList).Duplicate, nullptr);

         // Unchanged picture: nothing enters the library, the uid stays.
         QString offered;
         t.FDialogs.Answer = [&](QDialog& dialog) {
           // The handler gets a plain QDialog. Casting a reference throws std::bad_cast for any
           // other dialog, so a wrong one cannot pass unnoticed.
           auto& d = dynamic_cast<TZvDialogEditCard&>(dialog);
           offered = d.Result().Picture;
           auto* name = zvtest::Ctl<QLineEdit>(d, "edtName");
           EXPECT_EQ(name->text(), "Ann");
           name->setText("Anna");
           return true;
         };
         EXPECT_TRUE(editor.EditEntry(0));
         EXPECT_FALSE(offered.isEmpty());
         EXPECT_EQ(t.Names(), "Anna,Bob\r\nSmith");
         // Accepting the dialog with the picture it was offered must not import that file again:
         // same uid, same number of media.
         EXPECT_EQ(t.Entries(kList)[0]->ReadString("img.muid"), uid);
         EXPECT_EQ(t.MediaCount(), media);
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_FALSE(t.FView.Scripts.isEmpty());
         EXPECT_EQ(t.Written(), 1);

         // A new picture enters the library; removing it removes the card's picture.
         const QString second = t.MakePicture("second.jpg", 640, 480, Qt::blue);
         t.FDialogs.Answer = [&](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditCard&>(dialog);
           // The chooser stands in for the file dialog, which would otherwise wait for a user when
           // the browse button is clicked.
           d.SetPictureFileChooser([&] { return QStringList({second}); });
           zvtest::Ctl<QPushButton>(d, "btnBrowseImg")->click();
           return true;
         };
         EXPECT_TRUE(editor.EditEntry(0));
         EXPECT_EQ(t.MediaCount(), media + 1);
         const QString newUid = t.Entries(kList)[0]->ReadString("img.muid");
         EXPECT_NE(newUid, uid);
         EXPECT_FALSE(newUid.isEmpty());
         t.FDialogs.Answer = [&](QDialog& dialog) {
           zvtest::Ctl<QPushButton>(dialog, "btnDeleteImg")->click();
           return true;
         };
         EXPECT_TRUE(editor.EditEntry(0));
         EXPECT_EQ(t.Entries(kList)[0]->FindTag("img"), nullptr);

         // Added after the selected card; a cancelled dialog adds nothing.
         t.FPanel->ValueLists().FillCardList(t.Entries(kList)[0]);
         t.FDialogs.Answer = [](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditCard&>(dialog);
           zvtest::Ctl<QLineEdit>(d, "edtName")->setText("Cy");
           zvtest::Ctl<QLineEdit>(d, "edtLink")->setText(R"(<a href="https://ab.cd">x</a>)");
           return true;
         };
         t.Control<QToolButton>("btnVCardAdd")->click();
         EXPECT_EQ(t.Names(), "Anna,Cy,Bob\r\nSmith");
         EXPECT_EQ(t.Entries(kList)[1]->ReadString("link"), R"(<a href="https://ab.cd">x</a>)");
         EXPECT_EQ(t.Entries(kList)[1]->FindTag("img"), nullptr);
         t.FDialogs.Answer = [](QDialog&) {
           return false;
         };
         // Asked has been counting since the start of the row, so the check is made against a
         // snapshot. It proves that the dialog did appear and was refused, rather than the click
         // doing nothing.
         const int asked = t.FDialogs.Asked;
         t.Control<QToolButton>("btnVCardAdd")->click();
         EXPECT_EQ(t.FDialogs.Asked, asked + 1);
         EXPECT_EQ(t.Entries(kList).size(), 3);
         // The card copied is Cy, the last one added, and the copy goes to the end of the list,
         // not behind its source. The answer still in place refuses, so the copy may not hang on
         // an accepted dialog.
         t.Control<QToolButton>("btnVCardDup")->click();
         EXPECT_EQ(t.Names(), "Anna,Cy,Bob\r\nSmith,Cy");
       }},
      {"a cancelled edit changes nothing; an entry that is not there is not edited",
       "<vcards><vcard><name>Ann</name></vcard></vcards>", "",
       [](CardEditor& t, TZvObjectEditor& editor) {
         // The text is changed and then refused, which shows that the card takes over the dialog's
         // values only on OK.
         t.FDialogs.Answer = [](QDialog& dialog) {
           zvtest::Ctl<QLineEdit>(dynamic_cast<TZvDialogEditCard&>(dialog), "edtName")->setText("Zed");
           return false;
         };
         EXPECT_FALSE(editor.EditEntry(0));
         EXPECT_EQ(t.Names(), "Ann");
         // Index 4 is past the single card: EditEntry returns false before any dialog opens, so
         // Asked stays at 1.
         EXPECT_FALSE(editor.EditEntry(4));
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZvObjectEditor& editor = Open(TZvParaObject::VCard, c.inner, c.design);
    EXPECT_EQ(editor.Kind(), TZvParaObject::VCard);
    c.run(*this, editor);
  }
}

} // namespace test_CardEditor
