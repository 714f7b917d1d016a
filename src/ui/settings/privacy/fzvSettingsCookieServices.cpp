// The cookie families, the consent window, the consent cookie's lifetime and the libraries of
// the cookie-consent page, and the control makers the privacy pages share.
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogTitleAndText.h"
#include "fzvSettingsCookiesPage.h"
#include "fzvCustomForm.h"
#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "uzvAppServices.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvButtonStyles.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace ZvCookiesPage {

// The caption is set as given, with no translation here. The name becomes the Qt object name, by
// which findChild or a style sheet can reach the box.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QWidget* Panel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  return panel;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Tab moves the focus on instead of entering a tab character, so keyboard users can leave the
// memo. The height stays at or below 90 pixels.
QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setTabChangesFocus(true);
  memo->setMaximumHeight(90);
  return memo;
}

// Items are added in the order given, and callers use the index as the value. For the family
// default lists, index 0 means disabled and index 1 means allowed, so reordering those items would
// invert what gets stored.
QComboBox* Combo(QWidget* parent, const char* name, const QList<const char*>& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
  return list;
}

// The two flags decide whether the box offers an automatic color and an alpha channel. The
// callback runs the color dialog through TranslateWidgetTree and skips a null dialog.
TDVColorBox* ColorBox(QWidget* parent, const char* name, bool automatic, bool alpha) {
  auto* box = new TDVColorBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->SetShowAutomatic(automatic);
  box->SetShowAlpha(alpha);
  box->SetOnTranslateColorDialog([](TDVColorDialog* dialog) {
    if (dialog) TranslateWidgetTree(dialog);
  });
  return box;
}

TDVLabel* LinkLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new TDVLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setText(QString::fromUtf8(caption));
  label->SetHyperLink(true);
  return label;
}

// The markup goes in unchanged, so callers pass text that has already been through ZvTr, unlike
// the captions given to CheckBox or Radio.
TDVHtmlLabel* HtmlLabel(QWidget* parent, const char* name, const QString& markup) {
  auto* label = new TDVHtmlLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->SetMarkup(markup);
  return label;
}

// A mnemonic in the caption moves the focus to the buddy, so the buddy control must be created
// before its label. That is why the form rows below are added after their fields.
QLabel* Buddy(QWidget* parent, const char* caption, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setBuddy(buddy);
  return label;
}

void SetTreeEnabled(QWidget* control, bool enabled) { SetControlsEnabled(control, {}, enabled, true); }

} // namespace ZvCookiesPage

using namespace ZvCookiesPage;

namespace {

// An item shows the translated part before the equals sign and keeps the whole string as its data.
// For "A=b" the list shows the translation of "A" and stores "A=b". Without an equals sign,
// indexOf gives -1 and left(-1) returns the whole string. The style handlers read the data, not
// the visible text, so the choice does not depend on the interface language.
QComboBox* StyleList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setMaxVisibleItems(10);
  list->setIconSize(QSize(96, 28));
  for (const QString& item : ButtonStyleItems()) list->addItem(ZvTr(item.left(item.indexOf(u'='))), item);
  return list;
}

// Accepts digits and also an empty field, since the pattern allows zero characters. The validator
// is a child of the edit and is deleted with it.
QLineEdit* PixelEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = Edit(parent, name);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

} // namespace

