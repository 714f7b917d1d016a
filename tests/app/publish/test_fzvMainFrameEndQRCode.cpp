/*
 * Exercises the QR code panel of the main frame, from stored site settings to the picture file,
 * the print sheet, the saved copy and the clipboard. A test opens a site through the fixture,
 * refreshes the panel so that it reads the stored address, then drives controls by object name or
 * calls the button handlers. Results are checked from outside, by file name, pixels, page text and
 * the site's modified flag. Two recording lists, for addresses sent to the shell and for print
 * sheets opened, stand in for a browser. Settings written directly need a refresh before the panel
 * is checked against them.
 */
#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolButton>

#include "sDVColorBox.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "zvPublicationFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndQRCode {

namespace {

// The QR code of the site address on the publish page of the fixture's published site.
class SiteQRCodeTest : public zvtest::PublicationFixture {
protected:
  TZvMainFrameEnd* Open(const QString& address = QStringLiteral("www.example.net")) {
    OpenSite();
    Site().SettingsArea("site.host")->WriteString("remote_site", address);
    Site().XMLData()->WriteDateTime("site.general.lastpublicationdate", QDateTime::currentDateTime());
    // Cleared before the refresh, not after it, so that a flag raised by the refresh itself stays
    // visible to the test.
    Site().SetModified(false);
    Frame()->SetShellOpen([this](const QString& a) {
      FShellOpened << a;
      return true;
    });
    Frame()->RefreshHostPanel();
    return Frame();
  }
  // The picture files of the temporary folder.
  QStringList Pictures() const {
    // One file exists per address and colour, so the count shows new combinations; rendering again
    // into an existing name does not change it.
    return QDir(TempDir()).entryList({"qrcode_*.png"}, QDir::Files, QDir::Name);
  }
  // What zbarimg reads in the picture (standard output only).
  static QString Decode(const QString& png) {
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", png});
    EXPECT_TRUE(p.waitForFinished(60000));
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Drops a single line feed, the one that ends the tool's output, so that the result compares
    // exactly with the address.
    if (out.endsWith(u'\n')) out.chop(1);
    return out;
  }
  // The page of the print sheet that would open in the browser.
  QString PrintSheet(TZvMainFrameEnd* f) {
    // Emptied first, so that the size check counts this click alone. The path stays in FOpened
    // afterwards, where a caller can still pick up the file.
    FOpened.clear();
    f->sbtQRCodePrintClick();
    EXPECT_EQ(FOpened.size(), 1);
    // The EXPECT above does not stop the function, so an empty list must be caught before
    // FOpened[0] is read.
    if (FOpened.isEmpty()) return {};
    EXPECT_TRUE(FOpened[0].endsWith(".html"));
    EXPECT_TRUE(FOpened[0].startsWith(TempDir()));
    const QByteArray bytes = zvtest::ReadBytes(FOpened[0]);
    // The page has to start without a byte order mark; the print sheet test checks that it names
    // its charset in the markup instead.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(bytes);
  }
  QStringList FShellOpened;
};

// Gives 32 lowercase hex digits, the middle part of the expected name: qrcode_, digest, six colour
// digits, .png.
QString Md5OfUtf8(const QString& s) {
  return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

TEST_F(SiteQRCodeTest, PictureHoldsTheAddressAndIsCachedByAddressAndColour) {
  zvtest::NeedPeer("zbarimg");
  zvtest::NeedPeer("identify");
  struct TCase {
    QString stored;
    QString address;
  };
  // The digest is over the UTF-8 bytes, so letters beyond ASCII keep the name apart.
  const TCase cases[] = {{"www.example.net", "http://www.example.net"},
                         {"https://www.m\u00fcller-b\u00e4ckerei.de/", "https://www.m\u00fcller-b\u00e4ckerei.de"}};
  TZvMainFrameEnd* f = Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    Site().SettingsArea("site.host")->WriteString("remote_site", c.stored);
    Site().SetModified(false);
    f->RefreshHostPanel();
    ASSERT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->text(), c.address);
    const QString file = TempDir() + "qrcode_" + Md5OfUtf8(c.address) + "000000.png";
    EXPECT_EQ(f->SiteQRCodeFile(), file);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(Decode(file), c.address);

    // 16 pixels per module with a border of two modules: the finder pattern of 7 modules
    // starts 32 pixels in.
    QString width;
    ASSERT_EQ(zvtest::RunTool("identify", {"-format", "%w", file}, &width), 0) << width.toStdString();
    const QImage image(file);
    ASSERT_EQ(image.width(), width.trimmed().toInt());
    // Takes off the border on both sides, 2 + 2 modules. A picture 400 pixels wide gives 400 / 16
    // - 4 = 21 modules. The division rounds down, so the next check multiplies back to catch a
    // width that is no multiple of 16.
    const int modules = image.width() / 16 - 4;
    EXPECT_EQ(image.width(), (modules + 4) * 16);
    // QR codes start at 21 modules a side and grow in steps of 4, so 21, 25 and 29 pass while 23
    // fails.
    EXPECT_EQ((modules - 21) % 4, 0) << modules;
    // Row 40 lies inside the first module row, pixels 32 to 47, which is the solid top edge of the
    // finder pattern. The light separator after it ends the run at x = 144, which makes 112
    // pixels.
    int run = 0;
    while (image.pixel(32 + run, 40) == qRgb(0, 0, 0)) ++run;
    EXPECT_EQ(run, 7 * 16);
    EXPECT_EQ(image.pixel(31, 40), qRgb(255, 255, 255));

    // Both pictures show it; filling the panel wrote nothing to the site.
    EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "imgQRCode")->pixmap().width(), image.width());
    EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "imgQRCode2")->pixmap().width(), image.width());
    EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "imgQRCode")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QProgressBar>(*f, "imgWaitQRCode")->isHidden());
    EXPECT_FALSE(Site().GetModified());
    EXPECT_EQ(Site().XMLData()->FindTag("site.host.qrcode"), nullptr);
  }
}

