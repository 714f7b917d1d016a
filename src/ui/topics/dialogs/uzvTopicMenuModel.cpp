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
  const TColorValue rgb = RgbToColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  return ColorBoxTexts(rgb, int(c >> 24), true).Hsl;
}

TZvTopicMenuModel::TZvTopicMenuModel(TZvTopic& topic) : FTopic(topic) {
  UseLocalMenu = topic.GetUseLocalMenu();
  const TXMLTag* data = topic.XMLData();
  if (data) {
    BlackText = data->ReadBool(kBlackText, false);
    Shadow = data->ReadBool(kShadow, false);
    Fixed = data->ReadBool(kFixed, false);
    const QString align = data->ReadString(kAlign, QStringLiteral("center"));
    Align = align == QLatin1String("left") ? AlignLeft : align == QLatin1String("right") ? AlignRight : AlignCenter;
    Background = ParseMenuBackground(data->ReadString(kBkgColor, kDefaultBkg));
  }
  LoadParagraphs();
}

void TZvTopicMenuModel::LoadParagraphs() {
  Rows.clear();
  if (FTopic.GetType() != QLatin1String("page")) return;
  const TXMLTags items = FTopic.Item_GetEnabledItems();
  if (items.isEmpty()) return;
  const TXMLTags bricks = FTopic.Item_GetBrickVals(items.first(), ZvBrickPosAll);
  const TZvSite* site = FTopic.ParentSite();
  for (int k = 1; k < bricks.size(); ++k) {
    TXMLTag* bv = bricks.at(k);
    TZvLocalMenuRow row;
    row.Brick = bv;
    // A long text made from the title reads worse than the page name and the position.
    const QString numbered = FTopic.GetTopicName() + QLatin1Char('.') + QString::number(k + 1);
    row.Caption = FTopic.BrickVal_GetMenuName(bv);
    if (row.Caption.isEmpty() || (row.Caption.size() >= 15 && row.Caption.size() > numbered.size()))
      row.Caption = numbered;
    const QString title = site ? site->ReadLocString(bv, QStringLiteral("title"), QString()) : bv->ReadString(QStringLiteral("title"));
    row.Title = TrimText(HtmlToText(title));
    row.Bookmark = FTopic.BrickVal_GetAnchorName(bv, true);
    row.Checked = FTopic.BrickVal_IsInMenu(bv, true);
    Rows << row;
  }
}

QString TZvTopicMenuModel::EditedCaption(int row, const QString& typed) const {
  QString text = typed.trimmed().isEmpty() && row >= 0 && row < Rows.size() ? Rows.at(row).Title : typed;
  // The text ends up inside the page's script links.
  text.remove(QLatin1Char('"'));
  text.remove(QLatin1Char('\\'));
  return text;
}

void TZvTopicMenuModel::Save() const {
  if (!UseLocalMenu) {
    FTopic.SetUseLocalMenu(false);
    return;
  }
  TXMLTag* data = FTopic.XMLData();
  if (!data) return;
  WriteFlag(*data, kBlackText, BlackText);
  WriteFlag(*data, kShadow, Shadow);
  WriteFlag(*data, kFixed, Fixed);
  if (Align == AlignCenter) data->DeleteTag(kAlign);
  else data->WriteString(kAlign, Align == AlignLeft ? QStringLiteral("left") : QStringLiteral("right"));
  data->WriteString(kBkgColor, FormatMenuBackground(Background));
  for (const TZvLocalMenuRow& row : Rows) {
    FTopic.BrickVal_SetInMenu(row.Brick, row.Checked, true);
    FTopic.BrickVal_SetMenuName(row.Brick, row.Caption);
  }
}
