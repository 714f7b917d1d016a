// The XML sitemaps of a whole-site build: "sitemap.xml" (one entry per page with the
// addresses of its translations, its last change, priority and change frequency, and
// optionally one entry per catalogue product) and the image sitemap (the pictures of the
// pages, inside "sitemap.xml" or in "images.xml"). Both texts are collected during the
// build's walk over the topics and written right after it.
//
// A site without address, or without any entry, gets no "sitemap.xml": an empty list of
// entries is no valid sitemap. The pages listed are those the build writes: the languages it
// makes pages in (no disabled sub-language), each page under the name the page namer gives it
// in that language. With the sitemap off and the image sitemap on, every page
// address (and translation address) with pictures gets an entry in "images.xml", listing
// that language's own pictures. Within an entry the values come in the order of the
// protocol's schema: address, last change, change frequency, priority, then the translation
// links and the pictures.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;
class TZvTopic;

class TZvSitemapWriter {
public:
  // Starts the texts for a build of the site; today is the last change of undated pages.
  explicit TZvSitemapWriter(TZvSite& site, const QDate& today = QDate::currentDate());

  TZvSite& Site() const { return FSite; }
  // Adds the entries of one topic of the build's walk (topics under construction and the
  // cookie-consent information page get none).
  void AddTopic(TZvTopic& topic);
  // Writes or removes "sitemap.xml" and "images.xml" in the site's output folder. Raises
  // EDVFileError when a file cannot be written or removed.
  void Write() const;

  // The collected texts, without their closing "</urlset>".
  const QString& SitemapText() const { return FSitemap; }
  const QString& ImageText() const { return FImages; }
  int SitemapEntries() const { return FSitemapEntries; }
  int ImageEntries() const { return FImageEntries; }

  // A topic's priority as the sitemap writes it: negative gives 0.5, 7 gives 0.7.
  static QString PriorityText(int priority);

private:
 QString TranslationURL(TZvTopic& topic, const QString& code) const;
 QString LastChange(const TZvTopic& topic) const;
 void AddProducts(TZvTopic& topic, const QString& lastmod);

 TZvSite& FSite;
 QString FToday;
 QString FSiteURL;
 QStringList FLangs;
 bool FUseSitemap = false, FUseImages = false, FImagesApart = false, FProducts = false;
 bool FTranslations = false;
 QString FSitemap, FImages;
 int FSitemapEntries = 0, FImageEntries = 0;
};
