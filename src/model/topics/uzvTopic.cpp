#include "uzvTopic.h"

#include <QtCore/QSet>
#include <QtCore/QStringMatcher>

#include "sDVCypher.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopicList.h"

namespace {

// ---- elements inside the text form of a topic ----
//
// The text form is the writer's: attributes as name, " = " and a double-quoted value, a
// childless and textless element as "<name/>". An element name ends at ">", "/" or a blank.

bool EndsName(QChar c) { return c == u'>' || c == u'/' || c.isSpace(); }

// Start of the first "<name" at or after from that is followed by the end of the name.
qsizetype FindElement(const QString& s, const QString& name, qsizetype from) {
  const QString open = QLatin1Char('<') + name;
  for (qsizetype i = s.indexOf(open, from); i >= 0; i = s.indexOf(open, i + 1)) {
    const qsizetype after = i + open.size();
    if (after < s.size() && EndsName(s.at(after))) return i;
  }
  return -1;
}

// End (one past) of the whole element starting at start: its self-closing tag, or its
// opening tag up to the next closing tag of its name. -1 when it is not closed.
qsizetype ElementEnd(const QString& s, const QString& name, qsizetype start) {
  const qsizetype gt = s.indexOf(QLatin1Char('>'), start);
  if (gt < 0) return -1;
  if (s.at(gt - 1) == u'/') return gt + 1;
  const QString close = QStringLiteral("</") + name + QLatin1Char('>');
  const qsizetype c = s.indexOf(close, gt + 1);
  return c < 0 ? -1 : c + close.size();
}

// The first whole element of that name (tags included); empty when there is none.
QString FirstElement(const QString& s, const QString& name) {
  for (qsizetype i = FindElement(s, name, 0); i >= 0; i = FindElement(s, name, i + 1)) {
    const qsizetype end = ElementEnd(s, name, i);
    if (end >= 0) return s.mid(i, end - i);
  }
  return QString();
}

// The text between the opening and the closing tag of a whole element.
QString ElementContent(const QString& element) {
  const qsizetype gt = element.indexOf(QLatin1Char('>'));
  if (gt < 0 || element.at(gt - 1) == u'/') return QString();
  const qsizetype close = element.lastIndexOf(QStringLiteral("</"));
  return close > gt ? element.mid(gt + 1, close - gt - 1) : QString();
}

// s without any element of that name.
QString RemoveElements(const QString& s, const QString& name) {
  QString out;
  qsizetype last = 0;
  qsizetype i = FindElement(s, name, 0);
  while (i >= 0) {
    const qsizetype end = ElementEnd(s, name, i);
    if (end < 0) break;
    out += QStringView(s).mid(last, i - last);
    last = end;
    i = FindElement(s, name, end);
  }
  out += QStringView(s).mid(last);
  return out;
}

// The text of a number written with "." as decimal point.
bool ReadDotNumber(const QString& text, double& value) {
  return TryTextToFloat(text, value, TFormatSettings::Invariant());
}

// ---- the product layout of old versions ----

struct TOptionList {
  const char* Element;
  const char* Id;
  const char* OldAttr;
  const char* MsgId;
};
const TOptionList kOptionLists[] = {
    {"colors", "co", "color", "Product colors label"},
    {"sizes", "sz", "size", "Product sizes label"},
    {"types", "ty", "type", "Product types label"},
};

const char* const kShopFields[] = {"price",          "reference", "quantity", "shippingweight",
                                   "stockstatus",    "disable_qty", "disable_order", "taxes"};
const char* const kOldItemElements[] = {"subitems",     "price",       "reference",   "quantity", "shippingweight",
                                        "shippingprice", "shippingunit", "stockstatus", "sizes",    "colors",
                                        "types",        "disable_qty", "disable_order", "taxes"};

// Renames the attribute oldName of every node of the subtree whose value is value, keeping
// the attribute's place.
void RenameAttribute(TXMLTag* node, const QString& oldName, const QString& value, const QString& newName,
                     const QString& newValue) {
  bool hit = false;
  for (const THashElement& a : node->Attributes().Arr())
    if (a.Key == oldName && a.Value == value) hit = true;
  if (hit) {
    const QList<THashElement> attrs = node->Attributes().Arr();
    for (const THashElement& a : attrs) node->SetAttr(a.Key, QString());
    for (const THashElement& a : attrs) {
      if (a.Key == oldName && a.Value == value) node->SetAttr(newName, newValue);
      else node->SetAttr(a.Key, a.Value);
    }
  }
  for (TXMLTag* child : node->Children()) RenameAttribute(child, oldName, value, newName, newValue);
}

void DeleteDescendants(TXMLTag* node, const QString& name) {
  const TXMLTags children = node->Children();
  for (TXMLTag* child : children) {
    if (child->Name() == name) delete child;
    else DeleteDescendants(child, name);
  }
}

QString ElementText(const TXMLTag& tag) {
  QString text;
  tag.GenerateXML(text);
  return text;
}

// The content of one item of the old layout in the current layout: its brick values
// gathered in "brickvals", its flat product fields in "shopinfo" with the colour, size and
// type lists as sub-product options.
QString ConvertOldItem(TZvSite& site, QString C) {
  QString B;
  for (qsizetype i = FindElement(C, QStringLiteral("brickval"), 0); i >= 0;
       i = FindElement(C, QStringLiteral("brickval"), i)) {
    const qsizetype end = ElementEnd(C, QStringLiteral("brickval"), i);
    if (end < 0) break;
    B += QStringView(C).mid(i, end - i);
    C.remove(i, end - i);
  }
  C += QStringLiteral("<brickvals>") + B + QStringLiteral("</brickvals>");

  if (!C.contains(QLatin1String("<price>"))) return C;

  QString price = FirstElement(C, QStringLiteral("price"));
  // Shipping prices per item no longer exist: the user may add them to the prices.
  if (site.FTopicUpgradeShippingAnswer) {
    double shipping = 0;
    if (ReadDotNumber(ElementContent(FirstElement(C, QStringLiteral("shippingprice"))), shipping) && shipping > 0) {
      if (!site.FTopicUpgradeShippingAsked) {
        const QString question =
            ZvTr(
                "Shipping price per item no longer exists in Zarvo V%d, do you want to add them to your item prices"
                "?<br><br>Click Yes to add your item shipping prices to your item prices.<br><br>Click No or Cancel "
                "to let your item prices unchanged.")
                .replace(QLatin1String("%d"), QString::number(14));
        site.FTopicUpgradeShippingAnswer =
            AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes) == mbYes;
        site.FTopicUpgradeShippingAsked = true;
      }
      double value = 0;
      if (site.FTopicUpgradeShippingAnswer && ReadDotNumber(ElementContent(price), value)) {
        const qsizetype gt = price.indexOf(QLatin1Char('>'));
        const qsizetype close = price.lastIndexOf(QStringLiteral("</"));
        price = price.left(gt + 1) + FloatToStr(value + shipping) + price.mid(close);
      }
    }
  }
  QString S = price;
  for (const char* field : kShopFields)
    if (qstrcmp(field, "price") != 0) S += FirstElement(C, QString::fromLatin1(field));
  S.replace(QLatin1String("disable_qty"), QLatin1String("pqtemax"));

