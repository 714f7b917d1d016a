// What the shop frame and its pages decide without a widget: the page table (side buttons,
// sheets, Tags), the stored page index, the amount edits' key rule and stored form, the
// order-limit and duration lists with a stored value they do not offer, and the event-tracking
// captions made from translated texts.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One page of the shop frame, in page-index order.
struct TZvBizPageRow {
  const char* Sheet;         // "tab..."
  const char* TabCaption;    // caption shown in the frame's title
  const char* Button;        // side button "dvl..."
  const char* ButtonCaption; // side button caption
  const char* Icon;          // icon of the program's icon set
  int Tag;                   // activation Tag that selects the page
};

// The eleven pages in page-index order (what LastBizTab holds).
const QList<TZvBizPageRow>& BizPageTable();
inline constexpr int kBizPageCount = 11;
// The side buttons from the top of the menu.
const QStringList& BizSideMenuOrder();
// The order in which the frame creates and docks the pages.
const QStringList& BizCreationOrder();
// The side button an activation Tag selects (2-6, 8, 10-14); empty for any other Tag.
QString BizButtonForTag(int Tag);
// The page index a stored LastBizTab gives: at most the last page, 0 below 0.
int BizPageFromStored(int stored);
// The name of the page docked in a sheet ("tabShopcart_form").
QString BizDockedPageName(const QString& sheet);

// --- the amount and weight edits ---

// What a typed character does to an amount edit: the text to insert (the character itself,
// "." for the locale's decimal key) or empty to drop it. text is the edit's text without the
// selected part, cursor the insertion point in it. Digits pass; "." (or the locale's decimal
// separator) passes while the text holds no "."; "-" only at the start while there is none.
QString AmountKeyInsert(const QString& text, int cursor, QChar typed, QChar localeDecimal);
// Whether a text may stay in an amount edit: empty, a number read with ".", or the start of
// one ("-", ".", "-.", "12.").
bool IsTypeableAmount(const QString& text);
// The stored form: the number with two decimals and "." ("12.5" gives "12.50"); "0.00" for an
// empty or unreadable text.
QString StoredAmount(const QString& text);

// --- lists that may need an extra entry for a stored value ---

// The 56 order limits: "1" to "20", then "25" to "200" in steps of 5.
QStringList MaxItemPerOrderItems();
// The entries of the order-limit list for a stored limit: the 56 items, with the stored one
// added in its numeric place when above 0 and not among them.
QStringList MaxItemPerOrderEntries(int stored);
// The entries of the duration list (seconds) for a stored duration in milliseconds: "1" to
// "5", with the stored duration added in its place ("7", "1.5") when above 0 and not among them.
QStringList CartAnimationDurationEntries(int storedMs);
// The milliseconds of a duration entry ("1.5" gives 1500); 3000 for an unreadable entry.
int CartAnimationDurationMs(const QString& entry);
// The entry the duration list shows for a stored duration: its seconds when above 0, else "3".
QString CartAnimationDurationEntry(int storedMs);

// --- event tracking ---

// The caption of an event-tracking box: format (the translated "Event tracking of "%s" with
// %s") filled with cart and service, then a blank and the first parenthesised part of
// captchaHint (parentheses included) in which securityWord reads settingsStep. Without a
// parenthesised part the caption ends after the service.
QString EventTrackingCaption(const QString& format, const QString& cart, const QString& service,
                             const QString& captchaHint, const QString& securityWord,
                             const QString& settingsStep);
