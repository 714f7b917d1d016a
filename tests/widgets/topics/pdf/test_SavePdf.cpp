// Saving a topic as PDF in the topics frame, without a browser: the printable page made from
// the preview page, the front page before it, links that lead nowhere, the texts kept in
// UTF-8, the choices remembered, and the errors that stop an export before anything prints.
#include <QtCore/QDir>

#include <optional>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "fzvDialogPrintSaveAsPdf.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvPrintableCopy.h"
#include "uzvRenderState.h"
#include "uzvSavePdf.h"
#include "zvModalDriver.h"
#include "../zvPageCommandsFixture.h"
#include "uzvTopicItemCommands.h"
#include "zvFrameControls.h"

namespace test_SavePdf {

namespace {

using zvtest::Ctl;

// --- the texts, without a frame ---

TEST(SavePdfTexts, LinksInLowerCaseLeadNowhere) {
  struct Case {
    const char* page;
    const char* expected;
  } cases[] = {
      {R"(<a href="page-2.html">x</a>)", R"(<a href="#">x</a>)"},
      {R"(<a href="#top">x</a>)", R"(<a href="#">x</a>)"},
      {R"(<a class="b" href="_media/pic.jpg" title="t">x</a>)", R"(<a class="b" href="#" title="t">x</a>)"},
      // Capitals: the address is not the page's own; it stays.
      {R"(<a href="Page-3.html">x</a>)", R"(<a href="Page-3.html">x</a>)"},
      {R"(<a href="https://Example.com/">x</a>)", R"(<a href="https://Example.com/">x</a>)"},
      // Two links to one page: both go.
      {R"(<a href="p.html">1</a><a href="p.html">2</a>)", R"(<a href="#">1</a><a href="#">2</a>)"},
      // An anchor without an address, and text that only looks like one, stay.
      {R"(<a name="n">x</a> href="q.html")", R"(<a name="n">x</a> href="q.html")"},
  };
  // The row's own page text is printed on failure, since every row shares this one check.
  for (const Case& c : cases) EXPECT_EQ(NeutralisePdfLinks(QString::fromUtf8(c.page)), QString::fromUtf8(c.expected)) << c.page;
}

TEST(SavePdfTexts, HeadAndBodyOfAPage) {
  // The body carries a class and the text is not ASCII, so the checks show that body attributes
  // are dropped and that characters pass unchanged.
  const QString page = "<html><head><title>T</title></head><body class=\"x\"><header>H</header><div id=\"page\">É 日本</div>"
                       "<footer>F</footer></body></html>";
  // The head keeps its tags while the body gives only its content, so the html and body wrappers
  // both disappear.
  EXPECT_EQ(PdfHeadAndBody(page), "<head><title>T</title></head><header>H</header><div id=\"page\">É 日本</div><footer>F</footer>");
  // Header and footer go; with the page break the page block ends one.
  EXPECT_EQ(PrintablePdfPage(page, true),
            "<head><title>T</title></head><div id=\"page\" style=\"page-break-after: always;\">É 日本</div>");
  // Without a head, what stands before the body is dropped: only "b" is left.
  EXPECT_EQ(PdfHeadAndBody("<header>x</header><body>b</body>"), "b");
}

TEST(SavePdfTexts, FrontPageComesFirstWithItsPageBreak) {
  // Three covers for the three ways a page block is treated: no style yet, a full-height block
  // inside, and a style already present.
  const QString front = "<head><title>F</title></head><body><div id=\"page\">Cover</div></body>";
  const QString fullHeight = "<body><div id=\"page\"><div class=\"zv-fullvh\">Cover</div></div></body>";
  const QString plain = "<body><div id=\"page\" style=\"background:none\">Cover</div></body>";
  const QString printable = "<div id=\"page\">Topic</div>";
  // The cover is reduced to head and body content, its page block gets the break, and the
  // printable topic follows untouched.
  EXPECT_EQ(PdfWithFrontPage(front, printable),
            "<head><title>F</title></head><div id=\"page\" style=\"page-break-after: always;\">Cover</div>" + printable);
  // A cover holding a zv-fullvh block gets no page-break style.
  EXPECT_EQ(PdfWithFrontPage(fullHeight, printable), "<div id=\"page\"><div class=\"zv-fullvh\">Cover</div></div>" + printable);
  // The break joins the existing style after a semicolon. A second style attribute on the same tag
  // would be ignored by an HTML parser.
  EXPECT_EQ(PdfWithFrontPage(plain, printable),
            "<div id=\"page\" style=\"background:none;page-break-after: always;\">Cover</div>" + printable);
}

TEST(SavePdfTexts, APageWithoutHeadGetsTheStyleSheets) {
  const QString body = "<div>items</div>";
  // The tail shared by both expected heads, closing tag included; only the bootstrap sheet before
  // it depends on the flag.
  const QString links = "<link href=\"_frame/style.css\" rel=\"stylesheet\">"
                        "<link rel=\"stylesheet\" href=\"_scripts/bootstrap/css/font-awesome.min.css\"></head>";
  // The head is added after the content, not in front of it.
  EXPECT_EQ(AddPdfHeadIfMissing(body, false),
            body + "<head><link href=\"_scripts/bootstrap/css/bootstrap.min.css\" rel=\"stylesheet\">" + links);
  EXPECT_EQ(AddPdfHeadIfMissing(body, true),
            body + "<head><link href=\"_scripts/bootstrap/css/bootstrap.flat.min.css\" rel=\"stylesheet\">" + links);
  // Even an empty head counts as present, so the text comes back as it was.
  EXPECT_EQ(AddPdfHeadIfMissing("<head></head>" + body, true), "<head></head>" + body);
}

TEST(SavePdfTexts, HintAndHelpAddress) {
  UseUILanguage("en");
  EXPECT_EQ(SavePdfProgressHint(), "Save as PDF (publication in progress. Wait please...)");
  // %1 takes the language: for "de" the address holds /de/ and the answer must hold /en/, while
  // "fr" and "en" come back unchanged.
  const QString url = "https://www.zarvo.com/%1/help/pdf.html";
  for (const char* lang : {"de", "es", "it", "pt"})
    EXPECT_EQ(PdfHelpAddress(url.arg(lang), lang), url.arg("en")) << lang;
  for (const char* lang : {"fr", "en"}) EXPECT_EQ(PdfHelpAddress(url.arg(lang), lang), url.arg(lang)) << lang;
}

// --- the export in the frame ---

class SavePdf : public zvtest::PageCommandsTest {
protected:
  // The frame on the fixture site with the print recorded; the dialog is answered by
  // FAnswer (portrait, no page break, no front page by default).
  TZvMainFrameTopics& PdfFrame() {
    // The callbacks write their names to FRec as they run, so a test can compare the whole order
    // of steps as one string. They must be set before the host is moved into the frame below.
    TZvTopicsFrameHost host;
    // Nothing is written to the PDF path here; the two paths are only kept for the checks.
    host.PrintToPDF = [this](const QString& pdf, const QString& page) {
      FRec << "print";
      FPrinted = {pdf, page};
      // Copied during the call, so the test sees the orientation the site held at the moment of
      // printing.
      FLandscapePrinted = FSite->FGP_PDFLandscape;
    };
    host.ShowPdfProgressAnimation = [this](bool on, const QString& hint) {
      FRec << QString("animation %1 %2").arg(int(on)).arg(hint);
    };
    TZvMainFrameTopics& f = Frame(std::move(host));
    // FTarget is read at each call, so a test can change the answer between two saves; empty
    // stands for a cancelled file dialog.
    f.Seams().SaveFileName = [this](const QString&, const QString& folder, const QString&) {
      FRec << "save:" + folder;
      return FTarget;
    };
    // Stands in for running the options dialog: it sets the controls as a user would, then answers
    // for the modal loop.
    f.Seams().ExecDialog = [this](QDialog& d) {
      auto* dlg = dynamic_cast<TZvDialogPrintSaveAsPdf*>(&d);
      FRec << "options";
      if (!dlg || !FAccept) return int(QDialog::Rejected);
      Ctl<QRadioButton>(*dlg, "rbtLandscape")->setChecked(FLandscape);
      Ctl<QRadioButton>(*dlg, "rbtPortrait")->setChecked(!FLandscape);
      Ctl<QCheckBox>(*dlg, "chxPageBreak")->setChecked(FPageBreak);
      // The text must match an entry exactly; findText gives -1 otherwise, which would leave the
      // list with nothing selected.
      if (!FFront.isEmpty())
        Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")
            ->setCurrentIndex(Ctl<QComboBox>(*dlg, "cbxPdfFrontpage")->findText(FFront));
      // The click lets the dialog's own OK handler take in the controls before Accepted is
      // returned.
      Ctl<QPushButton>(*dlg, "btnOK")->click();
      return int(QDialog::Accepted);
    };
    // The preview pass writes the preview pages the test gave.
    f.ItemCommands().MakePdfPages() = [this](TZvSite& site, const std::function<void()>&) {
      // The flag is sampled inside the pass because the tests expect it to be off again once the
      // command returns.
      FExportActiveInPass = PdfExportActive;
      // A topic missing from FPages gets no preview page, which is how a test provokes the
      // missing-page error.
      for (auto it = FPages.cbegin(); it != FPages.cend(); ++it) {
        const QString file = site.DirOutputPreview() + PageName(it.key());
        QDir().mkpath(QFileInfo(file).absolutePath());
        SaveTextFileUTF8(file, it.value(), false);
      }
    };
    // The folder has to exist beforehand: a target in a folder that is gone is one of the errors
    // tested below.
    FTarget = PathOf("pdf/out.pdf");
    QDir().mkpath(PathOf("pdf"));
    return f;
  }
  // Forgets the messages shown; the site stays the current one.
  void ResetMessages() {
    HeadlessAppServices().Reset();
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  // Uses the preview mode and the site's language with no item, giving the page of the whole
  // topic.
  QString PageName(const QString& uid) {
    return GetPageFN(*FSite, "preview", FSite->FML_LangISO639, TZvTopicRef::Of(Topic(uid)), TZvItemRef::None());
  }
  QString Printable(const QString& uid) { return PrintableFileName(FSite->DirOutputPreview() + PageName(uid)); }
  // Makes the topic current, runs the command and returns the steps joined by " | ", for example
  // "save:<folder> | options" when the export stops after the dialog. PdfFrame must have run
  // first, as its callbacks fill the record. The default item "0" is used for whole topics.
  QString Save(const QString& uid, const QString& item = "0") {
    Current(uid);
    FRec.clear();
    FFrame->ItemCommands().WMSavePdf(item);
    return FRec.join(" | ");
  }

  QString FTarget;
  bool FAccept = true, FLandscape = false, FPageBreak = false;
  QString FFront;
  QMap<QString, QString> FPages;
  // The PDF path, then the printed page's path. Save clears FRec but not this list, so an empty
  // check covers all saves since the test began or last cleared it.
  QStringList FPrinted;
  bool FLandscapePrinted = false;
  bool FExportActiveInPass = false;
};

// Holds one case for each rule checked later: a header and footer to drop, text in several
// scripts, a lower-case link to neutralise and an address with a capital that stays.
const QString kHomePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Home</title></head><body><header>menu</header>"
    "<div id=\"page\"><p>Café crème — Ωμέγα 日本語</p><a href=\"contact.html\">contact</a> "
    "<a href=\"https://Example.com/\">out</a></div><footer>foot</footer></body></html>";
const QString kContactPage =
    "<!DOCTYPE html><html><head><title>Contact</title></head><body><div id=\"page\"><p>Cover text</p></div></body></html>";

TEST_F(SavePdf, PrintablePageWithFrontPageAndNeutralLinks) {
  PdfFrame();
  FPages = {{"home", kHomePage}, {"contact", kContactPage}};
  FLandscape = true;
  FPageBreak = true;
  FFront = "Contact";
  // No PDF folder is remembered yet, so the file dialog opens in the current directory.
  EXPECT_EQ(Save("home"), "save:" + QDir::currentPath() + " | options | animation 1 Save as PDF (publication in progress. Wait "
                          "please...) | print");
  EXPECT_TRUE(FExportActiveInPass);
  EXPECT_FALSE(PdfExportActive);
  ASSERT_EQ(FPrinted, QStringList({FTarget, Printable("home")}));
  EXPECT_TRUE(FLandscapePrinted);
  const QString text = LoadTextFile(Printable("home"), TDVEncoding::UTF8);
  // The cover first, ended by a page break, then the topic, made printable, in UTF-8.
  const qsizetype cover = text.indexOf("Cover text"), topic = text.indexOf("Café crème — Ωμέγα 日本語");
  // indexOf gives -1 for a missing text, and the checks below cut the page at this position.
  ASSERT_GE(cover, 0);
  EXPECT_GT(topic, cover);
  // Only the part before the cover text is searched, because FPageBreak lets the topic's own block
  // carry the same style further on.
  EXPECT_TRUE(text.left(cover).contains("<div id=\"page\" style=\"page-break-after: always;\">")) << text.toStdString();
  EXPECT_FALSE(text.contains("menu"));
  EXPECT_FALSE(text.contains("foot"));
  EXPECT_TRUE(text.contains("<a href=\"#\">contact</a>"));
  EXPECT_TRUE(text.contains("<a href=\"https://Example.com/\">out</a>"));
  // The choices are proposed next time.
  EXPECT_TRUE(SettingsIni().ReadBool("PDF", "Landscape", false));
  EXPECT_TRUE(SettingsIni().ReadBool("PDF", "PageBreak", false));
  // Set inside the callback, so the last check proves that the dialog appeared and its
  // expectations ran.
  TZvDialogPrintSaveAsPdf* shown = nullptr;
  FFrame->Seams().ExecDialog = [&](QDialog& d) {
    shown = dynamic_cast<TZvDialogPrintSaveAsPdf*>(&d);
    EXPECT_TRUE(Ctl<QRadioButton>(*shown, "rbtLandscape")->isChecked());
    EXPECT_TRUE(Ctl<QCheckBox>(*shown, "chxPageBreak")->isChecked());
    return int(QDialog::Rejected);
  };
  // The folder of the first export is now proposed. "options" is absent from the record because
  // the replaced callback does not write it.
  EXPECT_EQ(Save("home"), "save:" + PathOf("pdf"));
  EXPECT_TRUE(shown);
}

TEST_F(SavePdf, NothingIsMadeWithoutAFileOrAnOk) {
  PdfFrame();
  FPages = {{"home", kHomePage}};
  // The file dialog cancelled: the options never show.
  FTarget.clear();
  EXPECT_EQ(Save("home"), "save:" + QDir::currentPath());
  // An existing file whose replacement is declined: the same.
  FTarget = PathOf("pdf/old.pdf");
  zvtest::WriteBytes(FTarget, "old");
  ResetMessages();
  // Answers the replacement question with Cancel while the command is waiting on it.
  zvtest::ModalDriver no({[](QWidget* box) {
    if (auto* b = box->findChild<QAbstractButton*>("btnCancel")) b->click();
  }});
  // The folder is still the current directory: neither the cancelled nor the declined file was
  // remembered.
  EXPECT_EQ(Save("home"), "save:" + QDir::currentPath());
  EXPECT_EQ(zvtest::ReadBytes(FTarget), QByteArray("old"));
  // Options cancelled.
  FTarget = PathOf("pdf/new.pdf");
  FAccept = false;
  EXPECT_EQ(Save("home"), "save:" + QDir::currentPath() + " | options");
  EXPECT_FALSE(QFileInfo::exists(Printable("home")));
  // Covers all three attempts, as the list is never cleared in between.
  EXPECT_TRUE(FPrinted.isEmpty());
}

TEST_F(SavePdf, ErrorsNameTheFileAndPrintNothing) {
  PdfFrame();
  FPages = {{"home", kHomePage}};
  // A folder that takes no new file (read-only, for root too), and one that has gone since it
  // was chosen.
  const QString locked = PathOf("locked");
  QDir().mkpath(locked);
  for (const QString& folder : {locked, PathOf("gone")}) {
    SCOPED_TRACE(folder.toStdString());
    // Held until the end of the round, so the folder stays read-only during the save and is
    // released before the next one.
    std::optional<zvtest::TReadOnlyFolder> ro;
    if (folder == locked) {
      ro.emplace(locked);
      // Makes sure the folder really refuses files; otherwise the round would prove nothing.
      ASSERT_TRUE(ro->Refuses());
    }
    ResetMessages();
    FTarget = folder + "/topic.pdf";
    // Ending at "options" means neither the animation nor the print began. The start is not
    // compared, since the proposed folder can change between rounds.
    EXPECT_TRUE(Save("home").endsWith(" | options"));
    ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
    EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(FTarget));
    EXPECT_FALSE(QFileInfo::exists(FTarget));
    EXPECT_FALSE(PdfExportActive);
  }
  // Hidden entries are listed too, so a leftover trial file would show.
  EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  // A page the pass did not make: no printable page.
  ResetMessages();
  FTarget = PathOf("pdf/out.pdf");
  // With no pages given, the pass writes nothing, and "contact" has no page from the earlier
  // rounds either.
  FPages.clear();
  EXPECT_TRUE(Save("contact").endsWith(" | options"));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(QFileInfo(Printable("contact")).fileName()));
  EXPECT_FALSE(QFileInfo::exists(FTarget));
  EXPECT_TRUE(FPrinted.isEmpty());
  EXPECT_FALSE(PdfExportActive);
}

TEST_F(SavePdf, AnItemOfACataloguePrintsItsOwnPage) {
  PdfFrame();
  Current("shop");
  TXMLTag* item = Topic("shop")->Item_GetAllItems().first();
  const QString itemPage =
      GetPageFN(*FSite, "preview", FSite->FML_LangISO639, TZvTopicRef::Of(Topic("shop")), TZvItemRef::Of(item));
  // Writes the item's page only, so a print of the whole topic would find no page.
  FFrame->ItemCommands().MakePdfPages() = [&](TZvSite& site, const std::function<void()>&) {
    QDir().mkpath(site.DirOutputPreview());
    SaveTextFileUTF8(site.DirOutputPreview() + itemPage, "<html><head></head><body><p>Item text</p></body></html>", false);
  };
  Save("shop", Ref(item));
  // Stops before FPrinted[1] is read from an empty list, and shows the messages that explain why.
  ASSERT_EQ(FPrinted.size(), 2) << HeadlessAppServices().Messages().join(" / ").toStdString();
  EXPECT_EQ(FPrinted[1], PrintableFileName(FSite->DirOutputPreview() + itemPage));
  EXPECT_TRUE(LoadTextFile(FPrinted[1], TDVEncoding::UTF8).contains("Item text"));
  // A number that names no item of the topic prints the whole topic.
  FPrinted.clear();
  // The unknown number falls back to the topic's page, which this pass does not write, so an empty
  // list shows the item's page was not used.
  Save("shop", "12");
  EXPECT_TRUE(FPrinted.isEmpty()) << "the topic's own page was not made";
}

} // namespace

} // namespace test_SavePdf