  const QString U = FirstElement(C, QStringLiteral("subitems"));
  TXMLTag subitems;
  if (!U.isEmpty()) subitems.ParseXML(U);

  S += QStringLiteral("<subitems_defs>");
  for (const TOptionList& list : kOptionLists) {
    const QString E = FirstElement(C, QString::fromLatin1(list.Element));
    if (E.isEmpty()) continue;
    TXMLTag old;
    old.ParseXML(E);
    if (old.GetAttr(QStringLiteral("used")) != QLatin1String("yes")) continue;
    QString label = site._LC(QString::fromLatin1(list.MsgId));
    if (label.endsWith(QLatin1Char('s'))) label.chop(1);
    TXMLTag def;
    def.SetName(QStringLiteral("subitem_def"));
    def.SetAttr(QStringLiteral("id"), QString::fromLatin1(list.Id));
    def.SetAttr(QStringLiteral("name"), label);
    for (const THashElement& a : old.Attributes().Arr())
      if (a.Key.compare(QLatin1String("used"), Qt::CaseInsensitive) != 0) def.SetAttr(a.Key, a.Value);
    TXMLTag* values = def.AddChild(QStringLiteral("values"));
    QString lines = old.AsString();
    lines.replace(QLatin1String("{CRLF}"), QLatin1String("\r\n"));
    int n = 0;
    for (const QString& line : TextToLines(lines)) {
      const QString id = IntToBase62(n++, 2);
      TXMLTag* value = values->AddChild(QStringLiteral("value"));
      value->SetAttr(QStringLiteral("id"), id);
      value->SetAttr(QStringLiteral("name"), line);
      if (!U.isEmpty() && !line.isEmpty())
        RenameAttribute(&subitems, QString::fromLatin1(list.OldAttr), line, QString::fromLatin1(list.Id), id);
    }
    S += ElementText(def);
  }
  S += QStringLiteral("</subitems_defs>");
  if (!U.isEmpty()) {
    DeleteDescendants(&subitems, QStringLiteral("stockstatus"));
    S += ElementText(subitems);
  }

