// The shop's product relations without a widget: the relation text of
// site.shopcart.relproducts.relations (one line "A=/B/C/" per product that suggests others,
// found by product id without regard to case, in the order the lines were made) with the
// tick rule and its mirror, the product entries of both lists of the related-products page
// ("title=id", with every "=" of the title shown as "~"), and the stored heading choices.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

class TZvRelations {
public:
  TZvRelations() = default;
  // From the stored text (lines separated by CR LF or LF; empty lines dropped).
  explicit TZvRelations(const QString& text);

  // The stored text: each line followed by CR LF; empty without lines.
  QString Text() const;
  // The value of a product ("/B/C/"); empty when it has no line.
  QString Value(const QString& id) const;
  bool HasLine(const QString& id) const;
  // Stores a product's value; an empty value removes its line.
  void SetValue(const QString& id, const QString& value);
  // The suggested product ids of a product, in order.
  QStringList Related(const QString& id) const;
  // Relates a to b (or removes the relation); a product is never related to itself and a
  // relation is not stored twice. With mirror, the same is done for b to a.
  void SetRelation(const QString& a, const QString& b, bool related, bool mirror);
  int Count() const { return int(FLines.size()); }

private:
  int IndexOf(const QString& id) const;
  QList<QPair<QString, QString>> FLines;
};

// One product of the lists.
struct TZvRelatedEntry {
  QString Title; // plain text, "=" shown as "~"
  QString Id;    // the 6-character product id
  QString Text() const { return Title + u'=' + Id; }
};
// The enabled items of the catalogues that use the cart, in topic-list order, sorted by the
// ordinal order of their entry texts.
QList<TZvRelatedEntry> RelatedProductEntries(TZvSite& site);

// The heading choices: English caption and stored value ("Paragraph title" = "h2", ...).
const QList<QPair<const char*, const char*>>& RelatedTitleStyles();

// The stored choices of the page.
struct TZvRelatedSettings {
  QString Relations;
  QString TitleStyle = QStringLiteral("h2");
  bool SmallImage = true;
};
TZvRelatedSettings LoadRelatedSettings(const TZvSite& site);
// Writes the relations and the image size; the heading only when it differs from the stored one
// (a site that keeps the default holds none), and not when titleStyle is empty.
void SaveRelatedSettings(TZvSite& site, const TZvRelatedSettings& settings);
