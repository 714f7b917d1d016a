/*
 * Holds the program's one set of editor dialogs, created on first use.
 */
#include "uzvEditorDialogs.h"

TZvEditorDialogs& EditorDialogs() {
  static TZvEditorDialogs dialogs;
  return dialogs;
}