  for (const char* name : kOldItemElements) C = RemoveElements(C, QString::fromLatin1(name));
  return QStringLiteral("<shopinfo>") + S + QStringLiteral("</shopinfo>") + C;
}

// Converts every item of the topic text T from the old product layout.
QString ConvertOldItems(TZvSite& site, const QString& T) {
  QString out;
  qsizetype last = 0;
  qsizetype pos = 0;
  const QString open = QStringLiteral("<item");
  const QString close = QStringLiteral("</item>");
  while (true) {
    const qsizetype i = T.indexOf(open, pos);
    if (i < 0) break;
    const qsizetype after = i + open.size();
    if (after >= T.size()) break;
    qsizetype contentStart = -1;
    if (T.at(after) == u'>') {
      contentStart = after + 1;
    } else if (T.at(after).isSpace()) {
      const qsizetype gt = T.indexOf(QLatin1Char('>'), after);
      if (gt < 0) break;
      // A self-closing item has no content.
      if (T.at(gt - 1) != u'/') contentStart = gt + 1;
    }
    if (contentStart < 0) {
      pos = i + 1;
      continue;
    }
    const qsizetype end = T.indexOf(close, contentStart);
    if (end < 0) break;
    out += QStringView(T).mid(last, contentStart - last);
    out += ConvertOldItem(site, T.mid(contentStart, end - contentStart));
    last = end;
    pos = end;
  }
  out += QStringView(T).mid(last);
  return out;
}

// Replaces the first occurrence of from by to; when it opens an element, the next closing
// tag of the old name too, so the renamed element is closed by its own name.
void RenameFirstElement(QString& s, const QString& from, const QString& to) {
  const qsizetype i = s.indexOf(from);
  if (i < 0) return;
  s.replace(i, from.size(), to);
  if (i > 0 && s.at(i - 1) == u'<') {
    const QString oldClose = QStringLiteral("</") + from + QLatin1Char('>');
    const qsizetype c = s.indexOf(oldClose, i + to.size());
    if (c >= 0) s.replace(c, oldClose.size(), QStringLiteral("</") + to + QLatin1Char('>'));
  }
}

// What the text passes of Load look for, found on the tree itself: whether the text form
// of the element holds "<brickvals" (an element whose name begins so; texts and attribute
// values are written with "<" encoded), "<share>1" or "<share>0" (an element named share
// without attributes whose text begins with that digit) and "parenttopicdir" anywhere (the
// characters the writer encodes are none of its letters, so the word stands whole in a
// name, an attribute or a text). A topic without the last two needs no text pass.
struct TLoadMarks {
  bool Brickvals = false;
  bool Share = false;
  bool ParentTopicDir = false;
};

