// The rules of the AI query dialog that need no window: the query check, safe picture file
// names, the markup test, the allow-list that answers in HTML pass, the prompt sent for a text
// and the merge of a text answer with the paragraph's existing text.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Where a text answer goes, as stored in [General] AI_default_text_action.
enum class TZvAITextAction : int { AddEnd = 0, AddBegin = 1, Replace = 2, Apply = 3 };
// The action of a stored number; anything unknown adds at the end.
TZvAITextAction AITextActionOf(int stored);

// True when the query, its line breaks removed and trimmed, is shorter than 10 characters or
// holds no blank: such a query is not sent.
bool IsQueryTooShort(const QString& query);

// True when some "<" that is not the last character is followed by "/" or an ASCII letter and
// a ">" comes after it.
bool ContainsHtmlMarkup(const QString& text);

// The text as a file name: blanks and the characters Windows forbids become "_", accented
// Latin letters their plain letters ("ae", "oe" for the ligatures), "-", ".", "_", digits and
// ASCII letters stay, anything else goes; runs of "_" shrink to one; lower case on request.
QString MakeSafeFileName(const QString& text, bool lowerCase);

// Markup from the AI service as it may enter a page: the elements p, br, b, strong, i, em, u,
// ul, ol, li and h2 to h4 without attributes, and a with an http, https or mailto href only.
// Scripts, styles, frames and embedded objects go with their content, other tags go and keep
// their content, comments go; a "<" that starts no tag is escaped.
QString SanitizeAIHtml(const QString& html);

// The instruction put before a text query unless [General] OpenAI_Courtesy says otherwise.
QString AICourtesyInstruction();
// The prompt of a text request: the courtesy instruction (when asked), the query and, for the
// apply action with an existing text, a blank line and that text.
QString AITextPrompt(const QString& query, const QString& existing, TZvAITextAction action, bool courtesy);

// The paragraph text after a text answer. With html the answer enters as markup: an answer
// already in markup for the apply action passes the allow-list, any other answer is converted
// from the site's light markup (which escapes it) with its line breaks as "<br>"; the separator
// is "<br>" with html, CR LF otherwise.
QString MergeAIAnswer(const QString& existing, const QString& answer, TZvAITextAction action, bool html,
                      const TZvSite* site);