TEST_F(SiteQRCodeTest, ColourChangeRendersOnceAndTheFirstColourReusesItsFile) {
  TZvMainFrameEnd* f = Open();
  const QString black = f->SiteQRCodeFile();
  ASSERT_TRUE(QFileInfo::exists(black));
  // Two days back is far enough that any new write of the file would show in its modification
  // time.
  const QDateTime old = QDateTime::currentDateTime().addDays(-2);
  {
    // The file must be open for setFileTime; the block closes it again before the panel goes back
    // to this picture.
    QFile file(black);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }

  // The stored value keeps red in its lowest byte, while the file name puts red first: 0x0000FF
  // becomes FF0000.
  zvtest::Ctl<TDVColorBox>(*f, "lcbQRCode")->SetSelected(0x0000FF); // red, in the stored colour order
  const QString red = f->SiteQRCodeFile();
  EXPECT_TRUE(red.endsWith("FF0000.png")) << red.toStdString();
  ASSERT_TRUE(QFileInfo::exists(red));
  EXPECT_EQ(QImage(red).pixel(32, 32), qRgb(255, 0, 0));
  EXPECT_EQ(Site().XMLData()->ReadColor("site.host.qrcode.color", 0), 0x0000FF);
  EXPECT_TRUE(Site().GetModified());
  // The HelpKeyword property of the picture label carries the path of the file it shows, so it
  // tells which picture is on display.
  EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "imgQRCode")->property("HelpKeyword").toString(), red);

  zvtest::Ctl<TDVColorBox>(*f, "lcbQRCode")->SetSelected(0);
  EXPECT_EQ(f->SiteQRCodeFile(), black);
  EXPECT_EQ(QFileInfo(black).lastModified(), old) << "the first file is reused, not rendered again";
  EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "imgQRCode")->property("HelpKeyword").toString(), black);
  EXPECT_EQ(Pictures().size(), 2);
}

TEST_F(SiteQRCodeTest, CtrlClickRendersTheCodeAgainAPlainClickOpensTheSite) {
  TZvMainFrameEnd* f = Open();
  const QString file = f->SiteQRCodeFile();
  for (TDVLabel* control : {zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL"), zvtest::Ctl<TDVLabel>(*f, "imgQRCode"),
                            zvtest::Ctl<TDVLabel>(*f, "imgQRCode2")}) {
    SCOPED_TRACE(control->objectName().toStdString());
    // The broken file is the probe: it stays unreadable after a plain click and loads again once
    // Ctrl+click has rendered it. It is broken anew for each control, because the previous round
    // repaired it.
    zvtest::WriteBytes(file, "not a picture");
    FShellOpened.clear();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    Q_EMIT control->clicked();
    EXPECT_EQ(FShellOpened, QStringList{"http://www.example.net"});
    EXPECT_TRUE(QImage(file).isNull());

    HeadlessAppServices().SetModifiers(Qt::ControlModifier);
    Q_EMIT control->clicked();
    // Still the one entry from the plain click, so Ctrl+click renders without opening the site.
    EXPECT_EQ(FShellOpened.size(), 1);
    EXPECT_FALSE(QImage(file).isNull());
  }
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
}