void FindLoadMarks(const TXMLTag* t, TLoadMarks& marks) {
  static const QString kParentTopicDir = QStringLiteral("parenttopicdir");
  // A prepared search for the texts, which are many and long.
  static const QStringMatcher kParentTopicDirIn(kParentTopicDir);
  const QString& name = t->Name();
  // Names and attribute names are written as they are: one holding a "<" could form any of
  // the marks with what follows it, so such a topic takes the text passes.
  static const QString kBrickvals = QStringLiteral("<brickvals");
  bool raw = name.contains(QLatin1Char('<'));
  if (name.contains(kBrickvals)) marks.Brickvals = true;
  for (const THashElement& a : t->Attributes().Arr()) {
    raw = raw || a.Key.contains(QLatin1Char('<'));
    if (a.Key.contains(kBrickvals)) marks.Brickvals = true;
  }
  if (raw) marks.Share = marks.ParentTopicDir = true;
  if (name.startsWith(QLatin1String("brickvals"))) marks.Brickvals = true;
  if (name == QLatin1String("share") && t->Attributes().Empty() &&
      (t->AsString().startsWith(QLatin1Char('1')) || t->AsString().startsWith(QLatin1Char('0'))))
    marks.Share = true;
  if (!marks.ParentTopicDir) {
    if (name.contains(kParentTopicDir) || kParentTopicDirIn.indexIn(t->AsString()) >= 0) marks.ParentTopicDir = true;
    for (const THashElement& a : t->Attributes().Arr())
      if (a.Key.contains(kParentTopicDir) || kParentTopicDirIn.indexIn(a.Value) >= 0) marks.ParentTopicDir = true;
  }
  for (const TXMLTag* c : t->Children()) FindLoadMarks(c, marks);
}

QString WithoutTrailingDelimiter(const QString& s) {
  if (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'))) return s.left(s.size() - 1);
  return s;
}

bool IsReservedTopicUID(const QString& uid) {
  static const QSet<QString> reserved{QStringLiteral("checkout"), QStringLiteral("search"),
                                      QStringLiteral("search2"), QStringLiteral("message"), QStringLiteral("tos")};
  return reserved.contains(uid);
}

bool ReadsAsUserNumber(const QString& text) {
  double v = 0;
  return TryTextToFloat(text, v, FormatSettings());
}

// Stock values of an old product: a status other than "instock" meant the quantity was a
// maximum per order; the status "nostatus" or "instock" now reads "unknowndelay".
void ConvertOldStock(TXMLTag* items) {
  for (TXMLTag* item : items->Children()) {
    TXMLTag* shop = item->FindTag(QStringLiteral("shopinfo"), true);
    const QString status = shop->ReadString(QStringLiteral("stockstatus"));
    QString q = TrimText(shop->ReadString(QStringLiteral("quantity")));
    const bool inStock = status == QLatin1String("instock");
    if (!q.isEmpty() && !ReadsAsUserNumber(q)) {
      shop->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
      q = QStringLiteral("0");
    }
    if (!inStock && q.isEmpty()) shop->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
    if (!inStock) {
      shop->WriteString(QStringLiteral("pqtemax"), q);
      shop->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
    }
    if (status == QLatin1String("nostatus") || inStock)
      shop->WriteString(QStringLiteral("stockstatus"), QStringLiteral("unknowndelay"));
    for (TXMLTag* sub : shop->FindTag(QStringLiteral("subitems"), true)->FindTags(QStringLiteral("subitem"))) {
      QString q2 = sub->ReadString(QStringLiteral("quantity"));
      if (!q2.isEmpty() && !ReadsAsUserNumber(q2)) {
        sub->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
        q2 = QStringLiteral("0");
      }
      if (!inStock && q2.isEmpty()) sub->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
      if (!inStock) {
        sub->WriteString(QStringLiteral("pqtemax"), q2);
        sub->WriteString(QStringLiteral("quantity"), QStringLiteral("0"));
      }
    }
  }
}

const QStringList& TopicTypes() {
  static const QStringList types{QStringLiteral("page"),     QStringLiteral("group"),   QStringLiteral("album"),
                                 QStringLiteral("catalogue"), QStringLiteral("calendar"), QStringLiteral("external"),
                                 QStringLiteral("megamenu"), QStringLiteral("booking")};
  return types;
}

bool TypeWithoutItems(const QString& type) {
  static const QStringList withoutItems{QStringLiteral("group"), QStringLiteral("external"),
                                        QStringLiteral("calendar"), QStringLiteral("megamenu"),
                                        QStringLiteral("booking")};
  return withoutItems.contains(type);
}

// The older layouts Load upgrades through the text form (reading the site's settings).
bool IsOldLayout(const QString& type, const TLoadMarks& marks) {
  return type != QLatin1String("group") && type != QLatin1String("external") && type != QLatin1String("megamenu") &&
         !marks.Brickvals;
}

} // namespace

