// src/render/share: share bars, advertisement blocks, the blog bar, share box and notices of a
// page, share-account addresses.
//
// The share bar: a row of buttons that shares a paragraph, an item or a page on Facebook
// (like and share), Twitter, LinkedIn, WhatsApp and Pinterest.
//
// Design pages and the snapshot pass show static pictures and plain links, so that the editor
// loads nothing from the outside services; preview and publish pages show the services' own
// widgets. The callers (paragraph container, paragraph text, the page's item share box)
// decide whether a bar is shown at all.
//
// What every bar of a pass shares is kept once per pass: the captions of "_design/btn-lang.ini"
// are read once, and the WhatsApp and Pinterest pictures are copied once into each output
// folder. A new TZvPassCache starts a new pass (ResetShareButtonsPass).
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The bar of one brick value; empty when no button is enabled.
QString GenerateShareButtonBar(TZvTopic& topic, TXMLTag* brickVal);
// The bar of an item: the bar of its first brick value (empty when it has none).
QString Item_GenerateShareButtons(TZvTopic& topic, TXMLTag* item);

// A query value for a share address: UTF-8, letters, digits and ! ' ( ) * - . _ ~ kept, a
// space as "+", every other byte as "%" and two upper-case hexadecimal digits.
QString EncodeShareParam(const QString& text);

// The caption of a WhatsApp or Pinterest button in a language: the English caption for "en";
// otherwise the value of the upper-case language code in the section named by the English
// caption of "_design/btn-lang.ini" of the scripts folder, the English caption when missing.
QString GetShareButtonLabel(const QString& langCode, const QString& caption);

// The address shared by design and preview pages of a site that has no public address yet:
// the maker's download page, program setting [Services] DownloadPage (empty by default).
QString ShareDownloadPageAddress();

// Forgets the captions read and the pictures copied: the next bar reads and copies again.
void ResetShareButtonsPass();

// Registers the bar as the paragraphs' share-button generator.
void RegisterShareButtons();