// Creates the controls of four tabs and adds them to PageControl1, which must exist already.
// ConnectServiceControls and FillServices dereference these members, so both have to run after
// this method.
void TZvSettingsCookiesPage::BuildServicePages() {
  // The cookie families in two columns under their headings.
  tabCookies = Panel(PageControl1, "tabCookies");
  auto* grid = new QGridLayout(tabCookies);
  const auto& families = CookieFamilies();
  // The index i is the same in CookieFamilies(), chkFamily, cbxFamilyDef and btnFamily. The later
  // methods pair a control with its table entry through this index alone.
  for (int i = 0; i < kCookieFamilyCount; ++i) {
    const TZvCookieFamily& f = families[i];
    const QByteArray stem = f.Stem;
    // Object names come from the stem: a stem "X" gives chkX, cbxXDef and btnX. The temporary
    // QByteArray lives until the end of the statement, which is enough because CheckBox copies the
    // name into a QString.
    chkFamily[i] = CheckBox(tabCookies, QByteArray("chk" + stem).constData(), f.Caption);
    cbxFamilyDef[i] = Combo(tabCookies, QByteArray("cbx" + stem + "Def").constData(),
                            {ZvTrNoop("Disabled by default"), ZvTrNoop("Allowed by default")});
    btnFamily[i] = new QPushButton(QStringLiteral("…"), tabCookies);
    btnFamily[i]->setObjectName(QString::fromLatin1("btn" + stem));
    // The button shows just an ellipsis, so the family's caption serves as its name for screen
    // readers.
    btnFamily[i]->setAccessibleName(QString::fromUtf8(f.Caption));
    btnFamily[i]->setMaximumWidth(32);
  }
  // Rows holds indexes into the family table, in display order. Column is the first of the three
  // grid columns the group takes up: check box, default list and button.
  struct Group {
    const char* Name;
    const char* Heading;
    QList<int> Rows;
    int Column;
  };
  // The lists place indexes 0 to 9 once each. A family added to the table also needs an entry
  // here, or its controls are created without a place in the grid.
  const Group groups[] = {
      {"DVLabel40", ZvTrNoop("Functionality cookies"), {0, 9}, 0},
      {"DVLabel38", ZvTrNoop("Analytic cookies"), {1}, 0},
      {"DVLabel45", ZvTrNoop("Marketing cookies"), {5, 2}, 0},
      {"DVLabel39", ZvTrNoop("Social network cookies"), {6, 7, 3, 4, 8}, 3},
  };
  // Next free grid row for the left and right halves. On the left, three headings and five
  // families use rows 0 to 7, leaving 8. On the right, one heading and five families leave 6.
  int rows[2] = {0, 0};
  for (const Group& g : groups) {
    // A reference, so the increments below carry over to the next group in the same half. Column 0
    // picks the first counter, column 3 the second.
    int& row = rows[g.Column ? 1 : 0];
    grid->addWidget(Heading(g.Name, QString::fromUtf8(g.Heading)), row++, g.Column, 1, 3);
    for (int i : g.Rows) {
      grid->addWidget(chkFamily[i], row, g.Column);
      grid->addWidget(cbxFamilyDef[i], row, g.Column + 1);
      // The row advances with the last of the three widgets, which keeps a family's controls on
      // one line.
      grid->addWidget(btnFamily[i], row++, g.Column + 2);
    }
  }
  // The first row below the longer half, here max(8, 6) = 8, takes the spare height and keeps the
  // rows packed at the top. Column 6, to the right of both halves, does the same for the width.
  grid->setRowStretch(std::max(rows[0], rows[1]), 1);
  grid->setColumnStretch(6, 1);
  PageControl1->addTab(tabCookies, ZvTrNoop("Cookies"));

  // The consent window.
  tabCookieWindow = Panel(PageControl1, "tabCookieWindow");
  auto* window = new QVBoxLayout(tabCookieWindow);
  auto* header = new QGroupBox(ZvTrNoop("Header"), tabCookieWindow);
  auto* h = new QFormLayout(header);
  edtCookieBoxTitle = Edit(header, "edtCookieBoxTitle");
  clrCookieBoxTitleColor = ColorBox(header, "clrCookieBoxTitleColor", true, false);
  clrCookieBoxTitleBkgColor = ColorBox(header, "clrCookieBoxTitleBkgColor", true, false);
  mmoCookieBoxIntro = Memo(header, "mmoCookieBoxIntro");
  h->addRow(Buddy(header, ZvTrNoop("Title"), edtCookieBoxTitle), edtCookieBoxTitle);
  h->addRow(Buddy(header, ZvTrNoop("Color"), clrCookieBoxTitleColor), clrCookieBoxTitleColor);
  h->addRow(Buddy(header, ZvTrNoop("Background"), clrCookieBoxTitleBkgColor), clrCookieBoxTitleBkgColor);
  h->addRow(Buddy(header, ZvTrNoop("Introduction"), mmoCookieBoxIntro), mmoCookieBoxIntro);
  window->addWidget(header);
  auto* content = new QGroupBox(ZvTrNoop("Content"), tabCookieWindow);
  auto* c = new QFormLayout(content);
  edtCookieBoxMaxHeight = PixelEdit(content, "edtCookieBoxMaxHeight");
  edtCookieBoxMaxWidth = PixelEdit(content, "edtCookieBoxMaxWidth");
  // The pairs copy the pointers, so both edits must have been assigned before this list is built.
  for (auto [edit, caption] : {std::pair{edtCookieBoxMaxHeight, ZvTrNoop("Max content height")},
                               std::pair{edtCookieBoxMaxWidth, ZvTrNoop("Max width")}}) {
    auto* line = new QHBoxLayout;
    edit->setMaximumWidth(80);
    line->addWidget(edit);
    line->addWidget(new QLabel(QStringLiteral("px"), content));
    line->addStretch(1);
    c->addRow(Buddy(content, caption, edit), line);
  }
  clrCookieBoxSwitchOffColor = ColorBox(content, "clrCookieBoxSwitchOffColor", true, false);
  clrCookieBoxSwitchOnColor = ColorBox(content, "clrCookieBoxSwitchOnColor", true, false);
  c->addRow(Buddy(content, ZvTrNoop("Off"), clrCookieBoxSwitchOffColor), clrCookieBoxSwitchOffColor);
  c->addRow(Buddy(content, ZvTrNoop("On"), clrCookieBoxSwitchOnColor), clrCookieBoxSwitchOnColor);
  window->addWidget(content);
  auto* buttons = new QGroupBox(ZvTrNoop("Buttons"), tabCookieWindow);
  auto* b = new QFormLayout(buttons);
  // Edit and Style are references to the page's member pointers. The loop below assigns through
  // them, so the table can be written before the controls exist, and the array being const does
  // not prevent the assignment.
  const struct {
    QLineEdit*& Edit;
    QComboBox*& Style;
    const char* EditName;
    const char* StyleName;
    const char* Caption;
  } rows2[] = {
      {edtCookieBoxAccept, cbxAcceptStyle, "edtCookieBoxAccept", "cbxAcceptStyle", ZvTrNoop("Confirm")},
      {edtCookieBoxUnselectAll, cbxUnselectAllStyle, "edtCookieBoxUnselectAll", "cbxUnselectAllStyle", ZvTrNoop("Unselect all")},
      {edtCookieBoxSelectAll, cbxSelectAllStyle, "edtCookieBoxSelectAll", "cbxSelectAllStyle", ZvTrNoop("Select all")},
  };
  for (const auto& r : rows2) {
    r.Edit = Edit(buttons, r.EditName);
    r.Style = StyleList(buttons, r.StyleName);
    auto* line = new QHBoxLayout;
    line->addWidget(r.Edit, 1);
    line->addWidget(r.Style);
    b->addRow(Buddy(buttons, r.Caption, r.Edit), line);
  }
  mmoCookieBoxEndText = Memo(buttons, "mmoCookieBoxEndText");
  b->addRow(Buddy(buttons, ZvTrNoop("Ending text"), mmoCookieBoxEndText), mmoCookieBoxEndText);
  window->addWidget(buttons);
  window->addStretch(1);
  PageControl1->addTab(tabCookieWindow, ZvTrNoop("Cookies window"));

  // The consent cookie's lifetime.
  tabNecessaryCookies = Panel(PageControl1, "tabNecessaryCookies");
  auto* necessary = new QVBoxLayout(tabNecessaryCookies);
  QString explanation = ZvTr(
      "Necessary cookies are used to remember the choices of your visitors about the cookies of your website:<ul>"
      "<li>whether they accepted or refused the cookies,</li><li>which kinds of cookies they accepted.</li></ul>"
      "Their storage must not exceed one year.");
  // The line break is inserted after translation, so the text given to ZvTr stays the plain source
  // string. Putting the break into the literal would change the string that is looked up.
  explanation.replace(QStringLiteral("<ul>"), QStringLiteral("<br><ul>"));
  necessary->addWidget(HtmlLabel(tabNecessaryCookies, "HTMLabel19", explanation));
  auto* lifetime = new QHBoxLayout;
  edtCookieExpires = Edit(tabNecessaryCookies, "edtCookieExpires");
  // At most three digits can be typed, and the field may be left empty. Whether an entry is stored
  // is decided in edtCookieExpiresChange.
  edtCookieExpires->setMaxLength(3);
  edtCookieExpires->setMaximumWidth(60);
  edtCookieExpires->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCookieExpires));
  lifetime->addWidget(Buddy(tabNecessaryCookies, ZvTrNoop("Duration before expiration of the cookies"), edtCookieExpires));
  lifetime->addWidget(edtCookieExpires);
  lifetime->addWidget(new QLabel(ZvTr("Days").toLower(), tabNecessaryCookies));
  lifetime->addStretch(1);
  necessary->addLayout(lifetime);
  necessary->addStretch(1);
  PageControl1->addTab(tabNecessaryCookies, ZvTrNoop("Necessary cookies"));

  // Where the libraries come from.
  tabCookieFont = Panel(PageControl1, "tabCookieFont");
  auto* font = new QVBoxLayout(tabCookieFont);
  font->addWidget(HtmlLabel(tabCookieFont, "HTMLabel20",
                            ZvTr("The pages of your website need the JQuery, Bootstrap and FontAwesome libraries.")));
  font->addWidget(HtmlLabel(tabCookieFont, "HTMLabel21",
                            ZvTr("Taken from third party web servers, these libraries may set cookies of those servers "
                                 "that your visitors then have to accept, with the privacy policies of those servers.")));
  font->addWidget(HtmlLabel(tabCookieFont, "HTMLabel22",
                            ZvTr("No cookie is used when these files lie on the web space of your own site, which is "
                                 "the recommended choice.")));
  // The two radio buttons exclude each other because they share the same parent. Moving one of
  // them into another panel would let both be checked.
  rbLocalFontAndLibraries = Radio(tabCookieFont, "rbLocalFontAndLibraries", ZvTrNoop("Use fonts and librairies locally on your site"));
  rbExternalFontAndLibraries = Radio(tabCookieFont, "rbExternalFontAndLibraries", ZvTrNoop("Use fonts and librairies from third party web servers"));
  font->addWidget(rbLocalFontAndLibraries);
  font->addWidget(rbExternalFontAndLibraries);
  pnlGGFont = Panel(tabCookieFont, "pnlGGFont");
  auto* warning = new QVBoxLayout(pnlGGFont);
  auto* title = new QLabel(ZvTrNoop("Warning"), pnlGGFont);
  title->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  warning->addWidget(title);
  auto* note = HtmlLabel(pnlGGFont, "HTMLabel23",
                         ZvTr("Your website uses online Google web fonts: your visitors have to accept the privacy "
                              "policy of Google. <a href=\"#\">How to use these fonts locally</a>"));
  // The link's target is a mere "#", so the click is handled here. The host's callback is tested
  // first because it may be unset.
  connect(note, &QLabel::linkActivated, this, [this] {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(79);
  });
  warning->addWidget(note);
  // An explicit hide keeps the warning hidden when its tab is shown, until show or setVisible is
  // called on the panel itself.
  pnlGGFont->hide();
  font->addWidget(pnlGGFont);
  font->addStretch(1);
  // The doubled ampersand displays as one; a single one would be taken as a mnemonic marker.
  PageControl1->addTab(tabCookieFont, ZvTrNoop("Fonts && Librairies "));
  // Makes tabAuth the tab shown first. It must already have been added to PageControl1 when this
  // method runs.
  PageControl1->setCurrentWidget(tabAuth);
}

