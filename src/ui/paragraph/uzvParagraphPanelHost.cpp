/*
 * Supplies the behaviour a host inherits until it overrides a method: the modal calls return the
 * dialog's own result, and the navigation and deletion requests do nothing.
 */
#include "uzvParagraphPanelHost.h"

#include <QtWidgets/QDialog>

#include "fzvDialogAddParagraph.h"
#include "sDVLabel.h"
#include "uzvFrameIds.h"

int IZvParagraphPanelHost::ExecDialog(QDialog& dialog) { return dialog.exec(); }

int IZvParagraphPanelHost::ExecAddParagraph(TZvDialogAddParagraph& wizard) { return wizard.exec(); }

void IZvParagraphPanelHost::GotoFrame(TZvFrameId, int) {}

// False keeps callers from taking this default for a finished download.
bool IZvParagraphPanelHost::BackupServicesData() { return false; }

bool IZvParagraphPanelHost::OpenUrl(const QString& url) { return ShellOpenWebAddress(url); }

void IZvParagraphPanelHost::DeleteItem(QObject*) {}

void IZvParagraphPanelHost::DeleteTopic(QObject*) {}

void IZvParagraphPanelHost::ShowTopicOptions() {}
