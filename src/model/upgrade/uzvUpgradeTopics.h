// Upgrades of the topics and paragraphs of sites written by older versions.
#pragma once

class TZvSite;

// 6 and older: the poll paragraph uid of topics removed; paragraphs without a style class
// get "zv-parallax".
void ZvUpgradeParagraphStyles(TZvSite& site);
// Below 11: the paragraph background scale removed.
void ZvUpgradeBackgroundScale(TZvSite& site);
// 11.0.3 and older 11.0 builds kept a topic's meta tags in a "site" element of the topic:
// they go back to the topic's own meta tags.
void ZvRepairTopicMetaTags(TZvSite& site);
// Below 13: "<div>" markup of topic and paragraph titles turned into line breaks.
void ZvUpgradeTitleDivs(TZvSite& site);