// --- creation ---

TZvTopic::TZvTopic(TZvSite* ParentSite, TXMLTag* topicXmlTag, bool bExternal)
    : FParentSite(ParentSite), FXMLData(topicXmlTag) {
  Load();
  if (FXMLData && FXMLData->GetAttr(QStringLiteral("uid")).isEmpty())
    FXMLData->SetAttr(QStringLiteral("uid"), CreateNewTopicUID(QString()));
  if (bExternal && FXMLData) FXMLData->SetAttr(QStringLiteral("type"), QStringLiteral("external"));
}

TZvTopic::TZvTopic(TZvSite* ParentSite, TXMLTag* topicXmlTag, TAcrossSiteLater)
    : FParentSite(ParentSite), FXMLData(topicXmlTag), FAcrossSiteLater(true) {
  Load();
  if (FXMLData && FXMLData->GetAttr(QStringLiteral("uid")).isEmpty())
    FXMLData->SetAttr(QStringLiteral("uid"), CreateNewTopicUID(QString()));
  FAcrossSiteLater = false;
}

TZvTopic::~TZvTopic() { delete FXMLData; }

IZvSiteMediaLib* TZvTopic::MediaLib() const { return FParentSite ? FParentSite->MediaLib() : nullptr; }

void TZvTopic::Load() {
  if (!FXMLData) return;
  try {
    TLoadMarks marks;
    FindLoadMarks(FXMLData, marks);
    const QString type = GetType();
    const bool oldLayout = IsOldLayout(type, marks);
    // The conversions below work on the text form; a topic they would leave as it is (every
    // topic of a current site) is not written out for them.
    if ((oldLayout && FParentSite) || marks.Share || marks.ParentTopicDir) {
      QString T;
      FXMLData->GenerateXML(T);
      QString converted = oldLayout && FParentSite ? ConvertOldItems(*FParentSite, T) : T;
      ReplaceFirst(converted, QStringLiteral("<share>1"), QStringLiteral("<share><enabled>1</enabled>"));
      ReplaceFirst(converted, QStringLiteral("<share>0"), QStringLiteral("<share><enabled>0</enabled>"));
      RenameFirstElement(converted, QStringLiteral("parenttopicdir"), QStringLiteral("parenttopicuid"));
      // The text form reads back into the same tree: read it only when something changed.
      if (converted != T) FXMLData->ParseXML(converted);
    }

    FXMLData->DeleteTag(QStringLiteral("general.htmlindexfilename"));
    // Topics of the oldest layout were named by their folder.
    const QString dir = WithoutTrailingDelimiter(FXMLData->GetAttr(QStringLiteral("dir")));
    if (!dir.isEmpty()) {
      const QString current = GetTopicUID();
      // A folder named like a reserved page gets a random uid, once: the attribute stays in
      // the element, and a new uid at every opening would break the links to the topic.
      if (!(IsReservedTopicUID(dir) && !current.isEmpty() && !IsReservedTopicUID(current)))
        FXMLData->SetAttr(QStringLiteral("uid"), CreateNewTopicUID(dir));
    }
    const QString parent = FXMLData->ReadString(QStringLiteral("general.parenttopicuid"));
    const QString parentTrimmed = WithoutTrailingDelimiter(parent);
    if (parent != parentTrimmed) FXMLData->WriteString(QStringLiteral("general.parenttopicuid"), parentTrimmed);

    if (oldLayout) ConvertOldStock(FXMLData->FindTag(QStringLiteral("data.items"), true));
  } catch (...) {
    Check();
    throw;
  }
  Check();
}


bool TZvTopic::LoadsAlone(const TXMLTag* topicXmlTag) {
  if (!topicXmlTag) return true;
  TLoadMarks marks;
  FindLoadMarks(topicXmlTag, marks);
  const QString type = topicXmlTag->GetAttr(QStringLiteral("type"));
  if (IsOldLayout(type, marks) || marks.Share || marks.ParentTopicDir) return false;
  const QString checked = TopicTypes().contains(type) ? type : QStringLiteral("page");
  return TypeWithoutItems(checked) || topicXmlTag->FindTag(QStringLiteral("data.items.item"));
}

