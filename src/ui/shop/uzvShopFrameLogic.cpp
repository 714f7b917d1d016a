/*
 * Holds the shop frame's page tables and its rules for amounts, list entries and captions, all
 * without widgets. The page table ties each sheet to its button and tag, and the two order lists
 * refer to its rows by button or sheet name, so a renamed or added page has to be changed in all
 * three. Amounts pass through three stages: a filter for single keys, a check that tolerates
 * unfinished numbers, and a final form with two decimals. The list functions add a stored value
 * that the standard entries lack at its place in numeric order.
 */
#include "uzvShopFrameLogic.h"

#include <QtCore/QLocale>

#include <algorithm>

#include "sDVGettext.h"

// The tags are neither in row order nor without gaps (7 and 9 are unused, for example), so a tag
// must be looked up and never used as a row index.
const QList<TZvBizPageRow>& BizPageTable() {
  static const QList<TZvBizPageRow> table = {
      {"tabStore", ZvTrNoop("About your store"), "dvlStore", ZvTrNoop("About your store"), "store-outline", 11},
      {"tabProducts", ZvTrNoop("Products"), "dvlProducts", ZvTrNoop("Products"), "package-variant-closed", 3},
      {"tabShopcart", ZvTrNoop("Shopping cart"), "dvlShopcart", ZvTrNoop("Shopping cart"), "cart-outline", 2},
      {"tabOrderform", ZvTrNoop("Order form"), "dvlOrderform", ZvTrNoop("Order form"), "form-select", 4},
      {"tabRebates", ZvTrNoop("Rebates"), "dvlRebates", ZvTrNoop("Rebates"), "ticket-percent-outline", 12},
      {"tabShipments", ZvTrNoop("Shipments"), "dvlShipments", ZvTrNoop("Shipments"), "truck-outline", 8},
      {"tabPayments", ZvTrNoop("Payment modes"), "dvlPayments", ZvTrNoop("Payment modes"), "credit-card-outline", 5},
      {"tabStock", ZvTrNoop("Product Stock Update"), "dvlStock", ZvTrNoop("Product Stock Update"),
       "warehouse", 6},
      {"tabTaxes", ZvTrNoop("Taxes"), "dvlTaxes", ZvTrNoop("Taxes"), "percent-outline", 10},
      {"tabRelproducts", ZvTrNoop("Related products"), "dvlRelproducts", ZvTrNoop("Related products"),
       "link-variant", 13},
      {"tabWithdrawal", ZvTrNoop("Withdraw from contract here"), "dvlWithdrawal", ZvTrNoop("Withdrawal"),
       "file-undo-outline", 14},
  };
  return table;
}

// Withdrawal follows the order form here although it is the last row of the page table.
const QStringList& BizSideMenuOrder() {
  static const QStringList order = {
      QStringLiteral("dvlStore"),    QStringLiteral("dvlProducts"),  QStringLiteral("dvlShopcart"),
      QStringLiteral("dvlOrderform"), QStringLiteral("dvlWithdrawal"), QStringLiteral("dvlRebates"),
      QStringLiteral("dvlShipments"), QStringLiteral("dvlPayments"),  QStringLiteral("dvlStock"),
      QStringLiteral("dvlTaxes"),    QStringLiteral("dvlRelproducts"),
  };
  return order;
}

// Sheets are named here, while the menu order names buttons.
const QStringList& BizCreationOrder() {
  static const QStringList order = {
      QStringLiteral("tabShopcart"), QStringLiteral("tabProducts"),  QStringLiteral("tabOrderform"),
      QStringLiteral("tabPayments"), QStringLiteral("tabStock"),     QStringLiteral("tabShipments"),
      QStringLiteral("tabTaxes"),    QStringLiteral("tabStore"),     QStringLiteral("tabRebates"),
      QStringLiteral("tabRelproducts"), QStringLiteral("tabWithdrawal"),
  };
  return order;
}

// An unknown tag gives an empty text, which the caller has to expect.
QString BizButtonForTag(int Tag) {
  for (const TZvBizPageRow& row : BizPageTable())
    if (row.Tag == Tag) return QString::fromLatin1(row.Button);
  return QString();
}

// Stored numbers outside the range go to the nearest end: -1 becomes 0, and a number too large
// becomes the last page.
int BizPageFromStored(int stored) { return qBound(0, stored, kBizPageCount - 1); }

QString BizDockedPageName(const QString& sheet) { return sheet + QStringLiteral("_form"); }

// --- amounts ---

QString AmountKeyInsert(const QString& text, int cursor, QChar typed, QChar localeDecimal) {
  // isDigit also accepts the digits of other scripts, so the limit of 128 narrows it to 0 to 9. An
  // empty result means that the key is dropped.
  if (typed.isDigit() && typed.unicode() < 128) return QString(typed);
  // With a comma as the locale's decimal key, "," typed after "12" inserts ".", and a second one
  // is refused. The text passed in should already lack the selection, as in AmountEditKeyPress, or
  // replacing a selected point would be refused.
  if (typed == u'.' || typed == localeDecimal)
    return text.contains(u'.') ? QString() : QStringLiteral(".");
  if (typed == u'-') return (!text.contains(u'-') && cursor == 0) ? QStringLiteral("-") : QString();
  return QString();
}

