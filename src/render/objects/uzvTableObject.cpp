/*
 * Turns a paragraph's stored table into HTML, with caption, cells and legend read in the current
 * language. Two separate paths produce the markup: a responsive one that returns early and puts
 * the column title on each cell, and a plain one with header cells at the top and left. Both share
 * two local helpers, one reading a text and one wrapping it as an editable element with its
 * toolbar. Design mode and editing decide how much extra markup each cell receives.
 */
#include "uzvTableObject.h"

#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// The letters are the reverse of what one might expect: c precedes the row and r the column, so
// row 2, column 0 is "cells.c2r0". Stored tables are read by this key, so swapping the letters
// would transpose their content.
QString CellKey(int row, int col) {
  return QStringLiteral("cells.c") + QString::number(row) + QLatin1Char('r') + QString::number(col);
}

} // namespace

QString BrickVal_GenerateTable(TZvTopic& topic, TXMLTag* brickVal) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* table = brickVal->FindTag(QStringLiteral("table"), true);
  const bool design = site.FGP_Design;
  const bool editing = design && ContentEditingActive();

  // An editable element: its fresh id, its editing attributes and its toolbar.
  auto editable = [&](const QString& key, const QString& content, const QString& opening) -> QString {
    // The opening tag passed in must contain %1, which receives the id; the toolbar gets the same
    // id and so refers to this element. The content is passed separately, so a percent sign in it
    // is not affected.
    const QString id = ZvRandomAlphaNum(10);
    return MakeCEAttr(site, table, key, content, opening.arg(id), QStringLiteral("</div>")) +
           GetDesignToolbar(site, QStringLiteral("general"), id, nullptr);
  };
  auto text = [&](const QString& key) -> QString {
    QString value = site.ReadLocString(table, key, QString());
    // Converts for output outside design mode only, so that editing works on the stored form.
    if (!design) Html2PPHtml(site, value);
    return value;
  };

  // 1. Caption and legend.
  QString caption = text(QStringLiteral("caption")), legend = text(QStringLiteral("legend"));
  if (editing) {
    // An empty HTML comment shows nothing but makes the string non-empty. The later isEmpty tests
    // then still write the caption and legend elements, giving the user something to edit.
    if (caption.isEmpty()) caption = QStringLiteral("<!---->");
    if (legend.isEmpty()) legend = QStringLiteral("<!---->");
  }
  const int cols = table->ReadInteger(QStringLiteral("cols"), 4);
  const int rows = table->ReadInteger(QStringLiteral("rows"), 4);
  const bool topHeader = table->ReadBool(QStringLiteral("topheader"), true);
  const bool leftHeader = table->ReadBool(QStringLiteral("leftheader"), true);
  // The table's own setting wins; the topic supplies the default.
  const bool responsive = table->ReadBool(QStringLiteral("responsive"), topic.UseResponsiveTable());

  // 2. Classes.
  QString classes;
  if (responsive)
    classes = QStringLiteral(" rtable") + (design ? QStringLiteral(" tbl-design") : QString()) +
              (topHeader ? QString() : QStringLiteral(" tbl-noheadertop"));
  if (table->ReadBool(QStringLiteral("showborder"), true)) classes += QStringLiteral(" table-bordered");
  if (table->ReadBool(QStringLiteral("showzebra"), true)) classes += QStringLiteral(" table-striped");
  QString r = QStringLiteral("<table class=\"table") + classes + QStringLiteral("\">");

  if (responsive) {
    // 3. Responsive: column titles on every cell.
    if (!caption.isEmpty()) {
      if (editing) {
        // The caption is written twice, in a div ahead of the table and inside it, so the string
        // is rebuilt with the div in front of the opening tag. While editing, the phone classes
        // are set on the two copies and only the inner one is editable.
        r = QStringLiteral("<div class=\"tbl-caption visible-phone\">") + caption + QStringLiteral("</div>") + r +
            QStringLiteral("<caption class=\"lve-editable hidden-phone\">") +
            editable(QStringLiteral("caption"), caption, QStringLiteral("<div id=\"%1\"")) + QStringLiteral("</caption>");
      } else {
        r = QStringLiteral("<div class=\"tbl-caption\">") + caption + QStringLiteral("</div>") + r +
            QStringLiteral("<caption>") + caption + QStringLiteral("</caption>");
      }
    }
    QString head, body;
    for (int R = 0; R < rows; ++R) {
      // Only the top row can become header cells in this path; the left column stays td.
      const QString tag = topHeader && R == 0 ? QStringLiteral("th") : QStringLiteral("td");
      QString row;
      for (int C = 0; C < cols; ++C) {
        // Every row takes its title from row 0 of the same column, whether or not a top header is
        // set: the cell at row 2, column 1 carries the text stored under "cells.c0r1".
        const QString cell = text(CellKey(R, C));
        // The column's title as text: the decoded cell text stays inside the attribute.
        const QString title = HtmlEscapeText(HtmlToText(site.ReadLocString(table, CellKey(0, C), QString())))
                                  .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        if (editing)
          row += QLatin1Char('<') + tag +
                 (leftHeader && C == 0 ? QStringLiteral(" style=\"font-weight:bold\"") : QString()) +
                 QStringLiteral(" data-title=\"") + title + QStringLiteral("\">") +
                 editable(CellKey(R, C), cell, QStringLiteral("<div style=\"\" id=\"%1\"")) + QStringLiteral("</") + tag +
                 QLatin1Char('>');
        else
          row += QLatin1Char('<') + tag + QStringLiteral(" data-title=\"") + title + QStringLiteral("\">") + cell +
                 QStringLiteral("</") + tag + QLatin1Char('>');
      }
      (R == 0 && tag == QLatin1String("th") ? head : body) += QStringLiteral("<tr>") + row + QStringLiteral("</tr>");
    }
    // Without a top header the first row went into the body, and the head is written empty.
    r += QStringLiteral("<thead>") + head + QStringLiteral("</thead><tbody>") + body + QStringLiteral("</tbody></table>");
    if (!legend.isEmpty()) {
      // The legend follows the closed table as a div here, while the plain path adds it as a last
      // row.
      if (editing)
        r += QStringLiteral("<div class=\"lve-editable\">") +
             editable(QStringLiteral("legend"), legend, QStringLiteral("<div id=\"%1\"")) + QStringLiteral("</div>");
      else
        r += QStringLiteral("<div style=\"width:100%\">") + legend + QStringLiteral("</div>");
    }
    return r;
  }

  // 4. Plain table.
  if (!caption.isEmpty()) {
    if (editing)
      r += QStringLiteral("<caption class=\"lve-editable\">") +
           editable(QStringLiteral("caption"), caption, QStringLiteral("<div id=\"%1\"")) + QStringLiteral("</caption>");
    else
      r += QStringLiteral("<caption>") + caption + QStringLiteral("</caption>");
  }
  // The prefix is needed only for cell ids, which are written in design mode alone.
  const QString U = design ? PageUid(topic.BrickVal_GetUId(brickVal)) : QString();
  for (int R = 0; R < rows; ++R) {
    r += QStringLiteral("<tr>");
    for (int C = 0; C < cols; ++C) {
      // Both header settings count in this path, and the corner cell is a header if either one is
      // on.
      const QString tag = (topHeader && R == 0) || (leftHeader && C == 0) ? QStringLiteral("th") : QStringLiteral("td");
      const QString cell = text(CellKey(R, C));
      // Here r stands before the row and c before the column, unlike in the storage key: row 1,
      // column 2 ends in "r1c2".
      const QString id = U + QLatin1Char('r') + QString::number(R) + QLatin1Char('c') + QString::number(C);
      // While editing, the cell keeps this id and an inner div gets its own random one for the
      // editor. Design mode without editing writes the id only, and normal output has neither.
      if (editing)
        r += QLatin1Char('<') + tag + QStringLiteral(" class=\"lve-editable\" id=\"") + id + QStringLiteral("\">") +
             editable(CellKey(R, C), cell, QStringLiteral("<div id=\"%1\"")) + QStringLiteral("</") + tag + QLatin1Char('>');
      else if (design)
        r += QLatin1Char('<') + tag + QStringLiteral(" id=\"") + id + QStringLiteral("\">") + cell + QStringLiteral("</") +
             tag + QLatin1Char('>');
      else
        r += QLatin1Char('<') + tag + QLatin1Char('>') + cell + QStringLiteral("</") + tag + QLatin1Char('>');
    }
    r += QStringLiteral("</tr>");
  }
  if (!legend.isEmpty()) {
    // The legend row spans all columns, so the count must match the cells written per row above.
    r += QStringLiteral("<tr><td colspan=\"") + QString::number(cols) + QStringLiteral("\"><small>");
    if (editing)
      r += QStringLiteral("<div class=\"lve-editable\">") +
           editable(QStringLiteral("legend"), legend, QStringLiteral("<div id=\"%1\"")) + QStringLiteral("</div>");
    else
      r += legend;
    r += QStringLiteral("</small></td></tr>");
  }
  return r + QStringLiteral("</table>");
}