// Handlers that write to the site first test Quiet() and then a null Site(), so an edit with no
// site is dropped. The tests matter because currentIndexChanged, textChanged and toggled also fire
// when FillServices sets values, whereas clicked and textEdited come from the user.
void TZvSettingsCookiesPage::ConnectServiceControls() {
  const auto& families = CookieFamilies();
  for (int i = 0; i < kCookieFamilyCount; ++i) {
    const TZvCookieFamily& f = families[i];
    // The lambda keeps a reference to the table entry, not a copy, so the family table must
    // outlive the page's connections.
    connect(chkFamily[i], &QCheckBox::clicked, this, [this, i, &f] {
      // Runs before the Quiet() test, so the dependent controls are refreshed even when nothing is
      // stored.
      RefreshCookieConsentControls();
      if (Quiet()) return;
      if (TZvSite* site = Site()) (site->*f.SetUse)(chkFamily[i]->isChecked());
    });
    if (f.SetDisable)
      connect(cbxFamilyDef[i], &QComboBox::currentIndexChanged, this, [this, i, &f](int index) {
        // Unlike the check box's clicked signal, this one also fires while the page is being
        // filled, so the refresh can run then too. A family without SetDisable has no connection
        // here, and changing its list stores nothing.
        RefreshCookieConsentControls();
        if (Quiet() || index < 0) return;
        // The setter takes "disabled", so index 0 stores true and index 1 stores false.
        // FillServices makes the reverse conversion.
        if (TZvSite* site = Site()) (site->*f.SetDisable)(index == 0);
      });
    connect(btnFamily[i], &QPushButton::clicked, this, [this, i] { btnFamilyTextClick(i); });
  }
  OnText(edtCookieBoxTitle, &TZvSite::SetCookieBoxTitle);
  OnText(edtCookieBoxMaxHeight, &TZvSite::SetCookieBoxMaxHeight);
  OnText(edtCookieBoxMaxWidth, &TZvSite::SetCookieBoxMaxWidth);
  OnText(edtCookieBoxAccept, &TZvSite::SetCookieBoxAcceptBtn);
  OnText(edtCookieBoxUnselectAll, &TZvSite::SetCookieBoxUnselectAllBtn);
  OnText(edtCookieBoxSelectAll, &TZvSite::SetCookieBoxSelectAllBtn);
  for (auto [memo, set] : {std::pair{mmoCookieBoxIntro, &TZvSite::SetCookieBoxIntro},
                           std::pair{mmoCookieBoxEndText, &TZvSite::SetCookieBoxEndText}})
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, set] {
      // setPlainText emits textChanged as well. Without this test, filling the page would write
      // the memo's text straight back to the site.
      if (Quiet()) return;
      if (TZvSite* site = Site()) (site->*set)(memo->toPlainText());
    });
  for (auto [box, set] : {std::pair{clrCookieBoxTitleColor, &TZvSite::SetCookieBoxTitleColor},
                          std::pair{clrCookieBoxTitleBkgColor, &TZvSite::SetCookieBoxTitleBkgColor},
                          std::pair{clrCookieBoxSwitchOffColor, &TZvSite::SetCookieBoxSwitchOffColor},
                          std::pair{clrCookieBoxSwitchOnColor, &TZvSite::SetCookieBoxSwitchOnColor}})
    connect(box, &TDVColorBox::OnChange, this, [this, box, set] {
      if (Quiet()) return;
      // The color is stored in the text form given by SelectedHTML, and FillServices turns it back
      // into a color with HexToColor.
      if (TZvSite* site = Site()) (site->*set)(box->SelectedHTML());
    });
  for (auto [list, set] : {std::pair{cbxAcceptStyle, &TZvSite::SetCookieBoxAcceptStyle},
                           std::pair{cbxUnselectAllStyle, &TZvSite::SetCookieBoxUnselectAllStyle},
                           std::pair{cbxSelectAllStyle, &TZvSite::SetCookieBoxSelectAllStyle}})
    connect(list, &QComboBox::currentIndexChanged, this, [this, list, set](int index) {
      // The index is -1 when the list has no current item, and there is then no item data to read.
      if (Quiet() || index < 0) return;
      if (TZvSite* site = Site()) (site->*set)(ButtonStyleOfItem(list->itemData(index).toString()));
    });
  // textEdited does not fire for setText, so filling the field does not run the lifetime check.
  connect(edtCookieExpires, &QLineEdit::textEdited, this, [this] { edtCookieExpiresChange(); });
  for (QRadioButton* r : {rbLocalFontAndLibraries, rbExternalFontAndLibraries})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // One switch toggles both buttons, one off and one on. Dropping the off signal leaves a
      // single write: choosing the external button stores true, choosing the local one stores
      // false.
      if (!on || Quiet()) return;
      if (TZvSite* site = Site()) site->SetUseExternalFontLibrairies(rbExternalFontAndLibraries->isChecked());
    });
}