TEST_F(SiteQRCodeTest, HeadingChangeIsStoredAndRendersNothing) {
  TZvMainFrameEnd* f = Open();
  const QString file = f->SiteQRCodeFile();
  // With the picture gone, any rendering set off by the heading would bring a file back into the
  // folder.
  ASSERT_TRUE(QFile::remove(file));
  zvtest::Ctl<QLineEdit>(*f, "edtQRCodeLbl")->setText("Scan & visit");
  EXPECT_TRUE(Site().GetModified());
  EXPECT_EQ(Site().XMLData()->ReadString("site.host.qrcode.heading"), "Scan & visit");
  // The default of -1 differs from black, so reading 0 proves that the colour was stored along
  // with the heading.
  EXPECT_EQ(Site().XMLData()->ReadColor("site.host.qrcode.color", -1), 0);
  EXPECT_TRUE(Pictures().isEmpty());

  // The next refresh shows the stored heading without writing it again.
  Site().SetModified(false);
  zvtest::Ctl<QLineEdit>(*f, "edtQRCodeLbl")->clear();
  Site().SetModified(false);
  // Written past the edit box, so only the refresh can bring this text into it.
  Site().XMLData()->WriteString("site.host.qrcode.heading", "Stored");
  f->RefreshHostPanel();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*f, "edtQRCodeLbl")->text(), "Stored");
  EXPECT_FALSE(Site().GetModified());
}