bool IsTypeableAmount(const QString& text) {
  if (text.isEmpty()) return true;
  bool ok = false;
  QLocale::c().toDouble(text, &ok);
  if (ok) return true;
  // The start of a number: a sign and/or a point, or digits followed by a point.
  QString rest = text;
  // "-", "." and "-." pass as beginnings of a number. For "12." the point is cut off and the rest
  // has to be plain digits, so "1a." fails.
  if (rest.startsWith(u'-')) rest.remove(0, 1);
  if (rest.isEmpty() || rest == QLatin1String(".")) return true;
  if (!rest.endsWith(u'.')) return false;
  rest.chop(1);
  return std::all_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

QString StoredAmount(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  // Each call drops one final point, so the recursion ends: "12." gives "12.00", and "." shrinks
  // to an empty text, which gives "0.00".
  if (!ok && text.trimmed().endsWith(u'.')) return StoredAmount(text.trimmed().chopped(1));
  return QString::number(ok ? value : 0.0, 'f', 2);
}

// --- lists ---

QStringList MaxItemPerOrderItems() {
  QStringList items;
  for (int i = 1; i <= 20; ++i) items << QString::number(i);
  for (int i = 25; i <= 200; i += 5) items << QString::number(i);
  return items;
}

namespace {

// Inserts the number text into a list of increasing numbers, before the first larger one.
void InsertInOrder(QStringList& items, double value, const QString& text) {
  // Entries are compared as numbers, because as texts "200" would come before "30". The list must
  // already be increasing, and text should be the written form of value.
  qsizetype i = 0;
  while (i < items.size() && QLocale::c().toDouble(items.at(i)) < value) ++i;
  items.insert(i, text);
}

} // namespace

QStringList MaxItemPerOrderEntries(int stored) {
  QStringList items = MaxItemPerOrderItems();
  const QString text = QString::number(stored);
  // A stored 22 lands between 20 and 25, and 500 goes to the end. Zero and negative values are not
  // offered as entries.
  if (stored > 0 && !items.contains(text)) InsertInOrder(items, stored, text);
  return items;
}

QString CartAnimationDurationEntry(int storedMs) {
  // The 'g' format drops trailing zeros, so 3000 gives "3", the same text as the standard entry,
  // and 1500 gives "1.5".
  return storedMs > 0 ? QLocale::c().toString(storedMs / 1000.0, 'g', 10) : QStringLiteral("3");
}

QStringList CartAnimationDurationEntries(int storedMs) {
  QStringList items;
  for (int i = 1; i <= 5; ++i) items << QString::number(i);
  const QString text = CartAnimationDurationEntry(storedMs);
  // A duration of 0 or less has become "3", which is already listed, so the insertion is reached
  // only with positive values.
  if (!items.contains(text)) InsertInOrder(items, storedMs / 1000.0, text);
  return items;
}

int CartAnimationDurationMs(const QString& entry) {
  bool ok = false;
  const double seconds = QLocale::c().toDouble(entry, &ok);
  // The reverse of CartAnimationDurationEntry: "1.5" gives 1500. Unreadable, zero and negative
  // entries fall back to 3000, matching the "3" used there.
  return ok && seconds > 0 ? qRound(seconds * 1000) : 3000;
}

// --- event tracking ---

QString EventTrackingCaption(const QString& format, const QString& cart, const QString& service,
                             const QString& captchaHint, const QString& securityWord,
                             const QString& settingsStep) {
  QString caption = format;
  // The search resumes behind each inserted text, so a "%s" inside the cart name is not mistaken
  // for the service's placeholder. A format with fewer placeholders simply leaves the remaining
  // names out.
  qsizetype from = 0;
  for (const QString& arg : {cart, service}) {
    const qsizetype at = caption.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    caption.replace(at, 2, arg);
    from = at + arg.size();
  }
  const qsizetype open = captchaHint.indexOf(u'(');
  // The closing bracket is searched from the opening one onwards, so a stray ")" earlier in the
  // hint is ignored. Without a complete pair the caption is returned with no pointer.
  const qsizetype close = open < 0 ? -1 : captchaHint.indexOf(u')', open);
  if (close < 0) return caption;
  QString pointer = captchaHint.mid(open, close - open + 1);
  // With the word "Security" and the step "Step 3", "(see Security)" becomes "(see Step 3)". The
  // guard matters because an empty search text would match at every position.
  if (!securityWord.isEmpty()) pointer.replace(securityWord, settingsStep);
  return caption + u' ' + pointer;
}