// Copies the site's values into the controls. Quiet() has to be true meanwhile, or the change
// signals would write values back to the site during the fill.
void TZvSettingsCookiesPage::FillServices(const TZvSite& site) {
  const auto& families = CookieFamilies();
  for (int i = 0; i < kCookieFamilyCount; ++i) {
    const TZvCookieFamily& f = families[i];
    chkFamily[i]->setChecked((site.*f.GetUse)());
    // The && binds before the ?:, so index 0 needs both a getter and a true result. A family
    // without GetDisable shows index 1, allowed by default.
    cbxFamilyDef[i]->setCurrentIndex(f.GetDisable && (site.*f.GetDisable)() ? 0 : 1);
    btnFamily[i]->setToolTip((site.*f.GetText)());
  }
  edtCookieBoxTitle->setText(site.GetCookieBoxTitle());
  clrCookieBoxTitleColor->SetSelected(HexToColor(site.GetCookieBoxTitleColor()));
  clrCookieBoxTitleBkgColor->SetSelected(HexToColor(site.GetCookieBoxTitleBkgColor()));
  mmoCookieBoxIntro->setPlainText(site.GetCookieBoxIntro());
  edtCookieBoxMaxHeight->setText(site.GetCookieBoxMaxHeight());
  edtCookieBoxMaxWidth->setText(site.GetCookieBoxMaxWidth());
  clrCookieBoxSwitchOffColor->SetSelected(HexToColor(site.GetCookieBoxSwitchOffColor()));
  clrCookieBoxSwitchOnColor->SetSelected(HexToColor(site.GetCookieBoxSwitchOnColor()));
  // The pictures of the theme's buttons, raised or flat.
  const auto* theme = dynamic_cast<const TZvTheme*>(site.NewTheme());
  // The cast gives null when the theme is missing or of another type; flat is then false and the
  // raised pictures are used.
  const bool flat = theme && theme->GetUseFlatBootstrap();
  for (QComboBox* list : {cbxAcceptStyle, cbxUnselectAllStyle, cbxSelectAllStyle}) SetButtonStylePictures(list, flat, 0);
  edtCookieBoxAccept->setText(site.GetCookieBoxAcceptBtn());
  // Turns the stored style into a list position. The three style lists must keep the order of
  // ButtonStyleItems() for this index to match.
  cbxAcceptStyle->setCurrentIndex(ButtonStyleIndex(site.GetCookieBoxAcceptStyle()));
  edtCookieBoxUnselectAll->setText(site.GetCookieBoxUnselectAllBtn());
  cbxUnselectAllStyle->setCurrentIndex(ButtonStyleIndex(site.GetCookieBoxUnselectAllStyle()));
  edtCookieBoxSelectAll->setText(site.GetCookieBoxSelectAllBtn());
  cbxSelectAllStyle->setCurrentIndex(ButtonStyleIndex(site.GetCookieBoxSelectAllStyle()));
  mmoCookieBoxEndText->setPlainText(site.GetCookieBoxEndText());
  edtCookieExpires->setText(site.GetCookieExpires());
  (site.GetUseExternalFontLibrairies() ? rbExternalFontAndLibraries : rbLocalFontAndLibraries)->setChecked(true);
}