TEST_F(SiteQRCodeTest, PrintSheetHasNineCellsWithTheHeadingEncoded) {
  TZvMainFrameEnd* f = Open();
  struct TCase {
    QString heading;
    QString cell;
  };
  // An empty heading leaves out the span altogether. Markup characters and the euro sign become
  // decimal references, while the e with acute accent stays as it is.
  const TCase cases[] = {
      {"", "<div><div class=\"qrCodeImg\"></div></div>"},
      {"<b>Caf\u00e9</b> & 'co' \u20ac",
       "<div><div class=\"qrCodeImg\"></div><span>&#60;b&#62;Caf\u00e9&#60;/b&#62; &#38; &#39;co&#39; "
       "&#8364;</span></div>"},
      // Placeholder words in the heading stay as they are.
      {"TITLE HELPER --COLOR", "<div><div class=\"qrCodeImg\"></div><span>TITLE HELPER --COLOR</span></div>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.heading.toStdString());
    zvtest::Ctl<QLineEdit>(*f, "edtQRCodeLbl")->setText(c.heading);
    const QString page = PrintSheet(f);
    EXPECT_EQ(page.count(c.cell), 9) << page.toStdString();
    EXPECT_EQ(page.count("class=\"qrCodeImg\""), 9);
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_FALSE(page.contains("GRID-"));
    EXPECT_TRUE(page.contains("<title>3x3 QR Code - http://www.example.net</title>"));
    EXPECT_TRUE(page.contains("Press Ctrl/Cmd + P to print this page"));
    EXPECT_TRUE(page.contains("url(\"" + QUrl::fromLocalFile(f->SiteQRCodeFile()).toString(QUrl::FullyEncoded) + "\")"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("color: #000000;"));
    EXPECT_TRUE(page.contains("charset=\"utf-8\"", Qt::CaseInsensitive));
    // This check is optional and is passed over where xmllint is not installed. Empty output is
    // required as well as exit code 0, so warnings fail too.
    if (zvtest::HavePeer("xmllint")) {
      QString out;
      EXPECT_EQ(zvtest::RunTool("xmllint", {"--html", "--noout", FOpened.value(0)}, &out), 0) << out.toStdString();
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
  }

  // The colour of the headings follows the box.
  zvtest::Ctl<TDVColorBox>(*f, "lcbQRCode")->SetSelected(0x3366CC);
  // Bytes swap ends between the box and the page: 0x3366CC holds red CC, green 66 and blue 33,
  // written as #CC6633.
  EXPECT_TRUE(PrintSheet(f).contains("color: #CC6633;"));
}

TEST_F(SiteQRCodeTest, AddressInTheTitleIsEncodedAndNeverTakenForAPlaceholder) {
  TZvMainFrameEnd* f = Open();
  struct TCase {
    QString stored;
    QString title;
  };
  // The first address needs encoding inside the title; the second contains words the page template
  // uses as placeholders, which must come through untouched.
  const TCase cases[] = {
      {"www.example.net/a?b=1&c=<x>", "http://www.example.net/a?b=1&#38;c=&#60;x&#62;"},
      {"www.example.net/HELPER--COLOR--QRCODE-URL", "http://www.example.net/HELPER--COLOR--QRCODE-URL"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    Site().SettingsArea("site.host")->WriteString("remote_site", c.stored);
    f->RefreshHostPanel();
    const QString page = PrintSheet(f);
    EXPECT_TRUE(page.contains("<title>3x3 QR Code - " + c.title + "</title>")) << page.toStdString();
  }
}

// A temporary folder whose path holds a space.
class SiteQRCodeSpacedTempTest : public SiteQRCodeTest {
protected:
  // Puts the data folder, with its temp folder and ini file, under a name with a space. The test
  // asserts that TempDir() really contains one, so it cannot pass on an ordinary path.
  void AdjustFolders(TZvFolders& f) override {
    f.DataDir = PathOf("my user");
    QDir().mkpath(PathOf("my user/temp"));
    WriteFile("my user/dovran14.ini", "[General]\r\nlocal=1\r\n");
  }
};

TEST_F(SiteQRCodeSpacedTempTest, SiteQRCodePictureAddressEscapesTheSpace) {
  TZvMainFrameEnd* f = Open();
  ASSERT_TRUE(TempDir().contains(' '));
  ASSERT_TRUE(QFileInfo::exists(f->SiteQRCodeFile()));
  const QString page = PrintSheet(f);
  EXPECT_TRUE(page.contains("url(\"file://" + PathOf("my%20user/temp/qrcode_"))) << page.toStdString();
  EXPECT_FALSE(page.contains("my user"));
}

TEST_F(SiteQRCodeTest, SaveWritesAPngAndRemembersItsFolder) {
  TZvMainFrameEnd* f = Open();
  QStringList asked;
  QString answer;
  // The lambda holds references to both locals, so changing answer before a click decides what the
  // next dialog returns.
  f->SetSaveFileDialog([&](const QString& caption, const QString& folder, const QString& filter) {
    asked << caption + '|' + folder + '|' + filter;
    return answer;
  });
  QDir().mkpath(PathOf("out"));

  // An empty answer means the dialog was cancelled: no folder is remembered, and the start folder
  // is the current directory.
  answer.clear();
  f->sbtQRCodeSaveClick();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], "Save QR Code image|" + QDir::currentPath() + "|PNG file (*.png)");
  EXPECT_EQ(SettingsIni().ReadString("DlgBrowseFile", "LastQRCodeDir", "<none>"), "<none>");

  // A name without an extension gets .png added, and the folder is stored with its closing slash.
  answer = PathOf("out/code");
  f->sbtQRCodeSaveClick();
  QImageReader reader(PathOf("out/code.png"));
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.size().width(), QImage(f->SiteQRCodeFile()).width());
  EXPECT_EQ(SettingsIni().ReadString("DlgBrowseFile", "LastQRCodeDir", "<none>"), PathOf("out/"));

  // Any name is written as PNG; the next dialog opens in the last folder.
  answer = PathOf("out/code.jpg");
  f->sbtQRCodeSaveClick();
  EXPECT_EQ(QImageReader(PathOf("out/code.jpg")).format(), "png");
  EXPECT_TRUE(asked.last().contains('|' + PathOf("out/") + '|'));
}

TEST_F(SiteQRCodeTest, CopyPutsThePictureOnTheClipboard) {
  TZvMainFrameEnd* f = Open();
  // Emptied first, so that an image left from earlier cannot satisfy the size check.
  QApplication::clipboard()->clear();
  f->sbtQRCodeCopyClick();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QImage(f->SiteQRCodeFile()).size());
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "QR code image copied to clipboard!");
}

} // namespace

} // namespace test_fzvMainFrameEndQRCode
