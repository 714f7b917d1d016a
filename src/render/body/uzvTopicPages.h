// The pages of one topic during a site build: a page, calendar or booking topic and a group
// get one page; an album or a catalogue gets its index pages and one page per enabled item.
#pragma once

class IZvProgress;
class TZvTopic;

// Asks the page generator for every page of the topic in the site's current pass. progress
// (none: no progress shown) moves one position before each page of a page, calendar or
// booking topic and before each item page. Errors of the page generator reach the caller.
void GenerateTopic(TZvTopic& topic, IZvProgress* progress);
