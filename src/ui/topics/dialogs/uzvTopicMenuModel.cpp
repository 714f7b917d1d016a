/*
 * Moves a page's local menu between the topic's XML and a plain TZvLocalMenu. ReadLocalMenu takes
 * the style from the general.localmenu keys and the links from MenuRows; SaveLocalMenu writes
 * style and links back, removing the keys of switches that are off and of the centre alignment.
 * Each row holds a bare pointer to its paragraph's element, so those paragraphs must still exist
 * when the menu is saved.
 */
#include "uzvTopicMenuModel.h"

#include "sDVCSS.h"
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kBlackText = QStringLiteral("general.localmenu.blacktext");
const QString kShadow = QStringLiteral("general.localmenu.shadow.used");
const QString kFixed = QStringLiteral("general.localmenu.fixed");
const QString kAlign = QStringLiteral("general.localmenu.align");
const QString kBkgColor = QStringLiteral("general.localmenu.bkgcolor");
// What a page that never had a background shows: black at 60 %, under which white words stay
// readable (4.5:1) over a white page.
const QString kDefaultBkg = QStringLiteral("hsla(0,0%,0%,0.6)");

// A switch kept as "1", or no element at all when off.
void WriteFlag(TXMLTag& data, const QString& key, bool on) {
  if (on) data.WriteString(key, QStringLiteral("1"));
  else data.DeleteTag(key);
}

} // namespace

TZvMenuBackground ParseMenuBackground(const QString& text) {
  TCssColor color = 0;
  if (text.trimmed().isEmpty() || !ParseCssColorFunction(text.trimmed(), color)) return {};
  return {false, color};
}

QString FormatMenuBackground(const TZvMenuBackground& background) {
  if (background.Automatic) return QString();
  const uint32_t c = background.Color;
  // 0x99FF8000 splits into alpha 153, red 255, green 128 and blue 0.
  const TColorValue rgb = RgbToColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  return ColorBoxTexts(rgb, int(c >> 24), true).Hsl;
}

namespace {

QList<TZvLocalMenuRow> MenuRows(TZvTopic& topic) {
  QList<TZvLocalMenuRow> rows;
  if (topic.GetType() != QLatin1String("page")) return rows;
  const TXMLTags items = topic.Item_GetEnabledItems();
  if (items.isEmpty()) return rows;
  const TXMLTags bricks = topic.Item_GetBrickVals(items.first(), ZvBrickPosAll);
  const TZvSite* site = topic.ParentSite();
  // Index 0 is the first paragraph, which gets no link. The third paragraph has k = 2, and its
  // fallback name ends in .3.
  for (int k = 1; k < bricks.size(); ++k) {
    TXMLTag* bv = bricks.at(k);
    TZvLocalMenuRow row;
    row.Brick = bv;
    // A long text made from the title reads worse than the page name and the position.
    const QString numbered = topic.GetTopicName() + QLatin1Char('.') + QString::number(k + 1);
    row.Caption = topic.BrickVal_GetMenuName(bv);
    // Both limits must be met: for a topic named Home the second paragraph's fallback is Home.2,
    // so a 14-character name stays and one of 15 is replaced. With a topic name of 19 characters
    // the fallback has 21, and a 20-character name stays.
    if (row.Caption.isEmpty() || (row.Caption.size() >= 15 && row.Caption.size() > numbered.size()))
      row.Caption = numbered;
    const QString title = site ? site->ReadLocString(bv, QStringLiteral("title"), QString()) : bv->ReadString(QStringLiteral("title"));
    row.Title = TrimText(HtmlToText(title));
    row.Bookmark = topic.BrickVal_GetAnchorName(bv, true);
    row.Checked = topic.BrickVal_IsInMenu(bv, true);
    rows << row;
  }
  return rows;
}

} // namespace

TZvLocalMenu ReadLocalMenu(TZvTopic& topic) {
  TZvLocalMenu menu;
  menu.UseLocalMenu = topic.GetUseLocalMenu();
  if (const TXMLTag* data = topic.XMLData()) {
    menu.BlackText = data->ReadBool(kBlackText, false);
    menu.Shadow = data->ReadBool(kShadow, false);
    menu.Fixed = data->ReadBool(kFixed, false);
    const QString align = data->ReadString(kAlign, QStringLiteral("center"));
    // Any stored text other than left or right counts as centre.
    menu.Align = align == QLatin1String("left")    ? TZvLocalMenu::AlignLeft
                 : align == QLatin1String("right") ? TZvLocalMenu::AlignRight
                                                   : TZvLocalMenu::AlignCenter;
    menu.Background = ParseMenuBackground(data->ReadString(kBkgColor, kDefaultBkg));
  }
  menu.Rows = MenuRows(topic);
  return menu;
}

QString EditedMenuCaption(const TZvLocalMenu& menu, int row, const QString& typed) {
  // The title goes through the removals below as well, since it may hold quotation marks of its
  // own. Blank text on a row out of range stays as typed.
  QString text = typed.trimmed().isEmpty() && row >= 0 && row < menu.Rows.size() ? menu.Rows.at(row).Title : typed;
  // The text ends up inside the page's script links.
  text.remove(QLatin1Char('"'));
  text.remove(QLatin1Char('\\'));
  return text;
}

void SaveLocalMenu(TZvTopic& topic, const TZvLocalMenu& menu) {
  // With the menu off, the style keys and the links already in the topic keep their earlier
  // values.
  if (!menu.UseLocalMenu) {
    topic.SetUseLocalMenu(false);
    return;
  }
  TXMLTag* data = topic.XMLData();
  if (!data) return;
  WriteFlag(*data, kBlackText, menu.BlackText);
  WriteFlag(*data, kShadow, menu.Shadow);
  WriteFlag(*data, kFixed, menu.Fixed);
  // Centre is what reading assumes without the key.
  if (menu.Align == TZvLocalMenu::AlignCenter)
    data->DeleteTag(kAlign);
  else
    data->WriteString(kAlign, menu.Align == TZvLocalMenu::AlignLeft ? QStringLiteral("left") : QStringLiteral("right"));
  // Written for the automatic entry too, as empty text: without the key ReadLocalMenu would take
  // kDefaultBkg.
  data->WriteString(kBkgColor, FormatMenuBackground(menu.Background));
  for (const TZvLocalMenuRow& row : menu.Rows) {
    topic.BrickVal_SetInMenu(row.Brick, row.Checked, true);
    topic.BrickVal_SetMenuName(row.Brick, row.Caption);
  }
}
