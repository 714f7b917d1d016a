/*
 * Manages the sub-languages of a site and the texts stored per language. Each sub-language is a
 * child element of site.multilingual.languages, and its texts lie beside the base ones under the
 * same key with "-" and the element's name appended. One enumeration lists the translatable keys
 * with their XML nodes; removing a language and reducing the site to one language both walk that
 * list. A translatable key missing from the enumeration is therefore neither cleaned up nor
 * carried over. Apart from this, the date picker's script files are copied to the design output.
 */
#include "uzvSiteLanguageSet.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Whether a topic element is under construction while the site has no topic list: never
// while a page is saved as PDF, never for the only topic of a site nor for the intro page;
// else its per-language flag.
bool TopicElementUnderConstruction(const TZvSite& site, TXMLTag* topic, int topicCount) {
  if (PdfExportActive) return false;
  // The count covers the site's topics before any are filtered out, so a flagged topic that is the
  // only one still counts as finished.
  if (topicCount < 2) return false;
  const QString intro = site.XMLData()->ReadString(QStringLiteral("site.general.siteintropage"), QString());
  if (!intro.isEmpty() && topic->GetAttr(QStringLiteral("uid")) == intro) return false;
  return site.ReadLocString(topic, QStringLiteral("general.underconstruction"), QStringLiteral("0")) ==
         QLatin1String("1");
}

// The topic elements in the order of the topic list, without those under construction when
// asked; while the site has no topic list (its data not read), those of site.topics ordered
// by general.index.
TXMLTags TopicElementsInListOrder(const TZvSite& site, bool skipUnderConstruction) {
  TXMLTags topics;
  // A loaded topic list decides both the order and the construction state; the XML is consulted
  // directly only without one.
  if (const TZvTopicList* list = site.TopicList()) {
    for (const TZvTopic* topic : *list)
      if (!skipUnderConstruction || !topic->GetUnderConstruction()) topics.append(topic->XMLData());
    return topics;
  }
  topics = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->FindTags(QStringLiteral("topic"));
  // The stable sort keeps document order among equal indexes. A topic without general.index reads
  // as 0 and so comes before those numbered from 1.
  std::stable_sort(topics.begin(), topics.end(), [](const TXMLTag* a, const TXMLTag* b) {
    return a->ReadInteger(QStringLiteral("general.index"), 0) < b->ReadInteger(QStringLiteral("general.index"), 0);
  });
  if (skipUnderConstruction) {
    // Taken once before the removal, so that each topic is judged against the full number: with
    // two flagged topics both are tested against 2 and both can go.
    const int count = int(topics.size());
    topics.removeIf([&](TXMLTag* t) { return TopicElementUnderConstruction(site, t, count); });
  }
  return topics;
}

