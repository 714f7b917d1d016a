// What the new-topic page answers for the starting content of a new topic: the kind chosen,
// the starting template's name and the options of a page, a parallax page and the site gate,
// as plain data. The builders of uzvStartingContent.h read only this.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

#include "uzvNewParagraph.h"

// The kinds of topic of the new-topic page, in the order of its type list.
enum class TZvTopicChoice { Page, Article, Album, Catalogue, Collection, Calendar, Booking, Intro, Group };

// The background of the paragraphs of a parallax page.
enum class TZvParallaxBkg { Color, Picture, Video };

struct TZvNewTopicSpec {
  TZvTopicChoice Choice = TZvTopicChoice::Page;
  // The starting template's name ("Parallax_2", "Site access", ...); empty for none.
  QString TemplateName;

  // A page: the item index of the paragraph count ("1" to "5"), the pictures chosen, the
  // options of its paragraphs and side panels.
  int ParagIndex = 0;
  QStringList PagePictures;
  bool ParagCentered = false;
  bool ParagLinks = false;
  int PanelCount = 0;  // 0 to 3
  bool PanelLinks = false;
  bool UseBkgVideo = false;  // "Columns" templates: a background video in paragraph 0

  // A parallax page.
  bool Parallax = false;
  QStringList BkgPictures;
  TZvParallaxBkg Bkg = TZvParallaxBkg::Color;
  std::array<QString, 5> Colors;  // "#RRGGBB" each
  bool Gradient = false;
  bool NoColorTransition = false;  // "Colors transition" unticked: backgrounds scroll
  bool ParallaxEffect = false;     // fixed picture backgrounds
  int BkgVideoIndex = 0;           // 0 "Default", 1 the file chosen
  QString BkgVideoFile;
  // The still of BkgVideoFile at second 0, made beforehand; empty when none could be made.
  // The media library keeps a copy; the caller that made it deletes it.
  QString BkgVideoStill;
  bool NoTheme = false;
  bool LocalMenuEnabled = false;
  bool LocalMenu = false;

  // The site gate.
  bool IntroAgreement = false;
  bool IntroExitLink = false;
  QString ExitAddress;  // empty: SiteGateExitAddress()

  // The objects of the templates that show one: the same answers as the add-paragraph
  // wizard's object page (map, form, chart, poll, media, note, bars, plans, rating, timeline,
  // table, time counter).
  TZvNewParagraphSpec Objects;
  bool TableResponsive = false;
  bool SitemapMenu = false, SitemapHidden = false;
  std::array<QString, 3> Media;  // the three address boxes of the media templates
};
