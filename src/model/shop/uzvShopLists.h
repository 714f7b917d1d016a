// The shop's selling countries with their states, and its taxes with the rate at the store's
// address, in the forms the checkout script and the shop windows read.
#pragma once

#include <QtCore/QString>

#include "sDVLocale.h"

class TZvSite;

// The countries with states by default (site.shopcart countries.enabled_states).
inline constexpr char kZvDefaultEnabledStates[] = ";BR;CA;US;";
// The countries whose states the shop uses: countries.enabled_states of site.shopcart, each
// code between ";" (";" alone for none), kZvDefaultEnabledStates when the site says nothing.
// Every reader takes it from here, so the checkout, the customer accounts and the country
// picker agree.
QString GetShopEnabledStates(const TZvSite& site);

// The selling countries of cntList (entries separated by ";": a country code, or a country
// code followed by a state code) as script arrays for the checkout, in the names of the
// language of LocaleLCID (English when it has no list): ["Name","CC"] per country, and
// ["Name","CC","Heading",[["State","SC"],...]] for a country listed with states (one of
// countries.enabled_states that has a states list). Consecutive entries of one country make
// one array; codes missing from the countries list give nothing. Empty without a countries
// list.
QString GetSC_Countries(const TZvSite& site, LCID LocaleLCID, const QString& cntList);

// The same countries as a readable list, "France,United States (California,New York)", or one
// country per line with bMultiline. bNoStatesIfAllCountry leaves out the states of a country
// selected as a whole.
QString GetSC_CountriesAsList(const TZvSite& site, LCID LocaleLCID, const QString& cntList, bool bMultiline,
                              bool bNoStatesIfAllCountry);

// One entry per tax of site.shopcart.taxes, each followed by ASepChar:
// uid=<1|0 applied automatically>/<rate at the store's address>[%]#name; "%" for a tax of
// type "rate". A tax without a rate for the store's country or state has the rate 0.
QString GetSC_TaxesList(const TZvSite& site, const QString& ASepChar);

// The rate of a tax zones text ("FR;BE=20" lines) at the store's country and state: the later
// of the matches of country + state followed by ";" or by "=", else the same for the country
// alone; the digits and "." after the "=" that follows. "0" when there is none. A code
// matches whole: at the start of the text or after a separator, never inside a longer code.
QString TaxRateForStore(const QString& zones, const QString& storeCountry, const QString& storeState);
