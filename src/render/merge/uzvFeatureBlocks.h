// The feature blocks of a page's merge with its frame: each looks for the trace a feature
// leaves in the merged page or in the page scripts gathered so far and adds what that feature
// needs (includes, script text, small markup or a rewrite of the page). A feature nothing on
// the page uses adds nothing. The blocks run in a fixed order; a later one may test what an
// earlier one wrote.
#pragma once

#include <QtCore/QString>

class TZvMergeState;

// Registers the stage in MergeHooks().
void RegisterFeatureBlocks();

// The whole stage.
void FeatureBlocks(TZvMergeState& state);

// Parts of the stage, in their order.
void AddSimpleFeatureIncludes(TZvMergeState& state);  // picture viewer, animations, TikTok
void AddCopyLinkButtons(TZvMergeState& state);
void AddSideMenu(TZvMergeState& state);
void AddFormFieldScripts(TZvMergeState& state);       // form field visibility, swipe, picture viewer
void AddSiteAgreement(TZvMergeState& state);
void MarkSnowScript(TZvMergeState& state);
void AddRibbons(TZvMergeState& state);
void AddPictureComparison(TZvMergeState& state);
void AddTwitter(TZvMergeState& state);
void AddAdvertisingConsent(TZvMergeState& state);
void AddCountersAndTags(TZvMergeState& state);        // charts, counters, tag fields, countdowns
void AddParagraphAnchors(TZvMergeState& state);       // showParag and the fold-out titles
void AddCaptchaAndThemeless(TZvMergeState& state);    // captcha, view without theme, intro buttons
void AddNoopener(TZvMergeState& state);
void ReplacePrivacyPlaceholder(TZvMergeState& state);
void AddPopupBoxes(TZvMergeState& state);             // dialogs and colorbox
void AddShowMoreButtons(TZvMergeState& state);
void AddLateIncludes(TZvMergeState& state);           // drop-downs to design styles
void AddMaps(TZvMergeState& state);
void AddSocialScripts(TZvMergeState& state);          // LinkedIn, calendar, Pinterest, duplicates
void AddServiceScripts(TZvMergeState& state);         // polls, mailing list, blog comments
void AddScrollEffects(TZvMergeState& state);

// Every tag with target="_blank" gets "noopener" in its rel attribute, whether that stands
// before or after the target; a tag never gets a second rel attribute.
QString AddNoopenerToBlankTargets(const QString& page);