// The first sub-language element whose name equals the code without regard to case.
TXMLTag* FindLanguage(TXMLTag* languages, const QString& code) {
  for (TXMLTag* child : languages->Children())
    if (child->Name().compare(code, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

// Appends key and node pairs to the caller's list, which it holds by reference and which must
// outlive it. The nodes are plain pointers into the site's XML, so the entries are usable only
// while those elements exist.
class TLocListBuilder {
 public:
  explicit TLocListBuilder(TZvLocStringList& sl) : FList(sl) {}
  void Add(TXMLTag* node, std::initializer_list<const char*> keys) {
    for (const char* k : keys) FList.append({QString::fromLatin1(k), node});
  }
  void Add(TXMLTag* node, const QString& key) { FList.append({key, node}); }

 private:
  TZvLocStringList& FList;
};

} // namespace

// Strips one leading mark, so "=label" gives "label" and "*name" gives "name". Look at the mark on
// the original key first: "*" means the text is an attribute of the node, not a child element, and
// that is lost after stripping.
QString LocStringKeyPath(const QString& key) {
  if (key.startsWith(u'=') || key.startsWith(u'#') || key.startsWith(u'*')) return key.mid(1);
  return key;
}

TZvSite& TZvSiteLanguageSet::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteLanguageSet::Site() const { return static_cast<const TZvSite&>(*this); }

// Fills the list from scratch with base keys, without language suffixes; callers append the suffix
// themselves. bDovranMode leaves out the site title, the page file names and the topics under
// construction. Code that deletes or converts stored texts must pass false, or those entries would
// be missed. The list is empty when the site has no XML data.
void TZvSiteLanguageSet::EnumLocStrings(TZvLocStringList& sl, bool bDovranMode) {
  sl.clear();
  TZvSite& site = Site();
  TXMLParser* doc = site.XMLData();
  if (!doc) return;
  TLocListBuilder b(sl);
  const auto tag = [doc](const char* path) {
    return doc->FindTag(QString::fromLatin1(path), true);
  };

  TXMLTag* general = tag("site.general");
  if (!bDovranMode) b.Add(general, {"title"});
  b.Add(general, {"ads.other.scripts.banner468", "ads.other.scripts.square200", "ads.other.scripts.skyscraper160"});
  b.Add(tag("site.themedata"), {"logo.lefttext", "logo.righttext", "logo.slogan", "searchbox.placeholder"});
  b.Add(tag("site.themedata.footer_fat.sections"),
        {"section1.text", "section2.text", "section3.text", "section4.text", "section5.text", "section6.text"});
  b.Add(tag("site.themedata.footer_small.sections"), {"section1.text", "section2.text", "section3.text"});
  b.Add(tag("site.tos"), {"title", "text"});
  b.Add(tag("site.shopcart"), {"organization.name", "organization.address", "organization.contact"});
  for (TXMLTag* tax : tag("site.shopcart.taxes")->FindTags(QStringLiteral("tax"))) b.Add(tax, {"label"});
  for (TXMLTag* shipment : tag("site.shopcart.shipments")->FindTags(QStringLiteral("shipment"))) {
    b.Add(shipment, {"name"});
    for (TXMLTag* zone :
         shipment->FindTag(QStringLiteral("shipping_zones"), true)->FindTags(QStringLiteral("shipping_zone")))
      b.Add(zone, {"zonename", "description"});
  }
  b.Add(tag("site.iserv.mailinglist.config"),
        {"mailprompt", "subbtntext", "subconfirmsubject", "subconfirmtext", "unsubconfirmsubject", "unsubconfirmtext"});

  for (TXMLTag* topic : TopicElementsInListOrder(site, bDovranMode)) {
    TXMLTag* g = topic->FindTag(QStringLiteral("general"), true);
    b.Add(g, {"name", "groupname", "title", "summary"});
    if (!bDovranMode) b.Add(g, {"htmlfilename"});
    b.Add(g, {"description", "meta.title", "meta.description"});
    for (TXMLTag* item : topic->FindTag(QStringLiteral("data.items"), true)->FindTags(QStringLiteral("item"))) {
      for (TXMLTag* bv : item->FindTag(QStringLiteral("brickvals"), true)->Children()) {
        b.Add(bv, {"title", "text", "table.caption", "table.legend"});
        // The cells are listed from the stored table size, 4 by 4 when none is stored, which gives
        // 16 keys. Cells outside that size are not listed.
        const int cols = bv->ReadInteger(QStringLiteral("table.cols"), 4);
        const int rows = bv->ReadInteger(QStringLiteral("table.rows"), 4);
        for (int c = 0; c < cols; ++c)
          for (int r = 0; r < rows; ++r) b.Add(bv, QStringLiteral("table.cells.c%1r%2").arg(r).arg(c));
        for (TXMLTag* pic : bv->FindTag(QStringLiteral("picture.piclist"), true)->FindTags(QStringLiteral("pic")))
          b.Add(pic, {"#muid"});
        b.Add(bv, {"form.submitbtntitle", "form.resetbtntitle", "form.submit.okmsg"});
        for (TXMLTag* f : bv->FindTag(QStringLiteral("form.formfields"), true)->FindTags(QStringLiteral("formfield")))
          b.Add(f, {"label", "hint.text", "validator.regexp", "validator.regexp_errmsg", "defaultvalue", "=list"});
        for (TXMLTag* p :
             bv->FindTag(QStringLiteral("planprice.planprices"), true)->FindTags(QStringLiteral("planprice")))
          b.Add(p, {"=label", "=value", "=details", "=msg", "link"});
        for (TXMLTag* v : bv->FindTag(QStringLiteral("vcard.vcards"), true)->FindTags(QStringLiteral("vcard")))
          b.Add(v, {"=name", "=text"});
        for (TXMLTag* k :
             bv->FindTag(QStringLiteral("keyfigure.keyfigures"), true)->FindTags(QStringLiteral("keyfigure")))
          b.Add(k, {"=label", "=value"});
        for (TXMLTag* p :
             bv->FindTag(QStringLiteral("percentage.percentages"), true)->FindTags(QStringLiteral("percentage")))
          b.Add(p, {"=label"});
        b.Add(bv, {"=postit.title", "=postit.text", "=postit.author"});
      }
      for (TXMLTag* def :
           item->FindTag(QStringLiteral("shopinfo.subitems_defs"), true)->FindTags(QStringLiteral("subitem_def")))
        b.Add(def, {"*name"});
    }
  }

  for (TXMLTag* payment : tag("site.shopcart.payments")->FindTags(QStringLiteral("payment"))) {
    TXMLTag* fields = payment->FindTag(QStringLiteral("fields"), true);
    for (const char* name : {"payment_title", "payment_desc", "payment_instr", "button_text", "email_instr"}) {
      TXMLTag* field = fields->FindAttrTag(QStringLiteral("field"), QStringLiteral("name"), QString::fromLatin1(name));
      // A payment need not have each of these fields, so absent ones are skipped.
      if (field) b.Add(field, {"value"});
    }
  }
  for (TXMLTag* poll : tag("site.iserv.polls")->Children()) b.Add(poll, {"intro", "choices"});
}

// Expects a code the site does not have yet, because a child is added without looking for an
// existing one. The name is stored in lower case, and that stored name later forms the suffix of
// the language's keys.
void TZvSiteLanguageSet::AddLanguage(const QString& ISO639Code) {
  TZvSite& site = Site();
  TXMLTag* languages = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true);
  TXMLTag* lang = languages->AddChild(ISO639Code.toLower());
  lang->WriteBool(QStringLiteral("disabled"), false);
  lang->WriteString(QStringLiteral("linkname"), LanguageNameFromCode(ISO639Code));
  // A flag is added only when the site shows language icons and a theme is loaded.
  if (site.XMLData()->ReadBool(QStringLiteral("site.multilingual.langicons.used"), false) && site.NewTheme())
    site.NewTheme()->AddLangFlag(ISO639Code);
  site.SetModified(true);
}

// Ignores case, so "FR" finds the element "fr"; the result is null when the site has no such
// sub-language.
TXMLTag* TZvSiteLanguageSet::GetLanguageTag(const QString& ISO639Code) {
  return FindLanguage(Site().XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true), ISO639Code);
}

