// The site's list of authors offered by the date and author banner of a page, the catalogue
// reference switch of the shop, and whether some form posts to a script of the user's own.
//
// The list is the text site.general.authors: one line per author, newest first, each line
// the name, "¬", the media uid of the picture (or nothing), "¬" and the picture shape. None
// of the list operations marks the site modified; their callers do.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteAuthors {
public:
  // Puts the author first (replacing an entry of the same name); nothing for an empty name.
  void AddAuthor(const QString& AAuthorName, const QString& AAuthorImg, const QString& AAuthorImgShape);
  // Removes the first entry of that name; the list is written only when one was removed.
  void DeleteAuthor(const QString& AAuthorName);
  bool AuthorExists(const QString& AAuthorName) const;
  // False (arguments untouched) for an author not in the list.
  bool GetAuthorInfo(const QString& AAuthorName, QString& AAuthorImg, QString& AAuthorImgShape) const;
  // The entries, one per line with CR LF after each; with bOnlyName only the names.
  QString GetAuthorList(bool bOnlyName) const;

  // True when a used form of some paragraph of the site posts to a custom script.
  bool IsCustomForm2mailScriptUsed() const;

  // site.shopcart.displaycatalogreference, default true; the setter marks the site modified.
  bool GetDisplayCatalogReference() const;
  void SetDisplayCatalogReference(bool value);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
  QString ReadList() const;
  void WriteList(const QString& list);
};