// Edits the title and text of one family in a dialog and writes both back if it is accepted. The
// family number indexes the table directly, so anything outside 0 to kCookieFamilyCount - 1 is
// refused first.
void TZvSettingsCookiesPage::btnFamilyTextClick(int family) {
  TZvSite* site = Site();
  if (!site || family < 0 || family >= kCookieFamilyCount) return;
  const TZvCookieFamily& f = CookieFamilies()[family];
  TZvDialogTitleAndText dialog(this);
  dialog.setWindowTitle(ZvTr(f.DialogCaption));
  dialog.edtTitle->setText((site->*f.GetTitle)());
  // The stored text is converted to lines for editing, and CookieTextFromLines converts it back on
  // acceptance. A change to one conversion needs the matching change in the other.
  dialog.mmoText->setPlainText(CookieTextToLines((site->*f.GetText)()));
  // A false result leaves both the title and the text of the site as they were.
  if (!FRunTitleAndText(dialog)) return;
  (site->*f.SetTitle)(dialog.edtTitle->text());
  (site->*f.SetText)(CookieTextFromLines(dialog.mmoText->toPlainText()));
}

void TZvSettingsCookiesPage::edtCookieExpiresChange() {
  if (Quiet()) return;
  // An empty optional means the entry is not to be stored. The site then keeps its previous
  // lifetime while the field goes on showing what was typed, so the two can differ until an
  // accepted value is entered.
  const std::optional<QString> days = CookieLifetimeToStore(edtCookieExpires->text());
  if (!days) return;
  if (TZvSite* site = Site()) site->SetCookieExpires(*days);
}