// Deletes the language's texts throughout the site, then its element; an unknown code changes
// nothing. The base texts stay, as only suffixed keys are touched: for "fr", "title-fr" goes and
// "title" remains.
void TZvSiteLanguageSet::RemoveLanguage(const QString& ISO639Code) {
  TZvSite& site = Site();
  TXMLTag* lang =
      FindLanguage(site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true), ISO639Code);
  if (!lang) return;
  // Built from the element's own name, not the argument, whose case may differ from the stored
  // keys. It must be taken before the element is deleted below.
  const QString suffix = QLatin1Char('-') + lang->Name();
  TZvLocStringList sl;
  // The full mode is needed so that topics under construction, the site title and page file names
  // lose their translations too.
  EnumLocStrings(sl, false);
  for (const TZvLocString& e : sl) {
    if (e.Key.startsWith(u'*'))
      e.Node->SetAttr(e.Key.mid(1) + suffix, QString());
    else
      e.Node->DeleteTag(LocStringKeyPath(e.Key) + suffix); // no empty parents are made
  }
  delete lang;
  site.SetModified(true);
  // The generation language may have been the one removed, and the number of enabled
  // languages changed: select it again so that later per-language writes go to keys of a
  // language the site still has.
  site.SetFMLVars(site.FML_LangISO639, true);
}

// Gives the stored names in element order, which is the order MoveLanguage changes. The list is
// emptied even when there is no XML data.
void TZvSiteLanguageSet::FillLanguageList(QStringList& sl) const {
  sl.clear();
  TXMLParser* doc = Site().XMLData();
  if (!doc) return;
  for (TXMLTag* child : doc->FindTag(QStringLiteral("site.multilingual.languages"), true)->Children())
    sl.append(child->Name());
}

