// src/model/messages: the catalogue of the generated site's interface texts: its 323 keys in order
// with their six groups, and the HTTP error codes that have a text. The message files and their
// lookups are in src/model/site/uzvSiteLanguages.h.
//
// The keys of the generated site's interface texts: 323 keys in six groups, always handled
// in this order (the editor's pages, the site's message files). A key's position in the list
// is its key index.
#pragma once

#include <array>

#include <QtCore/QString>
#include <QtCore/QStringList>

constexpr int kSiteMessageKeyCount = 323;

// The groups in catalogue order: general, shop, search engine, i-Services, errors, customer
// accounts.
enum class TZvSiteMessageGroupId { General, Shop, SearchEngine, IServices, Errors, CustomerAccounts };

struct TZvSiteMessageGroup {
  int First = 0; // key index of the group's first key
  int Count = 0;
};

// The HTTP status codes that have a custom error page text, in their order (400 to 417,
// 500 to 505).
const std::array<int, 24>& HttpErrorCodes();
// The message key of an HTTP error code's text: "Error " followed by the code.
QString HttpErrorMessageKey(int code);

// The 323 keys in catalogue order.
const QStringList& SiteMessageKeys();
// The six groups' bounds in SiteMessageKeys(), indexed by TZvSiteMessageGroupId.
const std::array<TZvSiteMessageGroup, 6>& SiteMessageGroups();
