// The predefined queries of the AI query dialog: the maker's prompts of "ai-prompts.ini" in the
// data folder (read as text, per interface language) and the user's own prompts in the program
// settings file, one list per kind of request; and the start-up refresh of the maker's file.
//
// A stored prompt is "name|text" with its line breaks written "{CRLF}". A list is read from key
// "1" upwards and ends at the first missing or empty value; a value without "|" is skipped.
// A list row is the origin ("zarvo" for the maker's, "user" for the user's), "|" and the stored
// value; it is split at its first two "|" only, so the text keeps any "|", quote or backslash.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

enum class TZvAIPromptKind { Text, Picture };

// The origins of the rows.
inline constexpr char kAIPromptMaker[] = "zarvo";
inline constexpr char kAIPromptUser[] = "user";

// "ai-prompts.ini" in the data folder.
QString AIPromptsFile();
// The user's section: "AIDefaultPrompts" or "AIDefaultImgPrompts".
QString AIUserPromptSection(TZvAIPromptKind kind);
// The maker's section of a language: the user's section name, "-" and the code in capitals.
QString AIMakerPromptSection(TZvAIPromptKind kind, const QString& langCode);

// The rows of the maker's prompts of the kind in the language, and of the user's prompts.
QStringList LoadMakerPrompts(TZvAIPromptKind kind, const QString& langCode);
QStringList LoadUserPrompts(TZvAIPromptKind kind);

// One row taken apart: its origin, the prompt's name and its text (trimmed, with line breaks).
struct TZvAIPromptRow {
  QString Origin;
  QString Name;
  QString Text;
  bool IsUser() const { return Origin == QLatin1String(kAIPromptUser); }
};
TZvAIPromptRow SplitPromptRow(const QString& row);

// The first key number of the user's section whose value is empty or missing.
int NextFreeUserPromptKey(TZvAIPromptKind kind);
// Stores a user prompt under the next free key: name ("|" and "=" already replaced by the
// caller), "|", and the query with its line breaks as "{CRLF}" and its tabs as blanks. Saving
// the same name twice makes two prompts. False when the settings file could not be written.
bool SaveUserPrompt(TZvAIPromptKind kind, const QString& name, const QString& query);
// Removes the user prompt of that key: each later key moves one down, and the last key moved
// is left empty, which ends the list. False when the settings file could not be written.
bool DeleteUserPrompt(TZvAIPromptKind kind, int key);

// The address of the maker's prompts archive: [Services] AIPromptsUrl, by default the maker's
// download folder + "ai-prompts.zip"; set to an empty value, nothing is downloaded.
QString AIPromptsUrl();
// Takes "ai-prompts.ini" out of a downloaded archive into the data folder, replacing the file
// whole; the archive's other entries are left out, and an archive with an entry that would land
// outside its folder is refused whole. Returns the error text, empty on success.
QString InstallAIPromptsArchive(const QString& archiveFile);
// Start-up: downloads the archive from AIPromptsUrl (nothing when it is empty) and installs it.
// A failure is logged as "AI prompts file download error: " with its reason; the prompts the
// user has stay as they are. Returns the error text, empty on success or when nothing was asked.
QString RefreshAIPromptsFile();
