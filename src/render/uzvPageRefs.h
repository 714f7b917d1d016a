// What a page of a generation pass shows: a topic reference (the home page, a pseudo-page or
// a topic) and an item reference (none, an index page number or an item element). Both are
// plain values; no number is ever taken for a pointer.
#pragma once

class TZvTopic;
class TXMLTag;

// Pseudo-page codes.
constexpr int ZvPfnCheckout = 1;
constexpr int ZvPfnSearch = 2;
constexpr int ZvPfnSearch2 = 3;
constexpr int ZvPfnMessage = 4;
constexpr int ZvPfnTos = 5;
constexpr int ZvPfnAccounts = 6;
// Any code up to this value is read as a pseudo-page code.
constexpr int ZvPfnMaxCode = 1000;
// The highest index page number an item reference can carry.
constexpr int ZvMaxIndexPage = 100000;

struct TZvTopicRef {
  enum class Kind { None, Pseudo, Topic };
  Kind kind = Kind::None;
  int code = 0;
  TZvTopic* topic = nullptr;

  // The home page.
  static TZvTopicRef Home() { return {}; }
  static TZvTopicRef Pseudo(int pfnCode) {
    if (pfnCode <= 0) return {};
    return {Kind::Pseudo, pfnCode, nullptr};
  }
  // A topic; none (the home page) for a null topic.
  static TZvTopicRef Of(TZvTopic* t) { return t ? TZvTopicRef{Kind::Topic, 0, t} : TZvTopicRef{}; }

  bool IsNone() const { return kind == Kind::None; }
  bool IsPseudo() const { return kind == Kind::Pseudo; }
  bool IsTopic() const { return kind == Kind::Topic; }
  bool operator==(const TZvTopicRef& o) const {
    return kind == o.kind && code == o.code && topic == o.topic;
  }
};

struct TZvItemRef {
  enum class Kind { None, IndexPage, Item };
  Kind kind = Kind::None;
  int page = 0;
  TXMLTag* item = nullptr;

  static TZvItemRef None() { return {}; }
  // An index page from 1 to ZvMaxIndexPage; anything else is no item.
  static TZvItemRef IndexPage(int n) {
    if (n < 1 || n > ZvMaxIndexPage) return {};
    return {Kind::IndexPage, n, nullptr};
  }
  static TZvItemRef Of(TXMLTag* element) { return element ? TZvItemRef{Kind::Item, 0, element} : TZvItemRef{}; }

  bool IsNone() const { return kind == Kind::None; }
  bool IsIndexPage() const { return kind == Kind::IndexPage; }
  bool IsItem() const { return kind == Kind::Item; }
  bool operator==(const TZvItemRef& o) const {
    return kind == o.kind && page == o.page && item == o.item;
  }
};

// With a code above 0, whether the reference is that pseudo-page; with 0, whether it is any
// pseudo-page or none.
inline bool IsPfn(const TZvTopicRef& ref, int code) {
  if (code > 0) return ref.IsPseudo() && ref.code == code;
  return !ref.IsTopic();
}