void TZvTopic::Check() {
  if (!FXMLData) return;
  QString type = GetType();
  if (!TopicTypes().contains(type)) {
    type = QStringLiteral("page");
    FXMLData->SetAttr(QStringLiteral("type"), type);
  }
  if (!TypeWithoutItems(type) && !FXMLData->FindTag(QStringLiteral("data.items.item")))
    Item_Add(false, QStringLiteral("default"), QStringLiteral("default"), QStringLiteral("100.00"));

  TXMLTag* items = FXMLData->FindTag(QStringLiteral("data.items"), true);
  // Uids are kept as stored, whatever their form: a product's id, and the orders and stock
  // that name it, come from its item's uid. Pages write them in a form of their own
  // (PageUid, src/render).
  if (!FAcrossSiteLater) CheckAcrossSite();

  // Brick value uids are unique within the topic, without regard to letter case.
  QSet<QString> brickUids;
  for (TXMLTag* item : items->Children()) {
    for (TXMLTag* bv : Item_GetBrickVals(item, ZvBrickPosAll)) {
      const QString uid = bv->GetAttr(QStringLiteral("uid"));
      const QString key = uid.toLower();
      if (!uid.isEmpty() && !brickUids.contains(key))
        brickUids.insert(key);
      else bv->SetAttr(QStringLiteral("uid"), RandomAlphaNum(8));
    }
  }
}

bool TZvTopic::IsWellFormedUid(const QString& uid) { return !uid.isEmpty() && IsIdentifierText(uid); }

void TZvTopic::CheckAcrossSite() {
  // Item uids are unique across the site: a uid met in a topic checked earlier is renewed.
  const TXMLTag* items = FXMLData && FParentSite ? FXMLData->FindTag(QStringLiteral("data.items")) : nullptr;
  if (!items) return;
  QSet<QString>& met = FParentSite->FItemUidsMet;
  for (TXMLTag* item : items->Children()) {
    QString uid = item->GetAttr(QStringLiteral("uid"));
    if (!uid.isEmpty() && met.contains(uid)) {
      uid = NewRandomId();
      item->SetAttr(QStringLiteral("uid"), uid);
    }
    if (!uid.isEmpty()) met.insert(uid);
  }
}

// --- identity and lookups ---

QString TZvTopic::GetType() const { return FXMLData ? FXMLData->GetAttr(QStringLiteral("type")) : QString(); }

QString TZvTopic::GetTopicUID() const { return FXMLData ? FXMLData->GetAttr(QStringLiteral("uid")) : QString(); }

bool TZvTopic::IsGroupArticle() const {
  return FXMLData && GetType() == QLatin1String("group") && GetTopicGroupType() == QLatin1String("article");
}

QString TZvTopic::CreateNewTopicUID(const QString& defaultUID) {
  QString result = defaultUID.isEmpty() ? RandomAlphaNum(8) : defaultUID;
  if (IsReservedTopicUID(result)) result = RandomAlphaNum(8);
  return result;
}

TZvTopic* TZvTopic::GetParentTopic() const {
  if (!FXMLData || !FParentSite || !FParentSite->TopicList()) return nullptr;
  const QString parent = FXMLData->ReadString(QStringLiteral("general.parenttopicuid"));
  if (parent.isEmpty()) return nullptr;
  for (TZvTopic* t : *FParentSite->TopicList())
    if (t->GetTopicUID() == parent) return t;
  return nullptr;
}

int TZvTopic::TopicIndex() const { return FXMLData ? FXMLData->ReadInteger(QStringLiteral("general.index"), 0) : 0; }

void TZvTopic::SetTopicIndex(int value) {
  if (FXMLData) FXMLData->WriteInteger(QStringLiteral("general.index"), value);
}

QString TZvTopic::_LC(const QString& szMsgId) const { return FParentSite ? FParentSite->_LC(szMsgId) : QString(); }

QString TZvTopic::FormatTopicDateTime(const QString& Format, const QDateTime& dt) const {
  return FormatDateTimeLCID(FParentSite ? FParentSite->GetSiteLCID() : GetUserLCID(), Format, dt);
}
