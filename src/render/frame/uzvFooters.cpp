#include "uzvFooters.h"

#include <QtCore/QRegularExpression>

#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvPageFrame.h"
#include "uzvPseudoPages.h"
#include "uzvSite.h"
#include "uzvSymbolMarkup.h"

namespace {

const QString kWithdrawal = QStringLiteral("%ZV-WITHDRAWAL-LINK%");

TXMLTag* Doc(TZvSite& site) { return site.XMLData()->FindTag(QStringLiteral("site"), true); }

TXMLTag* FatSections(TZvSite& site) {
  return Doc(site)->FindTag(QStringLiteral("themedata.footer_fat.sections"), true);
}

TXMLTag* SmallSections(TZvSite& site) {
  return Doc(site)->FindTag(QStringLiteral("themedata.footer_small.sections"), true);
}

TXMLTag* Section(TXMLTag* sections, int i) {
  return sections->FindTag(QStringLiteral("section") + QString::number(i), true);
}

QString SectionText(TZvSite& site, TXMLTag* section, const QString& def = QString()) {
  return site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, section, QStringLiteral("text"), def);
}

int SmallCount(TZvSite& site) { return SmallSections(site)->ReadInteger(QStringLiteral("count"), 2); }

// The shop sells with a right of withdrawal and the pass is not a design pass.
bool WithdrawalWanted(TZvSite& site) { return site.GetUseISWithdrawal() && site.IsCartUsed() && !site.FGP_Design; }

// A footer section's text for a built page: references and placeholders resolved, and the
// symbols of the markup ("((c))" in the copyright line) as entities. Design pages keep the
// stored text for the page editor, the symbols alone shown as they will be.
void ResolveFooterText(TZvSite& site, QString& text) {
  Html2PPHtml(site, text);
  ReplaceSymbolMarkup(text);
}

// The generated link to the terms page leads nowhere in a built page while the page has no
// text: the section is left empty then, in design pages too, which show the footer as it
// will be built (the topic list leads to the terms page). A text the user wrote stays as it
// is.
QString TermsLinkIfShown(TZvSite& site, const QString& text) {
  static const QRegularExpression generated(
      QRegularExpression::anchoredPattern(QStringLiteral("(<p[^>]*>)?<a id=\"lnkfootertos\" href=\"[^\"]*\">[^<]*</a>(</p>)?")));
  if (!generated.match(text).hasMatch() || TermsPageHasText(site)) return text;
  return QString();
}

} // namespace

QString GetFatFooterHtml(TZvSite& site) {
  QString result = QStringLiteral("<div class=\"row-fluid\">");
  TXMLTag* sections = FatSections(site);
  const int n = sections->ReadInteger(QStringLiteral("count"), 3);

  bool addPlaceholder = WithdrawalWanted(site) && SmallCount(site) == 0;
  if (addPlaceholder)
    for (int i = 1; i <= n; ++i)
      if (SectionText(site, Section(sections, i)).contains(kWithdrawal)) {
        addPlaceholder = false;
        break;
      }

  const bool editing = IsEditingDesignPass(site);
  int running = 0;
  for (int i = 1; i <= n; ++i) {
    TXMLTag* section = Section(sections, i);
    QString text = SectionText(site, section);
    if (i == 1 && addPlaceholder) text += QStringLiteral("<br>") + kWithdrawal;
    if (site.FGP_Design && text.isEmpty()) text = QStringLiteral("<!---->");
    if (text.isEmpty()) continue;
    if (!site.FGP_Design) ResolveFooterText(site, text);
    else
      ReplaceSymbolMarkup(text);
    const int w = section->ReadInteger(QStringLiteral("width"), 4);
    running += w;
    if (running > 12) {
      result += QStringLiteral("</div><div class=\"row-fluid\">");
      running = w;
    }
    const QString id = QStringLiteral("footerfat_s") + QString::number(i);
    const QString attrs = MakeCEAttr(site, section, QStringLiteral("text"));
    if (editing)
      result += QStringLiteral("<div class=\"lve-editable span") + QString::number(w) + QStringLiteral("\"><div ") +
                attrs + QStringLiteral(" id=\"") + id + QStringLiteral("\" class=\"zv-para\">") + text +
                QStringLiteral("</div>") + GetDesignToolbar(site, QStringLiteral("general"), id, nullptr) +
                QStringLiteral("</div>");
    else
      result += QStringLiteral("<div ") + attrs + QStringLiteral(" id=\"") + id + QStringLiteral("\" class=\"span") +
                QString::number(w) + QStringLiteral(" zv-para\">") + text + QStringLiteral("</div>");
  }
  return result + QStringLiteral("</div>");
}

QString GetSmallFooterHtml(TZvSite& site) {
  QString result;
  TXMLTag* sections = SmallSections(site);
  const int n = SmallCount(site);
  if (n <= 0) return result;
  const QString span = QStringLiteral("span") + QString::number(12 / n) + QLatin1Char(' ');

  bool placeholderPresent = false;
  if (!site.FGP_Design && site.GetUseISWithdrawal())
    for (int i = 1; i <= n; ++i)
      if (SectionText(site, Section(sections, i)).contains(kWithdrawal)) {
        placeholderPresent = true;
        break;
      }

  const bool editing = IsEditingDesignPass(site);
  for (int i = 1; i <= n; ++i) {
    TXMLTag* section = Section(sections, i);
    QString def;
    if (i == 1)
      def = site.GetOldLFooterText(QStringLiteral("left"));
    else if (i == 3 || (n == 2 && i == 2))
      def = TermsLinkIfShown(site, site.GetOldRFooterText(QStringLiteral("right")));
    else
      def = site.GetOldCFooterText(QString());
    QString text = SectionText(site, section, def);
    if (i == 1 && WithdrawalWanted(site) && !placeholderPresent) text += QStringLiteral("<br>") + kWithdrawal;
    if (!site.FGP_Design) {
      if (!text.isEmpty()) ResolveFooterText(site, text);
    } else if (text.isEmpty()) {
      text = QStringLiteral("<!---->");
    } else {
      ReplaceSymbolMarkup(text);
    }
    const QString id = QStringLiteral("foot-sec") + QString::number(i);
    if (editing)
      result += QStringLiteral("<div class=\"lve-editable ") + span + QStringLiteral("\"><div id=\"") + id +
                QStringLiteral("\" ") + MakeCEAttr(site, section, QStringLiteral("text")) + QStringLiteral(">") + text +
                QStringLiteral("</div>") + GetDesignToolbar(site, QStringLiteral("general"), id, nullptr) +
                QStringLiteral("</div>");
    else
      result += QStringLiteral("<div id=\"") + id + QStringLiteral("\" class=\"") + span + QStringLiteral("\">") + text +
                QStringLiteral("</div>");
  }
  return result;
}

void RegisterFooters() {
  FrameHooks().GetFatFooterHtml = [](TZvSite& site, const TZvTopicRef&) { return GetFatFooterHtml(site); };
  FrameHooks().GetSmallFooterHtml = [](TZvSite& site, const QString&) { return GetSmallFooterHtml(site); };
}
