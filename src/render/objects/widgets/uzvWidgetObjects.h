// The widget-like objects of a paragraph (countdown, chart, post-it, key figures, percentage
// bars, ratings, link lists) under their object types of the paragraph object dispatch.
#pragma once

void RegisterWidgetObjectRenderers();