// Swaps the language with its direct neighbour. False means nothing changed: the code is unknown,
// or the language is already first or last in the asked direction.
bool TZvSiteLanguageSet::MoveLanguage(const QString& ISO639Code, bool bUp) {
  TXMLTag* languages = Site().XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true);
  const int count = languages->Count();
  for (int i = 0; i < count; ++i) {
    TXMLTag* child = languages->Child(i);
    // An exact comparison, unlike FindLanguage, so the code must be given as stored, for example
    // as FillLanguageList returns it.
    if (child->Name() != ISO639Code) continue;
    TXMLTag* other = nullptr;
    if (bUp && i > 0)
      other = languages->Child(i - 1);
    else if (!bUp && i < count - 1)
      other = languages->Child(i + 1);
    if (!other) return false;
    languages->ExchangeTags(child, other);
    Site().SetModified(true);
    return true;
  }
  return false;
}

// Makes the chosen language the only one. Its texts first overwrite the base texts, then all
// sub-languages are removed with their suffixed keys. With "title" as "Home" and "title-fr" as
// "Accueil", converting to "fr" leaves only "title" as "Accueil". The former base texts are lost.
void TZvSiteLanguageSet::ConvertToMonoLang(const QString& ISO639Code) {
  TZvSite& site = Site();
  TXMLTag* languages = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true);
  // A code that is no sub-language, such as the site's main one, skips the copying, and the base
  // texts stay as they are.
  if (TXMLTag* lang = FindLanguage(languages, ISO639Code)) {
    const QString suffix = QLatin1Char('-') + lang->Name();
    TZvLocStringList sl;
    EnumLocStrings(sl, false);
    for (const TZvLocString& e : sl) {
      const QString path = LocStringKeyPath(e.Key);
      if (e.Key.startsWith(u'*')) {
        e.Node->SetAttr(path, site.ReadLocStringISO639Ext(suffix, e.Node, path, QString(), true));
      } else {
        // Written in the store's own form, so that line breaks keep their stored marker.
        e.Node->WriteString(path, site.ReadLocStringISO639Ext(suffix, e.Node, path, QString(), false));
      }
    }
  }
  // The names are collected first because RemoveLanguage deletes elements from the very list being
  // walked. The removal must follow the copying above, since it deletes the suffixed texts that
  // are read there.
  QStringList codes;
  for (TXMLTag* child : languages->Children()) codes.append(child->Name());
  for (qsizetype i = codes.size() - 1; i >= 0; --i) RemoveLanguage(codes.at(i));
  site.SetSiteLCID(LCIDFromLanguageCode(ISO639Code));
  // With force: the language may have been the generation language under its sub-language
  // suffix, which the site no longer has.
  site.SetFMLVars(ISO639Code, true);
  // Comes last, after the sub-languages are gone and the remaining language has been selected.
  site.SetSiteIsMultilingual(false);
}

// Brings the date picker scripts in the design output up to date, subfolders included. A missing
// source folder is no error. A failed folder or file copy throws EDVFileError and ends the run;
// files copied before it stay, and a later run skips those that still match.
void TZvSiteLanguageSet::CopyDatePickerLangFiles() {
  const QString source = ScriptsDir() + QStringLiteral("jquery/datepicker/");
  if (!QFileInfo(source).isDir()) return;
  // Run at every opening of a site: only the files that are not already copies (same size
  // and time; copies keep the source's time) are copied again.
  const QString target = Site().DirOutputDesign() + QStringLiteral("_scripts/jquery/datepicker/");
  QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Cutting off the source prefix, which ends in "/", leaves the relative path: a file
    // "i18n/x.js" below the source lands at "i18n/x.js" below the target.
    const QFileInfo from = it.fileInfo(), to(target + path.mid(source.size()));
    if (from.isSymLink()) continue;
    // A symbolic link at the target does not count as a copy, even when the file it points to
    // matches in size and time.
    if (to.isFile() && !to.isSymLink() && to.size() == from.size() && to.lastModified() == from.lastModified())
      continue;
    // mkpath() also succeeds when the folder already exists, so it can run for each file.
    if (!QDir().mkpath(to.absolutePath()))
      throw EDVFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(to.absolutePath()));
    const QString error = CopyFileReplacing(path, to.filePath());
    if (!error.isEmpty()) throw EDVFileError(error);
  }
}
