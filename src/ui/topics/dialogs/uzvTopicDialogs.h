// The topic dialogs opened through the editor dialog seam: the user accounts of a protected
// topic (settings request "SelectUserAccounts"), the page metadata of a topic or an item
// (settings requests "metaprops:author,keywords" and "metaprops:item=<uid>,hide=author") and
// the share buttons (content request "sharebuttons").
#pragma once

// Puts the dialogs in front of what answered these requests before.
void RegisterTopicDialogs();
